// franchise: starts the program on a disc image as far as the title's cold start, creates a new
// franchise in the game-mode region with the league-budgets rule given (0 random, 1 standard, 2
// custom) and no human club, and prints each club's payroll, budget and cash on opening day. It
// then simulates the regular season as the season screens drive it and prints each club's
// record, payroll, budget and cash again. With --year-change it then turns the year and lists
// every contract that ran out, with the player's old club and the news date, then the retirees,
// the inductees and the non-player pool (FranchiseRetire.h). With --trade the
// club formulates a trade on opening day instead of playing the season: both lists with each
// player's value and weight, and the partner's verdict and reply type. With --coaches it runs
// the first year's coach draft instead of the season (FranchiseCoaches.h). With --develop Y it
// runs Y years of the year change's player development alone instead (FranchiseDevelop.h). With
// --free-agency it turns the year and then runs the players' and the coaches' free agency with
// the computer acting for every club (FranchiseFreeAgency.h). With --generate K it generates K
// new players instead, and with --cohort K grows K generated players to 40
// (FranchiseGenerate.h); --position P picks their position. With --draft --initial the new
// franchise has a fantasy draft in the --order given (default 1, random) and runs it at once;
// with --draft alone it turns the year and runs the rookie draft (FranchiseDraft.h). With --scout
// CLUB it shows that club's scouting instead (FranchiseScout.h). With --gm it plays the season
// with a trade deadline and without injuries and watches the clubs' general managers
// (FranchiseGM.h).
//   franchise [--seed N] [--budgets 0|1|2] [--length 0..5] [--year-change] [--free-agency]
//             [--trade CLUB [--motive 0..3]] [--coaches] [--develop 1..50] [--scout CLUB] [--gm]
//             [--generate K | --cohort K [--position 1..9]]
//             [--draft [--initial] [--order 1|2|3]] [--disc IMAGE.iso]
// The same seed prints the same bytes. Exit status 0 when every game was played (and the year
// changed with all 150 retirement picks and a full non-player pool, and free agency signed
// soundly), the trade was built or every developed rating stayed
// within 0..100, 1 otherwise, 2
// for a bad command line.

#include <cstdio>
#include <cstring>

#include "platform/kernel/Diag.h"
#include "src/season/Finance.h"
#include "src/season/Franchise.h"
#include "src/season/ManagerAI.h"
#include "src/season/Season.h"
#include "src/season/SeasonRecords.h"
#include "src/season/Transactions.h"
#include "src/shell/RuleS.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsViews.h"
#include "src/stats/StatsTeamDB.h"
#include "tools/coldstart/ColdStart.h"
#include "tools/franchise/FranchiseCoaches.h"
#include "tools/franchise/FranchiseDevelop.h"
#include "tools/franchise/FranchiseDraft.h"
#include "tools/franchise/FranchiseFreeAgency.h"
#include "tools/franchise/FranchiseGM.h"
#include "tools/franchise/FranchiseGenerate.h"
#include "tools/franchise/FranchiseRetire.h"
#include "tools/franchise/FranchiseScout.h"

