#pragma once
// What the format's navigation, the table build and the decoder share inside src/anim.

#include <cstdint>

#include "src/anim/AnimCodec.h"

constexpr uint32_t ANIMCODEC_TABLE_ENTRIES = 4096;
constexpr uint16_t ANIMCODEC_NO_CHILD = 0xFFFF;

// One lookup of the next 12 bits of the timing stream. Wider than the console's packed word: a
// histogram of few symbols lists up to 4,096 x 12 symbols, past a 15-bit list index.
struct AnimCodec_tDecodingEntry
{
    uint8_t uiNumOutputSymbols;    // complete symbols in the 12 bits, 0..12
    uint8_t uiNumUnusedInputBits;  // bits after the last complete symbol; 0 when none
    uint16_t uiFinalNodeIndex;     // where decoding goes on when no symbol is complete
    uint32_t uiOutputSymbolListIndex;
};

// Set up once (codebooks by the loader, tables at title time) and kept for the run.
struct AnimCodec_tState
{
    int* piNumGlobalCodebookEntries;  // per joint, ANIMCODEC_NUM_JOINTS entries
    uint32_t** ppGlobalCodebooks;
    uint16_t* puiLeftHuffmanChildren;  // per node; ANIMCODEC_NO_CHILD for none
    uint16_t* puiRightHuffmanChildren;
    uint16_t uiHuffmanTreeRootIndex;
    uint8_t* puiOutputSymbolList;
    int iNumLeaves;  // nodes below this are leaves (symbols)
    bool bTablesReady;
    AnimCodec_tDecodingEntry aOrientationTimingDecoder[ANIMCODEC_TABLE_ENTRIES];
};
extern AnimCodec_tState AnimCodec_state;

// A bone record's parts, found within [record, pEnd).
struct AnimCodec_tBoneView
{
    const uint8_t* pRecord;
    uint16_t H;
    int iIndexBits;
    const CAFile_tBoneAuxiliaryHeader* pAux;  // null for the short form
    uint32_t u32Id;
    const uint8_t* pOrient;
    uint32_t uOrientBytes;
    const uint8_t* apValues[3];  // x, y, z value streams
    uint32_t auValueBytes[3];
    const uint8_t* apCodes[3];  // x, y, z code streams
    uint32_t auCodeBytes[3];
    const uint8_t* pPosFlags;
    uint32_t uPosFlagBytes;
    const uint8_t* pPosMasks;
    uint32_t uPosMaskBytes;  // 0: no translation channel
    uint32_t uLastPosFrame;
    const uint8_t* pSpecial;  // CAFile_tSpecialFlag records, or null
    uint32_t uNumSpecial;
    const uint8_t* pNext;  // the next record
};

// Answers false when the record runs past pEnd.
bool AnimCodec_ParseBone(const uint8_t* pBone, const uint8_t* pEnd, int iIndex,
                         AnimCodec_tBoneView* pView);
