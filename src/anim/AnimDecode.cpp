// The compressed-animation decoder: one block into the channel lists of its record, written into
// one output buffer in the order lists, rotation key times, then per bone translations,
// rotation values and special-frame keys.

#include <cmath>
#include <cstring>

#include "src/anim/AnimCodec.h"
#include "src/anim/AnimCodecInternal.h"
#include "src/anim/AnimCodecMath.h"
#include "platform/kernel/Diag.h"
#include "platform/kernel/LittleEndian.h"

namespace
{

// The output cursor; nothing is written at or past pEnd.
struct _tOut
{
    // Moves only forward, and a request that does not fit leaves it where it was.
    int8_t* p;
    int8_t* pEnd;

    // Reserves uCount values of T at the cursor and returns their start, or null when they do not
    // fit. It adds no padding, so the cursor must already suit T: the 4-byte types rely on the
    // output starting at a multiple of 4, and the quaternions on Align16 being called first.
    template <typename T>
    T* Take(uint64_t uCount)
    {
        const uint64_t uBytes = uCount * sizeof(T);
        // Compares with the room left instead of forming p + uBytes, so a huge count cannot carry
        // the pointer past the buffer before the test.
        if (uBytes > static_cast<uint64_t>(pEnd - p))
        {
            return nullptr;
        }
        T* pOut = reinterpret_cast<T*>(p);
        p += uBytes;
        return pOut;
    }
    bool Align16()
    {
        const uintptr_t u = reinterpret_cast<uintptr_t>(p);
        // The gap runs to the next multiple of 16: an address ending in 0x4 gives 12, one ending
        // in 0x0 gives 0.
        const uintptr_t uGap = ((u + 15) & ~uintptr_t(15)) - u;
        if (uGap > static_cast<uintptr_t>(pEnd - p))
        {
            return false;
        }
        p += uGap;
        return true;
    }
};

// A most-significant-first bit stream of uBytes bytes.
struct _tBits
{
    const uint8_t* p;
    uint32_t uBytes;
    uint32_t uPos;

    uint64_t Bits() const
    {
        // Widened before the multiplication, because a byte count above 2^29 - 1 would overflow 32
        // bits once turned into bits.
        return static_cast<uint64_t>(uBytes) * 8;
    }
    // n <= 25 bits; false when the stream ends first.
    bool Read(int n, uint32_t* pValue)
    {
        if (uPos + static_cast<uint64_t>(n) > Bits())
        {
            return false;
        }
        *pValue = Peek(n);
        uPos += n;
        return true;
    }
    // The next n <= 25 bits, zeros past the end.
    uint32_t Peek(int n) const
    {
        // Four bytes are gathered with the first one on top. Up to 7 bits are lost to the start
        // inside a byte, which leaves the 25 that n may ask for. With uPos 10 and n 3, bytes 1 to
        // 4 are loaded and shifted right by 27, leaving stream bits 10 to 12.
        const uint32_t uByte = uPos >> 3;
        const int iShift = uPos & 7;
        uint64_t acc = 0;
        for (int i = 0; i < 4; ++i)
        {
            acc = (acc << 8) | (uByte + i < uBytes ? p[uByte + i] : 0u);
        }
        return static_cast<uint32_t>((acc >> (32 - iShift - n)) & ((1u << n) - 1));
    }
};

// Lays a list head and room for uMaxChannels records one after the other. The count starts at 0
// and grows as channels are accepted, so whoever adds a channel has to test it against the same
// header count first. The records themselves are not cleared; each is filled when it is claimed.
template <typename TList, typename TRecord>
TList* _InitializeEmptyChannels(_tOut* pOut, uint32_t uMaxChannels)
{
    TList* pList = pOut->Take<TList>(1);
    TRecord* pRecords = pList != nullptr ? pOut->Take<TRecord>(uMaxChannels) : nullptr;
    if (pRecords == nullptr)
    {
        return nullptr;
    }
    pList->u32_NumChannels = 0;
    pList->p_Channel.set(pRecords);
    return pList;
}

class _Decoder
{
public:
    // The denominator is computed before the frame count has been checked. That does no harm
    // because Run refuses fewer than 2 frames before a key time is divided by it.
    _Decoder(const CAFile_tAnimationHeader* h, _ANIMDATA* pAnim, int8_t* pOut, uint8_t* pTemp)
        : m_h(h), m_pTemp(pTemp)
    {
        m_out.p = pOut;
        m_out.pEnd = pOut + pAnim->u32UncompressedBufferBytes + ANIMCODEC_OUTPUT_SLACK;
        m_pBlockEnd = reinterpret_cast<const uint8_t*>(h) + pAnim->u32CompressedBufferBytes;
        m_fDenominator = static_cast<float>(h->uiLengthInFrames - 1);
    }

