// Medallions, loyalty and the manager rating of a franchise season (see FranchiseAwards.h).

#include "src/season/FranchiseAwards.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "src/core/main/Rand.h"
#include "src/season/Finance.h"
#include "src/season/Franchise.h"
#include "src/season/Season.h"
#include "src/season/TransactionsInternal.h"
#include "src/season/Tourney.h"
#include "src/shell/Lineup.h"
#include "src/stats/StatsCalc.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsTeamAccess.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/StatsViews.h"
#include "src/stats_screens/TeamSummary.h"

// Turns the statistics of a finished regular season and postseason into medallions, career totals,
// loyalty changes and manager ratings, written to the active franchise record and to the players.
// Franchise_UpdateCareerRecord wipes the whole medallion table before it ranks the clubs, so
// Franchise_PostSeasonAwards has to come after it or the pennants are lost. The most improved club
// is measured against the ratings Franchise_SetInitialTeamRatings stored in the season, so those
// must be taken first. Empty medallion slots hold 255, which no club index equals.
static_assert(Franchise_kMedallion_Cnt == FRANCHISE_MEDALLION_CNT);

namespace
{

// A row has six slots; the last two keep the 255 of the clear.
constexpr int _kPlaces = 4;  // team medallion slots filled by a ranked row
// The career table has three columns, so a loop over its places must stop here and not at
// _kPlaces.
constexpr int _kCareerPlaces = 3;

// Bounds before narrowing: a rating of 130 becomes 127, where a plain cast would turn it into
// -126.
int8_t _Saturate8(int i)
{
    return static_cast<int8_t>(std::clamp(i, -128, 127));
}

// An index that is not a club never reaches the lookup; callers test the result for null.
Stats_tTeamDBForm* _Club(int i)
{
    return _IsClub(i) ? Stats_TeamDB_GetTeam(i) : nullptr;
}

// The clubs in the order of the key's team sort (best first; for the earned-run average the
// lowest first); answers how many were listed.
int _RankClubs(int iKey, std::array<int, STATS_TEAM_CLUB_CNT>* paiClub)
{
    if (iKey == Stats_kPitcher_ERA_Key)
        Stats_TeamDB_SortByKeyReverse(iKey);
    else
        Stats_TeamDB_SortByKey(iKey);
    int n = 0;
    // The sort leaves its order in the club list itself and this walk reads it back, so nothing
    // may sort the list in between. The bound on n keeps the walk inside the array.
    for (Stats_tTeamDBForm** pp =
             Stats_TeamDB_GetNextTeam(nullptr, SearchCriteria_AllSearchCriteria, 0);
         pp != nullptr && n < STATS_TEAM_CLUB_CNT;
         pp = Stats_TeamDB_GetNextTeam(pp, SearchCriteria_AllSearchCriteria, 0))
        (*paiClub)[static_cast<size_t>(n++)] = (*pp)->s8INDEX;
    return n;
}

// The first four places of the key's order into slots 0..3.
void _FirstFour(Franchise_tFranchise* f, int iRow, int iKey)
{
    std::array<int, STATS_TEAM_CLUB_CNT> aiClub{};
    const int n = _RankClubs(iKey, &aiClub);
    // With fewer than four clubs listed the remaining slots stay at 255.
    for (int i = 0; i < std::min(n, _kPlaces); ++i)
        f->iTeamMedallions[iRow][i] = static_cast<uint8_t>(aiClub[static_cast<size_t>(i)]);
}

// Places 26..29 of a full list into slots 3..0: the last club in slot 0.
void _LastFour(Franchise_tFranchise* f, int iRow,
               const std::array<int, STATS_TEAM_CLUB_CNT>& aiClub, int n)
{
    // Place 29 goes to slot 0 and place 26 to slot 3. A short list of 28 clubs fills slots 3 and 2
    // alone, since places 28 and 29 do not exist.
    for (int iPlace = STATS_TEAM_CLUB_CNT - _kPlaces; iPlace < std::min(n, STATS_TEAM_CLUB_CNT);
         ++iPlace)
        f->iTeamMedallions[iRow][STATS_TEAM_CLUB_CNT - 1 - iPlace] =
            static_cast<uint8_t>(aiClub[static_cast<size_t>(iPlace)]);
}

// The score of the best franchise: wins, rankings and budget.
int _FranchiseScore(Stats_tTeamDBForm* t)
{
    // A club that wins .600 of its games brings 36 points from the first term; the fraction of the
    // whole sum is cut off, not rounded.
    return static_cast<int>(60.0f * Stats_TeamDB_GetWinAverage(t) +
                            static_cast<float>(TeamSummary_CalculateTeamRankings2(t)) +
                            static_cast<float>(Finance_GetBudgetRating2(t)));
}

// Row 12: the first club with the best score (ties to the lower index).
int _BestFranchise()
{
    // Starting at -1 lets a score of 0 still win the row; 255 comes back when no club qualifies.
    int iBest = -1, iClub = FRANCHISE_NO_MEDALLION;
    for (int i = 0; i < STATS_TEAM_CLUB_CNT; ++i)
        if (Stats_tTeamDBForm* t = _Club(i))
        {
            // An int: in a byte the best scores would wrap below the weak ones.
            const int iScore = _FranchiseScore(t);
            if (iScore > iBest)
            {
                iBest = iScore;
                iClub = i;
            }
        }
    return iClub;
}

// Row 13: the first club that traded the most players.
int _MostTraded()
{
    // A club with no trades still beats -1, so in a year without trades the first club takes the
    // row.
    int iBest = -1, iClub = FRANCHISE_NO_MEDALLION;
    for (int i = 0; i < STATS_TEAM_CLUB_CNT; ++i)
        if (const Stats_tTeamDBForm* t = _Club(i);
            t != nullptr && t->s8GEN_NUM_PLAYERS_TRADED > iBest)
        {
            iBest = t->s8GEN_NUM_PLAYERS_TRADED;
            iClub = i;
        }
    return iClub;
}

// Row 14: among the winning clubs the first that gained the most overall rating since the
// season's start; none when no club won more than it lost.
int _MostImproved(const Season_tSeason* s)
{
    // The start is far below zero because a winning club may have lost rating and still be the
    // best of the group.
    int iBest = -100, iClub = FRANCHISE_NO_MEDALLION;
    for (int i = 0; i < STATS_TEAM_CLUB_CNT; ++i)
    {
        Stats_tTeamDBForm* t = _Club(i);
        if (t == nullptr || Stats_TeamDB_GetWinAverage(t) <= 0.5f)
            continue;
        // A computer club is rated on the line-ups it would field now.
        if (Season_GetPlayerInxForTeam(i) < 0)
            Lineup_BuildAndWriteLineups(0, i, i, 0);
        // Rated after the line-up rebuild above, which the rating depends on for computer clubs. A
        // club at 78 now and 72 at the start gains 6; without a season the start counts as 0.
        const int iGain = StatsCalc_GetTeamRating(Stats_kTeam_Overall_Rating, i, 0) -
                          (s != nullptr ? s->aRatings[i] : 0);
        if (iGain > iBest)
        {
            iBest = iGain;
            iClub = i;
        }
    }
    return iClub;
}

void _AddCareerMedallion(Franchise_tFranchise* f, int iRow, int iPlace)
{
    // The counter is a byte and stops at 255; one more would wrap it to 0.
    uint8_t& n = f->iCareerMedallions[iRow][iPlace];
    if (n < 255)
        ++n;
}

void _ChangeLoyaltyToTeam(Stats_tDBForm* p, int iChange)
{
    // The sum is formed as an int and bounded before the cast, so the byte cannot wrap.
    p->s8GEN_LOYALTY_TO_TEAM =
        static_cast<int8_t>(Stats_LoyaltyCheckBounds(p->s8GEN_LOYALTY_TO_TEAM + iChange));
}

void _ChangeLoyaltyToPlayer(Stats_tDBForm* p, int iChange)
{
    p->s8GEN_LOYALTY_TO_PLAYER =
        static_cast<int8_t>(Stats_LoyaltyCheckBounds(p->s8GEN_LOYALTY_TO_PLAYER + iChange));
}

// Club loyalty by the club's winning share and payroll.
void _ClubLoyalty(int iClub)
{
    const Stats_tTeamDBForm* t = _Club(iClub);
    if (t == nullptr)
        return;
    const int W = t->s16STAT_W, L = t->s16STAT_L;
    // d is the change in loyalty to the club, e the change in loyalty to team-mates.
    int d = 0, e = 0;
    // Without a decision the share is undefined and the record changes nothing.
    if (W + L > 0)
    {
        // Over 162 games the bands are: 95 wins (.5864 and a bit) give 15, 85 give 8, 81 to 84
        // nothing, 67 to 80 take 10 from both loyalties, and 66 or fewer take 20 from the club's
        // and 15 from the team-mates'.
        const float p = static_cast<float>(W) / static_cast<float>(W + L);
        if (p > 0.5864f)
            d = 15;
        else if (p > 0.5246f)
            d = 8;
        if (p < 0.4135f)
        {
            d = -20;
            e = -15;
        }
        else if (p < 0.5f)
            d = e = -10;
    }
    if (d != 0)
        Stats_ChangeLoyaltyAcrossTeam(iClub, d);
    if (e != 0)
        Stats_ChangeLoyaltyToPlayerAcrossTeam(iClub, e);
    // A remainder of 0..10 makes this -15..-5, one draw for the whole club. It comes on top of the
    // record's change, so a club that earned 15 ends between 0 and 10 up.
    if (Finance_CalculateTeamPayroll(iClub) < 250)
        Stats_ChangeLoyaltyAcrossTeam(iClub, Rand_rand() % 11 - 15);
}

// fScale is the season length over 162 and shrinks the playing-time limits: at 81 games the 25 and
// 100 innings become 12.5 and 50, and the 50 games become 25.
void _PitcherLoyalty(Stats_tDBForm* p, float fScale, bool bVeteran)
{
    const int IP = p->s16PSTAT_IP_;
    if (bVeteran && static_cast<float>(IP) < 25.0f * fScale)
        _ChangeLoyaltyToTeam(p, -5);
    // Independent of the test above: a veteran reliever with 24 innings in 51 games of a full
    // season loses 5 and then gains 5.
    if (static_cast<float>(IP) > 100.0f * fScale ||
        static_cast<float>(p->s8PSTAT_G) > 50.0f * fScale)
        _ChangeLoyaltyToTeam(p, 5);
    // Kept in an int; the loyalty it is added to is bounded where stored.
    const int iRecord = (p->s8PSTAT_W - p->s8PSTAT_L) / 2;
    const int iSaves = p->s8PSTAT_SV / 4;
    int v = iRecord + iSaves;
    float fERA = 0.0f;
    const bool bInnings = IP > 0;  // without an inning the earned-run terms are skipped
    if (bInnings)
    {
        fERA = 9.0f * static_cast<float>(p->s16PSTAT_ER) / static_cast<float>(IP);
        // An earned-run average of 3.00 with an 18-8 record and no saves gives (5 - 3) * 2 + 5 =
        // 9.
        v = static_cast<int>((5.0f - fERA) * 2.0f + static_cast<float>(iRecord) +
                             static_cast<float>(iSaves));
    }
    // A negative result takes nothing away; the penalty for poor pitching is the separate test
    // below.
    if (v > 0)
        _ChangeLoyaltyToPlayer(p, v);
    if (bInnings && fERA > 5.5f)
        _ChangeLoyaltyToPlayer(p, -5);
}

void _BatterLoyalty(Stats_tDBForm* p, float fScale, bool bVeteran)
{
    // Plate appearances are taken as at bats, walks and hit batsmen.
    const int iPA = p->s16STAT_AB + p->s16STAT_BB + p->s8STAT_HBP;
    if (bVeteran && static_cast<float>(iPA) < 150.0f * fScale)
        _ChangeLoyaltyToTeam(p, -5);
    if (static_cast<float>(iPA) > 500.0f * fScale)
        _ChangeLoyaltyToTeam(p, 5);
    // 90 runs and 100 batted in give 90 / 6 = 15; the first point comes at a sum of 106.
    const int v = (p->s16STAT_R + p->s16STAT_RBI - 100) / 6;
    if (v > 0)
        _ChangeLoyaltyToPlayer(p, v);
    // The at-bat test guards the division and spares a batter who never had an at bat.
    if (p->s16STAT_AB > 0 &&
        static_cast<float>(p->s16STAT_H) / static_cast<float>(p->s16STAT_AB) < 0.250f)
        _ChangeLoyaltyToPlayer(p, -5);
}

}  // namespace

