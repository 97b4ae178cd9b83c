// The season's days: the post-game pipeline, the simulation driver and clinching (see
// SeasonDays.h).

#include "src/season/SeasonDays.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/kernel/Diag.h"
#include "src/core/main/Rand.h"
#include "src/core/input/Con.h"
#include "src/core/util/CallLog.h"
#include "src/game/Stadium.h"
#include "src/movie/DMV.h"
#include "src/movie/Dialog.h"
#include "src/season/AllStar.h"
#include "src/season/Injury.h"
#include "src/season/PostSeason.h"
#include "src/season/SeasonRecords.h"
#include "src/season/SeasonServices.h"
#include "src/season/Simulation.h"
#include "src/season/Transactions.h"
#include "src/shell/EndOfGame.h"
#include "src/shell/Lineup.h"
#include "src/shell/ShellGame.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsAttributes.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsGTDB.h"
#include "src/stats/StatsTeamAccess.h"
#include "src/stats/StatsTeamDB.h"

namespace
{
// The state that was running when Season_EndSim cut a simulation short. It is kept because
// Season_EndSim overwrites the live state, and Season_GetOldSimulationState hands it out
// afterwards.
uint8_t _iOldSimulationState = _kNoSimulation;
// The team-select carousel's target; the season's clubs are already chosen.
int _iThrowAwayTeam = 0;

bool _IsAllStarTeam(int iTeam)
{
    return iTeam == 30 || iTeam == 31 || iTeam > 32;
}

bool _IsAllStarGame(const Season_tMatchup& m)
{
    // The visiting side alone decides, since _StartAGame writes 30 and 31 as a pair and the two
    // sides are All-Star sides together.
    return _IsAllStarTeam(m.iVisitTeam);
}

bool _IsHuman(int iTeam)
{
    return Season_GetPlayerInxForTeam(iTeam) >= 0;
}

bool _Played(const Season_tMatchup& m)
{
    // A 0-0 score reads as unplayed, so whatever stores a result must leave at least one score
    // above zero or the game will be found and simulated again.
    return m.iVisitingScore != 0 || m.iHomeScore != 0;
}

// League 0 National, 1 American, -1 without a club record.
int _LeagueOf(int iTeam)
{
    const Stats_tTeamDBForm* p = Stats_TeamDB_GetTeam(iTeam);
    // Only an 'N' is tested, so any other first letter counts as American. The -1 for a missing
    // club matches neither league in the award loop, which drops the player.
    return p == nullptr ? -1 : (p->aDIVISION[0] == 'N' ? 0 : 1);
}

bool _EligibleForAward(const Stats_tDBForm* p, bool bPitcher)
{
    // Position 1 is the pitcher. The last comparison splits the players into two groups that never
    // overlap, so one test serves both the pitcher and the batter awards.
    return p->s8GEN_LEAGUE_DESIGNATION == 1 && p->s8GEN_TEAMINX >= 0 &&
           (p->s8GEN_POSITION == 1) == bPitcher;
}

int _BattingScore(const Stats_tDBForm* p)
{
    // A hit is already counted once in H, so a double adds 1, a triple 2 and a home run 3. A
    // single, a double and a home run give 3 + 1 + 3 = 7 bases.
    const int iTotalBases = p->s16STAT_H + p->s8STAT_2B + 2 * p->s8STAT_3B + 3 * p->s8STAT_HR;
    // The last term is negative and costs half a point for each at-bat without a hit. The casts
    // cut toward zero: 7 runs batted in add 17 (from 17.5), and 10 hits in 35 at-bats take off 12
    // (from 12.5).
    return iTotalBases + static_cast<int>(2.5f * static_cast<float>(p->s16STAT_RBI)) +
           p->s16STAT_R + p->s16STAT_BB + static_cast<int>((p->s16STAT_H - p->s16STAT_AB) / 2.0);
}

int _PitchingScore(const Stats_tDBForm* p)
{
    // The halves are integer divisions made separately, so 7 strikeouts add 3 and 3 walks take off
    // 1.
    return p->s16PSTAT_IP_ - p->s16PSTAT_ER + p->s16PSTAT_SO / 2 - p->s16PSTAT_BB / 2;
}

// Scores every eligible player into TIME2, then per league names the player whose score rose
// most since the last award (the earlier of equals) and carries TIME2 into TIME1.
void _NameAwardWinners(bool bPitcher, bool bWeek, Season_tNewsType eNL, Season_tNewsType eAL)
{
    // Both selectors return references, so the loops below can read and write the week or the
    // month fields through the same code.
    auto time2 = [bWeek](Stats_tDBForm* p) -> int16_t&
    { return bWeek ? p->s16GEN_PLAYER_WEEK_TIME2 : p->s16GEN_PLAYER_MONTH_TIME2; };
    auto time1 = [bWeek](Stats_tDBForm* p) -> int16_t&
    { return bWeek ? p->s16GEN_PLAYER_WEEK_TIME1 : p->s16GEN_PLAYER_MONTH_TIME1; };
    // All scores are refreshed before a winner is sought. The scores are season totals, so the
    // award must compare them with the totals kept at the previous award. The walk ends at the
    // first index that has no player.
    for (int i = 0; Stats_tDBForm* p = Stats_GetPlayerByIndex(i); ++i)
        if (_EligibleForAward(p, bPitcher))
            time2(p) = static_cast<int16_t>(bPitcher ? _PitchingScore(p) : _BattingScore(p));
    for (int iLeague = 0; iLeague < 2; ++iLeague)
    {
        Stats_tDBForm* pWinner = nullptr;
        // The start lies far below zero because a gain can be negative: a batter who only made
        // outs since the last award loses points, yet may still be the best of his league.
        int iBest = -1000;
        for (int i = 0; Stats_tDBForm* p = Stats_GetPlayerByIndex(i); ++i)
        {
            if (!_EligibleForAward(p, bPitcher) || _LeagueOf(p->s8GEN_TEAMINX) != iLeague)
                continue;
            // A player who stood at 140 at the last award and is at 185 now has gained 45, and
            // beats one who went from 300 to 330.
            const int iGain = time2(p) - time1(p);
            if (iGain > iBest)
            {
                iBest = iGain;
                pWinner = p;
            }
            // The carry is made for each eligible player of the league, not just the winner, so
            // that the next award measures from today. It has to follow the gain above, which
            // would otherwise be zero.
            time1(p) = time2(p);
        }
        if (pWinner != nullptr)
            Season_AddToNewsLog(iLeague == 0 ? eNL : eAL, Season_GetDate(), pWinner, 0);
    }
}

void _ClinchAll()
{
    for (int i = 0; i < SEASON_CLUB_CNT; ++i)
        _CheckForClinch(i);
}

Season_tMatchup* _FirstUnplayed(const Season_tDate* pFrom, const Season_tDate* pTo)
{
    return Season_GetNextGameInDateRange(pFrom, pTo, nullptr, 1, 1);
}

// One step of a running simulation: the first unplayed game of the range, unless it is the
// user's own game or another human club's (a warning then pauses the stepping).
void _SimulateGames(const Season_tDate* pFrom, const Season_tDate* pTo,
                    Season_tMatchup* pCurrentMatchup)
{
    Season_tMatchup* m = _FirstUnplayed(pFrom, pTo);
    // The user's current matchup is left alone here; _NextSimulationState decides whether it is
    // simulated, played or shown as a box score.
    if (m == nullptr || m == pCurrentMatchup)
        return;
    const int iMine = _seasonCBHInfo.iCurrentTeamInx;
    // The club on the season screens does not raise the warning, but a human opponent does. With
    // club 3 on show, a game of 3 against human club 7 pauses, while 3 against a computer club is
    // simulated.
    if (_seasonCBHInfo.bCheckHumanTeams && ((m->iVisitTeam != iMine && _IsHuman(m->iVisitTeam)) ||
                                            (m->iHomeTeam != iMine && _IsHuman(m->iHomeTeam))))
    {
        // The state and the schedule stay as they are, so once the warning is cleared the next
        // step finds this same game again.
        _seasonCBHInfo.iSimWarning = _kHumanTeam_SimWarning;
        return;
    }
    if (!_SimulateGame(m))
    {
        // The failed game is still unplayed and would be the first one found at the next step, so
        // the simulation must be stopped here rather than retried.
        _seasonCBHInfo.iSimulationState = _kNoSimulation;
        _seasonCBHInfo.bDialogIsOpen = 0;
    }
}

// Every human club's roster, lineups and rotation in order; the first that fails opens its
// rebalancing and the end of the simulation is abandoned.
bool _HumanRostersValid()
{
    for (int iTeam = 0; iTeam < SEASON_CLUB_CNT; ++iTeam)
    {
        if (!_IsHuman(iTeam))
            continue;
        // The checks stop at the first failure, so the lineup is looked at only for a valid
        // roster, and the rotation only once the lineup has passed.
        if (!Transactions_IsValidRoster(iTeam) || !Lineup_VerifyLineup(iTeam) ||
            !Lineup_CheckPitchingRotation(iTeam))
        {
            Transactions_RebalanceTeam(iTeam, 1);
            _seasonCBHInfo.iSimulationState = _kNoSimulation;
            return false;
        }
    }
    return true;
}

// The safety test of clinching: r cannot reach t's present wins in the games both have left.
bool _Safe(const Stats_tTeamDBForm* t, const Stats_tTeamDBForm* r, int iGameCnt)
{
    if (r == nullptr)
        return true;
    // The games both clubs have left, added together. The test below comes down to t's wins plus
    // r's losses exceeding the season length. In 162 games, t at 95-55 and r at 80-70 leave 12 +
    // 12 = 24 against a margin of 40 - 10 = 30, so t is safe: r can reach only 92 wins. An exact
    // tie is not safe.
    const int iRemaining =
        2 * iGameCnt - (r->s16STAT_W + r->s16STAT_L) - (t->s16STAT_W + t->s16STAT_L);
    const int iMargin = (t->s16STAT_W - t->s16STAT_L) - (r->s16STAT_W - r->s16STAT_L);
    return iRemaining < iMargin;
}

int _DivisionOf(const Stats_tTeamDBForm* p)
{
    return p->aDIVISION[1] == 'W' ? 0 : (p->aDIVISION[1] == 'C' ? 1 : 2);
}

// The best club of a league by win average among those the filter admits; ties keep the
// earlier club.
template <typename tFilter>
Stats_tTeamDBForm* _Best(char cLeague, tFilter admit)
{
    Stats_tTeamDBForm* pBest = nullptr;
    float fBest = 0.0f;
    for (int i = 0; i < SEASON_CLUB_CNT; ++i)
    {
        Stats_tTeamDBForm* p = Stats_TeamDB_GetTeam(i);
        if (p == nullptr || p->aDIVISION[0] != cLeague || !admit(p))
            continue;
        const float f = Stats_TeamDB_GetWinAverage(p);
        // The null test lets the first admitted club in even at an average of 0, so a league
        // without a win still has a best club. Null comes back only when the filter admits nobody.
        if (pBest == nullptr || f > fBest)
        {
            pBest = p;
            fBest = f;
        }
    }
    return pBest;
}
}  // namespace

