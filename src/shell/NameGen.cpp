// The random name generator: cumulative walks over the weighted name lists.

#include "src/shell/NameGen.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/kernel/Diag.h"
#include "src/core/file/RwFileSys.h"
#include "src/core/main/Rand.h"
#include "src/core/memory/Mem.h"
#include "src/stats/StatsDB.h"

namespace
{

constexpr const char* _kArchive = "STATS\\NAMES.BIN";
constexpr const char* _kFirstNames = "FIRSTNAMESDB.BIN";
constexpr const char* _kLastNames = "LASTNAMESDB.BIN";
// More names than any list is meant to hold: a larger count is a damaged file.
constexpr uint32_t _kMaxNames = 65536;

struct _tNameInfo
{
    char aName[24];
    float fFrequency;
};

// Stands for a list that was loaded but could not be read: loaded, with no entries.
_tNameInfo _emptyList[1] = {};

_tNameInfo* _pFirstNameInfo = nullptr;
_tNameInfo* _pLastNameInfo = nullptr;
int _iNumFirstNames = 0;
int _iNumLastNames = 0;
float _fNormalizeFirstName = 0.0f;
float _fNormalizeLastName = 0.0f;
// Scopes opened by loads and not yet closed.
int _nLoadScopes = 0;
// A failed list has been reported; a list read again clears it, so a fault is told once.
bool _bReported = false;

void _Report(const char* pszMember, const char* pszWhy)
{
    if (_bReported)
        return;
    _bReported = true;
    DIAG("names: %s of %s %s; names are \"Player\" and the id", pszMember, _kArchive, pszWhy);
}

// A record's name, never read past its 16 bytes.
void _CopyName(char* pOut, size_t nOut, const uint8_t* pRecord)
{
    char aName[NAMEGEN_NAME_BYTES + 1];
    std::memcpy(aName, pRecord, NAMEGEN_NAME_BYTES);
    aName[NAMEGEN_NAME_BYTES] = '\0';
    std::snprintf(pOut, nOut, "%s", aName);
}

// A weight that cannot count (negative, infinite, not a number) counts as 0.
float _Weight(const uint8_t* pRecord)
{
    float f;
    std::memcpy(&f, pRecord + NAMEGEN_NAME_BYTES, sizeof(f));
    return std::isfinite(f) && f > 0.0f ? f : 0.0f;
}

// Reads a member whole into a "Names File" block of the active heap and checks its record count
// against its size; answers the records and their count, or null (reported).
const uint8_t* _ReadMember(int hDir, const char* pszMember, int* pnRecords)
{
    *pnRecords = 0;
    const uint32_t uSize = ClRwFileSys::getFileInDirSize(hDir, pszMember);
    if (uSize == 0)
    {
        _Report(pszMember, "is missing or empty");
        return nullptr;
    }
    auto* pFile = static_cast<uint8_t*>(Mem_Alloc("Names File", uSize));
    if (pFile == nullptr || !ClRwFileSys::readFileFromDir(hDir, pszMember, pFile, uSize))
    {
        _Report(pszMember, "cannot be read");
        return nullptr;
    }
    // The count must describe the member exactly: a longer count would read past it.
    uint32_t nCount = 0;
    if (uSize >= STATS_DB_HEADER_SIZE)
        std::memcpy(&nCount, pFile + 8, sizeof(nCount));
    if (uSize < STATS_DB_HEADER_SIZE || nCount > _kMaxNames ||
        uSize != STATS_DB_HEADER_SIZE + nCount * uint32_t(NAMEGEN_RECORD_SIZE))
    {
        _Report(pszMember, "has a record count that does not fit its size");
        return nullptr;
    }
    if (nCount == 0)
    {
        _Report(pszMember, "holds no names");
        return nullptr;
    }
    *pnRecords = int(nCount);
    return pFile + STATS_DB_HEADER_SIZE;
}

void _LoadList(int hDir, const char* pszMember, _tNameInfo** ppInfo, int* pnNames, float* pfNorm)
{
    *ppInfo = _emptyList;
    *pnNames = 0;
    int nRecords = 0;
    const uint8_t* pRecords = hDir != 0 ? _ReadMember(hDir, pszMember, &nRecords) : nullptr;
    if (pRecords == nullptr)
        return;
    auto* pInfo = static_cast<_tNameInfo*>(Mem_Alloc("Name DB", sizeof(_tNameInfo) * nRecords));
    if (pInfo == nullptr)
    {
        _Report(pszMember, "has no room");
        return;
    }
    std::memset(pInfo, 0, sizeof(_tNameInfo) * nRecords);
    for (int i = 0; i < nRecords; ++i)
    {
        const uint8_t* pRecord = pRecords + size_t(i) * NAMEGEN_RECORD_SIZE;
        _CopyName(pInfo[i].aName, sizeof(pInfo[i].aName), pRecord);
        pInfo[i].fFrequency = _Weight(pRecord);
        *pfNorm += pInfo[i].fFrequency;
    }
    *ppInfo = pInfo;
    *pnNames = nRecords;
}

// The loaded list's pick: the first entry whose running total reaches the fraction of the
// list's total, else the last. False for a list without entries.
bool _PickLoaded(const _tNameInfo* pInfo, int nNames, float fNorm, float fFreq, char* pOut,
                 size_t nOut)
{
    if (nNames <= 0)
        return false;
    const float fTarget = fFreq * fNorm;
    float fRunning = 0.0f;
    int iPick = nNames - 1;
    for (int i = 0; i < nNames; ++i)
    {
        fRunning += pInfo[i].fFrequency;
        if (fRunning >= fTarget)
        {
            iPick = i;
            break;
        }
    }
    std::snprintf(pOut, nOut, "%s", pInfo[iPick].aName);
    return true;
}

// The file's pick, in a scope of its own: the target is the fraction itself, not scaled by the
// list's total. False (reported) when the member cannot be had.
bool _PickFromFile(const char* pszMember, float fFreq, char* pOut, size_t nOut)
{
    if (Mem_pActiveHeap == nullptr)
    {
        _Report(pszMember, "has no heap to be read into");
        return false;
    }
    if (Mem_PushHeapFunc() < 0)
    {
        _Report(pszMember, "has no heap mark left");
        return false;
    }
    const int hDir = ClRwFileSys::openDirFile(_kArchive, 0, 0);
    bool bPicked = false;
    if (hDir == 0)
        _Report(pszMember, "cannot be opened");
    else
    {
        int nRecords = 0;
        const uint8_t* pRecords = _ReadMember(hDir, pszMember, &nRecords);
        if (pRecords != nullptr)
        {
            float fRunning = 0.0f;
            int iPick = nRecords - 1;
            for (int i = 0; i < nRecords; ++i)
            {
                fRunning += _Weight(pRecords + size_t(i) * NAMEGEN_RECORD_SIZE);
                if (fRunning >= fFreq)
                {
                    iPick = i;
                    break;
                }
            }
            _CopyName(pOut, nOut, pRecords + size_t(iPick) * NAMEGEN_RECORD_SIZE);
            bPicked = true;
        }
        ClRwFileSys::closeDirFile(hDir, 0);
    }
    Mem_PopHeapFunc(-1);
    return bPicked;
}

bool _GenerateName(bool bFirst, char* pOut, size_t nOut, float fFreq)
{
    const _tNameInfo* pInfo = bFirst ? _pFirstNameInfo : _pLastNameInfo;
    if (pInfo != nullptr)
        return bFirst ? _PickLoaded(pInfo, _iNumFirstNames, _fNormalizeFirstName, fFreq, pOut, nOut)
                      : _PickLoaded(pInfo, _iNumLastNames, _fNormalizeLastName, fFreq, pOut, nOut);
    return _PickFromFile(bFirst ? _kFirstNames : _kLastNames, fFreq, pOut, nOut);
}

bool _GenerateFirstName(char* aFirstName, size_t nOut, float fFreq)
{
    return _GenerateName(true, aFirstName, nOut, fFreq);
}

bool _GenerateLastName(char* aLastName, size_t nOut, float fFreq)
{
    return _GenerateName(false, aLastName, nOut, fFreq);
}

// The text cut to the field, terminator included.
void _CopyCut(char* pOut, size_t nOut, const char* psz)
{
    const size_t n = std::min(std::strlen(psz), nOut - 1);
    std::memcpy(pOut, psz, n);
    pOut[n] = '\0';
}

float _Fraction()
{
    return static_cast<float>(Rand_rand()) / 2147483648.0f;
}

}  // namespace

