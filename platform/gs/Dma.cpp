// DMA chain walks and the packet manager.
#include "platform/gs/Dma.h"
#include "platform/gs/Gif.h"
#include "platform/gs/GsInternal.h"
#include "platform/gs/Vif.h"
#include "platform/gs/Vu.h"

#include <algorithm>
#include <cstring>
#include <map>

// Write cursor of the open packet, advanced by whoever fills it. It is null while no packet is
// open.
Gs_tQword* _rwDMAPktPtr = nullptr;

namespace
{

// Size of each of the two chain buffers unless _rwDMAPreAlloc chose another before the first
// packet.
constexpr uint32_t DEFAULT_CHAIN_BUFFER_BYTES = 2u << 20;
constexpr uint32_t MAX_CHAIN_BUFFER_BYTES = 4u << 20;
// Packets are sent as they close, so those that fit go round the start of the chain buffer: a
// frame's packets cycled through the whole buffer would find none of its lines in the cache.
constexpr uint32_t WARM_CHAIN_BYTES = 32u << 10;

// Packet addresses are byte offsets into this array. Its alignment makes a quadword-aligned offset
// a quadword-aligned pointer as well.
alignas(16) uint8_t _aMem[DMA_MEMORY_BYTES];
alignas(16) uint8_t _aSpr[DMA_SPR_BYTES];

// Where a walk's data goes.
enum _eSink
{
    SINK_VIF0,
    SINK_VIF1,
    SINK_GIF,
    SINK_SPR
};

// Cleared by Dma_Reset.
struct _tDma
{
    uint32_t allocTop = 16;  // start of never-used memory (address 0 is never handed out)
    std::map<uint32_t, uint32_t> used;  // address -> size of blocks handed out
    std::map<uint32_t, uint32_t> free;  // address -> size of freed blocks below allocTop
    uint32_t usedBytes = 0;
    uint32_t sprWrite = 0;  // next scratchpad byte of a toSPR chain
    uint32_t sprMoved = 0;  // quadwords a toSPR chain has moved
    bool aStuck[DMA_CH_COUNT] = {};
    // Only stored and handed back; the transfers here do not consult it.
    uint32_t intMask = 0;
    uint32_t aBuf[2] = {};                           // chain buffers (0 until the first packet)
    uint32_t bufBytes = DEFAULT_CHAIN_BUFFER_BYTES;  // size of each
    // Index of the chain buffer in use, 0 or 1.
    int cur = 0;
    uint32_t writeAddr = 0;  // next free byte of the current chain buffer
    bool bOpen = false;
    uint32_t type = 0;
    // The open packet's tag, and the end of the room reserved for it.
    uint32_t tagAddr = 0, limitAddr = 0;
    uint32_t nSwaps = 0;
    int32_t* apPURef[DMA_MAX_PUREFS] = {};  // counts the open packet holds
    uint32_t nPURefs = 0;
};
_tDma _dma;

// The sum is made in 64 bits so that it cannot wrap. A range that ends exactly at the end of
// memory is in range.
bool _InRange(uint32_t addr, uint64_t nBytes)
{
    return uint64_t{addr} + nBytes <= DMA_MEMORY_BYTES;
}

// Copies quadwords between packet memory and the scratchpad (wrapping there).
void _SprCopy(bool bToSpr, uint32_t memAddr, uint32_t sprAddr, uint32_t qwc)
{
    for (uint32_t i = 0; i < qwc; ++i)
    {
        // The mask wraps the offset and also clears its low four bits, so 0x18 is taken as 0x10.
        // The memory side is not checked here: callers bound it first through _SprCut or _Source.
        uint8_t* spr = _aSpr + ((sprAddr + i * 16) & (DMA_SPR_BYTES - 16));
        uint8_t* mem = _aMem + memAddr + i * 16;
        if (bToSpr)
            std::memcpy(spr, mem, 16);
        else
            std::memcpy(mem, spr, 16);
    }
}

// A scratchpad transfer's length after the cuts; 0 when nothing can move.
uint32_t _SprCut(const char* what, uint32_t memAddr, uint32_t qwc)
{
    if (memAddr % 16 != 0 || memAddr >= DMA_MEMORY_BYTES)
    {
        GS_REPORT("%s of %u quadwords at 0x%X outside packet memory; skipped", what, qwc, memAddr);
        return 0;
    }
    uint32_t n = qwc;
    if (n > DMA_SPR_QWORDS)
        n = DMA_SPR_QWORDS;
    // Cuts at the end of memory: 5 quadwords at an address 32 bytes below the end become 2.
    if (!_InRange(memAddr, uint64_t{n} * 16))
        n = (DMA_MEMORY_BYTES - memAddr) / 16;
    if (n != qwc)
        GS_REPORT("%s of %u quadwords at 0x%X cut to %u", what, qwc, memAddr, n);
    return n;
}

// A chain's source bytes: packet memory, or the scratchpad for addresses with DMA_SPR_FLAG.
// Null when the range leaves its memory or is not quadword aligned.
const uint8_t* _Source(uint64_t addr, uint64_t nBytes)
{
    if (addr % 16 != 0)
        return nullptr;
    if (addr & DMA_SPR_FLAG)
    {
        const uint64_t off = addr & ~uint64_t{DMA_SPR_FLAG};
        return off + nBytes <= DMA_SPR_BYTES ? _aSpr + off : nullptr;
    }
    return addr + nBytes <= DMA_MEMORY_BYTES ? _aMem + addr : nullptr;
}

// Sends one block to the sink and answers false only when the source range is refused. A block cut
// at the scratchpad limit still answers true. With no quadwords the address is not looked at, so
// an empty tag may carry any target.
bool _Transfer(_eSink sink, uint32_t addr, uint32_t qwc)
{
    if (qwc == 0)
        return true;
    const uint8_t* src = _Source(addr, uint64_t{qwc} * 16);
    // A toSPR chain cannot read from the scratchpad: _SprCopy uses the address as an offset into
    // packet memory, which a flagged address is not.
    if (src == nullptr || (sink == SINK_SPR && (addr & DMA_SPR_FLAG)))
    {
        GS_REPORT("DMA transfer of %u quadwords at 0x%X leaves packet memory; skipped", qwc, addr);
        return false;
    }
    switch (sink)
    {
    case SINK_VIF0:
    case SINK_VIF1:
        // The length is passed in 32-bit words, four to a quadword.
        Vif_Feed(sink == SINK_VIF0 ? VIF0 : VIF1, reinterpret_cast<const uint32_t*>(src),
                 size_t{qwc} * 4);
        break;
    case SINK_GIF: Gif_Transfer(GIF_PATH3, reinterpret_cast<const Gs_tQword*>(src), qwc); break;
    case SINK_SPR:
    {
        uint32_t n = qwc;
        // The limit holds for the whole chain, not for one tag. With room for 10 quadwords left, a
        // tag of 16 moves 10 and later tags move none.
        if (_dma.sprMoved + n > DMA_SPR_QWORDS)
        {
            n = DMA_SPR_QWORDS - _dma.sprMoved;
            GS_REPORT("toSPR chain moves more than %u quadwords; cut", DMA_SPR_QWORDS);
        }
        _SprCopy(true, addr, _dma.sprWrite, n);
        _dma.sprWrite += n * 16;
        _dma.sprMoved += n;
        break;
    }
    }
    return true;
}

// Follows a chain from its first tag, sending each tag's data before going on to the next, and
// answers the number of tags read. Every way out is a break from the loop, so data sent before a
// bad tag stays sent.
uint32_t _Walk(_eSink sink, uint32_t addr, uint32_t stopAddr)
{
    const bool bVif = sink == SINK_VIF0 || sink == SINK_VIF1;
    if (bVif)
        Vif_BeginWalk(sink == SINK_VIF0 ? VIF0 : VIF1);
    uint32_t aStack[2];
    int sp = 0;
    uint32_t nTags = 0;
    uint64_t nQwords = 0;
    for (;;)
    {
        // The stop address counts only outside called chains, and 0 means there is none. It lets
        // _rwDMAClosePkt send a packet that has no end tag.
        if (stopAddr != 0 && addr == stopAddr && sp == 0)
            break;
        // Ends chains that loop, such as a next tag whose target is itself. Such a chain may move
        // no data at all, so the quadword limit would not catch it.
        if (nTags >= DMA_MAX_TAGS)
        {
            GS_REPORT("DMA chain has no end after %u tags; stopped", nTags);
            break;
        }
        const uint8_t* pTag = _Source(addr, 16);
        if (pTag == nullptr)
        {
            GS_REPORT("DMA tag address 0x%X outside packet memory; chain stopped", addr);
            break;
        }
        Gs_tQword tag;
        std::memcpy(&tag, pTag, 16);
        ++nTags;
        // A low half of 0x0000100070000003 gives 3 quadwords, id 7 and the target 0x1000.
        const uint32_t qwc = static_cast<uint32_t>(tag.lo & 0xFFFF);
        const uint32_t id = static_cast<uint32_t>((tag.lo >> 28) & 7);
        // ADDR bits 32-62 and the scratchpad bit 63.
        const uint32_t tagTarget = static_cast<uint32_t>((tag.lo >> 32) & 0x7FFFFFFF) |
                                   (static_cast<uint32_t>(tag.lo >> 63) << 31);
        // A tag at 0x1000 with 3 quadwords is followed by address 0x1040. The sum is kept in 64
        // bits so that the check on the next address sees an overflow.
        const uint64_t after = uint64_t{addr} + 16 + uint64_t{qwc} * 16;  // past this tag's data
        nQwords += qwc;
        // Tested before the transfer, so the tag that passes the limit moves nothing.
        if (nQwords > DMA_MAX_QWORDS)
        {
            GS_REPORT("DMA chain moved more than %u quadwords; stopped", DMA_MAX_QWORDS);
            break;
        }
        // For the VIF sinks the tag's upper half holds two VIF codes, which must be fed ahead of
        // the data they govern. _rwDMAClosePkt puts its DIRECT code there.
        if (bVif)
        {
            const uint32_t aCodes[2] = {static_cast<uint32_t>(tag.hi),
                                        static_cast<uint32_t>(tag.hi >> 32)};
            Vif_Feed(sink == SINK_VIF0 ? VIF0 : VIF1, aCodes, 2);
        }
        bool bEnd = false;
        uint64_t next = 0;
        switch (id)
        {
        case DMA_REFE:
            _Transfer(sink, tagTarget, qwc);
            bEnd = true;
            break;
        case DMA_REF:
        case DMA_REFS:
            // The data lies elsewhere, so the next tag directly follows this one. A refused
            // transfer is only skipped and the chain goes on.
            _Transfer(sink, tagTarget, qwc);
            next = uint64_t{addr} + 16;
            break;
        default:
            // Data follows the tag: when it leaves memory, so would the next tag.
            if (!_Transfer(sink, addr + 16, qwc))
            {
                bEnd = true;
                break;
            }
            switch (id)
            {
            case DMA_CNT: next = after; break;
            case DMA_NEXT: next = tagTarget; break;
            case DMA_CALL:
                // aStack holds two return addresses; a third nested call would write past it.
                if (sp == 2)
                {
                    GS_REPORT("DMA call nested deeper than two levels at 0x%X; chain stopped",
                              addr);
                    bEnd = true;
                    break;
                }
                // The call returns to the tag behind its own data, not to the one directly after
                // the call tag.
                aStack[sp++] = static_cast<uint32_t>(after);
                next = tagTarget;
                break;
            case DMA_RET:
                // A return without a call ends the chain.
                if (sp > 0)
                    next = aStack[--sp];
                else
                    bEnd = true;
                break;
            default: bEnd = true; break;  // end
            }
            break;
        }
        if (bEnd)
            break;
        // Tested in 64 bits before the address is narrowed. This comes ahead of the stop test of
        // the next round, so the quadword at stopAddr must lie in memory too.
        if (next > 0xFFFFFFFFull || _Source(next, 16) == nullptr)
        {
            GS_REPORT("DMA tag address 0x%llX outside packet memory; chain stopped",
                      static_cast<unsigned long long>(next));
            break;
        }
        addr = static_cast<uint32_t>(next);
    }
    return nTags;
}

}  // namespace

