/*
 * Gives statistics, ratings and search criteria fixed numbers and declares the tables and reads
 * that turn a number into a value. A key picks a row; the row says whether the value sits at an
 * offset in the record or is computed by an accessor, and its type decides whether the integer or
 * the float read answers it. Searches pair the same keys with wanted values in zero-terminated
 * lists. The named lists are shared, writable globals, so a value set for one search is still
 * there for the next unless the caller sets it again.
 */
#pragma once
// Access keys: every statistic, rating and derived value of a player read through one number,
// the access table that says how to read it, and the criteria lists that searches test.

#include <cstdint>

#include "src/stats/StatsDB.h"

// 378 keys. 0..277 have a row in the player table (and in the team table); 278..354 are
// user-record keys, 355..363 coach-record keys, 364..377 exist only as criteria.
enum Stats_tAccessKey : uint16_t
{
    // Ends a criteria list: matching stops at the first entry with this key, so entries behind it
    // are not tested and it cannot serve as a criterion itself.
    Stats_kNull_Key = 0,
    // The numbers are written out because other code depends on them: the team table is filled
    // through literal indices such as a[10] and a[166]. Renumbering a key without changing those
    // indices would silently attach a row to another statistic.
    Stats_kPlayer_ID_Key = 1,
    Stats_kPlayer_Name_Key = 2,
    Stats_kPlayer_FullName_Key = 3,
    Stats_kPlayer_Number_Key = 4,
    Stats_kPlayer_BATS_Key = 5,
    Stats_kPlayer_THROWS_Key = 6,
    Stats_kPlayer_BatsThrows_Key = 7,
    // As a team criterion the value is compared with s8INDEX after a cast to signed 32 bits, so
    // 0xFFFFFFFF asks for index -1.
    Stats_kPlayer_Team_Key = 8,
    Stats_kPlayer_Side_Key = 9,
    // For teams this answers the address of aNAME inside the record, while the next key builds its
    // text in one static buffer. Text from the next key must therefore be copied before the same
    // key is read for another team.
    Stats_kPlayer_TeamName_Key = 10,
    Stats_kPlayer_TeamNameWithClinch_Key = 11,
    Stats_kTeam_Abbrv_Key = 12,
    // In the team table this key and the next share one row, the expected income field, so both
    // give the same number for a team.
    Stats_kPlayer_Salary_Key = 13,
    Stats_kPlayer_SalaryActual_Key = 14,
    // For teams this is the remaining budget, held within -32768..32767; a budget of 40000 reads
    // as 32767.
    Stats_kPlayer_Contract_Key = 15,
    Stats_kTeam_AvailableCash_Key = 16,
    // A float key: team wins divided by payroll, and 0 when the payroll is not positive.
    Stats_kTeam_WinsPerBP_Key = 17,
    // Keys 18 to 28 need to stay one unbroken run, because a loop over that range gives them the
    // same team accessor. It tells them apart by the key stored just before the call.
    Stats_kTeam_Overall_Rating = 18,
    Stats_kTeam_Hitting_Rating = 19,
    Stats_kTeam_Pitching_Rating = 20,
    // For teams, keys 21 to 23 give the same results as 18 to 20: the rating accessor handles them
    // in pairs.
    Stats_kTeam_Overall_Rating2 = 21,
    Stats_kTeam_Hitting_Rating2 = 22,
    Stats_kTeam_Pitching_Rating2 = 23,
    // Keys 24 to 28 have no case of their own in the team rating accessor; it passes the key on to
    // StatsCalc_GetTeamRating and holds the result within 0..100.
    Stats_kTeam_Power_Rating = 24,
    Stats_kTeam_Avg_Rating = 25,
    Stats_kTeam_Speed_Rating = 26,
    Stats_kTeam_Defense_Rating = 27,
    Stats_kTeam_Minors_Rating = 28,
    // A stored field for teams. Clearing a team's season counters sets it to 1, not 0.
    Stats_kTeam_Cur_Rotation_Key = 29,
    Stats_kPlayer_Rating_Key = 30,
    Stats_kPlayer_PotentialRating_Key = 31,
    Stats_kPlayer_Progress_Key = 32,
    Stats_kPlayer_Value_Key = 33,
    Stats_kPlayer_AllStarRating_Key = 34,
    Stats_kPlayer_AllStarRating_Key2 = 35,
    Stats_kPlayer_Rating_Avg = 36,
    Stats_kPlayer_Rating_Avg_LHP = 37,
    Stats_kPlayer_Rating_Avg_RHP = 38,
    Stats_kPlayer_Rating_2B = 39,
    Stats_kPlayer_Rating_2B_RHP = 40,
    Stats_kPlayer_Rating_2B_LHP = 41,
    Stats_kPlayer_Rating_3B = 42,
    Stats_kPlayer_Rating_3B_RHP = 43,
    Stats_kPlayer_Rating_3B_LHP = 44,
    Stats_kPlayer_Rating_HR = 45,
    Stats_kPlayer_Rating_HR_RHP = 46,
    Stats_kPlayer_Rating_HR_LHP = 47,
    Stats_kPlayer_Rating_Power = 48,
    Stats_kPlayer_Rating_Power_RHP = 49,
    Stats_kPlayer_Rating_Power_LHP = 50,
    Stats_kPlayer_Rating_Speed = 51,
    Stats_kPlayer_Rating_Stealing = 52,
    Stats_kPlayer_Rating_Running_Aggressiveness = 53,
    Stats_kPlayer_Rating_Bunt = 54,
    Stats_kPlayer_Rating_Bunt_For_Hit = 55,
    Stats_kPlayer_Rating_BB = 56,
    Stats_kPlayer_Rating_K = 57,
    Stats_kPlayer_Career_Year = 58,
    Stats_kPlayer_Career_Team = 59,
    Stats_kPlayer_Career_G = 60,
    Stats_kPlayer_Career_Avg = 61,
    Stats_kPlayer_Career_ABs = 62,
    Stats_kPlayer_Career_Hits = 63,
    Stats_kPlayer_Career_2B = 64,
    Stats_kPlayer_Career_3B = 65,
    Stats_kPlayer_Career_HR = 66,
    Stats_kPlayer_Career_RBI = 67,
    Stats_kPlayer_Career_R = 68,
    Stats_kPlayer_Career_BB = 69,
    Stats_kPlayer_Career_K = 70,
    Stats_kPlayer_Career_SB = 71,
    Stats_kPlayer_Career_Slugging = 72,
    Stats_kPlayer_Career_OnBase = 73,
    Stats_kPlayer_Career_OPS = 74,
    Stats_kPitcher_Career_Year = 75,
    Stats_kPitcher_Career_Team = 76,
    Stats_kPitcher_Career_G = 77,
    Stats_kPitcher_Career_W = 78,
    Stats_kPitcher_Career_L = 79,
    Stats_kPitcher_Career_ERA = 80,
    Stats_kPitcher_Career_SV = 81,
    Stats_kPitcher_Career_CG = 82,
    Stats_kPitcher_Career_SHO = 83,
    Stats_kPitcher_Career_IP_ = 84,
    Stats_kPitcher_Career_IP_X3 = 85,
    Stats_kPitcher_Career_H = 86,
    Stats_kPitcher_Career_ER = 87,
    Stats_kPitcher_Career_BB = 88,
    Stats_kPitcher_Career_SO = 89,
    Stats_kPlayer_Career_Total_Games = 90,
    Stats_kPlayer_Career_Total_Avg = 91,
    Stats_kPlayer_Career_Total_ABs = 92,
    Stats_kPlayer_Career_Total_Hits = 93,
    Stats_kPlayer_Career_Total_2B = 94,
    Stats_kPlayer_Career_Total_3B = 95,
    Stats_kPlayer_Career_Total_HR = 96,
    Stats_kPlayer_Career_Total_RBI = 97,
    Stats_kPlayer_Career_Total_R = 98,
    Stats_kPlayer_Career_Total_BB = 99,
    Stats_kPlayer_Career_Total_K = 100,
    Stats_kPlayer_Career_Total_SB = 101,
    Stats_kPitcher_Career_Total_G = 102,
    Stats_kPitcher_Career_Total_W = 103,
    Stats_kPitcher_Career_Total_L = 104,
    Stats_kPitcher_Career_Total_ERA = 105,
    Stats_kPitcher_Career_Total_ERAQual = 106,
    Stats_kPitcher_Career_Total_SV = 107,
    Stats_kPitcher_Career_Total_CG = 108,
    Stats_kPitcher_Career_Total_SHO = 109,
    Stats_kPitcher_Career_Total_IP_ = 110,
    Stats_kPitcher_Career_Total_H = 111,
    Stats_kPitcher_Career_Total_ER = 112,
    Stats_kPitcher_Career_Total_BB = 113,
    Stats_kPitcher_Career_Total_SO = 114,
    Stats_kPlayer_DefRating_Pitcher = 115,
    Stats_kPlayer_DefRating_Catcher = 116,
    Stats_kPlayer_DefRating_1B = 117,
    Stats_kPlayer_DefRating_2B = 118,
    Stats_kPlayer_DefRating_3B = 119,
    Stats_kPlayer_DefRating_SS = 120,
    Stats_kPlayer_DefRating_LF = 121,
    Stats_kPlayer_DefRating_CF = 122,
    Stats_kPlayer_DefRating_RF = 123,
    Stats_kPlayer_DefAbility_Pitcher = 124,
    Stats_kPlayer_DefAbility_Catcher = 125,
    Stats_kPlayer_DefAbility_1B = 126,
    Stats_kPlayer_DefAbility_2B = 127,
    Stats_kPlayer_DefAbility_3B = 128,
    Stats_kPlayer_DefAbility_SS = 129,
    Stats_kPlayer_DefAbility_LF = 130,
    Stats_kPlayer_DefAbility_CF = 131,
    Stats_kPlayer_DefAbility_RF = 132,
    Stats_kPlayer_Fielding_Range = 133,
    Stats_kPlayer_Fielding_Glove = 134,
    Stats_kPlayer_Fielding_ArmStrength = 135,
    Stats_kPlayer_Fielding_ThrowAccuracy = 136,
    Stats_kPlayer_Fielding_Circus = 137,
    Stats_kPitcher_Rating_Avg = 138,
    Stats_kPitcher_Rating_Avg_RHB = 139,
    Stats_kPitcher_Rating_Avg_LHB = 140,
    Stats_kPitcher_Rating_2B = 141,
    Stats_kPitcher_Rating_2B_RHB = 142,
    Stats_kPitcher_Rating_2B_LHB = 143,
    Stats_kPitcher_Rating_HR = 144,
    Stats_kPitcher_Rating_HR_RHB = 145,
    Stats_kPitcher_Rating_HR_LHB = 146,
    Stats_kPitcher_Rating_BB = 147,
    Stats_kPitcher_Rating_K = 148,
    Stats_kPitcher_Rating_Stamina = 149,
    Stats_kPlayer_Age_Key = 150,
    Stats_kPlayer_Height_Key = 151,
    Stats_kPlayer_Weight_Key = 152,
    Stats_kPlayer_RHP_Key = 153,
    Stats_kPlayer_LHP_Key = 154,
    Stats_kPlayer_RHP_DH_Key = 155,
    Stats_kPlayer_LHP_DH_Key = 156,
    Stats_kPlayer_StartingRoster_Key = 157,
    Stats_kPlayer_Rotation_Key = 158,
    Stats_kPlayer_Pitcher_Key = 159,
    Stats_kPlayer_SuggestedPitchRole_Key = 160,
    Stats_kPlayer_SuggestedPitchRole_Key2 = 161,
    Stats_kPlayer_Pos_Key = 162,
    Stats_kPlayer_SuggestedPos_Key = 163,
    Stats_kPlayer_AllStarPos_Key = 164,
    Stats_kPlayer_MajorMinor_Key = 165,
    // Averages are whole thousandths: a team with 1 hit in 3 at bats reads 333. Key 169 has the
    // same team row, so no minimum number of at bats is applied there.
    Stats_kPlayer_Avg_Key = 166,
    // Team records store totals and the split against left-handers; the right-handed figures of
    // keys 167, 183 and 186 are the difference of the two.
    Stats_kPlayer_Avg_RHP_Key = 167,
    Stats_kPlayer_Avg_LHP_Key = 168,
    Stats_kPlayer_AvgQual_Key = 169,
    Stats_kPlayer_Avg_RISP_Key = 170,
    Stats_kPlayer_Avg_LOADED_Key = 171,
    Stats_kPlayer_Slg_Key = 172,
    Stats_kPlayer_OB_Key = 173,
    // For teams this is the sum of keys 172 and 173, in thousandths: 450 and 330 give 780.
    Stats_kPlayer_OPS_Key = 174,
    Stats_kPlayer_G_Key = 175,
    Stats_kPlayerLineup_Key = 176,
    Stats_kPlayerLineup_Key2 = 177,
    Stats_kPlayerInjury_Key = 178,
    Stats_kPlayerInjuryName_Key = 179,
    Stats_kPlayerDisabled_Key = 180,
    Stats_kPlayerInjuryRating_Key = 181,
    Stats_kPlayer_AB_Key = 182,
    Stats_kPlayer_AB_RHP_Key = 183,
    Stats_kPlayer_AB_LHP_Key = 184,
    Stats_kPlayer_H_Key = 185,
    Stats_kPlayer_H_RHP_Key = 186,
    Stats_kPlayer_H_LHP_Key = 187,
    Stats_kPlayer_2B_Key = 188,
    Stats_kPlayer_3B_Key = 189,
    Stats_kPlayer_AB_RISP_Key = 190,
    Stats_kPlayer_H_RISP_Key = 191,
    Stats_kPlayer_AB_LOADED_Key = 192,
    Stats_kPlayer_H_LOADED_Key = 193,
    // The team accessor answers a constant here, as it does for keys 204 and 233, so these keys
    // cannot tell two teams apart.
    Stats_kPlayer_LOB_Key = 194,
    Stats_kPlayer_HR_Key = 195,
    Stats_kPlayer_TB_Key = 196,
    Stats_kPlayer_RBI_Key = 197,
    Stats_kPlayer_R_Key = 198,
    Stats_kPlayer_BB_Key = 199,
    Stats_kPlayer_SO_Key = 200,
    Stats_kPlayer_SB_Key = 201,
    Stats_kPlayer_CS_Key = 202,
    Stats_kPlayer_SAC_Key = 203,
    Stats_kPlayer_GIDP_Key = 204,
    Stats_kPlayer_HBP_Key = 205,
    Stats_kPlayer_Fielding_ERR_Key = 206,
    Stats_kPlayer_Fielding_PO_Key = 207,
    Stats_kPlayer_Fielding_A_Key = 208,
    // For teams this adds putouts, assists and errors, and it is the divisor of the next key.
    Stats_kPlayer_Fielding_OPP_Key = 209,
    Stats_kPlayer_Fielding_PCT_Key = 210,
    Stats_kPlayer_Backup_Name_Key = 211,
    Stats_kPlayer_Playing_Pct_Key = 212,
    Stats_kPlayer_Expected_Perfomance_Key = 213,
    Stats_kPlayer_Actual_Performance_Key = 214,
    Stats_kPlayer_MVP_Key = 215,
    Stats_kPlayer_SilverSlugger_Key = 216,
    Stats_kPlayer_GoldGlove_Key = 217,
    Stats_kPlayer_RookieYear_Key = 218,
    Stats_kPitcher_Rating_Steal = 219,
    Stats_kPitcher_Rating_Def = 220,
    Stats_kPitcher_Rating_Hitting = 221,
    Stats_kPitcher_Stamina_Key = 222,
    Stats_kPitcher_Health_Key = 223,
    Stats_kPitcher_Health_Key2 = 224,
    Stats_kPitcher_SO_Key = 225,
    Stats_kPitcher_BB_Key = 226,
    Stats_kPitcher_SO_PER_BB_Key = 227,
    Stats_kPitcher_G_Key = 228,
    Stats_kPitcher_Starts_Key = 229,
    Stats_kPitcher_SV_Key = 230,
    Stats_kPitcher_SVO_Key = 231,
    Stats_kPitcher_BS_Key = 232,
    Stats_kPitcher_HLD_Key = 233,
    Stats_kPitcher_BSP_Key = 234,
    // A float key. A team with earned runs but no outs recorded answers infinity, so code that
    // prints or averages the value has to allow for it.
    Stats_kPitcher_ERA_Key = 235,
    Stats_kPitcher_ERAQual_Key = 236,
    // The team value counts outs, not innings: 6 innings and 2 outs read as 20. Divide by 3 to get
    // innings.
    Stats_kPitcher_IP_Key = 237,
    Stats_kPitcher_IP_PER_G_Key = 238,
    Stats_kPitcher_IP_PER_S_Key = 239,
    Stats_kPitcher_WHIP_Key = 240,
    Stats_kPitcher_BAA_Key = 241,
    Stats_kPitcher_CG_Key = 242,
    Stats_kPitcher_SHO_Key = 243,
    Stats_kPitcher_H_Key = 244,
    Stats_kPitcher_2B_Key = 245,
    Stats_kPitcher_3B_Key = 246,
    Stats_kPitcher_HR_Key = 247,
    Stats_kPitcher_R_Key = 248,
    Stats_kPitcher_HBP_Key = 249,
    Stats_kPitcher_WP_Key = 250,
    Stats_kPitcher_PitcherOfYear_Key = 251,
    Stats_kPitcher_RelieverOfYear_Key = 252,
    Stats_kPlayer_Wins_Key = 253,
    Stats_kPlayer_Loses_Key = 254,
    Stats_kWinPercent_Key = 255,
    // For teams this is wins minus losses plus a fraction that orders teams with the same margin,
    // so the whole part is what a reader should be shown.
    Stats_kGameOver500_Key = 256,
    Stats_kPlayer_Home_Wins_Key = 257,
    Stats_kPlayer_Home_Loses_Key = 258,
    Stats_kPlayer_HomeWinPercent_Key = 259,
    // Teams pack the pair into one integer, wins * 256 + losses: 45 wins and 36 losses read as
    // 11556. Key 264 packs the road record the same way.
    Stats_kPlayer_HomeRecord_Key = 260,
    Stats_kPlayer_Road_Wins_Key = 261,
    Stats_kPlayer_Road_Loses_Key = 262,
    Stats_kPlayer_RoadWinPercent_Key = 263,
    Stats_kPlayer_RoadRecord_Key = 264,
    Stats_kLast10 = 265,
    // Signed for teams: a positive value counts wins in a row, a negative one losses in a row.
    Stats_kStreak = 266,
    // The team row reads the win counter, the same field as key 253, so a team sort by either key
    // gives the same order.
    Stats_kGamesBack = 267,
    Stats_kRunsScored_Key = 268,
    Stats_kRunsAllowed_Key = 269,
    // For teams, keys 270 to 277 share an accessor that answers 0.
    Stats_kDrawIndex1_Key = 270,
    Stats_kDrawRank_Key = 271,
    Stats_kDrawBattingOrder_Key = 272,
    Stats_kDrawBase_Key = 273,
    Stats_kDrawDash_Key = 274,
    Stats_kFileNameString_Key = 275,
    Stats_kDrawUserNumber_Key = 276,
    Stats_kCPU_Key = 277,
    // Marks the start of the user range and has the same number as the name that follows. It
    // equals STATS_PLAYER_KEY_CNT, so the bounds check of the table reads turns away this key and
    // those above it.
    Stats_kFirstUser = 278,
    Stats_kUserName_Key = 278,
    Stats_kUserActive = 279,
    Stats_kUser_W_Key = 280,
    Stats_kUser_L_Key = 281,
    Stats_kUser_WPct_Key = 282,
    Stats_kUser_HR_Key = 283,
    Stats_kUser_R_Key = 284,
    Stats_kUser_H_Key = 285,
    Stats_kUser_AB_Key = 286,
    Stats_kUser_Avg_Key = 287,
    Stats_kUser_DerbyAvg_Key = 288,
    Stats_kUser_DerbyDistAvg_Key = 289,
    Stats_kUser_Last10 = 290,
    Stats_kUser_Streak = 291,
    Stats_kUser_ProfilePitchAVG0 = 292,
    Stats_kUser_ProfilePitchAVG1 = 293,
    Stats_kUser_ProfilePitchAVG2 = 294,
    Stats_kUser_ProfilePitchAVG3 = 295,
    Stats_kUser_ProfilePitchAVG4 = 296,
    Stats_kUser_ProfilePitchAVG5 = 297,
    Stats_kUser_ProfilePitchAVG6 = 298,
    Stats_kUser_ProfilePitchAVG7 = 299,
    Stats_kUser_ProfilePitchAVG8 = 300,
    Stats_kUser_ProfilePitchAVG9 = 301,
    Stats_kUser_ProfilePitchSLG0 = 302,
    Stats_kUser_ProfilePitchSLG1 = 303,
    Stats_kUser_ProfilePitchSLG2 = 304,
    Stats_kUser_ProfilePitchSLG3 = 305,
    Stats_kUser_ProfilePitchSLG4 = 306,
    Stats_kUser_ProfilePitchSLG5 = 307,
    Stats_kUser_ProfilePitchSLG6 = 308,
    Stats_kUser_ProfilePitchSLG7 = 309,
    Stats_kUser_ProfilePitchSLG8 = 310,
    Stats_kUser_ProfilePitchSLG9 = 311,
    Stats_kUser_FavoritePitch = 312,
    Stats_kUser_FavoriteLocation = 313,
    Stats_kUser_WorstPitch = 314,
    Stats_kUser_WorstLocation = 315,
    Stats_kUser_OutOfZone = 316,
    Stats_kUser_KSC_H = 317,
    Stats_kUser_KSC_AB = 318,
    Stats_kUser_KSC_2B = 319,
    Stats_kUser_KSC_3B = 320,
    Stats_kUser_KSC_HR = 321,
    Stats_kUser_KSC_R = 322,
    Stats_kUser_KSC_SB = 323,
    Stats_kUser_KSC_BB = 324,
    Stats_kUser_KSC_SAC = 325,
    Stats_kUser_KSC_HBP = 326,
    Stats_kUser_KSC_PSTAT_W = 327,
    Stats_kUser_KSC_PSTAT_L = 328,
    Stats_kUser_KSC_PSTAT_SO = 329,
    Stats_kUser_KSC_PSTAT_HBP = 330,
    Stats_kUser_KSC_PSTAT_IP = 331,
    Stats_kUser_KSC_PSTAT_IP_FRAC = 332,
    Stats_kUser_KSC_PSTAT_SHO = 333,
    Stats_kUser_KSC_PSTAT_NH = 334,
    Stats_kUser_KSC_PSTAT_ER = 335,
    Stats_kUser_KSC_PSTAT_ERA = 336,
    Stats_kUser_KSC_DIFFICULTY = 337,
    Stats_kUser_KSC_Avg_Key = 338,
    Stats_kUser_KSC_Slug_Key = 339,
    Stats_kUser_KSC_OBP_Key = 340,
    Stats_kUser_KSC_OPS_Key = 341,
    Stats_kUser_KSC_AverageCode_Key = 342,
    Stats_kUser_KSC_BestCode_H_Key = 343,
    Stats_kUser_KSC_BestCode_HR_Key = 344,
    Stats_kUser_KSC_BestCode_R_Key = 345,
    Stats_kUser_KSC_BestCode_BB_Key = 346,
    Stats_kUser_KSC_BestCode_SB_Key = 347,
    Stats_kUser_KSC_BestCode_SO_Key = 348,
    Stats_kUser_KSC_BestValue_H_Key = 349,
    Stats_kUser_KSC_BestValue_HR_Key = 350,
    Stats_kUser_KSC_BestValue_R_Key = 351,
    Stats_kUser_KSC_BestValue_BB_Key = 352,
    Stats_kUser_KSC_BestValue_SB_Key = 353,
    Stats_kUser_KSC_BestValue_SO_Key = 354,
    // Marks the start of the coach range; the coach name key must keep the same number for range
    // arithmetic to hold.
    Stats_kFirstCoach = 355,
    Stats_kCoachName_Key = 355,
    Stats_kCoachScout_Key = 356,
    Stats_kCoachTeamInx_Key = 357,
    Stats_kCoachHitRating = 358,
    Stats_kCoachPitchRating = 359,
    Stats_kCoachContractLength = 360,
    Stats_kCoachCost = 361,
    Stats_kCoachSalaryWanted = 362,
    Stats_kCoach_ID_Key = 363,
    // From here on the keys lie past the last table row, so reading one as a value answers 0; they
    // mean something only to code that tests criteria.
    Stats_kAll_Key = 364,
    // In a team search, value 0 wants a division code beginning with 'N' and value 1 wants one
    // that does not; other values let the team through.
    Stats_kLeague_Key = 365,
    // In a team search, values 0 to 7 index a table of two-letter codes. A larger value holds the
    // two characters themselves, the first in the low byte: 'N' then 'W' is 0x574E.
    Stats_kDivision_Key = 366,
    Stats_kIsNotInGame_key = 367,
    Stats_kIsInGame_key = 368,
    Stats_kPlayer_NotPos_Key = 369,
    Stats_kPlayer_PosByMask_Key = 370,
    Stats_kIsInLineup_Key = 371,
    Stats_kIsNotInLineup_Key = 372,
    Stats_kPlayer_MinSalary_Key = 373,
    Stats_kIsInBullpen = 374,
    Stats_kIsNotInBullpen = 375,
    Stats_kHitterStats_Key = 376,
    Stats_kPitcherStats_Key = 377,
    // A bound, one more than the last key. It has to grow when a key is appended.
    Stats_kAccessKey_Cnt = 378,
};

