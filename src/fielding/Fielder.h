#pragma once
// The fielders: each fielding role's record (reached through Player_tPlayer::pfielder), the
// fielding side's shared record, the per-frame fielder update with its movement state machine,
// and the locomotion that moves a fielder by first steps, run cycles and turns.
// Distances are feet on the ground plane, angles radians counter-clockwise, time 1/60-s steps.

#include <cstdint>

#include "src/anim/MotionEnums.h"
#include "src/core/math/Vector.h"
#include "src/fielding/CatchData.h"
#include "src/fielding/FielderCover.h"

struct Player_tPlayer;

enum Fielder_enumState : uint8_t
{
    FIELDER_STATE_NULL = 0,
    FIELDER_STATE_MOVE = 1,
    FIELDER_STATE_MOVEACCEL = 2,
    FIELDER_STATE_MOVEDECEL = 3,
    FIELDER_STATE_TURN = 4,
    FIELDER_STATE_STOPPED = 5,
    FIELDER_STATE_CATCH = 6,
    FIELDER_STATE_THROW = 7,
    FIELDER_STATE_DIVE = 8,
    FIELDER_STATE_JUMP = 9,
};

enum Fielder_enumAssignment : uint8_t
{
    FIELDER_ASSIGNMENT_NULL = 0,
    FIELDER_ASSIGNMENT_SET = 1,
    FIELDER_ASSIGNMENT_HOLD_POSITION = 2,
    FIELDER_ASSIGNMENT_SELECTED = 3,
    FIELDER_ASSIGNMENT_SHAG_BACKUP = 4,
    FIELDER_ASSIGNMENT_COVER_FIRST = 5,
    FIELDER_ASSIGNMENT_COVER_SECOND = 6,
    FIELDER_ASSIGNMENT_COVER_THIRD = 7,
    FIELDER_ASSIGNMENT_COVER_HOME = 8,
    FIELDER_ASSIGNMENT_HOLD_FIRST = 9,
    FIELDER_ASSIGNMENT_HOLD_SECOND = 10,
    FIELDER_ASSIGNMENT_HOLD_THIRD = 11,
    FIELDER_ASSIGNMENT_CUTOFF_FIRST = 12,
    FIELDER_ASSIGNMENT_CUTOFF_SECOND = 13,
    FIELDER_ASSIGNMENT_CUTOFF_THIRD = 14,
    FIELDER_ASSIGNMENT_CUTOFF_HOME = 15,
    FIELDER_ASSIGNMENT_THROW_BACKUP_FIRST = 16,
    FIELDER_ASSIGNMENT_THROW_BACKUP_SECOND = 17,
    FIELDER_ASSIGNMENT_THROW_BACKUP_THIRD = 18,
    FIELDER_ASSIGNMENT_THROW_BACKUP_HOME = 19,
    FIELDER_ASSIGNMENT_HOLD_POSITION_OFF_BASE = 20,
    FIELDER_ASSIGNMENT_TAG = 21,
    FIELDER_ASSIGNMENT_TRAIL = 22,
    FIELDER_ASSIGNMENT_PICKLE = 23,
    FIELDER_ASSIGNMENT_GOTODUGOUT = 24,
};

enum Fielder_enumSelectedFielderMode : uint8_t
{
    FIELDER_SELECTEDFIELDERMODE_POSSESSION = 0,
    FIELDER_SELECTEDFIELDERMODE_SHAG = 1,
    FIELDER_SELECTEDFIELDERMODE_POPUP = 2,
    FIELDER_SELECTEDFIELDERMODE_GATHER = 3,
    FIELDER_SELECTEDFIELDERMODE_CLIMBWALL = 4,
    FIELDER_SELECTEDFIELDERMODE_TAGRUNNER = 5,
};

enum Fielder_enumHitType : uint8_t
{
    FIELDER_HITTYPE_BUNT = 0,
    FIELDER_HITTYPE_GROUNDER = 1,
    FIELDER_HITTYPE_LINEDRIVE = 2,
    FIELDER_HITTYPE_FLYBALL = 3,
    FIELDER_HITTYPE_POPFLY = 4,
};

