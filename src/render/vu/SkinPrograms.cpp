// Skinned-mesh transform and strip programs, computed in single precision in the order the
// hardware programs use.
#include "src/render/vu/SkinPrograms.h"

#include "platform/gs/Gs.h"
#include "platform/kernel/Diag.h"
#include "src/render/vu/VuPrograms.h"

#include <emmintrin.h>  // SSE2: every x86-64 has it

#include <bit>
#include <cstring>

namespace
{

// The units' data memories (fixed for the run), wrapped at their sizes as the units address.
Gs_tQword* const _apVuMem[2] = {Vu_Mem(VU0), Vu_Mem(VU1)};
inline Gs_tQword& _Q(Vu_eUnit u, uint32_t addr)
{
    return _apVuMem[u][addr & (u == VU0 ? VU0_MEM_QWORDS - 1 : VU1_MEM_QWORDS - 1)];
}

uint32_t _Lane(const Gs_tQword& q, int i)
{
    return static_cast<uint32_t>((i < 2 ? q.lo : q.hi) >> ((i & 1) * 32));
}
float _F(const Gs_tQword& q, int i)
{
    return std::bit_cast<float>(_Lane(q, i));
}
void _SetLane(Gs_tQword& q, int i, uint32_t v)
{
    uint64_t& half = i < 2 ? q.lo : q.hi;
    const int shift = (i & 1) * 32;
    half = (half & ~(uint64_t{0xFFFFFFFF} << shift)) | (uint64_t{v} << shift);
}
Gs_tQword _Floats(float a, float b, float c, float d)
{
    Gs_tQword q = {0, 0};
    _SetLane(q, 0, std::bit_cast<uint32_t>(a));
    _SetLane(q, 1, std::bit_cast<uint32_t>(b));
    _SetLane(q, 2, std::bit_cast<uint32_t>(c));
    _SetLane(q, 3, std::bit_cast<uint32_t>(d));
    return q;
}

// Float to integer as the units convert: truncation, saturating, NaN to 0.
int32_t _FtoI(float f)
{
    if (!(f == f))
        return 0;
    if (f >= 2147483520.0f)
        return 0x7FFFFFFF;
    if (f <= -2147483648.0f)
        return static_cast<int32_t>(0x80000000u);
    return static_cast<int32_t>(f);
}

// A unit's walk over its run list: the matrix of the current entry and the packs left in it.
struct _tRun
{
    uint32_t entry;
    uint32_t left;
    uint32_t matAddr;
};

uint32_t _RunEntry(Vu_eUnit u, uint32_t k)
{
    return _Lane(_Q(u, VUSKIN_RUNLIST + k / 4), static_cast<int>(k % 4)) & 0xFFFF;
}

void _RunStart(Vu_eUnit u, _tRun& r)
{
    const uint32_t e = _RunEntry(u, 0);
    r = {0, (e >> 8) + 1, e & 0xFF};
}

void _RunAdvance(Vu_eUnit u, _tRun& r)
{
    if (--r.left != 0)
        return;
    ++r.entry;
    const uint32_t e = _RunEntry(u, r.entry);
    r.left = (e >> 8) + 1;
    r.matAddr = e & 0xFF;
}

// Transforms and lights the four vertices of `pack` of unit u with the run matrix at matAddr:
// two quadwords per vertex into out (position record, colour record). The pack holds the four
// vertices lane by lane, so they are worked on side by side, each lane in the same single-
// precision steps and order as one vertex alone.
void _TransformPack(Vu_eUnit u, uint32_t pack, uint32_t matAddr, uint32_t alpha, Gs_tQword* out)
{
    const Gs_tQword* light = &_Q(VU0, VUSKIN_LIGHTING);
    const Gs_tQword l0 = light[0], l1 = light[1], l2 = light[2];
    const Gs_tQword RX = _Q(u, matAddr), RY = _Q(u, matAddr + 1), RW = _Q(u, matAddr + 2),
                    D = _Q(u, matAddr + 3), H = _Q(u, matAddr + 4);
    const uint32_t base = VUSKIN_PACKS + 6 * pack;
    __m128 p[6];
    for (uint32_t i = 0; i < 6; ++i)
        p[i] =
            _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&_Q(u, base + i))));
    const float gScale = _F(l1, 2), depthShift = _F(l1, 3);
    const float aH[3] = {_F(l0, 0), _F(l0, 2), _F(l1, 0)};
    const float aB[3] = {_F(l0, 1), _F(l0, 3), _F(l1, 1)};
    const float aD[3] = {_F(l2, 0), _F(l2, 1), _F(l2, 2)};
    // row . (x, y, z, 1), summed left to right.
    auto dot4 = [](const Gs_tQword& row, __m128 x, __m128 y, __m128 z)
    {
        __m128 r = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(_F(row, 0)), x),
                              _mm_mul_ps(_mm_set1_ps(_F(row, 1)), y));
        r = _mm_add_ps(r, _mm_mul_ps(_mm_set1_ps(_F(row, 2)), z));
        return _mm_add_ps(r, _mm_set1_ps(_F(row, 3)));
    };
    // a where mask, else b.
    auto select = [](__m128 mask, __m128 a, __m128 b)
    { return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b)); };
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 X = dot4(RX, p[0], p[1], p[2]);
    const __m128 Y = dot4(RY, p[0], p[1], p[2]);
    __m128 W = dot4(RW, p[0], p[1], p[2]);
    W = select(_mm_cmpge_ps(W, one), W, one);  // NaN too
    const __m128 Q = _mm_div_ps(one, W);
    const __m128 centre = _mm_set1_ps(526336.0f);
    const __m128 sx = _mm_add_ps(centre, _mm_mul_ps(X, Q));
    const __m128 sy = _mm_add_ps(centre, _mm_mul_ps(Y, Q));
    const __m128 zf = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(gScale), Q), _mm_set1_ps(depthShift));
    __m128 d = dot4(D, p[3], p[4], p[5]);
    d = _mm_and_ps(_mm_cmpgt_ps(d, _mm_setzero_ps()), d);  // not above 0 (or NaN): 0
    const __m128 k = dot4(H, p[3], p[4], p[5]);
    const __m128 top = _mm_set1_ps(255.0f);
    __m128i rgb = _mm_setzero_si128();
    for (int c = 0; c < 3; ++c)
    {
        __m128 col = _mm_add_ps(_mm_add_ps(_mm_set1_ps(aB[c]), _mm_mul_ps(_mm_set1_ps(aH[c]), k)),
                                _mm_mul_ps(_mm_set1_ps(aD[c]), d));
        col = select(_mm_cmplt_ps(col, top), col, top);  // NaN too
        // Below 255 and never NaN, so truncation matches the unit's (too low: 0x80000000).
        const __m128i b = _mm_and_si128(_mm_cvttps_epi32(col), _mm_set1_epi32(0xFF));
        rgb = _mm_or_si128(rgb, _mm_slli_epi32(b, 8 * c));
    }
    alignas(16) float aSx[4], aSy[4], aZ[4];
    alignas(16) uint32_t aRgb[4];
    _mm_store_ps(aSx, sx);
    _mm_store_ps(aSy, sy);
    _mm_store_ps(aZ, zf);
    _mm_store_si128(reinterpret_cast<__m128i*>(aRgb), rgb);
    for (int v = 0; v < 4; ++v)
    {
        const int32_t z = _FtoI(aZ[v]);
        const uint32_t sxBits = std::bit_cast<uint32_t>(aSx[v]),
                       syBits = std::bit_cast<uint32_t>(aSy[v]);
        out[2 * v] = _Floats(aSx[v], aSy[v], aSx[v], aSy[v]);
        out[2 * v + 1] = {aRgb[v] | ((alpha & 0xFF) << 24) |
                              (uint64_t{std::bit_cast<uint32_t>(1.0f)} << 32),
                          (sxBits & 0xFFFF) | ((syBits & 0xFFFF) << 16) |
                              (uint64_t{static_cast<uint32_t>(z)} << 32)};
    }
}

