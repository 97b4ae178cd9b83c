#pragma once
// Walks and membership changes over the pointer arrays of worlds and clumps (internal to the
// world and clump modules). An owner O keeps its members in an RwPtrArray; each member T points
// back at its owner.

#include "platform/rw/RpWorld.h"
#include "platform/rw/RwEngine.h"

// Calls cb(item, data) over a snapshot of the array until it answers null.
template <typename T, typename CB>
void _rwPtrArrayForAll(const RwPtrArray* array, CB cb, void* data)
{
    RwInt32 n;
    void** items = _rwPtrArraySnapshot(array, &n);
    for (RwInt32 i = 0; i < n; ++i)
        if (cb(static_cast<T*>(items[i]), data) == nullptr)
            break;
    RwFree(items);
}

// Adds item to owner's array and points it back at owner; null when either is null, item
// already has an owner, or the array cannot grow.
template <typename O, typename T>
O* _rwPtrArrayAttach(O* owner, RwPtrArray O::*array, T* item, O* T::*back)
{
    if (owner == nullptr || item == nullptr || item->*back != nullptr)
        return nullptr;
    if (!_rwPtrArrayAppend(&(owner->*array), item))
        return nullptr;
    item->*back = owner;
    return owner;
}

// Takes item out of owner's array and clears its back pointer; null when it is not owner's.
template <typename O, typename T>
O* _rwPtrArrayDetach(O* owner, RwPtrArray O::*array, T* item, O* T::*back)
{
    if (owner == nullptr || item == nullptr || item->*back != owner)
        return nullptr;
    _rwPtrArrayRemove(&(owner->*array), item);
    item->*back = nullptr;
    return owner;
}

// Moves item into owner's array from the owner it had, if any; owner when item is already in it.
template <typename O, typename T>
O* _rwPtrArrayMove(O* owner, RwPtrArray O::*array, T* item, O* T::*back)
{
    if (owner == nullptr || item == nullptr)
        return nullptr;
    if (item->*back == owner)
        return owner;
    _rwPtrArrayDetach(item->*back, array, item, back);
    return _rwPtrArrayAttach(owner, array, item, back);
}
