// Full-screen anti-aliasing mode 0: the scene is rendered into a buffer taller than the display
// and reduced by the synthesizer at the end of each frame with a packet built here and sent by
// the kit through its mode-0 set-up callback.
#pragma once

#include <cstdint>

struct Gs_tQword;

constexpr uint32_t PS2FSAA0_PACKET_BYTES = 4000;

// Once, when the current video mode has flag 8: hands the sizes to the kit and installs
// PS2FSAA0_DoInitPacket as its mode-0 set-up callback. Answers the initialised flag.
int PS2FSAA0_Init(int visibleWidth, int visibleHeight, int renderWidth, int renderHeight);

// The kit's callback: fills its four packet slots (two per displayed field).
void PS2FSAA0_DoInitPacket(Gs_tQword** ppPackets);

// Builds one reduction packet into `pPacket` (PS2FSAA0_PACKET_BYTES of packet memory), sampling
// from source line `field`. Answers the quadwords written (DMA tag included).
uint32_t _PS2FSAA0_BuildBlitStripsDmaPacket(Gs_tQword* pPacket, int field);

// The two packet buffers (in DMA packet memory; null before the first build).
extern Gs_tQword* _PS2FSAA0_dmaData1;
extern Gs_tQword* _PS2FSAA0_dmaData2;
