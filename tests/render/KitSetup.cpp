/*
 * Brings the kit's engine and the synthesizer to a known state for a renderer test and compares
 * the display with a stored picture. Start takes down any running engine, clears the synthesizer
 * and packet memory, then walks the engine through its stages; Reset does this without plugins and
 * aborts on failure. After drawing, CheckGolden reads back whatever display is set at that moment.
 */
#include "tests/render/KitSetup.h"

#include "platform/gs/Dma.h"
#include "platform/gs/Gs.h"
#include "platform/rw/RwRaster.h"

#include "platform/gs/GsPng.h"

#include <cstdlib>
#include <vector>
#include <cstring>

namespace kitsetup
{

void Stop()
{
    (void)RwEngineStop();
    (void)RwEngineClose();
    (void)RwEngineTerm();
}

bool Start(int32_t videoMode, RwBool (*attach)(), bool bDeepZ)
{
    Stop();
    Gs_Reset();
    Dma_Reset();
    // The order matters: plugins can only register between RwEngineInit and RwEngineOpen, and the
    // mode and depth format are chosen before RwEngineStart. A failure skips the remaining steps.
    return RwEngineInit(nullptr, 1, 0) && (attach == nullptr || attach()) &&
           RwEngineOpen(nullptr) && RwEngineSetVideoMode(videoMode) &&
           (!bDeepZ || RpSkySelectDeepZBuffer(1)) && RwEngineStart();
}

void Reset(int32_t videoMode, bool bSmallDisplay)
{
    if (!Start(videoMode, nullptr))
        std::abort();
    // Only the displayed area shrinks; the buffer width stays 10 units of 64, that is 640 pixels.
    if (bSmallDisplay)
        Gs_SetDisplay({0, 10, GS_PSMCT32, 0, 0, 64, 64});
}

RwTexture* MakeTexture(int width, int height, const uint32_t* pRgba)
{
    RwRaster* raster = RwRasterCreate(width, height, 32, rwRASTERTYPETEXTURE | rwRASTERFORMAT8888);
    if (!raster)
        return nullptr;
    uint8_t* p = RwRasterLock(raster, 0, rwRASTERLOCKWRITE);
    for (int y = 0; p && y < height; ++y)
        std::memcpy(p + y * raster->stride, pRgba + y * width, size_t(width) * 4);
    RwRasterUnlock(raster);
    auto* texture = new RwTexture{};
    texture->raster = raster;
    return texture;
}

void DestroyTexture(RwTexture* texture)
{
    if (!texture)
        return;
    if (texture->raster)
        RwRasterDestroy(texture->raster);
    delete texture;
}

std::string CheckGolden(const std::string& name)
{
    const Gs_tDisplay& d = Gs_GetDisplay();
    std::vector<uint32_t> got(size_t(d.width) * size_t(d.height));
    if (!Gs_ReadDisplayRGBA(got.data(), d.width, d.height))
        return "no display";
    const char* src = std::getenv("GAME_SOURCE_DIR");
    const std::string path = std::string(src ? src : ".") + "/tests/render/golden/" + name + ".png";
    const char* upd = std::getenv("GS_UPDATE_GOLDEN");
    // Rewriting returns before any comparison, so such a run passes whatever was drawn.
    if (upd && std::string(upd) == "1")
        return Gs_WritePng(path.c_str(), got.data(), d.width, d.height) ? "" : "write failed";
    std::vector<uint32_t> want;
    int w = 0, h = 0;
    if (!Gs_ReadPng(path.c_str(), want, w, h))
        return "missing golden " + path;
    // Sizes must agree first, because the loop below indexes want by got's length.
    if (w != d.width || h != d.height)
        return "size differs";
    int nDiff = 0;
    // The match is exact: a pixel one step off in one channel counts as different.
    for (size_t i = 0; i < got.size(); ++i)
        nDiff += got[i] != want[i];
    return nDiff ? std::to_string(nDiff) + " pixels differ" : "";
}

#define ROW(name)                                                                                  \
    {                                                                                              \
        name, AppDir_NullOnEntryHandler, AppDir_NullControlHandler, AppDir_NullUpdateHandler,      \
            AppDir_NullDrawHandler, AppDir_NullOnExitHandler                                       \
    }
// The array is sized by APPDIR_MODES, so a mode added without a row here would get an empty entry
// instead of the null handlers.
const AppDir_cModeSpec kQuietModeTable[APPDIR_MODES] = {
    ROW("NULL"),  ROW("LOADINGMOVIE"), ROW("TITLE"), ROW("ATTRACT"),   ROW("SHELL"),
    ROW("PRE"),   ROW("GAMEINIT"),     ROW("GAME"),  ROW("CUTSCENE"),  ROW("ACTIONREPLAY"),
    ROW("PAUSE"), ROW("INSTANT"),      ROW("SWIPE"), ROW("LASTPITCH"), ROW("GAMETOSHELL"),
};
#undef ROW

}  // namespace kitsetup
