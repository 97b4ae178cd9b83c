/*
 * Keeps the skin lighting settings and derives from them the axis and colour arrays declared at
 * the top. Setting the parameters stores a copy, normalises two of its directions and then calls
 * UpdateLightParams, which halves the colours and hands them to light_LightInit to fill the
 * arrays. A change to the stored record reaches the arrays through that update alone.
 */
#include "src/render/SkinLighting.h"

#include <cmath>
#include <cstring>

float gDiffAxis[4];
float gHemiAxis[4];
float colourData[3][4];

namespace
{

// Cleared by the program's static initialisation; set through RpSkinSetLightingParams.
RpSkinLightingParams _params;

// The light rule: near-unit vectors are not touched, near-zero ones are not scaled up.
void _Normalise(float* v)
{
    const float q = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
    // The test is on the squared length: (0, 2, 0) gives 4 and is scaled by 0.5, while a vector of
    // length 0.1 or less stays as it is, which also avoids dividing by zero.
    if ((q < 0.99f || q > 1.01f) && q > 0.01f)
    {
        const float k = 1.0f / std::sqrt(q);
        v[0] *= k;
        v[1] *= k;
        v[2] *= k;
    }
}

void _Normalise(RwV3d& v)
{
    float a[3] = {v.x, v.y, v.z};
    _Normalise(a);
    v = {a[0], a[1], a[2]};
}

RwRGBAReal _Half(const RwRGBAReal& c)
{
    return RwRGBARealInit(c.red * 0.5f, c.green * 0.5f, c.blue * 0.5f, c.alpha * 0.5f);
}

}  // namespace

RwRGBAReal RwRGBARealInit(RwReal r, RwReal g, RwReal b, RwReal a)
{
    return {r, g, b, a};
}

void RpSkinInitLightingParamsStruct(RpSkinLightingParams* Plights)
{
    if (Plights == nullptr)
        return;
    // Fields not assigned below stay zero.
    std::memset(Plights, 0, sizeof(*Plights));
    const RwRGBAReal black = RwRGBARealInit(0.0f, 0.0f, 0.0f, 255.0f);
    Plights->inf_dir = {0.0f, -1.0f, -0.0f};
    Plights->inf_diffuse_color = black;
    Plights->inf_bump_specular_color = black;
    Plights->inf_bump_specular_power = 31;
    Plights->inf_flat_specular_color = black;
    Plights->inf_flat_specular_power = 31;
    Plights->hemi_axis = {0.0f, 1.0f, 0.0f};
    Plights->hemi_top_color = black;
    Plights->hemi_bottom_color = black;
    Plights->self_shadow_ambient = 0.34f;
    Plights->skin_sat_fact = 0.24f;
    Plights->fill_dir = {0.0f, -1.0f, 0.0f};
    Plights->fill_diffuse_color = black;
}

void RpSkinSetLightingParams(const RpSkinLightingParams* Plights)
{
    // Null restores the defaults. Either way the directions are normalised before the update, so
    // RpSkinGetLightingParams may return them scaled differently from those passed in.
    if (Plights == nullptr)
        RpSkinInitLightingParamsStruct(&_params);
    else
        _params = *Plights;
    _Normalise(_params.inf_dir);
    _Normalise(_params.hemi_axis);
    SkinGeneric::PS2::UpdateLightParams();
}

void RpSkinGetLightingParams(RpSkinLightingParams* Plights)
{
    if (Plights != nullptr)
        *Plights = _params;
}

void light_LightInit(const RwRGBAReal* skyColour, const RwRGBAReal* groundColour,
                     const RwRGBAReal* ambColour, const RwV3d* hemiAxis,
                     const RwRGBAReal* diffColour, const RwV3d* diffAxis)
{
    // The diffuse axis is negated, so the default direction (0, -1, 0) becomes an axis pointing
    // up; the hemisphere axis keeps its sign.
    gDiffAxis[0] = -diffAxis->x;
    gDiffAxis[1] = -diffAxis->y;
    gDiffAxis[2] = -diffAxis->z;
    gDiffAxis[3] = 0.0f;
    gHemiAxis[0] = hemiAxis->x;
    gHemiAxis[1] = hemiAxis->y;
    gHemiAxis[2] = hemiAxis->z;
    gHemiAxis[3] = 0.0f;
    _Normalise(gDiffAxis);
    _Normalise(gHemiAxis);
    const RwRGBAReal &S = *skyColour, &G = *groundColour, &A = *ambColour, &D = *diffColour;
    // Each channel is stored as half the difference and the midpoint of sky and ground, so scale *
    // t + midpoint runs from ground at t = -1 to sky at t = 1. Sky 100 and ground 40 give 30 and
    // 70; ambient is added to the midpoint.
    colourData[0][0] = (S.red - G.red) * 0.5f;
    colourData[0][1] = (S.red + G.red) * 0.5f + A.red;
    colourData[0][2] = (S.green - G.green) * 0.5f;
    colourData[0][3] = (S.green + G.green) * 0.5f + A.green;
    colourData[1][0] = (S.blue - G.blue) * 0.5f;
    colourData[1][1] = (S.blue + G.blue) * 0.5f + A.blue;
    colourData[2][0] = D.red;
    colourData[2][1] = D.green;
    colourData[2][2] = D.blue;
}

void SkinGeneric::PS2::UpdateLightParams()
{
    // Halving turns a channel of 255 into 127.5. Ambient is passed as zero, so the midpoints come
    // from sky and ground alone.
    const RwRGBAReal sky = _Half(_params.hemi_top_color);
    const RwRGBAReal ground = _Half(_params.hemi_bottom_color);
    const RwRGBAReal amb = RwRGBARealInit(0.0f, 0.0f, 0.0f, 0.0f);
    const RwRGBAReal diff = _Half(_params.inf_diffuse_color);
    light_LightInit(&sky, &ground, &amb, &_params.hemi_axis, &diff, &_params.inf_dir);
}
