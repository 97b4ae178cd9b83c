// The end-of-season and summary screens: the team summary with its scrolling rankings and
// leaders text and the club panel, the team medallions, the individual awards with their
// position steps, the award contenders by award and league, and the player performance screen.

#include "src/stats_screens/TeamSummary.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "src/core/memory/Mem.h"
#include "src/movie/DMV.h"
#include "src/movie/Font.h"
#include "src/movie/PPix.h"
#include "src/movie/ScrollText.h"
#include "src/season/Finance.h"
#include "src/season/Franchise.h"
#include "src/season/FranchiseAwards.h"
#include "src/season/Season.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsCalc.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsDerived.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsTeamAccess.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/StatsViews.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"

namespace
{
// Paired by index with _aTeamRankingNames, so a key added, removed or moved here needs the same
// change there.
constexpr std::array<Stats_tAccessKey, 11> _aTeamRankingKeys = {
    Stats_kPlayer_Avg_Key,  Stats_kPlayer_HR_Key,  Stats_kPlayer_H_Key,  Stats_kPlayer_R_Key,
    Stats_kPlayer_RBI_Key,  Stats_kPlayer_BB_Key,  Stats_kPlayer_SB_Key, Stats_kPitcher_ERA_Key,
    Stats_kPlayer_Wins_Key, Stats_kPitcher_SV_Key, Stats_kPitcher_SO_Key};
constexpr std::array<const char*, 11> _aTeamRankingNames = {"AVG", "HR",  "H", "R",  "RBI", "BB",
                                                            "SB",  "ERA", "W", "SV", "SO"};

// Paired by index with _aPlayerRankingNames in the same way. These are the player keys of the
// leaders part, which has doubles and triples besides the club keys.
constexpr std::array<Stats_tAccessKey, 13> _aPlayerRankingKeys = {
    Stats_kPlayer_Avg_Key, Stats_kPlayer_HR_Key,   Stats_kPlayer_H_Key,    Stats_kPlayer_2B_Key,
    Stats_kPlayer_3B_Key,  Stats_kPlayer_R_Key,    Stats_kPlayer_RBI_Key,  Stats_kPlayer_BB_Key,
    Stats_kPlayer_SB_Key,  Stats_kPitcher_ERA_Key, Stats_kPlayer_Wins_Key, Stats_kPitcher_SV_Key,
    Stats_kPitcher_SO_Key};
constexpr std::array<const char*, 13> _aPlayerRankingNames = {
    "AVG", "HR", "H", "2B", "3B", "R", "RBI", "BB", "SB", "ERA", "W", "SV", "SO"};

constexpr const char* _aMedallionNames[] = {"Batting Champs",
                                            "Pitching Aces",
                                            "Great Gloves",
                                            "Super Sluggers",
                                            "Speed Demons",
                                            "Strikeout Kings",
                                            "Black and Blue",
                                            "Dominant Team",
                                            "Cellar Dweller",
                                            "Big Spenders",
                                            "Tightwad",
                                            "Thrifty Award",
                                            "Manager of the Year",
                                            "Salesman of the Year",
                                            "Executive of the Year",
                                            "AL Champions",
                                            "NL Champions",
                                            "World Series Champs",
                                            nullptr};

// Three columns, for the stat, value and rank that _MakeLeadersText separates with tabs.
const StDisp_tRuler _aTeamRankingsRuler = {3, 0, 0, 1, 0, {15, 90, 150}, {-1, 0, 0}, nullptr};
const StDisp_tRuler _aTeamSummaryRuler = {2, 0, 0, 1, 0, {30, 240}, {-1, 0}, nullptr};

constexpr int _kAwardCnt = 22;
// The two rows with a winner for each position. Row plus position step gives the award number:
// gloves are 4 + 0..8 = 4..12, and bats are 5 + 9 + 0..7 = 14..21.
constexpr int _kGoldGloveRow = 4;
constexpr int _kSilverSluggerRow = 5;

// The module's state.
int _iCurrentAward = 0;
int _iCurrentLeague = 0;
// Position step of the individual awards screen, 0..8 on the glove row and 0..7 on the bat row. It
// must be 0 on the other rows, because it is added to the row to choose the picture.
int _iCurrentSubAward = 0;
// Nonzero for the career view of the summary panel. The triggers toggle it on the franchise
// screens and each visit starts with it cleared.
int _bCareer = 0;
// Belongs to the heap mark and has no free of its own, so it may be used only while _bTextHeld is
// set.
char* _pLeaderText = nullptr;
// The heap mark of the summary's text is held from the first frame of a visit to its end.
bool _bTextHeld = false;
// The franchise year whose postseason medallions and loyalties the team awards screen settled.
int _iPostSeasonYear = -1;

// The four screen events carry the screen's symbol in field, while the other messages carry it in
// subSectionID and use field for the item asked about. Each handler calls this first to decide
// whether a message is its own.
dmvSymbolType _ScreenOf(const DMV_CallBackInfo* p)
{
    const bool bScreenEvent = p->action == dmvsym_firstOfScreen ||
                              p->action == dmvsym_startOfScreen ||
                              p->action == dmvsym_endOfScreen || p->action == dmvsym_startOfFrame;
    return bScreenEvent ? p->field : p->subSectionID;
}

// Null when no valid club is chosen, so callers must test the result before reading from it.
Stats_tTeamDBForm* _UserClub()
{
    const int iTeam = Franchise_GetTeam();
    return iTeam >= 0 && iTeam < STATS_TEAM_CLUB_CNT ? Stats_TeamDB_GetTeam(iTeam) : nullptr;
}

// The user's club has played every game of the season's schedule.
bool _SeasonComplete(const Stats_tTeamDBForm* t)
{
    const Season_tSeason* s = Season_GetCurrentSeason();
    // The test for a positive game count keeps an empty schedule from passing as complete with 0
    // wins + 0 losses == 0.
    return t != nullptr && s != nullptr && s->iGameCnt > 0 &&
           t->s16STAT_W + t->s16STAT_L == s->iGameCnt;
}

// Lays pText out on one line by the ruler and appends it.
void _AppendFormatted(char* pStr, unsigned int nLen, const char* pText, const StDisp_tRuler* pRuler)
{
    char aLine[StDisp_kLineBytes];
    aLine[0] = '\0';
    StDisp_FormatString(aLine, sizeof(aLine), pText, pRuler);
    _AppendText(pStr, nLen, aLine);
}

// The award picture: MVP, pitcher, rookie and reliever trophies, then the glove and the bat.
int _AwardPicture(int v)
{
    // Maps an award number to its picture: 0, 1, 2, 3 become 0, 1, 5, 4, then 4..12 give 2 and 13
    // upwards give 3. A negative number, meaning no award, gives -1.
    if (v < 0)
        return -1;
    static constexpr int kFirst[] = {0, 1, 5, 4};
    if (v < 4)
        return kFirst[v];
    return v <= 12 ? 2 : 3;
}

// Goes from the highlighted row of a page to its record number, which is what the award screens
// reckon with.
int _SelectedRecord(int nStatsPage)
{
    return StDisp_GetRecordNumber(nStatsPage, StDisp_GetRow(nStatsPage));
}

void* _AnswerField(DMV_CallBackInfo* p, const char* pText)
{
    return DMV_AnswerText(p, "%s", pText);
}

bool _IsSummaryScreen(dmvSymbolType s)
{
    return s == dmvsym_Season_TeamSummary_Menu || s == dmvsym_Franchise_TeamSummary_Menu ||
           s == dmvsym_Franchise_Manager_Summary_Menu;
}

void _ReleaseText()
{
    // The flag keeps pushes and pops paired: a second call pops nothing. The pointer is cleared
    // along with it because the text does not outlive its mark.
    if (_bTextHeld)
        Mem_PopHeapFunc(-1);
    _bTextHeld = false;
    _pLeaderText = nullptr;
}

// The summary's first frame: the club's ratings refreshed, the page measured from the division's
// leader, the scrolling text built under a heap mark (taken once a visit).
void _StartSummary(dmvSymbolType screen)
{
    if (screen == dmvsym_Franchise_Manager_Summary_Menu)
        DMV_ResetStack();
    const int iTeam = Franchise_GetTeam();
    Stats_tTeamDBForm* t = _UserClub();
    if (t != nullptr)
    {
        // The fresh ratings are stored in the club's own record, so whatever reads that record
        // afterwards sees them.
        t->s8HIT_RATING = int8_t(StatsCalc_GetTeamRating(Stats_kTeam_Hitting_Rating, iTeam, 0));
        t->s8PITCH_RATING = int8_t(StatsCalc_GetTeamRating(Stats_kTeam_Pitching_Rating, iTeam, 0));
    }
    // With the clubs in winning-percentage order, the first one that meets the division criterion
    // below is the division's leader.
    Stats_TeamDB_SortByKey(Stats_kWinPercent_Key);
    // Stays the user's own club when the search finds nothing. It can also be out of range when
    // there is no club, hence the check before StDisp_SetTeam.
    int iLeader = iTeam;
    if (t != nullptr)
    {
        // The club criterion reads the division's two letters as a little-endian word.
        Stats_SetAccessValueByKey(SearchCriteria_TeamStandingsAccess, Stats_kDivision_Key,
                                  uint32_t(t->aDIVISION[0]) | uint32_t(t->aDIVISION[1]) << 8);
        if (Stats_tTeamDBForm** pp =
                Stats_TeamDB_GetNextTeam(nullptr, SearchCriteria_TeamStandingsAccess, 0))
            iLeader = (*pp)->s8INDEX;
    }
    StDisp_SetScreen(0, screen, 1);
    if (iLeader >= 0 && iLeader < STATS_TEAM_CLUB_CNT)
        StDisp_SetTeam(0, iLeader);
    ScrollText_Init(0, 224, 60.0f);
    // A first frame that comes again before the screen has ended reuses the buffer. A second push
    // would leave a mark behind, since _ReleaseText pops only one.
    if (!_bTextHeld)
    {
        Mem_PushHeapFunc();
        _bTextHeld = true;
        _pLeaderText =
            static_cast<char*>(Mem_Alloc("Team summary text", TeamSummary_kLeaderTextBytes));
    }
    // The text is composed here once and then only scrolled, so statistics that change during the
    // visit do not show in it. If the allocation failed, the scrolling field stays empty.
    if (_pLeaderText != nullptr)
        _MakeLeadersText(_pLeaderText);
    _bCareer = 0;
}

// Text answers follow one layout: the characters start DMV_kTextOffset bytes into the buffer, and
// the first byte holds that offset. Fields not listed get null.
void* _SummaryText(DMV_CallBackInfo* p, dmvSymbolType screen)
{
    // Asks for at least two bytes after the offset, one character and its terminator, so the
    // lengths worked out below stay positive.
    const bool bRoom = p->buffer != nullptr && p->bufferSize > DMV_kTextOffset + 1;
    switch (p->field)
    {
    case dmvsym_StatsTopA_Field:
    {
        if (!bRoom)
            return nullptr;
        const char* pText = ScrollText_GetText(p->fTimeElapsed);
        // No text means the scroll has not begun or has run out. Starting it again from the top
        // makes the text loop for as long as the screen is up.
        if (pText == nullptr && _pLeaderText != nullptr)
        {
            ScrollText_Start(_pLeaderText);
            pText = ScrollText_GetText(p->fTimeElapsed);
        }
        char* pOut = reinterpret_cast<char*>(p->buffer) + DMV_kTextOffset;
        // Limited by the smaller of the caller's buffer and the work buffer, less one byte kept
        // for the terminator.
        const int iMax = std::min(p->bufferSize, DMV_kWorkBufferBytes) - DMV_kTextOffset - 1;
        if (pText != nullptr)
            ScrollText_StrCpy(pOut, pText, iMax);
        else
            pOut[0] = '\0';
        p->buffer[0] = DMV_kTextOffset;
        return p->buffer;
    }
    case dmvsym_StatName_Field: return _AnswerField(p, _bCareer ? "Career Stats" : "Team Stats");
    case dmvsym_StatTitle_Field: return _AnswerField(p, " ");
    case dmvsym_TeamName_Field:
    {
        const Stats_tTeamDBForm* t = _UserClub();
        if (t == nullptr)
            return _AnswerField(p, "");
        // The name fields may fill their arrays with no terminator, so strnlen sets the printed
        // length of each.
        return DMV_AnswerText(p, "%.*s %.*s", int(strnlen(t->aLOCATION, sizeof(t->aLOCATION))),
                              t->aLOCATION, int(strnlen(t->aNAME, sizeof(t->aNAME))), t->aNAME);
    }
    case dmvsym_RulesDisp_Field:
    {
        if (!bRoom)
            return nullptr;
        char* pOut = reinterpret_cast<char*>(p->buffer) + DMV_kTextOffset;
        pOut[0] = '\0';
        // The length passed here includes the terminator, unlike the character limit used for the
        // scrolling text above.
        _MakeSummaryPanel(pOut,
                          unsigned(std::min(p->bufferSize, DMV_kWorkBufferBytes) - DMV_kTextOffset),
                          screen == dmvsym_Franchise_Manager_Summary_Menu);
        p->buffer[0] = DMV_kTextOffset;
        return p->buffer;
    }
    default: return nullptr;
    }
}

// One line of the panel laid out in its two columns.
void _PanelLine(char* pStr, unsigned int nLen, const char* pText)
{
    char aLine[StDisp_kLineBytes];
    aLine[0] = '\0';
    StDisp_PrintFormattedString(aLine, int(sizeof(aLine)), pText, &_aTeamSummaryRuler);
    _AppendText(pStr, nLen, aLine);
}

template <typename... tArgs>
void _PanelLinef(char* pStr, unsigned int nLen, const char* pFormat, tArgs... args)
{
    // A formatted line longer than 255 characters is cut here, before it is laid out.
    char aText[256];
    std::snprintf(aText, sizeof(aText), pFormat, args...);
    _PanelLine(pStr, nLen, aText);
}

// "Label: value", or "Label: n/a" when bNone.
void _RatingLine(char* pStr, unsigned int nLen, const char* pLabel, bool bNone, int iValue)
{
    if (bNone)
        _PanelLinef(pStr, nLen, "%s: n/a", pLabel);
    else
        _PanelLinef(pStr, nLen, "%s: %d", pLabel, iValue);
}

// A club statistic as the club printer gives it.
void _TeamStatText(char* pCell, unsigned int nLen, Stats_tTeamDBForm* t, Stats_tAccessKey iKey)
{
    // Emptied first so that a missing club gives an empty cell and not leftover stack bytes.
    pCell[0] = '\0';
    if (t != nullptr)
        StDisp_PrintTeamStat(pCell, nLen, t, iKey);
}

}  // namespace

