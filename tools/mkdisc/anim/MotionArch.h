#pragma once
// The archetypes of generated motion: each animation of the vocabulary performed frame by frame
// as poses of the rig (tools/mkdisc/anim/MotionRig.h), with its root motion, its special frames,
// the bat in the hands where it has a bat animation, and the figures the tests check.
//
// Figures (feet and seconds, 60 frames a second; an animation of n frames lasts (n - 1) / 60 s):
// - cycles move their top node straight ahead at fixed rates (ft per frame): fnruncyclefast
//   0.4435 (26.6 ft/s), fnruncycle 0.4468 (26.8), fjjogcycle_fast 0.2988 (17.9), fjjogcycle
//   0.1388 (8.3), rjjogcycle 0.25, walks 0.08; the feet plant with EMITTER09 (left) and
//   EMITTER10 (right);
// - named directions turn the character by the name's angle: "n45" 45 degrees to the left
//   (counter-clockwise seen from above), "45" to the right, "turnl" left and "turnr" right;
// - first steps, turns and stops last 0.4 to 0.6 s; first steps accelerate the top node evenly
//   to the cycle's rate, stops decelerate it evenly to rest;
// - wind-up deliveries last 1.6 s as played (THROW at 1.2 s), stretch deliveries 1.2 s (THROW at
//   0.9 s); all but the generic over-the-top wind-up, and the stretch poses but the three-quarters
//   one, play at 1.333 and are stored that much longer;
// - plain throws release (THROW) at frames 18 to 30, after XFERBALL when they follow a catch; the
//   release time is also the exit time;
// - catches (GATHER) at frames 12 to 40 with the glove 1 to 4 ft out from the pelvis: high 6 ft
//   up, medium 3.5 ft, low 0.5 ft; forehand on the glove side, backhand across; dives reach 7 ft
//   from where they start, jumps put the glove 8.5 ft up, wall jumps 8 ft;
// - double-play pivot gathers step 5 ft straight ahead by the catch frame (onto second from the
//   pivot's spot 6 ft short of it);
// - slides touch the base (BASESLIDE) at 60 % of their length; dives back touch it (SAFE) at 55 %;
// - swings cross their zone (sweet spot at the zone's height) at frame 10.

#include <cstdint>
#include <vector>

#include "tools/mkdisc/anim/MotionRig.h"
#include "tools/mkdisc/anim/MotionTable.h"

// What an animation's name says.
struct MkMot_tName
{
    bool bDir = false;
    int iDir = 0;     // degrees, left (counter-clockwise) positive: "n45" 45, "45" -45
    int iHeight = 0;  // 0 unnamed, 1 low, 2 medium, 3 high
    int iSide = 0;    // 0 straight, 1 forehand (glove side), 2 backhand
    int iZone = 0;    // 1 to 9, 0 unnamed
    int iLR = 0;      // 0, 1 left, 2 right
    uint32_t uSeed = 0;
};
MkMot_tName MkMot_ParseName(const char* pszName);

// The bat in node 0's frame: the end of its handle and its direction toward the barrel.
struct MkMot_tBat
{
    MkRig_tV3 vKnob;
    MkRig_tV3 vDir;
};
// Where the hands hold the bat, feet from the knob.
constexpr double MKMOT_GRIP_LOW = 0.15;
constexpr double MKMOT_GRIP_HIGH = 0.45;
constexpr double MKMOT_SWEET_SPOT = 2.3;  // knob to where the ball is met

struct MkMot_tSpecial
{
    int iIndex = 0;  // special frame (0 to 34)
    std::vector<uint16_t> au16Frames;
    std::vector<uint8_t> abOn;
};

