// The advice of the user's coaches. Each report seeds the generator from the club's statistics,
// so the advice stays the same until a game is played, and reseeds it from the clock when done.

#include <cstdint>
#include <cstdio>

#include "src/core/main/Rand.h"
#include "src/season/Coach.h"
#include "src/season/CoachDraft.h"
#include "src/season/CoachReportsTables.h"
#include "src/season/Finance.h"
#include "src/season/Franchise.h"
#include "src/season/FranchiseServices.h"
#include "src/season/RosterServices.h"
#include "src/season/Season.h"
#include "src/season/SeasonServices.h"
#include "src/season/Transactions.h"
#include "src/shell/Lineup.h"
#include "src/stats/StatsCalc.h"
#include "src/stats/StatsTeamAccess.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/StatsViews.h"

namespace
{
// Every sentence is formatted with two texts; one without a second "%s" ignores it.
char* _Say(char* pStr, const char* pFormat, const char* pszFirst = "", const char* pszSecond = "")
{
    // The buffer must hold COACH_REPORT_TEXT_MAX bytes; a longer sentence is cut and still
    // terminated.
    std::snprintf(pStr, COACH_REPORT_TEXT_MAX, pFormat, pszFirst, pszSecond);
    return pStr;
}

char* _SayOne(char* pStr, const CoachReports_tSentences& t, const char* pszFirst = "",
              const char* pszSecond = "")
{
    // Takes one draw, so the seed set beforehand decides the sentence. The table must not be
    // empty, because iCnt is the divisor.
    return _Say(pStr, t.apText[Rand_rand() % t.iCnt], pszFirst, pszSecond);
}

// The generator is also used outside the reports, so a report that seeds it must call _Reseed on
// every way out. Otherwise later draws elsewhere would follow from the club's statistics.
void _Seed(int iSeed)
{
    Rand_srand(static_cast<uint32_t>(iSeed));
}

void _Reseed()
{
    Rand_srand(psGetRandomSeed());
}

const char* _Name(Stats_tDBForm* p)
{
    // The integer read for this key carries the address of the name's text.
    return reinterpret_cast<const char*>(Stats_GetIntFieldByKey(p, Stats_kPlayer_Name_Key));
}

// The club's team record, or a record of zeros for a club without one.
Stats_tTeamDBForm& _Team(int iTeam)
{
    static Stats_tTeamDBForm tNone;
    // Cleared on every call, because callers receive a writable reference to this one shared
    // record.
    tNone = {};
    Stats_tTeamDBForm* t = Stats_TeamDB_GetTeam(iTeam);
    return t != nullptr ? *t : tNone;
}

// Of the n players the list matches, a random one: the k-th for k = rand() % n, the last when
// k is 0. Null when the list matches nobody (no draw then).
Stats_tDBForm* _RandomPlayer(const Stats_tAccessInfo* pCriteria)
{
    const int n = Stats_FindPlayerCnt(nullptr, pCriteria, 0);
    if (n <= 0)
        return nullptr;
    const int k = Rand_rand() % n;
    // Each k leads to a different skip count: with five players, k = 1 to 4 skip 0 to 3 players
    // and k = 0 skips 4.
    Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, pCriteria, k == 0 ? n - 1 : k - 1);
    return pp != nullptr ? *pp : nullptr;
}

Stats_tAccessInfo* _ClubList(Stats_tAccessInfo* pList, int iTeam)
{
    // Writes the club into the shared list itself, so the list must be set again before it serves
    // another club.
    pList[0].nValue = static_cast<uint32_t>(iTeam);
    return pList;
}

char* _CoachabilityReport(char* pStr, int iPage, int iTeam)
{
    // Set before both draws, so that the player and the sentence repeat as long as this statistic
    // stays the same.
    _Seed(iPage + iTeam * _Team(iTeam).s16PSTAT_IP);
    // The batting coach speaks about fielders; the pitching coach, the other page sent here,
    // speaks about pitchers.
    Stats_tAccessInfo* pList =
        _ClubList(iPage == _kBattingCoach ? SearchCriteria_TeamFieldersSearchCriteria
                                          : SearchCriteria_TeamPitchersSearchCriteria,
                  iTeam);
    Stats_tDBForm* p = _RandomPlayer(pList);
    if (p == nullptr)
        _Say(pStr, CoachReports_pNoPotentialNewsText);
    else
        _SayOne(pStr, CoachReports_aCoachabilityText, _Name(p));
    _Reseed();
    return pStr;
}

