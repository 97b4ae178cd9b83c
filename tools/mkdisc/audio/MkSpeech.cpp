/*
 * Turns text lines into encoded voice clips and spells numbers as words. MkSpeech_Render hashes
 * each line to a cache key, takes what the cache holds and synthesizes the rest itself, while
 * worker threads take the raw samples from a locked queue, run MkSpeech_Shape and the encoder on
 * them, and store the results. The threads share the queue, the first failure's text and the
 * output vector, where a worker writes only the element of the line it holds. Voice settings feed
 * both the synthesis and the key, so a new rate or pitch makes new clips, while a change to the
 * shaping code needs a raised kGeneratorVersion.
 */
#include "tools/mkdisc/audio/MkSpeech.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include <unistd.h>

#include "platform/kernel/LittleEndian.h"
#include "tools/mkdisc/audio/MkAudio.h"

namespace
{

// Raise whenever the shaping, the voices or the encoder change what a line sounds like: every
// cached clip is then made again.
constexpr uint32_t kGeneratorVersion = 4;
// _Trim counts its lead-in and tail in this rate and _Resample converts from it, so it has to
// match the samples the engine delivers.
constexpr uint32_t kEngineRate = 22050;
constexpr double kPi = 3.14159265358979323846;
constexpr char kCacheMagic[4] = {'M', 'K', 'S', 'P'};
// Bytes before the payload of a cache entry: magic at 0, generator version at 4, key at 8, sample
// count at 16, payload size at 20, payload hash at 24.
constexpr size_t kCacheHeader = 32;

struct _tVoice
{
    const char* pszName;  // eSpeak NG voice and variant
    int iRate;            // words a minute
    int iPitch;           // 0..100
    int iRange;           // 0..100
};

// By speaker; the stands have several voices each, chosen by variant.
constexpr _tVoice kPlayByPlay = {"en-us+m3", 178, 60, 70};
constexpr _tVoice kColour = {"en-us+m1", 150, 30, 45};
constexpr _tVoice kAnnouncer = {"en-us+m7", 140, 38, 35};
constexpr _tVoice kUmpire = {"en-us+m2", 185, 45, 25};
constexpr std::array<_tVoice, 4> kChatter = {{
    {"en-us+m5", 175, 55, 80},
    {"en-us+f2", 180, 62, 85},
    {"en-us+m6", 165, 40, 70},
    {"en-us+f4", 170, 70, 80},
}};
// Names: quicker than the lines they are stitched to, so that every name clip stays short.
constexpr _tVoice kName = {"en-us+m3", 230, 60, 70};
constexpr _tVoice kNameExcited = {"en-us+m3", 235, 85, 95};
constexpr _tVoice kPaName = {"en-us+m7", 200, 38, 35};
constexpr _tVoice kPaNameExcited = {"en-us+m7", 190, 55, 70};
constexpr std::array<_tVoice, 3> kVendors = {{
    {"en-us+m4", 160, 45, 90},
    {"en-us+m8", 155, 35, 85},
    {"en-us+f3", 165, 60, 90},
}};

// The variant only matters for the two stands' speakers, where it wraps around the voice list:
// chatter variant 5 gives 5 % 4 = 1, the second voice. A negative variant counts by its size, so
// the remainder is a valid index. A speaker without a case of its own falls to the vendors.
const _tVoice& _Voice(MkSpeech_eSpeaker eSpeaker, int iVariant)
{
    const unsigned uVariant = unsigned(iVariant < 0 ? -iVariant : iVariant);
    switch (eSpeaker)
    {
    case MKSPEECH_PLAY_BY_PLAY: return kPlayByPlay;
    case MKSPEECH_COLOUR: return kColour;
    case MKSPEECH_ANNOUNCER: return kAnnouncer;
    case MKSPEECH_UMPIRE: return kUmpire;
    case MKSPEECH_CHATTER: return kChatter[uVariant % kChatter.size()];
    case MKSPEECH_NAME: return kName;
    case MKSPEECH_NAME_EXCITED: return kNameExcited;
    case MKSPEECH_PA_NAME: return kPaName;
    case MKSPEECH_PA_NAME_EXCITED: return kPaNameExcited;
    default: return kVendors[uVariant % kVendors.size()];
    }
}

bool _IsStands(MkSpeech_eSpeaker eSpeaker)
{
    return eSpeaker == MKSPEECH_CHATTER || eSpeaker == MKSPEECH_VENDOR;
}

bool _IsName(MkSpeech_eSpeaker eSpeaker)
{
    return eSpeaker == MKSPEECH_NAME || eSpeaker == MKSPEECH_NAME_EXCITED ||
           eSpeaker == MKSPEECH_PA_NAME || eSpeaker == MKSPEECH_PA_NAME_EXCITED;
}

// 64-bit FNV-1a. Passing an earlier result as h continues that hash, as if the two byte runs were
// one; _Key chains its parts this way.
uint64_t _Fnv(const void* p, size_t n, uint64_t h = 0xCBF29CE484222325ull)
{
    const auto* pb = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; ++i)
    {
        h = (h ^ pb[i]) * 0x100000001B3ull;
    }
    return h;
}

