#pragma once
// The parks' animated crowd and flags: per park and condition a crowd file "%s%c.crd" and a flag
// file "%s%c.anm" (the crowd reader's word format), and their frame textures "c001_anm" and
// "f001_anm" up, which go into the park dictionaries.

#include <cstdint>
#include <string>
#include <vector>

struct MkDisc_tContent;

// Crowd frames: a seated and a standing crowd, each in six poses.
constexpr int MKCROWD_FRAMES = 12;
// Four groups of two sequences: the game animates the first group's two crowd cards.
constexpr int MKCROWD_SEQUENCES = 8;
constexpr int MKCROWD_CROWDS = MKCROWD_SEQUENCES / 4;
// Flag frames: one wave of the cloth.
constexpr int MKCROWD_FLAG_FRAMES = 4;
constexpr int MKCROWD_FLAG_SEQUENCES = 2;
// Ticks a card holds a frame (the speed word; a step comes every speed + 1 ticks at 60 Hz).
constexpr uint32_t MKCROWD_SPEED_MIN = 6;
constexpr uint32_t MKCROWD_SPEED_MAX = 12;
constexpr int MKCROWD_TEXTURE_SIZE = 32;  // texels of a frame, square: 8 seats by 4 rows

// The crowd file and the flag file, in the machine's byte order (word 0 the mark 0xFF000000).
std::vector<uint8_t> MkCrowd_CrowdFile(int iPark);
std::vector<uint8_t> MkCrowd_FlagFile(int iPark);

// The texture units of every frame of both sets, for the park's dictionaries: its seats' colour,
// its club's colours among the shirts.
std::vector<std::vector<uint8_t>> MkCrowd_FrameTextureUnits(int iPark);

// Registers both files of every park and condition in "STADIUMS.DIR".
void MkCrowd_Register(MkDisc_tContent* pContent);
