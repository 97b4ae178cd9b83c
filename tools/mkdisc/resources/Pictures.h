#pragma once
// The screens' pictures of the portrait archive, all in the portrait ring's format (128 x 128,
// 8-bit palette): each club's large logo in two halves ("<stem>_L", "<stem>_R") and its shield
// ("<stem>_S") in the club's colour with its abbreviation, the nine save-kind pictures and the six
// tiles of the controller diagram (our pad, each button with its game function and PC key).
// Texels outside a picture's useful part are transparent.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/mkdisc/assets/AssetWriter.h"

// A picture as drawn: MKRES_PORTRAIT_SIZE squared, 0xAABBGGRR with alpha 255 opaque.
using MkPix_tImage = std::vector<uint32_t>;

// Club iTeam's (0-32) pictures; iHalf 0 the logo's left half, 1 its right.
MkPix_tImage MkPix_LogoHalf(int iTeam, int iHalf);
MkPix_tImage MkPix_Shield(int iTeam);
// Save kind iKind (0-8, the order of PPix_aSaveGameImages).
MkPix_tImage MkPix_SaveImage(int iKind);
// Tile iTile (0-5, row by row) of the 300 x 200 diagram.
MkPix_tImage MkPix_ControllerTile(int iTile);

// A picture in the ring's format: its colours reduced to a palette of 256 (stored in the
// synthesizer's CLUT order), alpha scaled to the synthesizer's 128.
MkAssets_tNativeTexture MkPix_Texture(const std::string& sName, const MkPix_tImage& image);
