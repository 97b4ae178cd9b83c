/*
 * Samples a keyframe animation at a given time and turns the result into one matrix per hierarchy
 * node. Setting an interpolator's time wraps it into the animation's duration and blends each
 * node's neighbouring keyframes into the interpolator's buffer. RpHAnimHierarchyUpdateMatrices
 * reads that buffer, so the time has to be set before it is called. RpHAnimHierarchyAttach binds
 * nodes to frames by id, which matters when the hierarchy's flags ask for the frames' matrices to
 * be written.
 */
#include "platform/rw/RpHAnim.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/rw/RwFrame.h"
#include "platform/rw/RwPlugin.h"

namespace
{

constexpr RwInt32 _kMaxStack = 64;

// With duration 2, a time of 5 becomes 1, -0.25 becomes 1.75 and exactly 2 becomes 0. A duration
// that is not positive, or a time that is not finite, gives 0.
RwReal _Wrap(RwReal time, RwReal duration)
{
    if (!(duration > 0.0f) || !std::isfinite(time))
        return 0.0f;
    time = std::fmod(time, duration);
    return time < 0.0f ? time + duration : time;
}

// The keyframes of each node in time order: a node's first keyframe is among the first numNodes
// and every later one names the keyframe it follows.
void _Interpolate(RtAnimInterpolator* ip)
{
    const RtAnimAnimation* anim = ip->pCurrentAnim;
    // The frames are cast to RpHAnimKeyFrame below, so an animation of another keyframe type
    // leaves the buffer as it was.
    if (anim->interpInfo->typeID != rpHANIMSTDKEYFRAMETYPEID || anim->pFrames == nullptr)
        return;
    auto* frames = static_cast<RpHAnimKeyFrame*>(anim->pFrames);
    auto* out = static_cast<RpHAnimKeyFrame*>(ip->pKeyFrames);
    const RwInt32 numNodes = std::min(ip->numNodes, anim->numFrames);
    if (static_cast<size_t>(ip->maxKeyFrameSize) < sizeof(RpHAnimKeyFrame))
        return;
    // latest[n]: the node's last keyframe at or before the time; next[n]: the one after it.
    std::vector<const RpHAnimKeyFrame*> latest(static_cast<size_t>(numNodes), nullptr);
    std::vector<const RpHAnimKeyFrame*> next(static_cast<size_t>(numNodes), nullptr);
    std::vector<RwInt32> node(static_cast<size_t>(anim->numFrames), -1);
    const RwReal t = ip->currentTime;
    for (RwInt32 i = 0; i < anim->numFrames; ++i)
    {
        const RpHAnimKeyFrame* k = &frames[i];
        RwInt32 n = -1;
        // The node number is inherited along prevFrame, which must point to an earlier entry
        // because that entry's node is already known. Any other link gives -1 and the keyframe is
        // ignored. With two nodes, if frame 4 follows frame 2 and that follows frame 0, frame 4
        // belongs to node 0.
        if (i < numNodes)
            n = i;
        else if (k->prevFrame != nullptr && k->prevFrame >= frames && k->prevFrame < k)
            n = node[static_cast<size_t>(k->prevFrame - frames)];
        node[static_cast<size_t>(i)] = n;
        if (n < 0)
            continue;
        // A node's first keyframe is taken even if it lies after the time, so latest is filled for
        // each node. With keyframes at 0, 1 and 2 and a time of 1.25, latest ends at 1 and next at
        // 2.
        if (k->time <= t || latest[n] == nullptr)
            latest[n] = k, next[n] = nullptr;
        else if (next[n] == nullptr)
            next[n] = k;
    }
    for (RwInt32 n = 0; n < numNodes; ++n)
    {
        const RpHAnimKeyFrame* a = latest[n];
        // Past its last keyframe a node has no next one and holds that pose.
        const RpHAnimKeyFrame* b = next[n] != nullptr ? next[n] : a;
        RpHAnimKeyFrameInterpolate(&out[n], a, b, t);
    }
}

}  // namespace

