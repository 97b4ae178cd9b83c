// The sides: set-up from the game-time rosters, half innings, the next batter and the queries.

#include "src/game/Team.h"

#include <algorithm>
#include <cmath>

#include "platform/kernel/Diag.h"
#include "src/ai/AI.h"
#include "src/anim/Char.h"
#include "src/core/input/Con.h"
#include "src/fielding/Fielder.h"
#include "src/game/Batter.h"
#include "src/game/Game.h"
#include "src/game/GameInit.h"
#include "src/shell/Lineup.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsGTDB.h"

// Slot 0 begins as the away side and slot 1 as the home side. The pointers below alias these two
// entries, so a change made through one role is seen through the others.
Team_tTeam Team_ateam[2] = {};
Team_tTeam* Team_pteamHome = &Team_ateam[1];
Team_tTeam* Team_pteamAway = &Team_ateam[0];
Team_tTeam* Team_pteamOffense = &Team_ateam[0];
Team_tTeam* Team_pteamDefense = &Team_ateam[1];

namespace
{
// Each side's participants and characters for the game (the console took them from the game
// heap; they live exactly as long here, until the next game's set-up).
Player_tPlayer _aplayerRoster[2][TEAM_ROSTER_MAX];
// Parallel to the player array: Team_Init joins the player and the character of the same side and
// index.
Char_tCharacter _acharacterRoster[2][TEAM_ROSTER_MAX];
// Roster pass of Team_LoadDrawAssets.
int _iLoadIndex = 0;

// The side's n-th game-time roster record; none while no database is loaded.
Stats_tDBForm* _NthPlayer(GEvt_tSide eSide, int n)
{
    return Stats_GetMasterRecordCnt() != 0 ? Stats_GTDB_GetNthPlayer(eSide, n) : nullptr;
}

// Goes by the address of the entry, not by the home flag, so a side's storage stays the same
// whatever the flag says. A pointer other than the second entry's gives 0.
int _TeamIndex(const Team_tTeam* pteam)
{
    return pteam == &Team_ateam[1] ? 1 : 0;
}

// Has to run before roles are handed out for the half inning, since it wipes the role of everyone
// on the roster.
void _ResetRoles(Team_tTeam* pteam)
{
    for (int i = 0; i < pteam->iRosterSize; ++i)
    {
        Player_tPlayer* pplayer = pteam->applayerRoster[i];
        pplayer->iRole = PLAYER_ROLE_NULL;
        Char_ChangeState(pplayer->pcharacter, CHAR_STATE_NULL);
    }
}

// Every roster entry dressed for the role he has now, in the side's club and uniform.
void _Dress(Team_tTeam* pteam)
{
    for (int i = 0; i < pteam->iRosterSize; ++i)
    {
        Player_tPlayer* pplayer = pteam->applayerRoster[i];
        pplayer->pcharacter->body.mAccessoryData.fillPlayerData(pplayer);
    }
}
}  // namespace

GEvt_tSide Team_Side(const Team_tTeam* pteam)
{
    // The home flag doubles as the side number: 0 away, 1 home.
    return static_cast<GEvt_tSide>(pteam->boolHomeTeam & 0xFF);
}

int Team_ControllerRecord(const Team_tTeam* pteam)
{
    const int iControl = pteam->poptions != nullptr ? pteam->poptions->iControl : -1;
    // Missing options arrive here as -1 and so take the same path as a control number out of
    // range.
    if (iControl < 0 || iControl > 5)
    {
        return pteam->boolHomeTeam ? 5 : 4;  // the computer's record for the side
    }
    return iControl;
}

int Team_IsComputer(const Team_tTeam* pteam)
{
    // A side without options counts as run by the computer, in line with Team_ControllerRecord.
    return pteam->poptions == nullptr || pteam->poptions->eUserType == BTN_USERTYPE_COMPUTER ? 1
                                                                                             : 0;
}

