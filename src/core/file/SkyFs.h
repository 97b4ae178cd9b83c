#pragma once
// The synchronous disc file system: the rendering kit's file functions answered from the disc
// map with sector reads through a 5-sector buffer per open file. The functions have the plain
// C file-function signatures so the kit's file-function table can hold them directly.
#include <cstddef>
#include <cstdint>

#include "src/core/file/DiscMap.h"
#include "src/core/file/FileFunctions.h"

inline constexpr int SKYFS_BUFFER_SECTORS = 5;
inline constexpr uint32_t SKYFS_BUFFER_SIZE = SKYFS_BUFFER_SECTORS * 2048;  // 10,240
inline constexpr uint32_t SKYFS_SECTOR_SIZE = 2048;

// One open disc file. Taken from the file system's free list by skyFopen, returned by skyFclose.
struct skyFile
{
    const _MAPFile* MapItem;
    int32_t POS;                            // current byte position
    int32_t SOF;                            // size: ulSectorLength x 2,048 (whole sectors)
    uint8_t readBuffer[SKYFS_BUFFER_SIZE];  // sectors starting at POS - bufferPos
    uint32_t bufferPos;                     // next byte in the buffer; SKYFS_BUFFER_SIZE = empty
    int32_t bufferValid;                    // not used
    skyFile* pNextFree;                     // free-list link while unused
};

// The file functions (exists, open, close, read, write, gets, puts, eof, seek, flush, tell).
int skyFexist(const char* pszName);
void* skyFopen(const char* pszName, const char* pszMode);
int skyFclose(void* pFile);
size_t skyFread(void* pBuffer, size_t uiSize, size_t uiCount, void* pFile);
size_t skyFwrite(const void* pBuffer, size_t uiSize, size_t uiCount, void* pFile);
char* skyFgets(char* pszBuffer, int iLength, void* pFile);
int skyFputs(const char* pszBuffer, void* pFile);
int skyFeof(void* pFile);
int skyFseek(void* pFile, long lOffset, int iOrigin);
int skyFflush(void* pFile);
int skyFtell(void* pFile);

// Open files now (gdfsOpenFiles).
int SkyFs_GetOpenFileCount();
// Frees the free list's blocks; only when no file is open (the kit's plugin close). Answers 0,
// or -1 while files are open.
int SkyFs_Shutdown();

// Reads uiCount sectors of a disc file starting at uiFileSector (counted from the file's first
// sector) into pBuffer, waiting for each read. A refused or failed read is retried a bounded
// number of times, after which the fatal disc error is raised with the file's name and the
// answer is false. Also used by the archive reader.
[[nodiscard]] bool SkyFs_ReadSectors(const _MAPFile* pMapItem, uint32_t uiFileSector,
                                     uint32_t uiCount, void* pBuffer);
