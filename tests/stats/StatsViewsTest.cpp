// Searches, the two heap sorts with their tie orders, and the column sorter.

#include <algorithm>
#include <cmath>

#include "tests/stats/StatsFixture.h"

namespace
{
// The IDs are out of order and two pairs tie, 5 with 2 at 10 home runs and 9 with 4 at 20, so a
// tie decided by ID can be told from one left in file order.
std::vector<Stats_tDBForm> _HomeRunHitters()
{
    // IDs in file order 5, 9, 2, 7, 4; home runs 10, 20, 10, 30, 20.
    const int aiID[] = {5, 9, 2, 7, 4};
    const int aiHR[] = {10, 20, 10, 30, 20};
    std::vector<Stats_tDBForm> v;
    for (int i = 0; i < 5; ++i)
    {
        Stats_tDBForm p = StatsTest::MakePlayer(aiID[i], 1, 3);
        p.s8STAT_HR = static_cast<int8_t>(aiHR[i]);
        v.push_back(p);
    }
    return v;
}

// The values go 30, 20, 20, 10, 10, and within a tie 9 comes before 4 and 5 before 2. The reverse
// sort turns the ties round too, so its result is the exact mirror image.
TEST_F(StatsTest, SortByHomeRunsPutsHigherIDFirstOnTiesAndReverseTheOpposite)
{
    ASSERT_TRUE(Load(_HomeRunHitters()));
    Stats_SortDBByKey(Stats_kPlayer_HR_Key);
    EXPECT_EQ(ViewIDs(), (std::vector<int>{7, 9, 4, 5, 2}));
    Stats_SortDBByKeyReverse(Stats_kPlayer_HR_Key);
    EXPECT_EQ(ViewIDs(), (std::vector<int>{2, 5, 4, 9, 7}));
}

TEST_F(StatsTest, EqualFloatValuesKeepTheOrderTheHeapSortLeaves)
{
    // ERA has no tie-break: with every value equal the order comes from the heap sort's swaps
    // alone: 1..5 becomes 2, 3, 4, 5, 1 (in list positions).
    ASSERT_TRUE(Load(_HomeRunHitters()));
    // Nobody here has pitched, so all five ERAs are equal. A stable sort would leave the file
    // order 5, 9, 2, 7, 4; the expected list pins the heap sort's own order, and changing its
    // swaps would break it.
    Stats_SortDBByKey(Stats_kPitcher_ERA_Key);
    EXPECT_EQ(ViewIDs(), (std::vector<int>{9, 2, 7, 4, 5}));
}

TEST_F(StatsTest, EarnedRunsWithoutAnOutAreAnInfiniteERASortedLast)
{
    std::vector<Stats_tDBForm> v = {MakePlayer(1, 0, 1), MakePlayer(2, 0, 1), MakePlayer(3, 0, 1)};
    v[0].s16PSTAT_ER = 3;  // no out recorded
    v[1].s16PSTAT_ER = 2;
    v[1].s16PSTAT_IP_ = 9;
    v[2].s16PSTAT_ER = 9;
    v[2].s16PSTAT_IP_ = 9;
    ASSERT_TRUE(Load(v));
    // Runs divided by no innings give infinity, which compares greater than any finite ERA and so
    // ends up last.
    EXPECT_TRUE(
        std::isinf(Stats_GetFloatFieldByKey(Stats_GetPlayerByID(1), Stats_kPitcher_ERA_Key)));
    // Nine times the earned runs by innings: 9 * 2 / 9 = 2.0 here, and 9 * 9 / 9 = 9.0 for player
    // 3. ERA sorts the lowest first.
    EXPECT_FLOAT_EQ(Stats_GetFloatFieldByKey(Stats_GetPlayerByID(2), Stats_kPitcher_ERA_Key), 2.0f);
    Stats_SortDBByKey(Stats_kPitcher_ERA_Key);
    EXPECT_EQ(ViewIDs(), (std::vector<int>{2, 3, 1}));
}

TEST_F(StatsTest, InverseIntegerKeysPutLowerIDFirstOnTies)
{
    ASSERT_TRUE(Load(_HomeRunHitters()));
    // This key ranks low values first and breaks ties the other way from home runs. With all
    // values equal, what remains is the tie rule alone: rising IDs.
    Stats_SortDBByKey(
        Stats_kPitcher_ERAQual_Key);  // every value is 0 until derived statistics exist
    EXPECT_EQ(ViewIDs(), (std::vector<int>{2, 4, 5, 7, 9}));
}

TEST_F(StatsTest, ViewsOfNoneOrOneRecordDoNotChange)
{
    ASSERT_TRUE(Load(std::vector<Stats_tDBForm>{MakePlayer(3, 0, 2)}));
    // With a single record there is nothing to swap, in either direction or by either kind of key.
    Stats_SortDBByKey(Stats_kPlayer_HR_Key);
    Stats_SortDBByKeyReverse(Stats_kPlayer_Name_Key);
    EXPECT_EQ(ViewIDs(), (std::vector<int>{3}));
    Stats_Reset();
    m_region.clear();
    ASSERT_TRUE(Load(std::vector<Stats_tDBForm>{}));
    Stats_SortDBByKey(Stats_kPlayer_HR_Key);
    EXPECT_TRUE(ViewIDs().empty());
    // The record of the earlier load must not be found once an empty database has replaced it.
    EXPECT_EQ(Stats_GetPlayerByID(3), nullptr);
}

TEST_F(StatsTest, NameAndPositionSortsFollowTheirCompares)
{
    std::vector<Stats_tDBForm> v = {
        MakePlayer(1, 0, 1, "A. Marsh"), MakePlayer(2, 0, 1, "B. Marsh"),
        MakePlayer(3, 0, 2, "Z. Alder"), MakePlayer(4, 0, 6, "C. Marsh"),
        MakePlayer(5, 0, 2, "Y. Alder"), MakePlayer(6, 0, 1, "D. Zane"),
    };
    // These three all have position 1, so the role letter is what ranks the starters before the
    // closer.
    v[0].cPITCH_ROLE = 'C';
    v[1].cPITCH_ROLE = 'S';
    v[5].cPITCH_ROLE = 'S';
    v[2].s8GEN_RATING = 80;  // the catchers' ratings differ,
    v[4].s8GEN_RATING = 60;
    v[1].s8GEN_RATING = 70;  // the starters' are equal
    v[5].s8GEN_RATING = 70;
    ASSERT_TRUE(Load(v));
    // Names: the part after the first space, descending; equal names by higher ID first.
    Stats_SortDBByKey(Stats_kPlayer_Name_Key);
    // Compared by "Zane", "Marsh" and "Alder". The three named Marsh go 4, 2, 1 by ID and the two
    // named Alder 5, 3; the initials play no part.
    EXPECT_EQ(ViewIDs(), (std::vector<int>{6, 4, 2, 1, 5, 3}));
    // Positions: the lower rank first (catchers 2 .. shortstop 6, then starters 13, closers 17);
    // equal ranks by the higher rating, then by full name ascending.
    Stats_SortDBByKey(Stats_kPlayer_Pos_Key);
    // Catcher 3 (80) leads catcher 5 (60), then comes the shortstop. Starters 2 and 6 both rate
    // 70, so "B. Marsh" goes before "D. Zane", and the closer is last.
    EXPECT_EQ(ViewIDs(), (std::vector<int>{3, 5, 4, 2, 6, 1}));
    Stats_SortDBByKeyReverse(Stats_kPlayer_Pos_Key);
    EXPECT_EQ(ViewIDs(), (std::vector<int>{1, 6, 2, 4, 5, 3}));
}

TEST_F(StatsTest, WholeLeagueSortsAreOrderedWithTheirTieRule)
{
    LoadSampleLeague();
    Stats_SortDBByKey(Stats_kPlayer_Weight_Key);
    std::vector<Stats_tDBForm*> v = ViewOrder();
    // The size is checked first, because the loop below would pass on an empty view and would not
    // notice lost records.
    ASSERT_EQ(v.size(), static_cast<size_t>(MKLEAGUE_PLAYER_CNT));
    for (size_t i = 1; i < v.size(); ++i)
    {
        const Stats_tDBForm& a = *v[i - 1];
        const Stats_tDBForm& b = *v[i];
        // No two players share an ID, so neighbours are strictly ordered, and checking each pair
        // of neighbours proves the order of the whole view.
        ASSERT_TRUE(a.s16GEN_WEIGHT > b.s16GEN_WEIGHT ||
                    (a.s16GEN_WEIGHT == b.s16GEN_WEIGHT && a.s16GENERAL_ID > b.s16GENERAL_ID))
            << i;
    }
    Stats_SortDBByKeyReverse(Stats_kPlayer_Fielding_Range);
    // The view is read again after each sort, as the earlier list still holds the old order.
    v = ViewOrder();
    for (size_t i = 1; i < v.size(); ++i)
    {
        const Stats_tDBForm& a = *v[i - 1];
        const Stats_tDBForm& b = *v[i];
        // Reversed, the lowest value comes first and ties go to the lower ID.
        ASSERT_TRUE(a.s8FIELDING_RANGE < b.s8FIELDING_RANGE ||
                    (a.s8FIELDING_RANGE == b.s8FIELDING_RANGE && a.s16GENERAL_ID < b.s16GENERAL_ID))
            << i;
    }
    // A byte-compared key (age) sorts the same way: oldest first, then higher ID.
    Stats_SortDBByKey(Stats_kPlayer_Age_Key);
    v = ViewOrder();
    for (size_t i = 1; i < v.size(); ++i)
    {
        ASSERT_TRUE(v[i - 1]->s8GEN_AGE > v[i]->s8GEN_AGE ||
                    (v[i - 1]->s8GEN_AGE == v[i]->s8GEN_AGE &&
                     v[i - 1]->s16GENERAL_ID > v[i]->s16GENERAL_ID));
    }
}

TEST_F(StatsTest, FindNextAndCountWalkTheViewWithSkips)
{
    std::vector<Stats_tDBForm> v;
    for (int i = 0; i < 8; ++i)
    {
        v.push_back(MakePlayer(10 + i, i % 2, 2));  // clubs 0, 1, 0, 1, ...
    }
    ASSERT_TRUE(Load(v));
    // Sets the club in the shared team criteria that the searches below read. Club 1 has the odd
    // IDs 11, 13, 15 and 17.
    Stats_SetAccessValueByKey(SearchCriteria_TeamSearchCriteria, Stats_kPlayer_Team_Key, 1);
    Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_TeamSearchCriteria, 2);
    ASSERT_NE(pp, nullptr);
    EXPECT_EQ((*pp)->s16GENERAL_ID, 15);  // the third match
    EXPECT_EQ((*Stats_FindNextPlayer(pp, SearchCriteria_TeamSearchCriteria, 0))->s16GENERAL_ID, 17);
    // This is ID 17, the last record of the view as well as the last match, so even the search
    // that takes everyone finds nothing after it.
    Stats_tDBForm** ppLast = Stats_FindNextPlayer(pp, SearchCriteria_TeamSearchCriteria, 0);
    EXPECT_EQ(Stats_FindNextPlayer(ppLast, SearchCriteria_AllSearchCriteria, 0), nullptr);

