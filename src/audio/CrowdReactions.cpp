// How the home crowd answers each moment of play. Each rule works out a level from the situation
// (kept in CrowdAud_levels.fVolume, which the next rule may read) and fires a one-shot cheer or
// "ohh" or starts an envelope. What helps the home side is cheered, what helps the visitors
// draws an "ohh" or boos.

#include <algorithm>
#include <iterator>

#include "src/ai/AI.h"
#include "src/audio/AudioEffects.h"
#include "src/audio/AudioEvent.h"
#include "src/audio/CrowdAudioModel.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsDB.h"

namespace
{

constexpr float _kHitRetryDelay = 1.0f / 12.0f;  // seconds, until the ball's path is known
// A hit is held this long before it is first judged. If the ball's path is still unknown then,
// CrowdAud_PlayCrowdEffectHit waits again in steps of _kHitRetryDelay.
constexpr float _kHitDelay = 0.26f;
constexpr float _kCatchDelay = 0.5f;
constexpr float _kShallow2 = 120.0f * 120.0f;  // squared feet
constexpr float _kOutfield2 = 150.0f * 150.0f;
constexpr float _kDeepCatch2 = 275.0f * 275.0f;
constexpr float _kLongFoul2 = 300.0f * 300.0f;
constexpr float _kFairSpan2 = 292400.0f;  // squared feet over which a long fair ball grows louder
constexpr int _kStarRating = 86;
constexpr int _kQuickStealFrames = 61;  // frames after a catch before a steal is no surprise

// A reference, so assigning through it stores the level. The rules below set it before they read
// it, except CrowdAud_ReactToPlayerIntroduction, which uses whatever an earlier rule left.
float& _V()
{
    return CrowdAud_levels.fVolume;
}

float _Base()
{
    return CrowdAud_levels.fBaseline;
}

// In the bottom half the home side bats, so this one test decides whether good news for the
// offense is good news for the crowd.
bool _Bottom()
{
    return Game_game.iHalfInning != 0;
}

bool _Challenge()
{
    return Game_game.psettings != nullptr &&
           Game_game.psettings->iMode == PRDB_GAMEMODE_HOMERUNDERBY;
}

// The test is >=, so extra innings count as the last inning too.
bool _LastInning()
{
    return Game_game.psettings != nullptr && Game_game.iInning >= Game_game.psettings->iGameLength;
}

int _HomeLead()
{
    return GStats_GetTheScore(GEvt_HomeTeam) - GStats_GetTheScore(GEvt_VisitTeam);
}

// True when the runner on third would win the game for the home side by scoring: a tied score in
// the bottom of the last inning or later.
bool _WalkOff()
{
    return _LastInning() && _Bottom() && BaseRunner_RunnerOnThird() != 0 && _HomeLead() == 0;
}

// The runner weight: more with runners nearer home.
float _R()
{
    // With one runner on each base this gives 0.01 + 0.02 + 0.03 = 0.06. The rules scale it,
    // usually by 5, so full bases then add 0.3 to a level.
    return 0.01f * float(BaseRunner_RunnerOnFirst()) + 0.02f * float(BaseRunner_RunnerOnSecond()) +
           0.03f * float(BaseRunner_RunnerOnThird());
}

float _Outs()
{
    return float(Game_game.iOuts);
}

// Searches from third base back, so the runner nearest home wins. With the bases empty the batter
// himself counts as the lead runner.
int _LeadRunnerRole()
{
    if (BaseRunner_RunnerOnThird())
    {
        return PLAYER_ROLE_RUNNERONTHIRD;
    }
    if (BaseRunner_RunnerOnSecond())
    {
        return PLAYER_ROLE_RUNNERONSECOND;
    }
    if (BaseRunner_RunnerOnFirst())
    {
        return PLAYER_ROLE_RUNNERONFIRST;
    }
    return PLAYER_ROLE_BATTER;
}

void _Cheer(float f)
{
    CrowdAud_PlayEffect(sfk_CheerLarge, f);
}

void _Small(float f)
{
    CrowdAud_PlayEffect(sfk_CheerSmall, f);
}

void _Ohh(float f)
{
    CrowdAud_PlayEffect(sfk_crowd_ohh, f);
}

void _Env(enumADSRState e, float m)
{
    CrowdAud_SetADSRState(e, m);
}

// The home crowd's answer: a cheer for the home side's good news, an "ohh" for the visitors'.
void _CheerHome(float f)
{
    if (_Bottom())
    {
        _Cheer(f);
    }
    else
    {
        _Ohh(f);
    }
}

// The mirror of _CheerHome, for events that hurt the offense, such as outs: an "ohh" while the
// home side bats, a cheer while it fields.
void _GroanHome(float f)
{
    if (_Bottom())
    {
        _Ohh(f);
    }
    else
    {
        _Cheer(f);
    }
}

const Ball_tPathEvent& _Event(int i)
{
    return Ball_PathData.tEvents[i];
}

// Squared distance from the origin, compared with squared limits such as 150 * 150 = 22500, so no
// square root is needed. A plain distance must not be compared with these constants.
float _Distance2(const Vector3_tVector& v)
{
    return v.fX * v.fX + v.fY * v.fY + v.fZ * v.fZ;
}

// The offense's player at a fielding position (its low 8 bits), or null.
Player_tPlayer* _OffensePlayer(int iPosition)
{
    return Team_pteamOffense != nullptr
               ? Team_GetPositionPlayer(Team_pteamOffense, iPosition & 0xFF)
               : nullptr;
}

// The base (1..3) the player is the runner on, or 0.
int _RunnerBase(const Player_tPlayer* pPlayer)
{
    for (int iBase = 1; iBase <= 3; ++iBase)
    {
        // Relies on the role enumeration placing the runners on first, second and third directly
        // after PLAYER_ROLE_BATTER, in that order.
        if (pPlayer != nullptr && Player_applayer[PLAYER_ROLE_BATTER + iBase] == pPlayer)
        {
            return iBase;
        }
    }
    return 0;
}

}  // namespace

