/*
 * Streams one stereo piece at a time from disc, using a header file to set the pitch and buffer
 * and a body file for the sound. State is split between the record made by Audio_MusicInit, which
 * holds volume, piece and pending starts, and cMusicGuru, which holds channels, track size and
 * file ids. Until Audio_MusicInit has succeeded, the start, stop and volume calls return without
 * effect. A start stops the old piece, checks the header, sets up buffer and file id, then starts
 * both streams.
 */
#include "src/audio/AudioMusic.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "platform/kernel/Diag.h"
#include "platform/kernel/LittleEndian.h"
#include "src/audio/SoundClient.h"
#include "src/core/memory/Mem.h"

ClMusicManager cMusicGuru;

namespace
{

// The file name of each piece under "cdrom0:\AUDIO\" (".MIH" header, ".MIB" body).
constexpr std::array<const char*, sfk_numMusicClips> _apszMusicFiles = {
    "18-TRACK", "CRWDIDLE", nullptr,    "24-TRACK", "18-TRACK",
    "31-TRACK", "35-TRACK", "38-TRACK", "51-TRACK",
};
static_assert(_apszMusicFiles.size() == sfk_numMusicClips);

constexpr uint32_t kMinPitchHz = 8000;
constexpr uint32_t kMaxPitchHz = 48000;

Aud_MusicGuruType* _pMusicGuru = nullptr;

// Index 3 with ".MIH" gives "cdrom0:\AUDIO\24-TRACK.MIH;1". The piece must have a name:
// Audio_MusicStart turns away index 2 and anything past the table before this runs.
std::string _MusicPath(int iIndex, const char* pszExtension)
{
    return std::string("cdrom0:\\AUDIO\\") + _apszMusicFiles[size_t(iIndex)] + pszExtension + ";1";
}

// The header's info for file position 0 when it describes a piece that can be played.
bool _ReadHeader(int iIndex, SOUND_MIH_INFO* pInfo)
{
    const std::string sHeader = _MusicPath(iIndex, ".MIH");
    std::vector<uint8_t> header;
    if (!ClVagFileManager::_Load_File(sHeader.c_str(), &header))
    {
        return false;
    }
    // A header naming no file has no file position 0 (checked first: the reader would print).
    if (header.size() < 24 || Le_Read32(header.data() + 8) == 0 ||
        SOUND_GetMIHInfo(header.data(), uint32_t(header.size()), pInfo, 0) != 0)
    {
        DIAG("audio: music header %s is unreadable", sHeader.c_str());
        return false;
    }
    // Two blocks for each track, multiplied in 64 bits: 2 tracks of 0x80000000 bytes give
    // 0x200000000 and fail the end check below, where 32 bits would wrap to 0.
    const uint64_t u64Buffer = 2ull * pInfo->NumberOfFiles * pInfo->TrackSize;
    if (pInfo->TrackSize == 0 || pInfo->TrackSize % 16 != 0)
    {
        DIAG("audio: music header %s has a track block of %u bytes", sHeader.c_str(),
             pInfo->TrackSize);
        return false;
    }
    if (pInfo->Pitch < kMinPitchHz || pInfo->Pitch > kMaxPitchHz)
    {
        DIAG("audio: music header %s plays at %u Hz", sHeader.c_str(), pInfo->Pitch);
        return false;
    }
    // The room is 0x6B800 bytes, so a two-track piece can have blocks of up to 110080 bytes; a
    // buffer ending exactly at the limit passes.
    if (AUDIO_MUSIC_SPU_ADDR + u64Buffer > AUDIO_MUSIC_SPU_END)
    {
        DIAG("audio: music header %s needs a buffer past the effect bank", sHeader.c_str());
        return false;
    }
    return true;
}

// Queues the stored volume for both tracks' channels and sends the batch without waiting.
void _SendVolume(const Aud_MusicGuruType& guru)
{
    // A stored volume of 1.4 gives 5734, and the initial 1.0 gives 4096. Each channel gets the
    // level on one side only, which keeps the tracks apart as left and right.
    const int iLevel = int(4096.0f * guru.fVolume);
    SOUND_SetChannelVolume(cMusicGuru.SPUChan[0], iLevel, 0);
    SOUND_SetChannelVolume(cMusicGuru.SPUChan[1], 0, iLevel);
    FlushIOPCommand(1);
}

}  // namespace

Aud_MusicGuruType* Audio_MusicInit()
{
    cMusicGuru.SPUChan[0] = 0;
    cMusicGuru.SPUChan[1] = 1;
    auto* pGuru =
        static_cast<Aud_MusicGuruType*>(Mem_Alloc("Music Guru", sizeof(Aud_MusicGuruType)));
    if (pGuru == nullptr)
    {
        return nullptr;
    }
    std::memset(pGuru, 0, sizeof(*pGuru));
    for (Aud_structPlayBufferType*& pBuffer : pGuru->pPlayBuffer)
    {
        pBuffer = AudioSys_CreatePlayBuffer(73728, 48000, 4, 2);
    }
    pGuru->s32DirFileIndex = AudioSys_OpenDirFile("cdrom0:\\AUDIO\\MUSIC.BIN;1", 0);
    pGuru->fVolume = 1.0f;
    // Zero is a real piece, so the cleared record needs -1 here to mean none.
    pGuru->iPlayIndex[0] = pGuru->iPlayIndex[1] = -1;
    pGuru->iNextMusicSample[0] = pGuru->iNextMusicSample[1] = -1;
    _pMusicGuru = pGuru;
    return pGuru;
}

