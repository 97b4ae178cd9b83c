// The running decision of every step of a live ball, its guarded orders and tests, and the
// questions of the base coaches and the runners' slides. Everything is judged by the frame
// counts the timing model cached for the frame (tAiData, each player's iFramesToBase).

#include <cmath>

#include "src/ai/AI.h"
#include "src/ai/AIInternal.h"
#include "src/ai/BaseRunnerAI.h"
#include "src/anim/Char.h"
#include "src/anim/SpecialFrames.h"
#include "src/core/input/Con.h"
#include "src/fielding/Fielder.h"
#include "src/game/Ball.h"
#include "src/game/BaseRunner.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/game/Team.h"

namespace
{
// The bases a runner record may name and the time tables may be read at.
bool _TableBase(int iBase)
{
    return iBase >= BASE_NULL && iBase <= BASE_HOME;
}

const Vector3_tVector& _BasePosition(int iBase)
{
    return Base_avectorBasePositions[iBase];
}

bool _RecordSound(const BaseRunner_tBaseRunner* r)
{
    return _TableBase(r->eOnBase) && _TableBase(r->eAwardedBase) && _TableBase(r->ePreviousBase) &&
           _TableBase(r->eRunTargetBase);
}

bool _HumanSide(const Team_tTeam* pteam)
{
    return pteam != nullptr && pteam->poptions != nullptr &&
           pteam->poptions->eUserType == BTN_USERTYPE_HUMAN;
}

// Nobody selected counts as an infielder.
bool _NoneOrInfielderSelected()
{
    return Fielder_fielders.iSelectedFielderRole < PLAYER_ROLE_LEFTFIELD;
}

bool _SelectedOnPopUp()
{
    const int iRole = Fielder_fielders.iSelectedFielderRole;
    if (iRole < PLAYER_ROLE_PITCHER || iRole > PLAYER_ROLE_RIGHTFIELD)
    {
        return false;
    }
    const Player_tPlayer* p = Player_applayer[iRole];
    return p != nullptr && p->pfielder != nullptr &&
           p->pfielder->eSelectedFielderMode == FIELDER_SELECTEDFIELDERMODE_POPUP;
}

const Vector3_tVector& _At(const Player_tPlayer* p)
{
    return p->pcharacter->vectorPosition;
}

// Another live runner (roles 9..12) standing on the base; none stands on NULL.
bool _BaseTakenByOther(const Player_tPlayer* p, int iBase)
{
    if (iBase == BASE_NULL)
    {
        return false;
    }
    for (int iRole = PLAYER_ROLE_BATTER; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
    {
        const Player_tPlayer* q = Player_applayer[iRole];
        if (q != nullptr && q != p && q->pbaserunner != nullptr && Player_GetState(q) != 0 &&
            q->pbaserunner->eOnBase == iBase)
        {
            return true;
        }
    }
    return false;
}

// Frames the runner takes to play an animation at his speed; a speed of 0 (or a corrupt one)
// saturates instead of dividing, and an animation whose length is unknown costs nothing.
int _AnimFrames(Motion_eAnim eAnim, float fSpeed)
{
    float fSeconds = SpecialFrames_f32MotionQueryGetLengthSeconds(eAnim);
    if (!(fSeconds > 0.0f))
    {
        fSeconds = 0.0f;
    }
    if (!(fSpeed > 0.0f))
    {
        return AI_NEVER_FRAMES;
    }
    const float fFrames = 60.0f * fSeconds / fSpeed;
    return fFrames < static_cast<float>(AI_NEVER_FRAMES) ? static_cast<int>(fFrames)
                                                         : AI_NEVER_FRAMES;
}

// The location along the base path reduced by whole bases until it is at most 1.0; computed,
// not looped, so a corrupt value cannot hang the frame (a non-number reads as a full base).
float _PathRemainder(float fLocation)
{
    if (!std::isfinite(fLocation))
    {
        return 1.0f;
    }
    if (fLocation <= 1.0f)
    {
        return fLocation;
    }
    return fLocation - std::ceil(fLocation - 1.0f);
}

bool _BatterRunnerOut()
{
    const Player_tPlayer* p = Player_applayer[PLAYER_ROLE_BATTER];
    return p != nullptr && p->pbaserunner != nullptr && p->pbaserunner->boolOut;
}

void _Forward(Player_tPlayer* p)
{
    BaseRunnerAI_SendForward(p);
}

void _Back(Player_tPlayer* p)
{
    BaseRunnerAI_SendBack(p, 0);
}

// Hold unless he is already on his way back to the base.
void _HoldUnlessReturning(Player_tPlayer* p, int iBase)
{
    if (p->pbaserunner->eSentToBase != iBase)
    {
        BaseRunner_Hold(p);
    }
}

// FIELDED, THROWN, and a fly nobody will catch.
void _Fielded(Player_tPlayer* p)
{
    const BaseRunner_tBaseRunner* r = p->pbaserunner;
    if (BaseRunner_RunnerIsForced(p))
    {
        _Forward(p);
        return;
    }
    if (r->eForcedBase == r->ePreviousBase)
    {
        _Back(p);
        return;
    }
    if (BaseRunnerAI_AdvanceOnGrounderPossible(p))
    {
        if (Game_game.iPreviousState == GAME_STATE_PICKOFF)
        {
            return;
        }
        // A human side's runner is never started off his base by the automatic running.
        if (!(_HumanSide(p->pteam) && r->eOnBase != BASE_NULL))
        {
            _Forward(p);
            return;
        }
    }
    _Back(p);
}

// LOOSEBALL, and HITONGROUND with fewer than two outs.
void _LooseBall(Player_tPlayer* p)
{
    const BaseRunner_tBaseRunner* r = p->pbaserunner;
    if (BaseRunner_RunnerIsForced(p) || BaseRunnerAI_AdvanceOnGrounderPossible(p))
    {
        _Forward(p);
        return;
    }
    if (Ball_ballGame.fXYSpeed < 30.0f && Game_game.iPreviousState != GAME_STATE_PITCH)
    {
        _Back(p);
        return;
    }
    const int iPrevious = r->ePreviousBase;
    if (_NoneOrInfielderSelected() && tAiData.iFramesTillClosestIntercept < 50 &&
        tAiData.iBallTimeToBase[iPrevious] < p->iFramesToBase[iPrevious] + 20)
    {
        _Back(p);
        return;
    }
    if (_AiGroundDistance(tAiData.vectorClosest, _At(p)) < 30.0f)
    {
        _Back(p);
        return;
    }
    if (_NoneOrInfielderSelected() && Ball_ballGame.fXYDistanceFromHome < 150.0f &&
        Game_game.iState == GAME_STATE_HITONGROUND)
    {
        _HoldUnlessReturning(p, iPrevious);
        return;
    }
    _Forward(p);
}

void _HitInAir(Player_tPlayer* p)
{
    BaseRunner_tBaseRunner* r = p->pbaserunner;
    if (_BatterRunnerOut() || Ball_IsHitObviouslyFoul())
    {
        BaseRunnerAI_SendBack(p, 1);
        return;
    }
    if (Game_game.iOuts == 2)
    {
        _Forward(p);
        return;
    }
    if (Game_game.fStateTime < 0.2f)
    {
        const Motion_eMotion eMotion = p->pcharacter->eMotion;
        if (eMotion == Mot_motion_BR_LeadOffLoop || eMotion == Mot_motion_BR_LeadoffMoves ||
            eMotion == Mot_motion_BR_Leadoff_Step)
        {
            BaseRunner_Hold(p);
            return;
        }
    }
    const int iLanding = Ball_FramesTillEvent(0);
    if (tAiData.iFramesTillClosestIntercept - 5 >= iLanding)
    {
        _Fielded(p);  // the ball comes down before anyone gets to it
        return;
    }
    const int p0 = r->ePreviousBase;
    // Tag up when he can beat the throw to the next base after the catch, unless the ball
    // leaves the park first.
    if (p0 == BASE_SECOND || p0 == BASE_THIRD)
    {
        const int T = AI_Query_Move(p, PLAYER_URGENCY_HIGH, &_BasePosition(p0),
                                    &_BasePosition(p0 + 1), p0 + 1, 1.0f, 3.0f, 0.0f, 0);
        if (T < tAiData.iBallTimeToBase[p0 + 1] + 35 - iLanding)
        {
            const int iHomeRun = Ball_FramesTillEvent(1);
            if (!(iHomeRun > 0 && iHomeRun <= iLanding))
            {
                BaseRunnerAI_SendBack(p, 1);
                return;
            }
        }
    }
    if (_AiGroundDistance(tAiData.vectorClosest, _BasePosition(p0)) < 30.0f)
    {
        _Back(p);
        return;
    }
    // His frames back count the turn he has to make first: held facing on, or leading off. A
    // runner who cannot move (a corrupt speed) stays where he is.
    const float fSpeed = r->fSpeed;
    if (!(fSpeed > 0.0f))
    {
        BaseRunner_Hold(p);
        return;
    }
    int iTurn = 0;
    if (r->eState == BASERUNNER_STATE_HOLD || r->eRunTargetBase == BASE_NULL)
    {
        iTurn = _AnimFrames(Mot_anim_rnturn180torun, fSpeed) +
                _AnimFrames(Mot_anim_rnholdrunl, fSpeed) + 10;
    }
    else if (p->pcharacter->eMotion == Mot_motion_BR_LeadOffLoop)
    {
        iTurn = _AnimFrames(Mot_anim_rnturn180torun, fSpeed) +
                _AnimFrames(Mot_anim_rlturnr90run, fSpeed) + 10;
    }
    const int iBallBack = tAiData.iBallTimeToBase[p0];
    const int iRunBack = p->iFramesToBase[p0] + iTurn;
    if (iBallBack < iRunBack + 20)
    {
        if (iRunBack + 5 < iBallBack && r->eSentToBase != p0)
        {
            BaseRunner_Hold(p);
        }
        else
        {
            _Back(p);
        }
        return;
    }
    const Ball_tPathEvent& landing = Ball_PathData.tEvents[0];
    if (landing.iValid &&
        std::hypot(landing.vectorBallPosition.fX, landing.vectorBallPosition.fY) < 175.0f &&
        (Ball_ballGame.vectorPosition.fZ >= 20.0f || _SelectedOnPopUp()))
    {
        _Back(p);
        return;
    }
    if (_NoneOrInfielderSelected() && Ball_ballGame.fXYDistanceFromHome < 170.0f)
    {
        _HoldUnlessReturning(p, p0);
        return;
    }
    if (r->eSentToBase == p0)
    {
        return;
    }
    // Part of the way: as far as half his spare frames allow, never past 0.7 of the path. A
    // runner still running on must turn as a held one does before he can run back: his spare
    // frames count that turn too, or he goes on until the catch leaves him too far off to get
    // back.
    int iRunBackFromRun = iRunBack;
    if (iTurn == 0 && r->eState == BASERUNNER_STATE_RUN && r->eRunTargetBase > p0)
    {
        iRunBackFromRun += _AnimFrames(Mot_anim_rnturn180torun, fSpeed) +
                           _AnimFrames(Mot_anim_rnholdrunl, fSpeed) + 10;
    }
    const int M = iBallBack - iRunBackFromRun;
    const int H = (M - 15) / 2;
    if (H > 0 && _PathRemainder(r->fBasePathLocation) < 0.7f)
    {
        _Forward(p);
    }
    else
    {
        BaseRunner_Hold(p);
    }
}
}  // namespace

void BaseRunnerAI_SendForward(Player_tPlayer* pplayer)
{
    const BaseRunner_tBaseRunner* r = pplayer->pbaserunner;
    if (_BaseTakenByOther(pplayer, r->ePreviousBase + 1))
    {
        return;
    }
    const int t = r->eRunTargetBase;
    if (t >= BASE_FIRST && t <= BASE_THIRD && Team_IsComputer(pplayer->pteam))
    {
        // The extra base when he beats the ball there by 20 frames.
        const int T = pplayer->iFramesToBase[t] +
                      AI_Query_Move(pplayer, PLAYER_URGENCY_HIGH, &_BasePosition(t),
                                    &_BasePosition(t + 1), BASE_NULL, 1.0f, 2.0f, 0.0f, 0);
        if (T + 20 < tAiData.iBallTimeToBase[t + 1])
        {
            BaseRunner_SendBase(pplayer, t + 1);
            return;
        }
    }
    BaseRunner_SendForward(pplayer);
}

void BaseRunnerAI_SendBack(Player_tPlayer* pplayer, int a_bForced)
{
    if (!a_bForced && _BaseTakenByOther(pplayer, pplayer->pbaserunner->ePreviousBase))
    {
        return;
    }
    BaseRunner_SendBack(pplayer);
}

int BaseRunnerAI_CheckRunnerSpacing(Player_tPlayer* pplayer)
{
    const BaseRunner_tBaseRunner* r = pplayer->pbaserunner;
    const int iFirst =
        pplayer->iRole < PLAYER_ROLE_BATTER ? PLAYER_ROLE_RUNNERONFIRST : pplayer->iRole + 1;
    for (int iRole = iFirst; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
    {
        const Player_tPlayer* q = Player_applayer[iRole];
        if (q == nullptr || q->pbaserunner == nullptr || Player_GetState(q) != CHAR_STATE_BASERUN)
        {
            continue;
        }
        const BaseRunner_tBaseRunner* rq = q->pbaserunner;
        if (!(rq->fBasePathLocation - r->fBasePathLocation <= 1.0f) ||
            r->eRunTargetBase >= BASE_HOME)
        {
            continue;
        }
        if ((r->eOnBase != BASE_NULL && rq->eSentToBase == r->eOnBase + 1) ||
            r->iAdvanceBase == rq->eRunTargetBase ||
            (r->iAdvanceBase == rq->eOnBase && rq->eRunTargetBase == BASE_NULL))
        {
            return 0;
        }
    }
    return 1;
}

int BaseRunnerAI_AdvanceOnGrounderPossible(Player_tPlayer* pplayer)
{
    const BaseRunner_tBaseRunner* r = pplayer->pbaserunner;
    if (!BaseRunnerAI_CheckRunnerSpacing(pplayer))
    {
        return 0;
    }
    const int b = r->eAwardedBase != BASE_NULL ? r->eAwardedBase : r->eOnBase;
    if (b == BASE_HOME)
    {
        return 1;
    }
    if (!_TableBase(b))
    {
        return 0;
    }
    int iNext = BASE_NULL;
    int iBack = BASE_NULL;
    if (b != BASE_NULL)
    {
        iNext = b + 1;
        iBack = b;
        if (Ball_ballGame.eState == BALL_STATE_HELD &&
            _AiGroundDistance(Ball_ballGame.vectorPosition, _At(pplayer)) < 30.0f)
        {
            return 0;
        }
    }
    else
    {
        const float x = r->fBasePathLocation;
        if (x < 1.0f)
        {
            iNext = BASE_FIRST;
            iBack = BASE_HOME;
        }
        else if (x < 2.0f)
        {
            iNext = BASE_SECOND;
            iBack = BASE_FIRST;
        }
        else if (x < 3.0f)
        {
            iNext = BASE_THIRD;
            iBack = BASE_SECOND;
        }
        else if (x < 4.0f)
        {
            iNext = BASE_HOME;
            iBack = BASE_THIRD;
        }
        else
        {
            return 0;  // also a location that is not a number
        }
    }
    const int iBonus = iNext == r->eRunTargetBase ? 25 : 0;
    const bool bFielded =
        Game_game.iState == GAME_STATE_FIELDED || Game_game.iState == GAME_STATE_THROWN;
    const int iMargin =
        bFielded && b != BASE_NULL && Ball_ballGame.fXYDistanceFromHome < 130.0f ? 40 : 10;
    if (iMargin + pplayer->iFramesToBase[iNext] - iBonus < tAiData.iBallTimeToBase[iNext] + 15)
    {
        return 1;
    }
    if (b != BASE_NULL)
    {
        return 0;
    }
    // Between bases he goes on when the ball would beat him back by more than 25 frames.
    return tAiData.iBallTimeToBase[iBack] + 25 < pplayer->iFramesToBase[iBack] + iBonus ? 1 : 0;
}

void BaseRunnerAI_SendRunner(Player_tPlayer* pplayer)
{
    if (pplayer == nullptr || pplayer->pbaserunner == nullptr || pplayer->pcharacter == nullptr ||
        pplayer->pteam == nullptr)
    {
        return;
    }
    BaseRunner_tBaseRunner* r = pplayer->pbaserunner;
    const bool bHuman = _HumanSide(pplayer->pteam);
    if (bHuman && pplayer->pteam->bHumanInputThisPlay)
    {
        return;
    }
    if (!_RecordSound(r))
    {
        BaseRunner_Hold(pplayer);
        return;
    }
    if (pplayer->iRole == PLAYER_ROLE_BATTER && r->ePreviousBase == BASE_NULL)
    {
        return;  // the batter-runner runs out his hit to first first
    }
    if (bHuman && pplayer->iRole >= PLAYER_ROLE_BATTER &&
        pplayer->iRole <= PLAYER_ROLE_RUNNERONTHIRD &&
        r->ePreviousBase > pplayer->iRole - PLAYER_ROLE_BATTER)
    {
        // Automatic running never takes a human side's runner more than one base.
        BaseRunnerAI_SendBack(pplayer, 1);
        return;
    }
    switch (Game_game.iState)
    {
    case GAME_STATE_HITINAIR: _HitInAir(pplayer); break;
    case GAME_STATE_FIELDED:
    case GAME_STATE_THROWN: _Fielded(pplayer); break;
    case GAME_STATE_HITONGROUND:
        if (Game_game.iOuts == 2)
        {
            _Forward(pplayer);
        }
        else
        {
            _LooseBall(pplayer);
        }
        break;
    case GAME_STATE_LOOSEBALL: _LooseBall(pplayer); break;
    default: break;
    }
}

int BaseRunnerAI_ShouldSendRunner(Player_tPlayer* pplayer, Base_enumBase eDestination)
{
    if (pplayer == nullptr || pplayer->pbaserunner == nullptr || !_TableBase(eDestination))
    {
        return 0;
    }
    const BaseRunner_tBaseRunner* r = pplayer->pbaserunner;
    const bool bBeatsBall =
        pplayer->iFramesToBase[eDestination] < tAiData.iBallTimeToBase[eDestination];
    switch (Game_game.iState)
    {
    case GAME_STATE_FIELDED:
    case GAME_STATE_THROWN:
        if (r->eForcedBase == r->ePreviousBase)
        {
            return 0;
        }
        return BaseRunnerAI_CheckRunnerSpacing(pplayer) && bBeatsBall ? 1 : 0;
    case GAME_STATE_LOOSEBALL:
    case GAME_STATE_HITONGROUND:
        return BaseRunnerAI_CheckRunnerSpacing(pplayer) && bBeatsBall ? 1 : 0;
    case GAME_STATE_HITINAIR:
        if (_BatterRunnerOut() || Ball_IsHitObviouslyFoul())
        {
            return 0;
        }
        if (Game_game.iOuts == 2)
        {
            return 1;
        }
        return Ball_FramesTillEvent(0) < tAiData.iFramesTillClosestTravel - 20 ? 1 : 0;
    default: return 0;
    }
}

int BaseRunnerAI_PotentialClosePlayAtBase(Player_tPlayer* pplayer, int iBase)
{
    if (!_TableBase(iBase))
    {
        return 0;
    }
    const float d = Vector3_Distance(&Ball_ballGame.vectorPosition, &_BasePosition(iBase));
    const int iState = Game_game.iState;
    switch (iState)
    {
    case GAME_STATE_SIGNALS:
    case GAME_STATE_SET:
    case GAME_STATE_DELIVER:
    case GAME_STATE_PITCH:
    case GAME_STATE_PITCHCATCH:
    case GAME_STATE_FIELDED:
    case GAME_STATE_THROWN:
        if (d < 90.0f)
        {
            return 1;
        }
        break;
    default: break;
    }
    if (iState == GAME_STATE_THROWN && Fielder_fielders.iThrowTargetBase == iBase)
    {
        return 1;
    }
    if (pplayer == nullptr)
    {
        return 0;
    }
    const int iRun = pplayer->iFramesToBase[iBase];
    const int iBall = tAiData.iBallTimeToBase[iBase];
    if (iState == GAME_STATE_HITINAIR || iState == GAME_STATE_HITONGROUND)
    {
        return d < 40.0f || iRun > iBall - 15 ? 1 : 0;
    }
    return iRun > iBall - 30 ? 1 : 0;
}
