/*
 * Keeps a tree of transforms in which each frame has a matrix relative to its parent and a list of
 * attached objects. Linking and unlinking go through shared helpers that also keep every frame's
 * root pointer right, so a change can mark the root without climbing the tree. Changes to a matrix
 * set stale marks through one helper and leave the world matrices alone; those are worked out from
 * the root down when asked for. Whole hierarchies are walked with explicit stacks instead of
 * recursion, so depth is not limited by the call stack.
 */
#include "platform/rw/RwFrame.h"

#include <utility>
#include <vector>

#include "platform/rw/RwEngine.h"
#include "platform/rw/RwList.h"

static RwPluginRegistry* _Registry()
{
    return _rwPluginRegistryOf(rwPLUGINKIND_FRAME);
}

// Passing a null frame only detaches the object. Passing the frame it already hangs from moves it
// to the end of that frame's list.
RwObjectHasFrame* _rwObjectHasFrameSetFrame(RwObjectHasFrame* obj, RwFrame* frame)
{
    auto* old = static_cast<RwFrame*>(obj->object.parent);
    // The old list is left before nextInFrame is cleared, since unlinking still needs the object's
    // link to its successor.
    if (old != nullptr)
        _rwListUnlink(&old->objects, obj, &RwObjectHasFrame::nextInFrame);
    obj->nextInFrame = nullptr;
    obj->object.parent = frame;
    // Appended, so objects are visited in the order they were attached.
    if (frame != nullptr)
        _rwListAppend(&frame->objects, obj, &RwObjectHasFrame::nextInFrame);
    return obj;
}

// A new frame is a hierarchy of one: it is its own root, so it carries both the root's mark and
// its own.
RwFrame* RwFrameCreate()
{
    return _rwPluginRegistryCreateObject<RwFrame>(_Registry(),
                                                  [](RwFrame* frame)
                                                  {
                                                      frame->object.type = rwFRAMEOBJECT;
                                                      frame->root = frame;
                                                      RwMatrixSetIdentity(&frame->modelling);
                                                      RwMatrixSetIdentity(&frame->ltm);
                                                      frame->object.privateFlags =
                                                          rwFRAMEPRIVATEHIERARCHYSYNCLTM |
                                                          rwFRAMEPRIVATESUBTREESYNCLTM;
                                                  });
}

// A changed frame asks for its own LTM to be refreshed and its root for a walk of the hierarchy;
// the renderer's cheap synchronisation reads and clears these (RwFrameGetLTM ignores them).
static RwFrame* _MarkDirty(RwFrame* frame)
{
    if (frame == nullptr)
        return nullptr;
    // For a chain A, B, C with root A, changing C sets 0x04 on C and 0x01 on A. Changing A itself
    // sets both on A, giving 0x05.
    frame->object.privateFlags |= rwFRAMEPRIVATESUBTREESYNCLTM;
    RwFrameGetRoot(frame)->object.privateFlags |= rwFRAMEPRIVATEHIERARCHYSYNCLTM;
    return frame;
}

// Relinking costs the moved subtree's size, so that finding the root (marked on every change)
// costs nothing however deep the hierarchy.
static void _SetSubtreeRoot(RwFrame* top, RwFrame* root)
{
    // Only the children of visited frames are pushed, never the siblings of top. RwFrameAddChild
    // relies on this, because by then the moved frame's next already points at the parent's older
    // children.
    std::vector<RwFrame*> stack = {top};
    while (!stack.empty())
    {
        RwFrame* f = stack.back();
        stack.pop_back();
        f->root = root;
        for (RwFrame* c = f->child; c != nullptr; c = c->next)
            stack.push_back(c);
    }
}

// Leaves the child as the root of its own subtree. A frame without a parent is left untouched, so
// callers need not test for that first.
static void _Unlink(RwFrame* child)
{
    RwFrame* parent = child->parent;
    if (parent == nullptr)
        return;
    _rwListUnlink(&parent->child, child, &RwFrame::next);
    child->parent = nullptr;
    child->next = nullptr;
    _SetSubtreeRoot(child, child);
}

