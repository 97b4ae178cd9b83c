// The game ball's predicted path: up to 30 s of 1/60-s frames from a private copy of the ball,
// the near part computed with the stadium (at most 50 frames a call), the rest sketched
// without it, and the events found on the way.

#include <cmath>

#include "src/ai/AI.h"
#include "src/core/util/Event.h"
#include "src/fielding/Fielder.h"
#include "src/game/Ball.h"
#include "src/game/CollPlayfield.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"

// Zero-filled at start, so iAccurateFrames is 0 until a path is started; Ball_FillBallpath called
// without a ball takes that as no path and returns.
Ball_tPathAnnotated Ball_PathData = {};

namespace
{

// Each accurate frame spends one token: a call that starts at frame 1 computes frames 1 to 50 with
// the stadium and goes on fast from frame 51.
constexpr int _kTokens = 50;          // accurate frames per call
// Counted from the call's first frame, not from the landing: a call that starts at frame 1 can
// stop here at frame 302 at the earliest.
constexpr int _kFastAfterLand = 301;  // fast-pass frames drawn once the ball has landed

Ball_tBall _ballWork;  // the working copy; static, since a ball record is large

// A fast find fills only an empty event. An accurate find replaces a fast one but not an earlier
// accurate one, so the first accurate frame stands however often the condition holds later.
void _Record(int iEvent, int iFrame, const Vector3_tVector& p, bool bFast)
{
    Ball_tPathEvent& e = Ball_PathData.tEvents[iEvent];
    if (bFast ? e.iValid == 0 : e.iValid < 2)
    {
        e.iValid = bFast ? 1 : 2;
        e.iFrame = iFrame;
        e.vectorBallPosition = p;
    }
}

// The foul lines are the two axes, so fair ground is the quadrant where neither coordinate is
// negative, the lines included.
bool _IsFair(const Vector3_tVector& p)
{
    return p.fX >= 0.0f && p.fY >= 0.0f;
}

// One predicted frame.
void _ComputeBallpathSlot(int f, int* piTokens, bool bFast, int boolBatHit)
{
    Ball_tBall& ball = _ballWork;
    const Vector3_tVector& p = ball.vectorPosition;
    bool bCollisions = !bFast;
    // A path not started by the bat skips the stadium while a pitch is delivered or in flight,
    // even in the accurate pass; its landing can then come only from the height check at the end.
    if (!boolBatHit &&
        (Game_game.iState == GAME_STATE_DELIVER || Game_game.iState == GAME_STATE_PITCH))
    {
        bCollisions = false;
    }
    // Nothing to meet in the air over fair ground within 250 ft.
    if (p.fZ > 2.0f && p.fX > 0.0f && p.fY > 0.0f && p.fX * p.fX + p.fY * p.fY < 62500.0f)
    {
        // 62500 is 250 squared: a ball over (150, 150) gives 45000 and skips the test, one over
        // (200, 200) gives 80000 and keeps it.
        bCollisions = false;
    }
    if (!bFast)
    {
        // Spent even when the collision test was skipped, so the budget counts frames and not
        // tests.
        --*piTokens;
    }
    const int iSurface =
        Ball_UpdateMotion(&ball, Ball_PathData.iParamKnuckle, Ball_PathData.iParamWind,
                          bCollisions ? 1 : 0, 1, Ball_PathData.iParamBat);
    Ball_PathData.atFrameData[f].vectorPosition = ball.vectorPosition;
    // Read after the step, so the two height events need a ball that is no longer rising; a ball
    // just off the bat below 4 ft records neither.
    const bool bDescending = ball.vectorVelocity.fZ <= 0.0f;
    if (bDescending && ball.vectorPosition.fZ < 4.0f)
    {
        _Record(BALL_PATHEVENT_BELOW4, f, ball.vectorPosition, bFast);
    }
    if (bDescending && ball.vectorPosition.fZ < 6.0f)
    {
        _Record(BALL_PATHEVENT_BELOW6, f, ball.vectorPosition, bFast);
    }
    // A step without the collision test answers 0 instead of a touched surface, which is why the
    // fast pass has to find its landing by height below.
    switch (iSurface)
    {
    case COLL_SURFACETYPE_DIRT:
    case COLL_SURFACETYPE_GRASS: _Record(BALL_PATHEVENT_LAND, f, ball.vectorPosition, bFast); break;
    case COLL_SURFACETYPE_HOMERUN:
        _Record(BALL_PATHEVENT_HOMERUN, f, ball.vectorPosition, bFast);
        break;
    case COLL_SURFACETYPE_BRICK:
    case COLL_SURFACETYPE_FENCE:
    case COLL_SURFACETYPE_PAD:
    case COLL_SURFACETYPE_IVY: _Record(BALL_PATHEVENT_WALL, f, ball.vectorPosition, bFast); break;
    default: break;
    }
    // With no ground to stop it, a fast-pass ball simply sinks; passing 2 ft below the field
    // stands for its landing, and it keeps falling.
    if (ball.vectorPosition.fZ < -2.0f)
    {
        if (!bFast)
        {
            // Fallen through the ground: bounced back up, or stopped once slow.
            Vector3_tVector v = {0.65f * ball.vectorVelocity.fX, 0.65f * ball.vectorVelocity.fY,
                                 std::fabs(0.65f * ball.vectorVelocity.fZ)};
            // The downward speed is turned upward and all three parts are damped: (20, 0, -30)
            // becomes (13, 0, 19.5), still above the 5 ft/s at which the ball is stopped.
            Ball_SetVelocity(&ball, &v, 1);
            if (ball.fSpeed < 5.0f)
            {
                v = {0.0f, 0.0f, 0.0f};
                Ball_SetVelocity(&ball, &v, 0);
            }
        }
        _Record(BALL_PATHEVENT_LAND, f, ball.vectorPosition, bFast);
        _Record(BALL_PATHEVENT_BELOW4, f, ball.vectorPosition, bFast);
        _Record(BALL_PATHEVENT_BELOW6, f, ball.vectorPosition, bFast);
    }
}

// Whether the path's "calculated" event has gone out since the path was started.
bool _bHitPathPublished = false;

}  // namespace

