// comment_level OUT LOG WAV FIRST_BANK LAST_BANK: for every commentary caption of a bank in the
// range (from the game's printout OUT), the sound level of WAV in the two seconds after it
// against the last whole second before it in which no clip played (the sound log LOG: any
// channel but the music and crowd bed's 0 and 1 keyed on, the crowd's loops left out). Prints one line per call; exit code 1
// when a call is less than twice as loud, when no call is found, or on a bad file.
// Ticks are the vertical blank's (60 a second) and the WAV starts at tick 0.

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "platform/sound/Wav.h"

namespace
{

// The effect bank's crowd loops (cheer, clap, boo).
constexpr int kFirstCrowdLoop = 39;
constexpr int kLastCrowdLoop = 41;

struct Interval
{
    long lOn, lOff;  // ticks; lOff is the key-off's tick
};

double _Rms(const Wav_tFile& wav, double dFrom, double dTo)
{
    const size_t uChannels = size_t(wav.iChannels);
    const size_t uFrames = wav.samples.size() / uChannels;
    const size_t uStart = size_t(std::max(0.0, dFrom * wav.iRate));
    const size_t uEnd = std::min(uFrames, size_t(std::max(0.0, dTo * wav.iRate)));
    double dSum = 0.0;
    size_t uCount = 0;
    for (size_t f = uStart; f < uEnd; ++f)
    {
        for (size_t c = 0; c < uChannels; ++c)
        {
            const double d = wav.samples[f * uChannels + c];
            dSum += d * d;
            ++uCount;
        }
    }
    return uCount > 0 ? std::sqrt(dSum / double(uCount)) : 0.0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 6)
    {
        std::fprintf(stderr, "usage: comment_level OUT LOG WAV FIRST_BANK LAST_BANK\n");
        return 2;
    }
    const int iFirst = std::atoi(argv[4]);
    const int iLast = std::atoi(argv[5]);
    Wav_tFile wav;
    std::string sWhy;
    if (!Wav_Read(argv[3], &wav, &sWhy) || wav.iChannels < 1 || wav.iRate < 1)
    {
        std::fprintf(stderr, "comment_level: %s: %s\n", argv[3], sWhy.c_str());
        return 1;
    }
    // Clip intervals from the sound log.
    std::ifstream log(argv[2]);
    if (!log)
    {
        std::fprintf(stderr, "comment_level: cannot read %s\n", argv[2]);
        return 1;
    }
    const std::regex keyLine(R"(^tick (\d+) key-(on|off) ch (\d+) stream (-?\d+) src (-?\d+) )");
    std::map<int, long> open;
    std::vector<Interval> clips;
    std::string sLine;
    while (std::getline(log, sLine))
    {
        std::smatch m;
        if (!std::regex_search(sLine, m, keyLine))
        {
            continue;
        }
        const long lTick = std::stol(m[1]);
        const int iChannel = std::stoi(m[3]);
        if (iChannel <= 1)
        {
            continue;
        }
        // The crowd's cheer, clap and boo loops play under the whole game, as the bed does.
        const int iSample = std::stoi(m[5]);
        if (m[2] == "on" && std::stoi(m[4]) == -1 && iSample >= kFirstCrowdLoop &&
            iSample <= kLastCrowdLoop)
        {
            continue;
        }
        if (m[2] == "on")
        {
            open.emplace(iChannel, lTick);
        }
        else if (const auto it = open.find(iChannel); it != open.end())
        {
            clips.push_back({it->second, lTick});
            open.erase(it);
        }
    }
    for (const auto& [iChannel, lOn] : open)
    {
        clips.push_back({lOn, 1L << 40});
    }
    auto quiet = [&](long lFrom, long lTo)
    {
        for (const Interval& i : clips)
        {
            if (i.lOn < lTo && i.lOff > lFrom)
            {
                return false;
            }
        }
        return true;
    };
    std::ifstream out(argv[1]);
    if (!out)
    {
        std::fprintf(stderr, "comment_level: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::regex captionLine(R"(^caption (\d+) \d+ commentary bank (\d+) )");
    int iCalls = 0;
    int iQuiet = 0;
    while (std::getline(out, sLine))
    {
        std::smatch m;
        if (!std::regex_search(sLine, m, captionLine))
        {
            continue;
        }
        const long lTick = std::stol(m[1]);
        const int iBank = std::stoi(m[2]);
        if (iBank < iFirst || iBank > iLast)
        {
            continue;
        }
        ++iCalls;
        // The last whole second that ends at or before the call with no clip in it.
        long lEnd = lTick;
        while (lEnd >= 60 && !quiet(lEnd - 60, lEnd))
        {
            --lEnd;
        }
        if (lEnd < 60)
        {
            std::printf("bank %d at tick %ld: no quiet second before it\n", iBank, lTick);
            ++iQuiet;
            continue;
        }
        const double dCall = _Rms(wav, lTick / 60.0, lTick / 60.0 + 2.0);
        const double dQuiet = _Rms(wav, (lEnd - 60) / 60.0, lEnd / 60.0);
        const bool bLoud = dCall >= 2.0 * dQuiet;
        std::printf("bank %d at tick %ld: level %.0f in the 2 s after it, %.0f in the quiet second "
                    "ending at tick %ld: %s\n",
                    iBank, lTick, dCall, dQuiet, lEnd, bLoud ? "heard" : "TOO QUIET");
        if (!bLoud)
        {
            ++iQuiet;
        }
    }
    if (iCalls == 0)
    {
        std::printf("no call of banks %d-%d in %s\n", iFirst, iLast, argv[1]);
        return 1;
    }
    std::printf("%d calls of banks %d-%d, %d not heard over the quiet\n", iCalls, iFirst, iLast,
                iQuiet);
    return iQuiet == 0 ? 0 : 1;
}
