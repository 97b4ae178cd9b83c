// The format functions of the print-field table: each turns a record's raw value into what the
// row's format prints. Texts live in a static buffer per function, overwritten by its next call;
// the printing core formats them at once. Indexes read from records are checked before a table
// read.

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "src/game/Player.h"
#include "src/season/Season.h"
#include "src/season/Tourney.h"
#include "src/shell/Lineup.h"
#include "src/stats/StatsAttributes.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsDerived.h"
#include "src/stats/StatsTeamAccess.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/User.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"

namespace
{

// Text travels through the same integer type as plain numbers, so the pointer must outlive the
// call: callers pass literals, static buffers or text held elsewhere, never a local array.
intptr_t _Text(const char* s)
{
    return reinterpret_cast<intptr_t>(s);
}

// Formats into the calling function's own buffer.
template <size_t N>
intptr_t _Printf(char (&aBuf)[N], const char* pFormat, auto... args)
{
    // The size comes from the array type, so overlong text is cut and still terminated. The buffer
    // has to be passed as an array, as a plain pointer would not match.
    std::snprintf(aBuf, N, pFormat, args...);
    return _Text(aBuf);
}

// The role letter matters only for position 1. A pitcher with an unknown letter falls through to
// the plain position text, like a fielder.
const char* _RoleText(int cRole, int iPos)
{
    if (iPos == 1)
        switch (cRole)
        {
        case 'S': return "SP";
        case 'R': return "RP";
        case 'L': return "LR";
        case 'M': return "MR";
        case 'U': return "SU";
        case 'C': return "CL";
        default: break;
        }
    return _PositionText(iPos);
}

// A grade by ascending thresholds: the first bound the value is below gives its grade.
template <size_t N>
const char* _Grade(int iValue, const int (&aBelow)[N], const char* const (&aGrade)[N + 1])
{
    // Bounds must ascend, and a value equal to a bound moves on to the next grade. With bounds 4
    // and 5 first, 3 takes grade 0 and 4 takes grade 1.
    for (size_t i = 0; i < N; ++i)
        if (iValue < aBelow[i])
            return aGrade[i];
    // Values at or above the last bound take the extra grade, which is why the grade list is one
    // longer than the bounds.
    return aGrade[N];
}

intptr_t _PrintRating(Stats_tDBForm*, intptr_t v)
{
    return v;
}

intptr_t _PrintName(Stats_tDBForm* p, intptr_t)
{
    return _Text(StDisp_PrintName(p != nullptr ? p->aGEN_INITIAL_ : "", 110));
}

intptr_t _PrintFullName(Stats_tDBForm* p, intptr_t)
{
    return _Text(StDisp_PrintName(p != nullptr ? p->aGEN_INITIAL_ : "", 200));
}

intptr_t _PrintUserName(Stats_tDBForm*, intptr_t v)
{
    // The raw value is itself a pointer to the user's name, not a number; null prints as an empty
    // name.
    const char* s = reinterpret_cast<const char*>(v);
    return _Text(StDisp_PrintName(s != nullptr ? s : "", 115));
}

intptr_t _PrintSuggestedPositions(Stats_tDBForm* p, intptr_t)
{
    // Reads the suggested role where _PrintPositions reads the assigned one; both share the same
    // letter table.
    return p != nullptr ? _Text(_RoleText(p->cPITCH_SUGGESTED_ROLE, p->s8GEN_POSITION))
                        : _Text(_PositionText(0));
}

intptr_t _PrintASPositions(Stats_tDBForm* p, intptr_t v)
{
    static constexpr const char* _aAllStarPositions[7] = {
        "  ", "Pitchers", "Catchers", "1st Basemen", "2nd Basemen", "3rd Basemen", "Shortstops"};
    if (p == nullptr)
        return _Text(_aAllStarPositions[0]);
    const int iPos = p->s8GEN_POSITION;
    // Pitchers show their role instead of a group title, and positions 7 to 9 share one title.
    // Other values outside the table print blanks.
    if (iPos == 1)
        return _PrintPositions(p, v);
    if (iPos >= 7 && iPos <= 9)
        return _Text("Outfielders");
    return _Text(iPos >= 0 && iPos < 7 ? _aAllStarPositions[iPos] : _aAllStarPositions[0]);
}

intptr_t StDisp_PrintLineupPos(Stats_tDBForm* p, intptr_t)
{
    int iPos = Lineup_GetPositionFromPlayer2(p);
    // Zero from the lineup lookup means no place was found there, so the position key of the
    // player's own record is used instead.
    if (iPos == 0 && p != nullptr)
        iPos = int(Stats_GetIntFieldByKey(p, Stats_kPlayer_Pos_Key));
    return _Text(_PositionText(iPos));
}

intptr_t StDisp_PrintStartingPos(Stats_tDBForm* p, intptr_t)
{
    if (p == nullptr)
        return _Text(_PositionText(0));
    const bool bRighty = Season_IsRightyPitcher() != 0;
    const bool bDH = Season_IsDesignatedHitter() != 0;
    // Each player stores four starting positions, one for each pairing of the pitcher's hand with
    // the designated-hitter rule.
    const int iPos = bRighty ? (bDH ? p->s8STARTING_POSITION_RHP_DH : p->s8STARTING_POSITION_RHP)
                             : (bDH ? p->s8STARTING_POSITION_LHP_DH : p->s8STARTING_POSITION_LHP);
    return _Text(_PositionText(iPos));
}

intptr_t _PrintTeamAbvr(Stats_tDBForm*, intptr_t v)
{
    static char aBuf[8];
    // The index is checked before the lookup; one outside 0 to 32, or one without a team record,
    // prints as FRE.
    const Stats_tTeamDBForm* t = v >= 0 && v <= 32 ? Stats_TeamDB_GetTeam(int(v)) : nullptr;
    if (t == nullptr)
        return _Text("FRE");
    // The abbreviation may fill its field without a terminator, so its measured length is given as
    // the precision and reading stops at the field's end.
    return _Printf(aBuf, "%.*s",
                   int(strnlen(reinterpret_cast<const char*>(t->aPRINT_ABBREVIATION),
                               sizeof(t->aPRINT_ABBREVIATION))),
                   reinterpret_cast<const char*>(t->aPRINT_ABBREVIATION));
}

intptr_t _PrintHealth(Stats_tDBForm* p, intptr_t)
{
    static char aBuf[2];
    const int iHealth = std::clamp(p != nullptr ? Stats_IGetHealth(p) : 0, 0, 100);
    // Health is scaled to one of 24 consecutive character codes: 0 gives 129, 50 gives 129 + 11 =
    // 140 and 100 gives 152. The clamp above keeps the code in that range.
    aBuf[0] = char(129 + iHealth * 23 / 100);
    aBuf[1] = '\0';
    return _Text(aBuf);
}

intptr_t _PrintHealthString(Stats_tDBForm* p, intptr_t)
{
    // A missing record counts as zero health and so prints as Exhausted. The tests run from high
    // to low: 100 is Rested, 51 to 99 Fine, 26 to 50 Tired.
    const int iHealth = p != nullptr ? Stats_IGetHealth(p) : 0;
    if (iHealth >= 100)
        return _Text("Rested");
    if (iHealth >= 51)
        return _Text("Fine");
    if (iHealth >= 26)
        return _Text("Tired");
    return _Text("Exhausted");
}

intptr_t _PrintERAQual(Stats_tDBForm* p, intptr_t)
{
    static char aBuf[32];
    // The key's value is in thousandths, so 3450 prints as 3.45. Results of 999 and more print as
    // dashes.
    const float e = float(Stats_GetERAQual(p, Stats_kPitcher_ERAQual_Key)) / 1000.0f;
    if (e < 999.0f)
        return _Printf(aBuf, "%4.2f", double(e));
    return _Text("-----");
}

intptr_t _PrintFieldingPercentage(Stats_tDBForm*, intptr_t v)
{
    static char aBuf[16];
    // The value is in thousandths: 987 prints as .987 and 50 as .050. A perfect 1000 needs its own
    // text because the format below has no digit before the point.
    if (v == 1000)
        return _Text("1.000");
    return _Printf(aBuf, ".%03d", int(v));
}

intptr_t _PrintNumbers(Stats_tDBForm* p, intptr_t)
{
    static char aBuf[4];
    aBuf[0] = '#';
    aBuf[1] = p != nullptr ? char(p->aGEN_NUMBER[0]) : '\0';
    // The second digit is read only when the first is set, so an empty number, like a missing
    // record, leaves just the number sign.
    aBuf[2] = p != nullptr && aBuf[1] != '\0' ? char(p->aGEN_NUMBER[1]) : '\0';
    aBuf[3] = '\0';
    return _Text(aBuf);
}

intptr_t _PrintCurrentRow(Stats_tDBForm*, intptr_t)
{
    // Rows count from zero, the printed rank from one. The result is a number, so the field's
    // format must print an integer.
    return _iCurrentPrintRow + 1;
}

intptr_t _PrintBattingOrder(Stats_tDBForm*, intptr_t)
{
    // The row held in this usage variable shows AB instead of its order text. _iCurrentPrintRow
    // must have been set for the row before this runs.
    if (_iCurrentPrintRow == StDisp_GetGenUsageVar(0, 1))
        return _Text("AB");
    // Only rows 0 to 19 are looked up in the order table.
    if (_iCurrentPrintRow < 0 || _iCurrentPrintRow >= 20)
        return _Text("");
    return _Text(_aBattingOrderStrngs[_iCurrentPrintRow]);
}

intptr_t _PrintBase(Stats_tDBForm* p, intptr_t)
{
    // This test must come first: a base without a runner can yield null, and a null record would
    // then match it.
    if (p == nullptr)
        return _Text("");
    // The runner is recognised by the address of his record, so p must be the very record the game
    // uses and not a copy.
    if (Player_GetPlayerStats(PLAYER_ROLE_RUNNERONFIRST) == p)
        return _Text("1st");
    if (Player_GetPlayerStats(PLAYER_ROLE_RUNNERONSECOND) == p)
        return _Text("2nd");
    if (Player_GetPlayerStats(PLAYER_ROLE_RUNNERONTHIRD) == p)
        return _Text("3rd");
    return _Text("");
}

intptr_t _PrintDash(Stats_tDBForm*, intptr_t)
{
    return _Text("-");
}

// An unset table, or a row past its end, prints nothing.
intptr_t _PrintUserString(Stats_tDBForm*, intptr_t)
{
    if (_pUserStringTable == nullptr || _iCurrentPrintRow < 0 ||
        _iCurrentPrintRow >= _iUserStringCnt || _pUserStringTable[_iCurrentPrintRow] == nullptr)
        return _Text("");
    return _Text(_pUserStringTable[_iCurrentPrintRow]);
}

intptr_t _PrintUserNumber(Stats_tDBForm*, intptr_t)
{
    // The same bounds as for the user strings, but the fallback is the number 0 because this field
    // carries a value, not a text.
    if (_pUserNumberTable == nullptr || _iCurrentPrintRow < 0 ||
        _iCurrentPrintRow >= _iUserNumberCnt)
        return 0;
    return _pUserNumberTable[_iCurrentPrintRow];
}

int _KSCGames(Stats_tDBForm* p)
{
    // The printing core hands every record over as a player; on these pages it is really a user
    // record, and the cast turns it back. Wins plus losses give the games played.
    const User_tDBFormKSC* k =
        p != nullptr ? User_KSC_GetUserByUser(reinterpret_cast<User_tDBForm*>(p)) : nullptr;
    return k != nullptr ? k->s16PSTAT_W + k->s16PSTAT_L : 0;
}

intptr_t _PrintKSCPer9Innings(Stats_tDBForm* p, intptr_t v)
{
    static char aBuf[32];
    const int g = _KSCGames(p);
    // No games, or no record, is answered here, before the division below. Otherwise the total is
    // spread over the games: 20 in 8 games prints as 2.5.
    if (g == 0)
        return _Text("0.0");
    return _Printf(aBuf, "%3.1f", double(float(v) / float(g)));
}

intptr_t _PrintKSCPer9InningsTrunc(Stats_tDBForm* p, intptr_t v)
{
    static char aBuf[32];
    const int g = _KSCGames(p);
    if (g == 0)
        return _Text("0.");
    return _Printf(aBuf, "%3.0f", double(float(v) / float(g) + 0.5f));
}

intptr_t _WinsLosses(char (&aBuf)[24], int w, int iGames)
{
    // Until ten games are played, the losses are what is left of the games played; afterwards they
    // are what is left of ten. Four wins in 7 games print as 4-3, six wins in 25 games as 6-4.
    const int l = iGames < 10 ? iGames - w : 10 - w;
    return _Printf(aBuf, "%d-%d", w, l);
}

intptr_t _PrintLast10(Stats_tDBForm* p, intptr_t)
{
    static char aBuf[24];
    // The record is really a team's, passed under the player type that all format functions share.
    // Using this on a player row would read the wrong fields.
    auto* t = reinterpret_cast<Stats_tTeamDBForm*>(p);
    if (t == nullptr)
        return _Text("");
    return _WinsLosses(aBuf, Stats_TeamDB_GetWinsInLastN(t), t->s16STAT_W + t->s16STAT_L);
}

intptr_t _PrintUserLast10(Stats_tDBForm* p, intptr_t)
{
    static char aBuf[24];
    auto* u = reinterpret_cast<User_tDBForm*>(p);
    if (u == nullptr)
        return _Text("");
    return _WinsLosses(aBuf, User_GetWinsInLast10(u), u->s16STAT_W + u->s16STAT_L);
}

intptr_t _PrintWinRecord(Stats_tDBForm*, intptr_t v)
{
    static char aBuf[24];
    // Both figures are packed into one value, the first times 256 plus the second: 81 * 256 + 60 =
    // 20796 prints as 81-60. The second must therefore stay below 256.
    return _Printf(aBuf, "%d-%d", int(v / 256), int(v % 256));
}

// The sign tells the kind of streak and the size its length: 4 prints as W-4, -3 as L-3, and 0 as
// dashes.
intptr_t _Streak(char (&aBuf)[16], int s)
{
    if (s > 0)
        return _Printf(aBuf, "W-%d", s);
    if (s < 0)
        return _Printf(aBuf, "L-%d", -s);
    return _Text("---");
}

intptr_t _PrintStreak(Stats_tDBForm* p, intptr_t)
{
    static char aBuf[16];
    return _Streak(
        aBuf, p != nullptr ? Stats_TeamDB_GetStreak(reinterpret_cast<Stats_tTeamDBForm*>(p)) : 0);
}

intptr_t _PrintUserStreak(Stats_tDBForm* p, intptr_t)
{
    static char aBuf[16];
    return _Streak(aBuf, p != nullptr ? User_GetStreak(reinterpret_cast<User_tDBForm*>(p)) : 0);
}

intptr_t _PrintGamesBack(Stats_tDBForm* p, intptr_t)
{
    static char aBuf[16];
    const auto* t = reinterpret_cast<const Stats_tTeamDBForm*>(p);
    // Team 0 of the display is the club the others are measured against.
    const Stats_tTeamDBForm* r = Stats_TeamDB_GetTeam(StDisp_GetTeam(0));
    if (t == nullptr || r == nullptr)
        return _Text("-");
    // Games back is half the gap between the two win-loss margins. A leader at 50-30 has 20, a
    // club at 47-32 has 15; the gap of 5 prints as 2.5. Keeping the gap whole until the end avoids
    // floating point.
    const int d = (r->s16STAT_W - r->s16STAT_L) - (t->s16STAT_W - t->s16STAT_L);
    if (d % 2 == 0)
        return d > 0 ? _Printf(aBuf, "%d", d / 2) : _Text("-");
    return d >= 3 ? _Printf(aBuf, "%d.5", d / 2) : _Text("0.5");
}

intptr_t _PrintInningsPitched(Stats_tDBForm*, intptr_t v)
{
    static char aBuf[24];
    // The value counts outs, so the digit after the point is thirds of an inning, not tenths: 20
    // outs print as 6.2. Whole innings drop the point.
    const int w = int(v / 3), t = int(v % 3);
    if (t == 0)
        return _Printf(aBuf, "%d", w);
    if (w == 0)
        return _Printf(aBuf, "0.%d", t);
    return _Printf(aBuf, "%d.%d", w, t);
}

intptr_t _PrintIP(Stats_tDBForm*, intptr_t v)
{
    static char aBuf[24];
    if (v == 0)
        return _Text("0");
    // Uses the same thirds notation as _PrintInningsPitched: 18 prints as 6 and 19 as 6.1.
    if (v % 3 == 0)
        return _Printf(aBuf, "%d", int(v / 3));
    return _Printf(aBuf, "%d.%d", int(v / 3), int(v % 3));
}

intptr_t _CareerYear(char (&aBuf)[16], intptr_t v, const char* pAverage)
{
    // Years of -1 and -2 are markers for the totals and average lines. They are tested before the
    // playoff case so those lines keep their titles.
    if (v == -1)
        return _Text("TOTALS");
    if (v == -2)
        return _Text(pAverage);
    // This -1 is compared with the career index set for the row, not with the year. That row reads
    // PLAYOFF once the season is over or in tourney mode, and shows its year otherwise.
    if (StDisp_GetCurrentCareerIndex() == -1 &&
        (Season_SeasonIsOver() != 0 || Tourney_IsTourneyMode() != 0))
        return _Text("PLAYOFF");
    return _Printf(aBuf, "%d", int(v));
}

intptr_t _PrintCareerYear(Stats_tDBForm*, intptr_t v)
{
    static char aBuf[16];
    // Batters and pitchers differ only in the title of the average line, so both share
    // _CareerYear, each with its own buffer.
    return _CareerYear(aBuf, v, "162 GM AVG");
}

intptr_t _PrintCareerYearPitcher(Stats_tDBForm*, intptr_t v)
{
    static char aBuf[16];
    return _CareerYear(aBuf, v, "SEASON AVG");
}

intptr_t _PrintCoachRating(Stats_tDBForm*, intptr_t v)
{
    static constexpr const char* _aCoachRatings[11] = {"F",  "D-", "D",  "D+", "C-", "C",
                                                       "C+", "B",  "B+", "A",  "A+"};
    // Every ten points is one grade: 79 gives entry 7, a B. The clamp keeps the index within 0 to
    // 10, and only a full 100 reaches the last entry.
    return _Text(_aCoachRatings[std::clamp<intptr_t>(v, 0, 100) / 10]);
}

intptr_t _PrintTeamRating(Stats_tDBForm*, intptr_t v)
{
    static char aBuf[16];
    const Season_tSeason* s = Season_GetCurrentSeason();
    // In a season with a fantasy draft the rating is withheld, except while the current screen is
    // the first team selection.
    if (s != nullptr && s->choices.iFantasyDraft != 0 &&
        StDisp_GetScreen(0) != dmvsym_TeamSelect1_Menu)
        return _Text("n/a");
    return _Printf(aBuf, "%d", int(v));
}

intptr_t _PrintSalary(Stats_tDBForm* p, intptr_t v)
{
    // A positive future salary takes the place of the raw value; zero or less leaves the raw value
    // standing.
    return p != nullptr && p->s32GEN_FUTURESALARY > 0 ? p->s32GEN_FUTURESALARY : v;
}

intptr_t _PrintPerformance(Stats_tDBForm* p, intptr_t v)
{
    static constexpr const char* _aGrades[11] = {"F",  "D-", "D",  "D+", "C-", "C",
                                                 "C+", "B",  "B+", "A-", "A"};
    // The same score is graded on two scales: 12 is a C- for a pitcher but a C+ for a batter. Each
    // list needs ten ascending bounds to match the eleven grades.
    static constexpr int _aPitcher[10] = {2, 5, 9, 12, 15, 18, 21, 24, 27, 30};
    static constexpr int _aBatter[10] = {4, 5, 6, 7, 9, 11, 13, 15, 17, 19};
    // A missing record is graded on the batters' scale.
    const bool bPitcher = p != nullptr && p->s8GEN_POSITION == 1;
    return _Text(_Grade(int(v), bPitcher ? _aPitcher : _aBatter, _aGrades));
}

intptr_t _PrintPitchingRole(Stats_tDBForm* p, intptr_t)
{
    static char aBuf[24];
    // Only the relief letters are handled here. Any other letter, and a missing record, goes on to
    // the starter texts below.
    switch (p != nullptr ? p->cPITCH_ROLE : 'S')
    {
    case 'C': return _Text("Closer");
    case 'U': return _Text("Set-up");
    case 'M': return _Text("Middle");
    case 'L': return _Text("Long");
    case 'R': return _Text("Relief");
    default: break;
    }
    const int iSlot = p != nullptr ? int(Stats_GetIntFieldByKey(p, Stats_kPlayer_Rotation_Key)) : 0;
    // A nonzero rotation slot is added to the title, as in Starter3; slot 0 prints the bare word.
    if (iSlot != 0)
        return _Printf(aBuf, "Starter%d", iSlot);
    return _Text("Starter");
}

intptr_t _PrintBatsThrows(Stats_tDBForm* p, intptr_t)
{
    static char aBuf[4];
    // A missing record prints blanks on both sides of the slash, so the text keeps its width of
    // three characters.
    aBuf[0] = p != nullptr ? char(p->cGEN_BATS) : ' ';
    aBuf[1] = '/';
    aBuf[2] = p != nullptr ? char(p->cGEN_THROWS) : ' ';
    aBuf[3] = '\0';
    return _Text(aBuf);
}

// Indexed directly by the _tFormatFunc value, so the entries must stand in the order of that enum;
// a new value needs its entry at the same place. Stamina shares the plain rating function, and the
// first entry is deliberately null.
constexpr _tFormatFn _aFormatFuncs[_kFmt_Cnt] = {
    /* _kFmt_None */ nullptr,
    /* _kFmt_PrintName */ _PrintName,
    /* _kFmt_PrintFullName */ _PrintFullName,
    /* _kFmt_PrintNumbers */ _PrintNumbers,
    /* _kFmt_PrintBatsThrows */ _PrintBatsThrows,
    /* _kFmt_PrintPositions */ _PrintPositions,
    /* _kFmt_PrintSuggestedPositions */ _PrintSuggestedPositions,
    /* _kFmt_PrintASPositions */ _PrintASPositions,
    /* _kFmt_PrintLineupPos */ StDisp_PrintLineupPos,
    /* _kFmt_PrintStartingPos */ StDisp_PrintStartingPos,
    /* _kFmt_PrintTeamAbvr */ _PrintTeamAbvr,
    /* _kFmt_PrintTeamRating */ _PrintTeamRating,
    /* _kFmt_PrintSalary */ _PrintSalary,
    /* _kFmt_PrintRating */ _PrintRating,
    /* _kFmt_PrintPotentialRating */ _PrintPotentialRating,
    /* _kFmt_PrintStamina */ _PrintRating,
    /* _kFmt_PrintPitchingRole */ _PrintPitchingRole,
    /* _kFmt_PrintBattingAverage */ StDisp_PrintBattingAverage,
    /* _kFmt_PrintFieldingPercentage */ _PrintFieldingPercentage,
    /* _kFmt_PrintWinRecord */ _PrintWinRecord,
    /* _kFmt_PrintLast10 */ _PrintLast10,
    /* _kFmt_PrintStreak */ _PrintStreak,
    /* _kFmt_PrintGamesBack */ _PrintGamesBack,
    /* _kFmt_PrintCurrentRow */ _PrintCurrentRow,
    /* _kFmt_PrintBattingOrder */ _PrintBattingOrder,
    /* _kFmt_PrintBase */ _PrintBase,
    /* _kFmt_PrintDash */ _PrintDash,
    /* _kFmt_PrintUserString */ _PrintUserString,
    /* _kFmt_PrintUserNumber */ _PrintUserNumber,
    /* _kFmt_PrintUserName */ _PrintUserName,
    /* _kFmt_PrintUserLast10 */ _PrintUserLast10,
    /* _kFmt_PrintUserStreak */ _PrintUserStreak,
    /* _kFmt_PrintKSCPer9Innings */ _PrintKSCPer9Innings,
    /* _kFmt_PrintKSCPer9InningsTrunc */ _PrintKSCPer9InningsTrunc,
    /* _kFmt_PrintHealth */ _PrintHealth,
    /* _kFmt_PrintHealthString */ _PrintHealthString,
    /* _kFmt_PrintERAQual */ _PrintERAQual,
    /* _kFmt_PrintInningsPitched */ _PrintInningsPitched,
    /* _kFmt_PrintCoachRating */ _PrintCoachRating,
    /* _kFmt_PrintCareerYear */ _PrintCareerYear,
    /* _kFmt_PrintCareerYearPitcher */ _PrintCareerYearPitcher,
    /* _kFmt_PrintIP */ _PrintIP,
    /* _kFmt_PrintPerformance */ _PrintPerformance,
};

}  // namespace

