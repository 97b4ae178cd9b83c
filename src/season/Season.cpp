// The season record's lifecycle and queries (see Season.h).

#include "src/season/Season.h"

#include <cstring>
#include <iterator>

#include "platform/kernel/Diag.h"
#include "src/core/main/Rand.h"
#include "src/audio/Audio.h"
#include "src/core/save/SaveGame.h"
#include "src/movie/DMV.h"
#include "src/movie/Dialog.h"
#include "src/season/Franchise.h"
#include "src/season/FranchiseServices.h"
#include "src/season/Lifeline.h"
#include "src/season/SeasonRecords.h"
#include "src/season/SeasonServices.h"
#include "src/season/Transactions.h"
#include "src/season_screens/FictionalNames.h"
#include "src/shell/Lineup.h"
#include "src/shell/NameGen.h"
#include "src/shell/PreGame.h"
#include "src/shell/RuleS.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsAttributes.h"
#include "src/stats/StatsCareer.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/StatsViews.h"
#include "src/stats/User.h"

// Creates, reattaches and answers questions about the season record, which lives in memory handed
// in by the caller. Season_NewSeason tries the schedule in a scratch copy, then fills the record
// step by step: dates from the schedule, clubs, players and, in a first year, the fictional
// league. Season_Reload attaches a saved record once _CheckRecord has passed it. Both set
// _pSeason, which the queries read; with none attached these fall back to a fixed answer.
// _seasonCBHInfo holds working state outside the record, and both ways of starting set parts of it
// again.
Season_tCBHInfo _seasonCBHInfo = {};
int _bNationalHomeWorldSeries = 1;

