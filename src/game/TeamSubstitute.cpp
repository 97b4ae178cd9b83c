// Substitutions and position swaps during a game, after the lineup card has been changed.

#include <initializer_list>

#include "platform/kernel/Diag.h"
#include "src/ai/AI.h"
#include "src/anim/Char.h"
#include "src/anim/Motion.h"
#include "src/core/main/AppDir.h"
#include "src/fielding/Fielder.h"
#include "src/game/Ball.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/Game.h"
#include "src/game/Team.h"
#include "src/shell/Lineup.h"
#include "src/core/math/Vector.h"
#include "src/core/util/EventTypes.h"
#include "src/game/Base.h"
#include "src/game/CollBat.h"
#include "src/game/CollPlayfield.h"
#include "src/game/GEvt.h"
#include "src/game/Pitcher.h"
#include "src/game/Player.h"

namespace
{
// The first half of a swap: the side and the first position, until the second half comes.
struct
{
    Team_tTeam* pteam;
    int iPosition;
} _swapPending = {nullptr, 0};

bool _ValidPosition(int iPosition)
{
    return iPosition >= TEAM_POSITION_PITCHER && iPosition <= TEAM_POSITION_DH;
}

bool _Active(const Player_tPlayer* pplayer)
{
    return pplayer != nullptr && pplayer->pcharacter->iState != CHAR_STATE_NULL;
}

int _Mirror(const Player_tPlayer* pplayer)
{
    return pplayer->pfielder != nullptr ? pplayer->pfielder->boolLeftHanded : 0;
}

// The role of a fielding position in the field (the designated hitter has none).
Player_enumRole _FieldRole(int iPosition)
{
    return iPosition >= TEAM_POSITION_PITCHER && iPosition <= TEAM_POSITION_RIGHTFIELD
               ? static_cast<Player_enumRole>(iPosition - 1)
               : PLAYER_ROLE_NULL;
}

// eAnim is the animation he restarts: his own, or for a pinch hitter the one of the batter he
// replaces (his own character has played none yet). The bind pose is no animation to play (no
// body's controller takes it): a batter called up who has not stepped in yet restarts nothing.
void _FixBatter(Player_tPlayer* pbatter, Motion_eAnim eAnim)
{
    if (pbatter == nullptr || pbatter->pbatter == nullptr)
    {
        return;
    }
    Batter_tBatter* precord = pbatter->pbatter;
    Batter_AjustForPitcher(pbatter);
    precord->iPitchesThisAtBat = 0;
    precord->iPitchesLastAtBat = 0;
    precord->boolSubstitute = 1;
    Batter_RepositionBatter();
    BatAI_NewBatter(Team_Side(pbatter->pteam), pbatter->pteam->iBatter);
    Ball_SetStrikeZonePlanes(precord->fStrikeZoneTop, precord->fStrikeZoneBottom);
    if (eAnim != Mot_anim_bindpose)
    {
        Char_StartAnimWithMirror(pbatter->pcharacter, eAnim, precord->boolLeftHanded);
        Char_SetAnimUnitTime(pbatter->pcharacter, 0.0f);
    }
    pbatter->pcharacter->body.mAccessoryData.fillPlayerData(pbatter);
    FielderAI_PositionInfielders();
}

void _FixBatter(Player_tPlayer* pbatter)
{
    if (pbatter != nullptr && pbatter->pcharacter != nullptr)
    {
        _FixBatter(pbatter, pbatter->pcharacter->eAnim);
    }
}

void _FixBaseRunner(Player_tPlayer* pnew, const Player_tPlayer* pold)
{
    if (!_Active(pnew) || pnew->pbaserunner == nullptr || pold->pbaserunner == nullptr)
    {
        return;
    }
    const float fSpeed = pnew->pbaserunner->fSpeed;
    *pnew->pbaserunner = *pold->pbaserunner;
    pnew->pbaserunner->fSpeed = fSpeed;
    Char_StartMotion(pnew->pcharacter, pold->pcharacter->eMotion);
}

void _FixCatcher(Player_tPlayer* pcatcher)
{
    if (_Active(pcatcher))
    {
        Char_StartMotionWithMirror(pcatcher->pcharacter, pcatcher->pcharacter->eMotion,
                                   _Mirror(pcatcher));
    }
}

// The incoming character takes the outgoing one's state, draw flag, place and heading.
void _TakeOverCharacter(Char_tCharacter* pin, const Char_tCharacter* pout)
{
    Char_ChangeState(pin, static_cast<Char_enumState>(pout->iState));
    pin->boolDraw = pout->boolDraw;
    Char_Reposition(pin, pout->vectorPosition.fX, pout->vectorPosition.fY, pout->vectorPosition.fZ,
                    pout->fDirection);
}

void _TakeOverBall(Player_tPlayer* pin, Player_tPlayer* pout)
{
    pin->pball = pout->pball;
    pout->pball = nullptr;
    if (Ball_ballGame.pplayer == pout)
    {
        Ball_ballGame.pplayer = pin;
    }
}

// A new pitcher: a fresh pitcher record, no chosen pitch, the batter refitted to him.
void _NewPitcher(Team_tTeam* pteam)
{
    Pitcher_Init(pteam);
    pteam->pitcher.iPitchType = PITCHER_PITCHTYPE_NULL;
    pteam->command.ePitchType = PITCHER_PITCHTYPE_NULL;
    _FixBatter(Player_applayer[PLAYER_ROLE_BATTER]);
}
}  // namespace

