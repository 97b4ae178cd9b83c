// The player card's career history: the real-life seasons read from the disc's career file for
// one card visit, the graphed statistics derived from them and from the saved seasons, and the
// career-graph screen.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/kernel/Diag.h"
#include "src/core/file/RwFileSys.h"
#include "src/core/math/Vector.h"
#include "src/movie/DMV.h"
#include "src/shell/Exhibition.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsCareer.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsKeys.h"
#include "src/stats_screens/StDisp.h"

namespace
{

// Turns one player's yearly records into the bars, scale and captions of a career graph. Seasons
// read from the archive come first and the player's saved seasons follow, so one season index runs
// across both. _StartGraph loads the records if the visit still needs them, picks the last fifteen
// seasons and computes the scale; the two year-stat functions supply each value after that. All of
// it shares _graph, whose record pointers stay usable only while the buffers and the year counts
// agree. The screen handler then answers the movie's requests for frames, sprites and text from
// that state.
constexpr const char* _kArchive = "STATS\\CARSTATS.BIN";
constexpr const char* _kBatting = "CAREERSTATSBATTING.BIN";
constexpr const char* _kPitching = "CAREERSTATSPITCHER.BIN";
// Bytes before the first record; _ReadMember takes the record count from offset 8, the last four
// of the twelve.
constexpr uint32_t _kHeader = 12;
// Size of the pointer arrays, so _Collect has to stop here even if the file holds more seasons for
// the player.
constexpr int _kMaxYears = 40;
constexpr int _kBars = 15;

// Cleared by Exhibition_CloseCareerStats when a card visit ends; the pointers point into the
// buffers, which hold the members read in this visit.
struct _tCareerGraph
{
    // These own the bytes that the pointers below refer to. Replacing or clearing a buffer
    // requires its year count to be set again, or the getters would hand out stale pointers.
    std::vector<uint8_t> batting, pitching;
    // Only entries below the matching year count are meaningful; later ones may be left from an
    // earlier player.
    const Stats_tCareerBatterDBForm* _aCareerBatter[_kMaxYears];
    const Stats_tCareerPitcherDBForm* _aCareerPitcher[_kMaxYears];
    int _iNumYearsBatter, _iNumYearsPitcher;
    int _iCurrentGraph;  // survives visits: the card sets it before each graph
    // The value that a full bar stands for. It depends on the graph type as well as on the seasons
    // shown, so a change of either needs _ComputeScale.
    int _iGraphHigh;
    // Archive seasons plus saved seasons, which may be more than the bars can show.
    int _iNumYears;
    // Season index behind bar 1. With 20 seasons it is 5, so the bars cover seasons 5 to 19.
    int _iFirstIndex;
    // Number of bars that have a season, 0 to 15; bars above it get the minimum frame and a blank
    // year.
    int _iLastBar;
};
_tCareerGraph _graph = {};

// The bars' loops are not numbered in one run of symbols.
constexpr dmvSymbolType _aBars[_kBars] = {
    dmvsym_GraphBar1,  dmvsym_GraphBar2,  dmvsym_GraphBar3,  dmvsym_GraphBar4,  dmvsym_GraphBar5,
    dmvsym_GraphBar6,  dmvsym_GraphBar7,  dmvsym_GraphBar8,  dmvsym_GraphBar9,  dmvsym_GraphBar10,
    dmvsym_GraphBar11, dmvsym_GraphBar12, dmvsym_GraphBar13, dmvsym_GraphBar14, dmvsym_GraphBar15};
// The screen handler finds a year field's number by subtracting dmvsym_Year1_Field, which works
// only if the fifteen symbols are consecutive.
static_assert(dmvsym_Year15_Field - dmvsym_Year1_Field == _kBars - 1);

// Bar 1-15 of a loop, 0 for another.
int _BarOf(dmvSymbolType field)
{
    for (int k = 0; k < _kBars; ++k)
        if (_aBars[k] == field)
            return k + 1;
    return 0;
}

// A missing player counts as a batter, so callers need no null check before choosing a branch.
bool _IsPitcher(const Stats_tDBForm* p)
{
    return p != nullptr && p->s8GEN_POSITION == 1;
}

// Reads a member whole and checks its count against its size; the records, or empty (a damaged
// member is reported in one line).
std::vector<uint8_t> _ReadMember(const char* pszMember, uint32_t uRecord, uint32_t* pnCount)
{
    *pnCount = 0;
    const int hDir = ClRwFileSys::openDirFile(_kArchive, 0, 0);
    if (hDir == 0)
        return {};
    // A size below the header length leaves the buffer empty, and that is treated below like a
    // failed read.
    const uint32_t uSize = ClRwFileSys::getFileInDirSize(hDir, pszMember);
    std::vector<uint8_t> buffer;
    if (uSize >= _kHeader)
    {
        buffer.resize(uSize);
        if (!ClRwFileSys::readFileFromDir(hDir, pszMember, buffer.data(), uSize))
            buffer.clear();
    }
    // Closed before the result is examined, so a failed read also releases the directory handle.
    ClRwFileSys::closeDirFile(hDir, 0);
    if (buffer.empty())
        return {};
    int32_t iCount = 0;
    std::memcpy(&iCount, buffer.data() + 8, sizeof(iCount));
    // The product is formed in 64 bits, because a large count times the record size could wrap in
    // 32 and pass the test. The subtraction cannot go below zero: a non-empty buffer means uSize
    // was at least the header size.
    if (iCount < 0 || uint64_t(iCount) * uRecord > uSize - _kHeader)
    {
        DIAG("career: %s of %s counts %d records, more than its %u bytes hold; no history",
             pszMember, _kArchive, int(iCount), unsigned(uSize));
        return {};
    }
    *pnCount = uint32_t(iCount);
    return buffer;
}

// Collects the player's seasons (at most 40) from a member's records sorted by id.
template <typename T>
int _Collect(const std::vector<uint8_t>& buffer, uint32_t nCount, int16_t s16ID, const T** apOut)
{
    // The records ascend by id, so smaller ids are skipped and the first larger one ends the
    // search. For id 7 in the sequence 3, 7, 7, 9 the two middle records are kept and the loop
    // stops at 9. The results point into the buffer and are not copies.
    int n = 0;
    for (uint32_t i = 0; i < nCount && n < _kMaxYears; ++i)
    {
        const T* r = reinterpret_cast<const T*>(buffer.data() + _kHeader + i * sizeof(T));
        if (r->s16GENERAL_ID < s16ID)
            continue;
        if (r->s16GENERAL_ID > s16ID)
            break;
        apOut[n++] = r;
    }
    return n;
}

// Gives 0 for a zero divisor, so a season without at-bats graphs as 0. The quotient is truncated,
// which is why callers multiply by 100 or 1000 first.
int _Div(int a, int b)
{
    return b == 0 ? 0 : a / b;
}

int _NumFileYears(bool bPitcher)
{
    return bPitcher ? _graph._iNumYearsPitcher : _graph._iNumYearsBatter;
}

// Column headings of the graph types.
constexpr Stats_tAccessKey _aBatHeads[] = {
    Stats_kPlayer_G_Key,  Stats_kPlayer_Avg_Key, Stats_kPlayer_AB_Key, Stats_kPlayer_H_Key,
    Stats_kPlayer_2B_Key, Stats_kPlayer_3B_Key,  Stats_kPlayer_HR_Key, Stats_kPlayer_RBI_Key,
    Stats_kPlayer_R_Key,  Stats_kPlayer_BB_Key,  Stats_kPlayer_SO_Key, Stats_kPlayer_SB_Key,
    Stats_kPlayer_TB_Key, Stats_kPlayer_Slg_Key, Stats_kPlayer_OB_Key, Stats_kPlayer_OPS_Key};
// One heading for each selectable batter type, 0 to 15; type 16 is the year and is used only for
// the captions.
static_assert(std::size(_aBatHeads) == 16);
constexpr Stats_tAccessKey _aPitchHeads[] = {
    Stats_kPlayer_G_Key,   Stats_kPlayer_Wins_Key, Stats_kPlayer_Loses_Key, Stats_kWinPercent_Key,
    Stats_kPitcher_SV_Key, Stats_kPitcher_ERA_Key, Stats_kPitcher_IP_Key,   Stats_kPitcher_H_Key,
    Stats_kPitcher_H_Key,  Stats_kPitcher_SO_Key,  Stats_kPitcher_BB_Key,   Stats_kPitcher_CG_Key,
    Stats_kPitcher_SHO_Key};
// Pitcher types 0 to 12 have headings and 13 is the year. Entry 8 is not looked up for the title,
// since the handler answers earned runs with its own text.
static_assert(std::size(_aPitchHeads) == 13);

// The scale of the seasons shown: their largest value, at least 6.
void _ComputeScale(bool bPitcher)
{
    // Starts at 0, so negative values cannot lower the scale. The floor of 6 keeps the sixths on
    // the axis distinct: a best season of 2 still gives the marks 1, 2, 3, 4, 5 and 6.
    _graph._iGraphHigh = 0;
    for (int y = _graph._iNumYears - 1; y >= _graph._iFirstIndex; --y)
        _graph._iGraphHigh = std::max(
            _graph._iGraphHigh, bPitcher ? _GetPitcherCareerYearStats(_graph._iCurrentGraph, y)
                                         : _GetHitterCareerYearStats(_graph._iCurrentGraph, y));
    _graph._iGraphHigh = std::max(_graph._iGraphHigh, 6);
}

// The order matters: the records must be loaded before the years are counted, and the first index
// must be set before the scale, which looks only at the seasons shown. The pushed display state is
// given back by the Back button's queued pop.
void _StartGraph(Stats_tDBForm* p)
{
    StDisp_PushScreens();
    const bool bPitcher = _IsPitcher(p);
    Exhibition_ReadCareerStats(p);
    _graph._iNumYears =
        _NumFileYears(bPitcher) + (p != nullptr ? Stats_GetNumCareerYearHistoricalStats(p) : 0);
    _graph._iLastBar = std::min(_graph._iNumYears, _kBars);
    _graph._iFirstIndex = _graph._iNumYears > _kBars ? _graph._iNumYears - _kBars : 0;
    _ComputeScale(bPitcher);
    StDisp_SetScreen(0, dmvsym_Franchise_CareerStatsGraph_Menu, 1);
    StDisp_SetPlayer(0, p);
}

}  // namespace

