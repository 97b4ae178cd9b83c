/*
 * Loads the sound-effect bank from disc into sound memory and plays effects from it through a
 * fixed table of slots. Audio_EffectsInit has to come first, as it allocates the record holding
 * the slots, and until then no effect starts. Audio_EffectPlay takes a free slot and the next
 * channel in turn, and answers the slot's index as the handle for later volume and kill calls.
 * UpdateVags has to be called regularly: it notices a silent channel, runs the callback, publishes
 * the completion event and frees the slot.
 */
#include "src/audio/AudioEffects.h"

#include <algorithm>
#include <cstring>

#include "platform/gs/GsSync.h"
#include "platform/kernel/Diag.h"
#include "src/audio/SoundClient.h"
#include "src/core/file/SkyFs.h"
#include "src/core/main/Main.h"
#include "src/core/memory/Mem.h"
#include "src/core/util/Event.h"

// Keeps the sample lengths and a pointer to each slot being watched. It outlives the record those
// pointers lead into, so Audio_EffectsInit and Audio_EffectsForget both clear them.
ClEffectsManager cEffectGuru;

namespace
{

constexpr const char* kBankBody = "cdrom0:\\AUDIO\\ENTIRE.MSB;1";
constexpr const char* kBankHeader = "cdrom0:\\AUDIO\\ENTIRE.MSH;1";
// The bank loads through stream 8 into sound memory, 128 KiB at a time.
constexpr int kBankStream = 8;
constexpr uint32_t kBankStreamBuffer = 0x20000;
constexpr uint32_t kSoundMemoryBytes = 2 * 1024 * 1024;
// The bank wait gives up after 10 s of vertical blanks.
constexpr int kBankWaitBlanks = 600;

// The effect record and the next channel of each round; reset by Audio_EffectsInit.
struct _tEffects
{
    Aud_EffectsGuruType* pGuru;
    int iNextLoopChannel;
    int iNextOneShotChannel;
};
_tEffects _effects = {nullptr, AUDIO_EFFECT_FIRST_LOOP_CHANNEL, AUDIO_EFFECT_FIRST_ONESHOT_CHANNEL};

// Leaves iInUse and s32Index alone: callers clear iInUse themselves, and UpdateVags still reads
// s32Index after the reset to name the finished effect.
void _ResetSlot(Aud_structEffectType* pSlot)
{
    pSlot->pClip = nullptr;
    pSlot->pPlayBuffer = nullptr;
    pSlot->bLooping = 0;
    pSlot->fVolume = 1.0f;
    pSlot->fPitch = 0.0f;
    pSlot->pCallback = nullptr;
}

void _SendVolume(const Aud_structEffectType& slot, float fVol, float fMaster)
{
    // Clamped here, not where it is stored, as a boosted volume can pass 1. Slot volume 0.5 under
    // master 0.5 gives 4096 * 0.25 = 1024 on both sides.
    const float fClamped = std::clamp(fVol, 0.0f, 1.0f);
    const int iLevel = int(4096.0f * fClamped * fMaster);
    SOUND_SetChannelVolume(uint32_t(slot.iSPUChannel), iLevel, iLevel);
    FlushIOPCommand(1);
}

// The byte size of a disc file (whole sectors), or 0 when it cannot be opened.
uint32_t _FileBytes(const char* pszName)
{
    void* pFile = skyFopen(pszName, "rb");
    if (pFile == nullptr)
    {
        return 0;
    }
    skyFseek(pFile, 0, 2);
    const int iSize = skyFtell(pFile);
    skyFclose(pFile);
    return iSize > 0 ? uint32_t(iSize) : 0;
}

}  // namespace

