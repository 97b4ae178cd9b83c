/*
 * Registers generators for the disc's audio files and archive members and keeps the results they
 * share. Registration stores callbacks; rendering waits until one of them is called, and
 * function-local statics then hold the outcome, so a header and its body, or a clip file and its
 * index, come from the same run. Speech depends on music, because the organ tunes are handed to
 * the speech builder. The cache folder and thread count are read when music or speech is first
 * made, so they must be set before that.
 */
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
#include "tools/mkdisc/audio/MkMusic.h"
#include "tools/mkdisc/audio/MkSpoken.h"
#include "tools/mkdisc/disc/Content.h"

namespace
{

// 16,384, used for the crowd bed only; the music pieces arrive from MkMusic_Render with header and
// body already made.
constexpr uint32_t kTrackBlock = 0x4000;

void _RegisterSpeech(MkDisc_tContent* pContent);

// Every tune of the disc is played in one pass (one soundfont load), made when the first disc
// file that needs one is; null when that failed.
struct _tMusic
{
    // In the order of MkMusic_Pieces(), because the registered callbacks look a piece up by its
    // position in that list.
    std::vector<MkMusic_tRendered> pieces;
    std::vector<MkSpoken_tMusicClip> organ;
};
const _tMusic* _Music();

// The bank and the bed, each made once for both of its files.
struct _tPair
{
    // Set before the build starts, so a build that fails is remembered through bOk and not tried
    // again.
    bool bMade = false;
    bool bOk = false;
    std::vector<uint8_t> header;
    std::vector<uint8_t> body;
};

// The lock is held through the build, so a second caller waits for the finished pair. The returned
// reference stays valid after the lock is released, since the pair is static and is not written
// again once bMade is set.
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

// Works like _Bank, but bOk carries the writer's result, so after a failure both CRWDIDLE files
// report false.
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

}  // namespace

std::vector<MkAudio_tSample> MkAudio_EffectSounds()
{
    std::vector<MkAudio_tSample> samples;
    for (int i = 0; i < MKEFFECTS_COUNT; ++i)
    {
        // The id equals the position in the list, and the loop flag comes from the spec at that
        // same index.
        samples.push_back(
            {uint32_t(i), MKEFFECTS_RATE, MkEffects_Specs()[size_t(i)].bLoop, MkEffects_Sound(i)});
    }
    return samples;
}

