/*
 * Draws textured meshes through two material pipelines under one atomic pipeline, feeding unit 1 a
 * packet per mesh. PS2AtomicPipe_Open builds the pipelines and PS2AtomicPipe_Enable attaches them,
 * so the open comes first. Instancing expands a mesh's indices into position, texture-word and
 * colour clusters; the bridge then sets the pass flag and _PS2AtomicPipe_RenderCommon sends
 * texture, state, microcode and a call to that data. Drawing belongs between BeginUpdate and
 * EndUpdate: the first clears the usage table in unit-1 memory, the second copies it back, and the
 * next frame's texture decisions read the copy. _PS2AtomicPipe_Data and the kit's sky globals
 * carry the state shared by these steps.
 */
#include "src/render/PS2AtomicPipe.h"

#include <bit>
#include <cstring>
#include <initializer_list>

#include "platform/gs/Dma.h"
#include "platform/gs/Gif.h"
#include "platform/gs/Vif.h"
#include "platform/gs/Vu.h"
#include "platform/kernel/Diag.h"
#include "platform/rw/RpGeometry.h"
#include "platform/rw/RpPS2All.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwImmediate.h"
#include "platform/rw/RwRaster.h"
#include "platform/rw/RwSky.h"
#include "platform/rw/RwTexture.h"
#include "platform/rw/RxPipeline.h"
#include "src/render/vu/CustomFXPRS.h"
#include "src/render/vu/VuPrograms.h"
#include "src/texture/MipmapTex0.h"
#include "src/texture/TexDecomp.h"
#include "src/texture/TexUpload.h"
#include "src/texture/ZUDTexture.h"

_PS2AtomicPipe_tData _PS2AtomicPipe_Data;