// Answers 1 with the whole file in pOut, or 0 with pOut empty. An empty file and a short read both
// count as failures, so a caller never sees part of a file.
int ClVagFileManager::_Load_File(const char* a_psFileName, std::vector<uint8_t>* pOut)
{
    pOut->clear();
    void* pFile = skyFopen(a_psFileName, "rb");
    if (pFile == nullptr)
    {
        DIAG("audio: %s cannot be opened", a_psFileName);
        return 0;
    }
    skyFseek(pFile, 0, 2);
    const int iSize = skyFtell(pFile);
    skyFseek(pFile, 0, 0);
    if (iSize > 0)
    {
        pOut->resize(size_t(iSize));
    }
    const size_t uiRead = iSize > 0 ? skyFread(pOut->data(), 1, size_t(iSize), pFile) : 0;
    skyFclose(pFile);
    if (iSize <= 0 || uiRead != size_t(iSize))
    {
        DIAG("audio: %s cannot be read", a_psFileName);
        pOut->clear();
        return 0;
    }
    return 1;
}

// Works in two stages: the header is read into main memory and each sample is registered against
// the address where the body will go, then the body is streamed to that same address. The call
// blocks until the load ends or times out.
void ClEffectsManager::LoadBank(const char* a_psBankBody, const char* a_psBankHeader)
{
    const uint32_t uiBase = SOUND_client.SOUND_SPU_ADDR;
    std::vector<uint8_t> header;
    int iSamples = 0;
    if (_Load_File(a_psBankHeader, &header))
    {
        iSamples = SOUND_GetMSHSampleCount(header.data(), uint32_t(header.size()));
        if (iSamples < 0)
        {
            DIAG("audio: the effect bank %s is unreadable: no effect loads", a_psBankHeader);
            iSamples = 0;
        }
        else if (iSamples > sfk_numEffects)
        {
            DIAG("audio: the effect bank holds %d samples: the first %d load", iSamples,
                 int(sfk_numEffects));
            iSamples = sfk_numEffects;
        }
    }
    // Zero when the body cannot be opened, which makes every sample that has any bytes fail the
    // range test below.
    const uint32_t uiBodyBytes = iSamples > 0 ? _FileBytes(a_psBankBody) : 0;

    m_iNumFilesInMemory = iSamples;
    m_iNumEffectsUsed = 0;
    if (iSamples > 0)
    {
        SOUND_AllocateSpotFXMemory(iSamples);
        for (int i = 0; i < iSamples; ++i)
        {
            SOUND_MSH_INFO info{};
            if (SOUND_GetMSHInfo(header.data(), uint32_t(header.size()), &info, i) != 0)
            {
                continue;
            }
            // Each 16-byte block of the console's ADPCM sound holds 28 samples, played at 22050
            // Hz: 12600 bytes give 22050 samples, so 1 second.
            m_VagFiles[i].SecondLength = 28.0f * float(info.Size) / 16.0f / 22050.0f;
            // A sample reaching past the body or past sound memory would play what lies there.
            const uint64_t u64End = uint64_t(info.Offset) + info.Size;
            // Summed in 64 bits so that a large offset cannot wrap round to a small end. With a
            // base of 20480, a sample ending at 2080000 reaches 2100480, past the 2097152 limit,
            // and is skipped.
            if (u64End > uiBodyBytes || uint64_t(uiBase) + u64End > kSoundMemoryBytes)
            {
                DIAG("audio: effect sample %d lies outside the bank: it stays silent", i);
                continue;
            }
            SOUND_PatchMSH(i, i, header.data(), uint32_t(header.size()), uiBase);
            FlushIOPCommand(0);
        }
    }
    header.clear();

    if (iSamples > 0)
    {
        SOUND_CreateFileInfo(0, a_psBankBody, 0);
        SOUND_AllocateStreamBuffer(kBankStream, uiBase, kBankStreamBuffer);
        SOUND_PlayStream(0, kBankStream, 0, 0, 0, 0, SOUND_LOAD_SPU, 0, 0);
        FlushIOPCommand(0);
        SOUND_STREAM_INFO info{};
        SOUND_GetStreamInfo(kBankStream, &info);
        int iBlanks = 0;
        while (info.Status == SOUND_STREAM_RUNNING)
        {
            if (iBlanks++ == kBankWaitBlanks)
            {
                DIAG("audio: the effect bank did not load within 10 s");
                SOUND_StopStream(kBankStream);
                // Leaves the loop, not the method, so the file id and the stream buffer are still
                // released below.
                break;
            }
            FlushIOPCommand(0);
            sceGsSyncV(0);
            SOUND_GetStatus(SOUND_client.SOUND_IOP_REQUEST_LOAD, 0);
            SOUND_GetStreamInfo(kBankStream, &info);
        }
        m_iCurrentSPUAddr = SOUND_client.SOUND_SPU_ADDR;
        SOUND_FreeFileID(0);
        SOUND_CloseStreamBuffer(kBankStream);
        FlushIOPCommand(0);
    }
    else
    {
        m_iCurrentSPUAddr = SOUND_client.SOUND_SPU_ADDR;
    }

    for (VagFileType& vag : m_VagFiles)
    {
        vag.iId = iVagFile++;
    }
}

