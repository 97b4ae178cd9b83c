/*
 * Holds the fixed wall table that the stadium records are filled from, along with the limits its
 * rows must keep. A park is known only by its row number: Stadiums.cpp uses that index to fetch
 * the walls, number the file name, find the club's city and feed the hashed choices. It also ranks
 * the first 30 rows against one another by total fence distance, so changing one distance can
 * shift the ballpark effect of several club parks.
 */
#pragma once
// The sample ballparks' outfield walls: distances from home plate (feet) and heights (feet) at
// eight points from the left-field line to the right-field line. The stadium database and the
// sample ballpark worlds are both made from this table so the two always agree.

#include <array>
#include <cstdint>

// One park's walls. The two arrays run in step: entry 0 is the left-field line, entry 7 the
// right-field line, and centre field lies between entries 3 and 4. The record builder copies them
// point by point in a loop of eight.
struct MkGame_tParkWalls
{
    // Must not be null, because the record builder measures it with strlen; a name too long for
    // the record's field is cut there.
    const char* pszName;  // invented ballpark name
    // Needs 16 bits: fences run up to 410 ft, beyond what an int8_t holds.
    int16_t as16Distance[8];
    // This type stops at 127; the tallest wall in the table is 37.
    int8_t as8Height[8];
};

// Parks 0..29 are the home parks of clubs 0..29; the rest are neutral sites.
constexpr int MKGAME_CLUB_PARKS = 30;

// Thirty club parks and eight neutral sites. Stadiums.cpp picks a neutral town by (park - 30) % 8,
// so a ninth neutral site would reuse the first town's name.
constexpr int MKGAME_PARK_CNT = 38;