// Lists the master record, pitch count and plate appearances of each player one side used. While
// game copies exist, the line-up entries point at those, so each is mapped back to its master;
// callers can then match lines by pointer against the players of the database. The open and the
// close are paired under the same flag. Without team statistics the list is empty.
std::vector<Season_tGameLine> Season_GetGameLines(int iSide)
{
    std::vector<Season_tGameLine> lines;
    const bool bGameView = Stats_GTDB_GetCopyCnt() > 0;
    if (bGameView)
        Stats_GTDB_Open(-1, -1);
    const GStats_tTeamStatGatherInfo* t = GStats_GetTeamStatsPtr(GEvt_tSide(iSide));
    for (int i = 0; t != nullptr && i < t->nPlayersPlayedInGame; ++i)
    {
        Stats_tDBForm* pCopy = GStats_GetEntryStats(&t->aLineUp[i]);
        Stats_tDBForm* pMaster = bGameView ? Stats_GTDB_GameToMaster(pCopy) : pCopy;
        if (pMaster != nullptr)
            lines.push_back({pMaster, t->aLineUp[i].nPSTAT_PITCH_COUNT, t->aLineUp[i].nSTAT_PA});
    }
    if (bGameView)
        Stats_GTDB_Close(0);
    return lines;
}

// ---- the pipeline ----