uint8_t* Dma_Memory()
{
    return _aMem;
}

// Answers null when any part of the range leaves packet memory.
void* Dma_Ptr(uint32_t addr, uint32_t nBytes)
{
    return _InRange(addr, nBytes) ? _aMem + addr : nullptr;
}

uint32_t Dma_Addr(const void* p)
{
    const uint8_t* b = static_cast<const uint8_t*>(p);
    // The address one past the end is accepted, so the end pointer of a block can be converted
    // too.
    if (b < _aMem || b > _aMem + DMA_MEMORY_BYTES)
    {
        GS_REPORT("pointer outside packet memory");
        return 0;
    }
    return static_cast<uint32_t>(b - _aMem);
}

// Takes the lowest free block that is large enough, else never-used memory. Sizes are rounded up
// to quadwords, so 20 bytes take 32. The memory is not cleared, and 0 means failure.
uint32_t Dma_Alloc(uint32_t nBytes)
{
    const uint64_t want = (uint64_t{nBytes} + 15) & ~uint64_t{15};
    if (want == 0 || want > DMA_MEMORY_BYTES)
    {
        GS_REPORT("packet memory block of %u bytes cannot be given", nBytes);
        return 0;
    }
    const uint32_t size = static_cast<uint32_t>(want);
    uint32_t addr = 0;
    for (auto it = _dma.free.begin(); it != _dma.free.end(); ++it)
    {
        if (it->second < size)
            continue;
        addr = it->first;
        const uint32_t rest = it->second - size;
        // The block's values are read before the erase, which invalidates the iterator. Asking 20
        // bytes of a free 64-byte block at 0x100 hands out 0x100 and leaves 32 bytes free at
        // 0x120.
        _dma.free.erase(it);
        if (rest != 0)
            _dma.free.emplace(addr + size, rest);
        break;
    }
    // 0 can stand for "no free block fits" because no block starts there.
    if (addr == 0)
    {
        if (uint64_t{_dma.allocTop} + size > DMA_MEMORY_BYTES)
        {
            GS_REPORT("packet memory exhausted (%u bytes asked)", nBytes);
            return 0;
        }
        addr = _dma.allocTop;
        _dma.allocTop += size;
    }
    _dma.used.emplace(addr, size);
    _dma.usedBytes += size;
    return addr;
}

