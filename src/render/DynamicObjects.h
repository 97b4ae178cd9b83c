#pragma once
// Stadium dynamic objects: animated scenery beside the static world (flags and scoreboard pieces
// moved by bone animation, signs that flip textures, fireworks of particles) and the sky dome.
// Each object owns up to three techniques, a trigger type saying how its animation runs and a
// mask of baseball events that start it. The objects' clock runs at half the game clock: they
// advance on every second update by the time of both.
//
// Records and file-name copies come from the active linear heap ("dynamic objects") and go with
// the stadium's heap phase.

#include <cstdint>

#include "src/core/util/Event.h"

struct RpAtomic;
struct RpClump;
struct sParticleSystem;
struct tag_HierarchicalAnimation;
struct tag_TextureAnimation;

// Technique bits of iTechTypes.
enum : uint32_t
{
    DO_TECH_HANIM = 1,
    DO_TECH_PARTICLES = 2,
    DO_TECH_TEXANIM = 4,
};

// Trigger types (the definition files' words).
enum : uint32_t
{
    DO_TRIGGER_NONE = 0,
    DO_TRIGGER_LOOPING = 1,                  // "Looping"
    DO_TRIGGER_BACKANDFORTH = 2,             // "BackAndForth"
    DO_TRIGGER_TRIGGERED = 3,                // "Triggered"
    DO_TRIGGER_TRIGGEREDBACKANDFORTH = 4,    // "TriggeredBackAndForth"
    DO_TRIGGER_LOOPINGFORDURATION = 5,       // "TriggeredLoopingForDuration"
    DO_TRIGGER_BACKANDFORTHFORDURATION = 6,  // "TriggeredBackAndForthForDuration"
    DO_TRIGGER_INCREMENTONE = 7,             // "TriggerIncrementOne"
    DO_TRIGGER_DECREMENTONE = 8,             // "TriggerDecrementOne"
};

// Baseball trigger event bits.
enum : uint32_t
{
    DO_EVENT_BEGINGAME = 0x1,
    DO_EVENT_TOPOFINNING = 0x2,
    DO_EVENT_BOTTOMOFINNING = 0x4,
    DO_EVENT_SEVENTHINNING = 0x8,
    DO_EVENT_HOMEBASEHIT = 0x10,
    DO_EVENT_VISITORBASEHIT = 0x20,
    DO_EVENT_HOMEHOMERUN = 0x40,
    DO_EVENT_VISITORHOMERUN = 0x80,
    DO_EVENT_HOMEWINGAME = 0x100,
    DO_EVENT_VISITORWINGAME = 0x200,
    DO_EVENT_BALLINCREMENT = 0x1000,
    DO_EVENT_STRIKEINCREMENT = 0x2000,
    DO_EVENT_NEWBATTER = 0x8000,
    DO_EVENT_HOMERUNINCREMENT = 0x10000,
    DO_EVENT_VISITORRUNINCREMENT = 0x20000,
    DO_EVENT_ERROR = 0x1000000,
    DO_EVENT_NORESETONCOMPLETION = 0x80000000u,  // a flag: not rewound when it stops
};

// The cut-scene categories the objects react to (the second parameter of a cut-scene start).
enum : int32_t
{
    DO_CUTSCENE_STARTOFGAME = 1,
    DO_CUTSCENE_ENDOFGAME = 4,
    DO_CUTSCENE_HOMERUN = 57,
};

// Bits of iAnimStateFlags.
enum : uint32_t
{
    DO_ANIMSTATE_ANIMATING = 0x1,
    DO_ANIMSTATE_BIT2 = 0x4,
};

struct DO_sDynamicObjectFileData
{
    char* fileName;  // heap copy of a file name of the definition file
};

struct sDO_HAnim
{
    uint32_t iTriggerTypeFlags;
    uint32_t iTriggerEventMask;
    DO_sDynamicObjectFileData pGeomFileData;
    DO_sDynamicObjectFileData pAnimFileData;
    tag_HierarchicalAnimation* hierarchicalAnim;
    float rUpdateDuration;  // object-clock seconds
    float rAccum;
    int32_t bMatricesValid;
};