// A repeatable noise source (the same clip on every build).
struct _tNoise
{
    uint32_t uState;
    double Next()
    {
        // A linear congruential step that wraps modulo 2^32 by unsigned overflow.
        uState = uState * 1664525u + 1013904223u;
        // The low eight bits are dropped because they repeat with short periods in such a
        // generator. The other 24 map to -1.0 up to just under 1.0.
        return double(uState >> 8) / double(1u << 24) * 2.0 - 1.0;
    }
};

// ---- Shaping -----------------------------------------------------------------------------

// Drops the silence eSpeak NG puts around a line, keeping a short lead-in and tail.
std::vector<double> _Trim(const std::vector<int16_t>& in, double dTailSeconds)
{
    int iPeak = 0;
    for (const int16_t s : in)
    {
        iPeak = std::max(iPeak, std::abs(int(s)));
    }
    // Speech starts where it rises past a twentieth of its peak; its soft tail is kept down to
    // a fiftieth.
    const int iStart = std::max(64, iPeak / 20);
    // The floor of 64 keeps faint hum from counting as speech. With a peak of 20,000 the start
    // threshold is 1,000 and the end threshold 400; with a peak of 64 or less no sample passes and
    // the line counts as silent.
    const int iEnd = std::max(64, iPeak / 50);
    // in.size() stands for "no start found yet", so only the first loud sample sets it.
    size_t uFirst = in.size();
    size_t uLast = 0;
    for (size_t i = 0; i < in.size(); ++i)
    {
        if (uFirst == in.size() && std::abs(int(in[i])) > iStart)
        {
            uFirst = i;
        }
        if (std::abs(int(in[i])) > iEnd)
        {
            uLast = i;
        }
    }
    // Empty output tells MkSpeech_Shape, and through it the renderer, that the line gave no sound.
    if (uFirst >= in.size())
    {
        return {};
    }
    // 0.020 s is 441 samples at the engine's rate. Both cuts are held inside the input, so speech
    // that starts sooner just gets a shorter lead-in. The end threshold is never above the start
    // one, so uLast is at or after uFirst and the range cannot turn round.
    const size_t uLead = size_t(MKSPEECH_LEAD_IN_SECONDS * kEngineRate);
    const size_t uTail = size_t(dTailSeconds * kEngineRate);
    const size_t uStart = uFirst > uLead ? uFirst - uLead : 0;
    const size_t uEnd = std::min(in.size(), uLast + uTail);
    return std::vector<double>(in.begin() + long(uStart), in.begin() + long(uEnd));
}