constexpr uint32_t MAX_PACKS = 16;  // per unit

std::vector<Gs_tQword>* _pGifLog = nullptr;

// ---- Transform ----
// Unit-0 state: x step, y and z unit 0's run (entry, packs left), w its matrix address.

void _Unit1Transform()
{
    const Gs_tQword control = _Q(VU0, VUSKIN_CONTROL);
    uint32_t steps = _Lane(control, 0);
    if (steps > MAX_PACKS)
    {
        DIAG("transform of %u packs per unit cut to %u", steps, MAX_PACKS);
        steps = MAX_PACKS;
    }
    const uint32_t alpha = _Lane(control, 1);
    _tRun run;
    _RunStart(VU1, run);
    Gs_tQword out[8];
    for (uint32_t m = 0; m < steps; ++m)
    {
        _TransformPack(VU1, m, run.matAddr, alpha, out);
        for (uint32_t i = 0; i < 8; ++i)
            _Q(VU1, VUSKIN_VU1_RESULTS + 8 * m + i) = out[i];
        _RunAdvance(VU1, run);
    }
    // Unit 0 starts its own walk at its first step.
    _Q(VU0, VUSKIN_STATE) = {0, 0};
}

void _Unit0TransformStep()
{
    Gs_tQword& state = _Q(VU0, VUSKIN_STATE);
    const uint32_t step = _Lane(state, 0) % MAX_PACKS;
    _tRun run;
    if (step == 0)
        _RunStart(VU0, run);
    else
        run = {_Lane(state, 1), _Lane(state, 2), _Lane(state, 3)};
    const Gs_tQword control = _Q(VU0, VUSKIN_CONTROL);
    Gs_tQword out[8];
    _TransformPack(VU0, step, run.matAddr, _Lane(control, 1), out);
    for (uint32_t i = 0; i < 8; ++i)
    {
        _Q(VU0, VUSKIN_RESULT + i) = out[i];
        _Q(VU0, VUSKIN_RESULT + 8 + i) = _Q(VU1, VUSKIN_VU1_RESULTS + 8 * step + i);
    }
    _RunAdvance(VU0, run);
    _SetLane(state, 0, step + 1);
    _SetLane(state, 1, run.entry);
    _SetLane(state, 2, run.left);
    _SetLane(state, 3, run.matAddr);
}

