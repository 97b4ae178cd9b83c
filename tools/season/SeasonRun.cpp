// season: starts the program on a disc image as far as the title's cold start, builds a new
// season in the game-mode region with no human club, simulates it through the All-Star game,
// plays out the rest, stepping the simulation driver one game at a time as the simulation screen
// does, then simulates the postseason ladder the pipeline started. It prints the standings by
// division with games behind and clinch marks, the league totals, each league's leaders, the
// award winners, every postseason series with its games and the champion. With --regular it
// stops after the regular season (standings only). With --send-down K, before the first game K
// random active major leaguers of every club go to its minors and every club is rebalanced; a
// line per club shows its rosters and whether its roster, lineups and rotation pass their checks.
// With --fictional the season is played by a fictional league: every player is invented anew and
// the clubs rebalanced; a line sums up the league and a line per club shows its checks as above.
// Injuries are on unless --no-injuries (--injuries is accepted and changes nothing); a line then
// counts the list placements and returns logged in the news. --report adds the spread of the
// clubs' records (best, worst, standard deviation of the winning percentage) and the no-hitters.
//   season [--seed N] [--length 0..5] [--format 0..10] [--disc IMAGE.iso] [--send-down K]
//          [--fictional] [--no-injuries] [--regular] [--report]
// The same seed plays the same season. Exit status 0 when every game was played (and every club
// passed its checks after --send-down or --fictional) and, without --regular, a champion was
// named; 1 otherwise, 2 for a bad command line.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/cdvd/Cdvd.h"
#include "platform/kernel/Diag.h"
#include "platform/kernel/Kernel.h"
#include "src/core/main/Main.h"
#include "src/core/main/Rand.h"
#include "src/core/main/Skeleton.h"
#include "src/core/main/Sky.h"
#include "src/core/save/SaveGame.h"
#include "src/season/Season.h"
#include "src/season/SeasonDays.h"
#include "src/season/SeasonRecords.h"
#include "src/season/Minors.h"
#include "src/season/Tourney.h"
#include "src/season/TourneySim.h"
#include "src/season/SeasonServices.h"
#include "src/season/Transactions.h"
#include "src/season/TransactionsInternal.h"
#include "src/shell/Lineup.h"
#include "src/shell/ShellGame.h"
#include "src/shell/Title.h"
#include "src/stats/StatsTeamAccess.h"
#include "src/stats/StatsTeamDB.h"
#include "tools/coldstart/ColdStart.h"

