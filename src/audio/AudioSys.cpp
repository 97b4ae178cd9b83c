/*
 * Sends the streaming module its set-up, then keeps the books of the mixer layer in one global
 * record, _AudioSysGuru. AudioSys_InitHardware touches only the modules, while AudioSys_Init
 * resets the counts that the other functions rely on, so it must run before them. Play buffers are
 * only added here, while archive slots are packed so that the open ones stay at the front. Volumes
 * and pan are stored as clamped numbers; no function here passes them on to the sound hardware.
 */
#include "src/audio/AudioSys.h"

#include <algorithm>
#include <cstring>

#include "src/audio/SoundClient.h"
#include "src/core/file/CdFileSys.h"
#include "src/core/file/RwFileSys.h"

AudioSys_AudioSysGuruType _AudioSysGuru;

namespace
{
// Where the streaming module writes the effect bank first: below it lie its own buffers.
constexpr uint32_t kFirstSpuWriteAddress = 0x70810;

void _InitSoundHeap(uint32_t u32Size)
{
    AudioSys_AudioSysGuruType& g = _AudioSysGuru;
    g.pSystemHeap = &g.systemHeap;
    g.u32MemSize = u32Size;
    g.pStartOfData = Mem_Alloc("SRAM", u32Size);
    Mem_InitAHeap(g.pSystemHeap, "SRAM", reinterpret_cast<uintptr_t>(g.pStartOfData), u32Size, 32,
                  0);
}
}  // namespace

int AudioSys_InitHardware()
{
    SkyLoadSifModule("libsd.irx");
    SkyLoadSifModule("stream.irx");
    // When the module does not bind, no set-up command is sent, since there is nothing to receive
    // it.
    if (!SOUND_InitIOP())
    {
        return 0;
    }
    SOUND_InitSPU();
    SOUND_InitCD(2);
    SOUND_InitStreamData(0, 0, 0);
    SOUND_AllocateFileMemory(30);
    SOUND_SetSPUWriteAddress(kFirstSpuWriteAddress);
    SOUND_SetMaxStreamLimit(10);
    FlushIOPCommand(0);
    return 1;
}

void AudioSys_Init()
{
    AudioSys_AudioSysGuruType& g = _AudioSysGuru;
    // Only the counts are cleared, not the pointer arrays, and this must come before
    // AudioSys_SetMasterVolume, which walks the first iNumPlayBuffers entries.
    g.tPlayBufferGuru.iNumPlayBuffers = 0;
    g.tClipGuru.iNumClips = 0;
    _InitSoundHeap(0);
    g.iState = 1;
    g.iNumOpenDirFiles = 0;
    AudioSys_SetMasterVolume(1.0f);
    AudioSys_SetMasterPan(0.0f);
}

Aud_structPlayBufferType* AudioSys_HardwareCreatePlayBuffer(uint32_t, int, int, int)
{
    auto* pBuffer = static_cast<Aud_structPlayBufferType*>(
        Mem_Alloc("PlayBuffer", sizeof(Aud_structPlayBufferType)));
    if (pBuffer != nullptr)
    {
        // Zero bytes give volume 0.0 and state 0, so AudioSys_FindFreeBuffer can hand out a new
        // record at once.
        std::memset(pBuffer, 0, sizeof *pBuffer);
    }
    return pBuffer;
}

Aud_structPlayBufferType* AudioSys_CreatePlayBuffer(uint32_t a_u32Size, int a_iSampleRate,
                                                    int a_iBitsPerSample, int a_iChannels)
{
    Aud_structPlayBufferManagerType& m = _AudioSysGuru.tPlayBufferGuru;
    if (m.iNumPlayBuffers >= AUDIOSYS_MAX_PLAYBUFFERS)
    {
        return nullptr;
    }
    Aud_structPlayBufferType* pBuffer =
        AudioSys_HardwareCreatePlayBuffer(a_u32Size, a_iSampleRate, a_iBitsPerSample, a_iChannels);
    if (pBuffer == nullptr)
    {
        return nullptr;
    }
    pBuffer->iPlayBufferIndex = -1;
    m.apPlayBuffer[m.iNumPlayBuffers++] = pBuffer;
    return pBuffer;
}

