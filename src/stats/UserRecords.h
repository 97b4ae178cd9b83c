#pragma once
// The 44-byte user record of "UserRecords.bin" (file and memory layout).

#include <cstddef>
#include <cstdint>

struct User_tDBForm
{
    int16_t s16INDEX;            //  0: slot index 1..n in use; -2 empty; 0 dummy; -1 computer
    char aGEN_NAME[12];          //  2: name, NUL-terminated
    int16_t s16STAT_HR;          // 14
    int16_t s16STAT_R;           // 16
    int16_t s16STAT_W;           // 18
    int16_t s16STAT_L;           // 20
    int16_t s16STAT_H;           // 22
    int16_t s16STAT_AB;          // 24
    int16_t s16STAT_LONGEST_HR;  // 26
    int16_t s16STAT_HRDERBY_AB;  // 28
    int16_t s16STAT_HRDERBY_HR;  // 30
    int16_t s16STAT_SEASON_DIVISION_CHAMP;  // 32
    int16_t s16STAT_SEASON_WORLD_CHAMP;     // 34
    int32_t s32STAT_LAST32;                 // 36: last 32 results, newest in bit 0, 1 = win
    int32_t s32STAT_HRDERBY_TOTDIST;        // 40
};
static_assert(sizeof(User_tDBForm) == 44);
static_assert(offsetof(User_tDBForm, aGEN_NAME) == 2);
static_assert(offsetof(User_tDBForm, s16STAT_HR) == 14);
static_assert(offsetof(User_tDBForm, s16STAT_R) == 16);
static_assert(offsetof(User_tDBForm, s16STAT_W) == 18);
static_assert(offsetof(User_tDBForm, s16STAT_L) == 20);
static_assert(offsetof(User_tDBForm, s16STAT_H) == 22);
static_assert(offsetof(User_tDBForm, s16STAT_AB) == 24);
static_assert(offsetof(User_tDBForm, s16STAT_LONGEST_HR) == 26);
static_assert(offsetof(User_tDBForm, s16STAT_HRDERBY_AB) == 28);
static_assert(offsetof(User_tDBForm, s16STAT_HRDERBY_HR) == 30);
static_assert(offsetof(User_tDBForm, s16STAT_SEASON_DIVISION_CHAMP) == 32);
static_assert(offsetof(User_tDBForm, s16STAT_SEASON_WORLD_CHAMP) == 34);
static_assert(offsetof(User_tDBForm, s32STAT_LAST32) == 36);
static_assert(offsetof(User_tDBForm, s32STAT_HRDERBY_TOTDIST) == 40);

constexpr uint32_t USER_RECORD_SIZE = 44;
// s16INDEX of a slot not in use.
constexpr int16_t USER_INDEX_EMPTY = -2;

// A best single-game value of the challenge, with the clubs it was made with and against.
struct User_tStatTeamTriplet
{
    int16_t iStat;
    int8_t iTeamInxWith;
    int8_t iTeamInxAgainst;
};
static_assert(sizeof(User_tStatTeamTriplet) == 4);

// A user's challenge record (68 bytes).
struct User_tDBFormKSC
{
    uint32_t u32USER_ID;  // random 26-bit number given when the user is created
    int16_t s16STAT_H, s16STAT_AB, s16STAT_2B, s16STAT_3B, s16STAT_HR, s16STAT_R, s16STAT_SB,
        s16STAT_BB, s16STAT_SAC, s16STAT_HBP, s16PSTAT_W, s16PSTAT_L, s16PSTAT_SO, s16PSTAT_HBP,
        s16PSTAT_IP, s16PSTAT_IP_FRAC, s16PSTAT_SHO, s16PSTAT_NH, s16PSTAT_ER, s16STAT_DIFFICULTY;
    User_tStatTeamTriplet best_STAT_H, best_STAT_HR, best_STAT_R, best_STAT_BB, best_STAT_SB,
        best_PSTAT_SO;
};
static_assert(sizeof(User_tDBFormKSC) == 68);
static_assert(offsetof(User_tDBFormKSC, s16STAT_DIFFICULTY) == 42);
static_assert(offsetof(User_tDBFormKSC, best_STAT_H) == 44);

// Per pitch type (9) counts of a user as batter and as pitcher (72 bytes).
struct User_tPerPitchHistory
{
    int16_t aiBallsThrownTo[9];
    int16_t aiBallsSwungAt[9];
    int16_t aiBallsThrownAgainst[9];
    int16_t aiBallsSwungAgainst[9];
};
static_assert(sizeof(User_tPerPitchHistory) == 72);

// One recorded pitch: bit 0 side in the field, bits 1-4 pitch type, 5-9 location (5 x 5),
// 10-14 plate-appearance result (0 ends a game's list).
using User_tPitchHistory = uint16_t;
constexpr uint16_t User_PitchHistory(int iDefSide, int iPitchType, int iPitchLoc, int iPAResult)
{
    return static_cast<uint16_t>((iDefSide & 1) | ((iPitchType & 15) << 1) |
                                 ((iPitchLoc & 31) << 5) | ((iPAResult & 31) << 10));
}
constexpr int User_PitchHistoryResult(uint16_t r)
{
    return (r >> 10) & 31;
}
