// The runners' own running and the rules of awarded and forced bases come with the base-runner
// module; these keep the records consistent meanwhile.

#include "src/anim/Char.h"
#include "src/core/util/Event.h"
#include "src/game/Ball.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/Game.h"
#include "src/game/Player.h"

void BaseRunner_Update(Player_tPlayer*) {}

// Turns the batter into a runner heading for first. The records are reset first, so the bases
// written afterwards survive. A player without a runner record or a batter record is left
// untouched.
void BaseRunner_BecomeBaseRunner(Player_tPlayer* pplayer)
{
    BaseRunner_tBaseRunner* prunner = pplayer->pbaserunner;
    if (prunner == nullptr || pplayer->pbatter == nullptr)
    {
        return;
    }
    BaseRunner_ResetState(pplayer, 0);
    // The force to first is written only when no base has been awarded; an awarded base already
    // entitles him to advance.
    if (prunner->eAwardedBase == BASE_NULL)
    {
        prunner->eForcedBase = BASE_FIRST;
    }
    prunner->eRunTargetBase = BASE_FIRST;
    prunner->eDestinationBase = BASE_FIRST;
    const int boolLeft = pplayer->pbatter->boolLeftHanded;
    Char_tCharacter* pc = pplayer->pcharacter;
    // The motion he is in picks the way out of the box. A motion that is neither bunt nor swing
    // starts no animation here but still goes on to drop the bat and run.
    if (pc->eMotion == Mot_motion_B_BuntTry)
    {
        // Batting left plays the animation at fSpeed, batting right at half of it: an fSpeed of
        // 1.2 gives 1.2 and 0.6.
        Char_StartAnimWithMirrorAndSpeed(pc, boolLeft ? Mot_anim_bbuntrun3rd : Mot_anim_bbuntrun1st,
                                         boolLeft,
                                         boolLeft ? prunner->fSpeed : 0.5f * prunner->fSpeed);
    }
    else if (pc->eMotion == Mot_motion_B_Swing || pc->eMotion == Mot_motion_B_PowerSwing)
    {
        if (Ball_IsHitObviouslyFoul())
        {
            Char_StartAnimWithMirror(pc, boolLeft ? Mot_anim_bsfoulball_l2 : Mot_anim_bsfoulball_r2,
                                     boolLeft);
            // An obvious foul ends in the set state. The early return skips both the bat drop and
            // the switch to running, though the bases written above stay.
            Char_ChangeState(pc, CHAR_STATE_SET);
            return;
        }
        Char_StartAnimWithMirrorAndSpeed(pc,
                                         boolLeft ? Mot_anim_bsbasehit01_l : Mot_anim_bsbasehit01_r,
                                         boolLeft, prunner->fSpeed);
    }
    Char_ChangeState(pc, CHAR_STATE_DROPBAT);
    prunner->eState = BASERUNNER_STATE_RUN;
}

// The caller names the event, so one routine can serve more than one kind of award. With no batter
// in the role, the order still moves on and the event still goes out.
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
    // Counting through the roles needs the batter and the three runner roles to be consecutive
    // enum values.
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

// Acts on a single frame of the delivery, frame 30, so a steal may be queued up to that point; on
// other frames the flags just wait.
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
            // Clearing the flag here stops the outer loop from sending the same runner twice. With
            // first and second both flagged and third empty, the pass for first sends both, and
            // the pass for second finds nothing queued.
            Player_applayer[r]->pbaserunner->bWillSteal = 0;
        }
    }
}

// Drops queued steals without sending anyone.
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

// Sends the runners on base back by making the previous base the forced one. The batter is not in
// the range, and a runner already out keeps his forced base.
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

// Clears the potential force of one player; eForcedBase is not touched.
void BaseRunner_RemoveForwardForcedBases(Player_tPlayer* pplayer)
{
    if (pplayer != nullptr && pplayer->pbaserunner != nullptr)
    {
        pplayer->pbaserunner->ePotentialForwardForcedBase = BASE_NULL;
    }
}
