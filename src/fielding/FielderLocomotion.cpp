// Fielder locomotion: first steps from eight sectors, run cycles chosen by urgency with the
// stride phase carried across a change, turns toward the target at an urgency's rate, small
// steps under a fly and turns in place. The character's root motion moves him; this only
// chooses animations, speeds and headings.

#include <array>
#include <cmath>
#include <initializer_list>

#include "src/ai/AI.h"
#include "src/anim/Char.h"
#include "src/anim/Motion.h"
#include "src/core/math/Trig.h"
#include "src/fielding/Fielder.h"
#include "src/fielding/FielderInternal.h"
#include "src/game/Ball.h"
#include "src/game/BaseRunner.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Pitcher.h"
#include "src/game/Player.h"
#include "src/game/Team.h"

namespace
{
constexpr float _kPi = 3.1415927f;
// _TimeToAdjustMove takes one of these off the urgency dial per call, so a full dial of 0.5 s runs
// out after about 30 calls.
constexpr float _kFrame = 1.0f / 60.0f;
// Half the width of a direction sector. It centres sector 0 on straight ahead and is also the
// angle within which no turn in place is played.
constexpr float _kSector = 0.3926991f;  // 22.5 degrees
constexpr float _kStopDistance = 0.5f;
// Below this distance a moving fielder's heading is set fully onto the target instead of being
// eased round, and a standing one skips the directional first step.
constexpr float _kNearDistance = 5.0f;
constexpr float _kDialSeconds = 0.5f;
constexpr float _kFirstStepSpeed = 1.33f;

using _tFamily = std::array<Motion_eAnim, 8>;

// Indexed by _enumFielderDirection: suffixes 0, n45, n90, n135, 180, 135, 90, 45.
constexpr _tFamily _afirstmoveHigh = {Mot_anim_fsfirstmove0_2,   Mot_anim_fsfirstmoven45_2,
                                      Mot_anim_fsfirstmoven90_2, Mot_anim_fsfirstmoven135_2,
                                      Mot_anim_fsfirstmove180_2, Mot_anim_fsfirstmove135_2,
                                      Mot_anim_fsfirstmove90_2,  Mot_anim_fsfirstmove45_2};
// Every family has to keep the order of the first one, because the direction value is used
// directly as the index.
constexpr _tFamily _afirstmoveOutfieldSet = {Mot_anim_fofirstmove0_1,   Mot_anim_fofirstmoven45_1,
                                             Mot_anim_fofirstmoven90_1, Mot_anim_fofirstmoven135_1,
                                             Mot_anim_fofirstmove180_1, Mot_anim_fofirstmove135_1,
                                             Mot_anim_fofirstmove90_1,  Mot_anim_fofirstmove45_1};
constexpr _tFamily _afirstmoveCover = {Mot_anim_fnjogfirstmove0,   Mot_anim_fnjogfirstmoven45,
                                       Mot_anim_fnjogfirstmoven90, Mot_anim_fnjogfirstmoven135,
                                       Mot_anim_fnjogfirstmove180, Mot_anim_fnjogfirstmove135,
                                       Mot_anim_fnjogfirstmove90,  Mot_anim_fnjogfirstmove45};
constexpr _tFamily _afirstmoveJog = {Mot_anim_fswoballtojog0,   Mot_anim_fswoballtojogn45,
                                     Mot_anim_fswoballtojogn90, Mot_anim_fswoballtojogn135,
                                     Mot_anim_fswoballtojog180, Mot_anim_fswoballtojog135,
                                     Mot_anim_fswoballtojog90,  Mot_anim_fswoballtojog45};
constexpr _tFamily _afirstmoveWalk = {Mot_anim_fswoballtowalk0,   Mot_anim_fswoballtowalkn45,
                                      Mot_anim_fswoballtowalkn90, Mot_anim_fswoballtowalkn135,
                                      Mot_anim_fswoballtowalk180, Mot_anim_fswoballtowalk135,
                                      Mot_anim_fswoballtowalk90,  Mot_anim_fswoballtowalk45};
constexpr _tFamily _astep = {Mot_anim_fswoballntstep0,   Mot_anim_fswoballntstepn45,
                             Mot_anim_fswoballntstepn90, Mot_anim_fswoballntstepn135,
                             Mot_anim_fswoballntstep180, Mot_anim_fswoballntstep135,
                             Mot_anim_fswoballntstep90,  Mot_anim_fswoballntstep45};
// Turn families: sector 0 never plays (it is taken as 7 or 1).
constexpr _tFamily _aturnWithBallComputer = {Mot_anim_fswballturnn45_2, Mot_anim_fswballturnn45_2,
                                             Mot_anim_fswballturnn90_2, Mot_anim_fswballturnn135_2,
                                             Mot_anim_fswballturn180_2, Mot_anim_fswballturn135_2,
                                             Mot_anim_fswballturn90_2,  Mot_anim_fswballturn45_2};
// _StartTurn plays this family for a ball holder unless the computer defence is settled, when it
// takes the one above. _UpdateSlowTurn uses this one for every ball holder.
constexpr _tFamily _aturnWithBall = {Mot_anim_fshubwballturnn45_1, Mot_anim_fshubwballturnn45_1,
                                     Mot_anim_fshubwballturnn90_1, Mot_anim_fshubwballturnn135,
                                     Mot_anim_fshubwballturn180_1, Mot_anim_fshubwballturn135_1,
                                     Mot_anim_fshubwballturn90_1,  Mot_anim_fshubwballturn45_1};
constexpr _tFamily _aturnWithoutBall = {Mot_anim_fshubwturnn45_1, Mot_anim_fshubwturnn45_1,
                                        Mot_anim_fshubwturnn90_1, Mot_anim_fshubwturnn135_1,
                                        Mot_anim_fshubwturn180_1, Mot_anim_fshubwturn135_1,
                                        Mot_anim_fshubwturn90_1,  Mot_anim_fshubwturn45_1};

// Picks the motions that cover ground and so follow the fielder's own running speed. Whatever else
// goes through Fielder_StartAnim or Fielder_StartMotion plays at speed 1.
bool _NeedSpeedMultiplier(int iMotion)
{
    switch (iMotion)
    {
    case Mot_motion_F_Run:
    case Mot_motion_G_WalkCycle:
    case Mot_motion_F_IdleToJog:
    case Mot_motion_F_IdleToJogFast:
    case Mot_motion_F_IdleToRun:
    case Mot_motion_F_IdleToWalk:
    case Mot_motion_F_WOBallToWalk:
    case Mot_motion_F_WOBallToJog:
    case Mot_motion_F_Jog:
    case Mot_motion_F_JogFirstMove:
    case Mot_motion_F_FirstMove: return true;
    default: return false;
    }
}

// Reflects a sector about straight ahead: 1 becomes 7, 3 becomes 5, 4 stays 4, and the remainder
// brings 8 back to 0 for sector 0.
_enumFielderDirection _Mirror(_enumFielderDirection e)
{
    return static_cast<_enumFielderDirection>((8 - e) % 8);
}

// Bearing of the target relative to the given facing, counter-clockwise positive. The difference
// is normalised because raw bearings jump at 180 degrees: a bearing of 170 seen from a facing of
// -170 gives 340, which is really a turn of -20.
float _AngleTo(const Player_tPlayer* pplayer, float fFacing, const Vector3_tVector* ptarget)
{
    const Vector3_tVector& at = pplayer->pcharacter->vectorPosition;
    return Trig_NormalizeSignedAngle(std::atan2(ptarget->fY - at.fY, ptarget->fX - at.fX) -
                                     fFacing);
}

// Height is left out, so a target in the air is measured to the spot on the ground beneath it.
float _GroundDistance(const Player_tPlayer* pplayer, const Vector3_tVector* ptarget)
{
    const Vector3_tVector& at = pplayer->pcharacter->vectorPosition;
    return std::hypot(ptarget->fX - at.fX, ptarget->fY - at.fY);
}

// Stores how fast the fielder should go to arrive in the given time. An answer of no urgency is
// stored as high, so the cycle selection and the comparison in _TimeToAdjustMove have a real level
// to work with.
void _RefreshUrgency(Player_tPlayer* pplayer, const Vector3_tVector* ptarget, int iTime)
{
    const int e = AI_Query_Move_Urgency(pplayer, ptarget, iTime);
    pplayer->pfielder->eMoveUrgency =
        static_cast<uint8_t>(e == PLAYER_URGENCY_NULL ? PLAYER_URGENCY_HIGH : e);
}

// Largest turn per call, in radians, for a fielder following his stored target: 15 degrees at
// medium and 5 at the low levels, so a 90 degree change takes 6 calls at medium. The default of
// half a circle lets him face any direction in one call.
float _MoveTurnRate(int eUrgency)
{
    switch (eUrgency)
    {
    case PLAYER_URGENCY_MEDIUM: return 0.2617994f;
    case PLAYER_URGENCY_LOW:
    case PLAYER_URGENCY_VERYLOW: return 0.08726646f;
    default: return _kPi;
    }
}

// The same idea for Fielder_UpdateMoveToTarget, with quicker rates: 20 degrees per call at medium
// and 10 at the low levels.
float _TargetTurnRate(int eUrgency)
{
    switch (eUrgency)
    {
    case PLAYER_URGENCY_MEDIUM: return 0.34906584f;
    case PLAYER_URGENCY_LOW:
    case PLAYER_URGENCY_VERYLOW: return 0.17453292f;
    default: return _kPi;
    }
}

void _StopAsFielderStop(Player_tPlayer* pplayer)
{
    Fielder_Stop(pplayer);
}

// Asks for the held state as well as the player, so a ball that names him in another state does
// not count as being in his hands.
bool _HoldsBall(const Player_tPlayer* pplayer)
{
    return Ball_ballGame.eState == BALL_STATE_HELD && Ball_ballGame.pplayer == pplayer;
}

// The null test comes first because the team is handed on to Team_IsComputer. Without a defending
// team the answer is false.
bool _ComputerDefenceSettled()
{
    return Team_pteamDefense != nullptr && Team_IsComputer(Team_pteamDefense) != 0 &&
           BaseRunner_BaseRunnersAreStable() != 0;
}

// Plays the turn of the relative angle from the family; none within 22.5 degrees.
int _StartTurnAnim(Player_tPlayer* pplayer, float a, const _tFamily& family)
{
    if (a > -_kSector && a < _kSector)
    {
        return 0;
    }
    _enumFielderDirection e = Fielder_ConvertAngleToDirection(a);
    // Reached at exactly -22.5 degrees, which passes the test above but still rounds to sector 0.
    // The sign then picks the 45 degree turn to the proper side.
    if (e == _FIELDERDIR_0)
    {
        e = a < 0.0f ? _FIELDERDIR_315 : _FIELDERDIR_45;
    }
    // Turns are played unmirrored for left-handers too, which is why the sector indexes the family
    // without going through _Mirror.
    Char_StartAnimWithMirrorAndSpeed(pplayer->pcharacter, family[e], 0, 1.0f);
    return 1;
}
}  // namespace