// ---- queries ----

const char* TeamSummary_GetMedallionName(int i)
{
    return i >= 0 && i < FRANCHISE_MEDALLION_CNT ? _aMedallionNames[i] : nullptr;
}

int TeamSummary_GetCurrentAward()
{
    return _iCurrentAward;
}

int TeamSummary_GetCurrentLeague()
{
    return _iCurrentLeague;
}

int TeamSummary_GetCurrentSubAward()
{
    // The nine added on the bat row skip past the glove awards: step 0 there answers 9, and 5 + 9
    // = 14. The row is read from page 0, so the answer holds only while the individual awards
    // screen occupies that page.
    return _SelectedRecord(0) == _kSilverSluggerRow ? _iCurrentSubAward + 9 : _iCurrentSubAward;
}

void TeamSummary_ResetScreens()
{
    // Must go through _ReleaseText and not just clear the pointer, or a held heap mark would stay
    // pushed.
    _ReleaseText();
    _iCurrentAward = _iCurrentLeague = _iCurrentSubAward = _bCareer = 0;
    // Matches no franchise year, so the next visit to the team awards settles the postseason
    // again.
    _iPostSeasonYear = -1;
}

int TeamSummary_IsTextHeld()
{
    return _bTextHeld ? 1 : 0;
}

// ---- rankings and the scrolling text ----

