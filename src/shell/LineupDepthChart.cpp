// Depth charts and batting orders: choosing the fielders and the designated hitter from ratings,
// the batting order from fixed weight rows, backups by share and load, and the day off.

#include <algorithm>
#include <array>
#include <cmath>

#include "src/season/Season.h"
#include "src/season/SeasonServices.h"
#include "src/shell/LineupInternal.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsViews.h"

namespace
{

// Bounds the candidate list, the ranking table and the slot arrays together. Healthy hitters found
// after the 25th are not considered for the lineup.
constexpr int _kMaxCandidates = 25;
constexpr int _kMaxDepth = 20;  // starters and bench players of one depth chart
// Each exchange strictly raises the rating sum, so the passes would end by themselves; this only
// caps the work.
constexpr int _kMaxPasses = 10;

// The order in which batting slots are filled; without a DH slot 9 is left to the pitcher.
constexpr std::array<int8_t, 9> _BatterPickOrder = {3, 4, 5, 1, 2, 6, 7, 8, 9};

// Weights of each batting slot (1..9): speed, contact, extra-base power, home runs, walks.
struct _tBatterWeights
{
    int8_t speed, contact, power, homeruns, walks;
};
// Each row adds up to 100, though the score functions multiply the walk share by 4. Slots 3 and 5
// have equal rows, as do 6 to 9, so among those the pick order alone decides: the better scorer
// gets the slot that is filled first.
constexpr std::array<_tBatterWeights, 9> _BatterWeightTable = {{
    {40, 25, 0, 0, 35},
    {20, 35, 20, 5, 20},
    {0, 45, 35, 10, 10},
    {0, 25, 55, 15, 5},
    {0, 45, 35, 10, 10},
    {0, 50, 25, 25, 0},
    {0, 50, 25, 25, 0},
    {0, 50, 25, 25, 0},
    {0, 50, 25, 25, 0},
}};

// base x (rating / divisor)^exponent, the power and product in double precision.
float _Scaled(float fBase, int iRating, double dDivisor, double dExponent)
{
    // A rating at the divisor leaves the base unchanged and a rating of 0 gives 0. Base 80 with
    // rating 50, divisor 100 and exponent 0.4 gives 80 x 0.758, about 60.6.
    return float(double(fBase) * std::pow(double(iRating) / dDivisor, dExponent));
}

// The seeding score of a starter for batting slot iSlot (1..9).
int _SeedScore(const Stats_tDBForm* p, int iSlot, int bRighty)
{
    const _tBatterWeights& w = _BatterWeightTable[size_t(iSlot - 1)];
    const int hitting = bRighty ? p->s8HITTING_RHP : p->s8HITTING_LHP;
    const int hr = bRighty ? p->s8HITTING_HR_R : p->s8HITTING_HR_L;
    const int doubles = bRighty ? p->s8HITTING_2B_R : p->s8HITTING_2B_L;
    // For slot 4 with hitting 80, home runs 60, doubles 50 and walks 10, whatever the speed: 25 x
    // 80 + 55 x 110 / 2 + 15 x 60 + 4 x 5 x 10 = 2000 + 3025 + 900 + 200 = 6125. The power product
    // is halved after multiplying, so at most half a point is lost.
    return w.speed * p->s8RUNNING_SPEED + w.contact * hitting + (w.power * (hr + doubles)) / 2 +
           w.homeruns * hr + 4 * w.walks * p->s8HITTING_ON_BY_WALK;
}

// The re-seeding score of a card's starter for batting slot iSlot.
int _RebuildScore(const Stats_tDBForm* p, int iSlot, int bRighty)
{
    const _tBatterWeights& w = _BatterWeightTable[size_t(iSlot - 1)];
    const int hitting = bRighty ? p->s8HITTING_RHP : p->s8HITTING_LHP;
    const int power = bRighty ? p->s8HITTING_POWER_RHP : p->s8HITTING_POWER_LHP;
    // Uses the power rating and the home run ratio where _SeedScore uses home runs and doubles, so
    // the same nine players can come out in another order when a card is re-seeded.
    return w.speed * p->s8RUNNING_SPEED + w.contact * hitting + w.power * power +
           w.homeruns * p->s8HITTING_HR_TO_EBH_RATIO + 4 * w.walks * p->s8HITTING_ON_BY_WALK;
}

int _FieldingAverage(const Stats_tDBForm* p)
{
    // Integer division drops the remainder: 70, 65, 80 and 60 add up to 275 and give 68.
    return (p->s8FIELDING_ACCURACY + p->s8FIELDING_ARM_STRENGTH + p->s8FIELDING_RANGE +
            p->s8FIELDING_JUMPDIVE) /
           4;
}

// Slots go, in pick order, to the first unplaced starter with the highest score.
template <typename Score>
void _AssignSlots(Stats_tDBForm* const* apStarters, int nStarters, int nSlots, Score score,
                  int* aiSlotOut)
{
    // The caller may pass at most _kMaxCandidates starters and has to zero aiSlotOut, because a
    // starter who gets no slot keeps whatever value was there.
    bool abPlaced[_kMaxCandidates] = {};
    for (int k = 0; k < nSlots && k < int(_BatterPickOrder.size()); ++k)
    {
        const int iSlot = _BatterPickOrder[size_t(k)];
        int iBest = -1, iBestScore = -1;
        for (int i = 0; i < nStarters; ++i)
        {
            if (abPlaced[i] || apStarters[i] == nullptr)
                continue;
            const int s = score(apStarters[i], iSlot);
            // Strictly greater, so on equal scores the starter earlier in the list wins. Starting
            // from -1 lets a score of 0 still take a slot.
            if (s > iBestScore)
            {
                iBestScore = s;
                iBest = i;
            }
        }
        // Nobody is left to place, so the remaining slots stay unassigned.
        if (iBest < 0)
            break;
        abPlaced[iBest] = true;
        aiSlotOut[iBest] = iSlot;
    }
}

}  // namespace

