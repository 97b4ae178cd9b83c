#include "src/game/GameStandIns.h"

#include <initializer_list>

#include "src/core/main/AppDir.h"
#include "src/game/Coll.h"
#include "src/game/Game.h"
#include "src/game/GameEvent.h"
#include "src/game/GameRules.h"

Ump_tUmps Ump_umps = {};
int32_t AppDir_emodeDirtyPause = APPDIR_MODE_NULL;

void Ump_UpdateAllUmpires() {}

void Ump_WalkCall() {}

void Ump_Avoid() {}

void Bench_AssignPlayers(Team_tTeam*, Team_tTeam*) {}

void BaseCoach_InitTeamBaseCoaches(Team_tTeam* pteam)
{
    for (int i = 0; i < BASECOACH_TYPES; ++i)
    {
        BaseCoach_tBaseCoach& coach = pteam->tBaseCoaches.aCoachs[i];
        coach.iType = static_cast<BaseCoach_enumType>(i);
        Player_Init(&coach.tPlayer, CHAR_TYPE_BASECOACH, pteam, -1, nullptr, &coach.character);
    }
}

void BaseCoach_UpdateCharacterBaseCoaches() {}

namespace
{
// Feet and hands within 0.5 ft of the base, or his root within 1.0 ft.
bool _TouchesBase(const Char_tCharacter* pcharacter, int iBase)
{
    for (const int eRegistration : {CHAR_REGISTRATION_LEFTFOOT, CHAR_REGISTRATION_RIGHTFOOT,
                                    CHAR_REGISTRATION_GLOVEHAND, CHAR_REGISTRATION_THROWHAND})
    {
        if (Coll_CheckPositionVsBase(&pcharacter->avectorRegistration[eRegistration], iBase, 0.5f))
        {
            return true;
        }
    }
    return Coll_CheckPositionVsBase(&pcharacter->vectorPosition, iBase, 1.0f) != 0;
}

// Sets each runner's base touched this frame; a new touch is published.
void _CheckRunnersVsBases()
{
    for (int iRole = PLAYER_ROLE_BATTER; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
    {
        Player_tPlayer* pplayer = Player_applayer[iRole];
        if (pplayer == nullptr || pplayer->pbaserunner == nullptr ||
            pplayer->pcharacter->iState == CHAR_STATE_NULL ||
            pplayer->pcharacter->iState == CHAR_STATE_DROPBAT)
        {
            continue;
        }
        BaseRunner_tBaseRunner* prunner = pplayer->pbaserunner;
        const Base_enumBase eWasOn = prunner->eOnBase;
        prunner->eOnBase = BASE_NULL;
        for (int iBase = BASE_FIRST; iBase <= BASE_HOME; ++iBase)
        {
            if (_TouchesBase(pplayer->pcharacter, iBase))
            {
                prunner->eOnBase = static_cast<Base_enumBase>(iBase);
                break;
            }
        }
        if (prunner->eOnBase != BASE_NULL && eWasOn == BASE_NULL && !prunner->boolOut &&
            Game_game.iOuts < 3)
        {
            GameEvent_PublishTouchBase(pplayer, prunner->eOnBase);
            if (Game_EndOfGameCheck())
            {
                Game_PlayIsOver();
            }
        }
    }
}
}  // namespace

void Coll_Check()
{
    CollBat_Check();
    _CheckRunnersVsBases();
    CollPlayfield_CheckBallVsPlayfield(&Ball_ballGame);
}

void Ump_FoulCall() {}

void GInit_GameToShell()
{
    AppDir_appdir.RequestMode(APPDIR_MODE_GAMETOSHELL);
}
