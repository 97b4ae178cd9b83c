#pragma once
// A club's uniform textures in its team dictionary "<stem><letter>.txd": the ten team slots the
// body models' generic textures are swapped for, named "<slot word>_<stem><letter>" (for example
// "jersey_velh"), "namenum_<stem><letter>" being the glyph atlas in the club's colours.

#include <cstdint>
#include <string>
#include <vector>

constexpr int MKUNIFORM_TEAM_SLOTS = 10;
constexpr int MKUNIFORM_TEXTURE_SIZE = 16;  // texels of a plain slot, square
extern const char* const MkUniform_apszSlotWords[MKUNIFORM_TEAM_SLOTS];

// The club's colours (0xBBGGRR) for a uniform letter: the cloth and the trim.
struct MkUniform_tColours
{
    uint32_t uCloth, uTrim;
};
MkUniform_tColours MkUniform_Colours(const std::string& sStem, char cUniform);

std::vector<std::vector<uint8_t>> MkUniform_TeamTextureUnits(const std::string& sStem,
                                                             char cUniform);