    // Returns null on success, otherwise a fixed text with the reason. The private steps follow
    // the same convention, so an error is simply passed upwards.
    const char* Run();

    _tOut m_out;
    // A list stays null when the header counts no bones for it.
    _CHANNEL_LIST_TRANS* m_pTrans = nullptr;
    _CHANNEL_LIST_QUAT* m_pQuat = nullptr;
    _CHANNEL_LIST_BOOL* m_pBool = nullptr;

private:
    const char* _DecodeTiming();
    const char* _FillRow(uint8_t* pRow, uint32_t R);
    const char* _Translations(const AnimCodec_tBoneView& v);
    const char* _Quaternions(const AnimCodec_tBoneView& v, _CHANNEL_QUAT* pChannel);
    const char* _Bools(const AnimCodec_tBoneView& v);
    // Appends one key time as a fraction of the whole length, frame / (frames - 1), so the first
    // frame is 0 and the last is 1: frame 15 of 31 gives 0.5. A channel's times are found through
    // one start pointer, so nothing else may be taken from the output between them.
    bool _Time(uint32_t uFrame)
    {
        float* pfTime = m_out.Take<float>(1);
        if (pfTime == nullptr)
        {
            return false;
        }
        *pfTime = static_cast<float>(uFrame) / m_fDenominator;
        return true;
    }

