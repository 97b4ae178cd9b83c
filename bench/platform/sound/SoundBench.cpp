// One tick's mix: 24 effect voices from sound memory and a two-track looped stream.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "platform/cdvd/Cdvd.h"
#include "platform/iop/Iop.h"
#include "platform/kernel/Kernel.h"
#include "platform/sound/Sound.h"
#include "tools/mkdisc/audio/MkAudio.h"
#include "tools/mkdisc/disc/IsoWriter.h"

namespace
{

// A sine of amplitude 6000 whose period is counted in samples: a period of 20 played at 22050 Hz
// sounds at about 1100 Hz.
std::vector<int16_t> Tone(size_t uSamples, double dPeriod)
{
    std::vector<int16_t> out(uSamples);
    for (size_t i = 0; i < uSamples; ++i)
    {
        out[i] = int16_t(std::lrint(6000.0 * std::sin(2.0 * M_PI * double(i) / dPeriod)));
    }
    return out;
}

// Builds a command batch in halfwords: the first counts the commands, and each command is its
// number, its argument count and its arguments. at_ is the next free halfword and starts at 1 to
// leave room for the count. A batch has to fit SOUND_BATCH_BYTES.
class Batch
{
public:
    void Add(uint16_t uId, std::initializer_list<uint16_t> args)
    {
        au_[at_++] = uId;
        au_[at_++] = uint16_t(args.size());
        for (uint16_t u : args)
        {
            au_[at_++] = u;
        }
        ++au_[0];
    }
    void AddName(uint16_t uId, const char* pszName)
    {
        // Rounds up so that at least one zero byte ends the name: 17 characters take 9 halfwords,
        // 18 bytes.
        const size_t uHalves = (std::strlen(pszName) + 2) / 2;
        au_[at_++] = 31;
        au_[at_++] = uint16_t(3 + uHalves);
        au_[at_++] = uId;
        au_[at_++] = 0;
        au_[at_++] = 0;
        std::memset(&au_[at_], 0, uHalves * 2);
        std::memcpy(&au_[at_], pszName, std::strlen(pszName));
        at_ += int(uHalves);
        ++au_[0];
    }
    void Send()
    {
        uint8_t auReply[SOUND_STATUS_BYTES];
        Sound_Serve(au_, sizeof au_, auReply, sizeof auReply);
        // Clears the count and the old commands, so the same object can build the next batch.
        std::memset(au_, 0, sizeof au_);
        at_ = 1;
    }

private:
    uint16_t au_[SOUND_BATCH_BYTES / 2] = {};
    int at_ = 1;
};

void SetUpScene()
{
    std::vector<MkAudio_tSample> samples;
    for (uint32_t i = 0; i < 8; ++i)
    {
        samples.push_back({i, 22050, true, Tone(28 * 200, 20.0 + 7.0 * i)});
    }
    std::vector<uint8_t> msh, msb, mih, mib;
    MkAudio_WriteBank(samples, &msh, &msb);
    (void)MkAudio_WriteMultiTrack({Tone(48000, 90.0), Tone(48000, 61.0)}, 48000, 2048, true, {1},
                                  &mih, &mib);
    std::vector<uint8_t> image;
    (void)MkDisc_BuildIso({{"\\AUDIO\\BANK.MSB;1", msb}, {"\\AUDIO\\CROWD.MIB;1", mib}}, "BENCH",
                          &image);
    // Static, so that the path handed to Cdvd_SetImagePath outlives this function.
    static const std::string sPath =
        (std::filesystem::temp_directory_path() / "bench_platform_sound.iso").string();
    (void)MkDisc_WriteHostFile(sPath, image);
    Cdvd_SetImagePath(sPath.c_str());

    Kernel_Reset(Kernel_VirtualClock());
    Sound_Install();
    Batch batch;
    batch.AddName(0, "\\AUDIO\\BANK.MSB;1");
    batch.Add(1, {0, uint16_t(8 << 8), 0, 0, 0, SOUND_DEST_SOUND, 0});
    for (uint16_t i = 0; i < 8; ++i)
    {
        // Each tone is 5600 samples, 200 blocks of 28 that take 16 bytes each, so the samples lie
        // 3200 bytes apart: sample 3 starts 9600 bytes after the first. The address is sent as two
        // halfwords, high one first.
        const uint32_t uiAddr = SOUND_FIRST_SPU_ADDR + 28 * 200 / 28 * 16 * i;
        batch.Add(28, {i, uint16_t(uiAddr >> 16), uint16_t(uiAddr)});
    }
    // The bank and its sample addresses go out before the batch that starts voices on them.
    batch.Send();
    for (uint16_t c = 0; c < 24; ++c)
    {
        // Uses each of the eight samples three times, with a different fifth argument for every
        // voice.
        batch.Add(0, {uint16_t(c % 8), uint16_t(8 + c), 1500, 1500, uint16_t(1881 + 40 * c), 0});
    }
    batch.AddName(1, "\\AUDIO\\CROWD.MIB;1");
    batch.Add(43, {2, 0, 0, 2048});
    batch.Add(44, {uint16_t(3 << 8 | 2), 1, 1, 2000, 2000, 0, 0});
    batch.Add(1, {1, uint16_t(2 << 8), 2000, 2000, 4096, 1, 0});
    batch.Send();
}

void BM_MixOneTick(benchmark::State& state)
{
    SetUpScene();
    for (auto _ : state)
    {
        Sound_MixTicks(1);
    }
    // Counted after the timed loop, to show how many channels were still sounding at the end.
    state.counters["sounding"] = []
    {
        int iCount = 0;
        for (int c = 0; c < SOUND_CHANNELS; ++c)
        {
            iCount += Sound_GetKeyState(c) == 1 ? 1 : 0;
        }
        return double(iCount);
    }();
}
BENCHMARK(BM_MixOneTick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
