// The effect bank's 54 sounds and the crowd bed, synthesized: menu clicks, the bat's crack (a
// transient and the wood's damped modes), mitt and glove pops, the ball on dirt and grass,
// slides, whooshes, grunts, collisions, the crowd's cheers and "ooh", and its loops. A loop is
// made on a circle: every event and filter wraps round its length, so its end runs into its
// start without a seam.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/mkdisc/audio/MkAudio.h"
#include "tools/mkdisc/audio/MkEffects.h"

namespace
{

constexpr double kPi = 3.14159265358979323846;

// The mix: the crowd sits under the commentary as a broadcast's does. Levels are RMS, of full
// scale. The commentary's clips peak at -1.5 dBFS and speak at about 0.14 (-17 dBFS).
constexpr double kSpeechRms = 0.14;
double _Db(double dDb)
{
    return std::pow(10.0, dDb / 20.0);
}
// At the default options the game sends the bed at 1.4 times the voice (the crowd option x 1.4
// against the voice option), so the bed is made 12 dB under the speech after that send: the
// murmur fills the pauses without masking a call.
constexpr double kBedSendOverVoice = 1.4;
constexpr double kBedUnderSpeechDb = -12.0;
// The cheer, clap and boo loops play together at the crowd option x (0.15 + swell) x 1.4, the
// swell up to 1: at full swell (1.15 x 1.4 times the voice) the three together are heard 6 dB
// under the commentary, at a swell of 0.3 (a quiet spell) about 14 dB under, at the floor 24.
// The three together measure 0.4 of one loop's peak (cheer 0.29, boo 0.25, clap 0.12 of it).
constexpr double kLoopsSendOverVoice = 1.15 * 1.4;
constexpr double kLoopsUnderSpeechDb = -6.0;
constexpr double kLoopsRmsOverPeak = 0.4;
double _CrowdLoopPeak()
{
    return kSpeechRms * _Db(kLoopsUnderSpeechDb) / kLoopsSendOverVoice / kLoopsRmsOverPeak;
}

// A repeatable noise source (the same bank on every build).
struct _tNoise
{
    uint32_t uState;
    double Next()
    {
        uState = uState * 1664525u + 1013904223u;
        return double(uState >> 8) / double(1u << 24) * 2.0 - 1.0;
    }
    double Uniform(double lo, double hi)
    {
        return lo + (hi - lo) * 0.5 * (Next() + 1.0);
    }
};

// A sound under construction: samples at a rate, optionally a loop (a circle of its length).
struct _tSound
{
    double dRate;
    bool bLoop;
    std::vector<double> v;