int _CheckBounds(int iNum)
{
    return iNum < 0 ? 0 : (iNum > 100 ? 100 : iNum);
}

int _RatingAtPosition(const Stats_tDBForm* p, int iPos)
{
    if (p == nullptr)
        return 0;
    switch (iPos)
    {
    case GEvt_kCatcher: return p->s8FIELDING_ABILITY_AT_C;
    case GEvt_k1Baseman: return p->s8FIELDING_ABILITY_AT_1B;
    case GEvt_k2Baseman: return p->s8FIELDING_ABILITY_AT_2B;
    case GEvt_k3Baseman: return p->s8FIELDING_ABILITY_AT_3B;
    case GEvt_kShortStop: return p->s8FIELDING_ABILITY_AT_SS;
    case GEvt_kLeftFielder: return p->s8FIELDING_ABILITY_AT_LF;
    case GEvt_kCenterFielder: return p->s8FIELDING_ABILITY_AT_CF;
    case GEvt_kRightFielder: return p->s8FIELDING_ABILITY_AT_RF;
    // Anyone can be the DH, so his rating there never lowers a ranking. The exchanges in
    // _SeedBattingOrderFromStats rely on this too, as moving to DH costs a player nothing.
    case GEvt_kDHitter: return 100;
    default: return 0;
    }
}

float Lineup_CalculatePositionRanking(const Stats_tDBForm* p, int iPos)
{
    if (p == nullptr)
        return 0.0f;
    // The id part separates players with equal ratings: id 1234 adds 0.1234. It stays under one
    // rating point for ids below 10000.
    const float fBase = float(p->s8GEN_RATING) + float(p->s16GENERAL_ID) / 10000.0f;
    // The exponent is the float 0.4 widened to double, which is not quite the double 0.4; changing
    // it can shift close rankings.
    return _Scaled(fBase, _RatingAtPosition(p, iPos), 100.0, double(0.4f));
}

