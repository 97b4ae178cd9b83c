/*
 * Writes, loads, deletes, lists and formats saves on the card in slot 1, where a save is a
 * directory in the root holding a data file of the same name, the icon and icon.sys.
 * SaveLoad_SaveFile prepares the directory and icon in one blocking call, then repeated
 * SaveLoad_IsSaveDone calls carry the data and icon.sys through a state machine kept in _sl, so
 * one write runs at a time. A format is likewise started and then polled, while loads and deletes
 * finish before they return.
 */
#include "src/core/save/SaveLoad.h"

#include "src/core/save/McWait.h"
#include "src/core/save/SaveGame.h"
#include "src/core/save/StorageDevice.h"

#include "platform/cdvd/FileIo.h"
#include "src/core/file/CdFileSys.h"
#include "platform/kernel/Diag.h"

#include <cstdio>
#include <cstring>

namespace
{

int _DiscOpen(const char* pPath)
{
    return sceOpen(pPath, SCE_RDONLY);
}

constexpr SaveLoad_tDiscFileFns _kDiscFileIo = {_DiscOpen, sceRead, sceClose};

// The write in progress; set by SaveLoad_SaveFile, advanced by SaveLoad_IsSaveDone.
struct _tSaveLoad
{
    int bReady = 0;
    int iDebugLevel = 0;
    SaveLoad_tDiscFileFns disc = _kDiscFileIo;
    _saveGameState saveGameState = SG_WRITE_IDLE;
    int gDeviceIndex = 0;
    char gFileName[32] = {};
    // Borrowed from the caller of SaveLoad_SaveFile and read while the write runs, so the buffer
    // must stay alive and unchanged until SaveLoad_IsSaveDone reports the end.
    const unsigned char* gData = nullptr;
    uint32_t gSize = 0;
    int gFileHandle = -1;
    int gStatus = 0;
    bool bFreshDir = false;  // the save's directory was made by this write
};

_tSaveLoad _sl;

void _Report(int line, const char* pWhat, const char* pName)
{
    Diag_Printf(__FILE__, line, "%s %s", pWhat, pName ? pName : "");
}

// Reports a refused or failed save or load of pName and marks it failed; answers 0.
int _Refuse(int line, const char* pWhat, const char* pName, int* pDoneFlag)
{
    _Report(line, pWhat, pName);
    if (pDoneFlag)
        *pDoneFlag = SaveGame_kFailed;
    return 0;
}

// A save name N: 1 to 19 card characters.
bool _IsSaveName(const char* pName)
{
    if (!pName)
        return false;
    // Looking one character past the limit tells a longest allowed name from a longer one without
    // running on through an unterminated buffer.
    const size_t len = strnlen(pName, SaveLoad_kMaxNameLen + 1);
    if (len == 0 || len > static_cast<size_t>(SaveLoad_kMaxNameLen))
        return false;
    return Save_IsCardName(pName, len) && pName[0] != '.';
}

// A usable card: device 0, mounted with a size.
bool _Usable(int iDevice)
{
    const SD_tStorageDeviceObj* pDev = SD_GetDevice(0);
    return iDevice == 0 && pDev->aRootPath[0] != '\0' && pDev->ullTotalBytes > 0;
}

// The card of a space query with its sizes refreshed; null for a card that is not usable.
const SD_tStorageDeviceObj* _RefreshedCard(int iDevice)
{
    if (!_Usable(iDevice))
        return nullptr;
    SD_RefreshDevice(0);
    return SD_GetDevice(0);
}

// Leaves the card's root current and, when the failed write made the save's directory, removes
// it with what was written into it: a fresh save that fails leaves no half-made save behind
// (an icon without data would list as a save that can be neither loaded nor deleted).
void _RemoveFreshDir()
{
    // The root comes first because the current directory may be the one to be removed.
    Save_McWait(sceMcChdir(0, 0, "/", nullptr));
    if (!_sl.bFreshDir)
        return;
    _sl.bFreshDir = false;
    char aDir[40];
    std::snprintf(aDir, sizeof(aDir), "/%s", _sl.gFileName);
    static const char* const kNames[] = {SaveLoad_kIconName, SaveLoad_kIconSysName};
    char aPath[80];
    // The card library refuses to delete a directory that still has entries, so the files go
    // first. Results are ignored, since a write that failed early has not made all of them.
    for (const char* pName : kNames)
    {
        std::snprintf(aPath, sizeof(aPath), "%s/%s", aDir, pName);
        Save_McWait(sceMcDelete(0, 0, aPath));
    }
    std::snprintf(aPath, sizeof(aPath), "%s/%s", aDir, _sl.gFileName);
    Save_McWait(sceMcDelete(0, 0, aPath));
    Save_McWait(sceMcDelete(0, 0, aDir));
}

// Ends the write in progress as failed: closes its file and leaves the card's root current.
int _FailWrite(int* pDoneFlag)
{
    // The file is closed before _RemoveFreshDir tries to delete it.
    if (_sl.gFileHandle >= 0)
        Save_McWait(sceMcClose(_sl.gFileHandle));
    _sl.gFileHandle = -1;
    bAccessingSD = 0;
    _RemoveFreshDir();
    _sl.saveGameState = SG_WRITE_IDLE;
    return _Refuse(__LINE__, "card write failed:", _sl.gFileName, pDoneFlag);
}

// Copies the disc icon into the current card directory.
bool _CopyIcon()
{
    const SaveLoad_tDiscFileFns& d = _sl.disc;
    if (!d.open || !d.read || !d.close)
    {
        _Report(__LINE__, "no disc file functions to read", SaveLoad_kIconDiscPath);
        return false;
    }
    const int in = d.open(SaveLoad_kIconDiscPath);
    if (in < 0)
    {
        _Report(__LINE__, "cannot open", SaveLoad_kIconDiscPath);
        return false;
    }
    const int out = Save_McWait(sceMcOpen(0, 0, SaveLoad_kIconName, MC_RDWR | MC_CREAT | MC_TRUNC));
    if (out < 0)
    {
        d.close(in);
        return false;
    }
    static unsigned char s_aPiece[SaveLoad_kIconCopyPiece];
    bool ok = true;
    for (;;)
    {
        const int n = d.read(in, s_aPiece, static_cast<int>(sizeof(s_aPiece)));
        if (n < 0 || n > static_cast<int>(sizeof(s_aPiece)))
        {
            ok = false;
            break;
        }
        // A read of 0 skips the write and ends the loop below: an icon of exactly two pieces takes
        // three reads, the last one empty, while one of two and a half pieces ends on the short
        // third read.
        if (n > 0 && Save_McWait(sceMcWrite(out, s_aPiece, n)) != n)
        {
            ok = false;
            break;
        }
        if (n < static_cast<int>(sizeof(s_aPiece)))
            break;
    }
    d.close(in);
    if (Save_McWait(sceMcClose(out)) < 0)
        ok = false;
    return ok;
}

// Looks the card's saves up for the one named pFileName and leaves it in *pSave; false when
// the card holds none of that name.
bool _FindSave(int iDevice, const char* pFileName, SaveLoad_tSavedGame* pSave)
{
    if (!pFileName)
        return false;
    const int h = SaveLoad_FindFirstSaveGame(iDevice, pSave);
    if (h < 0)
        return false;
    bool bFound = false;
    // Names are compared whole, type letter included. Without a match *pSave is left holding the
    // last save seen, so callers use it only after true.
    do
    {
        bFound = std::strncmp(pSave->cFileName, pFileName, sizeof(pSave->cFileName)) == 0;
    } while (!bFound && SaveLoad_FindNextSaveGame(h, pSave));
    SaveLoad_FindClose(h);
    return bFound;
}

}  // namespace

