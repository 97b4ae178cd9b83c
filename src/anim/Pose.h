#pragma once
// Poses: one local transform per skeleton node, set up from the rest pose, copied and blended,
// and the rotation interpolation that pose writing shares with the blend.

#include <cstdint>

#include "src/anim/Hier.h"

struct tPose
{
    tHierarchy* pHier;
    Pose_TransformData* pTransformData;  // one per node, on a 16-byte boundary
    uint32_t u32_num_nodes;              // the skeleton's node count
    uint32_t* pu32_maplist;              // the owner's node map
};

// Sets the pose up on the skeleton: takes its transforms ("Pose transform nodes") from the
// in-game animation heap on a 16-byte boundary, each the rest transform of the node that the
// skeleton's map names (an all-zero rest rotation becomes the unit rotation). a_pu32_maplist
// replaces the pose's map when given. Answers the pose, or null with a diagnostic when the heap
// cannot give the block, the skeleton's map is missing or short, or either map names a node at
// or above the node count (a_pu32_maplist holds one entry per node).
tPose* Pose_InitPose(tPose* this_pose, tHierarchy* a_hier, uint32_t* a_pu32_maplist);
// Copies every node's transform for the destination's node count.
void Pose_Copy(tPose* a_pPoseDst, const tPose* a_pPoseSrc1);
// For each node: translation src1 + (src2 - src1) x factor; rotation interpolated from src1 to
// src2 by the factor, except that src2's rotation is copied when its x, y and z equal src1's.
void Pose_BlendPose(tPose* a_pPoseDst, const tPose* a_pPoseSrc1, const tPose* a_pPoseSrc2,
                    float a_fBlendFactor);

// Interpolates unit rotations from q1 to q2 by t along the shorter arc with polynomial arc
// cosine and sine, normalised (within 1e-3 of exact spherical interpolation). out may be q1.
void Pose_InterpolateRotation(Vector4_structVector* out, const Vector4_structVector* q1,
                              const Vector4_structVector* q2, float t);