// 22,050 Hz to 24,000 Hz with a Hann-windowed sinc of eight zero crossings a side (upsampling:
// the input's band passes whole).
std::vector<double> _Resample(const std::vector<double>& in)
{
    constexpr int kHalf = 8;
    // One second in, 22,050 samples, gives 24,000 out; empty input gives empty output.
    const size_t uOut = size_t(double(in.size()) * MKSPEECH_RATE / kEngineRate);
    std::vector<double> out(uOut);
    for (size_t j = 0; j < uOut; ++j)
    {
        // The output sample's place on the input's time line. Sample 1 falls at 0.91875, so its
        // sum runs over input samples -7 to 8.
        const double t = double(j) * kEngineRate / MKSPEECH_RATE;
        const long lBase = long(std::floor(t));
        double d = 0.0;
        for (long k = lBase - kHalf + 1; k <= lBase + kHalf; ++k)
        {
            // Beyond either end the input counts as silence.
            if (k < 0 || k >= long(in.size()))
            {
                continue;
            }
            const double x = t - double(k);
            // sin(x)/x tends to 1 at zero, where the division itself would give no number. This
            // happens when an output sample falls right on an input sample.
            const double dSinc = std::fabs(x) < 1e-9 ? 1.0 : std::sin(kPi * x) / (kPi * x);
            // The window is 1 at the centre and falls to 0 eight samples away, so the cut-off sinc
            // ends without a step.
            const double dWindow = 0.5 + 0.5 * std::cos(kPi * x / kHalf);
            d += in[size_t(k)] * dSinc * dWindow;
        }
        out[j] = d;
    }
    return out;
}

// Decibels to an amplitude factor: -9 gives about 0.355, -15 about 0.178 and -1.5 about 0.841.
double _Db(double dDb)
{
    return std::pow(10.0, dDb / 20.0);
}

// A soft limit: the sound driven by dGain into tanh, back at its old peak.
void _Drive(std::vector<double>* pSound, double dGain)
{
    // Starting at 1 rather than 0 keeps the division below defined for a silent clip.
    double dPeak = 1.0;
    for (const double d : *pSound)
    {
        dPeak = std::max(dPeak, std::fabs(d));
    }
    for (double& d : *pSound)
    {
        // Quiet parts gain more than loud ones: with a gain of 2.2 a sample at half the peak rises
        // to about 0.80 of it, while the peak itself lands at about 0.98.
        d = dPeak * std::tanh(dGain * d / dPeak);
    }
}

