// The broadcast's opening and close: before the first pitch the welcome from the park, what is at
// stake, the two clubs, the home club, one story of the day and the hand-over; after the last
// out the result (or the state of the series), the player of the game, the sign-off, the length,
// the winner, the final score, a closing phrase and the farewell from the park.

#include <algorithm>
#include <bit>
#include <iterator>

#include "src/audio/AudioCommentGame.h"
#include "src/audio/AudioCommentGuru.h"
#include "src/audio/AudioCommentInnings.h"
#include "src/audio/AudioEventSounds.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/game/Stadium.h"
#include "src/game/Team.h"
#include "src/season/Franchise.h"
#include "src/season/Season.h"
#include "src/season/Tourney.h"
#include "src/shell/Hud.h"
#include "src/shell/ShellGame.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsTeamAccess.h"
#include "src/stats/StatsTeamDB.h"

namespace
{

constexpr AudioComment_enumCommentType kStart = AudioComment_kStartOfGame;
constexpr AudioComment_enumCommentType kEnd = AudioComment_kEndOfGame;

// rand() below this: one chance in two.
constexpr int kHalfChance = 1073741823;

// The parks with clips of their own: stadium indices 0..35.
constexpr int kParks = 36;

struct _tSpecialDate
{
    int32_t iMonth;  // 0 January
    int32_t iDay;
    int32_t iBank;
};
struct _tTeamPair
{
    int iTeamA;
    int iTeamB;
};
struct _tParkBank
{
    int iStadium;
    int iBank;
};

// The story's tables, filled when the program starts and kept for the run.
_tSpecialDate sdSpecialDates[] = {
    {4, 15, 8575}, {5, 11, 8580}, {5, 26, 8581}, {6, 15, 8582}, {6, 21, 8583}, {9, 2, 8597},
};
// Pair i has bank 8610 + i, the clubs in either order.
_tTeamPair prSpecialMatchups[] = {
    {5, 20}, {2, 16}, {14, 27}, {4, 2}, {27, 26}, {27, 0}, {29, 13}, {12, 28}, {23, 10}, {7, 19},
};
_tParkBank prSpecialStadiums[] = {
    {26, 8620}, {22, 8621}, {27, 8622}, {11, 8623}, {5, 8624},  {1, 8625},
    {7, 8626},  {2, 8627},  {4, 8628},  {33, 8629}, {35, 8630},
};
_tParkBank prRoofedStadiums[] = {{0, 8634}, {8, 8635}, {18, 8635}, {29, 8634}};
_tParkBank prDomedStadiums[] = {{28, 8636}, {13, 8636}, {24, 8636}};

constexpr int kBankSpecialMatchup = 8610;
constexpr int kBankDivisionRivals = 8608;
constexpr int kBankInterleague = 8609;
constexpr int kBankLateSeason = 8598;
// A roof or a dome the park's record has but the tables do not list.
constexpr int kBankRoof = 8634;
constexpr int kBankDome = 8636;
// The bank of a listed park, or -1.
template <size_t N>
int _ParkBank(const _tParkBank (&table)[N], int iStadium)
{
    for (const _tParkBank& row : table)
    {
        if (row.iStadium == iStadium)
        {
            return row.iBank;
        }
    }
    return -1;
}

bool _IsClub(int iTeam)
{
    return iTeam >= 0 && iTeam < AUDIOCOMMENT_TEAMS;
}

bool _IsPark(int iStadium)
{
    return iStadium >= 0 && iStadium < kParks;
}

// The series record of the game when it is a series not yet decided; null otherwise.
Tourney_tBracket* _OpenSeries()
{
    Tourney_tBracket* pSeries = Tourney_GetBracket();
    return pSeries != nullptr && pSeries->iGamesPlayed != pSeries->iGamesToPlay ? pSeries : nullptr;
}

// The games of the series before this one, or -1 when the record's count does not fit its
// length.
int _GamesPlayed(const Tourney_tBracket* pSeries)
{
    if (pSeries == nullptr || pSeries->iGamesToPlay < 1 ||
        pSeries->iGamesToPlay > TOURNEY_MAX_GAMES || pSeries->iGamesPlayed < 0 ||
        pSeries->iGamesPlayed >= pSeries->iGamesToPlay)
    {
        return -1;
    }
    return pSeries->iGamesPlayed;
}

int _StadiumOfGame()
{
    return Game_game.psettings != nullptr ? Game_game.psettings->iStadium : -1;
}

// The park's roof type from its record: 'D' dome, 'R' roof, else open; 0 for no record.
int _RoofType(int iStadium)
{
    if (StadiumDB_Guru.pData == nullptr || iStadium < 0 || iStadium >= StadiumDB_Guru.iRecordCnt)
    {
        return 0;
    }
    return StadiumDB_Guru.pData[iStadium].cGEN_STADIUM_TYPE;
}

// The club's wins among its last n games (at most 32, the record's mask).
int _WinsInLast(const Stats_tTeamDBForm* pTeam, int n)
{
    if (pTeam == nullptr || n <= 0)
    {
        return 0;
    }
    const uint32_t uMask = n >= 32 ? 0xFFFFFFFFu : (1u << n) - 1u;
    return std::popcount(static_cast<uint32_t>(pTeam->s32LAST32) & uMask);
}

// What is at stake, by the game kind: the clip, or -1 for nothing.
int _StakesClip(int iKind)
{
    const int iAway = Preg_ShellGameSettings.nAwayTeamInx;
    const int iHome = Preg_ShellGameSettings.nHomeTeamInx;
    if (iKind >= GAME_GAMEKIND_DIVISION && iKind <= GAME_GAMEKIND_WORLD_SERIES_DECIDE)
    {
        static constexpr int aiFirst[6] = {2956, 2965, 2972, 2978, 2985, 2991};
        const int iP = _GamesPlayed(Tourney_GetBracket());
        return iP >= 0 ? aiFirst[iKind - GAME_GAMEKIND_DIVISION] + iP : -1;
    }
    switch (iKind)
    {
    case GAME_GAMEKIND_OPENNING_DAY: return 3463;
    case GAME_GAMEKIND_LAST_OF_FIRST_HALF: return 2947 + _AudioRand() % 3;
    case GAME_GAMEKIND_NEAR_PLAYOFFS:
    case GAME_GAMEKIND_REALLY_NEAR_PLAYOFFS: return 2953 + _AudioRand() % 2;
    case GAME_GAMEKIND_START_OF_SECOND_HALF_SEASON: return 2951 + _AudioRand() % 2;
    default: break;
    }
    if ((iAway == 30 && iHome == 31) || (iAway == 31 && iHome == 30))
    {
        return 2998 + _AudioRand() % 3;
    }
    return -1;
}

// The entry of a box score at a record offset, or null.
const GStats_tPlayerStatGatherInfo* _EntryAt(uint32_t uOffset)
{
    if (uOffset == 0 ||
        uOffset + sizeof(GStats_tPlayerStatGatherInfo) > sizeof(GStats_tGameStatsInfo))
    {
        return nullptr;
    }
    return reinterpret_cast<const GStats_tPlayerStatGatherInfo*>(
        reinterpret_cast<const uint8_t*>(GStats_GetRecord()) + uOffset);
}

GEvt_tSide _SideOf(bool bHome)
{
    return bHome ? GEvt_HomeTeam : GEvt_VisitTeam;
}

// The player of a record on one side's team, or null.
Player_tPlayer* _PlayerOf(bool bHome, const Stats_tDBForm* pStats)
{
    Team_tTeam* pTeam = bHome ? Team_pteamHome : Team_pteamAway;
    return pTeam != nullptr && pStats != nullptr ? Team_GetPStatsPlayer(pTeam, pStats) : nullptr;
}

// A player's name clip, or his number's when he is on neither team.
int _NameClip(Player_tPlayer* pPlayer, const Stats_tDBForm* pStats)
{
    return pPlayer != nullptr ? _getPlayerName(pPlayer) : _PlayerNumberClip(pStats);
}

// Clip iClip (or bank iBank) after the clip iFirst; alone when there is no first clip.
void _ClipAfter(int iClip, int iFirst)
{
    if (iFirst >= 0)
    {
        _playIndexIndexStiched(iClip, iFirst, kEnd, 0.0f);
    }
    else
    {
        _playIndex(iClip, kEnd, 0.0f);
    }
}
void _BankAfter(int iBank, int iFirst)
{
    if (iFirst >= 0)
    {
        _playBankIndexStiched(iBank, iFirst, kEnd, 0.0f);
    }
    else
    {
        _playBank(iBank, kEnd, 0.0f);
    }
}

// The state of a series the winner has not clinched: by its length, the games before this one
// and his wins with this one; -1 for none.
int _SeriesStateClip(int iToPlay, int iP, int iW)
{
    if (iToPlay == 3)
    {
        return iP == 0 ? 12780 : iP == 1 ? 12783 : -1;
    }
    if (iToPlay == 5)
    {
        switch (iP)
        {
        case 0: return 12776;
        case 1: return iW == 1 ? 12782 : 12780;
        case 2: return iW == 2 ? 12780 : 12781;
        case 3: return 12783;
        default: return -1;
        }
    }
    switch (iP)
    {
    case 0: return 12776;
    case 1: return iW == 1 ? 12782 : 12778;
    case 2: return iW == 2 ? 12777 : iW == 3 ? 12780 : 12779;
    case 3: return iW == 3 ? 12780 : iW == 2 ? 12782 : 12781;
    case 4: return iW == 3 ? 12780 : 12781;
    case 5: return 12783;
    default: return -1;
    }
}

struct _tFinal
{
    int iHome;  // H
    int iAway;  // A
    bool bHomeWon;
    int iWinScore;
    int iLoseScore;
    int iWinnerTeam;  // the winner's team index
    int iWinnerName;  // his spoken name clip, -1 none
    int iInning;
};

// The result remark of a postseason series game; true when the kind is one.
bool _SeriesResult(const _tFinal& f, int iKind)
{
    Tourney_tBracket* pSeries = _OpenSeries();
    if (pSeries == nullptr || iKind < GAME_GAMEKIND_DIVISION ||
        iKind > GAME_GAMEKIND_WORLD_SERIES_DECIDE)
    {
        return false;
    }
    const int iToPlay = pSeries->iGamesToPlay;
    switch (iKind)
    {
    case GAME_GAMEKIND_DIVISION_DECIDE:
        _ClipAfter(iToPlay == 1 ? 12774 : 12784, f.iWinnerName);
        return true;
    case GAME_GAMEKIND_LEAGUE_CHAMP_DECIDE:
        _ClipAfter(iToPlay == 1 ? 12775 : 12785, f.iWinnerName);
        return true;
    case GAME_GAMEKIND_WORLD_SERIES_DECIDE:
        _ClipAfter(4715 + _AudioRand() % 2, f.iWinnerName);
        return true;
    default: break;
    }
    const int iNeeded = iToPlay == 3 ? 2 : iToPlay == 5 ? 3 : iToPlay == 7 ? 4 : 0;
    const int iSide = Tourney_GetTeamFromBracket(pSeries, 0) == f.iWinnerTeam ? 0 : 1;
    const int iW = Tourney_CountWins(pSeries, iSide) + 1;
    int iClip = -1;
    if (iW >= iNeeded)
    {
        iClip = iKind == GAME_GAMEKIND_DIVISION       ? 12784
                : iKind == GAME_GAMEKIND_LEAGUE_CHAMP ? 12785
                                                      : 12786;
    }
    else
    {
        iClip = _SeriesStateClip(iToPlay, pSeries->iGamesPlayed, iW);
    }
    if (iClip >= 0)
    {
        _ClipAfter(iClip, f.iWinnerName);
    }
    return true;
}

// How the game was won: the close shut-outs, the pitching, then the margin.
void _HowItWasWon(const _tFinal& f)
{
    const int iA = f.iAway;
    const int iH = f.iHome;
    int iBank = -1;
    if (iA == 1 && iH == 0)
    {
        iBank = 9318;
    }
    else if (iA == 2 && iH == 0)
    {
        iBank = 9319;
    }
    else if (iA == 3 && iH < 3)
    {
        iBank = 9320;
    }
    else if (iA == 2 && iH == 1)
    {
        iBank = 9321;
    }
    if (iBank >= 0)
    {
        _BankAfter(iBank, f.iWinnerName);
        return;
    }
    const GStats_tTeamStatGatherInfo* pBox = GStats_GetTeamStatsPtr(_SideOf(f.bHomeWon));
    const GStats_tPlayerStatGatherInfo* pStarter =
        pBox != nullptr ? _EntryAt(pBox->pStartingPitcher) : nullptr;
    GStats_tInningStats loser{};
    GStats_GetLineScore(&loser, GStats_GetTeamStatsPtr(_SideOf(!f.bHomeWon)), 0);
    if (pStarter != nullptr && f.iInning >= 6)
    {
        const bool bStillIn = pBox->pCurrentPitcher == pBox->pStartingPitcher;
        const bool bNoHit = pStarter->nPSTAT_H == 0;
        const bool bNoRun = pStarter->nPSTAT_R == 0;
        if (bNoHit)
        {
            // A perfect start (still in, no hit, run or walk) or a no-hitter by the starter,
            // after his name: a home player's, else the visitors'.
            Stats_tDBForm* pStats = GStats_GetEntryStats(pStarter);
            Player_tPlayer* pPitcher = _PlayerOf(true, pStats);
            if (pPitcher == nullptr)
            {
                pPitcher = _PlayerOf(false, pStats);
            }
            const bool bPerfect = bStillIn && bNoRun && pStarter->nPSTAT_BB == 0;
            _BankAfter(bPerfect ? 9322 : 9323, _NameClip(pPitcher, pStats));
            return;
        }
        if (!bStillIn && loser.nHits == 0)
        {
            iBank = 9324;
        }
        else if (bStillIn && bNoRun)
        {
            iBank = 9325;
        }
        else if (!bStillIn && loser.nRuns == 0)
        {
            iBank = 9326;
        }
    }
    if (iBank < 0)
    {
        const int iMargin = f.iWinScore - f.iLoseScore;
        if (f.bHomeWon)
        {
            iBank = iMargin == 1 ? 9327 : iMargin <= 3 ? 9328 : iMargin <= 5 ? 9329 : 9330;
        }
        else
        {
            iBank = iMargin == 1 ? 9331 : iMargin <= 3 ? 9332 : iMargin <= 5 ? 9333 : 9334;
        }
    }
    _BankAfter(iBank, f.iWinnerName);
}

// The player of the game's remark after his name: by his role and his line.
void _PlayerOfGameRemark(const _tFinal& f, const Stats_tDBForm* pStats,
                         const GStats_tPlayerStatGatherInfo* pLine, int iName)
{
    int iClip = -1;
    if (pStats->s8GEN_POSITION != 1)
    {
        if (pLine != nullptr && pLine->iStartingInning > 0)
        {
            iClip = 12543;
        }
        else
        {
            iClip = f.iWinScore < 6 ? 12539 : 12541;
        }
    }
    else if (pStats->cPITCH_ROLE != 'S')
    {
        iClip = 12547;
    }
    else if (f.iLoseScore == 0)
    {
        iClip = 12550;
    }
    else if (pLine != nullptr && pLine->nPSTAT_H == 0 && pLine->nPSTAT_R == 0 &&
             pLine->nPSTAT_BB == 0)
    {
        iClip = 12548;
    }
    else if (pLine != nullptr && pLine->nPSTAT_H == 0)
    {
        iClip = 12549;
    }
    else
    {
        iClip = 12544 + _AudioRand() % 2;
    }
    _ClipAfter(iClip, iName);
}

// The sign-off by the conditions and whether the game went to extra innings.
int _SignOffClip(int iInning)
{
    switch (Preg_ShellGameSettings.iGameConditions)
    {
    case 0: return iInning < 10 ? 12551 + _AudioRand() % 3 : 12555;
    case 1: return iInning < 10 ? 12556 + _AudioRand() % 2 : 12560;
    default: return 12561;
    }
}

}  // namespace

