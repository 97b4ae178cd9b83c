#pragma once
// The sample disc's animation data: every body animation (1,637) and bat animation (298)
// performed by the archetypes, keyed within 0.2 degrees and 0.006 ft, encoded together into
// the compressed format, and laid out as the disc's files: the two permanent lists (relocatable
// data files of id pointers, records and blocks), one file per signature animation loaded on
// demand, the per-joint codebooks and the timing histogram.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/mkdisc/anim/AnimEncode.h"
#include "tools/mkdisc/anim/MotionArch.h"

constexpr int MKANIM_BODY_ANIMS = 1637;
constexpr int MKANIM_BAT_ANIMS = 298;
constexpr double MKANIM_KEY_DEGREES = 0.2;
constexpr double MKANIM_KEY_FEET = 0.006;
// Budgets of the game's animation memory: the permanent anim-data heap (lists, codebooks,
// histogram, mirrored headers), the on-demand buffer, the largest decoded animation.
constexpr size_t MKANIM_PERMANENT_HEAP = 7284224;
constexpr size_t MKANIM_ON_DEMAND_BYTES = 281600 - 32;
constexpr uint32_t MKANIM_MAX_DECODED = 160 * 1024;
// Bytes of a list file's record: the animation record with 32-bit references, padded.
constexpr uint32_t MKANIM_RECORD_BYTES = 64;

// Signature animations (stances, pitchers' deliveries, stretch poses and walks back): loaded on
// demand, never in the permanent list.
bool MkAnim_IsOnDemand(int iAnim);

// A performance's frames solved, with its eased arms: the rotations a body animation stores.
std::vector<MkRig_tPose> MkAnim_Poses(const MkMot_tPerformance& perf);
// The channels of one body or bat animation.
MkAnim_tAnimation MkAnim_BodyAnimation(int iAnim, const MkMot_tPerformance& perf);
MkAnim_tAnimation MkAnim_BatAnimation(int iBatAnim, const MkMot_tPerformance* pPerf);
// The bat node's rotation: y from the knob toward the barrel, x level.
MkRig_tQ MkAnim_BatRotation(const MkMot_tBat& bat);

struct MkAnim_tContent
{
    std::vector<MkMot_tPerformance> body;  // by body id
    MkAnim_tOutput encoded;                // blocks: body ids, then bat ids
    std::vector<uint8_t> bodyList, batList;
    std::vector<std::string> onDemandNames;  // "<name>.bin"
    std::vector<std::vector<uint8_t>> onDemandFiles;
};

// Builds it all, decoding every block back and checking the budgets; false with the animation
// and the reason in *pError.
bool MkAnim_BuildContent(MkAnim_tContent* pOut, std::string* pError);

// What the permanent anim-data heap holds of it, each block rounded to 16 bytes.
size_t MkAnim_PermanentBytes(const MkAnim_tContent& c);

// The sample disc's content, built once per process (null after a failure, reported once).
const MkAnim_tContent* MkAnim_SampleContent();

// The on-demand file of one block: relocatable data whose payload begins with the reference of
// the animation's record, record and block following. False (reason in *pError) when its
// relocation cannot be written.
bool MkAnim_OnDemandFile(const std::vector<uint8_t>& block, std::vector<uint8_t>* pOut,
                         std::string* pError);

// One file's bytes.
std::vector<uint8_t> MkAnim_CodebookFile(const MkAnim_tContent& c, int iJoint);
std::vector<uint8_t> MkAnim_HistogramFile(const MkAnim_tContent& c);
