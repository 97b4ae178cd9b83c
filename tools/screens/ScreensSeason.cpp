// The screens tool's commands for the season pages: the pages' date, a slot's club (every club
// on the news pages), news items with a club's player as subject, and a club's roster checks.

#include "tools/screens/ScreensSeason.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "src/movie/Dialog.h"
#include "src/season/Injury.h"
#include "src/season/Minors.h"
#include "src/season/Scout.h"
#include "src/season/Season.h"
#include "src/season/SeasonDays.h"
#include "src/season/SeasonRecords.h"
#include "src/season/Transactions.h"
#include "src/shell/Lineup.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/StatsViews.h"
#include "src/stats/User.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"

namespace
{

// Drives the season pages from typed commands by changing the live season and player records, then
// prints what came of it. Number words go through atoi, so a word that is no number counts as 0.
// Each bool command answers false when the words are not its own; the lineup, roster and prompt
// commands answer true even when they refuse a club, because they have already printed why. Those
// three reach players through _ClubPlayers, which collects the pointers first, so a command may
// move players between clubs while it walks the list.
int _Int(const std::string& s)
{
    return std::atoi(s.c_str());
}

// The date of month (1-12) and day in the season's year at a time of day, its weekday counted
// from today's.
bool _DateOf(int iMonth, int iDay, int iTime, Season_tDate* pOut)
{
    const Season_tDate* pToday = Season_GetDate();
    // The season is tested before pToday is read below.
    if (Season_GetCurrentSeason() == nullptr || iMonth < 1 || iMonth > 12 || iDay < 1 ||
        iDay > 31 || iTime < 0 || iTime > 2359)
        return false;
    // Starting from a copy of today keeps the year and whatever other fields the date has.
    Season_tDate d = *pToday;
    // Stored months count from 0, so a typed 4 becomes 3.
    d.iMonth = int8_t(iMonth - 1);
    d.iDay = int8_t(iDay);
    d.iTime24 = int16_t(iTime);
    const int iDiff = _dayInYear(&d) - _dayInYear(pToday);
    // A date before today makes the sum negative, and % keeps that sign, hence the second step.
    // With today's weekday 2 and a date ten days earlier, -8 % 7 is -1, plus 7 is 6.
    d.iDayOfWeek = int8_t(((pToday->iDayOfWeek + iDiff) % 7 + 7) % 7);
    *pOut = d;
    return true;
}

}  // namespace

bool ScreensSeason_Stats(const std::vector<std::string>& a)
{
    const std::string sub = a.size() > 1 ? a[1] : "";
    if (sub == "date" && (a.size() == 4 || a.size() == 5))
    {
        Season_tDate d;
        if (!_DateOf(_Int(a[2]), _Int(a[3]), a.size() == 5 ? _Int(a[4]) : 0, &d))
            return false;
        // All four slots get the date, the same 0 to 3 that the team command accepts.
        for (int i = 0; i < 4; ++i)
            StDisp_SetDate(i, &d);
        return true;
    }
    // A club of a slot: 0-29, or 33 for every club on the news pages.
    if (sub == "team" && a.size() == 4 && _Int(a[2]) >= 0 && _Int(a[2]) < 4 &&
        ((_Int(a[3]) >= 0 && _Int(a[3]) < 30) || _Int(a[3]) == SEASON_NEWS_ALL_TEAMS))
    {
        StDisp_SetTeam(_Int(a[2]), _Int(a[3]));
        return true;
    }
    return false;
}

bool ScreensSeason_News(const std::vector<std::string>& a)
{
    // season news KIND FIGURE CLUB: the club's first active major leaguer is the subject.
    if (a.size() != 5 || a[1] != "news" || _Int(a[4]) < 0 || _Int(a[4]) >= 30)
        return false;
    // The search takes its club from this access value, not from an argument, so it has to be set
    // before Stats_FindNextPlayer runs.
    Stats_SetAccessValueByKey(SearchCriteria_MajorsOnTeam, Stats_kPlayer_Team_Key,
                              uint32_t(_Int(a[4])));
    Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_MajorsOnTeam, 0);
    if (pp == nullptr || *pp == nullptr)
        return false;
    Season_AddToNewsLog(static_cast<Season_tNewsType>(_Int(a[2])), Season_GetDate(), *pp,
                        _Int(a[3]));
    return true;
}

