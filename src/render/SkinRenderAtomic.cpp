// The console skinned-mesh renderer's drawing of one atomic: blended matrices on the CPU, the
// vertex packs streamed into both vector units by cached DMA chains, the transform handing its
// results to the scratchpad, the strips expanded into GS packets by the strip programs, and the
// additive environment-map pass.
//
// The console ran the units beside the CPU with interrupts disabled; here every transfer and
// program runs when started, so the waits, the interrupt masking and the instruction-cache
// prefetch keep only their place in the order of work.

#include "src/render/SkinRender.h"

#include "platform/gs/Dma.h"
#include "platform/gs/Gif.h"
#include "platform/gs/Vif.h"
#include "platform/gs/Vu.h"
#include "platform/kernel/Diag.h"
#include "platform/rw/RpGeometry.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwSky.h"
#include "platform/rw/RxPipeline.h"
#include "platform/rw/RwTexture.h"
#include "src/render/PipelineSupport.h"
#include "src/render/Skin.h"
#include "src/render/SkinAccessory.h"
#include "src/render/SkinLighting.h"
#include "src/render/SkinMesh.h"
#include "src/render/vu/SkinPrograms.h"
#include "src/render/vu/VuPrograms.h"
#include "src/texture/MipmapTex0.h"
#include "src/texture/TexUpload.h"
#include "src/texture/ZUDTexture.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace SkinGeneric::PS2
{

namespace
{

// The units' data memories (fixed for the run), wrapped at their sizes as the units address.
Gs_tQword* const _apVuMem[2] = {Vu_Mem(VU0), Vu_Mem(VU1)};
inline Gs_tQword& _Q(Vu_eUnit u, uint32_t addr)
{
    return _apVuMem[u][addr & (u == VU0 ? VU0_MEM_QWORDS - 1 : VU1_MEM_QWORDS - 1)];
}

// Scratchpad areas while an atomic draws (byte offsets).
constexpr uint32_t SPR_POSITIONS = 0x0000;  // vertex k at 16k: (sx, sy, sx, sy)
constexpr uint32_t SPR_COLOURS = 0x0800;    // vertex k at 0x800 + 16k: RGBAQ, XYZ
constexpr uint32_t SPR_TEXTURE = 0x1000;    // the submesh's texture records
constexpr uint32_t SPR_CHAINS = 0x2000;     // building area of the cached chains
constexpr uint32_t SPR_STRIP = 0x3080;      // the submesh's strip records

// The unpacking offset of a packed u16 (through the ROW register) plus the 32,768 of its
// encoding: the raw value of a zero coordinate.
constexpr float kUnpackZero = 8421376.0f;
// The GS coordinate window a kept submesh must stay in (1,024 to 3,072 on 524,288).
constexpr float kRangeLow = 525312.0f;
constexpr float kRangeHigh = 527360.0f;
constexpr uint32_t kBuffBase = 0xE0;
constexpr uint32_t kDmaWaitRounds = 0x2000000;
constexpr uint32_t kGifStallRounds = 0x40000;
constexpr uint32_t kOwnChannels = (1u << DMA_CH_VIF0) | (1u << DMA_CH_VIF1) | (1u << DMA_CH_GIF) |
                                  (1u << DMA_CH_FROMSPR) | (1u << DMA_CH_TOSPR);
constexpr int kMaxSubmeshInfo = 1024;
// ALPHA_1 of the environment pass: A source colour, B zero, C FIX, D destination colour.
constexpr uint64_t kEnvAlphaSelect = (0u << 0) | (2u << 2) | (2u << 4) | (1u << 6);
constexpr uint64_t kEnvSetFix = 0x50;
constexpr uint64_t kEnvResetFix = 0x38;

// The templates of the matrix reference tags and of the run list's end tag.
constexpr Gs_tQword transform_Matrix_DMARef =
    Dma_Tag(DMA_REF, 5, 0, Vif_Code(VIF_STMOD, 0, 0), Vif_Unpack(VIF_V4_32, 5, 0));
constexpr Gs_tQword transform_Matrix_DMAV416 =
    Dma_Tag(DMA_END, 0, 0, Vif_Code(VIF_STMOD, 0, 0), Vif_Unpack(VIF_V4_16, 0, 0, true));

uint32_t _pmbuffAddr = 0;
uint32_t _pmbuffGeneration = 0;
uint32_t _blendPacketAddr = 0;  // the two environment blend packets and the tag tables
uint32_t _blendGeneration = 0;
uint32_t _tex0Addr = 0;  // a TEX0 table prepared here for a texture outside a batch
uint32_t _tex0Generation = 0;

// The last texture sent; "none sent yet" differs from a material without texture.
const RwTexture* _lastTexture = nullptr;
bool _bLastTextureSet = false;
const RwRaster* _lastDecompRaster = nullptr;
uint32_t _decodePacketsSent = 0;
bool _bPreloadPrinted = false;
uint32_t _aModelColour[4];  // the model alpha in the alpha bytes
float _pmaxx[4], _pminx[4];

// Quadword layouts of the packets kept in packet memory.
constexpr uint32_t BLEND_SET = 0;      // 3 quadwords
constexpr uint32_t BLEND_RESET = 3;    // 3 quadwords
constexpr uint32_t TAGS_TEXTURED = 6;  // 21 quadwords
constexpr uint32_t TAGS_FLAT = 27;     // 21 quadwords
constexpr uint32_t BLEND_QWORDS = 48;

Gs_tQword* _Spr(uint32_t offset)
{
    return reinterpret_cast<Gs_tQword*>(Dma_Spr() + offset);
}

float _Lane(const Gs_tQword& q, int i)
{
    return std::bit_cast<float>(static_cast<uint32_t>((i < 2 ? q.lo : q.hi) >> ((i & 1) * 32)));
}

Gs_tQword _Floats(float a, float b, float c, float d)
{
    return {std::bit_cast<uint32_t>(a) | (uint64_t{std::bit_cast<uint32_t>(b)} << 32),
            std::bit_cast<uint32_t>(c) | (uint64_t{std::bit_cast<uint32_t>(d)} << 32)};
}

Gs_tQword _Ints(uint32_t a, uint32_t b, uint32_t c = 0, uint32_t d = 0)
{
    return {a | (uint64_t{b} << 32), c | (uint64_t{d} << 32)};
}

void _Log(const Gs_tQword* p, uint32_t n)
{
    if (std::vector<Gs_tQword>* log = SkinPrograms_GifLog())
        log->insert(log->end(), p, p + n);
}

// A wait on a DMA channel: the condition wait, then the busy bit for a bounded count.
void _WaitChannel(Dma_eChannel ch)
{
    Dma_WaitCondition(ch);
    (void)Dma_Wait(ch, kDmaWaitRounds);
}

// The GIF path must be empty before the next packet; a path that never empties is reset.
void _StallOnGIF()
{
    for (uint32_t i = 0; i < kGifStallRounds; ++i)
        if (Gif_IsIdle(GIF_PATH1) && Gif_IsIdle(GIF_PATH3))
            return;
    DIAG("GIF path never emptied: reset");
    Gif_Reset();
}

// The blend packets and both tag tables, built once per packet-memory generation.
Gs_tQword* _Packets()
{
    if (_blendPacketAddr == 0 || _blendGeneration != Dma_GetResetCount())
    {
        _blendPacketAddr = Dma_Alloc(BLEND_QWORDS * 16);
        _blendGeneration = Dma_GetResetCount();
        if (_blendPacketAddr == 0)
            return nullptr;
        auto* p = static_cast<Gs_tQword*>(Dma_Ptr(_blendPacketAddr, BLEND_QWORDS * 16));
        for (uint32_t k = 0; k < 2; ++k)
        {
            Gs_tQword* b = p + (k == 0 ? BLEND_SET : BLEND_RESET);
            b[0] = Dma_Tag(DMA_END, 2, 0, Vif_Code(VIF_NOP, 0, 0), Vif_Code(VIF_DIRECT, 0, 2));
            b[1] = {Gif_TagLo(1, true, false, 0, GIF_FLG_PACKED, 1), GIF_REG_AD};
            b[2] = {kEnvAlphaSelect | ((k == 0 ? kEnvSetFix : kEnvResetFix) << 32), GS_ALPHA_1};
        }
        VuPrograms_BuildGifTagTable(p + TAGS_TEXTURED, false);
        VuPrograms_BuildGifTagTable(p + TAGS_FLAT, true);
    }
    return static_cast<Gs_tQword*>(Dma_Ptr(_blendPacketAddr, BLEND_QWORDS * 16));
}

// _LoadGifTagtoVU1: the textured or the flat-shade tag table into unit 1, once per atomic.
void _LoadGifTagtoVU1(bool bFlat)
{
    if (_Packets() == nullptr)
        return;
    _WaitChannel(DMA_CH_VIF1);
    Dma_WalkVif1(_blendPacketAddr + 16 * (bFlat ? TAGS_FLAT : TAGS_TEXTURED));
}

// ---- textures ----

// The texture's TEX0 table when no batch prepared one: the raster made resident and the table
// built into a packet of this module's own.
uint32_t _PrepareTex0Table(RwTexture* texture, _ZUDTextureExt* ext)
{
    if (_tex0Addr == 0 || _tex0Generation != Dma_GetResetCount())
    {
        _tex0Addr = Dma_Alloc(16 * (1 + PS2_MIPTEX0_COUNT / 2 + 1));
        _tex0Generation = Dma_GetResetCount();
        if (_tex0Addr == 0)
            return 0;
    }
    uint64_t table[PS2_MIPTEX0_COUNT];
    if (ext->format != 0)
    {
        PS2TexUpload_UploadTextureCompressedNoDecomp(texture);
        PS2MipmapTex0_SetCompressed(texture, 0, table, -1);
    }
    else
    {
        PS2TexUpload_UploadTextureDefault(texture);
        PS2MipmapTex0_SetUncompressed(texture, table, -1);
    }
    // Whatever the upload queued reaches the synthesizer before the strips.
    _rwDMAForceBufferSwap();
    auto* p = static_cast<uint64_t*>(Dma_Ptr(_tex0Addr, 16 * (2 + PS2_MIPTEX0_COUNT / 2)));
    PS2MipmapTex0_BuildUploadPacket(table, PS2_MIPTEX0_COUNT, VUSKIN_TEX0_TABLE, p);
    return _tex0Addr;
}

// _SetTexture: the texture's TEX0 table into unit 0 and, for the full levels of a compressed
// texture, its decode packet to the GS once per raster. Answers false when the texture cannot
// be drawn textured (none, or no table to send).
bool _SetTexture(RwTexture* texture)
{
    _ZUDTextureExt* ext = texture != nullptr ? ZUDTextureGetExtension(texture) : nullptr;
    if (ext == nullptr || RwTextureGetRaster(texture) == nullptr)
        return false;
    const bool bFull = !SmallMipLevel() && ext->format != 0;
    const uint64_t* chain = ext->pMipmapTex0[bFull ? 1 : 0];
    const uint32_t chainAddr = chain != nullptr ? Dma_Addr(chain) : _PrepareTex0Table(texture, ext);
    if (chainAddr == 0)
        return false;
    _WaitChannel(DMA_CH_VIF0);
    Dma_WalkVif0(chainAddr);
    if (bFull && chain != nullptr && ext->pDecompPacket != nullptr)
    {
        const RwRaster* raster = RwTextureGetRaster(texture);
        if (raster != _lastDecompRaster)
        {
            _lastDecompRaster = raster;
            _StallOnGIF();
            // The decode record's chain fragment follows its GIF packet in the record.
            const uint32_t fragment =
                Dma_Addr(ext->pDecompPacket) + uint32_t(offsetof(TEX_DECOMP_PKT, DmaPkt));
            Dma_WalkGif(fragment);
            ++_decodePacketsSent;
        }
    }
    return true;
}

// ---- vertex and strip work ----

// _Transform: both units transform the submesh's packs; the CPU writes the position and
// colour records into the scratchpad and keeps the lane-wise extremes of the screen values.
void _Transform(const RenMesh_Submesh* a_pSubmesh, Gs_tQword* a_pDstXYData,
                const float (*a_pColourData)[4], uint32_t a_numVertices)
{
    Dma_ToSpr(a_pSubmesh->pST, SPR_TEXTURE, a_pSubmesh->numST);
    _WaitChannel(DMA_CH_VIF1);
    _WaitChannel(DMA_CH_VIF0);
    for (uint32_t r = 0; r < 3; ++r)
        _Q(VU0, VUSKIN_LIGHTING + r) = _Floats(a_pColourData[r][0], a_pColourData[r][1],
                                               a_pColourData[r][2], a_pColourData[r][3]);
    const uint32_t steps = a_numVertices / 8;
    _Q(VU0, VUSKIN_CONTROL) = _Ints(steps, _aModelColour[0] >> 24);
    for (int i = 0; i < 4; ++i)
    {
        _pmaxx[i] = 0.0f;
        _pminx[i] = std::bit_cast<float>(0x7F7FFFFFu);
    }
    if (steps == 0)
        return;
    uint32_t aMax[4] = {0, 0, 0, 0};
    uint32_t aMin[4] = {~0u, ~0u, ~0u, ~0u};
    (void)Vu_Start(VU1, VU1PROGRAM_TRANSFORM, Vif_GetRegs(VIF1));
    Gs_tQword* colours = _Spr(SPR_COLOURS);
    for (uint32_t m = 0; m < steps; ++m)
    {
        (void)Vu0_CallMicro(VU0PROGRAM_TRANSFORM);
        for (uint32_t k = 0; k < 8; ++k)
        {
            const uint32_t v = 8 * m + k;
            const Gs_tQword pos = _Q(VU0, VUSKIN_RESULT + 2 * k);
            a_pDstXYData[v] = pos;
            colours[v] = _Q(VU0, VUSKIN_RESULT + 2 * k + 1);
            // Positive floats order like their bit patterns.
            const uint32_t lanes[4] = {uint32_t(pos.lo), uint32_t(pos.lo >> 32), uint32_t(pos.hi),
                                       uint32_t(pos.hi >> 32)};
            for (int i = 0; i < 4; ++i)
            {
                aMax[i] = lanes[i] > aMax[i] ? lanes[i] : aMax[i];
                aMin[i] = lanes[i] < aMin[i] ? lanes[i] : aMin[i];
            }
        }
    }
    for (int i = 0; i < 4; ++i)
    {
        _pmaxx[i] = std::bit_cast<float>(aMax[i]);
        _pminx[i] = std::bit_cast<float>(aMin[i]);
    }
}

// _Render: the strip records at SPR_STRIP handed to the units four strip vertices at a time;
// unit 1 builds the packet from buffBase and kicks it after the last record. bUntextured draws
// the strip without texture under whichever tag table the atomic loaded.
void _Render(const float SToffset[4], const Gs_tQword* pSrc, const Gs_tQword* pEndSrc,
             uint32_t buffBase, bool bUntextured = false)
{
    _WaitChannel(DMA_CH_TOSPR);
    _WaitChannel(DMA_CH_VIF0);
    _WaitChannel(DMA_CH_VIF1);
    const uint32_t nRecords = static_cast<uint32_t>(pEndSrc - pSrc);
    if (nRecords == 0)
        return;
    constexpr float k2p47 = 140737488355328.0f;
    _Q(VU0, VUSKIN_STRIP_MAGIC) =
        _Floats(k2p47 + 55.0f * 16777216.0f, k2p47, k2p47 + 55.0f * 16777216.0f, 1.0f / 131072);
    _Q(VU0, VUSKIN_STRIP_TEXOFFSET) = _Floats(SToffset[0], SToffset[1], SToffset[2], SToffset[3]);
    _Q(VU0, VUSKIN_STRIP_BASE) = _Ints(buffBase, nRecords, bUntextured ? 1u : 0u);
    (void)Vu_Start(VU1, VU1PROGRAM_STRIP, Vif_GetRegs(VIF1));
    const Gs_tQword* positions = _Spr(SPR_POSITIONS);
    const Gs_tQword* colours = _Spr(SPR_COLOURS);
    const Gs_tQword* texture = _Spr(SPR_TEXTURE);
    for (const Gs_tQword* rec = pSrc; rec != pEndSrc; ++rec)
    {
        RenMesh_TriangleStripVertexType sv;
        std::memcpy(&sv, rec, sizeof sv);
        uint32_t area[4];
        for (int i = 0; i < 4; ++i)
        {
            _Q(VU0, VUSKIN_STRIP_POS + uint32_t(i)) = positions[sv.u8VertexIndex[i]];
            _Q(VU0, VUSKIN_STRIP_COLOUR + uint32_t(i)) = colours[sv.u8VertexIndex[i]];
            _Q(VU0, VUSKIN_STRIP_TEX + uint32_t(i)) = texture[sv.u8STIndex[i]];
            area[i] = uint32_t{sv.f16InvTexArea[i]} << 16;
        }
        _Q(VU0, VUSKIN_STRIP_INVAREA) = _Ints(area[0], area[1], area[2], area[3]);
        (void)Vu0_CallMicro(VU0PROGRAM_STRIP);
    }
}

// _CalcEnvMapTexCoords: per run, the blended matrix's first two rows scaled to texture space
// give each raw normal its (s, t); written into the second pair of the texture records, and
// every strip record then takes its texture records from its vertices.
void _CalcEnvMapTexCoords(const RenMesh_Submesh* sm, const pipelineMatrix* pm, uint32_t nStrip)
{
    const tPerCameraData& cd = PerFrameData.CameraData;
    const uint32_t unitPacks = sm->numPackedInputVertices / 2;
    const auto* runs = SkinMesh_Ptr<RenMesh_VertBones>(sm->pVertBones, sm->vu[0].num_vertbones +
                                                                           sm->vu[1].num_vertbones);
    const auto* packs = SkinMesh_Ptr<RenMesh_PackedInputVertexType>(sm->pPackedInputVertices,
                                                                    sm->numPackedInputVertices);
    if (runs == nullptr || packs == nullptr)
        return;
    Gs_tQword* texture = _Spr(SPR_TEXTURE);
    uint32_t r = 0;
    for (uint32_t u = 0; u < 2; ++u)
    {
        uint32_t m = 0;
        for (uint32_t e = 0; e < sm->vu[u].num_vertbones; ++e, ++r)
        {
            const pipelineMatrix& bm = pm[runs[r].s16BlendedMatrixIndex];
            float R[2][3];
            for (int c = 0; c < 3; ++c)
            {
                R[0][c] = bm.matrix[0][c] * cd.fEnvMapScaleS;
                R[1][c] = bm.matrix[1][c] * cd.fEnvMapScaleT;
            }
            for (int16_t k = 0; k < runs[r].s16Count && m < unitPacks; ++k, ++m)
            {
                const RenMesh_PackedInputVertexType& p = packs[u * unitPacks + m];
                for (uint32_t l = 0; l < 4; ++l)
                {
                    const float n[3] = {float(p.Normal_XXXX[l]) - 32768.0f,
                                        float(p.Normal_YYYY[l]) - 32768.0f,
                                        float(p.Normal_ZZZZ[l]) - 32768.0f};
                    const float s = n[0] * R[0][0] + n[1] * R[0][1] + n[2] * R[0][2] + 0.5f;
                    const float t = n[0] * R[1][0] + n[1] * R[1][1] + n[2] * R[1][2] + 0.5f;
                    Gs_tQword& rec = texture[8 * m + 4 * u + l];
                    rec.hi =
                        std::bit_cast<uint32_t>(s) | (uint64_t{std::bit_cast<uint32_t>(t)} << 32);
                }
            }
        }
    }
    auto* strip = reinterpret_cast<RenMesh_TriangleStripVertexType*>(_Spr(SPR_STRIP));
    for (uint32_t k = 0; k < nStrip; ++k)
        std::memcpy(strip[k].u8STIndex, strip[k].u8VertexIndex, 4);
}

// Starts a submesh's two cached chains (VIF0 chain 0, VIF1 chain 1).
void _StartChains(const RenMesh_Submesh* sm)
{
    Dma_WalkVif0(sm->dma_chains[0]);
    Dma_WalkVif1(sm->dma_chains[1]);
}

// render_Preload: the instruction-cache prefetch of the inner routines; nothing to fetch on
// this machine, so only the report of its first run remains.
void _RenderPreload()
{
    if (_bPreloadPrinted)
        return;
    _bPreloadPrinted = true;
    const auto a = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&_Transform));
    const auto b = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&_Render));
    const uint32_t start = (a < b ? a : b) & ~63u;
    const uint32_t end = ((a < b ? b : a) + 63u) & ~63u;
    DIAG("SkinRender: iCache prefetch of %d bytes from %08x to %08x", int(end - start), start, end);
}

}  // namespace

