// The defense's update: the computer or the autopilot, the pitch from signs to delivery,
// pick-offs, steal and bunt coverage, and the selected fielder's moves, jumps, dives and throws.

#include <cmath>
#include <iterator>

#include "src/ai/AI.h"
#include "src/anim/Char.h"
#include "src/anim/Motion.h"
#include "src/core/util/Event.h"
#include "src/fielding/Fielder.h"
#include "src/game/Ball.h"
#include "src/game/BaseRunner.h"
#include "src/game/Game.h"
#include "src/game/Team.h"
#include "src/render/GameCam.h"
#include "src/replay/ReplayGame.h"
#include "src/core/math/Vector.h"
#include "src/core/util/EventTypes.h"
#include "src/game/Base.h"
#include "src/game/Batter.h"
#include "src/game/CollBat.h"
#include "src/game/CollPlayfield.h"
#include "src/game/GEvt.h"
#include "src/game/Pitcher.h"
#include "src/game/Player.h"

// Runs the fielding side's frame. Team_UpdateDefense lets the autopilot act, updates the idle
// timer, then takes one branch for the current game state. Before the hit, the states hand over to
// each other: the signs store a pitch type, the set waits for the effort timer and asks for
// delivery or starts a pick-off, and delivery clears the per-play flags. Once the ball is loose or
// fielded, the side's command is turned into flags and targets on the selected fielder's record.
// The steps share the player table, the fielders' selection and throw target, the pitcher's record
// and the cached values in tAiData.
void Team_UpdateIdleTimer(Team_tTeam* pteam);

