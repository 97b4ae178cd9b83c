// The pages outside the long-term menus' statistics: the injured reserve, the created players,
// and the in-game pages (the two pitchers' status, the lineups, the loading screen's pitchers).

#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"

#include "src/movie/DMVSymbols.h"
#include "src/season/Injury.h"
#include "src/shell/Lineup.h"
#include "src/shell/CreatePlayer.h"
#include "src/shell/ShellGame.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsDerived.h"
#include "src/stats/StatsKeys.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{

// Position names by position number 1..10.
constexpr const char* _aLongPositionNames[] = {
    "Pitcher",   "Catcher",      "First Baseman",  "Second Baseman", "Third Baseman",
    "Shortstop", "Left Fielder", "Center Fielder", "Right Fielder",  "Designated Hitter"};
// The count comes from the table itself, ten names now, so the range check in _MakeCPListScreen
// follows when a name is added.
constexpr int _kLongPositionCnt = int(sizeof(_aLongPositionNames) / sizeof(_aLongPositionNames[0]));

// Formats one text through a cell buffer and appends the result. pFormat must take exactly one
// string, and a result longer than StDisp_kCellBytes - 1 characters is cut before it reaches pStr.
void _Appendf(char* pStr, unsigned int nStrLen, const char* pFormat, const char* pText)
{
    char aCell[StDisp_kCellBytes];
    std::snprintf(aCell, sizeof(aCell), pFormat, pText);
    _AppendText(pStr, nStrLen, aCell);
}

// A record's name field as a terminated text (the field need not be terminated).
template <size_t N>
void _CopyName(char (&aOut)[N], const char* pName, size_t nField)
{
    // strnlen stops at the field's end when no terminator is found there, and N - 1 keeps a byte
    // for the one added below. A full 16-byte field copied into 17 bytes gives n = 16 and the
    // terminator at aOut[16].
    const size_t n = std::min(N - 1, strnlen(pName, nField));
    std::memcpy(aOut, pName, n);
    aOut[n] = '\0';
}

}  // namespace

// The top field lists the injured players of the slot's own list. The two bottom fields describe
// the one player under slot 0's cursor: A prints the name, B the injury.
void _MakeInjuredReserveScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                               dmvSymbolType nField)
{
    if (pStr == nullptr || nStrLen == 0 || pSPage == nullptr)
        return;
    // The slot number is recovered from the pointer's place in the table, so pSPage must point
    // into _aStatsDisplayInfoTab; a copy of a slot would give a meaningless index.
    const int nPage = int(pSPage - _aStatsDisplayInfoTab);
    if (nField == dmvsym_StatsTopA_Field)
    {
        for (int r = 0; r < _RulerRowCnt(pSPage); ++r)
            if (Stats_tDBForm* p = StDisp_GetDisplayRecord2(nPage, r, nullptr))
                _AppendStatsRow(pStr, nStrLen, r, _aInjuriesPrintFields, pSPage, p, _DLColorFunc);
        // Row 0 without a record means that the list is empty, so the message replaces the rows
        // instead of following them.
        if (StDisp_GetDisplayRecord2(nPage, 0, nullptr) == nullptr)
            _AppendText(pStr, nStrLen, "No one on the disabled list!\n");
        return;
    }
    if (nField != dmvsym_StatsBotmA_Field && nField != dmvsym_StatsBotmB_Field)
        return;
    // The detail fields read slot 0 whichever slot is being printed, because the cursor they
    // describe is the one on the list there.
    Stats_tDBForm* p = StDisp_GetDisplayRecord2(0, _aStatsDisplayInfoTab[0].nRow, nullptr);
    if (p == nullptr)
        return;
    if (nField == dmvsym_StatsBotmB_Field)
    {
        const char* pAilment = Injury_GetInjuryName(p);
        _Appendf(pStr, nStrLen, "%s", pAilment != nullptr ? pAilment : "");
        return;
    }
    // One byte more than the field, so a name that fills the field completely is still copied
    // whole and terminated.
    char aName[sizeof(p->aGEN_NAME) + 1];
    _CopyName(aName, p->aGEN_NAME, sizeof(p->aGEN_NAME));
    _Appendf(pStr, nStrLen, "%s", aName);
}

