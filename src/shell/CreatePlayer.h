#pragma once
// Created players: the pool of 25 player records saved with the options, the editor's working
// state, the default record of an empty slot, the rules that derive a created player's hidden
// ratings from what the user set, the import into the league and the delete from the pool, and
// the style tables the appearance page and its preview share.

#include <cstddef>
#include <cstdint>

#include "src/movie/DMV.h"
#include "src/movie/Dialog.h"
#include "src/stats/StatsDB.h"

constexpr int CreatePlayer_kPoolCnt = 25;
constexpr int CreatePlayer_kRecordSize = int(sizeof(Stats_tDBForm));
// Imported players take the first id from here up that no league player has; the search ends
// at the largest id the record can hold.
constexpr int CreatePlayer_kFirstImportID = 7200;
constexpr int CreatePlayer_kLastImportID = 32767;
// Pitch types in pitch order (GEvt_enumPitchType): fastball, slider, curveball, changeup,
// screwball, knuckleball, sinker, splitter, cutter. A pitcher throws one to five of them.
constexpr int CreatePlayer_kPitchTypeCnt = 9;
constexpr int CreatePlayer_kMaxPitches = 5;
constexpr int CreatePlayer_kNameLen = 23;

// The editor's state; every page edits tTempPlayer and only an advance through the last page
// copies it back over pCurrentPlayer.
struct _tCreatePlayerGuru
{
    Stats_tDBForm* pCurrentPlayer;  // a pool slot or a league player
    Stats_tDBForm tTempPlayer;
    char aFirstName[CreatePlayer_kNameLen];  // the name split at its first blank
    char aLastName[CreatePlayer_kNameLen];
    char aTempName[CreatePlayer_kNameLen];  // text being typed on the on-screen keyboard
    int32_t iHeapInx;                       // heap mark pushed when the pool screen is entered
    float fLoadSkinTimer;                   // counts down to 0 on the appearance pages
    int32_t aPitchesSelected[CreatePlayer_kPitchTypeCnt];  // 1 for each pitch he throws
    int32_t iNumPitches;
    int32_t bFirstNameNew, bLastNameNew;  // the keyboard starts with an empty text
    int32_t bCreatedAPlayer;              // the pool changed: the options are saved on leaving
    // 0 none, 1 first name typed, 2 last name typed, 3 the identity page opened for a pool slot.
    int32_t iChangedNameMode;
    int32_t bNewRecord;
    int32_t bAmShuttingDown;  // the editing pages are being left
};
extern _tCreatePlayerGuru _createPlayerGuru;

// A rating a page edits: the record field (byte offset of an s8 field of Stats_tDBForm) and its
// limits.
struct _tCreatePlayerAttrib
{
    int16_t s16Field;
    uint8_t u8Min;
    uint8_t u8Max;
};
// Control, movement and speed of each pitch in pitch order (27 entries). Every entry starts as
// 1..100; the screens narrow the speed entries to the pitch's speeds.
extern _tCreatePlayerAttrib _aPitchTypes[3 * CreatePlayer_kPitchTypeCnt];
// The likelihood field of each pitch, in pitch order.
extern const int16_t _aPitchLikelihoods[CreatePlayer_kPitchTypeCnt];
// The fielding ability at catcher .. right field, indexed by fielding position minus 2.
extern const int16_t _aFieldingAttribs[8];

// The s8 rating at a byte offset of the record (offsets come from the tables above).
int8_t* CreatePlayer_Field(Stats_tDBForm* pStats, int16_t s16Field);

// ---- the pool ----

// Every slot becomes the league's template record (the first of club -2) with the defaults of
// an empty slot. Without a loaded league the template is a blank created-player record. The
// program's generator is left as it was.
void CreatePlayer_InitPlayerPool();
// The first of the 25 records; the options file saves and loads exactly these bytes.
Stats_tDBForm* CreatePlayer_GetPlayerPool();
// Makes a league player the editor's record (pCurrentPlayer, and a whole copy in tTempPlayer).
void CreatePlayer_SetPlayer(Stats_tDBForm* pStats);
// Pool slot 0..24, null outside.
Stats_tDBForm* _GetBuildAPlayerSlot(int iIndex);

// ---- rating rules ----

// The default record of an empty slot (draws once for stamina).
void _SetPlayerDefaults(Stats_tDBForm* pStats);
// The derived ratings after every completed edit: out-by shares, rating, archetype, potential;
// a pitcher's likelihoods (from the editor's selected pitches) and role.
void _SetCalculatedRatings(Stats_tDBForm* pStats);
// The hidden ratings of a newly completed created player, drawn in a fixed order.
void _SetCreatedPlayerRatings(Stats_tDBForm* pStats);
// Random fielding abilities of 2..24 everywhere, 100 at a position player's own position.
void _SetFieldingAttributes(Stats_tDBForm* pStats);

// Position of a letter in a zero-terminated letter list, -1 when absent.
int _GetIndexOfCharInArray(const unsigned char* pu8Array, unsigned char character);
// The first position of the list whose entry equals entry iInt (so iInt itself at the latest);
// an iInt outside 0..nCount-1 (a damaged record) is taken as entry 0.
int _GetFirstIndexOfIntInArray(const int* pIntArray, int iInt, int nCount);

// ---- style tables ----

// Animations (Motion_eAnim) by style: the wind-up by s8STYLE_WINDUP, the stretch delivery by
// s8STYLE_PITCH and the batting stance by s8STYLE_STANCE. The first five wind-ups and
// stretches are alike; a stance that repeats an earlier one is a choice the rules list hides.
constexpr int CreatePlayer_kWindupCnt = 39;
constexpr int CreatePlayer_kStretchCnt = 48;
constexpr int CreatePlayer_kBattingMotionCnt = 97;
extern const int aiWindupAnimations[CreatePlayer_kWindupCnt];
extern const int aiStretchAnimations[CreatePlayer_kStretchCnt];
extern const int aiBattingMotions[CreatePlayer_kBattingMotionCnt];
// The entry of a record's style; a style outside the table takes entry 0.
int CreatePlayer_GetWindupAnim(int iStyle);
int CreatePlayer_GetStretchAnim(int iStyle);
int CreatePlayer_GetBattingMotion(int iStyle);

// ---- import and delete ----

// The three import screens (rosters, season, franchise) listing the pool in statistics slot 0.
void* _HandleImportScreen(DMV_CallBackInfo* pInfo);
// Copies the pool record pCurrentPlayer over the league's first free created-player record as a
// free agent with a new id; answers that record, or null (one line) when the league has no free
// record or no free id. The pool keeps its record.
Stats_tDBForm* CreatePlayer_ImportPlayer();

// Dialog callbacks: they fill the text on NeedText and act on Exit with yes (choice 1).
void _ImportPlayer_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int iChoice,
                                  char* pText);
void _ImportEmpty_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int iChoice,
                                 char* pText);
void _NoSlotsLeft_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int iChoice,
                                 char* pText);
void _Added_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int iChoice,
                           char* pText);
// Deletes pCurrentPlayer's slot: later slots move up, the last becomes a default slot, and the
// editor takes the slot of the pool list's highlighted row.
void _DeletePlayer_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int iChoice,
                                  char* pText);
void _LostChangesDialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int iChoice,
                                char* pText);
// The delete itself (slot 0..24; others are ignored).
void CreatePlayer_DeleteSlot(int iIndex);
