// The movie file's blocks, tables, markers and names. The file comes from the disc: every
// offset, count and string is checked against the buffer's bounds before it is followed.

#include "src/movie/DMVFile.h"

#include <cstring>

#include "platform/kernel/Diag.h"
#include "platform/kernel/LittleEndian.h"

namespace
{

// The movie a null pMovie stands for wherever _Movie is called; DMV_StringToSymbol reads it
// directly. The pointer is only borrowed, so whoever owns the record must set another or null
// before the record goes away.
DMV_tMovieFile* _pCurrent = nullptr;

constexpr uint32_t kHeaderBytes = sizeof(DMV_MovieBlockHeader);
// Eight u32 fields, so 32 bytes: a main block with less data is refused before its fields are
// read.
constexpr uint32_t kMainBytes = 4 * DMV_TABLE_Count;
constexpr uint32_t kMarkerBytes = 6;
constexpr uint32_t kKeyBytes = 8;

// The program's table gets its keys once, the first time a name is looked up (a movie start
// resolves its names first).
bool _bProgramKeys = false;

// Fills the key of each row up to the one with a null strName. The flag spares later lookups from
// hashing the whole table again.
void _BuildProgramKeys()
{
    if (_bProgramKeys)
        return;
    for (int i = 0; _aDMVInternalSymbolTable[i].strName != nullptr; ++i)
        _aDMVInternalSymbolTable[i].key = DMV_SymbolKey(_aDMVInternalSymbolTable[i].strName);
    _bProgramKeys = true;
}

// The key is a cheap filter that keeps strcmp to the few rows that can match. It can't decide
// alone: "abcd" and "abdc" share length, byte sum and first two characters, hence the same key.
int _ProgramSymbol(const char* pText, uint32_t key)
{
    _BuildProgramKeys();
    // Row 0 is Null: no name maps onto it.
    for (int i = 1; _aDMVInternalSymbolTable[i].strName != nullptr; ++i)
        if (_aDMVInternalSymbolTable[i].key == key &&
            std::strcmp(_aDMVInternalSymbolTable[i].strName, pText) == 0)
            return _aDMVInternalSymbolTable[i].symValue;
    return dmvsym_Null;
}

// The answer is still null when no current movie is set, so callers test it again.
DMV_tMovieFile* _Movie(DMV_tMovieFile* pMovie)
{
    return pMovie != nullptr ? pMovie : _pCurrent;
}

// The NUL-terminated string at uiOffset when it ends inside the file, else null.
const char* _StringAt(const DMV_tMovieFile* pMovie, uint32_t uiOffset)
{
    // Must come before the subtraction below, which would wrap for an offset past the end.
    if (uiOffset >= pMovie->uiSize)
        return nullptr;
    const uint8_t* p = pMovie->pBuffer + uiOffset;
    // The search is limited to the bytes left in the file; callers run strlen and strcmp on the
    // answer and rely on a terminator being there.
    if (std::memchr(p, 0, pMovie->uiSize - uiOffset) == nullptr)
        return nullptr;
    return reinterpret_cast<const char*>(p);
}

// Walks the names: records their offsets and answers how many the table holds (also those past
// the limit), stopping at the empty name or at the file's end.
int _WalkNames(DMV_tMovieFile* pMovie)
{
    // Offsets are stored relative to this table and from index 1, as name number 0 means no name.
    // A table holding "ab" then "c" gives auiNameOffset[1] = 0 and auiNameOffset[2] = 3.
    const uint32_t uiTable = pMovie->auiTable[DMV_TABLE_symbolTable];
    uint32_t at = uiTable;
    int n = 0;
    while (at < pMovie->uiSize && pMovie->pBuffer[at] != 0)
    {
        const char* p = _StringAt(pMovie, at);
        if (p == nullptr)
            break;  // a name cut by the file's end is not a name
        ++n;
        // Counting goes on past the limit so that the caller can report the full number, but the
        // array has no slots beyond it.
        if (n <= DMV_kMaxMovieNames)
            pMovie->auiNameOffset[n] = at - uiTable;
        at += uint32_t(std::strlen(p)) + 1;
    }
    return n;
}

}  // namespace

