// The league news as sentences: the table of formats by kind, the sentences built in code (the
// rate records, the All-Star game's prize, a general manager's mood), the news page (the list,
// the selected item's name, date and sentence) and the off-season news page.
//
// Items may come from a loaded save: the kind, month, club and subject are checked before any
// table or record is read with them.

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "src/season/Coach.h"
#include "src/season/Franchise.h"
#include "src/season/Injury.h"
#include "src/season/SeasonRecords.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/StatsViews.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"

// Turns stored news items into text for two pages, a list with a detail pane and a single list of
// dated sentences. A page maker is called for one field at a time, takes its items from the page's
// list or from the selected row of slot 0, and appends to the caller's string. Names are resolved
// first, into a local bundle of checked copies; the sentence builder then handles the kinds that
// need code and looks the rest up in this table. A row holds only a printf format, so its
// conversions must agree in order and type with the arguments the builder passes for that kind.
constexpr _NewsStruct _StatDispNewsStruct[StDisp_kNewsStructCnt] = {
    {Season_kNews_Injury, "%s (%s) on %d-day DL with %s"},
    {Season_kNews_Recovery, "%s (%s) activated from the DL"},
    {Season_kNews_CalledUp, "%s (%s) called up"},
    {Season_kNews_SentDown, "%s (%s) sent down"},
    {Season_kNews_HittingStreak, "%s's hitting streak has reached %d games!"},
    {Season_kNews_PitchingStreak, "%s's winning streak has reached %d!"},
    {Season_kNews_HallOfFame, "%s inducted into the Hall of Fame!"},
    {Season_kNews_Milestone_Hits, "%s has reached a milestone - %d hits!"},
    {Season_kNews_Milestone_HR, "%s has reached a milestone - %d home runs!"},
    {Season_kNews_Milestone_SB, "%s has reached a milestone - %d stolen bases!"},
    {Season_kNews_Milestone_Run, "%s has reached a milestone - %d runs!"},
    {Season_kNews_Milestone_RBI, "%s has reached a milestone - %d RBI!"},
    {Season_kNews_Milestone_Games, "%s has reached a milestone - %d games!"},
    {Season_kNews_Milestone_Walks, "%s has reached a milestone - %d walks!"},
    {Season_kNews_Milestone_Wins, "%s has reached a milestone - %d wins!"},
    {Season_kNews_Milestone_Saves, "%s has reached a milestone - %d saves!"},
    {Season_kNews_Milestone_Innings, "%s has reached a milestone - %d innings!"},
    {Season_kNews_Milestone_Strikeouts, "%s has reached a milestone - %d strikeouts!"},
    {Season_kNews_Record_Runs, "%s has broken the runs record - %d!"},
    {Season_kNews_Record_RBIs, "%s has broken the RBI record - %d!"},
    {Season_kNews_Record_AtBats, "%s has broken the AB record - %d!"},
    {Season_kNews_Record_HomeRuns, "%s has broken the home run record - %d!"},
    {Season_kNews_Record_Doubles, "%s has broken the doubles record - %d!"},
    {Season_kNews_Record_Triples, "%s has broken the triples record - %d!"},
    {Season_kNews_Record_Hits, "%s has broken the hits record - %d!"},
    {Season_kNews_Record_BattingAvg, "%s has broken the batting avg record - .%03d!"},
    {Season_kNews_Record_Walks, "%s has broken the walks record - %d!"},
    {Season_kNews_Record_Strikeouts, "%s has broken the strikeouts record - %d!"},
    {Season_kNews_Record_StolenBases, "%s has broken the stolen bases record - %d!"},
    {Season_kNews_Record_HittingStreak, "%s has set a new hitting streak record - %d!"},
    {Season_kNews_Record_PitchingStreak, "%s has set a new winning streak record - %d!"},
    {Season_kNews_Record_Innings, "%s has broken the innings record - %d!"},
    {Season_kNews_Record_PitcherSOs, "%s has broken the strikeouts record - %d!"},
    {Season_kNews_Record_PitcherBBs, "%s has broken the walks record - %d!"},
    {Season_kNews_Record_ERA, "%s has broken the ERA record - %d.%02d!"},
    {Season_kNews_Record_Saves, "%s has broken the saves record - %d!"},
    {Season_kNews_Record_Wins, "%s has broken the wins record - %d!"},
    {Season_kNews_Record_Loses, "%s has broken the losses record - %d!"},
    {Season_kNews_Record_CGs, "%s has broken the complete games record - %d!"},
    {Season_kNews_Record_SHOs, "%s has broken the shutouts record - %d!"},
    {Season_kNews_Career_Record_Runs, "%s has broken the career runs record - %d!"},
    {Season_kNews_Career_Record_RBIs, "%s has broken the career RBI record - %d!"},
    {Season_kNews_Career_Record_AtBats, "%s has broken the career AB record - %d!"},
    {Season_kNews_Career_Record_HomeRuns, "%s has broken the career home run record - %d!"},
    {Season_kNews_Career_Record_Doubles, "%s has broken the career doubles record - %d"},
    {Season_kNews_Career_Record_Triples, "%s has broken the career triples record - %d!"},
    {Season_kNews_Career_Record_Hits, "%s has broken the career hits record - %d!"},
    {Season_kNews_Career_Record_BattingAvg, "%s broke the career AVG record - .%03d!"},
    {Season_kNews_Career_Record_Walks, "%s has broken the career walks record - %d!"},
    {Season_kNews_Career_Record_Strikeouts, "%s has broken the career strikeouts record - %d!"},
    {Season_kNews_Career_Record_StolenBases, "%s has broken the career stolen bases record - %d!"},
    {Season_kNews_Career_Record_Innings, "%s has broken the career innings record - %d!"},
    {Season_kNews_Career_Record_PitcherSOs, "%s has broken the career strikeouts record - %d!"},
    {Season_kNews_Career_Record_PitcherBBs, "%s has broken the career walks record - %d!"},
    {Season_kNews_Career_Record_ERA, "%s has broken the career ERA record - %d.%02d!"},
    {Season_kNews_Career_Record_Saves, "%s has broken the career saves record - %d!"},
    {Season_kNews_Career_Record_Wins, "%s has broken the career wins record - %d!"},
    {Season_kNews_Career_Record_Loses, "%s has broken the career losses record - %d!"},
    {Season_kNews_Career_Record_CGs, "%s has broken the career complete games record - %d!"},
    {Season_kNews_Career_Record_SHOs, "%s has broken the career shutouts record - %d!"},
    {Season_kNews_Decreased_Fan_Interest,
     "Fan Interest in the %s has decreased, leading to a lower team income"},
    {Season_kNews_Increased_Fan_Interest,
     "Fan Interest in the %s has increased, leading to a higher team income!"},
    {Season_kNews_Free, "%s (%s) files for free agency"},
    {Season_kNews_Retired, "%s (%s) retires"},
    {Season_kNews_CoachFired, "%s have fired manager %s"},
    {Season_kNews_CoachHired, "%s have hired %s as their new manager"},
    {Season_kNews_Resigned,
     "%s have re-signed %s to a %d year extension worth %d budget points per year"},
    {Season_kNews_SignedFA, "%s have signed %s to a %d year deal worth %d budget points per year"},
    {Season_kNews_Released, "The %s release %s"},
    {Season_kNews_ShoppedPlayer, "The %s are shopping %s and are welcoming trades"},
    {Season_kNews_AcquiredFA, "%s acquire %s from %s"},
    {Season_kNews_AcquiredTrade, "%s acquire %s from %s"},
    {Season_kNews_ThreeOrMore_HomeRuns, "%s has hit %d home runs in one game!"},
    {Season_kNews_NoHitter, "%s has thrown a no hitter!"},
    {Season_kNews_PerfectGame, "%s has thrown a perfect game!"},
    {Season_kNews_Shutout, "%s has thrown a shutout!"},
    {Season_kNews_PlayerWeekNL, "%s (%s) is the NL Player of the Week!"},
    {Season_kNews_PlayerWeekAL, "%s (%s) is the AL Player of the Week!"},
    {Season_kNews_BatterMonthNL, "%s (%s) is the NL Batter of the Month!"},
    {Season_kNews_BatterMonthAL, "%s (%s) is the AL Batter of the Month!"},
    {Season_kNews_PitcherMonthNL, "%s (%s) is the NL Pitcher of the Month!"},
    {Season_kNews_PitcherMonthAL, "%s (%s) is the AL Pitcher of the Month!"},
    {Season_kNews_Count, ""},
};
// The closing row must stay last because the lookup stops on it. With one initializer too few, the
// last element would be zero-filled and this check would fail; one too many does not compile at
// all.
static_assert(_StatDispNewsStruct[StDisp_kNewsStructCnt - 1].nNewsType == Season_kNews_Count);

