/*
 * Keeps the record of the one memory card as device 0, lists the save directories on it and
 * converts titles to full-width text. SD_Init takes effect only once the memory unit is ready;
 * after that SD_FrameUpdate follows insertions and removals, mounting the card or clearing its
 * record. A listing starts in SD_FindFirstSaveGame, which fills gMcTable and resets the position
 * in _sd, and SD_FindNextSaveGame moves on from there. Table and position are shared, so a new
 * listing ends the one before it.
 */
#include "src/core/save/StorageDevice.h"

#include "src/core/save/McWait.h"

#include "platform/kernel/Diag.h"

#include <cstdio>
#include <cstring>
#include <iterator>

int bAccessingSD = 0;
sceMcTblGetDir gMcTable[SD_kMaxDirEntries];

namespace
{

constexpr int _kMaxSaveDirEntries = 18;  // entries read inside one save directory

// Cleared by SD_Init; the device survives card changes (its fields follow them).
struct _tSDState
{
    int bInitialised = 0;
    int iDevice = 0;
    int bInsertedThisFrame = 0;
    SD_tStorageDeviceObj device = {};
    int iTableCount = 0;  // valid entries in gMcTable
    int iNextPos = 0;     // next entry SD_FindNextSaveGame hands out
};

_tSDState _sd;

// Rounds up to whole kilobytes: 0 gives 0, 1 and 1024 give 1, 1025 gives 2.
uint64_t _CeilKB(uint64_t u)
{
    return (u + 1023) / 1024;
}

// Bytes in use on the card; none when the free count passes the total.
uint64_t _UsedBytes(const SD_tStorageDeviceObj& dev)
{
    return dev.ullTotalBytes >= dev.ullFreeBytes ? dev.ullTotalBytes - dev.ullFreeBytes : 0;
}

// A name from the card's directory: terminated inside its field, a card name, and a save
// directory of ours (product code, then a save name).
bool _IsSaveDirName(const char (&aName)[32])
{
    const size_t len = strnlen(aName, sizeof(aName));
    // A length of 32 means the field holds no terminator, and 12 or less leaves no save name after
    // the product code.
    if (len == sizeof(aName) || len <= static_cast<size_t>(SD_kProductCodeLen))
        return false;
    if (std::strncmp(aName, SD_kProductCode, SD_kProductCodeLen) != 0)
        return false;
    return Save_IsCardName(aName, len);
}

// Fills a found save from its directory entry; false when the card no longer answers.
bool _FillFindData(const sceMcTblGetDir& e, _XGAME_FIND_DATA* pOut)
{
    std::memset(pOut, 0, sizeof(*pOut));
    pOut->ps2FileDesc = e;
    char aDir[64];
    std::snprintf(aDir, sizeof(aDir), "/%s", e.EntryName);
    char aPattern[72];
    std::snprintf(aPattern, sizeof(aPattern), "%s/*", aDir);
    if (Save_McWait(sceMcChdir(0, 0, aDir, nullptr)) != MC_RES_SUCCEED)
        return false;
    sceMcTblGetDir aEntries[_kMaxSaveDirEntries];
    // At most 18 entries are read, so files beyond them do not count towards the size.
    const int n = Save_McWait(sceMcGetDir(0, 0, aPattern, 0, _kMaxSaveDirEntries, aEntries));
    if (n < 1)
        return false;
    // Whole kilobytes of the files, plus one kilobyte per two directory entries.
    uint64_t kb = 0;
    for (int i = 0; i < n; ++i)
        kb += _CeilKB(aEntries[i].FileSizeByte);
    // This is n / 2 rounded up. Two entries of 964 and 2000 bytes give 1 + 2 kilobytes for the
    // data and 1 for the entries, 4 in all.
    kb += static_cast<uint64_t>((n - 1) / 2 + 1);
    sceMcTblGetDir self;
    // The directory's own entry replaces the one from the table; if it cannot be read, the table's
    // copy set above stays.
    if (Save_McWait(sceMcGetDir(0, 0, aDir, 0, 1, &self)) == 1)
        pOut->ps2FileDesc = self;
    std::snprintf(pOut->szSaveGameDirectory, sizeof(pOut->szSaveGameDirectory), "%s", aDir);
    // A terminated directory name has at most 31 characters, so at most 19 remain after the 12 of
    // the product code and the field holds them whole.
    std::snprintf(pOut->szSaveGameName, sizeof(pOut->szSaveGameName), "%s",
                  e.EntryName + SD_kProductCodeLen);
    const uint64_t bytes = kb * 1024;
    // Must come after the descriptor is replaced above, which would overwrite the total. A total
    // beyond 32 bits is held at the maximum instead of wrapping to a small size.
    pOut->ps2FileDesc.FileSizeByte =
        bytes > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(bytes);
    return true;
}

// Fills *pOut from the next table entry that answers; false at the end of the table.
bool _NextFound(_XGAME_FIND_DATA* pOut)
{
    while (_sd.iNextPos < _sd.iTableCount)
    {
        // The position moves on before the entry is tried, so a directory that does not answer is
        // passed over once and the loop still ends.
        const sceMcTblGetDir& e = gMcTable[_sd.iNextPos++];
        if (_FillFindData(e, pOut))
            return true;
    }
    return false;
}

}  // namespace

