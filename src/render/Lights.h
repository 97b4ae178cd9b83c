#pragma once
// Stadium lights and skin lighting: the day and night lighting records of the skinned-mesh
// renderer (overwritten from a park's lights INI), the kit's world lights of a game (ambient,
// main, second and ground reflection) and the loading screen's lights.

#include "platform/rw/RwTypes.h"
#include "src/render/SkinLighting.h"

struct Game_tSettings;
struct RpLight;

// The skin renderer's lighting record of one condition; colours 0 to 255, directions in the kit's
// axes.
struct LightParams : RpSkinLightingParams
{
    // Every byte zero, then the defaults (the main light from high behind the first-base side).
    void clear();
};

// Cleared at static initialisation; replaced whole by the setters.
extern LightParams LightParamsDay;
extern LightParams LightParamsNight;
void Ren_LightsSetLightParamsDay(const LightParams& params);
void Ren_LightsSetLightParamsNight(const LightParams& params);

// The world lights of the game (null while closed). The main light's direction serves the
// shadows and the draw handler.
extern RpLight* Ren_pRpLightAmbient;
extern RpLight* Ren_pRpLightDirectionalA;  // the main light
extern RpLight* Ren_pRpLightDirectionalB;  // the second light
extern RpLight* Ren_pRpLightGroundReflection;
extern RpLight* Ren_pRpLoadScreenLightAmbient;
extern RpLight* Ren_pRpLoadScreenLightDirectional[2];

// The game's lights for the settings' condition (0 day, 1 night; any other makes none and leaves
// the skin lighting as it is), after the lens-flare textures; lights already open are closed
// first. Called when game initialisation finishes.
void Ren_LightsOpen(const Game_tSettings* pGameSettings);
// The skin lighting of condition 100 (day) or 110 (night), the main light turned to it; any other
// value does nothing.
void Ren_LightsSet(int condition);
// Removes and destroys the main, second, ground and ambient lights; safe at any time.
void Ren_LightsClose();
void Ren_LoadScreenLightsOpen();
void Ren_LoadScreenLightsClose();

// A kit matrix whose at vector is `at` (unit length), right and up completing it from the axis
// along which `at` is smallest (x instead when `at` lies along that axis); the position is kept.
// A zero `at` leaves the matrix as it is.
RwMatrix* RwMatrixCreateBasis(RwMatrix* Pmatrix, const RwV3d* at);