_tFormatFn _GetFormatFunc(_tFormatFunc eFunc)
{
    // The result is null for the empty entry and for values past the table, so callers must test
    // it before calling.
    return eFunc < _kFmt_Cnt ? _aFormatFuncs[eFunc] : nullptr;
}

intptr_t _PrintPositions(Stats_tDBForm* p, intptr_t)
{
    // Uses the assigned pitching role. It is visible outside this file because the card's vitals
    // line calls it directly.
    return p != nullptr ? _Text(_RoleText(p->cPITCH_ROLE, p->s8GEN_POSITION))
                        : _Text(_PositionText(0));
}

intptr_t _PrintPotentialRating(Stats_tDBForm* p, intptr_t v)
{
    static constexpr const char* _aAlphaList[13] = {"F",  "D-", "D",  "D+", "C-", "C", "C+",
                                                    "B-", "B",  "B+", "A-", "A",  "A+"};
    // From age 29 on no potential is shown, whatever the value.
    if (p != nullptr && p->s8GEN_AGE >= 29)
        return _Text("n/a");
    // Only 1 to 12 are read from the list, so 8 prints as B; everything else, 0 included, prints
    // as D-.
    return _Text(v >= 1 && v <= 12 ? _aAlphaList[v] : "D-");
}

intptr_t _PrintInjuryRating(Stats_tDBForm*, intptr_t v)
{
    // Here a low value is the good one, so the grades run downward: 2 gives A+, 30 falls below 33
    // and gives C, and 45 or more gives D-.
    static constexpr int _aBelow[11] = {3, 8, 13, 16, 21, 24, 28, 33, 36, 40, 45};
    static constexpr const char* _aGrades[12] = {"A+", "A", "A-", "B+", "B", "B-",
                                                 "C+", "C", "C-", "D+", "D", "D-"};
    return _Text(_Grade(int(v), _aBelow, _aGrades));
}

intptr_t _PrintLoyaltyRating(Stats_tDBForm*, intptr_t v)
{
    // Loyalty is signed, and the bounds 0 and 1 leave C to exactly zero: -1 gives C-, 0 gives C
    // and 1 gives C+. Values of 91 and more give A+.
    static constexpr int _aBelow[12] = {-80, -60, -44, -30, 0, 1, 16, 31, 46, 61, 76, 91};
    static constexpr const char* _aGrades[13] = {"F",  "D-", "D",  "D+", "C-", "C", "C+",
                                                 "B-", "B",  "B+", "A-", "A",  "A+"};
    return _Text(_Grade(int(v), _aBelow, _aGrades));
}

intptr_t StDisp_PrintBattingAverage(Stats_tDBForm*, intptr_t v)
{
    static char aBuf[24];
    // The value is in thousandths. From 1000 up the whole part is printed too, so 1250 reads
    // 1.250, while 312 reads .312 without a leading zero.
    if (v >= 1000)
        return _Printf(aBuf, "%d.%03d", int(v / 1000), int(v % 1000));
    return _Printf(aBuf, ".%03d", int(v));
}
