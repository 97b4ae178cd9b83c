// playstats: plays N seeded computer-versus-computer games (the program's own --cpu-game run,
// each in a process of its own so every game starts from a fresh program) and prints the
// figures a scout would ask for, added over the games, beside those of real professional
// baseball and the band the sample league is tuned to.
//   playstats --games N [--seed S] [--jobs J] [--innings I]
// Game k (from 0) uses seed S + k; the visitors are club k mod 30 and the home club another,
// so that over 30 games every club bats at home and away; with --innings each game is cut to
// I innings (1..99, as the program's own option) instead of nine, and a game stopped there
// counts as played. A game that stalls, crashes or fails
// its checks is named with its seed and counted, never added in. Exit status 0 when every game
// passed, 1 otherwise, 2 for a bad command line.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "src/core/main/Main.h"
#include "src/shell/CpuGameFigures.h"

namespace
{
constexpr int _kClubs = 30;
constexpr int _kJobsMax = 64;
// The sums stay within 32 bits (exit speeds in tenths of a mile an hour run highest).
constexpr long long _kGamesMax = 10000;
constexpr int _kInningsMax = 99;

int _Usage()
{
    std::fprintf(stderr,
                 "usage: playstats --games N (1..%lld) [--seed S (0..%u)] [--jobs J "
                 "(1..%d)] [--innings I (1..%d)]\n",
                 _kGamesMax, UINT32_MAX, _kJobsMax, _kInningsMax);
    return 2;
}

// A whole decimal number, optionally signed; false for anything else.
bool _ParseInt(const char* psz, long long* pValue)
{
    if (psz == nullptr || *psz == 0)
    {
        return false;
    }
    errno = 0;
    char* pEnd = nullptr;
    const long long v = std::strtoll(psz, &pEnd, 10);
    if (errno != 0 || *pEnd != 0)
    {
        return false;
    }
    *pValue = v;
    return true;
}

struct _tOptions
{
    long long nGames = 0;
    long long nSeed = 1;
    long long nJobs = 8;
    long long nInnings = 0;  // 0: the whole game
};

bool _ParseArgs(int argc, char** argv, _tOptions* p)
{
    bool bGames = false;
    bool bInnings = false;
    // Options come in pairs: the name, then its value.
    for (int i = 1; i < argc; i += 2)
    {
        const std::string s = argv[i];
        long long* pValue = s == "--games"     ? &p->nGames
                            : s == "--seed"    ? &p->nSeed
                            : s == "--jobs"    ? &p->nJobs
                            : s == "--innings" ? &p->nInnings
                                               : nullptr;
        if (pValue == nullptr || i + 1 >= argc || !_ParseInt(argv[i + 1], pValue))
        {
            return false;
        }
        bGames = bGames || s == "--games";
        bInnings = bInnings || s == "--innings";
    }
    return bGames && p->nGames >= 1 && p->nGames <= _kGamesMax && p->nSeed >= 0 &&
           p->nSeed + p->nGames - 1 <= static_cast<long long>(UINT32_MAX) && p->nJobs >= 1 &&
           p->nJobs <= _kJobsMax && p->nInnings >= 0 && p->nInnings <= _kInningsMax &&
           (p->nInnings != 0 || !bInnings);
}

// The clubs of game k: every club visits once in 30 games, at a home club that moves on.
void _Clubs(long long k, int* pAway, int* pHome)
{
    *pAway = static_cast<int>(k % _kClubs);
    *pHome = (*pAway + 1 + static_cast<int>((k / _kClubs * 7 + k) % (_kClubs - 1))) % _kClubs;
}

// What a game's process sends back.
struct _tResult
{
    int32_t iExitCode;
    CpuGame_tFigures figures;
};

struct _tGame
{
    long long k;
    uint32_t u32Seed;
    int iAway, iHome;
    int iInnings;  // 0: the whole game
    pid_t pid;
    int fd;  // read end of the game's pipe
    std::string sDir;
};

// In the child: the game through the program's own start-up, its output thrown away, its
// figures written to the pipe.
[[noreturn]] void _PlayInChild(const _tGame& g, int fdOut)
{
    const int fdNull = open("/dev/null", O_WRONLY);
    if (fdNull >= 0)
    {
        dup2(fdNull, STDOUT_FILENO);
        dup2(fdNull, STDERR_FILENO);
        close(fdNull);
    }
    const std::string sSeed = std::to_string(g.u32Seed);
    const std::string sClubs = std::to_string(g.iAway) + ":" + std::to_string(g.iHome);
    const std::string sCard = g.sDir + "/card";
    const std::string sOut = g.sDir + "/out";
    const std::string sInnings = std::to_string(g.iInnings);
    std::vector<const char*> argv = {"game",       "--headless",   "--seed", sSeed.c_str(),
                                     "--cpu-game", sClubs.c_str(), "--card", sCard.c_str(),
                                     "--out",      sOut.c_str()};
    if (g.iInnings > 0)
    {
        argv.push_back("--innings");
        argv.push_back(sInnings.c_str());
    }
    const int argc = static_cast<int>(argv.size());
    argv.push_back(nullptr);
    _tResult result = {};
    result.iExitCode = Mn_Main(argc, argv.data());
    result.figures = CpuGameFigures_Get();
    const ssize_t n = write(fdOut, &result, sizeof result);
    _exit(n == static_cast<ssize_t>(sizeof result) ? 0 : 3);
}

// Sums of the games that passed.
struct _tSums
{
    CpuGame_tFigures f = {};
    long long nGames = 0;
    long long nFailed = 0;
};

void _Add(_tSums* pSums, const CpuGame_tFigures& g)
{
    // Every field is a 32-bit count: add them as they stand.
    static_assert(sizeof(CpuGame_tFigures) % sizeof(int32_t) == 0);
    constexpr size_t n = sizeof(CpuGame_tFigures) / sizeof(int32_t);
    int32_t aiSum[n], aiAdd[n];
    std::memcpy(aiSum, &pSums->f, sizeof aiSum);
    std::memcpy(aiAdd, &g, sizeof aiAdd);
    for (size_t i = 0; i < n; ++i)
    {
        aiSum[i] += aiAdd[i];
    }
    std::memcpy(&pSums->f, aiSum, sizeof aiSum);
    ++pSums->nGames;
}

double _Div(double a, double b)
{
    return b > 0.0 ? a / b : 0.0;
}

// One line of the table: the figure, ours, the real game's and the band we hold to.
void _Row(const char* pszName, double dOurs, const char* pszFormat, const char* pszReal,
          const char* pszBand)
{
    char acOurs[32];
    std::snprintf(acOurs, sizeof acOurs, pszFormat, dOurs);
    std::printf("%-44s %10s %10s %12s\n", pszName, acOurs, pszReal, pszBand);
}

void _PrintTable(const _tSums& s)
{
    const CpuGame_tFigures& f = s.f;
    const double dSideGames = 2.0 * static_cast<double>(s.nGames);
    const double dPA = f.iPlateAppearances;
    const double dSwings = f.iSwings;
    auto perSide = [&](double v) { return _Div(v, dSideGames); };
    auto pct = [](double a, double b) { return 100.0 * _Div(a, b); };
    std::printf("%-44s %10s %10s %12s\n", "figure", "games", "real", "band");
    _Row("runs a side a game", perSide(f.aiRuns[0] + f.aiRuns[1]), "%.2f", "4.5", "4.0-5.0");
    _Row("hits a side a game", perSide(f.iHits), "%.2f", "8.5", "");
    _Row("doubles a side a game", perSide(f.iDoubles), "%.2f", "1.7", "1.4-2.0");
    _Row("triples a side a game", perSide(f.iTriples), "%.2f", "0.15", "");
    _Row("home runs a side a game", perSide(f.iHomeRuns), "%.2f", "1.1", "0.9-1.3");
    _Row("walks a side a game", perSide(f.iWalks), "%.2f", "3.2", "");
    _Row("strike-outs a side a game", perSide(f.iStrikeOuts), "%.2f", "8.5", "");
    _Row("hit batsmen a side a game", perSide(f.iHitByPitch), "%.2f", "0.4", "0.25-0.5");
    _Row("ground double plays a side a game", perSide(f.iGroundDoublePlays), "%.2f", "0.8", "");
    _Row("fly double plays a side a game", perSide(f.iFlyDoublePlays), "%.3f", "0.02",
         "under 0.05");
    _Row("double plays a side a game", perSide(f.iGroundDoublePlays + f.iFlyDoublePlays), "%.2f",
         "0.8", "0.6-1.0");
    _Row("errors a side a game", perSide(f.iErrors), "%.2f", "0.55", "0.4-0.7");
    _Row("wild pitches a side a game", perSide(f.iWildPitches), "%.2f", "0.35", "0.25-0.45");
    _Row("passed balls a side a game", perSide(f.iPassedBalls), "%.2f", "0.05", "");
    _Row("steal attempts a side a game", perSide(f.iStolenBases + f.iCaughtStealing), "%.2f", "0.7",
         "0.5-1.0");
    _Row("steals that succeed, %", pct(f.iStolenBases, f.iStolenBases + f.iCaughtStealing), "%.1f",
         "78", "68-82");
    _Row("batting average", _Div(f.iHits, f.iAtBats), "%.3f", ".250", ".245-.265");
    _Row("on-base percentage",
         _Div(f.iHits + f.iWalks + f.iHitByPitch, f.iAtBats + f.iWalks + f.iHitByPitch), "%.3f",
         ".320", ".310-.335");
    _Row("slugging percentage",
         _Div(f.iHits + f.iDoubles + 2.0 * f.iTriples + 3.0 * f.iHomeRuns, f.iAtBats), "%.3f",
         ".415", ".390-.430");
    _Row("strike-outs, % of plate appearances", pct(f.iStrikeOuts, dPA), "%.1f", "22", "18-23");
    _Row("walks, % of plate appearances", pct(f.iWalks, dPA), "%.1f", "8.5", "7.5-9.5");
    _Row("pitches a plate appearance", _Div(f.iPitches, dPA), "%.2f", "3.9", "3.7-4.0");
    _Row("fouls, % of pitches", pct(f.iFouls, f.iPitches), "%.1f", "17", "14-20");
    _Row("swings, % of pitches", pct(f.iSwings, f.iPitches), "%.1f", "47", "");
    _Row("whiffs, % of swings", pct(f.iWhiffs, dSwings), "%.1f", "24", "20-28");
    _Row("contact on swings in the zone, %", pct(f.iContactInZone, f.iSwingsInZone), "%.1f", "82",
         "");
    _Row("contact on swings outside the zone, %", pct(f.iContactOutOfZone, f.iSwingsOutOfZone),
         "%.1f", "60", "");
    const double dBip = f.iBallsInPlay;
    _Row("ground balls, % of balls in play", pct(f.iGrounders + f.iBunts, dBip), "%.1f", "43", "");
    _Row("line drives, % of balls in play", pct(f.iLiners, dBip), "%.1f", "21", "");
    _Row("fly balls, % of balls in play", pct(f.iFlies, dBip), "%.1f", "28", "");
    _Row("pop-ups, % of balls in play", pct(f.iPopUps, dBip), "%.1f", "8", "6-11");
    _Row("ground balls to fly balls", _Div(f.iGrounders + f.iBunts, f.iFlies + f.iPopUps), "%.2f",
         "1.2", "1.0-1.4");
    _Row("exit speed, mph", _Div(f.iExitSpeedTenths / 10.0, dBip), "%.1f", "88", "");
    _Row("runners doubled off, % of fly outs", pct(f.iRunnersDoubledOff, f.iFlyOutsWithRunners),
         "%.1f", "1.5", "");
    int iFlyOuts = 0, iPopUps = 0, iInfieldPopUps = 0;
    for (int i = 1; i <= 9; ++i)
    {
        iFlyOuts += f.aiFlyOutsBy[i];
        iPopUps += f.aiPopUpsBy[i];
        iInfieldPopUps += i >= 2 && i <= 6 ? f.aiPopUpsBy[i] : 0;
    }
    _Row("fly outs caught by the pitcher, %", pct(f.aiFlyOutsBy[1], iFlyOuts), "%.1f", "1", "");
    _Row("pop-ups caught by an infielder or catcher, %", pct(iInfieldPopUps, iPopUps), "%.1f", "90",
         "");
    _Row("runner on second scores on a single, %",
         pct(f.iRunnerFromSecondScored, f.iSinglesRunnerOnSecond), "%.1f", "60", "50-70");
    _Row("runner on first to third on a single, %",
         pct(f.iRunnerFromFirstToThird, f.iSinglesRunnerOnFirst), "%.1f", "28", "20-35");
    _Row("games to extra innings, %", pct(f.iExtraInnings, static_cast<double>(s.nGames)), "%.1f",
         "9", "6-12");
    _Row("home clubs win, %", pct(f.iHomeWins, static_cast<double>(s.nGames)), "%.1f", "53", "");
}
}  // namespace

