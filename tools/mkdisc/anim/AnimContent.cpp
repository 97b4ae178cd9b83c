/*
 * Turns the performed motions into the game's animation data: keyed animations, encoded blocks,
 * the relocatable files that hold them, and the codebook and histogram files. MkAnim_BuildContent
 * drives it in a fixed order: body animations, bat animations taken from the same performances,
 * encoding as one set, decoding as a check, then the files and the heap budget. Blocks are found
 * by position, body animations first and bat animations after them, so the steps must keep that
 * order. RelocFile gathers the bytes and pointer offsets of one file and writes its relocation
 * stream last. MkAnim_SampleContent builds the whole once and hands out that result afterwards.
 */
#include "tools/mkdisc/anim/AnimContent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/kernel/LittleEndian.h"
#include "src/anim/AnimCodec.h"
#include "src/core/memory/Mem.h"
#include "src/anim/MotionTables.h"
#include "src/anim/SpecialFrames.h"

namespace
{

constexpr double kDeg = 3.14159265358979323846 / 180.0;

// q and -q are the same rotation, so the sign nearer to prev is chosen. Without it, two nearly
// equal neighbours could have a dot product near -1 and look like a full turn apart.
MkRig_tQ Continue(MkRig_tQ q, const MkRig_tQ& prev)
{
    if (q.x * prev.x + q.y * prev.y + q.z * prev.z + q.w * prev.w < 0)
    {
        q = {-q.x, -q.y, -q.z, -q.w};
    }
    return q;
}

// The farthest frame j after i for which ok(i, j) holds, found by doubling and halving (an
// interval that fails is taken to fail for every longer one; each answer is checked whole).
template <typename Ok>
size_t Farthest(size_t i, size_t last, Ok ok)
{
    // The next frame is taken without calling ok, so each call moves on by at least one. With i =
    // 0, last = 10 and ok holding up to 6, the probes 2 and 4 pass and 8 fails; halving then tries
    // 6 and 7 and returns 6.
    size_t good = i + 1, step = 1;
    size_t bad = last + 1;
    while (good + step <= last)
    {
        if (!ok(i, good + step))
        {
            bad = good + step;
            break;
        }
        good += step;
        step *= 2;
    }
    // Doubling can stop because the next probe would pass the end; the last frame is then tried
    // directly before halving.
    if (bad == last + 1 && good < last && ok(i, last))
    {
        return last;
    }
    while (bad - good > 1)
    {
        const size_t mid = (good + bad) / 2;
        if (ok(i, mid))
        {
            good = mid;
        }
        else
        {
            bad = mid;
        }
    }
    return good;
}

// Keeps the fewest frames whose interpolation stays within tolerance of every frame.
template <typename T, typename Err>
std::vector<uint16_t> Reduce(const std::vector<T>& v, Err err)
{
    // The first and last frames are always keys. The input must hold at least one frame, since
    // size() - 1 wraps on an empty vector; a single frame gives the one key 0.
    std::vector<uint16_t> keys = {0};
    const size_t last = v.size() - 1;
    auto ok = [&](size_t i, size_t j)
    {
        for (size_t k = i + 1; k < j; ++k)
        {
            if (!err(v[i], v[j], static_cast<double>(k - i) / (j - i), v[k]))
            {
                return false;
            }
        }
        return true;
    };
    for (size_t i = 0; i < last;)
    {
        i = Farthest(i, last, ok);
        keys.push_back(static_cast<uint16_t>(i));
    }
    return keys;
}

// Rotation keys: the fewest frames whose spherical interpolation stays within tolerance of
// every frame, at most 30 degrees apart (the runtime's interpolation is a polynomial fit, exact
// only for small arcs).
void AddRotations(MkAnim_tBone* pBone, std::vector<MkRig_tQ> q)
{
    // Each frame is matched to its already matched predecessor, so the choice of sign carries
    // through the whole track.
    for (size_t i = 1; i < q.size(); ++i)
    {
        q[i] = Continue(q[i], q[i - 1]);
    }
    // The dot product of two unit quaternions is the cosine of half the angle between them, hence
    // the halved limits: 30 degrees becomes cos 15.
    const double cosHalfTol = std::cos(MKANIM_KEY_DEGREES * kDeg / 2);
    const double cosHalfMax = std::cos(30 * kDeg / 2);
    auto dot = [](const MkRig_tQ& a, const MkRig_tQ& b)
    { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; };
    auto ok = [&](size_t i, size_t j)
    {
        // Rounding can lift the dot product just above 1, where acos gives NaN.
        const double d = std::min(1.0, dot(q[i], q[j]));
        if (d < cosHalfMax)
        {
            return false;
        }
        const double th = std::acos(d);
        const double sth = std::sin(th);
        for (size_t k = i + 1; k < j; ++k)
        {
            const double t = static_cast<double>(k - i) / (j - i);
            // Equal or nearly equal ends make sin(th) vanish; plain linear weights avoid dividing
            // by it.
            const double wa = sth > 1e-9 ? std::sin((1 - t) * th) / sth : 1 - t;
            const double wb = sth > 1e-9 ? std::sin(t * th) / sth : t;
            const MkRig_tQ x = {q[i].x * wa + q[j].x * wb, q[i].y * wa + q[j].y * wb,
                                q[i].z * wa + q[j].z * wb, q[i].w * wa + q[j].w * wb};
            // x is not normalised, so its length scales the limit instead. The absolute value
            // accepts either sign of the same rotation.
            if (std::fabs(dot(x, q[k])) < cosHalfTol * std::sqrt(dot(x, x)))
            {
                return false;
            }
        }
        return true;
    };
    std::vector<uint16_t> keys = {0};
    const size_t last = q.size() - 1;
    for (size_t i = 0; i < last;)
    {
        i = Farthest(i, last, ok);
        keys.push_back(static_cast<uint16_t>(i));
    }
    for (uint16_t f : keys)
    {
        pBone->au16RotFrames.push_back(f);
        pBone->aRot.push_back({static_cast<float>(q[f].x), static_cast<float>(q[f].y),
                               static_cast<float>(q[f].z), static_cast<float>(q[f].w)});
    }
}

void AddTranslations(MkAnim_tBone* pBone, const std::vector<MkRig_tV3>& p)
{
    const std::vector<uint16_t> keys =
        Reduce(p, [](const MkRig_tV3& a, const MkRig_tV3& b, double t, const MkRig_tV3& x)
               { return MkRig_Length(a * (1 - t) + b * t - x) <= MKANIM_KEY_FEET; });
    for (uint16_t f : keys)
    {
        pBone->au16PosFrames.push_back(f);
        pBone->aPos.push_back(
            {static_cast<float>(p[f].x), static_cast<float>(p[f].y), static_cast<float>(p[f].z)});
    }
}

MkAnim_tAnimation Header(uint32_t u32Id, const MkMot_tPerformance& perf)
{
    MkAnim_tAnimation a;
    a.u32Id = u32Id;
    a.u32Flags = perf.bLoop ? 0x2u : 0u;
    a.u16Frames = perf.u16Frames;
    a.fLength = perf.fLength;
    a.fEnter = 0;
    a.fExit = perf.fExit;
    return a;
}

// After frame iFrom each of the joints turns at most MKMOT_ARM_EASE_DEGREES a frame toward its
// keys, so it lags a swing the keys make too fast and catches up where they slow.
void EaseArms(std::vector<MkRig_tPose>* pposes, std::initializer_list<int> joints, int iFrom)
{
    std::vector<MkRig_tPose>& poses = *pposes;
    if (iFrom < 0)
    {
        return;
    }
    constexpr double kMax = MKMOT_ARM_EASE_DEGREES * 3.14159265358979 / 180.0;
    // Frames go in rising order because each is limited against the already eased one before it;
    // that is what lets the lag carry over.
    for (size_t f = static_cast<size_t>(iFrom) + 1; f < poses.size(); ++f)
    {
        for (const int j : joints)
        {
            const MkRig_tQ q = poses[f - 1].aLocal[j];
            const double a = MkRig_AngleBetween(q, poses[f].aLocal[j]);
            if (a > kMax)
            {
                // Slerp by the allowed share: a turn of twice the limit goes half way.
                poses[f].aLocal[j] = MkRig_Slerp(q, poses[f].aLocal[j], kMax / a);
            }
        }
    }
}

}  // namespace

