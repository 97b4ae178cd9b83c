/*
 * Loads the ballpark file, checks it and publishes it through one global that points straight into
 * the file image. Stadium_Init reads the bytes and hands them to StadiumDB_Adopt, which tests the
 * file's frame but not the contents of its records. Those are tested one park at a time by
 * StadiumDB_CheckForGame, which has to run before a game uses the park. The lookups return
 * pointers into the same image, so they go stale once its memory is released.
 */
#include "src/game/Stadium.h"

#include <cctype>
#include <cmath>
#include <cstring>

#include "src/core/file/RwFileSys.h"
#include "platform/kernel/Diag.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsTeamDB.h"

const char* const STADIUMDB_FILE_NAME = "STADIUMDB.BIN";

StadiumDB_tGuru StadiumDB_Guru = {nullptr, 0};

int StadiumDB_Adopt(uint8_t* pImage, uint32_t uiSize)
{
    // Has to come first: the header copy below reads a whole header from the image without a size
    // test of its own.
    if (!Stats_CheckRecordFile(STADIUMDB_FILE_NAME, pImage, uiSize, STADIUMDB_RECORD_SIZE,
                               STADIUMDB_MAX_RECORDS))
    {
        return 0;
    }
    Stats_tDBHeader header;
    // Copied rather than read in place because the image's alignment has not been tested yet.
    std::memcpy(&header, pImage, sizeof(header));
    if (header.aFileID != STADIUMDB_FILE_ID)
    {
        DIAG("%s: identifier 0x%08X is not a stadium database", STADIUMDB_FILE_NAME,
             header.aFileID);
        return 0;
    }
    if (header.nFileSize != uiSize)
    {
        DIAG("%s: header gives %u bytes, the file has %u", STADIUMDB_FILE_NAME, header.nFileSize,
             uiSize);
        return 0;
    }
    if (header.nRecordCnt < static_cast<uint32_t>(STADIUMDB_MIN_RECORDS))
    {
        DIAG("%s: %u records, at least %d needed", STADIUMDB_FILE_NAME, header.nRecordCnt,
             STADIUMDB_MIN_RECORDS);
        return 0;
    }
    // The records are used in place and hold 4-byte integers and floats. The 12-byte header and
    // the 188-byte record are both multiples of 4, so an aligned image means that every record is
    // aligned too.
    if (reinterpret_cast<uintptr_t>(pImage) % alignof(Stadium_tData) != 0)
    {
        DIAG("%s: image not aligned", STADIUMDB_FILE_NAME);
        return 0;
    }
    // Written only after the last test, so a refused image leaves the earlier database untouched.
    StadiumDB_Guru.pData = reinterpret_cast<Stadium_tData*>(pImage + STADIUMDB_HEADER_SIZE);
    StadiumDB_Guru.iRecordCnt = static_cast<int32_t>(header.nRecordCnt);
    return 1;
}

int Stadium_Init(int hDirFile)
{
    const uint32_t uiSize = ClRwFileSys::getFileInDirSize(hDirFile, STADIUMDB_FILE_NAME);
    // Tested before the read, so no more than 12 + 127 x 188 = 23888 bytes are ever requested.
    if (uiSize < STADIUMDB_HEADER_SIZE ||
        uiSize > STADIUMDB_HEADER_SIZE + uint32_t(STADIUMDB_MAX_RECORDS) * STADIUMDB_RECORD_SIZE)
    {
        DIAG("%s: missing or of unusable size (%u bytes)", STADIUMDB_FILE_NAME, uiSize);
        return 0;
    }
    auto* pImage = static_cast<uint8_t*>(
        ClRwFileSys::readAllocFileDir(hDirFile, STADIUMDB_FILE_NAME, "StadiumDB"));
    if (pImage == nullptr)
    {
        DIAG("%s: read failed", STADIUMDB_FILE_NAME);
        return 0;
    }
    return StadiumDB_Adopt(pImage, uiSize);
}