// With a ball it starts a new path at frame 1; with null it resumes from tBallStored at
// iAccurateFrames. Each call first pushes the accurate part further, then redraws the rest fast,
// so sketched positions and events are replaced by accurate ones over successive calls.
void Ball_FillBallpath(const Ball_tBall* pball, int iKnuckle, int iWind, int iBat)
{
    if (Game_game.iState == GAME_STATE_DELIVER ||
        (Game_game.iState == GAME_STATE_PITCH && Game_game.iStateFrame <= 0))
    {
        return;
    }
    Ball_tPathAnnotated& path = Ball_PathData;
    int f;
    if (pball != nullptr)
    {
        if (iBat)
        {
            tAiData.iFramesSinceHit = 0;
        }
        for (Ball_tPathEvent& e : path.tEvents)
        {
            e = {};
        }
        _bHitPathPublished = false;
        path.iParamKnuckle = iKnuckle;
        path.iParamWind = iWind;
        path.iParamBat = iBat;
        path.iCurrentFrame = 0;
        // Frame 0 is the ball's present position, so one frame is already accurate and valid
        // before the loop begins.
        path.iAccurateFrames = 1;
        path.iValidFrames = 1;
        path.atFrameData[0].vectorPosition = pball->vectorPosition;
        _ballWork = *pball;
        path.tBallStored = *pball;
        AI_SetUrgencyPlanes();
        f = 1;
    }
    else
    {
        f = path.iAccurateFrames;
        if (f < 1 || f > BALL_PATH_FRAMES)
        {
            return;  // no path started yet
        }
        _ballWork = path.tBallStored;
    }
    int iTokens = _kTokens;
    bool bFast = false;
    bool bEnded = false;
    const int iStart = f;
    // The order must match the events from BALL_PATHEVENT_FIRSTBASE on, since the same index k
    // picks both the role and the event.
    static constexpr int aiPlaneRoles[4] = {PLAYER_ROLE_FIRSTBASE, PLAYER_ROLE_SECONDBASE,
                                            PLAYER_ROLE_THIRDBASE, PLAYER_ROLE_SHORTSTOP};
    for (; f < BALL_PATH_FRAMES; ++f)
    {
        const Vector3_tVector& p = _ballWork.vectorPosition;
        // The state is saved before the first fast step. The next call must resume from the last
        // accurate ball, and fast steps do not move iAccurateFrames.
        if (iTokens <= 0 && !bFast)
        {
            path.tBallStored = _ballWork;
            bFast = true;
        }
        // A pitch, or a ball that has hit the batter, needs no path beyond 10 ft behind the plate
        // on either axis.
        if (!path.iParamBat &&
            (Game_game.iState == GAME_STATE_PITCH || Ball_ballGame.boolPitchHitBatter) &&
            (p.fX < -10.0f || p.fY < -10.0f))
        {
            bEnded = true;
            break;
        }
        // A throw's path ends 105 frames after the ball's time to the target base: with a time of
        // 60 and the present at frame 0, the first frame that stops it is 166. The range check
        // guards the index when there is no valid target base.
        if ((Game_game.iState == GAME_STATE_THROWN || Game_game.iState == GAME_STATE_PICKOFF) &&
            Game_game.iStateChangeRequest != GAME_STATE_LOOSEBALL)
        {
            const int iBase = Fielder_fielders.iThrowTargetBase;
            if (iBase >= 0 && iBase < 6 &&
                tAiData.iBallTimeToBase[iBase] + 105 < path.iCurrentFrame + f)
            {
                bEnded = true;
                break;
            }
        }
        // The event stays recorded, so later calls stop here on their first pass. Clearing bFast
        // lets the code after the loop store this point as the accurate end.
        if (path.tEvents[BALL_PATHEVENT_HOMERUN].iValid != 0)
        {
            bEnded = true;
            bFast = false;
            break;
        }
        if (p.fZ < 6.5f && path.tEvents[BALL_PATHEVENT_LAND].iValid != 0)
        {
            if (bFast)
            {
                if (f - iStart >= _kFastAfterLand)
                {
                    break;
                }
            }
            else if (path.tEvents[BALL_PATHEVENT_LAND].iValid == 2 &&
                     (p.fZ < -2.0f || (_ballWork.fSpeed < 3.0f && p.fZ < 5.0f)))
            {
                bEnded = true;
                break;
            }
        }
        int iCrossed = 0;
        if (path.iParamBat)
        {
            // Tested on the position reached so far, numbered with the frame about to come.
            Ball_tPathEvent& apex = path.tEvents[BALL_PATHEVENT_APEX];
            // Keeps the highest position so far, marked 1 in either pass; it carries over from
            // call to call until a new path clears the events.
            if (apex.iValid == 0 || p.fZ > apex.vectorBallPosition.fZ)
            {
                apex.iValid = 1;
                apex.iFrame = f;
                apex.vectorBallPosition = p;
            }
            for (int k = 0; k < 4; ++k)
            {
                const Ball_tPathEvent& e = path.tEvents[BALL_PATHEVENT_FIRSTBASE + k];
                // The same test as in _Record, so the plane is not queried for a crossing that
                // would not be stored.
                if ((bFast ? e.iValid == 0 : e.iValid < 2) &&
                    AI_QueryUrgencyPlaneCross(aiPlaneRoles[k], &p))
                {
                    iCrossed |= 1 << k;
                }
            }
        }
        _ComputeBallpathSlot(f, &iTokens, bFast, path.iParamBat);
        for (int k = 0; k < 4; ++k)
        {
            // A plane crossed takes the position of the frame just computed.
            if (iCrossed & (1 << k))
            {
                _Record(BALL_PATHEVENT_FIRSTBASE + k, f, _ballWork.vectorPosition, bFast);
            }
        }
        if (!bFast)
        {
            path.iAccurateFrames = f + 1;
        }
    }
    // Reached still accurate only if the path finished or filled up within the token budget, or a
    // home run ended it; otherwise the state was already saved at the switch to the fast pass.
    if (!bFast)
    {
        path.iAccurateFrames = f;
        path.tBallStored = _ballWork;
        // Said once a hit at least: a prediction finished within the contact frame, or on the
        // first frame of a later pass, would otherwise never be announced to its listeners.
        if ((Game_game.iState == GAME_STATE_HITINAIR ||
             Game_game.iState == GAME_STATE_HITONGROUND) &&
            (f > iStart || !_bHitPathPublished) && !Ball_ballGame.boolHitBallTouchedWhileFair)
        {
            _bHitPathPublished = true;
            Event_Publish(EVENT_TYPE_hitBallPathCalculated, 0, 0);
        }
    }
    // An ended path is cut at f, dropping frames sketched earlier beyond it. A path that merely
    // stopped can only grow, so positions from an earlier, longer sketch stay readable.
    if (bEnded)
    {
        path.iValidFrames = f;
    }
    else if (f > path.iValidFrames)
    {
        path.iValidFrames = f;
    }
}

