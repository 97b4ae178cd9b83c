// The runners' per-step update: where each runner goes, becoming a runner, the bat drop, running
// to first and beyond through the running states, and the walk to the dugout.

#include <cmath>
#include <initializer_list>

#include "src/ai/AI.h"
#include "src/ai/BaseRunnerAI.h"
#include "src/anim/CharAnim.h"
#include "src/core/math/Trig.h"
#include "src/core/util/Event.h"
#include "src/fielding/Fielder.h"
#include "src/game/Ball.h"
#include "src/game/BaseRunnerInternal.h"
#include "src/game/Batter.h"
#include "src/game/Coll.h"
#include "src/game/CollPlayfield.h"
#include "src/game/Game.h"
#include "src/game/Team.h"
#include "src/game/Ump.h"
#include "src/stats/StatsDB.h"
#include "src/anim/Char.h"
#include "src/core/math/Vector.h"
#include "src/core/util/EventTypes.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/CollBat.h"
#include "src/game/GEvt.h"
#include "src/game/Pitcher.h"
#include "src/game/Player.h"

namespace
{
// Turning limits in radians per step for gradual steering: the first for runners on the base path,
// the second for players jogging to the dugout or returning from the plate.
constexpr float _kOneDegree = 0.0174533f;
constexpr float _kTwoAndAHalfDegrees = 0.0436332f;
// Hurried starts and turns play a third faster than his (fatigued) speed.
constexpr float _kHurry = 1.33f;
// A runner this near a base (as a share of the base path) keeps his run target.
constexpr float _kNearBase = 0.11f;
// The slide and pull-up points: distances (feet) from the base he runs to.
constexpr float _kSlideNear = 19.948f;
// Near and far are one foot apart so that a runner, sampled once a step, lands between them: at 60
// steps a second that holds up to 60 feet a second.
constexpr float _kSlideFar = 20.948f;
constexpr float _kPullUpNear = 7.5f;
constexpr float _kPullUpFar = 8.5f;
// No slide when another runner is this near the base (feet).
constexpr float _kSlideTraffic = 25.0f;
// The player whose home-run trot is always the first one.
constexpr int16_t _kTrotPlayerId = 1096;

BaseRunner_tBaseRunner* _R(Player_tPlayer* pplayer)
{
    return pplayer->pbaserunner;
}

bool _Is(const Char_tCharacter* pcharacter, Motion_eMotion eMotion)
{
    return pcharacter->eMotion == eMotion;
}

float _Fatigued(const Player_tPlayer* pplayer)
{
    return Baserunner_QueryFatiguedRunnerSpeed(pplayer);
}

// Measures on the ground, ignoring height. The base is not range-checked here, so callers must
// pass a valid table index.
float _DistanceToBase(const Player_tPlayer* pplayer, int iBase)
{
    const Vector3_tVector& at = pplayer->pcharacter->vectorPosition;
    const Vector3_tVector& b = Base_avectorBasePositions[iBase];
    const float fDx = b.fX - at.fX;
    const float fDy = b.fY - at.fY;
    return std::sqrt(fDx * fDx + fDy * fDy);
}

// A player without a batter record counts as right-handed.
bool _BattingLeft(const Player_tPlayer* pplayer)
{
    return pplayer->pbatter != nullptr && pplayer->pbatter->boolLeftHanded;
}

// Snaps him onto eOnBase, so it is meant for a runner who is touching a base.
void _Stand(Player_tPlayer* pplayer)
{
    BaseRunner_tBaseRunner* prunner = _R(pplayer);
    Char_StartMotionWithSpeed(pplayer->pcharacter, Mot_motion_BR_StandLoop, prunner->fSpeed);
    _PlaceOnBase(pplayer, prunner->eOnBase);
    prunner->eState = BASERUNNER_STATE_STAND_BASE;
}

// Reads eRunTargetBase throughout, so the target must be set first. The last call also makes it
// his heading, which keeps the next step from seeing the new target as a reversal.
void _TurnAndRun(Player_tPlayer* pplayer)
{
    _TurnToBase(pplayer, _R(pplayer)->eRunTargetBase);
    _StartRun(pplayer);
    _ChangeRunnerState(pplayer, BASERUNNER_STATE_RUN);
}

// Changes the character's state and nothing else. Called from _UpdateStatus it takes effect in the
// same step, since the switch in BaseRunner_Update reads the state afterwards; called from a
// running state it is picked up on the next step.
void _ToDugout(Player_tPlayer* pplayer)
{
    Char_ChangeState(pplayer->pcharacter, CHAR_STATE_TODUGOUT);
}

// Body and bat have separate animation controls, so both get the same speed to stay in step; the
// bat may be absent.
void _SetAnimSpeed(Char_tCharacter* pcharacter, float fSpeed)
{
    AnimCtrl_SetSpeed(AnimSeq_pGetActiveCtrl(&pcharacter->body.anim.animseq), fSpeed);
    _DrawSkin_tDrawSkin* pbat = pcharacter->body.anim.pDrawSkinBat;
    if (pbat != nullptr && pbat->pAnimSeq != nullptr)
    {
        AnimCtrl_SetSpeed(AnimSeq_pGetActiveCtrl(pbat->pAnimSeq), fSpeed);
    }
}

// Speeds the playing animation up by the step until it reaches the speed.
void _SpeedUp(Char_tCharacter* pcharacter, float fStep, float fSpeed)
{
    const float fNow = AnimSeq_pGetActiveCtrl(&pcharacter->body.anim.animseq)->speed;
    if (fNow < fSpeed)
    {
        // The cap prevents overshooting. A bunt started at 0.5 and raised by 0.006 a step towards
        // 1.0 arrives after 84 steps. An animation already faster than the target is left alone.
        _SetAnimSpeed(pcharacter, std::fmin(fNow + fStep, fSpeed));
    }
}

// ---- Where he goes ----

void _FindDestinationBase(Player_tPlayer* pplayer)
{
    // Reduces the competing orders to one destination, the strongest first: awarded base, forced
    // base, return, then the base he was sent to. Orders that are fulfilled or no longer apply are
    // cleared beforehand, since a stale strong one would hide a newer weak one.
    BaseRunner_tBaseRunner* r = _R(pplayer);
    const int iState = pplayer->pcharacter->iState;
    if (iState != CHAR_STATE_BASERUN && iState != CHAR_STATE_LEADOFF &&
        iState != CHAR_STATE_DROPBAT)
    {
        r->eDestinationBase = BASE_NULL;
        return;
    }
    // Touching a base fulfils any order for it. Were it kept, his destination would be the base
    // under his feet and a weaker order to go on would not be seen.
    if (r->eOnBase != BASE_NULL)
    {
        for (Base_enumBase* pbase :
             {&r->eAwardedBase, &r->eForcedBase, &r->eReturnToBase, &r->eSentToBase})
        {
            if (*pbase == r->eOnBase)
            {
                *pbase = BASE_NULL;
            }
        }
    }
    // Once he has reached first on the award and is sent on, the award must go, because it
    // outranks the order that sends him.
    if (r->eAwardedBase == BASE_FIRST && r->ePreviousBase == BASE_FIRST &&
        r->eSentToBase != BASE_NULL)
    {
        r->eAwardedBase = BASE_NULL;
    }
    // During a slide or pull-up short of the base, an order for some other base is dropped, so
    // that he finishes the move he is in. Stopping at a base and walking back can still be
    // interrupted.
    if (r->eState == BASERUNNER_STATE_SLIDE_PULLUP &&
        !_Is(pplayer->pcharacter, Mot_motion_BR_StopAtBase) &&
        !_Is(pplayer->pcharacter, Mot_motion_BR_WalkBack) && r->eOnBase == BASE_NULL &&
        r->eSentToBase != r->eHeadingBase)
    {
        r->eSentToBase = BASE_NULL;
    }
    // Before the pitch a runner may not be sent when the way ahead is blocked: the man on third in
    // any case, the man on second with third taken, and the man on first with both taken. With
    // third empty, first and second may still go together.
    if (Game_game.iState == GAME_STATE_SET)
    {
        const bool bSecond = _OccupiedRole(PLAYER_ROLE_RUNNERONSECOND) != nullptr;
        const bool bThird = _OccupiedRole(PLAYER_ROLE_RUNNERONTHIRD) != nullptr;
        if (pplayer->iRole == PLAYER_ROLE_RUNNERONTHIRD ||
            (pplayer->iRole == PLAYER_ROLE_RUNNERONSECOND && bThird) ||
            (pplayer->iRole == PLAYER_ROLE_RUNNERONFIRST && bSecond && bThird))
        {
            r->eSentToBase = BASE_NULL;
        }
    }
    if (r->eAwardedBase != BASE_NULL)
    {
        r->eDestinationBase = r->eAwardedBase;
    }
    else if (r->eForcedBase != BASE_NULL)
    {
        r->eDestinationBase = r->eForcedBase;
    }
    else if (r->eReturnToBase != BASE_NULL)
    {
        r->eDestinationBase = r->eReturnToBase;
    }
    else if (!r->boolStop)
    {
        // On a base, an order to go back is dropped unless the ball is in the air, when he may
        // have to return to the base he left.
        if (r->eOnBase != BASE_NULL && r->eSentToBase != BASE_NULL && r->eSentToBase < r->eOnBase &&
            Game_game.iState != GAME_STATE_HITINAIR)
        {
            r->eSentToBase = BASE_NULL;
        }
        r->eDestinationBase = r->eSentToBase;
    }
    else
    {
        // boolStop was set by _CheckForForcedStop on the previous step, as that runs after this.
        // Awards, forces and returns are tested earlier and so override the stop.
        r->eDestinationBase = BASE_NULL;
    }
}

// Turns the final destination into the next base to run for, one at a time: with first as previous
// base and home as destination, the target is second. A destination at or behind the previous base
// gives the previous base itself.
void _FindRunTargetBase(Player_tPlayer* pplayer)
{
    BaseRunner_tBaseRunner* r = _R(pplayer);
    const float fFraction = r->fBasePathLocation - static_cast<float>(r->ePreviousBase);
    // Near either end of the path the target is frozen, so he cannot change his mind beside a
    // base. With first behind him this holds up to about 1.11 and from about 1.89, roughly the
    // first and last ten feet of a 90-foot path.
    if (r->eOnBase == BASE_NULL && r->eRunTargetBase != BASE_NULL &&
        (fFraction <= _kNearBase || fFraction >= 1.0f - _kNearBase))
    {
        return;
    }
    if (r->eDestinationBase == BASE_NULL)
    {
        r->eRunTargetBase = BASE_NULL;
    }
    else if (r->eDestinationBase > r->ePreviousBase)
    {
        r->eRunTargetBase = static_cast<Base_enumBase>(r->ePreviousBase + 1);
    }
    else
    {
        r->eRunTargetBase = r->ePreviousBase;
    }
}

// Two runners stopped on one base would keep the play from ending: the one not entitled to it
// is forced off it, back to the base behind, or on when the trailing runner is forced there
// (or is the batter, who has no base behind).
void _SettleSharedBase(Player_tPlayer* pplayer)
{
    BaseRunner_tBaseRunner* r = _R(pplayer);
    const int iBase = r->eOnBase;
    // Applies just to a runner who has come to rest with nothing forcing him. Home is left out, so
    // several runners may be there together.
    if (iBase < BASE_FIRST || iBase > BASE_THIRD || r->eRunTargetBase != BASE_NULL ||
        r->eForcedBase != BASE_NULL || r->boolOut)
    {
        return;
    }
    for (int iRole = PLAYER_ROLE_BATTER; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
    {
        Player_tPlayer* pother = _OccupiedRole(iRole);
        if (pother == nullptr || pother == pplayer || pother->pbaserunner->boolOut ||
            pother->pbaserunner->eOnBase != iBase ||
            pother->pcharacter->iState != CHAR_STATE_BASERUN ||
            pother->pbaserunner->eRunTargetBase != BASE_NULL ||
            pother->pbaserunner->eForcedBase != BASE_NULL)
        {
            continue;
        }
        // The higher role is the lead runner; he keeps the base unless the trailer is forced.
        Player_tPlayer* plead = pother->iRole > pplayer->iRole ? pother : pplayer;
        Player_tPlayer* ptrail = plead == pother ? pplayer : pother;
        const bool bTrailForced = BaseRunner_RunnerIsForced(ptrail) || iBase == BASE_FIRST;
        if (bTrailForced)
        {
            // On second, for example, a forced trailer pushes the lead runner to third; otherwise
            // the trailer is sent back to first. On first the lead runner has to go on in either
            // case.
            plead->pbaserunner->eForcedBase = static_cast<Base_enumBase>(iBase + 1);
        }
        else
        {
            ptrail->pbaserunner->eForcedBase = static_cast<Base_enumBase>(iBase - 1);
        }
        // One pair is settled per call. The new forced base then makes the tests above skip that
        // runner, so the other man's update does not force him as well.
        return;
    }
}

// A record restored from a save holds bases as bytes: one outside the base table is taken as
// none before anything indexes the table with it.
void _CheckBases(BaseRunner_tBaseRunner* r)
{
    // Holds the addresses of the base fields so that one loop can correct them in place.
    // BaseRunner_Update calls this before anything else looks at the bases.
    for (Base_enumBase* pbase :
         {&r->eAwardedBase, &r->eForcedBase, &r->eReturnToBase, &r->eSentToBase, &r->eOnBase,
          &r->ePreviousBase, &r->eDestinationBase, &r->eRunTargetBase, &r->eTurnTargetBase,
          &r->eHeadingBase, &r->ePotentialForwardForcedBase})
    {
        if (*pbase > BASE_HOME)
        {
            *pbase = BASE_NULL;
        }
    }
}

// The order matters: the destination decides whether ePreviousBase is the base he stands on or the
// one behind it, and the run target is then counted from that previous base.
void _UpdateStatus(Player_tPlayer* pplayer)
{
    BaseRunner_tBaseRunner* r = _R(pplayer);
    Char_tCharacter* pcharacter = pplayer->pcharacter;
    // The double-play query looks at the covering fielder only; the slide it means is the
    // runner's from first, so only he keeps sliding after the third out.
    const bool bDoublePlaySlide = pplayer->iRole == PLAYER_ROLE_RUNNERONFIRST &&
                                  BaseRunner_QueryForDoublePlaySlide(pplayer, 1.5f);
    if (Game_game.iOuts >= 3 && pcharacter->iState != CHAR_STATE_TODUGOUT &&
        pcharacter->iState != CHAR_STATE_NULL && !bDoublePlaySlide)
    {
        // The fielder record lends its timer for the delay that _UpdateToDugout waits out; a
        // player without one leaves with no delay.
        if (pplayer->pfielder != nullptr)
        {
            pplayer->pfielder->iBehaviorTimer = 30 + Game_IntRand() % 30;
        }
        _ToDugout(pplayer);
    }
    _FindDestinationBase(pplayer);
    // The batter-runner leaving the box on home plate has not reached a base.
    const bool bBatterAtHome = r->eOnBase == BASE_HOME && r->ePreviousBase == BASE_NULL &&
                               pplayer->iRole == PLAYER_ROLE_BATTER;
    if (r->eOnBase != BASE_NULL && !bBatterAtHome)
    {
        // Standing on second and bound for first, his previous base becomes first, and
        // _FindRunTargetBase then picks first. Left at second, the target would be second, the
        // base he is already on, and he would not leave.
        const bool bBehind = r->eDestinationBase != BASE_NULL && r->eDestinationBase < r->eOnBase;
        r->ePreviousBase = static_cast<Base_enumBase>(bBehind ? r->eOnBase - 1 : r->eOnBase);
    }
    _FindRunTargetBase(pplayer);
    // Counts seconds on the base at 60 steps a second and starts again from zero as soon as he
    // leaves it.
    r->fOnBaseTimer = r->eOnBase != BASE_NULL ? r->fOnBaseTimer + 1.0f / 60.0f : 0.0f;
}

// Stops a runner who is about to run up on another one in his direction of travel. Awards, forces
// and returns must be carried out, so they are exempt.
void _CheckForForcedStop(Player_tPlayer* pplayer)
{
    BaseRunner_tBaseRunner* r = _R(pplayer);
    // Decided afresh on each step, so the stop ends once the other man has moved off.
    r->boolStop = 0;
    if (r->eAwardedBase != BASE_NULL || r->eForcedBase != BASE_NULL ||
        r->eReturnToBase != BASE_NULL || r->eRunTargetBase == BASE_NULL)
    {
        return;
    }
    const bool bForward = r->eRunTargetBase > r->ePreviousBase;
    bool bStop = false;
    for (int iRole = PLAYER_ROLE_BATTER; iRole <= PLAYER_ROLE_RUNNERONTHIRD && !bStop; ++iRole)
    {
        const Player_tPlayer* pother = _OccupiedRole(iRole);
        if (pother == nullptr || pother == pplayer || pother->pbaserunner->boolOut ||
            pother->pcharacter->iState == CHAR_STATE_TODUGOUT)
        {
            continue;
        }
        // Positive when the other man is further along. Running forward at 1.80 behind a man at
        // 1.88, the gap is 0.08, within 0.11, and he stops. Running back, the same test applies
        // with the sign reversed.
        const float fAhead = pother->pbaserunner->fBasePathLocation - r->fBasePathLocation;
        bStop = bForward ? (fAhead > 0.0f && fAhead <= _kNearBase)
                         : (fAhead < 0.0f && fAhead >= -_kNearBase);
    }
    // The runner from first is kept from returning to the bag while the batter is running to it.
    // He stops within 0.11 of first, on either side of it.
    if (!bStop && pplayer->iRole == PLAYER_ROLE_RUNNERONFIRST && r->eSentToBase == BASE_FIRST &&
        Baserunner_IsBatterValidBaserunner() &&
        std::fabs(r->fBasePathLocation - 1.0f) <= _kNearBase)
    {
        bStop = true;
    }
    if (bStop)
    {
        r->boolStop = 1;
        // Clearing the target acts in this same step, while boolStop keeps _FindDestinationBase
        // from following his send order on the next.
        r->eRunTargetBase = BASE_NULL;
    }
}

// ---- Becoming a runner and dropping the bat ----

Motion_eAnim _HomeRunTrot(const Player_tPlayer* pplayer)
{
    // The one player who gets the fixed trot is recognised by id, unless his team is a created
    // one. He gets the right-handed animation whichever side he bats from.
    const Stats_tDBForm* pstats = pplayer->pstats;
    if (pstats != nullptr && pstats->s16GENERAL_ID == _kTrotPlayerId &&
        pstats->s8GEN_TEAMINX != STATS_TEAM_CREATED)
    {
        return Mot_anim_bshomer01_r;
    }
    static constexpr Motion_eAnim _aeLeft[] = {Mot_anim_bshomer01_l, Mot_anim_bshomer02_l,
                                               Mot_anim_bshomer03_l, Mot_anim_bshomer04_l,
                                               Mot_anim_bshomer05_l};
    static constexpr Motion_eAnim _aeRight[] = {Mot_anim_bshomer01_r, Mot_anim_bshomer02_r,
                                                Mot_anim_bshomer03_r, Mot_anim_bshomer04_r,
                                                Mot_anim_bshomer05_r};
    // One draw from 0 to 4 serves both tables, which hold the same five trots for left- and
    // right-handed batters.
    const int i = Game_IntRand() % 5;
    return _BattingLeft(pplayer) ? _aeLeft[i] : _aeRight[i];
}

// Judges from where the ball's path says it will land, while it is still in the air. It takes
// runners on first and second, fewer than two outs, and a landing inside a 125-foot square in fair
// ground, no sooner than frame 160.
bool _InfieldFly(Player_tPlayer* pplayer)
{
    const Ball_tPathEvent& land = Ball_PathData.tEvents[BALL_PATHEVENT_LAND];
    const Vector3_tVector& at = land.vectorBallPosition;
    return _OccupiedRole(PLAYER_ROLE_RUNNERONFIRST) != nullptr &&
           _OccupiedRole(PLAYER_ROLE_RUNNERONSECOND) != nullptr && !_R(pplayer)->boolOut &&
           Game_game.iState == GAME_STATE_HITINAIR && Game_game.iOuts < 2 && land.iValid &&
           at.fX >= 0.0f && at.fX < 125.0f && at.fY >= 0.0f && at.fY < 125.0f && land.iFrame >= 160;
}

// Waits for the bat-drop or swing animation to end and then sends him off as a runner, unless the
// infield fly rule has put him out.
void _UpdateDropBat(Player_tPlayer* pplayer)
{
    BaseRunner_tBaseRunner* r = _R(pplayer);
    Char_tCharacter* pcharacter = pplayer->pcharacter;
    // This bunt starts at half speed in BaseRunner_BecomeBaseRunner, so it is brought up to his
    // own speed while it plays.
    if (pcharacter->eAnim == Mot_anim_bbuntrun1st)
    {
        _SpeedUp(pcharacter, 0.006f, r->fSpeed);
    }
    if (!Char_AnimIsFinished(pcharacter))
    {
        return;
    }
    // An award or a home-run swing leaves no race to first, so he jogs. It is tested first, so
    // neither case can end as an infield fly.
    if (r->eAwardedBase != BASE_NULL || _Is(pcharacter, Mot_motion_B_SwingHomer))
    {
        Char_StartMotionWithSpeed(pcharacter, Mot_motion_BR_Jog, r->fSpeed);
    }
    else if (_InfieldFly(pplayer))
    {
        Event_Publish(EVENT_TYPE_whocaughtflyOut, pplayer->iRole, PLAYER_OUTTYPE_INFIELDFLY);
        Player_Out(pplayer, PLAYER_OUTTYPE_INFIELDFLY);
        // Leaves here so that the state changes below do not make a runner of a batter who has
        // just been put out.
        return;
    }
    else
    {
        Char_StartMotionWithSpeed(pcharacter, Mot_motion_BR_Run, r->fSpeed);
    }
    Char_ChangeState(pcharacter, CHAR_STATE_BASERUN);
    _ChangeRunnerState(pplayer, BASERUNNER_STATE_RUN);
}

// ---- Running to first ----

void _UpdateBaseRunToFirst(Player_tPlayer* pplayer)
{
    // Covers the run through first and the way back to it. _UpdateBaseRun still comes here after
    // he has touched the bag while one of the overrun motions is playing.
    BaseRunner_tBaseRunner* r = _R(pplayer);
    Char_tCharacter* pcharacter = pplayer->pcharacter;
    const float fX = pcharacter->vectorPosition.fX;
    const bool bRunning = _Is(pcharacter, Mot_motion_BR_Run);
    // He is steered towards a point 15 feet ahead that moves with him. From x 75 on he is left to
    // run straight, so he crosses the bag without a late turn.
    if ((bRunning || _Is(pcharacter, Mot_motion_BR_Jog)) && fX < 75.0f)
    {
        // Along the line, a quarter foot into foul ground.
        const Vector2_structVector target = {fX + 15.0f, -0.25f};
        Player_TurnTowardsTarget(pplayer, &target, _kOneDegree);
    }
    if (bRunning)
    {
        // His stride is brought into step with the base.
        const float fP = fX <= 68.936f ? (68.936f - fX) / 12.064f : (81.0f - fX) / 12.064f;
        // The wanted phase reaches the end of a stride at x 68.936 and again at 81.0, one stride
        // of 12.064 feet later. At x 62.904 half a stride remains, so it is 0.5. This has his step
        // ready for the stomp that begins at 81.
        const float fWanted = 1.0f - (fP - std::floor(fP));
        float fDiff = Char_GetAnimUnitTime(pcharacter) - fWanted;
        // Takes the shorter way round the cycle: phase 0.95 against 0.05 gives 0.9, which becomes
        // -0.1.
        fDiff -= std::floor(fDiff + 0.5f);
        // Limits the shift to 0.05 feet a step. If the animation is ahead of the wanted phase he
        // is moved forward, otherwise back.
        fDiff = std::fmax(-0.05f, std::fmin(0.05f, fDiff));
        Vector3_tVector at = pcharacter->vectorPosition;
        at.fX += fDiff;
        Char_AdjustPosition(pcharacter, &at);
        if (BaseRunner_TimeToStartFirstBaseStomp(pplayer))
        {
            Char_StartMotionWithSpeed(pcharacter, Mot_motion_BR_RunPastFirst, r->fSpeed);
        }
    }
    // Sent on after touching first, he gives up the overrun or the return at once and turns for
    // second.
    if (r->ePreviousBase == BASE_FIRST && r->eRunTargetBase > BASE_FIRST && !r->boolOut)
    {
        _TurnAndRun(pplayer);
        r->eHeadingBase = BASE_SECOND;
        return;
    }
    if (_Is(pcharacter, Mot_motion_BR_RunPastFirst))
    {
        if (r->eOnBase == BASE_FIRST)
        {
            // Second becomes his heading although he is running straight on, so a later order to
            // take second counts as going on, not as a reversal that costs speed.
            r->eHeadingBase = BASE_SECOND;
        }
        if (Char_AnimIsFinished(pcharacter))
        {
            // A batter who is out goes into a walk to the right instead of turning back to the
            // bag.
            if (r->boolOut)
            {
                Char_StartAnimWithSpeed(pcharacter, Mot_anim_rnruntowalkright, r->fSpeed);
            }
            else
            {
                Motion_eAnim eAnim = Motion_GetRandomAnim(Mot_motion_BR_ReturnToFirst);
                if (eAnim == Mot_anim_rnturnback2first)
                {
                    eAnim = Mot_anim_rnturnback2first_1;
                }
                Char_StartAnimWithSpeed(pcharacter, eAnim, r->fSpeed);
            }
            r->eHeadingBase = BASE_SECOND;
        }
    }
    else if (_Is(pcharacter, Mot_motion_BR_ReturnToFirst))
    {
        if (Char_AnimIsFinished(pcharacter))
        {
            Char_StartMotionWithSpeed(pcharacter, Mot_motion_G_WalkCycle, r->fSpeed);
        }
    }
    else if (_Is(pcharacter, Mot_motion_G_WalkCycle))
    {
        // Aimed afresh at the bag on each step. He comes from beyond first, so his x falls, and
        // once it is below 89.375 he is put on the base. BaseRunner_BaseRunnersAreStable uses the
        // same limit to recognise a man beyond the bag.
        _TurnToBase(pplayer, BASE_FIRST);
        if (pcharacter->vectorPosition.fX < 89.375f)
        {
            Char_StartMotionWithSpeed(pcharacter, Mot_motion_BR_StandLoop, r->fSpeed);
            _PlaceOnBase(pplayer, BASE_FIRST);
            r->eState = BASERUNNER_STATE_STAND_BASE;
        }
    }
    else if (_Is(pcharacter, Mot_motion_BR_Jog) && fX >= 81.392f)
    {
        // A jogging batter does not run past the bag. He slows to a stand in the pull-up state,
        // which _UpdateSlide_Pullup finishes once first is his previous base.
        Char_StartMotionWithSpeed(pcharacter, Mot_motion_BR_JogToStand, r->fSpeed);
        r->eState = BASERUNNER_STATE_SLIDE_PULLUP;
    }
    // Having reached first he is awarded it, which gives him a destination while he is beyond the
    // bag and lets the stability query count him as on first. _FindDestinationBase drops the award
    // while he touches the base.
    if (r->ePreviousBase == BASE_FIRST && r->eAwardedBase == BASE_NULL)
    {
        r->eAwardedBase = BASE_FIRST;
    }
    // An attempt at second cancels that award, which would otherwise outrank the order and call
    // him back.
    if (r->eAwardedBase == BASE_FIRST && r->eRunTargetBase == BASE_SECOND)
    {
        r->eAwardedBase = BASE_NULL;
    }
}

// ---- Running after first ----

bool _OtherRunnerAtBase(const Player_tPlayer* pplayer, int iBase)
{
    for (int iRole = PLAYER_ROLE_BATTER; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
    {
        const Player_tPlayer* pother = _OccupiedRole(iRole);
        if (pother == nullptr || pother == pplayer || pother->pbaserunner->boolOut ||
            pother->pcharacter->iState != CHAR_STATE_BASERUN)
        {
            continue;
        }
        const BaseRunner_tBaseRunner* o = pother->pbaserunner;
        // The other man must both belong to this base, by running for it or standing on it, and be
        // within 25 feet of it; one who has just set out for it does not prevent a slide.
        if ((o->eRunTargetBase == iBase || o->eOnBase == iBase) &&
            _DistanceToBase(pother, iBase) <= _kSlideTraffic)
        {
            return true;
        }
    }
    return false;
}

// At the slide point: slides, dives back, crashes into the catcher or runs on.
void _Slide(Player_tPlayer* pplayer)
{
    BaseRunner_tBaseRunner* r = _R(pplayer);
    Char_tCharacter* pcharacter = pplayer->pcharacter;
    const int iBase = r->eRunTargetBase;
    // Returning here leaves the state at RUN, which tells _UpdateRun that no slide began and that
    // he should keep running.
    if (_OtherRunnerAtBase(pplayer, iBase) ||
        !BaseRunnerAI_PotentialClosePlayAtBase(pplayer, iBase))
    {
        return;
    }
    const float fSpeed = _Fatigued(pplayer);
    if (iBase == r->ePreviousBase)
    {
        Char_StartAnimWithSpeed(pcharacter, Mot_anim_rndive_2_back, fSpeed);
        _TurnToBase(pplayer, iBase);
    }
    else if (iBase == BASE_HOME)
    {
        // He may run into the catcher just when he is not forced home. The catcher's cover record
        // is given the runner before the collision starts, so that both sides know of it.
        if (r->eForcedBase != BASE_HOME && FielderCover_DecideCatcherCollision())
        {
            Player_tPlayer* pcatcher = Player_applayer[PLAYER_ROLE_CATCHER];
            pcatcher->pfielder->cover.pplayerCollisionBaseRunner = pplayer;
            Char_StartAnimWithSpeed(pcharacter, Mot_anim_rgcollideleft, fSpeed);
            Event_Publish(EVENT_TYPE_playerCollision, 0, 0);
            r->eState = BASERUNNER_STATE_COLLIDE;
            Ump_Avoid();
            return;
        }
        if (r->eForcedBase == BASE_HOME)
        {
            // Only as he reaches the slide point: he runs on through it.
            const float fLast =
                _DistanceToBase(pplayer, iBase) +
                std::sqrt(pcharacter->vectorVelocity.fX * pcharacter->vectorVelocity.fX +
                          pcharacter->vectorVelocity.fY * pcharacter->vectorVelocity.fY) /
                    60.0f;
            // fLast estimates where he was one step ago. At 20.6 feet and 30 feet a second it is
            // 21.1, outside the window, so the event goes out; a step later it is 20.6 and nothing
            // is sent. That keeps it to one event per approach.
            if (fLast > _kSlideFar)
            {
                Event_Publish(EVENT_TYPE_playerSlide, 0, 0);
            }
            // The state stays RUN, so no slide plays and he crosses the plate at a run.
            return;
        }
        Char_StartAnimWithSpeed(
            pcharacter, (Game_IntRand() & 1) != 0 ? Mot_anim_rnslidehome_1 : Mot_anim_rnslidehome_2,
            fSpeed);
    }
    else
    {
        if (BaseRunner_QueryForDoublePlaySlide(pplayer, 1.5f))
        {
            Char_StartAnimWithSpeed(pcharacter, Mot_anim_rndoubleplayslide, fSpeed);
        }
        else
        {
            // The chance of going in head first rises with speed: none up to 1.07, even at 1.11
            // and certain at 1.15. By the formula in BaseRunner_Init those are ratings of 60, 80
            // and 100.
            const float fHeadFirst = std::fmax(0.0f, std::fmin(1.0f, (r->fSpeed - 1.07f) / 0.08f));
            const float fR = Game_FloatRand();
            Char_StartAnimWithSpeed(
                pcharacter, fR < fHeadFirst ? Mot_anim_rndive_1 : Mot_anim_rnrunslide, fSpeed);
        }
        _TurnToBase(pplayer, iBase);
    }
    // Hands him to _UpdateSlide_Pullup and tells the caller that a slide has begun.
    r->eState = BASERUNNER_STATE_SLIDE_PULLUP;
}

// A ladder of cases that mostly end the step: leadoff and walk-back motions first, then arrival on
// a base, rounding, reversal, slide or pull-up, and holding. Steering comes last, for a runner
// none of these stopped. The order matters, as rounding must settle the heading before the
// reversal test compares it.
void _UpdateRun(Player_tPlayer* pplayer)
{
    BaseRunner_tBaseRunner* r = _R(pplayer);
    Char_tCharacter* pcharacter = pplayer->pcharacter;
    if (_InLeadoffMotion(pcharacter))
    {
        // During a steal the leadoff code stays in charge, even of runners who are already in the
        // running state.
        if (BaseRunner_IsAnyRunnerStealing() != nullptr)
        {
            _UpdateLeadoff(pplayer);
            return;
        }
        if (r->eRunTargetBase != BASE_NULL && r->eRunTargetBase == r->ePreviousBase)
        {
            const int iBase = r->ePreviousBase;
            // Going back from a lead he picks the pace by the danger: a dive if the play looks
            // close, a run if the ball is less than 80 from the base in time, and otherwise a
            // walk.
            if (BaseRunnerAI_PotentialClosePlayAtBase(pplayer, iBase))
            {
                _SetFudgeFactor(pplayer);
                Char_StartAnimWithSpeed(pcharacter, _StationDiveBack(r), 1.0f);
                r->eState = BASERUNNER_STATE_SLIDE_PULLUP;
            }
            else if (_IsRunnerBase(iBase) && tAiData.iBallTimeToBase[iBase] < 80)
            {
                _TurnToBase(pplayer, iBase);
                _StartRun(pplayer);
            }
            else
            {
                _StartLeadoffWalkBack(pplayer);
            }
        }
        else if (r->eRunTargetBase != BASE_NULL)
        {
            Char_StartMotionWithSpeed(pcharacter, Mot_motion_BR_LeadoffRun, r->fSpeed);
        }
        r->eHeadingBase = r->eRunTargetBase;
        return;
    }
    // A stealing runner leaves the leadoff run at three quarters of his speed. The speed-up of
    // 0.005 a step further down restores the rest, in about 50 steps for a speed of 1.0.
    if (_Is(pcharacter, Mot_motion_BR_LeadoffRun) && Char_AnimIsFinished(pcharacter))
    {
        Char_StartMotionWithSpeed(pcharacter, Mot_motion_BR_Run,
                                  r->boolStealing ? 0.75f * r->fSpeed : r->fSpeed);
    }
    if (_Is(pcharacter, Mot_motion_BR_WalkBack))
    {
        const int iBase = r->ePreviousBase;
        if (Char_AnimIsFinished(pcharacter))
        {
            Char_AdjustDirection(pcharacter, _GetOnBaseStandDirection(iBase));
            Char_StartMotionWithSpeed(pcharacter, Mot_motion_BR_StandLoop, r->fSpeed);
            r->eState = BASERUNNER_STATE_STAND_BASE;
        }
        else if (r->eRunTargetBase != BASE_NULL && r->eRunTargetBase == iBase + 1)
        {
            _TurnToBase(pplayer, r->eRunTargetBase);
            // Early in the walk back he goes through the hold-to-run motion; from 0.55 of the way
            // he starts to run directly.
            if (Char_GetAnimUnitTime(pcharacter) < 0.55f)
            {
                Char_StartMotionWithSpeed(pcharacter, Mot_motion_BR_HoldContinue, r->fSpeed);
            }
            else
            {
                _StartRun(pplayer);
            }
            _ChangeRunnerState(pplayer, BASERUNNER_STATE_RUN);
        }
        else if (_IsRunnerBase(iBase) && Fielder_fielders.iThrowTargetBase == iBase &&
                 tAiData.iBallTimeToBase[iBase] + 5 < pplayer->iFramesToBase[iBase])
        {
            // A throw is coming to his base and would beat him by more than 5 frames, so walking
            // will not do. With the ball 40 away and him 50, 45 < 50 and he runs.
            _TurnToBase(pplayer, iBase);
            _StartRun(pplayer);
        }
        return;
    }
    if (_Is(pcharacter, Mot_motion_BR_DiveBack))
    {
        r->eState = BASERUNNER_STATE_SLIDE_PULLUP;
        return;
    }
    // On a base with a target behind his heading he can turn on the spot, without the
    // change-of-direction motion and without adding to iDirChange.
    if (r->eOnBase != BASE_NULL && r->eRunTargetBase != BASE_NULL &&
        r->eRunTargetBase < r->eHeadingBase)
    {
        _TurnAndRun(pplayer);
        return;
    }
    if ((_Is(pcharacter, Mot_motion_BR_HoldContinue) ||
         _Is(pcharacter, Mot_motion_BR_HoldGoBack)) &&
        Char_AnimIsFinished(pcharacter))
    {
        _StartRun(pplayer);
    }
    else if (_Is(pcharacter, Mot_motion_BR_RunAccel))
    {
        if (r->eOnBase != BASE_NULL && r->eRunTargetBase == BASE_NULL)
        {
            _Stand(pplayer);
            return;
        }
        if (Char_AnimIsFinished(pcharacter))
        {
            _StartRun(pplayer);
        }
    }
    else if (_Is(pcharacter, Mot_motion_BR_StandLoop))
    {
        r->eState = BASERUNNER_STATE_STAND_BASE;
        return;
    }
    // Brings a stealing runner up to full speed gradually, while he is in the normal run.
    if (r->boolStealing && _Is(pcharacter, Mot_motion_BR_Run))
    {
        _SpeedUp(pcharacter, 0.005f, r->fSpeed);
    }
    if (r->eOnBase != BASE_NULL && r->eRunTargetBase == BASE_NULL)
    {
        // At home he slows to a jog. With the ball still in the air he may yet have to go back, so
        // he waits instead of leaving for the dugout.
        if (r->eOnBase == BASE_HOME)
        {
            Char_StartMotionWithSpeed(pcharacter, Mot_motion_BR_RunToJog, r->fSpeed);
            if (Game_game.iState == GAME_STATE_HITINAIR)
            {
                r->eState = BASERUNNER_STATE_WAIT_FOR_FIELDED;
            }
            else
            {
                _ToDugout(pplayer);
            }
        }
        else
        {
            _Stand(pplayer);
        }
        return;
    }
    // Within half a foot of the base the new target becomes his heading while he still touches it,
    // so he does not leave it with a mismatch that would read as a reversal.
    if (r->eOnBase != BASE_NULL && r->eRunTargetBase != r->eHeadingBase &&
        Coll_CheckPositionVsBase(&pcharacter->vectorPosition, r->eOnBase, 0.5f))
    {
        // Rounding the base.
        _TurnToBase(pplayer, r->eRunTargetBase);
        r->eHeadingBase = r->eRunTargetBase;
    }
    if (r->eOnBase == BASE_NULL && r->eRunTargetBase != BASE_NULL &&
        r->ePreviousBase == r->eHeadingBase && r->eRunTargetBase == r->eHeadingBase + 1 &&
        r->fBasePathLocation - static_cast<float>(r->eHeadingBase) < 0.11f)
    {
        // Just past the base he ran for, which he touched, and already turned on to the next
        // one, passing outside the half foot that rounds it: he has rounded it, not changed his
        // mind.
        r->eHeadingBase = r->eRunTargetBase;
    }
    if (r->eOnBase == BASE_NULL && r->eRunTargetBase != BASE_NULL &&
        r->eRunTargetBase != r->eHeadingBase)
    {
        // A change of mind.
        Char_StartMotionWithSpeed(pcharacter, Mot_motion_BR_ChangeDirection,
                                  _kHurry * _Fatigued(pplayer));
        // Counted for Baserunner_QueryFatiguedRunnerSpeed, which slows him from the third change
        // on.
        ++r->iDirChange;
        r->eState = BASERUNNER_STATE_TURN;
        r->eTurnTargetBase = r->eRunTargetBase;
        r->eHeadingBase = r->eRunTargetBase;
        return;
    }
    // Sliding and pulling up are for the base where he means to stop. With a destination further
    // on, the two differ and he runs through.
    if (r->eRunTargetBase != BASE_NULL && r->eRunTargetBase == r->eDestinationBase)
    {
        const int iBase = r->eRunTargetBase;
        const float fD = _DistanceToBase(pplayer, iBase);
        if (fD >= _kSlideNear && fD <= _kSlideFar)
        {
            _Slide(pplayer);
            // _Slide may decline, and he then goes on to the steering below in this same step.
            if (r->eState != BASERUNNER_STATE_RUN)
            {
                return;
            }
        }
        else if (fD >= _kPullUpNear && fD <= _kPullUpFar && iBase != BASE_HOME &&
                 r->eAwardedBase < iBase &&
                 (r->eSentToBase == iBase || r->eSentToBase == BASE_NULL))
        {
            // About eight feet out he slows to a stand if nothing sends him further. The plate is
            // excluded because he runs through it, and so is an awarded base, which puts him under
            // no threat.
            Char_StartAnimWithSpeed(pcharacter,
                                    iBase == r->ePreviousBase ? Mot_anim_rnruntostand_back
                                                              : Mot_anim_rnruntostand,
                                    _Fatigued(pplayer));
            _TurnToBase(pplayer, iBase);
            r->eState = BASERUNNER_STATE_SLIDE_PULLUP;
            return;
        }
    }
    // Without a target between bases he stops where he is. The heading is kept, so _UpdateHold can
    // tell whether the next order means going on or going back.
    if (r->eRunTargetBase == BASE_NULL)
    {
        if (!_InLeadoffMotion(pcharacter))
        {
            Char_StartMotionWithSpeed(pcharacter, Mot_motion_BR_Hold, _Fatigued(pplayer));
        }
        r->eState = BASERUNNER_STATE_HOLD;
        return;
    }
    if (_Is(pcharacter, Mot_motion_BR_Run) || _Is(pcharacter, Mot_motion_BR_Jog))
    {
        const float fWhole = std::floor(r->fBasePathLocation);
        float fF = r->fBasePathLocation - fWhole;
        // A whole number is read as the end of a path, so 2.0 gives 1 instead of 0, and he is
        // turned fully towards his base below.
        if (fF == 0.0f && r->fBasePathLocation > 0.0f)
        {
            fF = 1.0f;
        }
        const int iFrom = r->ePreviousBase;
        const int iTo = r->eRunTargetBase;
        if (fF < 0.75f && iTo > iFrom && iFrom < BASE_BASES && iTo < BASE_BASES)
        {
            const Vector3_tVector& a = Base_avectorBasePositions[iFrom];
            const Vector3_tVector& b = Base_avectorBasePositions[iTo];
            // Aims at a point on the base line three tenths of the path ahead of him: at 0.2 it is
            // the midpoint. With a degree of turn a step, a runner who rounded wide eases back to
            // the line. From 0.75 on, or going back, he faces the base directly.
            const float t = fF + 0.3f;
            const Vector2_structVector target = {a.fX + (b.fX - a.fX) * t,
                                                 a.fY + (b.fY - a.fY) * t};
            Player_TurnTowardsTarget(pplayer, &target, _kOneDegree);
        }
        else
        {
            _TurnToBase(pplayer, iTo);
        }
    }
}

void _UpdateHold(Player_tPlayer* pplayer)
{
    BaseRunner_tBaseRunner* r = _R(pplayer);
    Char_tCharacter* pcharacter = pplayer->pcharacter;
    if (_InLeadoffMotion(pcharacter))
    {
        // HOLD leaves the heading as it was, so a target equal to it means carrying on with the
        // run, and a different one means walking back to the base.
        if (r->eRunTargetBase != BASE_NULL && r->eRunTargetBase == r->eHeadingBase)
        {
            Char_StartMotionWithSpeed(pcharacter, Mot_motion_BR_LeadoffRun,
                                      _kHurry * _Fatigued(pplayer));
            ++r->iDirChange;
            _ChangeRunnerState(pplayer, BASERUNNER_STATE_RUN);
        }
        else if (r->eRunTargetBase != BASE_NULL)
        {
            _StartLeadoffWalkBack(pplayer);
        }
        return;
    }
    const bool bHoldDone = _Is(pcharacter, Mot_motion_BR_Hold) && Char_AnimIsFinished(pcharacter);
    // The stop has played out and no order has come, so he waits in the loop until one does.
    if (bHoldDone && r->eRunTargetBase == BASE_NULL)
    {
        Char_StartMotionWithSpeed(pcharacter, Mot_motion_BR_HoldLoop, r->fSpeed);
        return;
    }
    if ((bHoldDone || _Is(pcharacter, Mot_motion_BR_HoldLoop)) && r->eRunTargetBase != BASE_NULL)
    {
        // Continuing and going back have motions of their own, both hurried. Either one counts as
        // a change of direction, so repeated stopping and starting tires him too.
        Char_StartMotionWithSpeed(pcharacter,
                                  r->eRunTargetBase == r->eHeadingBase ? Mot_motion_BR_HoldContinue
                                                                       : Mot_motion_BR_HoldGoBack,
                                  _kHurry * _Fatigued(pplayer));
        ++r->iDirChange;
        _ChangeRunnerState(pplayer, BASERUNNER_STATE_RUN);
    }
}

// Waits for the turning motion to end before looking at the orders again, so a new order cannot
// cut a turn short.
void _UpdateTurn(Player_tPlayer* pplayer)
{
    BaseRunner_tBaseRunner* r = _R(pplayer);
    Char_tCharacter* pcharacter = pplayer->pcharacter;
    if (!Char_AnimIsFinished(pcharacter))
    {
        return;
    }
    // The order changed again during the turn. He turns once more, pays for another change, and
    // stays in the TURN state.
    if (r->eRunTargetBase != BASE_NULL && r->eRunTargetBase != r->eHeadingBase)
    {
        Char_StartMotionWithSpeed(pcharacter, Mot_motion_BR_ChangeDirection,
                                  _kHurry * _Fatigued(pplayer));
        ++r->iDirChange;
        r->eTurnTargetBase = r->eRunTargetBase;
        r->eHeadingBase = r->eRunTargetBase;
        return;
    }
    if (r->eRunTargetBase != BASE_NULL)
    {
        // He sets off facing the base: a change of mind that came while he was still turning
        // back (sent on again half-way round) turned him from a sideways facing, and at the
        // run's degree a frame he swung out in a loop wide of the base path.
        _TurnAndRun(pplayer);
    }
    else
    {
        Char_StartMotionWithSpeed(pcharacter, Mot_motion_BR_Hold, _kHurry * _Fatigued(pplayer));
        r->eState = BASERUNNER_STATE_HOLD;
    }
    r->eTurnTargetBase = BASE_NULL;
}

// Sees a slide, dive, walk-back or pull-up through to its end, then stands him on the base or
// sends him on. Some motions may be cut short when a new target is waiting.
void _UpdateSlide_Pullup(Player_tPlayer* pplayer)
{
    BaseRunner_tBaseRunner* r = _R(pplayer);
    Char_tCharacter* pcharacter = pplayer->pcharacter;
    if (r->boolOut)
    {
        _ToDugout(pplayer);
        return;
    }
    if ((_Is(pcharacter, Mot_motion_BR_Leadoff_Dive_Back) ||
         _Is(pcharacter, Mot_motion_BR_WalkBack)) &&
        (r->v2FudgeFactor.fX != 0.0f || r->v2FudgeFactor.fY != 0.0f))
    {
        _FudgeSlideBack(pplayer);
    }
    if (Char_AnimIsFinished(pcharacter))
    {
        if (r->eOnBase == BASE_HOME)
        {
            // The run is not settled while the ball is in the air, and a foul sends him back, so
            // in both cases he stays on the field.
            if (Game_game.iState == GAME_STATE_HITINAIR || Game_game.iState == GAME_STATE_FOUL)
            {
                r->eState = BASERUNNER_STATE_WAIT_FOR_FIELDED;
            }
            else
            {
                _ToDugout(pplayer);
            }
            return;
        }
        if (r->eOnBase != BASE_NULL)
        {
            Char_AdjustDirection(pcharacter, _GetOnBaseStandDirection(r->eOnBase));
        }
        if (r->eRunTargetBase == BASE_NULL)
        {
            Char_StartMotionWithSpeed(pcharacter, Mot_motion_BR_StandLoop, r->fSpeed);
            r->eState = BASERUNNER_STATE_STAND_BASE;
            return;
        }
        // Without a base under him, the direction is judged from the last one reached. On first
        // with second as target, 2 > 1 and he accelerates from a standstill; otherwise he turns
        // and runs back.
        const int iFrom = r->eOnBase != BASE_NULL ? r->eOnBase : r->ePreviousBase;
        if (r->eRunTargetBase > iFrom)
        {
            _TurnToBase(pplayer, r->eRunTargetBase);
            Char_StartMotionWithSpeed(pcharacter, Mot_motion_BR_RunAccel,
                                      _kHurry * _Fatigued(pplayer));
            _ChangeRunnerState(pplayer, BASERUNNER_STATE_RUN);
        }
        else
        {
            _TurnAndRun(pplayer);
        }
        return;
    }
    if (_Is(pcharacter, Mot_motion_BR_WalkBack) && r->eRunTargetBase != BASE_NULL &&
        r->eRunTargetBase == r->ePreviousBase + 1)
    {
        _TurnToBase(pplayer, r->eRunTargetBase);
        Char_StartMotionWithSpeed(pcharacter, Mot_motion_BR_HoldContinue, r->fSpeed);
        _ChangeRunnerState(pplayer, BASERUNNER_STATE_RUN);
        return;
    }
    // With a new target he may leave before the motion ends: past 0.7 of a motion that brings him
    // to his feet, or at any point when stopping at the base. The other slides play out, as he is
    // still on the ground.
    if (r->eOnBase != BASE_NULL && r->eRunTargetBase != BASE_NULL)
    {
        const bool bStandUp = _Is(pcharacter, Mot_motion_BR_SlideStand) ||
                              _Is(pcharacter, Mot_motion_BR_JogToStand) ||
                              _Is(pcharacter, Mot_motion_BR_DiveBack) ||
                              _Is(pcharacter, Mot_motion_BR_Leadoff_Dive_Back);
        if ((bStandUp && Char_GetAnimUnitTime(pcharacter) > 0.7f) ||
            _Is(pcharacter, Mot_motion_BR_StopAtBase))
        {
            const Vector3_tVector& at = pcharacter->vectorPosition;
            const Vector3_tVector& to = Base_avectorBasePositions[r->eRunTargetBase];
            r->fAiDir = std::atan2(to.fY - at.fY, to.fX - at.fX);
            _TurnAndRun(pplayer);
        }
        return;
    }
    // A slide that ends in a jog has him up after its first half, so he can run on even though he
    // has not touched the base.
    if (r->eOnBase == BASE_NULL && r->eRunTargetBase != BASE_NULL &&
        _Is(pcharacter, Mot_motion_BR_SlideJog) && Char_GetAnimUnitTime(pcharacter) > 0.5f)
    {
        _TurnAndRun(pplayer);
    }
}

// Keeps a runner who has reached the plate on the field until the hit is decided: he goes back to
// his run target when it is fielded, jogs back on a foul, and leaves for the dugout in other
// states.
void _UpdateWaitForFielded(Player_tPlayer* pplayer)
{
    BaseRunner_tBaseRunner* r = _R(pplayer);
    Char_tCharacter* pcharacter = pplayer->pcharacter;
    if (Game_game.iState == GAME_STATE_FIELDED)
    {
        _TurnAndRun(pplayer);
        return;
    }
    if (Game_game.iState == GAME_STATE_FOUL)
    {
        if (!_Is(pcharacter, Mot_motion_BR_Jog))
        {
            Char_StartMotionWithSpeed(pcharacter, Mot_motion_BR_Jog, r->fSpeed);
        }
    }
    else if (Game_game.iState != GAME_STATE_HITINAIR)
    {
        _ToDugout(pplayer);
        return;
    }
    // While the ball is up he slows by stages, from run to jog to stand; the last stage loops
    // until the game state changes.
    if (_Is(pcharacter, Mot_motion_BR_RunToJog) && Char_AnimIsFinished(pcharacter))
    {
        Char_StartMotionWithSpeed(pcharacter, Mot_motion_BR_JogToStand, r->fSpeed);
    }
    else if (_Is(pcharacter, Mot_motion_BR_JogToStand) && Char_AnimIsFinished(pcharacter))
    {
        Char_StartMotionWithSpeed(pcharacter, Mot_motion_BR_StandLoop, r->fSpeed);
    }
    else if (_Is(pcharacter, Mot_motion_BR_Jog) && _IsRunnerBase(r->eDestinationBase))
    {
        const Vector3_tVector& to = Base_avectorBasePositions[r->eDestinationBase];
        const Vector2_structVector target = {to.fX, to.fY};
        // Turns him by at most two and a half degrees a step, so he curves towards his base
        // instead of swinging round at once.
        Player_TurnTowardsTarget(pplayer, &target, _kTwoAndAHalfDegrees);
    }
}

void _UpdateBaseRunAfterFirst(Player_tPlayer* pplayer)
{
    BaseRunner_tBaseRunner* r = _R(pplayer);
    Char_tCharacter* pcharacter = pplayer->pcharacter;
    // Remembers that he was already well on his way into a double play at second. Should he be put
    // out there, _UpdateToDugout uses it to let him finish the run and slide instead of breaking
    // off.
    if (BaseRunner_QueryForDoublePlaySlide(pplayer, 1.5f) && r->fBasePathLocation > 1.5f &&
        r->fBasePathLocation < 1.9f)
    {
        r->boolContinuation = 1;
    }
    // The steal is over once the ball is hit in the air or loose, or he has a base under him. This
    // also ends the speed-up in _UpdateRun.
    if (Game_game.iState == GAME_STATE_HITINAIR || Game_game.iState == GAME_STATE_LOOSEBALL ||
        r->eOnBase != BASE_NULL)
    {
        r->boolStealing = 0;
    }
    // Done once, on entering the stop, so the loop is not restarted on each step. The target has
    // just been cleared, so he is turned by his heading. A man standing on a base is left alone.
    if (r->boolStop && r->eState != BASERUNNER_STATE_STOP &&
        r->eState != BASERUNNER_STATE_STAND_BASE)
    {
        Char_StartMotionWithSpeed(pcharacter, Mot_motion_BR_HoldLoop, _Fatigued(pplayer));
        _TurnToBase(pplayer, r->eHeadingBase);
        r->eState = BASERUNNER_STATE_STOP;
    }
    switch (r->eState)
    {
    // A runner sent into BASERUN before his leadoff set a running state runs: without a state
    // he would never move and the play would never end.
    case BASERUNNER_STATE_NULL:
    case BASERUNNER_STATE_RUN: _UpdateRun(pplayer); break;
    case BASERUNNER_STATE_HOLD: _UpdateHold(pplayer); break;
    case BASERUNNER_STATE_STOP:
        // The target returns when the man in his way has moved on and his orders apply again.
        if (r->eRunTargetBase != BASE_NULL)
        {
            if (_Is(pcharacter, Mot_motion_BR_HoldLoop))
            {
                Char_StartMotionWithSpeed(pcharacter,
                                          r->eRunTargetBase == r->eHeadingBase
                                              ? Mot_motion_BR_HoldContinue
                                              : Mot_motion_BR_HoldGoBack,
                                          _kHurry * _Fatigued(pplayer));
                ++r->iDirChange;
            }
            else
            {
                _TurnToBase(pplayer, r->eRunTargetBase);
                _StartRun(pplayer);
            }
            _ChangeRunnerState(pplayer, BASERUNNER_STATE_RUN);
        }
        break;
    case BASERUNNER_STATE_TURN: _UpdateTurn(pplayer); break;
    case BASERUNNER_STATE_SLIDE_PULLUP: _UpdateSlide_Pullup(pplayer); break;
    case BASERUNNER_STATE_STAND_BASE:
        if (r->eRunTargetBase != BASE_NULL)
        {
            _TurnToBase(pplayer, r->eRunTargetBase);
            // Going back to an earlier base he runs at once; going forward he starts with the
            // acceleration motion at the hurried speed.
            if (r->eRunTargetBase < r->ePreviousBase ||
                (r->eOnBase != BASE_NULL && r->eRunTargetBase < r->eOnBase))
            {
                _StartRun(pplayer);
            }
            else
            {
                Char_StartMotionWithSpeed(pcharacter, Mot_motion_BR_RunAccel,
                                          _kHurry * _Fatigued(pplayer));
            }
            _ChangeRunnerState(pplayer, BASERUNNER_STATE_RUN);
        }
        break;
    case BASERUNNER_STATE_COLLIDE:
        // After the collision he leaves for the dugout once he has finished falling; no other
        // order is looked at here.
        if (Char_AnimIsFinished(pcharacter))
        {
            _ToDugout(pplayer);
        }
        break;
    case BASERUNNER_STATE_WAIT_FOR_FIELDED: _UpdateWaitForFielded(pplayer); break;
    default: break;
    }
    // Catches a runner who has scored but was left in the running state. One who is forced on
    // stays, and so does everyone while the ball is in the air. The state is tested again because
    // a handler above may already have sent him off.
    if (r->ePreviousBase == BASE_HOME && r->eForcedBase == BASE_NULL &&
        Game_game.iState != GAME_STATE_HITINAIR && pcharacter->iState == CHAR_STATE_BASERUN)
    {
        _ToDugout(pplayer);
    }
}

void _UpdateBaseRun(Player_tPlayer* pplayer)
{
    BaseRunner_tBaseRunner* r = _R(pplayer);
    Char_tCharacter* pcharacter = pplayer->pcharacter;
    pcharacter->boolDraw = 1;
    // Must come before the shared-base test, which looks just at runners without a target: the
    // stop may clear this runner's target in this very step.
    _CheckForForcedStop(pplayer);
    _SettleSharedBase(pplayer);
    // The motions are tested as well as the base, because a batter who overruns first already has
    // it as previous base but still has to finish the run past it and the walk back.
    if (r->ePreviousBase == BASE_NULL || _Is(pcharacter, Mot_motion_G_WalkCycle) ||
        _Is(pcharacter, Mot_motion_BR_WalkToStand) || _Is(pcharacter, Mot_motion_BR_RunPastFirst) ||
        _Is(pcharacter, Mot_motion_BR_ReturnToFirst))
    {
        _UpdateBaseRunToFirst(pplayer);
    }
    else
    {
        _UpdateBaseRunAfterFirst(pplayer);
    }
}

// ---- To the dugout ----

bool _IsAny(const Char_tCharacter* pcharacter, std::initializer_list<Motion_eMotion> aeMotions)
{
    for (const Motion_eMotion eMotion : aeMotions)
    {
        if (pcharacter->eMotion == eMotion)
        {
            return true;
        }
    }
    return false;
}

// Works by the motion he is in: each group waits for its animation to end and starts the next,
// until he jogs or walks. Then he is steered to the dugout steps.
void _UpdateToDugout(Player_tPlayer* pplayer)
{
    BaseRunner_tBaseRunner* r = _R(pplayer);
    Char_tCharacter* pcharacter = pplayer->pcharacter;
    const bool bFinished = Char_AnimIsFinished(pcharacter) != 0;
    const int bMirror = _BattingLeft(pplayer) ? 1 : 0;
    // This is the loop started below when he arrives, so he has nothing left to do.
    if (_Is(pcharacter, Mot_motion_F_WOBallLoop))
    {
        return;
    }
    // With the third out every runner leaves after his own delay (30..59 steps); one leading
    // off counts it on the game state's clock (below).
    const int iDelay = pplayer->pfielder != nullptr ? pplayer->pfielder->iBehaviorTimer : 0;
    // The delay counts from his entry into this state, and until it has passed he keeps his
    // present motion.
    if (Game_game.iOuts >= 3 && !_InLeadoffMotion(pcharacter) && pcharacter->iStateFrame < iDelay)
    {
        return;
    }
    if (_IsAny(pcharacter, {Mot_motion_B_Swing, Mot_motion_B_PowerSwing, Mot_motion_B_SwingAtBall,
                            Mot_motion_B_SlapBunt, Mot_motion_B_SlapBuntLoop}))
    {
        // The swing ends before the strike-out reaction starts, mirrored for a left-handed batter.
        if (bFinished)
        {
            Char_StartMotionWithMirror(pcharacter, Mot_motion_B_SwingStrikeOut, bMirror);
        }
        return;
    }
    if (_IsAny(pcharacter, {Mot_motion_B_BuntForHitHighMiss, Mot_motion_B_BuntForHitMediumMiss,
                            Mot_motion_B_BuntForHitLowMiss, Mot_motion_B_AvoidMiss,
                            Mot_motion_B_StepOutQuickLoop}))
    {
        return;
    }
    // A batter put out near first, beyond x 70 and facing within 45 degrees of the line, runs on
    // through the bag instead of pulling up in front of it.
    if (pplayer->iRole == PLAYER_ROLE_BATTER && r->ePreviousBase == BASE_NULL &&
        _Is(pcharacter, Mot_motion_BR_Run) && pcharacter->vectorPosition.fX > 70.0f &&
        std::fabs(Trig_NormalizeSignedAngle(pcharacter->fDirection)) <= 0.785398f)
    {
        if (BaseRunner_TimeToStartFirstBaseStomp(pplayer))
        {
            Char_StartMotionWithSpeed(pcharacter, Mot_motion_BR_RunPastFirst, r->fSpeed);
        }
        return;
    }
    // A runner forced out at second who was already committed keeps running and slides at the
    // usual distance. With the third out this does not apply, and he slows down as the others do.
    if (pplayer->iRole == PLAYER_ROLE_RUNNERONFIRST && _Is(pcharacter, Mot_motion_BR_Run) &&
        r->eHeadingBase == BASE_SECOND && r->boolContinuation && Game_game.iOuts < 3 &&
        BaseRunner_QueryForDoublePlaySlide(pplayer, 1.5f))
    {
        const float fD = _DistanceToBase(pplayer, BASE_SECOND);
        if (fD >= _kSlideNear && fD <= _kSlideFar)
        {
            Char_StartAnimWithSpeed(pcharacter, Mot_anim_rndoubleplayslide, _Fatigued(pplayer));
        }
        return;
    }
    if (_IsAny(pcharacter,
               {Mot_motion_BR_Run, Mot_motion_BR_LeadoffRun, Mot_motion_BR_ChangeDirection,
                Mot_motion_B_SwingContact, Mot_motion_B_BuntContact, Mot_motion_BR_RunPastFirst}))
    {
        if (bFinished)
        {
            Char_StartMotionWithSpeed(pcharacter, Mot_motion_BR_RunToJog, r->fSpeed);
        }
        return;
    }
    // Leads from the foul-ball reaction through stepping out to its loop, one stage per finished
    // animation.
    if (_Is(pcharacter, Mot_motion_B_StepOutQuick) || _Is(pcharacter, Mot_motion_B_FoulBall))
    {
        if (bFinished)
        {
            Char_StartMotionWithMirror(pcharacter,
                                       _Is(pcharacter, Mot_motion_B_FoulBall)
                                           ? Mot_motion_B_StepOutQuick
                                           : Mot_motion_B_StepOutQuickLoop,
                                       bMirror);
        }
        return;
    }
    if (_IsAny(pcharacter,
               {Mot_motion_BR_SlideJog, Mot_motion_BR_SlideStand, Mot_motion_BR_RunToJog,
                Mot_motion_BR_DiveBack, Mot_motion_BR_Leadoff_Dive_Back,
                Mot_motion_BR_CollideCatcher, Mot_motion_B_SwingStrikeOut, Mot_motion_B_NoSwingOut,
                Mot_motion_B_SwingCheckOut, Mot_motion_B_BuntCheckOut, Mot_motion_B_BuntStrikeOut,
                Mot_motion_BR_RunToWalk, Mot_motion_F_WOBallToIdle}))
    {
        // Motions that end in a walk or idle lead to a walk; slides, collisions and strike-out
        // reactions lead to a jog.
        if (bFinished)
        {
            const Motion_eMotion eNext =
                _IsAny(pcharacter, {Mot_motion_BR_RunToWalk, Mot_motion_F_WOBallToIdle})
                    ? Mot_motion_G_WalkCycle
                    : Mot_motion_BR_Jog;
            Char_StartMotionWithSpeed(pcharacter, eNext, r->fSpeed);
        }
        return;
    }
    if (!_Is(pcharacter, Mot_motion_BR_Jog) && !_Is(pcharacter, Mot_motion_G_WalkCycle))
    {
        // A runner caught leading off by the third out stands easy before he walks in. The game
        // state's clock is used because his motion, not his time in this state, exempted him from
        // the delay above.
        if (Game_game.iOuts >= 3 && _InLeadoffMotion(pcharacter))
        {
            if (Game_game.iStateFrame >= iDelay)
            {
                Char_StartMotion(pcharacter, Mot_motion_F_WOBallToIdle);
            }
            return;
        }
        Char_StartMotionWithSpeed(pcharacter, Mot_motion_BR_Jog, r->fSpeed);
    }
    Vector3_tVector goal;
    CollPlayfield_GetDugoutSteps(pplayer->pteam != nullptr ? pplayer->pteam->boolHomeTeam : 0,
                                 &goal);
    const Vector2_structVector target = {goal.fX, goal.fY};
    Player_TurnTowardsTarget(pplayer, &target, _kTwoAndAHalfDegrees);
    const float fDx = goal.fX - pcharacter->vectorPosition.fX;
    const float fDy = goal.fY - pcharacter->vectorPosition.fY;
    // The stopping distance depends on the role, so that players do not all halt on one spot: 5
    // feet for the man from third, 8 from second, 11 from first and 14 for the batter.
    const float fNear =
        5.0f + 3.0f * static_cast<float>(PLAYER_ROLE_RUNNERONTHIRD - pplayer->iRole);
    if (std::sqrt(fDx * fDx + fDy * fDy) < fNear)
    {
        Char_StartMotion(pcharacter, Mot_motion_F_WOBallLoop);
    }
}

// The batted ball has come down in play: a chopper off the plate that bounced fair, fielded or
// not. Its direction off the bat no longer tells a foul; the batter runs until one is called.
bool _BallDownInPlay()
{
    // The state alone decides, so a ball counts as down in play from the moment it is on the
    // ground until the game leaves these states.
    const int iState = Game_game.iState;
    return iState == GAME_STATE_HITONGROUND || iState == GAME_STATE_FIELDED ||
           iState == GAME_STATE_THROWN || iState == GAME_STATE_LOOSEBALL;
}
}  // namespace

// Makes a runner of the batter, in a way that depends on the swing or bunt he is in. A clear foul
// is the exception: he gets his orders for first but stays a batter. In other motions, as on an
// award, he goes to DROPBAT without a new animation.
void BaseRunner_BecomeBaseRunner(Player_tPlayer* pplayer)
{
    if (pplayer == nullptr || pplayer->pbaserunner == nullptr || pplayer->pcharacter == nullptr)
    {
        return;
    }
    BaseRunner_tBaseRunner* r = _R(pplayer);
    Char_tCharacter* pcharacter = pplayer->pcharacter;
    // Keeps the awarded base, which the next test needs: a batter with an award goes to first on
    // that, and any other is forced there.
    BaseRunner_ResetState(pplayer, 0);
    if (r->eAwardedBase == BASE_NULL)
    {
        r->eForcedBase = BASE_FIRST;
    }
    // Set before the state change at the end, which copies the run target into his heading.
    r->eRunTargetBase = BASE_FIRST;
    r->eDestinationBase = BASE_FIRST;
    const bool bLeft = _BattingLeft(pplayer);
    const int bMirror = bLeft ? 1 : 0;
    if (_Is(pcharacter, Mot_motion_B_Swing) || _Is(pcharacter, Mot_motion_B_PowerSwing))
    {
        Motion_eAnim eAnim;
        // Tested before the foul, so a hit judged a certain home run gets the trot without the
        // direction off the bat being asked.
        if (Coll_WillBeDefiniteHomeRun(40.0f))
        {
            eAnim = _HomeRunTrot(pplayer);
        }
        else if (Ball_IsHitObviouslyFoul() && !_BallDownInPlay())
        {
            Char_StartAnimWithMirror(
                pcharacter, bLeft ? Mot_anim_bsfoulball_l2 : Mot_anim_bsfoulball_r2, bMirror);
            // He goes back to waiting at the plate and returns before the DROPBAT change, so he
            // does not set off for first.
            Char_ChangeState(pcharacter, CHAR_STATE_SET);
            return;
        }
        else
        {
            eAnim = bLeft ? Mot_anim_bsbasehit01_l : Mot_anim_bsbasehit01_r;
        }
        Char_StartAnimWithMirrorAndSpeed(pcharacter, eAnim, bMirror, r->fSpeed);
    }
    else if (_Is(pcharacter, Mot_motion_B_BuntTry))
    {
        if (bLeft)
        {
            Char_StartAnimWithMirrorAndSpeed(pcharacter, Mot_anim_bbuntrun3rd, bMirror, r->fSpeed);
        }
        else
        {
            // Starts at half speed; _UpdateDropBat raises it step by step while the animation
            // plays.
            Char_StartAnimWithMirrorAndSpeed(pcharacter, Mot_anim_bbuntrun1st, bMirror,
                                             0.5f * r->fSpeed);
        }
    }
    Char_ChangeState(pcharacter, CHAR_STATE_DROPBAT);
    _ChangeRunnerState(pplayer, BASERUNNER_STATE_RUN);
}

// Runs one step for one runner in a fixed order: the bases are checked, the AI gives its orders,
// the status turns them into a target, and the handler for his state acts on it.
void BaseRunner_Update(Player_tPlayer* pplayer)
{
    if (pplayer == nullptr || pplayer->pbaserunner == nullptr || pplayer->pcharacter == nullptr)
    {
        return;
    }
    BaseRunner_tBaseRunner* r = _R(pplayer);
    Char_tCharacter* pcharacter = pplayer->pcharacter;
    _CheckBases(r);
    // Must come before the status update, so that a new order already counts for the target in
    // this step.
    if (pcharacter->iState == CHAR_STATE_BASERUN && Game_IsBallInPlay())
    {
        BaseRunnerAI_SendRunner(pplayer);
    }
    _UpdateStatus(pplayer);
    // Read after the status update, which may just have sent him to the dugout with the third out.
    switch (pcharacter->iState)
    {
    case CHAR_STATE_TODUGOUT: _UpdateToDugout(pplayer); break;
    case CHAR_STATE_BASERUN: _UpdateBaseRun(pplayer); break;
    case CHAR_STATE_DROPBAT: _UpdateDropBat(pplayer); break;
    case CHAR_STATE_LEADOFF: _UpdateLeadoff(pplayer); break;
    case CHAR_STATE_STARTNEWPLAY:
        // A new play starts the leadoff afresh: the man on second from station 2, the others from
        // station 0, with no steal on.
        r->eLeadoffStation =
            pplayer->iRole == PLAYER_ROLE_RUNNERONSECOND ? _LEADOFF_STATION2 : _LEADOFF_STATION0;
        r->boolStealing = 0;
        if (Game_game.iState == GAME_STATE_SIGNALS)
        {
            Char_ChangeState(pcharacter, CHAR_STATE_LEADOFF);
            // Run at once so that his leadoff begins in the step in which the signals start, not
            // one later.
            _UpdateLeadoff(pplayer);
        }
        break;
    default: break;
    }
}
