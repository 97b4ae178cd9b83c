/*
 * Handles contact of the ball and the players with the stadium's collision mesh, and the rulings
 * that follow from it. Queries fill a CollPlayfield_tCollisionData through _CollisionCallBack,
 * which keeps the nearest accepted triangle. CollPlayfield_CheckBallVsPlayfield lets
 * Coll_BallCheck bounce the ball, then decides fair, foul, home run or ground-rule double from the
 * surface and position. CollPlayfield_Init must run after the collision world changes, because it
 * refreshes the remembered sector, its surface data and the stadium markers.
 */
#include "src/game/CollPlayfield.h"

#include <cmath>

#include "platform/kernel/Diag.h"
#include "platform/rw/RpCollision.h"
#include "platform/rw/RpUserData.h"
#include "platform/rw/RpWorld.h"
#include "src/anim/Char.h"
#include "src/core/util/Event.h"
#include "src/fielding/Fielder.h"
#include "src/game/Ball.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/Game.h"
#include "src/game/GameRules.h"
#include "src/game/GameState.h"
#include "src/game/Pitcher.h"
#include "src/game/Player.h"
#include "src/game/Ump.h"
#include "src/game/Wind.h"
#include "src/render/Playfield.h"
#include "src/stream/Stream.h"
#include "src/stream/StreamObjects.h"
#include "src/core/math/Vector.h"
#include "src/core/util/EventTypes.h"
#include "src/game/Base.h"
#include "src/game/CollBat.h"
#include "src/game/GEvt.h"
#include "src/game/Team.h"

// clang-format off
const _tSurfaceTypeSpec _asurfacetypespec[COLL_SURFACETYPES] = {
    {0.0f, 1.0f, "Null"},
    {0.018f, 0.68f, "Dirt"},
    {0.02f, 0.68f, "Grass"},
    {0.4f, 0.5f, "Brick"},
    {0.5f, 0.45f, "Fence"},
    {0.5f, 0.45f, "Pad"},
    {0.6f, 0.4f, "Ivy"},
    {0.65f, 0.35f, "Crowd"},
    {0.0f, 0.0f, "Home run"},
    {0.25f, 0.7f, "Foul pole"},
    {0.0f, 0.0f, "Camera"},
    {0.0f, 1.0f, "Bench home left"},
    {0.0f, 1.0f, "Bench home right"},
    {0.0f, 1.0f, "Bench away left"},
    {0.0f, 1.0f, "Bench away right"},
    {0.0f, 1.0f, "On-deck circle home"},
    {0.0f, 1.0f, "On-deck circle away"},
    {0.0f, 0.0f, "Bench stand height"},
    {0.0f, 0.0f, "Shadow"},
    {0.25f, 0.7f, "Throw through"},
    {0.0f, 1.0f, "Dugout steps home"},
    {0.0f, 1.0f, "Dugout steps away"},
    {0.5f, 0.45f, "Invisible"},
    {0.0f, 0.0f, "Temp 23"}, {0.0f, 0.0f, "Temp 24"}, {0.0f, 0.0f, "Temp 25"},
    {0.0f, 0.0f, "Temp 26"}, {0.0f, 0.0f, "Temp 27"}, {0.0f, 0.0f, "Temp 28"},
    {0.0f, 0.0f, "Temp 29"},
    {0.0f, 0.0f, "Audio 1"}, {0.0f, 0.0f, "Audio 2"}, {0.0f, 0.0f, "Audio 3"},
    {0.0f, 0.0f, "Audio 4"}, {0.0f, 0.0f, "Audio 5"}, {0.0f, 0.0f, "Audio 6"},
    {0.0f, 0.0f, "Audio 7"}, {0.0f, 0.0f, "Audio 8"}, {0.0f, 0.0f, "Audio 9"},
    {0.0f, 0.0f, "Audio 10"}, {0.0f, 0.0f, "Audio 11"}, {0.0f, 0.0f, "Audio 12"},
};
// clang-format on

