#pragma once
// The ailment table "INJURIES.BIN" of "STATS\STATS.BIN": invented strains, sprains, bruises,
// fractures, tears and operations, absences from 1-4 up to 90-120 days, weighted so that most
// injuries are short (about 10 days at the median, about 15 percent 30 days or more).

#include <cstdint>
#include <vector>

#include "src/season/Injury.h"

std::vector<_tInjuryData> MkInjury_Table();
// The member file of any rows (tests make bad members with it).
std::vector<uint8_t> MkInjury_File(const std::vector<_tInjuryData>& aRows);