namespace
{

// The kit's user clusters, as this pipeline sends them: positions V3-32, texture words V4-32,
// colours V4-8 unsigned.
constexpr RwUInt32 kClusterFlags = CL_ATTRIB_REQUIRED | CL_ATTRIB_WRITE | CL_ATTRIB_DONT_FILL;
// Copies of the kit's definitions, so that the attributes can be changed without touching the
// kit's own. _PrepareClusters fills them before a material pipeline takes their addresses.
RxClusterDefinition _clPositions, _clTexWords, _clColours;

constexpr RwUInt32 kControlQuads = CUSTOMFXPRS_QUADS;
constexpr RwUInt32 kControlTriangles = CUSTOMFXPRS_TRIANGLES;
constexpr RwUInt32 kControlSecond = 9;
// Goes out as the VIF OFFSET next to a BASE of 0, so the two unit-1 input buffers start at
// quadwords 0 and 201. It equals 3 x 67, the first two sizes given to
// RxPipelineNodePS2AllMatSetTriangleVUBufferSizes; change them together.
constexpr RwUInt32 kVifOffset = 201;
// The ALPHA fields A=1, B=2, C=0, D=2 make the blend (Cd - 0) * As / 128 + 0. A source alpha of
// 128 leaves the picture as it is and 64 halves it. The 0x80 in the high word is FIX, which this
// blend does not read.
constexpr RwUInt64 kLightmapAlpha = 0x89 | (RwUInt64{0x80} << 32);  // Cd x As
constexpr intptr_t kDitherMatrix = 0x55555555;
// Added to the camera's depth shift in the lightmap pass only, which gives the second drawing of a
// surface a depth offset from the first.
constexpr RwReal kLightmapDepthShift = 5.0f;
constexpr RwUInt32 kSwapEvery = 8;

void _PrepareClusters()
{
    // The top byte of each attribute word is the VIF UNPACK command for the format. Bit 14
    // (0x4000) on the colours selects zero extension: the full value 128 that instancing writes
    // would otherwise arrive as -128.
    _clPositions = RxClPS2user1;
    _clPositions.defaultAttributes = 0x68000000u | kClusterFlags;
    _clTexWords = RxClPS2user2;
    _clTexWords.defaultAttributes = 0x6C000000u | kClusterFlags;
    _clColours = RxClPS2user3;
    _clColours.defaultAttributes = 0x6E004000u | kClusterFlags;
}

Gs_tQword _Words(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    return {a | (uint64_t{b} << 32), c | (uint64_t{d} << 32)};
}

uint32_t _Bits(float f)
{
    return std::bit_cast<uint32_t>(f);
}

// One quadword to a unit-1 address: STCYCL 4/4 and UNPACK V4-32 in the quadword's high words.
Gs_tQword _UnpackHeader(uint32_t num, uint32_t addr)
{
    // The two leading zero words are VIF no-operations. They push the UNPACK code to the end of
    // the quadword, so its data starts on the next quadword boundary. STCYCL 4/4 stores the data
    // without gaps.
    return _Words(0, 0, Vif_Code(VIF_STCYCL, 0, 0x0404), Vif_Unpack(VIF_V4_32, num, addr));
}

// Builds a pipeline with a single PS2AllMat node and returns it, or null. Each step runs only
// while ok holds, so one failure skips the rest and the half-built pipeline is destroyed at the
// end. A kind of 2 selects the lightmap bridge; other values select the normal one.
RxPipeline* _CreateMaterialPipeline(int kind)
{
    _PrepareClusters();
    RxPipeline* pipe = RxPipelineCreate();
    if (pipe == nullptr)
        return nullptr;
    pipe->pluginId = 2;
    RwUInt32 first = 0;
    RxPipelineNode* node = nullptr;
    bool ok =
        RxPipelineLock(pipe) != nullptr &&
        RxLockedPipeAddFragment(pipe, &first, RxNodeDefinitionGetPS2AllMat(), nullptr) != nullptr;
    if (ok)
    {
        node = RxPipelineFindNodeByIndex(pipe, first);
        // PS2Instance_MeshInstance takes clusterData[0], [1] and [2] as positions, texture words
        // and colours, the same order as these user slots. Reordering one side needs the other
        // changed too.
        ok = RxPipelineNodePS2AllMatGenerateCluster(node, &_clPositions, CL_USER1) != nullptr &&
             RxPipelineNodePS2AllMatGenerateCluster(node, &_clTexWords, CL_USER2) != nullptr &&
             RxPipelineNodePS2AllMatGenerateCluster(node, &_clColours, CL_USER3) != nullptr &&
             RxPipelineNodePS2AllMatSetTriangleVUBufferSizes(node, 3, 67, 22) != nullptr;
    }
    ok = ok && RxLockedPipeUnlock(pipe) != nullptr;
    if (ok)
    {
        // The same program fills every slot of the code array, so whichever index
        // _PS2AtomicPipe_RenderCommon derives from the transform type, this program is chosen. An
        // address of 0 counts as a failed creation.
        const RwUInt32 code = CustomFXPRS();
        RwUInt32 codes[rxPS2ALLMAT_MAXCODES];
        for (RwUInt32& c : codes)
            c = code;
        ok = code != 0 && RxPipelineNodePS2AllMatSetVIFOffset(node, kVifOffset) != nullptr &&
             RxPipelineNodePS2AllMatSetVU1CodeArray(node, codes, rxPS2ALLMAT_MAXCODES) != nullptr &&
             RxPipelineNodePS2AllMatSetCallBack(node, rxPS2ALLMATCALLBACKINSTANCETEST, nullptr) &&
             RxPipelineNodePS2AllMatSetCallBack(node, rxPS2ALLMATCALLBACKRESENTRYALLOC, nullptr) &&
             RxPipelineNodePS2AllMatSetCallBack(
                 node, rxPS2ALLMATCALLBACKINSTANCE,
                 reinterpret_cast<void*>(_PS2AtomicPipe_MeshInstanceCallback)) &&
             RxPipelineNodePS2AllMatSetCallBack(
                 node, rxPS2ALLMATCALLBACKBRIDGE,
                 reinterpret_cast<void*>(kind == 2 ? _PS2AtomicPipe_MeshBridgeLightmapCallback
                                                   : _PS2AtomicPipe_MeshBridgeCallback));
    }
    if (!ok)
    {
        RxPipelineDestroy(pipe);
        return nullptr;
    }
    return pipe;
}

RxPipeline* _CreateAtomicPipeline()
{
    RxPipeline* pipe = RxPipelineCreate();
    if (pipe == nullptr)
        return nullptr;
    pipe->pluginId = 2;
    RwUInt32 first = 0;
    bool ok =
        RxPipelineLock(pipe) != nullptr &&
        RxLockedPipeAddFragment(pipe, &first, RxNodeDefinitionGetPS2All(), nullptr) != nullptr &&
        RxLockedPipeUnlock(pipe) != nullptr;
    RxPipelineNode* node = ok ? RxPipelineFindNodeByIndex(pipe, first) : nullptr;
    // The object callbacks are null because the drawing work hangs on the material pipelines'
    // instance and bridge callbacks.
    ok = ok && RxPipelineNodePS2AllSetCallBack(node, rxPS2ALLCALLBACKOBJECTSETUP, nullptr) &&
         RxPipelineNodePS2AllSetCallBack(node, rxPS2ALLCALLBACKOBJECTFINALIZE, nullptr);
    if (!ok)
    {
        RxPipelineDestroy(pipe);
        return nullptr;
    }
    return pipe;
}

void _DestroyPipelines()
{
    _PS2AtomicPipe_tData& d = _PS2AtomicPipe_Data;
    for (RxPipeline** pp : {&d.pAtomicPipe, &d.pMatPipe, &d.pMatPipeLightmap})
    {
        // Clearing the pointer after the destroy keeps a repeated call from destroying a pipeline
        // twice, and makes PS2AtomicPipe_Enable return null until the next successful open.
        RxPipelineDestroy(*pp);
        *pp = nullptr;
    }
}

RwTexture* _Texture(const RxPS2AllPipeData* pd)
{
    return pd != nullptr && pd->mesh != nullptr && pd->mesh->material != nullptr
               ? pd->mesh->material->texture
               : nullptr;
}

// Material properties: the texture's vuData at 965, the depth record at 1016.
void _PS2AtomicPipe_UploadMaterialProps(const _ZUDTextureExt* ext)
{
    // Appends four quadwords to the packet that is already open; the room computed in
    // _PS2AtomicPipe_RenderCommon counts them. Only the low four bits of vuData[1] are sent, the
    // same four that PS2AtomicPipe_UsageIndex reads.
    const RwCamera* camera = RwCameraGetCurrentCamera();
    RwReal shift = camera != nullptr ? camera->zShift : 0.0f;
    if (_PS2AtomicPipe_Data.lightmapPass)
        shift += kLightmapDepthShift;
    *_rwDMAPktPtr++ = _UnpackHeader(1, CUSTOMFXPRS_VUDATA);
    *_rwDMAPktPtr++ = _Words(ext->vuData[0], ext->vuData[1] & 15, ext->vuData[2], ext->vuData[3]);
    *_rwDMAPktPtr++ = _UnpackHeader(1, CUSTOMFXPRS_DEPTH);
    *_rwDMAPktPtr++ = _Words(0, 0, _Bits(shift), 0);
}

// The GS tag: the kit's template with the mesh's PRIM and the ten registers of a triangle.
void _PS2AtomicPipe_GIFTagUpload(const RxPS2AllPipeData* pd)
{
    const RpMaterial* material = pd->mesh->material;
    // Blending is needed when the material is not fully opaque or the texture has alpha. Bit 0x40
    // of PRIM is the GS blend enable, and it is cleared again otherwise because skyPrim_State
    // persists from mesh to mesh.
    skyVertexAlpha = material->color.alpha != 255;
    if (skyVertexAlpha || skyAlphaTex)
        skyPrim_State |= 0x40;
    else
        skyPrim_State &= ~0x40u;
    const uint64_t prim = (skyPrim_State | pd->primType) & 0x7FF;
    // PRIM occupies bits 47 to 57 of the tag and the register count bits 60 to 63. Both fields are
    // emptied before the new values are merged in; the template supplies the other bits.
    const uint64_t lo = (skyGifTag.lo & ~((uint64_t{0x7FF} << 47) | (uint64_t{0xF} << 60))) |
                        (prim << 47) | (uint64_t{10} << 60);
    // The XYZF2 write of the third vertex is what starts the triangle. TEX0_1 therefore stands
    // ahead of that vertex, so that each triangle is drawn with its own texture register value.
    const uint64_t regs = GIF_REG_ST | (GIF_REG_RGBAQ << 4) | (GIF_REG_XYZF2 << 8) |
                          (GIF_REG_ST << 12) | (GIF_REG_RGBAQ << 16) | (GIF_REG_XYZF2 << 20) |
                          (uint64_t{GIF_REG_TEX0_1} << 24) | (uint64_t{GIF_REG_ST} << 28) |
                          (uint64_t{GIF_REG_RGBAQ} << 32) | (uint64_t{GIF_REG_XYZF2} << 36);
    *_rwDMAPktPtr++ = _UnpackHeader(1, CUSTOMFXPRS_GIFTAG);
    *_rwDMAPktPtr++ = {lo, regs};
}

// Sends one mesh; the bridges call it after setting lightmapPass, which changes the depth shift,
// dither and blending here. It returns 0 without queuing the mesh when the texture extension, node
// data or instanced data is absent, or when no packet can be opened.
RwBool _PS2AtomicPipe_RenderCommon(RxPS2AllPipeData* pd)
{
    _PS2AtomicPipe_tData& d = _PS2AtomicPipe_Data;
    RwTexture* texture = _Texture(pd);
    _ZUDTextureExt* ext = ZUDTextureGetExtension(texture);
    RxPS2AllMatNodeData* md = RxPipelineNodePS2AllMatGetData(pd->matNode);
    RxPS2AllResEntry* entry = pd->cacheEntryRef != nullptr ? *pd->cacheEntryRef : nullptr;
    if (ext == nullptr || md == nullptr || entry == nullptr || entry->dmaAddr == 0)
        return 0;
    // 1. Clipping on.
    pd->transType |= rxSKYTRANSTYPECLIP;
    // 2. The texture, decompressed only when wanted.
    bool bDecompress = false;
    // The open sets mode 0, which gives level -1; mode 1 gives level 0.
    const int level = int(d.mipmapMode) - 1;
    if (ext->format != 0)
    {
        bDecompress = d.texDecompMode == 1;
        if (d.texDecompMode == 2)
        {
            // The low two bits of vuData[1] choose the quadword and the next two the word in it: 6
            // gives (2 << 2) | 1 = 9, the second word of the third quadword.
            const uint32_t index = PS2AtomicPipe_UsageIndex(ext->vuData[1]);
            // vuData[0] acts as a mask on that word, and only the low 16 bits of the result count.
            // A mask of 4 against a table word of 6 leaves 4, so the texture is decompressed.
            bDecompress = ((ext->vuData[0] & d.usageTable[index]) & 0xFFFF) != 0;
        }
        // The template is built the first time decompression is wanted and then kept in the
        // extension. If it is still null afterwards, bDecompress drops to false and the mesh is
        // drawn by the route without decompression.
        if (bDecompress && ext->pDecompPacketTemplate == nullptr)
        {
            if (ext->pSwizzledColorRaster != nullptr)
                (void)PS2TexDecomp_GetQBTP8Template(ext);
            else
                (void)PS2TexDecomp_GetQBTTemplate(ext);
        }
        bDecompress = bDecompress && ext->pDecompPacketTemplate != nullptr;
        if (bDecompress)
            PS2TexUpload_UploadTextureCompressed(texture);
        else
            PS2TexUpload_UploadTextureCompressedNoDecomp(texture);
        PS2MipmapTex0_SetCompressed(texture, bDecompress ? 1 : 0, _MipmapTEX0, level);
    }
    else
    {
        PS2TexUpload_UploadTextureDefault(texture);
        PS2MipmapTex0_SetUncompressed(texture, _MipmapTEX0, level);
    }
    if (ext->flags & ZUDTEX_LEVELS01ONLY)
        PS2MipmapTex0_DisableLowLevelMips();
    // Set after the texture calls and before _PS2AtomicPipe_GIFTagUpload, which turns it into the
    // blend bit of PRIM.
    if (d.lightmapPass)
        skyAlphaTex = 1;  // the lightmap blends whatever its texture holds
    // 3. Dither.
    _rwDMAClosePkt();
    const intptr_t dither =
        d.lightmapPass ? 1 : ((ext->flags & ZUDTEX_ALPHA) != 0 ? kDitherMatrix : 1);
    intptr_t current = 0;
    // The state is compared first so that a run of meshes with the same dither sets it only once.
    RpSkyRenderStateGet(rpSKYRENDERSTATEDITHER, &current);
    if (current != dither)
        RpSkyRenderStateSet(rpSKYRENDERSTATEDITHER, reinterpret_cast<void*>(dither));
    // 4. The decode (a packet of its own), then the packet: decompressor state, mip table,
    // properties, tag, clip.
    if (bDecompress)
        PS2TexDecomp_Decode(texture);
    // In order: the CNT tag, the DIRECT header, the decompressor state, the mip table, the
    // properties, the GS tag with its header, and the clip block with its header. The last 3 cover
    // the tags behind the CNT block, among them the microcode REF and the CALL. A quadword added
    // to the packet must be added here.
    const uint32_t room =
        1 + 1 + PS2TEXDECOMP_RENDERSTATE_QWORDS + PS2_MIPTEX0_UPLOAD_QWORDS + 4 + 2 + 4 + 3;
    if (!_rwDMAOpenVIFPkt(0, room))
        return 0;
    // Holds the place of the CNT tag, whose length is known only after the blocks behind it have
    // been written.
    Gs_tQword* cnt = _rwDMAPktPtr++;
    *_rwDMAPktPtr++ = _Words(0, 0, 0, Vif_Code(VIF_DIRECT, 0, PS2TEXDECOMP_RENDERSTATE_QWORDS));
    // Has to write exactly PS2TEXDECOMP_RENDERSTATE_QWORDS quadwords. The DIRECT code in front
    // passes that many to the GS, and with another number the VIF would take data for codes or
    // codes for data.
    PS2TexDecomp_SetRenderState(ext);
    PS2MipmapTex0_Upload(d.mipTableByte);
    _PS2AtomicPipe_UploadMaterialProps(ext);
    _PS2AtomicPipe_GIFTagUpload(pd);
    const bool bList = (pd->transType & rxSKYTRANSTYPELIST) != 0;
    // Strips and lists have separate clipper modes; the one matching this mesh decides which pair
    // of clip vectors is sent. Bit 8 of the switch word tells the program of the choice: transform
    // bits 5 with the second pair give 13.
    const bool bSecond = (skyTSClipperMode && !bList) || (skyTLClipperMode && bList);
    const RwReal(*pair)[4] = bSecond ? skyClipVect2 : skyClipVect1;
    const uint32_t bits = (pd->transType & 7) + (bSecond ? 8 : 0);
    skyUserSwitch1 = _rxPS2AllCullState() == rwCULLMODECULLFRONT ? 0x20 : 0;
    *_rwDMAPktPtr++ = _UnpackHeader(3, CUSTOMFXPRS_CLIP);
    for (int k = 0; k < 2; ++k)
        *_rwDMAPktPtr++ =
            _Words(_Bits(pair[k][0]), _Bits(pair[k][1]), _Bits(pair[k][2]), _Bits(pair[k][3]));
    *_rwDMAPktPtr++ = _Words(bits, 0, skyUserSwitch1, skyUserSwitch2);
    // The count leaves out the tag itself: with 20 quadwords behind the tag, the write pointer
    // stands at cnt + 21 and the result is 20.
    const uint32_t qwc = static_cast<uint32_t>(_rwDMAPktPtr - cnt - 1);
    *cnt = Dma_Tag(DMA_CNT, qwc, 0);
    // 5. The microcode, uploaded when the kit's is another.
    pd->vu1CodeIndex = ((pd->transType & 0x20) >> 5) | ((pd->transType & 0x18) >> 2);
    // Bit 5 of the transform type became index bit 0, and bits 3 and 4 became bits 1 and 2, so
    // 0x28 gives 3. An index beyond numCodes yields 0, which leaves the loaded program in place.
    const RwUInt32 code = pd->vu1CodeIndex < md->numCodes ? md->vu1Code[pd->vu1CodeIndex] : 0;
    if (code != 0 && code != skyUploadedCode)
    {
        // The upload chain is an end-tagged block: referenced here with its own VIF codes.
        Gs_tQword head;
        // The low 16 bits of the block's own tag are its length and the high half its two VIF
        // codes. Both move into the REF tag, which points 16 bytes further on. Running the
        // original end tag would stop the whole chain here.
        std::memcpy(&head, Dma_Ptr(code, 16), 16);
        *_rwDMAPktPtr++ =
            Dma_Tag(DMA_REF, static_cast<uint32_t>(head.lo & 0xFFFF), code + 16,
                    static_cast<uint32_t>(head.hi), static_cast<uint32_t>(head.hi >> 32));
        skyUploadedCode = code;
    }
    // 6. The instanced data.
    *_rwDMAPktPtr++ = Dma_Tag(DMA_CALL, 0, entry->dmaAddr, Vif_Code(VIF_BASE, 0, 0),
                              Vif_Code(VIF_OFFSET, 0, md->vifOffset));
    // Counts this use of the instanced data by the chain. Only the step from 0 to 1 hands the
    // counter to _rwDMAAddPURef, so data drawn again while still referenced is not registered
    // twice.
    if (++entry->refCnt == 1)
        _rwDMAAddPURef(&entry->refCnt);
    // 7. TEXA for compressed textures with alpha.
    if (ext->format != 0 && (ext->flags & ZUDTEX_ALPHA) != 0)
    {
        // TA0 is 0 and TA1 is 0x80: where a texel has a single alpha bit, 0 reads as fully
        // transparent and 1 as opaque.
        const Gs_tQword texa = {uint64_t{0x80} << 32, GS_TEXA};
        Dma_SendAd(&texa, 1);
    }
    // 8. A buffer swap every 8th mesh.
    if (++d.meshCount >= kSwapEvery)
    {
        _rwDMAForceBufferSwap();
        d.meshCount = 0;
    }
    return 1;
}

}  // namespace

