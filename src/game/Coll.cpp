#include "src/game/Coll.h"

#include <cmath>

#include "src/game/Base.h"

int Coll_CheckPositionVsBase(const Vector3_tVector* ppoint, int iBase, float fDistance)
{
    if (iBase < BASE_FIRST || iBase > BASE_HOME)
    {
        return 0;
    }
    const Vector3_tVector& b = Base_avectorBasePositions[iBase];
    const float fHalfWidth = 0.625f + fDistance;
    const float fHeight = iBase == BASE_HOME ? 0.25f : 0.5f;
    return std::fabs(ppoint->fX - b.fX) <= fHalfWidth &&
                   std::fabs(ppoint->fY - b.fY) <= fHalfWidth &&
                   std::fabs(ppoint->fZ - b.fZ) <= fHeight
               ? 1
               : 0;
}
