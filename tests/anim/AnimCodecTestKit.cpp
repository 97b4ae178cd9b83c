/*
 * Builds test blocks and runs the decoder on them. CodecTest_Build writes the sections in order
 * behind an empty header, counting keys as it goes, and fills the header in last; a count set to
 * zero or more in the block description replaces the real one, so a test can make the header lie.
 * CodecTest_Decoder owns the heap, work memory and codebook arrays that the codec reaches through
 * global pointers, so use one at a time. Its Tables and Codebooks must be called before Decode
 * when the block has rotations.
 */
#include "AnimCodecTestKit.h"

#include <cstring>

#include "platform/kernel/LittleEndian.h"

namespace
{

// Bit stream filled from the highest bit of each byte. Put(5, 3) on an empty stream gives the
// single byte 0xA0, and a length of 0 adds nothing.
struct Bits
{
    std::vector<uint8_t> bytes;
    uint32_t n = 0;
    void Put(uint32_t v, int len)
    {
        for (int i = len - 1; i >= 0; --i)
        {
            // A byte is added only when a bit needs it, so the size is always the bit count
            // rounded up and the unused low bits stay zero.
            if (n % 8 == 0)
            {
                bytes.push_back(0);
            }
            if ((v >> i) & 1)
            {
                bytes.back() |= static_cast<uint8_t>(0x80 >> (n % 8));
            }
            ++n;
        }
    }
};

// Alignment is counted from the start of the block, which Decode later places on a 4-byte boundary
// so that offsets and addresses agree.
void Pad(std::vector<uint8_t>* b, size_t m)
{
    while (b->size() % m)
    {
        b->push_back(0);
    }
}

}  // namespace

// Repeatedly joins the two rarest nodes and reads the codes off the finished tree. Counts {5, 2,
// 1} join symbols 2 and 1 first, then that node with symbol 0, giving the codes 1, 01 and 00. The
// histogram must have at least one entry.
std::vector<CodecTest_Code> CodecTest_HuffmanCodes(const std::vector<uint32_t>& histogram)
{
    const int n = static_cast<int>(histogram.size());
    // Leaves take places 0 to n - 1 and joined nodes the places after them, 2n - 1 at most. The
    // sums are 64-bit because 256 large 32-bit counts overflow 32 bits.
    std::vector<uint64_t> freq(2 * n);
    std::vector<int> left(2 * n, -1), right(2 * n, -1);
    std::vector<char> alive(2 * n, 0);
    for (int i = 0; i < n; ++i)
    {
        freq[i] = histogram[i];
        alive[i] = 1;
    }
    int count = n;
    for (;;)
    {
        int a = -1, b = -1;
        for (int i = 0; i < count; ++i)
        {
            // The strict comparison gives ties to the lower index. Tie order decides which codes
            // come out, so changing it would make streams the decoder's tables no longer match.
            if (alive[i] && (a < 0 || freq[i] < freq[a]))
            {
                a = i;
            }
        }
        for (int i = 0; i < count; ++i)
        {
            if (alive[i] && i != a && (b < 0 || freq[i] < freq[b]))
            {
                b = i;
            }
        }
        if (a < 0 || b < 0)
        {
            break;
        }
        freq[count] = freq[a] + freq[b];
        left[count] = a;
        right[count] = b;
        alive[a] = alive[b] = 0;
        alive[count] = 1;
        ++count;
    }
    std::vector<CodecTest_Code> codes(n);
    struct Item
    {
        int node;
        CodecTest_Code code;
    };
    // The node made last is the root. With a single symbol that is the leaf itself, which keeps an
    // empty code of length 0.
    std::vector<Item> stack = {{count - 1, {}}};
    while (!stack.empty())
    {
        Item it = stack.back();
        stack.pop_back();
        if (it.node < n)
        {
            codes[it.node] = it.code;
            continue;
        }
        // The rarer node went left and gets the 0 bit. Each item carries its own prefix, so the
        // order of visiting does not matter.
        stack.push_back({left[it.node], {it.code.uBits << 1, it.code.iLength + 1}});
        stack.push_back({right[it.node], {it.code.uBits << 1 | 1, it.code.iLength + 1}});
    }
    return codes;
}

