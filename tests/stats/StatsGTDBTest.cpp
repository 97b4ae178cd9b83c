// Game-time copies: open, close with and without write-back, the 50-copy limit and snapshots.

#include "tests/stats/StatsFixture.h"

namespace
{
// Opens clubs 4 and 17 and walks the resulting view. While copies are open, view walks and ID
// lookups resolve to them alone, and closing brings the whole league back.
TEST_F(StatsTest, OpenCopiesBothClubsMajorsAndSearchesSeeOnlyThem)
{
    LoadSampleLeague();
    // Clearing comes first because a close leaves the copies' links to their masters in place.
    Stats_GTDB_Clear();
    Stats_GTDB_Open(4, 17);
    ASSERT_EQ(Stats_GTDB_GetCopyCnt(), 50u);
    std::vector<Stats_tDBForm*> v = ViewOrder();
    ASSERT_EQ(v.size(), 50u);
    for (size_t i = 0; i < v.size(); ++i)
    {
        // The first club passed to the open is side 0 and its 25 copies come first: index 24 is
        // the last of club 4, index 25 the first of club 17.
        const int iSide = i < 25 ? 0 : 1;
        EXPECT_EQ(v[i]->s8GEN_SIDE_IN_GAME, iSide);
        EXPECT_EQ(v[i]->s8GEN_TEAMINX, iSide ? 17 : 4);
        // The side is written into the copy only, so the master still reads 0. The two lookups
        // must be exact inverses of each other.
        Stats_tDBForm* pMaster = Stats_GTDB_GameToMaster(v[i]);
        ASSERT_NE(pMaster, nullptr);
        EXPECT_EQ(pMaster->s8GEN_SIDE_IN_GAME, 0);
        EXPECT_EQ(pMaster->s16GENERAL_ID, v[i]->s16GENERAL_ID);
        EXPECT_EQ(Stats_GTDB_MasterToGame(pMaster), v[i]);
    }
    // The first home major leaguer in view order; a player of another club is not found.
    EXPECT_EQ(Stats_GTDB_GetNthPlayer(1, 0), v[25]);
    // The index counts from 0 within one side, so 24 is the last valid one and 25 answers null
    // instead of running on into the other side.
    EXPECT_EQ(Stats_GTDB_GetNthPlayer(0, 24), v[24]);
    EXPECT_EQ(Stats_GTDB_GetNthPlayer(0, 25), nullptr);
    const int iOtherID = m_league.aPlayers[0].s16GENERAL_ID;  // club 0
    EXPECT_EQ(Stats_GetPlayerByID(iOtherID), nullptr);
    EXPECT_EQ(Stats_GetPlayerByID(v[30]->s16GENERAL_ID), v[30]);
    EXPECT_EQ(Stats_GTDB_GameToMaster(Stats_GTDB_GameToMaster(v[0])),
              nullptr);  // a master is no copy

    // A second open adds nothing.
    Stats_GTDB_Open(5, 6);
    EXPECT_EQ(Stats_GTDB_GetCopyCnt(), 50u);
    Stats_GTDB_Close(0);
    EXPECT_EQ(Stats_GetPlayerByID(iOtherID), Stats_GetPlayerByIndex(0));
    EXPECT_EQ(ViewOrder().size(), static_cast<size_t>(MKLEAGUE_PLAYER_CNT));
}

TEST_F(StatsTest, OpenSkipsDisabledMajorsAndFollowsTheMasterOrder)
{
    // Players 1, 2 and 5 belong to club 2, players 3 and 4 to club 7.
    std::vector<Stats_tDBForm> v = {MakePlayer(1, 2, 2), MakePlayer(2, 2, 3), MakePlayer(3, 7, 4),
                                    MakePlayer(4, 7, 5), MakePlayer(5, 2, 6)};
    v[2].s8GEN_LEAGUE_DESIGNATION = 0;  // a minor leaguer stays home
    ASSERT_TRUE(Load(v));
    Stats_GetPlayerByID(4)->s8GEN_TIME_LEFT_ON_DL = 10;  // club 7's only major is on the DL
    Stats_GetPlayerByID(2)->s8GEN_TIME_LEFT_ON_DL = 1;
    // Walking 5, 4, 3, 2, 1, the open keeps 5, skips 4 (on the DL), 3 (a minor leaguer) and 2 (on
    // the DL), and keeps 1. Club 7, as side 0, ends up with no copies at all.
    Stats_SortDBByKey(Stats_kPlayer_ID_Key);  // master order now 5, 4, 3, 2, 1
    Stats_GTDB_Clear();
    Stats_GTDB_Open(7, 2);
    EXPECT_EQ(ViewIDs(), (std::vector<int>{5, 1}));
    EXPECT_EQ(Stats_GTDB_GetNthPlayer(0, 0), nullptr);
    EXPECT_EQ(Stats_GTDB_GetNthPlayer(1, 0)->s16GENERAL_ID, 5);
}

TEST_F(StatsTest, CloseWritesCopiesBackOnlyWhenAsked)
{
    LoadSampleLeague();
    // The 12-byte header and the 392-byte player records; the career pool behind them in the
    // region is left out of the comparison.
    std::vector<uint8_t> before(m_region.begin(),
                                m_region.begin() + 12 + 392 * MKLEAGUE_PLAYER_CNT);

    Stats_GTDB_Clear();
    Stats_GTDB_Open(0, 1);
    for (Stats_tDBForm* p : ViewOrder())
    {
        p->s16STAT_AB += 4;
        p->s16STAT_H += 1;
    }
    Stats_GTDB_Close(0);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), m_region.begin()));
    // The edited copies from the first close must not be written back by a later close that asks
    // for it.
    Stats_GTDB_Close(1);  // master view current: nothing happens
    EXPECT_TRUE(std::equal(before.begin(), before.end(), m_region.begin()));

    Stats_GTDB_Clear();
    Stats_GTDB_Open(0, 1);
    std::vector<Stats_tDBForm> copies;
    for (Stats_tDBForm* p : ViewOrder())
    {
        p->s8STAT_HR = 3;
        // Kept by value before the close, so that each master can be compared with what its copy
        // held.
        copies.push_back(*p);
    }
    Stats_GTDB_Close(1);
    ASSERT_EQ(copies.size(), 50u);
    for (Stats_tDBForm& c : copies)
    {
        const Stats_tDBForm* pMaster = Stats_GetPlayerByID(c.s16GENERAL_ID);
        // The side is the one byte that write-back does not carry over: masters keep 0, so the
        // expected record has to be cleared to 0 as well.
        c.s8GEN_SIDE_IN_GAME = 0;
        EXPECT_EQ(0, std::memcmp(pMaster, &c, sizeof(c)));
    }
}

