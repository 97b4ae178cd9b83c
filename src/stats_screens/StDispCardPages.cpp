// The player card's pages and the career-graph page: the name, the vitals line, the general
// panel, the scouting report with the pitch ratings, the year-by-year career lines (newest
// first, over a row list built anew on every call) and the one-row rating pages.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "src/season/Franchise.h"
#include "src/season/Scout.h"
#include "src/season/Season.h"
#include "src/season/Tourney.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsCareer.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsKeys.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"

int _iNumIndices = 0;

namespace
{

_tCareerRow _aCareerRows[StDisp_kMaxCareerRows];

// The text the scouting report is written into: this page owns it.
char _aScoutingReport[1024];

constexpr int _kReportWidth = 345;
constexpr int _kReportRowSpacing = 20;
constexpr int _kPanelLines = 8;

bool _IsPitcher(const Stats_tDBForm* p)
{
    return p->s8GEN_POSITION == 1;
}

void _Add(int iIndex, int bHistorical)
{
    if (_iNumIndices < StDisp_kMaxCareerRows)
        _aCareerRows[_iNumIndices++] = {iIndex, bHistorical};
}

// The real-life years of the player shown, up to the first missing one.
void _AddRealLifeYears(bool bPitching)
{
    const int n = std::min(bPitching ? Exhibition_GetNumPitcherCareerYears()
                                     : Exhibition_GetNumBatterCareerYears(),
                           StDisp_kMaxRealLifeYears);
    for (int i = 0; i < n; ++i)
    {
        if ((bPitching ? Exhibition_GetPitcherCareerStats(i)
                       : Exhibition_GetBatterCareerStats(i)) == nullptr)
            break;
        _Add(i, 1);
    }
}

// The stored seasons of the player's chain in chain order, numbered by their place in it (the
// career keys read them so), skipping the year iSkipYear (none when 0). The chain is followed
// while its seasons exist and at most the pool's size of links: a damaged chain may loop.
void _AddStoredSeasons(const Stats_tDBForm* p, int iSkipYear)
{
    int i = p->s16GEN_CAREER_STATS_INDEX;
    for (int n = 0; i >= 0 && n < STATS_CAREER_POOL_CNT && _iNumIndices < StDisp_kMaxCareerRows;
         ++n)
    {
        const Stats_tCareerStats* c = Stats_GetCareerStats(i);
        if (c == nullptr)
            break;
        if (iSkipYear == 0 || c->s16Year != iSkipYear)
            _Add(n, 0);
        i = c->s16NextIndex;
    }
}

bool _TourneyBracket()
{
    return Tourney_IsTourneyMode() != 0 && Tourney_GetCurrentBracket() >= 0;
}

// The stored seasons, then this season's row while its figures count or once the season is
// over with a postseason bracket.
void _AddSeasonRows(const Stats_tDBForm* p)
{
    _AddStoredSeasons(p, 0);
    if (Season_UseCurrentYearStats() != 0 ||
        (Season_SeasonIsOver() != 0 && Tourney_GetCurrentBracket() >= 0))
        _Add(StDisp_kCareerCurrent, 0);
}

// Copies a record's name field, terminated.
std::string _Name(const Stats_tDBForm* p)
{
    return std::string(p->aGEN_NAME, strnlen(p->aGEN_NAME, sizeof(p->aGEN_NAME)));
}

// Line ends in a page text, the operands of two-byte codes not counted.
int _CountLineEnds(const char* s)
{
    int n = 0;
    for (; *s != '\0'; ++s)
    {
        const auto c = static_cast<unsigned char>(*s);
        if (c == 10)
            ++n;
        else if (c < 15 && s[1] != '\0')
            ++s;
    }
    return n;
}

// The slot number of a page record (its own index in the table).
int _SlotOf(const _tStatsPageInfo* pSPage)
{
    const std::ptrdiff_t i = pSPage - _aStatsDisplayInfoTab;
    return i >= 0 && i < StDisp_kSlotCnt ? int(i) : -1;
}

void _AppendVitals(char* pStr, unsigned int nStrLen, Stats_tDBForm* p)
{
    char aPos[16];
    std::snprintf(aPos, sizeof(aPos), "%s",
                  reinterpret_cast<const char*>(_PrintPositions(p, p->s8GEN_POSITION)));
    int iFeet = 0;
    int iInches = int(Stats_GetIntFieldByKey(p, Stats_kPlayer_Height_Key));
    _ConvertInchesToFeetInches(&iFeet, &iInches);
    // A letter missing from the record prints as a blank, not as the text's end.
    auto letter = [p](Stats_tAccessKey k)
    {
        const char c = char(Stats_GetIntFieldByKey(p, k));
        return c != '\0' ? c : ' ';
    };
    char aText[128];
    std::snprintf(aText, sizeof(aText), "%s\t%c\t%c\t%d\t%d'%d\"\t%d", aPos,
                  letter(Stats_kPlayer_THROWS_Key), letter(Stats_kPlayer_BATS_Key),
                  int(Stats_GetIntFieldByKey(p, Stats_kPlayer_Age_Key)), iFeet, iInches,
                  int(Stats_GetIntFieldByKey(p, Stats_kPlayer_Weight_Key)));
    char aLine[StDisp_kLineBytes] = {};
    _PrintFormatedString(aLine, sizeof(aLine), aText, &_aPCardStatRuler, 0);
    _AppendText(pStr, nStrLen, aLine);
}

void _AppendGeneralPanel(char* pStr, unsigned int nStrLen, Stats_tDBForm* p, bool bCard)
{
    const int R = int(Stats_GetIntFieldByKey(p, Stats_kPlayer_Rating_Key));
    const int D = int(Stats_GetIntFieldByKey(p, Stats_kPlayerInjury_Key));
    char aP[16], aI[16], aL[16];
    std::snprintf(aP, sizeof(aP), "%s",
                  reinterpret_cast<const char*>(_PrintPotentialRating(
                      p, Stats_GetIntFieldByKey(p, Stats_kPlayer_PotentialRating_Key))));
    std::snprintf(aI, sizeof(aI), "%s",
                  reinterpret_cast<const char*>(_PrintInjuryRating(
                      p, Stats_GetIntFieldByKey(p, Stats_kPlayerInjuryRating_Key))));
    std::snprintf(aL, sizeof(aL), "%s",
                  reinterpret_cast<const char*>(_PrintLoyaltyRating(p, p->s8GEN_LOYALTY_TO_TEAM)));
    const char* S = D >= 1 ? "Injured" : (bCard && p->s8GEN_HEALTH_RATING < 80) ? "Tired" : "Fine";
    const bool bFranchise = Franchise_IsFranchiseMode() != 0;
    char aText[160];
    int n = 0;
    if (bFranchise || bCard)
        n = std::snprintf(aText, sizeof(aText), "%d\n%s\n%s\n%s\n%s", R, bFranchise ? aP : "n/a",
                          aI, bFranchise ? aL : "n/a", S);
    else
        n = std::snprintf(aText, sizeof(aText), "%d\n%s\n%s", R, aI, S);
    if (D >= 1 && n > 0 && size_t(n) < sizeof(aText))
        std::snprintf(aText + n, sizeof(aText) - size_t(n), D == 1 ? "\n(%d Day)" : "\n(%d Days)",
                      D);
    char aLines[StDisp_kLineBytes] = {};
    _PrintFormatedString(aLines, sizeof(aLines), aText, &_aPlayerCardGeneralRuler, 0);
    _AppendText(pStr, nStrLen, aLines);
}

// The scouting report broken into lines of the panel's width; on the card a pitcher's pitch
// ratings follow, centred in what is left of the panel's eight lines.
void _AppendScoutingReport(char* pStr, unsigned int nStrLen, Stats_tDBForm* p, bool bCard)
{
    Scout_SetScoutingReportBuffer(_aScoutingReport, int(sizeof(_aScoutingReport)));
    const char* pReport = Scout_MakeScoutingReport(p);
    char aReport[sizeof(_aScoutingReport)];
    std::snprintf(aReport, sizeof(aReport), "%s", pReport != nullptr ? pReport : "");
    Scout_SetScoutingReportBuffer(nullptr, 0);
    std::string sLines;
    int nLines = 0;
    for (size_t i = 0; aReport[i] != '\0';)
    {
        const int nLen = _WordWrap(aReport + i, _kReportWidth);
        if (nLen < 0)
            break;
        sLines.append(aReport + i, size_t(nLen));
        char aBreak[4];
        _InsertRowSpacing(aBreak, _kReportRowSpacing);
        sLines += aBreak;
        ++nLines;
        i += size_t(nLen);
        if (aReport[i] == ' ')
            ++i;
    }
    if (bCard && _IsPitcher(p))
    {
        char aRatings[512] = "";
        Scout_PrintPitchRatings(p, aRatings, int(sizeof(aRatings)));
        const int nBreaks = (_kPanelLines - nLines - _CountLineEnds(aRatings) + 1) / 2;
        for (int i = 0; i < nBreaks; ++i)
            sLines += '\n';
        sLines += aRatings;
    }
    _AppendText(pStr, nStrLen, sLines.c_str());
}

// The career lines of the slot's window, newest first; the totals line is lit.
void _AppendCareerLines(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage, Stats_tDBForm* p)
{
    for (int r = 0; r < _RulerRowCnt(pSPage); ++r)
    {
        const int iPos = pSPage->nRecord + r;
        _iCurrentPrintRow = iPos;
        if (iPos < 0)
            continue;
        if (iPos >= _iNumIndices)
            break;
        const _tCareerRow& e = _aCareerRows[_iNumIndices - 1 - iPos];
        StDisp_SetCurrentCareerIndex(e.iIndex, e.bHistorical);
        _AppendStatsRow(pStr, nStrLen, r, pSPage->pPrintFields, pSPage, p, _CareerStatsColorFunc);
    }
}

// The long name of entry i of the slot's print fields, nothing for the end key or past it.
void _AppendLongName(char* pStr, unsigned int nStrLen, const _tStatsPageInfo* pSPage, int i)
{
    if (pSPage->pPrintFields == nullptr || i < 0 || i >= _CountKeys(pSPage->pPrintFields))
        return;
    if (const _tPrintFieldDesc* d = _GetPrintFieldDesc(pSPage->pPrintFields[i]))
        _AppendText(pStr, nStrLen, d->pLongName != nullptr ? d->pLongName : "");
}

// The fields the card and the career graph share. iCardColumn is the column whose long name the
// rating titles of slots 1 and 2 show.
void _CardField(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage, dmvSymbolType nField,
                bool bCard, int iCardColumn)
{
    Stats_tDBForm* p = pSPage->pPlayerStats;
    if (p == nullptr)
        return;
    const int iSlot = _SlotOf(pSPage);
    switch (nField)
    {
    case dmvsym_PlayerName_Field:
    {
        std::string s = _Name(p);
        if (!bCard)
            for (char& c : s)
                c = char(std::toupper(static_cast<unsigned char>(c)));
        _AppendText(pStr, nStrLen, s.c_str());
        break;
    }
    case dmvsym_StatsTopA_Field: _AppendVitals(pStr, nStrLen, p); break;
    case dmvsym_StatsBotmA_Field: _AppendGeneralPanel(pStr, nStrLen, p, bCard); break;
    case dmvsym_StatsADisp_Field:
    case dmvsym_StatsBDisp_Field:
    case dmvsym_StatsCDisp_Field:
        if (pSPage->pPrintFields != nullptr)
            _AppendStatsRow(pStr, nStrLen, 0, pSPage->pPrintFields, pSPage, p, nullptr);
        break;
    case dmvsym_PitchRating_Field:
        if (iSlot == 0)
            _AppendLongName(pStr, nStrLen, pSPage, pSPage->nColumn + pSPage->nField);
        break;
    case dmvsym_BatRating_Field:
        if (iSlot == 0)
            _AppendLongName(pStr, nStrLen, pSPage, pSPage->nColumn + pSPage->nField);
        else if (iSlot == 1 && _IsPitcher(p))
            _AppendLongName(pStr, nStrLen, pSPage, iCardColumn);
        break;
    case dmvsym_FieldRating_Field:
        if (iSlot == 2 || (iSlot == 1 && !_IsPitcher(p)))
            _AppendLongName(pStr, nStrLen, pSPage, iCardColumn);
        break;
    default: break;
    }
}

}  // namespace

