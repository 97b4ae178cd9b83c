// A whole simulated season of the sample league, as the season tool plays it: every game through
// the post-game pipeline with injuries on; then the postseason ladder it starts. Then a trade
// verdict, the computer's trade building, a call-up and the re-sign lists of the general
// managers on a fresh season of the same league; a year of
// every sample player's development, and one projection. Last, free agency in a franchise on the
// same league, the year change after its first season, the computer's draft pick, and its
// scouting: one club's view of the league and a scouting report.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "src/core/main/Rand.h"
#include "src/core/main/Skeleton.h"
#include "src/core/memory/Mem.h"
#include "src/movie/Dialog.h"
#include "src/season/Coach.h"
#include "src/core/save/SaveGame.h"
#include "src/season/Draft.h"
#include "src/season/Franchise.h"
#include "src/season/FranchiseRetire.h"
#include "src/season/FreeAgency.h"
#include "src/season/Lifeline.h"
#include "src/season/ManagerAI.h"
#include "src/season/Scout.h"
#include "src/season/Season.h"
#include "src/season/Transactions.h"
#include "src/shell/ShellGame.h"
#include "src/season/Tourney.h"
#include "src/season/TourneySim.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsViews.h"
#include "tools/coldstart/ColdStart.h"

namespace
{
// The program started once on the default disc image, as far as the title's cold start.
bool _Started()
{
    static int iState = 0;  // 0 not tried, 1 started, -1 refused
    if (iState == 0)
    {
        bool bFinished = false;
        iState = ColdStart_Run("bench_season", nullptr, 1, &bFinished) && bFinished ? 1 : -1;
    }
    return iState == 1;
}

// A new 162-game computer-only season with injuries on and the "5-7-7" ladder, played to its end
// one driver step a game, as the simulation screen steps it. False when no season was built or a
// game stayed unplayed.
bool _PlaySeason()
{
    Season_tSeasonChoices choices = {};
    choices.iPlayerCnt = 0;
    choices.iSeasonLength = int8_t(SEASON_LENGTH_CNT - 1);
    choices.iPlayoffFormat = int8_t(TOURNEY_DEFAULT_FORMAT);
    choices.bInjuries = 1;
    if (!ColdStart_NewSeason(choices))
        return false;
    Season_tSeason* s = Season_GetCurrentSeason();
    Rand_srand(1);
    ColdStart_PlaySeason();
    for (int i = 0; i < s->iScheduleLength; ++i)
        if (s->aSchedule[i].iVisitingScore == 0 && s->aSchedule[i].iHomeScore == 0)
            return false;
    return Tourney_GetCurrentTourney() == &s->tournament;
}

void BM_SimulatedSeason(benchmark::State& state)
{
    if (!_Started())
    {
        state.SkipWithError("the program did not start on the sample disc");
        return;
    }
    for (auto _ : state)
        if (!_PlaySeason())
        {
            state.SkipWithError("a season was not built or not played out");
            return;
        }
    state.counters["games"] = 2430;
}
BENCHMARK(BM_SimulatedSeason)->Unit(benchmark::kMillisecond)->Iterations(2);

// The ladder the season started, simulated from its first game each time.
void BM_Postseason(benchmark::State& state)
{
    // The library calls this more than once: the ladder as the season left it is kept from the
    // first call.
    static bool bPlayed = false;
    static Tourney_tTourney start;
    if (!bPlayed && _Started() && _PlaySeason())
    {
        bPlayed = true;
        start = Season_GetCurrentSeason()->tournament;
    }
    if (!bPlayed)
    {
        state.SkipWithError("no season to start a postseason from");
        return;
    }
    Season_tSeason* s = Season_GetCurrentSeason();
    uint32_t uSeed = 1;
    for (auto _ : state)
    {
        state.PauseTiming();
        s->tournament = start;
        Rand_srand(uSeed++);
        state.ResumeTiming();
        if (!_SimAllPlayoffs() || s->tournament.aBrackets[0].iWinner < 0)
        {
            state.SkipWithError("the ladder named no champion");
            return;
        }
    }
}
BENCHMARK(BM_Postseason)->Unit(benchmark::kMillisecond);

// A fresh computer-only season for the trade benchmarks, built once.
bool _TradeSeason()
{
    static int iState = 0;
    if (iState == 0)
    {
        Season_tSeasonChoices choices = {};
        choices.iSeasonLength = int8_t(SEASON_LENGTH_CNT - 1);
        choices.iPlayoffFormat = int8_t(TOURNEY_DEFAULT_FORMAT);
        choices.bCPUTrade = 1;
        iState = _Started() && ColdStart_NewSeason(choices) ? 1 : -1;
    }
    return iState == 1;
}

// The first two active major leaguers of a club.
bool _TwoOf(int iTeam, Stats_tDBForm** pp)
{
    int n = 0;
    for (Stats_tDBForm** it = Stats_FindNextPlayer(nullptr, SearchCriteria_AllSearchCriteria, 0);
         it != nullptr && n < 2; it = Stats_FindNextPlayer(it, SearchCriteria_AllSearchCriteria, 0))
        if ((*it)->s8GEN_TEAMINX == iTeam && (*it)->s8GEN_LEAGUE_DESIGNATION == 1)
            pp[n++] = *it;
    return n == 2;
}

// Club 4's verdict on two of club 3's major leaguers for two of its own.
void BM_TradeVerdict(benchmark::State& state)
{
    Stats_tDBForm* apOffer[2] = {};
    Stats_tDBForm* apAsk[2] = {};
    if (!_TradeSeason() || !_TwoOf(3, apOffer) || !_TwoOf(4, apAsk))
    {
        state.SkipWithError("no season or no players to trade");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(Transactions_CheckATrade(2, 2, apOffer, apAsk));
}
BENCHMARK(BM_TradeVerdict)->Unit(benchmark::kMicrosecond);

// Club 3 builds a trade for the motive (0 weakest positions, 3 weakness), seeded afresh each time.
void BM_FormulateTrade(benchmark::State& state)
{
    if (!_TradeSeason())
    {
        state.SkipWithError("no season");
        return;
    }
    const int iMotive = int(state.range(0));
    uint32_t uSeed = 1;
    int nBuilt = 0;
    for (auto _ : state)
    {
        Rand_srand(uSeed++);
        Stats_tDBForm* apGet[4] = {};
        Stats_tDBForm* apGive[4] = {};
        int nWant = 0, nGive = 0;
        nBuilt += ManagerAI_FormulateTrade(3, iMotive, &nWant, &nGive, apGet, apGive);
    }
    state.counters["built"] =
        benchmark::Counter(double(nBuilt), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FormulateTrade)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

// The records of a club's players (every level), to put back between runs.
std::vector<std::pair<Stats_tDBForm*, Stats_tDBForm>> _SaveClub(int iTeam)
{
    std::vector<std::pair<Stats_tDBForm*, Stats_tDBForm>> v;
    for (int i = 0; Stats_tDBForm* p = Stats_GetPlayerByIndex(i); ++i)
        if (p->s8GEN_TEAMINX == iTeam)
            v.emplace_back(p, *p);
    return v;
}

// A computer club's call-up step: its least valuable healthy major leaguer (a pitcher or a
// position player by the draw) against its best minor leaguer there, the exchange and the lineup
// rebuild when the newcomer is better. The club is put back between runs.
void BM_ManagerAIDecisions(benchmark::State& state)
{
    if (!_TradeSeason())
    {
        state.SkipWithError("no season");
        return;
    }
    const auto saved = _SaveClub(3);
    uint32_t uSeed = 1;
    int nDone = 0;
    for (auto _ : state)
    {
        Rand_srand(uSeed++);
        nDone += _CallupMinor(3);
        state.PauseTiming();
        for (const auto& [p, copy] : saved)
            *p = copy;
        state.ResumeTiming();
    }
    state.counters["done"] = benchmark::Counter(double(nDone), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ManagerAIDecisions)->Unit(benchmark::kMicrosecond);

// The mid-season re-sign lists of all 30 clubs, as their 81st decisions draw them up.
void BM_ManagerAITeamFALists(benchmark::State& state)
{
    if (!_TradeSeason())
    {
        state.SkipWithError("no season");
        return;
    }
    for (auto _ : state)
        for (int iTeam = 0; iTeam < SEASON_CLUB_CNT; ++iTeam)
            ManagerAI_MakeTeamFAList(iTeam);
    int nListed = 0;
    for (int iTeam = 0; iTeam < SEASON_CLUB_CNT; ++iTeam)
        nListed += Season_GetCurrentSeason()->iNumFreeAgents[iTeam];
    state.counters["listed"] = double(nListed);
}
BENCHMARK(BM_ManagerAITeamFALists)->Unit(benchmark::kMicrosecond);

// Every record of the sample league one year older as the year change develops it: experience,
// level changes, aging, the overall rating and the projection to peak 1. The league is put back
// between runs.
void BM_LeagueYearDevelopment(benchmark::State& state)
{
    std::vector<Stats_tDBForm*> players;
    for (int i = 0; _Started(); ++i)
    {
        Stats_tDBForm* p = Stats_GetPlayerByIndex(i);
        if (p == nullptr)
            break;
        players.push_back(p);
    }
    if (players.empty())
    {
        state.SkipWithError("no sample league");
        return;
    }
    std::vector<Stats_tDBForm> saved;
    for (const Stats_tDBForm* p : players)
        saved.push_back(*p);
    for (auto _ : state)
    {
        for (Stats_tDBForm* p : players)
            Franchise_DevelopPlayer(p);
        state.PauseTiming();
        for (size_t i = 0; i < players.size(); ++i)
            *players[i] = saved[i];
        state.ResumeTiming();
    }
    state.counters["players"] = double(players.size());
}
BENCHMARK(BM_LeagueYearDevelopment)->Unit(benchmark::kMicrosecond);

// A young pitcher's rating five years ahead: five years of aging and a level change.
void BM_FutureRating(benchmark::State& state)
{
    Stats_tDBForm* p = nullptr;
    for (int i = 0; _Started(); ++i)
    {
        Stats_tDBForm* q = Stats_GetPlayerByIndex(i);
        if (q == nullptr)
            break;
        if (q->s8GEN_POSITION == 1 && q->s8GEN_AGE + 5 <= q->s8GEN_PEAK1)
        {
            p = q;
            break;
        }
    }
    if (p == nullptr)
    {
        state.SkipWithError("no young pitcher in the sample league");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(Lifeline_GetFutureRating(p, 5));
}
BENCHMARK(BM_FutureRating)->Unit(benchmark::kNanosecond);

// One generated shortstop without a name, with his projection.
void BM_GeneratePlayer(benchmark::State& state)
{
    Stats_tDBForm p = {};
    p.s16GEN_CAREER_STATS_INDEX = -1;
    p.s8GEN_TEAMINX = STATS_TEAM_FREE_AGENT;
    p.s8GEN_POSITION = 6;
    for (auto _ : state)
    {
        LifeLine_GeneratePlayer(&p, 0, 0);
        benchmark::DoNotOptimize(p.s8GEN_RATING);
    }
}
BENCHMARK(BM_GeneratePlayer)->Unit(benchmark::kNanosecond);

// The fictional league's players without the rebalancing: copies of the 1,555 sample records
// regenerated and grown year by year to 29, the table's mean age.
void BM_FictionalLeague(benchmark::State& state)
{
    std::vector<Stats_tDBForm> players;
    for (int i = 0; _Started(); ++i)
    {
        const Stats_tDBForm* p = Stats_GetPlayerByIndex(i);
        if (p == nullptr)
            break;
        players.push_back(*p);
        players.back().s16GEN_CAREER_STATS_INDEX = -1;
    }
    if (players.empty())
    {
        state.SkipWithError("no sample league");
        return;
    }
    for (auto _ : state)
        for (Stats_tDBForm& p : players)
        {
            LifeLine_GeneratePlayer(&p, 0, 0);
            while (p.s8GEN_AGE < 29)
            {
                ++p.s8GEN_AGE;
                LifeLine_AgePlayer(&p);
                LifeLine_ChangeExperience(&p);
            }
        }
    state.counters["players"] = double(players.size());
}
BENCHMARK(BM_FictionalLeague)->Unit(benchmark::kMillisecond);

// A franchise of computer clubs on the sample league after its shortest season and the year
// change (which frees the players and coaches whose contracts ran out), for the free-agency
// benchmarks; built once after every other season benchmark. It is active only while a
// free-agency benchmark runs (_tFranchiseOn), so the benchmarks after them see no franchise.
Franchise_tFranchise* _pFreeAgencyFranchise = nullptr;

bool _FreeAgencyFranchise()
{
    static int iState = 0;
    if (iState == 0)
    {
        Season_tSeasonChoices choices = {};
        choices.iSeasonLength = 0;
        choices.iPlayoffFormat = int8_t(TOURNEY_DEFAULT_FORMAT);
        const Franchise_tFranchiseChoices franChoices = {0, 1, 1, 1, 0};
        iState = _Started() && _NewFranchise(&franChoices, &choices) ? 1 : -1;
        if (iState == 1)
        {
            ColdStart_PlaySeason();
            iState = Franchise_StartNewSeason() ? 1 : -1;
            _pFreeAgencyFranchise = Franchise_GetCurrentFranchise();
        }
    }
    return iState == 1;
}

struct _tFranchiseOn
{
    uint8_t nGameType = Preg_ShellGameSettings.nGameType;
    _tFranchiseOn()
    {
        if (_FreeAgencyFranchise())
        {
            _pThisFranchise = _pFreeAgencyFranchise;
            Preg_ShellGameSettings.nGameType = Preg_Franchise_GameType;
        }
    }
    ~_tFranchiseOn()
    {
        Franchise_Close();
        Preg_ShellGameSettings.nGameType = nGameType;
    }
};

// Saves records and puts them back between runs.
template <class T>
struct _tSaved
{
    std::vector<T*> records;
    std::vector<T> copies;
    void Save()
    {
        copies.clear();
        for (const T* p : records)
            copies.push_back(*p);
    }
    void Restore()
    {
        for (size_t i = 0; i < records.size(); ++i)
            *records[i] = copies[i];
    }
};

// The players' free agency of the sample league: the opening and ten rounds with the computer
// acting for every club. The league is put back between runs.
void BM_FreeAgency(benchmark::State& state)
{
    const _tFranchiseOn on;
    _tSaved<Stats_tDBForm> saved;
    for (int i = 0; _FreeAgencyFranchise(); ++i)
    {
        Stats_tDBForm* p = Stats_GetPlayerByIndex(i);
        if (p == nullptr)
            break;
        saved.records.push_back(p);
    }
    if (saved.records.empty())
    {
        state.SkipWithError("no franchise");
        return;
    }
    saved.Save();
    int nSigned = 0;
    for (auto _ : state)
    {
        Rand_srand(1);
        _StartFADraft();
        if (_pFAInfo == nullptr)
        {
            state.SkipWithError("no room for free agency");
            return;
        }
        _pFAInfo->bAutoDraft = 1;
        while (!FA_IsFreeAgencyOver())
            _EndFARound();
        nSigned = FA_GetNumTotalSignees();
        FA_EndFreeAgency();
        state.PauseTiming();
        saved.Restore();
        state.ResumeTiming();
    }
    state.counters["signed"] = double(nSigned);
}
BENCHMARK(BM_FreeAgency)->Unit(benchmark::kMillisecond);

// The coaches' free agency: the opening and five rounds played at once. The coaches are put
// back between runs.
void BM_CoachFreeAgency(benchmark::State& state)
{
    const _tFranchiseOn on;
    _tSaved<Coach_tDBForm> saved;
    for (int i = 0; _FreeAgencyFranchise() && i < Coach_GetCoachCnt(); ++i)
        saved.records.push_back(Coach_GetCoachByInx(i));
    if (saved.records.empty())
    {
        state.SkipWithError("no franchise or no coaches");
        return;
    }
    saved.Save();
    int nSigned = 0;
    for (auto _ : state)
    {
        Rand_srand(1);
        _StartCoachFADraft();
        if (_pFACoachInfo == nullptr)
        {
            state.SkipWithError("no room for the coaches' free agency");
            return;
        }
        _pFACoachInfo->bAutoDraft = 1;
        _EndCoachFARound();
        nSigned = FA_GetNumCoachSignees();
        FA_EndCoachFreeAgency();
        state.PauseTiming();
        saved.Restore();
        state.ResumeTiming();
    }
    state.counters["signed"] = double(nSigned);
}
BENCHMARK(BM_CoachFreeAgency)->Unit(benchmark::kMicrosecond);

// The year change of the franchise after its first: a new season, 150 retirements, recycling,
// every player's development and contract year, the coaches' contracts. The persistent block,
// which holds the league, the franchise and its news, is put back between runs.
void BM_YearChange(benchmark::State& state)
{
    const _tFranchiseOn on;
    unsigned char* pBlock = SaveGame_GetStickyRamBase();
    if (!_FreeAgencyFranchise() || pBlock == nullptr)
    {
        state.SkipWithError("no franchise");
        return;
    }
    const std::vector<unsigned char> saved(pBlock, pBlock + SaveGame_kStickyRamSize);
    int nPicks = 0;
    for (auto _ : state)
    {
        Rand_srand(1);
        if (!Franchise_StartNewSeason())
        {
            state.SkipWithError("the year did not change");
            break;
        }
        nPicks = Franchise_GetRetirementPicks();
        state.PauseTiming();
        std::copy(saved.begin(), saved.end(), pBlock);
        (void)Season_Reload(&_pFreeAgencyFranchise->season);
        state.ResumeTiming();
    }
    std::copy(saved.begin(), saved.end(), pBlock);
    (void)Season_Reload(&_pFreeAgencyFranchise->season);
    state.counters["picks"] = double(nPicks);
}
BENCHMARK(BM_YearChange)->Unit(benchmark::kMillisecond);

// The scouting club of the franchise benchmarks: the first club, given a scouting director when
// it has none (after the coach benchmarks, which put their coaches back themselves).
int _ScoutingClub()
{
    if (Coach_GetCoach(0, _kScout) == nullptr)
        Coaches_FillCoachingStaffs(1);
    return Coach_GetCoach(0, _kScout) != nullptr && Scout_IsScoutingOn() ? 0 : -1;
}

// One club's view of every player of the league through its scout.
void BM_ScoutedValues(benchmark::State& state)
{
    const _tFranchiseOn on;
    if (!_FreeAgencyFranchise() || _ScoutingClub() < 0)
    {
        state.SkipWithError("no franchise with scouting");
        return;
    }
    std::vector<Stats_tDBForm*> players;
    for (int i = 0; Stats_tDBForm* p = Stats_GetPlayerByIndex(i); ++i)
        players.push_back(p);
    for (auto _ : state)
    {
        int iSum = 0;
        for (Stats_tDBForm* p : players)
            iSum += Scout_GetScoutValue(0, p);
        benchmark::DoNotOptimize(iSum);
    }
    state.counters["players"] = double(players.size());
}
BENCHMARK(BM_ScoutedValues)->Unit(benchmark::kMicrosecond);

// The user's scouting report on an established position player, through the composite path.
void BM_ScoutingReport(benchmark::State& state)
{
    const _tFranchiseOn on;
    if (!_FreeAgencyFranchise() || _ScoutingClub() < 0)
    {
        state.SkipWithError("no franchise with scouting");
        return;
    }
    Franchise_GetCurrentFranchise()->team.iTeamInx = 0;
    Stats_tDBForm* pHitter = nullptr;
    for (int i = 0; Stats_tDBForm* p = Stats_GetPlayerByIndex(i); ++i)
        if (p->s8GEN_POSITION != 1 && Scout_DispPotentialRating(p) - Scout_GetDispRating(p) < 10 &&
            (p->s8GEN_IS_GENERATED_PLAYER != 0 || Scout_GetDispRating(p) >= 60))
        {
            pHitter = p;
            break;
        }
    if (pHitter == nullptr)
    {
        state.SkipWithError("no established hitter in the league");
        return;
    }
    static char aReport[1024];
    Scout_SetScoutingReportBuffer(aReport, sizeof(aReport));
    size_t nLength = 0;
    for (auto _ : state)
        nLength = std::strlen(Scout_MakeScoutingReport(pHitter));
    Scout_SetScoutingReportBuffer(nullptr, 0);
    state.counters["chars"] = double(nLength);
}
BENCHMARK(BM_ScoutingReport)->Unit(benchmark::kMicrosecond);
}  // namespace

// One computer pick of an initial draft on the sample league, as the summary screen makes one a
// frame: the picks run through the draft's rounds, the league put back and the draft opened
// again when it completes.
void BM_CompDraftPick(benchmark::State& state)
{
    const _tFranchiseOn on;
    _tSaved<Stats_tDBForm> saved;
    for (int i = 0; _FreeAgencyFranchise(); ++i)
    {
        Stats_tDBForm* p = Stats_GetPlayerByIndex(i);
        if (p == nullptr)
            break;
        saved.records.push_back(p);
    }
    if (saved.records.empty())
    {
        state.SkipWithError("no franchise");
        return;
    }
    saved.Save();
    const dmvSymbolType iSummary = dmvsym_Franchise_Draft_Summary_Menu;
    auto open = []
    {
        Rand_srand(1);
        Draft_Start(1);
        if (dialog_IsDialogOpen())
            dialog_RudelyKill(0);
        if (draft::_pDraftInfo == nullptr)
            return false;
        draft::_pDraftInfo->iAutoDraft = 1;
        (void)draft::_NextDraft(dmvsym_Franchise_Draft_Summary_Menu);
        return true;
    };
    // The draft's own heap mark goes with its state.
    auto close = [&saved]
    {
        Draft_AbruptStop();
        (void)Mem_PopHeapFunc(-1);
        saved.Restore();
    };
    if (!open())
    {
        state.SkipWithError("no room for the draft");
        return;
    }
    int nPicks = 0;
    for (auto _ : state)
    {
        Draft_CompDraftAPlayer(draft::_pDraftInfo->iCurrentTeam);
        state.PauseTiming();
        ++nPicks;
        if (draft::_NextDraft(iSummary) != 0)
        {
            close();
            if (!open())
            {
                state.SkipWithError("no room for the draft");
                return;
            }
        }
        state.ResumeTiming();
    }
    close();
    state.counters["picks"] = double(nPicks);
}
BENCHMARK(BM_CompDraftPick)->Unit(benchmark::kMicrosecond);
