/*
 * Places a team's two base coaches for each play, turns them to follow the action and has them
 * sign to the runners. The frame update drives them by character state: a coach who is SET
 * watches, signs or dodges, while CALL and AVOID last until the animation ends and lead back to
 * SET. The third-base coach picks his own signs from the lead runner's progress and gives them
 * through the public sign functions. Those functions look the coach up on the batting side and do
 * nothing unless the ball is in play.
 */
#include "src/game/BaseCoach.h"

#include "src/ai/AI.h"
#include "src/ai/BaseRunnerAI.h"
#include "src/anim/CharAnim.h"
#include "src/game/Ball.h"
#include "src/game/BaseRunner.h"
#include "src/game/CollPlayfield.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Team.h"

namespace
{
// About 3.4 degrees, so a half turn takes some 53 frames.
constexpr float _kTurn = 0.06f;  // radians a frame

struct _tBox
{
    float fX, fY, fDirection;
};
// Indexed by coach number. Both boxes lie in foul ground, and the directions are 135 and -45
// degrees in radians.
constexpr _tBox _abox[BASECOACH_MAXCOACHES] = {
    {75.0f, -20.0f, 2.3561945f},
    {-18.0f, 75.0f, -0.7853982f},
};

void _TurnToward(BaseCoach_tBaseCoach& coach, const Vector3_tVector& at)
{
    const Vector2_structVector target = {at.fX, at.fY};
    Player_TurnTowardsTarget(&coach.tPlayer, &target, _kTurn);
}

bool _Playing(const Char_tCharacter& character, Motion_eMotion eMotion)
{
    return character.eMotion == eMotion;
}

// The running animation has ended, or its control carries the flag value 2.
bool _ReadyForSign(Char_tCharacter& character)
{
    return Char_AnimIsFinished(&character) ||
           AnimSeq_pGetActiveCtrl(&character.body.anim.animseq)->u32AnimFlags == 2;
}

// While the batter is going back to first, the safe, hold and slide signs at that base are
// withheld.
bool _BatterReturnsToFirst()
{
    const Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    return pbatter != nullptr && pbatter->pcharacter != nullptr &&
           pbatter->pcharacter->eMotion == Mot_motion_BR_ReturnToFirst;
}

// The coach of that base on the batting side, while the ball is in play; else null.
BaseCoach_tBaseCoach* _SignCoach(Base_enumBase eBase)
{
    const int iState = Game_game.iState;
    if (Team_pteamOffense == nullptr ||
        (iState != GAME_STATE_HITINAIR && iState != GAME_STATE_HITONGROUND &&
         iState != GAME_STATE_FIELDED && iState != GAME_STATE_THROWN))
    {
        return nullptr;
    }
    switch (eBase)
    {
    case BASE_FIRST: return &Team_pteamOffense->tBaseCoaches.aCoachs[BASECOACH_FIRSTBASE];
    case BASE_THIRD: return &Team_pteamOffense->tBaseCoaches.aCoachs[BASECOACH_THIRDBASE];
    default: return nullptr;
    }
}

// The CALL state keeps the coach from turning or choosing another sign in the update until this
// animation has finished.
void _Sign(BaseCoach_tBaseCoach& coach, Motion_eAnim eAnim)
{
    Char_StartAnim(&coach.character, eAnim);
    Char_ChangeState(&coach.character, CHAR_STATE_CALL);
}

bool _NotOut(const Player_tPlayer* pplayer)
{
    return pplayer != nullptr && pplayer->pbaserunner != nullptr && !pplayer->pbaserunner->boolOut;
}

// The runner the third-base coach watches: the runner on second going to third (or holding),
// else the runner on first going to third, else the batter.
Player_tPlayer* _GetLeadBaseRunner()
{
    // A runner on second who is already heading elsewhere, such as home, is passed over here.
    Player_tPlayer* psecond = Player_applayer[PLAYER_ROLE_RUNNERONSECOND];
    if (BaseRunner_RunnerOnSecond() && _NotOut(psecond) &&
        (psecond->pbaserunner->eRunTargetBase == BASE_THIRD ||
         psecond->pbaserunner->eRunTargetBase == BASE_NULL))
    {
        return psecond;
    }
    Player_tPlayer* pfirst = Player_applayer[PLAYER_ROLE_RUNNERONFIRST];
    if (BaseRunner_RunnerOnFirst() && _NotOut(pfirst) &&
        pfirst->pbaserunner->eRunTargetBase == BASE_THIRD)
    {
        return pfirst;
    }
    // May be null or have no runner record; the caller checks both.
    return Player_applayer[PLAYER_ROLE_BATTER];
}

// Tries wave, slide and hold in that order by the runner's distance to the base ahead. A branch
// whose conditions match returns even when the AI declines the sign, so the coach turns to follow
// the runner only when none applies.
void _ThirdBaseCoachInPlay(BaseCoach_tBaseCoach& coach)
{
    Player_tPlayer* plead = _GetLeadBaseRunner();
    if (plead == nullptr || plead->pbaserunner == nullptr || plead->pcharacter == nullptr)
    {
        return;
    }
    const BaseRunner_tBaseRunner& runner = *plead->pbaserunner;
    const float p = runner.fBasePathLocation;
    // Short of first base there is nothing to decide, and the coach does not turn either.
    if (p < 1.0f)
    {
        return;
    }
    // The path location counts bases: at 1.6 the coach watches second and thinks of third, at 2.4
    // he watches third and thinks of home.
    const bool boolNear = p <= 2.0f;
    const float d = boolNear ? plead->fDistanceFromSecond : plead->fDistanceFromThird;
    const Base_enumBase eFrom = boolNear ? BASE_FIRST : BASE_SECOND;
    const Base_enumBase eNext = boolNear ? BASE_THIRD : BASE_HOME;
    const Base_enumBase eWatched = boolNear ? BASE_SECOND : BASE_THIRD;
    // The runner's last base must agree with his place on the path; at 2.4 it has to be second.
    const bool boolLive = !runner.boolOut && runner.ePreviousBase == eFrom;
    const Char_tCharacter& character = coach.character;
    if (d >= 15.0f && d <= 30.0f && boolLive && !_Playing(character, Mot_motion_BC_Wave))
    {
        if (BaseRunnerAI_ShouldSendRunner(plead, eNext))
        {
            BaseCoach_WaveOn(BASE_THIRD);
        }
        return;
    }
    // Between 15 and 30 ft this is reached only while he is already waving, so a wave can still
    // turn into a slide sign.
    if (d >= 15.0f && d <= 45.0f && boolLive && !_Playing(character, Mot_motion_BC_Slide))
    {
        if (BaseRunnerAI_PotentialClosePlayAtBase(plead, eWatched))
        {
            BaseCoach_Slide(BASE_THIRD);
        }
        return;
    }
    // The runner must beat the ball by more than 45 frames: 30 against 80 qualifies, 30 against 70
    // does not. He reaches the watched base easily, and is held there if he should not try for the
    // next.
    if (d <= 65.0f && boolLive &&
        plead->iFramesToBase[eWatched] < tAiData.iBallTimeToBase[eWatched] - 45 &&
        !_Playing(character, Mot_motion_BC_Hold))
    {
        if (!BaseRunnerAI_ShouldSendRunner(plead, eNext))
        {
            BaseCoach_Hold(BASE_THIRD);
        }
        return;
    }
    // Turning is left out during these two signs, so they keep their facing.
    if (!_Playing(character, Mot_motion_BC_Hold) && !_Playing(character, Mot_motion_BC_Slide))
    {
        _TurnToward(coach, plead->pcharacter->vectorPosition);
    }
}

void _SetBehaviour(BaseCoach_tBaseCoach& coach)
{
    switch (Game_game.iState)
    {
    case GAME_STATE_STARTNEWPLAY:
    case GAME_STATE_STEPOUT:
    case GAME_STATE_SIGNALS:
    case GAME_STATE_SET:
    case GAME_STATE_DELIVER:
    case GAME_STATE_PITCH:
    // The origin is home plate, where both coaches look until the ball is hit.
    case GAME_STATE_PITCHCATCH: _TurnToward(coach, {0.0f, 0.0f, 0.0f}); break;
    case GAME_STATE_HITINAIR:
    case GAME_STATE_HITONGROUND:
    case GAME_STATE_FOUL:
    case GAME_STATE_GROUNDRULEDOUBLE:
    case GAME_STATE_FIELDED:
    case GAME_STATE_THROWN:
        if (coach.iType == BASECOACH_THIRDBASE)
        {
            _ThirdBaseCoachInPlay(coach);
        }
        else if (!_Playing(coach.character, Mot_motion_BC_Hold) &&
                 !_Playing(coach.character, Mot_motion_BC_Slide))
        {
            const Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
            if (pbatter != nullptr && pbatter->pcharacter != nullptr)
            {
                _TurnToward(coach, pbatter->pcharacter->vectorPosition);
            }
        }
        break;
    default: break;
    }
}
}  // namespace

