#pragma once
// The bullpen: with the active-bullpen option on, a reliever warms up before he pitches well.
// Each side has two bullpen slots; a pitcher taken out of the bullpen before he is used cools
// down in a list of three. Warmth is a count 0..20 (20 fully warm); pitchers are named by their
// s16GENERAL_ID, 0 marking an empty entry. Sides outside 0..1 find nobody.

#include "src/core/util/Event.h"
#include "src/game/GEvt.h"

struct Stats_tDBForm;

constexpr int Bullpen_kSlots = 2;
constexpr int Bullpen_kCoolingEntries = 3;
constexpr int Bullpen_kFullyWarm = 20;

// The module's one record: per side the bullpen slots, the pitcher on the mound and the
// cooling list.
struct Bullpen_tInfo
{
    int aiReliefList[2][Bullpen_kSlots];
    int aiReliefPitchCount[2][Bullpen_kSlots];
    int aiReliefInningCount[2][Bullpen_kSlots];  // innings spent fully warm in the bullpen
    int aiCurrentPitcherList[2];
    int aiCurrentPitcherCount[2];
    int aiCoolingOffList[2][Bullpen_kCoolingEntries];
    int aiCoolingPitchCount[2][Bullpen_kCoolingEntries];
};
extern Bullpen_tInfo _BullpenInfo;

// At the game's start, after the lineups are set: clears the record, puts each side's card
// pitcher on the mound fully warm and subscribes to the pitch, substitution and inning events.
void Bullpen_Init();
// The warmth count from the bullpen slots, then the cooling list, then the mound; -1 when the
// pitcher is in none.
int Bullpen_GetPitchCountfromID(int iPlayerID, GEvt_tSide iSide);
// The count made 20 wherever the pitcher is found first (in the same order).
void Bullpen_SetPitcherFullyWarm(int iPlayerID, GEvt_tSide iSide);
// 1 when the pitcher occupies a bullpen slot of the side.
int Bullpen_IsPitcherInBullpen(int iPlayerID, GEvt_tSide iSide);
// Warmth in percent: 100 with the option off, 0 below a count of 1, else 5 x the count.
int Bullpen_GetWarmthRating(int iPlayerID, GEvt_tSide iSide);
// Warmth 0..1 (the pitcher code scales his pitching by it); 1 with the option off.
float Bullpen_GetUnitWarmthRating(int iPlayerID, GEvt_tSide iSide);
// 1 when the fielding side has pitcher fatigue on and the pitcher has sat fully warm in a
// bullpen slot for three innings or more.
int Bullpen_IsPlayerLosingHealth(int iPlayerID, GEvt_tSide iSide);
// The pitcher in bullpen slot 0 or 1 (0 for none or a slot outside).
int Bullpen_GetIDfromSlot(GEvt_tSide iSide, int eSlot);
int Bullpen_SpaceInBullpen(GEvt_tSide iSide);
int Bullpen_RelieverInBullpen(GEvt_tSide iSide);
// 1 when the pitcher is (already or now) in the bullpen. A cooling pitcher brings his count
// along; with both slots taken the answer is 0 (and a cooling entry taken is lost).
int Bullpen_AddReliever(GEvt_tSide iSide, int iPlayerID);
// 0 when he is in no bullpen slot; otherwise the slot is cleared and a pitcher with warmth left
// goes to the cooling list; 1.
int Bullpen_RemoveReliever(int iPlayerID, GEvt_tSide iSide);
// Stores each fully warm bullpen pitcher into the matching one of the two entries when it
// differs; 1 when an entry changed (a newly warm pitcher is reported once).
int Bullpen_GetWarmedUpPitchers(GEvt_tSide iSide, Stats_tDBForm** aPitchers);
// The "BullpenWarmup" subscriber (answers 0).
int _BullpenEventSubscriber(Event_structEvent* pEvent);