namespace
{

// Stands in for a sentence when the kind is out of range or has neither a format row nor code of
// its own.
constexpr const char* _kSilly = "Silly News!";
constexpr const char* _kNoNews = "No News Has Been Reported!\n";
constexpr int _kListNameWidth = 145;
// Shared by the name above the detail pane and the wrapped sentence below it, so both keep to the
// same width.
constexpr int _kDetailWidth = 180;

// The item's subject, club and names, each checked before use.
struct _tNewsParts
{
    const Season_tNews* pItem = nullptr;
    // At most one of the two subject pointers is set: a coach kind fills pCoach, any other kind
    // pPlayer. Both stay null when the lookup finds no record.
    Stats_tDBForm* pPlayer = nullptr;
    Coach_tDBForm* pCoach = nullptr;
    char aName[32] = {};      // the player's full name or the coach's name
    // Stays empty for a coach, since it is filled from the player's record alone.
    char aInitial[32] = {};   // the player's short name
    char aNickname[32] = {};  // the item club's nickname, "Free Agent" without a club
    char aShort[8] = {};      // the item club's short name, "FRE" without a club
};

// Copies a fixed-size record field that may fill its whole width without a terminator. N is
// deduced from the destination array, so a plain pointer cannot be passed by mistake.
template <size_t N>
void _Copy(char (&aOut)[N], const char* pField, size_t nField)
{
    // The length is bounded by the field and by the room left for the terminator: a 32-byte
    // destination takes at most 31 characters and the rest is cut off.
    const size_t n = strnlen(pField, std::min(nField, N - 1));
    std::memcpy(aOut, pField, n);
    aOut[n] = '\0';
}

// For these two kinds the item's iPlayerID is a coach index, not a player ID, so the kind must be
// tested before the number is looked up.
bool _IsCoachKind(int iType)
{
    return iType == Season_kNews_CoachFired || iType == Season_kNews_CoachHired;
}

// A club's nickname into aOut; false (and "") for an index without a club record.
bool _ClubNickname(char (&aOut)[32], int iTeam)
{
    // Emptied before the lookup because some callers ignore the result and print the buffer
    // regardless.
    aOut[0] = '\0';
    // Indices 0 to 32 reach the database; -1 or 33 from a damaged item is turned away before the
    // call.
    const Stats_tTeamDBForm* t = iTeam >= 0 && iTeam <= 32 ? Stats_TeamDB_GetTeam(iTeam) : nullptr;
    if (t == nullptr)
        return false;
    _Copy(aOut, t->aNAME, sizeof(t->aNAME));
    return true;
}

// Same index range as the nickname, but with no result: an index without a record simply leaves
// the text empty.
void _ClubShort(char (&aOut)[8], int iTeam)
{
    aOut[0] = '\0';
    if (const Stats_tTeamDBForm* t =
            iTeam >= 0 && iTeam <= 32 ? Stats_TeamDB_GetTeam(iTeam) : nullptr)
        _Copy(aOut, reinterpret_cast<const char*>(t->aPRINT_ABBREVIATION),
              sizeof(t->aPRINT_ABBREVIATION));
}

// Gathers everything the sentences and the list need from one item. The names are copied into the
// returned struct, while the player and coach pointers still refer to the database's own records.
_tNewsParts _Parts(const Season_tNews* pItem)
{
    _tNewsParts n;
    n.pItem = pItem;
    if (_IsCoachKind(pItem->iType))
    {
        n.pCoach = Coach_GetCoachByInx(pItem->iPlayerID);
        if (n.pCoach != nullptr)
            _Copy(n.aName, n.pCoach->aGEN_NAME, sizeof(n.pCoach->aGEN_NAME));
    }
    else if (pItem->iPlayerID >= 0)
    {
        // A lookup that finds nothing leaves the pointer null and the names empty, which callers
        // detect with _HasSubject.
        n.pPlayer = Stats_GetPlayerByID(pItem->iPlayerID);
        if (n.pPlayer != nullptr)
        {
            _Copy(n.aName, n.pPlayer->aGEN_NAME, sizeof(n.pPlayer->aGEN_NAME));
            _Copy(n.aInitial, n.pPlayer->aGEN_INITIAL_, sizeof(n.pPlayer->aGEN_INITIAL_));
        }
    }
    // The short name is fetched only after the nickname lookup has found a record. Otherwise both
    // texts take their no-club form together, so they cannot disagree.
    if (pItem->iTeamInx >= 0 && _ClubNickname(n.aNickname, pItem->iTeamInx))
        _ClubShort(n.aShort, pItem->iTeamInx);
    else
    {
        std::snprintf(n.aNickname, sizeof(n.aNickname), "Free Agent");
        std::snprintf(n.aShort, sizeof(n.aShort), "FRE");
    }
    return n;
}

// Tests the records, not the text: a subject whose name field is blank still counts.
bool _HasSubject(const _tNewsParts& n)
{
    return n.pPlayer != nullptr || n.pCoach != nullptr;
}

// Searches the rows in turn, so their order in the table does not matter apart from the closing
// one. Returns null for kinds whose sentences are built in code, such as the rate records and the
// general manager's mood.
const char* _Format(int iType)
{
    for (const _NewsStruct& row : _StatDispNewsStruct)
    {
        // Stops before the comparison, so the closing row's empty format is never handed out.
        if (row.nNewsType == Season_kNews_Count)
            break;
        if (row.nNewsType == iType)
            return row.aMessage;
    }
    return nullptr;
}

// "- 1.043!" from 1000 up, "- .652!" below.
void _RateRecord(char* pOut, const char* pWhole, const char* pFraction, const char* pName, int P)
{
    // P is a rate in thousandths. pWhole must take a name and two integers, pFraction a name and
    // one. The three-digit padding matters: 1043 splits into 1 and 43 and prints 1.043, and 87
    // prints .087. pOut must have room for StDisp_kNewsSentenceBytes, as the pointer carries no
    // size.
    if (P >= 1000)
        std::snprintf(pOut, StDisp_kNewsSentenceBytes, pWhole, pName, P / 1000, P % 1000);
    else
        std::snprintf(pOut, StDisp_kNewsSentenceBytes, pFraction, pName, P);
}

// The date part "%s %d: " of an item; a month outside the year prints no month.
void _DatePart(char (&aOut)[32], const Season_tNews* pItem)
{
    // Months count from zero, so 11 is the last valid index. A month of 12 with day 15 gives " 15:
    // ", with the separating space kept.
    const int iMonth = pItem->iMonth;
    std::snprintf(aOut, sizeof(aOut),
                  "%s %d: ", iMonth >= 0 && iMonth < 12 ? _aMonthNamesAbvr[iMonth] : "",
                  pItem->iDay);
}

// The item of slot 0's selected row on the news page.
const Season_tNews* _SelectedItem()
{
    // Always reads slot 0, whatever page the caller was given, and may yield null, so callers test
    // the result before using it.
    return reinterpret_cast<const Season_tNews*>(
        StDisp_GetDisplayRecord2(0, _aStatsDisplayInfoTab[0].nRow, nullptr));
}

}  // namespace

