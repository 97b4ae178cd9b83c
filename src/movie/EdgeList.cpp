// The edge list: one outline at a time, tessellated or stroked into a mesh.

#include <cmath>

#include "src/movie/Mesh.h"

// Collects one outline of points and turns it into vertices and CMesh indices. An outline starts
// with Init, takes texture, colours and UVs from the setters, and grows through AddPoint and
// AddCurve. CloseEdge must come before Trianglate, which fills closed outlines only; AddThinLine
// and AddThickLine stroke the same points, and AddRect works without them. Settings stay in the
// list until set again, and Init leaves the UVs as they were. When the vertex pool cannot hold a
// primitive, it is left out whole and the mesh's bFull is set.
CEdgeList theEdgeList;

namespace
{

constexpr RwRGBA _kWhite = {255, 255, 255, 255};
constexpr RwV2d _kUV0 = {0.0f, 0.0f};
// Curve halving stops here: a curve of any length gets at most 33 points.
constexpr float _kMinCurveStep = 1.0f / 64.0f;

float _Dist2(const Vector2_structVector& p, const Vector2_structVector& q)
{
    const float dx = p.fX - q.fX, dy = p.fY - q.fY;
    return dx * dx + dy * dy;
}

Vector2_structVector _Bezier(const Vector2_structVector& a, const Vector2_structVector& b,
                             const Vector2_structVector& c, float s)
{
    const Vector2_structVector p1 = {a.fX + s * (b.fX - a.fX), a.fY + s * (b.fY - a.fY)};
    const Vector2_structVector p2 = {b.fX + s * (c.fX - b.fX), b.fY + s * (c.fY - b.fY)};
    return {p1.fX + s * (p2.fX - p1.fX), p1.fY + s * (p2.fY - p1.fY)};
}

Vector2_structVector _Add(const Vector2_structVector& p, const Vector2_structVector& q)
{
    return {p.fX + q.fX, p.fY + q.fY};
}

Vector2_structVector _Sub(const Vector2_structVector& p, const Vector2_structVector& q)
{
    return {p.fX - q.fX, p.fY - q.fY};
}

}  // namespace

void CEdgeList::Init()
{
    // An empty list has pLastPoint one slot before pFirstPoint. AddPoint advances before it
    // stores, so aPoints[0] never holds a point.
    pFirstPoint = aPoints + 1;
    pLastPoint = aPoints;
    aColors[0] = _kWhite;
    iColorCnt = 1;
    bClosed = 0;
    pTexture = nullptr;
    iDropped = 0;
}

void CEdgeList::SetPriority(unsigned char flag)
{
    ClPs22d::setPriority(flag);
}

void CEdgeList::AddPoint(const Vector2_structVector* p)
{
    // The limit is on the array slot, not the point count, so the side outlines of AddThickLine
    // share the room with the path stored before them.
    if (pLastPoint >= aPoints + EList_kMaxPoints)
    {
        ++iDropped;
        return;
    }
    *++pLastPoint = *p;
}

void CEdgeList::AddCurve(const Vector2_structVector* pA, const Vector2_structVector* pB,
                         const Vector2_structVector* pC)
{
    a = *pA;
    b = *pB;
    c = *pC;
    float t = 0.25f;
    // Halves t until the curve's point at t lies less than two units from its start. From (0, 0)
    // over (10, 0) to (20, 0) the distances are 5, 2.5 and 1.25, so t ends at 1/16, step is 1/8
    // and 9 points follow.
    while (t > _kMinCurveStep && _Dist2(a, _Bezier(a, b, c, t)) >= 4.0f)
        t *= 0.5f;
    const float step = 2.0f * t;
    // The step is a power of two from 1/32 to 1/2, so s reaches 1.0 exactly and the end point is
    // not skipped.
    for (float s = 0.0f; s <= 1.0f; s += step)
    {
        const Vector2_structVector p = _Bezier(a, b, c, s);
        AddPoint(&p);
    }
}

void CEdgeList::SetUV(const RwV2d* pRef, const RwV2d* pUV0, const RwV2d* pUV1, const RwV2d* pUV2,
                      const RwV2d* pUV3)
{
    vUpperLeft = pRef != nullptr ? *pRef : RwV2d{0.0f, 0.0f};
    aUV[0] = *pUV0;
    aUV[1] = *pUV1;
    aUV[2] = *pUV2;
    aUV[3] = *pUV3;
}

void CEdgeList::SetSolidColor(const RwRGBA* pColor)
{
    aColors[0] = *pColor;
    iColorCnt = 1;
}

void CEdgeList::SetGradientColor(const RwRGBA* pColors, const Vector2_structVector* pLocs,
                                 int count)
{
    // A count below 1 still reads the first entry, so both arrays need at least one.
    count = count < 1 ? 1 : (count > 2 ? 2 : count);
    for (int i = 0; i < count; ++i)
    {
        aColors[i] = pColors[i];
        aColorLocs[i] = pLocs[i];
    }
    iColorCnt = count;
}