int _GetDefensivePlayer()
{
    constexpr int kMostClips = 10;
    int aiClips[kMostClips];
    int iCount = 0;
    const Team_tTeam* pHome = Team_pteamHome;
    if (pHome == nullptr)
    {
        return -1;
    }
    auto collect = [&](int iEntry)
    {
        if (iCount < kMostClips && iEntry >= 0 && iEntry < AUDIOCOMMENT_TEAM_NAMES)
        {
            const int iClip = _CommentaryGuru.aHomeNameList[iEntry].getCommentIndex(epsStartOfGame);
            if (iClip != -1)
            {
                aiClips[iCount++] = iClip;
            }
        }
    };
    for (int i = 0; i < TEAM_ROSTER_MAX && i < pHome->iRosterSize; ++i)
    {
        const Player_tPlayer* p = pHome->applayerRoster[i];
        if (p != nullptr && p->iRole != PLAYER_ROLE_NULL)
        {
            collect(p->iRosterID);
        }
    }
    if (Game_game.psettings != nullptr && Game_game.psettings->iDesignatedHitter)
    {
        collect(9);
    }
    return iCount > 0 ? aiClips[_AudioRand() % iCount] : -1;
}

int _GetFranchiseSeriesComment(unsigned int u32GamesInCurrentSeries,
                               int s32GamesPlayedInCurrentSeries,
                               unsigned int u32GamesWonInCurrentSeries)
{
    const unsigned int uN = u32GamesInCurrentSeries;
    const int iP = s32GamesPlayedInCurrentSeries - 1;
    const unsigned int uW = u32GamesWonInCurrentSeries;
    switch (uN)
    {
    case 3:
        if (iP == 0)
            return 8562;
        if (iP == 2)
            return uW == 0 ? 8568 : uW == 1 ? 8566 : -1;
        return -1;
    case 4:
        if (iP == 0)
            return 8563;
        if (iP == 2)
            return uW == 0 ? 8569 : uW == 1 ? 8567 : -1;
        if (iP == 3)
            return uW == 0 ? 8571 : 8570;
        return -1;
    case 5:
        if (iP == 0)
            return 8564;
        return iP >= 1 && iP <= 3 ? 8565 : -1;
    default: return -1;
    }
}

