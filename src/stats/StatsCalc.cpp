// Team ratings (see StatsCalc.h).

#include "src/audio/Audio.h"
#include "src/stats/StatsCalc.h"

#include <algorithm>

#include "src/core/main/Rand.h"
#include "src/core/util/SHeap.h"
#include "src/season/SeasonServices.h"
#include "src/season/Transactions.h"
#include "src/shell/Lineup.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/StatsViews.h"

namespace
{
// Rates clubs, and single positions within them, by walking player records through shared search
// criteria and blending their ratings. Hitting can be judged on the line-ups stored in the records
// or on an optimal one, which is built by ranking healthy non-pitchers at the eight field
// positions and taking the best leftover as designated hitter. StatsCalc_GetTeamRating turns these
// raw means into the final team figures, and the weakness functions compare positions. The trade
// functions ask "what if" by changing a player's s8GEN_TEAMINX, rating the club again and putting
// the value back, so no such change may outlive its call.
constexpr int _MAX_LINEUP_PLAYERS = 25;

// Indexed by position value plus one, because the closer comes before 0: the catcher, position 2,
// is entry 3.
const char* const _aPositionNames[12] = {
    "closer",        "relief pitcher", "starting pitcher", "catcher",
    "first baseman", "second baseman", "third baseman",    "shortstop",
    "left fielder",  "center fielder", "right fielder",    "designated hitter",
};

// Long computations keep the sound streams flowing.
void _KeepAudioFed()
{
    // Passes a fixed sixtieth of a second rather than the time that really elapsed.
    Audio_Update(1.0f / 60.0f);
}

// 'A' (designated hitter) or 'N'.
bool _IsDHLeague(int iTeam)
{
    // An unknown club counts as one without a designated hitter.
    const Stats_tTeamDBForm* t = Stats_TeamDB_GetTeam(iTeam);
    return t != nullptr && t->aDIVISION[0] == 'A';
}

// Visits the players of one club that match the criteria until fn returns false. The club is
// written into the shared criteria list, so a callback must not start a walk over the same list
// for another club: that would change the filter of the walk in progress.
template <typename F>
void _ForEach(Stats_tAccessInfo* pCriteria, int iTeam, F fn)
{
    Stats_SetAccessValueByKey(pCriteria, Stats_kPlayer_Team_Key, static_cast<uint32_t>(iTeam));
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, pCriteria, 0); pp != nullptr;
         pp = Stats_FindNextPlayer(pp, pCriteria, 0))
    {
        if (!fn(*pp))
            break;
    }
}

// Weights the rating against right-handed pitchers at 70% and against left-handers at 30%, so 80
// and 60 blend to about 74. Health and coaching are left out, which makes the figure depend on the
// record alone.
float _Mix(Stats_tDBForm* p, Stats_tHitAttrType iType)
{
    const float r = static_cast<float>(Stats_GetHitAttribute(p, iType, 1, 0, 0));
    const float l = static_cast<float>(Stats_GetHitAttribute(p, iType, 0, 0, 0));
    return 0.7f * r + 0.3f * l;
}

// With bOverall set, iType is ignored and the result is half the overall hitting rating and half
// the power rating.
float _Term(Stats_tDBForm* p, Stats_tHitAttrType iType, int bOverall)
{
    if (bOverall)
        return _Mix(p, Stats_kHitAttrType_Overall) / 2.0f +
               _Mix(p, Stats_kHitAttrType_Power) / 2.0f;
    return _Mix(p, iType);
}

// The optimal line-up of a club: up to 25 healthy non-pitchers, 8 picks by position ranking.
struct _tOptimalLineup
{
    // Borrowed record pointers; the index of a player here is also his row in the ranking table
    // and his slot in abChosen.
    Stats_tDBForm* apPlayers[_MAX_LINEUP_PLAYERS];
    int nPlayers;
    int aiPick[8];  // player index of each pick, -1 when none was left
    int aiWork[8];  // position given at each pick
    bool abChosen[_MAX_LINEUP_PLAYERS];
};