// Asks for one read of the archive per card visit. The card sets it on its first page, and a
// completed read or the end of the visit clears it.
bool _bOpenCareerStats = false;

void _OpenBatterHistoricalCareerStats(Stats_tDBForm* player)
{
    uint32_t nCount = 0;
    // The buffer is stored in _graph before the seasons are collected, so the pointers refer to
    // storage that outlives this call.
    _graph.batting = _ReadMember(_kBatting, sizeof(Stats_tCareerBatterDBForm), &nCount);
    _graph._iNumYearsBatter =
        player == nullptr
            ? 0
            : _Collect(_graph.batting, nCount, player->s16GENERAL_ID, _graph._aCareerBatter);
}

// Works like the batter version on its own buffer, array and count, and leaves the batter's
// untouched.
void _OpenPitcherHistoricalCareerStats(Stats_tDBForm* player)
{
    uint32_t nCount = 0;
    _graph.pitching = _ReadMember(_kPitching, sizeof(Stats_tCareerPitcherDBForm), &nCount);
    _graph._iNumYearsPitcher =
        player == nullptr
            ? 0
            : _Collect(_graph.pitching, nCount, player->s16GENERAL_ID, _graph._aCareerPitcher);
}

void Exhibition_ReadCareerStats(Stats_tDBForm* player)
{
    // A generated player has no archive seasons, so both counts drop to 0 and the graph is built
    // from saved seasons alone. The open flag stays as it was.
    if (player == nullptr || player->s8GEN_IS_GENERATED_PLAYER != 0)
    {
        _graph._iNumYearsBatter = _graph._iNumYearsPitcher = 0;
        return;
    }
    // Later stats pages and the graph call this again in the same visit; they keep the seasons
    // already collected.
    if (!_bOpenCareerStats)
        return;
    if (_IsPitcher(player))
        _OpenPitcherHistoricalCareerStats(player);
    else
        _OpenBatterHistoricalCareerStats(player);
    _bOpenCareerStats = false;
}