int _GetFranchiseIntroComment(Game_enumGameKinds eGameKind)
{
    const bool bPostseason =
        eGameKind >= GAME_GAMEKIND_DIVISION && eGameKind <= GAME_GAMEKIND_WORLD_SERIES_DECIDE;
    const int iAway = Preg_ShellGameSettings.nAwayTeamInx;
    const int iHome = Preg_ShellGameSettings.nHomeTeamInx;
    const bool bSeasonFacts = Season_GetCurrentSeason() != nullptr || Franchise_IsFranchiseMode();
    Season_tDate date{};
    int iSeriesLength = 0;
    int iGameOfSeries = 0;
    bool bSeasonOver = false;
    if (bSeasonFacts)
    {
        date = *Season_GetDate();
        const Season_tDate end = *Season_GetDateEndofRegularSeason();
        iSeriesLength = Season_GetSeriesLength(iAway, iHome, &date, &iGameOfSeries);
        bSeasonOver = date.iMonth >= end.iMonth && date.iDay >= end.iDay;
    }
    Stats_tTeamDBForm* pHome = _IsClub(iHome) ? Stats_TeamDB_GetTeam(iHome) : nullptr;
    Stats_tTeamDBForm* pAway = _IsClub(iAway) ? Stats_TeamDB_GetTeam(iAway) : nullptr;
    const int iStreak = pHome != nullptr ? Stats_TeamDB_GetStreak(pHome) : 0;
    // The home club's wins in the series so far.
    const int iWins = _WinsInLast(pHome, iGameOfSeries - 1);
    bool bRivals = false;
    bool bInterleague = false;
    if (pHome != nullptr && pAway != nullptr)
    {
        bRivals = pHome->aDIVISION[0] == pAway->aDIVISION[0] &&
                  pHome->aDIVISION[1] == pAway->aDIVISION[1] && (iHome < 16) == (iAway < 16);
        bInterleague = (pHome->aDIVISION[0] == 'N') != (pAway->aDIVISION[0] == 'N');
    }
    int iRivalry = -1;
    for (int m = 0; m < int(std::size(prSpecialMatchups)); ++m)
    {
        const _tTeamPair& pair = prSpecialMatchups[m];
        if ((pair.iTeamA == iHome && pair.iTeamB == iAway) ||
            (pair.iTeamA == iAway && pair.iTeamB == iHome))
        {
            iRivalry = m;
        }
    }
    int iDateBank = -1;
    bool bLateSeason = false;
    if (bSeasonFacts)
    {
        for (const _tSpecialDate& row : sdSpecialDates)
        {
            if (row.iMonth == date.iMonth && row.iDay == date.iDay)
            {
                iDateBank = row.iBank;
            }
        }
        Season_tDate lateFrom{};
        Season_AddTimeToDate(&lateFrom, Season_GetDateEndofRegularSeason(), -168, nullptr, nullptr);
        const Season_tDate diff = Season_GetDateDifference(&date, &lateFrom);
        bLateSeason = diff.iMonth >= 0 && diff.iDay >= 0 && diff.iYear >= 0 && diff.iTime24 >= 0 &&
                      diff.iDayOfWeek >= 0;
        // The month rule's rows past the table's six have no bank: no special date then.
    }
    const int iStadium = Preg_ShellGameSettings.nStadiumInx;
    // Roofs and domes as the park's record has them.
    const int iRoof = _RoofType(iStadium);
    const int iDomeBank =
        iRoof == 'D' ? std::max(_ParkBank(prDomedStadiums, iStadium), kBankDome) : -1;
    int iRoofBank = -1;
    if (iRoof == 'R')
    {
        iRoofBank = _ParkBank(prRoofedStadiums, iStadium);
        iRoofBank = iRoofBank >= 0 ? iRoofBank : kBankRoof;
    }
    const int iParkBank = _ParkBank(prSpecialStadiums, iStadium);

    enum _eCandidate
    {
        kStreak,
        kSeries,
        kBank,  // a bank decided here
    };
    struct _tCandidate
    {
        _eCandidate eKind;
        int iBank;
    };
    _tCandidate aCandidates[10];
    int n = 0;
    if (bSeasonFacts && !bSeasonOver && iStreak != 0)
        aCandidates[n++] = {kStreak, -1};
    if (iSeriesLength >= 2 && !bSeasonOver)
        aCandidates[n++] = {kSeries, -1};
    if (bRivals && !bPostseason)
        aCandidates[n++] = {kBank, kBankDivisionRivals};
    if (iRivalry >= 0)
        aCandidates[n++] = {kBank, kBankSpecialMatchup + iRivalry};
    if (bInterleague && !bPostseason)
        aCandidates[n++] = {kBank, kBankInterleague};
    if (iDateBank >= 0 && !bPostseason)
        aCandidates[n++] = {kBank, iDateBank};
    if (bLateSeason && !bPostseason)
        aCandidates[n++] = {kBank, kBankLateSeason};
    if (iDomeBank >= 0)
        aCandidates[n++] = {kBank, iDomeBank};
    if (iRoofBank >= 0)
        aCandidates[n++] = {kBank, iRoofBank};
    if (iParkBank >= 0)
        aCandidates[n++] = {kBank, iParkBank};
    if (n == 0)
    {
        return -1;
    }
    const _tCandidate& c = aCandidates[_AudioRand() % n];
    switch (c.eKind)
    {
    case kStreak:
        if (iStreak > 0 || iStreak == -1)
        {
            return 8546 + std::min(iStreak, 12);
        }
        return 8559 - (std::max(iStreak, -4) + 2);
    case kSeries:
        return _GetFranchiseSeriesComment(unsigned(iSeriesLength), iGameOfSeries, unsigned(iWins));
    default: return c.iBank;
    }
}

