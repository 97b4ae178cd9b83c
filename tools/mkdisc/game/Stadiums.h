#pragma once
// The sample stadium database "STADIUMDB.BIN": one record per park of SampleParks.h, with
// invented names, addresses and monthly winds.

#include <cstdint>
#include <vector>

// The whole file: 12-byte header {"STDB", size, count} and the 188-byte records.
std::vector<uint8_t> MkGame_StadiumFile();

// The park's backstop distance from home plate (feet), as its stadium record holds it.
int MkGame_BackstopDistance(int iPark);
// How far the park's side walls stand off the foul lines (feet, 52 to 60: the benches at 50 ft
// stay inside them).
int MkGame_SideWallDistance(int iPark);
