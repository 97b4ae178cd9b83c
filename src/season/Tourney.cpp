// Tournament ladders (see Tourney.h).

#include "src/season/Tourney.h"

#include <cstring>
#include <iterator>

#include "platform/kernel/Diag.h"
#include "src/core/main/Rand.h"
#include "src/core/memory/Mem.h"
#include "src/game/Game.h"
#include "src/game/Stadium.h"
#include "src/movie/DMV.h"
#include "src/season/Season.h"
#include "src/season/SeasonDays.h"
#include "src/season/SeasonServices.h"
#include "src/season/Transactions.h"
#include "src/shell/Lineup.h"
#include "src/shell/ShellGame.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsAttributes.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/StatsViews.h"
#include "src/stats/User.h"

namespace
{
// Each row holds the number of rounds, then the length of a series in each round, in playing
// order, with unused rounds left at 0. The description's iRoundInfo is the row index into the
// table for its team count.
constexpr Tourney_tTrnyRoundInfo _aTourneyFormat2_Rules[] = {
    {1, {1, 0, 0}}, {1, {3, 0, 0}}, {1, {5, 0, 0}}, {1, {7, 0, 0}}};
constexpr Tourney_tTrnyRoundInfo _aTourneyFormat4_Rules[] = {
    {2, {1, 1, 0}}, {2, {1, 3, 0}}, {2, {3, 3, 0}}, {2, {3, 5, 0}},
    {2, {5, 5, 0}}, {2, {5, 7, 0}}, {2, {7, 7, 0}}};
constexpr Tourney_tTrnyRoundInfo _aTourneyFormat8_Rules[] = {
    {3, {1, 1, 1}}, {3, {1, 1, 3}}, {3, {1, 3, 5}}, {3, {3, 3, 3}}, {3, {3, 3, 5}}, {3, {3, 5, 5}},
    {3, {3, 5, 7}}, {3, {5, 5, 5}}, {3, {5, 5, 7}}, {3, {5, 7, 7}}, {3, {7, 7, 7}}};

// 1: the favoured club is at home in that game of the series.
constexpr int _abHomeTab_1[] = {1};
// The favoured club opens and closes a series of three; the other hosts the middle game.
constexpr int _abHomeTab_3[] = {1, 0, 1};
// A series of five runs 2-2-1: the favoured club hosts games 1, 2 and 5.
constexpr int _abHomeTab_5[] = {1, 1, 0, 0, 1};
// A series of seven runs 2-3-2: the favoured club hosts games 1, 2, 6 and 7.
constexpr int _abHomeTab_7[] = {1, 1, 0, 0, 0, 1, 1};

// Points into mode memory passed in by the caller and is never freed here. Null means there is no
// ladder, and the functions below treat that as a normal state.
Tourney_tTourney* _pThisTourney = nullptr;

// Turns a team count into an index of _apTourneyFormats. The -1 for any other count is how callers
// recognise a ladder that cannot exist.
int _FormatTable(int iTeamCnt)
{
    return iTeamCnt == 2 ? 0 : iTeamCnt == 4 ? 1 : iTeamCnt == 8 ? 2 : -1;
}

// The home flag of a game; past a series' length (never reached by a sound record) 1.
int _HomeFlag(const Tourney_tBracket& b)
{
    // The count of games already played is also the zero-based index of the game about to be
    // played.
    const int i = b.iGamesPlayed;
    switch (b.iGamesToPlay)
    {
    case 1: return i < 1 ? _abHomeTab_1[i] : 1;
    case 3: return i < 3 ? _abHomeTab_3[i] : 1;
    case 5: return i < 5 ? _abHomeTab_5[i] : 1;
    case 7: return i < 7 ? _abHomeTab_7[i] : 1;
    default: return 1;
    }
}

// The league is read from the first letter of the club's division text; a club without a record
// counts as not National League.
bool _NationalLeague(int iTeam)
{
    const Stats_tTeamDBForm* p = Stats_TeamDB_GetTeam(iTeam);
    return p != nullptr && p->aDIVISION[0] == 'N';
}

// The checks of a record restored from a save; the reason, or null when it is sound.
const char* _Unsound(const Tourney_tTourney& t)
{
    const Tourney_tDesc& d = t.description;
    // The team count is checked first because the format row, the number of series and the entry
    // ranges below are all derived from it.
    if (_FormatTable(d.iTeamCnt) < 0)
        return "team count";
    const Tourney_tTrnyRoundInfo* pRound = Tourney_GetRoundInfo(&d);
    // Every round halves the field, so the row's round count must fit the clubs: 3 rounds go with
    // 1 << 3 = 8 clubs.
    if (pRound == nullptr || (1 << pRound->iCount) != d.iTeamCnt)
        return "format row";
    // Each series knocks out one club, so eight clubs need seven series.
    const int nBrackets = d.iTeamCnt - 1;
    // -1 is valid here and means that no series is selected.
    if (t.iCurrentBracket < -1 || t.iCurrentBracket >= nBrackets)
        return "current series";
    if (t.iCurrentTeamInx < 0 || t.iCurrentTeamInx >= TOURNEY_MAX_TEAMS)
        return "current entry";
    for (int i = 0; i < d.iTeamCnt; ++i)
        if (d.aTeamList[i].iTeamInx < 0 || d.aTeamList[i].iTeamInx >= SEASON_CLUB_CNT)
            return "club";
    for (int i = 0; i < nBrackets; ++i)
    {
        const Tourney_tBracket& b = t.aBrackets[i];
        if (b.iWinner < -1 || b.iWinner > 1 || b.iRoundInx < 0 || b.iRoundInx > 2)
            return "series";
        if (b.iGamesToPlay != 1 && b.iGamesToPlay != 3 && b.iGamesToPlay != 5 &&
            b.iGamesToPlay != 7)
            return "series length";
        if (b.iGamesPlayed < 0 || b.iGamesPlayed > b.iGamesToPlay)
            return "games played";
        for (int s = 0; s < 2; ++s)
        {
            // Children lie below their parent, so deciding series always ends.
            if (b.aiChildren[s] != -1 && (b.aiChildren[s] <= i || b.aiChildren[s] >= nBrackets))
                return "children";
            if (b.aiTeamInx[s] < -1 || b.aiTeamInx[s] >= d.iTeamCnt)
                return "sides";
        }
        // A series either is fed by two earlier ones or takes its clubs straight from the team
        // list, so one child alone is refused.
        if ((b.aiChildren[0] == -1) != (b.aiChildren[1] == -1))
            return "children";
        // The winner is a side, 0 or 1, that is later used to look up an entry; a decided series
        // with that side empty would index the team list with -1.
        if (b.iWinner != -1 && b.aiTeamInx[b.iWinner] == -1)
            return "winner";
    }
    // The MVP is a single index across the statistics lines of all entries, with -1 for none.
    const Tourney_tTrophy& tr = t.trnyTrophy;
    if (tr.pMVP < -1 || tr.pMVP >= TOURNEY_MAX_TEAMS * TOURNEY_LINES)
        return "MVP";
    for (const _tTrnyTmStats& tm : tr.aTrnyTmStats)
        for (int32_t iLine : tm.ppaTrnyStats)
            if (iLine < 0 || iLine >= TOURNEY_LINES)
                return "statistics order";
    return nullptr;
}

// Copies at most the field's size minus one and ends it.
void _CopyName(char* pDest, size_t nSize, const char* pSrc, size_t nSrcSize)
{
    // Stops at the source's size as well as at a NUL, since the source field need not be
    // terminated. The rest of the destination is cleared, so nothing of an older name remains.
    size_t n = 0;
    while (n + 1 < nSize && n < nSrcSize && pSrc[n] != '\0')
    {
        pDest[n] = pSrc[n];
        ++n;
    }
    std::memset(pDest + n, 0, nSize - n);
}

// Integer promotion makes the sum an int or wider; the cast states the conversion back to the
// counter's own type.
template <typename T, typename U>
void _Add(T& field, U value)
{
    field = static_cast<T>(field + value);
}
}  // namespace