void ClEffectsManager::UpdateVags()
{
    Aud_EffectsGuruType* pGuru = _effects.pGuru;
    // Every slot is watched: a slot past a short bank's sample count must still complete.
    for (int i = 0; i < sfk_numEffects; ++i)
    {
        Aud_structEffectType* pSlot = m_pEffect[i];
        if (pSlot == nullptr || pGuru == nullptr)
        {
            continue;
        }
        // The pitch is sent on each update, so a pause drops it to 0 and holds the sound where it
        // is, and the first update after the pause restores it. Lower ids play on through a pause.
        if (pSlot->m_iClipIndex >= AUDIO_EFFECT_FIRST_GAME_ID)
        {
            SOUND_SetChannelPitch(pSlot->iSPUChannel, _AudioSysGuru.bPaused
                                                          ? 0
                                                          : int(SOUND_HzToSPU(AUDIO_EFFECT_RATE)));
        }
        // A slot stopped by Audio_EffectKill is still in m_pEffect and can come through here too:
        // its callback is already cleared, so just the event goes out.
        if (SOUND_GetKeyStatus(pSlot->iSPUChannel) == SOUND_KEY_SILENT)
        {
            if (pSlot->pCallback != nullptr)
            {
                // Run while the slot is still marked in use, so an effect started from the
                // callback takes another slot and is not wiped by the reset that follows.
                pSlot->pCallback(pSlot->s32Index);
            }
            _ResetSlot(pSlot);
            pSlot->iInUse = 0;
            Event_Publish(EVENT_TYPE_AudioClipComplete, pSlot->s32Index, 0);
            m_pEffect[i] = nullptr;
        }
    }
}

Aud_EffectsGuruType* Audio_EffectsInit()
{
    auto* pGuru =
        static_cast<Aud_EffectsGuruType*>(Mem_Alloc("Effects Guru", sizeof(Aud_EffectsGuruType)));
    if (pGuru == nullptr)
    {
        return nullptr;
    }
    // Zeroing marks all slots free but also leaves the volumes at 0, so they are set to 1
    // afterwards.
    std::memset(pGuru, 0, sizeof(*pGuru));
    for (int i = 0; i < sfk_numEffects; ++i)
    {
        pGuru->aEffect[i].s32Index = i;
        pGuru->aEffect[i].fVolume = 1.0f;
    }
    pGuru->fVolume = 1.0f;
    pGuru->bBlocked = 0;
    for (Aud_structPlayBufferType*& pBuffer : pGuru->apMonoBuffer)
    {
        pBuffer = AudioSys_CreatePlayBuffer(0x2000, int(AUDIO_EFFECT_RATE), 4, 1);
    }
    for (Aud_structPlayBufferType*& pBuffer : pGuru->apStereoBuffer)
    {
        pBuffer = AudioSys_CreatePlayBuffer(0x4000, int(AUDIO_EFFECT_RATE), 4, 2);
    }
    for (Aud_structPlayBufferType*& pBuffer : pGuru->apEnvBuffer)
    {
        pBuffer = AudioSys_CreatePlayBuffer(0x4000, int(AUDIO_EFFECT_RATE), 4, 2);
    }
    std::fill(std::begin(cEffectGuru.m_pEffect), std::end(cEffectGuru.m_pEffect), nullptr);
    _effects = {pGuru, AUDIO_EFFECT_FIRST_LOOP_CHANNEL, AUDIO_EFFECT_FIRST_ONESHOT_CHANNEL};
    return pGuru;
}

