/*
 * Chooses from the global game, team, ball and replay state which markers, ball models and ball
 * shadows a frame gets, then places and draws them. Each draw looks up a slot in the body data's
 * shared list and sets its own place, turn and scale there, because one slot can serve several
 * draws in a frame. The catch circle and its wall mark work from the precomputed ball path, while
 * the cursors follow the teams' options and the game state. The pixel test is put back when a pass
 * ends, but blend and depth states set here stay set.
 */
#include "src/render/Cursors.h"

#include <cmath>
#include <cstdint>

#include "platform/rw/RwImmediate.h"
#include "platform/rw/RwSky.h"
#include "src/ai/AI.h"
#include "src/anim/DataBody.h"
#include "src/core/main/AppDir.h"
#include "src/core/math/Vector.h"
#include "src/fielding/Fielder.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/Batter.h"
#include "src/game/CollPlayfield.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/render/Camera.h"
#include "src/render/GameCam.h"
#include "src/render/GameDraw.h"
#include "src/render/RenderGame.h"
#include "src/replay/LastPitch.h"
#include "src/replay/ReplayGame.h"
#include "src/shell/PauseDbgCam.h"

namespace
{

constexpr float kPi = 3.14159265f;

// Entries of the body data's draw-instance list that show the markers.
constexpr int kSlotSwingCursor = 0;
constexpr int kSlotStrikeZoneFloor = 3;
constexpr int kSlotPitchCursor = 4;
constexpr int kSlotStrikeZone3D = 5;
constexpr int kSlotBallZone3D = 6;
constexpr int kSlotFielderCircle = 7;
// Also used for the mark on the wall, which is the same model stood upright.
constexpr int kSlotCatchCircle = 8;
constexpr int kSlotBallShadow = 17;

// Alpha test on, passing alpha above 4: the soft edges of the markers leave no dark fringe.
constexpr uintptr_t kCursorPixelTest = 0x004D;

constexpr float kShadowLift = 0.06f;         // feet above the ground, clear of its triangles
constexpr float kShadowTilt = -1.309f;       // the flat shadow tipped 75 degrees to the camera
constexpr int kBallShadowDarkness = 3;       // passes over one spot
constexpr float kBallShadowScale = 1.5f;     // of the ball's draw scale
constexpr float kTrailShadowScale = 1.25f;   // the last-pitch trail's shadows
constexpr float kPitchCursorDelay = 0.24f;   // seconds in SET before the pitcher's cursor shows
constexpr float kPitchCursorNudge = 0.05f;   // feet toward the camera, clear of the zone
constexpr float kFielderCircleLift = 0.1f;   // feet
constexpr float kFielderCircleSpin = 2.0f;   // degrees per drawn frame
constexpr float kThrowCircleDelay = 0.09f;   // seconds
constexpr float kCatchCircleBase = 4.0f;     // scale on the ground
constexpr float kCatchCirclePerFoot = 0.2f;  // of the ball's height
constexpr float kCatchCircleMax = 10.0f;
constexpr float kCatchCircleLift = 0.1f;
constexpr float kFramesPerSecond = 60.0f;
constexpr float kNoWallDistance = 600.0f;  // the wall query's answer when it finds none
constexpr float kWallMarkBack = 10.0f;     // feet the wall is searched from, before the event
// Measured from the search start, 10 ft behind the event, so the wall may lie at most half a foot
// beyond the event itself.
constexpr float kWallMarkReach = 10.5f;    // a wall farther than this from there is not struck
constexpr float kWallMarkHigh = 12.0f;     // above this and above the wall: no mark
constexpr float kWallMarkOut = 0.1f;       // feet in front of the wall face
constexpr float kWallMarkLowest = 4.0f;
constexpr float kWallMarkScale = 5.0f;
constexpr float kHeldClipFeet = 3.0f;
constexpr float kReplayNearSq = 25.0f;       // 5 ft, squared
constexpr float kReplayNearFov = 0.558505f;  // 32 degrees
constexpr float kBallZoneScale = 10.0f;
constexpr float kEmptyZoneBottom = 1.833f;

// Path events the catch circle reads.
constexpr int kEventLanding = 0;
constexpr int kEventHomeRun = 1;
constexpr int kEventWall = 2;
constexpr int kEventFourFeet = 3;

constexpr uint8_t kComputer = 1;  // Game_tUserOptions::eUserType

void _SetState(RwRenderState state, uintptr_t value)
{
    RwRenderStateSet(state, reinterpret_cast<void*>(value));
}

// Answers null for a slot outside the list. While the list's count is zero that holds for every
// slot, so the markers are skipped instead of reading past the array.
_DrawSkin_tDrawSkin* _Entry(int i)
{
    return i >= 0 && i < DataBody_gDrawSkinList.iMaxDrawSkins
               ? &DataBody_gDrawSkinList.pDrawSkins[i]
               : nullptr;
}

// Places, turns and scales one marker and draws it.
void _DrawEntry(int iSlot, const Vector3_tVector& position, const Vector3_tVector& orientation,
                float fScale, Ren_tRender* prender)
{
    _DrawSkin_tDrawSkin* p = _Entry(iSlot);
    if (p == nullptr)
    {
        return;
    }
    DrawSkin_SetOrientation(p, &orientation);
    DrawSkin_UpdateAndDraw(p, fScale, &position, prender);
}

// A team without options counts as computer-run. Callers rely on this: once it answers false, both
// the team and its poptions are known to be non-null and are used without another test.
bool _bComputer(const Team_tTeam* pteam)
{
    return pteam == nullptr || pteam->poptions == nullptr ||
           pteam->poptions->eUserType == kComputer;
}

bool _bHomeRunDerby()
{
    return Game_game.psettings != nullptr &&
           Game_game.psettings->iMode == PRDB_GAMEMODE_HOMERUNDERBY;
}

bool _bInGameMode()
{
    return AppDir_appdir.GetCurrentMode() == APPDIR_MODE_GAME;
}

bool _bPitchState()
{
    const int s = Game_game.iState;
    return s == GAME_STATE_SET || s == GAME_STATE_DELIVER || s == GAME_STATE_PITCH;
}

bool _bPitcherCam(const Team_tTeam* pteam)
{
    return pteam != nullptr && pteam->poptions != nullptr &&
           pteam->poptions->ePitchCam == GAMECAM_PITCHCAM_PITCHER;
}

// Null when the batter role has no player or that player has no batter data, so callers must test
// the result.
Batter_tBatter* _Batter()
{
    Player_tPlayer* p = Player_applayer[PLAYER_ROLE_BATTER];
    return p != nullptr ? p->pbatter : nullptr;
}

// Restores the pixel test whichever way the cursor pass ends.
class PixelTestScope
{
public:
    PixelTestScope()
    {
        // The old value has to be read before the new one is set, or the destructor would put back
        // the cursor test itself.
        RpSkyRenderStateGet(rpSKYRENDERSTATEATEST, &m_previous);
        RpSkyRenderStateSet(rpSKYRENDERSTATEATEST, reinterpret_cast<void*>(kCursorPixelTest));
    }
    ~PixelTestScope()
    {
        RpSkyRenderStateSet(rpSKYRENDERSTATEATEST, reinterpret_cast<void*>(m_previous));
    }
    // A copy would restore the state a second time, at the end of its own lifetime, so copying is
    // ruled out.
    PixelTestScope(const PixelTestScope&) = delete;
    PixelTestScope& operator=(const PixelTestScope&) = delete;

private:
    intptr_t m_previous = 0;
};

// The pitch-target cursor's point, or null when it does not show.
const Vector3_tVector* _PitchCursorTarget()
{
    const Team_tTeam* pdefense = Team_pteamDefense;
    const Team_tTeam* poffense = Team_pteamOffense;
    // This gate covers both cases below: until the pitcher's cursor is back at the centre, the
    // batting side's preview stays hidden too.
    if (pdefense == nullptr || !pdefense->pitcher.boolCursorReturnedToCenter)
    {
        return nullptr;
    }
    const Pitcher_tPitcher& pitcher = pdefense->pitcher;
    const Vector3_tVector* ptarget = nullptr;
    // The pitching side sees the fake target, in SET only after 0.24 seconds and then through
    // DELIVER. The options pointer may be used because _bComputer has already ruled out null.
    if (!_bComputer(pdefense) && pdefense->poptions->boolVisiblePitchCursor &&
        ((Game_game.iState == GAME_STATE_SET && Game_game.fStateTime > kPitchCursorDelay) ||
         Game_game.iState == GAME_STATE_DELIVER))
    {
        ptarget = &pitcher.vectorFakeTarget;
    }
    // Tested second so that it wins: in DELIVER, with a human on each side and both options on,
    // the single cursor stands on the real target, not the fake one.
    if (!_bComputer(poffense) && poffense->poptions->boolPitchPreview &&
        Game_game.iState == GAME_STATE_DELIVER)
    {
        ptarget = &pitcher.vectorTarget;
    }
    return ptarget;
}

void _DrawFielderCircle(Ren_tRender* prender)
{
    const int s = Game_game.iState;
    if (Game_game.bPaused || _bHomeRunDerby() || _bComputer(Team_pteamDefense) ||
        !(s == GAME_STATE_HITINAIR || s == GAME_STATE_HITONGROUND || s == GAME_STATE_FIELDED ||
          s == GAME_STATE_LOOSEBALL))
    {
        return;
    }
    // The selected role indexes the player array directly, so a value outside 0 to PLAYER_ROLES -
    // 1, such as a negative one for no selection, has to stop here.
    const int iRole = Fielder_fielders.iSelectedFielderRole;
    if (iRole < 0 || iRole >= PLAYER_ROLES)
    {
        return;
    }
    // Right after a throw is caught the computer may already be throwing on: no circle yet.
    if (s == GAME_STATE_FIELDED && Game_game.iPreviousState == GAME_STATE_THROWN &&
        Game_game.fStateTime < kThrowCircleDelay && tAiData.iCachedThrowBase != BASE_NULL)
    {
        return;
    }
    const Player_tPlayer* pplayer = Player_applayer[iRole];
    if (pplayer == nullptr || pplayer->pcharacter == nullptr)
    {
        return;
    }
    Vector3_tVector position = pplayer->pcharacter->vectorPosition;
    position.fZ += kFielderCircleLift;
    // Without a camera the distance is taken as 0, which gives the circle its smallest size.
    const float fDistance =
        prender->pCam != nullptr ? Vector3_Distance(&prender->pCam->vectorFrom, &position) : 0.0f;
    _PauseDbgCam_tCamera* pspin = PauseDbgCam_GetPauseDbgCam();
    // The angle is kept in the pause debug camera's data, in degrees, and advances only on frames
    // that draw the circle. At 2 degrees a frame, a full turn takes 180 drawn frames.
    pspin->fAnimYaw += kFielderCircleSpin;
    const Vector3_tVector orientation = {0.0f, 0.0f, pspin->fAnimYaw * kPi / 180.0f};
    _DrawEntry(kSlotFielderCircle, position, orientation, _FielderCircleScale(fDistance), prender);
}

// The mark where a fly ball strikes the wall (or meets the home-run surface) over it.
void _DrawWallMark(Ren_tRender* prender)
{
    const Ball_tPathEvent* ev = Ball_PathData.tEvents;
    const Ball_tPathEvent* pe = nullptr;
    // The earlier of the wall and home-run events is used, and a tie goes to the home run. With
    // the wall at frame 80 and the home run at frame 75, the mark is worked out from frame 75.
    if (ev[kEventWall].iValid &&
        (!ev[kEventHomeRun].iValid || ev[kEventWall].iFrame < ev[kEventHomeRun].iFrame))
    {
        pe = &ev[kEventWall];
    }
    else if (ev[kEventHomeRun].iValid)
    {
        pe = &ev[kEventHomeRun];
    }
    // A ball that lands before it reaches the wall gets no mark. Landing on the very same frame
    // does not prevent one.
    if (pe == nullptr || (ev[kEventLanding].iValid && ev[kEventLanding].iFrame < pe->iFrame))
    {
        return;
    }
    const int f = pe->iFrame;
    // Frame f - 1 is read as well, for the slope of the path, so f must be at least 1. It must
    // also lie inside both the array and the part of the path that has been filled.
    if (f < 1 || f >= BALL_PATH_FRAMES || f >= Ball_PathData.iValidFrames)
    {
        return;
    }
    const Vector3_tVector& before = Ball_PathData.atFrameData[f - 1].vectorPosition;
    const Vector3_tVector& at = Ball_PathData.atFrameData[f].vectorPosition;
    CollPlayfield_tNearestWall wall = {};
    // The heading is that of the event as seen from home plate, the origin, not the ball's own
    // direction of travel.
    const float h = std::atan2(pe->vectorBallPosition.fY, pe->vectorBallPosition.fX);
    Vector3_tVector q = pe->vectorBallPosition;
    // Starting the search 10 ft nearer home keeps the wall ahead of it even when the event lies on
    // the wall face or slightly past it. An event at (300, 300) has a heading of 45 degrees and is
    // searched from about (292.9, 292.9).
    q.fX -= kWallMarkBack * std::cos(h);
    q.fY -= kWallMarkBack * std::sin(h);
    q.fZ = 0.0f;
    CollPlayfield_GetForwardDistanceToWall(&q, h, &wall);
    WallMark mark;
    if (!_WallMarkPlace(pe->vectorBallPosition, before, at, wall.fDistance, wall.fHeight,
                        wall.vectorSurfaceNormal, &mark))
    {
        return;
    }
    _DrawEntry(kSlotCatchCircle, mark.vectorPosition, mark.vectorOrientation, kWallMarkScale,
               prender);
}

}  // namespace