void ScreensSeason_Teams()
{
    const Season_tSeason* s = Season_GetCurrentSeason();
    if (s == nullptr)
    {
        std::printf("season: none\n");
        return;
    }
    const Season_tSeasonChoices& c = s->choices;
    std::printf("season: %d humans, %d games a club, draft %d, fictional %d, injuries %d, "
                "playoffs %d\n",
                c.iPlayerCnt, s->iGameCnt, c.iFantasyDraft, c.bFictionalLeague, c.bInjuries,
                c.iPlayoffFormat);
    // The club count bounds the loop as well, so a larger player count cannot carry it further.
    for (int i = 0; i < c.iPlayerCnt && i < SEASON_CLUB_CNT; ++i)
    {
        const Tourney_tTeamUserPair& e = s->aTeamList[i];
        const Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(e.iTeamInx);
        const User_tDBForm* pUser = User_GetUserByInx(e.iUserInx);
        // The precision from strnlen keeps printf inside a name field that is filled to its last
        // byte without a terminator. A null club or user prints as an empty name.
        std::printf("player %d: club %d %.*s, user %d %.*s\n", i + 1, e.iTeamInx,
                    pTeam != nullptr ? int(strnlen(pTeam->aNAME, sizeof(pTeam->aNAME))) : 0,
                    pTeam != nullptr ? pTeam->aNAME : "", e.iUserInx,
                    pUser != nullptr ? int(strnlen(pUser->aGEN_NAME, sizeof(pUser->aGEN_NAME))) : 0,
                    pUser != nullptr ? pUser->aGEN_NAME : "");
    }
    int n = 0;
    // A null start begins the walk, and handing back the last result continues it. The walk ends
    // after three names or when the view runs out.
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_AllSearchCriteria, 0);
         pp != nullptr && n < 3; pp = Stats_FindNextPlayer(pp, SearchCriteria_AllSearchCriteria, 0))
        std::printf("league player %d: %.*s\n", ++n,
                    int(strnlen((*pp)->aGEN_NAME, sizeof((*pp)->aGEN_NAME))), (*pp)->aGEN_NAME);
}

namespace
{

// The club's players in the view's order.
std::vector<Stats_tDBForm*> _ClubPlayers(int iTeam)
{
    std::vector<Stats_tDBForm*> v;
    // The whole view is walked on every call, and the result reflects club numbers as they stand
    // at that moment.
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_AllSearchCriteria, 0);
         pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_AllSearchCriteria, 0))
        if ((*pp)->s8GEN_TEAMINX == iTeam)
            v.push_back(*pp);
    return v;
}

}  // namespace

namespace
{

// The club's batting order against right-handers without the designated hitter, by slot.
void _PrintSlots(int iTeam)
{
    std::printf("club %d against right-handers:", iTeam);
    // Batters come out in view order, not batting order, so each is printed with its slot number;
    // a doubled slot shows as the same number twice.
    for (Stats_tDBForm* p : _ClubPlayers(iTeam))
        if (p->s8GEN_LEAGUE_DESIGNATION == 1 && p->s8HITTING_LINEUP_VS_RHP > 0)
            std::printf(" %d:%.*s", p->s8HITTING_LINEUP_VS_RHP,
                        int(strnlen(p->aGEN_NAME, sizeof(p->aGEN_NAME))), p->aGEN_NAME);
    std::printf("\n");
}

}  // namespace