void Aud_CommentStartOfGame()
{
    int iKind = GAME_GAMEKIND_EXHIBITION;
    if (Season_GetCurrentSeason() != nullptr || _OpenSeries() != nullptr)
    {
        iKind = Preg_ShellGameSettings.iGameKind;
    }
    const int iAway = Preg_ShellGameSettings.nAwayTeamInx;
    const int iHome = Preg_ShellGameSettings.nHomeTeamInx;

    // The welcome draws its form even where the park has none.
    const int iForm = _AudioRand() % 3;
    if (const int iPark = _StadiumOfGame(); _IsPark(iPark))
    {
        _playIndex(2798 + 37 * iForm + iPark, kStart, 0.0f);
    }
    const int iStakes = _StakesClip(iKind);
    if (iStakes >= 0)
    {
        _playIndex(iStakes, kStart, 0.0f);
    }
    const int iVisitorsBase = iStakes >= 0                                  ? 3007
                              : Preg_ShellGameSettings.iGameConditions == 1 ? 3497
                                                                            : 3464;
    if (_IsClub(iAway))
    {
        _playIndex(iVisitorsBase + iAway, kStart, 0.0f);
    }
    if (_IsClub(iHome))
    {
        _playIndex(3096 + iHome, kStart, 0.0f);
    }
    _playIndex(3530 + _AudioRand() % 4, kStart, 0.0f);
    if (_IsClub(iHome))
    {
        _playIndex(3538 + iHome, kStart, 0.0f);
    }

    // The story: a home fielder's own clip at most half the time, else the day's introduction.
    const int iR = _AudioRand();
    int iClip = -1;
    if (_DecideCanPlayPlayerSpecific(nullptr))
    {
        iClip = _GetDefensivePlayer();
    }
    if (iR < kHalfChance)
    {
        _AudioRand();
        iClip = -1;
    }
    if (iClip >= 0)
    {
        _playIndex(iClip, kStart, 0.0f);
    }
    else if (const int iBank = _GetFranchiseIntroComment(Game_enumGameKinds(iKind)); iBank >= 0)
    {
        _playBank(iBank, kStart, 0.0f);
    }
    else
    {
        _playIndex(12287 + _AudioRand() % 3, kStart, 0.0f);
    }
    _playIndex(3571 + _AudioRand() % 5, kStart, 0.0f);
}

