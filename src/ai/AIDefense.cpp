// The computer's defence manager: the computer pitcher through the signs and the set, the
// catcher's throw on a steal, the selected fielder on a live ball, and once the ball is fielded
// the throw, the chase of a runner caught between bases or the run to the base.

#include <cmath>

#include "src/ai/AI.h"
#include "src/ai/BaseRunnerAI.h"
#include "src/anim/Char.h"
#include "src/fielding/Fielder.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Pitcher.h"
#include "src/game/Player.h"
#include "src/game/Team.h"

namespace
{
// A fielder this close to a base stands on it; a fielder this close to his base has arrived.
constexpr float _kOnBaseDistance = 10.0f;
constexpr float _kArrivedDistance = 0.5f;
// A chase is given up when the fielder is already this close to the play base and the runner
// is heading there: he waits for him on the bag.
constexpr float _kWaitOnBaseDistance = 5.0f;
// Frames within which another fielder must reach a base for its holder to leave it in a
// rundown.
constexpr int _kRundownCoverFrames = 190;
// Seconds of a fielded ball before the manager acts (a catch-and-throw acts at once).
constexpr float _kFieldedDelay = 0.25f;
constexpr int _kNever = 9999;

Player_tPlayer* _Role(int iRole)
{
    return iRole >= 0 && iRole < PLAYER_ROLES ? Player_applayer[iRole] : nullptr;
}

bool _IsBase(int iBase)
{
    return iBase >= BASE_FIRST && iBase <= BASE_HOME;
}

void _Command(Team_eCommand eCommand)
{
    Team_pteamDefense->command.eCommand = eCommand;
}

// The catcher holding a pitch throws to the base the lead running runner is heading for.
void _UpdatePitchCatch()
{
    for (int iRole = PLAYER_ROLE_RUNNERONTHIRD; iRole >= PLAYER_ROLE_RUNNERONFIRST; --iRole)
    {
        const Player_tPlayer* p = _Role(iRole);
        if (p == nullptr || p->pbaserunner == nullptr || Player_GetState(p) != CHAR_STATE_BASERUN)
        {
            continue;
        }
        const BaseRunner_tBaseRunner* br = p->pbaserunner;
        if (br->eRunTargetBase != BASE_NULL && br->eRunTargetBase != br->ePreviousBase)
        {
            _Command(TEAM_COMMAND_THROW);
            Team_pteamDefense->command.eBase = br->eRunTargetBase;
            return;
        }
    }
}

float _GroundDistance(const Vector3_tVector& a, const Vector3_tVector& b)
{
    return std::hypot(a.fX - b.fX, a.fY - b.fY);
}

// The selected fielder runs down the runner when the runner is loose between bases in front of
// him: both in the base path, the fielder nearer the play base, and the runner not simply
// coming to the bag the fielder already stands on.
bool _ShouldChase(Player_tPlayer* pselected, Player_tPlayer* prunner, uint8_t eBase)
{
    if (prunner == nullptr || prunner->pbaserunner == nullptr || Player_GetState(prunner) == 0)
    {
        return false;
    }
    const BaseRunner_tBaseRunner* br = prunner->pbaserunner;
    if (br->eForcedBase != BASE_NULL || br->boolOut || br->eOnBase != BASE_NULL ||
        br->ePreviousBase >= BASE_HOME || br->eAwardedBase != BASE_NULL)
    {
        return false;
    }
    if (!Fielder_InBasePath(&pselected->pcharacter->vectorPosition) ||
        !Fielder_InBasePath(&prunner->pcharacter->vectorPosition))
    {
        return false;
    }
    const float fFielder = Fielder_GetPlayerDistanceToBase(pselected, eBase);
    if (fFielder >= Fielder_GetPlayerDistanceToBase(prunner, eBase))
    {
        return false;
    }
    return fFielder > _kWaitOnBaseDistance || br->eRunTargetBase != eBase;
}

// The runner in a rundown nearest the ball, or null.
Player_tPlayer* _RundownRunner()
{
    Player_tPlayer* pbest = nullptr;
    float fBest = 0.0f;
    for (int iRole = PLAYER_ROLE_RUNNERONTHIRD; iRole >= PLAYER_ROLE_BATTER; --iRole)
    {
        Player_tPlayer* p = _Role(iRole);
        if (p == nullptr || p->pbaserunner == nullptr || !BaseRunnerAI_DoesRunnerMatter(p) ||
            !BaseRunnerAI_RunnerIsInRundown(p) || !p->pbaserunner->iFieldersCareAboutMe)
        {
            continue;
        }
        const float d =
            _GroundDistance(Ball_ballGame.vectorPosition, p->pcharacter->vectorPosition);
        if (pbest == nullptr || d < fBest)
        {
            pbest = p;
            fBest = d;
        }
    }
    return pbest;
}

// The base the fielder stands on (within 10 ft, first base tried first), BASE_NULL for none.
uint8_t _BaseStoodOn(const Player_tPlayer* p)
{
    const float af[4] = {p->fDistanceFromFirst, p->fDistanceFromSecond, p->fDistanceFromThird,
                         p->fDistanceFromHome};
    for (int i = 0; i < 4; ++i)
    {
        if (af[i] <= _kOnBaseDistance)
        {
            return static_cast<uint8_t>(BASE_FIRST + i);
        }
    }
    return BASE_NULL;
}

// No play to make: in a rundown the fielder runs at the runner, unless he holds a base that no
// other fielder meant for it could reach in time.
void _UpdateNoPlay(Player_tPlayer* pselected)
{
    Player_tPlayer* prunner = _RundownRunner();
    if (prunner == nullptr)
    {
        return;
    }
    const uint8_t eBase = _BaseStoodOn(pselected);
    if (eBase != BASE_NULL)
    {
        const int iOffset = eBase - BASE_FIRST;
        const uint8_t aeMeant[3] = {
            FIELDER_ASSIGNMENT_HOLD_POSITION,
            static_cast<uint8_t>(FIELDER_ASSIGNMENT_THROW_BACKUP_FIRST + iOffset),
            static_cast<uint8_t>(FIELDER_ASSIGNMENT_COVER_FIRST + iOffset)};
        int iFastest = _kNever;
        for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
        {
            const Player_tPlayer* p = _Role(iRole);
            if (p == nullptr || p == pselected || p->pfielder == nullptr)
            {
                continue;
            }
            for (uint8_t e : aeMeant)
            {
                if (p->pfielder->eAssignment == e && p->iFramesToBase[eBase] < iFastest)
                {
                    iFastest = p->iFramesToBase[eBase];
                }
            }
        }
        if (iFastest >= _kRundownCoverFrames)
        {
            return;
        }
    }
    Ai_MoveSelectedFielder(&prunner->pcharacter->vectorPosition, PLAYER_URGENCY_HIGH);
}

void _UpdateFielded()
{
    Player_tPlayer* pselected = _Role(Fielder_fielders.iSelectedFielderRole);
    if (Fielder_fielders.iSelectedFielderRole < PLAYER_ROLE_PITCHER ||
        Fielder_fielders.iSelectedFielderRole > PLAYER_ROLE_RIGHTFIELD || pselected == nullptr ||
        pselected->pfielder == nullptr || pselected->pcharacter == nullptr)
    {
        return;
    }
    const Fielder_tFielder* f = pselected->pfielder;
    if (Game_game.fStateTime < _kFieldedDelay && !(f->boolCatch && f->boolCompoundCatch))
    {
        return;
    }
    if (Game_game.iOuts >= 3)
    {
        return;
    }
    const uint8_t b = tAiData.iPlayBase;
    tAiData.iCachedThrowBase = b;
    if (!_IsBase(b))
    {
        _UpdateNoPlay(pselected);
        return;
    }
    if (tAiData.iThrowTimeToBase[b] < pselected->iFramesToBase[b] &&
        Fielder_BaseCoveredInTimeForThrow(b))
    {
        _Command(TEAM_COMMAND_THROW);
        Team_pteamDefense->command.eBase = b;
        tAiData.iCachedThrowBase = b;
        return;
    }
    if (tAiData.iPlayRole < 0)
    {
        return;
    }
    Player_tPlayer* prunner = _Role(tAiData.iPlayRole);
    if (_ShouldChase(pselected, prunner, b))
    {
        Ai_MoveSelectedFielder(&prunner->pcharacter->vectorPosition, PLAYER_URGENCY_HIGH);
        return;
    }
    if (Fielder_GetPlayerDistanceToBase(pselected, b) > _kArrivedDistance)
    {
        Vector3_tVector at = Base_avectorBasePositions[b];
        Ai_MoveSelectedFielder(&at, PLAYER_URGENCY_HIGH);
    }
}
}  // namespace