namespace
{

int _Usage()
{
    std::fprintf(stderr, "usage: season [--seed N] [--length 0..5] [--format 0..10] "
                         "[--disc IMAGE.iso] [--send-down K] [--fictional] [--no-injuries] "
                         "[--regular] [--report]\n");
    return 2;
}

const char* _ClubName(int iTeam)
{
    const Stats_tTeamDBForm* p = Stats_TeamDB_GetTeam(iTeam);
    return p != nullptr ? p->aNAME : "?";
}

// 0 National, 1 American, -1 a player of no club.
int _League(const Stats_tDBForm* p)
{
    const Stats_tTeamDBForm* t =
        _IsClub(p->s8GEN_TEAMINX) ? Stats_TeamDB_GetTeam(p->s8GEN_TEAMINX) : nullptr;
    return t == nullptr ? -1 : t->aDIVISION[0] == 'N' ? 0 : 1;
}

void _PrintStandings()
{
    static const char* const apszLeague[2] = {"National League", "American League"};
    static const char* const apszDivision[3] = {"West", "Central", "East"};
    static const char acDivision[3] = {'W', 'C', 'E'};
    for (int iLeague = 0; iLeague < 2; ++iLeague)
        for (int iDiv = 0; iDiv < 3; ++iDiv)
        {
            std::vector<Stats_tTeamDBForm*> clubs;
            for (int i = 0; i < SEASON_CLUB_CNT; ++i)
            {
                Stats_tTeamDBForm* p = Stats_TeamDB_GetTeam(i);
                if (p != nullptr && p->aDIVISION[0] == (iLeague == 0 ? 'N' : 'A') &&
                    p->aDIVISION[1] == acDivision[iDiv])
                    clubs.push_back(p);
            }
            std::stable_sort(
                clubs.begin(), clubs.end(),
                [](Stats_tTeamDBForm* a, Stats_tTeamDBForm* b)
                { return Stats_TeamDB_GetWinAverage(a) > Stats_TeamDB_GetWinAverage(b); });
            std::printf(
                "%s %s%*s   W   L   PCT    GB\n", apszLeague[iLeague], apszDivision[iDiv],
                int(28 - std::strlen(apszLeague[iLeague]) - std::strlen(apszDivision[iDiv])), "");
            for (Stats_tTeamDBForm* p : clubs)
            {
                const int iDecisions = p->s16STAT_W + p->s16STAT_L;
                // Games behind the division leader, in halves.
                const int iHalves =
                    (clubs[0]->s16STAT_W - p->s16STAT_W) + (p->s16STAT_L - clubs[0]->s16STAT_L);
                char aGB[16];
                if (iHalves <= 0)
                    std::snprintf(aGB, sizeof(aGB), "-");
                else
                    std::snprintf(aGB, sizeof(aGB), "%d%s", iHalves / 2, iHalves % 2 ? ".5" : "");
                std::printf("  %c %-24.24s %3d %3d  %.3f %5s\n",
                            p->s8CLINCHED != 0 ? p->s8CLINCHED : ' ', p->aNAME, p->s16STAT_W,
                            p->s16STAT_L, iDecisions > 0 ? double(p->s16STAT_W) / iDecisions : 0.0,
                            aGB);
            }
        }
}

// The majors' totals over the regular season, per club and game.
void _PrintTotals()
{
    long nAB = 0, nH = 0, nR = 0, nHR = 0, nSO = 0, nBB = 0, nG = 0, nHomeW = 0, nHomeL = 0;
    for (int i = 0; i < SEASON_CLUB_CNT; ++i)
    {
        const Stats_tTeamDBForm* p = Stats_TeamDB_GetTeam(i);
        if (p == nullptr)
            continue;
        nAB += p->s16STAT_AB;
        nH += p->s16STAT_H;
        nR += p->s16STAT_R;
        nHR += p->s16STAT_HR;
        nSO += p->s16STAT_SO;
        nBB += p->s16STAT_BB;
        nG += p->s16STAT_W + p->s16STAT_L;
        nHomeW += p->s16STAT_HOMEWINS;
        nHomeL += p->s16STAT_HOMELOSSES;
    }
    const double g = nG > 0 ? double(nG) : 1.0;
    std::printf("totals: batting average %.3f, %.2f runs a club a game, home clubs won %.1f%%, "
                "%.2f home runs, %.2f strikeouts, %.2f walks a club a game\n",
                nAB > 0 ? double(nH) / double(nAB) : 0.0, double(nR) / g,
                nHomeW + nHomeL > 0 ? 100.0 * double(nHomeW) / double(nHomeW + nHomeL) : 0.0,
                double(nHR) / g, double(nSO) / g, double(nBB) / g);
}

// No-hitters (perfect games among them) read off the news as it is written: the ring holds
// fewer items than a season makes, so it is read between driver steps.
struct _tNoHitWatch
{
    int iHead = -1;
    int nNoHitters = 0;

