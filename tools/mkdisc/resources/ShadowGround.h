#pragma once
// "shadowg.dff": the ground the players' projected shadows fall on, in feet with z up (the
// resource manager turns and scales it into the kit's centimetres): 20 ft cells over the
// infield, 40 ft cells out to 420 ft from home, and the pitcher's mound as the park models shape
// it, so a shadow lies on what is drawn.

#include <cstdint>
#include <vector>

constexpr float MkRes_kShadowFineCell = 20.0f;  // over the infield
constexpr float MkRes_kShadowFineMin = -40.0f;  // the infield square, both axes
constexpr float MkRes_kShadowFineMax = 160.0f;
constexpr float MkRes_kShadowCoarseCell = 40.0f;  // beyond it
constexpr float MkRes_kShadowGroundMin = -40.0f;  // the whole square, both axes
constexpr float MkRes_kShadowGroundMax = 440.0f;
constexpr float MkRes_kShadowReach = 420.0f;   // cells wholly farther from home are left out
constexpr float MkRes_kShadowMoundRim = 0.1f;  // the park models' mound rim, above the grass
constexpr int MkRes_kShadowMoundSegments = 16;

std::vector<uint8_t> MkRes_ShadowGround();
