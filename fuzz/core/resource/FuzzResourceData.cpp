// The resource manager's readers of disc data: the head and portrait data, the night-light text
// and a movie's texture dictionary fed in pieces. The first byte picks the reader; for the
// dictionary the second gives the piece size in 64-byte steps.

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "fuzz/stream/FuzzEngine.h"
#include "platform/rw/RwTexture.h"
#include "src/core/resource/MovieStream.h"
#include "src/core/resource/Resource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool bEngine = FuzzEngine_Start(nullptr);
    if (!bEngine || size < 2)
        return 0;
    const uint8_t* p = data + 2;
    const size_t n = size - 2;
    switch (data[0] % 3)
    {
    case 0: (void)Resource_AdoptHeadData(p, uint32_t(n)); break;
    case 1:
    {
        static auto pResource = std::make_unique<ClResource>();
        std::vector<char> text(p, p + n);
        pResource->parseLightData(text.data(), int(text.size()));
        break;
    }
    default:
    {
        const size_t uPiece = size_t(data[1] % 64 + 1) * 64;
        RwTexDictionary* pDict = nullptr;
        for (size_t at = 0; at < n && pDict == nullptr; at += uPiece)
        {
            std::vector<uint8_t> piece(p + at, p + std::min(n, at + uPiece));
            pDict = StreamRwTexDictionaryFromMemChunk(piece.data(), int(piece.size()), at == 0,
                                                      uint32_t(n));
        }
        if (pDict != nullptr)
            RwTexDictionaryDestroy(pDict);
        MovieStream_Abandon();
        break;
    }
    }
    return 0;
}
