/*
 * Times the animation code from a single skeleton evaluation up to whole sequences, and the
 * encoder that makes its data. The small benchmarks build their inputs by hand; the codec ones go
 * through a fixture that encodes a set, hands over the codebooks and builds the timing tables
 * before a block is decoded. The sequence benchmarks share one rig, whose constructor does the
 * same work for named animations and leaves them decoded. The active heap and the codec's
 * codebooks are global, so each fixture sets both before it decodes. Setup stays ahead of the
 * timed loop, and failed setup aborts.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "src/anim/AnimCodec.h"
#include "src/anim/AnimCtrl.h"
#include "src/anim/AnimSeq.h"
#include "src/anim/PlayerSkeleton.h"
#include "src/anim/ResourceBuffer.h"
#include "src/anim/AnimData.h"
#include "src/anim/AnimationManager.h"
#include "src/anim/AnimationMemory.h"
#include "src/anim/AnimationTitle.h"
#include "src/anim/Hier.h"
#include "src/anim/Pose.h"
#include "src/core/memory/Mem.h"
#include "src/anim/MotionTables.h"
#include "tools/mkdisc/anim/AnimContent.h"
#include "tools/mkdisc/anim/AnimEncode.h"
#include "tools/mkdisc/anim/BodyCurves.h"
#include "tests/anim/AnimWorldKit.h"

namespace
{

// The player body skeleton's walk flags: 61 nodes, pushes and pops around the limbs and fingers.
constexpr uint32_t kPlayerFlags[61] = {
    9,  9,  11, 9,  9,  15, 13, 11, 9,  9,  15, 13, 9,  9,  9,  11, 9,  9, 9, 9, 9,
    11, 9,  13, 11, 9,  13, 11, 9,  13, 11, 9,  13, 11, 9,  13, 13, 11, 9, 9, 9, 9,
    9,  11, 9,  13, 11, 9,  13, 11, 9,  13, 11, 9,  13, 11, 9,  13, 13, 9, 9};

// Builds a unit quaternion from an axis and an angle. For i = 0 and phase 0 the axis is (0, 1,
// 0.5) with length 1.118 and the half angle is 0.15, so s is 0.1337 and the result is about (0,
// 0.134, 0.067, 0.989).
Vector4_structVector Rotation(int i, float fPhase)
{
    const float a = 0.3f + 0.05f * i + fPhase;
    const float x = std::sin(1.3f * i);
    const float y = std::cos(0.7f * i);
    // A constant z keeps the axis at least 0.5 long, so the division below cannot meet zero
    // whatever i gives for x and y.
    const float z = 0.5f;
    const float s = std::sin(a / 2) / std::sqrt(x * x + y * y + z * z);
    return {x * s, y * s, z * s, std::cos(a / 2)};
}

// Two different poses over one 61-node hierarchy, with room for a blend and for the matrices. The
// hierarchy and the stack point into the object's own arrays, so a copy would still refer to the
// source; keep it where it was constructed.
struct PlayerSkeleton
{
    PlayerSkeleton()
    {
        for (int i = 0; i < 61; ++i)
        {
            // The array has no initialiser of its own, so this clears the fields that the loop
            // leaves unset.
            nodes[i] = tHierarchyNode{};
            nodes[i].u32_UID = i;
            nodes[i].u32_type = kPlayerFlags[i];
            map[i] = static_cast<uint8_t>(i);
            transforms[i].quat = Rotation(i, 0.0f);
            transforms[i].trans = {0.0f, 0.3f + 0.01f * i, 0.02f};
            // The second pose turns each node 0.4 radians further about the same axis, so a blend
            // has a real rotation to interpolate at every node.
            other[i].quat = Rotation(i, 0.4f);
            other[i].trans = {0.01f, 0.35f, 0.0f};
        }
        stack.pMstack_stack = stackBytes;
        // The stack takes one byte per entry, so the size in bytes is also the depth: 61, one for
        // each node.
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
    // The result goes to a third array, so both source poses stay the same from pass to pass.
    tPose out{&s.hier, s.blended, 61, nullptr};
    float f = 0.0f;
    for (auto _ : state)
    {
        Pose_BlendPose(&out, &a, &b, f);
        // The weight climbs by 0.05 and returns to 0.05 once it has passed 0.9. It is 0 on the
        // first pass alone and stays below 1, so nearly every pass does a true blend.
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
        // Spreads the keys evenly from 0 to 1: key 1 is 1/89 and key 89 is exactly 1, so a search
        // key within that range always has an interval.
        b->afKeys[k] = float(k) / (kKeys - 1);
    }
    b->record.channel_data.s32_NumKeys = kKeys;
    b->record.channel_data.p_keys.set(b->afKeys);
    _ANIMDATA_CACHE cache{};
    // The zeroed cache describes no interval yet, so it is marked for rebuilding before the first
    // search.
    cache.bRebuild = 1;
    float fKey = 0.0f;
    // Half the gap between two keys, about 0.0056 against 0.0112. Roughly two calls fall in each
    // interval, and a sweep of the channel takes about 178 calls.
    const float fStep = 0.5f / (kKeys - 1);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Channel_FindKey(&b->record.channel_data, fKey, &cache));
        fKey += fStep;
        if (fKey > 1.0f)
        {
            // Subtracting, rather than setting to zero, carries the overshoot along: 1.003 becomes
            // 0.003. This is the one place where the key jumps back from the last interval to the
            // first.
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
        // Made active ahead of the encoding and the table build, and kept apart from temp, which
        // is passed to the codec explicitly.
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
            // These pointers lead into the vectors held by out, so out must stay alive and
            // unchanged while the codec uses the codebooks.
            books[j] = out.aGlobalCodebooks[j].data();
        }
        AnimCodec_SetGlobalCodeBookData(counts, books);
        Tables();
    }
    void Tables()
    {
        // Every build starts from an emptied heap, which lets BM_TimingTableBuild repeat it
        // without filling the 1 MiB. The reset is therefore part of the time measured there.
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
    // Rounds up to whole 32-bit words, so 10 bytes take 3 words, and gives the header storage
    // aligned for words.
    std::vector<uint32_t> block((bytes.size() + 3) / 4);
    std::memcpy(block.data(), bytes.data(), bytes.size());
    _ANIMDATA anim{};
    if (AnimDataCA_InitializePrependedAnimData(
            &anim, reinterpret_cast<const CAFile_tAnimationHeader*>(block.data()),
            static_cast<uint32_t>(bytes.size())) == nullptr)
    {
        std::abort();
    }
    // The slack is room the decoder needs past the decoded bytes. The added word covers the
    // remainder that the division drops: 10 bytes give 2 + 1 = 3 words.
    std::vector<uint32_t> out((anim.u32UncompressedBufferBytes + ANIMCODEC_OUTPUT_SLACK) / 4 + 1);
    // Saved as the header setup left them and put back before each decode, so that no change made
    // to the flags in one pass carries over to the next.
    const uint32_t u32Flags = anim.u32Flags;
    for (auto _ : state)
    {
        anim.u32Flags = u32Flags;
        benchmark::DoNotOptimize(AnimCodec_Decompress(
            anim.ps8CompressedChannels, &anim, reinterpret_cast<int8_t*>(out.data()),
            reinterpret_cast<int8_t*>(codec.temp.data())));
    }
    // Both counters are sizes for one animation, not rates. Dividing the first by the second gives
    // the compression ratio, with the block's header counted in.
    state.counters["decoded_bytes"] = anim.u32UncompressedBufferBytes;
    state.counters["block_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_DecodeBodyAnimation);

void BM_TimingTableBuild(benchmark::State& state)
{
    // Encoding and a first table build happen in this constructor, outside the timing.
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
        // Output and error text are new in each pass, so no pass adds to an earlier result;
        // creating and destroying them is timed too.
        MkAnim_tOutput out;
        std::string error;
        benchmark::DoNotOptimize(MkAnim_EncodeSet(set, MkAnim_tOptions{}, &out, &error));
    }
    // An item is one frame, 211 per pass, so 10 passes report 2,110. The numbers must follow the
    // frame counts given to MkAnim_BodyCurves above.
    state.SetItemsProcessed(state.iterations() * (91 + 120));
}
BENCHMARK(BM_EncodeBodyAnimations)->Unit(benchmark::kMillisecond);

// One 2 s animation of the sample disc (a fielder's idle with a fidget, 121 frames) performed,
// keyed and encoded: the disc's 1,935 animations are this work repeated.
void BM_GenerateAndEncodeTwoSeconds(benchmark::State& state)
{
    int iAnim = 0;
    // The search ends only at a match, so the name has to be present in _aanimspec.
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
    // The frame count is written out here, so choosing another animation above means changing it
    // as well.
    state.SetItemsProcessed(state.iterations() * 121);
}
BENCHMARK(BM_GenerateAndEncodeTwoSeconds)->Unit(benchmark::kMillisecond);

// ---- Sequences playing the sample disc's animations ----

// A few of the disc's animations, generated, encoded together and decoded into a channel
// buffer as the game holds them; the player skeleton; an in-game heap for the sequences.
struct SampleRig
{
    // The order matters: heaps first, then the skeleton, the encoded set, the codebooks and timing
    // tables, and last the decoding, which depends on all of the codec's setup.
    SampleRig()
        : inGameMemory(8 << 20), codecMemory(1 << 20), bufferMemory(2 << 20),
          temp(ANIMCODEC_TEMP_BYTES)
    {
        Mem_InitAHeap(&inGame, "bench in-game", reinterpret_cast<uintptr_t>(inGameMemory.data()),
                      inGameMemory.size(), 16, 0);
        AnimationMemory_pMemHeapInGame = &inGame;
        Mem_InitAHeap(&codec, "bench codec", reinterpret_cast<uintptr_t>(codecMemory.data()),
                      codecMemory.size(), 16, 0);
        // The codec has a heap separate from the in-game one, so the benchmarks can reset the
        // in-game heap without losing the decoding tables.
        Mem_SetActiveHeap(&codec);
        for (int i = 0; i < PLAYERSKELETON_NUM_NODES; ++i)
        {
            nodes[i] = tHierarchyNode{};
            nodes[i].u32_UID = static_cast<uint32_t>(i);
            nodes[i].u32_type = PlayerSkeleton_aNodes[i].u32Flags;
            nodes[i].restTranslation = PlayerSkeleton_aNodes[i].restTranslation;
            nodes[i].restOrientation = PlayerSkeleton_aNodes[i].restOrientation;
            map[i] = static_cast<uint8_t>(i);
        }
        // The stack and hierarchy fields are filled in directly here, where the hand-made skeleton
        // above goes through Hierarchy_Init.
        stack.pMstack_stack = stackBytes;
        stack.pMstack_context = stackBytes;
        stack.u32MaxStackDepth = stack.u32Mstack_stack_depth = PLAYERSKELETON_NUM_NODES;
        hier.pMStack = &stack;
        hier.maplist_length = hier.num_nodes = PLAYERSKELETON_NUM_NODES;
        hier.maplist = map;
        hier.nodes = nodes;
        hier.fScale = 1;

        std::vector<MkAnim_tAnimation> set;
        for (const char* psz : kNames)
        {
            int id = 0;
            while (std::strcmp(_aanimspec[static_cast<size_t>(id)].strName, psz) != 0)
            {
                ++id;
            }
            set.push_back(MkAnim_BodyAnimation(id, MkMot_Perform(id)));
        }
        MkAnim_tOutput out;
        std::string error;
        if (!MkAnim_EncodeSet(set, MkAnim_tOptions{}, &out, &error))
        {
            std::abort();
        }
        // The encoder's output ends with this constructor, so the codebooks are copied into the
        // rig, and the pointers handed to the codec lead to the copies. The histogram is kept the
        // same way.
        books.assign(out.aGlobalCodebooks.begin(), out.aGlobalCodebooks.end());
        for (int j = 0; j < ANIMCODEC_NUM_JOINTS; ++j)
        {
            counts[j] = static_cast<int>(books[j].size());
            bookPointers[j] = books[j].data();
        }
        AnimCodec_SetGlobalCodeBookData(counts, bookPointers);
        histogram = out.au32Histogram;
        // Sized once, before any animation is set up from a block, so the blocks do not move
        // afterwards.
        blocks.resize(out.aBlocks.size());
        if (!AnimCodec_GetOrientationTimingDecodingTables(histogram.data(),
                                                          static_cast<int>(histogram.size()),
                                                          ANIMCODEC_TEMP_BYTES, temp.data()) ||
            !ResourceBuffer_Init(&buffer, reinterpret_cast<int8_t*>(bufferMemory.data()),
                                 static_cast<uint32_t>(bufferMemory.size()), 4, nullptr))
        {
            std::abort();
        }
        for (size_t k = 0; k < out.aBlocks.size(); ++k)
        {
            blocks[k].assign((out.aBlocks[k].size() + 3) / 4, 0);
            std::memcpy(blocks[k].data(), out.aBlocks[k].data(), out.aBlocks[k].size());
            _ANIMDATA& a = anims[k];
            a = _ANIMDATA{};
            if (AnimDataCA_InitializePrependedAnimData(
                    &a, reinterpret_cast<const CAFile_tAnimationHeader*>(blocks[k].data()),
                    static_cast<uint32_t>(out.aBlocks[k].size())) == nullptr)
            {
                std::abort();
            }
            int8_t* p = static_cast<int8_t*>(ResourceBuffer_GetResourceMemory(
                &buffer, &a, a.u32UncompressedBufferBytes + ANIMCODEC_OUTPUT_SLACK));
            if (p == nullptr ||
                AnimCodec_Decompress(a.ps8CompressedChannels, &a, p,
                                     reinterpret_cast<int8_t*>(temp.data())) == nullptr)
            {
                std::abort();
            }
            // Set only once decoding has succeeded, so every entry that a sequence gets has its
            // channels ready.
            a.ps8UncompressedChannels = p;
        }
    }
    // A name's position is its animation number in StartSequence: 0 is the run, 1 the throw. The
    // count of 8 is repeated in anims and in the modulo of the nineteen-sequence benchmark.
    static constexpr const char* kNames[8] = {"fnruncyclefast", "fshubwthrow0",     "fsidleloop",
                                              "fjjogcycle",     "feforehithrow0_1", "fswoballloop",
                                              "bpwaghi",        "bsswing_zone5"};
    std::vector<uint8_t> inGameMemory, codecMemory, bufferMemory, temp;
    Mem_tHeap inGame{}, codec{};
    tHierarchyNode nodes[PLAYERSKELETON_NUM_NODES];
    uint8_t map[PLAYERSKELETON_NUM_NODES];
    int8_t stackBytes[PLAYERSKELETON_NUM_NODES] = {};
    _Mstack_tMStack stack{};
    tHierarchy hier{};
    std::vector<std::vector<uint32_t>> books;
    int counts[ANIMCODEC_NUM_JOINTS] = {};
    uint32_t* bookPointers[ANIMCODEC_NUM_JOINTS] = {};
    std::vector<uint32_t> histogram;
    std::vector<std::vector<uint32_t>> blocks;
    ResourceBuffer_ResourceBuffer buffer{};
    _ANIMDATA anims[8];
};

// Built on the first call and shared afterwards. Each benchmark calls it before its loop, so the
// costly construction is not timed. It is returned by reference because it holds pointers into
// itself.
SampleRig& Rig()
{
    static SampleRig rig;
    return rig;
}

// A sequence playing animation a, cross-fading for ever into animation b (b < 0: no fade), the
// outgoing side still running.
void StartSequence(_ANIMSEQ* seq, int a, int b)
{
    SampleRig& r = Rig();
    if (!AnimSeq_InitAnimSeq(seq, &r.hier) ||
        !AnimSeq_SetAnim(seq, a, &r.anims[a], 0.0f, ANIMCTRL_FLAG_USE_ANIM_FLAGS, 1.0f))
    {
        std::abort();
    }
    AnimSeq_TopOfFrameInit(seq);
    AnimSeq_UpdateAnim(seq, 1.0f / 60, 1, 1);
    if (b >= 0)
    {
        // Set while a is still the current control; the next AnimSeq_SetAnim makes it the outgoing
        // one.
        seq->pCurAnimCtrl->u32CtrlFlags |= ANIMCTRL_CTRL_RUN_WHEN_OUTGOING;
        // At 1/60 per update, a fade of 1e6 lasts 60 million updates, so the blend remains under
        // way throughout the run.
        if (!AnimSeq_SetAnim(seq, b, &r.anims[b], 1e6f, ANIMCTRL_FLAG_USE_ANIM_FLAGS, 1.0f))
        {
            std::abort();
        }
    }
}

void Frame(_ANIMSEQ* seq, int bAllChannels)
{
    Matrix4x4_tMatrix identity;
    Matrix4x4_Build_Identity(&identity);
    AnimSeq_TopOfFrameInit(seq);
    AnimSeq_UpdateAnim(seq, 1.0f / 60, bAllChannels, 1);
    // With bAllChannels at 0 only the top node was written, so there is no complete pose from
    // which to evaluate the skeleton.
    if (bAllChannels)
    {
        AnimSeq_EvaluateHierarchy(seq, &identity, nullptr);
    }
}

// One body's sequence in the middle of a cross-fade from a run into a throw: both sides
// advanced, every channel written and blended, the skeleton evaluated.
void BM_SequenceUpdateMidFade(benchmark::State& state)
{
    // Gives back what earlier benchmarks' sequences took. Do this only before a sequence is
    // started, never while one is in use.
    Mem_ResetAHeap(&Rig().inGame);
    _ANIMSEQ seq{};
    StartSequence(&seq, 0, 1);
    for (auto _ : state)
    {
        Frame(&seq, 1);
    }
}
BENCHMARK(BM_SequenceUpdateMidFade);

// A game frame's 19 sequences (every third cross-fading), updated and evaluated.
void BM_NineteenSequencesOneFrame(benchmark::State& state)
{
    Mem_ResetAHeap(&Rig().inGame);
    std::vector<_ANIMSEQ> seqs(19);
    for (int k = 0; k < 19; ++k)
    {
        // Seven of the 19 fade, those with k = 0, 3, 6 and so on to 18. For k = 18 the pair is 18
        // % 8 = 2 into 21 % 8 = 5; an offset of 3 modulo 8 never pairs an animation with itself.
        StartSequence(&seqs[k], k % 8, k % 3 == 0 ? (k + 3) % 8 : -1);
    }
    for (auto _ : state)
    {
        for (_ANIMSEQ& seq : seqs)
        {
            Frame(&seq, 1);
        }
    }
}
BENCHMARK(BM_NineteenSequencesOneFrame);

// A sequence advanced with only its top node written (the character's root motion).
void BM_TopNodeOnlyUpdate(benchmark::State& state)
{
    Mem_ResetAHeap(&Rig().inGame);
    _ANIMSEQ seq{};
    StartSequence(&seq, 0, -1);
    for (auto _ : state)
    {
        Frame(&seq, 0);
    }
}
BENCHMARK(BM_TopNodeOnlyUpdate);

// One on-demand animation read from the archive, relocated, set up with its mirrored record,
// then given back: what a pitcher's signature set costs per animation at a pitching change.
void BM_OnDemandLoadAndUnload(benchmark::State& state)
{
    AnimTest_World world;
    if (!world.Ok())
    {
        std::abort();
    }
    int iAnim = 0;
    // Takes the first on-demand animation; the loop relies on there being one.
    while (!MkAnim_IsOnDemand(iAnim))
    {
        ++iAnim;
    }
    const auto eAnim = static_cast<Motion_eAnim>(iAnim);
    for (auto _ : state)
    {
        AnimationManager_OpenDirFile();
        AnimationManager_LoadAnim(eAnim);
        AnimationManager_CloseDirFile();
        benchmark::DoNotOptimize(AnimationTitle_GetAnimDataPlayer(eAnim));
        // Unloading in the same pass makes the next pass load again from the archive. Opening and
        // closing the directory file are timed as well.
        AnimationManager_UnLoadAnim(eAnim);
    }
}
BENCHMARK(BM_OnDemandLoadAndUnload);

}  // namespace

BENCHMARK_MAIN();