// The 8 picks over the players already in r, their rankings in afTable (taken cells are spoilt).
// The audio is fed before each pick, or once before them all when the rankings were worked out
// beforehand (the picks alone take microseconds).
void _PickOptimalLineup(_tOptimalLineup& r, float (*afTable)[10], bool bFeedEachPick = true)
{
    if (!bFeedEachPick)
        _KeepAudioFed();
    // A pick that is out of range or has position 0 is rewritten as -1, so later readers need only
    // test the sign before using it as an index. Chosen players are marked here, which is what
    // leaves the others available as designated hitter.
    for (int iPick = 0; iPick < 8; ++iPick)
    {
        if (bFeedEachPick)
            _KeepAudioFed();
        r.aiPick[iPick] =
            r.nPlayers > 0 ? Lineup_GetNextBestPlayer(afTable, r.nPlayers, r.aiWork, iPick) : -1;
        // Position 0: every pair was taken, nobody was picked.
        if (r.aiPick[iPick] >= 0 && r.aiPick[iPick] < r.nPlayers && r.aiWork[iPick] != 0)
            r.abChosen[r.aiPick[iPick]] = true;
        else
            r.aiPick[iPick] = -1;
    }
}

void _BuildOptimalLineup(int iTeam, _tOptimalLineup& r)
{
    // Clears the count and the chosen flags, which the walk and the picks below rely on starting
    // from zero.
    r = _tOptimalLineup{};
    _ForEach(SearchCriteria_HealthyPlayers, iTeam,
             [&r](Stats_tDBForm* p)
             {
                 if (p->s8GEN_POSITION != 1)
                     r.apPlayers[r.nPlayers++] = p;
                 // Checked after each addition, so the walk stops once the array is full and a
                 // 26th player is not written past its end.
                 return r.nPlayers < _MAX_LINEUP_PLAYERS;
             });
    // Ten columns let the position number serve as the index directly; columns 0 and 1 stay at
    // zero.
    float afTable[_MAX_LINEUP_PLAYERS][10] = {};
    for (int i = 0; i < r.nPlayers; ++i)
        for (int iPos = 2; iPos <= 9; ++iPos)
            afTable[i][iPos] = Lineup_CalculatePositionRanking(r.apPlayers[i], iPos);
    _PickOptimalLineup(r, afTable);
}

// Returns the highest s8GEN_RATING among players without a field position. On a tie the earlier
// one stays, and the result is null when nobody is left, so callers must check it.
Stats_tDBForm* _BestNotChosen(const _tOptimalLineup& r)
{
    Stats_tDBForm* pBest = nullptr;
    for (int i = 0; i < r.nPlayers; ++i)
    {
        if (!r.abChosen[i] &&
            (pBest == nullptr || r.apPlayers[i]->s8GEN_RATING > pBest->s8GEN_RATING))
            pBest = r.apPlayers[i];
    }
    return pBest;
}

// The line-up's player at a position 2..9, or its designated hitter at 10.
Stats_tDBForm* _StarterAt(const _tOptimalLineup& r, int iPos)
{
    // The designated hitter is not among the eight picks, so he is found among the leftovers.
    if (iPos == StatsCalc_kDH)
        return _BestNotChosen(r);
    for (int iPick = 0; iPick < 8; ++iPick)
    {
        if (r.aiPick[iPick] >= 0 && r.aiWork[iPick] == iPos)
            return r.apPlayers[r.aiPick[iPick]];
    }
    return nullptr;
}

// Whole-number mean of the lifeline ratings, or 0 when no player matches.
int _MeanLifeline(Stats_tAccessInfo* pCriteria, int iTeam)
{
    int iSum = 0, n = 0;
    _ForEach(pCriteria, iTeam,
             [&](Stats_tDBForm* p)
             {
                 iSum += Lifeline_GetRating(p);
                 ++n;
                 return true;
             });
    return n ? iSum / n : 0;
}

int _Clamp(int v)
{
    return std::clamp(v, 0, 100);
}
}  // namespace

