// The player database image: loading, the season reset and record-level helpers.

#include "src/stats/StatsDB.h"

#include <bit>
#include <cstring>

#include "src/stats/StatsGuru.h"
#include "src/stats/StatsTeamDB.h"

// Holds the player database as one image in a memory region the caller supplies, and works on the
// records in place. A load checks the file, claims the region the first time, copies the bytes in,
// then rebuilds the master list and tidies each record. The functions share _statsGuru, which
// knows the region, the views and the current view; most record operations go through the current
// view, so they follow whichever one is selected. Multi-byte members are used with no byte
// swapping, hence the little-endian demand.
static_assert(std::endian::native == std::endian::little, "record files are read in place");

// These checks pin each listed member to its byte position in the file. The loader copies the file
// with one memcpy and then treats the bytes as Stats_tDBForm, so a member inserted, resized or
// moved would make the later ones read the wrong bytes. Here the build stops instead.
static_assert(offsetof(Stats_tDBForm, aGEN_TEAM_ABVR) == 0);
static_assert(offsetof(Stats_tDBForm, s8GEN_POSITION) == 4);
static_assert(offsetof(Stats_tDBForm, aGEN_NUMBER) == 5);
// The three text arrays lie back to back: 7 to 30, 31 to 48 and 49 to 64, which gives them 24, 18
// and 16 bytes. Stats_TerminateNames relies on these sizes through sizeof.
static_assert(offsetof(Stats_tDBForm, aGEN_NAME) == 7);
static_assert(offsetof(Stats_tDBForm, aGEN_INITIAL_) == 31);
static_assert(offsetof(Stats_tDBForm, aGEN_BACK_PRINT_UNIFORM) == 49);
static_assert(offsetof(Stats_tDBForm, cGEN_THROWS) == 65);
static_assert(offsetof(Stats_tDBForm, cGEN_BATS) == 66);
static_assert(offsetof(Stats_tDBForm, s8HITTING_LINEUP_VS_RHP) == 67);
static_assert(offsetof(Stats_tDBForm, s8HITTING_LINEUP_VS_LHP_DH) == 68);
static_assert(offsetof(Stats_tDBForm, s8STARTING_POSITION_RHP) == 69);
static_assert(offsetof(Stats_tDBForm, s8STARTING_POSITION_RHP_DH) == 70);
static_assert(offsetof(Stats_tDBForm, s8STARTING_POSITION_LHP) == 71);
static_assert(offsetof(Stats_tDBForm, s8STARTING_POSITION_LHP_DH) == 72);
// The filler takes byte 73 so that the 16-bit member after it starts at the even offset 74. Other
// single-byte fillers, such as those at 85 and 117, do the same job.
static_assert(offsetof(Stats_tDBForm, aFiller_0) == 73);
static_assert(offsetof(Stats_tDBForm, s16STAT_G) == 74);
static_assert(offsetof(Stats_tDBForm, s16STAT_AB) == 76);
static_assert(offsetof(Stats_tDBForm, s16STAT_R) == 78);
static_assert(offsetof(Stats_tDBForm, s16STAT_H) == 80);
static_assert(offsetof(Stats_tDBForm, s8PSTAT_2B) == 82);
static_assert(offsetof(Stats_tDBForm, s8PSTAT_3B) == 83);
static_assert(offsetof(Stats_tDBForm, s8STAT_HR) == 84);
static_assert(offsetof(Stats_tDBForm, aFiller_1) == 85);
static_assert(offsetof(Stats_tDBForm, s16STAT_RBI) == 86);
static_assert(offsetof(Stats_tDBForm, s16STAT_BB) == 88);
static_assert(offsetof(Stats_tDBForm, s16STAT_SO) == 90);
static_assert(offsetof(Stats_tDBForm, s8STAT_SB) == 92);
static_assert(offsetof(Stats_tDBForm, s8STAT_SAC) == 93);
static_assert(offsetof(Stats_tDBForm, s8HITTING_POWER_LHP) == 94);
static_assert(offsetof(Stats_tDBForm, s8RUNNING_SPEED) == 95);
static_assert(offsetof(Stats_tDBForm, s8FIELDING_ACCURACY) == 96);
static_assert(offsetof(Stats_tDBForm, s8STYLE_STANCE) == 97);
static_assert(offsetof(Stats_tDBForm, s8HITTING_RHP) == 98);
static_assert(offsetof(Stats_tDBForm, cGEN_SKIN_COLOR) == 99);
static_assert(offsetof(Stats_tDBForm, s8GEN_HEIGHT) == 100);
static_assert(offsetof(Stats_tDBForm, aFiller_2) == 101);
static_assert(offsetof(Stats_tDBForm, s16GEN_WEIGHT) == 102);
static_assert(offsetof(Stats_tDBForm, s8STYLE_WINDUP) == 104);
static_assert(offsetof(Stats_tDBForm, s8PSTAT_W) == 105);
static_assert(offsetof(Stats_tDBForm, s8PSTAT_L) == 106);
static_assert(offsetof(Stats_tDBForm, s8PSTAT_CG) == 107);
static_assert(offsetof(Stats_tDBForm, s8PSTAT_SHO) == 108);
static_assert(offsetof(Stats_tDBForm, s8PSTAT_SV) == 109);
static_assert(offsetof(Stats_tDBForm, s16PSTAT_IP_) == 110);
static_assert(offsetof(Stats_tDBForm, s16PSTAT_H) == 112);
static_assert(offsetof(Stats_tDBForm, s16PSTAT_ER) == 114);
static_assert(offsetof(Stats_tDBForm, s8PSTAT_HR) == 116);
static_assert(offsetof(Stats_tDBForm, aFiller_3) == 117);
static_assert(offsetof(Stats_tDBForm, s16PSTAT_BB) == 118);
static_assert(offsetof(Stats_tDBForm, s16PSTAT_SO) == 120);
static_assert(offsetof(Stats_tDBForm, s8PITCH_CURVE_SPEED) == 122);
static_assert(offsetof(Stats_tDBForm, s8PITCH_STAMINA) == 123);
static_assert(offsetof(Stats_tDBForm, s8PITCH_AGAINST_LHB) == 124);
static_assert(offsetof(Stats_tDBForm, s8PITCH_AGAINST_RHB) == 125);
static_assert(offsetof(Stats_tDBForm, cACC_UNDER_SHIRT_IN_WINTER) == 126);
static_assert(offsetof(Stats_tDBForm, cACC_COLOR_BAT) == 127);
static_assert(offsetof(Stats_tDBForm, cACC_COLOR_GLOVE) == 128);
static_assert(offsetof(Stats_tDBForm, cACC_COLOR_WRISTBAND) == 129);
static_assert(offsetof(Stats_tDBForm, cACC_BATTNG_GLOVE) == 130);
static_assert(offsetof(Stats_tDBForm, cACC_COLOR_BATTING_GLOVE) == 131);
static_assert(offsetof(Stats_tDBForm, cACC_ELBO__SUPPORTER) == 132);
static_assert(offsetof(Stats_tDBForm, cACC_EYEBLACK) == 133);
static_assert(offsetof(Stats_tDBForm, cACC_SHOES_HIGH_TOP) == 134);
static_assert(offsetof(Stats_tDBForm, cACC_CATCHERS_MASK_HOCKEY) == 135);
static_assert(offsetof(Stats_tDBForm, s8GEN_INJURY_RATING) == 136);
static_assert(offsetof(Stats_tDBForm, s8GEN_SERIOUS_INJURY_RATING) == 137);
static_assert(offsetof(Stats_tDBForm, s8HITTING_LHP) == 138);
static_assert(offsetof(Stats_tDBForm, s8HITTING_POWER_RHP) == 139);
static_assert(offsetof(Stats_tDBForm, s8HITTING_BUNTING) == 140);
static_assert(offsetof(Stats_tDBForm, s8HITTING_BUNTING_LIKELIHOOD) == 141);
static_assert(offsetof(Stats_tDBForm, s8HITTING_BUNTING_FOR_HIT) == 142);
static_assert(offsetof(Stats_tDBForm, aFAVORITE_PITCH) == 143);
static_assert(offsetof(Stats_tDBForm, s8HITTING_OUT_BY_KO) == 145);
static_assert(offsetof(Stats_tDBForm, s8HITTING_OUT_BY_FLY) == 146);
static_assert(offsetof(Stats_tDBForm, s8HITTING_ON_BY_WALK) == 147);
static_assert(offsetof(Stats_tDBForm, s8HITTING_ZONE_00) == 148);
static_assert(offsetof(Stats_tDBForm, s8HITTING_ZONE_01) == 149);
static_assert(offsetof(Stats_tDBForm, s8HITTING_ZONE_02) == 150);
static_assert(offsetof(Stats_tDBForm, s8HITTING_ZONE_10) == 151);
static_assert(offsetof(Stats_tDBForm, s8HITTING_ZONE_11) == 152);
static_assert(offsetof(Stats_tDBForm, s8HITTING_ZONE_12) == 153);
static_assert(offsetof(Stats_tDBForm, s8HITTING_ZONE_22) == 154);
static_assert(offsetof(Stats_tDBForm, s8HITTING_ZONE_20) == 155);
static_assert(offsetof(Stats_tDBForm, s8HITTING_ZONE_21) == 156);
static_assert(offsetof(Stats_tDBForm, s8RUNNING_AGRESSIVENESS) == 157);
static_assert(offsetof(Stats_tDBForm, s8RUNNING_ATTENTIVENESS) == 158);
static_assert(offsetof(Stats_tDBForm, cSTYLE_SWING) == 159);
static_assert(offsetof(Stats_tDBForm, s8FIELDING_ANTICPATION) == 160);
static_assert(offsetof(Stats_tDBForm, s8FIELDING_CATCHING) == 161);
static_assert(offsetof(Stats_tDBForm, s8FIELDING_RELEASE) == 162);
static_assert(offsetof(Stats_tDBForm, s8FIELDING_RANGE) == 163);
static_assert(offsetof(Stats_tDBForm, s8FIELDING_JUMPDIVE) == 164);
static_assert(offsetof(Stats_tDBForm, s8PITCH_FASTBALL_SPEED) == 165);
static_assert(offsetof(Stats_tDBForm, s8PITCH_SCREWBALL_SPEED) == 166);
static_assert(offsetof(Stats_tDBForm, s8PITCH_CURVE_CONTROL) == 167);
static_assert(offsetof(Stats_tDBForm, s8PITCH_CURVE_MOVEMENT) == 168);
static_assert(offsetof(Stats_tDBForm, s8PITCH_FASTBALL_CONTROL) == 169);
static_assert(offsetof(Stats_tDBForm, s8PITCH_FASTBALL_MOVEMENT) == 170);
static_assert(offsetof(Stats_tDBForm, s8PITCH_SCREWBALL_CONTROL) == 171);
static_assert(offsetof(Stats_tDBForm, s8PITCH_SCREWBALL_MOVEMENT) == 172);
static_assert(offsetof(Stats_tDBForm, s8PITCH_KNUCKLE_SPEED) == 173);
static_assert(offsetof(Stats_tDBForm, s8PITCH_KNUCKLE_CONTROL) == 174);
static_assert(offsetof(Stats_tDBForm, s8PITCH_KNUCKLE_MOVEMENT) == 175);
static_assert(offsetof(Stats_tDBForm, s8PITCH_CHANGEUP_SPEED) == 176);
static_assert(offsetof(Stats_tDBForm, s8PITCH_CHANGEUP_CONTROL) == 177);
static_assert(offsetof(Stats_tDBForm, s8PITCH_CHANGEUP_MOVEMENT) == 178);
static_assert(offsetof(Stats_tDBForm, s8PITCH_SPLITTER_SPEED) == 179);
static_assert(offsetof(Stats_tDBForm, s8PITCH_SPLITTER_CONTROL) == 180);
static_assert(offsetof(Stats_tDBForm, s8PITCH_SPLITTER_MOVEMENT) == 181);
static_assert(offsetof(Stats_tDBForm, s8PITCH_SINKER_SPEED) == 182);
static_assert(offsetof(Stats_tDBForm, s8PITCH_SINKER_CONTROL) == 183);
static_assert(offsetof(Stats_tDBForm, s8PITCH_SINKER_MOVEMENT) == 184);
static_assert(offsetof(Stats_tDBForm, s8PITCH_SLIDER_SPEED) == 185);
static_assert(offsetof(Stats_tDBForm, s8PITCH_SLIDER_CONTROL) == 186);
static_assert(offsetof(Stats_tDBForm, s8PITCH_SLIDER_MOVEMENT) == 187);
static_assert(offsetof(Stats_tDBForm, s8STYLE_PITCH) == 188);
static_assert(offsetof(Stats_tDBForm, cACC_COLOR_LEG_GUARD) == 189);
static_assert(offsetof(Stats_tDBForm, cACC_UNDER_SHIRT_IN_SUMMER) == 190);
static_assert(offsetof(Stats_tDBForm, s8STAT_2B) == 191);
static_assert(offsetof(Stats_tDBForm, s8STAT_3B) == 192);
static_assert(offsetof(Stats_tDBForm, s8STAT_CS) == 193);
static_assert(offsetof(Stats_tDBForm, s8PSTAT_G) == 194);
static_assert(offsetof(Stats_tDBForm, s8PSTAT_IP_FRAC) == 195);
static_assert(offsetof(Stats_tDBForm, s16PSTAT_R) == 196);
static_assert(offsetof(Stats_tDBForm, s8HITTING_LINEUP_VS_LHP) == 198);
static_assert(offsetof(Stats_tDBForm, s8HITTING_LINEUP_VS_RHP_DH) == 199);
static_assert(offsetof(Stats_tDBForm, s8HITTING_OUT_BY_GROUNDER) == 200);
static_assert(offsetof(Stats_tDBForm, cACC_SOCK_TYPE) == 201);
static_assert(offsetof(Stats_tDBForm, cACC_WRIST_BAND) == 202);
static_assert(offsetof(Stats_tDBForm, s8PSTAT_GS) == 203);
static_assert(offsetof(Stats_tDBForm, s8PSTAT_SB) == 204);
static_assert(offsetof(Stats_tDBForm, s8PSTAT_CS) == 205);
static_assert(offsetof(Stats_tDBForm, s8STAT_HBP) == 206);
static_assert(offsetof(Stats_tDBForm, aFiller_4) == 207);
static_assert(offsetof(Stats_tDBForm, s16STAT_AB_WITH_RISP) == 208);
static_assert(offsetof(Stats_tDBForm, s8STAT_AB_WITH_LOADED) == 210);
static_assert(offsetof(Stats_tDBForm, aFiller_5) == 211);
static_assert(offsetof(Stats_tDBForm, s16STAT_AB_VS_LHP) == 212);
static_assert(offsetof(Stats_tDBForm, s8STAT_H_VS_LHP) == 214);
static_assert(offsetof(Stats_tDBForm, aFiller_6) == 215);
static_assert(offsetof(Stats_tDBForm, s16PSTAT_AB_VS_LHH) == 216);
static_assert(offsetof(Stats_tDBForm, s8PSTAT_HBP_ALLOWED) == 218);
static_assert(offsetof(Stats_tDBForm, s8PSTAT_SACFLYS_ALLOWED) == 219);
static_assert(offsetof(Stats_tDBForm, s16FSTAT_ASSIST) == 220);
static_assert(offsetof(Stats_tDBForm, s8PSTAT_SVO) == 222);
static_assert(offsetof(Stats_tDBForm, aFiller_7) == 223);
static_assert(offsetof(Stats_tDBForm, s16FSTAT_PO) == 224);
static_assert(offsetof(Stats_tDBForm, s8STAT_H_RISP) == 226);
static_assert(offsetof(Stats_tDBForm, s8STAT_H_LOADED) == 227);
static_assert(offsetof(Stats_tDBForm, s16PSTAT_AB) == 228);
static_assert(offsetof(Stats_tDBForm, s16FSTAT_OPP) == 230);
static_assert(offsetof(Stats_tDBForm, s8FSTAT_ERR) == 232);
// Three bytes are skipped here rather than one: 233 + 3 = 236, a multiple of four, as the float
// that follows needs.
static_assert(offsetof(Stats_tDBForm, aFiller_8) == 233);
static_assert(offsetof(Stats_tDBForm, fPSTAT_CALC_AVG_ALLOWED) == 236);
static_assert(offsetof(Stats_tDBForm, s16PSTAT_H_LHH) == 240);
static_assert(offsetof(Stats_tDBForm, s8FSTAT_CATCHER_CS) == 242);
static_assert(offsetof(Stats_tDBForm, s8FSTAT_CATCHER_SB) == 243);
static_assert(offsetof(Stats_tDBForm, s8FIELDING_ARM_STRENGTH) == 244);
static_assert(offsetof(Stats_tDBForm, cACC_COLOR_SHIN_GUARD) == 245);
static_assert(offsetof(Stats_tDBForm, s8GEN_LEAGUE_DESIGNATION) == 246);
static_assert(offsetof(Stats_tDBForm, s8STARTING_PITCHING_ORDER) == 247);
static_assert(offsetof(Stats_tDBForm, s8GEN_RATING) == 248);
static_assert(offsetof(Stats_tDBForm, cPITCH_ROLE) == 249);
static_assert(offsetof(Stats_tDBForm, s16GEN_ALLSTAR_RATING) == 250);
static_assert(offsetof(Stats_tDBForm, s8GEN_TIME_INJURED) == 252);
static_assert(offsetof(Stats_tDBForm, s8HITTING_HR_TO_EBH_RATIO) == 253);
static_assert(offsetof(Stats_tDBForm, s16GENERAL_ID) == 254);
static_assert(offsetof(Stats_tDBForm, s8PITCH_SCREWBALL_LIKELYHOOD) == 256);
static_assert(offsetof(Stats_tDBForm, s8PITCH_SINKER_LIKELYHOOD) == 257);
static_assert(offsetof(Stats_tDBForm, s8PITCH_SLIDER_LIKELYHOOD) == 258);
static_assert(offsetof(Stats_tDBForm, s8PITCH_SPLITTER_LIKELYHOOD) == 259);
static_assert(offsetof(Stats_tDBForm, s8PITCH_FASTBALL_LIKELYHOOD) == 260);
static_assert(offsetof(Stats_tDBForm, s8PITCH_CURVE_LIKELYHOOD) == 261);
static_assert(offsetof(Stats_tDBForm, s8PITCH_KNUCKLE_LIKELYHOOD) == 262);
static_assert(offsetof(Stats_tDBForm, s8PITCH_CHANGEUP_LIKELYHOOD) == 263);
static_assert(offsetof(Stats_tDBForm, cIS_BUILD_A_PLAYER_SLOT) == 264);
static_assert(offsetof(Stats_tDBForm, s8GEN_INJURY_TYPE) == 265);
static_assert(offsetof(Stats_tDBForm, s8GEN_AGE) == 266);
static_assert(offsetof(Stats_tDBForm, s8GEN_TEAMINX) == 267);
static_assert(offsetof(Stats_tDBForm, s16GEN_CROWD_AUD_INX) == 268);
static_assert(offsetof(Stats_tDBForm, s8GEN_SIDE_IN_GAME) == 270);
static_assert(offsetof(Stats_tDBForm, s8GEN_TIME_LEFT_ON_DL) == 271);
static_assert(offsetof(Stats_tDBForm, s8HITTING_HIT_DISTRIBUTION) == 272);
static_assert(offsetof(Stats_tDBForm, aFiller_9) == 273);
static_assert(offsetof(Stats_tDBForm, s16GEN_SALARY) == 274);
static_assert(offsetof(Stats_tDBForm, s8GEN_CONTRACT_LENGTH) == 276);
static_assert(offsetof(Stats_tDBForm, s8PITCH_HR) == 277);
static_assert(offsetof(Stats_tDBForm, s8PITCH_BB) == 278);
static_assert(offsetof(Stats_tDBForm, s8PITCH_OUT_BY_KO) == 279);
static_assert(offsetof(Stats_tDBForm, s8PITCH_OUT_BY_FLY) == 280);
static_assert(offsetof(Stats_tDBForm, s8PITCH_OUT_BY_GROUND) == 281);
static_assert(offsetof(Stats_tDBForm, s16GEN_VALUE) == 282);
// 284 is a multiple of four, so this 32-bit member needs no filler in front of it.
static_assert(offsetof(Stats_tDBForm, s32GEN_FUTURESALARY) == 284);
static_assert(offsetof(Stats_tDBForm, s8FIELDING_ABILITY_AT_C) == 288);
static_assert(offsetof(Stats_tDBForm, s8FIELDING_ABILITY_AT_1B) == 289);
static_assert(offsetof(Stats_tDBForm, s8FIELDING_ABILITY_AT_2B) == 290);
static_assert(offsetof(Stats_tDBForm, s8FIELDING_ABILITY_AT_3B) == 291);
static_assert(offsetof(Stats_tDBForm, s8FIELDING_ABILITY_AT_SS) == 292);
static_assert(offsetof(Stats_tDBForm, s8FIELDING_ABILITY_AT_LF) == 293);
static_assert(offsetof(Stats_tDBForm, s8FIELDING_ABILITY_AT_CF) == 294);
static_assert(offsetof(Stats_tDBForm, s8FIELDING_ABILITY_AT_RF) == 295);
static_assert(offsetof(Stats_tDBForm, s8PSTAT_PITCH_COUNT1) == 296);
static_assert(offsetof(Stats_tDBForm, s8PSTAT_PITCH_COUNT2) == 297);
static_assert(offsetof(Stats_tDBForm, s8PSTAT_PITCH_COUNT3) == 298);
static_assert(offsetof(Stats_tDBForm, s8TEMP1) == 299);
static_assert(offsetof(Stats_tDBForm, s8TEMP2) == 300);
static_assert(offsetof(Stats_tDBForm, cPITCH_SUGGESTED_ROLE) == 301);
static_assert(offsetof(Stats_tDBForm, s8PSTAT_PITCH_COUNT0) == 302);
static_assert(offsetof(Stats_tDBForm, s8PSTAT_PITCH_COUNT4) == 303);
static_assert(offsetof(Stats_tDBForm, s16GEN_EXPERIENCE) == 304);
static_assert(offsetof(Stats_tDBForm, s8GEN_POTENTIAL) == 306);
static_assert(offsetof(Stats_tDBForm, s8GEN_ARCHTYPE) == 307);
static_assert(offsetof(Stats_tDBForm, s8GEN_PEAK1) == 308);
static_assert(offsetof(Stats_tDBForm, s8GEN_PEAK2) == 309);
static_assert(offsetof(Stats_tDBForm, s8GEN_POTENTIAL_RATING) == 310);
static_assert(offsetof(Stats_tDBForm, s8HITTING_2B_L) == 311);
static_assert(offsetof(Stats_tDBForm, s8HITTING_2B_R) == 312);
static_assert(offsetof(Stats_tDBForm, s8HITTING_3B_L) == 313);
static_assert(offsetof(Stats_tDBForm, s8HITTING_3B_R) == 314);
static_assert(offsetof(Stats_tDBForm, s8HITTING_HR_L) == 315);
static_assert(offsetof(Stats_tDBForm, s8HITTING_HR_R) == 316);
static_assert(offsetof(Stats_tDBForm, s8PITCHING_2B_L) == 317);
static_assert(offsetof(Stats_tDBForm, s8PITCHING_2B_R) == 318);
static_assert(offsetof(Stats_tDBForm, s8PITCHING_HR_L) == 319);
static_assert(offsetof(Stats_tDBForm, s8PITCHING_HR_R) == 320);
static_assert(offsetof(Stats_tDBForm, s8GEN_STEALING) == 321);
static_assert(offsetof(Stats_tDBForm, s8GEN_HEALTH_RATING) == 322);
static_assert(offsetof(Stats_tDBForm, s8GEN_LOYALTY_TO_PLAYER) == 323);
static_assert(offsetof(Stats_tDBForm, s8GEN_LOYALTY_TO_TEAM) == 324);
static_assert(offsetof(Stats_tDBForm, s8GEN_YEARS_TEAM) == 325);
static_assert(offsetof(Stats_tDBForm, s8GEN_BATTING_PROFILE) == 326);
static_assert(offsetof(Stats_tDBForm, s8GEN_PITCHING_PROFILE) == 327);
static_assert(offsetof(Stats_tDBForm, s16GEN_BACKUP_VS_LHP) == 328);
static_assert(offsetof(Stats_tDBForm, s16GEN_BACKUP_VS_LHP_DH) == 330);
static_assert(offsetof(Stats_tDBForm, s16GEN_BACKUP_VS_RHP) == 332);
static_assert(offsetof(Stats_tDBForm, s16GEN_BACKUP_VS_RHP_DH) == 334);
static_assert(offsetof(Stats_tDBForm, s8GEN_PERCENT_START_VS_LHP) == 336);
static_assert(offsetof(Stats_tDBForm, s8GEN_PERCENT_START_VS_LHP_DH) == 337);
static_assert(offsetof(Stats_tDBForm, s8GEN_PERCENT_START_VS_RHP) == 338);
static_assert(offsetof(Stats_tDBForm, s8GEN_PERCENT_START_VS_RHP_DH) == 339);
static_assert(offsetof(Stats_tDBForm, s16GEN_CAREER_STATS_INDEX) == 340);
static_assert(offsetof(Stats_tDBForm, s16GEN_CAREER_TOTAL_GAMES) == 342);
static_assert(offsetof(Stats_tDBForm, s16GEN_CAREER_TOTAL_HITS) == 344);
static_assert(offsetof(Stats_tDBForm, s16GEN_CAREER_TOTAL_BB) == 346);
static_assert(offsetof(Stats_tDBForm, s16GEN_CAREER_TOTAL_SO) == 348);
static_assert(offsetof(Stats_tDBForm, s16GEN_CAREER_TOTAL_W_AB) == 350);
static_assert(offsetof(Stats_tDBForm, s16GEN_CAREER_TOTAL_L_2B) == 352);
static_assert(offsetof(Stats_tDBForm, s16GEN_CAREER_TOTAL_SV_3B) == 354);
static_assert(offsetof(Stats_tDBForm, s16GEN_CAREER_TOTAL_CG_HR) == 356);
static_assert(offsetof(Stats_tDBForm, s16GEN_CAREER_TOTAL_SHO_RBI) == 358);
static_assert(offsetof(Stats_tDBForm, s16GEN_CAREER_TOTAL_ER_RUNS) == 360);
static_assert(offsetof(Stats_tDBForm, s16GEN_CAREER_TOTAL_IP_SB) == 362);
static_assert(offsetof(Stats_tDBForm, s8GEN_CAREER_NUM_YEARS) == 364);
static_assert(offsetof(Stats_tDBForm, s8GEN_STREAKS) == 365);
static_assert(offsetof(Stats_tDBForm, s8HITTING_SO) == 366);
static_assert(offsetof(Stats_tDBForm, s8HITTING_BB) == 367);
static_assert(offsetof(Stats_tDBForm, s16ACC_FACE_GEOMETRY_INDEX) == 368);
static_assert(offsetof(Stats_tDBForm, s8PITCH_CUTTER_SPEED) == 370);
static_assert(offsetof(Stats_tDBForm, s8PITCH_CUTTER_MOVEMENT) == 371);
static_assert(offsetof(Stats_tDBForm, s8PITCH_CUTTER_CONTROL) == 372);
static_assert(offsetof(Stats_tDBForm, s8PITCH_CUTTER_LIKELYHOOD) == 373);
static_assert(offsetof(Stats_tDBForm, cGEN_BUILD) == 374);
static_assert(offsetof(Stats_tDBForm, aFiller_10) == 375);
static_assert(offsetof(Stats_tDBForm, s16GEN_PICTURE_INDEX) == 376);
static_assert(offsetof(Stats_tDBForm, s8GEN_IS_GENERATED_PLAYER) == 378);
static_assert(offsetof(Stats_tDBForm, aFiller_11) == 379);
static_assert(offsetof(Stats_tDBForm, s16GEN_PLAYER_WEEK_TIME1) == 380);
static_assert(offsetof(Stats_tDBForm, s16GEN_PLAYER_WEEK_TIME2) == 382);
static_assert(offsetof(Stats_tDBForm, s16GEN_PLAYER_MONTH_TIME1) == 384);
static_assert(offsetof(Stats_tDBForm, s16GEN_PLAYER_MONTH_TIME2) == 386);
static_assert(offsetof(Stats_tDBForm, s8PITCHING_BB) == 388);
static_assert(offsetof(Stats_tDBForm, s8PITCHING_SO) == 389);
static_assert(offsetof(Stats_tDBForm, s8GEN_IS_GREEDY) == 390);
static_assert(offsetof(Stats_tDBForm, aFiller_12) == 391);

