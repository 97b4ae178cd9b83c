// The rules of awarded bases (walk, hit batter, ground-rule double, home run, hurrying the
// awards) and of forced bases (force plays forward, tag-up after a catch, potential forces).

#include "src/core/util/Event.h"
#include "src/fielding/Fielder.h"
#include "src/game/BaseRunnerInternal.h"
#include "src/game/Batter.h"
#include "src/game/Game.h"
#include "src/game/GameEvent.h"
#include "src/game/Team.h"
#include "src/game/Ump.h"
#include "src/anim/Char.h"
#include "src/core/math/Vector.h"
#include "src/core/util/EventTypes.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/CollBat.h"
#include "src/game/CollPlayfield.h"
#include "src/game/GEvt.h"
#include "src/game/Pitcher.h"
#include "src/game/Player.h"

namespace
{
// A hurried award moves a runner at most from home to home in four passes; the bound only
// keeps a corrupt record from looping.
constexpr int _kMaxAwardPasses = 8;

// Does nothing for an empty role, so the callers can award a base without first checking that a
// runner is there. Clearing the force leaves the award as the one order on where he must go.
void _Award(int iRole, Base_enumBase eBase)
{
    Player_tPlayer* pplayer = _OccupiedRole(iRole);
    if (pplayer != nullptr)
    {
        pplayer->pbaserunner->eAwardedBase = eBase;
        pplayer->pbaserunner->eForcedBase = BASE_NULL;
    }
}

// The batter's record whatever his character does (he is awarded while still at the plate).
void _AwardBatter(Base_enumBase eBase)
{
    Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    if (pbatter != nullptr && pbatter->pbaserunner != nullptr)
    {
        pbatter->pbaserunner->eAwardedBase = eBase;
        pbatter->pbaserunner->eForcedBase = BASE_NULL;
    }
}

// The runner in the role, but only while his character is running the bases and he is not out;
// otherwise null. BaseRunner_SetForwardForcedBases ends its chain on that null.
Player_tPlayer* _BaseRunning(int iRole)
{
    Player_tPlayer* pplayer = _OccupiedRole(iRole);
    return pplayer != nullptr && pplayer->pcharacter->iState == CHAR_STATE_BASERUN &&
                   !pplayer->pbaserunner->boolOut
               ? pplayer
               : nullptr;
}

// Clears the force only when it is for the base given. A runner from first who was forced back to
// first to tag up keeps that force when the one to second is removed.
void _RemoveForce(int iRole, Base_enumBase eBase)
{
    Player_tPlayer* pplayer = _OccupiedRole(iRole);
    if (pplayer != nullptr && pplayer->pcharacter->iState == CHAR_STATE_BASERUN &&
        pplayer->pbaserunner->eForcedBase == eBase)
    {
        pplayer->pbaserunner->eForcedBase = BASE_NULL;
    }
}
}  // namespace

void BaseRunner_AwardWalk(Event_enumType eType)
{
    _AwardBatter(BASE_FIRST);
    // The chain goes on only while the next base is occupied. With runners on first and third, the
    // batter gets first and the runner on first gets second, but the runner on third gets nothing
    // because second is empty.
    if (_OccupiedRole(PLAYER_ROLE_RUNNERONFIRST) != nullptr)
    {
        _Award(PLAYER_ROLE_RUNNERONFIRST, BASE_SECOND);
        if (_OccupiedRole(PLAYER_ROLE_RUNNERONSECOND) != nullptr)
        {
            _Award(PLAYER_ROLE_RUNNERONSECOND, BASE_THIRD);
            // No check for a runner on third is needed, as _Award skips an empty role.
            _Award(PLAYER_ROLE_RUNNERONTHIRD, BASE_HOME);
        }
    }
    Fielder_SetSelectedFielder(&Fielder_fielders, -1);
    // The batting-order slot is read here, ahead of the call to Batter_NextBatter; without an
    // offense, slot 0 is sent.
    Event_Publish(eType, Team_pteamOffense != nullptr ? Team_pteamOffense->iBatter : 0, 0);
    Ump_WalkCall();
    Batter_NextBatter();
}

void BaseRunner_AwardGroundRuleDouble()
{
    _AwardBatter(BASE_SECOND);
    // Unlike a walk, these awards don't depend on each other: a runner on second is awarded home
    // even when first is empty.
    _Award(PLAYER_ROLE_RUNNERONFIRST, BASE_THIRD);
    _Award(PLAYER_ROLE_RUNNERONSECOND, BASE_HOME);
    _Award(PLAYER_ROLE_RUNNERONTHIRD, BASE_HOME);
    Fielder_SetSelectedFielder(&Fielder_fielders, -1);
}

