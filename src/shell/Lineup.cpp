#include "src/shell/Lineup.h"

#include <cstdio>

#include "src/stats/StatsDB.h"
#include "src/stats/StatsGTDB.h"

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

int Lineup_GetPositionFromBattingOrder(int iSide, int iBattingOrder)
{
    for (int iPosition = 1; iPosition < LINEUP_POSITIONS; ++iPosition)
    {
        if (_Valid(iSide, iPosition) && _aSlots[iSide][iPosition].pStats != nullptr &&
            _aSlots[iSide][iPosition].iBattingOrder == iBattingOrder)
        {
            return iPosition;
        }
    }
    return 0;
}

int Lineup_GetPositionFromPlayer(int iSide, const Stats_tDBForm* pStats)
{
    for (int iPosition = 1; iPosition < LINEUP_POSITIONS; ++iPosition)
    {
        if (pStats != nullptr && _Valid(iSide, iPosition) &&
            _aSlots[iSide][iPosition].pStats == pStats)
        {
            return iPosition;
        }
    }
    return 0;
}

int Lineup_SetDefaultLineup(int iSide, int bDesignatedHitter)
{
    if (iSide < 0 || iSide > 1)
    {
        return 0;
    }
    for (tSlot& s : _aSlots[iSide])
    {
        s = {nullptr, -1};
    }
    const int iLastPosition = bDesignatedHitter ? 10 : 9;
    auto taken = [iSide](const Stats_tDBForm* p)
    {
        for (const tSlot& s : _aSlots[iSide])
        {
            if (s.pStats == p)
            {
                return true;
            }
        }
        return false;
    };
    // The records' own line-up against right-handers, then the first pitcher.
    for (int n = 0; Stats_tDBForm* p = Stats_GTDB_GetNthPlayer(iSide, n); ++n)
    {
        const int iPosition =
            bDesignatedHitter ? p->s8STARTING_POSITION_RHP_DH : p->s8STARTING_POSITION_RHP;
        const int iSlot =
            (bDesignatedHitter ? p->s8HITTING_LINEUP_VS_RHP_DH : p->s8HITTING_LINEUP_VS_RHP) - 1;
        if (iPosition >= 2 && iPosition <= iLastPosition &&
            _aSlots[iSide][iPosition].pStats == nullptr)
        {
            _aSlots[iSide][iPosition] = {p, iSlot};
        }
        else if (p->s8GEN_POSITION == 1 && _aSlots[iSide][1].pStats == nullptr)
        {
            _aSlots[iSide][1] = {p, -1};
        }
    }
    // Empty positions from the bench: a player of that position first, else any non-pitcher.
    for (int iPosition = 1; iPosition <= iLastPosition; ++iPosition)
    {
        for (int iPass = 0; iPass < 2 && _aSlots[iSide][iPosition].pStats == nullptr; ++iPass)
        {
            for (int n = 0; Stats_tDBForm* p = Stats_GTDB_GetNthPlayer(iSide, n); ++n)
            {
                const bool bFits = iPass == 0 ? p->s8GEN_POSITION == iPosition
                                              : (p->s8GEN_POSITION != 1 || iPosition == 1);
                if (bFits && !taken(p))
                {
                    _aSlots[iSide][iPosition] = {p, -1};
                    break;
                }
            }
        }
    }
    // The batters: without the designated hitter the pitcher bats; the order must hold every
    // slot once, else it is rebuilt in position order.
    const int iFirstBatter = bDesignatedHitter ? 2 : 1;
    bool abSlot[9] = {};
    bool bOrderValid = true;
    int iFilled = 0;
    for (int iPosition = 1; iPosition <= iLastPosition; ++iPosition)
    {
        tSlot& s = _aSlots[iSide][iPosition];
        if (s.pStats == nullptr)
        {
            continue;
        }
        ++iFilled;
        if (iPosition < iFirstBatter)
        {
            s.iBattingOrder = -1;
            continue;
        }
        if (!bDesignatedHitter && iPosition == 1)
        {
            s.iBattingOrder = 8;
        }
        if (s.iBattingOrder < 0 || s.iBattingOrder > 8 || abSlot[s.iBattingOrder])
        {
            bOrderValid = false;
        }
        else
        {
            abSlot[s.iBattingOrder] = true;
        }
    }
    if (!bOrderValid)
    {
        int iSlot = 0;
        for (int iPosition = iFirstBatter; iPosition <= iLastPosition; ++iPosition)
        {
            tSlot& s = _aSlots[iSide][iPosition];
            s.iBattingOrder = s.pStats != nullptr && iSlot < 9 ? iSlot++ : -1;
        }
    }
    return iFilled;
}