// Copies the table, so the caller's need not outlive the call; null brings back the disc
// functions. A table with a null entry is accepted here and makes _CopyIcon refuse.
void SaveLoad_SetDiscFileFns(const SaveLoad_tDiscFileFns* pFns)
{
    _sl.disc = pFns ? *pFns : _kDiscFileIo;
}

// Resets the write state without closing a file, so call it only while no write runs. The answer
// is 1 when both the disc file system and the card layer are ready; SaveLoad_IsReady repeats it
// without asking again.
int SaveLoad_Init(int nDebugLevel)
{
    _sl.iDebugLevel = nDebugLevel;
    _sl.saveGameState = SG_WRITE_IDLE;
    MU_Init(nDebugLevel);
    SD_Init();
    _sl.bReady = CD_IsFileSystemRunning() && SD_IsReady() ? 1 : 0;
    return _sl.bReady;
}

int SaveLoad_IsReady()
{
    return _sl.bReady;
}

int SaveLoad_IsStorageDeviceInserted(int iDevice)
{
    const SD_tStorageDeviceObj* pDev = SD_GetDevice(0);
    // The state is tested too, so an unformatted card counts as inserted even with a size of 0.
    return iDevice == 0 && (pDev->ullTotalBytes != 0 || pDev->u32State == SD_kStateUnformatted);
}