char* _ProgressReport(char* pStr, int iPage, int iTeam)
{
    _Seed(iPage + _Team(iTeam).s16STAT_AB);
    Stats_tAccessInfo* pList =
        _ClubList(iPage == _kBattingCoach ? SearchCriteria_TeamFieldersSearchCriteria
                                          : SearchCriteria_TeamPitchersSearchCriteria,
                  iTeam);
    Stats_tDBForm* p = _RandomPlayer(pList);
    if (p == nullptr)
    {
        _Say(pStr, CoachReports_pNoPotentialNewsText);
        _Reseed();
        return pStr;
    }
    const int iNow = Lifeline_GetRating(p);
    // A player rated 0 gives no measure of change: he counts as steady.
    const float d = iNow > 0 ? static_cast<float>(Lifeline_GetFutureRating(p, 1) - iNow) /
                                   static_cast<float>(iNow)
                             : 0.0f;
    // A change of up to two percent either way counts as steady: from 50, a future rating of 51 is
    // exactly 0.02 and steady, 52 is improving and 48 declining.
    const CoachReports_tSentences& t = d > 0.02f    ? CoachReports_aImprovingText
                                       : d < -0.02f ? CoachReports_aDecliningText
                                                    : CoachReports_aSteadyText;
    _SayOne(pStr, t, _Name(p));
    _Reseed();
    return pStr;
}

char* _PotentialReport(char* pStr, int iTeam)
{
    // The search follows the order of the database, so a fixed order is needed for the same draw
    // to land on the same player. The new order stays in force afterwards.
    Stats_SortDBByKey(Stats_kPlayer_ID_Key);
    const Stats_tTeamDBForm& t = _Team(iTeam);
    _Seed(iTeam + t.s16STAT_AB * t.s16PSTAT_R);
    Stats_tAccessInfo* pList = _ClubList(SearchCriteria_MinorLeagueSearchCriteria, iTeam);
    const int n = Stats_FindPlayerCnt(nullptr, pList, 0);
    Stats_tDBForm* p = nullptr;
    if (n > 0)
    {
        // The draw sets where the walk begins, and the first player under 28 from there on is
        // taken. The walk does not wrap around, so reaching the end without one gives the no-news
        // text.
        const int k = Rand_rand() % n;
        for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, pList, k > 0 ? k - 1 : 0);
             pp != nullptr && p == nullptr; pp = Stats_FindNextPlayer(pp, pList, 0))
            if ((*pp)->s8GEN_AGE < 28)
                p = *pp;
    }
    if (p == nullptr)
    {
        _Say(pStr, CoachReports_pNoPotentialNewsText);
        _Reseed();
        return pStr;
    }
    // Indexes either of the two potential tables, so both need at least four sentences.
    const int g = Rand_rand() % 4;
    const int iPotential = Scout_DispPotentialRating(p);
    // Below 65 is poor and above 80 is great; 65 to 80 counts as nothing to report.
    if (iPotential < 65)
        _Say(pStr, CoachReports_aPoorPotentialText.apText[g], _Name(p));
    else if (iPotential <= 80)
        _Say(pStr, CoachReports_pNoPotentialNewsText);
    else
        _Say(pStr, CoachReports_aGreatPotentialText.apText[g], _Name(p));
    _Reseed();
    return pStr;
}
}  // namespace

char* Coach_EvaluateProspect(char* pStr)
{
    const int iTeam = Franchise_GetTeam();
    const Stats_tTeamDBForm& t = _Team(iTeam);
    _Seed(t.s16STAT_AB + iTeam);
    // The seeded draw chooses 0 or 1 for the third argument, so the same statistics lead to the
    // same search.
    Stats_tDBForm* pWorst = Transactions_FindWorstPlayer(iTeam, 1, Rand_rand() % 2, 0, 0);
    // Looks for a replacement at the worst player's own position, and skips the search when no
    // worst player was found.
    Stats_tDBForm* pBetter =
        pWorst != nullptr ? Transactions_FindBestReplacementPlayer(
                                iTeam, static_cast<GEvt_tPlayerID>(pWorst->s8GEN_POSITION), 0)
                          : nullptr;
    // The replacement must have a strictly higher scout value; an equal one ends in the no-moves
    // text.
    if (pBetter != nullptr &&
        Scout_GetScoutValue(iTeam, pBetter) > Scout_GetScoutValue(iTeam, pWorst))
    {
        // Seeded again, so the choice of sentence does not depend on how many draws were made
        // before it.
        _Seed(t.s16STAT_AB * t.s16PSTAT_G);
        const int iPos = pBetter->s8GEN_POSITION;
        // Positions count from 1 but the names from 0. Any other position must not index the
        // table, so it goes to the first two sentences.
        if (iPos >= 1 && iPos <= 9)
            _SayOne(pStr, CoachReports_aProspectText, _Name(pBetter),
                    CoachReports_apPositionNames[iPos - 1]);
        else  // no position to name: one of the sentences without it
            _Say(pStr, CoachReports_aProspectText.apText[Rand_rand() % 2], _Name(pBetter));
    }
    else
        _Say(pStr, CoachReports_pNoMovesText);
    _Reseed();
    return pStr;
}

