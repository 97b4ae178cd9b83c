// The intercept search: for every fielder the earliest point of the predicted ball path he can
// reach (a binary search over path frames), with a bolder second search for infielders who may
// cut the ball off early; from these the closest fielder and the selected fielder's intercept.

#include "src/ai/AI.h"
#include "src/anim/Char.h"
#include "src/fielding/Fielder.h"
#include "src/fielding/FielderInternal.h"
#include "src/game/Ball.h"
#include "src/game/Player.h"

namespace
{
// Stands for no intercept found. Real frame counts must stay below it, so that the first fielder
// examined replaces it in the comparisons.
constexpr int _kNever = 9999;
// The window never starts before this path frame: the first frames are the ball leaving the bat.
constexpr int _kEarliestFrame = 20;

}  // namespace

// Narrows the window until lo and hi are a frame apart: a frame he can reach becomes hi, one he
// cannot becomes lo. This relies on later frames staying reachable once one is. On entry
// pVectorPos must hold the ball's position at iFrame, and it is overwritten by the search. With
// window 20 to 100 and iFrame 60, a travel time of 50 moves hi to 60 and tries 40; a travel time
// of 45 there moves lo to 40 and tries 50.
int _FindOptimalIntercept(int iRole, int iStart, int iEnd, Vector3_tVector* pVectorPos, int iFrame,
                          int bAggressive)
{
    Player_tPlayer* p = _FieldingPlayer(iRole);
    if (p == nullptr)
    {
        return _kNever;
    }
    // The bold search allows a longer reach and a generous buffer.
    const float fScale = bAggressive ? 1.5f : 1.0f;
    const float fBuffer = bAggressive ? 30.0f : iRole <= PLAYER_ROLE_SHORTSTOP ? 5.0f : 2.5f;
    int lo = iStart;
    int hi = iEnd;
    int f = iFrame;
    int iBest = _kNever;
    int iTravel = _kNever;
    while (hi - lo >= 2)
    {
        const int t = AI_Query_Catch_Time(p, PLAYER_URGENCY_HIGH, &p->pcharacter->vectorPosition,
                                          pVectorPos, fScale, fBuffer);
        if (t <= f || t == 0)
        {
            iTravel = t;
            iBest = f;
            hi = f;
        }
        else
        {
            lo = f;
        }
        f = (lo + hi) / 2;
        Ball_GetFuturePosition(pVectorPos, f);
    }
    // Nothing was reachable, or the window was too short to search. The last frame tried is stored
    // with its true travel time, so a travel time above the intercept time tells callers that he
    // comes too late.
    if (iBest == _kNever)
    {
        iBest = f;
        iTravel = AI_Query_Catch_Time(p, PLAYER_URGENCY_HIGH, &p->pcharacter->vectorPosition,
                                      pVectorPos, fScale, fBuffer);
    }
    p->vectorAttemptPosition = *pVectorPos;
    p->iAttemptTime = iBest;
    p->iAttemptTravelTime = iTravel;
    // The attempt fields hold the latest search, the intercept fields only the normal one. The
    // normal search also clears the last-ditch flag, so it has to run before the bold search that
    // may set it.
    if (!bAggressive)
    {
        p->vectorInterceptPosition = *pVectorPos;
        p->iInterceptTime = iBest;
        p->iInterceptTravelTime = iTravel;
        p->iLastDitchAttempt = 0;
    }
    else if (p->iAttemptTravelTime < p->iAttemptTime)
    {
        p->iLastDitchAttempt = 1;
    }
    return iBest;
}

int _IsAggressiveFielder(int eRole)
{
    const Player_tPlayer* p = _FieldingPlayer(eRole);
    // A fielder who already makes the normal intercept is turned away: time 60 with travel 50
    // returns 0, while time 60 with travel 70 goes on to the role test.
    if (p == nullptr || p->iInterceptTime >= p->iInterceptTravelTime ||
        Ball_ballGame.fSpeed < 20.0f)
    {
        return 0;
    }
    if (eRole < PLAYER_ROLE_FIRSTBASE || eRole > PLAYER_ROLE_SHORTSTOP)
    {
        return 0;
    }
    // The infielder's urgency plane: first base 6 .. shortstop 9.
    if (Ball_FramesTillEvent(BALL_PATHEVENT_FIRSTBASE + eRole - PLAYER_ROLE_FIRSTBASE) > 0)
    {
        return 1;
    }
    return Ball_PathData.iCurrentFrame < Ball_FramesTillEvent(BALL_PATHEVENT_LAND) ? 1 : 0;
}

