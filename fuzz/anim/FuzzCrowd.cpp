// Reads any bytes as a park's crowd file over a dictionary of a few frame textures, then ticks
// every sequence long enough to wrap and restores the textures.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "fuzz/stream/FuzzEngine.h"
#include "platform/rw/RwRaster.h"
#include "platform/rw/RwTexture.h"
#include "src/anim/Crowd.h"

namespace
{

constexpr int kFrames = 6;  // the dictionary holds c001_anm to c006_anm

RwTexDictionary* _Dictionary()
{
    if (!FuzzEngine_Start(nullptr))
        return nullptr;
    RwTexDictionary* dict = RwTexDictionaryCreate();
    for (int i = 0; i < kFrames; ++i)
    {
        RwTexture* t = RwTextureCreate(RwRasterCreate(4, 4, 32, rwRASTERTYPETEXTURE));
        char ac[16];
        std::snprintf(ac, sizeof ac, "c%03d_anm", i + 1);
        RwTextureSetName(t, ac);
        RwTexDictionaryAddTexture(dict, t);
    }
    return dict;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static RwTexDictionary* s_dict = _Dictionary();
    if (s_dict == nullptr || size > (1u << 16))
        return 0;
    RwTexDictionarySetCurrent(s_dict);
    // The resource manager's buffers are word-aligned.
    std::vector<uint32_t> file((size + 3) / 4);
    if (size != 0)
        std::memcpy(file.data(), data, size);
    static animData s_set;
    s_set = {};
    if (loadAnimData(file.data(), int(size), &s_set, "c", "fuzz") != nullptr)
    {
        for (int t = 0; t < 64; ++t)
            for (uint32_t i = 0; i < s_set.mNumberOfSequences && i < s_set.mNumberOfFrames; ++i)
                tickAnim(&s_set.maSequences[i], s_set.mapTextures[i], s_set.mapRasters,
                         s_set.maExtensionData);
        Crowd_destroyAnim(&s_set);
    }
    return 0;
}