// Address 0 is ignored, so the result of a failed Dma_Alloc may be passed in.
void Dma_Free(uint32_t addr)
{
    if (addr == 0)
        return;
    const auto it = _dma.used.find(addr);
    if (it == _dma.used.end())
    {
        GS_REPORT("freeing packet memory at 0x%X that was not handed out; ignored", addr);
        return;
    }
    uint32_t size = it->second;
    _dma.usedBytes -= size;
    _dma.used.erase(it);
    // Merge with the free neighbours, and give the top back to never-used memory.
    auto next = _dma.free.find(addr + size);
    if (next != _dma.free.end())
    {
        size += next->second;
        _dma.free.erase(next);
    }
    // Finds the free block just below addr. Freeing 32 bytes at 0x100 between free blocks of 32 at
    // 0xE0 and 64 at 0x120 leaves one block of 128 at 0xE0.
    auto prev = _dma.free.lower_bound(addr);
    if (prev != _dma.free.begin())
    {
        --prev;
        if (prev->first + prev->second == addr)
        {
            addr = prev->first;
            size += prev->second;
            _dma.free.erase(prev);
        }
    }
    // Together with the merging this keeps free blocks from touching each other or allocTop, so
    // one look at each side is enough.
    if (addr + size == _dma.allocTop)
        _dma.allocTop = addr;
    else
        _dma.free.emplace(addr, size);
}

