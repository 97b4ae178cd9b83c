// franchise --scout (see FranchiseScout.h).

#include "tools/franchise/FranchiseScout.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/kernel/Diag.h"
#include "src/season/Coach.h"
#include "src/season/Franchise.h"
#include "src/season/Lifeline.h"
#include "src/season/Scout.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/StatsViews.h"

namespace
{
// The cap applies to each pass separately, so a full run prints up to 20 own players and up to 20
// from other clubs.
constexpr int _kListed = 20;

// Prints one player's true and scouted ratings; false when a scouted value is unsound.
bool _PrintPlayer(int iTeam, Stats_tDBForm* p, int* piStray)
{
    // iTeam is the club doing the scouting, which need not be the player's club; his own is in
    // s8GEN_TEAMINX.
    const int iNow = Scout_GetScoutValue(iTeam, p);
    const int iPeak = Scout_GetPotentialRating(iTeam, p);
    const int iNext = Scout_GetFutureRating(iTeam, p, 1);
    std::printf("    %-24.24s club %2d pos %2d age %2d  true %3d %3d %3d  scouted %3d %3d %3d\n",
                p->aGEN_NAME, p->s8GEN_TEAMINX, p->s8GEN_POSITION, p->s8GEN_AGE, p->s8GEN_RATING,
                p->s8GEN_POTENTIAL_RATING, Lifeline_GetFutureRating(p, 1), iNow, iPeak, iNext);
    *piStray += std::abs(iNow - p->s8GEN_RATING);
    // The potential is tested against the scouted current rating, which also keeps it from falling
    // below 0. Next year's rating is only range-checked, since a player may decline: 70, 74, 66
    // passes, while 70, 68, 71 fails on the potential.
    return iNow >= 0 && iNow <= 100 && iPeak >= iNow && iPeak <= 100 && iNext >= 0 && iNext <= 100;
}

// Whether the report on a position player has its overall, hitting and fielding sentences: an
// established player (or a generated one) without much room to grow.
bool _Composite(Stats_tDBForm* p)
{
    // A generated player skips the floor of 60 but must still pass the growth test. With a
    // displayed rating of 65, a displayed potential of 74 leaves 9 and passes, and 75 leaves 10
    // and fails.
    const int R = Scout_GetDispRating(p);
    return (p->s8GEN_IS_GENERATED_PLAYER != 0 || R >= 60) && Scout_DispPotentialRating(p) - R < 10;
}

void _PrintReport(const char* pszWhat, Stats_tDBForm* p)
{
    if (p == nullptr)
    {
        std::printf("%s report: nobody to report on\n", pszWhat);
        return;
    }
    std::printf("%s report on %.24s:\n  %s\n", pszWhat, p->aGEN_NAME, Scout_MakeScoutingReport(p));
}

// The pitch list with its layout codes shown as <move n> and <colour n>.
void _PrintPitches(Stats_tDBForm* p)
{
    if (p == nullptr)
        return;
    char aList[512] = "";
    Scout_PrintPitchRatings(p, aList, sizeof(aList));
    std::printf("pitches:\n  ");
    // Codes 1 and 3 each consume the byte after them as their operand. The test on c[1] keeps the
    // increment from stepping over the terminator, so a code that ends the list is printed as it
    // is. A move operand is read as signed: byte 0xF6 shows as <move -10>.
    for (const char* c = aList; *c != '\0'; ++c)
    {
        if (*c == 10)
            std::printf("\n  ");
        else if (*c == 1 && c[1] != '\0')
            std::printf("<move %d>", static_cast<signed char>(*++c));
        else if (*c == 3 && c[1] != '\0')
            std::printf("<colour %d>", *++c);
        else
            std::putchar(*c);
    }
    std::printf("\n");
}
}  // namespace

