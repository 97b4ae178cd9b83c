// VIF0 and VIF1 code interpreters.
#include "platform/gs/Vif.h"
#include "platform/gs/Gif.h"
#include "platform/gs/GsInternal.h"
#include "platform/gs/Vu.h"

#include <algorithm>
#include <cstring>

namespace
{

// Cleared by Vif_Reset; the error stop also by Vif_BeginWalk.
struct _tVif
{
    Vif_tRegs regs;
    uint32_t code;  // pending code whose data is still arriving (valid when wordsLeft > 0)
    // Counts down as data arrives; at zero the next word fed is read as a new code.
    uint32_t wordsLeft;
    uint32_t nStaged;
    // MPG data is staged here too, at most 256 slots of two words, so 512 words.
    uint32_t aStage[1024];  // UNPACK (at most 256 x 16 bytes), STROW, STCOL, STMASK data
    uint32_t aDirect[4];    // partial quadword of DIRECT data
    // Words held in aDirect, 0 to 3 between feeds. A DIRECT takes a multiple of four words, so
    // this is back at zero when the code ends.
    uint32_t nDirect;
    bool bStopped;
    bool bDoubleBuffer;  // which half MSCAL hands to the program next
};
_tVif _aVif[2];
// The channel being fed (Vif_Feed sets it; the helpers below work on it).
Vif_eChannel _ch = VIF1;
_tVif& _Cur()
{
    return _aVif[_ch];
}

// The count field has 8 bits, and zero stands for 256.
uint32_t _Num(uint32_t code)
{
    const uint32_t n = (code >> 16) & 0xFF;
    return n ? n : 256;
}

// Input vectors an UNPACK of `num` outputs reads under the current CYCLE.
uint32_t _UnpackInputs(uint32_t num)
{
    const uint32_t cl = _Cur().regs.cl, wl = _Cur().regs.wl;
    if (wl <= cl || cl == 0)
        return num;
    // When the write cycle is longer than the read cycle, each group of wl outputs reads only cl
    // inputs. With cl 1, wl 4 and num 10 that is 1 * 2 + min(2, 1) = 3 inputs.
    return cl * (num / wl) + std::min(num % wl, cl);
}

// Sizes the data from the format, rounding up to whole words: three V3-16 vectors are 3 * 48 = 144
// bits, which take 5 words. V4-5 packs its vector into 16 bits whatever vn says.
uint32_t _UnpackWords(uint32_t code)
{
    const uint32_t fmt = (code >> 24) & 0xF;
    const uint32_t vn = fmt >> 2, vl = fmt & 3;
    const uint64_t bitsPerVector = vl == 3 ? 16 : uint64_t{vn + 1} * (32u >> vl);
    return static_cast<uint32_t>((_UnpackInputs(_Num(code)) * bitsPerVector + 31) / 32);
}

// The index counts elements of the given width, not bytes. Narrow elements are widened to 32 bits:
// the byte 0xFF gives 0xFF unsigned and 0xFFFFFFFF signed.
uint32_t _Element(uint32_t index, uint32_t bits, bool bUnsigned)
{
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(_Cur().aStage);
    switch (bits)
    {
    case 32: return _Cur().aStage[index];
    case 16:
    {
        uint16_t h;
        std::memcpy(&h, bytes + index * 2, 2);
        return bUnsigned ? h : static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(h)));
    }
    default:
    {
        const uint8_t b = bytes[index];
        return bUnsigned ? b : static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(b)));
    }
    }
}

// Components 0 and 1 live in lo, 2 and 3 in hi, the odd one in the upper 32 bits; the other three
// keep their values.
void _SetComponent(Gs_tQword& q, int c, uint32_t v)
{
    uint64_t& half = c < 2 ? q.lo : q.hi;
    const int shift = (c & 1) * 32;
    half = (half & ~(uint64_t{0xFFFFFFFF} << shift)) | (uint64_t{v} << shift);
}

