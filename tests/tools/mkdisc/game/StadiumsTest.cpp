// The sample stadium database: a file the game's loader accepts, with the shared wall table,
// on the sample disc inside the statistics archive.

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "src/game/Stadium.h"
#include "tools/mkdisc/disc/Content.h"
#include "tools/mkdisc/disc/DirWriter.h"
#include "tools/mkdisc/game/Register.h"
#include "tools/mkdisc/game/SampleParks.h"
#include "tools/mkdisc/game/Stadiums.h"

namespace
{
class StadiumFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_file = MkGame_StadiumFile();
        ASSERT_EQ(StadiumDB_Adopt(m_file.data(), static_cast<uint32_t>(m_file.size())), 1);
    }
    void TearDown() override
    {
        StadiumDB_Reset();
    }
    std::vector<uint8_t> m_file;
};

TEST_F(StadiumFileTest, LoaderAcceptsAtLeast36ParksWithTheSharedWalls)
{
    ASSERT_GE(StadiumDB_GetRecordCount(), 36);
    ASSERT_EQ(StadiumDB_GetRecordCount(), MKGAME_PARK_CNT);
    std::set<std::string> names, stems;
    int iOpenWithWind = 0;
    for (int i = 0; i < StadiumDB_GetRecordCount(); ++i)
    {
        const Stadium_tData* p = StadiumDB_GetStadiumByIndex(i);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->s8INDEX, i);
        ASSERT_NE(std::memchr(p->aFIELD, 0, sizeof(p->aFIELD)), nullptr);
        ASSERT_NE(std::memchr(p->aFILE_NAME, 0, sizeof(p->aFILE_NAME)), nullptr);
        ASSERT_NE(std::memchr(p->aCITY, 0, sizeof(p->aCITY)), nullptr);
        names.insert(p->aFIELD);
        stems.insert(p->aFILE_NAME);
        EXPECT_STREQ(p->aFIELD, MkGame_aParkWalls[static_cast<size_t>(i)].pszName);
        EXPECT_EQ(p->s8TEAM_INDEX, i < MKGAME_CLUB_PARKS ? i : -1);
        for (int w = 0; w < 8; ++w)
        {
            EXPECT_EQ(p->as16DIST_FROM_WALL[w], MkGame_aParkWalls[static_cast<size_t>(i)].as16Distance[w]);
            EXPECT_EQ(p->as8HEIGHT_OF_WALL[w], MkGame_aParkWalls[static_cast<size_t>(i)].as8Height[w]);
            EXPECT_GE(p->as16DIST_FROM_WALL[w], 300);
            EXPECT_LE(p->as16DIST_FROM_WALL[w], 440);
        }
        for (int m = 0; m < 8; ++m)
        {
            EXPECT_GE(p->as8WIND_SPD[m], 0);
            EXPECT_GE(p->as8WIND_DIR[m], 0);
            EXPECT_LT(p->as8WIND_DIR[m], 16);
        }
        if (p->cGEN_STADIUM_TYPE == 'O' && p->as8WIND_SPD[0] > 0)
        {
            ++iOpenWithWind;
        }
        EXPECT_GT(p->fBACKSTOP_DISTANCE, 0.0f);
    }
    EXPECT_EQ(names.size(), static_cast<size_t>(MKGAME_PARK_CNT));
    EXPECT_EQ(stems.size(), static_cast<size_t>(MKGAME_PARK_CNT));
    EXPECT_GT(iOpenWithWind, MKGAME_PARK_CNT / 2);
    EXPECT_EQ(MkGame_StadiumFile(), m_file) << "the generator is repeatable";
}

TEST(StadiumDiscTest, StadiumFileIsAMemberOfTheStatisticsArchive)
{
    MkDisc_tContent content;
    // A placeholder registered earlier under the same name (as another area may) is replaced.
    MkDisc_RegisterMember(&content, "STATS\\STATS.BIN", "STADIUMDB.BIN", [](std::vector<uint8_t>* pOut) {
        pOut->assign(12, 0);
        return true;
    });
    MkDisc_Register_game(&content);
    std::vector<MkDisc_tIsoFile> files;
    ASSERT_TRUE(MkDisc_BuildDiscFiles(content, &files));
    const MkDisc_tIsoFile* pStats = nullptr;
    for (const MkDisc_tIsoFile& f : files)
    {
        if (f.sPath == "\\STATS\\STATS.BIN;1")
        {
            pStats = &f;
        }
    }
    ASSERT_NE(pStats, nullptr);
    std::vector<MkDisc_tDirEntry> entries;
    ASSERT_TRUE(MkDisc_ParseDir(pStats->data.data(), pStats->data.size(), "STATS.BIN", &entries));
    const MkDisc_tDirEntry* pEntry = MkDisc_FindDirEntry(entries, "STADIUMDB.BIN");
    ASSERT_NE(pEntry, nullptr);
    const std::vector<uint8_t> expected = MkGame_StadiumFile();
    ASSERT_EQ(pEntry->uiSize, expected.size());
    EXPECT_EQ(0, std::memcmp(pStats->data.data() + size_t(pEntry->uiSector) * 2048, expected.data(), expected.size()));
}
} // namespace
