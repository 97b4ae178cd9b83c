// The compressed format: navigation of a block, header records, and the Huffman tables of the
// timing stream.

#include "src/anim/AnimCodec.h"

#include <cstring>

#include "src/anim/AnimCodecInternal.h"
#include "src/core/memory/Mem.h"
#include "platform/kernel/LittleEndian.h"
#include "platform/kernel/Diag.h"

// Static storage starts zeroed, so bTablesReady is false until the table build succeeds.
AnimCodec_tState AnimCodec_state;

// ---- Navigation ----

static const uint8_t* _AlignUp(const uint8_t* p, uintptr_t n)
{
    // n has to be a power of two for the mask to work. With n = 4, address 0x1001 becomes 0x1004,
    // while 0x1004 stays as it is.
    return reinterpret_cast<const uint8_t*>((reinterpret_cast<uintptr_t>(p) + n - 1) & ~(n - 1));
}

const uint8_t* _GetOrientationTimingBytes(const CAFile_tAnimationHeader* a_pHeader)
{
    return reinterpret_cast<const uint8_t*>(a_pHeader) + sizeof(CAFile_tAnimationHeader);
}

const uint8_t* _GetOrientationTimingXORBytes(const CAFile_tAnimationHeader* a_pHeader)
{
    return _GetOrientationTimingBytes(a_pHeader) + a_pHeader->uiNumOrientationTimingBytes;
}

const uint32_t* _GetLocalCodebook(const CAFile_tAnimationHeader* a_pHeader)
{
    // The null return also tells AnimCodec_GetFirstCABoneHeader that no 4-byte alignment was
    // applied after the XOR flags.
    if (a_pHeader->uiNumLocalCodebookEntries == 0)
    {
        return nullptr;
    }
    return reinterpret_cast<const uint32_t*>(_AlignUp(
        _GetOrientationTimingXORBytes(a_pHeader) + a_pHeader->uiNumOrientationTimingXORBytes, 4));
}

const uint8_t* AnimCodec_GetFirstCABoneHeader(const CAFile_tAnimationHeader* a_pHeader)
{
    const uint32_t* pLocal = _GetLocalCodebook(a_pHeader);
    if (pLocal != nullptr)
    {
        return reinterpret_cast<const uint8_t*>(pLocal + a_pHeader->uiNumLocalCodebookEntries);
    }
    // Without a codebook the records need only an even address. If the XOR flags end at offset 58,
    // the first record starts at 58; with one codebook entry the codebook sits at 60 and the first
    // record at 64.
    return _AlignUp(
        _GetOrientationTimingXORBytes(a_pHeader) + a_pHeader->uiNumOrientationTimingXORBytes, 2);
}

const CAFile_tBoneAuxiliaryHeader* AnimCodec_GetCABoneAuxiliaryHeader(const uint8_t* a_pBone)
{
    if (!(Le_Read16(a_pBone) & CAFILE_BONE_LONG_FORM))
    {
        return nullptr;
    }
    // The auxiliary header sits at a multiple of 4 while records start at any even address. A
    // record at offset 8 has its header at 12, after two bytes of padding; a record at offset 10
    // also has it at 12, directly after the first word.
    return reinterpret_cast<const CAFile_tBoneAuxiliaryHeader*>(_AlignUp(a_pBone + 2, 4));
}

uint32_t AnimCodec_GetNumOrientationBytes(const uint8_t* a_pBone,
                                          const CAFile_tBoneAuxiliaryHeader* a_pAux)
{
    if (a_pAux != nullptr)
    {
        return a_pAux->uiNumOrientationBytes;
    }
    // A first word of 0x0065 gives 0x65 >> 5 = 3 orientation bytes, and its low five bits give 5
    // bits per index. The mask limits the short form to 1,023 bytes.
    return (Le_Read16(a_pBone) >> CAFILE_BONE_SHORT_BYTES_SHIFT) & CAFILE_BONE_SHORT_BYTES_MASK;
}

const uint8_t* _GetQuantizedOrientationBytes(const uint8_t* a_pBone)
{
    const CAFile_tBoneAuxiliaryHeader* pAux = AnimCodec_GetCABoneAuxiliaryHeader(a_pBone);
    if (pAux == nullptr)
    {
        return a_pBone + 2;
    }
    // The packed header is 25 bytes long, so this stream starts at an odd address and must be read
    // bytewise.
    return reinterpret_cast<const uint8_t*>(pAux) + sizeof(CAFile_tBoneAuxiliaryHeader);
}