// Moves the event along its heading to just in front of the wall and adjusts the height by the
// slope of the path. The result is written only on success, so a caller must not read pmark after
// false.
bool _WallMarkPlace(const Vector3_tVector& event, const Vector3_tVector& before,
                    const Vector3_tVector& at, float fWallDistance, float fWallHeight,
                    const Vector3_tVector& wallNormal, WallMark* pmark)
{
    // Being higher than 12 ft is not enough to drop the mark; the event must also clear the wall.
    // At 14 ft there is none over an 8 ft wall but there can be one on a 16 ft wall, and at 11 ft
    // the wall's height does not matter.
    if (fWallDistance >= kWallMarkReach || (event.fZ > kWallMarkHigh && event.fZ > fWallHeight))
    {
        return false;
    }
    // The slope of the path where it meets the wall: two frames at one spot give none.
    const float fRun = std::hypot(at.fX - before.fX, at.fY - before.fY);
    // Written as a negated comparison so that a NaN is turned away along with zero, before the
    // division below.
    if (!(fRun > 0.0f))
    {
        return false;
    }
    // Feet lost per foot of ground covered, positive for a falling ball: from 20 ft down to 19 ft
    // over a 2 ft run gives 0.5.
    const float fSlope = (before.fZ - at.fZ) / fRun;
    const float h = std::atan2(event.fY, event.fX);
    // The wall distance counts from 10 ft behind the event, so those 10 ft come off again, with
    // 0.1 ft more to stay clear of the face. A wall found at 10.3 ft puts the mark 0.2 ft past the
    // event; with a slope of 0.5 it sits 0.1 ft lower.
    const float fReach = fWallDistance - kWallMarkOut - kWallMarkBack;
    Vector3_tVector p = {event.fX + fReach * std::cos(h), event.fY + fReach * std::sin(h), 0.0f};
    const float fAlong = std::hypot(p.fX - event.fX, p.fY - event.fY);
    p.fZ = event.fZ - fSlope * fAlong;
    if (p.fZ < kWallMarkLowest)
    {
        return false;
    }
    pmark->vectorPosition = p;
    // The quarter turn stands the flat disc upright, and the last angle turns it to the wall's
    // normal so that it lies against the face.
    pmark->vectorOrientation = {0.0f, kPi / 2.0f, std::atan2(wallNormal.fY, wallNormal.fX)};
    return true;
}

