// Read-only questions about the batter and the runners (roles 9..12).

#include <algorithm>
#include <iterator>

#include "src/anim/Char.h"
#include "src/fielding/Fielder.h"
#include "src/game/BaseRunner.h"
#include "src/game/Game.h"
#include "src/game/Player.h"

namespace
{
// A role's player whose character is not NULL.
bool _Occupied(int iRole)
{
    const Player_tPlayer* pplayer = Player_applayer[iRole];
    return pplayer != nullptr && pplayer->pcharacter != nullptr &&
           pplayer->pcharacter->iState != CHAR_STATE_NULL;
}

// Folds a missing player and a missing record into one null, so callers need a single test.
const BaseRunner_tBaseRunner* _Runner(const Player_tPlayer* pplayer)
{
    return pplayer != nullptr ? pplayer->pbaserunner : nullptr;
}

// Tests the character's state alone; the runner record may still be missing, which is why callers
// check _Runner as well.
bool _BaseRunning(const Player_tPlayer* pplayer)
{
    return pplayer != nullptr && pplayer->pcharacter != nullptr &&
           pplayer->pcharacter->iState == CHAR_STATE_BASERUN;
}

// The double-play pivot catches during which a runner slides into the covering fielder.
constexpr Motion_eAnim _aeDoublePlayPivots[] = {
    Mot_anim_ffedb2ndcatch0j_r,   Mot_anim_ffedb2ndcatch180j_r, Mot_anim_ffedb2ndcatchn135jr,
    Mot_anim_ffedb2ndcatchn45j_r, Mot_anim_ffedb2ndcatchn90j_r, Mot_anim_ffedbsscatch0j_r,
    Mot_anim_ffedbsscatch180j_r,  Mot_anim_ffedbsscatchn135j_r, Mot_anim_ffedbsscatchn45j_r,
    Mot_anim_ffedbsscatchn90j_r,
};
}  // namespace

// Counts roles, not positions: the runner from first still counts while he is halfway to second,
// and the batter is not counted even when he stands on first. Roles follow the bases again after
// BaseRunner_ReassignBaseRunnerRoles.
int BaseRunner_RunnersOnBase()
{
    return (_Occupied(PLAYER_ROLE_RUNNERONFIRST) ? 1 : 0) +
           (_Occupied(PLAYER_ROLE_RUNNERONSECOND) ? 1 : 0) +
           (_Occupied(PLAYER_ROLE_RUNNERONTHIRD) ? 1 : 0);
}

int BaseRunner_RunnersInScoringPosition()
{
    return (_Occupied(PLAYER_ROLE_RUNNERONSECOND) ? 1 : 0) +
           (_Occupied(PLAYER_ROLE_RUNNERONTHIRD) ? 1 : 0);
}

// Answers for the role of the runner who began on first, so it stays 1 while he is between bases.
int BaseRunner_RunnerOnFirst()
{
    return _Occupied(PLAYER_ROLE_RUNNERONFIRST) ? 1 : 0;
}

int BaseRunner_RunnerOnSecond()
{
    return _Occupied(PLAYER_ROLE_RUNNERONSECOND) ? 1 : 0;
}

int BaseRunner_RunnerOnThird()
{
    return _Occupied(PLAYER_ROLE_RUNNERONTHIRD) ? 1 : 0;
}

int BaseRunner_BasesEmpty()
{
    return BaseRunner_RunnersOnBase() == 0 ? 1 : 0;
}

int BaseRunner_BasesJuiced()
{
    return BaseRunner_RunnersOnBase() == 3 ? 1 : 0;
}

