#pragma once
// The compressed animation format ("CA"): one self-contained block per animation (a fixed
// header, the Huffman-coded orientation timing of all bones, XOR flags, an optional local
// orientation codebook and one record per bone), the shared per-joint codebooks and timing
// histogram, and the decoder that turns a block into the channel lists of its _ANIMDATA.
//
// Blocks are little-endian; bit streams are read from the most significant bit of their first
// byte on. Frames run 0 .. frames - 1 with key time f / (frames - 1). Blocks come from disc
// files: everything read from them is checked before use, and a bad block is refused with one
// diagnostic naming its id.

#include <cstddef>
#include <cstdint>

#include "src/anim/AnimData.h"
#include "src/core/math/Vector.h"

#pragma pack(push, 1)
struct CAFile_tAnimationHeader
{
    uint32_t uiUniqueId;
    uint32_t uiFlags;  // taken over as the animation's u32Flags
    uint16_t uiLengthInFrames;
    uint16_t uiPad0;
    uint32_t uiLVELengthInSeconds;  // unsigned 16.16
    int32_t iLVEEnterTime;          // signed 16.16 seconds
    int32_t iLVEExitTime;           // signed 16.16 seconds
    uint16_t uiNumBonesWithOrientations;
    uint16_t uiPad1;
    uint32_t uiNumOrientationsUsed;
    uint16_t uiNumBonesWithPositions;
    uint16_t uiPad2;
    uint32_t uiNumPositionsUsed;
    uint16_t uiNumBonesWithSpecialFlags;
    uint16_t uiPad3;
    uint32_t uiNumSpecialFlagsUsed;
    uint16_t uiNumOrientationTimingBytes;
    uint16_t uiNumOrientationTimingXORBytes;
    uint16_t uiNumLocalCodebookEntries;
    uint16_t uiNumBones;
};
static_assert(sizeof(CAFile_tAnimationHeader) == 56);
static_assert(offsetof(CAFile_tAnimationHeader, uiLVELengthInSeconds) == 12);
static_assert(offsetof(CAFile_tAnimationHeader, uiNumBonesWithOrientations) == 24);
static_assert(offsetof(CAFile_tAnimationHeader, uiNumOrientationsUsed) == 28);
static_assert(offsetof(CAFile_tAnimationHeader, uiNumBonesWithPositions) == 32);
static_assert(offsetof(CAFile_tAnimationHeader, uiNumPositionsUsed) == 36);
static_assert(offsetof(CAFile_tAnimationHeader, uiNumBonesWithSpecialFlags) == 40);
static_assert(offsetof(CAFile_tAnimationHeader, uiNumSpecialFlagsUsed) == 44);
static_assert(offsetof(CAFile_tAnimationHeader, uiNumOrientationTimingBytes) == 48);
static_assert(offsetof(CAFile_tAnimationHeader, uiNumBones) == 54);

// Follows a long-form bone record's first word, at the next multiple of 4.
struct CAFile_tBoneAuxiliaryHeader
{
    uint32_t uiFullLengthBoneId;  // joint number, or a special frame's id for a flag carrier
    uint16_t uiNumOrientationBytes;
    uint16_t uiNumXAxisPositionBytes;
    uint16_t uiNumXAxisPositionFlagBytes;
    uint16_t uiNumYAxisPositionBytes;
    uint16_t uiNumYAxisPositionFlagBytes;
    uint16_t uiNumZAxisPositionBytes;
    uint16_t uiNumZAxisPositionFlagBytes;
    uint16_t uiNumPositionTimingFlagBytes;
    uint16_t uiNumPositionTimingBytes;  // 0: no translation channel
    uint16_t LastPositionFrameIndex;
    uint8_t uiNumSpecialFlagBytes;  // 3 x the special-flag records
};
static_assert(sizeof(CAFile_tBoneAuxiliaryHeader) == 25);
static_assert(offsetof(CAFile_tBoneAuxiliaryHeader, uiNumOrientationBytes) == 4);
static_assert(offsetof(CAFile_tBoneAuxiliaryHeader, uiNumPositionTimingFlagBytes) == 18);
static_assert(offsetof(CAFile_tBoneAuxiliaryHeader, LastPositionFrameIndex) == 22);
static_assert(offsetof(CAFile_tBoneAuxiliaryHeader, uiNumSpecialFlagBytes) == 24);

struct CAFile_tSpecialFlag
{
    uint16_t OccursAtFrame;
    uint8_t bFlagIsNonZero;
    uint8_t uiPad;
};
static_assert(sizeof(CAFile_tSpecialFlag) == 4);
#pragma pack(pop)

