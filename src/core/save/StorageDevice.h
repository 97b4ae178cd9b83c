#pragma once
// The memory unit (MU_: the card in MEMORY CARD slot 1, port 0 slot 0, with insertion and
// removal found by polling) and the storage device (SD_: that card as device 0 with a root
// path, a display name, sizes and a state, and the listing of the game's save directories).
// Every card command is issued and then waited for. Main thread only.

#include "platform/mc/Mc.h"

#include <cstdint>

// Product code that begins every save directory's name.
constexpr const char* SD_kProductCode = "ROZERA-97354";
constexpr int SD_kProductCodeLen = 12;
constexpr const char* SD_kRootPath = "/ROZERA-97354*";

constexpr uint64_t SD_kCardTotalBytes = 8189952;  // what a formatted card offers
constexpr int SD_kMaxDirEntries = 100;            // size of the save-directory table

// SD_tStorageDeviceObj::u32State.
constexpr uint32_t SD_kStateOK = 0;
constexpr uint32_t SD_kStateMountFailed = 1;
constexpr uint32_t SD_kStateUnformatted = 4;

// MU_Mount errors.
constexpr int MU_kErrUnformatted = -2;
constexpr int MU_kErrGeneral = -5;

// --- Memory unit ---
void MU_Init(int iDebugLevel);
int MU_IsSystemReady();
// Asks the card in port iIndex for its state; answers 1 for a usable card, else 0 with
// *piError MU_kErrUnformatted or MU_kErrGeneral. Marks the unit mounted in every case.
int MU_Mount(int iIndex, int* piError);
void MU_Unmount(int iIndex);
int MU_IsMounted(int iIndex);
// Polls port 0 on every tenth call (every call when bForce); answers 1 when an insertion or a
// removal was found, with the port masks in *pInsertions and *pRemovals.
int MU_GetChanges(uint32_t* pInsertions, uint32_t* pRemovals, int bForce);
uint32_t MU_GetMask(int iIndex);
int MU_GetPort(int iIndex);
int MU_GetSlot(int iIndex);

// --- Storage device ---
struct SD_tStorageDeviceObj
{
    char aRootPath[64];  // SD_kRootPath while a usable card is mounted, else empty
    char wcName[63];     // "MEMORY CARD slot 1", empty without a card
    uint64_t ullTotalBytes;
    uint64_t ullFreeBytes;
    uint32_t u32TotalBlocks;  // 1 KiB blocks, rounded up
    uint32_t u32FreeBlocks;
    uint32_t u32State;  // SD_kState*
};

// One save directory found on the card.
struct _XGAME_FIND_DATA
{
    sceMcTblGetDir ps2FileDesc;     // FileSizeByte holds the save's size on the card
    char szSaveGameDirectory[255];  // "/" + directory name
    char szSaveGameName[31];        // the directory name after the product code
};

// Set by the save code while it reads or writes the card: the per-frame poll stays away.
extern int bAccessingSD;

void SD_Init();
int SD_IsReady();
int SD_MUInserted();
// Once per frame from the save screens; answers 1 when the card changed.
int SD_FrameUpdate(int bForce);
int SD_RefreshDevice(int iIndex);
// Mounts the card in the slot again (after a format changed it under the same insertion);
// answers 1 for a usable card.
int SD_MountDevice(int iDevice);
int SD_GetSize(const char* pRootPath, uint64_t* pTotal, uint64_t* pUsed, uint64_t* pFree,
               int iDevice);
int SD_GetDeviceName(int iDevice, char* pBuffer, uint32_t u32Length);
// Answers the table position 1 and fills *pOut from the first save, or -1 with none.
int SD_FindFirstSaveGame(const char* pRootPath, _XGAME_FIND_DATA* pOut, int iDevice);
// Answers 1 with the next save in *pOut, 0 at the end of the table.
int SD_FindNextSaveGame(int iHandle, _XGAME_FIND_DATA* pOut, int iDevice);
int SD_FindClose(int iHandle);
// The device record (device 0), for the save layer.
SD_tStorageDeviceObj* SD_GetDevice(int iDevice);

// The directory table shared by the listing and the save layer's deletion.
extern sceMcTblGetDir gMcTable[SD_kMaxDirEntries];

// Converts ASCII pText to full-width Shift-JIS in pOut (u32OutSize bytes): the buffer is
// cleared and two bytes (high first) written per character. At most (u32OutSize - 2) / 2
// characters are written, so two zero bytes always end the text.
void strtosjis(const char* pText, unsigned char* pOut, uint32_t u32OutSize);
