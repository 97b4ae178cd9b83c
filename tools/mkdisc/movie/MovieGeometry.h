#pragma once
// Outlines of the movie compiler's shapes (twips) and their split into convex pieces: the game
// fans every filled outline from its centroid, which fills only convex outlines right.

#include <cstdint>
#include <string>
#include <vector>

struct MkGeo_tPoint
{
    int x, y;
    bool operator==(const MkGeo_tPoint& o) const
    {
        return x == o.x && y == o.y;
    }
};

// points are the anchors; controls[i] is the edge that ends at points[i] (controls[0] the edge
// that closes the outline back to its start): straight, or a quadratic curve through point.
struct MkGeo_tControl
{
    bool bCurve;
    MkGeo_tPoint point;
};

struct MkGeo_tOutline
{
    std::vector<MkGeo_tPoint> points;
    std::vector<MkGeo_tControl> controls;
    bool bClosed = false;  // an unfilled outline drawn back to its start

    void Line(MkGeo_tPoint p);
    void Curve(MkGeo_tPoint control, MkGeo_tPoint p);
};

// A rectangle, its corners rounded by quadratic curves of radius r (0: square corners).
MkGeo_tOutline MkGeo_Rect(int x, int y, int w, int h, int r);

// The outline as convex pieces covering the same area: itself when convex, else straight-edged
// pieces of its flattened outline. False, with the reason, for a self-crossing or empty outline.
bool MkGeo_ConvexPieces(const MkGeo_tOutline& outline, std::vector<MkGeo_tOutline>* pPieces,
                        std::string* pWhy);

// Twice the signed area of a polygon (positive for one winding, negative for the other).
int64_t MkGeo_Area2(const std::vector<MkGeo_tPoint>& polygon);
// Whether a polygon is convex (collinear points allowed).
bool MkGeo_IsConvex(const std::vector<MkGeo_tPoint>& polygon);
