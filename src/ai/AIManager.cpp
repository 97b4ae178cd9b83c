// The computer manager's decisions between plays: late defensive replacements with a lead, the
// chance of throwing at a batter after the side had its own hitters plunked, and the pitcher
// ejected after a batter charges the mound.

#include "src/ai/AI.h"
#include "src/anim/Char.h"
#include "src/core/input/Con.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/shell/InGameSub.h"
#include "src/shell/Substitution.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsViews.h"

int _bEjectPitcher = 0;

namespace
{
// Chance (percent) for each fielder to be replaced by the equivalent inning: none before the
// seventh.
int _ReplacementChance(int iInning)
{
    if (iInning >= 9)
    {
        return 75;
    }
    if (iInning == 8)
    {
        return 35;
    }
    return iInning == 7 ? 15 : 0;
}

// The lead a defence needs for replacements: ten runs less the inning, at least one.
int _LeadNeeded(int iInning)
{
    return iInning >= 10 ? 1 : 10 - iInning;
}

// Retaliation: a quarter for a plunk, another for a plunked pitcher, another for a second plunk.
constexpr int _kRetaliationStep = 25;
// From this equivalent inning on a game this close gets no retaliation.
constexpr int _kLateInning = 6;
constexpr int _kCloseLead = 4;

bool _BasesEmpty()
{
    for (int iRole = PLAYER_ROLE_RUNNERONFIRST; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
    {
        if (Player_GetState(Player_applayer[iRole]) != CHAR_STATE_NULL)
        {
            return false;
        }
    }
    return true;
}

bool _IsHumanUser(const Team_tTeam* pteam)
{
    return pteam->poptions != nullptr && pteam->poptions->eUserType == BTN_USERTYPE_HUMAN;
}
}  // namespace

void AI_NonSim_DefensiveSubstitutions()
{
    Team_tTeam* pteam = Team_pteamDefense;
    if (pteam == nullptr)
    {
        return;
    }
    const GEvt_tSide eSide = Team_Side(pteam);
    const int iInning = AI_GetEquivalentGameInning();
    if (GStats_SideIsWinning(eSide) < _LeadNeeded(iInning))
    {
        return;
    }
    int iChance = _ReplacementChance(iInning);
    if (iChance == 0)
    {
        return;
    }
    // Each replacement makes the next less likely: a quarter, then a sixth of that, ...
    int iDivisor = 2;
    for (int iRole = PLAYER_ROLE_CATCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
    {
        const Player_tPlayer* p = Player_applayer[iRole];
        if (p == nullptr || p->pstats == nullptr)
        {
            continue;
        }
        if (Game_IntRand() % 100 < iChance && Sub_ReplaceTheFielder(eSide, p->pstats) != 0)
        {
            iDivisor += 2;
            iChance /= iDivisor;
        }
    }
}

int _AI_Calc_Sit_Retaliation()
{
    const Team_tTeam* pteam = Team_pteamDefense;
    if (pteam == nullptr)
    {
        return 0;
    }
    const int iLead = GStats_SideIsWinning(Team_Side(pteam));
    if (AI_GetEquivalentGameInning() >= _kLateInning && iLead >= -_kCloseLead &&
        iLead <= _kCloseLead)
    {
        return 0;
    }
    // Only the lead-off batter of a half inning, on his first pitch.
    if (Ai_ManagerData.iPitchCount != 0 || Game_game.iOuts != 0 || !_BasesEmpty())
    {
        return 0;
    }
    if (pteam->iPlunkCount != 1 && pteam->iPlunkCount != 2)
    {
        return 0;
    }
    return _kRetaliationStep + (pteam->iPlunkPitcher != 0 ? _kRetaliationStep : 0) +
           (pteam->iPlunkCount == 2 ? _kRetaliationStep : 0);
}

void AI_PrepareEjections()
{
    const Team_tTeam* pteam = Team_pteamDefense;
    if (pteam == nullptr)
    {
        return;
    }
    // The pitcher goes only when a reliever can come in: starters are not used in relief.
    const uint32_t nSide = static_cast<uint32_t>(Team_Side(pteam));
    SearchCriteria_PitchingSubs[0].nValue = nSide;
    SearchCriteria_PitchingSubs[1].nValue = nSide;
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_PitchingSubs, 0);
         pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_PitchingSubs, 0))
    {
        if ((*pp)->cPITCH_ROLE != 'S')
        {
            _bEjectPitcher = 1;
            return;
        }
    }
}

int AI_EjectPlayers()
{
    int iForced = 0;
    Stats_tDBForm* pEjected = nullptr;
    if (_bEjectPitcher)
    {
        _bEjectPitcher = 0;
        Player_tPlayer* ppitcher = Player_applayer[PLAYER_ROLE_PITCHER];
        if (Team_pteamDefense != nullptr && _IsHumanUser(Team_pteamDefense))
        {
            InGameSub_ForceSubstitute(nullptr, ppitcher, Sub_kEjectionSub, GEvt_tSide(-1));
            iForced = 1;
        }
        else if (ppitcher != nullptr)
        {
            pEjected = ppitcher->pstats;
        }
    }
    if (Team_pteamOffense != nullptr)
    {
        Sub_AIReplaceEjectedPlayers(Team_Side(Team_pteamOffense), nullptr, pEjected);
    }
    return iForced;
}
