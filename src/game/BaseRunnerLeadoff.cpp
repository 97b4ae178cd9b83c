// Leading off: stepping off the base and back station by station, getting back on a pick-off
// by walking or diving with the correction that lands him on the base, steals, and the steals
// queued for the delivery.

#include <cmath>

#include "src/core/util/Event.h"
#include "src/fielding/Fielder.h"
#include "src/game/BaseRunnerInternal.h"
#include "src/game/Game.h"
#include "src/game/Team.h"

namespace
{
// Stations a runner may lead off between: 2..4 on second, 0..2 elsewhere.
constexpr int _kMinStationSecond = 2;
// In feet, the limits are 15 to 21 on second and 9 to 15 on the other bases.
constexpr int _kMaxStationSecond = 4;
constexpr int _kMaxStation = 2;

// Walk-back and dive-back animations by station, and the steps over which a walk or dive back
// makes its correction (1/N of it a step).
constexpr Motion_eAnim _aeWalkBack[_LEADOFF_STATIONS] = {
    Mot_anim_rlwalkback_1, Mot_anim_rlwalkback_2, Mot_anim_rlwalkback_3, Mot_anim_rlwalkback_4,
    Mot_anim_rlwalkback_5};
// Both animation tables and the steps table share the station as index. _FudgeSlideBack finds the
// index again from the animation being played, so an animation must not appear under two stations.
constexpr Motion_eAnim _aeDiveBack[_LEADOFF_STATIONS] = {
    Mot_anim_rlleaddiveback_2, Mot_anim_rlleaddiveback_3, Mot_anim_rlleaddiveback_4,
    Mot_anim_rlleaddiveback_5, Mot_anim_rlleaddiveback_6};
// At 60 steps a second, the correction takes from half a second at station 0 to 50/60 s at station
// 4.
constexpr float _afCorrectionSteps[_LEADOFF_STATIONS] = {30.0f, 35.0f, 40.0f, 45.0f, 50.0f};

// His own base while leading off, or BASE_NULL when the record holds none of first..third.
int _OwnBase(const BaseRunner_tBaseRunner* prunner)
{
    const int iBase = prunner->ePreviousBase;
    return iBase >= BASE_FIRST && iBase <= BASE_THIRD ? iBase : BASE_NULL;
}

float _StationDistance(int iStation)
{
    return 9.0f + 3.0f * static_cast<float>(iStation);
}

// The station _UpdateLeadoff gives him at the start of the signs; being still on it means he has
// gained no ground since.
int _StartStation(int iBase)
{
    return iBase == BASE_SECOND ? _kMinStationSecond : 0;
}

// THROWN is left out on purpose of the test: a throw by itself doesn't take a runner out of his
// leadoff, and _UpdateLeadoff handles that state with the pick-offs.
bool _BallInPlayNow()
{
    return Game_game.iState == GAME_STATE_HITINAIR || Game_game.iState == GAME_STATE_HITONGROUND ||
           Game_game.iState == GAME_STATE_FIELDED;
}

bool _OffenseOrders(Team_eCommand eCommand)
{
    return Team_pteamOffense != nullptr && Team_pteamOffense->command.eCommand == eCommand;
}

// Decides when he reacts to a throw to his base. On his starting station he goes after 0.2 s;
// further off he waits for a retreat order from the offense or for a full second to pass.
bool _IsTimeToGetBackToBase(Player_tPlayer* pplayer)
{
    const BaseRunner_tBaseRunner* r = pplayer->pbaserunner;
    const int iBase = _OwnBase(r);
    if (Fielder_fielders.iThrowTargetBase == iBase && _Station(r) == _StartStation(iBase) &&
        Game_game.fStateTime > 0.2f)
    {
        return true;
    }
    if (_OffenseOrders(TEAM_COMMAND_RUNNERRETREAT) ||
        _OffenseOrders(TEAM_COMMAND_RUNNERRETREATLEADOFF))
    {
        return true;
    }
    // Once the pick-off state is over, its length is added, so the second still counts from its
    // start: 0.7 s of pick-off and 0.4 s of the next state make 1.1 s, and he goes back.
    const float fTime = Game_game.iState == GAME_STATE_PICKOFF
                            ? Game_game.fStateTime
                            : Game_game.fStateTime + Game_game.fPreviousStateTime;
    return fTime > 1.0f;
}

void _ToBaseRun(Player_tPlayer* pplayer, Baserunner_eState eState)
{
    // eState is written directly and not through _ChangeRunnerState, so the base update which that
    // function makes for RUN and TURN does not happen here.
    Char_ChangeState(pplayer->pcharacter, CHAR_STATE_BASERUN);
    pplayer->pbaserunner->eState = eState;
}

// A steal (he was sent beyond his base): he runs, and the fielders cover the base he steals.
void _StartSteal(Player_tPlayer* pplayer, int iBase)
{
    BaseRunner_tBaseRunner* r = pplayer->pbaserunner;
    Char_tCharacter* pcharacter = pplayer->pcharacter;
    // From a leadoff motion he can break straight into the run. BR_LeadingOff is tested by itself
    // because _InLeadoffMotion does not count it.
    if (_InLeadoffMotion(pcharacter) || pcharacter->eMotion == Mot_motion_BR_LeadingOff)
    {
        Char_StartMotionWithSpeed(pcharacter, Mot_motion_BR_LeadoffRun, r->fSpeed);
    }
    else
    {
        _TurnToBase(pplayer, iBase);
        Char_StartMotionWithSpeed(pcharacter, Mot_motion_BR_HoldGoBack, r->fSpeed);
    }
    // iBase is first to third here, so the next base is at most home.
    const int iNext = iBase + 1;
    r->eHeadingBase = static_cast<Base_enumBase>(iNext);
    _ToBaseRun(pplayer, BASERUNNER_STATE_RUN);
    // A steal of second or third gives the baseman there the cover assignment; for second the
    // shortstop is also put into his fielding state. A steal of home changes no assignment.
    if (iNext == BASE_SECOND)
    {
        Fielder_SetAssignment(Player_applayer[PLAYER_ROLE_SECONDBASE],
                              FIELDER_ASSIGNMENT_COVER_SECOND);
        if (Player_applayer[PLAYER_ROLE_SHORTSTOP] != nullptr)
        {
            Char_ChangeState(Player_applayer[PLAYER_ROLE_SHORTSTOP]->pcharacter, CHAR_STATE_FIELD);
        }
    }
    else if (iNext == BASE_THIRD)
    {
        Fielder_SetAssignment(Player_applayer[PLAYER_ROLE_THIRDBASE],
                              FIELDER_ASSIGNMENT_COVER_THIRD);
    }
    Event_Publish(EVENT_TYPE_runTo, pplayer->iPosition, iNext);
    r->boolStealing = 1;
}

// A pick-off or its aftermath: he heads back, diving or walking when the throw comes to him.
void _WatchPickoff(Player_tPlayer* pplayer, int iBase)
{
    BaseRunner_tBaseRunner* r = pplayer->pbaserunner;
    Char_tCharacter* pcharacter = pplayer->pcharacter;
    // An order he already has is kept. The order to his own base is not taken for a steal, because
    // _UpdateLeadoff starts one only for a base beyond his own.
    if (r->eSentToBase == BASE_NULL)
    {
        r->eSentToBase = static_cast<Base_enumBase>(iBase);
        r->eHeadingBase = static_cast<Base_enumBase>(iBase);
    }
    if (Fielder_fielders.iThrowTargetBase == iBase)
    {
        if (!_IsTimeToGetBackToBase(pplayer))
        {
            return;
        }
        // Caught in mid-step he is between two stations, while eLeadoffStation already holds the
        // new one. The dive of that station would not end on the base without the correction.
        if (pcharacter->eMotion == Mot_motion_BR_Leadoff_Step)
        {
            _SetFudgeFactor(pplayer);
            Char_StartAnimWithSpeed(pcharacter, _StationDiveBack(r), 1.0f);
        }
        else
        {
            // Not in a step, he is taken to stand on his station, so old corrections are cleared
            // to keep _FudgeSlideBack from moving him.
            r->v2FudgeFactor = {0.0f, 0.0f};
            r->v2LeadoffOffset = {0.0f, 0.0f};
            // At 9 feet he is close enough to walk back, slightly sped up; from the other stations
            // he dives.
            if (_Station(r) == 0)
            {
                Char_StartAnimWithSpeed(pcharacter, Mot_anim_rlwalkback_1, 1.2f);
            }
            else
            {
                Char_StartAnimWithSpeed(pcharacter, _StationDiveBack(r), 1.0f);
            }
        }
        _ToBaseRun(pplayer, BASERUNNER_STATE_SLIDE_PULLUP);
    }
    else if (Fielder_fielders.iThrowTargetBase != BASE_NULL)
    {
        // The throw goes to another base, so he walks back without waiting for the time test. With
        // no throw target yet, he holds his leadoff.
        _StartLeadoffWalkBack(pplayer);
    }
}

// Leadoff steps ordered by the offense, then taken one at a time.
void _LeadoffSteps(Player_tPlayer* pplayer, int iBase)
{
    BaseRunner_tBaseRunner* r = pplayer->pbaserunner;
    Char_tCharacter* pcharacter = pplayer->pcharacter;
    const int iMin = iBase == BASE_SECOND ? _kMinStationSecond : 0;
    const int iMax = iBase == BASE_SECOND ? _kMaxStationSecond : _kMaxStation;
    const Team_tCommand* pcommand =
        Team_pteamOffense != nullptr ? &Team_pteamOffense->command : nullptr;
    // An order without a base is for every runner leading off; one with a base is only for the
    // runner on it.
    if (pcommand != nullptr && (pcommand->eBase == BASE_NULL || pcommand->eBase == iBase))
    {
        // The station he will reach once the queued steps are done. Testing this and not the
        // present station keeps the queue within the limits: on first at station 0, two advance
        // orders bring the plan to 2 and a third is ignored.
        const int iPlanned = r->eLeadoffStation + r->iLeadoffCache;
        if (pcommand->eCommand == TEAM_COMMAND_RUNNERADVANCELEADOFF && iPlanned < iMax)
        {
            ++r->iLeadoffCache;
        }
        else if (pcommand->eCommand == TEAM_COMMAND_RUNNERRETREATLEADOFF && iPlanned > iMin)
        {
            --r->iLeadoffCache;
        }
    }
    // A queued step starts only from these two motions, so a step in progress is finished first.
    // Orders arriving meanwhile are still counted in the cache above.
    if (pcharacter->eMotion != Mot_motion_BR_LeadoffMoves &&
        pcharacter->eMotion != Mot_motion_BR_LeadOffLoop)
    {
        return;
    }
    // This bound keeps the station inside the tables, whatever the cache holds.
    if (r->iLeadoffCache > 0 && r->eLeadoffStation < _LEADOFF_STATIONS - 1)
    {
        Char_StartAnimWithSpeed(pcharacter, Mot_anim_rlleadstepl, 1.5f);
        // The step moves from the cache to the station as it starts, so their sum, the planned
        // station, stays the same.
        ++r->eLeadoffStation;
        --r->iLeadoffCache;
    }
    else if (r->iLeadoffCache < 0 && r->eLeadoffStation > 0)
    {
        Char_StartAnimWithSpeed(pcharacter, Mot_anim_rlleadstepr, 1.5f);
        --r->eLeadoffStation;
        ++r->iLeadoffCache;
    }
    else if (Char_AnimIsFinished(pcharacter))
    {
        Char_StartMotion(pcharacter, Mot_motion_BR_LeadOffLoop);
    }
}
}  // namespace

