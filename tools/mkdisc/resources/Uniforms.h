#pragma once
// A club's uniform textures in its team dictionary "<stem><letter>.txd": the ten team slots the
// body models' generic textures are swapped for, named "<slot word>_<stem><letter>" (for example
// "jersey_velh"), "namenum_<stem><letter>" being the glyph atlas in the club's colours.
//
// The painted slots share their layout with the body models (Bodies.cpp maps its shapes onto
// these regions); u runs round a shape with its front at u = 0.5, v down it.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/mkdisc/assets/AssetWriter.h"

constexpr int MKUNIFORM_TEAM_SLOTS = 10;
constexpr int MKUNIFORM_TEXTURE_SIZE = 16;  // texels of a plain slot, square
extern const char* const MkUniform_apszSlotWords[MKUNIFORM_TEAM_SLOTS];

// Texture regions (u0, v0, u1, v1) of the painted slots.
// "jersey" (128 x 64): the torso round from the collar (v0) to the hem, the sleeves round from
// the shoulder to the cuff, and a band of piping for collars and cuffs.
inline constexpr double MKUNIFORM_JERSEY_TORSO[4] = {0.0, 0.0, 1.0, 0.72};
inline constexpr double MKUNIFORM_JERSEY_SLEEVE[4] = {0.0, 0.72, 1.0, 0.94};
inline constexpr double MKUNIFORM_JERSEY_PIPING[4] = {0.0, 0.95, 1.0, 1.0};
// "pants" (64 x 64): a leg round from the hip to the cuff (its outer seam at u = 0.75), the seat,
// the belt (its buckle at the front) and the socks with their stirrups.
inline constexpr double MKUNIFORM_PANTS_LEG[4] = {0.0, 0.0, 1.0, 0.6};
inline constexpr double MKUNIFORM_PANTS_SEAT[4] = {0.0, 0.61, 1.0, 0.69};
inline constexpr double MKUNIFORM_PANTS_BELT[4] = {0.0, 0.7, 1.0, 0.78};
inline constexpr double MKUNIFORM_PANTS_SOCK[4] = {0.0, 0.8, 1.0, 1.0};
// "hat" and "helmet" (64 x 32): the crown round from the button (v0) to the band, the club's
// letter on the front, and the bill.
inline constexpr double MKUNIFORM_CAP_CROWN[4] = {0.0, 0.0, 1.0, 0.75};
inline constexpr double MKUNIFORM_CAP_BILL[4] = {0.0, 0.78, 1.0, 1.0};
// "shoes" (32 x 32): round the foot with the sole at u = 0 and 1 and the laces at u = 0.5, from
// the heel (v0) to the toe.
inline constexpr double MKUNIFORM_SHOE[4] = {0.0, 0.0, 1.0, 1.0};
// "mitts" and "firstmitts" (32 x 32): the back of the glove, the pocket (the palm and the web)
// and the fingers.
inline constexpr double MKUNIFORM_MITT_BACK[4] = {0.0, 0.0, 0.5, 0.5};
inline constexpr double MKUNIFORM_MITT_POCKET[4] = {0.5, 0.0, 1.0, 0.5};
inline constexpr double MKUNIFORM_MITT_FINGER[4] = {0.0, 0.5, 1.0, 1.0};

// The club's colours (0xBBGGRR) for a uniform letter: the cloth and the trim.
struct MkUniform_tColours
{
    uint32_t uCloth, uTrim;
};
MkUniform_tColours MkUniform_Colours(const std::string& sStem, char cUniform);

// One painted slot (the words of MkUniform_apszSlotWords and the generic "skin", "hair") named
// sName in the colours given, the chest lettering sLetters (capitals and digits; "" for none) on
// a jersey. Slots without a painting are plain: the cloth for "jersey" and "pants", the trim for
// the rest.
MkAssets_tNativeTexture MkUniform_SlotTexture(const std::string& sWord, const std::string& sName,
                                              const MkUniform_tColours& colours,
                                              const std::string& sLetters);

std::vector<std::vector<uint8_t>> MkUniform_TeamTextureUnits(const std::string& sStem,
                                                             char cUniform);
