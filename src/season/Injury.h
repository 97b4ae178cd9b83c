#pragma once
// Injuries: the ailment table "INJURIES.BIN", the injuries switch, the injury test of a simulated
// plate appearance, the handling of a game's injured players, the daily recovery and the queries
// of the lineup and season code. The played game's own test (its event subscriber and pop-up)
// waits for the played game and the HUD; the user's prompts are the season screens'.
//
// A player is hurt while s8GEN_TIME_INJURED > 0 (days; s8GEN_INJURY_TYPE names the ailment) and
// on the disabled list while s8GEN_TIME_LEFT_ON_DL > 0; both count down one a day.

#include <cstdint>

#include "src/movie/Dialog.h"

struct Stats_tDBForm;
struct Season_tDate;

// One ailment of "INJURIES.BIN" (36 bytes, little-endian, after a 12-byte record-file header).
struct _tInjuryData
{
    char aAILMENT[28];                // zero-terminated name
    int16_t s16MAX_GAMES;             // longest absence in days (above 100 counts as 100)
    int8_t s8MIN_GAMES;               // shortest absence in days
    int8_t s8POS_MINOR_LIKELYHOOD;    // weight among position players' minor injuries
    int8_t s8POS_MAJOR_LIKELYHOOD;    // ... position players' major injuries
    int8_t s8PITCH_MAJOR_LIKELYHOOD;  // ... pitchers' major injuries
    int8_t s8PITCH_MINOR_LIKELYHOOD;  // ... pitchers' minor injuries
    int8_t s8GEN_NOT_INGAME;          // non-zero: never chosen during a played game
};
static_assert(sizeof(_tInjuryData) == 36);

constexpr char INJURY_FILE_NAME[] = "INJURIES.BIN";
constexpr uint32_t INJURY_RECORD_SIZE = 36;
constexpr uint32_t INJURY_MAX_RECORDS = 127;  // s8GEN_INJURY_TYPE indexes them
// An absence of this many days or more is serious.
constexpr int INJURY_SERIOUS_DAYS = 61;
// Injuries on the list below this many days only reshape the lineup.
constexpr int INJURY_DL_MIN_DAYS = 10;

// With iIteration 0 reads "INJURIES.BIN" of the open statistics archive into a block "injury" of
// the active heap and adopts it when it is a sound table (size 12 + 36 x count, at least one
// ailment, no negative weight or length, names terminated within 28 bytes); a refused file is
// named in one diagnostic line and injuries stay off. Answers 0.
int Injury_ReadInjuryData(int hDirFile, int iIteration);
// The same check and adoption of a table image already in memory (it must outlive its use).
[[nodiscard]] bool Injury_SetInjuryData(const uint8_t* pFile, uint32_t uSize);
// Forgets the ailment table (injuries off until the next read).
void Injury_ForgetInjuryData();
int Injury_GetAilmentCnt();
const _tInjuryData* Injury_GetAilment(int iIndex);

// False for exhibition and tournament games and without a season, else the season's choice.
int Injury_IsInjuryOn();
void Injury_SetInjuryOn(int bOn);

// At the start of a played game: no injury in it yet, and the game's events subscribed: a fly
// out, force out, tag out, caught fly, catch (third base, shortstop, outfield, batter) or pitch
// tests its player, until the game's first injury.
void InjuryInGame_Init();
struct Player_tPlayer;
// The test of a played game's event: nothing for a null player, a frequency of 0 or below,
// without an ailment table, during a ladder, for a club with 3 hurt players (in a season) or
// when his side has nobody healthy to bring in; else the minor and major draws at 4x the rate
// of fFrequency, an in-game ailment, and the HUD's pop-up "Injured".
void Injury_InjuryInGameTest(Player_tPlayer* pPlayer, float fFrequency);
// Injuries in the current played game.
int Injury_GetInGameInjuries();
// The injury test of a simulated plate appearance of the player of side a_boolHome (0 visiting,
// 1 home): no draw with injuries off, without an ailment table or during a ladder; else a minor
// draw and, when it misses, a major one, at 0.0002375 x general and 0.00008 x serious rating
// / fFrequency x 1.5; a club with 3 hurt players or already hurt in this game is passed over.
void Injury_InjuryTest(Stats_tDBForm* pStats, int a_boolHome, float fFrequency);
// After a game, for one side: each injured player of its lineup card gives his places to his
// replacement or the bench, then the user is asked (by the season's choice), or by his days the
// club's lineup is rebuilt or rebalanced (below 10) or he goes on the list for 15 or 60 days.
void Injury_HandleInjuries(int iSide, int iTeamInx, const Season_tDate* pDate, int bFromInGame);
// One day of healing for the league: injury days and list days count down, with the lineup
// rebuilds, list returns, news and prompts they lead to.
void Injury_RecoverfromInjuries();

// The club's hurt active major position player off the list with the most days left (the first
// of equals); with none the club is rebalanced and the answer is null.
Stats_tDBForm* Injury_FindMostHurtPlayerNotonDL(int iTeamIndex);
// A hurt player chosen for a game: the prompt saying he may not play opens and the answer is 1.
int Injury_IsPlayerInjured(Stats_tDBForm* pStats);
// The name of his current ailment; the empty text for none or a type outside the table.
const char* Injury_GetInjuryName(Stats_tDBForm* pStats);
// The player the injury prompts speak of.
void Injury_SetPlayer(Stats_tDBForm* pStats);
Stats_tDBForm* Injury_GetPlayer();
// 1 when the club has 3 or more hurt players (the list included).
int _HaveTooManyHurtPlayers(int iTeamIndex);

// ---- the user's prompts (the season screens') ----
// A hurt player off the list, from the injured-reserve and in-game lineup screens: 0 leaves him,
// 1 the 15-day list, any other the 60-day list (also an injured pitcher marked on the rotation
// screen, Injury_SetPlayer first).
void Injury_InjuredPlayer_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages, int, char*);
// A player hurt in a simulated game: the simulation paused on its injury warning resumes after
// every answer but 1 (the injured-reserve screen, which ends the simulation).
void Injury_DLChoice_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages, int, char*);
void Injury_DLChoiceInGame_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages, int,
                                          char*);
void Injury_Stillhurt_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages, int, char*);
void _OffDL_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages, int, char*);
void _OffDLPitcher_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages, int, char*);
void _Recovered_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages, int, char*);
void _RecoveredPitcher_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages, int, char*);
void _CannotPutInGame_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages, int, char*);
