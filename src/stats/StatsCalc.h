#pragma once
// Team ratings 0..100 computed on demand from the club's players in the current view: hitting
// (70 % against right-handed, 30 % against left-handed pitchers), pitching staff, bullpen and
// closer, defence, minors; the weakest position and the players a club could shop for.

#include <cstdint>

#include "src/stats/StatsAttributes.h"
#include "src/stats/StatsKeys.h"

struct SHeap;

enum StatsCalc_tPos : int8_t
{
    StatsCalc_kCloser = -1,
    StatsCalc_kRP = 0,
    StatsCalc_kSP = 1,
    StatsCalc_kCatcher = 2,
    StatsCalc_k1B = 3,
    StatsCalc_k2B = 4,
    StatsCalc_k3B = 5,
    StatsCalc_kSS = 6,
    StatsCalc_kLF = 7,
    StatsCalc_kCF = 8,
    StatsCalc_kRF = 9,
    StatsCalc_kDH = 10,
};

enum StatsCalc_tAudioGameType : uint8_t
{
    StatsCalc_kBetterPitching,
    StatsCalc_kWorsePitching,
    StatsCalc_kEqualPitching,
    StatsCalc_kBetterOverall,
    StatsCalc_kWorseOverall,
    StatsCalc_kEqualOverall,
    StatsCalc_kPitchersDuel,
    StatsCalc_kSlugFest,
};

// Keys 18..28; other keys answer 0. bBuildOptimalLineup rates the best possible line-up
// instead of the club's set line-ups.
int StatsCalc_GetTeamRating(int iKey, int iTeamIndex, int bBuildOptimalLineup);
int StatsCalc_CalculateTeamRating(int iTeamIndex, Stats_tHitAttrType iAttribute,
                                  int bBuildOptimalLineup, int bOverallHitRating);
int StatsCalc_CalculateTeamRatingOffseason(int iTeamIndex, Stats_tHitAttrType iAttribute);
int StatsCalc_CalculateTeamDefRating(int iTeamIndex);
int StatsCalc_CalculateTeamDefRatingOffseason(int iTeamIndex);
int StatsCalc_CalculateDefensiveRating(Stats_tDBForm* pStats);
int StatsCalc_CalculateStartingStaffRating(int iTeamIndex);
int StatsCalc_CalculateBullpenRating(int iTeamIndex);
int StatsCalc_CalculateCloserRating(int iTeamIndex);
int StatsCalc_CalculateRating(int iTeamIndex, StatsCalc_tPos nPosition, int bBasedOnLineup);
StatsCalc_tPos StatsCalc_GetTeamWeakness(int iTeamIndex);
const char* StatsCalc_GetTextWeakness(int iTeamIndex);
// Inserts every position -1..9: key 100 − its rating, no element, the position as general value.
void StatsCalc_FillWeaknesses(int iTeamIndex, SHeap* pHoles, int bIsOffSeason);
void StatsCalc_FillShoppedPlayers(int iTeamIndex, StatsCalc_tPos position,
                                  Stats_tDBForm* pPlayerToGet, SHeap* pPlayersShopped,
                                  int iTeamRating);
// The optimal line-up's player at a position 2..10, or null.
Stats_tDBForm* StatsCalc_GetStarterAtPos(int iTeamIndex, int iPos);
// A club's healthy position players in the optimal line-up's order with their position
// rankings, gathered once to ask several times who would start without one of them.
struct StatsCalc_tLineupPool
{
    static constexpr int kMax = 64;
    Stats_tDBForm* apPlayers[kMax];
    float afRanking[kMax][10];
    int nPlayers;
};
void StatsCalc_GatherLineupPool(int iTeamIndex, StatsCalc_tLineupPool* pPool);
// StatsCalc_GetStarterAtPos as if pWithout had left the club (null: nobody left).
Stats_tDBForm* StatsCalc_GetStarterAtPosWithout(const StatsCalc_tLineupPool* pPool, int iPos,
                                                const Stats_tDBForm* pWithout);
// The same for positions 2..10 from one line-up build: apStarters[pos] (11 entries; 0 and 1
// null).
void StatsCalc_GetStartersAtPositions(int iTeamIndex, Stats_tDBForm** apStarters);
StatsCalc_tPos StatsCalc_GetPos(Stats_tDBForm* pStats);
StatsCalc_tAudioGameType StatsCalc_GetPitcherGameType();
StatsCalc_tAudioGameType StatsCalc_GetBatterGameType();
// Overall rating (key 18, optimal line-up) without the listed players (null-ended, at most 4)
// and the extra record; afterwards all of them, the extra record too, belong to the club.
int StatsCalc_CalcNewTeamRating(int iTeamIndex, Stats_tDBForm** ppPlayersToTrade,
                                Stats_tDBForm* pStats);
Stats_tAccessInfo* StatsCalc_GetMajorSearchCriteria(int iTeamIndex, int iPos);