// ---- opening and enabling ---------------------------------------------------------------------

int PS2AtomicPipe_Open()
{
    _PS2AtomicPipe_tData& d = _PS2AtomicPipe_Data;
    // Opening again first drops the earlier pipelines, so atomics enabled before must be enabled
    // again.
    _DestroyPipelines();
    d.texDecompMode = 2;
    d.mipmapMode = 0;
    d.lightmapPass = 0;
    d.meshCount = 0;
    d.opened = 0;
    d.pAtomicPipe = _CreateAtomicPipeline();
    d.pMatPipe = d.pAtomicPipe != nullptr ? _CreateMaterialPipeline(0) : nullptr;
    d.pMatPipeLightmap = d.pMatPipe != nullptr ? _CreateMaterialPipeline(2) : nullptr;
    // Each creation is tried only if the one before it succeeded, so testing the last pointer
    // covers all three.
    if (d.pMatPipeLightmap == nullptr)
    {
        DIAG("stadium pipeline not created: the stadium is not drawn");
        _DestroyPipelines();
        return 0;
    }
    d.mipTableByte = 0;
    if (!PS2TexDecomp_Init())
    {
        _DestroyPipelines();
        return 0;
    }
    d.opened = 1;
    return 1;
}

void PS2AtomicPipe_Close()
{
    _DestroyPipelines();
    _PS2AtomicPipe_Data.opened = 0;
}