// Works in place on samples at MKSPEECH_RATE and may lengthen the clip. Levels may leave the
// 16-bit range or shrink to about 1 here, since MkSpeech_Shape rescales to a fixed peak
// afterwards.
void _Colour(std::vector<double>* pSound, MkSpeech_eSpeaker eSpeaker, int iVariant)
{
    std::vector<double>& v = *pSound;
    switch (eSpeaker)
    {
    case MKSPEECH_PLAY_BY_PLAY:
    case MKSPEECH_NAME:
    case MKSPEECH_NAME_EXCITED:
    {
        // Brighter: lift the highs.
        double dPrev = 0.0;
        for (double& d : v)
        {
            const double x = d;
            // Adds part of the step from the previous input sample: a steady level is unchanged,
            // while a sample that flips sign each time grows 1.9 times. The unfiltered x is kept
            // for the next step, so the filter does not feed on its own output.
            d = x + 0.45 * (x - dPrev);
            dPrev = x;
        }
        if (eSpeaker == MKSPEECH_NAME_EXCITED)
        {
            // Pushed: driven into a soft limit like a raised voice.
            _Drive(&v, 2.2);
        }
        break;
    }
    case MKSPEECH_COLOUR:
    {
        // Warmer: soften the highs a little.
        double dLow = 0.0;
        for (double& d : v)
        {
            // A one-pole low-pass: the output moves 55% of the way to each new sample, which
            // rounds off fast changes and leaves slow ones nearly whole.
            dLow += 0.55 * (d - dLow);
            d = dLow;
        }
        break;
    }
    case MKSPEECH_ANNOUNCER:
    case MKSPEECH_PA_NAME:
    case MKSPEECH_PA_NAME_EXCITED:
    {
        // The park's echo: two late, quieter copies off the stands.
        const size_t u1 = size_t(MKSPEECH_ECHO1_SECONDS * MKSPEECH_RATE);
        const size_t u2 = size_t(MKSPEECH_ECHO2_SECONDS * MKSPEECH_RATE);
        // The echoes are taken from this untouched copy. Reading from v while adding to it would
        // make echoes of echoes.
        const std::vector<double> dry = v;
        // Room for the later copy, 5,520 samples behind the voice; the nearer one, 2,640 behind,
        // then fits as well.
        v.resize(dry.size() + u2, 0.0);
        for (size_t i = 0; i < dry.size(); ++i)
        {
            v[i + u1] += _Db(MKSPEECH_ECHO1_DB) * dry[i];
            v[i + u2] += _Db(MKSPEECH_ECHO2_DB) * dry[i];
        }
        if (eSpeaker != MKSPEECH_ANNOUNCER)
        {
            // A name's echo dies away sooner: thousands of them share the clip file, and the
            // batter's walk to the plate covers the rest.
            const size_t uKeep = dry.size() + u1;
            // The clip ends where the first echo ends, which cuts the second one partway. The last
            // 960 samples fade to nearly zero so that the cut makes no click.
            const size_t uFade = size_t(0.04 * MKSPEECH_RATE);
            // The size test keeps uKeep - uFade from wrapping below zero in unsigned arithmetic.
            for (size_t i = 0; i < uFade && uKeep >= uFade; ++i)
            {
                v[uKeep - uFade + i] *= double(uFade - i) / double(uFade);
            }
            v.resize(uKeep);
        }
        if (eSpeaker == MKSPEECH_PA_NAME_EXCITED)
        {
            // Driven after the echo is mixed in, so voice and echo are squeezed together.
            _Drive(&v, 1.8);
        }
        break;
    }
    case MKSPEECH_UMPIRE:
    {
        // Loud: driven into a soft limit, so the call stays near full level throughout.
        double dPeak = 1.0;
        for (const double d : v)
        {
            dPeak = std::max(dPeak, std::fabs(d));
        }
        for (double& d : v)
        {
            // Leaves the samples within -1 to 1; the later rescaling restores the level. A sample
            // at half the peak comes out at about 0.91.
            d = std::tanh(3.0 * d / dPeak);
        }
        break;
    }
    case MKSPEECH_CHATTER:
    case MKSPEECH_VENDOR:
    {
        // A voice in the stands over the low crowd, faded in and out with the clip.
        double dPeak = 1.0;
        for (const double d : v)
        {
            dPeak = std::max(dPeak, std::fabs(d));
        }
        const size_t uTail = size_t(0.25 * MKSPEECH_RATE);
        // A quarter second of silence, 6,000 samples, in which the crowd noise can die away after
        // the voice.
        v.resize(v.size() + uTail, 0.0);
        // Seeded by variant and length alone, so the same line gets the same crowd in each build
        // while different clips mostly differ.
        _tNoise noise{uint32_t(iVariant) * 2654435761u + uint32_t(v.size())};
        double dLow1 = 0.0;
        double dLow2 = 0.0;
        const size_t uFade = size_t(0.02 * MKSPEECH_RATE);
        for (size_t i = 0; i < v.size(); ++i)
        {
            // Two low-passes in a row turn the white noise into a dull rumble.
            dLow1 += 0.12 * (noise.Next() - dLow1);
            dLow2 += 0.12 * (dLow1 - dLow2);
            double dEnv = 1.0;
            if (i < uFade)
            {
                dEnv = double(i) / double(uFade);
            }
            else if (i + uTail > v.size())
            {
                // Falls from 1 to 1/6,000 over the added tail, so the crowd does not stop
                // abruptly.
                dEnv = double(v.size() - i) / double(uTail);
            }
            // The noise is scaled by the voice's own peak, so a quiet and a loud voice stand
            // equally far above the crowd. The factor 6 makes up for the level the two filters
            // take away.
            v[i] = 0.8 * v[i] + dEnv * dPeak * 0.25 * dLow2 * 6.0;
        }
        break;
    }
    default: break;
    }
}

}  // namespace