Motion_eAnim _StationDiveBack(const BaseRunner_tBaseRunner* prunner)
{
    return _aeDiveBack[_Station(prunner)];
}

void _SetFudgeFactor(Player_tPlayer* pplayer)
{
    BaseRunner_tBaseRunner* r = pplayer->pbaserunner;
    const int iBase = _OwnBase(r);
    Vector2_structVector correction = {0.0f, 0.0f};
    if (iBase != BASE_NULL)
    {
        // Example: on first at station 1 (12 feet), standing 10 feet off the base along y, the
        // correction is 2 feet. It is negative when he stands further off than his station.
        const Vector3_tVector& at = pplayer->pcharacter->vectorPosition;
        const Vector3_tVector& b = Base_avectorBasePositions[iBase];
        const float fStation = _StationDistance(_Station(r));
        if (iBase == BASE_SECOND)
        {
            correction.fX = fStation - std::fabs(at.fX - b.fX);
        }
        else
        {
            correction.fY = fStation - std::fabs(at.fY - b.fY);
        }
    }
    // The total stays in v2LeadoffOffset to give equal shares, while _FudgeSlideBack counts
    // v2FudgeFactor down to zero.
    r->v2LeadoffOffset = correction;
    r->v2FudgeFactor = correction;
}

void _StartLeadoffWalkBack(Player_tPlayer* pplayer)
{
    BaseRunner_tBaseRunner* r = pplayer->pbaserunner;
    Char_tCharacter* pcharacter = pplayer->pcharacter;
    Char_StartAnimWithSpeed(pcharacter, _aeWalkBack[_Station(r)], r->fSpeed);
    // The state is tested before it may change below: a runner still in his leadoff gets no
    // correction, even if this same call then sends him to BASERUN.
    if (pcharacter->iState == CHAR_STATE_BASERUN)
    {
        _SetFudgeFactor(pplayer);
    }
    else
    {
        r->v2LeadoffOffset = {0.0f, 0.0f};
        r->v2FudgeFactor = {0.0f, 0.0f};
    }
    // In these cases he becomes a live runner at once. Otherwise the state is left to the caller,
    // which may send him to STARTNEWPLAY.
    if (BaseRunner_IsAnyRunnerStealing() != nullptr || Game_game.iState == GAME_STATE_PICKOFF ||
        Game_game.iState == GAME_STATE_HITINAIR || Game_game.iState == GAME_STATE_HITONGROUND)
    {
        _ToBaseRun(pplayer, BASERUNNER_STATE_SLIDE_PULLUP);
    }
}