// Keys with a row in the player access table.
constexpr int STATS_PLAYER_KEY_CNT = 278;

// One criterion; a list ends with nType 0 (its value ignored). Keys that need a side
// (0 visiting, 1 home) take it from the low byte of nValue.
struct Stats_tAccessInfo
{
    // The lookup and set helpers stop at the first entry with a key, so if a list names a key
    // twice they reach the first entry and leave the second as it was.
    Stats_tAccessKey nType;
    // The meaning depends on the key: an index, a small code or packed characters. Signed values
    // are stored as their 32-bit pattern and cast back when tested.
    uint32_t nValue;
};

// Field types of the access tables.
enum Stats_eFieldType : uint8_t
{
    // The type also governs sorting in the team table, which has compares for STR, F32 and S16.
    // Giving a team row this type leaves the list order unchanged on a sort.
    STATS_FT_S8 = 0,
    STATS_FT_U8 = 1,
    STATS_FT_S16 = 2,
    STATS_FT_S32 = 3,
    // Separates the two reads: asking the integer read for such a row answers 0 instead of a
    // converted number, so callers test the key first.
    STATS_FT_F32 = 4,
    // The integer read answers an address, which needs the full width of intptr_t; storing it in
    // an int would cut it on a 64-bit host.
    STATS_FT_STR = 5,
    STATS_FT_CHAR = 6,  // a character, read as s8
};