namespace
{

constexpr float _kFrame = 1.0f / 60.0f;

// Each entry carries a default position that stands in until _RememberSector finds a triangle with
// the entry's surface type. The order must match CollPlayfield_eStadiumMarker, which indexes this
// table.
_tStadiumMarker _astadiummarker[COLLPLAYFIELD_STADIUMMARKERS] = {
    {"Bench home left", COLL_SURFACETYPE_BENCH_HOMELEFT, {80.0f, -50.0f, 0.0f}, 0, {}},
    {"Bench home right", COLL_SURFACETYPE_BENCH_HOMERIGHT, {30.0f, -50.0f, 0.0f}, 0, {}},
    {"Bench away left", COLL_SURFACETYPE_BENCH_AWAYLEFT, {-50.0f, 30.0f, 0.0f}, 0, {}},
    {"Bench away right", COLL_SURFACETYPE_BENCH_AWAYRIGHT, {-50.0f, 80.0f, 0.0f}, 0, {}},
    {"On-deck circle home", COLL_SURFACETYPE_ONDECKCIRCLE_HOME, {10.0f, -30.0f, 0.0f}, 0, {}},
    {"On-deck circle away", COLL_SURFACETYPE_ONDECKCIRCLE_AWAY, {-30.0f, 10.0f, 0.0f}, 0, {}},
    {"Dugout steps home", COLL_SURFACETYPE_DUGOUTSTEPS_HOME, {50.0f, -35.0f, 0.0f}, 0, {}},
    {"Dugout steps away", COLL_SURFACETYPE_DUGOUTSTEPS_AWAY, {-35.0f, 50.0f, 0.0f}, 0, {}},
};

// The collision sector and its surfaces, kept from initialisation to the next stadium.
RpWorldSector* _psector = nullptr;
// Belongs to _psector and must change together with it, or triangles would be read with another
// sector's surfaces.
const RpUserDataArray* _psurfaces = nullptr;
// These two flags limit each warning to one per initialisation, since the callback may meet the
// same bad triangle many times.
bool _bReportedBadSurface = false;
bool _bReportedShortArray = false;

bool _IsGround(int s)
{
    return s == COLL_SURFACETYPE_DIRT || s == COLL_SURFACETYPE_GRASS;
}

bool _IsAudio(int s)
{
    // Relies on the twelve audio types having consecutive values.
    return s >= COLL_SURFACETYPE_AUDIO_1 && s <= COLL_SURFACETYPE_AUDIO_12;
}

const RpUserDataArray* _SurfacesOf(const RpWorldSector* sector)
{
    // The remembered sector skips the user-data lookup, which matters because this runs for each
    // triangle a query meets. Other sectors are looked up directly.
    if (sector == _psector)
    {
        return _psurfaces;
    }
    return RpWorldSectorGetUserDataArrayCount(sector) > 0 ? RpWorldSectorGetUserDataArray(sector, 0)
                                                          : nullptr;
}

// The whole user-data integer of a triangle, or -1 when the sector has none for it.
int32_t _TriangleUserData(const RpWorldSector* sector, int iIndex)
{
    const RpUserDataArray* a = _SurfacesOf(sector);
    // An absent array, another data format or an index past its end all give -1, so the read below
    // stays within the array.
    if (a == nullptr || a->format != rpINTUSERDATA || a->data == nullptr || iIndex < 0 ||
        iIndex >= a->numElements)
    {
        if (!_bReportedShortArray)
        {
            DIAG("collision triangle %d has no surface entry; it counts as no triangle", iIndex);
            _bReportedShortArray = true;
        }
        return -1;
    }
    return static_cast<const int32_t*>(a->data)[iIndex];
}

// The surface of a triangle; -1 for one without a valid surface, which counts as no triangle.
int _GetCollisionTriangleSurfaceType(const RpWorldSector* sector, int iIndex)
{
    const int32_t iData = _TriangleUserData(sector, iIndex);
    if (iData < 0)
    {
        return -1;
    }
    // The surface is the low byte alone. The higher bits are ignored here, although the marker
    // search compares the whole integer.
    const int s = iData & 0xFF;
    if (s >= COLL_SURFACETYPES)
    {
        if (!_bReportedBadSurface)
        {
            DIAG("collision triangle %d has surface %d (of %d); it counts as no triangle", iIndex,
                 s, static_cast<int>(COLL_SURFACETYPES));
            _bReportedBadSurface = true;
        }
        return -1;
    }
    return s;
}

// Called for each triangle a query touches, and keeps the nearest one that the caller did not ask
// to ignore. It returns the triangle on each path so that the walk continues, because triangles do
// not come in order of distance.
RpCollisionTriangle* _CollisionCallBack(RpIntersection*, RpWorldSector* sector,
                                        RpCollisionTriangle* triangle, RwReal distance, void* data)
{
    auto* pdata = static_cast<CollPlayfield_tCollisionData*>(data);
    const int s = _GetCollisionTriangleSurfaceType(sector, triangle->index);
    if (s < 0)
    {
        return triangle;
    }
    if ((s == COLL_SURFACETYPE_CAMERA && pdata->boolIgnoreCameraPolys) ||
        (_IsGround(s) && pdata->boolIgnoreGroundPolys) ||
        (s == COLL_SURFACETYPE_THROWTHROUGH && pdata->boolIgnoreThrowThroughPolys) ||
        (_IsAudio(s) && pdata->boolIgnoreAudioTriggerPolys))
    {
        return triangle;
    }
    // fUnitDistance is both the best distance so far and the limit to beat, so the caller's
    // starting value decides what can be accepted. Negative and NaN distances are refused.
    if (!(distance >= 0.0f) || !(distance < pdata->fUnitDistance))
    {
        return triangle;
    }
    pdata->fUnitDistance = distance;
    pdata->eSurfaceType = static_cast<CollPlayfield_eSurfaceType>(s);
    // Normal and corners are copied, so the result keeps no pointers into the world.
    pdata->vectorSurfaceNormal = {triangle->normal.x, triangle->normal.y, triangle->normal.z};
    for (int i = 0; i < 3; ++i)
    {
        const RwV3d& v = *triangle->vertices[i];
        pdata->avectorVertices[i] = {v.x, v.y, v.z};
    }
    return triangle;
}

// Distances come back as a fraction of the line, 0 at start and 1 at end. pdata must be
// initialised beforehand. With no world loaded it is left as it was, which callers read as no hit.
void _LineQuery(const Vector3_tVector& start, const Vector3_tVector& end,
                CollPlayfield_tCollisionData* pdata)
{
    RpWorld* world = PF_Playfield.prpworldCollision;
    if (world == nullptr)
    {
        return;
    }
    RpIntersection is{};
    is.type = rpINTERSECTLINE;
    is.t.line.start = {start.fX, start.fY, start.fZ};
    is.t.line.end = {end.fX, end.fY, end.fZ};
    RpCollisionWorldForAllIntersections(world, &is, _CollisionCallBack, pdata);
}

void _HomeRun()
{
    BaseRunner_AwardHomeRun();
    if (Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY))
    {
        --Game_game.iHRDOuts;  // the pitch counted one
    }
    Game_RequestStateChange(GAME_STATE_HOMERUN);
}