// A side's error option.
enum Fielder_eErrorRate : uint8_t
{
    FIELDER_ERRORRATE_OFF = 0,
    FIELDER_ERRORRATE_FEW = 1,
    FIELDER_ERRORRATE_NORMAL = 2,
    FIELDER_ERRORRATE_MANY = 3,
};

enum Fielder_enumInfieldAlignment : uint8_t
{
    FIELDER_INFIELDALIGNMENT_NORMAL = 0,
    FIELDER_INFIELDALIGNMENT_IN = 1,
    FIELDER_INFIELDALIGNMENT_BACK = 2,
    FIELDER_INFIELDALIGNMENT_LEFT = 3,
    FIELDER_INFIELDALIGNMENT_RIGHT = 4,
    FIELDER_INFIELDALIGNMENT_DOUBLEPLAY = 5,
    FIELDER_INFIELDALIGNMENT_GUARDLINES = 6,
    FIELDER_INFIELDALIGNMENT_BUNT = 7,
};

enum Fielder_enumOutfieldAlignment : uint8_t
{
    FIELDER_OUTFIELDALIGNMENT_NORMAL = 0,
    FIELDER_OUTFIELDALIGNMENT_IN = 1,
    FIELDER_OUTFIELDALIGNMENT_BACK = 2,
    FIELDER_OUTFIELDALIGNMENT_LEFT = 3,
    FIELDER_OUTFIELDALIGNMENT_RIGHT = 4,
};

// Eight 45-degree sectors of an angle relative to the facing, counter-clockwise.
enum _enumFielderDirection : uint8_t
{
    _FIELDERDIR_0 = 0,
    _FIELDERDIR_45 = 1,
    _FIELDERDIR_90 = 2,
    _FIELDERDIR_135 = 3,
    _FIELDERDIR_180 = 4,
    _FIELDERDIR_225 = 5,
    _FIELDERDIR_270 = 6,
    _FIELDERDIR_315 = 7,
};

// Time and frame are zeroed on every real change; ePreviousState holds the state before it.
struct Fielder_cFielderStateInfo
{
    Fielder_enumState eState;
    Fielder_enumState ePreviousState;
    float fStateTime;  // seconds in the state
    int32_t iStateFrame;
};

// One per fielding role, owned by the player record; set up by Fielder_Init for one game.
struct Fielder_tFielder
{
    Fielder_enumAssignment eAssignment;
    Fielder_enumAssignment eLastAssignment;  // the previous non-NULL assignment
    FielderCover_tCover cover;
    int32_t boolLeftHanded;     // throws left-handed: every fielder animation is mirrored
    float fRunSpeedMultiplier;  // playback speed of run, jog, walk and first-step motions
    float fThrowSpeed;          // 0..1, arm strength
    float fThrowAccuracy;       // 0..1
    Fielder_cFielderStateInfo cState;
    CatchData_tCatchEntry* pCatchEntry;  // of the catch or gather in progress
    int32_t boolMove;                    // a move toward vectorMoveTargetPosition is wanted
    int32_t iMoveTimer;  // frames in which the target should be reached (the urgency's limit)
    Vector3_tVector vectorMoveTargetPosition;
    int32_t boolCatch;      // a catch or gather animation is in progress
    float fAdjustDirEnd;    // facing wanted at the catch frame
    float fAdjustDirStart;  // facing reached so far while turning toward fAdjustDirEnd
    Vector3_tVector vectorGloveBallDiff;
    Vector3_tVector vectorRestoreTurningPos;
    int32_t boolCompoundCatch;  // the catch animation carries its own throw
    int32_t iCompoundDir;
    int32_t boolThrow;         // a throw is queued behind the current animation
    uint8_t iThrowTargetBase;  // Base_enumBase of the queued throw
    int32_t boolDive, boolJump;
    int16_t eJumpDiveAnim;  // Motion_eAnim of the ordered dive or jump
    uint8_t eMoveUrgency;   // Player_eUrgency of the current move
    Fielder_enumSelectedFielderMode eSelectedFielderMode;
    float fCatchHeight;  // feet, written by the catch
    float fAutoPilot;    // seconds the selected fielder still runs on his own
    int32_t iBehaviorSubState;
    float fGatherFieldingRate;   // 0.94..0.99
    float fReceiveFieldingRate;  // 0.97..0.997
    float fErrorTimer;           // seconds left in an error sequence
    float fPickleTimer;
    uint8_t iPickleBase, iPickleStartBase;
    int32_t iBehaviorTimer;  // idle step 0..13; also the 30..59-frame delay before walking off
    int32_t iReactionTimer;  // frames, drawn when his character enters SET
    float fWallCollisionIntensity;  // 0: no contact
    Vector3_tVector vectorWallNormal;
    float fRunTimer;  // seconds in the run motion
    float fBallGloveCollisionRadius;
    float fLimbCollisionTimer;  // seconds, counted down every frame
    float fMoveUrgencyDial;     // seconds before a run cycle may change to a slower one
    Player_tPlayer* pplayerTagTarget;
};

