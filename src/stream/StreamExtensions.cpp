/*
 * Reads, writes and sizes the binary plugin chunks for collision trees, user data arrays, material
 * effects, native instance blocks and meshes, and registers those callbacks per object kind. The
 * attach functions at the end pass a read, a write and a size callback to _AttachStream. Size and
 * write must agree byte for byte, and read must accept the same layout. State lives in each
 * object's plugin data, as an owned pointer, an inline list or a flag, except for meshes, which
 * are fields of the geometry or sector. Counts from the stream are checked before they are used as
 * sizes or indices.
 */
#include "src/stream/StreamExtensions.h"

#include <cstring>

#include "src/stream/PluginStream.h"
#include "src/stream/StreamObjects.h"
#include "src/stream/StreamPlugins.h"
#include "src/stream/StreamRead.h"
#include "src/stream/StreamTextures.h"
#include "platform/kernel/LittleEndian.h"

namespace
{

// Yields a reference to the pointer stored in the plugin data, so callers can replace or null it
// in place. The cast drops const because the size and write callbacks receive const objects; those
// callers use the slot for reading.
template <typename T>
T*& _Slot(const void* object, RwInt32 offset)
{
    return *RwPluginData<T*>(const_cast<void*>(object), offset);
}

// The object's pointer of plugin id; null while the plugin is not registered for its kind.
template <typename T>
T* _SlotOf(const void* object, RwPluginObjectKind kind, RwUInt32 id)
{
    const RwInt32 off = _rwStreamPluginOffset(kind, id);
    return off < 0 ? nullptr : _Slot<T>(object, off);
}

// Plugin destructor of a slot that owns what Free releases (and nulls).
template <typename T, void (*Free)(T*&)>
void* _SlotDtor(void* object, RwInt32 offset, RwInt32)
{
    Free(_Slot<T>(object, offset));
    return object;
}

// Whether the object's material-effects flag is set.
bool _MatFXFlag(const void* object, RwPluginObjectKind kind)
{
    const RwInt32 off = _rwStreamPluginOffset(kind, rwID_MATERIALEFFECTSPLUGIN);
    return off >= 0 && *RwPluginData<RwUInt32>(object, off) != 0;
}

// Plugin data of id on kind (size bytes, what the reader made freed by dtor) and its stream
// callbacks.
bool _AttachStream(RwPluginObjectKind kind, RwUInt32 id, RwInt32 size,
                   RwPluginObjectDestructor dtor, RwPluginDataChunkReadCallBack read,
                   RwPluginDataChunkWriteCallBack write, RwPluginDataChunkGetSizeCallBack getSize)
{
    // The data slot is set up before the callbacks, and a failure there skips the second step. A
    // negative result from the stream registration counts as failure. Plugins that keep nothing of
    // their own pass size 0 and a null dtor.
    RwPluginRegistry* reg = _rwPluginRegistryOf(kind);
    return _rwPluginRegistryEnsureData(reg, id, size, dtor) &&
           _rwPluginRegistryAddPluginStream(reg, id, read, write, getSize) >= 0;
}

// ---- collision --------------------------------------------------------------------------

void _FreeCollision(RpCollisionData*& data)
{
    // One call releases everything, because _CollisionRead places the tree, its nodes and the
    // triangle map in the same block as the header. None of the inner pointers may be freed
    // separately.
    RwFree(data);
    data = nullptr;
}

// The triangle count bounds the entries of the triangle map. It comes from the geometry or the
// sector depending on Kind, which is why _CollisionRead is a template while its size and write
// partners are not.
template <RwPluginObjectKind Kind>
RwInt32 _NumTriangles(const void* object)
{
    if constexpr (Kind == rwPLUGINKIND_GEOMETRY)
        return static_cast<const RpGeometry*>(object)->numTriangles;
    else
        return static_cast<const RpWorldSector*>(object)->numTriangles;
}

// Builds the complete collision block off to the side and puts it in the slot after every check
// has passed. A failed read therefore leaves the object's earlier data as it was. The object's
// triangle count must already be set when this runs.
template <RwPluginObjectKind Kind>
RwStream* _CollisionRead(RwStream* stream, RwInt32 length, void* object, RwInt32 offset, RwInt32)
{
    // An empty chunk is accepted and changes nothing, so data already in the slot stays.
    if (length == 0)
        return stream;
    RwInt32 counts[2];
    if (length < 8 || RwStreamReadInt32(stream, counts, 8) == nullptr)
        return nullptr;
    // L is the number of leaves and T the number of triangle map entries. A tree with L leaves has
    // L - 1 branches, so L = 2 and T = 3 need exactly 8 + 16 + 8 + 12 = 44 bytes. The sum is done
    // in 64 bits so that it cannot wrap, and L stops at 0x10000 because nodes are named by 16-bit
    // indices.
    const RwInt32 L = counts[0], T = counts[1];
    // The counts must describe exactly this payload.
    if (L < 1 || L > 0x10000 || T < 0 || T > 0x10000 ||
        static_cast<int64_t>(length) != 8 + static_cast<int64_t>(L - 1) * 16 +
                                            static_cast<int64_t>(L) * 4 +
                                            static_cast<int64_t>(T) * 4)
        return _rwStreamFail(rwID_COLLISPLUGIN), nullptr;
    // Header, tree, branches, leaves and map share one allocation in that order. The pointers set
    // below are offsets into it, so a change to this sum must go together with a change to them.
    const size_t bytes = sizeof(RpCollisionData) + sizeof(RpCollBSPTree) +
                         sizeof(RpCollBSPBranchNode) * (L - 1) + sizeof(RpCollBSPLeafNode) * L +
                         sizeof(RwUInt16) * T;
    auto* block = static_cast<RwUInt8*>(RwCalloc(1, bytes));
    if (block == nullptr)
    {
        _rwErrorSetCode(static_cast<RwInt32>(rwID_COLLISPLUGIN), E_RW_NOMEM, bytes);
        return nullptr;
    }
    auto* data = reinterpret_cast<RpCollisionData*>(block);
    auto* tree = reinterpret_cast<RpCollBSPTree*>(data + 1);
    tree->numLeafNodes = static_cast<RwUInt32>(L);
    tree->branchNodes = reinterpret_cast<RpCollBSPBranchNode*>(tree + 1);
    tree->leafNodes = reinterpret_cast<RpCollBSPLeafNode*>(tree->branchNodes + (L - 1));
    data->flags = 1;
    data->tree = tree;
    data->numTriangles = T;
    data->triangleMap = reinterpret_cast<RwUInt16*>(tree->leafNodes + L);
    const RwInt32 numTris = _NumTriangles<Kind>(object);
    bool ok = true;
    for (RwInt32 i = 0; ok && i < L - 1; ++i)
    {
        RwUInt32 w[2];
        RwReal v[2];
        ok = RwStreamReadInt32(stream, reinterpret_cast<RwInt32*>(w), 8) &&
             RwStreamReadReal(stream, v, 8);
        RpCollBSPBranchNode& b = tree->branchNodes[i];
        // The first word packs the type in its upper half and the two child kinds in its low
        // bytes: 0x00040100 gives type 4, leftType 1 and rightType 0. The second word holds the
        // left index above the right one. _CollisionWrite packs them the same way.
        b.type = static_cast<RwUInt16>(w[0] >> 16);
        b.leftType = static_cast<RwUInt8>((w[0] >> 8) & 0xFF);
        b.rightType = static_cast<RwUInt8>(w[0] & 0xFF);
        b.leftNode = static_cast<RwUInt16>(w[1] >> 16);
        b.rightNode = static_cast<RwUInt16>(w[1] & 0xFFFF);
        b.leftValue = v[0];
        b.rightValue = v[1];
        // A child names a later branch (kind 0) or a leaf (kind 1) of this tree, so a walk
        // down the tree always ends.
        auto inRange = [&](RwUInt8 kind, RwUInt16 node) {
            // With L = 3 there are branches 0 and 1 and leaves 0 to 2. Branch 0 may name branch 1
            // or a leaf, while branch 1 can name nothing but leaves. Demanding node > i is what
            // rules out cycles.
            return kind == 0 ? node > i && node < L - 1 : kind == 1 ? node < L : false;
        };
        ok = ok && inRange(b.leftType, b.leftNode) && inRange(b.rightType, b.rightNode);
    }
    for (RwInt32 i = 0; ok && i < L; ++i)
    {
        RwUInt32 w;
        ok = RwStreamReadInt32(stream, reinterpret_cast<RwInt32*>(&w), 4) != nullptr;
        RpCollBSPLeafNode& n = tree->leafNodes[i];
        n.numPolygons = static_cast<RwUInt16>(w >> 16);
        n.firstPolygon = static_cast<RwUInt16>(w & 0xFFFF);
        // The leaf's run of polygons must end inside the triangle map. With T = 10, a run of 2
        // starting at 8 passes and a run of 3 starting there fails.
        ok = ok && static_cast<RwInt32>(n.firstPolygon) + n.numPolygons <= T;
    }
    for (RwInt32 i = 0; ok && i < T; ++i)
    {
        RwUInt32 w;
        ok = RwStreamReadInt32(stream, reinterpret_cast<RwInt32*>(&w), 4) != nullptr;
        data->triangleMap[i] = static_cast<RwUInt16>(w & 0xFFFF);
        // Map entries index the object's own triangles, so one that is not below its triangle
        // count rejects the whole chunk.
        ok = ok && data->triangleMap[i] < numTris;
    }
    if (!ok)
    {
        // The new block is not in the slot yet, so it has to be released here; the plugin
        // destructor would not find it.
        RwFree(block);
        return _rwStreamFail(rwID_COLLISPLUGIN), nullptr;
    }
    // The old data goes away at this point, after the new block is known to be good. Pointers
    // obtained earlier through the collision getters are invalid from here on.
    RpCollisionData*& slot = _Slot<RpCollisionData>(object, offset);
    _FreeCollision(slot);
    slot = data;
    return stream;
}

// Returns 0 for an object without collision data. Otherwise it counts 8 bytes for the two counts,
// the tree, and 4 bytes per map entry, since the 16-bit entries are widened to full words in the
// stream.
RwInt32 _CollisionSize(const void* object, RwInt32 offset, RwInt32)
{
    const RpCollisionData* d = _Slot<RpCollisionData>(object, offset);
    return d == nullptr ? 0 : 8 + _rpCollBSPTreeStreamGetSize(d->tree) + 4 * d->numTriangles;
}

// Needs an object that has collision data, meaning one for which _CollisionSize is above 0,
// because the slot is dereferenced straight away. The order is counts, branches, leaves, map, as
// _CollisionRead expects.
RwStream* _CollisionWrite(RwStream* stream, RwInt32, const void* object, RwInt32 offset, RwInt32)
{
    const RpCollisionData* d = _Slot<RpCollisionData>(object, offset);
    const RpCollBSPTree* t = d->tree;
    const RwInt32 counts[2] = {static_cast<RwInt32>(t->numLeafNodes), d->numTriangles};
    if (!RwStreamWriteInt32(stream, counts, 8))
        return nullptr;
    // Writing the bound as i + 1 < numLeafNodes avoids the unsigned subtraction numLeafNodes - 1,
    // which would wrap to a huge value for 0.
    for (RwUInt32 i = 0; i + 1 < t->numLeafNodes; ++i)
    {
        const RpCollBSPBranchNode& b = t->branchNodes[i];
        const RwUInt32 w[2] = {(static_cast<RwUInt32>(b.type) << 16) |
                                   (static_cast<RwUInt32>(b.leftType) << 8) | b.rightType,
                               (static_cast<RwUInt32>(b.leftNode) << 16) | b.rightNode};
        const RwReal v[2] = {b.leftValue, b.rightValue};
        if (!RwStreamWriteInt32(stream, reinterpret_cast<const RwInt32*>(w), 8) ||
            !RwStreamWriteReal(stream, v, 8))
            return nullptr;
    }
    for (RwUInt32 i = 0; i < t->numLeafNodes; ++i)
    {
        const RwInt32 w =
            static_cast<RwInt32>((static_cast<RwUInt32>(t->leafNodes[i].numPolygons) << 16) |
                                 t->leafNodes[i].firstPolygon);
        if (!RwStreamWriteInt32(stream, &w, 4))
            return nullptr;
    }
    for (RwInt32 i = 0; i < d->numTriangles; ++i)
    {
        const RwInt32 w = d->triangleMap[i];
        if (!RwStreamWriteInt32(stream, &w, 4))
            return nullptr;
    }
    return stream;
}

// ---- user data --------------------------------------------------------------------------

RpUserDataList* _UserList(void* object, RwInt32 offset)
{
    // The list itself lies inline in the plugin data instead of behind a pointer, so there is no
    // null case here. _rpUserDataStreamAttach therefore registers sizeof(RpUserDataList) bytes and
    // not a pointer's worth.
    return RwPluginData<RpUserDataList>(object, offset);
}

// Reads a length word and then that many bytes into a new buffer owned by the caller. A length of
// 0 succeeds with a null name. On failure the name is null too, so the caller has nothing to
// release.
bool _ReadName(RwStream* stream, RwChar** name)
{
    RwUInt32 len;
    *name = nullptr;
    if (!_rwStreamReadU32(stream, &len, static_cast<RwInt32>(rwID_USERDATAPLUGIN)))
        return false;
    if (len == 0)
        return true;
    // The length is checked before it sizes the allocation. The buffer gets one extra zeroed byte,
    // so the result is terminated even if the stream's bytes hold no terminator.
    if (!_rwStreamCheckCount(stream, len, 1, static_cast<RwInt32>(rwID_USERDATAPLUGIN)))
        return false;
    *name = static_cast<RwChar*>(RwCalloc(1, len + 1));
    if (*name == nullptr)
        return _rwStreamFail(rwID_USERDATAPLUGIN);
    if (!_rwStreamReadExact(stream, *name, len, static_cast<RwInt32>(rwID_USERDATAPLUGIN)))
    {
        RwFree(*name);
        *name = nullptr;
        return false;
    }
    return true;
}

// Replaces the object's whole list. The old arrays are cleared before anything is read, so a
// failed read leaves an empty list and not the former contents.
RwStream* _UserDataRead(RwStream* stream, RwInt32, void* object, RwInt32 offset, RwInt32)
{
    RpUserDataList* list = _UserList(object, offset);
    _rpUserDataListClear(list);
    RwUInt32 numArrays;
    // Each array takes at least 12 bytes: 4 for the name length, 4 for the format and 4 for the
    // element count. That minimum is the element size the count is checked against.
    if (!_rwStreamReadU32(stream, &numArrays, static_cast<RwInt32>(rwID_USERDATAPLUGIN)) ||
        !_rwStreamCheckCount(stream, numArrays, 12, static_cast<RwInt32>(rwID_USERDATAPLUGIN)))
        return nullptr;
    bool ok = true;
    for (RwUInt32 a = 0; ok && a < numArrays; ++a)
    {
        RwChar* name = nullptr;
        RwUInt32 fmt[2];
        ok = _ReadName(stream, &name) &&
             RwStreamReadInt32(stream, reinterpret_cast<RwInt32*>(fmt), 8) != nullptr;
        const auto format = static_cast<RpUserDataFormat>(fmt[0]);
        const RwInt32 n = static_cast<RwInt32>(fmt[1]);
        // Every element takes at least 4 bytes, whether it is an int, a real or the length word of
        // a string, so one check covers the three formats. Any other format ends the read.
        ok = ok &&
             (format == rpINTUSERDATA || format == rpREALUSERDATA || format == rpSTRINGUSERDATA) &&
             _rwStreamCheckCount(stream, n, 4, static_cast<RwInt32>(rwID_USERDATAPLUGIN));
        const RwInt32 index = ok ? _rpUserDataListAddArray(list, name, format, n) : -1;
        // This function keeps ownership of the name buffer and releases it on success and failure
        // alike, including the case where the name was read but the format words were not.
        RwFree(name);
        ok = index >= 0;
        if (!ok)
            break;
        RpUserDataArray& arr = list->userData[index];
        // An int or real array with n = 0 passes both tests and lands in the string loop, which
        // then runs zero times. Strings are read straight into the array's own pointers, so the
        // list already owns them if a later one fails.
        if (format == rpINTUSERDATA && n > 0)
            ok = RwStreamReadInt32(stream, static_cast<RwInt32*>(arr.data),
                                   static_cast<RwUInt32>(n) * 4) != nullptr;
        else if (format == rpREALUSERDATA && n > 0)
            ok = RwStreamReadReal(stream, static_cast<RwReal*>(arr.data),
                                  static_cast<RwUInt32>(n) * 4) != nullptr;
        else
            for (RwInt32 i = 0; ok && i < n; ++i)
                ok = _ReadName(stream, &static_cast<RwChar**>(arr.data)[i]);
    }
    if (!ok)
    {
        // Drops the arrays added so far along with the one that failed, so callers never see a
        // half-filled list.
        _rpUserDataListClear(list);
        _rwStreamFail(rwID_USERDATAPLUGIN);
        return nullptr;
    }
    return stream;
}

// The stored length includes the terminator: "abc" gives 4, while null and an empty string both
// give 0. An empty string therefore comes back from _ReadName as a null pointer.
RwInt32 _NameSize(const RwChar* s)
{
    return s != nullptr && s[0] != 0 ? static_cast<RwInt32>(std::strlen(s)) + 1 : 0;
}

// Returns 0 when there are no arrays. One int array named "ab" with 3 elements gives 4 + (4 + 3 +
// 8) + 12 = 31 bytes. No padding is added after names, so sizes need not be multiples of 4.
RwInt32 _UserDataSize(const void* object, RwInt32 offset, RwInt32)
{
    const RpUserDataList* list = RwPluginData<RpUserDataList>(object, offset);
    if (list->numArrays == 0)
        return 0;
    RwInt32 size = 4;
    for (RwInt32 a = 0; a < list->numArrays; ++a)
    {
        const RpUserDataArray& arr = list->userData[a];
        size += 4 + _NameSize(arr.name) + 8;
        if (arr.format == rpSTRINGUSERDATA)
            for (RwInt32 i = 0; i < arr.numElements; ++i)
                size += 4 + _NameSize(static_cast<RwChar**>(arr.data)[i]);
        else
            size += 4 * arr.numElements;
    }
    return size;
}

// Uses _NameSize for the length word, which keeps the bytes written equal to the bytes
// _UserDataSize counted.
bool _WriteName(RwStream* stream, const RwChar* s)
{
    const RwInt32 len = _NameSize(s);
    return RwStreamWriteInt32(stream, &len, 4) &&
           (len == 0 || RwStreamWrite(stream, s, static_cast<RwUInt32>(len)));
}

RwStream* _UserDataWrite(RwStream* stream, RwInt32, const void* object, RwInt32 offset, RwInt32)
{
    const RpUserDataList* list = RwPluginData<RpUserDataList>(object, offset);
    if (!RwStreamWriteInt32(stream, &list->numArrays, 4))
        return nullptr;
    for (RwInt32 a = 0; a < list->numArrays; ++a)
    {
        const RpUserDataArray& arr = list->userData[a];
        const RwInt32 fmt[2] = {arr.format, arr.numElements};
        if (!_WriteName(stream, arr.name) || !RwStreamWriteInt32(stream, fmt, 8))
            return nullptr;
        // Strings are written one by one because their data is an array of pointers. Ints and
        // reals share the other branch: both are 4-byte words, so writing reals as 32-bit ints
        // keeps their bits unchanged.
        if (arr.format == rpSTRINGUSERDATA)
        {
            for (RwInt32 i = 0; i < arr.numElements; ++i)
                if (!_WriteName(stream, static_cast<RwChar**>(arr.data)[i]))
                    return nullptr;
        }
        else if (arr.numElements > 0 &&
                 !RwStreamWriteInt32(stream, static_cast<const RwInt32*>(arr.data),
                                     4u * static_cast<RwUInt32>(arr.numElements)))
        {
            return nullptr;
        }
    }
    return stream;
}

// ---- material effects -------------------------------------------------------------------

void _FreeMatFX(rpMatFXMaterialData*& d)
{
    // Gives up the slots' texture references before freeing the struct that holds them, then nulls
    // the pointer so that a second call does nothing.
    if (d == nullptr)
        return;
    for (rpMatFXSlot& s : d->slot)
    {
        if (s.texture != nullptr)
            RwTextureDestroy(s.texture);
        if (s.bumpTexture != nullptr)
            RwTextureDestroy(s.bumpTexture);
    }
    RwFree(d);
    d = nullptr;
}

// A texture reference: a present flag and then a texture chunk. A texture that is not found
// lets the read go on without it.
bool _ReadFXTexture(RwStream* stream, RwTexture** out)
{
    *out = nullptr;
    RwUInt32 present;
    if (!_rwStreamReadU32(stream, &present, static_cast<RwInt32>(rwID_MATERIALEFFECTSPLUGIN)))
        return false;
    if (present == 0)
        return true;
    // The failed flag separates the two reasons for a null texture. A texture that is merely not
    // found gives null with success, while a broken stream gives failure. The caller owns a
    // texture returned here.
    if (!RwStreamFindChunk(stream, rwID_TEXTURE, nullptr, nullptr))
        return false;
    bool failed = false;
    *out = _rwTextureStreamReadChecked(stream, &failed);
    return !failed;
}

RwStream* _MatFXMaterialRead(RwStream* stream, RwInt32, void* object, RwInt32 offset, RwInt32)
{
    rpMatFXMaterialData*& slot = _Slot<rpMatFXMaterialData>(object, offset);
    // Old effects and their textures are released first, so reading a second chunk replaces the
    // data. Unlike the collision reader, a failure here does not bring the former data back.
    _FreeMatFX(slot);
    auto* d =
        _rwStreamAlloc<rpMatFXMaterialData>(1, static_cast<RwInt32>(rwID_MATERIALEFFECTSPLUGIN));
    if (d == nullptr)
        return nullptr;
    slot = d;  // freed with the material whatever happens next
    if (!_rwStreamReadU32(stream, &d->effects, static_cast<RwInt32>(rwID_MATERIALEFFECTSPLUGIN)))
        return nullptr;
    for (rpMatFXSlot& s : d->slot)
    {
        RwUInt32 id;
        if (!_rwStreamReadU32(stream, &id, static_cast<RwInt32>(rwID_MATERIALEFFECTSPLUGIN)))
            return nullptr;
        // The id decides what follows. An id that is none of the three effects below has no
        // further data, so its slot takes just these 4 bytes; the size and write functions apply
        // the same rule.
        s.effect = id;
        if (id == rpMATFXEFFECTBUMPMAP)
        {
            // Both textures stay in locals until both are read, because the place of the second
            // depends on whether the first exists.
            RwTexture *a = nullptr, *b = nullptr;
            if (!RwStreamReadReal(stream, &s.coefficient, 4) || !_ReadFXTexture(stream, &a))
                return nullptr;
            // The slot does not own the first texture yet, so it must be released here or its
            // reference would leak.
            if (!_ReadFXTexture(stream, &b))
            {
                if (a != nullptr)
                    RwTextureDestroy(a);
                return nullptr;
            }
            if (a != nullptr)
            {
                s.texture = a;
                s.bumpTexture = b;
                // The inverse width is computed once at load: a raster 128 wide gives 0.0078125. A
                // missing raster or a width of 0 gives 0 and avoids a division by zero.
                const RwInt32 width = a->raster != nullptr ? a->raster->width : 0;
                s.invBumpWidth = width > 0 ? 1.0f / static_cast<RwReal>(width) : 0.0f;
            }
            else
            {
                // A lone second texture is kept as the main one, so this reader sets bumpTexture
                // only when texture is set as well. If both are missing, this stores null.
                s.texture = b;
            }
        }
        else if (id == rpMATFXEFFECTENVMAP)
        {
            RwUInt32 fba;
            // The texture goes directly into the slot, since _ReadFXTexture leaves null there on
            // failure and the slot is already owned by the material.
            if (!RwStreamReadReal(stream, &s.coefficient, 4) ||
                !_rwStreamReadU32(stream, &fba, static_cast<RwInt32>(rwID_MATERIALEFFECTSPLUGIN)) ||
                !_ReadFXTexture(stream, &s.texture))
                return nullptr;
            s.frameBufferAlpha = fba != 0;
        }
        else if (id == rpMATFXEFFECTDUAL)
        {
            RwUInt32 modes[2];
            if (!RwStreamReadInt32(stream, reinterpret_cast<RwInt32*>(modes), 8) ||
                !_ReadFXTexture(stream, &s.texture))
                return nullptr;
            s.srcBlendMode = modes[0];
            s.dstBlendMode = modes[1];
        }
    }
    return stream;
}

// An absent texture costs its 4-byte flag alone. A present one adds the 12-byte chunk header and
// the texture's payload.
RwInt32 _FXTextureSize(const RwTexture* t)
{
    return t == nullptr ? 4 : 4 + 12 + RwTextureStreamGetSize(t);
}

// Without data, or with effects equal to 0, the result is 0. Otherwise there are 4 bytes for the
// effects word plus each slot; an environment map slot without a texture takes 4 + 8 + 4 = 16.
RwInt32 _MatFXMaterialSize(const void* object, RwInt32 offset, RwInt32)
{
    const rpMatFXMaterialData* d = _Slot<rpMatFXMaterialData>(object, offset);
    if (d == nullptr || d->effects == 0)
        return 0;
    RwInt32 size = 4;
    for (const rpMatFXSlot& s : d->slot)
    {
        size += 4;
        // A bump slot has one coefficient and two texture references. The other two kinds have 8
        // bytes ahead of their single reference: coefficient and alpha flag, or source and
        // destination blend mode.
        if (s.effect == rpMATFXEFFECTBUMPMAP)
            size += 4 + _FXTextureSize(s.texture) + _FXTextureSize(s.bumpTexture);
        else if (s.effect == rpMATFXEFFECTENVMAP || s.effect == rpMATFXEFFECTDUAL)
            size += 8 + _FXTextureSize(s.texture);
    }
    return size;
}

bool _WriteFXTexture(RwStream* stream, RwTexture* t)
{
    const RwInt32 present = t != nullptr;
    return RwStreamWriteInt32(stream, &present, 4) &&
           (t == nullptr || RwTextureStreamWrite(t, stream));
}

// Needs effects data to be present, as the slot is not tested for null. The field order within
// each effect must stay in step with _MatFXMaterialRead, because the stream carries no field tags.
RwStream* _MatFXMaterialWrite(RwStream* stream, RwInt32, const void* object, RwInt32 offset,
                              RwInt32)
{
    const rpMatFXMaterialData* d = _Slot<rpMatFXMaterialData>(object, offset);
    if (!RwStreamWriteInt32(stream, reinterpret_cast<const RwInt32*>(&d->effects), 4))
        return nullptr;
    for (const rpMatFXSlot& s : d->slot)
    {
        bool ok =
            RwStreamWriteInt32(stream, reinterpret_cast<const RwInt32*>(&s.effect), 4) != nullptr;
        if (s.effect == rpMATFXEFFECTBUMPMAP)
            ok = ok && RwStreamWriteReal(stream, &s.coefficient, 4) &&
                 _WriteFXTexture(stream, s.texture) && _WriteFXTexture(stream, s.bumpTexture);
        else if (s.effect == rpMATFXEFFECTENVMAP)
        {
            const RwInt32 fba = s.frameBufferAlpha ? 1 : 0;
            ok = ok && RwStreamWriteReal(stream, &s.coefficient, 4) &&
                 RwStreamWriteInt32(stream, &fba, 4) && _WriteFXTexture(stream, s.texture);
        }
        else if (s.effect == rpMATFXEFFECTDUAL)
        {
            const RwUInt32 modes[2] = {s.srcBlendMode, s.dstBlendMode};
            ok = ok && RwStreamWriteInt32(stream, reinterpret_cast<const RwInt32*>(modes), 8) &&
                 _WriteFXTexture(stream, s.texture);
        }
        if (!ok)
            return nullptr;
    }
    return stream;
}

// Accepts a payload of exactly 4 bytes. Any nonzero value is stored as 1; a zero leaves the stored
// flag as it is and does not clear it.
RwStream* _MatFXFlagRead(RwStream* stream, RwInt32 length, void* object, RwInt32 offset, RwInt32)
{
    RwUInt32 flag;
    if (length != 4 ||
        !_rwStreamReadU32(stream, &flag, static_cast<RwInt32>(rwID_MATERIALEFFECTSPLUGIN)))
        return length != 4 ? (_rwStreamFail(rwID_MATERIALEFFECTSPLUGIN), nullptr) : nullptr;
    if (flag != 0)
        *RwPluginData<RwUInt32>(object, offset) = 1;
    return stream;
}

RwInt32 _MatFXFlagSize(const void* object, RwInt32 offset, RwInt32)
{
    return *RwPluginData<RwUInt32>(object, offset) != 0 ? 4 : 0;
}

// Writes a constant 1 without looking at the object. That fits because _MatFXFlagSize is nonzero
// only when the flag is set.
RwStream* _MatFXFlagWrite(RwStream* stream, RwInt32, const void* object, RwInt32 offset, RwInt32)
{
    const RwInt32 one = 1;
    (void)object;
    (void)offset;
    return RwStreamWriteInt32(stream, &one, 4);
}

// ---- native data ------------------------------------------------------------------------

constexpr RwUInt32 kInstanceRecordSize = 400;

// The entry pointers are part of the cache block, so the entries are freed first and the block
// after them. Entries that an interrupted read did not reach are null, since the block was
// allocated zeroed.
void _FreeCache(RwMeshCache*& cache)
{
    if (cache == nullptr)
        return;
    for (RwUInt32 i = 0; i < cache->lengthOfMeshesArray; ++i)
        RwFree(cache->meshes[i]);
    RwFree(cache);
    cache = nullptr;
}

// Reads one block per material for a geometry, or one per mesh for a world sector. That number is
// not in the chunk, so the geometry's material list or the sector's mesh header must be loaded
// beforehand. Platform 4 is the sole value accepted, and the one _NativeWrite emits.
template <RwPluginObjectKind Kind>
RwStream* _NativeRead(RwStream* stream, RwInt32, void* object, RwInt32 offset, RwInt32)
{
    RwUInt32 platform;
    if (!RwStreamFindChunk(stream, rwID_STRUCT, nullptr, nullptr) ||
        !_rwStreamReadU32(stream, &platform, static_cast<RwInt32>(rwID_NATIVEDATAPLUGIN)) ||
        platform != 4)
        return nullptr;
    RwInt32 blocks;
    if constexpr (Kind == rwPLUGINKIND_GEOMETRY)
    {
        blocks = static_cast<RpGeometry*>(object)->matList.numMaterials;
    }
    else
    {
        const RpMeshHeader* mesh = static_cast<RpWorldSector*>(object)->mesh;
        // Without a mesh header the number of blocks is unknown, so the chunk cannot be parsed.
        if (mesh == nullptr)
            return _rwStreamFail(rwID_NATIVEDATAPLUGIN), nullptr;
        blocks = mesh->numMeshes;
    }
    RwMeshCache*& slot = _Slot<RwMeshCache>(object, offset);
    _FreeCache(slot);
    const size_t cacheBytes =
        sizeof(RwMeshCache) + sizeof(RwResEntry*) * static_cast<size_t>(blocks);
    slot = static_cast<RwMeshCache*>(RwCalloc(1, cacheBytes));
    if (slot == nullptr)
    {
        _rwErrorSetCode(static_cast<RwInt32>(rwID_NATIVEDATAPLUGIN), E_RW_NOMEM, cacheBytes);
        return nullptr;
    }
    // The length is set before the entries are filled. If the loop stops early, the cache stays in
    // the slot and _FreeCache can still walk the whole array.
    slot->lengthOfMeshesArray = static_cast<RwUInt32>(blocks);
    for (RwInt32 i = 0; i < blocks; ++i)
    {
        RwUInt32 head[2];
        if (!RwStreamReadInt32(stream, reinterpret_cast<RwInt32*>(head), 8) ||
            !_rwStreamCheckCount(stream, head[0], 1, static_cast<RwInt32>(rwID_NATIVEDATAPLUGIN)))
            return nullptr;
        const RwUInt32 size = head[0];
        // One allocation holds the entry, a zeroed record of kInstanceRecordSize bytes, the
        // block's data and 128 spare bytes that allow the data to be aligned.
        auto* e = static_cast<RwResEntry*>(
            RwCalloc(1, sizeof(RwResEntry) + kInstanceRecordSize + size + 128));
        if (e == nullptr)
        {
            _rwErrorSetCode(static_cast<RwInt32>(rwID_NATIVEDATAPLUGIN), E_RW_NOMEM, size);
            return nullptr;
        }
        // Stored before its data is read, so a failure below leaves the entry owned by the cache
        // and not leaked.
        slot->meshes[i] = e;
        e->size = size + 527;
        e->owner = object;
        e->dataSize = size;
        e->noPointers = head[1] != 0;
        // Rounds the address behind the record up to the alignment. From 0x1010, 128 gives 0x1080
        // and 64 gives 0x1040. The shift is at most 127 bytes, so the data still fits within the
        // spare 128.
        const uintptr_t after = reinterpret_cast<uintptr_t>(e + 1) + kInstanceRecordSize;
        const uintptr_t align = e->noPointers ? 128 : 64;
        e->data = reinterpret_cast<RwUInt8*>((after + align - 1) & ~(align - 1));
        RwInt32 refs = 0;
        // The chain is walked once its bytes are in memory, and a block whose chain leaves the
        // block is rejected. The number of references is not used on this path.
        if (!_rwStreamReadExact(stream, e->data, size,
                                static_cast<RwInt32>(rwID_NATIVEDATAPLUGIN)) ||
            !_rpNativeDataCheckChain(e->data, size, &refs))
            return _rwStreamFail(rwID_NATIVEDATAPLUGIN), nullptr;
    }
    return stream;
}

// The base of 16 is the 12-byte header of the inner struct chunk plus the platform word. Each
// block adds an 8-byte head and its data, so a single block of 32 bytes gives 56.
RwInt32 _NativeSize(const void* object, RwInt32 offset, RwInt32)
{
    const RwMeshCache* c = _Slot<RwMeshCache>(object, offset);
    if (c == nullptr)
        return 0;
    RwInt32 size = 16;
    for (RwUInt32 i = 0; i < c->lengthOfMeshesArray; ++i)
        size += 8 + static_cast<RwInt32>(c->meshes[i] != nullptr ? c->meshes[i]->dataSize : 0);
    return size;
}

RwStream* _NativeWrite(RwStream* stream, RwInt32 length, const void* object, RwInt32 offset,
                       RwInt32)
{
    const RwMeshCache* c = _Slot<RwMeshCache>(object, offset);
    const RwInt32 platform = 4;
    // The length passed in has to be the value from _NativeSize. Removing the inner header leaves
    // the struct's payload: 56 becomes 44, which is 4 + 8 + 32.
    if (!RwStreamWriteChunkHeader(stream, rwID_STRUCT, length - 12) ||
        !RwStreamWriteInt32(stream, &platform, 4))
        return nullptr;
    for (RwUInt32 i = 0; i < c->lengthOfMeshesArray; ++i)
    {
        const RwResEntry* e = c->meshes[i];
        RwInt32 refs = 0;
        const RwUInt32 size = e != nullptr ? e->dataSize : 0;
        // The walk is repeated just to count references, so its verdict is ignored. The second
        // head word is derived from that count and not from noPointers: no references gives 1,
        // which the reader stores as noPointers and aligns to 128.
        if (e != nullptr)
            (void)_rpNativeDataCheckChain(e->data, size, &refs);
        const RwInt32 head[2] = {static_cast<RwInt32>(size), refs == 0 ? 1 : 0};
        if (!RwStreamWriteInt32(stream, head, 8) ||
            (size > 0 && !RwStreamWrite(stream, e->data, size)))
            return nullptr;
    }
    return stream;
}

// ---- meshes -----------------------------------------------------------------------------

RwStream* _GeometryMeshRead(RwStream* stream, RwInt32 length, void* object, RwInt32, RwInt32)
{
    auto* g = static_cast<RpGeometry*>(object);
    // The mesh is read against the vertex count and material list, so both must be loaded first.
    // The old header is destroyed only after the new one was read, and a failed read keeps it. The
    // plugin offset is unused because the mesh is a field of the geometry.
    RpMeshHeader* mesh = _rpMeshRead(stream, length, (g->flags & rpGEOMETRYNATIVE) != 0,
                                     g->numVertices, &g->matList);
    if (mesh == nullptr)
        return nullptr;
    _rpMeshHeaderDestroy(g->mesh);
    g->mesh = mesh;
    return stream;
}

RwInt32 _GeometryMeshSize(const void* object, RwInt32, RwInt32)
{
    const auto* g = static_cast<const RpGeometry*>(object);
    return _rpMeshSize(g->mesh, (g->flags & rpGEOMETRYNATIVE) != 0);
}

RwStream* _GeometryMeshWrite(RwStream* stream, RwInt32, const void* object, RwInt32, RwInt32)
{
    const auto* g = static_cast<const RpGeometry*>(object);
    return _rpMeshWrite(g->mesh, (g->flags & rpGEOMETRYNATIVE) != 0, stream, &g->matList);
}

RwStream* _SectorMeshRead(RwStream* stream, RwInt32 length, void* object, RwInt32, RwInt32)
{
    auto* s = static_cast<RpWorldSector*>(object);
    // A sector has no material list or native flag of its own and takes both from its world. It
    // must therefore be linked to a world whose materials are loaded before its meshes are read.
    const RpWorld* w = RpWorldSectorGetWorld(s);
    RpMeshHeader* mesh =
        _rpMeshRead(stream, length, _rpWorldIsNative(w), s->numVertices, &w->matList);
    if (mesh == nullptr)
        return nullptr;
    _rpMeshHeaderDestroy(s->mesh);
    s->mesh = mesh;
    return stream;
}

RwInt32 _SectorMeshSize(const void* object, RwInt32, RwInt32)
{
    const auto* s = static_cast<const RpWorldSector*>(object);
    return _rpMeshSize(s->mesh, _rpWorldIsNative(s->world));
}

RwStream* _SectorMeshWrite(RwStream* stream, RwInt32, const void* object, RwInt32, RwInt32)
{
    const auto* s = static_cast<const RpWorldSector*>(object);
    return _rpMeshWrite(s->mesh, _rpWorldIsNative(s->world), stream, &s->world->matList);
}

}  // namespace