float _CatchCircleScale(float a_fBallHeight)
{
    // A ball 10 ft up gives 6, and the limit of 10 is reached at 30 ft. Only the upper end is
    // limited here.
    const float s = kCatchCircleBase + kCatchCirclePerFoot * a_fBallHeight;
    return s > kCatchCircleMax ? kCatchCircleMax : s;
}

void _DrawCatchCircle(Ren_tRender* a_prender)
{
    const GameCam_eState eCam = GameCam_GetState();
    if (Game_game.iState != GAME_STATE_HITINAIR || eCam == GAMECAM_STATE_HOMERUN ||
        eCam == GAMECAM_STATE_FOUL || Game_game.bPaused)
    {
        return;
    }
    // Drawn before the stadium: the clear parts of the circle must not keep the ground out.
    PixelTestScope pixelTest;
    const Ball_tBall& ball = Ball_ballGame;
    const float fScale = _CatchCircleScale(ball.vectorPosition.fZ);
    const int nWall = Ball_FramesTillEvent(kEventWall);
    const int nLow = Ball_FramesTillEvent(kEventFourFeet);
    int n = nLow;
    Vector3_tVector p = Ball_PathData.tEvents[kEventFourFeet].vectorBallPosition;
    // The ball's descent is the default target and the wall replaces it only when it comes sooner,
    // or when there is no descent ahead. A negative count means the event is not coming: wall 40
    // and descent 55 picks the wall, wall -1 and descent 55 the descent.
    if (nWall > 0 && (nLow < 0 || nWall < nLow))
    {
        n = nWall;
        p = Ball_PathData.tEvents[kEventWall].vectorBallPosition;
    }
    // Neither the wall nor the ball's descent is on the path: nowhere to show.
    if (n < 0)
    {
        return;
    }
    // The circle shows where the ball comes down in still air; the wind carries it there.
    const float fWindTime = static_cast<float>(n) / kFramesPerSecond * ball.fTimeMultiplier;
    // Takes the wind's drift over the remaining flight off the point. With 90 frames left and a
    // time multiplier of 1 the flight lasts 1.5 seconds, so a wind component of 10 shifts the
    // circle by 15 against it. The shift shrinks to nothing as the event nears.
    p.fX -= Game_game.vectorWindVelocity.fX * fWindTime;
    p.fY -= Game_game.vectorWindVelocity.fY * fWindTime;
    CollPlayfield_tNearestWall wall = {};
    const Vector3_tVector origin = {0.0f, 0.0f, 0.0f};
    CollPlayfield_GetForwardDistanceToWall(&origin, std::atan2(p.fY, p.fX), &wall);
    // The query's answer for no wall is a distance of 600, which must not be used as a real limit
    // on the point.
    if (wall.fDistance < kNoWallDistance)
    {
        _ClampCatchPointInsidePark(&p, wall.fDistance);
    }
    // Looked up only after the wind shift and the clamp, since the height has to belong to the
    // final spot.
    const Vector2_structVector ground = {p.fX, p.fY};
    CollPlayfield_eSurfaceType eSurface = COLL_SURFACETYPE_NULL;
    const float fGround = CollPlayfield_CheckGroundHeight(&ground, &eSurface);
    // Only dirt and grass supply their height; over another surface, or none, the circle lies just
    // above height zero.
    p.fZ =
        (eSurface == COLL_SURFACETYPE_DIRT || eSurface == COLL_SURFACETYPE_GRASS ? fGround : 0.0f) +
        kCatchCircleLift;
    _DrawEntry(kSlotCatchCircle, p, {0.0f, 0.0f, 0.0f}, fScale, a_prender);
    // Reached only when the circle itself was drawn, and still under the same pixel test. It
    // reuses the circle's slot, so it has to come after that draw.
    _DrawWallMark(a_prender);
}

