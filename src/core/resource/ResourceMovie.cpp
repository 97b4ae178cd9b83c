// Movie resources: the movie binary and its texture dictionary, streamed from the disc through
// one 2 MiB buffer.

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/rw/RwEngine.h"
#include "platform/rw/RwTexture.h"
#include "src/core/file/RwFileSys.h"
#include "platform/kernel/Diag.h"
#include "src/core/memory/Mem.h"
#include "src/core/resource/MovieStream.h"
#include "src/core/resource/Resource.h"
#include "src/stream/PluginStream.h"
#include "src/stream/Stream.h"
#include "src/stream/StreamTextures.h"
#include "platform/kernel/LittleEndian.h"

void Resource_DestroyDictionary(RwTexDictionary* pDictionary);

namespace
{

constexpr char kMovieMember[] = "mvdata.bin";
constexpr uint32_t kSector = CLRWFILESYS_SECTOR;

uint32_t _RoundUp(uint32_t u)
{
    return (u + kSector - 1) / kSector * kSector;
}

// ---- the dictionary stream ----------------------------------------------------------------
// A dictionary file is {0x16 header, struct {texture count}, per texture a native texture chunk
// (0x15) followed by its extension chunk (3), the dictionary's extension chunk}. A texture with its
// extension is a "unit"; a unit that crosses the end of a piece is carried, whole, in a buffer of
// the kit's allocator and completed from the next piece (its size is known only once both
// headers are in, so the buffer grows).

struct _tDictStream
{
    bool bActive;  // a dictionary is under construction
    RwTexDictionary* pDictionary;
    uint32_t uiTextures;       // count from the struct
    uint32_t uiRead;           // textures added
    uint32_t uiMemberBytes;    // bytes of the whole file (0: unknown)
    uint8_t* pCarry;           // the unit under way, from earlier pieces
    uint32_t uiCarry;          // its bytes so far
    uint32_t uiCarryCapacity;  // the buffer's size
};

_tDictStream _dict;

bool _HeaderVersionOk(const uint8_t* pHeader)
{
    RwUInt32 uiVersion = 0, uiBuild = 0;
    _rwStreamUnpackLibraryStamp(Le_Read32(pHeader + 8), &uiVersion, &uiBuild);
    return _rwStreamVersionAccepted(uiVersion);
}

void _Reset()
{
    if (_dict.pCarry != nullptr)
    {
        RwFree(_dict.pCarry);
    }
    _dict = _tDictStream{};
}

RwTexDictionary* _Abort(const char* pszWhy)
{
    DIAG("resource: movie dictionary broken (%s); the movie has no textures", pszWhy);
    if (_dict.pDictionary != nullptr)
    {
        Resource_DestroyDictionary(_dict.pDictionary);
    }
    _Reset();
    return nullptr;
}

// How many bytes the unit starting at pUnit needs: enough to read the next header it lacks, or
// the whole unit once both headers are in. False for a header that is not what it must be, or a
// size beyond the file.
bool _UnitNeed(const uint8_t* pUnit, uint32_t uiHave, bool bTexture, uint64_t* pNeed)
{
    const uint64_t uiLimit = _dict.uiMemberBytes != 0 ? _dict.uiMemberBytes : UINT32_MAX;
    if (uiHave < rwCHUNKHEADERSIZE)
    {
        *pNeed = rwCHUNKHEADERSIZE;
        return true;
    }
    const uint32_t uiType = Le_Read32(pUnit);
    const uint64_t uiBody = Le_Read32(pUnit + 4);
    if (uiType != (bTexture ? rwID_TEXTURENATIVE : rwID_EXTENSION) || !_HeaderVersionOk(pUnit) ||
        rwCHUNKHEADERSIZE + uiBody > uiLimit)
    {
        return false;
    }
    if (!bTexture)
    {
        *pNeed = rwCHUNKHEADERSIZE + uiBody;
        return true;
    }
    const uint64_t uiSecond = rwCHUNKHEADERSIZE + uiBody;
    if (uiHave < uiSecond + rwCHUNKHEADERSIZE)
    {
        *pNeed = uiSecond + rwCHUNKHEADERSIZE;
        return true;
    }
    const uint8_t* pExt = pUnit + uiSecond;
    const uint64_t uiExtBody = Le_Read32(pExt + 4);
    if (Le_Read32(pExt) != rwID_EXTENSION || !_HeaderVersionOk(pExt) ||
        uiSecond + rwCHUNKHEADERSIZE + uiExtBody > uiLimit)
    {
        return false;
    }
    *pNeed = uiSecond + rwCHUNKHEADERSIZE + uiExtBody;
    return true;
}

// Reads one complete unit: a texture into the dictionary, or the dictionary's extension.
bool _ReadUnit(uint8_t* pUnit, uint32_t uiSize, bool bTexture)
{
    RwMemory mem{pUnit, uiSize};
    RwStream* pStream = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMREAD, &mem);
    if (pStream == nullptr)
    {
        return false;
    }
    bool bOk = false;
    if (bTexture)
    {
        RwUInt32 uiLength = 0;
        RwTexture* pTexture = nullptr;
        if (RwStreamFindChunk(pStream, rwID_TEXTURENATIVE, &uiLength, nullptr) &&
            SkyNativeTextureRead(pStream, &pTexture, RwInt32(uiLength)) && pTexture != nullptr)
        {
            if (_rwPluginRegistryReadDataChunks(_rwPluginRegistryOf(rwPLUGINKIND_TEXTURE), pStream,
                                                pTexture) != nullptr)
            {
                RwTexDictionaryAddTexture(_dict.pDictionary, pTexture);
                bOk = true;
            }
            else
            {
                RwTextureDestroy(pTexture);
            }
        }
    }
    else
    {
        bOk = _rwPluginRegistryReadDataChunks(_rwPluginRegistryOf(rwPLUGINKIND_TEXDICTIONARY),
                                              pStream, _dict.pDictionary) != nullptr;
    }
    RwStreamClose(pStream, nullptr);
    return bOk;
}

