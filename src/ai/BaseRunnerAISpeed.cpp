// The runner's speed group, which the computer's pitcher and runners read off tables.

#include "src/ai/BaseRunnerAI.h"
#include "src/game/Player.h"
#include "src/stats/StatsAttributes.h"

int BaseRunnerAI_GetSpeedGroup(const Player_tPlayer* p)
{
    if (p == nullptr || p->pstats == nullptr)
    {
        return 3;
    }
    const float fSpeed = Stats_GetUnitHitAttr(p->pstats, Stats_kHitAttrType_Speed, 0, 1, 1);
    if (fSpeed >= 0.8f)
    {
        return 0;
    }
    if (fSpeed >= 0.7f)
    {
        return 1;
    }
    return fSpeed >= 0.5f ? 2 : 3;
}
