// Derived statistics, qualification, display and award ratings (see StatsDerived.h).

#include "src/stats/StatsDerived.h"
#include "src/core/math/Saturate.h"

#include <limits>
#include <algorithm>
#include <cstring>

#include "src/season/Season.h"
#include "src/season/SeasonServices.h"
#include "src/season/Simulation.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsAttributes.h"
#include "src/stats/StatsCareer.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/StatsViews.h"

namespace
{
// The position code 1 decides between pitcher and batter rules in the qualification, award and
// grade code below, so a change here shifts those results together.
bool _IsPitcher(const Stats_tDBForm* p)
{
    return p->s8GEN_POSITION == 1;
}

// Accepts team indices from 0 up to STATS_TEAM_CLUB_CNT - 1. A negative index, or one at or past
// the count, is not a club, and the qualification checks then turn the player down.
bool _IsClub(int iTeam)
{
    return iTeam >= 0 && iTeam < STATS_TEAM_CLUB_CNT;
}

// Innings are kept as whole innings plus leftover thirds. This joins them into one count of thirds
// so that later sums stay exact: 6 innings and a fraction of 2 give 6 * 3 + 2 = 20. Divide by 3 to
// get innings back.
int _IP3(const Stats_tDBForm* p)
{
    return p->s16PSTAT_IP_ * 3 + p->s8PSTAT_IP_FRAC;
}

// Games of the player's club (0 without a team record).
int _TeamGames(const Stats_tDBForm* p)
{
    const Stats_tTeamDBForm* t = Stats_TeamDB_GetTeam(p->s8GEN_TEAMINX);
    return t ? t->s16STAT_G : 0;
}

// The clamp to 0..9 matters beyond the arithmetic: Stats_CheckPitcherQual uses the result as an
// index into a table of ten entries.
int _GameLength()
{
    return std::clamp(Preg_ShellGameSettings.iGameLength, 0, 9);
}

// The hit total already counts each extra-base hit once, so a double adds 1 more base, a triple 2
// and a home run 3. Ten hits with 2 doubles, 1 triple and 1 home run give 10 + 2 + 2 + 3 = 17.
int _TotalBases(const Stats_tDBForm* p)
{
    return p->s16STAT_H + p->s8STAT_2B + 2 * p->s8STAT_3B + 3 * p->s8STAT_HR;
}

// ---- batting -------------------------------------------------------------------------------

intptr_t _GetOPS(Stats_tDBForm* p, Stats_tAccessKey k)
{
    return Stats_GetSluggingPcnt(p, k) + Stats_GetOnBasePcnt(p, k);
}
// The record holds totals and the part against left-handers, so the right-handed part is found by
// subtraction. Stats_GetBAverageVsRHP splits the same way.
intptr_t _GetAB_VS_RHP(Stats_tDBForm* p, Stats_tAccessKey)
{
    return p->s16STAT_AB - p->s16STAT_AB_VS_LHP;
}
intptr_t _GetH_VS_RHP(Stats_tDBForm* p, Stats_tAccessKey)
{
    return p->s16STAT_H - p->s8STAT_H_VS_LHP;
}
intptr_t _GetTotalBases(Stats_tDBForm* p, Stats_tAccessKey)
{
    return _TotalBases(p);
}
// Left on base, double plays, holds and wild pitches are not counted by the box score: the
// screens show fixed values.
intptr_t _GetLOB(Stats_tDBForm*, Stats_tAccessKey)
{
    return 96;
}
intptr_t _GetGIDP(Stats_tDBForm*, Stats_tAccessKey)
{
    return 11;
}
intptr_t _GetHolds(Stats_tDBForm*, Stats_tAccessKey)
{
    return 10;
}
intptr_t _GetWildPitches(Stats_tDBForm*, Stats_tAccessKey)
{
    return 6;
}
// Also a fixed value, the same for each player whatever the record says.
float _GetInningsPerStart(Stats_tDBForm*, Stats_tAccessKey)
{
    return 5.3f;
}

// ---- pitching ------------------------------------------------------------------------------

float _GetInningsPitchedPerGame(Stats_tDBForm* p, Stats_tAccessKey)
{
    if (p->s16STAT_G < 1)
        return 0.0f;
    return (static_cast<float>(_IP3(p)) / 3.0f) / static_cast<float>(p->s16STAT_G);
}
// Hits plus walks divided by innings, with the thirds turned back into innings first. 8 hits and 4
// walks over 30 thirds give 12 / 10 = 1.2. A pitcher without an out on record reads as 0 instead
// of dividing by zero.
float _GetWalksPlusHitsPerInning(Stats_tDBForm* p, Stats_tAccessKey)
{
    const int iIP3 = _IP3(p);
    if (iIP3 == 0)
        return 0.0f;
    return static_cast<float>(p->s16PSTAT_H + p->s16PSTAT_BB) / (static_cast<float>(iIP3) / 3.0f);
}
// Needs no check for zero at-bats of its own, because Stats_Thousandths returns 0 for a zero
// denominator.
intptr_t _GetBattingAverageAgainst(Stats_tDBForm* p, Stats_tAccessKey)
{
    return Stats_Thousandths(static_cast<float>(p->s16PSTAT_H), static_cast<float>(p->s16PSTAT_AB));
}
// Without a walk the ratio has no finite value and is reported as 0, so such a pitcher ranks with
// those who have no strikeouts, not at the top.
float _GetStrikeOutsPerWalk(Stats_tDBForm* p, Stats_tAccessKey)
{
    return p->s16PSTAT_BB < 1
               ? 0.0f
               : static_cast<float>(p->s16PSTAT_SO) / static_cast<float>(p->s16PSTAT_BB);
}
// Every save opportunity that did not end in a save counts as blown: 45 opportunities and 40 saves
// give 5.
intptr_t _GetBlownSaves(Stats_tDBForm* p, Stats_tAccessKey)
{
    return p->s8PSTAT_SVO - p->s8PSTAT_SV;
}
float _GetBlownSavePercentage(Stats_tDBForm* p, Stats_tAccessKey)
{
    return p->s8PSTAT_SVO < 1 ? 0.0f
                              : static_cast<float>(p->s8PSTAT_SVO - p->s8PSTAT_SV) /
                                    static_cast<float>(p->s8PSTAT_SVO);
}

// ---- fielding ------------------------------------------------------------------------------

intptr_t _GetFieldingOpportunities(Stats_tDBForm* p, Stats_tAccessKey)
{
    return p->s16FSTAT_PO + p->s16FSTAT_ASSIST + p->s8FSTAT_ERR;
}
// Chances handled without an error over all chances, in thousandths. 190 putouts and assists with
// 10 errors give 190 / 200 = 950, and a player without chances gets 0.
intptr_t _GetFieldingPercentage(Stats_tDBForm* p, Stats_tAccessKey)
{
    return Stats_Thousandths(
        static_cast<float>(p->s16FSTAT_PO + p->s16FSTAT_ASSIST),
        static_cast<float>(p->s16FSTAT_PO + p->s16FSTAT_ASSIST + p->s8FSTAT_ERR));
}
// Averages three fielding skills, then scales the result by a percentage for the position, which
// is derived from the key. Skills of 80, 70 and 60 average 70, and a position value of 50 makes
// that 35. Both divisions drop the remainder.
intptr_t _GetDefRating(Stats_tDBForm* p, Stats_tAccessKey iKey)
{
    const int iBase =
        (p->s8FIELDING_CATCHING + p->s8FIELDING_RANGE + p->s8FIELDING_ARM_STRENGTH) / 3;
    // The position is the key minus 114, so this offset has to move along with the
    // Stats_kPlayer_DefRating_ keys that Stats_DerivedIntAccessor routes here.
    return iBase * Stats_GetDefRatingPerPosition(p, iKey - 114) / 100;
}
intptr_t _GetPitcherDefRating(Stats_tDBForm*, Stats_tAccessKey)
{
    return 0;
}

// ---- roster, role and health ---------------------------------------------------------------

intptr_t _IsOnStartingRoster(Stats_tDBForm* p, Stats_tAccessKey)
{
    return (p->s8HITTING_LINEUP_VS_LHP != 0 || p->s8HITTING_LINEUP_VS_RHP != 0 ||
            p->s8HITTING_LINEUP_VS_LHP_DH != 0 || p->s8HITTING_LINEUP_VS_RHP_DH != 0)
               ? 1
               : 0;
}
// Turns the role letter into a number that orders a staff. The values matter relative to each
// other, and an unknown letter gets 0, below the rest.
intptr_t _GetPitcherTypeSortValue(Stats_tDBForm* p, Stats_tAccessKey)
{
    switch (p->cPITCH_ROLE)
    {
    // A lower place in the rotation gives a higher value: first gives 15, fifth gives 11. A
    // starter without a place gets 10, which still keeps him above the 9 of role 'L'.
    case 'S': return p->s8STARTING_PITCHING_ORDER == 0 ? 10 : 16 - p->s8STARTING_PITCHING_ORDER;
    case 'L': return 9;
    case 'M': return 8;
    case 'U': return 7;
    case 'R': return 6;
    case 'C': return 1;
    default: return 0;
    }
}
// Serves two keys in _aIntRows, 160 and 161, with the same result. Letters other than 'R' and 'S'
// give 0.
intptr_t _GetPitcherSuggestedRole(Stats_tDBForm* p, Stats_tAccessKey)
{
    return p->cPITCH_SUGGESTED_ROLE == 'R' ? 1 : (p->cPITCH_SUGGESTED_ROLE == 'S' ? 2 : 0);
}
intptr_t _GetInjuryRating(Stats_tDBForm* p, Stats_tAccessKey)
{
    return (Stats_GetInjuryAttribute(p, Stats_kInjuryAttrType_General) +
            Stats_GetInjuryAttribute(p, Stats_kInjuryAttrType_Serious)) /
           2;
}
intptr_t _IGetHealth(Stats_tDBForm* p, Stats_tAccessKey)
{
    return Stats_IGetHealth(p);
}

// Picks the backup and start percentage that fit the current game from two season-wide flags, not
// from the player: whether the designated hitter is in use and whether the opposing pitcher is
// right-handed. Both outputs are written on every path, so callers may leave them uninitialised.
void _Situation(const Stats_tDBForm* p, int* piBackup, int* piPercent)
{
    const bool bDH = Season_IsDesignatedHitter() != 0;
    const bool bRighty = Season_IsRightyPitcher() != 0;
    if (bDH)
    {
        *piBackup = bRighty ? p->s16GEN_BACKUP_VS_RHP_DH : p->s16GEN_BACKUP_VS_LHP_DH;
        *piPercent = bRighty ? p->s8GEN_PERCENT_START_VS_RHP_DH : p->s8GEN_PERCENT_START_VS_LHP_DH;
    }
    else
    {
        *piBackup = bRighty ? p->s16GEN_BACKUP_VS_RHP : p->s16GEN_BACKUP_VS_LHP;
        *piPercent = bRighty ? p->s8GEN_PERCENT_START_VS_RHP : p->s8GEN_PERCENT_START_VS_LHP;
    }
}
// Returns a string pointer carried in the intptr_t of the common accessor signature, so the caller
// has to know that this key yields text. The name sits in one static buffer that the next
// successful call overwrites; copy it before asking for another player.
intptr_t _GetBackupName(Stats_tDBForm* p, Stats_tAccessKey)
{
    static char aszName[sizeof(p->aGEN_INITIAL_) + 1];
    int iBackup, iPercent;
    _Situation(p, &iBackup, &iPercent);
    // Pitchers, a negative backup ID and a starter who takes 100 percent or more of the games have
    // no backup to show, so the lookup is skipped.
    if (_IsPitcher(p) || iBackup < 0 || iPercent >= 100)
        return reinterpret_cast<intptr_t>(" - ");
    const Stats_tDBForm* pBackup = Stats_GetPlayerByID(iBackup);
    // A backup ID that names nobody in the view shows as no backup.
    if (pBackup == nullptr)
        return reinterpret_cast<intptr_t>(" - ");
    // The name field is copied at its full size and may fill it completely, which is why the
    // buffer has one extra byte for the terminator written next.
    std::memcpy(aszName, pBackup->aGEN_INITIAL_, sizeof(pBackup->aGEN_INITIAL_));
    aszName[sizeof(pBackup->aGEN_INITIAL_)] = 0;
    return reinterpret_cast<intptr_t>(aszName);
}
// Gives the share left over by the start percentage: 75 yields 25, and at 100 it yields 0, where
// _GetBackupName shows a dash as well.
intptr_t _GetPlayingPct(Stats_tDBForm* p, Stats_tAccessKey)
{
    if (_IsPitcher(p))
        return 0;
    int iBackup, iPercent;
    _Situation(p, &iBackup, &iPercent);
    return 100 - iPercent;
}

// ---- display ratings -----------------------------------------------------------------------

int _Bias(Stats_tDBForm* p, int v, int bPitcher)
{
    return Scout_BiasDisplay(v, p->s8GEN_AGE, bPitcher, p);
}

// {key, left-side field, right-side field, which: 0 both, 1 right, 2 left}
intptr_t _Display(Stats_tDBForm* p, int iLeft, int iRight, int iWhich, int bPitcher)
{
    if (iWhich == 1)
        return _Bias(p, iRight, bPitcher);
    if (iWhich == 2)
        return _Bias(p, iLeft, bPitcher);
    // The combined rating weighs the right side three times as much as the left: 60 left and 80
    // right give (60 + 240) / 4 = 75. For pitchers the blend is made first and biased once.
    if (bPitcher)
        return _Bias(p, (iLeft + 3 * iRight) / 4, 1);
    // For batters each side is biased on its own before blending with the same 1 to 3 weights. The
    // order differs from the pitcher case, so rounding in the bias can give a different result
    // from the same inputs.
    return (_Bias(p, iLeft, 0) + 3 * _Bias(p, iRight, 0)) >> 2;
}

// Maps each batter rating key to its stored fields. Paired skills go through _Display, where the
// fourth argument selects the blend (0), right (1) or left (2); skills with a single field go
// straight to _Bias. A key without a case yields 0.
intptr_t _GetDisplayRating(Stats_tDBForm* p, Stats_tAccessKey iKey)
{
    switch (iKey)
    {
    case Stats_kPlayer_Rating_Avg: return _Display(p, p->s8HITTING_LHP, p->s8HITTING_RHP, 0, 0);
    case Stats_kPlayer_Rating_Avg_RHP: return _Display(p, p->s8HITTING_LHP, p->s8HITTING_RHP, 1, 0);
    case Stats_kPlayer_Rating_Avg_LHP: return _Display(p, p->s8HITTING_LHP, p->s8HITTING_RHP, 2, 0);
    case Stats_kPlayer_Rating_2B: return _Display(p, p->s8HITTING_2B_L, p->s8HITTING_2B_R, 0, 0);
    case Stats_kPlayer_Rating_2B_RHP:
        return _Display(p, p->s8HITTING_2B_L, p->s8HITTING_2B_R, 1, 0);
    case Stats_kPlayer_Rating_2B_LHP:
        return _Display(p, p->s8HITTING_2B_L, p->s8HITTING_2B_R, 2, 0);
    case Stats_kPlayer_Rating_3B: return _Display(p, p->s8HITTING_3B_L, p->s8HITTING_3B_R, 0, 0);
    case Stats_kPlayer_Rating_3B_RHP:
        return _Display(p, p->s8HITTING_3B_L, p->s8HITTING_3B_R, 1, 0);
    case Stats_kPlayer_Rating_3B_LHP:
        return _Display(p, p->s8HITTING_3B_L, p->s8HITTING_3B_R, 2, 0);
    case Stats_kPlayer_Rating_HR: return _Display(p, p->s8HITTING_HR_L, p->s8HITTING_HR_R, 0, 0);
    case Stats_kPlayer_Rating_HR_RHP:
        return _Display(p, p->s8HITTING_HR_L, p->s8HITTING_HR_R, 1, 0);
    case Stats_kPlayer_Rating_HR_LHP:
        return _Display(p, p->s8HITTING_HR_L, p->s8HITTING_HR_R, 2, 0);
    case Stats_kPlayer_Rating_Power:
        return _Display(p, p->s8HITTING_POWER_LHP, p->s8HITTING_POWER_RHP, 0, 0);
    case Stats_kPlayer_Rating_Power_RHP:
        return _Display(p, p->s8HITTING_POWER_LHP, p->s8HITTING_POWER_RHP, 1, 0);
    case Stats_kPlayer_Rating_Power_LHP:
        return _Display(p, p->s8HITTING_POWER_LHP, p->s8HITTING_POWER_RHP, 2, 0);
    case Stats_kPlayer_Rating_Speed: return _Bias(p, p->s8RUNNING_SPEED, 0);
    case Stats_kPlayer_Rating_Stealing: return _Bias(p, p->s8GEN_STEALING, 0);
    case Stats_kPlayer_Rating_Running_Aggressiveness:
        return _Bias(p, p->s8RUNNING_AGRESSIVENESS, 0);
    case Stats_kPlayer_Rating_Bunt: return _Bias(p, p->s8HITTING_BUNTING, 0);
    case Stats_kPlayer_Rating_Bunt_For_Hit: return _Bias(p, p->s8HITTING_BUNTING_FOR_HIT, 0);
    case Stats_kPlayer_Rating_BB: return _Bias(p, p->s8HITTING_BB, 0);
    case Stats_kPlayer_Rating_K: return _Bias(p, p->s8HITTING_SO, 0);
    default: return 0;
    }
}

// The pitcher counterpart of _GetDisplayRating, with left and right now meaning the batter's side.
// The last argument of 1 makes _Display blend before biasing.
intptr_t _GetPitcherRating(Stats_tDBForm* p, Stats_tAccessKey iKey)
{
    switch (iKey)
    {
    case Stats_kPitcher_Rating_Avg:
        return _Display(p, p->s8PITCH_AGAINST_LHB, p->s8PITCH_AGAINST_RHB, 0, 1);
    case Stats_kPitcher_Rating_Avg_RHB:
        return _Display(p, p->s8PITCH_AGAINST_LHB, p->s8PITCH_AGAINST_RHB, 1, 1);
    case Stats_kPitcher_Rating_Avg_LHB:
        return _Display(p, p->s8PITCH_AGAINST_LHB, p->s8PITCH_AGAINST_RHB, 2, 1);
    case Stats_kPitcher_Rating_2B: return _Display(p, p->s8PITCHING_2B_L, p->s8PITCHING_2B_R, 0, 1);
    case Stats_kPitcher_Rating_2B_RHB:
        return _Display(p, p->s8PITCHING_2B_L, p->s8PITCHING_2B_R, 1, 1);
    case Stats_kPitcher_Rating_2B_LHB:
        return _Display(p, p->s8PITCHING_2B_L, p->s8PITCHING_2B_R, 2, 1);
    case Stats_kPitcher_Rating_HR: return _Display(p, p->s8PITCHING_HR_L, p->s8PITCHING_HR_R, 0, 1);
    case Stats_kPitcher_Rating_HR_RHB:
        return _Display(p, p->s8PITCHING_HR_L, p->s8PITCHING_HR_R, 1, 1);
    case Stats_kPitcher_Rating_HR_LHB:
        return _Display(p, p->s8PITCHING_HR_L, p->s8PITCHING_HR_R, 2, 1);
    case Stats_kPitcher_Rating_BB: return _Bias(p, p->s8PITCHING_BB, 1);
    case Stats_kPitcher_Rating_K: return _Bias(p, p->s8PITCHING_SO, 1);
    default: return 0;
    }
}

// ---- award ratings -------------------------------------------------------------------------

float _Rating(const Stats_tDBForm* p)
{
    return static_cast<float>(p->s8GEN_RATING);
}

// Weighted sum of batting results plus a little overall rating. With 180 hits in 600 at-bats, 30
// HR, 100 RBI, 100 runs, 60 walks, 100 strikeouts, 10 steals, 5 caught, 5 hit by pitch and rating
// 80 the sum is 594, and 0.9 of it truncates to 534. A negative team index scores 0.
intptr_t _MVP(Stats_tDBForm* p, bool bSilverSlugger)
{
    if (p->s8GEN_TEAMINX < 0)
        return 0;
    const float fA = static_cast<float>(
        Stats_Thousandths(static_cast<float>(p->s16STAT_H), static_cast<float>(p->s16STAT_AB)));
    // The Silver Slugger variant leaves baserunning out: steals become a constant 2 and times
    // caught stealing cost nothing. The player in the example above then sums to 581 and scores
    // 522.
    const float fSB = bSilverSlugger ? 2.0f : 2.0f * p->s8STAT_SB;
    const float fCS = bSilverSlugger ? 0.0f : static_cast<float>(p->s8STAT_CS);
    const float f = fSB + p->s8STAT_HBP + 2.0f * p->s16STAT_R + p->s16STAT_BB + _Rating(p) / 10.0f +
                    p->s16STAT_H / 5.0f + fA / 5.0f + 2.0f * p->s8STAT_HR + 2.0f * p->s16STAT_RBI -
                    0.5f * p->s16STAT_SO - fCS;
    return static_cast<intptr_t>(0.9f * f);
}
intptr_t _GetMVPRating(Stats_tDBForm* p, Stats_tAccessKey)
{
    return _MVP(p, false);
}
intptr_t _GetSilverSluggerRating(Stats_tDBForm* p, Stats_tAccessKey)
{
    return _MVP(p, true);
}

// Scores pitchers who have thrown enough for the part of the season their team has played; the
// others fall back to a token value from their overall rating.
intptr_t _GetPitcherOfYearRating(Stats_tDBForm* p, Stats_tAccessKey)
{
    if (p->s8GEN_TEAMINX < 0)
        return 0;
    // The games played so far are estimated from the season length and the team's share of it. The
    // floor of 1 keeps the division below valid before the first game.
    const int iG = std::max(1, static_cast<int>(static_cast<float>(Season_GetSeasonLength()) *
                                                Season_GetPercentSeasonTeam(p->s8GEN_TEAMINX)));
    const int iIP = p->s16PSTAT_IP_;
    // At 162 games the limit falls between 69 and 70 whole innings (69 / 162 = 0.426, 70 / 162 =
    // 0.432). The test for more than zero innings also protects the integer division by iIP in the
    // sum.
    if (static_cast<float>(iIP) / static_cast<float>(iG) > 0.43f && iIP > 0)
    {
        const float fInnings = static_cast<float>(_IP3(p)) / 3.0f;
        const float fERA =
            fInnings == 0.0f ? 0.0f : 9.0f * static_cast<float>(p->s16PSTAT_ER) / fInnings;
        const float fSO = static_cast<float>(p->s16PSTAT_SO);
        // ERA weighs most: 3.00 adds 10 * (5 - 3) = 20, or 160 after the factor 8, while an ERA
        // above 5 takes points away. The last term counts whole strikeouts per inning: 200 in 180
        // innings add 5 before the factor, 150 in 180 add nothing.
        const float f = fSO / 8.0f + 8.0f * (p->s8PSTAT_SV / 2.3f + p->s8PSTAT_CG +
                                             1.8f * p->s8PSTAT_W + 10.0f * (5.0f - fERA) -
                                             0.5f * p->s8PSTAT_L + 2.5f * p->s8PSTAT_SHO +
                                             5.0f * static_cast<float>(p->s16PSTAT_SO / iIP));
        return static_cast<intptr_t>(f);
    }
    // Truncation leaves little here: ratings from 50 to 99 give 1, lower ones 0.
    return static_cast<intptr_t>(_Rating(p) / 50.0f);
}

// Excludes batters and starters. Saves earn 3 and blown saves cost 2: 3 wins, 2 losses, 40 saves
// in 45 chances and rating 80 give 6 + 8 + 120 - 10 - 4 = 120.
intptr_t _GetRelieverOfYearRating(Stats_tDBForm* p, Stats_tAccessKey)
{
    if (!_IsPitcher(p) || p->cPITCH_ROLE == 'S')
        return 0;
    return 2 * p->s8PSTAT_W + p->s8GEN_RATING / 10 + 3 * p->s8PSTAT_SV -
           2 * (p->s8PSTAT_SVO - p->s8PSTAT_SV) - 2 * p->s8PSTAT_L;
}

// Filters by career length and earlier playing time, then hands eligible players to the pitcher or
// MVP rating, whose team check applies as well. Fewer than 4 career years and fewer than 50 career
// innings or 130 career at-bats are required.
intptr_t _GetRookieYearRating(Stats_tDBForm* p, Stats_tAccessKey k)
{
    if (p->s8GEN_CAREER_NUM_YEARS >= 4)
        return 0;
    if (_IsPitcher(p))
        return p->s16GEN_CAREER_TOTAL_IP_SB < 50 ? _GetPitcherOfYearRating(p, k) : 0;
    return p->s16GEN_CAREER_TOTAL_W_AB < 130 ? _GetMVPRating(p, k) : 0;
}

// Starts from two fielding skills and adds the season's fielding record once the player has had
// enough chances per game.
intptr_t _GetGoldGloveRating(Stats_tDBForm* p, Stats_tAccessKey)
{
    if (p->s8GEN_TEAMINX < 0)
        return 0;
    const int iG = static_cast<int>(static_cast<float>(Season_GetSeasonLength()) *
                                    Season_GetPercentSeasonTeam(p->s8GEN_TEAMINX));
    // No share of the season played: the chances per game read as 0.
    const float fPerGame =
        iG == 0 ? 0.0f : static_cast<float>(p->s16FSTAT_OPP) / static_cast<float>(iG);
    const int iBase = p->s8FIELDING_ACCURACY / 10 + p->s8FIELDING_CATCHING / 10;
    // Too few chances per game leave just the skill part, so a perfect percentage over a handful
    // of plays cannot win. Pitchers field fewer balls and have the lower limit. The comparison
    // includes equality, so no chances at all also ends here.
    if (fPerGame <= (_IsPitcher(p) ? 0.1f : 0.5f))
        return iBase;
    const int iC = p->s16FSTAT_PO + p->s16FSTAT_ASSIST + p->s8FSTAT_ERR;
    // Accuracy 85 and catching 78 give a base of 8 + 7 = 15. With 400 chances and 8 errors the
    // percentage adds 980 and the volume 400 / 5 = 80, for 1075 in total.
    return iBase +
           Stats_Thousandths(static_cast<float>(iC - p->s8FSTAT_ERR), static_cast<float>(iC)) +
           iC / 5;
}

// Builds one sort number from votes, overall rating and a tie-breaker. What counts depends on
// whether votes exist and whether the season has begun.
intptr_t _GetAllStarRating(Stats_tDBForm* p, Stats_tAccessKey)
{
    int iSum = 0;
    // Weights each of the 24 name bytes by its index to get a number that varies between players
    // yet stays the same from call to call. Sorting on it therefore gives a repeatable order. The
    // first byte has weight 0.
    for (int i = 0; i < 24; ++i)
        iSum += i * static_cast<int8_t>(p->aGEN_NAME[i]);
    const int t = (iSum + p->s16PSTAT_H + p->s8PSTAT_2B + p->s8PSTAT_3B + p->s8PSTAT_HR) % 10000;
    const int iVotes = p->s16GEN_ALLSTAR_RATING;
    const int iRating = p->s8GEN_RATING;
    // Multiplying by 10000 keeps the tie-breaker, which stays below that, from outweighing a vote.
    // 500 votes, rating 80 and t = 1234 give 508 * 10000 + 1234 = 5081234.
    if (iVotes >= 1)
        return static_cast<intptr_t>(iVotes + iRating / 10) * 10000 + t;
    const Season_tSeason* pSeason = Season_GetCurrentSeason();
    // Without votes, a score in the first scheduled game marks the season as started, and the
    // rating is spread by the tie-breaker: rating 80 and t = 5000 give 8000 + 4000 = 12000. Before
    // that, or without a season, the plain rating is returned.
    if (pSeason != nullptr &&
        (pSeason->aSchedule[0].iVisitingScore != 0 || pSeason->aSchedule[0].iHomeScore != 0))
        return iRating * 100 + (iRating * t) / 100;
    return iRating;
}

// The same votes-plus-rating figure that _GetAllStarRating builds on, without the scaling and
// tie-breaker.
intptr_t _GetASRating(Stats_tDBForm* p, Stats_tAccessKey)
{
    return p->s16GEN_ALLSTAR_RATING + p->s8GEN_RATING / 10;
}

// ---- performance grades --------------------------------------------------------------------

int _HitLadder(float pH)
{
    static const float afStep[] = {0.35f, 0.33f, 0.315f, 0.3f,  0.275f,
                                   0.26f, 0.25f, 0.23f,  0.21f, 0.15f};
    for (int i = 0; i < 10; ++i)
        if (pH >= afStep[i])
            return 10 - i;
    return 0;
}

// Reciprocal of a probability; a probability of 0 or less is used as it stands.
float _Per(float fP)
{
    return fP > 0.0f ? 1.0f / fP : fP;
}

// Grades what a player's skills promise, as a counterpart to _GetActualPerformance. Batters
// collect points for hitting, home runs, walks, few strikeouts and speed.
intptr_t _GetExpectedPerformance(Stats_tDBForm* p, Stats_tAccessKey)
{
    // Pitchers are graded from the overall rating alone: 75 gives 30 / 1.5 = 20. A rating below 45
    // gives a negative grade or, close to 45, zero.
    if (_IsPitcher(p))
        return static_cast<intptr_t>(static_cast<float>(p->s8GEN_RATING - 45) / 1.5f);
    const float pH = Sim_GetPlayerExpectedProbability(p, Stats_kRatingType_H);
    int iSum = _HitLadder(pH);
    const float xHR = _Per(Sim_GetPlayerExpectedProbability(p, Stats_kRatingType_HR));
    static const float afHR[] = {6, 10, 15, 20, 30, 40, 50, 60, 75, 100};
    // The ladder reads attempts per home run, so lower is better: a probability of 0.04 means one
    // in 25, which first fits under 30 and earns 6 points.
    for (int i = 0; i < 10; ++i)
        if (xHR <= afHR[i])
        {
            iSum += 10 - i;
            break;
        }
    const float xBB = _Per(Sim_GetPlayerExpectedProbability(p, Stats_kRatingType_BB));
    static const float afBB[] = {4, 7, 10, 12, 18};
    for (int i = 0; i < 5; ++i)
        if (xBB <= afBB[i])
        {
            iSum += 5 - i;
            break;
        }
    // The strikeout chance is the chance of an out times the percentage of outs that are
    // strikeouts. With pH 0.25 and 20 percent, k is 0.15, about one in 6.7, which earns 1 point.
    const float k = (1.0f - pH) * static_cast<float>(p->s8HITTING_OUT_BY_KO) / 100.0f;
    if (k > 0.0f)
    {
        const float x = 1.0f / k;
        iSum += x >= 10.0f ? 4 : (x >= 7.0f ? 3 : (x >= 5.0f ? 1 : 0));
    }
    iSum += p->s8RUNNING_SPEED * 5 / 100;
    return iSum;
}

// Integer ladder that returns points for the first limit above r, so the limits must rise. With
// the home run limits below, 18 passes 7, 11 and 16, is under 21 at index 3 and earns 10 - 3 = 7.
// A value at or above the last limit earns 0.
int _LessLadder(int r, const int* aiLimit, int nCnt, int iTop)
{
    for (int i = 0; i < nCnt; ++i)
        if (r < aiLimit[i])
            return iTop - i;
    return 0;
}

// Grades the latest career row, or returns 0 if there is none. Playing-time limits are given for
// 162 games and scaled by the season length S, so shorter seasons are judged by fair shares.
intptr_t _GetActualPerformance(Stats_tDBForm* p, Stats_tAccessKey)
{
    const Stats_tCareerStats* r = Stats_GetLatestCareerStats(p);
    if (r == nullptr)
        return 0;
    // Without a current season the grade reads a full season.
    const int S = Season_GetSeasonLength() > 0 ? Season_GetSeasonLength() : 162;
    if (!_IsPitcher(p))
    {
        // The career row shares fields between batters and pitchers: s16STAT_W_AB holds at-bats
        // here and wins in the pitcher branch, and s16STAT_IP_SB holds steals here and innings
        // there. Reading them before checking the position would mix up the two.
        const int H = r->s16STAT_H, AB = r->s16STAT_W_AB, HR = r->s8STAT_CG_HR, BB = r->s16STAT_BB,
                  SO = r->s16STAT_SO, SB = r->s16STAT_IP_SB;
        int iSum = 0;
        if (H > 0 && AB > 0)
            iSum += _HitLadder(static_cast<float>(H) / static_cast<float>(AB));
        // With 20 at-bats or fewer, home runs, walks and strikeouts earn nothing, since their
        // rates would mean little.
        if (AB >= 21)
        {
            // These limits are one above those in _GetExpectedPerformance, because this ladder
            // tests "less than" on whole numbers while that one tests "at most".
            static const int aiHR[] = {7, 11, 16, 21, 31, 41, 51, 61, 76, 101};
            static const int aiBB[] = {5, 8, 11, 13, 19};
            if (HR > 0)
                iSum += _LessLadder(AB / HR, aiHR, 10, 10);
            if (BB >= 2)
                iSum += _LessLadder((AB + BB) / BB, aiBB, 5, 5);
            if (SO >= 2)
            {
                const int x = AB / SO;
                iSum += x >= 10 ? 4 : (x >= 7 ? 3 : (x >= 5 ? 1 : 0));
            }
        }
        if (AB > 0 && SB >= 2)
        {
            static const int aiSB[] = {11, 13, 16, 21, 26};
            iSum += _LessLadder(AB / SB, aiSB, 5, 5);
        }
        // The points are weighted by playing time. At S = 162, 155 hits in 500 at-bats with 25 HR,
        // 50 walks, 100 strikeouts and 20 steals earn 7 + 7 + 2 + 1 + 1 = 18, and the factor 1.1
        // makes that 19 after truncation. With S = 81 the limit of 600 becomes 300.
        float f = 0.4f;
        if (AB >= 600 * S / 162)
            f = 1.2f;
        else if (AB >= 500 * S / 162)
            f = 1.1f;
        else if (AB >= 400 * S / 162)
            f = 1.0f;
        else if (AB >= 300 * S / 162)
            f = 0.85f;
        else if (AB >= 150 * S / 162)
            f = 0.65f;
        return static_cast<intptr_t>(static_cast<float>(iSum) * f);
    }
    // Pitchers add up points for ERA, strikeouts per inning, win share and saves. Unlike the
    // batter's sum, theirs is returned without a playing-time factor.
    const int IP = r->s16STAT_IP_SB, ER = r->s16STAT_ER_RUNS, SO = r->s16STAT_SO,
              W = r->s16STAT_W_AB, L = r->s8STAT_L_2B, SV = r->s8STAT_SV_3B;
    int iSum = 0;
    if (IP >= 3)
    {
        // Uses whole innings from the career row. 60 earned runs in 180 innings are 3.00, first
        // under 3.05 at index 7, for 20 - 7 = 13 points.
        const float fERA = 9.0f * static_cast<float>(ER) / static_cast<float>(IP);
        static const float afERA[] = {2.0f,  2.15f, 2.3f, 2.45f, 2.6f, 2.75f, 2.9f,
                                      3.05f, 3.2f,  3.4f, 3.6f,  3.8f, 4.0f,  4.2f,
                                      4.4f,  4.6f,  4.8f, 5.0f,  5.2f, 5.4f};
        for (int i = 0; i < 20; ++i)
            if (fERA < afERA[i])
            {
                iSum += 20 - i;
                break;
            }
        const float fK = static_cast<float>(SO) / static_cast<float>(IP);
        static const float afK[] = {1.44f, 1.22f, 1.0f,  0.88f, 0.77f,
                                    0.66f, 0.61f, 0.55f, 0.5f,  0.44f};
        for (int i = 0; i < 10; ++i)
            if (fK > afK[i])
            {
                iSum += 10 - i;
                break;
            }
    }
    // A pitcher without a win gets no points from this part, and the test also keeps D above zero
    // for the division.
    if (W > 0)
    {
        const int D = W + L;
        const float fP = static_cast<float>(W) / static_cast<float>(D);
        // With more than 16 decisions in a full season the fine ladder applies, worth up to 10: 15
        // wins and 6 losses are 0.714, above 0.7 at index 2, for 8 points. Between 5 and 16
        // decisions the best share earns 5; fewer earn nothing.
        if (D > 16 * S / 162)
        {
            static const float af[] = {0.8f,  0.75f, 0.7f, 0.65f, 0.6f,
                                       0.55f, 0.5f,  0.4f, 0.3f,  0.2f};
            for (int i = 0; i < 10; ++i)
                if (fP > af[i])
                {
                    iSum += 10 - i;
                    break;
                }
        }
        else if (D > 4 * S / 162)
        {
            static const float af[] = {0.8f, 0.7f, 0.6f, 0.5f, 0.4f};
            for (int i = 0; i < 5; ++i)
                if (fP > af[i])
                {
                    iSum += 5 - i;
                    break;
                }
        }
    }
    if (SV > 0)
    {
        // Saves are projected to 162 games before grading: 20 saves with S = 81 count as 40 and
        // earn 8 points.
        const int s = static_cast<int>(162.0f * static_cast<float>(SV) / static_cast<float>(S));
        static const int ai[] = {50, 45, 40, 35, 30, 28, 26, 24, 22, 20};
        for (int i = 0; i < 10; ++i)
            if (s >= ai[i])
            {
                iSum += 10 - i;
                break;
            }
    }
    return iSum;
}

// Ties a statistic key to the function that computes it as an integer.
struct _tIntRow
{
    int iKey;
    Stats_tIntAccessor pfn;
};
// The float version of the row. Float statistics need their own table because the function pointer
// type differs.
struct _tFloatRow
{
    int iKey;
    Stats_tFloatAccessor pfn;
};

// Lookup table for integer statistics, searched from the top by Stats_DerivedIntAccessor, so row
// order carries no meaning as long as keys are unique. The keys are plain numbers and must agree
// with the key constants used elsewhere.
const _tIntRow _aIntRows[] = {
    {166, Stats_GetBAverage},
    {167, Stats_GetBAverageVsRHP},
    {168, Stats_GetBAverageVsLHP},
    {169, Stats_GetBAverageQual},
    {170, Stats_GetBAverageRISP},
    {171, Stats_GetBAverageLOADED},
    {172, Stats_GetSluggingPcnt},
    {173, Stats_GetOnBasePcnt},
    {174, _GetOPS},
    {183, _GetAB_VS_RHP},
    {186, _GetH_VS_RHP},
    {196, _GetTotalBases},
    {194, _GetLOB},
    {204, _GetGIDP},
    {236, Stats_GetERAQual},
    {237, Stats_GetInningsPitched},
    {241, _GetBattingAverageAgainst},
    {232, _GetBlownSaves},
    {233, _GetHolds},
    {250, _GetWildPitches},
    {209, _GetFieldingOpportunities},
    {210, _GetFieldingPercentage},
    {220, _GetPitcherDefRating},
    {157, _IsOnStartingRoster},
    {159, _GetPitcherTypeSortValue},
    {160, _GetPitcherSuggestedRole},
    {161, _GetPitcherSuggestedRole},
    {181, _GetInjuryRating},
    {211, _GetBackupName},
    {212, _GetPlayingPct},
    {215, _GetMVPRating},
    {216, _GetSilverSluggerRating},
    {217, _GetGoldGloveRating},
    {218, _GetRookieYearRating},
    {251, _GetPitcherOfYearRating},
    {252, _GetRelieverOfYearRating},
    {34, _GetAllStarRating},
    {35, _GetASRating},
    {213, _GetExpectedPerformance},
    {214, _GetActualPerformance},
    {223, _IGetHealth},
    {224, _IGetHealth},
    {90, Stats_GetCareerGames},
    {91, Stats_GetCareerAvg},
    {92, Stats_GetCareerABs},
    {93, Stats_GetCareerHits},
    {94, Stats_GetCareer2Bs},
    {95, Stats_GetCareer3Bs},
    {96, Stats_GetCareerHRs},
    {97, Stats_GetCareerRBIs},
    {98, Stats_GetCareerRuns},
    {99, Stats_GetCareerBBs},
    {100, Stats_GetCareerSOs},
    {101, Stats_GetCareerSBs},
    {102, Stats_GetCareerPitcherGames},
    {103, Stats_GetCareerWins},
    {104, Stats_GetCareerLoses},
    {107, Stats_GetCareerSaves},
    {108, Stats_GetCareerCGs},
    {109, Stats_GetCareerShutouts},
    {110, Stats_GetCareerIPs},
    {111, Stats_GetCareerPitcherHits},
    {112, Stats_GetCareerEarnedRuns},
    {113, Stats_GetCareerPitcherBBs},
    {114, Stats_GetCareerPitcherSOs},
};
// Keys found here return a float through a different signature, so a statistic moved between the
// two tables needs its function changed as well.
const _tFloatRow _aFloatRows[] = {
    {235, Stats_GetERA},           {238, _GetInningsPitchedPerGame},
    {239, _GetInningsPerStart},    {240, _GetWalksPlusHitsPerInning},
    {227, _GetStrikeOutsPerWalk},  {234, _GetBlownSavePercentage},
    {255, Stats_GetWinAverage},    {105, Stats_GetCareerERA},
    {106, Stats_GetCareerERAQual}, {80, _Stats_CareerRowFloat},
};
}  // namespace