int SaveLoad_IsStorageDeviceUnformatted(int iDevice)
{
    return iDevice == 0 && SD_GetDevice(0)->u32State == SD_kStateUnformatted;
}

int SaveLoad_IsStorageDeviceMountable(int iDevice, uint32_t* pu32Status)
{
    const SD_tStorageDeviceObj* pDev = SD_GetDevice(0);
    if (pu32Status)
        *pu32Status = pDev->u32State;
    return iDevice == 0 && pDev->ullTotalBytes > 0;
}

// Answers 1 and leaves *pBytesNeeded alone when the data and its overhead fit. Otherwise it
// receives the shortfall, or the full need when the card's size cannot be read. With 900,000 bytes
// needed and 850,000 free it receives 50,000.
int SaveLoad_IsSpaceAvailable(int iDevice, uint32_t u32DataSize, uint32_t* pBytesNeeded)
{
    uint64_t total = 0, used = 0, freeBytes = 0;
    const SD_tStorageDeviceObj* pDev = SD_GetDevice(0);
    if (iDevice != 0 || !SD_GetSize(pDev->aRootPath, &total, &used, &freeBytes, iDevice) ||
        total == 0)
    {
        if (pBytesNeeded)
            *pBytesNeeded = u32DataSize + SaveLoad_kNewEntryOverhead;
        return 0;
    }
    // Summed in 64 bits, since a size near 0xFFFFFFFF plus the overhead would wrap to a small need
    // and seem to fit.
    uint64_t needed = uint64_t{u32DataSize} + SaveLoad_kNewSaveOverhead;
    // The new directory needs an entry in the root; with none free the root grows a cluster.
    if (Save_McWait(sceMcGetEntSpace(0, 0, "/")) < 1)
        needed = uint64_t{u32DataSize} + SaveLoad_kNewEntryOverhead;
    if (freeBytes >= needed)
        return 1;
    if (pBytesNeeded)
    {
        const uint64_t missing = needed - freeBytes;
        *pBytesNeeded = missing > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(missing);
    }
    return 0;
}

// Uses the overhead for a root without a free entry and drops any remainder. For 0xE0000 data
// bytes the data alone makes 896 units of 1024 bytes.
void SaveLoad_GetRequiredSaveGameSize(uint32_t u32DataSize, uint32_t* pNblock)
{
    if (pNblock)
        *pNblock =
            static_cast<uint32_t>((uint64_t{u32DataSize} + SaveLoad_kNewEntryOverhead) / 1024);
}

