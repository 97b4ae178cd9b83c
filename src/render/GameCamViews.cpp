// The broadcast camera's views from the moment the ball is put in play until the play is over.

#include <algorithm>
#include <cmath>

#include "src/anim/Char.h"
#include "src/anim/SpecialFrames.h"
#include "src/fielding/Fielder.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseCoach.h"
#include "src/game/BaseRunner.h"
#include "src/game/CollPlayfield.h"
#include "src/game/Game.h"
#include "src/game/Pitcher.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/render/GameCamInternal.h"

namespace
{
// A landing point nearer home than this gets the infield framing; one at exactly 170 ft can still
// count as outfield.
constexpr float _kInfieldFeet = 170.0f;
// Hits at or below this launch angle keep the infield framing however far they carry.
constexpr float _kLowHitPitch = 11.0f * GAMECAM_DEG;
// The foul lines are the x and y axes, so a coordinate below -20 means more than 20 ft outside a
// line. The margin keeps balls just beyond the line out of the foul-stands test.
constexpr float _kFoulLineMargin = -20.0f;
constexpr float _kProbeFeet = 10.0f;
// The eight neighbours of a point on a square grid. Scaled by _kProbeFeet, the straight ones lie
// 10 ft away and the diagonal ones about 14 ft.
constexpr Vector2_structVector _akProbe[8] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
                                              {0, 1},   {1, -1}, {1, 0},  {1, 1}};

// One foul-ball view. The eye is stored for one side of the field, and _UpdateFoul swaps fX and fY
// to mirror it for the other.
struct FoulBallCamSpec
{
    float fX, fY, fZ;  // eye for a ball toward the third-base side
    float angleFOV;
    // Radians added to the field of view at each update. It is negative, so the view zooms in
    // until it reaches half of angleFOV.
    float angleDeltaFOV;
};
constexpr FoulBallCamSpec _afoulballcamspec[GAMECAM_FOULCAMS] = {
    {90.0f, -50.0f, 25.0f, 0.5235988f, -0.0017453292f},
    {90.0f, -50.0f, 75.0f, 0.5235988f, -0.0017453292f},
    {275.0f, -25.0f, 50.0f, 0.40142572f, -0.0013089969f},
};

constexpr float _kGenericPitch = -15.0f * GAMECAM_DEG;
// The look-at point of the generic hit view stays within this ground distance of home, so a very
// long ball is not followed past it.
constexpr float _kMaxLookAtFeet = 400.0f;
// One assumed speed for all runners, used to estimate when a forced runner reaches the base.
constexpr float _kRunnerFeetPerSecond = 26.808f;
constexpr float _kThirdBaseSide = 45.0f * GAMECAM_DEG;

// Chosen in the hit state's first update and kept between updates. After that it can change only
// from outfield to home run.
GameCam_eHitType _eHitType = GAMECAM_HITTYPE_INFIELD;
Ball_tBall _ballHomeRun = {};
// The look-at height, and below it the pitch and distance, as they stood when the current generic
// view began. _UpdateHit and _UpdateLooseBall share them, which works because each captures them
// afresh in its own first update.
float _fStartHeight = 0.0f;
float _fStartPitch = 0.0f;
float _fStartDistance = 0.0f;
// Set once when the view of the base begins, so that the swing in _UpdateThrownAtBase starts from
// a fixed angle and not from last update's yaw.
float _fThrownAtBaseYaw = 0.0f;

bool _FirstUpdate()
{
    // The exact comparison is intended: the clock is -1 after a change and 0 for a single update,
    // then grows by 1/60.
    return _gamecam.fStateTime == 0.0f;
}

float _Clamp01(float x)
{
    return std::clamp(x, 0.0f, 1.0f);
}

const Ball_tPathEvent& _Event(Ball_ePathEvent e)
{
    return Ball_PathData.tEvents[e];
}

bool _BehindFoulLine(const Vector3_tVector& p)
{
    return p.fX < _kFoulLineMargin || p.fY < _kFoulLineMargin;
}