// Moves the runners, asks for the state change and tells listeners. Used for a ball that reaches
// the home-run surface or foul pole after landing, and for a fair one that drops out of the field.
void _GroundRuleDouble()
{
    BaseRunner_AwardGroundRuleDouble();
    Game_RequestStateChange(GAME_STATE_GROUNDRULEDOUBLE);
    Event_Publish(EVENT_TYPE_groundRuleDouble, 0, 0);
}

// Callback of CollPlayfield_Init that stores the sector and its surfaces and places the markers
// from its triangles. With several sectors the last one visited stays remembered, and markers
// found in earlier ones are reset.
RpWorldSector* _RememberSector(RpWorldSector* sector, void*)
{
    _psector = sector;
    // Set before the triangle loop, because _TriangleUserData reads through this cached pair.
    _psurfaces = RpWorldSectorGetUserDataArrayCount(sector) > 0
                     ? RpWorldSectorGetUserDataArray(sector, 0)
                     : nullptr;
    for (_tStadiumMarker& m : _astadiummarker)
    {
        m.boolFound = 0;
        m.vectorPosition = m.vectorDefaultPosition;
    }
    if (sector->triangles == nullptr || sector->vertices == nullptr)
    {
        return sector;
    }
    for (RwInt32 t = 0; t < sector->numTriangles; ++t)
    {
        const RpTriangle& tri = sector->triangles[t];
        // A triangle naming a vertex outside the sector is skipped, as its corners could not be
        // read.
        if (tri.vertIndex[0] >= sector->numVertices || tri.vertIndex[1] >= sector->numVertices ||
            tri.vertIndex[2] >= sector->numVertices)
        {
            continue;
        }
        const int32_t iData = _TriangleUserData(sector, t);
        for (_tStadiumMarker& m : _astadiummarker)
        {
            // Compares the whole integer, so a triangle with higher bits set is no marker even if
            // its low byte matches.
            if (iData == m.esurfacetype)
            {
                const RwV3d& a = sector->vertices[tri.vertIndex[0]];
                const RwV3d& b = sector->vertices[tri.vertIndex[1]];
                const RwV3d& c = sector->vertices[tri.vertIndex[2]];
                // The marker goes to the triangle's centre: corners (0, 0, 0), (3, 0, 0) and (0,
                // 3, 0) give (1, 1, 0). If several triangles match, the last one wins.
                m.vectorPosition = {(a.x + b.x + c.x) / 3.0f, (a.y + b.y + c.y) / 3.0f,
                                    (a.z + b.z + c.z) / 3.0f};
                m.boolFound = 1;
            }
        }
    }
    return sector;
}

}  // namespace

void CollPlayfield_Init()
{
    // Everything is cleared before the world is looked at, so without a world the markers stand at
    // their defaults and no pointer to an earlier sector remains.
    _psector = nullptr;
    _psurfaces = nullptr;
    _bReportedBadSurface = false;
    _bReportedShortArray = false;
    for (_tStadiumMarker& m : _astadiummarker)
    {
        m.boolFound = 0;
        m.vectorPosition = m.vectorDefaultPosition;
    }
    if (PF_Playfield.prpworldCollision != nullptr)
    {
        RpWorldForAllWorldSectors(PF_Playfield.prpworldCollision, _RememberSector, nullptr);
    }
}

