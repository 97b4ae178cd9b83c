// Feeds arbitrary bytes to the game-time snapshot restore over the sample league.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "src/stats/StatsDB.h"
#include "src/stats/StatsGTDB.h"
#include "tools/mkdisc/league/League.h"

// Loads the league on the first input only, then restores each input as a game-time snapshot over
// it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static std::vector<uint8_t> region;
    static std::vector<uint8_t> players;
    // An empty vector marks the first input. The generator seed is fixed, so each run of the
    // process starts from the same league.
    if (players.empty())
    {
        players = MkLeague_PlayerFile(MkLeague_Generate(MKLEAGUE_DEFAULT_SEED));
        region.resize(players.size() + STATS_CAREER_POOL_SIZE);
        Stats_Reset();
        if (!Stats_LoadFromMemory(players.data(), static_cast<uint32_t>(players.size()),
                                  region.data(), static_cast<uint32_t>(region.size())))
        {
            return 0;
        }
    }
    // Clears what the previous input left behind, so the outcome depends on this one.
    Stats_GTDB_Clear();
    if (Stats_GTDB_RestoreSnapshot(pData, static_cast<uint32_t>(nSize)))
    {
        // Only an accepted snapshot gets here, and it takes the close to trigger the write-back.
        Stats_GTDB_GetNthPlayer(1, 0);
        Stats_GTDB_Close(1);
        // Restore the league the write-back may have changed.
        (void)Stats_LoadFromMemory(players.data(), static_cast<uint32_t>(players.size()), nullptr,
                                   0);
    }
    return 0;
}
