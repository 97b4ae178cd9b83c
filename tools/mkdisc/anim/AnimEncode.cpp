/*
 * Turns solved animation keys into compressed blocks, plus the timing histogram and per-joint
 * codebooks that those blocks are coded against. MkAnim_EncodeSet first runs Prepare on every
 * animation, which quantizes rotations to code words, translations to bit streams and key frames
 * to bit rows. Only then can the set-wide Huffman code and codebooks be chosen, and Assemble
 * writes each block with them. Blocks are therefore tied to the histogram and codebooks of the
 * same call and cannot be mixed with those of another. Each quantizing step works against what the
 * decoder will hold, not the ideal key, so rounding errors do not build up.
 */
#include "tools/mkdisc/anim/AnimEncode.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "platform/kernel/LittleEndian.h"
#include "src/anim/AnimCodecMath.h"

namespace
{

constexpr float kHalfPi = 1.5707964f;
// Key-frame rows are coded a byte at a time, so the Huffman alphabet is the 256 byte values.
constexpr int kSymbols = 256;

// ---- Bit writer, most significant bit first ----

struct BitWriter
{
    std::vector<uint8_t> bytes;
    // Bits written so far, not bytes; bytes holds this count divided by 8, rounded up.
    uint32_t uBits = 0;

    // Appends the low n bits of uValue, highest first, so Put(5, 3) writes 1 0 1. A zero byte is
    // opened whenever the bit count reaches a multiple of 8, which leaves the unused tail of the
    // last byte clear. With n of 0 nothing is written.
    void Put(uint32_t uValue, int n)
    {
        for (int i = n - 1; i >= 0; --i)
        {
            if (uBits % 8 == 0)
            {
                bytes.push_back(0);
            }
            if ((uValue >> i) & 1)
            {
                bytes.back() |= static_cast<uint8_t>(0x80u >> (uBits % 8));
            }
            ++uBits;
        }
    }
};

// ---- Rotations ----

float Dot(const Vector4_structVector& a, const Vector4_structVector& b)
{
    return a.fX * b.fX + a.fY * b.fY + a.fZ * b.fZ + a.fW * b.fW;
}

// For a unit quaternion the conjugate is the inverse rotation.
Vector4_structVector Conjugate(const Vector4_structVector& q)
{
    return {-q.fX, -q.fY, -q.fZ, q.fW};
}

// The code word nearest q, by the inverse of the decoder's formulas, before the search.
void NearestFields(const Vector4_structVector& qIn, int* pA, int* pR, int* pC, uint32_t* pSigns)
{
    Vector4_structVector q = qIn;
    // q and -q are the same rotation, and the code word has sign bits for x, y and z only, so w is
    // made non-negative first.
    if (q.fW < 0.0f)
    {
        q = {-q.fX, -q.fY, -q.fZ, -q.fW};
    }
    // The angle field a stands for w = 1 - (a / 2047)^2. A 60 degree turn has w = 0.866, giving
    // 2047 * sqrt(0.134), about 749. Clamping w to 1 keeps rounding noise from putting a negative
    // number under the root.
    const float w = std::min(q.fW, 1.0f);
    *pA = static_cast<int>(std::lround(2047.0 * std::sqrt(std::max(0.0, 1.0 - double(w)))));
    // The axis direction is found in the positive octant only; the three sign bits put it back in
    // its own octant.
    const double ax = std::fabs(q.fX);
    const double ay = std::fabs(q.fY);
    const double az = std::fabs(q.fZ);
    const double len = std::sqrt(ax * ax + ay * ay + az * az);
    *pSigns = (q.fX >= 0.0f ? 4u : 0u) | (q.fY >= 0.0f ? 2u : 0u) | (q.fZ >= 0.0f ? 1u : 0u);
    // With no measurable axis the polar angle would divide by zero, so row 0, column 0 is used.
    if (len < 1e-12)
    {
        *pR = 0;
        *pC = 0;
        return;
    }
    // The row is the angle from the z axis, spread over 0 to 90 degrees. The clamp keeps acos
    // within its domain.
    const double polar = std::acos(std::min(1.0, az / len));
    *pR = static_cast<int>(std::lround(polar * (ANIMCODEC_NUM_PITCH_ROWS - 1) / kHalfPi));
    // Row r splits its quarter turn into 2r steps, so it has columns 0 to 2r, and row 0 has a
    // single one.
    const double azimuth = std::atan2(ay, ax);
    *pC = *pR == 0 ? 0 : static_cast<int>(std::lround(azimuth * 2 * *pR / kHalfPi));
}

// Packs a above bit 21, the direction index in the 18 bits below it and the signs in the low 3.
// Row r starts at index r * r because the rows before it hold 1 + 3 + 5 + ... entries: row 2 takes
// 4 to 8 and row 3 starts at 9.
uint32_t CodeWord(int a, int r, int c, uint32_t uSigns)
{
    return static_cast<uint32_t>(a) << 21 | static_cast<uint32_t>(r * r + c) << 3 | uSigns;
}

}  // namespace

