// Feeds arbitrary bytes as a saved career pool and saved first indexes of a small league, then
// walks, reads, appends and drops years: chains from a save must stay bounded and in range.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "src/stats/StatsCareer.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsKeys.h"
#include "tools/mkdisc/league/League.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static std::vector<uint8_t> players;
    static std::vector<uint8_t> region;
    constexpr int nPlayers = 40;
    if (players.empty())
    {
        MkLeague_tLeague league = MkLeague_Generate(MKLEAGUE_DEFAULT_SEED);
        league.aPlayers.resize(nPlayers);
        players = MkLeague_PlayerFile(league);
        region.resize(players.size() + STATS_CAREER_POOL_SIZE);
    }
    Stats_Reset();
    if (!Stats_LoadFromMemory(players.data(), static_cast<uint32_t>(players.size()), region.data(),
                              static_cast<uint32_t>(region.size())))
        return 0;
    // First: two bytes of first index per player; then the pool image.
    size_t nPos = 0;
    for (int i = 0; i < nPlayers && nPos + 2 <= nSize; ++i, nPos += 2)
        std::memcpy(&Stats_GetPlayerByIndex(i)->s16GEN_CAREER_STATS_INDEX, pData + nPos, 2);
    const size_t nPool = std::min(nSize - nPos, static_cast<size_t>(STATS_CAREER_POOL_SIZE));
    std::memcpy(Stats_GetCareerStats(0), pData + nPos, nPool);

    int iSum = 0;
    for (int i = 0; i < nPlayers; ++i)
    {
        Stats_tDBForm* p = Stats_GetPlayerByIndex(i);
        iSum += Stats_GetNumCareerYearHistoricalStats(p);
        iSum += Stats_GetBatterCareerStat(p, 16, 3) + Stats_GetPitcherCareerStat(p, 13, 1);
        iSum += static_cast<int>(Stats_GetIntFieldByKey(p, Stats_kPlayer_Actual_Performance_Key));
    }
    Stats_StoreCareerStats(0);
    Stats_FreeUpCareerSpace();
    Stats_ClearCareerStats(Stats_GetPlayerByIndex(0));
    return iSum == -1;
}
