// VIF0 and VIF1: interpret the VIF code streams of the two vector-unit DMA channels. Both
// understand the same code set (VIF0 takes VIF1's codes too).
//
// Understood: NOP, STCYCL, OFFSET, BASE, ITOP, STMOD, MSKPATH3, MARK, FLUSHE, FLUSH, FLUSHA,
// MSCAL, MSCALF, MSCNT, STMASK, STROW, STCOL, MPG (the slots' program ids go to the unit's code
// table, Vu.h), DIRECT, DIRECTHL and UNPACK (every S/V2/V3/V4 x 32/16/8 form and V4-5, masked or
// not) into the unit's data memory, wrapping at its size. The stream may be split anywhere
// between words. An unknown code is reported and the rest of the current walk is ignored
// (Vif_BeginWalk clears that state).
#pragma once

#include "platform/gs/Gs.h"

#include <cstddef>
#include <cstdint>

enum Vif_eChannel : uint32_t
{
    VIF0 = 0,
    VIF1 = 1
};

// Registers a microprogram may read while it runs.
struct Vif_tRegs
{
    uint32_t cl, wl;  // STCYCL
    uint32_t mode;    // STMOD: 0 normal, 1 offset, 2 difference
    uint32_t mask;    // STMASK
    uint32_t row[4], col[4];
    uint32_t base, offset, tops, top, itop, itops, mark;
};

// MSCNT's start address as handed to Vu_Start: where the unit's last program left off.
constexpr uint32_t VIF_CONTINUE = 0xFFFFFFFFu;

const Vif_tRegs& Vif_GetRegs(Vif_eChannel ch);

// Feeds VIF code words to one channel.
void Vif_Feed(Vif_eChannel ch, const uint32_t* pWords, size_t nWords);

// Starts a new DMA walk: clears an earlier walk's error stop.
void Vif_BeginWalk(Vif_eChannel ch);

// A walk of one GIF packet's tag (codes NOP and DIRECT nQwords, 1 to 65535) and its quadwords
// in one step: Vif_BeginWalk then Vif_Feed of the codes and the data. Feeds nothing and answers
// false when the channel is in the middle of a code's data (the words would be read otherwise).
bool Vif_WalkDirect(Vif_eChannel ch, const Gs_tQword* q, uint32_t nQwords);

// Both channels back to power-on state: registers zero, no pending code. The vector units'
// memories are Vu_Reset's.
void Vif_Reset();

// VIF code word builders: CMD in bits 24-30, NUM in 16-23, IMMEDIATE in 0-15.
enum Vif_eCmd : uint32_t
{
    VIF_NOP = 0x00,
    VIF_STCYCL = 0x01,
    VIF_OFFSET = 0x02,
    VIF_BASE = 0x03,
    VIF_ITOP = 0x04,
    VIF_STMOD = 0x05,
    VIF_MSKPATH3 = 0x06,
    VIF_MARK = 0x07,
    VIF_FLUSHE = 0x10,
    VIF_FLUSH = 0x11,
    VIF_FLUSHA = 0x13,
    VIF_MSCAL = 0x14,
    VIF_MSCALF = 0x15,
    VIF_MSCNT = 0x17,
    VIF_STMASK = 0x20,
    VIF_STROW = 0x30,
    VIF_STCOL = 0x31,
    VIF_MPG = 0x4A,
    VIF_DIRECT = 0x50,
    VIF_DIRECTHL = 0x51,
    VIF_UNPACK = 0x60
};
// UNPACK formats (vn << 2 | vl).
enum Vif_eUnpack : uint32_t
{
    VIF_S_32 = 0x0,
    VIF_S_16 = 0x1,
    VIF_S_8 = 0x2,
    VIF_V2_32 = 0x4,
    VIF_V2_16 = 0x5,
    VIF_V2_8 = 0x6,
    VIF_V3_32 = 0x8,
    VIF_V3_16 = 0x9,
    VIF_V3_8 = 0xA,
    VIF_V4_32 = 0xC,
    VIF_V4_16 = 0xD,
    VIF_V4_8 = 0xE,
    VIF_V4_5 = 0xF
};
constexpr uint32_t Vif_Code(uint32_t cmd, uint32_t num, uint32_t imm)
{
    return ((cmd & 0x7F) << 24) | ((num & 0xFF) << 16) | (imm & 0xFFFF);
}
// UNPACK of `num` vectors to VU address `addr` (quadwords); usn: unsigned 8/16-bit data;
// masked: apply STMASK; flg: add TOPS to the address.
constexpr uint32_t Vif_Unpack(uint32_t fmt, uint32_t num, uint32_t addr, bool usn = false,
                              bool masked = false, bool flg = false)
{
    return Vif_Code(VIF_UNPACK | (masked ? 0x10 : 0) | fmt, num,
                    (addr & 0x3FF) | (usn ? 0x4000 : 0) | (flg ? 0x8000 : 0));
}