// First record of the master view. It is set on the first load only and goes back to null in
// Stats_Reset. Reloads copy into the same region, so the address stays right.
Stats_tDBForm* Stats_pDB = nullptr;
// State shared by the functions here. A null pStatsDBMaster means Stats_Reset has not run yet, and
// a null pDBBaseAddr means no region has been claimed; Stats_LoadFromMemory decides by these two
// what it still has to do.
_tStatsGuru _statsGuru = {};

namespace
{
// One slot for each record a file may hold. The loader refuses a higher count before _AdoptImage
// fills this array, so the fill has no bounds test of its own.
Stats_tDBForm* _aMasterSortList[STATS_DB_MAX_RECORDS];

// A season member: byte offset and size in Stats_tDBForm. Sizes 1 and 2 are cleared as one
// byte or halfword, larger sizes byte by byte; a size of 0 ends a list.
struct _tMemberInfo
{
    // Counted in bytes from the start of the record. The highest offset pinned above is 391, so 16
    // bits are plenty.
    int16_t nOffset;
    // Also serves as the end mark, because a real member is at least one byte long.
    int16_t nSize;
};

// Takes offset and size from the struct itself, so the lists follow a layout change without edits.
// For example, _MEMBER(s16STAT_AB) becomes {76, 2}.
#define _MEMBER(field)                                                                             \
    _tMemberInfo                                                                                   \
    {                                                                                              \
        static_cast<int16_t>(offsetof(Stats_tDBForm, field)),                                      \
            static_cast<int16_t>(sizeof(Stats_tDBForm::field))                                     \
    }

// Batting, fielding and injury members cleared at a new season.
constexpr _tMemberInfo _aSaveStatsDBMembers[] = {
    _MEMBER(s8FSTAT_CATCHER_CS),
    _MEMBER(s8FSTAT_CATCHER_SB),
    _MEMBER(s8GEN_TIME_INJURED),
    _MEMBER(s8GEN_INJURY_TYPE),
    _MEMBER(s8GEN_TIME_LEFT_ON_DL),
    _MEMBER(s8STAT_2B),
    _MEMBER(s8STAT_3B),
    _MEMBER(s8STAT_AB_WITH_LOADED),
    _MEMBER(s8STAT_CS),
    _MEMBER(s8STAT_HBP),
    _MEMBER(s8STAT_HR),
    _MEMBER(s8STAT_H_LOADED),
    _MEMBER(s8STAT_H_RISP),
    _MEMBER(s8STAT_SAC),
    _MEMBER(s8STAT_SB),
    _MEMBER(s16STAT_AB),
    _MEMBER(s16STAT_AB_WITH_RISP),
    _MEMBER(s16STAT_AB_VS_LHP),
    _MEMBER(s8STAT_H_VS_LHP),
    _MEMBER(s16STAT_BB),
    _MEMBER(s16STAT_G),
    _MEMBER(s16STAT_H),
    _MEMBER(s16STAT_R),
    _MEMBER(s16STAT_RBI),
    _MEMBER(s16STAT_SO),
    _MEMBER(s8FSTAT_ERR),
    _MEMBER(s16FSTAT_PO),
    _MEMBER(s16FSTAT_ASSIST),
    {0, 0},
};

// Pitching members cleared at a new season, the pitch-count history included.
constexpr _tMemberInfo _aSavePStatsDBMembers[] = {
    _MEMBER(s8PSTAT_2B),
    _MEMBER(s8PSTAT_3B),
    _MEMBER(s8PSTAT_CG),
    _MEMBER(s8PSTAT_CS),
    _MEMBER(s8PSTAT_G),
    _MEMBER(s8PSTAT_GS),
    _MEMBER(s8PSTAT_HBP_ALLOWED),
    _MEMBER(s8PSTAT_HR),
    _MEMBER(s8PSTAT_SB),
    _MEMBER(s8PSTAT_SHO),
    _MEMBER(s8PSTAT_SV),
    _MEMBER(s8PSTAT_SVO),
    _MEMBER(s8PSTAT_W),
    _MEMBER(s8PSTAT_L),
    _MEMBER(s16PSTAT_AB),
    _MEMBER(s16PSTAT_BB),
    _MEMBER(s16PSTAT_ER),
    _MEMBER(s16PSTAT_H),
    _MEMBER(s16PSTAT_IP_),
    _MEMBER(s8PSTAT_IP_FRAC),
    _MEMBER(s16PSTAT_R),
    _MEMBER(s16PSTAT_SO),
    _MEMBER(s8PSTAT_PITCH_COUNT0),
    _MEMBER(s8PSTAT_PITCH_COUNT1),
    _MEMBER(s8PSTAT_PITCH_COUNT2),
    _MEMBER(s8PSTAT_PITCH_COUNT3),
    _MEMBER(s8PSTAT_PITCH_COUNT4),
    {0, 0},
};
#undef _MEMBER

// Zeroes the listed members of one record and leaves the rest as they are. The list must end in an
// entry of size 0, since no length is passed and the loop would otherwise run past the table.
void _ClearMembers(Stats_tDBForm* pStats, const _tMemberInfo* pList)
{
    // The offsets count bytes, so the record is addressed as bytes; adding them to a Stats_tDBForm
    // pointer would step over whole records.
    uint8_t* pBytes = reinterpret_cast<uint8_t*>(pStats);
    // The end is recognised by size and not by offset, because offset 0 is a valid position, that
    // of aGEN_TEAM_ABVR.
    for (; pList->nSize > 0; ++pList)
    {
        // Sizes 1 and 2 go as one store on the console; the bytes end up the same.
        std::memset(pBytes + pList->nOffset, 0, static_cast<size_t>(pList->nSize));
    }
}

// Rebuilds the master list in file order and clears the in-game fields of the current view.
void _AdoptImage()
{
    // The list is always rebuilt for the master entry, whatever view is current. The current view
    // is handled separately in the second half.
    _tDBMaster& master = _statsGuru.aStatsDBMasterList[STATS_VIEW_MASTER];
    // The header is the first thing in the image, so the base address doubles as the header
    // address. The image must already be copied in, as the count is read through this pointer
    // below.
    master.pStatsDBHeader = reinterpret_cast<Stats_tDBHeader*>(_statsGuru.pDBBaseAddr);
    master.pSortList = _aMasterSortList;
    master.nSortCap = STATS_DB_MAX_RECORDS;
    // True on the first load after a reset. Later loads reuse the same base address, so the
    // pointer needs no update.
    if (Stats_pDB == nullptr)
    {
        Stats_pDB = _Stats_ViewRecords(&master);
    }
    // Comes from the image just copied. Stats_LoadFromMemory has already held it to
    // STATS_DB_MAX_RECORDS, the length of _aMasterSortList.
    const uint32_t nCnt = master.pStatsDBHeader->nRecordCnt;
    Stats_tDBForm* pRecords = _Stats_ViewRecords(&master);
    for (uint32_t i = 0; i < nCnt; ++i)
    {
        // Entry i points at record i, so any other order the list had before a reload is dropped.
        // The list holds pointers into the image, not copies.
        _aMasterSortList[i] = &pRecords[i];
        // Done for each record during the load, so later code can treat the three texts as C
        // strings even if the file filled an array to its last byte.
        Stats_TerminateNames(&pRecords[i]);
    }
    // Set once the slots are filled, so the count covers only entries of this image. After a
    // reload with fewer records, the slots beyond it still hold old pointers and must not be read.
    master.nSortCnt = nCnt;

    _tDBMaster* pView = _statsGuru.pStatsDBMaster;
    const uint32_t nViewCnt = _Stats_ViewCount(pView);
    // The records are looked up only when there are some. With a count of 0 the pointer stays null
    // and the loop below does not touch it.
    Stats_tDBForm* pViewRecords = nViewCnt ? _Stats_ViewRecords(pView) : nullptr;
    for (uint32_t i = 0; i < nViewCnt; ++i)
    {
        // Both fields describe a game or season in progress, so values stored in the file are not
        // carried into a fresh load. Only the image changes; the caller's file buffer is const.
        pViewRecords[i].s8GEN_SIDE_IN_GAME = 0;
        pViewRecords[i].s8GEN_TIME_LEFT_ON_DL = 0;
    }
}
}  // namespace