// To be called once a season: wins, losses, the current rating and the career medallions are all
// added to, so a second call would count the year twice.
void Franchise_UpdateCareerRecord()
{
    Franchise_tFranchise* f = Franchise_GetCurrentFranchise();
    if (f == nullptr)
        return;
    const int iUser = Franchise_GetTeam();
    // 1, 2.
    if (Stats_tTeamDBForm* t = _Club(iUser))
    {
        f->iWins += t->s16STAT_W;
        f->iLosses += t->s16STAT_L;
        const int iRating =
            static_cast<int>(60.0f * Stats_TeamDB_GetWinAverage(t) +
                             static_cast<float>(TeamSummary_CalculateTeamRankings()) +
                             static_cast<float>(Finance_GetBudgetRating()));
        // Added to what the rating already holds, not put in its place.
        f->iManagerRatingCurrent = _Saturate8(f->iManagerRatingCurrent + iRating);
    }
    // 3.
    std::memset(f->iTeamMedallions, FRANCHISE_NO_MEDALLION, sizeof(f->iTeamMedallions));
    // 4.
    constexpr std::array<int, 7> aiRankedKeys = {
        Stats_kPlayer_Avg_Key, Stats_kPitcher_ERA_Key, Stats_kPlayer_Fielding_PCT_Key,
        Stats_kPlayer_HR_Key,  Stats_kPlayer_SB_Key,   Stats_kPitcher_SO_Key,
        Stats_kPlayer_HBP_Key};
    // The array position is the medallion row, so the order of aiRankedKeys must follow the first
    // seven values of Franchise_tMedallion.
    for (size_t iRow = 0; iRow < aiRankedKeys.size(); ++iRow)
        _FirstFour(f, static_cast<int>(iRow), aiRankedKeys[iRow]);
    // 5, 6.
    std::array<int, STATS_TEAM_CLUB_CNT> aiClub{};
    // One ranking serves two rows: its head is the dominant clubs, its tail the cellar.
    int n = _RankClubs(Stats_kPlayer_Wins_Key, &aiClub);
    for (int i = 0; i < std::min(n, _kPlaces); ++i)
        f->iTeamMedallions[Franchise_kMedallion_DominantTeam][i] =
            static_cast<uint8_t>(aiClub[static_cast<size_t>(i)]);
    _LastFour(f, Franchise_kMedallion_CellarDweller, aiClub, n);
    // aiClub and n are overwritten here, so both rows of the wins ranking must be filled before
    // this.
    n = _RankClubs(Stats_kPlayer_Contract_Key, &aiClub);
    for (int i = 0; i < std::min(n, _kPlaces); ++i)
        f->iTeamMedallions[Franchise_kMedallion_Tightwad][i] =
            static_cast<uint8_t>(aiClub[static_cast<size_t>(i)]);
    _LastFour(f, Franchise_kMedallion_BigSpenders, aiClub, n);
    _FirstFour(f, Franchise_kMedallion_Thrifty, Stats_kTeam_WinsPerBP_Key);
    // 7..9.
    f->iTeamMedallions[Franchise_kMedallion_ManagerOfTheYear][0] =
        static_cast<uint8_t>(_BestFranchise());
    f->iTeamMedallions[Franchise_kMedallion_SalesmanOfTheYear][0] =
        static_cast<uint8_t>(_MostTraded());
    f->iTeamMedallions[Franchise_kMedallion_ExecutiveOfTheYear][0] =
        static_cast<uint8_t>(_MostImproved(Season_GetCurrentSeason()));
    // 10. A fourth place counts nothing.
    if (!_IsClub(iUser))
        return;
    // Reached with a real club alone: a user index of 255 would otherwise match the empty slots.
    for (int iRow = 0; iRow <= Franchise_kMedallion_Thrifty; ++iRow)
        for (int iPlace = 0; iPlace < _kCareerPlaces; ++iPlace)
            if (f->iTeamMedallions[iRow][iPlace] == iUser)
                _AddCareerMedallion(f, iRow, iPlace);
    // These rows have a single winner, so slot 0 is the one compared.
    for (int iRow = Franchise_kMedallion_ManagerOfTheYear;
         iRow <= Franchise_kMedallion_ExecutiveOfTheYear; ++iRow)
        if (f->iTeamMedallions[iRow][0] == iUser)
            _AddCareerMedallion(f, iRow, 0);
}