RwBool RwFrameDestroy(RwFrame* frame)
{
    if (frame == nullptr)
        return 0;
    _Unlink(frame);
    // Each pass removes the head of the list, so frame->child moves on to the next sibling until
    // none is left. The objects loop below ends the same way.
    while (frame->child != nullptr)
        _Unlink(frame->child);
    while (frame->objects != nullptr)
        _rwObjectHasFrameSetFrame(frame->objects, nullptr);
    RwPluginRegistry* reg = _Registry();
    // Plugin data is taken down after all links are gone and while the frame's memory is still
    // held; freeing comes last.
    _rwPluginRegistryDeInitObject(reg, frame);
    _rwPluginRegistryFreeObject(reg, frame);
    return 1;
}

RwBool RwFrameDestroyHierarchy(RwFrame* frame)
{
    if (frame == nullptr)
        return 0;
    // Children first, with an explicit stack.
    std::vector<RwFrame*> stack = {frame};
    while (!stack.empty())
    {
        // The top is looked at without being popped, so a parent is visited again after each child
        // is destroyed. With A holding B and C: B is pushed and destroyed, which makes C the first
        // child, then C goes, and A goes last.
        RwFrame* f = stack.back();
        if (f->child != nullptr)
        {
            stack.push_back(f->child);
            continue;
        }
        stack.pop_back();
        RwFrameDestroy(f);
    }
    return 1;
}

RwFrame* RwFrameAddChild(RwFrame* parent, RwFrame* child)
{
    if (parent == nullptr || child == nullptr || parent == child)
        return nullptr;
    // Refuse a cycle: parent must not lie under child (only possible when child has children).
    if (child->child != nullptr)
        for (const RwFrame* f = parent; f != nullptr; f = f->parent)
            if (f == child)
                return nullptr;
    // Unlinking comes first because it makes the child its own root; the new root must be written
    // after that. It also lets a frame already under this parent be moved to the front.
    _Unlink(child);
    child->parent = parent;
    child->next = parent->child;
    parent->child = child;
    _SetSubtreeRoot(child, parent->root);
    // Marking follows the root update, so the mark lands on the root of the new hierarchy.
    _MarkDirty(child);
    return parent;
}

RwFrame* RwFrameRemoveChild(RwFrame* child)
{
    if (child == nullptr)
        return nullptr;
    _Unlink(child);
    return child;
}

RwFrame* RwFrameGetParent(const RwFrame* frame)
{
    return frame->parent;
}

RwFrame* RwFrameGetRoot(const RwFrame* frame)
{
    return frame->root;
}

// Writing through this pointer sets no stale marks; RwFrameUpdateObjects sets them afterwards.
RwMatrix* RwFrameGetMatrix(RwFrame* frame)
{
    return &frame->modelling;
}

// Refreshes the ltm of the frame and of all its ancestors, but not of siblings or descendants. The
// result points into the frame, so a later call that passes through this frame overwrites it.
RwMatrix* RwFrameGetLTM(RwFrame* frame)
{
    // From the root down, without recursion (hierarchies read from files may be deep).
    std::vector<RwFrame*> chain;
    for (RwFrame* f = frame; f != nullptr; f = f->parent)
        chain.push_back(f);
    const RwMatrix* parentLtm = nullptr;
    // The chain was gathered from the frame upwards, so it is read backwards: {C, B, A} is
    // computed as A, B, C. With pure translations of 10 on A and 5 on B along x, B ends at 15.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    {
        RwFrame* f = *it;
        if (parentLtm == nullptr)
            f->ltm = f->modelling;
        else
            RwMatrixMultiply(&f->ltm, &f->modelling, parentLtm);
        parentLtm = &f->ltm;
    }
    return &frame->ltm;
}

// When the matrix call answers null, nothing is marked and null is passed on. Rotate, scale and
// transform follow the same pattern.
RwFrame* RwFrameTranslate(RwFrame* frame, const RwV3d* v, RwOpCombineType combine)
{
    return RwMatrixTranslate(&frame->modelling, v, combine) != nullptr ? _MarkDirty(frame)
                                                                       : nullptr;
}

RwFrame* RwFrameRotate(RwFrame* frame, const RwV3d* axis, RwReal angle, RwOpCombineType combine)
{
    return RwMatrixRotate(&frame->modelling, axis, angle, combine) != nullptr ? _MarkDirty(frame)
                                                                              : nullptr;
}

