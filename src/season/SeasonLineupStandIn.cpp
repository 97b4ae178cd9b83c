// The least of the transactions that the lineup module calls, until they are built.

#include "src/season/SeasonServices.h"
#include "src/shell/Lineup.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsViews.h"

// Walks the healthy players matching club, level and side and returns the one rated highest for
// nPos, or null when nobody fits.
Stats_tDBForm* Transactions_FindBestReplacementPlayer(int iTeamInx, uint8_t nPos, int bFromMajors)
{
    Stats_tAccessInfo* pList = SearchCriteria_HealthyPlayers;
    Stats_SetAccessValueByKey(pList, Stats_kPlayer_Team_Key, uint32_t(iTeamInx));
    Stats_SetAccessValueByKey(pList, Stats_kPlayer_MajorMinor_Key, bFromMajors ? 0 : 1);
    const int iSide = Lineup_GetTeamSide(iTeamInx);
    Stats_SetAccessValueByKey(pList, Stats_kPlayer_Side_Key, uint32_t(iSide < 0 ? 0 : iSide));
    Stats_tDBForm* pBest = nullptr;
    int iBest = -1;
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, pList, 0); pp != nullptr;
         pp = Stats_FindNextPlayer(pp, pList, 0))
    {
        Stats_tDBForm* p = *pp;
        // Pitchers are matched only with pitchers and fielders only with fielders; anyone who
        // already has a position in either lineup is passed over.
        if ((nPos == GEvt_kPitcher) != (p->s8GEN_POSITION == GEvt_kPitcher) ||
            Lineup_GetPositionFromPlayer(0, p) != GEvt_kNullID ||
            Lineup_GetPositionFromPlayer(1, p) != GEvt_kNullID)
            continue;
        const int iValue = nPos == GEvt_kPitcher ? p->s8GEN_RATING : _RatingAtPosition(p, nPos);
        // The strict comparison from -1 keeps the first of equal players and lets a rating of 0
        // win.
        if (iValue > iBest)
        {
            iBest = iValue;
            pBest = p;
        }
    }
    return pBest;
}