// The holder of the game ball, or null while it is free.
Player_tPlayer* _BallHolder()
{
    // The character is tested too, so that callers may use pcharacter of a non-null result without
    // a check of their own.
    if (Ball_ballGame.eState != BALL_STATE_HELD || Ball_ballGame.pplayer == nullptr ||
        Ball_ballGame.pplayer->pcharacter == nullptr)
        return nullptr;
    return Ball_ballGame.pplayer;
}

// T is the time in seconds taken to ease out of the starting view, and M the widest orbit
// distance. The look-at point chases the ball over the ground while the distance opens up
// according to how far the play is from being made.
void _UpdateHit_Generic(float T, float M)
{
    Vector3_tVector& at = _gamecam.camera.vectorAt;
    if (_FirstUpdate())
    {
        _fStartHeight = at.fZ;
        _fStartPitch = _gamecam.fPitch;
        _fStartDistance = _gamecam.fDistance;
    }
    const Vector3_tVector& ball = Ball_ballGame.vectorPosition;
    const bool boolInAir =
        Game_game.iState == GAME_STATE_HITINAIR || Game_game.iState == GAME_STATE_FOUL;
    // While the ball is in the air the play is judged at its landing point; afterwards it is
    // judged at the ball itself.
    const Vector3_tVector P = boolInAir ? _Event(BALL_PATHEVENT_LAND).vectorBallPosition : ball;

    const Char_tCharacter* pselected = GameCam_RoleCharacter(Fielder_fielders.iSelectedFielderRole);
    float d = pselected != nullptr ? GameCam_GroundDistance(pselected->vectorPosition, P) : M;
    // The larger of the fielder's and the ball's distance to P sets the zoom, so the view tightens
    // only when both are close. With M at 160, d = 20 gives t = 0.5 and D = 130 ft. With M at 100,
    // D is 100 whatever t is.
    d = std::max(d, GameCam_GroundDistance(ball, P));
    const float t = _Clamp01(d / 40.0f);

    float e = T == 0.0f ? 1.0f : _Clamp01(_gamecam.fStateTime / T);
    // Turns the linear ramp into one that starts fast and settles gently: halfway through T, e is
    // already 0.75.
    e = 1.0f - (1.0f - e) * (1.0f - e);

    Vector3_tVector target = {ball.fX, ball.fY, 0.0f};
    const float fGround = std::hypot(target.fX, target.fY);
    // Both coordinates are scaled by the same factor, which shortens the reach but keeps the
    // direction: a ball at (300, 400) is watched at (240, 320).
    if (fGround > _kMaxLookAtFeet)
    {
        target.fX *= _kMaxLookAtFeet / fGround;
        target.fY *= _kMaxLookAtFeet / fGround;
    }
    target.fZ = _fStartHeight * (1.0f - e);
    // Skipped in the first update, so the view begins from the look-at point it inherited.
    if (_gamecam.fStateTime > 0.0f)
        _Move(&at, &target, &_gamecam.fPreviousAtDelta, 0.5f, 3.0f);

    const float D = 100.0f + t * (M - 100.0f);
    float fDistance;
    // During the ease the distance is blended from its starting value. Afterwards it follows D at
    // up to 3 ft per update inward but only 1 ft outward, so going from 130 to 160 ft takes 30
    // updates and coming back takes 10.
    if (_gamecam.fStateTime < T)
        fDistance = _fStartDistance + (D - _fStartDistance) * e;
    else
        fDistance = _gamecam.fDistance + std::clamp(D - _gamecam.fDistance, -3.0f, 1.0f);
    const float fPitch = _fStartPitch + (_kGenericPitch - _fStartPitch) * e;
    _SetFulcrumYawPitchDistance(fPitch, fDistance, 1.0f, 1.0f, 1.0f);

    // For the first half second the two would stand between the camera and the ball. The catcher
    // must stay visible when he is the selected fielder.
    const bool boolHide = Game_game.iState == GAME_STATE_HITINAIR && _gamecam.fStateTime < 0.5f &&
                          Fielder_fielders.iSelectedFielderRole != PLAYER_ROLE_CATCHER;
    GameCam_ShowCatcherAndUmpire(boolHide ? 0 : 1);
}

