// The sample league's schedules (see Schedule.h).

#include "tools/mkdisc/season/Schedule.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace
{
constexpr int _kClubs = SEASON_CLUB_CNT;
// February has 28 days, so day numbers are those of a common year.
constexpr int _aDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Rounds and series length of each member: every club plays every round, so the rounds must be
// even in number for the home games to split evenly.
struct _tShape
{
    int iGameCnt;
    int iRounds;
    int iLength;
};
// Rounds times series length must give the games per club, as in 40 x 3 = 120.
constexpr std::array<_tShape, SEASON_LENGTH_CNT> _aShapes = {{
    {10, 10, 1},
    {20, 10, 2},
    {40, 20, 2},
    {80, 40, 2},
    {120, 40, 3},
    {162, MKSCHEDULE_ROUNDS_162, 3},
}};
static_assert(MKSCHEDULE_ROUNDS_162 * 3 == 162);

struct _tSeries
{
    int iRound;
    // Until _Orient runs, a is simply the lower club index; iVisit and iHome stay -1.
    int a, b;  // the two clubs; oriented later
    int iVisit = -1, iHome = -1;
};

// A small deterministic generator for tie-breaks, independent of the game's own.
struct _tLcg
{
    // The fixed seed makes the tie-breaks, and so the whole schedule, repeat exactly for the same
    // clubs and length.
    uint32_t u = 0x2003u;
    uint32_t Next()
    {
        u = u * 1664525u + 1013904223u;
        return u >> 8;
    }
};

// Working state of the round matching. aPartner is symmetric: when x has partner y in round r, y
// has x. aMet and aDivSeries count the rounds matched within the leagues and steer the later ones;
// the interleague rounds are not added to them.
struct _tBuilder
{
    const std::vector<Stats_tTeamDBForm>& teams;
    int iRounds;
    std::vector<int> aLeague[2];                     // 0 'N', 1 'A'
    std::vector<std::array<int, _kClubs>> aPartner;  // per round, -1 unknown
    std::array<std::array<int, _kClubs>, _kClubs> aMet{};
    std::array<int, _kClubs> aDivSeries{};
    _tLcg lcg;

    bool SameDivision(int x, int y) const
    {
        return teams[x].aDIVISION[0] == teams[y].aDIVISION[0] &&
               teams[x].aDIVISION[1] == teams[y].aDIVISION[1];
    }

    bool Excluded(int r, int x, int y) const
    {
        // True if x and y also meet in the round before or after. The later round matters because
        // the interleague rounds are filled in first, and they can pair clubs of the same league.
        // An unknown partner of -1 never equals a club.
        return (r > 0 && aPartner[r - 1][x] == y) || (r + 1 < iRounds && aPartner[r + 1][x] == y);
    }

    // Perfect matching of the league's clubs for round r by depth-first search: clubs behind
    // their division target look at division rivals first; then the least-met opponents.
    bool Match(int r, const std::vector<int>& clubs, float fDivTarget, bool bStrict)
    {
        // Takes the first club without a partner. If there is none, the matching is complete and
        // the recursion unwinds with success.
        int u = -1;
        for (int c : clubs)
        {
            if (aPartner[r][c] < 0)
            {
                u = c;
                break;
            }
        }
        if (u < 0)
            return true;
        std::vector<std::pair<uint64_t, int>> cands;
        const bool bWantDiv = static_cast<float>(aDivSeries[u]) < fDivTarget;
        for (int v : clubs)
        {
            if (v == u || aPartner[r][v] >= 0 || (bStrict && Excluded(r, u, v)))
                continue;
            // The sort key ranks by three fields: bit 40 is 0 for the wanted kind of opponent,
            // bits 24 and up hold the earlier meetings, and the low 24 bits are random. A wanted
            // rival met three times therefore still comes before an unwanted club never met.
            const uint64_t div = SameDivision(u, v) == bWantDiv ? 0 : 1;
            cands.push_back(
                {(div << 40) | (uint64_t(aMet[u][v]) << 24) | (lcg.Next() & 0xFFFFFF), v});
        }
        std::sort(cands.begin(), cands.end());
        for (const auto& c : cands)
        {
            const int v = c.second;
            aPartner[r][u] = v;
            aPartner[r][v] = u;
            if (Match(r, clubs, fDivTarget, bStrict))
                return true;
            // Undoing the pair restores the round for the next candidate. A failed search thus
            // leaves no trace, which lets the caller try again with bStrict off.
            aPartner[r][u] = -1;
            aPartner[r][v] = -1;
        }
        return false;
    }
};

Season_tDate _DateOfDay(int iDayOfYear)  // 1 = January 1
{
    Season_tDate d = {};
    int iLeft = iDayOfYear;
    int m = 0;
    // Months count from 0. Day 90 loses 31 and then 28, leaving 31 in month 2: March 31. Its
    // weekday is (3 + 90 - 1) % 7 = 1, a Monday.
    while (m < 11 && iLeft > _aDaysInMonth[m])
    {
        iLeft -= _aDaysInMonth[m];
        ++m;
    }
    d.iMonth = static_cast<int8_t>(m);
    d.iDay = static_cast<int8_t>(iLeft);
    d.iYear = 1;
    d.iDayOfWeek = static_cast<int8_t>((MKSCHEDULE_JAN1_WEEKDAY + iDayOfYear - 1) % 7);
    return d;
}

// Hours to add to a club's local time, in the hundreds of a 24-hour clock number: 1905 in zone 'P'
// becomes 2205. The latest start used here stays below 2400, so the date never has to change.
int _ZoneOffset(uint8_t cZone)
{
    switch (cZone)
    {
    case 'C': return 100;
    case 'M': return 200;
    case 'P': return 300;
    default: return 0;
    }
}

// Orients every series along an Euler circuit of the season's multigraph: each club has an even
// number of series, so each ends at home exactly as often as it leaves.
void _Orient(std::vector<_tSeries>* pSeries)
{
    // Each series is an edge listed under both of its clubs, hence the used flags: the second
    // listing must be skipped once the series has been walked.
    std::vector<std::vector<int>> adj(_kClubs);
    for (int e = 0; e < int(pSeries->size()); ++e)
    {
        adj[(*pSeries)[e].a].push_back(e);
        adj[(*pSeries)[e].b].push_back(e);
    }
    std::vector<bool> used(pSeries->size(), false);
    std::vector<size_t> next(_kClubs, 0);
    for (int start = 0; start < _kClubs; ++start)
    {
        std::vector<int> stack = {start};
        while (!stack.empty())
        {
            const int v = stack.back();
            while (next[v] < adj[v].size() && used[adj[v][next[v]]])
                ++next[v];
            // A club with no series left is popped, and the walk resumes from the club before it.
            // Since every club has an even number of series, a walk can get stuck only at the club
            // where it began, so each detour is a closed loop and keeps arrivals and departures
            // equal.
            if (next[v] == adj[v].size())
            {
                stack.pop_back();
                continue;
            }
            const int e = adj[v][next[v]];
            used[e] = true;
            _tSeries& s = (*pSeries)[e];
            const int w = s.a == v ? s.b : s.a;
            // The walk leaves v and arrives at w, so v travels and w is at home. With 54 rounds
            // each club gets 27 series of each kind.
            s.iVisit = v;
            s.iHome = w;
            stack.push_back(w);
        }
    }
}
}  // namespace