RwFrame* RwFrameScale(RwFrame* frame, const RwV3d* v, RwOpCombineType combine)
{
    return RwMatrixScale(&frame->modelling, v, combine) != nullptr ? _MarkDirty(frame) : nullptr;
}

RwFrame* RwFrameTransform(RwFrame* frame, const RwMatrix* m, RwOpCombineType combine)
{
    return RwMatrixTransform(&frame->modelling, m, combine) != nullptr ? _MarkDirty(frame)
                                                                       : nullptr;
}

RwFrame* RwFrameSetIdentity(RwFrame* frame)
{
    RwMatrixSetIdentity(&frame->modelling);
    return _MarkDirty(frame);
}

RwFrame* RwFrameUpdateObjects(RwFrame* frame)
{
    // LTMs are computed on request; the marks serve the renderer's cheap synchronisation.
    return _MarkDirty(frame);
}

RwFrame* RwFrameForAllChildren(RwFrame* frame, RwFrameCallBack cb, void* data)
{
    for (RwFrame* c = frame->child; c != nullptr;)
    {
        RwFrame* next = c->next;  // the callback may unlink c
        if (cb(c, data) == nullptr)
            break;
        c = next;
    }
    return frame;
}

RwFrame* RwFrameForAllObjects(RwFrame* frame, RwObjectCallBack cb, void* data)
{
    for (RwObjectHasFrame* o = frame->objects; o != nullptr;)
    {
        // The successor is read first because the callback may move the object to another frame,
        // which rewrites nextInFrame.
        RwObjectHasFrame* next = o->nextInFrame;
        if (cb(&o->object, data) == nullptr)
            break;
        o = next;
    }
    return frame;
}

RwInt32 RwFrameCount(const RwFrame* frame)
{
    RwInt32 n = 0;
    std::vector<const RwFrame*> stack = {frame};
    while (!stack.empty())
    {
        const RwFrame* f = stack.back();
        stack.pop_back();
        ++n;
        for (const RwFrame* c = f->child; c != nullptr; c = c->next)
            stack.push_back(c);
    }
    return n;
}

// Links, objects and the ltm are not copied; the clone keeps the stale marks it was created with.
// If a plugin's copy fails, the half-made clone is destroyed here.
static RwFrame* _CloneOne(RwFrame* src)
{
    RwFrame* dst = RwFrameCreate();
    if (dst == nullptr)
        return nullptr;
    dst->modelling = src->modelling;
    if (_rwPluginRegistryCopyObject(_Registry(), dst, src) == nullptr)
    {
        RwFrameDestroy(dst);
        return nullptr;
    }
    return dst;
}

RwFrame* RwFrameCloneHierarchy(RwFrame* root)
{
    if (root == nullptr)
        return nullptr;
    RwFrame* top = _CloneOne(root);
    if (top == nullptr)
        return nullptr;
    // Pairs of (source, its clone) whose children are still to be cloned; each clone's
    // children are linked at its tail so sibling order is kept.
    std::vector<std::pair<RwFrame*, RwFrame*>> todo = {{root, top}};
    while (!todo.empty())
    {
        // The pair is copied out, since pop_back and the emplace_back below would invalidate a
        // reference into the vector.
        auto [src, dst] = todo.back();
        todo.pop_back();
        // Tail is the address of the link to fill next: first the clone's child field, then the
        // next field of the clone just added.
        RwFrame** tail = &dst->child;
        for (RwFrame* c = src->child; c != nullptr; c = c->next)
        {
            RwFrame* k = _CloneOne(c);
            if (k == nullptr)
            {
                // Each clone is linked before another is made, so destroying from top reaches all
                // of them.
                RwFrameDestroyHierarchy(top);
                return nullptr;
            }
            k->parent = dst;
            // The root is known from the start, so it is set directly and no subtree walk is
            // needed. Top stays a root even when the source frame has a parent.
            k->root = top;
            *tail = k;
            tail = &k->next;
            todo.emplace_back(c, k);
        }
    }
    return top;
}

RW_KIND_PLUGIN_FUNCS(RwFrame, rwPLUGINKIND_FRAME)
