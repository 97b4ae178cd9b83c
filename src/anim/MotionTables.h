#pragma once
// The motion module's constant tables (MotionTables.cpp, MotionStyleTables.cpp). Read through the
// Motion_ queries; tests read them directly.

#include <array>
#include <cstdint>

#include "src/anim/MotionEnums.h"
#include "src/anim/MotionStyles.h"

struct _tMotionSpec
{
    int32_t boolNeedBat;      // 1 for row 0 and the batter's motions; nothing reads it
    Motion_eAnim iFirstAnim;  // first animation of the group
    Motion_eAnim iLastAnim;   // last animation of the group, inclusive
};

struct _tAnimSpec
{
    float fBlendTime;             // cross-fade into this animation, seconds
    Motion_eMotion iMotion;       // the motion whose range holds it
    Motion_enumBatAnim iBatAnim;  // bat animation played with it; 0 = none
    Head_eHeadAnim eHeadAnim;     // nothing reads it
    char strName[32];             // the enumerator without Mot_anim_
};

struct _tSigBattingAnim
{
    Motion_eAnim eAnim;
    Batter_enumCrouchStyle eCrouchStyle;
};

extern const std::array<_tMotionSpec, Motion_kMotions> _amotionspec;
extern const std::array<_tAnimSpec, Motion_kAnims> _aanimspec;

extern const std::array<Motion_eAnim, Pitcher_kSigWindupAnims> _aanimSigWindup;
extern const std::array<Motion_eAnim, Pitcher_kSigStretchAnims> _aanimSigStretch;
extern const std::array<Motion_eAnim, Pitcher_kSigStretchAnims> _aanimSigStretchDelivery;
extern const std::array<Motion_eAnim, Pitcher_kSigReturnToMoundAnims> _aanimSigReturnToMound;
extern const std::array<_tSigBattingAnim, Batter_kSigAnims> _aanimSigBatting;