Aud_MusicGuruType* Audio_MusicGuru()
{
    return _pMusicGuru;
}

void Audio_MusicForget()
{
    // Only the pointer is dropped: nothing is stopped or freed here.
    _pMusicGuru = nullptr;
}

void Audio_OpenMusic() {}

void Audio_MusicStart(int a_s32Index, unsigned u32BufferIndex)
{
    Aud_MusicGuruType* pGuru = _pMusicGuru;
    if (pGuru == nullptr)
    {
        return;
    }
    // These arguments are refused before the stop below, so the current piece plays on. An index
    // past the table, index 2 or a bad header is found only afterwards and leaves silence.
    if (a_s32Index < 0 || u32BufferIndex > 1)
    {
        DIAG("audio: music %d on buffer %u cannot start", a_s32Index, u32BufferIndex);
        return;
    }
    // The stop must come first, because it finds the file id to free through iPlayIndex and
    // VagFiles, which this start overwrites.
    if (pGuru->bPlaying)
    {
        Audio_MusicStop();
    }
    if (a_s32Index >= sfk_numMusicClips || _apszMusicFiles[size_t(a_s32Index)] == nullptr)
    {
        return;
    }
    SOUND_MIH_INFO info{};
    if (!_ReadHeader(a_s32Index, &info))
    {
        return;
    }
    ClMusicManager& m = cMusicGuru;
    m.TrackSize = info.TrackSize;
    m.Pitch = uint16_t(SOUND_HzToSPU(info.Pitch));
    SOUND_AllocateStreamBuffer(0, AUDIO_MUSIC_SPU_ADDR, 2 * info.NumberOfFiles * m.TrackSize);
    const int iId = ClVagFileManager::iVagFile++;
    m.VagFiles[a_s32Index].iId = iId;
    const std::string sBody = _MusicPath(a_s32Index, ".MIB");
    SOUND_CreateFileInfo(iId, sBody.c_str(), 0);
    // Sends the buffer and file set-up ahead of the play commands that refer to iId.
    FlushIOPCommand(0);

    pGuru->iPlayIndex[u32BufferIndex] = a_s32Index;
    pGuru->bPlaying = 1;
    // Drops the pending request for this buffer index only; one on the other index stays.
    pGuru->iNextMusicSample[u32BufferIndex] = -1;
    const int iLevel = int(4096.0f * pGuru->fVolume);
    SOUND_PlayStream(iId, 0, m.SPUChan[0], iLevel, 0, m.Pitch, 1, 0, 0);
    SOUND_SetStreamParent_Int(0, 0, m.TrackSize);
    SOUND_SetStreamChild_Int(1, 0, m.SPUChan[1], 1, 0, iLevel,
                             AUDIO_MUSIC_SPU_ADDR + 2 * m.TrackSize);
    // The volume in force again, as it stands: it already carries the boost.
    _SendVolume(*pGuru);
    FlushIOPCommand(0);
}

void Audio_MusicPlayMusicNextFrame(int s32Index, unsigned u32BufferIndex)
{
    if (_pMusicGuru == nullptr)
    {
        return;
    }
    if (u32BufferIndex > 1)
    {
        DIAG("audio: music buffer %u does not exist", u32BufferIndex);
        return;
    }
    // The index is stored unchecked; Audio_MusicStart does the checking.
    _pMusicGuru->iNextMusicSample[u32BufferIndex] = s32Index;
}

void Audio_MusicStop()
{
    Aud_MusicGuruType* pGuru = _pMusicGuru;
    if (pGuru == nullptr)
    {
        return;
    }
    if (pGuru->bPlaying)
    {
        pGuru->bPlaying = 0;
        // A piece started on buffer index 1 alone has no piece on index 0 to name its file.
        const int iPiece = pGuru->iPlayIndex[0] >= 0 ? pGuru->iPlayIndex[0] : pGuru->iPlayIndex[1];
        if (iPiece >= 0)
        {
            SOUND_FreeFileID(cMusicGuru.VagFiles[iPiece].iId);
        }
        SOUND_CloseStreamBuffer(0);
        pGuru->iPlayIndex[0] = pGuru->iPlayIndex[1] = -1;
    }
    // Runs even when nothing was playing, so commands already queued still go out.
    FlushIOPCommand(1);
}

void Audio_MusicSetVolume(float fVolume)
{
    Aud_MusicGuruType* pGuru = _pMusicGuru;
    if (pGuru == nullptr)
    {
        return;
    }
    float fV = std::min(fVolume, 1.0f);
    if (fV <= 0.0f)
    {
        fV = 0.01f;
    }
    // 0.5 is stored as 0.7 and sent as level 2867. With no piece playing the value is still kept,
    // and the next start uses it.
    pGuru->fVolume = fV * AUDIO_VOLUME_BOOST;
    _SendVolume(*pGuru);
}

float Audio_getMusicVolume()
{
    // The boost is included, so passing this result back to Audio_MusicSetVolume applies it twice:
    // 0.5 becomes 0.7, then 0.98.
    return _pMusicGuru != nullptr ? _pMusicGuru->fVolume : 0.0f;
}

// No pan is applied and the speaker configuration is ignored; the result only tells whether the
// handle names an existing play buffer (0) or not (1).
int Audio_MusicSetPan(int s32Handle, Aud_PlaybufferSpeakerConfig)
{
    if (s32Handle < 0 || s32Handle > 1 || _pMusicGuru == nullptr ||
        _pMusicGuru->pPlayBuffer[s32Handle] == nullptr)
    {
        return 1;
    }
    return 0;
}
