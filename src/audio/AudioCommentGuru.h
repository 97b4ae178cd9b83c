#pragma once
// The broadcast commentary's shared records: the clip data (clip locations, banks, the name list
// and the players' copied name records), the comment types, the timed queue and the playback
// operations every commentary handler ends with, and the per-game state record the handlers read
// and write directly.

#include <cstdint>

#include "src/audio/AudioComment.h"
#include "src/audio/AudioVoice.h"
#include "src/core/math/Vector.h"
#include "src/game/GEvt.h"

struct Player_tPlayer;
struct Stats_tDBForm;

// ---- Clip data ----

inline constexpr const char* AUDIOCOMMENT_DIR_FILE = "audio\\Comment.dir";
inline constexpr const char* AUDIOCOMMENT_CLIP_FILE = "cdrom0:\\AUDIO\\COMMENT.BIN;1";

static_assert(sizeof(Aud_DirFileLocationInfo) == 12);

// One clip of a bank (4 bytes, in the loaded bank table).
struct _ClipDiskInfoType
{
    uint16_t u16TimeOfLastPlay;  // colour repeat stamp: whole seconds (low 16 bits), 0 = never
    int16_t s16ClipIndex;        // into CommentCalls
};
static_assert(sizeof(_ClipDiskInfoType) == 4);

// One bank (8 bytes, in the loaded bank table). The clip array is kept as its offset in the
// bank table file (checked at load); _BankClips turns it into an address.
struct _tBankType
{
    int16_t iNumClips;
    int16_t iCurrentClip;    // the clip to use next; negative: not used since loading
    uint32_t tClipDiskInfo;  // offset of iNumClips _ClipDiskInfoType records, 0 when none
};
static_assert(sizeof(_tBankType) == 8);

// The loaded clip location table (indexed by clip index) and bank table (by bank number); null
// while no game's tables are loaded. Reloaded at every game start.
extern Aud_DirFileLocationInfo* CommentCalls;
extern _tBankType* AudioComment_aBankInfo;
// Records in each (from the files' bytes).
int AudioComment_NumClipLocations();
int AudioComment_NumBanks();
// The bank's clip records, or null for a bank number outside the table or a bank of no clips.
_ClipDiskInfoType* _BankClips(int iBank);

enum enumPlayerSpecificComment : uint8_t
{
    epsReliefPitcher = 0,
    epsCatcherCaughtStealing = 1,
    epsDouble = 2,
    epsHomeRun = 3,
    epsHomeRunFromKeyBatter = 4,
    epsBigPlayFromKeyBatter = 5,
    epsKeyBattersFirstAtBat = 6,
    epsKeyBatterPerformanceGood = 7,
    epsTauntAwayKeyBatter = 8,
    epsBLCEndOfRound = 9,
    epsBatterIntro = 10,
    epsStartOfGame = 11,
    epsEndOfGame = 12,
    epsFullName = 13,
    epsLastName = 14,
    epsLastNameHI = 15,
    epsPAName = 16,
    epsPANameHI = 17,
};

// {bit, every bit from 15 down to it} of comment kinds 0..13.
struct _tCommentMask
{
    uint16_t u16Bit;
    uint16_t u16Mask;
};
extern const _tCommentMask prCommentMasks[14];

// A player's name clips and player-specific comments. In the name list the comments point into
// the loaded file; in the copies of the state record they point into its variable lists.
struct AudioComment_tPlayerSpecificFixed
{
    int16_t s16FullName;  // clip index, -1 = none
    int16_t s16LastName;
    int16_t s16LastNameHI;
    int16_t s16PAName;
    int16_t s16PANameHI;
    uint16_t u16CommentMask;  // kind k is bit 15 - k
    int16_t* ps16Comments;    // one clip per set bit, from bit 15 down; null when none