// Common scale for averages and percentages: a ratio becomes an integer in thousandths, rounded by
// the added 0.5, so 2 of 3 gives 667. A zero denominator gives 0, which lets many callers skip
// that check, and the saturating conversion keeps huge quotients within int.
int Stats_Thousandths(float fNum, float fDen)
{
    if (fDen == 0.0f)
        return 0;
    return Math_SaturateToInt(0.5f + 1000.0f * (fNum / fDen));
}

intptr_t Stats_GetBAverage(Stats_tDBForm* p, Stats_tAccessKey)
{
    return Stats_Thousandths(static_cast<float>(p->s16STAT_H), static_cast<float>(p->s16STAT_AB));
}
intptr_t Stats_GetBAverageVsRHP(Stats_tDBForm* p, Stats_tAccessKey)
{
    return Stats_Thousandths(static_cast<float>(p->s16STAT_H - p->s8STAT_H_VS_LHP),
                             static_cast<float>(p->s16STAT_AB - p->s16STAT_AB_VS_LHP));
}
intptr_t Stats_GetBAverageVsLHP(Stats_tDBForm* p, Stats_tAccessKey)
{
    return Stats_Thousandths(static_cast<float>(p->s8STAT_H_VS_LHP),
                             static_cast<float>(p->s16STAT_AB_VS_LHP));
}
// Batting average for ranking, which needs 3.1 at-bats per team game in integer arithmetic: 162
// games require 5022 / 10 = 502. Players below the limit or outside a club get 0. The test for at
// least one at-bat still applies when the team has played no games.
intptr_t Stats_GetBAverageQual(Stats_tDBForm* p, Stats_tAccessKey k)
{
    if (!_IsClub(p->s8GEN_TEAMINX) || p->s16STAT_AB < 1 ||
        p->s16STAT_AB < (31 * _TeamGames(p)) / 10)
        return 0;
    return Stats_GetBAverage(p, k);
}
intptr_t Stats_GetBAverageRISP(Stats_tDBForm* p, Stats_tAccessKey)
{
    if (p->s8STAT_H_RISP == 0)
        return 0;
    return Stats_Thousandths(static_cast<float>(p->s8STAT_H_RISP),
                             static_cast<float>(p->s16STAT_AB_WITH_RISP));
}
intptr_t Stats_GetBAverageLOADED(Stats_tDBForm* p, Stats_tAccessKey)
{
    return Stats_Thousandths(static_cast<float>(p->s8STAT_H_LOADED),
                             static_cast<float>(p->s8STAT_AB_WITH_LOADED));
}
intptr_t Stats_GetSluggingPcnt(Stats_tDBForm* p, Stats_tAccessKey)
{
    if (p->s16STAT_AB < 1)
        return 0;
    return Stats_Thousandths(static_cast<float>(_TotalBases(p)), static_cast<float>(p->s16STAT_AB));
}
// Times on base over at-bats, walks, hit by pitch and sacrifices; the last lower the percentage
// without adding to the top. 150 hits, 60 walks, 5 hit by pitch, 500 at-bats and 5 sacrifices give
// 215 / 570 = 377.
intptr_t Stats_GetOnBasePcnt(Stats_tDBForm* p, Stats_tAccessKey)
{
    const int iDen = p->s16STAT_AB + p->s16STAT_BB + p->s8STAT_HBP + p->s8STAT_SAC;
    if (iDen <= 0)
        return 0;
    return Stats_Thousandths(static_cast<float>(p->s16STAT_H + p->s16STAT_BB + p->s8STAT_HBP),
                             static_cast<float>(iDen));
}
// Earned runs per nine innings, computed from thirds: 20 runs over 180 thirds are 9 * 20 / 60 =
// 3.0. Callers must be ready for an infinite result.
float Stats_GetERA(Stats_tDBForm* p, Stats_tAccessKey)
{
    const int iIP3 = _IP3(p);
    if (iIP3 == 0)
    {
        // Earned runs without an out are an infinite average (shown as such, sorted last).
        return p->s16PSTAT_ER > 0 ? std::numeric_limits<float>::infinity() : 0.0f;
    }
    return 9.0f * static_cast<float>(p->s16PSTAT_ER) / (static_cast<float>(iIP3) / 3.0f);
}
// ERA in thousandths for ranking, where low is good. Unqualified pitchers therefore get the large
// value 999990 and not 0, which would put them first. Qualifying takes one whole inning per team
// game, and the test for recorded outs covers a team without games.
intptr_t Stats_GetERAQual(Stats_tDBForm* p, Stats_tAccessKey k)
{
    const int iIP3 = _IP3(p);
    if (!_IsClub(p->s8GEN_TEAMINX) || iIP3 / 3 < _TeamGames(p) || iIP3 <= 0)
        return 999990;
    return Math_SaturateToInt(0.5f + 1000.0f * Stats_GetERA(p, k));
}
// The result is in thirds of an inning, not innings: 20 stands for 6 and two thirds.
intptr_t Stats_GetInningsPitched(Stats_tDBForm* p, Stats_tAccessKey)
{
    return _IP3(p);
}
// The early return for no wins also covers a pitcher without decisions, where the division would
// be by zero.
float Stats_GetWinAverage(Stats_tDBForm* p, Stats_tAccessKey)
{
    if (p->s8PSTAT_W == 0)
        return 0.0f;
    return static_cast<float>(p->s8PSTAT_W) / static_cast<float>(p->s8PSTAT_W + p->s8PSTAT_L);
}