// The forms the renderers stream (the instanced data, the skin's packs with the row offset):
// unmasked, every output taking its own input (write cycle no longer than the read cycle), no
// difference mode. kComp components of kBits bits each; V2 and V3 leave the missing components
// as they were.
template <uint32_t kComp, uint32_t kBits>
void _UnpackPlain(uint32_t addr, uint32_t num, bool bUnsigned)
{
    const Vif_tRegs& r = _Cur().regs;
    const Vu_eUnit unit = static_cast<Vu_eUnit>(_ch);
    Gs_tQword* const mem = Vu_Mem(unit);
    // Wraps addresses at the end of the unit's memory; the mask works only while the size is a
    // power of two.
    const uint32_t memMask = Vu_MemQwords(unit) - 1;
    const uint32_t cl = r.cl ? r.cl : 1, wl = r.wl ? r.wl : 1;
    // Stays zero unless the mode is 1, so the loop can add it unconditionally.
    uint32_t row[4] = {0, 0, 0, 0};
    if (r.mode == 1)
        std::memcpy(row, r.row, sizeof row);
    const uint8_t* const bytes = reinterpret_cast<const uint8_t*>(_Cur().aStage);
    auto load = [&](uint32_t index) -> uint32_t
    {
        if constexpr (kBits == 32)
        {
            uint32_t w;
            std::memcpy(&w, bytes + index * 4, 4);
            return w;
        }
        else if constexpr (kBits == 16)
        {
            uint16_t h;
            std::memcpy(&h, bytes + index * 2, 2);
            return bUnsigned ? h
                             : static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(h)));
        }
        else
        {
            const uint8_t b = bytes[index];
            return bUnsigned ? b
                             : static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(b)));
        }
    };
    uint32_t dest = addr, inCycle = 0;
    for (uint32_t i = 0; i < num; ++i)
    {
        Gs_tQword& q = mem[dest & memMask];
        uint32_t v[4];
        if constexpr (kComp == 1)
        {
            // A V1 input is spread over all four components, each with its own row offset.
            const uint32_t x = load(i);
            for (int c = 0; c < 4; ++c)
                v[c] = x + row[c];
        }
        else
        {
            for (uint32_t c = 0; c < kComp; ++c)
                v[c] = load(i * kComp + c) + row[c];
        }
        if constexpr (kComp == 2)
        {
            q.lo = v[0] | (uint64_t{v[1]} << 32);
        }
        else if constexpr (kComp == 3)
        {
            q.lo = v[0] | (uint64_t{v[1]} << 32);
            // The upper half of hi is the fourth component, which V3 must keep.
            q.hi = (q.hi & 0xFFFFFFFF00000000ull) | v[2];
        }
        else
        {
            q.lo = v[0] | (uint64_t{v[1]} << 32);
            q.hi = v[2] | (uint64_t{v[3]} << 32);
        }
        ++dest;
        // After wl writes the destination skips the rest of the read cycle. With cl 4, wl 1 and
        // addr 8 the writes land at 8, 12 and 16.
        if (++inCycle == wl)
        {
            inCycle = 0;
            dest += cl - wl;
        }
    }
}

typedef void (*_tUnpackPlain)(uint32_t addr, uint32_t num, bool bUnsigned);
// By format (vn * 4 + vl); V4-5 has none.
constexpr _tUnpackPlain _aUnpackPlain[16] = {
    _UnpackPlain<1, 32>, _UnpackPlain<1, 16>, _UnpackPlain<1, 8>, nullptr,
    _UnpackPlain<2, 32>, _UnpackPlain<2, 16>, _UnpackPlain<2, 8>, nullptr,
    _UnpackPlain<3, 32>, _UnpackPlain<3, 16>, _UnpackPlain<3, 8>, nullptr,
    _UnpackPlain<4, 32>, _UnpackPlain<4, 16>, _UnpackPlain<4, 8>, nullptr};

