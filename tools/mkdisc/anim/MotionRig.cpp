/*
 * Turns one frame of body angles, placement and hand targets into local joint rotations, and runs
 * the skeleton's kinematics on them. MkRig_Solve starts from the rest pose, sets trunk, head, legs
 * and arms from the angles, then bends a reaching arm with a two-bone solve. That solve needs the
 * shoulder's position, so it calls MkRig_Evaluate on the unfinished pose and must follow
 * everything that moves the shoulder. The helpers expect unit quaternions, and in a product the
 * right factor acts in the left one's frame. Nothing is kept between calls.
 */
#include "tools/mkdisc/anim/MotionRig.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr double kDeg = 3.14159265358979323846 / 180.0;
// The reach solve takes its bone lengths from these two constants but the shoulder from the
// skeleton, so they must agree with the rest translations or the hand misses its target.
constexpr double kUpperArm = 1.10;  // shoulder to elbow
constexpr double kForearm = 0.90;   // elbow to wrist

MkRig_tQ Rx(double deg)
{
    return MkRig_AxisAngle({1, 0, 0}, deg * kDeg);
}
MkRig_tQ Ry(double deg)
{
    return MkRig_AxisAngle({0, 1, 0}, deg * kDeg);
}
MkRig_tQ Rz(double deg)
{
    return MkRig_AxisAngle({0, 0, 1}, deg * kDeg);
}

MkRig_tQ Rest(int i)
{
    const Vector4_structVector& r = PlayerSkeleton_aNodes[i].restOrientation;
    // An all-zero entry is no rotation at all; it becomes the identity, since multiplying by it
    // would wipe out the pose below the joint.
    if (r.fX == 0 && r.fY == 0 && r.fZ == 0 && r.fW == 0)
    {
        return {};
    }
    return {r.fX, r.fY, r.fZ, r.fW};
}

MkRig_tV3 RestT(int i)
{
    const Vector3_tVector& t = PlayerSkeleton_aNodes[i].restTranslation;
    return {t.fX, t.fY, t.fZ};
}

// The limbs' anatomical angles: the right side is the left one mirrored (y and z rotations
// negated).
MkRig_tQ Limb(int iJoint, double fFlex, double fAbd, double fTwist, double fSign)
{
    return MkRig_Mul(MkRig_Mul(MkRig_Mul(Rest(iJoint), Rx(-fFlex)), Rz(-fSign * fAbd)),
                     Ry(fSign * fTwist));
}

}  // namespace

// MkRig_Solve poses exactly these joints and leaves the others at rest, so the list and that
// function have to change together.
const std::array<int, MKRIG_NUM_ANIMATED> MkRig_aiAnimatedJoints = {
    0, 1, 2, 3, 4, 7, 8, 9, 12, 13, 15, 16, 18, 20, 37, 38, 40, 42, 59, 60,
};

