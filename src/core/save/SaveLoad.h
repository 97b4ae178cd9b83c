#pragma once
// The save-load layer: the only code that touches files on the memory card. Each save (a game
// save or the options file) is one directory "ROZERA-97354" + N in the card's root holding the
// data file (same name as the directory), the icon copied from the disc ("GMX_VIEW.ICO") and
// the 964-byte "icon.sys". A write is a short synchronous preparation and then a state
// machine polled once per frame; reads, deletions, listings and space queries complete
// before they return. Device arguments are the storage-device index: only 0 is usable.
// Done flags: 0 busy, 1 success, SaveGame_kFailed (77007) failure.

#include "platform/mc/Mc.h"

#include <bit>
#include <cstddef>
#include <cstdint>

constexpr const char* SaveLoad_kIconName = "GMX_VIEW.ICO";
constexpr const char* SaveLoad_kIconDiscPath = "cdrom0:\\ICONS\\GMX_VIEW.ICO;1";
constexpr const char* SaveLoad_kIconSysName = "icon.sys";
constexpr uint32_t SaveLoad_kIconCopyPiece = 9216;
constexpr int SaveLoad_kMaxNameLen = 19;  // N: the directory name "ROZERA-97354" + N fits 31
constexpr uint32_t SaveLoad_kNewSaveOverhead = 76800;     // room a new save needs beside its data
constexpr uint32_t SaveLoad_kNewEntryOverhead = 0x13000;  // the same when the root needs a cluster

// One listed save (328 bytes in memory).
struct SaveLoad_tSavedGame
{
    char cFileName[31];         // N
    char cFilePath[255];        // "/" + the directory name
    uint32_t u32FileSizeBytes;  // size on the card
    uint32_t u32FileSizeBlocks;
    uint64_t u64CreationTime;  // packed: see packDateTime
    uint64_t u64LastAccessTime;
    uint64_t u64LastWriteTime;
    int bIsValidImage;  // left as the caller cleared it
};
static_assert(sizeof(SaveLoad_tSavedGame) == 328);

// The console's icon description file, 964 bytes, little-endian.
struct sceMcIconSys
{
    char Head[4];  // "PS2D"
    uint16_t Reserv1;
    uint16_t OffsLF;  // byte offset of the title's line break
    uint32_t Reserv2;
    uint32_t TransRate;
    int32_t BgColor[4][4];
    float LightDir[3][4];
    float LightColor[3][4];
    float Ambient[4];
    unsigned char TitleName[68];  // full-width Shift-JIS, zero-terminated
    char FnameView[64];
    char FnameCopy[64];
    char FnameDel[64];
    unsigned char Reserve3[512];
};
static_assert(sizeof(sceMcIconSys) == 964);
static_assert(offsetof(sceMcIconSys, BgColor) == 16);
static_assert(offsetof(sceMcIconSys, LightDir) == 80);
static_assert(offsetof(sceMcIconSys, LightColor) == 128);
static_assert(offsetof(sceMcIconSys, Ambient) == 176);
static_assert(offsetof(sceMcIconSys, TitleName) == 192);
static_assert(offsetof(sceMcIconSys, FnameView) == 260);
static_assert(offsetof(sceMcIconSys, FnameCopy) == 324);
static_assert(offsetof(sceMcIconSys, FnameDel) == 388);
static_assert(offsetof(sceMcIconSys, Reserve3) == 452);
static_assert(std::endian::native == std::endian::little,
              "icon.sys is written as it lies in memory");

// Write states, one step per SaveLoad_IsSaveDone.
enum _saveGameState : uint8_t
{
    SG_OPEN_DATAFILE = 0,
    SG_OPEN_DATAFILE_FINISH = 1,
    SG_WRITE_DATAFILE_FINISH = 2,
    SG_CLOSE_DATAFILE_FINISH = 3,
    SG_OPEN_ICONFILE = 4,
    SG_OPEN_ICONFILE_FINISH = 5,
    SG_WRITE_ICONFILE_FINISH = 6,
    SG_CLOSE_ICONFILE_FINISH = 7,
    SG_WRITE_DONE = 8,
    SG_WRITE_IDLE = 9,
};

