#pragma once
// The files of the sample disc, in the order of the program's disc map: subdirectories first
// (by directory, then by name), then the root directory, and last the executable, whose row
// ends every search of the map.
#include <array>
#include <cstddef>

inline constexpr size_t MKDISC_DISC_FILE_COUNT = 65;

extern const std::array<const char*, MKDISC_DISC_FILE_COUNT> MkDisc_apszDiscFiles;

// Index of the executable's row (the last).
inline constexpr size_t MKDISC_EXECUTABLE_ROW = MKDISC_DISC_FILE_COUNT - 1;