// Indexed by the answer of _FormatTable. The last number of each row must equal the row count of
// its rule table (4, 7 and 11), because Tourney_GetRoundInfo uses it as the bound.
const _tTrnyRoundChoices _apTourneyFormats[3] = {
    {_aTourneyFormat2_Rules, 3, 4},
    {_aTourneyFormat4_Rules, 5, 7},
    {_aTourneyFormat8_Rules, 9, 11},
};
// Kept outside the tables and reached only through TOURNEY_POSTSEASON_ROW with eight clubs: the
// first round is best of five, the two later ones best of seven.
const Tourney_tTrnyRoundInfo _playoffsFormat = {3, {5, 7, 7}};
Tourney_tDesc _tournyDescriptionSeed = {0,
                                        1,
                                        0,
                                        {{4, 0, 4, 0},
                                         {11, -1, 1, 0},
                                         {10, -1, 3, 0},
                                         {0, -1, 2, 0},
                                         {16, -1, 4, 0},
                                         {27, -1, 1, 0},
                                         {24, -1, 3, 0},
                                         {17, -1, 2, 0}}};

// Answers null for a team count or row without a format. Both the ladder builder and the check of
// a restored record rely on that.
const Tourney_tTrnyRoundInfo* Tourney_GetRoundInfo(const Tourney_tDesc* pDesc)
{
    if (pDesc == nullptr)
        return nullptr;
    const int iTable = _FormatTable(pDesc->iTeamCnt);
    // The postseason row is tested before the range check, so it needs no entry in the eight-club
    // table.
    if (iTable == 2 && pDesc->iRoundInfo == TOURNEY_POSTSEASON_ROW)
        return &_playoffsFormat;
    if (iTable < 0 || pDesc->iRoundInfo < 0 || pDesc->iRoundInfo >= _apTourneyFormats[iTable].iMax)
        return nullptr;
    return &_apTourneyFormats[iTable].paRoundInfo[pDesc->iRoundInfo];
}

// ---- lifecycle ----

uint32_t Tourney_Init()
{
    _pThisTourney = nullptr;
    // Only the size is reported here; the record itself lies in the memory later given to
    // _New_Tournament or Tourney_Reload.
    return sizeof(Tourney_tTourney);
}

void Tourney_Close()
{
    _pThisTourney = nullptr;
}

