// Outside bytes as a schedule member (the first byte chooses) or as a saved season record with
// its news region: what is accepted is then walked by the calendar searches and the news walk.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "src/season/Season.h"
#include "src/season/SeasonRecords.h"

namespace
{
void _Walk(Season_tSeason* s)
{
    for (int i = 0; i < s->iScheduleLength && i < 64; ++i)
    {
        const Season_tMatchup& m = s->aSchedule[i];
        int iPlayed = 0;
        Season_GetSeriesLength(m.iVisitTeam, m.iHomeTeam, &m.date, &iPlayed);
        Season_GetNextGameForDate(&m.date, nullptr, m.iHomeTeam);
        Season_tDate d;
        Season_AddTimeToDate(&d, &m.date, m.date.iTime24 * 7, &_startOfMarch, &_endOfOctober);
        Season_GetDateDifference(&d, &m.date);
    }
    _GetCountOfGamesIncludingMatchup(&_startOfMarch, &_endOfOctober, nullptr);
    Season_GetGameDate();
    Season_FlipSchedule();
    for (int i = 0; i < 8 && Season_GetPrintNewsRecord(i, i % 2 ? 33 : i, i % 3) != nullptr; ++i)
    {
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    static auto pSeason = std::make_unique<Season_tSeason>();
    static auto pNews = std::make_unique<_tNewsData>();
    if (uSize < 1 || uSize > sizeof(Season_tSeason) + sizeof(_tNewsData) + 1)
        return 0;
    Season_Close();
    _seasonCBHInfo.pNews = reinterpret_cast<uint8_t*>(pNews.get());
    std::memset(pSeason.get(), 0, sizeof(Season_tSeason));
    if (pData[0] & 1)
    {
        // A schedule member, attached to an otherwise valid record.
        if (!Season_ParseSchedule(pSeason.get(), "FUZZ.BIN", pData + 1, uint32_t(uSize - 1)))
            return 0;
        pSeason->iGameCnt = 162;
        pSeason->pCurrentMatchup = pSeason->iScheduleLength > 0 ? 0 : -1;
        pSeason->pLastSimMatchup = -1;
        for (int i = 0; i < SEASON_CLUB_CNT; ++i)
        {
            pSeason->aTeamList[i].iTeamInx = i;
            pSeason->apTeams[i] = -1;
            for (Season_tResignPlayer& r : pSeason->aTeamFreeAgents[i])
                r.pStats = -1;
        }
        Season_ClearNewsLog();
    }
    else
    {
        // A saved record and news region as the block holds them.
        const size_t uRecord = std::min(uSize - 1, sizeof(Season_tSeason));
        std::memcpy(pSeason.get(), pData + 1, uRecord);
        std::memset(pNews.get(), 0, sizeof(_tNewsData));
        std::memcpy(pNews.get(), pData + 1 + uRecord, uSize - 1 - uRecord);
    }
    if (Season_Reload(pSeason.get()))
        _Walk(pSeason.get());
    Season_Close();
    return 0;
}