// Writes a zero into the last byte of each text array. A shorter text is unaffected, while one
// that fills its array loses its final character: a 24-character aGEN_NAME keeps 23.
void Stats_TerminateNames(Stats_tDBForm* pStats)
{
    // sizeof gives the array length because these members are arrays inside the record; it would
    // give a pointer's size if they were ever changed to pointers.
    pStats->aGEN_NAME[sizeof(pStats->aGEN_NAME) - 1] = 0;
    pStats->aGEN_INITIAL_[sizeof(pStats->aGEN_INITIAL_) - 1] = 0;
    pStats->aGEN_BACK_PRINT_UNIFORM[sizeof(pStats->aGEN_BACK_PRINT_UNIFORM) - 1] = 0;
}

// Decides whether a buffer is a well-formed record file, without changing anything. Record size
// and record limit are parameters, so the same test can serve files with other record types. Each
// refusal logs its reason under pszName and returns false.
bool Stats_CheckRecordFile(const char* pszName, const uint8_t* pFile, uint32_t nFileSize,
                           uint32_t nRecordSize, uint32_t nMaxCnt)
{
    // Must come first, because the header is read from the buffer right after it.
    if (pFile == nullptr || nFileSize < STATS_DB_HEADER_SIZE)
    {
        STATS_LOG("%s: %u bytes, too short for a record-file header", pszName, nFileSize);
        return false;
    }
    Stats_tDBHeader header;
    // Copied out rather than read through a cast, since pFile is a plain byte pointer that
    // promises no alignment.
    std::memcpy(&header, pFile, sizeof(header));
    // A count equal to nMaxCnt is still accepted. This is the bound that later array fills depend
    // on.
    if (header.nRecordCnt > nMaxCnt)
    {
        STATS_LOG("%s: %u records, at most %u are supported", pszName, header.nRecordCnt, nMaxCnt);
        return false;
    }
    // The count is widened before the multiplication so the product cannot wrap. 3,000,000 records
    // of 2,000 bytes need 6,000,000,000 bytes, which 32 bits would cut to 1,705,032,704, and a
    // file of the wrong size could then match.
    const uint64_t nExpected = STATS_DB_HEADER_SIZE + uint64_t(header.nRecordCnt) * nRecordSize;
    // The size must match exactly, so a cut-off file and one with extra bytes at the end are both
    // refused. A file with no records passes if it is just the header.
    if (nExpected != nFileSize)
    {
        // The cast is there because %llu expects unsigned long long, while uint64_t may be a
        // different type on some platforms.
        STATS_LOG("%s: %u bytes, but %u records of %u bytes need %llu", pszName, nFileSize,
                  header.nRecordCnt, nRecordSize, static_cast<unsigned long long>(nExpected));
        return false;
    }
    return true;
}