bool _CarryAppend(const uint8_t* pBytes, uint32_t uiCount, uint64_t uiNeed)
{
    if (uiNeed > _dict.uiCarryCapacity)
    {
        auto* pNew = static_cast<uint8_t*>(RwMalloc(size_t(uiNeed)));
        if (pNew == nullptr)
        {
            return false;
        }
        if (_dict.uiCarry != 0)
        {
            std::memcpy(pNew, _dict.pCarry, _dict.uiCarry);
        }
        if (_dict.pCarry != nullptr)
        {
            RwFree(_dict.pCarry);
        }
        _dict.pCarry = pNew;
        _dict.uiCarryCapacity = uint32_t(uiNeed);
    }
    std::memcpy(_dict.pCarry + _dict.uiCarry, pBytes, uiCount);
    _dict.uiCarry += uiCount;
    return true;
}

}  // namespace

RwTexDictionary* StreamRwTexDictionaryFromMemChunk(void* txdChunk, int chunkSize, int bIsFirstTime,
                                                   uint32_t uiMemberBytes)
{
    auto* pPiece = static_cast<uint8_t*>(txdChunk);
    if (pPiece == nullptr || chunkSize <= 0)
    {
        return bIsFirstTime ? nullptr : _Abort("empty piece");
    }
    const uint8_t* pEnd = pPiece + chunkSize;
    const uint8_t* p = pPiece;
    if (bIsFirstTime)
    {
        _Reset();
        _dict.uiMemberBytes = uiMemberBytes;
        // The dictionary's header and its struct with the texture count.
        if (chunkSize < int(2 * rwCHUNKHEADERSIZE + 4) || Le_Read32(p) != rwID_TEXDICTIONARY ||
            !_HeaderVersionOk(p) || Le_Read32(p + 12) != rwID_STRUCT || !_HeaderVersionOk(p + 12) ||
            Le_Read32(p + 16) < 4 ||
            Le_Read32(p + 16) > uint32_t(chunkSize) - 2 * rwCHUNKHEADERSIZE)
        {
            DIAG("resource: movie dictionary broken (no dictionary header)");
            return nullptr;
        }
        _dict.uiTextures = Le_Read32(p + 24);
        // Every texture takes at least its two chunk headers.
        if (uiMemberBytes != 0 &&
            uint64_t(_dict.uiTextures) * 2 * rwCHUNKHEADERSIZE > uiMemberBytes)
        {
            return _Abort("texture count beyond the file");
        }
        _dict.pDictionary = RwTexDictionaryCreate();
        if (_dict.pDictionary == nullptr)
        {
            return _Abort("no dictionary");
        }
        _dict.bActive = true;
        p += 2 * rwCHUNKHEADERSIZE + Le_Read32(p + 16);
    }
    else if (!_dict.bActive)
    {
        return nullptr;
    }

    for (;;)
    {
        const bool bTexture = _dict.uiRead < _dict.uiTextures;
        const bool bCarried = _dict.uiCarry != 0;
        // Complete a carried unit from this piece first, as far as it needs.
        uint64_t uiNeed = 0;
        for (;;)
        {
            const uint8_t* pUnit = bCarried ? _dict.pCarry : p;
            const uint32_t uiHave = bCarried ? _dict.uiCarry : uint32_t(pEnd - p);
            if (!_UnitNeed(pUnit, uiHave, bTexture, &uiNeed))
            {
                return _Abort(bTexture ? "bad texture chunk" : "bad dictionary extension");
            }
            if (uiNeed <= uiHave || !bCarried)
            {
                break;
            }
            const uint32_t uiTake =
                uint32_t(std::min<uint64_t>(uiNeed - uiHave, uint64_t(pEnd - p)));
            if (uiTake == 0)
            {
                return nullptr;  // the next piece continues it
            }
            if (!_CarryAppend(p, uiTake, uiNeed))
            {
                return _Abort("no memory for a carried texture");
            }
            p += uiTake;
        }
        if (bCarried)
        {
            if (!_ReadUnit(_dict.pCarry, uint32_t(uiNeed), bTexture))
            {
                return _Abort("a texture does not read");
            }
            _dict.uiCarry = 0;
        }
        else if (uiNeed <= uint64_t(pEnd - p))
        {
            if (!_ReadUnit(const_cast<uint8_t*>(p), uint32_t(uiNeed), bTexture))
            {
                return _Abort("a texture does not read");
            }
            p += uiNeed;
        }
        else
        {
            // Crosses the end of this piece: carried into the next.
            if (p < pEnd && !_CarryAppend(p, uint32_t(pEnd - p), uiNeed))
            {
                return _Abort("no memory for a carried texture");
            }
            return nullptr;
        }
        if (bTexture)
        {
            ++_dict.uiRead;
            continue;
        }
        RwTexDictionary* pDone = _dict.pDictionary;
        _dict.pDictionary = nullptr;
        _Reset();
        return pDone;
    }
}

