// The roster rules of a club and the balancing that restores them (see Transactions.h).

#include "platform/kernel/Diag.h"
#include "src/core/main/Rand.h"
#include "src/movie/DMVSymbols.h"
#include "src/season/Injury.h"
#include "src/season/Minors.h"
#include "src/season/RosterServices.h"
#include "src/season/Season.h"
#include "src/season/SeasonRecords.h"
#include "src/season/SeasonRoster.h"
#include "src/season/SeasonServices.h"
#include "src/season/Transactions.h"
#include "src/season/TransactionsInternal.h"
#include "src/shell/Lineup.h"
#include "src/stats/StatsCalc.h"
#include "src/stats/StatsTeamDB.h"

// Checks a club's roster against fixed counts and restores them by promoting, signing, demoting
// and releasing players. Transactions_RebalanceTeam decides whether to act or to prompt the user,
// then hands the shortages to Transactions_BalanceRoster, which adds and cuts players one at a
// time before it repairs healthy hitters, starters, minors and lineups, in that order. The
// searches work on lists from _GetClubPlayers and return null when nobody fits. _rosterInfo
// carries the result of the last failed check, and _abRebalancing stops a club's balancing from
// starting again inside itself.
_Roster_Info _rosterInfo = {};

namespace
{
// Clubs whose rebalancing is under way: the healthy-hitter step and the disabled list may ask
// for the same club's rebalancing again, which would recurse without end.
bool _abRebalancing[STATS_TEAM_CLUB_CNT] = {};

// Together 25 active majors, the total that Transactions_IsValidRoster demands. That check accepts
// other splits, such as 11 and 14, but a rebalancing works towards 12 and 13.
constexpr int _kMajorPitchers = 12;
constexpr int _kMajorHitters = 13;
constexpr int _kHealthyDLDays = 15;

// A negative index means that no user runs the club.
bool _IsComputerClub(int iTeamIndex)
{
    return Season_GetPlayerInxForTeam(iTeamIndex) < 0;
}

int _HealthyHitters(int iTeamIndex)
{
    return _CountClub(iTeamIndex, [](const Stats_tDBForm* p)
                      { return _IsActiveMajor(p) && _IsHealthy(p) && !_IsPitcher(p); });
}

void _OpenPrompt(dialog_tCallback pfCallback)
{
    dialog_Start(dmvsym_TradeVerify_Dialog, dmvsym_dialog_choice, pfCallback);
}

// The loyalty weight of a worst-player search: a club's attachment (-99..99) makes a player look
// up to a quarter better, twice that once a must-release player has been met.
float _LoyaltyWeight(const Stats_tDBForm* p, float fRelease)
{
    // Example: a loyalty of 50 gives 1.125, or 1.25 once fRelease is 2; a loyalty of -50 gives
    // 0.875 either way, because fRelease is not applied to negative values.
    const float fLoyalty = static_cast<float>(p->s8GEN_LOYALTY_TO_PLAYER);
    if (p->s8GEN_LOYALTY_TO_PLAYER < 0)
        return 1.0f + fLoyalty / 400.0f;
    return 1.0f + fLoyalty * fRelease / 400.0f;
}

// The worst of the club's active majors or minors by a value; lowest wins, start 999, the first
// of equals kept. fValue answers false to pass a player over.
template <class F>
Stats_tDBForm* _FindWorst(int iTeamIndex, int bFromMajors, int bPitcher, F fValue)
{
    _tClubList list;
    _GetClubPlayers(iTeamIndex, &list);
    Stats_tDBForm* pWorst = nullptr;
    int iWorst = 999;
    for (int i = 0; i < list.n; ++i)
    {
        Stats_tDBForm* p = list.ap[i];
        // Passes over players of the wrong level or the wrong kind before fValue is asked, so the
        // callbacks see only matching players.
        if ((bFromMajors ? !_IsActiveMajor(p) : !_IsMinorLeaguer(p)) ||
            _IsPitcher(p) != (bPitcher != 0))
            continue;
        int iValue = 0;
        if (!fValue(p, &iValue))
            continue;
        // A value of 999 or more can never be chosen, so if all candidates reach it the result is
        // null.
        if (iValue < iWorst)
        {
            iWorst = iValue;
            pWorst = p;
        }
    }
    return pWorst;
}

// Major leaguers are judged by their scouted value, minor leaguers by their potential.
int _PlainValue(int iTeamIndex, int bFromMajors, Stats_tDBForm* p)
{
    return bFromMajors ? Scout_GetScoutValue(iTeamIndex, p)
                       : Scout_GetPotentialRating(iTeamIndex, p);
}

// The first free agent who pitches (or does not), in view order.
Stats_tDBForm* _FirstFreeAgent(int bPitcher)
{
    Stats_tDBForm* pFound = nullptr;
    _ForEachPlayer(
        [&](Stats_tDBForm* p)
        {
            // The null test keeps the first match while the walk goes on through the remaining
            // players.
            if (pFound == nullptr && _IsFreeAgent(p) && _IsPitcher(p) == (bPitcher != 0))
                pFound = p;
        });
    return pFound;
}

// The active major pitcher of a role test with the lowest scouted value (start 999).
template <class F>
Stats_tDBForm* _LowestPitcher(int iTeamIndex, F fRole)
{
    _tClubList list;
    _GetClubPlayers(iTeamIndex, &list);
    Stats_tDBForm* pLow = nullptr;
    int iLow = 999;
    for (int i = 0; i < list.n; ++i)
    {
        Stats_tDBForm* p = list.ap[i];
        if (!_IsActiveMajor(p) || !_IsPitcher(p) || !fRole(p))
            continue;
        const int iValue = Scout_GetScoutValue(iTeamIndex, p);
        if (iValue < iLow)
        {
            iLow = iValue;
            pLow = p;
        }
    }
    return pLow;
}
}  // namespace

