/*
 * Loads, checks, relocates, saves and frees the pre-processed blob of a skinned geometry. The read
 * callback takes the chunk into one DMA allocation; a platform 2 blob is then checked while its
 * fields are still offsets, and only afterwards are those fields turned into addresses, once. A
 * second check against the skin runs in the always callback, when the skin can be asked for its
 * bone count. A blob that fails either check is freed and its record cleared, yet the geometry
 * itself still loads. The per-geometry record owns the allocation, and its zero length or platform
 * tells the other functions that there is nothing to draw or write.
 */
#include "src/render/SkinMesh.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/kernel/Diag.h"
#include "platform/rw/RpGeometry.h"
#include "src/render/Skin.h"
#include "src/stream/Stream.h"

namespace
{

// Must stay a power of two, because the read callback rounds up with a bit mask. It must also stay
// a multiple of 16, so that an offset checked for 16-byte alignment is still aligned once the blob
// address is added.
constexpr RwUInt32 kBlobAlign = 32;

SkinGeometryMeshData* _Data(const void* geometry)
{
    // Looked up in the running engine's registry: the globals outlive an engine's termination.
    const RwInt32 offset = _rwPluginRegistryGetPluginOffset(
        _rwPluginRegistryOf(rwPLUGINKIND_GEOMETRY), rwID_SKINNEDMESH);
    // A negative offset is what a failed registration gives, so callers get null both for no
    // geometry and for no plugin.
    if (geometry == nullptr || offset < 0)
        return nullptr;
    return RwPluginData<SkinGeometryMeshData>(const_cast<void*>(geometry), offset);
}

// Reads one record at a blob offset (the blob still holds offsets).
template <typename T>
bool _At(const RwUInt8* blob, RwUInt32 length, RwUInt32 offset, T* out)
{
    // The first test keeps the subtraction from wrapping: with offset 120 and length 100, length -
    // offset would be a huge unsigned number.
    if (offset > length || length - offset < sizeof(T))
        return false;
    std::memcpy(out, blob + offset, sizeof(T));
    return true;
}

// An array of count records of size bytes at offset, aligned as the renderer needs.
bool _ArrayFits(RwUInt32 length, RwUInt32 offset, uint64_t count, uint64_t size, RwUInt32 align)
{
    // The product is 64-bit, so a large count from the file cannot wrap to a small size. An empty
    // array must still have an aligned offset no greater than length, because its field is
    // relocated like any other.
    return offset % align == 0 && offset <= length && count * size <= length - offset;
}

// The header, the model and the submesh array hold the fields relocated in place and the cached
// chains, so they may share no byte with one another or with anything read through them: an
// aliased field would be relocated twice, or change data already checked.
struct _Span
{
    uint64_t at, bytes;
};

bool _Overlap(_Span a, _Span b)
{
    // Half-open ranges: a header at 0 with 20 bytes and a model at 20 only touch, since 20 < 20 is
    // false. Empty spans overlap nothing, so an empty array may carry an offset that falls inside
    // another record.
    return a.bytes != 0 && b.bytes != 0 && a.at < b.at + b.bytes && b.at < a.at + a.bytes;
}

bool _OverlapsAny(_Span s, const _Span (&written)[3])
{
    for (const _Span& w : written)
        if (_Overlap(s, w))
            return true;
    return false;
}

// Checks everything inside the blob that the renderer and the relocation rely on. Cross checks
// against the skin wait until the skin is known (SkinMeshGeometryAlways). Answers null, or what
// is wrong.
const char* _CheckBlob(const RwUInt8* blob, RwUInt32 length, RwInt32 numMaterials)
{
    // Records are copied out to locals, and each count is limited before it bounds a loop or a
    // span. Nothing in the blob is changed here, so a refusal leaves only the allocation to free.
    RenMesh_Header header;
    RenMesh_Model model;
    if (!_At(blob, length, 0, &header) || header.pModel % 4 != 0 ||
        !_At(blob, length, header.pModel, &model))
        return "model record outside the blob";
    if (model.numBlendedMatrices > RENMESH_MAX_BLENDED ||
        !_ArrayFits(length, model.pBlendedMatrices, model.numBlendedMatrices,
                    sizeof(RenMesh_BlendedMatrix), 4))
        return "blended matrices outside the blob or more than 256";
    for (RwUInt32 i = 0; i < model.numBlendedMatrices; ++i)
    {
        RenMesh_BlendedMatrix m;
        std::memcpy(&m, blob + model.pBlendedMatrices + i * sizeof(m), sizeof(m));
        // Later loops use numBones as the bound over the four entries of bones, so a larger value
        // would run past the record.
        if (m.numBones < 1 || m.numBones > 4)
            return "a blended matrix without 1 to 4 bones";
    }
    if (model.numSubmeshes > RENMESH_MAX_SUBMESHES ||
        !_ArrayFits(length, model.pSubmeshes, model.numSubmeshes, sizeof(RenMesh_Submesh), 4))
        return "submeshes outside the blob";
    const _Span written[3] = {
        {0, sizeof header},
        {header.pModel, sizeof model},
        {model.pSubmeshes, uint64_t{model.numSubmeshes} * sizeof(RenMesh_Submesh)}};
    // Tested before the submesh loop, since relocation writes to all three spans. Blended matrices
    // are only read, but a relocated field on top of them would change bone numbers already
    // checked.
    if (_Overlap(written[0], written[1]) || _Overlap(written[0], written[2]) ||
        _Overlap(written[1], written[2]) ||
        _OverlapsAny({model.pBlendedMatrices,
                      uint64_t{model.numBlendedMatrices} * sizeof(RenMesh_BlendedMatrix)},
                     written))
        return "header, model, submeshes or blended matrices overlapping";
    for (RwUInt32 s = 0; s < model.numSubmeshes; ++s)
    {
        RenMesh_Submesh sm;
        std::memcpy(&sm, blob + model.pSubmeshes + s * sizeof(sm), sizeof(sm));
        // The signed cast makes an index of 0x80000000 or more negative, so the first test refuses
        // it.
        if (static_cast<RwInt32>(sm.matIndex) < 0 ||
            static_cast<RwInt32>(sm.matIndex) >= numMaterials)
            return "a submesh's material outside the material list";
        // GeometryDestruct passes non-zero chain values to Dma_Free, so a value from the file
        // would be taken for an allocation of ours.
        if (sm.dma_chains[0] != 0 || sm.dma_chains[1] != 0)
            return "a submesh with stored DMA chains";
        const RwUInt32 packs = sm.numPackedInputVertices;
        if (packs % 2 != 0 || packs > RENMESH_MAX_PACKS)
            return "a submesh's packs odd or more than 32";
        if (!_ArrayFits(length, sm.pPackedInputVertices, packs,
                        sizeof(RenMesh_PackedInputVertexType), 16))
            return "vertex packs outside the blob";
        // Each unit gets half the packs, hence the even count. With 6 packs a unit has 3, and
        // num_verts may be at most 12; fewer is allowed, as the last pack may be partly filled.
        const RwUInt32 unitPacks = packs / 2;
        RwUInt32 runs = 0;
        for (const RenMesh_VuCounts& vu : sm.vu)
        {
            const bool runsOk =
                unitPacks == 0 ? vu.num_vertbones == 0
                               : vu.num_vertbones >= 1 && vu.num_vertbones <= RENMESH_MAX_UNIT_RUNS;
            if (!runsOk || vu.num_verts > 4 * unitPacks)
                return "a unit's runs not 1 to 20, or more vertices than its packs";
            runs += vu.num_vertbones;
        }
        if (!_ArrayFits(length, sm.pVertBones, runs, sizeof(RenMesh_VertBones), 4))
            return "runs outside the blob";
        // Not reset between units: unit 1's runs follow unit 0's in the same array, so r goes on
        // where the first unit stopped.
        RwUInt32 r = 0;
        for (const RenMesh_VuCounts& vu : sm.vu)
        {
            RwUInt32 covered = 0;
            for (RwUInt32 k = 0; k < vu.num_vertbones; ++k, ++r)
            {
                RenMesh_VertBones vb;
                std::memcpy(&vb, blob + sm.pVertBones + r * sizeof(vb), sizeof(vb));
                // Counts must be positive, so the sum below cannot be balanced by a negative run;
                // with at most 20 runs of up to 32767 it cannot overflow either.
                if (vb.s16Count <= 0 || vb.s16BlendedMatrixIndex < 0 ||
                    static_cast<RwUInt32>(vb.s16BlendedMatrixIndex) >= model.numBlendedMatrices)
                    return "a run with no packs or a blended matrix out of range";
                covered += static_cast<RwUInt32>(vb.s16Count);
            }
            // With 8 packs each unit has 4: runs of 3 and 1 pass, while 3 and 2 would read into
            // packs that are not the unit's own.
            if (covered != unitPacks)
                return "a unit's runs do not cover its packs";
        }
        if (sm.numST > RENMESH_MAX_ST ||
            !_ArrayFits(length, sm.pST, sm.numST, sizeof(RenMesh_STTType), 16))
            return "texture records outside the blob or more than 256";
        const RwInt32 strip = sm.tristrip.iStripSize;
        if (strip < 0 || static_cast<RwUInt32>(strip) > RENMESH_MAX_STRIP ||
            !_ArrayFits(length, sm.tristrip.pStrip, static_cast<RwUInt32>(strip),
                        sizeof(RenMesh_TriangleStripVertexType), 16))
            return "strip outside the blob or more than 88 records";
        for (RwInt32 k = 0; k < strip; ++k)
        {
            RenMesh_TriangleStripVertexType sv;
            std::memcpy(&sv, blob + sm.tristrip.pStrip + static_cast<RwUInt32>(k) * sizeof(sv),
                        sizeof(sv));
            // Vertex numbers count through both units' packs, so 32 packs allow 0 to 127. All four
            // entries of each record are checked, so a strip that is not empty needs at least one
            // pack and one texture record.
            for (int l = 0; l < 4; ++l)
                if (sv.u8VertexIndex[l] >= 4 * packs || sv.u8STIndex[l] >= sm.numST)
                    return "a strip vertex or texture record out of range";
        }
        // Runs, packs, texture records and strips may share bytes with one another, as they are
        // only read; what they may not touch is the memory that relocation and the chain cache
        // write.
        if (_OverlapsAny({sm.pVertBones, uint64_t{runs} * sizeof(RenMesh_VertBones)}, written) ||
            _OverlapsAny(
                {sm.pPackedInputVertices, uint64_t{packs} * sizeof(RenMesh_PackedInputVertexType)},
                written) ||
            _OverlapsAny({sm.pST, uint64_t{sm.numST} * sizeof(RenMesh_STTType)}, written) ||
            _OverlapsAny(
                {sm.tristrip.pStrip, uint64_t(strip) * sizeof(RenMesh_TriangleStripVertexType)},
                written))
            return "a submesh's records overlapping the header, model or submeshes";
    }
    return nullptr;
}

void _Free(SkinGeometryMeshData* d)
{
    // The raw address is the one the allocator gave; blobAddress may lie up to 31 bytes further
    // on. Clearing the record afterwards keeps a later _Free from releasing the same allocation
    // again.
    Dma_Free(d->rawAddress);
    *d = {};
}

// The id is passed by value because callers read it from the header, which may lie in the blob
// being freed.
void _Refuse(SkinGeometryMeshData* d, RwUInt32 id, const char* why)
{
    DIAG("skinned-mesh blob of model 0x%08X refused (%s): the geometry stays undrawn",
         static_cast<unsigned>(id), why);
    _Free(d);
}

// field = base + field, the one step of relocation.
void _Finalize(RwUInt32* field, RwUInt32 base)
{
    *field += base;
}

void* _Construct(void* object, RwInt32 offset, RwInt32)
{
    *RwPluginData<SkinGeometryMeshData>(object, offset) = {};
    return object;
}

void* _Destruct(void* object, RwInt32 offset, RwInt32)
{
    // Chains go first: their addresses are stored in the submeshes, inside the blob that _Free
    // releases.
    SkinGeometryMeshData* d = RwPluginData<SkinGeometryMeshData>(object, offset);
    if (d->platform == SKIN_PLATFORM_PS2)
        SkinGeneric::PS2::GeometryDestruct(static_cast<RpGeometry*>(object));
    _Free(d);
    return object;
}

// A copied geometry does not take over the blob. Copying the record as it stands would give one
// allocation two owners, and _Destruct would free it twice.
void* _Copy(void* dst, const void*, RwInt32, RwInt32)
{
    return dst;
}

}  // namespace

