/*
 * Streams voice clips, each voice pairing a record that holds status, volume and a queue with a
 * ClVoice that drives one stream channel. Audio_VoiceSystemInit has to run before Audio_VoiceInit,
 * which creates the pair. A play request starts at once on a voice that is not playing and is
 * queued otherwise. ClVoice::Update watches the stream and marks the voice free when the clip
 * ends, and _UpdateVoiceQueues then starts the next waiting clip. File ids and sound memory come
 * from counters shared with the other managers, so Audio_VoicesShutDown has to step them back.
 */
#include "src/audio/AudioVoice.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/kernel/Diag.h"
#include "src/audio/AudioCaptionsLog.h"
#include "src/core/main/Main.h"
#include "src/core/memory/Mem.h"

ClVoiceManager cVoiceGuru;

namespace
{

// The voice record; set by Audio_VoiceSystemInit.
Aud_VoiceGuruType* _pVoiceGuru = nullptr;

constexpr float kWatchdogGraceSeconds = 3.0f;
constexpr float kStartTimeoutSeconds = 10.0f;
// One sixtieth of a second, so the clip clock is right only if Update runs once per frame at that
// rate.
constexpr float kFrameSeconds = 0.016666668f;

int _Level(float fVol)
{
    // Full volume 1.0 gives 4096 and 0.5 gives 2048; negative volumes become 0, and the ceiling of
    // 0x7FFF is reached at about 8.0.
    return std::clamp(int(4096.0f * fVol), 0, 0x7FFF);
}

}  // namespace

void ClVoice::init(const char* a_psFileName, int a_iFileID, uint16_t a_u16SPUChan,
                   uint16_t a_u16StreamChan, Aud_structVoice* a_pVoice)
{
    m_VagFile.iId = a_iFileID;
    m_SPUChan = a_u16SPUChan;
    m_StreamChan = a_u16StreamChan;
    m_pParentVoice = a_pVoice;
    m_SPUAddr = m_iCurrentSPUAddr;
    SOUND_AllocateStreamBuffer(m_StreamChan, m_iCurrentSPUAddr, AUDIO_VOICE_BUFFER_BYTES);
    m_iCurrentSPUAddr += AUDIO_VOICE_BUFFER_BYTES;
    if (a_psFileName != nullptr)
    {
        // Clips start 48 bytes into their sector: the clip header comes first.
        SOUND_CreateFileInfo(a_iFileID, a_psFileName, 48);
        m_bUniqueFile = 1;
        FlushIOPCommand(0);
    }
    else
    {
        // A shared id is expected to be registered already by another voice; the 0 keeps
        // Audio_VoicesShutDown from freeing it a second time.
        m_bUniqueFile = 0;
    }
}

void ClVoice::playWithSectorOffsetAndSize(uint32_t a_u32ByteSize, uint32_t a_u32SectorOffset,
                                          float a_fVol, int a_s32ClipIndex)
{
    // Sixteen bytes of this ADPCM format decode to 28 samples, played at 22050 a second: 220500
    // bytes make 385875 samples, or 17.5 seconds.
    m_TotalLength = 28.0f * float(a_u32ByteSize) / 16.0f / 22050.0f;
    m_StartSeconds = m_CurrentSeconds = Mn_f32GetSeconds();
    m_bPlaying = 1;
    // Every start drops the chain, so a chained clip plays once and a caller that wants one must
    // set it after this call.
    m_bChained = 0;
    m_bLooped = 0;
    m_fVol = a_fVol;
    m_SPUHighAddr = -1;
    const int iLevel = _Level(a_fVol);
    SOUND_SetFileOffsetAndPlaySize(m_VagFile.iId, a_u32SectorOffset * AUDIO_SECTOR_BYTES,
                                   a_u32ByteSize);
    SOUND_PlayStream(m_VagFile.iId, m_StreamChan, m_SPUChan, iLevel, iLevel,
                     int(SOUND_HzToSPU(AUDIO_VOICE_RATE)), 1, 0, 0);
    Audio_CaptionVoiceStart(m_pParentVoice, m_psFileName, a_u32SectorOffset, a_s32ClipIndex);
}