// Tourney_GetNumWins is read as rounds won: three is the championship, two or more the pennant.
// The champion therefore enters two rows, and a user who wins it all earns two career medallions.
void Franchise_PostSeasonAwards()
{
    Franchise_tFranchise* f = Franchise_GetCurrentFranchise();
    if (f == nullptr)
        return;
    const int iUser = Franchise_GetTeam();
    for (int i = 0; i < STATS_TEAM_CLUB_CNT; ++i)
    {
        const Stats_tTeamDBForm* t = _Club(i);
        if (t == nullptr)
            continue;
        const int w = Tourney_GetNumWins(i);
        if (w == 3)
        {
            f->iTeamMedallions[Franchise_kMedallion_WorldSeriesChamps][0] = static_cast<uint8_t>(i);
            if (i == iUser)
                _AddCareerMedallion(f, Franchise_kMedallion_WorldSeriesChamps, 0);
        }
        if (w >= 2)
        {
            // The first letter of the division picks the league; whatever is not N counts as the
            // AL.
            const int iRow = t->aDIVISION[0] == 'N' ? Franchise_kMedallion_NLChampions
                                                    : Franchise_kMedallion_ALChampions;
            f->iTeamMedallions[iRow][0] = static_cast<uint8_t>(i);
            if (i == iUser)
                _AddCareerMedallion(f, iRow, 0);
        }
    }
}

