// The award pages: the franchise medallions and the clubs placed in them, the season's individual
// award winners (one a league), and the leading contenders for one award in one league.

#include <cstdio>
#include <cstring>

#include "src/season/Franchise.h"
#include "src/season/Season.h"
#include "src/season/SeasonRecords.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/StatsViews.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"
#include "src/stats_screens/TeamSummary.h"

namespace
{
// Fills the text fields of three award pages, one field per call, appending nothing for a field a
// page does not serve. One numbering runs through the name table, the winner lookup and the
// contender lists: 0-3 are the single awards, 4-12 the Gold Gloves, 13-21 the Silver Sluggers. The
// first two pages take their selected entry from slot 0's cursor. The contenders page turns its
// award into a criteria record and a sort key, sorts the shared player order and walks it;
// StDisp_GetAwardContenderStats walks that order without sorting, so the list must be filled
// first.
constexpr int _kAwardCnt = 22;
constexpr int _kContenderRows = 8;
// The medallions 12-14 name one club; 15-17 are the pennants and the title.
constexpr int _kRankedMedallions = 12;

constexpr const char* _aIndividualAwards[_kAwardCnt] = {
    "Most Valuable Player",      "Pitcher of the Year",       "Rookie of the Year",
    "Reliever of the Year",      "Gold Glove Award - P",      "Gold Glove Award - C",
    "Gold Glove Award - 1B",     "Gold Glove Award - 2B",     "Gold Glove Award - 3B",
    "Gold Glove Award - SS",     "Gold Glove Award - LF",     "Gold Glove Award - CF",
    "Gold Glove Award - RF",     "Silver Slugger Award - P",  "Silver Slugger Award - C",
    "Silver Slugger Award - 1B", "Silver Slugger Award - 2B", "Silver Slugger Award - 3B",
    "Silver Slugger Award - SS", "Silver Slugger Award - LF", "Silver Slugger Award - CF",
    "Silver Slugger Award - RF"};

constexpr const char* _aIndividualAwards2[] = {"Most Valuable Player", "Pitcher of the Year",
                                               "Rookie of the Year",   "Reliever of the Year",
                                               "Gold Glove Awards",    "Silver Slugger Awards"};
constexpr int _kAwardGroupCnt = int(sizeof(_aIndividualAwards2) / sizeof(_aIndividualAwards2[0]));

// The award's contenders: the page's columns, the rating the players are sorted by, the league's
// list and the position the list asks for (0 none).
struct _tContenderList
{
    // A shared key table, handed to the slot as its print fields; nothing here copies or frees it.
    Stats_tAccessKey* pFields;
    Stats_tAccessKey iSortKey;
    // A shared record that _SetContenderCriteria overwrites. The Gold Gloves and Silver Sluggers
    // use the same one, so it keeps the league and position of whichever award was set last.
    Stats_tAccessInfo* pCriteria;
    int iPos;
};

// Chooses the list by award number. The fielding awards subtract 3 and the hitting ones 12, so
// both give positions 1..9: award 9 (Gold Glove at shortstop) gives 6, and award 21 (Silver
// Slugger in right field) gives 9. For a number outside 0..21 it answers false and leaves *pList
// unset, so callers must test the result before reading it.
bool _ContenderList(int a, _tContenderList* pList)
{
    if (a < 0 || a >= _kAwardCnt)
        return false;
    if (a == 0 || a == 2)
        *pList = {_aMinimalFranchiseBattingStatFields,
                  a == 0 ? Stats_kPlayer_MVP_Key : Stats_kPlayer_RookieYear_Key,
                  SearchCriteria_LeagueLeadersSearchCriteria, 0};
    else if (a == 1)
        *pList = {_aMinimalFranchisePitchingStatFields, Stats_kPitcher_PitcherOfYear_Key,
                  SearchCriteria_LeagueLeaderPitchersSearchCriteria, 0};
    else if (a == 3)
        *pList = {_RelieverOfYearReliefFields, Stats_kPitcher_RelieverOfYear_Key,
                  SearchCriteria_LeagueLeaderPitchersSearchCriteria, 0};
    else if (a <= 12)
        *pList = {_aMinimalFieldingStatFields, Stats_kPlayer_GoldGlove_Key,
                  SearchCriteria_LeaguePosSearchCriteria, a - 3};
    else
        *pList = {_aMinimalFranchiseBattingStatFields, Stats_kPlayer_SilverSlugger_Key,
                  SearchCriteria_LeaguePosSearchCriteria, a - 12};
    return true;
}

// Writes the league (and position) of the award's list into its criteria record.
void _SetContenderCriteria(const _tContenderList& l, int iLeague)
{
    Stats_SetAccessValueByKey(l.pCriteria, Stats_kLeague_Key, uint32_t(iLeague));
    if (l.iPos > 0)
        Stats_SetAccessValueByKey(l.pCriteria, Stats_kPlayer_Pos_Key, uint32_t(l.iPos));
}

const char* _AwardDescription(int a)
{
    if (a == 0)
        return "The MVP award honors the player who made\nthe greatest contribution to his team's "
               "success.";
    if (a == 1)
        return "The Pitcher of the Year Award is given annually to\nthe best pitcher in each "
               "league.";
    if (a == 2)
        return "The Rookie of the Year Award is given to the\nplayer who had the best rookie "
               "season.";
    if (a == 3)
        return "The Reliever of the Year Award honors the\nbest reliever in major league baseball.";
    if (a <= 12)
        return "The Gold Glove Award honors the best fielder at each position, chosen by the\n"
               "defensive skill he showed over the season.";
    return "The Silver Slugger award honors the\nbest offensive player at each position.";
}

// The player id of award a's winner in league l (0 National, 1 American); none outside.
int _WinnerID(const Season_tSeason* s, int a, int l)
{
    if (s == nullptr || l < 0 || l > 1 || a < 0 || a >= _kAwardCnt)
        return SEASON_NO_WINNER;
    switch (a)
    {
    case 0: return s->iMVP[l];
    case 1: return s->iPitcherOfYear[l];
    case 2: return s->iRookieoftheYear[l];
    case 3: return s->iRelieverOfYearReliefMan[l];
    default: return a <= 12 ? s->iGoldGloveWinners[l][a - 3] : s->iSilverSluggerWinners[l][a - 12];
    }
}

// A player's club abbreviation, "FRE" for a player of no club.
void _TeamText(const Stats_tDBForm* p, char* pOut, size_t nOut)
{
    const int iTeam = p->s8GEN_TEAMINX;
    const Stats_tTeamDBForm* t = iTeam >= 0 && iTeam <= 32 ? Stats_TeamDB_GetTeam(iTeam) : nullptr;
    if (t == nullptr)
        std::snprintf(pOut, nOut, "FRE");
    else
        std::snprintf(pOut, nOut, "%.*s",
                      int(strnlen(reinterpret_cast<const char*>(t->aPRINT_ABBREVIATION),
                                  sizeof(t->aPRINT_ABBREVIATION))),
                      reinterpret_cast<const char*>(t->aPRINT_ABBREVIATION));
}

// The absolute entry under the cursor: row 3 in a window starting at record 5 is entry 8. It reads
// slot 0 whichever slot is being filled.
int _SelectedEntry()
{
    return _aStatsDisplayInfoTab[0].nRow + _aStatsDisplayInfoTab[0].nRecord;
}

}  // namespace

