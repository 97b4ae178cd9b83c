#include "tools/mkdisc/audio/Register.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <string>

#include "platform/kernel/Diag.h"
#include "tools/mkdisc/audio/MkAudio.h"
#include "tools/mkdisc/audio/MkEffects.h"
#include "tools/mkdisc/audio/MkSpoken.h"
#include "tools/mkdisc/disc/Content.h"

namespace
{

constexpr uint32_t kMusicRate = 24000;
constexpr uint32_t kTrackBlock = 0x4000;
constexpr double kPi = 3.14159265358979323846;

void _RegisterSpeech(MkDisc_tContent* pContent);

int16_t _Clip(double d)
{
    return int16_t(std::lrint(std::fmax(-32000.0, std::fmin(32000.0, d))));
}

// The bank and the bed, each made once for both of its files.
struct _tPair
{
    bool bMade = false;
    bool bOk = false;
    std::vector<uint8_t> header;
    std::vector<uint8_t> body;
};

const _tPair& _Bank()
{
    static std::mutex s_mutex;
    static _tPair s_bank;
    std::lock_guard<std::mutex> lock(s_mutex);
    if (!s_bank.bMade)
    {
        s_bank.bMade = true;
        MkAudio_WriteBank(MkAudio_EffectSounds(), &s_bank.header, &s_bank.body);
        s_bank.bOk = true;
    }
    return s_bank;
}

const _tPair& _Bed()
{
    static std::mutex s_mutex;
    static _tPair s_bed;
    std::lock_guard<std::mutex> lock(s_mutex);
    if (!s_bed.bMade)
    {
        s_bed.bMade = true;
        s_bed.bOk = MkAudio_WriteMultiTrack(MkEffects_CrowdBed(), MKEFFECTS_BED_RATE, kTrackBlock,
                                            true, {0}, &s_bed.header, &s_bed.body);
    }
    return s_bed;
}

struct _tPiece
{
    const char* pszName;
    int iRoot;                   // MIDI note of the piece's key
    std::array<int, 8> aiSteps;  // semitones above the root, one per half second
};

// The music pieces.
constexpr std::array<_tPiece, 6> _aPieces = {{
    {"18-TRACK", 60, {0, 4, 7, 12, 7, 4, 0, 7}},
    {"24-TRACK", 62, {0, 3, 7, 10, 12, 10, 7, 3}},
    {"31-TRACK", 57, {0, 7, 5, 4, 2, 4, 5, 7}},
    {"35-TRACK", 65, {0, 4, 5, 7, 9, 7, 5, 4}},
    {"38-TRACK", 55, {0, 12, 7, 4, 0, 5, 9, 12}},
    {"51-TRACK", 64, {0, 2, 4, 7, 9, 7, 4, 2}},
}};

// Four seconds, left and right.
std::vector<std::vector<int16_t>> _Music(const _tPiece& piece)
{
    const size_t uCount = 4 * kMusicRate;
    std::vector<std::vector<int16_t>> tracks(2, std::vector<int16_t>(uCount));
    for (size_t i = 0; i < uCount; ++i)
    {
        const double t = double(i) / kMusicRate;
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
    for (int i = 0; i < MKEFFECTS_COUNT; ++i)
    {
        samples.push_back(
            {uint32_t(i), MKEFFECTS_RATE, MkEffects_Specs()[size_t(i)].bLoop, MkEffects_Sound(i)});
    }
    return samples;
}

void MkDisc_Register_audio(MkDisc_tContent* pContent)
{
    for (const bool bHeader : {true, false})
    {
        MkDisc_RegisterFile(pContent, std::string("AUDIO\\ENTIRE") + (bHeader ? ".MSH" : ".MSB"),
                            [bHeader](std::vector<uint8_t>* pOut)
                            {
                                *pOut = bHeader ? _Bank().header : _Bank().body;
                                return _Bank().bOk;
                            });
    }
    for (size_t i = 0; i < _aPieces.size(); ++i)
    {
        const _tPiece piece = _aPieces[i];
        const std::string sName = std::string("AUDIO\\") + piece.pszName;
        for (const bool bHeader : {true, false})
        {
            MkDisc_RegisterFile(pContent, sName + (bHeader ? ".MIH" : ".MIB"),
                                [piece, bHeader](std::vector<uint8_t>* pOut)
                                {
                                    std::vector<uint8_t> mih;
                                    std::vector<uint8_t> mib;
                                    if (!MkAudio_WriteMultiTrack(_Music(piece), kMusicRate,
                                                                 kTrackBlock, true, {0}, &mih,
                                                                 &mib))
                                    {
                                        return false;
                                    }
                                    *pOut = bHeader ? mih : mib;
                                    return true;
                                });
        }
    }
    for (const bool bHeader : {true, false})
    {
        MkDisc_RegisterFile(pContent, std::string("AUDIO\\CRWDIDLE") + (bHeader ? ".MIH" : ".MIB"),
                            [bHeader](std::vector<uint8_t>* pOut)
                            {
                                *pOut = bHeader ? _Bed().header : _Bed().body;
                                return _Bed().bOk;
                            });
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
            std::printf("mkdisc: speech %d lines (%d cached, %d synthesized) in %.1f s; %d "
                        "players named, %d stars\n",
                        s_speech.stats.iCached + s_speech.stats.iSynthesized,
                        s_speech.stats.iCached, s_speech.stats.iSynthesized, dSeconds,
                        s_speech.iNamedPlayers, s_speech.iStars);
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
        _FromSpeech([](const MkSpoken_tSpeech& s, std::vector<uint8_t>* pOut, std::string* pError)
                    { return MkSpoken_NameList(s, pOut, pError); }));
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