// The fielding side's shared record; cleared by Fielder_InitFielders at game set-up.
struct Fielder_tFielders
{
    Fielder_enumInfieldAlignment eInfieldAlignment;
    Fielder_enumOutfieldAlignment eOutfieldAlignment;
    int8_t iSelectedFielderRole;    // Player_enumRole of the user-controlled fielder, -1 none
    int32_t iSelectedFielderTimer;  // frames since the selected fielder last changed
    int32_t boolUserChangedSelectedFielder;
    uint8_t iThrowTargetBase;  // Base_enumBase of the last throw
    Vector3_tVector vectorThrowTargetGlove;
    Vector3_tVector vectorThrowTarget;
    int32_t boolThrowThroughCutoff;
    Vector3_tVector vectorThrowSource;
    int32_t iFieldedCount;
    Fielder_enumHitType eHitType;  // of the last batted ball
    int32_t boolGatherError;
    int32_t boolOfflineThrow;
};

extern Fielder_tFielders Fielder_fielders;

// The idle routine's table: entry k x 10 is the game-state frame at which idle step k fires.
constexpr int FIELDER_IDLE_STEPS = 14;
extern const int iFielder_set_table[FIELDER_IDLE_STEPS];

// ---- Record and state machine ----

// Sets a player's fielder record up at the start of a game: handedness and ratings from his
// in-game fielding attributes at his lineup position.
void Fielder_Init(Player_tPlayer* a_pplayer);
// Clears the shared record (no selected fielder).
void Fielder_InitFielders();
// Once per game before play: plays every catch-set entry on the test body at the field origin
// facing first base and stores its catch frame (the GATHER time, or the stored frame, at least
// 10), length, glove (joint 36) at the catch frame and drawn position at the throw frame; then
// the hub turns' final headings. A null body or one without character measures nothing.
void CatchData_Calibrate(Player_tPlayer* ptestbody);
constexpr int FIELDER_HUB_TURNS = 7;
// The heading after each hub turn with the ball, -45 to 45 degrees (filled by the calibration).
extern float Fielder_HubWOTurnDirections[FIELDER_HUB_TURNS];
// Once per 1/60-s step for each of the nine fielding roles.
void Fielder_Update(Player_tPlayer* a_pplayer);
// Nothing when he is in the state already; else the old state becomes the previous one and the
// state time and frame restart.
void Fielder_ChangeState(Player_tPlayer* a_pplayer, Fielder_enumState eState);
Fielder_enumState Fielder_GetState(Player_tPlayer* a_pplayer);
void Fielder_ClearStateTime(Player_tPlayer* a_pplayer);
// At the start of a play: every fielder not in NULL goes to NULL.
void Fielder_ClearAllFielderStates();
// Nothing when he already has it; else the old one (not NULL) becomes the last one, and a new
// one other than NULL and the last resets the base cover.
void Fielder_SetAssignment(Player_tPlayer* a_pplayer, Fielder_enumAssignment a_eAssignment);
// Makes the role the user-controlled fielder (-1: none). Nothing in the home-run challenge or
// when the role is selected already.
void Fielder_SetSelectedFielder(Fielder_tFielders* a_pfielders, int a_iSelectedRole);
// Stops him where he stands in the idle loop matching whether he holds the ball.
void Fielder_Stop(Player_tPlayer* a_pplayer);
// 1 while jumping, diving, climbing, catching, the ball is held by anyone or in pop-up mode.
int Fielder_IsBusy(Player_tPlayer* a_pplayer);
float Fielder_GetPlayerDistanceToBase(Player_tPlayer* a_pplayer, uint8_t a_eBase);
// FIRST..HOME to COVER_FIRST..COVER_HOME; any other base gives NULL.
Fielder_enumAssignment Fielder_GetAssignmentFromBase(uint8_t a_eBase);
// The movement machine, run on frames when a behaviour does not steer the fielder itself.
void Fielder_UpdateFielderState(Player_tPlayer* a_pplayer);

