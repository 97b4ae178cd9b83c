// The season's news ring in the persistent block (see SeasonRecords.h).

#include "src/season/SeasonRecords.h"
#include "src/season/SeasonServices.h"
#include "src/season_screens/SeasonScreens.h"
#include "src/stats/StatsDB.h"

namespace
{
// Gives the ring with its head and tail in range, so callers may index the queue without their own
// checks, or null while the region is missing. The repair can call Season_ClearNewsLog because
// that function reads the raw pointer itself and never comes back here.
_tNewsData* _News()
{
    _tNewsData* n = reinterpret_cast<_tNewsData*>(_seasonCBHInfo.pNews);
    if (n == nullptr)
        return nullptr;
    // A head or tail outside the ring (a damaged save) clears the log rather than overrun it.
    if (n->iNewsHead < 0 || n->iNewsHead >= SEASON_NEWS_SLOTS || n->iNewsTail < 0 ||
        n->iNewsTail >= SEASON_NEWS_SLOTS)
        Season_ClearNewsLog();
    return n;
}

// Some sections are ranges of the enum, so a kind inserted inside a range joins that section: 20
// to 78 are milestones and records, 86 to 91 periodic awards. Season_kNews_AIchange and
// Season_kNews_ShoppedPlayer match only the section for all.
bool _InSection(int iType, int iSection)
{
    switch (iSection)
    {
    case _kNewsSection_All: return true;
    case _kNewsSection_Injuries:
        return iType == Season_kNews_Injury || iType == Season_kNews_Recovery;
    case _kNewsSection_Trades:
        return iType == Season_kNews_Traded || iType == Season_kNews_AcquiredTrade;
    case _kNewsSection_Promotions:
        return iType == Season_kNews_CalledUp || iType == Season_kNews_SentDown;
    case _kNewsSection_FA:
        return iType == Season_kNews_Free || iType == Season_kNews_AcquiredFA ||
               iType == Season_kNews_SignedFA || iType == Season_kNews_Resigned ||
               iType == Season_kNews_Released;
    case _kNewsSection_Coach:
        return iType == Season_kNews_CoachFired || iType == Season_kNews_CoachHired;
    case _kNewsSection_Retirement: return iType == Season_kNews_Retired;
    case _kNewsSection_HallOfFame: return iType == Season_kNews_HallOfFame;
    case _kNewsSection_PeriodicAwards:
        return iType >= Season_kNews_PlayerWeekNL && iType <= Season_kNews_PitcherMonthAL;
    case _kNewsSection_MilestonesRecords:
        return iType >= Season_kNews_Milestone_Hits && iType <= Season_kNews_Career_Record_SHOs;
    case _kNewsSection_Misc:
        return iType == Season_kNews_HittingStreak || iType == Season_kNews_PitchingStreak ||
               (iType >= Season_kNews_Increased_Fan_Interest &&
                iType <= Season_kNews_HomeFieldWorldSeries);
    default: return false;
    }
}

// Kinds that pass any club filter when _ValidNewsItem is called with bFromSimulator set; otherwise
// they follow the item's own club.
bool _LeagueWide(int iType)
{
    switch (iType)
    {
    case Season_kNews_ShoppedPlayer:
    case Season_kNews_NoHitter:
    case Season_kNews_PerfectGame:
    case Season_kNews_BatterMonthNL:
    case Season_kNews_BatterMonthAL:
    case Season_kNews_PitcherMonthNL:
    case Season_kNews_PitcherMonthAL:
    case Season_kNews_HomeFieldWorldSeries: return true;
    default: return false;
    }
}
}  // namespace

_tNewsData* Season_GetNewsData()
{
    return _News();
}

int Season_GetNewsRecordCnt()
{
    return _iNewsRecordCnt;
}

void Season_ClearNewsLog()
{
    _tNewsData* n = reinterpret_cast<_tNewsData*>(_seasonCBHInfo.pNews);
    if (n == nullptr)
        return;
    // Equal indices are what make the ring empty; the marks in the slots alone would not. The
    // chosen section stays as it was.
    n->iNewsHead = 0;
    n->iNewsTail = 0;
    for (Season_tNews& item : n->aLeagueNewsQueue)
    {
        item.iType = -2;
        item.iPlayerID = -1;
    }
}