void _DrawSwingCursor(Ren_tRender* a_prender, const Vector3_tVector* pvectorPosition,
                      float a_fCollisionRadius)
{
    // The marker is turned half round when the batting side watches from the pitcher's end, so
    // that it faces that camera. Its scale is the collision radius, so its size follows the
    // batter's reach.
    const Vector3_tVector orientation = {0.0f, 0.0f, _bPitcherCam(Team_pteamOffense) ? kPi : 0.0f};
    _DrawEntry(kSlotSwingCursor, *pvectorPosition, orientation, a_fCollisionRadius, a_prender);
}

void GameDraw_DrawNewBallShadow(Ren_tRender* a_prender,
                                const Vector3_tVector* a_pvectorBallPosition, float a_fDrawScale,
                                int a_iDarkness)
{
    const Camera_tCamera* pcam = GameCam_pcamera;
    // The heading comes from the game camera, not from the camera of the render argument, and
    // falls back to 0 without one. A camera looking along +Y has a heading of 90 degrees, which
    // leaves the shadow with no turn.
    const float h = pcam != nullptr ? std::atan2(pcam->vectorAt.fY - pcam->vectorFrom.fY,
                                                 pcam->vectorAt.fX - pcam->vectorFrom.fX)
                                    : 0.0f;
    const Vector2_structVector ground = {a_pvectorBallPosition->fX, a_pvectorBallPosition->fY};
    CollPlayfield_eSurfaceType eSurface = COLL_SURFACETYPE_NULL;
    const Vector3_tVector position = {a_pvectorBallPosition->fX, a_pvectorBallPosition->fY,
                                      CollPlayfield_CheckGroundHeight(&ground, &eSurface) +
                                          kShadowLift};
    const Vector3_tVector orientation = {kShadowTilt, 0.0f, h - kPi / 2.0f};
    // The same blended model is laid over itself to darken it, so a count of zero or less draws no
    // shadow.
    for (int i = 0; i < a_iDarkness; ++i)
    {
        _DrawEntry(kSlotBallShadow, position, orientation, a_fDrawScale, a_prender);
    }
}