void AudioSys_SetMasterVolume(float a_fVol)
{
    AudioSys_AudioSysGuruType& g = _AudioSysGuru;
    g.fMasterVolume = std::clamp(a_fVol, 0.0f, 1.0f);
    for (int i = 0; i < g.tPlayBufferGuru.iNumPlayBuffers; ++i)
    {
        Aud_structPlayBufferType* pBuffer = g.tPlayBufferGuru.apPlayBuffer[i];
        // Each record gets its own volume back, not a product with the master, so repeated changes
        // do not compound: a record at 0.5 stays at 0.5 when the master drops to 0.25.
        AudioSys_SetBufferVolume(pBuffer, pBuffer->fVolume);
    }
}

void AudioSys_SetMasterPan(float a_fPan)
{
    _AudioSysGuru.fMasterPan = std::clamp(a_fPan, -1.0f, 1.0f);
}

void AudioSys_SetBufferVolume(Aud_structPlayBufferType* a_pPlayBuffer, float a_fVol)
{
    if (a_pPlayBuffer != nullptr)
    {
        a_pPlayBuffer->fVolume = std::clamp(a_fVol, 0.0f, 1.0f);
    }
}

Aud_structPlayBufferType* AudioSys_FindFreeBuffer(Aud_structPlayBufferType** a_apPlayBuffer,
                                                  int iNumPlayBuffer)
{
    if (a_apPlayBuffer == nullptr)
    {
        return nullptr;
    }
    for (int i = 0; i < iNumPlayBuffer; ++i)
    {
        Aud_structPlayBufferType* pBuffer = a_apPlayBuffer[i];
        // Finding a record does not claim it: its state stays 0, so a second call returns the same
        // one until the caller changes iState.
        if (pBuffer != nullptr && pBuffer->iState == 0)
        {
            pBuffer->bLoading = 0;
            return pBuffer;
        }
    }
    return nullptr;
}

Aud_enumSpeakerTypes AudioSys_GetHardwareSpeakerConfig()
{
    return AUD_SPEAKER_STEREO;
}

int AudioSys_OpenDirFile(const char* a_sFileName, int bIsAsync)
{
    AudioSys_AudioSysGuruType& g = _AudioSysGuru;
    if (g.iNumOpenDirFiles >= AUDIOSYS_MAX_DIRFILES)
    {
        return -1;
    }
    const int iHandle = ClRwFileSys::openDirFile(a_sFileName, bIsAsync, 0);
    // The file layer answers 0 for failure, but 0 is a valid slot here, so callers get -1 instead.
    if (iHandle == 0)
    {
        return -1;
    }
    const int iSlot = g.iNumOpenDirFiles++;
    g.apDirFile[iSlot] = iHandle;
    g.mIsDirfile[iSlot] = 1;
    return iSlot;
}

int AudioSys_CloseDirFile(int iIndex, int bIsAsync)
{
    AudioSys_AudioSysGuruType& g = _AudioSysGuru;
    if (iIndex < 0 || iIndex >= g.iNumOpenDirFiles)
    {
        return -1;
    }
    if (g.mIsDirfile[iIndex])
    {
        ClRwFileSys::closeDirFile(g.apDirFile[iIndex], bIsAsync);
    }
    else
    {
        ClRwFileSys::closeFile(g.apDirFile[iIndex], bIsAsync);
    }
    // Closing slot 1 of three moves slot 2 down to 1 and leaves a count of 2, so a caller holding
    // a higher slot number must lower it by one.
    for (int i = iIndex; i + 1 < g.iNumOpenDirFiles; ++i)
    {
        g.apDirFile[i] = g.apDirFile[i + 1];
        g.mIsDirfile[i] = g.mIsDirfile[i + 1];
    }
    --g.iNumOpenDirFiles;
    return 0;
}

void AudioSys_PlayBuffer(Aud_structPlayBufferType*, int) {}
void AudioSys_PlayBufferPause(Aud_structPlayBufferType*, int) {}
void AudioSys_PlayBufferSetPan(Aud_structPlayBufferType*, float) {}
void AudioSys_WriteToPlayBuffer(Aud_structPlayBufferType*, const void*, uint32_t) {}
void AudioSys_SetBufferSampleRate(Aud_structPlayBufferType*, int) {}