// Must give the same value as the keys stored in movie files, because DMV_StringToSymbol compares
// the two. For "ab" the length is 2, the sum 97 + 98 = 0xC3 and the characters 0x61 and 0x62, so
// the key is 0x02C36162. An empty name gives 0.
uint32_t DMV_SymbolKey(const char* pName)
{
    const size_t len = std::strlen(pName);
    uint32_t sum = 0;
    for (size_t i = 0; i < len; ++i)
        sum += uint8_t(pName[i]);
    // Plain ASCII: the first two characters as signed bytes; a one-character name's second is
    // its terminator.
    const int32_t s0 = int8_t(pName[0]);
    // An empty name has no byte after its terminator to read.
    const int32_t s1 = len > 0 ? int8_t(pName[1]) : 0;
    // The parts are added, not or-ed: a negative character, such as byte 0xE9 read as -23, borrows
    // from the fields above it, and or-ing would give another key. Length and sum keep their low 8
    // bits only, so a length of 300 counts as 44.
    return (uint32_t(len & 0xFF) << 24) + ((sum & 0xFF) << 16) + uint32_t(s0 * 256) + uint32_t(s1);
}

const uint8_t* DMV_FindMovieBlock(const char* pName, const uint8_t* pBuffer, size_t uiSize,
                                  uint32_t* pBlockBytes)
{
    if (pBuffer == nullptr || pName == nullptr)
        return nullptr;
    size_t at = 0;
    // The subtraction can't wrap, since a step is taken only after the block is known to fit in
    // the bytes left.
    while (uiSize - at >= kHeaderBytes)
    {
        const uint32_t uiBlock = Le_Read32(pBuffer + at);
        // The lower limit also guarantees that each step moves forward by at least a header, so
        // the walk ends.
        if (uiBlock < kHeaderBytes || uiBlock > uiSize - at)
            return nullptr;  // size 0 ends the chain; a broken size ends it too
        const char* pBlockName = reinterpret_cast<const char*>(pBuffer + at + 4);
        // A name field filling all 32 bytes has no terminator and matches nothing; the bound keeps
        // strcmp inside the field.
        const size_t nameLen = strnlen(pBlockName, 32);
        if (nameLen < 32 && std::strcmp(pBlockName, pName) == 0)
        {
            // A blockSize of 68 leaves 32 bytes of data. Nothing is written when no block matches,
            // so callers preset their variable.
            if (pBlockBytes != nullptr)
                *pBlockBytes = uiBlock - kHeaderBytes;
            return pBuffer + at + kHeaderBytes;
        }
        at += uiBlock;
    }
    return nullptr;
}

int DMV_GetTextureNames(const uint8_t* pBuffer, size_t uiSize, const char** pNameList)
{
    uint32_t uiBytes = 0;
    const uint8_t* p = DMV_FindMovieBlock("TEXTURE NAMES", pBuffer, uiSize, &uiBytes);
    // Set before the early return, so a missing block hands back a null list.
    if (pNameList != nullptr)
        *pNameList = reinterpret_cast<const char*>(p);
    if (p == nullptr)
        return 0;
    int n = 0;
    uint32_t at = 0;
    while (at < uiBytes && p[at] != 0)
    {
        // Limited to the block, not the file, so a name can't run on into the next block.
        const void* pNul = std::memchr(p + at, 0, uiBytes - at);
        if (pNul == nullptr)
            break;
        ++n;
        at = uint32_t(static_cast<const uint8_t*>(pNul) - p) + 1;
    }
    return n;
}

const char* DMV_GetTextureName(const uint8_t* pBuffer, size_t uiSize, int n)
{
    const char* p = nullptr;
    const int count = DMV_GetTextureNames(pBuffer, uiSize, &p);
    if (n < 0 || n >= count)
        return nullptr;
    // Stepping with strlen is bounded here because the count covers only names whose terminator
    // lies inside the block.
    for (int i = 0; i < n; ++i)
        p += std::strlen(p) + 1;
    return p;
}

// Changes the list in place, so a second call on the same entries adds the base again.
int DMV_ResolveAddresses(uint32_t* pOffsetList, uint32_t uiBase, int uiCount, const uint32_t* pEnd)
{
    int n = 0;
    for (uint32_t* p = pOffsetList; p < pEnd; ++p)
    {
        // Without a count the first entry is taken even when it is 0. With base 100, {8, 0, 12}
        // becomes {108, 0, 12} and answers 1, while {0, 8, 0} becomes {100, 108, 0} and answers 2.
        // The zero test reads the entry before the base is added.
        if (uiCount > 0 ? n >= uiCount : (n > 0 && *p == 0))
            break;
        *p += uiBase;
        ++n;
    }
    return n;
}