void CollPlayfield_InitCollisionData(CollPlayfield_tCollisionData* pdata, int boolIgnoreCamera,
                                     int boolIgnoreGround, int boolIgnoreThrowThrough,
                                     int boolIgnoreAudio)
{
    *pdata = {};
    pdata->boolIgnoreCameraPolys = boolIgnoreCamera;
    pdata->boolIgnoreGroundPolys = boolIgnoreGround;
    pdata->boolIgnoreThrowThroughPolys = boolIgnoreThrowThrough;
    pdata->boolIgnoreAudioTriggerPolys = boolIgnoreAudio;
    // Lines report fractions up to 1, so a larger start lets any line hit replace it. A value
    // still above 1 afterwards means that nothing was hit.
    pdata->fUnitDistance = 9.99f;
    pdata->eSurfaceType = COLL_SURFACETYPE_NULL;
}

// Bounces the ball off whatever it met during the step it has just flown. It traces that step,
// reflects and slows the velocity, then places the ball for the rest of the step. Returns 1 with
// the surface on contact, or 0 with COLL_SURFACETYPE_NULL. The ball must already have been moved
// this step, since its position is taken as the end of the trace.
int Coll_BallCheck(Ball_tBall* pball, CollPlayfield_eSurfaceType* psurface, int boolBatHit)
{
    const float r = BALL_RADIUS;
    const float fStep = pball->fTimeMultiplier * _kFrame;
    Vector3_tVector v = pball->vectorVelocity;
    // The wind carries a batted ball at or above the mound's height. A predicted ball is judged
    // by its own height, as its flight is: by the game ball's present height, a path predicted
    // while the ball was in the air met every bounce and roll with the wind in it, and fielders
    // went after a rolling ball feet from where it really was.
    const bool bWind = pball == &Ball_ballGame
                           ? Wind_IsInEffect() != 0
                           : Wind_IsInEffectAt(pball->vectorPosition.fZ, boolBatHit) != 0;
    if (bWind)
    {
        // The wind goes into the local copy alone, so it shapes the traced path and the impact
        // without being added to the ball's own velocity.
        v.fX += Game_game.vectorWindVelocity.fX;
        v.fY += Game_game.vectorWindVelocity.fY;
    }
    const int boolThrown = Game_game.iState == GAME_STATE_THROWN ? 1 : 0;
    // The stretch the ball has just flown, ending at its lowest point.
    const Vector3_tVector S = Vector3_Sub(pball->vectorPosition, Vector3_Scale(v, fStep));
    const Vector3_tVector E = {pball->vectorPosition.fX, pball->vectorPosition.fY,
                               pball->vectorPosition.fZ - r};
    CollPlayfield_tCollisionData data;
    // Camera triangles are ignored, ground and audio triggers are kept, and throw-through surfaces
    // are ignored while the game is in the THROWN state.
    CollPlayfield_InitCollisionData(&data, 1, 0, boolThrown, 0);
    _LineQuery(S, E, &data);
    if (!(data.fUnitDistance <= 1.0f))
    {
        *psurface = COLL_SURFACETYPE_NULL;
        return 0;
    }
    const int s = data.eSurfaceType;
    *psurface = data.eSurfaceType;
    Vector3_tVector n = data.vectorSurfaceNormal;
    bool bReseat = false;
    // Slopes of less than about 2.6 degrees count as flat, so small tilts in the mesh do not turn
    // a bounce aside.
    if (n.fZ >= 0.999f)
    {
        n = {0.0f, 0.0f, 1.0f};
    }
    else if (!boolBatHit && _IsGround(s))
    {
        // A pitched or thrown ball bounces off the mound's slope as off flat ground.
        n = {0.0f, 0.0f, 1.0f};
        // The bounce treats the slope as flat, so the ball may end up below the real ground. This
        // asks for the height correction at the end.
        bReseat = true;
    }
    if (s == COLL_SURFACETYPE_HOMERUN || (s == COLL_SURFACETYPE_THROWTHROUGH && !boolBatHit) ||
        _IsAudio(s))
    {
        return 1;  // passes through unchanged
    }

    // Speed along the normal, negative when the ball moves into the surface. vt is what remains
    // along the surface.
    const float d = Vector3_Dot(n, v);
    const Vector3_tVector vt = Vector3_Sub(v, Vector3_Scale(n, d));
    float k = -0.01f * d;
    // Harder impacts bounce relatively less, down to half the elasticity at 100 ft/s and above. An
    // elasticity of 0.6 met at 50 ft/s gives k = 0.5 and e = 0.4, so without wind the ball leaves
    // at 20 ft/s.
    k = k < 0.0f ? 0.0f : (k > 1.0f ? 1.0f : k);
    const float e = _asurfacetypespec[s].fElasticity / (1.0f + k);
    // Taking away d once cancels the motion into the surface, and the extra e times d sends the
    // ball back out.
    Vector3_tVector V = Vector3_Sub(pball->vectorVelocity, Vector3_Scale(n, (1.0f + e) * d));
    float f = _asurfacetypespec[s].fFriction;
    if (boolBatHit && _IsGround(s) && data.vectorSurfaceNormal.fZ < 0.999f)
    {
        f = 0.35f;  // a batted ball on a slope
    }
    V = Vector3_Sub(V, Vector3_Scale(vt, f));
    // A pitched or thrown ball leaves the ground at no more than 22 ft/s upward, however hard it
    // struck.
    if (!boolBatHit && V.fZ > 22.0f)
    {
        V.fZ = 22.0f;
    }
    // Uses the speed from before the bounce, as Ball_SetVelocity has not been called yet. A nearly
    // resting ball stops here instead of bouncing on in tiny hops.
    if (pball->fSpeed < 0.5f)
    {
        V = {0.0f, 0.0f, 0.0f};
    }
    Ball_SetVelocity(pball, &V, 0);

    // Placing: lifted off the contact, then the rest of the frame at the new velocity unless
    // that meets something.
    const float t = data.fUnitDistance;
    const Vector3_tVector C = Vector3_Add(S, Vector3_Scale(Vector3_Sub(E, S), t));
    // The trace ended at the ball's lowest point, so the full radius is added in height to get
    // back to its centre. The horizontal part of the normal moves it clear of a wall.
    const Vector3_tVector P1 = Vector3_Add(C, {n.fX * r, n.fY * r, r});
    // The unused share of the step is flown at the new velocity: contact at t = 0.25 leaves three
    // quarters of it.
    const Vector3_tVector P2 = Vector3_Add(P1, Vector3_Scale(V, (1.0f - t) * fStep));
    Vector3_tVector placed = P2;
    // A pitched or thrown ball within 30 ft of the mound skips this second trace and goes straight
    // to P2.
    if (boolBatHit || Vector3_Distance(&pball->vectorPosition, &Pitcher_vectorMound) >= 30.0f)
    {
        CollPlayfield_tCollisionData next;
        CollPlayfield_InitCollisionData(&next, 1, 0, boolThrown, 1);
        _LineQuery({P1.fX, P1.fY, P1.fZ - r}, {P2.fX, P2.fY, P2.fZ - r}, &next);
        if (next.fUnitDistance <= 1.0f)
        {
            // The rest of the step is dropped, so the ball waits at the contact point and does not
            // pass through a second surface.
            placed = P1;
        }
    }
    Ball_SetPosition(pball, &placed);
    if (bReseat)
    {
        const Vector2_structVector ground = {placed.fX, placed.fY};
        const float g = CollPlayfield_CheckGroundHeight(&ground, nullptr) + r;
        if (placed.fZ < g)
        {
            // Turns the lift into upward speed over one sixtieth of a second, so the ball climbs
            // with the slope: a 0.05 ft lift adds 3 ft/s.
            const float fRise = 60.0f * (g - placed.fZ);
            placed.fZ = g;
            Ball_SetPosition(pball, &placed);
            Vector3_tVector lifted = pball->vectorVelocity;
            lifted.fZ += fRise;
            Ball_SetVelocity(pball, &lifted, 0);
        }
    }
    pball->fSpin = 0.0f;
    return 1;
}