    const CAFile_tAnimationHeader* m_h;
    // Holds two timing rows of R bytes, one for the current bone and one for the bone before it.
    // The caller's buffer must have room for both.
    uint8_t* m_pTemp;
    const uint8_t* m_pBlockEnd;
    float m_fDenominator;
    // One stream serves the rows of all bones, so its position has to survive from one _FillRow
    // call to the next.
    _tBits m_timing{};
    const uint8_t* m_pLeftover = nullptr;  // symbols of the last lookup not yet used
    uint32_t m_uLeftover = 0;
};

constexpr const char* _OUT_FULL = "decoded data past the output buffer";

// Walks the bone records twice. The first walk, in _DecodeTiming, claims the rotation channels and
// writes their key times; the second fills in everything else. The second depends on the channel
// order and key counts left by the first.
const char* _Decoder::Run()
{
    // A single frame would make the divisor of the key times zero.
    if (m_h->uiLengthInFrames < 2)
    {
        return "fewer than 2 frames";
    }
    if (m_h->uiNumBonesWithPositions > 0)
    {
        m_pTrans = _InitializeEmptyChannels<_CHANNEL_LIST_TRANS, _CHANNEL_TRANS>(
            &m_out, m_h->uiNumBonesWithPositions);
        if (m_pTrans == nullptr)
        {
            return _OUT_FULL;
        }
    }
    if (m_h->uiNumBonesWithOrientations > 0)
    {
        m_pQuat = _InitializeEmptyChannels<_CHANNEL_LIST_QUAT, _CHANNEL_QUAT>(
            &m_out, m_h->uiNumBonesWithOrientations);
        if (m_pQuat == nullptr)
        {
            return _OUT_FULL;
        }
    }
    if (m_h->uiNumBonesWithSpecialFlags > 0)
    {
        m_pBool = _InitializeEmptyChannels<_CHANNEL_LIST_BOOL, _CHANNEL_BOOL>(
            &m_out, m_h->uiNumBonesWithSpecialFlags);
        if (m_pBool == nullptr)
        {
            return _OUT_FULL;
        }
    }
    // Without a rotation list the timing stream is not read at all, and the second walk then
    // passes over orientation bytes too.
    if (m_pQuat != nullptr)
    {
        if (const char* pError = _DecodeTiming())
        {
            return pError;
        }
    }

    const uint8_t* pBone = AnimCodec_GetFirstCABoneHeader(m_h);
    uint32_t uQuat = 0;
    for (int b = 0; b < m_h->uiNumBones; ++b)
    {
        AnimCodec_tBoneView v;
        if (!AnimCodec_ParseBone(pBone, m_pBlockEnd, b, &v))
        {
            return "bone record past the block";
        }
        pBone = v.pNext;
        if (const char* pError = _Translations(v))
        {
            return pError;
        }
        // The timing gave each bone with orientation bytes its channel, in bone order.
        if (m_pQuat != nullptr && v.uOrientBytes > 0)
        {
            // uQuat cannot drift from the bones: for a bone with orientation bytes, _DecodeTiming
            // either claimed a channel or ended the whole decode with an error.
            if (const char* pError = _Quaternions(v, &m_pQuat->p_Channel.get()[uQuat++]))
            {
                return pError;
            }
        }
        if (const char* pError = _Bools(v))
        {
            return pError;
        }
    }
    return nullptr;
}

// Produces the next R bytes of the timing stream. A lookup on 12 bits can yield several symbols at
// once, and these need not end where a row ends, so the surplus is kept in m_pLeftover for the
// next row.
const char* _Decoder::_FillRow(uint8_t* pRow, uint32_t R)
{
    const AnimCodec_tState& s = AnimCodec_state;
    uint32_t uFilled = 0;
    // Symbols left from the previous row come first in the stream, so they must be used before new
    // bits are looked up.
    while (uFilled < R && m_uLeftover > 0)
    {
        pRow[uFilled++] = *m_pLeftover++;
        --m_uLeftover;
    }
    while (uFilled < R)
    {
        const AnimCodec_tDecodingEntry& e = s.aOrientationTimingDecoder[m_timing.Peek(12)];
        // Only the bits the entry really consumed are skipped. With 3 unused bits the position
        // moves by 9, and those 3 are looked at again in the next lookup.
        const uint32_t uUsed = 12u - e.uiNumUnusedInputBits;
        // Peek supplies zeros past the end, which could go on decoding forever as symbols, so a
        // lookup that needs bits must start inside the stream. An entry that consumes none is let
        // through even at the end.
        if (uUsed > 0 && m_timing.uPos >= m_timing.Bits())
        {
            return "timing stream shorter than its rows";
        }
        m_timing.uPos += uUsed;
        if (e.uiNumOutputSymbols > 0)
        {
            const uint8_t* pSymbols = s.puiOutputSymbolList + e.uiOutputSymbolListIndex;
            uint32_t uCount = e.uiNumOutputSymbols;
            // Stops at the row's end. With one byte still to fill and an entry of 3 symbols, one
            // goes here and the other 2 open the next row.
            while (uFilled < R && uCount > 0)
            {
                pRow[uFilled++] = *pSymbols++;
                --uCount;
            }
            m_pLeftover = pSymbols;
            m_uLeftover = uCount;
            continue;
        }
        // A code longer than 12 bits: finish it bit by bit from where the table stopped.
        uint16_t uNode = e.uiFinalNodeIndex;
        // Node numbers below iNumLeaves are leaves, and a leaf's number is the decoded byte
        // itself. Higher numbers are inner nodes, where one more bit picks the right child (1) or
        // the left (0).
        for (int iStep = 0; uNode >= s.iNumLeaves; ++iStep)
        {
            uint32_t uBit;
            // The step limit ends the walk even if the child tables lead back to themselves.
            if (iStep > 2 * ANIMCODEC_MAX_HISTOGRAM || !m_timing.Read(1, &uBit))
            {
                return "timing stream shorter than its rows";
            }
            const uint16_t uChild =
                uBit ? s.puiRightHuffmanChildren[uNode] : s.puiLeftHuffmanChildren[uNode];
            if (uChild == ANIMCODEC_NO_CHILD)
            {
                return "timing code reaches a missing tree node";
            }
            uNode = uChild;
        }
        pRow[uFilled++] = static_cast<uint8_t>(uNode);
    }
    return nullptr;
}

// Turns the timing stream into rotation key times. Each bone has a row of one bit per frame,
// highest bit first, set where it has a key. Bones without orientations have a row as well, and it
// must be read like the others to keep the stream in step and to serve as the base for the next
// bone's XOR.
const char* _Decoder::_DecodeTiming()
{
    if (!AnimCodec_state.bTablesReady)
    {
        return "no timing tables";
    }
    // Rounds up to whole bytes: 30 frames need 4 bytes, whose last 2 bits belong to no frame.
    const uint32_t R = (m_h->uiLengthInFrames + 7u) / 8u;
    m_timing = {_GetOrientationTimingBytes(m_h), m_h->uiNumOrientationTimingBytes, 0};
    const uint8_t* pXor = _GetOrientationTimingXORBytes(m_h);
    const uint32_t uFrames = m_h->uiLengthInFrames;

    const uint8_t* pBone = AnimCodec_GetFirstCABoneHeader(m_h);
    for (int b = 0; b < m_h->uiNumBones; ++b)
    {
        AnimCodec_tBoneView v;
        if (!AnimCodec_ParseBone(pBone, m_pBlockEnd, b, &v))
        {
            return "bone record past the block";
        }
        pBone = v.pNext;
        // Even bones use the first row and odd bones the second, so the other one still holds the
        // finished row of the bone before.
        uint8_t* pRow = m_pTemp + (b & 1) * R;
        const uint8_t* pOther = m_pTemp + ((b + 1) & 1) * R;
        if (const char* pError = _FillRow(pRow, R))
        {
            return pError;
        }
        // One flag per bone, highest bit first: bone 10 is bit 5 of byte 1.
        if ((pXor[b >> 3] >> (7 - (b & 7))) & 1)
        {
            // No earlier row exists for bone 0, and the other half of the temporary buffer has not
            // been written yet.
            if (b == 0)
            {
                return "the first bone's XOR flag is set";
            }
            // The stored row holds only the differences from the previous bone. With 0x81 before
            // and 0x01 stored the result is 0x80: the key at frame 0 stays and the one at frame 7
            // goes. The result replaces the stored row because the next bone may build on it.
            for (uint32_t i = 0; i < R; ++i)
            {
                pRow[i] ^= pOther[i];
            }
        }
        // Counts over the padding bits as well, so a key beyond the last frame is refused here,
        // before a channel is claimed or a time written.
        uint32_t uKeys = 0;
        for (uint32_t f = 0; f < 8 * R; ++f)
        {
            if ((pRow[f >> 3] >> (7 - (f & 7))) & 1)
            {
                if (f >= uFrames)
                {
                    return "rotation key past the last frame";
                }
                ++uKeys;
            }
        }
        if (v.uOrientBytes == 0)
        {
            if (uKeys > 0)
            {
                return "rotation keys without orientation indices";
            }
            continue;
        }
        if (uKeys < 2)
        {
            return "rotation channel of fewer than 2 keys";
        }
        // An index is fetched with a single Read, which cannot deliver more than 25 bits.
        if (v.iIndexBits == 0 || v.iIndexBits > CAFILE_MAX_INDEX_BITS)
        {
            return "orientation index of 0 or more than 25 bits";
        }
        // Spare bytes after the indices are allowed: the record's extent was checked.
        if ((static_cast<uint64_t>(uKeys) * v.iIndexBits + 7) / 8 > v.uOrientBytes)
        {
            // 5 keys of 9 bits make 45 bits and so need 6 bytes.
            return "more rotation keys than orientation indices present";
        }
        // The record array was sized from this header count, so one more channel would write into
        // whatever follows it.
        if (m_pQuat->u32_NumChannels >= m_h->uiNumBonesWithOrientations)
        {
            return "more rotation channels than the header counts";
        }
        _CHANNEL_QUAT* c = &m_pQuat->p_Channel.get()[m_pQuat->u32_NumChannels++];
        c->channel_data.u32_anim_node_index = v.u32Id;
        c->channel_data.s32_NumKeys = static_cast<int32_t>(uKeys);
        // The times start at the cursor and are appended by the loop below. The values stay null
        // until _Quaternions reaches this bone in the second walk.
        c->channel_data.p_keys.set(m_out.p);
        c->keyvalues.set(nullptr);
        for (uint32_t f = 0; f < uFrames; ++f)
        {
            if (((pRow[f >> 3] >> (7 - (f & 7))) & 1) && !_Time(f))
            {
                return _OUT_FULL;
            }
        }
    }
    return nullptr;
}

// Decodes a bone's translation channel: the key times from the frame masks, then the values, one
// axis after another. A bone without masks has no such channel, which is not an error.
const char* _Decoder::_Translations(const AnimCodec_tBoneView& v)
{
    if (v.pAux == nullptr || v.uPosMaskBytes == 0)
    {
        return nullptr;
    }
    // The null test covers a header that counts no positions while a bone still carries some.
    if (m_pTrans == nullptr || m_pTrans->u32_NumChannels >= m_h->uiNumBonesWithPositions)
    {
        return "more translation channels than the header counts";
    }
    _CHANNEL_TRANS* c = &m_pTrans->p_Channel.get()[m_pTrans->u32_NumChannels++];
    c->channel_data.u32_anim_node_index = v.u32Id;
    c->channel_data.p_keys.set(m_out.p);
    c->keyvalues.set(nullptr);

    // Position timing: a flag per group of 8 frames, clear for a new mask, set to repeat.
    _tBits flags = {v.pPosFlags, v.uPosFlagBytes, 0};
    uint32_t uMask = 0;
    uint32_t uNextMask = 0;
    uint32_t uKeys = 0;
    // Runs up to the group that holds the last position frame: for frame 20 these are groups 0, 1
    // and 2.
    for (uint32_t g = 0; 8 * g <= v.uLastPosFrame; ++g)
    {
        uint32_t uRepeat;
        if (!flags.Read(1, &uRepeat))
        {
            return "position timing flags shorter than their groups";
        }
        // A repeat in the very first group repeats the initial mask of 0, so that group has no
        // keys.
        if (!uRepeat)
        {
            if (uNextMask >= v.uPosMaskBytes)
            {
                return "position timing masks shorter than their groups";
            }
            uMask = v.pPosMasks[uNextMask++];
        }
        for (uint32_t j = 0; j < 8; ++j)
        {
            // The highest bit is the group's first frame: mask 0x81 in group 2 means frames 16 and
            // 23.
            if (uMask & (0x80u >> j))
            {
                const uint32_t f = 8 * g + j;
                if (f >= m_h->uiLengthInFrames)
                {
                    return "translation key past the last frame";
                }
                if (!_Time(f))
                {
                    return _OUT_FULL;
                }
                ++uKeys;
            }
        }
    }
    if (uKeys < 2)
    {
        return "translation channel of fewer than 2 keys";
    }
    c->channel_data.s32_NumKeys = static_cast<int32_t>(uKeys);
    // The number of values is known only now, after the masks have been read, which is why they
    // follow the times.
    Vector3_tVector* pValues = m_out.Take<Vector3_tVector>(uKeys);
    if (pValues == nullptr)
    {
        return _OUT_FULL;
    }
    c->keyvalues.set(pValues);

    // The streams store changes of speed, so a position comes from adding up twice, starting from
    // 0 on each axis. Values 2, 1, 0 give speeds 2, 3, 3 and positions 2, 5, 8. A key therefore
    // depends on all the keys before it.
    for (int iAxis = 0; iAxis < 3; ++iAxis)
    {
        _tBits codes = {v.apCodes[iAxis], v.auCodeBytes[iAxis], 0};
        _tBits values = {v.apValues[iAxis], v.auValueBytes[iAxis], 0};
        // The last three values read from the stream, newest first. Codes 1 to 3 pick one of them
        // again without changing their order; uRecent tells how many are filled.
        float afRecent[3] = {};
        uint32_t uRecent = 0;
        float fSpeed = 0.0f;
        float fPosition = 0.0f;
        for (uint32_t k = 0; k < uKeys; ++k)
        {
            uint32_t uCode;
            if (!codes.Read(2, &uCode))
            {
                return "translation code stream shorter than its keys";
            }
            float fValue;
            // Code 0 brings a new value in one of three sizes, chosen by its leading bits. A 1 is
            // followed by 1 + 1 bits, 01 by 2 + 9 and 00 by 8 + 9. The first part is shifted to a
            // signed number: -1 to 0, -1 to 2 or -128 to 127.
            if (uCode == 0)
            {
                uint32_t u1 = 0, p = 0, q = 0;
                int32_t s32A;
                int iBits;
                bool bOk = values.Read(1, &u1);
                if (bOk && u1)
                {
                    bOk = values.Read(1, &p) && values.Read(1, &q);
                    s32A = static_cast<int32_t>(p) - 1;
                    iBits = 1;
                }
                else
                {
                    uint32_t u2 = 0;
                    bOk = bOk && values.Read(1, &u2);
                    const bool bSmall = bOk && u2;
                    bOk = bOk && values.Read(bSmall ? 2 : 8, &p) && values.Read(9, &q);
                    s32A = static_cast<int32_t>(p) - (bSmall ? 1 : 128);
                    iBits = 9;
                }
                // The reads above are chained, so after a failure the parts may be incomplete and
                // must not be used.
                if (!bOk)
                {
                    return "translation value stream shorter than its codes";
                }
                fValue = AnimCodec_f32TranslationValue(s32A, q, iBits);
                afRecent[2] = afRecent[1];
                afRecent[1] = afRecent[0];
                afRecent[0] = fValue;
                uRecent = uRecent < 3 ? uRecent + 1 : 3;
            }
            else
            {
                // With a single value read, code 2 would otherwise pick up the initial zero as if
                // it had been in the stream.
                if (uCode > uRecent)
                {
                    return "translation code names a value not yet read";
                }
                fValue = afRecent[uCode - 1];
            }
            fSpeed += fValue;
            fPosition += fSpeed;
            (&pValues[k].fX)[iAxis] = fPosition;
        }
    }
    return nullptr;
}

// Looks up one code word per key and decodes it to a rotation. The key count comes from the
// channel that _DecodeTiming filled, which also made sure that there are at least 2.
const char* _Decoder::_Quaternions(const AnimCodec_tBoneView& v, _CHANNEL_QUAT* pChannel)
{
    if (!m_out.Align16())
    {
        return _OUT_FULL;
    }
    const uint32_t uKeys = static_cast<uint32_t>(pChannel->channel_data.s32_NumKeys);
    Vector4_structVector* pValues = m_out.Take<Vector4_structVector>(uKeys);
    if (pValues == nullptr)
    {
        return _OUT_FULL;
    }
    pChannel->keyvalues.set(pValues);

    const AnimCodec_tState& s = AnimCodec_state;
    uint32_t uGlobal = 0;
    const uint32_t* pGlobal = nullptr;
    // The global codebook is chosen by the bone's id. Where there is none, uGlobal stays 0 and the
    // indices start directly in the block's local codebook.
    if (v.u32Id < ANIMCODEC_NUM_JOINTS && s.piNumGlobalCodebookEntries != nullptr &&
        s.ppGlobalCodebooks != nullptr && s.piNumGlobalCodebookEntries[v.u32Id] > 0)
    {
        uGlobal = static_cast<uint32_t>(s.piNumGlobalCodebookEntries[v.u32Id]);
        pGlobal = s.ppGlobalCodebooks[v.u32Id];
    }
    const uint32_t uLocal = m_h->uiNumLocalCodebookEntries;
    const uint8_t* pLocal = reinterpret_cast<const uint8_t*>(_GetLocalCodebook(m_h));

    _tBits indices = {v.pOrient, v.uOrientBytes, 0};
    for (uint32_t k = 0; k < uKeys; ++k)
    {
        uint32_t uIndex;
        if (!indices.Read(v.iIndexBits, &uIndex))
        {
            return "orientation indices shorter than their keys";
        }
        uint32_t uCodeWord;
        // Global entries are numbered first and local ones follow. With 100 global and 20 local
        // entries, index 105 is local entry 5 and 120 is refused. Should the global table be null,
        // the subtraction below wraps to a huge number and the index is refused as well.
        if (uIndex < uGlobal && pGlobal != nullptr)
        {
            uCodeWord = pGlobal[uIndex];
        }
        else if (uIndex - uGlobal < uLocal)
        {
            uCodeWord = Le_Read32(pLocal + 4 * (uIndex - uGlobal));
        }
        else
        {
            return "orientation index past the global and local codebooks";
        }
        Vector4_structVector q;
        AnimCodec_DecodeCodeWord(uCodeWord, &q);
        // The first and last keys are stored whole; those between are composed with the key just
        // before, so they must be decoded in rising order. Of 5 keys, 0 and 4 stand alone while 1,
        // 2 and 3 build on their predecessors.
        if (k == 0 || k == uKeys - 1)
        {
            pValues[k] = q;
        }
        else
        {
            AnimCodec_ComposeRotation(&pValues[k], &pValues[k - 1], &q);
        }
    }
    return nullptr;
}

// Decodes the special-frame keys from records of 4 bytes: a 16-bit frame number, then a byte with
// the value. The records are walked twice because all times must lie together ahead of all values.
// Unlike the other channels, this kind may have a single key.
const char* _Decoder::_Bools(const AnimCodec_tBoneView& v)
{
    if (v.pAux == nullptr || v.uNumSpecial == 0)
    {
        return nullptr;
    }
    if (m_pBool == nullptr || m_pBool->u32_NumChannels >= m_h->uiNumBonesWithSpecialFlags)
    {
        return "more special-frame channels than the header counts";
    }
    _CHANNEL_BOOL* c = &m_pBool->p_Channel.get()[m_pBool->u32_NumChannels++];
    c->channel_data.u32_anim_node_index = v.u32Id;
    c->channel_data.s32_NumKeys = static_cast<int32_t>(v.uNumSpecial);
    c->channel_data.p_keys.set(m_out.p);
    c->keyvalues.set(nullptr);
    for (uint32_t r = 0; r < v.uNumSpecial; ++r)
    {
        const uint8_t* pRecord = v.pSpecial + 4 * r;
        const uint32_t uFrame = Le_Read16(pRecord);
        if (uFrame >= m_h->uiLengthInFrames)
        {
            return "special frame past the last frame";
        }
        if (!_Time(uFrame))
        {
            return _OUT_FULL;
        }
    }
    int32_t* pValues = m_out.Take<int32_t>(v.uNumSpecial);
    if (pValues == nullptr)
    {
        return _OUT_FULL;
    }
    c->keyvalues.set(pValues);
    for (uint32_t r = 0; r < v.uNumSpecial; ++r)
    {
        // Any nonzero byte becomes 1, so readers can rely on 0 or 1.
        pValues[r] = v.pSpecial[4 * r + 2] != 0 ? 1 : 0;
    }
    return nullptr;
}

}  // namespace