_DrawSkin_tDrawSkin* GameDraw_DrawBallShape(Ren_tRender*, const Vector3_tVector* a_pvectorPosition,
                                            float a_fScale, float, int,
                                            const Vector3_tVector* pvectorOrientation)
{
    _DrawSkin_tDrawSkin* p = _Entry(DATABODY_SLOT_BALL);
    if (p == nullptr)
    {
        return nullptr;
    }
    const Vector3_tVector zero = {0.0f, 0.0f, 0.0f};
    // The ball has a single entry that is used again for every ball of a trail, so a null
    // orientation is replaced by zero to keep the previous ball's turn from carrying over.
    DrawSkin_SetOrientation(p, pvectorOrientation != nullptr ? pvectorOrientation : &zero);
    DrawSkin_SetPosition(p, a_pvectorPosition);
    p->fScale = a_fScale;
    // Advances the animation by no time; it has to follow the new position and scale and come
    // before the draw.
    DrawSkin_AnimUpdate(p, 0.0f);
    DrawSkin_Draw(p);
    return p;
}

void _DrawLastPitch(Ren_tRender* a_prender, int a_boolAlphaPass)
{
    LastPitch_tBallPath& path = LastPitch_ballpath;
    // The stored count is limited to the array's size, and a negative one becomes 0, before it is
    // used as a loop bound.
    const int iSnapshots = path.iSnapshots < 0                     ? 0
                           : path.iSnapshots > LASTPITCH_SNAPSHOTS ? LASTPITCH_SNAPSHOTS
                                                                   : path.iSnapshots;
    if (!a_boolAlphaPass)
    {
        // The trail appears one ball at a time as the update frame advances: at 2.5, snapshots 0,
        // 1 and 2 are drawn.
        for (int i = 0; i < iSnapshots && static_cast<float>(i) <= LastPitch_fUpdateFrame; ++i)
        {
            const LastPitch_tSnapshot& s = path.asnapshot[i];
            GameDraw_DrawBallShape(a_prender, &s.vectorPosition, 1.0f, 0.0f, 0,
                                   &s.vectorOrientation);
            GameDraw_DrawNewBallShadow(a_prender, &s.vectorPosition, kTrailShadowScale,
                                       kBallShadowDarkness);
        }
        return;
    }
    if (iSnapshots > 0)
    {
        _DrawEntry(kSlotBallZone3D, path.vectorPitchTarget, {0.0f, 0.0f, 0.0f}, kBallZoneScale,
                   a_prender);
    }
    else
    {
        // With no pitch recorded the zone still needs a height. This writes to the shared path, so
        // the value remains after the call.
        path.fStrikeZoneBottom = kEmptyZoneBottom;
        if (_DrawSkin_tDrawSkin* pball = _Entry(DATABODY_SLOT_BALL))
        {
            const Vector3_tVector origin = {0.0f, 0.0f, 0.0f};
            DrawSkin_SetPosition(pball, &origin);
            // Zero scale at the origin keeps a ball left over from an earlier draw from showing.
            pball->fScale = 0.0f;
        }
    }
    _DrawEntry(kSlotStrikeZone3D, {0.0f, 0.0f, path.fStrikeZoneBottom}, {0.0f, 0.0f, 0.0f}, 1.0f,
               a_prender);
}

