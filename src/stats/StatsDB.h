#pragma once
// The player database: the 392-byte player record, the record-file header, the "StatsDB"
// image in the persistent block and the statistics state that the views and keys share.

#include <cstddef>
#include <cstdint>

// Header in front of every record file of the statistics archive ("FullLeagueStats.bin",
// "TeamDB.bin", "UserRecords.bin"). Little-endian; only nRecordCnt is trusted, and only after
// Stats_CheckRecordFile.
struct Stats_tDBHeader
{
    uint32_t aFileID;     // file identifier (not interpreted)
    uint32_t nFileSize;   // file size (not interpreted)
    uint32_t nRecordCnt;  // records that follow, packed
};
static_assert(sizeof(Stats_tDBHeader) == 12);
static_assert(offsetof(Stats_tDBHeader, nRecordCnt) == 8);

// One player of the league: major and minor leaguers, free agents, prospects and created
// players. This is the file layout and the in-memory layout at once: the file is read
// unchanged into the persistent block. "Season" fields are cleared at a new season; ratings
// are 0..100 unless said otherwise. Records never move; views reorder pointers to them.
struct Stats_tDBForm
{
    uint8_t aGEN_TEAM_ABVR[4];  //   0: team abbreviation characters
    int8_t
        s8GEN_POSITION;  //   4: primary fielding position (GEvt_tPlayerID: 1 pitcher, 2 catcher, 3 first base .. 9 right field, 10 designated hitter)
    uint8_t aGEN_NUMBER[2];  //   5: uniform number, two characters
    char aGEN_NAME[24];      //   7: full name, NUL-terminated
    char aGEN_INITIAL_
        [18];  //  31: short name (initial and last name); name sorts use the part after its first space
    char aGEN_BACK_PRINT_UNIFORM[16];  //  49: name printed on the back of the uniform
    uint8_t cGEN_THROWS;  //  65: throwing hand letter; 'R' = right-handed, any other = left-handed
    uint8_t cGEN_BATS;    //  66: batting hand letter
    int8_t
        s8HITTING_LINEUP_VS_RHP;  //  67: batting-order slot in the line-up against right-handed starters (0 = not in it)
    int8_t
        s8HITTING_LINEUP_VS_LHP_DH;  //  68: batting-order slot, line-up against left-handers with designated hitter
    int8_t s8STARTING_POSITION_RHP;  //  69: fielding position in the line-up against right-handers
    int8_t
        s8STARTING_POSITION_RHP_DH;  //  70: fielding position, line-up against right-handers with designated hitter
    int8_t s8STARTING_POSITION_LHP;  //  71: fielding position in the line-up against left-handers
    int8_t
        s8STARTING_POSITION_LHP_DH;  //  72: fielding position, line-up against left-handers with designated hitter
    uint8_t aFiller_0[1];                 //  73: reserved
    int16_t s16STAT_G;                    //  74: season games played
    int16_t s16STAT_AB;                   //  76: season at-bats
    int16_t s16STAT_R;                    //  78: season runs
    int16_t s16STAT_H;                    //  80: season hits
    int8_t s8PSTAT_2B;                    //  82: season doubles allowed (pitching)
    int8_t s8PSTAT_3B;                    //  83: season triples allowed
    int8_t s8STAT_HR;                     //  84: season home runs
    uint8_t aFiller_1[1];                 //  85: reserved
    int16_t s16STAT_RBI;                  //  86: season runs batted in
    int16_t s16STAT_BB;                   //  88: season walks
    int16_t s16STAT_SO;                   //  90: season strikeouts (batting)
    int8_t s8STAT_SB;                     //  92: season stolen bases
    int8_t s8STAT_SAC;                    //  93: season sacrifices
    int8_t s8HITTING_POWER_LHP;           //  94: power rating against left-handed pitchers (0-100)
    int8_t s8RUNNING_SPEED;               //  95: speed rating
    int8_t s8FIELDING_ACCURACY;           //  96: throwing-accuracy rating
    int8_t s8STYLE_STANCE;                //  97: batting-stance style index
    int8_t s8HITTING_RHP;                 //  98: contact rating against right-handed pitchers
    uint8_t cGEN_SKIN_COLOR;              //  99: skin colour index
    int8_t s8GEN_HEIGHT;                  // 100: height
    uint8_t aFiller_2[1];                 // 101: reserved
    int16_t s16GEN_WEIGHT;                // 102: weight
    int8_t s8STYLE_WINDUP;                // 104: pitching wind-up style index
    int8_t s8PSTAT_W;                     // 105: season wins
    int8_t s8PSTAT_L;                     // 106: season losses
    int8_t s8PSTAT_CG;                    // 107: season complete games
    int8_t s8PSTAT_SHO;                   // 108: season shutouts
    int8_t s8PSTAT_SV;                    // 109: season saves
    int16_t s16PSTAT_IP_;                 // 110: season innings pitched, whole innings
    int16_t s16PSTAT_H;                   // 112: season hits allowed
    int16_t s16PSTAT_ER;                  // 114: season earned runs allowed
    int8_t s8PSTAT_HR;                    // 116: season home runs allowed
    uint8_t aFiller_3[1];                 // 117: reserved
    int16_t s16PSTAT_BB;                  // 118: season walks allowed
    int16_t s16PSTAT_SO;                  // 120: season strikeouts (pitching)
    int8_t s8PITCH_CURVE_SPEED;           // 122: curveball speed rating
    int8_t s8PITCH_STAMINA;               // 123: stamina rating
    int8_t s8PITCH_AGAINST_LHB;           // 124: pitching rating against left-handed batters
    int8_t s8PITCH_AGAINST_RHB;           // 125: pitching rating against right-handed batters
    uint8_t cACC_UNDER_SHIRT_IN_WINTER;   // 126: appearance accessory setting
    uint8_t cACC_COLOR_BAT;               // 127: appearance accessory setting
    uint8_t cACC_COLOR_GLOVE;             // 128: appearance accessory setting
    uint8_t cACC_COLOR_WRISTBAND;         // 129: appearance accessory setting
    uint8_t cACC_BATTNG_GLOVE;            // 130: appearance accessory setting
    uint8_t cACC_COLOR_BATTING_GLOVE;     // 131: appearance accessory setting
    uint8_t cACC_ELBO__SUPPORTER;         // 132: appearance accessory setting
    uint8_t cACC_EYEBLACK;                // 133: appearance accessory setting
    uint8_t cACC_SHOES_HIGH_TOP;          // 134: appearance accessory setting
    uint8_t cACC_CATCHERS_MASK_HOCKEY;    // 135: appearance accessory setting
    int8_t s8GEN_INJURY_RATING;           // 136: general injury rating
    int8_t s8GEN_SERIOUS_INJURY_RATING;   // 137: serious-injury rating
    int8_t s8HITTING_LHP;                 // 138: contact rating against left-handed pitchers
    int8_t s8HITTING_POWER_RHP;           // 139: power rating against right-handed pitchers
    int8_t s8HITTING_BUNTING;             // 140: bunting rating
    int8_t s8HITTING_BUNTING_LIKELIHOOD;  // 141: bunting likelihood
    int8_t s8HITTING_BUNTING_FOR_HIT;     // 142: bunt-for-hit rating
    uint8_t aFAVORITE_PITCH[2];           // 143: favourite pitches
    int8_t s8HITTING_OUT_BY_KO;           // 145: tendency to make outs by strikeout (0-100)
    int8_t s8HITTING_OUT_BY_FLY;          // 146: tendency to make outs by fly ball
    int8_t s8HITTING_ON_BY_WALK;          // 147: eye (reaching base by walk) rating
    int8_t s8HITTING_ZONE_00;  // 148: hot/cold level of strike-zone cell row 0, column 0 (-2..2)
    int8_t s8HITTING_ZONE_01;  // 149: hot/cold level, cell 0,1
    int8_t s8HITTING_ZONE_02;  // 150: hot/cold level, cell 0,2
    int8_t s8HITTING_ZONE_10;  // 151: hot/cold level, cell 1,0
    int8_t s8HITTING_ZONE_11;  // 152: hot/cold level, cell 1,1
    int8_t s8HITTING_ZONE_12;  // 153: hot/cold level, cell 1,2
    int8_t s8HITTING_ZONE_22;  // 154: hot/cold level, cell 2,2 (stored before 2,0)
    int8_t s8HITTING_ZONE_20;  // 155: hot/cold level, cell 2,0
    int8_t s8HITTING_ZONE_21;  // 156: hot/cold level, cell 2,1
    int8_t s8RUNNING_AGRESSIVENESS;      // 157: base-running aggressiveness rating
    int8_t s8RUNNING_ATTENTIVENESS;      // 158: base-running attentiveness rating
    uint8_t cSTYLE_SWING;                // 159: swing style index
    int8_t s8FIELDING_ANTICPATION;       // 160: fielding anticipation rating
    int8_t s8FIELDING_CATCHING;          // 161: catching (glove) rating
    int8_t s8FIELDING_RELEASE;           // 162: throw-release rating
    int8_t s8FIELDING_RANGE;             // 163: range rating
    int8_t s8FIELDING_JUMPDIVE;          // 164: jumping and diving rating
    int8_t s8PITCH_FASTBALL_SPEED;       // 165: fastball speed rating
    int8_t s8PITCH_SCREWBALL_SPEED;      // 166: screwball speed
    int8_t s8PITCH_CURVE_CONTROL;        // 167: curveball control
    int8_t s8PITCH_CURVE_MOVEMENT;       // 168: curveball movement
    int8_t s8PITCH_FASTBALL_CONTROL;     // 169: fastball control
    int8_t s8PITCH_FASTBALL_MOVEMENT;    // 170: fastball movement
    int8_t s8PITCH_SCREWBALL_CONTROL;    // 171: screwball control
    int8_t s8PITCH_SCREWBALL_MOVEMENT;   // 172: screwball movement
    int8_t s8PITCH_KNUCKLE_SPEED;        // 173: knuckleball speed
    int8_t s8PITCH_KNUCKLE_CONTROL;      // 174: knuckleball control
    int8_t s8PITCH_KNUCKLE_MOVEMENT;     // 175: knuckleball movement
    int8_t s8PITCH_CHANGEUP_SPEED;       // 176: change-up speed
    int8_t s8PITCH_CHANGEUP_CONTROL;     // 177: change-up control
    int8_t s8PITCH_CHANGEUP_MOVEMENT;    // 178: change-up movement
    int8_t s8PITCH_SPLITTER_SPEED;       // 179: splitter speed
    int8_t s8PITCH_SPLITTER_CONTROL;     // 180: splitter control
    int8_t s8PITCH_SPLITTER_MOVEMENT;    // 181: splitter movement
    int8_t s8PITCH_SINKER_SPEED;         // 182: sinker speed
    int8_t s8PITCH_SINKER_CONTROL;       // 183: sinker control
    int8_t s8PITCH_SINKER_MOVEMENT;      // 184: sinker movement
    int8_t s8PITCH_SLIDER_SPEED;         // 185: slider speed
    int8_t s8PITCH_SLIDER_CONTROL;       // 186: slider control
    int8_t s8PITCH_SLIDER_MOVEMENT;      // 187: slider movement
    int8_t s8STYLE_PITCH;                // 188: pitching-delivery style index
    uint8_t cACC_COLOR_LEG_GUARD;        // 189: appearance accessory setting
    uint8_t cACC_UNDER_SHIRT_IN_SUMMER;  // 190: appearance accessory setting
    int8_t s8STAT_2B;                    // 191: season doubles
    int8_t s8STAT_3B;                    // 192: season triples
    int8_t s8STAT_CS;                    // 193: season caught stealing
    int8_t s8PSTAT_G;                    // 194: season games pitched
    int8_t s8PSTAT_IP_FRAC;              // 195: season innings pitched, extra thirds (0-2)
    int16_t s16PSTAT_R;                  // 196: season runs allowed
    int8_t s8HITTING_LINEUP_VS_LHP;  // 198: batting-order slot in the line-up against left-handers
    int8_t
        s8HITTING_LINEUP_VS_RHP_DH;  // 199: batting-order slot, line-up against right-handers with designated hitter
    int8_t s8HITTING_OUT_BY_GROUNDER;  // 200: tendency to make outs by ground ball
    uint8_t cACC_SOCK_TYPE;            // 201: appearance accessory setting
    uint8_t cACC_WRIST_BAND;           // 202: appearance accessory setting
    int8_t s8PSTAT_GS;                 // 203: season games started
    int8_t s8PSTAT_SB;                 // 204: season stolen bases allowed
    int8_t s8PSTAT_CS;                 // 205: season runners caught stealing
    int8_t s8STAT_HBP;                 // 206: season times hit by pitch
    uint8_t aFiller_4[1];              // 207: reserved
    int16_t s16STAT_AB_WITH_RISP;      // 208: season at-bats with runners in scoring position
    int8_t s8STAT_AB_WITH_LOADED;      // 210: season at-bats with the bases loaded
    uint8_t aFiller_5[1];              // 211: reserved
    int16_t s16STAT_AB_VS_LHP;         // 212: season at-bats against left-handed pitchers
    int8_t s8STAT_H_VS_LHP;            // 214: season hits against left-handed pitchers
    uint8_t aFiller_6[1];              // 215: reserved
    int16_t s16PSTAT_AB_VS_LHH;        // 216: season at-bats against, by left-handed batters
    int8_t s8PSTAT_HBP_ALLOWED;        // 218: season batters hit by pitch
    int8_t s8PSTAT_SACFLYS_ALLOWED;    // 219: season sacrifice flies allowed
    int16_t s16FSTAT_ASSIST;           // 220: season assists
    int8_t s8PSTAT_SVO;                // 222: season save opportunities
    uint8_t aFiller_7[1];              // 223: reserved
    int16_t s16FSTAT_PO;               // 224: season putouts
    int8_t s8STAT_H_RISP;              // 226: season hits with runners in scoring position
    int8_t s8STAT_H_LOADED;            // 227: season hits with the bases loaded
    int16_t s16PSTAT_AB;               // 228: season at-bats against
    int16_t s16FSTAT_OPP;              // 230: season fielding chances
    int8_t s8FSTAT_ERR;                // 232: season errors
    uint8_t aFiller_8[3];              // 233: reserved
    float fPSTAT_CALC_AVG_ALLOWED;     // 236: batting average allowed (float)
    int16_t s16PSTAT_H_LHH;            // 240: season hits allowed to left-handed batters
    int8_t s8FSTAT_CATCHER_CS;         // 242: season runners caught stealing as catcher
    int8_t s8FSTAT_CATCHER_SB;         // 243: season stolen bases allowed as catcher
    int8_t s8FIELDING_ARM_STRENGTH;    // 244: arm-strength rating
    uint8_t cACC_COLOR_SHIN_GUARD;     // 245: appearance accessory setting
    int8_t
        s8GEN_LEAGUE_DESIGNATION;  // 246: major or minor leaguer: 1 or more = major league, 0 or less = minor league
    int8_t s8STARTING_PITCHING_ORDER;  // 247: slot in the starting rotation (0 = none)
    int8_t s8GEN_RATING;               // 248: overall rating (0-100)
    uint8_t
        cPITCH_ROLE;  // 249: pitching role letter: 'S' starter, 'L' long reliever, 'M' middle reliever, 'U' setup man, 'C' closer, 'R' reliever
    int16_t s16GEN_ALLSTAR_RATING;     // 250: All-Star votes
    int8_t s8GEN_TIME_INJURED;         // 252: time left injured (0 = healthy)
    int8_t s8HITTING_HR_TO_EBH_RATIO;  // 253: share of home runs among extra-base hits
    int16_t s16GENERAL_ID;  // 254: player ID, unique in the league; the key of saved references
    int8_t s8PITCH_SCREWBALL_LIKELYHOOD;  // 256: screwball likelihood (how often thrown)
    int8_t s8PITCH_SINKER_LIKELYHOOD;     // 257: sinker likelihood
    int8_t s8PITCH_SLIDER_LIKELYHOOD;     // 258: slider likelihood
    int8_t s8PITCH_SPLITTER_LIKELYHOOD;   // 259: splitter likelihood
    int8_t s8PITCH_FASTBALL_LIKELYHOOD;   // 260: fastball likelihood
    int8_t s8PITCH_CURVE_LIKELYHOOD;      // 261: curveball likelihood
    int8_t s8PITCH_KNUCKLE_LIKELYHOOD;    // 262: knuckleball likelihood
    int8_t s8PITCH_CHANGEUP_LIKELYHOOD;   // 263: change-up likelihood
    uint8_t cIS_BUILD_A_PLAYER_SLOT;      // 264: slot of a created player
    int8_t s8GEN_INJURY_TYPE;             // 265: injury type
    int8_t s8GEN_AGE;                     // 266: age in years
    int8_t
        s8GEN_TEAMINX;  // 267: team index: 0-29 a club, 30 and 31 the All-Star teams, -1 free agent, -2 created player, -3 not a player of any club
    int16_t
        s16GEN_CROWD_AUD_INX;  // 268: index of the player's name clip for crowd and announcer audio
    int8_t
        s8GEN_SIDE_IN_GAME;  // 270: side in the current game (0 visiting, 1 home) in game-time copies; 0 in the master records
    int8_t s8GEN_TIME_LEFT_ON_DL;       // 271: time left on the disabled list (0 = not on it)
    int8_t s8HITTING_HIT_DISTRIBUTION;  // 272: hit-direction tendency
    uint8_t aFiller_9[1];               // 273: reserved
    int16_t s16GEN_SALARY;              // 274: salary
    int8_t s8GEN_CONTRACT_LENGTH;       // 276: years left on the contract
    int8_t s8PITCH_HR;                  // 277: home-run tendency (pitching)
    int8_t s8PITCH_BB;                  // 278: walk tendency (pitching)
    int8_t s8PITCH_OUT_BY_KO;           // 279: tendency to get outs by strikeout
    int8_t s8PITCH_OUT_BY_FLY;          // 280: tendency to get outs by fly ball
    int8_t s8PITCH_OUT_BY_GROUND;       // 281: tendency to get outs by ground ball
    int16_t s16GEN_VALUE;               // 282: player value
    int32_t s32GEN_FUTURESALARY;        // 284: future salary
    int8_t s8FIELDING_ABILITY_AT_C;     // 288: fielding ability as catcher (0-100)
    int8_t s8FIELDING_ABILITY_AT_1B;    // 289: fielding ability at first base
    int8_t s8FIELDING_ABILITY_AT_2B;    // 290: fielding ability at second base
    int8_t s8FIELDING_ABILITY_AT_3B;    // 291: fielding ability at third base
    int8_t s8FIELDING_ABILITY_AT_SS;    // 292: fielding ability at shortstop
    int8_t s8FIELDING_ABILITY_AT_LF;    // 293: fielding ability in left field
    int8_t s8FIELDING_ABILITY_AT_CF;    // 294: fielding ability in centre field
    int8_t s8FIELDING_ABILITY_AT_RF;    // 295: fielding ability in right field
    int8_t s8PSTAT_PITCH_COUNT1;        // 296: pitch count of the second-latest game
    int8_t s8PSTAT_PITCH_COUNT2;        // 297: pitch count, third-latest game
    int8_t s8PSTAT_PITCH_COUNT3;        // 298: pitch count, fourth-latest game
    int8_t s8TEMP1;                     // 299: scratch byte
    int8_t s8TEMP2;                     // 300: scratch byte
    uint8_t
        cPITCH_SUGGESTED_ROLE;  // 301: suggested pitching role letter ('S' starter, 'R' reliever, 'C' closer)
    int8_t s8PSTAT_PITCH_COUNT0;     // 302: pitch count of the latest game
    int8_t s8PSTAT_PITCH_COUNT4;     // 303: pitch count, fifth-latest game
    int16_t s16GEN_EXPERIENCE;       // 304: experience
    int8_t s8GEN_POTENTIAL;          // 306: potential
    int8_t s8GEN_ARCHTYPE;           // 307: development archetype
    int8_t s8GEN_PEAK1;              // 308: first peak age
    int8_t s8GEN_PEAK2;              // 309: second peak age
    int8_t s8GEN_POTENTIAL_RATING;   // 310: potential rating
    int8_t s8HITTING_2B_L;           // 311: doubles rating against left-handers
    int8_t s8HITTING_2B_R;           // 312: doubles rating against right-handers
    int8_t s8HITTING_3B_L;           // 313: triples rating against left-handers
    int8_t s8HITTING_3B_R;           // 314: triples rating against right-handers
    int8_t s8HITTING_HR_L;           // 315: home-run rating against left-handers
    int8_t s8HITTING_HR_R;           // 316: home-run rating against right-handers
    int8_t s8PITCHING_2B_L;          // 317: doubles-allowed rating against left-handed batters
    int8_t s8PITCHING_2B_R;          // 318: doubles-allowed rating against right-handed batters
    int8_t s8PITCHING_HR_L;          // 319: home-runs-allowed rating against left-handed batters
    int8_t s8PITCHING_HR_R;          // 320: home-runs-allowed rating against right-handed batters
    int8_t s8GEN_STEALING;           // 321: base-stealing rating
    int8_t s8GEN_HEALTH_RATING;      // 322: health (0-100; 100 = fully rested)
    int8_t s8GEN_LOYALTY_TO_PLAYER;  // 323: loyalty to player (-99..99)
    int8_t s8GEN_LOYALTY_TO_TEAM;    // 324: loyalty to team (-99..99)
    int8_t s8GEN_YEARS_TEAM;         // 325: years with the team
    int8_t s8GEN_BATTING_PROFILE;    // 326: batting-profile index for the computer opponent
    int8_t s8GEN_PITCHING_PROFILE;   // 327: pitching-profile index for the computer opponent
    int16_t
        s16GEN_BACKUP_VS_LHP;  // 328: player ID of the backup in the line-up against left-handers (negative = none)
    int16_t
        s16GEN_BACKUP_VS_LHP_DH;  // 330: backup ID, line-up against left-handers with designated hitter
    int16_t s16GEN_BACKUP_VS_RHP;  // 332: backup ID, line-up against right-handers
    int16_t
        s16GEN_BACKUP_VS_RHP_DH;  // 334: backup ID, line-up against right-handers with designated hitter
    int8_t s8GEN_PERCENT_START_VS_LHP;  // 336: percent of starts against left-handers
    int8_t
        s8GEN_PERCENT_START_VS_LHP_DH;  // 337: percent of starts against left-handers with designated hitter
    int8_t s8GEN_PERCENT_START_VS_RHP;  // 338: percent of starts against right-handers
    int8_t
        s8GEN_PERCENT_START_VS_RHP_DH;  // 339: percent of starts against right-handers with designated hitter
    int16_t
        s16GEN_CAREER_STATS_INDEX;  // 340: index of the first career-year record in the career pool (negative = none)
    int16_t s16GEN_CAREER_TOTAL_GAMES;    // 342: career total games (earlier seasons)
    int16_t s16GEN_CAREER_TOTAL_HITS;     // 344: career total hits, or hits allowed for pitchers
    int16_t s16GEN_CAREER_TOTAL_BB;       // 346: career total walks, or walks allowed
    int16_t s16GEN_CAREER_TOTAL_SO;       // 348: career total strikeouts
    int16_t s16GEN_CAREER_TOTAL_W_AB;     // 350: career total wins (pitchers) or at-bats (batters)
    int16_t s16GEN_CAREER_TOTAL_L_2B;     // 352: career total losses or doubles
    int16_t s16GEN_CAREER_TOTAL_SV_3B;    // 354: career total saves or triples
    int16_t s16GEN_CAREER_TOTAL_CG_HR;    // 356: career total complete games or home runs
    int16_t s16GEN_CAREER_TOTAL_SHO_RBI;  // 358: career total shutouts or runs batted in
    int16_t s16GEN_CAREER_TOTAL_ER_RUNS;  // 360: career total earned runs or runs
    int16_t s16GEN_CAREER_TOTAL_IP_SB;    // 362: career total whole innings pitched or stolen bases
    int8_t s8GEN_CAREER_NUM_YEARS;        // 364: number of earlier seasons in the career totals
    int8_t
        s8GEN_STREAKS;  // 365: current hitting streak (batters) or winning streak (pitchers), in games
    int8_t s8HITTING_SO;                 // 366: strikeout rating (batting)
    int8_t s8HITTING_BB;                 // 367: walk rating (batting)
    int16_t s16ACC_FACE_GEOMETRY_INDEX;  // 368: face model index
    int8_t s8PITCH_CUTTER_SPEED;         // 370: cutter speed
    int8_t s8PITCH_CUTTER_MOVEMENT;      // 371: cutter movement
    int8_t s8PITCH_CUTTER_CONTROL;       // 372: cutter control
    int8_t s8PITCH_CUTTER_LIKELYHOOD;    // 373: cutter likelihood
    uint8_t cGEN_BUILD;                  // 374: body build index
    uint8_t aFiller_10[1];               // 375: reserved
    int16_t s16GEN_PICTURE_INDEX;        // 376: portrait index
    int8_t s8GEN_IS_GENERATED_PLAYER;    // 378: non-zero for a generated player
    uint8_t aFiller_11[1];               // 379: reserved
    int16_t s16GEN_PLAYER_WEEK_TIME1;    // 380: weekly time counter 1
    int16_t s16GEN_PLAYER_WEEK_TIME2;    // 382: weekly time counter 2
    int16_t s16GEN_PLAYER_MONTH_TIME1;   // 384: monthly time counter 1
    int16_t s16GEN_PLAYER_MONTH_TIME2;   // 386: monthly time counter 2
    int8_t s8PITCHING_BB;                // 388: walk rating (pitching)
    int8_t s8PITCHING_SO;                // 389: strikeout rating (pitching)
    int8_t s8GEN_IS_GREEDY;  // 390: non-zero when the player is greedy in contract talks
    uint8_t aFiller_12[1];   // 391: reserved
};
static_assert(sizeof(Stats_tDBForm) == 392);

