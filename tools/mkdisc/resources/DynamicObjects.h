#pragma once
// Every park's dynamic objects and skies: per park and condition a nested "<stem><c>_DO.dir" with
// the definition file "<stem><c>_DO.ini", the objects' models and animations (feet, z up: the
// game turns them into its own space as it draws them) and the skies "day01".."day19" and
// "night01", "night03", "night07" (feet, y up: the game only scales them).

#include <cstdint>
#include <string>
#include <vector>

struct MkDisc_tContent;

// Figures of the objects (feet, seconds).
inline constexpr float MKRES_FLAG_POLE_FT = 40.0f;  // flag poles beside the foul poles
inline constexpr float MKRES_FLAG_WIDTH_FT = 8.0f, MKRES_FLAG_HEIGHT_FT = 5.0f;
inline constexpr float MKRES_FLAG_WAVE_S = 3.0f;     // one wave of the flags, looping
inline constexpr float MKRES_FLAG_WAVE_DEG = 25.0f;  // how far a flag swings either way
inline constexpr int MKRES_FIREWORK_SPARKS = 40;     // one burst
inline constexpr float MKRES_FIREWORK_LIFE_S = 2.0f;
inline constexpr float MKRES_FIREWORK_HEIGHT_FT = 150.0f;  // above centre field
inline constexpr float MKRES_FIREWORK_SPEED_FT_S = 60.0f;
inline constexpr float MKRES_GRAVITY_FT_S2 = -32.174f;
inline constexpr int MKRES_SCOREBOARD_FRAMES = 4;  // "sb_hr0".."sb_hr3"
inline constexpr float MKRES_SCOREBOARD_FPS = 4.0f;
inline constexpr float MKRES_SCOREBOARD_RUN_S = 8.0f;  // after a home run
inline constexpr int MKRES_SCOREBOARD_TEXTURE_W = 64, MKRES_SCOREBOARD_TEXTURE_H = 32;
inline constexpr float MKRES_TRAIN_LAP_S = 60.0f;  // once round behind the stands
inline constexpr float MKRES_TRAIN_RADIUS_FT = 520.0f;
inline constexpr int MKRES_TRAIN_PARK = 4;  // "PARK05" by night
inline constexpr float MKRES_SKY_RADIUS_FT = 1800.0f;
inline constexpr float MKRES_SKY_SKIRT_DEG = 20.0f;  // below the horizon, seen from high cameras
inline constexpr float MKRES_SKY_DRIFT_S = 60.0f;    // one turn of the dome
inline constexpr int MKRES_SKY_RINGS = 5, MKRES_SKY_SEGMENTS = 20;  // 200 triangles
// The sky's texture: its colours from the horizon up and its clouds; the dome's rings take v
// from MKRES_SKY_V0 (the skirt's foot) to MKRES_SKY_V1, and the stars the white corner.
inline constexpr int MKRES_SKY_TEXTURE_W = 64, MKRES_SKY_TEXTURE_H = 32;
inline constexpr float MKRES_SKY_V0 = 0.0f, MKRES_SKY_V1 = 0.8f;
inline constexpr float MKRES_SKY_STAR_U = 62.0f / 64.0f, MKRES_SKY_STAR_V = 30.0f / 32.0f;
inline constexpr int MKRES_NIGHT_STARS = 240;

// The definition file of a park (iPark from 0) by day ('d') or night ('n').
std::string MkRes_DynamicObjectsIni(int iPark, char cCondition);
// Models and animations: a flag on its pole standing at (fX, fY, fZ) and its wave, the home-run
// board's panel at (fX, fY, fZ) facing home, the train and its lap, a sky dome and its drift.
std::vector<uint8_t> MkRes_FlagModel(float fX, float fY, float fZ = 0.0f);
std::vector<uint8_t> MkRes_FlagWave(float fX, float fY, float fZ = 0.0f);
std::vector<uint8_t> MkRes_ScoreboardModel(float fX, float fY, float fZ);
std::vector<uint8_t> MkRes_TrainModel();
std::vector<uint8_t> MkRes_TrainLap();
std::vector<uint8_t> MkRes_SkyDome(int iSky, bool bNight);
std::vector<uint8_t> MkRes_SkyDrift();
// The flip-book, flag and spark textures the park's dictionaries carry: the home-run board's
// frames show its club's letters.
inline constexpr int MKRES_DYNAMIC_OBJECT_TEXTURES = MKRES_SCOREBOARD_FRAMES + 2;
struct MkAssets_tNativeTexture;
std::vector<MkAssets_tNativeTexture> MkRes_DynamicObjectTextures(int iPark);
// A sky's texture ("sky"): gradient and soft clouds by day, dark with a little cloud by night.
MkAssets_tNativeTexture MkRes_SkyTexture(int iSky, bool bNight);
// Registers every park's nested archives.
void MkRes_RegisterDynamicObjects(MkDisc_tContent* pContent);
