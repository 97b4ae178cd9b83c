// The computer pitcher between pitches: the sign after a pause, looks at the lead runner,
// pickoff throws, answers to steals, and the pitch or pitch-out; the chances of a pitch-out and
// of an intentional walk the managers draw against.

#include "src/ai/AI.h"
#include "src/ai/BaseRunnerAI.h"
#include "src/ai/PitchingAI.h"
#include "src/anim/Char.h"
#include "src/core/main/Rand.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsAttributes.h"
#include "src/stats/StatsDB.h"

namespace
{
// First look at the lead runner [his speed group][pitcher group], and every later look.
constexpr int _aLookAtRunnerChances[4][4] = {
    {35, 45, 55, 65},
    {25, 35, 45, 55},
    {20, 30, 40, 50},
    {5, 15, 25, 35},
};
constexpr int _aLookAtRunner2ndChance[4] = {15, 25, 35, 45};
// Pickoff chance [pitcher group][shorter lead, longer lead].
constexpr int _aPickoffChance[4][2] = {{60, 80}, {50, 70}, {40, 60}, {30, 50}};
// Pitch-out chance [score column][3 x balls + strikes], for a fast runner on first and for a
// runner on third.
constexpr int _a1stPitchoutChance[5][9] = {
    {5, 10, 10, 0, 5, 5, 0, 0, 0},     {10, 15, 20, 10, 10, 15, 0, 0, 5},
    {15, 20, 30, 15, 15, 20, 0, 5, 5}, {10, 15, 20, 5, 10, 15, 0, 0, 5},
    {5, 5, 5, 0, 5, 5, 0, 0, 0},
};
constexpr int _a3rdPitchoutChance[5][9] = {
    {0, 5, 0, 0, 0, 0, 0, 0, 0},        {10, 15, 5, 10, 10, 0, 5, 5, 5},
    {20, 20, 10, 10, 15, 5, 10, 10, 5}, {10, 15, 5, 10, 10, 0, 5, 5, 5},
    {0, 5, 0, 0, 0, 0, 0, 0, 0},
};
// A runner on first whose speed is above this is worth a pitch-out; a runner on third only
// with a batter who bunts better than this.
constexpr float _kPitchoutRunnerSpeed = 0.85f;
constexpr float _kPitchoutBuntSac = 0.75f;

constexpr unsigned _kContact = 0;  // byte positions in Batter_tAttributes
constexpr unsigned _kPower = 4;
constexpr unsigned _kBuntSac = 8;

int _Roll()
{
    return Game_IntRand() % 100;
}

Team_tCommand* _Command()
{
    return Team_pteamDefense != nullptr ? &Team_pteamDefense->command : nullptr;
}

void _Order(Team_eCommand eCommand)
{
    if (Team_tCommand* pcmd = _Command())
    {
        pcmd->eCommand = eCommand;
        pcmd->fTime = 0.0f;
    }
}

void _OrderThrow(int iBase)
{
    if (Team_tCommand* pcmd = _Command())
    {
        pcmd->eCommand = TEAM_COMMAND_THROW;
        pcmd->eBase = static_cast<uint8_t>(iBase);
    }
}

Player_tPlayer* _Runner(int iRole)
{
    Player_tPlayer* p = Player_applayer[iRole];
    return p != nullptr && Player_GetState(p) != CHAR_STATE_NULL && p->pbaserunner != nullptr
               ? p
               : nullptr;
}

int _DefenceLead()
{
    return Team_pteamDefense != nullptr ? GStats_SideIsWinning(Team_Side(Team_pteamDefense)) : 0;
}

void _LookAtRunner(Player_tPlayer* pPlayer)
{
    PitchingAI_tGuru& g = _pitchProfilesGuru;
    g.sFramesToPositionPitch =
        static_cast<int16_t>(g.sFramesToPositionPitch + 30 + Rand_rand() % 60);
    ++g.iLooks;
    g.pRunner = pPlayer;
    g.bLooking = 1;
    _Order(TEAM_COMMAND_LOOK);
}

int _ShouldLookAtRunner(int bFirstLook)
{
    Player_tPlayer* pRunner = nullptr;
    if (BaseRunner_RunnerOnThird())
    {
        // With runners on second and third nobody is looked at.
        if (!BaseRunner_RunnerOnSecond())
        {
            pRunner = _Runner(PLAYER_ROLE_RUNNERONFIRST);
        }
    }
    else
    {
        pRunner = _Runner(PLAYER_ROLE_RUNNERONSECOND);
        if (pRunner == nullptr)
        {
            pRunner = _Runner(PLAYER_ROLE_RUNNERONFIRST);
        }
    }
    if (pRunner == nullptr)
    {
        return 0;
    }
    const int iGroup = PitchingAI_GetPickoffGroup();
    const int iChance = bFirstLook
                            ? _aLookAtRunnerChances[BaseRunnerAI_GetSpeedGroup(pRunner)][iGroup]
                            : _aLookAtRunner2ndChance[iGroup];
    if (_Roll() < iChance)
    {
        _LookAtRunner(pRunner);
        return 1;
    }
    return 0;
}

// 1 when a pickoff throw was ordered.
int _TryPickoff()
{
    PitchingAI_tGuru& g = _pitchProfilesGuru;
    _Order(TEAM_COMMAND_UNLOOK);
    g.bLooking = 0;
    g.sFramesToPositionPitch =
        static_cast<int16_t>(g.sFramesToPositionPitch + 30 + Rand_rand() % 60);
    Player_tPlayer* p = g.pRunner;
    // The runner looked at may have left his role since.
    if (p == nullptr || p->pbaserunner == nullptr ||
        (p != Player_applayer[PLAYER_ROLE_RUNNERONFIRST] &&
         p != Player_applayer[PLAYER_ROLE_RUNNERONSECOND]))
    {
        return 0;
    }
    const int iStation = p->pbaserunner->eLeadoffStation;
    const int* aiRow = _aPickoffChance[PitchingAI_GetPickoffGroup()];
    int iChance = 0;
    if (p == Player_applayer[PLAYER_ROLE_RUNNERONSECOND])
    {
        iChance = iStation >= 4 ? aiRow[1] : (iStation == 3 ? aiRow[0] : 0);
    }
    else
    {
        // Stations 3 and 4 off first are longer leads still: the longer-lead entry.
        iChance = iStation >= 2 ? aiRow[1] : (iStation == 1 ? aiRow[0] : 0);
    }
    iChance -= 10 * g.iPickoffAttempts;
    if (_Roll() < iChance)
    {
        ++g.iPickoffAttempts;
        g.sFramesToPositionPitch = 100;
        _OrderThrow(p->pbaserunner->ePreviousBase);
        return 1;
    }
    return 0;
}

// The pitch button: held until the pause for the pitch speed has run out and the pitcher is
// delivering.
void _Pitch()
{
    PitchingAI_tGuru& g = _pitchProfilesGuru;
    --g.sFramesToPitchSpeed;
    const Player_tPlayer* ppitcher = Player_applayer[PLAYER_ROLE_PITCHER];
    if (g.sFramesToPitchSpeed <= 0 && Player_GetState(ppitcher) == CHAR_STATE_DELIVER)
    {
        g.sFramesToPitchSpeed = 0;
        return;
    }
    Ai_tManagerData& m = Ai_ManagerData;
    _Order(m.iIntentionalWalk || m.iPitchout ? TEAM_COMMAND_PITCHOUT : TEAM_COMMAND_PITCH);
    m.iPitchout = 0;
}

void _UpdateSignals()
{
    PitchingAI_tGuru& g = _pitchProfilesGuru;
    Team_tCommand* pcmd = _Command();
    if (pcmd->ePitchType == PITCHER_PITCHTYPE_NULL &&
        Player_applayer[PLAYER_ROLE_BATTER] != nullptr)
    {
        pcmd->ePitchType = PitchingAI_SelectPitch();
        g.sFramesToSelectPitch = static_cast<int16_t>(30 + Rand_rand() % 90);
        g.sFramesToPositionPitch = static_cast<int16_t>(20 + Rand_rand() % 50);
        g.sFramesToPitchSpeed = static_cast<int16_t>(5 + Rand_rand() % 20);
        g.iLooks = 0;
        g.bLooking = 0;
    }
    --g.sFramesToSelectPitch;
    if (g.sFramesToSelectPitch <= 0)
    {
        g.sFramesToSelectPitch = 0;
        _Order(TEAM_COMMAND_PITCH);
    }
}

void _UpdateSet()
{
    PitchingAI_tGuru& g = _pitchProfilesGuru;
    if (Player_tPlayer* pStealer = BaseRunner_IsAnyRunnerStealing())
    {
        const int iTarget = pStealer->pbaserunner->eRunTargetBase;
        if (iTarget == BASE_HOME)
        {
            _Order(TEAM_COMMAND_PITCHOUT);
        }
        else
        {
            g.sFramesToPositionPitch = 100;
            _OrderThrow(iTarget);
        }
        return;
    }
    --g.sFramesToPositionPitch;
    if (g.sFramesToPositionPitch > 0)
    {
        return;
    }
    if (g.bLooking)
    {
        _TryPickoff();
        return;
    }
    if (g.iLooks == 0)
    {
        if (_ShouldLookAtRunner(1))
        {
            return;
        }
    }
    else if (g.iLooks == 1)
    {
        if (_ShouldLookAtRunner(0))
        {
            return;
        }
    }
    if (_ShouldLookAtRunner(0))
    {
        g.sFramesToPositionPitch = 0;
        if (_TryPickoff())
        {
            return;
        }
    }
    _Pitch();
}
}  // namespace

