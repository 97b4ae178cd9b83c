/*
 * Registers callbacks that make the season's members of the sample disc. Schedules go into one
 * container; the simulation tables and the injury table go into another, next to each other. Each
 * callback writes its member's bytes into the vector it is given. The schedule callbacks draw on
 * one shared set of clubs, so the schedules of all lengths agree on divisions and time zones.
 */
#include "tools/mkdisc/season/Register.h"

#include <memory>

#include "tools/mkdisc/disc/Content.h"
#include "tools/mkdisc/league/League.h"
#include "tools/mkdisc/season/Injuries.h"
#include "tools/mkdisc/season/Schedule.h"
#include "tools/mkdisc/season/SimTables.h"

void MkDisc_Register_season(MkDisc_tContent* pContent)
{
    // The league's clubs are generated once, on the first member the disc build asks for.
    auto pTeams = std::make_shared<std::vector<Stats_tTeamDBForm>>();
    for (int i = 0; i < SEASON_LENGTH_CNT; ++i)
    {
        const int iGameCnt = _aScheduleGameCnt[i];
        MkDisc_RegisterMember(pContent, "STATS\\SCHEDULE.BIN", _aScheduleFileNames[i],
                              [pTeams, iGameCnt](std::vector<uint8_t>* pOut)
                              {
                                  // An empty vector means no schedule callback has run yet. The
                                  // shared pointer captured by value keeps the clubs alive after
                                  // registration returns. Nothing locks the test and fill, so
                                  // these callbacks must run one at a time.
                                  if (pTeams->empty())
                                      *pTeams = MkLeague_Generate(MKLEAGUE_DEFAULT_SEED).aTeams;
                                  *pOut = MkSchedule_File(MkSchedule_Build(*pTeams, iGameCnt));
                                  return !pOut->empty();
                              });
    }
    for (int i = 0; i < Sim_kTableCnt; ++i)
    {
        const Sim_tTable iTable = static_cast<Sim_tTable>(i);
        MkDisc_RegisterMember(pContent, "STATS\\STATS.BIN", Sim_apszTableNames[i],
                              [iTable](std::vector<uint8_t>* pOut)
                              {
                                  *pOut = MkSim_TableFile(iTable);
                                  return true;
                              });
    }
    MkDisc_RegisterMember(pContent, "STATS\\STATS.BIN", INJURY_FILE_NAME,
                          [](std::vector<uint8_t>* pOut)
                          {
                              *pOut = MkInjury_File(MkInjury_Table());
                              return true;
                          });
}
