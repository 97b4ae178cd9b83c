#pragma once
// The rendering kit's file-function table as the disc layer and the archive reader use it:
// plain C file-function signatures. The disc file system provides one (SkyFs_fileFunctions);
// the kit installs it in its own table.
#include <cstddef>

struct FileSys_tFileFunctions
{
    int (*rwfexist)(const char* pszName);
    void* (*rwfopen)(const char* pszName, const char* pszMode);
    int (*rwfclose)(void* pFile);
    size_t (*rwfread)(void* pBuffer, size_t uiSize, size_t uiCount, void* pFile);
    size_t (*rwfwrite)(const void* pBuffer, size_t uiSize, size_t uiCount, void* pFile);
    char* (*rwfgets)(char* pszBuffer, int iLength, void* pFile);
    int (*rwfputs)(const char* pszBuffer, void* pFile);
    int (*rwfeof)(void* pFile);
    int (*rwfseek)(void* pFile, long lOffset, int iOrigin);
    int (*rwfflush)(void* pFile);
    int (*rwftell)(void* pFile);
};

// The disc file system's eleven functions.
extern const FileSys_tFileFunctions SkyFs_fileFunctions;
