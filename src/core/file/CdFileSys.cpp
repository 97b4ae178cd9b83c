#include "src/core/file/CdFileSys.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "platform/cdvd/Cdvd.h"
#include "platform/iop/Iop.h"
#include "platform/kernel/Kernel.h"
#include "src/core/file/SkyFs.h"
#include "platform/kernel/Diag.h"

namespace
{

constexpr int kMaxStreamFiles = 16;
constexpr uint32_t kSector = SKYFS_SECTOR_SIZE;

// The streaming record: files registered for the streaming path, by id - 44.
struct _tStreaming
{
    bool bSetUp;
    uint32_t uiNextFileId;
    const _MAPFile* apFiles[kMaxStreamFiles];
};

// Private part of the outstanding read: the part sector that ends a read whose length is not
// whole sectors goes through aBounce and is copied on completion.
struct _tTail
{
    bool bPending;
    uint32_t uiLsn;
    uint8_t* pDest;
    uint32_t uiBytes;
    int32_t iLength;  // the whole read's length, reported when the tail lands
    uint8_t aBounce[kSector];
};

_tFileSysModuleData _data = {FILESYS_NO_FILE, 0, nullptr, 0};
bool _gbUseMultistream = false;
bool _bCallbackThreadStarted = false;
_tStreaming _streaming = {};
_tTail _tail = {};
int _bFileSystemRunning = 0;
int _bFatalError = 0;
char _szFatalErrorFile[128] = "";
const sceCdRMode _kMode = {0, 1, 0, 0};

void _FinishRead(bool bOk, int32_t iLength)
{
    if (bOk && _data.pBytesTransferred)
        *_data.pBytesTransferred = iLength;
    _data.bIsBusy = 0;
    _data.pCurFileHandle = FILESYS_NO_FILE;
    _tail.bPending = false;
}

int _StartRead(void* pHandle, const _MAPFile* pItem, void* pBuffer, int32_t iOffset,
               int32_t iLength, int32_t* pBytesTransferred, bool bMultistream)
{
    if (_data.bIsBusy || !pItem || !pBuffer || iLength < 1 || iOffset < 0 ||
        iOffset % int32_t(kSector) != 0 ||
        uint64_t(iOffset) + uint64_t(iLength) > pItem->ulSectorLength * kSector)
        return 0;
    *pBytesTransferred = 0;
    _data.pBytesTransferred = pBytesTransferred;
    _data.sErrorCode = 0;
    _gbUseMultistream = bMultistream;
    if (!_bCallbackThreadStarted)
    {
        sceCdInitEeCB(2, nullptr, 8192);
        _bCallbackThreadStarted = true;
    }
    while (sceCdSync(1) != 0)
    {
    }
    sceCdCallback(_AsyncCallback);

    const uint32_t uiLsn = uint32_t(pItem->ulStartSector) + uint32_t(iOffset) / kSector;
    const uint32_t uiWhole = uint32_t(iLength) / kSector;
    const uint32_t uiRest = uint32_t(iLength) % kSector;
    _tail = _tTail{};
    _tail.bPending = uiRest != 0 && uiWhole != 0;
    _tail.uiLsn = uiLsn + uiWhole;
    _tail.pDest = static_cast<uint8_t*>(pBuffer) + size_t(uiWhole) * kSector;
    _tail.uiBytes = uiRest;
    _tail.iLength = iLength;
    // A read shorter than a sector goes straight to the bounce buffer (pDest is then the buffer's
    // start and no tail read is pending).
    const bool bAccepted = uiWhole != 0 ? sceCdRead(uiLsn, uiWhole, pBuffer, &_kMode) != 0
                                        : sceCdRead(uiLsn, 1, _tail.aBounce, &_kMode) != 0;
    if (!bAccepted)
    {
        _data.sErrorCode = sceCdGetError();
        _tail.bPending = false;
        return 0;
    }
    _data.pCurFileHandle = pHandle;
    _data.bIsBusy = 1;
    return 1;
}

const _MAPFile* _StreamFile(uint32_t uiFileId)
{
    const uint32_t i = uiFileId - FILESYS_FIRST_STREAM_FILE_ID;
    return uiFileId >= FILESYS_FIRST_STREAM_FILE_ID && i < kMaxStreamFiles ? _streaming.apFiles[i]
                                                                           : nullptr;
}

void _SetUpStreaming()
{
    if (_streaming.bSetUp)
        return;
    _streaming.bSetUp = true;
    _streaming.uiNextFileId = FILESYS_FIRST_STREAM_FILE_ID;
}

}  // namespace

void _AsyncCallback(int iReason)
{
    if (iReason != CDVD_FUNC_READ)
    {
        _data.sErrorCode = sceCdGetError();
        return;
    }
    if (!_data.bIsBusy)
        return;  // a synchronous read of the file system
    const int iError = sceCdGetError();
    if (iError != CDVD_ERR_NONE)
    {
        _data.sErrorCode = iError;
        _FinishRead(false, 0);
        return;
    }
    if (_tail.bPending)
    {
        _tail.bPending = false;
        if (!sceCdRead(_tail.uiLsn, 1, _tail.aBounce, &_kMode))
        {
            _data.sErrorCode = sceCdGetError();
            _FinishRead(false, 0);
        }
        return;
    }
    if (_tail.uiBytes != 0)
        std::memcpy(_tail.pDest, _tail.aBounce, _tail.uiBytes);
    _FinishRead(true, _tail.iLength);
}

