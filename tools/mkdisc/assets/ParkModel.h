#pragma once
// The ballparks' drawn models "<stem>d.dff" (day) and "<stem>n.dff" (night), built from the same
// wall table, stands, backstop and side walls as the park's collision world, so what is seen is
// what the ball hits. Feet, home plate at the origin, x along the first-base line, y along the
// third-base line, z up. Four atomics for the stadium atomic pipeline (meshes of groups of four,
// flag 0x100, pre-lit), ordered so the pitch view's first two hold all it sees:
//   0 the field: striped grass, the infield dirt, base paths, bases, plate, mound, chalk, the
//     warning track, and a lightmap layer ("lm_") over the grass;
//   1 the padded outfield wall, foul poles, outfield stands, batter's eye and scoreboard;
//   2 the stands, side wall, light towers and half of the backstop on the first-base side;
//   3 the same on the third-base side.

#include <cstdint>
#include <vector>

#include "tools/mkdisc/assets/AssetWriter.h"
#include "tools/mkdisc/assets/Ballpark.h"

// The field's figures (feet).
constexpr float MkAssets_kBasePath = 90.0f;       // home to first, first to second, ...
constexpr float MkAssets_kInfieldArc = 95.0f;     // the infield dirt's radius from the rubber
constexpr float MkAssets_kMoundDiameter = 18.0f;  // 10 inches high (MkAssets_kMoundHeight)
constexpr float MkAssets_kWarningTrack = 15.0f;   // the dirt inside the outfield wall
constexpr float MkAssets_kBasePathWidth = 6.0f;   // dirt either side of the lines between bases
constexpr float MkAssets_kBaseSide = 15.0f / 12.0f;
constexpr float MkAssets_kPlateWidth = 17.0f / 12.0f;
constexpr float MkAssets_kChalkWidth = 4.0f / 12.0f;
constexpr float MkAssets_kBattersEyeWidth = 60.0f, MkAssets_kBattersEyeHeight = 40.0f;
constexpr float MkAssets_kScoreboardWidth = 60.0f, MkAssets_kScoreboardHeight = 30.0f;

// The light towers every park has (field feet): two in the side stands beside home, two
// beyond the dugouts in the stands, two beyond the outfield wall in the power alleys. The
// stands' towers stand 100 to 110 ft off the foul lines, inside every park's stands (side walls
// 52 to 60 ft off the lines, stands 60 ft deep). The night-light file lists them as its main
// lights, so the lamps the game lights are the ones the model shows.
struct MkAssets_tTower
{
    float fX, fY;
};
constexpr float MkAssets_kTowerHeight = 120.0f;
constexpr MkAssets_tTower MkAssets_aTowers[6] = {{40.0f, -100.0f},  {-100.0f, 40.0f},
                                                 {150.0f, -110.0f}, {-110.0f, 150.0f},
                                                 {450.0f, 180.0f},  {180.0f, 450.0f}};

// Texture names the models use; "P_" textures are the field's, mip-mapped with the halved bias.
constexpr const char* MkAssets_kTexGrass = "P_grass";
constexpr const char* MkAssets_kTexDirt = "P_dirt";
constexpr const char* MkAssets_kTexChalk = "chalk";
constexpr const char* MkAssets_kTexLightmap = "lm_field";
constexpr const char* MkAssets_kTexWall = "wall";
constexpr const char* MkAssets_kTexPole = "pole";
constexpr const char* MkAssets_kTexCrowd = "crowd";
constexpr const char* MkAssets_kTexEye = "eye";
constexpr const char* MkAssets_kTexBoard = "board";
constexpr const char* MkAssets_kTexTower = "tower";
constexpr const char* MkAssets_kTexLamp = "lamp";

constexpr int MkAssets_kParkAtomics = 4;
// Triangles a park's model holds, all four atomics together.
constexpr int MkAssets_kParkTrianglesMin = 6000, MkAssets_kParkTrianglesMax = 12000;

// A point on the wall table at index i (0 the left-field line, 7 the right-field line).
struct MkAssets_tPoint
{
    float x, y;
};
MkAssets_tPoint MkAssets_WallPoint(const MkAssets_tParkWalls& walls, int i);
// The wall's distance and height at a bearing (radians from +x toward +y, 0 to pi/2).
float MkAssets_WallDistanceAt(const MkAssets_tParkWalls& walls, float bearing);
float MkAssets_WallHeightAt(const MkAssets_tParkWalls& walls, float bearing);

MkAssets_tClump MkAssets_ParkModel(const MkAssets_tParkWalls& walls, bool bNight);
std::vector<uint8_t> MkAssets_ParkModelBytes(const MkAssets_tParkWalls& walls, bool bNight);
