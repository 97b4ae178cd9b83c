#include "tools/mkdisc/anim/MotionArch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "src/anim/MotionTables.h"

namespace
{

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;
constexpr double kStandHip = 3.05;  // hip joints above the ground, legs straight

// Special frames used here (their index in the game's table).
constexpr int kBaseSlide = 0;
constexpr int kBaseStomp = 1;
constexpr int kEmitterLeftFoot = 12;   // EMITTER09
constexpr int kEmitterRightFoot = 13;  // EMITTER10
constexpr int kGather = 25;
constexpr int kSafe = 27;
constexpr int kSpecWallJump = 32;
constexpr int kThrow = 33;
constexpr int kXferBall = 34;

// Cycle rates, ft per frame.
constexpr double kRunFast = 0.4435;
constexpr double kRun = 0.4468;
constexpr double kJogFast = 0.2988;
constexpr double kJog = 0.1388;
constexpr double kRunnerJog = 0.25;
constexpr double kWalk = 0.08;
constexpr double kRunStride = kRun * 27;  // ft the runner's cycle covers, two strides

// Generic animations that keep their speed (1.0): the over-the-top wind-up and the
// three-quarters stretch pose.
constexpr int kGenericWindup = 1540;
constexpr int kThreeQuarterStretch = 1441;

double Smooth(double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

double Ramp(double t, double a, double b)
{
    return b > a ? Smooth((t - a) / (b - a)) : (t >= a ? 1.0 : 0.0);
}

MkRig_tV3 Lerp(MkRig_tV3 a, MkRig_tV3 b, double w)
{
    return a * (1 - w) + b * w;
}

// ---- Frame arithmetic: the numeric fields of a frame, weighted ----

void Axpy(MkRig_tFrame* acc, const MkRig_tFrame& x, double w)
{
    auto v = [w](MkRig_tV3* a, const MkRig_tV3& b) { *a = *a + b * w; };
    v(&acc->vPlace, x.vPlace);
    acc->fHeading += w * x.fHeading;
    v(&acc->vPelvis, x.vPelvis);
    acc->fPelvisYaw += w * x.fPelvisYaw;
    acc->fPelvisPitch += w * x.fPelvisPitch;
    acc->fPelvisRoll += w * x.fPelvisRoll;
    acc->fSpineBend += w * x.fSpineBend;
    acc->fSpineTwist += w * x.fSpineTwist;
    acc->fSpineSide += w * x.fSpineSide;
    acc->fNeckBend += w * x.fNeckBend;
    acc->fHeadTurn += w * x.fHeadTurn;
    for (int s = 0; s < 2; ++s)
    {
        MkRig_tLeg& l = acc->aLeg[s];
        const MkRig_tLeg& xl = x.aLeg[s];
        l.fHipFlex += w * xl.fHipFlex;
        l.fHipAbd += w * xl.fHipAbd;
        l.fHipTwist += w * xl.fHipTwist;
        l.fKnee += w * xl.fKnee;
        l.fAnkle += w * xl.fAnkle;
        MkRig_tArm& a = acc->aArm[s];
        const MkRig_tArm& xa = x.aArm[s];
        a.fShoulderFlex += w * xa.fShoulderFlex;
        a.fShoulderAbd += w * xa.fShoulderAbd;
        a.fShoulderTwist += w * xa.fShoulderTwist;
        a.fElbow += w * xa.fElbow;
        a.fWrist += w * xa.fWrist;
        a.fShrug += w * xa.fShrug;
        v(&a.vTarget, xa.vTarget);
        v(&a.vPole, xa.vPole);
        a.fReach += w * xa.fReach;
        a.fReachWeight += w * (xa.bReach ? xa.fReachWeight : 0.0);
    }
}

MkRig_tFrame Zero()
{
    MkRig_tFrame f;
    for (MkRig_tArm& a : f.aArm)
    {
        a.vPole = {};
        a.fReachWeight = 0;
    }
    return f;
}

// An arm weighted between one that takes its angles and one that reaches (wReach the reach's
// share): the angles of the one, the target of the other, the rig blending their rotations.
// Mixing the two's fields would reach for a target dragged toward the feet and switch at once.
void BlendReach(MkRig_tArm* out, const MkRig_tArm& angles, const MkRig_tArm& reach, double wReach)
{
    *out = angles;
    out->bReach = true;
    out->vTarget = reach.vTarget;
    out->vPole = reach.vPole;
    out->fReach = reach.fReach;
    out->fReachWeight = std::clamp(wReach, 0.0, 1.0) * reach.fReachWeight;
}

MkRig_tFrame Mix(const MkRig_tFrame& a, const MkRig_tFrame& b, double w)
{
    MkRig_tFrame f = Zero();
    Axpy(&f, a, 1 - w);
    Axpy(&f, b, w);
    for (int s = 0; s < 2; ++s)
    {
        const MkRig_tArm &aa = a.aArm[s], &ba = b.aArm[s];
        f.aArm[s].bReach = aa.bReach || ba.bReach;
        if (aa.bReach != ba.bReach)
        {
            BlendReach(&f.aArm[s], aa.bReach ? ba : aa, aa.bReach ? aa : ba, aa.bReach ? 1 - w : w);
        }
    }
    return f;
}

// Key poses at frames, joined by Catmull-Rom curves (ends held).
struct Key
{
    double fFrame;
    MkRig_tFrame pose;
};

MkRig_tFrame Curve(const std::vector<Key>& keys, double fFrame)
{
    if (fFrame <= keys.front().fFrame)
    {
        return keys.front().pose;
    }
    if (fFrame >= keys.back().fFrame)
    {
        return keys.back().pose;
    }
    size_t i = 0;
    while (keys[i + 1].fFrame < fFrame)
    {
        ++i;
    }
    const double u = (fFrame - keys[i].fFrame) / (keys[i + 1].fFrame - keys[i].fFrame);
    const MkRig_tFrame& p1 = keys[i].pose;
    const MkRig_tFrame& p2 = keys[i + 1].pose;
    MkRig_tFrame p0 = i > 0 ? keys[i - 1].pose : p1;
    MkRig_tFrame p3 = i + 2 < keys.size() ? keys[i + 2].pose : p2;
    // An arm's curve runs through its neighbours only while they move it the same way (angles
    // or a reach); otherwise the nearer key stands in for them.
    for (int s = 0; s < 2; ++s)
    {
        if (p0.aArm[s].bReach != p1.aArm[s].bReach)
        {
            p0.aArm[s] = p1.aArm[s];
        }
        if (p3.aArm[s].bReach != p2.aArm[s].bReach)
        {
            p3.aArm[s] = p2.aArm[s];
        }
    }
    const double u2 = u * u, u3 = u2 * u;
    MkRig_tFrame f = Zero();
    Axpy(&f, p0, (-u3 + 2 * u2 - u) / 2);
    Axpy(&f, p1, (3 * u3 - 5 * u2 + 2) / 2);
    Axpy(&f, p2, (-3 * u3 + 4 * u2 + u) / 2);
    Axpy(&f, p3, (u3 - u2) / 2);
    for (int s = 0; s < 2; ++s)
    {
        const MkRig_tArm &a1 = p1.aArm[s], &a2 = p2.aArm[s];
        f.aArm[s].bReach = a1.bReach || a2.bReach;
        if (a1.bReach != a2.bReach)
        {
            const double w = Smooth(u);
            BlendReach(&f.aArm[s], a1.bReach ? a2 : a1, a1.bReach ? a1 : a2, a1.bReach ? 1 - w : w);
        }
    }
    return f;
}

// ---- Poses ----

// Both legs bent to the same hip angle (from vertical) and knee, the pelvis dropped so the feet
// stay on the ground, the feet flat.
void Squat(MkRig_tFrame* f, double fHip, double fKnee, double fSpread = 6)
{
    for (MkRig_tLeg& l : f->aLeg)
    {
        l.fHipFlex = fHip - f->fPelvisPitch;
        l.fKnee = fKnee;
        l.fAnkle = fKnee - fHip;
        l.fHipAbd = fSpread;
    }
    const double h = 1.55 * std::cos(fHip * kDeg) + 1.5 * std::cos((fKnee - fHip) * kDeg);
    f->vPelvis.z = (h - kStandHip) * std::cos(fSpread * kDeg);
}

MkRig_tFrame Stand()
{
    MkRig_tFrame f;
    Squat(&f, 3, 6);
    for (int s = 0; s < 2; ++s)
    {
        f.aArm[s].fShoulderAbd = 8;
        f.aArm[s].fElbow = 14;
        f.aArm[s].fShoulderFlex = 4;
    }
    return f;
}

// A fielder's ready stance; depth 0 to 1.
MkRig_tFrame Ready(double d)
{
    MkRig_tFrame f = Stand();
    f.fPelvisPitch = 10 * d;
    f.fSpineBend = 25 * d;
    Squat(&f, 35 * d, 60 * d, 6 + 10 * d);
    for (int s = 0; s < 2; ++s)
    {
        f.aArm[s].fShoulderFlex = 30 * d;
        f.aArm[s].fElbow = 14 + 50 * d;
    }
    return f;
}

void Reach(MkRig_tFrame* f, int iSide, MkRig_tV3 target, double fReach,
           MkRig_tV3 pole = {-0.3, 0.5, -1.0})
{
    MkRig_tArm& a = f->aArm[iSide];
    a.bReach = true;
    a.fReachWeight = 1;
    a.vTarget = target;
    a.fReach = fReach;
    a.vPole = pole;
}

// Moves the pelvis (a lean, a lunge, a deeper crouch) until the arm's reach point can touch its
// target; the arm reaches from the shoulder at most upper arm + forearm + reach.
void LeanToward(MkRig_tFrame* f, int iSide)
{
    const MkRig_tArm& a = f->aArm[iSide];
    const double maxReach = 1.10 + 0.90 + a.fReach - 0.06;
    for (int k = 0; k < 4; ++k)
    {
        MkRig_tFrame at = *f;
        at.vPlace = {};
        at.fHeading = 0;
        const MkRig_tWorld w = MkRig_Evaluate(MkRig_Solve(at));
        const MkRig_tV3 toT = a.vTarget - w.aPos[iSide == 0 ? 16 : 38];
        const double d = MkRig_Length(toT);
        if (d <= maxReach)
        {
            return;
        }
        const MkRig_tV3 shift = MkRig_Unit(toT) * (d - maxReach + 0.02);
        f->vPelvis = f->vPelvis + MkRig_tV3{shift.x, shift.y, std::min(0.0, shift.z)};
        if (shift.z > 0)
        {
            f->vPelvis.z += shift.z;  // up on the toes
        }
    }
}

// A target given in animation space, for a frame placed at vPlace with its heading.
MkRig_tV3 ToLocal(const MkRig_tFrame& f, MkRig_tV3 world)
{
    const MkRig_tV3 d = world - MkRig_tV3{f.vPlace.x, f.vPlace.y, 0};
    const double c = std::cos(f.fHeading), s = std::sin(f.fHeading);
    return {c * d.x + s * d.y, -s * d.x + c * d.y, d.z};
}
MkRig_tV3 ToWorld(const MkRig_tFrame& f, MkRig_tV3 local)
{
    const double c = std::cos(f.fHeading), s = std::sin(f.fHeading);
    return {f.vPlace.x + c * local.x - s * local.y, f.vPlace.y + s * local.x + c * local.y,
            local.z};
}

// ---- The performance under construction ----

struct Ctx
{
    int iAnim;
    const char* pszName;
    MkMot_tName name;
    const MkMot_tRow* pRow;
    int n;         // frames
    double fLast;  // n - 1
    MkMot_tPerformance* pOut;
    uint32_t uRand;

    double Rand()  // 0 to 1, from the name's seed
    {
        uRand = uRand * 1664525u + 1013904223u;
        return (uRand >> 8) / 16777216.0;
    }
    double Vary(double fAmount)
    {
        return (Rand() * 2 - 1) * fAmount;
    }
    bool Has(const char* psz) const
    {
        return std::strstr(pszName, psz) != nullptr;
    }
};

void Pulse(MkMot_tPerformance* p, int iIndex, int iFrame, int iWidth = 3)
{
    const int iLast = p->u16Frames - 1;
    iFrame = std::clamp(iFrame, 0, iLast);
    MkMot_tSpecial s;
    s.iIndex = iIndex;
    if (iFrame > 0)
    {
        s.au16Frames.push_back(0);
        s.abOn.push_back(0);
    }
    s.au16Frames.push_back(static_cast<uint16_t>(iFrame));
    s.abOn.push_back(1);
    if (iFrame + iWidth <= iLast)
    {
        s.au16Frames.push_back(static_cast<uint16_t>(iFrame + iWidth));
        s.abOn.push_back(0);
    }
    if (s.au16Frames.size() < 2)
    {
        s.au16Frames.insert(s.au16Frames.begin(), 0);
        s.abOn.insert(s.abOn.begin(), 0);
    }
    p->specials.push_back(s);
}

// Several pulses on one channel.
void Pulses(MkMot_tPerformance* p, int iIndex, const std::vector<int>& frames)
{
    MkMot_tSpecial s;
    s.iIndex = iIndex;
    s.au16Frames.push_back(0);
    s.abOn.push_back(0);
    for (int f : frames)
    {
        if (f <= s.au16Frames.back() || f + 2 >= p->u16Frames)
        {
            continue;
        }
        s.au16Frames.push_back(static_cast<uint16_t>(f));
        s.abOn.push_back(1);
        s.au16Frames.push_back(static_cast<uint16_t>(f + 2));
        s.abOn.push_back(0);
    }
    if (s.au16Frames.size() >= 2)
    {
        p->specials.push_back(s);
    }
}

// ---- Locomotion ----

struct Gait
{
    double fHip, fKneeSwing, fKneeStance, fArm, fElbow, fLean, fBob;
};

Gait GaitFor(double v)
{
    if (v >= 0.35)
    {
        return {42, 95, 35, 45, 88, 12, 0.12};
    }
    if (v >= 0.2)
    {
        return {32, 75, 25, 32, 80, 8, 0.09};
    }
    if (v >= 0.11)
    {
        return {26, 60, 18, 24, 75, 5, 0.07};
    }
    return {20, 40, 8, 14, 18, 2, 0.04};
}

// Frames of one cycle (two steps) at a root speed.
int CycleFrames(double v)
{
    if (v >= 0.35)
    {
        return 28;
    }
    if (v >= 0.2)
    {
        return 37;
    }
    if (v >= 0.11)
    {
        return 45;
    }
    return 67;
}

// The body of a gait at phase phi (radians; the left foot plants at pi / 2), amplitude a.
MkRig_tFrame GaitPose(const Gait& g, double phi, double a)
{
    MkRig_tFrame f = Stand();
    const double sl = std::sin(phi), sr = std::sin(phi + kPi);
    auto leg = [&](MkRig_tLeg* l, double s, double ph)
    {
        l->fHipFlex = 4 + a * g.fHip * s;
        // The knee folds as the leg swings through, and stays a little bent in stance. The fold
        // rises as swing^1.5 from the stance bend: a sprinter's knee then turns at most 26 degrees
        // in a 30 Hz picture (the squared fold, dipping first, turned 32).
        const double swing = std::max(0.0, std::sin(ph - 0.6));
        l->fKnee = 6 + a * (g.fKneeStance + (g.fKneeSwing - g.fKneeStance) * std::pow(swing, 1.5));
        l->fAnkle = a * 12 * std::cos(ph);
        l->fHipAbd = 4;
    };
    leg(&f.aLeg[0], sl, phi);
    leg(&f.aLeg[1], sr, phi + kPi);
    f.vPelvis.z = -a * (0.05 + g.fBob * (0.5 + 0.5 * std::cos(2 * phi)));
    f.fPelvisYaw = a * 6 * sl;
    f.fSpineTwist = -a * 10 * sl;
    f.fSpineBend = a * g.fLean;
    for (int s = 0; s < 2; ++s)
    {
        const double sw = s == 0 ? sr : sl;  // arms against the legs
        f.aArm[s].fShoulderFlex = 4 + a * g.fArm * sw;
        f.aArm[s].fElbow = 14 + a * (g.fElbow - 14) + a * 10 * sw;
        f.aArm[s].fShoulderAbd = 8;
    }
    return f;
}

double NamedCycleSpeed(const Ctx& c)
{
    const std::string s = c.pszName;
    if (s == "fnruncyclefast")
    {
        return kRunFast;
    }
    if (s == "fnruncycle")
    {
        return kRun;
    }
    if (s == "fjjogcycle_fast")
    {
        return kJogFast;
    }
    if (s == "fjjogcycle")
    {
        return kJog;
    }
    if (s == "rjjogcycle")
    {
        return kRunnerJog;
    }
    return c.pRow->fParam > 0 ? c.pRow->fParam : kWalk;
}

// A leadoff walk back from station s ("rlwalkback_<s + 1>") covers the station's 9 + 3 s feet;
// 0 for any other animation.
double WalkBackFeet(const char* pszName)
{
    const char* psz = std::strstr(pszName, "walkback_");
    if (psz == nullptr)
    {
        return 0.0;
    }
    const int iStation = std::atoi(psz + std::strlen("walkback_")) - 1;
    return MKMOT_LEAD_STATION_ZERO + MKMOT_LEAD_STEP * std::clamp(iStation, 0, 4);
}

void Cycle(Ctx& c)
{
    MkMot_tPerformance& p = *c.pOut;
    const bool bLoop = (c.pRow->u16Flags & MKMOT_LOOP) != 0;
    const double fWalkBack = !bLoop && c.pRow->eArch == MKMOT_WALK ? WalkBackFeet(c.pszName) : 0.0;
    const double v = fWalkBack > 0 ? fWalkBack / c.fLast : NamedCycleSpeed(c);
    const Gait g = GaitFor(v);
    const double cycles = std::max(1.0, std::round(c.fLast / (CycleFrames(v) - 1)));
    std::vector<int> left, right;
    for (int i = 0; i < c.n; ++i)
    {
        const double phi = 2 * kPi * cycles * i / c.fLast;
        MkRig_tFrame f = GaitPose(g, phi, 1);
        f.vPlace = {v * i, 0, 0};
        if (fWalkBack > 0)
        {
            // Off the bag was -y: he turns toward it as the dive back does and walks onto it.
            f.fHeading = kPi / 2 * Ramp(i, 0, c.fLast * 0.3);
            f.vPlace = {0, v * i, 0};
        }
        p.frames.push_back(f);
    }
    for (int k = 0; k < static_cast<int>(cycles); ++k)
    {
        const double per = c.fLast / cycles;
        left.push_back(static_cast<int>(std::lround(per * (k + 0.25))));
        right.push_back(static_cast<int>(std::lround(per * (k + 0.75))));
    }
    Pulses(&p, kEmitterLeftFoot, left);
    Pulses(&p, kEmitterRightFoot, right);
    p.figures.fCycleSpeed = v;
}

double StartSpeed(const Ctx& c)
{
    return c.pRow->fParam > 0 ? c.pRow->fParam : kRunFast;
}

// First steps: turn toward the named direction and accelerate evenly to the cycle's rate.
void Start(Ctx& c)
{
    MkMot_tPerformance& p = *c.pOut;
    const double v = StartSpeed(c);
    const Gait g = GaitFor(v);
    const double dir = (c.name.bDir ? c.name.iDir : 0) * kDeg;
    MkRig_tV3 pos;
    const MkRig_tFrame start = Ready(c.Has("fo") || c.Has("fs") ? 0.6 : 0.2);
    for (int i = 0; i < c.n; ++i)
    {
        const double t = i / c.fLast;
        const double heading = dir * Ramp(t, 0.0, 0.6);
        // The phase arrives at a whole cycle on the last frame, where the cycle starts.
        const double phi = 2 * kPi * (t - 1) * 1.0;
        MkRig_tFrame f = Mix(start, GaitPose(g, phi, 1), Ramp(t, 0.0, 0.5));
        f.fHeading = heading;
        f.vPlace = pos;
        f.fSpineBend += 10 * std::sin(kPi * t);  // leaning into the start
        p.frames.push_back(f);
        const double speed = v * (i + 0.5) / c.fLast;
        pos = pos + MkRig_tV3{std::cos(heading), std::sin(heading), 0} * speed;
    }
    Pulse(&p, kEmitterLeftFoot, c.n / 3, 2);
    Pulse(&p, kEmitterRightFoot, 2 * c.n / 3, 2);
    p.figures.fCycleSpeed = v;
}

// Running past first: the game starts it 9 ft short of the bag with the run's stride in
// phase; he runs on at the run's pace, stamps on the bag, and brakes to a stop beyond it.
void RunPastFirst(Ctx& c)
{
    MkMot_tPerformance& p = *c.pOut;
    const int touch = static_cast<int>(std::lround(MKMOT_RUN_PAST_TO_BAG / kRun));
    const double brake = c.fLast - touch;
    const Gait g = GaitFor(kRun);
    MkRig_tV3 pos;
    for (int i = 0; i < c.n; ++i)
    {
        const double u = std::clamp((i - touch) / brake, 0.0, 1.0);
        const double phi = 2 * kPi * pos.x / kRunStride;
        MkRig_tFrame f = Mix(GaitPose(g, phi, 1 - u), Stand(), Ramp(u, 0.4, 1.0));
        f.fSpineBend -= 8 * std::sin(kPi * u);  // leaning back to brake
        f.vPlace = pos;
        p.frames.push_back(f);
        pos.x += kRun * (1 - std::clamp((i + 0.5 - touch) / brake, 0.0, 1.0));
    }
    Pulse(&p, kBaseStomp, touch, 3);
    p.figures.iTouchFrame = touch;
    p.figures.fCycleSpeed = kRun;
}

// Stops: from a cycle's rate to rest (or to a slower cycle), evenly.
void Stop(Ctx& c)
{
    if (c.Has("stomponfirst"))
    {
        RunPastFirst(c);
        return;
    }
    MkMot_tPerformance& p = *c.pOut;
    double v0 = kRun;
    double v1 = 0;
    if (c.Has("walk") && !c.Has("towalk"))
    {
        v0 = kWalk;
    }
    else if (c.Has("rj") || c.Has("jogtag"))
    {
        v0 = kRunnerJog;
    }
    if (c.Has("tojog"))
    {
        v1 = kRunnerJog;
    }
    else if (c.Has("towalk"))
    {
        v1 = kWalk;
    }
    const Gait g = GaitFor(v0);
    const MkRig_tFrame end = c.Has("cover") ? Ready(0.6) : Stand();
    MkRig_tV3 pos;
    const double dir = (c.name.bDir ? c.name.iDir : 0) * kDeg;
    for (int i = 0; i < c.n; ++i)
    {
        const double t = i / c.fLast;
        const double phi = 2 * kPi * t;
        MkRig_tFrame f = v1 > 0 ? GaitPose(GaitFor(v1), phi, 1)
                                : Mix(GaitPose(g, phi, 1 - t), end, Ramp(t, 0.4, 1.0));
        const double heading = dir * Ramp(t, 0.0, 0.8);
        f.fHeading = heading;
        f.vPlace = pos;
        f.fSpineBend -= 8 * std::sin(kPi * t);  // leaning back to brake
        p.frames.push_back(f);
        const double speed = v0 + (v1 - v0) * (i + 0.5) / c.fLast;
        pos = pos + MkRig_tV3{std::cos(heading), std::sin(heading), 0} * speed;
    }
    p.figures.fCycleSpeed = v0;
}

// Turns and steps: the named direction reached at three quarters of the length.
void Turn(Ctx& c)
{
    MkMot_tPerformance& p = *c.pOut;
    const double dir = (c.name.bDir ? c.name.iDir : (c.pRow->fParam > 100 ? 180 : 0)) * kDeg;
    const bool bStep = c.pRow->fParam == 1.0f;
    const MkRig_tFrame base = Ready(c.Has("hub") || c.Has("wball") || c.Has("cover") ? 0.5 : 0.25);
    for (int i = 0; i < c.n; ++i)
    {
        const double t = i / c.fLast;
        MkRig_tFrame f = base;
        const double w = Ramp(t, 0.1, 0.75);
        if (bStep)
        {
            f.vPlace = MkRig_tV3{std::cos(dir), std::sin(dir), 0} * (1.5 * w);
        }
        else
        {
            f.fHeading = dir * w;
            f.vPlace = MkRig_tV3{std::cos(dir), std::sin(dir), 0} * (0.4 * w);
        }
        // Small steps: each foot lifts once.
        f.aLeg[0].fHipFlex += 25 * std::max(0.0, std::sin(2 * kPi * t));
        f.aLeg[0].fKnee += 40 * std::max(0.0, std::sin(2 * kPi * t));
        f.aLeg[1].fHipFlex += 25 * std::max(0.0, -std::sin(2 * kPi * t));
        f.aLeg[1].fKnee += 40 * std::max(0.0, -std::sin(2 * kPi * t));
        f.fHeadTurn = 20 * std::sin(kPi * t) * (dir >= 0 ? 1 : -1);
        p.frames.push_back(f);
    }
}

// ---- Throws and catches ----

double CatchHeight(int iHeight)
{
    return iHeight == 3 ? MKMOT_CATCH_HIGH : (iHeight == 1 ? MKMOT_CATCH_LOW : MKMOT_CATCH_MEDIUM);
}

// The glove's target at a catch, node 0's frame.
MkRig_tV3 GloveTarget(const Ctx& c, int iKind)
{
    const double side = c.name.iSide == 1 ? 1.6 : (c.name.iSide == 2 ? -1.4 : 0.2);
    switch (iKind)
    {
    case 1:  // the catcher's mitt at a zone
    {
        const int z = c.name.iZone > 0 ? c.name.iZone - 1 : static_cast<int>(c.uRand % 9);
        const double y = ((z % 3) - 1) * 0.7 + (c.Has("outside") ? -0.8 : 0.0);
        return {1.6, y, MKMOT_ZONE_HEIGHT[z / 3]};
    }
    case 2:  // over the shoulder, running away
        return {1.2, 1.0, MKMOT_CATCH_HIGH - 0.5};
    case 3:  // a ground ball
        return {2.0, side, c.name.iHeight == 0 ? MKMOT_CATCH_LOW : CatchHeight(c.name.iHeight)};
    case 4:  // a pop fly over the head
        return {1.0, 0.3, MKMOT_CATCH_HIGH + 0.4};
    default:
        if (c.name.iZone > 0)
        {
            // A catch at a base by zone: rows high to low, columns across the body.
            const int z = c.name.iZone - 1;
            return {1.8, 0.2 + ((z % 3) - 1) * MKMOT_BASE_ZONE_WIDTH,
                    MKMOT_BASE_ZONE_HEIGHT[z / 3]};
        }
        return {1.8, side, CatchHeight(c.name.iHeight)};
    }
}

// The body under a glove reaching to g (node 0's frame).
MkRig_tFrame CatchBody(MkRig_tV3 g)
{
    MkRig_tFrame f = Stand();
    const double d = std::clamp((3.4 - g.z) / 2.9, 0.0, 1.0);
    f.fPelvisPitch = 20 * d;
    f.fSpineBend = 65 * d;
    Squat(&f, 15 + 65 * d, 25 + 95 * d, 8 + 10 * d);
    f.fSpineSide = -std::clamp(g.y * 8, -20.0, 20.0);
    f.fSpineTwist = std::clamp(g.y * 25, -45.0, 20.0);
    f.fNeckBend = -20 * d;
    if (g.z > 5)
    {
        f.aArm[0].fShrug = 12;
    }
    return f;
}

struct ThrowPlan
{
    int iRelease;
    double fDir;    // radians, where the throw goes
    double fStep;   // feet the stride carries forward
    double fSlot;   // release height
    double fSpeed;  // ft per frame carried in from a run
};

// The throwing arm and the body through a throw released at frame r; the catch (if any) is
// before iStart.
void ThrowFrames(Ctx& c, const ThrowPlan& t, int iStart, const MkRig_tFrame& from)
{
    MkMot_tPerformance& p = *c.pOut;
    const double r = t.iRelease;
    const double cock = std::max(iStart + 4.0, r - 9);
    std::vector<Key> keys;
    MkRig_tFrame k0 = from;
    MkRig_tFrame k1 = Ready(0.3);  // gathered: ball and glove at the chest
    Reach(&k1, 1, {0.7, -0.1, 4.3}, MKRIG_BALL_REACH);
    Reach(&k1, 0, {0.8, 0.1, 4.2}, MKRIG_GLOVE_REACH);
    MkRig_tFrame k2 = Ready(0.2);  // cocked: the ball behind the head, the glove at the target
    k2.fPelvisYaw = -35;
    k2.fSpineTwist = -30;
    k2.aLeg[0].fHipFlex += 25;
    k2.aLeg[0].fKnee += 25;
    Reach(&k2, 1, {-1.0, -1.3, t.fSlot - 0.2}, MKRIG_BALL_REACH, {-0.2, 0.6, -1.0});
    Reach(&k2, 0, {1.7, 0.5, 4.7}, MKRIG_GLOVE_REACH);
    MkRig_tFrame k3 = Ready(0.35);  // release
    k3.fPelvisYaw = 25;
    k3.fSpineTwist = 25;
    k3.fSpineBend = 25;
    k3.aLeg[0].fHipFlex = 40;
    k3.aLeg[0].fKnee = 35;
    k3.aLeg[1].fHipFlex = -15;
    Reach(&k3, 1, {1.6, -0.6, t.fSlot}, MKRIG_BALL_REACH, {-0.6, 0.5, -0.4});
    Reach(&k3, 0, {0.6, 0.7, 3.9}, MKRIG_GLOVE_REACH);
    MkRig_tFrame k4 = Ready(0.5);  // follow-through
    k4.fPelvisYaw = 35;
    k4.fSpineTwist = 35;
    k4.fSpineBend = 40;
    Reach(&k4, 1, {1.4, 0.6, 2.4}, MKRIG_BALL_REACH, {0.0, -0.5, 1.0});
    Reach(&k4, 0, {0.4, 0.8, 3.6}, MKRIG_GLOVE_REACH);
    MkRig_tFrame k5 = Ready(0.25);
    Reach(&k5, 1, {0.9, -0.5, 3.4}, MKRIG_BALL_REACH);
    Reach(&k5, 0, {0.8, 0.6, 3.6}, MKRIG_GLOVE_REACH);
    keys.push_back({static_cast<double>(iStart), k0});
    if (cock - iStart > 5)
    {
        keys.push_back({(iStart + cock) / 2, k1});
    }
    keys.push_back({cock, k2});
    keys.push_back({r, k3});
    keys.push_back({std::min(c.fLast - 4, r + 10), k4});
    keys.push_back({c.fLast, k5});
    MkRig_tV3 pos = iStart > 0 ? p.frames.back().vPlace : MkRig_tV3{};
    double heading = iStart > 0 ? p.frames.back().fHeading : 0;
    const double h0 = heading;
    for (int i = iStart; i < c.n; ++i)
    {
        MkRig_tFrame f = Curve(keys, i);
        heading = h0 + (t.fDir - h0) * Ramp(i, iStart, cock);
        f.fHeading = heading;
        const double stride = t.fStep * (Ramp(i, cock - 3, r + 2) - Ramp(i - 1, cock - 3, r + 2));
        const double carry = t.fSpeed * std::max(0.0, 1.0 - (i - iStart) / 20.0);
        pos = pos + MkRig_tV3{std::cos(heading), std::sin(heading), 0} * (stride + carry);
        f.vPlace = pos;
        if (i < static_cast<int>(p.frames.size()))
        {
            p.frames[i] = f;
        }
        else
        {
            p.frames.push_back(f);
        }
    }
    Pulse(&p, kThrow, t.iRelease, 3);
    p.figures.iThrowFrame = t.iRelease;
    p.fExit = static_cast<float>(t.iRelease / 60.0);
    // The follow-through whips both arms faster than a picture each game frame can follow; up to
    // the release they move as keyed (the catch, the transfer and the ball in the hand).
    p.iLeftArmEasedFrom = t.iRelease;
    p.iRightArmEasedFrom = t.iRelease;
}

ThrowPlan PlanThrow(Ctx& c, int iRelease)
{
    ThrowPlan t;
    t.iRelease = iRelease;
    t.fDir = (c.name.bDir ? c.name.iDir : 0) * kDeg;
    t.fStep = 1.4 + c.Vary(0.2);
    t.fSlot = 5.7 + c.Vary(0.2);
    t.fSpeed = 0;
    return t;
}

// The catcher's throw from his crouch releases the ball 21 frames in: with the 18 frames the
// defence takes to call the throw after the catch, an exchange of 0.65 s, so a throw to second
// is in the cover man's glove about 2.0 s after the catch (a real catcher's pop time). It serves
// the steals' success (real about 78 %, band 68-82 %); the pick-off keeps its own release.
constexpr int kCatcherThrowRelease = 21;
constexpr int kPickoffRelease = 18;

void Throw(Ctx& c)
{
    const int kind = static_cast<int>(c.pRow->fParam);
    int r = 22 + static_cast<int>(c.Rand() * 5);
    if (kind == 2)
    {
        r = kCatcherThrowRelease;
    }
    else if (kind == 5)
    {
        r = kPickoffRelease;
    }
    else if (kind == 4 || c.Has("long"))
    {
        r = 30;
    }
    ThrowPlan t = PlanThrow(c, r);
    if (kind == 3)
    {
        t.fSpeed = c.Has("jog") ? kJogFast : kRunFast;
        t.fSlot = c.Has("toss") ? 4.0 : t.fSlot;
    }
    if (kind == 2)
    {
        t.fStep = 0.6;
    }
    MkRig_tFrame from = kind == 2 ? CatchBody({1.2, 0, 2.6}) : Ready(0.3);
    if (kind == 1)
    {
        from = Ready(0.9);  // getting up from the ground
        from.vPelvis.z -= 0.6;
    }
    Reach(&from, 1, {0.7, -0.1, 4.0 + from.vPelvis.z}, MKRIG_BALL_REACH);
    Reach(&from, 0, {0.8, 0.1, 3.9 + from.vPelvis.z}, MKRIG_GLOVE_REACH);
    c.pOut->frames.clear();
    ThrowFrames(c, t, 0, from);
}

// A catch at frame g with the glove at target (node 0's frame at that frame); root moving
// with fSpeed ft per frame along the named direction before it.
void GatherFrames(Ctx& c, int g, MkRig_tV3 target, int iKind, int iUntil)
{
    MkMot_tPerformance& p = *c.pOut;
    MkRig_tFrame ready = iKind == 1 ? CatchBody({1.6, 0, 2.6}) : Ready(0.5);
    Reach(&ready, 0, {1.2, 0.3, ready.vPelvis.z + 3.3}, MKRIG_GLOVE_REACH);
    Reach(&ready, 1, {1.1, -0.3, ready.vPelvis.z + 3.3}, MKRIG_BALL_REACH);
    MkRig_tFrame at = CatchBody(target);
    if (iKind == 1)
    {
        at = CatchBody({1.6, 0, 2.6});
    }
    const MkRig_tV3 pole = target.z > 4.5 ? MkRig_tV3{-0.5, 1.0, -0.3} : MkRig_tV3{-0.3, 0.8, -1.0};
    Reach(&at, 0, target, MKRIG_GLOVE_REACH, pole);
    LeanToward(&at, 0);
    Reach(&at, 1, target + MkRig_tV3{-0.4, -0.5, 0.1}, MKRIG_BALL_REACH);
    MkRig_tFrame after = iKind == 1 ? CatchBody({1.6, 0, 2.6}) : Ready(0.35);
    Reach(&after, 0, {0.8, 0.15, after.vPelvis.z + 4.1}, MKRIG_GLOVE_REACH);
    Reach(&after, 1, {0.75, -0.05, after.vPelvis.z + 4.15}, MKRIG_BALL_REACH);
    std::vector<Key> keys = {{0, ready},
                             {g * 0.55, Mix(ready, at, 0.6)},
                             {double(g), at},
                             {std::min<double>(iUntil, g + 8.0), after},
                             {double(iUntil), after}};
    const double dir = (c.name.bDir && c.pRow->eArch == MKMOT_GATHER ? c.name.iDir : 0) * kDeg;
    // Over the shoulder he runs on away from the plate; the plain catches taken on the run carry
    // him on toward the ball.
    const double speed =
        iKind == 2 ? kRunFast : (c.Has("_lc") ? MKMOT_RUN_THROUGH_SPEED / 60.0 : 0.0);
    // The double-play pivot waits 6 ft short of second, facing the bag; he steps onto it,
    // whichever way he turns for the ball, to take the throw with a foot on the base.
    const double step = c.Has("fffdb") ? MKMOT_PIVOT_STEP : 0.0;
    MkRig_tV3 pos;
    for (int i = 0; i <= iUntil && i < c.n; ++i)
    {
        MkRig_tFrame f = Curve(keys, i);
        f.fHeading = dir;
        f.vPlace = pos + MkRig_tV3{step * Ramp(i, 0.0, g), 0, 0};
        p.frames.push_back(f);
        const double v = speed * std::max(0.0, 1.0 - static_cast<double>(i) / c.fLast);
        pos = pos + MkRig_tV3{std::cos(dir), std::sin(dir), 0} * v;
    }
    // The target moves with the frame it was given in.
    p.figures.iGatherFrame = g;
    p.figures.vGlove = ToWorld(p.frames[g], target);
    Pulse(&p, kGather, g, 3);
}

void Gather(Ctx& c)
{
    const int kind = static_cast<int>(c.pRow->fParam);
    const int g =
        std::clamp(static_cast<int>(c.fLast * 0.45) + static_cast<int>(c.Rand() * 4), 12, 40);
    const MkRig_tV3 target = GloveTarget(c, kind);
    GatherFrames(c, g, target, kind, c.n - 1);
}

void CatchThrow(Ctx& c)
{
    const int g = 12 + static_cast<int>(c.Rand() * 3);
    const int x = g + 5;
    const int r = std::min(30, x + 8 + static_cast<int>(c.Rand() * 4));
    const int kind = static_cast<int>(c.pRow->fParam);
    const MkRig_tV3 target = GloveTarget(c, kind == 1 ? 3 : kind);
    // The infielders' catch-and-throw gathers end ready to throw, the ball in the throwing hand:
    // the throw toward the base is the directional throw that follows them.
    const int iMotion = _aanimspec[static_cast<size_t>(c.iAnim)].iMotion;
    const bool bGatherOnly =
        iMotion >= Mot_motion_F_GatherBackHi && iMotion <= Mot_motion_F_GatherStraightMedium;
    GatherFrames(c, g, target, kind == 1 ? 3 : kind, bGatherOnly ? c.n - 1 : x);
    Pulse(c.pOut, kXferBall, x, 3);
    c.pOut->figures.iXferFrame = x;
    if (bGatherOnly)
    {
        return;
    }
    ThrowPlan t = PlanThrow(c, r);
    MkRig_tFrame from = c.pOut->frames.back();
    ThrowFrames(c, t, x, from);
}

// ---- Dives and jumps ----

void Dive(Ctx& c)
{
    MkMot_tPerformance& p = *c.pOut;
    const int kind = static_cast<int>(c.pRow->fParam);
    const double s = c.name.iSide == 2 || c.name.iLR == 2 ? -1.0 : 1.0;  // left unless backhand
    const bool bForward = c.Has("forward") || kind == 2;
    const double reach = kind == 1 ? 4.5 : MKMOT_DIVE_REACH;
    const int g = std::clamp(static_cast<int>(c.fLast * 0.4), 14, 30);
    // The glove's target in animation space, and the top node's travel toward it.
    const MkRig_tV3 glove = bForward ? MkRig_tV3{reach, 0.3, 0.8}
                                     : MkRig_tV3{0.9, s * std::sqrt(reach * reach - 0.81), 1.0};
    const MkRig_tV3 travel = MkRig_tV3{glove.x, glove.y, 0} * (kind == 1 ? 0.25 : 0.6);
    MkRig_tFrame ready = Ready(0.5);
    MkRig_tFrame flight = Ready(0.3);
    flight.vPelvis.z = kind == 1 ? -0.9 : -2.5;
    flight.fPelvisRoll = bForward || kind == 1 ? 0 : -s * 70;
    flight.fPelvisPitch = bForward ? 60 : (kind == 1 ? 25 : 10);
    flight.fSpineSide = bForward ? 0 : -s * 15;
    flight.aLeg[0].fHipFlex = 5;
    flight.aLeg[1].fHipFlex = 5;
    flight.aLeg[0].fKnee = 20;
    flight.aLeg[1].fKnee = 30;
    if (kind == 1)
    {
        flight.aLeg[0].fHipFlex = 60;
        flight.aLeg[0].fKnee = 70;
    }
    MkRig_tFrame down = flight;
    down.vPelvis.z = kind == 1 ? -0.9 : -2.8;
    for (int i = 0; i < c.n; ++i)
    {
        const double w = Ramp(i, 4, g);
        MkRig_tFrame f = i <= g ? Mix(ready, flight, w) : Mix(flight, down, Ramp(i, g, c.fLast));
        f.vPlace = travel * w;
        f.fHeading = 0;
        if (i <= g + 6)
        {
            Reach(&f, 0, ToLocal(f, Lerp(MkRig_tV3{1.2, 0.3, 3.0}, glove, Ramp(i, 2, g))),
                  MKRIG_GLOVE_REACH, {-0.2, s * 1.0, 0.3});
        }
        else
        {
            Reach(&f, 0, ToLocal(f, glove), MKRIG_GLOVE_REACH, {-0.2, s * 1.0, 0.3});
        }
        LeanToward(&f, 0);
        p.frames.push_back(f);
    }
    p.figures.iGatherFrame = g;
    p.figures.vGlove = glove;
    Pulse(&p, kGather, g, 3);
}

void Jump(Ctx& c, bool bWall)
{
    MkMot_tPerformance& p = *c.pOut;
    const int g = std::clamp(static_cast<int>(c.fLast * 0.45), 14, 30);
    const double top = bWall ? MKMOT_WALLJUMP_GLOVE : MKMOT_JUMP_GLOVE;
    const MkRig_tV3 glove = {bWall ? 0.9 : 0.5, 0.4, top};
    const double lift = 1.35;
    MkRig_tFrame crouch = Ready(0.7);
    MkRig_tFrame air = Stand();
    air.aLeg[0].fAnkle = air.aLeg[1].fAnkle = -35;
    air.aLeg[1].fKnee = 40;
    air.aArm[0].fShrug = 18;
    const int takeoff = g - 11;
    for (int i = 0; i < c.n; ++i)
    {
        MkRig_tFrame f = i < takeoff ? Mix(Ready(0.2), crouch, Ramp(i, 0, takeoff))
                                     : Mix(air, Ready(0.5), Ramp(i, g + 8, c.fLast));
        if (i >= takeoff)
        {
            // A ballistic flight peaking at the catch.
            const double u = (i - g) / static_cast<double>(g - takeoff);
            f.vPelvis.z = std::max(f.vPelvis.z, lift * (1 - u * u) +
                                                    air.vPelvis.z * (1 - Ramp(i, g + 8, c.fLast)));
        }
        Reach(&f, 0, Lerp(MkRig_tV3{1.0, 0.4, 4.0}, glove, Ramp(i, takeoff - 4, g)),
              MKRIG_GLOVE_REACH, {-0.3, 1.0, 0.2});
        if (i > g + 4)
        {
            Reach(&f, 0, Lerp(glove, MkRig_tV3{0.8, 0.2, 4.2}, Ramp(i, g + 4, c.fLast)),
                  MKRIG_GLOVE_REACH, {-0.3, 1.0, 0.2});
        }
        if (bWall)
        {
            f.vPlace = {0.8 * Ramp(i, 0, takeoff), 0, 0};
        }
        p.frames.push_back(f);
    }
    p.figures.iGatherFrame = g;
    p.figures.vGlove = p.frames[g].vPlace + glove;
    Pulse(&p, kGather, g, 3);
    if (bWall)
    {
        Pulse(&p, kSpecWallJump, takeoff, 3);
    }
}

// ---- Base running ----

// The game starts a runner's slide about 20.4 ft from the base (19.948 to 20.948): the slide
// carries him there, touching the bag as its root motion reaches that far. He keeps his running
// pace through the first half and slows to half of it as he goes down; a slide that stopped short
// left him to stand up and run the rest, a second lost on every close play.
constexpr double kSlideToBase = 20.448;

void Slide(Ctx& c)
{
    MkMot_tPerformance& p = *c.pOut;
    const bool bHead = c.Has("dive");
    auto pace = [&c](int i) { return kRun * (1.0 - 0.5 * Ramp(i / c.fLast, 0.5, 1.0)); };
    int touch = c.n - 1;
    double fReach = 0.0;
    for (int i = 0; i < c.n; ++i)
    {
        fReach += pace(i);
        if (fReach >= kSlideToBase)
        {
            touch = i + 1;
            break;
        }
    }
    MkRig_tV3 pos;
    const Gait g = GaitFor(kRun);
    MkRig_tFrame down = Stand();
    down.vPelvis.z = -2.7;
    if (bHead)
    {
        down.fPelvisPitch = 75;
        down.aArm[0].fShoulderFlex = down.aArm[1].fShoulderFlex = 160;
        down.aArm[0].fElbow = down.aArm[1].fElbow = 10;
    }
    else
    {
        down.fPelvisPitch = -55;
        down.aLeg[0].fHipFlex = 60;
        down.aLeg[1].fHipFlex = 60;
        down.aLeg[1].fKnee = 80;
        down.aArm[0].fShoulderFlex = down.aArm[1].fShoulderFlex = 100;
    }
    for (int i = 0; i < c.n; ++i)
    {
        const double t = i / c.fLast;
        MkRig_tFrame f = Mix(GaitPose(g, 2 * kPi * t, 1), down, Ramp(t, 0.05, 0.45));
        f.vPlace = pos;
        p.frames.push_back(f);
        pos.x += i < touch ? pace(i) : 0.0;  // on the bag from the touch on
    }
    Pulse(&p, kBaseSlide, touch, 3);
    p.figures.iTouchFrame = touch;
    p.figures.fCycleSpeed = kRun;
}

// A pick-off dive back from leadoff station s ("rlleaddiveback_<s + 2>") covers the station's
// 9 + 3 s feet; any other dive back 7 ft.
double DiveFeet(const Ctx& c)
{
    const char* psz = std::strstr(c.pszName, "leaddiveback_");
    if (psz == nullptr)
    {
        return 7.0;
    }
    const int iStation = std::atoi(psz + std::strlen("leaddiveback_")) - 2;
    return 9.0 + 3.0 * std::clamp(iStation, 0, 4);
}

void DiveBack(Ctx& c)
{
    MkMot_tPerformance& p = *c.pOut;
    const int touch = static_cast<int>(std::lround(c.fLast * 0.55));
    const double feet = DiveFeet(c);
    MkRig_tFrame lead = Ready(0.5);
    MkRig_tFrame down = Stand();
    down.vPelvis.z = -2.8;
    down.fPelvisPitch = 80;
    down.aArm[0].fShoulderFlex = 165;
    down.aArm[1].fShoulderFlex = 150;
    for (int i = 0; i < c.n; ++i)
    {
        const double w = Ramp(i, 0, touch);
        MkRig_tFrame f = Mix(lead, down, w);
        f.fHeading = kPi / 2 * Ramp(i, 0, touch * 0.6);
        f.vPlace = {0, feet * w, 0};
        p.frames.push_back(f);
    }
    Pulse(&p, kSafe, touch, 3);
    p.figures.iTouchFrame = touch;
}

void Leadoff(Ctx& c)
{
    MkMot_tPerformance& p = *c.pOut;
    const int kind = static_cast<int>(c.pRow->fParam);
    const MkRig_tFrame base = Ready(0.55);
    // Off the bag is -y: the step off to his first station, a lead step ("l" farther off, "r"
    // back) one station, the shuffle of the moves out and back.
    double dist = 0.0;
    if (kind == 3)
    {
        dist = -(c.Has("2nd") ? MKMOT_LEAD_OFF_SECOND : MKMOT_LEAD_STATION_ZERO);
    }
    else if (kind == 2)
    {
        dist = c.name.iLR == 2 ? MKMOT_LEAD_STEP : -MKMOT_LEAD_STEP;
    }
    else if (kind == 1)
    {
        dist = -2.0;
    }
    const double lean = kind == 2 ? (c.name.iLR == 2 ? -0.6 : 0.6) : 0;
    for (int i = 0; i < c.n; ++i)
    {
        const double t = i / c.fLast;
        MkRig_tFrame f = base;
        const double shuffle = kind == 1 ? std::sin(kPi * t) : Ramp(t, 0, 1);
        f.vPlace = {0, dist * shuffle, 0};
        f.vPelvis.y = lean * std::sin(kPi * t) + 0.06 * std::sin(2 * kPi * t);
        f.fHeadTurn = 25 * std::sin(2 * kPi * t);
        f.aLeg[0].fHipAbd += 10 * std::max(0.0, std::sin(4 * kPi * t));
        f.aLeg[1].fHipAbd += 10 * std::max(0.0, -std::sin(4 * kPi * t));
        p.frames.push_back(f);
    }
}

// ---- Batting ----

// The bat held in the stance: the style raises or lowers the hands; a waggle circles the barrel.
MkMot_tBat StanceBat(double fCrouch, double fWaggle)
{
    MkMot_tBat b;
    b.vKnob = {0.75, -0.45, 4.45 - 0.5 * fCrouch};
    b.vDir = MkRig_Unit({-0.35 + 0.15 * fWaggle, -0.35, 0.87});
    return b;
}

MkRig_tFrame StanceBody(double fCrouch, double fOpen)
{
    MkRig_tFrame f = Stand();
    f.fSpineBend = 12 + 15 * fCrouch;
    f.fPelvisPitch = 8;
    Squat(&f, 20 + 20 * fCrouch, 30 + 35 * fCrouch, 16);
    f.fPelvisYaw = fOpen;
    f.fHeadTurn = 70;  // watching the pitcher
    return f;
}

void HoldBat(MkRig_tFrame* f, const MkMot_tBat& b)
{
    Reach(f, 0, b.vKnob + b.vDir * MKMOT_GRIP_LOW, MKRIG_GRIP_REACH, {-0.2, 0.3, -1.0});
    Reach(f, 1, b.vKnob + b.vDir * MKMOT_GRIP_HIGH, MKRIG_GRIP_REACH, {-0.2, 0.6, -1.0});
    LeanToward(f, 0);
    LeanToward(f, 1);
}

double CrouchOf(const Ctx& c)
{
    if (c.Has("low") || c.Has("lo") || c.Has("_L"))
    {
        return 1.0;
    }
    if (c.Has("med") || c.Has("md"))
    {
        return 0.5;
    }
    return 0.15;
}

void Stance(Ctx& c)
{
    MkMot_tPerformance& p = *c.pOut;
    const double crouch = std::clamp(CrouchOf(c) + c.Vary(0.1), 0.0, 1.0);
    const double open = c.Has("open") ? 20 : (c.Has("clos") ? -15 : c.Vary(8));
    const double waggles = 1 + static_cast<int>(c.Rand() * 2);
    for (int i = 0; i < c.n; ++i)
    {
        const double t = i / c.fLast;
        MkRig_tFrame f = StanceBody(crouch, open);
        f.vPelvis.y = 0.05 * std::sin(2 * kPi * t);
        const MkMot_tBat b = StanceBat(crouch, std::sin(2 * kPi * waggles * t));
        HoldBat(&f, b);
        p.frames.push_back(f);
        p.bat.push_back(b);
    }
}

// The bat at the swing's keys: cocked, launched toward the catcher, through the zone at
// contact, extended toward the pitcher, finished over the front shoulder.
// A base hit's run-out: from the follow-through on he turns from his stance to face down the
// first-base line, then runs out along it, his stride lengthening at an even acceleration until
// the last frame, where he has the run's pace and the run cycle's phase (it goes on from there).
// A right-hander turns 40 degrees left; the left-hander's animation, played mirrored from the
// other box, 130.
constexpr double kRunOutTurnRight = 40.0;
constexpr double kRunOutTurnLeft = 130.0;
constexpr double kRunOutFrom = MKMOT_SWING_CONTACT_FRAME + 4.0;  // the turn's first frame
constexpr double kRunOutTurnFrames = 10.0;
constexpr double kRunOutRun = kRunOutFrom + kRunOutTurnFrames * 0.6;  // his first stride

double RunOutFeet(const char* pszName)
{
    return MKMOT_RUN_OUT_TO -
           (std::strstr(pszName, "_l") != nullptr ? MKMOT_BOX_X_LEFT : MKMOT_BOX_X_RIGHT);
}

// Frames of a base hit's swing: the run-out's even acceleration to the run's pace covers its
// distance in twice the frames the run's pace would.
int RunOutLength(const char* pszName)
{
    return static_cast<int>(kRunOutRun) +
           static_cast<int>(std::lround(2.0 * RunOutFeet(pszName) / kRun)) + 1;
}

void RunOut(Ctx& c)
{
    MkMot_tPerformance& p = *c.pOut;
    const double turn = (c.Has("_l") ? kRunOutTurnLeft : kRunOutTurnRight) * kDeg;
    // The pace over frame i (to i + 1), ending at the run's (within the length's rounding) with
    // the run-out's distance covered exactly.
    const double n = c.fLast - kRunOutRun;
    const double fEnd = 2.0 * RunOutFeet(c.pszName) / n;
    auto pace = [&](double i) { return fEnd * std::clamp((i + 0.5 - kRunOutRun) / n, 0.0, 1.0); };
    std::vector<double> run(static_cast<size_t>(c.n), 0.0);
    for (int i = 1; i < c.n; ++i)
    {
        run[static_cast<size_t>(i)] = run[static_cast<size_t>(i - 1)] + pace(i - 1);
    }
    MkRig_tV3 pos;
    for (int i = 0; i < c.n; ++i)
    {
        const double h = turn * Smooth(Ramp(i, kRunOutFrom, kRunOutFrom + kRunOutTurnFrames));
        MkRig_tFrame& f = p.frames[static_cast<size_t>(i)];
        // The stride's phase counts back from the cycle's start on the last frame.
        const double phi = 2 * kPi * (run[static_cast<size_t>(i)] - run.back()) / kRunStride;
        // His legs take up the run's stride; his hands keep the bat.
        f = Mix(f, GaitPose(GaitFor(pace(i)), phi, 1), Ramp(i, kRunOutRun, kRunOutRun + 20));
        HoldBat(&f, p.bat[static_cast<size_t>(i)]);
        f.fHeading = h;
        f.vPlace = pos;
        pos = pos + MkRig_tV3{std::cos(h), std::sin(h), 0} * pace(i);
    }
}

void Swing(Ctx& c)
{
    MkMot_tPerformance& p = *c.pOut;
    const bool bCheck = c.pRow->fParam == 1.0f;
    const int zone = c.name.iZone > 0 ? c.name.iZone : 1 + static_cast<int>(c.Rand() * 9);
    const int row = (zone - 1) / 3, col = (zone - 1) % 3;
    const double zh = MKMOT_ZONE_HEIGHT[row];
    const int k = MKMOT_SWING_CONTACT_FRAME;
    // At contact the bat lies across the plate, its sweet spot at the zone's height.
    MkRig_tV3 dContact = MkRig_Unit({1.0, 0.25 - 0.12 * col, -0.35 - 0.25 * row});
    const MkRig_tV3 spot = {1.0 + 0.3 * col + 2.3 * 0.92, 0.55, zh};
    const MkMot_tBat contact = {spot - dContact * MKMOT_SWEET_SPOT, dContact};
    const MkMot_tBat cocked = StanceBat(0.3, 0);
    const MkMot_tBat launch = {{0.9, -0.25, 4.1 - 0.3 * row}, MkRig_Unit({0.1, -0.9, 0.35})};
    const MkMot_tBat extend = {{1.3, 0.7, zh + 0.6}, MkRig_Unit({0.3, 1.0, -0.1})};
    const MkMot_tBat finish = {{0.5, 0.7, 4.4}, MkRig_Unit({-0.7, 0.2, 0.6})};
    struct BatKey
    {
        double f;
        MkMot_tBat b;
    };
    std::vector<BatKey> bk = {{0, cocked},       {k - 5.0, launch},  {double(k), contact},
                              {k + 4.0, extend}, {k + 16.0, finish}, {c.fLast, finish}};
    if (bCheck)
    {
        bk = {{0, cocked}, {k - 4.0, launch}, {k + 2.0, launch}, {c.fLast, cocked}};
    }
    const MkRig_tFrame body0 = StanceBody(0.3, 0);
    MkRig_tFrame bodyC = StanceBody(0.3 + 0.35 * row, 40);
    bodyC.fSpineTwist = 40;
    bodyC.aLeg[0].fHipAbd = 22;
    bodyC.fSpineBend = 20 + 12 * row;
    MkRig_tFrame bodyF = StanceBody(0.2, 55);
    bodyF.fSpineTwist = 60;
    bodyF.fHeadTurn = 40;
    std::vector<Key> keys = {{0, body0}, {double(k), bodyC}, {k + 16.0, bodyF}, {c.fLast, bodyF}};
    if (bCheck)
    {
        keys = {{0, body0}, {k + 0.0, Mix(body0, bodyC, 0.4)}, {c.fLast, body0}};
    }
    for (int i = 0; i < c.n; ++i)
    {
        size_t j = 0;
        while (j + 2 < bk.size() && bk[j + 1].f <= i)
        {
            ++j;
        }
        const double u = std::clamp((i - bk[j].f) / (bk[j + 1].f - bk[j].f), 0.0, 1.0);
        const double w = Smooth(u);
        MkMot_tBat b;
        b.vKnob = Lerp(bk[j].b.vKnob, bk[j + 1].b.vKnob, w);
        b.vDir = MkRig_Unit(Lerp(bk[j].b.vDir, bk[j + 1].b.vDir, w));
        MkRig_tFrame f = Curve(keys, i);
        HoldBat(&f, b);
        p.frames.push_back(f);
        p.bat.push_back(b);
    }
    if (c.Has("basehit"))
    {
        RunOut(c);
    }
    if (!bCheck)
    {
        p.figures.iContactFrame = k;
        p.figures.iZone = zone;
    }
}

void Bunt(Ctx& c)
{
    MkMot_tPerformance& p = *c.pOut;
    const int zone = c.name.iZone > 0 ? c.name.iZone : 5;
    const double zh = MKMOT_ZONE_HEIGHT[(zone - 1) / 3] + 0.2;
    const MkMot_tBat cocked = StanceBat(0.3, 0);
    const MkMot_tBat square = {{1.3, -0.6, zh + 0.15}, MkRig_Unit({0.1, 1.0, 0.12})};
    // On the way from over his shoulder to across the plate the barrel tips out in front of him:
    // turned straight from one to the other it would sweep through his helmet.
    const MkRig_tV3 tipped = MkRig_Unit({0.8, 0.2, 0.55});
    MkRig_tFrame body = StanceBody(0.6, 60);
    body.fSpineTwist = 20;
    for (int i = 0; i < c.n; ++i)
    {
        const double w = Ramp(i, 0, c.fLast * 0.45) * (1 - Ramp(i, c.fLast * 0.8, c.fLast) * 0.3);
        MkMot_tBat b;
        b.vKnob = Lerp(cocked.vKnob, square.vKnob, w);
        b.vDir = MkRig_Unit(w < 0.5 ? Lerp(cocked.vDir, tipped, 2 * w)
                                    : Lerp(tipped, square.vDir, 2 * w - 1));
        MkRig_tFrame f = Mix(StanceBody(0.3, 0), body, w);
        HoldBat(&f, b);
        p.frames.push_back(f);
        p.bat.push_back(b);
    }
}

// Steps, crouch changes and walks away with the bat in the hands.
void BatStep(Ctx& c)
{
    MkMot_tPerformance& p = *c.pOut;
    const bool bWalk = c.pRow->fParam == 1.0f;
    const double c0 = c.Has("2wag") || c.Has("2") ? 0.6 : 0.2;
    const double c1 = CrouchOf(c);
    const double dir = (c.name.iLR == 2 ? -60 : 60) * kDeg;
    MkRig_tV3 pos;
    for (int i = 0; i < c.n; ++i)
    {
        const double t = i / c.fLast;
        MkRig_tFrame f;
        MkMot_tBat b;
        if (bWalk)
        {
            const double w = Ramp(t, 0, 0.3);
            f = Mix(StanceBody(0.2, 0), GaitPose(GaitFor(kWalk), 2 * kPi * t * 2, 1), w);
            f.fHeading = dir * w;
            f.vPlace = pos;
            pos = pos + MkRig_tV3{std::cos(f.fHeading), std::sin(f.fHeading), 0} * (kWalk * w);
            const MkMot_tBat down = {{0.6, -0.5, 3.4}, MkRig_Unit({0.4, -0.3, -0.85})};
            b.vKnob = Lerp(StanceBat(0.2, 0).vKnob, down.vKnob, w);
            b.vDir = MkRig_Unit(Lerp(StanceBat(0.2, 0).vDir, down.vDir, w));
        }
        else
        {
            const double w = Smooth(t);
            f = StanceBody(c0 + (c1 - c0) * w, 0);
            f.aLeg[0].fHipFlex += 20 * std::sin(kPi * t);
            f.aLeg[0].fKnee += 30 * std::sin(kPi * t);
            f.vPlace = {0, 0.4 * std::sin(kPi * t) * (c.Has("step") ? 1 : 0), 0};
            b = StanceBat(c0 + (c1 - c0) * w, std::sin(kPi * t));
        }
        HoldBat(&f, b);
        p.frames.push_back(f);
        p.bat.push_back(b);
    }
}

// ---- Pitching ----

double ArmSlot(const Ctx& c)
{
    if (c.iAnim == 1540 || c.iAnim == 1414)
    {
        return 6.2;  // over the top
    }
    if (c.iAnim == 1515 || c.iAnim == 1382)
    {
        return 3.2;  // submarine
    }
    if (c.Has("sidearm"))
    {
        return 4.5;
    }
    if (c.Has("3quarter"))
    {
        return 5.5;
    }
    return 4.6 + 1.6 * (c.uRand % 1000) / 1000.0;
}

void Delivery(Ctx& c, double fSpeed)
{
    MkMot_tPerformance& p = *c.pOut;
    const bool bStretch = c.pRow->fParam == 1.0f;
    // As played: wind-up 1.6 s with the release at 1.2 s, stretch 1.2 s with it at 0.9 s.
    const double r = std::lround((bStretch ? 0.9 : 1.2) * 60 * fSpeed);
    const double lift = r * (bStretch ? 0.55 : 0.6);
    const double slot = ArmSlot(c);
    MkRig_tFrame set = Stand();
    set.fPelvisYaw = bStretch ? -80 : 0;
    Reach(&set, 1, {0.6, 0.0, 4.4}, MKRIG_BALL_REACH);
    Reach(&set, 0, {0.65, 0.1, 4.35}, MKRIG_GLOVE_REACH);
    MkRig_tFrame up = Stand();  // the leg lift
    up.fPelvisYaw = -85;
    up.fSpineTwist = -10;
    up.aLeg[0].fHipFlex = 95 + c.Vary(10);
    up.aLeg[0].fKnee = 95;
    Reach(&up, 1, {0.4, 0.0, 4.7}, MKRIG_BALL_REACH);
    Reach(&up, 0, {0.45, 0.1, 4.65}, MKRIG_GLOVE_REACH);
    MkRig_tFrame cock = Ready(0.4);  // the stride lands, the arm cocked
    cock.fPelvisYaw = -40;
    cock.fSpineTwist = -35;
    cock.aLeg[0].fHipFlex = 55;
    cock.aLeg[0].fKnee = 45;
    cock.aLeg[1].fHipFlex = -25;
    cock.aLeg[1].fKnee = 40;
    Reach(&cock, 1, {-1.2, -1.1, slot - 0.3}, MKRIG_BALL_REACH, {-0.2, 0.6, -1.0});
    Reach(&cock, 0, {1.6, 0.6, 4.5}, MKRIG_GLOVE_REACH);
    MkRig_tFrame rel = cock;  // the release
    rel.fPelvisYaw = 25;
    rel.fSpineTwist = 30;
    rel.fSpineBend = 30;
    Reach(&rel, 1, {1.8, -0.6, slot}, MKRIG_BALL_REACH, {-0.6, 0.5, -0.4});
    Reach(&rel, 0, {0.5, 0.7, 3.8}, MKRIG_GLOVE_REACH);
    MkRig_tFrame follow = Ready(0.6);
    follow.fSpineBend = 45;
    follow.fPelvisYaw = 30;
    Reach(&follow, 1, {1.3, 0.8, 2.0}, MKRIG_BALL_REACH, {0.0, -0.5, 1.0});
    Reach(&follow, 0, {0.6, 0.6, 3.4}, MKRIG_GLOVE_REACH);
    MkRig_tFrame fielding = Ready(0.5);
    Reach(&fielding, 1, {0.9, -0.4, 3.4}, MKRIG_BALL_REACH);
    Reach(&fielding, 0, {1.1, 0.5, 3.4}, MKRIG_GLOVE_REACH);
    std::vector<Key> keys = {
        {0, set},           {lift, up}, {r - 8 * fSpeed, cock}, {r, rel}, {r + 12 * fSpeed, follow},
        {c.fLast, fielding}};
    for (int i = 0; i < c.n; ++i)
    {
        MkRig_tFrame f = Curve(keys, i);
        f.vPlace = {3.0 * Ramp(i, lift, r), 0, 0};
        p.frames.push_back(f);
    }
    Pulse(&p, kThrow, static_cast<int>(r), 3);
    p.figures.iThrowFrame = static_cast<int>(r);
    p.fExit = static_cast<float>(r / 60.0);
    // The throwing arm only after the release: before it the hand carries the ball, and an
    // eased hand changes the pitch.
    p.iLeftArmEasedFrom = 0;
    p.iRightArmEasedFrom = static_cast<int>(r);
}

void PitchSet(Ctx& c)
{
    MkMot_tPerformance& p = *c.pOut;
    const int kind = static_cast<int>(c.pRow->fParam);
    const bool bStretch = c.Has("st") || kind == 4;
    for (int i = 0; i < c.n; ++i)
    {
        const double t = i / c.fLast;
        MkRig_tFrame f = Stand();
        f.fPelvisYaw = bStretch ? -80 : 0;
        f.fHeadTurn = bStretch ? 75 : 0;
        double hands = kind == 0 || kind == 2 || kind == 3 ? 3.6 : 3.6 + 0.9 * Ramp(t, 0.1, 0.6);
        if (kind == 0 || kind == 2 || kind == 3)
        {
            f.fSpineBend = 20;  // looking in for the sign
        }
        if (kind == 2)
        {
            f.fHeadTurn += 25 * std::sin(6 * kPi * t);
        }
        if (kind == 3)
        {
            f.fNeckBend = 20 * std::sin(2 * kPi * t);
        }
        Reach(&f, 1, {0.5, -0.15, hands + 0.05}, MKRIG_BALL_REACH);
        Reach(&f, 0, {0.55, 0.05, hands}, MKRIG_GLOVE_REACH);
        f.vPelvis.y = 0.03 * std::sin(2 * kPi * t);
        p.frames.push_back(f);
    }
}

// ---- Gestures, crouches, celebrations, falls, tags, idles ----

void Gesture(Ctx& c)
{
    MkMot_tPerformance& p = *c.pOut;
    const int kind = static_cast<int>(c.pRow->fParam);
    const int arm = c.name.iLR == 1 ? 0 : 1;
    for (int i = 0; i < c.n; ++i)
    {
        const double t = i / c.fLast;
        const double up = Ramp(t, 0.1, 0.3) * (1 - Ramp(t, 0.75, 0.95));
        const double osc = std::sin(2 * kPi * 4 * t);
        MkRig_tFrame f = Stand();
        switch (kind)
        {
        case 1:  // clapping
            Reach(&f, 0, {1.0, 0.05 + 0.2 * osc * up, 4.2}, MKRIG_GRIP_REACH);
            Reach(&f, 1, {1.0, -0.05 - 0.2 * osc * up, 4.2}, MKRIG_GRIP_REACH);
            break;
        case 2:  // hold up: both arms raised
            f.aArm[0].fShoulderFlex = f.aArm[1].fShoulderFlex = 150 * up;
            f.aArm[0].fShoulderAbd = f.aArm[1].fShoulderAbd = 20 + 20 * up;
            break;
        case 3:  // slide: arms pushing down
            f.fSpineBend = 25 * up;
            f.aArm[0].fShoulderAbd = f.aArm[1].fShoulderAbd = 10 + 40 * up * (0.5 + 0.5 * osc);
            break;
        case 4:  // waving a runner on: three sweeps, each arm turn under 25 degrees a picture
            f.aArm[arm].fShoulderFlex = 90 + 45 * std::sin(2 * kPi * 3 * t) * up;
            f.aArm[arm].fShoulderAbd = 40 * up;
            break;
        case 5:  // dusting off, adjusting
            f.fSpineBend = 30 * up;
            Reach(&f, 0, {0.5, 0.5 + 0.1 * osc, 3.2 - 0.6 * up}, MKRIG_GRIP_REACH);
            Reach(&f, 1, {0.5, -0.5 - 0.1 * osc, 3.2 - 0.6 * up}, MKRIG_GRIP_REACH);
            break;
        case 6:  // a bad moment: hands to the head, a turn away
            f.fHeading = 0.6 * up;
            Reach(&f, 0, {0.3, 0.4, 5.6 * up + 3.0 * (1 - up)}, MKRIG_GRIP_REACH);
            Reach(&f, 1, {0.3, -0.4, 5.6 * up + 3.0 * (1 - up)}, MKRIG_GRIP_REACH);
            break;
        case 7:  // a good moment: a fist pump
            f.aArm[arm].fShoulderFlex = 40 + 60 * up;
            f.aArm[arm].fElbow = 14 + 110 * up * (0.6 + 0.4 * osc);
            Squat(&f, 10 * up, 20 * up);
            break;
        case 8:  // a shrug
            f.aArm[0].fShrug = f.aArm[1].fShrug = 20 * up;
            f.aArm[0].fElbow = f.aArm[1].fElbow = 14 + 70 * up;
            f.aArm[0].fShoulderTwist = f.aArm[1].fShoulderTwist = -30 * up;
            break;
        case 9:  // pointing up
            f.aArm[arm].fShoulderFlex = 160 * up;
            f.fNeckBend = -30 * up;
            break;
        case 10:  // the plate umpire's calls: out of the crouch, a punch or a point
            f = Mix(CatchBody({1.0, 0, 3.0}), Stand(), Ramp(t, 0, 0.3));
            f.aArm[1].fShoulderAbd = 80 * up;
            f.aArm[1].fElbow = 14 + 80 * up * (c.Has("yer") || c.Has("strike") ? 1 : 0);
            break;
        case 11:  // base umpire's calls: out with a fist, safe with the arms spread
            if (c.Has("safe"))
            {
                f.aArm[0].fShoulderAbd = f.aArm[1].fShoulderAbd = 85 * up;
            }
            else
            {
                f.aArm[1].fShoulderAbd = 70 * up;
                f.aArm[1].fElbow = 14 + 100 * up;
            }
            break;
        default:  // rolling a ball away
            f.fSpineBend = 50 * up;
            Squat(&f, 40 * up, 60 * up);
            f.aArm[arm].fShoulderFlex = 40 * up * (0.5 + 0.5 * osc);
            break;
        }
        p.frames.push_back(f);
    }
}

void Crouch(Ctx& c)
{
    MkMot_tPerformance& p = *c.pOut;
    const int kind = static_cast<int>(c.pRow->fParam);
    MkRig_tFrame low = Stand();
    low.fPelvisPitch = 15;
    low.fSpineBend = kind == 6 ? 35 : 15;
    Squat(&low, 95, 135, 25);
    Reach(&low, 0, {1.5, 0.3, 2.6}, MKRIG_GLOVE_REACH);
    Reach(&low, 1, {0.6, -0.3, 1.8}, MKRIG_BALL_REACH);
    MkRig_tFrame half = Ready(0.8);
    const MkRig_tFrame stand = Stand();
    for (int i = 0; i < c.n; ++i)
    {
        const double t = i / c.fLast;
        MkRig_tFrame f = low;
        switch (kind)
        {
        case 1:  // signs between the knees
            Reach(&f, 1, {0.5, -0.05 + 0.1 * std::sin(6 * kPi * t), 1.6}, MKRIG_BALL_REACH);
            break;
        case 2: f.vPelvis.y = 0.08 * std::sin(2 * kPi * t); break;
        case 3:  // rising
            f = Mix(low, stand, Smooth(t));
            break;
        case 4: f = Mix(half, low, Smooth(t)); break;
        case 5:  // going down
            f = Mix(stand, low, Smooth(t));
            break;
        default: f.fSpineBend += 2 * std::sin(2 * kPi * t); break;
        }
        p.frames.push_back(f);
    }
}

void Celebrate(Ctx& c)
{
    MkMot_tPerformance& p = *c.pOut;
    const double jumps = 2 + static_cast<int>(c.Rand() * 2);
    const double radius = 2 + c.Rand() * 3;
    for (int i = 0; i < c.n; ++i)
    {
        const double t = i / c.fLast;
        MkRig_tFrame f = Stand();
        const double hop = std::max(0.0, std::sin(2 * kPi * jumps * t));
        f.vPelvis.z += 0.7 * hop * (1 - Ramp(t, 0.7, 1.0));
        f.aArm[0].fShoulderFlex = f.aArm[1].fShoulderFlex = 60 + 90 * hop;
        f.aArm[0].fShoulderAbd = f.aArm[1].fShoulderAbd = 30;
        const double a = 2 * kPi * t * (c.Has("_1") ? 1 : -1);
        f.vPlace = {radius * std::sin(a), radius * (1 - std::cos(a)), 0};
        f.fHeading = a;
        p.frames.push_back(f);
    }
}

// The slide into a hub with the ball: the glove on the ball 3 ft in front of him and half a
// foot up at frame 12, from beside him, and in toward his chest as he gets up.
constexpr int kSlideGatherFrame = 12;
const MkRig_tV3 kSlideGloveFrom = {1.6, 0.6, 0.8};
const MkRig_tV3 kSlideGlove = {3.0, 0.3, 0.5};
const MkRig_tV3 kSlideGloveTo = {1.4, 0.3, 2.0};

void Fall(Ctx& c)
{
    MkMot_tPerformance& p = *c.pOut;
    const int kind = static_cast<int>(c.pRow->fParam);
    MkRig_tFrame ground = Stand();
    ground.vPelvis.z = -2.9;
    ground.fPelvisPitch = kind == 1 ? -80 : 85;
    ground.aArm[0].fShoulderFlex = ground.aArm[1].fShoulderFlex = kind == 1 ? 40 : 120;
    MkRig_tFrame duck = Ready(0.9);
    duck.fSpineBend = 50;
    duck.aArm[0].fShoulderFlex = duck.aArm[1].fShoulderFlex = 130;
    duck.aArm[0].fElbow = duck.aArm[1].fElbow = 120;
    const double side = c.name.iLR == 2 ? -1 : 1;
    // A slide into a hub gathers the ball it slid to on the ground in front of him.
    const bool bGather = kind == 3 && c.Has("slidetohub");
    for (int i = 0; i < c.n; ++i)
    {
        const double t = i / c.fLast;
        MkRig_tFrame f;
        switch (kind)
        {
        case 2:  // out of the ball's way
            f = Mix(Stand(), duck, Ramp(t, 0, 0.3) * (1 - Ramp(t, 0.7, 1)));
            f.vPlace = {0, side * 2.0 * Ramp(t, 0, 0.4), 0};
            break;
        case 3:  // getting up
            f = Mix(ground, Ready(0.4), Ramp(t, 0.1, 0.9));
            if (bGather && i <= kSlideGatherFrame + 8)
            {
                // The glove goes out to the ball on the ground, then comes in as he rises.
                const double out = Ramp(i, 0, kSlideGatherFrame);
                const double in = Ramp(i, kSlideGatherFrame, kSlideGatherFrame + 8);
                Reach(&f, 0, Lerp(Lerp(kSlideGloveFrom, kSlideGlove, out), kSlideGloveTo, in),
                      MKRIG_GLOVE_REACH, {-0.3, 0.8, -1.0});
            }
            break;
        case 4:  // a batter leaning away from an inside pitch
            f = StanceBody(0.3, -20);
            f.fSpineBend = 12 - 25 * std::sin(kPi * t);
            f.vPlace = {-1.0 * Ramp(t, 0, 0.4), 0, 0};
            break;
        default:  // falling (forward, or knocked back in a collision)
            f = Mix(kind == 1 ? GaitPose(GaitFor(kRun), 2 * kPi * t, 1) : Ready(0.3), ground,
                    Ramp(t, 0.1, 0.5));
            f.vPlace = {(kind == 1 ? 3.0 : 4.0) * Ramp(t, 0, 0.5), 0, 0};
            break;
        }
        p.frames.push_back(f);
    }
    if (bGather)
    {
        p.figures.iGatherFrame = kSlideGatherFrame;
        p.figures.vGlove = ToWorld(p.frames[kSlideGatherFrame], kSlideGlove);
        Pulse(&p, kGather, kSlideGatherFrame, 3);
    }
}

// The covering fielder's tags at a base ("fbwfctag" + short or long + l or r + the angle, n for
// negative): he stands at his cover spot, the bag about 2.5 ft behind him when he faces away from
// it (angle 0), and the runner slides in across his left ("l": from his side of the bag) or his
// right ("r"). The glove goes down to the runner's path just short of the bag, where the slide
// touches; facing the angle to the left of that, the same point lies turned as far to his right.
// Long tags reach farther out. The glove is down 0.23 s into the tag, as a real tag is.
constexpr double kTagSpotBack = 1.0;     // ft behind him, angle 0
constexpr double kTagSpotShort = 1.6;    // ft to the runner's side, short tags
constexpr double kTagSpotLong = 2.5;     // ft to the runner's side, long tags
constexpr double kTagSpotHeight = 0.4;   // ft above the ground
constexpr double kTagTouchShare = 0.35;  // of the tag's length

// The glove's spot of a tag named as above; false for any other name.
bool BaseTagSpot(const char* pszName, MkRig_tV3* pSpot)
{
    const char* psz = std::strstr(pszName, "fbwfctag");
    if (psz == nullptr)
    {
        return false;
    }
    psz += std::strlen("fbwfctag");
    const bool bLong = std::strncmp(psz, "long", 4) == 0;
    psz += bLong ? 4 : (std::strncmp(psz, "short", 5) == 0 ? 5 : 0);
    if (*psz != 'l' && *psz != 'r')
    {
        return false;
    }
    const double side = *psz++ == 'l' ? 1.0 : -1.0;
    const double sign = *psz == 'n' ? -1.0 : 1.0;
    psz += *psz == 'n' ? 1 : 0;
    const double a = -sign * std::atof(psz) * kDeg;
    const double x = -kTagSpotBack, y = side * (bLong ? kTagSpotLong : kTagSpotShort);
    *pSpot = {x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a), kTagSpotHeight};
    return true;
}

void Tag(Ctx& c)
{
    MkMot_tPerformance& p = *c.pOut;
    const bool bStomp = c.pRow->fParam == 1.0f;
    const double side = c.Has("l") && !c.Has("_r") ? 1.0 : -1.0;
    MkRig_tV3 spot = {1.6, side * 1.2, 0.4};
    const bool bBaseTag = BaseTagSpot(c.pszName, &spot);
    const int touch = static_cast<int>(c.fLast * (bBaseTag ? kTagTouchShare : 0.5));
    const double v = c.Has("run") ? kRunFast : (c.Has("jog") ? kJogFast : 0.0);
    MkRig_tV3 pos;
    for (int i = 0; i < c.n; ++i)
    {
        const double w = Ramp(i, 0, touch) * (1 - Ramp(i, touch + 6, c.fLast));
        MkRig_tFrame f = bStomp ? Stand() : CatchBody(Lerp(MkRig_tV3{1.2, 0.3, 3.4}, spot, w));
        if (bStomp)
        {
            f.aLeg[1].fHipFlex = 30 * std::sin(kPi * i / c.fLast);
            f.aLeg[1].fKnee = 50 * std::sin(kPi * i / c.fLast);
        }
        else
        {
            Reach(&f, 0, Lerp(MkRig_tV3{1.2, 0.3, 3.4}, spot, w), MKRIG_GLOVE_REACH);
        }
        f.vPlace = pos;
        pos.x += v * (1 - Ramp(i, 0, touch));
        p.frames.push_back(f);
    }
    if (bStomp)
    {
        Pulse(&p, kBaseStomp, touch, 3);
    }
    if (bBaseTag)
    {
        p.figures.iTouchFrame = touch;
        p.figures.vGlove = spot;
    }
}

void Idle(Ctx& c)
{
    MkMot_tPerformance& p = *c.pOut;
    const int kind = static_cast<int>(c.pRow->fParam);
    const bool bLoop = (c.pRow->u16Flags & MKMOT_LOOP) != 0;
    // A fidget in the middle of a one-off idle: a kick, a look round, a stretch.
    const int fidget = bLoop ? -1 : static_cast<int>(c.Rand() * 4);
    for (int i = 0; i < c.n; ++i)
    {
        const double t = i / c.fLast;
        MkRig_tFrame f = kind == 1 ? Ready(0.8) : (kind == 2 ? Ready(0.35) : Stand());
        if (kind == 1)
        {
            Reach(&f, 0, {0.6, 0.5, 1.9}, MKRIG_GRIP_REACH);  // hands on the knees
            Reach(&f, 1, {0.6, -0.5, 1.9}, MKRIG_GRIP_REACH);
        }
        if (kind == 3)
        {
            f.aArm[0].fShoulderFlex = f.aArm[1].fShoulderFlex = -10;
        }
        f.fSpineBend += 2 * std::sin(2 * kPi * t * (bLoop ? 1 : 3));  // breathing
        f.vPelvis.y = 0.05 * std::sin(2 * kPi * t);
        const double mid = std::sin(kPi * Ramp(t, 0.2, 0.8));
        switch (fidget)
        {
        case 0:
            f.aLeg[1].fHipFlex += 30 * mid;
            f.aLeg[1].fKnee += 40 * mid;
            break;
        case 1: f.fHeadTurn = 50 * std::sin(2 * kPi * Ramp(t, 0.1, 0.9)); break;
        case 2:
            f.aArm[0].fShoulderFlex += 120 * mid;
            f.aArm[1].fShoulderFlex += 120 * mid;
            break;
        case 3: f.fSpineSide = 15 * std::sin(2 * kPi * Ramp(t, 0.1, 0.9)); break;
        default: break;
        }
        p.frames.push_back(f);
    }
}

void Bind(Ctx& c)
{
    MkMot_tPerformance& p = *c.pOut;
    MkRig_tFrame f;
    p.frames.assign(c.n, f);
}

}  // namespace

