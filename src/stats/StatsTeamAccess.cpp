// Team database operations (see StatsTeamAccess.h).

#include "platform/kernel/Diag.h"
#include "src/stats/StatsTeamAccess.h"
#include "src/core/math/Saturate.h"

#include <iterator>
#include <limits>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#include "src/core/file/RwFileSys.h"
#include "src/core/save/SaveGame.h"
#include "src/season/Finance.h"
#include "src/season/Season.h"
#include "src/season/SeasonServices.h"
#include "src/stats/StatsCalc.h"
#include "src/stats/StatsDerived.h"
#include "src/stats/StatsGuru.h"
#include "src/stats/StatsHeapSort.h"
#include "src/stats/StatsSaturate.h"

namespace
{
// Looked up by this name in the directory file, and used to label the log messages of a failed
// load.
const char* const _pszTeamFile = "TeamDB.bin";
// A team file holds the 30 clubs and a few further sides.
constexpr uint32_t _MAX_TEAM_RECORDS = 64;

// Team accessors take just the record. One that serves several keys reads iLastAccessKey, which
// the public read functions set before the call.
typedef intptr_t (*_tTeamIntFn)(Stats_tTeamDBForm*);
typedef float (*_tTeamFloatFn)(Stats_tTeamDBForm*);
typedef int (*_tTeamCompareFn)(Stats_tTeamDBForm*, Stats_tTeamDBForm*);

// Has no compare pointer, unlike the player row: _Sort chooses the compare from nType.
struct _tTeamRow
{
    Stats_eFieldType nType;
    Stats_eAccessKind eKind;
    uint16_t nOffset;
    _tTeamIntFn pfnInt;
    _tTeamFloatFn pfnFloat;
};

// Cleared by Stats_TeamDB_Reset; the region lives for the run once taken.
struct _tTeamStatsGuru
{
    // Set by _Sort before the heap sort starts, because a compare function receives two records
    // and no key.
    Stats_tAccessKey iSortKey;
    // Written just before an accessor runs; _TeamDB_GetRating would answer for the wrong key if it
    // were called without it.
    Stats_tAccessKey iLastAccessKey;
    // Working copy of the caller's criteria, up to 31 of them and the terminator.
    Stats_tAccessInfo aAccessKeyValues[32];
    // Pointers to the club records. Sorting reorders these pointers and leaves the records where
    // they are, so record addresses stay valid.
    Stats_tTeamDBForm* apSortList[STATS_TEAM_CLUB_CNT];  // "Team Sort List"
    // Doubles as the sign that clubs are loaded: searches, sorts and the season reset do nothing
    // while it is false.
    bool bSortListBuilt;
    // Holds the file's header followed by the records; Stats_pTeamDB points into it.
    uint8_t* pRegion;  // "statsload"
    uint32_t nRegionSize;
} _teamStatsGuru;

// ---- accessors ----------------------------------------------------------------------------

int _Trunc1000(int iNum, int iDen)
{
    // Multiplies before dividing and cuts the fraction: 2 of 3 gives 666, not 667. A zero
    // denominator answers 0.
    return iDen == 0
               ? 0
               : static_cast<int>(1000.0f * static_cast<float>(iNum) / static_cast<float>(iDen));
}

// Innings as a count of outs, so that part innings need no fraction: 6 innings and 2 outs give 20.
int _IP3(const Stats_tTeamDBForm* t)
{
    return t->s16PSTAT_IP * 3 + t->s8PSTAT_IP_FRAC;
}

// Share of wins with a small push that ranks equal percentages by games won. 20-10 gives about
// 0.66677 and 10-5 about 0.66672, so the first sorts higher.
float _Share(int w, int l)
{
    float f = 0.0f;
    // Without a win the share stays 0, which also keeps a 0-0 record from dividing by zero.
    if (w != 0)
        f = static_cast<float>(w) / static_cast<float>(w + l) + static_cast<float>(w) / 100000.0f;
    f -= static_cast<float>(l) / 100000.0f;
    // The push can leave the range: 16-0 gives 1.00016 and 0-5 gives -0.00005, which become 1 and
    // 0.
    return std::clamp(f, 0.0f, 1.0f);
}

// Builds the name in a static buffer and appends the clinch character, as in "Club -x" for 'x'.
// The next call overwrites the text, so a caller holding two names must copy the first.
intptr_t _TeamDB_GetTeamNameWithClinch(Stats_tTeamDBForm* t)
{
    static char aszName[25];
    std::memcpy(aszName, t->aNAME, sizeof(t->aNAME));
    // The terminator is placed behind the whole field because a name may fill it without one; the
    // field must therefore be shorter than the buffer.
    aszName[sizeof(t->aNAME)] = 0;
    const size_t nLen = std::strlen(aszName);
    // The mark needs a clinch code, a current season, and either a season still running or no
    // tournament bracket. The length limit keeps the buffer whole: 20 characters plus three more
    // and the terminator use 24 of 25 bytes.
    if (t->s8CLINCHED >= 1 && Season_GetCurrentSeason() != nullptr &&
        (!Season_SeasonIsOver() || Tourney_GetCurrentBracket() == -1) && nLen < 21)
    {
        aszName[nLen] = ' ';
        aszName[nLen + 1] = '-';
        aszName[nLen + 2] = static_cast<char>(t->s8CLINCHED);
        aszName[nLen + 3] = 0;
    }
    return reinterpret_cast<intptr_t>(aszName);
}

// Read through a 16-bit key: a budget beyond its range saturates rather than wraps.
intptr_t _TeamDB_GetRemainingBudget(Stats_tTeamDBForm* t)
{
    return std::clamp(Finance_CalculateRemainingBudget(t),
                      static_cast<int>(std::numeric_limits<int16_t>::min()),
                      static_cast<int>(std::numeric_limits<int16_t>::max()));
}
intptr_t _TeamDB_GetCash(Stats_tTeamDBForm* t)
{
    // Adds one half before the conversion so that the amount is rounded rather than cut.
    return Math_SaturateToInt(0.5f + t->fGEN_CASH_ON_HAND);  // file data: may be anything
}
// A club that pays nobody has no figure (0), so sorting never meets an infinity or a NaN.
float _TeamDB_GetWinsPerBP(Stats_tTeamDBForm* t)
{
    const int iPayroll = Finance_CalculateTeamPayroll(t->s8INDEX);
    return iPayroll > 0 ? static_cast<float>(t->s16STAT_W) / static_cast<float>(iPayroll) : 0.0f;
}
// Serves keys 18 to 28 and tells them apart by the stored key, so it has to be reached through
// Stats_TeamDB_GetIntFieldByKey.
intptr_t _TeamDB_GetRating(Stats_tTeamDBForm* t)
{
    // Sides beyond the clubs answer 100 before any rating is looked up.
    if (t->s8INDEX >= STATS_TEAM_CLUB_CNT)
        return 100;
    int v;
    switch (_teamStatsGuru.iLastAccessKey)
    {
    case Stats_kTeam_Hitting_Rating:
    case Stats_kTeam_Hitting_Rating2: v = t->s8HIT_RATING; break;
    case Stats_kTeam_Pitching_Rating:
    case Stats_kTeam_Pitching_Rating2: v = t->s8PITCH_RATING; break;
    case Stats_kTeam_Overall_Rating:
    // The overall rating is the mean in integer arithmetic: 75 and 80 give 77.
    case Stats_kTeam_Overall_Rating2: v = (t->s8HIT_RATING + t->s8PITCH_RATING) / 2; break;
    default: v = StatsCalc_GetTeamRating(_teamStatsGuru.iLastAccessKey, t->s8INDEX, 0); break;
    }
    return std::clamp(v, 0, 100);
}
intptr_t _TeamDB_GetBAverage(Stats_tTeamDBForm* t)
{
    return _Trunc1000(t->s16STAT_H, t->s16STAT_AB);
}
intptr_t _TeamDB_GetBAverageVsRHP(Stats_tTeamDBForm* t)
{
    // The record has no counters against right-handers, so both parts of the fraction are totals
    // less the left-handed split.
    return Stats_Thousandths(static_cast<float>(t->s16STAT_H - t->s16STAT_H_VS_LHP),
                             static_cast<float>(t->s16STAT_AB - t->s16STAT_AB_VS_LHP));
}
intptr_t _TeamDB_GetBAverageVsLHP(Stats_tTeamDBForm* t)
{
    return Stats_Thousandths(static_cast<float>(t->s16STAT_H_VS_LHP),
                             static_cast<float>(t->s16STAT_AB_VS_LHP));
}
intptr_t _TeamDB_GetBAverageRISP(Stats_tTeamDBForm* t)
{
    return _Trunc1000(t->s16STAT_H_RISP, t->s16STAT_AB_WITH_RISP);
}
intptr_t _TeamDB_GetBAverageLOADED(Stats_tTeamDBForm* t)
{
    return _Trunc1000(t->s16STAT_H_LOADED, t->s16STAT_AB_WITH_LOADED);
}
int _TotalBases(const Stats_tTeamDBForm* t)
{
    // Hits already count one base for each hit, so a double adds one more, a triple two and a home
    // run three. 8 hits with 2 doubles, 1 triple and 1 homer give 8 + 2 + 2 + 3 = 15.
    return t->s16STAT_H + t->s16STAT_2B + 2 * t->s16STAT_3B + 3 * t->s16STAT_HR;
}
intptr_t _TeamDB_GetSlugging(Stats_tTeamDBForm* t)
{
    if (t->s16STAT_AB < 1)
        return 0;
    return Stats_Thousandths(static_cast<float>(_TotalBases(t)), static_cast<float>(t->s16STAT_AB));
}
intptr_t _TeamDB_GetOnBase(Stats_tTeamDBForm* t)
{
    // Walks and hit batsmen count on both sides of the fraction; sacrifices enlarge the divisor
    // alone.
    return Stats_Thousandths(
        static_cast<float>(t->s16STAT_H + t->s16STAT_BB + t->s16STAT_HBP),
        static_cast<float>(t->s16STAT_AB + t->s16STAT_BB + t->s16STAT_HBP + t->s16STAT_SAC));
}
intptr_t _TeamDB_GetOPS(Stats_tTeamDBForm* t)
{
    // Adds two figures already in thousandths, so their separate roundings carry into the sum.
    return _TeamDB_GetSlugging(t) + _TeamDB_GetOnBase(t);
}
intptr_t _TeamDB_GetABVsRHP(Stats_tTeamDBForm* t)
{
    return t->s16STAT_AB - t->s16STAT_AB_VS_LHP;
}
intptr_t _TeamDB_GetHVsRHP(Stats_tTeamDBForm* t)
{
    return t->s16STAT_H - t->s16STAT_H_VS_LHP;
}
// Left on base, double plays and holds are not counted by the box score: fixed values.
intptr_t _TeamDB_GetLOB(Stats_tTeamDBForm*)
{
    return 1856;
}
intptr_t _TeamDB_GetGIDP(Stats_tTeamDBForm*)
{
    return 234;
}
intptr_t _TeamDB_GetHolds(Stats_tTeamDBForm*)
{
    return 204;
}
intptr_t _TeamDB_GetTotalBases(Stats_tTeamDBForm* t)
{
    return _TotalBases(t);
}
intptr_t _TeamDB_GetChances(Stats_tTeamDBForm* t)
{
    return t->s16FSTAT_PO + t->s16FSTAT_ASSIST + t->s16FSTAT_ERR;
}
intptr_t _TeamDB_GetFieldingPct(Stats_tTeamDBForm* t)
{
    // Errors enter through the divisor: 95 putouts and assists with 5 errors are 95 of 100
    // chances.
    return Stats_Thousandths(static_cast<float>(t->s16FSTAT_PO + t->s16FSTAT_ASSIST),
                             static_cast<float>(_TeamDB_GetChances(t)));
}
float _TeamDB_GetSOPerBB(Stats_tTeamDBForm* t)
{
    // With no walks the ratio is undefined, and 0 is answered however many strikeouts there are.
    return t->s16PSTAT_BB < 1
               ? 0.0f
               : static_cast<float>(t->s16PSTAT_SO) / static_cast<float>(t->s16PSTAT_BB);
}
intptr_t _TeamDB_GetBlownSaves(Stats_tTeamDBForm* t)
{
    return t->s16PSTAT_SVO - t->s16PSTAT_SV;
}
float _TeamDB_GetBlownSaveShare(Stats_tTeamDBForm* t)
{
    // The share of save chances that were lost: 38 saves in 50 chances give 12 / 50 = 0.24. No
    // chances answer 0.
    return t->s16PSTAT_SVO < 1 ? 0.0f
                               : static_cast<float>(t->s16PSTAT_SVO - t->s16PSTAT_SV) /
                                     static_cast<float>(t->s16PSTAT_SVO);
}
float _TeamDB_GetERA(Stats_tTeamDBForm* t)
{
    const int iIP3 = _IP3(t);
    if (iIP3 == 0)
    {
        // Runs allowed without an out rank as the worst possible average instead of dividing by
        // zero; with no runs either, the answer is 0.
        return t->s16PSTAT_ER > 0 ? std::numeric_limits<float>::infinity() : 0.0f;
    }
    // Outs are turned back into innings first: 8 earned runs over 60 outs are 9 * 8 / 20 = 3.6.
    return 9.0f * static_cast<float>(t->s16PSTAT_ER) / (static_cast<float>(iIP3) / 3.0f);
}
intptr_t _TeamDB_GetIP3(Stats_tTeamDBForm* t)
{
    return _IP3(t);
}
float _TeamDB_GetIPPerGame(Stats_tTeamDBForm* t)
{
    return t->s16PSTAT_G < 1
               ? 0.0f
               : (static_cast<float>(_IP3(t)) / 3.0f) / static_cast<float>(t->s16PSTAT_G);
}
float _TeamDB_GetWHIP(Stats_tTeamDBForm* t)
{
    const int iIP3 = _IP3(t);
    // Unlike the earned run average, this answers 0 when no out is recorded, even if there were
    // hits and walks.
    return iIP3 == 0 ? 0.0f
                     : static_cast<float>(t->s16PSTAT_H + t->s16PSTAT_BB) /
                           (static_cast<float>(iIP3) / 3.0f);
}
intptr_t _TeamDB_GetOppAvg(Stats_tTeamDBForm* t)
{
    return Stats_Thousandths(static_cast<float>(t->s16PSTAT_H), static_cast<float>(t->s16PSTAT_AB));
}
float _TeamDB_GetWinAverage(Stats_tTeamDBForm* t)
{
    return Stats_TeamDB_GetWinAverage(t);
}
float _TeamDB_GetGameOver500(Stats_tTeamDBForm* t)
{
    // The margin dominates: half the win share adds at most 0.5 and the index term at most 0.03
    // for indexes from 0 up, less than one game. 50-40 at index 10 gives about 10 + 0.278 + 0.020
    // = 10.298.
    return static_cast<float>(t->s16STAT_W - t->s16STAT_L) + Stats_TeamDB_GetWinAverage(t) / 2.0f +
           static_cast<float>(30 - t->s8INDEX) / 1000.0f;
}
float _TeamDB_GetHomeWinAverage(Stats_tTeamDBForm* t)
{
    return _Share(t->s16STAT_HOMEWINS, t->s16STAT_HOMELOSSES);
}
intptr_t _TeamDB_GetHomeRecord(Stats_tTeamDBForm* t)
{
    // Wins go above the low 8 bits and losses into them, so the pair can be split again as long as
    // losses stay below 256.
    return t->s16STAT_HOMEWINS * 256 + t->s16STAT_HOMELOSSES;
}
intptr_t _TeamDB_GetRoadWins(Stats_tTeamDBForm* t)
{
    // Road figures are not stored; they are the total less the home count, so both counters must
    // be updated together.
    return t->s16STAT_W - t->s16STAT_HOMEWINS;
}
intptr_t _TeamDB_GetRoadLosses(Stats_tTeamDBForm* t)
{
    return t->s16STAT_L - t->s16STAT_HOMELOSSES;
}
float _TeamDB_GetRoadWinAverage(Stats_tTeamDBForm* t)
{
    return _Share(t->s16STAT_W - t->s16STAT_HOMEWINS, t->s16STAT_L - t->s16STAT_HOMELOSSES);
}
intptr_t _TeamDB_GetRoadRecord(Stats_tTeamDBForm* t)
{
    return _TeamDB_GetRoadWins(t) * 256 + _TeamDB_GetRoadLosses(t);
}
intptr_t _TeamDB_GetWinsInLastN(Stats_tTeamDBForm* t)
{
    return Stats_TeamDB_GetWinsInLastN(t);
}
intptr_t _TeamDB_GetStreak(Stats_tTeamDBForm* t)
{
    return Stats_TeamDB_GetStreak(t);
}
intptr_t _TeamDB_IDummyAccessFunction(Stats_tTeamDBForm*)
{
    return 0;
}

// ---- the team access table ----------------------------------------------------------------

#define _TOFF(field) static_cast<uint16_t>(offsetof(Stats_tTeamDBForm, field))

// Builds a row for a stored field; both function pointers stay null and must not be called.
constexpr _tTeamRow _Field(Stats_eFieldType t, uint16_t nOff)
{
    return {t, STATS_ACCESS_FIELD, nOff, nullptr, nullptr};
}
// The type is still needed for a computed value: _Sort picks its compare from it, and S32 rows
// have none.
constexpr _tTeamRow _Int(Stats_eFieldType t, _tTeamIntFn fn)
{
    return {t, STATS_ACCESS_INT, 0, fn, nullptr};
}
constexpr _tTeamRow _Float(_tTeamFloatFn fn)
{
    return {STATS_FT_F32, STATS_ACCESS_FLOAT, 0, nullptr, fn};
}

// Fills every row with a default first, then overwrites those that have a team value, so no index
// is left uninitialised.
std::array<_tTeamRow, STATS_PLAYER_KEY_CNT> _BuildTeamTable()
{
    std::array<_tTeamRow, STATS_PLAYER_KEY_CNT> a;
    // Keys without a team meaning read s8INDEX as a character.
    a.fill(_Field(STATS_FT_CHAR, 0));
    a[10] = _Field(STATS_FT_STR, _TOFF(aNAME));
    a[11] = _Int(STATS_FT_STR, _TeamDB_GetTeamNameWithClinch);
    a[12] = _Field(STATS_FT_STR, _TOFF(aABREVIATION));
    a[13] = a[14] = _Field(STATS_FT_S16, _TOFF(s16GEN_EXPECTED_INCOME));
    a[15] = _Int(STATS_FT_S16, _TeamDB_GetRemainingBudget);
    a[16] = _Int(STATS_FT_S16, _TeamDB_GetCash);
    a[17] = _Float(_TeamDB_GetWinsPerBP);
    // Eleven keys share one accessor, which is why the stored key must be set before it is called.
    for (int k = 18; k <= 28; ++k)
        a[k] = _Int(STATS_FT_S8, _TeamDB_GetRating);
    a[29] = _Field(STATS_FT_S8, _TOFF(s8PITCHING_ROTATION_POS));
    a[166] = a[169] = _Int(STATS_FT_S16, _TeamDB_GetBAverage);
    a[167] = _Int(STATS_FT_S32, _TeamDB_GetBAverageVsRHP);
    a[168] = _Int(STATS_FT_S32, _TeamDB_GetBAverageVsLHP);
    a[170] = _Int(STATS_FT_S16, _TeamDB_GetBAverageRISP);
    a[171] = _Int(STATS_FT_S16, _TeamDB_GetBAverageLOADED);
    a[172] = _Int(STATS_FT_S16, _TeamDB_GetSlugging);
    a[173] = _Int(STATS_FT_S16, _TeamDB_GetOnBase);
    a[174] = _Int(STATS_FT_S16, _TeamDB_GetOPS);
    // Plain 16-bit counters, listed as pairs of key and offset. Some fields appear twice on
    // purpose of the table's layout: runs scored serve keys 198 and 268, runs allowed 248 and 269.
    const struct
    {
        int iKey;
        uint16_t nOff;
    } aS16[] = {
        {175, _TOFF(s16STAT_G)},          {182, _TOFF(s16STAT_AB)},
        {184, _TOFF(s16STAT_AB_VS_LHP)},  {185, _TOFF(s16STAT_H)},
        {187, _TOFF(s16STAT_H_VS_LHP)},   {188, _TOFF(s16STAT_2B)},
        {189, _TOFF(s16STAT_3B)},         {190, _TOFF(s16STAT_AB_WITH_RISP)},
        {191, _TOFF(s16STAT_H_RISP)},     {192, _TOFF(s16STAT_AB_WITH_LOADED)},
        {193, _TOFF(s16STAT_H_LOADED)},   {195, _TOFF(s16STAT_HR)},
        {197, _TOFF(s16STAT_RBI)},        {198, _TOFF(s16STAT_R)},
        {199, _TOFF(s16STAT_BB)},         {200, _TOFF(s16STAT_SO)},
        {201, _TOFF(s16STAT_SB)},         {202, _TOFF(s16STAT_CS)},
        {203, _TOFF(s16STAT_SAC)},        {205, _TOFF(s16STAT_HBP)},
        {206, _TOFF(s16FSTAT_ERR)},       {207, _TOFF(s16FSTAT_PO)},
        {208, _TOFF(s16FSTAT_ASSIST)},    {225, _TOFF(s16PSTAT_SO)},
        {226, _TOFF(s16PSTAT_BB)},        {228, _TOFF(s16PSTAT_G)},
        {230, _TOFF(s16PSTAT_SV)},        {231, _TOFF(s16PSTAT_SVO)},
        {242, _TOFF(s16PSTAT_CG)},        {243, _TOFF(s16PSTAT_SHO)},
        {244, _TOFF(s16PSTAT_H)},         {245, _TOFF(s16PSTAT_2B)},
        {246, _TOFF(s16PSTAT_3B)},        {247, _TOFF(s16PSTAT_HR)},
        {248, _TOFF(s16PSTAT_R)},         {249, _TOFF(s16STAT_HBP)},
        {253, _TOFF(s16STAT_W)},          {267, _TOFF(s16STAT_W)},
        {254, _TOFF(s16STAT_L)},          {257, _TOFF(s16STAT_HOMEWINS)},
        {258, _TOFF(s16STAT_HOMELOSSES)}, {268, _TOFF(s16STAT_R)},
        {269, _TOFF(s16PSTAT_R)},
    };
    for (const auto& e : aS16)
        a[e.iKey] = _Field(STATS_FT_S16, e.nOff);
    a[183] = _Int(STATS_FT_S32, _TeamDB_GetABVsRHP);
    a[186] = _Int(STATS_FT_S32, _TeamDB_GetHVsRHP);
    a[194] = _Int(STATS_FT_S32, _TeamDB_GetLOB);
    a[204] = _Int(STATS_FT_S32, _TeamDB_GetGIDP);
    a[233] = _Int(STATS_FT_S32, _TeamDB_GetHolds);
    a[196] = _Int(STATS_FT_S32, _TeamDB_GetTotalBases);
    a[209] = _Int(STATS_FT_S16, _TeamDB_GetChances);
    a[210] = _Int(STATS_FT_S16, _TeamDB_GetFieldingPct);
    a[227] = _Float(_TeamDB_GetSOPerBB);
    a[232] = _Int(STATS_FT_S16, _TeamDB_GetBlownSaves);
    a[234] = _Float(_TeamDB_GetBlownSaveShare);
    a[235] = a[236] = _Float(_TeamDB_GetERA);
    // Yields outs rather than innings, while the per-game row below converts to innings itself.
    a[237] = _Int(STATS_FT_S16, _TeamDB_GetIP3);
    a[238] = _Float(_TeamDB_GetIPPerGame);
    a[240] = _Float(_TeamDB_GetWHIP);
    a[241] = _Int(STATS_FT_S16, _TeamDB_GetOppAvg);
    a[255] = _Float(_TeamDB_GetWinAverage);
    a[256] = _Float(_TeamDB_GetGameOver500);
    a[259] = _Float(_TeamDB_GetHomeWinAverage);
    a[260] = _Int(STATS_FT_S32, _TeamDB_GetHomeRecord);
    a[261] = _Int(STATS_FT_S16, _TeamDB_GetRoadWins);
    a[262] = _Int(STATS_FT_S16, _TeamDB_GetRoadLosses);
    a[263] = _Float(_TeamDB_GetRoadWinAverage);
    a[264] = _Int(STATS_FT_S32, _TeamDB_GetRoadRecord);
    a[265] = _Int(STATS_FT_S32, _TeamDB_GetWinsInLastN);
    a[266] = _Int(STATS_FT_S32, _TeamDB_GetStreak);
    for (int k = 270; k <= 277; ++k)
        a[k] = _Int(STATS_FT_S32, _TeamDB_IDummyAccessFunction);
    return a;
}
// Indexed directly by key. It is filled during static initialisation, so a static initialiser in
// another source file must not count on it being ready.
const std::array<_tTeamRow, STATS_PLAYER_KEY_CNT> _aTeamStatsAccessTable = _BuildTeamTable();

// Season members cleared by the reset: {offset, size}.
const struct
{
    // The size beside each offset must equal the field's width: too small leaves part of an old
    // counter, too large wipes the neighbouring field.
    uint16_t nOff;
    uint16_t nSize;
} _aSaveTStatsDBMembers[] = {
    {_TOFF(s8PITCHING_ROTATION_POS), 1},
    {_TOFF(s16STAT_2B), 2},
    {_TOFF(s16STAT_3B), 2},
    {_TOFF(s16STAT_AB), 2},
    {_TOFF(s16STAT_AB_VS_LHP), 2},
    {_TOFF(s16STAT_AB_WITH_LOADED), 2},
    {_TOFF(s16STAT_AB_WITH_RISP), 2},
    {_TOFF(s16STAT_BB), 2},
    {_TOFF(s16STAT_CS), 2},
    {_TOFF(s16STAT_G), 2},
    {_TOFF(s16STAT_H), 2},
    {_TOFF(s16STAT_HBP), 2},
    {_TOFF(s16STAT_HR), 2},
    {_TOFF(s16STAT_H_LOADED), 2},
    {_TOFF(s16STAT_H_RISP), 2},
    {_TOFF(s16STAT_H_VS_LHP), 2},
    {_TOFF(s16STAT_R), 2},
    {_TOFF(s16STAT_RBI), 2},
    {_TOFF(s16STAT_SAC), 2},
    {_TOFF(s16STAT_SB), 2},
    {_TOFF(s16STAT_SO), 2},
    {_TOFF(s16STAT_W), 2},
    {_TOFF(s16STAT_L), 2},
    {_TOFF(s16STAT_HOMEWINS), 2},
    {_TOFF(s16STAT_HOMELOSSES), 2},
    {_TOFF(s32LAST32), 4},
    {_TOFF(s16PSTAT_IP), 2},
    {_TOFF(s8PSTAT_IP_FRAC), 1},
    {_TOFF(s16PSTAT_2B), 2},
    {_TOFF(s16PSTAT_3B), 2},
    {_TOFF(s16PSTAT_AB), 2},
    {_TOFF(s16PSTAT_BB), 2},
    {_TOFF(s16PSTAT_CG), 2},
    {_TOFF(s16PSTAT_CS), 2},
    {_TOFF(s16PSTAT_ER), 2},
    {_TOFF(s16PSTAT_R), 2},
    {_TOFF(s16PSTAT_G), 2},
    {_TOFF(s16PSTAT_H), 2},
    {_TOFF(s16PSTAT_HR), 2},
    {_TOFF(s16PSTAT_SB), 2},
    {_TOFF(s16PSTAT_SHO), 2},
    {_TOFF(s16PSTAT_SO), 2},
    {_TOFF(s16PSTAT_SV), 2},
    {_TOFF(s16PSTAT_SVO), 2},
    {_TOFF(s16FSTAT_ASSIST), 2},
    {_TOFF(s16FSTAT_ERR), 2},
    {_TOFF(s16FSTAT_PO), 2},
};
#undef _TOFF

// Division codes of criterion values 0..7, first character then second.
constexpr char _aDivisionKeys[8][2] = {{'N', 'W'}, {'N', 'C'}, {'N', 'E'}, {'N', 'Z'},
                                       {'A', 'W'}, {'A', 'C'}, {'A', 'E'}, {'A', 'Z'}};

const _tTeamRow* _Row(int iKey)
{
    // The bounds check for the table. Reads and sorts fetch their row here, so a user, coach or
    // negative key ends as null and not as a read outside the array.
    return (iKey >= 0 && iKey < STATS_PLAYER_KEY_CNT) ? &_aTeamStatsAccessTable[iKey] : nullptr;
}

uint32_t _RecordCnt()
{
    // Before a load there are no records, so loops over this count simply do not run.
    if (Stats_pTeamDB == nullptr)
        return 0;
    return static_cast<uint32_t>(Stats_TeamDB_GetPackedStatsSize()) / STATS_TEAM_RECORD_SIZE;
}

void _BuildSortList()
{
    // Starts in file order and takes the first STATS_TEAM_CLUB_CNT records; further sides in the
    // file never enter the list. _CheckTeamFile makes sure that many exist.
    for (int i = 0; i < STATS_TEAM_CLUB_CNT; ++i)
        _teamStatsGuru.apSortList[i] = &Stats_pTeamDB[i];
    _teamStatsGuru.bSortListBuilt = true;
}

// Terminates the text fields of records read from outside within their arrays.
void _TerminateNames()
{
    // Covers all records, including sides that are not in the sort list, since they can be read
    // directly too.
    const uint32_t n = _RecordCnt();
    for (uint32_t i = 0; i < n; ++i)
    {
        Stats_tTeamDBForm& t = Stats_pTeamDB[i];
        // Overwrites the last byte, so a text that fills its field loses its final character. The
        // sort compares pass aNAME to strcmp, which would otherwise read on into the next field.
        t.aNAME[sizeof(t.aNAME) - 1] = 0;
        t.aLOCATION[sizeof(t.aLOCATION) - 1] = 0;
        t.aGEN_2000_RECORD[sizeof(t.aGEN_2000_RECORD) - 1] = 0;
        t.aGEN_FRANCHISE_DEBUT_NAME[sizeof(t.aGEN_FRANCHISE_DEBUT_NAME) - 1] = 0;
        t.aClassic1[sizeof(t.aClassic1) - 1] = 0;
        t.aClassic2[sizeof(t.aClassic2) - 1] = 0;
        t.aClassic3[sizeof(t.aClassic3) - 1] = 0;
    }
}

bool _CheckTeamFile(const uint8_t* pFile, uint32_t nSize)
{
    if (!Stats_CheckRecordFile(_pszTeamFile, pFile, nSize, STATS_TEAM_RECORD_SIZE,
                               _MAX_TEAM_RECORDS))
        return false;
    // The common check does not know how many clubs are needed; the sort list points at that many
    // records without testing again.
    if (nSize < STATS_DB_HEADER_SIZE + STATS_TEAM_CLUB_CNT * STATS_TEAM_RECORD_SIZE)
    {
        STATS_LOG("%s: fewer than %d clubs", _pszTeamFile, STATS_TEAM_CLUB_CNT);
        return false;
    }
    return true;
}

// Takes pRegion (nRegionSize bytes) for the first load; later loads reuse it and must fit in it.
bool _TakeRegion(uint8_t* pRegion, uint32_t nRegionSize, uint32_t nSize)
{
    // Once a region is held, the caller's pointer is ignored and only the size is tested, so
    // Stats_pTeamDB keeps its address across loads.
    if (_teamStatsGuru.pRegion != nullptr)
    {
        if (nSize <= _teamStatsGuru.nRegionSize)
            return true;
        STATS_LOG("%s: %u bytes do not fit the %u of the first load", _pszTeamFile, nSize,
                  _teamStatsGuru.nRegionSize);
        return false;
    }
    // A refused first load stores nothing, so a later call can still supply a suitable region.
    if (pRegion == nullptr || nRegionSize < nSize)
    {
        STATS_LOG("%s: no \"statsload\" region of %u bytes", _pszTeamFile, nSize);
        return false;
    }
    _teamStatsGuru.pRegion = pRegion;
    _teamStatsGuru.nRegionSize = nRegionSize;
    return true;
}

void _Adopt()
{
    // The records begin right behind the file header.
    Stats_pTeamDB =
        reinterpret_cast<Stats_tTeamDBForm*>(_teamStatsGuru.pRegion + STATS_DB_HEADER_SIZE);
    _TerminateNames();
    // A reload lands at the same addresses, so an existing list still points at the right records
    // and keeps the order of the last sort.
    if (!_teamStatsGuru.bSortListBuilt)
        _BuildSortList();
}

bool _Matches(Stats_tTeamDBForm* t, const Stats_tAccessInfo* pCriteria)
{
    // Every criterion has to hold; the first that fails rejects the team. An empty list accepts
    // any team.
    for (const Stats_tAccessInfo* c = pCriteria; c->nType != Stats_kNull_Key; ++c)
    {
        switch (c->nType)
        {
        case Stats_kDivision_Key:
            // Small values are table indexes and larger ones are the two characters themselves,
            // the first in the low byte.
            if (c->nValue < 8)
            {
                if (t->aDIVISION[0] != _aDivisionKeys[c->nValue][0] ||
                    t->aDIVISION[1] != _aDivisionKeys[c->nValue][1])
                    return false;
            }
            else if (t->aDIVISION[0] != (c->nValue & 0xFF) ||
                     t->aDIVISION[1] != ((c->nValue >> 8) & 0xFF))
            {
                return false;
            }
            break;
        case Stats_kLeague_Key:
            if (c->nValue == 0 && t->aDIVISION[0] != 'N')
                return false;
            if (c->nValue == 1 && t->aDIVISION[0] == 'N')
                return false;
            break;
        case Stats_kPlayer_Team_Key:
            if (t->s8INDEX != static_cast<int32_t>(c->nValue))
                return false;
            break;
        // Keys a team cannot be tested on are passed over: they neither reject a team nor narrow
        // the search.
        default: break;
        }
    }
    return true;
}

// Orders text upwards, so names run from A to Z while the numeric compares put the largest value
// first.
int _TeamDB_CompStrings(Stats_tTeamDBForm* a, Stats_tTeamDBForm* b)
{
    // Copies: an accessor's text may live in one shared buffer.
    char aszA[32];
    const char* pa =
        reinterpret_cast<const char*>(Stats_TeamDB_GetIntFieldByKey(a, _teamStatsGuru.iSortKey));
    // Must happen before b's text is fetched: with key 11 both reads return the same buffer, and a
    // team would be compared with itself. strncpy may leave no terminator, so the next line sets
    // one.
    std::strncpy(aszA, pa ? pa : "", sizeof(aszA) - 1);
    aszA[sizeof(aszA) - 1] = 0;
    const char* pb =
        reinterpret_cast<const char*>(Stats_TeamDB_GetIntFieldByKey(b, _teamStatsGuru.iSortKey));
    return std::strcmp(aszA, pb ? pb : "");
}

// Places the larger value first, and equal values by name so that the order does not depend on the
// starting order.
int _TeamDB_DBCompf32(Stats_tTeamDBForm* a, Stats_tTeamDBForm* b)
{
    const float fa = Stats_TeamDB_GetFloatFieldByKey(a, _teamStatsGuru.iSortKey);
    const float fb = Stats_TeamDB_GetFloatFieldByKey(b, _teamStatsGuru.iSortKey);
    if (fb > fa)
        return 1;
    if (fb < fa)
        return -1;
    return std::strcmp(a->aNAME, b->aNAME);
}

int _TeamDB_CompInts(Stats_tTeamDBForm* a, Stats_tTeamDBForm* b)
{
    // Subtracts a from b, so a positive result puts b first: 90 wins come before 80.
    const intptr_t d = Stats_TeamDB_GetIntFieldByKey(b, _teamStatsGuru.iSortKey) -
                       Stats_TeamDB_GetIntFieldByKey(a, _teamStatsGuru.iSortKey);
    if (d != 0)
        return d > 0 ? 1 : -1;
    return std::strcmp(a->aNAME, b->aNAME);
}

void _Sort(int iKey, bool bReverse)
{
    const _tTeamRow* pRow = _Row(iKey);
    // An unknown key or an unloaded database leaves the list as it is, with no report to the
    // caller.
    if (pRow == nullptr || !_teamStatsGuru.bSortListBuilt || Stats_pTeamDB == nullptr)
        return;
    // Has to precede the sort, as the compares fetch their values by this key.
    _teamStatsGuru.iSortKey = static_cast<Stats_tAccessKey>(iKey);
    _tTeamCompareFn pfn = nullptr;
    switch (pRow->nType)
    {
    case STATS_FT_STR: pfn = _TeamDB_CompStrings; break;
    case STATS_FT_F32: pfn = _TeamDB_DBCompf32; break;
    case STATS_FT_S16: pfn = _TeamDB_CompInts; break;
    default: return;  // no compare for this type: the order stays
    }
    _Stats_HeapSort(_teamStatsGuru.apSortList, STATS_TEAM_CLUB_CNT, pfn, bReverse, [] {});
}
}  // namespace