int _IsUnqualified(Stats_tDBForm* pPlayer, int iKey)
{
    const Stats_tTeamDBForm* t = _UserClub();
    // The user's club's games serve as the measure for players of every club, not the games of the
    // player's own club.
    const int iGames = t != nullptr ? t->s16STAT_G : 0;
    // Before the club's first game nobody is ruled out, which also keeps the divisions below from
    // dividing by zero.
    if (pPlayer == nullptr || iGames <= 0)
        return 0;
    // Whole-number division, so four appearances a game are needed: over 100 games, 399 / 100 = 3
    // fails and 400 / 100 = 4 passes. Only at-bats and walks are counted.
    if (iKey == Stats_kPlayer_Avg_Key)
        return (pPlayer->s16STAT_AB + pPlayer->s16STAT_BB) / iGames <= 3 ? 1 : 0;
    // Exactly one inning per game still counts as unqualified.
    return Stats_GetInningsPitched(pPlayer, Stats_tAccessKey(iKey)) / iGames <= 1 ? 1 : 0;
}

// Sorts all the players by the key and walks down to the first one of the user's club. If two
// counted players of other clubs stand ahead of him, his place is 3. The player table is left in
// this key's order.
Stats_tDBForm* _GetPlayerRanking(int iKey, int* pRank)
{
    int iRank = 0;
    // Cleared at the start so that every path returning null leaves a place of 0.
    if (pRank != nullptr)
        *pRank = 0;
    const int iTeam = Franchise_GetTeam();
    // Without a user's club no player leads it (free agents have no club either).
    if (iTeam < 0 || iTeam >= STATS_TEAM_CLUB_CNT)
        return nullptr;
    // Only these two rate statistics need a minimum of play. Counting statistics such as home runs
    // rank everybody.
    const bool bQualify = iKey == Stats_kPlayer_Avg_Key || iKey == Stats_kPitcher_ERA_Key;
    Stats_SortDBByKey(iKey);
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_AllSearchCriteria, 0);
         pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_AllSearchCriteria, 0))
    {
        Stats_tDBForm* p = *pp;
        // Skipped before the count goes up, so an unqualified player takes no place from those
        // behind him.
        if (bQualify && _IsUnqualified(p, iKey))
            continue;
        ++iRank;
        if (p->s8GEN_TEAMINX == iTeam)
        {
            if (pRank != nullptr)
                *pRank = iRank;
            return p;
        }
    }
    return nullptr;
}