// ---- Strip ----
// Strip state: VUSKIN_STATE + 1 (x records done, y packet write address, z class of the strip
// vertex before, w strip vertices so far); VUSKIN_STATE + 2 the screen values of the last two
// strip vertices (x1, y1, x2, y2).
constexpr uint32_t TAG_EOP = VUSKIN_GIFTAGS + 16;
constexpr uint32_t TAG_PRIM = VUSKIN_GIFTAGS + 18;
constexpr uint32_t CLASS_NONE = 55;
constexpr uint32_t STRIP_PACKET_END = VU1_MEM_QWORDS - 1;  // last quadword stays free

void _Unit1StripStart()
{
    const Gs_tQword base = _Q(VU0, VUSKIN_STRIP_BASE);
    const uint32_t buffBase = _Lane(base, 0);
    _Q(VU1, buffBase) = _Q(VU1, TAG_PRIM);
    _Q(VU1, buffBase + 1) = _Q(VU1, TAG_PRIM + 1);
    // A submesh drawn untextured under the atomic's textured table.
    if (_Lane(base, 2) != 0)
        _Q(VU1, buffBase + 1).lo = VUSKIN_PRIM_UNTEXTURED;
    Gs_tQword& s = _Q(VU0, VUSKIN_STATE + 1);
    s = {0, 0};
    _SetLane(s, 1, buffBase + 2);
    _Q(VU0, VUSKIN_STATE + 2) = {0, 0};
}