void _AdjustDate(const Season_tDate* pDate)
{
    Season_tSeason* s = Season_GetCurrentSeason();
    if (s == nullptr)
        return;
    // Month and day: a step of exactly a month is a new day too.
    if (pDate->iDay == s->todaysDate.iDay && pDate->iMonth == s->todaysDate.iMonth)
        return;
    // The distance is counted in days of the year and taken without sign. It must be worked out
    // before todaysDate is overwritten on the next line.
    const int nDays = std::abs(_dayInYear(pDate) - _dayInYear(&s->todaysDate));
    s->todaysDate = *pDate;
    // Months count from 0, so this is 31 July. The note is made only when the date lands on that
    // very day.
    if (s->choices.bTradeDeadline && s->todaysDate.iMonth == 6 && s->todaysDate.iDay == 31)
        CallLog_Note("Season trade-deadline prompt");
    // Recovery works a day at a time, so a gap of three days between games calls it three times.
    for (int i = 0; i < nDays; ++i)
        Injury_RecoverfromInjuries();
    // The end of the regular season carries the time 2359, so games on its last day still count as
    // regular.
    const bool bRegular = Season_DateKey(s->todaysDate) < Season_DateKey(s->endOfRegularSeason);
    const Stats_tTeamDBForm* pFirst = Stats_TeamDB_GetTeam(0);
    const int iFirstGames = pFirst != nullptr ? pFirst->s16STAT_G : 0;
    // Club 0 serves as the gauge of how far the season has gone, which keeps awards from resting
    // on a handful of games. Seasons under 80 games have no weekly award. Further games on the
    // same day return at the top, so the award is not given twice.
    if (s->todaysDate.iDayOfWeek == 1 && bRegular && iFirstGames >= 6 && s->iGameCnt >= 80)
        _PlayersOfTheWeek();
    if (s->todaysDate.iDay == 1 && bRegular && iFirstGames >= 10)
        _PlayersOfTheMonth();
}

void _PlayersOfTheWeek()
{
    _NameAwardWinners(false, true, Season_kNews_PlayerWeekNL, Season_kNews_PlayerWeekAL);
}

void _PlayersOfTheMonth()
{
    // Pitchers and batters share the month fields, but no player is in both groups, so the second
    // call does not disturb the scores of the first.
    _NameAwardWinners(true, false, Season_kNews_PitcherMonthNL, Season_kNews_PitcherMonthAL);
    _NameAwardWinners(false, false, Season_kNews_BatterMonthNL, Season_kNews_BatterMonthAL);
}

void _PostGameRosterAdjustments(int iSide, const Season_tDate* pDate, int bFromInGame)
{
    Season_tSeason* s = Season_GetCurrentSeason();
    Stats_tTeamDBForm* pTeam = Lineup_GetTeamStats(iSide);
    // The index is checked because it addresses the per-club arrays of the season, which hold 30
    // entries.
    if (s == nullptr || pTeam == nullptr || pTeam->s8INDEX < 0 || pTeam->s8INDEX >= SEASON_CLUB_CNT)
        return;
    const int iTeam = pTeam->s8INDEX;
    const int iToday = _dayInYear(&s->todaysDate);
    int nDays = iToday - s->aTeamLastMatchupDay[iTeam];
    // Days since the club's last game, never less than 1: from day 100 to day 102 gives 2, and the
    // second game of a doubleheader gives 0, raised to 1.
    nDays = nDays < 1 ? 1 : nDays;
    s->aTeamLastMatchupDay[iTeam] = iToday;
    const std::vector<Season_tGameLine> lines = Season_GetGameLines(iSide);
    auto line = [&lines](const Stats_tDBForm* p) -> const Season_tGameLine*
    {
        for (const Season_tGameLine& l : lines)
            if (l.pMaster == p)
                return &l;
        return nullptr;
    };
    const bool bFatigue = Season_IsFatigueMode() != 0;
    for (int i = 0; Stats_tDBForm* p = Stats_GetPlayerByIndex(i); ++i)
    {
        if (p->s8GEN_TEAMINX != iTeam || p->s8GEN_LEAGUE_DESIGNATION != 1)
            continue;
        const Season_tGameLine* pLine = line(p);
        if (p->s8GEN_POSITION == 1)
        {
            // Pitchers are handled even when fatigue is switched off; one who did not appear is
            // passed with 0 pitches.
            Stats_AddToPitcherHealth(p, nDays, pLine != nullptr ? pLine->iPitches : 0);
            continue;
        }
        if (!bFatigue)
            continue;
        const int bPlayed = pLine != nullptr ? 1 : 0;
        // True when the club's gap held at least one day off for this hitter. One who played needs
        // a gap of 2 or more, while one who sat out always qualifies. The call is made once,
        // however long the gap.
        if (nDays - bPlayed > 0)
            Stats_AddToHitterHealth(p);
        if (pLine == nullptr)
            continue;
        // The cost grows with the injury rating. A rating of 45 gives 50, so four or more plate
        // appearances take 10 points of health, three take 8 and two take 4, while a single one
        // gives 5 back. An appearance without a plate appearance changes nothing. Health is read
        // after the call above, so its effect is kept.
        const int iCost = p->s8GEN_INJURY_RATING + 5;
        int iHealth = p->s8GEN_HEALTH_RATING;
        if (pLine->iPA >= 4)
            iHealth -= static_cast<int>(iCost * 5 / 25.0);
        else if (pLine->iPA == 3)
            iHealth -= static_cast<int>(iCost * 4 / 25.0);
        else if (pLine->iPA == 2)
            iHealth -= static_cast<int>(iCost * 2 / 25.0);
        else if (pLine->iPA == 1)
            iHealth += 5;
        p->s8GEN_HEALTH_RATING =
            static_cast<int8_t>(iHealth < 0 ? 0 : (iHealth > 100 ? 100 : iHealth));
    }
    // The rotation position runs from 1 to the rotation size: with five starters, 5 steps to 6 and
    // wraps to 1.
    ++pTeam->s8PITCHING_ROTATION_POS;
    if (pTeam->s8PITCHING_ROTATION_POS > pTeam->s8PITCHING_ROTATION_SIZE)
        pTeam->s8PITCHING_ROTATION_POS = 1;
    Injury_HandleInjuries(iSide, iTeam, pDate, bFromInGame);
}

