// Lineup cards, depth charts, rotations and checks over the sample league and hand-made clubs.

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "src/core/main/Rand.h"
#include "src/core/util/CallLog.h"
#include "src/movie/DMV.h"
#include "src/season/SeasonServices.h"
#include "src/season/SeasonDays.h"
#include "src/shell/Lineup.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsTeamAccess.h"
#include "tests/movie/SampleMovie.h"
#include "tests/stats/StatsFixture.h"
#include "tests/season/SeasonTestSupport.h"

namespace
{

// The code under test keeps its cards, team reference, season state and databases in globals, so
// the fixture clears them around every test. Tests then load players through the base class,
// either the sample league or a list built here, and add team records with LoadClubs when
// rotations matter. Most of them write to records in place and read the effect back through the
// queries.
class LineupTest : public StatsTest
{
public:
    // Lineup_Init2 with team -1 and no card empties both sides, but it keeps the last
    // substituted-out player. A test that asks for that player must therefore first make a
    // substitution or call Lineup_Init.
    void SetUp() override
    {
        StatsTest::SetUp();
        Season_ResetServices();
        // The team database keeps the first region it is given; an earlier test's is freed.
        Stats_TeamDB_Reset();
        Lineup_Init2(-1, nullptr, -1, nullptr);
    }

    void TearDown() override
    {
        Stats_TeamDB_Reset();  // m_teamRegion goes with this fixture
        // Runs after every test, including the ones that never start a movie.
        MovieHarness::Stop();
        StatsTest::TearDown();
    }

    // A hand-made club 0 of nine hitters (ID 1..9 at positions 2..10) and pitchers from ID 20,
    // with a valid no-DH and DH depth chart in every variant.
    static std::vector<Stats_tDBForm> HandMadeClub(int nPitchers = 6)
    {
        std::vector<Stats_tDBForm> a;
        for (int i = 0; i < 9; ++i)
        {
            // The first eight hitters take positions 2 to 9, one each. The ninth has 7 as his own
            // position, sharing it with hitter 6, and appears as position 10 only in the DH
            // variants.
            Stats_tDBForm p = MakePlayer(1 + i, 0, i < 8 ? 2 + i : 7);
            p.s8GEN_RATING = int8_t(60 + i);
            p.cGEN_BATS = 'R';
            p.cGEN_THROWS = 'R';
            p.s8GEN_HEALTH_RATING = 100;
            for (int bRighty = 0; bRighty < 2; ++bRighty)
                for (int bDH = 0; bDH < 2; ++bDH)
                {
                    // Without a DH the ninth hitter gets position 0 and slot 0, meaning not
                    // starting. That leaves slot 9 of the order open for the pitcher.
                    const bool bStarts = bDH || i < 8;
                    // Slots in the depth chart count from 1: i = 0 gives position 2 in slot 1, and
                    // i = 8 gives position 10 in slot 9 when bDH is set.
                    SetVariant(p, bRighty, bDH, bStarts ? (i < 8 ? 2 + i : 10) : 0,
                               bStarts ? 1 + i : 0);
                }
            a.push_back(p);
        }
        for (int i = 0; i < nPitchers; ++i)
        {
            // Stamina and rating both fall as i grows: pitcher 20 has 80 and 70, pitcher 25 has 70
            // and 65. Lower IDs therefore rank higher, and pitcher 20 comes out in rotation slot
            // 1.
            Stats_tDBForm p = MakePlayer(20 + i, 0, 1);
            p.cGEN_THROWS = 'R';
            p.s8PITCH_STAMINA = int8_t(80 - 2 * i);
            p.s8GEN_RATING = int8_t(70 - i);
            p.s8GEN_HEALTH_RATING = 100;
            a.push_back(p);
        }
        return a;
    }

    // Writes one of the four depth chart variants, chosen by the opposing starter's throwing hand
    // and by whether there is a DH. The hand comes before the DH flag here, while _CheckLineUP
    // takes them the other way round. Slots are 1-based, and 0 for both values takes the player
    // out of that variant.
    static void SetVariant(Stats_tDBForm& p, int bRighty, int bDH, int iPos, int iSlot)
    {
        int8_t* pPos = bRighty ? (bDH ? &p.s8STARTING_POSITION_RHP_DH : &p.s8STARTING_POSITION_RHP)
                               : (bDH ? &p.s8STARTING_POSITION_LHP_DH : &p.s8STARTING_POSITION_LHP);
        int8_t* pSlot = bRighty
                            ? (bDH ? &p.s8HITTING_LINEUP_VS_RHP_DH : &p.s8HITTING_LINEUP_VS_RHP)
                            : (bDH ? &p.s8HITTING_LINEUP_VS_LHP_DH : &p.s8HITTING_LINEUP_VS_LHP);
        *pPos = int8_t(iPos);
        *pSlot = int8_t(iSlot);
    }

    // 30 zeroed clubs (rotation due at slot 1) loaded as the team database.
    Stats_tTeamDBForm* LoadClubs()
    {
        const int n = 30;
        MkLeague_tLeague league;
        league.aTeams.resize(size_t(n));
        for (int i = 0; i < n; ++i)
        {
            std::memset(&league.aTeams[size_t(i)], 0, sizeof(Stats_tTeamDBForm));
            league.aTeams[size_t(i)].s8INDEX = int8_t(i);
            // Rotation slots are 1-based, so a zeroed record would have no valid starter due.
            league.aTeams[size_t(i)].s8PITCHING_ROTATION_POS = 1;
            league.aTeams[size_t(i)].s8PITCHING_ROTATION_SIZE = 5;
        }
        m_teamFile = MkLeague_TeamFile(league);
        // The region is zero-filled and has space for 64 team records beyond the size of the file.
        m_teamRegion.assign(m_teamFile.size() + 64 * sizeof(Stats_tTeamDBForm), 0);
        // EXPECT rather than ASSERT, because a fatal gtest assertion cannot be used in a function
        // that returns a value. A failed load is reported here and the function goes on.
        EXPECT_TRUE(Stats_TeamDB_LoadFromMemory(m_teamFile.data(), uint32_t(m_teamFile.size()),
                                                m_teamRegion.data(),
                                                uint32_t(m_teamRegion.size())));
        return Stats_TeamDB_GetTeam(0);
    }

