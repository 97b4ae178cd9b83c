#pragma once
// Encoder of the compressed animation format for the sample disc and the tests: channel data in,
// blocks, per-joint global codebooks and the timing histogram out.
//
// A set of animations is encoded together: one timing histogram serves them all and each joint's
// global codebook holds the code words that joint uses most over the set (the rest go to each
// block's local codebook). Every rotation and translation value is chosen against what the
// decoder will rebuild from the values before it, so quantisation error does not accumulate.
// The blocks keep the format's constraints: at least 2 frames, a timing row for every bone
// record, a clear first XOR flag, a new value first on every translation axis, at least two
// keys on every channel, orientation indices of at most 25 bits.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "src/anim/AnimCodec.h"
#include "src/core/math/Vector.h"

// One joint's keys. Key frames rise from frame 0 to the last frame; a channel is absent (no
// frames) or has at least two keys.
struct MkAnim_tBone
{
    uint32_t u32Joint = 0;  // 0 .. ANIMCODEC_NUM_JOINTS - 1
    std::vector<uint16_t> au16RotFrames;
    std::vector<Vector4_structVector> aRot;  // unit rotations
    std::vector<uint16_t> au16PosFrames;
    std::vector<Vector3_tVector> aPos;  // feet
};

// One special frame's channel: at least two keys at rising frames.
struct MkAnim_tSpecialFrame
{
    uint32_t u32Id = 0;  // the special frame's 32-bit identifier
    std::vector<uint16_t> au16Frames;
    std::vector<uint8_t> abOn;
};

struct MkAnim_tAnimation
{
    uint32_t u32Id = 0;
    uint32_t u32Flags = 0;  // playback flags (0x2 loop, 0x8 backwards)
    uint16_t u16Frames = 2;
    float fLength = 0.0f;  // seconds
    float fEnter = 0.0f;
    float fExit = 0.0f;
    std::vector<MkAnim_tBone> bones;  // at most one per joint
    std::vector<MkAnim_tSpecialFrame> specials;
};

struct MkAnim_tOptions
{
    uint32_t u32MaxGlobalEntries = 1024;  // per joint
};

struct MkAnim_tOutput
{
    std::array<std::vector<uint32_t>, ANIMCODEC_NUM_JOINTS> aGlobalCodebooks;
    std::vector<uint32_t> au32Histogram;        // 256 timing-symbol frequencies
    std::vector<std::vector<uint8_t>> aBlocks;  // one per animation, in order
};

// Encodes the set. False, with the animation and the reason in *pError, for input outside the
// constraints above or a block past the format's limits (16-bit stream sizes).
[[nodiscard]] bool MkAnim_EncodeSet(const std::vector<MkAnim_tAnimation>& animations,
                                    const MkAnim_tOptions& options, MkAnim_tOutput* pOut,
                                    std::string* pError);

// The code word whose decoded rotation, composed onto prev (null for an absolute key), comes
// closest to target; *pDecoded receives the decoder's result.
uint32_t MkAnim_QuantizeRotation(const Vector4_structVector& target,
                                 const Vector4_structVector* pPrev, Vector4_structVector* pDecoded);
