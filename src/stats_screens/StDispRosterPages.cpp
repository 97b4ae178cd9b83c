// The roster-management pages: the major and minor rosters with the players marked to move, the
// roster editor's list and selected player, the release-team list with its roster counts, the
// trade pages (the roster in view and each side's offer), the team scouting ratings and the club
// rosters.

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "src/season/Transactions.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/StatsViews.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"

namespace
{

// Indexed by position number: 1 gives "P" and 10 gives "DH", while 0 is an empty text. The table
// has no guard of its own, so a caller must check for 0-10 before the lookup.
constexpr const char* _aPositionNoSpaceStrngs[11] = {"",   "P",  "C",  "1B", "2B", "3B",
                                                     "SS", "LF", "CF", "RF", "DH"};

// Turns a fixed-width field, which may fill its last byte without a terminator, into a C string.
// Callers here size aOut one byte larger than the field, so even a full field is copied whole.
template <size_t N>
void _Copy(char (&aOut)[N], const char* pField, size_t nField)
{
    // The smaller of the field width and N - 1 is the limit, so the scan stays inside the field
    // and the terminator has a place. An 8-byte field with a 9-byte buffer yields up to 8
    // characters.
    const size_t n = strnlen(pField, nField < N - 1 ? nField : N - 1);
    std::memcpy(aOut, pField, n);
    aOut[n] = '\0';
}

// Appends the aNAME text of a club. A negative index skips the lookup and an unknown club gives
// null; in both cases pStr is left as it was.
void _AppendNickname(char* pStr, unsigned int nStrLen, int iTeam)
{
    if (const Stats_tTeamDBForm* t = iTeam >= 0 ? Stats_TeamDB_GetTeam(iTeam) : nullptr)
    {
        char aName[sizeof(t->aNAME) + 1];
        _Copy(aName, t->aNAME, sizeof(t->aNAME));
        _AppendText(pStr, nStrLen, aName);
    }
}

// The long name of the slot's print field under its cursor column.
void _AppendColumnName(char* pStr, unsigned int nStrLen, const _tStatsPageInfo* pSPage)
{
    // The slot number is the distance from the start of the slot table, so pSPage must point into
    // _aStatsDisplayInfoTab itself; a copy of a slot would give a meaningless number.
    const int nPage = int(pSPage - _aStatsDisplayInfoTab);
    // The cursor column counts from the first print field in view, so both are added: nField 3
    // with nColumn 2 asks for key 5. A null key appends nothing.
    const Stats_tAccessKey iKey = StDisp_GetStatKey(nPage, pSPage->nColumn + pSPage->nField);
    if (iKey != Stats_kNull_Key)
        _AppendText(pStr, nStrLen, StDisp_GetStatHeaderName(iKey));
}

// Builds the column header in a line of its own and then appends it, so text already in pStr is
// kept.
void _AppendHeader(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage)
{
    char aLine[StDisp_kLineBytes];
    aLine[0] = '\0';
    _PrintStatsHeader(aLine, pSPage->pPrintFields, pSPage, 0, StDisp_kWhite);
    _AppendText(pStr, nStrLen, aLine);
}

// Rows 0.. of the ruler of pPrint that have a record in slot nSource's list, printed by pPrint.
void _AppendRows(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pPrint, int nSource,
                 _tColorFunc pColor)
{
    // The ruler of pPrint decides how many rows are tried, while the records come from slot
    // nSource. A row without a record is skipped, and the later rows are still tried with their
    // own r.
    for (int r = 0; r < _RulerRowCnt(pPrint); ++r)
        if (Stats_tDBForm* p = StDisp_GetDisplayRecord2(nSource, r, nullptr))
        {
            // Set before the row is printed, so that code run during the printing sees the place
            // in the whole list and not the place on screen: nRecord 20 and r 3 give 23.
            _iCurrentPrintRow = _aStatsDisplayInfoTab[nSource].nRecord + r;
            _AppendStatsRow(pStr, nStrLen, r, pPrint->pPrintFields, pPrint, p, pColor);
        }
}

// The players marked on slot k (0 the minor roster, 1 the major one), printed on slot 0 with the
// short position-and-name list.
void _AppendMarkedPlayers(char* pStr, unsigned int nStrLen, int k)
{
    _tStatsPageInfo& s0 = _aStatsDisplayInfoTab[0];
    _tStatsPageInfo& sk = _aStatsDisplayInfoTab[k];
    // Slot 0 is borrowed as the print layout, so the three fields changed below are saved first. A
    // return added before they are put back would leave the roster page itself drawn with the
    // short list's ruler.
    const _tRuler* pRuler = s0.pRuler;
    const int8_t nField = s0.nField;
    const int8_t iSpacing = s0.iVertSpacing;
    s0.pRuler = &_aMinorRosterSubRuler;
    s0.nField = 0;
    s0.iVertSpacing = 20;
    const int nMax = sk.pRuler != nullptr ? sk.pRuler->iSelectMarkerCnt : 0;
    // Markers are packed from the front: the first negative one ends the list, and no more than 8
    // are printed.
    for (int i = 0; i < nMax && i < 8 && sk.aiSelectMarkers[i] >= 0; ++i)
    {
        // A marker is a place in slot k's own list, so each search starts from the beginning with
        // the marker as its offset. A marker that finds no player prints nothing.
        Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, sk.aAccessInfo, sk.aiSelectMarkers[i]);
        if (pp != nullptr && *pp != nullptr)
            _AppendStatsRow(pStr, nStrLen, -1, _aMinorRosterSubFields, &s0, *pp,
                            _PlayerColumnColorFunc);
    }
    s0.pRuler = pRuler;
    s0.nField = nField;
    s0.iVertSpacing = iSpacing;
}