// The bat's direction becomes the y axis, and x is kept level by crossing that direction with up.
// A vertical bat makes the cross product vanish, so world x stands in; the still bat of
// MkAnim_BatAnimation takes this path.
MkRig_tQ MkAnim_BatRotation(const MkMot_tBat& b)
{
    MkRig_tV3 x = MkRig_Cross(b.vDir, {0, 0, 1});
    if (MkRig_Length(x) < 1e-6)
    {
        x = {1, 0, 0};
    }
    x = MkRig_Unit(x);
    return MkRig_FromAxes(x, b.vDir, MkRig_Cross(x, b.vDir));
}

namespace
{

// ---- Relocatable files ----

struct RelocFile
{
    std::vector<uint8_t> bytes;
    std::vector<uint32_t> marks;  // offsets of pointer words, rising

    // The target is an offset within the file. Calls must come with rising positions, because
    // Finish stores the differences between marks as unsigned gaps.
    void Pointer(uint32_t at, uint32_t target)
    {
        Le_Write32(&bytes[at], target);
        marks.push_back(at);
    }
    void Align(size_t n)
    {
        while (bytes.size() % n != 0)
        {
            bytes.push_back(0);
        }
    }
    // Appends the relocation stream: one 16-bit gap per pointer, counted from the previous one,
    // ended by 0x8000. A word with the top bit set skips k times 32768 bytes first. A gap of 70000
    // gives k = 2, written as 0x8002, and then 4464. The start of the stream goes into header word
    // 4.
    bool Finish(std::string* pError)
    {
        Align(4);
        const uint32_t uStream = static_cast<uint32_t>(bytes.size());
        uint32_t uPos = 0;
        for (uint32_t m : marks)
        {
            uint32_t gap = m - uPos;
            while (gap > 32767)
            {
                const uint32_t k = std::min<uint32_t>((gap - 1) / 32768, 0x7FFF);
                // An exact multiple of 32768 comes down to 32768 with k = 0, which would be the
                // end word, so it is refused.
                if (k == 0 || gap - k * 32768 == 0)
                {
                    *pError = "relocation gap not representable";
                    return false;
                }
                Le_Append16(&bytes, static_cast<uint16_t>(0x8000u | k));
                gap -= k * 32768;
            }
            if (gap == 0)
            {
                *pError = "relocation gap not representable";
                return false;
            }
            Le_Append16(&bytes, static_cast<uint16_t>(gap));
            uPos = m;
        }
        Le_Append16(&bytes, 0x8000);
        Le_Write32(&bytes[4], uStream);
        return true;
    }
};

// Bytes the decoded animation takes: a fixed 40, then a share per bone and per key of each kind.
// One bone with two rotation keys and nothing else needs 40 + 16 + 40 = 96.
uint32_t DecodedBytes(const CAFile_tAnimationHeader& h)
{
    return 40 + 16 * h.uiNumBonesWithOrientations + 20 * h.uiNumOrientationsUsed +
           16 * h.uiNumBonesWithPositions + 16 * h.uiNumPositionsUsed +
           16 * h.uiNumBonesWithSpecialFlags + 8 * h.uiNumSpecialFlagsUsed;
}

// The record of a block at `at`, with its block following at `block`.
void PutRecord(RelocFile* f, uint32_t at, uint32_t block, const std::vector<uint8_t>& b)
{
    CAFile_tAnimationHeader h;
    std::memcpy(&h, b.data(), sizeof(h));
    uint8_t* r = &f->bytes[at];
    // The block's header holds times in 1/65536 second and the record wants float seconds; 98304
    // becomes 1.5.
    const float fLength = h.uiLVELengthInSeconds / 65536.0f;
    const float fEnter = h.iLVEEnterTime / 65536.0f;
    const float fExit = h.iLVEExitTime / 65536.0f;
    uint32_t u;
    Le_Write32(r + 0, h.uiUniqueId);
    Le_Write32(r + 4, h.uiFlags | 0x100u);
    std::memcpy(&u, &fLength, 4);
    Le_Write32(r + 8, u);
    std::memcpy(&u, &fEnter, 4);
    Le_Write32(r + 12, u);
    std::memcpy(&u, &fExit, 4);
    Le_Write32(r + 16, u);
    Le_Write32(r + 20, h.uiLengthInFrames);
    Le_Write32(r + 24, DecodedBytes(h));
    Le_Write32(r + 28, static_cast<uint32_t>(b.size()));
    f->Pointer(at + 52, block);  // ps8CompressedChannels
}

// Appends a record and its block, keeping every relocation gap representable.
uint32_t AppendAnimation(RelocFile* f, const std::vector<uint8_t>& block)
{
    f->Align(16);
    const uint32_t uLast = f->marks.empty() ? 0 : f->marks.back();
    // 52 is where PutRecord marks the record's pointer. Finish cannot write a gap that is a
    // multiple of 32768, so the record moves on 16 bytes, which keeps its alignment: after a
    // pointer at 1076, a record at 33792 would give exactly 32768 and goes to 33808.
    while ((static_cast<uint32_t>(f->bytes.size()) + 52 - uLast) % 32768 == 0)
    {
        f->bytes.resize(f->bytes.size() + 16, 0);
    }
    const uint32_t at = static_cast<uint32_t>(f->bytes.size());
    // Growing the vector may move its storage, so PutRecord takes offsets and finds its address
    // only afterwards.
    f->bytes.resize(at + MKANIM_RECORD_BYTES + block.size(), 0);
    std::memcpy(&f->bytes[at + MKANIM_RECORD_BYTES], block.data(), block.size());
    PutRecord(f, at, at + MKANIM_RECORD_BYTES, block);
    return at;
}

// File layout: a 16-byte header with the slot count at 12, one pointer word per slot, then the
// records. A null block leaves its word 0 and unmarked, so the slot number still equals the
// animation's number.
bool ListFile(const std::vector<const std::vector<uint8_t>*>& blocks, std::vector<uint8_t>* pOut,
              std::string* pError)
{
    RelocFile f;
    f.bytes.assign(16 + 4 * blocks.size(), 0);
    Le_Write32(&f.bytes[12], static_cast<uint32_t>(blocks.size()));
    std::vector<uint32_t> records(blocks.size(), 0);
    for (size_t i = 0; i < blocks.size(); ++i)
    {
        if (blocks[i] != nullptr)
        {
            records[i] = 1;
        }
    }
    // Pointer words first (rising offsets), then the records in id order.
    std::vector<uint32_t> pending;
    // All table words are marked before the first record adds its own mark, because the table lies
    // in front of the records.
    for (size_t i = 0; i < blocks.size(); ++i)
    {
        if (records[i] != 0)
        {
            f.marks.push_back(static_cast<uint32_t>(16 + 4 * i));
        }
    }
    for (size_t i = 0; i < blocks.size(); ++i)
    {
        if (blocks[i] != nullptr)
        {
            const uint32_t at = AppendAnimation(&f, *blocks[i]);
            Le_Write32(&f.bytes[16 + 4 * i], at);
        }
    }
    if (!f.Finish(pError))
    {
        return false;
    }
    *pOut = std::move(f.bytes);
    return true;
}

}  // namespace

