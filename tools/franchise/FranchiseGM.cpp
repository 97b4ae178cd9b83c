// franchise --gm (see FranchiseGM.h).

#include "tools/franchise/FranchiseGM.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "src/season/Coach.h"
#include "src/season/Finance.h"
#include "src/season/ManagerAI.h"
#include "src/season/Season.h"
#include "src/season/SeasonRecords.h"
#include "src/season/Transactions.h"
#include "src/season/TransactionsInternal.h"
#include "src/shell/Lineup.h"
#include "src/stats/StatsTeamAccess.h"
#include "src/stats/StatsTeamDB.h"
#include "tools/coldstart/ColdStart.h"

namespace
{
// Indexed by the action number _OnAction receives, so the order must follow the ManagerAI action
// constants. FranchiseRun_GM prints its four tally columns in this same order.
constexpr const char* _kActionNames[ManagerAI_kAction_Cnt] = {"fire manager", "trade", "call-up",
                                                              "sign free agent"};

// Indexed by _rosterInfo.iError, so the order must follow the roster error constants. BeforeGame
// looks a name up only for a club that failed the roster rules.
constexpr const char* _kRuleNames[_Roster_Err_Cnt] = {
    "roster rule of 9 pitchers", "roster rule of 11 healthy hitters", "roster rule of 25 players",
    "roster rule of 5 healthy starters"};

const char* _ClubName(int t)
{
    const Stats_tTeamDBForm* p = Stats_TeamDB_GetTeam(t);
    return p != nullptr ? p->aNAME : "?";
}

// Gives the verb for a news item that moves a player or a coach, and null for any other kind,
// which _PrintMoves takes as the sign to skip the item.
const char* _NewsWord(int iType)
{
    switch (iType)
    {
    case Season_kNews_CalledUp: return "called up";
    case Season_kNews_SentDown: return "sent down";
    case Season_kNews_Released: return "released";
    case Season_kNews_AcquiredTrade: return "traded";
    case Season_kNews_AcquiredFA: return "signed";
    case Season_kNews_SignedFA: return "signed";
    case Season_kNews_CoachFired: return "fired";
    case Season_kNews_CoachHired: return "hired";
    default: return nullptr;
    }
}

// The news items written since slot iFrom, oldest first.
std::vector<Season_tNews> _NewsSince(int iFrom)
{
    std::vector<Season_tNews> v;
    const _tNewsData* n = Season_GetNewsData();
    if (n == nullptr)
        return v;
    // The league news is a ring: the walk wraps at SEASON_NEWS_SLOTS and stops at the head, the
    // next slot to be written. With 100 slots, say, iFrom 98 and head 1 give slots 98, 99 and 0.
    // An iFrom equal to the head gives nothing, so the result is complete only while fewer items
    // than the ring has slots were written since iFrom.
    for (int i = iFrom; i != n->iNewsHead; i = (i + 1) % SEASON_NEWS_SLOTS)
        v.push_back(n->aLeagueNewsQueue[i]);
    return v;
}

// Marks a place in the news before an action, to be handed to _NewsSince afterwards. The 0
// returned without news data does no harm, as _NewsSince then returns an empty list.
int _NewsHead()
{
    const _tNewsData* n = Season_GetNewsData();
    return n != nullptr ? n->iNewsHead : 0;
}

void _PrintMoves(const std::vector<Season_tNews>& news)
{
    for (const Season_tNews& e : news)
    {
        const char* pszWord = _NewsWord(e.iType);
        if (pszWord == nullptr)
            continue;
        // For coach news iPlayerID holds a coach index and not a player ID, so the kind of news
        // decides which database is asked. A record that isn't found prints as "?".
        const bool bCoach =
            e.iType == Season_kNews_CoachFired || e.iType == Season_kNews_CoachHired;
        const Coach_tDBForm* pCoach = bCoach ? Coach_GetCoachByInx(e.iPlayerID) : nullptr;
        const Stats_tDBForm* pPlayer = bCoach ? nullptr : Stats_GetPlayerByID(e.iPlayerID);
        const char* pszName = pCoach != nullptr    ? pCoach->aGEN_NAME
                              : pPlayer != nullptr ? pPlayer->aGEN_NAME
                                                   : "?";
        std::printf("      %s %s (club %d)\n", pszWord, pszName, e.iTeamInx);
    }
}

struct _tClubTally
{
    int anTried[ManagerAI_kAction_Cnt] = {};
    int anDone[ManagerAI_kAction_Cnt] = {};
    int nDone = 0;
};

// State shared by the calls of _OnAction during one season. iNewsFrom and bOverBefore are a
// snapshot taken before an attempt and are read back when its result arrives; the rest adds up
// over the season.
struct _tWatch
{
    _tClubTally aClubs[SEASON_CLUB_CNT];
    int iNewsFrom = 0;
    bool bOverBefore = false;
    int nTried = 0, nDone = 0, nOverBudget = 0;
};
_tWatch* _pWatch = nullptr;

// Is called twice for each attempt: first with a negative iResult, which only takes the snapshot,
// then with 0 for not done or another value for done, which prints and counts it. _pWatch must be
// set, since it is used without a check.
void _OnAction(int iTeam, int iAction, int iAnger, int iResult)
{
    _tWatch& w = *_pWatch;
    if (iResult < 0)
    {
        w.iNewsFrom = _NewsHead();
        w.bOverBefore = Finance_IsOverBudget(iTeam) != 0;
        return;
    }
    const Season_tDate* d = Season_GetDate();
    const Stats_tTeamDBForm* t = Stats_TeamDB_GetTeam(iTeam);
    const bool bOver = Finance_IsOverBudget(iTeam) != 0;
    // Only an action that was carried out and pushed the club from within its budget to over it
    // counts. A club already over budget that acts again isn't counted a second time.
    const bool bNewlyOver = iResult != 0 && bOver && !w.bOverBefore;
    std::printf("  %2d/%02d club %2d %-24.24s %3d-%-3d anger %4d  %-15s %s%s\n", d->iMonth + 1,
                d->iDay, iTeam, _ClubName(iTeam), t->s16STAT_W, t->s16STAT_L, iAnger,
                _kActionNames[iAction], iResult != 0 ? "done" : "not done",
                bNewlyOver ? ", OVER BUDGET" : "");
    if (iResult != 0)
        _PrintMoves(_NewsSince(w.iNewsFrom));
    ++w.nTried;
    ++w.aClubs[iTeam].anTried[iAction];
    if (iResult != 0)
    {
        ++w.nDone;
        ++w.aClubs[iTeam].anDone[iAction];
        ++w.aClubs[iTeam].nDone;
    }
    w.nOverBudget += bNewlyOver ? 1 : 0;
}

// Checks every club before a game: roster rules, lineups and rotation, again only for a club
// whose players' places changed since its last check.
struct _tRosterWatch
{
    uint32_t auLastHash[SEASON_CLUB_CNT] = {};
    int aiFailed[SEASON_CLUB_CNT] = {};  // 0 sound, 1 roster rules, 2 lineups, 3 rotation
    int aiRule[SEASON_CLUB_CNT] = {};
    int nChecks = 0, nProblems = 0;