RpMaterial* _PS2AtomicPipe_MaterialSetPipelineAuto(RpMaterial* pMaterial)
{
    const RwTexture* texture = pMaterial->texture;
    // Only the first three characters are compared: "lm_wall" takes the lightmap pipeline,
    // "film_a" the normal one. A material without a texture also takes the normal one, whose
    // bridge skips it.
    const bool bLightmap = texture != nullptr && std::strncmp(texture->name, "lm_", 3) == 0;
    return RpMaterialSetPipeline(pMaterial, bLightmap ? _PS2AtomicPipe_Data.pMatPipeLightmap
                                                      : _PS2AtomicPipe_Data.pMatPipe);
}

RpAtomic* PS2AtomicPipe_Enable(RpAtomic* pAtomic)
{
    const _PS2AtomicPipe_tData& d = _PS2AtomicPipe_Data;
    if (pAtomic == nullptr || d.pAtomicPipe == nullptr || d.pMatPipe == nullptr ||
        d.pMatPipeLightmap == nullptr)
        return nullptr;
    RpAtomicSetPipeline(pAtomic, d.pAtomicPipe);
    // An atomic without geometry still gets the atomic pipeline; there are just no materials to
    // assign.
    if (RpGeometry* g = pAtomic->geometry)
        for (RwInt32 i = 0; i < g->matList.numMaterials; ++i)
            _PS2AtomicPipe_MaterialSetPipelineAuto(g->matList.materials[i]);
    return pAtomic;
}

