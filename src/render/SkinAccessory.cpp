/*
 * Works out which submeshes of a skinned model to draw with the current accessory set, and caches
 * the answer as compact codes in a block of the caller's memory. SetupSubmeshInfo looks the atomic
 * up and takes one of three routes: all non-shadow submeshes, the cached codes, or a direct walk
 * that gives the same list as the codes would. A cache miss walks the submeshes twice, first to
 * measure and then to write. The settings are read from _rpSkinGlobals.platform, so they must be
 * in place before a lookup.
 */
#include "src/render/SkinAccessory.h"

#include <cstring>

#include "platform/rw/RpGeometry.h"
#include "src/render/MatProp.h"
#include "src/render/Skin.h"
#include "src/render/SkinMesh.h"
#include "src/render/SkinRender.h"
#include "src/stream/StreamExtensions.h"

namespace
{

constexpr int32_t kHeaderBytes = static_cast<int32_t>(sizeof(AccessoryData));
// A code byte keeps the low six bits of a gap, the count of submeshes skipped since the previous
// active one. The top bit says that an offset pair is stored for the submesh, and the next bit
// that a second byte carries the rest of the gap.
constexpr uint8_t kHasOffset = 0x80;
constexpr uint8_t kTwoBytes = 0x40;
constexpr int kOneByteGaps = 64;

enum class _Lookup
{
    NoAccessories,  // draw every submesh, no offsets
    Cached,
    Uncached,  // decode straight from the enabled set
};

uint8_t* _Bytes(AccessoryData* block)
{
    return reinterpret_cast<uint8_t*>(block);
}

ModelRenderData* _Entry(AccessoryData* block, uint32_t offset)
{
    return reinterpret_cast<ModelRenderData*>(_Bytes(block) + offset);
}

// Takes size bytes (rounded up to 4) from the block: their offset, or 0 when they do not fit.
uint32_t _Carve(AccessoryData* block, uint32_t size)
{
    const uint32_t rounded = (size + 3) & ~3u;
    const auto used = static_cast<uint32_t>(block->allocated_size);
    // Subtracting on the right avoids overflow in the sum, but relies on used never exceeding
    // buffer_size, or the unsigned difference would wrap.
    if (rounded > static_cast<uint32_t>(block->buffer_size) - used)
        return 0;
    block->allocated_size = static_cast<int32_t>(used + rounded);
    // The header takes the first 60 bytes, so a successful carve never answers 0 and 0 is free to
    // mean failure.
    return used;
}

// The submeshes of a model, from its relocated blob.
const RenMesh_Submesh* _Submeshes(const RenMesh_Model* model)
{
    return SkinMesh_Ptr<const RenMesh_Submesh>(model->pSubmeshes, model->numSubmeshes);
}

RpMaterial* _Material(const RpGeometry* geometry, const RenMesh_Submesh& submesh)
{
    return RpGeometryGetMaterial(geometry, static_cast<RwInt32>(submesh.matIndex));
}

// Calls fn(index, u byte, v byte) for each active submesh in order: not a shadow submesh, and
// its material's accessory slot is among the enabled ones.
template <typename Fn>
void _ForEachActive(const RpGeometry* geometry, const RenMesh_Model* model, Fn fn)
{
    const SkinGlobalPlatform& p = _rpSkinGlobals.platform;
    // A set of 256 bits, one per slot: slot 37 is bit 5 of word 1. Duplicate indices set the same
    // bit again, and a null list leaves the set empty, so no submesh is active.
    uint32_t enabled[8] = {};
    for (RwInt32 i = 0; p.pAccessoryIndices != nullptr && i < p.accessoryNumIndices; ++i)
        enabled[p.pAccessoryIndices[i] >> 5] |= 1u << (p.pAccessoryIndices[i] & 31);
    const RenMesh_Submesh* submeshes = _Submeshes(model);
    for (RwUInt32 s = 0; submeshes != nullptr && s < model->numSubmeshes; ++s)
    {
        if (submeshes[s].shadowFlag != 0)
            continue;
        const matProp* props = matProp_getProps(_Material(geometry, submeshes[s]));
        if (props == nullptr)
            continue;
        const uint32_t slot = props->mIndex & 0xFF;
        if ((enabled[slot >> 5] & (1u << (slot & 31))) == 0)
            continue;
        const uint8_t u = p.pAccessoryUVOffsets != nullptr ? p.pAccessoryUVOffsets[2 * slot] : 0;
        const uint8_t v =
            p.pAccessoryUVOffsets != nullptr ? p.pAccessoryUVOffsets[2 * slot + 1] : 0;
        fn(static_cast<int>(s), u, v);
    }
}

// Carves and zeroes a new entry as entry num_models (emptying a full block first).
ModelRenderData* _NewEntry(AccessoryData* block, uint32_t modelAddress)
{
    uint32_t offset = _Carve(block, sizeof(ModelRenderData));
    if (offset == 0)
    {
        // Emptying drops the entries of all other models too, so a ModelRenderData pointer
        // obtained earlier must not be used after another lookup.
        AccessoryData_Clear(block, block->buffer_size);
        offset = _Carve(block, sizeof(ModelRenderData));
        if (offset == 0)
            return nullptr;
    }
    // The slot is filled before num_models counts it; _Build raises the count once the entry is
    // complete, so a half-built entry is never found by the search.
    block->Pmodel_render_data[block->num_models] = offset;
    ModelRenderData* entry = _Entry(block, offset);
    *entry = {};
    entry->Pmodel = modelAddress;
    return entry;
}

// Builds the model's entry: counts, carves the code bytes and offset pairs, fills them. Null
// when they do not fit (the entry is forgotten).
ModelRenderData* _Build(AccessoryData* block, const RpGeometry* geometry,
                        const RenMesh_Model* model, uint32_t modelAddress)
{
    ModelRenderData* entry = _NewEntry(block, modelAddress);
    if (entry == nullptr)
        return nullptr;
    int active = 0, codeBytes = 0, offsets = 0, previous = -1;
    // The measuring pass must make the same choices as the writing pass below, because the carved
    // size rests on its counts. Change the gap and offset rules in both places together.
    _ForEachActive(geometry, model,
                   [&](int index, uint8_t u, uint8_t v)
                   {
                       ++active;
                       codeBytes += index - previous - 1 < kOneByteGaps ? 1 : 2;
                       offsets += (u != 0 || v != 0) ? 1 : 0;
                       previous = index;
                   });
    if (active > 0)
    {
        // The 15 spare bytes pay for aligning the pairs to 16. In an empty block the entry takes
        // bytes 60 to 75 and the codes start at 76; with 3 code bytes and 2 pairs, need is 34,
        // carved as 36 up to 112, and the pairs run from 80 to 96.
        const uint32_t need = static_cast<uint32_t>(codeBytes) +
                              (offsets > 0 ? 15u + 8u * static_cast<uint32_t>(offsets) : 0u);
        const uint32_t codes = _Carve(block, need);
        if (codes == 0)
        {
            // The 16 bytes of the entry stay carved after this failure; _FindEntry recovers them
            // by clearing the block.
            block->Pmodel_render_data[block->num_models] = 0;
            return nullptr;
        }
        const uint32_t pairs = (codes + static_cast<uint32_t>(codeBytes) + 15u) & ~15u;
        entry->Psubmesh_delta_indices = codes;
        // Set even when no submesh has an offset; the decoder reads pairs just for codes with the
        // offset bit, so the value is then unused.
        entry->Psubmesh_uv_offsets = pairs;
        uint8_t* out = _Bytes(block) + codes;
        auto* uv = reinterpret_cast<RpSkinUV*>(_Bytes(block) + pairs);
        previous = -1;
        _ForEachActive(geometry, model,
                       [&](int index, uint8_t u, uint8_t v)
                       {
                           const int gap = index - previous - 1;
                           uint8_t flag = 0;
                           if (u != 0 || v != 0)
                           {
                               *uv++ = {u / 255.0f, v / 255.0f};
                               flag = kHasOffset;
                           }
                           // Submeshes 0 and 4 give gaps 0 and 3, one byte each. A gap of 130
                           // takes two: 2 + 64 = 66, then 130 >> 6 = 2, which decodes as 2 + 64 *
                           // 2 = 130.
                           if (gap < kOneByteGaps)
                           {
                               *out++ = static_cast<uint8_t>(gap | flag);
                           }
                           else
                           {
                               *out++ = static_cast<uint8_t>(((gap & 63) + kTwoBytes) | flag);
                               *out++ = static_cast<uint8_t>(gap >> 6);
                           }
                           previous = index;
                       });
    }
    // A model with no active submesh is cached as well, with a count of 0, so it is not walked
    // again on the next lookup.
    entry->num_active_submeshes = active;
    ++block->num_models;
    return entry;
}

// A block whose header does not describe itself is emptied (the block is the caller's memory).
bool _UsableBlock(AccessoryData* block, int32_t size)
{
    // The smallest block worth using holds the header and one entry, 76 bytes.
    if (block == nullptr || size < kHeaderBytes + static_cast<int32_t>(sizeof(ModelRenderData)))
        return false;
    // A zeroed block fails the first test and is thus set up on first use. The other tests keep
    // the carving arithmetic and the slot loop inside the block.
    if (block->buffer_size == 0 || block->buffer_size > size ||
        block->allocated_size < kHeaderBytes || block->allocated_size > block->buffer_size ||
        block->num_models < 0 || block->num_models > ACCESSORY_MAX_MODELS)
        AccessoryData_Clear(block, size);
    return true;
}

// Searches by model address alone: the enabled slots and texture offsets are not part of the key,
// so a change to them needs the block emptied before the next lookup.
ModelRenderData* _FindEntry(AccessoryData* block, const RpGeometry* geometry,
                            const RenMesh_Model* model)
{
    const uint32_t address = Dma_Addr(model);
    for (int i = 0; i < block->num_models; ++i)
    {
        ModelRenderData* entry = _Entry(block, block->Pmodel_render_data[i]);
        if (block->Pmodel_render_data[i] != 0 && entry->Pmodel == address)
            return entry;
    }
    // A full table is left as it is, so the twelve cached models keep their entries while a
    // further one is decoded uncached on each draw.
    if (block->num_models >= ACCESSORY_MAX_MODELS)
        return nullptr;
    if (ModelRenderData* entry = _Build(block, geometry, model, address))
        return entry;
    // The first failure may just mean that other models used up the space, so the build is tried
    // once more in an empty block. A second failure means the entry is too big for the block,
    // which is emptied again to drop the partial entry.
    AccessoryData_Clear(block, block->buffer_size);
    if (ModelRenderData* entry = _Build(block, geometry, model, address))
        return entry;
    AccessoryData_Clear(block, block->buffer_size);
    return nullptr;
}

_Lookup _LookUp(const RpAtomic* atomic, const RpGeometry* geometry, const RenMesh_Model* model,
                ModelRenderData** entry)
{
    const SkinAtomicData* d = RpSkinAtomicGetData(atomic);
    // The callbacks are tested for presence and not called here; either one is enough to turn
    // accessories on.
    if (d == nullptr || (d->meshRenderCallback == nullptr && d->meshRenderCallbackEx == nullptr))
        return _Lookup::NoAccessories;
    auto* block = static_cast<AccessoryData*>(_rpSkinGlobals.platform.pPrivateAccessoryData);
    if (!_UsableBlock(block, _rpSkinGlobals.platform.privateAccessoryDataSize))
        return _Lookup::NoAccessories;
    *entry = _FindEntry(block, geometry, model);
    return *entry != nullptr ? _Lookup::Cached : _Lookup::Uncached;
}

int8_t _EnvMapped(const RpGeometry* geometry, const RenMesh_Submesh& submesh)
{
    const rpMatFXMaterialData* fx = RpMatFXMaterialGetData(_Material(geometry, submesh));
    // An equality test: a material whose effect value is anything else, or that has no effect
    // data, counts as not environment-mapped.
    return fx != nullptr && fx->effects == rpMATFXEFFECTENVMAP ? 1 : 0;
}

}  // namespace

