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
