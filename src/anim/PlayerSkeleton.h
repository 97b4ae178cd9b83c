#pragma once
// The player skeleton: 61 nodes in depth-first order with their walk flags and rest transforms,
// in feet, for a player 6 ft 1 in tall. The full skeleton takes its rest pose from the bind-pose
// animation at title time; the reduced skeleton keeps this table, and the disc generator builds
// the bind pose and every animation on it.
//
// Frames are chosen so that left-right mirroring is an exact reflection: node 0 is in field axes
// (x forward, y left, z up, on the ground); every other node has x lateral and y along its bone,
// midline nodes sit at x = 0, and each right node's frame is the left one's with x negated (rest
// translations with x negated, rest rotations with y and z negated).

#include <cstdint>

#include "src/core/math/Vector.h"

constexpr int PLAYERSKELETON_NUM_NODES = 61;

// Joint numbers of the skeleton (the codebooks and the mirror map go on to 64).
enum PlayerSkeleton_eJoint : int
{
    PLAYERSKELETON_BROV = 0,  // top node: the character's placement
    PLAYERSKELETON_ROOT = 1,  // pelvis
    PLAYERSKELETON_L_FEMUR = 2,
    PLAYERSKELETON_L_TIBIA = 3,
    PLAYERSKELETON_L_FOOT = 4,
    PLAYERSKELETON_L_TOE = 5,
    PLAYERSKELETON_L_FOOT_LOC = 6,
    PLAYERSKELETON_R_FEMUR = 7,
    PLAYERSKELETON_R_TIBIA = 8,
    PLAYERSKELETON_R_FOOT = 9,
    PLAYERSKELETON_R_TOE = 10,
    PLAYERSKELETON_R_FOOT_LOC = 11,
    PLAYERSKELETON_LOWERSPINE = 12,
    PLAYERSKELETON_UPPERSPINE = 13,
    PLAYERSKELETON_CLAVICLE = 14,
    PLAYERSKELETON_L_SCAPULA = 15,
    PLAYERSKELETON_L_HUMERUS = 16,
    PLAYERSKELETON_L_HUMERUS_TWIST = 17,
    PLAYERSKELETON_L_ULNA = 18,
    PLAYERSKELETON_L_RADIUS = 19,
    PLAYERSKELETON_L_HAND = 20,
    PLAYERSKELETON_L_GLOVE_BALL_REGISTRATION = 36,
    PLAYERSKELETON_R_SCAPULA = 37,
    PLAYERSKELETON_R_HUMERUS = 38,
    PLAYERSKELETON_R_HUMERUS_TWIST = 39,
    PLAYERSKELETON_R_ULNA = 40,
    PLAYERSKELETON_R_RADIUS = 41,
    PLAYERSKELETON_R_HAND = 42,
    PLAYERSKELETON_R_HAND_BALL_REGISTRATION = 58,
    PLAYERSKELETON_NECK = 59,
    PLAYERSKELETON_HEAD = 60,
};

struct PlayerSkeleton_tNode
{
    uint32_t u32Flags;                     // walk flags of the full skeleton
    Vector3_tVector restTranslation;       // relative to the parent, feet
    Vector4_structVector restOrientation;  // (x, y, z, w)
};

extern const PlayerSkeleton_tNode PlayerSkeleton_aNodes[PLAYERSKELETON_NUM_NODES];
// Walk flags of the reduced skeleton (distant characters, umpires): the finger joints beyond the
// first of each hand are not evaluated.
extern const uint32_t PlayerSkeleton_au32LowFlags[PLAYERSKELETON_NUM_NODES];
// Parent of each node as the walk's pushes and pops make it; -1 for node 0.
extern const int8_t PlayerSkeleton_as8Parent[PLAYERSKELETON_NUM_NODES];
