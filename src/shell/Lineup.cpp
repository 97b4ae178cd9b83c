#include "src/shell/Lineup.h"

#include <cstdio>

#include "src/stats/StatsDB.h"

namespace
{
struct tSlot
{
    Stats_tDBForm* pStats;
    int iBattingOrder;
};
tSlot _aSlots[2][LINEUP_POSITIONS] = {};
int _aiTeams[2] = {-1, -1};

bool _Valid(int iSide, int iPosition)
{
    return iSide >= 0 && iSide < 2 && iPosition >= 1 && iPosition < LINEUP_POSITIONS;
}
}  // namespace

void Lineup_Clear()
{
    for (auto& side : _aSlots)
    {
        for (tSlot& s : side)
        {
            s = {nullptr, -1};
        }
    }
    _aiTeams[0] = _aiTeams[1] = -1;
}

void Lineup_SetTeams(int iVisitTeam, int iHomeTeam)
{
    _aiTeams[0] = iVisitTeam;
    _aiTeams[1] = iHomeTeam;
}

void Lineup_GetTeams(int* piVisitTeam, int* piHomeTeam)
{
    if (piVisitTeam)
    {
        *piVisitTeam = _aiTeams[0];
    }
    if (piHomeTeam)
    {
        *piHomeTeam = _aiTeams[1];
    }
}

int Lineup_GetTeam(int iSide)
{
    return iSide == 1 ? _aiTeams[1] : _aiTeams[0];
}

void Lineup_SetPlayer(int iSide, int iPosition, Stats_tDBForm* pStats, int iBattingOrder)
{
    if (_Valid(iSide, iPosition))
    {
        _aSlots[iSide][iPosition] = {pStats, iBattingOrder};
    }
}

Stats_tDBForm* Lineup_GetPlayerFromPosition(int iSide, int iPosition)
{
    return _Valid(iSide, iPosition) ? _aSlots[iSide][iPosition].pStats : nullptr;
}

int Lineup_GetBattingOrderFromPosition(int iSide, int iPosition)
{
    if (!_Valid(iSide, iPosition) || !_aSlots[iSide][iPosition].pStats)
    {
        return -1;
    }
    return _aSlots[iSide][iPosition].iBattingOrder;
}

void Lineup_DumpRoster(int iTeam)
{
    const int iSide = _aiTeams[1] == iTeam ? 1 : 0;
    for (int i = 1; i < LINEUP_POSITIONS; ++i)
    {
        std::printf("Lineup: team %d side %d position %d order %d %s\n", iTeam, iSide, i,
                    _aSlots[iSide][i].iBattingOrder, _aSlots[iSide][i].pStats ? "set" : "empty");
    }
}

// Ranking and pick stand-ins used by the team ratings until the line-up screens exist.
namespace
{
// Players taken by the picks of the line-up being built; reset at pick 0.
constexpr int _MAX_PLAYERS = 64;
bool _abTaken[_MAX_PLAYERS];

int _AbilityAt(const Stats_tDBForm* p, int iPos)
{
    switch (iPos)
    {
    case 2: return p->s8FIELDING_ABILITY_AT_C;
    case 3: return p->s8FIELDING_ABILITY_AT_1B;
    case 4: return p->s8FIELDING_ABILITY_AT_2B;
    case 5: return p->s8FIELDING_ABILITY_AT_3B;
    case 6: return p->s8FIELDING_ABILITY_AT_SS;
    case 7: return p->s8FIELDING_ABILITY_AT_LF;
    case 8: return p->s8FIELDING_ABILITY_AT_CF;
    case 9: return p->s8FIELDING_ABILITY_AT_RF;
    default: return 0;
    }
}
}  // namespace

float Lineup_CalculatePositionRanking(Stats_tDBForm* pStats, int iPos)
{
    if (pStats == nullptr || iPos < 2 || iPos > 9)
        return 0.0f;
    const float fHit = 0.7f * pStats->s8HITTING_RHP + 0.3f * pStats->s8HITTING_LHP;
    return 0.5f * fHit + 0.5f * static_cast<float>(_AbilityAt(pStats, iPos));
}

int Lineup_GetNextBestPlayer(const float (*afTable)[10], int iPlayerCnt, int* piWork, int iPick)
{
    if (iPick < 0 || iPick > 7 || iPlayerCnt <= 0)
        return -1;
    if (iPlayerCnt > _MAX_PLAYERS)
        iPlayerCnt = _MAX_PLAYERS;
    if (iPick == 0)
    {
        for (bool& b : _abTaken)
            b = false;
    }
    bool abPosTaken[10] = {};
    for (int i = 0; i < iPick; ++i)
    {
        if (piWork[i] >= 2 && piWork[i] <= 9)
            abPosTaken[piWork[i]] = true;
    }
    int iBest = -1;
    int iBestPos = -1;
    float fBest = -1.0f;
    for (int i = 0; i < iPlayerCnt; ++i)
    {
        if (_abTaken[i])
            continue;
        for (int iPos = 2; iPos <= 9; ++iPos)
        {
            if (!abPosTaken[iPos] && afTable[i][iPos] > fBest)
            {
                fBest = afTable[i][iPos];
                iBest = i;
                iBestPos = iPos;
            }
        }
    }
    if (iBest >= 0)
    {
        _abTaken[iBest] = true;
        piWork[iPick] = iBestPos;
    }
    return iBest;
}

int Lineup_GetHandednessFromPlayer(int, int bBatting, Stats_tDBForm* pStats)
{
    if (pStats == nullptr)
        return 0;
    if (bBatting)
        return pStats->cGEN_BATS == 'L' ? 1 : 0;
    return pStats->cGEN_THROWS == 'R' ? 0 : 1;
}