// Blends by x alone and answers a pointer to one static colour, which the next call overwrites.
RwRGBA* CEdgeList::GetVertColor(const Vector2_structVector* p)
{
    static RwRGBA s_color;
    const float span = aColorLocs[1].fX - aColorLocs[0].fX;
    // Coinciding gradient points cannot spread a gradient: the first colour fills.
    if (iColorCnt < 2 || !(std::fabs(span) > 0.0f))
    {
        s_color = aColors[0];
        return &s_color;
    }
    // Outside the span the colour stays at the nearer end rather than wrapping.
    const float fRaw = 0.5f + 256.0f * (p->fX - aColorLocs[0].fX) / span;
    // f runs from 0 to 256, so its upper end gives the second colour exactly. With locations at x
    // = 0 and 100, x = 25 gives 64, and a channel going from 0 to 200 becomes 64 * 200 / 256 = 50.
    const int f = !(fRaw > 0.0f) ? 0 : (fRaw >= 256.0f ? 256 : int(fRaw));
    auto mix = [f](uint8_t c0, uint8_t c1)
    { return uint8_t(int(c0) + ((f * (int(c1) - int(c0))) >> 8)); };
    const RwRGBA& c0 = aColors[0];
    const RwRGBA& c1 = aColors[1];
    s_color = {mix(c0.red, c1.red), mix(c0.green, c1.green), mix(c0.blue, c1.blue),
               mix(c0.alpha, c1.alpha)};
    return &s_color;
}

void CEdgeList::AddRect(int x, int y, int w, int h, CMesh* pMesh)
{
    pMesh->SwitchTexture(pTexture);
    const I_tV2SInt corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    if (EList_FreeVertices() < 4)
    {
        EList_ReportPoolFull("vertex");
        pMesh->bFull = 1;
        return;
    }
    uint16_t v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = _vertTable.Add(&corners[i], &aColors[0], &aUV[i]);
    const uint16_t tris[6] = {v[0], v[1], v[2], v[0], v[2], v[3]};
    for (uint16_t e : tris)
        pMesh->Append(e);
}

void CEdgeList::CloseEdge()
{
    bClosed = 1;
    // Trianglate joins the last point to the first itself. A quad given as 5 points becomes 4 here
    // and so takes the path that uses all four UVs.
    if (PointCount() >= 2 && pLastPoint->fX == pFirstPoint->fX && pLastPoint->fY == pFirstPoint->fY)
        --pLastPoint;
}

namespace
{

// Vertices for a primitive: all of them or none (a full pool is reported once).
bool _Room(CMesh* pMesh, int n)
{
    if (pMesh->bFull)
        return false;
    if (EList_FreeVertices() >= n)
        return true;
    EList_ReportPoolFull("vertex");
    pMesh->bFull = 1;
    return false;
}

}  // namespace

void CEdgeList::Trianglate(CMesh* pMesh)
{
    pMesh->SwitchTexture(pTexture);
    const int n = PointCount();
    if (n <= 2 || !bClosed)
        return;
    Vector2_structVector* p = pFirstPoint;
    if (n == 3)
    {
        if (!_Room(pMesh, 3))
            return;
        for (int i = 0; i < 3; ++i)
            pMesh->Append(_vertTable.Add(&p[i], GetVertColor(&p[i]), &aUV[i]));
        return;
    }
    if (n == 4)
    {
        if (!_Room(pMesh, 4))
            return;
        // k is the corner within one unit of vUpperLeft, or 3 when none of the first three is.
        // That corner gets UV 0: k = 1 gives r = 3, so the corners take UVs 3, 0, 1, 2.
        int k = 3;
        for (int i = 0; i < 3; ++i)
        {
            const float dx = p[i].fX - vUpperLeft.x, dy = p[i].fY - vUpperLeft.y;
            if (dx * dx + dy * dy <= 1.0f)
            {
                k = i;
                break;
            }
        }
        const int r = (4 - k) % 4;
        uint16_t v[4];
        for (int i = 0; i < 4; ++i)
            v[i] = _vertTable.Add(&p[i], GetVertColor(&p[i]), &aUV[(r + i) % 4]);
        const uint16_t tris[6] = {v[0], v[1], v[2], v[0], v[2], v[3]};
        for (uint16_t e : tris)
            pMesh->Append(e);
        return;
    }
    // The centre, the first point and n more: the loop adds the first point a second time to close
    // the fan.
    if (!_Room(pMesh, n + 2))
        return;
    float sx = 0.0f, sy = 0.0f;
    for (int i = 0; i < n; ++i)
    {
        sx += p[i].fX;
        sy += p[i].fY;
    }
    const Vector2_structVector centre = {std::trunc(sx / float(n) + 0.5f),
                                         std::trunc(sy / float(n) + 0.5f)};
    const uint16_t vc = _vertTable.Add(&centre, GetVertColor(&centre), &aUV[0]);
    uint16_t vPrev = _vertTable.Add(&p[0], GetVertColor(&p[0]), &aUV[0]);
    for (int i = 1; i <= n; ++i)
    {
        const Vector2_structVector& q = p[i % n];
        const uint16_t v = _vertTable.Add(&q, GetVertColor(&q), &aUV[0]);
        pMesh->Append(vPrev);
        pMesh->Append(v);
        pMesh->Append(vc);
        vPrev = v;
    }
}

