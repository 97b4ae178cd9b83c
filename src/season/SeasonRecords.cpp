// The league record book and the season's award winners (see SeasonRecords.h).

#include "src/season/SeasonRecords.h"

#include <cstring>

#include "src/season/SeasonServices.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsDerived.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsViews.h"

namespace
{
// Earned-run averages are kept times 100 and a lower one is better, so an empty entry needs a high
// figure; 0 could never be beaten.
constexpr int _kNoERA = 9999;

// The first-year book: invented holders of the league's historical marks.
struct _tInitialRecord
{
    const char* pszName;
    int iYear;
    // Rates are whole numbers too: a batting average of 424 stands for .424, and an earned-run
    // average of 96 for 0.96.
    int iValue;
};

// Rows follow the order of _tBattingSeasonRecord, because _InitMLBRecords copies them by index; a
// kind added to the enum needs its row at the same place here. A missing row would still compile,
// leaving a null name and zeros at the end.
constexpr _tInitialRecord _aInitSeasonBatting[_kBattingSeasonRecordCnt] = {
    {"Wendell Pauley", 1980, 705}, {"Amos Trindle", 1931, 67},    {"Cyrus Vantreese", 1925, 26},
    {"Dorian Kessick", 2001, 73},  {"Harlan Bice", 1920, 257},    {"Ruel Scarbrough", 1924, 424},
    {"Dorian Kessick", 2002, 582}, {"Dorian Kessick", 2001, 863}, {"Dorian Kessick", 2002, 1381},
    {"Dorian Kessick", 2002, 198}, {"Lemuel Waddey", 1930, 191},  {"Otis Bramlette", 1921, 177},
    {"Rafe Dunmore", 1982, 130},   {"Boyd Nordquist", 1970, 189}, {"Jules Marcavage", 1941, 56},
};
constexpr _tInitialRecord _aInitSeasonPitching[_kPitchingSeasonRecordCnt] = {
    {"Eli Varnell", 1908, 464},  {"Silas Raybourn", 1973, 383}, {"Burl Ashgrove", 1938, 208},
    {"Milo Leathem", 1914, 96},  {"Bo Quarless", 1990, 57},     {"Eli Varnell", 1904, 41},
    {"Abner Tullock", 1905, 29}, {"Eli Varnell", 1904, 48},     {"Grady Pelton", 1916, 16},
    {"Carlo Ambrick", 1937, 24},
};
constexpr _tInitialRecord _aInitCareerBatting[_kBattingCareerRecordCnt] = {
    {"Augustin Pellow", 0, 14053}, {"Marlin Sheaffer", 0, 792},  {"Cletus Orvane", 0, 309},
    {"Harmon Vickery", 0, 755},    {"Augustin Pellow", 0, 4256}, {"Thaddeus Coyle", 0, 366},
    {"Wyatt Linscomb", 0, 481},    {"Royce Tamblyn", 0, 689},    {"Royce Tamblyn", 0, 1163},
    {"Linus Achterberg", 0, 2179}, {"Harmon Vickery", 0, 2297},  {"Linus Achterberg", 0, 2288},
    {"Rafe Dunmore", 0, 1403},     {"Newell Stroud", 0, 2597},
};
constexpr _tInitialRecord _aInitCareerPitching[_kPitchingCareerRecordCnt] = {
    {"Ulysses Krantz", 0, 7354}, {"Silas Raybourn", 0, 5714},  {"Silas Raybourn", 0, 2795},
    {"Ezra Holloway", 0, 182},   {"Lyle Brandenburg", 0, 478}, {"Ulysses Krantz", 0, 511},
    {"Ulysses Krantz", 0, 316},  {"Ulysses Krantz", 0, 749},   {"Waldo Pennick", 0, 110},
};

template <typename tEntry, size_t N>
tEntry* _Entry(tEntry (&aBook)[N], int iKind)
{
    // Working unsigned turns a negative kind into a high one: -1 becomes 255, past the tables, and
    // gives null, while 256 wraps to 0.
    const unsigned k = static_cast<unsigned>(iKind) % 256u;
    return k < N ? &aBook[k] : nullptr;
}

// Copies the name bounded and terminated; 1 when it differs from the holder's.
int _StoreName(char (&aDest)[SEASON_RECORD_NAME], const char* pszName)
{
    // The zeroed buffer supplies the terminator, as at most 23 characters are copied into its 24,
    // and a null name becomes an empty one.
    char aNew[SEASON_RECORD_NAME] = {};
    if (pszName != nullptr)
        std::strncpy(aNew, pszName, SEASON_RECORD_NAME - 1);
    // Compared after shortening and before the copy, so a longer name that matches the holder in
    // its first 23 characters counts as unchanged.
    const int bChanged = std::strncmp(aNew, aDest, SEASON_RECORD_NAME) != 0 ? 1 : 0;
    std::memcpy(aDest, aNew, SEASON_RECORD_NAME);
    return bChanged;
}

// The result speaks only of the name: when the same holder betters his own mark, year and value
// are still written but 0 comes back.
int _SetSeason(Season_tSingleSeasonRecord* e, const char* pszName, int iYear, int iValue)
{
    if (e == nullptr)
        return 0;
    const int bChanged = _StoreName(e->aName, pszName);
    e->iYear = iYear;
    e->iValue = iValue;
    return bChanged;
}

int _SetCareer(Season_tCareerRecord* e, const char* pszName, int iValue)
{
    if (e == nullptr)
        return 0;
    const int bChanged = _StoreName(e->aName, pszName);
    e->iValue = iValue;
    return bChanged;
}
}  // namespace