// Builds the record in a local and copies it out only after the last check, so a refused file
// leaves pMovie zeroed. The buffer is borrowed and must outlive the record. The symbol map stays
// zero until DMV_ResolveSymbols runs.
int DMV_OpenMovieFile(DMV_tMovieFile* pMovie, const char* pName, const uint8_t* pBuffer,
                      size_t uiSize)
{
    std::memset(pMovie, 0, sizeof *pMovie);
    // Sizes and offsets are kept in 32 bits; a larger size would be cut by the conversion below.
    if (uiSize > UINT32_MAX)
    {
        DIAG("movie %s: a file of %zu bytes is not a movie", pName, uiSize);
        return 0;
    }
    uint32_t uiBytes = 0;
    const uint8_t* pMain = DMV_FindMovieBlock(pName, pBuffer, uiSize, &uiBytes);
    if (pMain == nullptr || uiBytes < kMainBytes)
    {
        DIAG("movie %s: no main block", pName);
        return 0;
    }
    DMV_tMovieFile m{};
    m.pBuffer = pBuffer;
    m.uiSize = uint32_t(uiSize);
    m.uiMain = uint32_t(pMain - pBuffer);
    for (int i = 0; i < DMV_TABLE_Count; ++i)
    {
        m.auiTable[i] = Le_Read32(pMain + 4 * i);
        // Later code subtracts table offsets from uiSize without testing again, which relies on
        // every table starting inside the file.
        if (m.auiTable[i] >= m.uiSize)
        {
            DIAG("movie %s: table %d at %u lies outside the file's %u bytes", pName, i,
                 m.auiTable[i], m.uiSize);
            return 0;
        }
    }
    // Characters: dense ids up to the first 0 entry (or the file's end); each a record inside
    // the file with room for its header.
    for (uint32_t at = m.auiTable[DMV_TABLE_RLEAddressTable]; m.uiSize - at >= 4; at += 4)
    {
        const uint32_t uiRecord = Le_Read32(pBuffer + at);
        if (uiRecord == 0)
            break;
        if (uiRecord >= m.uiSize)
        {
            DIAG("movie %s: character %d at %u lies outside the file", pName, m.scoreCount,
                 uiRecord);
            return 0;
        }
        // The count doubles as the id limit in DMV_GetRLEFromTagID, which then follows entries
        // without checking them again.
        ++m.scoreCount;
    }
    if (m.scoreCount == 0)
    {
        DIAG("movie %s: no main timeline", pName);
        return 0;
    }
    // Markers from record 1 to the first with no name (or the file's end).
    for (uint32_t at = m.auiTable[DMV_TABLE_markerTable] + kMarkerBytes;
         at < m.uiSize && m.uiSize - at >= kMarkerBytes && Le_Read16(pBuffer + at + 2) != 0;
         at += kMarkerBytes)
        ++m.markerCount;
    // The copy comes before the name walk, which reads the buffer and table offsets through
    // pMovie.
    std::memcpy(pMovie, &m, sizeof m);
    const int iNames = _WalkNames(pMovie);
    pMovie->iNameCount = iNames < DMV_kMaxMovieNames ? iNames : DMV_kMaxMovieNames;
    if (iNames > DMV_kMaxMovieNames)
        DIAG("movie %s: %d names; those past %d get no symbol", pName, iNames, DMV_kMaxMovieNames);
    return 1;
}

void DMV_SetCurrentMovieFile(DMV_tMovieFile* pMovie)
{
    _pCurrent = pMovie;
}

DMV_tMovieFile* DMV_GetCurrentMovieFile()
{
    return _pCurrent;
}

// A null movie is not replaced by the current one here. The buffer test covers a record left empty
// by a failed open.
const uint8_t* DMV_TableAddress(const DMV_tMovieFile* pMovie, DMV_eMovieTable table)
{
    if (pMovie == nullptr || pMovie->pBuffer == nullptr || table < 0 || table >= DMV_TABLE_Count)
        return nullptr;
    return pMovie->pBuffer + pMovie->auiTable[table];
}

const uint8_t* DMV_GetRLEFromTagID(DMV_tMovieFile* pMovie, int iTagID)
{
    pMovie = _Movie(pMovie);
    if (pMovie == nullptr || iTagID < 0 || iTagID >= pMovie->scoreCount)
        return nullptr;
    const uint32_t at = pMovie->auiTable[DMV_TABLE_RLEAddressTable] + 4 * uint32_t(iTagID);
    return pMovie->pBuffer + Le_Read32(pMovie->pBuffer + at);
}

// Record 0 is never answered, and pRecord is left as it was on false. Callers scan from 1 until
// false comes back.
bool DMV_GetMarker(const DMV_tMovieFile* pMovie, int i, markerTableRecord* pRecord)
{
    if (pMovie == nullptr || i < 1 || i > pMovie->markerCount)
        return false;
    const uint8_t* p =
        pMovie->pBuffer + pMovie->auiTable[DMV_TABLE_markerTable] + kMarkerBytes * uint32_t(i);
    pRecord->frameNumber = int16_t(Le_Read16(p));
    pRecord->name = int16_t(Le_Read16(p + 2));
    pRecord->iScoreTag = int16_t(Le_Read16(p + 4));
    return true;
}