// Searches the batting team's roster for the position in the low 8 bits and returns that player's
// role. Without a team or a match it returns -1 and leaves *ppPlayer as it was, so callers must
// test the result. A null ppPlayer is allowed.
int _FindPlayerRoleFromPosition(int iPosition, Player_tPlayer** ppPlayer)
{
    const Team_tTeam* pTeam = Team_pteamOffense;
    if (pTeam == nullptr)
    {
        return -1;
    }
    // The roster size is held to the array's own length, so a size that is too large or negative
    // cannot lead the loop outside it.
    const int iCount = std::clamp(pTeam->iRosterSize, 0, int(std::size(pTeam->applayerRoster)));
    for (int i = 0; i < iCount; ++i)
    {
        Player_tPlayer* pPlayer = pTeam->applayerRoster[i];
        if (pPlayer != nullptr && pPlayer->iPosition == (iPosition & 0xFF))
        {
            if (ppPlayer != nullptr)
            {
                *ppPlayer = pPlayer;
            }
            return pPlayer->iRole;
        }
    }
    return -1;
}

void CrowdAud_SetState(Aud_tCheerStates csNewState)
{
    Aud_tCrowd.iState = csNewState;
    // The end of a play forgets what belonged to it, so the next one does not inherit a ball path,
    // a steal attempt or a pending outfield check.
    if (csNewState == Aud_kEndOfPlay)
    {
        Aud_tCrowd.fReactionDelay = 0.0f;
        Aud_tCrowd.bBallPathValid = 0;
        Aud_tCrowd.bStealAttempt = 0;
        Aud_tCrowd.bCheckBallEnteringOutfield = 0;
    }
}

// The pickoff rules compare this base with the one the runner holds, to tell whether the last
// throw was meant for him.
void CrowdAud_SetThrowToBase(GEvt_tBase ebNewBase)
{
    Aud_tCrowd.ebLastBaseThrowTarget = ebNewBase;
}

