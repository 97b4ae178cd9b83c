#pragma once
// The computer general manager. After every game of a season each club's manager decides: a
// computer club's owner grows angry at heavy losses and, past a threshold, provokes one of four
// actions (fire the manager, trade, call up a minor leaguer, sign a free agent); winners trade
// now and then to improve; in a franchise each club lists at mid-season the players whose
// contracts end and tries to re-sign them afterwards. A user's club gets the events that involve
// him: call-ups when the computer keeps his roster, his scout's prospects, news of stars other
// clubs shop and the prompt of an unhappy player. On the trade deadline one random computer club
// makes a last burst of attempts.
//
// The trade building: a computer club chooses a motive, lists players
// of other clubs who would serve it, asks for one of them (and perhaps some of his club's minor
// leaguers) and offers players of its own of about equal weight that it can spare without losing
// more than 2 % of its overall rating. A deal between computer clubs is carried out at once; one
// that asks a user's players is shown to him as an offer. Everything a call builds lives between
// one mark of the active heap and is gone when it returns.

#include "src/movie/Dialog.h"

struct Stats_tDBForm;
struct SHeap;

// Trade motives: what the club is after.
enum ManagerAI_tMotive : int
{
    ManagerAI_kMotive_WeakestPositions = 0,  // better players at its three weakest positions
    ManagerAI_kMotive_Bargain = 1,           // players paid no more than their worth
    ManagerAI_kMotive_Youth = 2,             // young players by potential
    ManagerAI_kMotive_Weakness = 3,          // players clearly better in its weakest skill
    ManagerAI_kMotive_Cnt = 4,
};

// Nodes each wanted list holds; a shopped list holds at least as many.
constexpr int MANAGERAI_LIST_NODES = 50;

// One attempt of club iTeamIndex: 1 when a trade between two computer clubs was carried out.
// *bHumanFlag becomes 1 when the partner was a user's club (whether or not the offer was
// shown), else 0. Nothing happens without the season's computer trading or past the deadline.
int _InitiateTrade(int iTeamIndex, int iMotive, int* bHumanFlag);
// Builds a trade for the club: 1 with up to 4 players to get and to trade and their counts; 0
// (give count 0) when none could be built. Pops its heap mark on every path.
int ManagerAI_FormulateTrade(int iTeamIndex, int iMotive, int* iWantCnt, int* iGiveCnt,
                             Stats_tDBForm** ppPlayersToGet, Stats_tDBForm** ppPlayersToTrade);
// The formulation's steps: the wanted list of players of other clubs (key: how much he serves the
// motive; general: his trade value), the choice among them (answers the wanted weight), and the
// club's own players it could give (key: trade value).
void _MakeWantedList(int iTeamIndex, int iMotive, SHeap* pPlayersWanted, int iTeamWeakness);
int _DecidePlayersWanted(int iTeamIndex, SHeap* pPlayersWanted, Stats_tDBForm** ppPlayersToGet,
                         int* pHelp, int* iWantCnt);
void _MakeShoppedList(int iTeamIndex, int iMotive, Stats_tDBForm* pPlayerToGet,
                      SHeap* pPlayersShopped);
// 3 when rand() is odd, else 0.
int ManagerAI_DetermineMotive(int iTeamInx);
// The club's rating in a skill of Season_FindTeamWeakness (0 power, 1 hitting, 2 speed, 3
// defence); 0 for any other.
int ManagerAI_GetTeamAverageForWeakness(int iTeamIndex, int iWeakness, int bIsOffseason);
// 1 when one of the listed players (up to 4, null-ended) plays position iPos.
int _AlreadyOfferingPos(Stats_tDBForm** ppStats, int iPos);

// ---- decisions ----

// The owner's actions in the order a draw tries them.
enum ManagerAI_tAction : int
{
    ManagerAI_kAction_FireCoach = 0,
    ManagerAI_kAction_Trade = 1,
    ManagerAI_kAction_CallUp = 2,
    ManagerAI_kAction_SignFreeAgent = 3,
    ManagerAI_kAction_Cnt = 4,
};

