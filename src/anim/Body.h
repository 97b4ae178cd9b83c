#pragma once
// The drawable body of a character: its animation state and draw instance, type, level of
// detail, uniform, head and two separately modelled hands that follow its animation, and the
// animator slot it holds while its character is active. Bodies are drawn at once (Body_Draw) or
// queued in three lists (the two sides' uniforms and the rest) so that one texture batch serves
// the bodies of a side (Body_DrawDeferred, Body_FlushDeferred).

#include <cstdint>

#include "src/anim/ClAccessory.h"
#include "src/anim/CharAnim.h"
#include "src/anim/ClHead.h"
#include "src/anim/DataBody.h"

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

// A hand: its own draw instance on the body's sequence, bound to a hand model.
struct _Body_tBodyPartAttachment
{
    _DrawSkin_tDrawSkin DrawSkinPart;
    _DrawSkin_tDrawSkin* pDrawSkin;  // &DrawSkinPart
    _DataBodyRW_tClump* pDataBodyClumpPart;
    int siJointAttachIndex;  // the body skeleton node it hangs from
    RpHAnimHierarchy* pBodyPartAttachedHierarchy;
    int bAnimateDone;
};

struct _Body_tHandData
{
    _Body_tBodyPartAttachment HandLeft;
    _Body_tBodyPartAttachment HandRight;
};

constexpr int BODY_HAND_NODE_LEFT = 19;   // lod_d00_L_ulna
constexpr int BODY_HAND_NODE_RIGHT = 26;  // lod_d00_R_ulna

struct _Body_tBody
{
    _CharAnim_tCharAnim anim;
    int32_t iType;  // Char_eType
    Body_eModel iModel;
    int32_t iLOD;             // chosen this frame; -1 until the first choice
    int32_t iForcedLOD;       // -1, or a level that overrides the choice
    float fDistanceToCamera;  // zoom-scaled squared distance, square feet
    ClAccessory mAccessoryData;
    ClHead mHeadData;
    _Body_tHandData HandData;
    int32_t bInCameraTest;  // the root joint is in view this frame
    int32_t bAnimateDone;   // the skinned models were prepared for drawing this frame
    _Animator_tAnimatorResource* pAnimatorResource;  // held while the character is active
};

void Body_Init(_Body_tBody* pbody, int iType, Body_eModel eModel, const Stats_tDBForm* pstats);
void Body_Destroy(_Body_tBody* pbody);
void Body_HandInit(_Body_tBody* pbody);
void Body_HandDestroy(_Body_tHandData* phands);
// Takes the first free animator slot and binds its frames and hierarchies to the body and its
// hands. With none left: a diagnostic, and the body keeps none (it is neither bound nor drawn).
void Body_AnimatorNew(_Body_tBody* pbody);
void Body_AnimatorDelete(_Body_tBody* pbody);
RpHAnimHierarchy* Body_GetRpHAnimHierarchy(_Body_tBody* pbody);
// Per-frame reset of the draw instance and the attached bat's; clears bAnimateDone.
void Body_TopOfFrameInit(_Body_tBody* pbody);
// Whether a 4 ft sphere round the root joint is in view of the camera of the scene being drawn.
int Body_DoInCameraCheck(_Body_tBody* pbody);

// Drawing. Body_Animate prepares a body in view for drawing once a frame and animates its bat;
// Body_StartDraw empties the three deferred lists; Body_DrawDeferred queues a body by its
// uniform's side (0, 1 or none; others are not queued; a list holds 70); Body_FlushDeferred
// draws the lists, each in as few texture batches as fit; Body_Draw draws at once.
void Body_Animate(_Body_tBody* pbody, float fElapsed);
void Body_StartDraw();
void Body_DrawDeferred(_Body_tBody* pbody, RpClump* pclump, Ren_tRender* prender);
void Body_FlushDeferred();
void Body_Draw(_Body_tBody* pbody, RpClump* pclump, Ren_tRender* prender, int bShadowLod);

// The deferred lists.
struct tTeamBodyRenderAssetListType
{
    _Body_tBody* pBody;
    RpClump* pRpClumpBody;
    Ren_tRender* pRender;
};
constexpr int BODY_DEFERRED_ENTRIES = 70;
struct tTeamBodyListType
{
    tTeamBodyRenderAssetListType apBodys[BODY_DEFERRED_ENTRIES];
    int iCount;
};
struct tBodyListType
{
    tTeamBodyListType tTeam0;
    tTeamBodyListType tTeam1;
    tTeamBodyListType tVarious;
};
extern tBodyListType gtBodyList;

// What body drawing did since the counters were last cleared (tests and tools): texture batches
// begun, bodies, bats, hands and heads drawn, and the render context of the last body drawn.
struct Body_tDrawCounts
{
    int iBatches;
    int iBodies;
    int iBats;
    int iHands;
    int iHeads;
    Ren_tRender* prenderLast;
};
extern Body_tDrawCounts Body_drawcounts;
