#pragma once
// The 292-byte team record of "TeamDB.bin" (clubs 0..29, further sides 30 and up).
// The file and in-memory layout are the same; the file is read unchanged.

#include <cstddef>
#include <cstdint>

struct Stats_tTeamDBForm
{
    int8_t s8INDEX;           //   0: the team's own index
    uint8_t aABREVIATION[4];  //   1: abbreviation
    int8_t s8ALPHABET_ORDER;  //   5: rank in alphabetical order
    uint8_t aDIVISION[2];     //   6: division code: league letter 'N' or 'A', then 'W', 'C' or 'E'
    int8_t s8STADIUM_INDEX;   //   8: home stadium (index into the stadium database)
    uint8_t aFiller_0[1];     //   9: reserved
    int16_t s16FSTAT_ASSIST;  //  10: season assists
    int16_t s16FSTAT_ERR;     //  12: season errors
    int16_t s16FSTAT_PO;      //  14: season put-outs
    char aGEN_2000_RECORD[28];            //  16: text of an earlier season's record
    float fGEN_CASH_ON_HAND;              //  44: franchise cash
    int8_t s8GEN_CHAMPIONSHIPS;           //  48: championships won
    uint8_t aFiller_1[1];                 //  49: reserved
    int16_t s16GEN_EXPECTED_INCOME;       //  50: expected income
    int16_t s16GEN_FRANCHISE_DEBUT;       //  52: year of the franchise's debut
    char aGEN_FRANCHISE_DEBUT_NAME[28];   //  54: name at the debut
    int16_t s16GEN_LAST_CHAMPIONSHIP;     //  82: year of the last championship
    int8_t s8GEN_PENNANTS;                //  84: pennants won
    int8_t s8GEN_PLAYOFF_APPEARANCES;     //  85: playoff appearances
    uint8_t aGEN_PLAYOFF_APPEARANCES[2];  //  86: reserved pair
    int32_t s32LAST32;   //  88: season: results of the last 32 games, bit 0 the latest, 1 = win
    char aLOCATION[16];  //  92: city
    char aNAME[16];      // 108: team name
    int8_t
        s8PITCHING_ROTATION_POS;  // 124: season: next starter's slot in the rotation (set to 1 by the reset)
    int8_t s8PITCHING_ROTATION_SIZE;  // 125: starters in the rotation
    uint8_t aPRINT_ABBREVIATION[4];   // 126: abbreviation for printing
    int16_t s16PSTAT_2B;              // 130: season pitching: doubles allowed
    int16_t s16PSTAT_3B;              // 132: triples allowed
    int16_t s16PSTAT_AB;              // 134: opponents' at-bats
    int16_t s16PSTAT_BB;              // 136: walks allowed
    int16_t s16PSTAT_CG;              // 138: complete games
    int16_t s16PSTAT_CS;              // 140: runners caught stealing
    int16_t s16PSTAT_ER;              // 142: earned runs
    int16_t s16PSTAT_G;               // 144: games
    int16_t s16PSTAT_H;               // 146: hits allowed
    int16_t s16PSTAT_HR;              // 148: home runs allowed
    int16_t s16PSTAT_IP;              // 150: whole innings pitched
    int8_t s8PSTAT_IP_FRAC;           // 152: outs of the unfinished inning, 0..2
    uint8_t aFiller_2[1];             // 153: reserved
    int16_t s16PSTAT_R;               // 154: runs allowed
    int16_t s16PSTAT_SB;              // 156: bases stolen against
    int16_t s16PSTAT_SHO;             // 158: shutouts
    int16_t s16PSTAT_SO;              // 160: strikeouts
    int16_t s16PSTAT_SV;              // 162: saves
    int16_t s16PSTAT_SVO;             // 164: save opportunities
    int16_t s16STAT_2B;               // 166: season batting: doubles
    int16_t s16STAT_3B;               // 168: triples
    int16_t s16STAT_AB;               // 170: at-bats
    int16_t s16STAT_AB_VS_LHP;        // 172: at-bats against left-handed pitchers
    int16_t s16STAT_AB_VS_RHP;        // 174: not maintained
    int16_t s16STAT_AB_WITH_LOADED;   // 176: at-bats with the bases loaded
    int16_t s16STAT_AB_WITH_RISP;     // 178: at-bats with runners in scoring position
    int16_t s16STAT_BB;               // 180: walks
    int16_t s16STAT_CS;               // 182: caught stealing
    int16_t s16STAT_G;                // 184: games played
    int16_t s16STAT_H;                // 186: hits
    int16_t s16STAT_HBP;              // 188: hit by pitch
    int16_t s16STAT_HR;               // 190: home runs
    int16_t s16STAT_H_LOADED;         // 192: hits with the bases loaded
    int16_t s16STAT_H_RISP;           // 194: hits with runners in scoring position
    int16_t s16STAT_H_VS_LHP;         // 196: hits against left-handed pitchers
    int16_t s16STAT_H_VS_RHP;         // 198: not maintained
    int16_t s16STAT_L;                // 200: losses (ties count as losses)
    int16_t s16STAT_R;                // 202: runs
    int16_t s16STAT_RBI;              // 204: runs batted in
    int16_t s16STAT_SAC;              // 206: sacrifices
    int16_t s16STAT_SB;               // 208: stolen bases
    int16_t s16STAT_SO;               // 210: strikeouts
    int16_t s16STAT_W;                // 212: wins
    uint8_t aTEAM_IN_GAME[2];         // 214: reserved pair
    uint8_t cTIME_ZONE;               // 216: time-zone letter
    int8_t s8GEN_ANGER;               // 217: owner's anger
    int16_t s16STAT_HOMEWINS;         // 218: season home wins
    int16_t s16STAT_HOMELOSSES;       // 220: season home losses
    uint8_t aFiller_3[2];             // 222: reserved
    float fHITTING_HOME_EFFECT;       // 224: park effect on hitting at home
    float fPITCHING_HOME_EFFECT;      // 228: park effect on pitching at home
    float fHITTING_ROAD_EFFECT;       // 232: effect on hitting on the road
    float fPITCHING_ROAD_EFFECT;      // 236: effect on pitching on the road
    int8_t s8GEN_NUM_PLAYERS_TRADED;  // 240: players traded
    int8_t s8HIT_RATING;              // 241: stored hitting rating (0..100)
    int8_t s8PITCH_RATING;            // 242: stored pitching rating (0..100)
    int8_t s8CLINCHED;         // 243: clinch mark: 0 none, else the character shown after the name
    char aClassic1[12];        // 244: text
    char aClassic2[16];        // 256: text
    char aClassic3[18];        // 272: text
    int16_t s16GEN_WINSTREAK;  // 290: current streak: +n after n wins in a row, -n after n losses
};
static_assert(sizeof(Stats_tTeamDBForm) == 292);

constexpr uint32_t STATS_TEAM_RECORD_SIZE = 292;

// First team record of the loaded "TeamDB.bin" image (region start + 12), null before a load.
// Whoever sets it guarantees the image passed Stats_CheckRecordFile.
extern Stats_tTeamDBForm* Stats_pTeamDB;

// The team records' share of a save: record count x 292 (0 before a load).
int Stats_TeamDB_GetPackedStatsSize();

// Team record of a club or further side, null when no team file is loaded or the index is
// outside its records.
Stats_tTeamDBForm* Stats_TeamDB_GetTeam(int iTeam);
