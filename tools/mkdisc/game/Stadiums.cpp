/*
 * Builds the stadium database by turning each row of the wall table into one record, and answers
 * questions about a park's look and distances. Whatever the table does not give is drawn from a
 * hash of the park index and a salt, so nothing is stored between calls and the functions can be
 * called in any order. The record builder takes roof type, ballpark effect and backstop distance
 * from the same public functions that other callers use, which keeps the file in step with them.
 */
#include "tools/mkdisc/game/Stadiums.h"

#include <cstdio>
#include <cstring>

#include "src/game/Stadium.h"
#include "tools/mkdisc/game/SampleParks.h"
#include "tools/mkdisc/league/League.h"
#include "tools/mkdisc/disc/RecordFile.h"

namespace
{
// Neutral sites' towns (parks 30 and up).
constexpr const char* _apszNeutralTowns[] = {"Starfall",  "Heritage", "Summit",    "Orchard Vale",
                                             "Driftwood", "Windrow",  "Barnlight", "Saltpan"};
// The street pick runs from 0 to 7, so the list and that range must change together.
constexpr const char* _apszStreets[] = {"Harbor Road",   "Mill Lane", "Quarry Street",
                                        "Lantern Way",   "Ferry Row", "Orchard Avenue",
                                        "Beacon Street", "Kiln Road"};

// A small fixed hash so every run writes the same bytes.
uint32_t _Hash(uint32_t a, uint32_t b)
{
    // Unsigned arithmetic wraps by definition, so the result does not vary between platforms.
    // Changing a constant here redraws the hashed values of all parks.
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u);
    h ^= h >> 15;
    h *= 0x85EBCA77u;
    h ^= h >> 13;
    return h;
}

// Draws a value from iLow to iHigh, both included; iHigh must not be below iLow. The salt names
// the property: reusing one ties two properties to the same hash, so a new property needs an
// unused salt. Changing a range also changes the modulus, and so may alter the picks of many
// parks.
int _Pick(int iPark, int iSalt, int iLow, int iHigh)
{
    return iLow +
           static_cast<int>(_Hash(static_cast<uint32_t>(iPark), static_cast<uint32_t>(iSalt)) %
                            static_cast<uint32_t>(iHigh - iLow + 1));
}

// Zero-fills first so that the bytes after the text are the same on each run, then cuts long text
// to uSize - 1 to keep a terminator. uSize must be at least 1.
void _Copy(char* pDst, size_t uSize, const char* pszSrc)
{
    std::memset(pDst, 0, uSize);
    const size_t uLength = std::strlen(pszSrc);
    std::memcpy(pDst, pszSrc, uLength < uSize ? uLength : uSize - 1);
}

// iPark must be a valid table row, as it is not checked here.
Stadium_tData _Park(int iPark)
{
    const MkGame_tParkWalls& walls = MkGame_aParkWalls[static_cast<size_t>(iPark)];
    Stadium_tData d{};
    d.s8INDEX = static_cast<int8_t>(iPark);
    _Copy(d.aFIELD, sizeof(d.aFIELD), walls.pszName);
    d.s8TEAM_INDEX = static_cast<int8_t>(iPark < MKGAME_CLUB_PARKS ? iPark : -1);
    char szStem[16];
    // File names count from 1: park 0 becomes PARK01 and park 37 PARK38.
    std::snprintf(szStem, sizeof(szStem), "PARK%02d", iPark + 1);
    _Copy(d.aFILE_NAME, sizeof(d.aFILE_NAME), szStem);
    char szStreet[48];
    std::snprintf(szStreet, sizeof(szStreet), "%d %s", _Pick(iPark, 1, 1, 999),
                  _apszStreets[_Pick(iPark, 2, 0, 7)]);
    _Copy(d.aSTREET, sizeof(d.aSTREET), szStreet);
    const char* pszCity = iPark < MKGAME_CLUB_PARKS
                              ? MkLeague_CityName(iPark)
                              : _apszNeutralTowns[(iPark - MKGAME_CLUB_PARKS) % 8];
    _Copy(d.aCITY, sizeof(d.aCITY), pszCity);
    d.s32GEN_STADIUM_CAPACITY = _Pick(iPark, 3, 28000, 56000);
    d.cGEN_STADIUM_SURFACE = _Pick(iPark, 4, 0, 4) == 0 ? 'T' : 'G';
    d.cGEN_STADIUM_TYPE = static_cast<uint8_t>(MkGame_ParkStyle(iPark).cRoof);
    d.fHITTING_BALLPARK_EFFECT = MkGame_BallparkEffect(iPark);
    d.s8STADIUM_FACING_DIRECTION = static_cast<int8_t>(_Pick(iPark, 7, 0, 15));
    // The park's base wind for all eight months. With the season's 0 or 3 and a monthly change of
    // -2 to 2, speeds stay within 1 to 17.
    const int iWindy = _Pick(iPark, 8, 3, 12);
    for (int m = 0; m < 8; ++m)
    {
        // Spring and autumn blow harder than midsummer.
        const int iSeason = (m < 2 || m > 5) ? 3 : 0;
        // Salts 20 to 27 here and 30 to 37 below give each month its own change. The direction's
        // salt 9 does not depend on the month, so winds stay within one step of a prevailing
        // direction; adding 16 before the remainder turns 0 - 1 into 15 instead of a negative.
        d.as8WIND_SPD[m] = static_cast<int8_t>(iWindy + iSeason + _Pick(iPark, 20 + m, -2, 2));
        d.as8WIND_DIR[m] =
            static_cast<int8_t>((_Pick(iPark, 9, 0, 15) + _Pick(iPark, 30 + m, -1, 1) + 16) % 16);
    }
    for (int i = 0; i < 8; ++i)
    {
        d.as16DIST_FROM_WALL[i] = walls.as16Distance[i];
        d.as8HEIGHT_OF_WALL[i] = walls.as8Height[i];
    }
    d.fBACKSTOP_DISTANCE = static_cast<float>(MkGame_BackstopDistance(iPark));
    return d;
}
}  // namespace

