// Fuzzes the DIR archive reader: the input is an archive file; every member is looked up, read
// whole, streamed, and opened as a nested archive.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "src/core/file/RwFileSys.h"
#include "tests/core/file/MemFileSys.h"

namespace
{

// Visits the members by index until the lookup fails, and calls itself for members that open as
// archives. The caller keeps ownership of iHandle and closes it.
void _Walk(int iHandle, int iDepth)
{
    char szName[CLRWFILESYS_NAME_SIZE + 1];
    uint32_t uiLength = 0;
    for (int i = 0; ClRwFileSys::getFileDataByIndex(iHandle, i, szName, &uiLength); ++i)
    {
        // The size is the archive's own claim, so anything above 1 MiB is passed over before a
        // buffer is allocated.
        if (ClRwFileSys::getFileInDirSize(iHandle, szName) > (1u << 20))
            continue;
        // The buffer has exactly the reported size, so a longer write is caught.
        std::vector<uint8_t> buf(ClRwFileSys::getFileInDirSize(iHandle, szName));
        (void)ClRwFileSys::readFileFromDir(iHandle, szName, buf.data(), uint32_t(buf.size()));
        ClMemberStream stream;
        if (ClRwFileSys::getStream(szName, iHandle, &stream))
        {
            // 700 is no power of two, so reads straddle block edges: the third covers bytes 1400
            // to 2099, across 2048.
            uint8_t chunk[700];
            while (ClMemberStream_Read(&stream, chunk, sizeof chunk) > 0)
            {
            }
        }
        // Depth stops at 2, which bounds the recursion for archives nested in archives.
        if (iDepth < 2)
        {
            const int iNested = ClRwFileSys::openDirFileFromDirFile(szName, iHandle, 0);
            if (iNested)
            {
                _Walk(iNested, iDepth + 1);
                ClRwFileSys::closeDirFile(iNested, 0);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uiSize)
{
    memfs::Files().clear();
    // The file must be in place before openDirFile looks it up by name.
    memfs::Files()["FUZZ.DIR"] = std::vector<uint8_t>(pData, pData + uiSize);
    ClRwFileSys::init(&memfs::kFunctions);
    const int h = ClRwFileSys::openDirFile("FUZZ.DIR", 0, 0);
    if (h)
    {
        _Walk(h, 0);
        ClRwFileSys::closeDirFile(h, 0);
    }
    return 0;
}
