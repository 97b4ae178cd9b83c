#pragma once
// The 44-byte user record of "UserRecords.bin" (file and memory layout).

#include <cstddef>
#include <cstdint>

struct User_tDBForm
{
    int16_t s16INDEX;                      //  0: slot index 1..n in use; -2 empty; 0 dummy; -1 computer
    char aGEN_NAME[12];                    //  2: name, NUL-terminated
    int16_t s16STAT_HR;                    // 14
    int16_t s16STAT_R;                     // 16
    int16_t s16STAT_W;                     // 18
    int16_t s16STAT_L;                     // 20
    int16_t s16STAT_H;                     // 22
    int16_t s16STAT_AB;                    // 24
    int16_t s16STAT_LONGEST_HR;            // 26
    int16_t s16STAT_HRDERBY_AB;            // 28
    int16_t s16STAT_HRDERBY_HR;            // 30
    int16_t s16STAT_SEASON_DIVISION_CHAMP; // 32
    int16_t s16STAT_SEASON_WORLD_CHAMP;    // 34
    int32_t s32STAT_LAST32;                // 36: last 32 results, newest in bit 0, 1 = win
    int32_t s32STAT_HRDERBY_TOTDIST;       // 40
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
