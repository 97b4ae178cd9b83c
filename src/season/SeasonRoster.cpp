// Roster upkeep of the season: the cost and effect of releasing a player during the season,
// and a player's loyalty to his club.

#include "src/season/SeasonRoster.h"

#include "src/season/Season.h"
#include "src/season/SeasonRecords.h"
#include "src/season/SeasonServices.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsTeamDB.h"

namespace
{
// The share of the regular season gone, 0..1; a season whose first and last days coincide is
// all gone once it has started.
float _ShareGone(const Season_tSeason* s)
{
    const int iSpan = _dayInYear(&s->endOfRegularSeason) - _dayInYear(&s->openningDate);
    const int iGone = _dayInYear(&s->todaysDate) - _dayInYear(&s->openningDate);
    if (iSpan <= 0)
        return iGone > 0 ? 1.0f : 0.0f;
    return static_cast<float>(iGone) / static_cast<float>(iSpan);
}

void _Release(Stats_tDBForm* pStats, float fCost, bool bCharge)
{
    Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(pStats->s8GEN_TEAMINX);
    if (bCharge && pTeam != nullptr)
        pTeam->fGEN_CASH_ON_HAND = pTeam->fGEN_CASH_ON_HAND - fCost;
    Season_AddToNewsLog(Season_kNews_Released, Season_GetDate(), pStats, pStats->s8GEN_TEAMINX);
    Stats_SetTeam(pStats, -1);
}
}  // namespace

float Season_CalculateReleaseCost(Stats_tDBForm* pStats)
{
    const Season_tSeason* s = Season_GetCurrentSeason();
    if (s == nullptr || pStats == nullptr)
        return 0.0f;
    const float fSalary = static_cast<float>(pStats->s16GEN_SALARY);
    float fCost = 0.75f * fSalary * (1.0f - _ShareGone(s));
    if (pStats->s8GEN_CONTRACT_LENGTH >= 2)
        fCost = fCost + 0.5f * fSalary * static_cast<float>(pStats->s8GEN_CONTRACT_LENGTH - 1);
    return fCost;
}

unsigned char Season_MustReleasePlayer(Stats_tDBForm* pStats)
{
    return Season_GetCurrentSeason() != nullptr && pStats != nullptr &&
                   pStats->s8GEN_LEAGUE_DESIGNATION == 1 && pStats->s8GEN_AGE >= 30 &&
                   Season_CalculateReleaseCost(pStats) >= 1.0f
               ? 1
               : 0;
}

void Season_ReleasePlayer(Stats_tDBForm* pStats, float fCost)
{
    if (pStats != nullptr)
        _Release(pStats, fCost, Finance_GetFinanceMode() != 0);
}

void Season_ReleasePlayer2(Stats_tDBForm* pStats)
{
    if (pStats == nullptr)
        return;
    _Release(pStats, Season_CalculateReleaseCost(pStats), Franchise_IsFranchiseMode() != 0);
    pStats->s16GEN_BACKUP_VS_RHP = pStats->s16GEN_BACKUP_VS_RHP_DH = -1;
    pStats->s16GEN_BACKUP_VS_LHP = pStats->s16GEN_BACKUP_VS_LHP_DH = -1;
    pStats->s8GEN_PERCENT_START_VS_RHP = pStats->s8GEN_PERCENT_START_VS_RHP_DH = 0;
    pStats->s8GEN_PERCENT_START_VS_LHP = pStats->s8GEN_PERCENT_START_VS_LHP_DH = 0;
}

int Season_GetPlayerLoyaltyToTeam(Stats_tDBForm* pStats)
{
    if (pStats == nullptr || pStats->s8GEN_LEAGUE_DESIGNATION < 1 || pStats->s8GEN_TEAMINX < 0)
        return 0;
    const Season_tSeason* s = Season_GetCurrentSeason();
    if (Franchise_IsFranchiseMode() && Coach_IsCoachingOn() && s != nullptr &&
        Season_DateKey(s->todaysDate) < Season_DateKey(s->endOfRegularSeason))
    {
        if (Coach_tDBForm* pCoach = Coach_GetCoach(pStats->s8GEN_TEAMINX, Coach_kHeadCoach))
            return pStats->s8GEN_LOYALTY_TO_TEAM + Coach_GetCoachTimeOffBonus(pCoach);
    }
    return pStats->s8GEN_LOYALTY_TO_TEAM;
}