// Adopts a ladder already present in the mode memory. The current pointer is cleared first and set
// only after the checks, so a refused record leaves no ladder active.
bool Tourney_Reload(void* pModeRam)
{
    _pThisTourney = nullptr;
    auto* t = static_cast<Tourney_tTourney*>(pModeRam);
    if (t == nullptr || t->description.iTeamCnt == 0)
        return false;  // no ladder was built (a postseason not started yet)
    if (const char* pszWhy = _Unsound(*t))
    {
        DIAG("tournament: the saved ladder is refused (bad %s)", pszWhy);
        return false;
    }
    _pThisTourney = t;
    // Only a stand-alone tournament closes the season and goes to its own menu; a postseason
    // ladder belongs to a running season, which has to stay open.
    if (Preg_ShellGameSettings.nGameType == Preg_Tournament_GameType)
    {
        Season_Close();
        DMV_ForceMenuToMarker(nullptr, dmvsym_Trny_Play_Menu);
    }
    // A user's index can differ from the one saved, so it is looked up again from the stored user
    // ID.
    for (Tourney_tTeamUserPair& e : t->description.aTeamList)
        e.iUserInx = User_RefreshUserInx(e.iUserInx, e.iUserID);
    return true;
}

// Builds an empty ladder as a tree stored level by level, with the final at index 0. For eight
// clubs series 0 has children 1 and 2, series 1 has 3 and 4, series 2 has 5 and 6, and 3 to 6 are
// the first round. Children thus always have a higher index than their parent, which _Unsound and
// _PruneBracket depend on.
void _New_Tournament(void* pModeRam, const Tourney_tDesc* pDesc)
{
    _pThisTourney = static_cast<Tourney_tTourney*>(pModeRam);
    Tourney_tTourney& t = *_pThisTourney;
    // The record is wiped before the description is copied in, so pDesc must not point into this
    // same record.
    std::memset(&t, 0, sizeof(t));
    t.description = *pDesc;
    t.iCurrentBracket = -1;
    // Zero is a valid side, entry and series index, so "not set" has to be written as -1 after the
    // wipe.
    for (Tourney_tBracket& b : t.aBrackets)
        b.iWinner = b.aiTeamInx[0] = b.aiTeamInx[1] = b.aiChildren[0] = b.aiChildren[1] = -1;
    const Tourney_tTrnyRoundInfo* pRound = Tourney_GetRoundInfo(pDesc);
    const int nRounds = pRound != nullptr ? pRound->iCount : 0;
    int iSeries = 0, iNextChild = 1;
    for (int r = 0; r < nRounds; ++r)
        for (int k = 0; k < (1 << r) && iSeries < TOURNEY_BRACKETS; ++k, ++iSeries)
        {
            Tourney_tBracket& b = t.aBrackets[iSeries];
            // Series of the deepest level get no children; _SeedTournament recognises the first
            // round by that.
            if (r < nRounds - 1)
            {
                b.aiChildren[0] = iNextChild++;
                b.aiChildren[1] = iNextChild++;
            }
            // Round lengths are listed from the first round on, while r counts from the final, so
            // the index is reversed. With {5, 7, 7} the final (r = 0) takes aRoundLength[2] = 7
            // and the first round (r = 2) takes aRoundLength[0] = 5.
            b.iGamesToPlay = pRound->aRoundLength[nRounds - 1 - r];
            b.iRoundInx = r;
        }
    // Needed even after the wipe, because the order lists of the statistics must hold 0, 1, 2 and
    // so on rather than zeros.
    _Stats_Clear(-1);
}

// Hands neighbouring entries of the team list to the childless series in order: with eight clubs,
// entries 0 and 1 go to series 3, entries 2 and 3 to series 4, and so on. The order of the list
// therefore decides who meets whom.
void _SeedTournament()
{
    Tourney_tTourney* t = _pThisTourney;
    if (t == nullptr)
        return;
    int k = 0;
    for (int i = 0; i <= t->description.iTeamCnt - 2 && i < TOURNEY_BRACKETS; ++i)
    {
        Tourney_tBracket& b = t->aBrackets[i];
        if (b.aiChildren[0] != -1 || k + 1 >= TOURNEY_MAX_TEAMS)
            continue;
        // The entry with the larger seed number takes side 0. Seeds 4 and 1 put the 4 on side 0
        // and the 1 on side 1; equal seeds put the later entry on side 0.
        const bool bFirst =
            t->description.aTeamList[k].iSeed > t->description.aTeamList[k + 1].iSeed;
        b.aiTeamInx[0] = bFirst ? k : k + 1;
        b.aiTeamInx[1] = bFirst ? k + 1 : k;
        k += 2;
    }
}

// Starts the postseason ladder with the season's chosen format, or the postseason row when no
// season is current. pTeamList must hold TOURNEY_MAX_TEAMS entries, as the whole array is copied,
// with first-round opponents next to each other.
void Tourney_StartPlayoffs(void* pModeRam, const Tourney_tTeamUserPair* pTeamList)
{
    Tourney_tDesc d = {};
    d.iTeamCnt = TOURNEY_MAX_TEAMS;
    const Season_tSeason* s = Season_GetCurrentSeason();
    d.iRoundInfo = s != nullptr ? s->choices.iPlayoffFormat : TOURNEY_POSTSEASON_ROW;
    // A format outside the eight-club table plays the default "5-7-7".
    if (s != nullptr &&
        (d.iRoundInfo < 0 || d.iRoundInfo >= int(std::size(_aTourneyFormat8_Rules))))
        d.iRoundInfo = TOURNEY_DEFAULT_FORMAT;
    std::memcpy(d.aTeamList, pTeamList, sizeof(d.aTeamList));
    _New_Tournament(pModeRam, &d);
    _SeedTournament();
    // Set last, because building the ladder wipes the whole record, this flag included.
    _pThisTourney->bLockOutTeamChanges = 1;
}