bool MovieStream_InProgress()
{
    return _dict.bActive;
}

void MovieStream_Abandon()
{
    if (_dict.bActive)
    {
        if (_dict.pDictionary != nullptr)
        {
            Resource_DestroyDictionary(_dict.pDictionary);
        }
    }
    _Reset();
}

// ---- the movie loader ---------------------------------------------------------------------

namespace
{

enum _tMovieStage : int
{
    kMovieOpen = 0,
    kMovieQueueData,
    kMovieWaitData,
    kMovieQueuePiece,
    kMovieWaitPiece,
};

// One movie load at a time; cleared when it ends.
struct _tMovieLoad
{
    int iStage;
    int hDirFile;
    int iHeapMark;  // the stream buffer's, -1 when none
    uint8_t* pStreamBuffer;
    uint32_t uiDataSize;  // "mvdata.bin" rounded up to sectors
    int32_t iOffset;      // of the next piece in the archive's file
    uint32_t uiMemberSize;
    uint32_t uiMemberRounded;
    uint32_t uiStreamed;
    uint32_t uiReadSize;
    bool bFirstPiece;
    int32_t iDone;   // the read has ended
    int32_t iBytes;  // bytes it transferred, 0 when it failed
};

_tMovieLoad _load = {0, 0, -1, nullptr, 0, 0, 0, 0, 0, 0, true, 0, 0};

void _MovieReadDone(void* pUserData, int32_t iBytes, int32_t iCode)
{
    auto* pLoad = static_cast<_tMovieLoad*>(pUserData);
    pLoad->iBytes = iCode == 0 ? iBytes : 0;
    pLoad->iDone = 1;
}

}  // namespace

