#pragma once
// Layouts the texture builder writes and the reference decoder reads back; one definition so
// the two cannot drift apart.

// The synthesizer reads 256-entry CLUTs in blocks of 32 with entries 8-15 and 16-23 swapped;
// the swap is its own inverse.
inline int ZUDTexture_ClutSwizzle(int i)
{
    return (i & 0xE7) | ((i & 8) << 1) | ((i & 16) >> 1);
}

// 8-bit palette scheme: the i-th of the 64 detail codes a 16 x 4 texel block stores (two
// detail-raster rows of 32) comes from texel (row * 16 + column) of the block; odd block rows
// exchange the columns k and k + 4 that the pattern picks.
inline int ZUDTexture_P8DetailSource(int i, bool oddBlockRow)
{
    const int h = i / 32, j = i % 32, k = j / 4, q = j % 4, k2 = (k + 4) % 8;
    const int a = oddBlockRow ? k2 : k, b = oddBlockRow ? k : k2;
    const int map[4] = {16 * h + a, 32 + 16 * h + b, 8 + 16 * h + a, 40 + 16 * h + b};
    return map[q];
}
