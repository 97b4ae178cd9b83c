// The bullpen's warm-up and cooling (see Bullpen.h).

#include "src/shell/Bullpen.h"

#include "src/core/main/Rand.h"
#include "src/game/Game.h"
#include "src/game/Team.h"
#include "src/shell/Lineup.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsViews.h"

// Keeps a warmth count for relievers and mound pitchers, and turns it into the ratings other code
// asks for. Bullpen_Init fills the shared record and subscribes to the event bus; from then on
// pitch and inning events raise or lower the counts. Adding, removing or substituting a pitcher
// moves his count between slot, cooling list and mound, clearing the place he left. Lookups go
// through _FindCount, so a pitcher is meant to stand in one place at a time.
Bullpen_tInfo _BullpenInfo;

namespace
{
Event_tSubscriberData _bullpenSubscriber;
// The zero entry ends the list; a new event type goes before it and needs its own case in
// _BullpenEventSubscriber.
const Event_enumType _aBullpenEventList[] = {EVENT_TYPE_pitch, EVENT_TYPE_substitution,
                                             EVENT_TYPE_inning, Event_enumType(0)};

bool _ValidSide(int iSide)
{
    return iSide == GEvt_VisitTeam || iSide == GEvt_HomeTeam;
}

// Only the two warmth ratings ask this. The counts are tracked whether the option is on or off.
bool _OptionOn()
{
    return Preg_ShellGameSettings.iBullpen != 0;
}

// Keeps a count from passing 20: 15 + 15 gives 20, not 30. The ratings and the warmed-up test rely
// on that ceiling.
int _AddCapped(int iCount, int iGain)
{
    return iCount + iGain > Bullpen_kFullyWarm ? Bullpen_kFullyWarm : iCount + iGain;
}

// The count's place for a pitcher: bullpen slot, cooling entry, then the mound; null for none.
int* _FindCount(int iPlayerID, int iSide)
{
    // ID 0 marks an empty entry, so a search for it would match the first free slot and hand out
    // that slot's count.
    if (iPlayerID == 0 || !_ValidSide(iSide))
        return nullptr;
    Bullpen_tInfo& b = _BullpenInfo;
    for (int i = 0; i < Bullpen_kSlots; ++i)
        if (b.aiReliefList[iSide][i] == iPlayerID)
            return &b.aiReliefPitchCount[iSide][i];
    for (int i = 0; i < Bullpen_kCoolingEntries; ++i)
        if (b.aiCoolingOffList[iSide][i] == iPlayerID)
            return &b.aiCoolingPitchCount[iSide][i];
    if (b.aiCurrentPitcherList[iSide] == iPlayerID)
        return &b.aiCurrentPitcherCount[iSide];
    return nullptr;
}

// A missing team or options pointer counts as fatigue off, so no health is taken.
bool _FieldingSideHasFatigue()
{
    const Team_tTeam* t = Team_pteamDefense;
    return t != nullptr && t->poptions != nullptr && t->poptions->boolPitcherFatigue != 0;
}

void _LoseHealth(int iPlayerID, int iLoss)
{
    Stats_tDBForm* p = Stats_GetPlayerByID(iPlayerID);
    if (p == nullptr)
        return;
    // The subtraction is done in int and floored at 0 before narrowing: a rating of 2 less 3 is
    // stored as 0, not -1.
    const int iHealth = p->s8GEN_HEALTH_RATING - iLoss;
    p->s8GEN_HEALTH_RATING = int8_t(iHealth < 0 ? 0 : iHealth);
}

// Expects a side already checked and a nonzero ID, as Bullpen_RemoveReliever ensures. The health
// loss comes first, so it applies even when the pitcher is already listed and his old count stays.
void _AddToCoolingList(int iPlayerID, int iPitcherCount, int iSide)
{
    if (_FieldingSideHasFatigue())
        _LoseHealth(iPlayerID, 10);
    int* aiList = _BullpenInfo.aiCoolingOffList[iSide];
    int* aiCount = _BullpenInfo.aiCoolingPitchCount[iSide];
    for (int i = 0; i < Bullpen_kCoolingEntries; ++i)
        if (aiList[i] == iPlayerID)
            return;
    int iEntry = -1;
    for (int i = 0; i < Bullpen_kCoolingEntries && iEntry < 0; ++i)
        if (aiList[i] == 0)
            iEntry = i;
    if (iEntry < 0)
    {
        // The least warm makes room; the first of equals goes.
        iEntry = 0;
        // With counts 6, 4 and 4 entry 1 is replaced. The newcomer gets the place even if he is
        // colder than all three, and the one pushed out is no longer found by _FindCount.
        for (int i = 1; i < Bullpen_kCoolingEntries; ++i)
            if (aiCount[i] < aiCount[iEntry])
                iEntry = i;
    }
    aiList[iEntry] = iPlayerID;
    aiCount[iEntry] = iPitcherCount;
}

// A cooling entry loses iLoss and is cleared below 1.
void _Cool(int iSide, int iEntry, int iLoss)
{
    int& iCount = _BullpenInfo.aiCoolingPitchCount[iSide][iEntry];
    iCount -= iLoss;
    // Count and ID are cleared together, so a listed pitcher keeps at least 1. A count of 3 losing
    // 4 at an inning frees the entry.
    if (iCount < 1)
    {
        iCount = 0;
        _BullpenInfo.aiCoolingOffList[iSide][iEntry] = 0;
    }
}

void _OnPitch()
{
    Bullpen_tInfo& b = _BullpenInfo;
    for (int s = 0; s < 2; ++s)
    {
        // Ten pitches bring a cold reliever from 0 to 20.
        for (int i = 0; i < Bullpen_kSlots; ++i)
            if (b.aiReliefList[s][i] != 0 && b.aiReliefPitchCount[s][i] < Bullpen_kFullyWarm)
                b.aiReliefPitchCount[s][i] = _AddCapped(b.aiReliefPitchCount[s][i], 2);
        // An occupied entry loses 1 on about one pitch in four. The ID test comes first, so empty
        // entries draw no random number.
        for (int i = 0; i < Bullpen_kCoolingEntries; ++i)
            if (b.aiCoolingOffList[s][i] != 0 && Rand_rand() % 4 == 0)
                _Cool(s, i, 1);
        // Run in each side's pass: the pitcher on the mound gains 2 a pitch.
        const int iField = Game_game.iSideAtBat == GEvt_HomeTeam ? 0 : 1;
        b.aiCurrentPitcherCount[iField] = _AddCapped(b.aiCurrentPitcherCount[iField], 1);
    }
}

void _OnInning()
{
    Bullpen_tInfo& b = _BullpenInfo;
    for (int s = 0; s < 2; ++s)
    {
        for (int i = 0; i < Bullpen_kSlots; ++i)
        {
            if (b.aiReliefList[s][i] == 0)
                continue;
            // The inning that completes the warming is not counted as one spent warm. On inning
            // events alone, a cold reliever goes to 15, then 20, and the next three bring his
            // inning count to 3.
            if (b.aiReliefPitchCount[s][i] < Bullpen_kFullyWarm)
            {
                b.aiReliefPitchCount[s][i] = _AddCapped(b.aiReliefPitchCount[s][i], 15);
                continue;
            }
            // The increment stands left of the &&, so innings are counted even with fatigue off.
            // From the third on, each costs 3 health.
            if (++b.aiReliefInningCount[s][i] >= 3 && _FieldingSideHasFatigue())
                _LoseHealth(b.aiReliefList[s][i], 3);
        }
        for (int i = 0; i < Bullpen_kCoolingEntries; ++i)
            if (b.aiCoolingOffList[s][i] != 0)
                _Cool(s, i, 4);
    }
}

void _OnSubstitution(int iSide, int iPosition)
{
    if (!_ValidSide(iSide) || iPosition != GEvt_kPitcher)
        return;
    // The event names only side and position, so the pitcher is read from the lineup, which must
    // already hold the new man.
    const Stats_tDBForm* p = Lineup_GetPlayerFromPosition(iSide, GEvt_kPitcher);
    if (p == nullptr)
        return;
    Bullpen_tInfo& b = _BullpenInfo;
    const int iID = p->s16GENERAL_ID;
    int iCount = 0;
    bool bFound = false;
    // The count is copied out before the slot is cleared. bFound also skips the cooling search; a
    // pitcher in neither place takes the mound at 0.
    for (int i = 0; i < Bullpen_kSlots && !bFound; ++i)
        if (b.aiReliefList[iSide][i] == iID)
        {
            iCount = b.aiReliefPitchCount[iSide][i];
            b.aiReliefList[iSide][i] = 0;
            b.aiReliefPitchCount[iSide][i] = 0;
            b.aiReliefInningCount[iSide][i] = 0;
            bFound = true;
        }
    for (int i = 0; i < Bullpen_kCoolingEntries && !bFound; ++i)
        if (b.aiCoolingOffList[iSide][i] == iID)
        {
            iCount = b.aiCoolingPitchCount[iSide][i];
            b.aiCoolingOffList[iSide][i] = 0;
            b.aiCoolingPitchCount[iSide][i] = 0;
            bFound = true;
        }
    b.aiCurrentPitcherList[iSide] = iID;
    b.aiCurrentPitcherCount[iSide] = iCount;
}
}  // namespace

