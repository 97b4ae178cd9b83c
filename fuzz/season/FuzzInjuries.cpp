// The ailment table's checks fed outside bytes: an accepted table names every ailment a player
// record can point at, and is forgotten before its image goes.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "src/season/Injury.h"
#include "src/stats/StatsDB.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    if (uSize > 1 << 16)
        return 0;
    // An exact-size copy, so a read past the image is caught.
    std::vector<uint8_t> image(pData, pData + uSize);
    if (Injury_SetInjuryData(image.data(), static_cast<uint32_t>(image.size())))
    {
        Stats_tDBForm player;
        std::memset(&player, 0, sizeof(player));
        size_t uNames = 0;
        for (int i = -1; i <= Injury_GetAilmentCnt(); ++i)
        {
            player.s8GEN_INJURY_TYPE = static_cast<int8_t>(i);
            uNames += std::strlen(Injury_GetInjuryName(&player));
        }
        volatile size_t uSeen = uNames;
        (void)uSeen;
    }
    Injury_ForgetInjuryData();
    return 0;
}