// Also forgets the graph type, which closing a card visit leaves alone.
void Exhibition_ResetCareerGraph()
{
    Exhibition_CloseCareerStats();
    _graph._iCurrentGraph = _graph._iGraphHigh = 0;
    _graph._iNumYears = _graph._iFirstIndex = _graph._iLastBar = 0;
}

// The pointer arrays are not wiped; zero counts are enough, because the getters and year-stat
// functions check an index against them before following a pointer.
void Exhibition_CloseCareerStats()
{
    _graph.batting.clear();
    _graph.pitching.clear();
    _graph._iNumYearsBatter = _graph._iNumYearsPitcher = 0;
    _bOpenCareerStats = false;
}

const void* Exhibition_GetBatterCareerStats(int i)
{
    return i >= 0 && i < _graph._iNumYearsBatter ? _graph._aCareerBatter[i] : nullptr;
}

const void* Exhibition_GetPitcherCareerStats(int i)
{
    return i >= 0 && i < _graph._iNumYearsPitcher ? _graph._aCareerPitcher[i] : nullptr;
}

int Exhibition_GetNumBatterCareerYears()
{
    return _graph._iNumYearsBatter;
}

int Exhibition_GetNumPitcherCareerYears()
{
    return _graph._iNumYearsPitcher;
}