// Applying it twice restores the word; 0x02000000 becomes 0x00000002.
void Common_Mesh_endian_invert(RwUInt32* word)
{
    auto* b = reinterpret_cast<RwUInt8*>(word);
    std::swap(b[0], b[3]);
    std::swap(b[1], b[2]);
}

namespace SkinGeneric
{

RwBool PluginAttach()
{
    const RwInt32 offset = RpGeometryRegisterPlugin(sizeof(SkinGeometryMeshData), rwID_SKINNEDMESH,
                                                    _Construct, _Destruct, _Copy);
    _rpSkinGlobals.platform.geometryOffset = offset;
    // The calls stop at the first failure, and the always callback is registered last.
    if (offset < 0 ||
        RpGeometryRegisterPluginStream(rwID_SKINNEDMESH, SkinMeshGeometryRead,
                                       SkinMeshGeometryWrite, SkinMeshGeometrySize) < 0 ||
        _rwPluginRegistryAddPlgnStrmlwysCB(_rwPluginRegistryOf(rwPLUGINKIND_GEOMETRY),
                                           rwID_SKINNEDMESH, SkinMeshGeometryAlways) < 0)
        return 0;
    return PS2::PluginAttach();
}

SkinGeometryMeshData* GeometryGetMeshData(const RpGeometry* geometry)
{
    return _Data(geometry);
}

// Usable only after GeometryInit: until then pModel is an offset and would be looked up as if it
// were a DMA address.
RenMesh_Model* GeometryGetModel(const RpGeometry* geometry)
{
    const SkinGeometryMeshData* d = _Data(geometry);
    if (d == nullptr || d->length == 0 || d->platform != SKIN_PLATFORM_PS2)
        return nullptr;
    const auto* header = SkinMesh_Ptr<RenMesh_Header>(d->blobAddress);
    return header != nullptr ? SkinMesh_Ptr<RenMesh_Model>(header->pModel) : nullptr;
}

// Blobs of other platforms stay as they were read, neither checked nor relocated.
void PlatformGeometryInit(RpGeometry* Pgeom)
{
    const SkinGeometryMeshData* d = _Data(Pgeom);
    if (d != nullptr && d->platform == SKIN_PLATFORM_PS2)
        PS2::GeometryInit(Pgeom);
}

RwBool PS2::PluginAttach()
{
    return 1;
}

// A non-zero answer would make SkinMeshGeometryRead return at once, with no blob stored.
RwBool PS2::GeometryRead(RwStream*, RwInt32, RpGeometry*)
{
    return 0;
}

// Call once per blob, after _CheckBlob has passed it. The order runs from the top down, since each
// pointer must be an address before it is followed. With base 0x1000 a pModel of 20 becomes
// 0x1014; a second call would make it 0x2014.
void PS2::GeometryInit(RpGeometry* geometry)
{
    const SkinGeometryMeshData* d = _Data(geometry);
    const RwUInt32 base = d->blobAddress;
    auto* header = SkinMesh_Ptr<RenMesh_Header>(base);
    _Finalize(&header->pModel, base);
    auto* model = SkinMesh_Ptr<RenMesh_Model>(header->pModel);
    _Finalize(&model->pBlendedMatrices, base);
    _Finalize(&model->pSubmeshes, base);
    auto* submeshes = SkinMesh_Ptr<RenMesh_Submesh>(model->pSubmeshes, model->numSubmeshes);
    for (RwUInt32 s = 0; s < model->numSubmeshes; ++s)
    {
        RenMesh_Submesh& sm = submeshes[s];
        _Finalize(&sm.pVertBones, base);
        _Finalize(&sm.pPackedInputVertices, base);
        _Finalize(&sm.pST, base);
        _Finalize(&sm.tristrip.pStrip, base);
    }
}

void PS2::GeometryDestruct(RpGeometry* geometry)
{
    RenMesh_Model* model = GeometryGetModel(geometry);
    if (model == nullptr || model->numSubmeshes == 0)
        return;
    auto* submeshes = SkinMesh_Ptr<RenMesh_Submesh>(model->pSubmeshes, model->numSubmeshes);
    // Chain 0 of the first submesh stands for the whole model: when it is 0, no chain is freed, so
    // code that caches chains has to fill that one.
    if (submeshes == nullptr || submeshes[0].dma_chains[0] == 0)
        return;
    for (RwUInt32 s = 0; s < model->numSubmeshes; ++s)
    {
        Dma_Free(submeshes[s].dma_chains[0]);
        Dma_Free(submeshes[s].dma_chains[1]);
        // Zeroing makes a repeated call stop at the test above.
        submeshes[s].dma_chains[0] = submeshes[s].dma_chains[1] = 0;
    }
}

}  // namespace SkinGeneric