uint32_t pmbuffAddr()
{
    if (_pmbuffAddr == 0 || _pmbuffGeneration != Dma_GetResetCount())
    {
        _pmbuffAddr = Dma_Alloc(PMBUFF_ENTRIES * sizeof(pipelineMatrix));
        _pmbuffGeneration = Dma_GetResetCount();
    }
    return _pmbuffAddr;
}

pipelineMatrix* pmbuff()
{
    const uint32_t addr = pmbuffAddr();
    return addr != 0 ? static_cast<pipelineMatrix*>(
                           Dma_Ptr(addr, PMBUFF_ENTRIES * sizeof(pipelineMatrix)))
                     : nullptr;
}

uint32_t DecodePacketsSent()
{
    return _decodePacketsSent;
}

bool CacheDMAChains(RenMesh_Model* model)
{
    auto* submeshes = SkinMesh_Ptr<RenMesh_Submesh>(model->pSubmeshes, model->numSubmeshes);
    const uint32_t matrices = pmbuffAddr();
    if (submeshes == nullptr || matrices == 0)
        return false;
    for (RwUInt32 s = 0; s < model->numSubmeshes; ++s)
    {
        RenMesh_Submesh& sm = submeshes[s];
        const uint32_t P = sm.numPackedInputVertices / 2;
        const uint32_t n0 = sm.vu[0].num_vertbones;
        const auto* runs =
            SkinMesh_Ptr<RenMesh_VertBones>(sm.pVertBones, n0 + sm.vu[1].num_vertbones);
        for (uint32_t u = 0; u < 2; ++u)
        {
            Gs_tQword* q = _Spr(SPR_CHAINS);
            uint32_t k = 0;
            const uint32_t n = P == 0 ? 0 : sm.vu[u].num_vertbones;
            if (P != 0)
                q[k++] = Dma_Tag(DMA_REF, 3 * P, sm.pPackedInputVertices + u * P * 48,
                                 Vif_Code(VIF_STMOD, 0, 1),
                                 Vif_Unpack(VIF_V4_16, 6 * P, VUSKIN_PACKS, true));
            const RenMesh_VertBones* unitRuns = runs + (u == 0 ? 0 : n0);
            for (uint32_t j = 0; j < n; ++j)
            {
                Gs_tQword t = transform_Matrix_DMARef;
                const uint32_t idx = static_cast<uint32_t>(unitRuns[j].s16BlendedMatrixIndex);
                t.lo |= uint64_t{matrices + idx * uint32_t(sizeof(pipelineMatrix))} << 32;
                t.hi |= uint64_t{5 * (j + 1)} << 32;
                q[k++] = t;
            }
            // The run list: q quadwords of u16 entries. Only the quadwords holding entries are
            // unpacked (the zero padding after them reads as VIF NOPs), so a list of 17 to 20
            // entries never reaches the first matrix at address 5.
            const uint32_t qq = (2 * n + 15) / 16;
            Gs_tQword end = transform_Matrix_DMAV416;
            end.lo |= qq;
            end.hi |= uint64_t{(n + 3) / 4} << 48;
            q[k++] = end;
            auto* list = reinterpret_cast<uint16_t*>(q + k);
            std::memset(list, 0, 16 * qq);
            for (uint32_t j = 0; j < n; ++j)
            {
                const uint32_t count = j + 1 == n ? 32 : uint32_t(unitRuns[j].s16Count);
                list[j] = static_cast<uint16_t>(((count - 1) << 8) + 5 * (j + 1));
            }
            k += qq;
            const uint32_t addr = Dma_Alloc(16 * k);
            if (addr == 0)
            {
                DIAG("no packet memory for a skinned model's DMA chains: not drawn");
                sm.dma_chains[0] = sm.dma_chains[1] = 0;
                for (RwUInt32 f = 0; f <= s; ++f)
                {
                    Dma_Free(submeshes[f].dma_chains[0]);
                    Dma_Free(submeshes[f].dma_chains[1]);
                    submeshes[f].dma_chains[0] = submeshes[f].dma_chains[1] = 0;
                }
                return false;
            }
            std::memcpy(Dma_Ptr(addr, 16 * k), q, 16 * k);
            sm.dma_chains[u] = addr;
        }
    }
    return true;
}

