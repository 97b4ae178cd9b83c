// All-Star ratings and squads.

#include "src/season/AllStar.h"

#include <algorithm>
#include <vector>

#include "src/core/main/Rand.h"
#include "src/season/Season.h"
#include "src/season/SeasonServices.h"
#include "src/season/TransactionsInternal.h"
#include "src/shell/Lineup.h"
#include "src/stats/StatsGTDB.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/StatsViews.h"

// Season totals expected of an All-Star; the column is the season length chosen by _AllStarColumn.
// The rating functions address rows by literal number, so rows must not be reordered. All but the
// last row are scaled by p2 to what is expected by the All-Star break; strikeouts per inning are a
// rate and are used unscaled.
const float _AllStarNumbers[12][6] = {
    {2, 3, 6, 12, 16, 20},                 // pitcher wins
    {0.5f, 0.75f, 1.33f, 2.5f, 3.25f, 4},  // shutouts
    {0.7f, 1, 2, 4, 5, 6},                 // complete games
    {4, 7, 14, 27, 40, 50},                // saves
    {8, 12, 20, 30, 40, 50},               // home runs
    {15, 30, 50, 85, 115, 140},            // runs batted in
    {25, 40, 75, 140, 195, 240},           // hits
    {40, 70, 120, 220, 320, 400},          // total bases
    {6, 10, 16, 28, 40, 50},               // stolen bases
    {15, 25, 45, 75, 100, 120},            // runs
    {15, 25, 45, 80, 115, 140},            // walks
    {1.6f, 1.5f, 1.4f, 1.3f, 1.2f, 1.1f},  // strikeouts per inning
};

namespace
{
// S / (p2 x expectation), squared and weighted; nothing when the expectation is zero.
double _Term(double fWeight, double fStat, float p2, int iRow, int iColumn)
{
    const double fExpected = double(p2) * _AllStarNumbers[iRow][iColumn];
    if (fExpected <= 0.0)
        return 0.0;
    // With 20 wins expected over the season and p2 at 0.5, ten wins give 1 and earn the full
    // weight; fifteen give 1.5 and earn 2.25 times the weight.
    const double r = fStat / fExpected;
    return fWeight * r * r;
}

double _Factor(double fWeight, double fStat, float p2, int iRow, int iColumn)
{
    const double fExpected = double(p2) * _AllStarNumbers[iRow][iColumn];
    return fExpected > 0.0 ? fWeight * _AllStarFactor(float(fStat / fExpected)) : 0.0;
}

bool _League(const Stats_tDBForm* p, int iLeague)
{
    // A player whose team index is not a club belongs to neither league, and no team is looked up
    // for him.
    const Stats_tTeamDBForm* t =
        _IsClub(p->s8GEN_TEAMINX) ? Stats_TeamDB_GetTeam(p->s8GEN_TEAMINX) : nullptr;
    return t != nullptr && t->aDIVISION[0] == (iLeague == 0 ? 'N' : 'A');
}
}  // namespace

// Finds the day of the first scheduled game that involves team 30, the All-Star side of league 0.
// Zero stands for no season or no such game, and _AllStarTimeFactors refuses it.
int _GetAllstarDay()
{
    const Season_tSeason* s = Season_GetCurrentSeason();
    if (s == nullptr)
        return 0;
    for (int i = 0; i < s->iScheduleLength && i < SEASON_MAX_MATCHUPS; ++i)
        if (s->aSchedule[i].iVisitTeam == 30 || s->aSchedule[i].iHomeTeam == 30)
            return _dayInYear(&s->aSchedule[i].date);
    return 0;
}

// Nothing below 0.7, then the fourth power, then a straight line: 0.9 gives 0.66, 1 gives 1 and
// 1.5 gives 2.5. The last two pieces meet at 1, but at 0.7 the factor jumps from 0 to 0.24.
float _AllStarFactor(float fRatio)
{
    if (fRatio < 0.7f)
        return 0.0f;
    if (fRatio < 1.0f)
        return fRatio * fRatio * fRatio * fRatio;
    return 1.0f + 3.0f * (fRatio - 1.0f);
}

int _AllStarColumn(int iGameCnt)
{
    switch (iGameCnt)
    {
    case 10: return 0;
    case 20: return 1;
    case 40: return 2;
    case 80: return 3;
    case 120: return 4;
    // Any length not listed, such as 162, uses the full-season column.
    default: return 5;
    }
}