// An event already passed gives a negative count: frame 40 seen from frame 43 is -3. A result of
// -1 can therefore also mean one frame ago.
int Ball_FramesTillEvent(int iEvent)
{
    if (iEvent < 0 || iEvent >= BALL_PATH_EVENTS || Ball_PathData.tEvents[iEvent].iValid == 0)
    {
        return -1;
    }
    return Ball_PathData.tEvents[iEvent].iFrame - Ball_PathData.iCurrentFrame;
}

void Ball_GetFuturePosition(Vector3_tVector* pout, int iFrames)
{
    const Ball_tPathAnnotated& path = Ball_PathData;
    const int g = path.iCurrentFrame + iFrames;
    const int iValid = path.iValidFrames < BALL_PATH_FRAMES ? path.iValidFrames : BALL_PATH_FRAMES;
    if (g < 0)
    {
        *pout = Ball_ballGame.vectorPosition;
    }
    else if (g < iValid)
    {
        *pout = path.atFrameData[g].vectorPosition;
    }
    else if (path.iCurrentFrame < iValid && iValid > 0)
    {
        *pout = path.atFrameData[iValid - 1].vectorPosition;
    }
    else
    {
        *pout = Ball_ballGame.vectorPosition;
    }
}

// Offsets count from the present, and the two end positions serve only to tell the direction of
// travel. If the target is first reached at offset 13 in a bracket of 0 to 40, the middles run 20,
// 10, 15, 12, 13, 12 and the answer is 12, the last frame before it.
int Ball_FindTimeOnBallPath(const Vector3_tVector* pstart, int iStart, const Vector3_tVector* pend,
                            int iEnd, const Vector3_tVector* ptarget)
{
    // A coordinate that does not change counts as falling and is compared with <=.
    const bool bXRising = pend->fX > pstart->fX;
    const bool bYRising = pend->fY > pstart->fY;
    int iMid = (iStart + iEnd) / 2;
    if (iMid == 0)
    {
        return 0;
    }
    // Each pass halves the bracket, so this ends well within the bound; the bound guards
    // against a bracket that a caller handed in reversed.
    for (int iPass = 0; iPass < 64; ++iPass)
    {
        Vector3_tVector p;
        Ball_GetFuturePosition(&p, iMid);
        const bool bX = bXRising ? p.fX >= ptarget->fX : p.fX <= ptarget->fX;
        const bool bY = bYRising ? p.fY >= ptarget->fY : p.fY <= ptarget->fY;
        if (bX && bY)
        {
            iEnd = iMid;
        }
        else
        {
            iStart = iMid;
        }
        const int iNext = (iStart + iEnd) / 2;
        if (iNext == iMid)
        {
            break;
        }
        iMid = iNext;
    }
    return iMid;
}

