// Reading the dialogs and tickers at cold start.

#include "src/shell/DialogInit.h"

#include <cstdint>
#include <vector>

#include "platform/kernel/Diag.h"
#include "src/audio/AudioEffects.h"
#include "src/core/file/RwFileSys.h"
#include "src/movie/Dialog.h"

namespace
{

constexpr const char* _kArchive = "DMVBIN\\DIALOGS.DIR";

// Played once, without callback, at medium priority and full volume.
void _PlayEffect(int iEffect)
{
    Audio_EffectSetVolume(Audio_EffectPlay(iEffect, 0, nullptr, 2), 1.0f);
}

// The result is either the whole file or nothing: an entry of size zero and a failed read both end
// with an empty vector, so the caller needs no separate error flag.
std::vector<uint8_t> _Read(int hDir, const char* pszName)
{
    std::vector<uint8_t> data(ClRwFileSys::getFileInDirSize(hDir, pszName));
    if (data.empty() ||
        !ClRwFileSys::readFileFromDir(hDir, pszName, data.data(), uint32_t(data.size())))
    {
        DIAG("%s: %s is missing or unreadable", _kArchive, pszName);
        data.clear();
    }
    return data;
}

}  // namespace

int dialog_Init()
{
    // Set before the archive is opened, so the sound hook is in place even on the early return.
    dialog_SetEffectPlayer(_PlayEffect);
    const int hDir = ClRwFileSys::openDirFile(_kArchive, 0, 0);
    if (hDir == 0)
    {
        DIAG("%s cannot be opened: no dialogs or tickers", _kArchive);
        dialog_InitFromMemory(nullptr, 0, nullptr, 0);
        return 0;
    }
    // Both files are read while the handle is open; the vectors hold their own bytes, so the
    // archive can be closed before they are handed on.
    const std::vector<uint8_t> dialogs = _Read(hDir, "dialogs.bin");
    const std::vector<uint8_t> tickers = _Read(hDir, "tickers.bin");
    ClRwFileSys::closeDirFile(hDir, 0);
    return dialog_InitFromMemory(dialogs.data(), uint32_t(dialogs.size()), tickers.data(),
                                 uint32_t(tickers.size()))
               ? 1
               : 0;
}