uint32_t Dma_GetAllocatedBytes()
{
    return _dma.usedBytes;
}

uint32_t Dma_WalkVif0(uint32_t tagAddr, uint32_t stopAddr)
{
    return _Walk(SINK_VIF0, tagAddr, stopAddr);
}
uint32_t Dma_WalkVif1(uint32_t tagAddr, uint32_t stopAddr)
{
    return _Walk(SINK_VIF1, tagAddr, stopAddr);
}
uint32_t Dma_WalkGif(uint32_t tagAddr, uint32_t stopAddr)
{
    return _Walk(SINK_GIF, tagAddr, stopAddr);
}

// Sends a plain block without reading any tag; a refused range is reported and nothing is fed.
void Dma_SendVif0(uint32_t addr, uint32_t qwc)
{
    Vif_BeginWalk(VIF0);
    _Transfer(SINK_VIF0, addr, qwc);
}

void Dma_SendVif1(uint32_t addr, uint32_t qwc)
{
    Vif_BeginWalk(VIF1);
    _Transfer(SINK_VIF1, addr, qwc);
}

void Dma_SendGif(uint32_t addr, uint32_t qwc)
{
    _Transfer(SINK_GIF, addr, qwc);
}

uint8_t* Dma_Spr()
{
    return _aSpr;
}