    // Members rather than locals, so that the memory lasts until TearDown has reset the team
    // database.
    std::vector<uint8_t> m_teamFile, m_teamRegion;

    // Gives the live record, so tests can edit through it. While a game is open this is the
    // game-time copy, which is why injury checks convert it with Stats_GTDB_GameToMaster. An edit
    // made between Stats_GTDB_Close and the next Stats_GTDB_Open is picked up by the new game.
    Stats_tDBForm* ByID(int iID)
    {
        return Stats_GetPlayerByID(iID);
    }

    // Every team gets its four variants and its rotation from the computer.
    void BuildAllClubs()
    {
        // Teams 0 to 29 are the regular clubs. Team 30, used below for All-Stars, is left out.
        for (int iTeam = 0; iTeam < 30; ++iTeam)
        {
            Lineup_AdjustLineup(iTeam, 0);
            Lineup_MakePitchingChanges(iTeam);
        }
    }
};

// Plays every ordered pair of different clubs, with and without a DH: 30 * 29 * 2 = 1740 openings,
// each with two cards to check.
TEST_F(LineupTest, SampleClubsBuildValidVariantsRotationsAndCardsForEveryPairing)
{
    LoadSampleLeague();
    BuildAllClubs();
    for (int iTeam = 0; iTeam < 30; ++iTeam)
    {
        EXPECT_EQ(Lineup_CanBuildaLineup(iTeam), 1) << iTeam;
        EXPECT_EQ(Lineup_VerifyLineup(iTeam), 1) << iTeam;
        EXPECT_EQ(Lineup_CheckPitchingRotation(iTeam), 1) << iTeam;
    }
    for (int v = 0; v < 30; ++v)
        for (int h = 0; h < 30; ++h)
        {
            if (v == h)
                continue;
            for (int bDH = 0; bDH < 2; ++bDH)
            {
                // Cards point into the game-time copies, so each pairing needs its own clear and
                // open before Lineup_Init, and the close has to wait until the last query.
                Stats_GTDB_Clear();
                Stats_GTDB_Open(v, h);
                Lineup_Init(v, h, bDH);
                for (int side = 0; side < 2; ++side)
                {
                    std::set<int> slots;
                    for (int iPos = 1; iPos <= 10; ++iPos)
                    {
                        const Stats_tDBForm* p = Lineup_GetPlayerFromPosition(side, iPos);
                        if (iPos == 10 && !bDH)
                        {
                            EXPECT_EQ(p, nullptr);
                            continue;
                        }
                        ASSERT_NE(p, nullptr) << v << " " << h << " " << bDH << " " << iPos;
                        const int iSlot = Lineup_GetBattingOrderFromPosition(side, iPos);
                        // The pitcher answers -1 when a DH bats for him and must not count as a
                        // slot. Either way nine batters remain: positions 1 to 9 without a DH, 2
                        // to 10 with one. Two players sharing a slot would leave the set at eight.
                        if (iSlot >= 0)
                            slots.insert(iSlot);
                    }
                    EXPECT_EQ(slots.size(), 9u) << v << " " << h << " " << bDH;
                }
                EXPECT_EQ(Lineup_HasDH(), bDH);
                Stats_GTDB_Close(0);
            }
        }
}

// One long game between two hand-made clubs. The steps build on each other: later expectations
// rely on the throwing hand, swaps, substitution and injuries set earlier, so a step cannot be
// moved on its own.
TEST_F(LineupTest, CardsWithAndWithoutDHAndTheirQueries)
{
    std::vector<Stats_tDBForm> a = HandMadeClub();
    std::vector<Stats_tDBForm> b = HandMadeClub();
    for (Stats_tDBForm& p : b)
    {
        // The home club has the same players under IDs 101 to 109 and 120 to 125, so a lookup by
        // ID tells the sides apart.
        p.s16GENERAL_ID = int16_t(p.s16GENERAL_ID + 100);
        p.s8GEN_TEAMINX = 1;
    }
    b[0].cGEN_BATS = 'S';  // the home catcher switch-hits
    a.insert(a.end(), b.begin(), b.end());
    ASSERT_TRUE(Load(a));
    LoadClubs();
    // Must come before the game is opened, so that the copies carry the rotation slots. Only the
    // visitors get a rotation here, and the checks below name no home pitcher.
    Lineup_MakePitchingRotations(0, 0, 1);
    // A game sees the game-time copies of both clubs, each on its side.
    Stats_GTDB_Clear();
    Stats_GTDB_Open(0, 1);

    struct
    {
        int bDH;
        // Hitters 1 to 8 fill slots 0 to 7 when there is no DH, which leaves slot 8 to the
        // pitcher. With a DH, hitter 9 takes slot 8 and the pitcher does not bat.
        int iPitcherSlot;  // 0-based, -1 not batting
    } aCases[] = {{0, 8}, {1, -1}};
    for (const auto& c : aCases)
    {
        Lineup_Init(0, 1, c.bDH);
        EXPECT_EQ(Lineup_HasDH(), c.bDH);
        EXPECT_EQ(Lineup_GetBattingOrderFromPosition(0, GEvt_kPitcher), c.iPitcherSlot);
        EXPECT_EQ(Lineup_GetPlayerFromPosition(0, GEvt_kPitcher), ByID(20));
        EXPECT_EQ(Lineup_GetPlayerFromPosition(1, GEvt_kCatcher), ByID(101));
        EXPECT_EQ(Lineup_GetPositionFromBattingOrder(0, 0), GEvt_kCatcher);
        // Cards count slots from 0 although the depth chart counts from 1, so hitter 4, written in
        // slot 4, is found at 3.
        EXPECT_EQ(Lineup_GetPlayerFromBattingOrder(0, 3), ByID(4));
        EXPECT_EQ(Lineup_GetBattingOrderFromPlayer(0, ByID(3)), 2);
        // Player 3 belongs to the visitors, so the home side has no position for him.
        EXPECT_EQ(Lineup_GetPositionFromPlayer(1, ByID(3)), GEvt_kNullID);
        EXPECT_EQ(Lineup_GetPlayerFromPosition(0, GEvt_kDHitter) != nullptr, c.bDH != 0);
        EXPECT_EQ(Lineup_GetTeamSide(1), 1);
        EXPECT_EQ(Lineup_GetTeamSide(7), Lineup_kNullSide);
    }
    // Due at slot 5 with nobody there: a four-man rotation from slot 1.
    Stats_GTDB_Close(0);
    // The fifth starter is looked up by his slot rather than by a fixed ID. This happens with the
    // game closed, so that the next open copies the gap.
    Stats_tDBForm* pFifth = nullptr;
    for (int iID = 20; iID < 26; ++iID)
        if (ByID(iID)->s8STARTING_PITCHING_ORDER == 5 && ByID(iID)->s8GEN_TEAMINX == 0)
            pFifth = ByID(iID);
    ASSERT_NE(pFifth, nullptr);
    pFifth->s8STARTING_PITCHING_ORDER = 0;
    Stats_TeamDB_GetTeam(0)->s8PITCHING_ROTATION_POS = 5;
    Stats_GTDB_Clear();
    Stats_GTDB_Open(0, 1);
    Lineup_Init(0, 1, 0);
    // Lineup_Init writes the shortened rotation back to the team record: size 5 becomes 4 and the
    // due slot 5 becomes 1. The pitcher on the card must then be the one holding slot 1.
    EXPECT_EQ(Stats_TeamDB_GetTeam(0)->s8PITCHING_ROTATION_SIZE, 4);
    EXPECT_EQ(Stats_TeamDB_GetTeam(0)->s8PITCHING_ROTATION_POS, 1);
    ASSERT_NE(Lineup_GetPlayerFromPosition(0, GEvt_kPitcher), nullptr);
    EXPECT_EQ(Lineup_GetPlayerFromPosition(0, GEvt_kPitcher)->s8STARTING_PITCHING_ORDER, 1);

    // Out-of-range sides, positions and slots answer nothing.
    EXPECT_EQ(Lineup_GetPlayerFromPosition(2, 1), nullptr);
    EXPECT_EQ(Lineup_GetPlayerFromPosition(0, 11), nullptr);
    EXPECT_EQ(Lineup_GetPositionFromBattingOrder(0, 9), GEvt_kNullID);
    EXPECT_STREQ(Lineup_GetPositionString(6), "Short Stop");

    // A switch hitter bats left against a right-handed starter, right against a left-handed one.
    EXPECT_EQ(Lineup_GetHandednessFromPlayer(1, 1, ByID(101)), Getv_kLeftHanded);
    ByID(20)->cGEN_THROWS = 'L';
    // The answer follows the opposing pitcher's current throwing hand and is not fixed when the
    // card is built, so editing pitcher 20 changes the home catcher's side at once.
    EXPECT_EQ(Lineup_GetHandednessFromPlayer(1, 1, ByID(101)), GEvt_kRightHanded);
    EXPECT_EQ(Lineup_GetHandednessFromPlayer(0, 0, ByID(20)), Getv_kLeftHanded);

    // Leadoff and ninth exchange slots; positions stay.
    Lineup_SwapBattingOrder(0, 0, 8);
    // The last Lineup_Init was without a DH, so the catcher led off in slot 0 and the pitcher
    // batted in slot 8 before the exchange.
    EXPECT_EQ(Lineup_GetBattingOrderFromPosition(0, GEvt_kCatcher), 8);
    EXPECT_EQ(Lineup_GetPlayerFromPosition(0, GEvt_kCatcher), ByID(1));

    // A substitution keeps the slot with the position and remembers who left.
    Lineup_SubstitutePlayer(0, GEvt_kShortStop, ByID(24));
    // Hitter 5 was the shortstop, position 6, in slot 4. Player 24 takes over both.
    EXPECT_EQ(LineUp_GetLastSubbedOutPlayer(), ByID(5));
    EXPECT_EQ(Lineup_GetBattingOrderFromPlayer(0, ByID(24)), 4);
    // Unlike a substitution, this exchange carries the slot along with the player: player 24 moves
    // from shortstop to catcher and still bats in slot 4.
    Lineup_SwapPlayers(0, GEvt_kShortStop, GEvt_kCatcher);
    EXPECT_EQ(Lineup_GetPlayerFromPosition(0, GEvt_kCatcher), ByID(24));
    EXPECT_EQ(Lineup_GetBattingOrderFromPosition(0, GEvt_kCatcher), 4);

    // Injuries: pairs at 0 and 1, null at 2; a fifth pair is not recorded.
    for (int i = 0; i < 5; ++i)
        Lineup_HandleInjuredPlayerInGame(0, ByID(1 + i), ByID(21 + i));
    // The pairs are answered as master records.
    EXPECT_EQ(Lineup_GetTeamInjuries(0, 0, 0), Stats_GTDB_GameToMaster(ByID(1)));
    // The second argument picks the pair and the third the player in it, 0 for the injured one and
    // 1 for his replacement. Pair 1 is players 2 and 22. Four pairs fit, the last being 4 and 24
    // at index 3, so index 4 answers null.
    EXPECT_EQ(Lineup_GetTeamInjuries(0, 1, 1), Stats_GTDB_GameToMaster(ByID(22)));
    EXPECT_EQ(Lineup_GetTeamInjuries(0, 4, 0), nullptr);

    // The snapshot image brings both cards back; a damaged one is refused.
    uint8_t aImage[Lineup_kSaveSize];
    // A null buffer only asks for the size, so a caller can learn how much to allocate before
    // saving.
    EXPECT_EQ(Lineup_Save(nullptr), 268u);
    ASSERT_EQ(Lineup_Save(aImage), 268u);
    Stats_tDBForm* pCatcher = Lineup_GetPlayerFromPosition(0, GEvt_kCatcher);
    // Puts other teams and empty cards in place, so that whatever is read after the restore must
    // have come from the image.
    Lineup_Init2(5, nullptr, 6, nullptr);
    ASSERT_TRUE(Lineup_Restore(aImage, sizeof(aImage)));
    // The same pointer comes back because the game is still open and its copies have not moved.
    EXPECT_EQ(Lineup_GetPlayerFromPosition(0, GEvt_kCatcher), pCatcher);
    EXPECT_EQ(Lineup_GetTeam(1), 1);
    EXPECT_EQ(Lineup_GetTeamInjuries(0, 3, 1), Stats_GTDB_GameToMaster(ByID(24)));
    EXPECT_EQ(LineUp_GetLastSubbedOutPlayer(), ByID(5));
    // Four leading bytes and then 8 bytes per position put the catcher, position 2, at offset 4 +
    // 8 * 2 = 20. Two bytes of 0x77 make his index 0x7777, or 30583.
    aImage[4 + 8 * 2] = 0x77;  // the catcher's index past the view
    aImage[4 + 8 * 2 + 1] = 0x77;
    EXPECT_FALSE(Lineup_Restore(aImage, sizeof(aImage)));
    EXPECT_FALSE(Lineup_Restore(aImage, 100));
    // Neither the bad index nor the short length of 100 bytes may disturb the current card: a
    // refused restore changes nothing.
    EXPECT_EQ(Lineup_GetPlayerFromPosition(0, GEvt_kCatcher), pCatcher);

    // Init2 keeps the last substituted-out player; Init clears it.
    Lineup_Init2(0, nullptr, 1, nullptr);
    EXPECT_EQ(LineUp_GetLastSubbedOutPlayer(), ByID(5));
    Lineup_Init(0, 1, 0);
    EXPECT_EQ(LineUp_GetLastSubbedOutPlayer(), nullptr);
}

// Each case spoils a fresh club in one way and states which of the four variants must then fail.
// The last part separates the check for hitters alone from the one that also needs a pitching
// staff.
TEST_F(LineupTest, ChecksFailOnInjuredStartersSharedPositionsAndSlots)
{
    LoadClubs();
    struct
    {
        const char* pName;
        void (*edit)(std::vector<Stats_tDBForm>&);
        // An edit should fail only the variants it touches. Hitter 3 starts in all four, so his
        // injury fails them all. Hitter 4 placed at catcher against right-handers without a DH
        // fails only the second, and placed in slot 1 against left-handers with a DH only the
        // third. A player listed at position 10 in a no-DH variant is tolerated.
        int aiExpected[4];  // {noDH L, noDH R, DH L, DH R}
    } aCases[] = {
        {"valid", [](std::vector<Stats_tDBForm>&) {}, {1, 1, 1, 1}},
        {"injured starter",
         [](std::vector<Stats_tDBForm>& a) { a[2].s8GEN_TIME_INJURED = 5; },
         {0, 0, 0, 0}},
        {"shared position",
         [](std::vector<Stats_tDBForm>& a) { SetVariant(a[3], 1, 0, 2, 4); },
         {1, 0, 1, 1}},
        {"shared slot",
         [](std::vector<Stats_tDBForm>& a) { SetVariant(a[3], 0, 1, 5, 1); },
         {1, 1, 0, 1}},
        {"DH without DH game",
         [](std::vector<Stats_tDBForm>& a) { SetVariant(a[8], 0, 0, 10, 9); },
         {1, 1, 1, 1}},
    };
    for (const auto& c : aCases)
    {
        std::vector<Stats_tDBForm> a = HandMadeClub();
        c.edit(a);
        // The loaded players are dropped before their region is emptied, and only then is the next
        // club loaded, so no case sees the edit of the one before.
        Stats_Reset();
        m_region.clear();
        ASSERT_TRUE(Load(a));
        // The arguments are team, DH flag, then throwing hand, in the order in which aiExpected
        // lists the variants.
        const int aiGot[4] = {_CheckLineUP(0, 0, 0), _CheckLineUP(0, 0, 1), _CheckLineUP(0, 1, 0),
                              _CheckLineUP(0, 1, 1)};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(aiGot[i], c.aiExpected[i]) << c.pName << " variant " << i;
    }
    // Nine healthy hitters and two healthy starters: a lineup but no staff.
    std::vector<Stats_tDBForm> a = HandMadeClub(2);
    for (Stats_tDBForm& p : a)
        if (p.s8GEN_POSITION == 1)
            p.cPITCH_ROLE = 'S';
    Stats_Reset();
    m_region.clear();
    ASSERT_TRUE(Load(a));
    EXPECT_EQ(Lineup_CanBuildaLineup2(0), 1);
    // Lineup_CanBuildaLineup2 is satisfied with the hitters, while this check also counts
    // pitchers, and two are too few.
    EXPECT_EQ(Lineup_CanBuildaLineup(0), 0);
}

// Follows one staff through three rebuilds: a fresh rotation, one in which the due starter drops
// in rank, and one in which he is hurt. Each rebuild starts from the slots and due position the
// previous one left.
TEST_F(LineupTest, RotationsByStaminaDueStarterAndRest)
{
    Stats_tTeamDBForm* pTeam = LoadClubs();
    ASSERT_NE(pTeam, nullptr);
    // Pitchers 20..26: stamina 75 (a starter) and 74 (a reliever) at the edge.
    std::vector<Stats_tDBForm> a = HandMadeClub(0);
    const int aiStamina[] = {90, 85, 80, 75, 74, 60, 50};
    // Ratings are chosen so that the final order differs from the stamina order. Pitcher 24 gets
    // in last, as the fifth man, but his rating of 80 puts him first.
    const int aiRating[] = {70, 72, 60, 65, 80, 55, 50};
    for (int i = 0; i < 7; ++i)
    {
        Stats_tDBForm p = MakePlayer(20 + i, 0, 1);
        p.s8PITCH_STAMINA = int8_t(aiStamina[i]);
        p.s8GEN_RATING = int8_t(aiRating[i]);
        p.s8GEN_HEALTH_RATING = 100;
        a.push_back(p);
    }
    ASSERT_TRUE(Load(a));
    // Reads the record anew on each call, so it shows the slots after the latest rebuild. 0 means
    // the pitcher is not in the rotation.
    auto slot = [this](int iID) { return int(ByID(iID)->s8STARTING_PITCHING_ORDER); };
    pTeam->s8PITCHING_ROTATION_POS = 1;
    Lineup_MakePitchingRotations(0, 0, 0);
    // Four starters by stamina (90, 85, 80, 75) and the 74 reliever with the most stamina as
    // the fifth; sorted by rating + stamina / 2.
    EXPECT_EQ(pTeam->s8PITCHING_ROTATION_SIZE, 5);
    // Half the stamina is rounded down, so 75 and 74 both add 37 and 85 adds 42. The sums are 117,
    // 115, 114, 102 and 100.
    EXPECT_EQ(slot(24), 1);  // 80 + 37
    EXPECT_EQ(slot(20), 2);  // 70 + 45
    EXPECT_EQ(slot(21), 3);  // 72 + 42
    EXPECT_EQ(slot(23), 4);  // 65 + 37
    EXPECT_EQ(slot(22), 5);  // 60 + 40
    // The two pitchers left over get a role letter instead of a slot. Pitcher 25 is ahead of 26 in
    // both stamina and rating.
    EXPECT_EQ(ByID(25)->cPITCH_ROLE, 'C');
    EXPECT_EQ(ByID(26)->cPITCH_ROLE, 'U');
    EXPECT_EQ(Lineup_CheckPitchingRotation(0), 1);

    // The due starter keeps his turn under his new slot number.
    pTeam->s8PITCHING_ROTATION_POS = 3;  // pitcher 21 is due
    ByID(21)->s8GEN_RATING = 10;         // and drops to fifth
    // Pitcher 21 still qualifies by his stamina of 85, but his sum falls from 114 to 10 + 42 = 52,
    // below the 100 of pitcher 22. The due position moves with him from 3 to 5.
    Lineup_MakePitchingRotations(0, 0, 0);
    EXPECT_EQ(slot(21), 5);
    EXPECT_EQ(pTeam->s8PITCHING_ROTATION_POS, 5);

    // When the due starter is hurt, the rotation resumes at his slot number with whoever holds
    // it now, skipping pitchers below health 80 (wrapping from 5 to 1).
    ByID(21)->s8GEN_TIME_INJURED = 3;
    ByID(25)->s8GEN_HEALTH_RATING = 79;  // he takes slot 5
    // With 21 out, pitcher 25 joins as the fifth man with 55 + 30 = 85, the lowest sum. Health of
    // 79 does not keep him out of the rotation, but it costs him the turn, which wraps to slot 1
    // and pitcher 24.
    Lineup_MakePitchingRotations(0, 0, 0);
    EXPECT_EQ(slot(21), 0);
    EXPECT_EQ(slot(25), 5);
    EXPECT_EQ(pTeam->s8PITCHING_ROTATION_POS, 1);
}

// Covers the helpers behind the depth chart in the order they build on each other: ranking and
// picking players, rating backups, generating a chart, and using its backups for a day off.
TEST_F(LineupTest, RankingsPicksBackupsAndDayOff)
{
    // Ties go to the first player searched; the struck-out table ends in player 0 at 0.
    float afTable[3][10] = {};
    for (auto& row : afTable)
        for (float& f : row)
            f = 5.0f;
    int aiPos[8] = {};
    // Each pick strikes out both the player and the position. With all values equal, the first
    // pick is player 0 at position 2, and the second is player 1 at position 3, since row 0 and
    // position 2 are gone.
    EXPECT_EQ(Lineup_GetNextBestPlayer(afTable, 3, aiPos, 0), 0);
    EXPECT_EQ(aiPos[0], 2);
    EXPECT_EQ(Lineup_GetNextBestPlayer(afTable, 3, aiPos, 1), 1);
    EXPECT_EQ(aiPos[1], 3);
    EXPECT_EQ(Lineup_GetNextBestPlayer(afTable, 3, aiPos, 2), 2);
    EXPECT_EQ(Lineup_GetNextBestPlayer(afTable, 3, aiPos, 3), 0);
    // The returned 0 alone looks like a pick of player 0. The position 0 shows that nobody was
    // left.
    EXPECT_EQ(aiPos[3], 0);

    // All-Star outfielders rate alike at every outfield spot.
    Stats_tDBForm of = MakePlayer(5, 30, 8);
    of.s8FIELDING_ABILITY_AT_LF = 40;
    of.s8FIELDING_ABILITY_AT_CF = 90;
    // With 1 as the last argument left and right field rate the same. With 0 the abilities per
    // spot count, and left field at 40 falls below centre field at 90.
    EXPECT_EQ(Lineup_CalculatePositionRankingDeluxe(&of, 7, 1, 1),
              Lineup_CalculatePositionRankingDeluxe(&of, 9, 1, 1));
    EXPECT_LT(Lineup_CalculatePositionRankingDeluxe(&of, 7, 1, 0),
              Lineup_CalculatePositionRankingDeluxe(&of, 8, 1, 0));

    // Backups: ability 29 never, 30 can; injury rating 0 gives share 99, 60 gives 50.
    std::vector<Stats_tDBForm> a = HandMadeClub();
    // This player sits on the edge of the ability limit: 30 at catcher is just enough, 29 at first
    // base just too little.
    Stats_tDBForm bench = MakePlayer(40, 0, 2);
    bench.s8GEN_RATING = 50;
    bench.s8FIELDING_ABILITY_AT_C = 30;
    bench.s8FIELDING_ABILITY_AT_1B = 29;
    a.push_back(bench);
    Stats_tDBForm bench2 = MakePlayer(41, 0, 3);
    bench2.s8GEN_RATING = 50;
    bench2.s8FIELDING_ABILITY_AT_1B = 80;
    a.push_back(bench2);
    a[0].s8GEN_INJURY_RATING = 0;   // the catcher
    a[1].s8GEN_INJURY_RATING = 60;  // the first baseman
    // Every hitter begins with a share of 100 in all four variants, so the 99 and 50 expected
    // below can only come from generating the chart.
    for (Stats_tDBForm& p : a)
        if (p.s8GEN_POSITION != 1)
            for (int bRighty = 0; bRighty < 2; ++bRighty)
                for (int bDH = 0; bDH < 2; ++bDH)
                    *(bRighty
                          ? (bDH ? &p.s8GEN_PERCENT_START_VS_RHP_DH : &p.s8GEN_PERCENT_START_VS_RHP)
                          : (bDH ? &p.s8GEN_PERCENT_START_VS_LHP_DH
                                 : &p.s8GEN_PERCENT_START_VS_LHP)) = 100;
    ASSERT_TRUE(Load(a));
    // The rating is ability at the starter's position times overall rating: 30 * 50 = 1500 behind
    // the catcher. Ability 29 at first base gives 0, which rules him out there.
    EXPECT_EQ(_CalculateBackupRating(ByID(1), ByID(40), 1, 0), 30 * 50);
    EXPECT_EQ(_CalculateBackupRating(ByID(2), ByID(40), 1, 0), 0);
    Lineup_AutoGenerateDepthChart(0, 1, 0);
    EXPECT_EQ(ByID(1)->s16GEN_BACKUP_VS_RHP, 40);
    EXPECT_EQ(ByID(1)->s8GEN_PERCENT_START_VS_RHP, 99);
    // Player 41 rates 80 * 50 = 4000 at first base, where player 40 rates 0.
    EXPECT_EQ(ByID(2)->s16GEN_BACKUP_VS_RHP, 41);
    EXPECT_EQ(ByID(2)->s8GEN_PERCENT_START_VS_RHP, 50);
    EXPECT_EQ(ByID(3)->s16GEN_BACKUP_VS_RHP, -1);  // nobody can play second base
    // With no backup to take over, the starter plays every game.
    EXPECT_EQ(ByID(3)->s8GEN_PERCENT_START_VS_RHP, 100);
    // Shares are kept within 0 to 100: -4 becomes 0 and 140 becomes 100.
    EXPECT_EQ(_CheckBounds(-4), 0);
    EXPECT_EQ(_CheckBounds(140), 100);

    // A day off puts the backup on the card in the starter's place.
    Lineup_tLineup aCard[LINEUP_POSITIONS] = {};
    // A card stores its slot counted from 1, while the query counts from 0, so this 1 is read back
    // below as 0. The other positions stay empty.
    aCard[GEvt_kCatcher] = {ByID(1), 1};
    Lineup_Init2(0, aCard, 1, nullptr);
    // Relies on the backup, player 40, that generating the chart stored for the catcher. He takes
    // over the slot as well as the position.
    Lineup_GiveStarterDayOff(ByID(1), 1, 0, 0);
    EXPECT_EQ(Lineup_GetPlayerFromPosition(0, GEvt_kCatcher), ByID(40));
    EXPECT_EQ(Lineup_GetBattingOrderFromPosition(0, GEvt_kCatcher), 0);
}

// Calls the dialog callbacks directly with the messages a dialog would send. They receive no team,
// so the failed check before them is what tells them which club to repair.
TEST_F(LineupTest, FixDialogsNameTheTeamAndActOnTheAnswer)
{
    LoadSampleLeague();
    ASSERT_EQ(Lineup_VerifyLineup(3), Lineup_VerifyLineup(3));
    // Break club 3's depth chart, as a trade would.
    Stats_SetAccessValueByKey(SearchCriteria_MajorNonPitcher, Stats_kPlayer_Team_Key, 3);
    // A null pointer starts the search and the last result continues it. The team key has to be
    // set first, since it limits the search to club 3. Only the variant against right-handers
    // without a DH is cleared, and that is enough to fail the whole check.
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_MajorNonPitcher, 0);
         pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_MajorNonPitcher, 0))
        (*pp)->s8STARTING_POSITION_RHP = 0;
    ASSERT_EQ(Lineup_VerifyLineup(3), 0);
    // The failed check leaves the club here, where the callbacks pick it up.
    EXPECT_EQ(Lineup_GetTeamRef(), 3);
    char aText[DIALOG_TEXT_MAX] = {};
    Lineup_UserChange_DialogCallback(dmvsym_Null, dmvsym_Null, Dialog_kMessage_NeedText, 0, aText);
    EXPECT_NE(std::strstr(aText, ":  Your lineup needs adjustment.  Would you like the AI"),
              nullptr);
    // A simulation must be running for the answer 0 to have something to end. That answer repairs
    // nothing, so the club is still broken when 1 is given next.
    _seasonCBHInfo.iSimulationState = _kSimulateToThisGame;
    Lineup_UserChange_DialogCallback(dmvsym_Null, dmvsym_Null, Dialog_kMessage_Exit, 0, nullptr);
    // The simulation ends: its state saved, the driver idle.
    EXPECT_EQ(Season_GetOldSimulationState(), _kSimulateToThisGame);
    EXPECT_EQ(_seasonCBHInfo.iSimulationState, _kNoSimulation);
    Lineup_UserChange_DialogCallback(dmvsym_Null, dmvsym_Null, Dialog_kMessage_Exit, 1, nullptr);
    EXPECT_EQ(Lineup_VerifyLineup(3), 1);

    samplemovie::StartOn(dmvsym_Season_Main_Menu);
    Lineup_PitchRotationChangeBeforeSimulate_DialogCallback(dmvsym_Null, dmvsym_Null,
                                                            Dialog_kMessage_Exit, 1, nullptr);
    // The movie has to run on before the current menu shows where the callback sent it.
    samplemovie::Settle();
    EXPECT_EQ(DMV_GetCurrentMenu(), dmvsym_Season_Schedule_Menu);
    EXPECT_EQ(Lineup_CheckPitchingRotation(3), 1);
}