// Answers 0 for an unusable card and leaves *pNblock as it was, so a caller that reads it must
// preset it.
uint64_t SaveLoad_SpaceAvailable(int iDevice, uint32_t* pNblock)
{
    const SD_tStorageDeviceObj* pDev = _RefreshedCard(iDevice);
    if (pDev == nullptr)
        return 0;
    if (pNblock)
        *pNblock = pDev->u32FreeBlocks;
    return pDev->ullFreeBytes;
}

uint64_t SaveLoad_SpaceUsed(int iDevice, uint32_t* pNblock)
{
    const SD_tStorageDeviceObj* pDev = _RefreshedCard(iDevice);
    if (pDev == nullptr)
        return 0;
    if (pNblock)
        *pNblock = pDev->u32TotalBlocks - pDev->u32FreeBlocks;
    return pDev->ullTotalBytes - pDev->ullFreeBytes;
}

// Starts a write and answers 1 with the flag at 0; a refusal answers 0 with SaveGame_kFailed. The
// caller must then keep calling SaveLoad_IsSaveDone, which writes the data. Sizes above 0x7FFFFFFF
// are refused because the card library takes an int.
int SaveLoad_SaveFile(int iDevice, const char* pFileName, const void* pBuffer,
                      uint32_t u32DataByteSize, int* pbDoneFlag)
{
    if (iDevice != 0 || !pBuffer || !_IsSaveName(pFileName) || u32DataByteSize > 0x7FFFFFFF)
        return _Refuse(__LINE__, "save refused, bad device, buffer or name:", pFileName,
                       pbDoneFlag);
    if (_sl.saveGameState != SG_WRITE_IDLE)
        return _Refuse(__LINE__, "save refused, another write is running:", pFileName, pbDoneFlag);
    if (!SaveLoad_IsSpaceAvailable(iDevice, u32DataByteSize, nullptr))
        return _Refuse(__LINE__, "save refused, no room on the card:", pFileName, pbDoneFlag);

    // Skips the type letter: "SSeaso1" is passed on as "Seaso1".
    MakeIconSys(pFileName + 1);
    std::snprintf(_sl.gFileName, sizeof(_sl.gFileName), "%s%s", SD_kProductCode, pFileName);
    char aDir[40];
    std::snprintf(aDir, sizeof(aDir), "/%s", _sl.gFileName);
    if (Save_McWait(sceMcChdir(0, 0, "/", nullptr)) != MC_RES_SUCCEED)
        return _Refuse(__LINE__, "save failed, card root unreachable:", pFileName, pbDoneFlag);
    const int rMkdir = Save_McWait(sceMcMkdir(0, 0, _sl.gFileName));
    if (rMkdir == MC_RES_DENIED)
        return _Refuse(__LINE__, "save failed, the card cannot be written:", pFileName, pbDoneFlag);
    if (rMkdir != MC_RES_SUCCEED && rMkdir != MC_RES_EXISTS)
        return _Refuse(__LINE__, "save failed, cannot make the directory:", pFileName, pbDoneFlag);
    // An existing directory means an overwrite and is not marked fresh, so a later failure does
    // not remove the directory of the earlier save.
    _sl.bFreshDir = rMkdir == MC_RES_SUCCEED;
    if (Save_McWait(sceMcChdir(0, 0, aDir, nullptr)) != MC_RES_SUCCEED)
    {
        _RemoveFreshDir();
        return _Refuse(__LINE__, "save failed, cannot enter the directory:", pFileName, pbDoneFlag);
    }
    if (!_CopyIcon())
    {
        _RemoveFreshDir();
        return _Refuse(__LINE__, "save failed, icon not copied:", pFileName, pbDoneFlag);
    }
    // The state leaves idle only after the refusing steps have passed, so a refused save does not
    // block the next one.
    _sl.gDeviceIndex = iDevice;
    _sl.gData = static_cast<const unsigned char*>(pBuffer);
    _sl.gSize = u32DataByteSize;
    _sl.gFileHandle = -1;
    _sl.saveGameState = SG_OPEN_DATAFILE;
    if (pbDoneFlag)
        *pbDoneFlag = 0;
    return 1;
}

