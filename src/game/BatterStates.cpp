// The batter role's state machine on his character state: set-up in the box, the step toward
// the pitch, swings and check swings, bunts, getting out of the way of a pitch, the recovery
// after the pitch and stepping out of the box.

#include "src/anim/Bat.h"
#include "src/core/input/Con.h"
#include "src/core/util/Event.h"
#include "src/game/Ball.h"
#include "src/game/BaseRunner.h"
#include "src/game/BatterInternal.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/StrikeZone.h"
#include "src/game/Team.h"

#include <initializer_list>

namespace
{
// Batter_Update refreshes head tracking, hot zone and bat radius, then hands the batter to one
// handler chosen by his character state. A pitch takes him from set to step, then to swing, bunt
// or avoid, through recover and back to set, and a new play restarts him from wherever he is. The
// handlers share the game state, the ball and the offense's command, and judge progress by which
// motion plays and whether it has finished. Their steps run in order of priority, with early
// returns. Motions start on the player _RoleBatter() returns, so the player passed in has to be
// that one.
constexpr float _kStepDistance = 45.0f;       // ball this near the plate: he steps (feet)
constexpr float _kCheckSwingDistance = 5.0f;  // a check swing needs the ball at least this far
constexpr int _kLastCheckSwingFrame = 18;     // the 19th frame of the swing
constexpr float _kStepOutSeconds = 10.0f;     // idle time before he steps out
constexpr float _kPowerStance = 0.3f;         // power rating from which he takes the power step
constexpr float _kNoBuntTime = 99.9f;         // seconds: no bunt deadening yet
constexpr float _kPlateFront = 1.417f;        // feet from home at which a pitch reaches him
constexpr float _kAtHim = 1.6f;               // zone units inside: the pitch comes at him

bool _In(int iValue, std::initializer_list<int> values)
{
    for (int v : values)
    {
        if (iValue == v)
        {
            return true;
        }
    }
    return false;
}

// Compares the motion, not the animation. Handlers often start a single animation by its own id
// and later recognise it here by the motion it belongs to.
bool _Plays(const Player_tPlayer* pplayer, int eMotion)
{
    return pplayer->pcharacter->eMotion == eMotion;
}

// Speaks of whatever is playing now, so callers pair it with a test of the motion they are waiting
// for.
bool _Finished(const Player_tPlayer* pplayer)
{
    return Char_AnimIsFinished(pplayer->pcharacter) != 0;
}

// Four styles, not five: _Crouch puts a high-stance batter straight into his waggle. Callers that
// ask whether he is down in his stance therefore test _PlaysWaggle as well.
bool _PlaysCrouch(const Player_tPlayer* pplayer)
{
    return _In(pplayer->pcharacter->eMotion, {Mot_motion_B_Crouch_M, Mot_motion_B_Crouch_O,
                                              Mot_motion_B_Crouch_C, Mot_motion_B_Crouch_L});
}

// The high stance has no motion here either, since _Uncrouch starts nothing for it.
bool _PlaysUncrouch(const Player_tPlayer* pplayer)
{
    return _In(pplayer->pcharacter->eMotion, {Mot_motion_B_Uncrouch_C, Mot_motion_B_Uncrouch_O,
                                              Mot_motion_B_Uncrouch_L, Mot_motion_B_Uncrouch_M});
}

// The waggle is kept per batter as an animation id, so this test looks at eAnim where the others
// look at eMotion.
bool _PlaysWaggle(const Player_tPlayer* pplayer)
{
    return pplayer->pcharacter->eAnim == pplayer->pbatter->iWaggleAnim;
}

bool _PlaysGoToBunt(const Player_tPlayer* pplayer)
{
    return _In(pplayer->pcharacter->eMotion,
               {Mot_motion_B_GoToBunt_H, Mot_motion_B_GoToBunt_M, Mot_motion_B_GoToBunt_L,
                Mot_motion_B_GoToBunt_O, Mot_motion_B_GoToBunt_C});
}

void _StartWaggle(const Player_tPlayer* pplayer)
{
    _StartAnim(pplayer->pbatter->iWaggleAnim);
}

// One motion per crouch style, high to closed; style outside 0..4 plays nothing.
void _StartByStyle(const Player_tPlayer* pplayer, const int (&aeMotion)[5], float fSpeed = 1.0f)
{
    // The style is used directly as the index, so every table passed in has to keep the order
    // high, medium, low, open, closed.
    const int iStyle = pplayer->pbatter->iCrouchStyle;
    if (iStyle >= BATTER_CROUCHSTYLE_HIGH && iStyle <= BATTER_CROUCHSTYLE_CLOSED)
    {
        _StartMotion(aeMotion[iStyle], fSpeed);
    }
}

// Stands in an all-zero command when no team is at bat, so the handlers can read it without a null
// test. The reference is to the team's own command, not to a copy.
const Team_tCommand& _OffenseCommand()
{
    static const Team_tCommand none = {};
    return Team_pteamOffense != nullptr ? Team_pteamOffense->command : none;
}

bool _DefenseCommandIs(int eCommand)
{
    return Team_pteamDefense != nullptr && Team_pteamDefense->command.eCommand == eCommand;
}

// The offense's controller record (its options' iControl); null when it names none.
const Con_tInputs* _Controller()
{
    if (Team_pteamOffense == nullptr || Team_pteamOffense->poptions == nullptr)
    {
        return nullptr;
    }
    // A control number outside 0 to CON_CONTROLLERS - 1 means no controller, and the range test
    // also keeps the array index valid.
    const int iControl = Team_pteamOffense->poptions->iControl;
    return iControl >= 0 && iControl < CON_CONTROLLERS ? &Con_acontroller[iControl].inputsRemapped
                                                       : nullptr;
}

// Reads the button's level, while _WentDown and _WentUp read its edges. Without a controller
// record all three answer false. The button number is not range checked, so callers must pass a
// valid one.
bool _Held(int eButton)
{
    const Con_tInputs* pin = _Controller();
    return pin != nullptr && pin->aiButtonLevel[eButton] != 0;
}

bool _WentDown(int eButton)
{
    const Con_tInputs* pin = _Controller();
    return pin != nullptr && pin->aiButtonEdgeDown[eButton] != 0;
}

bool _WentUp(int eButton)
{
    const Con_tInputs* pin = _Controller();
    return pin != nullptr && pin->aiButtonEdgeUp[eButton] != 0;
}

bool _Stable()
{
    return BaseRunner_BaseRunnersAreStable() != 0;
}

// False for a batter without a runner record. The award is wiped when the next signals begin, in
// _UpdateSet, so it can't carry over to a later pitch.
bool _Awarded(const Player_tPlayer* pplayer)
{
    return pplayer->pbaserunner != nullptr && pplayer->pbaserunner->eAwardedBase != BASE_NULL;
}

// The first two frames of the state, 0 and 1, don't count yet; from frame 2 on the pitch is
// treated as over.
bool _PitchOver()
{
    return _In(Game_game.iState,
               {GAME_STATE_PITCHCATCH, GAME_STATE_FIELDED, GAME_STATE_LOOSEBALL}) &&
           Game_game.iStateFrame >= 2;
}

void _Become(Player_tPlayer* pplayer, Char_enumState eState)
{
    Char_ChangeState(pplayer->pcharacter, eState);
}

// The strike-out motion by the runners: the full one while they stand, else a quick step out.
void _StrikeOutMotion(int eStableMotion)
{
    _StartMotion(_Stable() ? eStableMotion : Mot_motion_B_StepOutQuick);
}

// Shared by the set and step states. The state changes even when the crouch style is out of range
// and no motion starts.
void _StartSacrificeBunt(Player_tPlayer* pplayer)
{
    static constexpr int aeGoToBunt[5] = {Mot_motion_B_GoToBunt_H, Mot_motion_B_GoToBunt_M,
                                          Mot_motion_B_GoToBunt_L, Mot_motion_B_GoToBunt_O,
                                          Mot_motion_B_GoToBunt_C};
    _StartByStyle(pplayer, aeGoToBunt, 1.5f);
    // Batter_Update sets the swing type back to contact in the set and recover states but leaves
    // it alone in the bunt state. The bunt type stored here therefore counts for the bat radius
    // from the next update on.
    pplayer->pbatter->eSwingType = static_cast<Batter_eSwingType>(_OffenseCommand().eSwingType);
    _Become(pplayer, CHAR_STATE_BUNT);
}

// The swing types that swing the bat (not a bunt).
bool _Swings(const Team_tCommand& command)
{
    return command.eCommand == TEAM_COMMAND_SWING &&
           (command.eSwingType == BATTER_SWINGTYPE_CONTACT ||
            command.eSwingType == BATTER_SWINGTYPE_POWER);
}

bool _Bunts(const Team_tCommand& command, int eSwingType)
{
    return command.eCommand == TEAM_COMMAND_SWING && command.eSwingType == eSwingType;
}

// ---- The states ----

void _UpdateStartNewPlay(Player_tPlayer* pplayer)
{
    // While the game is in its new-play state, Batter_Update puts him back into this state on each
    // update, so this code can run many times in a row and must not disturb a batter who is
    // already settled.
    Batter_tBatter* pbatter = pplayer->pbatter;
    pbatter->boolStruckOut = 0;
    pbatter->boolSubstitute = 0;
    if (_PlaysCrouch(pplayer) || _PlaysWaggle(pplayer))
    {
        // A batter already crouched or waggling in the box keeps his animation. Crouching him
        // regardless would restart it on every pass through here.
        if (!_IsBatterInBox(pplayer))
        {
            _Crouch(pplayer, 1);
        }
    }
    else
    {
        _Crouch(pplayer, 1);
    }
    Batter_RepositionBatter();
    _Become(pplayer, CHAR_STATE_SET);
}

// Three separate grounds for stepping out: both sides idle, a runner caught off his base, or a
// pitch called off by the defense. All three need the runners to be stable.
bool _MayStepOut()
{
    const int iState = Game_game.iState;
    // Every clock has to reach ten seconds. With 12 seconds in the state, 12 idle on offense but 8
    // on defense, he stays in.
    if (_In(iState, {GAME_STATE_SIGNALS, GAME_STATE_SET}) &&
        Game_game.fStateTime >= _kStepOutSeconds && Team_pteamOffense != nullptr &&
        Team_pteamDefense != nullptr && Team_pteamOffense->fIdleTimer >= _kStepOutSeconds &&
        Team_pteamDefense->fIdleTimer >= _kStepOutSeconds && _Stable())
    {
        return true;
    }
    const Player_tPlayer* ppitcher = Player_applayer[PLAYER_ROLE_PITCHER];
    // Once the pitcher is delivering it is too late to step out for a runner.
    if (iState == GAME_STATE_SET && _Stable() &&
        (ppitcher == nullptr || ppitcher->pcharacter->iState != CHAR_STATE_DELIVER))
    {
        // A runner off his base and running: the batter gives him time to get back.
        for (int iRole = PLAYER_ROLE_RUNNERONFIRST; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
        {
            const Player_tPlayer* prunner = Player_applayer[iRole];
            // Relies on the runner roles and the bases being numbered in the same order: the third
            // runner role is two past the first, which gives BASE_FIRST + 2.
            const int eOwnBase = BASE_FIRST + (iRole - PLAYER_ROLE_RUNNERONFIRST);
            if (prunner != nullptr && prunner->pcharacter != nullptr &&
                prunner->pbaserunner != nullptr &&
                prunner->pcharacter->iState == CHAR_STATE_BASERUN &&
                prunner->pbaserunner->eOnBase != eOwnBase)
            {
                return true;
            }
        }
    }
    return _DefenseCommandIs(TEAM_COMMAND_PITCHCANCEL) && _Stable();
}

// Waits in the box for something to react to. The order below is the priority: a practice swing or
// a bunt goes before the end of the crouch, and stepping out comes last, when nothing else
// applied.
void _UpdateSet(Player_tPlayer* pplayer)
{
    Batter_tBatter* pbatter = pplayer->pbatter;
    const Team_tCommand& command = _OffenseCommand();
    const int iState = Game_game.iState;
    // 1.
    pbatter->boolMadeContact = 0;
    // A chain with one link for each update: foul ball, quick step out, then its loop, which holds
    // him outside until the next signals.
    if (_Plays(pplayer, Mot_motion_B_FoulBall) && _Finished(pplayer))
    {
        _StartMotion(Mot_motion_B_StepOutQuick);
    }
    else if (_Plays(pplayer, Mot_motion_B_StepOutQuick) && _Finished(pplayer))
    {
        _StartMotion(Mot_motion_B_StepOutQuickLoop);
    }
    // 2. The signals begin: back in the box, crouched, with a clean slate.
    if (iState == GAME_STATE_SIGNALS && Game_game.iStateFrame < 2)
    {
        // Runs on frames 0 and 1 of the signals, so it may happen twice. Repeating it does no
        // harm, because the crouch is skipped once he is crouched or waggling.
        Batter_RepositionBatter();
        if (!_PlaysCrouch(pplayer) &&
            !_In(pplayer->pcharacter->eMotion,
                 {Mot_motion_B_HiWaggle, Mot_motion_B_MedWaggle, Mot_motion_B_LowWaggle,
                  Mot_motion_B_OpenWaggle, Mot_motion_B_ClosedWaggle}))
        {
            _Crouch(pplayer, 1);
        }
        // An award left over from the last play would send him walking on the next pitch he lets
        // go by, since _UpdateStep tests for it first.
        if (pplayer->pbaserunner != nullptr)
        {
            pplayer->pbaserunner->eAwardedBase = BASE_NULL;
            pplayer->pbaserunner->eForcedBase = BASE_NULL;
            pplayer->pbaserunner->boolStop = 0;
        }
        // These frame stamps belong to the last pitch. The step and swing stamps are set again
        // when he steps in or swings.
        pbatter->iStepIntoPitchFrame = 0;
        pbatter->iSwingFrame = 0;
        pbatter->iCollisionFrame = 0;
    }
    // 3. A swing before the delivery is a practice swing.
    if (_Swings(command) && _In(iState, {GAME_STATE_SIGNALS, GAME_STATE_SET}))
    {
        // The start-at-once flag is or-ed into the motion id itself, so the tests further down
        // compare against the plain ids without it.
        static constexpr int aePractice[5] = {Mot_motion_B_PracticeSwing_H | Motion_kStartAtOnce,
                                              Mot_motion_B_PracticeSwing_M | Motion_kStartAtOnce,
                                              Mot_motion_B_PracticeSwing_L | Motion_kStartAtOnce,
                                              Mot_motion_B_PracticeSwing_O | Motion_kStartAtOnce,
                                              Mot_motion_B_PracticeSwing_C | Motion_kStartAtOnce};
        _StartByStyle(pplayer, aePractice);
        // He stays in the set state, so a practice swing never counts as an offer: boolSwung is
        // left alone and no swing is published.
        return;
    }
    // 4.
    if (_Bunts(command, BATTER_SWINGTYPE_BUNTSAC))
    {
        _StartSacrificeBunt(pplayer);
        return;
    }
    // 5.
    if (_PlaysCrouch(pplayer))
    {
        if (_Finished(pplayer))
        {
            _StartWaggle(pplayer);
        }
        return;
    }
    // 6. The delivery cuts a practice swing short while it is still winding up.
    if (_In(pplayer->pcharacter->eMotion,
            {Mot_motion_B_PracticeSwing_H, Mot_motion_B_PracticeSwing_M,
             Mot_motion_B_PracticeSwing_L, Mot_motion_B_PracticeSwing_O,
             Mot_motion_B_PracticeSwing_C}))
    {
        // With the delivery starting at 0.3 of the swing he drops it for the waggle. At 0.6 he
        // plays it to the end, and until then the stride has to wait.
        if (_Finished(pplayer) ||
            (iState == GAME_STATE_DELIVER && Char_GetAnimUnitTime(pplayer->pcharacter) < 0.5f))
        {
            _StartWaggle(pplayer);
        }
        return;
    }
    // 7. The stride.
    if (_In(iState, {GAME_STATE_DELIVER, GAME_STATE_PITCH}) &&
        (command.eCommand == TEAM_COMMAND_STEP ||
         _DistanceTowardSecond(Ball_ballGame.vectorPosition) < _kStepDistance))
    {
        static constexpr int aePowerStep[5] = {Mot_anim_bpprwaghistep, Mot_anim_bpprwagmdstep,
                                               Mot_anim_bpprwaglostep, Mot_anim_bpprwagopstep,
                                               Mot_anim_bpprwagclstep};
        static constexpr int aeStep[5] = {Mot_anim_bpwaghistep, Mot_anim_bpwagmedstep,
                                          Mot_anim_bpwaglowstep, Mot_anim_bpwagopenstep,
                                          Mot_anim_bpwagclosestep};
        const int iStyle = pbatter->iCrouchStyle;
        if (iStyle >= BATTER_CROUCHSTYLE_HIGH && iStyle <= BATTER_CROUCHSTYLE_CLOSED)
        {
            // The rating is the one against the present pitcher, so the same batter may stride
            // differently after a pitching change.
            const bool bPower = _AttributesVsPitcher(pbatter).fPower >= _kPowerStance;
            _StartAnim((bPower ? aePowerStep : aeStep)[iStyle]);
        }
        _Become(pplayer, CHAR_STATE_STEP);
        // Tests the held level because the button may have gone down before the stride began.
        // _UpdateStep looks for a fresh press and would miss that one.
        if (_Held(CON_BUTTON_RDOWN) || _Held(CON_BUTTON_RRIGHT))
        {
            pbatter->iStepIntoPitchFrame = Game_game.iGameFrame;
        }
        return;
    }
    // 8.
    if (_MayStepOut())
    {
        _Become(pplayer, CHAR_STATE_STEPOUT);
        _Uncrouch(pplayer);
        // A high-stance batter has no uncrouch motion, so he goes straight to idling. The others
        // idle once the uncrouch ends, in _UpdateStepOut.
        if (!_PlaysUncrouch(pplayer))
        {
            _StartMotion(Mot_motion_B_Idle);
        }
        Game_RequestStateChange(GAME_STATE_STEPOUT);
        Event_Publish(EVENT_TYPE_stepOut, 0, 0);
    }
}

// The state in which he decides on the pitch: let it go, swing, bunt or get out of the way. It is
// also entered again from a bunt pulled back during the pitch.
void _UpdateStep(Player_tPlayer* pplayer)
{
    Batter_tBatter* pbatter = pplayer->pbatter;
    const Team_tCommand& command = _OffenseCommand();
    const int iState = Game_game.iState;
    // 1.
    if (_WentDown(CON_BUTTON_RDOWN) || _WentDown(CON_BUTTON_RRIGHT))
    {
        pbatter->iStepIntoPitchFrame = Game_game.iGameFrame;
    }
    if (_Plays(pplayer, Mot_motion_B_StepOutQuick) && _Finished(pplayer))
    {
        _StartMotion(Mot_motion_B_StepOutQuickLoop);
    }
    // 2. The pitch went by without an offer.
    if (_In(iState,
            {GAME_STATE_PITCHCATCH, GAME_STATE_FIELDED, GAME_STATE_THROWN, GAME_STATE_LOOSEBALL}))
    {
        // The award is tested before the strike-out, and plain recovery is what remains. The same
        // order is used after a check swing.
        if (_Awarded(pplayer))
        {
            _StartRightLeftAnim(Mot_anim_bsnoswingwalkr, Mot_anim_bsnoswingwalkl);
            _Become(pplayer, CHAR_STATE_DROPBAT);
        }
        else if (pbatter->boolStruckOut)
        {
            // No state is set here. Taking him out of this one is left to Batter_StrikeOut.
            Batter_StrikeOut();
            _StrikeOutMotion(Mot_motion_B_NoSwingOut);
        }
        else
        {
            // The recovery has to match the stride he took, which is read back from the motion
            // still playing.
            const bool bPowerStep =
                _In(pplayer->pcharacter->eMotion,
                    {Mot_motion_B_PowerStep_C, Mot_motion_B_PowerStep_H, Mot_motion_B_PowerStep_L,
                     Mot_motion_B_PowerStep_M, Mot_motion_B_PowerStep_O});
            _StartMotion(bPowerStep ? Mot_motion_B_PowerStepRecover : Mot_motion_B_StepRecover);
            _Become(pplayer, CHAR_STATE_RECOVER);
        }
        return;
    }
    // 3. The swing.
    if (_Swings(command) && iState == GAME_STATE_PITCH)
    {
        // Picks the animation from the team's command, so it doesn't depend on the batter's own
        // swing type, which is stored just after.
        _SelectSwingAnim(pplayer);
        pbatter->boolSwung = 1;
        pbatter->eSwingType = static_cast<Batter_eSwingType>(command.eSwingType);
        _Become(pplayer, CHAR_STATE_SWING);
        // Stamped with the game frame, not the state frame, so it can be set against
        // iStepIntoPitchFrame on the same clock.
        pbatter->iSwingFrame = Game_game.iGameFrame;
        Event_Publish(EVENT_TYPE_swing, 1, 0);
        return;
    }
    // 4. and 5. Bunts.
    if (_Bunts(command, BATTER_SWINGTYPE_BUNTSAC) &&
        _In(iState, {GAME_STATE_PITCH, GAME_STATE_DELIVER}))
    {
        _StartSacrificeBunt(pplayer);
    }
    else if (_Bunts(command, BATTER_SWINGTYPE_BUNTHIT) && iState == GAME_STATE_PITCH)
    {
        float fAcross, fHeight;
        Pitcher_ConvertToLeftRightUpDown(&pbatter->vectorSwingTarget, &fAcross, &fHeight);
        // Only the height of the target matters here. 0.6 gives the high bunt, 0.5 the medium one
        // and -0.5 the low one, since both limits are exclusive. Batter_IsBuntForHit takes over
        // from these animations once they play.
        _StartAnim(fHeight > 0.5f    ? Mot_anim_bsbfhhi
                   : fHeight > -0.5f ? Mot_anim_bsbfhmd
                                     : Mot_anim_bsbfhlw);
        pbatter->eSwingType = static_cast<Batter_eSwingType>(command.eSwingType);
        _Become(pplayer, CHAR_STATE_BUNT);
        return;
    }
    // 6. The pitch arrives: hit by it, or out of its way.
    const float fDistance = Ball_ballGame.fXYDistanceFromHome;
    // Both ends of the window count. Further out he doesn't react yet, and nearer than 12 feet he
    // no longer does.
    if (iState != GAME_STATE_PITCH || fDistance < 12.0f || fDistance > 15.0f)
    {
        return;
    }
    const Vector3_tVector& at = Ball_ballGame.vectorPosition;
    const Vector3_tVector& unit = Ball_ballGame.vectorUnitVelocity;
    // Carries the ball along its present direction up to the front of the plate. At 14 feet that
    // is 14 - 1.417 = 12.583 feet ahead. The path is taken as straight, without further break or
    // drop, so the result is an estimate.
    const float fAhead = fDistance - _kPlateFront;
    const Vector3_tVector arrival = {at.fX + unit.fX * fAhead, at.fY + unit.fY * fAhead,
                                     at.fZ + unit.fZ * fAhead};
    float fAcross, fHeight;
    Pitcher_ConvertToLeftRightUpDown(&arrival, &fAcross, &fHeight);
    // The defense's plunk flag settles it: he is hit wherever the estimate puts the ball, and its
    // height merely picks the animation.
    if (Team_pteamDefense != nullptr && Team_pteamDefense->pitcher.boolPlunkBatter)
    {
        _StartAnim(fHeight > 0.75f ? Mot_anim_bsgothithiwlkr : Mot_anim_bsgothitmedwlkr);
        _Become(pplayer, CHAR_STATE_DROPBAT);
        return;
    }
    // A right-hander stands on the negative side and a left-hander on the positive. At -1.7 the
    // pitch comes at a right-hander, while for a left-hander the same pitch is far outside.
    const bool bAtHim = pbatter->boolLeftHanded ? fAcross >= _kAtHim : fAcross <= -_kAtHim;
    // With three balls in the count he holds his ground.
    if (bAtHim && Game_game.iBalls < 3)
    {
        _StartAnim(fHeight > 0.75f    ? Mot_anim_bsavoidhi2waghi
                   : fHeight < -0.75f ? Mot_anim_bsavoidlo2waghi
                                      : Mot_anim_bsavoidmd2waghi);
        _Become(pplayer, CHAR_STATE_AVOID);
        Event_Publish(EVENT_TYPE_avoidHitByPitch, 0, 0);
    }
}

// The swing-at-ball motion is left in place instead of being replaced by the recovery.
// _UpdateRecover then finds it finished and crouches him.
void _Recover(Player_tPlayer* pplayer)
{
    if (!_Plays(pplayer, Mot_motion_B_SwingAtBall))
    {
        _StartMotion(Mot_motion_B_SwingRecover);
    }
    _Become(pplayer, CHAR_STATE_RECOVER);
}

// Follows the bat through the swing, allows it to be checked early, and once it has played out
// decides whether he runs, recovers or is out.
void _UpdateSwing(Player_tPlayer* pplayer)
{
    Batter_tBatter* pbatter = pplayer->pbatter;
    Char_tCharacter* pc = pplayer->pcharacter;
    // 1. Where the bat is on this frame of the swing.
    if (pc->iStateFrame >= 0 && pc->iStateFrame < BAT_SWING_RECORDS)
    {
        _RecordBat(pplayer, pc->iStateFrame);
    }
    // 2. A check swing, early enough and before the ball is on him.
    if (Game_game.iState == GAME_STATE_PITCH &&
        _DistanceTowardSecond(Ball_ballGame.vectorPosition) >= _kCheckSwingDistance &&
        _OffenseCommand().eCommand == TEAM_COMMAND_CHECKSWING &&
        pc->iStateFrame <= _kLastCheckSwingFrame)
    {
        _StartMotion(Mot_motion_B_SwingCheck);
        _Become(pplayer, CHAR_STATE_CHECK);
        // Takes back the offer made when the swing started, so a checked swing doesn't count as
        // one.
        pbatter->boolSwung = 0;
        return;
    }
    // 3.
    if (_Plays(pplayer, Mot_motion_B_StepOutQuick) && _Finished(pplayer))
    {
        _StartMotion(Mot_motion_B_StepOutQuickLoop);
    }
    // 4.
    if (_PitchOver() && pbatter->boolStruckOut)
    {
        Batter_StrikeOut();
        // The swing is played to its end before the strike-out motion replaces it.
        if (_Finished(pplayer))
        {
            _StrikeOutMotion(Mot_motion_B_SwingStrikeOut);
        }
    }
    // 5.
    if (_In(pc->eMotion, {Mot_motion_B_PowerSwing, Mot_motion_B_Swing, Mot_motion_B_SwingAtBall}) &&
        _Finished(pplayer))
    {
        if (pbatter->boolMadeContact)
        {
            // In the home run derby he doesn't run after contact but gets ready for the next
            // pitch.
            if (Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY))
            {
                _Recover(pplayer);
            }
            else
            {
                BaseRunner_BecomeBaseRunner(pplayer);
            }
        }
        else if (_PitchOver() && pc->iState == CHAR_STATE_SWING)
        {
            _Recover(pplayer);
        }
    }
}

void _UpdateBunt(Player_tPlayer* pplayer)
{
    Batter_tBatter* pbatter = pplayer->pbatter;
    const Team_tCommand& command = _OffenseCommand();
    const int iState = Game_game.iState;
    // 1.
    if (_Plays(pplayer, Mot_motion_B_StepOutQuickLoop))
    {
        return;
    }
    // 2.
    if (_PlaysGoToBunt(pplayer) && _Finished(pplayer))
    {
        _StartMotion(Mot_motion_B_BuntWaggle);
        pbatter->fBuntDeadeningTime = _kNoBuntTime;
    }
    // 3. Seconds until the ball reaches him (never, for a ball with no speed over the ground).
    pbatter->boolSwung = 1;
    const Ball_tBall& ball = Ball_ballGame;
    // The ball's speed is scaled by its own time multiplier, so the time stays right when the ball
    // is slowed or sped up.
    const float fGroundSpeed = ball.fXYSpeed * ball.fTimeMultiplier;
    const float t =
        fGroundSpeed > 0.0f
            ? (0.7071f * ball.vectorPosition.fX + ball.vectorPosition.fY - 1.0f) / fGroundSpeed
            : _kNoBuntTime;
    // 4. The bunt pulled back.
    if (command.eCommand != TEAM_COMMAND_SWING && _Plays(pplayer, Mot_motion_B_BuntWaggle))
    {
        if (_In(iState, {GAME_STATE_DELIVER, GAME_STATE_PITCH}))
        {
            _StartMotion(Mot_motion_B_SlapBunt, 2.0f);
        }
        else
        {
            static constexpr int aeRecrouch[5] = {
                Mot_motion_B_BuntRecrouch_H, Mot_motion_B_BuntRecrouch_M,
                Mot_motion_B_BuntRecrouch_L, Mot_motion_B_BuntRecrouch_O,
                Mot_motion_B_BuntRecrouch_C};
            _StartByStyle(pplayer, aeRecrouch);
        }
        _Become(pplayer, CHAR_STATE_RECOVER);
        // Needed because the offer is set on each update while he shows bunt.
        pbatter->boolSwung = 0;
        return;
    }
    // 5. Square to the pitch as it comes in.
    if (iState == GAME_STATE_PITCH && _Plays(pplayer, Mot_motion_B_BuntWaggle) && t <= 0.25f)
    {
        float fAcross, fHeight;
        _SwingTargetZone(pbatter, &fAcross, &fHeight);
        // The target is already mirrored for a left-hander. Across 0.6 at height 0 gives row 1 and
        // column 2, so zone1 + 2 + 3, the sixth animation. The nine ids have to be consecutive,
        // row by row from the top.
        const int iRow = fHeight > 0.5f ? 0 : (fHeight > -0.5f ? 1 : 2);
        const int iColumn = fAcross < -0.5f ? 0 : (fAcross < 0.5f ? 1 : 2);
        _StartAnim(Mot_anim_bbunt_zone1 + iColumn + 3 * iRow);
        return;
    }
    // 6.
    if (Batter_IsBuntForHit(pplayer))
    {
        return;
    }
    // Letting go of the button during the try records how long before the ball's arrival that
    // happened.
    if (_WentUp(CON_BUTTON_RUP) && _Plays(pplayer, Mot_motion_B_BuntTry))
    {
        pbatter->fBuntDeadeningTime = t;
    }
    if (_In(iState, {GAME_STATE_HITINAIR, GAME_STATE_HITONGROUND}))
    {
        BaseRunner_BecomeBaseRunner(pplayer);
    }
    // A bunting bat is held, not swung through, so its present position goes into every slot of
    // the record.
    if (_Plays(pplayer, Mot_motion_B_BuntTry) || _PlaysGoToBunt(pplayer))
    {
        _RecordBat(pplayer, -1);
    }
    if (_In(iState, {GAME_STATE_PITCHCATCH, GAME_STATE_LOOSEBALL}))
    {
        if (pbatter->boolStruckOut)
        {
            Batter_StrikeOut();
            if (_Stable())
            {
                _StartAnim(Mot_anim_bbuntstrk3wlkl);
            }
            else
            {
                _StartMotion(Mot_motion_B_StepOutQuick);
            }
        }
        else
        {
            _StartMotion(Mot_motion_B_BuntMissRecover);
            _Become(pplayer, CHAR_STATE_RECOVER);
        }
    }
}

// Holds the check until the pitch is caught or fielded and two frames have passed, then ends it
// with a walk, a strike-out or a recovery.
void _UpdateCheck(Player_tPlayer* pplayer)
{
    if (!_In(Game_game.iState, {GAME_STATE_PITCHCATCH, GAME_STATE_FIELDED}) ||
        Game_game.iStateFrame < 2)
    {
        return;
    }
    // Read before any branch starts another motion, since each of them chooses its animation by
    // it.
    const bool bSwingCheck = _Plays(pplayer, Mot_motion_B_SwingCheck);
    if (_Awarded(pplayer))
    {
        if (bSwingCheck)
        {
            _StartRightLeftAnim(Mot_anim_bschckswngwlkr, Mot_anim_bschckswngwlkl);
        }
        else
        {
            _StartRightLeftAnim(Mot_anim_bbchckbuntwalkr, Mot_anim_bbchckbuntwalkl);
        }
        _Become(pplayer, CHAR_STATE_DROPBAT);
    }
    else if (pplayer->pbatter->boolStruckOut)
    {
        Batter_StrikeOut();
        if (!_Stable())
        {
            _StartMotion(Mot_motion_B_StepOutQuick);
        }
        else if (bSwingCheck)
        {
            _StartRightLeftAnim(Mot_anim_bschckswngstk3r, Mot_anim_bschckswngstk3l);
        }
        else
        {
            _StartRightLeftAnim(Mot_anim_bbchckbuntoutr, Mot_anim_bbchckbuntoutl);
        }
    }
    else
    {
        _StartMotion(bSwingCheck ? Mot_motion_B_SwingCheckRecover : Mot_motion_B_BuntCheckRecover);
        _Become(pplayer, CHAR_STATE_RECOVER);
    }
}

// Lasts a single update. The dodge itself keeps playing in the recover state, where _UpdateRecover
// waits for it to end.
void _UpdateAvoid(Player_tPlayer* pplayer)
{
    if (_In(Game_game.iState, {GAME_STATE_PITCHCATCH, GAME_STATE_FIELDED, GAME_STATE_LOOSEBALL}) &&
        pplayer->pbatter->boolStruckOut)
    {
        Batter_StrikeOut();
        if (_Finished(pplayer))
        {
            _StrikeOutMotion(Mot_motion_B_SwingStrikeOut);
        }
    }
    // Out on strikes he is on his way to the dugout; otherwise he recovers.
    if (pplayer->pcharacter->iState == CHAR_STATE_AVOID)
    {
        _Become(pplayer, CHAR_STATE_RECOVER);
    }
}

// Puts him back in his place with the crouch started at once, which is why it suits a new play
// that cuts a recovery short.
void _Reset(Player_tPlayer* pplayer)
{
    Batter_RepositionBatter();
    _Crouch(pplayer, 1);
    _Become(pplayer, CHAR_STATE_SET);
}

// Plays out whatever follows a pitch and chooses where he goes next: set in most cases, or step
// after a slapped bunt.
void _UpdateRecover(Player_tPlayer* pplayer)
{
    Char_tCharacter* pc = pplayer->pcharacter;
    const int iState = Game_game.iState;
    // 1.
    if (_In(pc->eMotion, {Mot_motion_B_BuntForHitHighMiss, Mot_motion_B_BuntForHitMediumMiss,
                          Mot_motion_B_BuntForHitLowMiss}))
    {
        // After a missed bunt for a hit he doesn't return to the box until a new play or the first
        // frames of the signals. Until then he waits in the step-out loop.
        if (iState == GAME_STATE_STARTNEWPLAY ||
            (iState == GAME_STATE_SIGNALS && Game_game.iStateFrame < 2))
        {
            _Reset(pplayer);
        }
        else if (_Finished(pplayer))
        {
            _StartMotion(Mot_motion_B_StepOutQuickLoop);
        }
    }
    else if (_In(iState, {GAME_STATE_LOOSEBALL, GAME_STATE_THROWN, GAME_STATE_FIELDED}))
    {
        _StartMotion(Mot_motion_B_StepOutQuick);
        _Become(pplayer, CHAR_STATE_SET);
        return;
    }
    // 2. and 3.
    if (_Finished(pplayer))
    {
        if (Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY))
        {
            _Crouch(pplayer, 0);
            _Become(pplayer, CHAR_STATE_SET);
            return;
        }
        // These motions already end in his crouch, so he goes on with the waggle and skips
        // _Crouch.
        if (_In(pc->eMotion, {Mot_motion_B_BuntRecrouch_H, Mot_motion_B_BuntRecrouch_L,
                              Mot_motion_B_BuntRecrouch_M, Mot_motion_B_BuntRecrouch_O,
                              Mot_motion_B_BuntRecrouch_C}))
        {
            _StartWaggle(pplayer);
            _Become(pplayer, CHAR_STATE_SET);
        }
        else if (_Plays(pplayer, Mot_motion_B_SlapBunt))
        {
            _StartMotion(Mot_motion_B_SlapBuntLoop);
            _Become(pplayer, CHAR_STATE_STEP);
            return;
        }
        else
        {
            _Crouch(pplayer, 0);
            _Become(pplayer, CHAR_STATE_SET);
        }
    }
    else if (iState == GAME_STATE_STARTNEWPLAY ||
             (_Plays(pplayer, Mot_motion_B_AvoidMiss) && iState == GAME_STATE_SIGNALS))
    {
        _Reset(pplayer);
    }
    // 4.
    if (pplayer->pbatter->boolStruckOut)
    {
        Batter_StrikeOut();
    }
}

