// Base covering: the cover man runs to a stand point beside his base, picks the side of the bag
// and one of eight facings toward where the play comes from, turns, waits for the throw, takes
// it with a catch-at-base animation and hands over to the selected fielder, the tag or the
// double-play pivot. Also the queries other fielding parts ask of the cover men.

#include <array>
#include <cmath>

#include "src/ai/AI.h"
#include "src/anim/Char.h"
#include "src/core/math/Trig.h"
#include "src/fielding/CatchData.h"
#include "src/fielding/Fielder.h"
#include "src/fielding/FielderCoverInternal.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/game/Team.h"

namespace
{
constexpr float _kPi = 3.1415927f;
constexpr float _kDegrees = _kPi / 180.0f;
constexpr int _kLocations = 4;

// Stand points: along the location's diagonal, on the bag for a force, a step off otherwise.
constexpr float _kStandOnBaseScale = 0.6f;
constexpr float _kStandOffBaseScale = 1.75f;
// Margin that keeps him on his present side. In _SelectLocation it widens the window of the side
// he is on by 20 degrees and narrows the others by 20, so a ball wandering along a window's edge
// doesn't send him back and forth around the bag.
constexpr float _kLocationHysteresis = 20.0f * _kDegrees;
constexpr float _kDirectionHysteresis = 5.0f * _kDegrees;
// Arrival radius, in ground distance, for both the run to the base and the change of side. Once
// inside it, _AdjustPosition closes what is left.
constexpr float _kArrivedFeet = 0.4f;
constexpr float _kReadyTime = 0.5f;    // seconds from standing at the bag to taking a throw
constexpr float _kDPRunSpeed = 22.0f;  // ft/s: the pivot man's run to his spot, as estimated
constexpr float _kCloseBallFeet = 10.0f;
constexpr float _kCatchAtBaseError = 4.0f;
// Playback speed for the plain catch, and also for a picked catch whose speed adjustment is zero
// or negative.
constexpr float _kFallbackCatchSpeed = 1.5f;
constexpr float _kTurnAnimSpeed = 2.0f;

// One of the four corners around a base. The offset, the yaw and the direction all describe the
// same outward diagonal, so they have to be changed together: offset (-1, 1) lies at 135 degrees,
// which is direction 3.
struct _tLocationSpec
{
    Vector3_tVector vectorOffset;  // feet from the base, unit x and y
    // In radians from 0 to 315 degrees and not brought into the signed range. Compare it through
    // _Within, which normalizes the difference.
    float angleCenterYaw;
    FielderCover_eDirection eCenterDirection;
};

// The corners of one base. They run INFIELD, LEFT, OTHER, RIGHT, each 90 degrees (two directions)
// on from the one before, wrapping at eight; first base has 3, 5, 7, 1. The windows in
// _SelectLocation rely on this spacing.
struct _tCoverSpec
{
    Base_enumBase eBase;
    std::array<_tLocationSpec, _kLocations> alocation;  // by FielderCover_eLocation
};

// Derives yaw and direction from a single number, so the two cannot disagree. The offset is not
// derived and must be given to match.
constexpr _tLocationSpec _Loc(float x, float y, int iDirection)
{
    return {{x, y, 0.0f},
            static_cast<float>(iDirection) * 45.0f * _kDegrees,
            static_cast<FielderCover_eDirection>(iDirection)};
}

// Location order: INFIELD (the corner toward the infield), LEFT, OTHER, RIGHT.
constexpr _tCoverSpec _coverspecFirst = {
    BASE_FIRST, {{_Loc(-1, 1, 3), _Loc(-1, -1, 5), _Loc(1, -1, 7), _Loc(1, 1, 1)}}};
constexpr _tCoverSpec _coverspecSecond = {
    BASE_SECOND, {{_Loc(-1, -1, 5), _Loc(1, -1, 7), _Loc(1, 1, 1), _Loc(-1, 1, 3)}}};
constexpr _tCoverSpec _coverspecThird = {
    BASE_THIRD, {{_Loc(1, -1, 7), _Loc(1, 1, 1), _Loc(-1, 1, 3), _Loc(-1, -1, 5)}}};
constexpr _tCoverSpec _coverspecHome = {
    BASE_HOME, {{_Loc(1, 1, 1), _Loc(-1, 1, 3), _Loc(-1, -1, 5), _Loc(1, -1, 7)}}};

// Lookup by base number, for code that runs once cover.eBase is set. Any other value gives null,
// and the callers test for it.
const _tCoverSpec* _GetSpecForBase(uint8_t eBase)
{
    switch (eBase)
    {
    case BASE_FIRST: return &_coverspecFirst;
    case BASE_SECOND: return &_coverspecSecond;
    case BASE_THIRD: return &_coverspecThird;
    case BASE_HOME: return &_coverspecHome;
    default: return nullptr;
    }
}

// Lookup by assignment, which works before cover.eBase has been filled in. Null means he has no
// covering job; FielderCover_Update then leaves him alone.
const _tCoverSpec* _GetCoverSpec(const Player_tPlayer* pplayer)
{
    switch (pplayer->pfielder->eAssignment)
    {
    case FIELDER_ASSIGNMENT_COVER_HOME: return &_coverspecHome;
    case FIELDER_ASSIGNMENT_COVER_THIRD: return &_coverspecThird;
    case FIELDER_ASSIGNMENT_COVER_SECOND: return &_coverspecSecond;
    case FIELDER_ASSIGNMENT_COVER_FIRST: return &_coverspecFirst;
    default: return nullptr;
    }
}

const _tLocationSpec& _Location(const _tCoverSpec* pspec, int eLocation)
{
    // The mask keeps the index within the four corners whatever value comes in; 5, for example,
    // reads corner 1.
    return pspec->alocation[static_cast<size_t>(eLocation & 3)];
}

bool _HoldsBall(const Player_tPlayer* pplayer)
{
    return pplayer->pball != nullptr;
}

bool _ThrowComesHere(const Player_tPlayer* pplayer)
{
    return Fielder_fielders.iThrowTargetBase == pplayer->pfielder->cover.eBase;
}

float _Yaw(const Vector3_tVector& from, const Vector3_tVector& to)
{
    return std::atan2(to.fY - from.fY, to.fX - from.fX);
}

// The centre of a facing's 45-degree sector, as a signed angle: direction 6 is 270 degrees and
// comes back as -90. It undoes _ConvertYawToDirection up to the rounding to a sector.
float _FacingAngle(FielderCover_eDirection eDirection)
{
    return Trig_NormalizeSignedAngle(static_cast<float>(eDirection) * 45.0f * _kDegrees);
}

// Must give exactly 0 or 1, because _RecheckStandOnBase compares it with a flag reduced to 0 or 1.
// From the set through the pitch reaching the catcher he stays off the bag even if a runner would
// be forced; in the other states the force decides.
int _NeedsToStandOnBase(uint8_t eBase)
{
    switch (Game_game.iState)
    {
    case GAME_STATE_SET:
    case GAME_STATE_PICKOFF:
    case GAME_STATE_DELIVER:
    case GAME_STATE_PITCH:
    case GAME_STATE_PITCHCATCH: return 0;
    default: return FielderCover_IsForceAtBase(eBase);
    }
}

// Where the play comes from, for choosing his side and facing.
Vector3_tVector _GetPointOfInterest(uint8_t eBase)
{
    const Ball_tBall& ball = Ball_ballGame;
    if (Game_game.iState == GAME_STATE_HITINAIR)
    {
        const Ball_tPathEvent& below = Ball_PathData.tEvents[BALL_PATHEVENT_BELOW4];
        // A path that never comes down below 4 ft (out of the park) has no such point.
        return below.iValid != 0 ? below.vectorBallPosition : ball.vectorPosition;
    }
    if (Game_game.iState == GAME_STATE_THROWN)
    {
        // For a throw to his own base he looks back at where it was thrown from. For a throw
        // elsewhere he looks at where it is going, since that is where the next play starts.
        return Fielder_fielders.iThrowTargetBase == eBase ? Fielder_fielders.vectorThrowSource
                                                          : Fielder_fielders.vectorThrowTarget;
    }
    return ball.vectorPosition;
}

// The angle a lies within w of c.
bool _Within(float a, float c, float w)
{
    return std::fabs(Trig_NormalizeSignedAngle(a - c)) <= w;
}

// Tests windows in turn: INFIELD, LEFT, RIGHT, and OTHER for whatever no window takes. With h at 0
// they tile the circle. At first base INFIELD covers 67.5 to 202.5 degrees, LEFT 202.5 to 292.5,
// RIGHT -22.5 to 67.5, and OTHER keeps the 45 degrees between 292.5 and 337.5. LEFT and RIGHT are
// shifted 22.5 degrees away from INFIELD to make room for its wider window.
FielderCover_eLocation _SelectLocation(const Player_tPlayer* pplayer, float h)
{
    const FielderCover_tCover& cover = pplayer->pfielder->cover;
    const _tCoverSpec* pspec = _GetSpecForBase(cover.eBase);
    if (pspec == nullptr)
    {
        return FIELDERCOVER_LOCATION_INFIELD;
    }
    Vector3_tVector at;
    // The yaw is taken from the INFIELD corner whichever side he is on. Measured from his present
    // corner, the angle would jump with each change of side and could undo the choice just made.
    _GetLocationPoint(cover.eBase, FIELDERCOVER_LOCATION_INFIELD, &at);
    const float y = _Yaw(at, _GetPointOfInterest(cover.eBase));
    // A positive h favours the side he already has: INFIELD reaches 87.5 degrees each way while he
    // is there, but only 47.5 when he would have to move to it.
    auto margin = [&](FielderCover_eLocation e) { return cover.eLocation == e ? h : -h; };
    const float fInfield = 67.5f * _kDegrees + margin(FIELDERCOVER_LOCATION_INFIELD);
    const float fSide = 45.0f * _kDegrees;
    if (_Within(y, _Location(pspec, FIELDERCOVER_LOCATION_INFIELD).angleCenterYaw, fInfield))
    {
        return FIELDERCOVER_LOCATION_INFIELD;
    }
    if (_Within(y, _Location(pspec, FIELDERCOVER_LOCATION_LEFT).angleCenterYaw + 22.5f * _kDegrees,
                fSide + margin(FIELDERCOVER_LOCATION_LEFT)))
    {
        return FIELDERCOVER_LOCATION_LEFT;
    }
    if (_Within(y, _Location(pspec, FIELDERCOVER_LOCATION_RIGHT).angleCenterYaw - 22.5f * _kDegrees,
                fSide + margin(FIELDERCOVER_LOCATION_RIGHT)))
    {
        return FIELDERCOVER_LOCATION_RIGHT;
    }
    return FIELDERCOVER_LOCATION_OTHER;
}

// Facing from his chosen corner toward the point of interest, so cover.eLocation must be up to
// date before the call. Passing 0 for h gives the plain nearest facing.
FielderCover_eDirection _SelectDirection(const Player_tPlayer* pplayer, float h)
{
    const FielderCover_tCover& cover = pplayer->pfielder->cover;
    Vector3_tVector at;
    _GetLocationPoint(cover.eBase, cover.eLocation, &at);
    float y = _Yaw(at, _GetPointOfInterest(cover.eBase));
    const float fHeading = pplayer->pcharacter->fDirection;
    const float fOff = Trig_NormalizeSignedAngle(fHeading - y);
    // The yaw is nudged toward his heading. Heading 45 with the point at 70 degrees: 70 alone
    // would round to direction 2, but it becomes 65 and he stays at direction 1; at 73 it becomes
    // 68 and he turns. Beyond 45 degrees off there is no facing worth holding, so the yaw is used
    // as it is.
    if (h > 0.0f && std::fabs(fOff) <= 45.0f * _kDegrees)
    {
        // Hysteresis: the present facing holds until the point is h past its sector.
        y += fOff >= 0.0f ? h : -h;
    }
    return _ConvertYawToDirection(y);
}

// abrupt: onto the stand point. Otherwise the offset shrinks to 30 % and changes sign, which
// settles him on the point within a few frames without a visible step.
void _AdjustPosition(Player_tPlayer* pplayer, int boolAbrupt)
{
    Vector3_tVector stand;
    _GetStandPosition(pplayer, &stand);
    Char_tCharacter* pc = pplayer->pcharacter;
    if (!boolAbrupt)
    {
        const Vector3_tVector& at = pc->vectorPosition;
        stand = {stand.fX - 0.3f * (at.fX - stand.fX), stand.fY - 0.3f * (at.fY - stand.fY),
                 stand.fZ - 0.3f * (at.fZ - stand.fZ)};
    }
    Char_AdjustPosition(pc, &stand);
}

// Turns him toward the chosen facing by at most fMaxTurn in one call, the short way round. With a
// heading of 150 degrees, a facing of 180 and a limit of 5, he ends at 155. Repeated calls bring
// him onto the facing without overshooting.
void _AdjustDirection(Player_tPlayer* pplayer, float fMaxTurn)
{
    Char_tCharacter* pc = pplayer->pcharacter;
    float fTurn = Trig_NormalizeSignedAngle(_FacingAngle(pplayer->pfielder->cover.eDirection) -
                                            pc->fDirection);
    fTurn = std::fmax(-fMaxTurn, std::fmin(fMaxTurn, fTurn));
    Char_AdjustDirection(pc, Trig_NormalizeSignedAngle(pc->fDirection + fTurn));
}

void _TurnTowards(Player_tPlayer* pplayer, const Vector3_tVector& target, float fMaxTurn)
{
    const Vector2_structVector at = {target.fX, target.fY};
    Player_TurnTowardsTarget(pplayer, &at, fMaxTurn);
}

// 1 when the need to stand on the bag changed (and the flag was brought in line).
int _RecheckStandOnBase(Player_tPlayer* pplayer)
{
    FielderCover_tCover& cover = pplayer->pfielder->cover;
    const int bNeeds = _NeedsToStandOnBase(cover.eBase);
    if (bNeeds == (cover.boolStandOnBase != 0 ? 1 : 0))
    {
        return 0;
    }
    cover.boolStandOnBase = bNeeds;
    return 1;
}

// The delta (degrees) from his heading to a yaw, mirrored for a left-hander, whose animations
// play mirrored.
float _TurnDelta(const Player_tPlayer* pplayer, float fYaw)
{
    const float d = Trig_NormalizeSignedAngle(fYaw - pplayer->pcharacter->fDirection) / _kDegrees;
    return pplayer->pfielder->boolLeftHanded ? -d : d;
}

// Nine turns by the delta's 45-degree sector, from -180 up to +180.
Motion_eAnim _ByTurnSector(float fDelta, const std::array<Motion_eAnim, 9>& aanim)
{
    // The loop tests upper bounds from -157.5 to 157.5 in steps of 45, so 8 remains for anything
    // from 157.5 up. A delta of -60 first falls below the bound at k = 3 (-22.5) and takes entry
    // 3. The two end entries hold the same animation, because -180 and 180 are the same turn.
    size_t i = 8;
    for (size_t k = 0; k < 8; ++k)
    {
        if (fDelta < -157.5f + 45.0f * static_cast<float>(k))
        {
            i = k;
            break;
        }
    }
    return aanim[i];
}

// Within 22.5 degrees of the facing the pick is the standing loop in the middle of the table, so a
// caller gets a valid animation even when there is nothing to turn.
Motion_eAnim _SelectTurnAnim(const Player_tPlayer* pplayer, float fFacing)
{
    static constexpr std::array<Motion_eAnim, 9> s_aanim = {
        Mot_anim_fncoverturnr180, Mot_anim_fncoverturnr135, Mot_anim_fncoverturnr90,
        Mot_anim_fncoverturnr45,  Mot_anim_fbcoverbaseloop, Mot_anim_fncoverturnl45,
        Mot_anim_fncoverturnl90,  Mot_anim_fncoverturnl135, Mot_anim_fncoverturnr180,
    };
    return _ByTurnSector(_TurnDelta(pplayer, fFacing), s_aanim);
}

Motion_eAnim _SelectJogFirstMoveAnim(const Player_tPlayer* pplayer, float fYaw)
{
    static constexpr std::array<Motion_eAnim, 9> s_aanim = {
        Mot_anim_fnjogfirstmove180, Mot_anim_fnjogfirstmove135,  Mot_anim_fnjogfirstmove90,
        Mot_anim_fnjogfirstmove45,  Mot_anim_fnjogfirstmove0,    Mot_anim_fnjogfirstmoven45,
        Mot_anim_fnjogfirstmoven90, Mot_anim_fnjogfirstmoven135, Mot_anim_fnjogfirstmove180,
    };
    return _ByTurnSector(_TurnDelta(pplayer, fYaw), s_aanim);
}

// Shared end of the run in and of the change of side. The facing is chosen afresh without
// hysteresis, since he has just been running and his heading says nothing about the play. The turn
// animation started here is also the clock that _UpdateMoveDecel waits on.
void _TransitionToMoveDecel(Player_tPlayer* pplayer)
{
    FielderCover_tCover& cover = pplayer->pfielder->cover;
    cover.eDirection = _SelectDirection(pplayer, 0.0f);
    Fielder_StartAnim(pplayer, _SelectTurnAnim(pplayer, _FacingAngle(cover.eDirection)));
    cover.eState = FIELDERCOVER_STATE_MOVEDECEL;
    Fielder_ChangeState(pplayer, FIELDER_STATE_NULL);
}

// Also called directly by _UpdateNull and _UpdateReady, so that he starts moving in the same
// update. Both set the MOVE state first, because this method may already replace it on arrival.
void _UpdateMove(Player_tPlayer* pplayer)
{
    if (_HoldsBall(pplayer))
    {
        _BecomeSelectedFielder(pplayer);
        return;
    }
    FielderCover_tCover& cover = pplayer->pfielder->cover;
    // The order matters: the facing is measured from the chosen corner, and the stand point
    // depends on both the corner and the stand-on-base flag. All are renewed each update, so the
    // target follows the play while he runs.
    cover.eLocation = _SelectLocation(pplayer, _kLocationHysteresis);
    cover.eDirection = _SelectDirection(pplayer, _kDirectionHysteresis);
    cover.boolStandOnBase = _NeedsToStandOnBase(cover.eBase);
    Vector3_tVector stand;
    _GetStandPosition(pplayer, &stand);
    const float d = _GroundDistanceTo(pplayer, &stand);
    if (d < _kArrivedFeet)
    {
        // With a throw already coming he skips the slowing turn; READY snaps him into place and
        // starts the wait for the catch on its next update.
        if (_ThrowComesHere(pplayer))
        {
            cover.eState = FIELDERCOVER_STATE_READY;
        }
        else
        {
            _TransitionToMoveDecel(pplayer);
        }
        return;
    }
    // The machine itself decides arrival (0.4 ft), so the drive never stops him short of it.
    Fielder_UpdateMoveToTarget(pplayer, &stand, tAiData.iThrowTimeToBase[cover.eBase] - 60, 0.0f,
                               0.0f);
    // Over the last five feet he is pointed straight at the spot, with no limit on the turn.
    // Inside half a foot the heading is left alone, because so near the point its bearing swings
    // with every small step.
    if (d > 0.5f && d < 5.0f)
    {
        _TurnTowards(pplayer, stand, _kPi);
    }
}

void _UpdateMoveDecel(Player_tPlayer* pplayer)
{
    if (_HoldsBall(pplayer))
    {
        _BecomeSelectedFielder(pplayer);
        return;
    }
    FielderCover_tCover& cover = pplayer->pfielder->cover;
    _AdjustPosition(pplayer, 0);
    // A changed flag moves the stand point along the diagonal by about 1.6 ft (scale 0.6 against
    // 1.75). That is more than gentle settling should cover, so he is placed at once and the turn
    // gives way to the standing loop.
    if (_RecheckStandOnBase(pplayer))
    {
        _AdjustPosition(pplayer, 1);
        cover.eState = FIELDERCOVER_STATE_READY;
        Fielder_ChangeState(pplayer, FIELDER_STATE_NULL);
        Fielder_StartAnim(pplayer, Mot_anim_fbcoverbaseloop);
    }
    else if (_ThrowComesHere(pplayer) || Char_AnimIsFinished(pplayer->pcharacter))
    {
        cover.eState = FIELDERCOVER_STATE_READY;
        Fielder_ChangeState(pplayer, FIELDER_STATE_NULL);
    }
}

// The resting state, from which he reacts to at most one thing per update, in order of urgency:
// holding the ball, a throw to his base, a change in whether he must be on the bag, a better side,
// a better facing. The early returns keep a lesser move from replacing the animation a more urgent
// one has started.
void _UpdateReady(Player_tPlayer* pplayer)
{
    if (_HoldsBall(pplayer))
    {
        _BecomeSelectedFielder(pplayer);
        return;
    }
    Fielder_tFielder* pfielder = pplayer->pfielder;
    FielderCover_tCover& cover = pfielder->cover;
    Char_tCharacter* pc = pplayer->pcharacter;
    // During a throw to any base he is eased onto his spot and facing, so the snap below is small
    // if the throw is his.
    if (Fielder_fielders.iThrowTargetBase != BASE_NULL)
    {
        _AdjustPosition(pplayer, 0);
        _AdjustDirection(pplayer, 5.0f * _kDegrees);
    }
    cover.pplayerCollisionBaseRunner = nullptr;
    if (_ThrowComesHere(pplayer))
    {
        _AdjustPosition(pplayer, 1);
        Char_AdjustDirection(pc, _FacingAngle(cover.eDirection));
        // The motion he waits in decides the catch later: _CatchAtBase reads it to choose between
        // the catches made on the bag and those made beside it. The flag therefore has to be
        // settled by this point.
        if (cover.boolStandOnBase)
        {
            Fielder_StartAnim(pplayer, Mot_anim_fswoballtocab);
        }
        else if (pc->eMotion != Mot_motion_F_CoverBaseToWFC)
        {
            Fielder_StartAnim(pplayer, Mot_anim_fbcbtwfc);
        }
        cover.eState = FIELDERCOVER_STATE_WAITFORCATCH;
        return;
    }
    if (_RecheckStandOnBase(pplayer))
    {
        // The move is run at once instead of on the next update, so he heads for the new stand
        // point without losing a frame.
        cover.eState = FIELDERCOVER_STATE_MOVE;
        _UpdateMove(pplayer);
        return;
    }
    const FielderCover_eLocation eLocation = _SelectLocation(pplayer, _kLocationHysteresis);
    if (eLocation != cover.eLocation)
    {
        cover.eLocation = eLocation;
        Vector3_tVector stand;
        _GetStandPosition(pplayer, &stand);
        Fielder_StartAnim(pplayer,
                          _SelectJogFirstMoveAnim(pplayer, _Yaw(pc->vectorPosition, stand)));
        cover.eState = FIELDERCOVER_STATE_CHANGELOC;
        Fielder_ChangeState(pplayer, FIELDER_STATE_MOVEACCEL);
        return;
    }
    const FielderCover_eDirection eDirection = _SelectDirection(pplayer, _kDirectionHysteresis);
    if (eDirection != cover.eDirection)
    {
        // The turn is chosen from his actual heading, not from the old cover.eDirection. The new
        // facing is then stored, and _UpdateTurn snaps him to it when the animation ends.
        Char_StartAnimWithMirrorAndSpeed(pc, _SelectTurnAnim(pplayer, _FacingAngle(eDirection)),
                                         pfielder->boolLeftHanded, _kTurnAnimSpeed);
        pfielder->vectorRestoreTurningPos = pc->vectorPosition;
        cover.eState = FIELDERCOVER_STATE_TURN;
        Fielder_ChangeState(pplayer, FIELDER_STATE_TURN);
        cover.eDirection = eDirection;
    }
}

// A throw to his base does not cut this run short. He first reaches the new corner, then passes
// through MOVEDECEL, which goes on to READY as soon as it sees the throw.
void _UpdateChangeLoc(Player_tPlayer* pplayer)
{
    if (_HoldsBall(pplayer))
    {
        _BecomeSelectedFielder(pplayer);
        return;
    }
    Char_tCharacter* pc = pplayer->pcharacter;
    const FielderCover_tCover& cover = pplayer->pfielder->cover;
    Vector3_tVector target;
    // The run aims at the corner itself, about 1.4 ft from the base, not at the scaled stand
    // point. _AdjustPosition covers the difference in MOVEDECEL.
    _GetLocationPoint(cover.eBase, cover.eLocation, &target);
    if (pc->eMotion == Mot_motion_F_JogFirstMove && Char_AnimIsFinished(pc))
    {
        Fielder_StartAnim(pplayer, Mot_anim_fjjogcycle);
        Fielder_ChangeState(pplayer, FIELDER_STATE_MOVE);
    }
    const bool bJogging = pc->eAnim == Mot_anim_fjjogcycle;
    // During the first quarter of the opening step he is neither steered nor tested for arrival,
    // which lets the push-off play out. After that he is steered 5 degrees per update, and without
    // limit once he is in the jog cycle.
    if (Char_GetAnimUnitTime(pc) < 0.25f && !bJogging)
    {
        return;
    }
    if (_GroundDistanceTo(pplayer, &target) < _kArrivedFeet)
    {
        _TransitionToMoveDecel(pplayer);
        return;
    }
    _TurnTowards(pplayer, target, bJogging ? _kPi : 5.0f * _kDegrees);
}

void _UpdateTurn(Player_tPlayer* pplayer)
{
    if (_HoldsBall(pplayer))
    {
        _BecomeSelectedFielder(pplayer);
        return;
    }
    FielderCover_tCover& cover = pplayer->pfielder->cover;
    Char_tCharacter* pc = pplayer->pcharacter;
    _AdjustPosition(pplayer, 0);
    if (_RecheckStandOnBase(pplayer))
    {
        _AdjustPosition(pplayer, 1);
    }
    // A throw to his base ends the turn early. The heading is then set outright, as the animation
    // may not have brought him round yet, and READY takes the throw on the next update.
    if (!Char_AnimIsFinished(pc) && !_ThrowComesHere(pplayer))
    {
        return;
    }
    Char_AdjustDirection(pc, _FacingAngle(cover.eDirection));
    Fielder_StartMotion(pplayer, Mot_motion_F_CoverBaseLoop);
    cover.eState = FIELDERCOVER_STATE_READY;
    Fielder_ChangeState(pplayer, FIELDER_STATE_STOPPED);
}

// The throw is on its way to his base: the catch-at-base search for the motion he waits in, or
// a plain catch when the ball is nearly on him and the search found nothing to start now.
void _CatchAtBase(Player_tPlayer* pplayer)
{
    Fielder_tFielder* pfielder = pplayer->pfielder;
    Char_tCharacter* pc = pplayer->pcharacter;
    const Ball_tBall& ball = Ball_ballGame;
    const float fVx = ball.vectorVelocity.fX, fVy = ball.vectorVelocity.fY;
    const float fGround = std::hypot(fVx, fVy);
    bool bClose = false;
    if (fGround > 0.0f)
    {
        // Distance the ball still has to travel along its ground path to draw level with him. A
        // ball at the origin moving along x, with him at (8, 3), gives 8 ft: close. The value
        // turns negative once the ball is past him, which also counts as close. The test on
        // fGround avoids dividing by zero for a ball with no ground speed.
        const float s = ((pc->vectorPosition.fX - ball.vectorPosition.fX) * fVx +
                         (pc->vectorPosition.fY - ball.vectorPosition.fY) * fVy) /
                        fGround;
        bClose = s < _kCloseBallFeet;
    }
    Fielder_CalcCatchResults r{};
    Motion_eAnim eFallback;
    if (pc->eMotion == Mot_motion_F_CoverBaseToWFC)
    {
        Fielder_PickCatchAtBaseAnim(pplayer, CatchData_WFCs, &r,
                                    static_cast<int>(std::size(CatchData_WFCs)),
                                    _kCatchAtBaseError);
        eFallback = Mot_anim_fbwfc_zone5_1;
    }
    else if (pc->eMotion == Mot_motion_F_WOBallToCAB)
    {
        Fielder_PickCatchAtBaseAnim(pplayer, CatchData_CABs, &r,
                                    static_cast<int>(std::size(CatchData_CABs)),
                                    _kCatchAtBaseError);
        eFallback = Mot_anim_fncab_zone5_4;
    }
    else
    {
        // In any other motion there is no catch table that fits, so nothing is started.
        return;
    }
    // The search may find a valid catch whose start lies later; then he waits. Only when the ball
    // is close does the fallback take over, even if such a later catch was found.
    const bool bStart = r.iValid != 0 && r.boolStartAnim != 0;
    if (!bStart && !bClose)
    {
        return;
    }
    const Motion_eAnim eAnim = bStart ? r.iAnim : eFallback;
    const float fSpeed =
        bStart && r.fAnimSpeedAdjust > 0.0f ? r.fAnimSpeedAdjust : _kFallbackCatchSpeed;
    FielderCover_tCover& cover = pfielder->cover;
    // He is put exactly on his spot and facing before the animation starts.
    _AdjustPosition(pplayer, 1);
    Char_AdjustDirection(pc, _FacingAngle(cover.eDirection));
    pfielder->boolCatch = 1;
    // Null marks the plain catch, which has no table entry behind it.
    pfielder->pCatchEntry = bStart ? r.pCatchEntry : nullptr;
    Char_StartAnimWithMirrorAndSpeed(pc, eAnim, pfielder->boolLeftHanded, fSpeed);
    cover.eState = FIELDERCOVER_STATE_CATCH;
    // The two leaping catches need the jump state on both the fielder and the character; the
    // others need only the fielder's catch state.
    if (eAnim == Mot_anim_fnwfcofflcjump || eAnim == Mot_anim_fncabofflcjump)
    {
        Fielder_ChangeState(pplayer, FIELDER_STATE_JUMP);
        Char_ChangeState(pc, CHAR_STATE_JUMP);
    }
    else
    {
        Fielder_ChangeState(pplayer, FIELDER_STATE_CATCH);
    }
}

void _UpdateWaitForCatch(Player_tPlayer* pplayer)
{
    FielderCover_tCover& cover = pplayer->pfielder->cover;
    Char_tCharacter* pc = pplayer->pcharacter;
    // Renewed on each update because the throw's source is now his point of interest. He is eased
    // round only in the first half of the waiting animation; after that the new facing takes
    // effect when the catch starts.
    cover.eDirection = _SelectDirection(pplayer, _kDirectionHysteresis);
    if (Char_GetAnimUnitTime(pc) < 0.5f)
    {
        _AdjustPosition(pplayer, 0);
        _AdjustDirection(pplayer, 10.0f * _kDegrees);
    }
    if (!_ThrowComesHere(pplayer) || Game_game.iState == GAME_STATE_LOOSEBALL)
    {
        // If he already has the ball, CATCH is entered so that _UpdateCatch can go through its
        // tag, collision and hand-over choices. Otherwise the throw is no longer his and he
        // returns to the standing loop.
        if (_HoldsBall(pplayer))
        {
            cover.eState = FIELDERCOVER_STATE_CATCH;
        }
        else
        {
            Fielder_StartMotion(pplayer, Mot_motion_F_CoverBaseLoop);
            cover.eState = FIELDERCOVER_STATE_READY;
        }
        return;
    }
    if (Game_game.iState == GAME_STATE_THROWN)
    {
        _CatchAtBase(pplayer);
    }
}

void _UpdateCatch(Player_tPlayer* pplayer)
{
    Fielder_tFielder* pfielder = pplayer->pfielder;
    FielderCover_tCover& cover = pfielder->cover;
    Char_tCharacter* pc = pplayer->pcharacter;
    if (!_HoldsBall(pplayer))
    {
        // Without the ball he lets the animation finish and then goes back to MOVE, which brings
        // him to his stand point again. boolCatch stays set until then.
        if (Char_AnimIsFinished(pc))
        {
            cover.eState = FIELDERCOVER_STATE_MOVE;
            Fielder_ChangeState(pplayer, FIELDER_STATE_MOVE);
            pfielder->boolCatch = 0;
        }
        return;
    }
    pfielder->boolCatch = 0;
    // With the ball in hand the order is collision, tag, holding the bag, hand-over. A collision
    // comes first because it takes over his body whatever else he could do.
    const Motion_eAnim eCollision = _SelectCollisionAnim(pplayer);
    if (eCollision != 0)
    {
        Char_StartAnimWithMirrorAndSpeed(pc, eCollision, pfielder->boolLeftHanded, _kTurnAnimSpeed);
        cover.eState = FIELDERCOVER_STATE_COLLISION;
        Fielder_ChangeState(pplayer, FIELDER_STATE_STOPPED);
        return;
    }
    if (pc->eMotion == Mot_motion_F_WFCtoHubWithBall)
    {
        const Motion_eAnim eTag = _SelectTagAnim(pplayer);
        if (eTag != 0)
        {
            // Read before the tag animation replaces the one he is playing. From this catch the
            // tag is entered at its halfway point.
            const bool bFromMiddle = pc->eAnim == Mot_anim_fbwfc_zone8_1;
            Fielder_StartAnim(pplayer, eTag);
            if (bFromMiddle)
            {
                Char_SetAnimUnitTime(pc, 0.5f);
            }
            cover.esideTagHeld = cover.esidePotentialTag;
            cover.eState = FIELDERCOVER_STATE_TAG;
            Fielder_ChangeState(pplayer, FIELDER_STATE_STOPPED);
            return;
        }
    }
    const bool bFinished = Char_AnimIsFinished(pc) != 0;
    // This test stands before the hand-over so that a move or throw command cannot pull him off a
    // force.
    if (pc->eMotion == Mot_motion_F_CABOfflineCatchToWBall && !bFinished &&
        FielderCover_IsForceAtBase(cover.eBase))
    {
        return;  // he keeps his foot on the bag until the stretch is over
    }
    if (bFinished || _DefenseWantsToPlayOn())
    {
        _BecomeSelectedFielder(pplayer);
    }
}

// Entry point of the machine, and where it returns after a hand-over. It takes the base from his
// assignment and must store it before anything else, because side, facing and stand point are all
// looked up through cover.eBase.
void _UpdateNull(Player_tPlayer* pplayer)
{
    Fielder_tFielder* pfielder = pplayer->pfielder;
    FielderCover_tCover& cover = pfielder->cover;
    const _tCoverSpec* pspec = _GetCoverSpec(pplayer);
    if (pspec == nullptr)
    {
        return;
    }
    cover.eBase = pspec->eBase;
    const bool bPivotMan =
        pplayer->iRole == PLAYER_ROLE_SECONDBASE || pplayer->iRole == PLAYER_ROLE_SHORTSTOP;
    const bool bBatted =
        Game_game.iState == GAME_STATE_HITINAIR || Game_game.iState == GAME_STATE_HITONGROUND;
    // Only a second baseman or shortstop covering second on a batted ball takes the pivot route,
    // and only while the double play is still on. In all other cases he covers the base the
    // ordinary way.
    if (cover.eBase == BASE_SECOND && bPivotMan && bBatted && FielderAI_IsDoublePlaySituation() &&
        !FielderCover_IsTimeToBreakoutOfDoublePlayMode())
    {
        Vector3_tVector target;
        _GetDPMoveTarget(pplayer, &target);
        Fielder_UpdateMoveToTarget(pplayer, &target, tAiData.iThrowTimeToBase[BASE_SECOND] - 10,
                                   0.0f, 0.0f);
        cover.eState = FIELDERCOVER_STATE_DPMOVE;
    }
    else
    {
        // No hysteresis here: the side and facing left from an earlier play should not influence
        // the first choice.
        cover.eLocation = _SelectLocation(pplayer, 0.0f);
        cover.eDirection = _SelectDirection(pplayer, 0.0f);
        cover.eState = FIELDERCOVER_STATE_MOVE;
        _UpdateMove(pplayer);
    }
    cover.pplayerCollisionBaseRunner = nullptr;
    // Starts cleared; _UpdateMove and _RecheckStandOnBase work it out again from the state of
    // play.
    cover.boolStandOnBase = 0;
}
}  // namespace