void Team_Substitute(Team_tTeam* pteam, GEvt_tPlayerID iPosition)
{
    if (!_ValidPosition(iPosition))
    {
        DIAG("substitution at position %d ignored", iPosition);
        return;
    }
    Player_tPlayer* pout = Team_GetPositionPlayer(pteam, iPosition);
    Player_tPlayer* pin =
        Team_GetPStatsPlayer(pteam, Lineup_GetPlayerFromPosition(Team_Side(pteam), iPosition));
    if (pout == nullptr || pin == nullptr || pin == pout)
    {
        DIAG("substitution at position %d: %s", iPosition,
             pout == nullptr ? "nobody plays there" : "the incoming player is not on the roster");
        return;
    }
    Team_PlayerAnimationUnload(pteam, pout);
    const Player_enumRole eRole = pout->iRole;
    pin->iRole = eRole;
    if (eRole >= PLAYER_ROLE_PITCHER && eRole < PLAYER_ROLES)
    {
        Player_applayer[eRole] = pin;
    }
    pin->iPosition = pout->iPosition;
    _TakeOverCharacter(pin->pcharacter, pout->pcharacter);
    _TakeOverBall(pin, pout);
    if (iPosition == TEAM_POSITION_PITCHER)
    {
        _NewPitcher(pteam);
        if (eRole == PLAYER_ROLE_PITCHER)
        {
            Game_game.bNewBatter |= GAME_NEWBATTER_PITCHINGCHANGE;
        }
    }
    if (eRole == PLAYER_ROLE_BATTER)
    {
        _FixBatter(pin, pout->pcharacter->eAnim);
        const bool bOnBase =
            pout->pbaserunner != nullptr && pout->pbaserunner->ePreviousBase != BASE_NULL;
        if (bOnBase)
        {
            _FixBaseRunner(pin, pout);
        }
        else
        {
            // He steps in at the plate: an out or a base of his from an earlier play is not his
            // now (else the next reassignment of the runners' roles takes him off the plate).
            // Replacing a batter already put out (hurt on his own out) ends that turn at bat
            // with him, so the next reassignment brings up the next batter in the order.
            const bool bTurnOver = pout->pbaserunner != nullptr && pout->pbaserunner->boolOut;
            BaseRunner_ResetState(pin, 1);
            if (bTurnOver && pin->pbaserunner != nullptr)
            {
                pin->pbaserunner->boolOut = 1;
            }
        }
        Game_game.bNewBatter |= bOnBase ? GAME_NEWBATTER_RUNNERSUB : GAME_NEWBATTER_WALKIN;
    }
    else if (eRole >= PLAYER_ROLE_RUNNERONFIRST && eRole <= PLAYER_ROLE_RUNNERONTHIRD)
    {
        _FixBaseRunner(pin, pout);
        Game_game.bNewBatter |= GAME_NEWBATTER_RUNNERSUB;
    }
    else if (eRole >= PLAYER_ROLE_CATCHER && eRole <= PLAYER_ROLE_RIGHTFIELD)
    {
        Game_game.bNewBatter |= GAME_NEWBATTER_DEFENSIVESUB;
    }
    if (pteam == Team_pteamDefense && _Active(pin))
    {
        if (eRole == PLAYER_ROLE_PITCHER)
        {
            Char_StartMotion(pin->pcharacter, Mot_motion_F_Idle);
        }
        else
        {
            Char_StartAnimWithMirror(pin->pcharacter, pout->pcharacter->eAnim, _Mirror(pin));
        }
    }
    pin->pcharacter->body.mAccessoryData.fillPlayerData(pin);
    pout->iRole = PLAYER_ROLE_NULL;
    pout->iPosition = TEAM_POSITION_BENCH;
    Char_ChangeState(pout->pcharacter, CHAR_STATE_NULL);
    AppDir_emodeDirtyPause = APPDIR_MODE_PAUSE;
}