int ClResource::loadMovieAsync(const char* pName, int movie)
{
    ClMovie& slot = mMovies[movie];
    auto finish = [&]()
    {
        if (_load.iHeapMark >= 0)
        {
            Mem_PopHeapFunc(_load.iHeapMark);
        }
        if (_load.hDirFile != 0)
        {
            ClRwFileSys::closeDirFile(_load.hDirFile, 1);
        }
        MovieStream_Abandon();
        _load = _tMovieLoad{0, 0, -1, nullptr, 0, 0, 0, 0, 0, 0, true, 0, 0};
        return 1;
    };
    for (;;)
    {
        switch (_load.iStage)
        {
        case kMovieOpen:
        {
            slot.mpMovieData = nullptr;
            slot.mpTextureDictionary = nullptr;
            const int h = ClRwFileSys::openDirFile(pName, 1, 0);
            if (h <= 0)
            {
                DIAG("resource: %s cannot be opened; movie %d empty", pName, movie);
                return finish();
            }
            _load.hDirFile = h;
            const uint32_t uiSize = ClRwFileSys::getFileInDirSize(h, kMovieMember);
            if (uiSize == 0)
            {
                DIAG("resource: %s: %s not found, movie %d empty", pName, kMovieMember, movie);
                return finish();
            }
            _load.uiDataSize = _RoundUp(uiSize);
            // From the start of the heap: it stays with the set that loaded it.
            slot.mpMovieData = static_cast<uint8_t*>(Mem_Alloc("DMovie binary", _load.uiDataSize));
            slot.muiMovieBytes = slot.mpMovieData != nullptr ? uiSize : 0;
            if (slot.mpMovieData == nullptr)
            {
                DIAG("resource: %s: no room for %s, movie %d empty", pName, kMovieMember, movie);
                return finish();
            }
            _load.iStage = kMovieQueueData;
            [[fallthrough]];
        }

        case kMovieQueueData:
            _load.iDone = 0;
            if (ClRwFileSys::readFileFromDirAsync(_load.hDirFile, kMovieMember, slot.mpMovieData,
                                                  _load.uiDataSize, &_load, _MovieReadDone,
                                                  ClRwFileSys::PRIORITY_HIGH) == 0)
            {
                ClRwFileSys::updateAsyncIOStatus();
                return 0;  // the reader's queue is full: asked again at the next call
            }
            _load.iStage = kMovieWaitData;
            return 0;

        case kMovieWaitData:
        {
            ClRwFileSys::updateAsyncIOStatus();
            if (_load.iDone == 0)
            {
                return 0;
            }
            if (_load.iBytes <= 0)
            {
                DIAG("resource: %s: %s not read, movie %d empty", pName, kMovieMember, movie);
                slot.mpMovieData = nullptr;
                return finish();
            }
            char acName[CLRWFILESYS_NAME_SIZE + 1];
            uint32_t uiLength = 0;
            if (ClRwFileSys::getFileDataByIndex(_load.hDirFile, 1, acName, &uiLength) == 0 ||
                uiLength == 0)
            {
                DIAG("resource: %s has no texture dictionary; movie %d has no textures", pName,
                     movie);
                return finish();
            }
            _load.iHeapMark = Mem_PushHeapFunc();
            _load.pStreamBuffer = static_cast<uint8_t*>(
                Mem_AllocEnd("txd stream buffer", RESOURCE_TXD_STREAM_BUFFER));
            if (_load.pStreamBuffer == nullptr)
            {
                DIAG("resource: %s: no room to stream its textures", pName);
                return finish();
            }
            _load.iOffset = ClRwFileSys::getSectorOffsetInDirByFileName(_load.hDirFile, acName) *
                            int32_t(kSector);
            _load.uiMemberSize = uiLength;
            _load.uiMemberRounded = _RoundUp(uiLength);
            _load.uiStreamed = 0;
            _load.bFirstPiece = true;
            _load.iStage = kMovieQueuePiece;
            [[fallthrough]];
        }

        case kMovieQueuePiece:
            _load.uiReadSize =
                std::min(RESOURCE_TXD_STREAM_BUFFER, _load.uiMemberRounded - _load.uiStreamed);
            std::memset(_load.pStreamBuffer, 0, 4);
            _load.iDone = 0;
            if (ClRwFileSys::readDataFromDirAsync(
                    _load.hDirFile, _load.iOffset, int32_t(_load.uiReadSize), _load.pStreamBuffer,
                    &_load, _MovieReadDone, ClRwFileSys::PRIORITY_HIGH) == 0)
            {
                ClRwFileSys::updateAsyncIOStatus();
                return 0;
            }
            _load.iStage = kMovieWaitPiece;
            [[fallthrough]];

        case kMovieWaitPiece:
        {
            ClRwFileSys::updateAsyncIOStatus();
            if (_load.iDone == 0)
            {
                return 0;
            }
            if (_load.iBytes <= 0)
            {
                DIAG("resource: %s: a piece of its textures was not read; movie %d has none", pName,
                     movie);
                return finish();
            }
            // Only the member's own bytes are fed: the sector padding after it is not part of
            // the dictionary.
            const uint32_t uiUseful =
                std::min(_load.uiReadSize,
                         _load.uiMemberSize - std::min(_load.uiMemberSize, _load.uiStreamed));
            RwTexDictionary* pDictionary = StreamRwTexDictionaryFromMemChunk(
                _load.pStreamBuffer, int(uiUseful), _load.bFirstPiece ? 1 : 0, _load.uiMemberSize);
            _load.bFirstPiece = false;
            _load.uiStreamed += _load.uiReadSize;
            _load.iOffset += int32_t(_load.uiReadSize);
            if (pDictionary != nullptr)
            {
                slot.mpTextureDictionary = pDictionary;
                return finish();
            }
            if (!MovieStream_InProgress() || _load.uiStreamed >= _load.uiMemberRounded)
            {
                if (MovieStream_InProgress())
                {
                    DIAG("resource: %s: its dictionary ends before its textures", pName);
                }
                return finish();
            }
            _load.iStage = kMovieQueuePiece;
            break;  // the next piece in the same call
        }

        default: return finish();
        }
    }
}

void ClResource::freeMovie(int movie)
{
    ClMovie& m = mMovies[movie];
    m.mpMovieData = nullptr;
    m.muiMovieBytes = 0;
    if (m.mpTextureDictionary != nullptr)
    {
        Resource_DestroyDictionary(m.mpTextureDictionary);
        m.mpTextureDictionary = nullptr;
    }
}

uint8_t* ClResource::getMovieData(int movie) const
{
    return mMovies[movie].mpMovieData;
}

bool ClResource::movieLoadInProgress() const
{
    return _load.iStage != 0;
}

uint32_t ClResource::getMovieDataSize(int movie) const
{
    return mMovies[movie].mpMovieData != nullptr ? mMovies[movie].muiMovieBytes : 0;
}

RwTexDictionary* ClResource::getMovieDictionary(int movie) const
{
    return mMovies[movie].mpTextureDictionary;
}