namespace
{
// One update's worth of seconds. The effort and autopilot timers add or subtract this fixed amount
// per call instead of measuring time, so they keep real time only at 60 updates a second.
constexpr float _kStep = 1.0f / 60.0f;
// Frames a forward dive takes until the ball is met (its catch-table entry's length).
constexpr int _kDiveFrames = 30;
// Feet the lunge's glove may miss the ball by.
constexpr float _kLungeReach = 5.0f;

// The index is not checked here, so callers pass a role constant or test the range first, as
// _ControlSelectedFielder does. The slot may be empty, so the result can be null.
Player_tPlayer* _Role(int iRole)
{
    return Player_applayer[iRole];
}

// An empty slot, or a player without a fielder record, reads as the null assignment, which lets
// callers compare assignments without testing pointers first.
Fielder_enumAssignment _Assignment(int iRole)
{
    const Player_tPlayer* pplayer = _Role(iRole);
    return pplayer != nullptr && pplayer->pfielder != nullptr ? pplayer->pfielder->eAssignment
                                                              : FIELDER_ASSIGNMENT_NULL;
}

void _Assign(int iRole, Fielder_enumAssignment eAssignment)
{
    Fielder_SetAssignment(_Role(iRole), eAssignment);
}

// A filled slot is not enough: a player whose character is in the null state counts as absent, so
// loops over the table skip him.
bool _ActiveCharacter(const Player_tPlayer* pplayer)
{
    return pplayer != nullptr && pplayer->pcharacter != nullptr &&
           pplayer->pcharacter->iState != CHAR_STATE_NULL;
}

// An empty role is passed over, so the loops that send a range of roles to the field need no test
// of their own.
void _ToField(int iRole)
{
    if (_Role(iRole) != nullptr)
    {
        Char_ChangeState(_Role(iRole)->pcharacter, CHAR_STATE_FIELD);
    }
}

// The signs and the set both stop here while it is true, so the pitch cannot move to its next
// state until the batter is back. An empty batter slot counts as not stepping out.
bool _BatterStepsOut()
{
    const Player_tPlayer* pbatter = _Role(PLAYER_ROLE_BATTER);
    return pbatter != nullptr && pbatter->pcharacter->iState == CHAR_STATE_STEPOUT;
}

// The three covering assignments of a pick-off or a live ball before the pitch.
void _CoverTheBases(bool bShortstopHeldSecond)
{
    // Callers read the shortstop's assignment before they move anyone to the field and pass it in
    // as the flag. Whoever held second then covers it, and the other middle infielder's assignment
    // is left as it was.
    _Assign(PLAYER_ROLE_FIRSTBASE, FIELDER_ASSIGNMENT_COVER_FIRST);
    _Assign(bShortstopHeldSecond ? PLAYER_ROLE_SHORTSTOP : PLAYER_ROLE_SECONDBASE,
            FIELDER_ASSIGNMENT_COVER_SECOND);
    _Assign(PLAYER_ROLE_THIRDBASE, FIELDER_ASSIGNMENT_COVER_THIRD);
}

// A throw makes sense only to a base some runner has left or is heading for. A runner with
// previous base first and run target second makes both first and second valid, but not third.
bool _ValidPickoffBase(int iBase)
{
    if (iBase < BASE_FIRST || iBase > BASE_THIRD)
    {
        return false;
    }
    for (int iRole = PLAYER_ROLE_BATTER; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
    {
        const Player_tPlayer* pplayer = _Role(iRole);
        // While a runner is still in the leading-off motion he makes no base valid, so the command
        // has no effect until that motion gives way to another one.
        if (!_ActiveCharacter(pplayer) || pplayer->pbaserunner == nullptr ||
            pplayer->pcharacter->eMotion == Mot_motion_BR_LeadingOff)
        {
            continue;
        }
        if (pplayer->pbaserunner->ePreviousBase == iBase ||
            pplayer->pbaserunner->eRunTargetBase == iBase)
        {
            return true;
        }
    }
    return false;
}

// The fielder holding the base, or null.
Player_tPlayer* _BaseHolder(int iBase)
{
    switch (iBase)
    {
    case BASE_FIRST:
        return _Assignment(PLAYER_ROLE_FIRSTBASE) == FIELDER_ASSIGNMENT_HOLD_FIRST
                   ? _Role(PLAYER_ROLE_FIRSTBASE)
                   : nullptr;
    // Either middle infielder may hold second. The second baseman is asked first, and null means
    // neither does.
    case BASE_SECOND:
        if (_Assignment(PLAYER_ROLE_SECONDBASE) == FIELDER_ASSIGNMENT_HOLD_SECOND)
        {
            return _Role(PLAYER_ROLE_SECONDBASE);
        }
        return _Assignment(PLAYER_ROLE_SHORTSTOP) == FIELDER_ASSIGNMENT_HOLD_SECOND
                   ? _Role(PLAYER_ROLE_SHORTSTOP)
                   : nullptr;
    case BASE_THIRD:
        return _Assignment(PLAYER_ROLE_THIRDBASE) == FIELDER_ASSIGNMENT_HOLD_THIRD
                   ? _Role(PLAYER_ROLE_THIRDBASE)
                   : nullptr;
    default: return nullptr;
    }
}

// Takes one of two ways. If a fielder holds the base, the pitcher starts the pick-off and the game
// enters its pick-off state. If nobody does, no throw is made: the pitcher becomes the selected
// fielder with a live ball and the others go to cover. Both ways zero the stable play time and
// make sure the replay is recording.
void _StartPickoff(int iBase)
{
    BaseRunner_ClearPotentialForwardForces();
    Player_tPlayer* ppitcher = _Role(PLAYER_ROLE_PITCHER);
    const bool bShortstopHeldSecond =
        _Assignment(PLAYER_ROLE_SHORTSTOP) == FIELDER_ASSIGNMENT_HOLD_SECOND;
    if (_BaseHolder(iBase) != nullptr)
    {
        if (!Replay_replay.bRecording)
        {
            GameReplay_StartRecorder();
        }
        // The target is written before the pitcher changes state and before the throw event goes
        // out, so whatever reacts to either finds the base in place. _UpdateSignals clears it
        // again during the next signs.
        Fielder_fielders.iThrowTargetBase = static_cast<uint8_t>(iBase);
        Fielder_fielders.boolThrowThroughCutoff = 0;
        if (ppitcher != nullptr)
        {
            Char_ChangeState(ppitcher->pcharacter, CHAR_STATE_PICKOFF);
        }
        Event_Publish(EVENT_TYPE_throw, iBase, 0);
        Fielder_SetSelectedFielder(&Fielder_fielders, PLAYER_ROLE_NULL);
        Game_game.fStablePlayTime = 0.0f;
        Game_RequestStateChange(GAME_STATE_PICKOFF);
        return;
    }
    // Nobody holds the base: the ball is live with the pitcher in control.
    if (ppitcher != nullptr)
    {
        Char_ChangeState(ppitcher->pcharacter, CHAR_STATE_FIELD);
        Fielder_SetSelectedFielder(&Fielder_fielders, PLAYER_ROLE_PITCHER);
    }
    Game_game.fStablePlayTime = 0.0f;
    Game_RequestStateChange(GAME_STATE_FIELDED);
    for (int iRole = PLAYER_ROLE_FIRSTBASE; iRole <= PLAYER_ROLE_CENTERFIELD; ++iRole)
    {
        _ToField(iRole);
    }
    _CoverTheBases(bShortstopHeldSecond);
    if (!Replay_replay.bRecording)
    {
        GameReplay_StartRecorder();
    }
}

// In the held-base case _StartPickoff leaves the other fielders as they are. This later step sends
// them to the field and gives out the covering assignments that the live-ball case hands out at
// once.
void _ReassignForPickoff()
{
    const bool bShortstopHeldSecond =
        _Assignment(PLAYER_ROLE_SHORTSTOP) == FIELDER_ASSIGNMENT_HOLD_SECOND;
    for (int iRole = PLAYER_ROLE_FIRSTBASE; iRole <= PLAYER_ROLE_CENTERFIELD; ++iRole)
    {
        _ToField(iRole);
    }
    _CoverTheBases(bShortstopHeldSecond);
}

// True as soon as the order is given, not just once he runs. With previous base first and sent-to
// base second he counts as moving already; sent back to first, he counts only if his character is
// in the running state.
bool _RunnerMoving(int iRole)
{
    const Player_tPlayer* pplayer = _Role(iRole);
    return _ActiveCharacter(pplayer) && pplayer->pbaserunner != nullptr &&
           (pplayer->pcharacter->iState == CHAR_STATE_BASERUN ||
            pplayer->pbaserunner->eSentToBase > pplayer->pbaserunner->ePreviousBase);
}

// The two tests are independent, so a double steal gets both second and third covered. A runner
// going from third changes no assignment here.
void _StealCoverage()
{
    if (_RunnerMoving(PLAYER_ROLE_RUNNERONFIRST))
    {
        const bool bShortstop =
            _Assignment(PLAYER_ROLE_SHORTSTOP) == FIELDER_ASSIGNMENT_HOLD_SECOND;
        _Assign(bShortstop ? PLAYER_ROLE_SHORTSTOP : PLAYER_ROLE_SECONDBASE,
                FIELDER_ASSIGNMENT_COVER_SECOND);
    }
    if (_RunnerMoving(PLAYER_ROLE_RUNNERONSECOND))
    {
        _Assign(PLAYER_ROLE_THIRDBASE, FIELDER_ASSIGNMENT_COVER_THIRD);
    }
}

// Squaring to bunt: the corners charge, the middle infielders cover first and third.
void _BuntCoverage()
{
    _Assign(PLAYER_ROLE_FIRSTBASE, FIELDER_ASSIGNMENT_COVER_HOME);
    _Assign(PLAYER_ROLE_THIRDBASE, FIELDER_ASSIGNMENT_COVER_HOME);
    _Assign(PLAYER_ROLE_SECONDBASE, FIELDER_ASSIGNMENT_COVER_FIRST);
    _Assign(PLAYER_ROLE_SHORTSTOP, FIELDER_ASSIGNMENT_COVER_THIRD);
}

// Puts the bunt defenders back on holding their positions. The table has to mirror _BuntCoverage:
// a pair missing here would leave that player on his bunt assignment after the pitch is caught.
void _EndBuntCoverage()
{
    const struct
    {
        int iRole;
        Fielder_enumAssignment eAssignment;
    } acoverage[] = {
        {PLAYER_ROLE_FIRSTBASE, FIELDER_ASSIGNMENT_COVER_HOME},
        {PLAYER_ROLE_THIRDBASE, FIELDER_ASSIGNMENT_COVER_HOME},
        {PLAYER_ROLE_SECONDBASE, FIELDER_ASSIGNMENT_COVER_FIRST},
        {PLAYER_ROLE_SHORTSTOP, FIELDER_ASSIGNMENT_COVER_THIRD},
    };
    for (const auto& c : acoverage)
    {
        // Only a player still on his bunt assignment is reset. If the third baseman has been told
        // to cover third in the meantime, he keeps that.
        if (_Assignment(c.iRole) == c.eAssignment)
        {
            _Assign(c.iRole, FIELDER_ASSIGNMENT_HOLD_POSITION);
        }
    }
}

// Needs a pitch command whose fTime is zero to start, then adds one step per call while the
// command stays a pitch. Three calls from the start leave 0, 1/60 and 2/60. Any other command
// leaves the timer and the target as they are. It is called in both the set and the delivery, so
// the count runs on across the two states.
void _GrowEffortTimer(Team_tTeam* pteam)
{
    Pitcher_tPitcher& pitcher = pteam->pitcher;
    if (pteam->command.eCommand != TEAM_COMMAND_PITCH)
    {
        return;
    }
    // Copied on each call with a pitch command, so the target follows the fake target until the
    // command changes and then keeps its last value.
    pitcher.vectorTarget = pitcher.vectorFakeTarget;
    if (!pitcher.boolEffortTimerStarted && pteam->command.fTime == 0.0f)
    {
        pitcher.boolEffortTimerStarted = 1;
        pitcher.fEffortTime = 0.0f;
    }
    else if (pitcher.boolEffortTimerStarted)
    {
        pitcher.fEffortTime += _kStep;
    }
}

void _UpdateSignals(Team_tTeam* pteam)
{
    Pitcher_tPitcher& pitcher = pteam->pitcher;
    // Cleared on every frame of the signs, so no target from an earlier throw is carried into the
    // pitch.
    Fielder_fielders.iThrowTargetBase = BASE_NULL;
    if (Game_game.iStateFrame == 0)  // the first frame (the state logic counts after the sides)
    {
        pitcher.iPitchType = PITCHER_PITCHTYPE_NULL;
        FielderAI_ChooseFielderRotationsPreHit();
        Fielder_fielders.boolUserChangedSelectedFielder = 0;
    }
    if (_BatterStepsOut())
    {
        return;
    }
    // The type is taken once: after a valid choice iPitchType is no longer null and further pitch
    // commands do not change it until the next first frame of the signs.
    if (pitcher.iPitchType == PITCHER_PITCHTYPE_NULL &&
        pteam->command.eCommand == TEAM_COMMAND_PITCH)
    {
        const int iType = pteam->command.ePitchType;
        // A type outside the table becomes null, which counts as no choice at all, so the signs go
        // on and a later command can still pick a pitch.
        pitcher.iPitchType = iType >= PITCHER_PITCHTYPE_NULL && iType < PITCHER_PITCHTYPES
                                 ? static_cast<Pitcher_enumPitchType>(iType)
                                 : PITCHER_PITCHTYPE_NULL;
        pitcher.vectorCursor = {0.0f, 0.0f};
        if (!Team_IsComputer(pteam))
        {
            pitcher.boolCursorReturnedToCenter = 0;
        }
    }
    const Player_tPlayer* ppitcher = _Role(PLAYER_ROLE_PITCHER);
    // The chosen type stays stored when the pitcher is not in his signs state yet. Later calls
    // skip the choice and come straight back to this test.
    if (pitcher.iPitchType == PITCHER_PITCHTYPE_NULL || ppitcher == nullptr ||
        ppitcher->pcharacter->iState != CHAR_STATE_SIGNALS)
    {
        return;
    }
    const Char_tCharacter* pcharacter = ppitcher->pcharacter;
    bool bReady;
    // Whether the signs may end depends on the motion. The loops and shake-offs can be cut at any
    // point. The sign itself waits for the batter's animation to pass its half: at 0.4 it waits,
    // at 0.6 it is ready, and with no batter it is not ready. Any other motion must have finished.
    switch (pcharacter->eMotion)
    {
    case Mot_motion_P_StretchSignLoop:
    case Mot_motion_P_WindupSignLoop:
    case Mot_motion_P_StretchShakeOff:
    case Mot_motion_P_WindupShakeOff: bReady = true; break;
    case Mot_motion_P_StretchSign:
    case Mot_motion_P_WindupSign:
    {
        Player_tPlayer* pbatter = _Role(PLAYER_ROLE_BATTER);
        bReady = pbatter != nullptr && Char_GetAnimUnitTime(pbatter->pcharacter) > 0.5f;
        break;
    }
    default: bReady = Char_AnimIsFinished(pcharacter) != 0; break;
    }
    if (bReady)
    {
        // Must be reset before the set begins. A flag left over from the previous pitch would make
        // _UpdateSet ask for delivery as soon as the set pose is done, without a new pitch
        // command.
        pitcher.boolEffortTimerStarted = 0;
        pitcher.fEffortTime = 0.0f;
        Game_RequestStateChange(GAME_STATE_SET);
    }
}

// The effort timer is fed before the step-out test, so a pitch command given while the batter is
// out still counts when he returns. After that a started pitch comes first, then a pitchout, then
// a pick-off.
void _UpdateSet(Team_tTeam* pteam)
{
    _GrowEffortTimer(pteam);
    if (_BatterStepsOut())
    {
        return;
    }
    Pitcher_tPitcher& pitcher = pteam->pitcher;
    const Player_tPlayer* ppitcher = _Role(PLAYER_ROLE_PITCHER);
    const bool bSetDone = ppitcher != nullptr && ppitcher->pcharacter->iState == CHAR_STATE_SET &&
                          (ppitcher->pcharacter->eMotion == Mot_motion_P_StretchWaitForSign ||
                           ppitcher->pcharacter->eMotion == Mot_motion_P_WindupSet) &&
                          Char_AnimIsFinished(ppitcher->pcharacter);
    // Tests the timer's flag and not the current command, so a pitch command that came and went
    // before the set pose finished still leads to delivery.
    if (bSetDone && pitcher.boolEffortTimerStarted)
    {
        Game_RequestStateChange(GAME_STATE_DELIVER);
    }
    else if (bSetDone && pteam->command.eCommand == TEAM_COMMAND_PITCHOUT)
    {
        // A pitchout does not need the effort timer, only the finished set pose. The flag is set
        // before the state request so that the delivery starts with it in place.
        pitcher.boolPitchOut = 1;
        Game_RequestStateChange(GAME_STATE_DELIVER);
    }
    else if (!BaseRunner_BasesEmpty() && pteam->command.eCommand == TEAM_COMMAND_THROW &&
             _ValidPickoffBase(pteam->command.eBase))
    {
        // This branch does not ask for a finished set pose, so the pick-off can begin while the
        // pitcher is still moving into it.
        _StartPickoff(pteam->command.eBase);
    }
}

// Runs on every frame of the delivery, not just the first, so the catch flags, autopilot times and
// cached throw base stay cleared until the state ends.
void _UpdateDeliver(Team_tTeam* pteam)
{
    for (Player_tPlayer* pplayer : Player_applayer)
    {
        if (!_ActiveCharacter(pplayer))
        {
            continue;
        }
        if (pplayer->pfielder != nullptr)
        {
            pplayer->pfielder->fAutoPilot = 0.0f;
            pplayer->pfielder->boolCatch = 0;
            pplayer->pfielder->boolCompoundCatch = 0;
        }
        pplayer->iBadDive = 0;
        pplayer->iBadCatch = 0;
    }
    // The timing model's per-play values start afresh with the pitch.
    tAiData.iFramesSinceHit = 0;
    tAiData.iCachedThrowBase = BASE_NULL;
    if (!BaseRunner_BaseRunnersAreStable())
    {
        _StealCoverage();
    }
    _GrowEffortTimer(pteam);
}

// Marks a throw on the fielder's record. He must have the ball and no throw already marked, so
// repeated commands do not change the target of one under way.
void _StartThrow(Team_tTeam* pteam, Player_tPlayer* pselected)
{
    Fielder_tFielder* pfielder = pselected->pfielder;
    if (pselected->pball == nullptr || pfielder->boolThrow)
    {
        return;
    }
    // Without a throw command the cached base is used, so a throw can start under another command.
    // _UpdateDeliver sets the cache to the null base, and the range test below then ends the call.
    const int iBase = pteam->command.eCommand == TEAM_COMMAND_THROW ? pteam->command.eBase
                                                                    : tAiData.iCachedThrowBase;
    if (iBase <= BASE_NULL || iBase > BASE_HOME)
    {
        return;
    }
    // An illegal throw does nothing for a human side. For the computer the command becomes a move
    // to the base, which is not applied in this call because _ControlSelectedFielder has already
    // handled moves.
    if (FielderAI_IsThrowLegal(static_cast<uint8_t>(iBase)))
    {
        pfielder->boolThrow = 1;
        pfielder->iThrowTargetBase = static_cast<uint8_t>(iBase);
    }
    else if (Team_IsComputer(pteam))
    {
        // He runs the ball there instead.
        pteam->command.eCommand = TEAM_COMMAND_MOVE;
        pteam->command.vectorPosition = Base_avectorBasePositions[iBase];
    }
}

// Picks one action by a fixed order of tests: a near wall, a slow fielder, a low ball, then a
// lunge. The first that fits wins, so a fielder 15 from the wall he faces climbs it even if the
// ball is low enough to dive for.
void _JumpOrDive(Player_tPlayer* pselected)
{
    Fielder_tFielder* pfielder = pselected->pfielder;
    const Char_tCharacter* pcharacter = pselected->pcharacter;
    // The wall is measured along the fielder's facing from a point 3 above his position, not from
    // the ground.
    const Vector3_tVector eye = {pcharacter->vectorPosition.fX, pcharacter->vectorPosition.fY,
                                 pcharacter->vectorPosition.fZ + 3.0f};
    CollPlayfield_tNearestWall wall;
    CollPlayfield_GetForwardDistanceToWall(&eye, pcharacter->fDirection, &wall);
    if (wall.fDistance <= 20.0f)
    {
        pfielder->eSelectedFielderMode = FIELDER_SELECTEDFIELDERMODE_CLIMBWALL;
        return;
    }
    const Vector3_tVector& velocity = pcharacter->vectorVelocity;
    const float fSpeed = std::sqrt(velocity.fX * velocity.fX + velocity.fY * velocity.fY);
    // Only the horizontal speed counts. Components of 1 and 1 give about 1.4 and a standing jump;
    // 3 and 4 give 5 and go on to the ball tests.
    if (fSpeed < 2.0f)
    {
        pfielder->boolJump = 1;
        pfielder->eJumpDiveAnim = Mot_anim_fjjumpfromwoball;
        return;
    }
    Vector3_tVector ballThen;
    // Looks ahead by the length of the dive, half a second at 60 frames, because the ball's height
    // at contact matters and not its height now. At 4 he dives, at 6 a lunge is tried.
    Ball_GetFuturePosition(&ballThen, _kDiveFrames);
    if (ballThen.fZ < 5.0f)
    {
        pfielder->boolDive = 1;
        pfielder->eJumpDiveAnim = Mot_anim_fndive_forward;
        return;
    }
    Fielder_CalcCatchResults lunge{};
    Fielder_PickCatchAnim(pselected, CatchData_Lunges, &lunge,
                          static_cast<int>(std::size(CatchData_Lunges)), 0, 0, 0, 0, _kLungeReach,
                          0, 0);
    // If no lunge in the table fits, neither flag is set and the command has no effect this frame.
    if (lunge.iValid)
    {
        // A lunge shares the jump flag with the standing jump; the animation number tells the two
        // apart.
        pfielder->boolJump = 1;
        pfielder->eJumpDiveAnim = static_cast<int16_t>(lunge.iAnim);
    }
}

// Applies the command to one fielder in a fixed order: a change of selection, a move, a throw,
// then a jump or dive. A selected role outside pitcher to right field counts as nobody, and the
// call ends unless a new man is picked.
void _ControlSelectedFielder(Team_tTeam* pteam)
{
    const bool bLoose = Game_game.iState == GAME_STATE_HITINAIR ||
                        Game_game.iState == GAME_STATE_HITONGROUND ||
                        Game_game.iState == GAME_STATE_LOOSEBALL;
    const int iSelected = Fielder_fielders.iSelectedFielderRole;
    Player_tPlayer* pselected =
        iSelected >= PLAYER_ROLE_PITCHER && iSelected <= PLAYER_ROLE_RIGHTFIELD ? _Role(iSelected)
                                                                                : nullptr;
    // A change of fielder is taken only while the ball is loose and the present one is not on
    // autopilot.
    if (bLoose && pteam->command.eCommand == TEAM_COMMAND_SELECTFIELDER &&
        (pselected == nullptr || pselected->pfielder == nullptr ||
         pselected->pfielder->fAutoPilot <= 0.0f))
    {
        const int iBest = FielderAI_ReturnBestShagger(1, 0, 0);
        // Both the returned role and the target role must be in range before the switch is made;
        // otherwise the old selection stays.
        if (iBest >= PLAYER_ROLE_PITCHER && iBest <= PLAYER_ROLE_RIGHTFIELD &&
            tAiData.iTargetRole >= 0 && tAiData.iTargetRole < PLAYER_ROLES &&
            _Role(iBest) != nullptr)
        {
            Fielder_SetSelectedFielder(&Fielder_fielders, iBest);
            Fielder_fielders.boolUserChangedSelectedFielder = 1;
            // The local pointer has to follow the new selection, or the throw test below would
            // still act on the previous fielder.
            pselected = _Role(iBest);
        }
    }
    if (pselected == nullptr || pselected->pfielder == nullptr)
    {
        return;
    }
    if (pteam->command.eCommand == TEAM_COMMAND_MOVE)
    {
        pselected->pfielder->eMoveUrgency = pteam->command.eUrgency;
        pselected->pfielder->vectorMoveTargetPosition = pteam->command.vectorPosition;
        pselected->pfielder->boolMove = 1;
    }
    // Called whatever the command is, since the cached base alone can ask for a throw.
    _StartThrow(pteam, pselected);
    if (pselected->pball == nullptr && pteam->command.eCommand == TEAM_COMMAND_JUMPDIVE)
    {
        _JumpOrDive(pselected);
    }
}

// A computer side gets the fielding logic on every call. A human side gets it only while the ball
// is loose and a selected fielder exists, and then only for the spells measured by fAutoPilot.
void _RunAutopilot(Team_tTeam* pteam)
{
    if (Team_IsComputer(pteam))
    {
        Ai_UpdateDefense();
        return;
    }
    const bool bLoose = Game_game.iState == GAME_STATE_HITINAIR ||
                        Game_game.iState == GAME_STATE_HITONGROUND ||
                        Game_game.iState == GAME_STATE_LOOSEBALL;
    const int iSelected = Fielder_fielders.iSelectedFielderRole;
    if (!bLoose || iSelected < PLAYER_ROLE_PITCHER || iSelected > PLAYER_ROLE_RIGHTFIELD ||
        _Role(iSelected) == nullptr || _Role(iSelected)->pfielder == nullptr)
    {
        return;
    }
    Fielder_tFielder* pfielder = _Role(iSelected)->pfielder;
    // Time already granted is used up first, one step per call, so 0.5 lasts about 30 calls.
    if (pfielder->fAutoPilot > 0.0f)
    {
        pfielder->fAutoPilot -= _kStep;
        Ai_UpdateDefense();
    }
    else if (Ball_ballGame.eState != BALL_STATE_HELD && tAiData.iFramesTillSelectedIntercept < 30)
    {
        // Grants a single step when the fielder is under 30 frames from the ball. The next call
        // spends it and the one after tests again, so the help ends soon after the ball is held or
        // the meeting point moves away.
        pfielder->fAutoPilot = _kStep;
        Ai_UpdateDefense();
    }
}
}  // namespace

void Team_UpdateDefense()
{
    Team_tTeam* pteam = Team_pteamDefense;
    if (pteam == nullptr)
    {
        return;
    }
    // Goes before the switch so that the autopilot time is settled when _ControlSelectedFielder
    // tests it for a change of fielder.
    _RunAutopilot(pteam);
    Team_UpdateIdleTimer(pteam);
    switch (Game_game.iState)
    {
    case GAME_STATE_STARTNEWPLAY:
        // The limit lies just above 1/60, so a state time of 0 or of one step passes and 2/60 does
        // not.
        if (Game_game.fStateTime <= 0.0167f && !CutScene_bIsHRQueued())
        {
            FielderAI_ChooseFielderRotationsPreHit();
            Fielder_PositionFieldersWithAlignment();
        }
        break;
    case GAME_STATE_SIGNALS: _UpdateSignals(pteam); break;
    case GAME_STATE_SET: _UpdateSet(pteam); break;
    case GAME_STATE_PICKOFF:
        // The covering moves are made once, on this frame, and not repeated for the rest of the
        // pick-off.
        if (Game_game.iStateFrame == 5)
        {
            _ReassignForPickoff();
        }
        if (GameCam_GetState() == GAMECAM_STATE_PICKOFF && Game_game.fStateTime == 0.0f)
        {
            _ToField(PLAYER_ROLE_CATCHER);
            _Assign(PLAYER_ROLE_CATCHER, FIELDER_ASSIGNMENT_COVER_HOME);
        }
        break;
    case GAME_STATE_DELIVER: _UpdateDeliver(pteam); break;
    case GAME_STATE_PITCH:
        if (!BaseRunner_BaseRunnersAreStable())
        {
            _StealCoverage();
        }
        // Tested after the steal coverage, so for a player named by both the bunt assignment is
        // the one that stands at the end of the frame.
        if (_Role(PLAYER_ROLE_BATTER) != nullptr &&
            _Role(PLAYER_ROLE_BATTER)->pcharacter->eMotion == Mot_motion_B_BuntWaggle)
        {
            _BuntCoverage();
        }
        break;
    case GAME_STATE_PITCHCATCH:
        _EndBuntCoverage();
        // Selected before the command is applied, so a throw after the pitch is caught goes to the
        // catcher, who is chosen anew each frame of this state.
        Fielder_SetSelectedFielder(&Fielder_fielders, PLAYER_ROLE_CATCHER);
        _ControlSelectedFielder(pteam);
        break;
    case GAME_STATE_HITINAIR:
    case GAME_STATE_HITONGROUND:
    case GAME_STATE_LOOSEBALL: _ControlSelectedFielder(pteam); break;
    case GAME_STATE_FIELDED:
        // Done on the first frame only; repeating it would hand out the assignments again while
        // the play goes on.
        if (Game_game.iStateFrame == 0)
        {
            Fielder_AssignFielders(GAME_STATE_FIELDED);
        }
        _ControlSelectedFielder(pteam);
        break;
    default: break;
    }
}
