#pragma once
// The minor leagues of the clubs: moves between the major and minor rosters, the upkeep of a
// minor roster (8 to 18 players, at least 3 pitchers and 3 position players, filled from free
// agency and trimmed by release), the searches for the best minor leaguer and a prospect's
// projected role.

struct Stats_tDBForm;
struct Stats_tAccessInfo;

// Calls the player up (a player without salary gets 1 point for 3 years) with news; with
// bBalance a minor roster left below 8 is refilled.
void Minors_Promote(Stats_tDBForm* pStats, int bBalance);
// Sends the player down with news (backups and start shares cleared); with bBalance a minor
// roster of 19 or more is trimmed.
void Minors_Demote(Stats_tDBForm* pStats, int bBalance);
// Demotes an active major leaguer, promotes anyone else; no balancing.
void Minors_PromoteDemote(Stats_tDBForm* pStats);
// Trims a minor roster of 19 or more, fills one below 8 and keeps 3 pitchers and 3 position
// players; a pass that finds nobody to release or sign ends its step.
void Minors_Balance(int iTeamIndex);
// The club's minor leaguer with the highest scouted value at a position (-1 closer, 0 reliever,
// 1 starter, 2..10 the fielding positions), null when none is valued above 0.
Stats_tDBForm* Minors_FindPosition(int iPosition, int iTeamIndex);
// The club's minor-league pitcher (or position player) with the highest scouted value.
Stats_tDBForm* Minors_FindBestMinor(int iTeamIndex, int bPitcher);
// The criteria {club, pitcher type or position, minor roster}; null outside -1..10.
Stats_tAccessInfo* _GetMinorSearchCriteria(int iTeamIndex, int iPos);
void _ReleaseMinor(int iTeamIndex, int bPitcher);
void _SignMinor(int iTeamIndex, int bPitcher);
// The free agent the club wants for its minors: the best potential, with 100 more for one it can
// easily afford, else potential per value.
Stats_tDBForm* _FindFreeAgent(int iTeamIndex, int bPitcher);
// Years until the player reaches the best role group he will reach within 4 years (0 now, else
// that year with a random year more or less); the group (0..3) goes to pGroup.
int _GetFutureRole(Stats_tDBForm* pStats, int* pGroup);
// "Scrub", "Spot Starter", "Mopup", "Backup", "Starter", "Setup" or "Star" by group and role;
// the empty string outside 0..3.
const char* Minors_GetGroupName(int iGroup, Stats_tDBForm* pStats);
// Rows of the minor-league report of the user's franchise club.
int Minors_GetMinorLeagueReportCnt();