    _tSound(double dSeconds, double dRateIn, bool bLoopIn)
        : dRate(dRateIn), bLoop(bLoopIn), v(size_t(std::lrint(dSeconds * dRateIn)), 0.0)
    {
    }
    size_t N() const
    {
        return v.size();
    }
    // Adds x at sample i: wrapped on a loop, dropped past the end of a one-shot.
    void Add(long i, double x)
    {
        if (bLoop)
        {
            const long n = long(v.size());
            v[size_t(((i % n) + n) % n)] += x;
        }
        else if (i >= 0 && i < long(v.size()))
        {
            v[size_t(i)] += x;
        }
    }
};

// A two-pole resonator (band-pass) run over a buffer; on a loop it runs round twice so its state
// at the start is the one its end leaves.
void _BandPass(std::vector<double>* p, double dRate, double dHz, double dQ, bool bCircle)
{
    const double w = 2 * kPi * dHz / dRate;
    const double alpha = std::sin(w) / (2 * dQ);
    const double b0 = alpha, b2 = -alpha;
    const double a0 = 1 + alpha, a1 = -2 * std::cos(w), a2 = 1 - alpha;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    std::vector<double> out(p->size());
    for (int pass = bCircle ? 0 : 1; pass < 2; ++pass)
    {
        for (size_t i = 0; i < p->size(); ++i)
        {
            const double x = (*p)[i];
            const double y = (b0 * x + b2 * x2 - a1 * y1 - a2 * y2) / a0;
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            out[i] = y;
        }
    }
    *p = out;
}

// A one-pole low-pass, likewise.
void _LowPass(std::vector<double>* p, double dRate, double dHz, bool bCircle)
{
    const double a = 1.0 - std::exp(-2 * kPi * dHz / dRate);
    double y = 0;
    for (int pass = bCircle ? 0 : 1; pass < 2; ++pass)
    {
        for (double& d : *p)
        {
            y += a * (d - y);
            if (pass == 1)
            {
                d = y;
            }
        }
    }
}

std::vector<double> _Noise(size_t n, _tNoise* pNoise)
{
    std::vector<double> v(n);
    for (double& d : v)
    {
        d = pNoise->Next();
    }
    return v;
}

// A damped sine burst starting at sample i0.
void _Mode(_tSound* p, long i0, double dHz, double dAmp, double dDecaySeconds, double dPhase = 0)
{
    const long n = long(std::min<double>(double(p->N()), dDecaySeconds * 7 * p->dRate));
    for (long i = 0; i < n; ++i)
    {
        const double t = double(i) / p->dRate;
        p->Add(i0 + i, dAmp * std::exp(-t / dDecaySeconds) * std::sin(2 * kPi * dHz * t + dPhase));
    }
}

// A burst of filtered noise: attack, then exponential decay.
void _NoiseBurst(_tSound* p, long i0, double dAttack, double dDecay, double dAmp, double dHz,
                 double dQ, _tNoise* pNoise)
{
    const size_t n = size_t(std::min<double>(double(p->N()), (dAttack + dDecay * 7) * p->dRate));
    std::vector<double> burst = _Noise(n, pNoise);
    _BandPass(&burst, p->dRate, dHz, dQ, false);
    for (size_t i = 0; i < n; ++i)
    {
        const double t = double(i) / p->dRate;
        const double env = t < dAttack ? t / dAttack : std::exp(-(t - dAttack) / dDecay);
        p->Add(i0 + long(i), dAmp * env * burst[i]);
    }
}

// ---- The kinds of sound ------------------------------------------------------------------

// A menu click: a tick and a short tone, optionally gliding.
void _Click(_tSound* p, double dHz, double dHzEnd, _tNoise* pNoise)
{
    const double dLen = double(p->N()) / p->dRate;
    _NoiseBurst(p, 0, 0.0005, 0.002, 0.5, 4000, 0.8, pNoise);
    double dPhase = 0;
    for (size_t i = 0; i < p->N(); ++i)
    {
        const double t = double(i) / p->dRate;
        const double f = dHz + (dHzEnd - dHz) * t / dLen;
        dPhase += 2 * kPi * f / p->dRate;
        const double env = std::min(1.0, t / 0.003) * std::pow(1.0 - t / dLen, 2.0);
        p->v[i] += 0.6 * env * (std::sin(dPhase) + 0.25 * std::sin(2 * dPhase));
    }
}

// The bat: a sharp transient, the wood's damped modes and the ball's low thump.
void _Crack(_tSound* p, double dBright, _tNoise* pNoise)
{
    _NoiseBurst(p, 0, 0.0003, 0.0015 * dBright, 1.0, 3500, 0.7, pNoise);
    const std::array<double, 6> aHz = {520, 1180, 1930, 2750, 3600, 4700};
    for (size_t k = 0; k < aHz.size(); ++k)
    {
        _Mode(p, 0, aHz[k] * (0.9 + 0.1 * dBright), 0.45 / (1 + 0.4 * double(k)),
              (0.035 - 0.004 * double(k)) * dBright, pNoise->Uniform(0, kPi));
    }
    _Mode(p, 0, 160, 0.35, 0.03);
}

// A mitt or glove: leather pop (a thump and a slap of noise).
void _Pop(_tSound* p, double dHz, double dHard, _tNoise* pNoise)
{
    _NoiseBurst(p, 0, 0.0004, 0.006 * dHard, 0.9, 1800, 0.6, pNoise);
    _Mode(p, 0, dHz, 0.8, 0.025);
    _Mode(p, 0, dHz * 2.3, 0.3, 0.012);
}

// A thump with grit: the ball or a body meeting the ground or a wall.
void _Thud(_tSound* p, double dHz, double dGrit, double dDecay, _tNoise* pNoise)
{
    _Mode(p, 0, dHz, 0.9, dDecay);
    _Mode(p, 0, dHz * 1.6, 0.4, dDecay * 0.6);
    _NoiseBurst(p, 0, 0.001, dDecay * 0.8, dGrit, 900, 0.5, pNoise);
}

// Shaped noise rising and falling: a swing, a throw, a slide, a swipe.
void _Whoosh(_tSound* p, double dHzFrom, double dHzTo, double dPeakAt, double dQ, _tNoise* pNoise)
{
    const size_t n = p->N();
    const size_t uBlock = 64;
    std::vector<double> src = _Noise(n, pNoise);
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (size_t i = 0; i < n; ++i)
    {
        // Filter centre moves along the sound; coefficients per block of samples.
        const double u = double(i) / double(n);
        const double dHz = dHzFrom * std::pow(dHzTo / dHzFrom, u);
        const double w = 2 * kPi * dHz / p->dRate;
        const double alpha = std::sin(w) / (2 * dQ);
        const double a0 = 1 + alpha, a1 = -2 * std::cos(w), a2 = 1 - alpha;
        (void)uBlock;
        const double x = src[i];
        const double y = (alpha * x - alpha * x2 - a1 * y1 - a2 * y2) / a0;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        const double env =
            u < dPeakAt ? std::pow(u / dPeakAt, 2.0) : std::pow((1 - u) / (1 - dPeakAt), 1.5);
        p->v[i] += 2.5 * env * y;
    }
}

// A grunt: a voiced buzz through two vowel formants, falling in pitch.
void _Grunt(_tSound* p, double dPitch, double dF1, double dF2, _tNoise* pNoise)
{
    const size_t n = p->N();
    std::vector<double> src(n);
    double dPhase = 0;
    for (size_t i = 0; i < n; ++i)
    {
        const double u = double(i) / double(n);
        dPhase += 2 * kPi * dPitch * (1.0 - 0.25 * u) / p->dRate;
        // A pulse train rich in harmonics, with breath.
        src[i] = std::pow(0.5 + 0.5 * std::cos(dPhase), 6.0) - 0.23 + 0.15 * pNoise->Next();
    }
    std::vector<double> f1 = src, f2 = src;
    _BandPass(&f1, p->dRate, dF1, 5, false);
    _BandPass(&f2, p->dRate, dF2, 6, false);
    for (size_t i = 0; i < n; ++i)
    {
        const double u = double(i) / double(n);
        const double env = std::min(1.0, u / 0.08) * std::pow(1 - u, 1.2);
        p->v[i] += env * (f1[i] + 0.6 * f2[i]);
    }
}

// One crowd voice: a yell or a vowel, pitch with vibrato, through two formants, at a level that
// follows env(t) (sample to level), added at i0.
template <typename Env>
void _Voice(_tSound* p, long i0, size_t n, double dPitch, double dGlide, double dF1, double dF2,
            double dAmp, Env env, _tNoise* pNoise)
{
    std::vector<double> src(n);
    double dPhase = pNoise->Uniform(0, 2 * kPi);
    const double dVibHz = pNoise->Uniform(4, 7);
    for (size_t i = 0; i < n; ++i)
    {
        const double t = double(i) / p->dRate;
        const double u = double(i) / double(n);
        const double f = dPitch * (1 + dGlide * u) * (1 + 0.02 * std::sin(2 * kPi * dVibHz * t));
        dPhase += 2 * kPi * f / p->dRate;
        src[i] = std::pow(0.5 + 0.5 * std::cos(dPhase), 4.0) - 0.27 + 0.2 * pNoise->Next();
    }
    std::vector<double> f1 = src, f2 = src;
    _BandPass(&f1, p->dRate, dF1, 4, false);
    _BandPass(&f2, p->dRate, dF2, 5, false);
    for (size_t i = 0; i < n; ++i)
    {
        p->Add(i0 + long(i), dAmp * env(double(i) / double(n)) * (f1[i] + 0.5 * f2[i]));
    }
}

// A crowd: a hiss of many mouths and iVoices yells with their own starts, under a level curve.
template <typename Level>
void _Crowd(_tSound* p, int iVoices, double dPitchLow, double dPitchHigh, double dF1Low,
            double dF1High, double dNoise, Level level, _tNoise* pNoise)
{
    const size_t n = p->N();
    std::vector<double> hiss = _Noise(n, pNoise);
    _BandPass(&hiss, p->dRate, 1200, 0.5, p->bLoop);
    std::vector<double> voices(n, 0.0);
    _tSound layer = *p;
    std::fill(layer.v.begin(), layer.v.end(), 0.0);
    const double dLen = double(n) / p->dRate;
    for (int k = 0; k < iVoices; ++k)
    {
        const double dStart = p->bLoop ? pNoise->Uniform(0, dLen) : pNoise->Uniform(0, 0.25 * dLen);
        const double dDur = std::min(dLen, pNoise->Uniform(0.6, 2.2));
        const size_t uLen = size_t(dDur * p->dRate);
        _Voice(
            &layer, long(dStart * p->dRate), uLen, pNoise->Uniform(dPitchLow, dPitchHigh),
            pNoise->Uniform(-0.15, 0.1), pNoise->Uniform(dF1Low, dF1High),
            pNoise->Uniform(1100, 2200), 0.5,
            [](double u) { return std::min(1.0, u / 0.15) * std::min(1.0, (1 - u) / 0.3); },
            pNoise);
    }
    for (size_t i = 0; i < n; ++i)
    {
        const double u = double(i) / double(n);
        p->v[i] += level(u) * (dNoise * hiss[i] + layer.v[i] / std::sqrt(double(iVoices)));
    }
}

// Claps: short bright bursts, iPerSecond of them.
void _Claps(_tSound* p, double dPerSecond, double dBeatHz, double dAmp, _tNoise* pNoise)
{
    const double dLen = double(p->N()) / p->dRate;
    const int iClaps = int(dPerSecond * dLen);
    for (int k = 0; k < iClaps; ++k)
    {
        double t = pNoise->Uniform(0, dLen);
        if (dBeatHz > 0)
        {
            // Most hands keep the beat, a little late or early.
            t = std::floor(t * dBeatHz) / dBeatHz + pNoise->Uniform(-0.02, 0.03);
        }
        _NoiseBurst(p, long(t * p->dRate), 0.001, 0.012, dAmp * pNoise->Uniform(0.5, 1.0),
                    pNoise->Uniform(900, 2600), 1.2, pNoise);
    }
}

// A soft shimmering chord whose partials are whole cycles of the loop, so it repeats exactly.
void _Shimmer(_tSound* p, double dRoot)
{
    const double dLen = double(p->N()) / p->dRate;
    for (const double dRatio : {1.0, 1.25, 1.5, 2.0})
    {
        const double f = std::round(dRoot * dRatio * dLen) / dLen;
        const double tremolo = std::round(4.0 * dLen) / dLen;
        for (size_t i = 0; i < p->N(); ++i)
        {
            const double t = double(i) / p->dRate;
            p->v[i] +=
                0.2 * std::sin(2 * kPi * f * t) * (0.75 + 0.25 * std::sin(2 * kPi * tremolo * t));
        }
    }
}

// The sound as 16-bit samples, its peak at dPeak of full scale.
std::vector<int16_t> _Finish(const _tSound& s, double dPeak)
{
    double dMax = 1e-9;
    for (const double d : s.v)
    {
        dMax = std::max(dMax, std::fabs(d));
    }
    std::vector<int16_t> out(s.N());
    for (size_t i = 0; i < s.N(); ++i)
    {
        out[i] =
            int16_t(std::lrint(std::clamp(s.v[i] * dPeak * 32767.0 / dMax, -32767.0, 32767.0)));
    }
    return out;
}

// The sound as 16-bit samples at an RMS of dRms of full scale.
std::vector<int16_t> _FinishAtRms(const _tSound& s, double dRms)
{
    double dSum = 0.0;
    for (const double d : s.v)
    {
        dSum += d * d;
    }
    const double dNow = std::sqrt(dSum / double(std::max<size_t>(1, s.N())));
    double dMax = 1e-9;
    for (const double d : s.v)
    {
        dMax = std::max(dMax, std::fabs(d));
    }
    return _Finish(s, dMax * dRms / std::max(dNow, 1e-12));
}

// Fades a one-shot's last few milliseconds so it never ends on a step.
void _FadeEnd(_tSound* p)
{
    const size_t uFade = std::min(p->N(), size_t(0.005 * p->dRate));
    for (size_t i = 0; i < uFade; ++i)
    {
        p->v[p->N() - uFade + i] *= double(uFade - i) / double(uFade);
    }
}

}  // namespace