// Fills pList with the club's players of every level, in the order of _ForEachPlayer, up to
// TRANSACTIONS_CLUB_MAX. The pointers refer to the live records, so changes made through them take
// effect at once.
void _GetClubPlayers(int iTeamIndex, _tClubList* pList)
{
    // Reset before the club test, so that a bad index leaves an empty list and the callers' loops
    // do nothing.
    pList->n = 0;
    if (!_IsClub(iTeamIndex))
        return;
    int nMore = 0;
    _ForEachPlayer(
        [&](Stats_tDBForm* p)
        {
            if (p->s8GEN_TEAMINX != iTeamIndex)
                return;
            // Players beyond the cap are only counted, for the message below; no search or count
            // based on this list sees them.
            if (pList->n < TRANSACTIONS_CLUB_MAX)
                pList->ap[pList->n++] = p;
            else
                ++nMore;
        });
    if (nMore > 0)
        DIAG("club %d has %d players; only its first %d are looked at", iTeamIndex,
             TRANSACTIONS_CLUB_MAX + nMore, TRANSACTIONS_CLUB_MAX);
}

// Returns 1 for a valid roster. On failure it returns 0 and records the club, the counts and the
// reason in _rosterInfo; a valid roster leaves the earlier contents there.
int Transactions_IsValidRoster(int iTeamIndex)
{
    _tClubList list;
    _GetClubPlayers(iTeamIndex, &list);
    int nPitchers = 0, nHitters = 0, nHealthyHitters = 0, nHealthyStarters = 0;
    for (int i = 0; i < list.n; ++i)
    {
        const Stats_tDBForm* p = list.ap[i];
        if (!_IsActiveMajor(p))
            continue;
        if (_IsPitcher(p))
        {
            ++nPitchers;
            nHealthyStarters += _IsStartingPitcher(p) && _IsHealthy(p) ? 1 : 0;
        }
        else
        {
            ++nHitters;
            nHealthyHitters += _IsHealthy(p) ? 1 : 0;
        }
    }
    // _Roster_Err_Cnt serves as the mark for no error.
    _Roster_Err_Type iError = _Roster_Err_Cnt;
    // Only the first failing rule is reported, so the order matters: 8 pitchers and 10 healthy
    // hitters report too few pitchers. With 10 pitchers and 14 hitters, all healthy, the total of
    // 24 reports the team size.
    if (nPitchers < 9)
        iError = _Roster_Err_FewPitchers;
    else if (nHealthyHitters < 11)
        iError = _Roster_Err_FewHitters;
    else if (nPitchers + nHitters != _kMajorPitchers + _kMajorHitters)
        iError = _Roster_Err_TeamSize;
    else if (nHealthyStarters < 5)
        iError = _Roster_Err_FewSP;
    if (iError == _Roster_Err_Cnt)
        return 1;
    _rosterInfo.iTeamRef = iTeamIndex;
    _rosterInfo.iPitchCnt = nPitchers;
    _rosterInfo.iHitCnt = nHitters;
    _rosterInfo.iError = iError;
    return 0;
}