// The batter counts as a runner in two ways: by his own state once he drops the bat or runs, or by
// the game state while the hit is in the air or on the ground. The second covers the moment when
// he is still finishing his swing.
int Baserunner_IsBatterValidBaserunner()
{
    const Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    if (pbatter != nullptr && pbatter->pcharacter != nullptr &&
        (pbatter->pcharacter->iState == CHAR_STATE_BASERUN ||
         pbatter->pcharacter->iState == CHAR_STATE_DROPBAT))
    {
        return 1;
    }
    return Game_game.iState == GAME_STATE_HITINAIR || Game_game.iState == GAME_STATE_HITONGROUND
               ? 1
               : 0;
}

// Counts runners who are not out, adding the batter just when he qualifies. With a man on first it
// gives 1 before the pitch and 2 once the ball is hit.
int BaseRunner_NumValidBaserunners()
{
    int iCount = 0;
    for (int iRole = PLAYER_ROLE_RUNNERONTHIRD; iRole >= PLAYER_ROLE_BATTER; --iRole)
    {
        const BaseRunner_tBaseRunner* prunner = _Runner(Player_applayer[iRole]);
        if (prunner == nullptr || prunner->boolOut)
        {
            continue;
        }
        if (iRole == PLAYER_ROLE_BATTER && !Baserunner_IsBatterValidBaserunner())
        {
            continue;
        }
        ++iCount;
    }
    return iCount;
}