MkMot_tName MkMot_ParseName(const char* pszName)
{
    MkMot_tName n;
    const std::string s = pszName;
    uint32_t h = 2166136261u;
    for (char ch : s)
    {
        h = (h ^ static_cast<uint8_t>(ch)) * 16777619u;
    }
    n.uSeed = h;
    const size_t zone = s.find("zone");
    if (zone != std::string::npos && zone + 4 < s.size() &&
        std::isdigit(static_cast<unsigned char>(s[zone + 4])))
    {
        n.iZone = s[zone + 4] - '0';
    }
    // A direction: 0, 45, 90, 135 or 180 after a letter, not part of a longer number. The
    // families count their directions as the fielding code picks them: "n45" is 45 degrees to
    // the left (counter-clockwise seen from above), a bare "45" to the right; a turn named
    // "turnl" goes left and "turnr" right. Elsewhere an 'l' or 'r' before the number names a
    // side (a tag's, a block's), not the direction.
    for (size_t i = 1; i < s.size() && !n.bDir; ++i)
    {
        if (!std::isdigit(static_cast<unsigned char>(s[i])) ||
            !std::isalpha(static_cast<unsigned char>(s[i - 1])) || zone != std::string::npos)
        {
            continue;
        }
        size_t j = i;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])))
        {
            ++j;
        }
        const std::string num = s.substr(i, j - i);
        if (num == "0" || num == "45" || num == "90" || num == "135" || num == "180")
        {
            n.bDir = true;
            n.iDir = std::stoi(num);
            const bool bLeft = s[i - 1] == 'n' || (i >= 5 && s.compare(i - 5, 5, "turnl") == 0);
            if (!bLeft && num != "180" && num != "0")
            {
                n.iDir = -n.iDir;
            }
        }
        i = j;
    }
    if (s.find("hi") != std::string::npos)
    {
        n.iHeight = 3;
    }
    else if (s.find("md") != std::string::npos || s.find("med") != std::string::npos)
    {
        n.iHeight = 2;
    }
    else if (s.find("lw") != std::string::npos || s.find("lo") != std::string::npos)
    {
        n.iHeight = 1;
    }
    if (s.find("fore") != std::string::npos || s.find("dvfor") != std::string::npos ||
        s.find("fffr") != std::string::npos)
    {
        n.iSide = 1;
    }
    else if (s.find("back") != std::string::npos || s.find("bk") != std::string::npos ||
             s.find("bak") != std::string::npos)
    {
        n.iSide = 2;
    }
    if (s.size() > 2 && s[s.size() - 2] == '_' && (s.back() == 'l' || s.back() == 'r'))
    {
        n.iLR = s.back() == 'l' ? 1 : 2;
    }
    else if (s.size() > 1 && (s.back() == 'l' || s.back() == 'r') &&
             (s.find("wlk") != std::string::npos || s.find("walk") != std::string::npos ||
              s.find("step") != std::string::npos || s.find("out") != std::string::npos))
    {
        n.iLR = s.back() == 'l' ? 1 : 2;
    }
    return n;
}