int main(int argc, char** argv)
{
    _tOptions options;
    if (!_ParseArgs(argc, argv, &options))
    {
        return _Usage();
    }
    char acTemplate[] = "/tmp/playstats-XXXXXX";
    if (mkdtemp(acTemplate) == nullptr)
    {
        std::fprintf(stderr, "playstats: cannot make a work folder in /tmp: %s\n",
                     std::strerror(errno));
        return 1;
    }
    const std::string sWork = acTemplate;
    std::fflush(stdout);
    _tSums sums;
    std::vector<_tGame> running;
    long long kNext = 0;
    while (kNext < options.nGames || !running.empty())
    {
        while (kNext < options.nGames && static_cast<long long>(running.size()) < options.nJobs)
        {
            _tGame g;
            g.k = kNext++;
            g.u32Seed = static_cast<uint32_t>(options.nSeed + g.k);
            _Clubs(g.k, &g.iAway, &g.iHome);
            g.iInnings = static_cast<int>(options.nInnings);
            g.sDir = sWork + "/game-" + std::to_string(g.k);
            int afd[2];
            if (pipe(afd) != 0)
            {
                std::fprintf(stderr, "playstats: no pipe: %s\n", std::strerror(errno));
                return 1;
            }
            g.pid = fork();
            if (g.pid == 0)
            {
                close(afd[0]);
                _PlayInChild(g, afd[1]);
            }
            close(afd[1]);
            if (g.pid < 0)
            {
                close(afd[0]);
                std::fprintf(stderr, "playstats: cannot start a game: %s\n", std::strerror(errno));
                return 1;
            }
            g.fd = afd[0];
            running.push_back(g);
        }
        int iStatus = 0;
        const pid_t pid = waitpid(-1, &iStatus, 0);
        if (pid < 0)
        {
            break;
        }
        for (size_t i = 0; i < running.size(); ++i)
        {
            if (running[i].pid != pid)
            {
                continue;
            }
            const _tGame g = running[i];
            running.erase(running.begin() + static_cast<long>(i));
            _tResult result = {};
            const ssize_t n = read(g.fd, &result, sizeof result);
            close(g.fd);
            std::error_code ec;
            std::filesystem::remove_all(g.sDir, ec);
            std::string sWhy;
            if (WIFSIGNALED(iStatus))
            {
                sWhy = "killed by signal " + std::to_string(WTERMSIG(iStatus));
            }
            else if (n != static_cast<ssize_t>(sizeof result) || WEXITSTATUS(iStatus) != 0)
            {
                sWhy = "no figures came back";
            }
            else if (result.iExitCode != 0)
            {
                sWhy = "stalled or failed its checks (exit code " +
                       std::to_string(result.iExitCode) + ")";
            }
            else if (options.nInnings == 0 && result.figures.iGames != 1)
            {
                sWhy = "was not played out";
            }
            if (!sWhy.empty())
            {
                ++sums.nFailed;
                std::printf("playstats: game %lld, seed %u (clubs %d at %d): %s; rerun it with "
                            "game --headless --seed %u --cpu-game %d:%d\n",
                            g.k, g.u32Seed, g.iAway, g.iHome, sWhy.c_str(), g.u32Seed, g.iAway,
                            g.iHome);
            }
            else
            {
                _Add(&sums, result.figures);
            }
            break;
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(sWork, ec);
    std::printf("playstats: %lld games from seed %lld: %lld played out, %lld failed\n",
                options.nGames, options.nSeed, sums.nGames, sums.nFailed);
    if (sums.nGames > 0)
    {
        _PrintTable(sums);
    }
    return sums.nFailed == 0 ? 0 : 1;
}
