#pragma once
// The common head of kit objects that can hang from a frame (atomics, cameras, lights) and of
// clumps: a type byte, flags and the parent (the frame for framed objects).

#include "platform/rw/RwTypes.h"

enum RwObjectType : RwUInt8
{
    rwFRAMEOBJECT = 0,
    rpATOMIC = 1,
    rpCLUMP = 2,
    rpLIGHT = 3,
    rwCAMERA = 4,
    rwTEXDICTIONARY = 6,
    rpWORLD = 7,
};

struct RwObject
{
    RwUInt8 type;  // RwObjectType
    RwUInt8 subType;
    RwUInt8 flags;
    RwUInt8 privateFlags;
    void* parent;  // the frame of a framed object, or null
};

struct RwFrame;

// Framed objects start with this record; a frame chains its objects through nextInFrame.
struct RwObjectHasFrame
{
    RwObject object;
    RwObjectHasFrame* nextInFrame;
};

// Attaches obj to frame (null detaches); answers obj.
RwObjectHasFrame* _rwObjectHasFrameSetFrame(RwObjectHasFrame* obj, RwFrame* frame);

inline RwFrame* RwObjectGetFrame(const RwObjectHasFrame* obj)
{
    return static_cast<RwFrame*>(obj->object.parent);
}