    void Look()
    {
        const _tNewsData* d = Season_GetNewsData();
        if (d == nullptr)
            return;
        const int iNow = d->iNewsHead;
        if (iHead < 0 || iNow < 0 || iNow >= SEASON_NEWS_SLOTS)
        {
            iHead = iNow;
            return;
        }
        for (int i = iHead; i != iNow; i = (i + 1) % SEASON_NEWS_SLOTS)
        {
            const int t = d->aLeagueNewsQueue[i].iType;
            nNoHitters += t == Season_kNews_NoHitter || t == Season_kNews_PerfectGame ? 1 : 0;
        }
        iHead = iNow;
    }
};

// The spread of the regular season's records.
void _PrintReport(int nNoHitters)
{
    std::vector<double> pct;
    const Stats_tTeamDBForm *pBest = nullptr, *pWorst = nullptr;
    for (int i = 0; i < SEASON_CLUB_CNT; ++i)
    {
        const Stats_tTeamDBForm* p = Stats_TeamDB_GetTeam(i);
        if (p == nullptr || p->s16STAT_W + p->s16STAT_L == 0)
            continue;
        pct.push_back(double(p->s16STAT_W) / double(p->s16STAT_W + p->s16STAT_L));
        if (pBest == nullptr || p->s16STAT_W > pBest->s16STAT_W)
            pBest = p;
        if (pWorst == nullptr || p->s16STAT_W < pWorst->s16STAT_W)
            pWorst = p;
    }
    if (pct.empty())
    {
        std::printf("report: no club has a decision\n");
        return;
    }
    double fMean = 0.0;
    for (double v : pct)
        fMean += v;
    fMean /= double(pct.size());
    double fVar = 0.0;
    for (double v : pct)
        fVar += (v - fMean) * (v - fMean);
    std::printf("report: best %s %d-%d, worst %s %d-%d, standard deviation of winning percentage "
                "%.3f, %d no-hitters\n",
                pBest->aNAME, pBest->s16STAT_W, pBest->s16STAT_L, pWorst->aNAME, pWorst->s16STAT_W,
                pWorst->s16STAT_L, std::sqrt(fVar / double(pct.size())), nNoHitters);
}

// Each league's leaders; averages need 3.1 plate appearances and earned-run averages an inning
// for each of the club's games.
void _PrintLeaders(const Season_tSeason* s)
{
    struct Leader
    {
        const char* pszWhat;
        bool bLowest;
        const Stats_tDBForm* p = nullptr;
        double v = 0.0;
    };
    for (int iLeague = 0; iLeague < 2; ++iLeague)
    {
        Leader a[7] = {{"batting average", false},
                       {"home runs", false},
                       {"runs batted in", false},
                       {"wins", false},
                       {"earned-run average", true},
                       {"strikeouts", false},
                       {"saves", false}};
        _ForEachPlayer(
            [&](Stats_tDBForm* p)
            {
                if (_League(p) != iLeague)
                    return;
                const bool bBatQual = p->s16STAT_AB + p->s16STAT_BB >= 3.1 * s->iGameCnt;
                const bool bPitchQual = p->s16PSTAT_IP_ >= s->iGameCnt;
                const double av[7] = {
                    p->s16STAT_AB > 0 ? double(p->s16STAT_H) / p->s16STAT_AB : 0.0,
                    double(p->s8STAT_HR),
                    double(p->s16STAT_RBI),
                    double(p->s8PSTAT_W),
                    p->s16PSTAT_IP_ > 0 ? 9.0 * p->s16PSTAT_ER / p->s16PSTAT_IP_ : 99.0,
                    double(p->s16PSTAT_SO),
                    double(p->s8PSTAT_SV)};
                const bool abQual[7] = {bBatQual, true, true, true, bPitchQual, true, true};
                for (int i = 0; i < 7; ++i)
                    if (abQual[i] &&
                        (a[i].p == nullptr || (a[i].bLowest ? av[i] < a[i].v : av[i] > a[i].v)))
                    {
                        a[i].p = p;
                        a[i].v = av[i];
                    }
            });
        std::printf("%s leaders\n", iLeague == 0 ? "National League" : "American League");
        for (int i = 0; i < 7; ++i)
        {
            if (a[i].p == nullptr)
            {
                std::printf("  %-20s none\n", a[i].pszWhat);
                continue;
            }
            char aValue[16];
            if (i == 0)
                std::snprintf(aValue, sizeof(aValue), ".%03d", int(a[i].v * 1000.0 + 0.5));
            else if (i == 4)
                std::snprintf(aValue, sizeof(aValue), "%.2f", a[i].v);
            else
                std::snprintf(aValue, sizeof(aValue), "%d", int(a[i].v));
            std::printf("  %-20s %6s  %s (%s)\n", a[i].pszWhat, aValue, a[i].p->aGEN_NAME,
                        _ClubName(a[i].p->s8GEN_TEAMINX));
        }
    }
}

void _PrintAwards(const Season_tSeason* s)
{
    auto name = [](uint16_t id)
    {
        const Stats_tDBForm* p = id == SEASON_NO_WINNER ? nullptr : Stats_GetPlayerByID(id);
        return p != nullptr ? p->aGEN_NAME : "none";
    };
    for (int l = 0; l < 2; ++l)
        std::printf("%s awards: most valuable player %s; pitcher of the year %s; reliever of "
                    "the year %s; rookie of the year %s\n",
                    l == 0 ? "National League" : "American League", name(s->iMVP[l]),
                    name(s->iPitcherOfYear[l]), name(s->iRelieverOfYearReliefMan[l]),
                    name(s->iRookieoftheYear[l]));
}

void _PrintSeries(const Tourney_tTourney& t, int i)
{
    static const char* const apszRound[3] = {"World Series", "league championship series",
                                             "division series"};
    const Tourney_tBracket& b = t.aBrackets[i];
    const int iClub0 = Tourney_GetTeamFromBracket(&b, 0),
              iClub1 = Tourney_GetTeamFromBracket(&b, 1);
    std::printf("%s (best of %d): %s against %s:",
                b.iRoundInx >= 0 && b.iRoundInx < 3 ? apszRound[b.iRoundInx] : "series",
                b.iGamesToPlay, _ClubName(iClub0), _ClubName(iClub1));
    for (int g = 0; g < b.iGamesPlayed; ++g)
        std::printf(" %d-%d", b.aiScores0[g], b.aiScores1[g]);
    if (b.iWinner >= 0)
        std::printf(", %s win %d games to %d\n", _ClubName(b.iWinner == 0 ? iClub0 : iClub1),
                    Tourney_CountWins(&b, b.iWinner), Tourney_CountWins(&b, 1 - b.iWinner));
    else
        std::printf(", undecided\n");
}

// Sends nDown random active major leaguers of every club down, rebalances each club and prints
// its rosters; answers the number of clubs whose roster, lineups or rotation fail afterwards.
// With nDown below 0 the clubs are only checked and printed.
int _SendDownAndRebalance(int nDown)
{
    int nBad = 0;
    for (int iTeam = 0; iTeam < SEASON_CLUB_CNT; ++iTeam)
    {
        for (int i = 0; i < nDown; ++i)
        {
            _tClubList list;
            _GetClubPlayers(iTeam, &list);
            std::vector<Stats_tDBForm*> active;
            for (int j = 0; j < list.n; ++j)
                if (_IsActiveMajor(list.ap[j]))
                    active.push_back(list.ap[j]);
            if (!active.empty())
                Minors_Demote(active[size_t(Rand_rand()) % active.size()], 0);
        }
        if (nDown >= 0)
            Transactions_RebalanceTeam(iTeam, 0);
        const int nPitchers = _CountClub(iTeam, [](const Stats_tDBForm* p)
                                         { return _IsActiveMajor(p) && _IsPitcher(p); });
        const int nHitters = _CountClub(iTeam, [](const Stats_tDBForm* p)
                                        { return _IsActiveMajor(p) && !_IsPitcher(p); });
        const bool bValid = Transactions_IsValidRoster(iTeam) && Lineup_VerifyLineup(iTeam) &&
                            Lineup_CheckPitchingRotation(iTeam);
        nBad += bValid ? 0 : 1;
        const Stats_tTeamDBForm* p = Stats_TeamDB_GetTeam(iTeam);
        std::printf("rosters: %-24.24s %2d pitchers %2d hitters %2d starters %2d minors: %s\n",
                    p != nullptr ? p->aNAME : "?", nPitchers, nHitters,
                    _CountHealthyStarters(iTeam), _CountMinors(iTeam),
                    bValid ? "valid" : "INVALID");
    }
    return nBad;
}

// The fictional league as built: its size, mean age and overall, and a checksum of every
// player record, so two runs can be compared by their first lines.
void _PrintFictionalLeague()
{
    int n = 0, nGenerated = 0;
    long lAge = 0, lRating = 0;
    uint32_t uSum = 2166136261u;
    _ForEachPlayer(
        [&](Stats_tDBForm* p)
        {
            ++n;
            nGenerated += p->s8GEN_IS_GENERATED_PLAYER != 0 ? 1 : 0;
            lAge += p->s8GEN_AGE;
            lRating += p->s8GEN_RATING;
            const auto* pb = reinterpret_cast<const uint8_t*>(p);
            for (size_t i = 0; i < sizeof(*p); ++i)
                uSum = (uSum ^ pb[i]) * 16777619u;
        });
    std::printf("fictional league: %d players, %d generated, mean age %.2f, mean overall %.2f, "
                "records %08x\n",
                n, nGenerated, n > 0 ? double(lAge) / n : 0.0, n > 0 ? double(lRating) / n : 0.0,
                uSum);
    const Stats_tDBForm* p = Stats_GetPlayerByIndex(0);
    if (p != nullptr)
        std::printf("fictional league: first player %s, club %d, age %d, overall %d\n",
                    p->aGEN_NAME, p->s8GEN_TEAMINX, p->s8GEN_AGE, p->s8GEN_RATING);
}

// Watches the clubs before every driver step (each step plays one game): every club keeps valid
// lineups and rotation, 25 active players and at least 10 healthy position players; new injuries
// are counted as players turn hurt. Lineups and rotation are checked again only for a club whose
// players' places changed since its last check.
struct _tRosterWatch
{
    std::vector<int8_t> aiDays;  // each player's injury days at the last look, by view order
    uint32_t auLastHash[SEASON_CLUB_CNT] = {};
    bool abValid[SEASON_CLUB_CNT] = {};
    int nInjuries = 0, nProblems = 0, nChecks = 0;