void RpHAnimKeyFrameInterpolate(RpHAnimKeyFrame* out, const RpHAnimKeyFrame* in1,
                                const RpHAnimKeyFrame* in2, RwReal time)
{
    const RwReal span = in2->time - in1->time;
    // Equal times, as when both inputs are the same keyframe, give 0 rather than a division by
    // zero. The clamp holds the first pose for a time before it.
    RwReal f = span > 0.0f ? (time - in1->time) / span : 0.0f;
    f = std::fmin(std::fmax(f, 0.0f), 1.0f);
    RtQuat q1 = in1->q;
    RtQuat q2 = in2->q;
    RwReal cosom =
        q1.imag.x * q2.imag.x + q1.imag.y * q2.imag.y + q1.imag.z * q2.imag.z + q1.real * q2.real;
    // A quaternion and its negative are the same rotation; flipping one makes the blend take the
    // shorter arc.
    if (cosom < 0.0f)
    {
        cosom = -cosom;
        q2 = {{-q2.imag.x, -q2.imag.y, -q2.imag.z}, -q2.real};
    }
    RwReal s1 = 1.0f - f;
    RwReal s2 = f;
    // Spherical weights: with cosom 0.5 and f 0.5 both become 0.577. For nearly equal rotations
    // sinom approaches 0, so the linear weights above are kept.
    if (cosom < 0.9999f)
    {
        const RwReal omega = std::acos(cosom);
        const RwReal sinom = std::sin(omega);
        s1 = std::sin((1.0f - f) * omega) / sinom;
        s2 = std::sin(f * omega) / sinom;
    }
    out->prevFrame = nullptr;
    out->time = time;
    out->q = {{s1 * q1.imag.x + s2 * q2.imag.x, s1 * q1.imag.y + s2 * q2.imag.y,
               s1 * q1.imag.z + s2 * q2.imag.z},
              s1 * q1.real + s2 * q2.real};
    out->t = {in1->t.x + (in2->t.x - in1->t.x) * f, in1->t.y + (in2->t.y - in1->t.y) * f,
              in1->t.z + (in2->t.z - in1->t.z) * f};
}

// Expects a unit quaternion; otherwise the axes are not orthonormal. With z = w = 0.7071, a
// quarter turn about z, right becomes (0, 1, 0) and up (-1, 0, 0).
RwMatrix* RpHAnimKeyFrameToMatrix(RwMatrix* m, const RpHAnimKeyFrame* k)
{
    const RwReal x = k->q.imag.x, y = k->q.imag.y, z = k->q.imag.z, w = k->q.real;
    RwMatrixSetIdentity(m);
    // Rows are the images of the axes (a point is a row vector).
    m->right = {1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)};
    m->up = {2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)};
    m->at = {2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)};
    m->pos = k->t;
    m->flags = 0;
    return m;
}

RwBool RtAnimInterpolatorSetCurrentTime(RtAnimInterpolator* ip, RwReal time)
{
    if (ip == nullptr || ip->pCurrentAnim == nullptr)
        return 0;
    ip->currentTime = _Wrap(time, ip->pCurrentAnim->duration);
    _Interpolate(ip);
    return 1;
}

RwBool RtAnimInterpolatorAddAnimTime(RtAnimInterpolator* ip, RwReal delta)
{
    return ip != nullptr && RtAnimInterpolatorSetCurrentTime(ip, ip->currentTime + delta);
}

RwBool RtAnimInterpolatorSubAnimTime(RtAnimInterpolator* ip, RwReal delta)
{
    return ip != nullptr && RtAnimInterpolatorSetCurrentTime(ip, ip->currentTime - delta);
}

RpHAnimHierarchy* RpHAnimFrameGetHierarchy(RwFrame* frame)
{
    const RwInt32 off = RwFrameGetPluginOffset(rpHANIMFRAMEPLUGINID);
    if (frame == nullptr || off < 0)
        return nullptr;
    return RwPluginData<RpHAnimFrameExtension>(frame, off)->hierarchy;
}

RwFrame* RpHAnimFrameSetHierarchy(RwFrame* frame, RpHAnimHierarchy* hierarchy)
{
    const RwInt32 off = RwFrameGetPluginOffset(rpHANIMFRAMEPLUGINID);
    if (frame == nullptr || off < 0)
        return nullptr;
    RwPluginData<RpHAnimFrameExtension>(frame, off)->hierarchy = hierarchy;
    if (hierarchy != nullptr)
        hierarchy->parentFrame = frame;
    return frame;
}