// Decodes one block and returns the position just past the last byte written, or null when the
// block is refused. The output buffer must hold u32UncompressedBufferBytes plus
// ANIMCODEC_OUTPUT_SLACK bytes.
int8_t* AnimCodec_Decompress(const int8_t* a_ps8PackedData, _ANIMDATA* a_pAnimData,
                             int8_t* a_ps8UnpackOutput, int8_t* a_ps8TempExpBuffer)
{
    // The size test makes sure the whole header is present before a field of it is read.
    if (a_ps8PackedData == nullptr || a_pAnimData == nullptr || a_ps8UnpackOutput == nullptr ||
        a_ps8TempExpBuffer == nullptr ||
        a_pAnimData->u32CompressedBufferBytes < sizeof(CAFile_tAnimationHeader) ||
        reinterpret_cast<uintptr_t>(a_ps8UnpackOutput) % 4 != 0)
    {
        DIAG("animation %u: nothing to decode", a_pAnimData != nullptr ? a_pAnimData->u32_UID : 0);
        return nullptr;
    }
    // Cleared first, so that a refused block leaves no pointers to an earlier decode or to
    // half-written output.
    a_pAnimData->pChannelsBool = nullptr;
    a_pAnimData->p_static_channels_trans = nullptr;
    a_pAnimData->p_static_channels_quat = nullptr;
    a_pAnimData->p_dynamic_channels_trans = nullptr;
    a_pAnimData->p_dynamic_channels_quat = nullptr;
    const auto* h = reinterpret_cast<const CAFile_tAnimationHeader*>(a_ps8PackedData);
    _Decoder decoder(h, a_pAnimData, a_ps8UnpackOutput,
                     reinterpret_cast<uint8_t*>(a_ps8TempExpBuffer));
    if (const char* pError = decoder.Run())
    {
        DIAG("animation %u: block refused: %s", a_pAnimData->u32_UID, pError);
        return nullptr;
    }
    // The lists are handed over only once every bone has been decoded. The decoded flag is set
    // with them, and a refusal leaves the flags as they were.
    a_pAnimData->p_dynamic_channels_trans = decoder.m_pTrans;
    a_pAnimData->p_dynamic_channels_quat = decoder.m_pQuat;
    a_pAnimData->pChannelsBool = decoder.m_pBool;
    a_pAnimData->u32Flags =
        (a_pAnimData->u32Flags & ~ANIMDATA_FLAG_DECODE_STATE) | ANIMDATA_FLAG_DECODED;
    return decoder.m_out.p;
}