// Writes one sentence into pOut, which must hold StDisp_kNewsSentenceBytes. The order of the
// stages matters: kinds that need no subject come first, then the subject test, then the rate
// records that have no table row, and last the table formats grouped by their arguments.
// bOffSeason affects only which club is named in the weekly and monthly awards.
void _BuildNewsSentence(char* pOut, const Season_tNews* pItem, int bOffSeason)
{
    if (pOut == nullptr)
        return;
    // Several paths below return without writing, and callers print the buffer unconditionally, so
    // it has to be a valid empty string from the start.
    pOut[0] = '\0';
    if (pItem == nullptr)
        return;
    const int iType = pItem->iType;
    const int P = pItem->iParam1;
    const size_t nOut = StDisp_kNewsSentenceBytes;
    // Kinds at or beyond either end of the range, and trades, get the filler text before any
    // record is looked up.
    if (iType <= Season_kNews_None || iType == Season_kNews_Traded || iType >= Season_kNews_Count)
    {
        std::snprintf(pOut, nOut, "%s", _kSilly);
        return;
    }
    const _tNewsParts n = _Parts(pItem);
    // These point into n's arrays, so they are valid only while n is in scope.
    const char* N = n.aName;
    const char* I = n.aInitial;
    const char* C = n.aNickname;
    char aClubP[32];
    switch (iType)
    {
    // A parameter of 1 means the NL won; any other value reads as the AL.
    case Season_kNews_HomeFieldWorldSeries:
        std::snprintf(pOut, nOut,
                      "The %s has won the All-Star Game and has earned home field advantage in "
                      "the World Series!",
                      P == 1 ? "NL" : "AL");
        return;
    case Season_kNews_AIchange:
    {
        // Indexed directly by the item's parameter, 0 to 2. Each text takes exactly one string,
        // the club's nickname.
        static const char* const aReasons[3] = {
            "%s: The GM is blaming the manager for his team's poor performance",
            "%s: The GM wants to trade away players he feels are dragging down the team",
            ("%s: The GM isn't happy with his team and wants to give a minor-leaguer some "
             "playing time")};
        // Used when the parameter is 3; the choice among them depends on club and year, not on the
        // item.
        static const char* const aFedUp[3] = {
            ("%s: The GM is upset with his team's lack of motivation and is evaluating "
             "possible solutions"),
            "%s: The GM is tired of losing and is trying to shake things up",
            "%s: The GM is fed up with his team's poor performance and has vowed to make changes"};
        // A parameter below 0 or above 3 matches neither branch and leaves the sentence empty.
        if (P >= 0 && P <= 2)
            std::snprintf(pOut, nOut, aReasons[P], C);
        else if (P == 3)
        {
            const Stats_tTeamDBForm* t = pItem->iTeamInx >= 0 && pItem->iTeamInx <= 32
                                             ? Stats_TeamDB_GetTeam(pItem->iTeamInx)
                                             : nullptr;
            // Prefers the index stored in the club's record and falls back on the item's own when
            // there is no record.
            const int iIndex = t != nullptr ? t->s8INDEX : pItem->iTeamInx;
            // The same club gets the same text throughout a year and the next one the year after.
            // Index 4 in year 2003 gives 2007 % 3 = 0, the first text. Adding 3 and reducing again
            // keeps a negative sum in range: -1 becomes 2.
            const int m = ((iIndex + Franchise_GetYear()) % 3 + 3) % 3;
            std::snprintf(pOut, nOut, aFedUp[m], C);
        }
        return;
    }
    case Season_kNews_Decreased_Fan_Interest:
    case Season_kNews_Increased_Fan_Interest:
        // The club comes from the item's parameter here, not from iTeamInx, so the nickname
        // already in C is not used.
        _ClubNickname(aClubP, P);
        std::snprintf(pOut, nOut, _Format(iType), aClubP);
        return;
    default: break;
    }
    // Every other sentence speaks of its subject: without one there is none.
    if (!_HasSubject(n))
        return;
    // These kinds have no row in the table and would end as filler text if the lookup came first.
    // Season records print the full name, career records the short one.
    switch (iType)
    {
    case Season_kNews_Record_Slugging:
        _RateRecord(pOut, "%s has broken the slugging pct. record - %d.%03d!",
                    "%s has broken the slugging pct. record - .%03d!", N, P);
        return;
    case Season_kNews_Record_OBP:
        _RateRecord(pOut, "%s has broken the on-base pct. record - %d.%03d!",
                    "%s has broken the on-base pct. record - .%03d!", N, P);
        return;
    case Season_kNews_Record_OPS:
        _RateRecord(pOut, "%s has broken the on-base + slug pct. record - %d.%03d!",
                    "%s has broken the on-base + slug pct. record - .%03d!", N, P);
        return;
    case Season_kNews_Career_Record_Slugging:
        _RateRecord(pOut, "%s broke the career SLG record - %d.%03d!",
                    "%s broke the career SLG record - .%03d!", I, P);
        return;
    case Season_kNews_Career_Record_OBP:
        _RateRecord(pOut, "%s broke the career OBP record - %d.%03d!",
                    "%s broke the career OBP record - .%03d!", I, P);
        return;
    case Season_kNews_Career_Record_OPS:
        _RateRecord(pOut, "%s broke the career OPS record - %d.%03d!",
                    "%s broke the career OPS record - .%03d!", I, P);
        return;
    default: break;
    }
    const char* pFormat = _Format(iType);
    // Reached by a kind inside the valid range that has neither a row nor a case above.
    if (pFormat == nullptr)
    {
        std::snprintf(pOut, nOut, "%s", _kSilly);
        return;
    }
    // Groups the kinds by the arguments their formats take. When a row's conversions change, its
    // case here must change with it, because the format is chosen at run time.
    switch (iType)
    {
    case Season_kNews_Injury:
    {
        // The ailment is asked of the player's record when the sentence is built, not read from
        // the item. A null name becomes an empty string, since %s must not be given a null
        // pointer.
        const char* pAilment = n.pPlayer != nullptr ? Injury_GetInjuryName(n.pPlayer) : nullptr;
        std::snprintf(pOut, nOut, pFormat, N, n.aShort, P, pAilment != nullptr ? pAilment : "");
        return;
    }
    case Season_kNews_Recovery:
    case Season_kNews_CalledUp:
    case Season_kNews_SentDown:
    case Season_kNews_Free:
    case Season_kNews_Retired: std::snprintf(pOut, nOut, pFormat, N, n.aShort); return;
    case Season_kNews_HallOfFame:
    case Season_kNews_NoHitter:
    case Season_kNews_PerfectGame:
    case Season_kNews_Shutout: std::snprintf(pOut, nOut, pFormat, N); return;
    // The ERA is stored in hundredths: 285 splits into 2 and 85 and prints 2.85. The two-digit
    // padding keeps 205 as 2.05.
    case Season_kNews_Record_ERA: std::snprintf(pOut, nOut, pFormat, N, P / 100, P % 100); return;
    case Season_kNews_Career_Record_ERA:
        std::snprintf(pOut, nOut, pFormat, I, P / 100, P % 100);
        return;
    // Needs its own case only for the short name. The season's batting average record takes the
    // full name and falls to the default; in both, 341 prints as .341.
    case Season_kNews_Career_Record_BattingAvg: std::snprintf(pOut, nOut, pFormat, I, P); return;
    // The club comes before the person in these formats, the reverse of the groups above.
    case Season_kNews_CoachFired:
    case Season_kNews_CoachHired:
    case Season_kNews_ShoppedPlayer: std::snprintf(pOut, nOut, pFormat, C, N); return;
    case Season_kNews_Resigned:
        // The contract terms come from the player's record, not the item. The extension is printed
        // as one year less than the stored length, so a length of 4 reads as a 3 year extension,
        // with the future salary beside it.
        if (n.pPlayer != nullptr)
            std::snprintf(pOut, nOut, pFormat, C, N, n.pPlayer->s8GEN_CONTRACT_LENGTH - 1,
                          int(n.pPlayer->s32GEN_FUTURESALARY));
        return;
    case Season_kNews_SignedFA:
        // Unlike the extension, a new signing prints the stored length unchanged and the present
        // salary.
        if (n.pPlayer != nullptr)
            std::snprintf(pOut, nOut, pFormat, C, N, int(n.pPlayer->s8GEN_CONTRACT_LENGTH),
                          int(n.pPlayer->s16GEN_SALARY));
        return;
    case Season_kNews_Released:
        // The releasing club is the item's parameter, so it is looked up separately from the
        // item's own club.
        _ClubNickname(aClubP, P);
        std::snprintf(pOut, nOut, pFormat, aClubP, N);
        return;
    case Season_kNews_AcquiredFA:
    case Season_kNews_AcquiredTrade:
        // The parameter names where the player came from: -1 is free agency, anything else a club
        // index. The acquiring club is the item's own.
        if (P == -1)
            std::snprintf(aClubP, sizeof(aClubP), "Free Agency");
        else
            _ClubNickname(aClubP, P);
        std::snprintf(pOut, nOut, pFormat, C, N, aClubP);
        return;
    case Season_kNews_PlayerWeekNL:
    case Season_kNews_PlayerWeekAL:
    case Season_kNews_BatterMonthNL:
    case Season_kNews_BatterMonthAL:
    case Season_kNews_PitcherMonthNL:
    case Season_kNews_PitcherMonthAL:
    {
        // A player on no club gets no sentence.
        const int iOwn = n.pPlayer != nullptr ? n.pPlayer->s8GEN_TEAMINX : -1;
        // Narrower than the 0 to 32 accepted by the club lookups: 29 still gets a sentence, 30
        // leaves it empty.
        if (iOwn < 0 || iOwn > 29)
            return;
        char aShort[8];
        // In the off-season the award shows the club on the player's record; during the season it
        // shows the club stored with the item.
        if (bOffSeason)
            _ClubShort(aShort, iOwn);
        else
            std::snprintf(aShort, sizeof(aShort), "%s", n.aShort);
        std::snprintf(pOut, nOut, pFormat, I, aShort);
        return;
    }
    // Any row without a case of its own ends here, so its format must take one string followed by
    // one integer.
    default:
        // The streaks, milestones, counted records and home runs in a game: the name and figure.
        std::snprintf(pOut, nOut, pFormat, N, P);
        return;
    }
}

