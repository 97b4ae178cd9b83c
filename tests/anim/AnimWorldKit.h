#pragma once
// The animation memory of a game set up without the title's loading, for tests of the game's
// on-demand loads: an active heap holding the permanent heaps, a body list of every id (the
// permanent ones present as one plain record, the on-demand ones absent) with its mirrored
// headers, the in-game heaps of a game, and the on-demand archive in memory
// holding a small valid animation for every on-demand id of the sample disc.

#include <cstdint>
#include <vector>

#include "src/core/memory/Mem.h"

class AnimTest_World
{
public:
    AnimTest_World();
    ~AnimTest_World();
    AnimTest_World(const AnimTest_World&) = delete;
    AnimTest_World& operator=(const AnimTest_World&) = delete;

    bool Ok() const
    {
        return m_bOk;
    }

private:
    std::vector<uint8_t> m_memory;
    Mem_tHeap m_heap{};
    bool m_bOk = false;
};
