// The defence's decision of every live-ball frame: which base to play, on which runner and
// how urgently, from the runners' think values (positive: the ball gets there first); and the
// runner questions the decision and the fielders ask.

#include <cmath>

#include "src/ai/AI.h"
#include "src/ai/AIInternal.h"
#include "src/ai/BaseRunnerAI.h"
#include "src/anim/Char.h"
#include "src/fielding/Fielder.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"

namespace
{
// Beyond this distance from home (feet) the defence plays for the extra base.
constexpr float _kDeepBallFeet = 150.0f;

// Filters out only a missing player. Unlike _Live it doesn't ask whether the runner still matters,
// so callers test the result for null and then rely on his think values.
BaseRunner_tBaseRunner* _Runner(Player_tPlayer* p)
{
    return p != nullptr ? p->pbaserunner : nullptr;
}

// The runner in the role when he matters, else null.
Player_tPlayer* _Live(int iRole)
{
    Player_tPlayer* p = Player_applayer[iRole];
    return p != nullptr && p->pbaserunner != nullptr && p->pcharacter != nullptr &&
                   BaseRunnerAI_DoesRunnerMatter(p)
               ? p
               : nullptr;
}

// An index outside 1..4 never reaches the array: the answer is then 9999 frames, which loses any
// ordinary comparison of times.
int _FramesTo(const Player_tPlayer* p, int iBase)
{
    return _AiIsBase(iBase) ? p->iFramesToBase[iBase] : AI_NEVER_FRAMES;
}

int _BallTo(int iBase)
{
    return _AiIsBase(iBase) ? tAiData.iBallTimeToBase[iBase] : AI_NEVER_FRAMES;
}

// Writes the three fields together so that base, role and urgency always belong to one decision.
// The role is cast to a signed type because _UpdateFielded tests it for being below zero.
void _Play(int iBase, int iRole, int eUrgency)
{
    tAiData.iPlayBase = static_cast<uint8_t>(iBase);
    tAiData.iPlayRole = static_cast<int8_t>(iRole);
    tAiData.eUrgency = static_cast<uint8_t>(eUrgency);
}

// 1 when the runner is heading for the base by his path location and run target.
int _RunnerGoingToBase(const BaseRunner_tBaseRunner* a_BaseRunner, int a_iBase)
{
    // A forced runner counts as going there wherever he is on the path. The null test keeps an
    // unforced runner from matching a null base.
    if (a_iBase != BASE_NULL && a_iBase == a_BaseRunner->iRunnerAIForcedBase)
    {
        return 1;
    }
    const float fLocation = a_BaseRunner->fBasePathLocation;
    // The fraction is how far he is along the current leg. With no run target the halfway point
    // decides: at 2.6 the fraction is 0.6, so he is going to the advance base and not to the
    // return base.
    const float f = fLocation - std::floor(fLocation);
    const int t = a_BaseRunner->eRunTargetBase;
    if (a_iBase == a_BaseRunner->iAdvanceBase)
    {
        if (t == a_iBase && f > 0.1f)
        {
            return 1;
        }
        // A runner with another target, or one who has this target but has covered a tenth of the
        // leg or less, is not counted as advancing yet.
        if (t != BASE_NULL)
        {
            return 0;
        }
        return f >= 0.5f ? 1 : 0;
    }
    if (a_iBase == a_BaseRunner->iReturnBase)
    {
        return (t == a_iBase && f < 0.9f) || (t == BASE_NULL && f < 0.5f) ? 1 : 0;
    }
    return 0;
}

// Frames to throw from the cover man of one base to another: the set and the flight.
int _ThrowBetweenBases(int iFrom, int iTo)
{
    // Both bases index the position table directly, so they must be 1..4. With no cover man the
    // throw goes at the default rate: over 90 ft that is trunc(90 / 1.8333) = 49 frames, plus 45
    // for the set, 94 in all.
    Player_tPlayer* pcover =
        FielderAI_GetAssignedFielder(Fielder_GetAssignmentFromBase(static_cast<uint8_t>(iFrom)));
    return AI_THROW_SET_FRAMES + _AiThrowFrames(pcover, iTo,
                                                _AiGroundDistance(Base_avectorBasePositions[iFrom],
                                                                  Base_avectorBasePositions[iTo]),
                                                false);
}

// Time of the throw on from the return base to the advance base, or 0 when the two are the same or
// either is not a real base.
int _RelayEstimate(const BaseRunner_tBaseRunner* r)
{
    const int A = r->iAdvanceBase, B = r->iReturnBase;
    if (B == A || !_AiIsBase(A) || !_AiIsBase(B))
    {
        return 0;
    }
    return _ThrowBetweenBases(B, A);
}

// The return play is worth it only when a throw on from the return base could not beat him to
// the advance base anyway.
bool _ReturnPlayBeatsRelay(const Player_tPlayer* p)
{
    const BaseRunner_tBaseRunner* r = p->pbaserunner;
    // True when the ball, sent to the return base and then thrown on, still reaches the advance
    // base before the runner, with 10 frames in the defence's favour. With the ball 30 frames from
    // the return base and a relay of 94, the sum is 114: a runner needing 120 frames passes the
    // test, one needing 110 fails it.
    return _BallTo(r->iReturnBase) - 10 + _RelayEstimate(r) < _FramesTo(p, r->iAdvanceBase);
}

// Step 7: nobody forced, the ball close and beating the lead runner both ways.
void _DecideOnLeadRunner(Player_tPlayer* L)
{
    const BaseRunner_tBaseRunner* r = L->pbaserunner;
    const Ball_tBall& ball = Ball_ballGame;
    // Null while nobody holds the ball; the comparisons with the holder's own running time below
    // are then skipped.
    const Player_tPlayer* pholder = ball.eState == BALL_STATE_HELD ? ball.pplayer : nullptr;
    const int A = r->iAdvanceBase, B = r->iReturnBase;
    if (_RunnerGoingToBase(r, A) && r->iFramesToThinkAdvance < 30)
    {
        // No play is set when the holder would reach the base 20 or more frames ahead of the
        // runner. With the holder at 40 frames, a runner at 55 is played and one at 60 is not. The
        // return base is then tried, and if that fails too the base stays null, which sends
        // _UpdateFielded to its rundown chase.
        if (pholder == nullptr || _FramesTo(L, A) < _FramesTo(pholder, A) + 20)
        {
            _Play(A, L->iRole, PLAYER_URGENCY_HIGH);
            return;
        }
    }
    if (!_RunnerGoingToBase(r, B) || !_ReturnPlayBeatsRelay(L) || r->iFramesToThinkReturn >= 30)
    {
        return;
    }
    if (pholder == nullptr || _FramesTo(L, B) < _FramesTo(pholder, B) + 20)
    {
        _Play(B, L->iRole, PLAYER_URGENCY_HIGH);
    }
}

// Step 6: the batter's play mode.
bool _PlayByMode(Player_tPlayer* L)
{
    int eMode = FielderAI_ePlayMode;
    // The corners mode has no test of its own: the selected fielder's role turns it into one of
    // two other modes, and a fielder in any other role makes no play here.
    if (eMode == FIELDERAI_PLAYMODE_CORNERS)
    {
        switch (Fielder_fielders.iSelectedFielderRole)
        {
        case PLAYER_ROLE_PITCHER:
        case PLAYER_ROLE_FIRSTBASE:
        case PLAYER_ROLE_THIRDBASE: eMode = FIELDERAI_PLAYMODE_CUTOFFRUN; break;
        case PLAYER_ROLE_SECONDBASE:
        case PLAYER_ROLE_SHORTSTOP: eMode = FIELDERAI_PLAYMODE_DOUBLEPLAY; break;
        default: return false;
        }
    }
    const BaseRunner_tBaseRunner* r = L->pbaserunner;
    switch (eMode)
    {
    case FIELDERAI_PLAYMODE_OUT:
    case FIELDERAI_PLAYMODE_DOUBLEPLAY:
    {
        const BaseRunner_tBaseRunner* pfirst = _Runner(Player_applayer[PLAYER_ROLE_RUNNERONFIRST]);
        // The margin of -14 still allows the play when the ball is judged up to 14 frames late.
        // The play is on the runner from first even when L is a runner ahead of him.
        if (FielderAI_IsDoublePlaySituation() && pfirst != nullptr &&
            pfirst->iFramesToThinkAdvance >= -14)
        {
            _Play(BASE_SECOND, PLAYER_ROLE_RUNNERONFIRST, PLAYER_URGENCY_HIGH);
            return true;
        }
        return false;
    }
    case FIELDERAI_PLAYMODE_LEAD:
        if (r->iRunnerAIForcedBase == r->iAdvanceBase && r->iFramesToThinkAdvance >= -14)
        {
            _Play(r->iAdvanceBase, L->iRole, PLAYER_URGENCY_HIGH);
            return true;
        }
        return false;
    case FIELDERAI_PLAYMODE_CUTOFFRUN:
        // Applies only to a lead runner forced home, and with a tighter margin than the other
        // modes: 9 frames late at most.
        if (r->iAdvanceBase == BASE_HOME && r->iRunnerAIForcedBase == BASE_HOME &&
            r->iFramesToThinkAdvance >= -9)
        {
            _Play(BASE_HOME, L->iRole, PLAYER_URGENCY_HIGH);
            return true;
        }
        return false;
    default: return false;
    }
}

// Step 11: a deep ball; the first runner the defence can still get somewhere, else the lead
// runner's target.
void _PlayDeepBall(Player_tPlayer* L)
{
    for (int iRole = L->iRole; iRole >= PLAYER_ROLE_BATTER; --iRole)
    {
        Player_tPlayer* p = _Live(iRole);
        if (p == nullptr)
        {
            continue;
        }
        const BaseRunner_tBaseRunner* r = p->pbaserunner;
        const int A = r->iAdvanceBase;
        if (!_AiIsBase(A))
        {
            continue;
        }
        int iCandidate = A;
        // The ball doesn't beat him to the next base, so the play moves further on. Here t is his
        // time to A plus, short of home, the estimated run from A to the base after it.
        if (r->iFramesToThinkAdvance <= 0)
        {
            int t = _FramesTo(p, A);
            if (A < BASE_HOME)
            {
                t += AI_Query_Move(p, PLAYER_URGENCY_HIGH, &Base_avectorBasePositions[A],
                                   &Base_avectorBasePositions[A + 1], A + 1, 1.0f, 2.0f, 0.0f, 1);
            }
            // Suppose A is second and t is 300: a ball reaching third in 310 frames is under 320,
            // so third is chosen; at 320 the choice moves on to home. For a runner already bound
            // for home the result lies past home, and he is dropped below.
            iCandidate = A < BASE_HOME && _BallTo(A + 1) < t + 20 ? A + 1 : A + 2;
            // Passes over this runner, and tries the next one behind him, when the ball relayed
            // home through second would take less than t - 20 frames.
            if (iCandidate == BASE_HOME &&
                _BallTo(BASE_SECOND) + _ThrowBetweenBases(BASE_SECOND, BASE_HOME) < t - 20)
            {
                continue;
            }
        }
        // A deep ball is never played to first; second takes its place, with the role unchanged.
        if (iCandidate == BASE_FIRST)
        {
            iCandidate = BASE_SECOND;
        }
        if (iCandidate <= BASE_HOME)
        {
            // Medium urgency matters later: once the ball is thrown, Ai_UpdateDefense sets bCutoff
            // for anything but high urgency.
            _Play(iCandidate, iRole, PLAYER_URGENCY_MEDIUM);
            return;
        }
    }
    _Play(L->pbaserunner->eRunTargetBase, L->iRole, PLAYER_URGENCY_HIGH);
}
}  // namespace