// The unscaled corner beside a base, at the base's own height. It serves as the fixed point for
// measuring angles and as the target for changing sides. A base without a spec gives a base
// position with no offset, and an index outside the table is read as entry 0.
void _GetLocationPoint(uint8_t a_eBase, FielderCover_eLocation a_eLocation,
                       Vector3_tVector* a_pvectorOut)
{
    const _tCoverSpec* pspec = _GetSpecForBase(a_eBase);
    const Vector3_tVector& base = Base_avectorBasePositions[a_eBase < BASE_BASES ? a_eBase : 0];
    if (pspec == nullptr)
    {
        *a_pvectorOut = base;
        return;
    }
    const Vector3_tVector& off = _Location(pspec, a_eLocation).vectorOffset;
    *a_pvectorOut = {base.fX + off.fX, base.fY + off.fY, base.fZ + off.fZ};
}

FielderCover_eDirection _GetCenterDirection(uint8_t a_eBase, FielderCover_eLocation a_eLocation)
{
    const _tCoverSpec* pspec = _GetSpecForBase(a_eBase);
    return pspec != nullptr ? _Location(pspec, a_eLocation).eCenterDirection
                            : FIELDERCOVER_DIRECTION_0;
}

// Where he should actually stand, given his side and the stand-on-base flag. For corner (1, -1)
// that is (0.6, -0.6) from the base, about 0.85 ft, on the bag, and (1.75, -1.75), about 2.5 ft,
// off it. Height is zero, not the base's, because _AdjustPosition hands this point to the
// character as his position.
void _GetStandPosition(const Player_tPlayer* a_pplayer, Vector3_tVector* a_pvectorOut)
{
    const FielderCover_tCover& cover = a_pplayer->pfielder->cover;
    const _tCoverSpec* pspec = _GetSpecForBase(cover.eBase);
    const Vector3_tVector& base =
        Base_avectorBasePositions[cover.eBase < BASE_BASES ? cover.eBase : 0];
    if (pspec == nullptr)
    {
        *a_pvectorOut = {base.fX, base.fY, 0.0f};
        return;
    }
    const float k = cover.boolStandOnBase ? _kStandOnBaseScale : _kStandOffBaseScale;
    const Vector3_tVector& off = _Location(pspec, cover.eLocation).vectorOffset;
    *a_pvectorOut = {base.fX + k * off.fX, base.fY + k * off.fY, 0.0f};
}