void Exhibition_SetCurrentGraphType(int type)
{
    _graph._iCurrentGraph = type;
}

int Exhibition_GetCurrentGraphType()
{
    return _graph._iCurrentGraph;
}

int Exhibition_GetGraphHigh()
{
    return _graph._iGraphHigh;
}

// Seasons below the archive count come from the file records and the rest from the player's saved
// seasons, renumbered from 0. With 18 archive seasons, season 19 is saved season 1. Rates come
// back as thousandths, so 300 means .300.
int _GetHitterCareerYearStats(int type, int season)
{
    const int nFile = _graph._iNumYearsBatter;
    Stats_tDBForm* p = _exhibitionCBHInfo.pCurrentPlayerStats;
    // Returns only the plain counts, whichever source the season has; the rates below are worked
    // out from these, so both sources go through the same formulas.
    auto stored = [&](int t) -> int
    {
        if (season < 0)
            return 0;
        if (season >= nFile)
            return p != nullptr ? Stats_GetBatterCareerStat(p, t, season - nFile) : 0;
        const Stats_tCareerBatterDBForm& r = *_graph._aCareerBatter[season];
        switch (t)
        {
        case 0: return r.s16GAMES;
        case 2: return r.s16ATBATS;
        case 3: return r.s16HITS;
        case 4: return r.s8DOUBLES;
        case 5: return r.s8TRIPLES;
        case 6: return r.s8HOME_RUNS;
        case 7: return r.s16RBI;
        case 8: return r.s16RUNS;
        case 9: return r.s16BB;
        case 10: return r.s16SO;
        case 11: return r.s16SB;
        case 16: return r.s16YEAR;
        default: return 0;
        }
    };
    // Hits already include extra-base hits, so each double adds one more base, a triple two and a
    // home run three. For 150 hits with 30 doubles, 5 triples and 20 home runs: 150 + 30 + 10 + 60
    // = 250. Over 500 at-bats, type 13 gives 500.
    auto tb = [&] { return stored(3) + stored(4) + 2 * stored(5) + 3 * stored(6); };
    switch (type)
    {
    case 1: return _Div(stored(3) * 1000, stored(2));
    case 12: return tb();
    case 13: return _Div(tb() * 1000, stored(2));
    case 14: return _Div((stored(3) + stored(9)) * 1000, stored(2));
    // The two rates are truncated separately before they are added, so this equals the sum of
    // types 13 and 14 exactly.
    case 15: return _Div(tb() * 1000, stored(2)) + _Div((stored(3) + stored(9)) * 1000, stored(2));
    default: return type >= 0 && type <= 16 ? stored(type) : 0;
    }
}