// Claims the caller's memory for the database: the image goes at the front and the career pool
// directly behind it. Only the pointer is kept and nothing here frees it, so the region must stay
// valid as long as the database is used. On failure the shared state is untouched, and a later
// load can try again.
bool _Stats_AdoptRegion(const char* pszName, uint32_t nFileSize, uint8_t* pRegion,
                        uint32_t nRegionSize)
{
    // The region must hold both parts, and its start must suit Stats_tDBForm because the records
    // are used where they lie.
    if (pRegion == nullptr || nRegionSize < nFileSize + STATS_CAREER_POOL_SIZE ||
        reinterpret_cast<uintptr_t>(pRegion) % alignof(Stats_tDBForm) != 0)
    {
        STATS_LOG("%s: no aligned region of %u bytes for the database", pszName,
                  nFileSize + STATS_CAREER_POOL_SIZE);
        return false;
    }
    _statsGuru.pDBBaseAddr = pRegion;
    // Fixes the room available for images. Later loads are measured against this first size, not
    // against the size of the region.
    _statsGuru.nImageSize = nFileSize;
    _statsGuru.iTotalDBSize = nFileSize + STATS_CAREER_POOL_SIZE;
    // The pool starts where the first image ends: with an image of 1,000 bytes it begins at
    // pRegion + 1000. A smaller reload does not move it.
    _statsGuru.pCareerStats = pRegion + nFileSize;
    // Happens only when the region is claimed, so a reload leaves the pool's contents alone. The
    // image part is not cleared, as the loader overwrites it next.
    std::memset(_statsGuru.pCareerStats, 0, STATS_CAREER_POOL_SIZE);
    return true;
}