bool MkAnim_OnDemandFile(const std::vector<uint8_t>& block, std::vector<uint8_t>* pOut,
                         std::string* pError)
{
    RelocFile f;
    f.bytes.assign(16, 0);
    const uint32_t at = AppendAnimation(&f, block);
    // AppendAnimation has already marked the record's own pointer; word 8 lies before it and must
    // come first.
    f.marks.insert(f.marks.begin(), 8);
    Le_Write32(&f.bytes[8], at);
    if (!f.Finish(pError))
    {
        return false;
    }
    *pOut = std::move(f.bytes);
    return true;
}

namespace
{

// Decodes every block as the game will and holds the keys to their sources; checks the budgets
// the game's buffers set. Failures name the animation.
bool Verify(const std::vector<MkAnim_tAnimation>& all, const MkAnim_tOutput& out,
            std::string* pError)
{
    auto name = [](size_t i)
    {
        return i < MKANIM_BODY_ANIMS
                   ? std::string(_aanimspec[i].strName)
                   : std::string("bat animation ") + std::to_string(i - MKANIM_BODY_ANIMS);
    };
    // The decoder's tables come from the active heap: one of our own for the check.
    std::vector<uint8_t> heapMemory(1 << 20);
    Mem_tHeap heap{};
    Mem_InitAHeap(&heap, "animation check", reinterpret_cast<uintptr_t>(heapMemory.data()),
                  heapMemory.size(), 16, 0);
    Mem_tHeap* pPrevious = Mem_pActiveHeap;
    Mem_SetActiveHeap(&heap);
    std::vector<uint8_t> temp(ANIMCODEC_TEMP_BYTES);
    std::vector<int> counts(ANIMCODEC_NUM_JOINTS);
    std::vector<uint32_t*> books(ANIMCODEC_NUM_JOINTS);
    // The decoder takes non-const pointers, so it gets copies and the encoded output stays
    // untouched.
    std::vector<std::vector<uint32_t>> copies(out.aGlobalCodebooks.begin(),
                                              out.aGlobalCodebooks.end());
    for (int j = 0; j < ANIMCODEC_NUM_JOINTS; ++j)
    {
        counts[j] = static_cast<int>(copies[j].size());
        books[j] = copies[j].data();
    }
    AnimCodec_SetGlobalCodeBookData(counts.data(), books.data());
    bool bOk = AnimCodec_GetOrientationTimingDecodingTables(
        out.au32Histogram.data(), static_cast<int>(out.au32Histogram.size()), ANIMCODEC_TEMP_BYTES,
        temp.data());
    if (!bOk)
    {
        *pError = "timing histogram refused by the decoder";
    }
    std::vector<uint32_t> block, output;
    for (size_t i = 0; bOk && i < all.size(); ++i)
    {
        const std::vector<uint8_t>& b = out.aBlocks[i];
        // Word storage gives the block the alignment its header is read with; the tail is padded
        // with zeros.
        block.assign((b.size() + 3) / 4, 0);
        std::memcpy(block.data(), b.data(), b.size());
        _ANIMDATA a{};
        bOk = AnimDataCA_InitializePrependedAnimData(
                  &a, reinterpret_cast<const CAFile_tAnimationHeader*>(block.data()),
                  static_cast<uint32_t>(b.size())) != nullptr;
        if (bOk && a.u32UncompressedBufferBytes + ANIMCODEC_OUTPUT_SLACK > MKANIM_MAX_DECODED)
        {
            *pError = name(i) + ": decodes to more than the largest decoded animation";
            bOk = false;
            break;
        }
        output.assign((a.u32UncompressedBufferBytes + ANIMCODEC_OUTPUT_SLACK) / 4 + 4, 0);
        bOk = bOk && AnimCodec_Decompress(a.ps8CompressedChannels, &a,
                                          reinterpret_cast<int8_t*>(output.data()),
                                          reinterpret_cast<int8_t*>(temp.data())) != nullptr;
        if (!bOk)
        {
            *pError = name(i) + ": the decoder refuses its block";
            break;
        }
        // Every key back within the tolerance of the format.
        const MkAnim_tAnimation& src = all[i];
        const _CHANNEL_LIST_QUAT* q = a.p_dynamic_channels_quat;
        // Counts the decoded rotation channels, which are matched only with bones that have
        // rotation keys; the others are passed over to stay in step.
        uint32_t c = 0;
        for (const MkAnim_tBone& bone : src.bones)
        {
            if (bone.aRot.empty())
            {
                continue;
            }
            const _CHANNEL_QUAT& ch = q->p_Channel.get()[c++];
            for (size_t k = 0; k < bone.aRot.size() && bOk; ++k)
            {
                const Vector4_structVector& v = ch.keyvalues.get()[k];
                const Vector4_structVector& w = bone.aRot[k];
                // Cosine of half the angle between decoded and source key, with the decoded one
                // brought to unit length. The key passes when its channel names the right joint
                // and the angle is at most 0.3 degrees.
                const double d = std::fabs(double(v.fX) * w.fX + double(v.fY) * w.fY +
                                           double(v.fZ) * w.fZ + double(v.fW) * w.fW) /
                                 std::sqrt(double(v.fX) * v.fX + double(v.fY) * v.fY +
                                           double(v.fZ) * v.fZ + double(v.fW) * v.fW);
                bOk = ch.channel_data.u32_anim_node_index == bone.u32Joint &&
                      2 * std::acos(std::min(1.0, d)) <= 0.3 * kDeg;
            }
        }
        if (!bOk)
        {
            *pError = name(i) + ": a decoded rotation key strays from its source";
        }
    }
    // The codebook copies and the check's heap end with this function, so the decoder is cleared
    // of them before the previous heap is put back.
    AnimCodec_SetGlobalCodeBookData(nullptr, nullptr);
    AnimCodec_ResetDecodingTables();
    Mem_SetActiveHeap(pPrevious);
    return bOk;
}

}  // namespace

