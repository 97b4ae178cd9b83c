// The player statistics pages of the exhibition, season, franchise and tournament screens: one
// row per player of the slot's list with the slot's print fields, coloured by club status and
// injury; after the season, only the players whose last stored season is this franchise year.

#include "src/season/Franchise.h"
#include "src/stats/StatsCareer.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsKeys.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"

namespace
{
// Prints row r (record pStats) with the slot's fields and appends it to the field's text.
void _AppendPlayerRow(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage, int r,
                      Stats_tDBForm* pStats)
{
    char aLine[StDisp_kLineBytes];
    _iCurrentPrintRow = pSPage->nRecord + r;
    _PrintStatsData(aLine, r, pSPage->pPrintFields, pSPage, pStats, _MajorMinorColumnColorFunc);
    _AppendText(pStr, nStrLen, aLine);
}

// The pool index of the player's last stored season, or -1, and in *pnPlace its place in the
// chain (the career keys number seasons so): the chain is followed while its seasons exist, at
// most the pool's size of links (a damaged chain may loop).
int _LastStoredSeason(const Stats_tDBForm* pStats, int* pnPlace)
{
    int iLast = -1;
    int i = pStats->s16GEN_CAREER_STATS_INDEX;
    for (int n = 0; i >= 0 && n < STATS_CAREER_POOL_CNT; ++n)
    {
        const Stats_tCareerStats* c = Stats_GetCareerStats(i);
        if (c == nullptr)
            break;
        iLast = i;
        *pnPlace = n;
        i = c->s16NextIndex;
    }
    return iLast;
}
}  // namespace

int _MajorMinorColumnColorFunc(void* pStats, Stats_tAccessKey, int, _tStatsPageInfo* pSPage,
                               int iRow, int iCol)
{
    auto* p = static_cast<Stats_tDBForm*>(pStats);
    if (p == nullptr)
        return StDisp_kWhite;
    if (p->s8GEN_TIME_INJURED >= 1)
        return StDisp_kRed;
    const bool bMajor = Stats_GetIntFieldByKey(p, Stats_kPlayer_MajorMinor_Key) != 0;
    if (pSPage != nullptr && (iRow == pSPage->nRow || iCol == pSPage->nColumn))
        return bMajor ? StDisp_kYellow : StDisp_kDarkYellow;
    return bMajor ? StDisp_kWhite : StDisp_kGrey;
}

void _MakePlayerStatsScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                            dmvSymbolType nField)
{
    if (nField != dmvsym_StatsDisp_Field || pStr == nullptr || pSPage == nullptr ||
        pSPage->pRuler == nullptr)
        return;
    for (int r = 0; r < pSPage->pRuler->iRowCnt; ++r)
        if (Stats_tDBForm* p = StDisp_GetDisplayRecord2(pSPage->iScreenInx, r, nullptr))
            _AppendPlayerRow(pStr, nStrLen, pSPage, r, p);
}

void _MakePlayerStatsScreen2(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                             dmvSymbolType nField)
{
    if (nField != dmvsym_StatsDisp_Field || pStr == nullptr || pSPage == nullptr ||
        pSPage->pRuler == nullptr)
        return;
    const bool bPitching = pSPage->pToggleFields != nullptr && pSPage->pToggleFields->iInx == 1;
    const int iYear = Franchise_GetYear();
    int nPrinted = 0;
    for (int r = 0; nPrinted < pSPage->pRuler->iRowCnt; ++r)
    {
        Stats_tDBForm* p = StDisp_GetDisplayRecord2(pSPage->iScreenInx, r, nullptr);
        if (p == nullptr)
            break;
        if (bPitching != (p->s8GEN_POSITION == 1))
            continue;
        int nPlace = 0;
        const int iLast = _LastStoredSeason(p, &nPlace);
        if (iLast < 0)
            continue;
        StDisp_SetCurrentCareerIndex(nPlace, StDisp_GetIsHistoricalCareerIndex());
        if (Stats_GetCareerStats(iLast)->s16Year != iYear)
            continue;
        _AppendPlayerRow(pStr, nStrLen, pSPage, r, p);
        ++nPrinted;
    }
}
