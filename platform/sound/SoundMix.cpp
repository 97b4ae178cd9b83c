// The channels: ADPCM decoding with loop flags, linear interpolation at the channel's pitch,
// volumes and the 5 ms release; the float mix of all 48 and its limiter.

#include "platform/sound/SoundMix.h"

#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/sound/Adpcm.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundInternal.h"

namespace
{

constexpr int kReleaseFrames = 240;  // 5 ms at 48 kHz
constexpr float kUnity = 1.0f / 4096.0f;
// The limiter keeps every frame just inside full scale; it lets go over about 100 ms.
constexpr float kCeiling = 32700.0f / 32768.0f;
const float kReleaseStep = float(1.0 - std::exp(-1.0 / (0.1 * 48000.0)));
// Most samples a tick can need: the top pitch (16x) for 800 frames, plus the pair in hand.
constexpr int kMaxRun = SOUND_FRAMES_PER_TICK * 16 + 4;

struct _tChannel
{
    uint8_t uKey = 0;  // 0 silent, 1 sounding, 2 releasing
    bool bHeld = false;
    const uint8_t* pData = nullptr;
    uint32_t uiSize = 0;
    uint32_t uiNext = 0;        // next block to decode
    uint32_t uiBlock = 0;       // block decoded last
    uint32_t uiLoopBlock = 0;   // where a repeat goes back to
    bool bSourceEnded = false;  // the last block has been decoded
    int iLoops = 0;
    int32_t iS1 = 0;
    int32_t iS2 = 0;
    float afDecoded[ADPCM_BLOCK_SAMPLES] = {};  // the block in hand, full scale 1.0
    int iDecodedAt = ADPCM_BLOCK_SAMPLES;       // next of aiDecoded to hand out
    // The pair of samples the position lies between and how many of them exist.
    float fA = 0.0f;
    float fB = 0.0f;
    int iValid = 0;
    uint32_t uiFrac = 0;  // position past fA in 4,096ths of a sample
    uint16_t uPitch = 0;
    int16_t iVolL = 0;
    int16_t iVolR = 0;
    int iRelease = 0;  // frames of release left
    int iStream = -1;
    int iFollow = -1;
};

struct _tMix
{
    _tChannel channels[SOUND_CHANNELS];
    uint64_t u64Ticks = 0;
    float fLimiterGain = 1.0f;
    SoundMix_tEndFn pfOnEnd = nullptr;
};

_tMix _mix;
// Counts key-ons and silences per channel, so a run filled before a channel was started again
// or silenced (by an end callback during the tick) is known to be stale.
uint32_t _auKeyOns[SOUND_CHANNELS];

// The channel's next block to decode, or null past the end of its source.
const uint8_t* _BlockToDecode(_tChannel* pChannel)
{
    if (pChannel->bSourceEnded || uint64_t(pChannel->uiNext) + ADPCM_BLOCK_BYTES > pChannel->uiSize)
    {
        pChannel->bSourceEnded = true;
        return nullptr;
    }
    const uint8_t* pBlock = pChannel->pData + pChannel->uiNext;
    pChannel->uiBlock = pChannel->uiNext;
    if ((pBlock[1] & ADPCM_FLAG_LOOP_START) != 0)
    {
        pChannel->uiLoopBlock = pChannel->uiNext;
    }
    return pBlock;
}

// The block decoded into ai goes to afDecoded; the channel moves on to the block after it.
void _BlockDecoded(_tChannel* pChannel, uint8_t uFlags, const int16_t* ai)
{
    for (int i = 0; i < ADPCM_BLOCK_SAMPLES; ++i)
    {
        pChannel->afDecoded[i] = float(ai[i]) * (1.0f / 32768.0f);
    }
    pChannel->iDecodedAt = 0;
    if ((uFlags & ADPCM_FLAG_END) == 0)
    {
        pChannel->uiNext += ADPCM_BLOCK_BYTES;
    }
    else if ((uFlags & ADPCM_FLAG_REPEAT) != 0 || pChannel->iLoops != 0)
    {
        if ((uFlags & ADPCM_FLAG_REPEAT) == 0 && pChannel->iLoops > 0)
        {
            --pChannel->iLoops;
        }
        pChannel->uiNext = pChannel->uiLoopBlock;
    }
    else
    {
        // The blocks after an end block are never read.
        pChannel->bSourceEnded = true;
    }
}

// Decodes the channel's next block into afDecoded, false past the end of its source.
bool _DecodeNext(_tChannel* pChannel)
{
    const uint8_t* pBlock = _BlockToDecode(pChannel);
    if (pBlock == nullptr)
    {
        return false;
    }
    int16_t ai[ADPCM_BLOCK_SAMPLES];
    Adpcm_DecodeBlock(pBlock, ai, &pChannel->iS1, &pChannel->iS2);
    _BlockDecoded(pChannel, pBlock[1], ai);
    return true;
}

// Fills pfOut[0..iCount) with the channel's next samples; answers how many exist (the rest
// are zero).
int _NextSamples(_tChannel* pChannel, float* pfOut, int iCount)
{
    int iAt = 0;
    while (iAt < iCount)
    {
        if (pChannel->iDecodedAt == ADPCM_BLOCK_SAMPLES && !_DecodeNext(pChannel))
        {
            std::fill(pfOut + iAt, pfOut + iCount, 0.0f);
            return iAt;
        }
        const int iTake = std::min(iCount - iAt, ADPCM_BLOCK_SAMPLES - pChannel->iDecodedAt);
        std::copy_n(pChannel->afDecoded + pChannel->iDecodedAt, iTake, pfOut + iAt);
        pChannel->iDecodedAt += iTake;
        iAt += iTake;
    }
    return iAt;
}

// _NextSamples for two channels at once: while both need a block, the two are decoded side by
// side (decoding is a chain from sample to sample; two chains run in the time of one).
void _NextSamplesPair(_tChannel* apChannel[2], float* apfOut[2], const int aiCount[2], int aiGot[2])
{
    int aiAt[2] = {0, 0};
    bool abEnded[2] = {false, false};
    for (;;)
    {
        const uint8_t* apBlock[2] = {nullptr, nullptr};
        for (int k = 0; k < 2; ++k)
        {
            _tChannel* p = apChannel[k];
            const int iTake = std::min(aiCount[k] - aiAt[k], ADPCM_BLOCK_SAMPLES - p->iDecodedAt);
            std::copy_n(p->afDecoded + p->iDecodedAt, iTake, apfOut[k] + aiAt[k]);
            p->iDecodedAt += iTake;
            aiAt[k] += iTake;
            if (!abEnded[k] && aiAt[k] < aiCount[k])
            {
                apBlock[k] = _BlockToDecode(p);
                abEnded[k] = apBlock[k] == nullptr;
            }
        }
        int16_t aai[2][ADPCM_BLOCK_SAMPLES];
        if (apBlock[0] != nullptr && apBlock[1] != nullptr)
        {
            Adpcm_DecodeBlockPair(apBlock[0], aai[0], &apChannel[0]->iS1, &apChannel[0]->iS2,
                                  apBlock[1], aai[1], &apChannel[1]->iS1, &apChannel[1]->iS2);
        }
        else if (apBlock[0] == nullptr && apBlock[1] == nullptr)
        {
            break;
        }
        for (int k = 0; k < 2; ++k)
        {
            if (apBlock[k] == nullptr)
            {
                continue;
            }
            if (apBlock[1 - k] == nullptr)
            {
                Adpcm_DecodeBlock(apBlock[k], aai[k], &apChannel[k]->iS1, &apChannel[k]->iS2);
            }
            _BlockDecoded(apChannel[k], apBlock[k][1], aai[k]);
        }
    }
    for (int k = 0; k < 2; ++k)
    {
        std::fill(apfOut[k] + aiAt[k], apfOut[k] + aiCount[k], 0.0f);
        aiGot[k] = aiAt[k];
    }
}

void _Silence(int iChannel, bool bNotify, bool bLogKeyOff)
{
    _tChannel& channel = _mix.channels[iChannel];
    const int iStream = channel.iStream;
    channel = _tChannel{};
    ++_auKeyOns[iChannel];
    if (bNotify && _mix.pfOnEnd != nullptr)
    {
        _mix.pfOnEnd(iChannel, iStream, bLogKeyOff);
    }
}

// A channel's samples for one tick: the pair in hand, then what the tick reads past it
// (iValid of them exist; zeros after).
struct _tRun
{
    float af[kMaxRun];
    int iValid = 0;
    int iCount = 0;        // samples asked for past the pair
    uint32_t uiKeyOn = 0;  // the channel's key-on the run was filled for
    uint16_t uPitch = 0;
    bool bFilled = false;
};
_tRun _aRuns[SOUND_CHANNELS];

// Starts channel c's run for a tick at uPitch; answers how many samples it still needs decoded.
int _StartRun(int c, uint16_t uPitch)
{
    const _tChannel& channel = _mix.channels[c];
    _tRun& run = _aRuns[c];
    run.af[0] = channel.fA;
    run.af[1] = channel.fB;
    run.uPitch = uPitch;
    run.uiKeyOn = _auKeyOns[c];
    run.bFilled = true;
    run.iCount = int((channel.uiFrac + uint32_t(SOUND_FRAMES_PER_TICK) * uPitch) >> 12);
    run.iValid = channel.iValid;
    if (run.iValid == 2)
    {
        return run.iCount;
    }
    std::fill(run.af + run.iValid, run.af + run.iCount + 2, 0.0f);
    return 0;
}

// Fills the runs of the channels aiChannels[0..iCount) (started), two by two.
void _FillRuns(const int* aiChannels, int iCount)
{
    int i = 0;
    for (; i + 1 < iCount; i += 2)
    {
        _tChannel* apChannel[2] = {&_mix.channels[aiChannels[i]],
                                   &_mix.channels[aiChannels[i + 1]]};
        _tRun* apRun[2] = {&_aRuns[aiChannels[i]], &_aRuns[aiChannels[i + 1]]};
        float* apfOut[2] = {apRun[0]->af + 2, apRun[1]->af + 2};
        const int aiCount[2] = {apRun[0]->iCount, apRun[1]->iCount};
        int aiGot[2] = {0, 0};
        _NextSamplesPair(apChannel, apfOut, aiCount, aiGot);
        apRun[0]->iValid += aiGot[0];
        apRun[1]->iValid += aiGot[1];
    }
    if (i < iCount)
    {
        _tRun& run = _aRuns[aiChannels[i]];
        run.iValid += _NextSamples(&_mix.channels[aiChannels[i]], run.af + 2, run.iCount);
    }
}

// A whole tick of afRun read at uiPos, stepping uPitch 4,096ths of a sample a frame, each frame
// the line between the two samples it lies between. Frames past the channel's end read the
// run's zeros (the caller silences them).
void _Interpolate(const float* afRun, uint32_t uiPos, uint16_t uPitch, float* pfOut)
{
#if defined(__SSE2__)
    // Four frames at a time: the same operations in the same order as the scalar form.
    __m128i viPos = _mm_add_epi32(_mm_set1_epi32(int(uiPos)),
                                  _mm_setr_epi32(0, uPitch, 2 * uPitch, 3 * uPitch));
    const __m128i viStep = _mm_set1_epi32(4 * uPitch);
    const __m128i viMask = _mm_set1_epi32(4095);
    const __m128 vfScale = _mm_set1_ps(1.0f / 4096.0f);
    for (int k = 0; k < SOUND_FRAMES_PER_TICK; k += 4)
    {
        alignas(16) uint32_t auiIndex[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(auiIndex), _mm_srli_epi32(viPos, 12));
        const __m128 vfA = _mm_setr_ps(afRun[auiIndex[0]], afRun[auiIndex[1]], afRun[auiIndex[2]],
                                       afRun[auiIndex[3]]);
        const __m128 vfB = _mm_setr_ps(afRun[auiIndex[0] + 1], afRun[auiIndex[1] + 1],
                                       afRun[auiIndex[2] + 1], afRun[auiIndex[3] + 1]);
        const __m128 vfT = _mm_mul_ps(_mm_cvtepi32_ps(_mm_and_si128(viPos, viMask)), vfScale);
        _mm_storeu_ps(pfOut + k, _mm_add_ps(vfA, _mm_mul_ps(_mm_sub_ps(vfB, vfA), vfT)));
        viPos = _mm_add_epi32(viPos, viStep);
    }
#else
    for (int k = 0; k < SOUND_FRAMES_PER_TICK; ++k)
    {
        const uint32_t uiIndex = uiPos >> 12;
        const float fT = float(uiPos & 4095) * (1.0f / 4096.0f);
        pfOut[k] = afRun[uiIndex] + (afRun[uiIndex + 1] - afRun[uiIndex]) * fT;
        uiPos += uPitch;
    }
#endif
}

// Adds one channel's tick into the mix buffers from its run; answers false when it fell silent.
template <bool bRelease>
bool _MixChannel(_tChannel* pChannel, uint16_t uPitch, const _tRun& run, float* __restrict pfLeft,
                 float* __restrict pfRight)
{
    static float afMono[SOUND_FRAMES_PER_TICK];
    const float* afRun = run.af;
    const float* pfSource = afRun;
    const uint32_t uiEnd = pChannel->uiFrac + uint32_t(SOUND_FRAMES_PER_TICK) * uPitch;
    const int iValid = run.iValid;
    // Frames whose position lies before the last sample there is.
    const uint64_t u64Room = uint64_t(iValid) * 4096;
    int iFrames = SOUND_FRAMES_PER_TICK;
    if (u64Room < uint64_t(uiEnd))
    {
        iFrames = u64Room <= pChannel->uiFrac
                      ? 0
                      : int((u64Room - pChannel->uiFrac + uPitch - 1) / uPitch);
        iFrames = std::min(iFrames, SOUND_FRAMES_PER_TICK);
    }
    const float fLeft = float(pChannel->iVolL) * kUnity;
    const float fRight = float(pChannel->iVolR) * kUnity;
    uint32_t uiPos = pChannel->uiFrac;
    if (bRelease)
    {
        iFrames = std::min(iFrames, pChannel->iRelease);
        float fEnvelope = float(pChannel->iRelease) / float(kReleaseFrames);
        for (int k = 0; k < iFrames; ++k)
        {
            const uint32_t uiIndex = uiPos >> 12;
            const float fT = float(uiPos & 4095) * (1.0f / 4096.0f);
            afMono[k] = (afRun[uiIndex] + (afRun[uiIndex + 1] - afRun[uiIndex]) * fT) * fEnvelope;
            fEnvelope -= 1.0f / float(kReleaseFrames);
            uiPos += uPitch;
        }
        pfSource = afMono;
        pChannel->iRelease -= iFrames;
    }
    else if (uPitch == 4096 && pChannel->uiFrac == 0)
    {
        // At the native rate every frame is a sample.
        pfSource = afRun;
        uiPos += uint32_t(iFrames) * 4096;
    }
    else
    {
        _Interpolate(afRun, uiPos, uPitch, afMono);
        uiPos += uint32_t(iFrames) * uPitch;
        pfSource = afMono;
    }
    // The channel's frames into the mix. Kept apart from the interpolation above and always a
    // whole tick long (silence after a channel's end), this loop runs several frames at a time.
    if (iFrames < SOUND_FRAMES_PER_TICK)
    {
        std::copy_n(pfSource, iFrames, afMono);
        std::fill(afMono + iFrames, afMono + SOUND_FRAMES_PER_TICK, 0.0f);
        pfSource = afMono;
    }
    for (int k = 0; k < SOUND_FRAMES_PER_TICK; ++k)
    {
        pfLeft[k] += pfSource[k] * fLeft;
        pfRight[k] += pfSource[k] * fRight;
    }
    if (iFrames < SOUND_FRAMES_PER_TICK || (bRelease && pChannel->iRelease <= 0))
    {
        return false;
    }
    const uint32_t uiUsed = uiPos >> 12;
    pChannel->fA = afRun[uiUsed];
    pChannel->fB = afRun[uiUsed + 1];
    pChannel->iValid = std::clamp(iValid - int(uiUsed), 0, 2);
    pChannel->uiFrac = uiPos & 4095;
    return true;
}

}  // namespace

