#pragma once
// Player attributes by kind: the right record field for the side faced, scaled by health where
// the kind asks, with the user's coaching bonuses in franchise mode, clamped to 0..100; the
// league normalisers (per-field minima and maxima) for unit attributes; hot zones; health.

#include <cstdint>

#include "src/stats/StatsDB.h"

enum Stats_tHitAttrType : uint8_t
{
    Stats_kHitAttrType_Overall,
    Stats_kHitAttrType_Power,
    Stats_kHitAttrType_Speed,
    Stats_kHitAttrType_RunAggressiveness,
    Stats_kHitAttrType_Stealing,
    Stats_kHitAttrType_Eye,
    Stats_kHitAttrType_Bunt,
    Stats_kHitAttrType_BuntforHit,
    Stats_kHitAttrType_2Bs,
    Stats_kHitAttrType_3Bs,
    Stats_kHitAttrType_HRs,
    Stats_kHitAttrType_Cnt,
};

enum Stats_tPitchAttrType : uint8_t
{
    Stats_kPitchAttrType_Control,
    Stats_kPitchAttrType_LikelyHood,
    Stats_kPitchAttrType_Movement,
    Stats_kPitchAttrType_Speed,
    Stats_kPitchAttrType_Cnt,
};

enum GEvt_enumPitchType : int8_t
{
    GEvt_kPTNull = -1,
    GEvt_kPTFastball,
    GEvt_kPTSlider,
    GEvt_kPTCurveball,
    GEvt_kPTChangeup,
    GEvt_kPTScrewball,
    GEvt_kPTKnuckleball,
    GEvt_kPTSinker,
    GEvt_kPTSplitter,
    GEvt_kPTCutter,
    GEvt_kPTCnt,
};

enum Stats_tFieldAttrType : uint8_t
{
    Stats_kFieldAttrType_Anticipation,
    Stats_kFieldAttrType_Catching,
    Stats_kFieldAttrType_Range,
    Stats_kFieldAttrType_Accuracy,
    Stats_kFieldAttrType_Release,
    Stats_kFieldAttrType_ArmStrength,
    Stats_kFieldAttrType_JumpDive,
    Stats_kFieldAttrType_Cnt,
};

enum Stats_tOutByAttrType : uint8_t
{
    Stats_kOutByKOAttrType,
    Stats_kOutByFlyAttrType,
    Stats_kOutByGrounderAttrType,
};

enum Stats_tInjuryAttrType : uint8_t
{
    Stats_kInjuryAttrType_General,
    Stats_kInjuryAttrType_Serious,
};

// Strike-zone cells, row digit first, column digit second.
enum Stat_tHotZone : uint8_t
{
    Stat_kHotZone00,
    Stat_kHotZone01,
    Stat_kHotZone02,
    Stat_kHotZone10,
    Stat_kHotZone11,
    Stat_kHotZone12,
    Stat_kHotZone20,
    Stat_kHotZone21,
    Stat_kHotZone22,
    Stat_kHotZoneCnt,
};

enum Stats_tPitcherTypes : int8_t
{
    Stats_kPitcherType_Null = -1,
    Stats_kPitcherType_Starter,
    Stats_kPitcherType_LongReliever,
    Stats_kPitcherType_MiddleReliever,
    Stats_kPitcherType_Setup,
    Stats_kPitcherType_Closer,
};

// Recomputes the league minima and maxima of the pitching, hitting and fielding fields over the
// current view. Runs at the first load and at each new season.
void Stats_InitNormalizers();
// Caches the user's franchise coaches (head, pitching, batting) for the bonuses.
void Stats_StoreUserCoaches();

// bRightHanded: the pitcher faced throws right-handed. 0..100.
int Stats_GetHitAttribute(Stats_tDBForm* pStats, Stats_tHitAttrType iType, int bRightHanded,
                          int bUseHealth, int bUseCoaches);
// The hitting attribute placed between the league minimum and maximum of its field, 0..1.
float Stats_GetUnitHitAttr(Stats_tDBForm* pStats, Stats_tHitAttrType iType, int bRightHanded,
                           int bUseHealth, int bUseCoaches);
// 0..1 (a rating / 100).
float Stats_GetPitchAttribute(Stats_tDBForm* pStats, GEvt_enumPitchType iPitchTypeInx,
                              Stats_tPitchAttrType iType, int bUseCoaches);
float Stats_GetUnitPitchAttr(Stats_tDBForm* pStats, GEvt_enumPitchType iPitchTypeInx,
                             Stats_tPitchAttrType iType, int bUseCoaches);
// iValue 0..100: a position between the league minimum and maximum of the field.
void Stats_SetPitchAttribute(Stats_tDBForm* pStats, GEvt_enumPitchType iPitchType,
                             Stats_tPitchAttrType iType, int iValue);
// bRight: the batter bats right-handed. 0..100.
int Stats_GetPitchAgainst(Stats_tDBForm* pStats, int bRight, int bUseCoaches);
int Stats_GetPitchingStamina(Stats_tDBForm* pStats);
Stats_tPitcherTypes Stats_GetPitcherTypeAttribute(Stats_tDBForm* pStats);
// iPosition is a GEvt_tPlayerID (1..10); bAdditive adds the position factor instead of scaling.
int Stats_GetModifiedFieldAttribute(Stats_tDBForm* pStats, Stats_tFieldAttrType iType,
                                    int iPosition, int bInGame, int bAdditive);
int Stats_HittingGetOutByAttr(Stats_tDBForm* pStats, Stats_tOutByAttrType iType);
int Stats_GetInjuryAttribute(Stats_tDBForm* pStats, Stats_tInjuryAttrType iType);
// 100 for the pitcher (1), the ability field for 2..9, 0 for any other position.
int Stats_GetDefRatingPerPosition(Stats_tDBForm* pStats, int iPos);
// 0..4 (the zone's level -2..2 plus 2), mirrored for a left-handed batter or the pitcher's camera.
int Stats_GetHotZoneIndex(int iSide, Stats_tDBForm* pStats, Stat_tHotZone iHotZone,
                          int bPichCamShowing);
// -1.0 .. 1.0 in steps of 0.5.
float Stats_GetHotZoneAttribute(int iSide, Stats_tDBForm* pStats, Stat_tHotZone iHotZone);

int Stats_IGetHealth(Stats_tDBForm* pStats);
float Stats_GetHealth(Stats_tDBForm* pStats);
void Stats_SetHealth(Stats_tDBForm* pStats, float fNewHealth);
// Recovery over iDayCnt days; iPitchCount is the pitches thrown on the first of them (0: none).
void Stats_AddToPitcherHealth(Stats_tDBForm* pStats, int iDayCnt, int iPitchCount);
void Stats_AddToHitterHealth(Stats_tDBForm* pStats);