void _DrawBall(void*, Ren_tRender* a_pRender, Ball_tBall* a_pball, int a_boolAlphaPass)
{
    if (AppDir_appdir.GetCurrentMode() == APPDIR_MODE_LASTPITCH)
    {
        _DrawLastPitch(a_pRender, a_boolAlphaPass);
        return;
    }
    // Outside the last-pitch mode the ball belongs to the first pass alone; drawing it in the
    // alpha pass too would show it twice.
    if (a_boolAlphaPass)
    {
        return;
    }
    if (Replay_replay.bReplaying && a_pRender->pCam != nullptr)
    {
        // Scales the near limit by the zoom. At 32 degrees k is 1 and a replay drops the ball
        // within 5 ft of the camera; at 16 degrees k is 0.5 and the limit grows to 10 ft, as a
        // narrow view enlarges it just as much.
        const float k = GameCam_GetFOV() / kReplayNearFov;
        const float fDistance =
            Vector3_Distance(&a_pRender->pCam->vectorFrom, &a_pball->vectorPosition);
        const float fDistanceSq = fDistance * fDistance;
        if (fDistanceSq * k * k < kReplayNearSq)
        {
            return;
        }
    }
    if (a_pball->eState == BALL_STATE_HELD)
    {
        // A held ball is left out close to the last clipped character, since it would otherwise
        // hang in the air where the holder is not seen. The next test does the same for a holder
        // whose drawing is off, but not in replays.
        if (_pcharacterLastClip != nullptr &&
            Vector3_Distance(&_pcharacterLastClip->vectorPosition, &a_pball->vectorPosition) <
                kHeldClipFeet)
        {
            return;
        }
        const Player_tPlayer* pholder = a_pball->pplayer;
        const Char_tCharacter* pcharacter = pholder != nullptr ? pholder->pcharacter : nullptr;
        if (!Replay_replay.bReplaying && pcharacter != nullptr && !pcharacter->boolDraw)
        {
            return;
        }
    }
    // Render states persist between draws, so everything the ball depends on is set here instead
    // of being taken over from whatever was drawn before.
    _SetState(rwRENDERSTATETEXTUREFILTER, 2);
    _SetState(rwRENDERSTATESHADEMODE, rwSHADEMODEGOURAUD);
    _SetState(rwRENDERSTATEVERTEXALPHAENABLE, 1);
    _SetState(rwRENDERSTATESRCBLEND, rwBLENDSRCALPHA);
    _SetState(rwRENDERSTATEDESTBLEND, rwBLENDINVSRCALPHA);
    _SetState(rwRENDERSTATEZWRITEENABLE, 1);
    GameDraw_DrawBallShape(a_pRender, &a_pball->vectorPosition,
                           GameDraw_GetBallDrawScale(a_pRender, a_pball), 0.0f, 0,
                           &a_pball->vectorOrientation);
}

