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

// 1 when a runner coming home runs into the catcher: the ball thrown home, the catcher covering
// home, right-handed and not user-controlled, waiting for or catching it, the ball under 0.4 s
// away. The caller then stores the runner in the catcher's cover record.
int FielderCover_DecideCatcherCollision();

// One frame of the cover man's machine (a fielder holding a COVER assignment).
void FielderCover_Update(Player_tPlayer* a_pplayer);
// The first fielder (roles 0..8) holding the base's cover assignment, or null.
Player_tPlayer* Player_GetPlayerCoveringBase(uint8_t a_eBase);
// Seconds until the base's cover man can take a throw; -1 with nobody covering it.
float FieldCover_GetTimeUntilReadyToCatch(uint8_t a_eBase);
