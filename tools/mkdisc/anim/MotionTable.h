#pragma once
// The sample disc's motion vocabulary as generated motion: each of the 318 motions gets an
// archetype (the kind of movement), a length and a parameter; each animation's name refines it
// (direction, height, side, zone, left or right, a variant seed).

#include <array>
#include <cstdint>

#include "src/anim/MotionEnums.h"

enum MkMot_eArch : uint8_t
{
    MKMOT_BIND,  // the skeleton at rest
    MKMOT_IDLE,  // standing, breathing, fidgeting
    MKMOT_WALK,  // cycles: parameter = root speed, ft per frame
    MKMOT_JOG,
    MKMOT_RUN,
    MKMOT_START,       // first steps: accelerate to the parameter's cycle speed
    MKMOT_STOP,        // decelerate to a stand
    MKMOT_TURN,        // turn or step toward the named direction
    MKMOT_THROW,       // a throw from the hand
    MKMOT_CATCHTHROW,  // catch, transfer, throw
    MKMOT_GATHER,      // a catch
    MKMOT_DIVE,
    MKMOT_JUMP,
    MKMOT_WALLJUMP,
    MKMOT_SLIDE,     // a runner's slide into a base
    MKMOT_DIVEBACK,  // a runner's dive back to a base
    MKMOT_SWING,     // the bat through the named zone
    MKMOT_BUNT,
    MKMOT_STANCE,     // the batter's waggle
    MKMOT_BATSTEP,    // the batter's steps and walks with the bat
    MKMOT_DELIVERY,   // the pitch
    MKMOT_PITCHSET,   // the pitcher's sign, set and stretch poses
    MKMOT_GESTURE,    // claps, waves, calls, reactions
    MKMOT_CROUCH,     // catcher and umpire crouches
    MKMOT_CELEBRATE,  // cut-scenes
    MKMOT_FALL,       // falls, collisions, getting up, ducking
    MKMOT_LEADOFF,    // a runner's lead
    MKMOT_TAG,
};

constexpr uint16_t MKMOT_LOOP = 0x1;  // a cycle: the last frame is the first
constexpr uint16_t MKMOT_SLOW = 0x2;  // played at 1.333: stored that much longer

struct MkMot_tRow
{
    MkMot_eArch eArch;
    uint16_t u16Frames;  // as played at speed 1 (60 per second)
    float fParam;
    uint16_t u16Flags;
};

extern const std::array<MkMot_tRow, Motion_kMotions> MkMot_aRows;

// Speed at which the pitcher's deliveries and stretch poses play (all but two).
constexpr float MKMOT_SLOW_SPEED = 1.333f;