// Returns a pointer into the season record itself, so writing through it changes the book.
Season_tSingleSeasonRecord* Season_GetSeasonBattingRecord(_tBattingSeasonRecord iRecord)
{
    Season_tSeason* s = Season_GetCurrentSeason();
    return s != nullptr ? _Entry(s->SingleSeasonBattingRecords, iRecord) : nullptr;
}

Season_tSingleSeasonRecord* Season_GetSeasonPitchingRecord(_tPitchingSeasonRecord iRecord)
{
    Season_tSeason* s = Season_GetCurrentSeason();
    return s != nullptr ? _Entry(s->SingleSeasonPitchingRecords, iRecord) : nullptr;
}

Season_tCareerRecord* Season_GetCareerBattingRecord(_tBattingCareerRecord iRecord)
{
    Season_tSeason* s = Season_GetCurrentSeason();
    return s != nullptr ? _Entry(s->CareerBattingRecords, iRecord) : nullptr;
}

Season_tCareerRecord* Season_GetCareerPitchingRecord(_tPitchingCareerRecord iRecord)
{
    Season_tSeason* s = Season_GetCurrentSeason();
    return s != nullptr ? _Entry(s->CareerPitchingRecords, iRecord) : nullptr;
}

// With no season or an unknown kind the lookup gives null and _SetSeason answers 0, the same as
// for an unchanged name.
int Season_SetSeasonBattingRecord(_tBattingSeasonRecord iRecord, const char* aName, int iYear,
                                  int iValue)
{
    return _SetSeason(Season_GetSeasonBattingRecord(iRecord), aName, iYear, iValue);
}

int Season_SetSeasonPitchingRecord(_tPitchingSeasonRecord iRecord, const char* aName, int iYear,
                                   int iValue)
{
    return _SetSeason(Season_GetSeasonPitchingRecord(iRecord), aName, iYear, iValue);
}

int Season_SetCareerBattingRecord(_tBattingCareerRecord iRecord, const char* aName, int iValue)
{
    return _SetCareer(Season_GetCareerBattingRecord(iRecord), aName, iValue);
}

int Season_SetCareerPitchingRecord(_tPitchingCareerRecord iRecord, const char* aName, int iValue)
{
    return _SetCareer(Season_GetCareerPitchingRecord(iRecord), aName, iValue);
}

void Season_ClearRecordBook()
{
    Season_tSeason* s = Season_GetCurrentSeason();
    if (s == nullptr)
        return;
    for (Season_tSingleSeasonRecord& e : s->SingleSeasonBattingRecords)
        _SetSeason(&e, "-", 0, 0);
    for (Season_tSingleSeasonRecord& e : s->SingleSeasonPitchingRecords)
        _SetSeason(&e, "-", 0, 0);
    for (Season_tCareerRecord& e : s->CareerBattingRecords)
        _SetCareer(&e, "-", 0);
    for (Season_tCareerRecord& e : s->CareerPitchingRecords)
        _SetCareer(&e, "-", 0);
    // Must follow the loops, which set these two entries to 0 like the rest.
    s->SingleSeasonPitchingRecords[_kPitchingERA].iValue = _kNoERA;
    s->CareerPitchingRecords[_kPitchingCareerERA].iValue = _kNoERA;
}

