#pragma once
// The roster rules of a season or franchise club and the moves that keep them: the four rules of
// a major roster of 25, the rebalancing after any roster change (computer clubs repaired
// silently, a user asked unless his automatic choices are on), the add, cut and constraint steps
// with the worst-player searches, and the moves of single players between the major roster, the
// minors and the disabled list with the lineup and rotation repairs they need.
//
// A player's place: s8GEN_TEAMINX (0..29, -1 free agent), s8GEN_LEAGUE_DESIGNATION (1 major, 0
// minor roster), on the disabled list while s8GEN_TIME_LEFT_ON_DL > 0, hurt while
// s8GEN_TIME_INJURED > 0. An active major leaguer has level 1 and is off the list; a minor leaguer
// level 0 and off the list. Club indexes outside 0..29 find nobody and change nothing.

#include <cstdint>

#include "src/game/GEvt.h"
#include "src/movie/Dialog.h"

struct Stats_tDBForm;
struct Season_tDate;

enum _Roster_Err_Type : int8_t
{
    _Roster_Err_FewPitchers = 0,
    _Roster_Err_FewHitters = 1,
    _Roster_Err_TeamSize = 2,
    _Roster_Err_FewSP = 3,
    _Roster_Err_Cnt = 4,
};

// Why the last roster test failed; the change-roster prompt words its message from it. Cleared
// at program start; written by every failing Transactions_IsValidRoster.
struct _Roster_Info
{
    int iTeamRef;   // the club tested
    int iPitchCnt;  // active major pitchers
    int iHitCnt;    // active major position players
    _Roster_Err_Type iError;
};
extern _Roster_Info _rosterInfo;

// ---- roster rules and balancing ----

// 1 when the major roster has at least 9 active pitchers, 11 healthy active position players,
// 25 active players and 5 healthy active starters (tested in that order); else 0 with
// _rosterInfo naming the first rule broken.
int Transactions_IsValidRoster(int iTeamIndex);
// 1 when the minor roster holds at least 3 position players and 3 pitchers; sets iTeamRef.
int Transactions_IsMinorsValid(int iTeamIndex);
// The entry after any roster change: balances a computer club (or any club when bConfirm is 0)
// to 12 pitchers and 13 position players; a user's club with an invalid roster, lineup or
// rotation is balanced when the season's matching automatic choice is on, else the matching fix
// prompt opens. A rebalance already running for the club starts no other.
void Transactions_RebalanceTeam(int iTeamIndex, int bConfirm);
// Adds (positive counts) or cuts (negative counts) major pitchers and position players, then
// applies the healthy-hitter and starter constraints, balances the minors and redoes the
// club's lineups and pitching staff.
void Transactions_BalanceRoster(int iTeamIndex, int iPitchersNeeded, int iBattersNeeded);
// One step of the balancing: promote or sign one player, or demote or release one.
void _AddPlayer(int iTeamIndex, int bPitcher);
void _CutPlayer(int iTeamIndex, int bPitcher);
// The fielding position (2..9) with the fewest active major players; ties go to a later
// position 79 times in 100 (one draw of rand per tie).
int _FindScarcestPosition(int iTeamIndex);
void _ConstrainHealthyHitters(int iTeamIndex);
void _ConstrainStartingPitchers(int iTeamIndex);
void _AddStartingPitcher(int iTeamIndex);
void _CutStartingPitcher(int iTeamIndex);
// The club's worst active major leaguer (bFromMajors) or minor leaguer, pitchers or position
// players only; lowest value wins, the first of equals kept; null when there is none.
Stats_tDBForm* Transactions_FindWorstPlayer(int iTeamIndex, int bFromMajors, int bPitcher,
                                            int bHealthyOnly, int bLoyaltyFactor);
// The same by plain value, players who must be released left out (2: counted 200 higher).
Stats_tDBForm* Transactions_FindNonReleaseWorstPlayer(int iTeamIndex, int bFromMajors,
                                                      int bPitcher);
Stats_tDBForm* Transactions_FindNonReleaseWorstPlayer2(int iTeamIndex, int bFromMajors,
                                                       int bPitcher);

// ---- the roster prompts (season screens) ----

// The rule texts of the prompts, by _Roster_Err_Type.
extern const char* const _aRosterMessages[_Roster_Err_Cnt];
// A user's club (_rosterInfo.iTeamRef) breaks the rule of the last failed test: each prompt
// offers to let the computer balance it (answer 0 no, any other yes) and goes on to the screen
// of its place: during a simulation (no ends the simulation), before a simulation (the
// calendar), before the manager's trade suggestions, the minor-league roster, before the
// playoffs (the ladder), after a trade, leaving the roster screens (only answer 1 balances, any
// answer goes back) and before a franchise's regular season.
void Transactions_ChangeRoster_DialogCallback(dmvSymbolType, dmvSymbolType,
                                              dialog_Messages iMessage, int iParm,
                                              char* pTextBuffer);