// Clears the last play, finds the lead runner and the best forced runner, then runs its tests in
// order of priority. The first test that applies ends the search, so moving one changes which play
// wins. With three outs it returns before the reset and the previous play stands.
void _CalcPlayBase()
{
    if (Game_game.iOuts >= 3)
    {
        return;
    }
    _Play(BASE_NULL, PLAYER_ROLE_NULL, PLAYER_URGENCY_HIGH);
    Player_tPlayer* L = nullptr;
    Player_tPlayer* pforced = nullptr;
    int iForcedMargin = -99999;
    for (int iRole = PLAYER_ROLE_RUNNERONTHIRD; iRole >= PLAYER_ROLE_BATTER; --iRole)
    {
        Player_tPlayer* p = _Live(iRole);
        if (p == nullptr)
        {
            continue;
        }
        if (L == nullptr)
        {
            L = p;
        }
        const BaseRunner_tBaseRunner* r = p->pbaserunner;
        // The strict comparison gives a tie to the runner further ahead, since the scan runs from
        // third back to the batter.
        if (r->iRunnerAIForcedBase != BASE_NULL && r->iFramesToThinkAdvance > iForcedMargin)
        {
            pforced = p;
            iForcedMargin = r->iFramesToThinkAdvance;
        }
    }
    if (L == nullptr)
    {
        FielderAI_HandleNoPlaySituation();
        return;
    }
    const BaseRunner_tBaseRunner* rL = L->pbaserunner;
    // The cutoff base follows the lead runner only until the count reaches two; after that the
    // last value is kept.
    if (Fielder_fielders.iFieldedCount < 2)
    {
        tAiData.iCutoffBase =
            static_cast<uint8_t>(rL->iAdvanceBase < BASE_HOME ? rL->iAdvanceBase : BASE_HOME);
    }
    const BaseRunner_tBaseRunner* pbatter = _Runner(Player_applayer[PLAYER_ROLE_BATTER]);
    // This comes before the play modes because they could choose second again while the throw is
    // in flight. The batter is still played at first with the ball judged up to 29 frames late.
    if (Game_game.iState == GAME_STATE_THROWN && FielderAI_IsDoublePlaySituation() &&
        pbatter != nullptr && pbatter->iFramesToThinkAdvance >= -29 &&
        pbatter->iAdvanceBase == BASE_FIRST)
    {
        _Play(BASE_FIRST, PLAYER_ROLE_BATTER, PLAYER_URGENCY_HIGH);
        return;
    }
    if (_PlayByMode(L))
    {
        return;
    }
    const Vector3_tVector& at = Ball_ballGame.vectorPosition;
    // This branch returns even when _DecideOnLeadRunner sets nothing, so the runners behind him
    // are not considered for a close ball.
    if (pforced == nullptr && std::hypot(at.fX, at.fY) < _kDeepBallFeet &&
        rL->iFramesToThinkAdvance > 0 && rL->iFramesToThinkReturn > 0)
    {
        _DecideOnLeadRunner(L);
        return;
    }
    // The wider the margin, the less the hurry: 60 frames gives high urgency, 61 to 80 medium, 81
    // or more low. If even the best forced runner is below -14, the search goes on.
    if (pforced != nullptr && iForcedMargin >= -14)
    {
        _Play(pforced->pbaserunner->iRunnerAIForcedBase, pforced->iRole,
              iForcedMargin < 61   ? PLAYER_URGENCY_HIGH
              : iForcedMargin < 81 ? PLAYER_URGENCY_MEDIUM
                                   : PLAYER_URGENCY_LOW);
        return;
    }
    for (int iRole = L->iRole; iRole >= PLAYER_ROLE_BATTER; --iRole)
    {
        Player_tPlayer* p = _Live(iRole);
        if (p == nullptr || !p->pbaserunner->iFieldersCareAboutMe)
        {
            continue;
        }
        const BaseRunner_tBaseRunner* r = p->pbaserunner;
        // Takes the first runner, from the lead back, whose race is close: from 14 frames late to
        // 29 early. His advance is tested before his return.
        if (_RunnerGoingToBase(r, r->iAdvanceBase) && r->iFramesToThinkAdvance >= -14 &&
            r->iFramesToThinkAdvance <= 29)
        {
            _Play(r->iAdvanceBase, iRole, PLAYER_URGENCY_HIGH);
            return;
        }
        // The target must be set here because _RunnerGoingToBase also says yes to a runner with no
        // target in the first half of the leg.
        if (_RunnerGoingToBase(r, r->iReturnBase) && r->iFramesToThinkReturn >= -14 &&
            r->iFramesToThinkReturn <= 29 && r->eRunTargetBase != BASE_NULL &&
            _ReturnPlayBeatsRelay(p))
        {
            _Play(r->iReturnBase, iRole, PLAYER_URGENCY_HIGH);
            return;
        }
    }
    // Unlike the earlier test this distance includes height, so a high ball near home can count as
    // deep.
    if (std::sqrt(at.fX * at.fX + at.fY * at.fY + at.fZ * at.fZ) < _kDeepBallFeet)
    {
        // The lead runner is played only if he is running for his advance base and the race is
        // within 44 frames either way. Otherwise the base is null, though his role is still
        // recorded.
        const bool bPlay = rL->iFramesToThinkAdvance >= -44 && rL->iFramesToThinkAdvance <= 44 &&
                           rL->eRunTargetBase == rL->iAdvanceBase;
        _Play(bPlay ? rL->iAdvanceBase : BASE_NULL, L->iRole, PLAYER_URGENCY_HIGH);
        return;
    }
    _PlayDeepBall(L);
}

