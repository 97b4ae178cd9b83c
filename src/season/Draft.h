#pragma once
// The player draft: clubs take players one pick at a time, club after club in a round's order,
// round after round. The initial (fantasy) draft releases every player first and the clubs
// rebuild from the whole pool (in a first-year franchise rounds 26 to 35 are the minor-league
// draft); the rookie draft of later franchise years hands out the generated rookies. The draft
// screens make a person's picks and pace the computer's; this module keeps the draft's state,
// advances the order, makes the computer's pick and records every pick.
//
// The coach draft keeps module names of the same spelling (_tDraftInfo, _pDraftInfo,
// _CycleDraftTeamInx), so this module's own names live in namespace draft.

#include "src/movie/DMVSymbols.h"
#include "src/movie/Dialog.h"
#include "src/stats/StatsKeys.h"

struct Stats_tDBForm;

constexpr int DRAFT_CLUB_CNT = 30;
constexpr int DRAFT_MAX_ROUNDS = 35;         // rows of the order and pick tables
constexpr int DRAFT_FRANCHISE_ROUNDS = 35;   // a first-year franchise's initial draft
constexpr int DRAFT_ROOKIE_ROUNDS = 5;       // a later franchise year's rookie draft
constexpr int DRAFT_SEASON_ROUNDS = 25;      // a season's fantasy draft
constexpr int DRAFT_MINOR_FIRST_ROUND = 26;  // the minor-league draft of a first-year franchise
constexpr int DRAFT_HOLES_FIRST_ROUND = 16;  // from here on the computer fills its holes first
constexpr int DRAFT_MINOR_SLOT_LIMIT = 2;    // players of one slot a club takes in the minors
constexpr int DRAFT_NO_SALARY_CAP = 9999;
constexpr int DRAFT_SLOT_CNT = 13;
constexpr int DRAFT_COMP_SLOT_CNT = 11;  // slots 0..10 are the ones the computer drafts by

// One roster slot of the draft.
struct Draft_tDraftSlot
{
    int iMin;    // the fewest major leaguers of the slot a club should have; fewer is a hole
    int iCount;  // the most players of the slot a club may take in the initial draft
    const char* pName;
    const char* pFreeName;
    Stats_tAccessKey iAccessKey;  // the search key that selects the slot's players
    unsigned int iValue;          // the value searched for under that key
};

// The slot entry 0..12, null outside.
Draft_tDraftSlot* Draft_GetDraftSlot(int iPosIndex);

// Opens a draft: an initial draft releases every player (except clubs -2 and 30 up) first; then
// a heap mark and "Draft Data" above it. In finance mode an initial draft also takes every
// club's remaining budget and opens the introduction dialog. Nothing opens when no memory can be
// had (one line).
void Draft_Start(int bInitial);
// Closes the draft: in a franchise the rookies nobody took become free agents; a rookie draft in
// finance mode then releases the draft state; any other draft opens the rebalancing dialog,
// which releases it when it ends.
void Draft_End();
// Forgets the draft without popping its heap mark (the whole mode is being torn down).
void Draft_AbruptStop();
// The computer's pick for the club (0..29): the best scored player within the salary cap and the
// slot limits, a hole first from round 16; no pick when nobody qualifies.
void Draft_CompDraftAPlayer(int iTeamInx);
// The player taken at place 0..29 of round 1..35; null outside those, without a draft or for a
// place not yet taken.
Stats_tDBForm* Draft_GetDraftee(int iTeamDraftOrderIndex, int iDraftRound);
// 1 for an initial draft; 0 for a rookie draft or without a draft.
int Draft_IsInitial();

// The minor-league draft after a fantasy draft, opened by the season's main menu (the draft
// screens' prompt; a stand-in until they are built).
void Draft_MinorLeague_DialogCallback(dmvSymbolType dialog, dmvSymbolType kind, dialog_Messages msg,
                                      int iParm, char* pText);

namespace draft
{

// "Draft Data": allocated above a heap mark while a draft runs; cleared by Draft_Start.
struct _tDraftInfo
{
    int aBudgetRemaining[DRAFT_CLUB_CNT];  // initial draft in finance mode; may go below 0
    int iDraftRound;                       // 1.. once the first round began; 0 before
    int iDraftTeamInx;                     // place in this round's order; 30 before the first
    int bDraftComplete;
    int aiDraftOrderTab[DRAFT_MAX_ROUNDS][DRAFT_CLUB_CNT];           // [round - 1][place] = club
    Stats_tDBForm* aDraftPickTab[DRAFT_MAX_ROUNDS][DRAFT_CLUB_CNT];  // [round - 1] in pick order
    int iDraftSlotInx;                                               // the slot the screens show
    int iCurrentTeam;                                                // the club whose pick it is
    int bFirstDraftPick;
    int iAutoDraft;  // the computer picks for the person's clubs too
    int iTeamBuildInx;
    float iGenUseTimer;  // the summary screen's pick timer
    int bInitial;
    int iMinorLeagueDraftRnd;  // -1, or >= 0 once the minor-league draft began by its dialog
    int iTeamCnt;
    int bMinorShown;
};
extern _tDraftInfo* _pDraftInfo;

// The 13 slots; the first 11 are the ones the computer drafts by, the last two serve the
// screens.
extern Draft_tDraftSlot _aDraftSlotTab[DRAFT_SLOT_CNT];

// For an initial draft, makes every player a free agent in the minors except those of clubs -2
// and 30 up. A rookie draft releases nobody.
void _ReleaseAllPlayers(int bInitial);
// Moves to the next pick: the next place of the round, or place 0 of a new round with its order
// fixed (at round 26 undrafted salaries go to 0). 1 when a new round began. Past round 35 the
// order table is not read (answer 0).
int _CycleDraftTeamInx();
// Advances the pick and sends the screens where the next pick is made; past the last round of
// the occasion (35, 5 or 25) the round goes back to it and the draft is complete. 0 while the
// computer keeps picking on the current screen.
int _NextDraft(dmvSymbolType iCurrentScreen);
// Records a pick (the person's from the screens too): the player joins the club in the majors
// (the minors in the minor-league and rookie drafts), the club's budget pays his salary and he
// takes the round's next place. 1 when recorded; 0 without a draft, for a club outside 0..29,
// a round outside 1..35, a null player or a round whose 30 places are taken (one line).
int _AddAPlayer(int iTeamInx, int iDraftSlotInx, Stats_tDBForm* pStats);
// How many more players of the slot the club may take: 2 in the minor-league draft (counting its
// minor leaguers), else the slot's count (counting its major leaguers).
int _SlotAvailableCnt(int iTeamInx, int iDraftSlotInx);
// The first slot 0..10 in which the club has fewer major leaguers than the slot's minimum; -1.
int _HolesinTeam(int iTeamIndex);
// 1 in the minor-league draft (by its dialog or from round 26); 0 otherwise or without a draft.
int _InMinorDraft();

// The dialog Draft_End opens after an initial draft (or without finances): it rebalances one
// club a frame and releases the draft state when it closes.
void _RebalanceTeams_DialogCallback(dmvSymbolType dialog, dmvSymbolType kind, dialog_Messages msg,
                                    int iParm, char* pText);

}  // namespace draft