void Transactions_ChangeRosterBeforeSimulate_DialogCallback(dmvSymbolType, dmvSymbolType,
                                                            dialog_Messages iMessage, int iParm,
                                                            char* pTextBuffer);
void Transactions_ValidRosterBeforeTrades_DialogCallback(dmvSymbolType, dmvSymbolType,
                                                         dialog_Messages iMessage, int iParm,
                                                         char* pTextBuffer);
void Transactions_BalanceMinors_DialogCallback(dmvSymbolType, dmvSymbolType,
                                               dialog_Messages iMessage, int iParm,
                                               char* pTextBuffer);
void Transactions_ChangeRosterBeforePlayoffs_DialogCallback(dmvSymbolType, dmvSymbolType,
                                                            dialog_Messages iMessage, int iParm,
                                                            char* pTextBuffer);
void Transactions_ChangeRosterAfterTrade_DialogCallback(dmvSymbolType, dmvSymbolType,
                                                        dialog_Messages iMessage, int iParm,
                                                        char* pTextBuffer);
void Transactions_ChangeRosterFromMinorsScreen_DialogCallback(dmvSymbolType, dmvSymbolType,
                                                              dialog_Messages iMessage, int iParm,
                                                              char* pTextBuffer);
void Transactions_ChangeRosterBeforeSeason_DialogCallback(dmvSymbolType, dmvSymbolType,
                                                          dialog_Messages iMessage, int iParm,
                                                          char* pTextBuffer);

// ---- roster moves, injuries and replacements ----

// The two players exchange roster level and lineup places (with bSwapPitching also rotation
// slots and roles when both pitch); the one leaving the active majors loses 12 loyalty to his
// club, the one joining gains 10.
void Transactions_SwapPlayersInRoster(Stats_tDBForm* pStats1, Stats_tDBForm* pStats2,
                                      int bSwapPitching);
// Puts a hurt player on the disabled list for iLength days, calls up the best healthy minor
// leaguer for his position in his place, logs both dated pDate and rebalances a computer club.
void Transactions_PlaceonDL(Stats_tDBForm* pStats, int iLength, const Season_tDate* pDate);
// Gives a hurt player's lineup places to the best bench players and, for a starting pitcher,
// his rotation slot to the reliever with the best 2 x stamina + rating.
void Transactions_ReplaceInjuredPlayerLineup(Stats_tDBForm* pStats1);
// A hurt player (1) leaves the major roster for a replacement (2), who takes his lineup places.
void Transactions_SwapPlayersAfterInjury(Stats_tDBForm* pStats1, Stats_tDBForm* pStats2);
// The best healthy player of the club's minors (or its active majors not in the current game on
// its side) for the position 1..10, widening the search position group by group; null when
// nobody fits or the position is outside 1..10.
Stats_tDBForm* Transactions_FindBestReplacementPlayer(int iTeamInx, GEvt_tPlayerID nPos,
                                                      int bFromMajors);
// The healthy active major position player, other than the old starter and not starting in
// that lineup variant, who fits iPosition best; null when there is none.
Stats_tDBForm* Transactions_FindBestBenchReplacement(Stats_tDBForm* pOldStarter, int iPosition,
                                                     int bRightyPitcher, int bDesignatedHitter);
// The club's least valuable active major leaguer (starting pitchers spared) at a position it
// can spare, else at the first position over its minimum, else the weakest outfielder.
Stats_tDBForm* Transactions_FindLeastValuablePlayer(int iTeamInx, GEvt_tPlayerID iPosition);
// Exchanges the byte at iOffset (within the record) of two player records.
void _SwapCharStat(Stats_tDBForm* pStats1, Stats_tDBForm* pStats2, int iOffset);

// ---- player value and the trade verdict ----

// The kind of reply a trade verdict gives; the prompts word it. 0 doubles as a plain yes.
enum Message_Type : uint8_t
{
    Message_Harsh_Rejection = 0,
    Message_Soft_Rejection = 1,
    Message_Need_Replacement = 2,
    Message_Money_Rejection = 3,
    Message_Potential_Rejection = 4,
    Message_Loyal_Rejection = 5,
    Message_Unloyal_Acceptance = 6,
    Message_Cnt = 7,
};

// The last verdict, rewritten by each Transactions_CheckATrade and read by the trade prompts;
// fields a verdict does not set keep their values. Cleared at program start.
struct _Trade_Response_Info
{
    Stats_tDBForm* playerReference;   // the player the reply names
    Stats_tDBForm* playerReference2;  // the offering club's best, only with a BP request
    Message_Type messageType;
    int32_t messageNum;  // chosen by the prompt, never by the verdict
    int32_t BP;          // budget points asked with a soft rejection; 100 means none would do
};
extern _Trade_Response_Info _responseInfo;