FielderCover_eDirection _ConvertYawToDirection(float a_fYaw)
{
    float fDegrees = Trig_NormalizeUnsignedAngle(a_fYaw) / _kDegrees;
    // Written as a negated comparison so that NaN is caught too; it would fail a plain "less than
    // zero" test and then be cast to int. A value rounded up to 360 also becomes 0.
    if (!(fDegrees >= 0.0f) || fDegrees >= 360.0f)
    {
        fDegrees = 0.0f;
    }
    // Half a sector is added so that each direction is centred on its angle. 350 degrees gives
    // 372.5 / 45, which truncates to 8 and wraps to direction 0.
    const int d = static_cast<int>((fDegrees + 22.5f) / 45.0f) % 8;
    return static_cast<FielderCover_eDirection>(d);
}

// Gives up the covering job. Setting the state to NULL makes the next covering update begin again
// in _UpdateNull instead of resuming a finished catch.
void _BecomeSelectedFielder(Player_tPlayer* a_pplayer)
{
    a_pplayer->pfielder->cover.eState = FIELDERCOVER_STATE_NULL;
    Fielder_ChangeState(a_pplayer, FIELDER_STATE_STOPPED);
    Fielder_SetSelectedFielder(&Fielder_fielders, a_pplayer->iRole);
}