// Advances the write by at most one step per call. Answers 1 while it goes on and once more on
// completion, that time with the flag at 1; a failure answers 0 with SaveGame_kFailed. An idle
// call clears the flag, so the caller must act on the final result before calling again.
int SaveLoad_IsSaveDone(int* pDoneFlag)
{
    // The data file and "icon.sys" go through the same four steps.
    const bool bIcon =
        _sl.saveGameState >= SG_OPEN_ICONFILE && _sl.saveGameState <= SG_CLOSE_ICONFILE_FINISH;
    const char* pName = bIcon ? SaveLoad_kIconSysName : _sl.gFileName;
    const void* pData = bIcon ? static_cast<const void*>(&SaveLoad_GetIconSys()) : _sl.gData;
    const int iSize = bIcon ? static_cast<int>(sizeof(sceMcIconSys)) : static_cast<int>(_sl.gSize);
    // Maps an icon state to its data twin by subtraction, which needs SG_OPEN_DATAFILE to be 0 and
    // both groups to list their steps in the same order.
    const int step = bIcon ? _sl.saveGameState - SG_OPEN_ICONFILE : _sl.saveGameState;
    int cmd = 0, result = MC_RES_IO;

    switch (_sl.saveGameState)
    {
    case SG_WRITE_IDLE:
        if (pDoneFlag)
            *pDoneFlag = 0;
        return 0;
    case SG_WRITE_DONE:
        _sl.bFreshDir = false;
        Save_McWait(sceMcChdir(0, 0, "/", nullptr));
        _sl.saveGameState = SG_WRITE_IDLE;
        if (pDoneFlag)
            *pDoneFlag = 1;
        return 1;
    default: break;
    }

    switch (step)
    {
    case SG_OPEN_DATAFILE:
        // The card library only registers the request here, and MC_RES_SUCCEED means it was
        // accepted; the handle or error comes from sceMcSync in the next step.
        if (sceMcOpen(0, 0, pName, MC_WRONLY | MC_CREAT | MC_TRUNC) != MC_RES_SUCCEED)
            return _FailWrite(pDoneFlag);
        break;
    case SG_OPEN_DATAFILE_FINISH:
        if (sceMcSync(MC_SYNC_WAIT, &cmd, &result) != MC_EXEC_FINISH || result < 0)
            return _FailWrite(pDoneFlag);
        _sl.gFileHandle = result;
        bAccessingSD = 1;
        if (sceMcWrite(_sl.gFileHandle, pData, iSize) != MC_RES_SUCCEED)
            return _FailWrite(pDoneFlag);
        break;
    case SG_WRITE_DATAFILE_FINISH:
    {
        // Polled without waiting, unlike the open and the close, so this is the step that can
        // repeat over several calls.
        const int exec = sceMcSync(MC_SYNC_NOWAIT, &cmd, &result);
        if (exec == MC_EXEC_RUN)
            return 1;
        bAccessingSD = 0;
        _sl.gStatus = result;
        // A short write would leave a truncated file behind a success.
        if (exec != MC_EXEC_FINISH || result != iSize)
            return _FailWrite(pDoneFlag);
        if (sceMcClose(_sl.gFileHandle) != MC_RES_SUCCEED)
            return _FailWrite(pDoneFlag);
        break;
    }
    case SG_CLOSE_DATAFILE_FINISH:
        // Cleared before the result is checked, so _FailWrite does not close the handle a second
        // time.
        _sl.gFileHandle = -1;
        if (sceMcSync(MC_SYNC_WAIT, &cmd, &result) != MC_EXEC_FINISH || result < 0)
            return _FailWrite(pDoneFlag);
        break;
    default: return _FailWrite(pDoneFlag);
    }
    // Relies on the enum's order: the data close must be followed by SG_OPEN_ICONFILE and the icon
    // close by SG_WRITE_DONE.
    _sl.saveGameState = static_cast<_saveGameState>(_sl.saveGameState + 1);
    return 1;
}