void _ProcessPostGame(Season_tMatchup* pMatchup, Season_tDate* pDate, int bFromInGame)
{
    Season_tSeason* s = Season_GetCurrentSeason();
    if (s == nullptr || pMatchup == nullptr)
        return;
    // The date moves first, so recovery and awards are done before this game's own wear and
    // injuries. Season_PostGame passes the season's own todaysDate, and there the day compares
    // equal and nothing happens.
    _AdjustDate(pDate);
    const int iVisit = pMatchup->iVisitTeam, iHome = pMatchup->iHomeTeam;
    if (Franchise_IsFranchiseMode() && Coach_IsCoachingOn())
    {
        const int iOwn = Franchise_GetTeam();
        const Stats_tTeamDBForm* pOwn = Stats_TeamDB_GetTeam(iOwn);
        if ((iOwn == iVisit || iOwn == iHome) && pOwn != nullptr && pOwn->s16STAT_G % 2 == 0)
            Coach_AdjustBonuses();
    }
    const bool bAllStar = _IsAllStarGame(*pMatchup);
    // All-Star sides have no roster, salaries or income of their own among the 30 clubs, so this
    // block is for complete games between ordinary clubs.
    if (GStats_GameIsComplete() && !bAllStar)
    {
        _PostGameRosterAdjustments(GEvt_VisitTeam, pDate, bFromInGame);
        _PostGameRosterAdjustments(GEvt_HomeTeam, pDate, bFromInGame);
        Finance_PaySalaries(iVisit);
        Finance_PaySalaries(iHome);
        for (int iTeam : {iVisit, iHome})
        {
            const Stats_tTeamDBForm* p = Stats_TeamDB_GetTeam(iTeam);
            const int n = p != nullptr ? p->s16STAT_W + p->s16STAT_L : 0;
            // Incomes are updated after 30, 60, 90 games and so on. The lower bound matters for a
            // club with no decisions yet, since 0 is also a multiple of 30.
            if (n >= 26 && n % 30 == 0)
                Finance_UpdateTeamIncomesIntraSeason(iTeam);
        }
    }
    // From here on the result belongs to the postseason bracket and is not written into the
    // schedule.
    if (Season_DateKey(*pDate) >= Season_DateKey(s->endOfRegularSeason))
    {
        Tourney_PostGame(1);
        return;
    }
    const int iVisitScore = GStats_GetTheScore(GEvt_VisitTeam);
    const int iHomeScore = GStats_GetTheScore(GEvt_HomeTeam);
    // The record holds a score in a signed byte, so larger ones are capped at 127. The full scores
    // are still used below for the margins.
    pMatchup->iVisitingScore = static_cast<int8_t>(iVisitScore > 127 ? 127 : iVisitScore);
    pMatchup->iHomeScore = static_cast<int8_t>(iHomeScore > 127 ? 127 : iHomeScore);
    if (bAllStar)
    {
        Season_AllStarResult(iVisit, iVisitScore, iHomeScore);
        return;
    }
    _CheckForClinch(iHome);
    _CheckForClinch(iVisit);
    // The score has just been stored, so after the last game of the schedule this search comes
    // back empty. Moving it above the store would leave the season one game short of its end.
    if (_FirstUnplayed(&s->openningDate, &s->endOfRegularSeason) == nullptr)
    {
        _ClinchAll();
        // The flag keeps the postseason from being started a second time while its prompt is still
        // due; the code that shows the prompt clears it.
        if (!_seasonCBHInfo.bPostSeasonSafety)
        {
            _StartPostSeason();
            _seasonCBHInfo.bPostSeasonSafety = 1;
        }
        return;
    }
    // Each club gets the margin from its own side: a 5-3 home win gives +2 to the home club and -2
    // to the visitor.
    ManagerAI_MakeDecisions(iHome, iHomeScore - iVisitScore);
    ManagerAI_MakeDecisions(iVisit, iVisitScore - iHomeScore);
    if (s->choices.bAutoLineups)
        for (int iTeam : {iHome, iVisit})
            if (_IsHuman(iTeam))
                Lineup_AdjustLineup(iTeam, 1);
    if (s->choices.bAutoPitchers)
        for (int iTeam : {iHome, iVisit})
            if (_IsHuman(iTeam))
                Lineup_MakePitchingRotations(GEvt_VisitTeam, iTeam, iTeam);
}

