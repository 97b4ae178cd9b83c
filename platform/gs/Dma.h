// DMA controller for the VIF1 and GIF channels and the rendering kit's packet manager.
//
// DMA addresses are byte offsets into one packet memory of DMA_MEMORY_BYTES owned by this
// module (the console's main memory as the DMA controller sees it). Chains are walked with
// bounds: a tag or a transfer that leaves the packet memory, a call stack overflow, or a chain
// longer than DMA_MAX_TAGS tags or DMA_MAX_QWORDS of data is reported (one line) and the walk
// skips that transfer or stops.
#pragma once

#include "platform/gs/Gs.h"

#include <cstddef>
#include <cstdint>

constexpr uint32_t DMA_MEMORY_BYTES = 16u << 20;
constexpr uint32_t DMA_MAX_TAGS = 1u << 20;    // a chain without an end stops here
constexpr uint32_t DMA_MAX_QWORDS = 1u << 22;  // or when it has moved 64 MiB

// Tag ids (bits 28-30 of a source-chain tag).
enum Dma_eTag : uint32_t
{
    DMA_REFE = 0,
    DMA_CNT = 1,
    DMA_NEXT = 2,
    DMA_REF = 3,
    DMA_REFS = 4,
    DMA_CALL = 5,
    DMA_RET = 6,
    DMA_END = 7
};

// A source-chain tag: QWC 0-15, ID 28-30, ADDR 32-62; hi carries two VIF codes (sent to the
// VIF before the tag's data on the VIF1 channel, ignored on the GIF channel).
constexpr Gs_tQword Dma_Tag(uint32_t id, uint32_t qwc, uint32_t addr, uint32_t vif0 = 0,
                            uint32_t vif1 = 0)
{
    return {(uint64_t{qwc} & 0xFFFF) | (uint64_t{id & 7} << 28) |
                (uint64_t{addr & 0x7FFFFFFF} << 32),
            uint64_t{vif0} | (uint64_t{vif1} << 32)};
}

// Packet memory access. Dma_Ptr answers null for a range outside the memory.
uint8_t* Dma_Memory();
void* Dma_Ptr(uint32_t addr, uint32_t nBytes);
uint32_t Dma_Addr(const void* p);  // p must lie in the packet memory

// Static storage in the packet memory for data that tags reference (16-byte aligned; never
// freed until Dma_Reset). Answers 0 when the memory is exhausted (address 0 is never handed out).
[[nodiscard]] uint32_t Dma_Alloc(uint32_t nBytes);

// Walks a source chain from the tag at `tagAddr` on the VIF1 channel (tag VIF codes, then data,
// into the VIF) or the GIF channel (data into GIF path 3). `stopAddr`, when not 0, ends the walk
// when the next tag would be read there with an empty call stack (a packet without its own end).
// Answers the number of tags walked; errors are reported and counted in Gs_GetStats().
uint32_t Dma_WalkVif1(uint32_t tagAddr, uint32_t stopAddr = 0);
uint32_t Dma_WalkGif(uint32_t tagAddr, uint32_t stopAddr = 0);

// Normal-mode transfers (no tags).
void Dma_SendVif1(uint32_t addr, uint32_t qwc);
void Dma_SendGif(uint32_t addr, uint32_t qwc);

// Packet memory cleared, allocator and packet manager back to their start, VIF and GIF reset.
void Dma_Reset();

// ---- The rendering kit's DMA packet manager ----
// Packets are built in the current half of a double-buffered chain through _rwDMAPktPtr and
// sent to the hardware when they are closed. A packet whose type has bit 31 set holds GIF data
// (sent as one VIF DIRECT); otherwise it holds a chain fragment written by the caller: DMA tags
// with their VIF codes and data, which may cnt/ref/call into other packet memory.
constexpr uint32_t DMA_PKT_GIF = 0x80000000u;
constexpr uint32_t DMA_PKT_MAX_QWORDS = 65535;

extern Gs_tQword* _rwDMAPktPtr;

// Sizes each of the two chain buffers (bytes, rounded up to quadwords, at most 4 MiB) before the
// first packet; nPURefs and mem are accepted for the kit's signature and not needed here.
// Answers 0 once the buffers exist or for a bad size.
int _rwDMAPreAlloc(uint32_t size, uint32_t nPURefs, void* mem);

// Opens a packet with room for nQwords (closing an open one first). Answers 0 when the size
// does not fit a chain buffer.
int _rwDMAOpenVIFPkt(uint32_t type, uint32_t nQwords);
// Quadwords still free in the open packet; 0 when no packet is open.
uint32_t Dma_PktRoom();
// Closes the open packet (if any) and sends it.
void _rwDMAClosePkt();
// Closes the open packet and flips to the other chain buffer.
void _rwDMAForceBufferSwap();

// Sends n A+D register writes (data in lo, register in hi) as one PACKED GIF packet through the
// packet manager. Answers false when the packet does not fit a chain buffer.
bool Dma_SendAd(const Gs_tQword* pAd, uint32_t n);

// Buffer swaps so far (tests and the debug terminal).
uint32_t Dma_GetSwapCount();