namespace
{
// Borrowed, not owned. Null means no season; creating and reloading clear it first, so a failure
// there leaves none attached.
Season_tSeason* _pSeason = nullptr;

// Upper bounds of the choices, in field order (the rules table's choice counts less one).
constexpr int8_t _aChoiceMax[SEASON_CHOICE_CNT] = {
    SEASON_CLUB_CNT, SEASON_LENGTH_CNT - 1, 3, 10, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1};

int8_t* _ChoiceField(Season_tSeasonChoices* pChoices, int i)
{
    // Treats the choices as a plain row of bytes, so each field must stay one int8_t wide and in
    // the order of _aChoiceMax and _apChoiceRules. A new field needs an entry in both.
    return reinterpret_cast<int8_t*>(pChoices) + i;
}

// The set-up rule each choice mirrors, in field order.
RuleS_tRule* const _apChoiceRules[SEASON_CHOICE_CNT] = {
    &PLAYER_CNTRule,           &SEASON_LENGTHRule, &FANTASY_DRAFTRule,
    &TRNY_FORMAT_8_TEAMSRule,  &INJURIESRule,      &COMPUTER_TRADINGRule,
    &PLAYER_FATIGUERule,       &AUTO_INJURYRule,   &INTERRUPT_TRADESRule,
    &AUTO_LINEUPSRule,         &AUTO_PITCHINGRule, &AUTO_MINORSRule,
    &ALL_FICTIONAL_LEAGUERule, &TRADE_DEADLINERule};

// Shares (of 1551) of the fictional league's ages 20..44: most players are in their twenties.
constexpr int _kFictionalFirstAge = 20;
constexpr int _kFictionalLastAge = 44;
constexpr int _aFictionalAgeWeights[] = {1,  9,  25, 86, 108, 108, 148, 126, 135, 120, 113, 98, 99,
                                         73, 85, 57, 45, 43,  29,  20,  8,   6,   3,   4,   2};
constexpr int _kFictionalAgeWeightSum = 1551;
static_assert(std::size(_aFictionalAgeWeights) == _kFictionalLastAge - _kFictionalFirstAge + 1);
static_assert(
    []
    {
        int iSum = 0;
        for (int w : _aFictionalAgeWeights)
            iSum += w;
        return iSum == _kFictionalAgeWeightSum;
    }(),
    "the age weights are shares of their sum");

float _FictionalAgeShare(int iAge)
{
    // Scales a weight so that all ages together come to about 10000, the range of the draw below;
    // age 26 gets 954.
    return 10000.0f * static_cast<float>(_aFictionalAgeWeights[iAge - _kFictionalFirstAge]) /
           static_cast<float>(_kFictionalAgeWeightSum);
}

// The age a fictional player grows to: one draw along the running shares.
int _FictionalTargetAge()
{
    // A draw of 200 passes age 20 (6.4) and 21 (running sum 64.5) and stops at 22, where the sum
    // is 225.7.
    const int r = Rand_rand() % 10001;
    int iAge = _kFictionalFirstAge;
    float fSum = _FictionalAgeShare(iAge);
    // The age limit matters when rounding leaves the full sum just under a draw of 10000; without
    // it the next share would be read past the table.
    while (fSum < static_cast<float>(r) && iAge < _kFictionalLastAge)
    {
        ++iAge;
        fSum += _FictionalAgeShare(iAge);
    }
    return iAge;
}

// Every player of the database becomes an invented one, regenerated and grown to an age of the
// table; then the clubs are rebalanced around their new players.
void _BuildFictionalLeague(const Season_tSeasonChoices* pChoices)
{
    // 1.
    _seasonCBHInfo.bRememberFictional = 1;
    _ppFictionalStats = nullptr;
    _iNumGenerated = 0;
    NameGen_LoadNames();
    dialog_Start(dmvsym_Generic_VMU, dmvsym_dialog_vmu, _FictionalNames_DialogCallback);
    // 2, 3.
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_AllSearchCriteria, 0);
         pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_AllSearchCriteria, 0))
    {
        Stats_tDBForm* p = *pp;
        LifeLine_GeneratePlayer(p, 0, 0);
        const int iTarget = _FictionalTargetAge();
        // Age can only rise here, so a player generated older than his target keeps his age. Going
        // one year at a time lets both calls work on each age in between, and the age is raised
        // before they run.
        while (p->s8GEN_AGE < iTarget)
        {
            ++p->s8GEN_AGE;
            LifeLine_AgePlayer(p);
            LifeLine_ChangeExperience(p);
        }
        // The audio is stepped here for each player, because the walk over the whole database runs
        // in one go.
        Audio_Update(1.0f / 60.0f);
    }
    // 4. The new players are unknown to the scouts' reports while the clubs are rebalanced.
    if (Franchise_IsFranchiseMode())
    {
        // The choice is remembered and put back after the rebalancing. While it is off, a scouted
        // view answers the true rating.
        const int bScouting = Scout_IsScoutingOn();
        Scout_SetScoutingOn(0);
        for (int i = 0; i < SEASON_CLUB_CNT; ++i)
        {
            Transactions_RebalanceTeam(i, 0);
        }
        if (bScouting && Franchise_GetCurrentFranchise() != nullptr)
        {
            Scout_SetScoutingOn(1);
        }
    }
    else
    {
        for (int i = 0; i < SEASON_CLUB_CNT; ++i)
        {
            Transactions_RebalanceTeam(i, 0);
        }
    }
    // 5, 6.
    if (pChoices->iFantasyDraft != 0)
    {
        for (Stats_tDBForm** pp =
                 Stats_FindNextPlayer(nullptr, SearchCriteria_AllSearchCriteria, 0);
             pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_AllSearchCriteria, 0))
        {
            if ((*pp)->s8GEN_POSITION == 1)
            {
                (*pp)->cPITCH_ROLE = (*pp)->cPITCH_SUGGESTED_ROLE;
            }
        }
    }
    Stats_InitNormalizers();
    Stats_ClearAllAtomicUnits();
}

int _Greed(const Stats_tDBForm* p)
{
    // The threshold grows as loyalty falls. Loyalty -50 gives -150 * 15 / 100 = -22 after
    // truncation, so 10 + 22 = 32, and a draw of 0..32 answers 2. Loyalty of 0 or more rules that
    // out, however low the draw.
    const int iThreshold = 10 - ((p->s8GEN_LOYALTY_TO_TEAM - 100) * 15 / 100);
    const int r = Rand_rand() % 100;
    if (r <= iThreshold && p->s8GEN_LOYALTY_TO_TEAM < 0)
    {
        return 2;
    }
    // A second, separate draw: one chance in four of a 1 for a player rated 71 or more, whatever
    // his loyalty.
    const int r2 = Rand_rand() % 100;
    return (r2 < 25 && p->s8GEN_RATING >= 71) ? 1 : 0;
}

