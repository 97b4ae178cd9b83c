#pragma once
// Roster upkeep of the season: releasing players during the season, a player's loyalty, each
// club's weakest area, the depth charts' soundness, resting regulars before a game, and two
// small prompts. (Season_GetPlayerLoyaltyToTeam and Season_PreGameDepthChartAdjustments are
// declared with the services in SeasonServices.h.)

#include "src/movie/Dialog.h"

struct Stats_tDBForm;

// What releasing the player costs his club now: 0.75 x salary x the share of the regular season
// still to come, plus half a salary for every contract year past this one.
float Season_CalculateReleaseCost(Stats_tDBForm* pStats);
// 1 when a season is on and the major leaguer, 30 or older, would cost at least 1.0 to release:
// he cannot be sent down and must be released.
unsigned char Season_MustReleasePlayer(Stats_tDBForm* pStats);
// Releases the player: his club pays fCost while finances are in force, the news logs it, and
// he becomes a free agent.
void Season_ReleasePlayer(Stats_tDBForm* pStats, float fCost);
// The same at the computed cost (charged in franchise mode); his backups and start shares are
// cleared.
void Season_ReleasePlayer2(Stats_tDBForm* pStats);

// A depth-chart variant's backup id (-1 none), his record (null when none or unknown) and the
// starter's percent of starts.
int _GetBackupID(Stats_tDBForm* pStats, int bRightyPitcher, int bDesignatedHitter);
Stats_tDBForm* _GetBackupStats(Stats_tDBForm* pStats, int bRightyPitcher, int bDesignatedHitter);
int _GetPercentStart(Stats_tDBForm* pStats, int bRightyPitcher, int bDesignatedHitter);

// The club's weakest area among the league (-1 none, 0 power, 1 hitting, 2 speed, 3 defense).
// Every club's is recomputed on opening day, on the first day of the postseason and once more
// than 30 days have passed since the last time; otherwise the stored one answers.
int Season_FindTeamWeakness(int iTeamIndex);
// 0 when a starter of the club is hurt (with injuries on) or a backup is unknown, on another club
// or off the major roster.
int _DepthChartValid(int iTeamIndex);

// Fixes one computer club's roster per frame, after showing its name.
void Season_RebalanceTeams_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                          int, char* pTextBuffer);
// The free-agency notice that a full roster cannot sign anyone.
void Season_CantSignFreeAgent_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                             int, char* pTextBuffer);