// Maps any angle to one of eight 45 degree sectors. For example 100 degrees gives floor(122.5 /
// 45) = 2, and -100 gives floor(-77.5 / 45) = -2, which wraps to 6.
_enumFielderDirection Fielder_ConvertAngleToDirection(float a_fAngle)
{
    const float a = Trig_NormalizeSignedAngle(a_fAngle);
    // The rear sector lies across the point where the signed angle changes sign, so 170 and -170
    // degrees both belong to it.
    if (a >= 157.5f * _kPi / 180.0f || a < -157.5f * _kPi / 180.0f)
    {
        return _FIELDERDIR_180;
    }
    // Sectors counter-clockwise from -22.5 degrees, 45 degrees each.
    const int i = static_cast<int>(std::floor((a + _kSector) / (2.0f * _kSector)));
    // Adding 8 first keeps the remainder from going negative, since the remainder of a negative
    // number is negative in C++ and could not index a family.
    return static_cast<_enumFielderDirection>((i + 8) % 8);
}

// Sector of the target relative to the direction passed in, which need not be the character's
// current facing. For a left-hander the sector is mirrored because the animation chosen with it is
// played mirrored too; the two reflections cancel and he still moves toward the target. Despite
// the name, first steps and small steps use it as well.
_enumFielderDirection Fielder_PickThrowDirection(Player_tPlayer* a_pplayer, float a_fplayerdir,
                                                 const Vector3_tVector* a_pvectorTarget)
{
    const _enumFielderDirection e =
        Fielder_ConvertAngleToDirection(_AngleTo(a_pplayer, a_fplayerdir, a_pvectorTarget));
    return a_pplayer->pfielder->boolLeftHanded ? _Mirror(e) : e;
}