// Bits of a bone record's first word H.
constexpr uint16_t CAFILE_BONE_LONG_FORM = 0x8000;
constexpr int CAFILE_BONE_SHORT_BYTES_SHIFT = 5;  // bits 14..5: short form's orientation bytes
constexpr uint16_t CAFILE_BONE_SHORT_BYTES_MASK = 0x3FF;
constexpr uint16_t CAFILE_BONE_INDEX_BITS_MASK = 0x1F;  // bits per orientation index
constexpr int CAFILE_MAX_INDEX_BITS = 25;

// Joints of the player skeleton's numbering; the codebook arrays are indexed by it.
constexpr int ANIMCODEC_NUM_JOINTS = 65;
// Bytes a decoded buffer needs beyond u32UncompressedBufferBytes (the 16-byte alignment of each
// rotation channel's values).
constexpr uint32_t ANIMCODEC_OUTPUT_SLACK = 792;
// The decoder's scratch block (two timing rows) and the table build's scratch memory.
constexpr uint32_t ANIMCODEC_TEMP_BYTES = 51200;
constexpr int ANIMCODEC_MAX_HISTOGRAM = 256;

// ---- Navigation: pure functions of a block whose extent has been checked ----

const uint8_t* AnimCodec_GetFirstCABoneHeader(const CAFile_tAnimationHeader* a_pHeader);
const uint8_t* AnimCodec_GetNextCABoneHeader(const uint8_t* a_pBone);
// Null for a short-form record.
const CAFile_tBoneAuxiliaryHeader* AnimCodec_GetCABoneAuxiliaryHeader(const uint8_t* a_pBone);
uint32_t AnimCodec_GetNumOrientationBytes(const uint8_t* a_pBone,
                                          const CAFile_tBoneAuxiliaryHeader* a_pAux);
const uint8_t* _GetQuantizedOrientationBytes(const uint8_t* a_pBone);
// Null for a null auxiliary header.
const uint8_t* _GetXAxisPositionBytes(const uint8_t* a_pBone,
                                      const CAFile_tBoneAuxiliaryHeader* a_pAux);
const uint8_t* _GetOrientationTimingBytes(const CAFile_tAnimationHeader* a_pHeader);
const uint8_t* _GetOrientationTimingXORBytes(const CAFile_tAnimationHeader* a_pHeader);
// Null when the block has no local codebook.
const uint32_t* _GetLocalCodebook(const CAFile_tAnimationHeader* a_pHeader);
// The auxiliary header's id, or the record's position in the list for the short form.
uint32_t _GetBoneId(const CAFile_tBoneAuxiliaryHeader* a_pAux, int a_iBoneIndex);

// ---- Shared data ----

// Hands the decoder the per-joint codebooks: ANIMCODEC_NUM_JOINTS entry counts and code-word
// arrays, owned by the caller for the run.
void AnimCodec_SetGlobalCodeBookData(int* a_iNumGlobalCodebookEntries,
                                     uint32_t** a_pcaGlobalCodebooks);
// Builds the Huffman tree of the timing stream and its 4,096-entry lookup table from the
// histogram. The children arrays and the symbol list come from the active heap. The temporary
// memory holds ANIMCODEC_TEMP_BYTES. A histogram of 0 or more than 256 entries, or holding
// 0xFFFFFFFF, is refused with a diagnostic (the decoder then refuses every block with
// orientations).
[[nodiscard]] bool
AnimCodec_GetOrientationTimingDecodingTables(const uint32_t* a_pcuiTimingHistogram,
                                             int a_ciNumHistogramEntries, uint32_t a_u32TempSize,
                                             uint8_t* a_puiTemporaryMemory);
// Forgets the tables (tests, restarts).
void AnimCodec_ResetDecodingTables();

// ---- Header records ----

// Sets up the animation's record from its block of a_u32BlockBytes: identity, timing, the
// decoded-buffer size, not decoded, no channel lists. Answers the address just past the last
// bone record, or null with a diagnostic when the block does not hold what its header says
// (fewer than 2 frames, records or streams past its end, a size formula past 32 bits).
const uint8_t* AnimDataCA_InitializePrependedAnimData(_ANIMDATA* a_pAnimData,
                                                      const CAFile_tAnimationHeader* a_pcCAHeader,
                                                      uint32_t a_u32BlockBytes);
const CAFile_tAnimationHeader* AnimCodecCA_GetAnimationHeader(const _ANIMDATA* a_pAnimData);

// ---- Decoding ----

// Decodes the record's block (as set up above) into the output buffer, which holds
// u32UncompressedBufferBytes + ANIMCODEC_OUTPUT_SLACK bytes; fills the channel lists and sets
// the decoded state 0x200. The temporary buffer holds ANIMCODEC_TEMP_BYTES. Answers the address
// just past the last byte written, or null for a block that breaks the format (the record stays
// not decoded, one diagnostic names its id); nothing is written past the output's bound.
int8_t* AnimCodec_Decompress(const int8_t* a_ps8PackedData, _ANIMDATA* a_pAnimData,
                             int8_t* a_ps8UnpackOutput, int8_t* a_ps8TempExpBuffer);
