#include "tools/mkdisc/audio/MkMusic.h"

#include <fluidsynth.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include <unistd.h>

#include "platform/kernel/LittleEndian.h"
#include "tools/mkdisc/audio/MkAudio.h"

namespace
{

// Raise whenever the note tables' making, the playing or the encoding change what a tune sounds
// like: every cached tune is then made again.
constexpr uint32_t kGeneratorVersion = 1;
constexpr double kPi = 3.14159265358979323846;
constexpr char kCacheMagic[4] = {'M', 'K', 'M', 'U'};
constexpr size_t kCacheHeader = 40;
constexpr int kRest = -99;
constexpr int kDrums = 9;

// ---- Note tables -------------------------------------------------------------------------

struct _tStep
{
    int iDegree;  // of the scale, 7 an octave up; kRest for silence
    double dBeats;
};
using _tMotif = std::vector<_tStep>;

// A dozen motifs of two 4/4 bars (8 beats) each.
const std::vector<_tMotif>& _Motifs()
{
    static const std::vector<_tMotif> s_motifs = {
        {{0, 1}, {2, 1}, {4, 1}, {7, 1}, {4, 2}, {2, 2}},
        {{4, .5}, {4, .5}, {5, 1}, {4, 1}, {2, 1}, {0, 2}, {kRest, 2}},
        {{0, .5}, {2, .5}, {4, .5}, {7, 1.5}, {kRest, 1}, {4, .5}, {7, 2.5}, {kRest, 1}},
        {{7, 1}, {6, 1}, {5, 1}, {4, 1}, {3, 1}, {2, 1}, {1, 1}, {0, 1}},
        {{0, 1.5}, {0, .5}, {4, 1}, {4, 1}, {5, 1.5}, {5, .5}, {4, 2}},
        {{2, .5}, {3, .5}, {4, 1}, {2, 1}, {0, 1}, {4, .5}, {3, .5}, {2, 1}, {1, 2}},
        {{0, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 2}},
        {{4, .75}, {4, .25}, {4, .5}, {2, .5}, {4, 1}, {7, 1}, {kRest, 1}, {5, 1}, {4, 2}},
        {{0, .5},
         {kRest, .5},
         {0, .5},
         {kRest, .5},
         {2, .5},
         {3, .5},
         {4, 1},
         {kRest, 1},
         {4, .5},
         {5, .5},
         {4, .5},
         {2, .5},
         {0, 1}},
        {{9, 1}, {7, 1}, {4, 1}, {2, 1}, {4, 2}, {0, 2}},
        {{0, 1}, {1, 1}, {2, 1}, {0, 1}, {4, 1}, {2, 1}, {4, 2}},
        {{7, .5}, {5, .5}, {4, .5}, {2, .5}, {4, 1}, {2, 1}, {0, 3}, {kRest, 1}},
    };
    return s_motifs;
}

constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor = {0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> kMixolydian = {0, 2, 4, 5, 7, 9, 10};

int _Key(const std::array<int, 7>& scale, int iRoot, int iDegree)
{
    const int iOctave = iDegree >= 0 ? iDegree / 7 : -((6 - iDegree) / 7);
    const int iStep = iDegree - 7 * iOctave;
    return std::clamp(iRoot + 12 * iOctave + scale[size_t(iStep)], 0, 127);
}

// How a tune is made: its key and scale, tempo, motifs in order (each two bars), the chords under
// each bar (scale degrees), and its instruments.
struct _tRecipe
{
    std::string sName;
    std::string sCaption;
    int iClip;
    int iRoot;  // MIDI key of the tonic, melody octave
    const std::array<int, 7>* pScale;
    double dBpm;
    std::vector<int> motifs;  // played in turn, two bars each
    std::vector<int> chords;  // a chord root (scale degree) per bar, repeated
    int iLead;                // General MIDI programs; -1 none
    int iChords;
    int iBass;
    bool bDrums;
    int iBeatsPerBar = 4;
    bool bLoop = false;
};

void _Note(MkMusic_tTune* p, double dBeat, double dBeats, int iChannel, int iKey, int iVelocity)
{
    p->notes.push_back(
        {dBeat, dBeats, uint8_t(iChannel), uint8_t(std::clamp(iKey, 0, 127)), uint8_t(iVelocity)});
}

MkMusic_tTune _Make(const _tRecipe& r, const std::vector<_tStep>* pMelody = nullptr)
{
    MkMusic_tTune t;
    t.sName = r.sName;
    t.sCaption = r.sCaption;
    t.iClip = r.iClip;
    t.bLoop = r.bLoop;
    t.aiPrograms.fill(-1);
    t.aiPans.fill(64);
    const std::array<int, 7>& scale = *r.pScale;
    // The melody: the motifs in turn (or a table of its own), each note a little short of its
    // length so repeated notes are heard.
    double dBeat = 0;
    if (pMelody != nullptr)
    {
        for (const _tStep& s : *pMelody)
        {
            if (s.iDegree != kRest)
            {
                _Note(&t, dBeat, s.dBeats * 0.9, 0, _Key(scale, r.iRoot, s.iDegree), 100);
            }
            dBeat += s.dBeats;
        }
    }
    else
    {
        for (const int m : r.motifs)
        {
            for (const _tStep& s : _Motifs()[size_t(m)])
            {
                if (s.iDegree != kRest)
                {
                    _Note(&t, dBeat, s.dBeats * 0.9, 0, _Key(scale, r.iRoot, s.iDegree), 100);
                }
                dBeat += s.dBeats;
            }
        }
    }
    t.iBeats = int(std::lrint(dBeat));
    const int iBars = t.iBeats / r.iBeatsPerBar;
    t.aiPrograms[0] = r.iLead;
    // Chords, bass and drums bar by bar.
    for (int b = 0; b < iBars; ++b)
    {
        const int iChord = r.chords[size_t(b) % r.chords.size()];
        const double dBar = double(b * r.iBeatsPerBar);
        if (r.iChords >= 0)
        {
            for (const int d : {0, 2, 4})
            {
                _Note(&t, dBar, r.iBeatsPerBar * 0.95, 1, _Key(scale, r.iRoot - 12, iChord + d),
                      62);
            }
        }
        if (r.iBass >= 0)
        {
            const int iRootKey = _Key(scale, r.iRoot - 24, iChord);
            for (int k = 0; k < r.iBeatsPerBar; ++k)
            {
                const int iKey = k % 2 == 0 ? iRootKey : _Key(scale, r.iRoot - 24, iChord + 4);
                _Note(&t, dBar + k, 0.85, 2, iKey, k == 0 ? 96 : 80);
            }
        }
        if (r.bDrums)
        {
            for (int k = 0; k < r.iBeatsPerBar; ++k)
            {
                // Kick on the strong beats, snare on the others, hats on every half beat.
                const bool bStrong = r.iBeatsPerBar == 3 ? k == 0 : k % 2 == 0;
                _Note(&t, dBar + k, 0.25, kDrums, bStrong ? 36 : 38, bStrong ? 110 : 96);
                _Note(&t, dBar + k, 0.25, kDrums, 42, 70);
                _Note(&t, dBar + k + 0.5, 0.25, kDrums, 42, 55);
            }
        }
    }
    t.aiPrograms[1] = r.iChords;
    t.aiPrograms[2] = r.iBass;
    t.aiPans[1] = 40;
    t.aiPans[0] = 72;
    // A loop lasts whole stream blocks: the tempo moves a little so its beats fill them exactly.
    const double dSeconds = t.iBeats * 60.0 / r.dBpm;
    if (t.bLoop)
    {
        const size_t uBlocks = std::max<size_t>(
            1, size_t(std::lrint(dSeconds * MKMUSIC_SYNTH_RATE / double(MKMUSIC_BLOCK_SAMPLES))));
        t.uSamples = uBlocks * MKMUSIC_BLOCK_SAMPLES;
        t.dBpm = t.iBeats * 60.0 * MKMUSIC_SYNTH_RATE / double(t.uSamples);
    }
    else
    {
        t.dBpm = r.dBpm;
        t.uSamples = size_t(std::lrint(dSeconds * MKMUSIC_SYNTH_RATE));
    }
    return t;
}

// Repeats a motif list n times.
std::vector<int> _Times(const std::vector<int>& v, int n)
{
    std::vector<int> out;
    for (int i = 0; i < n; ++i)
    {
        out.insert(out.end(), v.begin(), v.end());
    }
    return out;
}

// The seventh-inning song: a waltz of our own, sixteen bars of three.
const std::vector<_tStep>& _SeventhInningSong()
{
    static const std::vector<_tStep> s_song = {
        {4, 2}, {4, 1}, {5, 1}, {4, 1}, {2, 1}, {0, 3},     {kRest, 1}, {0, 1}, {2, 1},
        {4, 2}, {5, 1}, {7, 2}, {5, 1}, {4, 3}, {kRest, 1}, {4, 1},     {5, 1}, {7, 2},
        {7, 1}, {8, 1}, {7, 1}, {5, 1}, {4, 2}, {2, 1},     {0, 1},     {2, 1}, {4, 1},
        {5, 2}, {4, 1}, {2, 2}, {1, 1}, {0, 3}, {kRest, 3},
    };
    return s_song;
}

}  // namespace

std::vector<MkMusic_tTune> MkMusic_Pieces()
{
    // Trumpet 56, brass section 61, square lead 80, alto sax 65, electric piano 4, overdrive
    // guitar 29, strings 48, piano 0, fingered bass 33, picked bass 34, synth bass 38.
    const std::vector<_tRecipe> recipes = {
        {"18-TRACK",
         "",
         -1,
         72,
         &kMajor,
         124,
         _Times({0, 2, 0, 7, 4, 9, 6, 11}, 3),
         {0, 3, 4, 0},
         56,
         61,
         33,
         true,
         4,
         true},
        {"24-TRACK",
         "",
         -1,
         69,
         &kMinor,
         110,
         _Times({5, 1, 10, 3, 8, 6, 5, 11}, 2),
         {0, 5, 3, 4},
         80,
         4,
         38,
         true,
         4,
         true},
        {"31-TRACK",
         "",
         -1,
         67,
         &kMixolydian,
         132,
         _Times({7, 8, 2, 0, 4, 1, 9, 3}, 3),
         {0, 6, 3, 0},
         29,
         30,
         34,
         true,
         4,
         true},
        {"35-TRACK",
         "",
         -1,
         74,
         &kMajor,
         96,
         _Times({6, 10, 0, 4, 3, 1, 11, 9}, 2),
         {0, 5, 1, 4},
         65,
         48,
         33,
         true,
         4,
         true},
        {"38-TRACK",
         "",
         -1,
         70,
         &kMajor,
         140,
         _Times({2, 7, 8, 0, 11, 4, 9, 6}, 3),
         {0, 4, 5, 3},
         61,
         0,
         34,
         true,
         4,
         true},
        {"51-TRACK",
         "",
         -1,
         64,
         &kMinor,
         118,
         _Times({1, 3, 5, 10, 8, 2, 6, 11}, 2),
         {0, 3, 5, 4},
         81,
         50,
         38,
         true,
         4,
         true},
    };
    std::vector<MkMusic_tTune> tunes;
    for (const _tRecipe& r : recipes)
    {
        tunes.push_back(_Make(r));
    }
    return tunes;
}

std::vector<MkMusic_tTune> MkMusic_OrganTunes()
{
    // The organ's stops: drawbar 16, percussive 17, rock 18, church 19, reed 20.
    constexpr std::array<int, 5> kStops = {16, 17, 18, 19, 20};
    constexpr std::array<int, 12> kRoots = {60, 62, 65, 67, 57, 64, 69, 59, 63, 66, 61, 58};
    const std::array<const std::array<int, 7>*, 3> scales = {&kMajor, &kMixolydian, &kMinor};
    const std::array<std::vector<int>, 4> progressions = {
        std::vector<int>{0, 3, 4, 0}, {0, 5, 3, 4}, {0, 4, 5, 3}, {0, 3, 0, 4}};
    std::vector<MkMusic_tTune> tunes;
    int n = 0;
    auto add = [&](int iClip, const std::string& sCaption, int iMotifs, double dBpm, bool bBand)
    {
        const int iStop = kStops[size_t(n) % kStops.size()];
        std::vector<int> motifs;
        for (int i = 0; i < iMotifs; ++i)
        {
            motifs.push_back((n * 5 + i * 7) % 12);
        }
        _tRecipe r{"organ " + std::to_string(iClip),
                   sCaption,
                   iClip,
                   kRoots[size_t(n) % kRoots.size()],
                   scales[size_t(n / 3) % scales.size()],
                   dBpm,
                   motifs,
                   progressions[size_t(n) % progressions.size()],
                   bBand ? 56 + n % 10 : iStop,
                   bBand ? 61 : iStop,
                   bBand ? 33 : 19,
                   bBand,
                   4,
                   false};
        tunes.push_back(_Make(r));
        ++n;
    };
    // Walk-up music: a band's short tag, two motifs at 120-165 beats a minute (6-8 s).
    for (const int iClip : {8625, 8635, 8637, 8638, 8639, 8640, 8641, 8642, 8643, 8626, 8627, 8628,
                            8629, 8630, 8631, 8632, 8633, 8634, 8636})
    {
        add(iClip, "(walk-up music)", 2, 120 + (n * 13) % 45, true);
    }
    // The organ before a batter: two motifs (6-8 s).
    for (const int iClip : {8653, 8659, 8649, 8656, 8657, 8648, 8660, 8661})
    {
        add(iClip, "(organ before the batter)", 2, 125 + (n * 11) % 45, false);
    }
    // Between innings: four to six motifs (15-30 s).
    for (const int iClip : {8646, 8647, 8650, 8651, 8652, 8654, 8658, 8655, 8727, 8728, 8731,
                            8732, 8733, 8735, 8739, 8736, 8745, 8746, 8749, 8750, 8751, 8753,
                            8757, 8754, 8763, 8764, 8767, 8768, 8769, 8771, 8775, 8772})
    {
        const int iMotifs = 4 + n % 3;
        // 16-24 bars of four: 15-29 s at these tempos.
        add(iClip, "(organ between innings)", iMotifs, 100.0 + 8.0 * (n % 5) + 6.0 * (iMotifs - 4),
            false);
    }
    // The seventh-inning song, on the church organ's full stops.
    _tRecipe song{"organ 8790",
                  "(organ: the seventh-inning song)",
                  8790,
                  65,
                  &kMajor,
                  150,
                  {},
                  {0, 0, 0, 0, 3, 3, 0, 0, 4, 4, 0, 0, 3, 4, 0, 0},
                  19,
                  19,
                  19,
                  false,
                  3,
                  false};
    tunes.push_back(_Make(song, &_SeventhInningSong()));
    return tunes;
}

std::string MkMusic_EngineVersion()
{
    const char* psz = fluid_version_str();
    return psz != nullptr ? psz : "";
}

namespace
{

// ---- Playing -----------------------------------------------------------------------------

uint64_t _Fnv(const void* p, size_t n, uint64_t h = 0xCBF29CE484222325ull)
{
    const auto* pb = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; ++i)
    {
        h = (h ^ pb[i]) * 0x100000001B3ull;
    }
    return h;
}

// The soundfont's hash: its bytes a 64-bit word at a time (it is large). 0 when unreadable.
uint64_t _FileHash(const std::string& sPath)
{
    std::ifstream in(sPath, std::ios::binary);
    if (!in)
    {
        return 0;
    }
    std::vector<uint64_t> buffer(1 << 17);
    uint64_t h = 0xCBF29CE484222325ull;
    while (in)
    {
        in.read(reinterpret_cast<char*>(buffer.data()), std::streamsize(buffer.size() * 8));
        const size_t uRead = size_t(in.gcount());
        std::memset(reinterpret_cast<char*>(buffer.data()) + uRead, 0, buffer.size() * 8 - uRead);
        for (size_t i = 0; i < (uRead + 7) / 8; ++i)
        {
            h = (h ^ buffer[i]) * 0x100000001B3ull;
        }
        h = (h ^ uRead) * 0x100000001B3ull;
    }
    return h;
}

// One synthesizer with the soundfont loaded, released at the end of its scope.
class _tSynth
{
public:
    explicit _tSynth(const std::string& sSoundFont)
    {
        m_pSettings = new_fluid_settings();
        if (m_pSettings == nullptr)
        {
            return;
        }
        fluid_settings_setnum(m_pSettings, "synth.sample-rate", MKMUSIC_SYNTH_RATE);
        fluid_settings_setnum(m_pSettings, "synth.gain", 0.5);
        fluid_settings_setint(m_pSettings, "synth.threadsafe-api", 0);
        m_pSynth = new_fluid_synth(m_pSettings);
        if (m_pSynth != nullptr && std::filesystem::is_regular_file(sSoundFont))
        {
            m_bLoaded = fluid_synth_sfload(m_pSynth, sSoundFont.c_str(), 1) != FLUID_FAILED;
        }
    }
    ~_tSynth()
    {
        if (m_pSynth != nullptr)
        {
            delete_fluid_synth(m_pSynth);
        }
        if (m_pSettings != nullptr)
        {
            delete_fluid_settings(m_pSettings);
        }
    }
    _tSynth(const _tSynth&) = delete;
    _tSynth& operator=(const _tSynth&) = delete;

