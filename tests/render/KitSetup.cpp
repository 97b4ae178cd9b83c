#include "tests/render/KitSetup.h"

#include "platform/gs/Dma.h"
#include "platform/gs/Gs.h"
#include "platform/rw/RwRaster.h"

#include <cstdlib>
#include <cstring>

namespace kitsetup
{

void Reset(int32_t videoMode, bool bSmallDisplay)
{
    (void)RwEngineStop();
    (void)RwEngineClose();
    (void)RwEngineTerm();
    Gs_Reset();
    Dma_Reset();
    const bool bOk = RwEngineInit(nullptr, 1, 0) && RwEngineOpen(nullptr) &&
                     RwEngineSetVideoMode(videoMode) && RwEngineStart();
    if (!bOk)
        std::abort();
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

}  // namespace kitsetup