// Decides whether a batter may appear in a ranking for the given key. Players outside the clubs
// fail first; then career keys, plain stored fields and derived rates each follow their own rule,
// in that order.
int Stats_CheckBatterQual(Stats_tDBForm* p, Stats_tAccessKey iKey)
{
    if (!_IsClub(p->s8GEN_TEAMINX))
        return 0;
    if (iKey == Stats_kPlayer_Career_Total_Games ||
        (iKey >= Stats_kPlayer_Career_Total_ABs && iKey <= Stats_kPlayer_Career_Total_SB))
        return _IsPitcher(p) ? 0 : 1;
    // The career average asks for 3000 at-bats and walks, with the current season added to the
    // career totals.
    if (iKey == Stats_kPlayer_Career_Total_Avg)
        return !_IsPitcher(p) && p->s16STAT_AB + p->s16STAT_BB + p->s16GEN_CAREER_TOTAL_W_AB +
                                         p->s16GEN_CAREER_TOTAL_BB >=
                                     3000;
    const Stats_tAccessRow* pRow = Stats_GetAccessRow(iKey);
    // Values read directly from a field, such as counts, need no minimum playing time. Derived
    // rates go on to the test below.
    if (pRow != nullptr && pRow->eKind == STATS_ACCESS_FIELD)
        return 1;
    const float fPA = static_cast<float>(p->s16STAT_AB + p->s16STAT_BB + p->s8STAT_HBP);
    // Requires 3.098 plate appearances per nine-inning game, reduced for shorter games. 162 games
    // of nine innings need 501.9, so 502; with three-inning games 168 are enough.
    return fPA >= 3.098f * static_cast<float>(_TeamGames(p) * _GameLength()) / 9.0f ? 1 : 0;
}

