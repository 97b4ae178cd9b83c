// The real-life career seasons of "STATS\CARSTATS.BIN": every sample player older than 23 gets
// one invented season a year from the season before the game's back to the year he was 22.

#include <algorithm>

#include "tools/mkdisc/disc/RecordFile.h"
#include "tools/mkdisc/league/League.h"

namespace
{
constexpr uint32_t MKLEAGUE_ID_CAREER = 0x52524143;  // "CARR"

// The program's own generator form, seeded per player so his seasons do not depend on others'.
struct _tCareerRand
{
    // Advances on each draw, so the order of draws is part of the output: an added or removed draw
    // changes what follows for that player.
    uint64_t nState;

    // Returns lo to hi, both included; hi must not be below lo. The value comes from the upper
    // half of the state because the low bits of such a generator repeat after short periods.
    int Range(int lo, int hi)
    {
        nState = nState * 0x5851F42D4C957F2DULL + 1;
        const auto n = static_cast<uint32_t>((nState >> 32) & 0x7FFFFFFF);
        return lo + static_cast<int>(n % static_cast<uint32_t>(hi - lo + 1));
    }
};

int16_t _S16(int v)
{
    return static_cast<int16_t>(v);
}

// Clamps where _S16 simply casts, since an int8_t holds no more than 127.
int8_t _S8(int v)
{
    return static_cast<int8_t>(std::clamp(v, 0, 127));
}

// Draws at-bats first and derives the other counts from them, so that the line agrees with itself.
Stats_tCareerBatterDBForm _BattingSeason(_tCareerRand& r, int16_t s16ID, int iYear, int iTeam)
{
    Stats_tCareerBatterDBForm b = {};
    b.s16GENERAL_ID = s16ID;
    b.s16YEAR = _S16(iYear);
    b.s8TEAM = static_cast<int8_t>(iTeam);
    // The hit limits below round inward: 80 at-bats allow 16 to 26 hits, .200 to .325.
    const int iAB = r.Range(80, 650);
    // Hits picked so the average itself falls in .200-.330.
    const int iHits = r.Range((iAB * 200 + 999) / 1000, iAB * 330 / 1000);
    // The draw is for a full 650 at-bats and scales down: 40 drawn over 325 at-bats becomes 20.
    // The cap at a third of the hits leaves room for doubles (at most 24 %) and triples (at most 5
    // %), so singles cannot go negative.
    const int iHR = std::min(r.Range(0, 50) * iAB / 650, iHits / 3);
    const int iDoubles = std::min(iHits * r.Range(12, 24) / 100, iHits - iHR);
    const int iTriples = std::min(iHits * r.Range(0, 5) / 100, iHits - iHR - iDoubles);
    b.s16GAMES = _S16(std::min(162, iAB / 4 + r.Range(5, 20)));
    b.s16ATBATS = _S16(iAB);
    b.s16HITS = _S16(iHits);
    b.s8DOUBLES = _S8(iDoubles);
    b.s8TRIPLES = _S8(iTriples);
    b.s8HOME_RUNS = _S8(iHR);
    // Runs cannot fall below home runs, which are at most a third of the hits, while at least 35 %
    // of the hits count here.
    b.s16RUNS = _S16(iHits * r.Range(35, 60) / 100 + iHR / 2);
    b.s16RBI = _S16(iHits * r.Range(30, 55) / 100 + iHR);
    b.s16BB = _S16(iAB * r.Range(5, 14) / 100);
    b.s16SO = _S16(iAB * r.Range(10, 25) / 100);
    b.s16SB = _S16(r.Range(0, iAB / 20));
    return b;
}

Stats_tCareerPitcherDBForm _PitchingSeason(_tCareerRand& r, int16_t s16ID, int iYear, int iTeam)
{
    Stats_tCareerPitcherDBForm p = {};
    p.s16GENERAL_ID = s16ID;
    p.s16YEAR = _S16(iYear);
    p.s8TEAM = static_cast<int8_t>(iTeam);
    const int iIP = r.Range(20, 250);
    // Innings alone decide the role, not the player's record. From 110 up he is a starter, with
    // more decisions per inning, possible complete games and no saves.
    const bool bStarter = iIP >= 110;
    const int iDecisions = bStarter ? iIP / 8 : iIP / 15;
    const int iWins = std::min(22, iDecisions * r.Range(35, 65) / 100);
    // Stored in thirds of an inning, so 20 innings become 60. For those 20 the draw below gives 6
    // to 13 earned runs, averages of 2.70 to 5.85.
    p.s16IP_X3 = _S16(iIP * 3);
    // Earned runs picked so the average itself falls in 2.50-6.00.
    p.s16ER = _S16(r.Range((250 * iIP + 899) / 900, 600 * iIP / 900));
    p.s8WINS = _S8(iWins);
    p.s8LOSES = _S8(iDecisions - iWins);
    p.s8GAMES = _S8(bStarter ? iIP / 6 + r.Range(0, 3) : iIP + r.Range(0, 10));
    p.s8CG = _S8(bStarter ? r.Range(0, iIP / 60) : 0);
    // Shutouts are complete games, hence the cap.
    p.s8SHO = _S8(std::min<int>(p.s8CG, r.Range(0, 2)));
    p.s8SV = _S8(bStarter ? 0 : r.Range(0, 40));
    p.s16HITS = _S16(iIP * r.Range(80, 110) / 100);
    p.s16BB = _S16(iIP * r.Range(25, 45) / 100);
    p.s16SO = _S16(iIP * r.Range(50, 110) / 100);
    return p;
}
}  // namespace