// Blocks until the file is read, and reads only when its size on the card equals u32BufferSize, so
// a file of another size leaves the buffer untouched. A short read can leave partial data, so the
// buffer counts only after an answer of 1.
int SaveLoad_LoadFile(int iDevice, const char* pFileName, void* pBuffer, uint32_t u32BufferSize,
                      int* pbDoneFlag)
{
    if (iDevice != 0 || !pBuffer || !_IsSaveName(pFileName))
        return _Refuse(__LINE__, "load refused, bad device, buffer or name:", pFileName,
                       pbDoneFlag);
    char aPath[80];
    std::snprintf(aPath, sizeof(aPath), "/%s%s/%s%s", SD_kProductCode, pFileName, SD_kProductCode,
                  pFileName);
    sceMcTblGetDir entry;
    if (Save_McWait(sceMcGetDir(0, 0, aPath, 0, 1, &entry)) != 1)
        return _Refuse(__LINE__, "load failed, no data file for", pFileName, pbDoneFlag);
    if (entry.FileSizeByte != u32BufferSize || u32BufferSize > 0x7FFFFFFF)
        return _Refuse(__LINE__,
                       "load refused, the data file's size is not the expected one:", pFileName,
                       pbDoneFlag);
    const int fd = Save_McWait(sceMcOpen(0, 0, aPath, MC_RDONLY));
    if (fd < 0)
        return _Refuse(__LINE__, "load failed, cannot open", pFileName, pbDoneFlag);
    const int n = Save_McWait(sceMcRead(fd, pBuffer, static_cast<int>(u32BufferSize)));
    // Closed before the read is judged, so a short read does not leave the handle open.
    const int rClose = Save_McWait(sceMcClose(fd));
    if (n != static_cast<int>(u32BufferSize) || rClose < 0)
        return _Refuse(__LINE__, "load failed, read short:", pFileName, pbDoneFlag);
    if (pbDoneFlag)
        *pbDoneFlag = 1;
    return 1;
}

// The load ended inside SaveLoad_LoadFile, so this reports the end at once. Whether it worked is
// told by that call's answer, not here.
void SaveLoad_IsLoadDone(int* pDoneFlag)
{
    if (pDoneFlag)
        *pDoneFlag = 1;
}

// Ignores the device number and formats slot 1. It answers 1 even when the request is refused; the
// outcome comes from SaveLoad_IsFormatDone.
int SaveLoad_Format(int, int* pbDoneFlag)
{
    bAccessingSD = 1;
    if (pbDoneFlag)
        *pbDoneFlag = 0;
    if (sceMcFormat(0, 0) != MC_RES_SUCCEED)
        _Report(__LINE__, "format refused by the card library", nullptr);
    return 1;
}

// Answers 1 without touching the flag while the format runs. At the end the flag becomes 1 and the
// answer turns into the result, 1 or 0, so read the flag first.
int SaveLoad_IsFormatDone(int* pDoneFlag)
{
    int cmd = 0, result = MC_RES_IO;
    const int exec = sceMcSync(MC_SYNC_NOWAIT, &cmd, &result);
    if (exec == MC_EXEC_RUN)
        return 1;
    if (pDoneFlag)
        *pDoneFlag = 1;
    bAccessingSD = 0;
    // The command is compared too, so the end of some other card request is not taken for a
    // finished format.
    return exec == MC_EXEC_FINISH && cmd == MC_FUNC_FORMAT && result == MC_RES_SUCCEED;
}

