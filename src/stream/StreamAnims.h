#pragma once
// Skeletal and face animation data: the node-hierarchy frame extension (0x11E), skeletal
// animation chunks (0x1B) with the keyframes of scheme 1, the delta-morph geometry extension
// (0x122) and face animation chunks (0x1E).

#include "platform/rw/RpGeometry.h"
#include "platform/rw/RpHAnim.h"
#include "platform/rw/RtAnim.h"
#include "src/stream/Stream.h"

constexpr RwUInt32 rpHANIMSTREAMCURRENTVERSION = 0x100;
constexpr RwUInt32 rtANIMSTREAMCURRENTVERSION = 0x100;
constexpr RwUInt32 rpDMORPHANIMSTREAMVERSION = 0x100;
constexpr RwInt32 rwID_ANIMPLUGIN = 0x1B7;  // error records of the animation toolkit
constexpr RwInt32 rpHANIMSTOREDKEYFRAMESIZE = 36;

// ---- skeletal animation -----------------------------------------------------------------
[[nodiscard]] RtAnimAnimation* RtAnimAnimationStreamRead(RwStream* stream);
[[nodiscard]] RtAnimAnimation* RpHAnimKeyFrameStreamRead(RwStream* stream,
                                                         RtAnimAnimation* animation);
RwBool RpHAnimKeyFrameStreamWrite(const RtAnimAnimation* animation, RwStream* stream);
RwInt32 RpHAnimKeyFrameStreamGetSize(const RtAnimAnimation* animation);
// Registers scheme 1 (keyframe size 36) with the stream callbacks above.
RwBool _rpHAnimRegisterScheme();

// ---- delta morph ------------------------------------------------------------------------
struct RpDMorphTarget
{
    RwChar* name;    // owned, or null
    RwUInt32 flags;  // arrays present, in geometry format bits
    RwUInt32 lockFlags;
    RwUInt32 rleSize;
    RwUInt8* rle;  // owned run-length map (rleSize bytes)
    RwInt32 numPoints;
    void* block;  // owned: every present array in one block
    RwV3d* vertices;
    RwV3d* normals;
    RwRGBA* preLightColors;
    RwTexCoords* texCoords;
    RwSphere boundingSphere;
    RpGeometry* geometry;
};

// The geometry plugin data of 0x122 points at this.
struct RpDMorphGeometryData
{
    RwInt32 numDMorphTargets;
    RpDMorphTarget* dmorphTargets;  // owned
};

// The atomic plugin data of 0x122 (8 bytes, no allocation).
struct RpDMorphAtomicData
{
    RwInt32 numValues;  // targets of the geometry when initialised
    RwInt32 initialised;
};

struct rpDMorphFrame
{
    RwReal startValue, endValue, duration, recipDuration;
    RwUInt32 nextFrame;
};

struct rpDMorphFrameSequence
{
    RwUInt32 numFrames;
    rpDMorphFrame* frames;  // owned
};

struct RpDMorphAnimation
{
    RwUInt32 numDMorphTargets;
    rpDMorphFrameSequence* frameSequences;  // owned
};

RpDMorphGeometryData* RpDMorphGeometryGetData(const RpGeometry* geometry);
RwInt32 RpDMorphGeometryGetNumDMorphTargets(const RpGeometry* geometry);
RpDMorphAtomicData* RpDMorphAtomicGetData(const struct RpAtomic* atomic);
[[nodiscard]] RpDMorphAnimation* RpDMorphAnimationStreamRead(RwStream* stream);
RpDMorphAnimation* RpDMorphAnimationCreate(RwUInt32 numDMorphTargets);
RwBool RpDMorphAnimationDestroy(RpDMorphAnimation* animation);

// The frame extension's node hierarchy (null when the frame is no hierarchy root).
RpHAnimFrameExtension* RpHAnimFrameGetExtension(const struct RwFrame* frame);

// Stream callbacks of 0x11E on frames and 0x122 on geometries and atomics.
RwBool _rpHAnimStreamAttach();
RwBool _rpDMorphStreamAttach();
