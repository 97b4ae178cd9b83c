#include "src/game/GameStandIns.h"

#include "src/core/main/AppDir.h"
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

void Ump_CallOut(Player_tPlayer*) {}

void Ump_FoulCall() {}

void Ump_InitAllUmpires(Ump_tUmps* pumps)
{
    *pumps = Ump_tUmps{};
}

void Bench_Init() {}

void Coll_Init() {}