const uint8_t* _GetXAxisPositionBytes(const uint8_t* a_pBone,
                                      const CAFile_tBoneAuxiliaryHeader* a_pAux)
{
    if (a_pAux == nullptr)
    {
        return nullptr;
    }
    return _GetQuantizedOrientationBytes(a_pBone) + a_pAux->uiNumOrientationBytes;
}

uint32_t _GetBoneId(const CAFile_tBoneAuxiliaryHeader* a_pAux, int a_iBoneIndex)
{
    // The short form stores no id, so such records depend on their place in the list: inserting or
    // reordering records changes which id they get.
    return a_pAux != nullptr ? a_pAux->uiFullLengthBoneId : static_cast<uint32_t>(a_iBoneIndex);
}

const uint8_t* AnimCodec_GetNextCABoneHeader(const uint8_t* a_pBone)
{
    // The index 0 passed below only affects the id of a short-form record, and the view is dropped
    // once pNext has been taken.
    AnimCodec_tBoneView view;
    // Unbounded: the block's extent was checked when its record was set up.
    AnimCodec_ParseBone(a_pBone, reinterpret_cast<const uint8_t*>(UINTPTR_MAX), 0, &view);
    return view.pNext;
}

// Splits one record into its streams by adding up the sizes in its headers. On false the view may
// be partly filled and must not be used. For a short-form record the position and special-flag
// fields stay null and zero from the memset.
bool AnimCodec_ParseBone(const uint8_t* pBone, const uint8_t* pEnd, int iIndex,
                         AnimCodec_tBoneView* pView)
{
    std::memset(pView, 0, sizeof(*pView));
    // The first word has to lie inside the block before it is read, since it decides between the
    // short and the long form.
    if (pBone + 2 > pEnd)
    {
        return false;
    }
    pView->pRecord = pBone;
    pView->H = Le_Read16(pBone);
    pView->iIndexBits = pView->H & CAFILE_BONE_INDEX_BITS_MASK;
    pView->pAux = AnimCodec_GetCABoneAuxiliaryHeader(pBone);
    const CAFile_tBoneAuxiliaryHeader* a = pView->pAux;
    // The whole auxiliary header has to fit before its stream sizes are read below.
    if (a != nullptr && reinterpret_cast<const uint8_t*>(a) + sizeof(*a) > pEnd)
    {
        return false;
    }
    pView->u32Id = _GetBoneId(a, iIndex);
    if (a == nullptr)
    {
        pView->pOrient = pBone + 2;
        pView->uOrientBytes = AnimCodec_GetNumOrientationBytes(pBone, nullptr);
        const uint8_t* pAfter = pView->pOrient + pView->uOrientBytes;
        // Records start on even addresses: 2 header bytes and 3 orientation bytes end at offset 5,
        // so the next record of an evenly placed one starts at 6.
        pView->pNext = _AlignUp(pAfter, 2);
        return pView->pNext <= pEnd;
    }
    const uint8_t* p = _GetQuantizedOrientationBytes(pBone);
    pView->pOrient = p;
    pView->uOrientBytes = a->uiNumOrientationBytes;
    // Stream sizes are 16-bit, so these sums cannot wrap; each end is checked below.
    p += a->uiNumOrientationBytes;
    const uint16_t auValueBytes[3] = {a->uiNumXAxisPositionBytes, a->uiNumYAxisPositionBytes,
                                      a->uiNumZAxisPositionBytes};
    const uint16_t auCodeBytes[3] = {a->uiNumXAxisPositionFlagBytes, a->uiNumYAxisPositionFlagBytes,
                                     a->uiNumZAxisPositionFlagBytes};
    // The axes are stored one after the other, each as its values followed by its codes: x values,
    // x codes, y values, y codes, z values, z codes.
    for (int i = 0; i < 3; ++i)
    {
        pView->apValues[i] = p;
        pView->auValueBytes[i] = auValueBytes[i];
        p += auValueBytes[i];
        pView->apCodes[i] = p;
        pView->auCodeBytes[i] = auCodeBytes[i];
        p += auCodeBytes[i];
    }
    pView->pPosFlags = p;
    pView->uPosFlagBytes = a->uiNumPositionTimingFlagBytes;
    p += a->uiNumPositionTimingFlagBytes;
    pView->pPosMasks = p;
    pView->uPosMaskBytes = a->uiNumPositionTimingBytes;
    p += a->uiNumPositionTimingBytes;
    pView->uLastPosFrame = a->LastPositionFrameIndex;
    if (a->uiNumSpecialFlagBytes > 0)
    {
        p = _AlignUp(p, 2);
        pView->pSpecial = p;
        // The size field counts 3 bytes per flag although each stored record takes 4. A field of 6
        // therefore means 2 records, and p moves on by 8 bytes.
        pView->uNumSpecial = a->uiNumSpecialFlagBytes / 3u;
        p += pView->uNumSpecial * sizeof(CAFile_tSpecialFlag);
    }
    pView->pNext = _AlignUp(p, 2);
    // All streams lie in front of pNext, so this one comparison bounds every one of them.
    return pView->pNext <= pEnd;
}