    void BeforeGame()
    {
        // The hashes are built afresh in one pass over all players, each mixed into his own club's
        // value. Comparing them with auLastHash lets the costlier checks below run only for clubs
        // whose places changed.
        uint32_t auHash[SEASON_CLUB_CNT];
        for (uint32_t& u : auHash)
            u = 2166136261u;
        _ForEachPlayer(
            [&](Stats_tDBForm* p)
            {
                // The club number indexes auHash, so players who belong to no club, such as free
                // agents, have to be left out here.
                if (!_IsClub(p->s8GEN_TEAMINX))
                    return;
                ColdStart_HashRosterPlaces(p, &auHash[p->s8GEN_TEAMINX]);
            });
        for (int iTeam = 0; iTeam < SEASON_CLUB_CNT; ++iTeam)
        {
            ++nChecks;
            if (auHash[iTeam] != auLastHash[iTeam])
            {
                auLastHash[iTeam] = auHash[iTeam];
                // The checks run in this order and stop at the first failure, so a club has one
                // verdict at a time. The verdict is kept until the club's hash changes.
                aiFailed[iTeam] = !Transactions_IsValidRoster(iTeam)     ? 1
                                  : !Lineup_VerifyLineup(iTeam)          ? 2
                                  : !Lineup_CheckPitchingRotation(iTeam) ? 3
                                                                         : 0;
                // _rosterInfo is shared, so its error is copied at once, while it still belongs to
                // this club. No later check has run in between, because a failed roster rule ends
                // the chain above.
                aiRule[iTeam] = aiFailed[iTeam] == 1 ? _rosterInfo.iError : -1;
            }
            // A kept verdict counts again before every game: one club left unsound for three games
            // adds 3 to nProblems. The counter rises only for a failing club, and only the first
            // ten failures are printed.
            if (aiFailed[iTeam] != 0 && nProblems++ < 10)
                std::printf("  rosters: before a game, club %d fails its %s\n", iTeam,
                            aiFailed[iTeam] == 1   ? _kRuleNames[aiRule[iTeam]]
                            : aiFailed[iTeam] == 2 ? "lineup check"
                                                   : "rotation check");
        }
    }
};

// The deadline's burst, once, as the deadline day's prompt would start it: on the last game day
// not past the deadline (the schedule may rest every club on the deadline day itself).
struct _tDeadline
{
    Season_tDate day = {};
    bool bDay = false;
    bool bDone = false;