// Counts 16 bytes per branch and 4 per leaf: 3 leaves give 2 * 16 + 3 * 4 = 44. The 8 bytes of
// counts ahead of the tree are not included; _CollisionSize adds them.
RwInt32 _rpCollBSPTreeStreamGetSize(const RpCollBSPTree* tree)
{
    const RwInt32 L = static_cast<RwInt32>(tree->numLeafNodes);
    return (L - 1) * 16 + L * 4;
}

// The object keeps ownership of the result. It is null when the plugin is not registered for
// geometries or no collision data was loaded, and it becomes invalid when another collision chunk
// is read into the geometry.
RpCollisionData* RpCollisionGeometryGetData(const RpGeometry* geometry)
{
    return _SlotOf<RpCollisionData>(geometry, rwPLUGINKIND_GEOMETRY, rwID_COLLISPLUGIN);
}

RpCollisionData* RpCollisionWorldSectorGetData(const RpWorldSector* sector)
{
    return _SlotOf<RpCollisionData>(sector, rwPLUGINKIND_WORLDSECTOR, rwID_COLLISPLUGIN);
}

rpMatFXMaterialData* RpMatFXMaterialGetData(const RpMaterial* material)
{
    return _SlotOf<rpMatFXMaterialData>(material, rwPLUGINKIND_MATERIAL,
                                        rwID_MATERIALEFFECTSPLUGIN);
}