    void BeforeGame()
    {
        uint32_t auHash[SEASON_CLUB_CNT];
        int anActive[SEASON_CLUB_CNT] = {}, anHealthy[SEASON_CLUB_CNT] = {};
        for (uint32_t& u : auHash)
            u = 2166136261u;
        size_t i = 0;
        _ForEachPlayer(
            [&](Stats_tDBForm* p)
            {
                if (i >= aiDays.size())
                    aiDays.push_back(p->s8GEN_TIME_INJURED);
                const int iTeam = p->s8GEN_TEAMINX;
                if (aiDays[i] <= 0 && p->s8GEN_TIME_INJURED > 0 && _IsClub(iTeam))
                    ++nInjuries;
                aiDays[i++] = p->s8GEN_TIME_INJURED;
                if (!_IsClub(iTeam))
                    return;
                anActive[iTeam] += _IsActiveMajor(p) ? 1 : 0;
                anHealthy[iTeam] += _IsActiveMajor(p) && !_IsPitcher(p) && _IsHealthy(p) ? 1 : 0;
                ColdStart_HashRosterPlaces(p, &auHash[iTeam]);
            });
        for (int iTeam = 0; iTeam < SEASON_CLUB_CNT; ++iTeam)
        {
            ++nChecks;
            if (auHash[iTeam] != auLastHash[iTeam])
            {
                auLastHash[iTeam] = auHash[iTeam];
                abValid[iTeam] = Lineup_VerifyLineup(iTeam) && Lineup_CheckPitchingRotation(iTeam);
            }
            if (anActive[iTeam] != 25 || anHealthy[iTeam] < 10 || !abValid[iTeam])
            {
                if (nProblems++ < 10)
                    std::printf("rosters: before a game, club %d has %d active, %d healthy "
                                "position players, lineups and rotation %s\n",
                                iTeam, anActive[iTeam], anHealthy[iTeam],
                                abValid[iTeam] ? "valid" : "INVALID");
            }
        }
    }

