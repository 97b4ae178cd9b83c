// The player access table: how each key 0..277 reads its value. Large table, kept apart.

#include <array>
#include <cstddef>

#include "src/season/Lifeline.h"
#include "src/season/RosterServices.h"
#include "src/stats/StatsCompare.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsPending.h"

namespace
{
// Placeholder columns that the statistics screens fill themselves.
intptr_t _IDummyAccessFunction(Stats_tDBForm*, Stats_tAccessKey)
{
    // The record and the key are both ignored, so the answer is the same 0 for any player. The
    // unnamed parameters stay because the function must match the accessor type that _IntAcc
    // takes. Keys 176, 177 and 270 to 277 use it. Those rows are still STATS_ACCESS_INT with a
    // real comparator, unlike the rows made by _None, so code that reads or compares them goes the
    // ordinary way and finds equal values instead of a null pointer. A 0 from these keys says
    // nothing about the player.
    return 0;
}

// Every player rates 100 at defending as a pitcher.
intptr_t _GiveMe100(Stats_tDBForm*, Stats_tAccessKey)
{
    // Only key 124 uses this. The other positions, keys 125 to 132, read a fielding ability member
    // of the record, while the pitcher's row takes this constant and leaves the record untouched.
    // The row declares the value as STATS_FT_S8, so a replacement number should stay within a
    // signed byte: 100 fits, and 127 is the largest that does. Because all players get the same
    // number, sorting by key 124 alone cannot separate two of them.
    return 100;
}

// The overall rating as the user's scout shows it.
intptr_t _GetDispRating(Stats_tDBForm* pStats, Stats_tAccessKey)
{
    // The wrapper exists for its signature: a table accessor takes a record and a key, while the
    // scout's function is called with the record alone. The key can be dropped because only row 30
    // points here. An accessor shared by many rows, such as the one named in rows 36 to 57, needs
    // the key to tell which rating is wanted. Row 30 declares the result as STATS_FT_S32 and
    // compares it with _DBCompInts, so a change in what is returned has to keep both of those
    // true.
    return Scout_GetDispRating(pStats);
}

// This year's rating against last year's as the user's scout shows them.
intptr_t _GetProgress(Stats_tDBForm* pStats, Stats_tAccessKey)
{
    // The second argument is fixed here, so whoever reads key 32 gets the progress worked out with
    // 1; a caller cannot choose another value through the table. A second variant would need its
    // own accessor and its own key. Mind the spelling when editing: this call begins with
    // Lifeline_, while the potential grade just below comes from a function that begins with
    // LifeLine_, with a capital L in the middle. C++ treats the two prefixes as different names.
    return Lifeline_GetProgress(pStats, 1);
}

// The potential grade as the club's scout sees it.
intptr_t _GetScoutedPotential(Stats_tDBForm* pStats, Stats_tAccessKey)
{
    // Row 31 pairs this accessor with _DBCompPotentials, and it is the only row in the table that
    // uses that comparator; the neighbouring ratings, keys 30 and 32, use _DBCompInts. The
    // potential therefore has an ordering of its own, and swapping the accessor for one that
    // returns another scale means looking at the comparator too. The row's type is STATS_FT_S8
    // although the function returns an intptr_t, so the grade is expected to fit a signed byte.
    return LifeLine_GetPotential(pStats);
}

// Builds the row of a key that this table knows but cannot read from a player's record. Such keys
// are 0, 7, 10 to 12, 16 to 29 and 256 to 269, among them the team ratings and the home and road
// records. They still need a row, because a row's place in the table is its key: dropping key 7,
// for example, would move the row of key 8 to place 7, and all later keys would read their
// neighbour's value. The type is the only thing that varies, so it is the only parameter.
constexpr Stats_tAccessRow _None(Stats_eFieldType nType)
{
    // The six values follow the member order of the row: type, access kind, offset, comparator,
    // integer accessor, float accessor. With all three pointers null, a user of the row has to
    // look at the access kind before calling any of them. The 0 offset is only filler and cannot
    // serve as the sign of an unreadable key, since rows with accessors hold 0 there as well. The
    // type stays meaningful: key 10 is still marked as a string and key 256 as a float, though
    // neither can be read here.
    return {nType, STATS_ACCESS_NONE, 0, nullptr, nullptr, nullptr};
}

// Builds the row of a value that lies in the record itself, found by its distance in bytes from
// the start of Stats_tDBForm. Nothing ties the three arguments together at compile time, so the
// type must be matched by hand to the member named in offsetof: key 1 gives STATS_FT_S16 for
// s16GENERAL_ID. Several keys may share a member. Keys 13 and 14 both read s16GEN_SALARY, and keys
// 149 and 222 both read s8PITCH_STAMINA but with different comparators, so changing one member can
// affect more than one row.
constexpr Stats_tAccessRow _Field(Stats_eFieldType nType, Stats_tCompareFn pfnCompare,
                                  size_t nOffset)
{
    // offsetof yields a size_t, and a braced list refuses to narrow a value that is not a constant
    // expression, which a function parameter is not; the cast makes the narrowing explicit. It
    // keeps only the low 16 bits, so a member named in the table must start below byte 65536 of
    // the record: an offset of 65540 would be stored as 4 and point at another member without a
    // compile error. Both accessor slots are null, because the offset and the type are what locate
    // the value.
    return {nType,  STATS_ACCESS_FIELD, static_cast<uint16_t>(nOffset), pfnCompare, nullptr,
            nullptr};
}

// Builds the row of a value that a function works out from the record. The accessor also receives
// the key, so one function can serve a family of rows: the same name appears for keys 36 to 57,
// and another for keys 115 to 123. Its result is an intptr_t, which is wide enough to carry a
// pointer, and the string rows 59, 76 and 211 are built here too. The declared type is therefore
// what tells a reader whether the result is a number or text.
constexpr Stats_tAccessRow _IntAcc(Stats_eFieldType nType, Stats_tCompareFn pfnCompare,
                                   Stats_tIntAccessor pfn)
{
    // The access kind and the filled slot have to agree: STATS_ACCESS_INT goes with the fifth
    // value, the integer accessor, and the sixth stays null. The offset is 0 because the function
    // finds its own data, and that 0 must not be read as the first member of the record. Key 30,
    // for example, becomes STATS_FT_S32, STATS_ACCESS_INT, 0, _DBCompInts, _GetDispRating and a
    // null float accessor.
    return {nType, STATS_ACCESS_INT, 0, pfnCompare, pfn, nullptr};
}

// Builds the row of a computed value that has a fraction, such as an earned run average. It has
// its own accessor type because a function must be called through a pointer of its true type;
// calling it as an integer accessor would be undefined behaviour. All rows built here declare
// STATS_FT_F32, but that type alone does not prove a float accessor, as key 256 is a float with no
// access at all. The comparator is chosen per key: keys 235 and 240 take _DBCompf32Inv, while keys
// 227 and 255 take _DBCompf32.
constexpr Stats_tAccessRow _FloatAcc(Stats_eFieldType nType, Stats_tCompareFn pfnCompare,
                                     Stats_tFloatAccessor pfn)
{
    // This mirrors _IntAcc with the last two slots exchanged: the integer accessor is null and the
    // float one is set, in step with STATS_ACCESS_FLOAT. The two similar statistics at keys 235
    // and 236 show why the access kind must be read for each key and not assumed from the subject:
    // 235 is built here and has its function in the sixth place, while 236 is built by _IntAcc,
    // has its function in the fifth and is compared with _DBCompIntsInv.
    return {nType, STATS_ACCESS_FLOAT, 0, pfnCompare, nullptr, pfn};
}

// clang-format off
const std::array<Stats_tAccessRow, STATS_PLAYER_KEY_CNT> _aStatisticsAccessTable = {{
    /*   0 Stats_kNull_Key */ _None(STATS_FT_CHAR),
    /*   1 Stats_kPlayer_ID_Key */ _Field(STATS_FT_S16, _DBCompInts, offsetof(Stats_tDBForm, s16GENERAL_ID)),
    /*   2 Stats_kPlayer_Name_Key */ _Field(STATS_FT_STR, _CompNames, offsetof(Stats_tDBForm, aGEN_INITIAL_)),
    /*   3 Stats_kPlayer_FullName_Key */ _Field(STATS_FT_STR, _DBCompStrings, offsetof(Stats_tDBForm, aGEN_NAME)),
    /*   4 Stats_kPlayer_Number_Key */ _Field(STATS_FT_STR, _DBCompInts, offsetof(Stats_tDBForm, aGEN_NUMBER)),
    /*   5 Stats_kPlayer_BATS_Key */ _Field(STATS_FT_CHAR, _DBCompS8s, offsetof(Stats_tDBForm, cGEN_BATS)),
    /*   6 Stats_kPlayer_THROWS_Key */ _Field(STATS_FT_CHAR, _DBCompS8s, offsetof(Stats_tDBForm, cGEN_THROWS)),
    /*   7 Stats_kPlayer_BatsThrows_Key */ _None(STATS_FT_S8),
    /*   8 Stats_kPlayer_Team_Key */ _Field(STATS_FT_S8, _DBCompS8s, offsetof(Stats_tDBForm, s8GEN_TEAMINX)),
    /*   9 Stats_kPlayer_Side_Key */ _Field(STATS_FT_S8, _DBCompS8s, offsetof(Stats_tDBForm, s8GEN_SIDE_IN_GAME)),
    /*  10 Stats_kPlayer_TeamName_Key */ _None(STATS_FT_STR),
    /*  11 Stats_kPlayer_TeamNameWithClinch_Key */ _None(STATS_FT_STR),
    /*  12 Stats_kTeam_Abbrv_Key */ _None(STATS_FT_STR),
    /*  13 Stats_kPlayer_Salary_Key */ _Field(STATS_FT_S16, _DBCompInts, offsetof(Stats_tDBForm, s16GEN_SALARY)),
    /*  14 Stats_kPlayer_SalaryActual_Key */ _Field(STATS_FT_S16, _DBCompInts, offsetof(Stats_tDBForm, s16GEN_SALARY)),
    /*  15 Stats_kPlayer_Contract_Key */ _Field(STATS_FT_S8, _DBCompS8s, offsetof(Stats_tDBForm, s8GEN_CONTRACT_LENGTH)),
    /*  16 Stats_kTeam_AvailableCash_Key */ _None(STATS_FT_S8),
    /*  17 Stats_kTeam_WinsPerBP_Key */ _None(STATS_FT_S8),
    /*  18 Stats_kTeam_Overall_Rating */ _None(STATS_FT_S8),
    /*  19 Stats_kTeam_Hitting_Rating */ _None(STATS_FT_S8),
    /*  20 Stats_kTeam_Pitching_Rating */ _None(STATS_FT_S8),
    /*  21 Stats_kTeam_Overall_Rating2 */ _None(STATS_FT_S8),
    /*  22 Stats_kTeam_Hitting_Rating2 */ _None(STATS_FT_S8),
    /*  23 Stats_kTeam_Pitching_Rating2 */ _None(STATS_FT_S8),
    /*  24 Stats_kTeam_Power_Rating */ _None(STATS_FT_S8),
    /*  25 Stats_kTeam_Avg_Rating */ _None(STATS_FT_S8),
    /*  26 Stats_kTeam_Speed_Rating */ _None(STATS_FT_S8),
    /*  27 Stats_kTeam_Defense_Rating */ _None(STATS_FT_S8),
    /*  28 Stats_kTeam_Minors_Rating */ _None(STATS_FT_S8),
    /*  29 Stats_kTeam_Cur_Rotation_Key */ _None(STATS_FT_S8),
    /*  30 Stats_kPlayer_Rating_Key */ _IntAcc(STATS_FT_S32, _DBCompInts, _GetDispRating),
    /*  31 Stats_kPlayer_PotentialRating_Key */ _IntAcc(STATS_FT_S8, _DBCompPotentials, _GetScoutedPotential),
    /*  32 Stats_kPlayer_Progress_Key */ _IntAcc(STATS_FT_S32, _DBCompInts, _GetProgress),
    /*  33 Stats_kPlayer_Value_Key */ _Field(STATS_FT_S16, _DBCompInts, offsetof(Stats_tDBForm, s16GEN_VALUE)),
    /*  34 Stats_kPlayer_AllStarRating_Key */ _IntAcc(STATS_FT_S32, _DBCompInts, STATS_PENDING_INT(_GetAllStarRating)),
    /*  35 Stats_kPlayer_AllStarRating_Key2 */ _IntAcc(STATS_FT_S32, _DBCompInts, STATS_PENDING_INT(_GetASRating)),
    /*  36 Stats_kPlayer_Rating_Avg */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetDisplayRating)),
    /*  37 Stats_kPlayer_Rating_Avg_LHP */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetDisplayRating)),
    /*  38 Stats_kPlayer_Rating_Avg_RHP */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetDisplayRating)),
    /*  39 Stats_kPlayer_Rating_2B */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetDisplayRating)),
    /*  40 Stats_kPlayer_Rating_2B_RHP */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetDisplayRating)),
    /*  41 Stats_kPlayer_Rating_2B_LHP */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetDisplayRating)),
    /*  42 Stats_kPlayer_Rating_3B */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetDisplayRating)),
    /*  43 Stats_kPlayer_Rating_3B_RHP */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetDisplayRating)),
    /*  44 Stats_kPlayer_Rating_3B_LHP */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetDisplayRating)),
    /*  45 Stats_kPlayer_Rating_HR */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetDisplayRating)),
    /*  46 Stats_kPlayer_Rating_HR_RHP */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetDisplayRating)),
    /*  47 Stats_kPlayer_Rating_HR_LHP */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetDisplayRating)),
    /*  48 Stats_kPlayer_Rating_Power */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetDisplayRating)),
    /*  49 Stats_kPlayer_Rating_Power_RHP */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetDisplayRating)),
    /*  50 Stats_kPlayer_Rating_Power_LHP */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetDisplayRating)),
    /*  51 Stats_kPlayer_Rating_Speed */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetDisplayRating)),
    /*  52 Stats_kPlayer_Rating_Stealing */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetDisplayRating)),
    /*  53 Stats_kPlayer_Rating_Running_Aggressiveness */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetDisplayRating)),
    /*  54 Stats_kPlayer_Rating_Bunt */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetDisplayRating)),
    /*  55 Stats_kPlayer_Rating_Bunt_For_Hit */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetDisplayRating)),
    /*  56 Stats_kPlayer_Rating_BB */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetDisplayRating)),
    /*  57 Stats_kPlayer_Rating_K */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetDisplayRating)),
    /*  58 Stats_kPlayer_Career_Year */ _IntAcc(STATS_FT_S16, _DBCompInts, STATS_PENDING_INT(_GetCareerYear)),
    /*  59 Stats_kPlayer_Career_Team */ _IntAcc(STATS_FT_STR, _DBCompStrings, STATS_PENDING_INT(_GetCareerTeam)),
    /*  60 Stats_kPlayer_Career_G */ _IntAcc(STATS_FT_S16, _DBCompCarStats, STATS_PENDING_INT(_GetCareerGames)),
    /*  61 Stats_kPlayer_Career_Avg */ _IntAcc(STATS_FT_S16, _DBCompCarStats, STATS_PENDING_INT(_GetCareerAvg)),
    /*  62 Stats_kPlayer_Career_ABs */ _IntAcc(STATS_FT_S16, _DBCompCarStats, STATS_PENDING_INT(_GetCareerABs)),
    /*  63 Stats_kPlayer_Career_Hits */ _IntAcc(STATS_FT_S16, _DBCompCarStats, STATS_PENDING_INT(_GetCareerHits)),
    /*  64 Stats_kPlayer_Career_2B */ _IntAcc(STATS_FT_S8, _DBCompCarStats, STATS_PENDING_INT(_GetCareer2Bs)),
    /*  65 Stats_kPlayer_Career_3B */ _IntAcc(STATS_FT_S8, _DBCompCarStats, STATS_PENDING_INT(_GetCareer3Bs)),
    /*  66 Stats_kPlayer_Career_HR */ _IntAcc(STATS_FT_S8, _DBCompCarStats, STATS_PENDING_INT(_GetCareerHRs)),
    /*  67 Stats_kPlayer_Career_RBI */ _IntAcc(STATS_FT_S8, _DBCompCarStats, STATS_PENDING_INT(_GetCareerRBIs)),
    /*  68 Stats_kPlayer_Career_R */ _IntAcc(STATS_FT_S8, _DBCompCarStats, STATS_PENDING_INT(_GetCareerRuns)),
    /*  69 Stats_kPlayer_Career_BB */ _IntAcc(STATS_FT_S8, _DBCompCarStats, STATS_PENDING_INT(_GetCareerBBs)),
    /*  70 Stats_kPlayer_Career_K */ _IntAcc(STATS_FT_S8, _DBCompCarStats, STATS_PENDING_INT(_GetCareerSOs)),
    /*  71 Stats_kPlayer_Career_SB */ _IntAcc(STATS_FT_S8, _DBCompCarStats, STATS_PENDING_INT(_GetCareerSBs)),
    /*  72 Stats_kPlayer_Career_Slugging */ _IntAcc(STATS_FT_S8, _DBCompCarStats, STATS_PENDING_INT(_GetCareerSlugging)),
    /*  73 Stats_kPlayer_Career_OnBase */ _IntAcc(STATS_FT_S8, _DBCompCarStats, STATS_PENDING_INT(_GetCareerOnBase)),
    /*  74 Stats_kPlayer_Career_OPS */ _IntAcc(STATS_FT_S8, _DBCompCarStats, STATS_PENDING_INT(_GetCareerOPS)),
    /*  75 Stats_kPitcher_Career_Year */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetPitcherCareerYear)),
    /*  76 Stats_kPitcher_Career_Team */ _IntAcc(STATS_FT_STR, _DBCompStrings, STATS_PENDING_INT(_GetPitcherCareerTeam)),
    /*  77 Stats_kPitcher_Career_G */ _IntAcc(STATS_FT_S8, _DBCompCarStats, STATS_PENDING_INT(_GetPitcherCareerGames)),
    /*  78 Stats_kPitcher_Career_W */ _IntAcc(STATS_FT_S8, _DBCompCarStats, STATS_PENDING_INT(_GetPitcherCareerWins)),
    /*  79 Stats_kPitcher_Career_L */ _IntAcc(STATS_FT_S8, _DBCompCarStats, STATS_PENDING_INT(_GetPitcherCareerLoses)),
    /*  80 Stats_kPitcher_Career_ERA */ _FloatAcc(STATS_FT_F32, _DBCompCarStatsf32, STATS_PENDING_FLOAT(_GetPitcherCareerERA)),
    /*  81 Stats_kPitcher_Career_SV */ _IntAcc(STATS_FT_S8, _DBCompCarStats, STATS_PENDING_INT(_GetPitcherCareerSaves)),
    /*  82 Stats_kPitcher_Career_CG */ _IntAcc(STATS_FT_S8, _DBCompCarStats, STATS_PENDING_INT(_GetPitcherCareerCG)),
    /*  83 Stats_kPitcher_Career_SHO */ _IntAcc(STATS_FT_S8, _DBCompCarStats, STATS_PENDING_INT(_GetPitcherCareerSHO)),
    /*  84 Stats_kPitcher_Career_IP_ */ _IntAcc(STATS_FT_S8, _DBCompCarStats, STATS_PENDING_INT(_GetPitcherCareerIP)),
    /*  85 Stats_kPitcher_Career_IP_X3 */ _IntAcc(STATS_FT_S8, _DBCompCarStats, STATS_PENDING_INT(_GetPitcherCareerIP_X3)),
    /*  86 Stats_kPitcher_Career_H */ _IntAcc(STATS_FT_S8, _DBCompCarStats, STATS_PENDING_INT(_GetPitcherCareerHits)),
    /*  87 Stats_kPitcher_Career_ER */ _IntAcc(STATS_FT_S8, _DBCompCarStats, STATS_PENDING_INT(_GetPitcherCareerER)),
    /*  88 Stats_kPitcher_Career_BB */ _IntAcc(STATS_FT_S8, _DBCompCarStats, STATS_PENDING_INT(_GetPitcherCareerBB)),
    /*  89 Stats_kPitcher_Career_SO */ _IntAcc(STATS_FT_S8, _DBCompCarStats, STATS_PENDING_INT(_GetPitcherCareerSO)),
    /*  90 Stats_kPlayer_Career_Total_Games */ _IntAcc(STATS_FT_S32, _DBCompInts, STATS_PENDING_INT(Stats_GetCareerGames)),
    /*  91 Stats_kPlayer_Career_Total_Avg */ _IntAcc(STATS_FT_S32, _DBCompInts, STATS_PENDING_INT(Stats_GetCareerAvg)),
    /*  92 Stats_kPlayer_Career_Total_ABs */ _IntAcc(STATS_FT_S32, _DBCompInts, STATS_PENDING_INT(Stats_GetCareerABs)),
    /*  93 Stats_kPlayer_Career_Total_Hits */ _IntAcc(STATS_FT_S32, _DBCompInts, STATS_PENDING_INT(Stats_GetCareerHits)),
    /*  94 Stats_kPlayer_Career_Total_2B */ _IntAcc(STATS_FT_S32, _DBCompInts, STATS_PENDING_INT(Stats_GetCareer2Bs)),
    /*  95 Stats_kPlayer_Career_Total_3B */ _IntAcc(STATS_FT_S32, _DBCompInts, STATS_PENDING_INT(Stats_GetCareer3Bs)),
    /*  96 Stats_kPlayer_Career_Total_HR */ _IntAcc(STATS_FT_S32, _DBCompInts, STATS_PENDING_INT(Stats_GetCareerHRs)),
    /*  97 Stats_kPlayer_Career_Total_RBI */ _IntAcc(STATS_FT_S32, _DBCompInts, STATS_PENDING_INT(Stats_GetCareerRBIs)),
    /*  98 Stats_kPlayer_Career_Total_R */ _IntAcc(STATS_FT_S32, _DBCompInts, STATS_PENDING_INT(Stats_GetCareerRuns)),
    /*  99 Stats_kPlayer_Career_Total_BB */ _IntAcc(STATS_FT_S32, _DBCompInts, STATS_PENDING_INT(Stats_GetCareerBBs)),
    /* 100 Stats_kPlayer_Career_Total_K */ _IntAcc(STATS_FT_S32, _DBCompInts, STATS_PENDING_INT(Stats_GetCareerSOs)),
    /* 101 Stats_kPlayer_Career_Total_SB */ _IntAcc(STATS_FT_S32, _DBCompInts, STATS_PENDING_INT(Stats_GetCareerSBs)),
    /* 102 Stats_kPitcher_Career_Total_G */ _IntAcc(STATS_FT_S16, _DBCompInts, STATS_PENDING_INT(Stats_GetCareerPitcherGames)),
    /* 103 Stats_kPitcher_Career_Total_W */ _IntAcc(STATS_FT_S16, _DBCompInts, STATS_PENDING_INT(Stats_GetCareerWins)),
    /* 104 Stats_kPitcher_Career_Total_L */ _IntAcc(STATS_FT_S16, _DBCompInts, STATS_PENDING_INT(Stats_GetCareerLoses)),
    /* 105 Stats_kPitcher_Career_Total_ERA */ _FloatAcc(STATS_FT_F32, _DBCompf32Inv, STATS_PENDING_FLOAT(Stats_GetCareerERA)),
    /* 106 Stats_kPitcher_Career_Total_ERAQual */ _FloatAcc(STATS_FT_F32, _DBCompf32Inv, STATS_PENDING_FLOAT(Stats_GetCareerERAQual)),
    /* 107 Stats_kPitcher_Career_Total_SV */ _IntAcc(STATS_FT_S16, _DBCompInts, STATS_PENDING_INT(Stats_GetCareerSaves)),
    /* 108 Stats_kPitcher_Career_Total_CG */ _IntAcc(STATS_FT_S16, _DBCompInts, STATS_PENDING_INT(Stats_GetCareerCGs)),
    /* 109 Stats_kPitcher_Career_Total_SHO */ _IntAcc(STATS_FT_S16, _DBCompInts, STATS_PENDING_INT(Stats_GetCareerShutouts)),
    /* 110 Stats_kPitcher_Career_Total_IP_ */ _IntAcc(STATS_FT_S16, _DBCompInts, STATS_PENDING_INT(Stats_GetCareerIPs)),
    /* 111 Stats_kPitcher_Career_Total_H */ _IntAcc(STATS_FT_S16, _DBCompInts, STATS_PENDING_INT(Stats_GetCareerPitcherHits)),
    /* 112 Stats_kPitcher_Career_Total_ER */ _IntAcc(STATS_FT_S16, _DBCompInts, STATS_PENDING_INT(Stats_GetCareerEarnedRuns)),
    /* 113 Stats_kPitcher_Career_Total_BB */ _IntAcc(STATS_FT_S16, _DBCompInts, STATS_PENDING_INT(Stats_GetCareerPitcherBBs)),
    /* 114 Stats_kPitcher_Career_Total_SO */ _IntAcc(STATS_FT_S16, _DBCompInts, STATS_PENDING_INT(Stats_GetCareerPitcherSOs)),
    /* 115 Stats_kPlayer_DefRating_Pitcher */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetDefRating)),
    /* 116 Stats_kPlayer_DefRating_Catcher */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetDefRating)),
    /* 117 Stats_kPlayer_DefRating_1B */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetDefRating)),
    /* 118 Stats_kPlayer_DefRating_2B */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetDefRating)),
    /* 119 Stats_kPlayer_DefRating_3B */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetDefRating)),
    /* 120 Stats_kPlayer_DefRating_SS */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetDefRating)),
    /* 121 Stats_kPlayer_DefRating_LF */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetDefRating)),
    /* 122 Stats_kPlayer_DefRating_CF */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetDefRating)),
    /* 123 Stats_kPlayer_DefRating_RF */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetDefRating)),
    /* 124 Stats_kPlayer_DefAbility_Pitcher */ _IntAcc(STATS_FT_S8, _DBCompInts, _GiveMe100),
    /* 125 Stats_kPlayer_DefAbility_Catcher */ _Field(STATS_FT_S8, _DBCompInts, offsetof(Stats_tDBForm, s8FIELDING_ABILITY_AT_C)),
    /* 126 Stats_kPlayer_DefAbility_1B */ _Field(STATS_FT_S8, _DBCompInts, offsetof(Stats_tDBForm, s8FIELDING_ABILITY_AT_1B)),
    /* 127 Stats_kPlayer_DefAbility_2B */ _Field(STATS_FT_S8, _DBCompInts, offsetof(Stats_tDBForm, s8FIELDING_ABILITY_AT_2B)),
    /* 128 Stats_kPlayer_DefAbility_3B */ _Field(STATS_FT_S8, _DBCompInts, offsetof(Stats_tDBForm, s8FIELDING_ABILITY_AT_3B)),
    /* 129 Stats_kPlayer_DefAbility_SS */ _Field(STATS_FT_S8, _DBCompInts, offsetof(Stats_tDBForm, s8FIELDING_ABILITY_AT_SS)),
    /* 130 Stats_kPlayer_DefAbility_LF */ _Field(STATS_FT_S8, _DBCompInts, offsetof(Stats_tDBForm, s8FIELDING_ABILITY_AT_LF)),
    /* 131 Stats_kPlayer_DefAbility_CF */ _Field(STATS_FT_S8, _DBCompInts, offsetof(Stats_tDBForm, s8FIELDING_ABILITY_AT_CF)),
    /* 132 Stats_kPlayer_DefAbility_RF */ _Field(STATS_FT_S8, _DBCompInts, offsetof(Stats_tDBForm, s8FIELDING_ABILITY_AT_RF)),
    /* 133 Stats_kPlayer_Fielding_Range */ _Field(STATS_FT_S8, _DBCompInts, offsetof(Stats_tDBForm, s8FIELDING_RANGE)),
    /* 134 Stats_kPlayer_Fielding_Glove */ _Field(STATS_FT_S8, _DBCompInts, offsetof(Stats_tDBForm, s8FIELDING_CATCHING)),
    /* 135 Stats_kPlayer_Fielding_ArmStrength */ _Field(STATS_FT_S8, _DBCompInts, offsetof(Stats_tDBForm, s8FIELDING_ARM_STRENGTH)),
    /* 136 Stats_kPlayer_Fielding_ThrowAccuracy */ _Field(STATS_FT_S8, _DBCompInts, offsetof(Stats_tDBForm, s8FIELDING_ACCURACY)),
    /* 137 Stats_kPlayer_Fielding_Circus */ _Field(STATS_FT_S8, _DBCompInts, offsetof(Stats_tDBForm, s8FIELDING_JUMPDIVE)),
    /* 138 Stats_kPitcher_Rating_Avg */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetPitcherRating)),
    /* 139 Stats_kPitcher_Rating_Avg_RHB */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetPitcherRating)),
    /* 140 Stats_kPitcher_Rating_Avg_LHB */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetPitcherRating)),
    /* 141 Stats_kPitcher_Rating_2B */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetPitcherRating)),
    /* 142 Stats_kPitcher_Rating_2B_RHB */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetPitcherRating)),
    /* 143 Stats_kPitcher_Rating_2B_LHB */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetPitcherRating)),
    /* 144 Stats_kPitcher_Rating_HR */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetPitcherRating)),
    /* 145 Stats_kPitcher_Rating_HR_RHB */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetPitcherRating)),
    /* 146 Stats_kPitcher_Rating_HR_LHB */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetPitcherRating)),
    /* 147 Stats_kPitcher_Rating_BB */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetPitcherRating)),
    /* 148 Stats_kPitcher_Rating_K */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetPitcherRating)),
    /* 149 Stats_kPitcher_Rating_Stamina */ _Field(STATS_FT_S8, _DBCompInts, offsetof(Stats_tDBForm, s8PITCH_STAMINA)),
    /* 150 Stats_kPlayer_Age_Key */ _Field(STATS_FT_S8, _DBCompS8s, offsetof(Stats_tDBForm, s8GEN_AGE)),
    /* 151 Stats_kPlayer_Height_Key */ _Field(STATS_FT_S8, _DBCompS8s, offsetof(Stats_tDBForm, s8GEN_HEIGHT)),
    /* 152 Stats_kPlayer_Weight_Key */ _Field(STATS_FT_S16, _DBCompInts, offsetof(Stats_tDBForm, s16GEN_WEIGHT)),
    /* 153 Stats_kPlayer_RHP_Key */ _Field(STATS_FT_S8, _DBCompS8s, offsetof(Stats_tDBForm, s8STARTING_POSITION_RHP)),
    /* 154 Stats_kPlayer_LHP_Key */ _Field(STATS_FT_S8, _DBCompS8s, offsetof(Stats_tDBForm, s8STARTING_POSITION_LHP)),
    /* 155 Stats_kPlayer_RHP_DH_Key */ _Field(STATS_FT_S8, _DBCompS8s, offsetof(Stats_tDBForm, s8STARTING_POSITION_RHP_DH)),
    /* 156 Stats_kPlayer_LHP_DH_Key */ _Field(STATS_FT_S8, _DBCompS8s, offsetof(Stats_tDBForm, s8STARTING_POSITION_LHP_DH)),
    /* 157 Stats_kPlayer_StartingRoster_Key */ _IntAcc(STATS_FT_S8, _DBCompS8s, STATS_PENDING_INT(_IsOnStartingRoster)),
    /* 158 Stats_kPlayer_Rotation_Key */ _Field(STATS_FT_S8, _DBCompS8s, offsetof(Stats_tDBForm, s8STARTING_PITCHING_ORDER)),
    /* 159 Stats_kPlayer_Pitcher_Key */ _IntAcc(STATS_FT_S32, _DBCompInts, STATS_PENDING_INT(_GetPitcherTypeSortValue)),
    /* 160 Stats_kPlayer_SuggestedPitchRole_Key */ _IntAcc(STATS_FT_S32, _DBCompInts, STATS_PENDING_INT(_GetPitcherSuggestedRole)),
    /* 161 Stats_kPlayer_SuggestedPitchRole_Key2 */ _IntAcc(STATS_FT_S32, _DBCompInts, STATS_PENDING_INT(_GetPitcherSuggestedRole)),
    /* 162 Stats_kPlayer_Pos_Key */ _Field(STATS_FT_S8, _DBCompPos, offsetof(Stats_tDBForm, s8GEN_POSITION)),
    /* 163 Stats_kPlayer_SuggestedPos_Key */ _Field(STATS_FT_S8, _DBCompPos, offsetof(Stats_tDBForm, s8GEN_POSITION)),
    /* 164 Stats_kPlayer_AllStarPos_Key */ _Field(STATS_FT_S8, _DBCompPos, offsetof(Stats_tDBForm, s8GEN_POSITION)),
    /* 165 Stats_kPlayer_MajorMinor_Key */ _Field(STATS_FT_S8, _DBCompInts, offsetof(Stats_tDBForm, s8GEN_LEAGUE_DESIGNATION)),
    /* 166 Stats_kPlayer_Avg_Key */ _IntAcc(STATS_FT_S32, _DBCompInts, STATS_PENDING_INT(Stats_GetBAverage)),
    /* 167 Stats_kPlayer_Avg_RHP_Key */ _IntAcc(STATS_FT_S32, _DBCompInts, STATS_PENDING_INT(Stats_GetBAverageVsRHP)),
    /* 168 Stats_kPlayer_Avg_LHP_Key */ _IntAcc(STATS_FT_S32, _DBCompInts, STATS_PENDING_INT(Stats_GetBAverageVsLHP)),
    /* 169 Stats_kPlayer_AvgQual_Key */ _IntAcc(STATS_FT_S32, _DBCompInts, STATS_PENDING_INT(Stats_GetBAverageQual)),
    /* 170 Stats_kPlayer_Avg_RISP_Key */ _IntAcc(STATS_FT_S32, _DBCompInts, STATS_PENDING_INT(Stats_GetBAverageRISP)),
    /* 171 Stats_kPlayer_Avg_LOADED_Key */ _IntAcc(STATS_FT_S32, _DBCompInts, STATS_PENDING_INT(Stats_GetBAverageLOADED)),
    /* 172 Stats_kPlayer_Slg_Key */ _IntAcc(STATS_FT_S32, _DBCompInts, STATS_PENDING_INT(Stats_GetSluggingPcnt)),
    /* 173 Stats_kPlayer_OB_Key */ _IntAcc(STATS_FT_S32, _DBCompInts, STATS_PENDING_INT(Stats_GetOnBasePcnt)),
    /* 174 Stats_kPlayer_OPS_Key */ _IntAcc(STATS_FT_S32, _DBCompInts, STATS_PENDING_INT(_GetOPS)),
    /* 175 Stats_kPlayer_G_Key */ _Field(STATS_FT_S16, _DBCompInts, offsetof(Stats_tDBForm, s16STAT_G)),
    /* 176 Stats_kPlayerLineup_Key */ _IntAcc(STATS_FT_S32, _DBCompInts, _IDummyAccessFunction),
    /* 177 Stats_kPlayerLineup_Key2 */ _IntAcc(STATS_FT_S32, _DBCompInts, _IDummyAccessFunction),
    /* 178 Stats_kPlayerInjury_Key */ _Field(STATS_FT_S8, _DBCompInts, offsetof(Stats_tDBForm, s8GEN_TIME_INJURED)),
    /* 179 Stats_kPlayerInjuryName_Key */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(Injury_GetInjuryName)),
    /* 180 Stats_kPlayerDisabled_Key */ _Field(STATS_FT_S8, _DBCompInts, offsetof(Stats_tDBForm, s8GEN_TIME_LEFT_ON_DL)),
    /* 181 Stats_kPlayerInjuryRating_Key */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetInjuryRating)),
    /* 182 Stats_kPlayer_AB_Key */ _Field(STATS_FT_S16, _DBCompInts, offsetof(Stats_tDBForm, s16STAT_AB)),
    /* 183 Stats_kPlayer_AB_RHP_Key */ _IntAcc(STATS_FT_S32, _DBCompInts, STATS_PENDING_INT(_GetAB_VS_RHP)),
    /* 184 Stats_kPlayer_AB_LHP_Key */ _Field(STATS_FT_S16, _DBCompInts, offsetof(Stats_tDBForm, s16STAT_AB_VS_LHP)),
    /* 185 Stats_kPlayer_H_Key */ _Field(STATS_FT_S16, _DBCompInts, offsetof(Stats_tDBForm, s16STAT_H)),
    /* 186 Stats_kPlayer_H_RHP_Key */ _IntAcc(STATS_FT_S32, _DBCompInts, STATS_PENDING_INT(_GetH_VS_RHP)),
    /* 187 Stats_kPlayer_H_LHP_Key */ _Field(STATS_FT_S8, _DBCompInts, offsetof(Stats_tDBForm, s8STAT_H_VS_LHP)),
    /* 188 Stats_kPlayer_2B_Key */ _Field(STATS_FT_S8, _DBCompS8s, offsetof(Stats_tDBForm, s8STAT_2B)),
    /* 189 Stats_kPlayer_3B_Key */ _Field(STATS_FT_S8, _DBCompS8s, offsetof(Stats_tDBForm, s8STAT_3B)),
    /* 190 Stats_kPlayer_AB_RISP_Key */ _Field(STATS_FT_S16, _DBCompInts, offsetof(Stats_tDBForm, s16STAT_AB_WITH_RISP)),
    /* 191 Stats_kPlayer_H_RISP_Key */ _Field(STATS_FT_S8, _DBCompInts, offsetof(Stats_tDBForm, s8STAT_H_RISP)),
    /* 192 Stats_kPlayer_AB_LOADED_Key */ _Field(STATS_FT_S8, _DBCompS8s, offsetof(Stats_tDBForm, s8STAT_AB_WITH_LOADED)),
    /* 193 Stats_kPlayer_H_LOADED_Key */ _Field(STATS_FT_S8, _DBCompS8s, offsetof(Stats_tDBForm, s8STAT_H_LOADED)),
    /* 194 Stats_kPlayer_LOB_Key */ _IntAcc(STATS_FT_S32, _DBCompInts, STATS_PENDING_INT(_GetLOB)),
    /* 195 Stats_kPlayer_HR_Key */ _Field(STATS_FT_S8, _DBCompS8s, offsetof(Stats_tDBForm, s8STAT_HR)),
    /* 196 Stats_kPlayer_TB_Key */ _IntAcc(STATS_FT_S32, _DBCompInts, STATS_PENDING_INT(_GetTotalBases)),
    /* 197 Stats_kPlayer_RBI_Key */ _Field(STATS_FT_S16, _DBCompInts, offsetof(Stats_tDBForm, s16STAT_RBI)),
    /* 198 Stats_kPlayer_R_Key */ _Field(STATS_FT_S16, _DBCompInts, offsetof(Stats_tDBForm, s16STAT_R)),
    /* 199 Stats_kPlayer_BB_Key */ _Field(STATS_FT_S16, _DBCompInts, offsetof(Stats_tDBForm, s16STAT_BB)),
    /* 200 Stats_kPlayer_SO_Key */ _Field(STATS_FT_S16, _DBCompInts, offsetof(Stats_tDBForm, s16STAT_SO)),
    /* 201 Stats_kPlayer_SB_Key */ _Field(STATS_FT_S8, _DBCompS8s, offsetof(Stats_tDBForm, s8STAT_SB)),
    /* 202 Stats_kPlayer_CS_Key */ _Field(STATS_FT_S8, _DBCompS8s, offsetof(Stats_tDBForm, s8STAT_CS)),
    /* 203 Stats_kPlayer_SAC_Key */ _Field(STATS_FT_S8, _DBCompS8s, offsetof(Stats_tDBForm, s8STAT_SAC)),
    /* 204 Stats_kPlayer_GIDP_Key */ _IntAcc(STATS_FT_S32, _DBCompInts, STATS_PENDING_INT(_GetGIDP)),
    /* 205 Stats_kPlayer_HBP_Key */ _Field(STATS_FT_S8, _DBCompS8s, offsetof(Stats_tDBForm, s8STAT_HBP)),
    /* 206 Stats_kPlayer_Fielding_ERR_Key */ _Field(STATS_FT_S8, _DBCompS8s, offsetof(Stats_tDBForm, s8FSTAT_ERR)),
    /* 207 Stats_kPlayer_Fielding_PO_Key */ _Field(STATS_FT_S16, _DBCompInts, offsetof(Stats_tDBForm, s16FSTAT_PO)),
    /* 208 Stats_kPlayer_Fielding_A_Key */ _Field(STATS_FT_S16, _DBCompInts, offsetof(Stats_tDBForm, s16FSTAT_ASSIST)),
    /* 209 Stats_kPlayer_Fielding_OPP_Key */ _IntAcc(STATS_FT_S32, _DBCompInts, STATS_PENDING_INT(_GetFieldingOpportunities)),
    /* 210 Stats_kPlayer_Fielding_PCT_Key */ _IntAcc(STATS_FT_S32, _DBCompInts, STATS_PENDING_INT(_GetFieldingPercentage)),
    /* 211 Stats_kPlayer_Backup_Name_Key */ _IntAcc(STATS_FT_STR, _CompNames, STATS_PENDING_INT(_GetBackupName)),
    /* 212 Stats_kPlayer_Playing_Pct_Key */ _IntAcc(STATS_FT_S8, _DBCompInts, STATS_PENDING_INT(_GetPlayingPct)),
    /* 213 Stats_kPlayer_Expected_Perfomance_Key */ _IntAcc(STATS_FT_S16, _DBCompInts, STATS_PENDING_INT(_GetExpectedPerformance)),
    /* 214 Stats_kPlayer_Actual_Performance_Key */ _IntAcc(STATS_FT_S16, _DBCompInts, STATS_PENDING_INT(_GetActualPerformance)),
    /* 215 Stats_kPlayer_MVP_Key */ _IntAcc(STATS_FT_S16, _DBCompInts, STATS_PENDING_INT(_GetMVPRating)),
    /* 216 Stats_kPlayer_SilverSlugger_Key */ _IntAcc(STATS_FT_S16, _DBCompInts, STATS_PENDING_INT(_GetSilverSluggerRating)),
    /* 217 Stats_kPlayer_GoldGlove_Key */ _IntAcc(STATS_FT_S16, _DBCompInts, STATS_PENDING_INT(_GetGoldGloveRating)),
    /* 218 Stats_kPlayer_RookieYear_Key */ _IntAcc(STATS_FT_S16, _DBCompInts, STATS_PENDING_INT(_GetRookieYearRating)),
    /* 219 Stats_kPitcher_Rating_Steal */ _IntAcc(STATS_FT_S8, _DBCompS8s, STATS_PENDING_INT(_GetPitcherRating)),
    /* 220 Stats_kPitcher_Rating_Def */ _IntAcc(STATS_FT_S8, _DBCompS8s, STATS_PENDING_INT(_GetPitcherDefRating)),
    /* 221 Stats_kPitcher_Rating_Hitting */ _IntAcc(STATS_FT_S8, _DBCompS8s, STATS_PENDING_INT(_GetPitcherRating)),
    /* 222 Stats_kPitcher_Stamina_Key */ _Field(STATS_FT_S8, _DBCompS8s, offsetof(Stats_tDBForm, s8PITCH_STAMINA)),
    /* 223 Stats_kPitcher_Health_Key */ _IntAcc(STATS_FT_S32, _DBCompInts, STATS_PENDING_INT(Stats_IGetHealth)),
    /* 224 Stats_kPitcher_Health_Key2 */ _IntAcc(STATS_FT_S32, _DBCompInts, STATS_PENDING_INT(Stats_IGetHealth)),
    /* 225 Stats_kPitcher_SO_Key */ _Field(STATS_FT_S16, _DBCompInts, offsetof(Stats_tDBForm, s16PSTAT_SO)),
    /* 226 Stats_kPitcher_BB_Key */ _Field(STATS_FT_S16, _DBCompInts, offsetof(Stats_tDBForm, s16PSTAT_BB)),
    /* 227 Stats_kPitcher_SO_PER_BB_Key */ _FloatAcc(STATS_FT_F32, _DBCompf32, STATS_PENDING_FLOAT(_GetStrikeOutsPerWalk)),
    /* 228 Stats_kPitcher_G_Key */ _Field(STATS_FT_S8, _DBCompS8s, offsetof(Stats_tDBForm, s8PSTAT_G)),
    /* 229 Stats_kPitcher_Starts_Key */ _Field(STATS_FT_S8, _DBCompS8s, offsetof(Stats_tDBForm, s8PSTAT_GS)),
    /* 230 Stats_kPitcher_SV_Key */ _Field(STATS_FT_S8, _DBCompS8s, offsetof(Stats_tDBForm, s8PSTAT_SV)),
    /* 231 Stats_kPitcher_SVO_Key */ _Field(STATS_FT_S8, _DBCompS8s, offsetof(Stats_tDBForm, s8PSTAT_SVO)),
    /* 232 Stats_kPitcher_BS_Key */ _IntAcc(STATS_FT_S32, _DBCompIntsInv, STATS_PENDING_INT(_GetBlownSaves)),
    /* 233 Stats_kPitcher_HLD_Key */ _IntAcc(STATS_FT_S32, _DBCompInts, STATS_PENDING_INT(_GetHolds)),
    /* 234 Stats_kPitcher_BSP_Key */ _FloatAcc(STATS_FT_F32, _DBCompf32, STATS_PENDING_FLOAT(_GetBlownSavePercentage)),
    /* 235 Stats_kPitcher_ERA_Key */ _FloatAcc(STATS_FT_F32, _DBCompf32Inv, STATS_PENDING_FLOAT(Stats_GetERA)),
    /* 236 Stats_kPitcher_ERAQual_Key */ _IntAcc(STATS_FT_S32, _DBCompIntsInv, STATS_PENDING_INT(Stats_GetERAQual)),
    /* 237 Stats_kPitcher_IP_Key */ _IntAcc(STATS_FT_S32, _DBCompInts, STATS_PENDING_INT(Stats_GetInningsPitched)),
    /* 238 Stats_kPitcher_IP_PER_G_Key */ _FloatAcc(STATS_FT_F32, _DBCompf32, STATS_PENDING_FLOAT(_GetInningsPitchedPerGame)),
    /* 239 Stats_kPitcher_IP_PER_S_Key */ _FloatAcc(STATS_FT_F32, _DBCompf32, STATS_PENDING_FLOAT(_GetInningsPerStart)),
    /* 240 Stats_kPitcher_WHIP_Key */ _FloatAcc(STATS_FT_F32, _DBCompf32Inv, STATS_PENDING_FLOAT(_GetWalksPlusHitsPerInning)),
    /* 241 Stats_kPitcher_BAA_Key */ _IntAcc(STATS_FT_S32, _DBCompIntsInv, STATS_PENDING_INT(_GetBattingAverageAgainst)),
    /* 242 Stats_kPitcher_CG_Key */ _Field(STATS_FT_S8, _DBCompS8s, offsetof(Stats_tDBForm, s8PSTAT_CG)),
    /* 243 Stats_kPitcher_SHO_Key */ _Field(STATS_FT_S8, _DBCompS8s, offsetof(Stats_tDBForm, s8PSTAT_SHO)),
    /* 244 Stats_kPitcher_H_Key */ _Field(STATS_FT_S16, _DBCompInts, offsetof(Stats_tDBForm, s16PSTAT_H)),
    /* 245 Stats_kPitcher_2B_Key */ _Field(STATS_FT_S8, _DBCompS8s, offsetof(Stats_tDBForm, s8PSTAT_2B)),
    /* 246 Stats_kPitcher_3B_Key */ _Field(STATS_FT_S8, _DBCompS8s, offsetof(Stats_tDBForm, s8PSTAT_3B)),
    /* 247 Stats_kPitcher_HR_Key */ _Field(STATS_FT_S8, _DBCompS8s, offsetof(Stats_tDBForm, s8PSTAT_HR)),
    /* 248 Stats_kPitcher_R_Key */ _Field(STATS_FT_S16, _DBCompInts, offsetof(Stats_tDBForm, s16PSTAT_R)),
    /* 249 Stats_kPitcher_HBP_Key */ _Field(STATS_FT_S8, _DBCompS8s, offsetof(Stats_tDBForm, s8PSTAT_HBP_ALLOWED)),
    /* 250 Stats_kPitcher_WP_Key */ _IntAcc(STATS_FT_S32, _DBCompInts, STATS_PENDING_INT(_GetWildPitches)),
    /* 251 Stats_kPitcher_PitcherOfYear_Key */ _IntAcc(STATS_FT_S32, _DBCompInts, STATS_PENDING_INT(_GetPitcherOfYearRating)),
    /* 252 Stats_kPitcher_RelieverOfYear_Key */ _IntAcc(STATS_FT_S32, _DBCompInts, STATS_PENDING_INT(_GetRelieverOfYearRating)),
    /* 253 Stats_kPlayer_Wins_Key */ _Field(STATS_FT_S8, _DBCompS8s, offsetof(Stats_tDBForm, s8PSTAT_W)),
    /* 254 Stats_kPlayer_Loses_Key */ _Field(STATS_FT_S8, _DBCompS8s, offsetof(Stats_tDBForm, s8PSTAT_L)),
    /* 255 Stats_kWinPercent_Key */ _FloatAcc(STATS_FT_F32, _DBCompf32, STATS_PENDING_FLOAT(Stats_GetWinAverage)),
    /* 256 Stats_kGameOver500_Key */ _None(STATS_FT_F32),
    /* 257 Stats_kPlayer_Home_Wins_Key */ _None(STATS_FT_S8),
    /* 258 Stats_kPlayer_Home_Loses_Key */ _None(STATS_FT_S8),
    /* 259 Stats_kPlayer_HomeWinPercent_Key */ _None(STATS_FT_S8),
    /* 260 Stats_kPlayer_HomeRecord_Key */ _None(STATS_FT_S8),
    /* 261 Stats_kPlayer_Road_Wins_Key */ _None(STATS_FT_S8),
    /* 262 Stats_kPlayer_Road_Loses_Key */ _None(STATS_FT_S8),
    /* 263 Stats_kPlayer_RoadWinPercent_Key */ _None(STATS_FT_S8),
    /* 264 Stats_kPlayer_RoadRecord_Key */ _None(STATS_FT_S8),
    /* 265 Stats_kLast10 */ _None(STATS_FT_S8),
    /* 266 Stats_kStreak */ _None(STATS_FT_S8),
    /* 267 Stats_kGamesBack */ _None(STATS_FT_S8),
    /* 268 Stats_kRunsScored_Key */ _None(STATS_FT_S16),
    /* 269 Stats_kRunsAllowed_Key */ _None(STATS_FT_S16),
    /* 270 Stats_kDrawIndex1_Key */ _IntAcc(STATS_FT_S32, _DBCompInts, _IDummyAccessFunction),
    /* 271 Stats_kDrawRank_Key */ _IntAcc(STATS_FT_S32, _DBCompInts, _IDummyAccessFunction),
    /* 272 Stats_kDrawBattingOrder_Key */ _IntAcc(STATS_FT_S32, _DBCompInts, _IDummyAccessFunction),
    /* 273 Stats_kDrawBase_Key */ _IntAcc(STATS_FT_S32, _DBCompInts, _IDummyAccessFunction),
    /* 274 Stats_kDrawDash_Key */ _IntAcc(STATS_FT_S32, _DBCompInts, _IDummyAccessFunction),
    /* 275 Stats_kFileNameString_Key */ _IntAcc(STATS_FT_S32, _DBCompInts, _IDummyAccessFunction),
    /* 276 Stats_kDrawUserNumber_Key */ _IntAcc(STATS_FT_S32, _DBCompInts, _IDummyAccessFunction),
    /* 277 Stats_kCPU_Key */ _IntAcc(STATS_FT_STR, _DBCompInts, _IDummyAccessFunction),
}};
// clang-format on
static_assert(_aStatisticsAccessTable.size() == STATS_PLAYER_KEY_CNT);
// Ties the table's length to the key enumeration: the player keys fill 0 to 277, and
// Stats_kFirstUser has to be the next number, 278. Adding a player key before it without raising
// the count stops the build here. The assertions compare only sizes, not the order of rows, and
// std::array fills rows that are not written out with zeros and nulls. So a new row must go in at
// exactly the place of its key, and the numbers in the row comments, which the compiler ignores,
// must be kept in step.
static_assert(STATS_PLAYER_KEY_CNT == Stats_kFirstUser);
}  // namespace