struct GMActionInfo
{
    int chance;          // a draw of rand() % 100 above this provokes the action
    int angerReduction;  // the anger an action carried out takes away
};
inline constexpr GMActionInfo _GMActions[ManagerAI_kAction_Cnt] = {
    {98, 80},  // fire the manager
    {78, 75},  // trade with a random motive
    {58, 35},  // call up a minor leaguer
    {40, 55},  // sign a free agent
};
static_assert(sizeof(_GMActions) / sizeof(_GMActions[0]) == ManagerAI_kAction_Cnt);

// The anger at which the owner acts.
constexpr int MANAGERAI_ANGER_THRESHOLD = 50;
// Rows of a club's re-sign list; attempts a player gets; shopped-player news in a season.
constexpr int MANAGERAI_RESIGN_ROWS = 10;
constexpr int MANAGERAI_RESIGN_TRIES = 5;
constexpr int MANAGERAI_SHOPPED_NEWS_MAX = 6;

// The season's computer-trading choice (0 with no season); setting it needs a season.
int ManagerAI_IsTradingOn();
void ManagerAI_SetTradingOn(int bOn);

// After each game, for both clubs (iOutcome: the club's runs minus the opponent's). Clubs outside
// 0..29 and a time with no season change nothing.
void ManagerAI_MakeDecisions(int iTeamIndex, int iOutcome);
// The deadline's burst: a club drawn from 30; -1 when it is a user's, else the club after up to
// three trade attempts (stopping once an attempt reaches a user's club).
int ManagerAI_HandleTradeDeadline();

// One action (ManagerAI_tAction) of the club: 1 when carried out. Each logs the owner's news
// first (not a firing while coaching is off, nor for a club without players).
int _PerformAction(int action, int iTeamIndex);
// The manager is replaced by the best affordable free one; 0 when either is missing.
int _FireCoach(int iTeamIndex);
// The club's least valuable healthy major leaguer (a pitcher on an odd draw) makes way for its
// best minor leaguer at his position, when the scout rates the newcomer higher; a must-release
// player is released. 0 (nothing changed) when the exchange is refused.
int _CallupMinor(int iTeamIndex);
// The same least valuable player makes way for the best free agent at his position; the roster
// is then cut back to 25.
int _SignFreeAgent(int iTeamIndex);

// ---- re-signing (franchise) ----

// The club's active major leaguers in their contract's last year worth keeping (value 5 or more,
// the club's loyalty to them -39 or more), most valuable first, the first 10 as its list.
void ManagerAI_MakeTeamFAList(int iTeamIndex);
// What keeping the player is worth to the club against who would replace him: rating and half
// the potential above the replacement's, weighed by the club's loyalty to him. A replacement
// who is missing counts 0. The player's club is as before afterwards.
int _CalculateResignValue(Stats_tDBForm* pStats, int iTeamIndex);
// The club's highest-rated active major pitcher of the role, the first of equals; null for none.
Stats_tDBForm* _FindBestPitcherAtRole(int iTeamIndex, char cRole);
// With finances in force, a chance of 3240 / season length in 100 and money left: up to 2
// attempts down the club's list while its cap room holds. Rows that no longer name a player of
// the club are passed over.
void _ResignFA(int iTeamIndex);

// ---- a user's club ----

// The unhappy player and the wording (0..2) of his prompt; kept until the next prompt.
extern Stats_tDBForm* _pUnhappy;
extern int _iMessageType;
// A losing club (at most .450, 10 games or more, before the deadline) may hear, 3 times in 100,
// from one of its players whose loyalty has fallen below -40: the prompt opens.
void _FindUnHappyPlayers(int iTeamIndex);
void _UnhappyPlayer_DialogCallback(dmvSymbolType dialog, dmvSymbolType kind, dialog_Messages msg,
                                   int iParm, char* pText);
// With computer trading and its interruptions on, 3 times in 100 before the deadline and at most
// 6 times a season: when 3 or more stars (70 and up) of other clubs are out of favour there,
// the news tells of one of them.
void _LookForShoppedPlayer(int iTeamIndex);

// ---- watching (developer tools) ----

// Called around every action the decision step draws: before it with iResult -1, after it with
// its result; iAnger is the owner's anger at the draw. Null watches nothing.
using ManagerAI_tActionWatch = void (*)(int iTeamIndex, int iAction, int iAnger, int iResult);
void ManagerAI_SetActionWatch(ManagerAI_tActionWatch pfWatch);