void PS2AtomicPipe_SetTexDecompMode(int mode)
{
    // Values other than 1 and 2 behave like 0, as the renderer tests for those two only.
    _PS2AtomicPipe_Data.texDecompMode = static_cast<uint8_t>(mode);
}

int PS2AtomicPipe_GetTexDecompMode()
{
    return _PS2AtomicPipe_Data.texDecompMode;
}

void PS2AtomicPipe_SetMipmapMode(int mode)
{
    _PS2AtomicPipe_Data.mipmapMode = static_cast<uint8_t>(mode);
}

// ---- the update bracket -----------------------------------------------------------------------

void PS2AtomicPipe_BeginUpdate()
{
    // FLUSH lets running programs finish before the table is cleared, so none of them writes to it
    // afterwards. The V4-8 unpack widens 16 bytes to 16 words, which are the four quadwords of the
    // table; the second zero quadword is read as VIF no-operations that fill up the packet.
    if (_rwDMAOpenVIFPkt(0, 4))
    {
        *_rwDMAPktPtr++ =
            Dma_Tag(DMA_CNT, 3, 0, Vif_Code(VIF_FLUSH, 0, 0), Vif_Code(VIF_MSKPATH3, 0, 0));
        *_rwDMAPktPtr++ = _Words(0, 0, Vif_Code(VIF_STCYCL, 0, 0x0404),
                                 Vif_Unpack(VIF_V4_8, 4, CUSTOMFXPRS_USAGE));
        *_rwDMAPktPtr++ = _Words(0, 0, 0, 0);  // 16 zero bytes: the table cleared
        *_rwDMAPktPtr++ = _Words(0, 0, 0, 0);
        _rwDMAClosePkt();
    }
    RpSkyRenderStateSet(rpSKYRENDERSTATEDITHER, reinterpret_cast<void*>(intptr_t{1}));
    _PS2AtomicPipe_Data.meshCount = 0;
}