void Bullpen_Init()
{
    _BullpenInfo = {};
    for (int s = 0; s < 2; ++s)
    {
        const Stats_tDBForm* p = Lineup_GetPlayerFromPosition(s, GEvt_kPitcher);
        // With no pitcher in the lineup the ID is 0, which _FindCount refuses, so the full count
        // set below is not reported for anyone.
        _BullpenInfo.aiCurrentPitcherList[s] = p != nullptr ? p->s16GENERAL_ID : 0;
        _BullpenInfo.aiCurrentPitcherCount[s] = Bullpen_kFullyWarm;
    }
    Event_Subscribe(&_bullpenSubscriber, "BullpenWarmup", _BullpenEventSubscriber,
                    _aBullpenEventList);
}

int Bullpen_GetPitchCountfromID(int iPlayerID, GEvt_tSide iSide)
{
    const int* p = _FindCount(iPlayerID, iSide);
    return p != nullptr ? *p : -1;
}

void Bullpen_SetPitcherFullyWarm(int iPlayerID, GEvt_tSide iSide)
{
    // Only the count changes; the innings already spent warm in a slot are kept.
    if (int* p = _FindCount(iPlayerID, iSide))
        *p = Bullpen_kFullyWarm;
}

int Bullpen_IsPitcherInBullpen(int iPlayerID, GEvt_tSide iSide)
{
    if (iPlayerID == 0 || !_ValidSide(iSide))
        return 0;
    for (int i = 0; i < Bullpen_kSlots; ++i)
        if (_BullpenInfo.aiReliefList[iSide][i] == iPlayerID)
            return 1;
    return 0;
}

