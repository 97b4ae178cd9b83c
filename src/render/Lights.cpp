// The kit's world lights of a game and of the loading screen, and the skin lighting they hand to
// the skinned-mesh renderer.

#include "src/render/Lights.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/rw/RpWorld.h"
#include "platform/rw/RwFrame.h"
#include "src/core/main/Main.h"
#include "src/game/Game.h"
#include "src/render/CameraEffects.h"
#include "src/render/RenderGame.h"

RpLight* Ren_pRpLightAmbient = nullptr;
RpLight* Ren_pRpLightDirectionalB = nullptr;
RpLight* Ren_pRpLightGroundReflection = nullptr;
RpLight* Ren_pRpLoadScreenLightAmbient = nullptr;
RpLight* Ren_pRpLoadScreenLightDirectional[2] = {nullptr, nullptr};

namespace
{

// Kit colours, components 0 to 1: day, then night.
constexpr RwRGBAReal Light_Ambient[2] = {{0.3f, 0.3f, 0.3f, 1.0f}, {0.35f, 0.35f, 0.35f, 1.0f}};
constexpr RwRGBAReal Light_Second[2] = {{0.51f, 0.61f, 0.88f, 1.0f}, {0.4f, 0.4f, 0.4f, 1.0f}};
constexpr RwRGBAReal Light_Ground[2] = {{0.45f, 0.3f, 0.05f, 1.0f}, {0.1f, 0.1f, 0.1f, 1.0f}};
// One angle per condition, used for both turns of the second light: about axis 1, then about axis
// 2.
constexpr float Light_Second_Axis2_Rotation[2] = {-140.0f, -140.0f};
constexpr RwV3d Light_Rotation_Axis1 = {0.0f, 1.0f, 0.0f};
constexpr RwV3d Light_Rotation_Axis2 = {1.0f, 0.0f, 0.0f};

constexpr RwRGBAReal kLoadAmbient = {0.15f, 0.15f, 0.15f, 1.0f};
constexpr RwRGBAReal kLoadDirectional[2] = {{0.9f, 0.81f, 0.98f, 1.0f}, {0.7f, 0.6f, 0.6f, 1.0f}};
constexpr RwV3d kLoadAxis1 = {0.0f, 0.0f, -1.0f};
constexpr RwV3d kLoadAxis2 = {1.0f, 0.0f, 0.0f};
constexpr float kLoadAngle1 = 80.0f, kLoadAngle2 = 45.0f;

// Two numberings of the same choice. The first pair is the settings' condition and also indexes
// the colour tables above, so it must stay 0 and 1; the second pair is what Ren_LightsSet accepts.
enum
{
    CONDITION_DAY = 0,
    CONDITION_NIGHT = 1,
    LIGHTS_DAY = 100,
    LIGHTS_NIGHT = 110
};

// Compares the squared length, so a vector shorter than about a millionth counts as zero.
bool _Zero(const RwV3d& v)
{
    return v.x * v.x + v.y * v.y + v.z * v.z < 1e-12f;
}

// Hands a record to the skin renderer: the kit's defaults with the fields from inf_dir through
// skin_sat_fact replaced (the fill light keeps the defaults). A zero direction or axis keeps the
// default one.
void _SetSkinLighting(const LightParams& params)
{
    RpSkinLightingParams p;
    RpSkinInitLightingParamsStruct(&p);
    // Saved before the copy below overwrites them.
    const RwV3d defaultDir = p.inf_dir, defaultAxis = p.hemi_axis;
    // Depends on the declaration order of RpSkinLightingParams: a field moved to or behind
    // fill_dir would no longer reach the renderer.
    std::memcpy(&p, &params, offsetof(RpSkinLightingParams, fill_dir));
    if (_Zero(p.inf_dir))
        p.inf_dir = defaultDir;
    if (_Zero(p.hemi_axis))
        p.hemi_axis = defaultAxis;
    RpSkinSetLightingParams(&p);
}

// Answers null when the kit makes no light. The frame, null for an ambient light, stays with the
// light until _Destroy takes both down. Without a main world the light is made but belongs to no
// world.
RpLight* _Light(RwInt32 type, const RwRGBAReal& colour, RwFrame* frame)
{
    RpLight* light = RpLightCreate(type);
    if (light == nullptr)
        return nullptr;
    RpLightSetColor(light, &colour);
    if (frame != nullptr)
        RpLightSetFrame(light, frame);
    if (RpWorld* world = Mn_GetWorldMain())
        RpWorldAddLight(world, light);
    return light;
}

// Takes the pointer by reference and nulls it, so a second call does nothing and the null tests of
// the open functions make the light anew.
void _Destroy(RpLight*& light)
{
    if (light == nullptr)
        return;
    if (RpWorld* world = Mn_GetWorldMain())
        RpWorldRemoveLight(world, light);
    // Fetched while the light still exists: destroying a light does not destroy its frame, and the
    // frame must be detached before it goes.
    RwFrame* frame = RpLightGetFrame(light);
    RpLightSetFrame(light, nullptr);
    RpLightDestroy(light);
    if (frame != nullptr)
        RwFrameDestroy(frame);
    light = nullptr;
}

// The main light's frame turned so that it shines along the record's direction.
void _AimMain(const LightParams& params)
{
    // With the game lights closed there is nothing to turn, and Ren_LightsSet then changes the
    // skin lighting alone.
    RwFrame* frame =
        Ren_pRpLightDirectionalA != nullptr ? RpLightGetFrame(Ren_pRpLightDirectionalA) : nullptr;
    if (frame == nullptr)
        return;
    RwMatrixCreateBasis(RwFrameGetMatrix(frame), &params.inf_dir);
    // The matrix was changed behind the kit's back; this marks the frame so that the light picks
    // up the new direction.
    RwFrameUpdateObjects(frame);
}

}  // namespace

