#pragma once
// A player's worth in budget points, 1 to 150, from his ratings alone: the franchise stores it
// as his value, and the sample-disc generator pays salaries near it.

#include <algorithm>
#include <cmath>

#include "src/stats/StatsDB.h"

constexpr float FINANCE_MIN_WORTH = 1.0f;
constexpr float FINANCE_MAX_WORTH = 150.0f;

// Nothing below a rating of 65, then growing with the square of the excess; starters, closers
// and set-up men are worth more.
inline float Finance_GetPitcherValue(const Stats_tDBForm* p)
{
    if (p == nullptr)
        return FINANCE_MIN_WORTH;
    const float fOver = static_cast<float>(p->s8GEN_RATING - 65);
    float v = p->s8GEN_RATING >= 65 ? fOver * fOver / 27.0f : 0.0f;
    switch (p->cPITCH_SUGGESTED_ROLE)
    {
    case 'S': v *= 2.0f; break;
    case 'C': v *= 1.6f; break;
    case 'U': v *= 1.3f; break;
    default: break;
    }
    return std::clamp(v, FINANCE_MIN_WORTH, FINANCE_MAX_WORTH);
}

// Hitting against both hands (a quarter left-handed), power, speed, fielding and the eye, raised
// to a power that grows with the overall rating.
inline float Finance_GetHitterValue(const Stats_tDBForm* p)
{
    if (p == nullptr)
        return FINANCE_MIN_WORTH;
    auto pair = [](int iLeft, int iRight)
    { return 0.25f * static_cast<float>(iLeft) + 0.75f * static_cast<float>(iRight); };
    const float x = 0.025f * pair(p->s8HITTING_LHP, p->s8HITTING_RHP) +
                    0.008f * pair(p->s8HITTING_2B_L, p->s8HITTING_2B_R) +
                    0.003f * pair(p->s8HITTING_3B_L, p->s8HITTING_3B_R) +
                    0.1f * pair(p->s8HITTING_HR_L, p->s8HITTING_HR_R) +
                    0.003f * static_cast<float>(p->s8RUNNING_SPEED + p->s8FIELDING_ACCURACY +
                                                p->s8FIELDING_CATCHING + p->s8FIELDING_RANGE +
                                                p->s8FIELDING_JUMPDIVE) +
                    0.005f * static_cast<float>(p->s8HITTING_SO + p->s8HITTING_BB);
    // Ratings read from a file may be negative: a negative base has no real power.
    const double dBase = std::max(0.0, static_cast<double>(x));
    const double dWorth = std::pow(dBase, 1.5 * p->s8GEN_RATING / 80.0) / 1.75;
    return std::clamp(static_cast<float>(dWorth), FINANCE_MIN_WORTH, FINANCE_MAX_WORTH);
}

// The worth by the player's rule.
inline float Finance_GetPlayerWorth(const Stats_tDBForm* p)
{
    return p != nullptr && p->s8GEN_POSITION == 1 ? Finance_GetPitcherValue(p)
                                                  : Finance_GetHitterValue(p);
}