// How a row's value is reached: a byte offset into the record, or an accessor that computes
// it. A tag, so that no number range decides between an offset and a function.
enum Stats_eAccessKind : uint8_t
{
    // Being the first enumerator it is 0, so a zero-initialised row has no value rather than a
    // field at offset 0.
    STATS_ACCESS_NONE,   // no player value (team, user or screen vocabulary)
    STATS_ACCESS_FIELD,  // nOffset into Stats_tDBForm
    // The accessor's result is returned whole. The row's type does not narrow it, so an accessor
    // that must fit 16 bits has to limit its own result.
    STATS_ACCESS_INT,    // pfnInt (string accessors answer the text's address)
    STATS_ACCESS_FLOAT,  // pfnFloat
};

// Integer reads answer intptr_t so that string keys can answer a host address.
typedef intptr_t (*Stats_tIntAccessor)(Stats_tDBForm* pStats, Stats_tAccessKey iKey);
// The key argument lets one function serve several rows. The team accessors have no such argument
// and read the stored key instead.
typedef float (*Stats_tFloatAccessor)(Stats_tDBForm* pStats, Stats_tAccessKey iKey);
// Sort compare of two records by the key of the running sort; < 0 puts a before b.
typedef int (*Stats_tCompareFn)(Stats_tDBForm* pA, Stats_tDBForm* pB);