void Ren_LightsOpen(const Game_tSettings* pGameSettings)
{
    // Comes before the condition test, so it runs for every condition and for null settings too.
    LensFlare_TextureLoad(pGameSettings);
    const int condition = pGameSettings != nullptr ? pGameSettings->iCondition : -1;
    if (condition != CONDITION_DAY && condition != CONDITION_NIGHT)
        return;
    const LightParams& params = condition == CONDITION_DAY ? LightParamsDay : LightParamsNight;
    // The main light alone decides whether an old set is closed. The null tests below then make
    // just the lights that are absent.
    if (Ren_pRpLightDirectionalA != nullptr)
        Ren_LightsClose();
    _SetSkinLighting(params);
    if (Ren_pRpLightAmbient == nullptr)
        Ren_pRpLightAmbient = _Light(rpLIGHTAMBIENT, Light_Ambient[condition], nullptr);
    if (Ren_pRpLightDirectionalA == nullptr)
    {
        // The record's bytes become the kit's 0 to 1 range: the default 180, 180, 170 gives about
        // 0.71, 0.71, 0.67.
        const RwRGBAReal c = {
            params.inf_diffuse_color.red / 255.0f, params.inf_diffuse_color.green / 255.0f,
            params.inf_diffuse_color.blue / 255.0f, params.inf_diffuse_color.alpha / 255.0f};
        RwFrame* frame = RwFrameCreate();
        if (frame != nullptr)
        {
            RwMatrixCreateBasis(RwFrameGetMatrix(frame), &params.inf_dir);
            RwFrameUpdateObjects(frame);
        }
        Ren_pRpLightDirectionalA = _Light(rpLIGHTDIRECTIONAL, c, frame);
    }
    if (Ren_pRpLightDirectionalB == nullptr)
    {
        RwFrame* frame = RwFrameCreate();
        if (frame != nullptr)
        {
            const float angle = Light_Second_Axis2_Rotation[condition];
            // The first turn replaces the frame's matrix and the second is applied after it;
            // swapping the two would aim the light elsewhere.
            RwFrameRotate(frame, &Light_Rotation_Axis1, angle, rwCOMBINEREPLACE);
            RwFrameRotate(frame, &Light_Rotation_Axis2, angle, rwCOMBINEPOSTCONCAT);
        }
        Ren_pRpLightDirectionalB = _Light(rpLIGHTDIRECTIONAL, Light_Second[condition], frame);
    }
    if (Ren_pRpLightGroundReflection == nullptr)
    {
        RwFrame* frame = RwFrameCreate();
        // A directional light shines along its frame's at vector, +z in a new frame. Turning by
        // -90 degrees about x points it along +y, so this light shines straight up.
        if (frame != nullptr)
            RwFrameRotate(frame, &Light_Rotation_Axis2, -90.0f, rwCOMBINEREPLACE);
        Ren_pRpLightGroundReflection = _Light(rpLIGHTDIRECTIONAL, Light_Ground[condition], frame);
    }
}

void Ren_LightsSet(int condition)
{
    if (condition != LIGHTS_DAY && condition != LIGHTS_NIGHT)
        return;
    const LightParams& params = condition == LIGHTS_DAY ? LightParamsDay : LightParamsNight;
    // The world lights keep the colours they were opened with; besides the skin lighting, only the
    // main light's direction changes here.
    _SetSkinLighting(params);
    _AimMain(params);
}

void Ren_LightsClose()
{
    // The skin lighting handed over last stays in the renderer; closing touches the world lights
    // only.
    _Destroy(Ren_pRpLightDirectionalA);
    _Destroy(Ren_pRpLightDirectionalB);
    _Destroy(Ren_pRpLightGroundReflection);
    _Destroy(Ren_pRpLightAmbient);
}

void Ren_LoadScreenLightsOpen()
{
    if (Ren_pRpLoadScreenLightAmbient == nullptr)
        Ren_pRpLoadScreenLightAmbient = _Light(rpLIGHTAMBIENT, kLoadAmbient, nullptr);
    for (int i = 0; i < 2; ++i)
    {
        // A light that is already open is kept, and for the first one the skin lighting is then
        // not set again.
        if (Ren_pRpLoadScreenLightDirectional[i] != nullptr)
            continue;
        RwFrame* frame = RwFrameCreate();
        if (frame != nullptr)
        {
            // Both lights get the same two turns and differ only in colour. The first turn is
            // about the at axis and leaves the direction alone; the second tips it 45 degrees, to
            // about (0, -0.71, 0.71).
            RwFrameRotate(frame, &kLoadAxis1, kLoadAngle1, rwCOMBINEREPLACE);
            RwFrameRotate(frame, &kLoadAxis2, kLoadAngle2, rwCOMBINEPOSTCONCAT);
        }
        Ren_pRpLoadScreenLightDirectional[i] =
            _Light(rpLIGHTDIRECTIONAL, kLoadDirectional[i], frame);
        if (i == 0 && frame != nullptr)
        {
            // The characters of the loading screen are lit from the first light's direction.
            LightParams p = LightParamsDay;
            // Asking for the LTM brings it up to date, so both turns are in it. The change goes to
            // a local copy and leaves the day record as it was.
            p.inf_dir = RwFrameGetLTM(frame)->at;
            _SetSkinLighting(p);
        }
    }
}

void Ren_LoadScreenLightsClose()
{
    _Destroy(Ren_pRpLoadScreenLightDirectional[0]);
    _Destroy(Ren_pRpLoadScreenLightDirectional[1]);
    _Destroy(Ren_pRpLoadScreenLightAmbient);
}