// Writes the club rankings and then the leaders, with each append bounded by
// TeamSummary_kLeaderTextBytes. No length is passed in, so a smaller buffer would be overrun.
char* _MakeLeadersText(char* pStr)
{
    if (pStr == nullptr)
        return nullptr;
    constexpr unsigned int nLen = TeamSummary_kLeaderTextBytes;
    DMF_SetFontExternal(dmvsym_Arial13);
    pStr[0] = '\0';
    Stats_tTeamDBForm* t = _UserClub();
    char aText[512];
    // The manager's rating heads the text only once the schedule is played out. Until then the
    // text opens with the rankings.
    if (_SeasonComplete(t))
    {
        const Franchise_tFranchise* f = Franchise_GetCurrentFranchise();
        // The %c puts a byte of value 1 in front of the rating, not the digit 1.
        std::snprintf(aText, sizeof(aText), "%d Manager Rating:\n\n%c %d\n\n\nTeam Rankings:\n\n\n",
                      Franchise_GetYear(), 1, f != nullptr ? f->iManagerRatingCurrent : 0);
        _AppendText(pStr, nLen, aText);
    }
    else
        _AppendText(pStr, nLen, "Team Rankings:\n\n\n");
    _AppendFormatted(pStr, nLen, "Stat\tValue\tRank\n", &_aTeamRankingsRuler);
    for (size_t k = 0; k < _aTeamRankingKeys.size(); ++k)
    {
        char aValue[StDisp_kCellBytes];
        _TeamStatText(aValue, sizeof(aValue), t, _aTeamRankingKeys[k]);
        // Re-sorts the club table for every key. Without a club the line still appears, with an
        // empty value and place 30.
        const int iRank = TeamSummary_GetTeamRanking2(_aTeamRankingKeys[k], t);
        std::snprintf(aText, sizeof(aText), "%s\t%s\t%d\n", _aTeamRankingNames[k], aValue, iRank);
        _AppendFormatted(pStr, nLen, aText, &_aTeamRankingsRuler);
    }
    _AppendText(pStr, nLen, "\n\n\nTeam Leaders:\n\n\n");
    _AppendFormatted(pStr, nLen, "Stat\tValue\tRank\n\n", &_aTeamRankingsRuler);
    for (size_t k = 0; k < _aPlayerRankingKeys.size(); ++k)
    {
        int iRank = 0;
        Stats_tDBForm* p = _GetPlayerRanking(_aPlayerRankingKeys[k], &iRank);
        // A key with no counted player of the club is left out altogether, so the leaders part can
        // hold fewer than thirteen entries.
        if (p == nullptr)
            continue;
        std::snprintf(aText, sizeof(aText), "%.*s\n",
                      int(strnlen(p->aGEN_NAME, sizeof(p->aGEN_NAME))), p->aGEN_NAME);
        _AppendText(pStr, nLen, aText);
        char aValue[StDisp_kCellBytes];
        aValue[0] = '\0';
        StDisp_PrintStat(aValue, sizeof(aValue), p, _aPlayerRankingKeys[k]);
        std::snprintf(aText, sizeof(aText), "%s\t%s\t%d\n\n", _aPlayerRankingNames[k], aValue,
                      iRank);
        _AppendFormatted(pStr, nLen, aText, &_aTeamRankingsRuler);
    }
    // The ranking calls above left the players in order of the last key, so position order is put
    // back for whoever walks the table next.
    Stats_SortDBByKey(Stats_kPlayer_Pos_Key);
    return pStr;
}