    // Finds the latest scheduled date that isn't past _TradeDeadline, without relying on the
    // schedule being sorted. With games on the 28th and 30th and a deadline on the 31st, it picks
    // the 30th. bDay stays false when no date qualifies, and Look then does nothing.
    void FindDay()
    {
        const Season_tSeason* s = Season_GetCurrentSeason();
        for (int i = 0; i < s->iScheduleLength; ++i)
        {
            const Season_tDate& d = s->aSchedule[i].date;
            if (Season_DateKey(d) <= Season_DateKey(_TradeDeadline) &&
                (!bDay || Season_DateKey(d) > Season_DateKey(day)))
            {
                day = d;
                bDay = true;
            }
        }
    }

    // Runs before every game but acts once: bDone is set at the first game of the chosen day, so
    // the day's other games don't start the trades again. Only month and day are compared.
    void Look()
    {
        const Season_tSeason* s = Season_GetCurrentSeason();
        if (bDone || !bDay || s == nullptr || s->todaysDate.iMonth != day.iMonth ||
            s->todaysDate.iDay != day.iDay)
            return;
        bDone = true;
        const int iFrom = _NewsHead();
        // A negative T means that no club was chosen. The line below then shows no record and 0
        // attempts.
        const int T = ManagerAI_HandleTradeDeadline();
        int nMoved = 0;
        for (const Season_tNews& e : _NewsSince(iFrom))
            nMoved += e.iType == Season_kNews_AcquiredTrade ? 1 : 0;
        Stats_tTeamDBForm* t = Stats_TeamDB_GetTeam(T);
        std::printf("deadline: %2d/%02d club %d %s %d-%d, %s, %d attempts, %d players moved\n",
                    day.iMonth + 1, day.iDay, T, _ClubName(T), t != nullptr ? t->s16STAT_W : 0,
                    t != nullptr ? t->s16STAT_L : 0,
                    t != nullptr && Stats_TeamDB_GetWinAverage(t) > 0.55f ? "a winner"
                                                                          : "not a winner",
                    T >= 0 ? 3 : 0, nMoved);
        _PrintMoves(_NewsSince(iFrom));
    }
};

void _PrintLists()
{
    const Season_tSeason* s = Season_GetCurrentSeason();
    std::printf("re-sign lists:\n");
    int nListed = 0, nAttempts = 0, nResigned = 0;
    for (int iTeam = 0; iTeam < SEASON_CLUB_CNT; ++iTeam)
    {
        const int n = s->iNumFreeAgents[iTeam];
        std::printf("  club %2d %-24.24s %2d listed\n", iTeam, _ClubName(iTeam), n);
        // The listed count may exceed the rows the table holds, so the loop is bounded by both.
        // The totals cover the rows read here.
        for (int i = 0; i < n && i < MANAGERAI_RESIGN_ROWS; ++i)
        {
            const Season_tResignPlayer& r = s->aTeamFreeAgents[iTeam][i];
            const Stats_tDBForm* p = Stats_GetPlayerByIndex(r.pStats);
            std::printf("    %-24.24s club %2d contract %d, %d attempts%s\n",
                        p != nullptr ? p->aGEN_NAME : "?", p != nullptr ? p->s8GEN_TEAMINX : -1,
                        p != nullptr ? p->s8GEN_CONTRACT_LENGTH : 0, r.iNumResignAttempts,
                        r.bResigned ? ", re-signed" : "");
            ++nListed;
            nAttempts += r.iNumResignAttempts;
            nResigned += r.bResigned ? 1 : 0;
        }
    }
    std::printf("re-signing: %d listed, %d attempts, %d re-signed\n", nListed, nAttempts,
                nResigned);
}
}  // namespace

