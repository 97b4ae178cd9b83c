// Feeds arbitrary bytes to the BTC builder as an image and decodes what it accepts.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/rw/RwEngine.h"
#include "src/texture/ZUDTexture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static const bool started = RwEngineInit(nullptr, rwENGINEINITNOFREELISTS, 32768) &&
                                ZUDTexturePluginAttach() && RwEngineOpen(nullptr) &&
                                RwEngineStart();
    if (!started || nSize > 1 << 20)
        return 0;
    // An exact-size copy so any read past the end is seen.
    std::vector<uint8_t> image(pData, pData + nSize);
    RwTexture* t = ZUDTexture_CreateTexture("fuzz", image.data(), image.size());
    if (t != nullptr)
    {
        const _ZUDTextureExt* ext = ZUDTextureGetExtension(t);
        std::vector<uint32_t> out(static_cast<size_t>(ext->width) * ext->height);
        (void)ZUDTexture_DecodeReference(t, out.data());
        RwTextureDestroy(t);
    }
    return 0;
}
