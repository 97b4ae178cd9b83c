#pragma once
// What the resource manager's stadium loading calls of the renderer: the skin lighting records of
// day and night, the environment map, the sky and dynamic objects, the
// alpha-sorted atomics and the shadow world (stand-in until those are built: each records what it
// is given).

#include "platform/rw/RwTypes.h"
#include "src/render/CameraEffects.h"
#include "src/render/Lights.h"
#include "src/render/SkinLighting.h"

struct RpClump;
struct RpWorld;
struct RwTexture;

// One stadium dynamic object.
struct DO_sDynamicObj
{
    int32_t iType;  // 0: free
};
constexpr int PF_MAX_DYNAMIC_OBJECTS = 64;
extern DO_sDynamicObj PF_DynamicObjects[PF_MAX_DYNAMIC_OBJECTS];
extern int PF_NumDynamicObjects;
void DO_Destroy(DO_sDynamicObj* dynamicObject);

// Creates the sky object from the resource manager's sky (recorded: how often it was asked).
int DO_InitializeSky();
int DO_SkyInitializations();
// Builds the stadium's dynamic objects from its INI file (recorded: the INI name and letter).
int DO_LoadDynamicObjectsFromDIRFile(const char* pName, const char* stadiumName, char condition,
                                     int hDirFile);
const char* DO_LastDefinitionName();

// The stadium's sky objects and its loadable dynamic objects, drawn inside the opaque world pass
// with the given mode (nothing yet).
void _DrawDynamicSkyObjects(int iMode);
void _DrawLoadableDynamicObjects(int iMode);
struct RpLight;
// Projected shadows on the shadow world (nothing yet).
void Shadow_RenderWorld(RpWorld* pWorld, int iFlags, RpLight* pLight, int iFrame);

// The shadow geometry clump and the shadow world, set by the stadium loading.
extern RpClump* pShadowGeoClump;
extern RpWorld* pShadowWorld;
