#pragma once
// The simulation's four tables of "STATS\STATS.BIN": the rating chart, where batters' balls go,
// the defence adjustment and the fielding accuracy, each a record file with the 12-byte header.
// Their figures are named in SimTables.cpp and anchored to the sample league's rating scales.

#include <cstdint>
#include <string>
#include <vector>

#include "src/season/Simulation.h"

// The rows, without the header.
std::vector<_tSimRatingData> MkSim_RatingChart();
std::vector<_tFieldRatingTable> MkSim_BattersHits();
std::vector<_tFieldRatingTable> MkSim_DefensiveAdj();
std::vector<_tFieldRatingTable> MkSim_FieldAcc();

// A member file of table iTable as the disc holds it.
std::vector<uint8_t> MkSim_TableFile(Sim_tTable iTable);

// Record-file bytes of any rows (tests make bad members with it).
template <typename T>
std::vector<uint8_t> MkSim_RecordFile(const std::vector<T>& aRows);