// Writes the staged input to the unit's memory once all of it has arrived. Common forms go through
// the table of plain loops; the loop below handles masks, difference mode, V4-5 and write cycles
// longer than the read cycle.
void _DoUnpack(uint32_t code)
{
    Vif_tRegs& r = _Cur().regs;
    const uint32_t cmd = (code >> 24) & 0x7F;
    const uint32_t fmt = cmd & 0xF;
    const uint32_t vn = fmt >> 2, vl = fmt & 3;
    const bool bMasked = cmd & 0x10;
    const uint32_t imm = code & 0xFFFF;
    const bool bUnsigned = imm & 0x4000;
    uint32_t addr = imm & 0x3FF;
    // The flag makes the address relative to tops, the buffer half that the next program call will
    // receive.
    if (imm & 0x8000)
        addr += r.tops;
    const uint32_t num = _Num(code);
    // Zero counts as 1 here, which also keeps the divisions by wl below valid.
    const uint32_t cl = r.cl ? r.cl : 1, wl = r.wl ? r.wl : 1;
    // The plain loops look at no mask, never update the row and take one input for each output, so
    // all of these conditions must hold.
    if (!bMasked && r.mode < 2 && wl <= cl && _aUnpackPlain[fmt] != nullptr)
    {
        _aUnpackPlain[fmt](addr, num, bUnsigned);
        return;
    }
    const uint32_t nComp = vn + 1;
    const uint32_t bits = 32u >> vl;
    Gs_tQword* mem = Vu_Mem(static_cast<Vu_eUnit>(_ch));
    const uint32_t memMask = Vu_MemQwords(static_cast<Vu_eUnit>(_ch)) - 1;
    uint32_t nextInput = 0;
    for (uint32_t i = 0; i < num; ++i)
    {
        uint32_t dest;
        bool bFromData = true;
        if (wl <= cl)
        {
            // Skipping write: with cl 4 and wl 2, output 5 goes to addr + 2 * 4 + 1 = addr + 9.
            dest = addr + (i / wl) * cl + (i % wl);
        }
        else
        {
            // Filling write: outputs are contiguous, but only the first cl of each wl take data.
            // With cl 1 and wl 4, outputs 0 and 4 do, and 1 to 3 do not.
            dest = addr + i;
            bFromData = (i % wl) < cl;
        }
        Gs_tQword& q = mem[dest & memMask];
        uint32_t aVal[4] = {0, 0, 0, 0};
        int nWrite = 4;
        if (bFromData)
        {
            // Advances only for outputs that take data, so filling outputs consume no staged
            // input.
            const uint32_t k = nextInput++;
            if (vl == 3)
            {  // V4-5: one 16-bit RGBA 5551 pixel
                // Each 5-bit colour moves to the top of a byte, so 0x1F becomes 0xF8, and the
                // single alpha bit becomes 0x80 or 0.
                const uint32_t p = _Element(k, 16, true);
                aVal[0] = (p & 0x1F) << 3;
                aVal[1] = ((p >> 5) & 0x1F) << 3;
                aVal[2] = ((p >> 10) & 0x1F) << 3;
                aVal[3] = ((p >> 15) & 1) << 7;
            }
            else if (vn == 0)
            {
                aVal[0] = aVal[1] = aVal[2] = aVal[3] = _Element(k, bits, bUnsigned);
            }
            else
            {
                nWrite = static_cast<int>(nComp);
                for (uint32_t c = 0; c < nComp; ++c)
                    aVal[c] = _Element(k * nComp + c, bits, bUnsigned);
            }
        }
        // The mask has rows for four writes of a cycle; the fourth and later ones share the last
        // row.
        const uint32_t cyc = std::min(i % wl, 3u);
        for (int c = 0; c < 4; ++c)
        {
            // Two mask bits per component choose data (0), row (1), column (2) or no write (3).
            // Unmasked, an output without data is left untouched.
            const uint32_t m = bMasked ? (r.mask >> ((cyc * 4 + c) * 2)) & 3 : (bFromData ? 0 : 3);
            uint32_t v;
            switch (m)
            {
            case 0:
                if (c >= nWrite)
                    continue;  // V2 and V3 leave the missing components as they were
                v = aVal[c];
                if (r.mode == 1)
                    v += r.row[c];
                else if (r.mode == 2)
                    v = r.row[c] = v + r.row[c];
                break;
            case 1: v = r.row[c]; break;
            // The column register is picked by the write's place in the cycle, not by component.
            case 2: v = r.col[cyc]; break;
            default: continue;
            }
            _SetComponent(q, c, v);
        }
    }
}

