// Pitching rotations: five starters by stamina, rating and health, the due starter keeping his
// turn, and the bullpen roles.

#include <algorithm>

#include "src/shell/LineupInternal.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/StatsViews.h"

namespace
{

// Rebuilds a team's pitching staff from its player records, storing the result as an order number
// and role on the pitchers plus a size and current position on the team record. A rebuild scans
// the team's pitchers, splits the healthy ones by stamina, ranks them, and then settles whose turn
// it is. Lineup_MakePitchingChanges wraps that rebuild in the opening and closing of the game-time
// copies. The slot-filling functions work on an existing rotation instead, handing unused order
// numbers to pitchers who have none, so they depend on the size a rebuild stored.
constexpr int _kMaxList = 25;
constexpr int _kRotationSize = 5;
constexpr int _kStarterStamina = 75;
constexpr int _kRestedHealth = 80;

// Both counters must be zero, so a pitcher with either kind of absence left gets neither a
// rotation slot nor a new role.
bool _Healthy(const Stats_tDBForm* p)
{
    return p->s8GEN_TIME_INJURED == 0 && p->s8GEN_TIME_LEFT_ON_DL == 0;
}

void _MakeRotation(int iSide, int iTeam)
{
    Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(iTeam);
    if (pTeam == nullptr)
        return;
    // Read before the reset below, since the old position is needed to recognise the due starter
    // during the scan. With no usable pitchers the team is left at position 1 and size 0.
    const int iDueSlot = pTeam->s8PITCHING_ROTATION_POS;
    pTeam->s8PITCHING_ROTATION_POS = 1;
    pTeam->s8PITCHING_ROTATION_SIZE = 0;

    Stats_tDBForm* apStarters[_kMaxList] = {};
    Stats_tDBForm* apRelief[_kMaxList] = {};
    int nStarters = 0, nRelief = 0;
    int iDueID = -1;
    Stats_SetAccessValueByKey(SearchCriteria_MajorsonTeam, Stats_kPlayer_Team_Key, uint32_t(iTeam));
    Stats_SetAccessValueByKey(SearchCriteria_MajorsonTeam, Stats_kPlayer_Side_Key, uint32_t(iSide));
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_MajorsonTeam, 0);
         pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_MajorsonTeam, 0))
    {
        Stats_tDBForm* p = *pp;
        if (p->s8GEN_POSITION != GEvt_kPitcher)
            continue;
        if (_Healthy(p))
        {
            if (p->s8PITCH_STAMINA >= _kStarterStamina)
            {
                if (nStarters < _kMaxList)
                    apStarters[nStarters++] = p;
            }
            else if (nRelief < _kMaxList)
            {
                apRelief[nRelief++] = p;
            }
            // Compared before the order is cleared below. Sitting inside the health test, it never
            // picks an injured pitcher as due, and the turn is then settled by the fallback
            // search.
            if (p->s8STARTING_PITCHING_ORDER == iDueSlot)
                iDueID = p->s16GENERAL_ID;
        }
        p->s8STARTING_PITCHING_ORDER = 0;
    }
    // Too few starters: the relievers with the most stamina move up while there are any.
    while (nStarters < _kRotationSize && nRelief > 0)
    {
        int iBest = 0;
        for (int i = 1; i < nRelief; ++i)
            if (apRelief[i]->s8PITCH_STAMINA > apRelief[iBest]->s8PITCH_STAMINA)
                iBest = i;
        // Those moved up are ranked together with the regular starters, so one of them can take
        // slot 1.
        apStarters[nStarters++] = apRelief[iBest];
        // The last entry fills the gap, which loses the list's order; the bullpen is sorted again
        // later.
        apRelief[iBest] = apRelief[--nRelief];
    }
    // Stamina counts half, in whole numbers: rating 70 with stamina 99 gives 70 + 49 = 119 and
    // goes ahead of rating 80 with stamina 75, 80 + 37 = 117.
    std::stable_sort(apStarters, apStarters + nStarters,
                     [](const Stats_tDBForm* a, const Stats_tDBForm* b) {
                         return a->s8GEN_RATING + a->s8PITCH_STAMINA / 2 >
                                b->s8GEN_RATING + b->s8PITCH_STAMINA / 2;
                     });
    // A staff too small for five starters gets a shorter rotation.
    const int nRotation = std::min(nStarters, _kRotationSize);
    pTeam->s8PITCHING_ROTATION_SIZE = int8_t(nRotation);
    bool bDueKept = false;
    for (int i = 0; i < nRotation; ++i)
    {
        apStarters[i]->s8STARTING_PITCHING_ORDER = int8_t(i + 1);
        apStarters[i]->cPITCH_ROLE = 'S';
        // The due starter keeps his turn even when his slot number changes: if he was third and
        // now ranks first, the position becomes 1.
        if (apStarters[i]->s16GENERAL_ID == iDueID)
        {
            pTeam->s8PITCHING_ROTATION_POS = int8_t(i + 1);
            bDueKept = true;
        }
    }
    if (!bDueKept && nRotation > 0)
    {
        // Resume at the remembered slot (1 when it is outside the rotation) with the first rested
        // pitcher from there, else the most rested one.
        const int iStart = iDueSlot >= 1 && iDueSlot <= _kRotationSize ? iDueSlot : 1;
        int iChosen = -1, iMostRested = -1, iBestHealth = -1;
        for (int k = 0; k < _kRotationSize && iChosen < 0; ++k)
        {
            // Wraps over all five slots: from slot 4 the order is 4, 5, 1, 2, 3. In a rotation of
            // three, 4 and 5 are skipped and the search goes on at 1.
            const int iSlot = (iStart - 1 + k) % _kRotationSize + 1;
            if (iSlot > nRotation)
                continue;
            const int iHealth = apStarters[iSlot - 1]->s8GEN_HEALTH_RATING;
            // The first pitcher at 80 or more ends the loop; below that the strict comparison
            // keeps the earlier slot on equal health.
            if (iHealth >= _kRestedHealth)
                iChosen = iSlot;
            else if (iHealth > iBestHealth)
            {
                iBestHealth = iHealth;
                iMostRested = iSlot;
            }
        }
        pTeam->s8PITCHING_ROTATION_POS = int8_t(iChosen > 0 ? iChosen : iMostRested);
    }
    // Starters ranked sixth and lower join the bullpen, where rating alone decides their place.
    for (int i = _kRotationSize; i < nStarters && nRelief < _kMaxList; ++i)
        apRelief[nRelief++] = apStarters[i];
    std::stable_sort(apRelief, apRelief + nRelief,
                     [](const Stats_tDBForm* a, const Stats_tDBForm* b)
                     { return a->s8GEN_RATING > b->s8GEN_RATING; });
    static constexpr char _acRoles[] = {'C', 'U', 'M', 'M'};
    for (int i = 0; i < nRelief; ++i)
    {
        apRelief[i]->s8STARTING_PITCHING_ORDER = 0;
        // Roles follow rank: the best reliever gets 'C', the second 'U', the next two 'M', and the
        // others 'L'.
        apRelief[i]->cPITCH_ROLE = i < int(sizeof(_acRoles)) ? _acRoles[i] : 'L';
    }
}

