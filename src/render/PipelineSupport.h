// What the skinned-mesh renderer does to the hardware around its own drawing: loading its
// vector-unit programs, draining the kit's DMA buffers, saving and restoring the scratchpad and
// setting both VIFs up for packed vertices.
#pragma once

#include <cstdint>

// Scratchpad save and restore go through the fromSPR/toSPR DMA channels when these are set
// (both are at start), else the CPU copies 64 bytes per step.
extern int useDMAFrom;
extern int useDMATo;

// The 16 KiB save area (packet memory) of the scratchpad; null when packet memory is exhausted.
uint8_t* spad_buff();

// Waits until both units are idle and the VIF1 channel is free, starts VU1Program's upload on
// VIF1 (chain mode) and clears the kit's record of its uploaded unit-1 code.
void pipeline_vu1Init();
// The same for VU0Program on VIF0 (the kit's record is not touched).
void pipeline_vu0TransInit();
// Two forced buffer swaps: everything the kit queued has been sent.
void pipeline_KillRenderware();
// Copy the scratchpad into the save area and back. The DMA forms wait for the channel at most
// 0x8000000 checks and answer 1 when that ran out, else 0.
int pipeline_SaveSPAD();
int pipeline_RestoreSPAD();

// The packet {DMA end tag QWC 1; STCYCL 1/1; STROW} with ROW 0x4B000000 in all four words,
// placed at scratchpad 0x3000 and 0x3040 and sent to VIF0 and VIF1: an unpacked u16 value v
// then becomes the float 8,388,608 + v in offset mode.
void transform_InitVIF();