// Follows a point on the ground from behind it, 100 ft away and 15 degrees above.
void _UpdateFieldedOrThrown(const Vector3_tVector& target, float fMaxDelta, float fAcceleration,
                            float fFilter)
{
    // The look-at point moves first because the orbit is then placed around it.
    _Move(&_gamecam.camera.vectorAt, &target, &_gamecam.fPreviousAtDelta, fAcceleration, fMaxDelta);
    _SetFulcrumYawPitchDistance(_kGenericPitch, 100.0f, fFilter, fFilter, fFilter);
}

// A close race between the throw and a forced runner, thrown from the infield.
bool _CheckForSpecialThrowCams()
{
    const int iBase = Fielder_fielders.iThrowTargetBase;
    const Vector3_tVector* pbase = GameCam_BasePosition(iBase);
    // Rejecting a ball without ground speed also keeps the division for the ball's travel time
    // from dividing by zero.
    if (iBase == BASE_NULL || pbase == nullptr || Ball_ballGame.fXYSpeed <= 0.0f)
        return false;
    const Vector3_tVector& source = Fielder_fielders.vectorThrowSource;
    // The throw must start within 90 ft of the mound and at least 30 ft from its base; a shorter
    // toss would be over before the view could be of use.
    if (GameCam_GroundDistance(source, Pitcher_vectorMound) > 90.0f ||
        GameCam_GroundDistance(source, *pbase) < 30.0f)
        return false;
    const float fBallTime =
        Vector3_Distance(pbase, &Ball_ballGame.vectorPosition) / Ball_ballGame.fXYSpeed;
    // Only a runner forced to the very base being thrown to counts. Empty roles and characters in
    // the null state are passed over.
    for (int iRole = PLAYER_ROLE_BATTER; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
    {
        const Player_tPlayer* pplayer = Player_applayer[iRole];
        if (pplayer == nullptr || pplayer->pcharacter == nullptr ||
            pplayer->pcharacter->iState == CHAR_STATE_NULL || pplayer->pbaserunner == nullptr ||
            pplayer->pbaserunner->eForcedBase != iBase)
            continue;
        const float fRunnerTime =
            Vector3_Distance(pbase, &pplayer->pcharacter->vectorPosition) / _kRunnerFeetPerSecond;
        // Positive when the ball arrives first. A ball 60 ft away at 120 ft/s needs 0.5 s and a
        // runner 20 ft away about 0.75 s, so the gap is about 0.25 s and the race counts as close.
        const float fGap = fRunnerTime - fBallTime;
        if (fGap >= -0.5f && fGap <= 0.5f)
            return true;
    }
    return false;
}

void _ShowBaseCoach(int iCoach, int boolShow)
{
    if (Team_pteamOffense != nullptr)
        Team_pteamOffense->tBaseCoaches.aCoachs[iCoach].character.boolDraw = boolShow;
}
}  // namespace

int GameCam_IsBallHitInFoulStands()
{
    // The path must hold this event and its point must lie well behind a foul line; without either
    // the answer is 0 and no surface is probed.
    const Ball_tPathEvent& below4 = _Event(BALL_PATHEVENT_BELOW4);
    if (!below4.iValid || !_BehindFoulLine(below4.vectorBallPosition))
        return 0;
    for (const Vector2_structVector& probe : _akProbe)
    {
        const Vector2_structVector point = {below4.vectorBallPosition.fX + _kProbeFeet * probe.fX,
                                            below4.vectorBallPosition.fY + _kProbeFeet * probe.fY};
        // Reset for each probe so that a surface found by the previous one cannot carry over.
        CollPlayfield_eSurfaceType eSurface = COLL_SURFACETYPE_NULL;
        CollPlayfield_CheckGroundHeight(&point, &eSurface);
        // A single neighbour of dirt or grass means the ball comes down beside the playing field,
        // where it might still be caught, so the ball does not count as lost in the stands.
        if (eSurface == COLL_SURFACETYPE_DIRT || eSurface == COLL_SURFACETYPE_GRASS)
            return 0;
    }
    return 1;
}