// Leaves its team and slot in the shared search criteria, so each call must set both again.
bool _SlotTaken(int iTeamIndex, int iSlot)
{
    Stats_SetAccessValueByKey(SearchCriteria_PitcherRotation, Stats_kPlayer_Team_Key,
                              uint32_t(iTeamIndex));
    Stats_SetAccessValueByKey(SearchCriteria_PitcherRotation, Stats_kPlayer_Rotation_Key,
                              uint32_t(iSlot));
    return Stats_FindNextPlayer(nullptr, SearchCriteria_PitcherRotation, 0) != nullptr;
}

}  // namespace

// The end team is included; equal bounds rebuild a single team.
void Lineup_MakePitchingRotations(int iSide, int iTeamStart, int iTeamEnd)
{
    for (int iTeam = iTeamStart; iTeam <= iTeamEnd; ++iTeam)
        _MakeRotation(iSide, iTeam);
}

void Lineup_MakePitchingChanges(int iTeamIndex)
{
    // The copies are opened on side 0, which is why the rebuild is given that side; closing them
    // afterwards writes the new rotation back.
    _OpenTeamCopies(iTeamIndex, SearchCriteria_MajorPitcherSearchCriteria);
    Lineup_MakePitchingRotations(0, iTeamIndex, iTeamIndex);
    _CloseTeamCopies();
}

// Answers the lowest free slot, 3 when 1, 2 and 4 are taken, or 0 when the team is not found or
// the rotation is full.
int Lineup_FindNextOpenStarterSlot(int iTeamIndex)
{
    const Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(iTeamIndex);
    if (pTeam == nullptr)
        return 0;
    for (int iSlot = 1; iSlot <= pTeam->s8PITCHING_ROTATION_SIZE; ++iSlot)
        if (!_SlotTaken(iTeamIndex, iSlot))
            return iSlot;
    return 0;
}

void Lineup_FindSlotsForStarters(int iTeamIndex)
{
    Stats_SetAccessValueByKey(SearchCriteria_ReliefPitcherSearchCriteria, Stats_kPlayer_Team_Key,
                              uint32_t(iTeamIndex));
    Stats_SetAccessValueByKey(SearchCriteria_ReliefPitcherSearchCriteria, Stats_kPlayer_Pitcher_Key,
                              1);
    for (Stats_tDBForm** pp =
             Stats_FindNextPlayer(nullptr, SearchCriteria_ReliefPitcherSearchCriteria, 0);
         pp != nullptr;
         pp = Stats_FindNextPlayer(pp, SearchCriteria_ReliefPitcherSearchCriteria, 0))
        if ((*pp)->s8STARTING_PITCHING_ORDER == 0)
            (*pp)->s8STARTING_PITCHING_ORDER = int8_t(Lineup_FindNextOpenStarterSlot(iTeamIndex));
}
