/*
 * Runs the game's collision tests in a fixed order and turns their results into position changes,
 * outs, safe calls, events and state requests. Coll_Check drives the pass; the tests share the
 * players in Player_applayer, the ball in Ball_ballGame and the state in Game_game, so an earlier
 * test can change what a later one sees. Runners' base contact is refreshed before tags are
 * judged, and a ball knocked loose in a tag no longer has a holder when force outs are tested.
 * Coll_Init must prepare the playfield first.
 */
#include "src/game/Coll.h"

#include <cmath>
#include <initializer_list>

#include "src/core/main/Rand.h"
#include "src/core/util/Event.h"
#include "src/fielding/Fielder.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseCoach.h"
#include "src/game/BaseRunner.h"
#include "src/game/CollBat.h"
#include "src/game/CollInternal.h"
#include "src/game/CollLimb.h"
#include "src/game/CollPlayfield.h"
#include "src/game/GEvt.h"
#include "src/game/Game.h"
#include "src/game/GameEvent.h"
#include "src/game/GameRules.h"
#include "src/game/GameState.h"
#include "src/game/Pitcher.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/game/Ump.h"
#include "src/replay/ActionReplay.h"

// Tests a box, not a circle: fDistance widens the base on x and y, while the height limit stays
// fixed and is tighter at home. With fDistance 0.5 each axis allows 1.125 feet, so an offset of
// (1.1, 1.1) still counts. An index outside first to home returns 0 before the position array is
// read.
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

namespace
{
// Feet and hands within fHandDistance of the base, then (unless boolNoRoot) the root within
// fRootDistance.
bool _CheckPlayerVsBase(const Char_tCharacter* pcharacter, int iBase, float fHandDistance,
                        float fRootDistance, bool boolNoRoot)
{
    for (const int eRegistration : {CHAR_REGISTRATION_LEFTFOOT, CHAR_REGISTRATION_RIGHTFOOT,
                                    CHAR_REGISTRATION_GLOVEHAND, CHAR_REGISTRATION_THROWHAND})
    {
        if (Coll_CheckPositionVsBase(&pcharacter->avectorRegistration[eRegistration], iBase,
                                     fHandDistance))
        {
            return true;
        }
    }
    // The root goes through the same box test, so its height matters too; a distance of 1.0 allows
    // 1.625 feet on each axis.
    return !boolNoRoot &&
           Coll_CheckPositionVsBase(&pcharacter->vectorPosition, iBase, fRootDistance) != 0;
}

bool _IsWalking(const Char_tCharacter* pcharacter)
{
    return pcharacter->eMotion == Mot_motion_F_Run || pcharacter->eMotion == Mot_motion_F_Jog ||
           pcharacter->eMotion == Mot_motion_G_WalkCycle;
}
}  // namespace

