#include "src/game/GameStandIns.h"

#include "src/core/main/AppDir.h"
#include "src/core/util/Event.h"
#include "src/game/Game.h"
#include "src/stats/StatsDB.h"

Player_tPlayer* Player_applayer[PLAYER_ROLES] = {};
Team_tTeam Team_ateam[2] = {};
Team_tTeam* Team_pteamHome = &Team_ateam[1];
Team_tTeam* Team_pteamAway = &Team_ateam[0];
Team_tTeam* Team_pteamOffense = &Team_ateam[0];
Team_tTeam* Team_pteamDefense = &Team_ateam[1];
Ump_tUmps Ump_umps = {};
Ball_tBall Ball_ballGame = {};
const Vector3_tVector Pitcher_vectorMound = {42.78f, 42.78f, 1.33f};
int32_t AppDir_emodeDirtyPause = APPDIR_MODE_NULL;

int Player_GetState(const Player_tPlayer* pplayer)
{
    return pplayer->character.iState;
}

void Player_Update(Player_tPlayer*) {}

void Player_GiveBallToPlayer(Player_tPlayer* pplayer)
{
    Ball_ballGame.pplayerHolder = pplayer;
    if (pplayer != nullptr)
    {
        pplayer->character.boolBallInHand = 1;
    }
}

namespace
{
void _InitPlayer(Player_tPlayer* pplayer, uint8_t iPosition)
{
    Char_Init(&pplayer->character, CHAR_TYPE_PLAYER, pplayer, nullptr);
    pplayer->iPosition = iPosition;
    pplayer->fStrikeZoneTop = PITCHER_ZONE_TOP_DEFAULT;
    pplayer->fStrikeZoneBottom = PITCHER_ZONE_BOTTOM_DEFAULT;
    pplayer->iPitchType = PITCHER_PITCHTYPE_NULL;
}
}  // namespace

void Pitcher_SetSignatureAnims(Pitcher_tPitcher* ppitcher, const Stats_tDBForm* pstats)
{
    // The style bytes are signed in the record; the tables take them as unsigned bytes, so a
    // negative style is refused there like any other style outside its table.
    const uint8_t uWindup = pstats != nullptr ? static_cast<uint8_t>(pstats->s8STYLE_WINDUP) : 0;
    const uint8_t uStretch = pstats != nullptr ? static_cast<uint8_t>(pstats->s8STYLE_PITCH) : 0;
    ppitcher->iWindupDeliveryAnim = Motion_eAnimGetSigWindupAnim(uWindup);
    ppitcher->iStretchAnim = Motion_eAnimGetSigStretchAnim(uStretch);
    ppitcher->iStretchDeliveryAnim = Motion_eAnimGetSigStretchDeliveryAnim(uStretch);
}

void Team_InitTeams(int iHomeUserSettings, int iHomeControl, int iAwayControl)
{
    // Entry 0 of the set-up is home when iHomeUserSettings is 0.
    Team_pteamHome = &Team_ateam[iHomeUserSettings == 0 ? 0 : 1];
    Team_pteamAway = &Team_ateam[iHomeUserSettings == 0 ? 1 : 0];
    Team_pteamOffense = Team_pteamAway;
    Team_pteamDefense = Team_pteamHome;
    for (Team_tTeam& team : Team_ateam)
    {
        team = Team_tTeam{};
        for (int i = 0; i < TEAM_FIELDERS; ++i)
        {
            _InitPlayer(&team.aplayerField[i], static_cast<uint8_t>(i + 1));
        }
        _InitPlayer(&team.playerBatter, 10);
        Pitcher_SetSignatureAnims(&team.pitcher, nullptr);
    }
    Team_pteamHome->iSide = GEvt_HomeTeam;
    Team_pteamAway->iSide = GEvt_VisitTeam;
    Team_pteamHome->iControl = iHomeControl;
    Team_pteamAway->iControl = iAwayControl;
}

void Team_StartOffensiveHalfInning(Team_tTeam* pteam)
{
    Player_applayer[PLAYER_ROLE_BATTER] = &pteam->playerBatter;
    Team_NewBatter(pteam);
}

void Team_StartDefensiveHalfInning(Team_tTeam* pteam)
{
    for (int i = 0; i < TEAM_FIELDERS; ++i)
    {
        Player_applayer[i] = &pteam->aplayerField[i];
    }
}

void Team_NewBatter(Team_tTeam* pteam)
{
    Player_tPlayer& batter = pteam->playerBatter;
    batter.boolSwung = 0;
    batter.boolStruckOut = 0;
    batter.eAwardedBase = BASE_NULL;
    batter.ePreviousBase = BASE_NULL;
    batter.eSentToBase = BASE_NULL;
    batter.boolOut = 0;
    Char_ChangeState(&batter.character, CHAR_STATE_SET);
    Game_game.iBalls = 0;
    Game_game.iStrikes = 0;
}

void Team_TranslateHumanControls() {}

void Team_UpdateOffense()
{
    // The next batter steps in once the last one has left the box.
    Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    if (Game_game.iState == GAME_STATE_STARTNEWPLAY && pbatter != nullptr &&
        pbatter->character.iState != CHAR_STATE_SET)
    {
        Team_NewBatter(Team_pteamOffense);
    }
}

void Team_UpdateDefense() {}

void Team_Substitute(Team_tTeam* pteam, GEvt_tPlayerID)
{
    ++pteam->iSubstitutions;
}

void Team_SwapPlayers(Event_enumType, Team_tTeam* pteam, GEvt_tPlayerID)
{
    ++pteam->iSubstitutions;
}

void Ump_UpdateAllUmpires() {}

void Bench_AssignPlayers(Team_tTeam*, Team_tTeam*) {}

void Ball_Update(Ball_tBall*, float) {}

void Ball_ChangeState(Ball_tBall* pball, int iState)
{
    pball->iState = iState;
}

void Coll_Check() {}

void Batter_ShowPitchHistory() {}

void Batter_ResetCritique() {}

void Batter_AddToPitchHistory(int) {}

void Batter_PreviousBatter() {}

void Batter_StrikeOut() {}

int BaseRunner_BaseRunnersAreStable()
{
    for (int iRole = PLAYER_ROLE_BATTER; iRole < PLAYER_ROLES; ++iRole)
    {
        const Player_tPlayer* prunner = Player_applayer[iRole];
        if (prunner != nullptr && prunner->character.iState == CHAR_STATE_BASERUN)
        {
            return 0;
        }
    }
    return 1;
}

void BaseRunner_AwardWalk(Event_enumType eType)
{
    Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    if (pbatter != nullptr)
    {
        pbatter->eAwardedBase = BASE_FIRST;
        Char_ChangeState(&pbatter->character, CHAR_STATE_DROPBAT);
    }
    Event_Publish(eType, 0, 0);
}

void BaseRunner_ClearPotentialForwardForces() {}

void BaseRunner_AccelerateAwardedBases() {}

void BaseRunner_SendToBase(Player_tPlayer* prunner, Base_enumBase eBase)
{
    prunner->eSentToBase = eBase;
}

void GInit_GameToShell()
{
    AppDir_appdir.RequestMode(APPDIR_MODE_GAMETOSHELL);
}
