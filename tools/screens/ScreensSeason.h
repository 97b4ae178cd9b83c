#pragma once
// The screens tool's commands for the season pages (ScreensSeason.cpp).

#include <string>
#include <vector>

// "stats date MONTH DAY [TIME]", "stats team SLOT CLUB"; false for anything else.
bool ScreensSeason_Stats(const std::vector<std::string>& a);
// "season news KIND FIGURE CLUB": an item about the club's first active major leaguer.
bool ScreensSeason_News(const std::vector<std::string>& a);
// "season teams": the set-up's choices, each human player's club and user, and the names of the
// database's first three players (a fictional league shows its new names).
void ScreensSeason_Teams();
// "season roster CLUB": the club's major pitchers and position players and which of its four
// checks (roster, minors, lineup, rotation) fail; "season break CLUB": the club's major
// pitchers beyond eight are sent down, so its roster breaks the pitchers' rule. False for
// anything else.
bool ScreensSeason_Roster(const std::vector<std::string>& a);
// "season hurt CLUB DAYS": the club's first healthy active position player is hurt for DAYS days
// and the simulation's injury warning queued, as a simulated game's injury does; "season
// prospect": the user's scout finds a prospect (the first free-agent pitcher made 19 and
// promising) and the prospect prompt opens. False for anything else.
bool ScreensSeason_Prompts(const std::vector<std::string>& a);
// "season double CLUB": in each of the four orders the second batter gets the first one's slot
// (a doubled slot the lineup screens' first visit repairs), then as "season slots CLUB": the
// club's batting order against right-handers without the designated hitter; "season majors CLUB
// N": other clubs' minor leaguers join its major roster until it has N major leaguers. False for
// anything else.
bool ScreensSeason_Lineups(const std::vector<std::string>& a);
