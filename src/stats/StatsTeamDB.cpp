// The team record layout and the pointer to the loaded team records.

#include "src/stats/StatsTeamDB.h"

#include <cstring>

#include "src/stats/StatsDB.h"

// Pins the byte layout of a team record and gives bounds-checked access to the loaded team
// records. The records are used in place, straight behind the database header, so the struct must
// match the stored bytes exactly; the asserts stop the build when a field moves. One shared
// pointer marks the first record and is null until a load. The record count is read from the
// header in front of it on each call, and both the size query and the lookup by index rest on that
// count.
static_assert(offsetof(Stats_tTeamDBForm, s8INDEX) == 0);
static_assert(offsetof(Stats_tTeamDBForm, aABREVIATION) == 1);
static_assert(offsetof(Stats_tTeamDBForm, s8ALPHABET_ORDER) == 5);
static_assert(offsetof(Stats_tTeamDBForm, aDIVISION) == 6);
static_assert(offsetof(Stats_tTeamDBForm, s8STADIUM_INDEX) == 8);
// The one-byte filler at 9 puts the following s16 on the even offset 10. Fillers are named fields,
// so the padding is part of the checked layout instead of being left to the compiler.
static_assert(offsetof(Stats_tTeamDBForm, aFiller_0) == 9);
static_assert(offsetof(Stats_tTeamDBForm, s16FSTAT_ASSIST) == 10);
static_assert(offsetof(Stats_tTeamDBForm, s16FSTAT_ERR) == 12);
static_assert(offsetof(Stats_tTeamDBForm, s16FSTAT_PO) == 14);
static_assert(offsetof(Stats_tTeamDBForm, aGEN_2000_RECORD) == 16);
static_assert(offsetof(Stats_tTeamDBForm, fGEN_CASH_ON_HAND) == 44);
static_assert(offsetof(Stats_tTeamDBForm, s8GEN_CHAMPIONSHIPS) == 48);
static_assert(offsetof(Stats_tTeamDBForm, aFiller_1) == 49);
static_assert(offsetof(Stats_tTeamDBForm, s16GEN_EXPECTED_INCOME) == 50);
static_assert(offsetof(Stats_tTeamDBForm, s16GEN_FRANCHISE_DEBUT) == 52);
static_assert(offsetof(Stats_tTeamDBForm, aGEN_FRANCHISE_DEBUT_NAME) == 54);
static_assert(offsetof(Stats_tTeamDBForm, s16GEN_LAST_CHAMPIONSHIP) == 82);
static_assert(offsetof(Stats_tTeamDBForm, s8GEN_PENNANTS) == 84);
static_assert(offsetof(Stats_tTeamDBForm, s8GEN_PLAYOFF_APPEARANCES) == 85);
static_assert(offsetof(Stats_tTeamDBForm, aGEN_PLAYOFF_APPEARANCES) == 86);
// A four-byte field needs an offset divisible by 4: 88 = 22 * 4. The two bytes at 86 and 87 before
// it fill the gap after the s8 fields at 84 and 85.
static_assert(offsetof(Stats_tTeamDBForm, s32LAST32) == 88);
static_assert(offsetof(Stats_tTeamDBForm, aLOCATION) == 92);
static_assert(offsetof(Stats_tTeamDBForm, aNAME) == 108);
static_assert(offsetof(Stats_tTeamDBForm, s8PITCHING_ROTATION_POS) == 124);
static_assert(offsetof(Stats_tTeamDBForm, s8PITCHING_ROTATION_SIZE) == 125);
static_assert(offsetof(Stats_tTeamDBForm, aPRINT_ABBREVIATION) == 126);
static_assert(offsetof(Stats_tTeamDBForm, s16PSTAT_2B) == 130);
static_assert(offsetof(Stats_tTeamDBForm, s16PSTAT_3B) == 132);
static_assert(offsetof(Stats_tTeamDBForm, s16PSTAT_AB) == 134);
static_assert(offsetof(Stats_tTeamDBForm, s16PSTAT_BB) == 136);
static_assert(offsetof(Stats_tTeamDBForm, s16PSTAT_CG) == 138);
static_assert(offsetof(Stats_tTeamDBForm, s16PSTAT_CS) == 140);
static_assert(offsetof(Stats_tTeamDBForm, s16PSTAT_ER) == 142);
static_assert(offsetof(Stats_tTeamDBForm, s16PSTAT_G) == 144);
static_assert(offsetof(Stats_tTeamDBForm, s16PSTAT_H) == 146);
static_assert(offsetof(Stats_tTeamDBForm, s16PSTAT_HR) == 148);
static_assert(offsetof(Stats_tTeamDBForm, s16PSTAT_IP) == 150);
static_assert(offsetof(Stats_tTeamDBForm, s8PSTAT_IP_FRAC) == 152);
// The single s8 at 152 would leave the next s16 on an odd offset; this byte moves it to 154.
static_assert(offsetof(Stats_tTeamDBForm, aFiller_2) == 153);
static_assert(offsetof(Stats_tTeamDBForm, s16PSTAT_R) == 154);
static_assert(offsetof(Stats_tTeamDBForm, s16PSTAT_SB) == 156);
static_assert(offsetof(Stats_tTeamDBForm, s16PSTAT_SHO) == 158);
static_assert(offsetof(Stats_tTeamDBForm, s16PSTAT_SO) == 160);
static_assert(offsetof(Stats_tTeamDBForm, s16PSTAT_SV) == 162);
static_assert(offsetof(Stats_tTeamDBForm, s16PSTAT_SVO) == 164);
static_assert(offsetof(Stats_tTeamDBForm, s16STAT_2B) == 166);
static_assert(offsetof(Stats_tTeamDBForm, s16STAT_3B) == 168);
static_assert(offsetof(Stats_tTeamDBForm, s16STAT_AB) == 170);
static_assert(offsetof(Stats_tTeamDBForm, s16STAT_AB_VS_LHP) == 172);
static_assert(offsetof(Stats_tTeamDBForm, s16STAT_AB_VS_RHP) == 174);
static_assert(offsetof(Stats_tTeamDBForm, s16STAT_AB_WITH_LOADED) == 176);
static_assert(offsetof(Stats_tTeamDBForm, s16STAT_AB_WITH_RISP) == 178);
static_assert(offsetof(Stats_tTeamDBForm, s16STAT_BB) == 180);
static_assert(offsetof(Stats_tTeamDBForm, s16STAT_CS) == 182);
static_assert(offsetof(Stats_tTeamDBForm, s16STAT_G) == 184);
static_assert(offsetof(Stats_tTeamDBForm, s16STAT_H) == 186);
static_assert(offsetof(Stats_tTeamDBForm, s16STAT_HBP) == 188);
static_assert(offsetof(Stats_tTeamDBForm, s16STAT_HR) == 190);
static_assert(offsetof(Stats_tTeamDBForm, s16STAT_H_LOADED) == 192);
static_assert(offsetof(Stats_tTeamDBForm, s16STAT_H_RISP) == 194);
static_assert(offsetof(Stats_tTeamDBForm, s16STAT_H_VS_LHP) == 196);
static_assert(offsetof(Stats_tTeamDBForm, s16STAT_H_VS_RHP) == 198);
static_assert(offsetof(Stats_tTeamDBForm, s16STAT_L) == 200);
static_assert(offsetof(Stats_tTeamDBForm, s16STAT_R) == 202);
static_assert(offsetof(Stats_tTeamDBForm, s16STAT_RBI) == 204);
static_assert(offsetof(Stats_tTeamDBForm, s16STAT_SAC) == 206);
static_assert(offsetof(Stats_tTeamDBForm, s16STAT_SB) == 208);
static_assert(offsetof(Stats_tTeamDBForm, s16STAT_SO) == 210);
static_assert(offsetof(Stats_tTeamDBForm, s16STAT_W) == 212);
static_assert(offsetof(Stats_tTeamDBForm, aTEAM_IN_GAME) == 214);
static_assert(offsetof(Stats_tTeamDBForm, cTIME_ZONE) == 216);
static_assert(offsetof(Stats_tTeamDBForm, s8GEN_ANGER) == 217);
static_assert(offsetof(Stats_tTeamDBForm, s16STAT_HOMEWINS) == 218);
static_assert(offsetof(Stats_tTeamDBForm, s16STAT_HOMELOSSES) == 220);
// The two bytes at 222 and 223 bring the floats that follow to 224, a multiple of 4.
static_assert(offsetof(Stats_tTeamDBForm, aFiller_3) == 222);
static_assert(offsetof(Stats_tTeamDBForm, fHITTING_HOME_EFFECT) == 224);
static_assert(offsetof(Stats_tTeamDBForm, fPITCHING_HOME_EFFECT) == 228);
static_assert(offsetof(Stats_tTeamDBForm, fHITTING_ROAD_EFFECT) == 232);
static_assert(offsetof(Stats_tTeamDBForm, fPITCHING_ROAD_EFFECT) == 236);
static_assert(offsetof(Stats_tTeamDBForm, s8GEN_NUM_PLAYERS_TRADED) == 240);
static_assert(offsetof(Stats_tTeamDBForm, s8HIT_RATING) == 241);
static_assert(offsetof(Stats_tTeamDBForm, s8PITCH_RATING) == 242);
static_assert(offsetof(Stats_tTeamDBForm, s8CLINCHED) == 243);
// The distances between these offsets fix the space of the three arrays: 256 - 244 = 12, 272 - 256
// = 16 and 290 - 272 = 18 bytes. Resizing one shifts whatever follows it and trips the next
// assert.
static_assert(offsetof(Stats_tTeamDBForm, aClassic1) == 244);
static_assert(offsetof(Stats_tTeamDBForm, aClassic2) == 256);
static_assert(offsetof(Stats_tTeamDBForm, aClassic3) == 272);
static_assert(offsetof(Stats_tTeamDBForm, s16GEN_WINSTREAK) == 290);