// Applies a code whose data is complete. Codes without data have already acted in _Start, and
// DIRECT data has already gone to the GIF, so both match no branch here.
void _Finish(uint32_t code)
{
    const uint32_t cmd = (code >> 24) & 0x7F;
    Vif_tRegs& r = _Cur().regs;
    if ((cmd & 0x60) == 0x60)
        _DoUnpack(code);
    else if (cmd == VIF_STROW)
        std::memcpy(r.row, _Cur().aStage, 16);
    else if (cmd == VIF_STCOL)
        std::memcpy(r.col, _Cur().aStage, 16);
    else if (cmd == VIF_STMASK)
        r.mask = _Cur().aStage[0];
    else if (cmd == VIF_MPG)
    {
        // Each 64-bit slot carries a program id in its low word; the table keeps one per slot.
        const uint32_t num = _Num(code);
        const uint32_t at = code & 0xFFFF;
        for (uint32_t i = 0; i < num;)
        {
            // Slots come in runs of one program's id: each run is recorded at once.
            const uint32_t id = _Cur().aStage[2 * i];
            // Ids 7, 7, 7, 9 loaded at 0x10 make two calls: three slots from 0x10 with id 7, then
            // one at 0x13 with id 9.
            uint32_t n = 1;
            while (i + n < num && _Cur().aStage[2 * (i + n)] == id)
                ++n;
            Vu_LoadCode(static_cast<Vu_eUnit>(_ch), at + i, n, id);
            i += n;
        }
    }
}

// Passes DIRECT data on as it arrives, in any split. A quadword cut by the end of a feed waits in
// aDirect, and must be completed before whole quadwords can be taken again.
void _Direct(const uint32_t* w, size_t n)
{
    size_t i = 0;
    while (i < n)
    {
        if (_Cur().nDirect == 0 && n - i >= 4 &&
            reinterpret_cast<uintptr_t>(w + i) % alignof(Gs_tQword) == 0)
        {
            // Whole quadwords in place (packet memory keeps them aligned).
            const size_t nQ = (n - i) / 4;
            Gif_Transfer(GIF_PATH2, reinterpret_cast<const Gs_tQword*>(w + i), nQ);
            i += nQ * 4;
            continue;
        }
        if (_Cur().nDirect == 0 && n - i >= 4)
        {
            // Misaligned words are copied through an aligned buffer, up to 64 quadwords at a time.
            Gs_tQword aBuf[64];
            const size_t nQ = std::min<size_t>((n - i) / 4, 64);
            std::memcpy(aBuf, w + i, nQ * 16);
            Gif_Transfer(GIF_PATH2, aBuf, nQ);
            i += nQ * 4;
            continue;
        }
        _Cur().aDirect[_Cur().nDirect++] = w[i++];
        if (_Cur().nDirect == 4)
        {
            Gs_tQword q;
            std::memcpy(&q, _Cur().aDirect, 16);
            Gif_Transfer(GIF_PATH2, &q, 1);
            _Cur().nDirect = 0;
        }
    }
}

void _CallProgram(uint32_t startAddr)
{
    Vif_tRegs& r = _Cur().regs;
    // The program gets the half just filled, so top must be latched before tops flips. With base
    // 0x10 and offset 0x100, successive calls see top 0x10, 0x110, 0x10.
    r.top = r.tops;
    r.itop = r.itops;
    // Double buffering: the next UNPACK with FLG goes to the other half.
    _Cur().bDoubleBuffer = !_Cur().bDoubleBuffer;
    r.tops = r.base + (_Cur().bDoubleBuffer ? r.offset : 0);
    const Vif_tRegs regs = r;  // the program may feed the channel itself
    const Vif_eChannel ch = _ch;
    Vu_Start(static_cast<Vu_eUnit>(ch), startAddr, regs);
    // A nested feed may have changed the current channel, and the callers go on using _Cur() after
    // this returns.
    _ch = ch;
}