// True when the defense has a move or throw command, or when the AI already has a base to throw
// to. _UpdateCatch uses it to cut the rest of a catch animation short.
int _DefenseWantsToPlayOn()
{
    const Team_tTeam* pteam = Team_pteamDefense;
    const bool bCommand = pteam != nullptr && (pteam->command.eCommand == TEAM_COMMAND_MOVE ||
                                               pteam->command.eCommand == TEAM_COMMAND_THROW);
    return bCommand || tAiData.iCachedThrowBase != BASE_NULL ? 1 : 0;
}

float _GroundDistanceTo(const Player_tPlayer* a_pplayer, const Vector3_tVector* a_pvectorPoint)
{
    const Vector3_tVector& at = a_pplayer->pcharacter->vectorPosition;
    return std::hypot(a_pvectorPoint->fX - at.fX, a_pvectorPoint->fY - at.fY);
}

// Runs one step of the covering machine per call. The usual path is NULL, MOVE, MOVEDECEL, READY,
// then WAITFORCATCH and CATCH once a throw comes, with TURN and CHANGELOC as detours from READY.
// The fields in pfielder->cover carry everything from one step to the next. A player without a
// covering assignment is left untouched, including his cover state.
void FielderCover_Update(Player_tPlayer* a_pplayer)
{
    if (a_pplayer == nullptr || a_pplayer->pfielder == nullptr ||
        a_pplayer->pcharacter == nullptr || _GetCoverSpec(a_pplayer) == nullptr)
    {
        return;
    }
    Fielder_tFielder* pfielder = a_pplayer->pfielder;
    if (pfielder->cover.eState == FIELDERCOVER_STATE_DPMOVE)
    {
        pfielder->eMoveUrgency = PLAYER_URGENCY_HIGH;
    }
    // Called before the switch, which reads the state afresh, so a state changed by this check is
    // acted on in the same update.
    _CheckForTagPlay(a_pplayer);
    switch (pfielder->cover.eState)
    {
    case FIELDERCOVER_STATE_NULL: _UpdateNull(a_pplayer); break;
    case FIELDERCOVER_STATE_MOVE: _UpdateMove(a_pplayer); break;
    case FIELDERCOVER_STATE_MOVEDECEL: _UpdateMoveDecel(a_pplayer); break;
    case FIELDERCOVER_STATE_CHANGELOC: _UpdateChangeLoc(a_pplayer); break;
    case FIELDERCOVER_STATE_TURN: _UpdateTurn(a_pplayer); break;
    case FIELDERCOVER_STATE_READY: _UpdateReady(a_pplayer); break;
    case FIELDERCOVER_STATE_WAITFORCATCH: _UpdateWaitForCatch(a_pplayer); break;
    case FIELDERCOVER_STATE_CATCH: _UpdateCatch(a_pplayer); break;
    case FIELDERCOVER_STATE_TAG: _UpdateTag(a_pplayer); break;
    case FIELDERCOVER_STATE_TAGRECOVER: _UpdateTagRecover(a_pplayer); break;
    case FIELDERCOVER_STATE_COLLISION: _UpdateCollision(a_pplayer); break;
    case FIELDERCOVER_STATE_DPMOVE: _UpdateDPMove(a_pplayer); break;
    case FIELDERCOVER_STATE_DPWAIT: _UpdateDPWait(a_pplayer); break;
    case FIELDERCOVER_STATE_DPCATCH: _UpdateDPCatch(a_pplayer); break;
    case FIELDERCOVER_STATE_HITBALLSNAG:
        // Nothing is steered here; when the animation ends he starts over from NULL.
        if (Char_AnimIsFinished(a_pplayer->pcharacter))
        {
            pfielder->cover.eState = FIELDERCOVER_STATE_NULL;
        }
        break;
    // An unknown state value is reset, so the machine recovers on the next update.
    default: pfielder->cover.eState = FIELDERCOVER_STATE_NULL; break;
    }
}