    EXPECT_EQ(Stats_FindPlayerCnt(nullptr, SearchCriteria_TeamSearchCriteria, 0), 4);
    // Skips come off the count: 4 matches less 3 leave 1. Skipping more than there are gives 0,
    // not a negative count.
    EXPECT_EQ(Stats_FindPlayerCnt(nullptr, SearchCriteria_TeamSearchCriteria, 3), 1);
    EXPECT_EQ(Stats_FindPlayerCnt(nullptr, SearchCriteria_TeamSearchCriteria, 4), 0);
    EXPECT_EQ(Stats_FindPlayerCnt(nullptr, SearchCriteria_TeamSearchCriteria, 9), 0);
    // The starting record itself is not counted: after ID 15 just 17 is left.
    EXPECT_EQ(Stats_FindPlayerCnt(pp, SearchCriteria_TeamSearchCriteria, 0), 1);
    EXPECT_EQ(Stats_GetPlayerByID(16)->s16GENERAL_ID, 16);
    EXPECT_EQ(Stats_GetPlayerByID(99), nullptr);
}

// Sorts a list of keys, not players: one player's values decide the order, highest first. Here the
// values are 40, 65, 90 and 65, and the two keys at 65 stay as they were.
TEST_F(StatsTest, ColumnSorterOrdersKeysByThePlayersValues)
{
    Stats_tDBForm p = MakePlayer(1, 0, 2);
    p.s8FIELDING_RANGE = 40;
    p.s8FIELDING_CATCHING = 90;
    p.s8FIELDING_ARM_STRENGTH = 65;
    p.s8FIELDING_ACCURACY = 65;
    Stats_tAccessKey keys[] = {Stats_kPlayer_Fielding_Range, Stats_kPlayer_Fielding_ArmStrength,
                               Stats_kPlayer_Fielding_Glove, Stats_kPlayer_Fielding_ThrowAccuracy,
                               Stats_kNull_Key};
    EXPECT_EQ(Stats_ColumnSorter(&p, keys), 0);
    // Equal values keep their order: swaps happen only for a lower value in front.
    EXPECT_EQ(keys[0], Stats_kPlayer_Fielding_Glove);
    EXPECT_EQ(keys[1], Stats_kPlayer_Fielding_ArmStrength);
    EXPECT_EQ(keys[2], Stats_kPlayer_Fielding_ThrowAccuracy);
    EXPECT_EQ(keys[3], Stats_kPlayer_Fielding_Range);
    // The null key ends the list and is no part of the sort, so it keeps its place.
    EXPECT_EQ(keys[4], Stats_kNull_Key);
    Stats_tAccessKey empty[] = {Stats_kNull_Key};
    // The result is 1 when there is nothing to sort, for an empty list as for a null one, and 0
    // after a sort.
    EXPECT_EQ(Stats_ColumnSorter(&p, empty), 1);
    EXPECT_EQ(Stats_ColumnSorter(&p, nullptr), 1);
}
}  // namespace