// Finds the code word whose decoded result is closest to target. A null pPrev makes an absolute
// key; otherwise the word holds the turn from *pPrev to target, and *pPrev must be the decoded
// previous key, as returned through pDecoded. The closed-form guess is refined by trying its
// neighbours, at most 3 by 3 by 3, through the real decoder.
uint32_t MkAnim_QuantizeRotation(const Vector4_structVector& target,
                                 const Vector4_structVector* pPrev, Vector4_structVector* pDecoded)
{
    // The rotation the code word must stand for: the delta from the decoded previous key.
    Vector4_structVector want = target;
    if (pPrev != nullptr)
    {
        const Vector4_structVector inverse = Conjugate(*pPrev);
        AnimCodec_ComposeRotation(&want, &inverse, &target);
    }
    int a0, r0, c0;
    uint32_t uSigns;
    NearestFields(want, &a0, &r0, &c0, &uSigns);

    // Scores are never negative, so starting at -1 lets the first candidate win.
    uint32_t uBest = 0;
    float fBest = -1.0f;
    Vector4_structVector best{};
    for (int a = std::max(0, a0 - 1); a <= std::min(2047, a0 + 1); ++a)
    {
        for (int r = std::max(0, r0 - 1); r <= std::min(ANIMCODEC_NUM_PITCH_ROWS - 1, r0 + 1); ++r)
        {
            // Rows differ in column count, so the guess is rescaled to the row being tried: column
            // 7 of row 10 becomes 7 in row 11 and 6 in row 9.
            const int cCentre = r0 == 0 ? 0 : c0 * r / std::max(r0, 1);
            for (int c = std::max(0, cCentre - 1); c <= std::min(2 * r, cCentre + 1); ++c)
            {
                const uint32_t u = CodeWord(a, r, c, uSigns);
                Vector4_structVector q;
                AnimCodec_DecodeCodeWord(u, &q);
                Vector4_structVector got = q;
                if (pPrev != nullptr)
                {
                    // Composes in the order the decoder does, previous key first, so the score
                    // covers the rotation that will be played rather than the delta alone.
                    AnimCodec_ComposeRotation(&got, pPrev, &q);
                }
                // The decoder's polynomials leave absolute keys a little off unit length: judge
                // the rotation a key stands for.
                const float fScore = std::fabs(Dot(got, target)) / std::sqrt(Dot(got, got));
                if (fScore > fBest)
                {
                    fBest = fScore;
                    uBest = u;
                    best = got;
                }
            }
        }
    }
    *pDecoded = best;
    return uBest;
}

