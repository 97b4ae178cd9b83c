// Feeds arbitrary bytes to the lineup snapshot reader over the sample league; an accepted image
// must answer every card query and write itself back unchanged.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "src/shell/Lineup.h"
#include "src/stats/StatsDB.h"
#include "tools/mkdisc/league/League.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static std::vector<uint8_t> file, region;
    static bool bReady = false;
    if (!bReady)
    {
        file = MkLeague_PlayerFile(MkLeague_Generate(MKLEAGUE_DEFAULT_SEED));
        region.resize(file.size() + STATS_CAREER_POOL_SIZE);
        if (!Stats_LoadFromMemory(file.data(), uint32_t(file.size()), region.data(),
                                  uint32_t(region.size())))
            return 0;
        bReady = true;
    }
    if (!Lineup_Restore(pData, uint32_t(nSize)))
        return 0;
    for (int iSide = -1; iSide <= 2; ++iSide)
        for (int i = -1; i <= 11; ++i)
        {
            Stats_tDBForm* p = Lineup_GetPlayerFromPosition(iSide, i);
            (void)Lineup_GetPositionFromPlayer(iSide, p);
            (void)Lineup_GetPlayerFromBattingOrder(iSide, i);
            (void)Lineup_GetHandednessFromPlayer(iSide, 1, p);
        }
    uint8_t aImage[Lineup_kSaveSize];
    Lineup_Save(aImage);
    if (std::memcmp(aImage + 4, pData + 4, 88) != 0)
        __builtin_trap();  // the visiting card must come back as it was read
    return 0;
}