// The release list's club of a record number: clubs 0-32 only.
Stats_tTeamDBForm* _ReleaseTeam(int iRecord)
{
    return iRecord >= 0 && iRecord <= 32 ? Stats_TeamDB_GetTeam(iRecord) : nullptr;
}

// One club's offer: position and name a line, up to the first empty place.
void _AppendOffer(char* pStr, unsigned int nStrLen, int iTeam)
{
    for (int i = 0; i < 4; ++i)
    {
        // The first null ends the offer, so players behind a gap would not be printed; an offer
        // holds at most 4 places.
        const Stats_tDBForm* p = Transactions_GetPlayerFromTrade(iTeam, i);
        if (p == nullptr)
            break;
        char aName[sizeof(p->aGEN_NAME) + 1];
        _Copy(aName, p->aGEN_NAME, sizeof(p->aGEN_NAME));
        char aLine[64];
        // The name is taken from the terminated copy, since %s on the raw field could run past its
        // end. snprintf cuts a line that would not fit into 64 bytes.
        std::snprintf(aLine, sizeof(aLine), "%s  %s", _PositionText(p->s8GEN_POSITION), aName);
        _AppendText(pStr, nStrLen, aLine);
        char aSpacing[2];
        _InsertRowSpacing(aSpacing, 20);
        _AppendText(pStr, nStrLen, aSpacing);
    }
}

}  // namespace

