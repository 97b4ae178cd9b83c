// tourney: starts the program on a disc image as far as the title's cold start, builds a
// computer ladder of the rules screen's sample clubs in the game-mode region, simulates every
// series as the ladder's "simulate all" does, and prints each series with its scores and winner,
// then the champion with the four trophy pages of the final.
//   tourney [--seed N] [--clubs 2|4|8] [--format F] [--disc IMAGE.iso]
// F is a row of the ladder size's format table (the rules screen's "Playoff Format"); by
// default the rules screen's default row. The same seed plays the same ladder. Exit status 0
// when a champion was named, 1 otherwise, 2 for a bad command line.

#include <cstdio>
#include <cstring>

#include "platform/kernel/Diag.h"
#include "src/core/main/Rand.h"
#include "src/core/save/SaveGame.h"
#include "src/season/Tourney.h"
#include "src/season/TourneySim.h"
#include "src/season/TourneyStats.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsTeamDB.h"
#include "tools/coldstart/ColdStart.h"

namespace
{
int _Usage()
{
    std::fprintf(stderr,
                 "usage: tourney [--seed N] [--clubs 2|4|8] [--format F] [--disc IMAGE.iso]\n");
    return 2;
}

const char* _Name(int iTeam)
{
    const Stats_tTeamDBForm* p = Stats_TeamDB_GetTeam(iTeam);
    return p != nullptr ? p->aNAME : "?";
}

// A trophy page as plain text: pen moves become a space per 10 pixels, colours vanish.
void _PrintPage(const char* pText)
{
    for (const char* p = pText; *p != '\0'; ++p)
    {
        if (*p == 1 && p[1] != '\0')
        {
            const int iMove = static_cast<signed char>(*++p);
            for (int i = 0; i < iMove / 10; ++i)
                std::putchar(' ');
        }
        else if (*p == 3 && p[1] != '\0')
            ++p;
        else
            std::putchar(*p);
    }
    std::putchar('\n');
}

void _PrintSeries(const Tourney_tTourney& t, int i)
{
    static const char* const apszRound[3] = {"final", "semi-final", "first round"};
    const Tourney_tBracket& b = t.aBrackets[i];
    const int iClub0 = Tourney_GetTeamFromBracket(&b, 0),
              iClub1 = Tourney_GetTeamFromBracket(&b, 1);
    std::printf("series %d (%s, best of %d): %s against %s:", i, apszRound[b.iRoundInx],
                b.iGamesToPlay, _Name(iClub0), _Name(iClub1));
    for (int g = 0; g < b.iGamesPlayed; ++g)
        std::printf(" %d-%d", b.aiScores0[g], b.aiScores1[g]);
    if (b.iWinner >= 0)
        std::printf(", %s win %d games to %d\n", _Name(b.iWinner == 0 ? iClub0 : iClub1),
                    Tourney_CountWins(&b, b.iWinner), Tourney_CountWins(&b, 1 - b.iWinner));
    else
        std::printf(", undecided\n");
}
}  // namespace

int main(int argc, char** argv)
{
    long lSeed = 1, lClubs = 8, lFormat = -1;
    const char* pszDisc = nullptr;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc)
        {
            if (!ColdStart_Number(argv[++i], 0, 0xFFFFFFFFL, &lSeed))
                return _Usage();
        }
        else if (std::strcmp(argv[i], "--clubs") == 0 && i + 1 < argc)
        {
            if (!ColdStart_Number(argv[++i], 2, 8, &lClubs) ||
                (lClubs != 2 && lClubs != 4 && lClubs != 8))
                return _Usage();
        }
        else if (std::strcmp(argv[i], "--format") == 0 && i + 1 < argc)
        {
            if (!ColdStart_Number(argv[++i], 0, 10, &lFormat))
                return _Usage();
        }
        else if (std::strcmp(argv[i], "--disc") == 0 && i + 1 < argc)
            pszDisc = argv[++i];
        else
            return _Usage();
    }
    const _tTrnyRoundChoices& formats = _apTourneyFormats[lClubs == 2 ? 0 : lClubs == 4 ? 1 : 2];
    if (lFormat < 0)
        lFormat = formats.iDefault;
    if (lFormat >= formats.iMax)
        return _Usage();

    bool bColdStarted = false;
    if (!ColdStart_Run("tourney", pszDisc, uint32_t(lSeed), &bColdStarted))
        return 1;
    unsigned char* pBlock = SaveGame_GetStickyRamBase();
    Preg_tShellGameSettings& settings = Preg_ShellGameSettings;
    if (!bColdStarted || pBlock == nullptr || settings.pModeRam == 0)
    {
        DIAG_FAIL("tourney: no ladder could be built after the cold start");
        return 1;
    }
    // The rules screen's clubs, every one played by the computer.
    settings.nGameType = Preg_Tournament_GameType;
    Tourney_tDesc desc = _tournyDescriptionSeed;
    desc.iTeamCnt = int32_t(lClubs);
    desc.iRoundInfo = int32_t(lFormat);
    for (Tourney_tTeamUserPair& e : desc.aTeamList)
        e.iUserInx = -1;
    _New_Tournament(pBlock + settings.pModeRam, &desc);
    _SeedTournament();
    Rand_srand(psGetRandomSeed());
    const bool bPlayed = _SimAllPlayoffs();

    const Tourney_tTourney& t = *Tourney_GetCurrentTourney();
    std::printf("tourney: seed %ld, %ld clubs, format %ld\n", lSeed, lClubs, lFormat);
    for (int i = int(lClubs) - 2; i >= 0; --i)
        _PrintSeries(t, i);
    const Tourney_tBracket& final = t.aBrackets[0];
    const bool bChampion = bPlayed && final.iWinner >= 0;
    if (bChampion)
    {
        std::printf("champion: %s\n", _Name(Tourney_GetTeamFromBracket(&final, final.iWinner)));
        // The trophy screen's minimums: two at-bats a game of the final, five innings.
        _iABMin = 2 * final.iGamesPlayed;
        _iIPMin = 5;
        Tourney_GetCurrentTourney()->trnyTrophy.pMVP = -1;
        for (int iPage = 0; iPage < 4; ++iPage)
        {
            char aText[2048];
            if (Tourney_GetTrophyText(iPage, final.aiTeamInx[final.iWinner], aText,
                                      sizeof(aText)) != nullptr)
                _PrintPage(aText);
        }
    }
    ColdStart_Stop();
    return bChampion ? 0 : 1;
}