// Tells whether a new image fits where the first one was placed. If the first had 1,000 bytes,
// 1,000 or 900 pass and 1,001 is refused. After a smaller one, old bytes remain behind its end,
// but the new record count keeps them out of the master list.
bool _Stats_CheckReloadSize(const char* pszName, uint32_t nFileSize)
{
    if (nFileSize > _statsGuru.nImageSize)
    {
        // A larger image would overwrite the career pool behind the first one.
        STATS_LOG("%s: %u bytes, larger than the %u-byte image the region was made for", pszName,
                  nFileSize, _statsGuru.nImageSize);
        return false;
    }
    return true;
}

// Makes the file-local _AdoptImage callable from other source files. The image must be in place at
// pDBBaseAddr and its record count already checked, since neither is tested here.
void _Stats_AdoptImage()
{
    _AdoptImage();
    // The normalisers are computed here on the first load once the attribute module exists.
}

// Loads or reloads the database from a file already in memory. The first load claims pRegion;
// later ones ignore pRegion and nRegionSize and reuse the first region. The file buffer is copied,
// so the caller may release it afterwards. Returns false if the file or the region is refused.
bool Stats_LoadFromMemory(const uint8_t* pFile, uint32_t nFileSize, uint8_t* pRegion,
                          uint32_t nRegionSize)
{
    static const char* const pszName = "FullLeagueStats.bin";
    // Sets up the views on the very first call. On a reload the pointer is set, so the claimed
    // region and the current view survive.
    if (_statsGuru.pStatsDBMaster == nullptr)
    {
        Stats_Reset();
    }
    // Runs before the image is touched, so a refused file leaves the loaded database as it was.
    if (!Stats_CheckRecordFile(pszName, pFile, nFileSize, STATS_DB_RECORD_SIZE,
                               STATS_DB_MAX_RECORDS))
    {
        return false;
    }
    // A null base means this is the first load since the last reset, and the region is claimed
    // now. Otherwise the new file has to fit the space fixed then.
    if (_statsGuru.pDBBaseAddr == nullptr)
    {
        if (!_Stats_AdoptRegion(pszName, nFileSize, pRegion, nRegionSize))
        {
            return false;
        }
    }
    else if (!_Stats_CheckReloadSize(pszName, nFileSize))
    {
        return false;
    }
    // Replaces the whole image, so changes made to records since the last load are lost. Record
    // pointers held elsewhere still point into the region but now see the new contents.
    std::memcpy(_statsGuru.pDBBaseAddr, pFile, nFileSize);
    // Has to follow the copy, because it reads the record count and the records from the image.
    _Stats_AdoptImage();
    return true;
}