const _tCareerRow* _GetCareerRows()
{
    return _aCareerRows;
}

int _BuildCardCareerRows(const Stats_tDBForm* p, bool bPitchingPage)
{
    _iNumIndices = 0;
    if (p == nullptr)
        return 0;
    const bool P = _IsPitcher(p);
    if (bPitchingPage == P)
        _Add(StDisp_kCareerAverage, 0);
    if (!bPitchingPage && !P)
        _AddRealLifeYears(false);
    else if (bPitchingPage)
        _AddRealLifeYears(true);
    if (!bPitchingPage)
    {
        if (P || _TourneyBracket())
            _Add(StDisp_kCareerCurrent, 0);
        else if (Season_GetCurrentSeason() != nullptr)
            _AddSeasonRows(p);
    }
    else if (_TourneyBracket())
        _Add(StDisp_kCareerCurrent, 0);
    else if (P && Season_GetCurrentSeason() != nullptr)
        _AddSeasonRows(p);
    if (bPitchingPage == P && _iNumIndices >= 2)
        _Add(StDisp_kCareerTotals, 0);
    return _iNumIndices;
}

int _BuildGraphCareerRows(const Stats_tDBForm* p, bool bPitchingPage)
{
    _iNumIndices = 0;
    if (p == nullptr)
        return 0;
    const bool P = _IsPitcher(p);
    if (bPitchingPage == P)
        _Add(StDisp_kCareerAverage, 0);
    _AddRealLifeYears(bPitchingPage);
    const bool bOwnSeasons =
        Franchise_IsFranchiseMode() != 0 &&
        ((!bPitchingPage && !P && p->s8GEN_IS_GENERATED_PLAYER == 0) || (bPitchingPage && P));
    if (bOwnSeasons)
        _AddStoredSeasons(p, Franchise_GetYear());
    _Add(StDisp_kCareerCurrent, 0);
    if (bPitchingPage == P)
        _Add(StDisp_kCareerTotals, 0);
    return _iNumIndices;
}