int BaseRunnerAI_DoesRunnerMatter(const Player_tPlayer* pRunner)
{
    const int iState = Player_GetState(pRunner);
    return iState != CHAR_STATE_NULL && iState != CHAR_STATE_TODUGOUT &&
                   pRunner->pbaserunner != nullptr && !pRunner->pbaserunner->boolOut
               ? 1
               : 0;
}

int BaseRunnerAI_RunnerIsInRundown(const Player_tPlayer* a_pPlayer)
{
    if (Player_GetState(a_pPlayer) == CHAR_STATE_NULL || a_pPlayer->pbaserunner == nullptr)
    {
        return 0;
    }
    const BaseRunner_tBaseRunner* r = a_pPlayer->pbaserunner;
    // A runner who is out, on a base, forced, awarded a base or already past the last leg cannot
    // be caught between bases.
    if (r->boolOut || r->eOnBase != BASE_NULL || r->ePreviousBase >= BASE_HOME ||
        r->eAwardedBase != BASE_NULL || r->eForcedBase != BASE_NULL)
    {
        return 0;
    }
    const int t = r->eRunTargetBase;
    // Off base with no target he is undecided, which counts as a rundown without any timing.
    if (t == BASE_NULL)
    {
        return 1;
    }
    // Otherwise the ball must reach his target no more than 10 frames after him: with the runner
    // at 50, a ball at 60 counts and one at 61 does not.
    return _AiIsBase(t) && a_pPlayer->iFramesToBase[t] - tAiData.iBallTimeToBase[t] >= -10 ? 1 : 0;
}
