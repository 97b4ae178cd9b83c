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