void _ResetPlayer(Stats_tDBForm* p, bool bFirstYear)
{
    // Later years keep the index, so a player stays tied to his career record.
    if (bFirstYear)
    {
        p->s16GEN_CAREER_STATS_INDEX = -1;
    }
    p->s8GEN_HEALTH_RATING = 100;
    p->s16GEN_BACKUP_VS_LHP = -1;
    p->s16GEN_BACKUP_VS_LHP_DH = -1;
    p->s16GEN_BACKUP_VS_RHP = -1;
    p->s16GEN_BACKUP_VS_RHP_DH = -1;
    p->s16GEN_ALLSTAR_RATING = 0;
    // Each percentage is all or nothing at the start of a season: a lineup slot above 0 means 100,
    // otherwise 0.
    p->s8GEN_PERCENT_START_VS_LHP = p->s8HITTING_LINEUP_VS_LHP > 0 ? 100 : 0;
    p->s8GEN_PERCENT_START_VS_LHP_DH = p->s8HITTING_LINEUP_VS_LHP_DH > 0 ? 100 : 0;
    p->s8GEN_PERCENT_START_VS_RHP = p->s8HITTING_LINEUP_VS_RHP > 0 ? 100 : 0;
    p->s8GEN_PERCENT_START_VS_RHP_DH = p->s8HITTING_LINEUP_VS_RHP_DH > 0 ? 100 : 0;
    p->s8GEN_STREAKS = 0;
    p->s16GEN_PLAYER_WEEK_TIME1 = 0;
    p->s16GEN_PLAYER_WEEK_TIME2 = 0;
    p->s16GEN_PLAYER_MONTH_TIME1 = 0;
    p->s16GEN_PLAYER_MONTH_TIME2 = 0;
    p->s8GEN_IS_GREEDY = static_cast<int8_t>(_Greed(p));
}

// The first and last unplayed games between March 1 and October 31.
void _SetSeasonDates(Season_tSeason* s)
{
    const Season_tMatchup* pFirst = nullptr;
    const Season_tMatchup* pLast = nullptr;
    for (Season_tMatchup* m =
             Season_GetNextGameInDateRange(&_startOfMarch, &_endOfOctober, nullptr, 1, 1);
         m != nullptr; m = Season_GetNextGameInDateRange(&_startOfMarch, &_endOfOctober, m, 1, 1))
    {
        if (pFirst == nullptr)
        {
            pFirst = m;
        }
        pLast = m;
    }
    // Without a single game the whole window from March to October becomes the season.
    if (pFirst != nullptr)
    {
        s->openningDate = pFirst->date;
        s->endOfRegularSeason = pLast->date;
    }
    else
    {
        s->openningDate = _startOfMarch;
        s->endOfRegularSeason = _endOfOctober;
    }
    // The season opens at midnight and closes at 2359, so the last day counts as part of it. The
    // AM copy marks the same day from its start.
    s->openningDate.iTime24 = 0;
    s->endOfRegularSeason.iTime24 = 2359;
    s->endOfRegularSeasonAM = s->endOfRegularSeason;
    s->endOfRegularSeasonAM.iTime24 = 0;
    Season_AddTimeToDate(&s->startOfPostSeason, &s->endOfRegularSeason, 4800, &_startOfMarch,
                         &_endOfOctober);
    s->todaysDate = s->openningDate;
    _seasonCBHInfo.selectDate = s->openningDate;
    _seasonCBHInfo.selectDate.iTime24 = 0;
}

bool _DateOk(const Season_tDate& d)
{
    // Months count from 0. Day 0 is accepted, so a date that is still all zero passes.
    return d.iDayOfWeek >= 0 && d.iDayOfWeek <= 6 && d.iMonth >= 0 && d.iMonth <= 11 &&
           d.iDay >= 0 && d.iDay <= 31 && d.iTime24 >= 0 && d.iTime24 <= 2400;
}

bool _IndexOk(int32_t i, int32_t iCount)
{
    return i == -1 || (i >= 0 && i < iCount);
}

