// The fielding parts not built yet: catches, throws, the selected fielder, the assignment
// behaviours, dives, jumps, walls and errors, and the fielding AI. Each answers neutrally (no
// catch found, nobody chosen, nothing moved) so the fielder update and the sides can call them.

#include <cmath>

#include "src/anim/Char.h"
#include "src/fielding/Fielder.h"
#include "src/fielding/FielderInternal.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"

void _UpdateSelectedFielder(Player_tPlayer*) {}

void _UpdateNonSelectedFielder(Player_tPlayer*) {}

int _CheckForFielderWallCollision(Player_tPlayer*)
{
    return 0;
}

void _UpdateClimbWall(Player_tPlayer*) {}

void _UpdateDive(Player_tPlayer*) {}

void _UpdateJump(Player_tPlayer*) {}

void _UpdateThrow(Player_tPlayer*) {}

void Fielder_UpdateGatheringFielder(Player_tPlayer*) {}

void Fielder_UpdateError(Player_tPlayer* pplayer)
{
    Fielder_tFielder* pfielder = pplayer != nullptr ? pplayer->pfielder : nullptr;
    if (pfielder == nullptr)
    {
        return;
    }
    constexpr float kStep = 1.0f / 60.0f;
    pfielder->fErrorTimer = pfielder->fErrorTimer > kStep ? pfielder->fErrorTimer - kStep : 0.0f;
}

void Fielder_UpdateFielderWallCollision(Player_tPlayer*) {}

void Fielder_UpdateTagCollision(Player_tPlayer*) {}

void Fielder_AssignFielders(int) {}

void Fielder_PositionFieldersWithAlignment() {}

void Fielder_StartThrow2(Player_tPlayer* pplayer, uint8_t eBase)
{
    if (pplayer != nullptr && pplayer->pfielder != nullptr)
    {
        pplayer->pfielder->boolThrow = 0;
        pplayer->pfielder->iThrowTargetBase = eBase;
    }
}

int Fielder_PickCatchAnim(Player_tPlayer*, int)
{
    return -1;
}

int FielderAI_IsThrowLegal(uint8_t eBase)
{
    // Whether the base is covered in time waits for the fielders; the ball must be 15 to 415 ft
    // (on the ground) from the base: a fielder on the base does not throw to himself.
    if (eBase < BASE_FIRST || eBase > BASE_HOME)
    {
        return 0;
    }
    const Vector3_tVector& b = Base_avectorBasePositions[eBase];
    const Vector3_tVector& p = Ball_ballGame.vectorPosition;
    const float d = std::hypot(b.fX - p.fX, b.fY - p.fY);
    return d >= 15.0f && d <= 415.0f ? 1 : 0;
}

int FielderAI_ReturnBestShagger(int, int, int)
{
    return PLAYER_ROLE_NULL;
}

void FielderAI_PositionInfielders() {}

void FielderAI_ChooseFielderRotationsPreHit() {}

void Fielder_SetHitBallType(float, float, float fPitch)
{
    Fielder_fielders.eHitType = fPitch >= 0.6981317f    ? FIELDER_HITTYPE_POPFLY
                                : fPitch >= 0.30543262f ? FIELDER_HITTYPE_FLYBALL
                                : fPitch >= 0.0f        ? FIELDER_HITTYPE_LINEDRIVE
                                                        : FIELDER_HITTYPE_GROUNDER;
}

int FielderCover_DecideCatcherCollision()
{
    const Player_tPlayer* pcatcher = Player_applayer[PLAYER_ROLE_CATCHER];
    if (pcatcher == nullptr || pcatcher->pfielder == nullptr || pcatcher->pcharacter == nullptr)
    {
        return 0;
    }
    const Fielder_tFielder* pfielder = pcatcher->pfielder;
    if (Game_game.iState != GAME_STATE_THROWN || Fielder_fielders.iThrowTargetBase != BASE_HOME ||
        pfielder->eAssignment != FIELDER_ASSIGNMENT_COVER_HOME || pfielder->boolLeftHanded ||
        Fielder_fielders.iSelectedFielderRole == PLAYER_ROLE_CATCHER)
    {
        return 0;
    }
    const Fielder_enumState eState = pfielder->cState.eState;
    if (eState != FIELDER_STATE_STOPPED && eState != FIELDER_STATE_CATCH)
    {
        return 0;
    }
    const Ball_tBall& ball = Ball_ballGame;
    const Vector3_tVector& at = pcatcher->pcharacter->vectorPosition;
    const float fDx = ball.vectorPosition.fX - at.fX;
    const float fDy = ball.vectorPosition.fY - at.fY;
    const float fDz = ball.vectorPosition.fZ - at.fZ;
    const float fDistance = std::sqrt(fDx * fDx + fDy * fDy + fDz * fDz);
    // A ball that barely moves is not arriving.
    return ball.fSpeed > 1.0f && fDistance / ball.fSpeed < 0.4f ? 1 : 0;
}

void CatchData_Calibrate(Player_tPlayer*) {}
