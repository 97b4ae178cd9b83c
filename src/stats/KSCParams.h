#pragma once
// The award service's scheme: the key-exchange numbers, the code alphabet and the check-character
// table. A code is accepted only by a service that uses the same values, so they live in one
// table that the game and the service tool share. The service's private exponent is not here:
// it never enters the game.

#include <cstdint>
#include <string_view>

struct KSC_tParams
{
    uint32_t u32Q;                       // modulus of the key exchange: an odd prime below 2^32
    uint32_t u32A;                       // generator
    uint32_t u32PUBLIC;                  // the award service's public value A^y mod Q
    std::string_view sSixBitCharacters;  // the code's 64 characters, by six-bit value
    std::string_view sPlatformIDChars;   // check characters; their count L is part of the rule
    int iF;                              // best code: check index = user ID low byte + F x stat
};

constexpr KSC_tParams KSC_params = {
    .u32Q = 4294967291u,  // the largest prime below 2^32; low byte 251 gives 251 key pairs
    .u32A = 7,
    .u32PUBLIC = 1069300566u,
    .sSixBitCharacters = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789#$*+=?@",
    .sPlatformIDChars = "23456789ABCDEFGHJKLMNPQRSTUVWXY",
    .iF = 7,
};

namespace KSC_detail
{
constexpr bool IsOddPrime(uint32_t q)
{
    if (q < 3 || q % 2 == 0)
    {
        return false;
    }
    for (uint32_t d = 3; uint64_t{d} * d <= q; d += 2)
    {
        if (q % d == 0)
        {
            return false;
        }
    }
    return true;
}

constexpr uint32_t PowMod(uint32_t x, uint32_t e, uint32_t m)
{
    uint64_t r = 1 % m, b = x % m;
    for (; e != 0; e >>= 1)
    {
        if (e & 1)
        {
            r = r * b % m;
        }
        b = b * b % m;
    }
    return static_cast<uint32_t>(r);
}

// Every private exponent 1..(low byte of Q) gives another public value: A's order is larger.
constexpr bool OrderAbove(uint32_t a, uint32_t q, uint32_t n)
{
    for (uint32_t k = 1; k <= n; ++k)
    {
        if (PowMod(a, k, q) == 1)
        {
            return false;
        }
    }
    return true;
}

constexpr bool DistinctPrintable(std::string_view s)
{
    for (size_t i = 0; i < s.size(); ++i)
    {
        // Printable ASCII: 0 ends a code and 1 is the text printer's spacing code.
        if (s[i] <= ' ' || s[i] > '~')
        {
            return false;
        }
        for (size_t j = i + 1; j < s.size(); ++j)
        {
            if (s[i] == s[j])
            {
                return false;
            }
        }
    }
    return true;
}

// The check characters of the six statistics differ for one user.
constexpr bool StatsCheckApart(int iF, size_t nL)
{
    for (int i = 0; i < 6; ++i)
    {
        for (int j = i + 1; j < 6; ++j)
        {
            if ((iF * i) % static_cast<int>(nL) == (iF * j) % static_cast<int>(nL))
            {
                return false;
            }
        }
    }
    return true;
}
}  // namespace KSC_detail

static_assert(KSC_detail::IsOddPrime(KSC_params.u32Q));
static_assert((KSC_params.u32Q & 0xFF) != 0, "the private exponent is rand() mod the low byte");
static_assert(KSC_params.u32A > 1 && KSC_params.u32A < KSC_params.u32Q);
static_assert(KSC_detail::OrderAbove(KSC_params.u32A, KSC_params.u32Q, KSC_params.u32Q & 0xFF));
// Not a multiple of Q: the shared value is never 0, so the Blowfish key is never empty.
static_assert(KSC_params.u32PUBLIC % KSC_params.u32Q != 0);
static_assert(KSC_params.sSixBitCharacters.size() == 64);
static_assert(KSC_detail::DistinctPrintable(KSC_params.sSixBitCharacters));
static_assert(KSC_params.sPlatformIDChars.size() > 6);
static_assert(KSC_detail::DistinctPrintable(KSC_params.sPlatformIDChars));
static_assert(KSC_params.iF > 0);
static_assert(KSC_detail::StatsCheckApart(KSC_params.iF, KSC_params.sPlatformIDChars.size()));