// What a saved record must satisfy before it is attached; names the first field that fails.
const char* _CheckRecord(const Season_tSeason* s)
{
    // Checked first, because the matchup indexes and the schedule loop below use it as their
    // bound.
    if (s->iScheduleLength < 0 || s->iScheduleLength > SEASON_MAX_MATCHUPS)
        return "iScheduleLength";
    // The count must be one of the known season lengths, not just lie in a range.
    bool bGameCnt = false;
    for (int n : _aScheduleGameCnt)
        bGameCnt = bGameCnt || n == s->iGameCnt;
    if (!bGameCnt)
        return "iGameCnt";
    // Season_Reload casts this to a screen symbol, so it must lie inside the symbol table.
    if (s->nScreenSavedFrom < 0 || s->nScreenSavedFrom >= dmvSymTableLength)
        return "nScreenSavedFrom";
    if (!_DateOk(s->openningDate) || !_DateOk(s->endOfRegularSeason) ||
        !_DateOk(s->endOfRegularSeasonAM) || !_DateOk(s->startOfPostSeason) ||
        !_DateOk(s->todaysDate) || !_DateOk(s->lastWeaknessCalcDate))
        return "dates";
    if (!_IndexOk(s->pCurrentMatchup, s->iScheduleLength) ||
        !_IndexOk(s->pLastSimMatchup, s->iScheduleLength))
        return "matchups";
    for (int i = 0; i < SEASON_CLUB_CNT; ++i)
    {
        // Unlike apTeams, this may not be -1: each entry has to name a club.
        const int32_t t = s->aTeamList[i].iTeamInx;
        if (t < 0 || t >= SEASON_CLUB_CNT)
            return "aTeamList";
        if (!_IndexOk(s->apTeams[i], SEASON_CLUB_CNT))
            return "apTeams";
        if (s->iNumFreeAgents[i] < 0 || s->iNumFreeAgents[i] > 10)
            return "iNumFreeAgents";
        for (const Season_tResignPlayer& r : s->aTeamFreeAgents[i])
            if (!_IndexOk(r.pStats, int32_t(STATS_DB_MAX_RECORDS)))
                return "aTeamFreeAgents";
    }
    Season_tSeasonChoices c = s->choices;
    for (int i = 0; i < SEASON_CHOICE_CNT; ++i)
    {
        const int8_t v = *_ChoiceField(&c, i);
        if (v < 0 || v > _aChoiceMax[i])
            return "choices";
    }
    for (int i = 0; i < s->iScheduleLength; ++i)
    {
        const Season_tMatchup& m = s->aSchedule[i];
        if (!_DateOk(m.date) || m.iVisitTeam > 32 || m.iHomeTeam > 32)
            return "aSchedule";
    }
    return nullptr;
}
}  // namespace

// Answers the size needed by the region that Season_NewSeason and Season_Reload later receive. It
// attaches nothing; the news buffer is taken from sticky memory rather than from the record.
unsigned int Season_Init()
{
    _pSeason = nullptr;
    _seasonCBHInfo.bRememberFictional = 0;
    _seasonCBHInfo.pNews = SaveGame_GetStickyRam("News Save Buffer", sizeof(_tNewsData));
    return sizeof(Season_tSeason);
}

void Season_Close()
{
    _pSeason = nullptr;
}

void Season_SetRememberFictional(int bRemember)
{
    _seasonCBHInfo.bRememberFictional = bRemember;
}