SD_tStorageDeviceObj* SD_GetDevice(int)
{
    return &_sd.device;
}

void SD_Init()
{
    // Does nothing until the memory unit is ready, so it can be called again later; once it has
    // succeeded, further calls keep the state.
    if (!MU_IsSystemReady() || _sd.bInitialised)
        return;
    _sd = _tSDState{};
    _sd.bInitialised = 1;
    // The root path has to be set before the refresh, which gives up on an empty one and clears
    // the display name.
    std::snprintf(_sd.device.aRootPath, sizeof(_sd.device.aRootPath), "%s", SD_kRootPath);
    SD_RefreshDevice(0);
    _sd.iDevice = 0;
}

int SD_IsReady()
{
    return _sd.bInitialised;
}

int SD_MUInserted()
{
    return 0;
}

int SD_FrameUpdate(int bForce)
{
    // Cleared ahead of the early returns, so the mark never outlasts the call that set it.
    _sd.bInsertedThisFrame = 0;
    if (bAccessingSD)
        return 0;
    uint32_t insertions = 0, removals = 0;
    if (!MU_GetChanges(&insertions, &removals, bForce))
        return 0;
    const uint32_t bit = MU_GetMask(0);
    SD_tStorageDeviceObj& dev = _sd.device;
    // Removals are handled before insertions. When one poll reports both, the old card's sizes are
    // wiped first and the new card's mount is what remains.
    if (removals & bit)
    {
        dev.aRootPath[0] = '\0';
        dev.u32State = SD_kStateOK;
        dev.ullTotalBytes = dev.ullFreeBytes = 0;
        dev.u32TotalBlocks = dev.u32FreeBlocks = 0;
        MU_Unmount(0);
    }
    if (insertions & bit)
    {
        _sd.bInsertedThisFrame = 1;
        SD_MountDevice(0);
    }
    return 1;
}

int SD_MountDevice(int iDevice)
{
    if (iDevice != 0)
        return 0;
    SD_tStorageDeviceObj& dev = _sd.device;
    int err = 0;
    if (MU_Mount(0, &err))
    {
        // A removal empties the root path, so it is restored before the refresh that depends on
        // it.
        std::snprintf(dev.aRootPath, sizeof(dev.aRootPath), "%s", SD_kRootPath);
        SD_RefreshDevice(0);
        dev.u32State = SD_kStateOK;
        return 1;
    }
    // A general error leaves the state OK, the same value a removal sets; only the unformatted
    // card and other errors get states of their own.
    dev.u32State = err == MU_kErrGeneral       ? SD_kStateOK
                   : err == MU_kErrUnformatted ? SD_kStateUnformatted
                                               : SD_kStateMountFailed;
    return 0;
}

int SD_RefreshDevice(int iIndex)
{
    if (iIndex != 0)
        return 0;
    SD_tStorageDeviceObj& dev = _sd.device;
    const bool bRoot = dev.aRootPath[0] != '\0';
    if (bRoot)
        std::snprintf(dev.wcName, sizeof(dev.wcName), "MEMORY CARD slot %c", '1');
    else
        dev.wcName[0] = '\0';
    if (!bRoot)
        return 0;
    const uint64_t used = _UsedBytes(dev);
    dev.u32TotalBlocks = static_cast<uint32_t>(_CeilKB(dev.ullTotalBytes));
    // Free blocks are the total less the used bytes rounded up, so a partly used block counts as
    // used. With 8189952 bytes in total and 1500 used, 7998 - 2 gives 7996 blocks.
    dev.u32FreeBlocks = dev.u32TotalBlocks - static_cast<uint32_t>(_CeilKB(used));
    return 1;
}

// Answers from the device record without a card command. The path is only tested for being
// non-empty, and each output pointer may be null.
int SD_GetSize(const char* pRootPath, uint64_t* pTotal, uint64_t* pUsed, uint64_t* pFree, int)
{
    if (!pRootPath || !*pRootPath)
        return 0;
    const SD_tStorageDeviceObj& dev = _sd.device;
    const uint64_t used = _UsedBytes(dev);
    if (pTotal)
        *pTotal = dev.ullTotalBytes;
    if (pFree)
        *pFree = dev.ullFreeBytes;
    if (pUsed)
        *pUsed = used;
    return 1;
}

int SD_GetDeviceName(int iDevice, char* pBuffer, uint32_t u32Length)
{
    const size_t len = strnlen(_sd.device.wcName, sizeof(_sd.device.wcName));
    // "MEMORY CARD slot 1" has 18 characters: a length of 17 is refused, 18 gets the text without
    // a terminator, and 19 gets both.
    if (!pBuffer || u32Length == 0 || iDevice != 0 || u32Length < len)
        return 0;
    // At most u32Length characters; the terminator only when it fits.
    std::memcpy(pBuffer, _sd.device.wcName, len);
    if (len < u32Length)
        pBuffer[len] = '\0';
    return 1;
}