const std::array<MkEffects_tSpec, MKEFFECTS_COUNT>& MkEffects_Specs()
{
    static const std::array<MkEffects_tSpec, MKEFFECTS_COUNT> s_specs = {{
        {"menu move", 0.060, false, 0.7},               // 0
        {"menu enter", 0.150, false, 0.7},              // 1
        {"menu back", 0.120, false, 0.7},               // 2
        {"player select", 0.090, false, 0.7},           // 3
        {"player deselect", 0.090, false, 0.7},         // 4
        {"menu up and down", 0.035, false, 0.6},        // 5
        {"menu highlight", 1.000, true, 0.4},           // 6
        {"menu forward", 0.100, false, 0.7},            // 7
        {"menu expand", 0.200, false, 0.6},             // 8
        {"menu collapse", 0.200, false, 0.6},           // 9
        {"menu back all", 0.240, false, 0.7},           // 10
        {"player hits the wall", 0.500, false, 0.95},   // 11
        {"players collide", 0.350, false, 0.9},         // 12
        {"low catch", 0.150, false, 0.85},              // 13
        {"low grunt", 0.350, false, 0.8},               // 14
        {"long slide", 0.900, false, 0.8},              // 15
        {"high grunt", 0.300, false, 0.8},              // 16
        {"impact grunt", 0.300, false, 0.8},            // 17
        {"throw", 0.300, false, 0.75},                  // 18
        {"ball on dirt, hard", 0.200, false, 0.85},     // 19
        {"ball on grass, hard", 0.200, false, 0.75},    // 20
        {"ball on dirt, soft", 0.150, false, 0.6},      // 21
        {"bat crack, hard", 0.300, false, 0.97},        // 22
        {"bat crack, soft", 0.250, false, 0.8},         // 23
        {"hard swing", 0.350, false, 0.8},              // 24
        {"soft swing", 0.280, false, 0.6},              // 25
        {"bunt tap", 0.120, false, 0.75},               // 26
        {"mitt, hard", 0.180, false, 0.95},             // 27
        {"mitt, hard 2", 0.180, false, 0.95},           // 28
        {"mitt, soft", 0.150, false, 0.75},             // 29
        {"mitt, soft 2", 0.150, false, 0.75},           // 30
        {"glove, hard", 0.150, false, 0.9},             // 31
        {"glove, hard 2", 0.150, false, 0.9},           // 32
        {"glove drags the ground", 0.400, false, 0.6},  // 33
        {"large cheer", 5.000, false, 0.95},            // 34
        {"small cheer", 1.500, false, 0.8},             // 35
        {"ooh", 1.500, false, 0.85},                    // 36
        {"energy loop", 4.000, true, 0.8},              // 37
        {"swipe", 0.350, false, 0.7},                   // 38
        {"cheer loop", 4.000, true, _CrowdLoopPeak()},  // 39
        {"clap loop", 3.000, true, _CrowdLoopPeak()},   // 40
        {"boo loop", 4.000, true, _CrowdLoopPeak()},    // 41
        {"medium cheer", 3.000, false, 0.9},            // 42
        {"small cheer 2", 1.500, false, 0.8},           // 43
        {"ooh 2", 1.500, false, 0.85},                  // 44
        {"unused", 0.020, false, 0.1},                  // 45
        {"unused", 0.020, false, 0.1},                  // 46
        {"unused", 0.020, false, 0.1},                  // 47
        {"unused", 0.020, false, 0.1},                  // 48
        {"unused", 0.020, false, 0.1},                  // 49
        {"unused", 0.020, false, 0.1},                  // 50
        {"unused", 0.020, false, 0.1},                  // 51
        {"unused", 0.020, false, 0.1},                  // 52
        {"unused", 0.020, false, 0.1},                  // 53
    }};
    return s_specs;
}