void SoundMix_Reset(SoundMix_tEndFn pfOnEnd)
{
    _mix = _tMix{};
    _mix.pfOnEnd = pfOnEnd;
}

void SoundMix_KeyOn(int iChannel, const uint8_t* pData, uint32_t uiSize, uint32_t uiStart,
                    int16_t iVolL, int16_t iVolR, uint16_t uPitch, int iLoops, int iStream,
                    int iFollow)
{
    _tChannel& channel = _mix.channels[iChannel];
    channel = _tChannel{};
    ++_auKeyOns[iChannel];
    channel.uKey = 1;
    channel.pData = pData;
    channel.uiSize = uiSize;
    channel.uiNext = uiStart & ~uint32_t(ADPCM_BLOCK_BYTES - 1);
    channel.uiBlock = channel.uiNext;
    channel.uiLoopBlock = channel.uiNext;
    channel.iLoops = iLoops;
    channel.uPitch = uPitch;
    channel.iVolL = iVolL;
    channel.iVolR = iVolR;
    channel.iStream = iStream;
    channel.iFollow = iFollow;
    float af[2];
    channel.iValid = _NextSamples(&channel, af, 2);
    channel.fA = af[0];
    channel.fB = af[1];
}

void SoundMix_Stop(int iChannel, bool bRelease)
{
    _tChannel& channel = _mix.channels[iChannel];
    if (channel.uKey == 0)
    {
        return;
    }
    if (bRelease)
    {
        if (channel.uKey == 1)
        {
            channel.uKey = 2;
            channel.iRelease = kReleaseFrames;
        }
        return;
    }
    _Silence(iChannel, true, false);
}