// Returns 1 at once without a season. Otherwise it hooks _OnAction into the computer managers,
// plays the season with the deadline and roster checks before each game, then prints the lists,
// the club table and the totals that decide the answer.
int FranchiseRun_GM()
{
    Season_tSeason* s = Season_GetCurrentSeason();
    if (s == nullptr)
        return 1;
    int nManagers = 0;
    for (int i = 0; i < SEASON_CLUB_CNT; ++i)
        nManagers += Coach_GetCoach(i, _kHeadCoach) != nullptr ? 1 : 0;
    std::printf("general managers: coaching %s, finances %s, computer trading %s, deadline %s, "
                "%d clubs with a manager\n",
                Coach_IsCoachingOn() ? "on" : "off", Finance_GetFinanceMode() ? "on" : "off",
                ManagerAI_IsTradingOn() ? "on" : "off", s->choices.bTradeDeadline ? "on" : "off",
                nManagers);
    std::printf("actions:\n");
    static _tWatch watch;
    // The watch is static and keeps its values between calls, so it is cleared first. _pWatch must
    // point to it before _OnAction is registered.
    watch = _tWatch{};
    _pWatch = &watch;
    ManagerAI_SetActionWatch(_OnAction);
    _tRosterWatch rosters;
    _tDeadline deadline;
    deadline.FindDay();
    ColdStart_PlaySeason(
        [&]
        {
            // The deadline comes first, so that rosters changed by its trades are checked before
            // the same game.
            deadline.Look();
            rosters.BeforeGame();
        });
    // The callback is removed before its pointer is cleared, so no action can reach _OnAction with
    // a null _pWatch.
    ManagerAI_SetActionWatch(nullptr);
    _pWatch = nullptr;

    int nUnplayed = 0;
    // A finished baseball game has a winner, so a score of 0-0 marks a game that wasn't played.
    for (int i = 0; i < s->iScheduleLength; ++i)
        nUnplayed += s->aSchedule[i].iVisitingScore == 0 && s->aSchedule[i].iHomeScore == 0 ? 1 : 0;
    if (!deadline.bDone)
        std::printf("deadline: no game day before it\n");
    _PrintLists();

    std::printf("clubs:\n  club                         W   L  fire trade call sign  done anger "
                "payroll budget\n");
    int nMost = 0, nFired = 0, nLow = 0, nHigh = 0, nLowDone = 0, nHighDone = 0;
    for (int iTeam = 0; iTeam < SEASON_CLUB_CNT; ++iTeam)
    {
        Stats_tTeamDBForm* t = Stats_TeamDB_GetTeam(iTeam);
        const _tClubTally& c = watch.aClubs[iTeam];
        std::printf("  %2d %-24.24s %3d %3d  %2d/%-2d %2d/%-2d %2d/%-2d %2d/%-2d %3d %5d %7d %6d\n",
                    iTeam, t->aNAME, t->s16STAT_W, t->s16STAT_L, c.anDone[0], c.anTried[0],
                    c.anDone[1], c.anTried[1], c.anDone[2], c.anTried[2], c.anDone[3], c.anTried[3],
                    c.nDone, t->s8GEN_ANGER, Finance_CalculateTeamPayroll(iTeam),
                    t->s16GEN_EXPECTED_INCOME);
        nMost = c.nDone > nMost ? c.nDone : nMost;
        nFired += c.anDone[ManagerAI_kAction_FireCoach];
        const float fAvg = Stats_TeamDB_GetWinAverage(t);
        // Clubs from .450 to .550 fall in neither group. The averages printed below compare how
        // often losing and winning clubs acted: 6 low clubs with 9 actions done give 1.50.
        if (fAvg < 0.45f)
        {
            ++nLow;
            nLowDone += c.nDone;
        }
        else if (fAvg > 0.55f)
        {
            ++nHigh;
            nHighDone += c.nDone;
        }
    }
    std::printf("general managers: %d games unplayed, %d actions tried, %d carried out, at most "
                "%d by a club, %d managers fired\n",
                nUnplayed, watch.nTried, watch.nDone, nMost, nFired);
    std::printf("general managers: %d clubs below .450 averaging %.2f actions, %d above .550 "
                "averaging %.2f\n",
                nLow, nLow > 0 ? double(nLowDone) / nLow : 0.0, nHigh,
                nHigh > 0 ? double(nHighDone) / nHigh : 0.0);
    std::printf("general managers: %d club checks before games, %d problems, %d actions over "
                "budget\n",
                rosters.nChecks, rosters.nProblems, watch.nOverBudget);
    return nUnplayed == 0 && rosters.nProblems == 0 && watch.nOverBudget == 0 ? 0 : 1;
}