int StatsCalc_CalculateTeamRating(int iTeamIndex, Stats_tHitAttrType iAttribute,
                                  int bBuildOptimalLineup, int bOverallHitRating)
{
    const bool bDH = _IsDHLeague(iTeamIndex);
    float fSum = 0.0f;
    float fCount = 0.0f;
    if (bBuildOptimalLineup)
    {
        _tOptimalLineup lineup;
        _BuildOptimalLineup(iTeamIndex, lineup);
        if (lineup.nPlayers == 0)
            return 0;
        for (int iPick : lineup.aiPick)
        {
            if (iPick >= 0)
                fSum += _Term(lineup.apPlayers[iPick], iAttribute, bOverallHitRating);
        }
        // The divisor is the full number of places, even when some stayed empty, so gaps lower the
        // rating: seven hitters at 80 give 560 / 8 = 70.
        fCount = 8.0f;
        if (bDH)
        {
            if (Stats_tDBForm* pDH = _BestNotChosen(lineup))
                fSum += _Term(pDH, iAttribute, bOverallHitRating);
            fCount = 9.0f;
        }
    }
    else
    {
        _ForEach(
            SearchCriteria_MajorNonPitcher, iTeamIndex,
            [&](Stats_tDBForm* p)
            {
                // The records hold separate line-up slots for games with and without a designated
                // hitter; a slot above 0 means that the player is in that line-up.
                const int iVsRHP = bDH ? p->s8HITTING_LINEUP_VS_RHP_DH : p->s8HITTING_LINEUP_VS_RHP;
                const int iVsLHP = bDH ? p->s8HITTING_LINEUP_VS_LHP_DH : p->s8HITTING_LINEUP_VS_LHP;
                auto side = [&](int bRight)
                {
                    if (bOverallHitRating)
                        return static_cast<float>(Stats_GetHitAttribute(
                                   p, Stats_kHitAttrType_Overall, bRight, 0, 0)) /
                                   2.0f +
                               static_cast<float>(Stats_GetHitAttribute(p, Stats_kHitAttrType_Power,
                                                                        bRight, 0, 0)) /
                                   2.0f;
                    return static_cast<float>(Stats_GetHitAttribute(p, iAttribute, bRight, 0, 0));
                };
                // A player can be in one line-up or in both, and each adds half a head to the
                // count. Someone in both adds 0.7 and 0.3 of his two ratings for one whole head,
                // so with full line-ups the quotient is a 70/30 mean.
                if (iVsRHP > 0)
                {
                    fSum += 0.7f * side(1);
                    fCount += 0.5f;
                }
                if (iVsLHP > 0)
                {
                    fSum += 0.3f * side(0);
                    fCount += 0.5f;
                }
                _KeepAudioFed();
                return true;
            });
        // No player in the set line-ups: nothing to rate.
        if (fCount == 0.0f)
            return 0;
    }
    return _Clamp(static_cast<int>(fSum / fCount));
}

// Averages all major league non-pitchers of the club without looking at line-up slots. The blend
// is cut to a whole number per player before summing.
int StatsCalc_CalculateTeamRatingOffseason(int iTeamIndex, Stats_tHitAttrType iAttribute)
{
    int iSum = 0, n = 0;
    _ForEach(SearchCriteria_MajorNonPitcher, iTeamIndex,
             [&](Stats_tDBForm* p)
             {
                 iSum += static_cast<int>(_Mix(p, iAttribute));
                 ++n;
                 return true;
             });
    return n ? iSum / n : 0;
}

// Plain mean of the seven raw fielding fields with the fraction dropped; position ability and
// coaching play no part.
int StatsCalc_CalculateDefensiveRating(Stats_tDBForm* p)
{
    return (p->s8FIELDING_ACCURACY + p->s8FIELDING_ANTICPATION + p->s8FIELDING_ARM_STRENGTH +
            p->s8FIELDING_CATCHING + p->s8FIELDING_JUMPDIVE + p->s8FIELDING_RANGE +
            p->s8FIELDING_RELEASE) /
           7;
}

int StatsCalc_CalculateTeamDefRating(int iTeamIndex)
{
    float fSum = 0.0f, fCount = 0.0f;
    _ForEach(SearchCriteria_MajorNonPitcher, iTeamIndex,
             [&](Stats_tDBForm* p)
             {
                 const float fRating = static_cast<float>(StatsCalc_CalculateDefensiveRating(p));
                 // Same 70/30 weighting and half-head counting as the hitting rating, but the
                 // slots read are the ones without a designated hitter, whatever the league.
                 if (p->s8HITTING_LINEUP_VS_RHP > 0)
                 {
                     fSum += 0.7f * fRating;
                     fCount += 0.5f;
                 }
                 if (p->s8HITTING_LINEUP_VS_LHP > 0)
                 {
                     fSum += 0.3f * fRating;
                     fCount += 0.5f;
                 }
                 return true;
             });
    if (fCount == 0.0f)
        return 0;
    return _Clamp(static_cast<int>(fSum / fCount));
}

