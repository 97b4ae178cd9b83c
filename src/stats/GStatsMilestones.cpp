// Milestones and the league record book during a game and at its end: only while a season is
// current and not over. A check takes the first of its steps that applies (milestone, then the
// first player's season and career records, then the second player's); the news is logged in
// any game, the heads-up announcement only in a played one.

#include "src/season/SeasonRecords.h"
#include "src/season/SeasonServices.h"
#include "src/shell/Hud.h"
#include "src/stats/GStatsInternal.h"
#include "src/stats/StatsCareer.h"
#include "src/stats/StatsDB.h"

namespace
{
using Entry = GStats_tPlayerStatGatherInfo;
using TeamInfo = GStats_tTeamStatGatherInfo;

using tCareerFn = intptr_t (*)(Stats_tDBForm*, Stats_tAccessKey);

// Reads a career total through one of the Stats_GetCareer functions, with the access key fixed at
// 0 and the result narrowed to int for the comparisons here.
int Career(tCareerFn pfn, Stats_tDBForm* p)
{
    return static_cast<int>(pfn(p, static_cast<Stats_tAccessKey>(0)));
}

bool Real()
{
    return _gameStatsInfo.bIsRealGame != 0;
}

void News(Season_tNewsType eType, Stats_tDBForm* p, int iValue)
{
    Season_AddToNewsLog(eType, Season_GetDate(), p, iValue);
}

// Fires on exact multiples from iAtLeast upwards: with 2000 and 1000, totals of 2000 and 3000
// answer true, while 1000 and 2500 answer false. A total that jumps over a multiple between two
// checks goes unnoticed. iMultiple must not be 0 once the total reaches iAtLeast, because it is
// the divisor; Batting tests for that before calling.
bool Milestone(Stats_tDBForm* p, int iCareer, int iAtLeast, int iMultiple, Hud_tMilestoneEnum eHud,
               Season_tNewsType eNews)
{
    if (iCareer < iAtLeast || iCareer % iMultiple != 0)
    {
        return false;
    }
    if (Real())
    {
        Hud_Show_Milestone(p, eHud, iCareer, 1);
    }
    News(eNews, p, iCareer);
    return true;
}

// A value that beats a book entry takes it: news when the book accepts it, the display in a
// played game. Answers whether the entry was beaten.
template <typename Entry, typename SetFn, typename ShowFn>
bool BeatRecord(const Entry* r, Stats_tDBForm* p, int iValue, Season_tNewsType eNews, SetFn set,
                ShowFn show)
{
    // Equalling the book is not enough: against an entry of 40, a value of 40 is turned away and
    // 41 goes on. A missing entry counts as not beaten, so the caller moves on to its next step.
    if (r == nullptr || iValue <= r->iValue)
    {
        return false;
    }
    // The book's answer decides the news alone. Even when set() refuses the value, the display
    // still runs in a played game and the result is still true, which ends the caller's chain of
    // checks.
    if (set())
    {
        News(eNews, p, iValue);
    }
    if (Real())
    {
        show();
    }
    return true;
}

// The lambdas delay the write and the display until BeatRecord has compared the value with the
// entry, so the book is left untouched by a value that does not beat it. Season records are filed
// with the franchise year.
bool BatSeason(Stats_tDBForm* p, _tBattingSeasonRecord eKind, int iValue, Season_tNewsType eNews)
{
    return BeatRecord(
        Season_GetSeasonBattingRecord(eKind), p, iValue, eNews,
        [&] {
            return Season_SetSeasonBattingRecord(eKind, p->aGEN_NAME, Franchise_GetYear(),
                                                 iValue) != 0;
        },
        [&] { Hud_Show_BattingRecord(p, eKind, iValue); });
}

// Same path as BatSeason, but against the career book, whose setter takes no year.
bool BatCareer(Stats_tDBForm* p, _tBattingCareerRecord eKind, int iValue, Season_tNewsType eNews)
{
    return BeatRecord(
        Season_GetCareerBattingRecord(eKind), p, iValue, eNews,
        [&] { return Season_SetCareerBattingRecord(eKind, p->aGEN_NAME, iValue) != 0; },
        [&] { Hud_Show_BattingCareerRecord(p, eKind, iValue); });
}

// The pitching counterpart of BatSeason; it differs in the book it reads and writes and in the
// display it calls.
bool PitSeason(Stats_tDBForm* p, _tPitchingSeasonRecord eKind, int iValue, Season_tNewsType eNews)
{
    return BeatRecord(
        Season_GetSeasonPitchingRecord(eKind), p, iValue, eNews,
        [&] {
            return Season_SetSeasonPitchingRecord(eKind, p->aGEN_NAME, Franchise_GetYear(),
                                                  iValue) != 0;
        },
        [&] { Hud_Show_PitchingRecord(p, eKind, iValue); });
}

bool PitCareer(Stats_tDBForm* p, _tPitchingCareerRecord eKind, int iValue, Season_tNewsType eNews)
{
    return BeatRecord(
        Season_GetCareerPitchingRecord(eKind), p, iValue, eNews,
        [&] { return Season_SetCareerPitchingRecord(eKind, p->aGEN_NAME, iValue) != 0; },
        [&] { Hud_Show_PitchingCareerRecord(p, eKind, iValue); });
}

// A batting check on one player: optional milestone, season record, career record.
struct tBattingCheck
{
    // Called once per check; the total it gives serves both the milestone and the career record.
    tCareerFn pfnCareer;
    int iAtLeast, iMultiple;  // 0: no milestone
    // This and eMilestoneNews are read only when iMultiple is above 0, so rows without a milestone
    // may hold any value here.
    Hud_tMilestoneEnum eHud;
    Season_tNewsType eMilestoneNews;
    _tBattingSeasonRecord eSeason;
    Season_tNewsType eSeasonNews;
    _tBattingCareerRecord eCareer;
    Season_tNewsType eCareerNews;
};

// The || chain is the order of priority: the first step that answers true stops the rest. A hit
// that sets a season record therefore leaves the career record unchecked in that call. The result
// tells the caller whether something was announced or beaten, which the walk check uses to decide
// about the pitcher.
bool Batting(Stats_tDBForm* p, int iSeasonValue, const tBattingCheck& c)
{
    if (p == nullptr)
    {
        return false;
    }
    const int iCareer = Career(c.pfnCareer, p);
    return (c.iMultiple > 0 &&
            Milestone(p, iCareer, c.iAtLeast, c.iMultiple, c.eHud, c.eMilestoneNews)) ||
           BatSeason(p, c.eSeason, iSeasonValue, c.eSeasonNews) ||
           BatCareer(p, c.eCareer, iCareer, c.eCareerNews);
}

// The career value comes ready-made from the caller, unlike in Batting, because the end-of-game
// decisions must first add the count from the entry. There is no milestone step here; callers that
// have one run it beforehand and skip this call when it fires.
bool Pitching(Stats_tDBForm* p, int iSeasonValue, int iCareer, _tPitchingSeasonRecord eSeason,
              Season_tNewsType eSeasonNews, _tPitchingCareerRecord eCareer,
              Season_tNewsType eCareerNews)
{
    return p != nullptr && (PitSeason(p, eSeason, iSeasonValue, eSeasonNews) ||
                            PitCareer(p, eCareer, iCareer, eCareerNews));
}

// Milestones fall at 2000, 3000, 4000 hits and so on.
const tBattingCheck kHits = {Stats_GetCareerHits,
                             2000,
                             1000,
                             Hud_kMilestone_Hit,
                             Season_kNews_Milestone_Hits,
                             _kBattingHits,
                             Season_kNews_Record_Hits,
                             _kBattingCareerHits,
                             Season_kNews_Career_Record_Hits};
// Milestones fall at 400, 500, 600 home runs and so on.
const tBattingCheck kHomeRuns = {Stats_GetCareerHRs,
                                 400,
                                 100,
                                 Hud_kMilestone_HomeRun,
                                 Season_kNews_Milestone_HR,
                                 _kBattingHomeRuns,
                                 Season_kNews_Record_HomeRuns,
                                 _kBattingCareerHomeRuns,
                                 Season_kNews_Career_Record_HomeRuns};
// The zero multiple switches the milestone step off, so the hit display and hit news in this row
// are fillers that Batting does not reach. The doubles and at-bats rows work the same way.
const tBattingCheck kTriples = {Stats_GetCareer3Bs,
                                0,
                                0,
                                Hud_kMilestone_Hit,
                                Season_kNews_Milestone_Hits,
                                _kBattingTriples,
                                Season_kNews_Record_Triples,
                                _kBattingCareerTriples,
                                Season_kNews_Career_Record_Triples};
const tBattingCheck kDoubles = {Stats_GetCareer2Bs,
                                0,
                                0,
                                Hud_kMilestone_Hit,
                                Season_kNews_Milestone_Hits,
                                _kBattingDoubles,
                                Season_kNews_Record_Doubles,
                                _kBattingCareerDoubles,
                                Season_kNews_Career_Record_Doubles};
// Milestones fall at 1000, 1500, 2000 walks and so on; runs and runs batted in use the same steps.
const tBattingCheck kWalks = {Stats_GetCareerBBs,
                              1000,
                              500,
                              Hud_kMilestone_BB,
                              Season_kNews_Milestone_Walks,
                              _kBattingBasesOnBalls,
                              Season_kNews_Record_Walks,
                              _kBattingCareerBasesOnBalls,
                              Season_kNews_Career_Record_Walks};
const tBattingCheck kAtBats = {Stats_GetCareerABs,
                               0,
                               0,
                               Hud_kMilestone_Hit,
                               Season_kNews_Milestone_Hits,
                               _kBattingAtBats,
                               Season_kNews_Record_AtBats,
                               _kBattingCareerAtBats,
                               Season_kNews_Career_Record_AtBats};
const tBattingCheck kRuns = {Stats_GetCareerRuns,
                             1000,
                             500,
                             Hud_kMilestone_Run,
                             Season_kNews_Milestone_Run,
                             _kBattingRuns,
                             Season_kNews_Record_Runs,
                             _kBattingCareerRuns,
                             Season_kNews_Career_Record_Runs};
const tBattingCheck kRBI = {Stats_GetCareerRBIs,
                            1000,
                            500,
                            Hud_kMilestone_RBI,
                            Season_kNews_Milestone_RBI,
                            _kBattingRBIs,
                            Season_kNews_Record_RBIs,
                            _kBattingCareerRBIs,
                            Season_kNews_Career_Record_RBIs};
// Milestones fall at 500, 600, 700 stolen bases and so on.
const tBattingCheck kStolenBases = {Stats_GetCareerSBs,
                                    500,
                                    100,
                                    Hud_kMilestone_SB,
                                    Season_kNews_Milestone_SB,
                                    _kBattingStolenBases,
                                    Season_kNews_Record_StolenBases,
                                    _kBattingCareerStolenBases,
                                    Season_kNews_Career_Record_StolenBases};

// There is no pitcher's entry between half-innings, so callers test the result for null before
// reading from it.
Stats_tDBForm* FieldingPitcher()
{
    return GStats_GetEntryStats(GStats_Internal_FieldingPitcher());
}
}  // namespace