float Lineup_CalculatePositionRankingDeluxe(const Stats_tDBForm* p, int iPos,
                                            int bRightHandOppPitcher, int bIsAllStarTeam)
{
    if (p == nullptr)
        return 0.0f;
    const int hitting = bRightHandOppPitcher ? p->s8HITTING_RHP : p->s8HITTING_LHP;
    // Three quarters general rating and one quarter hitting against this pitcher's hand: 80 and 60
    // give 60 + 15 = 75, plus the small id part.
    float fBase = float(p->s16GENERAL_ID) / 10000.0f + 0.75f * float(p->s8GEN_RATING) +
                  0.25f * float(hitting);
    if (!bIsAllStarTeam)
        return _Scaled(fBase, _RatingAtPosition(p, iPos), 100.0, double(0.4f));
    // The All-Star rating leads, and the usual base only refines it: a base of 75 adds 1.5.
    fBase = float(p->s16GEN_ALLSTAR_RATING) + fBase / 50.0f;
    const bool bOutfield = iPos >= GEvt_kLeftFielder && iPos <= GEvt_kRightFielder;
    const bool bNaturalOutfield =
        p->s8GEN_POSITION >= GEvt_kLeftFielder && p->s8GEN_POSITION <= GEvt_kRightFielder;
    // A natural outfielder counts fully at all three outfield positions, without regard to his
    // ability rating there.
    if (bOutfield && bNaturalOutfield)
        return fBase;
    // The sixth power punishes weak ability hard: 90 at the natural position keeps about 53
    // percent of the base.
    if (iPos == p->s8GEN_POSITION)
        return _Scaled(fBase, _RatingAtPosition(p, iPos), 100.0, 6.0);
    // Doubling the divisor under the sixth power leaves 1/64 of what the natural position would
    // give, so a rating of 90 keeps under 1 percent. Such players get the spot only when nobody
    // better suited is left.
    return _Scaled(fBase, _RatingAtPosition(p, iPos), 200.0, 6.0);
}

// Takes the highest remaining cell of the whole player and position table, then strikes out that
// player's row and that position's column with -1. Repeated calls therefore yield different
// players at different positions, and the table is used up on the way.
int Lineup_GetNextBestPlayer(float (*afRankingsByPos)[10], int numPlayers, int* starterPositions,
                             int starterNum)
{
    int iBestPlayer = 0, iBestPos = 0;
    float fBest = -1.0f;
    for (int i = 0; i < numPlayers; ++i)
        for (int iPos = GEvt_kCatcher; iPos <= GEvt_kRightFielder; ++iPos)
            if (afRankingsByPos[i][iPos] > fBest)
            {
                fBest = afRankingsByPos[i][iPos];
                iBestPlayer = i;
                iBestPos = iPos;
            }
    // Position 0 means that no cell was left. The return value is then 0 as well, which is also a
    // valid player index, so only the stored position tells the two apart.
    if (iBestPos != 0)
    {
        for (int i = 0; i < numPlayers; ++i)
            afRankingsByPos[i][iBestPos] = -1.0f;
        for (int iPos = GEvt_kCatcher; iPos <= GEvt_kRightFielder; ++iPos)
            afRankingsByPos[iBestPlayer][iPos] = -1.0f;
    }
    if (starterPositions != nullptr && starterNum >= 0)
        starterPositions[starterNum] = iBestPos;
    return iBestPlayer;
}

// Lets the chosen DH take the field where he improves it most. It expects the eight fielders at
// indexes 0 to 7 and the DH at index 8 of both arrays.
void _SwapDHwithFielder(Stats_tDBForm** apStarterList, int* aiStarterPosition,
                        Stats_tDBForm* pDhStats)
{
    if (pDhStats == nullptr)
        return;
    const int iDhAvg = _FieldingAverage(pDhStats);
    int iBest = -1;
    float fBestGain = 0.0f;
    for (int i = 0; i < 8; ++i)
    {
        const int iPos = aiStarterPosition[i];
        if (apStarterList[i] == nullptr || iPos < GEvt_kCatcher || iPos > GEvt_kRightFielder)
            continue;
        // Gain is fielding average times ability at the position, DH minus fielder. A DH with 70
        // and 80 against a fielder with 60 and 75 gives 5600 - 4500 = 1100. Hitting plays no part.
        const float fGain =
            float(iDhAvg * _RatingAtPosition(pDhStats, iPos)) -
            float(_FieldingAverage(apStarterList[i]) * _RatingAtPosition(apStarterList[i], iPos));
        if (fGain > fBestGain)
        {
            fBestGain = fGain;
            iBest = i;
        }
    }
    if (iBest < 0 || fBestGain < 1.0f)
        return;
    // The DH takes the fielder's position; the fielder becomes the DH. The list keeps its
    // order: only the positions change hands.
    aiStarterPosition[8] = aiStarterPosition[iBest];
    aiStarterPosition[iBest] = GEvt_kDHitter;
}

