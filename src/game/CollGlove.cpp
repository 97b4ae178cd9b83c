// The ball against the fielders: who may glove it this frame and within what radius, the first
// glove that touches it (a catch, or an error by the fielding side's error rate), and the ball
// glancing off a fielder's body.
#include <cmath>
#include <initializer_list>

#include "src/ai/AI.h"
#include "src/anim/Char.h"
#include "src/anim/SpecialFrames.h"
#include "src/core/main/Rand.h"
#include "src/core/util/Event.h"
#include "src/fielding/Fielder.h"
#include "src/game/Ball.h"
#include "src/game/Batter.h"
#include "src/game/BaseRunner.h"
#include "src/game/CollInternal.h"
#include "src/game/CollLimb.h"
#include "src/game/CollPlayfield.h"
#include "src/game/GEvt.h"
#include "src/game/Game.h"
#include "src/game/GameRules.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/game/StrikeZone.h"
#include "src/game/Team.h"

namespace
{
// Zone units from the middle of the zone (either axis) that a crouched catcher can still glove:
// the same bound beyond which an aimed pitch is wild enough to get by him.
constexpr float _kCatcherReach = 1.25f;

// Ignores height, so the arc of a throw does not count toward how far it has gone.
float _GroundDistance(const Vector3_tVector& a, const Vector3_tVector& b)
{
    return std::hypot(a.fX - b.fX, a.fY - b.fY);
}

bool _IsAnyMotion(const Char_tCharacter* pcharacter, std::initializer_list<Motion_eMotion> motions)
{
    for (const Motion_eMotion eMotion : motions)
    {
        if (pcharacter->eMotion == eMotion)
        {
            return true;
        }
    }
    return false;
}

// 0..1 uniform: rand x 2^-31.
float _Draw()
{
    return static_cast<float>(Rand_rand()) * (1.0f / 2147483648.0f);
}

// The non-zero timer is what tells _CheckFieldersGloveVsBall to skip the catch once this returns,
// and the error state keeps his glove radius at 0 while it lasts.
void _Error(Player_tPlayer* pplayer, float fTimer, GEvt_tErrorType eType)
{
    pplayer->pfielder->fErrorTimer = fTimer;
    Char_ChangeState(pplayer->pcharacter, CHAR_STATE_ERROR);
    Event_Publish(EVENT_TYPE_error, pplayer->iPosition, eType);
}

// Rolls for a bobble on a batted ball. The chance grows with the ball's ground speed, with the
// fielder's shortfall in gathering rate and with the error setting.
void _CheckForGatherError(Player_tPlayer* pplayer, float fFactor)
{
    const Ball_tBall& ball = Ball_ballGame;
    // Drawn before the fly-ball test, so a fly also uses up one number; moving the draw would
    // shift the random sequence.
    const float r = _Draw();
    // A fly taken before it lands is a catch, never a bobble.
    if (Game_game.iState == GAME_STATE_HITINAIR && ball.fHitPitch > 0.2617994f)
    {
        return;
    }
    Fielder_tFielder* pfielder = pplayer->pfielder;
    // No risk at 20 ft/s or slower, full risk from 100. At 60 ft/s s is 0.5; with a rate of 0.9
    // fClean is 0.95, so the chance of a bobble is 5% at factor 1 and 15% at factor 3.
    float s = (ball.fXYSpeed - 20.0f) / 80.0f;
    s = s < 0.0f ? 0.0f : (s > 1.0f ? 1.0f : s);
    const float fClean = 1.0f - s * (1.0f - pfielder->fGatherFieldingRate);
    const float q = 1.0f - fFactor * (1.0f - fClean);
    if (!(r > q))
    {
        return;
    }
    // With the catch flags cleared he does not go on gloving the ball he has just knocked away.
    pfielder->boolCatch = 0;
    pfielder->boolCompoundCatch = 0;
    Ball_DeflectOffPlayer(&Ball_ballGame, pplayer);
    Fielder_fielders.boolGatherError = 1;
    _Error(pplayer, 1.0f, GEvt_kETNonPopFlyGather);
}

// Rolls for a dropped throw, only while fStablePlayTime is under a second. With a rate of 0.96 and
// factor 1 the chance is 4% at 80 ft/s or more and 1% below that, where the factor is quartered.
void _CheckForThrowReceiveError(Player_tPlayer* pplayer, float fFactor)
{
    if (!(Game_game.fStablePlayTime < 1.0f))
    {
        return;
    }
    const float r = _Draw();
    const float f = Ball_ballGame.fXYSpeed < 80.0f ? fFactor * 0.25f : fFactor;
    const float q = 1.0f - f * (1.0f - pplayer->pfielder->fReceiveFieldingRate);
    if (r > q)
    {
        Ball_ScootPastPlayer(&Ball_ballGame, pplayer);
        _Error(pplayer, 1.0f, GEvt_kETThrowReceive);
    }
}

// Rolls for a pitch getting by the catcher. It can happen only with a runner on, fewer than two
// strikes and no pitch-out or pitch thrown at the batter. Needs a non-null Team_pteamDefense,
// which _CheckForError has tested.
void _CheckForPitchReceiveError(Player_tPlayer* pplayer, float fFactor)
{
    const Pitcher_tPitcher& pitcher = Team_pteamDefense->pitcher;
    if (!BaseRunner_RunnersOnBase() || pitcher.boolPitchOut || pitcher.boolPlunkBatter ||
        Game_game.iStrikes >= 2)
    {
        return;
    }
    float fAcross = 0.0f;
    float fHeight = 0.0f;
    Pitcher_ConvertToLeftRightUpDown(&pitcher.vectorTarget, &fAcross, &fHeight);
    // How far outside the reach the pitch was aimed, on its worse axis; a pitch aimed within 1.25
    // units carries no risk.
    const float x = std::fmax(std::fabs(fAcross), std::fabs(fHeight)) - 1.25f;
    if (!(x > 0.0f))
    {
        return;
    }
    const float r = _Draw();
    // The wilder the aim, the larger the factor: x = 0.5 gives 2.5, which at normal errors and a
    // rate of 0.98 is a 5% chance.
    const float f = (1.0f + 3.0f * x) * fFactor;
    const float q = 1.0f - f * (1.0f - pplayer->pfielder->fReceiveFieldingRate);
    if (!(r > q))
    {
        return;
    }
    Ball_ScootPastPlayer(&Ball_ballGame, pplayer);
    // Neither is scored an error: a pitch that crossed the plate out of the catcher's reach is
    // the pitcher's wild pitch, one he could reach and let by is his passed ball.
    const Vector2_structVector& at = Ball_ballGame.vectorPitchLocation;
    // Judged by where the pitch really crossed, while the roll above used where it was aimed, so a
    // badly aimed pitch can still be charged to the catcher.
    const bool bWild = std::fmax(std::fabs(at.fX), std::fabs(at.fY)) > _kCatcherReach;
    const Player_tPlayer* ppitcher = Player_applayer[PLAYER_ROLE_PITCHER];
    // Set directly rather than through _Error, which would also publish an error event. The timer
    // still stops the catch.
    pplayer->pfielder->fErrorTimer = 0.5f;
    Char_ChangeState(pplayer->pcharacter, CHAR_STATE_ERROR);
    if (bWild)
    {
        Event_Publish(EVENT_TYPE_wildPitch, ppitcher != nullptr ? ppitcher->iPosition : 1, 0);
    }
    else
    {
        Event_Publish(EVENT_TYPE_passedBall, pplayer->iPosition, 0);
    }
    const Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    const bool boolSwung =
        pbatter != nullptr && pbatter->pbatter != nullptr && pbatter->pbatter->boolSwung;
    // Player_CatchBall is skipped for this pitch, so the count and the pitch history are updated
    // here. A swing makes it a strike wherever it crossed.
    if (Ball_ballGame.boolStrike || boolSwung)
    {
        Game_IncStrikeCount(1);
    }
    else
    {
        Game_IncBallCount();
    }
    Batter_AddToPitchHistory(0);
}

// Picks the roll that fits the state of play and scales it by the defense's error setting. With no
// defense or no options nothing is rolled, and the roll functions rely on that null test.
void _CheckForError(Player_tPlayer* pplayer)
{
    if (Team_pteamDefense == nullptr || Team_pteamDefense->poptions == nullptr)
    {
        return;
    }
    float fFactor = 1.0f;
    switch (Team_pteamDefense->poptions->eErrors)
    {
    case FIELDER_ERRORRATE_OFF: return;
    case FIELDER_ERRORRATE_FEW: fFactor = 0.5f; break;
    case FIELDER_ERRORRATE_NORMAL: fFactor = 1.0f; break;
    case FIELDER_ERRORRATE_MANY: fFactor = 3.0f; break;
    // An unknown setting keeps the normal factor of 1.
    default: break;
    }
    switch (Game_game.iState)
    {
    case GAME_STATE_HITINAIR:
    case GAME_STATE_HITONGROUND: _CheckForGatherError(pplayer, fFactor); break;
    case GAME_STATE_THROWN: _CheckForThrowReceiveError(pplayer, fFactor); break;
    case GAME_STATE_PITCH: _CheckForPitchReceiveError(pplayer, fFactor); break;
    default: break;
    }
}

// The loops below use pfielder and pcharacter without further tests, so each player must pass this
// first.
bool _IsFielder(const Player_tPlayer* pplayer)
{
    return pplayer != nullptr && pplayer->pfielder != nullptr && pplayer->pcharacter != nullptr &&
           pplayer->pcharacter->iState != CHAR_STATE_NULL;
}

void _MarkTouchedWhileFair(Ball_tBall& ball)
{
    // The foul lines are the x and y axes, so fair ground is where neither coordinate is negative.
    // The flag is only raised here: a later touch in foul ground leaves it set.
    if (ball.vectorPosition.fX >= 0.0f && ball.vectorPosition.fY >= 0.0f)
    {
        ball.boolHitBallTouchedWhileFair = 1;
    }
}
}  // namespace