int FranchiseRun_Scout(int iTeam)
{
    Franchise_tFranchise* f = Franchise_GetCurrentFranchise();
    if (f == nullptr)
        return 1;
    // Set before the scout is looked up, because _GetUserScout takes no club as an argument.
    f->team.iTeamInx = static_cast<int8_t>(iTeam);
    if (Coach_GetCoach(iTeam, _kScout) == nullptr)
        Coaches_FillCoachingStaffs(1);
    const Stats_tTeamDBForm* t = Stats_TeamDB_GetTeam(iTeam);
    std::printf("scouting %s for club %d, %.24s\n", Scout_IsScoutingOn() ? "on" : "off", iTeam,
                t != nullptr ? t->aNAME : "?");
    Coach_tDBForm* s = _GetUserScout();
    if (s == nullptr)
        std::printf("scout: none\n");
    else
        std::printf("scout: %.18s, pitching %d hitting %d, attention own %d other %d rookies %d "
                    "foreign %d, bonuses own %d other %d rookies %d\n",
                    s->aGEN_NAME, s->s8COACH_PITCHRATING, s->s8COACH_HITRATING, s->s8SCOUT_OWN_TEAM,
                    s->s8SCOUT_OTHER_TEAM, s->s8SCOUT_ROOKIES, s->s8SCOUT_FOREIGN,
                    Coach_GetScoutOwnTeamBonus(s), Coach_GetScoutOtherTeamBonus(s),
                    Coach_GetScoutRookiesBonus(s));
    std::printf("  (true and scouted: current, potential, next year)\n");
    // The order of the walk decides which 20 players are listed and who gets a report, so the sort
    // has to come before the first search.
    Stats_SortDBByKey(Stats_kPlayer_ID_Key);
    bool bSound = true;
    Stats_tDBForm* pHitter = nullptr;
    Stats_tDBForm* pPitcher = nullptr;
    for (int bOwn = 1; bOwn >= 0; --bOwn)
    {
        std::printf("  %s players:\n", bOwn ? "own" : "other clubs'");
        int n = 0, iStray = 0;
        // A null position starts the search, and handing back the last hit resumes it from there.
        // Only listed players raise n, so the skipped ones do not use up the cap.
        for (Stats_tDBForm** pp =
                 Stats_FindNextPlayer(nullptr, SearchCriteria_AllSearchCriteria, 0);
             pp != nullptr && n < _kListed;
             pp = Stats_FindNextPlayer(pp, SearchCriteria_AllSearchCriteria, 0))
        {
            Stats_tDBForm* p = *pp;
            const int iClub = p->s8GEN_TEAMINX;
            // Clubs outside 0..29 are dropped in both passes. With iTeam 5, a player of club 7 is
            // skipped in the own pass and listed in the other.
            if (iClub < 0 || iClub >= 30 || (iClub == iTeam) != (bOwn != 0))
                continue;
            // _PrintPlayer stands left of the && so that it still runs after an unsound player;
            // the other way round, later rows and their stray would be lost.
            bSound = _PrintPlayer(iTeam, p, &iStray) && bSound;
            ++n;
            // Candidates for the reports come only from the own pass, so either pointer can still
            // be null afterwards; the printing helpers handle that.
            if (bOwn && p->s8GEN_POSITION == 1 && pPitcher == nullptr)
                pPitcher = p;
            if (bOwn && p->s8GEN_POSITION != 1 && (pHitter == nullptr || !_Composite(pHitter)))
                pHitter = p;
        }
        // The strays are absolute, so misses do not cancel out: +3 and -5 average 4.00.
        std::printf("    mean stray of the current rating %.2f over %d\n",
                    n > 0 ? double(iStray) / n : 0.0, n);
    }
    static char aReport[1024];
    Scout_SetScoutingReportBuffer(aReport, sizeof(aReport));
    _PrintReport("hitter's", pHitter);
    _PrintReport("pitcher's", pPitcher);
    _PrintPitches(pPitcher);
    // Detaches the local buffer once both reports have been printed.
    Scout_SetScoutingReportBuffer(nullptr, 0);
    std::printf("scouted values %s\n", bSound ? "sound" : "UNSOUND");
    return bSound ? 0 : 1;
}
