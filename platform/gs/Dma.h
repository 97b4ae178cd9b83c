// DMA controller (channels VIF0, VIF1, GIF, fromSPR and toSPR), the 16 KiB scratchpad and the
// rendering kit's packet manager.
//
// DMA addresses are byte offsets into one packet memory of DMA_MEMORY_BYTES owned by this
// module (the console's main memory as the DMA controller sees it); everything a channel walks
// lives there, so records that point at DMA data hold these 32-bit addresses, never host
// pointers. Chains are walked with bounds: a tag or a transfer that leaves the packet memory, a
// call stack overflow, or a chain longer than DMA_MAX_TAGS tags or DMA_MAX_QWORDS of data is
// reported (one line) and the walk skips that transfer or stops. Transfers run to completion
// when started, so a channel is never busy when asked (unless a test makes it stick).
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

// Chain addresses with this bit read the scratchpad (offset in the low bits) instead of the
// packet memory, as the console's SPR bit does.
constexpr uint32_t DMA_SPR_FLAG = 0x80000000u;

// A source-chain tag: QWC 0-15, ID 28-30, ADDR 32-62, SPR 63; hi carries two VIF codes (sent to
// the VIF before the tag's data on the VIF channels, ignored on the GIF channel).
constexpr Gs_tQword Dma_Tag(uint32_t id, uint32_t qwc, uint32_t addr, uint32_t vif0 = 0,
                            uint32_t vif1 = 0)
{
    return {(uint64_t{qwc} & 0xFFFF) | (uint64_t{id & 7} << 28) | (uint64_t{addr} << 32),
            uint64_t{vif0} | (uint64_t{vif1} << 32)};
}

// Channel numbers as the DMA controller numbers them.
enum Dma_eChannel : uint32_t
{
    DMA_CH_VIF0 = 0,
    DMA_CH_VIF1 = 1,
    DMA_CH_GIF = 2,
    DMA_CH_FROMSPR = 8,
    DMA_CH_TOSPR = 9,
    DMA_CH_COUNT = 10
};

constexpr uint32_t DMA_SPR_BYTES = 16u << 10;  // scratchpad
constexpr uint32_t DMA_SPR_QWORDS = DMA_SPR_BYTES / 16;

// Packet memory access. Dma_Ptr answers null for a range outside the memory.
uint8_t* Dma_Memory();
void* Dma_Ptr(uint32_t addr, uint32_t nBytes);
uint32_t Dma_Addr(const void* p);  // p must lie in the packet memory

// Storage in the packet memory for data that tags reference (16-byte aligned, first fit).
// Answers 0 when the memory is exhausted (address 0 is never handed out).
[[nodiscard]] uint32_t Dma_Alloc(uint32_t nBytes);
// Gives back a block from Dma_Alloc (0 is ignored; any other address not handed out is
// reported and ignored). Dma_Reset forgets every block.
void Dma_Free(uint32_t addr);
// Bytes handed out and not freed (tests).
uint32_t Dma_GetAllocatedBytes();

// Walks a source chain (in packet memory, or in the scratchpad with DMA_SPR_FLAG) from the tag
// at `tagAddr` on a VIF channel (tag VIF codes, then data,
// into the VIF) or the GIF channel (data into GIF path 3). `stopAddr`, when not 0, ends the walk
// when the next tag would be read there with an empty call stack (a packet without its own end).
// Answers the number of tags walked; errors are reported and counted in Gs_GetStats().
uint32_t Dma_WalkVif0(uint32_t tagAddr, uint32_t stopAddr = 0);
uint32_t Dma_WalkVif1(uint32_t tagAddr, uint32_t stopAddr = 0);
uint32_t Dma_WalkGif(uint32_t tagAddr, uint32_t stopAddr = 0);

// Normal-mode transfers (no tags).
void Dma_SendVif0(uint32_t addr, uint32_t qwc);
void Dma_SendVif1(uint32_t addr, uint32_t qwc);
void Dma_SendGif(uint32_t addr, uint32_t qwc);

// ---- Scratchpad ----
// Scratchpad addresses are byte offsets (16-byte aligned) and wrap at DMA_SPR_BYTES. One
// transfer moves at most DMA_SPR_QWORDS; more, or a memory side outside the packet memory, is
// cut to what fits and reported. Each answers the quadwords moved.
uint8_t* Dma_Spr();
// toSPR normal mode: packet memory to scratchpad.
uint32_t Dma_ToSpr(uint32_t memAddr, uint32_t sprAddr, uint32_t qwc);
// fromSPR normal mode: scratchpad to packet memory.
uint32_t Dma_FromSpr(uint32_t sprAddr, uint32_t memAddr, uint32_t qwc);
// toSPR chain mode: a source chain in packet memory whose data lands in the scratchpad from
// sprAddr on, one piece after the other.
uint32_t Dma_WalkToSpr(uint32_t tagAddr, uint32_t sprAddr);
// fromSPR chain mode: a destination chain read from the scratchpad at sprAddr: each tag (ID 0
// cnt, 1 cnts, 7 end; QWC; ADDR in packet memory) is followed by its QWC quadwords.
uint32_t Dma_WalkFromSpr(uint32_t sprAddr);

// ---- Channel state ----
// Busy: false unless a test made the channel stick (Dma_SetStuck).
bool Dma_IsBusy(Dma_eChannel ch);
// Waits for the channel with at most maxRounds checks; true when it is idle. A stuck channel
// can never clear on this single thread, so the wait answers false at once (as when the
// count runs out) rather than spinning.
[[nodiscard]] bool Dma_Wait(Dma_eChannel ch, uint32_t maxRounds);
void Dma_SetStuck(Dma_eChannel ch, bool bStuck);
// Completion interrupt mask (bit per channel) and the CPU's DMA-condition wait: accepted and
// recorded; nothing here raises an interrupt.
void Dma_SetInterruptMask(uint32_t mask);
uint32_t Dma_GetInterruptMask();
void Dma_WaitCondition(Dma_eChannel ch);

// Resets so far: a module that keeps data at a packet-memory address rebuilds it when this
// changed.
uint32_t Dma_GetResetCount();

// Packet memory and scratchpad cleared, allocator and packet manager back to their start,
// VIFs, GIF and vector units reset.
void Dma_Reset();

// ---- The rendering kit's DMA packet manager ----
// Packets are built in the current half of a double-buffered chain through _rwDMAPktPtr and
// sent to the hardware when they are closed. A packet whose type has bit 31 set holds GIF data
// (sent as one VIF DIRECT); otherwise it holds a chain fragment written by the caller: DMA tags
// with their VIF codes and data, which may cnt/ref/call into other packet memory.
constexpr uint32_t DMA_PKT_GIF = 0x80000000u;
constexpr uint32_t DMA_PKT_MAX_QWORDS = 65535;
constexpr uint32_t DMA_MAX_PUREFS = 256;  // instanced blocks one packet may hold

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

// Holds an instanced block that the open packet calls: *pRefCount (raised by the caller) is
// lowered again once the packet has been sent, that is when it closes (transfers complete when
// started). Answers false without an open packet (nothing is held).
bool _rwDMAAddPURef(int32_t* pRefCount);
// Forgets a held count before its block goes (the open packet is sent first).
void Dma_DropPURef(const int32_t* pRefCount);

// Buffer swaps so far (tests and the debug terminal).
uint32_t Dma_GetSwapCount();