void PS2AtomicPipe_EndUpdate()
{
    // The queued packets have to be sent and finished before the table is read, or the marks of
    // the last meshes would be absent from the next frame's decisions.
    _rwDMAForceBufferSwap();
    _rwDMAForceBufferSwap();
    // Transfers and programs have finished when started; the waits are the console's.
    (void)Dma_Wait(DMA_CH_VIF1, 0x1000000);
    // The end of the transfer does not mean that the program it started has ended, so unit 1 is
    // polled as well.
    for (int pass = 0; pass < 2; ++pass)
        while (Vu_IsBusy(VU1))
        {
        }
    for (uint32_t i = 0; i < 4; ++i)
    {
        const Gs_tQword q = Vu_Qword(VU1, CUSTOMFXPRS_USAGE + i);
        // Word j of quadword i lands in entry 4 * i + j, the numbering that
        // PS2AtomicPipe_UsageIndex produces.
        _PS2AtomicPipe_Data.usageTable[4 * i + 0] = static_cast<uint32_t>(q.lo);
        _PS2AtomicPipe_Data.usageTable[4 * i + 1] = static_cast<uint32_t>(q.lo >> 32);
        _PS2AtomicPipe_Data.usageTable[4 * i + 2] = static_cast<uint32_t>(q.hi);
        _PS2AtomicPipe_Data.usageTable[4 * i + 3] = static_cast<uint32_t>(q.hi >> 32);
    }
    RpSkyTexCacheRestore();
}

