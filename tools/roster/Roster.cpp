// roster: prints a club's major-league roster from the sample league.
//
//   roster [--seed N] [--team N]
//
// The league comes from the generator's bytes for the seed (the same bytes the sample disc
// carries), loaded through the player database exactly as the game loads it.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "src/stats/StatsDB.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/StatsViews.h"
#include "tools/mkdisc/league/League.h"

namespace
{
const char* _PositionName(const Stats_tDBForm* p)
{
    static const char* const apszPos[] = {"?", "P", "C", "1B", "2B", "3B", "SS", "LF", "CF", "RF", "DH"};
    if (p->s8GEN_POSITION == 1)
    {
        switch (p->cPITCH_ROLE)
        {
        case 'S':
            return "SP";
        case 'C':
            return "CL";
        case 'U':
            return "SU";
        case 'L':
            return "LR";
        case 'M':
            return "MR";
        default:
            return "RP";
        }
    }
    const int i = p->s8GEN_POSITION;
    return (i >= 0 && i <= 10) ? apszPos[i] : "?";
}

int _Usage()
{
    std::fprintf(stderr, "usage: roster [--seed N] [--team 0..29]\n");
    return 2;
}

bool _ParseInt(const char* psz, long lo, long hi, long& rOut)
{
    char* pEnd = nullptr;
    const long v = std::strtol(psz, &pEnd, 10);
    if (pEnd == psz || *pEnd != 0 || v < lo || v > hi)
    {
        return false;
    }
    rOut = v;
    return true;
}

std::vector<uint8_t> _teamImage;
std::vector<uint8_t> _region;
} // namespace

int main(int argc, char** argv)
{
    long nSeed = MKLEAGUE_DEFAULT_SEED;
    long iTeam = 0;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc)
        {
            if (!_ParseInt(argv[++i], 0, 0xFFFFFFFFL, nSeed))
                return _Usage();
        }
        else if (std::strcmp(argv[i], "--team") == 0 && i + 1 < argc)
        {
            if (!_ParseInt(argv[++i], 0, STATS_TEAM_CLUB_CNT - 1, iTeam))
                return _Usage();
        }
        else
        {
            return _Usage();
        }
    }

    const MkLeague_tLeague league = MkLeague_Generate(static_cast<uint32_t>(nSeed));
    const std::vector<uint8_t> players = MkLeague_PlayerFile(league);
    _teamImage = MkLeague_TeamFile(league);
    if (!Stats_CheckRecordFile("TeamDB.bin", _teamImage.data(), static_cast<uint32_t>(_teamImage.size()),
                               STATS_TEAM_RECORD_SIZE, 255))
    {
        return 1;
    }
    Stats_pTeamDB = reinterpret_cast<Stats_tTeamDBForm*>(_teamImage.data() + STATS_DB_HEADER_SIZE);
    _region.resize(players.size() + STATS_CAREER_POOL_SIZE);
    if (!Stats_LoadFromMemory(players.data(), static_cast<uint32_t>(players.size()), _region.data(),
                              static_cast<uint32_t>(_region.size())))
    {
        return 1;
    }

    const Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(static_cast<int>(iTeam));
    std::printf("%s %s (%.4s), division %.2s, stadium %d; %u players in the league\n", pTeam->aLOCATION,
                pTeam->aNAME, reinterpret_cast<const char*>(pTeam->aABREVIATION),
                reinterpret_cast<const char*>(pTeam->aDIVISION), pTeam->s8STADIUM_INDEX, Stats_GetMasterRecordCnt());

    Stats_SortDBByKey(Stats_kPlayer_Pos_Key);
    Stats_SetAccessValueByKey(SearchCriteria_MajorsOnTeam, Stats_kPlayer_Team_Key, static_cast<uint32_t>(iTeam));
    std::printf("%-3s %-4s %-23s %3s %3s %3s %4s %5s %5s %5s %5s %6s\n", "No", "Pos", "Name", "B/T", "Age", "Ovr",
                "ID", "Cont", "Power", "Speed", "Stam", "Salary");
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_MajorsOnTeam, 0); pp != nullptr;
         pp = Stats_FindNextPlayer(pp, SearchCriteria_MajorsOnTeam, 0))
    {
        Stats_tDBForm* p = *pp;
        std::printf("%-3.2s %-4s %-23s %c/%c %3d %3d %4d %5d %5d %5d %5d %6d\n",
                    reinterpret_cast<const char*>(p->aGEN_NUMBER), _PositionName(p),
                    reinterpret_cast<const char*>(Stats_GetIntFieldByKey(p, Stats_kPlayer_FullName_Key)),
                    p->cGEN_BATS, p->cGEN_THROWS, static_cast<int>(Stats_GetIntFieldByKey(p, Stats_kPlayer_Age_Key)),
                    p->s8GEN_RATING, static_cast<int>(Stats_GetIntFieldByKey(p, Stats_kPlayer_ID_Key)),
                    p->s8HITTING_RHP, p->s8HITTING_POWER_RHP, p->s8RUNNING_SPEED,
                    static_cast<int>(Stats_GetIntFieldByKey(p, Stats_kPitcher_Rating_Stamina)),
                    static_cast<int>(Stats_GetIntFieldByKey(p, Stats_kPlayer_Salary_Key)));
    }
    Stats_SetAccessValueByKey(SearchCriteria_MinorSearchCriteria2, Stats_kPlayer_Team_Key, static_cast<uint32_t>(iTeam));
    std::printf("%d minor leaguers\n", Stats_FindPlayerCnt(nullptr, SearchCriteria_MinorSearchCriteria2, 0));
    return 0;
}
