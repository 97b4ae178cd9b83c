// Compressed animation blocks from a disc file: set-up of the header record and the decoder.
#include <cstdint>
#include <cstring>
#include <vector>

#include "AnimFuzzSet.h"
#include "src/anim/AnimCodec.h"
#include "src/core/memory/Mem.h"

namespace
{
// Holds the decoder's set-up, built once and shared by all inputs. The codebook pointers lead into
// out and the timing tables are built with temp, so both are members and must live as long as
// decoding goes on.
struct Codec
{
    Codec() : heapMemory(1 << 20), temp(ANIMCODEC_TEMP_BYTES)
    {
        Mem_InitAHeap(&heap, "fuzz", reinterpret_cast<uintptr_t>(heapMemory.data()),
                      heapMemory.size(), 16, 0);
        // The heap is made active before the encoder and codec calls below, so it is in place for
        // any allocation they make from it.
        Mem_SetActiveHeap(&heap);
        std::string error;
        if (!MkAnim_EncodeSet(AnimFuzz_Set(), MkAnim_tOptions{}, &out, &error))
        {
            // A failure here lies in the set-up and not in the input, so it stops the run at once.
            __builtin_trap();
        }
        for (int j = 0; j < ANIMCODEC_NUM_JOINTS; ++j)
        {
            counts[j] = static_cast<int>(out.aGlobalCodebooks[j].size());
            books[j] = out.aGlobalCodebooks[j].data();
        }
        AnimCodec_SetGlobalCodeBookData(counts, books);
        if (!AnimCodec_GetOrientationTimingDecodingTables(
                out.au32Histogram.data(), static_cast<int>(out.au32Histogram.size()),
                ANIMCODEC_TEMP_BYTES, temp.data()))
        {
            __builtin_trap();
        }
    }
    std::vector<uint8_t> heapMemory;
    Mem_tHeap heap{};
    std::vector<uint8_t> temp;
    MkAnim_tOutput out;
    int counts[ANIMCODEC_NUM_JOINTS] = {};
    uint32_t* books[ANIMCODEC_NUM_JOINTS] = {};
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Codec codec;
    // An empty input would leave block without a word to point at.
    if (size == 0 || size > (1u << 20))
    {
        return 0;
    }
    // Blocks sit on a 4-byte boundary in the loader's buffers.
    std::vector<uint32_t> block((size + 3) / 4);
    // The tail of the last word stays zero: 5 bytes fill two words and leave 3 zero bytes, while
    // the reader is still told 5.
    std::memcpy(block.data(), data, size);
    _ANIMDATA anim{};
    if (AnimDataCA_InitializePrependedAnimData(
            &anim, reinterpret_cast<const CAFile_tAnimationHeader*>(block.data()),
            static_cast<uint32_t>(size)) == nullptr)
    {
        return 0;
    }
    // Exactly the bound the decoder is given, so the sanitizer sees any write past it.
    const size_t uOut = size_t{anim.u32UncompressedBufferBytes} + ANIMCODEC_OUTPUT_SLACK;
    // The output size comes from the block's header, so a tiny input can ask for gigabytes; larger
    // requests are skipped, not treated as failures. The sum is done in size_t so that adding the
    // slack does not wrap at 32 bits.
    if (uOut > (64u << 20))
    {
        return 0;
    }
    std::vector<uint32_t> out((uOut + 3) / 4 + 1);
    int8_t* pEnd = AnimCodec_Decompress(anim.ps8CompressedChannels, &anim,
                                        reinterpret_cast<int8_t*>(out.data()),
                                        reinterpret_cast<int8_t*>(codec.temp.data()));
    // The channels are walked only after decoding succeeded and the validity check passed, because
    // the loop follows their pointers and counts.
    if (pEnd != nullptr && AnimData_bChannelsAreValid(&anim))
    {
        // Walk what was decoded.
        volatile float f = 0.0f;
        // A block without moving rotation channels leaves the pointer null, which ends the loop
        // before its first pass.
        for (uint32_t i = 0; anim.p_dynamic_channels_quat != nullptr &&
                             i < anim.p_dynamic_channels_quat->u32_NumChannels;
             ++i)
        {
            const _CHANNEL_QUAT* c = &anim.p_dynamic_channels_quat->p_Channel.get()[i];
            // Reads the last key, the furthest one the channel claims, so a key array that is too
            // short shows up. The volatile sum keeps the read from being optimised away.
            f = f + c->keyvalues.get()[c->channel_data.s32_NumKeys - 1].fW;
        }
    }
    return 0;
}