// Releases CrowdAud_PlayCrowdEffectHit, which keeps putting itself off until this flag is set.
void CrowdAud_SetballPathValid()
{
    Aud_tCrowd.bBallPathValid = 1;
}

void CrowdAud_RecordCatch(int*)
{
    Aud_tCrowd.iState = Aud_kStateCatch;
    // CrowdAud_IsBaseTouchSteal measures from this frame how soon after the catch a base was
    // stolen.
    Aud_tCrowd.s32GameFrameLastCatch = Game_game.iGameFrame;
}

// Only notes the attempt. The crowd answers once CrowdAud_IsTagOutSteal or
// CrowdAud_IsBaseTouchSteal learns how it ended; the next hit or the end of the play clears the
// flag.
void CrowdAud_PlayCrowdEffectStealAttempt(int* anParameter)
{
    Aud_tCrowd.bStealAttempt = 1;
    Aud_tCrowd.s32StealAttemptPlayer = anParameter[0];
}

// Marks whether a runner has moved on from the base he held. That base is found through the role
// he still fills in Player_applayer; a player who is not on base leaves the flags alone.
// _PlayCrowdEffectCatchFlyOutDelayed reads the flags after a caught fly.
void CrowdAud_RecordRun(int* anParameter)
{
    const Player_tPlayer* pPlayer = _OffensePlayer(anParameter[0]);
    const int iBase = anParameter[1];
    switch (_RunnerBase(pPlayer))
    {
    case 1: Aud_tCrowd.bRunnerHasTagged[0] = iBase >= GEvt_k2ndBase ? 1 : 0; break;
    case 2: Aud_tCrowd.bRunnerHasTagged[1] = iBase >= GEvt_k3rdBase ? 1 : 0; break;
    case 3: Aud_tCrowd.bRunnerHasTagged[2] = iBase == GEvt_kHomePlate ? 1 : 0; break;
    default: break;
    }
}

void CrowdAud_ReactToPitcherOnMound(int*)
{
    const float fStrikes = float(tPitchRecord.iNumStrikes);
    // With one out, two strikes and a runner on third only, this is 5 * 0.03 + 2 * (0.07 + 0.1) =
    // 0.49 plus the side's offset: 0.34 in the bottom half, 0.69 in the top. The level is only
    // stored; the envelope starts with 0.
    _V() = (_Bottom() ? -0.15f : 0.2f) + 5.0f * _R() + fStrikes * (0.07f + 0.1f * _Outs());
    CrowdAud_SetState(Aud_kStatePitchSelect);
    _Env(ADSRStatePitcherhasBall, 0.0f);
}

void CrowdAud_PlayCrowdEffectBall(int)
{
    // The counts must already include this pitch, since a walk is recognized by a fourth ball.
    const int iS = tPitchRecord.iNumStrikes;
    const int iB = tPitchRecord.iNumBalls;
    float& v = _V();
    // Three balls and one strike with the bases empty give 0.1 + 0.45 = 0.55. The stored level
    // leaves out the baseline, which is added only when an effect is played.
    v = 0.1f * float(iS) + 0.15f * float(iB) + 5.0f * _R();
    if (iB >= 4)
    {
        // Four balls without a strike. The winning walk is tested first, since it also has a
        // runner on third in the bottom half and would otherwise be booed. The two booing cases
        // return at once so that no second sound follows.
        if (iS == 0)
        {
            if (_WalkOff())
            {
                v = 1.0f;
            }
            else if (BaseRunner_RunnerOnThird() && !_Bottom())
            {
                v = 0.4f;
                _Env(ADSRStateBoo, 0.4f);
                return;
            }
            else if (_Bottom() && (BaseRunner_RunnerOnThird() || BaseRunner_RunnersOnBase() >= 2))
            {
                v = 0.6f;
                _Env(ADSRStateBoo, 0.6f);
                return;
            }
        }
        else if (iS == 1)
        {
            if (_WalkOff())
            {
                v = 1.0f;
            }
        }
        else
        {
            v += 0.1f;
        }
    }
    if (_Bottom())
    {
        _Small(_Base() + v);
    }
    else if (iS <= 0 && iB >= 3)
    {
        _Env(ADSRStateBoo, v);
    }
    else
    {
        _Ohh(v);
    }
}