// Forgets the loaded database and returns to the state before the first load. The region is
// neither freed nor cleared, and the next load must be given one again. Record pointers and
// indexes obtained earlier should not be used after this.
void Stats_Reset()
{
    Stats_pDB = nullptr;
    // Clears the whole structure, including the base address and image size, so the links below
    // have to be set after it.
    _statsGuru = {};
    // Makes the master view the current one. Its record header stays null until an image is
    // adopted.
    _statsGuru.pStatsDBMaster = &_statsGuru.aStatsDBMasterList[STATS_VIEW_MASTER];
    _statsGuru.aStatsDBMasterList[STATS_VIEW_MASTER].pSortList = _aMasterSortList;
    _statsGuru.aStatsDBMasterList[STATS_VIEW_MASTER].nSortCap = STATS_DB_MAX_RECORDS;
    // Comes last, because the assignment above would wipe anything this call stores in _statsGuru.
    _Stats_GTDB_AttachView();
}

// Adds the image size and career pool recorded when the region was claimed to the size the team
// database reports. The first part is 0 before any load and does not shrink when a smaller file is
// reloaded.
uint32_t Stats_GetPackedStatsSize()
{
    return _statsGuru.iTotalDBSize + static_cast<uint32_t>(Stats_TeamDB_GetPackedStatsSize());
}

