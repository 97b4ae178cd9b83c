#pragma once
// The sample disc's music, played by FluidSynth with the General MIDI soundfont from note tables
// of our own: six seamless stereo loops for the menus ("18-", "24-", "31-", "35-", "38-" and
// "51-TRACK", 32,000 Hz) and the ballpark's organ and walk-up tunes, mono clips of the announcer's
// clip file at 24,000 Hz (rendered at 32,000 Hz and resampled).
//
// The soundfont is loaded once per build, and only when a tune is not in the cache: a tune's
// cache entry is named by the hash of its note table, the generator version, the FluidSynth
// version and the soundfont's own hash, and holds its encoded sound.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr uint32_t MKMUSIC_SYNTH_RATE = 32000;
inline constexpr uint32_t MKMUSIC_CLIP_RATE = 24000;
// A menu piece's loop is whole stream blocks of this many samples (16,384 bytes a track), so its
// last block is full and the loop closes without silence.
inline constexpr uint32_t MKMUSIC_TRACK_BYTES = 16384;
inline constexpr size_t MKMUSIC_BLOCK_SAMPLES = MKMUSIC_TRACK_BYTES / 16 * 28;
inline constexpr const char* MKMUSIC_DEFAULT_SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

struct MkMusic_tNote
{
    double dBeat;   // start, in beats from the tune's start
    double dBeats;  // length
    uint8_t uChannel;
    uint8_t uKey;
    uint8_t uVelocity;
};

struct MkMusic_tTune
{
    std::string sName;  // "18-TRACK", "organ 8790"
    std::string sCaption;
    int iClip = -1;  // the announcer's clip number of an organ tune; -1 for a menu piece
    bool bLoop = false;
    double dBpm = 120;
    int iBeats = 0;       // a loop's length
    size_t uSamples = 0;  // a loop's length at MKMUSIC_SYNTH_RATE (iBeats beats exactly)
    std::array<int, 16> aiPrograms{};  // General MIDI program by channel; channel 9 is drums
    std::array<int, 16> aiPans{};      // 0..127, 64 the centre
    std::vector<MkMusic_tNote> notes;
};

// The six menu pieces, then the organ's tunes (walk-up music, organ before a batter, between
// innings, the seventh-inning song), each from a dozen motifs varied by key, tempo and stops.
std::vector<MkMusic_tTune> MkMusic_Pieces();
std::vector<MkMusic_tTune> MkMusic_OrganTunes();

struct MkMusic_tRendered
{
    // A menu piece: its ".MIH" and ".MIB"; an organ tune: its clip's ADPCM blocks in mih...
    std::vector<uint8_t> header;
    std::vector<uint8_t> body;  // organ tunes: the clip's ADPCM blocks at MKMUSIC_CLIP_RATE
};

struct MkMusic_tStats
{
    int iCached = 0;
    int iRendered = 0;
};

// Plays every tune (or takes it from the cache in sCacheDir, "" for none) and encodes it;
// iThreads < 1: one per core. False with one line naming the tune (or the soundfont) in *pError
// when the soundfont does not load or a tune gives no sound.
[[nodiscard]] bool MkMusic_Render(const std::vector<MkMusic_tTune>& tunes,
                                  const std::string& sSoundFont, const std::string& sCacheDir,
                                  int iThreads, std::vector<MkMusic_tRendered>* pOut,
                                  MkMusic_tStats* pStats, std::string* pError);

// The samples of one tune as FluidSynth plays it (left and right at MKMUSIC_SYNTH_RATE: a loop's
// exact length, or a clip with its release), for tests. False with one line when the soundfont
// does not load.
[[nodiscard]] bool MkMusic_Play(const MkMusic_tTune& tune, const std::string& sSoundFont,
                                std::vector<std::vector<int16_t>>* pOut, std::string* pError);

// The FluidSynth version string.
std::string MkMusic_EngineVersion();