    // Name kinds: the name field; comment kinds: the clip, or -1 (none, cleared or no array).
    int16_t getCommentIndex(enumPlayerSpecificComment epsType) const;
    // Comment kinds: -1 when there is no such clip, else overwrites it with -1 and answers 0.
    int clearCommentIndex(enumPlayerSpecificComment epsType);
    // Copies the packed comments to *pTarget, advancing it, and points ps16Comments at the copy.
    // A copy that would pass pEnd is not made: the record keeps no comments (one line).
    // Answers 0 when the copy was refused.
    int copyCommentIndicies(int16_t** pTarget, const int16_t* pEnd);
};

// A player id range of the name list: ids u16Start..u16End are records id - s16Offset.
struct Aud_tCommentaryCommentRange
{
    uint16_t u16Start;
    uint16_t u16End;
    int16_t s16Offset;
};
extern const Aud_tCommentaryCommentRange ccRanges[2];

// The loaded name list: 16-byte records {s16 x 5 names, u16 mask, u32 offset of the comments}.
struct AudioComment_tPlayerSpecificComments
{
    uint8_t* pFile;         // the relocated file (offsets stay file offsets)
    uint32_t uiFileSize;    // bytes
    uint32_t uiRecordsAt;   // offset of record 0
    uint32_t uiNumRecords;  // at least 1 once loaded

    // The record of a player id (Stats_tDBForm.s16GENERAL_ID): by ccRanges; an id in no range, or
    // past the list, gives record 0.
    AudioComment_tPlayerSpecificFixed operator[](int iIndex) const;
};

inline constexpr int AUDIOCOMMENT_TEAM_NAMES = 25;
inline constexpr int AUDIOCOMMENT_BLC_NAMES = 16;
inline constexpr int AUDIOCOMMENT_BLC_CONTESTANTS = 8;
inline constexpr int AUDIOCOMMENT_TEAM_VARIABLES = 300;
inline constexpr int AUDIOCOMMENT_BLC_VARIABLES = 192;
inline constexpr int AUDIOCOMMENT_NAME_RECORDS = 1868;

// Loads the game's tables: clears SubGuru, copies the players' name records (the challenge's
// contestants, or both rosters) and reads the clip location and bank tables afresh. Answers 1,
// or 0 when the archive or a member is missing or bad (one line; the tables stay unloaded and
// the commentary says nothing this game).
int _ProcessNameList();
// Forgets the loaded tables (the heap they live on is the game's).
void _ForgetCommentTables();
// The checked reader of a clip archive's tables, also used for the announcer's: the member of the
// open archive read whole into the active heap ("Audio"), relocated, and every offset, count and
// (for banks) clip index below iNumClips checked. Answers the table and its record count, or
// null and 0 with one line naming pszWho, the tables' owner ("no <who> this game").
Aud_DirFileLocationInfo* AudioComment_ReadClipTable(int hDir, const char* pszArchive,
                                                    const char* pszMember, const char* pszWho,
                                                    int* piCount);
_tBankType* AudioComment_ReadBankTable(int hDir, const char* pszArchive, const char* pszMember,
                                       const char* pszWho, int iNumClips, int* piCount);

AudioComment_tPlayerSpecificFixed* AudioComment_GetHomeTeamNameList();
AudioComment_tPlayerSpecificFixed* AudioComment_GetAwayTeamNameList();
AudioComment_tPlayerSpecificFixed* AudioComment_GetBLCTeamNameList();
// 1 while player-specific comments may be used (first franchise year, real league).
int _DecideCanPlayPlayerSpecific(Player_tPlayer* pPlayer);

// ---- Comment types, the queue and playback ----