// ---- instancing -------------------------------------------------------------------------------

void CalculateTexelArea(const RwTexCoords& a, const RwTexCoords& b, const RwTexCoords& c, RwReal w,
                        RwReal bias, RwReal out[2])
{
    // The negated test also catches a width that is not a number.
    if (!(w > 0.0f))
    {
        out[0] = out[1] = 1.0f;  // no texel size to measure by
        return;
    }
    const RwReal d1u = b.u - a.u, d1v = b.v - a.v;
    const RwReal d2u = c.u - b.u, d2v = c.v - b.v;
    // The cross product of two edges, twice the signed area in texture space. For (0,0), (1,0),
    // (0.5,0.5) with w = 64 and bias 1 it is 0.5, so s = 2048 and r = 1/2048, while out[0] =
    // 1/4096. For a triangle with area, out[0] thus comes to bias / (w * w) whatever its size.
    RwReal area = d1u * d2v - d2u * d1v;
    RwReal s = area * w * w;
    // Both values change sign together, so the winding of the triangle does not affect the
    // results.
    if (area < 0.0f)
    {
        area = -area;
        s = -s;
    }
    // A triangle without area would divide by zero; it gets 1 for both terms instead.
    const RwReal r = s == 0.0f ? 1.0f : bias / s;
    out[0] = area == 0.0f ? 1.0f : r * area;
    out[1] = r;
}

// Writes four vertices per group of four indices into the three clusters, with no sharing between
// groups. It returns 0 when the mesh cannot be instanced (indexed header, no texture, or an
// uncompressed texture without a raster); an empty mesh succeeds with zero vertices.
RwBool PS2Instance_MeshInstance(RxPS2AllPipeData* pd, void** clusterData)
{
    const RpMesh* mesh = pd->mesh;
    if (pd->meshHeader == nullptr || (pd->meshHeader->flags & rpMESHHEADERUNINDEXED) == 0)
        return 0;
    RwTexture* texture = _Texture(pd);
    if (texture == nullptr)
        return 0;
    const _ZUDTextureExt* ext = ZUDTextureGetExtension(texture);
    const bool bCompressed = ext != nullptr && ext->format != 0;
    if (!bCompressed && texture->raster == nullptr)
        return 0;
    const RwReal w = bCompressed ? RwReal(ext->width) : RwReal(texture->raster->width);
    // "P_" may stand anywhere in the name, unlike the "lm_" prefix. The smaller bias halves both
    // area terms.
    const RwReal bias = std::strstr(texture->name, "P_") != nullptr ? 0.5f : 1.0f;
    if (mesh->numIndices == 0)
    {
        pd->numVerts = 0;
        return 1;
    }
    if (mesh->numIndices % 4 != 0)
        DIAG("mesh of %u indices: the last %u (a partial group of four) are not drawn",
             mesh->numIndices, mesh->numIndices % 4);
    // Integer division drops the partial group: 10 indices give 2 groups and 8 vertices.
    const RwUInt32 nGroups = mesh->numIndices / 4;
    pd->numVerts = nGroups * 4;
    const RpGeometry* g = pd->geometry;
    const RwV3d* verts = g->morphTarget[0].verts;
    const RwRGBA* prelit = g->preLitLum;
    const RwTexCoords* uv = g->texCoords[0];
    auto* pos = static_cast<float*>(clusterData[0]);
    auto* tex = static_cast<uint32_t*>(clusterData[1]);
    auto* col = static_cast<uint8_t*>(clusterData[2]);
    RwUInt32 control = kControlQuads;
    for (RwUInt32 q = 0; q < nGroups; ++q)
    {
        const RwUInt16* idx = mesh->indices + 4 * q;
        if (idx[3] == idx[2])
            control = kControlTriangles;
        // Without texture coordinates these stay zero; CalculateTexelArea then finds no area and
        // returns 1 for both terms.
        RwTexCoords t[4] = {};
        for (int k = 0; k < 4; ++k)
        {
            const RwUInt32 v = 4 * q + RwUInt32(k);
            std::memcpy(pos + 3 * v, &verts[idx[k]], 12);
            const RwRGBA c = prelit != nullptr ? prelit[idx[k]] : RwRGBA{255, 255, 255, 255};
            const RwUInt8 ch[4] = {c.red, c.green, c.blue, c.alpha};
            // Maps 0 to 255 onto 0 to 128, since the GS takes 128 as full intensity: 255 becomes
            // 128, 254 becomes 127 and 0 stays 0.
            for (int j = 0; j < 4; ++j)
                col[4 * v + RwUInt32(j)] = static_cast<uint8_t>((ch[j] + 1) / 2);
            if (uv != nullptr)
                t[k] = uv[idx[k]];
        }
        RwReal first[2], second[2];
        CalculateTexelArea(t[0], t[1], t[2], w, bias, first);
        CalculateTexelArea(t[1], t[2], t[3], w, bias, second);
        // The area terms travel with the vertex that completes their triangle, the third for the
        // first triangle and the fourth for the second. In strip order the second triangle winds
        // the other way, and its two signs are the reverse of the first's.
        const uint32_t words[4][4] = {
            {_Bits(t[0].u), _Bits(t[0].v), control, 0},
            {_Bits(t[1].u), _Bits(t[1].v), kControlSecond, 0},
            {_Bits(t[2].u), _Bits(t[2].v), _Bits(-first[0]), _Bits(first[1])},
            {_Bits(t[3].u), _Bits(t[3].v), _Bits(second[0]), _Bits(-second[1])}};
        std::memcpy(tex + 16 * q, words, sizeof words);
    }
    return 1;
}