// ---- games ----

int _TStartAGame(Tourney_tBracket* pBracket)
{
    // Fills the shell's game settings for the next game of the series. The answer is 1 when at
    // least one club has a user, and 0 when neither has or a side is still undecided; in the
    // undecided case the settings are left untouched.
    Tourney_tTourney* t = _pThisTourney;
    if (t == nullptr || pBracket == nullptr || pBracket->aiTeamInx[0] < 0 ||
        pBracket->aiTeamInx[1] < 0)
        return 0;
    const Tourney_tTeamUserPair& e0 = t->description.aTeamList[pBracket->aiTeamInx[0]];
    const Tourney_tTeamUserPair& e1 = t->description.aTeamList[pBracket->aiTeamInx[1]];
    const int bFlag = _HomeFlag(*pBracket);
    int iHomeSide;
    if (pBracket->iRoundInx != 0)
    {
        // Before the final the lower seed number is favoured, and side 0 on equal seeds. The flag
        // then says whether the favoured club hosts this game.
        const int iFavoured = e1.iSeed < e0.iSeed ? 1 : 0;
        iHomeSide = bFlag ? iFavoured : 1 - iFavoured;
    }
    else
    {
        const int bAdvantage = Season_IsNLHomeAdvantageWorldSeries();
        const bool bL0 = _NationalLeague(e0.iTeamInx);
        // In the final the favoured club is the one whose league holds the home advantage. Side 0
        // hosts when the flag and its claim to the advantage agree. If the National League holds
        // it and side 0 is not of that league, game 1 (flag 1) goes to side 1 and game 3 of seven
        // (flag 0) to side 0.
        iHomeSide = (bFlag == 1) == (bL0 == (bAdvantage != 0)) ? 0 : 1;
    }
    const Tourney_tTeamUserPair& home = iHomeSide == 0 ? e0 : e1;
    const Tourney_tTeamUserPair& away = iHomeSide == 0 ? e1 : e0;
    Preg_tShellGameSettings& settings = Preg_ShellGameSettings;
    settings.nAwayTeamInx = away.iTeamInx;
    settings.nHomeTeamInx = home.iTeamInx;
    // True only for the last game the series can have: the seventh of seven, or the single game of
    // a one-game series. A game that could end the series earlier is not marked.
    const bool bDeciding = pBracket->iGamesToPlay - pBracket->iGamesPlayed == 1;
    switch (pBracket->iRoundInx)
    {
    case 2:
        settings.iGameKind = bDeciding ? GAME_GAMEKIND_DIVISION_DECIDE : GAME_GAMEKIND_DIVISION;
        break;
    case 1:
        settings.iGameKind =
            bDeciding ? GAME_GAMEKIND_LEAGUE_CHAMP_DECIDE : GAME_GAMEKIND_LEAGUE_CHAMP;
        break;
    default:
        settings.iGameKind =
            bDeciding ? GAME_GAMEKIND_WORLD_SERIES_DECIDE : GAME_GAMEKIND_WORLD_SERIES;
        break;
    }
    // Takes one draw from the shared generator for every game set up, including those without a
    // user.
    settings.iGameConditions = Rand_rand() & 1;
    settings.nStadiumInx = StadiumDB_GetStadiumIndexByTeam(home.iTeamInx);
    settings.iAwayUser = away.iUserInx;
    settings.iHomeUser = home.iUserInx;
    // An index of -1 means the club has no user. The port values swap only when both clubs have
    // one.
    const int nUsers = (away.iUserInx != -1 ? 1 : 0) + (home.iUserInx != -1 ? 1 : 0);
    settings.iAwayCntlrPort = nUsers == 2 ? 5 : 4;
    settings.iHomeCntlrPort = nUsers == 2 ? 4 : 5;
    if (nUsers == 0)
    {
        settings.iAwayUser = settings.iHomeUser = -1;
        return 0;
    }
    return 1;
}

// Books the finished game in the current series, moves winners up the ladder, updates both rosters
// and picks the next menu. An unfinished game, or no current series, changes nothing.
dmvSymbolType Tourney_PostGame(int bCompleteGame)
{
    Tourney_tBracket* b = Tourney_GetBracket();
    if (!bCompleteGame || b == nullptr)
        return dmvsym_Trny_Play_Menu;
    // A decided or full series takes no more scores.
    if (b->iWinner != -1 || b->iGamesPlayed >= b->iGamesToPlay ||
        b->iGamesPlayed >= TOURNEY_MAX_GAMES || b->aiTeamInx[0] < 0)
        return dmvsym_Trny_Play_Menu;
    const GStats_tTeamStatGatherInfo* pVisit = GStats_GetTeamStatsPtr(GEvt_VisitTeam);
    const int iVisitClub = pVisit != nullptr ? pVisit->pTStats : -1;
    const int iVisitRuns = GStats_GetTheScore(GEvt_VisitTeam);
    const int iHomeRuns = GStats_GetTheScore(GEvt_HomeTeam);
    // Scores are kept by series side, not by home and visitor, because the hosts change during a
    // series. If side 0 is at home and the visitors lose 3 to 5, aiScores0 gets 5 and aiScores1
    // gets 3.
    const bool bSide0Visits = Tourney_GetTeamFromBracket(b, 0) == iVisitClub;
    b->aiScores0[b->iGamesPlayed] = bSide0Visits ? iVisitRuns : iHomeRuns;
    b->aiScores1[b->iGamesPlayed] = bSide0Visits ? iHomeRuns : iVisitRuns;
    // Must come before _PruneBracket, since wins are counted only over the first iGamesPlayed
    // scores.
    ++b->iGamesPlayed;
    // Starting at the final reaches every open series, so a club that has just won its series also
    // appears in the next round.
    _PruneBracket(_pThisTourney, &_pThisTourney->aBrackets[0]);
    _PostGameRosterAdjustments(0);
    _PostGameRosterAdjustments(1);
    const dmvSymbolType next = Franchise_IsFranchiseMode() ? dmvsym_Franchise_MainPost_Menu
                               : Season_GetCurrentSeason() != nullptr ? dmvsym_Season_MainPost_Menu
                                                                      : dmvsym_Trny_Play_Menu;
    const dmvSymbolType trophy = Tourney_GetTrophyMarker(next);
    return trophy != dmvsym_Null ? trophy : dmvsym_Trny_Play_Menu;
}