std::vector<int16_t> MkSpeech_Shape(const std::vector<int16_t>& voice22k,
                                    MkSpeech_eSpeaker eSpeaker, int iVariant)
{
    // A name is stitched in front of a phrase, so it keeps only a short tail.
    std::vector<double> v = _Resample(_Trim(voice22k, _IsName(eSpeaker) ? 0.02 : 0.08));
    // Nothing audible was left after trimming. Returning here also keeps _Colour from laying crowd
    // noise over a line that says nothing.
    if (v.empty())
    {
        return {};
    }
    _Colour(&v, eSpeaker, iVariant);
    // Measured after _Colour, because echo, drive and crowd all change the level. The loudest
    // sample then lands at about 27,570.
    double dPeak = 0.0;
    for (const double d : v)
    {
        dPeak = std::max(dPeak, std::fabs(d));
    }
    // -1.5 dBFS leaves the encoder room to stay under -1 dBFS.
    const double dScale = dPeak > 0.0 ? 32767.0 * _Db(-1.5) / dPeak : 0.0;
    std::vector<int16_t> out(v.size());
    for (size_t i = 0; i < v.size(); ++i)
    {
        out[i] = int16_t(std::lrint(std::clamp(v[i] * dScale, -32767.0, 32767.0)));
    }
    return out;
}

std::string MkSpeech_EngineVersion()
{
    // The version can be asked for before the engine is started, and MkSpeech_Render relies on
    // that: it needs the string for the cache keys before it knows whether anything must be
    // synthesized.
    const char* pszVersion = espeak_Info(nullptr);
    return pszVersion != nullptr ? pszVersion : "";
}

namespace
{

// ---- Synthesis (the calling thread only) ---------------------------------------------------

int _OnSynth(short* pWav, int iSamples, espeak_EVENT* pEvents)
{
    // eSpeak NG delivers a line in several pieces and ends with a null buffer. user_data is the
    // vector that _Synth passed to espeak_Synth, so the pieces are joined there in order.
    if (pWav != nullptr && iSamples > 0 && pEvents != nullptr && pEvents->user_data != nullptr)
    {
        auto* pOut = static_cast<std::vector<int16_t>*>(pEvents->user_data);
        pOut->insert(pOut->end(), pWav, pWav + iSamples);
    }
    // Zero tells eSpeak NG to go on; any other value would stop the line.
    return 0;
}

// espeak_Terminate returns a status, and atexit takes only a function that returns nothing.
void _StopEngine()
{
    espeak_Terminate();
}

// The engine starts once per process and stops at its exit: started again after a stop, it
// waits for ever in its first synchronisation.
bool _StartEngine()
{
    // -1 is not tried yet, 0 failed, 1 running. A failure is remembered as well, so a later call
    // returns false without another attempt.
    static int s_iStarted = -1;
    if (s_iStarted < 0)
    {
        // On success the call returns the sample rate, on failure a negative number. DONT_EXIT
        // makes missing voice data come back as such a failure instead of ending the process.
        s_iStarted =
            espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT) > 0;
        if (s_iStarted != 0)
        {
            espeak_SetSynthCallback(_OnSynth);
            std::atexit(_StopEngine);
        }
    }
    return s_iStarted != 0;
}

// Fills pOut with the raw samples of one line. False means that the voice is not installed, that a
// call failed or that no samples came; the caller treats these alike.
bool _Synth(const MkSpeech_tLine& line, std::vector<int16_t>* pOut)
{
    const _tVoice& voice = _Voice(line.eSpeaker, line.iVariant);
    if (espeak_SetVoiceByName(voice.pszName) != EE_OK)
    {
        return false;
    }
    // The engine keeps these settings between lines, so all are set again for each one. The last
    // argument, 0, makes the values absolute rather than relative.
    espeak_SetParameter(espeakRATE, voice.iRate, 0);
    espeak_SetParameter(espeakPITCH, voice.iPitch, 0);
    espeak_SetParameter(espeakRANGE, voice.iRange, 0);
    espeak_SetParameter(espeakVOLUME, 100, 0);
    pOut->clear();
    // The size includes the closing zero byte. espeak_Synchronize returns once the line is
    // finished, so pOut is complete when it is tested below.
    if (espeak_Synth(line.sText.c_str(), line.sText.size() + 1, 0, POS_CHARACTER, 0,
                     espeakCHARS_UTF8, nullptr, pOut) != EE_OK ||
        espeak_Synchronize() != EE_OK)
    {
        return false;
    }
    return !pOut->empty();
}

// ---- Cache -------------------------------------------------------------------------------

