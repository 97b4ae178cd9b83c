// Vector units 0 and 1: their data memories, their micro memories and the programs run there.
//
// Microprograms are C++ functions. An MPG upload carries, in the low word of every 64-bit
// instruction slot, the id of a program registered with Vu_RegisterProgram; the unit's code
// table records that id for each slot written, so a later upload over the same slots replaces
// it. MSCAL (or a direct call for unit 0) at an address runs the function whose id the table
// holds there, to completion: work runs in order when started, so the units are never busy
// when asked. Data and code addresses wrap at the unit's size.
#pragma once

#include "platform/gs/Gs.h"

#include <cstdint>

struct Vif_tRegs;

enum Vu_eUnit : uint32_t
{
    VU0 = 0,
    VU1 = 1,
    VU_UNIT_COUNT = 2
};

constexpr uint32_t VU0_MEM_QWORDS = 256;      // 4 KiB of data memory
constexpr uint32_t VU1_MEM_QWORDS = 1024;     // 16 KiB
constexpr uint32_t VU0_CODE_SLOTS = 512;      // 4 KiB of micro memory, 64-bit slots
constexpr uint32_t VU1_CODE_SLOTS = 2048;     // 16 KiB
constexpr uint32_t VU_PROGRAM_ID_COUNT = 64;  // ids 1 .. 63 (0 means nothing uploaded)

// A microprogram started at `startAddr` (64-bit slots) on `unit`, with the unit's VIF registers
// as they stand (TOP, ITOP, ROW, ...). It reads and writes Vu_Mem(unit) and may kick GIF
// packets from unit-1 memory with Vu_XgKick.
typedef void (*Vu_tProgram)(Vu_eUnit unit, uint32_t startAddr, const Vif_tRegs& regs);

// Registers `fn` under `id` (1 .. VU_PROGRAM_ID_COUNT - 1), replacing an earlier registration;
// registrations survive Vu_Reset. Answers false for a bad id or a null function.
bool Vu_RegisterProgram(uint32_t id, Vu_tProgram fn);

// The units' data memories (cleared by Vu_Reset). The programs address them quadword by
// quadword, so the accessors below are inline.
extern Gs_tQword Vu_aMem0[VU0_MEM_QWORDS];
extern Gs_tQword Vu_aMem1[VU1_MEM_QWORDS];

inline uint32_t Vu_MemQwords(Vu_eUnit unit)
{
    return unit == VU0 ? VU0_MEM_QWORDS : VU1_MEM_QWORDS;
}
inline Gs_tQword* Vu_Mem(Vu_eUnit unit)
{
    return unit == VU0 ? Vu_aMem0 : Vu_aMem1;
}
// The quadword at `addr`, wrapped at the unit's size.
inline Gs_tQword& Vu_Qword(Vu_eUnit unit, uint32_t addr)
{
    return unit == VU0 ? Vu_aMem0[addr & (VU0_MEM_QWORDS - 1)]
                       : Vu_aMem1[addr & (VU1_MEM_QWORDS - 1)];
}

// MPG: records `id` for nSlots code slots from `slotAddr` (wrapping).
void Vu_LoadCode(Vu_eUnit unit, uint32_t slotAddr, uint32_t nSlots, uint32_t id);
// The id recorded at a slot (0: nothing uploaded there).
uint32_t Vu_CodeAt(Vu_eUnit unit, uint32_t slotAddr);

// MSCAL/MSCALF/MSCNT: runs the program at `slotAddr` (VIF_CONTINUE: where the unit's last
// program asked to continue, see Vu_SetContinue). Nothing uploaded there, or an id nobody
// registered, is reported and skipped (answers false).
bool Vu_Start(Vu_eUnit unit, uint32_t slotAddr, const Vif_tRegs& regs);
// The CPU's direct call of a unit-0 subroutine (macro mode), with VIF0's registers.
bool Vu0_CallMicro(uint32_t slotAddr);
// Where the next MSCNT on `unit` starts (a program sets it before it ends; Vu_Start sets it to
// the start address first).
void Vu_SetContinue(Vu_eUnit unit, uint32_t slotAddr);

// XGKICK: sends the GIF packet at unit-1 address `addr` (quadwords) on path 1, up to and
// including the tag with EOP. A packet that would run past the end of unit-1 memory is
// reported and not sent.
void Vu_XgKick(uint32_t addr);

// Busy queries: work runs when started, so both answer false.
bool Vu_IsBusy(Vu_eUnit unit);

// Programs run so far per unit (tests, debug terminal).
uint32_t Vu_GetRunCount(Vu_eUnit unit);

// Clears both data memories and code tables (registrations stay).
void Vu_Reset();