void Fielder_StartAnim(Player_tPlayer* a_pplayer, Motion_eAnim a_iAnim)
{
    const Fielder_tFielder* pfielder = a_pplayer->pfielder;
    // The start-at-once flag is removed only for the lookup, as a flagged value is no valid
    // animation index. The character still receives the value with its flag.
    const int iAnim = a_iAnim & ~Motion_kStartAtOnce;
    // The range test has to come before Motion_GetMotion. A number outside the animation range
    // simply plays at speed 1.
    const bool bRun = iAnim >= 0 && iAnim < Motion_kAnims &&
                      _NeedSpeedMultiplier(Motion_GetMotion(static_cast<Motion_eAnim>(iAnim)));
    Char_StartAnimWithMirrorAndSpeed(a_pplayer->pcharacter, a_iAnim, pfielder->boolLeftHanded,
                                     bRun ? pfielder->fRunSpeedMultiplier : 1.0f);
}

// Follows the same speed rule as Fielder_StartAnim, but the motion is already known, so no lookup
// or range test is needed.
void Fielder_StartMotion(Player_tPlayer* a_pplayer, Motion_eMotion a_iMotion)
{
    const Fielder_tFielder* pfielder = a_pplayer->pfielder;
    Char_StartMotionWithMirrorAndSpeed(
        a_pplayer->pcharacter, a_iMotion, pfielder->boolLeftHanded,
        _NeedSpeedMultiplier(a_iMotion) ? pfielder->fRunSpeedMultiplier : 1.0f);
}

