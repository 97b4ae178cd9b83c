// Writes the seed corpora of the statistics fuzz targets with the league generator's writers:
// a small player file (not the 609 KB league) and its game-time snapshot, the team file, career
// chains, a box-score snapshot, the user records (with a slot index outside the slots) and the
// box-score event scripts of the tools.
//   fuzz_stats_seeds FOLDER
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/Seeds.h"
#include "src/stats/GStats.h"
#include "tools/gstatsscript/GStatsScript.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsGTDB.h"
#include "tools/mkdisc/league/League.h"

namespace
{

constexpr int kPlayers = 40;

std::string _Text(const std::vector<uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: fuzz_stats_seeds FOLDER\n");
        return 2;
    }
    const std::string dir = argv[1];
    MkLeague_tLeague league = MkLeague_Generate(MKLEAGUE_DEFAULT_SEED);
    const std::vector<uint8_t> teams = MkLeague_TeamFile(league);
    league.aPlayers.resize(kPlayers);
    const std::vector<uint8_t> small = MkLeague_PlayerFile(league);
    std::vector<uint8_t> wrongCount = small;
    wrongCount[8] = 9;

    std::vector<uint8_t> region(small.size() + STATS_CAREER_POOL_SIZE);
    Stats_Reset();
    if (!Stats_LoadFromMemory(small.data(), static_cast<uint32_t>(small.size()), region.data(),
                              static_cast<uint32_t>(region.size())))
        return 1;
    Stats_GTDB_Clear();
    Stats_GTDB_Open(0, 1);
    std::vector<uint8_t> snap(STATS_GTDB_SNAPSHOT_SIZE);
    Stats_GTDB_Save(snap.data());
    Stats_GTDB_Close(0);

    // Career input: each player's first pool index (two bytes), then the pool: player 0 owns a
    // chain of two records, the others none.
    std::vector<uint8_t> career(2 * kPlayers, 0xFF);
    career[0] = 0;
    career[1] = 0;
    career.resize(career.size() + 256, 0);

    // A whole box-score record after a few plays.
    const std::vector<uint8_t> example =
        seeds::ReadFile(std::string(GAME_SOURCE_DIR) + "/tools/boxscore/example.events");
    GStatsScript_tScript script;
    std::string err;
    std::vector<uint8_t> gstats(GSTATS_RECORD_SIZE);
    if (example.empty() || !GStatsScript_Parse(_Text(example), &script, &err) ||
        !GStatsScript_Play(script))
    {
        std::fprintf(stderr, "fuzz_stats_seeds: the example event script does not play: %s\n",
                     err.c_str());
        return 1;
    }
    GStats_Save(gstats.data());

    MkLeague_tLeague withUsers;
    for (int i = 0; i < 3; ++i)
    {
        User_tDBForm u = {};
        u.s16INDEX = static_cast<int16_t>(i == 2 ? USER_INDEX_EMPTY : i + 1);
        std::snprintf(u.aGEN_NAME, sizeof(u.aGEN_NAME), "USER%d", i + 1);
        withUsers.aUsers.push_back(u);
    }
    const std::vector<uint8_t> users = MkLeague_UserFile(withUsers);
    withUsers.aUsers[1].s16INDEX = 7;  // outside -2..3: refused at load
    const std::vector<uint8_t> badIndex = MkLeague_UserFile(withUsers);

    const std::string strikeouts = "@length 1\ninning 0 1\n"
                                   "play 0 2\npitch 0 12\nswing 1 0\nstrike 0 0\ngotOut 2 3\n"
                                   "endOfPlay 0 0\nendOfInning 0 0\nendOfGame 0 0\n";
    const bool ok = seeds::Write(dir, "stats_load", "small.bin", small) &&
                    seeds::Write(dir, "stats_load", "count-disagrees.bin", wrongCount) &&
                    seeds::Write(dir, "stats_snapshot", "game.bin", snap) &&
                    seeds::Write(dir, "stats_teams", "teams.bin", teams) &&
                    seeds::Write(dir, "stats_career", "chain", career) &&
                    seeds::Write(dir, "gstats_snapshot", "record", gstats) &&
                    seeds::Write(dir, "user_records", "users.bin", users) &&
                    seeds::Write(dir, "user_records", "index-outside-the-slots.bin", badIndex) &&
                    seeds::Write(dir, "boxscore_script", "example.events", example) &&
                    seeds::Write(dir, "boxscore_script", "strikeouts.events", strikeouts);
    return ok ? 0 : 1;
}