void _CheckPlayersVsPlayfield()
{
    const int iState = Game_game.iState;
    // Around the pitch nobody runs into a wall.
    const bool boolWalls = iState != GAME_STATE_STEPOUT && iState != GAME_STATE_SIGNALS &&
                           iState != GAME_STATE_SET && iState != GAME_STATE_DELIVER &&
                           iState != GAME_STATE_PITCH && iState != GAME_STATE_PITCHCATCH;
    for (int iRole = 0; iRole < PLAYER_ROLES; ++iRole)
    {
        Player_tPlayer* pplayer = Player_applayer[iRole];
        if (pplayer == nullptr || pplayer->pcharacter == nullptr ||
            pplayer->pcharacter->iState == CHAR_STATE_NULL)
        {
            continue;
        }
        Char_tCharacter* pcharacter = pplayer->pcharacter;
        // This is a reference to the live position, so the ground test further down sees any move
        // made by the wall query.
        const Vector3_tVector& at = pcharacter->vectorPosition;
        if (boolWalls)
        {
            // The old intensity is cleared before the wall query, so a player who has left the
            // wall does not keep it. Around the pitch it stays as it was.
            if (pplayer->pfielder != nullptr)
            {
                pplayer->pfielder->fWallCollisionIntensity = 0.0f;
            }
            // A cheap filter before the wall query: home is the origin and the foul lines run
            // along the axes, so only players near or beyond a line, or at least 250 feet out, are
            // tested. At (100, 100) the sum is 20000 and the query is skipped; at (180, 180) it is
            // 64800 and the query runs.
            if (at.fX <= 3.0f || at.fY <= 3.0f || at.fX * at.fX + at.fY * at.fY >= 62500.0f)
            {
                CollPlayfield_CheckPlayerVsPlayfieldWalls(pplayer);
            }
        }
        // Inside the field of play, off the mound, the ground is flat: no collision query.
        const float fFromMound =
            std::hypot(at.fX - Pitcher_vectorMound.fX, at.fY - Pitcher_vectorMound.fY);
        const float fFromHome = std::hypot(at.fX, at.fY);
        float fGround = 0.0f;
        CollPlayfield_eSurfaceType eSurface = COLL_SURFACETYPE_NULL;
        if (fFromMound > 12.0f && fFromHome < 400.0f)
        {
            // Without a query the surface is chosen by role, not by place: grass for the fielding
            // roles, dirt for the others.
            eSurface =
                iRole <= PLAYER_ROLE_RIGHTFIELD ? COLL_SURFACETYPE_GRASS : COLL_SURFACETYPE_DIRT;
        }
        else
        {
            const Vector2_structVector ground = {at.fX, at.fY};
            fGround = CollPlayfield_CheckGroundHeight(&ground, &eSurface);
        }
        if (pcharacter->vectorPosition.fZ != fGround)
        {
            Vector3_tVector position = pcharacter->vectorPosition;
            position.fZ = fGround;
            Char_AdjustPosition(pcharacter, &position);
        }
        // A query that reports no surface leaves the player's last known surface in place.
        if (eSurface != COLL_SURFACETYPE_NULL)
        {
            pplayer->iSurfaceType = eSurface;
        }
    }
}