// Heights of the catches and of the swings' zone rows (top, middle, bottom), feet.
constexpr double MKMOT_CATCH_HIGH = 6.0;
constexpr double MKMOT_CATCH_MEDIUM = 3.5;
constexpr double MKMOT_CATCH_LOW = 0.5;
constexpr double MKMOT_DIVE_REACH = 7.0;
constexpr double MKMOT_JUMP_GLOVE = 8.5;
constexpr double MKMOT_WALLJUMP_GLOVE = 8.0;
constexpr double MKMOT_ZONE_HEIGHT[3] = {3.3, 2.6, 1.9};
// Catches at a base by zone (fncab_zone1_4 .. 9, fbwfc_zone1 .. 9): the glove's height by row
// (zones 1-3, 4-6, 7-9) and the step across the body between columns, ft.
constexpr double MKMOT_BASE_ZONE_HEIGHT[3] = {5.0, 3.5, 1.5};
constexpr double MKMOT_BASE_ZONE_WIDTH = 1.0;
// The plain catches taken on the run (the "_lc" gathers): the fielder carries on toward the ball
// at this pace, ft/s, easing to a stop by the end, so the glove meets a ball some feet ahead of
// where the catch began; the catches made standing still have no travel.
constexpr double MKMOT_RUN_THROUGH_SPEED = 26.6;
// The batter's spot in the box along the first-base line, ft from the plate, batting right and
// left (the game places him there). A base hit's run-out, at an even acceleration from his
// first stride out of the box, ends this far down the line at the run's pace with its stride in
// phase for the run to first, whole strides short of where the run past first starts (81 ft):
// home to first takes an average runner (a run 5 % above the cycle's pace) about 4.35 s batting
// right and 4.1 s batting left. Running past first: the game starts it this far short of the
// bag, ft; he runs on through the bag at the run's pace and brakes to a stop within these
// seconds.
constexpr double MKMOT_BOX_X_RIGHT = -1.4;
constexpr double MKMOT_BOX_X_LEFT = 2.6;
constexpr double MKMOT_RUN_OUT_TO = 20.68;
constexpr double MKMOT_RUN_PAST_TO_BAG = 9.0;
constexpr double MKMOT_RUN_PAST_BRAKE_SECONDS = 0.8;
// A double-play pivot gather's step straight on toward second by the catch frame, ft.
constexpr double MKMOT_PIVOT_STEP = 5.0;
// Leading off: the step off the bag ends at the runner's first station, 9 ft off first or
// third and 15 ft off second (where he starts two stations out), and each lead step takes him
// one station (3 ft) farther off or back. The lead is what a runner from second scores on a
// single with: a shorter one costs him about a third of a second to the plate.
constexpr double MKMOT_LEAD_STATION_ZERO = 9.0;
constexpr double MKMOT_LEAD_OFF_SECOND = 15.0;
constexpr double MKMOT_LEAD_STEP = 3.0;
// The walk back from station s ("rlwalkback_<s + 1>") turns him toward the bag and covers the
// station's 9 + 3 s feet, at this jog's pace at most (ft a frame), so that he ends on the bag.
constexpr double MKMOT_WALK_BACK_PACE = 0.2;
constexpr int MKMOT_SWING_CONTACT_FRAME = 10;

// What the tests hold the data to (-1 where it does not apply).
struct MkMot_tFigures
{
    int iThrowFrame = -1;
    int iXferFrame = -1;
    int iGatherFrame = -1;
    MkRig_tV3 vGlove;        // the glove's target at the gather or a tag's touch, animation space
    int iContactFrame = -1;  // swings: the sweet spot meets the zone
    int iZone = 0;
    int iTouchFrame = -1;    // slides, dives back and the tags at a base
    double fCycleSpeed = 0;  // cycles, first steps (their final rate), stops (their first)
};

struct MkMot_tPerformance
{
    uint16_t u16Frames = 2;
    bool bLoop = false;
    float fLength = 0;  // seconds at speed 1
    float fExit = 0;    // seconds: the release of a throw, otherwise the length
    std::vector<MkRig_tFrame> frames;
    std::vector<MkMot_tBat> bat;  // one per frame when the animation has a bat animation
    std::vector<MkMot_tSpecial> specials;
    MkMot_tFigures figures;
    // After these frames (-1: never) each joint of the left and the right arm turns at most
    // MKMOT_ARM_EASE_DEGREES a frame, lagging the keys and catching up as they slow: a delivery's
    // arms swing faster than a picture each game frame can follow.
    int iLeftArmEasedFrom = -1;
    int iRightArmEasedFrom = -1;
};

// Degrees an eased arm joint turns at most in a frame (60 a second): under half the pose-pop
// limit of 30 in a game frame of two.
constexpr double MKMOT_ARM_EASE_DEGREES = 12.0;

// Performs body animation iAnim (0 to 1636). Deterministic.
MkMot_tPerformance MkMot_Perform(int iAnim);