// Size of the record-file header and of one player record in the file.
constexpr uint32_t STATS_DB_HEADER_SIZE = 12;
constexpr uint32_t STATS_DB_RECORD_SIZE = 392;
// The master sort list holds this many records; a larger file is refused.
constexpr uint32_t STATS_DB_MAX_RECORDS = 1575;
// Career pool behind the file image in the "StatsDB" region: 8,000 records of 20 bytes.
constexpr uint32_t STATS_CAREER_POOL_SIZE = 160000;

// Team indexes of s8GEN_TEAMINX besides the clubs 0..29.
constexpr int STATS_TEAM_CLUB_CNT = 30;
constexpr int STATS_TEAM_FREE_AGENT = -1;
constexpr int STATS_TEAM_CREATED = -2;
constexpr int STATS_TEAM_NONE = -3;

// First record of the current "StatsDB" image (region start + 12), null before the first load.
extern Stats_tDBForm* Stats_pDB;

// Checks a record file image: at least a header, a size of exactly 12 + count x nRecordSize
// and a count of at most nMaxCnt. On failure prints one line naming pszName and answers false.
[[nodiscard]] bool Stats_CheckRecordFile(const char* pszName, const uint8_t* pFile,
                                         uint32_t nFileSize, uint32_t nRecordSize,
                                         uint32_t nMaxCnt);