void PitchingAI_Update()
{
    if (Team_pteamDefense == nullptr)
    {
        return;
    }
    switch (Game_game.iState)
    {
    case GAME_STATE_SIGNALS: _UpdateSignals(); break;
    case GAME_STATE_SET: _UpdateSet(); break;
    // The button stays held into the delivery until the pause for the pitch speed is over.
    case GAME_STATE_DELIVER: _Pitch(); break;
    default: break;
    }
}

void PitchingAI_HandleNewBatter()
{
    _pitchProfilesGuru.iPickoffAttempts = 0;
}

int PitchingAI_GetPickoffGroup()
{
    const Player_tPlayer* p = Player_applayer[PLAYER_ROLE_PITCHER];
    if (p == nullptr || p->pstats == nullptr)
    {
        return 0;
    }
    switch (p->pstats->cPITCH_ROLE)
    {
    case 'C': return 1;
    case 'R': return 2;
    case 'S': return 3;
    default: return 0;
    }
}

int PitchingAI_PitchOut()
{
    const int d = _DefenceLead();
    const int iBalls = Game_game.iBalls;
    const int iStrikes = Game_game.iStrikes;
    if (d < -7 || iBalls >= 3 || iStrikes >= 3 || iBalls < 0 || iStrikes < 0)
    {
        return 0;
    }
    const int iColumn = d < -4 ? 0 : (d < -1 ? 1 : (d == 0 ? 2 : (d >= 3 ? 4 : 3)));
    const int iCount = 3 * iBalls + iStrikes;
    if (BaseRunner_RunnerOnFirst() && !BaseRunner_RunnerOnSecond())
    {
        Player_tPlayer* p = Player_applayer[PLAYER_ROLE_RUNNERONFIRST];
        if (p == nullptr || p->pstats == nullptr ||
            !(Stats_GetUnitHitAttr(p->pstats, Stats_kHitAttrType_Speed, 0, 1, 1) >
              _kPitchoutRunnerSpeed))
        {
            return 0;
        }
        return _a1stPitchoutChance[iColumn][iCount];
    }
    if (BaseRunner_RunnerOnThird())
    {
        if (Game_game.iOuts >= 2 || Batter_GetAttribute(_kBuntSac) <= _kPitchoutBuntSac)
        {
            return 0;
        }
        return _a3rdPitchoutChance[iColumn][iCount];
    }
    return 0;
}