void _MakeMinorRosterScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                            dmvSymbolType nField)
{
    if (pStr == nullptr || nStrLen == 0 || pSPage == nullptr)
        return;
    // Bit 4 of slot 0 decides which roster is in front for the whole page, so both slots must read
    // it from slot 0 to agree on the two marked lists.
    const bool bMajorInFront = (_aStatsDisplayInfoTab[0].nSubScrnInx & 4) != 0;
    switch (nField)
    {
    case dmvsym_StatsDisp_Field:
        // The records always come from slot 0's list.
        _AppendRows(pStr, nStrLen, pSPage, 0, _PlayerColumnColorFunc);
        return;
    case dmvsym_StatType_Field: _AppendColumnName(pStr, nStrLen, pSPage); return;
    case dmvsym_StatName_Field:
        // The title follows the asking slot's own bit 4, not slot 0's, so each slot names the
        // roster it stands for.
        _AppendText(pStr, nStrLen,
                    (pSPage->nSubScrnInx & 4) != 0 ? "Major League Roster\n"
                                                   : "Minor League Roster\n");
        return;
    // The two marked lists trade places with the roster in front. With the major roster in front,
    // this field prints slot 1's markers and the dumping field slot 0's; otherwise it is the other
    // way round.
    case dmvsym_PlayersGetting_Field:
        _AppendMarkedPlayers(pStr, nStrLen, bMajorInFront ? 1 : 0);
        return;
    case dmvsym_PlayersDumping_Field:
        _AppendMarkedPlayers(pStr, nStrLen, bMajorInFront ? 0 : 1);
        return;
    default: return;
    }
}

// Works in two passes. The first switch answers the fields that need no player, and its default
// leads on to the lookup of the selected player, which the second switch prints from. A field that
// must show on an empty list belongs in the first switch.
void _MakeEditRosterScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                           dmvSymbolType nField)
{
    if (pStr == nullptr || nStrLen == 0 || pSPage == nullptr)
        return;
    const int nPage = int(pSPage - _aStatsDisplayInfoTab);
    switch (nField)
    {
    case dmvsym_StatsDisp_Field:
        _AppendRows(pStr, nStrLen, pSPage, nPage, _MajorMinorColumnColorFunc);
        return;
    case dmvsym_StatsName_Field: _AppendColumnName(pStr, nStrLen, pSPage); return;
    case dmvsym_TeamName_Field:
    {
        // The club is read from slot 0, whichever slot asks. -1 and -2 are not clubs and have
        // fixed texts; they must be tested before the nickname lookup, which prints nothing for
        // negative numbers.
        const int iTeam = _aStatsDisplayInfoTab[0].iTeamInx;
        if (iTeam == -1)
            _AppendText(pStr, nStrLen, "Free Agents");
        else if (iTeam == -2)
            _AppendText(pStr, nStrLen, "Build A Player");
        else
            _AppendNickname(pStr, nStrLen, iTeam);
        return;
    }
    case dmvsym_RatingType_Field:
    {
        static const char* const aTypes[3] = {"Pitching Rating", "Batting Rating",
                                              "Fielding Rating"};
        const int i = StDisp_GetToggleFieldInx(nPage);
        if (i >= 0 && i < 3)
            _AppendText(pStr, nStrLen, aTypes[i]);
        return;
    }
    case dmvsym_Position_Field:
        // Depends on the order of the slot's criteria: a position key in entry 1 means the
        // pitchers' list, and another key there means the batters'.
        _AppendText(pStr, nStrLen,
                    pSPage->aAccessInfo[1].nType == Stats_kPlayer_Pos_Key ? "Pitchers" : "Batters");
        return;
    default: break;
    }
    // The selected player's fields: the record of the slot's own cursor row.
    Stats_tDBForm* p = StDisp_GetDisplayRecord2(nPage, pSPage->nRow, nullptr);
    if (p == nullptr)
        return;
    switch (nField)
    {
    case dmvsym_StatsValue_Field:
    {
        const Stats_tAccessKey iKey = StDisp_GetStatKey(nPage, pSPage->nColumn + pSPage->nField);
        if (iKey != Stats_kNull_Key)
            StDisp_PrintStat(pStr, nStrLen, p, iKey);
        return;
    }
    case dmvsym_PlayerName_Field:
    {
        char aName[sizeof(p->aGEN_NAME) + 1];
        _Copy(aName, p->aGEN_NAME, sizeof(p->aGEN_NAME));
        _AppendText(pStr, nStrLen, aName);
        return;
    }
    case dmvsym_PlayerNum_Field:
    {
        // The number is two characters without a terminator, so one is added here. A zero first
        // byte gives an empty text.
        const char aNumber[3] = {char(p->aGEN_NUMBER[0]), char(p->aGEN_NUMBER[1]), 0};
        _AppendText(pStr, nStrLen, aNumber);
        return;
    }
    case dmvsym_PlayerPos_Field:
    {
        const int iPos = Stats_GetIntFieldByKey(p, Stats_kPlayer_Pos_Key);
        // The range check protects the lookup in the 11-entry position table; a number outside it
        // prints nothing.
        if (iPos >= 0 && iPos < 11)
            _AppendText(pStr, nStrLen, _aPositionNoSpaceStrngs[iPos]);
        return;
    }
    default: return;
    }
}

void _MakeRosterReleaseTeamScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                                  dmvSymbolType nField)
{
    if (pStr == nullptr || nStrLen == 0 || pSPage == nullptr)
        return;
    switch (nField)
    {
    case dmvsym_StatsDisp_Field:
        for (int r = 0; r < _RulerRowCnt(pSPage); ++r)
            // Rows past club 32 stay empty.
            if (Stats_tTeamDBForm* t = _ReleaseTeam(pSPage->nRecord + r))
                _AppendStatsRow(pStr, nStrLen, r, pSPage->pPrintFields, pSPage, t, _RowColorFunc);
        return;
    case dmvsym_TeamName_Field:
        // The club under the cursor is the first row in view plus the cursor row, so nRecord 10
        // with nRow 4 names club 14.
        if (Stats_tTeamDBForm* t = _ReleaseTeam(pSPage->nRecord + pSPage->nRow))
            StDisp_PrintTeamStat(pStr, nStrLen, t, Stats_kPlayer_TeamName_Key);
        return;
    case dmvsym_StatsBotmA_Field:
    {
        // The counts follow slot 0's selection, whichever slot asks.
        const _tStatsPageInfo& s0 = _aStatsDisplayInfoTab[0];
        // Checked as a club before any counting, so a cursor on an empty row prints no counts at
        // all.
        const int T = s0.nRecord + s0.nRow;
        if (_ReleaseTeam(T) == nullptr)
            return;
        // The order of this list is the order of the printed lines: majors, major pitchers, major
        // non-pitchers, minors.
        for (Stats_tAccessInfo* pCrit :
             {SearchCriteria_MajorsOnTeam, SearchCriteria_MajorPitcherSearchCriteria,
              SearchCriteria_MajorNonPitcher, SearchCriteria_MinorLeagueSearchCriteria})
        {
            // These criteria lists are shared, and the club written here stays in them. Other
            // users must set the club again before they search.
            Stats_SetAccessValueByKey(pCrit, Stats_kPlayer_Team_Key, uint32_t(T));
            char aLine[16];
            std::snprintf(aLine, sizeof(aLine), "%d\n", Stats_FindPlayerCnt(nullptr, pCrit, 0));
            _AppendText(pStr, nStrLen, aLine);
        }
        return;
    }
    default: return;
    }
}