// Answers how near the glove the ball must be for this fielder to take it, 0 meaning he may not.
// The first rule that applies wins: the refusals come first, then motions with their own radius,
// and last the ordinary catch, which needs boolCatch.
float _GetBallGloveCollisionRadius(Player_tPlayer* pplayer)
{
    const Ball_tBall& ball = Ball_ballGame;
    const int iState = Game_game.iState;
    const int iRequest = Game_game.iStateChangeRequest;
    Char_tCharacter* pcharacter = pplayer->pcharacter;
    Fielder_tFielder* pfielder = pplayer->pfielder;
    const bool boolBattedBallInPlay =
        iState == GAME_STATE_HITINAIR || iState == GAME_STATE_HITONGROUND;
    if (Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY) && boolBattedBallInPlay)
    {
        return 0.0f;
    }
    // Requested states count as well as the current one, so a play that has been decided but not
    // yet switched over already stops the gloves.
    if (iState == GAME_STATE_HOMERUN || iState == GAME_STATE_GROUNDRULEDOUBLE ||
        iRequest == GAME_STATE_HOMERUN || iRequest == GAME_STATE_GROUNDRULEDOUBLE ||
        iRequest == GAME_STATE_FIELDED)
    {
        return 0.0f;
    }
    if (ball.eState != BALL_STATE_INAIR && ball.eState != BALL_STATE_ONGROUND)
    {
        return 0.0f;
    }
    if (iState == GAME_STATE_HITINAIR && Game_game.fStateTime < 0.25f)
    {
        return 0.0f;
    }
    // The catcher takes a pitch only once it has passed behind the plate.
    if (iState == GAME_STATE_PITCH && ball.vectorPosition.fX + ball.vectorPosition.fY > -2.5f)
    {
        return 0.0f;
    }
    if (pcharacter->iState == CHAR_STATE_ERROR)
    {
        return 0.0f;
    }
    if (pplayer->iRole == PLAYER_ROLE_PITCHER && boolBattedBallInPlay && ball.fXYSpeed >= 80.0f)
    {
        pfielder->fBallGloveCollisionRadius = 0.0f;
        return 0.0f;
    }
    if (_IsAnyMotion(pcharacter, {Mot_motion_P_WindupDelivery, Mot_motion_P_StretchDelivery,
                                  Mot_motion_P_AvoidHit, Mot_motion_P_Comebacker,
                                  Mot_motion_F_RunWBallCollide, Mot_motion_F_StandReachMiss}))
    {
        return 0.0f;
    }
    // Keeps a thrower from catching his own throw as it leaves his hand, including while the
    // change to the thrown state is still only requested.
    if (ball.pplayer == pplayer && (iState == GAME_STATE_THROWN || iRequest == GAME_STATE_THROWN))
    {
        return 0.0f;
    }
    if (pfielder->eAssignment == FIELDER_ASSIGNMENT_HOLD_POSITION)
    {
        return 0.0f;
    }
    // The range test relies on the cutoff assignments being consecutive in the enum. A cutoff man
    // may glove the ball only when the cutoff is on and he is no longer moving to his spot.
    if (pfielder->eAssignment >= FIELDER_ASSIGNMENT_CUTOFF_FIRST &&
        pfielder->eAssignment <= FIELDER_ASSIGNMENT_CUTOFF_HOME &&
        (!tAiData.bCutoff || pfielder->cState.eState == FIELDER_STATE_MOVE))
    {
        return 0.0f;
    }
    if (ball.eState == BALL_STATE_INAIR &&
        (iState == GAME_STATE_THROWN || iState == GAME_STATE_FIELDED))
    {
        const Vector3_tVector& source = Fielder_fielders.vectorThrowSource;
        const float T = _GroundDistance(Fielder_fielders.vectorThrowTarget, source);
        // Short is judged by how far from the origin the throw starts, not by its length. From
        // (100, 100), 141 ft out, a 100 ft throw can be gloved once it has gone 90 ft; from (200,
        // 100), 224 ft out, a 200 ft throw can be gloved from 100 ft on.
        const float B = _GroundDistance(ball.vectorPosition, source);
        // A short throw is for the man at its end; a long one may be cut off past halfway.
        if (std::hypot(source.fX, source.fY) <= 150.0f ? T - B > 10.0f : B < 0.5f * T)
        {
            return 0.0f;
        }
    }
    // The ball has just come off his body; the timer set in _CheckFieldersBodyVsBall gives it time
    // to get away.
    if (pfielder->fLimbCollisionTimer > 0.0f)
    {
        return 0.0f;
    }
    if (_IsAnyMotion(pcharacter,
                     {Mot_motion_F_WFCtoHubWithBall, Mot_motion_F_WFCOfflineCatchToWBall,
                      Mot_motion_F_CABOfflineCatchToWBall, Mot_motion_F_CABToWBall,
                      Mot_motion_F_2ndBaseDoublePlayGather}))
    {
        // These motions, like the climb, dive and jump below, are answered before the boolCatch
        // test and so do not need the flag.
        return 8.0f;
    }
    if (pcharacter->iState == CHAR_STATE_CLIMBWALL || pcharacter->iState == CHAR_STATE_DIVE ||
        pcharacter->iState == CHAR_STATE_JUMP)
    {
        return 2.5f;
    }
    if (!pfielder->boolCatch)
    {
        return 0.0f;
    }
    return iState == GAME_STATE_PITCH ? 10.0f : 4.0f;
}

