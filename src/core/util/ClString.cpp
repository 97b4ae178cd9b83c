/*
 * Compares names without regard to letter case and moves a current index through a list of names
 * by prefix. The owner sets a request flag in the search record and calls StringSearch_Update,
 * which fetches names through the callback and changes iAnim. StringSearch_Init stores the prefix
 * and the list, then runs one search itself when the prefix is not empty.
 */
#include "src/core/util/ClString.h"

#include <climits>
#include <cstring>

int ClString::ncmpi(const char* a, const char* b, int n)
{
    for (int i = 0; i < n; ++i)
    {
        // 'a' (0x61) and 'A' (0x41) both become 0x41. The mask also joins other pairs 0x20 apart,
        // such as '@' and '`'.
        const int ca = static_cast<unsigned char>(a[i]) & ~0x20;
        const int cb = static_cast<unsigned char>(b[i]) & ~0x20;
        if (ca != cb)
        {
            return ca - cb;
        }
        if (ca == 0)
        {
            return 0;
        }
    }
    return 0;
}

int ClString::cmpi(const char* a, const char* b)
{
    // No string in memory comes near INT_MAX bytes: the bounded compare ends at a terminator.
    return ncmpi(a, b, INT_MAX);
}

namespace
{

bool _Matches(const _StringSearch_tStringSearch* s, uint32_t index)
{
    // Bounding the compare by the prefix length makes it a prefix test. A null name never matches.
    const char* name = s->pGetStringFunc(static_cast<int>(index));
    return name && ClString::ncmpi(name, s->sAnimNamePrefix,
                                   static_cast<int>(s->u32AnimNamePrefixLength)) == 0;
}

// Walks from start in direction step (+1 or -1), wrapping, and answers the first matching
// index, or -1 when the walk comes back to start without one.
int _Walk(const _StringSearch_tStringSearch* s, uint32_t start, int step)
{
    const uint32_t n = s->u32NumStrings;
    uint32_t i = start;
    // The start index is tested first and each index once. It needs a non-empty list and a start
    // inside it, or the walk could not return to its start; StringSearch_Update ensures both.
    do
    {
        if (_Matches(s, i))
        {
            return static_cast<int>(i);
        }
        i = step > 0 ? (i + 1 == n ? 0 : i + 1) : (i == 0 ? n - 1 : i - 1);
    } while (i != start);
    return -1;
}

}  // namespace

void StringSearch_Init(_StringSearch_tStringSearch* search, const char* prefix,
                       StringSearch_tGetStringFunc getString, uint32_t count)
{
    std::memset(search->sAnimNamePrefix, 0, sizeof search->sAnimNamePrefix);
    if (prefix)
    {
        // At most 20 characters are copied, so the last cleared byte ends the prefix.
        std::strncpy(search->sAnimNamePrefix, prefix, sizeof search->sAnimNamePrefix - 1);
    }
    search->u32AnimNamePrefixLength = static_cast<uint32_t>(std::strlen(search->sAnimNamePrefix));
    search->pGetStringFunc = getString;
    search->u32NumStrings = count;
    search->eControlModeState = StringSearch_eControlModeState_Word;
    search->bSearchForAnim = 0;
    search->bNext = 0;
    search->bPrev = 0;
    if (search->u32AnimNamePrefixLength != 0)
    {
        search->bSearchForAnim = 1;
        // Init leaves iAnim alone, so the search begins at the index the owner put there.
        StringSearch_Update(search);
    }
}

void StringSearch_Update(_StringSearch_tStringSearch* search)
{
    const uint32_t n = search->u32NumStrings;
    const bool searchReq = search->bSearchForAnim != 0;
    const bool nextReq = search->bNext != 0;
    const bool prevReq = search->bPrev != 0;
    // Cleared before the early return, so a request made on an empty list is dropped, not kept for
    // later.
    search->bSearchForAnim = 0;
    search->bNext = 0;
    search->bPrev = 0;
    if (n == 0 || !search->pGetStringFunc)
    {
        return;
    }
    // An index left outside the list (the list shrank) starts again from the first name.
    if (search->iAnim < 0 || static_cast<uint32_t>(search->iAnim) >= n)
    {
        search->iAnim = 0;
    }
    const uint32_t cur = static_cast<uint32_t>(search->iAnim);
    const bool emptyPrefix = search->u32AnimNamePrefixLength == 0;

    if (searchReq)
    {
        // Starts at the current index, which therefore stays if it already matches; without a
        // match it stays too.
        const int found = _Walk(search, cur, +1);
        if (found >= 0)
        {
            search->iAnim = found;
        }
    }
    else if (nextReq)
    {
        const uint32_t start = cur + 1 == n ? 0 : cur + 1;
        // With an empty prefix or no match this is a plain step: in a list of 5, index 4 goes to
        // 0. The walk tests the current name last, so a sole match stays selected.
        const int found = emptyPrefix ? -1 : _Walk(search, start, +1);
        search->iAnim = static_cast<int32_t>(found >= 0 ? static_cast<uint32_t>(found) : start);
    }
    else if (prevReq)
    {
        const uint32_t start = cur == 0 ? n - 1 : cur - 1;
        const int found = emptyPrefix ? -1 : _Walk(search, start, -1);
        search->iAnim = static_cast<int32_t>(found >= 0 ? static_cast<uint32_t>(found) : start);
    }
}
