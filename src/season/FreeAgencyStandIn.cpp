// The least of free agency that the roster rules and minor leagues call, until the franchise's
// free agency is built.

#include "src/season/Minors.h"
#include "src/season/RosterServices.h"
#include "src/season/Season.h"
#include "src/season/SeasonRecords.h"
#include "src/season/SeasonServices.h"
#include "src/season/TransactionsInternal.h"
#include "src/stats/StatsTeamDB.h"

namespace
{
// Whether a free agent plays a position (-1 closer, 0 reliever, 1 starter, 2..10 a fielder).
bool _PlaysPosition(const Stats_tDBForm* p, int iPosition)
{
    if (iPosition <= 1)
    {
        if (!_IsPitcher(p))
            return false;
        const char cWanted = iPosition == 1 ? 'S' : iPosition == -1 ? 'C' : 0;
        if (cWanted != 0)
            return p->cPITCH_ROLE == cWanted;
        return p->cPITCH_ROLE != 'S' && p->cPITCH_ROLE != 'C';
    }
    return p->s8GEN_POSITION == iPosition;
}
}  // namespace

Stats_tDBForm* FA_FindBestFreeAgent(int iPosition, int)
{
    Stats_tDBForm* pBest = nullptr;
    _ForEachPlayer(
        [&](Stats_tDBForm* p)
        {
            if (_IsFreeAgent(p) && _PlaysPosition(p, iPosition) &&
                (pBest == nullptr || p->s8GEN_RATING > pBest->s8GEN_RATING))
                pBest = p;
        });
    return pBest;
}

void FA_Sign(Stats_tDBForm* pStats, int iTeamIndex, int bMajor)
{
    if (pStats == nullptr || !_IsClub(iTeamIndex))
        return;
    Stats_SetTeam(pStats, iTeamIndex);
    pStats->s8GEN_LEAGUE_DESIGNATION = bMajor ? 1 : 0;
    pStats->s8GEN_TIME_LEFT_ON_DL = 0;
    pStats->s8GEN_LOYALTY_TO_TEAM = 0;
    pStats->s8GEN_LOYALTY_TO_PLAYER = 0;
    pStats->s8GEN_YEARS_TEAM = 0;
    if (pStats->s8GEN_CONTRACT_LENGTH < 1)
        pStats->s8GEN_CONTRACT_LENGTH = 1;
    // A newcomer starts in no lineup and no rotation; the club's rebuild places him.
    pStats->s8STARTING_POSITION_RHP = pStats->s8STARTING_POSITION_RHP_DH = 0;
    pStats->s8STARTING_POSITION_LHP = pStats->s8STARTING_POSITION_LHP_DH = 0;
    pStats->s8HITTING_LINEUP_VS_RHP = pStats->s8HITTING_LINEUP_VS_RHP_DH = 0;
    pStats->s8HITTING_LINEUP_VS_LHP = pStats->s8HITTING_LINEUP_VS_LHP_DH = 0;
    pStats->s8GEN_PERCENT_START_VS_RHP = pStats->s8GEN_PERCENT_START_VS_RHP_DH = 0;
    pStats->s8GEN_PERCENT_START_VS_LHP = pStats->s8GEN_PERCENT_START_VS_LHP_DH = 0;
    pStats->s16GEN_BACKUP_VS_RHP = pStats->s16GEN_BACKUP_VS_RHP_DH = -1;
    pStats->s16GEN_BACKUP_VS_LHP = pStats->s16GEN_BACKUP_VS_LHP_DH = -1;
    pStats->s8STARTING_PITCHING_ORDER = 0;
    Season_AddToNewsLog(Season_kNews_AcquiredFA, Season_GetDate(), pStats, iTeamIndex);
    if (!bMajor && _CountMinors(iTeamIndex) >= 19)
        Minors_Balance(iTeamIndex);
}
