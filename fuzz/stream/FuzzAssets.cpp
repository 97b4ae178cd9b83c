// Every object reader over any bytes: the first byte picks the reader (clump, geometry,
// world, texture dictionary, texture reference, native texture, skeletal animation, face
// animation); the rest is the chunk. Extension payloads (meshes, native data, collision,
// user data, material effects, hierarchies, delta morphs) are reached through the objects
// that carry them. Nothing may read outside the input, leak or loop forever.

#include <cstddef>
#include <cstdint>

#include "fuzz/stream/FuzzEngine.h"
#include "src/stream/AssetStreams.h"
#include "src/stream/StreamAnims.h"
#include "src/stream/StreamObjects.h"
#include "src/stream/StreamTextures.h"

namespace
{

void _Attach()
{
    StreamAssets_Attach();
}

struct Reader
{
    RwUInt32 chunk;
    void (*read)(RwStream*);
};

const Reader kReaders[] = {
    {rwID_CLUMP, [](RwStream* s) { RpClumpDestroy(RpClumpStreamRead(s)); }},
    {rwID_GEOMETRY, [](RwStream* s) { RpGeometryDestroy(RpGeometryStreamRead(s)); }},
    {rwID_WORLD, [](RwStream* s) { RpWorldDestroy(RpWorldStreamRead(s)); }},
    {rwID_TEXDICTIONARY, [](RwStream* s) { RwTexDictionaryDestroy(RwTexDictionaryStreamRead(s)); }},
    {rwID_TEXTURE, [](RwStream* s) { RwTextureDestroy(RwTextureStreamRead(s)); }},
    {rwID_TEXTURENATIVE,
     [](RwStream* s)
     {
         RwTexture* t = nullptr;
         if (SkyNativeTextureRead(s, &t, 0))
             RwTextureDestroy(t);
     }},
    {rwID_ANIMANIMATION, [](RwStream* s) { RtAnimAnimationDestroy(RtAnimAnimationStreamRead(s)); }},
    {rwID_DMORPHANIMATION,
     [](RwStream* s) { RpDMorphAnimationDestroy(RpDMorphAnimationStreamRead(s)); }},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = FuzzEngine_Start(_Attach);
    if (!started || size < 1)
        return 0;
    const Reader& r = kReaders[data[0] % (sizeof(kReaders) / sizeof(kReaders[0]))];
    RwMemory mem{const_cast<RwUInt8*>(data + 1), static_cast<RwUInt32>(size - 1)};
    RwStream* s = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMREAD, &mem);
    if (s == nullptr)
        return 0;
    if (RwStreamFindChunk(s, r.chunk, nullptr, nullptr))
        r.read(s);
    RwStreamClose(s, nullptr);
    RwError e;
    RwErrorGet(&e);
    return 0;
}
