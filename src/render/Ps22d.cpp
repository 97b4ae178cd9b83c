// 2D primitive renderer: vertex transform and GIF packet building.
#include "src/render/Ps22d.h"

#include "platform/gs/Dma.h"
#include "platform/gs/Gif.h"
#include "platform/gs/Gs.h"
#include "src/core/math/Saturate.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

// Identity in 16.16, so scale is unchanged until setMatrix replaces the matrix and translation
// together.
int32_t ClPs22d::sM00 = 0x10000, ClPs22d::sM01 = 0, ClPs22d::sM10 = 0, ClPs22d::sM11 = 0x10000;
int32_t ClPs22d::sTranslateX = 0, ClPs22d::sTranslateY = 0;
int32_t ClPs22d::sxOffset = 0, ClPs22d::syOffset = 0;
int32_t ClPs22d::sColorMulR = 256, ClPs22d::sColorMulG = 256, ClPs22d::sColorMulB = 256,
        ClPs22d::sColorMulA = 256;
int32_t ClPs22d::sColorAddR = 0, ClPs22d::sColorAddG = 0, ClPs22d::sColorAddB = 0,
        ClPs22d::sColorAddA = 0;
uint32_t ClPs22d::sZValue = 0;
// Written by both transform and draw: it chooses colour halving in the first and the PRIM of the
// next packet in the second.
int ClPs22d::sTextureIsValid = 0;
int ClPs22d::sPacketIsOpen = 0;
Gs_tQword* ClPs22d::spGifTag = nullptr;
int ClPs22d::sVertexCount = 0;
intptr_t ClPs22d::sAtest = 0;
int ClPs22d::sDebugCount = 0;
int ClPs22d::_packetIsTextured = 0;

namespace
{

constexpr uint32_t PRIM_GOURAUD_BLENDED = 0x4B;  // triangle, Gouraud, alpha blending
constexpr uint32_t PRIM_TEXTURED = 0x10;
constexpr uint64_t Q_ONE = uint64_t{0x3F800000} << 32;  // Q = 1.0 in RGBAQ

// A vertex's two quadwords of the REGLIST loop: RGBAQ (Q = 1) and ST, then XYZ2 (Z in `z`'s high
// word) and the padding. X and Y sit in the vertex's first word as XYZ2 takes them.
inline void _PackVertex(const ClPs22d::ClVertex& v, uint64_t z, Gs_tQword* pOut)
{
    // The copies below read on from mX into mY and from mU into mV, so each pair must lie together
    // without padding.
    static_assert(offsetof(ClPs22d::ClVertex, mY) == 2 && offsetof(ClPs22d::ClVertex, mU) == 4 &&
                  offsetof(ClPs22d::ClVertex, mV) == 8);
    uint32_t xy;
    uint64_t st;
    std::memcpy(&xy, &v.mX, 4);
    std::memcpy(&st, &v.mU, 8);
    pOut[0] = {v.mColor | Q_ONE, st};
    pOut[1] = {xy | z, 0};
}

// Movie data may hold any value: out-of-range products saturate as on the console.
int32_t _Fixed(float f, float scale)
{
    // An entry of 1.5 at scale 65536 gives 98304; one of 40000 would pass the 32-bit range and
    // saturates.
    return Math_SaturateToInt(f * scale);
}

}  // namespace

void ClPs22d::beginDraw()
{
    sDebugCount = 0;
    // With the Z test off and Z writing on, the batch paints in stream order while sZValue still
    // lands in the depth buffer for later drawing.
    RwRenderStateSet(rwRENDERSTATEZTESTENABLE, reinterpret_cast<void*>(intptr_t{0}));
    RwRenderStateSet(rwRENDERSTATEZWRITEENABLE, reinterpret_cast<void*>(intptr_t{1}));
    RwRenderStateSet(rwRENDERSTATESRCBLEND, reinterpret_cast<void*>(intptr_t{rwBLENDSRCALPHA}));
    RwRenderStateSet(rwRENDERSTATEDESTBLEND, reinterpret_cast<void*>(intptr_t{rwBLENDINVSRCALPHA}));
    RwRenderStateSet(rwRENDERSTATESHADEMODE, reinterpret_cast<void*>(intptr_t{rwSHADEMODEGOURAUD}));
    RwRenderStateSet(rwRENDERSTATEVERTEXALPHAENABLE, reinterpret_cast<void*>(intptr_t{1}));
    RwRenderStateSet(rwRENDERSTATETEXTUREFILTER,
                     reinterpret_cast<void*>(intptr_t{rwFILTERNEAREST}));
    RpSkyRenderStateSet(rpSKYRENDERSTATEDITHER, reinterpret_cast<void*>(intptr_t{1}));
    // Read before the new test is set, because endDraw writes this value back. Each beginDraw
    // therefore needs its endDraw before the next one.
    sAtest = 0;
    RpSkyRenderStateGet(rpSKYRENDERSTATEATEST, &sAtest);
    // Alpha test on, pass when alpha is greater than 4.
    RpSkyRenderStateSet(rpSKYRENDERSTATEATEST, reinterpret_cast<void*>(intptr_t{0x4D}));
    RwVideoMode mode{};
    if (!RwEngineGetVideoModeInfo(&mode, RwEngineGetCurrentVideoMode()))
        mode = RwVideoMode{};
    // Centres the picture on the synthesizer's 2048 point: a width of 640 gives 2048 - 320 = 1728,
    // times 65536. A failed mode query leaves the size at zero and the origin at 2048.
    sxOffset = (2048 - mode.width / 2) * 65536;
    syOffset = (2048 - mode.height / 2) * 65536;
}

