#pragma once
// What the player database and the season record ask of the rest of the season and franchise
// engine: the franchise, scouting and tournaments (the overall rating is Lifeline.h). Until those
// parts exist these are stand-ins. The season record itself is Season.h; the coaches are Coach.h.

#include <cstdint>

#include "src/season/Coach.h"
#include "src/season/Finance.h"
#include "src/season/Franchise.h"
#include "src/season/FranchiseAwards.h"
#include "src/season/Lifeline.h"
#include "src/season/ManagerAI.h"
#include "src/season/Scout.h"
#include "src/season/Tourney.h"

struct Stats_tDBForm;
struct Season_tDate;

// Restores the start-up state: no season, no franchise (a franchise game type goes back to none).
void Season_ResetServices();

// After a game save has loaded: make the challenge's record in the game-mode region current
// (stand-in: records the call). The other modes' are Tourney_Reload, Season_Reload and
// Franchise_Reload.
void BLC_Reload(void* pModeRam);

// ---- what the lineup module asks of the season engine (stand-ins; see SeasonLineupStandIn) ----

// Before a season game of a club with decisions: at most one regular per shared backup gets the
// day off, drawn by the depth chart's percentages from a seed of the year, the club's record and
// index; non-zero when anyone rests. Unusable depth charts are regenerated instead
// (SeasonRoster.cpp).
int Season_PreGameDepthChartAdjustments(int iTeamIndex, int bRightyPitcher, int bDesignatedHitter,
                                        int nHomeOrVisit);
void Season_UnPauseSim(int bUnPause);
void Season_EndSim();

// ---- what the simulation asks of roster upkeep ----

// A major leaguer's attachment to his club: his field, plus his head coach's time-off bonus in
// a franchise with coaching on during the regular season; 0 off a major roster or without a club
// (SeasonRoster.cpp).
int Season_GetPlayerLoyaltyToTeam(Stats_tDBForm* pStats);

// ---- what the season's days ask of the computer manager (ManagerAI.h), the franchise's books
// (FranchiseAwards.h), the postseason and the All-Star game ----

// The National League has home field in the World Series: the All-Star game's verdict during a
// season, else a fresh coin flip.
int Season_IsNLHomeAdvantageWorldSeries();
// Starts the postseason once after the last regular-season game: books closed, four clubs a
// league entered and seeded, the season's tournament started.
void _StartPostSeason();
// Rates every major leaguer for the All-Star vote in one pass (AllStar.cpp).
void _RateTheAllStars2();
// The All-Star game's park: 20 in the first year, 7 in 2004, later a park of the home league.
int Season_GetAllStarStadium(int bIsNationalHome);