TEST_F(StatsTest, FiftyCopiesAtMost)
{
    LoadSampleLeague();
    Stats_GTDB_Clear();
    Stats_GTDB_Open(0, 1);
    ASSERT_EQ(Stats_GTDB_GetCopyCnt(), 50u);
    testing::internal::CaptureStdout();
    // A 51st copy is refused with null and a logged message, and neither the count nor the view
    // changes.
    EXPECT_EQ(Stats_GTDB_AddPlayer(1, Stats_pDB), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("50"), std::string::npos);
    EXPECT_EQ(Stats_GTDB_GetCopyCnt(), 50u);
    EXPECT_EQ(ViewOrder().size(), 50u);
}

TEST_F(StatsTest, SnapshotRestoresCopiesAndTheirMastersByID)
{
    LoadSampleLeague();
    Stats_GTDB_Clear();
    Stats_GTDB_Open(8, 9);
    std::vector<Stats_tDBForm*> v = ViewOrder();
    // Changed in the copy only. The close without write-back below drops it from the league, which
    // leaves the snapshot as its sole source.
    v[3]->s16STAT_RBI = 4;
    const int iID3 = v[3]->s16GENERAL_ID;
    std::vector<uint8_t> snap(STATS_GTDB_SNAPSHOT_SIZE);
    // With a null target the call just answers the size a buffer needs.
    EXPECT_EQ(Stats_GTDB_Save(nullptr), STATS_GTDB_SNAPSHOT_SIZE);
    EXPECT_EQ(Stats_GTDB_Save(snap.data()), STATS_GTDB_SNAPSHOT_SIZE);
    int32_t iSavedID;
    // The master IDs follow the 12-byte header and fifty 392-byte copies: 12 + 50 * 392 = 19612.
    // At 4 bytes each, the ID of copy 3 is at 19624.
    std::memcpy(&iSavedID, &snap[19612 + 3 * 4], 4);
    EXPECT_EQ(iSavedID, iID3);
    Stats_GTDB_Close(0);
    Stats_GTDB_Clear();

    // A saved game resumes: copies with their in-game counts, linked by ID, written back.
    ASSERT_TRUE(Stats_GTDB_RestoreSnapshot(snap.data(), static_cast<uint32_t>(snap.size())));
    EXPECT_EQ(Stats_GTDB_GetCopyCnt(), 50u);
    Stats_tDBForm* pCopy = Stats_GetPlayerByID(iID3);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->s16STAT_RBI, 4);
    EXPECT_EQ(pCopy->s8GEN_SIDE_IN_GAME, 0);
    Stats_GTDB_Close(1);
    EXPECT_EQ(Stats_GetPlayerByID(iID3)->s16STAT_RBI, 4);
    EXPECT_NE(Stats_GTDB_GameToMaster(pCopy), nullptr);
}