void BaseCoach_InitTeamBaseCoaches(Team_tTeam* pteam)
{
    for (int i = 0; i < BASECOACH_MAXCOACHES; ++i)
    {
        BaseCoach_tBaseCoach& coach = pteam->tBaseCoaches.aCoachs[i];
        // Wiped before Player_Init ties the player to it, so nothing from an earlier use remains.
        coach.character = Char_tCharacter{};
        Player_Init(&coach.tPlayer, CHAR_TYPE_BASECOACH, pteam, 0, nullptr, &coach.character);
        coach.iType = static_cast<BaseCoach_enumType>(i);
    }
}

void BaseCoach_postitionAllCharacterBaseCoachesForPlay()
{
    if (Team_pteamOffense != nullptr)
    {
        for (int i = 0; i < BASECOACH_MAXCOACHES; ++i)
        {
            Char_SetStatePositionAndMotion(&Team_pteamOffense->tBaseCoaches.aCoachs[i].character,
                                           CHAR_STATE_SET, _abox[i].fX, _abox[i].fY, 0.0f,
                                           _abox[i].fDirection, Mot_motion_F_IdleLoop);
        }
    }
    if (Team_pteamDefense != nullptr)
    {
        // The fielding side's coaches go to NULL, a state the update neither animates nor gives a
        // ground surface.
        for (BaseCoach_tBaseCoach& coach : Team_pteamDefense->tBaseCoaches.aCoachs)
        {
            Char_ChangeState(&coach.character, CHAR_STATE_NULL);
        }
    }
}

