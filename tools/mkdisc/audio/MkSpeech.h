#pragma once
// Spoken clips of the sample disc: lines synthesized with eSpeak NG (22,050 Hz), trimmed,
// resampled to the voices' 24,000 Hz, shaped per speaker (the announcer's park echo, the crowd
// under the stands' voices), brought to a -1.5 dBFS peak and ADPCM-encoded.
//
// eSpeak NG keeps global state, so every line is synthesized on the calling thread, one after
// another (the engine starts on first use and stops at the process's exit); shaping and encoding
// run in worker threads. Finished clips are cached by content: an
// entry's name is the hash of its text, speaker, variant, the generator version and the eSpeak NG
// version, so a second build synthesizes nothing. Entries are written under a temporary name and
// renamed; one that is half written or whose payload does not match its hash is made again.

#include <cstdint>
#include <string>
#include <vector>

enum MkSpeech_eSpeaker : uint8_t
{
    MKSPEECH_PLAY_BY_PLAY,     // brighter and quicker
    MKSPEECH_COLOUR,           // lower and slower
    MKSPEECH_ANNOUNCER,        // slow, with the park's echo
    MKSPEECH_UMPIRE,           // short and loud
    MKSPEECH_CHATTER,          // fans in the stands, over the crowd
    MKSPEECH_VENDOR,           // vendors in the stands, over the crowd
    MKSPEECH_NAME,             // the play-by-play voice saying a player's name, quick and short
    MKSPEECH_NAME_EXCITED,     // the same, higher and pushed, for the big moments
    MKSPEECH_PA_NAME,          // the announcer calling a visitor, with the park's echo
    MKSPEECH_PA_NAME_EXCITED,  // the announcer calling a home player, drawn out and lifted
    MKSPEECH_ORGAN,            // the ballpark's organ and walk-up music (played, not spoken)
    MKSPEECH_SPEAKERS
};

inline constexpr uint32_t MKSPEECH_RATE = 24000;  // Hz, the voices' playing rate
// The announcer's echo: copies of the voice this late and this much quieter.
inline constexpr double MKSPEECH_ECHO1_SECONDS = 0.110;
inline constexpr double MKSPEECH_ECHO1_DB = -9.0;
inline constexpr double MKSPEECH_ECHO2_SECONDS = 0.230;
inline constexpr double MKSPEECH_ECHO2_DB = -15.0;
// Silence left before the first sound of a clip.
inline constexpr double MKSPEECH_LEAD_IN_SECONDS = 0.020;

struct MkSpeech_tLine
{
    std::string sText;
    MkSpeech_eSpeaker eSpeaker;
    int iVariant;  // which of the stands' several voices (any value; ignored for the others)
    // A line that may give no sound (a player's name): its clip is then left empty instead of
    // failing the render.
    bool bOptional = false;
};

struct MkSpeech_tClip
{
    std::vector<uint8_t> blocks;  // ADPCM at MKSPEECH_RATE, closed by an end block
    uint32_t uiSamples;           // before padding to whole blocks
};

struct MkSpeech_tStats
{
    int iCached = 0;       // lines found in the cache
    int iSynthesized = 0;  // lines made now
};

// Renders every line into pOut (same order). sCacheDir empty: no cache. iThreads < 1: one per
// core. False with one line in *pError naming the line (by text and iLabels[i] when given) when
// eSpeak NG cannot start or a line that is not optional gives no sound (an optional one gets an
// empty clip); a cache that cannot be written is only reported on stderr.
[[nodiscard]] bool MkSpeech_Render(const std::vector<MkSpeech_tLine>& lines,
                                   const std::vector<std::string>& labels,
                                   const std::string& sCacheDir, int iThreads,
                                   std::vector<MkSpeech_tClip>* pOut, MkSpeech_tStats* pStats,
                                   std::string* pError);

// The shaping applied after synthesis, on 22,050 Hz samples (for tests): trim, resample, the
// speaker's colour and echo, crowd bed, peak.
std::vector<int16_t> MkSpeech_Shape(const std::vector<int16_t>& voice22k,
                                    MkSpeech_eSpeaker eSpeaker, int iVariant);

// The eSpeak NG version string, "" when the library cannot tell.
std::string MkSpeech_EngineVersion();

// "zero" .. "ninety-nine" (and "one hundred" .. for larger numbers), "first" .. ordinals.
std::string MkSpeech_NumberWords(int n);
std::string MkSpeech_OrdinalWords(int n);
