#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "src/anim/AnimCodec.h"
#include "src/anim/AnimData.h"
#include "src/anim/AnimationMemory.h"
#include "src/anim/Hier.h"
#include "src/anim/Pose.h"
#include "src/core/memory/Mem.h"
#include "src/anim/MotionTables.h"
#include "tools/mkdisc/anim/AnimContent.h"
#include "tools/mkdisc/anim/AnimEncode.h"
#include "tools/mkdisc/anim/BodyCurves.h"

namespace
{

// The player body skeleton's walk flags: 61 nodes, pushes and pops around the limbs and fingers.
constexpr uint32_t kPlayerFlags[61] = {
    9,  9,  11, 9,  9,  15, 13, 11, 9,  9,  15, 13, 9,  9,  9,  11, 9,  9, 9, 9, 9,
    11, 9,  13, 11, 9,  13, 11, 9,  13, 11, 9,  13, 11, 9,  13, 13, 11, 9, 9, 9, 9,
    9,  11, 9,  13, 11, 9,  13, 11, 9,  13, 11, 9,  13, 11, 9,  13, 13, 9, 9};

Vector4_structVector Rotation(int i, float fPhase)
{
    const float a = 0.3f + 0.05f * i + fPhase;
    const float x = std::sin(1.3f * i);
    const float y = std::cos(0.7f * i);
    const float z = 0.5f;
    const float s = std::sin(a / 2) / std::sqrt(x * x + y * y + z * z);
    return {x * s, y * s, z * s, std::cos(a / 2)};
}

struct PlayerSkeleton
{
    PlayerSkeleton()
    {
        for (int i = 0; i < 61; ++i)
        {
            nodes[i] = tHierarchyNode{};
            nodes[i].u32_UID = i;
            nodes[i].u32_type = kPlayerFlags[i];
            map[i] = static_cast<uint8_t>(i);
            transforms[i].quat = Rotation(i, 0.0f);
            transforms[i].trans = {0.0f, 0.3f + 0.01f * i, 0.02f};
            other[i].quat = Rotation(i, 0.4f);
            other[i].trans = {0.01f, 0.35f, 0.0f};
        }
        stack.pMstack_stack = stackBytes;
        stack.u32MaxStackDepth = sizeof(stackBytes);
        hier.num_nodes = 61;
        hier.nodes = nodes;
        hier.maplist = map;
        hier.maplist_length = 61;
        Hierarchy_Init(&hier, &stack);
    }
    tHierarchyNode nodes[61];
    uint8_t map[61];
    int8_t stackBytes[61];
    _Mstack_tMStack stack{};
    tHierarchy hier{};
    alignas(16) Pose_TransformData transforms[61];
    alignas(16) Pose_TransformData other[61];
    alignas(16) Pose_TransformData blended[61];
    Matrix4x4_tMatrix matrices[61];
};

void BM_EvaluatePlayerSkeleton(benchmark::State& state)
{
    PlayerSkeleton s;
    Matrix4x4_tMatrix root;
    Matrix4x4_Build_Identity(&root);
    for (auto _ : state)
    {
        Hier_EvaluateHierarchy(&s.hier, &root, s.matrices, s.transforms, nullptr);
        benchmark::DoNotOptimize(s.matrices);
    }
}
BENCHMARK(BM_EvaluatePlayerSkeleton);

void BM_BlendTwoPlayerPoses(benchmark::State& state)
{
    PlayerSkeleton s;
    tPose a{&s.hier, s.transforms, 61, nullptr};
    tPose b{&s.hier, s.other, 61, nullptr};
    tPose out{&s.hier, s.blended, 61, nullptr};
    float f = 0.0f;
    for (auto _ : state)
    {
        Pose_BlendPose(&out, &a, &b, f);
        f = f > 0.9f ? 0.05f : f + 0.05f;
        benchmark::DoNotOptimize(s.blended);
    }
}
BENCHMARK(BM_BlendTwoPlayerPoses);

// A 90-frame channel searched at a key that advances one frame per call, wrapping: the cache
// holds or moves one interval, as during play.
void BM_CachedKeySearch(benchmark::State& state)
{
    constexpr int kKeys = 90;
    struct alignas(16) Block
    {
        _CHANNEL_LIST_QUAT list;
        _CHANNEL_QUAT record;
        float afKeys[kKeys];
    };
    Block* b = new Block{};
    for (int k = 0; k < kKeys; ++k)
    {
        b->afKeys[k] = float(k) / (kKeys - 1);
    }
    b->record.channel_data.s32_NumKeys = kKeys;
    b->record.channel_data.p_keys.set(b->afKeys);
    _ANIMDATA_CACHE cache{};
    cache.bRebuild = 1;
    float fKey = 0.0f;
    const float fStep = 0.5f / (kKeys - 1);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Channel_FindKey(&b->record.channel_data, fKey, &cache));
        fKey += fStep;
        if (fKey > 1.0f)
        {
            fKey -= 1.0f;
        }
    }
    delete b;
}
BENCHMARK(BM_CachedKeySearch);

