// Vector-unit memories, code tables and program dispatch.
#include "platform/gs/Vu.h"
#include "platform/gs/Gif.h"
#include "platform/gs/GsInternal.h"
#include "platform/gs/Vif.h"

#include <array>
#include <cstring>

// The memory is aligned to 16 bytes, one quadword.
alignas(16) Gs_tQword Vu_aMem0[VU0_MEM_QWORDS];
alignas(16) Gs_tQword Vu_aMem1[VU1_MEM_QWORDS];

namespace
{

// Both code table sizes are powers of two (512 and 2048), so an address wraps with & (codeSlots -
// 1). A size that is not a power of two would break every such mask.
struct _tUnit
{
    uint32_t memQwords, codeSlots;
};
constexpr std::array<_tUnit, VU_UNIT_COUNT> _aUnit = {
    {{VU0_MEM_QWORDS, VU0_CODE_SLOTS}, {VU1_MEM_QWORDS, VU1_CODE_SLOTS}}};

// Registrations are made at start-up and survive Vu_Reset.
std::array<Vu_tProgram, VU_PROGRAM_ID_COUNT> _aProgram = {};

// Cleared by Vu_Reset.
struct _tVu
{
    uint8_t aCode0[VU0_CODE_SLOTS];
    uint8_t aCode1[VU1_CODE_SLOTS];
    uint32_t aContinue[VU_UNIT_COUNT];
    uint32_t aRuns[VU_UNIT_COUNT];
    Gs_tQword aKick[VU1_MEM_QWORDS];  // XGKICK staging (a packet may wrap)
};
_tVu _vu;

// VU0 gets the 512-slot table and any other value the 2048-slot one, so callers must mask with the
// size of the same unit.
uint8_t* _Code(Vu_eUnit unit)
{
    return unit == VU0 ? _vu.aCode0 : _vu.aCode1;
}

// Quadwords a GIF tag's data takes.
uint32_t _TagDataQwords(const Gs_tQword& tag)
{
    const uint32_t nloop = Gs_Bits(tag.lo, 0, 15);
    uint32_t nreg = Gs_Bits(tag.lo, 60, 4);
    // An NREG of 0 stands for 16 registers. With NLOOP 3 and NREG 5, PACKED takes 15 quadwords,
    // one per register, while REGLIST puts two registers in a quadword and rounds up: (15 + 1) / 2
    // = 8.
    if (nreg == 0)
        nreg = 16;
    switch (Gs_Bits(tag.lo, 58, 2))
    {
    case GIF_FLG_PACKED: return nloop * nreg;
    case GIF_FLG_REGLIST: return (nloop * nreg + 1) / 2;
    default: return nloop;
    }
}

}  // namespace

bool Vu_RegisterProgram(uint32_t id, Vu_tProgram fn)
{
    // Id 0 is refused because the code tables use it for an empty slot.
    if (id == 0 || id >= VU_PROGRAM_ID_COUNT || fn == nullptr)
        return false;
    _aProgram[id] = fn;
    return true;
}

void Vu_LoadCode(Vu_eUnit unit, uint32_t slotAddr, uint32_t nSlots, uint32_t id)
{
    const uint32_t slots = _aUnit[unit & 1].codeSlots;
    uint8_t* code = _Code(unit);
    if (id >= VU_PROGRAM_ID_COUNT)
    {
        GS_REPORT("microprogram id %u out of range; recorded as no program", id);
        id = 0;
    }
    // Slots past the end wrap: on unit 0, 4 slots from 510 fill 510, 511, 0 and 1. Stopping after
    // one full table loses nothing, since more rounds would only rewrite the same id.
    for (uint32_t i = 0; i < nSlots && i < slots; ++i)
        code[(slotAddr + i) & (slots - 1)] = static_cast<uint8_t>(id);
}

uint32_t Vu_CodeAt(Vu_eUnit unit, uint32_t slotAddr)
{
    return _Code(unit)[slotAddr & (_aUnit[unit & 1].codeSlots - 1)];
}

bool Vu_Start(Vu_eUnit unit, uint32_t slotAddr, const Vif_tRegs& regs)
{
    // This test must come before the mask, which would turn VIF_CONTINUE into the unit's last
    // slot.
    if (slotAddr == VIF_CONTINUE)
        slotAddr = _vu.aContinue[unit];
    slotAddr &= _aUnit[unit & 1].codeSlots - 1;
    const uint32_t id = Vu_CodeAt(unit, slotAddr);
    if (id == 0 || _aProgram[id] == nullptr)
    {
        GS_REPORT("VU%u start at 0x%X: %s; skipped", static_cast<unsigned>(unit), slotAddr,
                  id == 0 ? "nothing uploaded there" : "program id not registered");
        return false;
    }
    // Set before the program runs, so that its own Vu_SetContinue call wins. A skipped start
    // leaves both this and the run count as they were.
    _vu.aContinue[unit] = slotAddr;
    ++_vu.aRuns[unit];
    _aProgram[id](unit, slotAddr, regs);
    return true;
}

bool Vu0_CallMicro(uint32_t slotAddr)
{
    return Vu_Start(VU0, slotAddr, Vif_GetRegs(VIF0));
}

void Vu_SetContinue(Vu_eUnit unit, uint32_t slotAddr)
{
    _vu.aContinue[unit] = slotAddr & (_aUnit[unit & 1].codeSlots - 1);
}

// The first loop only measures the packet by hopping from tag to tag; nothing is sent until the
// tag with EOP is found. A PACKED tag with NLOOP 2 and NREG 3 takes 1 + 6 quadwords, so the next
// tag is read at addr + 7.
void Vu_XgKick(uint32_t addr)
{
    uint32_t n = 0;  // quadwords of the packet
    for (;;)
    {
        if (n >= VU1_MEM_QWORDS)
        {
            GS_REPORT("XGKICK at 0x%X: no end of packet within unit-1 memory; not sent", addr);
            return;
        }
        const Gs_tQword tag = Vu_Qword(VU1, addr + n);
        const uint32_t nData = _TagDataQwords(tag);
        // The limit is on the length, not on the end address: 10 quadwords from 1020 are allowed
        // and get staged. It also keeps n within the size of aKick.
        if (n + 1 + nData > VU1_MEM_QWORDS)
        {
            GS_REPORT("XGKICK at 0x%X: packet longer than unit-1 memory; not sent", addr);
            return;
        }
        n += 1 + nData;
        if (Gs_Bits(tag.lo, 15, 1))
            break;
    }
    // A packet that does not wrap goes from unit memory as it stands; one that does is staged.
    const uint32_t start = addr & (VU1_MEM_QWORDS - 1);
    if (start + n <= VU1_MEM_QWORDS)
    {
        Gif_Transfer(GIF_PATH1, Vu_aMem1 + start, n);
        return;
    }
    for (uint32_t i = 0; i < n; ++i)
        _vu.aKick[i] = Vu_Qword(VU1, addr + i);
    Gif_Transfer(GIF_PATH1, _vu.aKick, n);
}

bool Vu_IsBusy(Vu_eUnit unit)
{
    (void)unit;
    return false;
}

uint32_t Vu_GetRunCount(Vu_eUnit unit)
{
    return _vu.aRuns[unit & 1];
}

void Vu_Reset()
{
    std::memset(Vu_aMem0, 0, sizeof Vu_aMem0);
    std::memset(Vu_aMem1, 0, sizeof Vu_aMem1);
    // This also zeroes the continue addresses and run counts. Until the next upload every Vu_Start
    // is skipped, as each slot reads 0.
    _vu = _tVu{};
}