// Picks the running cycle for an urgency, with the fast run for high and for any level not listed.
// Fielder_UrgencyOfAnim is the inverse, and a cycle changed in one must be changed in the other,
// or _TimeToAdjustMove no longer recognises the playing cycle as the wanted one.
Motion_eAnim Fielder_SelectUrgencyMoveAnim(int a_eUrgency)
{
    switch (a_eUrgency)
    {
    case PLAYER_URGENCY_MEDIUM: return Mot_anim_fjjogcycle_fast;
    case PLAYER_URGENCY_LOW: return Mot_anim_fjjogcycle;
    case PLAYER_URGENCY_VERYLOW: return Mot_anim_fwwalkcycle;
    default: return Mot_anim_fnruncyclefast;
    }
}

// Answers 0 for an animation that is not one of the four cycles, such as a first step.
// _TimeToAdjustMove takes that as leave to change at once.
int Fielder_UrgencyOfAnim(int a_iAnim)
{
    switch (a_iAnim & ~Motion_kStartAtOnce)
    {
    case Mot_anim_fnruncyclefast: return PLAYER_URGENCY_HIGH;
    case Mot_anim_fjjogcycle_fast: return PLAYER_URGENCY_MEDIUM;
    case Mot_anim_fjjogcycle: return PLAYER_URGENCY_LOW;
    case Mot_anim_fwwalkcycle: return PLAYER_URGENCY_VERYLOW;
    default: return 0;
    }
}

int _DefenseIsHuman()
{
    return Team_pteamDefense != nullptr && Team_IsComputer(Team_pteamDefense) == 0 ? 1 : 0;
}

// The null test keeps a player whose own role is null from counting as selected while nobody is.
int _IsSelected(const Player_tPlayer* a_pplayer)
{
    return Fielder_fielders.iSelectedFielderRole != PLAYER_ROLE_NULL &&
                   Fielder_fielders.iSelectedFielderRole == a_pplayer->iRole
               ? 1
               : 0;
}

