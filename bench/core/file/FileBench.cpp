// Reading every member of a 64 MiB archive through the asynchronous queues, beside a plain host
// read of the same bytes. The image is generated into a temporary folder when the program starts.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "src/core/file/RwFileSys.h"
#include "tests/core/file/TestDisc.h"

namespace
{

constexpr int kMembers = 256;
// Byte counts are reported from this size, and both benchmarks read whole members of it. It is 128
// sectors of 2048 bytes, so consecutive members leave no gap between them.
constexpr uint32_t kMemberSize = 256 * 1024;  // 256 x 256 KiB = 64 MiB

struct Fixture
{
    TestDisc disc;
    int hArchive = 0;
    int64_t iFirstMember = 0;  // bytes from the image's start
    // One slot per member, in member order: member 3 lands at byte 3 * 262144 = 786432.
    std::vector<uint8_t> buffer = std::vector<uint8_t>(size_t(kMembers) * kMemberSize);
    bool bReady = false;
};

// Builds the image on the first call and hands the same object to both benchmarks. The pointer is
// set before the build, so a failed build is remembered with bReady false and is not tried again.
Fixture& Get()
{
    static std::unique_ptr<Fixture> pFixture;
    if (pFixture)
        return *pFixture;
    pFixture = std::make_unique<Fixture>();
    MkDisc_tContent content;
    for (int i = 0; i < kMembers; ++i)
        MkDisc_RegisterMember(&content, "SYSTEM.DIR", "M" + std::to_string(i) + ".BIN",
                              [i](std::vector<uint8_t>* p)
                              {
                                  // Member i is filled with the byte i, which gives the 256
                                  // members the distinct values 0 to 255.
                                  p->assign(kMemberSize, uint8_t(i));
                                  return true;
                              });
    if (!pFixture->disc.Build(content, "filebench"))
        return *pFixture;
    ClRwFileSys::init();
    pFixture->hArchive = ClRwFileSys::openDirFile("SYSTEM.DIR", 1, 0);
    const _MAPFile* pRow = DiscMap_Find("SYSTEM.DIR");
    // The archive's start sector plus M0.BIN's sector offset inside it, each turned into bytes.
    // Sectors 300 and 10 would give 310 * 2048 = 634880. Widening before the multiplication keeps
    // the product out of 32-bit arithmetic.
    pFixture->iFirstMember =
        int64_t(pRow->ulStartSector) * 2048 +
        int64_t(ClRwFileSys::getSectorOffsetInDirByFileName(pFixture->hArchive, "M0.BIN")) * 2048;
    pFixture->bReady = pFixture->hArchive > 0;
    return *pFixture;
}

int g_iDone = 0;
void OnDone(void*, int32_t, int32_t)
{
    ++g_iDone;
}

void BM_QueuedArchiveRead(benchmark::State& state)
{
    Fixture& fx = Get();
    if (!fx.bReady)
    {
        state.SkipWithError("cannot build the benchmark image");
        return;
    }
    for (auto _ : state)
    {
        g_iDone = 0;
        int iQueued = 0;
        // Alternates between queueing requests until one is refused and updating the reader, until
        // 256 callbacks have been counted.
        while (g_iDone < kMembers)
        {
            while (iQueued < kMembers)
            {
                const std::string sName = "M" + std::to_string(iQueued) + ".BIN";
                // A refused request leaves iQueued alone, so the same member is asked for again
                // after the next update.
                if (!ClRwFileSys::readFileFromDirAsync(
                        fx.hArchive, sName.c_str(),
                        fx.buffer.data() + size_t(iQueued) * kMemberSize, kMemberSize, nullptr,
                        OnDone, ClRwFileSys::PRIORITY_LOW))
                    break;
                ++iQueued;
            }
            ClRwFileSys::updateAsyncIOStatus();
        }
        benchmark::DoNotOptimize(fx.buffer.data());
    }
    // Starting the product from int64_t matters: 64 passes of 64 MiB already reach 4 GiB.
    state.SetBytesProcessed(int64_t(state.iterations()) * kMembers * kMemberSize);
}
BENCHMARK(BM_QueuedArchiveRead)->Unit(benchmark::kMillisecond);

void BM_HostRead(benchmark::State& state)
{
    Fixture& fx = Get();
    // A failed build and a failed open both end as a null handle.
    std::FILE* f = fx.bReady ? std::fopen(fx.disc.sPath.c_str(), "rb") : nullptr;
    if (!f)
    {
        state.SkipWithError("cannot open the benchmark image");
        return;
    }
    for (auto _ : state)
    {
        // The members are whole sectors long and sit one after another.
        std::fseek(f, long(fx.iFirstMember), SEEK_SET);
        for (int i = 0; i < kMembers; ++i)
            if (std::fread(fx.buffer.data() + size_t(i) * kMemberSize, 1, kMemberSize, f) !=
                kMemberSize)
            {
                state.SkipWithError("short host read");
                break;
            }
        benchmark::DoNotOptimize(fx.buffer.data());
    }
    std::fclose(f);
    state.SetBytesProcessed(int64_t(state.iterations()) * kMembers * kMemberSize);
}
BENCHMARK(BM_HostRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
