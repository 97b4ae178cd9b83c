#pragma once
// A current season for tests that need one without the disc: a record with a March 31 to
// September 28 calendar, no schedule, the first-year record book, and the news log in a region
// of its own, attached the way a loaded save is.

#include <cstring>
#include <vector>

#include "src/season/Franchise.h"
#include "src/season/Season.h"
#include "src/season/SeasonRecords.h"
#include "src/shell/ShellGame.h"

// Fills a season record as SeasonTest_Start's and gives it a fresh news log.
inline void SeasonTest_Fill(Season_tSeason& s, int iGameCnt)
{
    static _tNewsData news;
    std::memset(&s, 0, sizeof(s));
    s.iGameCnt = iGameCnt;
    s.openningDate = {1, 2, 31, 1, 0};
    s.endOfRegularSeason = {0, 8, 28, 1, 2359};
    s.endOfRegularSeasonAM = {0, 8, 28, 1, 0};
    s.startOfPostSeason = {2, 8, 30, 1, 2359};
    s.todaysDate = s.openningDate;
    s.pCurrentMatchup = -1;
    s.pLastSimMatchup = -1;
    for (int i = 0; i < SEASON_CLUB_CNT; ++i)
    {
        s.aTeamList[i].iTeamInx = i;
        s.apTeams[i] = -1;
        for (Season_tResignPlayer& r : s.aTeamFreeAgents[i])
            r.pStats = -1;
    }
    std::memset(&news, 0, sizeof(news));  // the section filter too, not only the ring
    _seasonCBHInfo.pNews = reinterpret_cast<uint8_t*>(&news);
    Season_ClearNewsLog();
}

inline Season_tSeason* SeasonTest_Start(int iGameCnt = 162)
{
    static Season_tSeason s;
    SeasonTest_Fill(s, iGameCnt);
    if (!Season_Reload(&s))
        return nullptr;
    _InitMLBRecords();
    return &s;
}

// A current franchise: SeasonTest_Start's season inside a franchise record of the club, the shell
// set to the franchise mode, attached the way a loaded save is; then set to the year (any year,
// for tests of the queries). Season_ResetServices ends it.
inline Franchise_tFranchise* FranchiseTest_Start(int iYear = SEASON_FIRST_YEAR, int iTeam = 0,
                                                 int iGameCnt = 162)
{
    static Franchise_tFranchise f;
    std::memset(&f, 0, sizeof(f));
    SeasonTest_Fill(f.season, iGameCnt);
    f.iYear = SEASON_FIRST_YEAR;
    f.team.iTeamInx = iTeam;
    std::memset(f.iTeamMedallions, FRANCHISE_NO_MEDALLION, sizeof(f.iTeamMedallions));
    Preg_ShellGameSettings.nGameType = Preg_Franchise_GameType;
    if (!Franchise_Reload(&f))
        return nullptr;
    _InitMLBRecords();
    f.iYear = static_cast<int16_t>(iYear);
    return &f;
}

// Makes a record of the year and club the active franchise without touching the current season,
// the shell set to the franchise mode; Season_ResetServices ends it.
inline Franchise_tFranchise* FranchiseTest_Use(int iYear, int iTeam = 0)
{
    static Franchise_tFranchise f;
    std::memset(&f, 0, sizeof(f));
    f.iYear = static_cast<int16_t>(iYear);
    f.team.iTeamInx = iTeam;
    Preg_ShellGameSettings.nGameType = Preg_Franchise_GameType;
    _pThisFranchise = &f;
    return &f;
}

// No franchise and the shell in no mode; the current season stays.
inline void FranchiseTest_End()
{
    Franchise_Close();
    Preg_ShellGameSettings.nGameType = Preg_Null_GameType;
}

// Moves the current season's date to the end of its regular season (or back to opening day).
inline void SeasonTest_SetOver(bool bOver)
{
    if (Season_tSeason* s = Season_GetCurrentSeason())
        s->todaysDate = bOver ? s->endOfRegularSeason : s->openningDate;
}

// The news items oldest first.
inline std::vector<Season_tNews> SeasonTest_News()
{
    std::vector<Season_tNews> v;
    const int iSection = Season_GetNewsSection();
    Season_SetNewsSection(_kNewsSection_All);
    for (int i = 0; const Season_tNews* n = Season_GetPrintNewsRecord(i, SEASON_NEWS_ALL_TEAMS, 0);
         ++i)
        v.insert(v.begin(), *n);
    Season_SetNewsSection(iSection);
    return v;
}