void _DrawCursors(Ren_tRender* a_prender)
{
    PixelTestScope pixelTest;
    const Ball_tBall& ball = Ball_ballGame;
    if (ball.eState != BALL_STATE_HELD)
    {
        // Comes before the cut-scene return below, so a loose ball keeps its ground shadow there
        // while the cursors are dropped.
        GameDraw_DrawNewBallShadow(a_prender, &ball.vectorPosition,
                                   kBallShadowScale *
                                       GameDraw_GetBallDrawScale(a_prender, &Ball_ballGame),
                                   kBallShadowDarkness);
    }
    if (Cut_cutscene.bIsActive || ActionReplay_cutscene.bIsActive)
    {
        return;
    }
    const bool bZone = _bPitchState() && !_bHomeRunDerby();
    if (_DrawSkin_tDrawSkin* pball = _Entry(DATABODY_SLOT_BALL))
    {
        pball->bDoDrawShadow = 0;
    }
    const bool bGameMode = _bInGameMode();
    Batter_tBatter* pbatter = bGameMode ? _Batter() : nullptr;
    const Team_tTeam* poffense = Team_pteamOffense;
    const Team_tTeam* pdefense = Team_pteamDefense;
    // The order of these tests matters: poptions is read only after _bComputer has answered false,
    // which proves it non-null.
    if (bGameMode && pbatter != nullptr && !_bComputer(poffense) &&
        poffense->poptions->eBattingControl != GAME_ONEBUTTON_HITTING && _bPitchState())
    {
        _DrawSwingCursor(a_prender, &pbatter->vectorSwingTarget, pbatter->fCollisionRadius);
    }
    // A computer-run defence may show the zone too, so _bComputer is not asked here and the
    // options pointer needs its own null test.
    if (bZone && bGameMode && pbatter != nullptr && pdefense != nullptr &&
        pdefense->poptions != nullptr && pdefense->poptions->boolVisibleStrikeZone)
    {
        _SetState(rwRENDERSTATESRCBLEND, rwBLENDSRCALPHA);
        _SetState(rwRENDERSTATEDESTBLEND, rwBLENDINVSRCALPHA);
        _DrawEntry(kSlotStrikeZoneFloor, {1.0f, 1.0f, pbatter->fStrikeZoneBottom},
                   {0.0f, 0.0f, 0.0f}, 1.0f, a_prender);
    }
    if (bGameMode && !_bHomeRunDerby())
    {
        if (const Vector3_tVector* ptarget = _PitchCursorTarget())
        {
            // Nudged toward the camera so the cursor is not hidden in the zone's plane.
            const float d = _bPitcherCam(poffense) ? kPitchCursorNudge : -kPitchCursorNudge;
            // The shift goes on both ground axes, about 0.07 ft along the diagonal, and its sign
            // flips for the pitcher's view because that camera looks from the opposite side.
            const Vector3_tVector at = {ptarget->fX + d, ptarget->fY + d, ptarget->fZ};
            _SetState(rwRENDERSTATESRCBLEND, rwBLENDSRCALPHA);
            _SetState(rwRENDERSTATEDESTBLEND, rwBLENDINVSRCALPHA);
            _DrawEntry(kSlotPitchCursor, at, {0.0f, 0.0f, 0.0f}, 1.0f, a_prender);
        }
    }
    // Called whatever the tests above decided, since the circle belongs to the states after the
    // hit, when the pitch markers are off, and makes its own checks.
    _DrawFielderCircle(a_prender);
}

void _DrawBallShadow(Ren_tRender*) {}