int StatsCalc_CalculateTeamDefRatingOffseason(int iTeamIndex)
{
    int iSum = 0, n = 0;
    _ForEach(SearchCriteria_MajorNonPitcher, iTeamIndex,
             [&](Stats_tDBForm* p)
             {
                 iSum += StatsCalc_CalculateDefensiveRating(p);
                 ++n;
                 return true;
             });
    return n ? _Clamp(iSum / n) : 0;
}

int StatsCalc_CalculateStartingStaffRating(int iTeamIndex)
{
    return _MeanLifeline(SearchCriteria_StartingPitcher, iTeamIndex);
}

int StatsCalc_CalculateCloserRating(int iTeamIndex)
{
    int iRating = 0;
    _ForEach(SearchCriteria_CloserSearchCriteria, iTeamIndex,
             [&](Stats_tDBForm* p)
             {
                 // Returning false ends the walk, so the first closer found sets the rating; a
                 // club without one gets 0.
                 iRating = Lifeline_GetRating(p);
                 return false;
             });
    return iRating;
}

int StatsCalc_CalculateBullpenRating(int iTeamIndex)
{
    float afSum[3] = {};
    int anCnt[3] = {};
    _ForEach(SearchCriteria_ReliefPitcherSearchCriteria, iTeamIndex,
             [&](Stats_tDBForm* p)
             {
                 // Setup men go in group 0, middle relievers in group 1, and any other role the
                 // criteria let through in group 2.
                 const int g = p->cPITCH_ROLE == 'U' ? 0 : (p->cPITCH_ROLE == 'M' ? 1 : 2);
                 afSum[g] += static_cast<float>(Lifeline_GetRating(p));
                 ++anCnt[g];
                 return true;
             });
    const float fFloor = static_cast<float>(Transactions_GetMinPlayerValue());
    float afMean[3];
    // The floor stands in for an empty group as well as a poor one, so a missing role does not
    // count as 0.
    for (int g = 0; g < 3; ++g)
        afMean[g] = std::max(fFloor, anCnt[g] ? afSum[g] / static_cast<float>(anCnt[g]) : 0.0f);
    // With setup at 80, middle relief at 70 and an empty third group on a floor of 50, this is 28
    // + 35 + 7.5 = 70.5, returned as 70.
    return static_cast<int>(0.35f * afMean[0] + 0.5f * afMean[1] + 0.15f * afMean[2]);
}

// Stretches the raw means with a factor and an offset per key and limits them to 100.
// bBuildOptimalLineup affects only the keys built on hitting attributes; pitching, defence and
// minors ignore it.
int StatsCalc_GetTeamRating(int iKey, int iTeamIndex, int bBuildOptimalLineup)
{
    switch (iKey)
    {
    case Stats_kTeam_Overall_Rating:
    {
        const int iHit =
            StatsCalc_GetTeamRating(Stats_kTeam_Hitting_Rating, iTeamIndex, bBuildOptimalLineup);
        const int iPitch =
            StatsCalc_GetTeamRating(Stats_kTeam_Pitching_Rating, iTeamIndex, bBuildOptimalLineup);
        // The result is cut, not rounded up: 75 and 76 give 151.5 / 2 = 75.75, which returns 75.
        return static_cast<int>((static_cast<float>(iHit + iPitch) + 0.5f) / 2.0f);
    }
    case Stats_kTeam_Hitting_Rating:
        // Doubling and subtracting 35 widens the gaps between clubs: a raw 60 becomes 85 and a raw
        // 50 becomes 65. A club with nothing to rate would go negative, which the clamp turns into
        // 0.
        return _Clamp(2 * StatsCalc_CalculateTeamRating(iTeamIndex, Stats_kHitAttrType_Overall,
                                                        bBuildOptimalLineup, 1) -
                      35);
    case Stats_kTeam_Pitching_Rating:
    {
        const int s = StatsCalc_CalculateStartingStaffRating(iTeamIndex);
        const int b = StatsCalc_CalculateBullpenRating(iTeamIndex);
        const int c = StatsCalc_CalculateCloserRating(iTeamIndex);
        // Starters count five parts in seven, the bullpen and the closer one each. With 80, 75 and
        // 85 the mean is 560 / 7 = 80, which becomes 2 * 80 - 70 = 90.
        return _Clamp(2 * ((5 * s + b + c) / 7) - 70);
    }
    case Stats_kTeam_Power_Rating:
        return _Clamp(2 * StatsCalc_CalculateTeamRating(iTeamIndex, Stats_kHitAttrType_Power,
                                                        bBuildOptimalLineup, 0) -
                      25);
    case Stats_kTeam_Avg_Rating:
        return _Clamp(2 * StatsCalc_CalculateTeamRating(iTeamIndex, Stats_kHitAttrType_Overall,
                                                        bBuildOptimalLineup, 0) -
                      45);
    case Stats_kTeam_Speed_Rating:
        // Only the top needs a limit, because the raw rating is already 0 or more. A club with
        // nobody to rate still shows 15 here.
        return std::min(100, StatsCalc_CalculateTeamRating(iTeamIndex, Stats_kHitAttrType_Speed,
                                                           bBuildOptimalLineup, 0) +
                                 15);
    case Stats_kTeam_Defense_Rating:
        return std::min(100, StatsCalc_CalculateTeamDefRating(iTeamIndex) + 10);
    case Stats_kTeam_Minors_Rating:
    {
        int iSum = 0, n = 0;
        _ForEach(SearchCriteria_MinorLeagueSearchCriteria, iTeamIndex,
                 [&](Stats_tDBForm* p)
                 {
                     iSum += p->s8GEN_RATING;
                     ++n;
                     return true;
                 });
        // An empty farm system averages 0 and so returns 20, without dividing by zero.
        return std::min(100, (n ? iSum / n : 0) + 20);
    }
    default: return 0;
    }
}

