// The history and development pages of the long-term modes: the league record book (single-season
// and career marks of batters and pitchers), the franchise's Hall of Fame, the end-of-season
// performance page and the user club's player progress.

#include <cstdio>
#include <cstring>

#include "src/season/Franchise.h"
#include "src/season/SeasonRecords.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/StatsViews.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"

namespace
{
// How a record's value is written: a count, an average held x 1000, an earned-run average x 100.
enum _tRecordForm
{
    _kCount,
    _kAverage,
    _kERA
};

struct _tRecordLine
{
    const char* pLabel;
    _tRecordForm eForm;
};

constexpr _tRecordLine _aBattingRecords[] = {
    {"At-Bats", _kCount},
    {"Doubles", _kCount},
    {"Triples", _kCount},
    {"Home Runs", _kCount},
    {"Hits", _kCount},
    {"Batting Avg", _kAverage},
    {"On-Base Percentage", _kAverage},
    {"Slugging Percentage", _kAverage},
    {"OPS", _kAverage},
    {"Walks", _kCount},
    {"RBI", _kCount},
    {"Runs", _kCount},
    {"Stolen Bases", _kCount},
    {"Strikeouts", _kCount},
    {"Hitting Streak", _kCount},
};
constexpr _tRecordLine _aPitchingRecords[] = {
    {"Innings Pitched", _kCount}, {"Strikeouts", _kCount},
    {"Walks", _kCount},           {"ERA", _kERA},
    {"Saves", _kCount},           {"Wins", _kCount},
    {"Losses", _kCount},          {"Complete Games", _kCount},
    {"Shutouts", _kCount},        {"Winning Streak", _kCount},
};
static_assert(sizeof(_aBattingRecords) / sizeof(_aBattingRecords[0]) == _kBattingSeasonRecordCnt);
static_assert(sizeof(_aPitchingRecords) / sizeof(_aPitchingRecords[0]) ==
              _kPitchingSeasonRecordCnt);

constexpr const char* _aRecordTitles[] = {
    "Single Season Batting Records (since 1900)", "Single Season Pitching Records (since 1900)",
    "Career Batting Records (since 1900)", "Career Pitching Records (since 1900)"};

constexpr int _kRecordLines = 14;
constexpr int _kHallOfFameLines = 13;

// The section of the record book slot 0 shows: 0..2, anything else the career pitching.
int _RecordSection()
{
    const int i = _aStatsDisplayInfoTab[0].iaGenUse[0];
    return i >= 0 && i <= 2 ? i : 3;
}

int _RecordCnt(int iSection)
{
    switch (iSection)
    {
    case 0: return _kBattingSeasonRecordCnt;
    case 1: return _kPitchingSeasonRecordCnt;
    case 2: return _kBattingCareerRecordCnt;
    default: return _kPitchingCareerRecordCnt;
    }
}

// The value in its form, tab first.
void _RecordValue(char* pOut, size_t nOut, _tRecordForm eForm, int32_t iValue)
{
    const long v = iValue < 0 ? 0 : long(iValue);
    if (eForm == _kAverage && v >= 1000)
        std::snprintf(pOut, nOut, "\t%ld.%03ld", v / 1000, v % 1000);
    else if (eForm == _kAverage)
        std::snprintf(pOut, nOut, "\t.%03ld", v);
    else if (eForm == _kERA)
        std::snprintf(pOut, nOut, "\t%ld.%02ld", v / 100, v % 100);
    else
        std::snprintf(pOut, nOut, "\t%ld", v);
}

// Record i of the section as a tab-separated line; false past the section or without a book.
bool _RecordLine(int iSection, int i, char* pOut, size_t nOut)
{
    if (i < 0 || i >= _RecordCnt(iSection))
        return false;
    const bool bBatting = iSection == 0 || iSection == 2;
    const _tRecordLine& line = bBatting ? _aBattingRecords[i] : _aPitchingRecords[i];
    char aValue[48];
    if (iSection <= 1)
    {
        const Season_tSingleSeasonRecord* r =
            bBatting ? Season_GetSeasonBattingRecord(_tBattingSeasonRecord(i))
                     : Season_GetSeasonPitchingRecord(_tPitchingSeasonRecord(i));
        if (r == nullptr)
            return false;
        if (r->iYear <= 0)
        {
            std::snprintf(pOut, nOut, "%s\t-\t-\t-", line.pLabel);
            return true;
        }
        _RecordValue(aValue, sizeof(aValue), line.eForm, r->iValue);
        std::snprintf(pOut, nOut, "%s%s\t%.*s\t%d", line.pLabel, aValue,
                      int(strnlen(r->aName, sizeof(r->aName))), r->aName, int(r->iYear));
        return true;
    }
    const Season_tCareerRecord* r = bBatting
                                        ? Season_GetCareerBattingRecord(_tBattingCareerRecord(i))
                                        : Season_GetCareerPitchingRecord(_tPitchingCareerRecord(i));
    if (r == nullptr)
        return false;
    if (r->aName[0] == '-')
    {
        std::snprintf(pOut, nOut, "%s\t-\t-", line.pLabel);
        return true;
    }
    _RecordValue(aValue, sizeof(aValue), line.eForm, r->iValue);
    std::snprintf(pOut, nOut, "%s%s\t%.*s", line.pLabel, aValue,
                  int(strnlen(r->aName, sizeof(r->aName))), r->aName);
    return true;
}

// Prints every record of the page's rows with its key list.
void _AppendRows(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage, _tColorFunc pFunc)
{
    const int nPage = int(pSPage - _aStatsDisplayInfoTab);
    for (int r = 0; r < _RulerRowCnt(pSPage); ++r)
        if (Stats_tDBForm* p = StDisp_GetDisplayRecord2(nPage, r, nullptr))
            _AppendStatsRow(pStr, nStrLen, r, pSPage->pPrintFields, pSPage, p, pFunc);
}

}  // namespace