RwStream* SkinMeshGeometryRead(RwStream* stream, RwInt32 length, void* object, RwInt32 offset,
                               RwInt32)
{
    auto* geometry = static_cast<RpGeometry*>(object);
    SkinGeometryMeshData* d = RwPluginData<SkinGeometryMeshData>(object, offset);
    if (length == 0)
        return stream;
    RenMesh_Header header;
    // The signed comparison also turns away negative lengths, so the cast to unsigned below and
    // len - sizeof header cannot wrap.
    if (length < static_cast<RwInt32>(sizeof header) ||
        RwStreamRead(stream, &header, sizeof header) != sizeof header)
        return nullptr;
    // The platform number sits in the low byte, so anything in the top byte is taken as the other
    // byte order. Only this word is turned round; the rest of the header is used as read.
    if ((header.u32Platform & 0xFF000000u) != 0)
        Common_Mesh_endian_invert(&header.u32Platform);
    const auto platform = static_cast<RwUInt8>(header.u32Platform & 0xFF);
    if (platform == SKIN_PLATFORM_PS2 && SkinGeneric::PS2::GeometryRead(stream, length, geometry))
        return stream;
    const auto len = static_cast<RwUInt32>(length);
    // A geometry holds one blob: a second chunk fails the read and leaves the first in place. The
    // length is also tested against the stream before it sizes an allocation.
    if (d->length != 0 || !_rwStreamCountFits(stream, len - sizeof header, 1))
        return nullptr;
    const RwUInt32 raw = Dma_Alloc(len + kBlobAlign - 1);
    if (raw == 0)
    {
        _rwErrorSetCode(static_cast<RwInt32>(rwID_SKINNEDMESH), E_RW_NOMEM, len + kBlobAlign - 1);
        return nullptr;
    }
    // Rounds up to the next multiple of 32; the 31 spare bytes leave room for the shift. For len
    // 100 and raw 0x1005, blob is 0x1020, 27 bytes in, and ends at byte 127 of the 131 allocated.
    const RwUInt32 blob = (raw + kBlobAlign - 1) & ~(kBlobAlign - 1);
    auto* bytes = SkinMesh_Ptr<RwUInt8>(blob, len);
    // The header has already been taken from the stream, so it is put back in front, with its
    // platform word in the corrected order.
    std::memcpy(bytes, &header, sizeof header);
    if (RwStreamRead(stream, bytes + sizeof header, len - sizeof header) != len - sizeof header)
    {
        // The record is not filled in yet, so _Destruct would not find this allocation.
        Dma_Free(raw);
        return nullptr;
    }
    *d = {len, raw, blob, platform};
    if (platform == SKIN_PLATFORM_PS2)
    {
        // Needs the geometry's material count, so the material list must be in place before this
        // extension is read.
        if (const char* why = _CheckBlob(bytes, len, RpGeometryGetNumMaterials(geometry)))
        {
            _Refuse(d, header.u32ID, why);
            // The whole chunk has been consumed, so the stream stands at the next one and loading
            // can go on without the blob.
            return stream;
        }
    }
    SkinGeneric::PlatformGeometryInit(geometry);
    return stream;
}