// The table has internal linkage, so this function is how code outside gets at a row. The caller
// receives a pointer to the table's own constant row, not a copy: it must not be freed, it stays
// valid for as long as the program runs, and two calls with the same key give the same address.
// The row only describes how to read a value. The caller then looks at the access kind and either
// applies the offset to a record or calls the matching accessor with the record and the key.
const Stats_tAccessRow* Stats_GetAccessRow(int iKey)
{
    // Both ends are tested because the key arrives as a signed int and the array's operator[] does
    // no checking that can be relied on. The lower test has to come before the conversion to
    // size_t further down, where -1 would turn into a huge index. The upper test uses >= because
    // the count is one past the last key: 277 is accepted, while 278, which is Stats_kFirstUser,
    // is refused. Keys from there on do not belong to this table.
    if (iKey < 0 || iKey >= STATS_PLAYER_KEY_CNT)
    {
        // Null means that the key is outside the table, which is a different answer from a row
        // marked STATS_ACCESS_NONE. Key 10 returns a real row whose type can be read though its
        // value cannot, while keys -1 and 278 return no row at all. A caller that may hold such a
        // key has to test the pointer first and the access kind second.
        return nullptr;
    }
    // The key is used directly as the position, with no search and no key stored in the row to
    // compare against, so the order of the table is what makes the answer right. Key 30 gives the
    // element at index 30, the overall rating with _GetDispRating. After the range test the key
    // lies in 0 to 277, so the cast changes only its type, to the unsigned index that std::array
    // expects, and not its value.
    return &_aStatisticsAccessTable[static_cast<size_t>(iKey)];
}