int PitchingAI_GetIWalkProb()
{
    const int e = AI_GetEquivalentGameInning();
    if (e < 5)
    {
        return 0;
    }
    const int d = _DefenceLead();
    const int n = GStats_GetOnBaseCount();
    const int iOuts = Game_game.iOuts;
    const bool b1 = BaseRunner_RunnerOnFirst() != 0;
    const bool b2 = BaseRunner_RunnerOnSecond() != 0;
    const bool b3 = BaseRunner_RunnerOnThird() != 0;
    const bool bHomeBatting =
        Team_pteamOffense != nullptr && Team_Side(Team_pteamOffense) == GEvt_HomeTeam;
    // The last chance: a home rally late with a good contact hitter up and a base to fill.
    if (e >= 9 && bHomeBatting && iOuts < 2 && n >= d && Batter_GetAttribute(_kContact) > 0.8f)
    {
        if ((!b1 && (b2 || b3)) || (b1 && b3 && !b2))
        {
            return 100;
        }
    }
    if (b1 || (!b2 && !b3) || d >= 4)
    {
        return 0;
    }
    const unsigned iRating = d <= 0 || n < d ? _kPower : _kContact;
    const float B = Batter_GetAttribute(iRating);
    const float D = Batter_GetOnDeckAttribute(iRating);
    if (d > 0 && n + 1 >= d)
    {
        // The batter is the tying or go-ahead run: walked only with two outs and a far weaker
        // hitter on deck.
        if (iOuts < 2 || !(B >= 0.8f && D <= 0.4f))
        {
            return 0;
        }
    }
    if (iOuts >= 3 || iOuts < 0)
    {
        return 0;
    }
    return static_cast<int>(300.0f * (B - D) / static_cast<float>(3 - iOuts));
}