// Rewrites the header alone; the bytes after it keep their old contents, which no slot refers to
// any more. The block must be non-null and hold at least the header.
void AccessoryData_Clear(AccessoryData* block, int32_t size)
{
    block->num_models = 0;
    std::memset(block->Pmodel_render_data, 0, sizeof block->Pmodel_render_data);
    block->allocated_size = kHeaderBytes;
    block->buffer_size = size;
}

// Unlike GetModelRenderData, this does not check the block's header first, so the caller must pass
// a block already set up by AccessoryData_Clear.
ModelRenderData* AccessoryData_find(AccessoryData* block, const RpGeometry* Pgeom,
                                    const RenMesh_Model* Pmodel)
{
    if (block == nullptr || Pmodel == nullptr)
        return nullptr;
    return _FindEntry(block, Pgeom, Pmodel);
}

ModelRenderData* GetModelRenderData(const RpAtomic* Patomic, const RpGeometry* Pgeom,
                                    const RenMesh_Model* Pmodel)
{
    ModelRenderData* entry = nullptr;
    // The uncached result also gives null, so null does not tell a caller that the atomic lacks
    // accessories.
    return _LookUp(Patomic, Pgeom, Pmodel, &entry) == _Lookup::Cached ? entry : nullptr;
}

int SetupSubmeshInfo(tSubmeshInfo* pSubmeshInfo, int maxInfo, const RpAtomic* Patomic,
                     const RpGeometry* Pgeometry, const RenMesh_Model* Pmodel)
{
    if (Pmodel == nullptr || pSubmeshInfo == nullptr)
        return 0;
    auto* submeshes = const_cast<RenMesh_Submesh*>(_Submeshes(Pmodel));
    if (submeshes == nullptr)
        return 0;
    int n = 0;
    auto add = [&](int index, float u, float v)
    {
        // Entries beyond maxInfo are dropped, and the index test keeps a decoded index within this
        // model's submeshes.
        if (n < maxInfo && index >= 0 && static_cast<RwUInt32>(index) < Pmodel->numSubmeshes)
        {
            RenMesh_Submesh* s = &submeshes[index];
            pSubmeshInfo[n++] = {s, _EnvMapped(Pgeometry, *s), u, v};
        }
    };
    ModelRenderData* entry = nullptr;
    switch (_LookUp(Patomic, Pgeometry, Pmodel, &entry))
    {
    case _Lookup::NoAccessories:
        // Shadow submeshes belong to the shadow model: the skin renderer never draws them.
        for (RwUInt32 s = 0; s < Pmodel->numSubmeshes; ++s)
            if (submeshes[s].shadowFlag == 0)
                add(static_cast<int>(s), 0.0f, 0.0f);
        return n;
    case _Lookup::Uncached:
        _ForEachActive(Pgeometry, Pmodel,
                       [&](int index, uint8_t u, uint8_t v)
                       { add(index, u / 255.0f, v / 255.0f); });
        return n;
    case _Lookup::Cached: break;
    }
    auto* block = static_cast<AccessoryData*>(_rpSkinGlobals.platform.pPrivateAccessoryData);
    const uint8_t* code = _Bytes(block) + entry->Psubmesh_delta_indices;
    const auto* uv = reinterpret_cast<const RpSkinUV*>(_Bytes(block) + entry->Psubmesh_uv_offsets);
    // Starting at -1 makes the first gap count from submesh 0. Codes 0x00 and 0x83 decode to
    // submesh 0 without an offset, then 0 + 1 + 3 = 4 with one.
    int previous = -1;
    for (int k = 0; k < entry->num_active_submeshes; ++k)
    {
        uint8_t c = *code++;
        float u = 0.0f, v = 0.0f;
        if ((c & kHasOffset) != 0)
        {
            u = uv->u;
            v = uv->v;
            ++uv;
            // The offset bit must go before the byte is used as a gap, or 0x83 would read as 131
            // instead of 3.
            c &= static_cast<uint8_t>(~kHasOffset);
        }
        int delta = c;
        if ((c & kTwoBytes) != 0)
            delta = (c & ~kTwoBytes) + 64 * *code++;
        previous += 1 + delta;
        add(previous, u, v);
    }
    return n;
}

void SkinGeneric::PS2::SetPrivateAccessoryData()
{
    const SkinGlobalPlatform& p = _rpSkinGlobals.platform;
    auto* block = static_cast<AccessoryData*>(p.pPrivateAccessoryData);
    // The size test keeps the clear from writing a header past the end of a smaller block. The
    // dirty flag is read and left unchanged.
    if (p.privateAccessoryDataDirty != 0 && block != nullptr &&
        p.privateAccessoryDataSize >= kHeaderBytes)
        AccessoryData_Clear(block, p.privateAccessoryDataSize);
}
