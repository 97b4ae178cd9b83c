// Private to platform/gs: the synthesizer's state record and the rasteriser's entry points.
#pragma once

#include "platform/gs/Gs.h"

#include <cstddef>
#include <cstdint>

inline uint32_t Gs_Bits(uint64_t v, int lo, int n)
{
    return static_cast<uint32_t>((v >> lo) & ((uint64_t{1} << n) - 1));
}

// One vertex as latched by an XYZ write: position already relative to XYOFFSET (12.4).
struct Gs_tVertex
{
    int32_t x, y;  // 12.4 fixed point, window relative
    uint32_t z;
    uint32_t rgba;  // R bits 0-7 ... A bits 24-31
    float s, t, q;
    uint32_t u, v;  // UV register, 10.4 texel units
    uint32_t fog;
};

// Host-to-local transfer in progress (started by TRXDIR 0).
struct Gs_tLayout;

struct Gs_tTransfer
{
    bool bActive;
    uint32_t dbp, dbw, dpsm;  // blocks, pixels, format
    int x0, y0, w, h;         // destination rectangle
    int x, y;                 // next pixel
    uint32_t partial;         // bytes carried between calls (CT24 and T4 pixels split across them)
    int nPartialBits;
    uint32_t nDropped;  // pixels outside memory
    // The destination's addressing, fixed at the start.
    const Gs_tLayout* pLayout;
    uint32_t across;
    uint64_t baseElems, memElems;
};

// Cleared by Gs_Reset.
struct Gs_tState
{
    uint64_t aReg[GS_REG_COUNT];
    float fQLatch;  // Q from the last PACKED ST, applied by the next PACKED RGBAQ
    Gs_tVertex aVtx[3];
    int nVtx;             // vertices in the queue since the last PRIM write
    uint16_t aClut[512];  // CLUT buffer: 16-bit halves; CT32 high halves at +256
    uint32_t cbp0, cbp1;  // CLD compare registers
    // Names the CLUT buffer's content (a hash of it, set whenever it changes): texture levels
    // decoded through one palette are found again when that palette is loaded again.
    uint64_t clutSerial;
    Gs_tTransfer transfer;
    Gs_tDisplay display;
    uint64_t aPriv[16];  // DISPFB/DISPLAY for both circuits
    bool bEnvDirty;
    bool bUnsupportedPrimReported;
    Gs_tStats stats;
};
extern Gs_tState Gs_gs;
extern uint32_t Gs_aMem[GS_MEM_WORDS];

// PACKED loops of ST, RGBAQ and XYZ2 (the meshes' vertex form), nLoops of three quadwords:
// the registers and kicks those writes make.
void Gs_WritePackedVertices(const Gs_tQword* q, size_t nLoops);

// REGLIST loops whose registers are all vertex registers (ST, RGBAQ, XYZ2, XYZ3, TEX0_1 or NOP;
// nreg even, so a loop is whole quadwords): the skin strips' form.
bool Gs_IsRegListVertexForm(uint64_t regs, uint32_t nreg);
// nLoops such loops of nreg / 2 quadwords: the registers and kicks those writes make.
void Gs_WriteRegListVertices(const Gs_tQword* q, size_t nLoops, uint64_t regs, uint32_t nreg);

// Every write to local memory ends here: it marks the decoded textures reading those pages stale
// and stamps the pages with a new write serial (Gs_WriteSerial).
void Gs_TouchPages(uint32_t firstPage, uint32_t lastPage);
// The same for 64-word blocks firstBlock..lastBlock (part of a page).
void Gs_TouchBlocks(uint32_t firstBlock, uint32_t lastBlock);

// The count of writes (Gs_WriteSerial). Only the order of counts is seen from outside, and only
// between writes: a drawn primitive's frame and Z pages are one write, stamped with one count.
extern uint64_t Gs_writeSerial;
// A primitive's write of nRows runs of nPages pages, run r from page first + r * stride (pages
// wrap at the end of memory): stamps them with the count of the write (the caller counted it in
// Gs_writeSerial) and marks what reads them stale.
void Gs_StampPageRows(uint32_t first, uint32_t nPages, uint32_t nRows, uint32_t stride);