    bool Loaded() const
    {
        return m_bLoaded;
    }

    // Left and right: a loop's exact length (its second time round, so the sound that rings past
    // its end is heard at its start), or a clip and its release.
    std::vector<std::vector<float>> Play(const MkMusic_tTune& tune)
    {
        fluid_synth_system_reset(m_pSynth);
        for (int c = 0; c < 16; ++c)
        {
            if (c != kDrums && tune.aiPrograms[size_t(c)] >= 0)
            {
                fluid_synth_program_change(m_pSynth, c, tune.aiPrograms[size_t(c)]);
            }
            fluid_synth_cc(m_pSynth, c, 10, tune.aiPans[size_t(c)]);
            fluid_synth_cc(m_pSynth, c, 91, 40);
            fluid_synth_cc(m_pSynth, c, 7, 100);
        }
        // Whatever rang from the tune before dies in silence first.
        std::vector<std::vector<float>> quiet(2, std::vector<float>(MKMUSIC_SYNTH_RATE));
        _Write(&quiet, 0, MKMUSIC_SYNTH_RATE);
        struct _tEvent
        {
            size_t uAt;
            bool bOn;
            const MkMusic_tNote* pNote;
        };
        const double dPerBeat = tune.bLoop ? double(tune.uSamples) / tune.iBeats
                                           : MKMUSIC_SYNTH_RATE * 60.0 / tune.dBpm;
        const int iPasses = tune.bLoop ? 3 : 1;
        std::vector<_tEvent> events;
        size_t uEnd = 0;
        for (int pass = 0; pass < iPasses; ++pass)
        {
            const size_t uBase = size_t(pass) * tune.uSamples;
            for (const MkMusic_tNote& n : tune.notes)
            {
                const size_t uOn = uBase + size_t(std::lrint(n.dBeat * dPerBeat));
                const size_t uOff = uOn + size_t(std::lrint(n.dBeats * dPerBeat));
                events.push_back({uOn, true, &n});
                events.push_back({uOff, false, &n});
                uEnd = std::max(uEnd, uOff);
            }
        }
        std::stable_sort(events.begin(), events.end(),
                         [](const _tEvent& a, const _tEvent& b)
                         { return a.uAt != b.uAt ? a.uAt < b.uAt : !a.bOn && b.bOn; });
        const size_t uTotal = tune.bLoop
                                  ? 3 * tune.uSamples
                                  : std::max(uEnd, tune.uSamples) + MKMUSIC_SYNTH_RATE * 3 / 2;
        std::vector<std::vector<float>> out(2, std::vector<float>(uTotal, 0.0f));
        size_t uAt = 0;
        for (const _tEvent& e : events)
        {
            const size_t uTo = std::min(e.uAt, uTotal);
            if (uTo > uAt)
            {
                _Write(&out, uAt, uTo - uAt);
                uAt = uTo;
            }
            if (e.bOn)
            {
                fluid_synth_noteon(m_pSynth, e.pNote->uChannel, e.pNote->uKey, e.pNote->uVelocity);
            }
            else
            {
                fluid_synth_noteoff(m_pSynth, e.pNote->uChannel, e.pNote->uKey);
            }
        }
        if (uTotal > uAt)
        {
            _Write(&out, uAt, uTotal - uAt);
        }
        if (tune.bLoop)
        {
            for (std::vector<float>& v : out)
            {
                v = std::vector<float>(v.begin() + long(tune.uSamples),
                                       v.begin() + long(2 * tune.uSamples));
            }
        }
        return out;
    }

private:
    void _Write(std::vector<std::vector<float>>* pOut, size_t uAt, size_t uCount)
    {
        while (uCount > 0)
        {
            const int n = int(std::min<size_t>(uCount, 4096));
            fluid_synth_write_float(m_pSynth, n, &(*pOut)[0][uAt], 0, 1, &(*pOut)[1][uAt], 0, 1);
            uAt += size_t(n);
            uCount -= size_t(n);
        }
    }

