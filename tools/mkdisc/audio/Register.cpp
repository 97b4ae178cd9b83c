#include "tools/mkdisc/audio/Register.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/kernel/Diag.h"
#include "tools/mkdisc/audio/MkAudio.h"
#include "tools/mkdisc/audio/MkSpoken.h"
#include "tools/mkdisc/disc/Content.h"

namespace
{

constexpr uint32_t kEffectRate = 22050;
constexpr uint32_t kMusicRate = 24000;
constexpr uint32_t kTrackBlock = 0x4000;
constexpr double kPi = 3.14159265358979323846;

void _RegisterSpeech(MkDisc_tContent* pContent);

// A repeatable noise source (the sample disc is the same on every build).
struct _tNoise
{
    uint32_t uState;
    double Next()
    {
        uState = uState * 1664525u + 1013904223u;
        return double(uState >> 8) / double(1u << 24) * 2.0 - 1.0;
    }
};

int16_t _Clip(double d)
{
    return int16_t(std::lrint(std::fmax(-32000.0, std::fmin(32000.0, d))));
}

enum _tKind
{
    kBlip,    // a short menu tone
    kHum,     // a looping soft tone
    kThud,    // a low knock
    kWhoosh,  // shaped noise
    kCrack,   // a bat's crack
    kPop,     // a glove's pop
    kCheer,   // a crowd burst
    kLoop,    // a crowd loop
    kSweep,   // the screen swipe
};

struct _tEffect
{
    _tKind eKind;
    double dHz;
    double dSeconds;
};

// By effect id.
constexpr std::array<_tEffect, 54> _aEffects = {{
    {kBlip, 880, 0.08},   {kBlip, 1175, 0.10},  {kBlip, 660, 0.10},   {kBlip, 988, 0.08},
    {kBlip, 740, 0.08},   {kBlip, 1320, 0.05},  {kHum, 440, 0.50},    {kBlip, 1047, 0.09},
    {kBlip, 587, 0.12},   {kBlip, 523, 0.12},   {kBlip, 494, 0.12},   {kThud, 70, 0.30},
    {kThud, 90, 0.25},    {kPop, 300, 0.12},    {kThud, 150, 0.20},   {kWhoosh, 0, 0.50},
    {kThud, 180, 0.20},   {kThud, 120, 0.25},   {kWhoosh, 0, 0.25},   {kThud, 60, 0.15},
    {kWhoosh, 0, 0.15},   {kThud, 50, 0.10},    {kCrack, 2400, 0.20}, {kCrack, 1800, 0.15},
    {kWhoosh, 0, 0.20},   {kWhoosh, 0, 0.15},   {kCrack, 1200, 0.10}, {kPop, 260, 0.15},
    {kPop, 240, 0.15},    {kPop, 320, 0.10},    {kPop, 340, 0.10},    {kPop, 280, 0.12},
    {kPop, 300, 0.12},    {kWhoosh, 0, 0.40},   {kCheer, 0, 1.50},    {kCheer, 0, 0.90},
    {kCheer, 0, 0.80},    {kLoop, 0, 1.00},     {kSweep, 0, 0.35},    {kLoop, 0, 1.00},
    {kLoop, 0, 1.00},     {kLoop, 0, 1.00},     {kCheer, 0, 1.20},    {kCheer, 0, 0.80},
    {kCheer, 0, 0.80},    {kCheer, 0, 1.20},    {kCheer, 0, 0.80},    {kCheer, 0, 0.80},
    {kBlip, 330, 0.20},   {kLoop, 0, 1.00},     {kLoop, 0, 1.00},     {kLoop, 0, 1.00},
    {kCrack, 2400, 0.20}, {kCrack, 1800, 0.15},
}};

std::vector<int16_t> _Synth(const _tEffect& e, uint32_t uSeed)
{
    const size_t uCount = size_t(e.dSeconds * kEffectRate);
    std::vector<int16_t> out(uCount);
    _tNoise noise{uSeed * 2654435761u + 1};
    double dLow = 0.0;
    for (size_t i = 0; i < uCount; ++i)
    {
        const double t = double(i) / kEffectRate;
        const double dDone = double(i) / double(uCount);
        const double n = noise.Next();
        dLow += 0.08 * (n - dLow);
        double d = 0.0;
        switch (e.eKind)
        {
        case kBlip: d = 9000.0 * std::sin(2 * kPi * e.dHz * t) * (1.0 - dDone); break;
        case kHum: d = 4000.0 * std::sin(2 * kPi * e.dHz * t); break;
        case kThud:
            d = 14000.0 * std::sin(2 * kPi * e.dHz * t) * std::exp(-12.0 * t) + 3000.0 * dLow;
            break;
        case kWhoosh: d = 9000.0 * dLow * std::sin(kPi * dDone); break;
        case kCrack:
            d = (12000.0 * n + 6000.0 * std::sin(2 * kPi * e.dHz * t)) * std::exp(-30.0 * t);
            break;
        case kPop:
            d = 14000.0 * std::sin(2 * kPi * e.dHz * t) * std::exp(-25.0 * t) +
                2000.0 * n * std::exp(-40.0 * t);
            break;
        case kCheer:
            d = 9000.0 * dLow * std::sin(kPi * dDone) * (1.0 + 0.3 * std::sin(2 * kPi * 3.0 * t));
            break;
        case kLoop: d = 6000.0 * dLow * (1.0 + 0.2 * std::sin(2 * kPi * 2.0 * t)); break;
        case kSweep:
            d = 8000.0 * std::sin(2 * kPi * (300.0 + 2400.0 * dDone) * t) * std::sin(kPi * dDone);
            break;
        }
        out[i] = _Clip(d);
    }
    return out;
}

struct _tPiece
{
    const char* pszName;
    int iRoot;                   // MIDI note of the piece's key
    std::array<int, 8> aiSteps;  // semitones above the root, one per half second
};

// The music pieces; "CRWDIDLE" (root 0) is the crowd bed.
constexpr std::array<_tPiece, 7> _aPieces = {{
    {"18-TRACK", 60, {0, 4, 7, 12, 7, 4, 0, 7}},
    {"24-TRACK", 62, {0, 3, 7, 10, 12, 10, 7, 3}},
    {"31-TRACK", 57, {0, 7, 5, 4, 2, 4, 5, 7}},
    {"35-TRACK", 65, {0, 4, 5, 7, 9, 7, 5, 4}},
    {"38-TRACK", 55, {0, 12, 7, 4, 0, 5, 9, 12}},
    {"51-TRACK", 64, {0, 2, 4, 7, 9, 7, 4, 2}},
    {"CRWDIDLE", 0, {}},
}};

// Four seconds, left and right.
std::vector<std::vector<int16_t>> _Music(const _tPiece& piece, uint32_t uSeed)
{
    const size_t uCount = 4 * kMusicRate;
    std::vector<std::vector<int16_t>> tracks(2, std::vector<int16_t>(uCount));
    _tNoise noise{uSeed};
    double dLow = 0.0;
    for (size_t i = 0; i < uCount; ++i)
    {
        const double t = double(i) / kMusicRate;
        if (piece.iRoot == 0)
        {
            dLow += 0.05 * (noise.Next() - dLow);
            const double d = 7000.0 * dLow * (1.0 + 0.25 * std::sin(2 * kPi * 0.5 * t));
            tracks[0][i] = _Clip(d);
            tracks[1][i] = _Clip(d * (0.9 + 0.1 * std::sin(2 * kPi * 0.3 * t)));
            continue;
        }
        const size_t uStep = size_t(t * 2.0) % piece.aiSteps.size();
        const double dInStep = t * 2.0 - std::floor(t * 2.0);
        const double dHz = 440.0 * std::pow(2.0, (piece.iRoot + piece.aiSteps[uStep] - 69) / 12.0);
        const double dBass = 440.0 * std::pow(2.0, (piece.iRoot - 12 - 69) / 12.0);
        const double dEnv = std::exp(-3.0 * dInStep);
        const double dMelody = 6000.0 * dEnv * std::sin(2 * kPi * dHz * t);
        const double dLowPart = 3000.0 * std::sin(2 * kPi * dBass * t);
        tracks[0][i] = _Clip(dMelody + dLowPart);
        tracks[1][i] = _Clip(0.7 * dMelody + dLowPart);
    }
    return tracks;
}

}  // namespace