void ClVoice::Update()
{
    const int bPaused = _AudioSysGuru.bPaused;
    // Sent on every call, playing or not: pitch 0 holds the channel still during a pause.
    SOUND_SetChannelPitch(m_SPUChan, bPaused ? 0 : int(SOUND_HzToSPU(AUDIO_VOICE_RATE)));
    SOUND_STREAM_INFO info{};
    if (!m_bPlaying || SOUND_GetStreamInfo(m_StreamChan, &info) != 0)
    {
        return;
    }
    if (!bPaused)
    {
        // Counted in frames rather than read from the clock, so a pause does not use up the
        // watchdog's allowance.
        m_CurrentSeconds += kFrameSeconds;
    }
    const auto startChain = [this]
    {
        if (m_bChained)
        {
            // Both callers have just marked the voice free; setting it back within the same call
            // keeps the chained clip ahead of anything in the queue.
            m_pParentVoice->eStatus = VOICE_STATUS_PLAYING;
            playWithSectorOffsetAndSize(m_ChainData.PlaySize,
                                        m_ChainData.Offset / AUDIO_SECTOR_BYTES, m_fVol,
                                        m_iChainClipIndex);
        }
    };
    // A 17.5 second clip is cut off after 20.5 seconds of unpaused time if the stream has not
    // reported its end.
    if (m_CurrentSeconds - m_StartSeconds >= kWatchdogGraceSeconds + m_TotalLength)
    {
        SOUND_StopStream(m_StreamChan);
        m_bPlaying = 1;
        m_SPUHighAddr = -1;
        m_pParentVoice->eStatus = VOICE_STATUS_FREE;
        startChain();
    }
    else if (info.Status == SOUND_STREAM_FREE && info.Active)
    {
        // Cleared before startChain, which sets it again for a second clip; the other order would
        // end the watch on that clip.
        m_bPlaying = 0;
        m_SPUHighAddr = -1;
        m_pParentVoice->eStatus = VOICE_STATUS_FREE;
        startChain();
    }
    else if (!info.Active && Mn_f32GetSeconds() - m_StartSeconds >= kStartTimeoutSeconds)
    {
        Audio_VoiceStop(m_pParentVoice);
        // A stream that never started cannot be seen to stop: the watch ends here, or the stop
        // would be sent again every frame.
        m_bPlaying = 0;
    }
}

ClVoice* ClVoiceManager::NewVoice(const char* a_psFileName, int a_iFileID,
                                  Aud_structVoice* a_pVoice)
{
    void* pMemory = Mem_Alloc("Audio - Voice", sizeof(ClVoice));
    if (pMemory == nullptr)
    {
        return nullptr;
    }
    auto* pVoice = new (pMemory) ClVoice{};
    // No bound is checked here; Audio_VoiceInit refuses a voice beyond AUDIO_MAX_VOICES before
    // calling.
    m_Voices[m_iNumVoices++] = pVoice;
    int iFileId = a_iFileID;
    const char* psFile = a_psFileName;
    if (a_psFileName != nullptr)
    {
        iFileId = iVagFile++;
    }
    else
    {
        // A shared file: the voice that registered it names it.
        for (int i = 0; i < m_iNumVoices - 1; ++i)
        {
            if (m_Voices[i]->m_VagFile.iId == a_iFileID && m_Voices[i]->m_bUniqueFile)
            {
                psFile = m_Voices[i]->m_psFileName;
            }
        }
    }
    pVoice->m_psFileName = psFile;
    // init gets the caller's name, not the one looked up: null tells it not to register the shared
    // file a second time.
    pVoice->init(a_psFileName, iFileId, uint16_t(m_iCurrentSPUChannel),
                 uint16_t(m_iCurrentStreamChannel), a_pVoice);
    ++m_iCurrentStreamChannel;
    ++m_iCurrentSPUChannel;
    return pVoice;
}

Aud_VoiceGuruType* Audio_VoiceSystemInit()
{
    auto* pGuru =
        static_cast<Aud_VoiceGuruType*>(Mem_Alloc("Voice Guru", sizeof(Aud_VoiceGuruType)));
    if (pGuru == nullptr)
    {
        return nullptr;
    }
    std::memset(pGuru, 0, sizeof(*pGuru));
    cVoiceGuru.m_iNumVoices = 0;
    cVoiceGuru.m_iCurrentStreamChannel = AUDIO_FIRST_VOICE_CHANNEL;
    cVoiceGuru.m_iCurrentSPUChannel = AUDIO_FIRST_VOICE_CHANNEL;
    std::fill(std::begin(cVoiceGuru.m_Voices), std::end(cVoiceGuru.m_Voices), nullptr);
    _pVoiceGuru = pGuru;
    return pGuru;
}