void _FudgeSlideBack(Player_tPlayer* pplayer)
{
    BaseRunner_tBaseRunner* r = pplayer->pbaserunner;
    Char_tCharacter* pcharacter = pplayer->pcharacter;
    // The first 20 frames of the state are left to the animation alone; the correction is spread
    // over the steps after them.
    if (pcharacter->iStateFrame < 20)
    {
        return;
    }
    // The index comes from the animation being played, not from the station in the record. Any
    // other animation means no walk or dive back is under way, and he is not moved.
    int iAnim = -1;
    for (int i = 0; i < _LEADOFF_STATIONS; ++i)
    {
        if (pcharacter->eAnim == _aeWalkBack[i] || pcharacter->eAnim == _aeDiveBack[i])
        {
            iAnim = i;
        }
    }
    if (iAnim < 0)
    {
        return;
    }
    const float fSteps = _afCorrectionSteps[iAnim];
    // The correction is a difference of distances and has no direction on the field; the sign
    // supplies it, adding on first and subtracting on second and third.
    const float fSign = _OwnBase(r) == BASE_FIRST ? 1.0f : -1.0f;
    Vector3_tVector at = pcharacter->vectorPosition;
    float* apfLeft[2] = {&r->v2FudgeFactor.fX, &r->v2FudgeFactor.fY};
    const float afTotal[2] = {r->v2LeadoffOffset.fX, r->v2LeadoffOffset.fY};
    float* apfAt[2] = {&at.fX, &at.fY};
    for (int i = 0; i < 2; ++i)
    {
        // A correction of 3 feet at station 0 is made as 3 / 30 = 0.1 foot a step. The share comes
        // from the fixed total; taken from what is left, it would shrink every step and never
        // finish.
        const float fShare = afTotal[i] / fSteps;
        float fMove = fShare;
        // The last step takes just the remainder, so he is not moved too far. Magnitudes are
        // compared because a correction can be negative. With a zero total nothing moves.
        if (std::fabs(*apfLeft[i]) <= std::fabs(fShare))
        {
            fMove = *apfLeft[i];
            *apfLeft[i] = 0.0f;
        }
        else
        {
            *apfLeft[i] -= fShare;
        }
        *apfAt[i] += fSign * fMove;
    }
    Char_AdjustPosition(pcharacter, &at);
}