void Stats_TeamDB_Reset()
{
    // Also forgets the region and the list, so the next load has to obtain a region again.
    _teamStatsGuru = _tTeamStatsGuru{};
    Stats_pTeamDB = nullptr;
}

bool Stats_TeamDB_LoadFromMemory(const uint8_t* pFile, uint32_t nSize, uint8_t* pRegion,
                                 uint32_t nRegionSize)
{
    // The file is checked before anything is copied, so a bad one leaves the teams already loaded
    // as they were.
    if (!_CheckTeamFile(pFile, nSize) || !_TakeRegion(pRegion, nRegionSize, nSize))
        return false;
    // memmove allows the source to overlap the region, for instance when it already lies inside
    // it.
    std::memmove(_teamStatsGuru.pRegion, pFile, nSize);
    _Adopt();
    return true;
}

bool Stats_TeamDB_Init(int hDirFile)
{
    const uint32_t nSize = ClRwFileSys::getFileInDirSize(hDirFile, _pszTeamFile);
    // Tests the size before any memory is requested, so a missing or odd file does not use up the
    // region.
    if (nSize < STATS_DB_HEADER_SIZE + STATS_TEAM_CLUB_CNT * STATS_TEAM_RECORD_SIZE ||
        nSize > STATS_DB_HEADER_SIZE + _MAX_TEAM_RECORDS * STATS_TEAM_RECORD_SIZE)
    {
        STATS_LOG("%s: %u bytes, not a team file of 30 to %u records", _pszTeamFile, nSize,
                  _MAX_TEAM_RECORDS);
        return false;
    }
    uint8_t* pRegion = nullptr;
    // Asks for memory on the first load alone. If none is available the pointer stays null and
    // _TakeRegion refuses the load.
    if (_teamStatsGuru.pRegion == nullptr && SaveGame_GetStickyRamBase())
        pRegion = SaveGame_GetStickyRam("statsload", nSize);
    if (!_TakeRegion(pRegion, nSize, nSize))
        return false;
    // Reads straight over the old records and checks afterwards, so unlike the load from memory a
    // failure here costs the previous data.
    if (!ClRwFileSys::readFileFromDir(hDirFile, _pszTeamFile, _teamStatsGuru.pRegion, nSize) ||
        !_CheckTeamFile(_teamStatsGuru.pRegion, nSize))
    {
        STATS_LOG("%s: read failed or not a team file", _pszTeamFile);
        // The region may now hold partial data, so the database is withdrawn and the list marked
        // unbuilt. The next good load reuses the region and rebuilds the list in file order.
        Stats_pTeamDB = nullptr;
        _teamStatsGuru.bSortListBuilt = false;
        return false;
    }
    _Adopt();
    return true;
}

