// The computer general manager's decisions after a game, its four actions, a user's club's
// events and the trade deadline's burst (see ManagerAI.h). Re-signing is ManagerAIResign.cpp.

#include "src/season/ManagerAI.h"

#include <algorithm>
#include <cstdio>

#include "src/audio/Audio.h"
#include "src/core/main/Rand.h"
#include "src/season/Coach.h"
#include "src/season/Finance.h"
#include "src/season/Franchise.h"
#include "src/season/FreeAgency.h"
#include "src/season/Scout.h"
#include "src/season/Season.h"
#include "src/season/SeasonRecords.h"
#include "src/season/SeasonRoster.h"
#include "src/season/SeasonServices.h"
#include "src/season/Transactions.h"
#include "src/season/TransactionsInternal.h"
#include "src/shell/Lineup.h"
#include "src/stats/StatsCalc.h"
#include "src/stats/StatsTeamAccess.h"
#include "src/stats/StatsTeamDB.h"

// Shared by the prompt's two halves: _FindUnHappyPlayers stores the player before it opens the
// dialog, and _UnhappyPlayer_DialogCallback reads him when the text is asked for. The callback
// puts an empty name in the sentence when this is null.
Stats_tDBForm* _pUnhappy = nullptr;
int _iMessageType = 0;

namespace
{
constexpr float _kAudioStep = 1.0f / 60.0f;
// A winner (above this win average) trades to improve instead of growing angry.
constexpr float _kWinnerAverage = 0.55f;
constexpr int _kWinnerTradeChance = 3;
constexpr int _kWinnerWeaknessTradeChance = 2;
// The share of the season within which the owner's anger counts.
constexpr float _kFirstShare = 0.1f;
constexpr float _kLastShare = 0.9f;
// A user's club: a call-up when rand() is a multiple of this; prompts and news at draws of
// this in 100 or more.
constexpr int _kUserCallupDivisor = 8;
// Draws of 0 to 96 end the check and 97, 98 and 99 pass, so the chance is 3 in 100.
constexpr int _kInterruptDraw = 97;
// The unhappy player's prompt.
constexpr float _kUnhappyAverage = 0.45f;
constexpr int _kUnhappyGames = 10;
constexpr int _kUnhappyLoyalty = -40;
constexpr int _kUnhappyMax = 5;
// Shopped players: his club's loyalty to him at most this, his rating at least this.
constexpr int _kShoppedLoyalty = -30;
constexpr int _kShoppedRating = 70;
constexpr int _kShoppedMax = 10;
constexpr int _kShoppedMin = 3;
// The deadline's burst.
constexpr int _kDeadlineAttempts = 3;
// Indexed by the attempt number, so it needs an entry for each of _kDeadlineAttempts. A winning
// club does not use it.
constexpr int _kDeadlineMotives[_kDeadlineAttempts] = {
    ManagerAI_kMotive_Bargain, ManagerAI_kMotive_Youth, ManagerAI_kMotive_Bargain};

// Each text is passed to snprintf as its format with the player's name as the one argument, so
// each must hold exactly one %s and no other conversion. The callback draws and clamps its index
// for three entries.
constexpr const char* _kUnhappyTexts[3] = {
    "%s is fed up with your organization.  He demands that you trade him.",
    "%s wants you to trade him: \"I've been wasting my time with this organization.  It's time "
    "for me to move on.\"",
    "%s wants you to trade him: \"I'm tired of this team's lack of success.  Send me somewhere "
    "else.\"",
};

// Null until a watcher is set, so both calls in _OwnersAnger test it first.
ManagerAI_tActionWatch _pfWatch = nullptr;

bool _IsUserClub(int iTeamIndex)
{
    return Season_GetPlayerInxForTeam(iTeamIndex) >= 0;
}

int _Games(const Stats_tTeamDBForm* t)
{
    return t->s16STAT_W + t->s16STAT_L;
}

// Anger is stored in 8 bits. A loss by 12 at anger 120 gives 132, which a bare cast would wrap to
// a negative value; here it stays at 127. Callers subtract in int, so the sum itself does not
// overflow before the clamp.
int8_t _Saturate(int iAnger)
{
    return static_cast<int8_t>(std::clamp(iAnger, -128, 127));
}

// The club's first player of any level in the current view's order, null for none.
Stats_tDBForm* _FirstPlayer(int iTeamIndex)
{
    const Stats_tAccessInfo aCriteria[2] = {
        {Stats_kPlayer_Team_Key, static_cast<uint32_t>(iTeamIndex)}, {Stats_kNull_Key, 0}};
    Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, aCriteria, 0);
    return pp != nullptr ? *pp : nullptr;
}