// The unit direction a fraction t of the way from unit a to unit b.
MkRig_tV3 SlerpDir(MkRig_tV3 a, MkRig_tV3 b, double t)
{
    const double th = std::acos(std::clamp(MkRig_Dot(a, b), -1.0, 1.0));
    if (th < 1e-6)
    {
        return a;
    }
    MkRig_tV3 axis = MkRig_Cross(a, b);
    if (MkRig_Length(axis) < 1e-6)
    {
        axis = MkRig_Cross(a, std::fabs(a.z) < 0.9 ? MkRig_tV3{0, 0, 1} : MkRig_tV3{1, 0, 0});
    }
    return MkRig_Rotate(MkRig_AxisAngle(axis, th * t), a);
}

// A reaching hand whose target passes by the shoulder (a throw's take-back from the glove to
// behind the head) would have the two-bone solve turn the upper arm over in a frame or two.
// Where the target, seen from the shoulder, swings faster than kMaxSwing a frame within
// kNearShoulder of it, the frames around are re-aimed: the direction from the shoulder turns
// evenly from the frame before to the frame after, the distance eases between theirs (never
// nearer than kNearShoulder), so the hand goes round the shoulder. Frames with no such swing
// keep their targets.
void KeepReachesRoundTheShoulder(MkMot_tPerformance* perf)
{
    constexpr double kNearShoulder = 0.9;
    constexpr double kMaxSwing = 12 * kDeg;
    constexpr int kMaxSpan = 24;
    std::vector<MkRig_tFrame>& frames = perf->frames;
    const int n = static_cast<int>(frames.size());
    for (int s = 0; s < 2; ++s)
    {
        const int iShoulder = s == 0 ? 16 : 38;
        std::vector<MkRig_tV3> r(static_cast<size_t>(n)), S(static_cast<size_t>(n));
        for (int f = 0; f < n; ++f)
        {
            MkRig_tFrame at = frames[static_cast<size_t>(f)];
            at.vPlace = {};
            at.fHeading = 0;
            S[static_cast<size_t>(f)] = MkRig_Evaluate(MkRig_Solve(at)).aPos[iShoulder];
            r[static_cast<size_t>(f)] = at.aArm[s].vTarget - S[static_cast<size_t>(f)];
        }
        auto reach = [&](int f) { return frames[static_cast<size_t>(f)].aArm[s].bReach; };
        auto swing = [&](int a, int b)
        {
            const double c = MkRig_Dot(MkRig_Unit(r[static_cast<size_t>(a)]),
                                       MkRig_Unit(r[static_cast<size_t>(b)]));
            return std::acos(std::clamp(c, -1.0, 1.0));
        };
        // A bat of the performance's own is held where the hands reach: those stay.
        for (int f = perf->bat.empty() ? 1 : n; f < n; ++f)
        {
            const bool bNear = std::min(MkRig_Length(r[static_cast<size_t>(f - 1)]),
                                        MkRig_Length(r[static_cast<size_t>(f)])) < kNearShoulder;
            if (!reach(f - 1) || !reach(f) || !bNear || swing(f - 1, f) <= kMaxSwing)
            {
                continue;
            }
            // Widen the span until its ends are far enough apart in time for the swing, and
            // clear of the shoulder.
            // A hand that starts or ends its reach at the shoulder (a bat held there) is left
            // to the solve.
            int a = f - 1, b = f;
            bool bClear = true;
            while (bClear && (swing(a, b) > kMaxSwing * (b - a) ||
                              MkRig_Length(r[static_cast<size_t>(a)]) < kNearShoulder ||
                              MkRig_Length(r[static_cast<size_t>(b)]) < kNearShoulder))
            {
                bClear = a > 0 && reach(a - 1) && b + 1 < n && reach(b + 1) && b - a < kMaxSpan;
                a -= 1;
                b += 1;
            }
            if (!bClear)
            {
                continue;
            }
            const MkRig_tV3 ua = MkRig_Unit(r[static_cast<size_t>(a)]);
            const MkRig_tV3 ub = MkRig_Unit(r[static_cast<size_t>(b)]);
            const double la = std::max(kNearShoulder, MkRig_Length(r[static_cast<size_t>(a)]));
            const double lb = std::max(kNearShoulder, MkRig_Length(r[static_cast<size_t>(b)]));
            // The turn's axis; straight back the way it came goes round the outside.
            MkRig_tV3 axis = MkRig_Cross(ua, ub);
            if (MkRig_Length(axis) < 1e-3)
            {
                axis = MkRig_Cross(ua, {0, s == 0 ? 1.0 : -1.0, 0});
            }
            const double fTurn = swing(a, b);
            for (int k = a + 1; k < b; ++k)
            {
                const double t = static_cast<double>(k - a) / (b - a);
                const MkRig_tV3 dir = MkRig_Rotate(MkRig_AxisAngle(axis, fTurn * t), ua);
                r[static_cast<size_t>(k)] = dir * (la + (lb - la) * t);
                frames[static_cast<size_t>(k)].aArm[s].vTarget =
                    S[static_cast<size_t>(k)] + r[static_cast<size_t>(k)];
            }
            f = b;
        }
        // The elbow's pole: keys that turn it right over (up for the throw, down after it)
        // would pass it through nothing between them, the elbow swapping sides in a frame. Such
        // a turn is spread over the frames around, going by the outside of the arm.
        auto pole = [&](int f) { return MkRig_Unit(frames[static_cast<size_t>(f)].aArm[s].vPole); };
        auto poleSwing = [&](int a, int b)
        { return std::acos(std::clamp(MkRig_Dot(pole(a), pole(b)), -1.0, 1.0)); };
        for (int f = 1; f < n; ++f)
        {
            if (!reach(f - 1) || !reach(f) || poleSwing(f - 1, f) <= kMaxSwing)
            {
                continue;
            }
            int a = f - 1, b = f;
            while (poleSwing(a, b) > kMaxSwing * (b - a) && b - a < kMaxSpan)
            {
                const bool bDown = a > 0 && reach(a - 1);
                const bool bUp = b + 1 < n && reach(b + 1);
                if (!bDown && !bUp)
                {
                    break;
                }
                a -= bDown ? 1 : 0;
                b += bUp ? 1 : 0;
            }
            const MkRig_tV3 pa = pole(a), pb = pole(b);
            // The way round: straight, or by one of the four sides of the arm, whichever keeps
            // the pole furthest from the arm's line (along it the elbow has no side).
            auto along = [&](int iWay, double t)
            {
                const MkRig_tV3 via = iWay == 1   ? MkRig_tV3{0, 1, 0}
                                      : iWay == 2 ? MkRig_tV3{0, -1, 0}
                                      : iWay == 3 ? MkRig_tV3{1, 0, 0}
                                                  : MkRig_tV3{-1, 0, 0};
                if (iWay == 0)
                {
                    return SlerpDir(pa, pb, t);
                }
                const double l1 = std::acos(std::clamp(MkRig_Dot(pa, via), -1.0, 1.0));
                const double l2 = std::acos(std::clamp(MkRig_Dot(via, pb), -1.0, 1.0));
                const double at = t * (l1 + l2);
                return at <= l1 ? SlerpDir(pa, via, at / std::max(l1, 1e-9))
                                : SlerpDir(via, pb, (at - l1) / std::max(l2, 1e-9));
            };
            int iBest = 0;
            double fBest = -1;
            for (int iWay = MkRig_Dot(pa, pb) < -0.5 ? 1 : 0; iWay < 5; ++iWay)
            {
                double fClear = 1;
                for (int k = a + 1; k < b; ++k)
                {
                    MkRig_tV3 p = along(iWay, static_cast<double>(k - a) / (b - a));
                    p.y = s == 0 ? p.y : -p.y;
                    const double c = MkRig_Dot(p, MkRig_Unit(r[static_cast<size_t>(k)]));
                    fClear = std::min(fClear, 1 - c * c);
                }
                if (fClear > fBest + 1e-9)
                {
                    fBest = fClear;
                    iBest = iWay;
                }
            }
            for (int k = a + 1; k < b; ++k)
            {
                frames[static_cast<size_t>(k)].aArm[s].vPole =
                    along(iBest, static_cast<double>(k - a) / (b - a));
            }
            f = b;
        }
    }
}