Stats_tTeamDBForm** Stats_TeamDB_GetSortList()
{
    return _teamStatsGuru.bSortListBuilt ? _teamStatsGuru.apSortList : nullptr;
}

// Steps through the clubs in their current sort order: pass null to start, then the last result to
// go on. Sorting between two steps changes which clubs are still ahead.
Stats_tTeamDBForm** Stats_TeamDB_GetNextTeam(Stats_tTeamDBForm** ppTeam,
                                             const Stats_tAccessInfo* pCriteria, int iSkipCnt)
{
    if (!_teamStatsGuru.bSortListBuilt || Stats_pTeamDB == nullptr || pCriteria == nullptr)
        return nullptr;
    if (!Stats_CopyAccessInfo(_teamStatsGuru.aAccessKeyValues,
                              std::size(_teamStatsGuru.aAccessKeyValues), pCriteria))
    {
        DIAG("team search: criteria list longer than %zu entries refused",
             std::size(_teamStatsGuru.aAccessKeyValues) - 1);
        return nullptr;
    }
    Stats_tTeamDBForm** const pBegin = _teamStatsGuru.apSortList;
    Stats_tTeamDBForm** const pEnd = pBegin + STATS_TEAM_CLUB_CNT;
    Stats_tTeamDBForm** pp = ppTeam ? ppTeam + 1 : pBegin;
    // Refuses a position outside the list. The last entry as ppTeam gives pEnd, which is allowed
    // and simply finds nothing more.
    if (pp < pBegin || pp > pEnd)
        return nullptr;
    for (; pp < pEnd; ++pp)
    {
        if (_Matches(*pp, _teamStatsGuru.aAccessKeyValues))
        {
            // Counts down over matching teams alone: with iSkipCnt 2 the third match is returned,
            // and zero or less gives the first.
            if (iSkipCnt-- <= 0)
                return pp;
        }
    }
    return nullptr;
}