// Tells MkAnim_BuildContent which body animations get a file of their own instead of a place in
// the body list. Both ends of a range count, and the numbers between ranges, such as 126 and 1305,
// stay in the list.
bool MkAnim_IsOnDemand(int iAnim)
{
    auto in = [iAnim](int a, int b) { return iAnim >= a && iAnim <= b; };
    // Signature stances; signature runs of the walks back, stretch deliveries, stretch poses and
    // wind-up deliveries.
    return in(75, 125) || in(127, 174) || in(1269, 1304) || in(1306, 1315) || in(1317, 1325) ||
           in(1327, 1355) || in(1357, 1367) || in(1369, 1374) || in(1377, 1413) || in(1415, 1424) ||
           in(1426, 1434) || in(1442, 1477) || in(1479, 1488) || in(1490, 1498) || in(1511, 1539) ||
           in(1541, 1551) || in(1553, 1558);
}

// All frames are solved first, since easing compares each frame with the one before it. A
// performance can ease either arm, both or neither, a negative start meaning no easing.
std::vector<MkRig_tPose> MkAnim_Poses(const MkMot_tPerformance& perf)
{
    std::vector<MkRig_tPose> poses;
    poses.reserve(perf.frames.size());
    for (const MkRig_tFrame& f : perf.frames)
    {
        poses.push_back(MkRig_Solve(f));
    }
    EaseArms(&poses, {15, 16, 18, 20}, perf.iLeftArmEasedFrom);
    EaseArms(&poses, {37, 38, 40, 42}, perf.iRightArmEasedFrom);
    return poses;
}