MkRig_tV3 operator+(MkRig_tV3 a, MkRig_tV3 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
MkRig_tV3 operator-(MkRig_tV3 a, MkRig_tV3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
MkRig_tV3 operator*(MkRig_tV3 a, double s)
{
    return {a.x * s, a.y * s, a.z * s};
}
double MkRig_Dot(MkRig_tV3 a, MkRig_tV3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
MkRig_tV3 MkRig_Cross(MkRig_tV3 a, MkRig_tV3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double MkRig_Length(MkRig_tV3 a)
{
    return std::sqrt(MkRig_Dot(a, a));
}
MkRig_tV3 MkRig_Unit(MkRig_tV3 a)
{
    const double l = MkRig_Length(a);
    // A vector too short to have a direction gives +z instead of a division by zero.
    return l > 1e-12 ? a * (1.0 / l) : MkRig_tV3{0, 0, 1};
}

MkRig_tQ MkRig_Mul(MkRig_tQ a, MkRig_tQ b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
MkRig_tQ MkRig_Conj(MkRig_tQ q)
{
    return {-q.x, -q.y, -q.z, q.w};
}
MkRig_tV3 MkRig_Rotate(MkRig_tQ q, MkRig_tV3 v)
{
    // v + 2w (u x v) + 2 u x (u x v), u the vector part.
    const MkRig_tV3 u = {q.x, q.y, q.z};
    const MkRig_tV3 t = MkRig_Cross(u, v) * 2.0;
    return v + t * q.w + MkRig_Cross(u, t);
}
MkRig_tQ MkRig_AxisAngle(MkRig_tV3 axis, double a)
{
    const MkRig_tV3 u = MkRig_Unit(axis) * std::sin(a / 2);
    return {u.x, u.y, u.z, std::cos(a / 2)};
}
// The axes must be square to one another, of unit length and right-handed (x = y cross z), as the
// reach solve builds them.
MkRig_tQ MkRig_FromAxes(MkRig_tV3 x, MkRig_tV3 y, MkRig_tV3 z)
{
    // Rotation matrix with columns x, y, z.
    const double m00 = x.x, m10 = x.y, m20 = x.z, m01 = y.x, m11 = y.y, m21 = y.z, m02 = z.x,
                 m12 = z.y, m22 = z.z;
    const double tr = m00 + m11 + m22;
    MkRig_tQ q;
    // Each branch divides by a component known to be well away from zero. A half turn about z has
    // trace -1, which would make s zero here; it goes to the last branch instead, where s = 4 and
    // z = 1.
    if (tr > 0)
    {
        const double s = std::sqrt(tr + 1.0) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s};
    }
    else if (m00 > m11 && m00 > m22)
    {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2;
        q = {0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    }
    else if (m11 > m22)
    {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s};
    }
    else
    {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s};
    }
    const double l = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / l, q.y / l, q.z / l, q.w / l};
}
MkRig_tQ MkRig_Slerp(MkRig_tQ a, MkRig_tQ b, double t)
{
    double d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping one when the dot product is negative takes the
    // shorter way round.
    if (d < 0)
    {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    double wa = 1 - t, wb = t;
    // For rotations less than about 1.6 degrees apart sin(th) nears zero, so the plain linear
    // weights stand and the normalising below corrects the length.
    if (d < 0.9999)
    {
        const double th = std::acos(d);
        wa = std::sin((1 - t) * th) / std::sin(th);
        wb = std::sin(t * th) / std::sin(th);
    }
    const MkRig_tQ q = {wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z,
                        wa * a.w + wb * b.w};
    const double l = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / l, q.y / l, q.z / l, q.w / l};
}
double MkRig_AngleBetween(MkRig_tQ a, MkRig_tQ b)
{
    const double d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    // Rounding can push the dot product of equal rotations just past 1, where acos gives NaN.
    return 2 * std::acos(std::min(1.0, d));
}

MkRig_tWorld MkRig_Evaluate(const MkRig_tPose& pose)
{
    MkRig_tWorld w;
    for (int i = 0; i < PLAYERSKELETON_NUM_NODES; ++i)
    {
        // One forward pass works because it relies on a parent having a lower index than its
        // children. Nodes 0 and 1 take their translations from the pose, the rest from the
        // skeleton.
        const int p = PlayerSkeleton_as8Parent[i];
        const MkRig_tV3 t = i == 0 ? pose.vPlace : (i == 1 ? pose.vRoot : RestT(i));
        if (p < 0)
        {
            w.aRot[i] = pose.aLocal[i];
            w.aPos[i] = t;
            continue;
        }
        w.aRot[i] = MkRig_Mul(w.aRot[p], pose.aLocal[i]);
        w.aPos[i] = w.aPos[p] + MkRig_Rotate(w.aRot[p], t);
    }
    return w;
}

MkRig_tV3 MkRig_PointOf(const MkRig_tWorld& world, int iNode, MkRig_tV3 local)
{
    return world.aPos[iNode] + MkRig_Rotate(world.aRot[iNode], local);
}

MkRig_tPose MkRig_Solve(const MkRig_tFrame& f)
{
    MkRig_tPose pose;
    for (int i = 0; i < PLAYERSKELETON_NUM_NODES; ++i)
    {
        pose.aLocal[i] = Rest(i);
    }
    // The heading is in radians, unlike the frame's other angles, so it bypasses the degree helper
    // Rz.
    const MkRig_tQ heading = MkRig_AxisAngle({0, 0, 1}, f.fHeading);
    pose.aLocal[0] = heading;
    pose.vPlace = {f.vPlace.x, f.vPlace.y, 0};
    pose.vRoot = RestT(1) + f.vPelvis;
    pose.aLocal[1] = MkRig_Mul(MkRig_Mul(MkRig_Mul(Rest(1), Ry(f.fPelvisYaw)), Rx(f.fPelvisPitch)),
                               Rz(f.fPelvisRoll));
    // The same half rotation goes on both spine joints: a twist of 40 degrees is 20 at joint 12
    // and 20 more at joint 13.
    const MkRig_tQ spine =
        MkRig_Mul(MkRig_Mul(Rx(f.fSpineBend / 2), Rz(f.fSpineSide / 2)), Ry(f.fSpineTwist / 2));
    pose.aLocal[12] = spine;
    pose.aLocal[13] = spine;
    pose.aLocal[59] = Rx(f.fNeckBend / 2);
    pose.aLocal[60] = MkRig_Mul(Rx(f.fNeckBend / 2), Ry(f.fHeadTurn));
    for (int s = 0; s < 2; ++s)
    {
        const double sg = s == 0 ? 1.0 : -1.0;
        const int iHip = s == 0 ? 2 : 7;
        const MkRig_tLeg& leg = f.aLeg[s];
        pose.aLocal[iHip] = Limb(iHip, leg.fHipFlex, leg.fHipAbd, leg.fHipTwist, sg);
        pose.aLocal[iHip + 1] = Rx(leg.fKnee);
        pose.aLocal[iHip + 2] = Rx(-leg.fAnkle);
        // From the scapula, the shoulder is at +1, the elbow at +3 and the wrist at +5: 15, 16,
        // 18, 20 on the left and 37, 38, 40, 42 on the right.
        const int iScap = s == 0 ? 15 : 37;
        const MkRig_tArm& arm = f.aArm[s];
        pose.aLocal[iScap] = MkRig_Mul(Rest(iScap), Rz(-sg * arm.fShrug));
        pose.aLocal[iScap + 1] =
            Limb(iScap + 1, arm.fShoulderFlex, arm.fShoulderAbd, arm.fShoulderTwist, sg);
        pose.aLocal[iScap + 3] = Rx(-arm.fElbow);
        pose.aLocal[iScap + 5] = Rx(-arm.fWrist);
    }
    // Reaching arms, solved on the body as posed.
    for (int s = 0; s < 2; ++s)
    {
        const MkRig_tArm& arm = f.aArm[s];
        const double fWeight = std::clamp(arm.fReachWeight, 0.0, 1.0);
        if (!arm.bReach || fWeight <= 0)
        {
            continue;
        }
        const int iScap = s == 0 ? 15 : 37;
        // The angle-driven rotations are saved before the solve overwrites them, for the blend at
        // the end.
        const MkRig_tQ aAngles[3] = {pose.aLocal[iScap + 1], pose.aLocal[iScap + 3],
                                     pose.aLocal[iScap + 5]};
        // A straight wrist puts the hand in line with the forearm, so the two count as one bone of
        // length b below.
        pose.aLocal[iScap + 5] = {};
        const MkRig_tWorld w = MkRig_Evaluate(pose);
        const MkRig_tV3 S = w.aPos[iScap + 1];
        MkRig_tV3 T = pose.vPlace + MkRig_Rotate(heading, arm.vTarget);
        // A target nearer the shoulder than the folded arm can bring its reach point is moved
        // forward until it is that far: its direction from the shoulder, and with it the
        // elbow, would otherwise swing round as it passes by.
        const double a = kUpperArm;
        const double b = kForearm + arm.fReach;
        // For the glove (reach 0.45) b is 1.35, so the nearest distance is |1.10 - 1.35| + 0.15 =
        // 0.40 ft.
        const double fNearest = std::fabs(a - b) + 0.15;
        const MkRig_tV3 r = T - S;
        if (MkRig_Length(r) < fNearest)
        {
            const MkRig_tV3 fwd = MkRig_Rotate(heading, {1, 0, 0});
            const double rf = MkRig_Dot(r, fwd);
            // The forward root of |r + k * fwd| = fNearest. A target 0.2 ft straight behind the
            // shoulder, with fNearest 0.40, moves 0.6 ft and ends 0.4 ft in front.
            T = T + fwd * (std::sqrt(rf * rf - MkRig_Dot(r, r) + fNearest * fNearest) - rf);
        }
        const MkRig_tV3 pole =
            MkRig_Rotate(heading, {arm.vPole.x, s == 0 ? arm.vPole.y : -arm.vPole.y, arm.vPole.z});
        const MkRig_tV3 toT = T - S;
        // A target beyond the arm's length leaves the hand short of it on the same line, with the
        // elbow a hair from straight so that the bend keeps a plane.
        const double d = std::clamp(MkRig_Length(toT), std::fabs(a - b) + 0.05, a + b - 1e-4);
        const MkRig_tV3 ud = MkRig_Unit(toT);
        // The pole's part square to the target line is the side the elbow goes to; a pole along
        // that line has none and needs the substitute.
        MkRig_tV3 pp = pole - ud * MkRig_Dot(pole, ud);
        if (MkRig_Length(pp) < 1e-6)
        {
            pp = MkRig_Cross(ud, {0, 0, 1});
        }
        pp = MkRig_Unit(pp);
        // Law of cosines for the angle at the shoulder between the upper arm and the target line:
        // a = 1.10, b = 1.35 and d = 2.0 give 0.77, about 40 degrees.
        const double ca = std::clamp((a * a + d * d - b * b) / (2 * a * d), -1.0, 1.0);
        const double sa = std::sqrt(1 - ca * ca);
        const MkRig_tV3 E = S + (ud * ca + pp * sa) * a;
        const MkRig_tV3 W = S + ud * d;
        const MkRig_tV3 u = MkRig_Unit(E - S);
        const MkRig_tV3 v = MkRig_Unit(W - E);
        // The upper arm's z: square to it in the arm's plane, on the pole's side of the line to
        // the target. Taking it from the pole itself would turn it over (the arm twisted half a
        // turn, the elbow bent backwards) whenever the elbow folds past square to that line.
        const MkRig_tV3 zh = MkRig_Unit(ud * -sa + pp * ca);
        const MkRig_tV3 xh = MkRig_Cross(u, zh);
        const MkRig_tQ humerus = MkRig_FromAxes(xh, u, zh);
        // The solved rotation is in animation space; removing the scapula's makes it local.
        pose.aLocal[iScap + 1] = MkRig_Mul(MkRig_Conj(w.aRot[iScap]), humerus);
        // The forearm's angle in the upper arm's y-z plane. It comes out zero or negative, the
        // same sense as Rx(-fElbow) above.
        pose.aLocal[iScap + 3] =
            MkRig_AxisAngle({1, 0, 0}, std::atan2(MkRig_Dot(v, zh), MkRig_Dot(v, u)));
        if (fWeight < 1)
        {
            // Blending joint by joint means that at a partial weight the hand is generally not on
            // the target.
            for (int k = 0; k < 3; ++k)
            {
                MkRig_tQ& q = pose.aLocal[iScap + 1 + 2 * k];
                q = MkRig_Slerp(aAngles[k], q, fWeight);
            }
        }
    }
    return pose;
}