enum AudioComment_enumCommentType : uint8_t
{
    AudioComment_kNullComment = 0,
    AudioComment_kStartOfGameComment = 1,
    AudioComment_kStandOnMoundComment = 2,
    AudioComment_kBatterIntroComment = 3,
    AudioComment_kBetweenInningComment = 4,
    AudioComment_kStrikeComment = 5,
    AudioComment_kBallComment = 6,
    AudioComment_kCountComment = 7,
    AudioComment_kWalkComment = 8,
    AudioComment_kHitComment = 9,
    AudioComment_kBaseRunningComment = 10,
    AudioComment_kPitcherCountComment = 11,
    AudioComment_kPitcherJamComment = 12,
    AudioComment_kErrorName = 13,
    AudioComment_kError = 14,
    AudioComment_kBaseRunnerOnBase = 15,
    AudioComment_kBaseRunnerOut = 16,
    AudioComment_kGroundRuleDouble = 17,
    AudioComment_kHomeRun = 18,
    AudioComment_kHomeRunColor = 19,
    AudioComment_kBaseHit = 20,
    AudioComment_kPlayResult = 21,
    AudioComment_kPlayResultColor = 22,
    AudioComment_kHitByPitch = 23,
    AudioComment_kEndOfGame = 24,
    AudioComment_kStartOfGame = 25,
    AudioComment_kBatterOnBase = 26,
    AudioComment_kStealAttempt = 27,
    AudioComment_kSubsitution = 28,
    AudioComment_kCaughtOutComment = 29,
    AudioComment_kGameIdleComment = 30,
    AudioComment_kGameOutOfHandComment = 31,
    AudioComment_kGameBLCBatterIntro = 32,
    AudioComment_kGameBLCHit = 33,
};

// One request: a bank, a clip, or a clip heard before a bank's clip or before another clip.
struct _FileInfoType
{
    int iIndex;  // a bank, or a clip index when bOldType is set
    int bOldType;
    int iIndex2;    // -1 for a single request; else the clip heard first
    int bOldType2;  // -1 for a single request; 1 for a stitched pair
    AudioComment_enumCommentType eType;
    float fTimeOfRequest;  // game-clock seconds
    float fTimeToPlay;     // game-clock seconds from which it may play
};

inline constexpr int AUDIOCOMMENT_QUEUE_SIZE = 10;

// Entries 0..iSize - 1 in order of arrival.
struct _QueueType
{
    int iSize;
    _FileInfoType atFile[AUDIOCOMMENT_QUEUE_SIZE];
};

// Uniform-number clips: 14996 + 2 x number.
inline constexpr int AUDIOCOMMENT_NUMBER_CLIPS = 14996;

// Bank requests: the bank's current clip, played now (voice free, no delay) or queued. Answer
// the clip index of the bank's current clip, or -1 for a bank outside the table or of no clips.
int _playBank(int iIndex, AudioComment_enumCommentType a_eType, float fDelayInSeconds);
int _playBankDelayed(int iIndex, AudioComment_enumCommentType eType, float a_fDelay);
int AudioComment_PlayBank(int iIndex, AudioComment_enumCommentType a_eType, float fDelayInSeconds);
// As _playBank when the bank's current clip is outside its repeat window (it is stamped then):
// 1 played or queued, 0 refused.
int _playColor(int iIndex, AudioComment_enumCommentType a_eType, float fDelayInSeconds);
// Clip a_iIndex, then the bank's current clip without a gap.
int _playBankIndexStiched(int a_iBank, int a_iIndex, AudioComment_enumCommentType a_eType,
                          float fDelayInSeconds);
int AudioComment_PlayBankIndexStiched(int a_iBank, int a_iIndex,
                                      AudioComment_enumCommentType a_eType, float fDelayInSeconds);
// Clip a_iIndex, then clip a_iBank (a clip index despite its name).
void _playIndexIndexStiched(int a_iBank, int a_iIndex, AudioComment_enumCommentType a_eType,
                            float fDelayInSeconds);