// Serves the list field and four detail fields. The list comes from the slot's records, while the
// details are read straight from the created-player pool by slot 0's cursor.
void _MakeCPListScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                       dmvSymbolType nField)
{
    if (pStr == nullptr || nStrLen == 0 || pSPage == nullptr)
        return;
    // Whatever the buffer held is dropped here, so each early return below leaves an empty field
    // rather than stale text.
    pStr[0] = '\0';
    const int nPage = int(pSPage - _aStatsDisplayInfoTab);
    // The create screen gets full statistics rows and a row for a new player; other screens using
    // this page get bare names, one a line.
    const bool bCreateList = pSPage->nCurrentScreen == dmvsym_Rosters_CreatePlayer_Menu;
    if (nField == dmvsym_StatsDisp_Field)
    {
        bool bEnded = false;
        for (int r = 0; r < _RulerRowCnt(pSPage); ++r)
        {
            Stats_tDBForm* p = StDisp_GetDisplayRecord2(nPage, r, nullptr);
            if (p == nullptr)
            {
                // Set only when the records run out before the ruler's rows do. With 10 rows and 4
                // players the new-player row becomes the fifth line; with 10 or more players in
                // view there is no room and it is left out.
                bEnded = true;
                break;
            }
            if (bCreateList)
                _AppendStatsRow(pStr, nStrLen, r, pSPage->pPrintFields, pSPage, p, _RowColorFunc);
            else
            {
                char aName[sizeof(p->aGEN_NAME) + 1];
                _CopyName(aName, p->aGEN_NAME, sizeof(p->aGEN_NAME));
                _Appendf(pStr, nStrLen, "%s\n", aName);
            }
        }
        if (bEnded && bCreateList)
        {
            char aText[64];
            // The colour code goes in front of the text, so this row is yellow without needing a
            // record or a colour function.
            std::snprintf(aText, sizeof(aText), "%s[create new player]", _aYellowString);
            _AppendLaidOut(pStr, nStrLen, aText, pSPage->pRuler);
        }
        return;
    }
    if (nField != dmvsym_StatsBotmA_Field && nField != dmvsym_StatsBotmB_Field &&
        nField != dmvsym_PlayerPosition_Field && nField != dmvsym_PlayerName_Field)
        return;
    // The pool entry under slot 0's cursor; the pool holds CreatePlayer_kPoolCnt entries.
    const _tStatsPageInfo& s0 = _aStatsDisplayInfoTab[0];
    // The cursor row counts within the window and nRecord is the window's first record: a window
    // starting at 5 with the cursor on row 3 means pool entry 8.
    const int iEntry = s0.nRow + s0.nRecord;
    Stats_tDBForm* pPool = CreatePlayer_GetPlayerPool();
    // The cursor can stand on the new-player row, past the last listed player, so the index is
    // checked against the pool's size before it is used.
    if (pPool == nullptr || iEntry < 0 || iEntry >= CreatePlayer_kPoolCnt)
        return;
    Stats_tDBForm* p = &pPool[iEntry];
    // An entry carrying this team number gets no details, so all four detail fields stay empty for
    // it.
    if (p->s8GEN_TEAMINX == STATS_TEAM_CREATED)
        return;
    char aCell[StDisp_kCellBytes];
    // Prints one statistic of the selected entry and appends it. The cell is emptied first, so a
    // key that prints nothing cannot repeat the statistic before it.
    auto stat = [&](Stats_tAccessKey iKey)
    {
        aCell[0] = '\0';
        StDisp_PrintStat(aCell, sizeof(aCell), p, iKey);
        _AppendText(pStr, nStrLen, aCell);
    };
    switch (nField)
    {
    case dmvsym_StatsBotmB_Field:
    {
        // Three lines in a fixed order: rating, potential rating, injury rating. The line ends are
        // written even when a statistic prints nothing, which keeps the later values on their own
        // lines.
        stat(Stats_kPlayer_Rating_Key);
        _AppendText(pStr, nStrLen, "\n");
        stat(Stats_kPlayer_PotentialRating_Key);
        _AppendText(pStr, nStrLen, "\n");
        const auto pText = reinterpret_cast<const char*>(
            _PrintInjuryRating(p, Stats_GetIntFieldByKey(p, Stats_kPlayerInjuryRating_Key)));
        if (pText != nullptr)
            _AppendText(pStr, nStrLen, pText);
        break;
    }
    case dmvsym_StatsBotmA_Field:
        _AppendText(pStr, nStrLen, "Throws ");
        stat(Stats_kPlayer_THROWS_Key);
        _AppendText(pStr, nStrLen, ", Bats ");
        stat(Stats_kPlayer_BATS_Key);
        break;
    case dmvsym_PlayerPosition_Field:
    {
        // Outside input: a position outside 1..10 shows no name.
        const int iPos = p->s8GEN_POSITION;
        _AppendText(pStr, nStrLen, "Position: ");
        if (iPos >= 1 && iPos <= _kLongPositionCnt)
            _AppendText(pStr, nStrLen, _aLongPositionNames[iPos - 1]);
        break;
    }
    // The field check above lets only four fields through, so the default case is the player's
    // name.
    default:
    {
        char aInitial[sizeof(p->aGEN_INITIAL_) + 1];
        _CopyName(aInitial, p->aGEN_INITIAL_, sizeof(p->aGEN_INITIAL_));
        // The width is divided by ten to get a character count, so 245 allows 24 characters. The
        // result sits in a buffer shared by all calls and has to be appended before the next name
        // is fitted.
        const char* pName = StDisp_PrintName(aInitial, 245);
        _AppendText(pStr, nStrLen, pName != nullptr ? pName : "");
        break;
    }
    }
}