// The tests run in order of priority: the reset for new signs, an ordered steal, a pick-off, then
// the other game states. Leadoff steps are considered only when none of these has returned.
void _UpdateLeadoff(Player_tPlayer* pplayer)
{
    BaseRunner_tBaseRunner* r = pplayer->pbaserunner;
    Char_tCharacter* pcharacter = pplayer->pcharacter;
    const int iBase = _OwnBase(r);
    if (iBase == BASE_NULL)
    {
        return;
    }
    // Runs on the first frame of the signs only. It drops the orders, steal flag and queued steps
    // of the last pitch and puts him back on the base before he steps off again.
    if (Game_game.iState == GAME_STATE_SIGNALS && Game_game.iStateFrame == 0)
    {
        r->eDestinationBase = BASE_NULL;
        r->eRunTargetBase = BASE_NULL;
        r->eSentToBase = BASE_NULL;
        r->boolHold = 0;
        _PlaceOnBase(pplayer, iBase);
        if (iBase == BASE_SECOND)
        {
            Char_StartAnimWithSpeed(
                pcharacter, static_cast<Motion_eAnim>(Mot_anim_rsstepoff_2nd | Motion_kStartAtOnce),
                1.25f);
            // Station 2, 15 feet, is the nearest one allowed on second; _LeadoffSteps relies on
            // starting within the limits.
            r->eLeadoffStation = _LEADOFF_STATION2;
        }
        else
        {
            Char_StartAnimWithSpeed(
                pcharacter, static_cast<Motion_eAnim>(Mot_anim_rsstepoff_1 | Motion_kStartAtOnce),
                1.0f);
            r->eLeadoffStation = _LEADOFF_STATION0;
        }
        r->boolStealing = 0;
        r->iLeadoffCache = 0;
        return;
    }
    if ((pcharacter->eMotion == Mot_motion_BR_LeadingOff ||
         pcharacter->eMotion == Mot_motion_BR_Leadoff_Step) &&
        Char_AnimIsFinished(pcharacter))
    {
        // Has to be read before the next line, which replaces the motion.
        const bool bFirstStep = pcharacter->eMotion == Mot_motion_BR_LeadingOff;
        Char_StartMotionWithSpeed(pcharacter, Mot_motion_BR_LeadoffMoves, r->fSpeed);
        if (bFirstStep)
        {
            r->eState = BASERUNNER_STATE_RUN;
            r->eHeadingBase = static_cast<Base_enumBase>(iBase + 1);
        }
    }
    // Checked ahead of the pick-off, so a runner sent on keeps going during one. On first, an
    // order to second starts a steal, while an order to first does not.
    if (r->eSentToBase > iBase)
    {
        _StartSteal(pplayer, iBase);
        return;
    }
    // Taken after the motion change above, so a runner who has just finished his step already
    // counts as leading off in this frame.
    const bool bLeadoffMotion = _InLeadoffMotion(pcharacter);
    const int iState = Game_game.iState;
    const bool bAfterPickoff = Game_game.iPreviousState == GAME_STATE_PICKOFF;
    // A pick-off throw may already have passed into SET or THROWN; those states count only if the
    // pick-off came just before or some runner is stealing.
    if (bLeadoffMotion && (iState == GAME_STATE_PICKOFF ||
                           ((iState == GAME_STATE_SET || iState == GAME_STATE_THROWN) &&
                            (bAfterPickoff || BaseRunner_IsAnyRunnerStealing() != nullptr))))
    {
        _WatchPickoff(pplayer, iBase);
        return;
    }
    if (bLeadoffMotion)
    {
        if (_BallInPlayNow())
        {
            Char_ChangeState(pcharacter, CHAR_STATE_BASERUN);
            return;
        }
        // The pitch is over: after a second, and once his present move has ended or he is just
        // looping, he walks back and waits for the new play.
        if ((iState == GAME_STATE_STEPOUT || iState == GAME_STATE_PITCHCATCH) &&
            Game_game.fStateTime > 1.0f &&
            (Char_AnimIsFinished(pcharacter) || pcharacter->eMotion == Mot_motion_BR_LeadOffLoop))
        {
            _StartLeadoffWalkBack(pplayer);
            Char_ChangeState(pcharacter, CHAR_STATE_STARTNEWPLAY);
            return;
        }
        if (iState == GAME_STATE_LOOSEBALL)
        {
            Char_ChangeState(pcharacter, CHAR_STATE_BASERUN);
            // With the ball loose he takes the next base by himself, unless he already has an
            // order, which is kept.
            if (r->eSentToBase == BASE_NULL)
            {
                BaseRunner_SendForward(pplayer);
            }
            return;
        }
        if (iState == GAME_STATE_PITCHCATCH)
        {
            _StartLeadoffWalkBack(pplayer);
            return;
        }
    }
    // Also reached while he is still stepping off the base; orders are then queued, and the steps
    // follow once his motion allows them.
    _LeadoffSteps(pplayer, iBase);
}