// Works from the given series down: empty sides are filled with the winners of their child series,
// then the series itself is decided if it can be. The answer is the winner's index in the team
// list, not a club number, or -1 while undecided.
int _PruneBracket(Tourney_tTourney* pTourney, Tourney_tBracket* pBracket)
{
    if (pTourney == nullptr || pBracket == nullptr)
        return -1;
    const int iSelf = static_cast<int>(pBracket - pTourney->aBrackets);
    for (int s = 0; s < 2; ++s)
    {
        const int iChild = pBracket->aiChildren[s];
        // Sides already filled are not descended into again. Requiring a child index above the
        // series' own excludes -1 and guarantees that the recursion ends.
        if (pBracket->aiTeamInx[s] == -1 && iChild > iSelf && iChild < TOURNEY_BRACKETS)
            pBracket->aiTeamInx[s] = _PruneBracket(pTourney, &pTourney->aBrackets[iChild]);
    }
    if (pBracket->iWinner == -1 && pBracket->aiTeamInx[0] != -1 && pBracket->aiTeamInx[1] != -1)
    {
        // A majority of the full length: integer division gives 7 / 2 + 1 = 4, 5 / 2 + 1 = 3 and 1
        // / 2 + 1 = 1.
        const int iNeed = pBracket->iGamesToPlay / 2 + 1;
        if (Tourney_CountWins(pBracket, 0) == iNeed)
            pBracket->iWinner = 0;
        else if (Tourney_CountWins(pBracket, 1) == iNeed)
            pBracket->iWinner = 1;
    }
    return pBracket->iWinner == -1 ? -1 : pBracket->aiTeamInx[pBracket->iWinner];
}

// Does the between-games work for one side of the lineup: pitcher health, the rotation,
// replacements for injured players, and returns from the disabled list.
void _PostGameRosterAdjustments(int iSide)
{
    const int iTeam = Lineup_GetTeam(iSide);
    Stats_tTeamDBForm* pTeam = Lineup_GetTeamStats(iSide);
    if (pTeam == nullptr || iTeam < 0 || iTeam >= SEASON_CLUB_CNT)
        return;
    const std::vector<Season_tGameLine> lines = Season_GetGameLines(iSide);
    bool bAceReady = false;
    // The team key must be set before the search starts, as the loop below walks whatever the
    // criteria select.
    Stats_SetAccessValueByKey(SearchCriteria_MajorPitcherSearchCriteria, Stats_kPlayer_Team_Key,
                              uint32_t(iTeam));
    for (Stats_tDBForm** pp =
             Stats_FindNextPlayer(nullptr, SearchCriteria_MajorPitcherSearchCriteria, 0);
         pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_MajorPitcherSearchCriteria, 0))
    {
        // Pitchers without a line in this game stay at 0 pitches but still get their health
        // update.
        int iPitches = 0;
        for (const Season_tGameLine& l : lines)
            if (l.pMaster == *pp)
                iPitches = l.iPitches;
        Stats_AddToPitcherHealth(*pp, 2, iPitches);
        // Health is read after the update above, and the rotation position before it advances.
        // With the position at 3 and the first starter back at 100, the next game goes to position
        // 1 instead of 4.
        if ((*pp)->s8STARTING_PITCHING_ORDER == 1 && (*pp)->s8GEN_HEALTH_RATING >= 100 &&
            pTeam->s8PITCHING_ROTATION_POS >= 3)
            bAceReady = true;
    }
    ++pTeam->s8PITCHING_ROTATION_POS;
    if (pTeam->s8PITCHING_ROTATION_POS > pTeam->s8PITCHING_ROTATION_SIZE || bAceReady)
        pTeam->s8PITCHING_ROTATION_POS = 1;
    // The list of injuries ends at the first null; the last argument selects the hurt player (0)
    // or his substitute (1).
    for (int i = 0; Stats_tDBForm* pHurt = Lineup_GetTeamInjuries(iSide, i, 0); ++i)
    {
        if (Stats_tDBForm* pSub = Lineup_GetTeamInjuries(iSide, i, 1))
            Transactions_SwapPlayersInRoster(pHurt, pSub, 0);
        if (Stats_tDBForm* pBest = Transactions_FindBestReplacementPlayer(
                iTeam, GEvt_tPlayerID(pHurt->s8GEN_POSITION), 0))
            Transactions_SwapPlayersInRoster(pHurt, pBest, 0);
    }
    for (int i = 0; Stats_tDBForm* p = Stats_GetPlayerByIndex(i); ++i)
    {
        if (p->s8GEN_TEAMINX != iTeam || p->s8GEN_TIME_LEFT_ON_DL <= 0 ||
            p->s8GEN_TIME_INJURED <= 0)
            continue;
        // One game counts as one unit of injury time. A counter at 1 drops to 0 and the player
        // comes back now; one at 3 drops to 2 and he keeps waiting.
        if (--p->s8GEN_TIME_INJURED > 0)
            continue;
        if (Stats_tDBForm* pOut =
                Transactions_FindLeastValuablePlayer(iTeam, GEvt_tPlayerID(p->s8GEN_POSITION)))
            Transactions_SwapPlayersInRoster(p, pOut, 0);
        // Lineups are rebuilt automatically only for clubs that have no player index in the
        // season.
        if (Season_GetPlayerInxForTeam(iTeam) < 0)
            Lineup_BuildAndWriteLineups(0, iTeam, iTeam, 0);
    }
}