void _playIndex(int iIndex, AudioComment_enumCommentType a_eType, float fDelayInSeconds);
void AudioComment_PlayIndex(int iIndex, AudioComment_enumCommentType a_eType);
// Straight to the voice (its own queue holds it while a clip plays); not the commentary queue.
void _playIndexDelayed(int iIndex, AudioComment_enumCommentType eType);
// iBank when its current clip is outside the repeat window (nothing stamped), else -1.
int _colorBankValid(int iBank, AudioComment_enumCommentType a_eType);
// iIndex when the clip is outside the repeat window (then stamped), else -1.
int _ColorIndexValid(int iIndex, AudioComment_enumCommentType a_eType);
// 1 when a clip stamped at a_u16LastPlayTime may play again now.
int _validateColorTime(uint16_t a_u16LastPlayTime, AudioComment_enumCommentType a_eType);

// The queue (internal to playback; tests drive it).
void _AddToQueue(int a_iIndex, int a_bOldType, AudioComment_enumCommentType a_eType,
                 float fDelayInSeconds);
void _AddToQueueStiched(int a_iIndex, int a_bOldType, int a_iIndex2, int a_bOldType2,
                        AudioComment_enumCommentType a_eType, float fDelayInSeconds);
_FileInfoType _RemoveFromQueuePosition(int iPosition);
_FileInfoType _RemoveFromQueueHead();
int _GetNextReadyClipPositionFromQueue();
// Once a frame: at most one ready entry leaves the queue when the voice is free.
void _UpdateQueue();

// The player's name clip (the full name when he was also named last time), or his uniform
// number's clip; -1 for no player. The role forms look the role up.
int _getPlayerName(Player_tPlayer* pPlayer);
int _getPlayerName(int iRole);
int _getPlayerNameHI(Player_tPlayer* pPlayer);
int _getPlayerNameHI(int iRole);
int AudioComment_DecideUsePlayerNumber(Player_tPlayer* pPlayer);
int AudioComment_DecideUsePlayerNumber(int iRole);
// The uniform-number clip of a player record (the leading digits of aGEN_NUMBER).
int _PlayerNumberClip(const Stats_tDBForm* pStats);
// Forgets the player named last (each game starts afresh).
void _ForgetLastNamedPlayer();

// The game clock in whole seconds, low 16 bits (the repeat stamps).
uint16_t _ClockStamp();

// ---- The state record ----

enum AudioComment_enumCommentaryState : int
{
    AudioComment_kStateNull = 0,
    AudioComment_kStatePassedBall = 1,
    AudioComment_kStateFoulHit = 2,
};

// How much is said around one pitch (see AudioCommentPitch.cpp): the situation remark on the
// mound, the count at the pitch, the length of the ball or strike call, the count after it and
// the colour. The negative values are the first-pitch cycle and the two-strike or three-ball
// choices.
enum _tPitchSequenceEnum : int8_t
{
    _kStandToStrikeOut = -6,
    _kPitchToStrikeOut = -5,
    _kStrikeOutShortToColor = -4,
    _kComeToStrikeShort = -3,
    _kComeToStrikeMed = -2,
    _kComeToCount = -1,
    _kStandToStrikeLong = 0,
    _kStandToStrikeMed = 1,
    _kStandToStrikeShort = 2,
    _kStandToCount = 3,
    _kPitchToStrikeLong = 4,
    _kPitchToStrikeMed = 5,
    _kPitchToStrikeShort = 6,
    _kStrikeLongToCount = 7,
    _kStrikeMedToColor = 8,
    _kStrikeShortToColor = 9,
    _kCountToColor = 10,
    _kNumPitchSequences = 11,  // the non-negative values
};

enum _tHomeRunSequenceEnum : int
{
    _kColor_HomeRunInning = 0,
    _kColor_HomeRunLocation = 1,
    _kColor_HomeRunCount = 2,
    _kColor_HomeRunType = 3,
    _kColor_HomeSequenceNum = 4,
};

enum _tCatchingSequenceEnum : int
{
    CatchingSeq_kGeneric = 0,
    CatchingSeq_kNotGeneric = 1,
};

enum _tCommentarySequence : int
{
    CommentarySequence_kNull = 0,
    CommentarySequence_kBaseRunning = 1,
    CommentarySequence_kInfieldGather = 2,
    CommentarySequence_kThrow = 3,
    CommentarySequence_kDoublePlay = 4,
    CommentarySequence_kPassedBall = 5,
};