namespace
{

int _Usage()
{
    std::fprintf(stderr, "usage: franchise [--seed N] [--budgets 0|1|2] [--length 0..5] "
                         "[--year-change] [--free-agency] [--trade CLUB [--motive 0..3]] "
                         "[--coaches] [--develop 1..50] [--scout CLUB] [--gm] "
                         "[--generate K | --cohort K [--position 1..9]] "
                         "[--draft [--initial] [--order 1|2|3]] [--disc IMAGE.iso]\n");
    return 2;
}

void _PrintClubs(const char* pszWhen, bool bRecord)
{
    std::printf("%s:\n  club                      %s payroll budget   cash\n", pszWhen,
                bRecord ? "  W   L " : "");
    int iPayrolls = 0, iBudgets = 0;
    float fCash = 0.0f;
    for (int i = 0; i < SEASON_CLUB_CNT; ++i)
    {
        const Stats_tTeamDBForm* t = Stats_TeamDB_GetTeam(i);
        if (t == nullptr)
            continue;
        const int iPayroll = Finance_CalculateTeamPayroll(i);
        iPayrolls += iPayroll;
        iBudgets += t->s16GEN_EXPECTED_INCOME;
        fCash += t->fGEN_CASH_ON_HAND;
        if (bRecord)
            std::printf("  %-24.24s %3d %3d %7d %6d %6.1f\n", t->aNAME, t->s16STAT_W, t->s16STAT_L,
                        iPayroll, t->s16GEN_EXPECTED_INCOME, double(t->fGEN_CASH_ON_HAND));
        else
            std::printf("  %-24.24s %7d %6d %6.1f\n", t->aNAME, iPayroll, t->s16GEN_EXPECTED_INCOME,
                        double(t->fGEN_CASH_ON_HAND));
    }
    std::printf("  average payroll %.1f, budget %.1f, cash %.1f\n", iPayrolls / 30.0,
                iBudgets / 30.0, double(fCash) / 30.0);
}

// The contracts that ran out at the year change: the news of free-agent filings.
int _PrintEndedContracts()
{
    std::printf("ended contracts:\n");
    int n = 0;
    const int iSection = Season_GetNewsSection();
    Season_SetNewsSection(_kNewsSection_All);
    for (int i = 0; const Season_tNews* e = Season_GetPrintNewsRecord(i, SEASON_NEWS_ALL_TEAMS, 0);
         ++i)
    {
        if (e->iType != Season_kNews_Free)
            continue;
        const Stats_tDBForm* p = Stats_GetPlayerByID(e->iPlayerID);
        const Stats_tTeamDBForm* t = Stats_TeamDB_GetTeam(e->iTeamInx);
        std::printf("  %2d/%02d %-24.24s from %-24.24s now club %d, %s\n", e->iMonth + 1, e->iDay,
                    p != nullptr ? p->aGEN_NAME : "?", t != nullptr ? t->aNAME : "?",
                    p != nullptr ? p->s8GEN_TEAMINX : 0,
                    p != nullptr && p->s8GEN_LEAGUE_DESIGNATION < 1 ? "minors" : "majors");
        ++n;
    }
    Season_SetNewsSection(iSection);
    std::printf("  %d contracts ended\n", n);
    return n;
}

int _PrintList(const char* pszWhat, int n, Stats_tDBForm** pp, int iTeam)
{
    std::printf("  %s:\n", pszWhat);
    int iWeight = 0;
    for (int i = 0; i < n; ++i)
    {
        const int iValue = Transactions_EvaluatePlayer(pp[i], iTeam);
        const int w = iValue > Transactions_GetMinPlayerValue()
                          ? 2 * (iValue - Transactions_GetMinPlayerValue())
                          : 0;
        iWeight += w;
        std::printf("    %-24.24s club %2d pos %2d age %2d rating %3d value %4d weight %4d\n",
                    pp[i]->aGEN_NAME, pp[i]->s8GEN_TEAMINX, pp[i]->s8GEN_POSITION, pp[i]->s8GEN_AGE,
                    pp[i]->s8GEN_RATING, iValue, w);
    }
    std::printf("    weight %d\n", iWeight);
    return iWeight;
}

// The club's trade of the motive as the computer manager would build it, and the partner's
// verdict. True when a trade was built.
bool _PrintTrade(int iTeam, int iMotive)
{
    std::printf("trade: club %d, motive %d\n", iTeam, iMotive);
    Stats_tDBForm* apGet[TRANSACTIONS_TRADE_SLOTS] = {};
    Stats_tDBForm* apGive[TRANSACTIONS_TRADE_SLOTS] = {};
    int nWant = 0, nGive = 0;
    if (!ManagerAI_FormulateTrade(iTeam, iMotive, &nWant, &nGive, apGet, apGive))
    {
        std::printf("  no trade built\n");
        return false;
    }
    const int iWanted = _PrintList("to get", nWant, apGet, iTeam);
    const int iOffered = _PrintList("to trade", nGive, apGive, iTeam);
    std::printf("  offered / wanted weight %.3f\n",
                iWanted > 0 ? double(iOffered) / double(iWanted) : 0.0);
    const int iPartner = apGet[0]->s8GEN_TEAMINX;
    const int bAccept = Transactions_CheckATrade(nGive, nWant, apGive, apGet);
    std::printf("  club %d %s, reply type %d, BP %d\n", iPartner, bAccept ? "accepts" : "refuses",
                int(_responseInfo.messageType), int(_responseInfo.BP));
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    long lSeed = 1, lBudgets = 1, lLength = SEASON_LENGTH_CNT - 1, lTrade = -1, lMotive = -1,
         lDevelop = 0, lGenerate = 0, lCohort = 0, lPosition = 0, lOrder = 1, lScout = -1;
    const char* pszDisc = nullptr;
    bool bYearChange = false;
    bool bCoaches = false;
    bool bFreeAgency = false;
    bool bDraft = false;
    bool bInitialDraft = false;
    bool bGM = false;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc)
        {
            if (!ColdStart_Number(argv[++i], 0, 0xFFFFFFFFL, &lSeed))
                return _Usage();
        }
        else if (std::strcmp(argv[i], "--budgets") == 0 && i + 1 < argc)
        {
            if (!ColdStart_Number(argv[++i], 0, 2, &lBudgets))
                return _Usage();
        }
        else if (std::strcmp(argv[i], "--length") == 0 && i + 1 < argc)
        {
            if (!ColdStart_Number(argv[++i], 0, SEASON_LENGTH_CNT - 1, &lLength))
                return _Usage();
        }
        else if (std::strcmp(argv[i], "--trade") == 0 && i + 1 < argc)
        {
            if (!ColdStart_Number(argv[++i], 0, SEASON_CLUB_CNT - 1, &lTrade))
                return _Usage();
        }
        else if (std::strcmp(argv[i], "--motive") == 0 && i + 1 < argc)
        {
            if (!ColdStart_Number(argv[++i], 0, ManagerAI_kMotive_Cnt - 1, &lMotive))
                return _Usage();
        }
        else if (std::strcmp(argv[i], "--scout") == 0 && i + 1 < argc)
        {
            if (!ColdStart_Number(argv[++i], 0, SEASON_CLUB_CNT - 1, &lScout))
                return _Usage();
        }
        else if (std::strcmp(argv[i], "--develop") == 0 && i + 1 < argc)
        {
            if (!ColdStart_Number(argv[++i], 1, 50, &lDevelop))
                return _Usage();
        }
        else if (std::strcmp(argv[i], "--generate") == 0 && i + 1 < argc)
        {
            if (!ColdStart_Number(argv[++i], 1, 1000000, &lGenerate))
                return _Usage();
        }
        else if (std::strcmp(argv[i], "--cohort") == 0 && i + 1 < argc)
        {
            if (!ColdStart_Number(argv[++i], 1, 1000000, &lCohort))
                return _Usage();
        }
        else if (std::strcmp(argv[i], "--position") == 0 && i + 1 < argc)
        {
            if (!ColdStart_Number(argv[++i], 1, 9, &lPosition))
                return _Usage();
        }
        else if (std::strcmp(argv[i], "--order") == 0 && i + 1 < argc)
        {
            if (!ColdStart_Number(argv[++i], 1, 3, &lOrder))
                return _Usage();
        }
        else if (std::strcmp(argv[i], "--disc") == 0 && i + 1 < argc)
            pszDisc = argv[++i];
        else if (std::strcmp(argv[i], "--year-change") == 0)
            bYearChange = true;
        else if (std::strcmp(argv[i], "--free-agency") == 0)
            bYearChange = bFreeAgency = true;
        else if (std::strcmp(argv[i], "--coaches") == 0)
            bCoaches = true;
        else if (std::strcmp(argv[i], "--draft") == 0)
            bDraft = true;
        else if (std::strcmp(argv[i], "--initial") == 0)
            bInitialDraft = true;
        else if (std::strcmp(argv[i], "--gm") == 0)
            bGM = true;
        else
            return _Usage();
    }

    bool bColdStarted = false;
    if (!ColdStart_Run("franchise", pszDisc, uint32_t(lSeed), &bColdStarted))
        return 1;
    LEAGUE_BUDGETSRule.iChoiceValue = int16_t(lBudgets);
    // Injuries may leave a club short of healthy hitters for a game, which the roster checks of
    // --gm would lay at the general managers' door: that season is played without them.
    if (bGM)
        FRAN_INJURIESRule.iChoiceValue = 0;
    Season_tSeasonChoices choices = {};
    choices.iSeasonLength = int8_t(lLength);
    choices.iPlayoffFormat = TOURNEY_DEFAULT_FORMAT;
    choices.bTradeDeadline = bGM ? 1 : 0;
    if (bDraft && bInitialDraft)
    {
        choices.iFantasyDraft = int8_t(lOrder);
        FANTASY_DRAFTRule.iChoiceValue = int16_t(lOrder);
    }
    const Franchise_tFranchiseChoices franChoices = {0, 1, 1, 1, 0};
    if (!bColdStarted || !_NewFranchise(&franChoices, &choices))
    {
        DIAG_FAIL("franchise: no franchise could be built after the cold start");
        return 1;
    }
    Franchise_tFranchise* f = Franchise_GetCurrentFranchise();
    static const char* const apszBudgets[3] = {"random", "standard", "custom"};
    std::printf("franchise: seed %ld, %s budgets, %d games a club, year %d\n", lSeed,
                apszBudgets[lBudgets], f->season.iGameCnt, int(f->iYear));
    _PrintClubs("opening day", false);
    if (bCoaches)
    {
        const int iStatus = FranchiseRun_Coaches();
        ColdStart_Stop();
        return iStatus;
    }
    if (bGM)
    {
        const int iStatus = FranchiseRun_GM();
        ColdStart_Stop();
        return iStatus;
    }
    if (lScout >= 0)
    {
        const int iStatus = FranchiseRun_Scout(int(lScout));
        ColdStart_Stop();
        return iStatus;
    }
    if (bDraft && bInitialDraft)
    {
        const int iStatus = FranchiseRun_Draft(true);
        ColdStart_Stop();
        return iStatus;
    }
    if (lGenerate > 0 || lCohort > 0)
    {
        const int iStatus = lGenerate > 0 ? FranchiseRun_Generate(int(lGenerate), int(lPosition))
                                          : FranchiseRun_Cohort(int(lCohort), int(lPosition));
        ColdStart_Stop();
        return iStatus;
    }
    if (lDevelop > 0)
    {
        const int iStatus = FranchiseRun_Develop(int(lDevelop));
        ColdStart_Stop();
        return iStatus;
    }
    if (lTrade >= 0)
    {
        // Without --motive the club picks its own, as the coaches' trade options do.
        if (lMotive < 0)
            lMotive = ManagerAI_DetermineMotive(int(lTrade));
        const bool bBuilt = _PrintTrade(int(lTrade), int(lMotive));
        ColdStart_Stop();
        return bBuilt ? 0 : 1;
    }

    ColdStart_PlaySeason();
    int nUnplayed = 0;
    for (int i = 0; i < f->season.iScheduleLength; ++i)
    {
        const Season_tMatchup& m = f->season.aSchedule[i];
        nUnplayed += m.iVisitingScore == 0 && m.iHomeScore == 0 ? 1 : 0;
    }
    std::printf("season played: %d games unplayed\n", nUnplayed);
    _PrintClubs("after the season", true);

    bool bChanged = true;
    if (bDraft)
    {
        // Last season's wins order the rookie draft, kept as the postseason's start keeps them.
        for (int i = 0; i < SEASON_CLUB_CNT; ++i)
            if (const Stats_tTeamDBForm* t = Stats_TeamDB_GetTeam(i))
                f->aNumTeamWins[i] = t->s16STAT_W;
        bYearChange = true;
    }
    if (bYearChange)
    {
        FranchiseRun_BeforeYearChange();
        bChanged = Franchise_StartNewSeason();
        std::printf("year change: %s, year %d\n", bChanged ? "done" : "FAILED", int(f->iYear));
        if (bChanged)
        {
            _PrintEndedContracts();
            bChanged = FranchiseRun_PrintRetirement() == 0;
        }
        if (bChanged && bFreeAgency && FranchiseRun_FreeAgency() != 0)
            bChanged = false;
        if (bChanged && bDraft && FranchiseRun_Draft(false) != 0)
            bChanged = false;
    }
    ColdStart_Stop();
    return nUnplayed == 0 && bChanged ? 0 : 1;
}