// Adds the box score to the series statistics of both entries. It has to run before
// Tourney_PostGame, which raises iGamesPlayed; otherwise the first game of a series would not be
// recognised below.
void Tourney_ProcessEndOfGame()
{
    Tourney_tBracket* b = Tourney_GetBracket();
    if (b == nullptr || b->aiTeamInx[0] < 0 || b->aiTeamInx[1] < 0)
        return;
    // Statistics cover one series only, so both entries start afresh with its first game.
    if (b->iGamesPlayed == 0)
    {
        _Stats_Clear(b->aiTeamInx[0]);
        _Stats_Clear(b->aiTeamInx[1]);
    }
    const GStats_tTeamStatGatherInfo* pVisit = GStats_GetTeamStatsPtr(GEvt_VisitTeam);
    const GStats_tTeamStatGatherInfo* pHome = GStats_GetTeamStatsPtr(GEvt_HomeTeam);
    if (pVisit == nullptr || pHome == nullptr)
        return;
    const bool bSide0Visits = Tourney_GetTeamFromBracket(b, 0) == pVisit->pTStats;
    _Stats_Update(b->aiTeamInx[bSide0Visits ? 0 : 1], pVisit);
    _Stats_Update(b->aiTeamInx[bSide0Visits ? 1 : 0], pHome);
}

// Chooses the trophy screen for the current series, or dmvsym_Null when it is undecided or its
// winner has no user. The follow-up menu is stored even when no trophy is shown.
dmvSymbolType Tourney_GetTrophyMarker(dmvSymbolType symNext)
{
    Tourney_tTourney* t = _pThisTourney;
    if (t == nullptr)
        return dmvsym_Null;
    t->trnyTrophy.symNext = symNext;
    const Tourney_tBracket* b = Tourney_GetBracket();
    if (b == nullptr || b->iWinner == -1)
        return dmvsym_Null;
    const Tourney_tTeamUserPair& w = t->description.aTeamList[b->aiTeamInx[b->iWinner]];
    if (w.iUserInx == -1)
        return dmvsym_Null;
    // Rounds are numbered back from the final: 2 is the division series, 1 the league championship
    // and anything else the World Series.
    switch (b->iRoundInx)
    {
    case 2: return dmvsym_Trophy_ScreenDivision_Menu;
    case 1:
        return _NationalLeague(w.iTeamInx) ? dmvsym_Trophy_ScreenNLCS_Menu
                                           : dmvsym_Trophy_ScreenALCS_Menu;
    default: return dmvsym_Trophy_ScreenWS_Menu;
    }
}

// ---- queries ----

Tourney_tTourney* Tourney_GetCurrentTourney()
{
    return _pThisTourney;
}

// Tests the game type and not the ladder pointer, because a season's postseason also has a ladder
// without being tournament mode.
int Tourney_IsTourneyMode()
{
    return Preg_ShellGameSettings.nGameType == Preg_Tournament_GameType ? 1 : 0;
}

int Tourney_GetTeamCnt()
{
    return _pThisTourney != nullptr ? _pThisTourney->description.iTeamCnt : 0;
}

// Without a ladder the answer is 0, while an existing ladder with no series selected gives -1.
int Tourney_GetCurrentBracket()
{
    return _pThisTourney != nullptr ? _pThisTourney->iCurrentBracket : 0;
}

Tourney_tBracket* Tourney_GetBracket()
{
    Tourney_tTourney* t = _pThisTourney;
    if (t == nullptr || t->iCurrentBracket < 0 || t->iCurrentBracket >= TOURNEY_BRACKETS)
        return nullptr;
    return &t->aBrackets[t->iCurrentBracket];
}

// A series stores indexes into the team list, so the club number takes a second lookup. -1 stands
// for no ladder, a bad side or a side not yet filled.
int Tourney_GetTeamFromBracket(const Tourney_tBracket* pBracket, int iSide)
{
    if (_pThisTourney == nullptr || pBracket == nullptr || iSide < 0 || iSide > 1 ||
        pBracket->aiTeamInx[iSide] < 0 || pBracket->aiTeamInx[iSide] >= TOURNEY_MAX_TEAMS)
        return -1;
    return _pThisTourney->description.aTeamList[pBracket->aiTeamInx[iSide]].iTeamInx;
}