// Answers the quadwords really moved, which is less than qwc when the transfer was cut.
uint32_t Dma_ToSpr(uint32_t memAddr, uint32_t sprAddr, uint32_t qwc)
{
    const uint32_t n = _SprCut("toSPR transfer", memAddr, qwc);
    _SprCopy(true, memAddr, sprAddr, n);
    return n;
}

uint32_t Dma_FromSpr(uint32_t sprAddr, uint32_t memAddr, uint32_t qwc)
{
    const uint32_t n = _SprCut("fromSPR transfer", memAddr, qwc);
    _SprCopy(false, memAddr, sprAddr, n);
    return n;
}

uint32_t Dma_WalkToSpr(uint32_t tagAddr, uint32_t sprAddr)
{
    // The write position and count live in _dma because _Transfer advances them from tag to tag;
    // they must be set before each walk.
    _dma.sprWrite = sprAddr;
    _dma.sprMoved = 0;
    // There is no stop address, so the chain has to end by its own tags.
    _Walk(SINK_SPR, tagAddr, 0);
    return _dma.sprMoved;
}

// Here the tags lie in the scratchpad, each in front of its data, and name the destination in
// packet memory. Answers the quadwords moved, without the tags.
uint32_t Dma_WalkFromSpr(uint32_t sprAddr)
{
    uint32_t read = 0;  // scratchpad quadwords read, tags included
    uint32_t moved = 0;
    for (;;)
    {
        // Tags count as read too, so even a chain of empty tags ends after one pass over the
        // scratchpad.
        if (read >= DMA_SPR_QWORDS)
        {
            GS_REPORT("fromSPR chain has no end within the scratchpad; stopped");
            break;
        }
        Gs_tQword tag;
        std::memcpy(&tag, _aSpr + ((sprAddr + read * 16) & (DMA_SPR_BYTES - 16)), 16);
        ++read;
        const uint32_t qwc = static_cast<uint32_t>(tag.lo & 0xFFFF);
        const uint32_t id = static_cast<uint32_t>((tag.lo >> 28) & 7);
        // The mask drops the scratchpad bit and the low four bits, so the destination is a
        // quadword-aligned memory address.
        const uint32_t dst = static_cast<uint32_t>((tag.lo >> 32) & 0x7FFFFFF0);
        uint32_t n = qwc;
        if (read + n > DMA_SPR_QWORDS)
            n = DMA_SPR_QWORDS - read;
        n = _SprCut("fromSPR chain transfer", dst, n);
        _SprCopy(false, dst, sprAddr + read * 16, n);
        // Advances by the tag's full count even when the transfer was cut, because the next tag
        // lies behind all of the data. A first tag of 3 quadwords puts the next one at quadword 4.
        read += qwc;
        moved += n;
        // Only ids 0 and 1 go on to a following tag.
        if (id == 7 || (id != 0 && id != 1))
            break;
    }
    return moved;
}

// Transfers finish inside the call that starts them, so a channel is busy only while Dma_SetStuck
// holds it.
bool Dma_IsBusy(Dma_eChannel ch)
{
    return ch < DMA_CH_COUNT && _dma.aStuck[ch];
}

// Answers at once: no round of waiting could change the state.
bool Dma_Wait(Dma_eChannel ch, uint32_t maxRounds)
{
    (void)maxRounds;
    return !Dma_IsBusy(ch);
}

void Dma_SetStuck(Dma_eChannel ch, bool bStuck)
{
    if (ch < DMA_CH_COUNT)
        _dma.aStuck[ch] = bStuck;
}

void Dma_SetInterruptMask(uint32_t mask)
{
    _dma.intMask = mask;
}

uint32_t Dma_GetInterruptMask()
{
    return _dma.intMask;
}

void Dma_WaitCondition(Dma_eChannel ch)
{
    (void)ch;
}

namespace
{
// Kept outside _dma, which Dma_Reset replaces as a whole, so that the count survives.
uint32_t _nResets = 0;
}

uint32_t Dma_GetResetCount()
{
    return _nResets;
}

