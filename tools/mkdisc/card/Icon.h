#pragma once
// The save icons on the sample disc ("\ICONS\GMX_VIEW.ICO;1" and its copy and delete forms):
// the console's icon format with one shape, a square of two triangles facing the viewer, one
// still animation frame and an uncompressed 128 x 128 texture (16-bit A1B5G5R5) of a ball.
// The game only copies the view icon to the card; the card browser draws it.

#include <cstdint>
#include <vector>

enum MkDiscCard_eIcon
{
    MKDISCCARD_ICON_VIEW,
    MKDISCCARD_ICON_COPY,
    MKDISCCARD_ICON_DEL
};

constexpr uint32_t MkDiscCard_kIconMagic = 0x00010000;
constexpr uint32_t MkDiscCard_kIconVertices = 6;
constexpr uint32_t MkDiscCard_kTextureSide = 128;
constexpr uint32_t MkDiscCard_kTextureUncompressed = 0x07;

std::vector<uint8_t> MkDiscCard_BuildIcon(MkDiscCard_eIcon kind);