// A balance of exactly zero is not negative, and a club without a record counts as not negative
// either.
bool _CashIsNegative(int iTeamIndex)
{
    const Stats_tTeamDBForm* t = Stats_TeamDB_GetTeam(iTeamIndex);
    return t != nullptr && t->fGEN_CASH_ON_HAND < 0.0f;
}

// The least valuable healthy major leaguer, a pitcher on an odd draw (one draw).
Stats_tDBForm* _WorstToReplace(int iTeamIndex)
{
    const int bPitcher = Rand_rand() % 2 == 1 ? 1 : 0;
    return Transactions_FindWorstPlayer(iTeamIndex, 1, bPitcher, 1, 1);
}

// A winner's trades: 3 in 100 for its weakest positions, else 2 in 100 for its weakest skill.
void _WinnerTrades(int iTeamIndex)
{
    int bHuman = 0;
    // The second draw is made only when the first fails, so the weakness trade comes up in about
    // 1.94 of 100 calls (0.97 times 2). The trade's result and the human flag are dropped.
    if (Rand_rand() % 100 < _kWinnerTradeChance)
        _InitiateTrade(iTeamIndex, ManagerAI_kMotive_WeakestPositions, &bHuman);
    else if (Rand_rand() % 100 < _kWinnerWeaknessTradeChance)
        _InitiateTrade(iTeamIndex, ManagerAI_kMotive_Weakness, &bHuman);
}

// The owner's anger after a loss by 2 or more, and the action it may provoke.
void _OwnersAnger(int iTeamIndex, Stats_tTeamDBForm* t, int iOutcome)
{
    // The length divides the games played below, so a season without one ends the step here.
    const int L = Season_GetSeasonLength();
    if (L <= 0)
        return;
    // With a season of 162 games, anger counts from game 17 (0.105) to game 145 (0.895). Outside
    // that span a loss leaves the stored anger as it was.
    const float fShare = static_cast<float>(_Games(t)) / static_cast<float>(L);
    if (fShare < _kFirstShare || fShare > _kLastShare)
        return;
    // The outcome is negative here, so subtracting it raises the anger: a loss by 5 at anger 47
    // gives 52, which passes the threshold of 50.
    t->s8GEN_ANGER = _Saturate(t->s8GEN_ANGER - iOutcome);
    if (t->s8GEN_ANGER < MANAGERAI_ANGER_THRESHOLD)
        return;
    const int r = Rand_rand() % 100;
    int iAction = 0;
    // The chances fall from entry to entry, and the first one below the draw wins. A draw of 99
    // fires the manager, 79 to 98 trades, 59 to 78 calls up, 41 to 58 signs a free agent, and 40
    // or less runs off the end and does nothing. The table must stay in descending order, or a
    // later entry could not be reached.
    while (iAction < ManagerAI_kAction_Cnt && _GMActions[iAction].chance >= r)
        ++iAction;
    if (iAction == ManagerAI_kAction_Cnt)
        return;
    // Kept before the action because the reduction below changes the field, while both watcher
    // calls report the anger at the draw.
    const int iAnger = t->s8GEN_ANGER;
    if (_pfWatch != nullptr)
        _pfWatch(iTeamIndex, iAction, iAnger, -1);
    const int iResult = _PerformAction(iAction, iTeamIndex);
    // A refused action leaves the anger in place, so the next counted loss can draw again. A
    // firing carried out at anger 60 brings it to -20, and the club must lose heavily for a while
    // before the owner acts again.
    if (iResult != 0)
        t->s8GEN_ANGER = _Saturate(t->s8GEN_ANGER - _GMActions[iAction].angerReduction);
    if (_pfWatch != nullptr)
        _pfWatch(iTeamIndex, iAction, iAnger, iResult);
}
}  // namespace

int ManagerAI_IsTradingOn()
{
    const Season_tSeason* s = Season_GetCurrentSeason();
    return s != nullptr && s->choices.bCPUTrade != 0 ? 1 : 0;
}

