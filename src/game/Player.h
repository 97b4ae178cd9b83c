#pragma once
// Participants: every person on a roster (and each base coach) as the link between a player
// record, an animated character, a side and the role he fills on the field now. The thirteen
// roles are slots of Player_applayer, re-filled at each half inning and whenever runners advance.

#include <cstdint>

#include "src/core/math/Vector.h"

struct Ball_tBall;
struct BaseRunner_tBaseRunner;
struct Batter_tBatter;
struct Char_tCharacter;
struct Fielder_tFielder;
struct Stats_tDBForm;
struct Team_tTeam;

enum Player_enumRole : int8_t
{
    PLAYER_ROLE_NULL = -1,
    PLAYER_ROLE_PITCHER = 0,
    PLAYER_ROLE_CATCHER = 1,
    PLAYER_ROLE_FIRSTBASE = 2,
    PLAYER_ROLE_SECONDBASE = 3,
    PLAYER_ROLE_THIRDBASE = 4,
    PLAYER_ROLE_SHORTSTOP = 5,
    PLAYER_ROLE_LEFTFIELD = 6,
    PLAYER_ROLE_CENTERFIELD = 7,
    PLAYER_ROLE_RIGHTFIELD = 8,
    PLAYER_ROLE_BATTER = 9,
    PLAYER_ROLE_RUNNERONFIRST = 10,
    PLAYER_ROLE_RUNNERONSECOND = 11,
    PLAYER_ROLE_RUNNERONTHIRD = 12,
    PLAYER_ROLES = 13,
};

enum Player_eOutType : uint8_t
{
    PLAYER_OUTTYPE_FLY = 0,
    PLAYER_OUTTYPE_FORCE = 1,
    PLAYER_OUTTYPE_TAG = 2,
    PLAYER_OUTTYPE_STRIKE = 3,
    PLAYER_OUTTYPE_INFIELDFLY = 4,
};

// How he last caught the game ball.
enum Player_enumCatchType : uint8_t
{
    PLAYER_CATCHTYPE_NULL = 0,
    PLAYER_CATCHTYPE_FLYOUT = 1,
    PLAYER_CATCHTYPE_GROUNDER = 2,
    PLAYER_CATCHTYPE_RELAY = 3,
};

enum Player_eUrgency : uint8_t
{
    PLAYER_URGENCY_NULL = 0,
    PLAYER_URGENCY_VERYLOW = 1,
    PLAYER_URGENCY_LOW = 2,
    PLAYER_URGENCY_MEDIUM = 3,
    PLAYER_URGENCY_HIGH = 4,
};

enum Player_enumHandedness : uint8_t
{
    PLAYER_HANDEDNESS_RIGHT = 0,
    PLAYER_HANDEDNESS_LEFT = 1,
    PLAYER_HANDEDNESS_AMBIDEXTROUS = 2,
};

// Set up by Player_Init when a side is set up for a game; lives until the game's teardown.
struct Player_tPlayer
{
    Team_tTeam* pteam;
    int32_t iRosterID;      // index in the side's roster
    Stats_tDBForm* pstats;  // his game-time record; null for a base coach
    Char_tCharacter* pcharacter;
    Player_enumRole iRole;  // his role now
    int32_t iPosition;      // lineup position: 1 pitcher .. 9 right field, 10 DH, 0 bench
    Ball_tBall* pball;      // the ball he holds, or null
    Player_enumCatchType pctCatchType;
    int32_t iFramesToBase[6];       // by Base_enumBase, kept by the computer's timing model
    float fDistanceFromGameBall;    // feet
    float fXYDistanceFromGameBall;  // feet, on the ground
    uint8_t eOnBase;                // Base_enumBase he stands on
    float fDistanceFromHome, fDistanceFromFirst, fDistanceFromSecond, fDistanceFromThird;
    Batter_tBatter* pbatter;
    BaseRunner_tBaseRunner* pbaserunner;
    Fielder_tFielder* pfielder;
    Vector3_tVector vectorPreviousPosition;  // his character's position at the top of the frame
    Vector3_tVector vectorSavedPosition;
    int32_t iSurfaceType;
    int32_t iBadDive, iBadCatch, iLastDitchAttempt;
    int32_t iAttemptTime, iAttemptTravelTime;
    Vector3_tVector vectorAttemptPosition;
    int32_t iInterceptTime, iInterceptTravelTime;
    Vector3_tVector vectorInterceptPosition;
    Vector3_tVector vectorCutoffPosition;
};

// Indexed by Player_enumRole; null while the role is empty.
extern Player_tPlayer* Player_applayer[PLAYER_ROLES];

// With a record, the player's role records come from the side's storage and are initialised.
void Player_Init(Player_tPlayer* a_pplayer, int a_iCharacterType, Team_tTeam* a_pteam,
                 int a_iRosterID, Stats_tDBForm* a_pstats, Char_tCharacter* a_pcharacter);
void Player_Destroy(Player_tPlayer* a_pplayer);
// Once per frame per filled role, in role order.
void Player_Update(Player_tPlayer* a_pplayer);

// Hands the ball to the role's participant (roles outside 0..12 are refused).
void Player_GiveBallToPlayer(Player_enumRole a_iRole, Ball_tBall* a_pball);
void Player_CatchBall(Player_tPlayer* a_pplayer, Ball_tBall* a_pball);
void Player_Out(Player_tPlayer* a_pplayer, Player_eOutType a_eOutType);
// Every frame of TODUGOUT: walks him to his side's dugout steps.
void Player_UpdateToDugout(Player_tPlayer* a_pplayer);

// Queries.
int Player_GetState(const Player_tPlayer* a_pplayer);  // Char_enumState; NULL for null
int Player_AnyPlayerOnBase();
Stats_tDBForm* Player_GetPlayerStats(int a_iRole);
// The base with the smallest of his four base distances (first, second, third, home; a tie
// goes to the earlier).
uint8_t Player_GetClosestBase(const Player_tPlayer* a_pplayer);
int Player_CheckForValidPlayer(const Player_tPlayer* a_pplayer);

// Turns his character toward the ground point by at most a_angleMaxTurn radians.
void Player_TurnTowardsTarget(Player_tPlayer* a_pplayer,
                              const Vector2_structVector* a_pvectorTarget, float a_angleMaxTurn);
// a_fMin + (a_iAttribute - a_iMin) / (a_iMax - a_iMin) x (a_fMax - a_fMin), unclamped;
// a_fMin when a_iMax equals a_iMin.
void Player_ConvertAttribute(float* a_pfAttribute, float a_fMin, float a_fMax, int a_iAttribute,
                             int a_iMin, int a_iMax);
// Start or stop his head following a point, blending over the seconds given.
void Player_AquireHeadTrackingTarget(Player_tPlayer* a_pplayer,
                                     const Vector3_tVector* a_pvectorTarget, float a_fAquireTime);
void Player_ReleaseHeadTrackingTarget(Player_tPlayer* a_pplayer, float a_fReleaseTime);
