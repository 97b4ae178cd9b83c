// Club rankings by a key (see TeamSummary.h).

#include "src/stats_screens/TeamSummary.h"

#include <array>

#include "src/season/Franchise.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsTeamAccess.h"
#include "src/stats/StatsTeamDB.h"

namespace
{
// The club statistics the summary ranks a club by.
constexpr std::array<int, 11> _aTeamRankingKeys = {
    Stats_kPlayer_Avg_Key,  Stats_kPlayer_HR_Key,  Stats_kPlayer_H_Key,  Stats_kPlayer_R_Key,
    Stats_kPlayer_RBI_Key,  Stats_kPlayer_BB_Key,  Stats_kPlayer_SB_Key, Stats_kPitcher_ERA_Key,
    Stats_kPlayer_Wins_Key, Stats_kPitcher_SV_Key, Stats_kPitcher_SO_Key};
}  // namespace

// Works by re-sorting the shared club table and counting clubs until the one with the same s8INDEX
// turns up, so every call leaves the table in this key's order. Clubs with equal values get
// different places, as the sort happens to leave them.
int TeamSummary_GetTeamRanking2(int iKey, const Stats_tTeamDBForm* pTeam)
{
    constexpr int kNotMet = 30;
    if (pTeam == nullptr)
        return kNotMet;
    // The earned-run average is sorted the other way round so that the lowest figure gets place 1.
    if (iKey == Stats_kPitcher_ERA_Key)
        Stats_TeamDB_SortByKeyReverse(iKey);
    else
        Stats_TeamDB_SortByKey(iKey);
    int iRank = 0;
    for (Stats_tTeamDBForm** pp =
             Stats_TeamDB_GetNextTeam(nullptr, SearchCriteria_AllSearchCriteria, 0);
         pp != nullptr; pp = Stats_TeamDB_GetNextTeam(pp, SearchCriteria_AllSearchCriteria, 0))
    {
        ++iRank;
        if ((*pp)->s8INDEX == pTeam->s8INDEX)
            return iRank;
    }
    return kNotMet;
}

int TeamSummary_GetTeamRanking(int iKey)
{
    const int iTeam = Franchise_GetTeam();
    return TeamSummary_GetTeamRanking2(
        iKey, iTeam >= 0 && iTeam < STATS_TEAM_CLUB_CNT ? Stats_TeamDB_GetTeam(iTeam) : nullptr);
}

int TeamSummary_CalculateTeamRankings2(const Stats_tTeamDBForm* pTeam)
{
    int iSum = 0;
    // Each key costs a full sort and a walk. A null club counts 30 for every key, which gives the
    // lowest score, 16.
    for (int iKey : _aTeamRankingKeys)
        iSum += TeamSummary_GetTeamRanking2(iKey, pTeam);
    const int iKeys = static_cast<int>(_aTeamRankingKeys.size());
    // Both divisions drop their remainders, so near sums share a score: 22 gives 31 - 2 / 2 = 30,
    // and 33 gives 31 - 3 / 2 = 30 as well.
    return 31 - iSum / iKeys / 2;
}

int TeamSummary_CalculateTeamRankings()
{
    const int iTeam = Franchise_GetTeam();
    return TeamSummary_CalculateTeamRankings2(
        iTeam >= 0 && iTeam < STATS_TEAM_CLUB_CNT ? Stats_TeamDB_GetTeam(iTeam) : nullptr);
}