// The pitcher counterpart of Stats_CheckBatterQual, with the same club test first. Its limit is
// measured in innings per team game.
int Stats_CheckPitcherQual(Stats_tDBForm* p, Stats_tAccessKey iKey)
{
    // Indexed by game length in innings; the entries are hundredths of a third of an inning per
    // team game. Nine innings need 300, which is three thirds or one full inning per game, and
    // three innings need 100, a single third.
    static const int _aInningsPitchedQualificationPerGameLength[10] = {0,   33,  67,  100, 133,
                                                                       167, 200, 233, 267, 300};
    if (!_IsClub(p->s8GEN_TEAMINX))
        return 0;
    if (iKey == Stats_kPitcher_Career_Total_ERAQual)
        return _IsPitcher(p) && p->s16GEN_CAREER_TOTAL_IP_SB + p->s16PSTAT_IP_ >= 1000;
    if ((iKey >= Stats_kPitcher_Career_Total_G && iKey <= Stats_kPitcher_Career_Total_ERA) ||
        (iKey >= Stats_kPitcher_Career_Total_SV && iKey <= Stats_kPitcher_Career_Total_SO))
        return _IsPitcher(p) ? 1 : 0;
    if (iKey == Stats_kPitcher_BS_Key || iKey == Stats_kPitcher_BSP_Key)
        return 1;
    const Stats_tAccessRow* pRow = Stats_GetAccessRow(iKey);
    if (pRow != nullptr && pRow->eKind == STATS_ACCESS_FIELD)
        return 1;
    int iG = _TeamGames(p);
    if (Tourney_IsTourneyMode())
    {
        // Within a tournament bracket the team must have taken part, and its own games set the
        // limit. With a negative bracket number a full 162 games are assumed.
        if (Tourney_GetCurrentBracket() >= 0)
        {
            if (!Tourney_TeamParticipated(p->s8GEN_TEAMINX))
                return 0;
        }
        else
        {
            iG = 162;
        }
    }
    // Both sides are scaled by 100 to stay in integers. With nine-inning games and 162 team games,
    // 300 * 162 = 48600 has to be reached, which takes 486 thirds or 162 innings.
    return _IP3(p) * 100 >= _aInningsPitchedQualificationPerGameLength[_GameLength()] * iG ? 1 : 0;
}