void MkLeague_CareerSeasons(const MkLeague_tLeague& league,
                            std::vector<Stats_tCareerBatterDBForm>* pBatting,
                            std::vector<Stats_tCareerPitcherDBForm>* pPitching)
{
    pBatting->clear();
    pPitching->clear();
    // Points into league.aPlayers, so sorting moves no player records and the league's own order
    // stays as it was.
    std::vector<const Stats_tDBForm*> players;
    for (const Stats_tDBForm& p : league.aPlayers)
        if (p.s8GEN_TEAMINX != -2 && p.s8GEN_AGE > 23)
            players.push_back(&p);
    std::sort(players.begin(), players.end(),
              [](const Stats_tDBForm* a, const Stats_tDBForm* b)
              { return a->s16GENERAL_ID < b->s16GENERAL_ID; });
    for (const Stats_tDBForm* p : players)
    {
        // Uses the default seed, not the one the league was made from; only the id sets a player's
        // sequence apart.
        _tCareerRand r = {uint64_t(MKLEAGUE_DEFAULT_SEED) * 7919u + uint64_t(p->s16GENERAL_ID)};
        // Age 24 gives two seasons, 2000 and 2001. The age filter above keeps this at 2 or more.
        const int nSeasons = std::min(p->s8GEN_AGE - 22, MKLEAGUE_CAREER_MAX_SEASONS);
        // Free agents, prospects and the further sides have no club index below 30, so their
        // latest club is drawn.
        int iTeam = p->s8GEN_TEAMINX >= 0 && p->s8GEN_TEAMINX < MKLEAGUE_CLUB_CNT
                        ? p->s8GEN_TEAMINX
                        : r.Range(0, MKLEAGUE_CLUB_CNT - 1);
        // Oldest first; the club changes now and then going back in time.
        std::vector<int> aTeams(static_cast<size_t>(nSeasons));
        // Walks back from the newest season so that the current club lands on the last year. The
        // one-in-five redraw may pick the same club again.
        for (int i = nSeasons - 1; i >= 0; --i)
        {
            aTeams[size_t(i)] = iTeam;
            if (r.Range(0, 99) < 20)
                iTeam = r.Range(0, MKLEAGUE_CLUB_CNT - 1);
        }
        for (int i = 0; i < nSeasons; ++i)
        {
            const int iYear = MKLEAGUE_CAREER_LAST_YEAR - (nSeasons - 1 - i);
            // Position 1 sends all of a player's seasons to the pitching list; other positions go
            // to batting, so no player appears in both.
            if (p->s8GEN_POSITION == 1)
                pPitching->push_back(
                    _PitchingSeason(r, p->s16GENERAL_ID, iYear, aTeams[size_t(i)]));
            else
                pBatting->push_back(_BattingSeason(r, p->s16GENERAL_ID, iYear, aTeams[size_t(i)]));
        }
    }
}

std::vector<MkLeague_tFile> MkLeague_CareerMembers(const MkLeague_tLeague& league)
{
    std::vector<Stats_tCareerBatterDBForm> aBatting;
    std::vector<Stats_tCareerPitcherDBForm> aPitching;
    MkLeague_CareerSeasons(league, &aBatting, &aPitching);
    // Both files carry the same id, although their record types differ.
    return {{"CAREERSTATSBATTING.BIN",
             MkDisc_RecordFile(MKLEAGUE_ID_CAREER, STATS_DB_HEADER_SIZE, aBatting)},
            {"CAREERSTATSPITCHER.BIN",
             MkDisc_RecordFile(MKLEAGUE_ID_CAREER, STATS_DB_HEADER_SIZE, aPitching)}};
}