// p1 is how much of the time from opening day to the All-Star day has passed, p2 how much of the
// season that stretch covers. With opening on day 90, the All-Star game on day 190 and the end on
// day 290, day 140 gives 0.5 and 0.5. The tests keep both divisors above zero; on false the
// outputs are not written. After the All-Star day p1 exceeds 1, which the caller must check.
bool _AllStarTimeFactors(int iToday, int iOpening, int iAllStar, int iLastDay, float* pP1,
                         float* pP2)
{
    if (iAllStar <= 0 || iAllStar <= iOpening || iLastDay <= iOpening)
        return false;
    *pP1 = float(iToday - iOpening) / float(iAllStar - iOpening);
    *pP2 = float(iAllStar - iOpening) / float(iLastDay - iOpening);
    return true;
}

// The weights add up to 100: at the break, a hitter with overall rating 100 who exactly meets
// every expectation scores 100. Only the overall rating is scaled by p1, so it counts for little
// early in the season.
float _AllStarHitterRating(const Stats_tDBForm* p, float p1, float p2, int iGameCnt)
{
    const int c = _AllStarColumn(iGameCnt);
    // Hits already count one base each, so a double adds one more, a triple two and a home run
    // three. 100 hits with 20 doubles, 5 triples and 10 home runs make 160.
    const double fTotalBases =
        p->s16STAT_H + p->s8STAT_2B + 2.0 * p->s8STAT_3B + 3.0 * p->s8STAT_HR;
    float f = float(20.0 * _AllStarFactor(p->s8GEN_RATING / 100.0f) * p1);
    f += float(_Factor(15, p->s8STAT_HR, p2, 4, c));
    f += float(_Factor(15, p->s16STAT_RBI, p2, 5, c));
    f += float(_Factor(15, p->s16STAT_H, p2, 6, c));
    f += float(_Factor(10, fTotalBases, p2, 7, c));
    f += float(_Factor(10, p->s8STAT_SB, p2, 8, c));
    f += float(_Factor(10, p->s16STAT_R, p2, 9, c));
    f += float(_Factor(5, p->s16STAT_BB, p2, 10, c));
    return f;
}

float _AllStarPitcherRating(const Stats_tDBForm* p, bool bStarter, float p1, float p2, int iGameCnt)
{
    const int c = _AllStarColumn(iGameCnt);
    const double fRating = p->s8GEN_RATING / 100.0;
    float f = float(25.0 * fRating * fRating * p1);
    const int iIP = p->s16PSTAT_IP_;
    // Innings needed before the pitching rates count. In 162 games with p1 at 1 and p2 at 0.5, a
    // starter needs more than 56.7 and a reliever more than 20.25.
    const double fQualifying = bStarter ? 0.7 * iGameCnt * p2 * p1 : iGameCnt * p1 * p2 / 4.0;
    // The test against zero protects the two divisions below, since the threshold itself can be
    // zero or less.
    const bool bQualified = iIP > fQualifying && iIP > 0;
    if (bStarter)
        f += float(_Term(20, p->s8PSTAT_W, p2, 0, c));
    if (bQualified)
    {
        const float fERA9 = 9.0f * p->s16PSTAT_ER / float(iIP);
        // An average of 2.00 earns the full 30 or 40 points. Without this limit the square would
        // reward bad pitchers: 18.00 gives -1, which squares to the same value as 2.00.
        if (fERA9 < 10.0f)
        {
            const double r = (10.0 - fERA9) / 8.0;
            f += float((bStarter ? 30.0 : 40.0) * r * r);
        }
        // Strikeouts per inning in whole numbers, as the ratings always had it.
        const double r = double(p->s16PSTAT_SO / iIP) / _AllStarNumbers[11][c];
        // 150 strikeouts in 100 innings count as 1 per inning; against 1.1 expected that earns
        // about 12.4 points.
        f += float(15.0 * r * r);
    }
    if (!bStarter)
        f += float(_Term(20, p->s8PSTAT_SV, p2, 3, c));
    if (bStarter)
    {
        f += float(_Term(5, p->s8PSTAT_SHO, p2, 1, c));
        f += float(_Term(5, p->s8PSTAT_CG, p2, 2, c));
    }
    return f;
}

// Triples the total and adds loyalty: 120 points become 360, and a loyalty of 80 adds a tenth,
// making 396. The stored rating is only ever raised, so a player rated several times keeps his
// best result.
void _AllStarFinish(Stats_tDBForm* p, float fTotal, int iLoyalty)
{
    float f = fTotal * 3.0f;
    f *= 1.0f + float(iLoyalty) / 800.0f;
    // Scores above 450 are replaced by a random value from 450 to 499, so the order among the very
    // best is partly chance.
    if (f > 450.0f)
        f = float(450 + Rand_rand() % 50);
    if (f > p->s16GEN_ALLSTAR_RATING)
        p->s16GEN_ALLSTAR_RATING = int16_t(std::min(f, 32767.0f));
}

