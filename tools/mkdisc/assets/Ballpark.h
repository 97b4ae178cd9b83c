#pragma once
// The sample disc's first models: a small procedural ballpark world (flat ground, infield
// dirt, a mound, an outfield wall with a home-run line above it, foul poles) with its
// collision tree and one surface type per triangle, the ball, and the park's texture
// dictionary. Units are feet; home plate is the origin, the first-base line runs along +x,
// the third-base line along +y and z is up.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/mkdisc/assets/AssetWriter.h"
#include "tools/mkdisc/game/SampleParks.h"

// Outfield wall of a park: distances from home plate and heights (feet) at eight points
// evenly spaced in angle from the left-field line (+y) to the right-field line (+x). These
// must agree with the park's stadium record.
struct MkAssets_tParkWalls
{
    const char* pszStem;  // file stem of the park's files in "stadiums.dir"
    int iPark;            // index in the stadium database
    int16_t as16Distance[8];
    int8_t as8Height[8];
};

// A park's walls from the table the stadium database is made from, with its file stem
// ("PARK" and the park's number from 01, as the stadium record's file name).
constexpr MkAssets_tParkWalls MkAssets_ParkWalls(int iPark, const char* pszStem)
{
    const MkGame_tParkWalls& w = MkGame_aParkWalls[static_cast<size_t>(iPark)];
    MkAssets_tParkWalls out{pszStem, iPark, {}, {}};
    for (int i = 0; i < 8; ++i)
    {
        out.as16Distance[i] = w.as16Distance[i];
        out.as8Height[i] = w.as8Height[i];
    }
    return out;
}

// File stems of the parks, "PARK" and the park's number from 01 (the stadium records' names).
constexpr const char* MkAssets_apszParkStems[MKGAME_PARK_CNT] = {
    "PARK01", "PARK02", "PARK03", "PARK04", "PARK05", "PARK06", "PARK07", "PARK08",
    "PARK09", "PARK10", "PARK11", "PARK12", "PARK13", "PARK14", "PARK15", "PARK16",
    "PARK17", "PARK18", "PARK19", "PARK20", "PARK21", "PARK22", "PARK23", "PARK24",
    "PARK25", "PARK26", "PARK27", "PARK28", "PARK29", "PARK30", "PARK31", "PARK32",
    "PARK33", "PARK34", "PARK35", "PARK36", "PARK37", "PARK38"};

// The sample park: the first park of the stadium database.
constexpr MkAssets_tParkWalls MkAssets_kSamplePark = MkAssets_ParkWalls(0, "PARK01");

// Surface types the ballpark uses (the stadium collision's numbering).
enum MkAssets_eSurface : int32_t
{
    MKASSETS_SURFACE_DIRT = 1,
    MKASSETS_SURFACE_GRASS = 2,
    MKASSETS_SURFACE_FENCE = 4,
    MKASSETS_SURFACE_PAD = 5,
    MKASSETS_SURFACE_CROWD = 7,
    MKASSETS_SURFACE_HOMERUN = 8,
    MKASSETS_SURFACE_FOULPOLE = 9,
    MKASSETS_SURFACE_BENCH_HOMELEFT = 11,
    MKASSETS_SURFACE_BENCH_HOMERIGHT = 12,
    MKASSETS_SURFACE_BENCH_AWAYLEFT = 13,
    MKASSETS_SURFACE_BENCH_AWAYRIGHT = 14,
    MKASSETS_SURFACE_ONDECKCIRCLE_HOME = 15,
    MKASSETS_SURFACE_ONDECKCIRCLE_AWAY = 16,
    MKASSETS_SURFACE_DUGOUTSTEPS_HOME = 20,
    MKASSETS_SURFACE_DUGOUTSTEPS_AWAY = 21,
};

// The park's markers: a small floor triangle whose centre is the marker's point (feet). The
// home side is along the first-base line (y < 0), the visitors along the third-base line.
struct MkAssets_tMarker
{
    int32_t iSurface;
    float fX, fY;
};
constexpr MkAssets_tMarker MkAssets_aMarkers[8] = {
    {MKASSETS_SURFACE_BENCH_HOMELEFT, 80.0f, -50.0f},
    {MKASSETS_SURFACE_BENCH_HOMERIGHT, 30.0f, -50.0f},
    {MKASSETS_SURFACE_BENCH_AWAYLEFT, -50.0f, 30.0f},
    {MKASSETS_SURFACE_BENCH_AWAYRIGHT, -50.0f, 80.0f},
    {MKASSETS_SURFACE_ONDECKCIRCLE_HOME, 10.0f, -30.0f},
    {MKASSETS_SURFACE_ONDECKCIRCLE_AWAY, -30.0f, 10.0f},
    {MKASSETS_SURFACE_DUGOUTSTEPS_HOME, 50.0f, -35.0f},
    {MKASSETS_SURFACE_DUGOUTSTEPS_AWAY, -35.0f, 50.0f},
};

// The home-run line stands on the outfield wall up to this height above the field (feet), so no
// batted ball passes over it.
constexpr float MkAssets_kHomeRunLineTop = 300.0f;
// Heights of the backstop and the side walls (feet); the stands behind every wall are the drawn
// model's (MkAssets_StandQuads).
constexpr float MkAssets_kBackstopHeight = 12.0f;
constexpr float MkAssets_kSideWallHeight = 4.0f;

constexpr float MkAssets_kMoundHeight = 10.0f / 12.0f;
constexpr float MkAssets_kMoundDistance = 60.5f;
constexpr float MkAssets_kBallRadius = 0.121024169f;  // feet
// The ball model's radius: models are in centimetres, as the kit draws them.
constexpr float MkAssets_kBallRadiusCm = MkAssets_kBallRadius * 30.48f;
// The name of the collision surfaces array on the world's sector.
constexpr const char* MkAssets_kSurfaceArrayName = "Collision.CollisionPoly";

struct MkAssets_tBallpark
{
    std::vector<float> afPositions;  // 3 per vertex
    std::vector<MkAssets_tPolygon> aPolygons;
    std::vector<int32_t> aiSurfaces;  // one per polygon
};

MkAssets_tBallpark MkAssets_MakeBallpark(const MkAssets_tParkWalls& walls);
// The world: one atomic sector holding every triangle, with meshes, the collision tree and
// the surfaces array.
MkAssets_tWorld MkAssets_BallparkWorld(const MkAssets_tBallpark& park);
std::vector<uint8_t> MkAssets_BallparkBytes(const MkAssets_tParkWalls& walls);

// The park's texture dictionary ("grass" and "dirt", 16 x 16, 32 bits).
std::vector<MkAssets_tNativeTexture> MkAssets_ParkTextures();
std::vector<uint8_t> MkAssets_ParkTexDictBytes();

// The ball: one frame, one atomic, one sphere geometry of the ball's radius in centimetres.
MkAssets_tClump MkAssets_BallClump();
std::vector<uint8_t> MkAssets_BallBytes();

// A one-atomic clump of a grid with about iTriangles triangles (benchmarks).
MkAssets_tClump MkAssets_GridClump(int iTriangles);
