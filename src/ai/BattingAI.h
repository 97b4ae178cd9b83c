#pragma once
// The computer batter: the batting profiles (one record per hitter type, picked per batter by his
// player record), the swing decision at each pitch, the guess of the pitch from what his side
// has seen this game, the swing's target and timing, check swings, bunts and mound charges.

#include <cstdint>

#include "src/core/math/Vector.h"
#include "src/game/GEvt.h"
#include "src/game/Pitcher.h"

struct Stats_tDBForm;

// One record of "BATTINGPROFILES.BIN".
struct BattingAI_tProfile
{
    int16_t s16desire[12];      // swing desire (percent) by 3 x balls + strikes
    int16_t s16desire_zone[9];  // by zone
    int8_t s8desire_overall_strikes;
    int8_t s8desire_overall_balls;
};
static_assert(sizeof(BattingAI_tProfile) == 44);
constexpr uint32_t BATTINGAI_HEADER_SIZE = 12;
extern const char* const BATTINGAI_FILE_NAME;  // "BATTINGPROFILES.BIN"

enum _tBattingAIState : uint8_t
{
    _kBAIState_Off = 0,
    _kBAIState_PreSwing = 1,
    _kBAIState_Swing = 2,
};

// Pitches one batting side has seen this game.
struct _tPitchHistory
{
    int32_t iTypes[9];
    int32_t iZones[9];
    int32_t iZonesPerPitch[9][9];
    int32_t iTypes2Strikes[9];
    int32_t iZones2Strikes[9];
    int32_t iTypes1stPitch[9];
    int32_t iZones1stPitch[9];
    int32_t iFollowTypes[9][9];
    int32_t iFollowZones[9][9];
    Pitcher_enumPitchType eLastPitchType;
    int32_t iLastZone;
    int32_t i2StrikePitches;
    int32_t i1stPitches;
    int32_t iPitchesThrown;
};

struct _tBattingInfo
{
    _tBattingAIState iState;
    GEvt_tSide iSideAtBat;
    int32_t bSwing;
    int32_t iSwingTimer;  // frames until the swing (then until a check swing stops it)
    Vector2_structVector vSwingTarget;
    Stats_tDBForm* pPlayerAtBat;
    int32_t iHitBatters;
    int32_t iChargeMounds;
    _tPitchHistory tPitchHistory[2];
};
// File-local to the computer batter; visible for its tests.
extern _tBattingInfo _battingAIInfo;

// Loads "BATTINGPROFILES.BIN" from the open statistics archive; a missing or short file is
// refused with a diagnostic naming it, and computer batters then take every pitch.
int BattingAI_InitProfiles(int hDirFile);
int BattingAI_AdoptProfiles(const uint8_t* pFile, uint32_t uiSize, const char* pszName);
int BattingAI_GetNumProfiles();

// At release: whether and where and when the batter swings (the speed and cursor are not used).
void BatAI_PitchIsThrown(float fSpeed, Pitcher_enumPitchType a_ePitchType,
                         Vector2_structVector* pCursor, Vector2_structVector* a_pLoc,
                         int a_FramesToPlate);
// Every frame of the pitch after the first: the swing, and a check swing held back.
void BatAI_Update();
int BattingAI_GetSacbuntProb();
// A hit batter walking to first: 1 when he charges the mound.
int BattingAI_ChargeMound();

// Pieces, exposed for the tests and the developer tools.
float _GetStrikeUnit(const Vector2_structVector* pLoc);
int _GetZoneofPitch(const Vector2_structVector* pLoc);
int _GetIntraZonePosMod(const Vector2_structVector* pLoc, int iZone, int bStrike);
int _ShouldSwing(const Vector2_structVector* pLoc, float fStrikeUnit);
Pitcher_enumPitchType _GuessPitch(Vector2_structVector* pGuessLoc);
void _RecordPitchHistory(int iType, int iZone);