// Answers 1 when the ball is within the radius and has drawn level with the glove. Being near is
// not enough while the ball is still coming, so the catch happens at the glove and not at the edge
// of the radius.
int _CheckBallToGlove(Player_tPlayer* pplayer, float fRadius)
{
    const Ball_tBall& ball = Ball_ballGame;
    Char_tCharacter* pcharacter = pplayer->pcharacter;
    const Vector3_tVector& glove = pcharacter->avectorRegistration[CHAR_REGISTRATION_GLOVEHAND];
    const Vector3_tVector fromGlove = Vector3_Sub(ball.vectorPosition, glove);
    const float fDistance = Vector3_Length(&fromGlove);
    if (!(fDistance <= fRadius))
    {
        return 0;
    }
    const float fSpeed = Vector3_Length(&ball.vectorVelocity);
    // The glove plane: the ball has reached the glove along its flight.
    if (fSpeed >= 1.0f && Vector3_Dot(fromGlove, ball.vectorVelocity) / fSpeed >= 0.0f)
    {
        return 1;
    }
    // A slow ball into a low glove just as the gather frame comes round.
    if (fSpeed <= 10.0f && glove.fZ - pcharacter->vectorPosition.fZ < 1.5f && fDistance <= 3.0f)
    {
        const float fToChange =
            Char_fSpecialFramesGetTimeToNextChange(pcharacter, SpecialFrames_GATHER);
        return fToChange >= 0.0f && fToChange <= 0.017f ? 1 : 0;
    }
    return 0;
}