char* Coach_EvaluateFinances(char* pStr)
{
    const int iTeam = Franchise_GetTeam();
    Stats_tTeamDBForm& t = _Team(iTeam);
    _Seed(t.s16GEN_EXPECTED_INCOME + t.s16STAT_AB * t.s16PSTAT_G);
    // More than a tenth of the expected income must be left: with an income of 200, a remaining
    // budget of 21 is enough and 20 is not.
    const bool bWellOff = 10 * Finance_CalculateRemainingBudget(&t) > t.s16GEN_EXPECTED_INCOME;
    const char* pszWeakness = StatsCalc_GetTextWeakness(iTeam);
    // The text goes to a %s, which must not be given a null pointer.
    if (pszWeakness == nullptr)
        pszWeakness = "";
    const CoachReports_tSentences* pTable = nullptr;
    if (Season_IsPastTradeDeadline())
        pTable = bWellOff ? &CoachReports_aManagerFinancePostDeadlineText
                          : &CoachReports_aManagerFinancePostDeadlineCantAffordText;
    else
    {
        // The record matters only before the deadline. Above 0.75 the budget is ignored, and a
        // club at exactly 0.5 falls into the last group.
        const float fWins = Stats_TeamDB_GetWinAverage(&t);
        if (fWins > 0.75f)
            pTable = &CoachReports_aManagerFinancePreDeadlineContentText;
        else if (fWins > 0.5f)
            pTable = bWellOff ? &CoachReports_aManagerFinancePreDeadlineBuyHelpText
                              : &CoachReports_aManagerFinancePreDeadlineCantBuyText;
        else
            pTable = bWellOff ? &CoachReports_aManagerFinancePreDeadlineNeedHelpBadlyText
                              : &CoachReports_aManagerFinancePreDeadlineLostCauseText;
    }
    _SayOne(pStr, *pTable, pszWeakness);
    _Reseed();
    return pStr;
}

char* Coach_MakeTradeReport(char* pStr)
{
    if (pStr == nullptr)
        return nullptr;
    const int iTeam = Franchise_GetTeam();
    // The checks go from roster to lineup to rotation, and only the first failure is named. These
    // answers draw no random number, so the generator is left as it was.
    if (!Transactions_IsValidRoster(iTeam))
        return _Say(pStr, CoachReports_pFixRosterText, "roster");
    if (!Lineup_VerifyLineup(iTeam))
        return _Say(pStr, CoachReports_pFixRosterText, "lineup");
    if (!Lineup_CheckPitchingRotation(iTeam))
        return _Say(pStr, CoachReports_pFixRosterText, "pitching rotation");
    const int iPage = _coachRecordsGuru.iDraftSlotInx;
    // The column chooses the question and the page the coach who answers it. Pairs without an
    // answer, such as column 1 for the minors coach, break out to the blank text at the end, while
    // column 2 gives the finances on every page.
    switch (_coachRecordsGuru.iCurrentBarColumn)
    {
    case 0:
        if (iPage == _kHeadCoach)
            return _Say(pStr, Season_IsPastTradeDeadline() ? CoachReports_pPastDeadlineText
                                                           : CoachReports_pTradeIdeasText);
        if (iPage == _kMinorsCoach)
            return _PotentialReport(pStr, iTeam);
        if (iPage == _kBattingCoach || iPage == _kPitchingCoach)
            return _CoachabilityReport(pStr, iPage, iTeam);
        break;
    case 1:
        if (iPage == _kHeadCoach)
            return Coach_EvaluateProspect(pStr);
        if (iPage == _kBattingCoach || iPage == _kPitchingCoach)
            return _ProgressReport(pStr, iPage, iTeam);
        break;
    case 2: return Coach_EvaluateFinances(pStr);
    default: break;
    }
    return _Say(pStr, " ");
}
