#pragma once
// The announcer's module record, its queue, its clip tables and the two play operations every
// announcer, organ, stands and umpire rule ends with (inside the audio; tests drive them too).

#include <cstdint>

#include "src/audio/AudioCommentGuru.h"
#include "src/audio/AudioCommentShuffle.h"
#include "src/audio/AudioVoice.h"

inline constexpr const char* AUDIOPA_DIR_FILE = "cdrom0:\\AUDIO\\ORGANPA.DIR;1";
inline constexpr const char* AUDIOPA_CLIP_FILE = "cdrom0:\\AUDIO\\ORGANPA.BIN;1";

// What a clip started on the announcer's voices is for.
enum _PAUsageType : uint8_t
{
    _kStartOfGamePA = 0,
    _kBatterIntroStart = 1,
    _kBatterIntroName = 2,
    _kIdle = 3,
    _kUpToBatOrgan = 4,
    _kBetweenInningOrgan = 5,
    _kCrowd = 6,
    _kUmp = 7,
};

// Voice flags of the play operations, tested in this order: chatter, announcer, music, organ;
// 0 alone is the umpire; any other value names no voice.
inline constexpr unsigned AUDIOPA_CHATTER = 2;
inline constexpr unsigned AUDIOPA_ANNOUNCER = 1;
inline constexpr unsigned AUDIOPA_MUSIC = 16;
inline constexpr unsigned AUDIOPA_ORGAN = 4;
inline constexpr unsigned AUDIOPA_UMPIRE = 0;

// One request waiting for the announcer's voice.
struct _PAFileInfoType
{
    int iIndex;    // clip index
    int bOldType;  // 1 queued by the immediate play (it plays later), 0 by the unqueued play
    _PAUsageType eType;
    float fTimeOfRequest;  // system-clock seconds
};

inline constexpr int AUDIOPA_QUEUE_SIZE = 5;

struct _PAQueueType
{
    int iCurrentStart;                           // not used
    int iSize;                                   // entries waiting, 0..5
    _PAFileInfoType atFile[AUDIOPA_QUEUE_SIZE];  // oldest first
};

inline constexpr int AUDIOPA_STADIUM_CHATTER = 6;

// Voices and the ballpark's list are set by AudioPA_Init at each game start and let go at
// AudioPA_ShutDown; the stands' flags are per batter.
struct __PAGuru
{
    _PAUsageType eCurrentType;       // of the clip last started on the announcer voice (or by the
                                     // unqueued play on any voice)
    _PAQueueType tPAQueue;           // the announcer voice's waiting requests
    Aud_structVoice* pVoice;         // announcer
    Aud_structVoice* pUmpireVoice;   // plate umpire
    Aud_structVoice* pChatterVoice;  // fans and vendors
    Aud_structVoice* pMusicVoice;    // walk-up music
    Aud_structVoice* pOrganVoice;
    int aiStadiumComments[AUDIOPA_STADIUM_CHATTER];  // -1 none or used
    int iCurrentStadiumComment;                      // next entry; -1 when the park has none
    int bFadeOrgan;
    int bFirstPitchPlayed;
    int bAudioPABatterCommented;  // the stands have had their say for this batter
    unsigned uiPitchToHeckle;     // the at-bat's pitch (from 0) at which the stands speak
    unsigned uiPitchCountInAtBat;
};

extern __PAGuru _PAGuru;

// The turn-taking of the whole run (never cleared): each umpire list's next entry, the next
// batter's opening, the filler index (-1 until the first filler draws it), the stands' toggle,
// their two three-clip counters (-1 until first used) and the game time of the last vendor call.
struct AudioPA_tTurns
{
    int aiStrike[3] = {};  // strikes one to three: 0 the first of the pair
    int aiBall[3] = {};    // balls two to four
    int iOut = 0;
    int iSafe = 0;
    int iFoul = 0;
    int iNextBatter = 0;
    int iFiller = -1;
    int bStandsToggle = 0;
    int iKeyBatterClip = -1;
    int iTauntClip = -1;
    float fLastVendorTime = 0.0f;  // Game_game.fGameTime seconds
};
extern AudioPA_tTurns _PATurns;

// The clip location table of the loaded clip file (null while none is loaded) and its bank table
// (read and checked, used by no rule).
extern Aud_DirFileLocationInfo* PACalls;
extern _tBankType* AudioPA_aBankInfo;
int AudioPA_NumClipLocations();

// The shuffle counters of the organ and the walk-up music, set up at program start.
extern CModuloCounter cmodOrganInning;      // maximum 31
extern CModuloCounter cmodOrganPlayer;      // maximum 7
extern CModuloCounter cmodHomePlayerMusic;  // maximum 18

// The immediate play: a busy announcer voice queues the request (a sixth is dropped); every other
// voice takes the clip at once (its own queue holds it while it plays). A clip index of -1 is no
// clip; one at or past the clip table's count is not played (one line the first time in a game).
void _playIndexPA(unsigned uFlags, int iIndex, _PAUsageType eType);
// The unqueued play: as the immediate play, but a busy chatter voice hands a request also flagged
// for the announcer to a free announcer voice, a request queued for the busy announcer is dropped
// when it comes up, and the usage is noted whatever the voice. The delay is not used.
void _playIndexDelayedPA(unsigned uFlags, int iIndex, float fDelay, _PAUsageType eType);
// The oldest waiting request, taken off the queue (an empty queue answers index -1).
_PAFileInfoType _RemoveFromQueue();
// Up to iSize leading decimal digits of the characters; 0 for none or iSize < 1.
int _u8CharArrayToInt(const unsigned char* pChars, int iSize);
// The organ's volume as last set; a fade leaves its voice lower until the next tune.
float _AudioPA_OrganVolume();
// The clip that names the batter: his name clip from the side's name list, or his uniform number.
int _PABatterNameClip(const Player_tPlayer* pBatter);