bool Season_NewSeason(void* pModeRam, const Season_tSeasonChoices* pChoices)
{
    Season_tSeason* s = static_cast<Season_tSeason*>(pModeRam);
    _pSeason = nullptr;
    if (s == nullptr || pChoices == nullptr || pChoices->iSeasonLength < 0 ||
        pChoices->iSeasonLength >= SEASON_LENGTH_CNT)
    {
        DIAG("no season: %s", s == nullptr ? "no game-mode region" : "bad season length");
        return false;
    }
    const bool bFirstYear = Franchise_IsFirstYear() != 0;

    // The schedule is checked before anything changes, so a bad disc leaves no season behind.
    static Season_tSeason _scratch;
    std::memset(&_scratch, 0, sizeof(_scratch));
    if (!Season_LoadSchedule(&_scratch, pChoices->iSeasonLength))
    {
        return false;
    }

    // 1. The record book carries over after the first year.
    if (bFirstYear)
    {
        std::memset(s, 0, sizeof(*s));
    }
    else
    {
        // Clears up to the record book, which relies on SingleSeasonBattingRecords and what is to
        // be kept with it standing at the end of the struct. A new field that must be reset each
        // year belongs before it.
        std::memset(s, 0, offsetof(Season_tSeason, SingleSeasonBattingRecords));
    }
    _pSeason = s;
    if (bFirstYear)
    {
        _InitMLBRecords();
    }
    // 0 is a real matchup index, so the cleared value can't stand for none.
    s->pCurrentMatchup = -1;
    s->pLastSimMatchup = -1;
    for (int32_t& t : s->apTeams)
    {
        t = -1;
    }
    for (auto& club : s->aTeamFreeAgents)
    {
        for (Season_tResignPlayer& r : club)
        {
            r.pStats = -1;
        }
    }
    // Sets the bytes from the gold glove winners up to the record book to 0xFF, which reads as -1
    // in signed integers. A field put in between would get the same.
    std::memset(s->iGoldGloveWinners, 0xFF,
                offsetof(Season_tSeason, SingleSeasonBattingRecords) -
                    offsetof(Season_tSeason, iGoldGloveWinners));

    // 2. Choices; a fictional league of the last season gives way to the real one.
    s->choices = *pChoices;
    // _BuildFictionalLeague sets the flag. When another fictional season follows, the restore is
    // skipped and the invented players live on.
    if (_seasonCBHInfo.bRememberFictional && !pChoices->bFictionalLeague)
    {
        Preg_RestoreStats();
        _seasonCBHInfo.bRememberFictional = 0;
    }

    // 3.
    _seasonCBHInfo.iSeasonLength = pChoices->iSeasonLength;
    _seasonCBHInfo.iFantasyDraft = pChoices->iFantasyDraft;
    s->iGameCnt = _aScheduleGameCnt[pChoices->iSeasonLength];
    _seasonCBHInfo.bFirstTimeThru = 1;
    _seasonCBHInfo.nCurrentDateBarRecord = 0;
    _seasonCBHInfo.bPostSeasonSafety = 0;
    _seasonCBHInfo.iCurrentTeamInx = -1;

    // 4, 5.
    s->iScheduleLength = _scratch.iScheduleLength;
    std::memcpy(s->aSchedule, _scratch.aSchedule, sizeof(s->aSchedule));
    // Follows the copy of the schedule, whose games it searches, and sets todaysDate, which iToday
    // below is taken from.
    _SetSeasonDates(s);

    // 6. apTeams were set to none above.
    for (int i = 0; i < SEASON_CLUB_CNT; ++i)
    {
        // Entry i stands for club i at the start; the first iPlayerCnt entries are the users'
        // clubs.
        s->aTeamList[i].iTeamInx = i;
        s->aTeamList[i].iUserInx = 0;
    }

    // 7, 8.
    Season_ClearNewsLog();
    _seasonCBHInfo.bCheckHumanTeams = 1;
    const int iToday = _dayInYear(&s->todaysDate);
    for (int i = 0; i < SEASON_CLUB_CNT; ++i)
    {
        if (Stats_tTeamDBForm* t = Stats_TeamDB_GetTeam(i))
        {
            t->s8GEN_NUM_PLAYERS_TRADED = 0;
            t->s8CLINCHED = 0;
            t->s16GEN_WINSTREAK = 0;
        }
        // The day before opening day, so that no club appears to have played already.
        s->aTeamLastMatchupDay[i] = iToday - 1;
    }

    // 9. Greed draws in database order.
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_AllSearchCriteria, 0);
         pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_AllSearchCriteria, 0))
    {
        _ResetPlayer(*pp, bFirstYear);
    }

    // 10, 11.
    if (Franchise_IsFranchiseMode())
    {
        Franchise_SetInitialTeamRatings();
    }
    s->iNumShoppedPlayerInterrupts = 0;
    s->iNumIncomeInterrupts = 0;
    if (bFirstYear)
    {
        Stats_InitCareerStats();
    }

    // 12.
    if (bFirstYear && s->choices.bFictionalLeague)
    {
        // Done in the first year alone: generating again would replace the players a franchise has
        // built up.
        _BuildFictionalLeague(pChoices);
    }

    // 13, 14.
    _bNationalHomeWorldSeries = Rand_rand() % 2 == 1;
    // Runs after any rebalancing, so the charts are made from the rosters it leaves; the four
    // calls cover each pairing of the last two arguments.
    for (int i = 0; i < SEASON_CLUB_CNT; ++i)
    {
        Lineup_AutoGenerateDepthChart(i, 0, 0);
        Lineup_AutoGenerateDepthChart(i, 0, 1);
        Lineup_AutoGenerateDepthChart(i, 1, 0);
        Lineup_AutoGenerateDepthChart(i, 1, 1);
    }
    return true;
}

