// GIF: unpacks GIF packets (PACKED, REGLIST and IMAGE) into synthesizer register writes.
// Each path keeps its own tag state, so a packet may arrive in several pieces.
#pragma once

#include "platform/gs/Gs.h"

#include <cstddef>
#include <cstdint>

enum Gif_ePath
{
    GIF_PATH1 = 0,
    GIF_PATH2 = 1,
    GIF_PATH3 = 2,
    GIF_PATH_COUNT = 3
};

enum Gif_eFlg : uint32_t
{
    GIF_FLG_PACKED = 0,
    GIF_FLG_REGLIST = 1,
    GIF_FLG_IMAGE = 2
};

// PACKED register descriptors (REGS nibbles).
enum Gif_eReg : uint32_t
{
    GIF_REG_PRIM = 0x0,
    GIF_REG_RGBAQ = 0x1,
    GIF_REG_ST = 0x2,
    GIF_REG_UV = 0x3,
    GIF_REG_XYZF2 = 0x4,
    GIF_REG_XYZ2 = 0x5,
    GIF_REG_TEX0_1 = 0x6,
    GIF_REG_TEX0_2 = 0x7,
    GIF_REG_CLAMP_1 = 0x8,
    GIF_REG_CLAMP_2 = 0x9,
    GIF_REG_FOG = 0xA,
    GIF_REG_XYZF3 = 0xC,
    GIF_REG_XYZ3 = 0xD,
    GIF_REG_AD = 0xE,
    GIF_REG_NOP = 0xF
};

// Lower 64 bits of a GIF tag: NLOOP 0-14, EOP 15, PRE 46, PRIM 47-57, FLG 58-59, NREG 60-63.
constexpr uint64_t Gif_TagLo(uint32_t nloop, bool eop, bool pre, uint32_t prim, uint32_t flg,
                             uint32_t nreg)
{
    return (uint64_t{nloop} & 0x7FFF) | (uint64_t{eop} << 15) | (uint64_t{pre} << 46) |
           ((uint64_t{prim} & 0x7FF) << 47) | ((uint64_t{flg} & 3) << 58) |
           ((uint64_t{nreg} & 0xF) << 60);
}

// Feeds n quadwords through `path`. Path 3 data waits while path 3 is masked.
void Gif_Transfer(Gif_ePath path, const Gs_tQword* pData, size_t n);

// MSKPATH3: while masked, path-3 data is held and sent when the mask is lifted.
void Gif_SetPath3Masked(bool bMasked);

// True when `path` is between packets (its last tag's data is complete).
bool Gif_IsIdle(Gif_ePath path);

// Forgets partial packets on every path and held path-3 data.
void Gif_Reset();
