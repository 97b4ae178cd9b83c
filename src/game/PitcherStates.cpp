// The pitcher role's state machine: signs, set, delivery and release, step-off, pick-off,
// walking back to the mound, and fielding after the pitch, with the look at the lead runner.

#include <cmath>

#include "src/anim/Char.h"
#include "src/anim/Motion.h"
#include "src/anim/SpecialFrames.h"
#include "src/core/util/Event.h"
#include "src/fielding/Fielder.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Pitcher.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/stats/StatsDB.h"

// Each call of Pitcher_Update runs the handler for the pitcher's character state, and the handler
// compares the game state with the motion he is playing to choose the next motion and state. A
// normal pitch runs from STARTNEWPLAY through SIGNALS and SET to DELIVER, then on to STEP,
// TODUGOUT or FIELD. The game state mostly leads and he follows, but the release of the ball and a
// pick-off without a target request game state changes themselves. The fielder's iBehaviorTimer is
// shared: it counts down to a pick-off throw and also records progress through pointing at a pop
// fly, so it is zeroed before each new pitch.
int newPitcherAnimation = 0;
const Vector3_tVector Pitcher_vectorMound = {42.78f, 42.78f, 1.33f};

namespace
{

// This is 225 degrees in radians, the direction from the mound position, whose x and y are equal,
// back to the origin.
constexpr float _kMoundDirection = 3.92699f;
constexpr float _kStepOffDelay = 1.75f;  // seconds of STEPOUT before he steps off
constexpr float _kLookTime = 0.25f;

// Whether the runner check has him looking at the lead runner.
int _boolLooking = 0;

// A player without fielder data counts as right-handed, so his motions play unmirrored.
bool _LeftHanded(const Player_tPlayer* pplayer)
{
    return pplayer->pfielder != nullptr && pplayer->pfielder->boolLeftHanded;
}

// The motion value may carry Motion_kStartAtOnce as an extra bit, as _StartSigns passes it.
void _StartMotion(Player_tPlayer* pplayer, Motion_eMotion eMotion)
{
    Char_StartMotionWithMirror(pplayer->pcharacter, eMotion, _LeftHanded(pplayer) ? 1 : 0);
}

bool _Plays(const Player_tPlayer* pplayer, Motion_eMotion eMotion)
{
    return pplayer->pcharacter->eMotion == eMotion;
}

bool _Finished(const Player_tPlayer* pplayer)
{
    return Char_AnimIsFinished(pplayer->pcharacter) != 0;
}

// Without a ball the in-hand flag is left as it was, not cleared.
void _TakeBall(Player_tPlayer* pplayer)
{
    if (pplayer->pball != nullptr)
    {
        pplayer->pcharacter->boolBallInHand = 1;
    }
}

// A step-out that is only requested counts as well as one already in force, but either way the
// state time must have reached the delay. _UpdateSignals has its own test, which ignores pending
// requests.
bool _StepOutDue()
{
    return (Game_game.iState == GAME_STATE_STEPOUT ||
            Game_game.iStateChangeRequest == GAME_STATE_STEPOUT) &&
           Game_game.fStateTime >= _kStepOffDelay;
}

// Called once the delivery has played out and the pitch is caught. With three outs he heads for
// the dugout; otherwise the return animation starts and STEP holds him until the signals begin.
void _WalkBack(Player_tPlayer* pplayer)
{
    if (Game_game.iOuts >= 3)
    {
        Char_ChangeState(pplayer->pcharacter, CHAR_STATE_TODUGOUT);
        return;
    }
    const Team_tTeam* pteam = pplayer->pteam;
    const Stats_tDBForm* pstats = pplayer->pstats;
    const int iWindup = pstats != nullptr ? pstats->s8STYLE_WINDUP : 0;
    const int iStretch = pstats != nullptr ? pstats->s8STYLE_PITCH : 0;
    // A windup delivery animation of 0 means the team's pitcher has none, so the stretch version
    // is used even when the stretch was not asked for.
    const bool bStretch = Pitcher_UseStretchDelivery() != 0 ||
                          (pteam != nullptr && pteam->pitcher.iWindupDeliveryAnim == 0);
    // One table serves both deliveries, with the stretch styles starting at 51: stretch style 3
    // looks up entry 54, while windup style 3 looks up entry 3. A negative result becomes 0 before
    // the cast, which would otherwise wrap it to a large index.
    const int iStyle = bStretch ? iStretch + 51 : iWindup;
    const Motion_eAnim eAnim =
        Motion_eAnimGetSigReturnToMoundAnim(static_cast<uint8_t>(iStyle >= 0 ? iStyle : 0));
    Char_StartAnimWithMirror(pplayer->pcharacter, eAnim, _LeftHanded(pplayer) ? 1 : 0);
    Char_ChangeState(pplayer->pcharacter, CHAR_STATE_STEP);
}

// The lead runner's base: first with nobody on second, else second with nobody on third, else
// third; BASE_NULL with the bases empty.
int _LeadRunnerBase()
{
    // A base counts as occupied only if its runner role has a player whose character is in a state
    // other than NULL.
    auto on = [](int iRole)
    {
        const Player_tPlayer* p = Player_applayer[iRole];
        return p != nullptr && p->pcharacter != nullptr && p->pcharacter->iState != CHAR_STATE_NULL;
    };
    // Runners on first and third give first, because second is open in front of the trailing
    // runner; first and second give second; bases loaded give third.
    if (on(PLAYER_ROLE_RUNNERONFIRST) && !on(PLAYER_ROLE_RUNNERONSECOND))
    {
        return BASE_FIRST;
    }
    if (on(PLAYER_ROLE_RUNNERONSECOND) && !on(PLAYER_ROLE_RUNNERONTHIRD))
    {
        return BASE_SECOND;
    }
    if (on(PLAYER_ROLE_RUNNERONTHIRD))
    {
        return BASE_THIRD;
    }
    return on(PLAYER_ROLE_RUNNERONFIRST) ? BASE_FIRST : BASE_NULL;
}

// Outside SET the look is released on every update, so the flag is clear whenever he comes set
// again.
void _UpdateCheckRunner(Player_tPlayer* pplayer)
{
    if (pplayer->pcharacter->iState != CHAR_STATE_SET)
    {
        Player_ReleaseHeadTrackingTarget(pplayer, _kLookTime);
        _boolLooking = 0;
        return;
    }
    const int iBase = _LeadRunnerBase();
    const Team_tTeam* pteam = pplayer->pteam;
    if (iBase == BASE_NULL || pteam == nullptr)
    {
        return;
    }
    // Rows go by base from first to third, and the column is 0 for a right-hander and 1 for a
    // left-hander. The table is static so that the address handed to the head tracking outlives
    // this call.
    static const Vector3_tVector aLook[3][2] = {
        {{0, 0, 4}, {90, 10, 4}}, {{45, 90, 4}, {90, 45, 4}}, {{0, 80, 4}, {0, 0, 4}}};
    // The flag keeps a LOOK command that stays in force from acquiring the target again on each
    // update.
    if (pteam->command.eCommand == TEAM_COMMAND_LOOK && !_boolLooking)
    {
        Player_AquireHeadTrackingTarget(pplayer, &aLook[iBase - BASE_FIRST][_LeftHanded(pplayer)],
                                        _kLookTime);
        _boolLooking = 1;
    }
    else if (pteam->command.eCommand == TEAM_COMMAND_UNLOOK)
    {
        Player_ReleaseHeadTrackingTarget(pplayer, _kLookTime);
        _boolLooking = 0;
    }
}

// The sign motion can begin while the game is still in STARTNEWPLAY, but he enters SIGNALS only
// when the game has. The motion test keeps later updates from restarting a sign already playing.
void _StartSigns(Player_tPlayer* pplayer)
{
    Char_tCharacter* pc = pplayer->pcharacter;
    if (Game_game.iState != GAME_STATE_STARTNEWPLAY && Game_game.iState != GAME_STATE_SIGNALS)
    {
        return;
    }
    if (!_Plays(pplayer, Mot_motion_P_StretchSign) && !_Plays(pplayer, Mot_motion_P_WindupSign))
    {
        const bool bStretch = Pitcher_UseStretchDelivery() != 0;
        if (bStretch)
        {
            _TakeBall(pplayer);
        }
        // Straight in, unless the walk back is nearly over and can blend.
        const bool bBlend =
            _Plays(pplayer, Mot_motion_P_ReturnToMound) && Char_GetAnimUnitTime(pc) >= 0.95f;
        const int iAtOnce = bBlend ? 0 : Motion_kStartAtOnce;
        _StartMotion(pplayer, static_cast<Motion_eMotion>(
                                  (bStretch ? Mot_motion_P_StretchSign : Mot_motion_P_WindupSign) |
                                  iAtOnce));
    }
    if (Game_game.iState == GAME_STATE_SIGNALS)
    {
        Char_ChangeState(pc, CHAR_STATE_SIGNALS);
    }
}

void _UpdateSignals(Player_tPlayer* pplayer)
{
    Char_tCharacter* pc = pplayer->pcharacter;
    Pitcher_tPitcher& pitcher = pplayer->pteam->pitcher;
    const bool bStretch = Pitcher_UseStretchDelivery() != 0;
    // The setup covers frames 0 and 1 because a state entered from his own update has already
    // counted past frame 0 when he next runs. It can therefore run twice, so what is added here
    // must bear repeating.
    if (pc->iStateFrame < 2)
    {
        Pitcher_UpdateFatiguedControlRadius(
            &pitcher, pplayer->pteam->poptions != nullptr
                          ? int{pplayer->pteam->poptions->eVariablePitchCursor}
                          : int{PITCHER_VARIABLEPITCHCURSORRANGE_NONE});
        newPitcherAnimation = 2;
        Char_Reposition(pc, Pitcher_vectorMound.fX, Pitcher_vectorMound.fY, Pitcher_vectorMound.fZ,
                        _kMoundDirection);
        if (pplayer->pfielder != nullptr)
        {
            pplayer->pfielder->iBehaviorTimer = 0;
        }
        // Both choices are dropped at the start of the signs so that they do not carry over from
        // the previous pitch.
        pitcher.boolPitchOut = 0;
        pitcher.boolPlunkBatter = 0;
    }
    // Both flags are taken before any new motion starts below, so the SET branch still knows that
    // a stretch sign was playing when this update began.
    const bool bStretchSign =
        _Plays(pplayer, Mot_motion_P_StretchSign) || _Plays(pplayer, Mot_motion_P_StretchShakeOff);
    const bool bWindupSign =
        _Plays(pplayer, Mot_motion_P_WindupSign) || _Plays(pplayer, Mot_motion_P_WindupShakeOff);
    if (bStretchSign)
    {
        _TakeBall(pplayer);
        // Once the game is in SET the loop is not started, which lets the finished sign go
        // directly into the set motion further down.
        if (_Finished(pplayer) && Game_game.iState != GAME_STATE_SET)
        {
            _StartMotion(pplayer, Mot_motion_P_StretchSignLoop);
        }
    }
    else if (bWindupSign && _Finished(pplayer))
    {
        _TakeBall(pplayer);
        _StartMotion(pplayer, Mot_motion_P_WindupSignLoop);
    }
    if (Game_game.iState == GAME_STATE_STEPOUT && Game_game.fStateTime >= _kStepOffDelay &&
        _Finished(pplayer))
    {
        // From the set position he needs a proper step-off; from the signs he only has to relax to
        // idle.
        _StartMotion(pplayer, bStretch ? (_Plays(pplayer, Mot_motion_P_StretchSet)
                                              ? Mot_motion_P_StretchStepOff
                                              : Mot_motion_P_StretchtoIdle)
                                       : Mot_motion_P_WinduptoIdle);
        Char_ChangeState(pc, CHAR_STATE_STEPOUT);
        return;
    }
    // The windup enters SET at once. The stretch takes several updates: the sign or its loop gives
    // way to StretchSet, and only when that has finished does he start the wait and change state.
    if (Game_game.iState == GAME_STATE_SET)
    {
        if (!bStretch)
        {
            _StartMotion(pplayer, Mot_motion_P_WindupSet);
            Char_ChangeState(pc, CHAR_STATE_SET);
        }
        else if (_Plays(pplayer, Mot_motion_P_StretchSet))
        {
            if (_Finished(pplayer))
            {
                _StartMotion(pplayer, Mot_motion_P_StretchWaitForSign);
                Char_ChangeState(pc, CHAR_STATE_SET);
            }
        }
        else if (_Plays(pplayer, Mot_motion_P_StretchSignLoop) ||
                 (bStretchSign && _Finished(pplayer)))
        {
            _StartMotion(pplayer, Mot_motion_P_StretchSet);
        }
    }
}

// The delivery's first frame: the start of the pitch goes out as he enters it (his own update
// makes the change, so the state's frame count is already past 0 when he next runs).
void _EnterDeliver(Player_tPlayer* pplayer)
{
    Char_ChangeState(pplayer->pcharacter, CHAR_STATE_DELIVER);
    // Pairs with fDeliveryEndTime, which _UpdateDeliver stores at the release.
    pplayer->pteam->pitcher.fDeliveryStartTime = Game_game.fGameTime;
    Event_Publish(EVENT_TYPE_startOfPitch, 0, 0);
}

void _UpdateSet(Player_tPlayer* pplayer)
{
    Char_tCharacter* pc = pplayer->pcharacter;
    const bool bStretch = Pitcher_UseStretchDelivery() != 0;
    // A windup starts at once, but a stretch must first finish StretchSet and then the wait
    // motion, so DELIVER can last several updates before the pitch starts. The return below keeps
    // a step-off from cutting in meanwhile.
    if (Game_game.iState == GAME_STATE_DELIVER)
    {
        if (!bStretch)
        {
            _StartMotion(pplayer, Mot_motion_P_WindupDelivery);
            _EnterDeliver(pplayer);
        }
        else if (_Plays(pplayer, Mot_motion_P_StretchSet) && _Finished(pplayer))
        {
            _StartMotion(pplayer, Mot_motion_P_StretchWaitForSign);
        }
        else if ((_Plays(pplayer, Mot_motion_P_StretchWaitForSign) && _Finished(pplayer)) ||
                 (!_Plays(pplayer, Mot_motion_P_StretchSet) &&
                  !_Plays(pplayer, Mot_motion_P_StretchWaitForSign)))
        {
            // Out of the wait for the sign once it has played out.
            _StartMotion(pplayer, Mot_motion_P_StretchDelivery);
            _EnterDeliver(pplayer);
        }
        return;
    }
    if (_StepOutDue() && _Finished(pplayer))
    {
        _StartMotion(pplayer, bStretch ? Mot_motion_P_StretchStepOff : Mot_motion_P_WindupStepOff);
        Char_ChangeState(pc, CHAR_STATE_STEPOUT);
        return;
    }
    if (Game_game.iState == GAME_STATE_SIGNALS)
    {
        Char_ChangeState(pc, CHAR_STATE_STARTNEWPLAY);
    }
}

void _UpdateDeliver(Player_tPlayer* pplayer)
{
    Char_tCharacter* pc = pplayer->pcharacter;
    Pitcher_tPitcher& pitcher = pplayer->pteam->pitcher;
    // The release goes out when the next THROW change is at most a sixtieth away, rather than
    // waiting for an exact hit. Without a ball there is neither a pitch nor a request for the
    // PITCH state.
    if (pplayer->pball != nullptr && Game_game.iState == GAME_STATE_DELIVER &&
        Char_fSpecialFramesGetTimeToNextChange(pc, SpecialFrames_THROW) <= 0.016667f)
    {
        Pitcher_PitchBall(pplayer->pteam, pplayer);
        Game_RequestStateChange(GAME_STATE_PITCH);
        pitcher.fDeliveryEndTime = Game_game.fGameTime;
    }
    if (!_Finished(pplayer))
    {
        return;
    }
    if (Game_game.iState == GAME_STATE_PITCH)
    {
        return;  // waits for the catch
    }
    if (Game_game.iState == GAME_STATE_PITCHCATCH)
    {
        _WalkBack(pplayer);
    }
    else
    {
        // In other game states, such as a ball in play, he turns fielder as soon as the delivery
        // motion ends.
        Char_ChangeState(pc, CHAR_STATE_FIELD);
    }
}

void _UpdatePickoff(Player_tPlayer* pplayer)
{
    Char_tCharacter* pc = pplayer->pcharacter;
    Fielder_tFielder* pfielder = pplayer->pfielder;
    const int iBase = Fielder_fielders.iThrowTargetBase;
    if (iBase < BASE_FIRST || iBase > BASE_THIRD || pfielder == nullptr)
    {
        // Nothing to throw at: the play starts over instead of waiting for ever.
        Char_ChangeState(pc, CHAR_STATE_STARTNEWPLAY);
        Game_RequestStateChange(GAME_STATE_STARTNEWPLAY);
        return;
    }
    if (pc->iStateFrame == 0)
    {
        // The decrement below comes before the test, so a timer of 24 holds the throw to third
        // until the 24th update, while 0 becomes -1 and throws to first or second on the same
        // update.
        pfielder->iBehaviorTimer = iBase == BASE_THIRD ? 24 : 0;
    }
    if (--pfielder->iBehaviorTimer > 0)
    {
        return;
    }
    const bool bLeft = _LeftHanded(pplayer);
    Motion_eAnim eAnim = iBase == BASE_FIRST    ? Mot_anim_pspickoff1st
                         : iBase == BASE_SECOND ? Mot_anim_pspickoff2nds
                                                : Mot_anim_pspickoff3rd;
    // Mirroring a left-hander's animation turns a move to first into one to third, so those two
    // are swapped before the mirror is applied. Second needs no swap.
    if (bLeft && iBase == BASE_FIRST)
    {
        eAnim = Mot_anim_pspickoff3rd;
    }
    else if (bLeft && iBase == BASE_THIRD)
    {
        eAnim = Mot_anim_pspickoff1st;
    }
    Char_StartAnimWithMirrorAndSpeed(pc, eAnim, bLeft ? 1 : 0, 1.0f);
    // The character and fielder states change together, since from the next update the THROW case
    // hands him to Fielder_Update.
    Char_ChangeState(pc, CHAR_STATE_THROW);
    Fielder_ChangeState(pplayer, FIELDER_STATE_THROW);
}

// Reacts only in the first two frames of a hit with a speed of at least 85. In degrees, the pitch
// must be within 10 of level and the yaw between 42 and 48, which is 3 either side of the line
// from the origin through the mound.
void _CheckComebacker(Player_tPlayer* pplayer)
{
    const Ball_tBall& ball = Ball_ballGame;
    if (Game_game.iState != GAME_STATE_HITINAIR || Game_game.iStateFrame >= 2 ||
        ball.fHitPitch < -0.174533f || ball.fHitPitch > 0.174533f || ball.fHitYaw < 0.733038f ||
        ball.fHitYaw > 0.837758f || ball.fXYSpeed < 85.0f)
    {
        return;
    }
    // The steps are at 5 and 7 degrees: a hit pitch of 0.1 radians, about 5.7 degrees, gets the
    // middle animation.
    const Motion_eAnim eAnim = ball.fHitPitch <= 0.0872665f  ? Mot_anim_pcombackeravoidlow
                               : ball.fHitPitch <= 0.122173f ? Mot_anim_pcombackeravoidmd
                                                             : Mot_anim_pcombackeravoidhi;
    Char_StartAnimWithMirror(pplayer->pcharacter, eAnim, _LeftHanded(pplayer) ? 1 : 0);
}

void _UpdateField(Player_tPlayer* pplayer)
{
    _CheckComebacker(pplayer);
    // Only while they play: a finished one leaves its motion set, and he must field again.
    if ((_Plays(pplayer, Mot_motion_P_AvoidThrowto2nd) ||
         _Plays(pplayer, Mot_motion_P_Comebacker)) &&
        !_Finished(pplayer))
    {
        return;
    }
    if (Game_game.iState == GAME_STATE_SIGNALS)
    {
        Char_ChangeState(pplayer->pcharacter, CHAR_STATE_STARTNEWPLAY);
        return;
    }
    if (Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY))
    {
        return;
    }
    Fielder_tFielder* pfielder = pplayer->pfielder;
    if (pfielder == nullptr)
    {
        return;
    }
    const bool bSelected = Fielder_fielders.iSelectedFielderRole == PLAYER_ROLE_PITCHER;
    // The timer marks progress here: 0 means he has not pointed yet, 1 that pointing has begun,
    // and 2 that it is over, after which he falls through to normal fielding.
    if (Game_game.iState == GAME_STATE_HITINAIR &&
        Fielder_fielders.eHitType == FIELDER_HITTYPE_POPFLY && pfielder->iBehaviorTimer < 2)
    {
        // He points at a pop fly that comes down near him before leaving it to the others.
        if (_Plays(pplayer, Mot_motion_P_PointPopFly))
        {
            const Vector2_structVector ball = {Ball_ballGame.vectorPosition.fX,
                                               Ball_ballGame.vectorPosition.fY};
            Player_TurnTowardsTarget(pplayer, &ball, 0.314159f);
            // Being selected to field the ball cuts the pointing short, so he does not stand
            // through the rest of the motion.
            if (_Finished(pplayer) || bSelected)
            {
                Fielder_Update(pplayer);
                ++pfielder->iBehaviorTimer;
            }
            return;
        }
        const Ball_tPathEvent& land = Ball_PathData.tEvents[BALL_PATHEVENT_LAND];
        const Ball_tPathEvent& apex = Ball_PathData.tEvents[BALL_PATHEVENT_APEX];
        const Vector3_tVector& me = pplayer->pcharacter->vectorPosition;
        // The distance is taken on the ground only. A landing point 30 and 40 units away along the
        // axes is 50 off and counts as near; 60 and 80 gives 100 and does not.
        const bool bNear =
            land.iValid != 0 && std::hypot(land.vectorBallPosition.fX - me.fX,
                                           land.vectorBallPosition.fY - me.fY) <= 90.0f;
        if (bNear && apex.iValid != 0 && apex.vectorBallPosition.fZ >= 25.0f && !bSelected &&
            (pfielder->cState.eState == FIELDER_STATE_NULL ||
             pfielder->cState.eState == FIELDER_STATE_STOPPED))
        {
            if (pfielder->iBehaviorTimer == 0)
            {
                _StartMotion(pplayer, Mot_motion_P_PointPopFly);
            }
            else
            {
                Fielder_Update(pplayer);
            }
            ++pfielder->iBehaviorTimer;
            return;
        }
        Fielder_Update(pplayer);
        return;
    }
    const int iSelected = Fielder_fielders.iSelectedFielderRole;
    const Player_tPlayer* pcatcher = Player_applayer[PLAYER_ROLE_CATCHER];
    // When another fielder is selected and both pitcher and catcher are assigned to cover home,
    // the pitcher gives way. This comes before Fielder_Update so that it already works with the
    // new assignment.
    if (iSelected != PLAYER_ROLE_PITCHER && iSelected != PLAYER_ROLE_CATCHER &&
        pcatcher != nullptr && pcatcher->pfielder != nullptr &&
        pcatcher->pfielder->eAssignment == FIELDER_ASSIGNMENT_COVER_HOME &&
        pfielder->eAssignment == FIELDER_ASSIGNMENT_COVER_HOME)
    {
        Fielder_SetAssignment(pplayer, FIELDER_ASSIGNMENT_HOLD_POSITION_OFF_BASE);
    }
    Fielder_Update(pplayer);
}

}  // namespace