namespace
{
// The season's time factors; false when nobody is rated now (no season, a bad All-Star day, or
// the break passed).
bool _SeasonTimeFactors(float* pP1, float* pP2, int* piGameCnt)
{
    const Season_tSeason* s = Season_GetCurrentSeason();
    if (s == nullptr)
        return false;
    *piGameCnt = s->iGameCnt;
    // The order of the conditions matters: p1 is read only after _AllStarTimeFactors has set it.
    // On the All-Star day itself p1 is 1 and players are still rated.
    return _AllStarTimeFactors(_dayInYear(&s->todaysDate), _dayInYear(&s->openningDate),
                               _GetAllstarDay(), _dayInYear(&s->endOfRegularSeason), pP1, pP2) &&
           *pP1 <= 1.0f;
}

const _tAllStarDraftSlot* _pAllStarSlot = nullptr;

// Rates the players of a league that a slot chooses: healthy major leaguers with the slot's key.
void _RateTheSlot(const _tAllStarDraftSlot* pSlot, int iLeague)
{
    float p1 = 0, p2 = 0;
    int iGameCnt = 0;
    if (!_SeasonTimeFactors(&p1, &p2, &iGameCnt))
        return;
    // The criteria are built in a shared array and must end with the null key, where the search
    // stops reading. A slot with a null key adds no condition of its own.
    Stats_tAccessInfo* c = SearchCriteria_AllStarDraftSearchCriteria;
    int n = 0;
    c[n++] = {Stats_kLeague_Key, uint32_t(iLeague)};
    if (pSlot->iAccessKey != Stats_kNull_Key)
        c[n++] = {pSlot->iAccessKey, pSlot->iValue};
    c[n++] = {Stats_kPlayer_MajorMinor_Key, 0};
    c[n++] = {Stats_kPlayerInjury_Key, 0};
    c[n] = {Stats_kNull_Key, 0};
    // Only slots with the pitcher key use the pitching formula, with value 1 for starters. The
    // last slot has no key, so it puts everybody through the hitting formula.
    const bool bPitchers = pSlot->iAccessKey == Stats_kPlayer_Pitcher_Key;
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, c, 0); pp != nullptr;
         pp = Stats_FindNextPlayer(pp, c, 0))
    {
        Stats_tDBForm* p = *pp;
        const float f = bPitchers ? _AllStarPitcherRating(p, pSlot->iValue == 1, p1, p2, iGameCnt)
                                  : _AllStarHitterRating(p, p1, p2, iGameCnt);
        _AllStarFinish(p, f, Season_GetPlayerLoyaltyToTeam(p));
    }
}
}  // namespace

// Rating uses only the key and value of a slot. The masks have one bit per position: 896 is 128 +
// 256 + 512, bits 7 to 9, and 1020 covers bits 2 to 9.
const _tAllStarDraftSlot _AllStarDraftTable[ALLSTAR_DRAFT_SLOT_CNT] = {
    {1, 1, Stats_kPlayer_Pos_Key, 2, 0},          // catchers
    {1, 1, Stats_kPlayer_Pos_Key, 3, 0},          // first basemen
    {1, 1, Stats_kPlayer_Pos_Key, 4, 0},          // second basemen
    {1, 1, Stats_kPlayer_Pos_Key, 5, 0},          // third basemen
    {1, 1, Stats_kPlayer_Pos_Key, 6, 0},          // shortstops
    {1, 1, Stats_kPlayer_PosByMask_Key, 896, 0},  // outfielders
    {1, 1, Stats_kPlayer_PosByMask_Key, 896, 0},
    {1, 1, Stats_kPlayer_PosByMask_Key, 896, 0},
    {6, 4, Stats_kPlayer_Pitcher_Key, 1, 0},       // starting pitchers
    {9, 1, Stats_kPlayer_PosByMask_Key, 1020, 0},  // any non-pitcher
    {2, 1, Stats_kPlayer_Pitcher_Key, 3, 0},       // relief pitchers
    {0, 0, Stats_kNull_Key, 0, 0},                 // every player of the league
};