// One row of the table. eKind decides which of nOffset, pfnInt and pfnFloat is meaningful, so it
// has to be tested before any of them is used.
struct Stats_tAccessRow
{
    // Needed for computed rows too: it tells callers which read to use and whether an integer
    // result is really a text address.
    Stats_eFieldType nType;
    Stats_eAccessKind eKind;
    // Counted in bytes from the start of the record; 16 bits limit it to 65535.
    uint16_t nOffset;               // STATS_ACCESS_FIELD only
    // Test for null before sorting, since calling through a null pointer is undefined.
    Stats_tCompareFn pfnCompare;    // null: not sortable
    Stats_tIntAccessor pfnInt;      // STATS_ACCESS_INT only
    Stats_tFloatAccessor pfnFloat;  // STATS_ACCESS_FLOAT only
};

// The player access table, one row per key 0..277. Null for any other key.
const Stats_tAccessRow* Stats_GetAccessRow(int iKey);

// The key's value as an integer: s8 and characters sign-extended, u8 zero-extended, s16
// sign-extended, s32 as is, strings as the address of their first character, accessors as
// their result. Keys outside 0..277, f32 rows and rows without a player value answer 0.
intptr_t Stats_GetIntFieldByKey(Stats_tDBForm* pStats, int iKey);
// The key's value as a float (f32 rows only); any other row or key answers 0.0.
float Stats_GetFloatFieldByKey(Stats_tDBForm* pStats, int iKey);
// 1 when the key is read with Stats_GetIntFieldByKey, 0 for f32 keys and keys without a row.
int Stats_FieldIsAnInt(int iKey);
// Key whose accessor is running (accessors serving several keys read it first).
Stats_tAccessKey Stats_GetLastAccessKey();