void ManagerAI_SetTradingOn(int bOn)
{
    if (Season_tSeason* s = Season_GetCurrentSeason())
        s->choices.bCPUTrade = bOn != 0 ? 1 : 0;
}

void ManagerAI_SetActionWatch(ManagerAI_tActionWatch pfWatch)
{
    _pfWatch = pfWatch;
}

// The order matters: the mid-season list is built first and for user clubs too, then a user's club
// takes its own branch and leaves, and only computer clubs go on to re-signing, trades and anger.
void ManagerAI_MakeDecisions(int iTeamIndex, int iOutcome)
{
    Season_tSeason* s = Season_GetCurrentSeason();
    Stats_tTeamDBForm* t = _IsClub(iTeamIndex) ? Stats_TeamDB_GetTeam(iTeamIndex) : nullptr;
    if (s == nullptr || t == nullptr)
        return;
    const int iHalf = s->iGameCnt / 2;
    const bool bFranchise = Franchise_IsFranchiseMode() != 0;
    // Equality builds the list in the call where wins plus losses reach half. Re-signing below
    // asks for more than half, so it starts at a later game than the list.
    if (bFranchise && _Games(t) == iHalf)
        ManagerAI_MakeTeamFAList(iTeamIndex);
    if (_IsUserClub(iTeamIndex))
    {
        // The draw is made only when the computer keeps the minors, so this setting also changes
        // how many random numbers a game uses.
        if (s->choices.bAutoMinors && Rand_rand() % _kUserCallupDivisor == 0)
            _CallupMinor(iTeamIndex);
        Scout_LookForProspect();
        _LookForShoppedPlayer(iTeamIndex);
        _FindUnHappyPlayers(iTeamIndex);
        return;
    }
    if (bFranchise && _Games(t) > iHalf)
        _ResignFA(iTeamIndex);
    // Wins, ties and losses by one run end here, so even a winner's improving trades follow only a
    // loss by 2 or more.
    if (iOutcome >= -1)
        return;
    if (Stats_TeamDB_GetWinAverage(t) > _kWinnerAverage)
        _WinnerTrades(iTeamIndex);
    else
        _OwnersAnger(iTeamIndex, t, iOutcome);
}

int _PerformAction(int action, int iTeamIndex)
{
    if (!_IsClub(iTeamIndex) || action < 0 || action >= ManagerAI_kAction_Cnt)
        return 0;
    const bool bCoaching = Coach_IsCoachingOn() != 0;
    // The news is logged before the action is tried, so it stands even when the action then
    // returns 0. A first player is needed because the entry is attached to a player record.
    if (action != ManagerAI_kAction_FireCoach || bCoaching)
        if (Stats_tDBForm* pFirst = _FirstPlayer(iTeamIndex))
            Season_AddToNewsLog(Season_kNews_AIchange, Season_GetDate(), pFirst, action);
    switch (action)
    {
    case ManagerAI_kAction_FireCoach: return bCoaching ? _FireCoach(iTeamIndex) : 0;
    case ManagerAI_kAction_Trade:
    {
        int bHuman = 0;
        return _InitiateTrade(iTeamIndex, Rand_rand() % ManagerAI_kMotive_Cnt, &bHuman);
    }
    case ManagerAI_kAction_CallUp: return _CallupMinor(iTeamIndex);
    case ManagerAI_kAction_SignFreeAgent: return _SignFreeAgent(iTeamIndex);
    default: return 0;
    }
}

int _FireCoach(int iTeamIndex)
{
    if (!_IsClub(iTeamIndex))
        return 0;
    Coach_tDBForm* pOld = Coach_GetCoach(iTeamIndex, _kHeadCoach);
    if (pOld == nullptr)
        return 0;
    // The replacement is looked up before anything changes, so a club with no candidate keeps its
    // manager instead of being left without one.
    Coach_tDBForm* pNew = Coach_FindReplacement(pOld);
    if (pNew == nullptr)
        return 0;
    Season_AddToNewsLog(Season_kNews_CoachFired, Season_GetDate(), pOld, 0);
    Coach_FireCoach(pOld);
    Coach_SignCoach(pNew, iTeamIndex);
    Season_AddToNewsLog(Season_kNews_CoachHired, Season_GetDate(), pNew, 0);
    return 1;
}

