#pragma once
// The fielders: each fielding player's record and the fielders' shared record, with the
// operations the participants and the sides call. Stand-in until the fielding subsystem is
// built: the records carry what the game reads and writes, and the operations keep them
// consistent without moving anyone.

#include <cstdint>

#include "src/core/math/Vector.h"

struct Player_tPlayer;
struct CatchData_tCatchEntry;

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

enum FielderCover_eState : uint8_t
{
    FIELDERCOVER_STATE_NULL = 0,
    FIELDERCOVER_STATE_DPMOVE = 1,
    FIELDERCOVER_STATE_DPWAIT = 2,
    FIELDERCOVER_STATE_DPCATCH = 3,
};

struct FielderCover_tCover
{
    FielderCover_eState eState;
    Player_tPlayer* pplayerCollisionBaseRunner;
};

struct Fielder_cFielderStateInfo
{
    Fielder_enumState eState;
    Fielder_enumState ePreviousState;
    float fStateTime;
    int32_t iStateFrame;
};

// Selected-fielder modes the sides set (4: climbing the wall).
constexpr uint8_t FIELDER_SELECTEDMODE_CLIMBWALL = 4;

// One per participant with a player record; set up by Fielder_Init.
struct Fielder_tFielder
{
    Fielder_enumAssignment eAssignment;
    Fielder_enumAssignment eLastAssignment;
    FielderCover_tCover cover;
    int32_t boolLeftHanded;  // throws left-handed: every fielder animation is mirrored
    float fRunSpeedMultiplier;
    Fielder_cFielderStateInfo cState;
    int32_t boolMove;
    Vector3_tVector vectorMoveTargetPosition;  // feet
    int32_t boolCatch;
    int32_t boolCompoundCatch;
    int32_t boolThrow;         // a throw is queued
    uint8_t iThrowTargetBase;  // Base_enumBase of the queued throw
    int32_t boolDive, boolJump;
    int16_t eJumpDiveAnim;  // Motion_eAnim
    uint8_t eMoveUrgency;   // Player_eUrgency
    uint8_t eSelectedFielderMode;
    float fCatchHeight;  // feet, written by the catch
    float fAutoPilot;    // seconds the selected fielder still runs on his own
    float fGatherFieldingRate;
    float fReceiveFieldingRate;
    float fErrorTimer;
    int32_t iBehaviorTimer;
    float fWallCollisionIntensity;
    Vector3_tVector vectorWallNormal;
    float fBallGloveCollisionRadius;
    float fLimbCollisionTimer;
};

enum Fielder_eHitType : uint8_t
{
    FIELDER_HITTYPE_GROUNDER = 0,
    FIELDER_HITTYPE_LINEDRIVE = 1,
    FIELDER_HITTYPE_FLYBALL = 2,
    FIELDER_HITTYPE_POPFLY = 3,
};

struct Fielder_tFielders
{
    int32_t iSelectedFielderRole;  // Player_enumRole of the user-controlled fielder, -1 none
    int32_t boolUserChanged;       // the user picked the selected fielder himself
    uint8_t iThrowTargetBase;      // Base_enumBase of the last throw or pick-off
    int32_t boolThrowThroughCutoff;
    int32_t boolGatherError;
    Fielder_eHitType eHitType;  // of the last batted ball
};

extern Fielder_tFielders Fielder_fielders;

void Fielder_Init(Player_tPlayer* pplayer);
// The batted ball's type from its launch angle (radians) alone.
void Fielder_SetHitBallType(float fSpeed, float fYaw, float fPitch);
// Returns every fielder record to its neutral state (start of a pitch).
void Fielder_ClearAllFielderStates();
// Makes the role the user-controlled fielder; -1 selects none. Nothing when already selected.
void Fielder_SetSelectedFielder(Fielder_tFielders* pfielders, int iRole);
// Nothing when he already has it; else the old one (not NULL) becomes the last one.
void Fielder_SetAssignment(Player_tPlayer* pplayer, Fielder_enumAssignment eAssignment);
void Fielder_ChangeState(Player_tPlayer* pplayer, Fielder_enumState eState);
void Fielder_Update(Player_tPlayer* pplayer);
void Fielder_UpdateError(Player_tPlayer* pplayer);
void Fielder_UpdateFielderWallCollision(Player_tPlayer* pplayer);
void Fielder_UpdateTagCollision(Player_tPlayer* pplayer);
void Fielder_AssignFielders(int iGameState);
void Fielder_PositionFieldersWithAlignment();
void Fielder_StartThrow2(Player_tPlayer* pplayer, uint8_t eBase);
void Fielder_StartFirstMoveAnim(Player_tPlayer* pplayer, const Vector3_tVector* ptarget);
// Catch-animation choice from a catch table; -1 (none found) until the catch data exist.
int Fielder_PickCatchAnim(Player_tPlayer* pplayer, int iTable);
// The computer's fielding choices.
int FielderAI_IsThrowLegal(uint8_t eBase);
int FielderAI_ReturnBestShagger(int iExcludeSelected, int iExcludeLastDitchers, int iLastPass);
void FielderAI_PositionInfielders();
void FielderAI_ChooseFielderRotationsPreHit();
// 1 when a runner coming home runs into the catcher: the ball thrown home, the catcher covering
// home, right-handed and not user-controlled, waiting for or catching it, the ball under 0.4 s
// away. The caller then stores the runner in the catcher's cover record.
int FielderCover_DecideCatcherCollision();
