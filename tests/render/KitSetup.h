// The kit's engine and its console driver set up for the renderer tests: a started engine in a
// chosen video mode over a freshly reset synthesizer and packet memory.
#pragma once

#include "platform/rw/RwEngine.h"
#include "src/core/main/AppDir.h"
#include "platform/rw/RwSky.h"
#include "platform/rw/RwTexture.h"

#include <cstdint>
#include <string>

namespace kitsetup
{

// Stops, closes and ends the kit's engine, whichever of those steps it has reached (an engine
// another fixture left running included).
void Stop();

// Restarts the kit's engine in video mode `videoMode` (640 x 448; mode 8 has anti-aliasing
// mode 0) after resetting the synthesizer and the packet memory. The driver puts the frame
// buffer at page 0 (640 wide, 32-bit) with context 1 centred at 2048; with bSmallDisplay the
// display is then cut to the frame's top-left 64 x 64 so tests compare small pictures.
void Reset(int32_t videoMode, bool bSmallDisplay = true);

// Restarts the kit like Reset with the plugins `attach` registers (between the engine's set-up
// and its opening) and, with bDeepZ, the game's 32-bit depth buffer; the display is left whole.
// Answers whether every step succeeded, for the fixtures to assert on.
[[nodiscard]] bool Start(int32_t videoMode, RwBool (*attach)(), bool bDeepZ = false);

// A 32-bit texture raster of the kit with the given pixels (RGBA words), owned by the caller's
// texture; DestroyTexture frees both.
RwTexture* MakeTexture(int width, int height, const uint32_t* pRgba);
void DestroyTexture(RwTexture* texture);

// Compares the display with tests/render/golden/<name>.png: "" when every pixel matches, else
// what differs. GS_UPDATE_GOLDEN=1 rewrites the picture instead.
std::string CheckGolden(const std::string& name);

// Every mode with the null handlers, for tests that drive the game's draw handlers themselves.
extern const AppDir_cModeSpec kQuietModeTable[APPDIR_MODES];

}  // namespace kitsetup