void _SeedBattingOrderFromStats(int iSide, int iTeamInx, int bDesignatedHitter,
                                int bRightHandOppPitcher)
{
    if (!_ValidSide(iSide))
        return;
    _tGameTeamInfo& t = _lineupGuru.aTeamInfo[iSide];
    // Clears the whole side, injury pairs included, before the candidates are counted. A team with
    // too few players therefore ends with an empty card instead of the previous team's.
    t = {};
    t.iTeamInx = iTeamInx;

    Stats_tDBForm* apCandidates[_kMaxCandidates] = {};
    int nCandidates = 0;
    Stats_SetAccessValueByKey(SearchCriteria_HealthyPlayers, Stats_kPlayer_Team_Key,
                              uint32_t(iTeamInx));
    Stats_SetAccessValueByKey(SearchCriteria_HealthyPlayers, Stats_kPlayer_Side_Key,
                              uint32_t(iSide));
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_HealthyPlayers, 0);
         pp != nullptr && nCandidates < _kMaxCandidates;
         pp = Stats_FindNextPlayer(pp, SearchCriteria_HealthyPlayers, 0))
        if ((*pp)->s8GEN_POSITION != GEvt_kPitcher)
            apCandidates[nCandidates++] = *pp;
    // Fewer than eight candidates cannot field a side: the card stays empty and the checks fail.
    if (nCandidates < 8 || (bDesignatedHitter && nCandidates < 9))
        return;

    // These two team indexes use the All-Star ranking; Lineup_BuildAndWriteLineups also makes no
    // depth charts from index 30 up.
    const int bAllStar = iTeamInx == 30 || iTeamInx == 31;
    float afTable[_kMaxCandidates][10] = {};
    for (int i = 0; i < nCandidates; ++i)
        for (int iPos = GEvt_kCatcher; iPos <= GEvt_kRightFielder; ++iPos)
            afTable[i][iPos] = Lineup_CalculatePositionRankingDeluxe(
                apCandidates[i], iPos, bRightHandOppPitcher, bAllStar);
    Stats_tDBForm* apStarters[9] = {};
    int aiPositions[9] = {};
    bool abChosen[_kMaxCandidates] = {};
    for (int k = 0; k < 8; ++k)
    {
        // At least eight candidates are certain here, and each call strikes one row and one
        // column, so the eight calls need not run out of players.
        const int i = Lineup_GetNextBestPlayer(afTable, nCandidates, aiPositions, k);
        apStarters[k] = apCandidates[i];
        abChosen[i] = true;
    }
    int nStarters = 8;
    if (bDesignatedHitter)
    {
        // The best general rating among the players not chosen becomes DH, the first found winning
        // a tie. At least nine candidates are certain with a DH, so one is always left over.
        Stats_tDBForm* pDh = nullptr;
        for (int i = 0; i < nCandidates; ++i)
            if (!abChosen[i] &&
                (pDh == nullptr || apCandidates[i]->s8GEN_RATING > pDh->s8GEN_RATING))
                pDh = apCandidates[i];
        apStarters[8] = pDh;
        aiPositions[8] = GEvt_kDHitter;
        nStarters = 9;
        _SwapDHwithFielder(apStarters, aiPositions, pDh);
    }
    // Pairwise exchanges while they raise the sum of the two positions' ratings.
    for (int iPass = 0; iPass < _kMaxPasses; ++iPass)
    {
        bool bChanged = false;
        for (int i = 0; i < nStarters; ++i)
            for (int j = i + 1; j < nStarters; ++j)
            {
                const int pi = aiPositions[i], pj = aiPositions[j];
                // A fielder rated 60 at his position and a DH rated 75 there trade places, since
                // 75 + 100 beats 60 + 100. Equal sums do not trade, which keeps two players from
                // swapping back and forth.
                if (_RatingAtPosition(apStarters[i], pj) + _RatingAtPosition(apStarters[j], pi) >
                    _RatingAtPosition(apStarters[i], pi) + _RatingAtPosition(apStarters[j], pj))
                {
                    aiPositions[i] = pj;
                    aiPositions[j] = pi;
                    bChanged = true;
                }
            }
        if (!bChanged)
            break;
    }
    int aiSlots[_kMaxCandidates] = {};
    _AssignSlots(
        apStarters, nStarters, nStarters,
        [bRightHandOppPitcher](const Stats_tDBForm* p, int iSlot)
        { return _SeedScore(p, iSlot, bRightHandOppPitcher); },
        aiSlots);
    for (int i = 0; i < nStarters; ++i)
    {
        if (aiPositions[i] < GEvt_kCatcher || aiPositions[i] > GEvt_kDHitter)
            continue;
        // The card is indexed by position, not by batting slot; the slot is stored beside the
        // player.
        t.aLineUpCard[aiPositions[i]] = {apStarters[i], aiSlots[i]};
    }
}