// Starts a code; answers the number of data words it takes.
uint32_t _Start(uint32_t code)
{
    const uint32_t cmd = (code >> 24) & 0x7F;
    const uint32_t imm = code & 0xFFFF;
    Vif_tRegs& r = _Cur().regs;
    // The length depends on the cycle registers, so an STCYCL must come before the UNPACK it
    // governs.
    if ((cmd & 0x60) == 0x60)
        return _UnpackWords(code);
    switch (cmd)
    {
    case VIF_NOP:
    case VIF_FLUSHE:
    case VIF_FLUSH:
    case VIF_FLUSHA: return 0;
    case VIF_STCYCL:
        r.cl = imm & 0xFF;
        r.wl = (imm >> 8) & 0xFF;
        return 0;
    case VIF_OFFSET:
        r.offset = imm & 0x3FF;
        // Restarts double buffering at the first half, so the next flagged UNPACK goes to base.
        _Cur().bDoubleBuffer = false;
        r.tops = r.base;
        return 0;
    // Leaves tops alone; the new base reaches it at the next OFFSET or program call.
    case VIF_BASE: r.base = imm & 0x3FF; return 0;
    case VIF_ITOP: r.itops = imm & 0x3FF; return 0;
    case VIF_STMOD: r.mode = imm & 3; return 0;
    case VIF_MSKPATH3: Gif_SetPath3Masked((imm >> 15) & 1); return 0;
    case VIF_MARK: r.mark = imm; return 0;
    case VIF_MSCAL:
    case VIF_MSCALF: _CallProgram(imm); return 0;
    case VIF_MSCNT: _CallProgram(VIF_CONTINUE); return 0;
    case VIF_STMASK: return 1;
    case VIF_STROW:
    case VIF_STCOL: return 4;
    // The count is in 64-bit slots, two words each.
    case VIF_MPG: return _Num(code) * 2;
    case VIF_DIRECT:
    // The immediate counts quadwords, with zero standing for 65536.
    case VIF_DIRECTHL: return (imm ? imm : 65536u) * 4;
    default:
        GS_REPORT("unknown VIF code 0x%08X; rest of the transfer ignored", code);
        // The length of an unknown code is not known, so the next code cannot be found.
        _Cur().bStopped = true;
        return 0;
    }
}

}  // namespace

const Vif_tRegs& Vif_GetRegs(Vif_eChannel ch)
{
    return _aVif[ch & 1].regs;
}

void Vif_BeginWalk(Vif_eChannel ch)
{
    // Only the stop is cleared; a code still waiting for data carries on in the next walk.
    _aVif[ch & 1].bStopped = false;
}

// Shortcut for a transfer that is one DIRECT. It answers false, with nothing changed or sent, when
// a code is still pending, or when the size is zero or does not fit the 16-bit immediate; the
// caller must then feed the data another way.
bool Vif_WalkDirect(Vif_eChannel ch, const Gs_tQword* q, uint32_t nQwords)
{
    _tVif& v = _aVif[ch & 1];
    if (v.wordsLeft != 0 || v.nDirect != 0 || nQwords == 0 || nQwords > 0xFFFF)
        return false;
    _ch = static_cast<Vif_eChannel>(ch & 1);
    v.bStopped = false;
    // NOP does nothing; DIRECT's data, quadword aligned, goes to the GIF whole, and the code
    // stays the channel's last.
    v.code = Vif_Code(VIF_DIRECT, 0, nQwords);
    v.nStaged = 0;
    Gif_Transfer(GIF_PATH2, q, nQwords);
    return true;
}

void Vif_Reset()
{
    _aVif[0] = _tVif{};
    _aVif[1] = _tVif{};
}

// Alternates between reading a code and gathering its data. All progress is kept in the channel's
// state, so a transfer may be split at any word; after a stop the remaining words are dropped.
void Vif_Feed(Vif_eChannel ch, const uint32_t* w, size_t n)
{
    _ch = static_cast<Vif_eChannel>(ch & 1);
    size_t i = 0;
    while (i < n && !_Cur().bStopped)
    {
        if (_Cur().wordsLeft > 0)
        {
            const uint32_t take = static_cast<uint32_t>(std::min<size_t>(n - i, _Cur().wordsLeft));
            const uint32_t cmd = (_Cur().code >> 24) & 0x7F;
            // DIRECT is streamed rather than staged, since its data can be far larger than aStage.
            if (cmd == VIF_DIRECT || cmd == VIF_DIRECTHL)
            {
                _Direct(w + i, take);
            }
            else
            {
                std::memcpy(_Cur().aStage + _Cur().nStaged, w + i, size_t{take} * 4);
                _Cur().nStaged += take;
            }
            i += take;
            _Cur().wordsLeft -= take;
            if (_Cur().wordsLeft == 0)
                _Finish(_Cur().code);
            continue;
        }
        const uint32_t code = w[i++];
        _Cur().code = code;
        _Cur().nStaged = 0;
        _Cur().wordsLeft = _Start(code);
        if (_Cur().wordsLeft == 0 && !_Cur().bStopped)
            _Finish(code);
    }
}
