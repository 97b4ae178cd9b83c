#pragma once
// A card folder per test and an icon served from memory in place of the disc.

#include "platform/mc/Mc.h"
#include "src/core/save/SaveLoad.h"
#include "src/core/save/StorageDevice.h"

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace testcard
{

// 20,000 bytes: the copy crosses two 9,216-byte pieces.
inline const std::vector<unsigned char>& Icon()
{
    static const std::vector<unsigned char> s_icon = []
    {
        std::vector<unsigned char> v(20000);
        for (size_t i = 0; i < v.size(); ++i)
            v[i] = static_cast<unsigned char>(i * 7 + 3);
        return v;
    }();
    return s_icon;
}

inline size_t g_iIconPos = 0;

inline int IconOpen(const char* pPath)
{
    if (std::strcmp(pPath, SaveLoad_kIconDiscPath) != 0)
        return -1;
    g_iIconPos = 0;
    return 3;
}

inline int IconRead(int fd, void* pBuf, int iSize)
{
    if (fd != 3 || iSize < 0)
        return -1;
    const size_t n = std::min(static_cast<size_t>(iSize), Icon().size() - g_iIconPos);
    std::memcpy(pBuf, Icon().data() + g_iIconPos, n);
    g_iIconPos += n;
    return static_cast<int>(n);
}

inline int IconClose(int)
{
    return 0;
}

inline const SaveLoad_tDiscFileFns kIconFns = {IconOpen, IconRead, IconClose};

// Makes a fresh card folder (a formatted card in port 0) and starts the save layer on it.
inline std::filesystem::path StartCard(const std::string& tag)
{
    static int s_n = 0;
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("save-test-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(s_n++));
    std::filesystem::remove_all(root);
    if (!Mc_SetRootFolder(root.c_str()))
        return {};
    SaveLoad_SetDiscFileFns(&kIconFns);
    SaveLoad_Init(0);
    SD_FrameUpdate(1);
    return root;
}

// Lays *pArena out (every byte fill) to hold size bytes at the first align-aligned address
// at least iOffset bytes in, and answers that address: the persistent block placed where a
// test wants it.
inline void* PlaceInArena(std::vector<unsigned char>* pArena, size_t iOffset, uint32_t size,
                          uint32_t align, unsigned char fill)
{
    pArena->assign(size + iOffset + align, fill);
    const uintptr_t p = reinterpret_cast<uintptr_t>(pArena->data()) + iOffset;
    return reinterpret_cast<void*>((p + align - 1) / align * align);
}

// Runs a started write to its end and answers the final done flag.
inline int FinishWrite()
{
    int done = 0;
    for (int i = 0; i < 1000 && done == 0; ++i)
        if (!SaveLoad_IsSaveDone(&done))
            break;
    return done;
}

}  // namespace testcard