RwStream* SkinMeshGeometryWrite(RwStream* stream, RwInt32, const void* object, RwInt32 offset,
                                RwInt32)
{
    const SkinGeometryMeshData* d = RwPluginData<SkinGeometryMeshData>(object, offset);
    if (d->length == 0)
        return stream;
    const auto* held = SkinMesh_Ptr<RwUInt8>(d->blobAddress, d->length);
    if (held == nullptr)
        return nullptr;
    // Works on a copy because the live blob must keep its addresses for drawing.
    std::vector<RwUInt8> copy(held, held + d->length);
    if (d->platform == SKIN_PLATFORM_PS2)
    {
        // Back to offsets, so the written chunk reads anywhere; the cached chains stay behind.
        const RwUInt32 base = d->blobAddress;
        auto* header = reinterpret_cast<RenMesh_Header*>(copy.data());
        // The offset is worked out first, since the copy has to be entered by offset: the
        // addresses in it still point into the live blob.
        const RwUInt32 modelOffset = header->pModel - base;
        header->pModel = modelOffset;
        auto* model = reinterpret_cast<RenMesh_Model*>(copy.data() + modelOffset);
        model->pBlendedMatrices -= base;
        model->pSubmeshes -= base;
        // Relies on pSubmeshes having just been turned back into an offset.
        auto* submeshes = reinterpret_cast<RenMesh_Submesh*>(copy.data() + model->pSubmeshes);
        for (RwUInt32 s = 0; s < model->numSubmeshes; ++s)
        {
            RenMesh_Submesh& sm = submeshes[s];
            sm.pVertBones -= base;
            sm.pPackedInputVertices -= base;
            sm.pST -= base;
            sm.tristrip.pStrip -= base;
            sm.dma_chains[0] = sm.dma_chains[1] = 0;
        }
    }
    return RwStreamWrite(stream, copy.data(), d->length);
}