// Builds one of two panels: the manager's career ratings and record, or the club's current
// figures. bManagerSummary affects only the record line of the career panel.
void _MakeSummaryPanel(char* pStr, unsigned int nLen, int bManagerSummary)
{
    if (pStr == nullptr || nLen == 0)
        return;
    Stats_tTeamDBForm* t = _UserClub();
    const Franchise_tFranchise* f = Franchise_GetCurrentFranchise();
    // All three conditions are needed. Outside a franchise, or without its record, the team view
    // is shown even when the flag is set, and f is not read.
    const bool bCareer = _bCareer != 0 && Franchise_IsFranchiseMode() && f != nullptr;
    StDisp_PrintAt(pStr, nLen, bCareer ? "Manager Ratings (assessed yearly)" : "Team Stats", 0, 0,
                   -1, StDisp_kYellow);
    _AppendText(pStr, nLen, "\n");
    // Prints no words. It is there for its colour, so that the lines after the yellow title come
    // out white.
    StDisp_PrintAt(pStr, nLen, "", 0, 0, -1, StDisp_kWhite);
    const int iW = t != nullptr ? t->s16STAT_W : 0;
    const int iL = t != nullptr ? t->s16STAT_L : 0;
    if (bCareer)
    {
        const bool bComplete = _SeasonComplete(t);
        // In the first year no season has been rated until the schedule is complete, so highest,
        // lowest and average show n/a. From the second year on they show during the season too,
        // while "This Year" still waits for the last game.
        const bool bNone = Franchise_GetYear() == SEASON_FIRST_YEAR && !bComplete;
        _RatingLine(pStr, nLen, "This Year", !bComplete, f->iManagerRatingCurrent);
        _RatingLine(pStr, nLen, "Highest", bNone, f->iManagerRatingHi);
        _RatingLine(pStr, nLen, "Lowest", bNone, f->iManagerRatingLo);
        _RatingLine(pStr, nLen, "Average", bNone, f->iManagerRatingAvg);
        // The manager summary prints the stored totals alone, while the other screens add the
        // running season: 180 stored wins and 20 this season show as 180 there and 200 here.
        if (bManagerSummary)
            _PanelLinef(pStr, nLen, "Record: %d - %d", int(f->iWins), int(f->iLosses));
        else
            _PanelLinef(pStr, nLen, "Record: %d - %d", int(f->iWins) + iW, int(f->iLosses) + iL);
        _PanelLinef(pStr, nLen, "Playoff Appearances: %d", int(f->iPlayoffAppearances));
        _PanelLinef(pStr, nLen, "World Series Won: %d", int(f->iWorldSeries));
        return;
    }
    _PanelLinef(pStr, nLen, "Record: %d-%d", iW, iL);
    static constexpr struct
    {
        const char* pLabel;
        Stats_tAccessKey iKey;
    } kLines[] = {{"Games Back", Stats_kGamesBack},
                  {"Streak", Stats_kStreak},
                  {"Last 10", Stats_kLast10},
                  {"Offense RTG", Stats_tAccessKey(Stats_kTeam_Hitting_Rating)},
                  {"Pitching RTG", Stats_tAccessKey(Stats_kTeam_Pitching_Rating)},
                  {"Overall RTG", Stats_tAccessKey(Stats_kTeam_Overall_Rating)}};
    // Without a club the labels are still printed, with nothing after the colon.
    for (const auto& l : kLines)
    {
        char aValue[StDisp_kCellBytes];
        _TeamStatText(aValue, sizeof(aValue), t, l.iKey);
        _PanelLinef(pStr, nLen, "%s: %s", l.pLabel, aValue);
    }
    // The payroll line appears only when finance mode is on.
    if (Finance_GetFinanceMode())
        _PanelLinef(pStr, nLen, "Budget Used: %d",
                    Finance_CalculateTeamPayroll(Franchise_GetTeam()));
}

