#pragma once
// Cut-scenes: the queue of up to 8 scenes waiting between plays, the cut-scene mode that plays
// the head of it on the live game characters with a camera of its own, the play recorder the
// selection reads after a play, and the script interpreter (CutSceneScript.cpp) that runs the
// compiled word streams of CutScripts.h from wait to wait.

#include <cstdint>

#include "src/core/math/Vector.h"
#include "src/core/util/Event.h"

struct Char_tCharacter;
struct Ren_tRender;

// Scene ids are Cut_enumScript values 0..486; -1 is none.
constexpr int16_t CUT_SCRIPT_kNull = -1;
constexpr int16_t CUT_SCRIPT_kStartOfGame_01 = 3;

enum enumScriptClass : int8_t
{
    CUT_SCRIPTCLASS_kNull = -1,
    CUT_SCRIPTCLASS_kClassless = 0,
    CUT_SCRIPTCLASS_kHurryUpModeFast = 1,
    CUT_SCRIPTCLASS_kHurryUpModeMedium = 2,
    CUT_SCRIPTCLASS_kHurryUpModeSlow = 3,
    CUT_SCRIPTCLASS_kDisablePS2 = 4,
    CUT_SCRIPTCLASS_kDisableXBox = 5,
};

enum CUT_BALLSTATETYPE : uint8_t
{
    CSBS_kNull = 0,
    CSBS_kInGlove = 1,
    CSBS_kInHand = 2,
    CSBS_kInAir = 3,
};

// The selection's categories; the player itself tells apart only the ones named here. They
// travel as the second parameter of the cut-scene events, whose listeners (the commentary, the
// stadium's dynamic objects, the home-run challenge) read them by these numbers: 6 is the scene
// between halves, after which the half is summed up.
enum CutScene_etCutSceneCategory : uint8_t
{
    CutScene_kNone = 0,
    CutScene_kStartOfGame = 1,
    CutScene_kPitcherIntro = 2,
    CutScene_kBatterIntro = 3,
    CutScene_kEndOfGame = 4,
    CutScene_kPitcherSubstitution = 5,
    CutScene_kStartOfInning = 6,
    CutScene_kRunnerSubstitution = 7,
    CutScene_kEndOfInning = 8,
    CutScene_kWalkBatter = 48,
    CutScene_kEndOfGamePause = 49,
    CutScene_kBLCSimulation = 50,
    CutScene_kInjurySubstitution = 52,
    CutScene_kShowDefense = 53,
    CutScene_kHomeRun = 57,
};

// The 19 scene characters (CutScene_GetCutsceneCharacter).
enum Cut_tCharacter : int32_t
{
    CUT_CHARACTER_PITCHER = 0,
    CUT_CHARACTER_RIGHTFIELD = 8,
    CUT_CHARACTER_BATTER = 9,
    CUT_CHARACTER_RUNNERONFIRST = 10,
    CUT_CHARACTER_RUNNERONTHIRD = 12,
    CUT_CHARACTER_FIRSTBASECOACH = 13,
    CUT_CHARACTER_THIRDBASECOACH = 14,
    CUT_CHARACTER_PLATEUMP = 15,
    CUT_CHARACTER_THIRDBASEUMP = 18,
    CUT_CHARACTERS = 19,
};

// One queued scene.
struct Cut_tPending
{
    const int32_t* ps32Script;  // first word of the script; null for an id without one
    int32_t s32Words;           // the script's length in words
    int32_t s32GameFrame;       // 0 when queued; the scene's starting frame
    int16_t eCutScene;          // scene id
    uint8_t eCutSceneCategory;  // CutScene_etCutSceneCategory
};

// The player's state. Zeroed by CutScene_Init once per game.
struct Cut_tCutScene
{
    int8_t eScriptClass;  // enumScriptClass of the running script
    int32_t bNeedsRestoreCharacters;
    int32_t bRestoreScreen;  // the game's state logic sets it; the draw handler skips a frame
    int32_t bForceWorstLOD;  // set by a queuer for the next scene; cleared by its hand-back
    int32_t bEnableBlending;
    int32_t bDisableBench;
    int32_t iReturnGame;  // handing back; the draw handler clears it with bIsActive
    int32_t bEnableFog;
    int32_t bPitcherSub;
    int32_t bInit;
    int32_t bDisable;  // while 1 nothing is taken from the queue
    int32_t bEnabled;
    int32_t bRestoreInAirBall;
    int32_t bIsActive;  // a scene is playing: the game stands still
    int32_t bHoldPause;
    int32_t bUseGameCamera;
    int32_t bEnableBat;
    int32_t bLowerBenchLOD;
    const int32_t* ps32Script;
    const int32_t* ps32ScriptPos;
    const int32_t* ps32ScriptEnd;  // one past the last word: nothing is read there or beyond
    int32_t s32StartFrame;
    int32_t s32CutSceneFrame;
    int32_t s32EndFrame;
    int32_t iCharacter;
    int32_t bCurrentIsVector;
    int32_t bNextIsVector;
    Vector3_tVector v3CurrentLook;
    Vector3_tVector v3CurrentFrom;
    Vector3_tVector v3NextLook;
    Vector3_tVector v3NextFrom;
    Vector3_tVector v3CurrentBall;
    Vector3_tVector v3NextBall;
    Vector3_tVector v3BallSpin;
    float fBallPathPeak;
    float fBallSpeed;
    int32_t iCurrentRegChar;
    int32_t eNextRegChar;
    int32_t eKeyPlayer;
    uint8_t eBallState;  // CUT_BALLSTATETYPE
    int32_t s32CameraFrameCount;
    int32_t s32CameraFrame;
    int32_t s32CameraEndFrame;
    int32_t s32BallFrameCount;
    int32_t s32BallFrame;
    int32_t s32BallEndFrame;
    float fCurrentFieldOfView;
    float fNextFieldOfView;
    int32_t bJustProcessed;
    int32_t bAnimWasSet;
    int8_t iRestoreBallState;
    Cut_tPending* ppending;  // the scene that starts next, or null
    Cut_tPending cspPending;
    int16_t eCurrentScene;      // CUT_SCRIPT_kNull when none
    uint8_t eCutSceneCategory;  // of the scene playing
};
extern Cut_tCutScene Cut_cutscene;