// Overwrites every entry of the four tables, so the book needs no clearing first.
void _InitMLBRecords()
{
    Season_tSeason* s = Season_GetCurrentSeason();
    if (s == nullptr)
        return;
    for (int i = 0; i < _kBattingSeasonRecordCnt; ++i)
        _SetSeason(&s->SingleSeasonBattingRecords[i], _aInitSeasonBatting[i].pszName,
                   _aInitSeasonBatting[i].iYear, _aInitSeasonBatting[i].iValue);
    for (int i = 0; i < _kPitchingSeasonRecordCnt; ++i)
        _SetSeason(&s->SingleSeasonPitchingRecords[i], _aInitSeasonPitching[i].pszName,
                   _aInitSeasonPitching[i].iYear, _aInitSeasonPitching[i].iValue);
    for (int i = 0; i < _kBattingCareerRecordCnt; ++i)
        _SetCareer(&s->CareerBattingRecords[i], _aInitCareerBatting[i].pszName,
                   _aInitCareerBatting[i].iValue);
    for (int i = 0; i < _kPitchingCareerRecordCnt; ++i)
        _SetCareer(&s->CareerPitchingRecords[i], _aInitCareerPitching[i].pszName,
                   _aInitCareerPitching[i].iValue);
}

// One pass over the major-league players finds the best qualified pitcher by earned-run average
// and the best qualified batter for each of four rates; only then are they compared with the book.
// So a record changes hands at most once per call, and the news names only the final holder.
void Season_CheckForRecordBreakers()
{
    Season_tSeason* s = Season_GetCurrentSeason();
    if (s == nullptr)
        return;
    Stats_tDBForm* pERA = nullptr;
    float fBestERA = 10000.0f;
    // Batting average, slugging, on-base, on-base plus slugging.
    Stats_tDBForm* apBest[4] = {};
    // Starting at -1 lets a qualified batter with a rate of 0 count as a candidate.
    int aiBest[4] = {-1, -1, -1, -1};
    for (Stats_tDBForm** pp =
             Stats_FindNextPlayer(nullptr, SearchCriteria_MajorLeagueSearchCriteria, 0);
         pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_MajorLeagueSearchCriteria, 0))
    {
        Stats_tDBForm* p = *pp;
        if (p->s8GEN_POSITION == 1)
        {
            const float fERA = Stats_GetERA(p, Stats_kPitcher_ERA_Key);
            // The strict comparison keeps the first of equal pitchers, and qualification is asked
            // only of one who would take the lead.
            if (fERA < fBestERA && Stats_CheckPitcherQual(p, Stats_kPitcher_ERA_Key))
            {
                fBestERA = fERA;
                pERA = p;
            }
            // Keeps pitchers out of the batting rates below.
            continue;
        }
        constexpr Stats_tAccessKey kAvg = Stats_kPlayer_Avg_Key;
        const int iAvg = static_cast<int>(Stats_GetBAverage(p, kAvg));
        const int iSlg = static_cast<int>(Stats_GetSluggingPcnt(p, kAvg));
        const int iObp = static_cast<int>(Stats_GetOnBasePcnt(p, kAvg));
        // The fourth rate adds the two truncated figures, not the exact ones: 400.7 and 550.6 give
        // 400 + 550 = 950, not 951.
        const int aiValue[4] = {iAvg, iSlg, iObp, iObp + iSlg};
        for (int k = 0; k < 4; ++k)
        {
            // All four rates share the qualification test for the batting average.
            if (aiValue[k] > aiBest[k] && Stats_CheckBatterQual(p, Stats_kPlayer_Avg_Key))
            {
                aiBest[k] = aiValue[k];
                apBest[k] = p;
            }
        }
    }
    // These two arrays and aiValue must keep the same order, since index k ties a rate to its
    // record and its news kind.
    constexpr _tBattingSeasonRecord aKind[4] = {_kBattingBattingAvg, _kBattingSluggingPct,
                                                _kBattingOnBasePct, _kBattingOnBaseSlugPct};
    constexpr Season_tNewsType aNews[4] = {Season_kNews_Record_BattingAvg,
                                           Season_kNews_Record_Slugging, Season_kNews_Record_OBP,
                                           Season_kNews_Record_OPS};
    for (int k = 0; k < 4; ++k)
    {
        Season_tSingleSeasonRecord& r = s->SingleSeasonBattingRecords[aKind[k]];
        // A tie leaves the older holder in place.
        if (apBest[k] != nullptr && aiBest[k] > r.iValue)
        {
            _SetSeason(&r, apBest[k]->aGEN_NAME, Franchise_GetYear(), aiBest[k]);
            Season_AddToNewsLog(aNews[k], Season_GetDate(), apBest[k], aiBest[k]);
        }
    }
    if (pERA != nullptr)
    {
        // Truncated to hundredths: 2.349 becomes 234. The mark falls only to a lower figure, so 96
        // is beaten by 95 and not by another 96.
        const int iERA = static_cast<int>(100.0f * fBestERA);
        Season_tSingleSeasonRecord& r = s->SingleSeasonPitchingRecords[_kPitchingERA];
        if (iERA < r.iValue)
        {
            _SetSeason(&r, pERA->aGEN_NAME, Franchise_GetYear(), iERA);
            Season_AddToNewsLog(Season_kNews_Record_ERA, Season_GetDate(), pERA, iERA);
        }
    }
}

