#pragma once
// The sample batting profiles "BATTINGPROFILES.BIN": twelve hitter types the computer batter
// follows, and the choice of a generated player's type from his ratings.

#include <cstdint>
#include <vector>

#include "src/ai/BattingAI.h"

struct Stats_tDBForm;

// Record numbers of the types in the file.
enum MkAi_eBatStyle : int8_t
{
    MKAI_BAT_BALANCED = 0,
    MKAI_BAT_PATIENT = 1,
    MKAI_BAT_FREE_SWINGER = 2,
    MKAI_BAT_PULL_POWER = 3,
    MKAI_BAT_CONTACT = 4,
    MKAI_BAT_HIGH_BALL = 5,
    MKAI_BAT_LOW_BALL = 6,
    MKAI_BAT_PITCHER = 7,
    MKAI_BAT_SLUGGER = 8,       // power with strike-outs: chases more
    MKAI_BAT_SLAP = 9,          // puts the ball in play early
    MKAI_BAT_SPRAY = 10,        // an even eye over the zone
    MKAI_BAT_FIRST_PITCH = 11,  // swings at the first good pitch
    MKAI_BAT_CNT = 12,
};

// The figures the types start from (percent).
constexpr int MKAI_BAT_DESIRE_0_0 = 40;
constexpr int MKAI_BAT_DESIRE_3_0 = 15;
constexpr int MKAI_BAT_DESIRE_ZONE_MIDDLE = 100;
constexpr int MKAI_BAT_DESIRE_STRIKES = 90;
constexpr int MKAI_BAT_DESIRE_BALLS = 35;

BattingAI_tProfile MkAi_BatProfile(MkAi_eBatStyle eStyle);
// The whole file: 12-byte header {"BPRO", size, count} and the 44-byte records.
std::vector<uint8_t> MkAi_BatProfileFile();
// A generated player's type from his eye, strike-out tendency, power and hot zones; pitchers bat
// as pitchers. Always a record of the file.
MkAi_eBatStyle MkAi_BatStyleFor(const Stats_tDBForm& p);