// Keeps him outside the box until a player touches a controller or both batter and pitcher have
// finished idling.
void _UpdateStepOut(Player_tPlayer* pplayer)
{
    bool bEnd = false;
    // 1. A controller was touched.
    if ((Team_pteamOffense != nullptr && Team_pteamOffense->fIdleTimer == 0.0f) ||
        (Team_pteamDefense != nullptr && Team_pteamDefense->fIdleTimer == 0.0f))
    {
        _Crouch(pplayer, 1);
        bEnd = true;
    }
    // 2. Both players have had their moment.
    const bool bIdleDone = _Plays(pplayer, Mot_motion_B_Idle) && _Finished(pplayer);
    const bool bCrouched = _PlaysCrouch(pplayer) || _PlaysWaggle(pplayer);
    const Player_tPlayer* ppitcher = Player_applayer[PLAYER_ROLE_PITCHER];
    // If his idle ends before the pitcher's, he crouches and waggles below, and bCrouched keeps
    // this test open until the pitcher is done.
    if ((bIdleDone || bCrouched) && ppitcher != nullptr && ppitcher->pcharacter != nullptr &&
        ppitcher->pcharacter->eMotion == Mot_motion_P_Idle &&
        Char_AnimIsFinished(ppitcher->pcharacter))
    {
        bEnd = true;
    }
    // 3.
    if (_Plays(pplayer, Mot_motion_B_Idle) && _Finished(pplayer))
    {
        _Crouch(pplayer, 0);
    }
    else if (_PlaysCrouch(pplayer) && _Finished(pplayer))
    {
        _StartWaggle(pplayer);
    }
    // 4.
    if (bEnd)
    {
        // The requested new play brings him through _UpdateStartNewPlay, which puts him back in
        // place before he returns to set.
        _Become(pplayer, CHAR_STATE_SET);
        Game_RequestStateChange(GAME_STATE_STARTNEWPLAY);
    }
    else if (_PlaysUncrouch(pplayer) && _Finished(pplayer))
    {
        _StartMotion(Mot_motion_B_Idle);
    }
}
}  // namespace

