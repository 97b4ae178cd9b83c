#pragma once
// Batted-ball play-by-play: the banks the hit and foul calls pick by landing location, distance
// and direction, and the calls the foul-ball play-by-play shares with the hit call. Bank 0 in a
// table means nothing is said.

#include <array>
#include <cstdint>

#include "src/game/GEvt.h"

// ---- By landing location ----

// A grounder's speed classes: the chopper (hit down hard), then by initial hit speed.
enum AudioComment_eGrounderClass : int
{
    AudioComment_kGrounderChopper = 0,
    AudioComment_kGrounderSlow = 1,     // 10 or less
    AudioComment_kGrounderMedium = 2,   // above 10 to 18
    AudioComment_kGrounderHard = 3,     // above 18 to 31.5
    AudioComment_kGrounderSmashed = 4,  // above 31.5
    AudioComment_kGrounderClasses = 5,
};

// One grounder cell: iBank, said only when the ball comes down the line if bLine is set; with a
// runner on first when the play began and fewer than two out, iDoublePlayBank when it is set.
struct AudioComment_tGrounderCell
{
    int16_t iBank;
    int16_t iDoublePlayBank;
    bool bLine;
};
using AudioComment_tGrounderRow =
    std::array<AudioComment_tGrounderCell, AudioComment_kGrounderClasses>;
extern const std::array<AudioComment_tGrounderRow, GEvt_FP_NUM_FIELDPOSITIONS>
    AudioComment_aGrounderBanks;

// A liner's bank by its initial hit speed: above 10, or 10 or less.
struct AudioComment_tLinerBanks
{
    int16_t iFast;
    int16_t iSlow;
};
extern const std::array<AudioComment_tLinerBanks, GEvt_FP_NUM_FIELDPOSITIONS>
    AudioComment_aLinerBanks;

// A high fly's or pop's call (61 ft or more up): a bank, said only down the line when bLine is
// set, or the single clip iBank when bClip is set.
struct AudioComment_tHighFlyCall
{
    int16_t iBank;
    bool bLine;
    bool bClip;
};
extern const std::array<AudioComment_tHighFlyCall, GEvt_FP_NUM_FIELDPOSITIONS>
    AudioComment_aHighFlyBanks;

// A fly's or pop's bank below 61 ft; only locations up to the last home-run zone are looked up.
extern const std::array<int16_t, GEvt_FP_NUM_FIELDPOSITIONS> AudioComment_aFlyBanks;
inline constexpr int AUDIOCOMMENT_LAST_FLY_LOCATION = GEvt_FP_7HM;

// A foul pop's bank when it goes back toward the backstop: high (61 ft or more) and low.
struct AudioComment_tClosePopBanks
{
    int16_t iHigh;
    int16_t iLow;
};
extern const std::array<AudioComment_tClosePopBanks, GEvt_FP_NUM_FIELDPOSITIONS>
    AudioComment_aClosePopBanks;

// ---- By direction and distance ----

// Home runs: rows by the landing angle (degrees, 90 down the left-field line), the first row
// whose bound the angle is above (the last row takes the rest); columns 430 ft or more, less.
inline constexpr int AUDIOCOMMENT_HOME_RUN_ROWS = 7;
extern const std::array<float, AUDIOCOMMENT_HOME_RUN_ROWS - 1> AudioComment_afHomeRunAngles;
extern const std::array<std::array<int16_t, 2>, AUDIOCOMMENT_HOME_RUN_ROWS>
    AudioComment_aHomeRunBanks;
// Walk-off home runs by angle, the same way.
inline constexpr int AUDIOCOMMENT_WALK_OFF_ROWS = 5;
extern const std::array<float, AUDIOCOMMENT_WALK_OFF_ROWS - 1> AudioComment_afWalkOffAngles;
extern const std::array<int16_t, AUDIOCOMMENT_WALK_OFF_ROWS> AudioComment_aWalkOffBanks;

// The foul direction tables, each with and without the ball in the stands.
enum AudioComment_eFoulTable : int
{
    AudioComment_kFoulLongPop = 0,
    AudioComment_kFoulLongHighPop = 1,
    AudioComment_kFoulLiner = 2,
    AudioComment_kFoulTables = 3,
};
// Columns in the order they are tested: back toward the backstop, then over 300 ft, over 200 ft
// and the rest, each third-base side before first-base side.
enum AudioComment_eFoulColumn : int
{
    AudioComment_kFoulBackstop = 0,
    AudioComment_kFoulFar3B = 1,
    AudioComment_kFoulFar1B = 2,
    AudioComment_kFoulMid3B = 3,
    AudioComment_kFoulMid1B = 4,
    AudioComment_kFoulNear3B = 5,
    AudioComment_kFoulNear1B = 6,
    AudioComment_kFoulColumns = 7,
};
// [table][in the stands 1, else 0][column].
extern const std::array<std::array<std::array<int16_t, AudioComment_kFoulColumns>, 2>,
                        AudioComment_kFoulTables>
    AudioComment_aFoulBanks;

// ---- Shared calls ----

// The foul-ball call (the hit record already holds the ball's facts).
void AudioComment_pbpHitFoul(int* anParameter, int a_iHitLocation, int a_iBallHigh);
// The grounder call for the landing location, queued; 1 when something was chosen.
int _pbpHitGrounder(int a_iHitLocation);