    fluid_settings_t* m_pSettings = nullptr;
    fluid_synth_t* m_pSynth = nullptr;
    bool m_bLoaded = false;
};

// Windowed-sinc resampling to a lower rate (the band above the new Nyquist is cut).
std::vector<double> _Resample(const std::vector<double>& in, double dFrom, double dTo)
{
    constexpr int kHalf = 12;
    const double dRatio = std::min(1.0, dTo / dFrom);
    const size_t uOut = size_t(double(in.size()) * dTo / dFrom);
    std::vector<double> out(uOut);
    const long lReach = long(std::ceil(kHalf / dRatio));
    for (size_t j = 0; j < uOut; ++j)
    {
        const double t = double(j) * dFrom / dTo;
        const long lBase = long(std::floor(t));
        double d = 0.0;
        for (long k = lBase - lReach + 1; k <= lBase + lReach; ++k)
        {
            if (k < 0 || k >= long(in.size()))
            {
                continue;
            }
            const double x = (t - double(k)) * dRatio;
            if (std::fabs(x) >= kHalf)
            {
                continue;
            }
            const double dSinc = std::fabs(x) < 1e-9 ? 1.0 : std::sin(kPi * x) / (kPi * x);
            d += in[size_t(k)] * dSinc * (0.5 + 0.5 * std::cos(kPi * x / kHalf)) * dRatio;
        }
        out[j] = d;
    }
    return out;
}

// Scaled to a -3 dBFS peak.
std::vector<int16_t> _ToPcm(const std::vector<double>& v, double dPeak)
{
    double dMax = 1e-12;
    for (const double d : v)
    {
        dMax = std::max(dMax, std::fabs(d));
    }
    std::vector<int16_t> out(v.size());
    for (size_t i = 0; i < v.size(); ++i)
    {
        out[i] = int16_t(std::lrint(std::clamp(v[i] * dPeak * 32767.0 / dMax, -32767.0, 32767.0)));
    }
    return out;
}

// A played tune as it goes on the disc: a menu piece's two tracks at the synthesizer's rate, an
// organ tune in one track at the clip rate with its silent tail cut and its end faded.
std::vector<std::vector<int16_t>> _Shape(const MkMusic_tTune& tune,
                                         const std::vector<std::vector<float>>& played)
{
    constexpr double kPeak = 0.708;  // -3 dBFS
    if (tune.bLoop)
    {
        // One scale for both sides keeps the stereo picture.
        double dMax = 1e-12;
        for (const std::vector<float>& side : played)
        {
            for (const float f : side)
            {
                dMax = std::max(dMax, double(std::fabs(f)));
            }
        }
        std::vector<std::vector<int16_t>> out;
        for (const std::vector<float>& side : played)
        {
            std::vector<int16_t> pcm(side.size());
            for (size_t i = 0; i < side.size(); ++i)
            {
                pcm[i] = int16_t(
                    std::lrint(std::clamp(side[i] * kPeak * 32767.0 / dMax, -32767.0, 32767.0)));
            }
            out.push_back(std::move(pcm));
        }
        return out;
    }
    std::vector<double> mono(played[0].size());
    for (size_t i = 0; i < mono.size(); ++i)
    {
        mono[i] = 0.5 * (double(played[0][i]) + double(played[1][i]));
    }
    std::vector<double> v = _Resample(mono, MKMUSIC_SYNTH_RATE, MKMUSIC_CLIP_RATE);
    double dMax = 1e-12;
    for (const double d : v)
    {
        dMax = std::max(dMax, std::fabs(d));
    }
    size_t uEnd = v.size();
    while (uEnd > 0 && std::fabs(v[uEnd - 1]) < dMax / 1000.0)
    {
        --uEnd;
    }
    v.resize(uEnd);
    const size_t uFade = std::min(v.size(), size_t(0.05 * MKMUSIC_CLIP_RATE));
    for (size_t i = 0; i < uFade; ++i)
    {
        v[v.size() - uFade + i] *= double(uFade - i) / double(uFade);
    }
    return {_ToPcm(v, kPeak)};
}

// ---- Cache -------------------------------------------------------------------------------

uint64_t _Key(const MkMusic_tTune& t, const std::string& sEngine, uint64_t uFontHash)
{
    char ac[200];
    std::snprintf(ac, sizeof ac, "gen %u|fluidsynth %s|font %016llx|%s|%d|%d|%.9f|%d|%zu|",
                  kGeneratorVersion, sEngine.c_str(), static_cast<unsigned long long>(uFontHash),
                  t.sName.c_str(), t.iClip, int(t.bLoop), t.dBpm, t.iBeats, t.uSamples);
    uint64_t h = _Fnv(ac, std::strlen(ac));
    h = _Fnv(t.aiPrograms.data(), sizeof(int) * t.aiPrograms.size(), h);
    h = _Fnv(t.aiPans.data(), sizeof(int) * t.aiPans.size(), h);
    for (const MkMusic_tNote& n : t.notes)
    {
        const double ad[2] = {n.dBeat, n.dBeats};
        const uint8_t au[3] = {n.uChannel, n.uKey, n.uVelocity};
        h = _Fnv(ad, sizeof ad, h);
        h = _Fnv(au, sizeof au, h);
    }
    return h;
}

std::string _EntryPath(const std::string& sDir, uint64_t uKey)
{
    char ac[24];
    std::snprintf(ac, sizeof ac, "%016llx.mus", static_cast<unsigned long long>(uKey));
    return sDir + "/" + ac;
}

bool _ReadEntry(const std::string& sPath, uint64_t uKey, MkMusic_tRendered* pOut)
{
    std::ifstream in(sPath, std::ios::binary);
    if (!in)
    {
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    if (bytes.size() < kCacheHeader || std::memcmp(bytes.data(), kCacheMagic, 4) != 0)
    {
        return false;
    }
    const uint64_t uStored = uint64_t(Le_Read32(&bytes[8])) | uint64_t(Le_Read32(&bytes[12])) << 32;
    const uint32_t uiHeader = Le_Read32(&bytes[16]);
    const uint32_t uiBody = Le_Read32(&bytes[20]);
    const uint64_t uHash = uint64_t(Le_Read32(&bytes[24])) | uint64_t(Le_Read32(&bytes[28])) << 32;
    if (uStored != uKey || uint64_t(kCacheHeader) + uiHeader + uiBody != bytes.size() ||
        uiBody == 0 || _Fnv(&bytes[kCacheHeader], uiHeader + size_t(uiBody)) != uHash)
    {
        return false;
    }
    pOut->header.assign(bytes.begin() + kCacheHeader,
                        bytes.begin() + long(kCacheHeader + uiHeader));
    pOut->body.assign(bytes.begin() + long(kCacheHeader + uiHeader), bytes.end());
    return true;
}

bool _WriteEntry(const std::string& sPath, uint64_t uKey, const MkMusic_tRendered& r)
{
    std::vector<uint8_t> bytes(kCacheHeader, 0);
    bytes.insert(bytes.end(), r.header.begin(), r.header.end());
    bytes.insert(bytes.end(), r.body.begin(), r.body.end());
    std::memcpy(bytes.data(), kCacheMagic, 4);
    Le_Write32(&bytes[4], kGeneratorVersion);
    Le_Write32(&bytes[8], uint32_t(uKey));
    Le_Write32(&bytes[12], uint32_t(uKey >> 32));
    Le_Write32(&bytes[16], uint32_t(r.header.size()));
    Le_Write32(&bytes[20], uint32_t(r.body.size()));
    const uint64_t uHash = _Fnv(&bytes[kCacheHeader], bytes.size() - kCacheHeader);
    Le_Write32(&bytes[24], uint32_t(uHash));
    Le_Write32(&bytes[28], uint32_t(uHash >> 32));
    return MkAudio_WriteCacheFile(sPath, bytes);
}

}  // namespace

bool MkMusic_Play(const MkMusic_tTune& tune, const std::string& sSoundFont,
                  std::vector<std::vector<int16_t>>* pOut, std::string* pError)
{
    _tSynth synth(sSoundFont);
    if (!synth.Loaded())
    {
        *pError = "music: the soundfont " + sSoundFont + " does not load for " + tune.sName;
        return false;
    }
    const std::vector<std::vector<float>> played = synth.Play(tune);
    pOut->clear();
    for (const std::vector<float>& side : played)
    {
        std::vector<int16_t> pcm(side.size());
        for (size_t i = 0; i < side.size(); ++i)
        {
            pcm[i] = int16_t(std::lrint(std::clamp(side[i] * 32767.0f, -32767.0f, 32767.0f)));
        }
        pOut->push_back(std::move(pcm));
    }
    return true;
}

bool MkMusic_Render(const std::vector<MkMusic_tTune>& tunes, const std::string& sSoundFont,
                    const std::string& sCacheDir, int iThreads,
                    std::vector<MkMusic_tRendered>* pOut, MkMusic_tStats* pStats,
                    std::string* pError)
{
    *pStats = MkMusic_tStats{};
    pOut->assign(tunes.size(), MkMusic_tRendered{});
    const uint64_t uFontHash = _FileHash(sSoundFont);
    if (uFontHash == 0)
    {
        *pError = "music: the soundfont " + sSoundFont + " cannot be read for " +
                  (tunes.empty() ? std::string("any tune") : tunes[0].sName);
        return false;
    }
    const std::string sEngine = MkMusic_EngineVersion();
    bool bCache = !sCacheDir.empty();
    if (bCache)
    {
        std::error_code ec;
        std::filesystem::create_directories(sCacheDir, ec);
        bCache = !ec;
    }
    std::vector<uint64_t> keys(tunes.size());
    std::vector<size_t> misses;
    for (size_t i = 0; i < tunes.size(); ++i)
    {
        keys[i] = _Key(tunes[i], sEngine, uFontHash);
        if (bCache && _ReadEntry(_EntryPath(sCacheDir, keys[i]), keys[i], &(*pOut)[i]))
        {
            ++pStats->iCached;
        }
        else
        {
            misses.push_back(i);
        }
    }
    if (misses.empty())
    {
        return true;
    }
    // The synthesizer plays the tunes one after another; the encoding runs on every core.
    std::vector<std::vector<std::vector<int16_t>>> shaped(tunes.size());
    {
        _tSynth synth(sSoundFont);
        if (!synth.Loaded())
        {
            *pError = "music: the soundfont " + sSoundFont + " does not load for " +
                      tunes[misses[0]].sName;
            return false;
        }
        for (const size_t i : misses)
        {
            shaped[i] = _Shape(tunes[i], synth.Play(tunes[i]));
            const bool bSilent = std::all_of(
                shaped[i].begin(), shaped[i].end(),
                [](const std::vector<int16_t>& v)
                { return std::all_of(v.begin(), v.end(), [](int16_t s) { return s == 0; }); });
            if (shaped[i].empty() || shaped[i][0].empty() || bSilent)
            {
                *pError = "music: " + tunes[i].sName + " gives no sound";
                return false;
            }
            ++pStats->iRendered;
        }
    }
    if (iThreads < 1)
    {
        iThreads = int(std::max(1u, std::thread::hardware_concurrency()));
    }
    std::atomic<size_t> uNext{0};
    std::atomic<bool> bFailed{false};
    std::atomic<bool> bCacheFailed{false};
    auto worker = [&]()
    {
        for (size_t m = uNext++; m < misses.size(); m = uNext++)
        {
            const size_t i = misses[m];
            MkMusic_tRendered& r = (*pOut)[i];
            if (tunes[i].bLoop)
            {
                if (!MkAudio_WriteMultiTrack(shaped[i], MKMUSIC_SYNTH_RATE, MKMUSIC_TRACK_BYTES,
                                             true, {0, 1}, &r.header, &r.body))
                {
                    bFailed = true;
                }
            }
            else
            {
                r.body = MkAudio_EncodeUnderPeak(shaped[i][0]);
            }
            if (bCache && !_WriteEntry(_EntryPath(sCacheDir, keys[i]), keys[i], r))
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
    for (std::thread& t : workers)
    {
        t.join();
    }
    if (bCacheFailed)
    {
        std::fprintf(stderr, "music: some tunes could not be written to the cache %s\n",
                     sCacheDir.c_str());
    }
    if (bFailed)
    {
        *pError = "music: a menu piece could not be written";
        return false;
    }
    return true;
}
