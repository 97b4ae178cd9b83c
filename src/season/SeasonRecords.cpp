// Stand-in record book and news log of the season engine (see SeasonRecords.h).

#include "src/season/SeasonRecords.h"

#include <cstring>

#include "src/season/SeasonServices.h"
#include "src/stats/StatsDB.h"

namespace
{
Season_tSingleSeasonRecord _aSeasonBatting[_kBattingSeasonRecordCnt];
Season_tSingleSeasonRecord _aSeasonPitching[_kPitchingSeasonRecordCnt];
Season_tCareerRecord _aCareerBatting[_kBattingCareerRecordCnt];
Season_tCareerRecord _aCareerPitching[_kPitchingCareerRecordCnt];

Season_tNewsItem _aNews[SEASON_NEWS_LOG_MAX];
int _iNewsFirst = 0;  // oldest item
int _nNews = 0;
Season_tDate _date = {};

void _CopyName(char (&aDest)[SEASON_RECORD_NAME], const char* pszName)
{
    std::memset(aDest, 0, sizeof(aDest));
    if (pszName != nullptr)
    {
        std::strncpy(aDest, pszName, sizeof(aDest) - 1);
    }
}

template <typename tEntry>
tEntry* _Entry(tEntry* aBook, int nCnt, int iKind)
{
    return (iKind >= 0 && iKind < nCnt) ? &aBook[iKind] : nullptr;
}

// A record is taken only while a season is current and when it beats the entry.
template <typename tEntry>
tEntry* _Beaten(tEntry* pEntry, int iValue)
{
    if (pEntry == nullptr || Season_GetCurrentSeason() == nullptr || iValue <= pEntry->iValue)
    {
        return nullptr;
    }
    return pEntry;
}
}  // namespace

Season_tSingleSeasonRecord* Season_GetSeasonBattingRecord(_tBattingSeasonRecord e)
{
    return _Entry(_aSeasonBatting, _kBattingSeasonRecordCnt, e);
}
Season_tSingleSeasonRecord* Season_GetSeasonPitchingRecord(_tPitchingSeasonRecord e)
{
    return _Entry(_aSeasonPitching, _kPitchingSeasonRecordCnt, e);
}
Season_tCareerRecord* Season_GetCareerBattingRecord(_tBattingCareerRecord e)
{
    return _Entry(_aCareerBatting, _kBattingCareerRecordCnt, e);
}
Season_tCareerRecord* Season_GetCareerPitchingRecord(_tPitchingCareerRecord e)
{
    return _Entry(_aCareerPitching, _kPitchingCareerRecordCnt, e);
}

namespace
{
int _SetSeason(Season_tSingleSeasonRecord* pEntry, const char* pszName, int iYear, int iValue)
{
    if ((pEntry = _Beaten(pEntry, iValue)) == nullptr)
    {
        return 0;
    }
    _CopyName(pEntry->aName, pszName);
    pEntry->iYear = iYear;
    pEntry->iValue = iValue;
    return 1;
}
int _SetCareer(Season_tCareerRecord* pEntry, const char* pszName, int iValue)
{
    if ((pEntry = _Beaten(pEntry, iValue)) == nullptr)
    {
        return 0;
    }
    _CopyName(pEntry->aName, pszName);
    pEntry->iValue = iValue;
    return 1;
}
}  // namespace

int Season_SetSeasonBattingRecord(_tBattingSeasonRecord e, const char* pszName, int iYear,
                                  int iValue)
{
    return _SetSeason(Season_GetSeasonBattingRecord(e), pszName, iYear, iValue);
}
int Season_SetSeasonPitchingRecord(_tPitchingSeasonRecord e, const char* pszName, int iYear,
                                   int iValue)
{
    return _SetSeason(Season_GetSeasonPitchingRecord(e), pszName, iYear, iValue);
}
int Season_SetCareerBattingRecord(_tBattingCareerRecord e, const char* pszName, int iValue)
{
    return _SetCareer(Season_GetCareerBattingRecord(e), pszName, iValue);
}
int Season_SetCareerPitchingRecord(_tPitchingCareerRecord e, const char* pszName, int iValue)
{
    return _SetCareer(Season_GetCareerPitchingRecord(e), pszName, iValue);
}

void Season_ClearRecordBook()
{
    std::memset(_aSeasonBatting, 0, sizeof(_aSeasonBatting));
    std::memset(_aSeasonPitching, 0, sizeof(_aSeasonPitching));
    std::memset(_aCareerBatting, 0, sizeof(_aCareerBatting));
    std::memset(_aCareerPitching, 0, sizeof(_aCareerPitching));
}

Season_tDate* Season_GetDate()
{
    _date.iYear = Franchise_GetYear();
    if (_date.iMonth == 0)
    {
        _date.iMonth = 4;
        _date.iDay = 1;
    }
    return &_date;
}

void Season_AddToNewsLog(Season_tNewsType eType, const Season_tDate* pDate, Stats_tDBForm* pStats,
                         int iValue)
{
    if (Season_GetCurrentSeason() == nullptr)
    {
        return;
    }
    Season_tNewsItem item = {};
    item.eType = eType;
    item.date = pDate ? *pDate : Season_tDate{};
    item.iPlayer = pStats ? Stats_GetPlayerIndex(pStats) : -1;
    item.iValue = iValue;
    if (_nNews == SEASON_NEWS_LOG_MAX)
    {
        _aNews[_iNewsFirst] = item;
        _iNewsFirst = (_iNewsFirst + 1) % SEASON_NEWS_LOG_MAX;
        return;
    }
    _aNews[(_iNewsFirst + _nNews) % SEASON_NEWS_LOG_MAX] = item;
    ++_nNews;
}

int Season_GetNewsCount()
{
    return _nNews;
}

const Season_tNewsItem* Season_GetNewsItem(int i)
{
    if (i < 0 || i >= _nNews)
    {
        return nullptr;
    }
    return &_aNews[(_iNewsFirst + i) % SEASON_NEWS_LOG_MAX];
}

void Season_ClearNewsLog()
{
    _iNewsFirst = 0;
    _nNews = 0;
    _date = {};
}