void _MakeTeamAwardsScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                           dmvSymbolType nField)
{
    if (pStr == nullptr || pSPage == nullptr)
        return;
    const int iRows = _RulerRowCnt(pSPage);
    if (nField == dmvsym_StatsDisp_Field)
    {
        for (int r = 0; r < iRows; ++r)
        {
            // Recomputed from nRecord on every pass, which the step back below depends on. If the
            // window overshoots by two rows, the first overshooting row lowers nRecord by one, the
            // next row lands on the same p and lowers it again, so the window moves back by
            // exactly two.
            const int p = pSPage->nRecord + r;
            _iCurrentPrintRow = p;
            if (p >= FRANCHISE_MEDALLION_CNT)
            {
                // Scrolled past the last medallion: the next fill ends the list at it.
                if (pSPage->nRecord > 0)
                    --pSPage->nRecord;
                continue;
            }
            if (p >= 0)
                _Appendf(pStr, nStrLen, "%s\n", TeamSummary_GetMedallionName(p));
        }
        return;
    }
    // The title and the bottom panel describe the selected medallion, not the rows of the list, so
    // an entry outside the medallions leaves both empty.
    const int m = _SelectedEntry();
    if (m < 0 || m >= FRANCHISE_MEDALLION_CNT)
        return;
    if (nField == dmvsym_StatTitle_Field)
        _Appendf(pStr, nStrLen, "%s\n", TeamSummary_GetMedallionName(m));
    else if (nField == dmvsym_StatsBotmB_Field)
    {
        static constexpr const char* kTitles[] = {"AL Champion", "NL Champion", "World Champion"};
        // The single-winner medallions name their first place only.
        const int nPlaces = m < _kRankedMedallions ? iRows : 1;
        for (int r = 0; r < nPlaces; ++r)
        {
            const int t = Franchise_GetMedallionWinner(m, r);
            const Stats_tTeamDBForm* pTeam =
                t >= 0 && t < STATS_TEAM_CLUB_CNT ? Stats_TeamDB_GetTeam(t) : nullptr;
            // A place without a valid club is skipped, but the number printed is r + 1, so the
            // places after it keep their own numbers.
            if (pTeam == nullptr)
                continue;
            const int iName = int(strnlen(pTeam->aNAME, sizeof(pTeam->aNAME)));
            if (m < _kRankedMedallions)
                _Appendf(pStr, nStrLen, "%d. %.*s\n", r + 1, iName, pTeam->aNAME);
            else if (m < 15)
                _Appendf(pStr, nStrLen, "%.*s\n", iName, pTeam->aNAME);
            else
                _Appendf(pStr, nStrLen, "%s\n%.*s\n", kTitles[m - 15], iName, pTeam->aNAME);
        }
    }
}

