#pragma once
// A small active heap for tests of code that allocates from the active linear heap.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "src/core/memory/Mem.h"

class ActiveHeapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_memory.assign(1 << 20, 0);
        m_previous = Mem_pActiveHeap;
        Mem_InitAHeap(&m_heap, "test", reinterpret_cast<uintptr_t>(m_memory.data()),
                      m_memory.size(), 16, 0);
        Mem_SetActiveHeap(&m_heap);
    }
    void TearDown() override
    {
        Mem_SetActiveHeap(m_previous);
    }

    Mem_tHeap m_heap{};
    Mem_tHeap* m_previous = nullptr;
    std::vector<uint8_t> m_memory;
};
