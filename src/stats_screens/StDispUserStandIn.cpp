// The least of the statistics display that the user-records screens use, until the statistics
// pages are built: the user list's rows (the new-user row, then every slot), its columns, the
// high-score list's eight boards, each sorted by its key, and the texts of the second tendency
// pages, the challenge pages and the boards.

#include "src/stats_screens/StDisp.h"

#include "src/core/util/CallLog.h"
#include "src/movie/DMVSymbols.h"
#include "src/stats/StatsKeys.h"

#include <algorithm>
#include "src/stats/User.h"

#include <cstdarg>
#include <cstdio>

namespace
{

// The user leader boards, in the order the high-score screen steps through them.
constexpr int _aUserStandingKeys[] = {
    Stats_kUser_W_Key, Stats_kUser_L_Key,  Stats_kUser_WPct_Key,     Stats_kUser_Avg_Key,
    Stats_kUser_R_Key, Stats_kUser_HR_Key, Stats_kUser_DerbyAvg_Key, Stats_kUser_DerbyDistAvg_Key,
};
// The boards' column titles, in the same order.
constexpr const char* _apszBoardTitles[] = {"W", "L",  "WPCT",      "AVG",
                                            "R", "HR", "DERBY AVG", "DERBY DIST"};
static_assert(sizeof(_apszBoardTitles) / sizeof(_apszBoardTitles[0]) ==
              sizeof(_aUserStandingKeys) / sizeof(_aUserStandingKeys[0]));
constexpr const char* _apszPitchNames[] = {"FB", "SL", "CB", "CH", "SC",
                                           "KN", "SI", "SF", "CT", "ALL"};
int _nSubScrnInx = 0;
int _iColumn = 0;
void* _apPlayer[4] = {};

// Appends to a text cut to its size; answers the bytes now in it.
struct _tText
{
    char* p;
    int iSize;
    int n;
    [[gnu::format(printf, 2, 3)]] void Add(const char* pFormat, ...)
    {
        if (n >= iSize - 1)
            return;
        va_list args;
        va_start(args, pFormat);
        const int w = std::vsnprintf(p + n, size_t(iSize - n), pFormat, args);
        va_end(args);
        n = w < 0 ? n : std::min(n + w, iSize - 1);
    }
};

// Thousandths, 0 for no denominator.
int _Avg(int iNum, int iDen)
{
    return iDen > 0 ? int(0.5f + 1000.0f * float(iNum) / float(iDen)) : 0;
}

}  // namespace

void StDisp_SetColumnBar(int nStatsPage, int nPix)
{
    CallLog_Note("StDisp_SetColumnBar %d %s", nStatsPage, DMV_SymbolName(dmvSymbolType(nPix)));
}

void StDisp_ChangeColumn(int, int nDelta, int)
{
    _iColumn += nDelta;
}

int StDisp_ChangeSubScreenWSort(int, int nDelta, int nClamp)
{
    if (nClamp <= 0)
        return _nSubScrnInx;
    _nSubScrnInx += nDelta;
    if (_nSubScrnInx < 0)
        _nSubScrnInx = nClamp - 1;
    else if (_nSubScrnInx > nClamp - 1)
        _nSubScrnInx = 0;
    const int nKeys = int(sizeof(_aUserStandingKeys) / sizeof(_aUserStandingKeys[0]));
    User_SortByKey(_aUserStandingKeys[_nSubScrnInx % nKeys]);
    return _nSubScrnInx;
}

int StDisp_GetSubScreen(int)
{
    return _nSubScrnInx;
}

void* StDisp_GetDisplayRecord(int, int iRow)
{
    // Row 0 is the new-user row (the dummy user); rows 1..n the slots.
    if (iRow < 0 || iRow > User_GetTotalUserCnt())
        return nullptr;
    return User_GetUserByInx(iRow);
}

void StDisp_SetPlayer(int nStatsPage, void* pRecord)
{
    if (nStatsPage >= 0 && nStatsPage < 4)
        _apPlayer[nStatsPage] = pRecord;
}

void* StDisp_GetPlayer(int nStatsPage)
{
    return nStatsPage >= 0 && nStatsPage < 4 ? _apPlayer[nStatsPage] : nullptr;
}

int StDisp_GetFieldText(char* pText, int iSize, int nStatsPage, int)
{
    if (pText == nullptr || iSize <= 0)
        return 0;
    pText[0] = '\0';
    _tText t = {pText, iSize, 0};
    const int nScreen = StDisp_GetScreen(nStatsPage);
    if (nScreen == dmvsym_UR_BatTendencies2_Menu || nScreen == dmvsym_UR_BatTendencies2a_Menu)
    {
        const User_tBattingProfileData& prof = *User_GetCurrentProfile();
        t.Add("PITCH\tAB\tH\tTB\tAVG\n");
        for (int i = 0; i < 10; ++i)
            t.Add("%s\t%d\t%d\t%d\t%03d\n", _apszPitchNames[i], prof.aiABPerPitch[i],
                  prof.aiHPerPitch[i], prof.aiTBPerPitch[i],
                  std::min(999, _Avg(prof.aiHPerPitch[i], prof.aiABPerPitch[i])));
    }
    else if (nScreen == dmvsym_KSC_SingleGameAVG_Menu || nScreen == dmvsym_KSC_AVG_Menu)
    {
        const auto* pUser = static_cast<const User_tDBForm*>(StDisp_GetPlayer(nStatsPage));
        const User_tDBFormKSC* k = pUser != nullptr ? User_KSC_GetUserByUser(pUser) : nullptr;
        if (k != nullptr)
        {
            t.Add("USER\t%.12s\n", pUser->aGEN_NAME);
            t.Add("AB\t%d\nH\t%d\nHR\t%d\nR\t%d\nSB\t%d\n", k->s16STAT_AB, k->s16STAT_H,
                  k->s16STAT_HR, k->s16STAT_R, k->s16STAT_SB);
            t.Add("AVG\t%03d\nOPS\t%d\n", User_KSC_GetBAverage(k), User_KSC_GetOPS(k));
            t.Add("W\t%d\nL\t%d\nSO\t%d\n", k->s16PSTAT_W, k->s16PSTAT_L, k->s16PSTAT_SO);
        }
    }
    else if (nScreen == dmvsym_UR_Highscores_Menu)
    {
        const int nKeys = int(sizeof(_aUserStandingKeys) / sizeof(_aUserStandingKeys[0]));
        const int iBoard = _nSubScrnInx % nKeys;
        const int iKey = _aUserStandingKeys[iBoard];
        User_SortByKey(iKey);
        t.Add("RANK\tUSER\t%s\n", _apszBoardTitles[iBoard]);
        int iRank = 0;
        for (int i = 0; User_tDBForm* u = User_GetSorted(i); ++i)
        {
            if (u->s16INDEX < 1)
                continue;  // empty slots are not on the board
            if (User_FieldIsAnInt(iKey))
                t.Add("%d\t%.12s\t%d\n", ++iRank, u->aGEN_NAME,
                      int(User_GetIntFieldByKey(u, iKey)));
            else
                t.Add("%d\t%.12s\t%.3f\n", ++iRank, u->aGEN_NAME,
                      double(User_GetFloatFieldByKey(u, iKey)));
        }
    }
    return t.n;
}