MkAnim_tAnimation MkAnim_BodyAnimation(int iAnim, const MkMot_tPerformance& perf)
{
    MkAnim_tAnimation a = Header(static_cast<uint32_t>(iAnim), perf);
    const std::vector<MkRig_tPose> poses = MkAnim_Poses(perf);
    if (iAnim == 0)
    {
        // The bind pose carries the skeleton: every node's rest rotation and translation.
        for (int j = 0; j < PLAYERSKELETON_NUM_NODES; ++j)
        {
            MkAnim_tBone bone;
            bone.u32Joint = static_cast<uint32_t>(j);
            const MkRig_tQ q = poses[0].aLocal[j];
            const Vector3_tVector& t = PlayerSkeleton_aNodes[j].restTranslation;
            // Frame 0's rotation and the rest translation are repeated for each frame, without the
            // key reduction used below.
            for (uint16_t f = 0; f < perf.u16Frames; ++f)
            {
                bone.au16RotFrames.push_back(f);
                bone.aRot.push_back({static_cast<float>(q.x), static_cast<float>(q.y),
                                     static_cast<float>(q.z), static_cast<float>(q.w)});
                bone.au16PosFrames.push_back(f);
                bone.aPos.push_back(t);
            }
            a.bones.push_back(bone);
        }
        return a;
    }
    for (int j : MkRig_aiAnimatedJoints)
    {
        MkAnim_tBone bone;
        bone.u32Joint = static_cast<uint32_t>(j);
        std::vector<MkRig_tQ> q;
        for (const MkRig_tPose& p : poses)
        {
            q.push_back(p.aLocal[j]);
        }
        AddRotations(&bone, q);
        // Only joints 0 and 1 get translation keys: 0 carries the place and 1 the root, while the
        // others just turn.
        if (j <= 1)
        {
            std::vector<MkRig_tV3> t;
            for (const MkRig_tPose& p : poses)
            {
                t.push_back(j == 0 ? p.vPlace : p.vRoot);
            }
            AddTranslations(&bone, t);
        }
        a.bones.push_back(bone);
    }
    for (const MkMot_tSpecial& s : perf.specials)
    {
        MkAnim_tSpecialFrame sf;
        sf.u32Id = SpecialFrames_au32SpecialFramesHashes[s.iIndex];
        sf.au16Frames = s.au16Frames;
        sf.abOn = s.abOn;
        a.specials.push_back(sf);
    }
    return a;
}