void _MakeTradeScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                      dmvSymbolType nField)
{
    if (pStr == nullptr || nStrLen == 0 || pSPage == nullptr)
        return;
    // _dispOppStats names the slot whose roster is in view. A value outside the slot table falls
    // back to slot 0, so V points at a real slot.
    const int nView = _dispOppStats >= 0 && _dispOppStats < StDisp_kSlotCnt ? _dispOppStats : 0;
    _tStatsPageInfo* V = &_aStatsDisplayInfoTab[nView];
    switch (nField)
    {
    case dmvsym_StatsDisp_Field:
        _AppendRows(pStr, nStrLen, V, nView, _PlayerColumnColorFunc);
        return;
    case dmvsym_StatsTitle_Field: _AppendHeader(pStr, nStrLen, V); return;
    case dmvsym_StatType_Field:
    {
        const Stats_tAccessKey* f = V->pPrintFields;
        // The kind of list is recognised by the address of its field table, not by its contents,
        // in either of the two toggle sets. A copy of a table would not match and would get the
        // last title.
        auto isList = [f](int i)
        {
            return f != nullptr && (f == _aFranchiseStandardToggleFields.pFields[i] ||
                                    f == _aNoFinanceFranchiseToggleFields.pFields[i]);
        };
        _AppendText(pStr, nStrLen,
                    isList(0)   ? "Batting Stats"
                    : isList(1) ? "Batting Ratings"
                    : isList(2) ? "Pitching Stats"
                                : "Pitching Ratings");
        return;
    }
    case dmvsym_TradeTeam1_Field:
    // Club name and offer belong to the asking slot's club, whereas the rows, header and title
    // above come from the slot in view.
    case dmvsym_TradeTeam2_Field: _AppendNickname(pStr, nStrLen, pSPage->iTeamInx); return;
    case dmvsym_PlayersGetting_Field:
    case dmvsym_PlayersDumping_Field: _AppendOffer(pStr, nStrLen, pSPage->iTeamInx); return;
    default: return;
    }
}

void _MakeFranchiseScoutingScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                                  dmvSymbolType nField)
{
    if (pStr == nullptr || nStrLen == 0 || pSPage == nullptr)
        return;
    Stats_tTeamDBForm* t = Stats_TeamDB_GetTeam(pSPage->iTeamInx);
    if (t == nullptr)
        return;
    if (nField == dmvsym_StatsTopA_Field || nField == dmvsym_StatsBotmA_Field)
    {
        // The array order is the order of the printed lines. The line break goes before each
        // rating but the first, so the text does not end in an empty line.
        const Stats_tAccessKey aRatings[8] = {
            Stats_kTeam_Overall_Rating, Stats_kTeam_Pitching_Rating, Stats_kTeam_Hitting_Rating,
            Stats_kTeam_Minors_Rating,  Stats_kTeam_Avg_Rating,      Stats_kTeam_Power_Rating,
            Stats_kTeam_Speed_Rating,   Stats_kTeam_Defense_Rating};
        for (int i = 0; i < 8; ++i)
        {
            if (i > 0)
                _AppendText(pStr, nStrLen, "\n");
            StDisp_PrintTeamStat(pStr, nStrLen, t, aRatings[i]);
        }
    }
    else if (nField == dmvsym_TeamASelected_Field || nField == dmvsym_TeamBSelected_Field)
        StDisp_PrintTeamStat(pStr, nStrLen, t, Stats_kPlayer_TeamName_Key);
}

void _MakeFranchiseRosterScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                                dmvSymbolType nField)
{
    if (pStr == nullptr || nStrLen == 0 || pSPage == nullptr)
        return;
    const int nPage = int(pSPage - _aStatsDisplayInfoTab);
    switch (nField)
    {
    case dmvsym_StatsDisp_Field:
        _AppendRows(pStr, nStrLen, pSPage, nPage, _MajorMinorColumnColorFunc);
        return;
    case dmvsym_StatsTitle_Field: _AppendHeader(pStr, nStrLen, pSPage); return;
    case dmvsym_StatName_Field:
    {
        const int i = StDisp_GetToggleFieldInx(nPage);
        // The toggle index holds two choices: the half picks batting or pitching, the remainder
        // stats or ratings. Index 2 gives 1 and 0, "Pitching Stats"; index 1 gives 0 and 1,
        // "Batting Ratings".
        _AppendText(pStr, nStrLen, i / 2 != 0 ? "Pitching " : "Batting ");
        _AppendText(pStr, nStrLen, i % 2 != 0 ? "Ratings" : "Stats");
        return;
    }
    default: return;
    }
}