// The decoder's shared state over a set encoded once: tables, codebooks, scratch memory.
struct Codec
{
    Codec() : heapMemory(1 << 20), temp(ANIMCODEC_TEMP_BYTES)
    {
        Mem_InitAHeap(&heap, "bench", reinterpret_cast<uintptr_t>(heapMemory.data()),
                      heapMemory.size(), 16, 0);
        Mem_SetActiveHeap(&heap);
        std::string error;
        // A 1.5 s body animation at 60 frames a second, and a longer one beside it.
        set = {MkAnim_BodyCurves(1, 91, true), MkAnim_BodyCurves(2, 150, false)};
        if (!MkAnim_EncodeSet(set, MkAnim_tOptions{}, &out, &error))
        {
            std::abort();
        }
        for (int j = 0; j < ANIMCODEC_NUM_JOINTS; ++j)
        {
            counts[j] = static_cast<int>(out.aGlobalCodebooks[j].size());
            books[j] = out.aGlobalCodebooks[j].data();
        }
        AnimCodec_SetGlobalCodeBookData(counts, books);
        Tables();
    }
    void Tables()
    {
        Mem_ResetAHeap(&heap);
        if (!AnimCodec_GetOrientationTimingDecodingTables(
                out.au32Histogram.data(), static_cast<int>(out.au32Histogram.size()),
                ANIMCODEC_TEMP_BYTES, temp.data()))
        {
            std::abort();
        }
    }
    std::vector<uint8_t> heapMemory;
    Mem_tHeap heap{};
    std::vector<uint8_t> temp;
    std::vector<MkAnim_tAnimation> set;
    MkAnim_tOutput out;
    int counts[ANIMCODEC_NUM_JOINTS] = {};
    uint32_t* books[ANIMCODEC_NUM_JOINTS] = {};
};

void BM_DecodeBodyAnimation(benchmark::State& state)
{
    Codec codec;
    const std::vector<uint8_t>& bytes = codec.out.aBlocks[0];
    std::vector<uint32_t> block((bytes.size() + 3) / 4);
    std::memcpy(block.data(), bytes.data(), bytes.size());
    _ANIMDATA anim{};
    if (AnimDataCA_InitializePrependedAnimData(
            &anim, reinterpret_cast<const CAFile_tAnimationHeader*>(block.data()),
            static_cast<uint32_t>(bytes.size())) == nullptr)
    {
        std::abort();
    }
    std::vector<uint32_t> out((anim.u32UncompressedBufferBytes + ANIMCODEC_OUTPUT_SLACK) / 4 + 1);
    const uint32_t u32Flags = anim.u32Flags;
    for (auto _ : state)
    {
        anim.u32Flags = u32Flags;
        benchmark::DoNotOptimize(AnimCodec_Decompress(
            anim.ps8CompressedChannels, &anim, reinterpret_cast<int8_t*>(out.data()),
            reinterpret_cast<int8_t*>(codec.temp.data())));
    }
    state.counters["decoded_bytes"] = anim.u32UncompressedBufferBytes;
    state.counters["block_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_DecodeBodyAnimation);

void BM_TimingTableBuild(benchmark::State& state)
{
    Codec codec;
    for (auto _ : state)
    {
        codec.Tables();
    }
}
BENCHMARK(BM_TimingTableBuild);

// Frames encoded per second over a set of two body animations.
void BM_EncodeBodyAnimations(benchmark::State& state)
{
    const std::vector<MkAnim_tAnimation> set = {MkAnim_BodyCurves(1, 91, true),
                                                MkAnim_BodyCurves(2, 120, false)};
    for (auto _ : state)
    {
        MkAnim_tOutput out;
        std::string error;
        benchmark::DoNotOptimize(MkAnim_EncodeSet(set, MkAnim_tOptions{}, &out, &error));
    }
    state.SetItemsProcessed(state.iterations() * (91 + 120));
}
BENCHMARK(BM_EncodeBodyAnimations)->Unit(benchmark::kMillisecond);

// One 2 s animation of the sample disc (a fielder's idle with a fidget, 121 frames) performed,
// keyed and encoded: the disc's 1,935 animations are this work repeated.
void BM_GenerateAndEncodeTwoSeconds(benchmark::State& state)
{
    int iAnim = 0;
    while (std::strcmp(_aanimspec[static_cast<size_t>(iAnim)].strName, "fskickdirt") != 0)
    {
        ++iAnim;
    }
    for (auto _ : state)
    {
        const MkMot_tPerformance perf = MkMot_Perform(iAnim);
        MkAnim_tOutput out;
        std::string error;
        benchmark::DoNotOptimize(
            MkAnim_EncodeSet({MkAnim_BodyAnimation(iAnim, perf)}, MkAnim_tOptions{}, &out, &error));
    }
    state.SetItemsProcessed(state.iterations() * 121);
}
BENCHMARK(BM_GenerateAndEncodeTwoSeconds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