void Team_SwapPlayers(Event_enumType eType, Team_tTeam* pteam, GEvt_tPlayerID iPosition)
{
    if (eType == EVENT_TYPE_swap1)
    {
        _swapPending = {pteam, iPosition};
        return;
    }
    if (eType != EVENT_TYPE_swap2)
    {
        return;
    }
    const auto pending = _swapPending;
    _swapPending = {nullptr, 0};
    if (pending.pteam == nullptr || pending.pteam != pteam || !_ValidPosition(pending.iPosition) ||
        !_ValidPosition(iPosition))
    {
        DIAG("swap of positions %d and %d ignored", pending.iPosition, iPosition);
        return;
    }
    Player_tPlayer* pa = Team_GetPositionPlayer(pteam, pending.iPosition);
    Player_tPlayer* pb = Team_GetPositionPlayer(pteam, iPosition);
    if (pa == nullptr || pb == nullptr || pa == pb)
    {
        DIAG("swap of positions %d and %d: nobody to swap", pending.iPosition, iPosition);
        return;
    }
    Team_PlayerAnimationUnload(pteam, pa);
    Team_PlayerAnimationUnload(pteam, pb);
    bool bPitcherSetUp = false;
    pa->iPosition = iPosition;
    pb->iPosition = pending.iPosition;
    if (Game_game.iInning > 0 && pteam == Team_pteamDefense)
    {
        for (Player_tPlayer* p : {pa, pb})
        {
            p->iRole = _FieldRole(p->iPosition);
            if (p->iRole != PLAYER_ROLE_NULL)
            {
                Player_applayer[p->iRole] = p;
            }
        }
        if (pa->pfielder != nullptr && pb->pfielder != nullptr)
        {
            const Fielder_enumAssignment eA = pa->pfielder->eAssignment;
            Fielder_SetAssignment(pa, pb->pfielder->eAssignment);
            Fielder_SetAssignment(pb, eA);
        }
        // The two characters trade places (and what the places held).
        const Char_tCharacter charA = *pa->pcharacter;
        _TakeOverCharacter(pa->pcharacter, pb->pcharacter);
        _TakeOverCharacter(pb->pcharacter, &charA);
        Ball_tBall* pballA = pa->pball;
        Player_tPlayer* pholder = Ball_ballGame.pplayer;
        pa->pball = pb->pball;
        pb->pball = pballA;
        if (pholder == pa || pholder == pb)
        {
            Ball_ballGame.pplayer = pholder == pa ? pb : pa;
        }
        Char_StartAnim(pa->pcharacter, Mot_anim_fskickdirt);
        Char_StartAnim(pb->pcharacter, Mot_anim_fskickdirt);
        for (Player_tPlayer* p : {pa, pb})
        {
            if (p->iRole == PLAYER_ROLE_PITCHER)
            {
                _NewPitcher(pteam);
                bPitcherSetUp = true;
            }
            else if (p->iRole == PLAYER_ROLE_CATCHER)
            {
                _FixCatcher(p);
            }
        }
    }
    else if (Game_game.iInning > 0)
    {
        for (Player_tPlayer* p : {pa, pb})
        {
            if (p->iRole == PLAYER_ROLE_BATTER)
            {
                _FixBatter(p);
            }
        }
    }
    // The outgoing pitcher's animations went above: whoever pitches now loads his own, on
    // whichever side, so loads and unloads stay paired.
    if (!bPitcherSetUp &&
        (pa->iPosition == TEAM_POSITION_PITCHER || pb->iPosition == TEAM_POSITION_PITCHER))
    {
        Pitcher_Init(pteam);
    }
    for (Player_tPlayer* p : {pa, pb})
    {
        p->pcharacter->body.mAccessoryData.fillPlayerData(p);
    }
    AppDir_emodeDirtyPause = APPDIR_MODE_PAUSE;
}