void NameGen_LoadNames()
{
    _fNormalizeFirstName = 0.0f;
    _fNormalizeLastName = 0.0f;
    if (Mem_pActiveHeap != nullptr && Mem_PushHeapFunc() >= 0)
    {
        ++_nLoadScopes;
        _bReported = false;  // each load tells its own fault once
        const int hDir = ClRwFileSys::openDirFile(_kArchive, 0, 0);
        if (hDir == 0)
            _Report(_kFirstNames, "cannot be opened");
        _LoadList(hDir, _kFirstNames, &_pFirstNameInfo, &_iNumFirstNames, &_fNormalizeFirstName);
        _LoadList(hDir, _kLastNames, &_pLastNameInfo, &_iNumLastNames, &_fNormalizeLastName);
        if (hDir != 0)
            ClRwFileSys::closeDirFile(hDir, 0);
    }
    else
    {
        _Report(_kFirstNames, "has no heap to be read into");
        _pFirstNameInfo = _pLastNameInfo = _emptyList;
        _iNumFirstNames = _iNumLastNames = 0;
    }
    Rand_srand(psGetRandomSeed());
}

void NameGen_CloseNames()
{
    if (_nLoadScopes > 0)
    {
        --_nLoadScopes;
        Mem_PopHeapFunc(-1);
    }
    _pFirstNameInfo = nullptr;
    _pLastNameInfo = nullptr;
}