int Bullpen_GetWarmthRating(int iPlayerID, GEvt_tSide iSide)
{
    if (!_OptionOn())
        return 100;
    const int iCount = Bullpen_GetPitchCountfromID(iPlayerID, iSide);
    // Catches both the -1 of a pitcher found nowhere and the 0 of a cold one.
    if (iCount < 1)
        return 0;
    return iCount >= Bullpen_kFullyWarm ? 100 : 5 * iCount;
}

float Bullpen_GetUnitWarmthRating(int iPlayerID, GEvt_tSide iSide)
{
    if (!_OptionOn())
        return 1.0f;
    const int iCount = Bullpen_GetPitchCountfromID(iPlayerID, iSide);
    if (iCount < 1)
        return 0.0f;
    if (iCount >= Bullpen_kFullyWarm)
        return 1.0f;
    // The percentage is worked out in integers first: a count of 7 gives 35, then 0.35.
    return 0.01f * float(iCount * 100 / Bullpen_kFullyWarm);
}

// Uses the same limit of 3 innings as _OnInning, where the health is taken; the two must change
// together.
int Bullpen_IsPlayerLosingHealth(int iPlayerID, GEvt_tSide iSide)
{
    if (!_FieldingSideHasFatigue() || iPlayerID == 0 || !_ValidSide(iSide))
        return 0;
    for (int i = 0; i < Bullpen_kSlots; ++i)
        if (_BullpenInfo.aiReliefList[iSide][i] == iPlayerID &&
            _BullpenInfo.aiReliefInningCount[iSide][i] >= 3)
            return 1;
    return 0;
}

int Bullpen_GetIDfromSlot(GEvt_tSide iSide, int eSlot)
{
    if (!_ValidSide(iSide) || eSlot < 0 || eSlot >= Bullpen_kSlots)
        return 0;
    return _BullpenInfo.aiReliefList[iSide][eSlot];
}