uint64_t _Key(const MkSpeech_tLine& line, const std::string& sEngine)
{
    const _tVoice& voice = _Voice(line.eSpeaker, line.iVariant);
    char acSettings[160];
    // The speaker's number is part of the text because two speakers could share voice settings and
    // still be shaped differently.
    std::snprintf(acSettings, sizeof acSettings, "gen %u|engine %s|speaker %d|voice %s %d %d %d|",
                  kGeneratorVersion, sEngine.c_str(), int(line.eSpeaker), voice.pszName,
                  voice.iRate, voice.iPitch, voice.iRange);
    uint64_t h = _Fnv(acSettings, std::strlen(acSettings));
    // Only the stands' sound depends on the variant. For the other speakers it is left out, so the
    // same words under two clip numbers share one cache entry.
    if (_IsStands(line.eSpeaker))
    {
        const int32_t iVariant = line.iVariant;
        h = _Fnv(&iVariant, sizeof iVariant, h);
    }
    return _Fnv(line.sText.data(), line.sText.size(), h);
}

std::string _EntryPath(const std::string& sDir, uint64_t uKey)
{
    char ac[24];
    // Sixteen hex digits, the suffix and the closing zero take 21 of the 24 bytes.
    std::snprintf(ac, sizeof ac, "%016llx.spc", static_cast<unsigned long long>(uKey));
    return sDir + "/" + ac;
}

// False means "make the clip again", whether the entry is absent, cut short or damaged. pClip is
// touched only after all checks have passed.
bool _ReadEntry(const std::string& sPath, uint64_t uKey, MkSpeech_tClip* pClip)
{
    std::ifstream in(sPath, std::ios::binary);
    if (!in)
    {
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    // The length is tested first, since the fields below are read at fixed places in the header.
    if (bytes.size() < kCacheHeader || std::memcmp(bytes.data(), kCacheMagic, 4) != 0)
    {
        return false;
    }
    const uint64_t uStoredKey = uint64_t(Le_Read32(&bytes[8])) | uint64_t(Le_Read32(&bytes[12]))
                                                                     << 32;
    const uint32_t uiSamples = Le_Read32(&bytes[16]);
    const uint32_t uiBytes = Le_Read32(&bytes[20]);
    const uint64_t uHash = uint64_t(Le_Read32(&bytes[24])) | uint64_t(Le_Read32(&bytes[28])) << 32;
    // ADPCM blocks are 16 bytes, so any other size is not a whole clip. The stored key must match
    // too, which catches an entry under the wrong name. The version at byte 4 is not compared,
    // because the key already covers it.
    if (uStoredKey != uKey || uiBytes == 0 || uiBytes % 16 != 0 ||
        bytes.size() != kCacheHeader + uiBytes || _Fnv(&bytes[kCacheHeader], uiBytes) != uHash)
    {
        return false;
    }
    pClip->blocks.assign(bytes.begin() + kCacheHeader, bytes.end());
    pClip->uiSamples = uiSamples;
    return true;
}

bool _WriteEntry(const std::string& sPath, uint64_t uKey, const MkSpeech_tClip& clip)
{
    std::vector<uint8_t> bytes(kCacheHeader + clip.blocks.size(), 0);
    std::memcpy(bytes.data(), kCacheMagic, 4);
    Le_Write32(&bytes[4], kGeneratorVersion);
    Le_Write32(&bytes[8], uint32_t(uKey));
    Le_Write32(&bytes[12], uint32_t(uKey >> 32));
    Le_Write32(&bytes[16], clip.uiSamples);
    Le_Write32(&bytes[20], uint32_t(clip.blocks.size()));
    const uint64_t uHash = _Fnv(clip.blocks.data(), clip.blocks.size());
    Le_Write32(&bytes[24], uint32_t(uHash));
    Le_Write32(&bytes[28], uint32_t(uHash >> 32));
    if (!clip.blocks.empty())
    {
        std::memcpy(&bytes[kCacheHeader], clip.blocks.data(), clip.blocks.size());
    }
    return MkAudio_WriteCacheFile(sPath, bytes);
}

// Lines synthesized and waiting for a worker.
struct _tWork
{
    // Guards the queue and bDone, and in MkSpeech_Render also the failure text.
    std::mutex mutex;
    std::condition_variable cv;
    // The line's index travels with its samples, because workers finish in no fixed order.
    std::deque<std::pair<size_t, std::vector<int16_t>>> queue;
    bool bDone = false;
};

}  // namespace