RwInt32 SkinMeshGeometrySize(const void* object, RwInt32 offset, RwInt32)
{
    // Matches what SkinMeshGeometryWrite puts out, as going back to offsets does not change the
    // size; 0 when there is no blob.
    return static_cast<RwInt32>(RwPluginData<SkinGeometryMeshData>(object, offset)->length);
}

RwBool SkinMeshGeometryAlways(void* object, RwInt32 offset, RwInt32)
{
    SkinGeometryMeshData* d = RwPluginData<SkinGeometryMeshData>(object, offset);
    RenMesh_Model* model = SkinGeneric::GeometryGetModel(static_cast<RpGeometry*>(object));
    // Covers geometries with no blob, with one refused during the read, and with one of another
    // platform.
    if (model == nullptr)
        return 1;
    // Copied now, because _Refuse frees the header along with the blob.
    const RwUInt32 id = SkinMesh_Ptr<RenMesh_Header>(d->blobAddress)->u32ID;
    const RwUInt32 numBones =
        RpSkinGetNumBones(RpSkinGeometryGetSkin(static_cast<RpGeometry*>(object)));
    if (numBones > SKIN_MAX_BLOB_BONES)
    {
        _Refuse(d, id, "its skin has more than 64 bones");
        return 1;
    }
    const auto* blended =
        SkinMesh_Ptr<RenMesh_BlendedMatrix>(model->pBlendedMatrices, model->numBlendedMatrices);
    // _CheckBlob has limited numBones to 4, which keeps the inner loop inside bones. With a bone
    // count of 0 any blended matrix is refused, since each names at least one bone.
    for (RwUInt32 i = 0; i < model->numBlendedMatrices; ++i)
        for (RwUInt32 k = 0; k < blended[i].numBones; ++k)
            if (blended[i].bones[k].boneIndex >= numBones)
            {
                _Refuse(d, id, "a blended matrix names a bone the skin does not have");
                // Must leave both loops at once: blended points into the blob that has just been
                // freed.
                return 1;
            }
    return 1;
}
