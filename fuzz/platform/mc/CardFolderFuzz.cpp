// Fuzzes the memory card's view of a host folder: the input describes a folder tree (names,
// sizes, the temporary files of an interrupted save, names the card cannot show), which is made
// in the target's own temporary folder as card 0; the card is then opened (sweeping stale
// temporary files), its space counted, every folder listed, every file read and every entry
// deleted. Input: records {kind, name length, name, [size]}: kind 0 a file (then one byte of
// size in 64-byte units), 1 a folder entered, 2 back up a level.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/mc/Mc.h"

namespace fs = std::filesystem;

namespace
{

int _Done(int q)
{
    if (q != 0)
        return q;
    int cmd = 0, result = 0;
    return sceMcSync(MC_SYNC_WAIT, &cmd, &result) == MC_EXEC_FINISH ? result : MC_RES_IO;
}

// Only names that stay inside their folder on the host: the card's own checks are what is
// fuzzed, not the host's path rules.
bool _HostSafe(const std::string& s)
{
    return !s.empty() && s != "." && s != ".." && s.find('/') == std::string::npos &&
           s.find('\0') == std::string::npos;
}

void _Walk(const std::string& sPath, int iDepth)
{
    static sceMcTblGetDir table[64];
    const int n = _Done(sceMcGetDir(0, 0, (sPath + "/*").c_str(), 0, 64, table));
    for (int i = 0; i < n && i < 64; ++i)
    {
        const std::string name(table[i].EntryName, ::strnlen(table[i].EntryName, 32));
        if (name == "." || name == "..")
            continue;
        const std::string child = sPath + "/" + name;
        if (table[i].AttrFile & MC_ATTR_SUBDIR)
        {
            if (iDepth < 4)
                _Walk(child, iDepth + 1);
        }
        else
        {
            const int fd = _Done(sceMcOpen(0, 0, child.c_str(), MC_RDONLY));
            if (fd >= 0)
            {
                char buf[512];
                while (_Done(sceMcRead(fd, buf, sizeof buf)) > 0)
                {
                }
                (void)_Done(sceMcClose(fd));
            }
        }
        (void)_Done(sceMcDelete(0, 0, child.c_str()));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    if (nSize > 4096)
        return 0;
    static const fs::path root = []
    {
        const char* pszTmp = std::getenv("TMPDIR");
        return fs::path(pszTmp && *pszTmp ? pszTmp : "/tmp") /
               ("fuzz_card_folder_" + std::to_string(getpid()));
    }();
    std::error_code ec;
    fs::remove_all(root, ec);
    fs::create_directories(root / "mc0", ec);
    fs::path cur = root / "mc0";
    size_t i = 0;
    int nEntries = 0;
    while (i + 2 <= nSize && nEntries < 64)
    {
        const uint8_t kind = pData[i] % 3;
        const size_t len = pData[i + 1] % 40;
        i += 2;
        if (kind == 2)
        {
            if (cur != root / "mc0")
                cur = cur.parent_path();
            continue;
        }
        if (i + len > nSize)
            break;
        const std::string name(reinterpret_cast<const char*>(pData + i), len);
        i += len;
        if (!_HostSafe(name))
            continue;
        ++nEntries;
        if (kind == 1)
        {
            if (fs::create_directory(cur / name, ec) || fs::is_directory(cur / name, ec))
                cur /= name;
            continue;
        }
        const size_t size = i < nSize ? size_t(pData[i++]) * 64 : 0;
        std::ofstream(cur / name, std::ios::binary) << std::string(size, 'x');
    }
    if (Mc_SetRootFolder(root.c_str()))
    {
        int type = 0, free = 0, format = 0;
        (void)_Done(sceMcGetInfo(0, 0, &type, &free, &format));
        (void)_Done(sceMcGetEntSpace(0, 0, "/"));
        _Walk("", 0);
        (void)_Done(sceMcGetInfo(0, 0, &type, &free, &format));
    }
    (void)Mc_SetRootFolder(nullptr);
    fs::remove_all(root, ec);
    return 0;
}