// The console's file I/O on the disc, through which the icon is read (sceOpen, sceRead and
// sceClose unless replaced; tests serve the icon from memory).
struct SaveLoad_tDiscFileFns
{
    int (*open)(const char* pPath);              // read-only; a handle >= 0 or negative
    int (*read)(int fd, void* pBuf, int iSize);  // bytes read, negative on error
    int (*close)(int fd);
};
// Null puts the disc file I/O back.
void SaveLoad_SetDiscFileFns(const SaveLoad_tDiscFileFns* pFns);

// Start-up: the memory unit and the storage device. Answers 1 (ready) when the disc file
// system is running and the storage device is ready.
int SaveLoad_Init(int nDebugLevel);
int SaveLoad_IsReady();

int SaveLoad_IsStorageDeviceInserted(int iDevice);
int SaveLoad_IsStorageDeviceUnformatted(int iDevice);
int SaveLoad_IsStorageDeviceMountable(int iDevice, uint32_t* pu32Status);
// Whether a new save of u32DataSize bytes fits; if not, the bytes missing go to *pBytesNeeded.
int SaveLoad_IsSpaceAvailable(int iDevice, uint32_t u32DataSize, uint32_t* pBytesNeeded);
void SaveLoad_GetRequiredSaveGameSize(uint32_t u32DataSize, uint32_t* pNblock);
uint64_t SaveLoad_SpaceAvailable(int iDevice, uint32_t* pNblock);
uint64_t SaveLoad_SpaceUsed(int iDevice, uint32_t* pNblock);

// Starts writing save pFileName (1 to 19 card characters) from pBuffer; the buffer must stay
// until the write is over. Answers 1 when started; else stores 77007 and answers 0.
int SaveLoad_SaveFile(int iDevice, const char* pFileName, const void* pBuffer,
                      uint32_t u32DataByteSize, int* pbDoneFlag);
// Advances the write one step; poll each frame until the flag is no longer 0. Answers 0
// after a failure and when idle, else 1.
int SaveLoad_IsSaveDone(int* pDoneFlag);
// Reads save pFileName's data file whole into pBuffer before returning. A file whose size on
// the card is not exactly u32BufferSize is refused before anything is read.
int SaveLoad_LoadFile(int iDevice, const char* pFileName, void* pBuffer, uint32_t u32BufferSize,
                      int* pbDoneFlag);
void SaveLoad_IsLoadDone(int* pDoneFlag);
int SaveLoad_Format(int iDevice, int* pbDoneFlag);
int SaveLoad_IsFormatDone(int* pDoneFlag);
// Deletes save pFileName: 1 on success, 0 when it is not listed or a deletion fails.
int SaveLoad_DeleteFile(int iDevice, const char* pFileName);

// Listing: -1 without a save, else the handle (the device index) with the first save.
int SaveLoad_FindFirstSaveGame(int iDevice, SaveLoad_tSavedGame* pSave);
// 1 with the next save, 0 at the end.
int SaveLoad_FindNextSaveGame(int iHandle, SaveLoad_tSavedGame* pSave);
int SaveLoad_FindClose(int iHandle);
int SaveLoad_FileExistsInAStorageDevice(int iDevice, const char* pFileName);

// Packed time: bits 48-55 seconds, 40-47 minutes, 32-39 hours, 24-31 day, 16-23 month,
// 0-15 the full year; converted from the card's clock to local time.
uint64_t packDateTime(const sceMcStDateTime& t);
// "month/day/yy" (and "\nh:mm:ss" for the time); 0 when the buffer is under 18 bytes.
int SaveLoad_FormatFileDate(uint64_t u64FileTime, char* pDateTimeBuffer, uint32_t u32Bufferlength);
int SaveLoad_FormatFileTime(uint64_t u64FileTime, char* pDateTimeBuffer, uint32_t u32Bufferlength);
// Builds the icon description for title text pFileName.
void MakeIconSys(const char* pFileName);
const sceMcIconSys& SaveLoad_GetIconSys();
