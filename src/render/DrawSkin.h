#pragma once
// Skinned model instances: an animation sequence over a skeleton, a position and orientation in
// game space (feet, z up) and the kit clump that shows it. The instance advances its animation
// at most once a frame on demand, moves itself by the animation's root motion, evaluates its
// joints lazily (when drawn or when game logic asks for a joint) and draws either as a skinned
// clump fed the evaluated joint matrices or, without an animation list, as a rigid clump placed
// through its frame. DrawSkin_ is the game side, DrawSkinRW_ the kit side.
//
// The done byte of the sequence's flags (0xFF0000) and 0x800000 (joints evaluated) make each
// step run once a frame; DrawSkin_SetUpdateRequired clears the done byte after a teleport.

#include <cstdint>

#include "src/anim/AnimSeq.h"
#include "src/anim/GameAnim.h"
#include "src/core/math/Vector.h"

struct _ANIMDATALIST;
struct _DataBodyRW_tClump;
struct RpClump;
struct RtAnimAnimation;
struct RwFrame;
struct RpHAnimHierarchy;
struct Ren_tRender;

// Sequence flags this module reads and writes besides the done byte and the joint bit.
constexpr uint32_t DRAWSKIN_SEQ_ALL_CHANNELS_DONE = 0x100000;  // the update wrote every channel
constexpr uint32_t DRAWSKIN_SEQ_NO_ANIMATION = 0x400000;       // set for a rigid model's update
constexpr uint32_t DRAWSKIN_SEQ_REQUESTS = 0xFFFF;             // zero: may be stepped on demand

struct _DrawSkin_tDrawSkin
{
    _GameAnim_JointCallBackData CallBackData;  // head tracking of this instance
    _ANIMSEQ animSeq;                          // own sequence (DrawSkin_InitWithHier)
    int* HierarchyParentMap;
    _ANIMDATALIST* pAnimDataList;  // null for a rigid model
    _ANIMSEQ* pAnimSeq;            // the sequence that drives it
    int iLOD;
    int iAnimIndex;  // -1 at start
    float fAnimSpeed;
    float fScale;  // uniform scale of a rigid model
    int bAnimationDriven;
    Vector3_tVector vector3Position;     // feet
    Vector3_tVector vector3Orientation;  // radians about x, y and z; z is the heading
    int bVisible;                        // drawn in the last draw
    int bRequireAllJointsEval;           // evaluate the joints this frame even when invisible
    int bElapsedTime;                    // the next update may advance time
    int iListType;
    int bDoUpdate;
    int bDoDraw;
    int bDoDrawShadow;  // drawn into a shadow texture: no camera test
    unsigned int* pabSegmentEnable;
    int bWeightedVerts;
    int iPad;
    _GameAnim_JointCallBackData* pCBD;  // attached only while evaluating
    _DataBodyRW_tClump* pDataBodyClump;
    int siDataBodyClump;
    RpClump* pRpClump;
    RtAnimAnimation* pRpHAnimAnimation;
    RwFrame* pRwFrameDrawSkin;
    RpHAnimHierarchy* pRpHAnimHierarchy;
    int* pJointMap;  // kit joint order to the game skeleton's, for the skin renderer
    int iPad2;
};

struct _DrawSkinlist
{
    _DrawSkin_tDrawSkin* pDrawSkins;
    int iMaxDrawSkins;
    int iNumDrawSkins;
};

enum _DrawSkin_eReturnCodes : int
{
    DrawSkin_ErrNoErr = 0,
    DrawSkin_ErrNullDrawSkin = 1,
    DrawSkin_ErrNullRpClump = 2,
    DrawSkin_ErrNullRwFrame = 3,
    DrawSkin_ErrNotDrawn = 4,
    DrawSkin_ErrDrawn = 5,
    DrawSkin_ErrNumErr = 6,
};

// Room for the instances ("DrawSkinList DrawSkins") from the active heap; iMaxDrawSkins is the
// count, or 0 when the heap cannot give it.
void DrawSkinList_Init(_DrawSkinlist* a_pDrawSkinList, int a_s32MaxDrawSkins);

// Sets up the instance's own sequence on the skeleton and initialises the instance with it.
// Answers 0 (a sequence the heap could not give is reported by the sequence).
int DrawSkin_InitWithHier(_DrawSkin_tDrawSkin* a_pDrawSkin, tHierarchy* a_pHier,
                          _ANIMDATALIST* a_pAnimDataList);
// Start values, position and orientation zero. Null: nothing. Answers 0.
int DrawSkin_Init(_DrawSkin_tDrawSkin* a_pDrawSkin, _ANIMSEQ* a_pAnimSeq,
                  _ANIMDATALIST* a_pAnimDataList);

