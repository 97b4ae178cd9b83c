/*
 * Runs the in-game camera as a state machine. Each GameCam_Update calls the handler of the current
 * state, which picks a look-at point, yaw, pitch, distance and field of view, and then advances
 * the state time by one fixed frame. The pitch, steal, pick-off and last-pitch handlers are here;
 * they watch the game state and hand over through GameCam_ChangeState. The handlers share
 * `_gamecam`, and _ConvertYawPitchDistanceToFrom derives the eye from its angles and look-at
 * point, so the look-at point must be set first. GameCam_Init leaves the null state, in which no
 * handler runs.
 */
#include "src/render/GameCam.h"

#include <algorithm>
#include <cmath>

#include "platform/rw/RwEngine.h"
#include "src/anim/Char.h"
#include "src/core/input/Con.h"
#include "src/core/main/KitCamera.h"
#include "src/core/main/Main.h"
#include "src/core/main/Skeleton.h"
#include "src/core/math/Trig.h"
#include "src/fielding/Fielder.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/game/Stadium.h"
#include "src/game/Team.h"
#include "src/game/Ump.h"
#include "src/render/GameCamInternal.h"
#include "src/render/RenderGame.h"

namespace
{
constexpr Vector3_tVector _kStartFrom = {-18.0f, -18.0f, 6.5f};
constexpr Vector3_tVector _kStartAt = {42.0f, 42.0f, 5.5f};
constexpr float _kStartFov = 0.87266463f;  // 50 degrees
constexpr float _kNearCm = 100.0f;
constexpr float _kFarCm = 100000.0f;
// The two window sizes have the ratio 4:3.
constexpr float _kViewWindowX = 0.25f;
constexpr float _kViewWindowY = 0.1875f;
// One sixtieth of a second. State time therefore counts updates, not real time.
constexpr float _kFrame = 0.016666668f;

// 100 ft behind home plate on the line through second base: the centre the views aim about.
constexpr float _kAimCentre = -70.71f;
constexpr float _kMaxFulcrumDistance = 125.0f;
// Just short of straight down, where the cosine would reach zero and yaw would no longer move the
// eye.
constexpr float _kBackstopPitch = -1.553343f;  // -89 degrees
constexpr float _kBackstopMargin = 10.0f;

// One fixed view from behind the plate. A positive pitch looks up, so it puts the eye below the
// look-at point: 2 degrees at 26 ft lowers it by 0.9 ft, from 3.5 to about 2.6.
struct CatcherCam
{
    Vector3_tVector vectorAt;
    float fPitch;
    float fDistance;
};
// By GameCam_ePitchCam; the centre-field option's catcher view is the low one.
constexpr CatcherCam _akCatcherCam[4] = {
    {{0.5f, 0.5f, 3.5f}, 2.0f * GAMECAM_DEG, 26.0f},
    {{0.0f, 0.0f, 3.5f}, -5.0f * GAMECAM_DEG, 26.0f},
    {{0.0f, 0.0f, 5.0f}, -10.0f * GAMECAM_DEG, 35.0f},
    {{0.5f, 0.5f, 3.5f}, 2.0f * GAMECAM_DEG, 26.0f},
};

constexpr Vector3_tVector _kCentreFieldAt = {1.5f, -1.5f, 2.5f};
constexpr float _kCentreFieldFov = 0.05235988f;  // 3 degrees

constexpr Vector3_tVector _kStealAt = {32.0f, 32.0f, 0.0f};
constexpr float _kStealFov = 0.6981317f;  // 40 degrees
constexpr float _kStealPitch = -0.6457718f;
constexpr float _kStealDistance = 175.0f;
// Measured from the origin, which is home plate.
constexpr float _kCatcherMovedFeet = 8.0f;

constexpr float _kStickDeadZone = 0.05f;
constexpr float _kLastPitchMinPitch = -1.569051f;   // -89.9 degrees
constexpr float _kLastPitchMaxPitch = 0.08726646f;  // +5 degrees
constexpr float _kLastPitchMinDistance = 12.0f;
constexpr float _kLastPitchMaxDistance = 30.0f;
constexpr Vector3_tVector _kLastPitchAt = {0.5f, 0.5f, 3.5f};

// Remembered from the first pick-off update, because the fielders' throw target can be BASE_NULL
// again by the time the ball is caught.
Base_enumBase _ePickoffBase = BASE_NULL;
// The viewer's own angles and distance. They last between updates and are seeded again from the
// catcher view each time the state is entered.
float _fLastPitchYaw = 0.0f;
float _fLastPitchPitch = 0.0f;
float _fLastPitchDistance = 0.0f;

bool _FirstUpdate()
{
    // The exact comparison works because GameCam_Update raises the -1 left by GameCam_SetState to
    // exactly 0 before it calls the handler.
    return _gamecam.fStateTime == 0.0f;
}

float _Clamp01(float x)
{
    return std::clamp(x, 0.0f, 1.0f);
}

// The backstop distance of the game's park; 0 when there is no park record.
float _BackstopDistance()
{
    if (Game_game.psettings == nullptr)
        return 0.0f;
    const int iStadium = Game_game.psettings->iStadium;
    // Index -1 is let through to the lookup; a null record from there also gives 0.
    if (iStadium < -1 || StadiumDB_GetRecordCount() <= 0 || iStadium >= StadiumDB_GetRecordCount())
        return 0.0f;
    const Stadium_tData* pstadium = StadiumDB_GetStadiumByIndex(iStadium);
    return pstadium != nullptr ? pstadium->fBACKSTOP_DISTANCE : 0.0f;
}

void _UpdateSteal();

// Sets the view first and only then reads the game state, so the update in which the play begins
// still has a complete pitch view.
void _UpdatePitch()
{
    if (GameCam_OffensePitchCam() == GAMECAM_PITCHCAM_PITCHER)
    {
        // The long view from centre field.
        Cam_Set(&_gamecam.camera, &_gamecam.camera.vectorFrom, &_kCentreFieldAt, 0.0f,
                _kCentreFieldFov);
        // With these values the eye lands near (194, 228, 15.6), beyond second base and looking
        // back at the plate.
        _gamecam.fYaw = -130.0f * GAMECAM_DEG;
        _gamecam.fPitch = -2.5f * GAMECAM_DEG;
        _gamecam.fDistance = 300.0f;
        _ConvertYawPitchDistanceToFrom();
        GameCam_ShowCatcherAndUmpire(1);
    }
    else
    {
        _UpdateCatcherCam();
    }
    // Cleared on each pitch update, so the play that follows starts with no remembered movement.
    _gamecam.fPreviousAtDelta = 0.0f;
    _gamecam.fPreviousFromDelta = 0.0f;

    switch (Game_game.iState)
    {
    case GAME_STATE_HITINAIR:
    case GAME_STATE_HITONGROUND: GameCam_ChangeState(GAMECAM_STATE_HIT, 0); break;
    case GAME_STATE_THROWN:
        // A throw this long after the state began is a pick-off, not the pitch's return.
        if (Game_game.fStateTime >= 0.1f)
            GameCam_ChangeState(GAMECAM_STATE_PICKOFF, 0);
        break;
    case GAME_STATE_FIELDED:
        // Replaces the centre-field view if that was in use, so the next view starts from behind
        // the plate and not from 300 ft away.
        _UpdateCatcherCam();
        // A ball held straight after the catch of a pitch, with the inning still alive, gets the
        // steal view; other cases cut to the fielded view.
        if (Game_game.iPreviousState == GAME_STATE_PITCHCATCH && Game_game.iOuts < 3)
        {
            GameCam_ChangeState(GAMECAM_STATE_STEAL, 0);
            // Places the steal view in this same update. The state time is still -1 here, so the
            // handler's first-update branch runs at the next GameCam_Update.
            _UpdateSteal();
        }
        else
        {
            GameCam_ChangeState(GAMECAM_STATE_FIELDED, 1);
        }
        break;
    case GAME_STATE_LOOSEBALL:
        _UpdateCatcherCam();
        GameCam_ChangeState(GAMECAM_STATE_LOOSEBALL, 0);
        break;
    default: break;
    }
}

void _UpdateSteal()
{
    GameCam_ShowCatcherAndUmpire(1);
    // Once a throw has a target the steal view is over, and it leaves before touching the camera.
    if (Fielder_fielders.iThrowTargetBase != BASE_NULL)
    {
        GameCam_ChangeState(GAMECAM_STATE_FIELDED, 1);
        return;
    }
    if (_FirstUpdate())
        Cam_SetFOV(&_gamecam.camera, _kStealFov);
    _gamecam.camera.vectorAt = _kStealAt;
    _gamecam.fYaw = 45.0f * GAMECAM_DEG;
    // About 37 degrees down; at 175 ft this puts the eye some 105 ft above the field.
    _gamecam.fPitch = _kStealPitch;
    _gamecam.fDistance = _kStealDistance;
    _ConvertYawPitchDistanceToFrom();
    const Char_tCharacter* pcatcher = GameCam_RoleCharacter(PLAYER_ROLE_CATCHER);
    // Catches the case where the catcher runs with the ball and does not throw. A missing catcher
    // keeps the view as it is.
    if (pcatcher != nullptr && Vector3_Length(&pcatcher->vectorPosition) >= _kCatcherMovedFeet)
        GameCam_ChangeState(GAMECAM_STATE_FIELDED, 1);
}

// The first runner sent to the base, or null.
const BaseRunner_tBaseRunner* _RunnerSentTo(Base_enumBase eBase)
{
    // The batter and runner roles must stay consecutive in the enumeration for this loop to cover
    // them all.
    for (int iRole = PLAYER_ROLE_BATTER; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
    {
        const Player_tPlayer* pplayer = Player_applayer[iRole];
        if (pplayer == nullptr || pplayer->pcharacter == nullptr ||
            pplayer->pcharacter->iState == CHAR_STATE_NULL || pplayer->pbaserunner == nullptr)
            continue;
        if (pplayer->pbaserunner->eSentToBase == eBase)
            return pplayer->pbaserunner;
    }
    return nullptr;
}

void _UpdatePickoff()
{
    // The base, look-at point, yaw and field of view are chosen once; later updates only ease
    // pitch and distance.
    if (_FirstUpdate())
    {
        _ePickoffBase = static_cast<Base_enumBase>(Fielder_fielders.iThrowTargetBase);
        const Vector3_tVector* pbase = GameCam_BasePosition(_ePickoffBase);
        if (pbase != nullptr)
        {
            Vector3_tVector at = *pbase;
            // Aims 3 ft above the bag, at about the height of the players.
            at.fZ = 3.0f;
            switch (_ePickoffBase)
            {
            case BASE_THIRD: _gamecam.fYaw = 80.0f * GAMECAM_DEG; break;
            case BASE_SECOND: _gamecam.fYaw = 25.0f * GAMECAM_DEG; break;
            case BASE_FIRST: _gamecam.fYaw = 10.0f * GAMECAM_DEG; break;
            default: break;
            }
            if (const BaseRunner_tBaseRunner* prunner = _RunnerSentTo(_ePickoffBase))
            {
                int iOther = prunner->ePreviousBase;
                // A runner going back to the base he came from gives no direction, so the next
                // base is used. If that number is out of range the position is null and the
                // look-at point stays over the bag.
                if (iOther == _ePickoffBase)
                    iOther = _ePickoffBase + 1;
                const Vector3_tVector* pother = GameCam_BasePosition(iOther);
                // Shifts the aim 4% of the way toward the other base, which is 3.6 ft on a 90 ft
                // path, to favour the runner's side.
                if (iOther != BASE_NULL && pother != nullptr)
                    at = Vector3_Add(at, Vector3_Scale(Vector3_Sub(*pother, *pbase), 0.04f));
            }
            _gamecam.camera.vectorAt = at;
        }
        Cam_SetFOV(&_gamecam.camera, GAMECAM_FOV_23);
    }
    // Eases in over 1.25 seconds from -20 degrees and 45 ft to -10 degrees and 25 ft. Halfway, at
    // 0.625 seconds, it stands at -15 degrees and 35 ft.
    const float s = _ConvertLinearToSigmoid(_Clamp01(_gamecam.fStateTime / 1.25f));
    _gamecam.fPitch = -20.0f * GAMECAM_DEG + 10.0f * GAMECAM_DEG * s;
    _gamecam.fDistance = 45.0f - 20.0f * s;
    _ConvertYawPitchDistanceToFrom();
    GameCam_ShowCatcherAndUmpire(1);

    if (Game_game.iState == GAME_STATE_LOOSEBALL)
    {
        GameCam_ChangeState(GAMECAM_STATE_FIELDED, 1);
    }
    else if (Game_game.iState == GAME_STATE_FIELDED)
    {
        // A new throw is followed at once. Without one the view holds until the selected fielder
        // is 8 ft or more from the bag.
        if (Fielder_fielders.iThrowTargetBase != BASE_NULL)
        {
            GameCam_ChangeState(GAMECAM_STATE_THROWN, 1);
        }
        else
        {
            const Char_tCharacter* pselected =
                GameCam_RoleCharacter(Fielder_fielders.iSelectedFielderRole);
            const Vector3_tVector* pbase = GameCam_BasePosition(_ePickoffBase);
            if (pselected != nullptr && pbase != nullptr &&
                GameCam_GroundDistance(pselected->vectorPosition, *pbase) >= 8.0f)
                GameCam_ChangeState(GAMECAM_STATE_FIELDED, 1);
        }
    }
}

// A team's controller record, or null (computer sides read the records past the ports, which
// stay centred).
const Con_tController* _TeamController(const Team_tTeam* pteam)
{
    if (pteam == nullptr || pteam->poptions == nullptr)
        return nullptr;
    // The control number is used as an array index, so values outside the controller table are
    // turned into null here.
    const int iControl = pteam->poptions->iControl;
    if (iControl < 0 || iControl >= CON_CONTROLLERS)
        return nullptr;
    return &Con_acontroller[iControl];
}

// The stick axis of the defense's controller, else the offense's; 0 inside the dead zone.
float _StickAxis(int iAxis)
{
    for (const Team_tTeam* pteam : {Team_pteamDefense, Team_pteamOffense})
    {
        const Con_tController* pcon = _TeamController(pteam);
        if (pcon == nullptr)
            continue;
        // The first side outside the dead zone wins; the two sticks are not added. The value is
        // returned unscaled, so it starts at 0.05 and not at 0.
        const float v = pcon->inputsNonRemapped.afAnalogPosition[iAxis];
        if (v < -_kStickDeadZone || v > _kStickDeadZone)
            return v;
    }
    return 0.0f;
}

bool _EitherHolds(int iButton)
{
    for (const Team_tTeam* pteam : {Team_pteamDefense, Team_pteamOffense})
    {
        const Con_tController* pcon = _TeamController(pteam);
        if (pcon != nullptr && pcon->inputsRemapped.aiButtonLevel[iButton] != 0)
            return true;
    }
    return false;
}

void _UpdateLastPitch()
{
    // Starts from the catcher view, which also hides the catcher and umpire, and takes its angles
    // as the starting point for the sticks.
    if (_FirstUpdate())
    {
        _UpdateCatcherCam();
        _fLastPitchYaw = _gamecam.fYaw;
        _fLastPitchPitch = _gamecam.fPitch;
        _fLastPitchDistance = _gamecam.fDistance;
        return;
    }
    const float fYawInput = _StickAxis(0);
    // The stick sets a turning speed: a value of 0.5 turns half a degree per update, or 30 degrees
    // a second at 60 updates.
    if (fYawInput != 0.0f)
        _fLastPitchYaw += fYawInput * GAMECAM_DEG;
    const float fPitchInput = _StickAxis(1);
    if (fPitchInput != 0.0f)
        _fLastPitchPitch += fPitchInput * GAMECAM_DEG;
    _fLastPitchPitch = std::clamp(_fLastPitchPitch, _kLastPitchMinPitch, _kLastPitchMaxPitch);
    // A quarter foot per update, or 15 ft a second. Between the limits, holding both buttons
    // cancels out.
    if (_EitherHolds(CON_BUTTON_BLACK))
        _fLastPitchDistance = std::max(_fLastPitchDistance - 0.25f, _kLastPitchMinDistance);
    if (_EitherHolds(CON_BUTTON_WHITE))
        _fLastPitchDistance = std::min(_fLastPitchDistance + 0.25f, _kLastPitchMaxDistance);
    Cam_Set(&_gamecam.camera, &_gamecam.camera.vectorFrom, &_kLastPitchAt, 0.0f, GAMECAM_FOV_23);
    _gamecam.fYaw = _fLastPitchYaw;
    _gamecam.fPitch = _fLastPitchPitch;
    _gamecam.fDistance = _fLastPitchDistance;
    _ConvertYawPitchDistanceToFrom();
}
}  // namespace

_tGameCam _gamecam = {};
// Points into `_gamecam`, so it stays valid for the whole run, even without a kit camera.
Camera_tCamera* GameCam_pcamera = &_gamecam.camera;
RwCamera* GameCam_prwcamera = nullptr;

void GameCam_Init()
{
    Cam_Init(&_gamecam.camera, &_kStartFrom, &_kStartAt, 0.0f, _kStartFov);
    // An earlier kit camera is not freed here, so GameCam_Destroy must come before a second
    // GameCam_Init.
    GameCam_prwcamera = nullptr;
    // Kit objects made before the kit has started would outlive its next start (programs that
    // play games without drawing them, such as the rules driver, never start it).
    if (RwEngineGetStatus() == rwENGINESTATUSSTARTED)
        RwCamera_Init(&GameCam_prwcamera, RsGlobal.maximumWidth, RsGlobal.maximumHeight, 1,
                      _kNearCm, _kFarCm, _kViewWindowX, _kViewWindowY, Mn_GetWorldMain());
    GameCam_SetState(GAMECAM_STATE_NULL);
}

void GameCam_Destroy()
{
    RwCamera_Destroy(&GameCam_prwcamera, Mn_GetWorldMain());
}

void GameCam_SetState(GameCam_eState a_eState)
{
    _gamecam.eState = a_eState;
    // The negative time marks a state that has not yet had its first update.
    _gamecam.fStateTime = -1.0f;
}

void GameCam_ChangeState(GameCam_eState a_eState, int a_boolAbrupt)
{
    GameCam_SetState(a_eState);
    // A zero argument does not clear the flag, so an abrupt change still waiting for its first
    // update stays abrupt.
    if (a_boolAbrupt)
        _gamecam.boolAbruptStateChange = 1;
}

GameCam_eState GameCam_GetState()
{
    return _gamecam.eState;
}

float GameCam_GetStateTime()
{
    return _gamecam.fStateTime;
}

float GameCam_GetFOV()
{
    return _gamecam.camera.angleFieldOfView;
}

void GameCam_Update()
{
    // Turns the mark left by GameCam_SetState into time 0, so that the handler sees its first
    // update.
    if (_gamecam.fStateTime < 0.0f)
        _gamecam.fStateTime = 0.0f;
    switch (_gamecam.eState)
    {
    case GAMECAM_STATE_PITCH: _UpdatePitch(); break;
    case GAMECAM_STATE_HIT: _UpdateHit(); break;
    case GAMECAM_STATE_HOMERUN: _UpdateHomeRun(); break;
    case GAMECAM_STATE_FOUL: _UpdateFoul(); break;
    case GAMECAM_STATE_FIELDED: _UpdateFielded(); break;
    case GAMECAM_STATE_STARTTHROW: _UpdateStartThrow(); break;
    case GAMECAM_STATE_THROWN: _UpdateThrown(); break;
    case GAMECAM_STATE_THROWNATBASE: _UpdateThrownAtBase(); break;
    case GAMECAM_STATE_STEAL: _UpdateSteal(); break;
    case GAMECAM_STATE_PICKOFF: _UpdatePickoff(); break;
    case GAMECAM_STATE_LOOSEBALL: _UpdateLooseBall(); break;
    case GAMECAM_STATE_LASTPITCH: _UpdateLastPitch(); break;
    default: break;
    }
    // The flag lasts for one full first update. If the handler has just changed state the time is
    // -1, the test fails and the flag is kept for the new state.
    if (_gamecam.fStateTime == 0.0f)
        _gamecam.boolAbruptStateChange = 0;
    // After a change of state this gives about -0.983, still negative, so the next call resets it
    // to 0.
    _gamecam.fStateTime += _kFrame;
    // Views that write the eye and look-at directly leave the camera as it was marked: the kit
    // camera reads those fields at once, the game-side view matrix catches up at the next
    // Cam_Set or Cam_SetFOV.
}

void _ConvertYawPitchDistanceToFrom()
{
    const float cp = std::cos(_gamecam.fPitch);
    // A unit vector from the eye to the look-at point. The eye lies backward along it, so a
    // negative pitch raises the eye.
    const Vector3_tVector dir = {std::cos(_gamecam.fYaw) * cp, std::sin(_gamecam.fYaw) * cp,
                                 std::sin(_gamecam.fPitch)};
    _gamecam.camera.vectorFrom =
        Vector3_Sub(_gamecam.camera.vectorAt, Vector3_Scale(dir, _gamecam.fDistance));
}

// Puts the eye on the line from a fulcrum through the look-at point. The fulcrum slides along the
// field's centre line as the look-at point moves, and each filter is the share of the remaining
// gap closed per call, with 1 meaning a jump.
void _SetFulcrumYawPitchDistance(float a_fPitch, float a_fDistance, float a_fYawFilter,
                                 float a_fPitchFilter, float a_fDistanceFilter)
{
    if (_gamecam.boolAbruptStateChange)
    {
        a_fYawFilter = a_fPitchFilter = a_fDistanceFilter = 1.0f;
    }
    const Vector3_tVector& at = _gamecam.camera.vectorAt;
    const float dx = at.fX - _kAimCentre;
    const float dy = at.fY - _kAimCentre;
    const float a = std::fabs(std::atan2(dy, dx) - Trig_kPi / 4.0f);
    // Zero up to 10 degrees off the centre line and 1 from 20 degrees on; 15 degrees gives 0.5.
    const float k = _Clamp01((a / GAMECAM_DEG - 10.0f) / 10.0f);
    // Takes 50 to 65% of the look-at point's distance along the centre line. For a point 90 ft
    // beyond the plate, straight ahead, that is half of 190, or 95, which puts the fulcrum 5 ft
    // behind the plate. The upper limit stops it 25 ft in front.
    const float r =
        std::clamp((0.5f + 0.15f * k) * 0.7071f * (dx + dy), 0.0f, _kMaxFulcrumDistance);
    _gamecam.vectorFulcrum = {_kAimCentre + 0.7071f * r, _kAimCentre + 0.7071f * r, 0.0f};

    // A look-at point behind the plate is seen from above so the backstop does not block it.
    const float b = _BackstopDistance();
    // Keeps the divisor below positive, and skips the step when no park record gives a distance.
    if (b > _kBackstopMargin)
    {
        // Zero for a look-at point at or in front of the plate. With a backstop at 60 ft and a
        // point 25 ft behind the plate it is 0.5; its square, 0.25, takes a pitch of -10 degrees
        // to about -30.
        const float w = _Clamp01(-0.7071f * (at.fX + at.fY) / (b - _kBackstopMargin));
        const float fPulled = a_fPitch + w * w * (_kBackstopPitch - a_fPitch);
        if (fPulled < a_fPitch)
        {
            a_fPitch = fPulled;
            // Closes at least half the gap per update, so that a slow filter does not leave the
            // backstop in view.
            a_fPitchFilter = std::max(a_fPitchFilter, 0.5f);
        }
    }

    // A look-at point on the fulcrum keeps the last yaw.
    const float gx = at.fX - _gamecam.vectorFulcrum.fX;
    const float gy = at.fY - _gamecam.vectorFulcrum.fY;
    if (gx != 0.0f || gy != 0.0f)
    {
        const float fTargetYaw = std::atan2(gy, gx);
        _gamecam.fYaw += a_fYawFilter * (fTargetYaw - _gamecam.fYaw);
    }
    _gamecam.fPitch += a_fPitchFilter * (a_fPitch - _gamecam.fPitch);
    _gamecam.fDistance += a_fDistanceFilter * (a_fDistance - _gamecam.fDistance);
    _ConvertYawPitchDistanceToFrom();
}

// Steps toward the target with a limited gain in speed. With a previous step of 1, an acceleration
// of 0.25 and a larger maximum, the next step is at most 1.25. There is no braking: once the rest
// is within the limit, the position lands exactly on the target.
void _Move(Vector3_tVector* a_pposition, const Vector3_tVector* a_ptarget, float* a_pfPrevious,
           float a_fAcceleration, float a_fMaxDelta)
{
    if (_gamecam.boolAbruptStateChange)
    {
        *a_pposition = *a_ptarget;
        *a_pfPrevious = 0.0f;
        return;
    }
    Vector3_tVector d = Vector3_Sub(*a_ptarget, *a_pposition);
    const float fLimit = std::min(*a_pfPrevious + a_fAcceleration, a_fMaxDelta);
    float fLength = Vector3_Length(&d);
    if (fLength > fLimit)
    {
        d = Vector3_Scale(d, fLimit / fLength);
        fLength = fLimit;
    }
    *a_pposition = Vector3_Add(*a_pposition, d);
    *a_pfPrevious = fLength;
}

float _ConvertLinearToSigmoid(float a_x)
{
    if (a_x <= 0.5f)
        return 2.0f * a_x * a_x;
    const float y = 1.0f - a_x;
    return 1.0f - 2.0f * y * y;
}

GameCam_ePitchCam GameCam_OffensePitchCam()
{
    // Missing teams or options and values above the last view fall back to the low catcher view,
    // which keeps large values from running past the table in _UpdateCatcherCam.
    if (Team_pteamOffense == nullptr || Team_pteamOffense->poptions == nullptr ||
        Team_pteamOffense->poptions->ePitchCam > GAMECAM_PITCHCAM_PITCHER)
        return GAMECAM_PITCHCAM_CATCHERLOW;
    return static_cast<GameCam_ePitchCam>(Team_pteamOffense->poptions->ePitchCam);
}

void _UpdateCatcherCam()
{
    const CatcherCam& cam = _akCatcherCam[GameCam_OffensePitchCam()];
    // The look-at point must be set before the next call, which works out the fulcrum and yaw from
    // it. Filters of 1 make the view jump into place.
    Cam_Set(&_gamecam.camera, &_gamecam.camera.vectorFrom, &cam.vectorAt, 0.0f, GAMECAM_FOV_23);
    _SetFulcrumYawPitchDistance(cam.fPitch, cam.fDistance, 1.0f, 1.0f, 1.0f);
    // The eye is behind the plate, where these two would stand in front of it.
    GameCam_ShowCatcherAndUmpire(0);
}

void GameCam_ShowCatcherAndUmpire(int a_boolShow)
{
    if (Char_tCharacter* pcatcher = GameCam_RoleCharacter(PLAYER_ROLE_CATCHER))
        pcatcher->boolDraw = a_boolShow;
    // The count is tested first because a game may have no umpires.
    if (Ump_umps.iUmps > 0 && Ump_umps.aump[UMP_HOMEPLATE].pcharacter != nullptr)
        Ump_umps.aump[UMP_HOMEPLATE].pcharacter->boolDraw = a_boolShow;
}

Char_tCharacter* GameCam_RoleCharacter(int a_iRole)
{
    // Null covers a role out of range, an empty slot and a player without a character, so callers
    // need only one test.
    if (a_iRole < 0 || a_iRole >= PLAYER_ROLES || Player_applayer[a_iRole] == nullptr)
        return nullptr;
    return Player_applayer[a_iRole]->pcharacter;
}

const Vector3_tVector* GameCam_BasePosition(int a_iBase)
{
    // BASE_NULL and other numbers outside the table must not index it; callers test for null.
    if (a_iBase < 0 || a_iBase >= BASE_BASES)
        return nullptr;
    return &Base_avectorBasePositions[a_iBase];
}

float GameCam_GroundDistance(const Vector3_tVector& a, const Vector3_tVector& b)
{
    // Height is left out, so a jumping fielder is no farther from the bag.
    return std::hypot(a.fX - b.fX, a.fY - b.fY);
}