int Ball_IsHitObviouslyFoul()
{
    const Ball_tPathEvent& land = Ball_PathData.tEvents[BALL_PATHEVENT_LAND];
    // Any recorded landing counts, sketched or accurate, if it lies more than 25 ft outside a foul
    // line.
    if (land.iValid != 0 &&
        (land.vectorBallPosition.fX < -25.0f || land.vectorBallPosition.fY < -25.0f))
    {
        return 1;
    }
    // Without such a landing the launch yaw decides: -15 and 105 degrees, 15 degrees outside the
    // fair wedge of 0 to 90.
    return Ball_ballGame.fHitYaw <= -0.2617994f || Ball_ballGame.fHitYaw >= 1.8325957f ? 1 : 0;
}

// Needs both events. The path stops at the home run, so the landing must have been recorded by
// then, usually by a sketch that flew on through the walls.
int Coll_IsBLCHomeRun()
{
    const Ball_tPathEvent& hr = Ball_PathData.tEvents[BALL_PATHEVENT_HOMERUN];
    const Ball_tPathEvent& land = Ball_PathData.tEvents[BALL_PATHEVENT_LAND];
    return hr.iValid != 0 && land.iValid != 0 && hr.iFrame <= land.iFrame &&
                   _IsFair(hr.vectorBallPosition)
               ? 1
               : 0;
}