float MkGame_BallparkEffect(int iPark)
{
    // Rank of the park's mean fence distance among the club parks (shortest first, ties by
    // index), spread evenly over +-MKGAME_BALLPARK_EFFECT_MAX so the clubs' parks average 0;
    // neutral sites are neutral.
    if (iPark < 0 || iPark >= MKGAME_CLUB_PARKS)
        return 0.0f;
    // Returns the sum, not the mean: with eight points in each park the order is the same, and
    // integers compare exactly for ties.
    auto mean = [](int i)
    {
        int iSum = 0;
        for (int16_t s16 : MkGame_aParkWalls[static_cast<size_t>(i)].as16Distance)
            iSum += s16;
        return iSum;
    };
    int iRank = 0;
    for (int i = 0; i < MKGAME_CLUB_PARKS; ++i)
        if (mean(i) < mean(iPark) || (mean(i) == mean(iPark) && i < iPark))
            ++iRank;
    // Rank 0 gives 29/29, rank 14 gives 1/29, rank 15 gives -1/29 and rank 29 gives -1. The tie
    // rule hands out each rank once, so these cancel in pairs.
    const float fSpread = static_cast<float>(MKGAME_CLUB_PARKS - 1 - 2 * iRank) /
                          static_cast<float>(MKGAME_CLUB_PARKS - 1);
    return MKGAME_BALLPARK_EFFECT_MAX * fSpread;
}

MkGame_tParkStyle MkGame_ParkStyle(int iPark)
{
    MkGame_tParkStyle s{};
    // Mostly open-air parks; a few domes and retractable roofs.
    const int iRoof = _Pick(iPark, 5, 0, 9);
    s.cRoof = iRoof == 0 ? 'D' : iRoof == 1 ? 'R' : 'O';
    s.iTiers = _Pick(iPark, 40, 1, 3);
    s.iOutfieldTiers = s.iTiers == 3 ? 2 : 1;
    s.bCanopy = s.cRoof != 'O' || _Pick(iPark, 41, 0, 2) == 0;
    constexpr uint32_t kSeats[] = {0x2A5FA8u, 0x1F6B3Au, 0x9E2B25u, 0x3C3F46u, 0x1E7F8Au,
                                   0x6B3A8Eu, 0xB07A22u, 0x7A7F86u, 0x254A7Au, 0x8A1F3Fu};
    constexpr uint32_t kPadding[] = {0x1E5A2Au, 0x16325Eu, 0x2B2F36u,
                                     0x0F4A4Au, 0x5A1C1Cu, 0x1C3F1Cu};
    constexpr uint32_t kFacing[] = {0xD8D4C8u, 0x8C939Cu, 0x5E6670u, 0xB9A88Cu, 0xE6E6E6u};
    // Each range must end at its list's last index: ten seat colours, six paddings, five facings.
    s.uSeats = kSeats[_Pick(iPark, 42, 0, 9)];
    s.uPadding = kPadding[_Pick(iPark, 43, 0, 5)];
    s.uFacing = kFacing[_Pick(iPark, 44, 0, 4)];
    s.iTowers = s.cRoof != 'O' ? 0 : 4 + 2 * _Pick(iPark, 45, 0, 2);
    constexpr float kPi = 3.14159265f;
    // Left-centre or right-centre, clear of the batter's eye.
    s.fScoreboardBearing = _Pick(iPark, 46, 0, 1) != 0 ? 0.42f : kPi / 2 - 0.42f;
    constexpr float kStripes[] = {kPi / 4, 0.0f, kPi / 2, kPi / 8, 3 * kPi / 8};
    s.fStripeBearing = kStripes[_Pick(iPark, 47, 0, 4)];
    s.fStripeFeet = static_cast<float>(_Pick(iPark, 48, 12, 24));
    return s;
}

int MkGame_BackstopDistance(int iPark)
{
    return _Pick(iPark, 10, 48, 66);
}

int MkGame_SideWallDistance(int iPark)
{
    return _Pick(iPark, 11, 52, 60);
}

std::vector<uint8_t> MkGame_StadiumFile()
{
    // Stops the build if the struct's layout drifts from the record size of the file format.
    static_assert(sizeof(Stadium_tData) == STADIUMDB_RECORD_SIZE);
    std::vector<Stadium_tData> aParks;
    for (int i = 0; i < MKGAME_PARK_CNT; ++i)
        aParks.push_back(_Park(i));
    return MkDisc_RecordFile(STADIUMDB_FILE_ID, STADIUMDB_HEADER_SIZE, aParks);
}
