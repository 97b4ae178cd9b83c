// The trade slots, the user's trade attempt with the prompt it routes to, and the moves of
// players between clubs for a trial, a slotted trade and a computer trade (see Transactions.h).

#include <algorithm>
#include <cstring>

#include "src/audio/Audio.h"
#include "src/core/main/Rand.h"
#include "src/movie/DMV.h"
#include "src/season/Franchise.h"
#include "src/season/RosterServices.h"
#include "src/season/Season.h"
#include "src/season/SeasonRecords.h"
#include "src/season/Transactions.h"
#include "src/season/TransactionsInternal.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats_screens/StDisp.h"

// Holds up to TRANSACTIONS_TRADE_SLOTS players per club for a proposed trade, and carries trades
// out. Transactions_AttemptTrade runs through its checks and opens one prompt; it moves nobody
// itself. _PerformTrade executes the slotted trade between the two current teams, while
// Transactions_PerformAITrade takes its lists directly and leaves the slots alone. Both go through
// _TradePlayers, log the news and then balance the computer clubs by what each gained or lost.
// Each row is filled from the front, and the loops rely on that.
constinit Stats_tDBForm* _playerList[30][TRANSACTIONS_TRADE_SLOTS] = {};
// Set when Transactions_JumptoTradeScreen has filled the slots, so that the next
// Transactions_InitPlayerArrays keeps them instead of clearing them.
constinit int _AIInitiated = 0;
// The two clubs of an attempted trade, stored just before the loyal-players prompt opens.
constinit int8_t _iTeamIndex1 = 0;
constinit int8_t _iTeamIndex2 = 0;

namespace
{
constexpr float _kAudioStep = 1.0f / 60.0f;
// A club of this many players at all levels may not take on more in a trade.
constexpr int _kMaxPlayers = 51;

// Every player of the club at every level, the disabled list included; no cap, unlike the club
// lists of the roster rules.
int _CountAllLevels(int iTeamIndex)
{
    // The null key ends the list of criteria.
    Stats_tAccessInfo aCriteria[2] = {
        {Stats_kPlayer_Team_Key, static_cast<uint32_t>(iTeamIndex)},
        {Stats_kNull_Key, 0},
    };
    return Stats_FindPlayerCnt(nullptr, aCriteria, 0);
}

// The first n entries must not be null, since each is read without a test.
int _SumSalaries(int n, Stats_tDBForm* const* pp)
{
    int iSum = 0;
    for (int i = 0; i < n; ++i)
        iSum += pp[i]->s16GEN_SALARY;
    return iSum;
}

void _OpenPrompt(dmvSymbolType dialog, dialog_tCallback pfCallback)
{
    dialog_Start(dialog, dmvsym_dialog_choice, pfCallback);
}

void _ClearAllSlots()
{
    std::memset(_playerList, 0, sizeof(_playerList));
}

// The news of a carried-out trade and what it does to each side's active major staff: the
// answers are the active major pitchers and position players club A gains (negative: loses).
void _LogTrade(int A, int nA, Stats_tDBForm* const* ppA, int B, int nB, Stats_tDBForm* const* ppB,
               int* pPitchers, int* pBatters)
{
    const Season_tSeason* s = Season_GetCurrentSeason();
    const Season_tDate* pToday = s != nullptr ? &s->todaysDate : nullptr;
    *pPitchers = 0;
    *pBatters = 0;
    // Side A's players have left, so each active major among them lowers A's count, and side B's
    // raise it. If A gives two pitchers for a pitcher and a hitter, the answers are -1 and 1.
    // Without a season the news is skipped, but the counts are still made.
    for (int i = 0; i < nA; ++i)
    {
        if (pToday != nullptr)
            Season_AddToNewsLog(Season_kNews_AcquiredTrade, pToday, ppA[i], A);
        if (_IsActiveMajor(ppA[i]))
            --(_IsPitcher(ppA[i]) ? *pPitchers : *pBatters);
    }
    for (int i = 0; i < nB; ++i)
    {
        if (pToday != nullptr)
            Season_AddToNewsLog(Season_kNews_AcquiredTrade, pToday, ppB[i], B);
        if (_IsActiveMajor(ppB[i]))
            ++(_IsPitcher(ppB[i]) ? *pPitchers : *pBatters);
    }
}

void _CountTraded(int iTeamIndex, int n)
{
    if (Stats_tTeamDBForm* t = Stats_TeamDB_GetTeam(iTeamIndex))
        t->s8GEN_NUM_PLAYERS_TRADED = static_cast<int8_t>(t->s8GEN_NUM_PLAYERS_TRADED + n);
}

bool _IsComputerClub(int iTeamIndex)
{
    return Season_GetPlayerInxForTeam(iTeamIndex) < 0;
}
}  // namespace

