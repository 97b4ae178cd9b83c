// Writes the seed corpora of the season fuzz targets with the disc generator's writers: the
// 10-game schedule member of the sample league (and its first few games alone), each simulation
// table as the disc holds it, behind the byte that picks the member, the ailment table and the
// coach records.
//   fuzz_season_seeds FOLDER
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/Seeds.h"
#include "tools/mkdisc/league/League.h"
#include "tools/mkdisc/season/Injuries.h"
#include "tools/mkdisc/season/Schedule.h"
#include "tools/mkdisc/season/SimTables.h"

namespace
{

// The first byte of a schedule input: odd chooses the schedule-member path.
std::vector<uint8_t> _AsSchedule(const std::vector<uint8_t>& member)
{
    std::vector<uint8_t> out = {1};
    out.insert(out.end(), member.begin(), member.end());
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: fuzz_season_seeds FOLDER\n");
        return 2;
    }
    const std::string dir = argv[1];
    const MkLeague_tLeague league = MkLeague_Generate(MKLEAGUE_DEFAULT_SEED);
    std::vector<Season_tMatchup> games = MkSchedule_Build(league.aTeams, 10);
    if (games.empty())
        return 1;
    bool bOk =
        seeds::Write(dir, "season_schedule", "schedule10", _AsSchedule(MkSchedule_File(games)));
    games.resize(std::min<size_t>(games.size(), 6));
    bOk = bOk &&
          seeds::Write(dir, "season_schedule", "schedule6", _AsSchedule(MkSchedule_File(games)));
    for (int i = 0; i < Sim_kTableCnt; ++i)
    {
        std::vector<uint8_t> input = {static_cast<uint8_t>(i)};
        const std::vector<uint8_t> table = MkSim_TableFile(static_cast<Sim_tTable>(i));
        input.insert(input.end(), table.begin(), table.end());
        bOk = bOk && seeds::Write(dir, "season_simtables", Sim_apszTableNames[i], input);
    }
    const std::vector<_tInjuryData> ailments = MkInjury_Table();
    bOk = bOk && seeds::Write(dir, "season_injuries", "ailments", MkInjury_File(ailments));
    bOk = bOk && seeds::Write(dir, "season_injuries", "two",
                              MkInjury_File(std::vector<_tInjuryData>(ailments.begin(),
                                                                      ailments.begin() + 2)));
    bOk = bOk && seeds::Write(dir, "season_coaches", "league", MkLeague_CoachFile(league));
    MkLeague_tLeague two;
    two.aCoaches.assign(league.aCoaches.begin(), league.aCoaches.begin() + 2);
    bOk = bOk && seeds::Write(dir, "season_coaches", "two", MkLeague_CoachFile(two));
    return bOk ? 0 : 1;
}