// Points at the first record, not at the start of the file image. It must have a database header
// directly in front of it, because the count is read from there; a bare array of records would not
// do.
Stats_tTeamDBForm* Stats_pTeamDB = nullptr;

namespace
{
uint32_t _TeamRecordCnt()
{
    // Without a load there is no header to step back to, so the count is 0 and callers need no
    // null check of their own.
    if (Stats_pTeamDB == nullptr)
    {
        return 0;
    }
    // Copying into a local header avoids reading the bytes through a cast pointer, so neither
    // alignment nor aliasing matters.
    Stats_tDBHeader header;
    std::memcpy(&header, reinterpret_cast<const uint8_t*>(Stats_pTeamDB) - STATS_DB_HEADER_SIZE,
                sizeof(header));
    return header.nRecordCnt;
}
}  // namespace

int Stats_TeamDB_GetPackedStatsSize()
{
    // Counts the records only, without the header; 0 before a load.
    return static_cast<int>(_TeamRecordCnt() * STATS_TEAM_RECORD_SIZE);
}

Stats_tTeamDBForm* Stats_TeamDB_GetTeam(int iTeam)
{
    // The sign is tested before the cast, since -1 would turn into 4294967295 as unsigned. With 30
    // records, 29 is the last valid index and 30 gives null; before a load the count is 0, so
    // every index does.
    if (iTeam < 0 || static_cast<uint32_t>(iTeam) >= _TeamRecordCnt())
    {
        return nullptr;
    }
    // The index is the position in the loaded records, not a place in the sort list. The result
    // points into the database itself, so writing through it changes the loaded record.
    return &Stats_pTeamDB[iTeam];
}