RwBool _PS2AtomicPipe_MeshInstanceCallback(RxPS2AllPipeData* pd, void** clusterData,
                                           RwUInt32 numClusters)
{
    if (numClusters < 3 || clusterData == nullptr)
        return 0;
    const auto* atomic = static_cast<const RpAtomic*>(pd->sourceObject);
    // An atomic is recognised by its geometry being the one in the pipeline data; whatever fails
    // that test is treated as a world sector and its clusters are not filled here.
    if (pd->geometry == nullptr || atomic == nullptr || atomic->geometry != pd->geometry)
        return RpWorldSectorPS2AllInstance(pd);  // sectors: the kit's instancing only
    // The program's own instancing runs only after the kit's has succeeded.
    return RpAtomicPS2AllInstance(pd) && PS2Instance_MeshInstance(pd, clusterData);
}

// ---- bridges ----------------------------------------------------------------------------------

RwBool _PS2AtomicPipe_MeshBridgeCallback(RxPS2AllPipeData* pd)
{
    if (_Texture(pd) == nullptr)
        return 1;  // untextured meshes are not drawn
    _PS2AtomicPipe_Data.lightmapPass = 0;
    return _PS2AtomicPipe_RenderCommon(pd);
}

RwBool _PS2AtomicPipe_MeshBridgeLightmapCallback(RxPS2AllPipeData* pd)
{
    // Returns before a state has been changed, so there is nothing to put back.
    if (_Texture(pd) == nullptr)
        return 1;
    _PS2AtomicPipe_Data.lightmapPass = 1;
    // The blend and the alpha flag are saved here and restored below whether or not the draw
    // succeeds, so the following meshes do not inherit the multiplying blend.
    intptr_t savedAlpha = 0;
    RpSkyRenderStateGet(rpSKYRENDERSTATEALPHA_1, &savedAlpha);
    RpSkyRenderStateSet(rpSKYRENDERSTATEALPHA_1,
                        reinterpret_cast<void*>(static_cast<intptr_t>(kLightmapAlpha)));
    const RwBool savedAlphaTex = skyAlphaTex;
    skyAlphaTex = 1;
    // The lightmap only tints what is already in the picture, so it leaves the depth buffer alone.
    // Afterwards depth writing is switched on outright rather than returned to a saved value.
    RwRenderStateSet(rwRENDERSTATEZWRITEENABLE, reinterpret_cast<void*>(intptr_t{0}));
    const RwBool ok = _PS2AtomicPipe_RenderCommon(pd);
    RwRenderStateSet(rwRENDERSTATEZWRITEENABLE, reinterpret_cast<void*>(intptr_t{1}));
    RpSkyRenderStateSet(rpSKYRENDERSTATEALPHA_1, reinterpret_cast<void*>(savedAlpha));
    skyAlphaTex = savedAlphaTex;
    _PS2AtomicPipe_Data.lightmapPass = 0;
    return ok;
}