// Paths are given here without a leading backslash or version; MkDisc_RegisterFile completes them,
// so "AUDIO\ENTIRE.MSH" is stored as "\AUDIO\ENTIRE.MSH;1".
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
    // This list is fetched again when the music is rendered; both calls must give the same tunes
    // in the same order, or index i would pick another tune's data.
    const std::vector<MkMusic_tTune> pieces = MkMusic_Pieces();
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        const std::string sName = "AUDIO\\" + pieces[i].sName;
        for (const bool bHeader : {true, false})
        {
            // The index and the flag are captured by value, because the callback runs after this
            // loop has ended.
            MkDisc_RegisterFile(pContent, sName + (bHeader ? ".MIH" : ".MIB"),
                                [i, bHeader](std::vector<uint8_t>* pOut)
                                {
                                    const _tMusic* pMusic = _Music();
                                    if (pMusic == nullptr)
                                    {
                                        return false;
                                    }
                                    *pOut =
                                        bHeader ? pMusic->pieces[i].header : pMusic->pieces[i].body;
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

// Shared by the music and speech builders. A change made after both have run has no effect, as
// neither builds twice.
struct _tSpeechOptions
{
    std::string sCacheDir;
    int iThreads = 0;
};
_tSpeechOptions _speechOptions;

// Renders the disc pieces and the organ tunes together, then splits the result by position. A
// failed attempt is final: s_bTried stays set and s_bMade false, so each later call returns null
// without rendering or reporting again.
const _tMusic* _Music()
{
    static std::mutex s_mutex;
    static bool s_bTried = false;
    static bool s_bMade = false;
    static _tMusic s_music;
    std::lock_guard<std::mutex> lock(s_mutex);
    if (!s_bTried)
    {
        s_bTried = true;
        const auto start = std::chrono::steady_clock::now();
        std::vector<MkMusic_tTune> tunes = MkMusic_Pieces();
        // Taken before the organ tunes are appended; it marks where the pieces end in both tunes
        // and rendered.
        const size_t uPieces = tunes.size();
        const std::vector<MkMusic_tTune> organ = MkMusic_OrganTunes();
        tunes.insert(tunes.end(), organ.begin(), organ.end());
        std::vector<MkMusic_tRendered> rendered;
        MkMusic_tStats stats;
        std::string sError;
        s_bMade = MkMusic_Render(tunes, MKMUSIC_DEFAULT_SOUNDFONT, _speechOptions.sCacheDir,
                                 _speechOptions.iThreads, &rendered, &stats, &sError);
        if (!s_bMade)
        {
            DIAG_FAIL("%s", sError.c_str());
            return nullptr;
        }
        // With 3 pieces and 2 organ tunes, for example, rendered[0] to rendered[2] become pieces,
        // and the loop below takes rendered[3] and rendered[4] for the organ.
        s_music.pieces.assign(rendered.begin(), rendered.begin() + long(uPieces));
        for (size_t i = uPieces; i < tunes.size(); ++i)
        {
            // Only the body is kept, as an organ tune becomes a clip inside the announcer's file
            // and has no header file of its own. Its iClip becomes the clip number there.
            s_music.organ.push_back(
                {tunes[i].iClip, tunes[i].sName, tunes[i].sCaption, rendered[i].body});
        }
        const double dSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("mkdisc: music %zu tunes (%d cached, %d played) in %.1f s\n", tunes.size(),
                    stats.iCached, stats.iRendered, dSeconds);
    }
    return s_bMade ? &s_music : nullptr;
}

// Both clip files, their indexes and the captions come from one speaking of every catalogue
// line, made when the first of those disc files is.
const MkSpoken_tSpeech* _Speech()
{
    static bool s_bTried = false;
    static bool s_bMade = false;
    static MkSpoken_tSpeech s_speech;
    // One attempt only, as in _Music: every later call gets the finished speech or null.
    if (!s_bTried)
    {
        s_bTried = true;
        // Music has to come first, because its organ clips go into the announcer's file. If it
        // fails, the commentary and caption files fail too, since they all come from this one
        // result. The timer starts afterwards, so the time printed for speech leaves out the
        // rendering of music.
        const _tMusic* pMusic = _Music();
        if (pMusic == nullptr)
        {
            return nullptr;
        }
        const auto start = std::chrono::steady_clock::now();
        std::string sError;
        s_bMade = MkSpoken_Build(MKAUDIO_CATALOGUE_ROOT, _speechOptions.sCacheDir,
                                 _speechOptions.iThreads, pMusic->organ, &s_speech, &sError);
        if (!s_bMade)
        {
            DIAG_FAIL("%s", sError.c_str());
        }
        else
        {
            const double dSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // The line total is the sum of cached and synthesized lines, so 90 cached and 10
            // synthesized print as 100.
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
    // Wraps a maker so that it runs only once the speech exists. The makers passed in capture
    // nothing, which lets them convert to a plain function pointer that is copied into the
    // callback.
    return [pfMake](std::vector<uint8_t>* pOut)
    {
        const MkSpoken_tSpeech* pSpeech = _Speech();
        std::string sError;
        // No message here: the step that failed has already reported its reason, and this would
        // repeat it for each file made from the speech.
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
// Clip files are registered whole, while the index archives are registered member by member and
// assembled later. Members keep their order of registration within an archive, so moving these
// calls changes the archive's layout.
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
    // One manifest covers the clips of both the announcer and the commentary, so it is made from
    // the whole speech result.
    MkDisc_RegisterFile(
        pContent, "AUDIO\\SCRIPT.BIN",
        _FromSpeech([](const MkSpoken_tSpeech& s, std::vector<uint8_t>* pOut, std::string* pError)
                    { return MkAudio_WriteCaptions(s.captions, pOut, pError); }));
}
}  // namespace