int StatsCalc_CalculateRating(int iTeamIndex, StatsCalc_tPos nPosition, int bBasedOnLineup)
{
    switch (nPosition)
    {
    case StatsCalc_kCloser: return StatsCalc_CalculateCloserRating(iTeamIndex);
    case StatsCalc_kRP: return StatsCalc_CalculateBullpenRating(iTeamIndex);
    case StatsCalc_kSP: return StatsCalc_CalculateStartingStaffRating(iTeamIndex);
    default: break;
    }
    // Values below the catcher that are not one of the three pitching groups have no rating.
    if (nPosition < StatsCalc_kCatcher)
        return 0;
    if (bBasedOnLineup)
    {
        const bool bDH = _IsDHLeague(iTeamIndex);
        int iSum = 0;
        _ForEach(SearchCriteria_MajorNonPitcher, iTeamIndex,
                 [&](Stats_tDBForm* p)
                 {
                     const bool b1 = (bDH ? p->s8STARTING_POSITION_RHP_DH
                                          : p->s8STARTING_POSITION_RHP) == nPosition;
                     const bool b2 = (bDH ? p->s8STARTING_POSITION_LHP_DH
                                          : p->s8STARTING_POSITION_LHP) == nPosition;
                     // A starter in both line-ups counts in full and one in a single line-up
                     // counts half, so two players sharing a position at 80 and 71 give 40 + 35 =
                     // 75. A position nobody starts at stays at 0.
                     if (b1 && b2)
                         iSum += Lifeline_GetRating(p);
                     else if (b1 || b2)
                         iSum += Lifeline_GetRating(p) / 2;
                     return true;
                 });
        return iSum;
    }
    // The position goes into the shared criteria here and the club is added by _ForEach; both must
    // be set before the walk begins.
    Stats_SetAccessValueByKey(SearchCriteria_MajorPosTeam, Stats_kPlayer_Pos_Key,
                              static_cast<uint32_t>(nPosition));
    // -1 marks "nobody found", so a real rating of 0 still counts as a player.
    int b1 = -1, b2 = -1;
    _ForEach(SearchCriteria_MajorPosTeam, iTeamIndex,
             [&](Stats_tDBForm* p)
             {
                 const int r = Lifeline_GetRating(p);
                 if (r > b1)
                 {
                     // The former best moves down before being replaced; otherwise it would be
                     // lost as the second best.
                     b2 = b1;
                     b1 = r;
                 }
                 else if (r > b2)
                 {
                     b2 = r;
                 }
                 return true;
             });
    if (b1 < 0)
        return 0;
    // A position with no backup loses 5%, so a lone 80 rates 76.
    if (b2 < 0)
        return static_cast<int>(0.95f * static_cast<float>(b1));
    // Depth counts for a tenth: a starter at 80 with a backup at 60 rates 72 + 6 = 78.
    return static_cast<int>(0.9f * static_cast<float>(b1) + 0.1f * static_cast<float>(b2));
}