void CrowdAud_PlayCrowdEffectStrike(int iStrikeType)
{
    const int iS = tPitchRecord.iNumStrikes;
    float& v = _V();
    v = 0.0f;
    if (iS == 3)
    {
        Aud_tCrowd.iState = Aud_kStateStrikeOut;
        v = 0.1f;
        // A home batter out on strikes with no swing recorded is booed, and this return comes
        // before the strike type is looked at.
        if (tPitchRecord.iNumSwings <= 0 && _Bottom())
        {
            v = 0.5f;
            _Env(ADSRStateBoo, 0.5f);
            return;
        }
    }
    // Strike two with two outs and a runner on first gives 0.2 + 0.1 + 0.05 = 0.35. In the home
    // run derby the sum is replaced by a flat 0.55.
    v += 0.1f * _Outs() + 0.05f * float(iS) + 5.0f * _R();
    if (_Challenge())
    {
        v = 0.55f;
    }
    // Type 0 makes no sound here, but the level worked out above stays stored.
    if (iStrikeType == 0)
    {
        return;
    }
    if (_Bottom() || _Challenge())
    {
        _Ohh(_Base() + v);
    }
    else
    {
        _Small(_Base() + v);
    }
}

// Saves the hit for later judging. The parameters are copied because they are needed after the
// delay, and the path flag is cleared so that the hit is not judged by the path of an earlier
// ball. It also arms _GrounderEntersOutfieldCheck.
void CrowdAud_QueueCrowdEffectHit(int* anParameter)
{
    Aud_tCrowd.fReactionDelay = _kHitDelay;
    Aud_tCrowd.bReactionDelayActive = 1;
    Aud_tCrowd.iState = Aud_kStateHit;
    Aud_tCrowd.s32DelayParameters[0] = anParameter[0];
    Aud_tCrowd.s32DelayParameters[1] = anParameter[1];
    Aud_tCrowd.bBallPathValid = 0;
    Aud_tCrowd.bStealAttempt = 0;
    Aud_tCrowd.bCheckBallEnteringOutfield = 1;
}

void CrowdAud_PlayCrowdEffectHit(int* anParameter)
{
    // Without a path, the reaction is put off again and nothing else changes.
    if (!Aud_tCrowd.bBallPathValid)
    {
        Aud_tCrowd.fReactionDelay = _kHitRetryDelay;
        Aud_tCrowd.bReactionDelayActive = 1;
        return;
    }
    // One out and two strikes give 0.05 + 0.08 = 0.13. This rule works in a local value and leaves
    // the stored level alone.
    float e = 0.05f * _Outs() + 0.04f * float(tPitchRecord.iNumStrikes);
    if (Ball_IsHitObviouslyFoul())
    {
        if (_Bottom())
        {
            _Ohh(_Base() + e + 0.1f);
        }
        else
        {
            _Cheer(_Base() + e + 0.2f);
        }
        return;
    }
    const Ball_tPathEvent& land = _Event(BALL_PATHEVENT_LAND);
    const Vector3_tVector& at = land.vectorBallPosition;
    // The position means something only when the landing event is valid, so that is tested first.
    // The limit leaves 2 feet of slack on the negative side of either axis.
    if (land.iValid && (at.fX < -2.0f || at.fY < -2.0f))
    {
        if (_Bottom())
        {
            _Env(ADSRStateLinear, 0.3f + e);
        }
        else
        {
            _Ohh(_Base() + e + 0.5f);
        }
        return;
    }
    if (anParameter[0] == GEvt_kHTBunt)
    {
        const float m = BaseRunner_RunnerOnThird() ? 0.6f : BaseRunner_BasesEmpty() ? 0.3f : 0.5f;
        _Env(ADSRStateLinear, m);
        return;
    }
    // A close play: some runner (or the batter) will not beat the ball to his next base.
    static constexpr struct
    {
        Player_enumRole eRole;
        Base_enumBase eNext;
    } kRunners[] = {{PLAYER_ROLE_RUNNERONTHIRD, BASE_HOME},
                    {PLAYER_ROLE_RUNNERONSECOND, BASE_THIRD},
                    {PLAYER_ROLE_RUNNERONFIRST, BASE_SECOND},
                    {PLAYER_ROLE_BATTER, BASE_FIRST}};
    // Goes from the runner on third back to the batter and stops at the first one whom the ball
    // beats to his next base, so one hit starts one envelope. Empty roles are null and are
    // skipped.
    for (const auto& r : kRunners)
    {
        const Player_tPlayer* pPlayer = Player_applayer[r.eRole];
        if (pPlayer != nullptr &&
            pPlayer->iFramesToBase[r.eNext] > tAiData.iBallTimeToBase[r.eNext])
        {
            _Env(ADSRStateDipCheer, (_Distance2(at) <= _kShallow2 ? 0.1f : 0.25f) + e);
            return;
        }
    }
    // Reached when the ball beats nobody to his next base.
    e += 0.3f;
    if (_Bottom())
    {
        _Env(ADSRStateDipCheer, e);
    }
    else
    {
        _Ohh(_Base() + e);
    }
}

