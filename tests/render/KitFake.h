// Fakes of the kit calls platform/rw does not provide yet: the console driver's states become
// synthesizer register writes, the texture cache uploads a raster's top level. The kit's own engine runs
// for video modes and rasters.
#pragma once

#include "src/render/RwKitDecl.h"

#include <cstdint>
#include <vector>

namespace kitfake {

extern intptr_t skyAtest;
extern int nSetupCallbackInstalls;
extern RpSkyFSAA0SetupCallback installedCallback;
extern int nTexCacheAccesses;

// Restarts the kit's engine (opened, not started) in video mode `videoMode` (640 x 448; mode 8
// has anti-aliasing mode 0), resets the fake, the synthesizer and the packet memory, and points
// context 1 at a 640-wide CT32 frame at page 0 with Z at page `zPage` and XYOFFSET centring the
// screen at 2048. The display shows the frame's top-left 64 x 64.
void Reset(int32_t videoMode, uint32_t zPage);

// Puts the kit's current render states (blend, Z test, Z write) into the synthesizer's context
// 1, as the kit's graphics layer will.
void ApplyRenderStates();

// A 32-bit texture raster of the kit with the given pixels (RGBA words), owned by the caller's
// texture; DestroyTexture frees both.
RwTexture* MakeTexture(int width, int height, const uint32_t* pRgba);
void DestroyTexture(RwTexture* texture);

}  // namespace kitfake