bool Season_Reload(void* pModeRam)
{
    Season_tSeason* s = static_cast<Season_tSeason*>(pModeRam);
    _pSeason = nullptr;
    if (s == nullptr)
    {
        return false;
    }
    // Several of these fields serve as indexes later, so a bad one refuses the whole record before
    // it is attached.
    if (const char* pszBad = _CheckRecord(s))
    {
        DIAG("saved season refused: %s out of range", pszBad);
        return false;
    }
    _pSeason = s;
    _seasonCBHInfo.selectDate = s->todaysDate;
    _seasonCBHInfo.selectDate.iTime24 = 0;
    _seasonCBHInfo.bFirstTimeThru = 0;
    _seasonCBHInfo.bPostSeasonSafety = 0;
    Tourney_Close();
    // Steps forward from the club that was current, and needs the record attached to tell which
    // clubs are users'.
    Season_SetNextHumanTeamForCBH(1);
    for (Tourney_tTeamUserPair& e : s->aTeamList)
    {
        // The saved index is refreshed with the stored user id rather than taken over as it is.
        e.iUserInx = User_RefreshUserInx(e.iUserInx, e.iUserID);
    }
    // The tournament was closed above and is reopened only once the regular season has ended.
    if (Season_DateKey(s->todaysDate) >= Season_DateKey(s->endOfRegularSeason))
    {
        _seasonCBHInfo.bPostSeasonSafety = 1;
        Tourney_Reload(&s->tournament);
    }
    DMV_ForceMenuToMarker(nullptr, static_cast<dmvSymbolType>(s->nScreenSavedFrom));
    return true;
}

Season_tSeason* Season_GetCurrentSeason()
{
    return _pSeason;
}

int Season_SeasonIsOver()
{
    if (_pSeason == nullptr)
    {
        return 1;
    }
    return Season_DateKey(_pSeason->todaysDate) >= Season_DateKey(_pSeason->endOfRegularSeason);
}

int Season_IsStartSeason()
{
    return _pSeason != nullptr &&
           _dayInYear(&_pSeason->todaysDate) == _dayInYear(&_pSeason->openningDate);
}

Season_tDate* Season_GetDate()
{
    static Season_tDate _none;
    if (_pSeason == nullptr)
    {
        // Cleared on each call, because callers get a writable pointer and may have changed the
        // empty date. With a season, writing through the answer changes the record itself.
        _none = {};
        return &_none;
    }
    return &_pSeason->todaysDate;
}

Season_tDate* Season_GetDateEndofRegularSeason()
{
    return _pSeason != nullptr ? &_pSeason->endOfRegularSeasonAM : Season_GetDate();
}

int Season_GetSeasonLength()
{
    return _pSeason != nullptr ? _pSeason->iGameCnt : 0;
}

int Season_GetPlayerInxForTeam(int iTeamInx)
{
    if (_pSeason == nullptr)
    {
        return -1;
    }
    // The answer is a place in aTeamList, not a club. Entries from iPlayerCnt on belong to no
    // user, so a computer club gives -1.
    const int n = _pSeason->choices.iPlayerCnt;
    for (int i = 0; i < n && i < SEASON_CLUB_CNT; ++i)
    {
        if (_pSeason->aTeamList[i].iTeamInx == iTeamInx)
        {
            return i;
        }
    }
    return -1;
}

int _GetUserInxForTeam(int iTeamInx)
{
    const int i = Season_GetPlayerInxForTeam(iTeamInx);
    return i < 0 ? -1 : _pSeason->aTeamList[i].iUserInx;
}

int Season_GetCurrentTeam(int team)
{
    return team != 0 ? _seasonCBHInfo.iCurrentTeamInx2 : _seasonCBHInfo.iCurrentTeamInx;
}

void Season_SetCurrentTeam(int iVisit, int iTeamInx)
{
    (iVisit != 0 ? _seasonCBHInfo.iCurrentTeamInx2 : _seasonCBHInfo.iCurrentTeamInx) = iTeamInx;
}

int Season_SetNextHumanTeamForCBH(int iDir)
{
    int& iTeam = _seasonCBHInfo.iCurrentTeamInx;
    // 0 means stay: the club already chosen is answered, and a forward search begins only when
    // none is chosen.
    if (iDir == 0)
    {
        if (iTeam >= 0)
        {
            return iTeam;
        }
        iDir = 1;
    }
    // One round at most: a season with no human club answers -1 instead of looping.
    int t = iTeam;
    for (int n = 0; n < SEASON_CLUB_CNT; ++n)
    {
        // From -1 a step of 1 tries club 0 first. With steps of one from a chosen club, the last
        // one tried is the starting club, so a lone user's club finds itself again.
        t += iDir;
        while (t < 0)
            t += SEASON_CLUB_CNT;
        while (t >= SEASON_CLUB_CNT)
            t -= SEASON_CLUB_CNT;
        if (Season_GetPlayerInxForTeam(t) >= 0)
        {
            iTeam = t;
            return t;
        }
    }
    return -1;
}