// Needs the pitchers of both sides even though a field shows only one of them: if either pitcher
// or his game line is missing, the field stays blank for both.
void _MakePitcherStatusScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo*,
                              dmvSymbolType nField)
{
    if (pStr == nullptr || nStrLen == 0)
        return;
    pStr[0] = '\0';
    Stats_tDBForm* apPitcher[2];
    GStats_tPlayerStatGatherInfo* apGame[2];
    for (int side = 0; side < 2; ++side)
    {
        // Position 1 is the pitcher, as in the position name table above.
        apPitcher[side] = Lineup_GetPlayerFromPosition(side, 1);
        apGame[side] = apPitcher[side] != nullptr
                           ? GStats_GetPlayerGameStats(GEvt_tSide(side), apPitcher[side])
                           : nullptr;
        if (apGame[side] == nullptr)
            return;
    }
    char aText[256];
    if (nField == dmvsym_StatsBotmA_Field || nField == dmvsym_StatsBotmB_Field)
    {
        // The comparison yields 0 or 1 and serves as the side: field A is side 0, field B side 1.
        const GStats_tPlayerStatGatherInfo& g = *apGame[nField == dmvsym_StatsBotmB_Field];
        std::snprintf(aText, sizeof(aText), "%d\n%d\n\n%d", g.nPSTAT_S, g.nPSTAT_B,
                      g.nPSTAT_PITCH_COUNT);
        _AppendText(pStr, nStrLen, aText);
        return;
    }
    if (nField != dmvsym_StatsTopA_Field && nField != dmvsym_StatsTopB_Field)
        return;
    const int side = nField == dmvsym_StatsTopB_Field;
    Stats_tDBForm* p = apPitcher[side];
    const GStats_tPlayerStatGatherInfo& g = *apGame[side];
    // The remaining lines put the record's figure on the left and this game's on the right. The
    // average has no game figure, so its tab leaves the right column empty.
    std::snprintf(aText, sizeof(aText), "%1.2f\t", double(Stats_GetERA(p, Stats_kPitcher_ERA_Key)));
    _AppendLaidOut(pStr, nStrLen, aText, &_aPitcherStatusRuler);
    // Whole innings and the fraction are separate integers joined by a point: 45 and 2 print as
    // 45.2, which is not a decimal value.
    std::snprintf(aText, sizeof(aText), "%d.%d\t%d.%d", p->s16PSTAT_IP_, p->s8PSTAT_IP_FRAC,
                  g.nPSTAT_IP, g.nPSTAT_IP_FRAC);
    _AppendLaidOut(pStr, nStrLen, aText, &_aPitcherStatusRuler);
    std::snprintf(aText, sizeof(aText), "%d\t%d", p->s16PSTAT_SO, g.nPSTAT_SO);
    _AppendLaidOut(pStr, nStrLen, aText, &_aPitcherStatusRuler);
    std::snprintf(aText, sizeof(aText), "%d\t%d", p->s16PSTAT_BB, g.nPSTAT_BB);
    _AppendLaidOut(pStr, nStrLen, aText, &_aPitcherStatusRuler);
}

