#pragma once
// The sample stadium database "STADIUMDB.BIN": one record per park of SampleParks.h, with
// invented names, addresses and monthly winds.

#include <cstdint>
#include <vector>

// The whole file: 12-byte header {"STDB", size, count} and the 188-byte records.
std::vector<uint8_t> MkGame_StadiumFile();

// Added to a simulated plate appearance's batting average in the park: -.010 (the deepest club
// park) to +.010 (the shortest), averaging 0 over the club parks; 0 at neutral sites.
constexpr float MKGAME_BALLPARK_EFFECT_MAX = 0.010f;
float MkGame_BallparkEffect(int iPark);

// How a park looks beyond its walls: its roof, stands, colours, boards and lights. The models,
// the collision world, the night lights and the stadium record's roof type all come from it.
struct MkGame_tParkStyle
{
    char cRoof;                // 'O' open air, 'D' dome, 'R' retractable roof (open)
    int iTiers;                // tiers of stands round the infield, 1 to 3
    int iOutfieldTiers;        // tiers beyond the outfield wall, 1 or 2
    bool bCanopy;              // a roof over the top tier (always under a dome or roof)
    uint32_t uSeats;           // 0xRRGGBB of the seats
    uint32_t uPadding;         // of the wall padding
    uint32_t uFacing;          // of the tiers' facings, the roof and the boards' frames
    int iTowers;               // light towers: 4, 6 or 8; none under a dome or roof
    float fScoreboardBearing;  // radians from the first-base line toward the third-base line
    float fStripeBearing;      // direction of the mowing stripes (radians)
    float fStripeFeet;         // width of one mowing stripe
};
MkGame_tParkStyle MkGame_ParkStyle(int iPark);

// The park's backstop distance from home plate (feet), as its stadium record holds it.
int MkGame_BackstopDistance(int iPark);
// How far the park's side walls stand off the foul lines (feet, 52 to 60: the benches at 50 ft
// stay inside them).
int MkGame_SideWallDistance(int iPark);