// Per-step check that bounces a free ball and then applies the rules of play. A ball in the air is
// ruled at its first touch, and one on the ground is watched for leaving the park or rolling foul.
// Held and null balls are skipped.
void CollPlayfield_CheckBallVsPlayfield(Ball_tBall* pball)
{
    if (pball->eState == BALL_STATE_NULL || pball->eState == BALL_STATE_HELD)
    {
        return;
    }
    // Read once, so the tests below judge the state at entry even after a change has been
    // requested.
    const int iState = Game_game.iState;
    const int boolBatHit =
        iState == GAME_STATE_HITINAIR || iState == GAME_STATE_HITONGROUND ? 1 : 0;
    CollPlayfield_eSurfaceType eSurface = COLL_SURFACETYPE_NULL;
    // An audio trigger is no touch of the stadium: the ball flies on and nothing is ruled.
    const int iHit = Coll_BallCheck(pball, &eSurface, boolBatHit) && !_IsAudio(eSurface);
    // A reference, so it shows the position after Coll_BallCheck has moved the ball.
    const Vector3_tVector& p = pball->vectorPosition;
    if (iHit && iState == GAME_STATE_HITINAIR)
    {
        bool bFoul;
        // A ball touched in fair ground stays fair wherever it lands afterwards.
        if (pball->boolHitBallTouchedWhileFair)
        {
            pball->boolHitBallLandedFair = 1;
            bFoul = false;
        }
        else
        {
            bFoul = p.fX < -0.1f || p.fY < -0.1f;
            pball->boolHitBallLandedFair = bFoul ? 0 : 1;
        }
        // Tested before foul, so a ball that strikes the pole is a home run whatever its
        // coordinates say.
        if (eSurface == COLL_SURFACETYPE_HOMERUN || eSurface == COLL_SURFACETYPE_FOULPOLE)
        {
            _HomeRun();
            // The first value of the land event gives the ruling: 0 fair, 1 foul, 2 home run.
            Event_Publish(EVENT_TYPE_land, 2, eSurface);
            if (eSurface == COLL_SURFACETYPE_FOULPOLE)
            {
                pball->fHomeRunDistance = pball->fXYDistanceFromHome;
            }
        }
        else if (bFoul)
        {
            Coll_FoulBall(1, eSurface, 1);
        }
        else
        {
            Game_RequestStateChange(GAME_STATE_HITONGROUND);
            BaseRunner_SetForwardForcedBases();
            Event_Publish(EVENT_TYPE_land, 0, eSurface);
        }
        // Zero means not yet set, so a later touch does not overwrite the first distance.
        if (Game_game.fHitDistance == 0.0f)
        {
            Game_game.fHitDistance = pball->fXYDistanceFromHome;
        }
    }
    if (iHit && iState == GAME_STATE_HITONGROUND &&
        (eSurface == COLL_SURFACETYPE_HOMERUN || eSurface == COLL_SURFACETYPE_FOULPOLE))
    {
        _GroundRuleDouble();
    }
    // More than a foot below the field the ball has dropped out of the modelled park. On the
    // ground and fair that makes a ground-rule double, otherwise a batted ball is foul with no
    // umpire call.
    if (p.fZ < -1.0f)
    {
        if (iState == GAME_STATE_HITONGROUND && pball->boolHitBallLandedFair)
        {
            _GroundRuleDouble();
        }
        else if (boolBatHit)
        {
            Coll_FoulBall(1, COLL_SURFACETYPE_CROWD, 0);
        }
    }
    // Records the distance when a home-run ball first falls below field level. A hit on the foul
    // pole has set it already and is not overwritten.
    if (p.fZ < 0.0f && iState == GAME_STATE_HOMERUN && pball->fHomeRunDistance == 0.0f)
    {
        pball->fHomeRunDistance = pball->fXYDistanceFromHome;
    }
    if (p.fZ < -1.0f)
    {
        // Loses a fifth of its speed at each check down here, so about a third is left after five.
        const Vector3_tVector slowed = Vector3_Scale(pball->vectorVelocity, 0.8f);
        Ball_SetVelocity(pball, &slowed, 0);
    }
    // Rules on a rolling ball that was not touched in fair ground. Near the plate it must be more
    // than 3 ft outside a line, or just outside and almost stopped, because it could still roll
    // back. Beyond that, what counts is which side it is on when it passes a base: going from x =
    // 89 to 91 at y = -0.5 is foul, at y = -0.05 fair.
    if (iState == GAME_STATE_HITONGROUND && !pball->boolHitBallTouchedWhileFair)
    {
        const float fStep = pball->fTimeMultiplier * _kFrame;
        // Position one step earlier, needed to tell that the ball crossed the 90 ft mark during
        // this step.
        const float px = p.fX - pball->vectorVelocity.fX * fStep;
        const float py = p.fY - pball->vectorVelocity.fY * fStep;
        const bool bInfield = pball->fXYDistanceFromHome < 90.0f;
        const bool bFoul = (bInfield && (p.fX < -3.0f || p.fY < -3.0f)) ||
                           (bInfield && (p.fX < -0.1f || p.fY < -0.1f) && pball->fXYSpeed < 1.0f) ||
                           (p.fX >= 90.0f && px < 90.0f && p.fY < -0.1f) ||
                           (p.fY >= 90.0f && py < 90.0f && p.fX < -0.1f);
        if (bFoul)
        {
            Coll_FoulBall(1, COLL_SURFACETYPE_GRASS, 1);
        }
    }
}

