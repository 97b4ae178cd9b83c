// The season stand-in's record book and news log.

#include <gtest/gtest.h>

#include <string>

#include "src/season/SeasonRecords.h"
#include "src/season/SeasonServices.h"

namespace
{
class SeasonRecordsTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        Season_ResetServices();
    }
};

TEST_F(SeasonRecordsTest, RecordsAreTakenOnlyInASeasonAndOnlyWhenBeaten)
{
    EXPECT_EQ(Season_GetCurrentSeason(), nullptr);
    EXPECT_EQ(Season_SetSeasonBattingRecord(_kBattingHits, "Nobody", 2002, 5), 0);
    Season_SetUpSeason(162);
    ASSERT_NE(Season_GetCurrentSeason(), nullptr);
    EXPECT_EQ(Season_GetCurrentSeason()->iGameCnt, 162);
    const std::string longName(40, 'x');
    EXPECT_EQ(Season_SetSeasonBattingRecord(_kBattingHits, longName.c_str(), 2003, 5), 1);
    EXPECT_EQ(Season_SetSeasonBattingRecord(_kBattingHits, "Tied", 2003, 5), 0);
    const Season_tSingleSeasonRecord* r = Season_GetSeasonBattingRecord(_kBattingHits);
    EXPECT_EQ(std::string(r->aName), longName.substr(0, SEASON_RECORD_NAME - 1));
    EXPECT_EQ(r->iYear, 2003);
    EXPECT_EQ(r->iValue, 5);
    EXPECT_EQ(Season_SetCareerPitchingRecord(_kPitchingCareerWins, "Arm", 300), 1);
    EXPECT_EQ(Season_GetCareerPitchingRecord(_kPitchingCareerWins)->iValue, 300);
    // Kinds out of range have no entry and take nothing.
    EXPECT_EQ(Season_GetSeasonPitchingRecord(
                  static_cast<_tPitchingSeasonRecord>(_kPitchingSeasonRecordCnt)),
              nullptr);
    EXPECT_EQ(Season_SetCareerBattingRecord(static_cast<_tBattingCareerRecord>(-1), "X", 9), 0);
    Season_services.bSeasonExists = 0;
    EXPECT_EQ(Season_GetCurrentSeason(), nullptr);
}

TEST_F(SeasonRecordsTest, NewsLogKeepsTheNewestItems)
{
    Season_SetUpSeason(162);
    for (int i = 0; i < SEASON_NEWS_LOG_MAX + 6; ++i)
    {
        Season_AddToNewsLog(Season_kNews_Shutout, Season_GetDate(), nullptr, i);
    }
    ASSERT_EQ(Season_GetNewsCount(), SEASON_NEWS_LOG_MAX);
    EXPECT_EQ(Season_GetNewsItem(0)->iValue, 6);
    EXPECT_EQ(Season_GetNewsItem(SEASON_NEWS_LOG_MAX - 1)->iValue, SEASON_NEWS_LOG_MAX + 5);
    EXPECT_EQ(Season_GetNewsItem(0)->iPlayer, -1);
    EXPECT_EQ(Season_GetNewsItem(0)->date.iYear, Franchise_GetYear());
    EXPECT_EQ(Season_GetNewsItem(SEASON_NEWS_LOG_MAX), nullptr);
    EXPECT_EQ(Season_GetNewsItem(-1), nullptr);
    Season_SetUpSeason(162);  // a new season starts with an empty log
    EXPECT_EQ(Season_GetNewsCount(), 0);
}
}  // namespace