// Moving a row gives its walls to another club and to other hashed choices. Rows 30 to 37 line up
// with the town list: row 34, Driftwood Cove Park, gets town 4, Driftwood. Write one row per park:
// a surplus row does not compile, and a missing one is zero-filled, leaving a null name.
constexpr std::array<MkGame_tParkWalls, MKGAME_PARK_CNT> MkGame_aParkWalls = {{
    {"Lantern Yard", {328, 353, 385, 404, 387, 366, 345, 322}, {37, 37, 12, 16, 16, 12, 12, 12}},
    {"Ironkite Park", {320, 347, 382, 390, 390, 378, 347, 325}, {12, 12, 12, 14, 14, 12, 20, 20}},
    {"Thunder Flats Field",
     {327, 354, 382, 398, 385, 368, 346, 331},
     {12, 12, 12, 12, 12, 12, 20, 20}},
    {"Heron Marsh Grounds",
     {320, 355, 384, 398, 389, 371, 354, 336},
     {10, 10, 10, 14, 14, 10, 10, 10}},
    {"Copperjack Commons",
     {340, 353, 367, 392, 399, 383, 363, 342},
     {10, 10, 10, 16, 16, 10, 10, 10}},
    {"Stormcrow Field", {323, 348, 369, 387, 393, 380, 365, 342}, {12, 12, 12, 12, 12, 12, 12, 12}},
    {"Quarry Bowl", {329, 359, 383, 397, 401, 390, 363, 337}, {10, 10, 10, 10, 10, 10, 24, 24}},
    {"Kettle Works Park",
     {339, 358, 374, 396, 398, 387, 368, 344},
     {25, 25, 10, 16, 16, 10, 10, 10}},
    {"Foghorn Point Field",
     {322, 352, 377, 390, 391, 377, 362, 341},
     {10, 10, 10, 10, 10, 10, 10, 10}},
    {"Millrace Park", {345, 367, 387, 401, 393, 378, 354, 335}, {25, 25, 8, 14, 14, 8, 8, 8}},
    {"Lamplight Gardens",
     {326, 351, 369, 387, 391, 378, 350, 327},
     {12, 12, 12, 12, 12, 12, 12, 12}},
    {"Ridgeback Grounds",
     {332, 363, 386, 408, 410, 390, 369, 345},
     {37, 37, 10, 14, 14, 10, 10, 10}},
    {"Tidewalk Park", {332, 349, 375, 387, 391, 384, 351, 323}, {30, 30, 12, 14, 14, 12, 12, 12}},
    {"Glassworks Field", {337, 362, 385, 397, 393, 373, 348, 330}, {8, 8, 8, 8, 8, 8, 8, 8}},
    {"Nightjar Meadow", {333, 352, 369, 387, 389, 368, 345, 327}, {37, 37, 12, 12, 12, 12, 12, 12}},
    {"Ferry Landing Park", {318, 343, 374, 396, 406, 385, 364, 342}, {8, 8, 8, 8, 8, 8, 8, 8}},
    {"Cinder Hill Field", {334, 352, 372, 396, 405, 384, 355, 328}, {8, 8, 8, 14, 14, 8, 8, 8}},
    {"Hornbill Green", {343, 359, 373, 398, 395, 371, 349, 326}, {8, 8, 8, 14, 14, 8, 8, 8}},
    {"Pinecone Hollow", {333, 350, 365, 390, 398, 380, 360, 337}, {8, 8, 8, 16, 16, 8, 24, 24}},
    {"Tinker's Acre", {332, 347, 367, 394, 405, 388, 355, 330}, {8, 8, 8, 8, 8, 8, 8, 8}},
    {"Moonraker Field", {337, 359, 380, 399, 408, 386, 369, 344}, {37, 37, 8, 8, 8, 8, 8, 8}},
    {"Gullwing Bay Park", {322, 346, 371, 389, 387, 365, 352, 331}, {8, 8, 8, 8, 8, 8, 8, 8}},
    {"Anvil Yard", {344, 369, 388, 400, 392, 376, 353, 322}, {8, 8, 8, 16, 16, 8, 8, 8}},
    {"Riverbat Bluffs", {342, 351, 365, 391, 403, 389, 359, 323}, {12, 12, 12, 12, 12, 12, 12, 12}},
    {"Frostfox Commons", {334, 354, 380, 404, 401, 390, 361, 334}, {8, 8, 8, 8, 8, 8, 8, 8}},
    {"Cobblestone Park",
     {335, 352, 367, 401, 407, 379, 347, 318},
     {10, 10, 10, 10, 10, 10, 10, 10}},
    {"Sundog Plains Field", {325, 348, 373, 399, 398, 382, 363, 340}, {8, 8, 8, 8, 8, 8, 8, 8}},
    {"Granite Owl Grounds",
     {331, 355, 386, 395, 392, 374, 345, 320},
     {10, 10, 10, 14, 14, 10, 10, 10}},
    {"Keepers' Green", {330, 356, 386, 399, 394, 372, 354, 333}, {10, 10, 10, 16, 16, 10, 10, 10}},
    {"Bellringer Park", {318, 344, 379, 401, 400, 379, 357, 328}, {12, 12, 12, 14, 14, 12, 12, 12}},
    {"Starfall Field", {321, 345, 373, 392, 386, 366, 345, 320}, {10, 10, 10, 10, 10, 10, 10, 10}},
    {"Heritage Grounds",
     {333, 346, 367, 388, 395, 373, 353, 340},
     {10, 10, 10, 10, 10, 10, 10, 10}},
    {"Summit Meadow Park",
     {320, 340, 367, 391, 387, 373, 356, 337},
     {12, 12, 12, 12, 12, 12, 12, 12}},
    {"Old Orchard Field", {319, 343, 372, 398, 392, 368, 349, 334}, {8, 8, 8, 8, 8, 8, 8, 8}},
    {"Driftwood Cove Park",
     {324, 350, 381, 399, 402, 386, 352, 327},
     {25, 25, 10, 10, 10, 10, 10, 10}},
    {"Windrow Field", {324, 345, 372, 397, 401, 379, 360, 334}, {10, 10, 10, 14, 14, 10, 10, 10}},
    {"Barnlight Park", {328, 356, 388, 408, 406, 385, 350, 324}, {37, 37, 8, 14, 14, 8, 8, 8}},
    {"Saltpan Grounds", {319, 348, 377, 399, 402, 381, 346, 320}, {30, 30, 10, 16, 16, 10, 10, 10}},
}};
// size() is the declared count, not the number of rows written, so this guards MKGAME_PARK_CNT
// alone.
static_assert(MkGame_aParkWalls.size() >= 36);
