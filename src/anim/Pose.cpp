/*
 * Gives a skeleton instance its array of local transforms, fills it with the rest pose, and copies
 * or blends such arrays slot by slot. Pose_InitPose has to succeed before a pose is copied or
 * blended, because the other functions use the transform array without testing it. Blending moves
 * translations along a straight line and hands rotations to Pose_InterpolateRotation.
 */
#include "src/anim/Pose.h"

#include <cmath>

#include "src/anim/AnimationMemory.h"
#include "platform/kernel/Diag.h"

tPose* Pose_InitPose(tPose* this_pose, tHierarchy* a_hier, uint32_t* a_pu32_maplist)
{
    this_pose->pHier = a_hier;
    this_pose->u32_num_nodes = a_hier->num_nodes;
    // A pose refused further down keeps its node count but has null transforms, so the caller must
    // heed the null answer.
    this_pose->pTransformData = nullptr;
    // Without a new map the field is left alone and keeps what the owner put there.
    if (a_pu32_maplist != nullptr)
    {
        this_pose->pu32_maplist = a_pu32_maplist;
    }

    const uint32_t n = a_hier->num_nodes;
    // Both maps are checked before the heap is touched, so a bad map costs no memory.
    if (n > 0 && (a_hier->maplist == nullptr || a_hier->maplist_length < n))
    {
        DIAG("skeleton %u: its map has %u entries for %u nodes", a_hier->u32_UID,
             a_hier->maplist != nullptr ? a_hier->maplist_length : 0u, n);
        return nullptr;
    }
    for (uint32_t i = 0; i < n; ++i)
    {
        if (a_hier->maplist[i] >= n)
        {
            DIAG("skeleton %u: map entry %u names node %u of %u", a_hier->u32_UID, i,
                 a_hier->maplist[i], n);
            return nullptr;
        }
        if (a_pu32_maplist != nullptr && a_pu32_maplist[i] >= n)
        {
            DIAG("skeleton %u: pose map entry %u names slot %u of %u", a_hier->u32_UID, i,
                 a_pu32_maplist[i], n);
            return nullptr;
        }
    }

    // The heap is aligned first because the allocation call below asks for no boundary itself.
    if (!AnimationMemory_AlignHeap16(AnimationMemory_pMemHeapInGame, "AnimSeqMatrix4x4Saved Align"))
    {
        return nullptr;
    }
    auto* pTransforms = static_cast<Pose_TransformData*>(AnimationMemory_Alloc(
        AnimationMemory_pMemHeapInGame, "Pose transform nodes", sizeof(Pose_TransformData) * n));
    if (pTransforms == nullptr)
    {
        return nullptr;
    }
    for (uint32_t i = 0; i < n; ++i)
    {
        // Slots follow the map, not node order: if map entry 3 is 7, slot 3 gets the rest
        // transform of node 7.
        const tHierarchyNode* pNode = &a_hier->nodes[a_hier->maplist[i]];
        Pose_TransformData* t = &pTransforms[i];
        t->trans = pNode->restTranslation;
        t->quat = pNode->restOrientation;
        // Two all-zero rotations would interpolate to zero length, which cannot be normalised.
        if (t->quat.fX == 0.0f && t->quat.fY == 0.0f && t->quat.fZ == 0.0f && t->quat.fW == 0.0f)
        {
            t->quat.fW = 1.0f;
        }
        t->f32pad = 1.0f;
    }
    this_pose->pTransformData = pTransforms;
    return this_pose;
}

void Pose_Copy(tPose* a_pPoseDst, const tPose* a_pPoseSrc1)
{
    // The smaller count bounds the copy; further slots of a larger destination keep their old
    // transforms. Slots pair up by index, without looking at either map.
    const uint32_t n = a_pPoseDst->u32_num_nodes < a_pPoseSrc1->u32_num_nodes
                           ? a_pPoseDst->u32_num_nodes
                           : a_pPoseSrc1->u32_num_nodes;
    for (uint32_t i = 0; i < n; ++i)
    {
        a_pPoseDst->pTransformData[i] = a_pPoseSrc1->pTransformData[i];
    }
}