// ---- the handlers ----

void* TeamSummary_HandleSummaryScreen(DMV_CallBackInfo* p)
{
    if (p == nullptr)
        return nullptr;
    const dmvSymbolType screen = _ScreenOf(p);
    if (!_IsSummaryScreen(screen))
        return nullptr;
    const bool bFranchise = screen != dmvsym_Season_TeamSummary_Menu;
    switch (p->action)
    {
    case dmvsym_firstOfScreen: _StartSummary(screen); return nullptr;
    case dmvsym_startOfScreen:
        Preg_FilterSwitchAudio(screen == dmvsym_Season_TeamSummary_Menu      ? 42
                               : screen == dmvsym_Franchise_TeamSummary_Menu ? 41
                                                                             : 37);
        return nullptr;
    case dmvsym_startOfFrame: ScrollText_Update(p->fTimeElapsed); return nullptr;
    case dmvsym_endOfScreen: _ReleaseText(); return nullptr;
    case dmvsym_upButton:
    case dmvsym_downButton:
        // Only the franchise summary lets the buttons change the scroll speed. The rate is held to
        // 0..150, so up at 145 gives 150 and down at 5 stops the text without running it
        // backwards.
        if (screen == dmvsym_Franchise_TeamSummary_Menu)
        {
            const float fStep = p->action == dmvsym_upButton ? 10.0f : -10.0f;
            ScrollText_SetRate(std::clamp(ScrollText_GetRate() + fStep, 0.0f, 150.0f));
        }
        return nullptr;
    case dmvsym_leftTrigger:
    case dmvsym_rightTrigger:
        // The season summary has no career view, so its triggers are vetoed and the flag stays 0.
        if (!bFranchise)
            return DMV_AnswerVeto();
        _bCareer = !_bCareer;
        return nullptr;
    case dmvsym_advanceButton:
        // The manager summary moves on by a forced jump. The veto below then applies to all three
        // screens, so on the other two the button does nothing.
        if (screen == dmvsym_Franchise_Manager_Summary_Menu)
            DMV_ForceMenuToMarker(nullptr, dmvsym_Franchise_MainPost_Menu);
        return DMV_AnswerVeto();
    case dmvsym_BackButton:
        // The manager summary cleared the menu stack on entry, so going back is refused there.
        return screen == dmvsym_Franchise_Manager_Summary_Menu ? DMV_AnswerVeto() : nullptr;
    case dmvsym_stringDataRequest: return _SummaryText(p, screen);
    default: return nullptr;
    }
}

void* TeamSummary_HandleTeamAwardsScreen(DMV_CallBackInfo* p)
{
    if (p == nullptr)
        return nullptr;
    const dmvSymbolType screen = _ScreenOf(p);
    if (screen != dmvsym_Franchise_TeamAwards_Menu &&
        screen != dmvsym_Franchise_TeamAwardsBackOnly_Menu)
        return nullptr;
    switch (p->action)
    {
    case dmvsym_startOfScreen:
        // Both pages have to be put on this screen, and page 0 is the one whose selected row is
        // read for the medallion.
        StDisp_SetScreen(0, screen, 1);
        StDisp_SetScreen(2, screen, 1);
        // The postseason's medallions and loyalties are settled once a franchise year: a
        // second arrival must not count the titles or move the loyalties again.
        if (Franchise_IsFranchiseMode() && Franchise_GetYear() != _iPostSeasonYear)
        {
            // Noted before the two calls. With the year check above, this is what makes a later
            // arrival in the same year skip them.
            _iPostSeasonYear = Franchise_GetYear();
            Franchise_PostSeasonAwards();
            Franchise_PostSeasonLoyalty();
        }
        Preg_FilterSwitchAudio(2);
        return nullptr;
    case dmvsym_intDataRequest:
        if (p->field != dmvsym_Team_Awards)
            return nullptr;
        {
            const int r = _SelectedRecord(0);
            // Records 0..14 answer their own number and later ones are moved up by two, so 15
            // becomes 17 and neither 15 nor 16 is ever answered.
            return DMV_AnswerInt(r < 15 ? r : r + 2);
        }
    case dmvsym_advanceButton:
        // Steps on to player performance only when the individual awards screen without a way back
        // was the earlier menu. Reached by any other route, the button keeps its normal effect.
        if (screen == dmvsym_Franchise_TeamAwardsBackOnly_Menu && Franchise_IsFranchiseMode() &&
            DMV_GetPrevMenu(-4) == dmvsym_Franchise_IndividualAwardsNoBack_Menu)
        {
            DMV_ForceMenuToMarker(nullptr, dmvsym_Franchise_Player_Performance_Menu);
            return DMV_AnswerVeto();
        }
        return nullptr;
    default: return nullptr;
    }
}