// The order matters to the meaning: whether the season is over is asked only once a current season
// is known to exist.
bool GStats_RecordsAreKept()
{
    return Season_GetCurrentSeason() != nullptr && !Season_SeasonIsOver();
}

// Season values are used as they stand in the player record, with nothing added from the entry, so
// the event must already be counted there. The player may be null, and the cases deal with that
// separately because walks and strikeouts can still concern the pitcher.
void GStats_CheckMilestone(GStats_tMilestoneCheck eCheck, GStats_tPlayerStatGatherInfo* pEntry)
{
    if (!GStats_RecordsAreKept())
    {
        return;
    }
    Stats_tDBForm* p = GStats_GetEntryStats(pEntry);
    switch (eCheck)
    {
    case GStats_kMilestoneHits:
        if (p == nullptr)
        {
            return;
        }
        // The result is ignored on purpose of the flow: the extra-base check below runs as well,
        // so one home run can bring both hit news and home run news.
        Batting(p, p->s16STAT_H, kHits);
        // The base reached on the at-bat picks the second check: 4 looks at home runs, 3 at
        // triples, 2 at doubles. A single leaves it at the hit check.
        switch (_gameStatsInfo.iLastBaseForAtBat)
        {
        case 4: Batting(p, p->s8STAT_HR, kHomeRuns); break;
        case 3: Batting(p, p->s8STAT_3B, kTriples); break;
        case 2: Batting(p, p->s8STAT_2B, kDoubles); break;
        default: break;
        }
        break;
    case GStats_kMilestoneWalks:
    {
        Stats_tDBForm* pit = FieldingPitcher();
        // The batter comes first, and the pitcher's walk records are looked at only when the
        // batter's check took nothing. The conditional is needed because the argument is evaluated
        // before Batting can test p for null.
        if (!Batting(p, p ? p->s16STAT_BB : 0, kWalks) && pit != nullptr)
        {
            Pitching(pit, pit->s16PSTAT_BB, Career(Stats_GetCareerPitcherBBs, pit),
                     _kPitchingBasesOnBalls, Season_kNews_Record_PitcherBBs,
                     _kPitchingCareerBasesOnBalls, Season_kNews_Career_Record_PitcherBBs);
        }
        break;
    }
    case GStats_kMilestoneStrikeouts:
    {
        // The priority is the reverse of walks: the pitcher is checked first, and the batter only
        // if the pitcher took nothing or there is no pitcher.
        Stats_tDBForm* pit = FieldingPitcher();
        bool bTaken = false;
        if (pit != nullptr)
        {
            const int iCareer = Career(Stats_GetCareerPitcherSOs, pit);
            // Pitching strikeout milestones fall at 2000, 3000 and so on. The milestone is tried
            // before the records, and whichever step succeeds sets bTaken.
            bTaken = Milestone(pit, iCareer, 2000, 1000, Hud_kMilestone_SOs,
                               Season_kNews_Milestone_Strikeouts) ||
                     Pitching(pit, pit->s16PSTAT_SO, iCareer, _kPitchingStrikeouts,
                              Season_kNews_Record_PitcherSOs, _kPitchingCareerStrikeouts,
                              Season_kNews_Career_Record_PitcherSOs);
        }
        // Striking out has records for the batter but no milestone, so the two record steps are
        // chained directly instead of going through Batting.
        if (!bTaken && p != nullptr)
        {
            (void)(BatSeason(p, _kBattingStrikeouts, p->s16STAT_SO,
                             Season_kNews_Record_Strikeouts) ||
                   BatCareer(p, _kBattingCareerStrikeouts, Career(Stats_GetCareerSOs, p),
                             Season_kNews_Career_Record_Strikeouts));
        }
        break;
    }
    case GStats_kMilestoneInnings:
        // Here the entry's own player is the pitcher being checked, not the one FieldingPitcher
        // would give. Milestones fall at 3000, 4000 innings and so on.
        if (p != nullptr)
        {
            const int iCareer = Career(Stats_GetCareerIPs, p);
            (void)(Milestone(p, iCareer, 3000, 1000, Hud_kMilestone_IP,
                             Season_kNews_Milestone_Innings) ||
                   Pitching(p, p->s16PSTAT_IP_, iCareer, _kPitchingInnings,
                            Season_kNews_Record_Innings, _kPitchingCareerInnings,
                            Season_kNews_Career_Record_Innings));
        }
        break;
    // As with walks, the conditional keeps a null player from being read; Batting then answers
    // false for it.
    case GStats_kMilestoneAtBats: Batting(p, p ? p->s16STAT_AB : 0, kAtBats); break;
    case GStats_kMilestoneRuns: Batting(p, p ? p->s16STAT_R : 0, kRuns); break;
    case GStats_kMilestoneRBI: Batting(p, p ? p->s16STAT_RBI : 0, kRBI); break;
    case GStats_kMilestoneSB: Batting(p, p ? p->s8STAT_SB : 0, kStolenBases); break;
    }
}