GameCam_eHitType GameCam_SelectHitType()
{
    const Vector3_tVector& land = _Event(BALL_PATHEVENT_LAND).vectorBallPosition;
    const float L = std::hypot(land.fX, land.fY);
    // Tested before the distance, because a short ball into the stands would otherwise be framed
    // as an infield hit.
    if (GameCam_IsBallHitInFoulStands())
        return GAMECAM_HITTYPE_FOUL;
    // Either condition is enough. A 300 ft liner at 10 degrees is framed as infield, while the
    // same distance at 20 degrees is outfield.
    if (L < _kInfieldFeet || Ball_ballGame.fHitPitch <= _kLowHitPitch)
        return GAMECAM_HITTYPE_INFIELD;
    return GAMECAM_HITTYPE_OUTFIELD;
}

void _UpdateHit()
{
    if (_FirstUpdate())
    {
        _eHitType = GameCam_SelectHitType();
        Cam_SetFOV(&_gamecam.camera, GAMECAM_FOV_23);
        // The pitcher's view looks from the opposite side, so the view is first put behind the
        // plate and the generic framing eases from there. Fouls are left out because their view
        // sets its own eye position.
        if (GameCam_OffensePitchCam() == GAMECAM_PITCHCAM_PITCHER &&
            _eHitType != GAMECAM_HITTYPE_FOUL)
            _UpdateCatcherCam();
    }
    // Repeated at each update while the type is outfield, so a ball may be promoted to a home run
    // late in its flight. In the derby a landing point 250 ft or more away is enough.
    if (_eHitType == GAMECAM_HITTYPE_OUTFIELD)
    {
        const Ball_tPathEvent& land = _Event(BALL_PATHEVENT_LAND);
        const bool boolDerbyShot =
            Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY) && land.iValid &&
            std::hypot(land.vectorBallPosition.fX, land.vectorBallPosition.fY) >= 250.0f;
        if (Coll_WillBeDefiniteHomeRun(40.0f) || boolDerbyShot)
            _eHitType = GAMECAM_HITTYPE_HOMERUN;
    }
    switch (_eHitType)
    {
    case GAMECAM_HITTYPE_FOUL: GameCam_ChangeState(GAMECAM_STATE_FOUL, 0); break;
    case GAMECAM_HITTYPE_HOMERUN:
        // The change takes effect at the next update, so the new view is also run here to avoid a
        // gap. It can run early because it reads the game's state time and not the camera's.
        GameCam_ChangeState(GAMECAM_STATE_HOMERUN, 0);
        _UpdateHomeRun();
        break;
    case GAMECAM_HITTYPE_OUTFIELD: _UpdateHit_Generic(1.0f, 160.0f); break;
    default: _UpdateHit_Generic(0.5f, 100.0f); break;
    }
    if (Game_game.iState == GAME_STATE_FIELDED)
        GameCam_ChangeState(GAMECAM_STATE_FIELDED, 0);
}