int Bullpen_SpaceInBullpen(GEvt_tSide iSide)
{
    // Both slots are written out here and in Bullpen_RelieverInBullpen, so a different
    // Bullpen_kSlots means changing both.
    return Bullpen_GetIDfromSlot(iSide, 0) == 0 || Bullpen_GetIDfromSlot(iSide, 1) == 0 ? 1 : 0;
}

int Bullpen_RelieverInBullpen(GEvt_tSide iSide)
{
    return Bullpen_GetIDfromSlot(iSide, 0) != 0 || Bullpen_GetIDfromSlot(iSide, 1) != 0 ? 1 : 0;
}

// The side comes first here, the reverse of Bullpen_RemoveReliever.
int Bullpen_AddReliever(GEvt_tSide iSide, int iPlayerID)
{
    if (iPlayerID == 0 || !_ValidSide(iSide))
        return 0;
    if (Bullpen_IsPitcherInBullpen(iPlayerID, iSide))
        return 1;
    Bullpen_tInfo& b = _BullpenInfo;
    int iCount = 0;
    for (int i = 0; i < Bullpen_kCoolingEntries; ++i)
        if (b.aiCoolingOffList[iSide][i] == iPlayerID)
        {
            iCount = b.aiCoolingPitchCount[iSide][i];
            b.aiCoolingOffList[iSide][i] = 0;
            b.aiCoolingPitchCount[iSide][i] = 0;
            break;
        }
    for (int i = 0; i < Bullpen_kSlots; ++i)
        if (b.aiReliefList[iSide][i] == 0)
        {
            b.aiReliefList[iSide][i] = iPlayerID;
            b.aiReliefPitchCount[iSide][i] = iCount;
            // A slot's inning count starts afresh with each new occupant, or he would inherit the
            // last one's warm innings.
            b.aiReliefInningCount[iSide][i] = 0;
            return 1;
        }
    return 0;
}

int Bullpen_RemoveReliever(int iPlayerID, GEvt_tSide iSide)
{
    if (iPlayerID == 0 || !_ValidSide(iSide))
        return 0;
    Bullpen_tInfo& b = _BullpenInfo;
    for (int i = 0; i < Bullpen_kSlots; ++i)
    {
        if (b.aiReliefList[iSide][i] != iPlayerID)
            continue;
        const int iCount = b.aiReliefPitchCount[iSide][i];
        b.aiReliefList[iSide][i] = 0;
        b.aiReliefPitchCount[iSide][i] = 0;
        b.aiReliefInningCount[iSide][i] = 0;
        // A pitcher removed at 0 skips the cooling list, and with it the 10 health that listing
        // can cost.
        if (iCount >= 1)
            _AddToCoolingList(iPlayerID, iCount, iSide);
        return 1;
    }
    return 0;
}

// The caller's array needs Bullpen_kSlots entries and must be kept between calls, since it is the
// memory of what was reported. Entries of empty or still warming slots are left as they were.
int Bullpen_GetWarmedUpPitchers(GEvt_tSide iSide, Stats_tDBForm** aPitchers)
{
    if (aPitchers == nullptr || !_ValidSide(iSide))
        return 0;
    int bChanged = 0;
    for (int i = 0; i < Bullpen_kSlots; ++i)
    {
        if (_BullpenInfo.aiReliefList[iSide][i] == 0 ||
            _BullpenInfo.aiReliefPitchCount[iSide][i] != Bullpen_kFullyWarm)
            continue;
        Stats_tDBForm* p = Stats_GetPlayerByID(_BullpenInfo.aiReliefList[iSide][i]);
        if (p != aPitchers[i])
        {
            aPitchers[i] = p;
            bChanged = 1;
        }
    }
    return bChanged;
}

int _BullpenEventSubscriber(Event_structEvent* pEvent)
{
    if (pEvent == nullptr)
        return 0;
    switch (pEvent->nID)
    {
    case EVENT_TYPE_pitch: _OnPitch(); break;
    case EVENT_TYPE_inning: _OnInning(); break;
    case EVENT_TYPE_substitution:
        // Only the low byte of each parameter is used; a side of -1 arrives as 255 and is turned
        // away by _ValidSide.
        _OnSubstitution(pEvent->anParameter[0] & 0xFF, pEvent->anParameter[1] & 0xFF);
        break;
    default: break;
    }
    return 0;
}