bool _SimulateGame(Season_tMatchup* pMatchup)
{
    Season_tSeason* s = Season_GetCurrentSeason();
    if (s == nullptr || pMatchup == nullptr)
        return false;
    s->pLastSimMatchup = Season_GetMatchupIndex(pMatchup);
    if (_IsAllStarGame(*pMatchup))
    {
        // An All-Star game is not simulated but drawn, each side from 0 to 9. A tie gives the home
        // side one more, so 4-4 becomes 5-4 and 0-0, which would read as unplayed, cannot be
        // stored. The post-game pipeline is not run, so the season's date stays where it was.
        int iHome = Rand_rand() % 10;
        const int iVisit = Rand_rand() % 10;
        if (iHome == iVisit)
            ++iHome;
        pMatchup->iHomeScore = static_cast<int8_t>(iHome);
        pMatchup->iVisitingScore = static_cast<int8_t>(iVisit);
        _RateTheAllStars2();
        Season_AllStarResult(pMatchup->iVisitTeam, iVisit, iHome);
        return true;
    }
    const int iVisit = pMatchup->iVisitTeam, iHome = pMatchup->iHomeTeam;
    Stats_GTDB_Clear();
    Stats_GTDB_Open(iVisit, iHome);
    Preg_tShellGameSettings& settings = Preg_ShellGameSettings;
    // The set-up has to name the clubs before the simulation, because the end-of-game processing
    // reads them from there. The users are -1 since nobody plays.
    settings.nAwayTeamInx = iVisit;
    settings.nHomeTeamInx = iHome;
    settings.iAwayUser = settings.iHomeUser = -1;
    if (!Sim_SimulateGame(iVisit, iHome))
    {
        Stats_GTDB_Close(0);
        DIAG("season: the game of %d/%d at %04d, club %d at club %d, could not be simulated; the "
             "simulation stops",
             pMatchup->date.iMonth + 1, pMatchup->date.iDay, pMatchup->date.iTime24, iVisit, iHome);
        return false;
    }
    Preg_ProcessEndOfGame();
    // The pipeline takes a pointer it could write through, so it gets a copy and the date in the
    // schedule stays untouched.
    Season_tDate date = pMatchup->date;
    _ProcessPostGame(pMatchup, &date, 0);
    return true;
}

dmvSymbolType Season_PostGame(int bCompleteGame)
{
    Season_tSeason* s = Season_GetCurrentSeason();
    if (s != nullptr && !Season_SeasonIsOver())
    {
        // An incomplete game skips the pipeline, so its matchup stays unplayed and can be started
        // again.
        if (bCompleteGame)
            _ProcessPostGame(Season_GetMatchup(s->pCurrentMatchup), &s->todaysDate, 1);
        return Franchise_IsFranchiseMode() ? dmvsym_Franchise_Schedule_Menu
                                           : dmvsym_Season_Schedule_Menu;
    }
    dmvSymbolType r = Tourney_PostGame(bCompleteGame);
    if (_seasonCBHInfo.bPostSeasonSafety)
    {
        // The prompt is left out when a bracket is already under way, but the flag is cleared in
        // both cases so that it does not come up later.
        if (!(Tourney_IsTourneyMode() && Tourney_GetCurrentBracket() >= 0))
        {
            CallLog_Note("Season postseason prompt");
            dialog_Start(dmvsym_Season_PrePost_Menu, dmvsym_dialog_choice, _PrePost_DialogCallback);
        }
        _seasonCBHInfo.bPostSeasonSafety = 0;
    }
    // The postseason's ladder screen is the season's own main menu after the regular season.
    if (r == dmvsym_Trny_Play_Menu)
        r = Franchise_IsFranchiseMode() ? dmvsym_Franchise_MainPost_Menu
                                        : dmvsym_Season_MainPost_Menu;
    return r;
}

// ---- the driver ----

void _NextSimulationState()
{
    Season_tSeason* s = Season_GetCurrentSeason();
    if (s == nullptr)
        return;
    Season_tCBHInfo& cbh = _seasonCBHInfo;
    Season_tMatchup* pCurrent = Season_GetMatchup(s->pCurrentMatchup);
    switch (cbh.iSimulationState)
    {
    case _kSimulateToThisGame:
    case _kSimulateThruThisGame:
    case _kSimulateToBoxScore:
    {
        // Each call simulates at most one game. The range starts at todaysDate, which the
        // post-game pipeline moves forward, and the walk ends when no unplayed game is left or the
        // first one is the current matchup.
        Season_tMatchup* m = _FirstUnplayed(&s->todaysDate, &cbh.endDate);
        if (m != nullptr && m != pCurrent)
        {
            _SimulateGames(&s->todaysDate, &cbh.endDate, pCurrent);
            return;
        }
        // With the range used up, the three requests part ways: one goes on to simulate the
        // current game as well, one offers it for play, and one ends in its box score.
        cbh.iSimulationState = cbh.iSimulationState == _kSimulateThruThisGame ? _kSimulateThisGame
                               : cbh.iSimulationState == _kSimulateToThisGame
                                   ? _kEndSimulationWithAGame1
                                   : _kEndSimulationWithABoxScore;
        return;
    }
    case _kSimulateThisGame:
        // A current game that already has a score is not simulated twice; the state simply moves
        // on to the end.
        if (pCurrent != nullptr && !_Played(*pCurrent) && !_SimulateGame(pCurrent))
        {
            cbh.iSimulationState = _kNoSimulation;
            cbh.bDialogIsOpen = 0;
            return;
        }
        cbh.iSimulationState = _kEndSimulation1;
        return;
    default: return;
    }
}