// Checks cards made from statistics, then the adjustments before a season game, then the automatic
// replacement of an injured fielder.
TEST_F(LineupTest, SeededCardsWriteBackAndSeasonAdjustments)
{
    LoadSampleLeague();
    for (int bDH = 0; bDH < 2; ++bDH)
    {
        _SeedBattingOrderFromStats(0, 5, bDH, 1);
        EXPECT_EQ(Lineup_GetPlayerFromPosition(0, GEvt_kPitcher), nullptr);
        std::set<int> slots;
        for (int iPos = 2; iPos <= 9 + bDH; ++iPos)
        {
            ASSERT_NE(Lineup_GetPlayerFromPosition(0, iPos), nullptr);
            slots.insert(Lineup_GetBattingOrderFromPosition(0, iPos));
        }
        EXPECT_EQ(slots.size(), size_t(8 + bDH));
        EXPECT_EQ(*slots.begin(), 0);
        // The right number of different slots, with 0 lowest and 7 + bDH highest, proves that the
        // order has no gaps.
        EXPECT_EQ(*slots.rbegin(), 7 + bDH);
        // Written into the depth chart, the variant reads back as the same card.
        Lineup_WriteLineupToDB(0, bDH, 1);
        EXPECT_EQ(_CheckLineUP(5, bDH, 1), 1);
        // The depth chart lookup counts slots from 1, hence the + 1, and takes the throwing hand
        // before the DH flag.
        for (int iPos = 2; iPos <= 9 + bDH; ++iPos)
            EXPECT_EQ(Lineup_GetPlayerFromBattingOrder2(
                          5, Lineup_GetBattingOrderFromPosition(0, iPos) + 1, 1, bDH),
                      Lineup_GetPlayerFromPosition(0, iPos));
    }

    // In a season the clubs get the pre-game adjustments; an All-Star visitor does not. Each
    // club's adjustment draws from its own seed and then reseeds the generator from the run's
    // seed sequence, so after both clubs the generator stands at the sequence's second seed.
    ASSERT_NE(SeasonTest_Start(), nullptr);
    Preg_ShellGameSettings.nGameType = Preg_Season_GameType;
    for (int iTeam : {4, 9})
    {
        Stats_pTeamDB[iTeam].s16STAT_W = 3;
        Stats_pTeamDB[iTeam].s16STAT_L = 2;
        // The high bit of iVariant is the throwing hand and the low bit the DH flag, so 0 to 3
        // covers all four variants.
        for (int iVariant = 0; iVariant < 4; ++iVariant)
            Lineup_AutoGenerateDepthChart(iTeam, iVariant >> 1, iVariant & 1);
    }
    psSetRandomSeedOverride(true, 11);
    // The first seed belongs to the first club's adjustment and is thrown away here. The second
    // seeds the generator, and its first draw is what both adjusted clubs must lead to.
    psGetRandomSeed();
    Rand_srand(psGetRandomSeed());
    const int iAfterBoth = Rand_rand();
    const struct
    {
        int iVisit;
        bool bAdjusted;
    } aCases[] = {{4, true}, {30, false}};
    for (const auto& c : aCases)
    {
        // Restarts the seed sequence for each case and sets the generator to a different known
        // state, so matching iAfterBoth requires both clubs to have been adjusted.
        psSetRandomSeedOverride(true, 11);
        Rand_srand(12345);
        Stats_GTDB_Clear();
        // The game is opened with two regular clubs in either case. Team 30 is passed only to
        // Lineup_Init.
        Stats_GTDB_Open(c.iVisit == 30 ? 4 : c.iVisit, 9);
        Lineup_Init(c.iVisit, 9, 0);
        EXPECT_EQ(Rand_rand() == iAfterBoth, c.bAdjusted) << c.iVisit;
        Stats_GTDB_Close(0);
    }
    // The seed override and the game type are globals that TearDown does not restore itself, so
    // they are put back here. The injury part then runs without a season game.
    psSetRandomSeedOverride(false, 0);
    Preg_ShellGameSettings.nGameType = Preg_Null_GameType;

    // An injured fielder is replaced from the bench and the pair recorded.
    Stats_GTDB_Clear();
    Stats_GTDB_Open(4, 9);
    Lineup_Init(4, 9, 0);
    // The player and his slot are noted first, because the call below replaces him on the card.
    Stats_tDBForm* pInjured = Lineup_GetPlayerFromPosition(1, GEvt_kShortStop);
    const int iSlot = Lineup_GetBattingOrderFromPosition(1, GEvt_kShortStop);
    Lineup_HandleInjuredPlayer(1, GEvt_kShortStop);
    Stats_tDBForm* pReplacement = Lineup_GetPlayerFromPosition(1, GEvt_kShortStop);
    ASSERT_NE(pReplacement, nullptr);
    EXPECT_NE(pReplacement, pInjured);
    EXPECT_EQ(pReplacement->s8GEN_POSITION == GEvt_kPitcher, false);
    EXPECT_EQ(Lineup_GetBattingOrderFromPosition(1, GEvt_kShortStop), iSlot);
    EXPECT_EQ(LineUp_GetLastSubbedOutPlayer(), pInjured);
    // Nobody on this side was hurt before, so the pair is at index 0.
    EXPECT_EQ(Lineup_GetTeamInjuries(1, 0, 1), Stats_GTDB_GameToMaster(pReplacement));
    Stats_GTDB_Close(0);
}