int Coll_WillBeDefiniteHomeRun(float fMinimumHeight)
{
    if (!Coll_IsBLCHomeRun())
    {
        return 0;
    }
    const Vector3_tVector& p = Ball_PathData.tEvents[BALL_PATHEVENT_HOMERUN].vectorBallPosition;
    // Ground distance plus remaining height must reach 400 ft: (250, 250) at 60 ft gives about 414
    // and passes, at 40 ft about 394 and fails.
    return p.fZ >= fMinimumHeight && std::hypot(p.fX, p.fY) + p.fZ >= 400.0f ? 1 : 0;
}

// The reverse order of Coll_IsBLCHomeRun. Equal frames satisfy both, so a caller that asks both
// must choose which goes first.
int Coll_BallHitGroundRuleDouble()
{
    const Ball_tPathEvent& hr = Ball_PathData.tEvents[BALL_PATHEVENT_HOMERUN];
    const Ball_tPathEvent& land = Ball_PathData.tEvents[BALL_PATHEVENT_LAND];
    return hr.iValid != 0 && land.iValid != 0 && hr.iFrame >= land.iFrame &&
                   _IsFair(hr.vectorBallPosition)
               ? 1
               : 0;
}

int Coll_BallHitHitWall()
{
    const Ball_tPathEvent& wall = Ball_PathData.tEvents[BALL_PATHEVENT_WALL];
    const Ball_tPathEvent& land = Ball_PathData.tEvents[BALL_PATHEVENT_LAND];
    return wall.iValid != 0 && land.iValid != 0 && wall.iFrame <= land.iFrame &&
                   _IsFair(wall.vectorBallPosition)
               ? 1
               : 0;
}

// The counterpart of Coll_BallHitHitWall for a ball that lands first; here too equal frames
// satisfy both.
int Coll_BallHitBouncedAndHitWall()
{
    const Ball_tPathEvent& wall = Ball_PathData.tEvents[BALL_PATHEVENT_WALL];
    const Ball_tPathEvent& land = Ball_PathData.tEvents[BALL_PATHEVENT_LAND];
    return wall.iValid != 0 && land.iValid != 0 && wall.iFrame >= land.iFrame &&
                   _IsFair(wall.vectorBallPosition)
               ? 1
               : 0;
}