StatsCalc_tPos StatsCalc_GetTeamWeakness(int iTeamIndex)
{
    // Starts above the expected ratings so that the first position is taken. The comparison below
    // is strict, so among equal positions the earliest stays the weakest, and the designated
    // hitter is outside the loop.
    int iLowest = 999;
    StatsCalc_tPos nWeakest = StatsCalc_kCloser;
    for (int iPos = StatsCalc_kCloser; iPos <= StatsCalc_kRF; ++iPos)
    {
        const int r = StatsCalc_CalculateRating(iTeamIndex, static_cast<StatsCalc_tPos>(iPos), 1);
        if (r < iLowest)
        {
            iLowest = r;
            nWeakest = static_cast<StatsCalc_tPos>(iPos);
        }
    }
    return nWeakest;
}

const char* StatsCalc_GetTextWeakness(int iTeamIndex)
{
    return _aPositionNames[StatsCalc_GetTeamWeakness(iTeamIndex) + 1];
}

void StatsCalc_FillWeaknesses(int iTeamIndex, SHeap* pHoles, int bIsOffSeason)
{
    for (int iPos = StatsCalc_kCloser; iPos <= StatsCalc_kRF; ++iPos)
    {
        // In the off-season the positions are rated by their two best players instead of the set
        // line-ups.
        const int r = StatsCalc_CalculateRating(iTeamIndex, static_cast<StatsCalc_tPos>(iPos),
                                                bIsOffSeason ? 0 : 1);
        // The key grows with the need: a position rated 62 goes in with 38. There is no record to
        // attach, so the position travels as the extra value.
        SHeap_Insert(pHoles, 100 - r, nullptr, iPos);
        _KeepAudioFed();
    }
}

Stats_tAccessInfo* StatsCalc_GetMajorSearchCriteria(int iTeamIndex, int iPos)
{
    // The returned list is one shared object that the next call overwrites, so finish walking it
    // before asking for another position.
    Stats_tAccessInfo* pList = SearchCriteria_MajorSearchCriteria4;
    if (iPos < StatsCalc_kCloser)
        return nullptr;
    Stats_SetAccessValueByKey(pList, Stats_kPlayer_Team_Key, static_cast<uint32_t>(iTeamIndex));
    if (iPos <= StatsCalc_kSP)
    {
        // Pitchers are told apart by group instead of position: 1 for starters, 2 for relievers, 3
        // for the closer. Slot 1 changes its key type between calls, so type and value are both
        // written.
        pList[1].nType = Stats_kPlayer_Pitcher_Key;
        pList[1].nValue = iPos == StatsCalc_kSP ? 1 : (iPos == StatsCalc_kRP ? 2 : 3);
    }
    else
    {
        pList[1].nType = Stats_kPlayer_Pos_Key;
        pList[1].nValue = static_cast<uint32_t>(iPos);
    }
    // Ends the list after the club and position filters, whatever the slot held before.
    pList[2] = Stats_tAccessInfo{Stats_kNull_Key, 0};
    return pList;
}