// Drops the pointers to the record without freeing it or stopping a channel. The slot pointers go
// too, as they lead into the same memory.
void Audio_EffectsForget()
{
    std::fill(std::begin(cEffectGuru.m_pEffect), std::end(cEffectGuru.m_pEffect), nullptr);
    _effects = {nullptr, AUDIO_EFFECT_FIRST_LOOP_CHANNEL, AUDIO_EFFECT_FIRST_ONESHOT_CHANNEL};
}

Aud_EffectsGuruType* Audio_EffectsGuru()
{
    return _effects.pGuru;
}

void Audio_EffectsLoad(int iGame)
{
    if (iGame == 0)
    {
        cEffectGuru.LoadBank(kBankBody, kBankHeader);
    }
}

// Answers a handle, or -1 when the effect is refused: no record, an id out of range or filtered
// below, or no free slot. Priority is stored in the slot but does not push out a playing effect.
int Audio_EffectPlay(int a_iClipIndex, int a_bLoop, Aud_tEffectCallback a_pCallback,
                     int a_tPriority)
{
    Aud_EffectsGuruType* pGuru = _effects.pGuru;
    if (pGuru == nullptr || a_iClipIndex < 0)
    {
        return -1;
    }
    int iId = a_iClipIndex;
    if (pGuru->bBlocked && (iId == sfk_darevavado_mov5b || iId == sfk_darevavado_enter2 ||
                            iId == sfk_darevavado_back || iId == sfk_menu_hilite_loop))
    {
        return -1;
    }
    switch (iId)
    {
    case sfk_CheerMed1Sr:
    case sfk_CheerSmall1Sr:
    case sfk_Ohh1Sr:
    case sfk_CheerLoopSr:
    case sfk_ClapLoopSr:
    case sfk_BooLoopSr: return -1;
    case sfk_BatHardFr: iId = sfk_bat_inside_soft1; break;
    case sfk_BatSoftFr: iId = sfk_bat_inside_hard1; break;
    default: break;
    }
    if (iId >= sfk_load_screen)
    {
        return -1;
    }

    int iHandle = 0;
    while (iHandle < sfk_numEffects && pGuru->aEffect[iHandle].iInUse)
    {
        ++iHandle;
    }
    if (iHandle == sfk_numEffects)
    {
        return -1;
    }
    // The volume is not set here: it is still 1 from Audio_EffectsInit or the last _ResetSlot.
    Aud_structEffectType& slot = pGuru->aEffect[iHandle];
    slot.pClip = nullptr;
    slot.bLooping = a_bLoop;
    slot.pCallback = a_pCallback;
    slot.iInUse = 1;
    slot.priority =
        a_tPriority == 0 ? AUDIO_PRIORITY_MEDIUM : static_cast<Aud_EffectPriorityType>(a_tPriority);
    slot.m_f32StartSeconds = Mn_f32GetSeconds();
    slot.m_f32TotalLength = cEffectGuru.m_VagFiles[iId].SecondLength;

    if (a_bLoop)
    {
        // Loops and one-shots keep separate turns, each going back to its first channel after its
        // last.
        slot.iSPUChannel = _effects.iNextLoopChannel;
        _effects.iNextLoopChannel = _effects.iNextLoopChannel == AUDIO_EFFECT_LAST_LOOP_CHANNEL
                                        ? AUDIO_EFFECT_FIRST_LOOP_CHANNEL
                                        : _effects.iNextLoopChannel + 1;
    }
    else
    {
        slot.iSPUChannel = _effects.iNextOneShotChannel;
        _effects.iNextOneShotChannel =
            _effects.iNextOneShotChannel == AUDIO_EFFECT_LAST_ONESHOT_CHANNEL
                ? AUDIO_EFFECT_FIRST_ONESHOT_CHANNEL
                : _effects.iNextOneShotChannel + 1;
    }
    // Puts the slot under the watch of UpdateVags; without this it would stay in use after the
    // sound ended.
    cEffectGuru.m_pEffect[iHandle] = &slot;
    slot.m_iClipIndex = iId;

    const int iPitch = int(SOUND_HzToSPU(AUDIO_EFFECT_RATE));
    if (a_bLoop)
    {
        SOUND_PlaySFXLoop(iId, uint32_t(slot.iSPUChannel), 0, 0, iPitch, 0, 0, 0);
    }
    else
    {
        SOUND_PlaySFX(iId, uint32_t(slot.iSPUChannel), 0, 0, iPitch, 0, 0);
    }
    return iHandle;
}

