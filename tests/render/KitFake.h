// A minimal stand-in for the rendering kit calls the console renderers make: render states
// become synthesizer register writes, the texture cache uploads a raster's pixels.
#pragma once

#include "src/render/RwKitDecl.h"

#include <cstdint>
#include <vector>

struct RwRaster {
  int width, height;         // powers of two
  std::vector<uint32_t> rgba;
};
struct RwTexture {
  RwRaster* raster;
};

namespace kitfake {

extern RwVideoMode videoMode;
extern intptr_t skyAtest;
extern int nSetupCallbackInstalls;
extern RpSkyFSAA0SetupCallback installedCallback;
extern int nTexCacheAccesses;

// Resets the fake and points the kit's frame at a CT32 buffer `width` wide at page 0, Z at
// page `zPage`, with XYOFFSET centring the video mode's screen at 2048.
void Reset(int width, int height, uint32_t zPage);

}  // namespace kitfake