void _EndSimulationState()
{
    Season_tSeason* s = Season_GetCurrentSeason();
    Season_tCBHInfo& cbh = _seasonCBHInfo;
    cbh.bCheckForNoMoreHumanGames = 1;
    switch (cbh.iSimulationState)
    {
    case _kEndSimulationWithAGame1:
        // The state is left for the prompt that asks whether to play the game.
        CallLog_Note("Season finished-simulation play-game prompt");
        dialog_Start(dmvsym_Season_DoneSim_Play_Menu, dmvsym_dialog_choice,
                     _FinishedSimulation_PlayGame_DialogCallback);
        return;
    case _kEndSimulationWithAGame2:
    {
        // A failed check has already reset the state and opened the rebalancing, so the game must
        // not be started.
        if (!_HumanRostersValid())
            return;
        _StartAGame(s != nullptr ? Season_GetMatchup(s->pCurrentMatchup) : nullptr);
        Exhibition_StartPickATeam(&_iThrowAwayTeam, 0);
        DMV_ForceMenuToMarker(nullptr, dmvsym_TeamSelect1_Menu);
        cbh.iSimulationState = _kNoSimulation;
        return;
    }
    case _kEndSimulationWithABoxScore:
    {
        if (!_HumanRostersValid())
            return;
        Season_tMatchup* m = s != nullptr ? Season_GetMatchup(s->pCurrentMatchup) : nullptr;
        // The state is cleared before the game is simulated, so the simulation is over whether or
        // not the game succeeds.
        cbh.iSimulationState = _kNoSimulation;
        if (m == nullptr)
            return;
        Stats_GTDB_Clear();
        // All-Star clubs have no players of their own: their squads are drawn for the game.
        if (_IsAllStarTeam(m->iVisitTeam))
            Season_MakeAllStarTeam(GEvt_VisitTeam, m->iVisitTeam);
        if (_IsAllStarTeam(m->iHomeTeam))
            Season_MakeAllStarTeam(GEvt_HomeTeam, m->iHomeTeam);
        Stats_GTDB_Open(m->iVisitTeam, m->iHomeTeam);
        // The end of the game reads the clubs from the set-up: an All-Star game must not write
        // its squads' copies (of clubs 30 and 31) back over their masters.
        Preg_ShellGameSettings.nAwayTeamInx = m->iVisitTeam;
        Preg_ShellGameSettings.nHomeTeamInx = m->iHomeTeam;
        if (Sim_SimulateGame(m->iVisitTeam, m->iHomeTeam))
        {
            Preg_ProcessEndOfGame();
            DMV_ForceMenuToMarker(nullptr, dmvsym_BoxScore2_Menu);
        }
        else
        {
            Stats_GTDB_Close(0);
        }
        return;
    }
    case _kEndSimulation1:
        // With no postseason waiting, the user is asked what to do next, and the check for other
        // human clubs is switched back on. Otherwise that question is skipped and the second end
        // state runs at once through a single nested call, which shows the postseason prompt
        // instead.
        if (!cbh.bPostSeasonSafety)
        {
            cbh.bCheckHumanTeams = 1;
            CallLog_Note("Season finished-simulation prompt");
            dialog_Start(dmvsym_Season_DoneSim_Menu, dmvsym_dialog_choice,
                         _FinishedSimulation_DialogCallback);
            return;
        }
        cbh.iSimulationState = _kEndSimulation2;
        _EndSimulationState();
        return;
    case _kEndSimulation2:
        if (cbh.bPostSeasonSafety)
        {
            CallLog_Note("Season postseason prompt");
            dialog_Start(dmvsym_Season_PrePost_Menu, dmvsym_dialog_choice, _PrePost_DialogCallback);
            cbh.bPostSeasonSafety = 0;
        }
        cbh.iSimulationState = _kNoSimulation;
        return;
    default: return;
    }
}

void Season_EndSim()
{
    // The running state must be saved before the next line replaces it. The forced state goes
    // straight to the closing step, without the finished-simulation prompt.
    _iOldSimulationState = _seasonCBHInfo.iSimulationState;
    _seasonCBHInfo.iSimulationState = _kEndSimulation2;
    _EndSimulationState();
}

void Season_UnPauseSim(int bUnPause)
{
    // The warning is cleared whichever way the argument goes; a zero leaves the simulation
    // screen's stepping switched off.
    _seasonCBHInfo.iSimWarning = _kNo_SimWarning;
    _seasonCBHInfo.bDialogIsOpen = bUnPause;
}

void Season_QueueInjuryWarning(int)
{
    _seasonCBHInfo.iSimWarning = _kInjury_SimWarning;
}

uint8_t Season_GetOldSimulationState()
{
    return _iOldSimulationState;
}

