#include "src/render/StadiumStandIn.h"

#include <cstdio>
#include <cstring>

DO_sDynamicObj PF_DynamicObjects[PF_MAX_DYNAMIC_OBJECTS];
int PF_NumDynamicObjects = 0;
RpClump* pShadowGeoClump = nullptr;
RpWorld* pShadowWorld = nullptr;

namespace
{
// Recorded calls; read by tests and the gameset tool.
int _iSkyInitializations = 0;
char _acDefinition[64] = {};
}  // namespace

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

void _DrawDynamicSkyObjects(int) {}

void _DrawLoadableDynamicObjects(int) {}

void Shadow_RenderWorld(RpWorld*, int, RpLight*, int) {}
