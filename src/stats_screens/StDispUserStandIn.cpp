// The least of the user-record pages, until they are built: the high-score list's eight board
// keys, and page makers for the texts of the second tendency pages, the challenge pages and the
// boards.

#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"

#include "src/movie/DMVSymbols.h"
#include "src/stats/StatsKeys.h"

#include <algorithm>
#include "src/stats/User.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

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

int _GetUserStandingKey(int i)
{
    const int nKeys = int(sizeof(_aUserStandingKeys) / sizeof(_aUserStandingKeys[0]));
    return _aUserStandingKeys[((i % nKeys) + nKeys) % nKeys];
}

namespace
{

// The per-pitch-type lines of the profile last built.
void _TendencyLines(_tText& t)
{
    const User_tBattingProfileData& prof = *User_GetCurrentProfile();
    t.Add("PITCH\tAB\tH\tTB\tAVG\n");
    for (int i = 0; i < 10; ++i)
        t.Add("%s\t%d\t%d\t%d\t%03d\n", _apszPitchNames[i], prof.aiABPerPitch[i],
              prof.aiHPerPitch[i], prof.aiTBPerPitch[i],
              std::min(999, _Avg(prof.aiHPerPitch[i], prof.aiABPerPitch[i])));
}

// The challenge totals of the page's user.
void _ChallengeLines(_tText& t, const _tStatsPageInfo* pSPage)
{
    const auto* pUser = reinterpret_cast<const User_tDBForm*>(pSPage->pPlayerStats);
    const User_tDBFormKSC* k = pUser != nullptr ? User_KSC_GetUserByUser(pUser) : nullptr;
    if (k == nullptr)
        return;
    t.Add("USER\t%.12s\n", pUser->aGEN_NAME);
    t.Add("AB\t%d\nH\t%d\nHR\t%d\nR\t%d\nSB\t%d\n", k->s16STAT_AB, k->s16STAT_H, k->s16STAT_HR,
          k->s16STAT_R, k->s16STAT_SB);
    t.Add("AVG\t%03d\nOPS\t%d\n", User_KSC_GetBAverage(k), User_KSC_GetOPS(k));
    t.Add("W\t%d\nL\t%d\nSO\t%d\n", k->s16PSTAT_W, k->s16PSTAT_L, k->s16PSTAT_SO);
}

_tText _Text(char* pStr, unsigned int nStrLen)
{
    const int n = int(std::strlen(pStr));
    return {pStr, int(nStrLen), n};
}

}  // namespace

void _MakeUserBattingTendencies2(char* pStr, unsigned int nStrLen, _tStatsPageInfo*, dmvSymbolType)
{
    _tText t = _Text(pStr, nStrLen);
    _TendencyLines(t);
}

void _MakeUserBattingTendencies2a(char* pStr, unsigned int nStrLen, _tStatsPageInfo*, dmvSymbolType)
{
    _tText t = _Text(pStr, nStrLen);
    _TendencyLines(t);
}

void _MakeKSCAvgStatsScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                            dmvSymbolType)
{
    _tText t = _Text(pStr, nStrLen);
    _ChallengeLines(t, pSPage);
}

void _MakeKSCSingleGameStatsScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                                   dmvSymbolType)
{
    _tText t = _Text(pStr, nStrLen);
    _ChallengeLines(t, pSPage);
}

// The board of the page's sub-screen with its users in order.
void _MakeUserLeadersScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                            dmvSymbolType)
{
    _tText t = _Text(pStr, nStrLen);
    const int nKeys = int(sizeof(_aUserStandingKeys) / sizeof(_aUserStandingKeys[0]));
    const int iBoard = ((pSPage->nSubScrnInx % nKeys) + nKeys) % nKeys;
    const int iKey = _aUserStandingKeys[iBoard];
    User_SortByKey(iKey);
    t.Add("RANK\tUSER\t%s\n", _apszBoardTitles[iBoard]);
    int iRank = 0;
    for (int i = 0; User_tDBForm* u = User_GetSorted(i); ++i)
    {
        if (u->s16INDEX < 1)
            continue;  // empty slots are not on the board
        if (User_FieldIsAnInt(iKey))
            t.Add("%d\t%.12s\t%d\n", ++iRank, u->aGEN_NAME, int(User_GetIntFieldByKey(u, iKey)));
        else
            t.Add("%d\t%.12s\t%.3f\n", ++iRank, u->aGEN_NAME,
                  double(User_GetFloatFieldByKey(u, iKey)));
    }
}