// Handles three variants of the screen. The no-back one belongs to a fixed sequence: it clears the
// menu stack, refuses the back button and leads on to the team awards.
void* TeamSummary_HandleIndividualAwardsScreen(DMV_CallBackInfo* p)
{
    if (p == nullptr)
        return nullptr;
    const dmvSymbolType screen = _ScreenOf(p);
    if (screen != dmvsym_Franchise_IndividualAwards_Menu &&
        screen != dmvsym_Season_IndividualAwards_Menu &&
        screen != dmvsym_Franchise_IndividualAwardsNoBack_Menu)
        return nullptr;
    const bool bNoBack = screen == dmvsym_Franchise_IndividualAwardsNoBack_Menu;
    // Read on entry, so the cases below work with the row selected before they change anything.
    const int r = _SelectedRecord(0);
    switch (p->action)
    {
    case dmvsym_startOfScreen:
        if (bNoBack)
            DMV_ResetStack();
        StDisp_SetScreen(0, screen, 1);
        StDisp_SetScreen(2, screen, 1);
        _iCurrentSubAward = 0;
        Preg_FilterSwitchAudio(bNoBack ? 6 : 10);
        return nullptr;
    case dmvsym_intDataRequest:
        if (p->field != dmvsym_Individual_Awards)
            return nullptr;
        // Row plus step gives the award number: on the glove row 4 + 8 = 12 shows the glove, and
        // on the bat row 5 + 9 = 14 shows the bat.
        return DMV_AnswerInt(_AwardPicture(r + TeamSummary_GetCurrentSubAward()));
    case dmvsym_rightTrigger:
        if (r == _kGoldGloveRow || r == _kSilverSluggerRow)
        {
            _PlaySound(5);
            // Nine glove positions but only eight bats, so the steps wrap after 8 and after 7.
            const int iLast = r == _kGoldGloveRow ? 8 : 7;
            _iCurrentSubAward = _iCurrentSubAward >= iLast ? 0 : _iCurrentSubAward + 1;
        }
        else
            _iCurrentSubAward = 0;
        return DMV_AnswerVeto();
    case dmvsym_leftTrigger:
        if (r == _kGoldGloveRow || r == _kSilverSluggerRow)
        {
            _PlaySound(5);
            // Stepping left from the first position wraps round to the last one of the same row.
            if (_iCurrentSubAward > 0)
                --_iCurrentSubAward;
            else
                _iCurrentSubAward = r == _kGoldGloveRow ? 8 : 7;
        }
        return DMV_AnswerVeto();
    // A new row starts at its first position. Carrying glove step 8 down to the bat row would give
    // 5 + 9 + 8 = 22, past the last award, 21.
    case dmvsym_upButton: _iCurrentSubAward = 0; return nullptr;
    case dmvsym_downButton:
        _iCurrentSubAward = 0;
        // The awards list ends at the Silver Slugger row.
        if (r >= 6)
            StDisp_ChangeRecordNoSound(0, -1);
        return nullptr;
    case dmvsym_BackButton: return bNoBack ? DMV_AnswerVeto() : nullptr;
    case dmvsym_advanceButton:
        // The other two variants leave the button to its normal effect. Only the no-back one is
        // sent to the team awards.
        if (!bNoBack)
            return nullptr;
        DMV_ForceMenuToMarker(nullptr, dmvsym_Franchise_TeamAwardsBackOnly_Menu);
        return DMV_AnswerVeto();
    default: return nullptr;
    }
}