// Gives out new batting slots to the players already on the card and keeps their positions.
// Without a DH, the DH entry is neither read nor changed.
void _RebuildStartingLineup(int nHomeOrVisit, int bRightHandOppPitcher, int bDesignatedHitter)
{
    if (!_ValidSide(nHomeOrVisit))
        return;
    _tGameTeamInfo& t = _lineupGuru.aTeamInfo[nHomeOrVisit];
    const int iLast = bDesignatedHitter ? GEvt_kDHitter : GEvt_kRightFielder;
    Stats_tDBForm* apStarters[9] = {};
    int nStarters = 0;
    // Empty positions are skipped, which shortens the order: seven starters take slots 3, 4, 5, 1,
    // 2, 6 and 7, and 8 stays free.
    for (int iPos = GEvt_kCatcher; iPos <= iLast; ++iPos)
        if (t.aLineUpCard[iPos].pStats != nullptr)
            apStarters[nStarters++] = t.aLineUpCard[iPos].pStats;
    int aiSlots[_kMaxCandidates] = {};
    _AssignSlots(
        apStarters, nStarters, nStarters,
        [bRightHandOppPitcher](const Stats_tDBForm* p, int iSlot)
        { return _RebuildScore(p, iSlot, bRightHandOppPitcher); },
        aiSlots);
    for (int i = 0; i < nStarters; ++i)
        for (int iPos = GEvt_kCatcher; iPos <= iLast; ++iPos)
            if (t.aLineUpCard[iPos].pStats != nullptr &&
                t.aLineUpCard[iPos].pStats->s16GENERAL_ID == apStarters[i]->s16GENERAL_ID)
            {
                t.aLineUpCard[iPos].nBattingOrderInx = aiSlots[i];
                break;
            }
}

// A starter needs both a batting slot and a playing share of at least 1 in the player's stored
// fields for this variant. The card is not consulted, so the answer is only as fresh as the last
// write.
int _IsStarter(const Stats_tDBForm* pStats, int bRightyPitcher, int bDesignatedHitter)
{
    if (pStats == nullptr)
        return 0;
    // The cast is there because _Variant hands out writable pointers; this method only reads
    // through them.
    const _tVariant v =
        _Variant(const_cast<Stats_tDBForm*>(pStats), bRightyPitcher, bDesignatedHitter);
    return *v.pSlot >= 1 && *v.pPercent >= 1 ? 1 : 0;
}

int _CalculateBackupRating(const Stats_tDBForm* pStarter, const Stats_tDBForm* pBackup,
                           int bRightyPitcher, int bDesignatedHitter)
{
    if (pStarter == nullptr || pBackup == nullptr)
        return 0;
    const int iPos =
        *_Variant(const_cast<Stats_tDBForm*>(pStarter), bRightyPitcher, bDesignatedHitter)
             .pPosition;
    int iValue = 0;
    if (iPos >= GEvt_kCatcher && iPos <= GEvt_kRightFielder)
        iValue = _RatingAtPosition(pBackup, iPos);
    else if (iPos == GEvt_kDHitter)
        iValue = pBackup->s8GEN_RATING;
    // An ability below 30 rules the backup out. Otherwise 70 at the position with a general rating
    // of 65 gives 4550, while at DH the general rating is squared, so 60 gives 3600.
    return iValue < 30 ? 0 : iValue * pBackup->s8GEN_RATING;
}

