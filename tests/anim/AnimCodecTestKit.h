#pragma once
// Hand-built compressed blocks for decoder tests: every stream written bit by bit from a
// description, with the timing code taken from a reference Huffman build written from the
// format's rules (independent of the decoder's table).

#include <cstdint>
#include <vector>

#include "src/anim/AnimCodec.h"
#include "src/anim/AnimData.h"
#include "src/core/memory/Mem.h"

struct CodecTest_Code
{
    uint32_t uBits = 0;
    int iLength = 0;
};

// Codes of every symbol: the two smallest merged (lower number first) until one node is left,
// 0 to the left, 1 to the right.
std::vector<CodecTest_Code> CodecTest_HuffmanCodes(const std::vector<uint32_t>& histogram);

struct CodecTest_Value
{
    int iShape;  // 1, 2 or 3
    uint32_t p;
    uint32_t q;
};

struct CodecTest_Bone
{
    bool bLong = false;
    uint32_t u32Id = 0;  // long form
    int iBits = 0;
    std::vector<uint32_t> indices;
    std::vector<uint8_t> row;  // timing row, R bytes (zeros when empty)
    bool bXor = false;
    bool bNoTiming = false;  // its row left out of the timing stream
    int iOrientBytes = -1;   // -1: as the indices need
    // Translation (long form).
    std::vector<int> posFlags;
    std::vector<uint8_t> posMasks;
    uint16_t u16LastPos = 0;
    std::vector<uint32_t> codes[3];
    std::vector<CodecTest_Value> values[3];
    // Special flags (long form): frame, non-zero.
    std::vector<std::pair<uint16_t, uint8_t>> specials;
};

struct CodecTest_Block
{
    uint32_t u32Id = 7;
    uint32_t u32Flags = 0x2;
    uint16_t u16Frames = 9;
    uint32_t u32Length = 0x18000;  // 1.5 s
    std::vector<uint32_t> local;
    std::vector<CodecTest_Bone> bones;
    // Header counts; -1 computes them from the bones.
    int iBonesWithOrientations = -1;
    int iOrientationsUsed = -1;
    int iBonesWithPositions = -1;
    int iPositionsUsed = -1;
    int iBonesWithSpecialFlags = -1;
    int iSpecialFlagsUsed = -1;
    int iXorBytes = -1;
};

std::vector<uint8_t> CodecTest_Build(const CodecTest_Block& block,
                                     const std::vector<CodecTest_Code>& codes);

// The decoder's shared state for a test: tables from a histogram built in an active heap of its
// own, codebooks handed over, a scratch block; and a decode of a block into a fresh buffer.
class CodecTest_Decoder
{
public:
    CodecTest_Decoder();
    ~CodecTest_Decoder();
    bool Tables(const std::vector<uint32_t>& histogram);
    void Codebooks(const std::vector<std::vector<uint32_t>>& books);
    // Sets the record up and decodes; false when either step refuses.
    bool Decode(const std::vector<uint8_t>& block, _ANIMDATA* pAnim);

    std::vector<uint8_t> output;
    size_t uWritten = 0;  // bytes the decoder wrote

private:
    std::vector<uint8_t> m_heapMemory;
    Mem_tHeap m_heap{};
    Mem_tHeap* m_pPrevious = nullptr;
    std::vector<uint8_t> m_temp;
    std::vector<uint32_t> m_blockCopy;
    std::vector<std::vector<uint32_t>> m_books;
    std::vector<uint32_t*> m_apBooks;
    std::vector<int> m_aiCounts;
};

// Channel i of a list, or null.
_CHANNEL_QUAT* CodecTest_Quat(const _ANIMDATA* pAnim, uint32_t i);
_CHANNEL_TRANS* CodecTest_Trans(const _ANIMDATA* pAnim, uint32_t i);
_CHANNEL_BOOL* CodecTest_Bool(const _ANIMDATA* pAnim, uint32_t i);