void _UpdateHomeRun()
{
    const Ball_tBall* ptracked = &Ball_ballGame;
    if (Game_game.iState == GAME_STATE_HOMERUN)
    {
        // A game state time of 0 marks the first update of the home run, when the copy takes over
        // the ball's spin, forces, position and velocity so that its flight continues without a
        // jump.
        if (Game_game.fStateTime == 0.0f)
        {
            // The game ball stops in the stands; the camera flies its own copy on.
            _ballHomeRun.fSpin = Ball_ballGame.fSpin;
            _ballHomeRun.fSpinAcceleration = Ball_ballGame.fSpinAcceleration;
            _ballHomeRun.fSpinJerk = Ball_ballGame.fSpinJerk;
            _ballHomeRun.fMagnusMultiplier = Ball_ballGame.fMagnusMultiplier;
            _ballHomeRun.vectorMagnusNormal = Ball_ballGame.vectorMagnusNormal;
            _ballHomeRun.vectorKnuckleballForce1 = Ball_ballGame.vectorKnuckleballForce1;
            _ballHomeRun.vectorKnuckleballForce2 = Ball_ballGame.vectorKnuckleballForce2;
            Ball_InitPosition(&_ballHomeRun, &Ball_ballGame.vectorPosition);
            Ball_SetVelocity(&_ballHomeRun, &Ball_ballGame.vectorVelocity, 0);
            _ballHomeRun.fTimeMultiplier = Ball_ballGame.fTimeMultiplier;
        }
        else if (_ballHomeRun.vectorPosition.fZ > 0.0f)
        {
            // The copy flies on until it reaches the ground, then stays where it is.
            Ball_UpdateMotion(&_ballHomeRun, 0, 0, 1, 0, 1);
            // Extra drag on top of the normal motion: after 60 updates this factor alone leaves
            // about 22% of the speed, so the copy does not sail far out of view.
            const Vector3_tVector v = Vector3_Scale(_ballHomeRun.vectorVelocity, 0.975f);
            Ball_SetVelocity(&_ballHomeRun, &v, 0);
        }
        ptracked = &_ballHomeRun;
    }
    // The eye stands outside the foul line opposite the side the ball was hit to, so that it looks
    // across the field. A yaw of exactly 45 degrees uses the second position.
    const Vector3_tVector from = Ball_ballGame.fHitYaw > _kThirdBaseSide
                                     ? Vector3_tVector{50.0f, -100.0f, 50.0f}
                                     : Vector3_tVector{-100.0f, 50.0f, 50.0f};
    const Vector3_tVector& p = ptracked->vectorPosition;
    // Aiming short of and below the ball leaves some of the park in the picture: a ball at (200,
    // 200, 80) is watched at (170, 170, 60).
    const Vector3_tVector at = {p.fX * 0.85f, p.fY * 0.85f, p.fZ * 0.75f};
    const float s =
        _ConvertLinearToSigmoid(_Clamp01((Vector3_Distance(&from, &p) - 200.0f) / 350.0f));
    // The view narrows with distance to hold the ball's size: 25 degrees up to 200 ft from the
    // eye, down to 7.5 degrees from 550 ft on.
    Cam_Set(&_gamecam.camera, &from, &at, 0.0f, 0.43633232f - 0.30543262f * s);
    GameCam_ShowCatcherAndUmpire(1);
}

void _UpdateFoul()
{
    if (_FirstUpdate())
    {
        // The index lives in the camera record and so carries over from foul to foul, wrapping
        // from 2 back to 0.
        _gamecam.efoulcam =
            static_cast<GameCam_eFoulCam>((_gamecam.efoulcam + 1) % GAMECAM_FOULCAMS);
    }
    const FoulBallCamSpec& spec = _afoulballcamspec[_gamecam.efoulcam % GAMECAM_FOULCAMS];
    if (_FirstUpdate())
        Cam_SetFOV(&_gamecam.camera, spec.angleFOV);
    // A 30-degree view loses 0.1 degree per update and stops at 15 after 150 updates, or 2.5
    // seconds.
    Cam_SetFOV(&_gamecam.camera, std::max(_gamecam.camera.angleFieldOfView + spec.angleDeltaFOV,
                                          0.5f * spec.angleFOV));
    const Vector3_tVector from = Ball_ballGame.fHitYaw > _kThirdBaseSide
                                     ? Vector3_tVector{spec.fX, spec.fY, spec.fZ}
                                     : Vector3_tVector{spec.fY, spec.fX, spec.fZ};
    const Vector3_tVector at = Vector3_Scale(Ball_ballGame.vectorPosition, 0.8f);
    Cam_Set(&_gamecam.camera, &from, &at, 0.0f, _gamecam.camera.angleFieldOfView);
    GameCam_ShowCatcherAndUmpire(1);

    // A ball certain to land in the foul stands is called foul once it is back over them.
    const Ball_tPathEvent& below4 = _Event(BALL_PATHEVENT_BELOW4);
    const Vector3_tVector& ball = Ball_ballGame.vectorPosition;
    // The two-second minimum lets the view run for a moment before the call, and the last
    // condition waits until the ball is over foul ground or nearly down.
    if (Game_game.iState == GAME_STATE_HITINAIR && _gamecam.fStateTime >= 2.0f && below4.iValid &&
        _BehindFoulLine(below4.vectorBallPosition) && GameCam_IsBallHitInFoulStands() &&
        (ball.fX <= 0.0f || ball.fY <= 0.0f || ball.fZ <= 1.0f))
        Coll_FoulBall(1, COLL_SURFACETYPE_NULL, 0);
}