void Franchise_PostSeasonLoyalty()
{
    if (Franchise_GetCurrentFranchise() == nullptr)
        return;
    for (int i = 0; i < STATS_TEAM_CLUB_CNT; ++i)
    {
        // The values for a club that missed the postseason.
        int d = -2, e = -3;
        if (Tourney_TeamParticipated(i))
        {
            const int w = Tourney_GetNumWins(i);
            // Taking part is worth 5 even with no round won; two rounds give 10 and all three 25.
            d = w == 3 ? 25 : w == 2 ? 10 : 5;
            e = w == 3 ? 15 : w == 2 ? 10 : 5;
        }
        Stats_ChangeLoyaltyAcrossTeam(i, d);
        Stats_ChangeLoyaltyToPlayerAcrossTeam(i, e);
    }
}

void Franchise_RegularSeasonLoyalty()
{
    if (Franchise_GetCurrentFranchise() == nullptr)
        return;
    // 1.0 for a 162-game season.
    const float fScale = static_cast<float>(Franchise_GetSeasonLength()) / 162.0f;
    // The club-wide changes come first; each player's own are then added to the already changed
    // loyalty.
    for (int i = 0; i < STATS_TEAM_CLUB_CNT; ++i)
        _ClubLoyalty(i);
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_MajorSearchCriteria, 0);
         pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_MajorSearchCriteria, 0))
    {
        Stats_tDBForm* p = *pp;
        const bool bVeteran = p->s8GEN_AGE >= 27;
        if (_IsPitcher(p))
            _PitcherLoyalty(p, fScale, bVeteran);
        else
            _BatterLoyalty(p, fScale, bVeteran);
        // Five years give 7, the half being cut off; the same amount goes to both loyalties.
        const int v = p->s8GEN_YEARS_TEAM > 0 ? static_cast<int>(1.5f * p->s8GEN_YEARS_TEAM) : 0;
        _ChangeLoyaltyToTeam(p, v);
        _ChangeLoyaltyToPlayer(p, v);
    }
}