// ---- Locomotion ----

// The sector of a relative angle (radians, normalised first).
_enumFielderDirection Fielder_ConvertAngleToDirection(float a_fAngle);
// The sector of the point from the facing given; mirrored (1<->7, 2<->6, 3<->5) for a
// left-hander, whose animations play mirrored.
_enumFielderDirection Fielder_PickThrowDirection(Player_tPlayer* a_pplayer, float a_fplayerdir,
                                                 const Vector3_tVector* a_pvectorTarget);
// Start an animation or motion on his character, mirrored for a left-hander, at his run speed
// when the motion is a run, jog, walk or first step.
void Fielder_StartAnim(Player_tPlayer* a_pplayer, Motion_eAnim a_iAnim);
void Fielder_StartMotion(Player_tPlayer* a_pplayer, Motion_eMotion a_iMotion);
// Starts a move toward vectorMoveTargetPosition (nothing while moving already).
void Fielder_StartMove(Player_tPlayer* a_pplayer);
// The first-step animation toward the point for his urgency.
void Fielder_StartFirstMoveAnim(Player_tPlayer* a_pplayer, const Vector3_tVector* a_pvectorTarget);
// Drives him to the point for one frame: 1 while it moves him, 0 when it leaves him alone.
int Fielder_UpdateMoveToTarget(Player_tPlayer* a_pplayer, const Vector3_tVector* a_vectorPosition,
                               int a_iTime, float a_fCloseDist, float a_fLongDist);
// The run cycle of an urgency, and the urgency a playing animation shows (0: none).
Motion_eAnim Fielder_SelectUrgencyMoveAnim(int a_eUrgency);
int Fielder_UrgencyOfAnim(int a_iAnim);

// ---- Catches ----

// Searches a catch set (its first entry and count) for the animation, catch frame (within 12 %
// of each entry's own, never below 10 or beyond the set's largest) and facing that put the
// glove nearest the predicted ball, scored 0.3 x the turn from the ball's line plus 0.7 x the
// squared miss; an entry missing by more than the error is given up. Flags: only each entry's
// own frame at the present facing; the glove side must match the ball's (balls faster than
// 30 ft/s); no catch after the landing; a straight-on entry serves either side; keep the
// glove-to-ball offset for the gather's slide; ignore height. Fills the results.
void Fielder_PickCatchAnim(Player_tPlayer* a_pplayer, CatchData_tCatchEntry* a_CatchDataSet,
                           Fielder_CalcCatchResults* a_Results, int a_iMaxEntries,
                           int a_iMultipleIterations, int a_iRestrict_Glove, int a_iRestrictLanding,
                           int a_iAllowStraightCatch, float a_fMaxError, int a_bSlideBrov,
                           int a_bJumping);
