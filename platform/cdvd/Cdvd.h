#pragma once
// The disc drive: 2,048-byte sector reads from the disc image, one read at a time. A read is
// accepted by sceCdRead and completes on a later poll (sceCdSync), never inside sceCdRead itself;
// completion calls the installed callback with CDVD_FUNC_READ on the caller's thread.
#include <cstdint>

// Read mode as the game passes it; accepted as given (the image has no spindle or retries).
struct sceCdRMode
{
    uint8_t trycount;
    uint8_t spindlctrl;
    uint8_t datapattern;
    uint8_t pad;
};

// Error codes answered by sceCdGetError.
enum : int
{
    CDVD_ERR_NONE = 0,
    CDVD_ERR_NO_DISC = 0x01,      // no image could be opened
    CDVD_ERR_BUSY = 0x13,         // a read is already running
    CDVD_ERR_READ = 0x30,         // the sectors could not be read
    CDVD_ERR_ILLEGAL_LSN = 0x32,  // the read runs past the end of the disc
    CDVD_ERR_REFUSED = 0x33,      // an injected refusal
};

// Callback reasons.
enum : int
{
    CDVD_FUNC_READ = 1
};

// sceCdDiskReady answers.
enum : int
{
    CDVD_DISK_READY = 2,
    CDVD_DISK_NOT_READY = 6
};

using sceCdCallbackFunc = void (*)(int iReason);

// A file found on the disc by sceCdSearchFile.
struct sceCdlFILE
{
    uint32_t lsn;   // first sector
    uint32_t size;  // bytes
    char name[16];  // the identifier's first 15 characters
    uint8_t date[8];
};

// Opens the image (the path set by Cdvd_SetImagePath, else the build's sample disc). Answers 1.
int sceCdInit(int iMode);
// Media type; accepted as given. Answers 1.
int sceCdMmode(int iMedia);
// CDVD_DISK_READY when the image is open, else CDVD_DISK_NOT_READY.
int sceCdDiskReady(int iMode);
// Queues a read of uiSectors sectors from uiLsn into pBuffer. Answers 1 when accepted, 0 when
// refused (busy, no disc, or an injected refusal; sceCdGetError tells which). A read past the
// end of the disc is accepted and completes with CDVD_ERR_ILLEGAL_LSN.
int sceCdRead(uint32_t uiLsn, uint32_t uiSectors, void* pBuffer, const sceCdRMode* pMode);
// Mode 0 waits for the running read (completing it); mode 1 polls: completes the read when its
// latency has passed, then answers 0 when the drive is idle, 1 while a read is running.
int sceCdSync(int iMode);
// Installs the completion callback; answers the previous one.
sceCdCallbackFunc sceCdCallback(sceCdCallbackFunc pFunc);
// Starts the callback thread of the console; here callbacks run on the polling thread. Answers
// a thread id (1).
int sceCdInitEeCB(int iPriority, void* pStack, int iStackSize);
// The error code of the last refused or completed read.
int sceCdGetError();
// Looks a file up in the disc's directory ("\\DIR\\NAME.EXT;1"). Answers 1 and fills *pFile,
// or 0 when the file is not on the disc or no disc is in.
int sceCdSearchFile(sceCdlFILE* pFile, const char* pszName);

// Host side: which image the drive reads. Closes the current one; the next sceCdInit or read
// opens the new one.
void Cdvd_SetImagePath(const char* pszHostPath);
const char* Cdvd_GetImagePath();
// The build's sample disc, which the drive reads until another image is set.
const char* Cdvd_DefaultImagePath();

// Test controls. Refusals make the next n sceCdRead calls answer 0 with CDVD_ERR_REFUSED; read
// errors make the next n accepted reads complete with CDVD_ERR_READ and no data. Latency is the
// number of sceCdSync(1) polls a read stays running before it completes on the next (default 0:
// the first poll completes it).
void Cdvd_InjectRefusals(int iCount);
void Cdvd_InjectReadErrors(int iCount);
void Cdvd_SetLatency(int iPolls);
// Reads accepted and sectors transferred since the last Cdvd_Reset.
int Cdvd_GetReadCount();
uint64_t Cdvd_GetSectorCount();
// Drops a running read without its callback, clears injections, counters and the callback.
void Cdvd_Reset();
