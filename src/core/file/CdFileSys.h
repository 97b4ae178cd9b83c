#pragma once
// The disc layer's asynchronous side: one read at a time for the archive reader's queues,
// either a plain sector read completed by the drive's callback or a read of a file registered
// for the streaming path. Beside it: the disc layer's start-up mark, module loading and the
// horizontal-sync sleep.
#include <cstdint>

// Bounded retries of a refused or failed disc read before the fatal disc error is raised.
inline constexpr int FILESYS_READ_TRIES = 8;

// Streaming file ids handed out by FileSys_OpenFile: 44..53. Voices and music take the ids
// from 54 on.
inline constexpr uint32_t FILESYS_FIRST_STREAM_FILE_ID = 44;
inline constexpr uint32_t FILESYS_STREAM_FILE_IDS = 10;

// The one outstanding read. Cleared by FileSys_ResetAsync.
struct _tFileSysModuleData
{
    void* pCurFileHandle;        // the file being read, or FILESYS_NO_FILE
    int32_t bIsBusy;             // a read is running
    int32_t* pBytesTransferred;  // where the byte count goes when the read completes
    int32_t sErrorCode;          // the drive's last error code
};

inline void* const FILESYS_NO_FILE = reinterpret_cast<void*>(~uintptr_t(0));

// Starts a plain read of iLength bytes at byte iOffset of a disc file opened by skyFopen.
// Answers 0, changing nothing, while a read is outstanding, for a null buffer, a length below 1,
// an offset off a sector boundary or a range outside the file. Otherwise clears the byte count
// and starts the read; 1 when the drive accepts it (the count becomes iLength when it
// completes without error), 0 with the drive's error recorded when it refuses. A length that
// is not whole sectors reads its last part sector too.
int FileSys_LoadDataAsync(void* pFile, void* pBuffer, int32_t iOffset, int32_t iLength,
                          int32_t* pBytesTransferred);

// Registers a disc file with the sound-streaming module for the streaming path; answers its id
// (44..53), or 0 when the file is not in the disc map, no id is free or the module refused the
// call. The first use places the loader's stream buffer in sound memory.
uint32_t FileSys_OpenFile(const char* pszName);
// Frees a streaming id (the module hears of it with the next batch); answers 0.
int FileSys_CloseFile(uint32_t uiFileId);
// Loads iLength bytes at byte iOffset of a streaming file into pBuffer: the module streams them
// on stream 9 into main memory. Answers 0, changing nothing, while a read is outstanding; 0 for
// a null buffer, a length below 1, an unknown id or a range outside the file; 0 with a drive
// error recorded when the module refuses the load. Otherwise 1; the byte count becomes iLength
// when the module reports the load finished.
int FileSys_LoadDataAsyncMultistream(uint32_t uiFileId, void* pBuffer, int32_t iOffset,
                                     int32_t iLength, int32_t* pBytesTransferred);
// Follows a streamed load: asks the module for news while it is listed running; the load is
// over once it is no longer listed. A disc error the module reports runs its recovery.
void CD_FileIOUpdateHandler();

// 1 while a read is outstanding, -1 when idle with a recorded error, 0 when idle without one.
// Polls the drive, so a read completes (and its callback runs) inside this call at the earliest.
int FileSys_GetAsyncFileIOStatus();
int FileSys_GetLastAsyncIOError();
void FileSys_SetLastAsyncIOError(int iCode);

// The drive's completion callback.
void _AsyncCallback(int iReason);

// Forgets an outstanding read and any error, and the streaming ids (tests).
void FileSys_ResetAsync();

// Disc layer start-up mark.
void CD_InitCD();
int CD_IsFileSystemRunning();
int CD_SystemIdle();

// Loads an I/O-processor module "cdrom0:\IOP\<NAME>" (name upper-cased, a to z only),
// retrying a bounded number of times with "Can't load module %s\n" after each failure; answers
// the module id, or -1 after the last try (with the fatal disc error raised).
int SkyLoadSifModule(const char* pszName);

// Sleeps for iHsyncs horizontal-sync periods (63.556 us each).
void Sample_DelayThread(int iHsyncs);

// Raises the fatal disc-error screen for a disc file that cannot be read (one diagnostic line
// naming it). The screen is shown by the frame loop after the current tick.
void _CD_RaiseFatalError(const char* pszFileName);
// Whether the fatal disc error has been raised (tests; cleared by FileSys_ResetAsync).
int CD_HasFatalError();
// The disc file named when the fatal disc error was raised ("" before).
const char* CD_GetFatalErrorFile();