bool SoundMix_SetVolume(int iChannel, int16_t iVolL, int16_t iVolR)
{
    _tChannel& channel = _mix.channels[iChannel];
    const bool bChanged = channel.iVolL != iVolL || channel.iVolR != iVolR;
    channel.iVolL = iVolL;
    channel.iVolR = iVolR;
    return bChanged;
}

void SoundMix_SetPitch(int iChannel, uint16_t uPitch)
{
    _mix.channels[iChannel].uPitch = uPitch;
}

void SoundMix_HoldAll(bool bHold)
{
    for (_tChannel& channel : _mix.channels)
    {
        channel.bHeld = bHold && channel.uKey != 0;
    }
}

int SoundMix_KeyState(int iChannel)
{
    return _mix.channels[iChannel].uKey;
}

int SoundMix_ChannelStream(int iChannel)
{
    return _mix.channels[iChannel].iStream;
}

int64_t SoundMix_ChannelBlock(int iChannel)
{
    const _tChannel& channel = _mix.channels[iChannel];
    return channel.uKey == 0 ? -1 : int64_t(channel.uiBlock);
}

void SoundMix_Tick()
{
    static float afLeft[SOUND_FRAMES_PER_TICK];
    static float afRight[SOUND_FRAMES_PER_TICK];
    std::fill(afLeft, afLeft + SOUND_FRAMES_PER_TICK, 0.0f);
    std::fill(afRight, afRight + SOUND_FRAMES_PER_TICK, 0.0f);
    // Every channel's samples are decoded first, two channels side by side; then each is
    // mixed. A child track keeps to its parent's pitch and hold, so the two stay in step.
    const auto leadPitch = [](int c) -> uint16_t
    {
        const _tChannel& channel = _mix.channels[c];
        const _tChannel* pLead = &channel;
        if (channel.iFollow >= 0 && _mix.channels[channel.iFollow].uKey != 0)
        {
            pLead = &_mix.channels[channel.iFollow];
        }
        return channel.uKey == 0 || channel.bHeld || pLead->bHeld ? 0 : pLead->uPitch;
    };
    int aiDecode[SOUND_CHANNELS];
    int iDecode = 0;
    for (int c = 0; c < SOUND_CHANNELS; ++c)
    {
        _aRuns[c].bFilled = false;
        const uint16_t uPitch = leadPitch(c);
        if (uPitch != 0 && _StartRun(c, uPitch) > 0)
        {
            aiDecode[iDecode++] = c;
        }
    }
    _FillRuns(aiDecode, iDecode);
    for (int c = 0; c < SOUND_CHANNELS; ++c)
    {
        _tChannel& channel = _mix.channels[c];
        const uint16_t uPitch = leadPitch(c);
        if (uPitch == 0)
        {
            continue;
        }
        _tRun& run = _aRuns[c];
        if (!run.bFilled || run.uiKeyOn != _auKeyOns[c])
        {
            // Started again by an end callback earlier in this tick.
            if (_StartRun(c, uPitch) > 0)
            {
                _FillRuns(&c, 1);
            }
        }
        else if (run.uPitch != uPitch && run.iValid == run.iCount + 2)
        {
            // Its parent ended earlier in this tick: read on at its own pitch.
            const int iMore =
                int((channel.uiFrac + uint32_t(SOUND_FRAMES_PER_TICK) * uPitch) >> 12) - run.iCount;
            if (iMore > 0)
            {
                run.iValid += _NextSamples(&channel, run.af + 2 + run.iCount, iMore);
                run.iCount += iMore;
            }
        }
        const bool bSounding = channel.uKey == 2
                                   ? _MixChannel<true>(&channel, uPitch, run, afLeft, afRight)
                                   : _MixChannel<false>(&channel, uPitch, run, afLeft, afRight);
        if (!bSounding)
        {
            _Silence(c, true, channel.uKey == 1);
        }
    }
    static int16_t aiOut[2 * SOUND_FRAMES_PER_TICK];
    float fGain = _mix.fLimiterGain;
    for (int k = 0; k < SOUND_FRAMES_PER_TICK; ++k)
    {
        const float fPeak = std::max(std::fabs(afLeft[k]), std::fabs(afRight[k]));
        if (fPeak > kCeiling)
        {
            fGain = std::min(fGain, kCeiling / fPeak);
        }
        else if (fGain < 1.0f)
        {
            const float fTarget = std::min(1.0f, kCeiling / std::max(fPeak, 1e-9f));
            fGain = fTarget < fGain ? fTarget : fGain + (fTarget - fGain) * kReleaseStep;
        }
        const float fL = std::clamp(afLeft[k] * fGain * 32768.0f, -32766.0f, 32766.0f);
        const float fR = std::clamp(afRight[k] * fGain * 32768.0f, -32766.0f, 32766.0f);
        aiOut[2 * k] = int16_t(fL + (fL >= 0.0f ? 0.5f : -0.5f));
        aiOut[2 * k + 1] = int16_t(fR + (fR >= 0.0f ? 0.5f : -0.5f));
    }
    _mix.fLimiterGain = fGain;
    ++_mix.u64Ticks;
    SoundOut_Tick(aiOut, SOUND_FRAMES_PER_TICK);
}

uint64_t SoundMix_Ticks()
{
    return _mix.u64Ticks;
}
