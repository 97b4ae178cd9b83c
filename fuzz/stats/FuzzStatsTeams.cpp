// Feeds arbitrary bytes to the team record-file loader, then searches, sorts and reads every
// team key of what it accepted.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "src/stats/StatsKeys.h"
#include "src/stats/StatsTeamAccess.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    if (nSize > 64 * 1024)
        return 0;
    static std::vector<uint8_t> region;
    // The region is as large as the input and zeroed anew, so no bytes of an earlier file remain
    // in it.
    region.assign(nSize, 0);
    Stats_TeamDB_Reset();
    if (!Stats_TeamDB_LoadFromMemory(pData, static_cast<uint32_t>(nSize), region.data(),
                                     static_cast<uint32_t>(region.size())))
        return 0;
    // Gathers a value from the reads below so that their results are used.
    intptr_t iSum = 0;
    for (int iKey :
         {int(Stats_kPlayer_TeamName_Key), int(Stats_kWinPercent_Key), int(Stats_kPlayer_Wins_Key),
          int(Stats_kPlayer_TeamNameWithClinch_Key), int(Stats_kGameOver500_Key)})
    {
        Stats_TeamDB_SortByKey(iKey);
        Stats_TeamDB_SortByKeyReverse(iKey);
    }
    // The criteria list ends at the Stats_kNull_Key entry. The only condition is division 5.
    Stats_tAccessInfo crit[] = {{Stats_kDivision_Key, 5}, {Stats_kNull_Key, 0}};
    // Passing nullptr starts the search, and each returned pointer goes back in to find the next
    // match.
    for (Stats_tTeamDBForm** pp = Stats_TeamDB_GetNextTeam(nullptr, crit, 0); pp;
         pp = Stats_TeamDB_GetNextTeam(pp, crit, 0))
        ++iSum;
    // Stops at the first missing team, and after 64 in any case.
    for (int iTeam = 0; iTeam < 64; ++iTeam)
    {
        Stats_tTeamDBForm* t = Stats_TeamDB_GetTeam(iTeam);
        if (t == nullptr)
            break;
        for (int iKey = 0; iKey < STATS_PLAYER_KEY_CNT; ++iKey)
        {
            // Ratings of clubs need a player database; only read the stored ones.
            if (iKey >= Stats_kTeam_Power_Rating && iKey <= Stats_kTeam_Minors_Rating)
                continue;
            // Masking with 1 adds 0 or 1 per read, so the sum can neither overflow nor turn
            // negative, and the function returns 0.
            iSum += Stats_TeamDB_GetIntFieldByKey(t, iKey) & 1;
            iSum += static_cast<intptr_t>(Stats_TeamDB_GetFloatFieldByKey(t, iKey) > 0.0f);
        }
    }
    // Comes last because the loops above need the loaded values.
    Stats_TeamDB_ClearAllStats();
    return iSum < 0;
}
