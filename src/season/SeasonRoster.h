#pragma once
// Roster upkeep of the season: releasing players during the season and a player's loyalty.
// (Season_GetPlayerLoyaltyToTeam is declared with the services in SeasonServices.h.)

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