// Loads "FullLeagueStats.bin" from an image in memory. The first successful load of the run
// adopts pRegion (at least nFileSize + STATS_CAREER_POOL_SIZE bytes, normally the "StatsDB"
// region of the persistent block) and zeroes its career pool; later loads ignore pRegion and
// copy over the previous image, keeping the career pool, which is why they may not be larger
// than the first. Rebuilds the master view and clears every record's side and disabled-list
// time. A refused image leaves the previous league in place and answers false.
[[nodiscard]] bool Stats_LoadFromMemory(const uint8_t* pFile, uint32_t nFileSize, uint8_t* pRegion,
                                        uint32_t nRegionSize);

// Forgets every loaded image and view (the state Stats_Init starts from); for tests and tools
// that load several leagues in one process.
void Stats_Reset();

// Bytes the statistics take in a save: the "StatsDB" region plus 292 per team record.
uint32_t Stats_GetPackedStatsSize();

// Record count of the master image (0 before a load).
uint32_t Stats_GetMasterRecordCnt();

// New season: clears the season members of every player of the current view.
void Stats_ClearAllAtomicUnits();
// Clears one record's season members (ratings, contract, identity and streaks stay).
void Stats_ClearAtomicUnits(Stats_tDBForm* pStats);

void Stats_SetTeam(Stats_tDBForm* pStats, int iTeam);
// Sends a player to the minors; a setup, long or middle reliever becomes a plain reliever.
void Stats_SendToMinors(Stats_tDBForm* pStats);