int FileSys_LoadDataAsync(void* pFile, void* pBuffer, int32_t iOffset, int32_t iLength,
                          int32_t* pBytesTransferred)
{
    if (!pFile || !pBytesTransferred)
        return 0;
    return _StartRead(pFile, static_cast<skyFile*>(pFile)->MapItem, pBuffer, iOffset, iLength,
                      pBytesTransferred, false);
}

uint32_t FileSys_OpenFile(const char* pszName)
{
    _SetUpStreaming();
    char szPath[260];
    if (!pszName || std::strlen(pszName) + 11 >= sizeof szPath)
        return 0;
    std::snprintf(szPath, sizeof szPath, "cdrom0:\\%s;1", pszName);
    const _MAPFile* pItem = DiscMap_Find(szPath);
    if (!pItem)
        return 0;
    for (int i = 0; i < kMaxStreamFiles; ++i)
    {
        const uint32_t uiId =
            FILESYS_FIRST_STREAM_FILE_ID +
            (_streaming.uiNextFileId - FILESYS_FIRST_STREAM_FILE_ID + i) % kMaxStreamFiles;
        if (!_StreamFile(uiId))
        {
            _streaming.apFiles[uiId - FILESYS_FIRST_STREAM_FILE_ID] = pItem;
            _streaming.uiNextFileId = uiId + 1;
            return uiId;
        }
    }
    return 0;
}

int FileSys_CloseFile(uint32_t uiFileId)
{
    if (_StreamFile(uiFileId))
        _streaming.apFiles[uiFileId - FILESYS_FIRST_STREAM_FILE_ID] = nullptr;
    return 0;
}

int FileSys_LoadDataAsyncMultistream(uint32_t uiFileId, void* pBuffer, int32_t iOffset,
                                     int32_t iLength, int32_t* pBytesTransferred)
{
    _SetUpStreaming();
    if (!pBytesTransferred)
        return 0;
    return _StartRead(reinterpret_cast<void*>(uintptr_t(uiFileId)), _StreamFile(uiFileId), pBuffer,
                      iOffset, iLength, pBytesTransferred, true);
}

void CD_FileIOUpdateHandler()
{
    if (_data.bIsBusy && _gbUseMultistream)
        sceCdSync(1);
}

int FileSys_GetAsyncFileIOStatus()
{
    if (_data.bIsBusy)
    {
        // Either kind of read is advanced by polling the drive (what CD_FileIOUpdateHandler does for
        // a streaming one); a finished read completes through the callback.
        sceCdSync(1);
        if (_data.bIsBusy)
            return 1;
    }
    return _data.sErrorCode != 0 ? -1 : 0;
}

int FileSys_GetLastAsyncIOError()
{
    return _data.sErrorCode;
}
void FileSys_SetLastAsyncIOError(int iCode)
{
    _data.sErrorCode = iCode;
}

void FileSys_ResetAsync()
{
    _data = {FILESYS_NO_FILE, 0, nullptr, 0};
    _gbUseMultistream = false;
    _streaming = {};
    _tail = _tTail{};
    _bFatalError = 0;
    _szFatalErrorFile[0] = '\0';
}

void CD_InitCD()
{
    _bFileSystemRunning = 1;
}
int CD_IsFileSystemRunning()
{
    return _bFileSystemRunning;
}
int CD_SystemIdle()
{
    return 1;
}

int SkyLoadSifModule(const char* pszName)
{
    char szUpper[64];
    std::snprintf(szUpper, sizeof szUpper, "%s", pszName ? pszName : "");
    for (char* p = szUpper; *p; ++p)
        if (*p >= 'a' && *p <= 'z')
            *p = char(*p - 'a' + 'A');
    char szPath[96];
    std::snprintf(szPath, sizeof szPath, "cdrom0:\\IOP\\%s", szUpper);
    for (int iTry = 0; iTry < FILESYS_READ_TRIES; ++iTry)
    {
        const int iId = sceSifLoadModule(szPath, 0, nullptr);
        if (iId >= 0)
            return iId;
        std::printf("Can't load module %s\n", pszName ? pszName : "");
    }
    _CD_RaiseFatalError(szPath);
    return -1;
}

namespace
{

void _DelayAlarm(int, uint16_t, void* pArg)
{
    iSignalSema(int(reinterpret_cast<intptr_t>(pArg)));
}

}  // namespace

void Sample_DelayThread(int iHsyncs)
{
    SemaParam param{};
    param.initCount = 0;
    param.maxCount = 1;
    const int iSema = CreateSema(&param);
    if (iSema < 0)
        return;
    const uint16_t u16Hsyncs = uint16_t(iHsyncs < 0 ? 0 : iHsyncs > 0xFFFF ? 0xFFFF : iHsyncs);
    if (SetAlarm(u16Hsyncs, _DelayAlarm, reinterpret_cast<void*>(intptr_t(iSema))) >= 0)
        WaitSema(iSema);
    DeleteSema(iSema);
}

void _CD_RaiseFatalError(const char* pszFileName)
{
    DIAG("disc file %s cannot be read; stopping on the disc-error screen",
         pszFileName ? pszFileName : "(unknown)");
    if (!_bFatalError)
        std::snprintf(_szFatalErrorFile, sizeof _szFatalErrorFile, "%s",
                      pszFileName ? pszFileName : "(unknown)");
    _bFatalError = 1;
    // The frame loop copies this flag into its own (Mn_object.bDVDReadError) after every tick and
    // then shows the disc-error screen.
}

int CD_HasFatalError()
{
    return _bFatalError;
}

const char* CD_GetFatalErrorFile()
{
    return _szFatalErrorFile;
}
