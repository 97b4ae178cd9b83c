#pragma once
// DIR archives and asynchronous member reads. An archive is a disc file (or a member of another
// archive) holding a 32-byte header and 32-byte entries; members start on 2,048-byte sectors
// counted from the archive's start. Up to three archives are open at once in fixed slots;
// asynchronous reads wait in two 30-request queues (high priority first) and run one at a time,
// started and completed by updateAsyncIOStatus from the frame loop.
#include <cstddef>
#include <cstdint>

#include "src/core/file/DirArchive.h"
#include "src/core/file/FileFunctions.h"

inline constexpr int CLRWFILESYS_DIR_SLOTS = 3;
inline constexpr int CLRWFILESYS_QUEUE_SIZE = 30;
inline constexpr int CLRWFILESYS_PLAIN_FILES = 5;
inline constexpr int CLRWFILESYS_PATH_SIZE = 256;

// One directory slot. Free while mpFile is null and m_bUseMultiStream is 0.
struct ClDirectory
{
    ClDirectoryHeader mDirHeader;
    ClDirectory* mpParent;    // the enclosing archive's slot, or null
    int32_t mOffsetInParent;  // byte offset of the archive within its disc file
    int32_t mChildCount;      // nested archives open inside it
    void* mpFile;             // the disc file; shared with the parent for a nested archive
    uint32_t mpFileAsync;     // streaming file id of an archive read through streaming
    int32_t m_bUseMultiStream;
    ClDirectoryEntry* mpDirectory;  // the slot's entry table
    uint32_t mArchiveSize;          // bytes the archive spans: entries are checked against it
    uint32_t mFileSize;             // bytes of the disc file holding it
    char aFilePathName[CLRWFILESYS_PATH_SIZE];  // stays after the slot is closed
};

// Called on the main thread with the user data, the bytes transferred and 0.
using ClAsyncCallback = void (*)(void* pUserData, int32_t iBytesTransferred, int32_t iReserved);

// One queued read. A null mpFile marks a free slot.
struct ClAsyncIOParam
{
    void* mpFile;       // the disc file, or the streaming file id
    uint32_t uiFileID;  // the handle of the archive that queued it (its close cancels it)
    int32_t m_bUseMultistream;
    int32_t offset;  // byte offset in the disc file
    int32_t length;  // bytes to read
    void* pBuffer;
    ClAsyncCallback pCallbackFun;
    void* pUserData;
    int32_t byteTransferred;  // the read's byte count; 0 until it completes
};

// A read-only stream over one archive member; it never reads past the member.
struct ClMemberStream
{
    const FileSys_tFileFunctions* pFunctions;
    void* pFile;      // the archive's disc file (shared; positioned before every read)
    int32_t iStart;   // byte offset of the member in the file
    uint32_t uiSize;  // member bytes
    uint32_t uiPos;   // bytes consumed
};

// Reads up to uiBytes from the member's current position; answers the bytes read.
size_t ClMemberStream_Read(ClMemberStream* pStream, void* pBuffer, size_t uiBytes);
// Skips forward; answers 0, or -1 when that would pass the member's end (position unchanged).
int ClMemberStream_Skip(ClMemberStream* pStream, uint32_t uiBytes);

class ClRwFileSys final
{
public:
    ClRwFileSys() = delete;

    // Takes the file functions (null: the disc file system), frees the slots, assigns the entry
    // ranges, clears the plain-file table and the queues.
    static void init(const FileSys_tFileFunctions* pFunctions = nullptr);

    // Opens an archive by disc path; answers its handle (slot + 1) or 0. With both flags set the
    // archive is registered for the streaming path and can be read only asynchronously.
    [[nodiscard]] static int openDirFile(const char* pszPath, int bAsync, int bStreaming);
    // Opens a member of an open archive as an archive; 0 when absent or not a valid archive.
    [[nodiscard]] static int openDirFileFromDirFile(const char* pszName, int iParentHandle,
                                                    int bAsync);
    // Closes the archive. Its reads still waiting complete at once with 0 bytes; its read in
    // flight completes with 0 bytes at the next poll (its file may be reused by another open).
    static void closeDirFile(int iHandle, int bAsync);

