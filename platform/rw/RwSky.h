#pragma once
// The kit's console driver: everything the kit draws reaches the graphics synthesizer through
// the DMA packet manager. It owns the synthesizer's memory plan (frame buffer at page 0, the Z
// buffer after it, the texture cache in the rest), the context-1 register values, the
// driver's own render states, the texture cache, full-screen anti-aliasing mode 0 and the
// display. The layout is fixed when the engine starts.

#include "platform/rw/RwTypes.h"

struct RwRaster;
struct RwCamera;
struct RwImPrimitive;
struct Gs_tQword;

// ---- the driver's own render states ---------------------------------------------------
constexpr RwInt32 rpSKYRENDERSTATEDITHER = 1;   // value: 0 off, else on (kept as given): DTHE
constexpr RwInt32 rpSKYRENDERSTATEALPHA_1 = 2;  // value: the ALPHA_1 register (selectors, FIX)
constexpr RwInt32 rpSKYRENDERSTATEATEST =
    3;  // value: TEST bits 0-15 (alpha and destination-alpha tests)

RwBool RpSkyRenderStateSet(RwInt32 state, void* value);
// Writes the value through `value` (a pointer to an intptr_t-sized word).
RwBool RpSkyRenderStateGet(RwInt32 state, void* value);

// ---- texture cache ----------------------------------------------------------------------
// Texels and palette entries carry the synthesizer's alpha (128 is opaque).
// Makes the raster resident in the synthesizer's texture cache (uploading its levels and
// palette unless it is already there, or always with bForce) and sets TEX0_1, TEX1_1, the mip
// base pointers and CLAMP_1 for drawing with it. Palettes are held in logical entry order;
// the driver arranges the synthesizer's CLUT. Answers 0 for a raster without pixels or one
// larger than the cache.
RwBool RpSkyTexCacheAccessRaster(RwRaster* raster, RwBool bForce);
// Forgets every resident raster but the locked ones (the next access uploads again).
void RpSkyTexCacheFlush();
// After code that wrote the synthesizer's texture memory itself (decoded textures): the driver's
// record of what is resident is forgotten, as by a flush.
void RpSkyTexCacheRestore();
// Locks the raster in the cache (uploading it into the locked area at the top of the cache), so
// no later access, flush or frame evicts it; or unlocks it (it is then forgotten). Answers 0,
// changing nothing, when a raster to lock has no pixels or does not fit; locking a locked
// raster or unlocking an unlocked one answers 1 and changes nothing.
RwBool RpSkyTexCacheRasterLock(RwRaster* raster, RwBool bLock);
RwBool RpSkyTexCacheRasterIsLocked(const RwRaster* raster);
RwBool RpSkyTexCacheRasterIsResident(const RwRaster* raster);
// The cache's first and one-past-last 64-word block (after the engine has started).
RwUInt32 RpSkyTexCacheStartBlock();
RwUInt32 RpSkyTexCacheEndBlock();
// Takes nBlocks off the start of the cache for the caller's own use until the driver restarts
// (the cache is flushed); answers the first block taken, 0 when the cache cannot spare them.
RwUInt32 RpSkyTexCacheReserve(RwUInt32 nBlocks);
// The blocks taken by RpSkyTexCacheReserve since the driver last started (0 after every start).
RwUInt32 RpSkyTexCacheReservedBlocks();

// ---- full-screen anti-aliasing mode 0 ---------------------------------------------------
// The program's set-up callback fills four packet slots (two per displayed field) with GIF
// packets in DMA packet memory, each starting with its DMA end tag. The driver asks for them
// at the first shown frame and walks one per frame on the GIF channel before showing it.
typedef void (*RpSkyFSAA0SetupCallback)(Gs_tQword** ppPackets);
RwBool RpSkyFSAA0ModeSetBufferSize(RwInt32 visibleWidth, RwInt32 visibleHeight, RwInt32 renderWidth,
                                   RwInt32 renderHeight);
RwBool RpSkySetFSAA0SetupCallback(RpSkyFSAA0SetupCallback callback);
RpSkyFSAA0SetupCallback _rwSkyGetFSAA0SetupCallback();  // the installed one (tests, debug terminal)
extern RwInt32 skyFSAA0VisibleWidth, skyFSAA0VisibleHeight, skyFSAA0RenderWidth,
    skyFSAA0RenderHeight;

// ---- display buffer and context-1 values ------------------------------------------------
// Frame and Z buffer base pages (2048-word units) and formats (PSM values; the Z format is
// the full PSMZ value), with the frame buffer's size in pixels (rendered height; the display
// shows visibleHeight rows of it).
struct RpSkyDisplayBuffer
{
    RwUInt32 frameBasePage, framePsm;
    RwUInt32 zBasePage, zPsm;
    RwInt32 width, height, visibleHeight;
};
extern RpSkyDisplayBuffer skyDisplayBuffer;
// The kit's current register values for context 1 (what the drawing state returns to).
extern RwUInt64 skyFrame_1, skyZbuf_1, skyClamp_1, skyTest_1, skyXyoffset_1, skyScissor_1;
// The driver's state for the pipelines that draw with the current texture: TEX1_1, the PRIM bits
// a pipeline starts from (bit 4 texturing) and whether the texture's alpha is tested.
extern RwUInt64 skyTex1_1;
extern RwUInt32 skyPrim_State;
extern RwBool skyAlphaTex;
// The kit's record of the vector-unit-1 code it uploaded last (the packet-memory address of
// its upload chain; 0: none). Code that loads its own unit-1 programs clears it, so that the
// kit uploads its own again before its next use.
extern RwUInt32 skyUploadedCode;

// ---- private to the kit -----------------------------------------------------------------
void _rwSkyDriverReset();                      // RwEngineInit
void _rwSkyDriverStart();                      // RwEngineStart: memory plan, display, registers
void _rwSkyDriverStop();                       // RwEngineStop
void _rwSkyRenderStateChanged(RwInt32 state);  // RwRenderStateSet
void _rwSkyCameraBegin(RwCamera* camera);
void _rwSkyCameraEnd(RwCamera* camera);
void _rwSkyCameraClear(RwCamera* camera, const RwRGBA* colour, RwInt32 clearMode);
void _rwSkyShowRaster(RwRaster* raster);
void _rwSkyImmediate(const RwImPrimitive* primitive);
void _rwSkyTexCacheForget(const RwRaster* raster);  // raster destroyed
// The raster's pixels or palette changed: uploaded again at its next use (a locked raster stays
// locked).
void _rwSkyTexCacheRasterChanged(const RwRaster* raster);
RwUInt32
_rwSkyRasterCacheSize(const RwRaster* raster);  // bytes it takes in the cache (RwRasterCreate)
