// The screens tool's commands of the end-of-season screens (see ScreensAwards.h).

#include "tools/screens/ScreensAwards.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "src/movie/DMV.h"
#include "src/movie/DMVRuntime.h"
#include "src/season/Season.h"
#include "src/season/SeasonRecords.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/StatsViews.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/TeamSummary.h"

namespace
{
// Prints a laid-out text a line at a time after a label, each run of the renderer's two-byte
// codes between two cells read as one tab.
void _PrintLines(const char* pLabel, const char* pText)
{
    // Text gathers here until a newline or the end of the text prints it. A blank line in the
    // middle still prints its label; an empty tail prints nothing.
    std::string sLine;
    bool bCodes = false;
    auto flush = [&]
    {
        std::printf("%s: %s\n", pLabel, sLine.c_str());
        sLine.clear();
        bCodes = false;
    };
    for (const char* p = pText; *p != '\0'; ++p)
    {
        const auto c = static_cast<unsigned char>(*p);
        // The newline is tested first because its value, 10, is also below 15 and would otherwise
        // be taken for a code.
        if (c == '\n')
            flush();
        else if (c < 15)
        {
            bCodes = true;
            // A code cut off by the end of the text stops the loop; skipping its second byte would
            // step past the terminator.
            if (p[1] == '\0')
                break;
            ++p;
        }
        else
        {
            // Only codes between two cells give a tab: "A", two codes, "B" becomes A, one tab, B.
            // Codes at the start or end of a line leave no trace.
            if (bCodes && !sLine.empty())
                sLine += '\t';
            // Bytes outside printable ASCII show as a backslash and their decimal value, so 233
            // prints as \233.
            sLine += c >= 0x20 && c <= 0x7E ? std::string(1, char(c)) : "\\" + std::to_string(c);
            bCodes = false;
        }
    }
    if (!sLine.empty())
        flush();
}

// The symbol of a name, with or without its "dmvsym_".
dmvSymbolType _Field(const std::string& s)
{
    const dmvSymbolType e = DMV_SymbolFromName(s.c_str());
    // When neither spelling is known the result is dmvsym_Null, which the fields command takes as
    // a bad argument.
    return e != dmvsym_Null ? e : DMV_SymbolFromName(("dmvsym_" + s).c_str());
}

// The season's winners of each award, National League then American League.
void _PrintWinners()
{
    const Season_tSeason* s = Season_GetCurrentSeason();
    // The empty first entry lets positions 1 to 9 index the table directly, as they do the
    // season's winner arrays.
    static constexpr const char* kPos[] = {"", "P", "C", "1B", "2B", "3B", "SS", "LF", "CF", "RF"};
    auto name = [](int iID)
    {
        // An award without a winner and an ID that finds no player both print as "none". strnlen
        // bounds the read for a name that fills its array without a terminator.
        const Stats_tDBForm* p = iID != SEASON_NO_WINNER ? Stats_GetPlayerByID(iID) : nullptr;
        return p != nullptr ? std::string(p->aGEN_NAME, strnlen(p->aGEN_NAME, sizeof(p->aGEN_NAME)))
                            : std::string("none");
    };
    for (int l = 0; l < 2 && s != nullptr; ++l)
    {
        std::printf("awards %s: MVP %s, pitcher %s, rookie %s, reliever %s\n", l == 0 ? "NL" : "AL",
                    name(s->iMVP[l]).c_str(), name(s->iPitcherOfYear[l]).c_str(),
                    name(s->iRookieoftheYear[l]).c_str(),
                    name(s->iRelieverOfYearReliefMan[l]).c_str());
        for (int iPos = 1; iPos <= 9; ++iPos)
            std::printf("awards %s %s: glove %s, bat %s\n", l == 0 ? "NL" : "AL", kPos[iPos],
                        name(s->iGoldGloveWinners[l][iPos]).c_str(),
                        name(s->iSilverSluggerWinners[l][iPos]).c_str());
    }
}
}  // namespace

bool ScreensAwards_Run(const std::vector<std::string>& a)
{
    if (a.size() == 2 && a[0] == "season" && a[1] == "awards")
    {
        if (Season_GetCurrentSeason() == nullptr)
            return false;
        // Both calls come before the print, which only reads the winners held in the season.
        Season_CheckForRecordBreakers();
        Season_FindIndividualAwardWinners();
        _PrintWinners();
        return true;
    }
    if (a.size() == 3 && a[0] == "season" && a[1] == "club")
    {
        const int iTeam = std::atoi(a[2].c_str());
        if (iTeam < 0 || iTeam >= STATS_TEAM_CLUB_CNT)
            return false;
        Season_SetCurrentTeam(0, iTeam);
        return true;
    }
    if (a.size() == 1 && a[0] == "summary")
    {
        static char aText[TeamSummary_kLeaderTextBytes];
        _PrintLines("summary", _MakeLeadersText(aText));
        return true;
    }
    if (a.size() >= 2 && a[0] == "fields")
    {
        // Fields are printed as they are resolved, so those ahead of an unknown name have already
        // been printed when the command returns false.
        for (size_t i = 1; i < a.size(); ++i)
        {
            const dmvSymbolType field = _Field(a[i]);
            if (field == dmvsym_Null)
                return false;
            _PrintLines(a[i].c_str(), DMV_DriverStringRequest(field));
        }
        return true;
    }
    if (a.size() == 3 && a[0] == "stats" && a[1] == "section")
    {
        // The game commands write this same variable of slot 0 for season figures and the lineup
        // variant, so whichever command ran last decides its value.
        StDisp_SetGenUsageVar(0, 0, std::atoi(a[2].c_str()));
        return true;
    }
    return false;
}