// The minors need at least 3 pitchers and 3 position players. Only iTeamRef is written, whatever
// the result; the counts and the error in _rosterInfo stay as they were.
int Transactions_IsMinorsValid(int iTeamIndex)
{
    _rosterInfo.iTeamRef = iTeamIndex;
    const int nPitchers = _CountMinorPitchers(iTeamIndex);
    return _CountMinors(iTeamIndex) - nPitchers >= 3 && nPitchers >= 3 ? 1 : 0;
}

// With bConfirm 0, or for a computer club, the roster is balanced at once. For a user's club the
// roster, the lineup and the rotation are checked in that order. The first one that fails either
// opens its prompt and ends the call, or balances the club if the matching automatic choice is on.
// If all three pass, nothing changes.
void Transactions_RebalanceTeam(int iTeamIndex, int bConfirm)
{
    if (!_IsClub(iTeamIndex) || _abRebalancing[iTeamIndex])
        return;
    const int nPitchers = _CountClub(iTeamIndex, [](const Stats_tDBForm* p)
                                     { return _IsActiveMajor(p) && _IsPitcher(p); });
    const int nHitters = _CountClub(iTeamIndex, [](const Stats_tDBForm* p)
                                    { return _IsActiveMajor(p) && !_IsPitcher(p); });
    bool bBalance = !bConfirm || _IsComputerClub(iTeamIndex);
    if (!bBalance)
    {
        // The season may be absent; value-initialised choices then stand in for its settings.
        const Season_tSeason* s = Season_GetCurrentSeason();
        const Season_tSeasonChoices c = s != nullptr ? s->choices : Season_tSeasonChoices{};
        if (!Transactions_IsValidRoster(iTeamIndex))
        {
            if (!c.bAutoMinors)
                return _OpenPrompt(Transactions_ChangeRoster_DialogCallback);
            bBalance = true;
        }
        else if (!Lineup_VerifyLineup(iTeamIndex))
        {
            if (!c.bAutoLineups)
                return _OpenPrompt(Lineup_UserChange_DialogCallback);
            bBalance = true;
        }
        else if (!Lineup_CheckPitchingRotation(iTeamIndex))
        {
            if (!c.bAutoPitchers)
                return _OpenPrompt(Lineup_PitchRotationChange_DialogCallback);
            bBalance = true;
        }
    }
    if (!bBalance)
        return;
    // Set for exactly the length of the call below, which has to return normally for the club to
    // be balanced again later. Transactions_BalanceRoster itself does not set the flag.
    _abRebalancing[iTeamIndex] = true;
    // Signed differences: 10 pitchers and 15 hitters give 2 and -2, so two pitchers are added and
    // two hitters cut.
    Transactions_BalanceRoster(iTeamIndex, _kMajorPitchers - nPitchers, _kMajorHitters - nHitters);
    _abRebalancing[iTeamIndex] = false;
}

// Positive counts add players and negative ones cut them, one per pass. The counters move even if
// a pass finds nobody, so the loops always end, but the club may still be short afterwards.
void Transactions_BalanceRoster(int iTeamIndex, int iPitchersNeeded, int iBattersNeeded)
{
    if (!_IsClub(iTeamIndex))
        return;
    for (; iPitchersNeeded > 0; --iPitchersNeeded)
        _AddPlayer(iTeamIndex, 1);
    for (; iPitchersNeeded < 0; ++iPitchersNeeded)
        _CutPlayer(iTeamIndex, 1);
    for (; iBattersNeeded > 0; --iBattersNeeded)
        _AddPlayer(iTeamIndex, 0);
    for (; iBattersNeeded < 0; ++iBattersNeeded)
        _CutPlayer(iTeamIndex, 0);
    // These steps can move players themselves, so they follow the adds and cuts. The lineup and
    // pitching changes come last because they must work with the final roster.
    _ConstrainHealthyHitters(iTeamIndex);
    _ConstrainStartingPitchers(iTeamIndex);
    Minors_Balance(iTeamIndex);
    Lineup_AdjustLineup(iTeamIndex, 0);
    Lineup_MakePitchingChanges(iTeamIndex);
}

