// The newspaper box score of the box score's current record.
#include <cstdio>
#include <string>

#include "src/stats/GStats.h"
#include "src/stats/StatsDB.h"
#include "tools/gstatsscript/GStatsScript.h"

// Formats the current record as fixed-width text: a batting table for each side, the
// inning-by-inning line score, then a pitching table for each side. The visitors come first
// throughout, because sides and names share one index. Headings and rows use the same widths so
// that the columns line up, for example 18 + 1 + 3 characters of name and position under the 22 of
// the team name. Player names come from the entry's database form, with a question mark when there
// is none.
std::string GStatsScript_PrintBoxScore()
{
    std::string out;
    char line[160];
    const GStats_tGameStatsInfo* g = GStats_GetRecord();
    const GStats_tTeamStatGatherInfo* sides[2] = {&g->visitStats, &g->homeStats};
    const char* names[2] = {"Visitors", "Home"};
    int innings = g->visitStats.nInningCnt > g->homeStats.nInningCnt ? g->visitStats.nInningCnt
                                                                     : g->homeStats.nInningCnt;
    // The line score reads aInnings[i - 1], so this cap keeps it to entries 0 to 24. Later innings
    // of a longer game get no column.
    if (innings > 25)
    {
        innings = 25;
    }
    for (int s = 0; s < 2; ++s)
    {
        const GStats_tTeamStatGatherInfo* t = sides[s];
        std::snprintf(line, sizeof(line), "%-22s  AB   R   H RBI  BB  SO\n", names[s]);
        out += line;
        int ab = 0, r = 0, h = 0, rbi = 0, bb = 0, so = 0;
        for (int i = 0; i < t->nPlayersPlayedInGame; ++i)
        {
            const GStats_tPlayerStatGatherInfo& e = t->aLineUp[i];
            // An entry outside the batting order with no plate appearance is left out; one in the
            // order is printed even with all zeros.
            if (e.nSTAT_PA == 0 && e.nBattingOrder < 0)
            {
                continue;
            }
            const Stats_tDBForm* p = GStats_GetEntryStats(&e);
            static const char* aPos[] = {"",   "p",  "c",  "1b", "2b", "3b",
                                         "ss", "lf", "cf", "rf", "dh"};
            std::snprintf(line, sizeof(line), "%-18s %-3s %3d %3d %3d %3d %3d %3d\n",
                          p ? p->aGEN_INITIAL_ : "?",
                          e.iPosition >= 1 && e.iPosition <= 10 ? aPos[e.iPosition] : "?",
                          e.nSTAT_AB, e.nSTAT_R, e.nSTAT_H, e.nSTAT_RBI, e.nSTAT_BB, e.nSTAT_SO);
            out += line;
            ab += e.nSTAT_AB;
            r += e.nSTAT_R;
            h += e.nSTAT_H;
            rbi += e.nSTAT_RBI;
            bb += e.nSTAT_BB;
            so += e.nSTAT_SO;
        }
        std::snprintf(line, sizeof(line), "%-22s %3d %3d %3d %3d %3d %3d\n\n", "Totals", ab, r, h,
                      rbi, bb, so);
        out += line;
    }
    out += "          ";
    for (int i = 1; i <= innings; ++i)
    {
        std::snprintf(line, sizeof(line), "%3d", i);
        out += line;
    }
    out += "   R  H  E\n";
    for (int s = 0; s < 2; ++s)
    {
        std::snprintf(line, sizeof(line), "%-10s", names[s]);
        out += line;
        for (int i = 1; i <= innings; ++i)
        {
            // Columns run to the longer side's nInningCnt, but each side is judged by its own
            // nOInningCnt: with 9 columns and a count of 8, the ninth prints as x. That format has
            // no conversion, so snprintf ignores the extra argument.
            const bool played = i <= sides[s]->nOInningCnt;
            std::snprintf(line, sizeof(line), played ? "%3d" : "  x",
                          sides[s]->aInnings[i - 1].nRuns);
            out += line;
        }
        GStats_tInningStats tot;
        GStats_GetLineScore(&tot, const_cast<GStats_tTeamStatGatherInfo*>(sides[s]), 0);
        std::snprintf(line, sizeof(line), " %3d%3d%3d\n", tot.nRuns, tot.nHits, tot.nErrors);
        out += line;
    }
    out += "\n";
    for (int s = 0; s < 2; ++s)
    {
        std::snprintf(line, sizeof(line), "%-22s  IP   H   R  ER  BB  SO\n", names[s]);
        out += line;
        for (int i = 0; i < sides[s]->nPlayersPlayedInGame; ++i)
        {
            const GStats_tPlayerStatGatherInfo& e = sides[s]->aLineUp[i];
            if (e.nPSTAT_G == 0)
            {
                continue;
            }
            const Stats_tDBForm* p = GStats_GetEntryStats(&e);
            // One mark at most: a win hides a loss, and either hides a save.
            const char* dec =
                e.nPSTAT_W ? " (W)" : (e.nPSTAT_L ? " (L)" : (e.nPSTAT_SV ? " (S)" : ""));
            char nm[40];
            std::snprintf(nm, sizeof(nm), "%s%s", p ? p->aGEN_INITIAL_ : "?", dec);
            std::snprintf(line, sizeof(line), "%-22s %2d.%d %3d %3d %3d %3d %3d\n", nm, e.nPSTAT_IP,
                          e.nPSTAT_IP_FRAC, e.nPSTAT_H, e.nPSTAT_R, e.nPSTAT_ER, e.nPSTAT_BB,
                          e.nPSTAT_SO);
            out += line;
        }
        out += "\n";
    }
    return out;
}