// Uses the pitcher's own type numbers, so the same number can mean another statistic than for a
// batter: type 3 is a winning percentage here and hits there.
int _GetPitcherCareerYearStats(int type, int season)
{
    const int nFile = _graph._iNumYearsPitcher;
    Stats_tDBForm* p = _exhibitionCBHInfo.pCurrentPlayerStats;
    auto stored = [&](int t) -> int
    {
        if (season < 0)
            return 0;
        if (season >= nFile)
            return p != nullptr ? Stats_GetPitcherCareerStat(p, t, season - nFile) : 0;
        const Stats_tCareerPitcherDBForm& r = *_graph._aCareerPitcher[season];
        switch (t)
        {
        case 0: return r.s8GAMES;
        case 1: return r.s8WINS;
        case 2: return r.s8LOSES;
        case 4: return r.s8SV;
        // Innings are stored in thirds and reduced to whole ones: 602 thirds give 200.
        case 6: return r.s16IP_X3 / 3;
        case 7: return r.s16HITS;
        case 8: return r.s16ER;
        case 9: return r.s16SO;
        case 10: return r.s16BB;
        case 11: return r.s8CG;
        case 12: return r.s8SHO;
        case 13: return r.s16YEAR;
        default: return 0;
        }
    };
    switch (type)
    {
    // A season without wins answers 0 at once. Otherwise 12 wins and 8 losses give 1200 / 20 = 60,
    // a whole percentage.
    case 3: return stored(1) == 0 ? 0 : _Div(stored(1) * 100, stored(1) + stored(2));
    // Earned run average in hundredths: 9 innings times 100 is the 900. With 70 earned runs in 200
    // innings, 63000 / 200 = 315, shown as 3.15. Less than one whole inning gives 0 and avoids the
    // division by zero.
    case 5: return stored(6) < 1 ? 0 : stored(8) * 900 / stored(6);
    default: return type >= 0 && type <= 13 ? stored(type) : 0;
    }
}

// Turns a value into a frame from 2 to 100. With a scale of 40, a season of 30 gives 75; a season
// of 0 still gives 2. A scale of 0 means no graph has been started, and the early return keeps it
// from being a divisor.
int _GetCareerYearStatsScaled(int type, int season, int bPitcher)
{
    if (_graph._iGraphHigh == 0)
        return 2;
    const int v = bPitcher ? _GetPitcherCareerYearStats(type, season)
                           : _GetHitterCareerYearStats(type, season);
    return std::clamp(v * 100 / _graph._iGraphHigh, 2, 100);
}

// Batter and pitcher keys share the result range, so the number has meaning only together with the
// player's position. Keys without a case give 1, the batting average for a batter and wins for a
// pitcher. Batter type 12 and pitcher type 3 have no key of their own here but can be reached with
// the triggers.
int Exhibition_GraphTypeOfKey(Stats_tAccessKey key)
{
    switch (key)
    {
    case Stats_kPlayer_Career_G:
    case Stats_kPitcher_Career_G: return 0;
    case Stats_kPlayer_Career_ABs: return 2;
    case Stats_kPlayer_Career_Hits: return 3;
    case Stats_kPlayer_Career_2B: return 4;
    case Stats_kPlayer_Career_3B: return 5;
    case Stats_kPlayer_Career_HR: return 6;
    case Stats_kPlayer_Career_RBI: return 7;
    case Stats_kPlayer_Career_R: return 8;
    case Stats_kPlayer_Career_BB: return 9;
    case Stats_kPlayer_Career_K: return 10;
    case Stats_kPlayer_Career_SB: return 11;
    case Stats_kPlayer_Career_Slugging: return 13;
    case Stats_kPlayer_Career_OnBase: return 14;
    case Stats_kPlayer_Career_OPS: return 15;
    case Stats_kPitcher_Career_W: return 1;
    case Stats_kPitcher_Career_L: return 2;
    case Stats_kPitcher_Career_SV: return 4;
    case Stats_kPitcher_Career_ERA: return 5;
    case Stats_kPitcher_Career_IP_:
    case Stats_kPitcher_Career_IP_X3: return 6;
    case Stats_kPitcher_Career_H: return 7;
    case Stats_kPitcher_Career_ER: return 8;
    case Stats_kPitcher_Career_SO: return 9;
    case Stats_kPitcher_Career_BB: return 10;
    case Stats_kPitcher_Career_CG: return 11;
    case Stats_kPitcher_Career_SHO: return 12;
    default: return 1;
    }
}

