#include "src/render/vu/CustomFXPRS.h"

#include "platform/gs/Gif.h"
#include "platform/gs/Vif.h"
#include "platform/kernel/Diag.h"
#include "src/render/vu/SkinPrograms.h"

#include <bit>

namespace
{

uint32_t _Lane(const Gs_tQword& q, int i)
{
    return static_cast<uint32_t>((i < 2 ? q.lo : q.hi) >> ((i & 1) * 32));
}
float _F(const Gs_tQword& q, int i)
{
    return std::bit_cast<float>(_Lane(q, i));
}
Gs_tQword _Q(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    return {a | (uint64_t{b} << 32), c | (uint64_t{d} << 32)};
}

struct _tVertex
{
    float sx, sy;  // GS pixels
    uint32_t z;
    bool bVisible;  // in front of the camera and inside the GS coordinate space
    Gs_tQword st, rgba;
};

_tVertex _Project(uint32_t top, uint32_t i, float zShift)
{
    const Gs_tQword pos = Vu_Qword(VU1, top + 1 + 3 * i);
    const Gs_tQword tex = Vu_Qword(VU1, top + 2 + 3 * i);
    const Gs_tQword col = Vu_Qword(VU1, top + 3 + 3 * i);
    const float x = _F(pos, 0), y = _F(pos, 1), z = _F(pos, 2);
    float out[4];
    for (int r = 0; r < 4; ++r)
    {
        const Gs_tQword row = Vu_Qword(VU1, static_cast<uint32_t>(r));
        out[r] = _F(row, 0) * x + _F(row, 1) * y + _F(row, 2) * z + _F(row, 3);
    }
    _tVertex v;
    v.bVisible = out[3] > 0.0f;
    const float q = v.bVisible ? 1.0f / out[3] : 0.0f;
    v.sx = out[0] * q;
    v.sy = out[1] * q;
    v.bVisible = v.bVisible && v.sx >= 0.0f && v.sx < 4096.0f && v.sy >= 0.0f && v.sy < 4096.0f;
    const float zf = out[2] * q + zShift;
    v.z = !(zf > 0.0f) ? 0u : zf >= 16777215.0f ? 0xFFFFFFu : static_cast<uint32_t>(zf);
    v.st = _Q(_Lane(tex, 0), _Lane(tex, 1), std::bit_cast<uint32_t>(1.0f), 0);
    v.rgba = col;
    return v;
}

Gs_tQword _Xyzf(const _tVertex& v, bool bNoDraw)
{
    const uint32_t x = static_cast<uint32_t>(v.sx * 16.0f) & 0xFFFF;
    const uint32_t y = static_cast<uint32_t>(v.sy * 16.0f) & 0xFFFF;
    return _Q(x, y, v.z << 4, (255u << 4) | (bNoDraw ? 0x8000u : 0u));
}

}  // namespace

void CustomFXPRS_Run(Vu_eUnit unit, uint32_t startAddr, const Vif_tRegs& regs)
{
    (void)startAddr;
    if (unit != VU1)
        return;
    const uint32_t top = regs.top;
    uint32_t n = _Lane(Vu_Qword(VU1, top), 0) & ~3u;
    if (n > CUSTOMFXPRS_MAX_VERTICES)
    {
        DIAG("stadium program buffer of %u vertices cut to %u", n, CUSTOMFXPRS_MAX_VERTICES);
        n = CUSTOMFXPRS_MAX_VERTICES;
    }
    const float zShift = _F(Vu_Qword(VU1, CUSTOMFXPRS_DEPTH), 2);
    const Gs_tQword tag = Vu_Qword(VU1, CUSTOMFXPRS_GIFTAG);
    uint32_t out = CUSTOMFXPRS_PACKET + 1;
    uint32_t nTriangles = 0, maxClass = 0;
    bool bTriangles = false;
    for (uint32_t g = 0; g < n; g += 4)
    {
        _tVertex v[4];
        for (uint32_t k = 0; k < 4; ++k)
            v[k] = _Project(top, g + k, zShift);
        if (_Lane(Vu_Qword(VU1, top + 2 + 3 * g), 2) == CUSTOMFXPRS_TRIANGLES)
            bTriangles = true;
        // The inverse-area terms carry the winding: i2's w lane for (i0, i1, i2), i3's for
        // (i1, i2, i3).
        const float aR[2] = {_F(Vu_Qword(VU1, top + 2 + 3 * (g + 2)), 3),
                             _F(Vu_Qword(VU1, top + 2 + 3 * (g + 3)), 3)};
        const bool bSecond =
            !(bTriangles &&
              Vu_Qword(VU1, top + 1 + 3 * (g + 3)).lo == Vu_Qword(VU1, top + 1 + 3 * (g + 2)).lo &&
              Vu_Qword(VU1, top + 1 + 3 * (g + 3)).hi == Vu_Qword(VU1, top + 1 + 3 * (g + 2)).hi);
        for (uint32_t t = 0; t < (bSecond ? 2u : 1u); ++t)
        {
            const _tVertex& a = v[t];
            const _tVertex& b = v[t + 1];
            const _tVertex& c = v[t + 2];
            if (!a.bVisible || !b.bVisible || !c.bVisible)
                continue;  // outside the clip volume: dropped whole
            const float m =
                (a.sx * (b.sy - c.sy) + b.sx * (c.sy - a.sy) + c.sx * (a.sy - b.sy)) * aR[t];
            const uint32_t cls = SkinPrograms_Class(m);
            if (cls > maxClass)
                maxClass = cls;
            const uint64_t tex0 = Vu_Qword(VU1, CUSTOMFXPRS_TEX0_TABLE + cls - 54).lo;
            Vu_Qword(VU1, out++) = a.st;
            Vu_Qword(VU1, out++) = a.rgba;
            Vu_Qword(VU1, out++) = _Xyzf(a, false);
            Vu_Qword(VU1, out++) = b.st;
            Vu_Qword(VU1, out++) = b.rgba;
            Vu_Qword(VU1, out++) = _Xyzf(b, false);
            Vu_Qword(VU1, out++) = {tex0, 0};
            Vu_Qword(VU1, out++) = c.st;
            Vu_Qword(VU1, out++) = c.rgba;
            Vu_Qword(VU1, out++) = _Xyzf(c, m < 0.0f);  // a back-facing triangle is not drawn
            ++nTriangles;
        }
    }
    if (maxClass >= 62)
    {
        // Entry ((vuData[1] & 3) << 2) | (vuData[1] >> 2) of the usage table.
        const Gs_tQword vu = Vu_Qword(VU1, CUSTOMFXPRS_VUDATA);
        const uint32_t vu1 = _Lane(vu, 1);
        Gs_tQword& word = Vu_Qword(VU1, CUSTOMFXPRS_USAGE + (vu1 & 3));
        const int lane = static_cast<int>((vu1 >> 2) & 3);
        const uint32_t bits = _Lane(word, lane) | (_Lane(vu, 0) & 0xFFFF);
        uint64_t& half = lane < 2 ? word.lo : word.hi;
        const int shift = (lane & 1) * 32;
        half = (half & ~(uint64_t{0xFFFFFFFF} << shift)) | (uint64_t{bits} << shift);
    }
    if (nTriangles == 0)
        return;
    // The kit's tag with this run's loop count and EOP.
    Vu_Qword(VU1, CUSTOMFXPRS_PACKET) = {(tag.lo & ~uint64_t{0xFFFF}) | nTriangles | 0x8000u,
                                         tag.hi};
    Vu_XgKick(CUSTOMFXPRS_PACKET);
}