// Deletes by the path the listing gave, so a name the card does not list is refused. Empties the
// directory, then removes it, and answers 1 only when each step succeeded. The listing overwrites
// the shared gMcTable.
int SaveLoad_DeleteFile(int iDevice, const char* pFileName)
{
    SaveLoad_tSavedGame save = {};
    if (!_FindSave(iDevice, pFileName, &save) || !save.cFilePath[0])
        return 0;
    const char* aPath = save.cFilePath;

    char aPattern[sizeof(save.cFilePath) + 4];
    std::snprintf(aPattern, sizeof(aPattern), "%s/*", aPath);
    const int n = Save_McWait(sceMcGetDir(0, 0, aPattern, 0, SD_kMaxDirEntries, gMcTable));
    int ok = n >= 0 && Save_McWait(sceMcChdir(0, 0, aPath, nullptr)) == MC_RES_SUCCEED;
    for (int i = 0; ok && i < n; ++i)
    {
        const char* pName = gMcTable[i].EntryName;
        const size_t len = strnlen(pName, sizeof(gMcTable[i].EntryName));
        if (len == sizeof(gMcTable[i].EntryName))
        {
            ok = 0;  // a name the card did not terminate
            break;
        }
        // Passes over the directory's own "." and ".." entries, which are not files to delete.
        if (pName[0] == '.')
            continue;
        if (!Save_IsCardName(pName, len) || Save_McWait(sceMcDelete(0, 0, pName)) != MC_RES_SUCCEED)
            ok = 0;
    }
    // Steps out of the directory before removing it; this runs after a failure too, so the root is
    // made current again.
    Save_McWait(sceMcChdir(0, 0, "/", nullptr));
    if (Save_McWait(sceMcDelete(0, 0, aPath)) != MC_RES_SUCCEED)
        return 0;
    return ok;
}

namespace
{

// Cuts the copied texts to their fields and terminates them. Blocks are units of 1024 bytes
// rounded down, so 1,500 bytes give 1. The card entry has no access time, so the modification time
// serves for both access and write.
void _FillSave(const _XGAME_FIND_DATA& f, SaveLoad_tSavedGame* pSave)
{
    std::memcpy(pSave->cFileName, f.szSaveGameName, sizeof(pSave->cFileName));
    pSave->cFileName[sizeof(pSave->cFileName) - 1] = '\0';
    std::memcpy(pSave->cFilePath, f.szSaveGameDirectory, sizeof(pSave->cFilePath));
    pSave->cFilePath[sizeof(pSave->cFilePath) - 1] = '\0';
    pSave->u32FileSizeBytes = f.ps2FileDesc.FileSizeByte;
    pSave->u32FileSizeBlocks = f.ps2FileDesc.FileSizeByte / 1024;
    pSave->u64CreationTime = packDateTime(f.ps2FileDesc._Create);
    pSave->u64LastAccessTime = packDateTime(f.ps2FileDesc._Modify);
    pSave->u64LastWriteTime = pSave->u64LastAccessTime;
}

}  // namespace

// The handle is the device number, so success answers 0 and callers must test for a negative
// value.
int SaveLoad_FindFirstSaveGame(int iDevice, SaveLoad_tSavedGame* pSave)
{
    if (iDevice != 0 || !pSave)
        return -1;
    _XGAME_FIND_DATA found;
    if (SD_FindFirstSaveGame(SD_GetDevice(0)->aRootPath, &found, iDevice) < 0)
        return -1;
    _FillSave(found, pSave);
    return iDevice;
}

int SaveLoad_FindNextSaveGame(int iHandle, SaveLoad_tSavedGame* pSave)
{
    if (!pSave)
        return 0;
    _XGAME_FIND_DATA found;
    if (!SD_FindNextSaveGame(iHandle, &found, iHandle))
        return 0;
    _FillSave(found, pSave);
    return 1;
}

int SaveLoad_FindClose(int iHandle)
{
    return SD_FindClose(iHandle);
}

// A null name or an unreadable card answers 0, the same as a name not found.
int SaveLoad_FileExistsInAStorageDevice(int iDevice, const char* pFileName)
{
    SaveLoad_tSavedGame save = {};
    return _FindSave(iDevice, pFileName, &save) ? 1 : 0;
}