// Fills the game set-up from a matchup: clubs, time of day, kind of game, stadium, users and
// controller ports. Answers 1 when at least one side is human, and 0 when neither is or there is
// no season or matchup.
int _StartAGame(Season_tMatchup* pMatchup)
{
    Season_tSeason* s = Season_GetCurrentSeason();
    if (s == nullptr || pMatchup == nullptr)
        return 0;
    Preg_tShellGameSettings& settings = Preg_ShellGameSettings;
    settings.nAwayTeamInx = pMatchup->iVisitTeam;
    settings.nHomeTeamInx = pMatchup->iHomeTeam;
    settings.iGameConditions = _LocalTime(pMatchup) < 1700 ? 0 : 1;
    const Stats_tTeamDBForm* pVisit = Stats_TeamDB_GetTeam(pMatchup->iVisitTeam);
    const Stats_tTeamDBForm* pHome = Stats_TeamDB_GetTeam(pMatchup->iHomeTeam);
    const int iVisitG = pVisit != nullptr ? pVisit->s16STAT_G : 0;
    const int iHomeG = pHome != nullptr ? pHome->s16STAT_G : 0;
    // The number of the game about to be played, taken from the club that has played fewer.
    const int g = (iVisitG < iHomeG ? iVisitG : iHomeG) + 1;
    const int iHalf = s->iGameCnt / 2;
    // The order of the tests matters. In 162 games, 1 is opening day, 2 to 80 the first half, 81
    // its last game, 82 the start of the second half, and 157 onward near the playoffs. In 10
    // games the half is 5 and the playoff test also starts at 5, so game 5 still ends the first
    // half and 6 to 10 are all near the playoffs.
    settings.iGameKind = g == 1                 ? GAME_GAMEKIND_OPENNING_DAY
                         : g == iHalf           ? GAME_GAMEKIND_LAST_OF_FIRST_HALF
                         : g >= s->iGameCnt - 5 ? GAME_GAMEKIND_NEAR_PLAYOFFS
                         : g < iHalf            ? GAME_GAMEKIND_FIRST_HALF_SEASON
                         : g == iHalf + 1       ? GAME_GAMEKIND_START_OF_SECOND_HALF_SEASON
                                                : GAME_GAMEKIND_SECOND_HALF_SEASON;
    if (_IsAllStarGame(*pMatchup))
    {
        CallLog_Note("Season All-Star vote prompt");
        // The first year the National League visits; later the leagues take turns at home.
        const int bNationalHome =
            Franchise_IsFirstYear() ? 0 : ((Franchise_GetYear() - SEASON_FIRST_YEAR) % 2 != 0);
        // Side 30 is the National League. In 2004 the difference of 1 is odd, so 30 is at home and
        // 31 visits; in 2005 they change places. The matchup itself is rewritten, so the set-up
        // filled in above has to be refreshed from it.
        pMatchup->iVisitTeam = static_cast<uint8_t>(bNationalHome ? 31 : 30);
        pMatchup->iHomeTeam = static_cast<uint8_t>(bNationalHome ? 30 : 31);
        settings.nAwayTeamInx = pMatchup->iVisitTeam;
        settings.nHomeTeamInx = pMatchup->iHomeTeam;
        settings.nStadiumInx =
            Season_GetAllStarStadium(Franchise_IsFirstYear() ? 1 : bNationalHome);
        settings.iGameKind = GAME_GAMEKIND_SEASON_ALLSTAR;
    }
    else
    {
        settings.nStadiumInx = StadiumDB_GetStadiumIndexByTeam(pMatchup->iHomeTeam);
    }
    // Counted after the All-Star sides are settled, since those may have replaced the club
    // numbers.
    const int nHumans =
        (_IsHuman(settings.nAwayTeamInx) ? 1 : 0) + (_IsHuman(settings.nHomeTeamInx) ? 1 : 0);
    settings.iAwayCntlrPort = 4;
    settings.iHomeCntlrPort = 5;
    if (nHumans == 0)
    {
        settings.iAwayUser = settings.iHomeUser = -1;
        return 0;
    }
    settings.iAwayUser = _GetUserInxForTeam(settings.nAwayTeamInx);
    settings.iHomeUser = _GetUserInxForTeam(settings.nHomeTeamInx);
    if (nHumans == 2)
    {
        settings.iAwayCntlrPort = Btn_FindAttachedController(0, 4);
        // The search for the home side begins one past the visitor's port, so that the two users
        // are not given the same controller.
        settings.iHomeCntlrPort = Btn_FindAttachedController(settings.iAwayCntlrPort + 1, 5);
    }
    return 1;
}

void Season_Schedule3_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int,
                                     char*)
{
    if (iMessage != Dialog_kMessage_Start)
        return;
    // Acts only on the start message. The state and end date were set by _PlayUnPlayedGames before
    // the dialog opened, so opening the simulation menu is enough to carry on. Human clubs are
    // rebalanced first unless a simulation has already ended and set the flag.
    if (Season_tSeason* s = Season_GetCurrentSeason())
        s->pLastSimMatchup = -1;
    _seasonCBHInfo.bDialogIsOpen = 0;
    _seasonCBHInfo.iSimWarning = _kNo_SimWarning;
    if (!_seasonCBHInfo.bCheckForNoMoreHumanGames)
        for (int iTeam = 0; iTeam < SEASON_CLUB_CNT; ++iTeam)
            if (_IsHuman(iTeam))
                Transactions_RebalanceTeam(iTeam, 1);
    DMV_ForceMenuToMarker(nullptr, dmvsym_Franchise_Simulation_Menu);
    dialog_RudelyKill(0);
}

void _PlayUnPlayedGames()
{
    Season_tSeason* s = Season_GetCurrentSeason();
    if (s == nullptr)
        return;
    int nLeft = 0;
    for (Season_tMatchup* m = _FirstUnplayed(&s->openningDate, &s->endOfRegularSeason);
         m != nullptr;
         m = Season_GetNextGameInDateRange(&s->openningDate, &s->endOfRegularSeason, m, 1, 1))
    {
        // One remaining All-Star game or human club's game is enough to give up: the offer to
        // simulate the rest is made only when the computer clubs alone have games left.
        if (_IsAllStarGame(*m) || _IsHuman(m->iVisitTeam) || _IsHuman(m->iHomeTeam))
            return;
        ++nLeft;
    }
    if (nLeft == 0)
        return;
    _seasonCBHInfo.iSimulationState = _kSimulateThruThisGame;
    _seasonCBHInfo.endDate = s->endOfRegularSeason;
    dialog_Start(dmvsym_Season_Schedule3_Menu, dmvsym_dialog_choice,
                 Season_Schedule3_DialogCallback);
}

// ---- clinching ----