// Undoes the integer scaling of the year-stat functions: a pitcher's type 5 value 305 becomes
// 3.05, a batter's 287 becomes .287 and 1012 becomes 1.012. Zero or less prints a single space, so
// an empty scale shows no mark.
void Exhibition_FormatGraphScale(char* pOut, size_t nOut, int v, int type, int bPitcher)
{
    if (v <= 0)
        std::snprintf(pOut, nOut, " ");
    else if (bPitcher && type == 5)
        std::snprintf(pOut, nOut, "%d.%02d", v / 100, v % 100);
    else if (bPitcher && type == 3)
        std::snprintf(pOut, nOut, "%d%c", v, '%');
    else if (!bPitcher && (type == 1 || type == 13 || type == 14 || type == 15))
    {
        if (v < 1000)
            std::snprintf(pOut, nOut, ".%03d", v);
        else
            std::snprintf(pOut, nOut, "%d.%03d", v / 1000, v % 1000);
    }
    else
        std::snprintf(pOut, nOut, "%d", v);
}

DMV_SpriteInfo* Exhibition_ScaleBar(DMV_SpriteInfo* pSprite, float fFraction, bool bUpright)
{
    if (pSprite == nullptr)
        return nullptr;
    const float s = std::clamp(fFraction, 0.0f, 1.0f);
    if (s <= 0.0f)
    {
        // An empty bar gets image -1 and is left unscaled; the 0 assigned further down brings the
        // picture back once the bar has a length again.
        pSprite->imageInx = -1;
        return pSprite;
    }
    Vector2_structVector size = {0.0f, 0.0f}, centre = {0.0f, 0.0f};
    DMV_GetSpriteSize(pSprite, &size);
    DMV_GetSpriteRawCenter(pSprite, &centre);
    pSprite->imageInx = 0;
    // The scale is about the picture's reference point: the corner it is placed by. A bar keeps
    // its left end, an upright one its foot.
    if (bUpright)
    {
        DMV_ScaleSprite(pSprite, 1.0f, s);
        // With a centre at half the size, the first two terms cancel and the shift is the height
        // lost. For height 80, centre 40 and scale 0.25: -30 + 30 + 60 = 60, which moves the
        // shortened picture down to its old foot. In the horizontal case the same two terms give
        // 0.
        DMV_ChangeSpritePosition(pSprite, 0.0f,
                                 (size.fY * s - size.fY) / 2.0f + (1.0f - s) * centre.fY +
                                     (1.0f - s) * size.fY);
    }
    else
    {
        DMV_ScaleSprite(pSprite, s, 1.0f);
        DMV_ChangeSpritePosition(pSprite, (size.fX * s - size.fX) / 2.0f + (1.0f - s) * centre.fX,
                                 0.0f);
    }
    return pSprite;
}