// ---- Header records ----

void AnimCodec_SetGlobalCodeBookData(int* a_iNumGlobalCodebookEntries,
                                     uint32_t** a_pcaGlobalCodebooks)
{
    AnimCodec_state.piNumGlobalCodebookEntries = a_iNumGlobalCodebookEntries;
    AnimCodec_state.ppGlobalCodebooks = a_pcaGlobalCodebooks;
}

const CAFile_tAnimationHeader* AnimCodecCA_GetAnimationHeader(const _ANIMDATA* a_pAnimData)
{
    return reinterpret_cast<const CAFile_tAnimationHeader*>(a_pAnimData->ps8CompressedChannels);
}

// Checks the header, the stream extents and every bone record before the first write to
// a_pAnimData, so a refused block leaves the animation's record untouched.
const uint8_t* AnimDataCA_InitializePrependedAnimData(_ANIMDATA* a_pAnimData,
                                                      const CAFile_tAnimationHeader* a_pcCAHeader,
                                                      uint32_t a_u32BlockBytes)
{
    const CAFile_tAnimationHeader* h = a_pcCAHeader;
    const uint8_t* pBlock = reinterpret_cast<const uint8_t*>(h);
    // The size test comes before any header field is read. The 4-byte alignment is needed because
    // the codebook and the auxiliary headers are placed by rounding addresses, not offsets.
    if (h == nullptr || a_u32BlockBytes < sizeof(CAFile_tAnimationHeader) ||
        reinterpret_cast<uintptr_t>(h) % 4 != 0)
    {
        DIAG("animation block %p of %u bytes is too short or not on a 4-byte boundary",
             static_cast<const void*>(h), a_u32BlockBytes);
        return nullptr;
    }
    const uint8_t* pEnd = pBlock + a_u32BlockBytes;
    // Key times are f / (frames - 1), so a single frame would divide by zero.
    if (h->uiLengthInFrames < 2)
    {
        DIAG("animation %u: %u frames (at least 2)", h->uiUniqueId, h->uiLengthInFrames);
        return nullptr;
    }
    // Summed in 64 bits because a 32-bit count times 20 can pass 32 bits. Ten bones with 100
    // orientations and nothing else give 40 + 160 + 2000 = 2200 bytes.
    const uint64_t u64Size = 40ull + 16ull * h->uiNumBonesWithOrientations +
                             20ull * h->uiNumOrientationsUsed + 16ull * h->uiNumBonesWithPositions +
                             16ull * h->uiNumPositionsUsed + 16ull * h->uiNumBonesWithSpecialFlags +
                             8ull * h->uiNumSpecialFlagsUsed;
    // Leaves room for the slack, so a buffer size of u64Size + ANIMCODEC_OUTPUT_SLACK still fits
    // in 32 bits.
    if (u64Size > UINT32_MAX - ANIMCODEC_OUTPUT_SLACK)
    {
        DIAG("animation %u: its counts need %llu decoded bytes", h->uiUniqueId,
             static_cast<unsigned long long>(u64Size));
        return nullptr;
    }
    // The timing stream, the XOR flags (one bit per bone record) and the local codebook.
    const uint8_t* pXor = _GetOrientationTimingXORBytes(h);
    // The flags follow the timing stream, so bounding their end bounds both. Nine bones need two
    // flag bytes, as one byte covers only eight.
    if (pXor + h->uiNumOrientationTimingXORBytes > pEnd ||
        h->uiNumOrientationTimingXORBytes * 8u < h->uiNumBones)
    {
        DIAG("animation %u: timing stream or XOR flags past the block or too short", h->uiUniqueId);
        return nullptr;
    }
    const uint8_t* pBone = AnimCodec_GetFirstCABoneHeader(h);
    if (pBone > pEnd)
    {
        DIAG("animation %u: local codebook past the block", h->uiUniqueId);
        return nullptr;
    }
    // Each record's start is known only from the one before it, so the list has to be walked in
    // order. Afterwards pBone is the end of the used part of the block.
    for (int b = 0; b < h->uiNumBones; ++b)
    {
        AnimCodec_tBoneView view;
        if (!AnimCodec_ParseBone(pBone, pEnd, b, &view))
        {
            DIAG("animation %u: bone record %d runs past the block", h->uiUniqueId, b);
            return nullptr;
        }
        pBone = view.pNext;
    }

    a_pAnimData->u32_UID = h->uiUniqueId;
    // The not-decoded flag makes the first user decode the block, and it tells the mirroring code
    // that the data is fresh.
    a_pAnimData->u32Flags = h->uiFlags | ANIMDATA_FLAG_NOT_DECODED;
    // Fixed-point 16.16 to seconds: 98304 / 65536 = 1.5.
    a_pAnimData->length = static_cast<float>(h->uiLVELengthInSeconds) / 65536.0f;
    a_pAnimData->enter = static_cast<float>(h->iLVEEnterTime) / 65536.0f;
    a_pAnimData->exit = static_cast<float>(h->iLVEExitTime) / 65536.0f;
    a_pAnimData->u32_num_frames = h->uiLengthInFrames;
    a_pAnimData->pChannelsBool = nullptr;
    a_pAnimData->p_static_channels_trans = nullptr;
    a_pAnimData->p_static_channels_quat = nullptr;
    a_pAnimData->p_dynamic_channels_trans = nullptr;
    a_pAnimData->p_dynamic_channels_quat = nullptr;
    a_pAnimData->u32UncompressedBufferBytes = static_cast<uint32_t>(u64Size);
    // The size comes from the walk over the records, so it leaves out anything in a_u32BlockBytes
    // beyond the last record.
    a_pAnimData->u32CompressedBufferBytes = static_cast<uint32_t>(pBone - pBlock);
    // The record points into the caller's block and does not copy it, so the block has to stay in
    // memory as long as the animation is used.
    a_pAnimData->ps8CompressedChannels =
        const_cast<int8_t*>(reinterpret_cast<const int8_t*>(pBlock));
    a_pAnimData->ps8UncompressedChannels = nullptr;
    return pBone;
}