void Ai_MoveSelectedFielder(const Vector3_tVector* a_pvectorPosition, uint8_t a_eUrgency)
{
    Team_tTeam* pteam = Team_pteamDefense;
    if (pteam == nullptr || a_pvectorPosition == nullptr)
    {
        return;
    }
    pteam->command.eCommand = TEAM_COMMAND_MOVE;
    pteam->command.eUrgency = a_eUrgency;
    pteam->command.vectorPosition = *a_pvectorPosition;
}

void Ai_UpdateDefense()
{
    Team_tTeam* pteam = Team_pteamDefense;
    if (pteam == nullptr)
    {
        return;
    }
    switch (Game_game.iState)
    {
    case GAME_STATE_SIGNALS:
        if (Game_game.fStateTime == 0.0f)
        {
            if (Game_game.iPreviousState == GAME_STATE_FOUL)
            {
                Fielder_RestoreAlignment();
                FielderAI_ChooseFielderRotationsPreHit();
            }
            FielderAI_InitAssignments();
            pteam->command.ePitchType = PITCHER_PITCHTYPE_NULL;
        }
        if (Game_game.fStateTime >= 0.5f)
        {
            PitchingAI_Update();
        }
        break;
    case GAME_STATE_SET:
        if (Game_game.fStateTime >= 1.0f)
        {
            PitchingAI_Update();
        }
        break;
    // The computer pitcher holds the pitch button into the delivery.
    case GAME_STATE_DELIVER: PitchingAI_Update(); break;
    case GAME_STATE_PITCHCATCH: _UpdatePitchCatch(); break;
    case GAME_STATE_HITINAIR:
    case GAME_STATE_HITONGROUND:
    case GAME_STATE_LOOSEBALL:
        if (Game_game.fStateTime == 0.0f)
        {
            Fielder_SaveAlignment();
        }
        FielderAI_UpdateSelectedFielder();
        break;
    case GAME_STATE_FIELDED: _UpdateFielded(); break;
    case GAME_STATE_THROWN:
        tAiData.iCachedThrowBase = tAiData.iPlayBase;
        tAiData.bCutoff = tAiData.eUrgency == PLAYER_URGENCY_HIGH &&
                                  tAiData.iPlayBase == Fielder_fielders.iThrowTargetBase
                              ? 0
                              : 1;
        break;
    default: break;
    }
}
