// Writes seed corpora for the statistics fuzz targets: a small league file and a snapshot.
// Usage: fuzz_stats_seeds OUTDIR

#include <cstdio>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "src/stats/StatsDB.h"
#include "src/stats/StatsGTDB.h"
#include "tools/mkdisc/league/League.h"

namespace
{
bool _Write(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    const bool bOk = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && bOk;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: fuzz_stats_seeds OUTDIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    mkdir((dir + "/corpus_stats_load").c_str(), 0755);
    mkdir((dir + "/corpus_stats_snapshot").c_str(), 0755);
    MkLeague_tLeague league = MkLeague_Generate(MKLEAGUE_DEFAULT_SEED);
    const std::vector<uint8_t> full = MkLeague_PlayerFile(league);
    league.aPlayers.resize(40);
    const std::vector<uint8_t> small = MkLeague_PlayerFile(league);

    std::vector<uint8_t> region(full.size() + STATS_CAREER_POOL_SIZE);
    Stats_Reset();
    if (!Stats_LoadFromMemory(full.data(), static_cast<uint32_t>(full.size()), region.data(),
                              static_cast<uint32_t>(region.size())))
        return 1;
    Stats_GTDB_Clear();
    Stats_GTDB_Open(0, 1);
    std::vector<uint8_t> snap(STATS_GTDB_SNAPSHOT_SIZE);
    Stats_GTDB_Save(snap.data());
    Stats_GTDB_Close(0);

    const bool bOk = _Write(dir + "/corpus_stats_load/small.bin", small) &&
                     _Write(dir + "/corpus_stats_snapshot/game.bin", snap) &&
                     _Write(dir + "/corpus_stats_load/league.bin", full);
    return bOk ? 0 : 1;
}