// Each decision adds the entry's count to both the season and the career figure before comparing.
// A pitcher with 99 career wins and 1 in the entry is checked at 100, which fires the milestone.
// Calling this after the game has been added to the season fields would count the decision twice.
void GStats_CheckPitchingDecision(GStats_tPitchingDecision eDecision,
                                  GStats_tPlayerStatGatherInfo* pEntry)
{
    Stats_tDBForm* p = GStats_GetEntryStats(pEntry);
    if (!GStats_RecordsAreKept() || p == nullptr)
    {
        return;
    }
    const auto key = static_cast<Stats_tAccessKey>(0);
    switch (eDecision)
    {
    case GStats_kDecisionSave:
    {
        // The sum is kept because two steps need it: the milestone at 100, 200, 300 saves and so
        // on, and the career record.
        const int iCareer = static_cast<int>(Stats_GetCareerSaves(p, key)) + pEntry->nPSTAT_SV;
        (void)(Milestone(p, iCareer, 100, 100, Hud_kMilestone_Saves,
                         Season_kNews_Milestone_Saves) ||
               Pitching(p, p->s8PSTAT_SV + pEntry->nPSTAT_SV, iCareer, _kPitchingSaves,
                        Season_kNews_Record_Saves, _kPitchingCareerSaves,
                        Season_kNews_Career_Record_Saves));
        break;
    }
    case GStats_kDecisionLoss:
        // Losses have no milestone, and as with the other kinds the higher number takes the
        // record.
        Pitching(p, p->s8PSTAT_L + pEntry->nPSTAT_L,
                 static_cast<int>(Stats_GetCareerLoses(p, key)) + pEntry->nPSTAT_L, _kPitchingLoses,
                 Season_kNews_Record_Loses, _kPitchingCareerLoses,
                 Season_kNews_Career_Record_Loses);
        break;
    case GStats_kDecisionWin:
    {
        // Milestones fall at 100, 150, 200 wins and so on, closer together than for saves.
        const int iCareer = static_cast<int>(Stats_GetCareerWins(p, key)) + pEntry->nPSTAT_W;
        (void)(Milestone(p, iCareer, 100, 50, Hud_kMilestone_Wins, Season_kNews_Milestone_Wins) ||
               Pitching(p, p->s8PSTAT_W + pEntry->nPSTAT_W, iCareer, _kPitchingWins,
                        Season_kNews_Record_Wins, _kPitchingCareerWins,
                        Season_kNews_Career_Record_Wins));
        break;
    }
    case GStats_kDecisionCompleteGame:
        Pitching(p, p->s8PSTAT_CG + pEntry->nPSTAT_CG,
                 static_cast<int>(Stats_GetCareerCGs(p, key)) + pEntry->nPSTAT_CG,
                 _kPitchingCompleteGames, Season_kNews_Record_CGs, _kPitchingCareerCompleteGames,
                 Season_kNews_Career_Record_CGs);
        break;
    case GStats_kDecisionShutout:
        Pitching(p, p->s8PSTAT_SHO + pEntry->nPSTAT_SHO,
                 static_cast<int>(Stats_GetCareerShutouts(p, key)) + pEntry->nPSTAT_SHO,
                 _kPitchingShutouts, Season_kNews_Record_SHOs, _kPitchingCareerShutouts,
                 Season_kNews_Career_Record_SHOs);
        break;
    }
}

