// A player's trade value and club B's verdict on a trade (see Transactions.h). The verdict moves
// the players on trial to rate club B after the deal and always puts them back.

#include <algorithm>
#include <array>

#include "src/audio/Audio.h"
#include "src/season/Franchise.h"
#include "src/season/RosterServices.h"
#include "src/season/Transactions.h"
#include "src/season/TransactionsInternal.h"
#include "src/stats/StatsCalc.h"
#include "src/stats/StatsTeamDB.h"

// Weighs a trade from the side of club B, which receives the first list and gives up the second.
// Each player gets a value through club B's scouts, the values above a floor are summed per list,
// and the difference is joined with the change in team rating and the loyalties into one score.
// The score and the budget test decide the return value, while _responseInfo carries the message
// and the players it names. Read the return value first, since a plain yes and a harsh refusal
// share one message type.
constinit _Trade_Response_Info _responseInfo = {};

namespace
{
constexpr float _kAudioStep = 1.0f / 60.0f;

// What the club's loyalty to a player says: the key mixes his rating and name so the same
// player gets the same answer every time.
bool _IsLoyalTo(const Stats_tDBForm* p)
{
    // The sum runs over the whole name array, and the signed cast gives the same key whether or
    // not plain char is signed.
    int iKey = p->s8GEN_RATING;
    for (char c : p->aGEN_NAME)
        iKey += static_cast<signed char>(c);
    const int iLoyalty = p->s8GEN_LOYALTY_TO_PLAYER;
    // From 51 on he is always loyal. Below that the key decides: 1234 leaves 34, so a loyalty of
    // 35 passes and 34 does not.
    return iLoyalty >= 51 || iKey % 100 < iLoyalty;
}
}  // namespace

int Transactions_GetMinPlayerValue()
{
    return Franchise_IsFranchiseMode() ? 65 : 50;
}

int Transactions_EvaluatePlayer(Stats_tDBForm* pStats, int iTeamIndex)
{
    if (pStats == nullptr)
        return 0;
    // Youth weight: a half at 18, nothing from 31 on.
    const float a = std::max(0.0f, static_cast<float>(50 - 4 * (pStats->s8GEN_AGE - 18)) / 100.0f);
    const float r = static_cast<float>(Scout_GetScoutRating(iTeamIndex, pStats));
    // Youth moves weight from present rating to potential, which counts in franchise mode only. At
    // 24 the weight is 0.26, so a rating of 80 gives 75 and a potential of 90 adds 23.
    int v = static_cast<int>((1.2f - a) * r);
    if (pStats->s8GEN_RATING >= 96)
    {
        // The bonus grows with the square: 1 at 96, 16 at 99.
        const int d = pStats->s8GEN_RATING - 95;
        v += d * d;
    }
    if (Franchise_IsFranchiseMode())
        v += static_cast<int>(a * static_cast<float>(Scout_GetPotentialRating(iTeamIndex, pStats)));
    if (Finance_GetFinanceMode())
    {
        const float fOverpaid = static_cast<float>(Finance_GetAmountOverpaid(pStats));
        v -= static_cast<int>(0.3f * fOverpaid * Finance_GetTeamBudgetFactor(iTeamIndex));
    }
    // Each deduction is cut to a whole number by itself, so an injury rating up to 12 costs
    // nothing and 60 costs 4.
    v -= static_cast<int>(0.08f * static_cast<float>(pStats->s8GEN_INJURY_RATING));
    v -= static_cast<int>(0.02f * static_cast<float>(pStats->s8GEN_SERIOUS_INJURY_RATING));
    return v;
}

int _SumRatings(int iCount, Stats_tDBForm** pStats, int iTeamIndex)
{
    const int n = _ListCount(iCount, pStats);
    const int iMin = Transactions_GetMinPlayerValue();
    int iWeight = 0;
    for (int i = 0; i < n; ++i)
    {
        const int v = Transactions_EvaluatePlayer(pStats[i], iTeamIndex);
        // Only the excess over the floor counts, doubled, so weak players added to a list gain
        // nothing. With a floor of 50, values of 80, 60 and 45 give 60 + 20 + 0 = 80.
        if (v > iMin)
            iWeight += 2 * (v - iMin);
    }
    return iWeight;
}

Stats_tDBForm* _GetBestGuy(int iCount, Stats_tDBForm** playerList)
{
    const int n = _ListCount(iCount, playerList);
    if (n == 0)
        return nullptr;
    // The first player's club rates the whole list. On a tie the earlier player stays.
    const int iTeam = playerList[0]->s8GEN_TEAMINX;
    Stats_tDBForm* pBest = playerList[0];
    int iBest = Scout_GetScoutValue(iTeam, pBest);
    for (int i = 1; i < n; ++i)
    {
        const int v = Scout_GetScoutValue(iTeam, playerList[i]);
        if (v > iBest)
        {
            iBest = v;
            pBest = playerList[i];
        }
    }
    return pBest;
}

void _RejectTradeLoyalty(int iTeamIndex)
{
    if (!_IsClub(iTeamIndex))
        return;
    for (Stats_tDBForm* p : _playerList[iTeamIndex])
    {
        if (p == nullptr)
            break;
        p->s8GEN_LOYALTY_TO_TEAM =
            static_cast<int8_t>(Stats_LoyaltyCheckBounds(p->s8GEN_LOYALTY_TO_TEAM - 3));
    }
}

