#pragma once
// Strike, strike-out, ball and walk colour: the banks the colour voice picks by where the pitch
// crossed or missed the zone (a 5 x 5 cell as the batter sees it, column 0 inside, row 0 high),
// by the pitch type (Pitcher_enumPitchType 0..8: fastball, slider, curveball, changeup,
// screwball, knuckleball, sinker, splitter, cut fastball) and by whether pitcher and batter are
// on different sides. Bank 0 in a table means nothing is said.

#include <array>
#include <cstdint>

inline constexpr int AUDIOCOMMENT_PITCH_TYPES = 9;
inline constexpr int AUDIOCOMMENT_CELLS = 25;

// A remark by hands: pitcher and batter on different sides, then on the same side (the two are
// equal for a pitch whose remark does not depend on them).
struct AudioComment_tHands
{
    int16_t iDifferent;
    int16_t iSame;
};
using AudioComment_tHandsByType = std::array<AudioComment_tHands, AUDIOCOMMENT_PITCH_TYPES>;

// ---- Strikes ----

// A called strike by the cell it crossed.
extern const std::array<AudioComment_tHandsByType, AUDIOCOMMENT_CELLS>
    AudioComment_aCalledStrikeColour;
// A swinging strike by the cell it crossed; the inner cells hold nothing (the swing critique
// speaks there). A different-hands slider in cells 9, 14 and 19 is said only when it was aimed
// at the 9 x 9 grid's first column or one of AudioComment_aSliderAwayAimed.
extern const std::array<AudioComment_tHandsByType, AUDIOCOMMENT_CELLS>
    AudioComment_aSwingStrikeColour;
extern const std::array<uint8_t, 8> AudioComment_aSliderAwayAimed;

// The swing critique's columns, in the order they are tried.
enum AudioComment_eSwingFault : int
{
    AudioComment_kEarlyHigh = 0,
    AudioComment_kEarlyLow = 1,
    AudioComment_kLateHigh = 2,
    AudioComment_kLateLow = 3,
    AudioComment_kEarly = 4,
    AudioComment_kLate = 5,
    AudioComment_kHigh = 6,
    AudioComment_kLow = 7,
    AudioComment_kSwingFaults = 8,
};
extern const std::array<std::array<AudioComment_tHands, AudioComment_kSwingFaults>,
                        AUDIOCOMMENT_PITCH_TYPES>
    AudioComment_aSwingCritiqueColour;

// ---- Strike-outs ----

// The pressure remark when the batting side trails by one: by the runners (_tSituationType; the
// empty bases hold nothing), innings 6-8 or 9 on, and the out the strike-out makes (first,
// second).
extern const std::array<std::array<std::array<int16_t, 2>, 2>, 8> AudioComment_aStrikeOutPressure;
// By the fastball's speed in mph minus 80, clamped to 0..20.
extern const std::array<int32_t, 21> _KFastballSpeedComments;
// A called third strike by pitch type and cell.
extern const std::array<std::array<int16_t, AUDIOCOMMENT_CELLS>, AUDIOCOMMENT_PITCH_TYPES>
    AudioComment_aCalledStrikeOutColour;
// A swinging third strike by the pitch's cell; cell 22's bank only when the pitch was aimed at
// the low middle of the 9 x 9 grid (AUDIOCOMMENT_LOW_MIDDLE_AIMED_FIRST..LAST).
extern const std::array<int16_t, AUDIOCOMMENT_CELLS> AudioComment_aSwingStrikeOutLocation;
inline constexpr int AUDIOCOMMENT_LOW_MIDDLE_AIMED_FIRST = 74;
inline constexpr int AUDIOCOMMENT_LOW_MIDDLE_AIMED_LAST = 78;
// A swinging third strike by pitch type: missing the zone, crossing it (the fastball's 0: the
// speed table instead).
extern const std::array<int16_t, AUDIOCOMMENT_PITCH_TYPES> AudioComment_aSwingStrikeOutMissed;
extern const std::array<int16_t, AUDIOCOMMENT_PITCH_TYPES> AudioComment_aSwingStrikeOutCrossed;

// ---- Balls and walks ----

// A ball remark; with bBarely set it is said only when the pitch barely missed.
struct AudioComment_tBallRemark
{
    int16_t iBank;
    bool bBarely;
};
struct AudioComment_tBallHands
{
    AudioComment_tBallRemark different;
    AudioComment_tBallRemark same;
};
// By the cell it missed in (the strike cells hold nothing) and pitch type.
extern const std::array<std::array<AudioComment_tBallHands, AUDIOCOMMENT_PITCH_TYPES>,
                        AUDIOCOMMENT_CELLS>
    AudioComment_aBallColour;
// The aimed 9 x 9 cells that ring the strike cells: a pitch there barely missed.
extern const std::array<uint8_t, 16> AudioComment_aBarelyBallAimed;

enum AudioComment_eWalkByPitch : int
{
    AudioComment_kWalkBasesLoaded = 0,
    AudioComment_kWalkTwoOn = 1,
    AudioComment_kWalkFullCount = 2,
    AudioComment_kWalkAnyByPitch = 3,
    AudioComment_kWalkByPitchColumns = 4,
};
extern const std::array<std::array<int16_t, AudioComment_kWalkByPitchColumns>,
                        AUDIOCOMMENT_PITCH_TYPES>
    AudioComment_aWalkByPitch;
// By ball four's cell as the pitcher sees it (not mirrored): a four-pitch walk, any walk.
enum AudioComment_eWalkByLocation : int
{
    AudioComment_kWalkFourPitches = 0,
    AudioComment_kWalkAnyByLocation = 1,
};
extern const std::array<std::array<int16_t, 2>, AUDIOCOMMENT_CELLS> AudioComment_aWalkByLocation;

// ---- The colour's steps (the entry points are in AudioComment.h) ----

// 1 when the batter bats from the other side from the pitcher's throwing arm (an empty role or
// record counts as right-handed).
int _PitcherBatterDifferentHandiness();
// The called and swinging strike colour (neither reads its arguments) and the swing critique.
void _ColorStrikeNoSwing(int eLocation, int* pUnused);
void _ColorStrikeSwing(int eLocation, int* pUnused);
void _ColorStrikeSwingCritique();
// Strike three: the pressure, quick or speed remark, else by how he went down.
void _ColorStrikeOut(int* anParameter);
void _ColorStrikeOutNoSwing(int eLocation, int* pUnused);
void _ColorStrikeOutSwing(int eLocation, int* pUnused);
// Ball four (the parameters are not read).
void _ColorWalk(int* anParameter);
// 1 when the pitch was aimed at a cell that rings the zone.
int _DecideBarelyBall();
