#pragma once
// A started engine for each test, stopped and terminated after it.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/rw/RwEngine.h"

namespace rwtest
{

// The kit's allocations in a test, counted: blocks the kit holds now. A test of a failure reads
// it before and after to see that nothing was left behind.
inline int g_iLiveBlocks = 0;

inline const RwMemoryFunctions kCountingMemory = {[](size_t size) -> void*
                                                  {
                                                      void* p = std::malloc(size);
                                                      g_iLiveBlocks += p != nullptr;
                                                      return p;
                                                  },
                                                  [](void* p)
                                                  {
                                                      g_iLiveBlocks -= p != nullptr;
                                                      std::free(p);
                                                  },
                                                  [](void* p, size_t size) -> void*
                                                  {
                                                      void* q = std::realloc(p, size);
                                                      g_iLiveBlocks += p == nullptr && q != nullptr;
                                                      return q;
                                                  },
                                                  [](size_t n, size_t size) -> void*
                                                  {
                                                      void* p = std::calloc(n, size);
                                                      g_iLiveBlocks += p != nullptr;
                                                      return p;
                                                  }};

}  // namespace rwtest

class RwEngineFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(RwEngineInit(&rwtest::kCountingMemory, rwENGINEINITNOFREELISTS, 32768));
        AttachPlugins();
        ASSERT_TRUE(RwEngineOpen(nullptr));
        ASSERT_TRUE(RwEngineStart());
        RwError e;
        RwErrorGet(&e);
    }
    void TearDown() override
    {
        EXPECT_TRUE(RwEngineStop());
        EXPECT_TRUE(RwEngineClose());
        EXPECT_TRUE(RwEngineTerm());
    }
    // Plugins a test needs, registered between init and open.
    virtual void AttachPlugins() {}
};