enum _enumPlayTypes : uint8_t
{
    AudioComment_kPlayTypeNULL = 0,
    AudioComment_kPlayTypeSingle = 1,
    AudioComment_kPlayTypeSingleRunScoring = 2,
    AudioComment_kPlayTypeSingle2RunScoring = 3,
    AudioComment_kPlayTypeSingle3RunScoring = 4,
    AudioComment_kPlayTypeDouble = 5,
    AudioComment_kPlayTypeDoubleRunScoring = 6,
    AudioComment_kPlayTypeDouble2RunScoring = 7,
    AudioComment_kPlayTypeDouble3RunScoring = 8,
    AudioComment_kPlayTypeTriple = 9,
    AudioComment_kPlayTypeTripleRunScoring = 10,
    AudioComment_kPlayTypeTriple2RunScoring = 11,
    AudioComment_kPlayTypeTriple3RunScoring = 12,
    AudioComment_kPlayTypeHomeRun = 13,
    AudioComment_kPlayTypeSuccessfulSteal = 14,
    AudioComment_kPlayTypeUnsuccessfulSteal = 15,
    AudioComment_kNumPlayTypes = 16,
};

struct _OutType
{
    int iType;
    int iBase;
    Player_tPlayer* pPlayer;
};

struct AudioComment_LastPlayType
{
    _enumPlayTypes eLastPlayOffense;
    int iNumOutsLastPlay;
    _OutType atOut[3];
    Player_tPlayer* pDefensivePlayer;
    int bCommentBatterAtBase;
    int iRuns;
};

enum _tSituationType : int
{
    _kBasesEmpty = 0,
    _kRunnerOnFirst = 1,
    _kRunnerOnSecond = 2,
    _kRunnerOnThird = 3,
    _kRunnersOnFirstAndSecond = 4,
    _kRunnersOnFirstAndThird = 5,
    _kRunnersOnSecondAndThird = 6,
    _kBasesLoaded = 7,
};

struct AudioComment_StartOfPlayType
{
    _tSituationType eSituation;
    int iOuts;
    int iRuns;
    Player_tPlayer* pRunnerOnFirst;
    Player_tPlayer* pRunnerOnSecond;
    Player_tPlayer* pRunnerOnThird;
};

enum _tHittingSequenceEnum : int
{
    _kHitLocation = 0,
    _kHitGeneric = 1,
};

enum _tFoulSequenceEnum : int
{
    FoulSeq_kLong = 0,
    FoulSeq_kShort = 1,
    FoulSeq_kHit = 2,
};

struct AudioComment_HitGuruType
{
    float fLastHitDistance;
    int iHitHeigth;
    float iLastHitAngle;
    int iLastHitType;  // GEvt_tHitType
    GEvt_tFieldLocation iLastLandLocation;
    _tHittingSequenceEnum eCurrentHitSequence;
    _tFoulSequenceEnum eCurrentFoulSequence;
    int bCommentEndOfPlayComment;
    int bWillHitWall;
    int bWillBounceAndHitWall;
    int bRolledIntoOutField;
    int bGroundRuleDouble;
    int anParameter[2];
    int bBaseHit;
    int bHomeRunCommentIsComplete;
    int bHit;
    int bHitDownLine;
};

// Record 0 is the batter-runner, 1..3 the runners who started on first, second and third.
struct AudioComment_BaseRunnerStatus
{
    GEvt_tBase eSafeAt;
    GEvt_tBase eAdvancedTowardComment;  // the last base announced as his target
};

enum _tDoublePlay_eState : int
{
    DoublePlay_kStateNull = 0,
    DoublePlay_kStateOneOut = 1,
    DoublePlay_kStateTwoOut = 2,
};

struct AudioComment_BaseRunnerGuruType
{
    _enumPlayTypes eProbablePlayType;
    AudioComment_BaseRunnerStatus abBaseRunnerComment[4];
    int iCurrentBaseRunnerRole;
    _tDoublePlay_eState eDoublePlayState;
};

