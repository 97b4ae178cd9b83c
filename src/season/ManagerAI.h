#pragma once
// The computer general manager's trade building: a computer club chooses a motive, lists players
// of other clubs who would serve it, asks for one of them (and perhaps some of his club's minor
// leaguers) and offers players of its own of about equal weight that it can spare without losing
// more than 2 % of its overall rating. A deal between computer clubs is carried out at once; one
// that asks a user's players is shown to him as an offer. Everything a call builds lives between
// one mark of the active heap and is gone when it returns.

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