void Dma_Reset()
{
    ++_nResets;
    std::memset(_aMem, 0, sizeof(_aMem));
    std::memset(_aSpr, 0, sizeof(_aSpr));
    // Drops an open packet unsent and forgets every block handed out, so addresses from before the
    // reset are no longer valid. The chain buffer size returns to its default.
    _dma = _tDma{};
    _rwDMAPktPtr = nullptr;
    Vif_Reset();
    Gif_Reset();
    Vu_Reset();
}

int _rwDMAOpenVIFPkt(uint32_t type, uint32_t nQwords)
{
    // Only one packet can be open, so opening another sends the one before it.
    if (_dma.bOpen)
        _rwDMAClosePkt();
    // The buffers are allocated by the first packet, which leaves _rwDMAPreAlloc time to choose
    // their size.
    if (_dma.aBuf[0] == 0)
    {
        _dma.aBuf[0] = Dma_Alloc(_dma.bufBytes);
        _dma.aBuf[1] = Dma_Alloc(_dma.bufBytes);
        if (_dma.aBuf[0] == 0 || _dma.aBuf[1] == 0)
        {
            _dma.aBuf[0] = 0;
            return 0;
        }
        _dma.writeAddr = _dma.aBuf[_dma.cur];
    }
    // One quadword more than asked, for the packet's own tag: 4 quadwords need 80 bytes.
    const uint64_t need = (uint64_t{nQwords} + 1) * 16;
    if (nQwords > DMA_PKT_MAX_QWORDS || need > _dma.bufBytes)
    {
        GS_REPORT("packet of %u quadwords does not fit a chain buffer", nQwords);
        return 0;
    }
    const uint32_t bufStart = _dma.aBuf[_dma.cur];
    // Everything before writeAddr has been sent already, so a full buffer starts over; a packet
    // that fits the warm start starts over at its end.
    const uint32_t span =
        need <= WARM_CHAIN_BYTES ? std::min(WARM_CHAIN_BYTES, _dma.bufBytes) : _dma.bufBytes;
    // With the write position 32,720 bytes into the buffer, 80 more would pass 32,768, so the
    // packet starts at the front. After a packet that ran beyond the warm part, the next small one
    // goes back as well.
    if (_dma.writeAddr + need > bufStart + span)
        _dma.writeAddr = bufStart;
    _dma.tagAddr = _dma.writeAddr;
    _dma.limitAddr = static_cast<uint32_t>(_dma.tagAddr + need);
    _dma.type = type;
    _dma.bOpen = true;
    // Starts behind the tag's quadword, which is filled in at close, when the packet's length is
    // known.
    _rwDMAPktPtr = reinterpret_cast<Gs_tQword*>(_aMem + _dma.tagAddr + 16);
    return 1;
}

int _rwDMAPreAlloc(uint32_t size, uint32_t nPURefs, void* mem)
{
    (void)nPURefs;
    (void)mem;
    // Refused once the buffers exist, as their size is then fixed. 32 bytes is the least that
    // holds a tag and one quadword.
    if (_dma.aBuf[0] != 0 || size < 32 || size > MAX_CHAIN_BUFFER_BYTES)
        return 0;
    _dma.bufBytes = (size + 15) & ~15u;
    return 1;
}

// Quadwords that can still be written to the open packet; 0 when the cursor has reached or passed
// the limit.
uint32_t Dma_PktRoom()
{
    if (!_dma.bOpen || _rwDMAPktPtr == nullptr)
        return 0;
    const uint8_t* p = reinterpret_cast<const uint8_t*>(_rwDMAPktPtr);
    const uint8_t* end = _aMem + _dma.limitAddr;
    return p < end ? static_cast<uint32_t>((end - p) / 16) : 0;
}

