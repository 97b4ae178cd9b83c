// Fuzzes the sound client's readers of the module's bytes: the status block copied into the
// client state, and the sample-bank and stream headers.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "src/audio/SoundClient.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    // The status block: whatever the module answers, the copy stays inside the client's arrays.
    std::memset(SOUND_client.sbuff2, 0, sizeof SOUND_client.sbuff2);
    std::memcpy(SOUND_client.sbuff2, pData, std::min(nSize, sizeof SOUND_client.sbuff2));
    SOUND_client.SOUND_LastCounter = 0xFFFFFFFF;
    SOUND_CopyIOPBuffer();

    // The same bytes as headers.
    const uint32_t uiSize = uint32_t(std::min<size_t>(nSize, 0xFFFFFFFFu));
    SOUND_MSH_INFO msh{};
    SOUND_MIH_INFO mih{};
    for (int i : {0, 1, 100})
    {
        SOUND_GetMSHInfo(pData, uiSize, &msh, i);
        SOUND_GetMIHInfo(pData, uiSize, &mih, i);
    }
    return 0;
}
