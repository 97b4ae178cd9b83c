#include "src/game/GameStandIns.h"

#include "src/core/main/AppDir.h"
#include "src/game/Game.h"

Ump_tUmps Ump_umps = {};
int32_t AppDir_emodeDirtyPause = APPDIR_MODE_NULL;

void Ump_UpdateAllUmpires() {}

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

void Coll_Check() {}

void CollPlayfield_GetForwardDistanceToWall(const Vector3_tVector*, float,
                                            CollPlayfield_tNearestWall* pout)
{
    // No stadium collision yet: no wall anywhere near.
    pout->fDistance = 1000.0f;
    pout->fHeight = 0.0f;
}

void Coll_FoulBall(int, int, int)
{
    if (Game_game.iState != GAME_STATE_FOUL && Game_game.iStateChangeRequest != GAME_STATE_FOUL)
    {
        Game_RequestStateChange(GAME_STATE_FOUL);
    }
}

int Coll_WillBeDefiniteHomeRun(float)
{
    return 0;  // no predicted path yet
}

void CollPlayfield_GetDugoutSteps(int boolHomeTeam, Vector3_tVector* pout)
{
    // No stadium markers yet: the home side's dugout point, mirrored across the diamond for the
    // visitors.
    const Vector3_tVector& dugout = Base_avectorBasePositions[BASE_DUGOUT];
    *pout = boolHomeTeam ? dugout : Vector3_tVector{dugout.fY, dugout.fX, dugout.fZ};
}

void GInit_GameToShell()
{
    AppDir_appdir.RequestMode(APPDIR_MODE_GAMETOSHELL);
}