    // With the list placements and returns of the news log and the players hurt today.
    void Print() const
    {
        int nPlaced = 0, nBack = 0, nHurt = 0;
        for (int i = 0;
             const Season_tNews* n = Season_GetPrintNewsRecord(i, SEASON_NEWS_ALL_TEAMS, 0); ++i)
        {
            nPlaced += n->iType == Season_kNews_Injury ? 1 : 0;
            nBack += n->iType == Season_kNews_Recovery ? 1 : 0;
        }
        _ForEachPlayer([&](Stats_tDBForm* p)
                       { nHurt += _IsClub(p->s8GEN_TEAMINX) && !_IsHealthy(p) ? 1 : 0; });
        std::printf("injuries: %d injuries, %d placed on the list, %d back from it, %d players "
                    "hurt now; %d club checks before games, %d problems\n",
                    nInjuries, nPlaced, nBack, nHurt, nChecks, nProblems);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    long lSeed = 1, lLength = SEASON_LENGTH_CNT - 1, lSendDown = -1,
         lFormat = TOURNEY_DEFAULT_FORMAT;
    const char* pszDisc = nullptr;
    bool bRegular = false, bInjuries = true, bReport = false, bFictional = false;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc)
        {
            if (!ColdStart_Number(argv[++i], 0, 0xFFFFFFFFL, &lSeed))
                return _Usage();
        }
        else if (std::strcmp(argv[i], "--length") == 0 && i + 1 < argc)
        {
            if (!ColdStart_Number(argv[++i], 0, SEASON_LENGTH_CNT - 1, &lLength))
                return _Usage();
        }
        else if (std::strcmp(argv[i], "--format") == 0 && i + 1 < argc)
        {
            if (!ColdStart_Number(argv[++i], 0, 10, &lFormat))
                return _Usage();
        }
        else if (std::strcmp(argv[i], "--send-down") == 0 && i + 1 < argc)
        {
            if (!ColdStart_Number(argv[++i], 0, 25, &lSendDown))
                return _Usage();
        }
        else if (std::strcmp(argv[i], "--disc") == 0 && i + 1 < argc)
            pszDisc = argv[++i];
        else if (std::strcmp(argv[i], "--injuries") == 0)
            bInjuries = true;
        else if (std::strcmp(argv[i], "--no-injuries") == 0)
            bInjuries = false;
        else if (std::strcmp(argv[i], "--regular") == 0)
            bRegular = true;
        else if (std::strcmp(argv[i], "--report") == 0)
            bReport = true;
        else if (std::strcmp(argv[i], "--fictional") == 0)
            bFictional = true;
        else
            return _Usage();
    }