void _AddPlayer(int iTeamIndex, int bPitcher)
{
    int iPosition = 0;
    if (bPitcher)
        iPosition = _CountHealthyStarters(iTeamIndex) >= 6 ? StatsCalc_kSP : StatsCalc_kRP;
    else
        iPosition = _FindScarcestPosition(iTeamIndex);
    // The sources are tried in a fixed order, and the first that answers ends the call: the minors
    // at the position, free agents at the position, then a minor leaguer of the right kind, then a
    // free agent of the right kind. If all fail, nobody is added.
    if (Stats_tDBForm* p = Minors_FindPosition(iPosition, iTeamIndex))
        return Minors_Promote(p, 1);
    if (Stats_tDBForm* p = FA_FindBestFreeAgent(iPosition, iTeamIndex))
        return FA_Sign(p, iTeamIndex, 1);
    if (Stats_tDBForm* p = Minors_FindBestMinor(iTeamIndex, bPitcher))
        return Minors_Promote(p, 1);
    if (Stats_tDBForm* p = _FirstFreeAgent(bPitcher))
        FA_Sign(p, iTeamIndex, 1);
}

// Finds the position from catcher to right field with the fewest active majors, injured ones
// included.
int _FindScarcestPosition(int iTeamIndex)
{
    int iBest = 999;
    int iScarcest = StatsCalc_kCatcher;
    for (int iPos = StatsCalc_kCatcher; iPos <= StatsCalc_kRF; ++iPos)
    {
        const int n = _CountClub(iTeamIndex, [iPos](const Stats_tDBForm* p)
                                 { return _IsActiveMajor(p) && p->s8GEN_POSITION == iPos; });
        if (n < iBest)
        {
            iBest = n;
            iScarcest = iPos;
            // No later position can have fewer than 0, so the first empty one is taken without a
            // draw.
            if (n == 0)
                break;
        }
        else if (n == iBest && Rand_rand() % 100 >= 21)
            iScarcest = iPos;
    }
    return iScarcest;
}

// Removes one healthy active major. The worst player is sent down if he can be; if he would have
// to be released, the call weighs that against sending down the worst player who need not be.
void _CutPlayer(int iTeamIndex, int bPitcher)
{
    Stats_tDBForm* pWorst = Transactions_FindWorstPlayer(iTeamIndex, 1, bPitcher, 1, 1);
    if (pWorst == nullptr)
        return;
    if (!Season_MustReleasePlayer(pWorst))
        return Minors_Demote(pWorst, 1);
    Stats_tDBForm* pAlt = Transactions_FindNonReleaseWorstPlayer(iTeamIndex, 1, bPitcher);
    const float fCost = Season_CalculateReleaseCost(pWorst);
    // With nobody else to send down, or with finances off, there is nothing to weigh and the
    // release goes ahead.
    if (pAlt == nullptr || !Finance_GetFinanceMode())
        return Season_ReleasePlayer2(pWorst);
    // With no budget left, the release is avoided whatever the ratings say.
    if (Finance_CalculateRemainingBudget(Stats_TeamDB_GetTeam(iTeamIndex)) <= 0)
        return Minors_Demote(pAlt, 1);
    // The dearer the release, the further below the worst player the one sent down instead may be.
    const float fFactor = fCost <= 10.0f   ? 0.9f
                          : fCost <= 20.0f ? 0.85f
                          : fCost <= 50.0f ? 0.8f
                                           : 0.5f;
    // Example: a release costing 15 gives the factor 0.85. An alternative rated 80 counts as 68,
    // below a worst player rated 70, and is sent down; one rated 85 counts as 72.25, and the worst
    // player is released instead.
    if (static_cast<float>(pAlt->s8GEN_RATING) * fFactor < static_cast<float>(pWorst->s8GEN_RATING))
        Minors_Demote(pAlt, 1);
    else
        Season_ReleasePlayer2(pWorst);
}