// The flag protects the slots for one call only: the first call after an offered trade keeps them,
// the next one clears them.
void Transactions_InitPlayerArrays()
{
    if (_AIInitiated)
    {
        _AIInitiated = 0;
        return;
    }
    _ClearAllSlots();
}

// Takes the first empty slot. When the club's row is full, the player is not added.
void Transactions_AddPlayertoTrade(int iTeamIndex, Stats_tDBForm* pStats)
{
    if (!_IsClub(iTeamIndex) || pStats == nullptr)
        return;
    for (Stats_tDBForm*& p : _playerList[iTeamIndex])
    {
        if (p == nullptr)
        {
            p = pStats;
            return;
        }
    }
}

void Transactions_SubPlayerfromTrade(int iTeamIndex, Stats_tDBForm* pStats)
{
    if (!_IsClub(iTeamIndex) || pStats == nullptr)
        return;
    Stats_tDBForm** pp = _playerList[iTeamIndex];
    for (int i = 0; i < TRANSACTIONS_TRADE_SLOTS; ++i)
    {
        if (pp[i] != pStats)
            continue;
        // The later players move up to close the gap, because the trade code reads the first slots
        // of a row without testing for null. With players in slots 0, 1 and 2, removing slot 1
        // moves the player in slot 2 to slot 1.
        for (int j = i; j + 1 < TRANSACTIONS_TRADE_SLOTS; ++j)
            pp[j] = pp[j + 1];
        pp[TRANSACTIONS_TRADE_SLOTS - 1] = nullptr;
        return;
    }
}

// A bad club or index gives null, the same answer as an empty slot.
Stats_tDBForm* Transactions_GetPlayerFromTrade(int iTeamIndex, int iPlayerIndex)
{
    if (!_IsClub(iTeamIndex) || iPlayerIndex < 0 || iPlayerIndex >= TRANSACTIONS_TRADE_SLOTS)
        return nullptr;
    return _playerList[iTeamIndex][iPlayerIndex];
}

int _CountPlayers(int iTeamIndex)
{
    if (!_IsClub(iTeamIndex))
        return 0;
    return _ListCount(TRANSACTIONS_TRADE_SLOTS, _playerList[iTeamIndex]);
}

// Club A proposes and club B answers. The checks run in a fixed order, and the first that applies
// opens its prompt and ends the call, so the later ones may assume that the earlier ones passed. A
// side without players ends it silently.
void Transactions_AttemptTrade(int iTeamIndex, int iTeamIndex2)
{
    const int A = iTeamIndex, B = iTeamIndex2;
    const int nA = _CountPlayers(A), nB = _CountPlayers(B);
    if (nA == 0 || nB == 0)
        return;
    Audio_EffectSetVolume(Audio_EffectPlay(1, 0, nullptr, 2), 1.0f);
    // Matters only when A receives more players than it gives; an even trade is allowed even for a
    // club at the limit.
    if (nA < nB && _CountAllLevels(A) >= _kMaxPlayers)
    {
        _OpenPrompt(dmvsym_TradeVerify_Dialog, _OverMaxPlayers_DialogCallback);
        return;
    }
    // Another user's club decides for itself, so the evaluation below is skipped.
    if (Season_GetPlayerInxForTeam(B) >= 0)
    {
        _OpenPrompt(dmvsym_TradeVerify_Dialog, _TradeAccept_DialogCallback);
        return;
    }
    for (int i = 0; i < nA; ++i)
    {
        // A single player of A with a loyalty of 25 or more is enough for this prompt.
        if (_playerList[A][i]->s8GEN_LOYALTY_TO_TEAM >= 25)
        {
            _iTeamIndex1 = static_cast<int8_t>(A);
            _iTeamIndex2 = static_cast<int8_t>(B);
            _OpenPrompt(dmvsym_TradeVerify_Dialog, _LoyalPlayers_DialogCallback);
            return;
        }
    }
    if (!Transactions_CheckATrade(nA, nB, _playerList[A], _playerList[B]))
    {
        _RejectTradeLoyalty(A);
        if (_responseInfo.messageType == Message_Soft_Rejection && _responseInfo.BP < 51 &&
            Franchise_IsFranchiseMode())
            _OpenPrompt(dmvsym_TradeVerify2_Dialog, _TradeNeedBP_DialogCallback);
        else
            _OpenPrompt(dmvsym_Season_TradeReject_Dialog, _TradeRejected_DialogCallback);
        return;
    }
    // Salaries sent away free budget and those taken on use it: with 5 remaining, giving 20 and
    // taking 30 leaves -5, which leads to the debt prompt if finances are on.
    const int iBudget =
        Finance_CalculateRemainingBudget(Stats_TeamDB_GetTeam(Franchise_GetTeam())) +
        _SumSalaries(nA, _playerList[A]) - _SumSalaries(nB, _playerList[B]);
    if (iBudget < 0 && Finance_GetFinanceMode())
        _OpenPrompt(dmvsym_TradeVerify_Dialog, _CPUAcceptsWithDebt_DialogCallback);
    else
        _OpenPrompt(dmvsym_TradeVerify_Dialog, _CPUAccepts_DialogCallback);
}