// Answers 0 when the volume was sent, and 1 when there is no record, the handle is out of range or
// its slot is free.
int Audio_EffectSetVolume(int s32EffectHandle, float fVol)
{
    Aud_EffectsGuruType* pGuru = _effects.pGuru;
    const float fBoosted = fVol * AUDIO_VOLUME_BOOST;
    if (pGuru == nullptr || s32EffectHandle < 0 || s32EffectHandle >= sfk_numEffects ||
        !pGuru->aEffect[s32EffectHandle].iInUse)
    {
        return 1;
    }
    Aud_structEffectType& slot = pGuru->aEffect[s32EffectHandle];
    // Stored with the boost included, so a later master change can resend it without boosting it
    // twice.
    slot.fVolume = fBoosted;
    _SendVolume(slot, fBoosted, pGuru->fVolume);
    return 0;
}

int Audio_EffectSetMasterVolume(float fVol)
{
    Aud_EffectsGuruType* pGuru = _effects.pGuru;
    if (pGuru == nullptr)
    {
        return 0;
    }
    pGuru->fVolume = fVol;
    for (const Aud_structEffectType& slot : pGuru->aEffect)
    {
        if (slot.iInUse)
        {
            _SendVolume(slot, slot.fVolume, fVol);
        }
    }
    return 0;
}

// An effect stopped while in use ends without its callback, which _ResetSlot drops. The answer is
// 0 whether or not there was anything to stop.
int Audio_EffectKill(int s32EffectHandle)
{
    Aud_EffectsGuruType* pGuru = _effects.pGuru;
    if (pGuru == nullptr || s32EffectHandle < 0 || s32EffectHandle >= sfk_numEffects)
    {
        return 0;
    }
    Aud_structEffectType& slot = pGuru->aEffect[s32EffectHandle];
    if (slot.iInUse)
    {
        SOUND_StopSound(slot.iSPUChannel);
        slot.iInUse = 0;
    }
    else if (slot.pCallback != nullptr)
    {
        slot.pCallback(s32EffectHandle);
    }
    _ResetSlot(&slot);
    return 0;
}

int Audio_EffectKillAll()
{
    for (int i = 0; i < sfk_numEffects; ++i)
    {
        Audio_EffectKill(i);
    }
    return 0;
}

// Makes Audio_EffectPlay refuse the four ids it tests for; other ids, and effects already playing,
// are not touched.
int Audio_EffectBlockAll()
{
    if (_effects.pGuru != nullptr)
    {
        _effects.pGuru->bBlocked = 1;
    }
    return 0;
}

int Audio_EffectUnBlockAll()
{
    if (_effects.pGuru != nullptr)
    {
        _effects.pGuru->bBlocked = 0;
    }
    return 0;
}

// Ignores both arguments, changes nothing and always answers 1.
int Audio_EffectSetPan(int, Aud_PlaybufferSpeakerConfig)
{
    return 1;
}

void Audio_EffectPlayDelayed() {}
