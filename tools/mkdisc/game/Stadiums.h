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

// The park's backstop distance from home plate (feet), as its stadium record holds it.
int MkGame_BackstopDistance(int iPark);
// How far the park's side walls stand off the foul lines (feet, 52 to 60: the benches at 50 ft
// stay inside them).
int MkGame_SideWallDistance(int iPark);