int Stats_TeamDB_GetDivisionInxForTeam(const Stats_tTeamDBForm* pTeam)
{
    // Looks at the second character only, so divisions of both leagues share an index; 'W' and any
    // other letter answer 0.
    switch (pTeam->aDIVISION[1])
    {
    case 'C': return 1;
    case 'E': return 2;
    default: return 0;
    }
}

int Stats_TeamDB_FieldIsAnInt(int iKey)
{
    const _tTeamRow* pRow = _Row(iKey);
    // A key outside the table answers 0 as well, so 0 does not prove that the key is a float.
    return pRow != nullptr && pRow->nType != STATS_FT_F32;
}

intptr_t Stats_TeamDB_GetIntFieldByKey(Stats_tTeamDBForm* pTeam, int iKey)
{
    const _tTeamRow* pRow = _Row(iKey);
    if (pRow == nullptr || pTeam == nullptr)
        return 0;
    if (pRow->eKind == STATS_ACCESS_INT)
    {
        // Must be stored before the call, because an accessor that serves several keys has no
        // other way to learn which one is wanted.
        _teamStatsGuru.iLastAccessKey = static_cast<Stats_tAccessKey>(iKey);
        return pRow->pfnInt(pTeam);
    }
    if (pRow->eKind != STATS_ACCESS_FIELD)
        return 0;
    const uint8_t* pField = reinterpret_cast<const uint8_t*>(pTeam) + pRow->nOffset;
    switch (pRow->nType)
    {
    case STATS_FT_S8: return static_cast<int8_t>(*pField);
    case STATS_FT_S16:
    {
        int16_t v;
        // Copied bytewise, as the offset gives no promise of alignment for a direct 16-bit read.
        std::memcpy(&v, pField, 2);
        return v;
    }
    case STATS_FT_S32:
    {
        int32_t v;
        std::memcpy(&v, pField, 4);
        return v;
    }
    // Points into the loaded record, so the text changes or disappears with the next load.
    case STATS_FT_STR: return reinterpret_cast<intptr_t>(pField);
    default: return 0;
    }
}