// Answers a ball by where it comes down. The stored level holds the runner weight plus the amount
// for the case; the baseline, and the extra for a long fair ball, go only into the effect that is
// played.
void CrowdAud_PlayCrowdEffectBallLands(int* anParameter)
{
    float& v = _V();
    v = 5.0f * _R();
    Aud_tCrowd.iState = Aud_kStateLand;
    const bool bHome = _Bottom() || _Challenge();
    const Ball_tPathEvent& land = _Event(BALL_PATHEVENT_LAND);
    const Vector3_tVector& at = land.vectorBallPosition;
    const float d2 = _Distance2(at);
    const bool bWide = land.iValid && (at.fX < -5.0f || at.fY < -5.0f);
    switch (anParameter[0])
    {
    case GEvt_kBFoul:
        // The longer limit has to be tested first, since a foul of over 300 feet also passes the
        // 120-foot test and would get the smaller answer.
        if (bWide && d2 > _kLongFoul2)
        {
            v += bHome ? 0.65f : 0.4f;
        }
        else if (bWide && d2 > _kShallow2)
        {
            v += bHome ? 0.505f : 0.5f;
        }
        else if (!bWide && bHome)
        {
            v += 0.005f;
        }
        if (bHome)
        {
            _Ohh(_Base() + v);
        }
        else
        {
            _Cheer(_Base() + v);
        }
        break;
    case GEvt_kBHomeRun:
        if (bHome)
        {
            v += bWide ? 0.7f : 0.5f;
            _Cheer(_Base() + v);
        }
        else
        {
            v += bWide ? 0.7f : 0.75f;
            _Ohh(_Base() + v);
        }
        break;
    case GEvt_kBFair:
        if (land.iValid && d2 > _kOutfield2)
        {
            // A ball landing 400 feet away gives (160000 - 22500) / 292400, or about 0.47. At just
            // over 150 feet the extra is close to 0, and shorter fair balls make no sound here.
            const float f = (d2 - _kOutfield2) / _kFairSpan2;
            // The challenge's hitter is cheered only by the home-run rows.
            if (_Bottom() && !_Challenge())
            {
                v += 0.5f;
                _Cheer(f + _Base() + v);
            }
            else
            {
                v += 0.65f;
                _Ohh(f + _Base() + v);
            }
        }
        break;
    default: break;
    }
}

