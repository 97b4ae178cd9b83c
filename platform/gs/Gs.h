// Software graphics synthesizer: 4 MiB local memory, the general registers with both drawing
// contexts, and a rasteriser for triangles, triangle strips and sprites.
//
// Memory is laid out as on the console: every format keeps its pixels in pages, blocks and
// columns (GsLayout.h), so memory written in one format and read in another gives what the
// console gives (Gs_BlockSpan there tells allocators how many blocks a buffer reaches). FBP and
// ZBP count 2048-word pages, TBP0/CBP/DBP count 64-word blocks, buffer widths count 64 pixels.
// Everything runs on the caller's thread; nothing here is thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>

// One 128-bit quadword as the DMA, VIF and GIF move it (lo = bits 0-63).
struct Gs_tQword
{
    uint64_t lo, hi;
};

constexpr uint32_t GS_MEM_WORDS = 1u << 20;  // 4 MiB of 32-bit words
constexpr uint32_t GS_PAGE_WORDS = 2048;
constexpr uint32_t GS_BLOCK_WORDS = 64;

// General register addresses (A+D addresses and REGLIST targets).
enum Gs_eReg : uint32_t
{
    GS_PRIM = 0x00,
    GS_RGBAQ = 0x01,
    GS_ST = 0x02,
    GS_UV = 0x03,
    GS_XYZF2 = 0x04,
    GS_XYZ2 = 0x05,
    GS_TEX0_1 = 0x06,
    GS_TEX0_2 = 0x07,
    GS_CLAMP_1 = 0x08,
    GS_CLAMP_2 = 0x09,
    GS_FOG = 0x0A,
    GS_XYZF3 = 0x0C,
    GS_XYZ3 = 0x0D,
    GS_TEX1_1 = 0x14,
    GS_TEX1_2 = 0x15,
    GS_TEX2_1 = 0x16,
    GS_TEX2_2 = 0x17,
    GS_XYOFFSET_1 = 0x18,
    GS_XYOFFSET_2 = 0x19,
    GS_PRMODECONT = 0x1A,
    GS_PRMODE = 0x1B,
    GS_TEXCLUT = 0x1C,
    GS_SCANMSK = 0x22,
    GS_MIPTBP1_1 = 0x34,
    GS_MIPTBP1_2 = 0x35,
    GS_MIPTBP2_1 = 0x36,
    GS_MIPTBP2_2 = 0x37,
    GS_TEXA = 0x3B,
    GS_FOGCOL = 0x3D,
    GS_TEXFLUSH = 0x3F,
    GS_SCISSOR_1 = 0x40,
    GS_SCISSOR_2 = 0x41,
    GS_ALPHA_1 = 0x42,
    GS_ALPHA_2 = 0x43,
    GS_DIMX = 0x44,
    GS_DTHE = 0x45,
    GS_COLCLAMP = 0x46,
    GS_TEST_1 = 0x47,
    GS_TEST_2 = 0x48,
    GS_PABE = 0x49,
    GS_FBA_1 = 0x4A,
    GS_FBA_2 = 0x4B,
    GS_FRAME_1 = 0x4C,
    GS_FRAME_2 = 0x4D,
    GS_ZBUF_1 = 0x4E,
    GS_ZBUF_2 = 0x4F,
    GS_BITBLTBUF = 0x50,
    GS_TRXPOS = 0x51,
    GS_TRXREG = 0x52,
    GS_TRXDIR = 0x53,
    GS_HWREG = 0x54,
    GS_SIGNAL = 0x60,
    GS_FINISH = 0x61,
    GS_LABEL = 0x62,
    GS_DUMMY = 0x7F,  // written by packet headers as a harmless no-op
    GS_REG_COUNT = 0x80
};

// Pixel storage formats (PSM field values).
enum Gs_ePsm : uint32_t
{
    GS_PSMCT32 = 0x00,
    GS_PSMCT24 = 0x01,
    GS_PSMCT16 = 0x02,
    GS_PSMCT16S = 0x0A,
    GS_PSMT8 = 0x13,
    GS_PSMT4 = 0x14,
    GS_PSMZ32 = 0x30,
    GS_PSMZ24 = 0x31,
    GS_PSMZ16 = 0x32,
    GS_PSMZ16S = 0x3A
};

// Primitive types (PRIM bits 0-2). Only triangles, strips and sprites are drawn.
enum Gs_ePrim : uint32_t
{
    GS_PRIM_POINT = 0,
    GS_PRIM_LINE = 1,
    GS_PRIM_LINESTRIP = 2,
    GS_PRIM_TRIANGLE = 3,
    GS_PRIM_TRISTRIP = 4,
    GS_PRIM_TRIFAN = 5,
    GS_PRIM_SPRITE = 6
};

// Resets memory, registers (PRMODECONT and COLCLAMP to 1, the rest 0), the vertex queue, the
// CLUT buffer and the display.
void Gs_Reset();

// Writes one general register (address 0x00-0x7F) with its side effects: vertex kicks draw,
// TEX0/TEX2 load the CLUT, TRXDIR starts a transfer. Unknown addresses are reported and ignored.
void Gs_WriteReg(uint32_t addr, uint64_t data);
uint64_t Gs_ReadReg(uint32_t addr);