// Resets one variant to starters at 100 percent, all others at 0 and no backups. Positions and
// batting slots are left as they are.
void Lineup_ClearDepthChart(int iTeamIndex, int bRightyPitcher, int bDesignatedHitter)
{
    Stats_SetAccessValueByKey(SearchCriteria_HealthyHitters, Stats_kPlayer_Team_Key,
                              uint32_t(iTeamIndex));
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_HealthyHitters, 0);
         pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_HealthyHitters, 0))
    {
        const _tVariant v = _Variant(*pp, bRightyPitcher, bDesignatedHitter);
        *v.pPercent = _IsStarter(*pp, bRightyPitcher, bDesignatedHitter) ? 100 : 0;
        *v.pBackup = -1;
    }
}

void Lineup_AutoGenerateDepthChart(int iTeamIndex, int bRightyPitcher, int bDesignatedHitter)
{
    Stats_tDBForm* apStarters[_kMaxDepth] = {};
    Stats_tDBForm* apBench[_kMaxDepth] = {};
    int nStarters = 0, nBench = 0;
    // Only the team is set here; the other entries of the shared criteria keep what they last
    // held.
    Stats_SetAccessValueByKey(SearchCriteria_HealthyHitters, Stats_kPlayer_Team_Key,
                              uint32_t(iTeamIndex));
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_HealthyHitters, 0);
         pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_HealthyHitters, 0))
    {
        const _tVariant v = _Variant(*pp, bRightyPitcher, bDesignatedHitter);
        // Has to be read before the share is reset below, since _IsStarter itself looks at that
        // share.
        const bool bStarter = _IsStarter(*pp, bRightyPitcher, bDesignatedHitter) != 0;
        // The working lists are bounded: a player past them keeps his fields.
        if (bStarter ? nStarters == _kMaxDepth : nBench == _kMaxDepth)
            continue;
        *v.pPercent = bStarter ? 100 : 0;
        *v.pBackup = -1;
        (bStarter ? apStarters[nStarters++] : apBench[nBench++]) = *pp;
    }
    // Without a bench the chart is already complete: the starters keep 100 percent and have no
    // backup.
    if (nBench == 0)
        return;
    int aiRating[_kMaxDepth][_kMaxDepth] = {};
    for (int s = 0; s < nStarters; ++s)
        for (int b = 0; b < nBench; ++b)
            aiRating[s][b] = _CalculateBackupRating(apStarters[s], apBench[b], bRightyPitcher,
                                                    bDesignatedHitter);
    int aiLoad[_kMaxDepth] = {};
    // Each round settles the best starter and backup pair still open, not the starters in list
    // order, so strong matches get a bench player's time first.
    for (int n = 0; n < nStarters; ++n)
    {
        int iBest = -1, iBestS = -1, iBestB = -1, iBestShare = 0;
        for (int s = 0; s < nStarters; ++s)
        {
            // The starter keeps 100 minus his injury rating, held between 50 and 99: ratings of
            // 30, 70 and 0 give shares of 70, 50 and 99. A starter with a backup thus always
            // leaves him at least 1 percent.
            const int iShare =
                std::min(std::max(_CheckBounds(100 - apStarters[s]->s8GEN_INJURY_RATING), 50), 99);
            // A bench player may back up several starters up to a total of 100 percent. With a
            // load of 60 he can take a starter with share 70, making 90, but then not one with
            // share 85, which would make 105.
            for (int b = 0; b < nBench; ++b)
                if (aiRating[s][b] > 0 && aiRating[s][b] > iBest &&
                    aiLoad[b] + (100 - iShare) <= 100)
                {
                    iBest = aiRating[s][b];
                    iBestS = s;
                    iBestB = b;
                    iBestShare = iShare;
                }
        }
        // No usable pair is left, so the remaining starters stay at 100 percent without a backup.
        if (iBestS < 0)
            break;
        // Zeroing the row takes this starter out of later rounds, so he gets one backup at most.
        for (int b = 0; b < nBench; ++b)
            aiRating[iBestS][b] = 0;
        const _tVariant v = _Variant(apStarters[iBestS], bRightyPitcher, bDesignatedHitter);
        *v.pPercent = int8_t(iBestShare);
        *v.pBackup = apBench[iBestB]->s16GENERAL_ID;
        aiLoad[iBestB] += 100 - iBestShare;
    }
}