int StadiumDB_CheckForGame(int iIndex)
{
    // Without the record the game is played in the standard park (the loaders say so).
    const int iRecord = iIndex == -1 ? STADIUMDB_DEFAULT_INDEX : iIndex;
    if (StadiumDB_Guru.pData == nullptr || iRecord < 0 || iRecord >= StadiumDB_Guru.iRecordCnt)
    {
        return 1;
    }
    Stadium_tData* p = &StadiumDB_Guru.pData[iRecord];
    // Logs the field and yields 0, so a failed check can report and leave in one return. The first
    // bad field ends the check, which keeps it to one line per refused park.
    auto refuse = [&](const char* pszField, double dValue)
    {
        DIAG("%s: park %d: %s %g is out of range; the park is refused", STADIUMDB_FILE_NAME,
             iRecord, pszField, dValue);
        return 0;
    };
    // One index serves two unrelated sets of eight: the points along the outfield wall and the
    // months March to October of the wind tables.
    for (int i = 0; i < 8; ++i)
    {
        if (p->as16DIST_FROM_WALL[i] < STADIUMDB_MIN_FENCE || p->as16DIST_FROM_WALL[i] > 700)
        {
            return refuse("fence distance", p->as16DIST_FROM_WALL[i]);
        }
        if (p->as8HEIGHT_OF_WALL[i] < STADIUMDB_MIN_WALL ||
            p->as8HEIGHT_OF_WALL[i] > STADIUMDB_MAX_WALL)
        {
            return refuse("wall height", p->as8HEIGHT_OF_WALL[i]);
        }
        if (p->as8WIND_SPD[i] < 0 || p->as8WIND_SPD[i] > 60)
        {
            return refuse("wind speed", p->as8WIND_SPD[i]);
        }
        if (p->as8WIND_DIR[i] < 0 || p->as8WIND_DIR[i] > 15)
        {
            return refuse("wind direction", p->as8WIND_DIR[i]);
        }
    }
    // Negated so that a NaN, which fails every comparison, is refused as well.
    if (!(std::fabs(p->fHITTING_BALLPARK_EFFECT) <= 1.0f))
    {
        return refuse("park factor", p->fHITTING_BALLPARK_EFFECT);
    }
    if (p->s8STADIUM_FACING_DIRECTION < 0 || p->s8STADIUM_FACING_DIRECTION > 15)
    {
        return refuse("facing direction", p->s8STADIUM_FACING_DIRECTION);
    }
    // The stem names the park's archives: letters and digits, terminated inside the field.
    size_t uStem = 0;
    // The length test precedes each access, and the cast keeps negative char values away from
    // isalnum, for which they are undefined.
    while (uStem < sizeof(p->aFILE_NAME) && p->aFILE_NAME[uStem] != '\0' &&
           std::isalnum(static_cast<unsigned char>(p->aFILE_NAME[uStem])))
    {
        ++uStem;
    }
    // Refuses an empty stem, one that fills all 12 bytes without a terminator, and one stopped by
    // another character: "PARK_1" stops at 4, on the underscore. The full-length test must stand
    // before the indexing, which would otherwise read past the field. The longest accepted stem
    // has 11 characters.
    if (uStem == 0 || uStem == sizeof(p->aFILE_NAME) || p->aFILE_NAME[uStem] != '\0')
    {
        DIAG("%s: park %d: the file stem is not a terminated name of letters and digits; the "
             "park is refused",
             STADIUMDB_FILE_NAME, iRecord);
        return 0;
    }
    if (!(p->fBACKSTOP_DISTANCE >= 20.0f && p->fBACKSTOP_DISTANCE <= 200.0f))
    {
        DIAG("%s: park %d: backstop distance %g is out of range; the camera takes %g ft",
             STADIUMDB_FILE_NAME, iRecord, double(p->fBACKSTOP_DISTANCE),
             double(STADIUMDB_DEFAULT_BACKSTOP));
        // Written into the loaded record itself, so the camera reads the default and a later check
        // of the same record passes without the warning.
        p->fBACKSTOP_DISTANCE = STADIUMDB_DEFAULT_BACKSTOP;
    }
    return 1;
}

void StadiumDB_Reset()
{
    // Drops only the pointer and the count; the image memory is not released here.
    StadiumDB_Guru = {nullptr, 0};
}

Stadium_tData* StadiumDB_GetStadiumByIndex(int iIndex)
{
    if (iIndex == -1)
    {
        iIndex = STADIUMDB_DEFAULT_INDEX;
    }
    if (StadiumDB_Guru.pData == nullptr || iIndex < 0 || iIndex >= StadiumDB_Guru.iRecordCnt)
    {
        DIAG("stadium %d: no such record (%d loaded)", iIndex, StadiumDB_Guru.iRecordCnt);
        return nullptr;
    }
    return &StadiumDB_Guru.pData[iIndex];
}

int StadiumDB_GetStadiumIndexByTeam(int iTeam)
{
    const Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(iTeam);
    return pTeam != nullptr ? pTeam->s8STADIUM_INDEX : -1;
}

Stadium_tData* StadiumDB_GetStadiumByTeam(int iTeam)
{
    // Needed because the index lookup answers -1 for an unknown club, and -1 also stands for the
    // default park. Without this test a club with no record would silently get record 20.
    if (Stats_TeamDB_GetTeam(iTeam) == nullptr)
    {
        DIAG("team %d: no team record for its stadium", iTeam);
        return nullptr;
    }
    return StadiumDB_GetStadiumByIndex(StadiumDB_GetStadiumIndexByTeam(iTeam));
}

int StadiumDB_GetRecordCount()
{
    return StadiumDB_Guru.iRecordCnt;
}