void StatsCalc_FillShoppedPlayers(int iTeamIndex, StatsCalc_tPos position,
                                  Stats_tDBForm* pPlayerToGet, SHeap* pPlayersShopped,
                                  int iTeamRating)
{
    Stats_tAccessInfo* pCriteria = StatsCalc_GetMajorSearchCriteria(iTeamIndex, position);
    if (pCriteria == nullptr || pPlayerToGet == nullptr)
        return;
    // The wanted player joins the club for the length of the loop, so the ratings below show the
    // club after the trade. The early return above comes before this change, so the restore at the
    // end covers every path that made it.
    const int8_t iFormerTeam = pPlayerToGet->s8GEN_TEAMINX;
    pPlayerToGet->s8GEN_TEAMINX = static_cast<int8_t>(iTeamIndex);
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, pCriteria, 0); pp != nullptr;
         pp = Stats_FindNextPlayer(pp, pCriteria, 0))
    {
        Stats_tDBForm* p = *pp;
        // Having joined the club, he can match the criteria himself and must not be offered in
        // exchange.
        if (p == pPlayerToGet)
            continue;
        // Valued while he still belongs to the club, before the trial removal below changes his
        // team.
        const int iValue = Transactions_EvaluatePlayer(p, iTeamIndex);
        // A random roll below the player's loyalty keeps him off the list, so a loyalty of 30
        // holds back roughly three players in ten and 100 holds back everyone.
        if (Rand_rand() % 100 < p->s8GEN_LOYALTY_TO_PLAYER)
            continue;
        // Takes the player off the club just long enough to rate it without him. His team goes
        // back before the walk asks for the next record, since the walk itself filters on the
        // team. The rating uses other criteria lists, which leaves this walk's filter alone.
        p->s8GEN_TEAMINX = -1;
        const int iDelta =
            StatsCalc_GetTeamRating(Stats_kTeam_Overall_Rating, iTeamIndex, 1) - iTeamRating;
        p->s8GEN_TEAMINX = static_cast<int8_t>(iTeamIndex);
        // Compares with the caller's baseline: a loss of 3 points gives 0.97 and drops the player,
        // while a loss of 1 gives 0.99 and keeps him.
        if (1.0f + static_cast<float>(iDelta) / 100.0f < 0.98f)
            continue;
        SHeap_Insert(pPlayersShopped, iValue, p, iDelta);
        _KeepAudioFed();
    }
    pPlayerToGet->s8GEN_TEAMINX = iFormerTeam;
}

Stats_tDBForm* StatsCalc_GetStarterAtPos(int iTeamIndex, int iPos)
{
    if (iPos < 2 || iPos > 10)
        return nullptr;
    _tOptimalLineup lineup;
    _BuildOptimalLineup(iTeamIndex, lineup);
    return _StarterAt(lineup, iPos);
}

// Works the rankings out once, so that StatsCalc_GetStarterAtPosWithout can answer for many
// left-out players without walking the records again. The pool holds pointers and copied rankings,
// so gather it again after roster, health or rating changes.
void StatsCalc_GatherLineupPool(int iTeamIndex, StatsCalc_tLineupPool* pPool)
{
    pPool->nPlayers = 0;
    _ForEach(SearchCriteria_HealthyPlayers, iTeamIndex,
             [pPool](Stats_tDBForm* p)
             {
                 if (p->s8GEN_POSITION != 1)
                 {
                     const int i = pPool->nPlayers++;
                     pPool->apPlayers[i] = p;
                     for (int iPos = 0; iPos < 10; ++iPos)
                         pPool->afRanking[i][iPos] =
                             iPos >= 2 ? Lineup_CalculatePositionRanking(p, iPos) : 0.0f;
                 }
                 return pPool->nPlayers < StatsCalc_tLineupPool::kMax;
             });
}

Stats_tDBForm* StatsCalc_GetStarterAtPosWithout(const StatsCalc_tLineupPool* pPool, int iPos,
                                                const Stats_tDBForm* pWithout)
{
    if (iPos < 2 || iPos > 10)
        return nullptr;
    // The rankings are copied to a local table because picking spoils its cells; the pool stays
    // intact for the next question.
    _tOptimalLineup lineup{};
    float afTable[_MAX_LINEUP_PLAYERS][10] = {};
    for (int i = 0; i < pPool->nPlayers && lineup.nPlayers < _MAX_LINEUP_PLAYERS; ++i)
    {
        // Skipping the player closes the gap, so the rows and apPlayers stay aligned under the new
        // numbering. The limit of 25 counts the players kept, not the pool entries read.
        if (pPool->apPlayers[i] == pWithout)
            continue;
        std::copy_n(pPool->afRanking[i], 10, afTable[lineup.nPlayers]);
        lineup.apPlayers[lineup.nPlayers++] = pPool->apPlayers[i];
    }
    _PickOptimalLineup(lineup, afTable, false);
    return _StarterAt(lineup, iPos);
}

void StatsCalc_GetStartersAtPositions(int iTeamIndex, Stats_tDBForm** apStarters)
{
    _tOptimalLineup lineup;
    _BuildOptimalLineup(iTeamIndex, lineup);
    // The caller's array is indexed by position and needs StatsCalc_kDH + 1 entries. Entries
    // without a starter, including 0 and 1, are left null.
    for (int iPos = 0; iPos <= StatsCalc_kDH; ++iPos)
        apStarters[iPos] = nullptr;
    // The first pick at a position wins, as in _StarterAt, so both give the same starter.
    for (int iPick = 0; iPick < 8; ++iPick)
    {
        const int iPos = lineup.aiWork[iPick];
        if (lineup.aiPick[iPick] >= 0 && iPos >= StatsCalc_kCatcher && iPos <= StatsCalc_kRF &&
            apStarters[iPos] == nullptr)
            apStarters[iPos] = lineup.apPlayers[lineup.aiPick[iPick]];
    }
    apStarters[StatsCalc_kDH] = _BestNotChosen(lineup);
}

