#pragma once
// The sample pitching profiles "PITCHPROFILES.BIN": twelve pitching styles the computer pitcher
// follows, and the choice of a generated pitcher's style from his ratings.

#include <cstdint>
#include <vector>

#include "src/ai/PitchingAI.h"

struct Stats_tDBForm;

// Record numbers of the styles in the file.
enum MkAi_ePitchStyle : int8_t
{
    MKAI_STYLE_BALANCED = 0,
    MKAI_STYLE_POWER = 1,       // fastballs up, strike-outs
    MKAI_STYLE_SINKERBALL = 2,  // everything low, ground-outs
    MKAI_STYLE_CONTROL = 3,     // corners, strikes early
    MKAI_STYLE_BREAKING = 4,    // breaking balls low and away, chased out of the zone
    MKAI_STYLE_KNUCKLEBALL = 5,
    MKAI_STYLE_CLOSER = 6,      // power, going for the strike-out late
    MKAI_STYLE_GROUNDBALL = 7,  // splitters and cutters down
    MKAI_STYLE_FLYBALL = 8,     // up in the zone
    MKAI_STYLE_CHANGEUP = 9,    // speed changes
    MKAI_STYLE_NIBBLER = 10,    // edges, few pitches over the plate
    MKAI_STYLE_CUTTER = 11,     // inside on right-handed batters
    MKAI_STYLE_CNT = 12,
};

// The figures every style starts from.
constexpr int MKAI_MIDDLE_ZONE_MAX = 5;   // weight of zone 4 (the heart of the plate)
constexpr int MKAI_WANT_STRIKE_0_0 = 15;  // percent, before the slider
constexpr int MKAI_WANT_STRIKE_3_0 = 45;
constexpr int MKAI_WANT_BALL_0_2 = 40;
constexpr int MKAI_GROUNDOUT_DOUBLE_PLAY = 55;  // runner on first, fewer than two outs
// Percent of the pitches he places without a wanted call that he puts in the zone: the knob for
// walks (real about 8.5 in 100 plate appearances) and so for on-base average and pitches a plate
// appearance.
constexpr int MKAI_OVERALL_STRIKE_CHANCE = 37;

PitchingAI_tProfile MkAi_PitchProfile(MkAi_ePitchStyle eStyle);
// The whole file: 12-byte header {"PPRO", size, count} and the 236-byte records.
std::vector<uint8_t> MkAi_PitchProfileFile();
// A generated pitcher's style from his role, out tendencies and pitch mix; always a record of the
// file.
MkAi_ePitchStyle MkAi_PitchStyleFor(const Stats_tDBForm& p);