void _CheckForClinch(int iTeamIndex)
{
    Season_tSeason* s = Season_GetCurrentSeason();
    Stats_tTeamDBForm* t = Stats_TeamDB_GetTeam(iTeamIndex);
    if (s == nullptr || t == nullptr || iTeamIndex >= SEASON_CLUB_CNT)
        return;
    const int G = s->iGameCnt;
    // Nothing is decided in the first half of a club's games. The marks 'x' and 'y' are final,
    // while a 'z' is looked at again because it can still become one of them.
    if (t->s16STAT_W + t->s16STAT_L <= G / 2 || t->s8CLINCHED == 'x' || t->s8CLINCHED == 'y')
        return;
    const char cLeague = static_cast<char>(t->aDIVISION[0]);
    Stats_tTeamDBForm* apLeader[3];
    for (int iDiv = 0; iDiv < 3; ++iDiv)
        apLeader[iDiv] =
            _Best(cLeague, [iDiv](Stats_tTeamDBForm* p) { return _DivisionOf(p) == iDiv; });
    auto isLeader = [&apLeader](const Stats_tTeamDBForm* p)
    { return p == apLeader[0] || p == apLeader[1] || p == apLeader[2]; };
    // The wild card is the best club that leads no division, so the three leaders have to be known
    // first.
    Stats_tTeamDBForm* pWild = _Best(cLeague, [&](Stats_tTeamDBForm* p) { return !isLeader(p); });
    const int iDiv = _DivisionOf(t);
    const bool bLeads = apLeader[iDiv] == t;
    if (bLeads)
    {
        Stats_tTeamDBForm* r =
            _Best(cLeague, [&](Stats_tTeamDBForm* p) { return p != t && _DivisionOf(p) == iDiv; });
        // An 'x' means the division is won: the best other club of the division can no longer
        // catch up.
        if (_Safe(t, r, G))
            t->s8CLINCHED = 'x';
    }
    else if (pWild == t)
    {
        Stats_tTeamDBForm* r =
            _Best(cLeague, [&](Stats_tTeamDBForm* p) { return p != t && !isLeader(p); });
        // The place is certain once the next best non-leader is out of reach. If the division is
        // already lost to a leader marked 'x', the mark is the final 'y'; otherwise it is 'z', as
        // the division may still be won.
        if (_Safe(t, r, G))
            t->s8CLINCHED =
                apLeader[iDiv] != nullptr && apLeader[iDiv]->s8CLINCHED == 'x' ? 'y' : 'z';
    }
    if (bLeads && t->s8CLINCHED != 'x')
    {
        // A leader who may yet lose the division can still be sure of a place. If the wild card is
        // from another division, that club must be out of reach. If it is from the leader's own
        // division, the two could only trade places, so the next best non-leader is the one to
        // beat.
        Stats_tTeamDBForm* r = pWild != nullptr && _DivisionOf(pWild) != iDiv
                                   ? pWild
                                   : _Best(cLeague, [&](Stats_tTeamDBForm* p)
                                           { return p != t && !isLeader(p) && p != pWild; });
        if (_Safe(t, r, G))
            t->s8CLINCHED = 'z';
    }
}

int _GetTeamVsTeamWins(int iTeam1Inx, int iTeam2Inx)
{
    // The result is a balance and not a count: each win of the first club adds 1 and each loss
    // takes 1 off, so 7-5 gives 2 and 5-7 gives -2. The walk asks for all games and skips the
    // unplayed ones itself.
    Season_tSeason* s = Season_GetCurrentSeason();
    if (s == nullptr || iTeam1Inx == iTeam2Inx)
        return 0;
    int n = 0;
    for (Season_tMatchup* m =
             Season_GetNextGameInDateRange(&s->openningDate, &s->endOfRegularSeason, nullptr, 1, 0);
         m != nullptr;
         m = Season_GetNextGameInDateRange(&s->openningDate, &s->endOfRegularSeason, m, 1, 0))
    {
        if (!_Played(*m))
            continue;
        const bool bVisitWon = m->iVisitingScore > m->iHomeScore;
        if (m->iVisitTeam == iTeam1Inx && m->iHomeTeam == iTeam2Inx)
            n += bVisitWon ? 1 : -1;
        else if (m->iHomeTeam == iTeam1Inx && m->iVisitTeam == iTeam2Inx)
            n += bVisitWon ? -1 : 1;
    }
    return n;
}

int _GetTeamCntInList(Stats_tTeamDBForm** pTeamList)
{
    int n = 0;
    // The list ends at its first null entry, so a caller must supply one; a null list counts as
    // empty.
    while (pTeamList != nullptr && pTeamList[n] != nullptr)
        ++n;
    return n;
}

void _SortTeamsVsTeams(Stats_tTeamDBForm** pTeamList)
{
    const int n = _GetTeamCntInList(pTeamList);
    std::vector<int> aScore(size_t(n), 0);
    for (int a = 0; a < n; ++a)
    {
        int iSum = 0;
        for (int b = 0; b < n; ++b)
            iSum += _GetTeamVsTeamWins(pTeamList[a]->s8INDEX, pTeamList[b]->s8INDEX);
        // The balance against the whole list is scaled by 1000, so the human bonus of 100 to 129
        // only settles ties. With a balance of 2, human club 12 gets 2112 and passes a computer
        // club at 2000, but not one at 3000. A club set against itself adds 0.
        aScore[size_t(a)] = 1000 * iSum;
        if (_IsHuman(pTeamList[a]->s8INDEX))
            aScore[size_t(a)] += 100 + pTeamList[a]->s8INDEX;
    }
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (aScore[size_t(i)] < aScore[size_t(j)])
            {
                // Scores move together with their clubs, or later comparisons would use the wrong
                // ones. The order is highest first, and the closing null stays in place.
                std::swap(pTeamList[i], pTeamList[j]);
                std::swap(aScore[size_t(i)], aScore[size_t(j)]);
            }
}