// 1 when the record passes every criterion of the list (tested in order), else 0. A null list
// matches like an empty one.
int Stats_PlayerMatchesCriteria(Stats_tDBForm* pStats, const Stats_tAccessInfo* pCriteria);
// Copies the source's entries up to and including its terminator into a target of nTargetEntries
// entries. A list that does not fit (terminator included) is not copied: answers false and leaves
// the target an empty list (nTargetEntries > 0).
[[nodiscard]] bool Stats_CopyAccessInfo(Stats_tAccessInfo* pTarget, size_t nTargetEntries,
                                        const Stats_tAccessInfo* pSource);
// First entry with the key before the terminator, or null.
Stats_tAccessInfo* Stats_GetAccessRecordByKey(Stats_tAccessInfo* pList, int iKey);
// Sets the value of the first entry with the key; nothing for a null list or a missing key.
void Stats_SetAccessValueByKey(Stats_tAccessInfo* pList, int iKey, uint32_t nValue);

// The named criteria lists. Each array is sized by its capacity (terminator included);
// callers fill the value slots (and may append keys within the capacity) before a search,
// and the lists keep the last values set.
extern Stats_tAccessInfo SearchCriteria_ID[2];
// Five entries leave room for four criteria and the terminator. Appending a fifth criterion would
// overwrite the last place for the terminator, and the matching loop would run past the array.
extern Stats_tAccessInfo SearchCriteria_DefaultSearchCriteria[5];
extern Stats_tAccessInfo SearchCriteria_PlayerStatsSearchCriteria[3];
extern Stats_tAccessInfo SearchCriteria_InGameSearchCriteria[5];
extern Stats_tAccessInfo SearchCriteria_InGameNoPitcher[4];
// A team search copies the list anew on each call, so a value changed between two steps of one
// walk takes effect from the next step.
extern Stats_tAccessInfo SearchCriteria_MajorsonSide[3];
extern Stats_tAccessInfo SearchCriteria_NotAPitcherSearchCriteria[5];
extern Stats_tAccessInfo SearchCriteria_InLineup[4];
extern Stats_tAccessInfo SearchCriteria_NotInLineup[4];
extern Stats_tAccessInfo SearchCriteria_NotAPitcherSearchCriteria2[4];
extern Stats_tAccessInfo SearchCriteria_PitcherNotInBullpenSearchCriteria[5];
extern Stats_tAccessInfo SearchCriteria_PitcherInBullpenSearchCriteria[5];
extern Stats_tAccessInfo SearchCriteria_InGameBench[5];
extern Stats_tAccessInfo SearchCriteria_InGameBullpen[5];
extern Stats_tAccessInfo SearchCriteria_MajorPitcherSearchCriteria[4];
extern Stats_tAccessInfo SearchCriteria_PitcherStatsSearchCriteria[4];
extern Stats_tAccessInfo SearchCriteria_MajorNonPitcher[4];
extern Stats_tAccessInfo SearchCriteria_HitterStatsSearchCriteria[4];
extern Stats_tAccessInfo SearchCriteria_MinorPitcherSearchCriteria[4];
extern Stats_tAccessInfo SearchCriteria_MinorLeagueSearchCriteria[3];
extern Stats_tAccessInfo SearchCriteria_FreeSearchCriteria[3];
extern Stats_tAccessInfo SearchCriteria_FreePitchersOrNonPitchers[3];
extern Stats_tAccessInfo SearchCriteria_FreePitchers[3];
extern Stats_tAccessInfo SearchCriteria_FreeMinors[5];
extern Stats_tAccessInfo SearchCriteria_FreeSearchCriteria3[4];
extern Stats_tAccessInfo SearchCriteria_LeaguePosSearchCriteria[4];
extern Stats_tAccessInfo SearchCriteria_LeagueAllStarPosSearchCriteria[4];
extern Stats_tAccessInfo SearchCriteria_LeagueLeaderPitchersSearchCriteria[4];
extern Stats_tAccessInfo SearchCriteria_LeagueLeaderNonPitchersSearchCriteria[4];
// Two entries hold one criterion and its terminator, so nothing can be appended to a list of this
// size.
extern Stats_tAccessInfo SearchCriteria_LeagueLeadersSearchCriteria[2];
extern Stats_tAccessInfo SearchCriteria_TeamStandingsAccess[2];
extern Stats_tAccessInfo SearchCriteria_MajorLeagueSearchCriteria[2];
extern Stats_tAccessInfo SearchCriteria_MajorNotPitcherSearchCriteria[3];
extern Stats_tAccessInfo SearchCriteria_InjuredSearchCriteria[3];
extern Stats_tAccessInfo SearchCriteria_AllDLSearchCriteria[2];
extern Stats_tAccessInfo SearchCriteria_AllInjuredSearchCriteria[2];
extern Stats_tAccessInfo SearchCriteria_EmptyUserCriteria[2];
extern Stats_tAccessInfo SearchCriteria_HumanUserCriteria[2];
extern Stats_tAccessInfo SearchCriteria_MajorSearchCriteria[2];
extern Stats_tAccessInfo SearchCriteria_MajorSearchCriteria1[5];
extern Stats_tAccessInfo SearchCriteria_MajorsOnTeam[3];
extern Stats_tAccessInfo SearchCriteria_MajorSearchCriteria4[4];
extern Stats_tAccessInfo SearchCriteria_LineupInGame[5];
extern Stats_tAccessInfo SearchCriteria_MinorSearchCriteria[4];
extern Stats_tAccessInfo SearchCriteria_MinorSearchCriteria2[3];
extern Stats_tAccessInfo SearchCriteria_MinorSearchCriteria4[4];
extern Stats_tAccessInfo SearchCriteria_DraftSearchCriteria[3];
extern Stats_tAccessInfo SearchCriteria_AllStarDraftSearchCriteria[5];
extern Stats_tAccessInfo SearchCriteria_LeagueSearchCriteria[2];
extern Stats_tAccessInfo SearchCriteria_DivisionSearchCriteria[2];
extern Stats_tAccessInfo SearchCriteria_TeamSearchCriteria[2];
extern Stats_tAccessInfo SearchCriteria_Lineups[5];
extern Stats_tAccessInfo SearchCriteria_MajorsonTeam[4];
extern Stats_tAccessInfo SearchCriteria_HealthyPlayers[5];
extern Stats_tAccessInfo SearchCriteria_HealthyHitters[5];
extern Stats_tAccessInfo SearchCriteria_PlayersonTeam[2];
extern Stats_tAccessInfo SearchCriteria_PitcherRotation[4];
extern Stats_tAccessInfo SearchCriteria_InGamePitcherRotation[5];
extern Stats_tAccessInfo SearchCriteria_HealthySP[6];
extern Stats_tAccessInfo SearchCriteria_HealthyRelievers[6];
extern Stats_tAccessInfo SearchCriteria_ReliefPitcherSearchCriteria[4];
extern Stats_tAccessInfo SearchCriteria_CloserSearchCriteria[4];
extern Stats_tAccessInfo SearchCriteria_StartingPitcher[5];
extern Stats_tAccessInfo SearchCriteria_PosTeamSearchCriteria[3];
extern Stats_tAccessInfo SearchCriteria_MajorPosTeam[4];
extern Stats_tAccessInfo SearchCriteria_AllofPosSearchCriteria[2];
extern Stats_tAccessInfo SearchCriteria_PitcherTypeSearchCriteria[2];
extern Stats_tAccessInfo SearchCriteria_MinorStartingPitcher[4];
extern Stats_tAccessInfo SearchCriteria_NonPlayer[2];
extern Stats_tAccessInfo SearchCriteria_NewRookies[5];
extern Stats_tAccessInfo SearchCriteria_AllFreeAgents[2];
extern Stats_tAccessInfo SearchCriteria_CreateAPlayers[2];
extern Stats_tAccessInfo SearchCriteria_FreeCoaches[3];
extern Stats_tAccessInfo SearchCriteria_FreeCoaches2[2];
extern Stats_tAccessInfo SearchCriteria_CoachonTeam[3];
extern Stats_tAccessInfo SearchCriteria_AllCoachesonTeam[2];
extern Stats_tAccessInfo SearchCriteria_Single[2];
extern Stats_tAccessInfo SearchCriteria_TeamPositionSearchCriteria[3];
extern Stats_tAccessInfo SearchCriteria_TeamStartingPitchersSearchCriteria[3];
extern Stats_tAccessInfo SearchCriteria_TeamReliefPitchersSearchCriteria[3];
extern Stats_tAccessInfo SearchCriteria_TeamClosersSearchCriteria[3];
extern Stats_tAccessInfo SearchCriteria_TeamFieldersSearchCriteria[3];
extern Stats_tAccessInfo SearchCriteria_TeamPitchersSearchCriteria[3];
extern Stats_tAccessInfo SearchCriteria_TeamFreeAgentSearchCriteria[4];
extern Stats_tAccessInfo SearchCriteria_MinorLeaguerSearchCriteria[2];
// The longest of these lists, with room for six criteria and the terminator; it is still well
// within the 32 entries of the team search's working copy.
extern Stats_tAccessInfo SearchCriteria_BattingSubs[7];
extern Stats_tAccessInfo SearchCriteria_NonPitchingSubs[6];
extern Stats_tAccessInfo SearchCriteria_PitchingSubs[6];
// The single entry can only be the terminator, so there is nothing to fail and every record
// passes. It has no slot to fill and no room to append.
extern Stats_tAccessInfo SearchCriteria_AllSearchCriteria[1];
