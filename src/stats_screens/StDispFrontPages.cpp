// The front end's pages: the club pickers' rating lines and club history, the user-record pages
// (standings, leader boards, batting tendencies), the challenge record pages, the home-run
// challenge's player change and the home-run derby lists.

#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"

#include "src/movie/DMVSymbols.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/User.h"
#include "src/stats/UserRecords.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{

// Builds the text of the front end's pages, one movie field a call. Each page maker gets the
// buffer, a display slot and a field, checks them, and appends through the shared helpers above
// it, which fetch records by slot number or print a key list across the slot's ruler. The slot
// carries the state between calls: the first shown record, club, user record, key list and ruler.
// Two globals are written on the way: the printer's row number, and one entry of the leader
// boards' key list, which must be set before the rows print.
struct _tStandingScrnInfo
{
    const char* pScrnName;
    int iKey;
    int bIsPitcher;
};

// The user leader boards, by the high-score screen's sub-screen. Code 0x80 is the font's mark
// between the challenge's name and the board.
constexpr _tStandingScrnInfo _aUserStandingScrnInfo[] = {
    {"Most Wins", Stats_kUser_W_Key, 0},
    {"Most Losses", Stats_kUser_L_Key, 0},
    {"Best Winning Percentage", Stats_kUser_WPct_Key, 0},
    {"Batting Champions", Stats_kUser_Avg_Key, 0},
    {"Most Runs", Stats_kUser_R_Key, 0},
    {"Home Run Leaders", Stats_kUser_HR_Key, 0},
    {"Var Ovirad Aradidazo\x80 Best Homer Ratio", Stats_kUser_DerbyAvg_Key, 0},
    {"Var Ovirad Aradidazo\x80 Best Distance Average", Stats_kUser_DerbyDistAvg_Key, 0},
};
// Derived from the table, so a row added or removed moves the wrap in _Board with it.
constexpr int _kBoardCnt = int(sizeof(_aUserStandingScrnInfo) / sizeof(_aUserStandingScrnInfo[0]));

// Board i, wrapped into 0..7 so that a stray sub-screen index still names a board.
const _tStandingScrnInfo& _Board(int i)
{
    // The remainder of a negative number is negative in C++, hence the second step: -1 gives -1,
    // then 7; 9 gives 1, then 9, then 1 again.
    return _aUserStandingScrnInfo[((i % _kBoardCnt) + _kBoardCnt) % _kBoardCnt];
}

// The slot number is the record's distance from the start of the slot table, so pSPage must point
// into that table; a copy of a slot would give a meaningless number.
int _PageNumber(const _tStatsPageInfo* pSPage)
{
    return int(pSPage - _aStatsDisplayInfoTab);
}

// Name/value lines of a key list for a record.
void _AppendCols(char* pStr, unsigned int nStrLen, Stats_tAccessKey* pKeys, _tStatsPageInfo* pSPage,
                 void* pStats, _tColorFunc pValueF)
{
    // The columns are built in a buffer of their own and then appended, which keeps the text
    // already in pStr. It starts empty so that the append always has a terminated string.
    char aLines[StDisp_kLineBytes];
    aLines[0] = '\0';
    _PrintStatsCols(aLines, sizeof(aLines), pKeys, pSPage, pStats, nullptr, pValueF);
    _AppendText(pStr, nStrLen, aLines);
}

// Every non-null row of the slot; numbered rows set the printer's row number first.
void _AppendRows(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage, Stats_tAccessKey* pKeys,
                 _tColorFunc pFunc, bool bNumbered)
{
    const int nPage = _PageNumber(pSPage);
    for (int r = 0; r < _RulerRowCnt(pSPage); ++r)
    {
        // A row without a record adds no line, so later rows close up in the text while r still
        // counts ruler rows.
        Stats_tDBForm* p = StDisp_GetDisplayRecord2(nPage, r, nullptr);
        if (p == nullptr)
            continue;
        // The number is the place in the whole list, not on the screen: with nRecord 10, row 2 is
        // set as 12. It has to be set before the row is printed.
        if (bNumbered)
            _iCurrentPrintRow = pSPage->nRecord + r;
        _AppendStatsRow(pStr, nStrLen, r, pKeys, pSPage, p, pFunc);
    }
}

