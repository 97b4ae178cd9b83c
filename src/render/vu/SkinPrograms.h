// The skinned-mesh renderer's vector-unit programs (VU0Program and VU1Program), dispatched by
// start address. The hand-over layout is VuPrograms.h's.
#pragma once

#include "platform/gs/Vu.h"

#include <vector>

// Unit 0: the transform subroutine (VU0PROGRAM_TRANSFORM), one step per call: unit 0's pack of
// the step transformed and lit, unit 1's pack of the step handed over beside it; the strip
// subroutine (VU0PROGRAM_STRIP), one strip record per call: classes, TEX0 choice and the
// record's part of the packet in unit-1 memory, kicked after the last record.
void SkinPrograms_Unit0(Vu_eUnit unit, uint32_t startAddr, const Vif_tRegs& regs);
// Unit 1: the transform routine (VU1PROGRAM_TRANSFORM) transforms all its packs into unit-1
// memory; the strip routine (VU1PROGRAM_STRIP) starts the packet at buffBase.
void SkinPrograms_Unit1(Vu_eUnit unit, uint32_t startAddr, const Vif_tRegs& regs);

// The class of a strip or triangle measure m: m clamped to 2^-17 .. 1.0 (a NaN counts as the
// low end), then the float's bit pattern divided by 2^24: 63 for 0.5 to 1.0, one lower per
// factor of 4, 55 below 2^-15.
uint32_t SkinPrograms_Class(float m);

// The tag-table entries of one strip record: b1 for strip vertices 1 and 2, b2 for 3 and 4, from
// the classes of its four vertices and of the strip vertex before them (same class: no TEX0
// write; class 55: XYZ3, the vertex closes no triangle).
void SkinPrograms_TagEntries(uint32_t prevClass, const uint32_t aClass[4], uint32_t* pB1,
                             uint32_t* pB2);

// While set, every strip packet the programs kick is appended to *pLog, quadword for quadword,
// and the skinned-mesh renderer appends the GIF packets it sends itself (tests compare them).
void SkinPrograms_SetGifLog(std::vector<Gs_tQword>* pLog);
std::vector<Gs_tQword>* SkinPrograms_GifLog();