void _CheckFieldersGloveVsBall()
{
    Ball_tBall& ball = Ball_ballGame;
    for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
    {
        Player_tPlayer* pplayer = Player_applayer[iRole];
        if (!_IsFielder(pplayer))
        {
            continue;
        }
        const float fRadius = _GetBallGloveCollisionRadius(pplayer);
        // Stored because the body test reads it to tell whether the glove had a claim on the ball.
        pplayer->pfielder->fBallGloveCollisionRadius = fRadius;
        if (!(fRadius > 0.0f) || !_CheckBallToGlove(pplayer, fRadius))
        {
            continue;
        }
        // Marked before the error roll, which may knock the ball elsewhere; fair or foul is judged
        // where the glove met it.
        _MarkTouchedWhileFair(ball);
        if (pplayer->pfielder->fErrorTimer == 0.0f)
        {
            _CheckForError(pplayer);
        }
        // Tested again because the roll above may have just started the timer. A fielder still
        // recovering from an earlier error neither rolls nor catches, yet his touch ends the
        // search.
        if (pplayer->pfielder->fErrorTimer == 0.0f)
        {
            Player_CatchBall(pplayer, &ball);
        }
        // The first glove to touch the ball ends the search, even one that only bobbles it.
        return;
    }
}

void _CheckFieldersBodyVsBall()
{
    Ball_tBall& ball = Ball_ballGame;
    // The delay of 0.1 s lets a ball just off the bat clear the players near the plate.
    const bool boolBatted =
        Game_game.iState == GAME_STATE_HITONGROUND ||
        (Game_game.iState == GAME_STATE_HITINAIR && Game_game.fStateTime >= 0.1f);
    if (!boolBatted || ball.eState == BALL_STATE_HELD)
    {
        return;
    }
    for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
    {
        Player_tPlayer* pplayer = Player_applayer[iRole];
        // The same timer that closes his glove keeps the ball from striking his body again at
        // once.
        if (!_IsFielder(pplayer) || pplayer->pfielder->fLimbCollisionTimer > 0.0f)
        {
            continue;
        }
        const float fRadius = pplayer->pfielder->fBallGloveCollisionRadius;
        const Vector3_tVector& glove =
            pplayer->pcharacter->avectorRegistration[CHAR_REGISTRATION_GLOVEHAND];
        const Vector3_tVector fromGlove = Vector3_Sub(ball.vectorPosition, glove);
        // Within reach of his glove, the glove decides.
        if (fRadius > 0.0f && Vector3_Length(&fromGlove) <= fRadius + 0.01f)
        {
            continue;
        }
        Vector3_tVector point{};
        Vector3_tVector normal{};
        if (!CollLimb_CheckBallVsCharacter(&ball, pplayer->pcharacter, &point, &normal))
        {
            continue;
        }
        Vector3_tVector velocity = Vector3_Scale(ball.vectorVelocity, 0.35f);
        // Keeps 35% of the speed and turns back a quarter of the part going into the body. A ball
        // at 100 ft/s straight on becomes 35 - 43.75 = -8.75, so it drops off at 8.75 ft/s; a
        // glancing ball keeps its 35% along the body.
        velocity =
            Vector3_Sub(velocity, Vector3_Scale(normal, 1.25f * Vector3_Dot(velocity, normal)));
        Ball_SetVelocity(&ball, &velocity, 0);
        const Vector2_structVector ground = {point.fX, point.fY};
        // The position is the ball's centre, so it must stay one radius above the ground or the
        // ball would start its new path sunk into the field.
        const float fFloor = CollPlayfield_CheckGroundHeight(&ground, nullptr) + BALL_RADIUS;
        if (point.fZ < fFloor)
        {
            point.fZ = fFloor;
        }
        Ball_SetPosition(&ball, &point);
        Fielder_SetSelectedFielder(&Fielder_fielders, -1);
        // Follows the new velocity and position, so the path is worked out for the deflected ball.
        Ball_FillBallpath(&ball, 0, 1, 1);
        _MarkTouchedWhileFair(ball);
        // The loop goes on after a hit, so another fielder standing close can be struck in the
        // same frame, tested against the ball's new position and velocity.
        pplayer->pfielder->fLimbCollisionTimer = 0.5f;
    }
}