// Runs each fix callback with an answer and checks where the movie goes and whether the simulation
// stops. The league is loaded once, so repairs to club 7 carry over from case to case and are
// checked at the end.
TEST_F(LineupTest, EveryFixPromptsAnswers)
{
    LoadSampleLeague();
    // Club 7 loses its rotation, as after a trade of its starters.
    Stats_SetAccessValueByKey(SearchCriteria_MajorPitcherSearchCriteria, Stats_kPlayer_Team_Key, 7);
    for (Stats_tDBForm** pp =
             Stats_FindNextPlayer(nullptr, SearchCriteria_MajorPitcherSearchCriteria, 0);
         pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_MajorPitcherSearchCriteria, 0))
        (*pp)->s8STARTING_PITCHING_ORDER = 0;
    ASSERT_EQ(Lineup_CheckPitchingRotation(7), 0);
    ASSERT_EQ(Lineup_GetTeamRef(), 7);
    using Callback = void (*)(dmvSymbolType, dmvSymbolType, dialog_Messages, int, char*);
    const struct
    {
        Callback pf;
        bool bFranchise;
        int iAnswer;
        dmvSymbolType eMenu;  // where the movie goes; dmvsym_Null: it stays
        bool bEndsSim;
    } aCases[] = {
        {Lineup_UserChange_DialogCallback, false, 0, dmvsym_Null, true},
        {Lineup_UserChange_DialogCallback, false, 1, dmvsym_Null, false},
        {Lineup_UserChangeBeforeSimulate_DialogCallback, true, 1, dmvsym_Franchise_Schedule_Menu,
         false},
        {Lineup_UserChangeBeforeSimulate_DialogCallback, false, 0, dmvsym_Null, false},
        {Lineup_UserChangeBeforePlayoffs_DialogCallback, false, 1, dmvsym_Trny_Ladder3_Menu, false},
        {Lineup_UserChangeAfterTrade_DialogCallback, false, 1, dmvsym_MainSel_Menu, false},
        {Lineup_UserChangeAfterTrade_DialogCallback, false, 0, dmvsym_Season_GenManager_Menu,
         false},
        {Lineup_UserChangeAfterTrade_DialogCallback, true, 0, dmvsym_MainSel_Menu, false},
        {Lineup_UserChange_DialogCallback2, false, 2, dmvsym_MainSel_Menu, false},
        {Lineup_PitchRotationChange_DialogCallback, false, 0, dmvsym_Null, true},
        {Lineup_PitchRotationChangeBeforeSimulate_DialogCallback, false, 1,
         dmvsym_Season_Schedule_Menu, false},
        {Lineup_PitchRotationChangeBeforePlayoffs_DialogCallback, false, 1,
         dmvsym_Trny_Ladder3_Menu, false},
        {Lineup_PitchRotationChangeAfterTrade_DialogCallback, false, 1, dmvsym_MainSel_Menu, false},
    };
    int iCase = 0;
    for (const auto& c : aCases)
    {
        // Without this reset, a franchise set up by one case would still be in force for the next.
        Season_ResetServices();
        if (c.bFranchise)
            FranchiseTest_Use(SEASON_FIRST_YEAR);
        // Two different menus are shown in turn, so a callback that leads to the first can be told
        // from one that leaves the movie where it is.
        samplemovie::StartOn(dmvsym_MainSel_Menu);
        samplemovie::Show(dmvsym_Season_Main_Menu);
        // Set again for every case, since a callback that ends the simulation would otherwise hide
        // what the next one does.
        _seasonCBHInfo.iSimulationState = _kSimulateToThisGame;
        c.pf(dmvsym_Null, dmvsym_Null, Dialog_kMessage_Exit, c.iAnswer, nullptr);
        samplemovie::Settle();
        EXPECT_EQ(DMV_GetCurrentMenu(), c.eMenu == dmvsym_Null ? dmvsym_Season_Main_Menu : c.eMenu)
            << "case " << iCase;
        EXPECT_EQ(_seasonCBHInfo.iSimulationState == _kNoSimulation, c.bEndsSim)
            << "case " << iCase;
        ++iCase;
    }
    EXPECT_EQ(Lineup_VerifyLineup(7), 1);
    EXPECT_EQ(Lineup_CheckPitchingRotation(7), 1);
}

}  // namespace