bool MkSpeech_Render(const std::vector<MkSpeech_tLine>& lines,
                     const std::vector<std::string>& labels, const std::string& sCacheDir,
                     int iThreads, std::vector<MkSpeech_tClip>* pOut, MkSpeech_tStats* pStats,
                     std::string* pError)
{
    auto name = [&](size_t i)
    {
        const std::string sLabel = i < labels.size() ? labels[i] + " " : std::string();
        return sLabel + "\"" + lines[i].sText + "\"";
    };
    *pStats = MkSpeech_tStats{};
    // Sized once before the threads start. Workers then write separate elements without a lock,
    // and the vector never moves under them.
    pOut->assign(lines.size(), MkSpeech_tClip{});
    const std::string sEngine = MkSpeech_EngineVersion();
    std::vector<uint64_t> keys(lines.size());
    std::vector<size_t> misses;
    bool bCache = !sCacheDir.empty();
    if (bCache)
    {
        std::error_code ec;
        std::filesystem::create_directories(sCacheDir, ec);
        if (ec)
        {
            std::fprintf(stderr, "speech: cannot make the cache folder %s; working without it\n",
                         sCacheDir.c_str());
            bCache = false;
        }
    }
    for (size_t i = 0; i < lines.size(); ++i)
    {
        keys[i] = _Key(lines[i], sEngine);
        if (bCache && _ReadEntry(_EntryPath(sCacheDir, keys[i]), keys[i], &(*pOut)[i]))
        {
            ++pStats->iCached;
        }
        else
        {
            misses.push_back(i);
        }
    }
    // With all clips cached, eSpeak NG is not started at all.
    if (misses.empty())
    {
        return true;
    }

    if (!_StartEngine())
    {
        *pError = "speech: eSpeak NG did not start";
        return false;
    }

    if (iThreads < 1)
    {
        // hardware_concurrency may return 0 when the count is unknown, hence the lower bound of 1.
        iThreads = int(std::max(1u, std::thread::hardware_concurrency()));
    }
    _tWork work;
    std::atomic<bool> bFailed{false};
    std::string sFailure;
    std::atomic<bool> bCacheFailed{false};
    auto worker = [&]()
    {
        for (;;)
        {
            std::pair<size_t, std::vector<int16_t>> item;
            {
                std::unique_lock<std::mutex> lock(work.mutex);
                work.cv.wait(lock, [&] { return work.bDone || !work.queue.empty(); });
                // The wait ends with an empty queue only once bDone is set, so the lines still
                // queued are finished before a worker leaves.
                if (work.queue.empty())
                {
                    return;
                }
                item = std::move(work.queue.front());
                work.queue.pop_front();
            }
            const size_t i = item.first;
            // Shaping runs outside the lock; holding it here would make the workers take turns.
            const std::vector<int16_t> shaped =
                MkSpeech_Shape(item.second, lines[i].eSpeaker, lines[i].iVariant);
            if (shaped.empty() && lines[i].bOptional)
            {
                (*pOut)[i] = MkSpeech_tClip{};
                continue;
            }
            if (shaped.empty())
            {
                std::lock_guard<std::mutex> lock(work.mutex);
                // exchange returns the old value, so only the first failure writes its text and
                // later ones leave it alone.
                if (!bFailed.exchange(true))
                {
                    sFailure = "speech: " + name(i) + " gives no sound";
                }
                continue;
            }
            MkSpeech_tClip& clip = (*pOut)[i];
            // The sample count is taken from the shaped sound, before the encoder fills up its
            // last block. Only clips with sound get this far, so no empty entry is written to the
            // cache.
            clip.blocks = MkAudio_EncodeUnderPeak(shaped);
            clip.uiSamples = uint32_t(shaped.size());
            if (bCache && !_WriteEntry(_EntryPath(sCacheDir, keys[i]), keys[i], clip))
            {
                bCacheFailed = true;
            }
        }
    };
    std::vector<std::thread> workers;
    for (int t = 0; t < iThreads; ++t)
    {
        workers.emplace_back(worker);
    }
    for (const size_t i : misses)
    {
        std::vector<int16_t> voice;
        const bool bSpoken = _Synth(lines[i], &voice);
        if (!bSpoken && lines[i].bOptional)
        {
            // Counted as made although it gave no sound. It is not cached either, so the next
            // build tries it again.
            ++pStats->iSynthesized;
            continue;
        }
        if (!bSpoken)
        {
            std::lock_guard<std::mutex> lock(work.mutex);
            if (!bFailed.exchange(true))
            {
                sFailure = "speech: eSpeak NG could not speak " + name(i);
            }
            // Leaves the loop rather than the function: the workers hold references to the locals
            // here and must be joined first.
            break;
        }
        ++pStats->iSynthesized;
        {
            std::lock_guard<std::mutex> lock(work.mutex);
            work.queue.emplace_back(i, std::move(voice));
        }
        work.cv.notify_one();
    }
    {
        std::lock_guard<std::mutex> lock(work.mutex);
        // Set under the mutex, so that a worker between its test and its sleep cannot miss the
        // change.
        work.bDone = true;
    }
    work.cv.notify_all();
    // After the joins no other thread touches the output or sFailure, so both can be read without
    // the lock.
    for (std::thread& t : workers)
    {
        t.join();
    }
    if (bCacheFailed)
    {
        std::fprintf(stderr, "speech: some clips could not be written to the cache %s\n",
                     sCacheDir.c_str());
    }
    if (bFailed)
    {
        *pError = sFailure;
        return false;
    }
    return true;
}

