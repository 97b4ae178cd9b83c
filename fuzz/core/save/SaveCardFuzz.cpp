// Feeds outside card content to the save code: a save directory whose name, data file and
// "icon.sys" come from the input, then the listing, the space and existence queries, a load
// with its checksum check and a deletion.
// Seeds: corpus/ beside this file.
//   byte 0: flags (bit 0: data file padded or cut to the block's size, bit 1: also a
//           second, well-formed save), byte 1: name length n, then n name bytes, then
//           two bytes of icon.sys length, the icon.sys bytes, and the data file's bytes.

#include "platform/mc/Mc.h"
#include "src/core/save/SaveGame.h"
#include "src/core/save/SaveList.h"
#include "src/core/save/SaveLoad.h"
#include "src/core/save/StorageDevice.h"
#include "tests/core/save/TestCard.h"

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

fs::path g_root;
std::vector<unsigned char> g_arena;

void* Place(const char*, uint32_t size, uint32_t align)
{
    return testcard::PlaceInArena(&g_arena, 0, size, align, 0);
}

void WriteHost(const fs::path& p, const unsigned char* pData, size_t n)
{
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(pData), static_cast<std::streamsize>(n));
}

void Setup()
{
    g_root = fs::temp_directory_path() / ("fuzz-save-card-" + std::to_string(getpid()));
    fs::remove_all(g_root);
    if (!Mc_SetRootFolder(g_root.c_str()))
        std::abort();
    SaveLoad_Init(0);
    SaveGame_SetBlockAllocator(Place);
    if (!SaveGame_Init())
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t size)
{
    if (g_root.empty())
        Setup();
    if (size < 4)
        return 0;
    const uint8_t flags = pData[0];
    const size_t nameLen = pData[1];
    size_t pos = 2;
    if (pos + nameLen + 2 > size)
        return 0;
    const std::string name(reinterpret_cast<const char*>(pData + pos), nameLen);
    pos += nameLen;
    const size_t sysLen = std::min<size_t>(pData[pos] | pData[pos + 1] << 8, size - pos - 2);
    pos += 2;
    const unsigned char* pSys = pData + pos;
    pos += sysLen;
    std::vector<unsigned char> data(pData + pos, pData + size);
    if (flags & 1)
        data.resize(SaveGame_kStickyRamSize);

    // The host may refuse names the card also refuses; what it takes is the card's content.
    const fs::path card = g_root / "mc0";
    fs::remove_all(card);
    fs::create_directories(card);
    std::error_code ec;
    if (name.find('\0') == std::string::npos && name.find('/') == std::string::npos)
    {
        const fs::path dir = card / ("ROZERA-97354" + name);
        fs::create_directory(dir, ec);
        if (!ec)
        {
            WriteHost(dir / ("ROZERA-97354" + name), data.data(), data.size());
            WriteHost(dir / "icon.sys", pSys, sysLen);
        }
    }
    if (flags & 2)
    {
        const fs::path dir = card / "ROZERA-97354EGood";
        fs::create_directory(dir, ec);
        WriteHost(dir / "ROZERA-97354EGood", data.data(), data.size());
    }
    Mc_InsertCard(0);
    SD_FrameUpdate(1);

    _IterateSaveSlots(_AllSaveType);
    uint32_t missing = 0;
    SaveLoad_IsSpaceAvailable(0, static_cast<uint32_t>(data.size()), &missing);
    SaveLoad_FileExistsInAStorageDevice(0, name.c_str());

    std::vector<unsigned char> staging(SaveGame_kStickyRamSize);
    for (const char* pName : {name.c_str(), "EGood"})
    {
        int r = SaveGame_StartLoad(0, pName, staging.data()) ? 0 : SaveGame_kFailed;
        while (r == 0)
            r = SaveGame_LoadStep();
    }
    SaveLoad_DeleteFile(0, name.c_str());
    return 0;
}
