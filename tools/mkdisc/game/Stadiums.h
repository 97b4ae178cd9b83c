#pragma once
// The sample stadium database "STADIUMDB.BIN": one record per park of SampleParks.h, with
// invented names, addresses and monthly winds.

#include <cstdint>
#include <vector>

// The whole file: 12-byte header {"STDB", size, count} and the 188-byte records.
std::vector<uint8_t> MkGame_StadiumFile();