// Counts the strike where the rules call for one, publishes the landing, has the umpire call it if
// asked, and requests the FOUL state.
void Coll_FoulBall(int iPublish, int iSurface, int iUmpireCall)
{
    // Several checks can find the same foul, even within one frame. Looking at the pending request
    // as well as the state keeps the strike from being counted twice.
    if (Game_game.iState == GAME_STATE_FOUL || Game_game.iStateChangeRequest == GAME_STATE_FOUL)
    {
        return;
    }
    // The derby counts no strike for a foul. A ball still in the air is just moved on to the
    // on-ground state.
    if (Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY))
    {
        if (Game_game.iState == GAME_STATE_HITINAIR)
        {
            Game_RequestStateChange(GAME_STATE_HITONGROUND);
        }
        return;
    }
    // A foul cannot be the third strike unless the ball was bunted: at two strikes a swing leaves
    // the count alone, while a bunt makes it three and strikes the batter out.
    if (Game_game.iStrikes < 2 || Ball_ballGame.boolBunted)
    {
        Game_IncStrikeCount(0);
        if (Game_game.iStrikes >= 3)
        {
            Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
            if (pbatter != nullptr && pbatter->pbatter != nullptr)
            {
                pbatter->pbatter->boolStruckOut = 1;
            }
            Batter_StrikeOut();
        }
    }
    if (iPublish)
    {
        Event_Publish(EVENT_TYPE_land, 1, iSurface);
    }
    if (iUmpireCall)
    {
        Ump_FoulCall();
    }
    Game_RequestStateChange(GAME_STATE_FOUL);
}