void _UpdateLooseBall()
{
    if (_FirstUpdate())
        Cam_SetFOV(&_gamecam.camera, GAMECAM_FOV_23);
    _UpdateHit_Generic(1.0f, 100.0f);
    if (Game_game.iState == GAME_STATE_FIELDED)
        GameCam_ChangeState(GAMECAM_STATE_FIELDED, 0);
    // The generic view may have hidden the two, so this must come after it.
    GameCam_ShowCatcherAndUmpire(1);
}

void _UpdateFielded()
{
    GameCam_ShowCatcherAndUmpire(1);
    // The pending request is tested as well, so the view can switch without waiting for the game
    // state to change. It returns before the camera is moved.
    if (Game_game.iState == GAME_STATE_LOOSEBALL ||
        Game_game.iStateChangeRequest == GAME_STATE_LOOSEBALL)
    {
        GameCam_ChangeState(GAMECAM_STATE_LOOSEBALL, 0);
        return;
    }
    if (_FirstUpdate())
        Cam_SetFOV(&_gamecam.camera, GAMECAM_FOV_23);
    // With nobody holding the ball the view holds its look-at point.
    Player_tPlayer* pholder = _BallHolder();
    Vector3_tVector target = _gamecam.camera.vectorAt;
    if (pholder != nullptr)
    {
        target = pholder->pcharacter->vectorPosition;
        target.fZ = 0.0f;
    }
    const float dd = Vector3_Distance(&target, &_gamecam.camera.vectorAt);
    // Within 5 ft the speed limit falls with the square of the distance, so the view glides to a
    // stop: at 2.5 ft it is 0.15 ft per update, and at 5 ft it joins the constant 0.6.
    const float fMax = dd < 5.0f ? 0.6f * dd * dd / 25.0f : 0.6f;
    _UpdateFieldedOrThrown(target, fMax, 0.015f, 0.2f);
    if (pholder != nullptr && pholder->pcharacter->iState == CHAR_STATE_THROW)
    {
        const float t =
            Char_fSpecialFramesGetTimeToNextChange(pholder->pcharacter, SpecialFrames_THROW);
        // Hands over up to 0.075 s before the throw's next special frame, which lets the camera
        // start toward the base ahead of the ball.
        if (t >= 0.0f && t <= 0.075f)
            GameCam_ChangeState(GAMECAM_STATE_STARTTHROW, 0);
    }
}

void _UpdateStartThrow()
{
    const Vector3_tVector* pbase = GameCam_BasePosition(Fielder_fielders.iThrowTargetBase);
    // With no valid target base the view holds its present look-at point.
    const Vector3_tVector target = pbase != nullptr ? *pbase : _gamecam.camera.vectorAt;
    _UpdateFieldedOrThrown(target, 1.0f, 0.25f, 0.5f);
    if (Game_game.iState == GAME_STATE_THROWN)
        GameCam_ChangeState(GAMECAM_STATE_THROWN, 0);
}

void _UpdateThrown()
{
    const Ball_tBall& ball = Ball_ballGame;
    // Where the ball will be over the ground in half a second at its present velocity.
    const Vector3_tVector A = {ball.vectorPosition.fX + 0.5f * ball.vectorVelocity.fX,
                               ball.vectorPosition.fY + 0.5f * ball.vectorVelocity.fY, 0.0f};
    const Vector3_tVector& at = _gamecam.camera.vectorAt;
    Vector3_tVector u = {at.fX - A.fX, at.fY - A.fY, 0.0f};
    const float fLength = std::hypot(u.fX, u.fY);
    u = fLength > 0.0f ? Vector3_Scale(u, 1.0f / fLength) : Vector3_tVector{0.0f, 0.0f, 0.0f};
    // The point nearest the current look-at on a circle around A, whose radius is half a second of
    // ball travel. For a ball at the origin moving at 100 ft/s along x, A is (50, 0); a look-at
    // point at (150, 0) gives the target (100, 0).
    const Vector3_tVector target = Vector3_Add(A, Vector3_Scale(u, 0.5f * ball.fXYSpeed));
    // The limit is 1.2 times the ball's own ground speed, so the view can catch up: at 120 ft/s it
    // may move 2.4 ft per update.
    _UpdateFieldedOrThrown(target, 1.2f * ball.fXYSpeed / 60.0f, 0.25f, 1.0f);
    if (_FirstUpdate() && _CheckForSpecialThrowCams())
        GameCam_ChangeState(GAMECAM_STATE_THROWNATBASE, 0);
    if (Game_game.iState == GAME_STATE_FIELDED)
        GameCam_ChangeState(GAMECAM_STATE_FIELDED, 0);
    else if (Game_game.iState == GAME_STATE_LOOSEBALL)
        GameCam_ChangeState(GAMECAM_STATE_LOOSEBALL, 0);
    // Clears the speed built up by _Move, so the next move has to accelerate from rest. It is kept
    // only while the throw is in flight with no fielder selected.
    if (!(Game_game.iState == GAME_STATE_THROWN &&
          Fielder_fielders.iSelectedFielderRole == PLAYER_ROLE_NULL))
        _gamecam.fPreviousAtDelta = 0.0f;
}