struct DO_sTexAnim
{
    uint32_t numberOfTexAnims;
    DO_sDynamicObjectFileData pGeomFileData;
    tag_TextureAnimation** texAnims;
    uint32_t iTriggerTypeFlags;  // shared by every sequence
    uint32_t iTriggerEventMask;
    int32_t bWasInited;
    int32_t bNeedToRender;  // 0: the flip-book only re-textures another technique's model
    float rAccum;
    float rUpdateDuration;
};

struct DO_sParticleSystem
{
    DO_sDynamicObjectFileData pGeomFileData;
    DO_sDynamicObjectFileData pTextureFileData;
    float rUpdateDuration;
    float rStartOffset;
    float rEndOffset;
    float rBurstTimer;
    float rAccum;
    sParticleSystem* particleSystem;
    uint32_t iTriggerTypeFlags;
    uint32_t iTriggerEventMask;
    int32_t bWasInited;
    int32_t bNeedToRender;
};

struct DO_sDynamicObj
{
    uint32_t iTechTypes;
    char objectName[128];
    RpClump* pDrawObjectClump;
    uint32_t iAnimStateFlags;
    char* pTexturePath;
    float fAnimationSpeed;
    float fRecordingStart, fRecordingEnd, fTimeDelta;
    sDO_HAnim* hAnim;
    DO_sTexAnim* texAnim;
    DO_sParticleSystem* particles;
};

constexpr int PF_MAX_DYNAMIC_OBJECTS = 64;
// Filled from index 0 without gaps; the first null entry ends the table.
extern DO_sDynamicObj* PF_DynamicObjects[PF_MAX_DYNAMIC_OBJECTS];
extern uint32_t PF_NumDynamicObjects;
extern DO_sDynamicObj PF_CurrDynamicSky;

// ---- the runtime ----
void DO_InitSystem();
int _DO_Event_Callback(Event_structEvent* pEvent);
void DO_Initialize(DO_sDynamicObj* object, uint32_t techType);
void DO_StartAnimating(DO_sDynamicObj* object);
void DO_StopAnimating(DO_sDynamicObj* object);
int DO_IsAnimating(const DO_sDynamicObj* object);
void DO_SetTriggerType(DO_sDynamicObj* object, uint32_t techType, const char* triggerType);
uint32_t DO_SetBaseballTriggerEvent(uint32_t evtMask, const char* triggerEvent);
void DO_CaptureGenericEvent(DO_sDynamicObj* object, uint32_t events);
void DO_KillGenericEvent(DO_sDynamicObj* object, uint32_t events);
void DO_CaptureBaseballGameBeginEvent();
void DO_CaptureBaseballHomerunEvents(int home);
void DO_KillBaseballHomerunEvents();
void DO_CaptureBaseballGameOverEvent(int homeRuns, int visitorRuns);
void DO_CaptureBaseballErrorEvent();
void DO_CaptureBaseballNewBatterChangeEvent();
void DO_Reset(DO_sDynamicObj* object);
void DO_ObjAdvanceHAnimation(DO_sDynamicObj* object, float fTimeDelta);
void DO_ObjAdvanceTexAnimation(DO_sDynamicObj* object, float fTimeDelta);
void DO_ObjAdvanceParticleSystem(DO_sDynamicObj* object, float fTimeDelta);
void DO_UpdateDynamicObjects(float seconds);
// Restarts the half-rate clock (a new stadium or a test).
void DO_ResetClock();
void DO_Render(DO_sDynamicObj* object);
void _DrawDynamicSkyObjects(int iMode);
// Bit 1: the models; bit 4: the particles.
void _DrawLoadableDynamicObjects(int iFrame);
int DO_InitializeSky();
void DO_Destroy(DO_sDynamicObj* object);
RpAtomic* DO_UnsetLightingFlagOnGeometryCB(RpAtomic* atomic, void* data);
DO_sDynamicObj* DO_GetDOForAlreadyLoadedClump(DO_sDynamicObj** table, int count,
                                              const char* modelName);

// ---- the definition-file loader ----
// Builds PF_DynamicObjects from the resource manager's parsed "%s%c_DO.ini" and the models and
// animations it loaded; the parameters are not used. Returns 0.
int DO_LoadDynamicObjectsFromDIRFile(const char* pName, const char* stadiumName, char condition,
                                     int hDirFile);
// The same from the given resource manager's file and data.
class ClResource;
int DO_LoadDynamicObjectsFromResource(ClResource* res);
// The sky from the given resource manager's sky model and animation.
int DO_InitializeSkyFromResource(ClResource* res);
