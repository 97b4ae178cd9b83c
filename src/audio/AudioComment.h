#pragma once
// The broadcast commentary as the audio front API and the event router drive it: game start and
// end, the per-frame update and its volume, and the entry points the router calls for each game
// event (each answers what its caller tests; the others answer nothing).

#include "src/core/util/Event.h"
#include "src/game/GEvt.h"

struct Player_tPlayer;

void AudioComment_Init();
void AudioComment_ShutDown();
void AudioComment_Update();
float AudioComment_GetVolume();
void AudioComment_SetVolume(float fVol);
// 1 while the commentary voice plays or a request waits for it (in its queue or the voice's).
int AudioComment_IsTalking();

// Every event the router hears, before its own handling.
void AudioCommentDispatchEvent(Event_structEvent* pEvent);
void AudioComment_CutsceneEnd(int iScene);
void AudioComment_Substitute(int iPlayer, int a_bHome);
void Aud_CommentaryRecordEjection();
void Aud_CommentaryRecordInjury();
void AudioComment_PlayQueuedColor();

// Field facts, run-scored calls, the last play and the situation call. A non-zero answer of
// Aud_CommentaryLastPlay means a replay-worthy play was called.
void AudioComment_pbpRun(Player_tPlayer* a_pPlayer);
void Aud_ClearBaseHit();
void Aud_ClearDoublePlay();
void Aud_CommentaryGroundRuleDouble();
int Aud_CommentaryLastPlay();
void AudioCOmment_CheckforFirstTwoBattersOut();
// With bPlay 0 only asks whether a run-scored remark is available (the run not yet counted).
int AudioComment_colorRunScored(int iPlayType, int bPlay);
int AudioComment_GetLastPlayType();

// Last-play and batter-on-base colour; the fielder holding the ball (a role, 0..8).
void AudioComment_colorBaseRunnerOnBase();
void AudioComment_PlayerHoldBall(int iRole);
void AudioComment_colorLastPlay();

// Batted balls: p is the hit event's {hit type, location}; the height is in feet.
void AudioComment_pbpSetHit(int* anParameter);
void AudioComment_pbpHit(int* anParameter, GEvt_tFieldLocation eLocation, int iHeight);
// The current batted ball's hit type (GEvt_tHitType).
int AudioComment_getLastHitType();

// Base hits and home runs; Aud_CommentaryHR answers nothing, the colour 1 when it spoke.
void AudioComment_pbpBaseHit();
void Aud_CommentaryHR();
int AudioCommment_ColorHomeRun();

// Steals, throws, tags, safe calls and force outs (bases as GEvt_tBase numbers).
int AudioComment_GetBallThrow();
int AudioComment_GetInSteal();
void AudioComment_pbpStealAttemptBaseRunnerSafe(int iBase, Player_tPlayer* a_pPlayer);
void AudioComment_pbpStealAttemptStart(Player_tPlayer* a_pPlayer, int iBase);
void AudioComment_pbpTagOut(Player_tPlayer* a_pPlayer);
void AudioComment_pbpThrowTo(int iBase, int iThrow);
void Aud_CommentBaseRunnerFirst(int iBase, Player_tPlayer* a_pPlayer);
void Aud_CommentForceOutNoThrow(Player_tPlayer* a_pPlayer, int iBase);
void Aud_CommentForceOut(int iBase, int bThrown, Player_tPlayer* a_pPlayer);

// Hit batsmen, errors, caught outs, gathers (roles 0..8) and defensive colour (p: the replay
// scene's event parameters).
void Audio_pbpAvoidHitByPitch();
int Aud_CommentaryHitByPitch();
void Aud_CommentaryError(Player_tPlayer* a_pPlayer, int iError);
int AudioComment_PitcherInningStart();
void AudioComment_colorDiving();
void AudioComment_pbpCaughtOut(int iRole);
void AudioComment_pbpGather(int iRole);
void AudioComment_colorDefensivePlay(int* anParameter);
void AudioComment_colorPastBall(int* anParameter);
void AudioComment_colorchargeAtHome(int* anParameter);

// Pitch sequences and the count; p is the ball or strike event's parameters.
void AudioComment_Pitch();
void AudioComment_StandOnMound();
void AudioComment_StartPitchSequence();
void _Count();
void Aud_CommentaryBall(int* anParameter);
void Aud_CommentaryStike(int* anParameter);

// Strike and ball colour.
void AudioComment_ColorStrike(int* anParameter);
void AudioComment_ColorBall(int* anParameter);

// Start and end of the game.
void Aud_CommentStartOfGame();
void Aud_CommentaryEndOfGame();

// Batter introductions and the end of a half inning.
void Aud_CommentaryUpToBat(Player_tPlayer* a_pPlayer);
void Aud_CommentaryEndOfInning();
void Aud_CommentaryShowDefense();