// Polynomial sine for [0, pi/2].
static inline float _Sin(float u)
{
    // At pi/2 this gives about 1.0. The caller stays in range while t is 0 to 1, since its angle
    // is at most about pi/2 once the dot product is non-negative.
    const float u2 = u * u;
    return u * (1.0f + u2 * (-0.16605f + 0.00761f * u2));
}

void Pose_InterpolateRotation(Vector4_structVector* out, const Vector4_structVector* q1,
                              const Vector4_structVector* q2, float t)
{
    // Both inputs are fully read before out is written, so out may be q1 or q2.
    float x2 = q2->fX;
    float y2 = q2->fY;
    float z2 = q2->fZ;
    float w2 = q2->fW;
    float d = q1->fX * x2 + q1->fY * y2 + q1->fZ * z2 + q1->fW * w2;
    if (d < 0.0f)
    {
        // The shorter arc: q and -q are the same rotation.
        d = -d;
        x2 = -x2;
        y2 = -y2;
        z2 = -z2;
        w2 = -w2;
    }
    float a;
    float b;
    // Close to 1 the sines are tiny and plain linear weights serve as well. This also keeps a dot
    // product that rounding has pushed above 1 away from the square root of 1 - d.
    if (d < 0.999f)
    {
        // Polynomial arc cosine; no division by sin(theta) since the result is normalised.
        const float theta = std::sqrt(1.0f - d) *
                            (1.5707288f + d * (-0.2121144f + d * (0.0742610f + d * (-0.0187293f))));
        // For perpendicular quaternions d is 0 and theta about 1.571; t = 0.25 then gives weights
        // of about 0.924 and 0.383.
        a = _Sin(theta - theta * t);
        b = _Sin(theta * t);
    }
    else
    {
        a = 1.0f - t;
        b = t;
    }
    const float x = a * q1->fX + b * x2;
    const float y = a * q1->fY + b * y2;
    const float z = a * q1->fZ + b * z2;
    const float w = a * q1->fW + b * w2;
    const float fLength2 = x * x + y * y + z * z + w * w;
    // Written as a negation so that a NaN length also takes this path.
    if (!(fLength2 > 0.0f))
    {
        // Only rotations of zero length get here.
        *out = *q1;
        return;
    }
    const float r = 1.0f / std::sqrt(fLength2);
    out->fX = x * r;
    out->fY = y * r;
    out->fZ = z * r;
    out->fW = w * r;
}

void Pose_BlendPose(tPose* a_pPoseDst, const tPose* a_pPoseSrc1, const tPose* a_pPoseSrc2,
                    float a_fBlendFactor)
{
    // The destination may be one of the sources, since each slot depends only on the same slot of
    // the two inputs. The factor is not clamped.
    uint32_t n = a_pPoseDst->u32_num_nodes;
    n = a_pPoseSrc1->u32_num_nodes < n ? a_pPoseSrc1->u32_num_nodes : n;
    n = a_pPoseSrc2->u32_num_nodes < n ? a_pPoseSrc2->u32_num_nodes : n;
    const float f = a_fBlendFactor;
    for (uint32_t i = 0; i < n; ++i)
    {
        const Pose_TransformData* s1 = &a_pPoseSrc1->pTransformData[i];
        const Pose_TransformData* s2 = &a_pPoseSrc2->pTransformData[i];
        Pose_TransformData* d = &a_pPoseDst->pTransformData[i];
        // From 2.0 to 4.0 at factor 0.25 this gives 2.5.
        d->trans.fX = s1->trans.fX + (s2->trans.fX - s1->trans.fX) * f;
        d->trans.fY = s1->trans.fY + (s2->trans.fY - s1->trans.fY) * f;
        d->trans.fZ = s1->trans.fZ + (s2->trans.fZ - s1->trans.fZ) * f;
        if (s2->quat.fX == s1->quat.fX && s2->quat.fY == s1->quat.fY && s2->quat.fZ == s1->quat.fZ)
        {
            d->quat = s2->quat;
        }
        else
        {
            Pose_InterpolateRotation(&d->quat, &s1->quat, &s2->quat, f);
        }
    }
}