// Answers false as well when the plugin is not registered for atomics, so callers need no separate
// test.
RwBool RpMatFXAtomicQueryEffects(const RpAtomic* atomic)
{
    return _MatFXFlag(atomic, rwPLUGINKIND_ATOMIC);
}

RwBool RpMatFXWorldSectorQueryEffects(const RpWorldSector* sector)
{
    return _MatFXFlag(sector, rwPLUGINKIND_WORLDSECTOR);
}

RwMeshCache* RpNativeGeometryGetMeshCache(const RpGeometry* geometry)
{
    return _SlotOf<RwMeshCache>(geometry, rwPLUGINKIND_GEOMETRY, rwID_NATIVEDATAPLUGIN);
}

RwMeshCache* RpNativeWorldSectorGetMeshCache(const RpWorldSector* sector)
{
    return _SlotOf<RwMeshCache>(sector, rwPLUGINKIND_WORLDSECTOR, rwID_NATIVEDATAPLUGIN);
}

// Walks the chain of 16-byte tags from the start of the block. It returns true on reaching an
// ending tag inside the block and counts the reference tags passed on the way. The quadwords a
// reference points to are bounds-checked but not parsed as tags.
bool _rpNativeDataCheckChain(const RwUInt8* data, RwUInt32 size, RwInt32* numRefs)
{
    *numRefs = 0;
    uint64_t pos = 0;
    // The walk must end: both continuing cases advance by at least 16 bytes, and the 64-bit
    // position cannot wrap before it passes the 32-bit size.
    for (;;)
    {
        // A full tag must fit before its words are read, so a size of 0 fails without touching
        // data. This test also catches a count below that jumps past the end.
        if (pos + 16 > size)
            return false;  // ran off the block without an end
        const RwUInt32 tag = Le_Read32(data + pos);
        const RwUInt32 addr = Le_Read32(data + pos + 4);
        const uint64_t count = tag & 0xFFFF;
        switch ((tag >> 28) & 7)
        {
        case 1:  // cnt: the tag and the quadwords it covers
            // The low 16 bits hold the number of quadwords after the tag. Tag 0x10000002 is case 1
            // with count 2 and moves on by 3 * 16 = 48 bytes.
            pos += (count + 1) * 16;
            break;
        case 3:  // ref: its quadwords must lie inside the block
            // The address is a quadword offset from the start of the block, not a memory address.
            // Address 4 with count 2 needs (4 + 2) * 16 = 96 bytes. The sum is widened first so
            // that a large address cannot wrap around and pass.
            if ((static_cast<uint64_t>(addr) + count) * 16 > size)
                return false;
            ++*numRefs;
            pos += 16;
            break;
        default:  // refe, ret, end; next, refs and call do not occur and stop the walk
            return true;
        }
    }
}