int Tourney_GetUserFromBracket(const Tourney_tBracket* pBracket, int iSide)
{
    if (_pThisTourney == nullptr || pBracket == nullptr || iSide < 0 || iSide > 1 ||
        pBracket->aiTeamInx[iSide] < 0 || pBracket->aiTeamInx[iSide] >= TOURNEY_MAX_TEAMS)
        return -1;
    return _pThisTourney->description.aTeamList[pBracket->aiTeamInx[iSide]].iUserInx;
}

int Tourney_CountWins(const Tourney_tBracket* pBracket, int iSide)
{
    if (pBracket == nullptr)
        return 0;
    int n = 0;
    // The comparison is true for a side 0 win and is matched against the side asked for, so
    // whatever is not a side 0 win counts for side 1.
    for (int g = 0; g < pBracket->iGamesPlayed && g < TOURNEY_MAX_GAMES; ++g)
        if ((pBracket->aiScores0[g] > pBracket->aiScores1[g]) == (iSide == 0))
            ++n;
    return n;
}

// Counts series won by a club, not games. It compares club numbers, since the winner is stored
// only as a side of each series.
int8_t Tourney_GetNumWins(int iTeamIndex)
{
    const Tourney_tTourney* t = _pThisTourney;
    if (t == nullptr)
        return 0;
    int8_t n = 0;
    for (int i = 0; i < t->description.iTeamCnt - 1 && i < TOURNEY_BRACKETS; ++i)
    {
        const Tourney_tBracket& b = t->aBrackets[i];
        if (b.iWinner != -1 && Tourney_GetTeamFromBracket(&b, b.iWinner) == iTeamIndex)
            ++n;
    }
    return n;
}

int Tourney_TeamParticipated(int iTeamIndex)
{
    return _pThisTourney != nullptr && _TeamInUse(iTeamIndex, _pThisTourney->description.aTeamList,
                                                  _pThisTourney->description.iTeamCnt)
               ? 1
               : 0;
}

int _TeamInUse(int iTeamInx, const Tourney_tTeamUserPair* pTeamList, int iTeamCnt)
{
    for (int i = 0; i < iTeamCnt && i < TOURNEY_MAX_TEAMS; ++i)
        if (pTeamList[i].iTeamInx == iTeamInx)
            return 1;
    return 0;
}

// Builds the rule list for choosing a club, one row per entry plus a closing row. A bad count or a
// missing list is refused before any memory is taken; failed allocations also answer null.
RuleS_tRules* Tourney_MakePickTeamRules(int iTeamCnt, const Tourney_tTeamUserPair* pTeamList)
{
    if (iTeamCnt < 0 || iTeamCnt > SEASON_CLUB_CNT || (iTeamCnt > 0 && pTeamList == nullptr))
    {
        DIAG("pick-a-team rules: %d clubs refused", iTeamCnt);
        return nullptr;
    }
    auto* paRows = static_cast<RuleS_tRules*>(
        Mem_Alloc("_MakePickTeamRules", sizeof(RuleS_tRules) * static_cast<size_t>(iTeamCnt + 1)));
    if (paRows == nullptr)
    {
        return nullptr;
    }
    // Each row's rule carries its own copies of the two names: the club record's name need not
    // end in a NUL, and the list outlives nothing it points into.
    struct PickRule
    {
        RuleS_tRule rule;
        const char* apText[3];
        // The extra byte stays zero from the initialisation below, so a name that fills its whole
        // field still ends in a NUL.
        char aClub[sizeof(Stats_tTeamDBForm::aNAME) + 1];
        char aUser[sizeof(User_tDBForm::aGEN_NAME) + 1];
    };
    for (int i = 0; i < iTeamCnt; ++i)
    {
        auto* p = static_cast<PickRule*>(Mem_Alloc("_MakePickTeamRules", sizeof(PickRule)));
        if (p == nullptr)
        {
            return nullptr;
        }
        *p = PickRule{};
        const Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(pTeamList[i].iTeamInx);
        if (pTeam != nullptr)
        {
            std::memcpy(p->aClub, pTeam->aNAME, sizeof(pTeam->aNAME));
        }
        const User_tDBForm* pUser = User_GetUserByInx(pTeamList[i].iUserInx);
        if (pUser != nullptr)
        {
            std::memcpy(p->aUser, pUser->aGEN_NAME, sizeof(pUser->aGEN_NAME));
        }
        // These pointers lead into the same block, so the texts live exactly as long as the rule
        // that shows them.
        p->apText[0] = p->aClub;
        p->apText[1] = p->aUser;
        p->apText[2] = nullptr;
        p->rule.paRulesText = p->apText;
        p->rule.iChoiceBasis = 0;
        p->rule.iSkip1 = -1;
        p->rule.iSkip2 = -1;
        p->rule.iChoiceValue = 0;
        p->rule.pSetFunc = nullptr;
        paRows[i] = RuleS_tRules{&p->rule, 0, nullptr};
    }
    // The row without a rule marks the end of the list and is why one more row was allocated than
    // there are clubs.
    paRows[iTeamCnt] = RuleS_tRules{nullptr, 0, nullptr};
    return paRows;
}

// Steps through the clubs by iDelta until it meets one not in the list. Passing either end lands
// on the opposite end club, so -1 from club 0 gives the last club.
int Tourney_NextTeamInx(int iCurInx, const Tourney_tTeamUserPair* pTeamList, int iTeamCnt,
                        int iDelta)
{
    int iTeam = iCurInx;
    // At most eight clubs are taken, so a free one is found within a lap.
    for (int n = 0; n <= SEASON_CLUB_CNT; ++n)
    {
        iTeam += iDelta;
        if (iTeam < 0)
            iTeam = SEASON_CLUB_CNT - 1;
        else if (iTeam >= SEASON_CLUB_CNT)
            iTeam = 0;
        if (!_TeamInUse(iTeam, pTeamList, iTeamCnt))
            break;
    }
    return iTeam;
}

