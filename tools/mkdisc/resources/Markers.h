#pragma once
// The sample disc's marker models and the transition swipe. Markers are rigid, unlit (pre-lit
// vertex colours with alpha) and in centimetres with y up; the game draws them scaled by the
// draw instance's scale only, so a model's size is its size at scale 1. The swipe is a skinned
// clump of five layers (gleam and ball, badge, two swirls, background), each on its own node of
// one hierarchy, with an animation that flies the ball across the view.

#include <cstdint>
#include <vector>

#include "tools/mkdisc/assets/AssetWriter.h"

// Measures of the markers (centimetres unless named otherwise).
constexpr float MKMARKERS_CM_PER_FOOT = 30.48f;
constexpr float MKMARKERS_CATCH_RADIUS = 30.48f;    // 1 ft: the game scales it 4 to 10
constexpr float MKMARKERS_FIELDER_RADIUS = 9.144f;  // 0.3 ft: the game scales it 6 to 18
constexpr int MKMARKERS_FIELDER_NOTCHES = 3;
constexpr float MKMARKERS_SWING_RADIUS = 30.48f;   // 1 ft: scaled by the batter's contact radius
constexpr float MKMARKERS_PLATE_WIDTH_IN = 17.0f;  // home plate, the strike zone's width
constexpr float MKMARKERS_ZONE_HEIGHT_FT = 1.9f;
constexpr float MKMARKERS_SHADOW_RADIUS = 4.5f;  // a little over the ball's 3.69
constexpr float MKMARKERS_PENUMBRA_RADIUS = 7.0f;
constexpr float MKMARKERS_BALLZONE_RADIUS = 1.5f;  // drawn at scale 10
constexpr float MKMARKERS_CURSOR_ARM = 8.0f;       // the pitch cursor's half-width
// The swipe: five layers over 70 frames at 30 a second.
constexpr int MKMARKERS_SWIPE_LAYERS = 5;
constexpr int MKMARKERS_SWIPE_FRAMES = 70;
constexpr float MKMARKERS_SWIPE_FPS = 30.0f;
constexpr float MKMARKERS_SWIPE_HALF_WIDTH = 180.0f;  // covers the 0.29 window at 19 ft
constexpr float MKMARKERS_SWIPE_HALF_HEIGHT = 135.0f;
constexpr float MKMARKERS_SWIPE_FLIGHT = 230.0f;  // the ball's start and end, either side

enum MkMarkers_eModel
{
    MKMARKERS_CATCHCIRCLE,
    MKMARKERS_FIELDERCIRCLE,
    MKMARKERS_BATTINGCIRCLE,
    MKMARKERS_PITCHCIRCLE,
    MKMARKERS_STRIKEZONEBOTTOM,
    MKMARKERS_PITCHCURSOR,
    MKMARKERS_BALLSHADOW,
    MKMARKERS_BALLPENUMBRA,
    MKMARKERS_STRIKEZONE3D,
    MKMARKERS_BALLZONE3D,
    MKMARKERS_MODEL_COUNT
};

// The model's file name in the game archive.
const char* MkMarkers_FileName(MkMarkers_eModel eModel);
std::vector<uint8_t> MkMarkers_Model(MkMarkers_eModel eModel);

// "swipe3.dff" and "swipe3.anm"; the layers' colours are swatches of the texture
// MKMARKERS_SWIPE_TEXTURE of the game dictionary.
constexpr const char* MKMARKERS_SWIPE_TEXTURE = "swipe3";
MkAssets_tNativeTexture MkMarkers_SwipeTexture();
std::vector<uint8_t> MkMarkers_SwipeModel();
std::vector<uint8_t> MkMarkers_SwipeAnimation();