void* TeamSummary_HandleAwardContenders(DMV_CallBackInfo* p)
{
    if (p == nullptr)
        return nullptr;
    const dmvSymbolType screen = _ScreenOf(p);
    if (screen != dmvsym_Franchise_AwardContenders_Menu &&
        screen != dmvsym_Season_AwardContenders_Menu)
        return nullptr;
    switch (p->action)
    {
    // Award and league go back to the start only here, not at startOfScreen.
    case dmvsym_firstOfScreen: _iCurrentAward = _iCurrentLeague = 0; return nullptr;
    case dmvsym_startOfScreen:
        StDisp_SetScreen(0, screen, 1);
        Preg_FilterSwitchAudio(56);
        return nullptr;
    case dmvsym_leftTrigger:
    case dmvsym_rightTrigger:
        // Either trigger flips between the two leagues. Since the award is kept, the flip can land
        // on number 13 and has to be moved off it.
        _iCurrentLeague = _iCurrentLeague != 0 ? 0 : 1;
        // The American League has no pitchers' Silver Slugger.
        if (_iCurrentLeague == 1 && _iCurrentAward == 13)
            _iCurrentAward = 14;
        return nullptr;
    case dmvsym_rightButton:
        // Wraps from 21 to 0. In the American League a step right from 12 reaches 13 and is
        // carried on to 14.
        _iCurrentAward = (_iCurrentAward + 1) % _kAwardCnt;
        if (_iCurrentLeague == 1 && _iCurrentAward == 13)
            _iCurrentAward = 14;
        _PlaySound(5);
        return nullptr;
    case dmvsym_leftButton:
        // Wraps from 0 to 21. Here 13 is passed downwards to 12, because sending it to 14 would
        // stop the user from ever getting below that award.
        _iCurrentAward = _iCurrentAward > 0 ? _iCurrentAward - 1 : _kAwardCnt - 1;
        if (_iCurrentLeague == 1 && _iCurrentAward == 13)
            _iCurrentAward = 12;
        _PlaySound(5);
        return nullptr;
    case dmvsym_blackButton:
        // Opens the player card for the contender on the highlighted row, setting the player
        // before the jump. A row without a player leaves the button unanswered.
        if (Stats_tDBForm* pPlayer = StDisp_GetAwardContenderStats(StDisp_GetRow(0)))
        {
            Exhibition_SetCurrentPlayer(pPlayer);
            DMV_ForceMenuToMarker(nullptr, dmvsym_Player_Card_Scouting_Menu);
            return DMV_AnswerVeto();
        }
        return nullptr;
    case dmvsym_intDataRequest:
        // The league number itself picks the logo, 0 for National and 1 for American.
        if (p->field == dmvsym_AwayTeamLogo)
            return DMV_AnswerInt(_iCurrentLeague);
        // No row arithmetic is needed here, as _iCurrentAward already counts 0..21 in the
        // numbering _AwardPicture expects.
        if (p->field == dmvsym_Individual_Awards)
            return DMV_AnswerInt(_AwardPicture(_iCurrentAward));
        return nullptr;
    case dmvsym_filmLoopInfoRequest:
        if (p->field != dmvsym_ColumnBack_Pix)
            return nullptr;
        if (DMV_FilmLoopInfo* pLoop = DMV_FilmLoopOf(p))
        {
            // The column background is always hidden on this screen.
            DMV_SetFilmLoopHidden(pLoop, 1);
            return pLoop;
        }
        return nullptr;
    default: return nullptr;
    }
}

void* TeamSummary_HandlePlayerPerformanceScreen(DMV_CallBackInfo* p)
{
    if (p == nullptr)
        return nullptr;
    const dmvSymbolType screen = _ScreenOf(p);
    if (screen != dmvsym_Franchise_Player_Performance_Menu)
        return nullptr;
    switch (p->action)
    {
    case dmvsym_firstOfScreen:
        // Clearing the stack goes with the veto on the back button below: the screen can only be
        // left forwards, to the end-of-season menu.
        DMV_ResetStack();
        StDisp_SetScreen(0, screen, 1);
        StDisp_SetScreen(1, screen, 1);
        return nullptr;
    case dmvsym_startOfScreen: Preg_FilterSwitchAudio(6); return nullptr;
    case dmvsym_stringDataRequest:
    {
        // At least one byte must remain after the offset, because an empty text still writes its
        // terminator.
        if (p->field != dmvsym_StatsTopA_Field || p->buffer == nullptr ||
            p->bufferSize <= DMV_kTextOffset)
            return nullptr;
        char* pOut = reinterpret_cast<char*>(p->buffer) + DMV_kTextOffset;
        const int iLen = std::min(p->bufferSize, DMV_kWorkBufferBytes) - DMV_kTextOffset;
        // When page 1 has no text for the field, an empty string is answered so that old buffer
        // contents are not shown.
        if (StDisp_GetFieldText(pOut, unsigned(iLen), 1, p->field) == nullptr)
            pOut[0] = '\0';
        p->buffer[0] = DMV_kTextOffset;
        return p->buffer;
    }
    case dmvsym_spriteInfoRequest:
        if (p->field == dmvsym_PlayerPicture1_Rect && p->buffer != nullptr)
        {
            auto* pSprite = static_cast<DMV_SpriteInfo*>(DMV_GetBufferPointer(p->buffer, 0));
            // The portrait follows the row selected on page 0, while the text above comes from
            // page 1. The sprite is filled in place, so null is returned even after drawing.
            Stats_tDBForm* pPlayer = StDisp_GetDisplayRecord(0, StDisp_GetRow(0));
            if (pSprite != nullptr && pPlayer != nullptr)
                PPix_DrawPortrate(pPlayer, pSprite);
        }
        return nullptr;
    case dmvsym_advanceButton:
    case dmvsym_actionButton:
        DMV_ForceMenuToMarker(nullptr, dmvsym_Franchise_EndOfSeasonMain_Menu);
        return DMV_AnswerVeto();
    case dmvsym_BackButton: return DMV_AnswerVeto();
    default: return nullptr;
    }
}

// The handlers serve different screens, so at most one acts on a message and their order does not
// affect the result. Each one checks for a null p itself. A null result may also mean that a
// handler did its work without giving an answer.
void* TeamSummary_CBH(DMV_CallBackInfo* p)
{
    for (auto pfHandler :
         {TeamSummary_HandleSummaryScreen, TeamSummary_HandleTeamAwardsScreen,
          TeamSummary_HandleIndividualAwardsScreen, TeamSummary_HandleAwardContenders,
          TeamSummary_HandlePlayerPerformanceScreen})
        if (void* pAnswer = pfHandler(p))
            return pAnswer;
    return nullptr;
}