// Every refusal comes before the swap, so a return of 0 leaves the roster untouched. From the swap
// on, the steps run to the end and the result is 1.
int _CallupMinor(int iTeamIndex)
{
    if (!_IsClub(iTeamIndex))
        return 0;
    Stats_tDBForm* w = _WorstToReplace(iTeamIndex);
    if (w == nullptr)
        return 0;
    Stats_tDBForm* m = Transactions_FindBestReplacementPlayer(
        iTeamIndex, static_cast<GEvt_tPlayerID>(w->s8GEN_POSITION), 0);
    if (m == nullptr)
        return 0;
    // A starting pitcher gives way only to another starter, so the exchange cannot cost the club
    // one.
    if (_IsStartingPitcher(w) && !_IsStartingPitcher(m))
        return 0;
    const bool bRelease = Season_MustReleasePlayer(w) != 0;
    // Releasing costs money, so a club in debt refuses it, but only while finances are in force.
    if (bRelease && _CashIsNegative(iTeamIndex) && Finance_GetFinanceMode())
        return 0;
    // Equal values refuse too, so the exchange needs a real gain.
    if (Scout_GetScoutValue(iTeamIndex, m) <= Scout_GetScoutValue(iTeamIndex, w))
        return 0;
    const bool bPitcher = _IsPitcher(w);
    Transactions_SwapPlayersInRoster(w, m, 0);
    if (bRelease)
        Season_ReleasePlayer(w, Season_CalculateReleaseCost(w));
    Season_AddToNewsLog(Season_kNews_CalledUp, Season_GetDate(), m, 0);
    if (!bRelease)
        Season_AddToNewsLog(Season_kNews_SentDown, Season_GetDate(), w, 0);
    // A user's lineup is only adjusted, on the pitching or the batting side according to the
    // player who left, while a computer club's is rebuilt whole.
    if (_IsUserClub(iTeamIndex))
    {
        if (bPitcher)
            Lineup_MakePitchingChanges(iTeamIndex);
        else
            Lineup_AdjustLineup(iTeamIndex, 1);
    }
    else
        Lineup_RebuildLineupAndPitching(iTeamIndex);
    return 1;
}

// Unlike a call-up, the signing comes before the release, so a failed negotiation returns 0 with
// the old player still on the club.
int _SignFreeAgent(int iTeamIndex)
{
    if (!_IsClub(iTeamIndex))
        return 0;
    Stats_tDBForm* w = _WorstToReplace(iTeamIndex);
    if (w == nullptr)
        return 0;
    const StatsCalc_tPos pos = StatsCalc_GetPos(w);
    const bool bRelease = Season_MustReleasePlayer(w) != 0;
    if (bRelease && _CashIsNegative(iTeamIndex))
        return 0;
    Stats_tDBForm* f = FA_FindBestFreeAgent(pos, iTeamIndex);
    if (f == nullptr)
        return 0;
    if (Scout_GetScoutValue(iTeamIndex, f) <= Scout_GetScoutValue(iTeamIndex, w))
        return 0;
    if (Finance_GetFinanceMode())
    {
        if (!FA_Negotiate(f, iTeamIndex))
            return 0;
    }
    else
        FA_Sign(f, iTeamIndex, 1);
    if (bRelease)
        Season_ReleasePlayer(w, Season_CalculateReleaseCost(w));
    // Needed whether or not the old player was released: if he was not, the club now has one
    // player more than before.
    Transactions_RebalanceTeam(iTeamIndex, 0);
    return 1;
}

// ---- a user's club ----