// Drops a line from 20 ft above the field to 20 ft below it, so the answer is the highest surface
// in that range. Camera, throw-through and audio triangles do not count.
float CollPlayfield_CheckGroundHeight(const Vector2_structVector* ppoint,
                                      CollPlayfield_eSurfaceType* psurface)
{
    CollPlayfield_tCollisionData data;
    CollPlayfield_InitCollisionData(&data, 1, 0, 1, 1);
    data.fUnitDistance = 99.9f;
    _LineQuery({ppoint->fX, ppoint->fY, 20.0f}, {ppoint->fX, ppoint->fY, -20.0f}, &data);
    const bool bHit = data.fUnitDistance <= 1.0f;
    if (psurface != nullptr)
    {
        *psurface = bHit ? data.eSurfaceType : COLL_SURFACETYPE_NULL;
    }
    // The line is 40 ft long, so a fraction of 0.49 means a height of 0.4 ft. Finding nothing
    // gives 0, and the surface output tells that apart from real ground at 0.
    return bHit ? 20.0f - 40.0f * data.fUnitDistance : 0.0f;
}

// Looks up to 600 ft along a heading in radians for the first surface that is not ground.
// Throw-through surfaces count as walls here.
void CollPlayfield_GetForwardDistanceToWall(const Vector3_tVector* ppoint, float fAngle,
                                            CollPlayfield_tNearestWall* pout)
{
    CollPlayfield_tCollisionData data;
    CollPlayfield_InitCollisionData(&data, 1, 1, 0, 1);
    _LineQuery({ppoint->fX, ppoint->fY, 1.0f},
               {ppoint->fX + 600.0f * std::cos(fAngle), ppoint->fY + 600.0f * std::sin(fAngle),
                ppoint->fZ + 1.0f},
               &data);
    if (!(data.fUnitDistance <= 1.0f))
    {
        // Normal and height are left unwritten in this case, so callers must check the distance or
        // surface before reading them.
        pout->fDistance = 600.0f;
        pout->esurfacetype = COLL_SURFACETYPE_NULL;
        return;
    }
    // The line covers 600 ft horizontally, so a fraction of 0.25 is a wall 150 ft away.
    pout->fDistance = 600.0f * data.fUnitDistance;
    pout->esurfacetype = data.eSurfaceType;
    pout->vectorSurfaceNormal = data.vectorSurfaceNormal;
    // Height of the highest corner of the triangle that was hit, which may be lower than the top
    // of the wall it belongs to.
    pout->fHeight = std::fmax(data.avectorVertices[0].fZ,
                              std::fmax(data.avectorVertices[1].fZ, data.avectorVertices[2].fZ));
}

void CollPlayfield_GetWallUnderBall(CollPlayfield_tNearestWall* pout)
{
    const Ball_tBall& ball = Ball_ballGame;
    const float a = std::atan2(ball.vectorVelocity.fY, ball.vectorVelocity.fX);
    const Vector2_structVector ground = {ball.vectorPosition.fX, ball.vectorPosition.fY};
    // Starts 10 ft behind the ball, against its flight, so that a wall it has just reached or
    // passed is still found. The distance is measured from this point, so a wall right under the
    // ball reads 10.
    const Vector3_tVector from = {ball.vectorPosition.fX - 10.0f * std::cos(a),
                                  ball.vectorPosition.fY - 10.0f * std::sin(a),
                                  CollPlayfield_CheckGroundHeight(&ground, nullptr) + 2.0f};
    CollPlayfield_GetForwardDistanceToWall(&from, a, pout);
}

