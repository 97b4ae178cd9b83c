#pragma once
// A started kit with the game's stream plugins, a heap of its own made active, and a test disc
// of archives built by the sample disc's writers. Each test owns a fresh resource manager.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/kernel/Kernel.h"
#include "platform/sound/Sound.h"
#include "src/audio/AudioSys.h"
#include "src/core/file/CdFileSys.h"
#include "platform/rw/RpPTank.h"
#include "src/core/file/RwFileSys.h"
#include "src/core/memory/Mem.h"
#include "src/core/resource/Resource.h"
#include "src/render/BGEmitter.h"
#include "src/render/PMEmitter.h"
#include "src/texture/ZUDTexture.h"
#include "tests/core/file/TestDisc.h"
#include "tests/stream/AssetFixture.h"

class ResourceFixture : public AssetFixture
{
protected:
    static constexpr size_t kHeapSize = 16u << 20;

    void AttachPlugins() override
    {
        AssetFixture::AttachPlugins();
        ASSERT_TRUE(ZUDTexturePluginAttach());
        ASSERT_TRUE(RpPTankPluginAttach());  // the dust emitters' tanks
    }
    void SetUp() override
    {
        Kernel_Reset(Kernel_VirtualClock());
        // Streamed archives load through the sound module, bound as at the program's start; the
        // loader forgets the file ids an earlier test registered with the module.
        Sound_Install();
        ASSERT_EQ(AudioSys_InitHardware(), 1);
        FileSys_ResetAsync();
        AssetFixture::SetUp();
        heapBlock.assign(kHeapSize, 0);
        Mem_InitAHeap(&heap, "TEST", reinterpret_cast<uintptr_t>(heapBlock.data()), kHeapSize, 128,
                      0);
        Mem_SetActiveHeap(&heap);
        ASSERT_NE(disc, nullptr);
        ClRwFileSys::init();
        res = std::make_unique<ClResource>();
    }
    void TearDown() override
    {
        // No read may outlive the test that queued it (its buffer goes with the test).
        for (int i = 0; i < 200; ++i)
            ClRwFileSys::updateAsyncIOStatus();
        res.reset();
        // The emitters a park load made go before the kit does, as the game's teardown has them.
        PMEmitter_DestroyEmitterArray();
        BGEmitter_DestroyEmitterArray();
        for (int h = 1; h <= CLRWFILESYS_DIR_SLOTS; ++h)
            ClRwFileSys::closeDirFile(h, 1);
        Mem_SetActiveHeap(nullptr);
        AssetFixture::TearDown();
    }

    // Runs the table to completion; answers the calls it took (or -1).
    int Process()
    {
        for (int i = 1; i <= 10000; ++i)
            if (res->loader_ProcessTable(false) == 0)
                return i;
        return -1;
    }

    Mem_tHeapStartEnd HeapNow() const
    {
        return heap.heapCurrent;
    }

    // The suite's disc: built once for the suite, gone after it (the program's own map returns).
    static void SetUpTestSuite();
    static void TearDownTestSuite()
    {
        disc.reset();
    }

    static std::unique_ptr<TestDisc> disc;
    std::vector<uint8_t> heapBlock;
    Mem_tHeap heap{};
    std::unique_ptr<ClResource> res;
};
