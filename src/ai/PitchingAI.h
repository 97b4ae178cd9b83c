#pragma once
// The computer pitcher: the pitching profiles (one record per pitching style, picked per pitcher
// by his player record), the choice of each pitch's type, zone and placement, and the pitcher's
// flow between pitches (the sign, looks at the lead runner, pickoffs, answers to steals,
// pitch-outs and intentional walks).

#include <cstdint>

#include "src/core/math/Vector.h"
#include "src/game/Pitcher.h"

struct Player_tPlayer;

// One record of "PITCHPROFILES.BIN": every value a signed byte, percentages or weight points.
// Pitch slots are the pitcher's enabled pitch types in Pitcher_enumPitchType order (at most
// five); zones are the 3 x 3 cells over the strike zone, row by row from the top (0 1 2 high,
// 3 4 5 middle, 6 7 8 low), the first cell of each row inside against a right-handed batter.
constexpr int PITCHINGAI_SLOTS = 5;
constexpr int PITCHINGAI_ZONES = 9;
constexpr int PITCHINGAI_COUNTS = 12;      // 3 x balls + strikes
constexpr int PITCHINGAI_SITUATIONS = 24;  // outs + 3 x _GameSituationType
struct PitchingAI_tProfile
{
    int8_t s8PITCH_ZONE[PITCHINGAI_ZONES][PITCHINGAI_SLOTS];  // zone weight per pitch slot
    int8_t s8WANT_STRIKE[PITCHINGAI_COUNTS];
    int8_t s8WANT_BALL[PITCHINGAI_COUNTS];
    int8_t s8PITCH_STRIKEBONUS[PITCHINGAI_SLOTS];
    int8_t s8PITCH_BALLBONUS[PITCHINGAI_SLOTS];
    int8_t s8GROUNDOUT[PITCHINGAI_SITUATIONS];
    int8_t s8STRIKEOUT[PITCHINGAI_SITUATIONS];
    int8_t s8LASTPITCH_ZONE[PITCHINGAI_ZONES][PITCHINGAI_ZONES];  // [last zone][next zone]
    int8_t s8LASTPITCH_TYPE[PITCHINGAI_SLOTS][PITCHINGAI_SLOTS];  // [last slot][next slot]
    int8_t s8OVERALL_STRIKE_CHANCE;
    int8_t aFiller_0[2];
};
static_assert(sizeof(PitchingAI_tProfile) == 236);
constexpr uint32_t PITCHINGAI_HEADER_SIZE = 12;
extern const char* const PITCHINGAI_FILE_NAME;  // "PITCHPROFILES.BIN"

enum _GameSituationType : uint8_t
{
    _GAME_SITUATION_BASES_EMPTY = 0,
    _GAME_SITUATION_MAN_ON_1ST = 1,
    _GAME_SITUATION_MAN_ON_2ND = 2,
    _GAME_SITUATION_MAN_ON_3RD = 3,
    _GAME_SITUATION_MEN_ON_1ST2ND = 4,
    _GAME_SITUATION_MEN_ON_1ST3RD = 5,
    _GAME_SITUATION_MEN_ON_2ND3RD = 6,
    _GAME_SITUATION_BASES_LOADED = 7,
};
enum _ResultType : uint8_t
{
    _RESULTTYPE_GROUNDOUT = 0,
    _RESULTTYPE_STRIKEOUT = 1,
    _RESULTTYPE_POPUP = 2,
};
enum _CallType : uint8_t
{
    _CALLTYPE_STRIKE = 0,
    _CALLTYPE_BALL = 1,
    _CALLTYPE_CNT = 2,  // no call wanted
};

// The computer pitcher's state. The table lives for the program; the last choice stays until
// the next; the pauses are rearmed with each choice; the pickoff attempts live for a plate
// appearance.
struct PitchingAI_tGuru
{
    const PitchingAI_tProfile* pDB;
    int32_t iRecordCnt;
    int32_t iSelectedPitchNum;  // slot 0..4 of the chosen pitch
    _ResultType eDesiredResult;
    _CallType eDesiredCall;
    int32_t iLooks;            // looks at runners during this SET
    int32_t iPickoffAttempts;  // at this batter's runners
    Player_tPlayer* pRunner;   // the runner looked at
    int32_t bLooking;
    int16_t sFramesToSelectPitch;
    int16_t sFramesToPositionPitch;
    int16_t sFramesToPitchSpeed;
};
// File-local to the computer pitcher; visible for its tests.
extern PitchingAI_tGuru _pitchProfilesGuru;

// Loads "PITCHPROFILES.BIN" from the open statistics archive (at database start-up). A missing
// or short file is refused with a diagnostic naming it: the table is then empty and every
// computer pitch is a fastball down the middle. Returns 1 when a table was loaded.
int PitchingAI_InitProfiles(int hDirFile);
// The same from a file image the caller keeps alive (the loader's and the tests' way in).
int PitchingAI_AdoptProfiles(const uint8_t* pFile, uint32_t uiSize, const char* pszName);
int PitchingAI_GetNumProfiles();

// Chooses the next computer pitch: its type (returned) and placement, written as the defence's
// pitcher's vectorFakeTarget. Fungo and the home-run derby place fixed or random pitches.
Pitcher_enumPitchType PitchingAI_SelectPitch();
// A random placement (strike-zone cursor units) inside the zone; other zones leave it as it is.
void PitchingAI_GetRandLocationForZone(int iZone, Vector2_structVector* a_pVectorLoc);

// The computer pitcher's step between pitches, in SIGNALS and SET (and, while the pitch button is
// still held, DELIVER): writes the defence's command only.
void PitchingAI_Update();
// Chance (percent) of a pitch-out on this pitch, drawn when the pitch is chosen.
int PitchingAI_PitchOut();
// Chance (percent) of walking the batter who comes up intentionally.
int PitchingAI_GetIWalkProb();
void PitchingAI_HandleNewBatter();
// The defence's pitcher by role: 'C' 1, 'R' 2, 'S' 3, any other 0.
int PitchingAI_GetPickoffGroup();

// Pieces of the choice, exposed for the tests and the developer tools.
_GameSituationType _GetGameSituation();
Pitcher_enumPitchType _SelectPitchType(const PitchingAI_tProfile* pProfile);
int _SelectPitchZone(const PitchingAI_tProfile* pProfile);
void _PitchInZone(int iZone, int iType, float* pfH, float* pfV);