// Moves both lists to the opposite clubs. With bActualTrade 0 only the team is changed; loyalty,
// years and lineup places stay, as a trial needs.
void _TradePlayers(int iTeamInx1, int iCount1, Stats_tDBForm** pStats1, int iTeamInx2, int iCount2,
                   Stats_tDBForm** pStats2, int bActualTrade)
{
    if (!_IsClub(iTeamInx1) || !_IsClub(iTeamInx2))
        return;
    const auto move = [bActualTrade](Stats_tDBForm* p, int iTo)
    {
        Stats_SetTeam(p, iTo);
        if (!bActualTrade)
            return;
        // The new value is 0 to 20, below the 25 that opens the loyal-players prompt in
        // Transactions_AttemptTrade.
        p->s8GEN_LOYALTY_TO_TEAM = static_cast<int8_t>(Rand_rand() % 21);
        // A third of the rating plus 0 to 10: a rating of 75 gives 25 to 35.
        p->s8GEN_LOYALTY_TO_PLAYER = static_cast<int8_t>(p->s8GEN_RATING / 3 + Rand_rand() % 11);
        p->s8GEN_YEARS_TEAM = static_cast<int8_t>(Season_IsStartSeason() ? 0 : -1);
        // The lineup places belonged to the old club and would clash with the new club's, so all
        // four variants are cleared; -1 means no backup.
        p->s8HITTING_LINEUP_VS_RHP = p->s8HITTING_LINEUP_VS_LHP = 0;
        p->s8HITTING_LINEUP_VS_RHP_DH = p->s8HITTING_LINEUP_VS_LHP_DH = 0;
        p->s8STARTING_POSITION_RHP = p->s8STARTING_POSITION_LHP = 0;
        p->s8STARTING_POSITION_RHP_DH = p->s8STARTING_POSITION_LHP_DH = 0;
        p->s16GEN_BACKUP_VS_RHP = p->s16GEN_BACKUP_VS_RHP_DH = -1;
        p->s16GEN_BACKUP_VS_LHP = p->s16GEN_BACKUP_VS_LHP_DH = -1;
        p->s8GEN_PERCENT_START_VS_RHP = p->s8GEN_PERCENT_START_VS_RHP_DH = 0;
        p->s8GEN_PERCENT_START_VS_LHP = p->s8GEN_PERCENT_START_VS_LHP_DH = 0;
    };
    const int n1 = _ListCount(iCount1, pStats1), n2 = _ListCount(iCount2, pStats2);
    for (int i = 0; i < n1; ++i)
        move(pStats1[i], iTeamInx2);
    for (int i = 0; i < n2; ++i)
        move(pStats2[i], iTeamInx1);
}

