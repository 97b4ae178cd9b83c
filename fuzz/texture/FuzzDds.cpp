// Feeds arbitrary bytes to the DDS reader through a memory stream, then makes a raster of it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/rw/RwEngine.h"
#include "src/stream/Stream.h"
#include "src/texture/Dds.h"
#include "src/texture/ZUDTexture.h"

// Parses the input as a DDS file and, if that succeeds, builds a raster and destroys it at once.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    // Runs once per process. Plugins must be attached between init and open, and the chain stops
    // at the first step that fails.
    static const bool started = RwEngineInit(nullptr, rwENGINEINITNOFREELISTS, 32768) &&
                                ZUDTexturePluginAttach() && RwEngineOpen(nullptr) &&
                                RwEngineStart();
    if (!started || nSize > 1 << 20)
        return 0;
    // The copy has exactly the input's size, so a read past its end can be noticed. It must
    // outlive the stream that reads from it.
    std::vector<uint8_t> bytes(pData, pData + nSize);
    RwMemory mem{bytes.data(), static_cast<RwUInt32>(bytes.size())};
    RwStream* s = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMREAD, &mem);
    if (s == nullptr)
        return 0;
    CDDSImage img;
    if (img.ReadDDSStream(s, "fuzz.dds"))
    {
        // A null raster means the image was refused, which is a normal outcome here.
        if (RwRaster* r = _CreateRasterFromDDSImage(&img))
            RwRasterDestroy(r);
    }
    RwStreamClose(s, nullptr);
    return 0;
}