std::vector<Season_tMatchup> MkSchedule_Build(const std::vector<Stats_tTeamDBForm>& teams,
                                              int iGameCnt)
{
    std::vector<Season_tMatchup> games;
    const auto shape = std::find_if(_aShapes.begin(), _aShapes.end(),
                                    [&](const _tShape& s) { return s.iGameCnt == iGameCnt; });
    // An unknown length or fewer than 30 clubs gives an empty list, as do the other failures
    // below.
    if (shape == _aShapes.end() || teams.size() < size_t(_kClubs))
        return games;
    const int R = shape->iRounds, L = shape->iLength;
    // Scales the 162-game figures to the number of rounds. For R = 20, 20 x 6 / 54 = 2.2 gives 2
    // interleague rounds, 20 x 17 / 54 = 6.3 gives 6 off days, and 20 x 0.57 = 11.4 gives a break
    // after round index 10.
    const int nInter = static_cast<int>(
        std::lround(R * double(MKSCHEDULE_INTERLEAGUE_ROUNDS_162) / MKSCHEDULE_ROUNDS_162));
    const int nOff =
        static_cast<int>(std::lround(R * double(MKSCHEDULE_OFF_DAYS_162) / MKSCHEDULE_ROUNDS_162));
    const int iBreakAfter = static_cast<int>(std::lround(R * MKSCHEDULE_ALLSTAR_SHARE)) - 1;

    _tBuilder b{teams, R, {}, {}, {}, {}, {}};
    for (int c = 0; c < _kClubs; ++c)
        b.aLeague[teams[c].aDIVISION[0] == 'N' ? 0 : 1].push_back(c);
    std::array<int, _kClubs> none;
    none.fill(-1);
    b.aPartner.assign(R, none);
    std::vector<int>& nl = b.aLeague[0];
    std::vector<int>& al = b.aLeague[1];
    // The pairing below needs league 'N' to be at least as large as the other, and both leagues to
    // be even so that everyone finds a partner. Sizes 16 and 14 pass; 15 and 15 do not.
    if (nl.size() < al.size() || (nl.size() - al.size()) % 2 != 0 || al.size() % 2 != 0)
        return games;

    // Interleague rounds before the break: each club of the smaller league meets a club of the
    // larger one, shifted two places a round; the larger league's clubs left over meet each other.
    const int iInterStart = std::max(0, iBreakAfter - nInter - R / 10);
    for (int k = 0; k < nInter; ++k)
    {
        const int r = iInterStart + k;
        // With leagues of 16 and 14, round k = 0 leaves the last two clubs of the larger league
        // over, k = 1 the first two, and k = 2 the next two, so the leftover pair changes as well.
        const int iShift = (2 * k) % int(nl.size());
        for (size_t a = 0; a < al.size(); ++a)
        {
            const int x = al[a], y = nl[(a + size_t(iShift)) % nl.size()];
            b.aPartner[r][x] = y;
            b.aPartner[r][y] = x;
        }
        int iLeft = -1;
        for (int c : nl)
        {
            if (b.aPartner[r][c] >= 0)
                continue;
            if (iLeft < 0)
                iLeft = c;
            else
            {
                b.aPartner[r][c] = iLeft;
                b.aPartner[r][iLeft] = c;
                iLeft = -1;
            }
        }
    }

    // The other rounds within each league.
    const float fDivTarget = float(MKSCHEDULE_DIVISION_SERIES_162) /
                             float(MKSCHEDULE_ROUNDS_162 - MKSCHEDULE_INTERLEAGUE_ROUNDS_162);
    int iIntra = 0;
    for (int r = 0; r < R; ++r)
    {
        if (r >= iInterStart && r < iInterStart + nInter)
            continue;
        ++iIntra;
        for (const std::vector<int>& league : b.aLeague)
        {
            // The target grows by 22 / 48, about 0.46, for each round within the league. After
            // three such rounds it is 1.375, so a club with one division series still wants
            // another and a club with two does not.
            const float fTarget = fDivTarget * float(iIntra);
            // The first try forbids meeting the same club in adjacent rounds; the second allows it
            // rather than give up the schedule.
            if (!b.Match(r, league, fTarget, true) && !b.Match(r, league, fTarget, false))
                return {};
        }
        for (int c = 0; c < _kClubs; ++c)
        {
            const int v = b.aPartner[r][c];
            ++b.aMet[c][v];
            b.aDivSeries[c] += b.SameDivision(c, v) ? 1 : 0;
        }
    }

    std::vector<_tSeries> series;
    for (int r = 0; r < R; ++r)
        for (int c = 0; c < _kClubs; ++c)
            if (c < b.aPartner[r][c])
                series.push_back({r, c, b.aPartner[r][c]});
    _Orient(&series);

    // Calendar: each round fills L consecutive days; off days follow evenly spaced rounds and
    // the All-Star break (off day, game, off day) follows round iBreakAfter.
    std::vector<int> aDayAfterRound(R, 0);  // extra days after each round
    aDayAfterRound[iBreakAfter] = 3;
    for (int i = 0; i < nOff; ++i)
    {
        // Spreads the off days over the rounds and moves on from a taken gap. For R = 20 the
        // fourth lands on 4 x 19 / 7 = 10, where the break already is, and goes to 11. One that
        // reaches the last round is dropped, as no round follows it.
        int g = static_cast<int>((int64_t(i) + 1) * (R - 1) / (nOff + 1));
        while (g < R - 1 && aDayAfterRound[g] != 0)
            ++g;
        if (g < R - 1)
            aDayAfterRound[g] = 1;
    }
    std::vector<int> aRoundStart(R);
    int iDay = 0;
    for (int m = 0; m < MKSCHEDULE_OPENING_MONTH; ++m)
        iDay += _aDaysInMonth[m];
    iDay += MKSCHEDULE_OPENING_DAY;
    int iAllStarDay = 0;
    for (int r = 0; r < R; ++r)
    {
        aRoundStart[r] = iDay;
        iDay += L;
        // iDay is now the first free day after the round, so the next one is the middle of the
        // three break days. In the 162-game schedule the break covers days 193 to 195, with the
        // game on day 194, July 13.
        if (r == iBreakAfter)
            iAllStarDay = iDay + 1;
        iDay += aDayAfterRound[r];
    }

    for (const _tSeries& s : series)
    {
        for (int j = 0; j < L; ++j)
        {
            Season_tMatchup m = {};
            m.date = _DateOfDay(aRoundStart[s.iRound] + j);
            const bool bWeekend = m.date.iDayOfWeek == 0 || m.date.iDayOfWeek == 6;
            // The last game of a series starts early. With one-game series every game is the last,
            // so the 10-game schedule has day games throughout.
            const int iLocal =
                (bWeekend || j == L - 1) ? MKSCHEDULE_DAY_START : MKSCHEDULE_NIGHT_START;
            m.date.iTime24 =
                static_cast<int16_t>(iLocal + _ZoneOffset(teams[size_t(s.iHome)].cTIME_ZONE));
            m.iVisitTeam = static_cast<uint8_t>(s.iVisit);
            m.iHomeTeam = static_cast<uint8_t>(s.iHome);
            games.push_back(m);
        }
    }
    Season_tMatchup allStar = {};
    allStar.date = _DateOfDay(iAllStarDay);
    allStar.date.iTime24 = MKSCHEDULE_ALLSTAR_START;
    allStar.iVisitTeam = 30;
    allStar.iHomeTeam = 31;
    games.push_back(allStar);
    // Games with equal keys keep the order in which they were made, so the result does not depend
    // on the sort's implementation.
    std::stable_sort(games.begin(), games.end(),
                     [](const Season_tMatchup& x, const Season_tMatchup& y)
                     { return Season_DateKey(x.date) < Season_DateKey(y.date); });
    return games;
}