// Only writes the awards into the records. BaseRunner_AccelerateAwardedBases is what can then move
// the players base by base.
void BaseRunner_AwardHomeRun()
{
    _AwardBatter(BASE_HOME);
    for (int iRole = PLAYER_ROLE_RUNNERONFIRST; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
    {
        _Award(iRole, BASE_HOME);
    }
}

void BaseRunner_AccelerateAwardedBases()
{
    // With a home run and a runner on first, the runner needs three passes and the batter four;
    // the fifth pass moves nobody and ends the loop.
    for (int iPass = 0; iPass < _kMaxAwardPasses; ++iPass)
    {
        bool bMoved = false;
        // The lead runner goes first, so each base is vacated before the man behind is placed on
        // it, and the touches are published in that order.
        for (int iRole = PLAYER_ROLE_RUNNERONTHIRD; iRole >= PLAYER_ROLE_BATTER; --iRole)
        {
            Player_tPlayer* pplayer = _OccupiedRole(iRole);
            if (pplayer == nullptr || pplayer->pbaserunner->boolOut)
            {
                continue;
            }
            BaseRunner_tBaseRunner* r = pplayer->pbaserunner;
            const int iAwarded = r->eAwardedBase;
            const int iPrevious = r->ePreviousBase;
            // Reaching the awarded base is what stops a runner: the award itself stays in his
            // record, and from then on it equals his previous base.
            if (!_IsRunnerBase(iAwarded) || iAwarded == iPrevious || iPrevious > BASE_HOME)
            {
                continue;
            }
            // One base toward the award, in either direction: from first to home he goes 2, 3, 4;
            // from third back to first he goes 2, 1. This way no base in between misses its touch
            // event.
            const int iNext = iAwarded > iPrevious ? iPrevious + 1 : iPrevious - 1;
            r->ePreviousBase = static_cast<Base_enumBase>(iNext);
            r->eOnBase = static_cast<Base_enumBase>(iNext);
            _PlaceOnBase(pplayer, iNext);
            GameEvent_PublishTouchBase(pplayer, static_cast<Base_enumBase>(iNext));
            bMoved = true;
        }
        if (!bMoved)
        {
            return;
        }
    }
}

void BaseRunner_ForceRunnersBack()
{
    for (int iRole = PLAYER_ROLE_RUNNERONFIRST; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
    {
        Player_tPlayer* pplayer = _OccupiedRole(iRole);
        if (pplayer == nullptr)
        {
            continue;
        }
        // The roles run in base order after the batter, so the difference is the runner's own
        // base: role 10 gives 1 (first), role 12 gives 3 (third). This replaces a forward force he
        // may have had.
        pplayer->pbaserunner->eForcedBase = static_cast<Base_enumBase>(iRole - PLAYER_ROLE_BATTER);
        BaseRunner_SendBack(pplayer);
    }
}

void BaseRunner_SetForwardForcedBases()
{
    const Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    // With no batter, or with the batter out, nobody needs first base, so no runner is forced.
    if (pbatter == nullptr || pbatter->pbaserunner == nullptr || pbatter->pbaserunner->boolOut)
    {
        return;
    }
    static constexpr struct
    {
        int iRole;
        Base_enumBase eForcedTo;
        float fBelow;  // base-path location he must not have passed
    } _alinks[] = {
        {PLAYER_ROLE_RUNNERONFIRST, BASE_SECOND, 2.0f},
        {PLAYER_ROLE_RUNNERONSECOND, BASE_THIRD, 3.0f},
        {PLAYER_ROLE_RUNNERONTHIRD, BASE_HOME, 4.0f},
    };
    // The links run from first base on, and the first one that fails ends the chain, since a
    // runner is forced only if every base behind him is being taken. With runners on first and
    // third, only the one from first is forced.
    for (const auto& link : _alinks)
    {
        Player_tPlayer* pplayer = _BaseRunning(link.iRole);
        // A runner from first at location 1.6 is still short of second and is forced there; at 2.1
        // he has passed it, so neither he nor the runners ahead get a force here.
        if (pplayer == nullptr || !(pplayer->pbaserunner->fBasePathLocation < link.fBelow))
        {
            return;
        }
        pplayer->pbaserunner->eForcedBase = link.eForcedTo;
    }
}

void BaseRunner_RemoveForwardForcedBases(Player_tPlayer* pplayer)
{
    if (pplayer == nullptr)
    {
        return;
    }
    switch (pplayer->iRole)
    {
    // Each case falls through to the runners further ahead. The batter's out lifts all three
    // forces, an out of the runner from first lifts those at third and home, and one of the runner
    // from second only that at home.
    case PLAYER_ROLE_BATTER: _RemoveForce(PLAYER_ROLE_RUNNERONFIRST, BASE_SECOND); [[fallthrough]];
    case PLAYER_ROLE_RUNNERONFIRST:
        _RemoveForce(PLAYER_ROLE_RUNNERONSECOND, BASE_THIRD);
        [[fallthrough]];
    case PLAYER_ROLE_RUNNERONSECOND: _RemoveForce(PLAYER_ROLE_RUNNERONTHIRD, BASE_HOME); break;
    default: break;
    }
}

void BaseRunner_SetPotentialForwardForces()
{
    Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    if (pbatter != nullptr && pbatter->pbaserunner != nullptr)
    {
        pbatter->pbaserunner->ePotentialForwardForcedBase = BASE_FIRST;
    }
    // Stops at the first empty base, as in a real force chain. These values are kept apart from
    // eForcedBase, which stays untouched here.
    for (int iRole = PLAYER_ROLE_RUNNERONFIRST; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
    {
        Player_tPlayer* pplayer = _OccupiedRole(iRole);
        if (pplayer == nullptr)
        {
            return;
        }
        // One base beyond his own: the runner on second has role 11, and 11 - 9 + 1 = 3, third
        // base.
        pplayer->pbaserunner->ePotentialForwardForcedBase =
            static_cast<Base_enumBase>(iRole - PLAYER_ROLE_BATTER + 1);
    }
}

void BaseRunner_ClearPotentialForwardForces()
{
    // Goes through all four roles without stopping at an empty one, and reads the player table
    // directly, so a record is cleared even when its character is NULL.
    for (int iRole = PLAYER_ROLE_BATTER; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
    {
        Player_tPlayer* pplayer = Player_applayer[iRole];
        if (pplayer != nullptr && pplayer->pbaserunner != nullptr)
        {
            pplayer->pbaserunner->ePotentialForwardForcedBase = BASE_NULL;
        }
    }
}
