#include "src/shell/Lineup.h"

#include <cstdio>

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
} // namespace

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
