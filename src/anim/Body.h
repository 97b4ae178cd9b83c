#pragma once
// The drawable body of a character: its animation state, type, level of detail and animator
// (stand-in until bodies, uniforms, heads and the animator pool are built).

#include <cstdint>

#include "src/anim/CharAnim.h"

struct Stats_tDBForm;
struct RpClump;
struct Ren_tRender;

enum Body_eModel : uint8_t
{
    BODY_MODEL_PLAYER = 0,
    BODY_MODEL_CATCHER = 1,
    BODY_MODEL_MANAGER = 2,
    BODY_MODEL_PLATEUMP = 3,
    BODY_MODEL_BASEUMP = 4,
    BODY_MODELS = 5,
};

struct _Animator_tAnimatorResource
{
    int32_t bUsed;
};

struct _Body_tBody
{
    _CharAnim_tCharAnim anim;
    int32_t iType;  // Char_eType
    Body_eModel iModel;
    int32_t iLOD;             // chosen this frame; -1 until the first choice
    int32_t iForcedLOD;       // -1, or a level that overrides the choice
    float fDistanceToCamera;  // zoom-scaled squared distance, square feet
    int32_t bInCameraTest;
    int32_t bAnimateDone;  // the skinned models were prepared for drawing this frame
    _Animator_tAnimatorResource* pAnimatorResource;  // held while the character is active
    // Head tracking (the head's own record comes with the heads): the point the head follows
    // on joint 60, and the seconds over which it blends in (tracking) or out.
    int32_t bHeadTracking;
    Vector3_tVector vectorHeadTarget;
    float fHeadBlendTime;
};

// Animator pool of up to 48 slots; game initialisation empties it.
constexpr int BODY_ANIMATOR_SLOTS = 48;
void DataBody_RwAnimatorBodyInit(int iSlots);
// Empties the pool again (game teardown).
void DataBody_RwAnimatorBodyDestroy();

struct Game_tSettings;
// Loading stages of a game: the body models, the field's and the HUD's skinned instances
// (resumable: the next step, 0 when done); the draw-skin list; the models' release at teardown.
int DataBody_RwLoad(int iIteration, Game_tSettings* psettings);
int DataBody_InitWorldDrawSkins(int iIteration, Game_tSettings* psettings);
int DataBody_InitHUDDrawSkins(int iIteration, Game_tSettings* psettings);
void DataBody_InitDrawSkinList();
void DataBody_RwUnLoad();
// Animators in use.
int DataBody_AnimatorsInUse();

void Body_Init(_Body_tBody* pbody, int iType, Body_eModel eModel, const Stats_tDBForm* pstats);
void Body_Destroy(_Body_tBody* pbody);
// Takes an animator from the pool (none left: a diagnostic, and the body keeps none).
void Body_AnimatorNew(_Body_tBody* pbody);
void Body_AnimatorDelete(_Body_tBody* pbody);
// Per-frame reset of the draw state; clears bAnimateDone.
void Body_TopOfFrameInit(_Body_tBody* pbody);

// The high-detail skeleton's parent map (stand-in: every joint under the root).
constexpr int DATABODY_HIER_HIGH_JOINTS = 65;
extern int DataBody_aiHierHighParentMap[DATABODY_HIER_HIGH_JOINTS];

// Drawing. Body_Animate prepares a body in view of the scene's camera once a frame;
// Body_DrawDeferred queues a body for Body_FlushDeferred, which draws the queue in order;
// Body_Draw draws at once. Body_StartDraw empties the queue.
void Body_Animate(_Body_tBody* pbody, float fElapsed);
void Body_StartDraw();
void Body_DrawDeferred(_Body_tBody* pbody, RpClump* pclump, Ren_tRender* prender);
void Body_FlushDeferred();
void Body_Draw(_Body_tBody* pbody, RpClump* pclump, Ren_tRender* prender, int bShadowLod);
// The render context the last body was drawn with (stand-in record).
extern Ren_tRender* Body_prenderLastDrawStandIn;

// The body data's models by clump index (stand-in: a table the loader or a test fills; null
// for an index outside it).
constexpr int DATABODY_STANDIN_CLUMPS = 32;
extern RpClump* DataBodyRW_apRpClumpStandIn[DATABODY_STANDIN_CLUMPS];
RpClump* DataBodyRW_GetDataBodyRpClump(int iIndex);