// Counts the master view even when another view is current, so the result may differ from the
// range that Stats_GetPlayerByIndex accepts.
uint32_t Stats_GetMasterRecordCnt()
{
    return _Stats_ViewCount(&_statsGuru.aStatsDBMasterList[STATS_VIEW_MASTER]);
}

// Clears one record for a new season. Both lists are applied whatever the player's position, since
// a record has room for batting and pitching figures alike. No member is in both lists, so their
// order does not matter. Members in neither, such as names, ratings and career totals, keep their
// values.
void Stats_ClearAtomicUnits(Stats_tDBForm* pStats)
{
    _ClearMembers(pStats, _aSaveStatsDBMembers);
    _ClearMembers(pStats, _aSavePStatsDBMembers);
}

// Applies the season reset to each record of the current view, so records outside that view are
// not reset.
void Stats_ClearAllAtomicUnits()
{
    _tDBMaster* pView = _statsGuru.pStatsDBMaster;
    const uint32_t nCnt = _Stats_ViewCount(pView);
    Stats_tDBForm* pRecords = nCnt ? _Stats_ViewRecords(pView) : nullptr;
    for (uint32_t i = 0; i < nCnt; ++i)
    {
        Stats_ClearAtomicUnits(&pRecords[i]);
    }
    // The team records' season members are cleared here once the team database exists.
}

