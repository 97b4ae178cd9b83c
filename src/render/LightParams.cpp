// The skin lighting records of day and night and the one-vector basis of the lights' frames.

#include "src/render/Lights.h"

#include <cmath>
#include <cstring>

// Ren_LightsOpen and Ren_LightsSet read these records at the moment of the call, so a record
// replaced by a setter shows only after one of them runs again.
LightParams LightParamsDay;
LightParams LightParamsNight;

void LightParams::clear()
{
    // A field that is not assigned below stays zero.
    std::memset(static_cast<RpSkinLightingParams*>(this), 0, sizeof(RpSkinLightingParams));
    inf_dir = {0.422362f, -0.875212f, -0.23457f};
    inf_diffuse_color = {180, 180, 170, 255};
    inf_bump_specular_color = {46, 46, 48, 255};
    inf_bump_specular_power = 31;
    inf_flat_specular_color = {28, 25, 25, 255};
    inf_flat_specular_power = 31;
    hemi_axis = {0, 1, 0};
    hemi_top_color = {150, 175, 244, 255};
    hemi_bottom_color = {100, 72, 32, 255};
    self_shadow_ambient = 0.25f;
    skin_sat_fact = 0.2f;
    fill_dir = {0, -1, 0};
    fill_diffuse_color = {0, 0, 0, 255};
}

namespace
{
// Both records start with the defaults.
struct _tClearAtStart
{
    // Objects of one source file are initialised in the order of their definitions, so both
    // records above exist before this constructor clears them.
    _tClearAtStart()
    {
        LightParamsDay.clear();
        LightParamsNight.clear();
    }
} _clearAtStart;
}  // namespace

void Ren_LightsSetLightParamsDay(const LightParams& params)
{
    LightParamsDay = params;
}

void Ren_LightsSetLightParamsNight(const LightParams& params)
{
    LightParamsNight = params;
}

// Right is a helper axis with its part along `at` removed, and up is the cross product of at and
// right. For at = (0, -1, 0), x and z tie, the helper stays z, right becomes (0, 0, 1) and up (-1,
// 0, 0).
RwMatrix* RwMatrixCreateBasis(RwMatrix* Pmatrix, const RwV3d* at)
{
    // Copied first, so `at` may point into the matrix written below.
    const RwV3d a = *at;
    if (a.x * a.x + a.y * a.y + a.z * a.z < 1e-12f)
        return Pmatrix;
    const float ax = std::fabs(a.x), ay = std::fabs(a.y), az = std::fabs(a.z);
    RwV3d axis = {0.0f, 0.0f, 1.0f};
    if (ax < ay && ax < az)
        axis = {1.0f, 0.0f, 0.0f};
    else if (ay < ax && ay < az)
        axis = {0.0f, 1.0f, 0.0f};
    // Gives a right angle only when a has unit length; nothing here normalises it.
    auto orthogonal = [&a](const RwV3d& v)
    {
        const float d = v.x * a.x + v.y * a.y + v.z * a.z;
        return RwV3d{v.x - a.x * d, v.y - a.y * d, v.z - a.z * d};
    };
    RwV3d right = orthogonal(axis);
    float len = std::sqrt(right.x * right.x + right.y * right.y + right.z * right.z);
    if (len < 1e-6f)
    {
        // An at along the chosen axis itself (only z can be chosen so): x completes it.
        right = orthogonal({1.0f, 0.0f, 0.0f});
        len = std::sqrt(right.x * right.x + right.y * right.y + right.z * right.z);
    }
    right = {right.x / len, right.y / len, right.z / len};
    Pmatrix->right = right;
    Pmatrix->up = {a.y * right.z - a.z * right.y, a.z * right.x - a.x * right.z,
                   a.x * right.y - a.y * right.x};
    Pmatrix->at = a;
    // The vectors were written directly, so the kit has to refresh what it records about the
    // matrix.
    RwMatrixUpdate(Pmatrix);
    return Pmatrix;
}