// Looks at the three runner roles but not at the batter, and a runner counts as touching just in
// the BASERUN state. With nobody running the answer is 1.
int BaseRunner_BaseRunnersNotTouchingBase()
{
    for (int iRole = PLAYER_ROLE_RUNNERONFIRST; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
    {
        const Player_tPlayer* pplayer = Player_applayer[iRole];
        if (_BaseRunning(pplayer) && _Runner(pplayer) != nullptr &&
            _Runner(pplayer)->eOnBase != BASE_NULL)
        {
            return 0;
        }
    }
    return 1;
}

// Includes the batter, unlike BaseRunner_BaseRunnersNotTouchingBase. Callers should pass a real
// base, since BASE_NULL would match a runner who is between bases.
int BaseRunner_BaseRunnerTouchingBase(int iBase)
{
    for (int iRole = PLAYER_ROLE_BATTER; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
    {
        const Player_tPlayer* pplayer = Player_applayer[iRole];
        if (_BaseRunning(pplayer) && _Runner(pplayer) != nullptr &&
            _Runner(pplayer)->eOnBase == iBase)
        {
            return 1;
        }
    }
    return 0;
}

// The argument is ignored. A runner heading back also counts, because any run target will do; a
// batter turning back after overrunning first is left out by his motion.
int BaseRunner_BaseRunnersAdvancing(int)
{
    for (int iRole = PLAYER_ROLE_BATTER; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
    {
        const Player_tPlayer* pplayer = Player_applayer[iRole];
        const BaseRunner_tBaseRunner* prunner = _Runner(pplayer);
        if (_BaseRunning(pplayer) && prunner != nullptr && prunner->eOnBase == BASE_NULL &&
            !prunner->boolOut && prunner->eRunTargetBase != BASE_NULL &&
            pplayer->pcharacter->eMotion != Mot_motion_BR_ReturnToFirst)
        {
            return 1;
        }
    }
    return 0;
}

// Returns the role of the runner, not a flag, and 0 for none. Roles are searched from the batter
// up, so with two runners bound for one base the trailing one is reported.
int BaseRunner_BaseRunnerAdvancingTowardsBase(int iBase)
{
    // A runner cannot be heading for a base behind his own: home looks at 9..12, third at
    // 9..11, second at 9..10, first at 9.
    if (iBase < BASE_FIRST || iBase > BASE_HOME)
    {
        return 0;
    }
    const int iLastRole = PLAYER_ROLE_BATTER + iBase - 1;
    for (int iRole = PLAYER_ROLE_BATTER; iRole <= iLastRole; ++iRole)
    {
        const BaseRunner_tBaseRunner* prunner = _Runner(Player_applayer[iRole]);
        // Excluding a previous base equal to iBase leaves out a runner who is going back to the
        // base he left.
        if (prunner != nullptr && prunner->eOnBase == BASE_NULL &&
            prunner->eRunTargetBase == iBase && prunner->ePreviousBase != iBase)
        {
            return iRole;
        }
    }
    return 0;
}

// Searches from third downwards, so in a double steal the lead runner is the one returned.
Player_tPlayer* BaseRunner_IsAnyRunnerStealing()
{
    for (int iRole = PLAYER_ROLE_RUNNERONTHIRD; iRole >= PLAYER_ROLE_RUNNERONFIRST; --iRole)
    {
        Player_tPlayer* pplayer = Player_applayer[iRole];
        if (_Occupied(iRole) && _Runner(pplayer) != nullptr && _Runner(pplayer)->boolStealing)
        {
            return pplayer;
        }
    }
    return nullptr;
}

// The window is 0.75 feet wide so that a runner sampled once a step lands in it: at 60 steps a
// second he would have to exceed 45 feet a second to jump over it.
int BaseRunner_TimeToStartFirstBaseStomp(const Player_tPlayer* pplayer)
{
    const float fX = pplayer->pcharacter->vectorPosition.fX;
    return fX >= 81.0f && fX < 81.75f ? 1 : 0;
}

// Gives the base tied to his role, not the one he is on now; the batter, fielders and a null
// player give BASE_NULL.
Base_enumBase BaseRunner_GetBaseFromRole(const Player_tPlayer* pplayer)
{
    switch (pplayer != nullptr ? pplayer->iRole : PLAYER_ROLE_NULL)
    {
    case PLAYER_ROLE_RUNNERONFIRST: return BASE_FIRST;
    case PLAYER_ROLE_RUNNERONSECOND: return BASE_SECOND;
    case PLAYER_ROLE_RUNNERONTHIRD: return BASE_THIRD;
    default: return BASE_NULL;
    }
}

// Walks from his role down to the batter; one gap breaks the force. For the runner on second,
// roles 11, 10 and 9 must have runners who are not out, and the batter must be running. If first
// is empty, role 10 fails and the answer is 0.
int BaseRunner_RunnerIsForced(const Player_tPlayer* pplayer)
{
    const int iRole = pplayer->iRole;
    if (iRole < PLAYER_ROLE_BATTER)
    {
        return 1;  // a fielder (or nobody's role) counts as forced
    }
    const int iBase = iRole - PLAYER_ROLE_BATTER;  // third 3, second 2, first 1, batter 0
    for (int r = iRole; r >= PLAYER_ROLE_BATTER; --r)
    {
        const BaseRunner_tBaseRunner* prunner = _Runner(Player_applayer[r]);
        if (prunner == nullptr)
        {
            return 0;
        }
        if (r == PLAYER_ROLE_BATTER && !Baserunner_IsBatterValidBaserunner())
        {
            return 0;
        }
        // An out behind him lifts the force. So does a previous base beyond his own: the man from
        // second with third on record has 3 > 2 and is no longer forced.
        if (prunner->boolOut || prunner->ePreviousBase > iBase)
        {
            return 0;
        }
    }
    return 1;
}

// Answers from the fielder covering second, in two ways: while the cover is preparing the double
// play, the runner must be past the given location; during a pivot catch the location is not
// considered. Callers pass 1.5, halfway from first to second.
int BaseRunner_QueryForDoublePlaySlide(const Player_tPlayer* pplayer, float fBasePathLocation)
{
    if (pplayer == nullptr || pplayer->pbaserunner == nullptr)
    {
        return 0;
    }
    const Player_tPlayer* pcover = nullptr;
    // The second baseman is asked first; the shortstop is considered just when the second baseman
    // is not covering the bag.
    for (const int iRole : {PLAYER_ROLE_SECONDBASE, PLAYER_ROLE_SHORTSTOP})
    {
        const Player_tPlayer* pfielder = Player_applayer[iRole];
        if (pfielder != nullptr && pfielder->pfielder != nullptr &&
            pfielder->pfielder->eAssignment == FIELDER_ASSIGNMENT_COVER_SECOND)
        {
            pcover = pfielder;
            break;
        }
    }
    if (pcover == nullptr)
    {
        return 0;
    }
    const FielderCover_eState eCover = pcover->pfielder->cover.eState;
    if (eCover == FIELDERCOVER_STATE_DPMOVE || eCover == FIELDERCOVER_STATE_DPWAIT ||
        eCover == FIELDERCOVER_STATE_DPCATCH)
    {
        return pplayer->pbaserunner->fBasePathLocation > fBasePathLocation ? 1 : 0;
    }
    const Motion_eAnim eAnim = pcover->pcharacter->eAnim;
    return std::find(std::begin(_aeDoublePlayPivots), std::end(_aeDoublePlayPivots), eAnim) !=
                   std::end(_aeDoublePlayPivots)
               ? 1
               : 0;
}

// Says whether the runners have settled. Three outs settle it at once; otherwise a batter still
// dropping his bat, a runner between bases, an unfinished award or force, or two men on one base
// gives 0.
int BaseRunner_BaseRunnersAreStable()
{
    if (Game_game.iOuts >= 3)
    {
        return 1;
    }
    int aiOnBase[BASE_BASES] = {};
    // Lets the batter be judged from the hit on, before his state becomes BASERUN.
    const bool bBattedBall =
        Game_game.iState == GAME_STATE_HITINAIR || Game_game.iState == GAME_STATE_HITONGROUND;
    for (int iRole = PLAYER_ROLE_RUNNERONTHIRD; iRole >= PLAYER_ROLE_BATTER; --iRole)
    {
        const Player_tPlayer* pplayer = Player_applayer[iRole];
        const BaseRunner_tBaseRunner* prunner = _Runner(pplayer);
        if (prunner == nullptr || pplayer->pcharacter == nullptr)
        {
            continue;
        }
        const int iState = pplayer->pcharacter->iState;
        if (iState == CHAR_STATE_DROPBAT)
        {
            return 0;
        }
        // The batter who overran first on an awarded base counts as on first.
        if (iRole == PLAYER_ROLE_BATTER && prunner->eOnBase == BASE_NULL &&
            pplayer->pcharacter->vectorPosition.fX > 89.375f &&
            prunner->eAwardedBase == BASE_FIRST && prunner->eSentToBase < BASE_SECOND)
        {
            ++aiOnBase[BASE_FIRST];
            continue;
        }
        if (iState == CHAR_STATE_BASERUN || (iRole == PLAYER_ROLE_BATTER && bBattedBall))
        {
            if (prunner->eAwardedBase > prunner->ePreviousBase ||
                prunner->eForcedBase != BASE_NULL || prunner->eOnBase == BASE_NULL)
            {
                return 0;
            }
            // Home is not counted, so several runners there do not look like a shared base.
            if (prunner->eOnBase >= BASE_FIRST && prunner->eOnBase <= BASE_THIRD)
            {
                ++aiOnBase[prunner->eOnBase];
            }
        }
    }
    for (const int iCount : aiOnBase)
    {
        if (iCount >= 2)
        {
            return 0;
        }
    }
    return 1;
}

// The first two changes of direction cost nothing; from the third on, each one counts, including
// the earlier two. At speed 1.05, three changes give 1.05 - 0.1875 = 0.8625, and five would give
// 0.7375 but stop at the floor of 0.75.
float Baserunner_QueryFatiguedRunnerSpeed(const Player_tPlayer* pplayer)
{
    const BaseRunner_tBaseRunner* prunner = pplayer->pbaserunner;
    if (prunner->iDirChange < 3)
    {
        return prunner->fSpeed;
    }
    return std::max(prunner->fSpeed - 0.0625f * static_cast<float>(prunner->iDirChange), 0.75f);
}