std::vector<MkAudio_tSample> MkAudio_EffectSounds()
{
    std::vector<MkAudio_tSample> samples;
    for (size_t i = 0; i < _aEffects.size(); ++i)
    {
        const _tEffect& e = _aEffects[i];
        samples.push_back({uint32_t(i), kEffectRate, e.eKind == kHum || e.eKind == kLoop,
                           _Synth(e, uint32_t(i))});
    }
    return samples;
}

void MkDisc_Register_audio(MkDisc_tContent* pContent)
{
    MkDisc_RegisterFile(pContent, "AUDIO\\ENTIRE.MSH",
                        [](std::vector<uint8_t>* pOut)
                        {
                            std::vector<uint8_t> body;
                            MkAudio_WriteBank(MkAudio_EffectSounds(), pOut, &body);
                            return true;
                        });
    MkDisc_RegisterFile(pContent, "AUDIO\\ENTIRE.MSB",
                        [](std::vector<uint8_t>* pOut)
                        {
                            std::vector<uint8_t> header;
                            MkAudio_WriteBank(MkAudio_EffectSounds(), &header, pOut);
                            return true;
                        });
    for (size_t i = 0; i < _aPieces.size(); ++i)
    {
        const _tPiece piece = _aPieces[i];
        const std::string sName = std::string("AUDIO\\") + piece.pszName;
        for (const bool bHeader : {true, false})
        {
            MkDisc_RegisterFile(pContent, sName + (bHeader ? ".MIH" : ".MIB"),
                                [piece, i, bHeader](std::vector<uint8_t>* pOut)
                                {
                                    std::vector<uint8_t> mih;
                                    std::vector<uint8_t> mib;
                                    if (!MkAudio_WriteMultiTrack(_Music(piece, uint32_t(i) + 7),
                                                                 kMusicRate, kTrackBlock, true, {0},
                                                                 &mih, &mib))
                                    {
                                        return false;
                                    }
                                    *pOut = bHeader ? mih : mib;
                                    return true;
                                });
        }
    }
    _RegisterSpeech(pContent);
}