// ---- Words -------------------------------------------------------------------------------

namespace
{
constexpr std::array<const char*, 20> kOnes = {{
    "zero",     "one",     "two",     "three",     "four",     "five",     "six",
    "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",   "thirteen",
    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen",
}};
// The first two are empty because numbers below twenty come whole from the other table.
constexpr std::array<const char*, 10> kTens = {{
    "",
    "",
    "twenty",
    "thirty",
    "forty",
    "fifty",
    "sixty",
    "seventy",
    "eighty",
    "ninety",
}};
constexpr std::array<const char*, 20> kOrdinalOnes = {{
    "zeroth",     "first",     "second",    "third",       "fourth",     "fifth",      "sixth",
    "seventh",    "eighth",    "ninth",     "tenth",       "eleventh",   "twelfth",    "thirteenth",
    "fourteenth", "fifteenth", "sixteenth", "seventeenth", "eighteenth", "nineteenth",
}};
}  // namespace

// 42 gives "forty-two" and 305 gives "three hundred and five", with the part below a hundred spelt
// by a second call. From 1,000 up the digits are returned and the reading is left to the speech
// engine.
std::string MkSpeech_NumberWords(int n)
{
    if (n < 0)
    {
        return "minus " + MkSpeech_NumberWords(-n);
    }
    if (n < 20)
    {
        return kOnes[size_t(n)];
    }
    if (n < 100)
    {
        const std::string sTens = kTens[size_t(n / 10)];
        return n % 10 == 0 ? sTens : sTens + "-" + kOnes[size_t(n % 10)];
    }
    if (n < 1000)
    {
        const std::string sHundreds = std::string(kOnes[size_t(n / 100)]) + " hundred";
        return n % 100 == 0 ? sHundreds : sHundreds + " and " + MkSpeech_NumberWords(n % 100);
    }
    return std::to_string(n);
}

std::string MkSpeech_OrdinalWords(int n)
{
    if (n >= 0 && n < 20)
    {
        return kOrdinalOnes[size_t(n)];
    }
    if (n >= 20 && n < 100)
    {
        if (n % 10 == 0)
        {
            std::string s = kTens[size_t(n / 10)];
            // The final "y" gives way to "ieth": "thirty" becomes "thirtieth".
            return s.substr(0, s.size() - 1) + "ieth";
        }
        // Only the last word takes the ordinal form: 42 gives "forty-second".
        return std::string(kTens[size_t(n / 10)]) + "-" + kOrdinalOnes[size_t(n % 10)];
    }
    return MkSpeech_NumberWords(n) + "th";
}