// Puts the starter's depth chart backup on the game card in his place. Whenever a step fails, the
// card stays as it was and the caller is not told.
void Lineup_GiveStarterDayOff(Stats_tDBForm* pStats, int bRightyPitcher, int bDesignatedHitter,
                              int nHomeOrVisit)
{
    if (pStats == nullptr || !_ValidSide(nHomeOrVisit))
        return;
    _tGameTeamInfo& t = _lineupGuru.aTeamInfo[nHomeOrVisit];
    const int iLast = bDesignatedHitter ? GEvt_kDHitter : GEvt_kRightFielder;
    int iStarterPos = GEvt_kNullID;
    // Matched by id rather than by pointer, and the search stops at the first position found.
    for (int iPos = GEvt_kCatcher; iPos <= iLast && iStarterPos == GEvt_kNullID; ++iPos)
        if (t.aLineUpCard[iPos].pStats != nullptr &&
            t.aLineUpCard[iPos].pStats->s16GENERAL_ID == pStats->s16GENERAL_ID)
            iStarterPos = iPos;
    if (iStarterPos == GEvt_kNullID)
        return;
    Stats_tDBForm* pStarter = t.aLineUpCard[iStarterPos].pStats;
    const int iBackupID = *_Variant(pStarter, bRightyPitcher, bDesignatedHitter).pBackup;
    // A negative id is the mark for no backup that the depth chart methods write.
    if (iBackupID < 0)
        return;
    Stats_tDBForm* pBackup = Stats_GetPlayerByID(iBackupID);
    // The chart stores only an id, so the player behind it may be gone or may now belong to
    // another team.
    if (pBackup == nullptr || pBackup->s8GEN_TEAMINX != pStarter->s8GEN_TEAMINX)
        return;
    // A backup already in the lineup cannot cover a second position, so the starter keeps playing.
    for (int iPos = GEvt_kCatcher; iPos <= iLast; ++iPos)
        if (t.aLineUpCard[iPos].pStats == pBackup)
            return;
    // The batting slot stays with the position, and the backup bats in the starter's place. Only
    // the card changes, not the stored depth chart.
    t.aLineUpCard[iStarterPos].pStats = pBackup;
}

// Handles the teams from iTeamStart to iTeamEnd inclusive, four variants each. The given side
// serves as workspace and afterwards holds the last team's lineup with a DH against a righty.
void Lineup_BuildAndWriteLineups(int iSide, int iTeamStart, int iTeamEnd, int bUserDepthCharts)
{
    for (int iTeam = iTeamStart; iTeam <= iTeamEnd; ++iTeam)
    {
        for (int iVariant = 0; iVariant < 4; ++iVariant)
        {
            // Variants 0 to 3 are no DH against a lefty, no DH against a righty, DH against a
            // lefty and DH against a righty.
            const int bDH = iVariant >= 2 ? 1 : 0;
            const int bRighty = iVariant & 1;
            // The order matters: seeding fills the card, writing takes it to the database, and the
            // depth chart then finds its starters in the players' fields rather than on the card.
            _SeedBattingOrderFromStats(iSide, iTeam, bDH, bRighty);
            Lineup_WriteLineupToDB(iSide, bDH, bRighty);
            // Lineups are written in any case, but depth charts need a running season and a team
            // below 30. A user's club gets new ones only if bUserDepthCharts asks for them.
            if (Season_GetCurrentSeason() != nullptr && iTeam < 30 &&
                (Season_GetPlayerInxForTeam(iTeam) < 0 || bUserDepthCharts))
                Lineup_AutoGenerateDepthChart(iTeam, bRighty, bDH);
        }
    }
}
