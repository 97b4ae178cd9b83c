// The 2D primitive renderer under the movie UI: transforms the movie's vertices into the
// synthesizer's 12.4 screen space and colours, and packs triangle lists into GIF packets of the
// kit's DMA chain. All state is module-level; the class has only static operations.
#pragma once

#include "src/core/math/Matrix.h"
#include "src/core/math/Vector.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwImmediate.h"
#include "platform/rw/RwSky.h"
#include "platform/rw/RwTexture.h"
#include "platform/rw/RwTypes.h"

#include <cstdint>

struct Gs_tQword;

// A vertex of the movie UI's pool.
struct CVertex
{
    I_tV2S16 pos;  // 1/32 pixel (the caller's matrix compensates)
    I_tV2U16 uv;   // 32768 = 1.0
    RwRGBA color;
    int32_t bInUse;  // not read here
};

// Command-stream words (16-bit): vertex indexes, repeats, skips, texture switches, end.
constexpr uint16_t PS22D_END = 0xFFFF;
constexpr uint16_t PS22D_REPEAT = 0x3FFF;   // the previous vertex again
constexpr uint16_t PS22D_SKIP = 0x8000;     // + n: continue n words further on
constexpr uint16_t PS22D_TEXTURE = 0xC000;  // + i: texture i (0 = untextured)
constexpr int PS22D_MAX_VERTICES = 168;     // per packet: 56 whole triangles
constexpr uint32_t PS22D_PACKET_QWORDS = 3 + 2 * PS22D_MAX_VERTICES;

class ClPs22d final
{
public:
    struct ClVertex
    {
        short mX, mY;  // 12.4 with the synthesizer's 2048 offset
        float mU, mV;
        unsigned int mColor;  // R 0-7, G 8-15, B 16-23, A 24-31; 128 = full
    };

    // Starts a batch: render states for screen drawing, the pixel test saved and set to alpha
    // greater than 4, the screen origin from the current video mode.
    static void beginDraw();
    static void setMatrix(Matrix3x3_tMatrix& matrix);
    static void setColorScale(const RwRGBAReal& scale);  // 1.0 = 256
    static void setColorAdd(const RwRGBAReal& add);      // 1.0 = 256
    static void setPriority(unsigned char isPriority);
    // Transforms every vertex the stream names into the same index of pTVerts. Indexes at or
    // beyond nVertices are skipped. The stream is nCommandWords words long: it ends at its end
    // marker or its last word, whichever comes first, and no skip jumps past it.
    static void transform(ClVertex* pTVerts, const short* pCommandStream, int nCommandWords,
                          const CVertex* pVertices, int nVertices);
    static void transformVertex(const CVertex& vs, ClVertex& vd);
    // Emits the stream's triangles. Indexes at or beyond nVertices are skipped; texture entries at
    // or beyond nTextures, null, or without a raster draw untextured.
    // The stream is bounded by nCommandWords as for transform.
    static void draw(const short* pCommandStream, int nCommandWords, const ClVertex* pVertices,
                     int nVertices, RwTexture** ppTextures, int nTextures);
    static void openPacket();
    // Closes the open packet and restores the pixel test.
    static void endDraw();

    // Module state (read by tests and the debug terminal).
    static int32_t sM00, sM01, sM10, sM11;    // 16.16
    static int32_t sTranslateX, sTranslateY;  // 16.16, screen offsets included
    static int32_t sxOffset, syOffset;        // 16.16
    static int32_t sColorMulR, sColorMulG, sColorMulB, sColorMulA;  // 256 = 1.0
    static int32_t sColorAddR, sColorAddG, sColorAddB, sColorAddA;  // 256 = 1.0
    static uint32_t sZValue;
    static int sTextureIsValid;
    static int sPacketIsOpen;
    static Gs_tQword* spGifTag;
    static int sVertexCount;
    static intptr_t sAtest;
    static int sDebugCount;

private:
    static int _packetIsTextured;  // PRIM the open packet was opened with
    static void _closePacket();
};