void Team_Init(Team_tTeam* pteam, Game_tUserSettings* psettings, Game_tUserOptions* poptions)
{
    *pteam = Team_tTeam{};
    // Everything from here on must follow the wipe above, which would otherwise erase it. The home
    // flag is derived from Team_pteamHome, so that pointer has to be right before this call.
    pteam->psettings = psettings;
    pteam->poptions = poptions;
    pteam->boolHomeTeam = pteam == Team_pteamHome ? 1 : 0;
    const int iTeam = _TeamIndex(pteam);
    pteam->iBatter = GameInit_ResumedBatter(iTeam);
    // Clears all entries, including those the new roster will not reach, so no player or character
    // state carries over from the previous game.
    for (int n = 0; n < TEAM_ROSTER_MAX; ++n)
    {
        _aplayerRoster[iTeam][n] = Player_tPlayer{};
        _acharacterRoster[iTeam][n] = Char_tCharacter{};
    }
    const GEvt_tSide eSide = Team_Side(pteam);
    if (Stats_GetMasterRecordCnt() == 0)
    {
        DIAG("no player database: side %d has no roster", eSide);
    }
    for (int n = 0; n < TEAM_ROSTER_MAX; ++n)
    {
        Stats_tDBForm* pstats = _NthPlayer(eSide, n);
        // Stopping at the first gap keeps the roster contiguous: entries below iRosterSize are
        // set, which lets the loops elsewhere use them without a null test.
        if (pstats == nullptr)
        {
            break;
        }
        Player_tPlayer* pplayer = &_aplayerRoster[iTeam][n];
        Player_Init(pplayer, CHAR_TYPE_PLAYER, pteam, n, pstats, &_acharacterRoster[iTeam][n]);
        pteam->applayerRoster[n] = pplayer;
        ++pteam->iRosterSize;
    }
    BaseCoach_InitTeamBaseCoaches(pteam);
    Pitcher_Init(pteam);
}

// A step machine: the caller passes back the last answer until it gets 0. Steps 3 and 4 alternate
// once per roster player. With two players the answers are 3, 4, 3, 4, 3, 5, 6, 0. The roster
// index is shared by both sides, so one side's pass must finish before the other's begins.
int Team_LoadDrawAssets(Team_tTeam* pteam, int a_iIteration)
{
    switch (a_iIteration)
    {
    case 0: return 3;
    case 3:
        if (_iLoadIndex < TEAM_ROSTER_MAX && _NthPlayer(Team_Side(pteam), _iLoadIndex) != nullptr)
        {
            return 4;
        }
        // Rewound for the next pass, which may be for the other side.
        _iLoadIndex = 0;
        return 5;
    case 4: ++_iLoadIndex; return 3;
    case 5: return 6;
    default: return 0;
    }
}

// Nothing to release: players and characters live in static arrays that the next Team_Init clears.
void Team_Destroy(Team_tTeam*) {}

void Team_StartOffensiveHalfInning(Team_tTeam* pteam)
{
    pteam->boolAtBat = 1;
    _ResetRoles(pteam);
    // Dressing reads each player's role, so it comes after the reset.
    _Dress(pteam);
    // The base coaches wear the side's uniform with no record of their own.
    const Game_tUserSettings* psettings = pteam->psettings;
    for (BaseCoach_tBaseCoach& coach : pteam->tBaseCoaches.aCoachs)
    {
        _Body_tBody& body = coach.character.body;
        // A null player record, and -1 for club and uniform when the side has no settings.
        body.mAccessoryData.fillData(body.mHeadData.mpTexture, nullptr, coach.tPlayer.iRole,
                                     psettings != nullptr ? psettings->eTeam : -1,
                                     psettings != nullptr ? psettings->eUniformType : -1, false);
    }
}

void Team_StartDefensiveHalfInning(Team_tTeam* pteam)
{
    pteam->boolAtBat = 0;
    _ResetRoles(pteam);
    // Positions 1 (pitcher) to 9 (right field) take the roles 0 to 8; the designated hitter
    // has no fielding role.
    for (int iPosition = TEAM_POSITION_PITCHER; iPosition <= TEAM_POSITION_RIGHTFIELD; ++iPosition)
    {
        Player_tPlayer* pplayer = Team_GetPositionPlayer(pteam, iPosition);
        if (pplayer == nullptr)
        {
            continue;
        }
        const Player_enumRole eRole = static_cast<Player_enumRole>(iPosition - 1);
        // The link is kept both ways, from player to role and from role to player; code that moves
        // a fielder has to update both.
        pplayer->iRole = eRole;
        Player_applayer[eRole] = pplayer;
    }
    // Last, because the outfit depends on the roles just assigned.
    _Dress(pteam);
}