// Finds the function for an integer statistic. The key ranges are tested first because one
// function serves a whole range and works out the details from the key; a range therefore takes
// precedence over a table row with the same key. On false, *ppfn is left unchanged.
bool Stats_DerivedIntAccessor(int iKey, Stats_tIntAccessor* ppfn)
{
    if ((iKey >= Stats_kPlayer_Rating_Avg && iKey <= Stats_kPlayer_Rating_K))
    {
        *ppfn = _GetDisplayRating;
        return true;
    }
    if (iKey >= Stats_kPitcher_Rating_Avg && iKey <= Stats_kPitcher_Rating_K)
    {
        *ppfn = _GetPitcherRating;
        return true;
    }
    if (iKey >= Stats_kPlayer_DefRating_Pitcher && iKey <= Stats_kPlayer_DefRating_RF)
    {
        *ppfn = _GetDefRating;
        return true;
    }
    // The career ERA key lies within this range but is excluded, so it does not reach the integer
    // row reader.
    if (iKey >= Stats_kPlayer_Career_Year && iKey <= Stats_kPitcher_Career_SO &&
        iKey != Stats_kPitcher_Career_ERA)
    {
        *ppfn = _Stats_CareerRowInt;
        return true;
    }
    for (const _tIntRow& r : _aIntRows)
    {
        if (r.iKey == iKey)
        {
            *ppfn = r.pfn;
            return true;
        }
    }
    return false;
}

// Same contract as Stats_DerivedIntAccessor for statistics that return a float: true with *ppfn
// set, or false with it untouched. No key ranges are needed, since the table names each float key.
bool Stats_DerivedFloatAccessor(int iKey, Stats_tFloatAccessor* ppfn)
{
    for (const _tFloatRow& r : _aFloatRows)
    {
        if (r.iKey == iKey)
        {
            *ppfn = r.pfn;
            return true;
        }
    }
    return false;
}