RwBool _rpCollisionStreamAttach()
{
    // Both kinds store a single owned pointer in the 8-byte slot and can share destructor, write
    // and size. If the first kind fails to attach, the second is not tried.
    constexpr RwPluginObjectDestructor dtor = _SlotDtor<RpCollisionData, _FreeCollision>;
    return _AttachStream(rwPLUGINKIND_GEOMETRY, rwID_COLLISPLUGIN, 8, dtor,
                         _CollisionRead<rwPLUGINKIND_GEOMETRY>, _CollisionWrite, _CollisionSize) &&
           _AttachStream(rwPLUGINKIND_WORLDSECTOR, rwID_COLLISPLUGIN, 8, dtor,
                         _CollisionRead<rwPLUGINKIND_WORLDSECTOR>, _CollisionWrite, _CollisionSize);
}

// Seven object kinds share the same callbacks, since the list's layout does not depend on its
// owner. The loop stops at the first failure and does not undo the kinds already attached.
RwBool _rpUserDataStreamAttach()
{
    const RwPluginObjectKind kinds[] = {
        rwPLUGINKIND_GEOMETRY, rwPLUGINKIND_WORLDSECTOR, rwPLUGINKIND_FRAME,  rwPLUGINKIND_CAMERA,
        rwPLUGINKIND_LIGHT,    rwPLUGINKIND_MATERIAL,    rwPLUGINKIND_TEXTURE};
    for (RwPluginObjectKind k : kinds)
    {
        if (!_AttachStream(k, rwID_USERDATAPLUGIN, sizeof(RpUserDataList), _rpUserDataDestructor,
                           _UserDataRead, _UserDataWrite, _UserDataSize))
            return 0;
    }
    return 1;
}