// Answers 1 while a bunt for a hit plays, which tells _UpdateBunt to leave him alone. On the call
// that finds the motion finished it also does the work: fills the bat record, starts the hit or
// miss follow-up and moves him on.
int Batter_IsBuntForHit(Player_tPlayer* pplayer)
{
    if (pplayer == nullptr || pplayer->pbatter == nullptr || pplayer->pcharacter == nullptr)
    {
        return 0;
    }
    const int eMotion = pplayer->pcharacter->eMotion;
    if (!_In(eMotion, {Mot_motion_B_BuntForHitHigh, Mot_motion_B_BuntForHitMedium,
                       Mot_motion_B_BuntForHitLow}))
    {
        return 0;
    }
    if (!_Finished(pplayer))
    {
        return 1;
    }
    _RecordBat(pplayer, -1);
    const bool bBunted = _In(Game_game.iState, {GAME_STATE_HITINAIR, GAME_STATE_HITONGROUND});
    int eRight, eLeft;
    // Uses the motion saved at the top, whose height decides the follow-up. The right and left
    // variants are both looked up and _StartRightLeftAnim takes one.
    if (eMotion == Mot_motion_B_BuntForHitHigh)
    {
        eRight = bBunted ? Mot_anim_bsbfhhihitr : Mot_anim_bsbfhhimissr;
        eLeft = bBunted ? Mot_anim_bsbfhhihitl : Mot_anim_bsbfhhimissl;
    }
    else if (eMotion == Mot_motion_B_BuntForHitMedium)
    {
        eRight = bBunted ? Mot_anim_bsbfhmdhitr : Mot_anim_bsbfhmdmissr;
        eLeft = bBunted ? Mot_anim_bsbfhmdhitl : Mot_anim_bsbfhmdmissl;
    }
    else
    {
        eRight = bBunted ? Mot_anim_bsbfhlwhitr : Mot_anim_bsbfhlwmissr;
        eLeft = bBunted ? Mot_anim_bsbfhlwhitl : Mot_anim_bsbfhlwmissl;
    }
    // The follow-up plays at his running speed, or at normal speed when he has no runner record.
    const float fSpeed = pplayer->pbaserunner != nullptr ? pplayer->pbaserunner->fSpeed : 1.0f;
    _StartRightLeftAnim(eRight | Motion_kStartAtOnce, eLeft | Motion_kStartAtOnce, fSpeed);
    if (bBunted)
    {
        BaseRunner_BecomeBaseRunner(pplayer);
    }
    else if (pplayer->pcharacter->iState != CHAR_STATE_TODUGOUT)
    {
        _Become(pplayer, CHAR_STATE_RECOVER);
    }
    // Comes after the change to recover, so that what the strike-out does to his state is not
    // overwritten.
    if (pplayer->pbatter->boolStruckOut)
    {
        Batter_StrikeOut();
    }
    return 1;
}