void BaseCoach_UpdateCharacterBaseCoaches(Team_tTeam* pteam)
{
    if (pteam == nullptr)
    {
        return;
    }
    // Repeated on each update while the new play is starting, and it places both teams' coaches
    // whichever team was passed in.
    if (Game_game.iState == GAME_STATE_STARTNEWPLAY)
    {
        BaseCoach_postitionAllCharacterBaseCoachesForPlay();
    }
    for (BaseCoach_tBaseCoach& coach : pteam->tBaseCoaches.aCoachs)
    {
        Char_tCharacter& character = coach.character;
        switch (character.iState)
        {
        case CHAR_STATE_CALL:
        case CHAR_STATE_AVOID:
            // Until the animation ends he stays in this state, so not even a ball hit at him
            // interrupts it.
            if (Char_AnimIsFinished(&character))
            {
                Char_StartMotion(&character, Mot_motion_F_IdleLoop);
                Char_ChangeState(&character, CHAR_STATE_SET);
            }
            break;
        case CHAR_STATE_SET:
        {
            // Dodging comes before any other behaviour: every nonzero answer starts a dodge, and 3
            // picks the second animation.
            const int iHitAtMe = Ball_HitAtMe(&character, 1);
            if (iHitAtMe == 0)
            {
                _SetBehaviour(coach);
            }
            else
            {
                Char_StartAnim(&character,
                               iHitAtMe == 3 ? Mot_anim_cbavoidball_2 : Mot_anim_cbavoidball_1);
                Char_ChangeState(&character, CHAR_STATE_AVOID);
            }
            break;
        }
        default: break;
        }
        if (Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY))
        {
            character.boolDraw = 0;
        }
        // The ground he stands on (the dust of his steps rises only from dirt).
        if (character.iState != CHAR_STATE_NULL)
        {
            const Vector2_structVector at = {character.vectorPosition.fX,
                                             character.vectorPosition.fY};
            CollPlayfield_eSurfaceType eSurface = COLL_SURFACETYPE_NULL;
            (void)CollPlayfield_CheckGroundHeight(&at, &eSurface);
            // When no surface is found, the last known one is kept.
            if (eSurface != COLL_SURFACETYPE_NULL)
            {
                coach.tPlayer.iSurfaceType = eSurface;
            }
        }
    }
}

void BaseCoach_Safe(Base_enumBase eBase)
{
    BaseCoach_tBaseCoach* pcoach = _SignCoach(eBase);
    if (pcoach == nullptr)
    {
        return;
    }
    if (eBase == BASE_FIRST && _BatterReturnsToFirst())
    {
        return;
    }
    if (eBase == BASE_THIRD)
    {
        const Player_tPlayer* pthird = Player_applayer[PLAYER_ROLE_RUNNERONTHIRD];
        // No safe sign for a runner already recorded as standing on third.
        if (pthird != nullptr && pthird->pbaserunner != nullptr &&
            pthird->pbaserunner->eOnBase == BASE_THIRD)
        {
            return;
        }
    }
    if (_ReadyForSign(pcoach->character))
    {
        _Sign(*pcoach, Mot_anim_cbclap1);
    }
}

void BaseCoach_Hold(Base_enumBase eBase)
{
    BaseCoach_tBaseCoach* pcoach = _SignCoach(eBase);
    if (pcoach == nullptr || (eBase == BASE_FIRST && _BatterReturnsToFirst()))
    {
        return;
    }
    if (_ReadyForSign(pcoach->character))
    {
        _Sign(*pcoach, Mot_anim_cbhold1);
    }
}

void BaseCoach_WaveOn(Base_enumBase eBase)
{
    BaseCoach_tBaseCoach* pcoach = _SignCoach(eBase);
    if (pcoach == nullptr)
    {
        return;
    }
    // Unlike the other signs, a wave may also cut short a clap.
    if (_ReadyForSign(pcoach->character) || _Playing(pcoach->character, Mot_motion_BC_Clap))
    {
        _Sign(*pcoach, Mot_anim_cbwavehome1);
    }
}

void BaseCoach_Slide(Base_enumBase eBase)
{
    BaseCoach_tBaseCoach* pcoach = _SignCoach(eBase);
    if (pcoach == nullptr || (eBase == BASE_FIRST && _BatterReturnsToFirst()))
    {
        return;
    }
    // Started without waiting for the running animation, so a slide sign replaces whatever the
    // coach is doing.
    Char_StartMotion(&pcoach->character, Mot_motion_BC_Slide);
    Char_ChangeState(&pcoach->character, CHAR_STATE_CALL);
}
