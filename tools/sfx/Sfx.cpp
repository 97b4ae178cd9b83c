// sfx: plays one sound of the disc through the game's audio layer on the in-process sound module
// and writes what is heard to a WAV file.
//   sfx --effect N --wav FILE   effect id N of the effect bank
//   sfx --pa N --wav FILE       clip N of the stadium announcer's clip file
//   sfx --clip N --wav FILE     clip N of the commentary's clip file
//   sfx --bank N --wav FILE     the current clip of commentary bank N, played by the commentary
//                               as a game's start loads it
//   [--disc IMAGE]              another disc image than the sample disc
// Prints the clip's caption when the disc has one, and the seconds played.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/iop/Iop.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/LittleEndian.h"
#include "platform/sound/Sound.h"
#include "src/audio/Audio.h"
#include "src/audio/AudioCaptionsLog.h"
#include "src/audio/AudioCommentGuru.h"
#include "src/audio/AudioEffects.h"
#include "src/audio/AudioVoice.h"
#include "src/core/file/RwFileSys.h"
#include "src/core/main/Main.h"
#include "tools/coldstart/ColdStart.h"

namespace
{

constexpr int kMaxFrames = 60 * 30;  // no disc sound is longer than this
constexpr int kTailFrames = 15;      // the mix's last buffers after the sound ends

bool _bEffectEnded = false;
void _OnEffectEnd(int)
{
    _bEffectEnded = true;
}

void _Frame()
{
    const uint64_t u64Next = (Kernel_VBlankCount() + 1) * 1000000000ull;
    Kernel_AdvanceVirtualTimeNs((u64Next + 59) / 60 - Kernel_NowNs());
    Audio_Update(1.0f / 60.0f);
    Sound_Update();
    Mn_object.f32Seconds += 1.0f / 60.0f;
    Iop_Poll();
}

// The clip's {sector, bytes} from the location table member of the archive; false when the
// table has no such clip.
bool _ClipPlace(const char* pszArchive, const char* pszMember, long lClip, uint32_t* puiSector,
                uint32_t* puiBytes)
{
    const int hDir = ClRwFileSys::openDirFile(pszArchive, 0, 0);
    if (hDir == 0)
    {
        std::fprintf(stderr, "sfx: cannot open %s\n", pszArchive);
        return false;
    }
    const uint32_t uiSize = ClRwFileSys::getFileInDirSize(hDir, pszMember);
    std::vector<uint8_t> bytes(uiSize);
    const bool bRead =
        uiSize >= 8 && ClRwFileSys::readFileFromDir(hDir, pszMember, bytes.data(), uiSize) == 1;
    ClRwFileSys::closeDirFile(hDir, 0);
    if (!bRead)
    {
        std::fprintf(stderr, "sfx: cannot read %s from %s\n", pszMember, pszArchive);
        return false;
    }
    // A location table holds no pointers: its records run from byte 8 to the relocation steps
    // (or the end when it has none).
    const uint32_t uiSteps = Le_Read32(&bytes[4]);
    const uint32_t uiEnd = uiSteps == 0 ? uiSize : uiSteps;
    if (uiEnd > uiSize || uiEnd < 8 || lClip < 0 || uint64_t(lClip) >= (uiEnd - 8) / 12)
    {
        std::fprintf(stderr, "sfx: %s has no clip %ld\n", pszMember, lClip);
        return false;
    }
    const uint8_t* pRecord = &bytes[8 + 12 * size_t(lClip)];
    *puiSector = Le_Read32(pRecord);
    *puiBytes = Le_Read32(pRecord + 4);
    return true;
}

int _Usage()
{
    std::fprintf(
        stderr,
        "usage: sfx (--effect N | --pa N | --clip N | --bank N) --wav FILE [--disc IMAGE]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string sKind, sWav;
    const char* pszDisc = nullptr;
    long lNumber = -1;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const std::string sArg = argv[i];
        if (sArg == "--effect" || sArg == "--pa" || sArg == "--clip" || sArg == "--bank")
        {
            sKind = sArg;
            if (!ColdStart_Number(argv[i + 1], 0, 32767, &lNumber))
                return _Usage();
        }
        else if (sArg == "--wav")
            sWav = argv[i + 1];
        else if (sArg == "--disc")
            pszDisc = argv[i + 1];
        else
            return _Usage();
    }
    if (sKind.empty() || sWav.empty() || argc % 2 == 0)
        return _Usage();

    bool bFinished = false;
    if (!ColdStart_Run("sfx", pszDisc, 1, &bFinished) || !bFinished)
    {
        std::fprintf(stderr, "sfx: the program did not start\n");
        return 1;
    }
    std::string sError;
    if (!Sound_OpenOutputs(Sound_tOutputs{false, sWav, ""}, &sError))
    {
        std::fprintf(stderr, "sfx: %s\n", sError.c_str());
        ColdStart_Stop();
        return 1;
    }
    Audio_CaptionsEnable(1);
    Audio_CaptionsLoad();

    int iFrames = 0;
    int iResult = 0;
    if (sKind == "--effect")
    {
        const int iHandle = Audio_EffectPlay(int(lNumber), 0, _OnEffectEnd, 0);
        if (iHandle < 0)
        {
            std::fprintf(stderr, "sfx: effect %ld does not play\n", lNumber);
            iResult = 1;
        }
        else
        {
            Audio_EffectSetVolume(iHandle, 1.0f / 1.4f);
            while (iFrames < kMaxFrames && !_bEffectEnded)
            {
                _Frame();
                ++iFrames;
            }
        }
    }
    else if (sKind == "--bank")
    {
        // The game's audio: the commentary reads its tables and makes its voice.
        Audio_ShellToGame();
        Aud_structVoice* pVoice = _CommentaryGuru.pVoice;
        if (pVoice == nullptr || _playBank(int(lNumber), AudioComment_kBaseHit, 0.0f) < 0)
        {
            std::fprintf(stderr, "sfx: bank %ld does not play\n", lNumber);
            iResult = 1;
        }
        else
        {
            _Frame();
            while (iFrames < kMaxFrames && pVoice->eStatus == VOICE_STATUS_PLAYING)
            {
                _Frame();
                ++iFrames;
            }
        }
    }
    else
    {
        const bool bPa = sKind == "--pa";
        const char* pszBin =
            bPa ? "cdrom0:\\AUDIO\\ORGANPA.BIN;1" : "cdrom0:\\AUDIO\\COMMENT.BIN;1";
        uint32_t uiSector = 0;
        uint32_t uiBytes = 0;
        Aud_structVoice* pVoice = nullptr;
        if (!_ClipPlace(bPa ? "cdrom0:\\AUDIO\\ORGANPA.DIR;1" : "cdrom0:\\AUDIO\\COMMENT.DIR;1",
                        bPa ? "OrganPAMacro.xml.bin" : "CommentMacro.xml.bin", lNumber, &uiSector,
                        &uiBytes) ||
            (pVoice = Audio_VoiceInit(0x12000, pszBin, -1)) == nullptr)
        {
            iResult = 1;
        }
        else
        {
            pVoice->pszName = bPa ? "announcer" : "commentary";
            Audio_VoiceSetVolume(pVoice, 1.0f / 1.4f);
            Audio_VoicePlayWithSectorInfo(pVoice, uiBytes, uiSector, int(lNumber));
            _Frame();
            while (iFrames < kMaxFrames && pVoice->eStatus == VOICE_STATUS_PLAYING)
            {
                _Frame();
                ++iFrames;
            }
        }
    }
    for (int i = 0; i < kTailFrames; ++i)
    {
        _Frame();
    }
    if (sKind == "--bank")
    {
        Audio_GameToShell();
    }
    Sound_CloseOutputs();
    std::printf("sfx: %s %ld played %.2f s into %s\n", sKind.c_str() + 2, lNumber, iFrames / 60.0,
                sWav.c_str());
    ColdStart_Stop();
    return iResult;
}
