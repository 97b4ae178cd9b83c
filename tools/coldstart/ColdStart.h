#pragma once
// What the command-line drivers of the game (simgame, season) share: a whole-number argument, and
// the program started as it starts, on a virtual clock with a seed in place of the clock's,
// through the title's cold start; a season built and played out as its screens drive it.

#include <cstdint>
#include <functional>

struct Season_tSeasonChoices;
struct Stats_tDBForm;

// A whole decimal number within [lLow, lHigh] into *plOut; false for anything else.
bool ColdStart_Number(const char* psz, long lLow, long lHigh, long* plOut);

// Starts the program on the disc image pszDisc (the default one when null) and runs the title's
// cold start; *pbFinished tells whether it ended within its call limit. False, after one line
// naming pszTool, when the program did not start.
bool ColdStart_Run(const char* pszTool, const char* pszDisc, uint32_t u32Seed, bool* pbFinished);

// Shuts the program down again.
void ColdStart_Stop();

// Builds a new season with the given choices in the game-mode region, as the season menu does,
// and makes it the game in progress. False when there is no such region or no season was built.
bool ColdStart_NewSeason(const Season_tSeasonChoices& choices);

// Plays the current season out as its screens drive it: the calendar screen's simulation
// through the All-Star game, then the season screens' offer to play out the games left, each
// stepped one driver step a game (at most 10000 steps in all) until an end state. beforeStep,
// when set, runs before every step. Answers the steps taken.
int ColdStart_PlaySeason(const std::function<void()>& beforeStep = {});

// Mixes the player's id, league, disabled-list and injury days, pitching role and lineup places
// into *pu32Hash (FNV-1a over their low bytes): a roster watch checks a club again only when the
// hash of its players moved.
void ColdStart_HashRosterPlaces(const Stats_tDBForm* p, uint32_t* pu32Hash);