// Drops the pointers without stopping a stream or returning file ids and sound memory, so
// Audio_VoicesShutDown must run first if those are to be released.
void Audio_VoiceSystemForget()
{
    cVoiceGuru.m_iNumVoices = 0;
    cVoiceGuru.m_iCurrentStreamChannel = AUDIO_FIRST_VOICE_CHANNEL;
    cVoiceGuru.m_iCurrentSPUChannel = AUDIO_FIRST_VOICE_CHANNEL;
    std::fill(std::begin(cVoiceGuru.m_Voices), std::end(cVoiceGuru.m_Voices), nullptr);
    _pVoiceGuru = nullptr;
}

Aud_VoiceGuruType* Audio_VoiceGuru()
{
    return _pVoiceGuru;
}

Aud_structVoice* Audio_VoiceInit(int, const char* a_sDirFileName, int a_s32DirFileIndex)
{
    if (_pVoiceGuru == nullptr)
    {
        return nullptr;
    }
    if (cVoiceGuru.m_iNumVoices >= AUDIO_MAX_VOICES)
    {
        DIAG("audio: a voice beyond the %d streams for voices is refused", AUDIO_MAX_VOICES);
        return nullptr;
    }
    auto* pVoice = static_cast<Aud_structVoice*>(Mem_Alloc("Voice", sizeof(Aud_structVoice)));
    if (pVoice == nullptr)
    {
        return nullptr;
    }
    std::memset(pVoice, 0, sizeof(*pVoice));
    pVoice->fVolume = 1.0f;
    pVoice->s32DirFileIndex = -1;
    pVoice->pVagVoice = cVoiceGuru.NewVoice(a_sDirFileName, a_s32DirFileIndex, pVoice);
    if (pVoice->pVagVoice == nullptr)
    {
        return nullptr;
    }
    // Passing this id with a null name to a later Audio_VoiceInit makes that voice share the file.
    pVoice->s32DirFileIndex = pVoice->pVagVoice->m_VagFile.iId;
    _pVoiceGuru->apVoice[_pVoiceGuru->s32NumVoices++] = pVoice;
    return pVoice;
}

void Audio_VoicePlayWithSectorInfo(Aud_structVoice* pVoice, uint32_t a_u32ByteSize,
                                   uint32_t a_u32SectorOffset, int a_s32ClipIndex)
{
    if (pVoice == nullptr)
    {
        return;
    }
    // A clip given to a voice that was just stopped goes ahead of those still in its queue.
    if (pVoice->eStatus != VOICE_STATUS_PLAYING)
    {
        pVoice->eStatus = VOICE_STATUS_PLAYING;
        pVoice->pVagVoice->playWithSectorOffsetAndSize(a_u32ByteSize, a_u32SectorOffset,
                                                       pVoice->fVolume, a_s32ClipIndex);
        return;
    }
    Aud_QueueVoiceType& queue = pVoice->queue;
    if (queue.s32NumEntries >= AUDIO_VOICE_QUEUE_ENTRIES)
    {
        // A full queue drops the clip and tells the caller nothing.
        return;
    }
    Aud_DirFileLocationInfo& entry = queue.tSectorInfo[queue.s32NumEntries];
    entry.s32Sector = int(a_u32SectorOffset);
    entry.u32Size = a_u32ByteSize;
    queue.s32QueueClipIndex[queue.s32NumEntries] = a_s32ClipIndex;
    ++queue.s32NumEntries;
}

void Audio_VoicePlayWithSectorInfoSitched(Aud_structVoice* pVoice, uint32_t a_u32ByteSize1,
                                          uint32_t a_u32SectorOffset1, int a_s32ClipIndex1,
                                          uint32_t a_u32ByteSize2, uint32_t a_u32SectorOffset2,
                                          int a_s32ClipIndex2)
{
    if (pVoice == nullptr || pVoice->eStatus == VOICE_STATUS_PLAYING)
    {
        return;
    }
    pVoice->eStatus = VOICE_STATUS_PLAYING;
    ClVoice* pVag = pVoice->pVagVoice;
    pVag->playWithSectorOffsetAndSize(a_u32ByteSize1, a_u32SectorOffset1, pVoice->fVolume,
                                      a_s32ClipIndex1);
    // Set only now because the start above clears m_bChained. The second clip is read from the
    // same file, and its offset is kept in bytes, which Update divides back into sectors.
    pVag->m_bChained = 1;
    pVag->m_ChainData.FileID = uint16_t(pVag->m_VagFile.iId);
    pVag->m_ChainData.Offset = a_u32SectorOffset2 * AUDIO_SECTOR_BYTES;
    pVag->m_ChainData.PlaySize = a_u32ByteSize2;
    pVag->m_iChainClipIndex = a_s32ClipIndex2;
}