namespace
{

// ---- Translations ----

struct TransValue
{
    // Whole part, rounded toward minus infinity, so that u32B is never negative.
    int32_t s32A;
    // Fraction in 511ths, 0 to 511.
    uint32_t u32B;
    int iShape;  // 1: 3 bits, 2: 13 bits, 3: 19 bits
    // The value the decoder will get, which may differ slightly from the one asked for.
    float fValue;
};

// The representable second difference nearest d (in steps of 1/511), or false past +-128.
bool NearestValue(double d, TransValue* pOut)
{
    // For example d = 0.5 gives k = 256, stored as whole part 0 and fraction 256 in the 13-bit
    // shape.
    const long k = std::lround(d * 511.0);
    // Exactly -1, 0 and 1 have the shortest shape, with no fraction bits.
    if (k == -511 || k == 0 || k == 511)
    {
        pOut->iShape = 1;
        pOut->s32A = static_cast<int32_t>(k / 511);
        pOut->u32B = 0;
        pOut->fValue = AnimCodec_f32TranslationValue(pOut->s32A, 0, 1);
        return true;
    }
    // Division rounded down, since C++ rounds toward zero: k = -600 gives a = -2 and a fraction of
    // -600 + 1022 = 422.
    long a = k >= 0 ? k / 511 : -((-k + 510) / 511);
    // In this range the whole part is -1 to 2, which fits the 2 bits PutValue gives it.
    if (k >= -511 && k < 3 * 511)
    {
        pOut->iShape = 2;
    }
    else if (k >= -128 * 511 && k <= 128 * 511)
    {
        pOut->iShape = 3;
        if (a > 127)
        {
            a = 127;  // 128 is 127 + 511/511
        }
    }
    else
    {
        return false;
    }
    pOut->s32A = static_cast<int32_t>(a);
    pOut->u32B = static_cast<uint32_t>(k - a * 511);
    pOut->fValue = AnimCodec_f32TranslationValue(pOut->s32A, pOut->u32B, 9);
    return true;
}

// Writes a value behind a prefix that names its shape: 1 for the 3-bit one, 01 for the 13-bit one,
// 00 for the 19-bit one. Whole parts are offset by 1 or 128 so that they are stored as
// non-negative numbers.
void PutValue(BitWriter* pValues, const TransValue& v)
{
    switch (v.iShape)
    {
    case 1:
        // (p - 1) + q: -1 as 0 0, 0 as 1 0, 1 as 1 1.
        pValues->Put(1, 1);
        pValues->Put(v.s32A >= 0 ? 1u : 0u, 1);
        pValues->Put(v.s32A == 1 ? 1u : 0u, 1);
        break;
    case 2:
        pValues->Put(0, 1);
        pValues->Put(1, 1);
        pValues->Put(static_cast<uint32_t>(v.s32A + 1), 2);
        pValues->Put(v.u32B, 9);
        break;
    default:
        pValues->Put(0, 2);
        pValues->Put(static_cast<uint32_t>(v.s32A + 128), 8);
        pValues->Put(v.u32B, 9);
        break;
    }
}

// One axis of a translation channel: codes and values chosen against the decoder's running
// speed and position.
bool EncodeAxis(const std::vector<float>& targets, BitWriter* pCodes, BitWriter* pValues)
{
    // The last three values written in full, newest first. A 2-bit code of 1 to 3 repeats one of
    // them and 0 means a new value follows. Repeating does not reorder the list.
    float afRecent[3] = {};
    int iRecent = 0;
    float fSpeed = 0.0f;
    float fPosition = 0.0f;
    for (size_t k = 0; k < targets.size(); ++k)
    {
        TransValue v;
        // Each key stores the change in speed, measured from the decoder's rounded state, so a
        // rounding error is corrected by later keys. Targets 1, 3, 5 give 1 (speed 1, position 1),
        // 1 again as a repeat (speed 2, position 3), then 0 (position 5).
        if (!NearestValue(double(targets[k]) - fPosition - fSpeed, &v))
        {
            return false;
        }
        int iCode = 0;
        for (int i = 0; i < iRecent && k > 0; ++i)
        {
            // Exact float comparison works here because equal steps come out of the same
            // conversion with identical bits.
            if (afRecent[i] == v.fValue)
            {
                iCode = i + 1;
                break;
            }
        }
        pCodes->Put(static_cast<uint32_t>(iCode), 2);
        if (iCode == 0)
        {
            PutValue(pValues, v);
            afRecent[2] = afRecent[1];
            afRecent[1] = afRecent[0];
            afRecent[0] = v.fValue;
            iRecent = std::min(iRecent + 1, 3);
        }
        fSpeed += v.fValue;
        fPosition += fSpeed;
    }
    return true;
}

// ---- Huffman code, built exactly as the decoder builds its tree ----

struct Code
{
    uint32_t uBits = 0;
    int iLength = 0;
};

// Repeatedly joins the two rarest nodes, the rarest to the left, until one root is left. Ties go
// to the lower index, and this order decides the codes. Frequencies 5, 1, 1, 2 give the codes 1,
// 010, 011 and 00 for symbols 0 to 3.
std::vector<Code> HuffmanCodes(const std::vector<uint32_t>& histogram)
{
    const int n = static_cast<int>(histogram.size());
    // n leaves and n - 1 joined nodes fit in 2n slots; leaves come first, so an index below n is a
    // symbol. Sums are 64-bit because the counts are 32-bit.
    std::vector<uint64_t> freq(2 * n);
    std::vector<int> left(2 * n, -1), right(2 * n, -1);
    std::vector<bool> removed(2 * n, false);
    for (int i = 0; i < n; ++i)
    {
        freq[i] = histogram[i];
    }
    int count = n;
    for (;;)
    {
        int m0 = -1, m1 = -1;
        for (int i = 0; i < count; ++i)
        {
            if (!removed[i] && (m0 < 0 || freq[i] < freq[m0]))
            {
                m0 = i;
            }
        }
        for (int i = 0; i < count; ++i)
        {
            if (!removed[i] && i != m0 && (m1 < 0 || freq[i] < freq[m1]))
            {
                m1 = i;
            }
        }
        // Fewer than two nodes remain, so the last one created, at count - 1, is the root.
        if (m0 < 0 || m1 < 0)
        {
            break;
        }
        freq[count] = freq[m0] + freq[m1];
        left[count] = m0;
        right[count] = m1;
        removed[m0] = removed[m1] = true;
        ++count;
    }
    std::vector<Code> codes(n);
    // Walk from the root: 0 to the left, 1 to the right.
    std::vector<std::pair<int, Code>> stack = {{count - 1, Code{}}};
    while (!stack.empty())
    {
        auto [node, code] = stack.back();
        stack.pop_back();
        if (node < n)
        {
            codes[node] = code;
            continue;
        }
        stack.push_back({left[node], Code{code.uBits << 1, code.iLength + 1}});
        stack.push_back({right[node], Code{code.uBits << 1 | 1, code.iLength + 1}});
    }
    return codes;
}

// ---- One animation ----

struct Record
{
    // Joint number for a joint record, the caller's id for a special frame. Only joint records
    // have code words, so only there does it index a codebook.
    uint32_t u32Id = 0;
    // Set when the record has streams that the short form has no place for: translations or
    // special frames.
    bool bLong = false;
    std::vector<uint16_t> au16RotFrames;
    std::vector<uint32_t> au32CodeWords;
    std::vector<uint16_t> au16PosFrames;
    BitWriter aValues[3];
    BitWriter aCodes[3];
    // Points into the caller's animation, which must outlive the record.
    const MkAnim_tSpecialFrame* pSpecial = nullptr;
    std::vector<uint8_t> row;  // rotation-key frames, R bytes
};

// An animation quantized but not yet packed. The flags in abXor are all clear until
// MkAnim_EncodeSet chooses them over the whole set.
struct Prepared
{
    const MkAnim_tAnimation* pAnim = nullptr;
    std::vector<Record> records;
    std::vector<uint8_t> abXor;  // per record
};

// True when the frames start at 0, end at the animation's last frame and strictly increase, so
// duplicates fail.
bool Rising(const std::vector<uint16_t>& frames, uint16_t u16Frames)
{
    if (frames.size() < 2 || frames.front() != 0 || frames.back() != u16Frames - 1)
    {
        return false;
    }
    return std::adjacent_find(frames.begin(), frames.end(),
                              [](uint16_t a, uint16_t b) { return b <= a; }) == frames.end();
}

// Checks an animation and builds its records. Nothing here depends on the other animations. On
// failure *pError has the reason without the animation id, which the caller puts in front.
bool Prepare(const MkAnim_tAnimation& anim, Prepared* pOut, std::string* pError)
{
    pOut->pAnim = &anim;
    if (anim.u16Frames < 2)
    {
        *pError = "fewer than 2 frames";
        return false;
    }
    // One bit per frame, rounded up to bytes: 20 frames take 3.
    const uint32_t R = (anim.u16Frames + 7u) / 8u;
    uint32_t uMaxJoint = 0;
    std::vector<const MkAnim_tBone*> byJoint(ANIMCODEC_NUM_JOINTS, nullptr);
    for (const MkAnim_tBone& bone : anim.bones)
    {
        if (bone.u32Joint >= ANIMCODEC_NUM_JOINTS || byJoint[bone.u32Joint] != nullptr)
        {
            *pError = "joint " + std::to_string(bone.u32Joint) + " out of range or repeated";
            return false;
        }
        const bool bRot = !bone.au16RotFrames.empty();
        const bool bPos = !bone.au16PosFrames.empty();
        if ((bRot && (!Rising(bone.au16RotFrames, anim.u16Frames) ||
                      bone.aRot.size() != bone.au16RotFrames.size())) ||
            (bPos && (!Rising(bone.au16PosFrames, anim.u16Frames) ||
                      bone.aPos.size() != bone.au16PosFrames.size())))
        {
            *pError = "joint " + std::to_string(bone.u32Joint) +
                      ": keys must run from frame 0 to the last, rising, two at least";
            return false;
        }
        byJoint[bone.u32Joint] = &bone;
        uMaxJoint = std::max(uMaxJoint, bone.u32Joint);
    }

    // One record per joint number up to the highest (the short form's joint is its position),
    // then one per special frame.
    const uint32_t uJointRecords = anim.bones.empty() ? 0 : uMaxJoint + 1;
    // With 5 as the highest joint and two special frames there are 8 records: joints 0 to 5, then
    // the specials at 6 and 7.
    pOut->records.resize(uJointRecords + anim.specials.size());
    for (uint32_t j = 0; j < uJointRecords; ++j)
    {
        Record& rec = pOut->records[j];
        rec.u32Id = j;
        rec.row.assign(R, 0);
        const MkAnim_tBone* pBone = byJoint[j];
        // A joint without a bone keeps an empty record with a clear row, so that later joints stay
        // at their own positions.
        if (pBone == nullptr)
        {
            continue;
        }
        rec.au16RotFrames = pBone->au16RotFrames;
        Vector4_structVector prev{};
        for (size_t k = 0; k < pBone->aRot.size(); ++k)
        {
            // The first and last keys are absolute; those between are turns from the key before.
            const bool bAbsolute = k == 0 || k + 1 == pBone->aRot.size();
            Vector4_structVector decoded;
            rec.au32CodeWords.push_back(
                MkAnim_QuantizeRotation(pBone->aRot[k], bAbsolute ? nullptr : &prev, &decoded));
            // The next delta starts from the decoded key, since that is what the decoder will
            // have.
            prev = decoded;
            const uint16_t f = pBone->au16RotFrames[k];
            // Frame 0 is the top bit of byte 0; frame 10 sets 0x20 in byte 1.
            rec.row[f >> 3] |= static_cast<uint8_t>(0x80u >> (f & 7));
        }
        if (!pBone->au16PosFrames.empty())
        {
            rec.bLong = true;
            rec.au16PosFrames = pBone->au16PosFrames;
            for (int iAxis = 0; iAxis < 3; ++iAxis)
            {
                std::vector<float> targets;
                for (const Vector3_tVector& p : pBone->aPos)
                {
                    targets.push_back((&p.fX)[iAxis]);
                }
                if (!EncodeAxis(targets, &rec.aCodes[iAxis], &rec.aValues[iAxis]))
                {
                    *pError = "joint " + std::to_string(j) + ": translation beyond 128 ft a key";
                    return false;
                }
            }
        }
    }
    for (size_t s = 0; s < anim.specials.size(); ++s)
    {
        const MkAnim_tSpecialFrame& sf = anim.specials[s];
        // Special keys may start after frame 0 and may share a frame, but must be in order and
        // inside the animation. The limit of 85 keeps three times their number, at most 255,
        // within the one-byte count Assemble stores.
        if (sf.au16Frames.size() < 2 || sf.abOn.size() != sf.au16Frames.size() ||
            sf.au16Frames.back() >= anim.u16Frames ||
            !std::is_sorted(sf.au16Frames.begin(), sf.au16Frames.end()) ||
            sf.au16Frames.size() > 255 / 3)
        {
            *pError = "special frame " + std::to_string(sf.u32Id) + ": bad keys";
            return false;
        }
        Record& rec = pOut->records[uJointRecords + s];
        rec.u32Id = sf.u32Id;
        rec.bLong = true;
        rec.pSpecial = &sf;
        rec.row.assign(R, 0);
    }
    pOut->abXor.assign(pOut->records.size(), 0);
    return true;
}

uint64_t RowCost(const std::vector<uint8_t>& row, const std::vector<Code>& codes)
{
    uint64_t u = 0;
    for (uint8_t b : row)
    {
        u += codes[b].iLength;
    }
    return u;
}

std::vector<uint8_t> Xor(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    std::vector<uint8_t> out(a.size());
    for (size_t i = 0; i < a.size(); ++i)
    {
        out[i] = a[i] ^ b[i];
    }
    return out;
}

// The row as it goes into the timing stream. The XOR is with the plain row of the record before,
// not its coded one, so rows have to be restored in record order. Record 0 has no predecessor, and
// its flag stays clear.
std::vector<uint8_t> CodedRow(const Prepared& p, size_t b)
{
    return p.abXor[b] ? Xor(p.records[b].row, p.records[b - 1].row) : p.records[b].row;
}

// Bits needed for indices 0 to uMaxIndex, at least 1: 0 gives 1, 5 gives 3, 256 gives 9.
uint32_t BitsFor(uint32_t uMaxIndex)
{
    uint32_t n = 1;
    while (n < 32 && (uMaxIndex >> n) != 0)
    {
        ++n;
    }
    return n;
}

// Adds zero bytes up to a multiple of uMultiple, counted from the start of the block.
void Pad(std::vector<uint8_t>* pBlock, size_t uMultiple)
{
    while (pBlock->size() % uMultiple != 0)
    {
        pBlock->push_back(0);
    }
}

// Packs one prepared animation as header, timing codes, XOR flags, local codebook and bone
// records. The codebooks in out must already be final and sorted, and codes must come from the
// histogram in out.
bool Assemble(const Prepared& p, const std::vector<Code>& codes, const MkAnim_tOutput& out,
              std::vector<uint8_t>* pBlock, std::string* pError)
{
    const MkAnim_tAnimation& anim = *p.pAnim;
    // Local codebook: the code words a joint's global codebook lacks, shared by the bones.
    std::vector<uint32_t> local;
    std::map<uint32_t, uint32_t> localIndex;
    std::vector<std::vector<uint32_t>> indices(p.records.size());
    std::vector<uint32_t> bits(p.records.size(), 0);
    for (size_t b = 0; b < p.records.size(); ++b)
    {
        const Record& rec = p.records[b];
        if (rec.au32CodeWords.empty())
        {
            continue;
        }
        const std::vector<uint32_t>& global = out.aGlobalCodebooks[rec.u32Id];
        uint32_t uMax = 0;
        for (uint32_t u : rec.au32CodeWords)
        {
            // Binary search, which is why the global codebooks are sorted by code word.
            auto it = std::lower_bound(global.begin(), global.end(), u);
            uint32_t uIndex;
            if (it != global.end() && *it == u)
            {
                uIndex = static_cast<uint32_t>(it - global.begin());
            }
            else
            {
                auto [pos, bNew] = localIndex.insert({u, static_cast<uint32_t>(local.size())});
                if (bNew)
                {
                    local.push_back(u);
                }
                // Local entries are numbered after the global ones: with 1,000 global entries, the
                // first local one is index 1,000. The same local entry can thus have different
                // indices in different joints.
                uIndex = static_cast<uint32_t>(global.size()) + pos->second;
            }
            indices[b].push_back(uIndex);
            uMax = std::max(uMax, uIndex);
        }
        // A joint's indices all take the width of its largest, so one rare code word can widen
        // every key.
        bits[b] = BitsFor(uMax);
        if (bits[b] > CAFILE_MAX_INDEX_BITS)
        {
            *pError = "orientation indices past 25 bits";
            return false;
        }
    }
    if (local.size() > 0xFFFF)
    {
        *pError = "local codebook past 65,535 entries";
        return false;
    }

    BitWriter timing;
    for (size_t b = 0; b < p.records.size(); ++b)
    {
        for (uint8_t sym : CodedRow(p, b))
        {
            timing.Put(codes[sym].uBits, codes[sym].iLength);
        }
    }
    std::vector<uint8_t> xorBytes((p.records.size() + 7) / 8, 0);
    for (size_t b = 0; b < p.records.size(); ++b)
    {
        if (p.abXor[b])
        {
            xorBytes[b / 8] |= static_cast<uint8_t>(0x80u >> (b % 8));
        }
    }
    if (timing.bytes.size() > 0xFFFF || xorBytes.size() > 0xFFFF || p.records.size() > 0xFFFF)
    {
        *pError = "timing stream past 65,535 bytes";
        return false;
    }

    CAFile_tAnimationHeader h{};
    h.uiUniqueId = anim.u32Id;
    h.uiFlags = anim.u32Flags;
    h.uiLengthInFrames = anim.u16Frames;
    // Times are stored in 65536ths of a second: 1.5 becomes 98304.
    h.uiLVELengthInSeconds = static_cast<uint32_t>(std::lround(double(anim.fLength) * 65536.0));
    h.iLVEEnterTime = static_cast<int32_t>(std::lround(double(anim.fEnter) * 65536.0));
    h.iLVEExitTime = static_cast<int32_t>(std::lround(double(anim.fExit) * 65536.0));
    h.uiNumOrientationTimingBytes = static_cast<uint16_t>(timing.bytes.size());
    h.uiNumOrientationTimingXORBytes = static_cast<uint16_t>(xorBytes.size());
    h.uiNumLocalCodebookEntries = static_cast<uint16_t>(local.size());
    h.uiNumBones = static_cast<uint16_t>(p.records.size());

    std::vector<uint8_t>& block = *pBlock;
    // Room for the header is kept now and filled at the end, because its bone and key counts are
    // only known after the bones are written.
    block.assign(sizeof(h), 0);
    block.insert(block.end(), timing.bytes.begin(), timing.bytes.end());
    block.insert(block.end(), xorBytes.begin(), xorBytes.end());
    if (!local.empty())
    {
        Pad(&block, 4);
        for (uint32_t u : local)
        {
            Le_Append32(&block, u);
        }
    }
    Pad(&block, 2);

    uint32_t uOrientBones = 0, uOrientKeys = 0, uPosBones = 0, uPosKeys = 0, uFlagBones = 0,
             uFlagKeys = 0;
    for (size_t b = 0; b < p.records.size(); ++b)
    {
        const Record& rec = p.records[b];
        BitWriter orient;
        for (uint32_t u : indices[b])
        {
            orient.Put(u, static_cast<int>(bits[b]));
        }
        if (!indices[b].empty())
        {
            ++uOrientBones;
            uOrientKeys += static_cast<uint32_t>(indices[b].size());
        }
        // The short form packs its byte count above the 5 bits of index width; a longer
        // orientation stream needs the long form even without translations.
        const bool bLong = rec.bLong || orient.bytes.size() > CAFILE_BONE_SHORT_BYTES_MASK;
        if (!bLong)
        {
            Le_Append16(&block, static_cast<uint16_t>(orient.bytes.size() << 5 | bits[b]));
            block.insert(block.end(), orient.bytes.begin(), orient.bytes.end());
            Pad(&block, 2);
            continue;
        }
        Le_Append16(&block, static_cast<uint16_t>(CAFILE_BONE_LONG_FORM | bits[b]));
        Pad(&block, 4);

        // Position timing: a clear flag and a mask per group of 8 frames, a set flag to repeat.
        BitWriter posFlags;
        std::vector<uint8_t> posMasks;
        const uint32_t uLast = rec.au16PosFrames.empty() ? 0 : rec.au16PosFrames.back();
        if (!rec.au16PosFrames.empty())
        {
            ++uPosBones;
            uPosKeys += static_cast<uint32_t>(rec.au16PosFrames.size());
            std::vector<uint8_t> groups(uLast / 8 + 1, 0);
            for (uint16_t f : rec.au16PosFrames)
            {
                groups[f / 8] |= static_cast<uint8_t>(0x80u >> (f % 8));
            }
            // Frame 0 is always a key, so the first group is never zero and always writes its
            // mask. Groups 80, 00, 00, 01 (hex) give flags 0, 0, 1, 0 and masks 80, 00, 01.
            uint8_t uPrevious = 0;
            for (uint8_t g : groups)
            {
                if (g == uPrevious)
                {
                    posFlags.Put(1, 1);
                }
                else
                {
                    posFlags.Put(0, 1);
                    posMasks.push_back(g);
                }
                uPrevious = g;
            }
        }
        // The order in which the streams follow the auxiliary header; each axis has its values
        // before its codes.
        const std::vector<uint8_t>* apStreams[] = {
            &orient.bytes,         &rec.aValues[0].bytes, &rec.aCodes[0].bytes,
            &rec.aValues[1].bytes, &rec.aCodes[1].bytes,  &rec.aValues[2].bytes,
            &rec.aCodes[2].bytes,  &posFlags.bytes,       &posMasks};
        for (const std::vector<uint8_t>* s : apStreams)
        {
            // The header's byte counts are 16-bit, so a longer stream is refused rather than cut.
            if (s->size() > 0xFFFF)
            {
                *pError = "bone stream past 65,535 bytes";
                return false;
            }
        }
        CAFile_tBoneAuxiliaryHeader aux{};
        aux.uiFullLengthBoneId = rec.u32Id;
        aux.uiNumOrientationBytes = static_cast<uint16_t>(orient.bytes.size());
        aux.uiNumXAxisPositionBytes = static_cast<uint16_t>(rec.aValues[0].bytes.size());
        aux.uiNumXAxisPositionFlagBytes = static_cast<uint16_t>(rec.aCodes[0].bytes.size());
        aux.uiNumYAxisPositionBytes = static_cast<uint16_t>(rec.aValues[1].bytes.size());
        aux.uiNumYAxisPositionFlagBytes = static_cast<uint16_t>(rec.aCodes[1].bytes.size());
        aux.uiNumZAxisPositionBytes = static_cast<uint16_t>(rec.aValues[2].bytes.size());
        aux.uiNumZAxisPositionFlagBytes = static_cast<uint16_t>(rec.aCodes[2].bytes.size());
        aux.uiNumPositionTimingFlagBytes = static_cast<uint16_t>(posFlags.bytes.size());
        aux.uiNumPositionTimingBytes = static_cast<uint16_t>(posMasks.size());
        aux.LastPositionFrameIndex = static_cast<uint16_t>(uLast);
        const size_t uSpecials = rec.pSpecial != nullptr ? rec.pSpecial->au16Frames.size() : 0;
        aux.uiNumSpecialFlagBytes = static_cast<uint8_t>(3 * uSpecials);
        const auto* pAux = reinterpret_cast<const uint8_t*>(&aux);
        block.insert(block.end(), pAux, pAux + sizeof(aux));
        for (const std::vector<uint8_t>* s : apStreams)
        {
            block.insert(block.end(), s->begin(), s->end());
        }
        if (uSpecials > 0)
        {
            ++uFlagBones;
            uFlagKeys += static_cast<uint32_t>(uSpecials);
            Pad(&block, 2);
            for (size_t k = 0; k < uSpecials; ++k)
            {
                Le_Append16(&block, rec.pSpecial->au16Frames[k]);
                block.push_back(rec.pSpecial->abOn[k] ? 1 : 0);
                block.push_back(0);
            }
        }
        Pad(&block, 2);
    }
    h.uiNumBonesWithOrientations = static_cast<uint16_t>(uOrientBones);
    h.uiNumOrientationsUsed = uOrientKeys;
    h.uiNumBonesWithPositions = static_cast<uint16_t>(uPosBones);
    h.uiNumPositionsUsed = uPosKeys;
    h.uiNumBonesWithSpecialFlags = static_cast<uint16_t>(uFlagBones);
    h.uiNumSpecialFlagsUsed = uFlagKeys;
    std::memcpy(block.data(), &h, sizeof(h));
    return true;
}

}  // namespace