    static uint32_t getFileInDirSize(int iHandle, const char* pszName);
    static int32_t getSectorOffsetInDirByFileName(int iHandle, const char* pszName);
    // The entry's name (pszOutName holds at least 25 bytes) and size by index; 1, or 0 when the
    // handle or index is out of range.
    static int getFileDataByIndex(int iHandle, int iIndex, char* pszOutName, uint32_t* pOutLength);

    // Reads the whole member; iLength 0 stands for its size, otherwise the buffer's size (a larger
    // member answers 0 and reads nothing). 1 when every byte arrived.
    [[nodiscard]] static int readFileFromDir(int iHandle, const char* pszName, void* pBuffer,
                                             uint32_t uiLength);
    // Allocates the member's size under the block name and reads it; null when absent or short.
    [[nodiscard]] static void* readAllocFileDir(int iHandle, const char* pszName,
                                                const char* pszBlockName);
    // Fills pStream over the member; answers its size, 0 when absent.
    static uint32_t getStream(const char* pszName, int iHandle, ClMemberStream* pStream);

    // Size of a disc file (whole sectors), 0 when it cannot be opened.
    static int32_t getFileSize(const char* pszPath);
    // Closes the plain file at handle - 3 in the five-entry table.
    static void closeFile(int iHandle, int iFlag);
    // Handle of the open archive opened by exactly this path, else -1.
    static int isDirFileOpen(const char* pszPath);
    // The path a slot was opened by (it stays after closing); "" for a bad handle.
    static const char* getDirFileNameFromHandle(int iHandle);

    // Queues a read of a whole member (rounded up to whole sectors; a buffer size of 0 stands for
    // that). 1 when queued; 0 when the queue is full, the member is absent or the buffer smaller.
    [[nodiscard]] static int readFileFromDirAsync(int iHandle, const char* pszName, void* pBuffer,
                                                  uint32_t uiBufferSize, void* pUserData,
                                                  ClAsyncCallback pCallback, int iPriority);
    // Queues a read at a sector-aligned byte offset of a non-streaming archive's disc file; a
    // misaligned offset is the caller's error, answered 0 (never a failing disc).
    [[nodiscard]] static int readDataFromDirAsync(int iHandle, int32_t iOffset, int32_t iLength,
                                                  void* pBuffer, void* pUserData,
                                                  ClAsyncCallback pCallback, int iPriority);
    // Completes the running read (its callback) and starts the next; once per idle pass.
    static void updateAsyncIOStatus();
    // Clears a recorded disc error, or sleeps 240 horizontal syncs when none is recorded. Answers 0.
    static int fileIOErrorHandler();
    static void initAsyncQueue();

    // Priorities.
    static constexpr int PRIORITY_LOW = 0;
    static constexpr int PRIORITY_HIGH = 1;

    // State, public for tests and the kit's stream wrapper.
    static ClDirectory mDirectories[CLRWFILESYS_DIR_SLOTS];
    static const int mDirSizes[CLRWFILESYS_DIR_SLOTS];
    static ClDirectoryEntry mDirectoryEntries[1550 + 1000 + 200];
    static FileSys_tFileFunctions mpFileFunctions;
    static void* mFilePointers[CLRWFILESYS_PLAIN_FILES];
    static ClAsyncIOParam mAsyncIOParamHighPrio[CLRWFILESYS_QUEUE_SIZE];
    static ClAsyncIOParam mAsyncIOParamLowPrio[CLRWFILESYS_QUEUE_SIZE];
    static int mHighPrioReadCursor, mHighPrioWriteCursor, mLowPrioReadCursor, mLowPrioWriteCursor;
    static ClAsyncIOParam* mpOutstandingIOItem;

private:
    static int openDirFileFromStream(void* pFile, int32_t iOffset, uint32_t uiArchiveSize,
                                     uint32_t uiFileSize, ClDirectory* pParent, const char* pszPath,
                                     int bAsync, int bStreaming);
    static void startOutstandingRead();
};