std::vector<int16_t> MkEffects_Sound(int iId)
{
    const MkEffects_tSpec& spec = MkEffects_Specs()[size_t(iId)];
    _tSound s(spec.dSeconds, MKEFFECTS_RATE, spec.bLoop);
    _tNoise noise{uint32_t(iId) * 2654435761u + 12345u};
    _tNoise* n = &noise;
    auto flat = [](double) { return 1.0; };
    switch (iId)
    {
    case 0: _Click(&s, 1400, 1400, n); break;
    case 1: _Click(&s, 880, 1320, n); break;
    case 2: _Click(&s, 990, 660, n); break;
    case 3: _Click(&s, 1175, 1320, n); break;
    case 4: _Click(&s, 1175, 990, n); break;
    case 5: _Click(&s, 2000, 2000, n); break;
    case 6: _Shimmer(&s, 523.25); break;
    case 7: _Click(&s, 1047, 1175, n); break;
    case 8: _Click(&s, 600, 1400, n); break;
    case 9: _Click(&s, 1400, 600, n); break;
    case 10: _Click(&s, 880, 440, n); break;
    case 11:
        _Thud(&s, 75, 0.6, 0.09, n);
        _Mode(&s, long(0.01 * s.dRate), 210, 0.3, 0.08);  // the boards ring
        break;
    case 12:
        _Thud(&s, 95, 0.5, 0.07, n);
        _Grunt(&s, 120, 600, 1100, n);
        break;
    case 13: _Pop(&s, 280, 1.0, n); break;
    case 14: _Grunt(&s, 105, 550, 1000, n); break;
    case 15: _Whoosh(&s, 400, 250, 0.15, 0.4, n); break;
    case 16: _Grunt(&s, 180, 700, 1300, n); break;
    case 17: _Grunt(&s, 140, 650, 1150, n); break;
    case 18: _Whoosh(&s, 700, 1500, 0.45, 1.2, n); break;
    case 19: _Thud(&s, 140, 0.8, 0.04, n); break;
    case 20: _Thud(&s, 110, 0.35, 0.04, n); break;
    case 21: _Thud(&s, 150, 0.5, 0.03, n); break;
    case 22: _Crack(&s, 1.0, n); break;
    case 23: _Crack(&s, 0.7, n); break;
    case 24: _Whoosh(&s, 500, 1300, 0.55, 1.5, n); break;
    case 25: _Whoosh(&s, 450, 900, 0.55, 1.5, n); break;
    case 26:
        _Mode(&s, 0, 900, 0.7, 0.012);
        _Mode(&s, 0, 1900, 0.35, 0.008);
        _NoiseBurst(&s, 0, 0.0003, 0.002, 0.5, 2500, 0.8, n);
        break;
    case 27: _Pop(&s, 240, 1.2, n); break;
    case 28: _Pop(&s, 265, 1.2, n); break;
    case 29: _Pop(&s, 300, 0.7, n); break;
    case 30: _Pop(&s, 320, 0.7, n); break;
    case 31: _Pop(&s, 340, 1.0, n); break;
    case 32: _Pop(&s, 360, 1.0, n); break;
    case 33: _Whoosh(&s, 300, 200, 0.2, 0.5, n); break;
    case 34:
        _Crowd(
            &s, 90, 200, 520, 600, 900, 0.8,
            [](double u)
            { return std::min(1.0, u / 0.06) * (u < 0.5 ? 1.0 : std::pow((1 - u) / 0.5, 1.3)); },
            n);
        break;
    case 35:
    case 43:
        _Crowd(
            &s, 30, 200, 450, 600, 850, 0.5,
            [](double u) { return std::min(1.0, u / 0.1) * std::pow(1 - u, 1.2); }, n);
        break;
    case 42:
        _Crowd(
            &s, 60, 200, 480, 600, 900, 0.7,
            [](double u) { return std::min(1.0, u / 0.08) * std::pow(1 - u, 1.1); }, n);
        break;
    case 36:
    case 44:
        // "Ooh": everybody on one falling vowel, rounded lips.
        _Crowd(
            &s, 50, 150, 320, 300, 420, 0.25,
            [](double u) { return std::min(1.0, u / 0.12) * std::pow(1 - u, 1.5); }, n);
        break;
    case 37:
        // Energy: a crowd on its feet and clapping along.
        _Crowd(&s, 60, 200, 480, 600, 900, 0.6, flat, n);
        _Claps(&s, 60, 2.0, 0.9, n);
        break;
    case 38: _Whoosh(&s, 300, 3000, 0.5, 2.0, n); break;
    case 39: _Crowd(&s, 70, 200, 480, 600, 900, 0.7, flat, n); break;
    case 40:
        _Crowd(&s, 10, 180, 350, 500, 800, 0.15, flat, n);
        _Claps(&s, 45, 0, 1.0, n);
        break;
    case 41:
        // Boos: low, long, rounded vowels.
        _Crowd(&s, 60, 95, 190, 320, 450, 0.2, flat, n);
        break;
    default:
        // Tiny placeholders (never played, or played as other samples).
        _Mode(&s, 0, 440, 0.05, 0.004);
        break;
    }
    if (!s.bLoop)
    {
        _FadeEnd(&s);
    }
    return _Finish(s, spec.dPeak);
}