enum _tStealSequence_eState : int
{
    StealSequence_kNull = 0,
    StealSequence_kPickOff = 1,
    StealSequence_kStealAttempt = 2,
    StealSequence_kDone = 3,
    StealSequence_kStealSuccessful = 4,
    StealSequence_kStealUnsuccessful = 5,
    StealSequence_kPickOffSuccessful = 6,
};

struct AudioComment_PitchGuruType
{
    int iLastPitchLocation;  // strike-zone cell 0..24, rows of five
    int bLastPitchIsStrike;
    _tStealSequence_eState eStealSeq;
    int iBasePickOffTo;
    int bHitByPitch;
    int bPitched;
};

struct AudioComment_SubGuruType
{
    int bSub;     // a substitution is pending
    int iPlayer;  // Team_enumPosition 1..10 that changed
    int bHome;
    int bInjury;
    int bEjection;
    Player_tPlayer* pInjuredPlayer;
};

struct AudioComment_ThrowGuruType
{
    int bPlayedThisPlay;
    int bThrowBaseSpecific;
    int bPresent;
    int bLastThrowOutFielder;
    int iNumThrows;
    int aLastThreeThrows[20];
    int aLastThreeThrowAnimations[20];
    Player_tPlayer* pLastCatchPlayer;
    Player_tPlayer* pLastThrowPlayer;
    Player_tPlayer* pFirstThrowPlayer;
    int iFrameOfLastThrow;
    int iLastBaseTarget;
};

// The commentary's per-game memory. pVoice, the queue, SubGuru and the pitcher-change flags are
// set at game start and end as AudioComment_Init/_ShutDown say; the handlers keep the rest as
// the game goes (not cleared between games).
struct __CommentaryGuru
{
    Aud_structVoice* pVoice;  // null before AudioComment_Init and after _ShutDown
    _QueueType tQueue;
    AudioComment_enumCommentType eCurrentType;  // of the clip last started
    int bBatterIntroSkipped;
    _FileInfoType tQuedShot;  // one deferred colour call: iIndex (a bank, -1 empty) and eType
    AudioComment_tPlayerSpecificFixed aHomeNameList[AUDIOCOMMENT_TEAM_NAMES];
    AudioComment_tPlayerSpecificFixed aAwayNameList[AUDIOCOMMENT_TEAM_NAMES];
    AudioComment_tPlayerSpecificFixed aBLCNameList[AUDIOCOMMENT_BLC_NAMES];
    int16_t s16HomeNameVariableList[AUDIOCOMMENT_TEAM_VARIABLES];
    int16_t s16AwayNameVariableList[AUDIOCOMMENT_TEAM_VARIABLES];
    int16_t s16BLCNameVariableList[AUDIOCOMMENT_BLC_VARIABLES];
    AudioComment_enumCommentaryState eState;
    int abPitchSequenceBuckets[11];
    _tPitchSequenceEnum eCurrentPitchSequence;
    int abHomeRunSequenceBuckets[4];
    _tHomeRunSequenceEnum eCurrentHomeRunSequence;
    int bEndCutscene;
    int bDefiniteHomeRunPbpSaid;
    int bThrowingError;
    int bFieldingError;
    int bDivingCatch;
    int bReallyDoveAndNotJustOverTheShoulder;
    Player_tPlayer* pPlayerInError;
    _tCatchingSequenceEnum eCurrentCatchSequence;
    _tCommentarySequence eCurrentSequence;
    AudioComment_LastPlayType LastPlay;
    AudioComment_StartOfPlayType StartOfPlay;
    AudioComment_HitGuruType HitGuru;
    AudioComment_BaseRunnerGuruType BaseRunnerGuru;
    AudioComment_PitchGuruType PitchGuru;
    AudioComment_SubGuruType SubGuru;
    float fCurrentSilenceTime;  // seconds the voice has not been playing
    AudioComment_ThrowGuruType ThrowGuru;
    int bHomeTeamPitcherSub;
    int bAwayTeamPitcherSub;
    int bPinchHitter;
    int bPotentialTwoOutRally;
};