RpHAnimHierarchy* RpHAnimHierarchyAttach(RpHAnimHierarchy* hierarchy)
{
    const RwInt32 off = RwFrameGetPluginOffset(rpHANIMFRAMEPLUGINID);
    if (hierarchy == nullptr || hierarchy->parentFrame == nullptr || off < 0)
        return nullptr;
    // Depth first over the parent frame and everything below it, without recursion.
    std::vector<RwFrame*> pending = {hierarchy->parentFrame};
    while (!pending.empty())
    {
        RwFrame* f = pending.back();
        pending.pop_back();
        const RwInt32 id = RwPluginData<RpHAnimFrameExtension>(f, off)->id;
        const RwInt32 index = RpHAnimIDGetIndex(hierarchy, id);
        // A binding already made is kept: of several frames with one id the first visited wins,
        // and rebinding to other frames needs RpHAnimHierarchyDetach first.
        if (index >= 0 && hierarchy->pNodeInfo[index].pFrame == nullptr)
            hierarchy->pNodeInfo[index].pFrame = f;
        // Siblings of the parent frame lie outside the hierarchy. The child is pushed last and so
        // popped first: a root with children A and B, where A has child A1, is visited root, A,
        // A1, B.
        if (f->next != nullptr && f != hierarchy->parentFrame)
            pending.push_back(f->next);
        if (f->child != nullptr)
            pending.push_back(f->child);
    }
    return hierarchy;
}

RpHAnimHierarchy* RpHAnimHierarchyDetach(RpHAnimHierarchy* hierarchy)
{
    if (hierarchy == nullptr)
        return nullptr;
    for (RwInt32 i = 0; i < hierarchy->numNodes; ++i)
        hierarchy->pNodeInfo[i].pFrame = nullptr;
    return hierarchy;
}

RwBool RpHAnimHierarchySetCurrentAnim(RpHAnimHierarchy* hierarchy, RtAnimAnimation* animation)
{
    if (hierarchy == nullptr || hierarchy->currentAnim == nullptr ||
        !RtAnimInterpolatorSetCurrentAnim(hierarchy->currentAnim, animation))
        return 0;
    // Refills the buffer at once, so that updating the matrices before the next time change does
    // not use the previous animation's poses.
    _Interpolate(hierarchy->currentAnim);
    return 1;
}

RwBool RpHAnimHierarchyUpdateMatrices(RpHAnimHierarchy* h)
{
    if (h == nullptr || h->currentAnim == nullptr ||
        static_cast<size_t>(h->currentAnim->maxKeyFrameSize) < sizeof(RpHAnimKeyFrame))
        return 0;
    const auto* keys = static_cast<const RpHAnimKeyFrame*>(h->currentAnim->pKeyFrames);
    RwMatrix parent;
    // The world matrix is copied because the writes to node frames below may change the frame it
    // came from.
    if ((h->flags & rpHANIMHIERARCHYLOCALSPACEMATRICES) == 0 && h->parentFrame != nullptr)
        parent = *RwFrameGetLTM(h->parentFrame);
    else
        RwMatrixSetIdentity(&parent);
    const RwMatrix base = parent;  // what a pop finds below the pushed matrices (the last leaf)
    RwMatrix stack[_kMaxStack];
    RwInt32 depth = 0;
    const RwInt32 n = std::min(h->numNodes, h->currentAnim->numNodes);
    for (RwInt32 i = 0; i < n; ++i)
    {
        RwMatrix local;
        RpHAnimKeyFrameToMatrix(&local, &keys[i]);
        RwMatrix m;
        RwMatrixMultiply(&m, &local, &parent);
        if (h->pMatrixArray != nullptr)
            h->pMatrixArray[i] = m;
        RwFrame* f = h->pNodeInfo[i].pFrame;
        if (f != nullptr && (h->flags & rpHANIMHIERARCHYUPDATEMODELLINGMATRICES) != 0)
            RwFrameTransform(f, &local, rwCOMBINEREPLACE);
        if (f != nullptr && (h->flags & rpHANIMHIERARCHYUPDATELTMS) != 0)
            f->ltm = m;
        // A push saves the matrix this node hangs from, for a later sibling; a pop returns to a
        // saved one after a leaf. Take nodes 0 (no flags), 1 (push), 2 (pop), 3 (pop): 1 hangs
        // from 0 and saves 0's matrix, 2 hangs from 1 and restores it, and 3 hangs from 0 again.
        // With both flags the parent stays the same for the next node.
        const RwInt32 flags = h->pNodeInfo[i].flags;
        if ((flags & rpHANIMPUSHPARENTMATRIX) != 0)
        {
            // Running out of stack ends the walk with 0, after the matrices of the nodes so far,
            // this one included, have been written.
            if (depth >= _kMaxStack)
                return 0;
            stack[depth++] = parent;
        }
        if ((flags & rpHANIMPOPPARENTMATRIX) != 0)
        {
            parent = depth > 0 ? stack[--depth] : base;
        }
        else
        {
            parent = m;
        }
    }
    return 1;
}
