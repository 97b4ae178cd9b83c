/*
 * Tests the ball's recent path, or a single point, against a body built from spheres and capsules.
 * Both public functions walk _ashapeBody up to its end mark and ask for the joint positions as
 * they go, so the shapes follow the character's current pose and nothing is kept between calls.
 * The ball check treats the ball as a point by adding its radius to the shapes, and keeps the hit
 * with the shortest travel. The distance check keeps the smallest distance to a surface. Neither
 * moves the ball or the character.
 */
#include "src/game/CollLimb.h"

#include <array>
#include <cmath>

#include "src/anim/Char.h"
#include "src/game/Ball.h"

namespace
{

enum _eShape : uint8_t
{
    _SHAPE_NULL = 0,  // end of the list
    _SHAPE_SPHERE = 1,
    _SHAPE_CYLINDER = 2,
    _SHAPE_CAPSULE = 3,
};

// A sphere sits on eJoint1, and its eJoint2 is a filler that is not read. A capsule runs from
// eJoint1 to eJoint2.
struct _tShape
{
    _eShape eShape;
    float fRadius;  // feet
    Char_eRegistration eJoint1;
    Char_eRegistration eJoint2;  // capsules only
};

// The last entry must stay _SHAPE_NULL, and the array size counts it. Neighbouring shapes overlap
// at the joints, so one path may hit several of them.
constexpr std::array<_tShape, 27> _ashapeBody = {{
    {_SHAPE_SPHERE, 0.35f, CHAR_REGISTRATION_LEFTANKLE, CHAR_REGISTRATION_ROOT},
    {_SHAPE_SPHERE, 0.35f, CHAR_REGISTRATION_RIGHTANKLE, CHAR_REGISTRATION_ROOT},
    {_SHAPE_SPHERE, 0.45f, CHAR_REGISTRATION_LEFTHIP, CHAR_REGISTRATION_ROOT},
    {_SHAPE_SPHERE, 0.45f, CHAR_REGISTRATION_RIGHTHIP, CHAR_REGISTRATION_ROOT},
    {_SHAPE_SPHERE, 0.6f, CHAR_REGISTRATION_ROOT, CHAR_REGISTRATION_ROOT},
    {_SHAPE_SPHERE, 0.3f, CHAR_REGISTRATION_GLOVEHAND, CHAR_REGISTRATION_ROOT},
    {_SHAPE_SPHERE, 0.3f, CHAR_REGISTRATION_THROWHAND, CHAR_REGISTRATION_ROOT},
    {_SHAPE_SPHERE, 0.55f, CHAR_REGISTRATION_HEAD, CHAR_REGISTRATION_ROOT},
    {_SHAPE_CAPSULE, 0.25f, CHAR_REGISTRATION_LEFTFOOT, CHAR_REGISTRATION_LEFTANKLE},
    {_SHAPE_CAPSULE, 0.25f, CHAR_REGISTRATION_RIGHTFOOT, CHAR_REGISTRATION_RIGHTANKLE},
    {_SHAPE_CAPSULE, 0.3f, CHAR_REGISTRATION_LEFTANKLE, CHAR_REGISTRATION_LEFTKNEE},
    {_SHAPE_CAPSULE, 0.3f, CHAR_REGISTRATION_RIGHTANKLE, CHAR_REGISTRATION_RIGHTKNEE},
    {_SHAPE_CAPSULE, 0.4f, CHAR_REGISTRATION_LEFTKNEE, CHAR_REGISTRATION_LEFTHIP},
    {_SHAPE_CAPSULE, 0.4f, CHAR_REGISTRATION_RIGHTKNEE, CHAR_REGISTRATION_RIGHTHIP},
    {_SHAPE_CAPSULE, 0.3f, CHAR_REGISTRATION_LEFTBISEP, CHAR_REGISTRATION_LEFTSHOULDER},
    {_SHAPE_CAPSULE, 0.3f, CHAR_REGISTRATION_RIGHTBISEP, CHAR_REGISTRATION_RIGHTSHOULDER},
    {_SHAPE_CAPSULE, 0.25f, CHAR_REGISTRATION_LEFTELBOW, CHAR_REGISTRATION_LEFTBISEP},
    {_SHAPE_CAPSULE, 0.25f, CHAR_REGISTRATION_RIGHTELBOW, CHAR_REGISTRATION_RIGHTBISEP},
    {_SHAPE_CAPSULE, 0.2f, CHAR_REGISTRATION_LEFTWRIST, CHAR_REGISTRATION_LEFTELBOW},
    {_SHAPE_CAPSULE, 0.2f, CHAR_REGISTRATION_RIGHTWRIST, CHAR_REGISTRATION_RIGHTELBOW},
    {_SHAPE_CAPSULE, 0.25f, CHAR_REGISTRATION_LEFTWRIST, CHAR_REGISTRATION_GLOVEHAND},
    {_SHAPE_CAPSULE, 0.25f, CHAR_REGISTRATION_RIGHTWRIST, CHAR_REGISTRATION_THROWHAND},
    {_SHAPE_CAPSULE, 0.55f, CHAR_REGISTRATION_ROOT, CHAR_REGISTRATION_LEFTSHOULDERBLADE},
    {_SHAPE_CAPSULE, 0.55f, CHAR_REGISTRATION_ROOT, CHAR_REGISTRATION_RIGHTSHOULDERBLADE},
    {_SHAPE_CAPSULE, 0.35f, CHAR_REGISTRATION_LEFTHIP, CHAR_REGISTRATION_LEFTSHOULDER},
    {_SHAPE_CAPSULE, 0.35f, CHAR_REGISTRATION_RIGHTHIP, CHAR_REGISTRATION_RIGHTSHOULDER},
    {_SHAPE_NULL, 0.0f, CHAR_REGISTRATION_ROOT, CHAR_REGISTRATION_ROOT},
}};

constexpr float _kNear = 12.0f;   // feet: a ball farther from him is not tested
// Also the upper limit of a usable hit. The tested path is a thirtieth of a second long, so a ball
// would need about 2997 ft/s to travel this far.
constexpr float _kNoHit = 99.9f;  // travel of no hit
// Starting value of the distance search, so no answer is larger than this.
constexpr float _kEmptyDistance = 999.9f;

// One hit of the ball's path: travel along it (feet), point and normal.
struct _tHit
{
    float t;
    // Where the ball's centre is at contact, which is a ball radius out from the shape's own
    // surface.
    Vector3_tVector point;
    Vector3_tVector normal;
};

float _Length(const Vector3_tVector& v)
{
    return std::sqrt(Vector3_Dot(v, v));
}

// v / |v|; false for a vector of no length (nothing can be hit along it).
bool _Unit(const Vector3_tVector& v, Vector3_tVector* pout)
{
    const float f = _Length(v);
    // Leaves *pout unwritten on failure, so callers must test the result before using the vector.
    if (!(f > 0.0f))
    {
        return false;
    }
    *pout = Vector3_Scale(v, 1.0f / f);
    return true;
}

// Finds where the path first enters the sphere. b is how far along the path the centre lies, and
// disc is the square of half the chord cut through the sphere. From the origin to (4, 0, 0) with a
// sphere of radius 1 at (3, 0, 0), b is 3 and disc is 1, so t is 2 and the normal is (-1, 0, 0).
int _CheckSegmentVsSphere(const Vector3_tVector& p0, const Vector3_tVector& p1,
                          const Vector3_tVector& c, float r, _tHit* phit)
{
    Vector3_tVector d;
    if (!_Unit(Vector3_Sub(p1, p0), &d))
    {
        return 0;
    }
    const Vector3_tVector m = Vector3_Sub(c, p0);
    const float b = Vector3_Dot(m, d);
    const float disc = r * r - (Vector3_Dot(m, m) - b * b);
    // The line passes the centre at more than r, and a square root of this value would be NaN.
    if (disc < 0.0f)
    {
        return 0;
    }
    const float t = b - std::sqrt(disc);
    if (!(t >= 0.0f && t <= _Length(Vector3_Sub(p1, p0))))
    {
        return 0;  // behind the start (a start inside the sphere included) or past the end
    }
    phit->t = t;
    phit->point = Vector3_Add(p0, Vector3_Scale(d, t));
    if (!_Unit(Vector3_Sub(phit->point, c), &phit->normal))
    {
        // With the hit point exactly on the centre there is no outward direction, so the normal
        // faces back along the path.
        phit->normal = Vector3_Scale(d, -1.0f);
    }
    return 1;
}

// Tests the side wall alone, without end caps. It takes the closest approach of the path's line to
// the axis, steps back half the chord to the entry point, then checks that this point lies between
// the two ends. A path along x from (0, 0, 1) towards an upright axis at x = 3 with radius 1 has
// its closest approach at 3 and enters at 2.
int _CheckSegmentVsCylinder(const Vector3_tVector& p0, const Vector3_tVector& p1,
                            const Vector3_tVector& e0, const Vector3_tVector& e1, float r,
                            _tHit* phit)
{
    Vector3_tVector d, a, n, side;
    if (!_Unit(Vector3_Sub(p1, p0), &d) || !_Unit(Vector3_Sub(e1, e0), &a))
    {
        return 0;  // no path, or coincident joints
    }
    const Vector3_tVector dxa = Vector3_Cross(d, a);
    if (!_Unit(dxa, &n))
    {
        return 0;  // a path parallel to the axis never enters the side
    }
    const Vector3_tVector w = Vector3_Sub(p0, e0);
    // n is perpendicular to both lines, so this is the shortest distance between them. The test
    // after it also keeps the square root below from going negative.
    const float dist = std::fabs(Vector3_Dot(w, n));
    if (dist > r)
    {
        return 0;
    }
    float t = -Vector3_Dot(Vector3_Cross(w, a), n) / _Length(dxa);
    if (!_Unit(Vector3_Cross(n, a), &side))
    {
        return 0;
    }
    // Share of the path's direction that runs across the axis. A slanting path needs more travel
    // to cover the same half chord, hence the division.
    const float fAcross = Vector3_Dot(d, side);
    if (fAcross == 0.0f)
    {
        return 0;
    }
    t -= std::fabs(std::sqrt(r * r - dist * dist) / fAcross);
    if (!(t >= 0.0f && t <= _Length(Vector3_Sub(p1, p0))))
    {
        return 0;
    }
    const Vector3_tVector point = Vector3_Add(p0, Vector3_Scale(d, t));
    const Vector3_tVector fromE0 = Vector3_Sub(point, e0);
    // Position along the axis from e0. Entries before e0 are rejected here and entries beyond e1 a
    // few lines down.
    const float s = Vector3_Dot(fromE0, a);
    if (s < 0.0f)
    {
        return 0;
    }
    const Vector3_tVector radial = Vector3_Sub(fromE0, Vector3_Scale(a, s));
    // The point was computed to lie at radius r, so the small margin keeps rounding from rejecting
    // a true hit.
    if (_Length(radial) > r * 1.0001f || Vector3_Dot(Vector3_Sub(point, e1), a) > 0.0f)
    {
        return 0;
    }
    phit->t = t;
    phit->point = point;
    if (!_Unit(radial, &phit->normal))
    {
        phit->normal = Vector3_Scale(d, -1.0f);
    }
    return 1;
}

// The side comes first because a capsule lies inside the endless cylinder around its axis, so a
// side entry between the ends is where the path enters the whole capsule. The end spheres catch
// what the side test refuses, such as a path parallel to the axis or two coincident joints.
int _CheckSegmentVsCapsule(const Vector3_tVector& p0, const Vector3_tVector& p1,
                           const Vector3_tVector& e0, const Vector3_tVector& e1, float r,
                           _tHit* phit)
{
    return _CheckSegmentVsCylinder(p0, p1, e0, e1, r, phit) ||
           _CheckSegmentVsSphere(p0, p1, e0, r, phit) || _CheckSegmentVsSphere(p0, p1, e1, r, phit);
}

float _GetDistanceToSegment(const Vector3_tVector& p, const Vector3_tVector& e0,
                            const Vector3_tVector& e1)
{
    const Vector3_tVector axis = Vector3_Sub(e1, e0);
    const float fLength2 = Vector3_Dot(axis, axis);
    float u = fLength2 > 0.0f ? Vector3_Dot(Vector3_Sub(p, e0), axis) / fLength2 : 0.0f;
    // Clamping to the segment makes the nearest end count for points beyond it. With ends at
    // heights 0 and 2, a point 1 ft aside at height 3 gives u = 1.5, cut to 1, and a distance of
    // 1.41.
    u = u < 0.0f ? 0.0f : (u > 1.0f ? 1.0f : u);
    return _Length(Vector3_Sub(p, Vector3_Add(e0, Vector3_Scale(axis, u))));
}

Vector3_tVector _Joint(const Char_tCharacter* pcharacter, Char_eRegistration eJoint)
{
    Vector3_tVector at;
    Char_GetRegistrationPosition(pcharacter, eJoint, &at);
    return at;
}
}  // namespace