// Does one small step per call, so the caller repeats it until it answers 1. Each league takes one
// call to begin and one per slot, and the player database is sorted by rating after league 1.
// Progress is kept in _seasonCBHInfo and _pAllStarSlot between calls.
int _RateTheAllStars()
{
    Season_tCBHInfo& cbh = _seasonCBHInfo;
    switch (cbh.iAllStarState)
    {
    case _kStartup_AllStarState:
        cbh.iCurrentLeague = 255;
        cbh.iAllStarState = _kStartLeague_AllStarState;
        return 0;
    case _kStartLeague_AllStarState:
        if (cbh.iCurrentLeague == 1)
        {
            Stats_SortDBByKey(Stats_kPlayer_AllStarRating_Key);
            return 1;
        }
        // 255 means that no league has been started, so the first one is 0.
        cbh.iCurrentLeague = cbh.iCurrentLeague == 255 ? 0 : cbh.iCurrentLeague + 1;
        _pAllStarSlot = &_AllStarDraftTable[0];
        cbh.iAllStarState = _kStartup_ALLStarFindBest;
        return 0;
    case _kStartup_ALLStarFindBest:
        if (_pAllStarSlot == nullptr ||
            _pAllStarSlot >= _AllStarDraftTable + ALLSTAR_DRAFT_SLOT_CNT)
        {
            cbh.iAllStarState = _kStartLeague_AllStarState;
            return 0;
        }
        _RateTheSlot(_pAllStarSlot, cbh.iCurrentLeague);
        ++_pAllStarSlot;
        return 0;
    default: return 0;
    }
}

// Rates all players in a single call, each by the formula for his own role. Injured players are
// rated too; Season_MakeAllStarTeam leaves them out when it picks.
void _RateTheAllStars2()
{
    float p1 = 0, p2 = 0;
    int iGameCnt = 0;
    if (!_SeasonTimeFactors(&p1, &p2, &iGameCnt))
        return;
    _ForEachPlayer(
        [&](Stats_tDBForm* p)
        {
            if (!_IsClub(p->s8GEN_TEAMINX) || p->s8GEN_LEAGUE_DESIGNATION < 1)
                return;
            const float f = _IsPitcher(p)
                                ? _AllStarPitcherRating(p, p->cPITCH_ROLE == 'S', p1, p2, iGameCnt)
                                : _AllStarHitterRating(p, p1, p2, iGameCnt);
            _AllStarFinish(p, f, Season_GetPlayerLoyaltyToTeam(p));
        });
}

// Fills a squad from one league's healthy players, best rating first. Without a season the stored
// ratings are used as they are. Team 30 draws from league 0, any other index from league 1.
void Season_MakeAllStarTeam(int iSide, int iTeamInx)
{
    if (Season_GetCurrentSeason() != nullptr)
        _RateTheAllStars2();
    const int iLeague = iTeamInx == 30 ? 0 : 1;
    std::vector<Stats_tDBForm*> candidates;
    _ForEachPlayer(
        [&](Stats_tDBForm* p)
        {
            if (_League(p, iLeague) && p->s8GEN_LEAGUE_DESIGNATION >= 1 && _IsHealthy(p) &&
                !_IsOnDL(p))
                candidates.push_back(p);
        });
    // The stable sort keeps players with equal ratings in the order in which they were visited.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Stats_tDBForm* a, const Stats_tDBForm* b)
                     { return a->s16GEN_ALLSTAR_RATING > b->s16GEN_ALLSTAR_RATING; });
    std::vector<Stats_tDBForm*> picks;
    // Takes the best n candidates who qualify and are not yet picked. If too few qualify it takes
    // those there are, so the squad can end up short.
    auto pick = [&](int n, auto qualifies)
    {
        for (Stats_tDBForm* p : candidates)
        {
            if (n <= 0)
                return;
            if (std::find(picks.begin(), picks.end(), p) == picks.end() && qualifies(p))
            {
                picks.push_back(p);
                --n;
            }
        }
    };
    // Fixed positions are filled before the open places, so that every position is covered: 5 + 3
    // + 2 + 2 + 5 + 8 makes a squad of 25.
    for (int iPos = 2; iPos <= 6; ++iPos)
        pick(1, [iPos](const Stats_tDBForm* p) { return p->s8GEN_POSITION == iPos; });
    pick(3,
         [](const Stats_tDBForm* p) { return p->s8GEN_POSITION >= 7 && p->s8GEN_POSITION <= 9; });
    pick(2, [](const Stats_tDBForm* p) { return _IsStartingPitcher(p); });
    pick(2, [](const Stats_tDBForm* p) { return _IsPitcher(p) && !_IsStartingPitcher(p); });
    pick(5, [](const Stats_tDBForm* p) { return _IsPitcher(p); });
    pick(8, [](const Stats_tDBForm* p) { return !_IsPitcher(p); });
    // The team is set on the record that Stats_GTDB_AddPlayer answers, not on the candidate; a
    // player who could not be added is skipped.
    for (Stats_tDBForm* p : picks)
        if (Stats_tDBForm* pCopy = Stats_GTDB_AddPlayer(iSide, p))
            Stats_SetTeam(pCopy, iTeamInx);
    Stats_GTDB_Open(-1, -1);
    Lineup_BuildAndWriteLineups(iSide, iTeamInx, iTeamInx, 0);
    Lineup_MakePitchingRotations(iSide, iTeamInx, iTeamInx);
    Stats_GTDB_Close(0);
}
