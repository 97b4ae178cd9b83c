#pragma once
// Hierarchical animation: node hierarchies on frames (frame plugin 0x11E holds
// {node id, hierarchy}) and the keyframe of scheme 1.

#include "platform/rw/RtAnim.h"
#include "platform/rw/RwTypes.h"

struct RwFrame;

constexpr RwInt32 rpHANIMSTDKEYFRAMETYPEID = 1;

enum RpHAnimHierarchyFlag : RwInt32
{
    rpHANIMHIERARCHYSUBHIERARCHY = 0x01,
    rpHANIMHIERARCHYNOMATRICES = 0x02,
    rpHANIMHIERARCHYUPDATEMODELLINGMATRICES = 0x1000,
    rpHANIMHIERARCHYUPDATELTMS = 0x2000,
    rpHANIMHIERARCHYLOCALSPACEMATRICES = 0x4000,
};

enum RpHAnimNodeFlag : RwInt32
{
    rpHANIMPOPPARENTMATRIX = 0x01,
    rpHANIMPUSHPARENTMATRIX = 0x02,
};

struct RtQuat
{
    RwV3d imag;
    RwReal real;
};

// Scheme 1's keyframe in memory.
struct RpHAnimKeyFrame
{
    RpHAnimKeyFrame* prevFrame;  // previous keyframe of the same node
    RwReal time;
    RtQuat q;
    RwV3d t;
};

struct RpHAnimNodeInfo
{
    RwInt32 nodeID;
    RwInt32 nodeIndex;
    RwInt32 flags;  // RpHAnimNodeFlag
    RwFrame* pFrame;
};

struct RpHAnimHierarchy
{
    RwInt32 flags;  // RpHAnimHierarchyFlag
    RwInt32 numNodes;
    RwMatrix* pMatrixArray;       // 16-byte aligned, numNodes; null with rpHANIMHIERARCHYNOMATRICES
    void* pMatrixArrayUnaligned;  // the block pMatrixArray was carved from
    RpHAnimNodeInfo* pNodeInfo;   // numNodes
    RwFrame* parentFrame;
    RpHAnimHierarchy* parentHierarchy;
    RwInt32 rootParentOffset;
    RtAnimInterpolator* currentAnim;
};

// The frame plugin's data.
struct RpHAnimFrameExtension
{
    RwInt32 id;                   // node id of the frame
    RpHAnimHierarchy* hierarchy;  // set on hierarchy roots
};

// nodeFlags and nodeIDs have numNodes entries (either may be null: 0s). maxKeyFrameSize
// sizes the interpolator. Null when out of memory or numNodes is not 1..4096.
RpHAnimHierarchy* RpHAnimHierarchyCreate(RwInt32 numNodes, const RwUInt32* nodeFlags,
                                         const RwInt32* nodeIDs, RwInt32 flags,
                                         RwInt32 maxKeyFrameSize);
RpHAnimHierarchy* RpHAnimHierarchyDestroy(RpHAnimHierarchy* hierarchy);
// Index of the node with the id, or -1.
RwInt32 RpHAnimIDGetIndex(const RpHAnimHierarchy* hierarchy, RwInt32 id);

// ---- run time ---------------------------------------------------------------------------------
// The frame plugin holding RpHAnimFrameExtension (registered by the stream layer).
constexpr RwUInt32 rpHANIMFRAMEPLUGINID = 0x11E;

// Moves the interpolator's time by delta (either direction), wrapping within the animation's
// duration, and interpolates every node's keyframe for the new time. Fail without a current
// animation.
RwBool RtAnimInterpolatorAddAnimTime(RtAnimInterpolator* interpolator, RwReal delta);
RwBool RtAnimInterpolatorSubAnimTime(RtAnimInterpolator* interpolator, RwReal delta);
RwBool RtAnimInterpolatorSetCurrentTime(RtAnimInterpolator* interpolator, RwReal time);

// Scheme 1 interpolation: the rotation slerped along the shorter arc, the translation lerped.
void RpHAnimKeyFrameInterpolate(RpHAnimKeyFrame* out, const RpHAnimKeyFrame* in1,
                                const RpHAnimKeyFrame* in2, RwReal time);
RwMatrix* RpHAnimKeyFrameToMatrix(RwMatrix* matrix, const RpHAnimKeyFrame* frame);

// The hierarchy stored on a frame (null when none or the plugin is not registered).
RpHAnimHierarchy* RpHAnimFrameGetHierarchy(RwFrame* frame);
// Stores the hierarchy on the frame and makes the frame its parent.
RwFrame* RpHAnimFrameSetHierarchy(RwFrame* frame, RpHAnimHierarchy* hierarchy);
// Binds each node to the frame under the parent frame that carries its node id.
RpHAnimHierarchy* RpHAnimHierarchyAttach(RpHAnimHierarchy* hierarchy);
RpHAnimHierarchy* RpHAnimHierarchyDetach(RpHAnimHierarchy* hierarchy);
RwBool RpHAnimHierarchySetCurrentAnim(RpHAnimHierarchy* hierarchy, RtAnimAnimation* animation);
// Walks the nodes with their push and pop flags and writes the node matrices (relative to the
// hierarchy with rpHANIMHIERARCHYLOCALSPACEMATRICES, else in world space); with the update flags
// also the attached frames' modelling matrices and LTMs. A pop with nothing pushed returns to the
// hierarchy's own parent. Fail with no interpolator or more than 64 pushed matrices.
RwBool RpHAnimHierarchyUpdateMatrices(RpHAnimHierarchy* hierarchy);
