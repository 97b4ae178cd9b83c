#pragma once
// Challenge award codes: a user's best single-game value or challenge averages packed into a
// small record with a CRC check, enciphered under a key agreed with the award service, written
// in a 64-character alphabet and closed by a check character; and their printable texts for
// the user keys 342..354.

#include <array>
#include <cstdint>

struct User_tDBForm;
struct User_tDBFormKSC;
struct User_tStatTeamTriplet;

constexpr int KSC_CODE_CHARS = 128;  // both code buffers, terminator included
constexpr int KSC_BEST_RECORD_SIZE = 8;
constexpr int KSC_AVERAGE_RECORD_SIZE = 24;
constexpr int KSC_BEST_CODE_LENGTH = 16;     // 15 six-bit characters and the check character
constexpr int KSC_AVERAGE_CODE_LENGTH = 37;  // 36 and the check character
constexpr int KSC_MIN_AVERAGE_GAMES = 5;

// A field of a code record: bits counted from bit 0 of byte 0 upward (the record's fields are
// little-endian, so a field of a u16 or u32 keeps its place in the whole record).
struct KSC_tField
{
    uint16_t uFirstBit;
    uint8_t uWidth;
};

enum KSC_eBestField : int
{
    KSC_kBest_GameID,
    KSC_kBest_TeamWith,     // low 5 bits
    KSC_kBest_UserID24,     // user ID bits 24-25
    KSC_kBest_TeamAgainst,  // low 5 bits
    KSC_kBest_Kind,         // 1
    KSC_kBest_Value,        // the best value's low 8 bits in a 14-bit field
    KSC_kBest_UserID0,
    KSC_kBest_UserID8,
    KSC_kBest_UserID16,
    KSC_kBest_Stat,   // 0 hits .. 5 strike-outs
    KSC_kBest_Check,  // low 4 bits of the 8-bit check
    KSC_BEST_FIELD_COUNT
};

constexpr std::array<KSC_tField, KSC_BEST_FIELD_COUNT> KSC_aBestFields = {{
    {0, 3},
    {3, 5},
    {8, 2},
    {10, 5},
    {15, 1},
    {16, 14},
    {32, 8},
    {40, 8},
    {48, 8},
    {56, 4},
    {60, 4},
}};

enum KSC_eAverageField : int
{
    KSC_kAvg_GameID,
    KSC_kAvg_SOPerGame,  // strike-outs pitched, 6 fraction bits
    KSC_kAvg_Kind,       // 0
    KSC_kAvg_UserID24,
    KSC_kAvg_IPFrac,
    KSC_kAvg_ER,
    KSC_kAvg_W,
    KSC_kAvg_L,
    KSC_kAvg_NH,
    KSC_kAvg_UserID16,
    KSC_kAvg_OPS,  // thousandths
    KSC_kAvg_IP,
    KSC_kAvg_BAverage,   // thousandths
    KSC_kAvg_RPerGame,   // 6 fraction bits
    KSC_kAvg_SBPerGame,  // 6 fraction bits
    KSC_kAvg_SHO,
    KSC_kAvg_DifficultyPerGame,  // whole points
    KSC_kAvg_HRPerGame,          // 6 fraction bits
    KSC_kAvg_UserID0,
    KSC_kAvg_Check,  // the 16-bit check
    KSC_kAvg_UserID8,
    KSC_AVERAGE_FIELD_COUNT
};

constexpr std::array<KSC_tField, KSC_AVERAGE_FIELD_COUNT> KSC_aAverageFields = {{
    {0, 3},    {3, 12},  {15, 1},  {16, 2},   {18, 2},  {20, 12},  {32, 9},
    {41, 9},   {50, 6},  {56, 8},  {71, 12},  {83, 13}, {96, 11},  {107, 10},
    {117, 11}, {128, 8}, {136, 8}, {144, 11}, {160, 8}, {168, 16}, {184, 8},
}};

// Sets the field to v cut to its width; reads it back.
void KSC_SetField(uint8_t* pRecord, KSC_tField f, uint32_t v);
uint32_t KSC_GetField(const uint8_t* pRecord, KSC_tField f);

// The two records, check included (iStat 0..5; the triplet is that statistic's best game).
void KSC_PackBestRecord(uint32_t u32UserID, int iStat, const User_tStatTeamTriplet& best,
                        uint8_t pRecord[KSC_BEST_RECORD_SIZE]);
// Needs at least one game (W + L above 0).
void KSC_PackAverageRecord(const User_tDBFormKSC& ksc, uint8_t pRecord[KSC_AVERAGE_RECORD_SIZE]);

// Makes the program's key pair from rand(); called once by the title's cold start.
void DareVavadoAwards_InitModule();
unsigned char DareVavadoAwards_GetGameID();
// CRC-32/BZIP2 (0 for a length below 1); the 16-bit check is its bits 8-23, the 8-bit one 8-15.
uint32_t DareVavadoAwards_GenerateChecksum(const uint8_t* data, int len);
uint16_t DareVavadoAwards_GenerateCheckSumU16(const uint8_t* data, int dataSize);
uint8_t DareVavadoAwards_GenerateCheckSumU8(const uint8_t* data, int dataSize);
// Enciphers a record (at most 64 bytes) into OutBuf: the low byte of the program's public
// value, the 16-bit length and the cipher text; OutBuf holds 3 + InSize rounded up to 8. Writes
// the length through OutSize (0 for a refused size).
void DareVavadoAwards_EncryptBuffer(const uint8_t* InBuf, int InSize, uint8_t* OutBuf,
                                    int* OutSize);
// size bytes as six-bit characters, least significant bits first, zero-terminated; stops
// before a KSC_CODE_CHARS buffer would overflow. Answers the characters written.
int DareVavadoAwards_ConvertToSixBitString(const uint8_t* pData, int size, uint16_t* buffer);
// Entry Index mod L of the check-character table (Index taken as unsigned).
uint16_t DareVavadoAwards_GetPlatformIDChar(uint32_t Index);
// The best code of statistic iStat (0..5) into a KSC_CODE_CHARS buffer; empty when the best
// value's low 8 bits are 0 or iStat is out of range.
void DareVavadoAwards_GenerateHighCode(User_tDBForm* pUStats, int iStat, uint16_t* buffer);
// The average code likewise; empty with fewer than 5 challenge games.
void DareVavadoAwards_GenerateAverageCode(User_tDBForm* pUStats, uint16_t* buffer);
// trunc(i / iDenominator x 2^iBits + 0.5) in single precision; 0 for a zero denominator.
int _FixedBits(int i, int iDenominator, int iBits);

// Printable texts (keys 342..354): each character's low byte, the spacing bytes 1, 2 between
// two characters. The average text of a user with fewer than 5 challenge games asks for them.
// The best-code and best-value accessors take the statistic from the key being read.
const char* _UserDB_KSC_GetAverageCode(User_tDBForm* pUStats);
const char* _UserDB_KSC_GetBestCode(User_tDBForm* pUStats);
int _UserDB_KSC_GetBestValue(User_tDBForm* pUStats);