void ClPs22d::setMatrix(Matrix3x3_tMatrix& m)
{
    // Rows 0 and 1 act on x and y, row 2 translates. beginDraw must have run first, since its
    // screen offsets are added here and not per vertex.
    sM00 = _Fixed(m.aaf[0][0], 65536.0f);
    sM01 = _Fixed(m.aaf[0][1], 65536.0f);
    sM10 = _Fixed(m.aaf[1][0], 65536.0f);
    sM11 = _Fixed(m.aaf[1][1], 65536.0f);
    sTranslateX = _Fixed(m.aaf[2][0], 65536.0f) + sxOffset;
    sTranslateY = _Fixed(m.aaf[2][1], 65536.0f) + syOffset - 0x100000;  // raised by 16 lines
}

void ClPs22d::setColorScale(const RwRGBAReal& c)
{
    sColorMulR = _Fixed(c.red, 256.0f);
    sColorMulG = _Fixed(c.green, 256.0f);
    sColorMulB = _Fixed(c.blue, 256.0f);
    sColorMulA = _Fixed(c.alpha, 256.0f);
}

void ClPs22d::setColorAdd(const RwRGBAReal& c)
{
    sColorAddR = _Fixed(c.red, 256.0f);
    sColorAddG = _Fixed(c.green, 256.0f);
    sColorAddB = _Fixed(c.blue, 256.0f);
    sColorAddA = _Fixed(c.alpha, 256.0f);
}

void ClPs22d::setPriority(unsigned char isPriority)
{
    sZValue = isPriority ? 0xFFFFFFFFu : 0;
}

namespace
{

// The transform's matrix and colour words, read once for a whole stream.
struct _tTransform
{
    // Held in 64 bits because a 16-bit coordinate times a 16.16 factor can pass 32 bits: 32767
    // times 2.0 is nearly 2 to the 32nd.
    int64_t m00, m01, m10, m11, tx, ty;
    int64_t mulR, mulG, mulB, mulA, addR, addG, addB, addA;
    uint32_t textured;  // 1: colour channels halved (textures modulate with 128 as 1.0)
};

_tTransform _CurrentTransform()
{
    return {ClPs22d::sM00,       ClPs22d::sM01,        ClPs22d::sM10,
            ClPs22d::sM11,       ClPs22d::sTranslateX, ClPs22d::sTranslateY,
            ClPs22d::sColorMulR, ClPs22d::sColorMulG,  ClPs22d::sColorMulB,
            ClPs22d::sColorMulA, ClPs22d::sColorAddR,  ClPs22d::sColorAddG,
            ClPs22d::sColorAddB, ClPs22d::sColorAddA,  ClPs22d::sTextureIsValid ? 1u : 0u};
}

[[gnu::always_inline]] inline void _TransformVertex(const _tTransform& t, const CVertex& vs,
                                                    ClPs22d::ClVertex& vd)
{
    // Scale, then add, then clamp, all before the halving. With mul 128 and add 64, a channel of
    // 200 gives 100 + 64 = 164, or 82 when textured.
    auto channel = [](uint8_t c, int64_t mul, int64_t add)
    { return static_cast<uint32_t>(std::clamp<int64_t>(add + ((int64_t{c} * mul) >> 8), 0, 255)); };
    const uint32_t r = channel(vs.color.red, t.mulR, t.addR) >> t.textured;
    const uint32_t g = channel(vs.color.green, t.mulG, t.addG) >> t.textured;
    const uint32_t b = channel(vs.color.blue, t.mulB, t.addB) >> t.textured;
    // Alpha is halved with or without a texture, as blending takes 128 for 1.0. At unit scale an
    // untextured alpha of 9 becomes 4 and fails the pixel test of beginDraw, while 10 becomes 5
    // and passes.
    const uint32_t a = channel(vs.color.alpha, t.mulA, t.addA) >> 1;
    vd.mColor = r | (g << 8) | (b << 16) | (a << 24);
    vd.mU = static_cast<float>(vs.uv.x) * (1.0f / 32768.0f);
    vd.mV = static_cast<float>(vs.uv.y) * (1.0f / 32768.0f);
    const int64_t x = vs.pos.x, y = vs.pos.y;
    // Dropping 12 of the 16 fraction bits leaves 12.4: 1728.0 becomes 27648, which is 1728 x 16.
    const int64_t sx = (x * t.m00 + y * t.m10 + t.tx) >> 12;
    const int64_t sy = (x * t.m01 + y * t.m11 + t.ty) >> 12;
    vd.mX = static_cast<short>(static_cast<uint16_t>(std::clamp<int64_t>(sx, 0, 65535)));
    vd.mY = static_cast<short>(static_cast<uint16_t>(sy));  // not clamped: wraps as a 16-bit field
}

}  // namespace

