// The rendering-kit calls the console renderers in this folder make that platform/rw does not
// provide yet (the console driver's own render states and texture cache, the anti-aliasing
// mode-0 hooks), declared with the kit's own names; the rest comes from the kit's headers.
// Tests link fakes for the declarations here.
#pragma once

#include "platform/rw/RwEngine.h"
#include "platform/rw/RwImmediate.h"
#include "platform/rw/RwTexture.h"
#include "platform/rw/RwTypes.h"

#include <cstdint>

// The console driver's own render states.
constexpr int32_t rpSKYRENDERSTATEDITHER = 1;
constexpr int32_t rpSKYRENDERSTATEATEST = 3;

int32_t RpSkyRenderStateSet(int32_t state, void* value);
int32_t RpSkyRenderStateGet(int32_t state, void* value);  // writes the value through `value`
// Makes the raster resident in the synthesizer's texture cache and sets it up for drawing.
int32_t RpSkyTexCacheAccessRaster(RwRaster* raster, int32_t bForce);

// Full-screen anti-aliasing mode 0: the buffer sizes, the set-up callback and the values the
// reduction packet restores.
struct Gs_tQword;
typedef void (*RpSkyFSAA0SetupCallback)(Gs_tQword** ppPackets);  // four slots, two per field
int32_t RpSkyFSAA0ModeSetBufferSize(int32_t visibleWidth, int32_t visibleHeight, int32_t renderWidth,
                                    int32_t renderHeight);
int32_t RpSkySetFSAA0SetupCallback(RpSkyFSAA0SetupCallback callback);
extern int32_t skyFSAA0VisibleWidth, skyFSAA0VisibleHeight, skyFSAA0RenderWidth, skyFSAA0RenderHeight;
// The display-buffer record: frame and Z buffer base pages (2048-word units) and formats.
struct RpSkyDisplayBuffer {
  uint32_t frameBasePage, framePsm;
  uint32_t zBasePage, zPsm;
};
extern RpSkyDisplayBuffer skyDisplayBuffer;
// The kit's current register values for context 1.
extern uint64_t skyFrame_1, skyZbuf_1, skyClamp_1, skyTest_1, skyXyoffset_1;