void _rwDMAClosePkt()
{
    if (!_dma.bOpen)
        return;
    _dma.bOpen = false;
    const uint8_t* p = reinterpret_cast<const uint8_t*>(_rwDMAPktPtr);
    _rwDMAPktPtr = nullptr;
    uint32_t end = _dma.limitAddr;
    // A cursor still directly behind the tag is in range and means an empty packet.
    if (p < _aMem + _dma.tagAddr + 16 || p > _aMem + _dma.limitAddr)
    {
        GS_REPORT("packet pointer outside its packet at close; packet cut to its reserved size");
    }
    else
    {
        end = static_cast<uint32_t>(p - _aMem);
    }
    end &= ~15u;
    // With the tag at 0x1000 and the cursor at 0x1050, the packet holds 4 quadwords.
    const uint32_t qwc = (end - _dma.tagAddr - 16) / 16;
    Gs_tQword tag;
    if (_dma.type & DMA_PKT_GIF)
    {
        // The whole content goes to the GIF as the data of one DIRECT code in the tag's second VIF
        // slot; an empty packet gets 0 there.
        tag = Dma_Tag(DMA_CNT, qwc, 0, Vif_Code(VIF_NOP, 0, 0),
                      qwc ? Vif_Code(VIF_DIRECT, 0, qwc) : 0);
    }
    else
    {
        // The tag claims no data, so the walk reads the packet's first quadword as the next tag.
        // Packets of this kind must therefore contain DMA tags of their own.
        tag = Dma_Tag(DMA_CNT, 0, 0);
    }
    std::memcpy(_aMem + _dma.tagAddr, &tag, 16);
    _dma.writeAddr = end;
    // A GIF packet's chain is its one tag: walked in one step when the walk would find every
    // address inside memory (the quadword past the packet included).
    static_assert(DMA_PKT_MAX_QWORDS <= 0xFFFF && DMA_PKT_MAX_QWORDS < DMA_MAX_QWORDS);
    // When Vif_WalkDirect answers false, or one of the tests before it fails, the ordinary walk
    // sends the packet, stopping at its end.
    if (!((_dma.type & DMA_PKT_GIF) && uint64_t{end} + 16 <= DMA_MEMORY_BYTES &&
          Vif_WalkDirect(VIF1, reinterpret_cast<const Gs_tQword*>(_aMem + _dma.tagAddr + 16), qwc)))
        Dma_WalkVif1(_dma.tagAddr, end);
    // Sent: the blocks it called are free to go.
    for (uint32_t i = 0; i < _dma.nPURefs; ++i)
        --*_dma.apPURef[i];
    _dma.nPURefs = 0;
}

bool _rwDMAAddPURef(int32_t* pRefCount)
{
    if (!_dma.bOpen || pRefCount == nullptr)
        return false;
    if (_dma.nPURefs == DMA_MAX_PUREFS)
    {
        // A packet holding this many calls is sent now, with its references.
        --*pRefCount;
        GS_REPORT("packet holds %u instanced blocks; reference not kept", DMA_MAX_PUREFS);
        return false;
    }
    // Only the pointer is kept, and the count is lowered through it at close, so the count must
    // stay in place until then.
    _dma.apPURef[_dma.nPURefs++] = pRefCount;
    return true;
}

// For a count that is about to go away: if the open packet holds it, the packet is sent now, which
// lowers the count and lets go of the pointer. Otherwise nothing happens.
void Dma_DropPURef(const int32_t* pRefCount)
{
    for (uint32_t i = 0; i < _dma.nPURefs; ++i)
        if (_dma.apPURef[i] == pRefCount)
        {
            _rwDMAClosePkt();
            return;
        }
}

void _rwDMAForceBufferSwap()
{
    // Closing comes first, because the open packet still lies in the current buffer.
    _rwDMAClosePkt();
    // Before the first packet there are no buffers to change between, and only the swap count
    // moves.
    if (_dma.aBuf[0] != 0)
    {
        _dma.cur ^= 1;
        _dma.writeAddr = _dma.aBuf[_dma.cur];
    }
    ++_dma.nSwaps;
}

// Sends n register writes as one GIF packet: a GIF tag with n loops of the single A+D register,
// then the n address-and-data quadwords. Three writes make a packet of 4 quadwords. Answers false
// when the packet cannot be opened.
bool Dma_SendAd(const Gs_tQword* pAd, uint32_t n)
{
    if (!_rwDMAOpenVIFPkt(DMA_PKT_GIF, n + 1))
        return false;
    *_rwDMAPktPtr++ = {Gif_TagLo(n, true, false, 0, GIF_FLG_PACKED, 1), GIF_REG_AD};
    for (uint32_t i = 0; i < n; ++i)
        *_rwDMAPktPtr++ = pAd[i];
    _rwDMAClosePkt();
    return true;
}

uint32_t Dma_GetSwapCount()
{
    return _dma.nSwaps;
}