void _TurnToward(Player_tPlayer* a_pplayer, const Vector3_tVector* a_pvectorTarget,
                 float a_fMaxTurn)
{
    const Vector2_structVector target = {a_pvectorTarget->fX, a_pvectorTarget->fY};
    Player_TurnTowardsTarget(a_pplayer, &target, a_fMaxTurn);
}

// Plays the opening step toward the target, turned by sector from the current facing. It reads the
// stored urgency, so that has to be up to date before the call, and it leaves the change to
// MOVEACCEL to the caller.
void Fielder_StartFirstMoveAnim(Player_tPlayer* a_pplayer, const Vector3_tVector* a_pvectorTarget)
{
    Fielder_tFielder* pfielder = a_pplayer->pfielder;
    Char_tCharacter* pc = a_pplayer->pcharacter;
    const _enumFielderDirection e =
        Fielder_PickThrowDirection(a_pplayer, pc->fDirection, a_pvectorTarget);
    const _tFamily* pfamily = &_afirstmoveHigh;
    switch (pfielder->eMoveUrgency)
    {
    case PLAYER_URGENCY_MEDIUM:
        // At medium urgency the current motion matters as well: a man in the cover-base loop has
        // his own set of first steps.
        pfamily = pc->eMotion == Mot_motion_F_CoverBaseLoop ? &_afirstmoveCover : &_afirstmoveJog;
        break;
    case PLAYER_URGENCY_LOW: pfamily = &_afirstmoveJog; break;
    case PLAYER_URGENCY_VERYLOW: pfamily = &_afirstmoveWalk; break;
    default:
        // A fast start out of the outfielder's set position, or out of the movement into it, uses
        // the steps made for that stance. Other motions keep the high-urgency family chosen above.
        if (pc->eMotion == Mot_motion_F_OutfielderSetLoop ||
            pc->eMotion == Mot_motion_F_IdleToOutfielderSet)
        {
            pfamily = &_afirstmoveOutfieldSet;
        }
        break;
    }
    Char_StartAnimWithMirrorAndSpeed(pc, (*pfamily)[e], pfielder->boolLeftHanded,
                                     _kFirstStepSpeed * pfielder->fRunSpeedMultiplier);
}

// Plays one small step toward the target relative to his facing, without turning him. The state is
// the caller's business, and _UpdateMove starts another step when this one has finished.
void _TakeAStep(Player_tPlayer* a_pplayer, const Vector3_tVector* a_pvectorTarget)
{
    const _enumFielderDirection e =
        Fielder_PickThrowDirection(a_pplayer, a_pplayer->pcharacter->fDirection, a_pvectorTarget);
    Fielder_StartAnim(a_pplayer, _astep[e]);
}

// Begins a move to the stored target position in one of three ways: straight into a running cycle
// for a person's selected fielder, a small step under a nearby fly, or a directional first step
// that leads into the cycle later.
void Fielder_StartMove(Player_tPlayer* a_pplayer)
{
    Fielder_tFielder* pfielder = a_pplayer->pfielder;
    const Fielder_enumState eState = pfielder->cState.eState;
    // A repeated call during a move must not restart the opening animation.
    if (eState == FIELDER_STATE_MOVE || eState == FIELDER_STATE_MOVEACCEL)
    {
        return;
    }
    const bool bSelected = _IsSelected(a_pplayer) != 0;
    // The selected fielder's urgency is not recalculated here; whatever is already stored is used.
    if (!bSelected)
    {
        _RefreshUrgency(a_pplayer, &pfielder->vectorMoveTargetPosition, pfielder->iMoveTimer);
    }
    if (_DefenseIsHuman() && bSelected)
    {
        // The whole turn is allowed in one call, so a person's fielder answers at once and has no
        // MOVEACCEL phase.
        _TurnToward(a_pplayer, &pfielder->vectorMoveTargetPosition, _kPi);
        // Done before the state becomes MOVE. _SetFielderMoveAnim carries the stride over only in
        // that state, so here the cycle starts from its beginning.
        _SetFielderMoveAnim(a_pplayer, Fielder_SelectUrgencyMoveAnim(pfielder->eMoveUrgency));
        Fielder_ChangeState(a_pplayer, FIELDER_STATE_MOVE);
    }
    else if (Game_game.iState == GAME_STATE_HITINAIR && bSelected &&
             _GroundDistance(a_pplayer, &pfielder->vectorMoveTargetPosition) < _kNearDistance)
    {
        _TakeAStep(a_pplayer, &pfielder->vectorMoveTargetPosition);
        Fielder_ChangeState(a_pplayer, FIELDER_STATE_MOVE);
    }
    else
    {
        Fielder_StartFirstMoveAnim(a_pplayer, &pfielder->vectorMoveTargetPosition);
        Fielder_ChangeState(a_pplayer, FIELDER_STATE_MOVEACCEL);
    }
    pfielder->boolMove = 1;
    // A new move drops any catch that was marked as under way.
    pfielder->boolCatch = 0;
    pfielder->boolCompoundCatch = 0;
}

