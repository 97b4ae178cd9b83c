// Feeds arbitrary bytes to the player record-file loader, then walks and sorts what it accepted.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "src/stats/StatsDB.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsViews.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    if (nSize > 4 * 1024 * 1024)
    {
        return 0;
    }
    static std::vector<uint8_t> region;
    region.assign(nSize + STATS_CAREER_POOL_SIZE, 0);
    Stats_Reset();
    if (!Stats_LoadFromMemory(pData, static_cast<uint32_t>(nSize), region.data(),
                              static_cast<uint32_t>(region.size())))
    {
        return 0;
    }
    // A second load of the same image (the title's restore) and reads through every key.
    (void)Stats_LoadFromMemory(pData, static_cast<uint32_t>(nSize), nullptr, 0);
    for (int iKey :
         {int(Stats_kPlayer_Name_Key), int(Stats_kPlayer_FullName_Key), int(Stats_kPlayer_Pos_Key),
          int(Stats_kPlayer_Age_Key), int(Stats_kPlayer_Number_Key)})
    {
        Stats_SortDBByKey(iKey);
        Stats_SortDBByKeyReverse(iKey);
    }
    int nMatches = Stats_FindPlayerCnt(nullptr, SearchCriteria_HealthyHitters, 0);
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_AllSearchCriteria, 0);
         pp; pp = Stats_FindNextPlayer(pp, SearchCriteria_AllSearchCriteria, 0))
    {
        for (int iKey = 0; iKey < STATS_PLAYER_KEY_CNT; ++iKey)
        {
            nMatches += static_cast<int>(Stats_GetIntFieldByKey(*pp, iKey) & 1);
        }
        Stats_ClearAtomicUnits(*pp);
    }
    return nMatches < 0;
}
