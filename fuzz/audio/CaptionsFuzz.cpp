// Fuzzes the captions manifest reader: a manifest either is refused or answers every clip it
// lists with a text inside the input.
#include <cstddef>
#include <cstdint>

#include "platform/kernel/LittleEndian.h"
#include "src/audio/AudioCaptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    AudioCaptions_tManifest m{};
    if (nSize > 0xFFFFFFFFu || !AudioCaptions_Read(pData, uint32_t(nSize), &m))
    {
        return 0;
    }
    for (uint32_t f = 0; f < m.uiFiles; ++f)
    {
        const char* pszName = reinterpret_cast<const char*>(pData + AUDIOCAPTIONS_HEADER_BYTES +
                                                            AUDIOCAPTIONS_NAME_BYTES * f);
        for (uint32_t uiSector : {0u, 1u, 7u, 0xFFFFFFFFu})
        {
            AudioCaptions_tCaption c{};
            if (AudioCaptions_Find(&m, pszName, uiSector, &c) &&
                (reinterpret_cast<const uint8_t*>(c.pText) < pData ||
                 reinterpret_cast<const uint8_t*>(c.pText) + c.uiLength > pData + nSize))
            {
                __builtin_trap();
            }
        }
    }
    return 0;
}