bool ScreensSeason_Lineups(const std::vector<std::string>& a)
{
    // Only majors takes a fourth word, the wanted count; double and slots need exactly three.
    const bool bMajors = a.size() == 4 && a[1] == "majors";
    if (!bMajors && (a.size() != 3 || (a[1] != "double" && a[1] != "slots")))
        return false;
    const int iTeam = _Int(a[2]);
    if (iTeam < 0 || iTeam >= SEASON_CLUB_CNT || Season_GetCurrentSeason() == nullptr)
    {
        std::printf("season %s: no such club\n", a[1].c_str());
        return true;
    }
    if (a[1] == "double")
    {
        // The second batter of each variant's order takes the first's slot.
        Stats_tDBForm* apFirst[4] = {};
        // One pair per order is enough: once its flag is set, later batters of that order keep
        // their slots.
        bool abDone[4] = {};
        for (Stats_tDBForm* p : _ClubPlayers(iTeam))
        {
            if (p->s8GEN_LEAGUE_DESIGNATION != 1)
                continue;
            // The four addresses must stand in the same sequence as in aFirst below, since v picks
            // from both.
            int8_t* aSlots[4] = {&p->s8HITTING_LINEUP_VS_LHP, &p->s8HITTING_LINEUP_VS_LHP_DH,
                                 &p->s8HITTING_LINEUP_VS_RHP, &p->s8HITTING_LINEUP_VS_RHP_DH};
            for (int v = 0; v < 4; ++v)
            {
                // A slot of 0 or less means the player is not in that order.
                if (*aSlots[v] <= 0 || abDone[v])
                    continue;
                if (apFirst[v] == nullptr)
                {
                    apFirst[v] = p;
                    continue;
                }
                int8_t* aFirst[4] = {
                    &apFirst[v]->s8HITTING_LINEUP_VS_LHP, &apFirst[v]->s8HITTING_LINEUP_VS_LHP_DH,
                    &apFirst[v]->s8HITTING_LINEUP_VS_RHP, &apFirst[v]->s8HITTING_LINEUP_VS_RHP_DH};
                *aSlots[v] = *aFirst[v];
                // With slots 4, 7 and 2 in view order, the result is 4, 4 and 2: slot 4 is doubled
                // and slot 7 has nobody.
                abDone[v] = true;
            }
        }
    }
    if (bMajors)
    {
        // Other clubs' minor leaguers join the club's major roster until it has N major
        // leaguers; its own minor leaguers stay for the screen to promote.
        const int nWanted = _Int(a[3]);
        // The club's present major leaguers count towards N, so a club already at or above N gains
        // nobody, and nobody is taken away.
        int nMajors = 0;
        for (Stats_tDBForm* p : _ClubPlayers(iTeam))
            nMajors += p->s8GEN_LEAGUE_DESIGNATION == 1 ? 1 : 0;
        // The other clubs are visited in a ring: for club 5 the walk starts at 6, wraps round to 0
        // and ends after 4, never reaching club 5 itself.
        for (int iOther = (iTeam + 1) % SEASON_CLUB_CNT; iOther != iTeam && nMajors < nWanted;
             iOther = (iOther + 1) % SEASON_CLUB_CNT)
            for (Stats_tDBForm* p : _ClubPlayers(iOther))
                if (nMajors < nWanted && p->s8GEN_LEAGUE_DESIGNATION == 0)
                {
                    // Club and level change together, so the player leaves the old club's lists
                    // and counts as a major leaguer here at once.
                    p->s8GEN_TEAMINX = int8_t(iTeam);
                    p->s8GEN_LEAGUE_DESIGNATION = 1;
                    ++nMajors;
                }
        // The count printed can be below N when the other clubs run out of minor leaguers.
        std::printf("club %d: %d major leaguers\n", iTeam, nMajors);
        return true;
    }
    // Both double and slots end here, so double shows the order after its change.
    _PrintSlots(iTeam);
    return true;
}