// ---- Huffman tables ----

void AnimCodec_ResetDecodingTables()
{
    AnimCodec_state.bTablesReady = false;
    AnimCodec_state.iNumLeaves = 0;
}

bool AnimCodec_GetOrientationTimingDecodingTables(const uint32_t* a_pcuiTimingHistogram,
                                                  int a_ciNumHistogramEntries,
                                                  uint32_t a_u32TempSize,
                                                  uint8_t* a_puiTemporaryMemory)
{
    // Resetting first means that every early return below leaves the tables marked as not ready.
    AnimCodec_ResetDecodingTables();
    const int n = a_ciNumHistogramEntries;
    if (a_pcuiTimingHistogram == nullptr || n <= 0 || n > ANIMCODEC_MAX_HISTOGRAM)
    {
        DIAG("timing histogram of %d entries refused (1 to %d)", n, ANIMCODEC_MAX_HISTOGRAM);
        return false;
    }
    // Each of the 12 steps per pattern lists at most one symbol, so 12 bytes per table entry
    // cannot overflow.
    if (a_puiTemporaryMemory == nullptr || a_u32TempSize < ANIMCODEC_TABLE_ENTRIES * 12u)
    {
        DIAG("timing tables need %u bytes of scratch memory", ANIMCODEC_TABLE_ENTRIES * 12u);
        return false;
    }
    // Frequencies of leaves and created nodes; 64 bits so sums of large entries cannot wrap.
    uint64_t au64Freq[2 * ANIMCODEC_MAX_HISTOGRAM];
    // A tree over n leaves gets at most n - 1 merged nodes, so 2 * n slots are enough for all node
    // numbers.
    bool abRemoved[2 * ANIMCODEC_MAX_HISTOGRAM] = {};
    for (int i = 0; i < n; ++i)
    {
        if (a_pcuiTimingHistogram[i] == 0xFFFFFFFFu)
        {
            DIAG("timing histogram entry %d holds the removed-node mark", i);
            return false;
        }
        au64Freq[i] = a_pcuiTimingHistogram[i];
    }

    auto* puLeft = static_cast<uint16_t*>(Mem_Alloc("Left Huffman tree children", 2 * n * 2));
    auto* puRight = static_cast<uint16_t*>(Mem_Alloc("Right Huffman tree children", 2 * n * 2));
    if (puLeft == nullptr || puRight == nullptr)
    {
        return false;
    }
    for (int i = 0; i < 2 * n; ++i)
    {
        puLeft[i] = ANIMCODEC_NO_CHILD;
        puRight[i] = ANIMCODEC_NO_CHILD;
    }

    // Merge the two smallest (the lower number first on equal frequencies) until one is left.
    int iCount = n;
    // Each round replaces two nodes by their parent. Frequencies 5, 2, 3 first merge symbols 1 and
    // 2 into node 3 with frequency 5; then symbol 0 and node 3 tie, and symbol 0 goes left as the
    // lower number. Root 4 thus yields the codes 0, 10 and 11.
    for (;;)
    {
        int aiMin[2] = {-1, -1};
        for (int m = 0; m < 2; ++m)
        {
            for (int i = 0; i < iCount; ++i)
            {
                if (abRemoved[i] || i == aiMin[0])
                {
                    continue;
                }
                if (aiMin[m] < 0 || au64Freq[i] < au64Freq[aiMin[m]])
                {
                    aiMin[m] = i;
                }
            }
        }
        // Fewer than two nodes are left, so the tree is complete. A histogram of one entry ends
        // here at once, and its only leaf is the root.
        if (aiMin[0] < 0 || aiMin[1] < 0)
        {
            break;
        }
        au64Freq[iCount] = au64Freq[aiMin[0]] + au64Freq[aiMin[1]];
        puLeft[iCount] = static_cast<uint16_t>(aiMin[0]);
        puRight[iCount] = static_cast<uint16_t>(aiMin[1]);
        abRemoved[aiMin[0]] = true;
        abRemoved[aiMin[1]] = true;
        ++iCount;
    }
    const uint16_t uRoot = static_cast<uint16_t>(iCount - 1);

    // The lookup table: every complete symbol in each 12-bit pattern, in order.
    uint8_t* puSymbols = a_puiTemporaryMemory;
    uint32_t uSymbols = 0;
    for (uint32_t t = 0; t < ANIMCODEC_TABLE_ENTRIES; ++t)
    {
        AnimCodec_tDecodingEntry& e = AnimCodec_state.aOrientationTimingDecoder[t];
        e.uiNumOutputSymbols = 0;
        e.uiFinalNodeIndex = uRoot;
        e.uiOutputSymbolListIndex = uSymbols;
        e.uiNumUnusedInputBits = 12;
        uint16_t uNode = uRoot;
        for (int k = 11; k >= 0; --k)
        {
            // Node numbers below n are leaves. A symbol is listed at the start of the step after
            // its last bit, when bit k is still unread, hence k + 1 unused bits.
            if (uNode < n)
            {
                puSymbols[uSymbols++] = static_cast<uint8_t>(uNode);
                ++e.uiNumOutputSymbols;
                uNode = uRoot;
                e.uiFinalNodeIndex = uRoot;
                e.uiNumUnusedInputBits = static_cast<uint8_t>(k + 1);
            }
            const uint16_t uChild = ((t >> k) & 1) ? puRight[uNode] : puLeft[uNode];
            // Only a tree whose root is a leaf gets here: its symbol is listed once and all 12
            // bits stay unused.
            if (uChild == ANIMCODEC_NO_CHILD)
            {
                break;
            }
            uNode = uChild;
            e.uiFinalNodeIndex = uChild;
        }
        // No symbol was listed, so all 12 bits count as used and decoding goes on from
        // uiFinalNodeIndex. That node can itself be a leaf, when a code is exactly 12 bits long,
        // because the last bit's symbol is not listed by the loop.
        if (e.uiNumOutputSymbols == 0)
        {
            e.uiNumUnusedInputBits = 0;
        }
    }
    // The scratch memory belongs to the caller, so the symbols are copied into a list of exactly
    // the size used.
    auto* puList = static_cast<uint8_t*>(
        Mem_Alloc("Huffman decoding table's list of output symbols", uSymbols));
    if (puList == nullptr)
    {
        return false;
    }
    std::memcpy(puList, puSymbols, uSymbols);

    // The state takes the arrays only after every allocation has succeeded, and bTablesReady is
    // set last.
    AnimCodec_state.puiLeftHuffmanChildren = puLeft;
    AnimCodec_state.puiRightHuffmanChildren = puRight;
    AnimCodec_state.uiHuffmanTreeRootIndex = uRoot;
    AnimCodec_state.puiOutputSymbolList = puList;
    AnimCodec_state.iNumLeaves = n;
    AnimCodec_state.bTablesReady = true;
    return true;
}