// Decides whether the playing cycle should be replaced. Speeding up, or leaving an animation that
// is no cycle, happens at once, while slowing down has to be wanted for about 30 calls. This keeps
// a fielder from flickering between run and jog when his urgency hovers at a boundary.
int _TimeToAdjustMove(Player_tPlayer* a_pplayer)
{
    Fielder_tFielder* pfielder = a_pplayer->pfielder;
    const int L = Fielder_UrgencyOfAnim(a_pplayer->pcharacter->eAnim);
    const int eUrgency = pfielder->eMoveUrgency;
    if (L == eUrgency)
    {
        // A match refills the dial, so a brief dip in urgency does not add up with later ones.
        pfielder->fMoveUrgencyDial = _kDialSeconds;
        return 0;
    }
    if (L != 0 && eUrgency < L)
    {
        // Slowing waits for half a second of steady lower urgency.
        pfielder->fMoveUrgencyDial =
            pfielder->fMoveUrgencyDial > _kFrame ? pfielder->fMoveUrgencyDial - _kFrame : 0.0f;
        return pfielder->fMoveUrgencyDial <= 0.0f ? 1 : 0;
    }
    return 1;
}

// Changes the running cycle and refills the urgency dial. An animation that is already playing is
// left alone, so calling this every frame does not restart it.
void _SetFielderMoveAnim(Player_tPlayer* a_pplayer, Motion_eAnim a_eAnim)
{
    Fielder_tFielder* pfielder = a_pplayer->pfielder;
    Char_tCharacter* pc = a_pplayer->pcharacter;
    if (pc->eAnim == a_eAnim)
    {
        return;
    }
    // The stride carries over from one cycle to the next.
    float t = 0.0f;
    if (pfielder->cState.eState == FIELDER_STATE_MOVE)
    {
        t = Char_GetAnimUnitTime(pc);
        // A finished animation reports 1. Starting the next cycle there would put it at its end,
        // so it begins at 0 instead.
        if (t == 1.0f)
        {
            t = 0.0f;
        }
    }
    // A small step is left to play out. Only the dial is refilled in that case.
    if (pc->eMotion != Mot_motion_F_WOBallNoTurnStep)
    {
        Char_StartAnimWithMirrorAndSpeed(pc, a_eAnim, pfielder->boolLeftHanded,
                                         pfielder->fRunSpeedMultiplier);
        // The phase is set after the start because it belongs to the animation now playing: a run
        // left at 0.4 goes on as a jog at 0.4, so the feet do not jump.
        Char_SetAnimUnitTime(pc, t);
        Char_AnimateWithoutBrov(pc, 0.0f);
    }
    pfielder->fMoveUrgencyDial = _kDialSeconds;
}

