#pragma once
// The generated sample league loaded once per benchmark program: club records, player
// database and the attribute normalisers. False when a load was refused.

#include <cstdint>
#include <vector>

#include "src/stats/StatsAttributes.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsTeamAccess.h"
#include "tools/mkdisc/league/League.h"

inline bool Bench_LoadSampleLeague()
{
    static bool bLoaded = false;
    static std::vector<uint8_t> players, playerRegion, teams, teamRegion;
    if (bLoaded)
        return true;
    const MkLeague_tLeague league = MkLeague_Generate(MKLEAGUE_DEFAULT_SEED);
    players = MkLeague_PlayerFile(league);
    teams = MkLeague_TeamFile(league);
    playerRegion.resize(players.size() + STATS_CAREER_POOL_SIZE);
    teamRegion.resize(teams.size());
    Stats_Reset();
    Stats_TeamDB_Reset();
    bLoaded =
        Stats_TeamDB_LoadFromMemory(teams.data(), static_cast<uint32_t>(teams.size()),
                                    teamRegion.data(), static_cast<uint32_t>(teamRegion.size())) &&
        Stats_LoadFromMemory(players.data(), static_cast<uint32_t>(players.size()),
                             playerRegion.data(), static_cast<uint32_t>(playerRegion.size()));
    Stats_InitNormalizers();
    return bLoaded;
}
