/*
 * Presents archive members as ordinary files by keeping one static stream that an open fills and
 * that read, seek, end-of-file and tell then work on. Lookups go through the archive handle set
 * beforehand. The stream carries its own file and position, so changing the handle leaves an open
 * member untouched.
 */
#include "src/core/file/DirMemberFiles.h"

#include <cstdint>

#include "src/core/file/RwFileSys.h"

namespace
{

int _hArchive = 0;
ClMemberStream _member{};
bool _bMemberOpen = false;

int _Exists(const char* pszName)
{
    // An empty member has size 0 and so counts as absent; _Open refuses it for the same reason.
    return ClRwFileSys::getFileInDirSize(_hArchive, pszName) > 0;
}

void* _Open(const char* pszName, const char* pszMode)
{
    if (_bMemberOpen || pszMode == nullptr || pszMode[0] != 'r' ||
        ClRwFileSys::getStream(pszName, _hArchive, &_member) == 0)
    {
        return nullptr;
    }
    _bMemberOpen = true;
    return &_member;
}

int _Close(void*)
{
    _bMemberOpen = false;
    return 0;
}

size_t _Read(void* pBuffer, size_t uiSize, size_t uiCount, void* pFile)
{
    // Dividing first keeps uiSize * uiCount from wrapping.
    if (uiSize == 0 || uiCount > SIZE_MAX / uiSize)
    {
        return 0;
    }
    // Only whole items count: items of 4 with 10 bytes left read 10 bytes but answer 2.
    return ClMemberStream_Read(static_cast<ClMemberStream*>(pFile), pBuffer, uiSize * uiCount) /
           uiSize;
}

size_t _Write(const void*, size_t, size_t, void*)
{
    return 0;
}

char* _Gets(char*, int, void*)
{
    return nullptr;
}

int _Puts(const char*, void*)
{
    return -1;
}

int _Eof(void* pFile)
{
    const auto* pMember = static_cast<const ClMemberStream*>(pFile);
    return pMember->uiPos >= pMember->uiSize ? 1 : 0;
}

int _Seek(void* pFile, long lOffset, int iOrigin)
{
    auto* pMember = static_cast<ClMemberStream*>(pFile);
    if (iOrigin != 1 || lOffset < 0 || lOffset > long(UINT32_MAX))
    {
        return -1;
    }
    return ClMemberStream_Skip(pMember, uint32_t(lOffset));
}

int _Flush(void*)
{
    return 0;
}

int _Tell(void* pFile)
{
    return int(static_cast<const ClMemberStream*>(pFile)->uiPos);
}

}  // namespace

void DirMemberFiles_SetArchive(int iHandle)
{
    _hArchive = iHandle;
}

const FileSys_tFileFunctions DirMemberFiles_fileFunctions = {
    _Exists, _Open, _Close, _Read, _Write, _Gets, _Puts, _Eof, _Seek, _Flush, _Tell};