    bool bColdStarted = false;
    if (!ColdStart_Run("season", pszDisc, uint32_t(lSeed), &bColdStarted))
        return 1;
    Season_tSeasonChoices choices = {};
    choices.iPlayerCnt = 0;
    choices.iSeasonLength = int8_t(lLength);
    choices.iPlayoffFormat = int8_t(lFormat);
    choices.bInjuries = bInjuries ? 1 : 0;
    choices.bFictionalLeague = bFictional ? 1 : 0;
    if (!bColdStarted || !ColdStart_NewSeason(choices))
    {
        DIAG_FAIL("season: no season could be built after the cold start");
        return 1;
    }
    Season_tSeason* s = Season_GetCurrentSeason();
    Rand_srand(psGetRandomSeed());
    int nBadRosters = 0;
    if (bFictional)
    {
        _PrintFictionalLeague();
        nBadRosters += _SendDownAndRebalance(-1);
    }
    if (lSendDown >= 0)
        nBadRosters += _SendDownAndRebalance(int(lSendDown));

    _tRosterWatch watch;
    _tNoHitWatch noHit;
    noHit.Look();
    const int nSteps = ColdStart_PlaySeason(
        [&watch, &noHit, bInjuries]()
        {
            if (bInjuries)
                watch.BeforeGame();
            noHit.Look();
        });
    noHit.Look();

    int nPlayed = 0, nUnplayed = 0;
    for (int i = 0; i < s->iScheduleLength; ++i)
    {
        const Season_tMatchup& m = s->aSchedule[i];
        (m.iVisitingScore != 0 || m.iHomeScore != 0 ? nPlayed : nUnplayed) += 1;
    }
    std::printf("season: seed %ld, %d games a club: %d games played in %d steps, %d unplayed\n",
                lSeed, s->iGameCnt, nPlayed, nSteps, nUnplayed);
    _PrintStandings();
    if (bInjuries)
        watch.Print();
    if (bReport)
        _PrintReport(noHit.nNoHitters);
    bool bChampion = bRegular;
    if (!bRegular)
    {
        _PrintTotals();
        _PrintLeaders(s);
        _PrintAwards(s);
        // The pipeline started the postseason after the last game; the ladder's "simulate all".
        const Tourney_tTourney* t = Tourney_GetCurrentTourney();
        if (t == nullptr || t != &s->tournament)
            std::printf("postseason: not started\n");
        else
        {
            const bool bPlayed = _SimAllPlayoffs();
            std::printf("postseason: format %d\n", int(t->description.iRoundInfo));
            for (int i = t->description.iTeamCnt - 2; i >= 0; --i)
                _PrintSeries(*t, i);
            const Tourney_tBracket& final = t->aBrackets[0];
            bChampion = bPlayed && final.iWinner >= 0;
            if (bChampion)
                std::printf("champion: %s\n",
                            _ClubName(Tourney_GetTeamFromBracket(&final, final.iWinner)));
        }
    }
    ColdStart_Stop();
    return nUnplayed == 0 && nBadRosters == 0 && watch.nProblems == 0 && bChampion ? 0 : 1;
}
