#include "src/core/file/INIFileDir.h"

#include "src/core/file/RwFileSys.h"
#include "src/core/memory/Mem.h"

tINIFile* INIFile_OpenFileFromDIRFile(const char* fileName, int dirHandle)
{
    tINIFile* file = INIFile_NewRecord(fileName);
    if (!file || !fileName)
    {
        return nullptr;
    }
    // The stream answers the member's size: 0 for a missing or an empty member.
    ClMemberStream stream;
    const uint32_t size = ClRwFileSys::getStream(fileName, dirHandle, &stream);
    if (size == 0)
    {
        return nullptr;
    }
    file->data = static_cast<char*>(Mem_Alloc("IniFile", static_cast<size_t>(size) + 1));
    if (!file->data)
    {
        return nullptr;
    }
    uint32_t got = 0;
    while (got < size)
    {
        const size_t n = ClMemberStream_Read(&stream, file->data + got, size - got);
        if (n == 0)
        {
            break;  // a short read keeps what arrived
        }
        got += static_cast<uint32_t>(n);
    }
    file->data[got] = '\0';
    file->dataLength = got;
    return INIFile_Index(file);
}