// The search for a fielder waiting at a base, at his facing: each entry at its own frame, then
// shorter ones at the best one's frame (those start later: boolStartAnim 0). Ties keep the
// earlier entry.
void Fielder_PickCatchAtBaseAnim(Player_tPlayer* a_pplayer, CatchData_tCatchEntry* a_CatchDataSet,
                                 Fielder_CalcCatchResults* a_Results, int a_iMaxEntries,
                                 float a_fMaxError);
// The CATCH state: slides a moving character's glove onto the ball and turns him by the catch
// frame; when the catch ends, throws, moves, breaks out of a catch-and-throw or stops.
void Fielder_UpdateGatheringFielder(Player_tPlayer* a_pplayer);
// Ends a catch-and-throw without its throw (a move when the side orders one).
void Fielder_BreakOutOfCompound(Player_tPlayer* a_pplayer);

// ---- Throws ----

// Speed in ft/s of a throw from where he stands to the base (FIRST..HOME): 75 inside 30 ft, 85
// for the pitcher while the batter-runner is between home and first, else 95 growing to 115 at
// 225 ft; times 0.9 (MEDIUM) or 0.8 (LOW, VERYLOW) by the timing model's urgency and by his arm
// (0.85 + 0.15 x fThrowSpeed); a catcher throwing on a steal loses 0.7 when 12 ft or more out,
// else gets a time delta by delivery, pitch-speed option and base (one random draw). The third
// argument has no effect. 0 for a base outside the base table or a player without character.
float Fielder_GetThrowSpeed(Player_tPlayer* a_pplayer, int a_iTargetBase, int a_iUnused);
// The frame of a body animation (low 16 bits of the id) on which the ball leaves the hand, read
// from the permanent animation list whether the animation is loaded or not; 0 for an id beyond
// the list or without a release moment.
int Fielder_ReturnThrowFrameInUnloadedAnim(int a_iAnim);
// Playback rate of throw animations: always 1.
float Fielder_SelectThrowAnimSpeed(Player_tPlayer* a_pplayer);
// The throw animation toward a point from the motion he is in, the target's sector and its
// distance: the catcher's crouch throws, jump, dive, running and catch-and-throw rows, else the
// standing throw (underhand inside 30 ft, hub inside 175 ft, outfield); an easy lob when no
// runner is live (not from a dive). 0 when the row has no animation for the sector.
int Fielder_SelectThrowAnim(Player_tPlayer* a_pplayer, const Vector3_tVector* a_pvectorTarget);
// Starts a throw to a base (FIRST..HOME; anything else is ignored), through the cut-off man when
// his position is given: a catch-and-throw already playing continues to its own throw frame,
// else the chosen throw animation starts (nothing at all happens when there is none). The
// character and fielder enter THROW, EVENT_TYPE_throw is published with the base and the
// animation, and outside the home-run derby nobody stays selected.
void Fielder_StartThrow2(Player_tPlayer* a_pplayer, uint8_t a_iTargetBase,
                         const Vector3_tVector* a_pvectorCutoffPosition);

// ---- Parts of the fielding not built yet (neutral answers) ----

// The batted ball's class from its launch angle (radians) alone.
void Fielder_SetHitBallType(float fSpeed, float fYaw, float fPitch);
void Fielder_UpdateError(Player_tPlayer* pplayer);
void Fielder_UpdateFielderWallCollision(Player_tPlayer* pplayer);
// The selected fielder finishing a gather: control returns once it is far enough (also run by
// the walk to the dugout).
void Fielder_UpdateSelectedFielderGather(Player_tPlayer* a_pplayer);

