#include "src/render/StadiumStandIn.h"

#include <cstdio>
#include <cstring>

LightParams LightParamsDay;
LightParams LightParamsNight;
DO_sDynamicObj PF_DynamicObjects[PF_MAX_DYNAMIC_OBJECTS];
int PF_NumDynamicObjects = 0;
RpClump* pShadowGeoClump = nullptr;
RpWorld* pShadowWorld = nullptr;

namespace
{
// Recorded calls; read by tests and the gameset tool.
int _iSkyInitializations = 0;
char _acDefinition[64] = {};
int _iEmitterArrays = 0;
}  // namespace

void LightParams::clear()
{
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

void Ren_LightsSetLightParamsDay(const LightParams& params)
{
    LightParamsDay = params;
}

void Ren_LightsSetLightParamsNight(const LightParams& params)
{
    LightParamsNight = params;
}

void DO_Destroy(DO_sDynamicObj* dynamicObject)
{
    if (dynamicObject != nullptr)
    {
        *dynamicObject = DO_sDynamicObj{};
    }
}

int DO_InitializeSky()
{
    return ++_iSkyInitializations;
}

int DO_SkyInitializations()
{
    return _iSkyInitializations;
}

int DO_LoadDynamicObjectsFromDIRFile(const char* pName, const char*, char, int)
{
    std::snprintf(_acDefinition, sizeof _acDefinition, "%s", pName != nullptr ? pName : "");
    return 1;
}

const char* DO_LastDefinitionName()
{
    return _acDefinition;
}

void* BGEmitter_CreateEmitterArray()
{
    ++_iEmitterArrays;
    return &_iEmitterArrays;
}

void BGEmitter_DestroyEmitterArray()
{
    if (_iEmitterArrays > 0)
        --_iEmitterArrays;
}

void PMEmitter_CreateEmitterArray()
{
    ++_iEmitterArrays;
}

void PMEmitter_DestroyEmitterArray()
{
    if (_iEmitterArrays > 0)
        --_iEmitterArrays;
}

int StadiumStandIn_LiveEmitterArrays()
{
    return _iEmitterArrays;
}

namespace
{
int _bLoadScreenLights = 0;
int _bStadiumLights = 0;
}  // namespace

void Ren_LoadScreenLightsOpen()
{
    _bLoadScreenLights = 1;
}

void Ren_LoadScreenLightsClose()
{
    _bLoadScreenLights = 0;
}

void Ren_LightsOpen(const Game_tSettings*)
{
    _bStadiumLights = 1;
}

void Ren_LightsClose()
{
    _bStadiumLights = 0;
}

void LensFlare_Shutdown() {}

int Ren_LoadScreenLightsAreOpen()
{
    return _bLoadScreenLights;
}

int Ren_LightsAreOpen()
{
    return _bStadiumLights;
}

void _DrawDynamicSkyObjects(int) {}

void _DrawLoadableDynamicObjects(int) {}

void BGEmitter_Render() {}

void Shadow_RenderWorld(RpWorld*, int, RpLight*, int) {}