// One frame of a move to the stored target: stop when close enough, otherwise settle the urgency,
// then the cycle that depends on it, then the heading, whose turn rate depends on it too.
void _UpdateMove(Player_tPlayer* a_pplayer)
{
    Fielder_tFielder* pfielder = a_pplayer->pfielder;
    Char_tCharacter* pc = a_pplayer->pcharacter;
    const Vector3_tVector* ptarget = &pfielder->vectorMoveTargetPosition;
    const float d = _GroundDistance(a_pplayer, ptarget);
    if (d < _kStopDistance)
    {
        _StopAsFielderStop(a_pplayer);
        return;
    }
    // While he moves by small steps neither urgency nor heading is touched, and a new step is
    // aimed only once the last one has ended.
    if (pc->eMotion == Mot_motion_F_WOBallNoTurnStep)
    {
        if (Char_AnimIsFinished(pc))
        {
            _TakeAStep(a_pplayer, ptarget);
        }
        return;
    }
    if (!_IsSelected(a_pplayer))
    {
        _RefreshUrgency(a_pplayer, ptarget, pfielder->iMoveTimer);
    }
    if (_TimeToAdjustMove(a_pplayer))
    {
        _SetFielderMoveAnim(a_pplayer, Fielder_SelectUrgencyMoveAnim(pfielder->eMoveUrgency));
    }
    _TurnToward(a_pplayer, ptarget, _MoveTurnRate(pfielder->eMoveUrgency));
    // With a limited turn rate he could run past or circle a point this close, so he is faced
    // straight at it.
    if (d < _kNearDistance)
    {
        _TurnToward(a_pplayer, ptarget, _kPi);
    }
}

// Drives a fielder to a spot frame by frame; 1 means the move goes on, 0 that there is nothing to
// do. The two distances keep him from starting and stopping on the spot: with 1 and 4 ft, a man
// standing 3 ft away stays put, while one already moving carries on until he is within 1 ft. On 0
// he is not stopped here, so the caller has to end the move.
int Fielder_UpdateMoveToTarget(Player_tPlayer* a_pplayer, const Vector3_tVector* a_vectorPosition,
                               int a_iTime, float a_fCloseDist, float a_fLongDist)
{
    Fielder_tFielder* pfielder = a_pplayer->pfielder;
    Char_tCharacter* pc = a_pplayer->pcharacter;
    const float d = _GroundDistance(a_pplayer, a_vectorPosition);
    if (pc->eMotion == Mot_motion_F_WOBallNoTurnStep || d < a_fCloseDist)
    {
        return 0;
    }
    // Unlike _UpdateMove this recalculates the urgency for the selected fielder too.
    _RefreshUrgency(a_pplayer, a_vectorPosition, a_iTime);
    switch (pfielder->cState.eState)
    {
    case FIELDER_STATE_STOPPED:
    case FIELDER_STATE_TURN:
    case FIELDER_STATE_NULL:
        if (d < a_fLongDist)
        {
            return 0;
        }
        // Too near for a directional first step, so he is faced at the target and goes straight
        // into the cycle.
        if (d < _kNearDistance)
        {
            _TurnToward(a_pplayer, a_vectorPosition, _kPi);
            _SetFielderMoveAnim(a_pplayer, Fielder_SelectUrgencyMoveAnim(pfielder->eMoveUrgency));
            Fielder_ChangeState(a_pplayer, FIELDER_STATE_MOVE);
        }
        else
        {
            Fielder_StartFirstMoveAnim(a_pplayer, a_vectorPosition);
            Fielder_ChangeState(a_pplayer, FIELDER_STATE_MOVEACCEL);
        }
        return 1;
    case FIELDER_STATE_MOVEACCEL:
        if (Char_AnimIsFinished(pc))
        {
            _SetFielderMoveAnim(a_pplayer, Fielder_SelectUrgencyMoveAnim(pfielder->eMoveUrgency));
            Fielder_ChangeState(a_pplayer, FIELDER_STATE_MOVE);
        }
        else
        {
            // During the first step the heading is corrected by only one degree per call, as the
            // chosen animation already leads off in the target's direction.
            _TurnToward(a_pplayer, a_vectorPosition, 0.017453292f);
        }
        return 1;
    case FIELDER_STATE_MOVE:
        if (_TimeToAdjustMove(a_pplayer))
        {
            _SetFielderMoveAnim(a_pplayer, Fielder_SelectUrgencyMoveAnim(pfielder->eMoveUrgency));
        }
        _TurnToward(a_pplayer, a_vectorPosition, _TargetTurnRate(pfielder->eMoveUrgency));
        if (d < _kNearDistance)
        {
            _TurnToward(a_pplayer, a_vectorPosition, _kPi);
        }
        return 1;
    // Any other state lets its animation finish first, then goes to the idle loop and STOPPED. A
    // later call can then start the move from there; meanwhile the answer is 1, as the move is
    // still wanted.
    default:
        if (d < a_fLongDist)
        {
            return 0;
        }
        if (Char_AnimIsFinished(pc))
        {
            Fielder_StartMotion(a_pplayer, Mot_motion_F_WOBallLoop);
            Fielder_ChangeState(a_pplayer, FIELDER_STATE_STOPPED);
        }
        return 1;
    }
}

