// Base-runner records, the orders that steer runners, the base-path location and the rebuilding
// of the runner roles after a play.

#include <cmath>

#include "src/anim/Char.h"
#include "src/anim/Motion.h"
#include "src/game/BaseRunner.h"
#include "src/game/BaseRunnerInternal.h"
#include "src/game/Player.h"
#include "src/stats/StatsAttributes.h"

// Gives the facing, in radians, for a runner standing on a base. Angle 0 points along x from the
// plate towards first, so pi at first looks back down the line he ran, and -pi/2 at second looks
// back towards first. Third, home and out-of-range values share 0.
float _GetOnBaseStandDirection(int iBase)
{
    switch (iBase)
    {
    case BASE_FIRST: return 3.1415927f;
    case BASE_SECOND: return -1.5707964f;
    default: return 0.0f;
    }
}

// Rejects BASE_NULL as well as values beyond home, so callers can test a base before using it to
// index the per-base ball and runner times.
bool _IsRunnerBase(int iBase)
{
    return iBase >= BASE_FIRST && iBase <= BASE_HOME;
}

// A non-null result has a character, a runner record and a state other than NULL, so callers
// follow both pointers without testing them again. Out-of-range roles give null.
Player_tPlayer* _OccupiedRole(int iRole)
{
    if (iRole < 0 || iRole >= PLAYER_ROLES)
    {
        return nullptr;
    }
    Player_tPlayer* pplayer = Player_applayer[iRole];
    return pplayer != nullptr && pplayer->pcharacter != nullptr &&
                   pplayer->pbaserunner != nullptr && pplayer->pcharacter->iState != CHAR_STATE_NULL
               ? pplayer
               : nullptr;
}

// Entering RUN or TURN commits the heading to the current run target, so eRunTargetBase must be
// set first. Other states leave the heading alone; comparing it later with a new target tells
// going on from turning back.
void _ChangeRunnerState(Player_tPlayer* pplayer, Baserunner_eState eState)
{
    BaseRunner_tBaseRunner* prunner = pplayer->pbaserunner;
    prunner->eState = eState;
    if (eState == BASERUNNER_STATE_RUN || eState == BASERUNNER_STATE_TURN)
    {
        prunner->eHeadingBase = prunner->eRunTargetBase;
    }
}

// The limit of pi lets the whole turn happen in one call, unlike the small limits used for gradual
// steering. BASE_NULL passes the range test and aims at entry 0, the field origin.
void _TurnToBase(Player_tPlayer* pplayer, int iBase)
{
    if (iBase < 0 || iBase >= BASE_BASES)
    {
        return;
    }
    const Vector3_tVector& at = Base_avectorBasePositions[iBase];
    const Vector2_structVector target = {at.fX, at.fY};
    Player_TurnTowardsTarget(pplayer, &target, 3.1415927f);
}

// Starts the motion but leaves the runner state and heading alone; callers that also change state
// pair it with _ChangeRunnerState.
void _StartRun(Player_tPlayer* pplayer)
{
    Char_StartMotionWithSpeed(pplayer->pcharacter, Mot_motion_BR_Run,
                              Baserunner_QueryFatiguedRunnerSpeed(pplayer));
}

void _PlaceOnBase(Player_tPlayer* pplayer, int iBase)
{
    if (iBase < 0 || iBase >= BASE_BASES)
    {
        return;
    }
    const Vector3_tVector& at = Base_avectorBasePositions[iBase];
    Char_Reposition(pplayer->pcharacter, at.fX, at.fY, at.fZ, _GetOnBaseStandDirection(iBase));
}

// Looks at the motion, not the state: a runner may already be in BASERUN while one of these still
// plays, and the running states branch on that.
bool _InLeadoffMotion(const Char_tCharacter* pcharacter)
{
    const Motion_eMotion eMotion = pcharacter->eMotion;
    return eMotion == Mot_motion_BR_LeadoffMoves || eMotion == Mot_motion_BR_Leadoff_Step ||
           eMotion == Mot_motion_BR_LeadOffLoop;
}

// Caps the station at the last one; just the upper end is checked.
int _Station(const BaseRunner_tBaseRunner* prunner)
{
    const int iStation = prunner->eLeadoffStation;
    return iStation < _LEADOFF_STATIONS ? iStation : _LEADOFF_STATIONS - 1;
}