void CEdgeList::AddThinLine(CMesh* pMesh, const RwRGBA* pColor)
{
    const int n = PointCount();
    if (n < 2 || !_Room(pMesh, n))
        return;
    uint16_t vFirst = 0, vPrev = 0;
    for (int i = 0; i < n; ++i)
    {
        const uint16_t v = _vertTable.Add(&pFirstPoint[i], pColor, &_kUV0);
        if (i == 0)
            vFirst = v;
        else
        {
            pMesh->Append(EList_kRepeat);
            pMesh->Append(vPrev);
            pMesh->Append(v);
        }
        vPrev = v;
    }
    // With two points the closing segment would only retrace the first one, so it needs three.
    if (n >= 3)
    {
        pMesh->Append(EList_kRepeat);
        pMesh->Append(vPrev);
        pMesh->Append(vFirst);
    }
}

void CEdgeList::AddAThickLine(const Vector2_structVector* p1, const Vector2_structVector* p2,
                              float thickness)
{
    const Vector2_structVector d = _Sub(*p2, *p1);
    const float len = std::sqrt(d.fX * d.fX + d.fY * d.fY);
    // h is half the thickness along the line and q the same length across it. A zero length gives
    // k = 0 instead of a division by zero.
    const float k = len > 0.0f ? thickness * 0.5f / len : 0.0f;
    const Vector2_structVector h = {d.fX * k, d.fY * k};
    const Vector2_structVector q = {h.fY, -h.fX};
    // Thin strokes get square ends that reach half the thickness past each point: (0, 0) to (10,
    // 0) at thickness 4 gives corners (12, -2), (12, 2), (-2, 2), (-2, -2).
    if (thickness < 6.0f)
    {
        const Vector2_structVector e = _Add(*p2, h), s = _Sub(*p1, h);
        const Vector2_structVector pts[4] = {_Add(e, q), _Sub(e, q), _Sub(s, q), _Add(s, q)};
        for (const Vector2_structVector& pt : pts)
            AddPoint(&pt);
        return;
    }
    const Vector2_structVector e = _Add(*p2, h), s = _Sub(*p1, h);
    // Four quarter curves round the ends in order around the outline, so the straight sides come
    // from joining the second curve to the third and the last point to the first.
    const Vector2_structVector c1[3] = {_Sub(*p2, q), _Sub(e, q), e};
    const Vector2_structVector c2[3] = {e, _Add(e, q), _Add(*p2, q)};
    const Vector2_structVector c3[3] = {_Add(*p1, q), _Add(s, q), s};
    const Vector2_structVector c4[3] = {s, _Sub(s, q), _Sub(*p1, q)};
    AddCurve(&c1[0], &c1[1], &c1[2]);
    AddCurve(&c2[0], &c2[1], &c2[2]);
    AddCurve(&c3[0], &c3[1], &c3[2]);
    AddCurve(&c4[0], &c4[1], &c4[2]);
}

void CEdgeList::AddThickLine(CMesh* pMesh, float thickness, const RwRGBA* pColor)
{
    // Each side is built as its own closed outline in the slots after the path, so the path's ends
    // are saved here and restored at the end. On return bClosed stays 1 and the solid colour stays
    // pColor.
    Vector2_structVector* pFirst = pFirstPoint;
    Vector2_structVector* pLast = pLastPoint;
    const bool bWasClosed = bClosed != 0;
    SetSolidColor(pColor);
    bClosed = 1;
    const int n = int(pLast - pFirst) + 1;
    const int nPairs = n < 2 ? 0 : (bWasClosed ? n : n - 1);
    for (int i = 0; i < nPairs; ++i)
    {
        const Vector2_structVector p1 = pFirst[i];
        const Vector2_structVector p2 = pFirst[(i + 1) % n];
        pFirstPoint = pLast + 1;
        pLastPoint = pLast;
        AddAThickLine(&p1, &p2, thickness);
        Trianglate(pMesh);
    }
    pFirstPoint = pFirst;
    pLastPoint = pLast;
}