// One counter, s8GEN_STREAKS, holds the hitting streak for players at other positions than 1 and
// the winning streak for pitchers who get a decision. The player record is written without a null
// test, so the caller must pass a valid one. Call it once per applied game, since each call can
// lengthen the streak.
void GStats_NewsOfAppliedGame(const GStats_tPlayerStatGatherInfo& e, Stats_tDBForm* p)
{
    // The streak counters themselves stop with the regular season; the news and the record
    // book need a current season as well.
    if (Season_SeasonIsOver())
    {
        return;
    }
    const bool bNews = GStats_RecordsAreKept();
    // Position 1 is left out of both batting branches, so a pitcher's hits or hitless at-bats
    // cannot disturb his winning streak in the shared counter.
    if (e.iPosition != 1 && e.nSTAT_H > 0)
    {
        // The counter is 8 bits wide and stops at 127; one more step would not fit and would turn
        // it negative.
        p->s8GEN_STREAKS =
            static_cast<int8_t>(p->s8GEN_STREAKS < INT8_MAX ? p->s8GEN_STREAKS + 1 : INT8_MAX);
        const int s = p->s8GEN_STREAKS;
        // News comes at 15, stays quiet from 16 to 19, and then comes for every game from 20 on.
        if (bNews && (s == 15 || s >= 20))
        {
            News(Season_kNews_HittingStreak, p, s);
        }
        const Season_tSingleSeasonRecord* r = Season_GetSeasonBattingRecord(_kBattingHittingStreak);
        // The setter comes last because it writes to the book: it must not run unless records are
        // kept and the streak is longer than the entry. Its answer then decides the news.
        if (bNews && r != nullptr && s > r->iValue &&
            Season_SetSeasonBattingRecord(_kBattingHittingStreak, p->aGEN_NAME, Franchise_GetYear(),
                                          s))
        {
            News(Season_kNews_Record_HittingStreak, p, s);
        }
    }
    else if (e.iPosition != 1 && e.nSTAT_AB > 0)
    {
        // Reached with at-bats but no hit. A game without an at-bat, such as one with walks alone,
        // matches neither branch and leaves the streak as it was.
        p->s8GEN_STREAKS = 0;
    }
    // Stands apart from the streak branches, so it applies at any position.
    if (bNews && e.nSTAT_HR >= 3)
    {
        News(Season_kNews_ThreeOrMore_HomeRuns, p, e.nSTAT_HR);
    }
    if (e.nPSTAT_W > 0)
    {
        // A win adds one and a loss further down clears the counter; a game with neither leaves it
        // unchanged.
        p->s8GEN_STREAKS =
            static_cast<int8_t>(p->s8GEN_STREAKS < INT8_MAX ? p->s8GEN_STREAKS + 1 : INT8_MAX);
        const int s = p->s8GEN_STREAKS;
        // From the fifth straight win on, each further win is news again.
        if (bNews && s >= 5)
        {
            News(Season_kNews_PitchingStreak, p, s);
        }
        const Season_tSingleSeasonRecord* r = Season_GetSeasonPitchingRecord(_kPitchingWinStreak);
        if (bNews && r != nullptr && s > r->iValue &&
            Season_SetSeasonPitchingRecord(_kPitchingWinStreak, p->aGEN_NAME, Franchise_GetYear(),
                                           s))
        {
            News(Season_kNews_Record_PitchingStreak, p, s);
        }
        if (bNews && e.nPSTAT_CG > 0)
        {
            // The branches run from the narrowest case outwards, and one game gives at most one of
            // these items. No hits with one walk fails the first two tests and becomes a
            // no-hitter, even without a run. Three hits and no runs is a shutout; three hits and
            // one run gives no news. The value is 0 because these items carry no count.
            if (e.nPSTAT_ER == 0 && e.nPSTAT_H == 0 && e.nPSTAT_BB == 0)
            {
                News(Season_kNews_PerfectGame, p, 0);
            }
            else if (e.nPSTAT_H > 0 && e.nPSTAT_R == 0)
            {
                News(Season_kNews_Shutout, p, 0);
            }
            else if (e.nPSTAT_H == 0)
            {
                News(Season_kNews_NoHitter, p, 0);
            }
        }
    }
    else if (e.nPSTAT_L > 0)
    {
        // A loss ends the streak at whatever position the entry holds.
        p->s8GEN_STREAKS = 0;
    }
}