namespace
{
// The id of the first player of the league (and position, when given) in the current order.
uint16_t _FirstOf(int iLeague, int iPos)
{
    // Position 0 asks for the whole league, so only the league key is set; the position and level
    // keys belong to the other criteria.
    Stats_tAccessInfo* c =
        iPos > 0 ? SearchCriteria_LeaguePosSearchCriteria : SearchCriteria_LeagueSearchCriteria;
    Stats_SetAccessValueByKey(c, Stats_kLeague_Key, static_cast<uint32_t>(iLeague));
    if (iPos > 0)
    {
        Stats_SetAccessValueByKey(c, Stats_kPlayer_Pos_Key, static_cast<uint32_t>(iPos));
        Stats_SetAccessValueByKey(c, Stats_kPlayer_MajorMinor_Key, 0);
    }
    // The winner is whoever comes first, so the caller has to sort the database by the award's key
    // beforehand.
    Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, c, 0);
    return pp != nullptr ? static_cast<uint16_t>((*pp)->s16GENERAL_ID) : SEASON_NO_WINNER;
}
}  // namespace

// Each award is a sort by its own key followed by _FirstOf; moving a search past the next sort
// would hand the award to the leader of another one. Slot 0 of the position tables is not written,
// since positions run from 1 to 9.
void Season_FindIndividualAwardWinners()
{
    Season_tSeason* s = Season_GetCurrentSeason();
    if (s == nullptr)
        return;
    Stats_SortDBByKey(Stats_kPlayer_GoldGlove_Key);
    for (int iPos = 1; iPos <= 9; ++iPos)
        for (int l = 0; l < 2; ++l)
            s->iGoldGloveWinners[l][iPos] = _FirstOf(l, iPos);
    Stats_SortDBByKey(Stats_kPlayer_SilverSlugger_Key);
    for (int iPos = 1; iPos <= 9; ++iPos)
        for (int l = 0; l < 2; ++l)
            s->iSilverSluggerWinners[l][iPos] = _FirstOf(l, iPos);
    // Must come after the loop, which writes this slot too.
    s->iSilverSluggerWinners[1][1] = SEASON_NO_WINNER;  // no pitcher bats in that league
    Stats_SortDBByKey(Stats_kPlayer_MVP_Key);
    for (int l = 0; l < 2; ++l)
        s->iMVP[l] = _FirstOf(l, 0);
    Stats_SortDBByKey(Stats_kPitcher_RelieverOfYear_Key);
    // Position 1 limits the search to pitchers, while the MVP and rookie awards pass 0 and draw on
    // the whole league.
    s->iRelieverOfYearReliefMan[0] = _FirstOf(0, 1);
    Stats_SortDBByKey(Stats_kPitcher_RelieverOfYear_Key);
    s->iRelieverOfYearReliefMan[1] = _FirstOf(1, 1);
    Stats_SortDBByKey(Stats_kPitcher_PitcherOfYear_Key);
    for (int l = 0; l < 2; ++l)
        s->iPitcherOfYear[l] = _FirstOf(l, 1);
    Stats_SortDBByKey(Stats_kPlayer_RookieYear_Key);
    for (int l = 0; l < 2; ++l)
        s->iRookieoftheYear[l] = _FirstOf(l, 0);
}