// Trades the slotted players of the two current teams, then balances the clubs. With bDisp set it
// also refreshes and leaves the trade screen.
void _PerformTrade(int bDisp)
{
    const int A = Season_GetCurrentTeam(0), B = Season_GetCurrentTeam(1);
    if (!_IsClub(A) || !_IsClub(B) || A == B)
        return;
    const int nA = _CountPlayers(A), nB = _CountPlayers(B);
    _TradePlayers(A, nA, _playerList[A], B, nB, _playerList[B], 1);
    // Each club is credited with the players of both sides: a trade of two for one adds 3 to each.
    _CountTraded(A, nA + nB);
    _CountTraded(B, nA + nB);
    int iPitchers = 0, iBatters = 0;
    _LogTrade(A, nA, _playerList[A], B, nB, _playerList[B], &iPitchers, &iBatters);
    Transactions_RebalanceTeam(A, 1);
    // What A gained, B lost, so A's gains are passed on as B's needs: if A gained a pitcher, B
    // gets 1 and adds one.
    if (_IsComputerClub(B))
        Transactions_BalanceRoster(B, iPitchers, iBatters);
    if (_IsComputerClub(A))
        Transactions_BalanceRoster(A, -iPitchers, -iBatters);
    if (bDisp)
    {
        StDisp_DispRatings(0, Season_GetCurrentTeam(0));
        StDisp_DispRatings(1, Season_GetCurrentTeam(1));
        StDisp_ClearSelectMarkers(0);
        StDisp_ClearSelectMarkers(1);
        StDisp_ResetTradeDisplay();
        StDisp_ExitTradeScreen();
    }
    _AIInitiated = 0;
    // Cleared last, because the move, the counts and the news all read the slots.
    _ClearAllSlots();
}

// Carries out a trade without prompts. A club with a user is not balanced here, so its roster may
// be left uneven.
void Transactions_PerformAITrade(int iCount1, int iCount2, Stats_tDBForm** ppStats1,
                                 Stats_tDBForm** ppStats2)
{
    const int n1 = _ListCount(iCount1, ppStats1), n2 = _ListCount(iCount2, ppStats2);
    if (n1 == 0 || n2 == 0)
        return;
    // The clubs are read from the first player of each list before anybody moves, since the move
    // changes the team. The players in a list must therefore share one club.
    const int A = ppStats1[0]->s8GEN_TEAMINX, B = ppStats2[0]->s8GEN_TEAMINX;
    if (!_IsClub(A) || !_IsClub(B) || A == B)
        return;
    _TradePlayers(A, n1, ppStats1, B, n2, ppStats2, 1);
    int iPitchers = 0, iBatters = 0;
    _LogTrade(A, n1, ppStats1, B, n2, ppStats2, &iPitchers, &iBatters);
    if (_IsComputerClub(B))
        Transactions_BalanceRoster(B, iPitchers, iBatters);
    Audio_Update(_kAudioStep);
    if (_IsComputerClub(A))
        Transactions_BalanceRoster(A, -iPitchers, -iBatters);
    _CountTraded(A, n1 + n2);
    _CountTraded(B, n1 + n2);
}

// Puts an offered trade into the slots and either asks the user about it or goes straight to the
// trade screen.
void Transactions_JumptoTradeScreen(int iCount1, int iCount2, Stats_tDBForm** ppStats1,
                                    Stats_tDBForm** ppStats2, int bChoice)
{
    const int n1 = _ListCount(iCount1, ppStats1), n2 = _ListCount(iCount2, ppStats2);
    if (n1 == 0 || n2 == 0)
        return;
    const int A = ppStats1[0]->s8GEN_TEAMINX, B = ppStats2[0]->s8GEN_TEAMINX;
    if (!_IsClub(A) || !_IsClub(B))
        return;
    // The sides are crossed: the club of the first list becomes current team 1, and that of the
    // second becomes team 0.
    Season_SetCurrentTeam(1, A);
    Season_SetCurrentTeam(0, B);
    if (!_AIInitiated)
        _ClearAllSlots();
    // Set before the prompt or the menu opens, so that the slots filled below survive the next
    // Transactions_InitPlayerArrays.
    _AIInitiated = 1;
    for (int i = 0; i < n1; ++i)
        Transactions_AddPlayertoTrade(A, ppStats1[i]);
    for (int i = 0; i < n2; ++i)
        Transactions_AddPlayertoTrade(B, ppStats2[i]);
    if (bChoice)
    {
        dialog_Start(dmvsym_TradeOffered_Dialog, dmvsym_dialog_choice,
                     _AIOfferedTrade_DialogCallback);
        return;
    }
    dialog_Kill(0);
    DMV_ForceMenuToMarker(nullptr, Franchise_IsFranchiseMode() ? dmvsym_Franchise_TradeInfo_Menu
                                                               : dmvsym_Season_TradeInfo_Menu);
}