bool ScreensSeason_Roster(const std::vector<std::string>& a)
{
    if (a.size() != 3 || (a[1] != "roster" && a[1] != "break"))
        return false;
    const int iTeam = _Int(a[2]);
    if (iTeam < 0 || iTeam >= SEASON_CLUB_CNT || Season_GetCurrentSeason() == nullptr)
    {
        std::printf("season %s: no such club\n", a[1].c_str());
        return true;
    }
    if (a[1] == "break")
    {
        // The counter is raised last in the condition, so only major league pitchers are counted.
        // The first eight in view order stay; of eleven, the last three are sent down.
        int nKept = 0;
        for (Stats_tDBForm* p : _ClubPlayers(iTeam))
            if (p->s8GEN_LEAGUE_DESIGNATION == 1 && p->s8GEN_POSITION == 1 && ++nKept > 8)
                Minors_Demote(p, 0);
    }
    // Counted after any demotions, from a fresh list, so break reports the roster it has just
    // made.
    int nPitchers = 0;
    int nHitters = 0;
    for (Stats_tDBForm* p : _ClubPlayers(iTeam))
        if (p->s8GEN_LEAGUE_DESIGNATION == 1)
            ++(p->s8GEN_POSITION == 1 ? nPitchers : nHitters);
    // Each failed check adds its word after the semicolon; a club that passes all four prints
    // nothing there.
    std::printf("club %d: %d pitchers, %d others;%s%s%s%s\n", iTeam, nPitchers, nHitters,
                Transactions_IsValidRoster(iTeam) ? "" : " roster",
                Transactions_IsMinorsValid(iTeam) ? "" : " minors",
                Lineup_VerifyLineup(iTeam) ? "" : " lineup",
                Lineup_CheckPitchingRotation(iTeam) ? "" : " rotation");
    return true;
}

bool ScreensSeason_Prompts(const std::vector<std::string>& a)
{
    if (a.size() == 4 && a[1] == "hurt")
    {
        const int iTeam = _Int(a[2]), iDays = _Int(a[3]);
        // The limit of 120 days also keeps the value within the int8_t it is stored in, which ends
        // at 127.
        if (iTeam < 0 || iTeam >= SEASON_CLUB_CNT || iDays < 0 || iDays > 120 ||
            Season_GetCurrentSeason() == nullptr)
        {
            std::printf("season hurt: no such club or length\n");
            return true;
        }
        // The first match ends the command, so one player at most is hurt. Pitchers are passed
        // over, as is anyone with injury time or time left on the list.
        for (Stats_tDBForm* p : _ClubPlayers(iTeam))
            if (p->s8GEN_LEAGUE_DESIGNATION == 1 && p->s8GEN_POSITION != 1 &&
                p->s8GEN_TIME_INJURED == 0 && p->s8GEN_TIME_LEFT_ON_DL == 0)
            {
                // As a simulated game's injury does: the player named, the warning queued.
                p->s8GEN_TIME_INJURED = int8_t(iDays);
                p->s8GEN_INJURY_TYPE = 0;
                Injury_SetPlayer(p);
                Season_QueueInjuryWarning(iTeam);
                std::printf("season hurt: %.*s for %d days\n",
                            int(strnlen(p->aGEN_NAME, sizeof(p->aGEN_NAME))), p->aGEN_NAME, iDays);
                return true;
            }
        std::printf("season hurt: nobody to hurt\n");
        return true;
    }
    if (a.size() == 2 && a[1] == "prospect")
    {
        // The scout's find as the search makes it: the first free-agent pitcher, young and
        // promising, under a name of his own.
        for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_AllFreeAgents, 0);
             pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_AllFreeAgents, 0))
            if ((*pp)->s8GEN_POSITION == 1)
            {
                // pStats points at the free agent's own record while tStats holds a copy. The
                // edits below go to the copy, so this command leaves the database record as it
                // was.
                _SpecialPlayerGuru.pStats = *pp;
                _SpecialPlayerGuru.tStats = **pp;
                Stats_tDBForm& t = _SpecialPlayerGuru.tStats;
                // The field is cleared first because snprintf stops at its terminator and would
                // leave the tail of a longer old name behind it.
                std::memset(t.aGEN_NAME, 0, sizeof(t.aGEN_NAME));
                std::snprintf(t.aGEN_NAME, sizeof(t.aGEN_NAME), "%s", "Tobias Wrenfield");
                t.s8GEN_AGE = 19;
                t.s8GEN_RATING = 74;
                t.cPITCH_SUGGESTED_ROLE = 'S';
                t.s8GEN_POTENTIAL = 11;
                // The dialog starts only once the prospect's record is complete; the answer goes
                // to the callback.
                dialog_Start(dmvsym_TradeVerify_Dialog, dmvsym_dialog_choice,
                             _AddProspect_DialogCallback);
                return true;
            }
        std::printf("season prospect: no free-agent pitcher\n");
        return true;
    }
    return false;
}
