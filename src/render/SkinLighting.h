// Skin lighting: the lighting record of the skinned-mesh renderer and its conversion into the
// renderer's lighting table (colours 0 to 255 halved to the synthesizer's 128 = full).
#pragma once

#include "platform/rw/RwTypes.h"

#include <cstddef>

// The stadium lighting's LightParams has this layout. Colours in 0 to 255 steps.
struct RpSkinLightingParams
{
    RwV3d inf_dir;  // direction of the infinite (directional) light
    RwRGBAReal inf_diffuse_color;
    RwRGBAReal inf_bump_specular_color;
    RwUInt32 inf_bump_specular_power;
    RwRGBAReal inf_flat_specular_color;
    RwUInt32 inf_flat_specular_power;
    RwV3d hemi_axis;  // the hemisphere light's up axis
    RwRGBAReal hemi_top_color;
    RwRGBAReal hemi_bottom_color;
    RwReal self_shadow_ambient;
    RwReal skin_sat_fact;
    RwV3d fill_dir;
    RwRGBAReal fill_diffuse_color;
};
static_assert(sizeof(RpSkinLightingParams) == 148);
static_assert(offsetof(RpSkinLightingParams, hemi_axis) == 68);
static_assert(offsetof(RpSkinLightingParams, fill_dir) == 120);

// The renderer's lighting state. gDiffAxis is the negated light direction, gHemiAxis the
// hemisphere axis (fourth floats 0). colourData, per channel c with sky S, ground G, ambient A
// and directional D: row 0 (h.r, b.r, h.g, b.g), row 1 (h.b, b.b, depth scale, depth shift),
// row 2 (D.r, D.g, D.b, -), with h = (S - G) / 2 and b = (S + G) / 2 + A. The depth entries
// belong to the renderer (per model and per texture); the lighting never writes them.
extern float gDiffAxis[4];
extern float gHemiAxis[4];
extern float colourData[3][4];

// Fills Plights with the defaults: everything zero, then inf_dir (0, -1, -0), colours
// (0, 0, 0, 255), specular powers 31, hemi_axis (0, 1, 0), self_shadow_ambient 0.34,
// skin_sat_fact 0.24, fill_dir (0, -1, 0).
void RpSkinInitLightingParamsStruct(RpSkinLightingParams* Plights);
// Stores the parameters (null: the defaults) with inf_dir and hemi_axis normalised (fill_dir is
// kept as given) and hands them to the renderer.
void RpSkinSetLightingParams(const RpSkinLightingParams* Plights);
// Copies the stored parameters out; a null argument does nothing.
void RpSkinGetLightingParams(RpSkinLightingParams* Plights);

RwRGBAReal RwRGBARealInit(RwReal r, RwReal g, RwReal b, RwReal a);

// Sets gDiffAxis = -diffAxis and gHemiAxis = hemiAxis, each normalised by the rule below, and
// fills the colour entries of colourData. An axis whose squared length q is outside 0.99 to 1.01
// and above 0.01 is scaled by 1 / sqrt(q); a near-unit or near-zero one is left as it is.
void light_LightInit(const RwRGBAReal* skyColour, const RwRGBAReal* groundColour,
                     const RwRGBAReal* ambColour, const RwV3d* hemiAxis,
                     const RwRGBAReal* diffColour, const RwV3d* diffAxis);

namespace SkinGeneric::PS2
{
// light_LightInit from the stored parameters: sky and ground the hemisphere colours halved,
// ambient black, the directional colour halved.
void UpdateLightParams();
}  // namespace SkinGeneric::PS2