// Materials own a pointer to effect data and need a destructor. Atomics and world sectors hold a
// plain 4-byte flag under the same plugin id, so theirs is null.
RwBool _rpMatFXStreamAttach()
{
    return _AttachStream(rwPLUGINKIND_MATERIAL, rwID_MATERIALEFFECTSPLUGIN, 8,
                         _SlotDtor<rpMatFXMaterialData, _FreeMatFX>, _MatFXMaterialRead,
                         _MatFXMaterialWrite, _MatFXMaterialSize) &&
           _AttachStream(rwPLUGINKIND_ATOMIC, rwID_MATERIALEFFECTSPLUGIN, 4, nullptr,
                         _MatFXFlagRead, _MatFXFlagWrite, _MatFXFlagSize) &&
           _AttachStream(rwPLUGINKIND_WORLDSECTOR, rwID_MATERIALEFFECTSPLUGIN, 4, nullptr,
                         _MatFXFlagRead, _MatFXFlagWrite, _MatFXFlagSize);
}

RwBool _rpNativeDataStreamAttach()
{
    // The destructor also cleans up after an interrupted _NativeRead, which leaves its partly
    // filled cache in the slot.
    constexpr RwPluginObjectDestructor dtor = _SlotDtor<RwMeshCache, _FreeCache>;
    return _AttachStream(rwPLUGINKIND_GEOMETRY, rwID_NATIVEDATAPLUGIN, 8, dtor,
                         _NativeRead<rwPLUGINKIND_GEOMETRY>, _NativeWrite, _NativeSize) &&
           _AttachStream(rwPLUGINKIND_WORLDSECTOR, rwID_NATIVEDATAPLUGIN, 8, dtor,
                         _NativeRead<rwPLUGINKIND_WORLDSECTOR>, _NativeWrite, _NativeSize);
}

// Registers callbacks with no plugin data and no destructor, because the mesh header is a field of
// the geometry or sector and is not stored in a plugin slot.
RwBool _rpMeshStreamAttach()
{
    return _AttachStream(rwPLUGINKIND_GEOMETRY, rwID_MESHPLUGIN, 0, nullptr, _GeometryMeshRead,
                         _GeometryMeshWrite, _GeometryMeshSize) &&
           _AttachStream(rwPLUGINKIND_WORLDSECTOR, rwID_MESHPLUGIN, 0, nullptr, _SectorMeshRead,
                         _SectorMeshWrite, _SectorMeshSize);
}