MkMot_tPerformance MkMot_Perform(int iAnim)
{
    MkMot_tPerformance perf;
    const _tAnimSpec& spec = _aanimspec[static_cast<size_t>(iAnim)];
    const MkMot_tRow& row = MkMot_aRows[static_cast<size_t>(spec.iMotion)];
    Ctx c{iAnim, spec.strName, MkMot_ParseName(spec.strName), &row, 0, 0, &perf, 0};
    c.uRand = c.name.uSeed;
    // Lengths: cycles by their rate; the pitcher's slow animations stored longer.
    int frames = row.u16Frames;
    double speed = 1.0;
    if (row.eArch == MKMOT_WALK || row.eArch == MKMOT_JOG || row.eArch == MKMOT_RUN)
    {
        frames = (row.u16Flags & MKMOT_LOOP) ? CycleFrames(NamedCycleSpeed(c)) : row.u16Frames;
        const double fWalkBack = (row.u16Flags & MKMOT_LOOP) ? 0.0 : WalkBackFeet(c.pszName);
        frames =
            std::max(frames, static_cast<int>(std::lround(fWalkBack / MKMOT_WALK_BACK_PACE)) + 1);
    }
    else if (row.eArch != MKMOT_BIND && !(row.u16Flags & (MKMOT_LOOP | MKMOT_SLOW)))
    {
        frames += static_cast<int>(c.Vary(4));  // the variants differ a little in length
    }
    if (spec.iMotion >= Mot_motion_F_GatherBackHi &&
        spec.iMotion <= Mot_motion_F_GatherStraightMedium)
    {
        frames = 24;  // the gather, the transfer at 17 to 19 and a few frames to set
    }
    else if (spec.iMotion == Mot_motion_B_SwingContact)
    {
        frames = RunOutLength(spec.strName);  // the run-out ends at the run's pace
    }
    else if (spec.iMotion == Mot_motion_BR_RunPastFirst)
    {
        frames = static_cast<int>(std::lround(MKMOT_RUN_PAST_TO_BAG / kRun)) +
                 static_cast<int>(std::lround(MKMOT_RUN_PAST_BRAKE_SECONDS * 60)) + 1;
    }
    else if (spec.iMotion == Mot_motion_BR_JogToStand)
    {
        frames = row.u16Frames;  // the walked batter eases onto first, its length exact
    }
    else if (row.eArch == MKMOT_START || row.eArch == MKMOT_STOP || row.eArch == MKMOT_TURN)
    {
        frames = std::clamp(frames, 26, 37);  // first steps, turns and stops: 0.4 to 0.6 s
    }
    if ((row.u16Flags & MKMOT_SLOW) && iAnim != kGenericWindup && iAnim != kThreeQuarterStretch)
    {
        speed = MKMOT_SLOW_SPEED;
        frames = static_cast<int>(std::lround((frames - 1) * speed)) + 1;
    }
    c.n = frames;
    c.fLast = frames - 1;
    perf.u16Frames = static_cast<uint16_t>(frames);
    perf.bLoop = (row.u16Flags & MKMOT_LOOP) != 0;
    perf.fLength = static_cast<float>(c.fLast / 60.0);
    perf.fExit = perf.fLength;
    switch (row.eArch)
    {
    case MKMOT_BIND: Bind(c); break;
    case MKMOT_IDLE: Idle(c); break;
    case MKMOT_WALK:
    case MKMOT_JOG:
    case MKMOT_RUN: Cycle(c); break;
    case MKMOT_START: Start(c); break;
    case MKMOT_STOP: Stop(c); break;
    case MKMOT_TURN: Turn(c); break;
    case MKMOT_THROW: Throw(c); break;
    case MKMOT_CATCHTHROW: CatchThrow(c); break;
    case MKMOT_GATHER: Gather(c); break;
    case MKMOT_DIVE: Dive(c); break;
    case MKMOT_JUMP: Jump(c, false); break;
    case MKMOT_WALLJUMP: Jump(c, true); break;
    case MKMOT_SLIDE: Slide(c); break;
    case MKMOT_DIVEBACK: DiveBack(c); break;
    case MKMOT_SWING: Swing(c); break;
    case MKMOT_BUNT: Bunt(c); break;
    case MKMOT_STANCE: Stance(c); break;
    case MKMOT_BATSTEP: BatStep(c); break;
    case MKMOT_DELIVERY: Delivery(c, speed); break;
    case MKMOT_PITCHSET: PitchSet(c); break;
    case MKMOT_GESTURE: Gesture(c); break;
    case MKMOT_CROUCH: Crouch(c); break;
    case MKMOT_CELEBRATE: Celebrate(c); break;
    case MKMOT_FALL: Fall(c); break;
    case MKMOT_LEADOFF: Leadoff(c); break;
    case MKMOT_TAG: Tag(c); break;
    }
    perf.frames.resize(static_cast<size_t>(frames),
                       perf.frames.empty() ? MkRig_tFrame{} : perf.frames.back());
    // An umpire's calls swing his arms faster than a picture each game frame can follow, and
    // nothing in play reads his hands.
    if (spec.iMotion >= Mot_motion_U_CallposeLoop && spec.iMotion <= Mot_motion_U_Umpcalls)
    {
        perf.iLeftArmEasedFrom = 0;
        perf.iRightArmEasedFrom = 0;
    }
    // A loop ends where it starts.
    if (perf.bLoop && row.eArch != MKMOT_WALK && row.eArch != MKMOT_JOG && row.eArch != MKMOT_RUN)
    {
        MkRig_tFrame last = perf.frames.front();
        last.vPlace = perf.frames.back().vPlace;
        last.fHeading = perf.frames.back().fHeading;
        perf.frames.back() = last;
        if (!perf.bat.empty())
        {
            perf.bat.back() = perf.bat.front();
        }
    }
    KeepReachesRoundTheShoulder(&perf);
    // Animations with a bat animation and no bat of their own carry it in the right hand.
    if (spec.iBatAnim != 0 && perf.bat.empty())
    {
        for (const MkRig_tFrame& f : perf.frames)
        {
            const MkRig_tWorld w = MkRig_Evaluate(MkRig_Solve(f));
            const MkRig_tV3 grip =
                MkRig_PointOf(w, PLAYERSKELETON_R_HAND, {0, MKRIG_GRIP_REACH, 0});
            const MkRig_tV3 dir =
                MkRig_Rotate(w.aRot[PLAYERSKELETON_R_HAND], MkRig_Unit({0, 0.3, -1}));
            // Node 0's frame.
            const MkRig_tQ h = MkRig_Conj(w.aRot[0]);
            MkMot_tBat b;
            b.vDir = MkRig_Rotate(h, dir);
            b.vKnob = MkRig_Rotate(h, grip - w.aPos[0]) - b.vDir * MKMOT_GRIP_LOW;
            perf.bat.push_back(b);
        }
    }
    return perf;
}
