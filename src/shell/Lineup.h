#pragma once
// Lineup cards, depth charts, pitching rotations and lineup checks.
//
// The lineup card of each side of the one game in progress: the player at each of the ten
// positions (GEvt_kPitcher .. GEvt_kDHitter) and his batting slot, the players replaced after
// injuries and the last player substituted out. Cards are built at the start of every game,
// played or simulated, from the four depth-chart variants every player record carries (one per
// pairing of the opposing starter's hand with the designated-hitter rule); the same fields are
// generated here from ratings and written back from a card. Sides are 0 visiting, 1 home.
// Card queries use 0-based batting slots; the depth chart stores 1-based ones.

#include <cstdint>

#include "src/game/GEvt.h"
#include "src/movie/Dialog.h"

struct Stats_tDBForm;
struct Stats_tTeamDBForm;

constexpr int Lineup_kNullSide = -1;
constexpr int LINEUP_POSITIONS = 11;  // card entries; 0 is never used
constexpr int Lineup_kInjuryPairs = 4;
constexpr uint32_t Lineup_kSaveSize = 268;  // the snapshot image

// One entry of a card.
struct Lineup_tLineup
{
    Stats_tDBForm* pStats;  // a game-time copy while a game is on; null: the position is empty
    int nBattingOrderInx;   // 1..9; 0 when the player does not bat
};

// ---- set-up ----

// Builds both cards for a new game: from the in-game snapshot when one is present, else the
// starting pitchers from the rotations and the fielders and batting orders from the depth
// charts (the visiting side faces the home starter's hand and the reverse).
void Lineup_Init(int nVisitingTeam, int nHomeTeam, int bDesignatedHitter);
// Installs two ready-made cards (11 entries each); keeps the last substituted-out player.
void Lineup_Init2(int nVisitingTeam, const Lineup_tLineup* pVisitLinep, int nHomeTeam,
                  const Lineup_tLineup* pHomeLinep);
// The snapshot writer: answers 268; with a buffer writes the image (players as indexes of the
// current view, 0x80000000 for none).
unsigned int Lineup_Save(void* vPtr);
// Restores the cards from a snapshot image; false (cards untouched) for an image that names a
// player outside the current view or a count out of range.
[[nodiscard]] bool Lineup_Restore(const uint8_t* pImage, uint32_t u32Size);
void Lineup_SetTeams(int nVisitingTeam, int nHomeTeam);
void Lineup_GetTeams(int* pVisitTeamInx, int* pHomeTeamInx);

// ---- queries on the cards of the game (sides outside 0..1, positions outside 1..10 and slots
// outside 0..8 answer null, -1 or GEvt_kNullID) ----

int Lineup_GetTeam(int nHomeOrVisit);
int Lineup_GetTeamSide(int iTeamInx);
Stats_tTeamDBForm* Lineup_GetTeamStats(int iSide);
// The master record of injury pair iIndex (iReplacement 0 the injured, 1 his replacement).
Stats_tDBForm* Lineup_GetTeamInjuries(int iSide, int iIndex, int iReplacement);
const char* Lineup_GetPositionString(int iPosition);
Stats_tDBForm* LineUp_GetLastSubbedOutPlayer();
Stats_tDBForm* Lineup_GetPlayerFromPosition(int a_boolHome, int nPlayerID);
GEvt_tPlayerID Lineup_GetPositionFromPlayer(int a_boolHome, const Stats_tDBForm* pStats);
// The same search on the card of the player's own side in the game.
GEvt_tPlayerID Lineup_GetPositionFromPlayer2(const Stats_tDBForm* pStats);
GEvt_tPlayerID Lineup_GetPositionFromBattingOrder(int a_boolHome, int nBattingOrderInx);
int Lineup_GetBattingOrderFromPosition(int a_boolHome, int nPlayerID);
Stats_tDBForm* Lineup_GetPlayerFromBattingOrder(int a_boolHome, int nBattingOrderInx);
int Lineup_GetBattingOrderFromPlayer(int bHome, const Stats_tDBForm* pStats);
// From the depth chart, not the card: the team's player with that 1-based slot in the variant.
Stats_tDBForm* Lineup_GetPlayerFromBattingOrder2(int iTeamIndex, int nBattingOrderInx,
                                                 int bRightyPitcher, int bDesignatedHitter);
// GEvt_kRightHanded or Getv_kLeftHanded; a switch hitter bats left against a right-handed
// opposing pitcher on the card.
int Lineup_GetHandednessFromPlayer(int a_boolHome, int bBatting, const Stats_tDBForm* pStats);
int Lineup_HasDH();

// ---- changes to the cards ----

// Puts a new player at a position (the batting slot stays); publishes the substitution.
void Lineup_SubstitutePlayer(int a_boolHome, int nPlayerID, Stats_tDBForm* pNewPlayerStats);
// Exchanges two whole entries: positions change, batting slots go with the players.
void Lineup_SwapPlayers(int a_boolHome, int nPlayerID1, int nPlayerID2);
// Exchanges two batting slots (0-based).
void Lineup_SwapBattingOrder(int a_boolHome, int nBattingInx1, int nBattingInx2);

// ---- the depth chart of player records (the variant the season screens show) ----
void Lineup_SubstitutePlayer2(Stats_tDBForm* pStats1, Stats_tDBForm* pStats2);
void Lineup_SwapBattingOrder2(Stats_tDBForm* pStats1, Stats_tDBForm* pStats2);
void Lineup_SwapFieldingPositions(Stats_tDBForm* pStats1, Stats_tDBForm* pStats2);
// Writes a side's card into its players' records as one variant.
void Lineup_WriteLineupToDB(int nHomeOrVisit, int bDesignatedHitter, int bRightHandOppPitcher);
// Sorts the view by major/minor and walks the team (diagnosis of an incomplete card).
void Lineup_DumpRoster(int iTeamInx);

