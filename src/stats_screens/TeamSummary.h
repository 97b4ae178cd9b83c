#pragma once
// A club's place among the 30 by a statistic key, for the team summary and the budget rating.

struct Stats_tTeamDBForm;

// The user's club's place 1..30 by the key (lowest first for the earned-run average, highest
// first otherwise); 30 when the club is not met.
int TeamSummary_GetTeamRanking(int iKey);
int TeamSummary_GetTeamRanking2(int iKey, const Stats_tTeamDBForm* pTeam);