// Rasteriser (GsDraw.cpp): draws with the context the PRIM (or PRMODE) selects.
void Gs_DrawTriangle(const Gs_tVertex& v0, const Gs_tVertex& v1, const Gs_tVertex& v2);
void Gs_DrawSprite(const Gs_tVertex& v0, const Gs_tVertex& v1);
// The pixel rows y0..y1 the scissor of the drawing state in force admits, when that state is
// worked out and nothing is held: until the next register write or drawn primitive, a triangle
// of some area whose rows all lie outside them draws nothing and only counts itself (as
// Gs_DrawTriangle would). False otherwise.
bool Gs_TriangleRows(int& y0, int& y1);

// Inside a GIF feed the rasteriser may hold back a mask that writes only the frame's alpha
// byte, for the sprite after it to settle (GsMaskDefer.inc), or a small square that leaves Z
// alone, for the Z-tested square after it to be drawn with (GsDraw.cpp). Whatever could see
// the held pixels (other primitives, transfers, CLUT loads, a change of path) draws them first
// with Gs_DrawHeld; the end of the feed draws them, so nothing outside a feed ever sees them
// held. At most one primitive is held at a time.
extern bool Gs_bInFeed;
extern bool Gs_bMaskHeld;
extern bool Gs_bSquareHeld;
void Gs_DrawHeldNow();
inline void Gs_DrawHeld()
{
    if (Gs_bMaskHeld || Gs_bSquareHeld)
        Gs_DrawHeldNow();
}
inline void Gs_BeginFeed()
{
    Gs_bInFeed = true;
}
inline void Gs_EndFeed()
{
    Gs_bInFeed = false;
    Gs_DrawHeld();
}

// Texture cache (GsTexture.cpp).
// A decoded mip level: RGBA words (texture alpha already expanded through TEXA).
struct Gs_tTexLevel
{
    const uint32_t* pRgba;
    int wLog2, hLog2;
    int entry;  // the cache's slot holding it (-1: none)
};
// Counts what changes the cache's levels: a level decoded into an entry, levels gone stale by a
// write, a reset. Levels fetched under one count (with the CLUT buffer and TEXA as they were) are
// still what Gs_TexGetLevel would answer.
extern uint64_t Gs_texLevelsSerial;
// Decodes (or finds) level `level` of the texture TEX0 describes, with mip bases from MIPTBP.
Gs_tTexLevel Gs_TexGetLevel(uint64_t tex0, uint64_t miptbp1, uint64_t miptbp2, int level);
// A texel row's run: its first texel unlike the level's first texel (texel 0 of row 0) in bits
// 0-14 and its last in bits 16-30 (the first past the last when the row has none); bit 31 set
// when a texel of the row has another alpha than the level's first.
constexpr uint32_t GS_TEX_RUN_UNKNOWN = 0xFFFFFFFFu;  // not worked out yet
// The level's rows' runs, kept with it until its pixels change: GS_TEX_RUN_UNKNOWN for a row
// until Gs_TexRowRun works it out. Null when the level is none the cache holds as it stands.
const uint32_t* Gs_TexRuns(const Gs_tTexLevel& level);
// Works out (once) and gives the run of row `row` (inside the level) of a level with runs.
uint32_t Gs_TexRowRun(const Gs_tTexLevel& level, uint32_t row);
// Whether every texel of the level has the alpha of its first (worked out once per decode);
// false for a level the cache does not hold as it stands.
bool Gs_TexOneAlpha(const Gs_tTexLevel& level);
// Where every texel of the level has one value in its three colour bytes: that value with its
// top bit flipped, a byte a texel in the level's rows, then GS_TEX_GREY_PAD more (a row's
// 64-byte loads may run past the last row). Kept with the level until its pixels change; null
// for other levels and for a level the cache does not hold as it stands.
constexpr size_t GS_TEX_GREY_PAD = 64;
const uint8_t* Gs_TexGrey(const Gs_tTexLevel& level);
// Level `level`'s base block and buffer width in pixels (a zero width read as 64).
void Gs_TexLevelPlace(uint64_t tex0, uint64_t miptbp1, uint64_t miptbp2, int level, uint32_t& tbp,
                      uint32_t& tbw);
// Texel (x, y) of that level (inside it) as the decoded level holds it, read straight from
// memory: a primitive that samples one texel needs no decode of the whole level.
uint32_t Gs_TexTexel(uint64_t tex0, uint64_t miptbp1, uint64_t miptbp2, int level, uint32_t x,
                     uint32_t y);
// Applies CLD of a TEX0/TEX2 value: loads the CLUT buffer from memory when asked.
void Gs_ClutLoad(uint64_t tex0);
// Forgets which load the CLUT buffer holds (its content was put back from elsewhere).
void Gs_ClutForget();
void Gs_TexReset();