void ClPs22d::transformVertex(const CVertex& vs, ClVertex& vd)
{
    _TransformVertex(_CurrentTransform(), vs, vd);
}

void ClPs22d::transform(ClVertex* pTVerts, const short* pCommandStream, int nCommandWords,
                        const CVertex* pVertices, int nVertices)
{
    if (!pCommandStream)
        return;
    _tTransform t = _CurrentTransform();
    // The last three vertices transformed under t: a rectangle's two triangles name two of
    // their corners twice, and the second time would store what the first stored.
    uint32_t aRecent[3] = {~0u, ~0u, ~0u};
    for (int64_t i = 0; i < nCommandWords; ++i)
    {
        const uint16_t w = static_cast<uint16_t>(pCommandStream[i]);
        // The order of tests matters: the end marker also lies in the texture range, and texture
        // words also lie above PS22D_SKIP.
        if (w == PS22D_END)
            return;
        if (w < PS22D_REPEAT)
        {
            // For the words 0 1 2 0 2 3, the second 0 and 2 are still in aRecent and are passed
            // over, and 3 then pushes out 0.
            if (w < nVertices && w != aRecent[0] && w != aRecent[1] && w != aRecent[2])
            {
                _TransformVertex(t, pVertices[w], pTVerts[w]);
                aRecent[2] = aRecent[1];
                aRecent[1] = aRecent[0];
                aRecent[0] = w;
            }
        }
        else if (w >= PS22D_TEXTURE)
        {
            sTextureIsValid = (w - PS22D_TEXTURE) != 0;
            t.textured = sTextureIsValid ? 1u : 0u;
            // The halving may have changed, so a vertex named again after the switch has to be
            // transformed again.
            aRecent[0] = aRecent[1] = aRecent[2] = ~0u;
        }
        else if (w >= PS22D_SKIP)
        {
            // The loop's own increment makes the last step: a skip of 3 at word 5 adds 2 and
            // continues at word 8.
            const int n = w - PS22D_SKIP;
            if (n > 1)
                i += n - 1;  // a skip of 0 would stand still: taken as 1
        }
    }
}

void ClPs22d::openPacket()
{
    if (sPacketIsOpen)
        return;
    ++sDebugCount;
    // On failure sPacketIsOpen stays 0, which draw tests before it writes through _rwDMAPktPtr;
    // the next vertex tries again.
    if (!_rwDMAOpenVIFPkt(DMA_PKT_GIF, PS22D_PACKET_QWORDS))
        return;
    // PRIM goes out once, ahead of the vertex loop, so it holds for the whole packet and a change
    // between textured and untextured needs a new one.
    const uint32_t prim = PRIM_GOURAUD_BLENDED | (sTextureIsValid ? PRIM_TEXTURED : 0);
    *_rwDMAPktPtr++ = {Gif_TagLo(1, false, true, prim, GIF_FLG_PACKED, 1), GIF_REG_AD};
    *_rwDMAPktPtr++ = {0, GS_DUMMY};
    // The tag's address is kept because its loop count, 0 for now, is known only at closing. One
    // loop is four 64-bit registers, so two quadwords per vertex.
    spGifTag = _rwDMAPktPtr;
    *_rwDMAPktPtr++ = {Gif_TagLo(0, true, false, 0, GIF_FLG_REGLIST, 4),
                       GIF_REG_RGBAQ | (GIF_REG_ST << 4) | (GIF_REG_XYZ2 << 8) |
                           (GIF_REG_NOP << 12)};
    sVertexCount = 0;
    sPacketIsOpen = 1;
    _packetIsTextured = sTextureIsValid;
}