void _GrounderEntersOutfieldCheck()
{
    if (Game_game.iState != GAME_STATE_HITONGROUND || !Aud_tCrowd.bCheckBallEnteringOutfield)
    {
        return;
    }
    const Ball_tPathEvent& land = _Event(BALL_PATHEVENT_LAND);
    if (land.iValid && _Distance2(land.vectorBallPosition) > _kOutfield2)
    {
        // A ball in the air to the outfield is answered where it lands.
        Aud_tCrowd.bCheckBallEnteringOutfield = 0;
    }
    // Tests where the ball is now, not where it landed. Clearing the flag afterwards makes this a
    // single reaction per hit, although the ball stays beyond the limit.
    if (_Distance2(Ball_ballGame.vectorPosition) > _kOutfield2)
    {
        if (_Bottom())
        {
            _Cheer(0.5f + _Base() + 5.0f * _R());
        }
        else
        {
            _Ohh(0.65f + _Base() + 5.0f * _R());
        }
        Aud_tCrowd.bCheckBallEnteringOutfield = 0;
    }
}

void CrowdAud_PlayCrowdEffectHitByPitch()
{
    Aud_tCrowd.iState = Aud_kStateHitByPitch;
    _V() = 1.0f;
    // The winning case has to come before the plain bottom-half test, which it also satisfies and
    // which would boo.
    if (_WalkOff())
    {
        _Cheer(_Base() + 1.0f);
    }
    else if (_Bottom())
    {
        _Env(ADSRStateBoo, 1.0f);
    }
    else
    {
        _Ohh(_Base() + 1.0f);
    }
}

void CrowdAud_PlayCrowdEffectAvoidHitByPitch()
{
    if (_Bottom())
    {
        _V() = 0.75f;
        _Env(ADSRStateBoo, 0.75f);
    }
    else
    {
        _V() = 0.5f;
        _Ohh(_Base() + 0.5f);
    }
}

void CrowdAud_PlayCrowdEffectCatchFlyOut(int*)
{
    float& v = _V();
    v = 5.0f * _R();
    // A catch deeper than 275 feet is answered at once. It returns before the tag-up flags are
    // touched and before any delay is started.
    for (const int iEvent : {BALL_PATHEVENT_BELOW4, BALL_PATHEVENT_BELOW6})
    {
        const Ball_tPathEvent& mark = _Event(iEvent);
        if (mark.iValid && _Distance2(mark.vectorBallPosition) > _kDeepCatch2)
        {
            v += 0.7f;
            _GroanHome(_Base() + v);
            return;
        }
    }
    Aud_tCrowd.iState = Aud_kStateCatch;
    // Other catches wait, so that CrowdAud_RecordRun can note which runners go before
    // _PlayCrowdEffectCatchFlyOutDelayed judges them.
    Aud_tCrowd.fReactionDelay = _kCatchDelay;
    Aud_tCrowd.bReactionDelayActive = 1;
    for (int i = 0; i < 3; ++i)
    {
        // Judged afresh at every catch: a runner no longer aboard could tag up no more.
        Aud_tCrowd.bRunnerShouldTag[i] = 0;
        Player_tPlayer* pRunner = Player_applayer[PLAYER_ROLE_RUNNERONFIRST + i];
        if (pRunner == nullptr)
        {
            continue;
        }
        const int iFrom = BASE_FIRST + i;
        const int iTo = iFrom + 1;
        const int iFrames =
            AI_Query_Move(pRunner, PLAYER_URGENCY_HIGH, &Base_avectorBasePositions[iFrom],
                          &Base_avectorBasePositions[iTo], iTo, 1.0f, 3.0f, 0.0f, 0);
        // The runner is expected to go if he needs fewer than 20 frames more than the ball. With
        // the ball 100 frames from the base, a runner needing 115 should tag up and one needing
        // 120 should not.
        if (iFrames < tAiData.iBallTimeToBase[iTo] + 20)
        {
            Aud_tCrowd.bRunnerShouldTag[i] = 1;
        }
    }
    // Old advances are wiped here, so only runs recorded after this catch count in the delayed
    // judgement.
    for (int& bTagged : Aud_tCrowd.bRunnerHasTagged)
    {
        bTagged = 0;
    }
}