std::vector<uint8_t> CodecTest_Build(const CodecTest_Block& blk,
                                     const std::vector<CodecTest_Code>& codes)
{
    // One bit per frame, rounded up to whole bytes: 9 frames give 2 bytes, 20 give 3.
    const uint32_t R = (blk.u16Frames + 7u) / 8u;
    Bits timing;
    std::vector<uint8_t> prevRow(R, 0);
    for (const CodecTest_Bone& b : blk.bones)
    {
        std::vector<uint8_t> row = b.row;
        // A bone without a row counts as all zeros, and a row of the wrong length is extended or
        // cut to fit.
        row.resize(R, 0);
        for (uint32_t i = 0; i < R && !b.bNoTiming; ++i)
        {
            // The XOR is against the plain previous row, which starts as zeros for the first bone.
            const uint8_t sym = b.bXor ? row[i] ^ prevRow[i] : row[i];
            timing.Put(codes[sym].uBits, codes[sym].iLength);
        }
        // Kept even when the bone's timing is left out, so a later XOR row still refers to the
        // bone directly before it.
        prevRow = row;
    }
    // A negative setting means the real size, one bit per bone: 5 bones take 1 byte. A forced
    // smaller size drops the flags that do not fit.
    std::vector<uint8_t> xorBytes(blk.iXorBytes >= 0 ? blk.iXorBytes : (blk.bones.size() + 7) / 8);
    for (size_t i = 0; i < blk.bones.size() && i / 8 < xorBytes.size(); ++i)
    {
        if (blk.bones[i].bXor)
        {
            xorBytes[i / 8] |= static_cast<uint8_t>(0x80 >> (i % 8));
        }
    }

    // Room for the header, whose counts are known only after the bones are written.
    std::vector<uint8_t> out(56, 0);
    out.insert(out.end(), timing.bytes.begin(), timing.bytes.end());
    out.insert(out.end(), xorBytes.begin(), xorBytes.end());
    if (!blk.local.empty())
    {
        Pad(&out, 4);
        for (uint32_t u : blk.local)
        {
            Le_Append32(&out, u);
        }
    }
    // Bone records start at an even offset. After a local codebook the size is already a multiple
    // of 4 and this adds nothing.
    Pad(&out, 2);

    int nOrient = 0, nOrientKeys = 0, nPos = 0, nPosKeys = 0, nFlag = 0, nFlagKeys = 0;
    for (size_t bi = 0; bi < blk.bones.size(); ++bi)
    {
        const CodecTest_Bone& b = blk.bones[bi];
        Bits orient;
        for (uint32_t u : b.indices)
        {
            orient.Put(u, b.iBits);
        }
        if (b.iOrientBytes >= 0)
        {
            // Applied after the last Put, because the stream's bit count does not follow the
            // resize. A larger size adds spare zero bytes, a smaller one cuts off indices.
            orient.bytes.resize(b.iOrientBytes, 0);
        }
        if (!orient.bytes.empty())
        {
            ++nOrient;
            nOrientKeys += static_cast<int>(b.indices.size());
        }
        if (!b.bLong)
        {
            // Size and index width share 16 bits: 1 byte of 2-bit indices gives 1 << 5 | 2 = 0x22.
            // The size must stay below 1024, or it would reach the top bit, which marks the long
            // form.
            Le_Append16(&out, static_cast<uint16_t>(orient.bytes.size() << 5 | b.iBits));
            out.insert(out.end(), orient.bytes.begin(), orient.bytes.end());
            Pad(&out, 2);
            continue;
        }
        Le_Append16(&out, static_cast<uint16_t>(0x8000 | b.iBits));
        // The id that follows is 32 bits wide, so it is moved to a 4-byte boundary.
        Pad(&out, 4);
        Bits values[3], axisCodes[3], flags;
        for (int a = 0; a < 3; ++a)
        {
            for (uint32_t c : b.codes[a])
            {
                axisCodes[a].Put(c, 2);
            }
            for (const CodecTest_Value& v : b.values[a])
            {
                if (v.iShape == 1)
                {
                    // The leading bits tell the shapes apart: 1, 01 or 00. None is the start of
                    // another, and the totals are 3, 13 and 19 bits.
                    values[a].Put(1, 1);
                    values[a].Put(v.p, 1);
                    values[a].Put(v.q, 1);
                }
                else if (v.iShape == 2)
                {
                    values[a].Put(1, 2);
                    values[a].Put(v.p, 2);
                    values[a].Put(v.q, 9);
                }
                else
                {
                    values[a].Put(0, 2);
                    values[a].Put(v.p, 8);
                    values[a].Put(v.q, 9);
                }
            }
        }
        for (int f : b.posFlags)
        {
            flags.Put(static_cast<uint32_t>(f), 1);
        }
        if (!b.posMasks.empty())
        {
            ++nPos;
            // Counts position keys as the decoder will meet them: a set flag, or a group past the
            // end of the lists, keeps the last mask. Flags {1, 0, 0} with masks 0x88 and 0x80 give
            // 0 + 2 + 1 = 3 keys.
            for (int g = 0, m = 0, mask = 0; 8 * g <= b.u16LastPos; ++g)
            {
                if (g < static_cast<int>(b.posFlags.size()) && !b.posFlags[g] &&
                    m < static_cast<int>(b.posMasks.size()))
                {
                    mask = b.posMasks[m++];
                }
                nPosKeys += __builtin_popcount(mask);
            }
        }
        Le_Append32(&out, b.u32Id);
        Le_Append16(&out, static_cast<uint16_t>(orient.bytes.size()));
        for (int a = 0; a < 3; ++a)
        {
            Le_Append16(&out, static_cast<uint16_t>(values[a].bytes.size()));
            Le_Append16(&out, static_cast<uint16_t>(axisCodes[a].bytes.size()));
        }
        Le_Append16(&out, static_cast<uint16_t>(flags.bytes.size()));
        Le_Append16(&out, static_cast<uint16_t>(b.posMasks.size()));
        Le_Append16(&out, b.u16LastPos);
        // Three is counted per record although each takes 4 bytes below. More than 85 records
        // would not fit in this byte.
        out.push_back(static_cast<uint8_t>(3 * b.specials.size()));
        // The streams follow in the order of their sizes above, with no padding between them. Both
        // orders have to change together.
        out.insert(out.end(), orient.bytes.begin(), orient.bytes.end());
        for (int a = 0; a < 3; ++a)
        {
            out.insert(out.end(), values[a].bytes.begin(), values[a].bytes.end());
            out.insert(out.end(), axisCodes[a].bytes.begin(), axisCodes[a].bytes.end());
        }
        out.insert(out.end(), flags.bytes.begin(), flags.bytes.end());
        out.insert(out.end(), b.posMasks.begin(), b.posMasks.end());
        if (!b.specials.empty())
        {
            ++nFlag;
            nFlagKeys += static_cast<int>(b.specials.size());
            // The streams may end on an odd offset, and each record starts with a 16-bit frame
            // number.
            Pad(&out, 2);
            for (auto [frame, on] : b.specials)
            {
                Le_Append16(&out, frame);
                out.push_back(on);
                out.push_back(0);
            }
        }
        Pad(&out, 2);
    }

    CAFile_tAnimationHeader h{};
    h.uiUniqueId = blk.u32Id;
    h.uiFlags = blk.u32Flags;
    h.uiLengthInFrames = blk.u16Frames;
    h.uiLVELengthInSeconds = blk.u32Length;
    h.uiNumBonesWithOrientations = static_cast<uint16_t>(
        blk.iBonesWithOrientations >= 0 ? blk.iBonesWithOrientations : nOrient);
    h.uiNumOrientationsUsed =
        static_cast<uint32_t>(blk.iOrientationsUsed >= 0 ? blk.iOrientationsUsed : nOrientKeys);
    h.uiNumBonesWithPositions =
        static_cast<uint16_t>(blk.iBonesWithPositions >= 0 ? blk.iBonesWithPositions : nPos);
    h.uiNumPositionsUsed =
        static_cast<uint32_t>(blk.iPositionsUsed >= 0 ? blk.iPositionsUsed : nPosKeys);
    h.uiNumBonesWithSpecialFlags =
        static_cast<uint16_t>(blk.iBonesWithSpecialFlags >= 0 ? blk.iBonesWithSpecialFlags : nFlag);
    h.uiNumSpecialFlagsUsed =
        static_cast<uint32_t>(blk.iSpecialFlagsUsed >= 0 ? blk.iSpecialFlagsUsed : nFlagKeys);
    h.uiNumOrientationTimingBytes = static_cast<uint16_t>(timing.bytes.size());
    h.uiNumOrientationTimingXORBytes = static_cast<uint16_t>(xorBytes.size());
    h.uiNumLocalCodebookEntries = static_cast<uint16_t>(blk.local.size());
    h.uiNumBones = static_cast<uint16_t>(blk.bones.size());
    // Copied just as the struct lies in memory, since Decode hands the block over by casting it
    // back to this struct.
    std::memcpy(out.data(), &h, sizeof(h));
    return out;
}

