#pragma once
// Developer tooling over the box score (boxscore, the tests): scripted games and their printout.
//
// Game-event scripts: one event per line as the bus carries it, "name a1 a2" (the names are the
// event types without their EVENT_TYPE_ prefix), '#' starts a comment. Header lines set up the
// game: "@length N" (scheduled innings, default 9), "@real 0|1" (played or simulated game,
// default 1), "@keep 0|1" (count into the season fields, default 1). A "substitution" event
// first puts the side's next bench player at that position, as the substitution screens do; a
// script bringing in more players than a roster holds is refused. "misplay N" is no event: it
// is the played game's scorer's judgement at the next catch (the position of the fielder who
// should have made an infield play, 0 nobody), taken instead of asking the fielding AI.
// As in a played game, "whocaughtflyOut" names an on-field player (an index of Player_applayer,
// which scripts do not fill), "land" reads the ball's position, a played game's pitch its plate
// crossing (its second integer is the speed) and "catch" the fielding AI's choice of fielder; a
// script leaves those to the caller.

#include <cstdint>
#include <string>
#include <vector>

#include "src/core/util/Event.h"

struct GStatsScript_tEvent
{
    Event_enumType eType;
    int32_t a1, a2;
    int iLine;
};

struct GStatsScript_tScript
{
    int iGameLength = 9;
    int bIsRealGame = 1;
    int bKeepStats = 1;
    std::vector<GStatsScript_tEvent> aEvents;
};

// The line rules every script reader shares: '#' starts a comment to the end of the line, words
// are separated by white space.
std::vector<std::string> GStatsScript_Words(const std::string& line);
// A whole decimal integer of 32 bits: "12", "-3"; never "", "1x" or a value out of range.
[[nodiscard]] bool GStatsScript_ParseInt(const std::string& s, int32_t* pValue);

// Parses a script; on failure answers false with "line N: reason" in *pError.
[[nodiscard]] bool GStatsScript_Parse(const std::string& text, GStatsScript_tScript* pScript,
                                      std::string* pError);
// Event type of a name, EVENT_TYPE_Null when unknown.
Event_enumType GStatsScript_TypeOf(const char* pszName);
const char* GStatsScript_NameOf(Event_enumType eType);

// Players a side of the script league holds: the first of the home side is player index
// GSTATSSCRIPT_PER_SIDE.
constexpr int GSTATSSCRIPT_PER_SIDE = 25;

// A small fictional league for scripts: two clubs of 25 players (10 starters at positions 1..10
// batting in order 1..9 with the pitcher not batting, then 15 bench players). Loads it into the
// player database, fills the line-ups and clears the box score. Answers false when the league
// cannot be loaded.
[[nodiscard]] bool GStatsScript_SetUpGame(const GStatsScript_tScript& script);
// Publishes events [iFirst, iLast) on the bus (the box score must be subscribed).
void GStatsScript_Run(const GStatsScript_tScript& script, size_t iFirst, size_t iLast);
// Set up, subscribe and play the whole script.
[[nodiscard]] bool GStatsScript_Play(const GStatsScript_tScript& script);
// The newspaper box score of the current record.
std::string GStatsScript_PrintBoxScore();