int SD_FindFirstSaveGame(const char* pRootPath, _XGAME_FIND_DATA* pOut, int)
{
    if (!pRootPath || !*pRootPath)
        return -1;
    // Emptied before the card is asked, so after a failed listing SD_FindNextSaveGame answers 0
    // instead of handing out old entries.
    _sd.iTableCount = 0;
    _sd.iNextPos = 0;
    // Filling a found save changes the card's current directory to that save, so each listing
    // first goes back to the root.
    if (Save_McWait(sceMcChdir(0, 0, "/", nullptr)) != MC_RES_SUCCEED)
        return -1;
    const int n = Save_McWait(sceMcGetDir(0, 0, SD_kRootPath, 0, SD_kMaxDirEntries, gMcTable));
    if (n < 1)
        return -1;
    // Keep only directories whose names hold up; others are reported and skipped.
    int kept = 0;
    for (int i = 0; i < n && i < SD_kMaxDirEntries; ++i)
    {
        if (!_IsSaveDirName(gMcTable[i].EntryName))
        {
            DIAG("card entry %d has a bad name, skipped", i);
            continue;
        }
        // Packs the table in place; kept never passes i, so no entry is overwritten before it has
        // been examined.
        gMcTable[kept++] = gMcTable[i];
    }
    _sd.iTableCount = kept;
    // The handle is the constant 1, as the position is kept in _sd; SD_FindNextSaveGame ignores
    // the handle it gets.
    return _NextFound(pOut) ? 1 : -1;
}

int SD_FindNextSaveGame(int, _XGAME_FIND_DATA* pOut, int)
{
    return _NextFound(pOut) ? 1 : 0;
}

int SD_FindClose(int iHandle)
{
    // The listing holds no card file open: there is nothing to close on the card.
    return iHandle >= 0 ? 1 : 0;
}

void strtosjis(const char* pText, unsigned char* pOut, uint32_t u32OutSize)
{
    if (!pOut || u32OutSize == 0)
        return;
    std::memset(pOut, 0, u32OutSize);
    if (!pText || u32OutSize < 2)
        return;
    static constexpr struct
    {
        char c;
        uint16_t code;
    } s_aPunct[] = {
        {' ', 0x8140},  {'!', 0x8149},  {'"', 0x8168}, {'#', 0x8194}, {'$', 0x8190}, {'%', 0x8193},
        {'&', 0x8195},  {'\'', 0x8166}, {'(', 0x8169}, {')', 0x816A}, {'*', 0x8196}, {'+', 0x817B},
        {',', 0x8143},  {'-', 0x817C},  {'.', 0x8144}, {'/', 0x815E}, {':', 0x8146}, {';', 0x8147},
        {'<', 0x8171},  {'=', 0x8181},  {'>', 0x8172}, {'?', 0x8148}, {'@', 0x8197}, {'[', 0x816D},
        {'\\', 0x818F}, {']', 0x816E},  {'^', 0x814F}, {'_', 0x8151}, {'`', 0x8165}, {'{', 0x816F},
        {'|', 0x8162},  {'}', 0x8170},  {'~', 0x8150},
    };
    // Of the 95 printable ASCII characters, 10 digits and 52 letters are computed below, which
    // leaves 33 for the table.
    static_assert(std::size(s_aPunct) == 33);  // every printable that is no letter or digit
    const uint32_t maxChars = (u32OutSize - 2) / 2;
    for (uint32_t i = 0; i < maxChars && pText[i]; ++i)
    {
        // Read as unsigned, bytes from 128 up reach the last branch and become '?' instead of
        // turning negative.
        const unsigned char c = static_cast<unsigned char>(pText[i]);
        uint16_t code = 0x8148;  // a full-width '?' stands for what cannot be shown
        if (c >= '0' && c <= '9')
        {
            // Digits and both letter cases are consecutive runs, so an offset is enough: '7' gives
            // 0x824F + 7 = 0x8256, stored as 0x82, 0x56.
            code = static_cast<uint16_t>(0x824F + (c - '0'));
        }
        else if (c >= 'A' && c <= 'Z')
        {
            code = static_cast<uint16_t>(0x8260 + (c - 'A'));
        }
        else if (c >= 'a' && c <= 'z')
        {
            code = static_cast<uint16_t>(0x8281 + (c - 'a'));
        }
        else if (c >= 32 && c <= 126)
        {
            for (const auto& p : s_aPunct)
                if (p.c == static_cast<char>(c))
                    code = p.code;
        }
        else
        {
            std::printf("bad ASCII code 0x%x\n", c);
        }
        pOut[2 * i] = static_cast<unsigned char>(code >> 8);
        pOut[2 * i + 1] = static_cast<unsigned char>(code & 0xFF);
    }
}
