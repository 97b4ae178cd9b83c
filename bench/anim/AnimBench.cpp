#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "src/anim/AnimData.h"
#include "src/anim/AnimationMemory.h"
#include "src/anim/Hier.h"
#include "src/anim/Pose.h"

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

}  // namespace

BENCHMARK_MAIN();