// Host-to-local IMAGE data for the transfer started by TRXDIR (called by the GIF for IMAGE
// tags; quadword-granular). Data beyond the transfer's rectangle is reported and dropped.
void Gs_TransferImage(const uint8_t* pData, size_t nBytes);

// Whole local memory as 32-bit words (GS_MEM_WORDS of them, pixels in the layout above); writers must call
// Gs_TouchMemory for the words they changed so that cached decoded textures are refreshed.
uint32_t* Gs_Memory();
void Gs_TouchMemory(uint32_t wordAddr, uint32_t nWords);

// Writes to local memory are counted: the count rises with every write (drawing, transfers,
// Gs_TouchMemory), and each 64-word block keeps the count of its last write. An uploader that
// remembers the count after its upload knows whether its blocks still hold what it wrote.
uint64_t Gs_WriteSerial();
// A 64-bit hash of n bytes continuing from h: tells apart contents cached by value (palettes,
// uploaded pixels); chained calls hash several pieces as one.
uint64_t Gs_HashBytes(const void* p, size_t n, uint64_t h);
bool Gs_BlocksWrittenSince(uint32_t firstBlock, uint32_t lastBlock, uint64_t serial);

// The drawing state as bytes (registers, vertex queue, Q latch, CLUT buffer and its compare
// registers; not transfers, display or statistics). A caller that puts back memory a run of
// drawing wrote, instead of drawing it again, puts back the state the run left with it: the
// registers the run writes or reads (the others keep their present values, as they would had
// the run been drawn), the vertex queue and the CLUT buffer; the Q latch is left as it is.
size_t Gs_DrawStateBytes();
void Gs_SaveDrawState(void* p);
void Gs_LoadDrawState(const void* p, const uint32_t* aReg, size_t nReg);

// Raw pixel access by format in the console's layout (addresses wrap at 4 MiB).
// Colour formats answer the stored value (CT16: 16 bits, T8: 8, T4: 4, CT24: 24).
uint32_t Gs_ReadPixel(uint32_t basePtrBlocks, uint32_t widthPixels, uint32_t psm, int x, int y);
// Stores one pixel as Gs_WritePixel does without marking its page: answers the word it changed,
// or ~0u when the word already held it or the format has no layout. For uploaders that mark what
// they changed in runs (Gs_TouchMemory).
uint32_t Gs_StorePixel(uint32_t basePtrBlocks, uint32_t widthPixels, uint32_t psm, int x, int y,
                       uint32_t value);
void Gs_WritePixel(uint32_t basePtrBlocks, uint32_t widthPixels, uint32_t psm, int x, int y,
                   uint32_t value);

// Display circuit: which buffer is shown. FBP in pages, FBW in 64-pixel units.
struct Gs_tDisplay
{
    uint32_t fbp, fbw, psm;
    int dbx, dby;       // top-left of the shown rectangle in the buffer
    int width, height;  // shown size in pixels
};
void Gs_SetDisplay(const Gs_tDisplay& display);
const Gs_tDisplay& Gs_GetDisplay();

// Privileged register write (offset from 0x12000000): DISPFB1/2 (0x70/0x90) and
// DISPLAY1/2 (0x80/0xA0) update the display record (circuit 2 wins when both are set up);
// PMODE, SMODE, BGCOLOR and CSR are accepted and ignored.
void Gs_WritePrivileged(uint32_t offset, uint64_t value);

// Reads the displayed rectangle as RGBA bytes (R in bits 0-7 ... A in 24-31, A forced to 255)
// into pRgba, which holds at least width*height words. Answers false when no display is set.
[[nodiscard]] bool Gs_ReadDisplayRGBA(uint32_t* pRgba, int width, int height);

// Sends every span through the general per-pixel path, the scalar reference that the fast
// span paths must match bit for bit (tests and benchmarks compare them). Off at start.
void Gs_SetReferencePath(bool bReference);

// Instruction sets the fast spans may use, narrowest first; every set gives the same bits and
// each processor that has one has the narrower ones.
enum Gs_eSimd
{
    GS_SIMD_NONE,   // scalar spans (any x86-64)
    GS_SIMD_AVX2,   // eight pixels a step
    GS_SIMD_AVX512  // eight lanes as with AVX2, with its masks and wider register file
};
// The widest set the processor has, in force from the start.
Gs_eSimd Gs_GetBestSimd();
// Puts `simd` in force, or the best set when the processor lacks it; answers the set in force.
Gs_eSimd Gs_SetSimd(Gs_eSimd simd);

// Counters for tests and the debug terminal.
struct Gs_tStats
{
    uint64_t nPrimitives;        // triangles and sprites handed to the rasteriser
    uint64_t nPixels;            // pixels that reached the pixel pipeline
    uint64_t nErrors;            // reported bad input (GS, GIF, VIF and DMA together)
    uint64_t nPixelsPastMemory;  // pixels whose frame or Z address lies past local memory:
                                 // dropped (reported once), never wrapped onto page 0
};
const Gs_tStats& Gs_GetStats();

// One diagnostic line "file:line: message" for bad input; counted in Gs_GetStats().nErrors.
// Gs_SetQuiet(true) keeps the count but prints nothing (fuzzing, tests of bad input).
void Gs_Report(const char* file, int line, const char* fmt, ...)
    __attribute__((format(printf, 3, 4)));
void Gs_SetQuiet(bool bQuiet);
#define GS_REPORT(...) Gs_Report(__FILE__, __LINE__, __VA_ARGS__)