float Stats_TeamDB_GetFloatFieldByKey(Stats_tTeamDBForm* pTeam, int iKey)
{
    const _tTeamRow* pRow = _Row(iKey);
    if (pRow == nullptr || pTeam == nullptr)
        return 0.0f;
    if (pRow->eKind == STATS_ACCESS_FLOAT)
    {
        _teamStatsGuru.iLastAccessKey = static_cast<Stats_tAccessKey>(iKey);
        return pRow->pfnFloat(pTeam);
    }
    if (pRow->eKind == STATS_ACCESS_FIELD && pRow->nType == STATS_FT_F32)
    {
        float f;
        std::memcpy(&f, reinterpret_cast<const uint8_t*>(pTeam) + pRow->nOffset, 4);
        return f;
    }
    return 0.0f;
}

void Stats_TeamDB_SortByKey(int iKey)
{
    _Sort(iKey, false);
}

void Stats_TeamDB_SortByKeyReverse(int iKey)
{
    _Sort(iKey, true);
}

void Stats_TeamDB_ClearAtomicUnits(Stats_tTeamDBForm* pTeam)
{
    uint8_t* pBytes = reinterpret_cast<uint8_t*>(pTeam);
    for (const auto& m : _aSaveTStatsDBMembers)
        std::memset(pBytes + m.nOff, 0, m.nSize);
    // Comes after the loop because the loop zeroes this field too; the rotation starts at 1.
    pTeam->s8PITCHING_ROTATION_POS = 1;
}