namespace
{
// A batter sent back home by a foul who has already touched the plate has had his return base
// cleared as reached; still on the field with no base reached he is still at bat, not a runner
// to be dropped (which would start his turn again at no count and credit him a hit).
bool _AtThePlate(const Player_tPlayer* pplayer)
{
    const int iState = pplayer->pcharacter->iState;
    // The final test accepts any state but NULL while no base is reached. The earlier tests
    // therefore matter for a batter with a previous base on record, such as one in CHAR_STATE_SET
    // with first recorded.
    return iState == CHAR_STATE_FROMDUGOUT || iState == CHAR_STATE_STARTNEWPLAY ||
           iState == CHAR_STATE_SET || iState == CHAR_STATE_STEPOUT || iState == CHAR_STATE_AVOID ||
           (iState >= CHAR_STATE_STEP && iState <= CHAR_STATE_RECOVER) ||
           pplayer->pbaserunner->eReturnToBase == BASE_HOME ||
           (pplayer->pbaserunner->ePreviousBase == BASE_NULL && iState != CHAR_STATE_NULL);
}
}  // namespace

// Clears the whole record before deriving the speed, so it is for setting up a player, not for
// between plays. The record must exist, as it is written before any null test.
void BaseRunner_Init(Player_tPlayer* pplayer)
{
    BaseRunner_tBaseRunner* prunner = pplayer->pbaserunner;
    *prunner = BaseRunner_tBaseRunner{};
    int iRating = 0;
    if (pplayer->pstats != nullptr)
    {
        iRating = static_cast<int>(
            100.0f * Stats_GetUnitHitAttr(pplayer->pstats, Stats_kHitAttrType_Speed, 0, 1, 1));
    }
    // A rating of 0, also used when there are no stats, gives 0.95; 50 gives 1.05 and 100 gives
    // 1.15. This factor scales the runner's animations, and with fatigue his running.
    prunner->fSpeed = 0.95f + 0.2f * static_cast<float>(iRating) / 100.0f;
    BaseRunner_ResetState(pplayer, 1);
}

// Clears the orders and progress of one play but keeps fSpeed, eState, boolStealing and the
// leadoff station. The flag decides whether an awarded base goes too: BaseRunner_BecomeBaseRunner
// passes 0 because it still has to read the award.
void BaseRunner_ResetState(Player_tPlayer* pplayer, int a_boolResetAwardedBaseMask)
{
    BaseRunner_tBaseRunner* prunner = pplayer->pbaserunner;
    if (prunner == nullptr)
    {
        return;
    }
    prunner->fBasePathLocation = 0.0f;
    prunner->boolOut = 0;
    prunner->eOnBase = BASE_NULL;
    prunner->ePreviousBase = BASE_NULL;
    prunner->ePotentialForwardForcedBase = BASE_NULL;
    prunner->eForcedBase = BASE_NULL;
    prunner->eReturnToBase = BASE_NULL;
    prunner->eSentToBase = BASE_NULL;
    prunner->boolHold = 0;
    prunner->boolContinuation = 0;
    prunner->iDirChange = 0;
    prunner->fOnBaseTimer = 0.0f;
    prunner->eDestinationBase = BASE_NULL;
    prunner->eRunTargetBase = BASE_NULL;
    prunner->eTurnTargetBase = BASE_NULL;
    prunner->eHeadingBase = BASE_NULL;
    prunner->boolStop = 0;
    if (a_boolResetAwardedBaseMask)
    {
        prunner->eAwardedBase = BASE_NULL;
    }
}

void BaseRunner_SendToBase(Player_tPlayer* pplayer, Base_enumBase eBase)
{
    pplayer->pbaserunner->eSentToBase = eBase;
    pplayer->pbaserunner->boolHold = 0;
}

// Holding and being sent exclude each other: this drops the pending order, and sending him to a
// base lifts the hold.
void BaseRunner_Hold(Player_tPlayer* pplayer)
{
    pplayer->pbaserunner->boolHold = 1;
    pplayer->pbaserunner->eSentToBase = BASE_NULL;
}

void BaseRunner_SendBase(Player_tPlayer* pplayer, int iBase)
{
    BaseRunner_tBaseRunner* prunner = pplayer->pbaserunner;
    // There is no base after home (nor before the batter's none).
    if (iBase < BASE_NULL || iBase > BASE_HOME)
    {
        return;
    }
    // Repeating the current order changes nothing. After a hold the order is BASE_NULL, so sending
    // him to a real base lifts the hold, while sending BASE_NULL leaves it in force.
    if (iBase != prunner->eSentToBase)
    {
        prunner->boolHold = 0;
        prunner->eSentToBase = static_cast<Base_enumBase>(iBase);
    }
}

// Counts from the last base reached: between first and second he is sent to second. From home the
// sum lies past BASE_HOME and BaseRunner_SendBase ignores it.
void BaseRunner_SendForward(Player_tPlayer* pplayer)
{
    BaseRunner_SendBase(pplayer, pplayer->pbaserunner->ePreviousBase + 1);
}

void BaseRunner_SendBack(Player_tPlayer* pplayer)
{
    BaseRunner_SendBase(pplayer, pplayer->pbaserunner->ePreviousBase);
}

