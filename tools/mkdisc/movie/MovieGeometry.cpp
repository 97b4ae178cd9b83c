// Convex pieces by ear clipping, then merging neighbours while their union stays convex.

#include "tools/mkdisc/movie/MovieGeometry.h"

#include <algorithm>

namespace
{

int64_t _Cross(MkGeo_tPoint o, MkGeo_tPoint a, MkGeo_tPoint b)
{
    return int64_t(a.x - o.x) * (b.y - o.y) - int64_t(a.y - o.y) * (b.x - o.x);
}

int _Sign(int64_t v)
{
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

bool _OnSegment(MkGeo_tPoint a, MkGeo_tPoint b, MkGeo_tPoint p)
{
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

bool _SegmentsMeet(MkGeo_tPoint a, MkGeo_tPoint b, MkGeo_tPoint c, MkGeo_tPoint d)
{
    const int d1 = _Sign(_Cross(c, d, a)), d2 = _Sign(_Cross(c, d, b));
    const int d3 = _Sign(_Cross(a, b, c)), d4 = _Sign(_Cross(a, b, d));
    if (d1 * d2 < 0 && d3 * d4 < 0)
        return true;
    return (d1 == 0 && _OnSegment(c, d, a)) || (d2 == 0 && _OnSegment(c, d, b)) ||
           (d3 == 0 && _OnSegment(a, b, c)) || (d4 == 0 && _OnSegment(a, b, d));
}

// The outline with each curve replaced by four straight steps.
std::vector<MkGeo_tPoint> _Flatten(const MkGeo_tOutline& o)
{
    std::vector<MkGeo_tPoint> v;
    const size_t n = o.points.size();
    for (size_t i = 0; i < n; ++i)
    {
        const MkGeo_tPoint from = o.points[(i + n - 1) % n];
        const MkGeo_tPoint to = o.points[i];
        if (i > 0 || n > 0)
        {
            const MkGeo_tControl& c = o.controls[i];
            if (c.bCurve)
                for (int k = 1; k < 4; ++k)
                {
                    const double t = k / 4.0, u = 1 - t;
                    v.push_back({int(u * u * from.x + 2 * u * t * c.point.x + t * t * to.x + 0.5),
                                 int(u * u * from.y + 2 * u * t * c.point.y + t * t * to.y + 0.5)});
                }
        }
        v.push_back(to);
    }
    // Drop repeated points.
    std::vector<MkGeo_tPoint> out;
    for (const MkGeo_tPoint& p : v)
        if (out.empty() || !(out.back() == p))
            out.push_back(p);
    while (out.size() > 1 && out.front() == out.back())
        out.pop_back();
    return out;
}

bool _SelfCrossing(const std::vector<MkGeo_tPoint>& v)
{
    const size_t n = v.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
        {
            if (j == i + 1 || (i == 0 && j == n - 1))
                continue;  // neighbours share a point
            if (_SegmentsMeet(v[i], v[(i + 1) % n], v[j], v[(j + 1) % n]))
                return true;
        }
    return false;
}

bool _InTriangle(MkGeo_tPoint a, MkGeo_tPoint b, MkGeo_tPoint c, MkGeo_tPoint p)
{
    const int64_t d1 = _Cross(a, b, p), d2 = _Cross(b, c, p), d3 = _Cross(c, a, p);
    const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

}  // namespace

void MkGeo_tOutline::Line(MkGeo_tPoint p)
{
    if (!points.empty() && points.back() == p)
        return;
    if (!points.empty() && points.front() == p)
    {
        controls[0] = {false, {0, 0}};
        return;  // back at the start: the closing edge
    }
    points.push_back(p);
    controls.push_back({false, {0, 0}});
}

void MkGeo_tOutline::Curve(MkGeo_tPoint control, MkGeo_tPoint p)
{
    if (!points.empty() && points.front() == p)
    {
        controls[0] = {true, control};
        return;
    }
    points.push_back(p);
    controls.push_back({true, control});
}

MkGeo_tOutline MkGeo_Rect(int x, int y, int w, int h, int r)
{
    MkGeo_tOutline o;
    if (r <= 0)
    {
        o.Line({x, y});
        o.Line({x + w, y});
        o.Line({x + w, y + h});
        o.Line({x, y + h});
        return o;
    }
    o.Line({x + r, y});
    o.Line({x + w - r, y});
    o.Curve({x + w, y}, {x + w, y + r});
    o.Line({x + w, y + h - r});
    o.Curve({x + w, y + h}, {x + w - r, y + h});
    o.Line({x + r, y + h});
    o.Curve({x, y + h}, {x, y + h - r});
    o.Line({x, y + r});
    o.Curve({x, y}, {x + r, y});
    return o;
}

int64_t MkGeo_Area2(const std::vector<MkGeo_tPoint>& v)
{
    int64_t a = 0;
    for (size_t i = 0; i < v.size(); ++i)
    {
        const MkGeo_tPoint& p = v[i];
        const MkGeo_tPoint& q = v[(i + 1) % v.size()];
        a += int64_t(p.x) * q.y - int64_t(q.x) * p.y;
    }
    return a;
}

bool MkGeo_IsConvex(const std::vector<MkGeo_tPoint>& v)
{
    int sign = 0;
    const size_t n = v.size();
    for (size_t i = 0; i < n; ++i)
    {
        const int s = _Sign(_Cross(v[i], v[(i + 1) % n], v[(i + 2) % n]));
        if (s == 0)
            continue;
        if (sign != 0 && s != sign)
            return false;
        sign = s;
    }
    return true;
}

bool MkGeo_ConvexPieces(const MkGeo_tOutline& outline, std::vector<MkGeo_tOutline>* pPieces,
                        std::string* pWhy)
{
    pPieces->clear();
    std::vector<MkGeo_tPoint> v = _Flatten(outline);
    if (v.size() >= 3 && _SelfCrossing(v))
    {
        *pWhy = "a self-crossing filled outline";
        return false;
    }
    if (v.size() < 3 || MkGeo_Area2(v) == 0)
    {
        *pWhy = "a filled outline of no area";
        return false;
    }
    if (MkGeo_IsConvex(v))
    {
        pPieces->push_back(outline);
        return true;
    }
    // Ear clipping over a counter-clockwise copy (positive area).
    if (MkGeo_Area2(v) < 0)
        std::reverse(v.begin(), v.end());
    std::vector<int> idx(v.size());
    for (size_t i = 0; i < v.size(); ++i)
        idx[i] = int(i);
    std::vector<std::vector<int>> polys;
    while (idx.size() > 3)
    {
        const size_t n = idx.size();
        bool bCut = false;
        for (size_t i = 0; i < n && !bCut; ++i)
        {
            const int a = idx[(i + n - 1) % n], b = idx[i], c = idx[(i + 1) % n];
            if (_Cross(v[size_t(a)], v[size_t(b)], v[size_t(c)]) <= 0)
                continue;
            bool bEmpty = true;
            for (int k : idx)
                if (k != a && k != b && k != c &&
                    _InTriangle(v[size_t(a)], v[size_t(b)], v[size_t(c)], v[size_t(k)]))
                {
                    bEmpty = false;
                    break;
                }
            if (!bEmpty)
                continue;
            polys.push_back({a, b, c});
            idx.erase(idx.begin() + long(i));
            bCut = true;
        }
        if (!bCut)
        {
            *pWhy = "a filled outline that cannot be split";
            return false;
        }
    }
    polys.push_back(idx);
    // Merge pieces that share an edge while the union stays convex.
    for (bool bMerged = true; bMerged;)
    {
        bMerged = false;
        for (size_t p = 0; p < polys.size() && !bMerged; ++p)
            for (size_t q = p + 1; q < polys.size() && !bMerged; ++q)
            {
                const std::vector<int>& A = polys[p];
                const std::vector<int>& B = polys[q];
                for (size_t i = 0; i < A.size() && !bMerged; ++i)
                {
                    const int a0 = A[i], a1 = A[(i + 1) % A.size()];
                    for (size_t j = 0; j < B.size(); ++j)
                    {
                        if (B[j] != a1 || B[(j + 1) % B.size()] != a0)
                            continue;
                        // A from a1 round to a0, then B from a0 round to a1 (exclusive).
                        std::vector<int> u;
                        for (size_t k = 0; k < A.size(); ++k)
                            u.push_back(A[(i + 1 + k) % A.size()]);
                        for (size_t k = 2; k < B.size(); ++k)
                            u.push_back(B[(j + k) % B.size()]);
                        std::vector<MkGeo_tPoint> pts;
                        for (int k : u)
                            pts.push_back(v[size_t(k)]);
                        if (!MkGeo_IsConvex(pts))
                            break;
                        polys[p] = u;
                        polys.erase(polys.begin() + long(q));
                        bMerged = true;
                        break;
                    }
                }
            }
    }
    for (const std::vector<int>& poly : polys)
    {
        MkGeo_tOutline o;
        for (int k : poly)
            o.Line(v[size_t(k)]);
        pPieces->push_back(o);
    }
    return true;
}