// Fills one named field of the news page by appending to pStr. A field it does not know leaves the
// string as it was.
void _MakeNewsScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                     dmvSymbolType nField)
{
    if (pStr == nullptr || nStrLen == 0 || pSPage == nullptr)
        return;
    switch (nField)
    {
    case dmvsym_TeamName_Field:
    {
        char aName[32];
        // The all-teams value is tested before the range check. Any other value outside 0 to 29,
        // or a club without a record, appends nothing.
        if (pSPage->iTeamInx == SEASON_NEWS_ALL_TEAMS)
            _AppendText(pStr, nStrLen, "Major Leagues");
        else if (pSPage->iTeamInx >= 0 && pSPage->iTeamInx <= 29 &&
                 _ClubNickname(aName, pSPage->iTeamInx))
            _AppendText(pStr, nStrLen, aName);
        return;
    }
    case dmvsym_StatsTopA_Field:
    {
        _ForEachListRecord<const Season_tNews>(
            pStr, nStrLen, pSPage, _kNoNews,
            [&](int, const Season_tNews* pItem)
            {
                const _tNewsParts n = _Parts(pItem);
                char aDate[32];
                _DatePart(aDate, pItem);
                char aShort[8];
                // The list names only clubs 0 to 29. An item for club 30 to 32 shows FRE here even
                // if _Parts found a short name for it.
                if (pItem->iTeamInx >= 0 && pItem->iTeamInx <= 29)
                    std::snprintf(aShort, sizeof(aShort), "%s", n.aShort);
                else
                    std::snprintf(aShort, sizeof(aShort), "FRE");
                char aLine[256];
                // The tabs separate the columns set out by the page's ruler. A general manager
                // item keeps the name column even without a subject; other items without one end
                // after the club.
                if (_HasSubject(n) || pItem->iType == Season_kNews_AIchange)
                    std::snprintf(aLine, sizeof(aLine), "%s\t%s\t%s", aDate, aShort,
                                  StDisp_PrintName(n.aName, _kListNameWidth));
                else
                    std::snprintf(aLine, sizeof(aLine), "%s\t%s", aDate, aShort);
                _AppendLaidOut(pStr, nStrLen, aLine, pSPage->pRuler);
            });
        return;
    }
    case dmvsym_PlayerName_Field:
    {
        const Season_tNews* pItem = _SelectedItem();
        if (pItem == nullptr)
            return;
        const _tNewsParts n = _Parts(pItem);
        const int iType = pItem->iType;
        // These kinds concern a club rather than a person, so the nickname heads the detail pane
        // even if the item's ID happens to match a player.
        if (iType == Season_kNews_AIchange || iType == Season_kNews_Decreased_Fan_Interest ||
            iType == Season_kNews_Increased_Fan_Interest)
            _AppendText(pStr, nStrLen, StDisp_PrintName(n.aNickname, _kDetailWidth));
        else if (_HasSubject(n))
            _AppendText(pStr, nStrLen, StDisp_PrintName(n.aName, _kDetailWidth));
        else
            _AppendText(pStr, nStrLen, " ");
        return;
    }
    case dmvsym_StatsBotmA_Field:
        // The item supplies the month and day only; the year is the franchise's current one.
        if (const Season_tNews* pItem = _SelectedItem())
            _Appendf(pStr, nStrLen, "%s %d %d",
                     pItem->iMonth >= 0 && pItem->iMonth < 12 ? _aMonthNamesAbvr[pItem->iMonth]
                                                              : "",
                     pItem->iDay, Franchise_GetYear());
        return;
    case dmvsym_StatsBotmB_Field:
        if (const Season_tNews* pItem = _SelectedItem())
        {
            char aSentence[StDisp_kNewsSentenceBytes];
            // Passing 0 makes the awards name the club stored with the item.
            _BuildNewsSentence(aSentence, pItem, 0);
            _AppendWrapped(pStr, nStrLen, aSentence, _kDetailWidth);
        }
        return;
    default: return;
    }
}

