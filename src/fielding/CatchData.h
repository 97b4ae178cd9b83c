#pragma once
// Catch sets: the catch (and catch-and-throw) animations with where the glove is at the catch
// frame, and the result of searching a set for the catch that meets the predicted ball.

#include <array>
#include <cstdint>

#include "src/anim/MotionEnums.h"
#include "src/core/math/Vector.h"

// The throw class a catch-and-throw animation continues into; NULL for a plain catch.
enum eThrowType : uint8_t
{
    CATCHDATA_THROW_NULL = 0,
    CATCHDATA_THROW_BACKHAND_HIGH = 1,
    CATCHDATA_THROW_BACKHAND_MED = 2,
    CATCHDATA_THROW_BACKHAND_LOW = 3,
    CATCHDATA_THROW_STRAIGHT_HIGH = 4,
    CATCHDATA_THROW_STRAIGHT_MED = 5,
    CATCHDATA_THROW_STRAIGHT_LOW = 6,
    CATCHDATA_THROW_FOREHAND_HIGH = 7,
    CATCHDATA_THROW_FOREHAND_MED = 8,
    CATCHDATA_THROW_FOREHAND_LOW = 9,
    CATCHDATA_THROW_BACKHAND_HIGH_2 = 10,
    CATCHDATA_THROW_BACKHAND_MED_2 = 11,
    CATCHDATA_THROW_BACKHAND_LOW_2 = 12,
    CATCHDATA_THROW_STRAIGHT_HIGH_2 = 13,
    CATCHDATA_THROW_STRAIGHT_MED_2 = 14,
    CATCHDATA_THROW_STRAIGHT_LOW_2 = 15,
    CATCHDATA_THROW_FOREHAND_HIGH_2 = 16,
    CATCHDATA_THROW_FOREHAND_MED_2 = 17,
    CATCHDATA_THROW_FOREHAND_LOW_2 = 18,
    CATCHDATA_THROW_OUTFIELD_STRAIGHT_HIGH = 19,
    CATCHDATA_THROW_OUTFIELD_STRAIGHT_MED = 20,
    CATCHDATA_THROW_OUTFIELD_STRAIGHT_LOW = 21,
    CATCHDATA_THROW_HUB = 22,
    CATCHDATA_THROW_OUTFIELD = 23,
    CATCHDATA_THROW_RUN = 24,
    CATCHDATA_THROW_OUTFIELD_RUN = 25,
    CATCHDATA_THROW_EASY = 26,
    CATCHDATA_THROW_LONG_EASY = 27,
    CATCHDATA_THROW_SIDEARM = 28,
    CATCHDATA_THROW_UNDERHAND = 29,
    CATCHDATA_THROW_KNEES = 30,
    CATCHDATA_THROW_DIVE_GETUP = 31,
    CATCHDATA_THROW_JUMP = 32,
    CATCHDATA_THROW_SLIDE = 33,
    CATCHDATA_THROW_LINEDRIVE = 34,
    CATCHDATA_THROW_OVERTHESHOULDER = 35,
    CATCHDATA_THROW_CUTOFF = 36,
    CATCHDATA_THROW_DOUBLEPLAY_2ND_RIGHT = 37,
    CATCHDATA_THROW_DOUBLEPLAY_2ND_RIGHT_JUMP = 38,
    CATCHDATA_THROW_DOUBLEPLAY_2ND_LEFT = 39,
    CATCHDATA_THROW_DOUBLEPLAY_SS_RIGHT = 40,
    CATCHDATA_THROW_DOUBLEPLAY_SS_RIGHT_JUMP = 41,
    CATCHDATA_THROW_DOUBLEPLAY_SS_LEFT = 42,
};

// One catch animation. The frame, length and positions are computed once per game by playing
// the animation on a character at the origin facing +x.
struct CatchData_tCatchEntry
{
    int16_t iAnim;     // Motion_eAnim
    int8_t iCatchDir;  // glove side: 0 forehand, 1 backhand, 2 straight on, 3 reverse
    int8_t iThrowDir;
    eThrowType eType;
    int32_t iCatchFrame;  // frame at which the glove meets the ball
    int32_t iTotalFrames;
    Vector3_tVector vectorGlovePosition;  // feet, relative to the fielder facing +x
    Vector3_tVector vectorThrowPosition;  // drawn position at the throw frame, same frame
};

// The answer of a catch search.
struct Fielder_CalcCatchResults
{
    Motion_eAnim iAnim;
    int32_t iValid;            // an entry was accepted
    float fDistError;          // feet, glove to ball at the catch frame
    float fDistZError;         // feet, height difference
    int32_t iAnimCatchFrames;  // frames from now to the catch
    float fAnimDirection;      // radians: the facing the character must have
    float fAnimSpeedAdjust;    // playback speed that puts the catch frame on iAnimCatchFrames
    Vector3_tVector vectorCatchPosition;
    Vector3_tVector vectorGlovePosition;
    int32_t boolStartAnim;  // start the animation now
    CatchData_tCatchEntry* pCatchEntry;
};

constexpr int CATCHDATA_THROW_TYPES = 43;
constexpr int CATCHDATA_THROW_SECTORS = 8;
constexpr int CATCHDATA_SETS = 19;

// The throw animation (Motion_eAnim) of each throw class toward each direction sector of the
// target (_enumFielderDirection); 0 where the class has none.
extern const std::array<std::array<int16_t, CATCHDATA_THROW_SECTORS>, CATCHDATA_THROW_TYPES>
    CatchData_ThrowTable;

// The 19 catch sets (CatchData, CatchTypeSize in this order).
extern CatchData_tCatchEntry CatchData_OutfieldComp[3];
extern CatchData_tCatchEntry CatchData_RegCatch[13];
extern CatchData_tCatchEntry CatchData_ExtraLongCatch[3];
extern CatchData_tCatchEntry CatchData_Dives[1];
extern CatchData_tCatchEntry CatchData_Jumps[2];
extern CatchData_tCatchEntry CatchData_Lunges[3];
extern CatchData_tCatchEntry CatchData_CatchOffWall[1];
extern CatchData_tCatchEntry CatchData_CABs[16];
extern CatchData_tCatchEntry CatchData_WFCs[10];
extern CatchData_tCatchEntry CatchData_Popflys[3];
extern CatchData_tCatchEntry CatchData_SlideCatch[1];
extern CatchData_tCatchEntry CatchData_SlideCompound[1];
extern CatchData_tCatchEntry CatchData_ReverseCatch[1];
extern CatchData_tCatchEntry CatchData_ReverseCompound[2];
extern CatchData_tCatchEntry CatchData_CatcherCatch[17];
extern CatchData_tCatchEntry CatchData_FauxCompoundCatch[9];
extern CatchData_tCatchEntry CatchData_FauxCompoundCatch2[9];
extern CatchData_tCatchEntry CatchData_Cutoffs[1];
extern CatchData_tCatchEntry CatchData_acatchentryDoublePlay[1];
extern CatchData_tCatchEntry* const CatchData[CATCHDATA_SETS];
extern const int CatchTypeSize[CATCHDATA_SETS];