void _PlayerOfGameComments(int, int iRosterID, int bPlayerOnHomeTeam)
{
    const Stats_tDBForm* pStats = HUD_GetPlayerOfGame();
    if (pStats == nullptr)
    {
        return;
    }
    const bool bHome = bPlayerOnHomeTeam != 0;
    Player_tPlayer* pPlayer = _PlayerOf(bHome, pStats);
    if (iRosterID >= 0 && iRosterID < AUDIOCOMMENT_TEAM_NAMES)
    {
        const AudioComment_tPlayerSpecificFixed* aList =
            bHome ? _CommentaryGuru.aHomeNameList : _CommentaryGuru.aAwayNameList;
        const int iClip = aList[iRosterID].getCommentIndex(epsEndOfGame);
        if (iClip != -1 && AudioComment_DecideUsePlayerNumber(pPlayer) == 0)
        {
            _playIndex(iClip, kEnd, 0.0f);
            return;
        }
    }
    const GEvt_tSide eSide = _SideOf(bHome);
    if (pStats->s8GEN_POSITION != 1)
    {
        const int iRuns = GStats_GetTheScore(eSide);
        _playBank(iRuns < 4 ? 8638 : iRuns < 9 ? 8639 : 8640, kEnd, 0.0f);
        return;
    }
    const GStats_tTeamStatGatherInfo* pBox = GStats_GetTeamStatsPtr(eSide);
    const GStats_tPlayerStatGatherInfo* pStarter =
        pBox != nullptr ? _EntryAt(pBox->pStartingPitcher) : nullptr;
    const bool bStarter = pStarter != nullptr && GStats_GetEntryStats(pStarter) == pStats;
    _playBank(bStarter ? 8680 : 8683, kEnd, 0.0f);
}

