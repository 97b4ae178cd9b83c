#pragma once
// The phrases of the scouting report and the places where prospects are found. Each table is a
// function answering one phrase; a phrase may hold "%s" for the player's name and a second "%s"
// for a position name (see each table), and is only ever used as a format with those two texts.

constexpr int SCOUT_RATING_GROUP_CNT = 10;   // overall rows, by _GetRatingGroup
constexpr int SCOUT_OVERALL_CNT = 10;        // phrases a row
constexpr int SCOUT_POTENTIAL_CNT = 20;      // first half room to grow, second half great
constexpr int SCOUT_HITTING_GROUP_CNT = 8;   // by _GetHittingRatingGroup
constexpr int SCOUT_POWER_GROUP_CNT = 8;     // by _GetPowerRatingGroup
constexpr int SCOUT_SLUGGER_CNT = 6;         // phrases a hitting and power pair
constexpr int SCOUT_HITTING_CNT = 4;         // phrases a hitting group
constexpr int SCOUT_POWER_CNT = 4;           // phrases a power group
constexpr int SCOUT_DEFENSE_CNT = 4;         // all-round fielders
constexpr int SCOUT_FIELDING_GROUP_CNT = 4;  // by catching: 90+, 80..89, unused, below 46
constexpr int SCOUT_FIELDING_CNT = 4;        // phrases a fielding group
constexpr int SCOUT_SCRUB_CNT = 10;          // established players rated below 60
constexpr int SCOUT_PITCH_GROUP_CNT = 11;    // by _GetPitchRatingGroup
constexpr int SCOUT_PITCHER_CNT = 12;        // phrases a pitching row
constexpr int SCOUT_PHRASE_CNT = 730;        // every phrase of the tables above

// Name, then position (plural for phrase indexes below 3, singular after).
const char* ScoutTables_Overall(int iGroup, int i);
// Name.
const char* ScoutTables_Potential(int i);
// Nobody.
const char* ScoutTables_Slugger(int iHitting, int iPower, int i);
const char* ScoutTables_Hitting(int iHitting, int i);
// Nobody, except one phrase that names the player.
const char* ScoutTables_Power(int iPower, int i);
// Name, then position.
const char* ScoutTables_Defense(int i);
const char* ScoutTables_Fielding(int iGroup, int i);
// Name.
const char* ScoutTables_Scrub(int i);
const char* ScoutTables_Pitcher(int iGroup, int i);