// Setters: store and mark the update as required (without elapsed time when this frame's
// update already ran). Null: nothing.
void DrawSkin_SetPosition(_DrawSkin_tDrawSkin* a_pDrawSkin,
                          const Vector3_tVector* a_pvectorPosition);
void DrawSkin_SetOrientation(_DrawSkin_tDrawSkin* a_pDrawSkin,
                             const Vector3_tVector* a_pvectorOrientation);
void DrawSkin_SetOrientationXYZ(_DrawSkin_tDrawSkin* a_pDrawSkin, float fX, float fY, float fZ);
// When this frame's update is done, bElapsedTime = a_bElapsedTime, else 1; then clears the done
// byte so the next DrawSkin_AnimUpdate runs again.
void DrawSkin_SetUpdateRequired(_DrawSkin_tDrawSkin* a_pDrawSkin, int a_bElapsedTime);
// 1 when this frame's update is done (any bit of the done byte).
int DrawSkin_bUpdateDone(const _DrawSkin_tDrawSkin* a_pDrawSkin);
// Top of each game frame: no forced joints, time may elapse, the sequence's own reset.
void DrawSkin_TopOfFrameInit(_DrawSkin_tDrawSkin* a_pDrawSkin);

// Advances the animation by a_fElapsedTime seconds once a frame and applies the root motion
// to position and heading. Answers 0.
int DrawSkin_AnimUpdate(_DrawSkin_tDrawSkin* a_pDrawSkin, float a_fElapsedTime);
// Evaluates every joint's world matrix under the instance's placement when it is visible or
// its joints are required; otherwise places only the root. With animUpdate, first brings the
// animation up to date (by no time).
void DrawSkin_EvaluateHierarchy(_DrawSkin_tDrawSkin* a_pDrawSkin, unsigned char animUpdate);
// The joint's world position (feet), updating and evaluating at most once a frame.
void DrawSkin_GetJointPosition(_DrawSkin_tDrawSkin* a_pDrawSkin, int a_iJointIndex,
                               Vector3_tVector* a_pVector3Position);
// Seconds until the special frame's channel next changes (negative when it never does), after
// bringing this frame's update about.
float DrawSkin_fSpecialFramesGetTimeToNextChange(_DrawSkin_tDrawSkin* a_pDrawSkin,
                                                 int a_s32SpecialFrameIndex);
void DrawSkin_FreeAnimation(_DrawSkin_tDrawSkin* a_pDrawSkin);

// Draws the instance: skinned with an animation list, rigid without. Null instance:
// DrawSkin_ErrNullDrawSkin; drawing disabled: DrawSkin_ErrNotDrawn; no clump: DrawSkin_ErrNoErr
// (nothing to draw). bVisible records whether it was drawn.
_DrawSkin_eReturnCodes DrawSkin_Draw(_DrawSkin_tDrawSkin* a_pDrawSkin);
// Scales and places the instance, updates it by no time and draws it. Null: 0.
int DrawSkin_UpdateAndDraw(_DrawSkin_tDrawSkin* a_pDrawSkin, float a_fScale,
                           const Vector3_tVector* a_pVector3Position, Ren_tRender* a_pRender);
// Evaluates the joints if nothing did this frame, hands their matrices and the joint map to the
// skin renderer around rendering the clump, then takes them back.
void DrawSkin_RenderClump(_DrawSkin_tDrawSkin* a_pDrawSkin, RpClump* pClump);

// Kit side.
void DrawSkinRW_Animate(_DrawSkin_tDrawSkin* a_pDrawSkin, float, int* a_psiRW2GMXJointMap);
// Binds the clump and attaches the instance's kit hierarchy to its skinned atomics.
void DrawSkinRW_SetClump(_DrawSkin_tDrawSkin* a_pDrawSkin, RpClump* a_pRpClump);
// 1 when drawn into a shadow texture; otherwise whether a 6 ft sphere around the position is
// not wholly outside the frustum of the camera of the scene being drawn. With no scene in the
// slot the answer is 0 (outside), with a diagnostic.
int DrawSkinRW_bInCameraTest(const _DrawSkin_tDrawSkin* a_pDrawSkin);
_DrawSkin_eReturnCodes DrawSkinRW_DrawClump(_DrawSkin_tDrawSkin* a_pDrawSkin);
// The rigid draw: the clump's frame becomes scale, rotations about the kit's x, z and y axes
// (degrees) and the translation to the position in centimetres.
_DrawSkin_eReturnCodes DrawSkinRW_DrawClumpInAnimate(_DrawSkin_tDrawSkin* a_pDrawSkin);
