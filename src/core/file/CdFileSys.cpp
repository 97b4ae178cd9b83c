#include "src/core/file/CdFileSys.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "platform/cdvd/Cdvd.h"
#include "platform/iop/Iop.h"
#include "platform/kernel/Diag.h"
#include "platform/kernel/Kernel.h"
#include "src/audio/AudioPS2.h"
#include "src/audio/SoundClient.h"
#include "src/core/file/SkyFs.h"

namespace
{

constexpr uint32_t kSector = SKYFS_SECTOR_SIZE;

// The streaming record: the disc files registered with the sound-streaming module, by id - 44,
// and the one load running on the loader's stream.
struct _tStreaming
{
    bool bSetUp;
    uint32_t uiNextFileId;
    int iStreamId;
    const _MAPFile* apFiles[FILESYS_STREAM_FILE_IDS];
    char aszPaths[FILESYS_STREAM_FILE_IDS][260];  // as registered with the module
    int32_t iPendingLength;
    void* pPendingBuffer;
    uint32_t uiWindow;   // the transfer window the module writes the load through, 0 none
    bool bLoading;       // the stream has not yet been seen finished
    bool bNotYetListed;  // the stream has not yet been seen running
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
// The loader's stream and its buffer in sound memory (the module's; main-memory loads do not
// pass through it).
constexpr int kLoaderStream = 9;
constexpr uint32_t kLoaderStreamBufferBytes = 32768;
constexpr int kLoaderSpuAdvance = 0x18000;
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
    return uiFileId >= FILESYS_FIRST_STREAM_FILE_ID && i < FILESYS_STREAM_FILE_IDS
               ? _streaming.apFiles[i]
               : nullptr;
}

void _SetUpStreaming()
{
    if (_streaming.bSetUp)
        return;
    _streaming.bSetUp = true;
    _streaming.uiNextFileId = FILESYS_FIRST_STREAM_FILE_ID;
    _streaming.iStreamId = kLoaderStream;
    SOUND_AllocateStreamBuffer(_streaming.iStreamId, AudioPS2_GetSPUAddr(),
                               kLoaderStreamBufferBytes);
    AudioPS2_IncrementSPUAddr(kLoaderSpuAdvance);
}

void _CloseLoadWindow()
{
    if (_streaming.uiWindow != 0)
        Iop_CloseWindow(_streaming.uiWindow);
    _streaming.uiWindow = 0;
}

// The streamed load is over: the layer is idle with no current file.
void _FinishStreamedRead()
{
    _CloseLoadWindow();
    _streaming.bLoading = false;
    _streaming.bNotYetListed = false;
    _data.bIsBusy = 0;
    _data.pCurFileHandle = FILESYS_NO_FILE;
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
    for (char* p = szPath; *p; ++p)
        if (*p >= 'a' && *p <= 'z')
            *p = char(*p - 'a' + 'A');
    const _MAPFile* pItem = DiscMap_Find(szPath);
    if (!pItem)
        return 0;
    for (uint32_t i = 0; i < FILESYS_STREAM_FILE_IDS; ++i)
    {
        const uint32_t uiId =
            FILESYS_FIRST_STREAM_FILE_ID +
            (_streaming.uiNextFileId - FILESYS_FIRST_STREAM_FILE_ID + i) % FILESYS_STREAM_FILE_IDS;
        if (_StreamFile(uiId))
            continue;
        SOUND_CreateFileInfo(int(uiId), szPath, 0);
        if (FlushIOPCommand(0) == -2)
            return 0;  // the module never heard of the file
        _streaming.apFiles[uiId - FILESYS_FIRST_STREAM_FILE_ID] = pItem;
        std::memcpy(_streaming.aszPaths[uiId - FILESYS_FIRST_STREAM_FILE_ID], szPath,
                    sizeof szPath);
        _streaming.uiNextFileId = uiId + 1;
        return uiId;
    }
    DIAG("streaming: no file id free for %s", szPath);
    return 0;
}

int FileSys_CloseFile(uint32_t uiFileId)
{
    if (_StreamFile(uiFileId))
    {
        SOUND_FreeFileID(int(uiFileId));
        _streaming.apFiles[uiFileId - FILESYS_FIRST_STREAM_FILE_ID] = nullptr;
    }
    return 0;
}

int FileSys_LoadDataAsyncMultistream(uint32_t uiFileId, void* pBuffer, int32_t iOffset,
                                     int32_t iLength, int32_t* pBytesTransferred)
{
    _SetUpStreaming();
    // Checked first: marking the layer as streaming would misdirect the polls of a plain read
    // still running.
    if (_data.bIsBusy || !pBytesTransferred)
        return 0;
    _gbUseMultistream = true;
    *pBytesTransferred = 0;
    if (iLength < 1 || !pBuffer)
        return 0;
    const _MAPFile* pItem = _StreamFile(uiFileId);
    if (!pItem || iOffset < 0 ||
        uint64_t(iOffset) + uint64_t(iLength) > pItem->ulSectorLength * kSector)
        return 0;
    CD_FileIOUpdateHandler();
    _streaming.iPendingLength = iLength;
    _streaming.pPendingBuffer = pBuffer;
    // The module writes main memory only through a transfer window over the buffer.
    _CloseLoadWindow();
    _streaming.uiWindow = Iop_OpenWindow(pBuffer, uint32_t(iLength));
    SOUND_ReadyToLoad();
    SOUND_SetFileOffsetAndPlaySize(int(uiFileId), uint32_t(iOffset), uint32_t(iLength));
    const int iStream = _streaming.uiWindow != 0
                            ? SOUND_LoadFile(SOUND_LOAD_EE, _streaming.iStreamId, int(uiFileId),
                                             _streaming.uiWindow)
                            : -1;
    const int iFlush = FlushIOPCommand(0);
    _streaming.bLoading = true;
    _streaming.bNotYetListed = true;
    if (iStream != _streaming.iStreamId || iFlush == -2)
    {
        // A refusal is a drive error to the archive reader, which retries the read.
        _FinishStreamedRead();
        _data.sErrorCode = sceCdGetError() != CDVD_ERR_NONE ? sceCdGetError() : CDVD_ERR_REFUSED;
        return 0;
    }
    _data.pCurFileHandle = reinterpret_cast<void*>(uintptr_t(uiFileId));
    _data.pBytesTransferred = pBytesTransferred;
    _data.sErrorCode = 0;
    _data.bIsBusy = 1;
    return 1;
}

void CD_FileIOUpdateHandler()
{
    if (!_data.bIsBusy || !_gbUseMultistream)
        return;
    SOUND_STREAM_INFO info{};
    SOUND_GetStreamInfo(_streaming.iStreamId, &info);
    if (info.CDError)
    {
        // The module lists the load while it waits for the drive; its recovery restarts it. The
        // loader runs it itself, as it may be the only one polling the module.
        _streaming.bNotYetListed = false;
        SOUND_HandleCDErrors();
        SOUND_GetStreamInfo(_streaming.iStreamId, &info);
    }
    if (info.Status == 1)
    {
        _streaming.bNotYetListed = false;
        FlushIOPCommand(0);
        SOUND_GetStatus(-1, 0);
    }
    else
    {
        _streaming.bLoading = false;
    }
}

int FileSys_GetAsyncFileIOStatus()
{
    if (_data.bIsBusy && _gbUseMultistream)
    {
        CD_FileIOUpdateHandler();
        // The module moves its main-memory write address past what it wrote.
        const uint32_t uiWritten =
            _streaming.uiWindow + ((uint32_t(_streaming.iPendingLength) + 15u) & ~15u);
        const bool bWritten = SOUND_client.SOUND_EE_ADDR == uiWritten;
        // A load the module finishes at once is listed in one status block only; when another
        // sound client's call took that block (the front end's music polls every frame), the
        // moved write address is what shows the load done.
        if (!_streaming.bLoading && (!_streaming.bNotYetListed || bWritten))
        {
            // If the address has not moved, the module refused the load though it listed it (a
            // module reset forgets every file id): the file is registered again and the caller
            // sees a drive error, so its retry loads.
            const uint32_t uiId = uint32_t(reinterpret_cast<uintptr_t>(_data.pCurFileHandle));
            if (bWritten && _data.pBytesTransferred)
                *_data.pBytesTransferred = _streaming.iPendingLength;
            _FinishStreamedRead();
            if (!bWritten)
            {
                DIAG("streaming: the sound module refused the load of file %u", uiId);
                if (_StreamFile(uiId))
                {
                    SOUND_CreateFileInfo(
                        int(uiId), _streaming.aszPaths[uiId - FILESYS_FIRST_STREAM_FILE_ID], 0);
                    FlushIOPCommand(0);
                }
                _data.sErrorCode = CDVD_ERR_REFUSED;
            }
        }
        return 1;
    }
    if (_data.bIsBusy)
    {
        // A plain read is advanced by polling the drive; it completes through the callback.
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
    _CloseLoadWindow();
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