// Refreshes each fielder's intercept and the shared tAiData summary. The window of path frames is
// set first, then each fielder is searched from the point of the path nearest to him.
void FielderAI_CalcClosestFielders()
{
    int iStart = Ball_FramesTillEvent(BALL_PATHEVENT_BELOW6);
    // A negative count, for an event already behind, becomes 0.
    iStart = iStart < 0 ? 0 : iStart;
    if (iStart + Ball_PathData.iCurrentFrame < _kEarliestFrame)
    {
        iStart = _kEarliestFrame;
    }
    int iEnd = Ball_FramesTillEvent(BALL_PATHEVENT_WALL);
    // With no wall ahead, or one too near the start, the whole valid path is used: start 20 and
    // wall 24 leave only 4 frames, so the wall is ignored.
    if (iEnd <= 0 || iEnd - iStart < 5)
    {
        iEnd = Ball_PathData.iValidFrames;
    }
    tAiData.iFramesTillClosestIntercept = _kNever;
    tAiData.iFramesTillSelectedIntercept = _kNever;
    tAiData.iFramesTillClosestTravel = _kNever;
    tAiData.iRoleClosest = PLAYER_ROLE_NULL;
    const Ball_tBall& ball = Ball_ballGame;
    // A held ball needs no search. The selected intercept stays at the never value, and both
    // vectors keep what an earlier call left in them.
    if (ball.eState == BALL_STATE_HELD && ball.pplayer != nullptr)
    {
        tAiData.iRoleClosest = ball.pplayer->iRole;
        tAiData.iFramesTillClosestIntercept = 0;
        tAiData.iFramesTillClosestTravel = 0;
        return;
    }
    Vector3_tVector a = {};
    Vector3_tVector b = {};
    Ball_GetFuturePosition(&a, iStart);
    Ball_GetFuturePosition(&b, iEnd);
    const float fDx = b.fX - a.fX;
    const float fDy = b.fY - a.fY;
    const float fLength2 = fDx * fDx + fDy * fDy;
    int iClosestTravel = _kNever;
    for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
    {
        Player_tPlayer* p = _FieldingPlayer(iRole);
        if (p == nullptr)
        {
            continue;
        }
        // The fielder's foot on the path's ground line.
        const Vector3_tVector& at = p->pcharacter->vectorPosition;
        // Left undivided so it can be compared with the squared length. For a path from (0, 0) to
        // (100, 0) and a fielder at (30, 40), s is 3000 of 10000 and the foot is (30, 0). A path
        // of no length takes the first branch, so the division is never by zero.
        const float s = (at.fX - a.fX) * fDx + (at.fY - a.fY) * fDy;
        Vector3_tVector point = a;
        int iFrame = iStart;
        if (s >= fLength2)
        {
            point = b;
            iFrame = iEnd;
        }
        else if (s > 0.0f)
        {
            point = {a.fX + fDx * s / fLength2, a.fY + fDy * s / fLength2, a.fZ};
            iFrame = Ball_FindTimeOnBallPath(&a, iStart, &b, iEnd, &point);
        }
        // The normal search overwrites point, and the bold one must start from the same position
        // to match iFrame.
        Vector3_tVector copy = point;
        const int n = _FindOptimalIntercept(iRole, iStart, iEnd, &point, iFrame, 0);
        if (_IsAggressiveFielder(iRole))
        {
            _FindOptimalIntercept(iRole, iStart, n, &copy, iFrame, 1);
        }
        if (iRole == Fielder_fielders.iSelectedFielderRole)
        {
            tAiData.iFramesTillSelectedIntercept = p->iInterceptTime;
            tAiData.vectorSelected = p->vectorAttemptPosition;
        }
        // Equal intercept times go to the shorter trip: at frame 80 for both, travel 60 beats 70.
        // If that is equal too, the lower role stays.
        if (p->iInterceptTime < tAiData.iFramesTillClosestIntercept ||
            (p->iInterceptTime == tAiData.iFramesTillClosestIntercept &&
             p->iInterceptTravelTime < iClosestTravel))
        {
            tAiData.iFramesTillClosestIntercept = p->iInterceptTime;
            tAiData.iRoleClosest = static_cast<int8_t>(iRole);
            tAiData.vectorClosest = p->vectorInterceptPosition;
            iClosestTravel = p->iInterceptTravelTime;
        }
        // Kept apart from the closest fielder, since the shortest trip may belong to someone else.
        if (p->iInterceptTravelTime < tAiData.iFramesTillClosestTravel)
        {
            tAiData.iFramesTillClosestTravel = p->iInterceptTravelTime;
        }
        // Must follow the searches, because the normal one clears this flag.
        if (p->iBadDive)
        {
            p->iLastDitchAttempt = 1;
        }
    }
    // With nobody selected, the closest fielder's result stands in for the selected one.
    if (Fielder_fielders.iSelectedFielderRole == PLAYER_ROLE_NULL)
    {
        tAiData.iFramesTillSelectedIntercept = tAiData.iFramesTillClosestIntercept;
        tAiData.vectorSelected = tAiData.vectorClosest;
    }
}