// Encodes the set in two passes: prepare everything and gather statistics, then pack. On failure
// *pError names the animation, and *pOut may be partly filled.
bool MkAnim_EncodeSet(const std::vector<MkAnim_tAnimation>& animations,
                      const MkAnim_tOptions& options, MkAnim_tOutput* pOut, std::string* pError)
{
    std::vector<Prepared> prepared(animations.size());
    for (size_t i = 0; i < animations.size(); ++i)
    {
        if (!Prepare(animations[i], &prepared[i], pError))
        {
            *pError = "animation " + std::to_string(animations[i].u32Id) + ": " + *pError;
            return false;
        }
    }

    // XOR flags where they shorten the code, judged with a histogram of the plain rows; every
    // symbol counts once more so each has a code.
    std::vector<uint32_t> histogram(kSymbols, 1);
    for (const Prepared& p : prepared)
    {
        for (const Record& rec : p.records)
        {
            for (uint8_t b : rec.row)
            {
                ++histogram[b];
            }
        }
    }
    const std::vector<Code> firstCodes = HuffmanCodes(histogram);
    // Counted afresh from the rows as they will be coded, since XOR changes which bytes occur. The
    // XOR choices themselves stay as judged with the first codes.
    std::fill(histogram.begin(), histogram.end(), 1u);
    for (Prepared& p : prepared)
    {
        // Starts at 1 because the first record has no row before it. A tie keeps the plain row.
        for (size_t b = 1; b < p.records.size(); ++b)
        {
            const std::vector<uint8_t> x = Xor(p.records[b].row, p.records[b - 1].row);
            p.abXor[b] = RowCost(x, firstCodes) < RowCost(p.records[b].row, firstCodes);
        }
        for (size_t b = 0; b < p.records.size(); ++b)
        {
            for (uint8_t sym : CodedRow(p, b))
            {
                ++histogram[sym];
            }
        }
    }
    // The extra count per symbol is part of the stored histogram; a tree built from it gives the
    // same codes as those used below.
    pOut->au32Histogram = histogram;
    const std::vector<Code> codes = HuffmanCodes(histogram);

    // Global codebooks: each joint's most used code words, sorted for look-up.
    std::array<std::map<uint32_t, uint32_t>, ANIMCODEC_NUM_JOINTS> uses;
    for (const Prepared& p : prepared)
    {
        for (const Record& rec : p.records)
        {
            for (uint32_t u : rec.au32CodeWords)
            {
                ++uses[rec.u32Id][u];
            }
        }
    }
    for (int j = 0; j < ANIMCODEC_NUM_JOINTS; ++j)
    {
        std::vector<std::pair<uint32_t, uint32_t>> byUse(uses[j].begin(), uses[j].end());
        // Equal counts keep the map's ascending order, so the lower code word wins a place and the
        // result is repeatable.
        std::stable_sort(byUse.begin(), byUse.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        std::vector<uint32_t>& book = pOut->aGlobalCodebooks[j];
        book.clear();
        for (size_t i = 0; i < byUse.size() && i < options.u32MaxGlobalEntries; ++i)
        {
            book.push_back(byUse[i].first);
        }
        // A code word's index is its place in this order, so it must be settled before any block
        // is assembled.
        std::sort(book.begin(), book.end());
    }

    pOut->aBlocks.assign(animations.size(), {});
    for (size_t i = 0; i < prepared.size(); ++i)
    {
        if (!Assemble(prepared[i], codes, *pOut, &pOut->aBlocks[i], pError))
        {
            *pError = "animation " + std::to_string(animations[i].u32Id) + ": " + *pError;
            return false;
        }
    }
    return true;
}