void _PlayCrowdEffectCatchFlyOutDelayed()
{
    float& v = _V();
    v = 5.0f * _R();
    const float o = 0.1f * _Outs();
    bool bAnyShould = false;
    bool bStayed = false;  // a runner who should have tagged up did not run
    bool bAgree = false;
    for (int i = 0; i < 3; ++i)
    {
        const int bShould = Aud_tCrowd.bRunnerShouldTag[i];
        const int bRan = Aud_tCrowd.bRunnerHasTagged[i];
        bAnyShould = bAnyShould || bShould;
        bStayed = bStayed || (bShould && !bRan);
        bAgree = bAgree || bShould == bRan;
    }
    // Either nobody had a chance to advance or someone with a chance held his base, so the catch
    // is answered as a plain out. The outs raise the sound but not the stored level.
    if (!bAnyShould || bStayed)
    {
        if (_Bottom())
        {
            v += 0.4f;
            _Ohh(o + _Base() + v);
        }
        else
        {
            v += 0.5f;
            _Cheer(o + _Base() + v);
        }
    }
    else if (bAgree)
    {
        v += 0.3f;
        _CheerHome(_Base() + v);
    }
    else
    {
        v += 0.3f;
        _GroanHome(_Base() + v);
    }
}

// Returns 1 when it has answered the tag as a pickoff, and 0, without touching the level, when
// there was no pickoff or the last throw went to another base than the runner's.
int CrowdAud_IsTagOutPickOff(int* anParameter)
{
    if (Aud_tCrowd.iState != Aud_kStatePickoff)
    {
        return 0;
    }
    const int iBase = _RunnerBase(_OffensePlayer(anParameter[0]));
    if (iBase == 0 || Aud_tCrowd.ebLastBaseThrowTarget != iBase)
    {
        return 0;
    }
    const float k = 0.1f * float(iBase);
    float& v = _V();
    v = 5.0f * _R();
    if (_LastInning() && _HomeLead() > 0 && Game_game.iOuts >= 2)
    {
        if (_Bottom())
        {
            v += 0.6f;
            _Env(ADSRStateBoo, v);
        }
        else
        {
            v += 1.0f;
            _Cheer(v);
        }
    }
    else
    {
        // With one out and a lone runner picked off second, the level starts at 5 * 0.02 = 0.1 and
        // gains 0.1 + 0.2 here. In the top half 0.45 follows, for 0.85 before the baseline.
        v += 0.1f * _Outs() + k;
        if (_Bottom())
        {
            v += 0.3f;
            _Ohh(_Base() + v);
        }
        else
        {
            v += 0.45f;
            _Cheer(_Base() + v);
        }
    }
    return 1;
}

int CrowdAud_IsBaseTouchPickOff(int* anParameter)
{
    // The first two pickoff throws pass without an answer; the crowd loses patience with the
    // third.
    if (Aud_tCrowd.iState != Aud_kStatePickoff || tPitchRecord.iNumPicks < 3)
    {
        return 0;
    }
    const int iBase = _RunnerBase(_OffensePlayer(anParameter[0]));
    if (iBase == 0 || Aud_tCrowd.ebLastBaseThrowTarget != iBase)
    {
        return 0;
    }
    if (_Bottom())
    {
        _V() = 0.2f;
        _Env(ADSRStateBoo, 0.0f);
    }
    else
    {
        _V() = 0.05f;
        _Cheer(_Base());
    }
    return 1;
}

int CrowdAud_IsTagOutSteal(int* anParameter)
{
    if (!Aud_tCrowd.bStealAttempt || _OffensePlayer(anParameter[0]) == nullptr ||
        _OffensePlayer(Aud_tCrowd.s32StealAttemptPlayer) == nullptr)
    {
        return 0;
    }
    _V() = 0.4f;
    _GroanHome(_Base() + 0.4f);
    return 1;
}