void Team_UpdateSwingHistory(Team_tTeam* pteam, float fVerticalMiss)
{
    // A value that is not finite is dropped before it can enter the history, where it would stay
    // until pushed out by later swings.
    if (pteam == nullptr || !std::isfinite(fVerticalMiss))
    {
        return;
    }
    // Newest first. With two entries n is 2: they move to places 1 and 2, the new miss takes place
    // 0 and the count becomes 3. When the history is full, n stops at the last place, the oldest
    // entry is overwritten and the count stays at the maximum.
    const int n = std::min(pteam->iSwingHistoryCnt, TEAM_SWING_HISTORY_MAX - 1);
    // Runs from the top down so that each value is moved before its place is overwritten.
    for (int i = n; i > 0; --i)
    {
        pteam->afSwingHistory[i] = pteam->afSwingHistory[i - 1];
    }
    pteam->afSwingHistory[0] = fVerticalMiss;
    pteam->iSwingHistoryCnt = n + 1;
}

// Brings up the batter in slot iBatter. Outside the derby the slot is not advanced here, so that
// has to be done elsewhere before the next call. When no batter is found the function leaves
// early, with the at-bat, the AI and the pitch count untouched.
void Team_StartNextBatter(Team_tTeam* pteam)
{
    const GEvt_tSide eSide = Team_Side(pteam);
    const int iPosition = Lineup_GetPositionFromBattingOrder(eSide, pteam->iBatter);
    Player_tPlayer* pbatter = iPosition >= TEAM_POSITION_PITCHER && iPosition <= TEAM_POSITION_DH
                                  ? Team_GetPositionPlayer(pteam, iPosition)
                                  : nullptr;
    if (pbatter == nullptr)
    {
        // A slot with no position would fetch a bench player; with no player nobody can bat.
        DIAG("side %d: batting slot %d has %s: no batter", eSide, pteam->iBatter,
             iPosition == 0 ? "no position" : "no player");
        return;
    }
    Batter_NewAtBat(pbatter);
    BatAI_NewBatter(eSide, pteam->iBatter);
    PitchingAI_HandleNewBatter();
    // The derby skips placing infielders and substitutions; otherwise only sides run by the
    // computer substitute here.
    if (!Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY))
    {
        FielderAI_PositionInfielders();
        if (Team_pteamDefense != nullptr && Team_IsComputer(Team_pteamDefense))
        {
            Sub_DefensiveSubstitutions(Team_Side(Team_pteamDefense));
            AI_NonSim_DefensiveSubstitutions();
        }
        if (Team_pteamOffense != nullptr && Team_IsComputer(Team_pteamOffense))
        {
            Sub_OffensiveSubstitutions(Team_Side(Team_pteamOffense), Team_pteamOffense->iBatter, 0);
        }
    }
    if (Team_pteamDefense != nullptr)
    {
        Team_pteamDefense->pitcher.iPitchesToBatter = 0;
    }
    if (Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY))
    {
        // Each derby batter has one turn.
        Game_game.iHRDOuts = 0;
        if (Team_pteamOffense != nullptr)
        {
            // Advanced after every use of the slot above, so those calls see the batter now up.
            // The order wraps over nine slots: 8 is followed by 0.
            Team_pteamOffense->iBatter = (Team_pteamOffense->iBatter + 1) % 9;
        }
    }
}

// Scans the whole roster without stopping, so if two players hold the same position the later one
// wins; null when nobody holds it.
Player_tPlayer* Team_GetPositionPlayer(Team_tTeam* pteam, int ePosition)
{
    Player_tPlayer* pfound = nullptr;
    for (int i = 0; i < pteam->iRosterSize && i < TEAM_ROSTER_MAX; ++i)
    {
        if (pteam->applayerRoster[i]->iPosition == ePosition)
        {
            pfound = pteam->applayerRoster[i];
        }
    }
    return pfound;
}

Player_tPlayer* Team_GetPStatsPlayer(Team_tTeam* pteam, const Stats_tDBForm* pstats)
{
    Player_tPlayer* pfound = nullptr;
    for (int i = 0; i < pteam->iRosterSize && i < TEAM_ROSTER_MAX; ++i)
    {
        // Matches the record's address, not its contents, so a copy of the record finds nobody.
        if (pteam->applayerRoster[i]->pstats == pstats)
        {
            pfound = pteam->applayerRoster[i];
        }
    }
    return pfound;
}

void Team_PlayerAnimationUnload(Team_tTeam* pteam, Player_tPlayer* pplayer)
{
    // Tests the position, not the role: roles are cleared while the side bats, but its pitcher
    // must still be recognised. Other players and null are ignored.
    if (pplayer != nullptr && pplayer->iPosition == TEAM_POSITION_PITCHER)
    {
        Char_FreeAnimation(pplayer->pcharacter);
        Pitcher_AnimationUnload(pteam, pplayer->pstats);
    }
}
