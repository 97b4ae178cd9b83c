// The runners' own running and the rules of awarded and forced bases come with the base-runner
// module; these keep the records consistent meanwhile.

#include "src/anim/Char.h"
#include "src/core/util/Event.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/Game.h"
#include "src/game/Player.h"

void BaseRunner_Update(Player_tPlayer*) {}

void BaseRunner_AwardWalk(Event_enumType eType)
{
    Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    if (pbatter != nullptr && pbatter->pbaserunner != nullptr)
    {
        pbatter->pbaserunner->eAwardedBase = BASE_FIRST;
        Char_ChangeState(pbatter->pcharacter, CHAR_STATE_DROPBAT);
    }
    Batter_NextBatter();
    Event_Publish(eType, 0, 0);
}

void BaseRunner_ClearPotentialForwardForces()
{
    for (int iRole = PLAYER_ROLE_BATTER; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
    {
        Player_tPlayer* pplayer = Player_applayer[iRole];
        if (pplayer != nullptr && pplayer->pbaserunner != nullptr)
        {
            pplayer->pbaserunner->ePotentialForwardForcedBase = BASE_NULL;
        }
    }
}

void BaseRunner_AccelerateAwardedBases() {}

void BaseRunner_SetForwardForcedBases() {}

void BaseRunner_AwardHomeRun() {}

void BaseRunner_AwardGroundRuleDouble() {}

void BaseRunner_CheckForQueuedStealers(int)
{
    if (Game_game.iState != GAME_STATE_DELIVER || Game_game.iStateFrame != 30)
    {
        return;
    }
    for (int iRole = PLAYER_ROLE_RUNNERONFIRST; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
    {
        Player_tPlayer* pplayer = Player_applayer[iRole];
        if (pplayer == nullptr || pplayer->pbaserunner == nullptr ||
            !pplayer->pbaserunner->bWillSteal)
        {
            continue;
        }
        // He and every runner ahead of him go, until an empty base ends the chain.
        for (int r = iRole; r <= PLAYER_ROLE_RUNNERONTHIRD && Player_applayer[r] != nullptr; ++r)
        {
            BaseRunner_SendForward(Player_applayer[r]);
            Player_applayer[r]->pbaserunner->bWillSteal = 0;
        }
    }
}

void BaseRunner_ResetQueuedStealers()
{
    for (int iRole = PLAYER_ROLE_RUNNERONFIRST; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
    {
        Player_tPlayer* pplayer = Player_applayer[iRole];
        if (pplayer != nullptr && pplayer->pbaserunner != nullptr)
        {
            pplayer->pbaserunner->bWillSteal = 0;
        }
    }
}

void BaseRunner_ForceRunnersBack()
{
    for (int iRole = PLAYER_ROLE_RUNNERONFIRST; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
    {
        Player_tPlayer* pplayer = Player_applayer[iRole];
        if (pplayer != nullptr && pplayer->pbaserunner != nullptr && !pplayer->pbaserunner->boolOut)
        {
            pplayer->pbaserunner->eForcedBase = pplayer->pbaserunner->ePreviousBase;
        }
    }
}

void BaseRunner_RemoveForwardForcedBases(Player_tPlayer* pplayer)
{
    if (pplayer != nullptr && pplayer->pbaserunner != nullptr)
    {
        pplayer->pbaserunner->ePotentialForwardForcedBase = BASE_NULL;
    }
}