// The codec is given the addresses of the count and pointer arrays, so these are sized once here
// and must not be resized later.
CodecTest_Decoder::CodecTest_Decoder()
    : m_heapMemory(1 << 20), m_temp(ANIMCODEC_TEMP_BYTES), m_books(ANIMCODEC_NUM_JOINTS),
      m_apBooks(ANIMCODEC_NUM_JOINTS, nullptr), m_aiCounts(ANIMCODEC_NUM_JOINTS, 0)
{
    Mem_InitAHeap(&m_heap, "codec test", reinterpret_cast<uintptr_t>(m_heapMemory.data()),
                  m_heapMemory.size(), 16, 0);
    m_pPrevious = Mem_pActiveHeap;
    Mem_SetActiveHeap(&m_heap);
    AnimCodec_SetGlobalCodeBookData(m_aiCounts.data(), m_apBooks.data());
}

// Clears the global pointers before the members they refer to are destroyed, and drops the tables
// so the next test cannot decode with leftovers.
CodecTest_Decoder::~CodecTest_Decoder()
{
    Mem_SetActiveHeap(m_pPrevious);
    AnimCodec_SetGlobalCodeBookData(nullptr, nullptr);
    AnimCodec_ResetDecodingTables();
}

bool CodecTest_Decoder::Tables(const std::vector<uint32_t>& histogram)
{
    return AnimCodec_GetOrientationTimingDecodingTables(
        histogram.data(), static_cast<int>(histogram.size()), ANIMCODEC_TEMP_BYTES, m_temp.data());
}

