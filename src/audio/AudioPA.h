#pragma once
// The ballpark's own voices: the stadium announcer, the walk-up music, the organ, the plate
// umpire and the fans and vendors in the stands, all clips of one clip file played on five voices
// of their own. The front API starts them with a game, updates them every game frame, keeps their
// volumes in step with the options and shuts them down; the event router calls the rest.

// Reads the announcer's clip tables and makes its five voices (a missing or bad table leaves the
// announcer silent for the game, one line); picks the ballpark's chatter. At each game start.
void AudioPA_Init();
// Stops the voices, empties the announcer's queue and closes the clip file; at each game's end.
void AudioPA_ShutDown();
// Once a game frame: the vendors, the announcer's queue and the organ's fade. The argument is not
// used.
void AudioPA_Update(float a_fElapsedTime);

// Volumes 0.0..1.0. A setter applies to its voice when the voice exists (the organ's only while it
// is not fading); a getter answers the voice's volume, or the value last set while there is none.
float AudioPA_GetPAVolume();
void AudioPA_SetVolume(float fVol);
float AudioPA_GetChatterVolume();
void AudioPA_SetChatterVolume(float fVol);
float AudioPA_GetMusicVolume();
void AudioPA_SetMusicVolume(float fVol);
float AudioPA_GetUmpireVolume();
void AudioPA_SetUmpireVolume(float fVol);
void AudioPA_SetOrganVolume(float fVol);

// The router's calls. Aud_PABatterIntro does nothing without a batter.
struct Player_tPlayer;
// The welcome naming the home club (start of the first inning).
void Aud_PAStartOfFirst();
// An organ tune before a home batter now and then; a tune still playing fades.
void Aud_PADecideOrgan();
// The organ between innings: the seventh-inning song in the seventh.
void Aud_PADecideInningOrgan();
// The batter's introduction: an opening, then his name or uniform number; walk-up music for the
// home side.
void Aud_PABatterIntro(Player_tPlayer* pBatter);
// A new batter: the stands choose the pitch at which they speak.
void Aud_PACrowdBatterReset();
// After the game's first pitch: when the game began, by the season's clock or day and night.
void Aud_PAFirstPitch();
// At each pitch: the stands may call out to the batter.
void Aud_PACrowdBatterIntro();
// A third strike: nothing is said.
void Aud_PACrowdStrike();
// A step-out: the announcer's next filler.
void Aud_PADelay();
// A home side's home run: the announcer and the stands fall silent, the queue empties.
void AudioPA_HomeRun();
// The plate umpire: strike iStrikes (1..3), ball iBalls (2..4), foul, out and safe calls, each
// list heard in turn.
void Aud_UmpStrike(int iStrikes);
void Aud_UmpBall(int iBalls);
void Aud_UmpFoul();
void Aud_UmpOut();
void Aud_UmpSafe();