void CalcBlendedMatrices_PS2(const RenMesh_Model* model, pipelineMatrix* out)
{
    const tPerCameraData& cd = PerFrameData.CameraData;
    GenericMatrix44 M;
    GenericMatrix44_Multiply(&M, &cd.view_to_proj_transposed, &cd.world_to_view_transposed);
    GenericMatrix44_Multiply(&M, &cd.proj_to_viewport_transposed, &M);
    const auto* blended =
        SkinMesh_Ptr<RenMesh_BlendedMatrix>(model->pBlendedMatrices, model->numBlendedMatrices);
    if (blended == nullptr)
        return;
    constexpr float kPoseScale = 1.0f / 64.0f;
    for (RwUInt32 i = 0; i < model->numBlendedMatrices; ++i)
    {
        const RenMesh_BlendedMatrix& bm = blended[i];
        GenericMatrix44 B{};
        for (RwUInt32 b = 0; b < bm.numBones && b < 4; ++b)
        {
            const float w = bm.bones[b].boneWeight;
            const uint32_t base = 4 * bm.bones[b].boneIndex;
            for (uint32_t r = 0; r < 4; ++r)
            {
                const Gs_tQword q = _Q(VU0, base + r);
                for (int c = 0; c < 4; ++c)
                    B.m[r][c] += w * _Lane(q, c);
            }
        }
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c)
                B.m[r][c] *= kPoseScale;
        // Light axes into the blended matrix's pose space.
        const float* axes[2] = {gDiffAxis, gHemiAxis};
        for (int a = 0; a < 2; ++a)
        {
            float v[3];
            for (int c = 0; c < 3; ++c)
                v[c] = B.m[0][c] * axes[a][0] + B.m[1][c] * axes[a][1] + B.m[2][c] * axes[a][2];
            const float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
            const float scale = len > 0.0f ? 1.0f / (len * 32768.0f) : 0.0f;
            float* row = out[i].lightData[a];
            for (int c = 0; c < 3; ++c)
                row[c] = v[c] * scale;
            row[3] = -kUnpackZero * (row[0] + row[1] + row[2]);
        }
        GenericMatrix44 S;
        GenericMatrix44_Multiply(&S, &M, &B);
        const int rows[3] = {0, 1, 3};  // X, Y and W
        for (int r = 0; r < 3; ++r)
        {
            const float* src = S.m[rows[r]];
            for (int c = 0; c < 3; ++c)
                out[i].matrix[c][r] = src[c];
            out[i].matrix[r][3] = src[3] - kUnpackZero * (src[0] + src[1] + src[2]);
        }
    }
}