void _MakeIndividualAwardsScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                                 dmvSymbolType nField)
{
    if (pStr == nullptr || pSPage == nullptr)
        return;
    if (nField == dmvsym_StatsDisp_Field)
    {
        for (int r = 0; r < _RulerRowCnt(pSPage) && r < _kAwardGroupCnt; ++r)
            _Appendf(pStr, nStrLen, "%s\n", _aIndividualAwards2[r]);
        return;
    }
    // The list shows six groups while the winners are numbered over 22 awards, so the sub-award is
    // added to the selected group. Group 4 with sub-award 2 gives 6, the first-base Gold Glove;
    // group 5 needs a sub-award of 8 to reach 13, the first Silver Slugger.
    int a = _SelectedEntry() + TeamSummary_GetCurrentSubAward();
    if (a < 0)
        a = 0;
    if (a >= _kAwardCnt)
        return;
    if (nField == dmvsym_StatTitle_Field)
        _Appendf(pStr, nStrLen, "%s\n", _aIndividualAwards[a]);
    else if (nField == dmvsym_StatsBotmB_Field)
    {
        const Season_tSeason* s = Season_GetCurrentSeason();
        for (int l = 0; l < 2; ++l)
        {
            const int iID = _WinnerID(s, a, l);
            const Stats_tDBForm* p = iID != SEASON_NO_WINNER ? Stats_GetPlayerByID(iID) : nullptr;
            // A league without a winner, or whose winner is not found, gets no line, so the panel
            // can hold zero, one or two names.
            if (p == nullptr)
                continue;
            char aTeam[8];
            _TeamText(p, aTeam, sizeof(aTeam));
            _Appendf(pStr, nStrLen, "%.*s (%s)\n", int(strnlen(p->aGEN_NAME, sizeof(p->aGEN_NAME))),
                     p->aGEN_NAME, aTeam);
        }
    }
}

void _MakeAwardContendersScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                                dmvSymbolType nField)
{
    if (pStr == nullptr || pSPage == nullptr)
        return;
    const int a = TeamSummary_GetCurrentAward();
    const int iLeague = TeamSummary_GetCurrentLeague();
    _tContenderList l;
    if (!_ContenderList(a, &l))
        return;
    switch (nField)
    {
    case dmvsym_StatName_Field:
        _AppendText(pStr, nStrLen, iLeague == 0 ? "National League" : "American League");
        break;
    case dmvsym_AwardName_Field: _Appendf(pStr, nStrLen, "%s\n", _aIndividualAwards[a]); break;
    case dmvsym_StatsTopA_Field: _AppendText(pStr, nStrLen, _AwardDescription(a)); break;
    case dmvsym_StatsTitle_Field:
    {
        // Set before the rookie award leaves the case, since the generic header is then printed
        // from the slot's print fields.
        pSPage->pPrintFields = l.pFields;
        // The rookie page keeps the generic filler's header of the same list.
        if (a == 2)
            break;
        char aLine[StDisp_kLineBytes];
        aLine[0] = '\0';
        _PrintStatsHeader(aLine, pSPage->pPrintFields, pSPage, 0, StDisp_kWhite);
        _AppendText(pStr, nStrLen, aLine);
        break;
    }
    case dmvsym_StatsDisp_Field:
    {
        pSPage->pPrintFields = l.pFields;
        // Reorders the shared player order, so this has to come before the walk that takes its
        // first eight matches as the leaders. The order stays that way afterwards, and
        // StDisp_GetAwardContenderStats relies on it.
        Stats_SortDBByKey(l.iSortKey);
        _SetContenderCriteria(l, iLeague);
        int r = 0;
        // The search answers a place in the player order, and passing that place back continues
        // the search behind it; null ends the list.
        for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, l.pCriteria, 0);
             pp != nullptr && r < _kContenderRows;
             pp = Stats_FindNextPlayer(pp, l.pCriteria, 0), ++r)
            _AppendStatsRow(pStr, nStrLen, r, pSPage->pPrintFields, pSPage, *pp, nullptr);
        break;
    }
    default: break;
    }
}

Stats_tDBForm* StDisp_GetAwardContenderStats(int iIndex)
{
    _tContenderList l;
    if (!_ContenderList(TeamSummary_GetCurrentAward(), &l))
        return nullptr;
    _SetContenderCriteria(l, TeamSummary_GetCurrentLeague());
    Stats_tDBForm* pLast = nullptr;
    int i = 0;
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, l.pCriteria, 0); pp != nullptr;
         pp = Stats_FindNextPlayer(pp, l.pCriteria, 0), ++i)
    {
        // Remembered at each step, so an index beyond the list gives its last player and an empty
        // list gives null. A negative index stops at the first player.
        pLast = *pp;
        if (i >= iIndex)
            break;
    }
    return pLast;
}