void* Exhibition_HandleCareerStatsGraphScreen(DMV_CallBackInfo* pInfo)
{
    if (pInfo == nullptr || pInfo->subSectionID != dmvsym_Franchise_CareerStatsGraph_Menu)
        return nullptr;
    Stats_tDBForm* p = _exhibitionCBHInfo.pCurrentPlayerStats;
    const bool bPitcher = _IsPitcher(p);
    // A reference into _graph, so the trigger cases change the very type that _ComputeScale reads
    // afterwards.
    int& type = _graph._iCurrentGraph;
    switch (pInfo->action)
    {
    case dmvsym_firstOfScreen: _StartGraph(p); return nullptr;
    case dmvsym_BackButton: StDisp_QueuePopScreens(); return nullptr;
    case dmvsym_rightTrigger:
        // The highest type is the year, which is not graphed, so the step passes over it: 12 goes
        // to 0 for a pitcher and 15 to 0 for a batter. The left trigger wraps the other way.
        if (bPitcher)
            type = (type + 1) % 14 == 13 ? 0 : (type + 1) % 14;
        else
            type = (type + 1) % 17 == 16 ? 0 : (type + 1) % 17;
        _ComputeScale(bPitcher);
        return nullptr;
    case dmvsym_leftTrigger:
        type = type <= 0 ? (bPitcher ? 12 : 15) : type - 1;
        _ComputeScale(bPitcher);
        return nullptr;
    case dmvsym_filmLoopInfoRequest:
    {
        const int k = _BarOf(pInfo->field);
        if (k == 0)
            return nullptr;
        // Bar k shows season _iFirstIndex + k - 1. A bar without a season gets 2, the same minimum
        // a season of zero receives.
        const int iFrame =
            k <= _graph._iLastBar
                ? _GetCareerYearStatsScaled(type, _graph._iFirstIndex + k - 1, bPitcher)
                : 2;
        DMV_SetFilmLoopFrame(DMV_FilmLoopOf(pInfo), iFrame);
        return DMV_FilmLoopOf(pInfo);
    }
    case dmvsym_spriteInfoRequest:
    {
        // The front end's movie draws a bar as a picture: its height follows the bar's frame.
        const int k = _BarOf(pInfo->field);
        if (k == 0)
            return nullptr;
        const int iFrame =
            k <= _graph._iLastBar
                ? _GetCareerYearStatsScaled(type, _graph._iFirstIndex + k - 1, bPitcher)
                : 2;
        return Exhibition_ScaleBar(DMV_SpriteOf(pInfo), float(iFrame) / 100.0f, true);
    }
    case dmvsym_stringDataRequest: break;
    default: return nullptr;
    }
    const dmvSymbolType f = pInfo->field;
    if (f == dmvsym_StatName_Field)
    {
        if (bPitcher && type == 8)
            return DMV_AnswerText(pInfo, "Career Earned Runs");
        const int nHeads = bPitcher ? int(std::size(_aPitchHeads)) : int(std::size(_aBatHeads));
        const Stats_tAccessKey key = type >= 0 && type < nHeads
                                         ? (bPitcher ? _aPitchHeads[type] : _aBatHeads[type])
                                         : Stats_kPlayer_G_Key;
        const char* pszHead = StDisp_GetStatHeaderName(key);
        return DMV_AnswerText(pInfo, "Career %s", pszHead != nullptr ? pszHead : "");
    }
    // Answered directly, since Exhibition_FormatGraphScale would print a blank for 0.
    if (f == dmvsym_Low_Field)
        return DMV_AnswerText(pInfo, "%d", 0);
    const int h = _graph._iGraphHigh;
    // Stays -1 if the field is not a scale mark, which lets the code go on to the year captions.
    int v = -1;
    switch (f)
    {
    case dmvsym_Mid1_Field: v = h / 6; break;
    case dmvsym_Mid2_Field: v = h / 3; break;
    case dmvsym_Mid3_Field: v = h / 2; break;
    // Multiplied before dividing to lose less to truncation: for a scale of 50 this gives 33,
    // while 50 / 3 * 2 would give 32.
    case dmvsym_Mid4_Field: v = h * 2 / 3; break;
    case dmvsym_Mid5_Field: v = h * 5 / 6; break;
    case dmvsym_High_Field: v = h; break;
    default: break;
    }
    if (v >= 0)
    {
        char aText[32];
        Exhibition_FormatGraphScale(aText, sizeof(aText), v, type, bPitcher);
        return DMV_AnswerText(pInfo, "%s", aText);
    }
    const int k = f - dmvsym_Year1_Field + 1;
    if (k >= 1 && k <= _kBars)
    {
        if (k > _graph._iLastBar)
            return DMV_AnswerText(pInfo, "  ");
        const int iYear = bPitcher ? _GetPitcherCareerYearStats(13, _graph._iFirstIndex + k - 1)
                                   : _GetHitterCareerYearStats(16, _graph._iFirstIndex + k - 1);
        // The second remainder keeps the result between 0 and 99 even for a negative year. The
        // digits are printed one by one, so 2003 shows as 03.
        const int iTwo = ((iYear % 100) + 100) % 100;
        return DMV_AnswerText(pInfo, "%d%d", iTwo / 10, iTwo % 10);
    }
    return nullptr;
}
