#pragma once
// The heap sort of the player and club lists (internal to the statistics module). It is not
// stable: the order it leaves among entries that compare equal is part of what the lists show,
// so every list sorts with this one.

#include <cstdint>
#include <utility>

// Sorts a[0..n) so that pfnCompare(x, y) < 0 puts x before y (> 0 with bReverse). onStep()
// runs once before every outer step (the long player sort keeps the audio fed from it).
template <typename T, typename Compare, typename Step>
void _Stats_HeapSort(T* a, uint32_t n, Compare pfnCompare, bool bReverse, Step onStep)
{
    if (n < 2)
        return;
    auto bPrecedes = [&](T x, T y)
    {
        const int c = pfnCompare(x, y);
        return bReverse ? c > 0 : c < 0;
    };
    auto e = [a](uint32_t k) -> T& { return a[k - 1]; };  // entries 1..n
    uint32_t l = n / 2 + 1;
    uint32_t ir = n;
    for (;;)
    {
        onStep();
        if (l >= 2)
            --l;
        else
        {
            std::swap(e(1), e(ir));
            if (--ir == 1)
                return;
        }
        uint32_t i = l;
        while (2 * i <= ir)
        {
            uint32_t j = 2 * i;
            if (j < ir && bPrecedes(e(j), e(j + 1)))
                ++j;
            if (!bPrecedes(e(i), e(j)))
                break;
            std::swap(e(i), e(j));
            i = j;
        }
    }
}
