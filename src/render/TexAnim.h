#pragma once
// Two small players the stadium's dynamic objects drive by position: a texture flip-book (one
// texture whose raster is swapped among the frames of a sequence, so every material showing the
// sequence's first texture flips with it) and a hierarchical animation of a stadium model.
// The trigger logic (looping, back and forth, durations) belongs to the dynamic objects.
//
// Records come from the active linear heap and are never freed one by one.

#include <cstdint>

#include "platform/rw/RwTypes.h"
#include "src/texture/ZUDTexture.h"

struct RpAtomic;
struct RpClump;
struct RpHAnimHierarchy;
struct RtAnimAnimation;
struct RwFrame;
struct RwRaster;
struct RwTexture;

// One flip-book sequence.
struct tag_TextureAnimation
{
    uint32_t numFrames;
    float rTimeBase;  // length in frame units (each frame lasts 1.0): numFrames
    float rSpeed;     // frame units per second of the object clock; negative running backwards
    float rAccum;     // current position in frame units
    uint32_t iCurrRaster;
    float* pDelays;                    // end time of each frame: 1, 2, ... numFrames
    RwTexture* pTexture;               // made from frame 0; its raster flips
    RwTexture* pOriginalTexture;       // frame 0 as read; materials showing it get pTexture
    RwRaster** pRasters;               // numFrames
    _ZUDTextureExt* maExtensionData;   // numFrames: each frame's compressed-texture record
    _ZUDTextureExt mDefaultExtension;  // pTexture's own record, put back on destruction
    RwTexture** pFrameTextures;        // numFrames: the references taken on the frames
};

tag_TextureAnimation* TexAnim_Create(tag_TextureAnimation* ta);
void TexAnim_Initialize(tag_TextureAnimation* ta);
// 0 frames: the lists stay null. Counts past TEXANIM_MAX_FRAMES or beyond the heap are refused
// (a diagnostic; the sequence keeps no frames).
void TexAnim_SetNumTextureFrames(tag_TextureAnimation* ta, uint32_t numFrames);
int TexAnim_AllocateMemoryForLists(tag_TextureAnimation* ta);
void TexAnim_SetTextureFrameFromTextureNamesAtIndex(tag_TextureAnimation* ta,
                                                    const char* pTextureName, uint32_t index);
void TexAnim_SetTexAnimPosition(tag_TextureAnimation* ta, float time);
void TexAnim_SetCurrentRaster(tag_TextureAnimation* ta);
int TexAnim_IsAnimOutOfRange(const tag_TextureAnimation* ta);
void TexAnim_SetTextureAnimationOnClump(tag_TextureAnimation* ta, RpClump* pClump);
void TexAnim_SetTextureAnimationOnAtomic(tag_TextureAnimation* ta, RpAtomic* pAtomic);
RpAtomic* TexAnim_SetTexAnimOnAtomicCB(RpAtomic* atomic, void* data);
void TexAnim_Destroy(tag_TextureAnimation* ta);

constexpr uint32_t TEXANIM_MAX_FRAMES = 1000;  // the frame keys run Texture000..Texture999

// One bone animation of a model.
struct tag_HierarchicalAnimation
{
    float rSpeed;  // time scale; negative while running backwards
    int32_t iAnimCurr;
    RpClump* pClump;
    float rTimeBase;  // position in seconds of animation time
    RtAnimAnimation* pHAnimation;
    RpHAnimHierarchy* pOutHierarchy;
    int32_t iAnimationIndex, iAnimationStopFrame;
    RwMatrix matrixCurrent, matrixPrevious, matrixOriginal;
    int32_t bMatricesValid;
};

tag_HierarchicalAnimation* HAnim_Create(tag_HierarchicalAnimation* ha);
void HAnim_Initialize(tag_HierarchicalAnimation* ha);
// Finds the model's hierarchy, sets its update flags, makes pHAnimation its animation at time 0
// and attaches it to the model's frames. pClump and pHAnimation must be set.
tag_HierarchicalAnimation* HAnim_InitializeHAnimDependencies(tag_HierarchicalAnimation* ha);
void HAnim_SetHAnimPosition(tag_HierarchicalAnimation* ha, float time);
// Moves by updateTime, clamped to the animation.
void HAnim_Update(tag_HierarchicalAnimation* ha, float updateTime);
void HAnim_Destroy(tag_HierarchicalAnimation* ha);
RwFrame* HAnim_GetChildFrameHierarchy(RwFrame* frame, void* data);
// The animation's duration; 0 without one.
float HAnim_GetDuration(const tag_HierarchicalAnimation* ha);