// The play mode chosen for the current batter (FielderAI_enumPlayBaseMode).
enum FielderAI_enumPlayBaseMode : uint8_t
{
    FIELDERAI_PLAYMODE_NULL = 0,
    FIELDERAI_PLAYMODE_OUT = 1,
    FIELDERAI_PLAYMODE_LEAD = 2,
    FIELDERAI_PLAYMODE_CUTOFFRUN = 3,
    FIELDERAI_PLAYMODE_DOUBLEPLAY = 4,
    FIELDERAI_PLAYMODE_CORNERS = 5,
    FIELDERAI_PLAYMODE_FORCE = 6,
    FIELDERAI_PLAYMODE_ADVANCE = 7,
    FIELDERAI_PLAYMODE_RETREAT = 8,
    FIELDERAI_PLAYMODE_LEADADV = 9,
    FIELDERAI_PLAYMODE_LEADRET = 10,
    FIELDERAI_PLAYMODE_SAFE = 11,
    FIELDERAI_PLAYMODE_RUNDOWN = 12,
    FIELDERAI_PLAYMODE_HOLD = 13,
};
extern uint8_t FielderAI_ePlayMode;

// The computer's fielding choices.
// Who meets the ball first: the holder when the ball is held, else every fielder's earliest
// reachable point on the predicted path, the closest fielder and the selected one's intercept.
void FielderAI_CalcClosestFielders();
// The computer's selected fielder, once a frame of a live ball: a wall climb, dive, jump or lunge
// when the catch search accepts one, else a run to the falling ball or his attempt point.
void FielderAI_UpdateSelectedFielder();
void FielderAI_SelectBestFielder();
void FielderAI_ChooseFielderRotations();
// The fielder holding the assignment, or null.
Player_tPlayer* FielderAI_GetAssignedFielder(uint8_t a_eAssignment);
void FielderAI_HandleNoPlaySituation();
// 1 with fewer than 2 outs, the runner on first and the batter live, the ball not bunted and the
// runner from first not past second.
int FielderAI_IsDoublePlaySituation();
int FielderAI_IsThrowLegal(uint8_t eBase);
int FielderAI_ReturnBestShagger(int iExcludeSelected, int iExcludeLastDitchers, int iLastPass);
// Chooses the play mode and the alignments for the new batter from the play-base table (OUT and
// NORMAL without one) and places the fielders.
void FielderAI_PositionInfielders();
// Before the pitch: the corner and middle infielders hold their runners, everyone else is SET.
void FielderAI_ChooseFielderRotationsPreHit();

// ---- Alignments and base queries ----

// Before the pitch: the mound for the pitcher, (-0.5, -0.5, 0) for the catcher, the current
// alignment's spot for first baseman to right fielder; nothing for other roles.
void Fielder_GetFielderPositionByRole(int a_iRole, Vector3_tVector* apVectorPosition);
// Places first baseman to right fielder on their alignment spots, except those holding runners.
void Fielder_PositionFieldersWithAlignment();
// Keep and put back the positions of first baseman to right fielder (vectorSavedPosition).
void Fielder_SaveAlignment();
void Fielder_RestoreAlignment();
// In FIELDED: on the first call of a play throw back-ups become HOLD_POSITION; each call counts
// iFieldedCount up.
void Fielder_AssignFielders(int iGameState);
// The base path a point lies on, 1 (home to first) to 4 (third to home), in 10-ft corridors
// either side of the baselines tested in that order; 0 for none.
int Fielder_InBasePath(const Vector3_tVector* a_vectorLoc);
// Frames until the base is covered: with a cover man (roles 0..8 with a character state), the
// cover machine's time until he is ready to catch there; else the quickest fielder's run to it
// (9999 with nobody).
int Fielder_TimeTillBaseIsCovered(uint8_t eBase);
// 1 when the base's cover man is ready more than 5 frames before a throw from the holder arrives
// (before the pitch: within 100 frames); 0 for no base.
int Fielder_BaseCoveredInTimeForThrow(uint8_t a_eBase);

// ---- Cut-offs ----