// Recomputes the base each runner touches and announces it only when he goes from no base to one,
// so standing on a base does not repeat the call. A skipped runner, such as a batter still
// dropping his bat, keeps his old eOnBase.
void _CheckRunnersVsBases()
{
    for (int iRole = PLAYER_ROLE_BATTER; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
    {
        Player_tPlayer* pplayer = Player_applayer[iRole];
        if (pplayer == nullptr || pplayer->pbaserunner == nullptr ||
            pplayer->pcharacter == nullptr || pplayer->pcharacter->iState == CHAR_STATE_NULL ||
            pplayer->pcharacter->iState == CHAR_STATE_DROPBAT)
        {
            continue;
        }
        BaseRunner_tBaseRunner* prunner = pplayer->pbaserunner;
        const Base_enumBase eWasOn = prunner->eOnBase;
        prunner->eOnBase = BASE_NULL;
        for (int iBase = BASE_FIRST; iBase <= BASE_HOME; ++iBase)
        {
            if (_CheckPlayerVsBase(pplayer->pcharacter, iBase, 0.5f, 1.0f, false))
            {
                prunner->eOnBase = static_cast<Base_enumBase>(iBase);
                break;
            }
        }
        // eOnBase is already updated here, even for a runner who is out or after the third out;
        // only the announcement is held back.
        if (prunner->eOnBase != BASE_NULL && eWasOn == BASE_NULL && !prunner->boolOut &&
            Game_game.iOuts < 3)
        {
            GameEvent_PublishTouchBase(pplayer, prunner->eOnBase);
            Ump_CallSafe(prunner->eOnBase);
            BaseCoach_Safe(prunner->eOnBase);
            // Tested after the touch is published, so that whatever the touch changes is counted
            // when deciding whether the game has ended.
            if (Game_EndOfGameCheck())
            {
                Game_PlayIsOver();
            }
        }
    }
}

void _CheckBattersBodyVsBall()
{
    if (Game_game.iState != GAME_STATE_PITCH || Team_pteamDefense == nullptr ||
        Team_pteamOffense == nullptr)
    {
        return;
    }
    const Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    if (pbatter == nullptr || pbatter->pcharacter == nullptr)
    {
        return;
    }
    const Char_enumState eState = pbatter->pcharacter->iState;
    // A batter who is swinging, bunting or recovering is not tested against the pitch.
    if (eState == CHAR_STATE_SWING || eState == CHAR_STATE_BUNT || eState == CHAR_STATE_RECOVER)
    {
        return;
    }
    Ball_tBall& ball = Ball_ballGame;
    // One hit a pitch: the frames until PITCHCATCH takes over do not hit him again.
    if (ball.boolPitchHitBatter)
    {
        return;
    }
    if (Team_pteamDefense->pitcher.boolPlunkBatter)
    {
        // Thrown at him: it finds him wherever he stands.
        if (0.7071f * (ball.vectorPosition.fX + ball.vectorPosition.fY) >= 2.0f)
        {
            return;
        }
    }
    else
    {
        // A pitch that missed its spot hits him only where its flight meets his body.
        Vector3_tVector point, normal;
        if (!CollLimb_CheckBallVsCharacter(&ball, pbatter->pcharacter, &point, &normal))
        {
            return;
        }
    }
    ball.boolPitchHitBatter = 1;
    // The ball bounces back with a tenth of its ground speed: 100 becomes -10. The vertical speed
    // is kept.
    ball.vectorVelocity.fX *= -0.1f;
    ball.vectorVelocity.fY *= -0.1f;
    Game_RequestStateChange(GAME_STATE_PITCHCATCH);
    Event_Publish(EVENT_TYPE_hitByPitchComment, Team_pteamOffense->iBatter, 0);
}

// Nudges A around B when B is ahead of him and less than six feet away; B is not moved. With A at
// the origin facing and running along x at 20 and B at (3, 0), fK is 0.5 / 60, so A moves about
// 0.17 feet back and 0.17 to his right. A character without velocity is not displaced.
void _CheckCharacterVsCharacter(Char_tCharacter* pcharacterA, const Char_tCharacter* pcharacterB)
{
    if (pcharacterA == nullptr || pcharacterB == nullptr || pcharacterA == pcharacterB ||
        pcharacterA->iState == CHAR_STATE_NULL || pcharacterB->iState == CHAR_STATE_NULL)
    {
        return;
    }
    const float fDX = pcharacterB->vectorPosition.fX - pcharacterA->vectorPosition.fX;
    const float fDY = pcharacterB->vectorPosition.fY - pcharacterA->vectorPosition.fY;
    const float fDistance = std::sqrt(fDX * fDX + fDY * fDY);
    // Coincident characters give no direction to step along.
    if (fDistance >= 6.0f || fDistance <= 1e-6f)
    {
        return;
    }
    const float fUX = fDX / fDistance;
    const float fUY = fDY / fDistance;
    const float fCos = std::cos(pcharacterA->fDirection);
    const float fSin = std::sin(pcharacterA->fDirection);
    const float fFacing = fCos * fUX + fSin * fUY;
    // Characters beside or behind A do not affect him; written this way, the test also rejects a
    // facing that is not a number.
    if (!(fFacing > 0.0f))
    {
        return;
    }
    // The weight is 1 up to three feet and falls with distance, but not below 0.25: five feet
    // gives 0.33, while 5.5 feet would give 0.17 and is raised to 0.25.
    float fNear = 1.0f - (fDistance - 3.0f) / 3.0f;
    fNear = fNear < 0.25f ? 0.25f : (fNear > 1.0f ? 1.0f : fNear);
    const float fK = 0.5f * fNear * fFacing / 60.0f;
    const float fVX = pcharacterA->vectorVelocity.fX;
    const float fVY = pcharacterA->vectorVelocity.fY;
    Vector3_tVector position = pcharacterA->vectorPosition;
    // The side is judged from A's facing, but the step is perpendicular to his velocity, so left
    // and right match only while he moves the way he faces. A B straight ahead gives 0 and takes
    // the step to the right.
    if (fCos * fUY - fSin * fUX < 0.0f)
    {
        // B on his right: step left.
        position.fX += -fVY * fK;
        position.fY += fVX * fK;
    }
    else
    {
        position.fX += fVY * fK;
        position.fY += -fVX * fK;
    }
    position.fX -= fVX * fK;
    position.fY -= fVY * fK;
    position.fZ -= pcharacterA->vectorVelocity.fZ * fK;
    Char_InitPosition(pcharacterA, &position);
}

// Only running, jogging or walking fielders are moved. Two moving fielders are tested once from
// each side, and the second test already uses the position the first one left.
void _CheckPlayersVsCharacters()
{
    for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
    {
        Player_tPlayer* pplayer = Player_applayer[iRole];
        if (pplayer == nullptr || pplayer->pcharacter == nullptr ||
            !_IsWalking(pplayer->pcharacter))
        {
            continue;
        }
        Char_tCharacter* pcharacterA = pplayer->pcharacter;
        for (int iOther = 0; iOther < PLAYER_ROLES; ++iOther)
        {
            Player_tPlayer* pother = Player_applayer[iOther];
            if (iOther == iRole || pother == nullptr)
            {
                continue;
            }
            // The user's fielder is not pushed aside by another moving fielder.
            if (iRole == Fielder_fielders.iSelectedFielderRole &&
                iOther <= PLAYER_ROLE_RIGHTFIELD && pother->pcharacter != nullptr &&
                _IsWalking(pother->pcharacter))
            {
                continue;
            }
            _CheckCharacterVsCharacter(pcharacterA, pother->pcharacter);
        }
        if (Team_pteamOffense != nullptr)
        {
            for (BaseCoach_tBaseCoach& coach : Team_pteamOffense->tBaseCoaches.aCoachs)
            {
                _CheckCharacterVsCharacter(pcharacterA, &coach.character);
            }
        }
        if (Ump_umps.iUmps == UMP_MAXUMPS)
        {
            for (const Ump_tUmp& ump : Ump_umps.aump)
            {
                _CheckCharacterVsCharacter(pcharacterA, ump.pcharacter);
            }
        }
    }
}

namespace
{
// The catcher blocking the plate loses the ball in the collision: the runner is safe and the
// ball flies loose.
void _DropAtThePlate(Player_tPlayer* pcatcher)
{
    Ball_tBall& ball = Ball_ballGame;
    const Vector3_tVector velocity = {-20.0f, -20.0f, 10.0f};
    Ball_SetVelocity(&ball, &velocity, 0);
    // Both halves of the link between holder and ball are cleared. The force-out test later in the
    // same pass checks them and returns, so the catcher cannot still make an out with a ball he
    // has lost.
    pcatcher->pball = nullptr;
    ball.pplayer = nullptr;
    if (pcatcher->pfielder != nullptr)
    {
        pcatcher->pfielder->fErrorTimer = 1.0f;
    }
    Ball_ChangeState(&ball, BALL_STATE_INAIR);
    Fielder_SetSelectedFielder(&Fielder_fielders, -1);
    Ball_FillBallpath(&ball, 0, 0, 0);
    // A collision motion that is already playing is not restarted.
    if (pcatcher->pcharacter->eMotion != Mot_motion_F_RunWBallCollide)
    {
        Fielder_StartMotion(pcatcher, Mot_motion_F_RunWBallCollide);
    }
    Ump_CallSafe(BASE_HOME);
    Char_ChangeState(pcatcher->pcharacter, CHAR_STATE_ERROR);
    Game_RequestStateChange(GAME_STATE_LOOSEBALL);
    Event_Publish(EVENT_TYPE_error, pcatcher->iPosition, GEvt_kETThrowReceive);
}

// The first base within the tag threshold of the runner on the ground, else BASE_NULL.
int _TaggedBase(const Vector3_tVector& at)
{
    // Measures a circle on the ground and ignores height, unlike the box test used for touching a
    // base.
    for (int iBase = BASE_FIRST; iBase <= BASE_HOME; ++iBase)
    {
        const Vector3_tVector& b = Base_avectorBasePositions[iBase];
        if (std::hypot(at.fX - b.fX, at.fY - b.fY) <= ActionReplay_kMinTagBaseThreshold)
        {
            return iBase;
        }
    }
    return BASE_NULL;
}

bool _Taggable(const Player_tPlayer* pplayer, int iRole)
{
    if (pplayer == nullptr || pplayer->pbaserunner == nullptr || pplayer->pcharacter == nullptr ||
        pplayer->pcharacter->iState == CHAR_STATE_NULL)
    {
        return false;
    }
    const BaseRunner_tBaseRunner& runner = *pplayer->pbaserunner;
    // Relies on _CheckRunnersVsBases having refreshed eOnBase earlier in the pass; otherwise a
    // runner who has just reached his base could still be tagged. Runners who have been awarded a
    // base, are out or are already past home are excluded too.
    if (runner.eOnBase != BASE_NULL || runner.eAwardedBase != BASE_NULL || runner.boolOut ||
        runner.ePreviousBase >= BASE_HOME)
    {
        return false;
    }
    // The batter can be tagged only once he runs.
    return iRole != PLAYER_ROLE_BATTER || runner.ePreviousBase != BASE_NULL ||
           runner.eRunTargetBase != BASE_NULL;
}
}  // namespace

void _CheckForTagOuts()
{
    Player_tPlayer* pholder = Ball_ballGame.pplayer;
    if (Game_game.iState != GAME_STATE_FIELDED || pholder == nullptr || pholder->pball == nullptr ||
        pholder->pcharacter == nullptr)
    {
        return;
    }
    const Vector3_tVector& ball = Ball_ballGame.vectorPosition;
    const bool boolSelected = pholder->iRole == Fielder_fielders.iSelectedFielderRole;
    for (int iRole = PLAYER_ROLE_BATTER; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
    {
        Player_tPlayer* prunner = Player_applayer[iRole];
        if (!_Taggable(prunner, iRole))
        {
            continue;
        }
        const Vector3_tVector& at = prunner->pcharacter->vectorPosition;
        const float fGround = std::hypot(ball.fX - at.fX, ball.fY - at.fY);
        // The ground distance rules out far runners before the costlier query against the limbs.
        if (!(fGround <= 10.0f))
        {
            continue;
        }
        const float d = CollLimb_GetDistanceToCharacter(&ball, prunner->pcharacter);
        // The selected fielder gets a wider reach, measured to the body or to the runner's ground
        // position. With the ball one foot from the body he makes the tag, while another fielder,
        // limited to 0.75, does not.
        const bool boolTagged = boolSelected ? (d <= 1.25f || fGround <= 1.25f) : d <= 0.75f;
        if (!boolTagged)
        {
            continue;
        }
        // The random number is drawn last, only for a catcher in one of the blocking motions, so
        // ordinary tags do not advance the random sequence. Scaled by 2^31, a draw below 536870912
        // drops the ball.
        if (pholder->iRole == PLAYER_ROLE_CATCHER &&
            (pholder->pcharacter->eMotion == Mot_motion_F_CoverBaseToBlockPlate ||
             pholder->pcharacter->eMotion == Mot_motion_F_RunWBallCollide) &&
            static_cast<float>(Rand_rand()) * (1.0f / 2147483648.0f) < 0.25f)
        {
            _DropAtThePlate(pholder);
            // The holder has lost the ball, so the remaining runners must not be tested against
            // him.
            return;
        }
        // The base is BASE_NULL when the runner is tagged between bases. The last argument is 2
        // for a tag and 1 for a force out. The loop goes on afterwards, so one pass can tag more
        // than one runner.
        Event_Publish(EVENT_TYPE_baseOut, _TaggedBase(at), 2);
        Player_Out(prunner, PLAYER_OUTTYPE_TAG);
        Ump_CallOut(prunner);
    }
}

void _CheckForForceOuts()
{
    const Player_tPlayer* pholder = Ball_ballGame.pplayer;
    if (Game_game.iState != GAME_STATE_FIELDED || pholder == nullptr || pholder->pball == nullptr ||
        pholder->pcharacter == nullptr)
    {
        return;
    }
    // During this motion the holder's root does not count as touching the base; a foot or hand has
    // to reach it.
    const bool boolNoRoot = pholder->pcharacter->eMotion == Mot_motion_F_CABOfflineCatchToWBall;
    for (int iBase = BASE_FIRST; iBase <= BASE_HOME; ++iBase)
    {
        if (!_CheckPlayerVsBase(pholder->pcharacter, iBase, 0.75f, 1.0f, boolNoRoot))
        {
            continue;
        }
        // Every runner forced to the touched base is put out, and the outer loop then tries the
        // remaining bases. A runner already marked out is skipped, so he is not called out twice.
        for (int iRole = PLAYER_ROLE_BATTER; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
        {
            Player_tPlayer* prunner = Player_applayer[iRole];
            if (prunner == nullptr || prunner->pbaserunner == nullptr ||
                prunner->pcharacter == nullptr || prunner->pcharacter->iState == CHAR_STATE_NULL ||
                prunner->pbaserunner->boolOut || prunner->pbaserunner->eForcedBase != iBase)
            {
                continue;
            }
            Event_Publish(EVENT_TYPE_baseOut, iBase, 1);
            Player_Out(prunner, PLAYER_OUTTYPE_FORCE);
            Ump_CallOut(prunner);
        }
    }
}

void _CheckForLooseBall()
{
    // A throw or pitch that has lasted more than eight seconds ends the play. The state is read
    // again below, because ending the play may have changed it.
    if ((Game_game.iState == GAME_STATE_THROWN || Game_game.iState == GAME_STATE_PITCH) &&
        Game_game.fStateTime > 8.0f)
    {
        Game_PlayIsOver();
    }
    // A request already pending, perhaps from an earlier test in this pass, must not be
    // overwritten by the loose-ball request.
    if (Game_game.iState != GAME_STATE_THROWN || Game_game.iStateChangeRequest != GAME_STATE_NULL)
    {
        return;
    }
    const int iBase = Fielder_fielders.iThrowTargetBase;
    if (iBase < BASE_FIRST || iBase > BASE_HOME)
    {
        return;
    }
    const Ball_tBall& ball = Ball_ballGame;
    const float fVX = ball.vectorVelocity.fX;
    const float fVY = ball.vectorVelocity.fY;
    const float fSpeed = std::sqrt(fVX * fVX + fVY * fVY);
    // A ball with no ground motion has no path to be past the base along.
    if (fSpeed <= 1e-6f)
    {
        return;
    }
    const Vector3_tVector& b = Base_avectorBasePositions[iBase];
    // The signed ground distance left to the base along the ball's path, negative once it has
    // passed. With the base at (90, 0) and the ball at (102, 0) moving along x, it is -12 and the
    // throw is loose; at (95, 5) it is -5 and the throw still stands.
    const float fAlong =
        ((b.fX - ball.vectorPosition.fX) * fVX + (b.fY - ball.vectorPosition.fY) * fVY) / fSpeed;
    if (fAlong < -10.0f)
    {
        Game_RequestStateChange(GAME_STATE_LOOSEBALL);
        Fielder_SetSelectedFielder(&Fielder_fielders, -1);
        Ball_FillBallpath(&Ball_ballGame, 0, 0, 0);
        Fielder_fielders.iThrowTargetBase = BASE_NULL;
    }
}

void Coll_Init()
{
    CollPlayfield_Init();
}

void Coll_Check()
{
    CollBat_Check();
    // Ground heights are set before the base tests, since those compare the root's height with the
    // base.
    _CheckPlayersVsPlayfield();
    _CheckFieldersGloveVsBall();
    _CheckFieldersBodyVsBall();
    _CheckBattersBodyVsBall();
    _CheckRunnersVsBases();
    _CheckPlayersVsCharacters();
    // Tags come before forces, so a runner open to both is tested for the tag first. Both use the
    // positions left by the nudges between characters.
    _CheckForTagOuts();
    _CheckForForceOuts();
    CollPlayfield_CheckBallVsPlayfield(&Ball_ballGame);
    // Comes last so that it sees the state requests made by all the tests before it.
    _CheckForLooseBall();
}