// ---- depth charts and batting orders ----

// Seeds and writes the four variants of every team from iTeamStart to iTeamEnd (copies open on
// side iSide), with backups where the season allows.
void Lineup_BuildAndWriteLineups(int iSide, int iTeamStart, int iTeamEnd, int bUserDepthCharts);
// Fills a side's card with the best fielders (and DH) and batting slots; no pitcher.
void _SeedBattingOrderFromStats(int iSide, int iTeamInx, int bDesignatedHitter,
                                int bRightHandOppPitcher);
void Lineup_AutoGenerateDepthChart(int iTeamIndex, int bRightyPitcher, int bDesignatedHitter);
void Lineup_ClearDepthChart(int iTeamIndex, int bRightyPitcher, int bDesignatedHitter);
int _IsStarter(const Stats_tDBForm* pStats, int bRightyPitcher, int bDesignatedHitter);
void _RebuildStartingLineup(int nHomeOrVisit, int bRightHandOppPitcher, int bDesignatedHitter);
void Lineup_GiveStarterDayOff(Stats_tDBForm* pStats, int bRightyPitcher, int bDesignatedHitter,
                              int nHomeOrVisit);
float Lineup_CalculatePositionRanking(const Stats_tDBForm* pStats, int iPos);
float Lineup_CalculatePositionRankingDeluxe(const Stats_tDBForm* pStats, int iPos,
                                            int bRightHandOppPitcher, int bIsAllStarTeam);
// Picks the best remaining player-position pair (positions 2..9) of a ranking table, strikes
// out the player's row and the position's column (-1), stores the position at
// starterPositions[starterNum] and answers the player; player 0 at position 0 once every
// value is struck out.
int Lineup_GetNextBestPlayer(float (*afRankingsByPos)[10], int numPlayers, int* starterPositions,
                             int starterNum);
int _RatingAtPosition(const Stats_tDBForm* pStats, int iPos);
int _CalculateBackupRating(const Stats_tDBForm* pStarter, const Stats_tDBForm* pBackup,
                           int bRightyPitcher, int bDesignatedHitter);
// apStarterList: the eight fielders then the DH; aiStarterPosition their positions.
void _SwapDHwithFielder(Stats_tDBForm** apStarterList, int* aiStarterPosition,
                        Stats_tDBForm* pDhStats);
int _CheckBounds(int iNum);

// ---- pitching rotations ----

void Lineup_MakePitchingRotations(int iSide, int iTeamStart, int iTeamEnd);
void Lineup_MakePitchingChanges(int iTeamIndex);
int Lineup_FindNextOpenStarterSlot(int iTeamIndex);
void Lineup_FindSlotsForStarters(int iTeamIndex);

// ---- checks, rebuilds and injured players ----

int Lineup_VerifyLineup(int iTeam);
int _CheckLineUP(int iTeamIndex, int bDesignatedHitter, int bAgainstRighty);
int Lineup_CheckPitchingRotation(int iTeamIndex);
int Lineup_CanBuildaLineup(int iTeamIndex);
int Lineup_CanBuildaLineup2(int iTeamIndex);
void Lineup_AdjustLineup(int iTeamInx, int bUserDepthChart);
void Lineup_RebuildTeamLineup(int iTeamInx);
void Lineup_RebuildLineupAndPitching(int iTeamIndex);
void Lineup_HandleInjuredPlayer(int iSide, int nPlayerID);
void Lineup_HandleInjuredPlayerInGame(int iSide, Stats_tDBForm* pInjuredPlayer,
                                      Stats_tDBForm* pReplacement);
// The team whose check failed last (the fix dialogs name it).
int Lineup_GetTeamRef();

// The fix dialogs (dialog callbacks).
void Lineup_UserChange_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                      int iParm, char* pTextBuffer);
void Lineup_UserChangeBeforeSimulate_DialogCallback(dmvSymbolType, dmvSymbolType,
                                                    dialog_Messages iMessage, int iParm,
                                                    char* pTextBuffer);
void Lineup_UserChangeBeforePlayoffs_DialogCallback(dmvSymbolType, dmvSymbolType,
                                                    dialog_Messages iMessage, int iParm,
                                                    char* pTextBuffer);
void Lineup_UserChangeAfterTrade_DialogCallback(dmvSymbolType, dmvSymbolType,
                                                dialog_Messages iMessage, int iParm,
                                                char* pTextBuffer);
void Lineup_UserChange_DialogCallback2(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                       int iParm, char* pTextBuffer);
void Lineup_PitchRotationChange_DialogCallback(dmvSymbolType, dmvSymbolType,
                                               dialog_Messages iMessage, int iParm,
                                               char* pTextBuffer);
void Lineup_PitchRotationChangeBeforeSimulate_DialogCallback(dmvSymbolType, dmvSymbolType,
                                                             dialog_Messages iMessage, int iParm,
                                                             char* pTextBuffer);
void Lineup_PitchRotationChangeBeforePlayoffs_DialogCallback(dmvSymbolType, dmvSymbolType,
                                                             dialog_Messages iMessage, int iParm,
                                                             char* pTextBuffer);
void Lineup_PitchRotationChangeAfterTrade_DialogCallback(dmvSymbolType, dmvSymbolType,
                                                         dialog_Messages iMessage, int iParm,
                                                         char* pTextBuffer);
