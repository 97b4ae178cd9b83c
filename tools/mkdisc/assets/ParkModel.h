#pragma once
// The ballparks' drawn models "<stem>d.dff" (day) and "<stem>n.dff" (night), built from the same
// wall table, stands, backstop and side walls as the park's collision world, so what is seen is
// what the ball hits. Feet, home plate at the origin, x along the first-base line, y along the
// third-base line, z up. Four atomics for the stadium atomic pipeline (meshes of groups of four,
// flag 0x100, pre-lit), ordered so the pitch view's first two hold all it sees:
//   0 the field: striped grass, the infield dirt, base paths, bases, plate, mound, chalk, the
//     warning track, and a lightmap layer ("lm_") over the grass;
//   1 the padded outfield wall, foul poles, outfield stands, batter's eye, scoreboard, the
//     outfield's towers and the roof or dome;
//   2 the stands, side wall, light towers and half of the backstop on the first-base side;
//   3 the same on the third-base side.
// Every park looks its own (MkGame_ParkStyle): its tiers, colours, roof and towers.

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
constexpr float MkAssets_kBaseHeight = 3.0f / 12.0f;
constexpr float MkAssets_kRubberLength = 2.0f, MkAssets_kRubberDepth = 0.5f;
constexpr float MkAssets_kHomeCircle = 13.0f;  // the dirt round home plate (radius)
constexpr float MkAssets_kBaseCutout = 13.0f;  // the dirt round first and third (radius)
constexpr float MkAssets_kBattersEyeWidth = 60.0f, MkAssets_kBattersEyeHeight = 40.0f;
constexpr float MkAssets_kScoreboardWidth = 60.0f, MkAssets_kScoreboardHeight = 30.0f;

// The stands: a cross-section swept along the walls. Each step runs from the point before it
// (the first from the top of the wall) to its own point, `fOut` feet away from the field and
// `fUp` feet above the wall's top; seats, a tier's facing, the underside of the tier above, the
// stands' back and the canopy over the top tier. Home side and outfield have their own.
enum MkAssets_eStandPart
{
    MKASSETS_STAND_SEATS,
    MKASSETS_STAND_FACING,
    MKASSETS_STAND_UNDER,
    MKASSETS_STAND_BACK,
    MKASSETS_STAND_CANOPY,
};
struct MkAssets_tStandStep
{
    float fOut, fUp;
    MkAssets_eStandPart ePart;
};
std::vector<MkAssets_tStandStep> MkAssets_StandProfile(int iPark, bool bOutfield);

// One quad of the stands in field feet, corners in order round its edge, seen from the side
// `hint` points to; the atomic it belongs to and its size along the wall and across (feet).
struct MkAssets_tV3
{
    float x, y, z;
};
struct MkAssets_tStandQuad
{
    MkAssets_tV3 p[4];
    MkAssets_tV3 hint;
    MkAssets_eStandPart ePart;
    int iAtomic;
    float fAlong, fAcross;
    bool bCollides;  // false for a second face or what no ball can reach
};
// Every quad of the park's stands and the facings between its walls and the stands; the drawn
// model and the collision world (as crowd) are both made from these.
std::vector<MkAssets_tStandQuad> MkAssets_StandQuads(const MkAssets_tParkWalls& walls);

// The park's light towers (field feet, the lamp bank's foot at fZ) for an open-air park, none
// under a dome or roof: in the stands beside home and beyond the outfield stands.
struct MkAssets_tTower
{
    float fX, fY, fZ;
};
std::vector<MkAssets_tTower> MkAssets_ParkTowers(int iPark);
// The lamp bank on a tower: its width and height (feet).
constexpr float MkAssets_kLampBankHalf = 10.0f, MkAssets_kLampBankHeight = 12.0f;
// The park's lamps (field feet): the banks on its towers, or under a roof the lamps along its
// edge; the smaller lamps on the same towers or roofs; and where the lens flares start.
struct MkAssets_tParkLamps
{
    std::vector<MkAssets_tV3> aMajor, aMinor, aFlare;
};
MkAssets_tParkLamps MkAssets_ParkLamps(int iPark);

// Texture names the models use; "P_" textures are the field's, mip-mapped with the halved bias.
constexpr const char* MkAssets_kTexGrass = "P_grass";
constexpr const char* MkAssets_kTexDirt = "P_dirt";
constexpr const char* MkAssets_kTexChalk = "chalk";
constexpr const char* MkAssets_kTexLightmap = "lm_field";
constexpr const char* MkAssets_kTexWall = "wall";
constexpr const char* MkAssets_kTexPole = "pole";
constexpr const char* MkAssets_kTexCrowd = "c001_anm";  // the crowd cards the game animates
constexpr const char* MkAssets_kTexCrowdStanding = "c002_anm";
constexpr const char* MkAssets_kTexFacing = "facing";
constexpr const char* MkAssets_kTexRoof = "roof";
constexpr const char* MkAssets_kTexEye = "eye";
constexpr const char* MkAssets_kTexBoard = "board";
constexpr const char* MkAssets_kTexTower = "tower";
constexpr const char* MkAssets_kTexLamp = "lamp";
constexpr const char* MkAssets_kTexBase = "base";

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