// Replaces the books of joints 0 up to the number given and leaves later joints as they were.
// Entries past the last joint are ignored.
void CodecTest_Decoder::Codebooks(const std::vector<std::vector<uint32_t>>& books)
{
    for (size_t j = 0; j < books.size() && j < m_books.size(); ++j)
    {
        m_books[j] = books[j];
        // Taken again after every assignment, because the vector may have moved its data.
        m_apBooks[j] = m_books[j].data();
        m_aiCounts[j] = static_cast<int>(m_books[j].size());
    }
}

bool CodecTest_Decoder::Decode(const std::vector<uint8_t>& block, _ANIMDATA* pAnim)
{
    // The block on a 4-byte boundary, as the loader's buffers hold it.
    m_blockCopy.assign((block.size() + 3) / 4, 0);
    std::memcpy(m_blockCopy.data(), block.data(), block.size());
    *pAnim = _ANIMDATA{};
    if (AnimDataCA_InitializePrependedAnimData(
            pAnim, reinterpret_cast<const CAFile_tAnimationHeader*>(m_blockCopy.data()),
            static_cast<uint32_t>(block.size())) == nullptr)
    {
        // Here output and uWritten keep what the previous call left in them.
        return false;
    }
    // Filled so a test sees exactly how far the decoder wrote.
    output.assign(pAnim->u32UncompressedBufferBytes + ANIMCODEC_OUTPUT_SLACK + 32, 0xEE);
    int8_t* pOut = reinterpret_cast<int8_t*>(output.data());
    // An address 8 past a boundary moves on by 8 + 4 = 12 bytes.
    pOut += (16 - reinterpret_cast<uintptr_t>(pOut) % 16) % 16 + 4;  // 4 past a 16-byte boundary
    int8_t* pEnd = AnimCodec_Decompress(pAnim->ps8CompressedChannels, pAnim, pOut,
                                        reinterpret_cast<int8_t*>(m_temp.data()));
    uWritten = pEnd != nullptr ? static_cast<size_t>(pEnd - pOut) : 0;
    return pEnd != nullptr;
}

// Returns null when the list is missing or i is past its end, as do the two lookups below, so
// check the result where a channel may be absent.
_CHANNEL_QUAT* CodecTest_Quat(const _ANIMDATA* pAnim, uint32_t i)
{
    const _CHANNEL_LIST_QUAT* l = pAnim->p_dynamic_channels_quat;
    return l != nullptr && i < l->u32_NumChannels ? &l->p_Channel.get()[i] : nullptr;
}

_CHANNEL_TRANS* CodecTest_Trans(const _ANIMDATA* pAnim, uint32_t i)
{
    const _CHANNEL_LIST_TRANS* l = pAnim->p_dynamic_channels_trans;
    return l != nullptr && i < l->u32_NumChannels ? &l->p_Channel.get()[i] : nullptr;
}

_CHANNEL_BOOL* CodecTest_Bool(const _ANIMDATA* pAnim, uint32_t i)
{
    const _CHANNEL_LIST_BOOL* l = pAnim->pChannelsBool;
    return l != nullptr && i < l->u32_NumChannels ? &l->p_Channel.get()[i] : nullptr;
}