// Writes the progress as previous base plus the share of the path covered: halfway from first to
// second is 1.5. A runner who is out keeps his last value.
void BaseRunner_UpdateBasePathLocation(Player_tPlayer* pplayer)
{
    BaseRunner_tBaseRunner* prunner = pplayer->pbaserunner;
    if (prunner == nullptr || prunner->boolOut)
    {
        return;
    }
    if (pplayer->pcharacter->iState == CHAR_STATE_NULL)
    {
        prunner->fBasePathLocation = 0.0f;
        return;
    }
    // Previous base NULL (the batter-runner) measures from the field origin; a base index past
    // the last one has no next base to measure to.
    const int iPrevious = prunner->ePreviousBase;
    if (iPrevious + 1 >= BASE_BASES)
    {
        prunner->fBasePathLocation = static_cast<float>(iPrevious);
        return;
    }
    const int eFrom = iPrevious;
    const int eTo = iPrevious + 1;
    const Vector3_tVector& at = pplayer->pcharacter->vectorPosition;
    const float fD0 = Vector3_Distance(&at, &Base_avectorBasePositions[eFrom]);
    const float fD1 = Vector3_Distance(&at, &Base_avectorBasePositions[eTo]);
    const float fSum = fD0 + fD1;
    // The share compares the distances to both bases, so it also works off the line: 30 feet from
    // first and 60 from second gives 1/3, or 1.33. The test avoids dividing by zero.
    const float fFraction = fSum > 0.0f ? fD0 / fSum : 0.0f;
    // Capped at 0.99 so the whole part does not reach the next base before ePreviousBase itself
    // moves on.
    prunner->fBasePathLocation = static_cast<float>(iPrevious) + std::fmin(fFraction, 0.99f);
}

// Works in two passes: the first empties the roles and notes who belongs on which base, the second
// fills them again. In a single pass, a batter moved to first would overwrite that role before its
// old runner was read.
void BaseRunner_ReassignBaseRunnerRoles()
{
    Player_tPlayer* applayerOnBase[BASE_BASES] = {};
    for (int iRole = PLAYER_ROLE_BATTER; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
    {
        Player_tPlayer* pplayer = Player_applayer[iRole];
        if (pplayer == nullptr || pplayer->pbaserunner == nullptr)
        {
            continue;
        }
        BaseRunner_tBaseRunner* prunner = pplayer->pbaserunner;
        if (iRole == PLAYER_ROLE_BATTER && !prunner->boolOut && _AtThePlate(pplayer))
        {
            BaseRunner_ResetState(pplayer, 0);
            continue;
        }
        // Must be read before the state is set to NULL below, or nobody would count as active.
        const bool bActive = pplayer->pcharacter->iState != CHAR_STATE_NULL;
        pplayer->iRole = PLAYER_ROLE_NULL;
        Char_ChangeState(pplayer->pcharacter, CHAR_STATE_NULL);
        Player_applayer[iRole] = nullptr;
        if (!bActive || prunner->boolOut)
        {
            continue;
        }
        int iBase = prunner->ePreviousBase;
        // A runner under orders to return is placed by his old role, whatever base he had reached:
        // role 11 minus 9 puts him on second.
        if (iRole != PLAYER_ROLE_BATTER && prunner->eReturnToBase != BASE_NULL)
        {
            iBase = iRole - PLAYER_ROLE_BATTER;  // keeps his old role's base
        }
        // Runners who scored, and a batter who reached no base, match no slot and stay without a
        // role.
        if (iBase >= BASE_FIRST && iBase <= BASE_THIRD)
        {
            applayerOnBase[iBase] = pplayer;
        }
    }
    for (int iBase = BASE_FIRST; iBase <= BASE_THIRD; ++iBase)
    {
        Player_tPlayer* pplayer = applayerOnBase[iBase];
        if (pplayer == nullptr)
        {
            continue;
        }
        const int iRole = PLAYER_ROLE_BATTER + iBase;
        Player_applayer[iRole] = pplayer;
        pplayer->iRole = static_cast<Player_enumRole>(iRole);
        Char_tCharacter* pcharacter = pplayer->pcharacter;
        pcharacter->boolDraw = 1;
        // The reset clears ePreviousBase, so the base has to be written after it; fSpeed survives
        // for the idle motion.
        BaseRunner_ResetState(pplayer, 1);
        pplayer->pbaserunner->ePreviousBase = static_cast<Base_enumBase>(iBase);
        _PlaceOnBase(pplayer, iBase);
        Char_StartMotionWithSpeed(pcharacter, Mot_motion_BR_OnBaseIdles,
                                  pplayer->pbaserunner->fSpeed);
        Char_ChangeState(pcharacter, CHAR_STATE_LEADOFF);
        pcharacter->body.mAccessoryData.fillPlayerData(pplayer);
    }
}