// Builds two bones: joint 0 follows the player's heading and place on the ground, joint 1 the bat
// itself. Without a performance it makes a still of two frames with the bat upright at the origin.
// A performance passed in must have a bat entry for every frame.
MkAnim_tAnimation MkAnim_BatAnimation(int iBatAnim, const MkMot_tPerformance* pPerf)
{
    MkMot_tPerformance still;
    still.u16Frames = 2;
    still.frames.assign(2, MkRig_tFrame{});
    still.bat.assign(2, MkMot_tBat{{0, 0, 0}, {0, 0, 1}});
    const MkMot_tPerformance& perf = pPerf != nullptr ? *pPerf : still;
    MkAnim_tAnimation a = Header(static_cast<uint32_t>(iBatAnim), perf);
    MkAnim_tBone top, bat;
    top.u32Joint = 0;
    bat.u32Joint = 1;
    std::vector<MkRig_tQ> q0, q1;
    std::vector<MkRig_tV3> t0, t1;
    for (size_t i = 0; i < perf.frames.size(); ++i)
    {
        const MkRig_tFrame& f = perf.frames[i];
        q0.push_back(MkRig_AxisAngle({0, 0, 1}, f.fHeading));
        t0.push_back({f.vPlace.x, f.vPlace.y, 0});
        q1.push_back(MkAnim_BatRotation(perf.bat[i]));
        t1.push_back(perf.bat[i].vKnob);
    }
    AddRotations(&top, q0);
    AddTranslations(&top, t0);
    AddRotations(&bat, q1);
    AddTranslations(&bat, t1);
    a.bones = {top, bat};
    return a;
}