std::vector<std::vector<int16_t>> MkEffects_CrowdBed()
{
    // Two tracks of a murmuring full park: a wide hiss of talk, many slow voices and swells whose
    // periods divide the loop, each track its own crowd.
    std::vector<std::vector<int16_t>> tracks;
    for (int iTrack = 0; iTrack < 2; ++iTrack)
    {
        _tSound s(double(MKEFFECTS_BED_SAMPLES) / MKEFFECTS_BED_RATE, MKEFFECTS_BED_RATE, true);
        _tNoise noise{0xC0FFEEu + uint32_t(iTrack) * 7919u};
        const double dLen = double(s.N()) / s.dRate;
        // Swells: whole cycles of the loop (about 20 s and 12 s), so the loop closes on itself.
        const double dSwell1 = 3.0 / dLen, dSwell2 = 5.0 / dLen;
        const double dPhase = iTrack * 1.3;
        auto level = [&](double u)
        {
            const double t = u * dLen;
            return 0.75 + 0.15 * std::sin(2 * kPi * dSwell1 * t + dPhase) +
                   0.1 * std::sin(2 * kPi * dSwell2 * t + 2 * dPhase);
        };
        _Crowd(&s, 700, 100, 300, 450, 800, 0.9, level, &noise);
        _LowPass(&s.v, s.dRate, 3500, true);
        tracks.push_back(_FinishAtRms(s, kSpeechRms * _Db(kBedUnderSpeechDb) / kBedSendOverVoice));
    }
    return tracks;
}
