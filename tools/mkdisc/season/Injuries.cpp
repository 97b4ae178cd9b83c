// The ailment table "INJURIES.BIN" of the sample disc (see Injuries.h).

#include "tools/mkdisc/season/Injuries.h"

#include <cstring>

#include "src/stats/StatsDB.h"
#include "tools/mkdisc/disc/RecordFile.h"

namespace
{
// Any identifier: the game does not read it.
constexpr uint32_t MKINJURY_FILE_ID = 0x4A4E49;  // "INJ"

struct _tAilment
{
    const char* pszName;
    int iMinDays, iMaxDays;
    // Weights: position players' minor and major injuries, pitchers' major and minor ones (the
    // file's order); most weight lies on short ailments, pitchers' major weight on the arm.
    int iPosMinor, iPosMajor, iPitchMajor, iPitchMinor;
    int bNotInGame;  // illnesses and operations never happen on the field
};

// Invented ailments from a bruise of a few days to an operation that ends the season.
constexpr _tAilment _aAilments[] = {
    {"Bruised hand", 1, 5, 10, 0, 0, 6, 0},
    {"Bruised knee", 1, 5, 10, 0, 0, 4, 0},
    {"Jammed finger", 1, 5, 8, 0, 0, 4, 0},
    {"Stiff neck", 1, 4, 6, 0, 0, 6, 1},
    {"Head cold", 1, 4, 5, 0, 0, 5, 1},
    {"Flu", 2, 6, 5, 0, 0, 5, 1},
    {"Sore back", 2, 7, 8, 0, 0, 8, 0},
    {"Back spasms", 3, 10, 6, 0, 0, 6, 0},
    {"Bruised ribs", 5, 12, 5, 0, 0, 2, 0},
    {"Sprained thumb", 5, 12, 6, 0, 0, 2, 0},
    {"Sprained ankle", 5, 15, 8, 2, 0, 3, 0},
    {"Sprained wrist", 5, 15, 6, 2, 0, 2, 0},
    {"Calf strain", 5, 15, 6, 2, 0, 3, 0},
    {"Turf toe", 5, 15, 3, 1, 0, 1, 0},
    {"Sore shoulder", 3, 10, 3, 0, 0, 10, 0},
    {"Blister on pitching finger", 3, 10, 0, 0, 0, 10, 0},
    {"Hamstring strain", 7, 20, 8, 4, 0, 3, 0},
    {"Groin strain", 7, 20, 6, 3, 0, 3, 0},
    {"Quad strain", 7, 18, 5, 2, 0, 2, 0},
    {"Hip flexor strain", 7, 18, 4, 2, 0, 2, 0},
    {"Concussion", 7, 21, 2, 3, 0, 0, 0},
    {"Elbow tendinitis", 7, 20, 1, 0, 3, 8, 0},
    {"Strained forearm", 10, 25, 1, 0, 4, 6, 0},
    {"Shoulder tendinitis", 10, 25, 1, 1, 5, 6, 0},
    {"Shoulder impingement", 10, 25, 1, 1, 4, 4, 0},
    {"Oblique strain", 10, 25, 3, 4, 3, 3, 0},
    {"Abdominal strain", 10, 25, 2, 3, 2, 2, 0},
    {"Knee sprain", 10, 30, 2, 5, 1, 0, 0},
    {"Achilles strain", 10, 30, 1, 3, 1, 0, 0},
    {"Plantar fasciitis", 10, 30, 1, 3, 1, 0, 0},
    {"Broken finger", 20, 40, 0, 6, 2, 0, 0},
    {"Separated shoulder", 20, 45, 0, 5, 2, 0, 0},
    {"Fractured cheekbone", 20, 40, 0, 3, 1, 0, 0},
    {"Fractured hand", 30, 50, 0, 7, 1, 0, 0},
    {"Torn meniscus", 30, 50, 0, 6, 1, 0, 0},
    {"Torn hamstring", 30, 60, 0, 6, 1, 0, 0},
    {"Dislocated shoulder", 30, 60, 0, 4, 3, 0, 0},
    {"Bone chips in elbow", 30, 60, 0, 1, 6, 0, 0},
    {"Broken foot", 40, 60, 0, 4, 1, 0, 0},
    {"Fractured wrist", 40, 70, 0, 4, 0, 0, 0},
    {"Knee surgery", 60, 100, 0, 4, 1, 0, 1},
    {"Elbow surgery", 60, 100, 0, 1, 5, 0, 1},
    {"Torn labrum", 60, 120, 0, 1, 5, 0, 0},
    {"Torn rotator cuff", 60, 120, 0, 1, 5, 0, 0},
    {"Torn elbow ligament", 90, 120, 0, 1, 6, 0, 0},
    {"Torn knee ligament", 90, 120, 0, 3, 0, 0, 0},
};
}  // namespace

std::vector<_tInjuryData> MkInjury_Table()
{
    std::vector<_tInjuryData> rows;
    for (const _tAilment& a : _aAilments)
    {
        _tInjuryData d;
        std::memset(&d, 0, sizeof(d));
        std::strncpy(d.aAILMENT, a.pszName, sizeof(d.aAILMENT) - 1);
        d.s16MAX_GAMES = static_cast<int16_t>(a.iMaxDays);
        d.s8MIN_GAMES = static_cast<int8_t>(a.iMinDays);
        d.s8POS_MINOR_LIKELYHOOD = static_cast<int8_t>(a.iPosMinor);
        d.s8POS_MAJOR_LIKELYHOOD = static_cast<int8_t>(a.iPosMajor);
        d.s8PITCH_MAJOR_LIKELYHOOD = static_cast<int8_t>(a.iPitchMajor);
        d.s8PITCH_MINOR_LIKELYHOOD = static_cast<int8_t>(a.iPitchMinor);
        d.s8GEN_NOT_INGAME = static_cast<int8_t>(a.bNotInGame);
        rows.push_back(d);
    }
    return rows;
}

std::vector<uint8_t> MkInjury_File(const std::vector<_tInjuryData>& aRows)
{
    return MkDisc_RecordFile(MKINJURY_FILE_ID, STATS_DB_HEADER_SIZE, aRows);
}
