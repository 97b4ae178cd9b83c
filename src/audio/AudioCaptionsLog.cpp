/*
 * Prints one line for a voice clip as it starts, with its words looked up in the captions
 * manifest. Captions must be switched on before the load, which otherwise does nothing, and the
 * load runs once until the forget call clears its mark. The calls share one state whose manifest
 * points into its own byte vector, so the two are filled and cleared together.
 */
#include "src/audio/AudioCaptionsLog.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/kernel/Diag.h"
#include "platform/kernel/Kernel.h"
#include "src/audio/AudioCaptions.h"
#include "src/audio/AudioPS2.h"
#include "src/audio/AudioSys.h"
#include "src/audio/AudioVoice.h"
#include "src/core/main/Main.h"
#include "src/game/Game.h"

namespace
{

// Read once at Audio_Init; the manifest's bytes live as long as the program.
struct _tCaptions
{
    int bOn;
    int bLoaded;
    std::vector<uint8_t> bytes;
    AudioCaptions_tManifest manifest;
};
_tCaptions _captions{};

// The manifest names files by their path on the disc, without the device.
const char* _DiscPath(const char* pszFile)
{
    // "cdrom0:\AUDIO\COMMENT.BIN;1" becomes "\AUDIO\COMMENT.BIN;1"; a path without a colon is used
    // whole.
    const char* pszColon = std::strchr(pszFile, ':');
    return pszColon != nullptr ? pszColon + 1 : pszFile;
}

}  // namespace

void Audio_CaptionsEnable(int bOn)
{
    _captions.bOn = bOn;
}

int Audio_CaptionsEnabled()
{
    return _captions.bOn;
}

void Audio_CaptionsLoad()
{
    if (!_captions.bOn || _captions.bLoaded)
    {
        return;
    }
    // Marked before the read, so a failed load is not tried again until Audio_CaptionsForget.
    _captions.bLoaded = 1;
    _captions.manifest = {};
    if (!ClVagFileManager::_Load_File(AUDIO_CAPTIONS_MANIFEST, &_captions.bytes) ||
        !AudioCaptions_Read(_captions.bytes.data(), uint32_t(_captions.bytes.size()),
                            &_captions.manifest))
    {
        DIAG("audio: the captions manifest is not used: clips are captioned without words");
        _captions.bytes.clear();
        _captions.manifest = {};
    }
}

void Audio_CaptionsForget()
{
    _captions.bLoaded = 0;
    _captions.bytes.clear();
    _captions.manifest = {};
}

void Audio_CaptionVoiceStart(const Aud_structVoice* pVoice, const char* pszFile, uint32_t uiSector,
                             int iClipIndex)
{
    if (!_captions.bOn || pVoice == nullptr)
    {
        return;
    }
    AudioCaptions_tCaption caption{};
    const int bFound =
        _captions.manifest.pBytes != nullptr && pszFile != nullptr &&
        AudioCaptions_Find(&_captions.manifest, _DiscPath(pszFile), uiSector, &caption);
    const long long llFrame =
        _AudioSysGuru.bInGame ? (long long)Game_game.iGameFrame : (long long)Mn_uiGetDrawFrame();
    const bool bBank = (iClipIndex & AUDIO_VOICE_BANK_ID) != 0;
    // The text has no terminator, so its length is passed as the precision; a clip without a
    // caption prints length 0 and empty quotes.
    std::printf("caption %llu %lld %s %s %d \"%.*s\"\n", (unsigned long long)Kernel_VBlankCount(),
                llFrame, pVoice->pszName != nullptr ? pVoice->pszName : "voice",
                bBank ? "bank" : "clip", bBank ? iClipIndex & ~AUDIO_VOICE_BANK_ID : iClipIndex,
                bFound ? int(caption.uiLength) : 0, bFound ? caption.pText : "");
    // Flushed line by line so that the caption appears as the clip starts even when the output is
    // buffered.
    std::fflush(stdout);
}