// A nameValue of 0 never matches; otherwise it would find markers whose name number has no symbol.
int DMV_MarkerToFrame(DMV_tMovieFile* pMovie, int nameValue, int iScoreTag)
{
    pMovie = _Movie(pMovie);
    markerTableRecord r;
    for (int i = 1; pMovie != nullptr && DMV_GetMarker(pMovie, i, &r); ++i)
        if (r.iScoreTag == iScoreTag && DMV_IDToSymValue(pMovie, r.name) == nameValue &&
            nameValue != 0)
            return r.frameNumber;
    return 0;
}

int DMV_FrameLabel(DMV_tMovieFile* pMovie, int frame, int iScoreTag)
{
    pMovie = _Movie(pMovie);
    markerTableRecord r;
    // The first marker on the frame decides, even when its name resolves to 0.
    for (int i = 1; pMovie != nullptr && DMV_GetMarker(pMovie, i, &r); ++i)
        if (r.frameNumber == frame && r.iScoreTag == iScoreTag)
            return DMV_IDToSymValue(pMovie, r.name);
    return 0;
}

const char* DMV_MovieName(const DMV_tMovieFile* pMovie, int i)
{
    if (pMovie == nullptr || i < 1 || i > pMovie->iNameCount)
        return nullptr;
    return _StringAt(pMovie, pMovie->auiTable[DMV_TABLE_symbolTable] + pMovie->auiNameOffset[i]);
}

// Has to run before symbols are asked for, and after DMV_OpenMovieFile has recorded the names.
// Running it again rebuilds the same map.
void DMV_ResolveSymbols(DMV_tMovieFile* pMovie)
{
    pMovie = _Movie(pMovie);
    if (pMovie == nullptr)
        return;
    pMovie->aSymbolMap[0] = 0;
    int next = dmvSymTableLength;
    for (int i = 1; i <= pMovie->iNameCount; ++i)
    {
        const char* pName = DMV_MovieName(pMovie, i);
        const int known = _ProgramSymbol(pName, DMV_SymbolKey(pName));
        // The counter moves only for names the program lacks. If just the second of three names is
        // known, the first gets dmvSymTableLength and the third dmvSymTableLength + 1. Such values
        // depend on the movie's name order, so they mean nothing in another movie.
        pMovie->aSymbolMap[i] = uint16_t(known != dmvsym_Null ? known : next++);
    }
    pMovie->iExternalSymbolCount = pMovie->iNameCount;
}

int DMV_IDToSymValue(DMV_tMovieFile* pMovie, int iSymbInx)
{
    pMovie = _Movie(pMovie);
    if (pMovie == nullptr || iSymbInx < 1 || iSymbInx > pMovie->iNameCount)
        return 0;
    return pMovie->aSymbolMap[iSymbInx];
}

int DMV_ResolveSymbol2(const char* pText)
{
    return pText != nullptr ? _ProgramSymbol(pText, DMV_SymbolKey(pText)) : 0;
}

// Searches the key table stored in the file, whose row i belongs to name number i; that is why i
// can index aSymbolMap directly.
int DMV_StringToSymbol(const char* pText)
{
    if (pText == nullptr)
        return 0;
    const uint32_t key = DMV_SymbolKey(pText);
    const DMV_tMovieFile* pMovie = _pCurrent;
    if (pMovie != nullptr)
    {
        const uint32_t uiTable = pMovie->auiTable[DMV_TABLE_symbolTable];
        uint32_t at = pMovie->auiTable[DMV_TABLE_symbolKeyTable];
        for (int i = 1; i <= pMovie->iNameCount && pMovie->uiSize - at >= kKeyBytes;
             ++i, at += kKeyBytes)
        {
            const uint32_t rowKey = Le_Read32(pMovie->pBuffer + at);
            if (rowKey == 0)
                break;
            if (rowKey != key)
                continue;
            const uint32_t uiOffset = Le_Read32(pMovie->pBuffer + at + 4);
            // Comparing with the room after the table keeps the sum of both offsets from wrapping.
            const char* pName = uiOffset < pMovie->uiSize - uiTable
                                    ? _StringAt(pMovie, uiTable + uiOffset)
                                    : nullptr;
            // Equal keys are not proof of equal names, so a mismatch goes on to the next row.
            if (pName != nullptr && std::strcmp(pName, pText) == 0)
                return pMovie->aSymbolMap[i];
        }
    }
    return _ProgramSymbol(pText, key);
}