// Record at an index of the current view's record block, or null outside 0..count-1.
Stats_tDBForm* Stats_GetPlayerByIndex(int iIndex);
// Index of a record in the current view's record block, or -1 for a record outside it.
int Stats_GetPlayerIndex(const Stats_tDBForm* pStats);

// Adds iChange to the loyalty of every major leaguer of the club, clamped to -99..99.
void Stats_ChangeLoyaltyAcrossTeam(int iTeam, int iChange);
void Stats_ChangeLoyaltyToPlayerAcrossTeam(int iTeam, int iChange);
int Stats_LoyaltyCheckBounds(int iLoyalty);

// Cold-start load of the databases in "STATS\STATS.BIN", once from the title's cold start:
// the team database, the players, the stadiums, the users, the coaches and the computer
// opponent's profiles, in that order. Prints the record counts it loaded. Answers false when the
// archive, or its team, player or stadium file, is refused; *ppszRefused (when given) then names
// it. The league cannot be played without them.
[[nodiscard]] bool Stats_Init(const char** ppszRefused = nullptr);
// Reads "FullLeagueStats.bin" from the open statistics archive into the "StatsDB" region of the
// persistent block (taken on the first call) and rebuilds the master view. A member whose size
// cannot be a player file is refused before reading and the league stays as it was; a read that
// fails or a header that disagrees with the size leaves an empty league (the image is already
// overwritten). Either way answers false after one diagnostic line naming the file.
[[nodiscard]] bool Stats_Load(int hDirFile);
// The "StatsDB" region of iTotalDBSize bytes, null when it cannot be had.
uint8_t* Stats_AllocateForDB();
// Opens "STATS\STATS.BIN" through the archive reader and keeps the handle (0 on failure).
int Stats_OpenStatsDBDirFile();
void Stats_CloseStatsDBDirFile();