void _UpdateThrownAtBase()
{
    const int T = Fielder_fielders.iThrowTargetBase;
    const Vector3_tVector* pbase = GameCam_BasePosition(T);
    // Without a base to watch the play is followed from the fielded view.
    if (T == BASE_NULL || pbase == nullptr)
    {
        _ShowBaseCoach(BASECOACH_FIRSTBASE, 1);
        _ShowBaseCoach(BASECOACH_THIRDBASE, 1);
        GameCam_ChangeState(GAMECAM_STATE_FIELDED, 1);
        return;
    }
    if (_FirstUpdate())
    {
        // Slightly toward the previous base (home's previous is the field origin).
        Vector3_tVector at = Vector3_Add(
            *pbase, Vector3_Scale(Vector3_Sub(Base_avectorBasePositions[T - 1], *pbase), 0.03f));
        // Raised off the ground after the 3% shift, which for bases 90 ft apart is 2.7 ft.
        at.fZ = 3.0f;
        _gamecam.camera.vectorAt = at;
        const float gx = Fielder_fielders.vectorThrowSource.fX - at.fX;
        const float gy = Fielder_fielders.vectorThrowSource.fY - at.fY;
        // The bearing from the base to the thrower, less 5 degrees. When the two coincide on the
        // ground there is no bearing, and the current yaw is kept.
        _fThrownAtBaseYaw =
            (gx != 0.0f || gy != 0.0f) ? std::atan2(gy, gx) - 5.0f * GAMECAM_DEG : _gamecam.fYaw;
        // The coach beside the watched base would block this close view, so he is hidden until the
        // view ends.
        if (T == BASE_FIRST)
            _ShowBaseCoach(BASECOACH_FIRSTBASE, 0);
        else if (T == BASE_THIRD)
            _ShowBaseCoach(BASECOACH_THIRDBASE, 0);
    }
    // Over 1.5 seconds the yaw swings 25 degrees, the distance closes from 50 to 35 ft and the
    // pitch flattens from -10 to -5 degrees; then the view holds.
    const float s = _ConvertLinearToSigmoid(_Clamp01(_gamecam.fStateTime / 1.5f));
    _gamecam.fYaw = _fThrownAtBaseYaw - 25.0f * GAMECAM_DEG * s;
    _gamecam.fDistance = 50.0f - 15.0f * s;
    _gamecam.fPitch = -10.0f * GAMECAM_DEG + 5.0f * GAMECAM_DEG * s;
    _ConvertYawPitchDistanceToFrom();

    if ((Game_game.iState == GAME_STATE_FIELDED &&
         (Game_game.fStateTime >= 1.0f || Fielder_fielders.iThrowTargetBase != BASE_NULL)) ||
        Game_game.iState == GAME_STATE_LOOSEBALL)
    {
        // Both coaches are shown again, so there is no need to remember which was hidden. The
        // change is abrupt, so the fielded view cuts in without easing from the close-up.
        _ShowBaseCoach(BASECOACH_FIRSTBASE, 1);
        _ShowBaseCoach(BASECOACH_THIRDBASE, 1);
        GameCam_ChangeState(GAMECAM_STATE_FIELDED, 1);
    }
}