// Fills pOut step by step and stops at the first failure, so after a false answer its contents may
// be incomplete and pError holds the reason.
bool MkAnim_BuildContent(MkAnim_tContent* pOut, std::string* pError)
{
    std::vector<MkAnim_tAnimation> all;
    all.reserve(MKANIM_BODY_ANIMS + MKANIM_BAT_ANIMS);
    pOut->body.clear();
    for (int i = 0; i < MKANIM_BODY_ANIMS; ++i)
    {
        pOut->body.push_back(MkMot_Perform(i));
        all.push_back(MkAnim_BodyAnimation(i, pOut->body.back()));
    }
    // Each bat animation plays with the body animation that names it.
    std::vector<int> batBody(MKANIM_BAT_ANIMS, -1);
    for (int i = 0; i < MKANIM_BODY_ANIMS; ++i)
    {
        const int b = _aanimspec[static_cast<size_t>(i)].iBatAnim;
        // The first body animation naming a bat animation wins. 0 is not taken as a name, so bat
        // animation 0 is always the still one.
        if (b > 0 && b < MKANIM_BAT_ANIMS && batBody[b] < 0)
        {
            batBody[b] = i;
        }
    }
    for (int b = 0; b < MKANIM_BAT_ANIMS; ++b)
    {
        all.push_back(MkAnim_BatAnimation(b, batBody[b] >= 0 ? &pOut->body[batBody[b]] : nullptr));
    }
    MkAnim_tOptions options;
    if (!MkAnim_EncodeSet(all, options, &pOut->encoded, pError) ||
        !Verify(all, pOut->encoded, pError))
    {
        return false;
    }
    // These hold pointers into pOut->encoded, which must stay unchanged until both lists are
    // written. A body slot left null belongs to an animation with its own file.
    std::vector<const std::vector<uint8_t>*> body(MKANIM_BODY_ANIMS, nullptr);
    std::vector<const std::vector<uint8_t>*> bat(MKANIM_BAT_ANIMS, nullptr);
    pOut->onDemandNames.clear();
    pOut->onDemandFiles.clear();
    for (int i = 0; i < MKANIM_BODY_ANIMS; ++i)
    {
        const std::vector<uint8_t>& block = pOut->encoded.aBlocks[i];
        if (!MkAnim_IsOnDemand(i))
        {
            body[i] = &block;
            continue;
        }
        std::vector<uint8_t> file;
        if (!MkAnim_OnDemandFile(block, &file, pError) || file.size() > MKANIM_ON_DEMAND_BYTES)
        {
            *pError = std::string(_aanimspec[static_cast<size_t>(i)].strName) + ": " +
                      (file.size() > MKANIM_ON_DEMAND_BYTES ? "larger than the on-demand buffer"
                                                            : *pError);
            return false;
        }
        pOut->onDemandNames.push_back(std::string(_aanimspec[static_cast<size_t>(i)].strName) +
                                      ".bin");
        pOut->onDemandFiles.push_back(std::move(file));
    }
    for (int b = 0; b < MKANIM_BAT_ANIMS; ++b)
    {
        bat[b] = &pOut->encoded.aBlocks[MKANIM_BODY_ANIMS + b];
    }
    if (!ListFile(body, &pOut->bodyList, pError) || !ListFile(bat, &pOut->batList, pError))
    {
        return false;
    }
    if (MkAnim_PermanentBytes(*pOut) > MKANIM_PERMANENT_HEAP)
    {
        *pError = "the lists, codebooks, histogram and mirrored headers pass the permanent heap";
        return false;
    }
    return true;
}

