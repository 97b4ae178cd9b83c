/*
 * Stores named, typed arrays in a list that lives inside an object's plugin data.
 * _rpUserDataListAddArray grows the list, the getters find it by object kind and plugin offset,
 * and the destructor releases it with the object. The list owns the names, the data and each
 * string. Adding an array may move the whole block, so an RpUserDataArray pointer obtained earlier
 * must not be used after it.
 */
#include "platform/rw/RpUserData.h"

#include <cstring>

#include "platform/rw/RwEngine.h"

namespace
{

// Bounds the size computation: 16777216 elements of 8 bytes come to 128 MiB, which fits a 32-bit
// size_t.
constexpr RwInt32 kMaxElements = 1 << 24;

// 0 marks a format that cannot be stored; the add function refuses it. A string element is a
// pointer, not the characters.
size_t _ElementSize(RpUserDataFormat format)
{
    switch (format)
    {
    case rpINTUSERDATA: return sizeof(RwInt32);
    case rpREALUSERDATA: return sizeof(RwReal);
    case rpSTRINGUSERDATA: return sizeof(RwChar*);
    default: return 0;
    }
}

// Strings go first, since their pointers live in the data block.
void _FreeArray(RpUserDataArray& a)
{
    if (a.format == rpSTRINGUSERDATA && a.data != nullptr)
        for (RwInt32 i = 0; i < a.numElements; ++i)
            RwFree(static_cast<RwChar**>(a.data)[i]);
    RwFree(a.data);
    RwFree(a.name);
    a = RpUserDataArray{};
}

}  // namespace

RwInt32 _rpUserDataListAddArray(RpUserDataList* list, const RwChar* name, RpUserDataFormat format,
                                RwInt32 numElements)
{
    const size_t elem = _ElementSize(format);
    if (elem == 0 || numElements < 0 || numElements > kMaxElements)
        return -1;
    auto* arrays = static_cast<RpUserDataArray*>(RwRealloc(
        list->userData, sizeof(RpUserDataArray) * static_cast<size_t>(list->numArrays + 1)));
    if (arrays == nullptr)
        return -1;
    // Stored at once, because the old block may already be gone. The count stays unchanged until
    // the end, so a later failure leaves only a spare slot that is not visited.
    list->userData = arrays;
    RpUserDataArray& a = arrays[list->numArrays];
    // The grown part of the block is uninitialised.
    a = RpUserDataArray{};
    const size_t nameLen = name != nullptr ? std::strlen(name) : 0;
    // A null name becomes an empty string. The extra zeroed byte is the terminator, which the
    // memcpy below does not write.
    a.name = static_cast<RwChar*>(RwCalloc(1, nameLen + 1));
    a.data = numElements > 0 ? RwCalloc(static_cast<size_t>(numElements), elem) : nullptr;
    if (a.name == nullptr || (numElements > 0 && a.data == nullptr))
    {
        RwFree(a.name);
        RwFree(a.data);
        _rwErrorSetCode(static_cast<RwInt32>(rwID_USERDATAPLUGINID), E_RW_NOMEM,
                        static_cast<size_t>(numElements) * elem);
        return -1;
    }
    if (nameLen > 0)
        std::memcpy(a.name, name, nameLen);
    a.format = format;
    a.numElements = numElements;
    // Answers the new array's index, then counts it: the first array gives 0.
    return list->numArrays++;
}

// Leaves an empty list that can be filled or cleared again.
void _rpUserDataListClear(RpUserDataList* list)
{
    for (RwInt32 i = 0; i < list->numArrays; ++i)
        _FreeArray(list->userData[i]);
    RwFree(list->userData);
    *list = RpUserDataList{};
}

void* _rpUserDataDestructor(void* object, RwInt32 offset, RwInt32)
{
    _rpUserDataListClear(RwPluginData<RpUserDataList>(object, offset));
    return object;
}

// The offset is looked up per kind, so kind must match the object's real type; it is not checked
// here.
RpUserDataList* _rpUserDataListOf(RwPluginObjectKind kind, const void* object)
{
    const RwInt32 offset =
        _rwPluginRegistryGetPluginOffset(_rwPluginRegistryOf(kind), rwID_USERDATAPLUGINID);
    if (offset < 0 || object == nullptr)
        return nullptr;
    return RwPluginData<RpUserDataList>(const_cast<void*>(object), offset);
}

// An index outside 0 .. numArrays - 1 answers null, as does an object without a list.
static RpUserDataArray* _Get(RwPluginObjectKind kind, const void* object, RwInt32 index)
{
    RpUserDataList* list = _rpUserDataListOf(kind, object);
    if (list == nullptr || index < 0 || index >= list->numArrays)
        return nullptr;
    return &list->userData[index];
}

RwInt32 RpWorldSectorGetUserDataArrayCount(const RpWorldSector* sector)
{
    const RpUserDataList* list = _rpUserDataListOf(rwPLUGINKIND_WORLDSECTOR, sector);
    return list != nullptr ? list->numArrays : 0;
}

RpUserDataArray* RpWorldSectorGetUserDataArray(const RpWorldSector* sector, RwInt32 index)
{
    return _Get(rwPLUGINKIND_WORLDSECTOR, sector, index);
}

RwInt32 RpGeometryGetUserDataArrayCount(const RpGeometry* geometry)
{
    const RpUserDataList* list = _rpUserDataListOf(rwPLUGINKIND_GEOMETRY, geometry);
    return list != nullptr ? list->numArrays : 0;
}

RpUserDataArray* RpGeometryGetUserDataArray(const RpGeometry* geometry, RwInt32 index)
{
    return _Get(rwPLUGINKIND_GEOMETRY, geometry, index);
}