// Keeps a player about 2.5 ft away from walls. A sphere test first rules out open field, then rays
// in sixteen directions push him back from what is too near. For a fielder it also records how
// squarely he ran into the wall.
void CollPlayfield_CheckPlayerVsPlayfieldWalls(Player_tPlayer* pplayer)
{
    if (pplayer == nullptr || pplayer->pcharacter == nullptr)
    {
        return;
    }
    Char_tCharacter* pcharacter = pplayer->pcharacter;
    if (pplayer->pfielder != nullptr)
    {
        // Cleared at each call, so the value does not outlast the contact.
        pplayer->pfielder->fWallCollisionIntensity = 0.0f;
    }
    const Vector3_tVector c = Vector3_Add(pcharacter->vectorPosition, {0.0f, 0.0f, 3.0f});
    CollPlayfield_tCollisionData sphere;
    CollPlayfield_InitCollisionData(&sphere, 1, 1, 0, 1);
    // Slightly wider than the 2.5 ft used by the rays, so the quick test does not miss a wall they
    // would find.
    Coll_CheckSphereVsPlayfieldWalls(&c, 2.51f, &sphere);
    if (!(sphere.fUnitDistance < 99.9f))
    {
        return;
    }
    Vector3_tVector sum = {0.0f, 0.0f, 0.0f};
    bool bPushed = false;
    for (int i = 0; i < 16; ++i)
    {
        // A sixteenth of a full turn in radians, which is 22.5 degrees.
        const float a = static_cast<float>(i) * 0.3926991f;
        CollPlayfield_tNearestWall wall;
        CollPlayfield_GetForwardDistanceToWall(&c, a, &wall);
        // Also guards the normal used below, which is not filled in when the ray finds nothing.
        if (wall.fDistance < 2.5f)
        {
            // A wall 2.0 ft away moves him 0.51 ft, leaving him at 2.51 and just outside the
            // limit.
            const float fPush = 2.5f - wall.fDistance + 0.01f;
            // Starts from his current position, so pushes from several rays add up, while the rays
            // themselves keep starting from the original centre c.
            const Vector3_tVector moved = Vector3_Sub(
                pcharacter->vectorPosition, {fPush * std::cos(a), fPush * std::sin(a), 0.0f});
            Char_AdjustPosition(pcharacter, &moved);
            sum = Vector3_Add(sum, wall.vectorSurfaceNormal);
            bPushed = true;
        }
    }
    if (bPushed && pplayer->pfielder != nullptr)
    {
        const Vector3_tVector n = Vector3_Unit(sum);
        const Vector3_tVector u = Vector3_Unit(pcharacter->vectorVelocity);
        // 1 when he runs straight into the wall and 0 when he moves along it. Moving away gives a
        // negative value, which the next test discards.
        const float fIntensity = -Vector3_Dot(u, n);
        if (fIntensity > pplayer->pfielder->fWallCollisionIntensity)
        {
            pplayer->pfielder->fWallCollisionIntensity = fIntensity;
            pplayer->pfielder->vectorWallNormal = n;
        }
    }
}

void Coll_CheckSphereVsPlayfieldWalls(const Vector3_tVector* pcentre, float fRadius,
                                      CollPlayfield_tCollisionData* pdata)
{
    // Sets the limit itself, so callers need InitCollisionData just for the ignore flags. A value
    // still at 99.9 afterwards means no contact.
    pdata->fUnitDistance = 99.9f;
    RpWorld* world = PF_Playfield.prpworldCollision;
    if (world == nullptr)
    {
        return;
    }
    RpIntersection is{};
    is.type = rpINTERSECTSPHERE;
    is.t.sphere.center = {pcentre->fX, pcentre->fY, pcentre->fZ};
    is.t.sphere.radius = fRadius;
    RpCollisionWorldForAllIntersections(world, &is, _CollisionCallBack, pdata);
}

// Returns a pointer into the marker table, so what it shows changes with the next
// CollPlayfield_Init. A marker value past the end is reported and answered with the first marker,
// so callers get no null pointer.
const Vector3_tVector* CollPlayfield_GetStadiumMarker(CollPlayfield_eStadiumMarker eMarker)
{
    if (eMarker >= COLLPLAYFIELD_STADIUMMARKERS)
    {
        DIAG("stadium marker %d out of range", static_cast<int>(eMarker));
        return &_astadiummarker[0].vectorPosition;
    }
    return &_astadiummarker[eMarker].vectorPosition;
}

// Tells a position read from the stadium mesh from a default one, which
// CollPlayfield_GetStadiumMarker does not.
int CollPlayfield_IsStadiumMarkerFound(CollPlayfield_eStadiumMarker eMarker)
{
    return eMarker < COLLPLAYFIELD_STADIUMMARKERS ? _astadiummarker[eMarker].boolFound : 0;
}

void CollPlayfield_GetDugoutSteps(int boolHomeTeam, Vector3_tVector* pout)
{
    *pout = *CollPlayfield_GetStadiumMarker(boolHomeTeam
                                                ? COLLPLAYFIELD_STADIUMMARKER_DUGOUTSTEPS_HOME
                                                : COLLPLAYFIELD_STADIUMMARKER_DUGOUTSTEPS_AWAY);
}

// Loads the collision world from a stream held in memory and returns whether there is one
// afterwards. Null bytes, a stream that will not open or one without a world chunk all give false.
bool CollPlayfield_ReadWorld(const void* pBytes, size_t uSize)
{
    // Cleared first, so a failed load leaves no world and does not keep the former one in use.
    PF_Playfield.prpworldCollision = nullptr;
    // RwMemory takes a non-const pointer, but the stream is opened for reading.
    RwMemory mem{static_cast<RwUInt8*>(const_cast<void*>(pBytes)), static_cast<RwUInt32>(uSize)};
    RwStream* pStream =
        pBytes != nullptr ? RwStreamOpen(rwSTREAMMEMORY, rwSTREAMREAD, &mem) : nullptr;
    if (pStream != nullptr && RwStreamFindChunk(pStream, rwID_WORLD, nullptr, nullptr))
        PF_Playfield.prpworldCollision = RpWorldStreamRead(pStream);
    if (pStream != nullptr)
        RwStreamClose(pStream, nullptr);
    // Runs after a failed load too, so the sector and surfaces remembered from the former world
    // are dropped and the markers return to their defaults.
    CollPlayfield_Init();
    return PF_Playfield.prpworldCollision != nullptr;
}