void ClPs22d::_closePacket()
{
    if (!sPacketIsOpen)
        return;
    // Replaces just the 15-bit loop count and keeps the tag's other bits.
    spGifTag->lo =
        (spGifTag->lo & ~uint64_t{0x7FFF}) | (static_cast<uint64_t>(sVertexCount) & 0x7FFF);
    _rwDMAClosePkt();
    sPacketIsOpen = 0;
    spGifTag = nullptr;
}

void ClPs22d::draw(const short* pCommandStream, int nCommandWords, const ClVertex* pVertices,
                   int nVertices, RwTexture** ppTextures, int nTextures)
{
    // Whatever transform or an earlier draw left here is dropped: the stream is untextured until
    // its first texture entry.
    sTextureIsValid = 0;
    if (!pCommandStream)
        return;
    // A packet spans draw calls only until the next draw, which starts afresh.
    if (sPacketIsOpen)
        _closePacket();
    openPacket();
    // Survives texture switches and packet changes, so a repeat after either still finds the last
    // vertex emitted. A repeat before the first vertex is dropped.
    const ClVertex* pPrevious = nullptr;
    const uint64_t z = uint64_t{sZValue} << 32;
    for (int64_t i = 0; i < nCommandWords; ++i)
    {
        const uint16_t w = static_cast<uint16_t>(pCommandStream[i]);
        if (w == PS22D_END)
            break;
        if (w <= PS22D_REPEAT)
        {
            const ClVertex* v =
                w == PS22D_REPEAT ? pPrevious : (w < nVertices ? &pVertices[w] : nullptr);
            if (!v)
                continue;
            // 168 is a multiple of 3, so a full packet holds whole triangles and none is split
            // over two packets.
            if (sPacketIsOpen && sVertexCount == PS22D_MAX_VERTICES)
                _closePacket();
            openPacket();
            if (!sPacketIsOpen)
                continue;
            // This vertex and the run of vertex entries after it, as far as the packet holds
            // them, with the packet's pointer and count kept in registers.
            Gs_tQword* pPkt = _rwDMAPktPtr;
            int nInPacket = sVertexCount;
            for (;;)
            {
                _PackVertex(*v, z, pPkt);
                pPkt += 2;
                ++nInPacket;
                pPrevious = v;
                if (nInPacket == PS22D_MAX_VERTICES || i + 1 >= nCommandWords)
                    break;
                const uint16_t next = static_cast<uint16_t>(pCommandStream[i + 1]);
                // i has not moved yet, so the outer loop reads this word next and handles it.
                if (next > PS22D_REPEAT)
                    break;
                const ClVertex* pNext = next == PS22D_REPEAT
                                            ? pPrevious
                                            : (next < nVertices ? &pVertices[next] : nullptr);
                if (pNext == nullptr)
                    break;  // (skipped by the outer loop)
                ++i;
                v = pNext;
            }
            // Both must be stored before the packet is closed or continued: _closePacket patches
            // the tag from sVertexCount, and the next vertex is written at _rwDMAPktPtr.
            _rwDMAPktPtr = pPkt;
            sVertexCount = nInPacket;
        }
        else if (w >= PS22D_TEXTURE)
        {
            const int i = w - PS22D_TEXTURE;
            sTextureIsValid = 0;
            // A packet opened for the other kind of triangle cannot carry the next ones.
            if (i != 0 || _packetIsTextured)
                _closePacket();
            if (i != 0 && i < nTextures && ppTextures && ppTextures[i])
            {
                RwRaster* raster = RwTextureGetRaster(ppTextures[i]);
                if (raster)
                {
                    // The packet is already closed here, so anything the texture cache adds to the
                    // DMA chain falls between packets. The next vertex opens one with the textured
                    // PRIM.
                    RpSkyTexCacheAccessRaster(raster, 0);
                    sTextureIsValid = 1;
                }
            }
        }
        else if (w >= PS22D_SKIP)
        {
            const int n = w - PS22D_SKIP;
            if (n > 1)
                i += n - 1;
        }
    }
    _closePacket();
}

void ClPs22d::endDraw()
{
    // draw closes its own packet; this covers one opened directly through openPacket.
    _closePacket();
    RpSkyRenderStateSet(rpSKYRENDERSTATEATEST, reinterpret_cast<void*>(sAtest));
}
