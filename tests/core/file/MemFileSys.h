/*
 * Gives archive code a set of files made of byte vectors, held in one process-wide map that tests
 * fill before opening. Open hands out a heap-allocated cursor pointing at the map's vector, and
 * the read and seek functions work on that cursor until Close deletes it, so a file's map entry
 * must outlive its cursors. A successful Open raises the shared counter and Close lowers it, so a
 * leaked handle shows as a non-zero count.
 */
#pragma once
// In-memory files behind the file-function table, for archive tests and the archive fuzzer:
// each name maps to its bytes; files open read-only and seek like stdio.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "src/core/file/FileFunctions.h"

namespace memfs
{

struct File
{
    const std::vector<uint8_t>* pBytes;
    long lPos;
};

inline std::map<std::string, std::vector<uint8_t>>& Files()
{
    static std::map<std::string, std::vector<uint8_t>> files;
    return files;
}

inline int& OpenCount()
{
    static int n = 0;
    return n;
}

inline void* Open(const char* pszName, const char*)
{
    auto it = Files().find(pszName);
    if (it == Files().end())
        return nullptr;
    ++OpenCount();
    return new File{&it->second, 0};
}
inline int Close(void* f)
{
    --OpenCount();
    delete static_cast<File*>(f);
    return 0;
}
inline int Exist(const char* pszName)
{
    return Files().count(pszName) ? 1 : 0;
}
inline size_t Read(void* pBuffer, size_t uiSize, size_t uiCount, void* pFile)
{
    File* f = static_cast<File*>(pFile);
    const size_t size = f->pBytes->size();
    if (uiSize == 0 || f->lPos < 0 || size_t(f->lPos) >= size)
        return 0;
    // Clamps to the bytes left, then drops a partial item: 10 bytes left with items of 4 copy 8
    // and return 2.
    const size_t n = std::min(uiSize * uiCount, size - size_t(f->lPos)) / uiSize * uiSize;
    std::memcpy(pBuffer, f->pBytes->data() + f->lPos, n);
    f->lPos += long(n);
    return n / uiSize;
}
inline size_t Write(const void*, size_t, size_t, void*)
{
    return 0;
}
inline char* Gets(char*, int, void*)
{
    return nullptr;
}
inline int Puts(const char*, void*)
{
    return -1;
}
inline int Eof(void* pFile)
{
    File* f = static_cast<File*>(pFile);
    // True as soon as the position reaches the end, without the failed read that stdio's feof
    // needs.
    return size_t(f->lPos) >= f->pBytes->size();
}
inline int Seek(void* pFile, long lOffset, int iOrigin)
{
    File* f = static_cast<File*>(pFile);
    const long base = iOrigin == 0 ? 0 : iOrigin == 1 ? f->lPos : long(f->pBytes->size());
    // A target past the end is accepted; Read then returns 0.
    if (iOrigin < 0 || iOrigin > 2 || base + lOffset < 0)
        return -1;
    f->lPos = base + lOffset;
    return 0;
}
inline int Flush(void*)
{
    return 0;
}
inline int Tell(void* pFile)
{
    return int(static_cast<File*>(pFile)->lPos);
}

inline const FileSys_tFileFunctions kFunctions = {Exist, Open, Close, Read,  Write, Gets,
                                                  Puts,  Eof,  Seek,  Flush, Tell};

}  // namespace memfs