// Moves hurt players to the disabled list and calls up replacements while fewer than 11 active
// hitters are healthy.
void _ConstrainHealthyHitters(int iTeamIndex)
{
    int n = _HealthyHitters(iTeamIndex);
    while (n < 11)
    {
        Stats_tDBForm* pHurt = Injury_FindMostHurtPlayerNotonDL(iTeamIndex);
        // The answer is checked against the club, so a player of another club is never put on the
        // list here.
        if (pHurt == nullptr || pHurt->s8GEN_TEAMINX != iTeamIndex)
            break;
        pHurt->s8GEN_TIME_LEFT_ON_DL = _kHealthyDLDays;
        Season_AddToNewsLog(Season_kNews_Injury, Season_GetDate(), pHurt, _kHealthyDLDays);
        if (Stats_tDBForm* pReplacement = Transactions_FindBestReplacementPlayer(
                iTeamIndex, GEvt_tPlayerID(pHurt->s8GEN_POSITION), 0))
        {
            Transactions_SwapPlayersInRoster(pHurt, pReplacement, 0);
            Season_AddToNewsLog(Season_kNews_CalledUp, Season_GetDate(), pReplacement, iTeamIndex);
        }
        // For a computer club already marked in _abRebalancing this returns at once. When
        // Transactions_BalanceRoster was called directly, it runs one nested balancing.
        if (_IsComputerClub(iTeamIndex))
            Transactions_RebalanceTeam(iTeamIndex, 0);
        // The count goes up by one per pass and is not taken again, which limits the loop:
        // starting from 8 healthy hitters, it makes at most 3 passes.
        ++n;
    }
}

// First brings the organisation down to at most 9 starters, then the majors up to 5 healthy ones.
// Cutting comes first because it may release a major league starter, whom the second loop can then
// make up for.
void _ConstrainStartingPitchers(int iTeamIndex)
{
    // Each pass must release or add somebody; a pass that finds nobody ends the step.
    for (int n = _CountOrganisationStarters(iTeamIndex); n >= 10;)
    {
        _CutStartingPitcher(iTeamIndex);
        const int nNow = _CountOrganisationStarters(iTeamIndex);
        if (nNow >= n)
            break;
        n = nNow;
    }
    for (int n = _CountHealthyStarters(iTeamIndex); n < 5;)
    {
        _AddStartingPitcher(iTeamIndex);
        const int nNow = _CountHealthyStarters(iTeamIndex);
        if (nNow <= n)
            break;
        n = nNow;
    }
}

// Releases the club's lowest valued starter of any level to free agency, and refills the place
// only if he was in the majors.
void _CutStartingPitcher(int iTeamIndex)
{
    _tClubList list;
    _GetClubPlayers(iTeamIndex, &list);
    Stats_tDBForm* pLow = nullptr;
    int iLow = 999;
    for (int i = 0; i < list.n; ++i)
    {
        Stats_tDBForm* p = list.ap[i];
        if (!_IsStartingPitcher(p))
            continue;
        const int iValue = Scout_GetScoutValue(iTeamIndex, p);
        if (iValue < iLow)
        {
            iLow = iValue;
            pLow = p;
        }
    }
    if (pLow == nullptr)
        return;
    // Read before Stats_SetTeam, while the record still describes his place with this club.
    const bool bWasMajor = pLow->s8GEN_LEAGUE_DESIGNATION >= 1;
    Season_AddToNewsLog(Season_kNews_Released, Season_GetDate(), pLow, iTeamIndex);
    Stats_SetTeam(pLow, STATS_TEAM_FREE_AGENT);
    if (!bWasMajor)
        return;
    // The replacement need not be a starter: the best minor league pitcher comes first, then a
    // free-agent reliever.
    if (Stats_tDBForm* p = Minors_FindBestMinor(iTeamIndex, 1))
        Minors_Promote(p, 0);
    else if (Stats_tDBForm* pFA = FA_FindBestFreeAgent(StatsCalc_kRP, iTeamIndex))
        FA_Sign(pFA, iTeamIndex, 1);
}