StatsCalc_tPos StatsCalc_GetPos(Stats_tDBForm* pStats)
{
    // From 2 up the record's position numbers and StatsCalc_tPos agree, so a cast is enough.
    // Pitchers are split by role instead, and any role other than starter or closer counts as
    // relief.
    if (pStats->s8GEN_POSITION >= 2)
        return static_cast<StatsCalc_tPos>(pStats->s8GEN_POSITION);
    if (pStats->cPITCH_ROLE == 'S')
        return StatsCalc_kSP;
    if (pStats->cPITCH_ROLE == 'C')
        return StatsCalc_kCloser;
    return StatsCalc_kRP;
}

StatsCalc_tAudioGameType StatsCalc_GetPitcherGameType()
{
    Stats_tDBForm* pHome = Lineup_GetPlayerFromPosition(1, 1);
    Stats_tDBForm* pAway = Lineup_GetPlayerFromPosition(0, 1);
    const int a = pHome ? Lifeline_GetRating(pHome) : 0;
    const int b = pAway ? Lifeline_GetRating(pAway) : 0;
    // Tested first, so two pitchers at 91 or more make a duel even when one is much better.
    if (a >= 91 && b >= 91)
        return StatsCalc_kPitchersDuel;
    // Seen from the first pitcher's side, a lead of 16 points or more is better and a deficit of
    // 16 or more is worse; anything between is equal. A missing pitcher counts as 0.
    if (a - b >= 16)
        return StatsCalc_kBetterPitching;
    if (a - b < -15)
        return StatsCalc_kWorsePitching;
    return StatsCalc_kEqualPitching;
}

StatsCalc_tAudioGameType StatsCalc_GetBatterGameType()
{
    auto sum = [](int iTeam)
    {
        int s = 0;
        // Averages the eight field positions over the set line-ups; pitchers and the designated
        // hitter are left out.
        for (int iPos = StatsCalc_kCatcher; iPos <= StatsCalc_kRF; ++iPos)
            s += StatsCalc_CalculateRating(iTeam, static_cast<StatsCalc_tPos>(iPos), 1);
        return s / 8;
    };
    const int a = sum(Lineup_GetTeam(1));
    const int b = sum(Lineup_GetTeam(0));
    if (a >= 81 && b >= 81)
        return StatsCalc_kSlugFest;
    // Here a gap of 6 points either way is enough, against 16 for pitchers.
    if (a - b >= 6)
        return StatsCalc_kBetterOverall;
    if (a - b < -5)
        return StatsCalc_kWorseOverall;
    return StatsCalc_kEqualOverall;
}

int StatsCalc_CalcNewTeamRating(int iTeamIndex, Stats_tDBForm** ppPlayersToTrade,
                                Stats_tDBForm* pStats)
{
    int n = 0;
    // The list ends at the first null or after four players, so a full list needs no terminator.
    while (ppPlayersToTrade != nullptr && n < 4 && ppPlayersToTrade[n] != nullptr)
        ++n;
    // The extra record goes off the club even when the list is empty.
    for (int i = 0; i < n; ++i)
        ppPlayersToTrade[i]->s8GEN_TEAMINX = -1;
    if (pStats)
        pStats->s8GEN_TEAMINX = -1;
    // Rated on the optimal line-up, so the remaining players fill the places of those taken off.
    const int iRating = StatsCalc_GetTeamRating(Stats_kTeam_Overall_Rating, iTeamIndex, 1);
    // The players are put back on iTeamIndex, not on a remembered club, so everyone passed in,
    // pStats included, must belong to that club beforehand.
    for (int i = 0; i < n; ++i)
        ppPlayersToTrade[i]->s8GEN_TEAMINX = static_cast<int8_t>(iTeamIndex);
    if (pStats)
        pStats->s8GEN_TEAMINX = static_cast<int8_t>(iTeamIndex);
    return iRating;
}