void AtomicTestRender(RpAtomic* atomic, RpGeometry* geometry)
{
    RenMesh_Model* model = SkinGeneric::GeometryGetModel(geometry);
    if (model == nullptr || model->numSubmeshes == 0)
        return;
    auto* submeshes = SkinMesh_Ptr<RenMesh_Submesh>(model->pSubmeshes, model->numSubmeshes);
    const RpSkin* skin = RpSkinGeometryGetSkin(geometry);
    pipelineMatrix* blended = pmbuff();
    if (submeshes == nullptr || blended == nullptr || _Packets() == nullptr)
        return;

    // 2. The submeshes to draw.
    static tSubmeshInfo aInfo[kMaxSubmeshInfo];
    const int nInfo = SetupSubmeshInfo(aInfo, kMaxSubmeshInfo, atomic, geometry, model);
    if (nInfo <= 0)
        return;

    // 3. Save the scratchpad; 1. the cached chains, built in it on the model's first draw.
    (void)pipeline_SaveSPAD();
    if (submeshes[0].dma_chains[0] == 0 && !CacheDMAChains(model))
    {
        (void)pipeline_RestoreSPAD();
        return;
    }

    // 4. The bone matrices into unit 0 from address 0, four quadwords each.
    const RwUInt32 numBones = RpSkinGetNumBones(skin);
    const _rpGenericMatrixTransposed* bones = SkinGeneric::PrepareMatrixWorldSpaceTransposed(
        atomic, skin, RpSkinAtomicGetHAnimHierarchy(atomic));
    if (bones != nullptr)
        for (RwUInt32 b = 0; b < numBones && b < SKIN_MAX_BLOB_BONES; ++b)
            std::memcpy(&_Q(VU0, 4 * b), &bones[b], sizeof bones[b]);

    // 5. The renderer takes the DMA channels over.
    const uint32_t oldMask = Dma_GetInterruptMask();
    Dma_SetInterruptMask(oldMask & ~kOwnChannels);

    // 6. Both VIFs unpack with the ROW offset.
    transform_InitVIF();

    // 7. Blended matrices, the 3x3 blocks swapped back so quadword r is output r's row.
    CalcBlendedMatrices_PS2(model, blended);
    for (RwUInt32 i = 0; i < model->numBlendedMatrices; ++i)
    {
        float(&m)[3][4] = blended[i].matrix;
        std::swap(m[0][1], m[1][0]);
        std::swap(m[0][2], m[2][0]);
        std::swap(m[1][2], m[2][1]);
    }

    // 8. Unit-0 code, the tag table, the texture memory forgotten, the prefetch.
    pipeline_vu0TransInit();
    _LoadGifTagtoVU1(FlatShade());
    _bLastTextureSet = false;
    _lastDecompRaster = nullptr;
    _RenderPreload();

    // 9. Model alpha and depth scale.
    const uint32_t alpha = uint32_t{_rpSkinGlobals.platform.alphaMod} / 2;
    for (uint32_t& c : _aModelColour)
        c = (c & 0x00FFFFFFu) | (alpha << 24);
    colourData[1][2] = gScale;
    colourData[1][3] = gShift;

    // 10. The first submesh's chains.
    _StartChains(aInfo[0].pSubmesh);
    _WaitChannel(DMA_CH_VIF0);
    _WaitChannel(DMA_CH_VIF1);

    // 11. The submeshes.
    bool bEnv = false;
    bool bTextured = !FlatShade();
    const bool bRangeTest = _rpSkinGlobals.platform.pMatrices != nullptr;
    for (int i = 0; i < nInfo; ++i)
    {
        const tSubmeshInfo& info = aInfo[i];
        const RenMesh_Submesh* sm = info.pSubmesh;
        const RenMesh_Submesh* next = aInfo[i + 1 < nInfo ? i + 1 : i].pSubmesh;
        if (sm->shadowFlag != 0)
        {
            _StartChains(next);
            continue;
        }
        RwTexture* texture =
            RpMaterialGetTexture(RpGeometryGetMaterial(geometry, RwInt32(sm->matIndex)));
        if (!_bLastTextureSet || texture != _lastTexture)
        {
            _lastTexture = texture;
            _bLastTextureSet = true;
            bEnv = false;
            if (!FlatShade())
            {
                bTextured = _SetTexture(texture);
                bEnv = info.bEnvMapped && g_envMapTexture != nullptr;
                const RwChar* name = texture != nullptr ? RwTextureGetName(texture) : nullptr;
                colourData[1][3] =
                    gShift + (name != nullptr && std::strncmp(name, "name", 4) == 0 ? 6.0f : 0.0f);
            }
        }
        _Transform(sm, _Spr(SPR_POSITIONS), colourData, 4 * sm->numPackedInputVertices);
        const float offset[4] = {0.0f, 0.0f, info.fUOffset, info.fVOffset};
        const float vertex0y = _Lane(_Spr(SPR_POSITIONS)[0], 1);
        bool bDrop = false;
        if (bRangeTest)
        {
            auto outside = [](float v) { return !(v >= kRangeLow && v <= kRangeHigh); };
            for (int l = 0; l < 4; ++l)
                bDrop = bDrop || outside(_pmaxx[l]) || outside(_pminx[l]);
            bDrop = bDrop || outside(vertex0y);
        }
        const uint32_t nStrip = static_cast<uint32_t>(sm->tristrip.iStripSize);
        if (bDrop || sm->numPackedInputVertices == 0)
        {
            _StartChains(next);
            continue;
        }
        Dma_ToSpr(sm->tristrip.pStrip, SPR_STRIP, nStrip);
        _StartChains(next);
        _StallOnGIF();
        const Gs_tQword* strip = _Spr(SPR_STRIP);
        // A texture that cannot be set leaves its submesh untextured; the atomic's table stays.
        _Render(offset, strip, strip + nStrip, kBuffBase, !bTextured && !FlatShade());
        if (bEnv)
        {
            _lastTexture = g_envMapTexture;
            if (!_SetTexture(g_envMapTexture))
                continue;
            _CalcEnvMapTexCoords(sm, blended, nStrip);
            _StallOnGIF();
            Gs_tQword* packets = _Packets();
            _Log(packets + BLEND_SET + 1, 2);
            Dma_WalkVif1(_blendPacketAddr + 16 * BLEND_SET);
            _StallOnGIF();
            const float zero[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            _Render(zero, strip, strip + nStrip, kBuffBase);
            intptr_t current = 0;
            RpSkyRenderStateGet(rpSKYRENDERSTATEALPHA_1, &current);
            packets[BLEND_RESET + 2].lo =
                (uint64_t{static_cast<uint32_t>(current)}) | (kEnvResetFix << 32);
            _Log(packets + BLEND_RESET + 1, 2);
            Dma_WalkVif1(_blendPacketAddr + 16 * BLEND_RESET);
            bTextured = true;
        }
    }

    // 12. Scratchpad back, the channels handed back to the kit.
    (void)pipeline_RestoreSPAD();
    Dma_SetInterruptMask(oldMask);
}

RwBool AtomicAllInOneNode(RpAtomic* atomic, RpGeometry* geometry)
{
    if (geometry == nullptr || geometry->numVertices < 1 ||
        SkinGeneric::GeometryGetModel(geometry) == nullptr)
        return 1;
    AtomicTestRender(atomic, geometry);
    return 1;
}

}  // namespace SkinGeneric::PS2

RwBool SkinGeneric::AtomicAllInOneNode(RxPipelineNode*, const RxPipelineNodeParam* params)
{
    auto* atomic = params != nullptr ? static_cast<RpAtomic*>(params->dataParam) : nullptr;
    RpGeometry* geometry = atomic != nullptr ? RpAtomicGetGeometry(atomic) : nullptr;
    const SkinGeometryMeshData* d = GeometryGetMeshData(geometry);
    RwUInt8 platform = d != nullptr ? d->platform : 0;
    if (platform == 0)
        platform = RpSkinGetPlatform();
    if (platform != SKIN_PLATFORM_PS2)
        return 0;
    return PS2::AtomicAllInOneNode(atomic, geometry);
}