// Each piece is rounded up to 16 bytes on its own, as 20 to 32, so the sum allows for padding
// between them. An empty codebook still counts as one word.
size_t MkAnim_PermanentBytes(const MkAnim_tContent& c)
{
    auto align16 = [](size_t n) { return (n + 15) / 16 * 16; };
    size_t u = align16(c.bodyList.size()) + align16(c.batList.size());
    for (const std::vector<uint32_t>& book : c.encoded.aGlobalCodebooks)
    {
        u += align16(std::max<size_t>(4, book.size() * 4));
    }
    u += align16(c.encoded.au32Histogram.size() * 4);
    return u + align16(sizeof(_ANIMDATA) * MKANIM_BODY_ANIMS) +
           align16(sizeof(_ANIMDATA) * MKANIM_BAT_ANIMS);
}

// Builds at the first call and returns the same object after that; the static keeps ownership. A
// failure is reported once and later calls answer null without trying again, because the flag is
// set before the build.
const MkAnim_tContent* MkAnim_SampleContent()
{
    static std::unique_ptr<MkAnim_tContent> s_content;
    static bool s_bTried = false;
    if (!s_bTried)
    {
        s_bTried = true;
        auto p = std::make_unique<MkAnim_tContent>();
        std::string error;
        if (MkAnim_BuildContent(p.get(), &error))
        {
            s_content = std::move(p);
        }
        else
        {
            std::fprintf(stderr, "mkdisc: animations: %s\n", error.c_str());
        }
    }
    return s_content.get();
}

// The codebook of one joint as little-endian words without a header. The joint must be a valid
// index, and an empty codebook gives an empty file.
std::vector<uint8_t> MkAnim_CodebookFile(const MkAnim_tContent& c, int iJoint)
{
    std::vector<uint8_t> out;
    for (uint32_t u : c.encoded.aGlobalCodebooks[static_cast<size_t>(iJoint)])
    {
        Le_Append32(&out, u);
    }
    return out;
}

// The same plain word format, for the one timing histogram that the whole set shares.
std::vector<uint8_t> MkAnim_HistogramFile(const MkAnim_tContent& c)
{
    std::vector<uint8_t> out;
    for (uint32_t u : c.encoded.au32Histogram)
    {
        Le_Append32(&out, u);
    }
    return out;
}
