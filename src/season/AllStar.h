#pragma once
// The All-Star game: every eligible player's All-Star rating from his statistics against what a
// good player has by the break, and the squads of clubs 30 and 31 drawn from the best-rated.

#include "src/stats/StatsDB.h"
#include "src/stats/StatsKeys.h"

// Full-season figures a good player reaches, by statistic row and season-length column.
extern const float _AllStarNumbers[12][6];

// Day of the year of the first scheduled All-Star game; 0 when there is none.
int _GetAllstarDay();
// 0 below 0.7, the fourth power up to 1, then 1 + 3 x (fRatio - 1).
float _AllStarFactor(float fRatio);
// Column of the expectation table for a season of iGameCnt games.
int _AllStarColumn(int iGameCnt);
// The share of the first half played (p1) and of the season before the break (p2) from days of
// the year; false when the break is not after opening day or the season has no days after it.
bool _AllStarTimeFactors(int iToday, int iOpening, int iAllStar, int iLastDay, float* pP1,
                         float* pP2);
// The raw ratings before the finish; iGameCnt the season's games a club.
float _AllStarHitterRating(const Stats_tDBForm* p, float p1, float p2, int iGameCnt);
float _AllStarPitcherRating(const Stats_tDBForm* p, bool bStarter, float p1, float p2,
                            int iGameCnt);
// Total x 3, x (1 + loyalty / 800), above 450 a draw from 450..499; stored when above the
// player's All-Star rating.
void _AllStarFinish(Stats_tDBForm* p, float fTotal, int iLoyalty);
// Rates every major leaguer of clubs 0..29 once; nobody after the All-Star day.
void _RateTheAllStars2();

// Steps of the interactive vote, kept in _seasonCBHInfo.iAllStarState.
enum _tAllStarState : uint8_t
{
    _kNull_AllStarState = 0,
    _kStartup_AllStarState = 1,
    _kStartLeague_AllStarState = 2,
    _kStartup_ALLStarFindBest = 3,
};

// One slot of the vote: the players a key and value choose.
struct _tAllStarDraftSlot
{
    int iNeed;
    int iFirstPickCnt;
    Stats_tAccessKey iAccessKey;
    unsigned int iValue;
    int iCnt;
};
constexpr int ALLSTAR_DRAFT_SLOT_CNT = 12;
extern const _tAllStarDraftSlot _AllStarDraftTable[ALLSTAR_DRAFT_SLOT_CNT];

// One step of the vote, once a frame from _kStartup_AllStarState: each step rates one slot's
// players of one league (the National, then the American); 1 once both are rated and the
// player view is sorted by All-Star rating, else 0.
int _RateTheAllStars();
// Builds club 30's (National) or 31's (American) squad as the side's game-time roster: the best
// rated healthy major leaguers of the league by position, 25 at most, nobody twice.
void Season_MakeAllStarTeam(int iSide, int iTeamInx);