int Season_IsPastTradeDeadline()
{
    if (_pSeason == nullptr || !_pSeason->choices.bTradeDeadline)
    {
        return 0;
    }
    // Strictly later, so a date equal to the deadline is not yet past it.
    return Season_DateKey(_pSeason->todaysDate) > Season_DateKey(_TradeDeadline);
}

int Season_GetDraftType()
{
    return _seasonCBHInfo.iFantasyDraft;
}

int Season_IsFirstTimeThru()
{
    return _seasonCBHInfo.bFirstTimeThru;
}

void Season_SetFirstTimeThru(int bFirst)
{
    _seasonCBHInfo.bFirstTimeThru = bFirst;
}

void Season_SetToSettings(const Season_tSeasonChoices* pChoices)
{
    for (int i = 0; i < SEASON_CHOICE_CNT; ++i)
    {
        // Writes the choices into the rules by position; Season_SetFromSettings is the way back
        // and narrows each rule's value to one byte.
        _apChoiceRules[i]->iChoiceValue = reinterpret_cast<const int8_t*>(pChoices)[i];
    }
}

void Season_SetFromSettings(Season_tSeasonChoices* pChoices)
{
    for (int i = 0; i < SEASON_CHOICE_CNT; ++i)
    {
        *_ChoiceField(pChoices, i) = static_cast<int8_t>(_apChoiceRules[i]->iChoiceValue);
    }
}

int Season_IsFatigueMode()
{
    return _pSeason != nullptr ? _pSeason->choices.bPlayerFatigue : 0;
}

int Season_IsDesignatedHitter()
{
    // iGenUseInx packs two answers: halved it gives this one, and its low bit gives
    // Season_IsRightyPitcher. 3 gives 1 and 1, 2 gives 1 and 0.
    return _seasonCBHInfo.iGenUseInx / 2;
}

int Season_IsRightyPitcher()
{
    return _seasonCBHInfo.iGenUseInx & 1;
}

int Season_IsFictionalLeague()
{
    return _pSeason != nullptr ? _pSeason->choices.bFictionalLeague : 0;
}

int Season_GetAutoLineups()
{
    return _pSeason != nullptr ? _pSeason->choices.bAutoLineups : 0;
}

int Season_UseCurrentYearStats()
{
    if (_pSeason == nullptr || Season_SeasonIsOver())
    {
        return 0;
    }
    // Later years use current figures from the start; a first year waits until the first game in
    // the schedule has a score.
    if (!Franchise_IsFirstYear())
    {
        return 1;
    }
    const Season_tMatchup& m = _pSeason->aSchedule[0];
    // A finished baseball game doesn't end 0 to 0, so two zeros mean it has no result yet.
    return m.iVisitingScore != 0 || m.iHomeScore != 0;
}

float Season_GetPercentSeasonTeam(int iTeamIndex)
{
    const Stats_tTeamDBForm* t = Stats_TeamDB_GetTeam(iTeamIndex);
    if (_pSeason == nullptr || iTeamIndex < 0 || iTeamIndex >= SEASON_CLUB_CNT || t == nullptr ||
        _pSeason->iGameCnt <= 0)
    {
        return 0.0f;
    }
    // The game count is above 0 here, as the test before has made sure; 40 games of 160 give 0.25.
    return static_cast<float>(t->s16STAT_G) / static_cast<float>(_pSeason->iGameCnt);
}

int Season_GetAvgPlayerCnt()
{
    int n = 0;
    for (Stats_tDBForm** pp =
             Stats_FindNextPlayer(nullptr, SearchCriteria_MajorLeagueSearchCriteria, 0);
         pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_MajorLeagueSearchCriteria, 0))
    {
        n += ((*pp)->s8GEN_TEAMINX >= 0 && (*pp)->s8GEN_TEAMINX < SEASON_CLUB_CNT) ? 1 : 0;
    }
    // Integer division drops the rest: with 30 clubs, 764 players average 25.
    return n / SEASON_CLUB_CNT;
}
