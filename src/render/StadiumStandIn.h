#pragma once
// What the resource manager's stadium loading calls of the renderer: the projected shadows on the
// shadow world (stand-in until they are built).

#include "platform/rw/RwTypes.h"
#include "src/render/CameraEffects.h"
#include "src/render/Lights.h"
#include "src/render/SkinLighting.h"

struct RpClump;
struct RpWorld;
struct RwTexture;

struct RpLight;
// Projected shadows on the shadow world (the shadow manager).
void Shadow_RenderWorld(RpWorld* pWorld, int iFlags, RpLight* pLight, int iFrame);

// The shadow geometry clump and the shadow world, set by the stadium loading.
extern RpClump* pShadowGeoClump;
extern RpWorld* pShadowWorld;
