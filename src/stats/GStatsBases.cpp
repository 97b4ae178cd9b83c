// The men-on-base record: who is on which base, in base order.

#include <cstring>

#include "src/stats/GStatsInternal.h"

using Entry = GStats_tPlayerStatGatherInfo;

// Takes the entry out first and then inserts it, so one entry never holds two slots. Used slots
// stay packed at the front in ascending base order; free slots hold {5, 0}.
int _UpdateMenOnBase(Entry* e, int newBase)
{
    const uint32_t o = GStats_OffsetOf(e);
    int old = 4;
    for (int i = 0; i < 5; ++i)
    {
        if (_gameStatsInfo.aOnBase[i].pEntry == o)
        {
            old = _gameStatsInfo.aOnBase[i].iBase;
            // Closes the gap so the occupied slots stay contiguous; the insertion below stops at
            // the first free slot.
            for (int j = i; j < 4; ++j)
            {
                _gameStatsInfo.aOnBase[j] = _gameStatsInfo.aOnBase[j + 1];
            }
            _gameStatsInfo.aOnBase[4] = {5, 0};
            break;
        }
    }
    // Base 4 has scored, so like a negative base it only removes the runner.
    if (newBase >= 0 && newBase != 4)
    {
        int k = 0;
        // With runners on 1 and 3, newBase 2 passes the first slot and stops at k = 1, pushing the
        // runner on 3 to slot 2.
        while (k < 5 && _gameStatsInfo.aOnBase[k].pEntry &&
               _gameStatsInfo.aOnBase[k].iBase <= newBase)
        {
            ++k;
        }
        if (k < 5)
        {
            for (int j = 4; j > k; --j)
            {
                _gameStatsInfo.aOnBase[j] = _gameStatsInfo.aOnBase[j - 1];
            }
            _gameStatsInfo.aOnBase[k] = {newBase, o};
        }
    }
    return old;
}
void GStats_EmptyBases()
{
    for (GStats_tOnBase& b : _gameStatsInfo.aOnBase)
    {
        b = {5, 0};
    }
}
uint32_t GStats_OccupiedBaseBits()
{
    uint32_t bits = 0;
    for (const GStats_tOnBase& b : _gameStatsInfo.aOnBase)
    {
        if (b.pEntry && b.iBase >= 0 && b.iBase < 4)
        {
            bits |= 1u << b.iBase;
        }
    }
    return bits;
}
int _RunnersThatCanBeForced()
{
    const uint32_t bits = GStats_OccupiedBaseBits();
    int n = 0;
    // The first empty base ends the chain: box, first and third occupied gives bits 1011 and the
    // answer 2, so the runner on third is not forced.
    while (n < 4 && (bits & (1u << n)))
    {
        ++n;
    }
    return n;
}
bool _IsThisRunnerForced(const Entry* e)
{
    const int n = _RunnersThatCanBeForced();
    for (const GStats_tOnBase& b : _gameStatsInfo.aOnBase)
    {
        if (b.pEntry && b.pEntry == GStats_OffsetOf(e))
        {
            return b.iBase < n;
        }
    }
    return false;
}
void _SaveMenOnBase()
{
    std::memcpy(_gameStatsInfo.aOnBaseSave, _gameStatsInfo.aOnBase, sizeof(_gameStatsInfo.aOnBase));
}
void _RestoreMenOnBase()
{
    std::memcpy(_gameStatsInfo.aOnBase, _gameStatsInfo.aOnBaseSave, sizeof(_gameStatsInfo.aOnBase));
    for (const GStats_tOnBase& b : _gameStatsInfo.aOnBase)
    {
        if (Entry* e = GStats_EntryAt(b.pEntry))
        {
            // The entries carry their own copy of the base, which has to be brought back in line
            // with the restored slots.
            e->iLastBaseTouched = static_cast<uint8_t>(b.iBase);
        }
    }
    _gameStatsInfo.iLastBaseForAtBat = 0;
}
int GStats_RunnersOnBase()
{
    int n = 0;
    for (const GStats_tOnBase& b : _gameStatsInfo.aOnBase)
    {
        n += (b.pEntry && b.iBase >= 1 && b.iBase <= 3) ? 1 : 0;
    }
    return n;
}