namespace
{

struct _tSpeechOptions
{
    std::string sCacheDir;
    int iThreads = 0;
};
_tSpeechOptions _speechOptions;

// Both clip files, their indexes and the captions come from one speaking of every catalogue
// line, made when the first of those disc files is.
const MkSpoken_tSpeech* _Speech()
{
    static bool s_bTried = false;
    static bool s_bMade = false;
    static MkSpoken_tSpeech s_speech;
    if (!s_bTried)
    {
        s_bTried = true;
        const auto start = std::chrono::steady_clock::now();
        std::string sError;
        s_bMade = MkSpoken_Build(MKAUDIO_CATALOGUE_ROOT, _speechOptions.sCacheDir,
                                 _speechOptions.iThreads, &s_speech, &sError);
        if (!s_bMade)
        {
            DIAG_FAIL("%s", sError.c_str());
        }
        else
        {
            const double dSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::printf("mkdisc: speech %d lines (%d cached, %d synthesized) in %.1f s\n",
                        s_speech.stats.iCached + s_speech.stats.iSynthesized,
                        s_speech.stats.iCached, s_speech.stats.iSynthesized, dSeconds);
        }
    }
    return s_bMade ? &s_speech : nullptr;
}

// A disc file made from the speech.
MkDisc_FileFn _FromSpeech(bool (*pfMake)(const MkSpoken_tSpeech&, std::vector<uint8_t>*,
                                         std::string*))
{
    return [pfMake](std::vector<uint8_t>* pOut)
    {
        const MkSpoken_tSpeech* pSpeech = _Speech();
        std::string sError;
        if (pSpeech == nullptr)
        {
            return false;
        }
        if (!pfMake(*pSpeech, pOut, &sError))
        {
            DIAG_FAIL("%s", sError.c_str());
            return false;
        }
        return true;
    };
}

}  // namespace

void MkAudio_SetSpeechOptions(const std::string& sCacheDir, int iThreads)
{
    _speechOptions = {sCacheDir, iThreads};
}

namespace
{
void _RegisterSpeech(MkDisc_tContent* pContent)
{
    MkDisc_RegisterFile(pContent, "AUDIO\\ORGANPA.BIN",
                        _FromSpeech(
                            [](const MkSpoken_tSpeech& s, std::vector<uint8_t>* pOut, std::string*)
                            {
                                *pOut = s.organPa.bin;
                                return true;
                            }));
    MkDisc_RegisterMember(
        pContent, "AUDIO\\ORGANPA.DIR", "OrganPAMacro.xml.bin",
        _FromSpeech([](const MkSpoken_tSpeech& s, std::vector<uint8_t>* pOut, std::string*)
                    { return MkSpoken_Macro(s.organPa, pOut); }));
    MkDisc_RegisterMember(
        pContent, "AUDIO\\ORGANPA.DIR", "OrganPABank.xml.bin",
        _FromSpeech([](const MkSpoken_tSpeech& s, std::vector<uint8_t>* pOut, std::string* pError)
                    { return MkSpoken_Banks(s.organPa, pOut, pError); }));
    MkDisc_RegisterFile(pContent, "AUDIO\\COMMENT.BIN",
                        _FromSpeech(
                            [](const MkSpoken_tSpeech& s, std::vector<uint8_t>* pOut, std::string*)
                            {
                                *pOut = s.comment.bin;
                                return true;
                            }));
    MkDisc_RegisterMember(
        pContent, "AUDIO\\COMMENT.DIR", "UniqueNameList.xml.bin",
        _FromSpeech([](const MkSpoken_tSpeech&, std::vector<uint8_t>* pOut, std::string* pError)
                    { return MkSpoken_NameList(pOut, pError); }));
    MkDisc_RegisterMember(
        pContent, "AUDIO\\COMMENT.DIR", "CommentMacro.xml.bin",
        _FromSpeech([](const MkSpoken_tSpeech& s, std::vector<uint8_t>* pOut, std::string*)
                    { return MkSpoken_Macro(s.comment, pOut); }));
    MkDisc_RegisterMember(
        pContent, "AUDIO\\COMMENT.DIR", "CommentBank.xml.bin",
        _FromSpeech([](const MkSpoken_tSpeech& s, std::vector<uint8_t>* pOut, std::string* pError)
                    { return MkSpoken_Banks(s.comment, pOut, pError); }));
    MkDisc_RegisterFile(
        pContent, "AUDIO\\SCRIPT.BIN",
        _FromSpeech([](const MkSpoken_tSpeech& s, std::vector<uint8_t>* pOut, std::string* pError)
                    { return MkAudio_WriteCaptions(s.captions, pOut, pError); }));
}
}  // namespace