void BaseRunner_ResetQueuedStealers()
{
    for (int iRole = PLAYER_ROLE_RUNNERONTHIRD; iRole >= PLAYER_ROLE_RUNNERONFIRST; --iRole)
    {
        Player_tPlayer* pplayer = _OccupiedRole(iRole);
        if (pplayer != nullptr)
        {
            pplayer->pbaserunner->bWillSteal = 0;
        }
    }
}

void BaseRunner_CheckForQueuedStealers(int a_boolAI)
{
    // True for a single frame, half a second into the delivery, so this must be called every step;
    // a call that misses frame 30 starts no steal.
    if (Game_game.iState != GAME_STATE_DELIVER || Game_game.iStateFrame != 30)
    {
        return;
    }
    bool bWent = false;
    for (int iRole = PLAYER_ROLE_RUNNERONFIRST; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
    {
        Player_tPlayer* pplayer = _OccupiedRole(iRole);
        if (pplayer == nullptr)
        {
            break;  // an empty base ends the chain
        }
        // Once one runner goes, those ahead of him must go too, or two would end up on one base.
        // With men on first and second and only the first one queued, both are sent; with only the
        // second one queued, the first stays.
        if (pplayer->pbaserunner->bWillSteal || bWent)
        {
            BaseRunner_SendForward(pplayer);
            pplayer->pbaserunner->bWillSteal = 0;
            bWent = true;
        }
    }
    if (!a_boolAI && Team_pteamOffense != nullptr)
    {
        Team_pteamOffense->bHumanInputThisPlay = 1;
    }
}