void _MakeLineupsScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                        dmvSymbolType nField)
{
    if (pStr == nullptr || nStrLen == 0 || pSPage == nullptr || nField != dmvsym_StatsTopA_Field)
        return;
    const int nPage = int(pSPage - _aStatsDisplayInfoTab);
    // The side used to find the game lines is slot 0's, while the players come from the printed
    // slot's list.
    const GEvt_tSide side = _aStatsDisplayInfoTab[0].iSide;
    for (int r = 0; r < _RulerRowCnt(pSPage); ++r)
    {
        Stats_tDBForm* p = StDisp_GetDisplayRecord2(nPage, r, nullptr);
        if (p == nullptr)
            continue;
        char aLineup[256];
        aLineup[0] = '\0';
        StDisp_PrintStat(aLineup, sizeof(aLineup), p, Stats_kPlayerLineup_Key);
        char aInitial[sizeof(p->aGEN_INITIAL_) + 1];
        _CopyName(aInitial, p->aGEN_INITIAL_, sizeof(p->aGEN_INITIAL_));
        // A width of 100 leaves room for ten characters of the name.
        const char* pName = StDisp_PrintName(aInitial, 100);
        // A player the game has no line for prints zeros.
        static const GStats_tPlayerStatGatherInfo kNoGame{};
        const GStats_tPlayerStatGatherInfo* g = GStats_GetPlayerGameStats(side, p);
        if (g == nullptr)
            g = &kNoGame;
        char aText[512];
        // A batting side of 0 becomes a space, since a zero character would end the text there and
        // lose the columns after it. At bats, hits, walks and strikeouts come from this game;
        // average, home runs and steals from the player's record.
        std::snprintf(aText, sizeof(aText), "%s\t%c\t%s\t%d\t%d\t%d\t%d\t%d\t%d\t%d", aLineup,
                      p->cGEN_BATS != 0 ? char(p->cGEN_BATS) : ' ', pName != nullptr ? pName : "",
                      g->nSTAT_AB, g->nSTAT_H, g->nSTAT_BB, g->nSTAT_SO,
                      int(Stats_GetBAverage(p, Stats_kPlayer_Avg_Key)), p->s8STAT_HR, p->s8STAT_SB);
        _AppendLaidOut(pStr, nStrLen, aText, &_aInGameLineupScreenRuler);
    }
}

void _MakeLoadingScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                        dmvSymbolType nField)
{
    if (pStr == nullptr || nStrLen == 0 || pSPage == nullptr)
        return;
    if (nField == dmvsym_StatsBotmA_Field || nField == dmvsym_StatsBotmB_Field)
    {
        // The ruler is written into the slot, so it stays in force for whatever is laid out from
        // this slot afterwards.
        pSPage->pRuler = &_aQuickKeyPitcherRuler;
        const int side = nField == dmvsym_StatsBotmB_Field;
        if (Stats_tDBForm* p = Lineup_GetPlayerFromPosition(side, 1))
            _AppendStatsRow(pStr, nStrLen, 0, _aQuickKeyPitcher, pSPage, p, nullptr);
        return;
    }
    if (nField == dmvsym_StatsATitle_Field || nField == dmvsym_StatsBTitle_Field)
    {
        // The header is built in a line buffer of its own because _PrintStatsHeader is given no
        // length; appending it afterwards cuts it to the room left in pStr.
        char aLine[StDisp_kLineBytes];
        aLine[0] = '\0';
        _PrintStatsHeader(aLine, _aQuickKeyPitcher, pSPage, 0, StDisp_kWhite);
        _AppendText(pStr, nStrLen, aLine);
    }
}