void Aud_CommentaryEndOfGame()
{
    _tFinal f{};
    f.iHome = GStats_GetTheScore(GEvt_HomeTeam);
    f.iAway = GStats_GetTheScore(GEvt_VisitTeam);
    f.bHomeWon = f.iHome > f.iAway;
    f.iWinScore = f.bHomeWon ? f.iHome : f.iAway;
    f.iLoseScore = f.bHomeWon ? f.iAway : f.iHome;
    f.iWinnerTeam =
        f.bHomeWon ? Preg_ShellGameSettings.nHomeTeamInx : Preg_ShellGameSettings.nAwayTeamInx;
    f.iWinnerName = _getTeamName(f.iWinnerTeam);
    f.iInning = Game_game.iInning;

    // 1. The series or how it was won.
    int iKind = GAME_GAMEKIND_EXHIBITION;
    if (_OpenSeries() != nullptr)
    {
        iKind = Preg_ShellGameSettings.iGameKind;
    }
    if (!_SeriesResult(f, iKind))
    {
        _HowItWasWon(f);
    }

    // 2-3. The player of the game, when there is one.
    if (const Stats_tDBForm* pStats = HUD_GetPlayerOfGame(); pStats != nullptr)
    {
        const bool bHome = pStats->s8GEN_SIDE_IN_GAME == 1;
        Player_tPlayer* pPlayer = _PlayerOf(bHome, pStats);
        const GStats_tPlayerStatGatherInfo* pLine =
            GStats_GetPlayerGameStats(_SideOf(bHome), pStats);
        _PlayerOfGameRemark(f, pStats, pLine, _NameClip(pPlayer, pStats));
        _PlayerOfGameComments(pStats->s16GENERAL_ID, pPlayer != nullptr ? pPlayer->iRosterID : -1,
                              bHome ? 1 : 0);
    }

    // 4-9. The sign-off, the length, the winner, the score, the closing and the farewell.
    _playIndex(_SignOffClip(f.iInning), kEnd, 0.0f);
    _playBank(f.iInning < 10 ? 9203 : f.iInning <= 18 ? 9194 + f.iInning : 9213, kEnd, 0.0f);
    if (_IsClub(f.iWinnerTeam))
    {
        _playBank(9214 + f.iWinnerTeam, kEnd, 0.0f);
    }
    // Scores of a hundred or more have clips of their own.
    if (f.iWinScore >= 100)
    {
        _playIndexIndexStiched(f.iLoseScore >= 100 ? 13818 : 3362 + f.iLoseScore, 13817, kEnd,
                               0.0f);
    }
    else
    {
        _playIndexIndexStiched(3362 + f.iLoseScore, 3261 + f.iWinScore, kEnd, 0.0f);
    }
    _playIndex(12609 + _AudioRand() % 2, kEnd, 0.0f);
    if (const int iPark = _StadiumOfGame(); _IsPark(iPark))
    {
        _playIndex(12612 + 2 * iPark, kEnd, 0.0f);
    }
}

int AudioComment_IsTalking()
{
    const Aud_structVoice* pVoice = _CommentaryGuru.pVoice;
    if (pVoice == nullptr)
    {
        return 0;
    }
    return pVoice->eStatus != VOICE_STATUS_FREE || pVoice->queue.s32NumEntries > 0 ||
                   _CommentaryGuru.tQueue.iSize > 0
               ? 1
               : 0;
}