// Changes only the team number in the record and rebuilds no list. The field is 8 bits wide, so
// iTeam must lie between -128 and 127; 200 would be stored as -56.
void Stats_SetTeam(Stats_tDBForm* pStats, int iTeam)
{
    pStats->s8GEN_TEAMINX = static_cast<int8_t>(iTeam);
}

// Marks the player as out of the major league and, for pitchers, adjusts the role. With a
// designation of 0 the record no longer takes part in team-wide loyalty changes, which need at
// least 1. The team number is kept.
void Stats_SendToMinors(Stats_tDBForm* pStats)
{
    pStats->s8GEN_LEAGUE_DESIGNATION = 0;
    // The role is looked at only for position 1, the pitcher in baseball's numbering.
    if (pStats->s8GEN_POSITION == 1)
    {
        const uint8_t cRole = pStats->cPITCH_ROLE;
        // These three roles are replaced by 'R'; any other value stays, so a second call changes
        // nothing more.
        if (cRole == 'U' || cRole == 'L' || cRole == 'M')
        {
            pStats->cPITCH_ROLE = 'R';
        }
    }
}

// Turns a zero-based index into a record of the current view. The index follows the record order
// in the image, not the sort list, so sorting does not alter it. Returns null when no view is set
// or the index is out of range.
Stats_tDBForm* Stats_GetPlayerByIndex(int iIndex)
{
    const _tDBMaster* pView = _statsGuru.pStatsDBMaster;
    // With 750 records, 749 is the last index accepted; 750 and -1 give null. The view is tested
    // first because the count is taken from it.
    if (pView == nullptr || iIndex < 0 || static_cast<uint32_t>(iIndex) >= _Stats_ViewCount(pView))
    {
        return nullptr;
    }
    // This is the record in the image and not a copy, so writing through it changes the database.
    return &_Stats_ViewRecords(pView)[iIndex];
}

// The reverse of Stats_GetPlayerByIndex: gives the position of a record within the current view,
// or -1 if the pointer does not lie in it. Both calls must be made under the same view for the
// index to mean the same record.
int Stats_GetPlayerIndex(const Stats_tDBForm* pStats)
{
    const _tDBMaster* pView = _statsGuru.pStatsDBMaster;
    // A view without a header has no image yet, so this returns before the records are looked up.
    if (pView == nullptr || pStats == nullptr || pView->pStatsDBHeader == nullptr)
    {
        return -1;
    }
    const Stats_tDBForm* pFirst = _Stats_ViewRecords(pView);
    const uint32_t nCnt = _Stats_ViewCount(pView);
    // Compares addresses, not contents, so a copy of a record held elsewhere gives -1. The end is
    // exclusive, and with no records every pointer is refused.
    if (pStats < pFirst || pStats >= pFirst + nCnt)
    {
        return -1;
    }
    // Subtracting record pointers counts records, not bytes: the third record gives 2.
    return static_cast<int>(pStats - pFirst);
}

// Holds a loyalty value between -99 and 99, both included: 120 becomes 99 and -150 becomes -99.
// The result therefore fits the 8-bit loyalty fields.
int Stats_LoyaltyCheckBounds(int iLoyalty)
{
    if (iLoyalty > 99)
    {
        return 99;
    }
    if (iLoyalty < -99)
    {
        return -99;
    }
    return iLoyalty;
}

namespace
{
// The field is a template argument, so one loop serves both loyalty members and the team and
// league test cannot drift apart between them.
template <int8_t Stats_tDBForm::*Field>
void _ChangeLoyalty(int iTeam, int iChange)
{
    // Works on the current view, so team members outside it are not changed.
    _tDBMaster* pView = _statsGuru.pStatsDBMaster;
    const uint32_t nCnt = _Stats_ViewCount(pView);
    Stats_tDBForm* pRecords = nCnt ? _Stats_ViewRecords(pView) : nullptr;
    for (uint32_t i = 0; i < nCnt; ++i)
    {
        Stats_tDBForm& rec = pRecords[i];
        // Both conditions must hold. A player sent down by Stats_SendToMinors has designation 0
        // and is skipped even though the team number still matches.
        if (rec.s8GEN_TEAMINX == iTeam && rec.s8GEN_LEAGUE_DESIGNATION >= 1)
        {
            // The sum is formed as an int and limited before it is narrowed. 95 + 50 gives 145,
            // which becomes 99; narrowing first would have turned 145 into -111.
            rec.*Field = static_cast<int8_t>(Stats_LoyaltyCheckBounds(rec.*Field + iChange));
        }
    }
}
}  // namespace

// Adds iChange, which may be negative, to the team loyalty of each matching player. Because of the
// limits, a change and its opposite need not cancel: 95 plus 10 stops at 99, and taking 10 off
// again leaves 89.
void Stats_ChangeLoyaltyAcrossTeam(int iTeam, int iChange)
{
    _ChangeLoyalty<&Stats_tDBForm::s8GEN_LOYALTY_TO_TEAM>(iTeam, iChange);
}

// Same rule and same limits as Stats_ChangeLoyaltyAcrossTeam, but applied to the separate loyalty
// towards the player; the two values do not affect each other.
void Stats_ChangeLoyaltyToPlayerAcrossTeam(int iTeam, int iChange)
{
    _ChangeLoyalty<&Stats_tDBForm::s8GEN_LOYALTY_TO_PLAYER>(iTeam, iChange);
}