void Season_AddToNewsLog(Season_tNewsType iWhat, const Season_tDate* pWhen, void* pWho, int iHow)
{
    _tNewsData* n = _News();
    if (n == nullptr || Season_GetCurrentSeason() == nullptr)
        return;
    Season_tNews& item = n->aLeagueNewsQueue[n->iNewsHead];
    item.iType = iWhat;
    item.iParam1 = iHow;
    item.iMonth = pWhen != nullptr ? pWhen->iMonth : 0;
    item.iDay = pWhen != nullptr ? pWhen->iDay : 0;
    const bool bCoach = iWhat == Season_kNews_CoachFired || iWhat == Season_kNews_CoachHired;
    const Stats_tDBForm* pPlayer = bCoach ? nullptr : static_cast<const Stats_tDBForm*>(pWho);
    const Coach_tDBForm* pCoach = bCoach ? static_cast<const Coach_tDBForm*>(pWho) : nullptr;
    if (bCoach)
    {
        const Coach_tDBForm* pBase = Coach_GetDataBase();
        // The index comes from pointer subtraction, which has meaning only inside the coach table,
        // so a pointer outside it is stored as -1.
        const bool bIn = pCoach != nullptr && pBase != nullptr && pCoach >= pBase &&
                         pCoach < pBase + Coach_GetCoachCnt();
        item.iPlayerID = bIn ? static_cast<int32_t>(pCoach - pBase) : -1;
        item.iTeamInx = pCoach != nullptr ? pCoach->s8GEN_TEAMINX : -1;
    }
    else
    {
        item.iPlayerID =
            (pPlayer == nullptr || iWhat == Season_kNews_AIchange) ? -1 : pPlayer->s16GENERAL_ID;
        // For fan interest iHow is itself the club index, and the home-field item belongs to the
        // franchise's club, so neither depends on a player being passed.
        if (iWhat == Season_kNews_Increased_Fan_Interest ||
            iWhat == Season_kNews_Decreased_Fan_Interest)
            item.iTeamInx = static_cast<int8_t>(iHow);
        else if (iWhat == Season_kNews_HomeFieldWorldSeries)
            item.iTeamInx = static_cast<int8_t>(Franchise_GetTeam());
        else
            item.iTeamInx = pPlayer != nullptr ? pPlayer->s8GEN_TEAMINX : -1;
    }
    n->iNewsHead = (n->iNewsHead + 1) % SEASON_NEWS_SLOTS;
    // One slot stays unused so that a full ring can be told from an empty one. With the head at
    // 2047 and the tail at 0, this write wraps the head to 0 and moves the tail to 1, dropping the
    // oldest item.
    if (n->iNewsHead == n->iNewsTail)
        n->iNewsTail = (n->iNewsTail + 1) % SEASON_NEWS_SLOTS;
}

unsigned char _ValidNewsItem(const Season_tNews* pNews, int iTeamFilter, int bFromSimulator)
{
    const _tNewsData* n = _News();
    if (pNews == nullptr || n == nullptr)
        return 0;
    const bool bTeam = (bFromSimulator && _LeagueWide(pNews->iType)) ||
                       iTeamFilter == SEASON_NEWS_ALL_TEAMS || iTeamFilter == pNews->iTeamInx;
    // The section is read from the ring and not passed in, so Season_SetNewsSection changes what
    // later calls let through.
    return bTeam && _InSection(pNews->iType, n->iNewsSection) ? 1 : 0;
}

Season_tNews* Season_GetPrintNewsRecord(int iRecordSkip, int iTeamFilter, int bFromSimulator)
{
    _tNewsData* n = _News();
    if (n == nullptr || n->iNewsHead == n->iNewsTail)
        return nullptr;
    // The head is the slot to be written next, so the newest item lies one behind it: head 0
    // starts at 2047.
    int i = n->iNewsHead == 0 ? SEASON_NEWS_SLOTS - 1 : n->iNewsHead - 1;
    for (;;)
    {
        Season_tNews* item = &n->aLeagueNewsQueue[i];
        if (_ValidNewsItem(item, iTeamFilter, bFromSimulator))
        {
            if (iRecordSkip == 0)
                return item;
            --iRecordSkip;
        }
        // Tested after the item has been examined, since the tail slot still holds an item.
        if (i == n->iNewsTail)
            return nullptr;
        i = i == 0 ? SEASON_NEWS_SLOTS - 1 : i - 1;
    }
}

int Season_GetNewsSection()
{
    const _tNewsData* n = _News();
    return n != nullptr ? n->iNewsSection : 0;
}

void Season_SetNewsSection(int iSection)
{
    if (_tNewsData* n = _News())
        n->iNewsSection = static_cast<int8_t>(iSection);
}