int CrowdAud_IsBaseTouchSteal(int* anParameter)
{
    if (!Aud_tCrowd.bStealAttempt || _OffensePlayer(anParameter[0]) == nullptr ||
        _OffensePlayer(Aud_tCrowd.s32StealAttemptPlayer) == nullptr)
    {
        return 0;
    }
    float& v = _V();
    // A steal weighs the runners twice as much as the other rules do. A runner on second adds 0.2,
    // and with a quick steal after a catch the level is 0.2 + 0.55 = 0.75.
    v = 10.0f * _R();
    const int iSinceCatch = Game_game.iGameFrame - Aud_tCrowd.s32GameFrameLastCatch;
    v += iSinceCatch >= _kQuickStealFrames ? 0.35f : 0.55f;
    _CheerHome(_Base() + v);
    return 1;
}

void CrowdAud_ReactToTouchbase(int* anParameter)
{
    float& v = _V();
    v = 5.0f * _R() + 0.1f * _Outs();
    // With two outs or the ball still in the air the touch is not answered, but the level is kept.
    if (Game_game.iOuts >= 2 || Game_game.iState == GAME_STATE_HITINAIR)
    {
        return;
    }
    const int iRole = _FindPlayerRoleFromPosition(anParameter[0]);
    if (anParameter[1] == GEvt_kHomePlate)
    {
        // Home becomes 0 to fit the role numbers used below. This writes into the caller's array.
        anParameter[1] = 0;
    }
    // A role minus PLAYER_ROLE_BATTER is the base its holder started from, so touching that base
    // again is no news. A batter reaching first compares 0 with 1 and is answered; a runner on
    // first returning there compares 1 with 1 and is not.
    if (iRole == -1 || iRole - PLAYER_ROLE_BATTER == anParameter[1])
    {
        return;
    }
    if (iRole == _LeadRunnerRole())
    {
        v += 0.1f;
    }
    v += 0.1f;
    _CheerHome(_Base() + v);
}

void CrowdAud_ReactToOut(int* anParameter)
{
    float& v = _V();
    v = 5.0f * _R() + 0.1f * _Outs();
    switch (anParameter[1])
    {
    // A caught fly has its own rule, which works out the level anew. A strikeout returns without a
    // sound, since CrowdAud_PlayCrowdEffectStrike answers the third strike.
    case PLAYER_OUTTYPE_FLY: CrowdAud_PlayCrowdEffectCatchFlyOut(anParameter); return;
    case PLAYER_OUTTYPE_STRIKE: return;
    default: break;
    }
    if (_FindPlayerRoleFromPosition(anParameter[0]) == _LeadRunnerRole())
    {
        v += 0.1f;
    }
    v += 0.1f;
    _GroanHome(_Base() + v);
}

// The answers fit only while iHalfInning still names the half that is ending: an "ohh" when the
// home side's turn at bat is over, a cheer when the visitors' is.
void CrowdAud_EndOfInning(int*)
{
    if (_Bottom())
    {
        _V() = 0.55f;
        _Ohh(_Base() + 0.55f);
    }
    else
    {
        _V() = 0.7f;
        _Cheer(_Base() + 0.7f);
    }
}

void CrowdAud_RunScores(int*)
{
    if (_Bottom())
    {
        _V() = 0.6f;
        _Cheer(_Base() + 0.6f);
    }
    else
    {
        _V() = 0.45f;
        _Ohh(_Base() + 0.45f);
    }
}

void CrowdAud_Error(int*)
{
    float& v = _V();
    v = 5.0f * _R() + 0.1f * _Outs();
    if (_Bottom())
    {
        v += 0.5f;
        _Cheer(_Base() + v + 0.5f);
    }
    else
    {
        v += 0.4f;
        _Ohh(_Base() + v + 0.4f);
    }
}

void CrowdAud_ReactToPlayerIntroduction()
{
    if (!_Bottom())
    {
        return;
    }
    const Player_tPlayer* pBatter = Player_applayer[PLAYER_ROLE_BATTER];
    // A missing batter or missing statistics simply means no star bonus. A rating of 86 or more
    // adds 0.075 to the cheer.
    const bool bStar = pBatter != nullptr && pBatter->pstats != nullptr &&
                       pBatter->pstats->s8GEN_RATING >= _kStarRating;
    _Cheer((bStar ? 0.075f : 0.0f) + _Base() + _V());
}
