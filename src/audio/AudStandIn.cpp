// The least of the commentary that the on-field game asks for: the nearest base.
#include <cmath>

#include "src/audio/Aud.h"

namespace
{
// First, second, third and home on the ground (feet; home plate's centre at (0.625, 0.625)).
// The commentary keeps its own copy: audio does not link the game.
constexpr float _afBases[4][2] = {
    {89.375f, 0.625f},
    {90.0f, 90.0f},
    {0.625f, 89.375f},
    {0.625f, 0.625f},
};
}  // namespace

int Aud_NearBase(const Vector3_tVector* ppoint, float* pfDistance)
{
    int iNearest = 0;
    float fNearest = 10000.0f;
    for (int i = 0; i < 4; ++i)
    {
        const float fDistance =
            std::hypot(ppoint->fX - _afBases[i][0], ppoint->fY - _afBases[i][1]);
        if (fDistance < fNearest)
        {
            fNearest = fDistance;
            iNearest = i + 1;
        }
    }
    if (pfDistance != nullptr)
    {
        *pfDistance = fNearest;
    }
    return iNearest;
}