// Chooses what to look at, then plays a turn from the family that fits whether he holds the ball.
// The 0 answers leave his state unchanged.
int _StartTurn(Player_tPlayer* a_pplayer)
{
    Fielder_tFielder* pfielder = a_pplayer->pfielder;
    Char_tCharacter* pc = a_pplayer->pcharacter;
    const bool bComputer = Team_pteamDefense != nullptr && Team_IsComputer(Team_pteamDefense) != 0;
    Vector3_tVector target;
    if (_ComputerDefenceSettled())
    {
        // Once a computer defence has the runners settled, everybody turns to the mound rather
        // than the ball, the ball holder included.
        target = Pitcher_vectorMound;
    }
    else if (pfielder->fAutoPilot > 0.0f || bComputer)
    {
        // The holder has no ball to turn toward.
        if (_HoldsBall(a_pplayer))
        {
            return 0;
        }
        target = Ball_ballGame.vectorPosition;
    }
    else
    {
        if (Ball_ballGame.pplayer == a_pplayer)
        {
            return 0;
        }
        target = Ball_ballGame.vectorPosition;
    }
    const Motion_eMotion eMotion = pc->eMotion;
    // An unfinished turn counts as running, so it is neither restarted nor aimed again halfway
    // through.
    if ((eMotion == Mot_motion_F_HubwithoutBallTurn || eMotion == Mot_motion_F_HubwithBallTurn ||
         eMotion == Mot_motion_F_WBallTurn) &&
        !Char_AnimIsFinished(pc))
    {
        return 1;
    }
    const float a = _AngleTo(a_pplayer, pc->fDirection, &target);
    const _tFamily& family =
        _HoldsBall(a_pplayer)
            ? (_ComputerDefenceSettled() ? _aturnWithBallComputer : _aturnWithBall)
            : _aturnWithoutBall;
    if (_StartTurnAnim(a_pplayer, a, family) == 0)
    {
        return 0;
    }
    // Turning in place ends any move, so the flag set by Fielder_StartMove is cleared.
    pfielder->boolMove = 0;
    Fielder_ChangeState(a_pplayer, FIELDER_STATE_TURN);
    return 1;
}

// Turn in place toward a point chosen by the caller. Like _StartTurn it answers 1 while a turn
// runs or starts and 0 within 22.5 degrees, but it leaves the move flag alone.
int _UpdateSlowTurn(Player_tPlayer* a_pplayer, const Vector3_tVector* a_pvectorTarget)
{
    Char_tCharacter* pc = a_pplayer->pcharacter;
    const Motion_eMotion eMotion = pc->eMotion;
    if ((eMotion == Mot_motion_F_HubwithoutBallTurn || eMotion == Mot_motion_F_HubwithBallTurn) &&
        !Char_AnimIsFinished(pc))
    {
        return 1;
    }
    const float a = _AngleTo(a_pplayer, pc->fDirection, a_pvectorTarget);
    if (_StartTurnAnim(a_pplayer, a, _HoldsBall(a_pplayer) ? _aturnWithBall : _aturnWithoutBall) ==
        0)
    {
        return 0;
    }
    Fielder_ChangeState(a_pplayer, FIELDER_STATE_TURN);
    return 1;
}