// The play record the selection reads after a play. Zeroed before every pitch.
struct Cut_tEvent
{
    int32_t boolFairHit;
    int32_t iOutsAtStartOfPlay;
    int32_t boolOut;
    int32_t boolEndOfHalf;
    int32_t boolFirstCatch;
    int32_t iPlayer_FirstCatch;
    int32_t boolFlyOut;
    int32_t iPlayer_LastScore;
    int32_t boolSwing;
    int32_t bCheckSwing;
    int32_t boolBatterOutAtBase;
    int32_t iBatterOutAtBase;  // 1..3
    int32_t boolRunnerOnBase;
};
extern Cut_tEvent Cut_event;

constexpr int CUT_QUEUE_ENTRIES = 8;
extern Cut_tPending Cut_pendingCutscene[CUT_QUEUE_ENTRIES];
extern int32_t Cut_pendingPosition;
extern int32_t Cut_iCurrentScript;
extern int32_t Cut_boolQueNextCutscene;
// The last substitution event's parameters: its second, then its first.
extern int32_t _SubInfo[2];
// The cut-scene camera's render context, used by the draw handler while a scene plays.
extern Ren_tRender Cut_renderCutscene;

// ---- Called by the game ----

// Once per game, from the game's initialisation: zeroes the record, sets up the cut-scene
// camera and subscribes "Cutscene".
void CutScene_Init(Cut_tCutScene* ao_pScene);
void CutScene_Enable();
void CutScene_SetBLCMode();
int CutScene_bIsPending();
int CutScene_bIsHRQueued();
// Forgets the next scene; the queue stays.
void CutScene_Clear();
// 1 when the pending scene was started (the cut-scene mode is requested), 0 when none waits.
int CutScene_Start();
void Cutscene_EventRecorderUpdate();
void Cutscene_SetEventEndOfHalf();
// 1 when the character is one of the 19 scene characters; null matches an empty slot.
int CutScene_IsCutsceneCharacter(const Char_tCharacter* a_pcharacter);
// The character of scene character 0..18, or null.
Char_tCharacter* CutScene_GetCutsceneCharacter(int a_iCharacter);
// Update handler of the cut-scene mode.
void CutScene_UpdateCutScene(uint32_t a_uiGameFrame, float a_fElapsedTime);

// ---- The queue, for the selection ----

// Appends a copy with the id's script; null (nothing changed) when 8 wait or the id is -1.
Cut_tPending* _QueueCutScene(Cut_tPending* pNewCutScene);
// Makes the head of the queue the next scene if none is set.
void CutScene_QueNewScene();
// Moves the head of the queue into the storage; null when the queue is empty.
Cut_tPending* _getNextCutScene(Cut_tPending* pDataStorage);

// The selection's queuers (stand-ins until the selection rules are built).
void CutScene_QueStartOfGame(int bPlayLongIntro);
void CutScene_QueStartOfInning();
void CutScene_QueSubstitution(int bNewBatter);
void CutScene_QueEndOfInning();
void CutScene_QueEndOfGame(int bBLCHumanWins, int iBLCRound);
void CutScene_QueWalkBatter();
void CutScene_QuePlayerWithAnOwie();
void CutScene_SelectEndOfPlayQue();

// ---- The interpreter (CutSceneScript.cpp) ----

// Runs the script to its next wait; when more follows, looks ahead for the next camera key.
int _CutScene_ProcessScript(Cut_tCutScene* ai_pScene);
// 1 when the script stopped at a wait with more to come, 0 at its end.
int _CutScene_Current(Cut_tCutScene* ai_pScene);
// Fills the next camera key from the script ahead without running it.
void _CutScene_Next(Cut_tCutScene* ai_pScene);
// One frame: animates, moves dust, ball and camera; 1 while the current wait lasts.
int _CutScene_Execute(Cut_tCutScene* ai_pScene, float ai_fElapsedTime);
void _InterpolateBall(Cut_tCutScene* ai_pScene);
void _InterpolateCamera(Cut_tCutScene* ai_pScene);
// The cut-scene camera (the interpreter places it; the mode's render context views through it).
struct Camera_tCamera;
Camera_tCamera* CutScene_GetCamera();
