// The stadium atomic pipeline's unit-1 program (CustomFXPRS): groups of four instanced
// vertices drawn as two triangles (or one), each with the TEX0 of its own mip class, and the
// texture's use recorded in the usage table.
//
// Unit-1 memory it reads (quadwords): at TOP the buffer of instanced data: x the vertex count
// (groups of four), then three quadwords per vertex: position (x, y, z floats), texture word
// (u, v and the control or area terms as the instancing wrote them) and colour (r, g, b, a
// integers 0 to 128); 961 to 964 the usage table, 965 the texture's vuData words, 966 to 975
// the ten-entry TEX0 table, 1012 to 1015 the kit's object-to-screen rows X, Y, Z and W (GS
// pixels after the division by W), 1016 the depth record (z shift in the third float), 1018 the
// GS tag (NREG 10: ST, RGBAQ, XYZF2, ST, RGBAQ, XYZF2, TEX0_1, ST, RGBAQ, XYZF2), 1021 and 1022
// the clip pair (lower and upper x, y in GS pixels, near and far W), 1023 the switches (x the
// transform bits: 8 clips at the pair, else a triangle leaving it is dropped; z user switch 1:
// 0x20 turns the winding round). Packets are built from CUSTOMFXPRS_PACKET and kicked whenever
// that area fills.
#pragma once

#include "platform/gs/Vu.h"

constexpr uint32_t CUSTOMFXPRS_USAGE = 961;
constexpr uint32_t CUSTOMFXPRS_VUDATA = 965;
constexpr uint32_t CUSTOMFXPRS_TEX0_TABLE = 966;
constexpr uint32_t CUSTOMFXPRS_MATRIX = 1012;
constexpr uint32_t CUSTOMFXPRS_DEPTH = 1016;
constexpr uint32_t CUSTOMFXPRS_GIFTAG = 1018;
constexpr uint32_t CUSTOMFXPRS_CLIP = 1021;
constexpr uint32_t CUSTOMFXPRS_SWITCHES = 1023;
constexpr uint32_t CUSTOMFXPRS_PACKET = 620;  // up to 340 quadwords, below the usage table
constexpr uint32_t CUSTOMFXPRS_PACKET_QWORDS = 340;
constexpr uint32_t CUSTOMFXPRS_MAX_VERTICES = 64;

// Control words of the first vertex of a group: quads only, or triangles among them (a group
// whose last two indices are equal draws only its first triangle).
constexpr uint32_t CUSTOMFXPRS_QUADS = 3;
constexpr uint32_t CUSTOMFXPRS_TRIANGLES = 12;
// Transform bit of the switches word: clip at the pair.
constexpr uint32_t CUSTOMFXPRS_CLIPBIT = 8;

void CustomFXPRS_Run(Vu_eUnit unit, uint32_t startAddr, const Vif_tRegs& regs);