// Fills the off-season page, where each item is one line of date and full sentence, with no
// selected item or detail pane.
void _MakeOffSeasonNewsScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                              dmvSymbolType nField)
{
    if (pStr == nullptr || nStrLen == 0 || pSPage == nullptr)
        return;
    if (nField == dmvsym_TeamName_Field)
    {
        char aName[32];
        // The club title needs both a page set to the franchise's own team and a club record;
        // every other case is titled as league news.
        if (pSPage->iTeamInx == Franchise_GetTeam() && _ClubNickname(aName, pSPage->iTeamInx))
            _Appendf(pStr, nStrLen, "%s News", aName);
        else
            _AppendText(pStr, nStrLen, "League News");
        return;
    }
    if (nField != dmvsym_StatsDisp_Field)
        return;
    _ForEachListRecord<Season_tNews>(
        pStr, nStrLen, pSPage, _kNoNews,
        [&](int r, Season_tNews* pItem)
        {
            char aDate[32];
            _DatePart(aDate, pItem);
            char aSentence[StDisp_kNewsSentenceBytes];
            // Passing 1 makes the awards name the club on the player's record. If no sentence
            // results, the row still appears with its date alone.
            _BuildNewsSentence(aSentence, pItem, 1);
            // Room for both parts at their longest: up to 31 characters of date, the sentence
            // without its terminator, and one final terminator.
            char aLine[StDisp_kNewsSentenceBytes + 32];
            std::snprintf(aLine, sizeof(aLine), "%s%s", aDate, aSentence);
            _AppendUserRow(pStr, nStrLen, r, pSPage, pItem, aLine, _ColumnColorFunc);
        });
}