// ---- series statistics ----

void _Stats_Clear(int iTeamInx)
{
    // A negative index clears every entry, an index from 0 up only that one, and one past the
    // table nothing.
    Tourney_tTourney* t = _pThisTourney;
    if (t == nullptr || iTeamInx >= TOURNEY_MAX_TEAMS)
        return;
    for (int e = 0; e < TOURNEY_MAX_TEAMS; ++e)
    {
        if (iTeamInx >= 0 && e != iTeamInx)
            continue;
        _tTrnyTmStats& tm = t->trnyTrophy.aTrnyTmStats[e];
        std::memset(&tm, 0, sizeof(tm));
        for (int i = 0; i < TOURNEY_LINES; ++i)
            tm.ppaTrnyStats[i] = i;
    }
}

// Finds a player's line or opens a new one. Lines are filled from the front without gaps and an ID
// of 0 marks a free one, so the first free line proves that the player has none yet.
_tTrnyStats* _Stats_GetStats(_tTrnyStats* paTStats, const Stats_tDBForm* pStats)
{
    if (paTStats == nullptr || pStats == nullptr)
        return nullptr;
    for (int i = 0; i < TOURNEY_LINES; ++i)
    {
        _tTrnyStats& line = paTStats[i];
        if (line.nID == pStats->s16GENERAL_ID && line.nID != 0)
            return &line;
        if (line.nID == 0)
        {
            line.nID = pStats->s16GENERAL_ID;
            _CopyName(line.aNAME, sizeof(line.aNAME), pStats->aGEN_INITIAL_,
                      sizeof(pStats->aGEN_INITIAL_));
            return &line;
        }
    }
    return nullptr;  // a 26th player of the series gets no line
}

// Adds one club's box score to its entry: once to each player's own line and once to the club
// totals.
void _Stats_Update(int iTeamInx, const GStats_tTeamStatGatherInfo* pGStats)
{
    Tourney_tTourney* t = _pThisTourney;
    if (t == nullptr || pGStats == nullptr || iTeamInx < 0 || iTeamInx >= TOURNEY_MAX_TEAMS)
        return;
    _tTrnyTmStats& tm = t->trnyTrophy.aTrnyTmStats[iTeamInx];
    const int n = pGStats->nPlayersPlayedInGame < GSTATS_LINEUP_MAX ? pGStats->nPlayersPlayedInGame
                                                                    : GSTATS_LINEUP_MAX;
    for (int i = 0; i < n; ++i)
    {
        const GStats_tPlayerStatGatherInfo& g = pGStats->aLineUp[i];
        const Stats_tDBForm* p = GStats_GetEntryStats(&g);
        // The first lineup entry without a player record ends the walk, even if the count says
        // more follow.
        if (p == nullptr)
            break;
        if (_tTrnyStats* l = _Stats_GetStats(tm.aTrnyStats, p))
        {
            _Add(l->nSTAT_AB, g.nSTAT_AB);
            _Add(l->nSTAT_H, g.nSTAT_H);
            _Add(l->nSTAT_2B, g.nSTAT_2B);
            _Add(l->nSTAT_3B, g.nSTAT_3B);
            _Add(l->nSTAT_HR, g.nSTAT_HR);
            _Add(l->nSTAT_SB, g.nSTAT_SB);
            _Add(l->nSTAT_RBI, g.nSTAT_RBI);
            _Add(l->nSTAT_R, g.nSTAT_R);
            _Add(l->nSTAT_BB, g.nSTAT_BB);
            _Add(l->nPSTAT_W, g.nPSTAT_W);
            _Add(l->nPSTAT_IP_FRAC, g.nPSTAT_IP_FRAC);
            _Add(l->nPSTAT_IP, g.nPSTAT_IP);
            _Add(l->nPSTAT_R, g.nPSTAT_R);
            _Add(l->nPSTAT_SO, g.nPSTAT_SO);
            _Add(l->nPSTAT_H, g.nPSTAT_H);
            _Add(l->nPSTAT_AB, g.nPSTAT_AB);
            _Add(l->nPSTAT_CG, g.nPSTAT_CG);
            _Add(l->nPSTAT_SHO, g.nPSTAT_SHO);
            _Add(l->nPSTAT_SV, g.nPSTAT_SV);
        }
        // Outside the test above, so a player who gets no line of his own still counts towards the
        // club's totals.
        _Add(tm.nTSTAT_HR, g.nSTAT_HR);
        _Add(tm.nTSTAT_R, g.nSTAT_R);
        _Add(tm.nTSTAT_AB, g.nSTAT_AB);
        _Add(tm.nTSTAT_H, g.nSTAT_H);
        _Add(tm.nTSTAT_2B, g.nSTAT_2B);
        _Add(tm.nTSTAT_3B, g.nSTAT_3B);
        _Add(tm.nTSTAT_AB_WITH_RISP, g.nSTAT_AB_WITH_RISP);
        _Add(tm.nTSTAT_H_RISP, g.nSTAT_H_RISP);
        _Add(tm.nTSTAT_SB, g.nSTAT_SB);
    }
}