// Brings one pitcher into the majors and sends one down, which holds the staff's size. A
// free-agent starter competes with the club's minor league starters; without either, a reliever or
// closer is signed.
void _AddStartingPitcher(int iTeamIndex)
{
    Stats_tDBForm* pFA = FA_FindBestFreeAgent(StatsCalc_kSP, iTeamIndex);
    Stats_tDBForm* pBest = pFA;
    // With no free agent the bar is 0, so a minor league starter needs a value above 0. Otherwise
    // he must beat the free agent, who wins ties.
    int iBest = pFA != nullptr ? Scout_GetScoutValue(iTeamIndex, pFA) : 0;
    _tClubList list;
    _GetClubPlayers(iTeamIndex, &list);
    for (int i = 0; i < list.n; ++i)
    {
        Stats_tDBForm* p = list.ap[i];
        if (!_IsMinorLeaguer(p) || !_IsStartingPitcher(p))
            continue;
        const int iValue = Scout_GetScoutValue(iTeamIndex, p);
        if (iValue > iBest)
        {
            iBest = iValue;
            pBest = p;
        }
    }
    if (pBest != nullptr && pBest == pFA)
        FA_Sign(pFA, iTeamIndex, 1);
    else if (pBest != nullptr)
    {
        // A minor-league starter is called up even when no free-agent starter is left to take
        // his place in the minors.
        if (pFA != nullptr && _CountOrganisationStarters(iTeamIndex) < 8)
            FA_Sign(pFA, iTeamIndex, 0);
        Minors_Promote(pBest, 1);
    }
    else
    {
        Stats_tDBForm* pArm = FA_FindBestFreeAgent(StatsCalc_kRP, iTeamIndex);
        if (pArm == nullptr)
            pArm = FA_FindBestFreeAgent(StatsCalc_kCloser, iTeamIndex);
        if (pArm == nullptr)
            return;
        FA_Sign(pArm, iTeamIndex, 1);
    }
    // Makes room for the arrival: the lowest valued pitcher who is neither starter nor closer goes
    // down, and a closer only if there is no such pitcher. Starters are never sent down here.
    Stats_tDBForm* pDown =
        _LowestPitcher(iTeamIndex, [](const Stats_tDBForm* p)
                       { return p->cPITCH_ROLE != 'S' && p->cPITCH_ROLE != 'C'; });
    if (pDown == nullptr)
        pDown = _LowestPitcher(iTeamIndex,
                               [](const Stats_tDBForm* p) { return p->cPITCH_ROLE == 'C'; });
    if (pDown != nullptr)
        Minors_Demote(pDown, 1);
}

// Lowest value wins. Minor leaguers are compared by potential alone; major leaguers by scouted
// value, weighted by loyalty if asked for and a season exists. bHealthyOnly leaves out hurt
// players and those on the disabled list.
Stats_tDBForm* Transactions_FindWorstPlayer(int iTeamIndex, int bFromMajors, int bPitcher,
                                            int bHealthyOnly, int bLoyaltyFactor)
{
    const bool bLoyalty = bLoyaltyFactor && Season_GetCurrentSeason() != nullptr;
    // Shared by all calls of the lambda in one search. Once it reaches 2 it stays there, so the
    // result can depend on the order of the list: players before the first must-release player
    // keep the weight of 1.
    float fRelease = 1.0f;
    return _FindWorst(iTeamIndex, bFromMajors, bPitcher,
                      [&](Stats_tDBForm* p, int* pValue)
                      {
                          if (bHealthyOnly && (!_IsHealthy(p) || _IsOnDL(p)))
                              return false;
                          if (!bFromMajors)
                          {
                              *pValue = Scout_GetPotentialRating(iTeamIndex, p);
                              return true;
                          }
                          float fWeight = 1.0f;
                          if (bLoyalty)
                          {
                              // A value of 80 with loyalty 50 counts as 90 up to this point and as
                              // 100 from the first must-release player on, himself included.
                              if (fRelease == 1.0f && Season_MustReleasePlayer(p))
                                  fRelease = 2.0f;
                              fWeight = _LoyaltyWeight(p, fRelease);
                          }
                          *pValue = static_cast<int>(
                              fWeight * static_cast<float>(Scout_GetScoutValue(iTeamIndex, p)));
                          return true;
                      });
}

// Leaves out players who must be released, so the result can always be sent down without a
// release; null if there is no other. Hurt players are not left out.
Stats_tDBForm* Transactions_FindNonReleaseWorstPlayer(int iTeamIndex, int bFromMajors, int bPitcher)
{
    return _FindWorst(iTeamIndex, bFromMajors, bPitcher,
                      [&](Stats_tDBForm* p, int* pValue)
                      {
                          if (Season_MustReleasePlayer(p))
                              return false;
                          *pValue = _PlainValue(iTeamIndex, bFromMajors, p);
                          return true;
                      });
}

// Prefers players who need no release but does not rule out the others: the added 200 turns a 50
// into 250, which loses to anyone at 249 or less. So a must-release player can still be returned
// when he is the only one left.
Stats_tDBForm* Transactions_FindNonReleaseWorstPlayer2(int iTeamIndex, int bFromMajors,
                                                       int bPitcher)
{
    return _FindWorst(iTeamIndex, bFromMajors, bPitcher,
                      [&](Stats_tDBForm* p, int* pValue)
                      {
                          *pValue = _PlainValue(iTeamIndex, bFromMajors, p) +
                                    (Season_MustReleasePlayer(p) ? 200 : 0);
                          return true;
                      });
}