void NameGen_MakeNewPlayerName(Stats_tDBForm* pStats)
{
    if (pStats == nullptr)
        return;
    // 1, 2.
    const float fFirst = _Fraction();
    const float fLast = _Fraction();
    char aFirstName[64], aLastName[64];
    const bool bFirst = _GenerateFirstName(aFirstName, sizeof(aFirstName), fFirst);
    const bool bLast = bFirst && _GenerateLastName(aLastName, sizeof(aLastName), fLast);
    if (bFirst && bLast)
        _bReported = false;
    else
    {
        std::snprintf(aFirstName, sizeof(aFirstName), "%s", "Player");
        std::snprintf(aLastName, sizeof(aLastName), "%d", pStats->s16GENERAL_ID);
    }
    // 3.
    char aText[160];
    std::snprintf(aText, sizeof(aText), "%s %s", aFirstName, aLastName);
    _CopyCut(pStats->aGEN_NAME, sizeof(pStats->aGEN_NAME), aText);
    // 4. The initial form: the first letter and a point, or the name up to its second point.
    char aInitial[64];
    std::snprintf(aInitial, sizeof(aInitial), "%s", aFirstName);
    if (aInitial[0] != '\0')
    {
        int nPoints = 0, iStop = 1;
        for (; aInitial[iStop] != '\0'; ++iStop)
            if (aInitial[iStop] == '.' && ++nPoints == 2)
                break;
        aInitial[nPoints == 0 ? 1 : iStop] = '\0';
    }
    std::strncat(aInitial, ".", sizeof(aInitial) - std::strlen(aInitial) - 1);
    // 5.
    std::snprintf(aText, sizeof(aText), "%s %s", aInitial, aLastName);
    _CopyCut(pStats->aGEN_INITIAL_, sizeof(pStats->aGEN_INITIAL_), aText);
    // 6.
    for (char* p = aLastName; *p != '\0'; ++p)
        *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    _CopyCut(pStats->aGEN_BACK_PRINT_UNIFORM, sizeof(pStats->aGEN_BACK_PRINT_UNIFORM), aLastName);
    // 7.
    pStats->s16GEN_PICTURE_INDEX = 0;
}
