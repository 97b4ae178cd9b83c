/*
 * Keeps the id of the play maker and, for the pitcher and infielders, a plane against which points
 * are tested. AI_SetUrgencyPlanes copies each position and facing, and AI_QueryUrgencyPlaneCross
 * answers from those copies, so later movement changes nothing until the planes are set again.
 */
#include "src/ai/AI.h"

#include <cmath>

#include "src/anim/Char.h"
#include "src/game/Player.h"

Ai_tAiD tAiData = {{}, 0, 1000, -1, 0, 0, 0};

namespace
{
GEvt_tPlayerID _iPlayMaker = 0;

struct _tUrgencyPlane
{
    int32_t boolSet;
    Vector3_tVector vectorOrigin;
    Vector3_tVector vectorNormal;
};
// Roles 0 to 5; the catcher's stays unset.
_tUrgencyPlane _aplaneUrgency[PLAYER_ROLE_SHORTSTOP + 1] = {};
}  // namespace

void AI_CalcRuntimeData() {}

GEvt_tPlayerID AI_WhoShouldMakePlay(int)
{
    return _iPlayMaker;
}

void AI_SetWhoShouldMakePlay(GEvt_tPlayerID iPlayer)
{
    _iPlayMaker = iPlayer;
}

void Ai_UpdateOffense() {}

void Ai_UpdateDefense() {}

void AI_NonSim_DefensiveSubstitutions() {}

void BatAI_NewBatter(GEvt_tSide, int) {}

void PitchingAI_HandleNewBatter() {}

void AI_SetUrgencyPlanes()
{
    for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_SHORTSTOP; ++iRole)
    {
        _tUrgencyPlane& plane = _aplaneUrgency[iRole];
        // Cleared first, so a role that now has no player or character does not keep its earlier
        // plane.
        plane.boolSet = 0;
        const Player_tPlayer* pplayer = Player_applayer[iRole];
        if (iRole == PLAYER_ROLE_CATCHER || pplayer == nullptr || pplayer->pcharacter == nullptr)
        {
            continue;
        }
        const float h = pplayer->pcharacter->fDirection;
        plane.boolSet = 1;
        plane.vectorOrigin = pplayer->pcharacter->vectorPosition;
        // The unit vector of the facing, with the angle in radians. Its Z is 0, so height never
        // affects the test.
        plane.vectorNormal = {std::cos(h), std::sin(h), 0.0f};
    }
}

int AI_QueryUrgencyPlaneCross(int iRole, const Vector3_tVector* ppoint)
{
    if (iRole < PLAYER_ROLE_PITCHER || iRole > PLAYER_ROLE_SHORTSTOP ||
        !_aplaneUrgency[iRole].boolSet)
    {
        return 0;
    }
    const _tUrgencyPlane& plane = _aplaneUrgency[iRole];
    // Signed distance from the plane along the facing. With the origin at (10, 0, 0) and direction
    // 0, a point at X 12 gives 2 and answers 0, while X 8 gives -2 and answers 1.
    const float d = (ppoint->fX - plane.vectorOrigin.fX) * plane.vectorNormal.fX +
                    (ppoint->fY - plane.vectorOrigin.fY) * plane.vectorNormal.fY +
                    (ppoint->fZ - plane.vectorOrigin.fZ) * plane.vectorNormal.fZ;
    return d <= 0.0f ? 1 : 0;
}