// Lines the cut-off men up for the present play (the rotations' base coverage calls it): a throw
// of 150 ft or more to a base gets a middle infielder (the pitcher, then a corner, for home) 0.3
// of the way out toward the source; the holder is replaced only by someone more than 20 frames
// quicker to the spot, and a fielder with another duty is never taken.
void CutoffAI_AssignCutoffs();
// The holder of the base's cut-off assignment, unless the thrown ball is past his spot; null for
// none and for any base but FIRST..HOME.
Player_tPlayer* CutoffAI_GetCutoffMan(uint8_t eBase);
// That man's spot, or null.
Vector3_tVector* CutoffAI_GetCutoffPosition(uint8_t eBase);
// In THROWN only: 1 when the ball's x has gone beyond the spot's x, seen from the base's side.
int CutoffAI_IsBallPastPos(const Vector3_tVector* pCutoffPos, uint8_t eBase);
// A throw of 100 ft or more (ground, from the thrower's ball) is brought 0.3 of its length in
// toward the ball, 5 ft high, for the cut-off man to take.
void CutoffAI_AdjustThrowTarget(const Player_tPlayer* a_pplayerFrom,
                                Vector3_tVector* pvectorTarget);

// ---- Play-base table and assignment registry ----

// "PLAYBASE.BIN": a 12-byte header (record count at byte 8) and 40-byte records addressed by
// position.
constexpr int FIELDERAI_PLAYBASE_HEADER_SIZE = 12;
constexpr int FIELDERAI_PLAYBASE_RECORD_SIZE = 40;
constexpr int FIELDERAI_PLAYBASE_RECORDS = 240;
constexpr int FIELDERAI_PLAYBASE_COLUMNS = 8;
extern const char* const FIELDERAI_PLAYBASE_FILE_NAME;

struct FielderAI_tPlayBase
{
    uint8_t cManOn1st, cManOn2nd, cManOn3rd;  // descriptive: the lookup is positional
    int8_t s8Outs, s8Inning;
    char aMode[FIELDERAI_PLAYBASE_COLUMNS][2];  // down 5+, down 2-4, down 1, tied, up 1..3, up 4+
    char aPosition[FIELDERAI_PLAYBASE_COLUMNS][2];  // the same columns
    uint8_t aFiller_0[3];
};
static_assert(sizeof(FielderAI_tPlayBase) == FIELDERAI_PLAYBASE_RECORD_SIZE);

struct FielderAI_tPlayBaseGuru
{
    const FielderAI_tPlayBase* pRecords;  // null while no table is loaded
    uint32_t uiRecordCnt;
};
extern FielderAI_tPlayBaseGuru _PlayBaseGuru;

// Loads "PLAYBASE.BIN" from the open statistics archive. A file shorter than its header and
// records, or with fewer than 240 records, is refused with a diagnostic naming it (0): the
// defence then plays OUT with NORMAL alignments.
int FielderAI_InitPlayBaseData(int hDirFile);
// Takes a file image (tests and tools); same checks as the loader; the image must outlive use.
int FielderAI_AdoptPlayBase(const uint8_t* pImage, uint32_t uiSize);
void FielderAI_ResetPlayBase();
// Record index of a situation: inning clamped to 1..10, outs to 0..2.
int FielderAI_PlayBaseIndex(int iInning, int iOuts, bool bOnFirst, bool bOnSecond, bool bOnThird);
// Score column of the defence's lead in runs (0: down 5 or more .. 7: up 4 or more).
int FielderAI_PlayBaseColumn(int iLead);
// Decoded codes: the play mode, and the infield alignment.
FielderAI_enumPlayBaseMode FielderAI_ModeFromCode(const char aCode[2]);
Fielder_enumInfieldAlignment FielderAI_AlignmentFromCode(const char aCode[2]);
// The outfield's alignment that goes with an infield alignment.
Fielder_enumOutfieldAlignment FielderAI_OutfieldAlignment(Fielder_enumInfieldAlignment eInfield);

// Registry: one holder per assignment.
constexpr int FIELDERAI_ASSIGNMENTS = 25;
// Gives the assignment to this fielder alone; a previous holder steps back to his last
// assignment (HOLD_POSITION instead of SET or SELECTED).
void FielderAI_SetExclusiveAssignment(Player_tPlayer* apPlayer_Fielder,
                                      Fielder_enumAssignment a_iAssign);
// Sets eLastAssignment of the nine fielders to NULL.
void FielderAI_InitAssignments();
// Empties every registry slot.
void FielderAI_ClearRegistry();