int CollLimb_CheckBallVsCharacter(const Ball_tBall* pball, const Char_tCharacter* pcharacter,
                                  Vector3_tVector* ppoint, Vector3_tVector* pnormal)
{
    const Vector3_tVector p1 = pball->vectorPosition;
    // Cheap rejection before any joint is looked up. The negated test also drops a position that
    // is not a number.
    if (!(_Length(Vector3_Sub(p1, pcharacter->vectorPosition)) <= _kNear))
    {
        return 0;
    }
    // The start is worked back from the present velocity as a straight line: at 120 ft/s the path
    // is 4 ft long.
    const Vector3_tVector p0 = Vector3_Sub(p1, Vector3_Scale(pball->vectorVelocity, 1.0f / 30.0f));
    _tHit best = {_kNoHit, {}, {}};
    for (const _tShape& shape : _ashapeBody)
    {
        if (shape.eShape == _SHAPE_NULL)
        {
            break;
        }
        // A moving ball touches a shape when its centre comes within the sum of both radii, so a
        // plain line test is enough.
        const float r = shape.fRadius + BALL_RADIUS;
        _tHit hit;
        int iHit = 0;
        if (shape.eShape == _SHAPE_SPHERE)
        {
            iHit = _CheckSegmentVsSphere(p0, p1, _Joint(pcharacter, shape.eJoint1), r, &hit);
        }
        else if (shape.eShape == _SHAPE_CAPSULE)
        {
            iHit = _CheckSegmentVsCapsule(p0, p1, _Joint(pcharacter, shape.eJoint1),
                                          _Joint(pcharacter, shape.eJoint2), r, &hit);
        }
        // An equal travel keeps the earlier shape's hit.
        if (iHit && hit.t < best.t)
        {
            best = hit;
        }
    }
    // On a miss both outputs are left untouched.
    if (!(best.t < _kNoHit))
    {
        return 0;
    }
    *ppoint = best.point;
    *pnormal = best.normal;
    return 1;
}

// Unlike the ball check, this applies no 12 ft limit and does not count the ball's radius. A point
// 2 ft from the head joint is 1.45 ft from that shape.
float CollLimb_GetDistanceToCharacter(const Vector3_tVector* ppoint,
                                      const Char_tCharacter* pcharacter)
{
    float fBest = _kEmptyDistance;
    for (const _tShape& shape : _ashapeBody)
    {
        if (shape.eShape == _SHAPE_NULL)
        {
            break;
        }
        const Vector3_tVector e0 = _Joint(pcharacter, shape.eJoint1);
        float f;
        if (shape.eShape == _SHAPE_SPHERE)
        {
            f = _Length(Vector3_Sub(*ppoint, e0));
        }
        else if (shape.eShape == _SHAPE_CAPSULE)
        {
            f = _GetDistanceToSegment(*ppoint, e0, _Joint(pcharacter, shape.eJoint2));
        }
        else
        {
            continue;
        }
        f -= shape.fRadius;
        // Where shapes overlap, the smallest value is the one for the shape the point is deepest
        // in.
        fBest = f < fBest ? f : fBest;
    }
    return fBest;
}