void Audio_VoiceSetVolume(Aud_structVoice* a_pVoice, float a_fVol)
{
    if (a_pVoice == nullptr)
    {
        return;
    }
    a_pVoice->fVolume = a_fVol;
    const int iLevel = _Level(a_fVol * AUDIO_VOLUME_BOOST);
    SOUND_SetChannelVolume(a_pVoice->pVagVoice->m_SPUChan, iLevel, iLevel);
}

void Audio_VoiceStop(Aud_structVoice* a_pVoice)
{
    if (a_pVoice == nullptr)
    {
        return;
    }
    ClVoice* pVag = a_pVoice->pVagVoice;
    SOUND_StopStream(pVag->m_StreamChan);
    // Left set so that Update keeps watching until the stream reports itself free.
    pVag->m_bPlaying = 1;
    pVag->m_bChained = 0;
    pVag->m_SPUHighAddr = -1;
    // The queue is kept, so the next waiting clip starts at the next _UpdateVoiceQueues.
    a_pVoice->eStatus = VOICE_STATUS_FREE;
}

void Audio_VoiceStopDeferred(Aud_structVoice* a_pVoice)
{
    Audio_VoiceStop(a_pVoice);
}

void Aud_VoiceSetPan(Aud_structVoice*, Aud_PlaybufferSpeakerConfig) {}

void Audio_VoicesShutDown()
{
    const int iVoices = cVoiceGuru.m_iNumVoices;
    for (int i = 0; i < iVoices; ++i)
    {
        ClVoice* pVag = cVoiceGuru.m_Voices[i];
        SOUND_StopStream(pVag->m_StreamChan);
        pVag->m_bChained = 0;
        pVag->m_SPUHighAddr = -1;
        --cVoiceGuru.m_iNumVoices;
        --cVoiceGuru.m_iCurrentStreamChannel;
        --cVoiceGuru.m_iCurrentSPUChannel;
        if (pVag->m_bUniqueFile)
        {
            // Stepping the shared counters back is right only while the voices hold the latest ids
            // and addresses, so whatever was placed after them has to be released first.
            --ClVagFileManager::iVagFile;
            SOUND_FreeFileID(pVag->m_VagFile.iId);
        }
        SOUND_CloseStreamBuffer(pVag->m_StreamChan);
        ClVagFileManager::m_iCurrentSPUAddr -= AUDIO_VOICE_BUFFER_BYTES;
        pVag->m_bPlaying = 0;
        FlushIOPCommand(0);
        pVag->m_pParentVoice->queue.s32NumEntries = 0;
        cVoiceGuru.m_Voices[i] = nullptr;
    }
    if (_pVoiceGuru != nullptr)
    {
        _pVoiceGuru->s32NumVoices = 0;
    }
}

void _UpdateVoiceQueues()
{
    if (_pVoiceGuru == nullptr)
    {
        return;
    }
    for (int i = 0; i < _pVoiceGuru->s32NumVoices; ++i)
    {
        Aud_structVoice* pVoice = _pVoiceGuru->apVoice[i];
        Aud_QueueVoiceType& queue = pVoice->queue;
        if (pVoice->eStatus != VOICE_STATUS_FREE || queue.s32NumEntries <= 0)
        {
            continue;
        }
        // Copied out first, because the shift below overwrites entry 0: A, B, C becomes B, C, and
        // A is played.
        const Aud_DirFileLocationInfo entry = queue.tSectorInfo[0];
        const int iClipIndex = queue.s32QueueClipIndex[0];
        for (int k = 1; k < queue.s32NumEntries; ++k)
        {
            queue.tSectorInfo[k - 1] = queue.tSectorInfo[k];
            queue.s32QueueClipIndex[k - 1] = queue.s32QueueClipIndex[k];
        }
        --queue.s32NumEntries;
        pVoice->eStatus = VOICE_STATUS_PLAYING;
        pVoice->pVagVoice->playWithSectorOffsetAndSize(entry.u32Size, uint32_t(entry.s32Sector),
                                                       pVoice->fVolume, iClipIndex);
    }
}

void Audio_VoicesForget()
{
    // Sends no command to the streams; with m_bPlaying at 0, Update returns before it looks at
    // them. Status and queues stay as they are.
    for (int i = 0; i < cVoiceGuru.m_iNumVoices; ++i)
    {
        cVoiceGuru.m_Voices[i]->m_bPlaying = 0;
        cVoiceGuru.m_Voices[i]->m_bChained = 0;
    }
}