void Pitcher_Update(Player_tPlayer* pplayer)
{
    // The handlers use the character and team without checking them again, so this test must stay
    // ahead of the switch. The fielder data may be missing and is tested where it is used here.
    if (pplayer == nullptr || pplayer->pcharacter == nullptr || pplayer->pteam == nullptr)
    {
        return;
    }
    Char_tCharacter* pc = pplayer->pcharacter;
    switch (pc->iState)
    {
    case CHAR_STATE_STARTNEWPLAY:
    case CHAR_STATE_IDLE:
        // IDLE shares the start of the signs but leaves his position and the timer alone.
        if (pc->iState == CHAR_STATE_STARTNEWPLAY)
        {
            Char_AdjustPosition(pc, &Pitcher_vectorMound);
            if (pplayer->pfielder != nullptr)
            {
                pplayer->pfielder->iBehaviorTimer = 0;
            }
        }
        pplayer->pctCatchType = Player_enumCatchType{};
        _StartSigns(pplayer);
        break;
    case CHAR_STATE_SIGNALS: _UpdateSignals(pplayer); break;
    case CHAR_STATE_SET: _UpdateSet(pplayer); break;
    case CHAR_STATE_STEPOUT:
        // He goes from the step-off motion to idle, and when idle has finished, or the signals
        // come back first, to a new play. A finished step-off gets one update of idle even if the
        // signals are already on.
        if ((_Finished(pplayer) && !_Plays(pplayer, Mot_motion_P_Idle)))
        {
            _StartMotion(pplayer, Mot_motion_P_Idle);
        }
        else if ((_Plays(pplayer, Mot_motion_P_Idle) && _Finished(pplayer)) ||
                 Game_game.iState == GAME_STATE_SIGNALS)
        {
            Char_ChangeState(pc, CHAR_STATE_STARTNEWPLAY);
        }
        break;
    case CHAR_STATE_DELIVER: _UpdateDeliver(pplayer); break;
    // The end of the walk is not tested here; _StartSigns looks at how far the return motion has
    // got and decides whether to blend from it.
    case CHAR_STATE_STEP:
        if (Game_game.iState == GAME_STATE_SIGNALS)
        {
            Char_ChangeState(pc, CHAR_STATE_STARTNEWPLAY);
        }
        break;
    case CHAR_STATE_PICKOFF: _UpdatePickoff(pplayer); break;
    case CHAR_STATE_FIELD: _UpdateField(pplayer); break;
    case CHAR_STATE_THROW:
    case CHAR_STATE_JUMP:
    case CHAR_STATE_DIVE:
    case CHAR_STATE_CLIMBWALL: Fielder_Update(pplayer); break;
    case CHAR_STATE_WALLCOLLISION: Fielder_UpdateFielderWallCollision(pplayer); break;
    case CHAR_STATE_ERROR: Fielder_UpdateError(pplayer); break;
    case CHAR_STATE_TODUGOUT: Player_UpdateToDugout(pplayer); break;
    default: break;
    }
    // Runs after the switch, so it sees a state changed in this same update: starting the delivery
    // releases the look at once.
    _UpdateCheckRunner(pplayer);
}