void _Unit0StripRecord()
{
    const uint32_t buffBase = _Lane(_Q(VU0, VUSKIN_STRIP_BASE), 0);
    const uint32_t nRecords = _Lane(_Q(VU0, VUSKIN_STRIP_BASE), 1);
    Gs_tQword& s = _Q(VU0, VUSKIN_STATE + 1);
    Gs_tQword& hist = _Q(VU0, VUSKIN_STATE + 2);
    uint32_t done = _Lane(s, 0), wp = _Lane(s, 1), prevClass = _Lane(s, 2), n = _Lane(s, 3);
    if (wp + 9 + 2 > STRIP_PACKET_END)
    {
        DIAG("strip packet at %u records no longer fits unit-1 memory; record skipped", done);
        return;
    }
    const Gs_tQword invArea = _Q(VU0, VUSKIN_STRIP_INVAREA);
    const Gs_tQword texOffset = _Q(VU0, VUSKIN_STRIP_TEXOFFSET);
    float x1 = _F(hist, 0), y1 = _F(hist, 1), x2 = _F(hist, 2), y2 = _F(hist, 3);
    uint32_t aClass[4];
    for (int i = 0; i < 4; ++i)
    {
        const Gs_tQword pos = _Q(VU0, VUSKIN_STRIP_POS + i);
        const float x = _F(pos, 0), y = _F(pos, 1);
        float m = 0.0f;
        if (n >= 2)
        {
            const float ex = x - x1, ey = y - y1;    // e_k
            const float fx = x1 - x2, fy = y1 - y2;  // e_(k-1)
            m = (ex * fy - ey * fx) * _F(invArea, i);
        }
        aClass[i] = SkinPrograms_Class(m);
        x2 = x1;
        y2 = y1;
        x1 = x;
        y1 = y;
        ++n;
    }
    uint32_t b1 = 0, b2 = 0;
    SkinPrograms_TagEntries(prevClass, aClass, &b1, &b2);
    if (_Lane(_Q(VU0, VUSKIN_STRIP_BASE), 2) != 0)
    {
        b1 |= VUSKIN_TAG_NO_TEXTURE;
        b2 |= VUSKIN_TAG_NO_TEXTURE;
    }
    const Gs_tQword t1 = _Q(VU1, VUSKIN_GIFTAGS + b1);
    const Gs_tQword t2 = _Q(VU1, VUSKIN_GIFTAGS + b2);
    _Q(VU1, wp++) = {t1.lo, (t1.hi & 0xFFFFFFFFull) | (t2.hi & 0xFFFFFFFF00000000ull)};
    for (int i = 0; i < 4; ++i)
    {
        const uint64_t tex0 = _Q(VU0, VUSKIN_TEX0_TABLE + aClass[i] - 54).lo;
        const Gs_tQword st = _Q(VU0, VUSKIN_STRIP_TEX + i);
        const float S = _F(st, 2) + _F(texOffset, 2);
        const float T = _F(st, 3) + _F(texOffset, 3);
        _Q(VU1, wp++) = {tex0,
                         std::bit_cast<uint32_t>(S) | (uint64_t{std::bit_cast<uint32_t>(T)} << 32)};
        _Q(VU1, wp++) = _Q(VU0, VUSKIN_STRIP_COLOUR + i);
    }
    hist = _Floats(x1, y1, x2, y2);
    ++done;
    if (done >= nRecords)
    {
        _Q(VU1, wp) = _Q(VU1, TAG_EOP);
        _Q(VU1, wp + 1) = _Q(VU1, TAG_EOP + 1);
        wp += 2;
        if (_pGifLog != nullptr)
            _pGifLog->insert(_pGifLog->end(), &_Q(VU1, buffBase), &_Q(VU1, wp));
        Vu_XgKick(buffBase);
    }
    _SetLane(s, 0, done);
    _SetLane(s, 1, wp);
    _SetLane(s, 2, aClass[3]);
    _SetLane(s, 3, n);
}

}  // namespace

void SkinPrograms_TagEntries(uint32_t prevClass, const uint32_t aClass[4], uint32_t* pB1,
                             uint32_t* pB2)
{
    *pB1 = (aClass[0] == prevClass ? 1 : 0) + (aClass[1] == aClass[0] ? 4 : 0) +
           (aClass[1] == CLASS_NONE ? 2 : 0) + (aClass[0] == CLASS_NONE ? 8 : 0);
    *pB2 = (aClass[2] == aClass[1] ? 4 : 0) + (aClass[2] == CLASS_NONE ? 2 : 0) +
           (aClass[3] == aClass[2] ? 1 : 0) + (aClass[3] == CLASS_NONE ? 8 : 0);
}

void SkinPrograms_SetGifLog(std::vector<Gs_tQword>* pLog)
{
    _pGifLog = pLog;
}

std::vector<Gs_tQword>* SkinPrograms_GifLog()
{
    return _pGifLog;
}

uint32_t SkinPrograms_Class(float m)
{
    constexpr float kLow = 1.0f / 131072.0f;  // 2^-17
    if (!(m > kLow))
        m = kLow;
    if (m > 1.0f)
        m = 1.0f;
    return std::bit_cast<uint32_t>(m) >> 24;
}

void SkinPrograms_Unit0(Vu_eUnit unit, uint32_t startAddr, const Vif_tRegs& regs)
{
    (void)unit;
    (void)regs;
    if (startAddr == VU0PROGRAM_STRIP)
        _Unit0StripRecord();
    else if (startAddr == VU0PROGRAM_TRANSFORM)
        _Unit0TransformStep();
    else
        DIAG("VU0Program has no routine at 0x%X", startAddr);
}

void SkinPrograms_Unit1(Vu_eUnit unit, uint32_t startAddr, const Vif_tRegs& regs)
{
    (void)unit;
    (void)regs;
    if (startAddr == VU1PROGRAM_STRIP)
        _Unit1StripStart();
    else if (startAddr == VU1PROGRAM_TRANSFORM)
        _Unit1Transform();
    else
        DIAG("VU1Program has no routine at 0x%X", startAddr);
}