// Finds him by assignment, searching from pitcher to right fielder; if two share the assignment,
// the earlier role wins. A returned player has both a fielder and a character, which
// FieldCover_GetTimeUntilReadyToCatch relies on. Null when no one covers the base.
Player_tPlayer* Player_GetPlayerCoveringBase(uint8_t a_eBase)
{
    const Fielder_enumAssignment eCover = Fielder_GetAssignmentFromBase(a_eBase);
    if (eCover == FIELDER_ASSIGNMENT_NULL)
    {
        return nullptr;
    }
    for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
    {
        Player_tPlayer* p = Player_applayer[iRole];
        if (p != nullptr && p->pfielder != nullptr && p->pcharacter != nullptr &&
            p->pfielder->eAssignment == eCover)
        {
            return p;
        }
    }
    return nullptr;
}

// Estimated seconds until the cover man can take a throw. -1 means there is no estimate: nobody is
// covering, he is in the error state, or he is busy with a catch, tag or collision. Callers must
// test for the negative value before comparing times.
float FieldCover_GetTimeUntilReadyToCatch(uint8_t a_eBase)
{
    Player_tPlayer* pcover = Player_GetPlayerCoveringBase(a_eBase);
    if (pcover == nullptr || pcover->pcharacter->iState == CHAR_STATE_ERROR)
    {
        return -1.0f;
    }
    const FielderCover_tCover& cover = pcover->pfielder->cover;
    switch (cover.eState)
    {
    case FIELDERCOVER_STATE_NULL:
    case FIELDERCOVER_STATE_MOVE:
    case FIELDERCOVER_STATE_CHANGELOC:
    {
        Vector3_tVector target;
        _GetLocationPoint(a_eBase, cover.eLocation, &target);
        const int iFrames =
            AI_Query_Move(pcover, PLAYER_URGENCY_HIGH, &pcover->pcharacter->vectorPosition, &target,
                          a_eBase, 1.0f, 1.0f, 0.0f, 1);
        // The query counts frames at 60 per second: 90 frames to the corner give 1.5 + 0.5 = 2
        // seconds.
        return _kReadyTime + static_cast<float>(iFrames) / 60.0f;
    }
    case FIELDERCOVER_STATE_MOVEDECEL:
    case FIELDERCOVER_STATE_TURN:
    case FIELDERCOVER_STATE_READY: return _kReadyTime;
    case FIELDERCOVER_STATE_WAITFORCATCH:
    case FIELDERCOVER_STATE_DPWAIT: return 0.0f;
    case FIELDERCOVER_STATE_DPMOVE:
    {
        Vector3_tVector target;
        _GetDPMoveTarget(pcover, &target);
        // No ready time is added for the pivot man: 11 ft to go counts as half a second.
        return _GroundDistanceTo(pcover, &target) / _kDPRunSpeed;
    }
    default: return -1.0f;
    }
}

// Whether a batter or runner is forced to this base now, or might be according to his potential
// forced base. Roles without a runner part or with player state 0 are skipped. _NeedsToStandOnBase
// relies on this to put the cover man on the bag, and _UpdateCatch to keep him there during a
// stretch.
int FielderCover_IsForceAtBase(int a_iBase)
{
    if (a_iBase <= BASE_NULL || a_iBase > BASE_HOME)
    {
        return 0;  // a runner's "no base" must not read as a force
    }
    for (int iRole = PLAYER_ROLE_BATTER; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
    {
        const Player_tPlayer* p = Player_applayer[iRole];
        if (p == nullptr || p->pbaserunner == nullptr || Player_GetState(p) == 0)
        {
            continue;
        }
        if (p->pbaserunner->eForcedBase == a_iBase ||
            p->pbaserunner->ePotentialForwardForcedBase == a_iBase)
        {
            return 1;
        }
    }
    return 0;
}