void _FindUnHappyPlayers(int iTeamIndex)
{
    Stats_tTeamDBForm* t = _IsClub(iTeamIndex) ? Stats_TeamDB_GetTeam(iTeamIndex) : nullptr;
    // The tests run left to right, so the random draw is used up only by a losing club with enough
    // games before the deadline.
    if (t == nullptr || Stats_TeamDB_GetWinAverage(t) > _kUnhappyAverage ||
        t->s16STAT_G < _kUnhappyGames || Season_IsPastTradeDeadline() ||
        Rand_rand() % 100 < _kInterruptDraw)
        return;
    Stats_tDBForm* apUnhappy[_kUnhappyMax];
    int n = 0;
    const Stats_tAccessInfo aCriteria[2] = {
        {Stats_kPlayer_Team_Key, static_cast<uint32_t>(iTeamIndex)}, {Stats_kNull_Key, 0}};
    // The search stops at five matches, so the draw below is among the first five in the view's
    // order, not among all unhappy players.
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, aCriteria, 0);
         pp != nullptr && n < _kUnhappyMax; pp = Stats_FindNextPlayer(pp, aCriteria, 0))
        if (_IsActiveMajor(*pp) && Season_GetPlayerLoyaltyToTeam(*pp) < _kUnhappyLoyalty)
            apUnhappy[n++] = *pp;
    if (n == 0)
        return;
    _pUnhappy = apUnhappy[Rand_rand() % n];
    dialog_Start(dmvsym_Season_Custom_Dialog, dmvsym_dialog_choice, _UnhappyPlayer_DialogCallback);
}

// The wording is drawn once when the dialog starts and kept, so repeated requests for the text
// give the same sentence. The buffer must hold DIALOG_TEXT_MAX characters; a longer text is cut
// there.
void _UnhappyPlayer_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int,
                                   char* pText)
{
    switch (msg)
    {
    case Dialog_kMessage_Start: _iMessageType = Rand_rand() % 3; break;
    case Dialog_kMessage_NeedText:
        if (pText != nullptr)
            std::snprintf(pText, DIALOG_TEXT_MAX, _kUnhappyTexts[std::clamp(_iMessageType, 0, 2)],
                          _pUnhappy != nullptr ? _pUnhappy->aGEN_NAME : "");
        break;
    default: break;
    }
}

void _LookForShoppedPlayer(int iTeamIndex)
{
    Season_tSeason* s = Season_GetCurrentSeason();
    if (s == nullptr || !s->choices.bInterruptTrade || !s->choices.bCPUTrade ||
        Rand_rand() % 100 < _kInterruptDraw || Season_IsPastTradeDeadline() ||
        s->iNumShoppedPlayerInterrupts >= MANAGERAI_SHOPPED_NEWS_MAX)
        return;
    Stats_tDBForm* apShopped[_kShoppedMax];
    int n = 0;
    // Candidates come from every other club in search order, and the scan ends at ten, so later
    // ones have no chance in the draw.
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_AllSearchCriteria, 0);
         pp != nullptr && n < _kShoppedMax;
         pp = Stats_FindNextPlayer(pp, SearchCriteria_AllSearchCriteria, 0))
    {
        Stats_tDBForm* p = *pp;
        if (_IsClub(p->s8GEN_TEAMINX) && p->s8GEN_TEAMINX != iTeamIndex && _IsActiveMajor(p) &&
            p->s8GEN_LOYALTY_TO_PLAYER <= _kShoppedLoyalty && p->s8GEN_RATING >= _kShoppedRating)
            apShopped[n++] = p;
    }
    if (n < _kShoppedMin)
        return;
    // Counted only when news is really logged; a pass that finds fewer than three stars does not
    // use up one of the season's six.
    ++s->iNumShoppedPlayerInterrupts;
    Season_AddToNewsLog(Season_kNews_ShoppedPlayer, Season_GetDate(), apShopped[Rand_rand() % n],
                        0);
}

// ---- the trade deadline ----

int ManagerAI_HandleTradeDeadline()
{
    const int T = Rand_rand() % SEASON_CLUB_CNT;
    if (_IsUserClub(T))
        return -1;
    Stats_tTeamDBForm* t = Stats_TeamDB_GetTeam(T);
    const bool bWinner = t != nullptr && Stats_TeamDB_GetWinAverage(t) > _kWinnerAverage;
    int bHuman = 0;
    // A trade carried out between computer clubs does not end the burst, so one club can complete
    // up to three. Only an attempt that reached a user's club stops it.
    for (int i = 0; i < _kDeadlineAttempts && bHuman == 0; ++i)
    {
        _InitiateTrade(T, bWinner ? ManagerAI_kMotive_WeakestPositions : _kDeadlineMotives[i],
                       &bHuman);
        // The attempts run inside one call, so the sound is advanced by a sixtieth of a second
        // after each.
        Audio_Update(_kAudioStep);
    }
    return T;
}
