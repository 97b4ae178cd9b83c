// The vector-unit programs of the console renderers, as C++ functions registered with the
// platform under program ids, and the DMA chains that upload them (VIF MPG packets whose slots
// carry the id).
//
// VU0Program (unit 0, slots 0 to 0x1FF): the skinned-mesh renderer's transform and strip
// subroutines, called directly by the CPU. VU1Program (unit 1, slots 0x400 to 0x7FF, above the
// kit's own code): its transform routine at 0x400 and strip routine at 0x600. CustomFXPRS (unit
// 1, slots 0 to 0x3FF, where the kit's code lives): the stadium atomic pipeline's program.
#pragma once

#include "platform/gs/Gs.h"

#include <cstdint>

enum VuPrograms_eId : uint32_t
{
    VUPROGRAM_VU0 = 1,
    VUPROGRAM_VU1 = 2,
    VUPROGRAM_CUSTOMFXPRS = 3
};

constexpr uint32_t VU0PROGRAM_TRANSFORM = 0x000;  // unit-0 subroutines (slot addresses)
constexpr uint32_t VU0PROGRAM_STRIP = 0x100;
constexpr uint32_t VU1PROGRAM_TRANSFORM = 0x400;  // unit-1 routines
constexpr uint32_t VU1PROGRAM_STRIP = 0x600;

// Registers the three programs with the platform. Start-up calls it once; calling it again
// does no harm.
void VuPrograms_Register();

// Packet-memory addresses of the upload chains (a DMA end tag and its MPG packets), built on
// first use and again after the packet memory was reset; 0 when packet memory is exhausted.
uint32_t VU0Program();
uint32_t VU1Program();
uint32_t CustomFXPRS();

// ---- Skinned-mesh programs: what the CPU hands over (quadword addresses) ----
// Streamed per submesh into both units by the cached chains: the run list from 0, the run
// matrices (three `matrix` rows, two `lightData` rows) at 5, 10, ..., the vertex packs from 128
// (six quadwords each: x, y, z of four vertices, then their normals, unpacked with the ROW
// offset). Unit 0 keeps the ten-entry TEX0 table from 108, unit 1 the tag table from 108.
constexpr uint32_t VUSKIN_RUNLIST = 0;
constexpr uint32_t VUSKIN_PACKS = 128;
constexpr uint32_t VUSKIN_TEX0_TABLE = 108;  // unit 0
constexpr uint32_t VUSKIN_GIFTAGS = 108;     // unit 1: 16 REGLIST tags, EOP tag + 1, PRIM tag + 1
constexpr uint32_t VUSKIN_GIFTAG_QWORDS = 20;
// Unit 0's hand-over area (above the packs).
constexpr uint32_t VUSKIN_LIGHTING = 105;  // the three rows of colourData (both units read them)
constexpr uint32_t VUSKIN_CONTROL = 224;   // transform: x step count, y model alpha byte (ints)
// strip: magic values, texture offset, (x buffBase, y strip records, z untextured) as ints
constexpr uint32_t VUSKIN_STRIP_MAGIC = 224;
constexpr uint32_t VUSKIN_STRIP_TEXOFFSET = 225;
constexpr uint32_t VUSKIN_STRIP_BASE = 226;
constexpr uint32_t VUSKIN_STRIP_INVAREA = 227;  // four floats
constexpr uint32_t VUSKIN_STRIP_POS = 228;      // four position records
constexpr uint32_t VUSKIN_STRIP_COLOUR = 232;   // four colour records
constexpr uint32_t VUSKIN_STRIP_TEX = 236;      // four texture records
// Results of one transform step for the CPU: vertex k (0 to 7, numbered as the strips number
// them) has its position record at VUSKIN_RESULT + 2k and its colour record after it.
constexpr uint32_t VUSKIN_RESULT = 240;  // unit 0's four vertices; unit 1's follow from 248
// The programs' own state between calls (after the TEX0 table, 118 to 127).
constexpr uint32_t VUSKIN_STATE = 118;
// Unit 1 keeps its transform results from 224 (two quadwords per vertex) until unit 0 hands
// them over; the strip packet is built from buffBase (0xE0) once the transform is done.
constexpr uint32_t VUSKIN_VU1_RESULTS = 224;

// The tag table load (a DMA end tag with STCYCL 4/4 and UNPACK V4-32 of 20 quadwords to unit-1
// address 108, then the 20 quadwords) into p[0..20]: bit 0 of tag b puts NOP for TEX0_1 on
// strip vertices 1 and 4, bit 2 on 2 and 3, bit 3 XYZ3 for XYZ2 on 1 and 4, bit 1 on 2 and 3;
// the flat-shade table has NOP for every texture register and an untextured PRIM.
constexpr uint64_t VUSKIN_PRIM_TEXTURED = 0x5C;    // triangle strip, Gouraud, textured, blended
constexpr uint64_t VUSKIN_PRIM_UNTEXTURED = 0x0C;  // triangle strip, Gouraud
// Tag bits that put NOP for TEX0_1 on all four strip vertices: with them any tag of the textured
// table has the register list of the flat-shade table's tag.
constexpr uint32_t VUSKIN_TAG_NO_TEXTURE = 1 | 4;
void VuPrograms_BuildGifTagTable(Gs_tQword* p, bool bFlatShade);