void _MakePlayerCardScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                           dmvSymbolType nField)
{
    if (pStr == nullptr || nStrLen == 0 || pSPage == nullptr || pSPage->pPlayerStats == nullptr)
        return;
    if (nField != dmvsym_StatsDisp_Field)
    {
        _CardField(pStr, nStrLen, pSPage, nField, true, pSPage->nColumn + pSPage->nField);
        return;
    }
    Stats_tDBForm* p = pSPage->pPlayerStats;
    switch (pSPage->nCurrentScreen)
    {
    case dmvsym_Player_Card_Scouting_Menu: _AppendScoutingReport(pStr, nStrLen, p, true); break;
    case dmvsym_Player_Card_BatStats_Menu:
    case dmvsym_Player_Card_PitchStats_Menu:
        _BuildCardCareerRows(p, pSPage->nCurrentScreen == dmvsym_Player_Card_PitchStats_Menu);
        _AppendCareerLines(pStr, nStrLen, pSPage, p);
        break;
    default:
        if (pSPage->pPrintFields != nullptr)
            _AppendStatsRow(pStr, nStrLen, 0, pSPage->pPrintFields, pSPage, p, nullptr);
        break;
    }
}

void _MakeCareerStatsGraphScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                                 dmvSymbolType nField)
{
    if (pStr == nullptr || nStrLen == 0 || pSPage == nullptr || pSPage->pPlayerStats == nullptr)
        return;
    Stats_tDBForm* p = pSPage->pPlayerStats;
    if (nField != dmvsym_StatsDisp_Field)
    {
        _CardField(pStr, nStrLen, pSPage, nField, false, _aStatsDisplayInfoTab[0].nColumn);
        return;
    }
    // The graph's list: batting or pitching by the page's column set, else by the player.
    const bool bPitching =
        pSPage->pToggleFields != nullptr ? pSPage->pToggleFields->iInx == 1 : _IsPitcher(p);
    _BuildGraphCareerRows(p, bPitching);
    if (pSPage->pPrintFields != nullptr)
        _AppendStatsRow(pStr, nStrLen, 0, pSPage->pPrintFields, pSPage, p, nullptr);
}
