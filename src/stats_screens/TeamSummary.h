#pragma once
// A club's place among the 30 by a statistic key, and its ranking score over the summary's
// eleven keys, for the team summary, the budget rating and the franchise's manager rating.

struct Stats_tTeamDBForm;

// The user's club's place 1..30 by the key (lowest first for the earned-run average, highest
// first otherwise); 30 when the club is not met.
int TeamSummary_GetTeamRanking(int iKey);
int TeamSummary_GetTeamRanking2(int iKey, const Stats_tTeamDBForm* pTeam);
// 31 - (S / 11) / 2 for the sum S of the club's places by the eleven team-ranking keys: 31 first
// in everything, 16 last. Leaves the clubs sorted by the last key.
int TeamSummary_CalculateTeamRankings();
int TeamSummary_CalculateTeamRankings2(const Stats_tTeamDBForm* pTeam);

// ---- the end-of-season and summary screens ----

struct DMV_CallBackInfo;
struct Stats_tDBForm;

// The screen handlers (null when the message is not theirs): the team summary (season, franchise
// and manager), the team medallions, the individual awards, the award contenders and the
// post-season player performance.
void* TeamSummary_HandleSummaryScreen(DMV_CallBackInfo* pInfo);
void* TeamSummary_HandleTeamAwardsScreen(DMV_CallBackInfo* pInfo);
void* TeamSummary_HandleIndividualAwardsScreen(DMV_CallBackInfo* pInfo);
void* TeamSummary_HandleAwardContenders(DMV_CallBackInfo* pInfo);
void* TeamSummary_HandlePlayerPerformanceScreen(DMV_CallBackInfo* pInfo);
// All five in turn, for the handler lists: the first answer.
void* TeamSummary_CBH(DMV_CallBackInfo* pInfo);

// Medallion i's name (0..17); null outside.
const char* TeamSummary_GetMedallionName(int i);
// The award (0..21) and league (0 National, 1 American) the contenders screen shows.
int TeamSummary_GetCurrentAward();
int TeamSummary_GetCurrentLeague();
// The position step within a multi-position award of the individual-awards screen: on the
// Silver Slugger row (record 5) counted from 9, so the award number starts at the catcher's.
int TeamSummary_GetCurrentSubAward();
// The scrolling text of the summary: rankings, then the club's leaders (pStr holds
// TeamSummary_kLeaderTextBytes). Leaves the players sorted by position.
constexpr int TeamSummary_kLeaderTextBytes = 2048;
char* _MakeLeadersText(char* pStr);
// The club's best player by the key (skipping unqualified ones for the average and the earned-run
// average) with his place among all counted players in *pRank; null when the club has none.
Stats_tDBForm* _GetPlayerRanking(int iKey, int* pRank);
// Whether a player lacks the plate appearances (average) or innings (other keys) per club game.
int _IsUnqualified(Stats_tDBForm* pPlayer, int iKey);
// The summary's panel (season or career view) into pStr (nLen bytes in all).
void _MakeSummaryPanel(char* pStr, unsigned int nLen, int bManagerSummary);
// The module's state back to its start (tests).
void TeamSummary_ResetScreens();
// Whether the summary's heap mark is held (tests).
int TeamSummary_IsTextHeld();