void Stats_TeamDB_ClearAllStats()
{
    if (!_teamStatsGuru.bSortListBuilt)
        return;
    // Goes through the list, so the clubs are cleared and further sides in the file keep their
    // counters.
    for (Stats_tTeamDBForm* t : _teamStatsGuru.apSortList)
        Stats_TeamDB_ClearAtomicUnits(t);
}

float Stats_TeamDB_GetWinAverage(Stats_tTeamDBForm* pTeam)
{
    return _Share(pTeam->s16STAT_W, pTeam->s16STAT_L);
}

int Stats_TeamDB_GetWinsInLastN(Stats_tTeamDBForm* pTeam)
{
    // Bit 0 is the latest game and a set bit is a win, so the mask takes the last ten: low bits
    // 1011 count 3. Games not yet played are zero bits and add nothing.
    return __builtin_popcount(static_cast<uint32_t>(pTeam->s32LAST32) & 0x3FFu);
}

int Stats_TeamDB_GetStreak(Stats_tTeamDBForm* pTeam)
{
    return pTeam->s16GEN_WINSTREAK;
}

// Books one finished game for one side, so it has to be called once for each team, with the runs
// swapped. Counters stop at their limits instead of wrapping.
void Stats_TeamDB_RecordGameResult(Stats_tTeamDBForm* pTeam, int iRunsFor, int iRunsAgainst,
                                   int bHome)
{
    // Makes room for the new result in bit 0 and drops the oldest. The shift is done unsigned so
    // that a set top bit causes no trouble.
    pTeam->s32LAST32 = static_cast<int32_t>(static_cast<uint32_t>(pTeam->s32LAST32) << 1);
    // Anything but a lead counts as a loss, so equal scores are booked as one.
    if (iRunsFor - iRunsAgainst < 1)
    {
        _Stats_AddSat(pTeam->s16STAT_L, 1);
        // A winning run is dropped before counting down: a streak of 3 becomes 0 and then -1. A
        // losing streak just grows, from -2 to -3.
        if (pTeam->s16GEN_WINSTREAK > 0)
            pTeam->s16GEN_WINSTREAK = 0;
        _Stats_AddSat(pTeam->s16GEN_WINSTREAK, -1);
        if (bHome)
            _Stats_AddSat(pTeam->s16STAT_HOMELOSSES, 1);
    }
    else
    {
        _Stats_AddSat(pTeam->s16STAT_W, 1);
        if (pTeam->s16GEN_WINSTREAK < 0)
            pTeam->s16GEN_WINSTREAK = 0;
        _Stats_AddSat(pTeam->s16GEN_WINSTREAK, 1);
        pTeam->s32LAST32 |= 1;
        if (bHome)
            _Stats_AddSat(pTeam->s16STAT_HOMEWINS, 1);
    }
    _Stats_AddSat(pTeam->s16STAT_G, 1);
}

int Stats_TeamDB_GetIndexByStadium(int iStadium)
{
    // The stadium database names each stadium's home club; until it exists the clubs' own
    // stadium indexes answer.
    const uint32_t n = _RecordCnt();
    for (uint32_t i = 0; i < n; ++i)
    {
        // The first record with this stadium wins if several share it, and sides beyond the clubs
        // are searched too.
        if (Stats_pTeamDB[i].s8STADIUM_INDEX == iStadium)
            return Stats_pTeamDB[i].s8INDEX;
    }
    // No team plays there, or nothing is loaded; callers must test for this before using the
    // result as an index.
    return -1;
}
