/*
 * Stands in for the console driver's calls on top of the kit's own engine. Reset opens the engine
 * in a video mode and puts the synthesizer's context 1 in a known state; later calls turn render
 * states into register writes and textures into copies in synthesizer memory. ApplyRenderStates
 * and RpSkyRenderStateSet both edit GS_TEST_1, so each replaces its own bits and keeps the
 * other's. The counters and last values in kitfake let a test see what was called.
 */
#include "tests/render/KitFake.h"

#include "platform/gs/Dma.h"
#include "platform/gs/Gif.h"
#include "platform/gs/Gs.h"
#include "platform/rw/RwRaster.h"

#include <cstdlib>
#include <cstring>

int32_t skyFSAA0VisibleWidth, skyFSAA0VisibleHeight, skyFSAA0RenderWidth, skyFSAA0RenderHeight;
RpSkyDisplayBuffer skyDisplayBuffer;
uint64_t skyFrame_1, skyZbuf_1, skyClamp_1, skyTest_1, skyXyoffset_1;

namespace kitfake {

intptr_t skyAtest;
int nSetupCallbackInstalls;
RpSkyFSAA0SetupCallback installedCallback;
int nTexCacheAccesses;
uint32_t texBlocks = 400 * 32;  // texture area at page 400

void Reset(int32_t videoMode, uint32_t zPage) {
  (void)RwEngineStop();
  (void)RwEngineClose();
  (void)RwEngineTerm();
  // Each step needs the one before it, so the chain ends at the first failure and the program
  // aborts.
  const bool bOk = RwEngineInit(nullptr, 1, 0) && RwEngineOpen(nullptr) && RwEngineSetVideoMode(videoMode);
  if (!bOk) std::abort();
  RwVideoMode mode{};
  RwEngineGetVideoModeInfo(&mode, videoMode);
  const int width = mode.width, height = mode.height;
  skyAtest = 0;
  nSetupCallbackInstalls = 0;
  installedCallback = nullptr;
  nTexCacheAccesses = 0;
  Gs_Reset();
  Dma_Reset();
  Gs_WriteReg(GS_FRAME_1, uint64_t(uint32_t(width) / 64) << 16);
  Gs_WriteReg(GS_ZBUF_1, zPage);
  // Offsets are in sixteenths of a pixel: at 640 x 448 they are (2048 - 320) * 16 = 27648 and
  // (2048 - 224) * 16 = 29184.
  Gs_WriteReg(GS_XYOFFSET_1, uint64_t(2048 - width / 2) * 16 | (uint64_t(2048 - height / 2) * 16) << 32);
  Gs_WriteReg(GS_SCISSOR_1, uint64_t(width - 1) << 16 | uint64_t(height - 1) << 48);
  Gs_WriteReg(GS_TEST_1, 1u << 17);
  Gs_SetDisplay({0, uint32_t(width) / 64, GS_PSMCT32, 0, 0, 64, 64});
}

void ApplyRenderStates() {
  const uintptr_t* st = RwRenderStateTable();
  // Other blend pairs are not translated and leave GS_ALPHA_1 as it was.
  if (st[rwRENDERSTATESRCBLEND] == rwBLENDSRCALPHA && st[rwRENDERSTATEDESTBLEND] == rwBLENDINVSRCALPHA)
    Gs_WriteReg(GS_ALPHA_1, 0x44);  // (Cs - Cd) As + Cd
  const uint64_t t = Gs_ReadReg(GS_TEST_1) & ~(uint64_t{7} << 16);
  // The test stays enabled even when the state is off; method 1 (always) then passes every pixel,
  // method 2 is greater-or-equal.
  Gs_WriteReg(GS_TEST_1, t | (1u << 16) | ((st[rwRENDERSTATEZTESTENABLE] ? 2u : 1u) << 17));
  // Bit 32 masks depth writes, so it is the inverse of the kit's state.
  const uint64_t z = Gs_ReadReg(GS_ZBUF_1) & ~(uint64_t{1} << 32);
  Gs_WriteReg(GS_ZBUF_1, z | (st[rwRENDERSTATEZWRITEENABLE] ? 0 : uint64_t{1} << 32));
}

RwTexture* MakeTexture(int width, int height, const uint32_t* pRgba) {
  RwRaster* raster = RwRasterCreate(width, height, 32, rwRASTERTYPETEXTURE | rwRASTERFORMAT8888);
  if (!raster) return nullptr;
  uint8_t* p = RwRasterLock(raster, 0, rwRASTERLOCKWRITE);
  for (int y = 0; p && y < height; ++y) std::memcpy(p + y * raster->stride, pRgba + y * width, size_t(width) * 4);
  RwRasterUnlock(raster);
  auto* texture = new RwTexture{};
  texture->raster = raster;
  return texture;
}

void DestroyTexture(RwTexture* texture) {
  if (!texture) return;
  if (texture->raster) RwRasterDestroy(texture->raster);
  delete texture;
}

}  // namespace kitfake

using namespace kitfake;

int32_t RpSkyRenderStateSet(int32_t state, void* value) {
  if (state == rpSKYRENDERSTATEATEST) {
    skyAtest = reinterpret_cast<intptr_t>(value);
    const uint64_t t = Gs_ReadReg(GS_TEST_1) & ~uint64_t{0xFFFF};
    Gs_WriteReg(GS_TEST_1, t | (uint64_t(skyAtest) & 0xFFFF));
  }
  return 1;
}

// Writes a whole intptr_t through value; other states leave it untouched.
int32_t RpSkyRenderStateGet(int32_t state, void* value) {
  if (state == rpSKYRENDERSTATEATEST) *static_cast<intptr_t*>(value) = skyAtest;
  return 1;
}

int32_t RpSkyTexCacheAccessRaster(RwRaster* raster, int32_t) {
  ++nTexCacheAccesses;
  // Buffer width counts units of 64 pixels, rounded up: 64 gives 1, 65 gives 2.
  const uint32_t tbw = uint32_t(raster->width + 63) / 64;
  const uint8_t* p = raster->pixelBlock;
  for (int y = 0; p && y < raster->height; ++y)
    std::memcpy(Gs_Memory() + texBlocks * 64 + uint32_t(y) * tbw * 64, p + y * raster->originalStride,
                size_t(raster->width) * 4);
  Gs_TouchMemory(texBlocks * 64, tbw * 64 * uint32_t(raster->height));
  // The register wants the size as a power of two, rounded up: a width of 100 gives 7.
  int tw = 0, th = 0;
  while ((1 << tw) < raster->width) ++tw;
  while ((1 << th) < raster->height) ++th;
  Gs_WriteReg(GS_TEX0_1, texBlocks | (uint64_t{tbw} << 14) | (uint64_t(tw) << 26) | (uint64_t(th) << 30)
                             | (uint64_t{1} << 34));
  Gs_WriteReg(GS_TEX1_1, 0);
  Gs_WriteReg(GS_CLAMP_1, 0);
  return 1;
}

int32_t RpSkyFSAA0ModeSetBufferSize(int32_t vw, int32_t vh, int32_t rw, int32_t rh) {
  skyFSAA0VisibleWidth = vw;
  skyFSAA0VisibleHeight = vh;
  skyFSAA0RenderWidth = rw;
  skyFSAA0RenderHeight = rh;
  return 1;
}

int32_t RpSkySetFSAA0SetupCallback(RpSkyFSAA0SetupCallback callback) {
  ++nSetupCallbackInstalls;
  installedCallback = callback;
  return 1;
}
