#pragma once
// The base-cover sub-record every fielder carries: which base he covers, where he stands at it,
// the tag he may apply and the runner the catcher will collide with at the plate.

#include <cstdint>

struct Player_tPlayer;

enum FielderCover_eState : uint8_t
{
    FIELDERCOVER_STATE_NULL = 0,
    FIELDERCOVER_STATE_MOVE = 1,
    FIELDERCOVER_STATE_MOVEDECEL = 2,
    FIELDERCOVER_STATE_CHANGELOC = 3,
    FIELDERCOVER_STATE_TURN = 4,
    FIELDERCOVER_STATE_READY = 5,
    FIELDERCOVER_STATE_WAITFORCATCH = 6,
    FIELDERCOVER_STATE_CATCH = 7,
    FIELDERCOVER_STATE_TAG = 8,
    FIELDERCOVER_STATE_TAGRECOVER = 9,
    FIELDERCOVER_STATE_COLLISION = 10,
    FIELDERCOVER_STATE_DPMOVE = 11,
    FIELDERCOVER_STATE_DPWAIT = 12,
    FIELDERCOVER_STATE_DPCATCH = 13,
    FIELDERCOVER_STATE_HITBALLSNAG = 14,
};

enum FielderCover_eLocation : uint8_t
{
    FIELDERCOVER_LOCATION_INFIELD = 0,
    FIELDERCOVER_LOCATION_LEFT = 1,
    FIELDERCOVER_LOCATION_OTHER = 2,
    FIELDERCOVER_LOCATION_RIGHT = 3,
};

// Facing in 45-degree steps: value d faces d x 45 degrees.
enum FielderCover_eDirection : uint8_t
{
    FIELDERCOVER_DIRECTION_0 = 0,
    FIELDERCOVER_DIRECTION_45 = 1,
    FIELDERCOVER_DIRECTION_90 = 2,
    FIELDERCOVER_DIRECTION_135 = 3,
    FIELDERCOVER_DIRECTION_180 = 4,
    FIELDERCOVER_DIRECTION_225 = 5,
    FIELDERCOVER_DIRECTION_270 = 6,
    FIELDERCOVER_DIRECTION_315 = 7,
};

enum FielderCover_eBaseSide : uint8_t
{
    FIELDERCOVER_BASESIDE_STEALING = 0,   // the runner advances to this base
    FIELDERCOVER_BASESIDE_TAGGINGUP = 1,  // the runner returns to it
};

// The kind of miss a throw to a covered base is aimed with.
enum FielderCover_eTargettingErrorType : uint8_t
{
    FIELDERCOVER_TARGETTINGERRORTYPE_NULL = 0,        // dead centre
    FIELDERCOVER_TARGETTINGERRORTYPE_UPDOWN = 1,      // height only
    FIELDERCOVER_TARGETTINGERRORTYPE_ALLAROUND = 2,   // a small scatter
    FIELDERCOVER_TARGETTINGERRORTYPE_PULLOFF = 3,     // wide: pulls him off the bag
    FIELDERCOVER_TARGETTINGERRORTYPE_JUMP = 4,        // high: makes him jump
    FIELDERCOVER_TARGETTINGERRORTYPE_DOUBLEPLAY = 5,  // at the bag itself
};

// Cleared with the fielder record; the state returns to NULL whenever his assignment changes.
struct FielderCover_tCover
{
    FielderCover_eState eState;
    uint8_t eBase;  // Base_enumBase being covered
    FielderCover_eLocation eLocation;
    FielderCover_eDirection eDirection;
    float fPotentialTagTimer;  // seconds a tag on an approaching runner stays possible
    FielderCover_eBaseSide esidePotentialTag;
    float fTagHeldTimer;  // seconds
    FielderCover_eBaseSide esideTagHeld;
    Player_tPlayer* pplayerCollisionBaseRunner;  // the runner the catcher collides with, or null
    int32_t boolStandOnBase;                     // a force play: he stays on the bag
    float fTurnTimer;
};

struct Vector3_tVector;

// Base-cover state machine: one frame for a fielder holding one of the four COVER assignments
// (the non-selected fielder update calls it instead of the general behaviour).
void FielderCover_Update(Player_tPlayer* a_pplayer);
// The first fielder (pitcher to right fielder) holding the base's COVER assignment, or null
// (always null for NULL and DUGOUT).
Player_tPlayer* Player_GetPlayerCoveringBase(uint8_t a_eBase);
// Seconds until the base's cover man can take a throw there; -1 when nobody covers it, he is in
// an error, or his state (catching, tagging) cannot take one.
float FieldCover_GetTimeUntilReadyToCatch(uint8_t a_eBase);
// 1 when a present runner (batter and the three runners) is forced, or potentially forced
// forward, to the base.
int FielderCover_IsForceAtBase(int a_iBase);

// 1 when a runner coming home runs into the catcher: the ball thrown home on line, the catcher
// covering home on the infield side facing 45 or 90 degrees, right-handed and not
// user-controlled, waiting for or catching it, the ball under 0.4 s from the plate. The caller
// then stores the runner in the catcher's cover record.
int FielderCover_DecideCatcherCollision();
// The catcher's update calls it every frame in the tag collision: the collision ends 0.7 of the
// way through the collide motion.
void FielderCover_UpdateTagCollision(Player_tPlayer* a_pplayer);
// 1 when the double-play pivot at second is given up: 3.5 s after the hit or the ball 150 ft out
// while it is batted or fielded, a throw to another base, or the batter-runner out.
int FielderCover_IsTimeToBreakoutOfDoublePlayMode();
// The pivot man's relay throw for a throw to the point (within 20 ft of first base): the partner
// of the gather animation playing; 0 otherwise.
int FielderCover_SelectDPThrowAnim(Player_tPlayer* a_pplayer,
                                   const Vector3_tVector* a_pvectorTarget);

// Where a throw to the base is aimed: the cover man's glove two feet in front of his stand
// point, moved by a targeting error drawn from the throw's length, the thrower's accuracy, a
// steal and the side's error setting; the bag 3 ft up for a double-play relay or with nobody
// covering. Writes 1 to the flag when the error pulls the receiver off the bag or makes him jump.
void FieldCover_GetThrowTarget(uint8_t a_eBase, Vector3_tVector* a_pvectorTarget,
                               int32_t* a_pboolOfflineThrow);