// The order matters: the swing type is reset before the radius is worked out from it, and both are
// done before the state handler, which sees this update's values.
void Batter_Update(Player_tPlayer* pplayer)
{
    if (pplayer == nullptr || pplayer->pbatter == nullptr || pplayer->pcharacter == nullptr)
    {
        return;
    }
    Char_tCharacter* pc = pplayer->pcharacter;
    _UpdateBallTracking(pplayer);
    _UpdateTargetHotZone();
    // Outside a swing or bunt the radius is that of a contact swing. Without the reset, the type
    // of the last bunt or power swing would linger.
    if (pc->iState == CHAR_STATE_SET || pc->iState == CHAR_STATE_RECOVER)
    {
        pplayer->pbatter->eSwingType = BATTER_SWINGTYPE_CONTACT;
    }
    _SetCollisionRadius(pplayer);
    // Overrides any state, even running or walking to the dugout, so a new play always starts from
    // the same point.
    if (Game_game.iState == GAME_STATE_STARTNEWPLAY)
    {
        _Become(pplayer, CHAR_STATE_STARTNEWPLAY);
    }
    switch (pc->iState)
    {
    case CHAR_STATE_TODUGOUT:
    case CHAR_STATE_BASERUN:
    case CHAR_STATE_DROPBAT:
        // When the pitch has hit him his movement is not run from here, whichever of the three
        // states he is in.
        if (!Ball_ballGame.boolPitchHitBatter)
        {
            BaseRunner_Update(pplayer);
        }
        break;
    case CHAR_STATE_STARTNEWPLAY: _UpdateStartNewPlay(pplayer); break;
    case CHAR_STATE_SET: _UpdateSet(pplayer); break;
    case CHAR_STATE_STEP: _UpdateStep(pplayer); break;
    case CHAR_STATE_SWING: _UpdateSwing(pplayer); break;
    case CHAR_STATE_BUNT: _UpdateBunt(pplayer); break;
    case CHAR_STATE_CHECK: _UpdateCheck(pplayer); break;
    case CHAR_STATE_STEPOUT: _UpdateStepOut(pplayer); break;
    case CHAR_STATE_AVOID: _UpdateAvoid(pplayer); break;
    case CHAR_STATE_RECOVER: _UpdateRecover(pplayer); break;
    default: break;
    }
}