extern __CommentaryGuru _CommentaryGuru;

// The commentary's base positions (feet): first, second, third, home.
extern const Vector3_tVector AudioComment_avBasePositions[4];

// Clears the batter-runner's base-running record (at each hit).
void _ClearBaseRunning();
// Feet from the game ball to base 1..3 (to its position above), for 4 the ball's distance from
// home on the ground, else 0.
float _DistToBallTarget(int iBase);
// Publishes the runner's advance once he is far enough toward his target (second 0.5, third
// 0.33, home 0.25 of the way).
void _IsBaseRunnerAdvancing(Player_tPlayer* a_pPlayer, int iBaseRunner);
// The ground-ball base-hit call through the infield (banks 2330-2332), once per batted ball.
void _CheckForGroundBallsBaseHit();

// ---- Field and runner facts ----

// The last hit event's landing location (a code outside 0..126 counts as none, 0): infield
// (below 30; also no location), a gap, down a line (also a landing angle within 5 degrees of a
// line), or one of the outfield zones. Foul asks the hit record's landing location (66..99).
int _DecideHitInfield();
int _DecideHitFoul();
int _DecideHitInGap();
int _DecideHitDownLines();
int _DecideHitLeft();
int _DecideHitDeepLeft();
int _DecideHitRight();
int _DecideHitDeepRight();
int _DecideHitLeftCenter();
int _DecideHitDeepLeftCenter();
int _DecideHitCenter();
int _DecideHitRightCenter();
int _DecideHitDeepRightCenter();
int _DecideHitDeepCenter();
// 1 when a runner who is not out stands on that base: first asks the runner-on-first role;
// second the runner-on-second role, or the runner from first when that role holds nobody live;
// third the lead runner of the third, second and first roles. An empty role answers no.
int _DecideBaseRunnerOnFirst();
int _DecideBaseRunnerOnSecond();
int _DecideBaseRunnerOnThird();
// The three runner facts together.
_tSituationType _getBaseSituation();
// How many of the three runner facts hold (0..3); the others are 1 when exactly those bases
// are occupied.
int _DecideRunnersOnBase();
int _DecideRunnerOnFirst();
int _DecideRunnerOnSecond();
int _DecideRunnerOnThird();
int _DecideRunnerOnFirstAndSecond();
int _DecideRunnerOnFirstAndThird();
int _DecideRunnerOnSecondAndThird();
int _DecideBasesLoaded();
// The column 0..4 of the last pitch's strike-zone cell as the batter sees it (mirrored for a
// left-handed batter); -1 for a cell outside 0..24.
int _DecidePitchLocation(int bPlayerIsLeftHanded);

// ---- The play's result and the situation remark ----

// The play that just ended for the batter: a hit by the last base he touched plus the play's
// runs (at most 3 on a single, double or triple); NULL for a walk, an out or no base.
_enumPlayTypes _GetLastPlay();
// The outs and runners as the pitcher takes the mound, one second later.
void Aud_CommentarySituation();

// ---- Base hits ----

// How far the batter gets, estimated at the landing from frame counts: to first, for each base
// beyond first, and until the ball can be at first. The margin (negative when the batter is
// there first) goes to *piFrameDiff when it is not null. Answers an _enumPlayTypes: NULL,
// Single, Double or Triple.
int AudioComment_EstimatePlayType(int iToFirst, int iSecondToFirst, int iBallToFirst,
                                  int* piFrameDiff);