// 65 in franchise mode, else 50: a player valued no higher adds nothing to a trade.
int Transactions_GetMinPlayerValue();
// The player's trade value as club iTeamIndex sees him (its scout's view, its budget), in single
// precision with each product cut toward zero; may be negative; 0 for no player.
int Transactions_EvaluatePlayer(Stats_tDBForm* pStats, int iTeamIndex);
// The trade weight of a group for the club: 2 x (value - minimum) summed over the players valued
// above the minimum. Reads up to 4 players or to the first null.
int _SumRatings(int iCount, Stats_tDBForm** pStats, int iTeamIndex);
// Club B's verdict (B = the club of pStats2's first player) on getting pStats1 for pStats2:
// 1 accept, 0 refuse, the reply in _responseInfo. Both lists are read to 4 players or the first
// null; an empty list, or a first player without a club, refuses at once (harsh, naming
// nobody). Every player is back on his club afterwards.
int Transactions_CheckATrade(int iCount1, int iCount2, Stats_tDBForm** pStats1,
                             Stats_tDBForm** pStats2);
// Every player in the club's trade slots loses 3 points of loyalty to his club.
void _RejectTradeLoyalty(int iTeamIndex);
// The list's player with the highest scouted value as the club of its first player sees him; the
// first of equals; null for an empty list.
Stats_tDBForm* _GetBestGuy(int iCount, Stats_tDBForm** playerList);

// ---- trade slots and performing trades ----

constexpr int TRANSACTIONS_TRADE_SLOTS = 4;

// The trade slots, four a club, filled from the front; null ends a club's list. Cleared at
// program start, when a slotted trade is carried out and when the trade screen opens afresh.
extern Stats_tDBForm* _playerList[30][TRANSACTIONS_TRADE_SLOTS];
// 1 while the slots hold a computer's offer: it survives one Transactions_InitPlayerArrays.
extern int _AIInitiated;
// The offering and the asked club of an attempt waiting on the loyal-players prompt.
extern int8_t _iTeamIndex1;
extern int8_t _iTeamIndex2;

// Clears every slot, unless a computer offer is held: then only forgets that it is one.
void Transactions_InitPlayerArrays();
// Puts the player into the club's first empty slot; with four full nothing happens.
void Transactions_AddPlayertoTrade(int iTeamIndex, Stats_tDBForm* pStats);
// Takes the player out; later slots move forward. A player not slotted changes nothing.
void Transactions_SubPlayerfromTrade(int iTeamIndex, Stats_tDBForm* pStats);
// The player in slot 0..3, null when empty or out of range.
Stats_tDBForm* Transactions_GetPlayerFromTrade(int iTeamIndex, int iPlayerIndex);
// Filled slots before the first empty one (0..4).
int _CountPlayers(int iTeamIndex);
// The user of club iTeamIndex offers his slotted players for club iTeamIndex2's: opens the
// prompt that fits (too many players, the other user's decision, loyal players, refusal, BP
// request, acceptance). Nothing happens when either club has no slotted player.
void Transactions_AttemptTrade(int iTeamIndex, int iTeamIndex2);
// Moves the first list to club 2 and the second to club 1, each in order. An actual trade also
// gives each moved player fresh loyalties, his years with the club and no lineup place; a trial
// moves only the club.
void _TradePlayers(int iTeamInx1, int iCount1, Stats_tDBForm** pStats1, int iTeamInx2, int iCount2,
                   Stats_tDBForm** pStats2, int bActualTrade);
// Carries out the trade held in the slots of the season's two current teams, logs it, rebalances
// and clears every slot; with bDisp the trade screen redraws and leaves.
void _PerformTrade(int bDisp);
// Carries out a computer trade given by lists (club A = the first list's, B = the second's) and
// rebalances the computer clubs among them; the slots are not touched.
void Transactions_PerformAITrade(int iCount1, int iCount2, Stats_tDBForm** ppStats1,
                                 Stats_tDBForm** ppStats2);
// Loads a computer offer (list 1 the computer club's players, list 2 the user's) into the slots
// and shows it: bChoice 1 the offer prompt, 0 straight to the trade screen.
void Transactions_JumptoTradeScreen(int iCount1, int iCount2, Stats_tDBForm** ppStats1,
                                    Stats_tDBForm** ppStats2, int bChoice);

// The trade prompts the attempt opens (the screens' stand-ins until those prompts are built).
void _OverMaxPlayers_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int,
                                    char* pTextBuffer);
void _TradeAccept_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int,
                                 char* pTextBuffer);
void _LoyalPlayers_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int,
                                  char* pTextBuffer);
void _TradeNeedBP_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int,
                                 char* pTextBuffer);
void _TradeRejected_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int,
                                   char* pTextBuffer);
void _CPUAcceptsWithDebt_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int,
                                        char* pTextBuffer);
void _CPUAccepts_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int,
                                char* pTextBuffer);
void _AIOfferedTrade_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int,
                                    char* pTextBuffer);