int Transactions_CheckATrade(int iCount1, int iCount2, Stats_tDBForm** pStats1,
                             Stats_tDBForm** pStats2)
{
    const int n1 = _ListCount(iCount1, pStats1);
    const int n2 = _ListCount(iCount2, pStats2);
    if (n1 == 0 || n2 == 0 || !_IsClub(pStats1[0]->s8GEN_TEAMINX) ||
        !_IsClub(pStats2[0]->s8GEN_TEAMINX))
    {
        // Nothing to weigh: a refusal that names nobody, without a trial.
        _responseInfo.messageType = Message_Harsh_Rejection;
        _responseInfo.playerReference = nullptr;
        return 0;
    }
    const int A = pStats1[0]->s8GEN_TEAMINX;
    const int B = pStats2[0]->s8GEN_TEAMINX;

    const int iReceived = _SumRatings(n1, pStats1, B);
    const int iGiven = _SumRatings(n2, pStats2, B);
    const int iNet = iReceived - iGiven;

    Stats_tDBForm* pLoyal = nullptr;
    Stats_tDBForm* pUnwanted = nullptr;
    // A loyal player is never counted as unwanted, and the last match of each kind is the one
    // named.
    for (int i = 0; i < n2; ++i)
    {
        Stats_tDBForm* p = pStats2[i];
        if (_IsLoyalTo(p))
            pLoyal = p;
        else if (p->s8GEN_LOYALTY_TO_PLAYER < -30)
            pUnwanted = p;
    }

    // The trial: the lists as moved on their clubs' fields only. Every player's own club is
    // kept so that a list mixing clubs still ends where it began.
    std::array<int8_t, TRANSACTIONS_TRADE_SLOTS> aiClub1{}, aiClub2{};
    for (int i = 0; i < n1; ++i)
        aiClub1[size_t(i)] = pStats1[i]->s8GEN_TEAMINX;
    for (int i = 0; i < n2; ++i)
        aiClub2[size_t(i)] = pStats2[i]->s8GEN_TEAMINX;
    const int iBefore = StatsCalc_GetTeamRating(Stats_kTeam_Overall_Rating, B, 1);
    _TradePlayers(A, n1, pStats1, B, n2, pStats2, 0);
    Audio_Update(_kAudioStep);
    const int iAfter = StatsCalc_GetTeamRating(Stats_kTeam_Overall_Rating, B, 1);
    // Asked while the trial stands, so it must stay ahead of the undo. Club B has to be over
    // budget and also take on more salary than it sheds.
    const bool bMoney =
        Finance_GetFinanceMode() && Finance_IsOverBudget(B) &&
        Finance_SumPlayerSalaries(n1, pStats1) > Finance_SumPlayerSalaries(n2, pStats2);
    // The reverse move puts each whole list on one club, so the saved clubs are written back after
    // it.
    _TradePlayers(A, n2, pStats2, B, n1, pStats1, 0);
    for (int i = 0; i < n1; ++i)
        Stats_SetTeam(pStats1[i], aiClub1[size_t(i)]);
    for (int i = 0; i < n2; ++i)
        Stats_SetTeam(pStats2[i], aiClub2[size_t(i)]);

    const int D = iAfter - iBefore;
    const int u = pUnwanted != nullptr ? 1 : 0;
    const int L = pLoyal != nullptr ? pLoyal->s8GEN_LOYALTY_TO_PLAYER : 0;
    // A loyalty of 60 costs 13 + 80 = 93 points; with no loyal player the score gains 3.
    const int k = pLoyal != nullptr && L > 0 ? -13 - (4 * L / 3) : 3;
    // One point of team rating weighs as much as 60 points of net value: a net of -20 with a gain
    // of 1 scores -20 + 60 + 3 = 43.
    const int S = iNet + 60 * D + 60 * u + k;

    if (S >= 0 && !bMoney)
    {
        // The deal passes only through the 60 points for shedding the unwanted player, so
        // pUnwanted is set here.
        if (S - 60 * u < 0)
        {
            _responseInfo.messageType = Message_Unloyal_Acceptance;
            _responseInfo.playerReference = pUnwanted;
        }
        else
            _responseInfo.messageType = Message_Harsh_Rejection;  // 0: a plain yes
        return 1;
    }

    if (bMoney)
    {
        _responseInfo.messageType = Message_Money_Rejection;
        _responseInfo.playerReference = Finance_GetBestPaidGuy(n1, pStats1);
    }
    else if (pLoyal != nullptr)
    {
        _responseInfo.messageType = Message_Loyal_Rejection;
        _responseInfo.playerReference = pLoyal;
    }
    else if (D < -1 || static_cast<float>(iNet) / static_cast<float>(n1 + n2) < -25.0f)
    {
        // Reached by a rating loss of two or more, or by an average below -25 per player: -110
        // over four players is -27.5.
        _responseInfo.messageType = Message_Harsh_Rejection;
        _responseInfo.playerReference = _GetBestGuy(n2, pStats2);
    }
    else
    {
        _responseInfo.messageType = Message_Soft_Rejection;
        const Stats_tTeamDBForm* pTeamA = Stats_TeamDB_GetTeam(A);
        if (pTeamA != nullptr && pTeamA->fGEN_CASH_ON_HAND < 0.0f)
            _responseInfo.BP = 100;
        else if (Franchise_IsFranchiseMode() && Finance_GetFinanceMode())
        {
            // S is negative here, so the result is above zero: S = -40 gives 40, or 70 with an
            // unwanted player.
            _responseInfo.BP = 30 * u - S;
            _responseInfo.playerReference = _GetBestGuy(n2, pStats2);
            _responseInfo.playerReference2 = _GetBestGuy(n1, pStats1);
        }
        else
            _responseInfo.BP = 100;
    }
    return 0;
}
