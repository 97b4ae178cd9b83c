// DMA chain walks and the packet manager.
#include "platform/gs/Dma.h"
#include "platform/gs/Gif.h"
#include "platform/gs/GsInternal.h"
#include "platform/gs/Vif.h"

#include <cstring>

Gs_tQword* _rwDMAPktPtr = nullptr;

namespace
{

constexpr uint32_t DEFAULT_CHAIN_BUFFER_BYTES = 2u << 20;
constexpr uint32_t MAX_CHAIN_BUFFER_BYTES = 4u << 20;

alignas(16) uint8_t _aMem[DMA_MEMORY_BYTES];

// Cleared by Dma_Reset.
struct _tDma
{
    uint32_t allocTop =
        16;  // next free byte of the static allocator (address 0 is never handed out)
    uint32_t aBuf[2] = {};                           // chain buffers (0 until the first packet)
    uint32_t bufBytes = DEFAULT_CHAIN_BUFFER_BYTES;  // size of each
    int cur = 0;
    uint32_t writeAddr = 0;  // next free byte of the current chain buffer
    bool bOpen = false;
    uint32_t type = 0;
    uint32_t tagAddr = 0, limitAddr = 0;
    uint32_t nSwaps = 0;
};
_tDma _dma;

bool _InRange(uint32_t addr, uint64_t nBytes)
{
    return uint64_t{addr} + nBytes <= DMA_MEMORY_BYTES;
}

bool _Transfer(bool bVif, uint32_t addr, uint32_t qwc)
{
    if (qwc == 0)
        return true;
    if (addr % 16 != 0 || !_InRange(addr, uint64_t{qwc} * 16))
    {
        GS_REPORT("DMA transfer of %u quadwords at 0x%X leaves packet memory; skipped", qwc, addr);
        return false;
    }
    if (bVif)
        Vif_Feed(reinterpret_cast<const uint32_t*>(_aMem + addr), size_t{qwc} * 4);
    else
        Gif_Transfer(GIF_PATH3, reinterpret_cast<const Gs_tQword*>(_aMem + addr), qwc);
    return true;
}

uint32_t _Walk(bool bVif, uint32_t addr, uint32_t stopAddr)
{
    if (bVif)
        Vif_BeginWalk();
    uint32_t aStack[2];
    int sp = 0;
    uint32_t nTags = 0;
    uint64_t nQwords = 0;
    for (;;)
    {
        if (stopAddr != 0 && addr == stopAddr && sp == 0)
            break;
        if (nTags >= DMA_MAX_TAGS)
        {
            GS_REPORT("DMA chain has no end after %u tags; stopped", nTags);
            break;
        }
        if (addr % 16 != 0 || !_InRange(addr, 16))
        {
            GS_REPORT("DMA tag address 0x%X outside packet memory; chain stopped", addr);
            break;
        }
        Gs_tQword tag;
        std::memcpy(&tag, _aMem + addr, 16);
        ++nTags;
        const uint32_t qwc = static_cast<uint32_t>(tag.lo & 0xFFFF);
        const uint32_t id = static_cast<uint32_t>((tag.lo >> 28) & 7);
        const uint32_t tagTarget = static_cast<uint32_t>((tag.lo >> 32) & 0x7FFFFFFF);
        const uint64_t after = uint64_t{addr} + 16 + uint64_t{qwc} * 16;  // past this tag's data
        nQwords += qwc;
        if (nQwords > DMA_MAX_QWORDS)
        {
            GS_REPORT("DMA chain moved more than %u quadwords; stopped", DMA_MAX_QWORDS);
            break;
        }
        if (bVif)
        {
            const uint32_t aCodes[2] = {static_cast<uint32_t>(tag.hi),
                                        static_cast<uint32_t>(tag.hi >> 32)};
            Vif_Feed(aCodes, 2);
        }
        bool bEnd = false;
        uint64_t next = 0;
        switch (id)
        {
        case DMA_REFE:
            _Transfer(bVif, tagTarget, qwc);
            bEnd = true;
            break;
        case DMA_REF:
        case DMA_REFS:
            _Transfer(bVif, tagTarget, qwc);
            next = uint64_t{addr} + 16;
            break;
        default:
            // Data follows the tag: when it leaves memory, so would the next tag.
            if (!_Transfer(bVif, addr + 16, qwc))
            {
                bEnd = true;
                break;
            }
            switch (id)
            {
            case DMA_CNT: next = after; break;
            case DMA_NEXT: next = tagTarget; break;
            case DMA_CALL:
                if (sp == 2)
                {
                    GS_REPORT("DMA call nested deeper than two levels at 0x%X; chain stopped",
                              addr);
                    bEnd = true;
                    break;
                }
                aStack[sp++] = static_cast<uint32_t>(after);
                next = tagTarget;
                break;
            case DMA_RET:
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
        if (next >= DMA_MEMORY_BYTES)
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

void* Dma_Ptr(uint32_t addr, uint32_t nBytes)
{
    return _InRange(addr, nBytes) ? _aMem + addr : nullptr;
}

uint32_t Dma_Addr(const void* p)
{
    const uint8_t* b = static_cast<const uint8_t*>(p);
    if (b < _aMem || b > _aMem + DMA_MEMORY_BYTES)
    {
        GS_REPORT("pointer outside packet memory");
        return 0;
    }
    return static_cast<uint32_t>(b - _aMem);
}

uint32_t Dma_Alloc(uint32_t nBytes)
{
    const uint64_t size = (uint64_t{nBytes} + 15) & ~uint64_t{15};
    if (uint64_t{_dma.allocTop} + size > DMA_MEMORY_BYTES)
    {
        GS_REPORT("packet memory exhausted (%u bytes asked)", nBytes);
        return 0;
    }
    const uint32_t addr = _dma.allocTop;
    _dma.allocTop += static_cast<uint32_t>(size);
    return addr;
}

uint32_t Dma_WalkVif1(uint32_t tagAddr, uint32_t stopAddr)
{
    return _Walk(true, tagAddr, stopAddr);
}
uint32_t Dma_WalkGif(uint32_t tagAddr, uint32_t stopAddr)
{
    return _Walk(false, tagAddr, stopAddr);
}

void Dma_SendVif1(uint32_t addr, uint32_t qwc)
{
    Vif_BeginWalk();
    _Transfer(true, addr, qwc);
}

void Dma_SendGif(uint32_t addr, uint32_t qwc)
{
    _Transfer(false, addr, qwc);
}

void Dma_Reset()
{
    std::memset(_aMem, 0, sizeof(_aMem));
    _dma = _tDma{};
    _rwDMAPktPtr = nullptr;
    Vif_Reset();
    Gif_Reset();
}

int _rwDMAOpenVIFPkt(uint32_t type, uint32_t nQwords)
{
    if (_dma.bOpen)
        _rwDMAClosePkt();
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
    const uint64_t need = (uint64_t{nQwords} + 1) * 16;
    if (nQwords > DMA_PKT_MAX_QWORDS || need > _dma.bufBytes)
    {
        GS_REPORT("packet of %u quadwords does not fit a chain buffer", nQwords);
        return 0;
    }
    const uint32_t bufStart = _dma.aBuf[_dma.cur];
    // Everything before writeAddr has been sent already, so a full buffer starts over.
    if (_dma.writeAddr + need > bufStart + _dma.bufBytes)
        _dma.writeAddr = bufStart;
    _dma.tagAddr = _dma.writeAddr;
    _dma.limitAddr = static_cast<uint32_t>(_dma.tagAddr + need);
    _dma.type = type;
    _dma.bOpen = true;
    _rwDMAPktPtr = reinterpret_cast<Gs_tQword*>(_aMem + _dma.tagAddr + 16);
    return 1;
}

int _rwDMAPreAlloc(uint32_t size, uint32_t nPURefs, void* mem)
{
    (void)nPURefs;
    (void)mem;
    if (_dma.aBuf[0] != 0 || size < 32 || size > MAX_CHAIN_BUFFER_BYTES)
        return 0;
    _dma.bufBytes = (size + 15) & ~15u;
    return 1;
}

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
    if (p < _aMem + _dma.tagAddr + 16 || p > _aMem + _dma.limitAddr)
    {
        GS_REPORT("packet pointer outside its packet at close; packet cut to its reserved size");
    }
    else
    {
        end = static_cast<uint32_t>(p - _aMem);
    }
    end &= ~15u;
    const uint32_t qwc = (end - _dma.tagAddr - 16) / 16;
    Gs_tQword tag;
    if (_dma.type & DMA_PKT_GIF)
    {
        tag = Dma_Tag(DMA_CNT, qwc, 0, Vif_Code(VIF_NOP, 0, 0),
                      qwc ? Vif_Code(VIF_DIRECT, 0, qwc) : 0);
    }
    else
    {
        tag = Dma_Tag(DMA_CNT, 0, 0);
    }
    std::memcpy(_aMem + _dma.tagAddr, &tag, 16);
    _dma.writeAddr = end;
    Dma_WalkVif1(_dma.tagAddr, end);
}

void _rwDMAForceBufferSwap()
{
    _rwDMAClosePkt();
    if (_dma.aBuf[0] != 0)
    {
        _dma.cur ^= 1;
        _dma.writeAddr = _dma.aBuf[_dma.cur];
    }
    ++_dma.nSwaps;
}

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
