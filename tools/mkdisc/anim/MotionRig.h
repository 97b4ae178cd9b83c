#pragma once
// The generator's model of a player in motion: one frame's pose as a few body angles, the placement
// of the top node and, for the arms, either angles or a point the hand must reach (solved with a
// two-bone reach). Turns a frame into the local rotations of the 20 animated joints and runs the
// skeleton's kinematics (in double precision) for the generator's own checks.

#include <array>

#include "src/anim/PlayerSkeleton.h"

struct MkRig_tV3
{
    double x = 0, y = 0, z = 0;
};
struct MkRig_tQ
{
    double x = 0, y = 0, z = 0, w = 1;
};

MkRig_tV3 operator+(MkRig_tV3 a, MkRig_tV3 b);
MkRig_tV3 operator-(MkRig_tV3 a, MkRig_tV3 b);
MkRig_tV3 operator*(MkRig_tV3 a, double s);
double MkRig_Dot(MkRig_tV3 a, MkRig_tV3 b);
MkRig_tV3 MkRig_Cross(MkRig_tV3 a, MkRig_tV3 b);
double MkRig_Length(MkRig_tV3 a);
MkRig_tV3 MkRig_Unit(MkRig_tV3 a);
MkRig_tQ MkRig_Mul(MkRig_tQ a, MkRig_tQ b);  // a then b as a child: a * b
MkRig_tQ MkRig_Conj(MkRig_tQ q);
MkRig_tV3 MkRig_Rotate(MkRig_tQ q, MkRig_tV3 v);
MkRig_tQ MkRig_AxisAngle(MkRig_tV3 axis, double a);
MkRig_tQ MkRig_FromAxes(MkRig_tV3 x, MkRig_tV3 y, MkRig_tV3 z);  // columns of the rotation
double MkRig_AngleBetween(MkRig_tQ a, MkRig_tQ b);               // radians, 0 to pi
MkRig_tQ MkRig_Slerp(MkRig_tQ a, MkRig_tQ b, double t);          // the shorter arc

// One side's arm: angles (degrees) or, with bReach, a point (in node 0's frame, feet) that its
// reach point must touch, the elbow bending away from vPole.
struct MkRig_tArm
{
    double fShoulderFlex = 0;  // forward and up
    double fShoulderAbd = 0;   // out to the side
    double fShoulderTwist = 0;
    double fElbow = 0;  // bend
    double fWrist = 0;
    double fShrug = 0;  // scapula raised
    bool bReach = false;
    MkRig_tV3 vTarget;
    MkRig_tV3 vPole = {-0.3, 0.0, -1.0};  // elbow direction, node 0's frame (left arm's y)
    double fReach = 0;                    // wrist to the reach point along the hand
    // With bReach, the share of the reach solve in the arm's rotations (the rest from the angles
    // above): an arm passing between angles and a reach turns over frames instead of at once.
    double fReachWeight = 1;
};

struct MkRig_tLeg
{
    double fHipFlex = 0;  // thigh forward
    double fHipAbd = 0;   // out to the side
    double fHipTwist = 0;
    double fKnee = 0;   // bend
    double fAnkle = 0;  // toes up
};

// One frame, degrees and feet. Left and right are the player's own.
struct MkRig_tFrame
{
    MkRig_tV3 vPlace;         // node 0 on the ground (z ignored)
    double fHeading = 0;      // node 0 about z, radians
    MkRig_tV3 vPelvis;        // pelvis offset from standing height, node 0's frame
    double fPelvisYaw = 0;    // turning left
    double fPelvisPitch = 0;  // leaning forward
    double fPelvisRoll = 0;   // leaning right
    double fSpineBend = 0, fSpineTwist = 0, fSpineSide = 0;  // shared by the two spine joints
    double fNeckBend = 0, fHeadTurn = 0;
    MkRig_tLeg aLeg[2];  // 0 left, 1 right
    MkRig_tArm aArm[2];
};

// The 20 animated joints.
constexpr int MKRIG_NUM_ANIMATED = 20;
extern const std::array<int, MKRIG_NUM_ANIMATED> MkRig_aiAnimatedJoints;

struct MkRig_tPose
{
    std::array<MkRig_tQ, PLAYERSKELETON_NUM_NODES> aLocal;  // local rotations
    MkRig_tV3 vPlace;                                       // node 0's translation
    MkRig_tV3 vRoot;                                        // node 1's translation
};

// The local rotations of a frame; arms that reach are solved against the rest of the pose.
MkRig_tPose MkRig_Solve(const MkRig_tFrame& frame);

struct MkRig_tWorld
{
    std::array<MkRig_tQ, PLAYERSKELETON_NUM_NODES> aRot;
    std::array<MkRig_tV3, PLAYERSKELETON_NUM_NODES> aPos;
};
// Kinematics in the animation's space (node 0 included).
MkRig_tWorld MkRig_Evaluate(const MkRig_tPose& pose);
// A point given in a node's frame, in the animation's space.
MkRig_tV3 MkRig_PointOf(const MkRig_tWorld& world, int iNode, MkRig_tV3 local);

// Reach lengths: wrist to the glove's pocket, to the grip of a bat, to the ball in the hand.
constexpr double MKRIG_GLOVE_REACH = 0.45;
constexpr double MKRIG_GRIP_REACH = 0.25;
constexpr double MKRIG_BALL_REACH = 0.32;