TEST_F(StatsTest, SnapshotWithUnknownPlayerNeverWritesThrough)
{
    LoadSampleLeague();
    Stats_GTDB_Clear();
    Stats_GTDB_Open(8, 9);
    std::vector<uint8_t> snap(STATS_GTDB_SNAPSHOT_SIZE);
    Stats_GTDB_Save(snap.data());
    Stats_GTDB_Close(0);
    Stats_GTDB_Clear();
    const std::vector<uint8_t> before(m_region.begin(),
                                      m_region.begin() + 12 + 392 * MKLEAGUE_PLAYER_CNT);

    // Copy 0 now names a player the league does not have, and has been changed in the game.
    const int32_t iUnknown = 32000;
    // Entry 0 of the ID table is replaced, while the record of copy 0 starts at byte 12.
    std::memcpy(&snap[19612], &iUnknown, 4);
    Stats_tDBForm copy0;
    std::memcpy(&copy0, &snap[12], sizeof(copy0));
    copy0.s16STAT_H = 77;
    std::memcpy(&snap[12], &copy0, sizeof(copy0));
    testing::internal::CaptureStdout();
    ASSERT_TRUE(Stats_GTDB_RestoreSnapshot(snap.data(), static_cast<uint32_t>(snap.size())));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("32000"), std::string::npos);
    // The restored copies are the current view, so index 0 means copy 0 here and not the first
    // league record.
    Stats_tDBForm* pCopy0 = Stats_GetPlayerByIndex(0);
    EXPECT_EQ(Stats_GTDB_GameToMaster(pCopy0), nullptr);
    Stats_GTDB_Close(1);
    // Every other copy equals its master already, so nothing in the league changed.
    EXPECT_TRUE(std::equal(before.begin(), before.end(), m_region.begin()));
}

TEST_F(StatsTest, MalformedSnapshotsAreRefused)
{
    LoadSampleLeague();
    std::vector<uint8_t> snap(STATS_GTDB_SNAPSHOT_SIZE, 0);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(Stats_GTDB_RestoreSnapshot(snap.data(), STATS_GTDB_SNAPSHOT_SIZE - 1));
    // The size is right this time, so the count at byte 8 is what gets the snapshot refused: 51 is
    // one above the limit.
    const uint32_t n = 51;
    std::memcpy(&snap[8], &n, 4);
    EXPECT_FALSE(Stats_GTDB_RestoreSnapshot(snap.data(), STATS_GTDB_SNAPSHOT_SIZE));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("19811"), std::string::npos);
    EXPECT_NE(out.find("51 copies"), std::string::npos);
    // The master view stays current and whole.
    EXPECT_EQ(ViewOrder().size(), static_cast<size_t>(MKLEAGUE_PLAYER_CNT));
}
}  // namespace