void _AppendUserName(char* pStr, unsigned int nStrLen, const _tStatsPageInfo* pSPage)
{
    // The slot's field is typed as a player record; the cast holds only on pages whose slot was
    // given a user record.
    const auto* u = reinterpret_cast<const User_tDBForm*>(pSPage->pPlayerStats);
    if (u == nullptr)
        return;
    // A name that fills its field has no terminator, so the length is bounded by the field and the
    // copy has one byte more.
    char aName[sizeof(u->aGEN_NAME) + 1];
    const size_t n = strnlen(u->aGEN_NAME, sizeof(u->aGEN_NAME));
    std::memcpy(aName, u->aGEN_NAME, n);
    aName[n] = '\0';
    _AppendText(pStr, nStrLen, aName);
}

// One club value a line at the ruler's first column.
void _ClubRatingLines(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage)
{
    Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(pSPage->iTeamInx);
    if (pTeam == nullptr || pSPage->pPrintFields == nullptr || pSPage->pRuler == nullptr)
        return;
    // Only the null key ends this loop, so the slot's list must carry it.
    for (const Stats_tAccessKey* k = pSPage->pPrintFields; *k != Stats_kNull_Key; ++k)
    {
        char aValue[16];
        aValue[0] = '\0';
        StDisp_PrintTeamStat(aValue, sizeof(aValue), pTeam, *k);
        // The pen starts at 0 for each value because the line end below begins a new line every
        // time.
        _PrintAt(pStr, nStrLen, aValue, pSPage->pRuler->aiColumnPositions[0], 0,
                 pSPage->pRuler->aiColumnAlignment[0], StDisp_kWhite);
        _AppendText(pStr, nStrLen, "\n");
    }
}

}  // namespace

int _GetUserStandingKey(int i)
{
    return _Board(i).iKey;
}

const char* _GetUserStandingTitle(int i)
{
    return _Board(i).pScrnName;
}

// Takes the text before the first '(' as the record and the text up to the next ')' as the
// division. "90-72 (East)" has its '(' at 6 and its ')' at 11: the record loses its trailing blank
// and is 5 characters, the division is 11 - 6 - 1 = 4. Both outputs need room for at least one
// byte.
void _SplitClubHistory(const char* pHistory, size_t nField, char* pRecord, char* pDivision,
                       size_t nOut)
{
    char aText[64];
    // The field may lack a terminator, so it is read no further than nField and cut at 63
    // characters.
    const size_t n = std::min(sizeof(aText) - 1, strnlen(pHistory, nField));
    std::memcpy(aText, pHistory, n);
    aText[n] = '\0';
    // Both are emptied first, so the early return below leaves an empty division.
    pRecord[0] = pDivision[0] = '\0';
    const char* pOpen = std::strchr(aText, '(');
    // The search starts at the '(', so a ')' standing earlier in the text is not taken for its
    // partner.
    const char* pClose = pOpen != nullptr ? std::strchr(pOpen, ')') : nullptr;
    if (pOpen == nullptr || pClose == nullptr)
    {
        // Not the club file's "record (division)" form: the whole text is the record.
        std::snprintf(pRecord, nOut, "%s", aText);
        return;
    }
    size_t nRecord = size_t(pOpen - aText);
    // Drops one blank at most; the test for 0 covers a text that opens with '('.
    if (nRecord > 0 && aText[nRecord - 1] == ' ')
        --nRecord;
    std::snprintf(pRecord, nOut, "%.*s", int(nRecord), aText);
    std::snprintf(pDivision, nOut, "%.*s", int(pClose - pOpen - 1), pOpen + 1);
}

void _MakeTeamSelectScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                           dmvSymbolType nField)
{
    if (pStr == nullptr || nStrLen == 0 || pSPage == nullptr)
        return;
    // Both fields print the same lines; the club comes from the slot, so top and bottom differ
    // only by the slot passed in.
    if (nField == dmvsym_StatsTopA_Field || nField == dmvsym_StatsBotmA_Field)
        _ClubRatingLines(pStr, nStrLen, pSPage);
}