// The estimate for the batter now (NULL without a batter).
_enumPlayTypes _DecideBaseRunnerPlayType(int* piFrameDiff);
// The colour on a base hit for the batter-on-base colour; each answers 1 when it spoke.
int _colorBaseHit(_enumPlayTypes a_ePlay);
int _colorBaseHitPitchType();
int _colorDouble(_enumPlayTypes a_ePlay);
int _colorSinglePlayerSpecific(_enumPlayTypes a_ePlay);
int _colorTriplePlayerSpecific(_enumPlayTypes a_ePlay);
int _colorBaseHitLocation();

// ---- Pitch sequences, ball, strike, walk and strike-out calls ----

// The eight- or two-in-ten hitting sequence, the foul sequence's next step and the home-run
// colour theme not used yet in this cycle.
void AudioComment_StartHittingSequence();
void AudioComment_StartFoulSequence();
void AudioComment_StartHomeRunSequence();
// The strike-zone cell 0..24 as the batter sees it (column 0 inside: mirrored for a left-handed
// batter); -1 for any other value.
int8_t _ColorStrikePitchLocation(int eLocation);
// The bank of pitch type iType in a block whose first bank is iFirst (the cut fastball and the
// splitter change places), or iGeneric for a type outside 0..8.
int _PitchTypeBank(int iFirst, int iGeneric, int iType);
// The ball-four and third-strike calls (p: the ball or strike event's parameters).
void _CommentaryWalk(int* anParameter);
void _CommentaryStrikeOut(int* anParameter);
// The player's walks, walks allowed and batters hit in this game (side: his team's
// boolHomeTeam); 0 when he has no game record.
int _GetNumberOfTimesWalked(int iSide, Stats_tDBForm* pStats);
int _GetNumberOfWalksPitched(int iSide, Stats_tDBForm* pStats);
int _GetNumberOfHitByPitchesAllowed(int iSide, Stats_tDBForm* pStats);
// The batting side's lead in runs.
int _GetScoreDelta();

// ---- From the running calls ----

// What a double play is weighed against: a caught ball (its landing location as the parameter)
// or a force out.
enum Aud_enumCommenatrySituation : int
{
    _kCaughtOut = 4,
    _kForceOut = 11,
};
// 1 when a double play is possible (never with three out).
int Aud_IsPotentalDoublePlay(Aud_enumCommenatrySituation iSituation, int iParam1);
// 1 for the left, centre and right fielders.
int _DecidePlayerOutFielder(Player_tPlayer* pPlayer);

// ---- From the substitution colour ----

// The colour of the substitution pending in SubGuru (iPlayer: the position that changed).
void _pbpColorSub(int iPlayer);

// ---- From the last-play colour ----

// How the runners who stood on the bases as the pitcher took the mound (StartOfPlay) moved: 1
// when that runner has a runner record, is not out and now stands on the base named.
int _DecideRunnerOnFirstAdvancedToSecond();
int _DecideRunnerOnFirstAdvancedToThird();
int _DecideRunnerOnFirstAdvancedHome();
int _DecideRunnerOnSecondAdvancedToThird();
int _DecideRunnerOnThirdAdvancedHome();
int _DecideRunnerOnFirstSecondAdvancedToSecondAndThird();
// The lead runner as the pitcher took the mound (third, then second, then first), or null.
Player_tPlayer* _getLeadBaseRunnerAtStartOfPlay();
// The pitcher-jam remarks (3 times in 10, two or more on, no run yet this inning, the lead
// within 3). 1 when their tests passed (into a jam then said a bank; out of one says nothing
// with nobody out), else 0.
int _colorPitcherIntoJam();
int _colorPitcherOuttaJam();

// ---- Watching playback (tests) ----

// One playback request as a handler made it: a bank, or a clip when bClip is set, with the clip
// heard before it (-1 none), its type and delay. Requests served from the queue are not
// repeated.
struct AudioComment_tPlayRequest
{
    int iIndex;
    int bClip;
    int iFirstClip;
    AudioComment_enumCommentType eType;
    float fDelay;
    int bColour;  // made through the colour repeat windows
};
// Called with every request while set; null in the game.
extern void (*AudioComment_pfnWatchRequest)(const AudioComment_tPlayRequest& request);