void Franchise_IncreaseManagerRanking(int iAmount)
{
    // The cap of 100 is applied to the sum, the lower bound of -128 by the saturation. A negative
    // amount lowers the rating.
    if (Franchise_tFranchise* f = Franchise_GetCurrentFranchise())
        f->iManagerRatingCurrent = _Saturate8(std::min(f->iManagerRatingCurrent + iAmount, 100));
}

// Once a year, since the total grows with each call and is divided by the number of years.
void Franchise_UpdateManagerRatings()
{
    Franchise_tFranchise* f = Franchise_GetCurrentFranchise();
    if (f == nullptr)
        return;
    const int8_t iCurrent = f->iManagerRatingCurrent;
    f->iManagerRatingHi = std::max(f->iManagerRatingHi, iCurrent);
    // A stored low of 0 means none yet, so the first year's rating is taken whatever it is.
    if (iCurrent < f->iManagerRatingLo || f->iManagerRatingLo == 0)
        f->iManagerRatingLo = iCurrent;
    f->iManagerRatingTotal += iCurrent;
    // The first year counts as 1, so the third year divides by 3: a total of 210 averages 70. The
    // test below keeps an earlier year from dividing by zero.
    const int iYears = f->iYear - (SEASON_FIRST_YEAR - 1);
    if (iYears >= 1)
        f->iManagerRatingAvg = _Saturate8(f->iManagerRatingTotal / iYears);
}

// Needs a season but no franchise. A later call moves the starting point, and the gain of the most
// improved club is then counted from that moment.
void Franchise_SetInitialTeamRatings()
{
    Season_tSeason* s = Season_GetCurrentSeason();
    if (s == nullptr)
        return;
    for (int i = 0; i < STATS_TEAM_CLUB_CNT; ++i)
        s->aRatings[i] = StatsCalc_GetTeamRating(Stats_kTeam_Overall_Rating, i, 0);
}

void Franchise_StoreTeamRecords()
{
    Franchise_tFranchise* f = Franchise_GetCurrentFranchise();
    if (f == nullptr)
        return;
    // Overwrites last year's figures; a club that is not found keeps its old one.
    for (int i = 0; i < STATS_TEAM_CLUB_CNT; ++i)
        if (const Stats_tTeamDBForm* t = _Club(i))
            f->aNumTeamWins[i] = t->s16STAT_W;
}