void _MakePickTeam_Screen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                          dmvSymbolType nField)
{
    if (pStr == nullptr || nStrLen == 0 || pSPage == nullptr)
        return;
    if (nField == dmvsym_StatsTopA_Field || nField == dmvsym_StatsBotmA_Field)
    {
        _ClubRatingLines(pStr, nStrLen, pSPage);
        return;
    }
    if (nField != dmvsym_CurrentTeamStats_Field)
        return;
    const Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(pSPage->iTeamInx);
    if (pTeam == nullptr)
        return;
    char aRecord[64], aDivision[64];
    _SplitClubHistory(pTeam->aGEN_2000_RECORD, sizeof(pTeam->aGEN_2000_RECORD), aRecord, aDivision,
                      sizeof(aRecord));
    // Record and division hold at most 63 characters each, so with the labels and the number the
    // text stays below 256.
    char aText[256];
    if (pTeam->s8GEN_CHAMPIONSHIPS != 0)
        std::snprintf(aText, sizeof(aText), "2002 Record: %s\nDivision: %s\nChampionships: %d",
                      aRecord, aDivision, int(pTeam->s8GEN_CHAMPIONSHIPS));
    else
        std::snprintf(aText, sizeof(aText), "2002 Record: %s\nDivision: %s\nChampionships: None",
                      aRecord, aDivision);
    _AppendText(pStr, nStrLen, aText);
}

void _MakeUserStatsScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                          dmvSymbolType nField)
{
    if (pStr == nullptr || nStrLen == 0 || pSPage == nullptr || nField != dmvsym_StatsDisp_Field)
        return;
    const int nPage = _PageNumber(pSPage);
    const int nUsers = User_GetActiveUserCnt();
    for (int r = 0; r < _RulerRowCnt(pSPage); ++r)
    {
        Stats_tDBForm* p = StDisp_GetDisplayRecord2(nPage, r, nullptr);
        if (p == nullptr)
            continue;
        // The list place just after the last user is the prompt's: with 3 users and nRecord 2,
        // that is row 1. The null check comes first, so the prompt shows only if the record getter
        // answers something for that row.
        if (pSPage->nRecord + r == nUsers)
        {
            char aText[64];
            std::snprintf(aText, sizeof(aText), "%s[create new user]", _aYellowString);
            _AppendLaidOut(pStr, nStrLen, aText, pSPage->pRuler);
        }
        else
            _AppendStatsRow(pStr, nStrLen, r, pSPage->pPrintFields, pSPage, p, _ColumnColorFunc);
    }
}

void _MakeUserLeadersScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                            dmvSymbolType nField)
{
    if (pStr == nullptr || nStrLen == 0 || pSPage == nullptr)
        return;
    const _tStandingScrnInfo& board = _Board(pSPage->nSubScrnInx);
    // Entry 2, the third column, becomes the board's own key. The list is shared by all slots, so
    // it is set on every call, before the rows are printed from it.
    _aUserLeadersPrintFields[2] = Stats_tAccessKey(board.iKey);
    if (nField == dmvsym_StatName_Field)
        _AppendText(pStr, nStrLen, board.pScrnName);
    else if (nField == dmvsym_StatsDisp_Field)
        _AppendRows(pStr, nStrLen, pSPage, _aUserLeadersPrintFields, _ColumnColorFunc, true);
}

void _MakeUserBattingTendencies2(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                                 dmvSymbolType nField)
{
    // No record is passed, so whatever supplies the values of these keys must work with a null
    // one.
    if (pStr != nullptr && nStrLen != 0 && pSPage != nullptr && nField == dmvsym_StatsDisp_Field)
        _AppendCols(pStr, nStrLen, _aUserBattingProfilePitchFields, pSPage, nullptr, nullptr);
}

void _MakeUserBattingTendencies2a(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                                  dmvSymbolType nField)
{
    if (pStr != nullptr && nStrLen != 0 && pSPage != nullptr && nField == dmvsym_StatsTopA_Field)
        _AppendCols(pStr, nStrLen, _aUserBattingProfileDetailFields, pSPage, nullptr, nullptr);
}

void _MakeKSCAvgStatsScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                            dmvSymbolType nField)
{
    if (pStr == nullptr || nStrLen == 0 || pSPage == nullptr)
        return;
    // This maker starts the text afresh: anything already in the buffer is dropped, even when the
    // slot has no user or the field is not served.
    pStr[0] = '\0';
    void* pUser = pSPage->pPlayerStats;
    if (pUser == nullptr)
        return;
    switch (nField)
    {
    case dmvsym_BenchDisp_Field:
        _PrintGeneralStat(pStr, nStrLen, pSPage, pUser, Stats_kUser_KSC_AverageCode_Key);
        break;
    // Both fields print the slot's own key list, so what appears depends on the list the slot
    // holds at the call.
    case dmvsym_RulesDisp_Field:
    case dmvsym_StatsDisp_Field:
        if (pSPage->pPrintFields != nullptr)
            _AppendCols(pStr, nStrLen, pSPage->pPrintFields, pSPage, pUser, _YellowColorFunc);
        break;
    case dmvsym_UserName_Field: _AppendUserName(pStr, nStrLen, pSPage); break;
    default: break;
    }
}

void _MakeKSCSingleGameStatsScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                                   dmvSymbolType nField)
{
    if (pStr == nullptr || nStrLen == 0 || pSPage == nullptr)
        return;
    void* pUser = pSPage->pPlayerStats;
    if (pUser == nullptr)
        return;
    if (nField == dmvsym_StatsDisp_Field)
    {
        _AppendText(pStr, nStrLen, "Hitting\n");
        _AppendCols(pStr, nStrLen, _aKSCSingleGameHittingPrintFields, pSPage, pUser, nullptr);
        // Sets the heading's colour explicitly, whatever colour the hitting cells ended in.
        _AppendText(pStr, nStrLen, _aWhiteString);
        _AppendText(pStr, nStrLen, "Pitching\n");
        _AppendCols(pStr, nStrLen, _aKSCSingleGamePitchingPrintFields, pSPage, pUser, nullptr);
    }
    else if (nField == dmvsym_RulesDisp_Field && pSPage->pRuler != nullptr)
    {
        // The codes stand in a column of their own at x 0: a copy of the ruler with its first
        // column moved serves while they print, and the slot's ruler is given back unchanged.
        const _tRuler* pRuler = pSPage->pRuler;
        _tRuler codes = *pRuler;
        codes.aiColumnPositions[0] = 0;
        // The copy is a local, so no return may be added before the slot's ruler is restored, or
        // the slot would keep a dangling pointer.
        pSPage->pRuler = &codes;
        // This line end and the one between the two lists stand where the figures' branch prints
        // its Hitting and Pitching headings, so the codes start one line down as the figures do.
        _AppendText(pStr, nStrLen, "\n");
        _AppendCols(pStr, nStrLen, _aKSCSingleGameHittingCodePrintFields, pSPage, pUser, nullptr);
        _AppendText(pStr, nStrLen, "\n");
        _AppendCols(pStr, nStrLen, _aKSCSingleGamePitchingCodePrintFields, pSPage, pUser, nullptr);
        pSPage->pRuler = pRuler;
    }
    else if (nField == dmvsym_UserName_Field)
        _AppendUserName(pStr, nStrLen, pSPage);
}

void _MakeBLCChangePlayerScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                                dmvSymbolType nField)
{
    if (pStr == nullptr || nStrLen == 0 || pSPage == nullptr)
        return;
    // The rows are not numbered here, so the printer's row number keeps whatever value it had.
    if (nField == dmvsym_StatsDisp_Field)
        _AppendRows(pStr, nStrLen, pSPage, pSPage->pPrintFields, _RowColorFunc, false);
    else if (nField == dmvsym_TeamName_Field)
    {
        // When the first criterion takes in all players, the slot's club index is not consulted.
        if (pSPage->aAccessInfo[0].nType == Stats_kAll_Key)
        {
            _AppendText(pStr, nStrLen, "Major Leagues");
            return;
        }
        const Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(pSPage->iTeamInx);
        if (pTeam == nullptr)
            return;
        char aName[sizeof(pTeam->aNAME) + 1];
        const size_t n = strnlen(pTeam->aNAME, sizeof(pTeam->aNAME));
        std::memcpy(aName, pTeam->aNAME, n);
        aName[n] = '\0';
        _AppendText(pStr, nStrLen, aName);
    }
}

void _MakeHRDerby_PartScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                             dmvSymbolType nField)
{
    // The key list is checked here because _AppendRows passes it on without a test.
    if (pStr == nullptr || nStrLen == 0 || pSPage == nullptr || pSPage->pPrintFields == nullptr)
        return;
    if (nField == dmvsym_StatsTopA_Field || nField == dmvsym_StatsBotmA_Field)
        _AppendRows(pStr, nStrLen, pSPage, pSPage->pPrintFields, _PlayerColumnColorFunc, true);
}
