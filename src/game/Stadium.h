#pragma once
// The stadium database "STADIUMDB.BIN" of the statistics archive: a 12-byte record-file header
// {file identifier, file size, record count} and one 188-byte record per ballpark. Loaded once at
// start-up and kept for the run.

#include <cstddef>
#include <cstdint>

// One ballpark as stored (little-endian, text NUL-padded).
struct Stadium_tData
{
    int8_t s8INDEX;                     //   0: the record's index
    char aFIELD[44];                    //   1: ballpark name
    int8_t s8TEAM_INDEX;                //  45: home club
    char aFILE_NAME[12];                //  46: file stem of the park's art
    char aSTREET[40];                   //  58
    char aCITY[28];                     //  98
    uint8_t aFiller_0[2];               // 126
    int32_t s32GEN_STADIUM_CAPACITY;    // 128: seats
    uint8_t cGEN_STADIUM_SURFACE;       // 132: playing-surface code
    uint8_t cGEN_STADIUM_TYPE;          // 133: roof type; 'O' = open air, the only kind with wind
    uint8_t aFiller_1[2];               // 134
    float fHITTING_BALLPARK_EFFECT;     // 136: park factor for hitting
    int8_t s8STADIUM_FACING_DIRECTION;  // 140: steps of 22.5 degrees
    int8_t as8WIND_SPD[8];              // 141: mph, March..October
    int8_t as8WIND_DIR[8];              // 149: steps of 22.5 degrees, March..October
    uint8_t aFiller_2[1];               // 157
    int16_t as16DIST_FROM_WALL[8];      // 158: feet to the outfield wall, left to right
    int8_t as8HEIGHT_OF_WALL[8];        // 174: wall heights, feet
    uint8_t aFiller_3[2];               // 182
    float fBACKSTOP_DISTANCE;           // 184: home plate to the backstop, feet
};
static_assert(sizeof(Stadium_tData) == 188);
static_assert(offsetof(Stadium_tData, s8TEAM_INDEX) == 45 &&
              offsetof(Stadium_tData, aFILE_NAME) == 46);
static_assert(offsetof(Stadium_tData, aSTREET) == 58 && offsetof(Stadium_tData, aCITY) == 98);
static_assert(offsetof(Stadium_tData, s32GEN_STADIUM_CAPACITY) == 128);
static_assert(offsetof(Stadium_tData, cGEN_STADIUM_TYPE) == 133);
static_assert(offsetof(Stadium_tData, fHITTING_BALLPARK_EFFECT) == 136);
static_assert(offsetof(Stadium_tData, s8STADIUM_FACING_DIRECTION) == 140);
static_assert(offsetof(Stadium_tData, as8WIND_SPD) == 141 &&
              offsetof(Stadium_tData, as8WIND_DIR) == 149);
static_assert(offsetof(Stadium_tData, as16DIST_FROM_WALL) == 158);
static_assert(offsetof(Stadium_tData, as8HEIGHT_OF_WALL) == 174);
static_assert(offsetof(Stadium_tData, fBACKSTOP_DISTANCE) == 184);

constexpr uint32_t STADIUMDB_HEADER_SIZE = 12;
constexpr uint32_t STADIUMDB_RECORD_SIZE = 188;
// "STDB" read as a little-endian word: the identifier the loader insists on.
constexpr uint32_t STADIUMDB_FILE_ID = 0x42445453;
// Index -1 stands for record 20, so a usable file holds at least 21 records.
constexpr int STADIUMDB_MIN_RECORDS = 21;
constexpr int STADIUMDB_DEFAULT_INDEX = 20;
// The backstop distance (feet) the camera takes in place of one out of range.
constexpr float STADIUMDB_DEFAULT_BACKSTOP = 60.0f;
// More records than any roster of parks needs: bounds the allocation a header can ask for.
constexpr int STADIUMDB_MAX_RECORDS = 127;
extern const char* const STADIUMDB_FILE_NAME;  // "STADIUMDB.BIN"

// The loaded database; pData null and iRecordCnt 0 until a file is accepted.
struct StadiumDB_tGuru
{
    Stadium_tData* pData;
    int32_t iRecordCnt;
};
extern StadiumDB_tGuru StadiumDB_Guru;

// Reads "STADIUMDB.BIN" from the open statistics archive into a "StadiumDB" block of the active
// heap and adopts it. 1 on success; 0 after one diagnostic line (missing, unreadable or
// malformed file), the previous database staying in place.
[[nodiscard]] int Stadium_Init(int hDirFile);

// Checks a file image and, when it is sound, makes it the database (not copied: the image must
// outlive its use and be 4-byte aligned). Checks: header present, identifier "STDB", the
// header's size equal to the image's, size = 12 + 188 x count, 21..127 records. 1, or 0 after
// one diagnostic line.
[[nodiscard]] int StadiumDB_Adopt(uint8_t* pImage, uint32_t uiSize);

// The walls a park may have (feet): no fence nearer home plate, no wall lower or higher.
constexpr int STADIUMDB_MIN_FENCE = 250;
constexpr int STADIUMDB_MIN_WALL = 4, STADIUMDB_MAX_WALL = 60;

// Checks park record i (-1 meaning 20) before a game is played in it (1 when there is none:
// the game is then played in the standard park). Values that change the
// game's result (fence distances 250 to 700 ft, wall heights 4 to 60 ft, the park factor
// within +-1, facing and wind directions 0 to 15, wind speeds 0 to 60 mph, a terminated file
// stem of letters and digits) must hold: 0 after one line naming the file, record and field.
// A decorative value out of range (the backstop distance, 20 to 200 ft, which only places the
// camera) is replaced by a default with one warning. 1 when the game may use the record.
[[nodiscard]] int StadiumDB_CheckForGame(int iIndex);

// Forgets the database (tests, tools).
void StadiumDB_Reset();

// Record i, -1 meaning 20; null (with a diagnostic) outside the loaded records.
Stadium_tData* StadiumDB_GetStadiumByIndex(int iIndex);
// The home park index of club t from the team database (sign-extended); -1 when the club has no
// record.
int StadiumDB_GetStadiumIndexByTeam(int iTeam);
// Club t's park record, -1 meaning 20; null when there is none.
Stadium_tData* StadiumDB_GetStadiumByTeam(int iTeam);
int StadiumDB_GetRecordCount();