std::vector<uint8_t> MkSchedule_File(const std::vector<Season_tMatchup>& games)
{
    // The buffer starts zeroed, which leaves header bytes 8 to 15 at 0. Records are written byte
    // by byte, so padding in Season_tMatchup cannot reach the file.
    std::vector<uint8_t> out(16 + 10 * games.size(), 0);
    auto put32 = [&](size_t at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            out[at + size_t(i)] = uint8_t(v >> (8 * i));
    };
    put32(0, 1);  // file type, not examined by the game
    put32(4, uint32_t(games.size()));
    for (size_t i = 0; i < games.size(); ++i)
    {
        const Season_tMatchup& m = games[i];
        uint8_t* r = out.data() + 16 + 10 * i;
        r[0] = uint8_t(m.date.iDayOfWeek);
        r[1] = uint8_t(m.date.iMonth);
        r[2] = uint8_t(m.date.iDay);
        r[3] = uint8_t(m.date.iYear);
        r[4] = uint8_t(uint16_t(m.date.iTime24) & 0xFF);
        r[5] = uint8_t(uint16_t(m.date.iTime24) >> 8);
        r[6] = uint8_t(m.iVisitingScore);
        r[7] = uint8_t(m.iHomeScore);
        r[8] = m.iVisitTeam;
        r[9] = m.iHomeTeam;
    }
    return out;
}