void _MakeZLRRecords_Screen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                            dmvSymbolType nField)
{
    if (pStr == nullptr || pSPage == nullptr)
        return;
    const int iSection = _RecordSection();
    if (nField == dmvsym_StatName_Field)
        _AppendText(pStr, nStrLen, _aRecordTitles[iSection]);
    else if (nField == dmvsym_StatsDisp_Field)
    {
        for (int r = 0; r < _kRecordLines; ++r)
        {
            char aLine[160];
            if (!_RecordLine(iSection, pSPage->nRecord + r, aLine, sizeof(aLine)))
                break;
            _AppendLaidOut(pStr, nStrLen, aLine, &_ZLRRecordRuler);
        }
    }
}

void _MakeHallOfFameScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                           dmvSymbolType nField)
{
    if (pStr == nullptr || pSPage == nullptr)
        return;
    if (nField == dmvsym_StatsTitle_Field)
        _AppendLaidOut(pStr, nStrLen, "Name\tPosition\tYear\tPercent of Ballots",
                       &_aHallOfFameRuler);
    else if (nField == dmvsym_StatsDisp_Field)
    {
        int nShown = 0;
        for (int r = 0; r < _kHallOfFameLines; ++r)
        {
            const int n = pSPage->nRecord + r;
            if (n < 0 || n >= FRANCHISE_HALL_OF_FAME_CNT)
                break;
            const Franchise_tHallOfFame* h = Franchise_GetHallOfFameRecord(n);
            if (h == nullptr)
                break;
            char aLine[128];
            std::snprintf(aLine, sizeof(aLine), "%.*s\t%s\t%d\t%d%c",
                          int(strnlen(h->aName, sizeof(h->aName))), h->aName,
                          _PositionText(h->iPosition), int(h->iYearInducted), int(h->iPercentVote),
                          '%');
            _AppendLaidOut(pStr, nStrLen, aLine, &_aHallOfFameRuler);
            ++nShown;
        }
        if (nShown == 0)
            _AppendText(pStr, nStrLen, "\nThere are no players in the Hall of Fame.");
    }
}

void _MakePerformanceScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                            dmvSymbolType nField)
{
    if (pStr == nullptr || pSPage == nullptr)
        return;
    const int nSelRow = _aStatsDisplayInfoTab[0].nRow;
    switch (nField)
    {
    case dmvsym_StatsTitle_Field:
        if (pSPage->pRuler != nullptr)
            _AppendLaidOut(pStr, nStrLen, "NAME\tPOS\tEXPECTED\tACTUAL", pSPage->pRuler);
        break;
    case dmvsym_StatsTopA_Field:
        _AppendLaidOut(pStr, nStrLen, "Pos\tThrows\tBats\tAge\tSalary\tRating",
                       &_aPerformanceRuler2);
        break;
    case dmvsym_StatsTopB_Field:
        if (Stats_tDBForm* p = StDisp_GetDisplayRecord2(0, nSelRow, nullptr))
        {
            char aLine[160];
            std::snprintf(aLine, sizeof(aLine), "%s\t%c\t%c\t%d\t%d\t%d",
                          reinterpret_cast<const char*>(_PrintPositions(p, 0)),
                          char(p->cGEN_THROWS >= 32 ? p->cGEN_THROWS : ' '),
                          char(p->cGEN_BATS >= 32 ? p->cGEN_BATS : ' '), int(p->s8GEN_AGE),
                          int(Stats_GetIntFieldByKey(p, Stats_kPlayer_Salary_Key)),
                          int(Stats_GetIntFieldByKey(p, Stats_kPlayer_Rating_Key)));
            _AppendLaidOut(pStr, nStrLen, aLine, &_aPerformanceRuler2);
        }
        break;
    case dmvsym_StatsDisp_Field: _AppendRows(pStr, nStrLen, pSPage, nullptr); break;
    case dmvsym_PlayerName_Field:
        if (const Stats_tDBForm* p =
                StDisp_GetDisplayRecord2(int(pSPage - _aStatsDisplayInfoTab), nSelRow, nullptr))
        {
            char aName[64];
            std::snprintf(aName, sizeof(aName), "%.*s",
                          int(strnlen(p->aGEN_NAME, sizeof(p->aGEN_NAME))), p->aGEN_NAME);
            _AppendText(pStr, nStrLen, aName);
        }
        break;
    default: break;
    }
}

void _MakePlayerProgressScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                               dmvSymbolType nField)
{
    if (pStr == nullptr || pSPage == nullptr)
        return;
    if (nField == dmvsym_StatsDisp_Field)
        _AppendRows(pStr, nStrLen, pSPage, _PlayerColumnColorFunc);
    else if (nField == dmvsym_TeamName_Field)
    {
        const int iTeam = Franchise_GetTeam();
        const Stats_tTeamDBForm* t =
            iTeam >= 0 && iTeam < STATS_TEAM_CLUB_CNT ? Stats_TeamDB_GetTeam(iTeam) : nullptr;
        if (t != nullptr)
        {
            char aName[32];
            std::snprintf(aName, sizeof(aName), "%.*s", int(strnlen(t->aNAME, sizeof(t->aNAME))),
                          t->aNAME);
            _AppendText(pStr, nStrLen, aName);
        }
    }
}
