// The computer defence's play-base table (the sample file and its reader), the play mode and
// alignments per batter, and the pre-pitch assignments.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "src/fielding/Fielder.h"
#include "src/game/Base.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/ai/AI.h"
#include "src/game/Ball.h"
#include "src/game/Player.h"
#include "src/render/GameCam.h"
#include "tests/game/TeamTestKit.h"
#include "tools/mkdisc/game/PlayBase.h"

namespace
{
// The table's codes are two characters with no terminating zero, so the length is passed
// explicitly; reading one as a C string would run on into the next field.
std::string Code(const char a[2])
{
    return std::string(a, 2);
}

// Checks the generated sample file in two passes: first that its records lie in index order, then
// that chosen situations carry the expected mode and alignment codes. The adopted table is global,
// so the test drops it at the end.
TEST(PlayBaseTableTest, TheSampleFileHoldsEverySituationByPositionAndFollowsItsRules)
{
    const std::vector<uint8_t> file = MkGame_PlayBaseFile();
    // A 12-byte header is followed by 240 records of 40 bytes, 9612 bytes in all. The 240 come
    // from 10 innings x 3 outs x 8 combinations of occupied bases.
    ASSERT_EQ(file.size(), 12u + 240u * 40u);
    ASSERT_EQ(FielderAI_AdoptPlayBase(file.data(), static_cast<uint32_t>(file.size())), 1);
    ASSERT_EQ(_PlayBaseGuru.uiRecordCnt, 240u);
    // Round trip: the situation stored in record i must give index i again. A record out of order
    // would make a lookup answer for another situation, even though each record looked right by
    // itself.
    for (int i = 0; i < 240; ++i)
    {
        const FielderAI_tPlayBase& r = _PlayBaseGuru.pRecords[i];
        EXPECT_EQ(FielderAI_PlayBaseIndex(r.s8Inning, r.s8Outs, r.cManOn1st != 0, r.cManOn2nd != 0,
                                          r.cManOn3rd != 0),
                  i);
    }

    // inning, outs, first, second, third, lead -> mode and alignment codes
    struct Case
    {
        // The situation fields pick the record and iLead picks the column within it; the two
        // strings are what must be found there.
        int iInning, iOuts;
        bool b1, b2, b3;
        int iLead;
        const char* pszMode;
        const char* pszPosition;
    };
    const Case cases[] = {
        {9, 1, true, true, true, 0, "CR", "I"},     // bases loaded, one out, ninth, tied
        {3, 2, true, false, false, 2, "GO", "S"},   // two outs
        {8, 2, false, false, false, 1, "GO", "G"},  // two outs, up 1-3 from the eighth
        {10, 2, true, true, true, 3, "GO", "G"},
        {8, 2, false, false, false, 4, "GO", "S"},  // up 4: not guarded
        {7, 2, false, false, false, 2, "GO", "S"},  // seventh: not yet
        {9, 0, true, false, true, 4, "DP", "D"},    // lopsided, runner on first
        {9, 0, false, false, true, -5, "GO", "S"},  // lopsided, nobody on first
        {7, 1, true, false, true, -1, "CO", "I"},   // first and third, late and close
        {7, 0, false, true, true, 1, "CR", "I"},
        {6, 0, false, false, true, 0, "GO", "S"},   // sixth: not late
        {8, 0, false, false, true, -3, "GO", "S"},  // down 2-4: not close
        {6, 0, true, false, true, 0, "DP", "D"},    // runner on first otherwise
        {8, 1, false, true, false, 0, "LD", "S"},   // runner on second alone, late and close
        {5, 1, false, true, false, 0, "GO", "S"},
        {1, 0, false, false, false, 0, "GO", "S"},
    };
    for (const Case& c : cases)
    {
        // The first case, ninth inning, one out, bases loaded and tied, gives index 8 + 10 + 210 =
        // 228 and column 3.
        const int iIndex = FielderAI_PlayBaseIndex(c.iInning, c.iOuts, c.b1, c.b2, c.b3);
        const int iColumn = FielderAI_PlayBaseColumn(c.iLead);
        const FielderAI_tPlayBase& r = _PlayBaseGuru.pRecords[iIndex];
        // Mode codes are compared on both letters, because CR, CO and CX share the first one.
        EXPECT_EQ(Code(r.aMode[iColumn]), c.pszMode)
            << c.iInning << " " << c.iOuts << " " << c.iLead;
        // Only the first letter of the alignment code is compared, since the second is padding in
        // codes such as "I ".
        EXPECT_EQ(r.aPosition[iColumn][0], c.pszPosition[0])
            << c.iInning << " " << c.iOuts << " " << c.iLead;
    }
    // Later results depend on whether a table is adopted, so it must not outlive this test.
    FielderAI_ResetPlayBase();
}

// Pins the lookup arithmetic. The index is (inning - 1) + 10 x outs + 30 x bases, where first
// counts 1, second 2 and third 4; the remaining checks cover the lead columns and the decoding of
// each code.
TEST(PlayBaseTableTest, IndexColumnsAndCodesDecode)
{
    // Extra innings share the tenth's records; three outs read as two.
    EXPECT_EQ(FielderAI_PlayBaseIndex(10, 0, false, false, false), 9);
    // The fourteenth inning is held at the tenth: 9 + 10 x 1 = 19.
    EXPECT_EQ(FielderAI_PlayBaseIndex(14, 1, false, false, false), 19);
    // Three outs are held at two, so the third inning gives 2 + 10 x 2 = 22 and not 32, which
    // would fall among the records for a runner on first.
    EXPECT_EQ(FielderAI_PlayBaseIndex(3, 3, false, false, false), 22);
    // Runners on first and third make 1 + 4 = 5, and 5 x 30 = 150.
    EXPECT_EQ(FielderAI_PlayBaseIndex(1, 0, true, false, true), 150);
    // Both limits apply at once: 9 + 20 + 7 x 30 = 239, the last record, so the index stays inside
    // the table for a late inning and too many outs.
    EXPECT_EQ(FielderAI_PlayBaseIndex(12, 5, true, true, true), 239);

    // Pairs of lead and column. There are eight columns: leads of -5 or worse share column 0, -4
    // to -2 share column 1, -1 to 3 have one each (2 to 6), and 4 or more share column 7.
    const int leads[][2] = {{-9, 0}, {-5, 0}, {-4, 1}, {-2, 1}, {-1, 2}, {0, 3},
                            {1, 4},  {2, 5},  {3, 6},  {4, 7},  {11, 7}};
    for (const auto& l : leads)
    {
        EXPECT_EQ(FielderAI_PlayBaseColumn(l[0]), l[1]) << l[0];
    }

    // CO and CX both mean the corners mode. Unknown codes fall back to OUT, and RC shows that the
    // order of the letters counts: CR reversed is not recognised.
    const std::pair<const char*, FielderAI_enumPlayBaseMode> modes[] = {
        {"CR", FIELDERAI_PLAYMODE_CUTOFFRUN}, {"CX", FIELDERAI_PLAYMODE_CORNERS},
        {"CO", FIELDERAI_PLAYMODE_CORNERS},   {"DP", FIELDERAI_PLAYMODE_DOUBLEPLAY},
        {"LD", FIELDERAI_PLAYMODE_LEAD},      {"GO", FIELDERAI_PLAYMODE_OUT},
        {"XX", FIELDERAI_PLAYMODE_OUT},       {"RC", FIELDERAI_PLAYMODE_OUT},
    };
    for (const auto& m : modes)
    {
        EXPECT_EQ(FielderAI_ModeFromCode(m.first), m.second) << m.first;
    }
    // Alignment codes are a letter and a space. An unknown code gives the normal alignment, so a
    // bad entry still yields a usable one.
    const std::pair<const char*, Fielder_enumInfieldAlignment> alignments[] = {
        {"I ", FIELDER_INFIELDALIGNMENT_IN},         {"G ", FIELDER_INFIELDALIGNMENT_GUARDLINES},
        {"D ", FIELDER_INFIELDALIGNMENT_DOUBLEPLAY}, {"S ", FIELDER_INFIELDALIGNMENT_NORMAL},
        {"XX", FIELDER_INFIELDALIGNMENT_NORMAL},
    };
    for (const auto& a : alignments)
    {
        EXPECT_EQ(FielderAI_AlignmentFromCode(a.first), a.second) << a.first;
    }
    // The table stores no outfield alignment; it follows from the infield one. Most carry straight
    // over, but double play leaves the outfield normal, guarding the lines sends it back and a
    // bunt brings it in.
    const std::pair<Fielder_enumInfieldAlignment, Fielder_enumOutfieldAlignment> outfield[] = {
        {FIELDER_INFIELDALIGNMENT_NORMAL, FIELDER_OUTFIELDALIGNMENT_NORMAL},
        {FIELDER_INFIELDALIGNMENT_IN, FIELDER_OUTFIELDALIGNMENT_IN},
        {FIELDER_INFIELDALIGNMENT_BACK, FIELDER_OUTFIELDALIGNMENT_BACK},
        {FIELDER_INFIELDALIGNMENT_LEFT, FIELDER_OUTFIELDALIGNMENT_LEFT},
        {FIELDER_INFIELDALIGNMENT_RIGHT, FIELDER_OUTFIELDALIGNMENT_RIGHT},
        {FIELDER_INFIELDALIGNMENT_DOUBLEPLAY, FIELDER_OUTFIELDALIGNMENT_NORMAL},
        {FIELDER_INFIELDALIGNMENT_GUARDLINES, FIELDER_OUTFIELDALIGNMENT_BACK},
        {FIELDER_INFIELDALIGNMENT_BUNT, FIELDER_OUTFIELDALIGNMENT_IN},
    };
    for (const auto& o : outfield)
    {
        // The cast makes a failure print the enumerator as a number, even if its underlying type
        // is a character type.
        EXPECT_EQ(FielderAI_OutfieldAlignment(o.first), o.second) << int(o.first);
    }
}

// A refused file must return 0 and leave no records in place. The cases go from a cut header,
// through a cut last record, to a record count that is too small or too large.
TEST(PlayBaseTableTest, AShortOrIncompleteFileIsRefused)
{
    std::vector<uint8_t> file = MkGame_PlayBaseFile();
    const auto size = static_cast<uint32_t>(file.size());
    // Eleven bytes is one short of the header, so the record count itself is incomplete and must
    // not be relied on.
    EXPECT_EQ(FielderAI_AdoptPlayBase(file.data(), 11), 0);
    EXPECT_EQ(FielderAI_AdoptPlayBase(file.data(), size - 1), 0);  // 12 + 40 x 240 - 1
    EXPECT_EQ(_PlayBaseGuru.pRecords, nullptr);
    // Bytes 8 to 11 hold the record count, low byte first. Changing 240 to 239 leaves the file
    // size right, so only the count check can refuse it: index 239 would have no record.
    file[8] = 239;  // fewer than 240 records
    file[9] = 0;
    EXPECT_EQ(FielderAI_AdoptPlayBase(file.data(), size), 0);
    // All four bytes at 0xff make the count 4294967295. It passes the minimum of 240 if read as
    // unsigned, so it has to be refused by comparing it with the bytes present.
    file[8] = 0xff;  // a count far beyond the file
    file[9] = 0xff;
    file[10] = 0xff;
    file[11] = 0xff;
    EXPECT_EQ(FielderAI_AdoptPlayBase(file.data(), size), 0);
    EXPECT_EQ(_PlayBaseGuru.pRecords, nullptr);
}

// Base for the tests that need a full team. Each test gets a new object and so its own copy of the
// sample file, but must adopt it itself; without that, the computer defence runs on its defaults.
class FielderAITest : public TeamTest
{
protected:
    void TearDown() override
    {
        // The table goes first, while m_file still exists: the member is destroyed only after
        // TearDown has finished.
        FielderAI_ResetPlayBase();
        TeamTest::TearDown();
    }

    // Reads the current assignment straight from the fielder, not from the registry of exclusive
    // holders. The role must be filled by a player with fielder data, as neither pointer is
    // checked.
    Fielder_enumAssignment Assignment(int iRole)
    {
        return Player_applayer[iRole]->pfielder->eAssignment;
    }

    GEvt_tSide Defence()
    {
        // The defence is whichever side is not at bat, so tests can set its runs without assuming
        // who bats first.
        return Game_game.iSideAtBat == GEvt_HomeTeam ? GEvt_VisitTeam : GEvt_HomeTeam;
    }

    std::vector<uint8_t> m_file = MkGame_PlayBaseFile();
};

// Runs the whole path from game state to play mode and alignments: inning, outs, runners and runs
// select a table entry, whose codes are then decoded into the globals. The runners stay on
// throughout, so changes come from the outs, inning, score or table.
TEST_F(FielderAITest, TheNewBatterGetsTheTablesModeAndAlignmentsOrOutAndNormalWithoutIt)
{
    Runner(PLAYER_ROLE_RUNNERONFIRST, 1.0f);
    Runner(PLAYER_ROLE_RUNNERONSECOND, 2.0f);
    Runner(PLAYER_ROLE_RUNNERONTHIRD, 3.0f);
    Game_game.iInning = 9;
    Game_game.iOuts = 1;
    // Two runs each make the lead 0 whichever side is batting, so column 3 is read.
    SetRuns(GEvt_HomeTeam, 2);
    SetRuns(GEvt_VisitTeam, 2);
    ASSERT_EQ(FielderAI_AdoptPlayBase(m_file.data(), static_cast<uint32_t>(m_file.size())), 1);
    FielderAI_PositionInfielders();
    EXPECT_EQ(FielderAI_ePlayMode, FIELDERAI_PLAYMODE_CUTOFFRUN);
    EXPECT_EQ(Fielder_fielders.eInfieldAlignment, FIELDER_INFIELDALIGNMENT_IN);
    // The outfield comes in because the infield alignment is IN; the entry itself names only the
    // infield.
    EXPECT_EQ(Fielder_fielders.eOutfieldAlignment, FIELDER_OUTFIELDALIGNMENT_IN);

    // The defence five ahead in the twelfth, three outs: the tenth's two-out record.
    Game_game.iInning = 12;
    Game_game.iOuts = 3;
    // Seven runs against two give a lead of 5, column 7. Inning 12 and three outs are held to 10
    // and 2, so the record is 9 + 20 + 210 = 239.
    SetRuns(Defence(), 7);
    FielderAI_PositionInfielders();
    EXPECT_EQ(FielderAI_ePlayMode, FIELDERAI_PLAYMODE_OUT);
    EXPECT_EQ(Fielder_fielders.eInfieldAlignment, FIELDER_INFIELDALIGNMENT_NORMAL);
    // Only the outs change, which moves the index from 239 to 219. With a lopsided score and a
    // runner on first, the entry is now DP and D.
    Game_game.iOuts = 0;
    FielderAI_PositionInfielders();
    EXPECT_EQ(FielderAI_ePlayMode, FIELDERAI_PLAYMODE_DOUBLEPLAY);
    EXPECT_EQ(Fielder_fielders.eInfieldAlignment, FIELDER_INFIELDALIGNMENT_DOUBLEPLAY);
    EXPECT_EQ(Fielder_fielders.eOutfieldAlignment, FIELDER_OUTFIELDALIGNMENT_NORMAL);

    // Dropping the table while the situation stays the same shows that OUT and normal are the
    // defaults: with the table, this same situation has just given a double play.
    FielderAI_ResetPlayBase();
    FielderAI_PositionInfielders();
    EXPECT_EQ(FielderAI_ePlayMode, FIELDERAI_PLAYMODE_OUT);
    EXPECT_EQ(Fielder_fielders.eInfieldAlignment, FIELDER_INFIELDALIGNMENT_NORMAL);
    EXPECT_EQ(Fielder_fielders.eOutfieldAlignment, FIELDER_OUTFIELDALIGNMENT_NORMAL);
}

// Each case puts a different set of runners on base and checks all nine fielders, so an assignment
// left over from the case before would be noticed.
TEST_F(FielderAITest, BeforeThePitchTheInfieldersHoldTheirRunnersAndEveryoneElseIsSet)
{
    struct Case
    {
        bool b1, b2, b3;
        Fielder_enumAssignment eFirst, eSecond, eThird;
    };
    // A lone runner on second ties up two fielders: the second baseman holds second and the third
    // baseman holds third. Runners on first or third tie up just one.
    const Case cases[] = {
        {false, false, false, FIELDER_ASSIGNMENT_SET, FIELDER_ASSIGNMENT_SET,
         FIELDER_ASSIGNMENT_SET},
        {true, false, false, FIELDER_ASSIGNMENT_HOLD_FIRST, FIELDER_ASSIGNMENT_SET,
         FIELDER_ASSIGNMENT_SET},
        {false, true, false, FIELDER_ASSIGNMENT_SET, FIELDER_ASSIGNMENT_HOLD_SECOND,
         FIELDER_ASSIGNMENT_HOLD_THIRD},
        {false, false, true, FIELDER_ASSIGNMENT_SET, FIELDER_ASSIGNMENT_SET,
         FIELDER_ASSIGNMENT_HOLD_THIRD},
    };
    const int aiRunner[] = {PLAYER_ROLE_RUNNERONFIRST, PLAYER_ROLE_RUNNERONSECOND,
                            PLAYER_ROLE_RUNNERONTHIRD};
    Player_tPlayer* apRunner[3] = {};
    // The runners are created once and kept aside in apRunner; the cases then only swap pointers
    // in the role table.
    for (int i = 0; i < 3; ++i)
    {
        apRunner[i] = Runner(aiRunner[i], 1.0f + static_cast<float>(i));
    }
    for (const Case& c : cases)
    {
        const bool on[] = {c.b1, c.b2, c.b3};
        for (int i = 0; i < 3; ++i)
        {
            // A null entry in the role table is what marks a base as empty.
            Player_applayer[aiRunner[i]] = on[i] ? apRunner[i] : nullptr;
        }
        // A nonzero sub-state is planted so that the check at the end of the case can see it
        // cleared. From the second case on the shortstop is already SET, so being given the same
        // assignment again must also restart his behaviour.
        Player_applayer[PLAYER_ROLE_SHORTSTOP]->pfielder->iBehaviorSubState = 4;
        FielderAI_ChooseFielderRotationsPreHit();
        EXPECT_EQ(Assignment(PLAYER_ROLE_FIRSTBASE), c.eFirst);
        EXPECT_EQ(Assignment(PLAYER_ROLE_SECONDBASE), c.eSecond);
        EXPECT_EQ(Assignment(PLAYER_ROLE_THIRDBASE), c.eThird);
        for (int iRole : {PLAYER_ROLE_PITCHER, PLAYER_ROLE_CATCHER, PLAYER_ROLE_SHORTSTOP,
                          PLAYER_ROLE_LEFTFIELD, PLAYER_ROLE_CENTERFIELD, PLAYER_ROLE_RIGHTFIELD})
        {
            EXPECT_EQ(Assignment(iRole), FIELDER_ASSIGNMENT_SET) << iRole;
        }
        EXPECT_EQ(Player_applayer[PLAYER_ROLE_SHORTSTOP]->pfielder->iBehaviorSubState, 0);
    }
    // The last case leaves the first two runner slots null, so all three are put back before
    // teardown.
    for (int i = 0; i < 3; ++i)
    {
        Player_applayer[aiRunner[i]] = apRunner[i];
    }
}
}  // namespace

namespace
{
// Covers where each role stands for a given alignment, then how placing, saving and restoring
// treat a fielder who is holding a runner.
TEST_F(FielderAITest, FieldersStandOnTheirAlignmentSpotsExceptThoseHoldingRunners)
{
    Vector3_tVector at = {};
    // The catcher's spot, just behind home at the origin, must not depend on the infield
    // alignment, so every value from 0 to BUNT is tried.
    for (int i = 0; i <= FIELDER_INFIELDALIGNMENT_BUNT; ++i)
    {
        Fielder_fielders.eInfieldAlignment = static_cast<Fielder_enumInfieldAlignment>(i);
        Fielder_GetFielderPositionByRole(PLAYER_ROLE_CATCHER, &at);
        EXPECT_FLOAT_EQ(at.fX, -0.5f);
        EXPECT_FLOAT_EQ(at.fY, -0.5f);
        EXPECT_FLOAT_EQ(at.fZ, 0.0f);
    }
    // role, infield, outfield alignment -> depth (ft), angle from the first-base line (degrees)
    struct Case
    {
        // Infielders are looked up by eIn and outfielders by eOut. The centre fielder's case has
        // the infield IN and the outfield RIGHT, which would show a mix-up of the two.
        int iRole;
        Fielder_enumInfieldAlignment eIn;
        Fielder_enumOutfieldAlignment eOut;
        float fDepth, fDegrees;
    };
    const Case cases[] = {
        {PLAYER_ROLE_SECONDBASE, FIELDER_INFIELDALIGNMENT_NORMAL, FIELDER_OUTFIELDALIGNMENT_NORMAL,
         140, 30},
        {PLAYER_ROLE_THIRDBASE, FIELDER_INFIELDALIGNMENT_IN, FIELDER_OUTFIELDALIGNMENT_NORMAL, 95,
         85},
        {PLAYER_ROLE_SHORTSTOP, FIELDER_INFIELDALIGNMENT_GUARDLINES,
         FIELDER_OUTFIELDALIGNMENT_NORMAL, 135, 62},
        {PLAYER_ROLE_FIRSTBASE, FIELDER_INFIELDALIGNMENT_BUNT, FIELDER_OUTFIELDALIGNMENT_NORMAL, 90,
         5},
        {PLAYER_ROLE_LEFTFIELD, FIELDER_INFIELDALIGNMENT_NORMAL, FIELDER_OUTFIELDALIGNMENT_BACK,
         310, 75},
        {PLAYER_ROLE_CENTERFIELD, FIELDER_INFIELDALIGNMENT_IN, FIELDER_OUTFIELDALIGNMENT_RIGHT, 330,
         40},
        {PLAYER_ROLE_RIGHTFIELD, FIELDER_INFIELDALIGNMENT_NORMAL, FIELDER_OUTFIELDALIGNMENT_IN, 260,
         15},
    };
    for (const Case& c : cases)
    {
        Fielder_fielders.eInfieldAlignment = c.eIn;
        Fielder_fielders.eOutfieldAlignment = c.eOut;
        Fielder_GetFielderPositionByRole(c.iRole, &at);
        const float fRadians = c.fDegrees * 3.14159265f / 180.0f;
        // The x axis runs along the first-base line and y along the third-base line. The second
        // baseman at 140 ft and 30 degrees stands at about (121.24, 70.00).
        EXPECT_NEAR(at.fX, c.fDepth * std::cos(fRadians), 0.01f) << c.iRole;
        EXPECT_NEAR(at.fY, c.fDepth * std::sin(fRadians), 0.01f) << c.iRole;
    }

    // Placing: a first baseman holding his runner stays; the others go to their spots, and a
    // restore puts back what a save kept.
    Fielder_fielders.eInfieldAlignment = FIELDER_INFIELDALIGNMENT_NORMAL;
    Fielder_fielders.eOutfieldAlignment = FIELDER_OUTFIELDALIGNMENT_NORMAL;
    Player_tPlayer* pfirst = Player_applayer[PLAYER_ROLE_FIRSTBASE];
    Player_tPlayer* pshort = Player_applayer[PLAYER_ROLE_SHORTSTOP];
    const Vector3_tVector hold = {88.0f, 2.0f, 0.0f};
    Char_InitPosition(pfirst->pcharacter, &hold);
    // The assignments must be set before the fielders are placed, because placing reads them to
    // decide who is left alone.
    Fielder_SetAssignment(pfirst, FIELDER_ASSIGNMENT_HOLD_FIRST);
    Fielder_SetAssignment(pshort, FIELDER_ASSIGNMENT_SET);
    Fielder_PositionFieldersWithAlignment();
    EXPECT_FLOAT_EQ(pfirst->pcharacter->vectorPosition.fX, 88.0f);
    Fielder_GetFielderPositionByRole(PLAYER_ROLE_SHORTSTOP, &at);
    EXPECT_NEAR(pshort->pcharacter->vectorPosition.fX, at.fX, 0.01f);
    EXPECT_NEAR(pshort->pcharacter->vectorPosition.fY, at.fY, 0.01f);
    // The save comes after placing and before the shortstop is moved, so it holds his alignment
    // spot and the first baseman's holding spot.
    Fielder_SaveAlignment();
    const Vector3_tVector moved = {10.0f, 10.0f, 0.0f};
    Char_InitPosition(pshort->pcharacter, &moved);
    Fielder_RestoreAlignment();
    EXPECT_NEAR(pshort->pcharacter->vectorPosition.fX, at.fX, 0.01f);
    // Restoring uses the saved positions: the first baseman is still at 88 ft, not at his
    // alignment spot.
    EXPECT_NEAR(pfirst->pcharacter->vectorPosition.fX, 88.0f, 0.01f);
}

// The answer is 1 for home to first, 2 for first to second, 3 for second to third, 4 for third to
// home, and 0 for none. Each corridor reaches just under 10 ft either side of its line, and where
// corridors overlap at a base the lower number wins.
TEST(FielderBasePathTest, APointLiesOnTheFirstPathWhoseCorridorHoldsIt)
{
    const Vector3_tVector& first = Base_avectorBasePositions[BASE_FIRST];
    const Vector3_tVector& second = Base_avectorBasePositions[BASE_SECOND];
    const Vector3_tVector& third = Base_avectorBasePositions[BASE_THIRD];
    const std::pair<Vector3_tVector, int> cases[] = {
        {{first.fX - 1.0f, 0.5f, 0.0f}, 1},  // near first on the line: path 1 first
        {{first.fX, first.fY, 0.0f}, 1},
        {{45.0f, 9.9f, 0.0f}, 1},
        {{45.0f, 10.0f, 0.0f}, 0},  // strict bounds
        {{first.fX, 45.0f, 0.0f}, 2},
        {{45.0f, second.fY, 0.0f}, 3},
        {{0.0f, 45.0f, 0.0f}, 4},
        {{third.fX + 9.0f, third.fY + 9.0f, 0.0f}, 3},  // third base: path 3 comes first
        {{third.fX - 9.0f, third.fY - 30.0f, 0.0f}, 4},
        {{45.0f, 45.0f, 0.0f}, 0},  // the mound
        {{200.0f, 200.0f, 0.0f}, 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Fielder_InBasePath(&c.first), c.second) << c.first.fX << "," << c.first.fY;
    }
}

// Standing down happens on the first pass in the FIELDED state only. The count of such passes is
// what makes it happen once, so a back-up assigned later is kept.
TEST_F(FielderAITest, WhenTheBallIsFieldedThrowBackUpsStandDownOnce)
{
    Player_tPlayer* p = Player_applayer[PLAYER_ROLE_CATCHER];
    Player_tPlayer* q = Player_applayer[PLAYER_ROLE_PITCHER];
    Fielder_fielders.iFieldedCount = 0;
    Fielder_SetAssignment(p, FIELDER_ASSIGNMENT_THROW_BACKUP_FIRST);
    Fielder_SetAssignment(q, FIELDER_ASSIGNMENT_COVER_HOME);
    // Any other state must leave both the assignments and the count alone; if this call counted,
    // the real first pass would no longer stand anyone down.
    Fielder_AssignFielders(GAME_STATE_HITONGROUND);  // only in FIELDED
    EXPECT_EQ(p->pfielder->eAssignment, FIELDER_ASSIGNMENT_THROW_BACKUP_FIRST);
    EXPECT_EQ(Fielder_fielders.iFieldedCount, 0);
    Fielder_AssignFielders(GAME_STATE_FIELDED);
    EXPECT_EQ(p->pfielder->eAssignment, FIELDER_ASSIGNMENT_HOLD_POSITION);
    // Only throw back-ups stand down. A fielder covering a base is still needed for the throw.
    EXPECT_EQ(q->pfielder->eAssignment, FIELDER_ASSIGNMENT_COVER_HOME);
    // The back-up is given again after the first pass. The second pass raises the count to 2 and
    // leaves him where he is.
    Fielder_SetAssignment(p, FIELDER_ASSIGNMENT_THROW_BACKUP_HOME);
    Fielder_AssignFielders(GAME_STATE_FIELDED);
    EXPECT_EQ(p->pfielder->eAssignment, FIELDER_ASSIGNMENT_THROW_BACKUP_HOME);
    EXPECT_EQ(Fielder_fielders.iFieldedCount, 2);
}
}  // namespace

namespace
{
// Rotations on a ground ball: every fielder far from every base unless a case puts him near
// one, nobody on a last-ditch attempt, nothing fielded yet.
class FielderRotationTest : public FielderAITest
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since the loop below writes into the players it puts
        // in place.
        FielderAITest::SetUp();
        Game_game.iState = GAME_STATE_HITONGROUND;
        // The foul camera state makes the rotation code drop every assignment, so the camera is
        // set to a neutral state.
        GameCam_SetState(GAMECAM_STATE_NULL);
        Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_NULL;
        Fielder_fielders.iFieldedCount = 0;
        Fielder_fielders.boolGatherError = 0;
        Ball_ballGame.boolBunted = 0;
        tAiData.iFramesSinceHit = 30;
        tAiData.iPlayBase = BASE_FIRST;
        for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
        {
            Player_tPlayer* p = F(iRole);
            // At 100 ft from every base nobody counts as standing near one; a test that needs this
            // lowers the distance for a single fielder.
            p->fDistanceFromHome = p->fDistanceFromFirst = 100.0f;
            p->fDistanceFromSecond = p->fDistanceFromThird = 100.0f;
            for (int b = 0; b < 6; ++b)
            {
                // Equal times to every base mean no fielder has the lead of more than 20 frames
                // needed to take a covered base from another.
                p->iFramesToBase[b] = 200;
            }
            p->iLastDitchAttempt = 0;
            // Adding the role gives each fielder a different time, so there are no accidental
            // ties: the pitcher, the first role in the loop, is the quickest unless a test says
            // otherwise.
            p->iInterceptTravelTime = 300 + iRole;
            Fielder_SetAssignment(p, FIELDER_ASSIGNMENT_SET);
            p->pfielder->eLastAssignment = FIELDER_ASSIGNMENT_NULL;
        }
        // The registry is emptied after the assignments are made, so that each test starts with no
        // exclusive holder.
        FielderAI_ClearRegistry();
    }

    Player_tPlayer* F(int iRole)
    {
        return Player_applayer[iRole];
    }
};

// The registry keeps one holder per exclusive assignment. Giving it to another fielder must change
// both the registry and the previous holder, or two men would run to the same base.
TEST_F(FielderRotationTest, AnExclusiveAssignmentSendsThePreviousHolderBack)
{
    Player_tPlayer* p = F(PLAYER_ROLE_PITCHER);
    Player_tPlayer* q = F(PLAYER_ROLE_FIRSTBASE);
    FielderAI_SetExclusiveAssignment(q, FIELDER_ASSIGNMENT_COVER_FIRST);  // his last: SET
    EXPECT_EQ(FielderAI_GetAssignedFielder(FIELDER_ASSIGNMENT_COVER_FIRST), q);
    FielderAI_SetExclusiveAssignment(p, FIELDER_ASSIGNMENT_COVER_FIRST);
    EXPECT_EQ(FielderAI_GetAssignedFielder(FIELDER_ASSIGNMENT_COVER_FIRST), p);
    EXPECT_EQ(Assignment(PLAYER_ROLE_FIRSTBASE), FIELDER_ASSIGNMENT_HOLD_POSITION);
    // Moving on empties the slot he held.
    FielderAI_SetExclusiveAssignment(p, FIELDER_ASSIGNMENT_COVER_HOME);
    // A fielder gives up his old slot when he takes a new one; otherwise he would still be
    // reported as covering first while running home.
    EXPECT_EQ(FielderAI_GetAssignedFielder(FIELDER_ASSIGNMENT_COVER_FIRST), nullptr);
    EXPECT_EQ(FielderAI_GetAssignedFielder(FIELDER_ASSIGNMENT_COVER_HOME), p);
    // Asking for an assignment that was never given out answers null.
    EXPECT_EQ(FielderAI_GetAssignedFielder(FIELDER_ASSIGNMENT_NULL + 30), nullptr);
}

// One full rotation pass with the shortstop chasing, then a second pass to show the result is
// stable, then a foul bunt to show everything being dropped.
TEST_F(FielderRotationTest, TheCornersAndCatcherCoverTheirBasesAndTheRestHoldPosition)
{
    Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_SHORTSTOP;
    // With y greater than x the landing point is on the third-base side of the diamond, which
    // decides who covers second.
    Ball_PathData.tEvents[BALL_PATHEVENT_LAND].vectorBallPosition = {60.0f, 90.0f, 0.0f};
    // Met within 150 ft of first: the throw there needs no cut-off man.
    tAiData.vectorClosest = {120.0f, 120.0f, 0.0f};
    // With the shag slot held, an outfielder backs up only in his own zones.
    F(PLAYER_ROLE_CENTERFIELD)->vectorAttemptPosition = {250.0f, 250.0f, 0.0f};
    FielderAI_ChooseFielderRotations();
    EXPECT_EQ(Assignment(PLAYER_ROLE_SHORTSTOP), FIELDER_ASSIGNMENT_SELECTED);
    EXPECT_EQ(FielderAI_GetAssignedFielder(FIELDER_ASSIGNMENT_SELECTED), F(PLAYER_ROLE_SHORTSTOP));
    EXPECT_EQ(Assignment(PLAYER_ROLE_CATCHER), FIELDER_ASSIGNMENT_COVER_HOME);
    EXPECT_EQ(Assignment(PLAYER_ROLE_FIRSTBASE), FIELDER_ASSIGNMENT_COVER_FIRST);
    EXPECT_EQ(Assignment(PLAYER_ROLE_THIRDBASE), FIELDER_ASSIGNMENT_COVER_THIRD);
    // The ball lands on the third-base side: the second baseman takes second.
    EXPECT_EQ(Assignment(PLAYER_ROLE_SECONDBASE), FIELDER_ASSIGNMENT_COVER_SECOND);
    // The free fielder quickest to the ball backs the chaser up, and the outfielder nearest
    // the closest intercept point backs him up too.
    EXPECT_EQ(Assignment(PLAYER_ROLE_PITCHER), FIELDER_ASSIGNMENT_SHAG_BACKUP);
    // Two fielders hold the same back-up assignment here, so it cannot be found through a single
    // registry holder alone.
    EXPECT_EQ(Assignment(PLAYER_ROLE_CENTERFIELD), FIELDER_ASSIGNMENT_SHAG_BACKUP);
    EXPECT_EQ(Assignment(PLAYER_ROLE_LEFTFIELD), FIELDER_ASSIGNMENT_HOLD_POSITION);
    EXPECT_EQ(Assignment(PLAYER_ROLE_RIGHTFIELD), FIELDER_ASSIGNMENT_HOLD_POSITION);
    // Kept on the next pass; a bunt drops them.
    FielderAI_ChooseFielderRotations();
    EXPECT_EQ(Assignment(PLAYER_ROLE_FIRSTBASE), FIELDER_ASSIGNMENT_COVER_FIRST);
    Ball_ballGame.boolBunted = 1;
    // With nobody selected, no fielder can be given SELECTED again in the pass below, so all nine
    // must end with no assignment.
    Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_NULL;
    GameCam_SetState(GAMECAM_STATE_FOUL);
    FielderAI_ChooseFielderRotations();
    for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
    {
        // The camera on a foul: dropped, and nothing new given.
        EXPECT_EQ(Assignment(iRole), FIELDER_ASSIGNMENT_NULL) << iRole;
    }
    Ball_ballGame.boolBunted = 0;
}

// The margin is strict: exactly 20 frames sooner is not enough. It keeps two fielders with similar
// times from swapping the base back and forth.
TEST_F(FielderRotationTest, AFielderTakesACoveredBaseOverOnlyWhenMoreThan20FramesSooner)
{
    // The catcher covers home first; the pitcher's later check for home may take it over.
    for (int iSooner : {20, 21})
    {
        for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
        {
            Fielder_SetAssignment(F(iRole), FIELDER_ASSIGNMENT_SET);
        }
        // The pitcher gets 80 frames in the first round and 79 in the second, against the
        // catcher's 100.
        F(PLAYER_ROLE_CATCHER)->iFramesToBase[BASE_HOME] = 100;
        F(PLAYER_ROLE_PITCHER)->iFramesToBase[BASE_HOME] = 100 - iSooner;
        // The centre fielder is the chaser, so both the catcher and the pitcher are free to cover
        // home.
        Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_CENTERFIELD;
        FielderAI_ChooseFielderRotations();
        const bool bTaken = iSooner > 20;
        EXPECT_EQ(FielderAI_GetAssignedFielder(FIELDER_ASSIGNMENT_COVER_HOME),
                  F(bTaken ? PLAYER_ROLE_PITCHER : PLAYER_ROLE_CATCHER))
            << iSooner;
        EXPECT_EQ(Assignment(PLAYER_ROLE_CATCHER),
                  bTaken ? FIELDER_ASSIGNMENT_HOLD_POSITION : FIELDER_ASSIGNMENT_COVER_HOME)
            << iSooner;
    }
}

// A fielder who already has the ball close to two bases is registered as covering first as well as
// being the selected man, and the usual cover checks must not hand first to anyone else.
TEST_F(FielderRotationTest, ASelectedBallHolderOnFirstAndSecondTakesFirstAndTheChecksLeaveItAlone)
{
    Player_tPlayer* p = F(PLAYER_ROLE_SECONDBASE);
    Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_SECONDBASE;
    Game_game.iState = GAME_STATE_FIELDED;
    Fielder_fielders.iFieldedCount = 1;
    p->fDistanceFromFirst = 8.0f;
    p->fDistanceFromSecond = 9.0f;
    // The first baseman is 190 frames sooner to first than the holder, far beyond the 20 that
    // normally win a base, so only the exception for the ball holder keeps him off it.
    F(PLAYER_ROLE_FIRSTBASE)->iFramesToBase[BASE_FIRST] = 10;
    Ball_ballGame.eState = BALL_STATE_HELD;
    Ball_ballGame.pplayer = p;
    FielderAI_ChooseFielderRotations();
    // The fielder's own assignment stays SELECTED while the registry lists him under both SELECTED
    // and COVER_FIRST; the two views differ on purpose here.
    EXPECT_EQ(Assignment(PLAYER_ROLE_SECONDBASE), FIELDER_ASSIGNMENT_SELECTED);
    EXPECT_EQ(FielderAI_GetAssignedFielder(FIELDER_ASSIGNMENT_COVER_FIRST), p);
    EXPECT_EQ(FielderAI_GetAssignedFielder(FIELDER_ASSIGNMENT_SELECTED), p);
    EXPECT_NE(Assignment(PLAYER_ROLE_FIRSTBASE), FIELDER_ASSIGNMENT_COVER_FIRST);
    // The ball is global, so its pointer to this test's player is cleared before the players go.
    Ball_ballGame.pplayer = nullptr;
    Ball_ballGame.eState = BALL_STATE_NULL;
}

// Travel times are scaled by role before they are compared. The three arguments vary the search:
// the first leaves out the selected fielder and the second leaves out those on a last-ditch
// attempt.
TEST_F(FielderRotationTest, TheBestShaggerHasTheBestWeightedTimeAndEarlierRolesWinTies)
{
    Ball_ballGame.fHitSpeed = 100.0f;
    Ball_ballGame.boolBunted = 0;
    Ball_ballGame.boolHitBallTouchedWhileFair = 0;
    Ball_ballGame.vectorVelocity = {10.0f, 10.0f, 0.0f};
    Ball_PathData.tEvents[BALL_PATHEVENT_LAND].iValid = 1;
    Ball_PathData.tEvents[BALL_PATHEVENT_LAND].vectorBallPosition = {100.0f, 100.0f, 0.0f};
    // The shortstop's 0.79 makes 120 frames 94; the second baseman's 0.84 makes 112 frames 94.
    F(PLAYER_ROLE_SHORTSTOP)->iInterceptTravelTime = 120;
    F(PLAYER_ROLE_SECONDBASE)->iInterceptTravelTime = 112;
    F(PLAYER_ROLE_CENTERFIELD)->iInterceptTravelTime = 95;
    // 120 x 0.79 = 94.8 and 112 x 0.84 = 94.08 both cut down to 94. The tie goes to the second
    // baseman, the earlier role, and the centre fielder's 95 just misses.
    EXPECT_EQ(FielderAI_ReturnBestShagger(0, 0, 0), PLAYER_ROLE_SECONDBASE);
    // Excluding the selected one, with no factors: the centre fielder.
    Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_SECONDBASE;
    // On raw times the centre fielder's 95 beats the shortstop's 120. With the factors still
    // applied, the shortstop's 94 would have been ahead of it.
    EXPECT_EQ(FielderAI_ReturnBestShagger(1, 0, 0), PLAYER_ROLE_CENTERFIELD);
    // A last ditcher is left out when asked.
    F(PLAYER_ROLE_CENTERFIELD)->iLastDitchAttempt = 1;
    F(PLAYER_ROLE_CENTERFIELD)->iAttemptTravelTime = 50;
    EXPECT_EQ(FielderAI_ReturnBestShagger(1, 0, 0), PLAYER_ROLE_CENTERFIELD);
    // With the second baseman selected and the centre fielder on a last-ditch attempt, the
    // shortstop's 120 is the best left; the others are still at 300 or more.
    EXPECT_EQ(FielderAI_ReturnBestShagger(1, 1, 0), PLAYER_ROLE_SHORTSTOP);
    F(PLAYER_ROLE_CENTERFIELD)->iLastDitchAttempt = 0;
}

// A pop-up near the mound, 150 frames from landing: the pitcher, however quick to it, takes it
// only when no other fielder gets there 10 frames before it lands.
TEST_F(FielderRotationTest, APopUpOthersCanReachIsNotThePitchers)
{
    Game_game.iState = GAME_STATE_HITINAIR;
    Ball_ballGame.fHitSpeed = 60.0f;
    Ball_ballGame.vectorVelocity = {2.0f, 2.0f, 60.0f};
    // Counting from frame 0 with landing at frame 150, a fielder is in time if he arrives by frame
    // 140.
    Ball_PathData.iCurrentFrame = 0;
    Ball_PathData.tEvents[BALL_PATHEVENT_LAND].iValid = 1;
    Ball_PathData.tEvents[BALL_PATHEVENT_LAND].iFrame = 150;
    Ball_PathData.tEvents[BALL_PATHEVENT_LAND].vectorBallPosition = {50.0f, 50.0f, 0.0f};
    tAiData.iFramesTillClosestTravel = 50;
    // The pitcher is quickest in every case, so whenever another fielder is chosen it is the
    // pop-up rule that passed him over.
    F(PLAYER_ROLE_PITCHER)->iInterceptTravelTime = 50;
    const struct
    {
        const char* pszName;
        int iFirstBase, iShortstop;  // their travel times
        int iExpected;
    } acases[] = {
        {"two infielders in time: the quicker", 130, 100, PLAYER_ROLE_SHORTSTOP},
        {"one infielder in time", 130, 145, PLAYER_ROLE_FIRSTBASE},
        {"nobody else in time", 145, 160, PLAYER_ROLE_PITCHER},
    };
    // At 130 and 100 frames both infielders make the limit of 140 and the quicker wins; at 130 and
    // 145 only the first baseman does; at 145 and 160 neither does, so the ball falls to the
    // pitcher.
    for (const auto& c : acases)
    {
        SCOPED_TRACE(c.pszName);
        F(PLAYER_ROLE_FIRSTBASE)->iInterceptTravelTime = c.iFirstBase;
        F(PLAYER_ROLE_SHORTSTOP)->iInterceptTravelTime = c.iShortstop;
        EXPECT_EQ(FielderAI_ReturnBestShagger(0, 0, 0), c.iExpected);
    }
    // On the ground the quickest man is still the pitcher.
    Game_game.iState = GAME_STATE_HITONGROUND;
    // The times are unchanged from the last case; only the state differs, so a ground ball goes by
    // time alone.
    EXPECT_EQ(FielderAI_ReturnBestShagger(0, 0, 0), PLAYER_ROLE_PITCHER);
    Ball_PathData.tEvents[BALL_PATHEVENT_LAND].iValid = 0;
}
}  // namespace

namespace
{
// Checks when the automatic choice may replace the selected fielder: an infielder gives way to a
// quicker outfielder but not to another infielder, and an outfielder gives way to nobody.
TEST_F(FielderRotationTest, TheAutomaticChoiceKeepsOutfieldersAndLetsInfieldersYieldOnlyToThem)
{
    Game_game.iState = GAME_STATE_HITINAIR;
    Ball_ballGame.fHitSpeed = 100.0f;
    Ball_ballGame.vectorVelocity = {10.0f, 10.0f, 0.0f};
    Ball_PathData.tEvents[BALL_PATHEVENT_LAND].iValid = 1;
    Ball_PathData.tEvents[BALL_PATHEVENT_LAND].vectorBallPosition = {250.0f, 250.0f, 0.0f};
    Ball_PathData.tEvents[BALL_PATHEVENT_APEX].iValid = 1;
    Ball_PathData.tEvents[BALL_PATHEVENT_APEX].vectorBallPosition = {120.0f, 120.0f, 80.0f};
    tAiData.iRoleClosest = PLAYER_ROLE_CENTERFIELD;
    tAiData.iFramesTillClosestTravel = 9999;
    // selected, the quickest fielder -> selected after the choice
    const int cases[][3] = {
        {PLAYER_ROLE_NULL, PLAYER_ROLE_CENTERFIELD, PLAYER_ROLE_CENTERFIELD},
        {PLAYER_ROLE_SHORTSTOP, PLAYER_ROLE_CENTERFIELD, PLAYER_ROLE_CENTERFIELD},
        {PLAYER_ROLE_SHORTSTOP, PLAYER_ROLE_SECONDBASE, PLAYER_ROLE_SHORTSTOP},
        {PLAYER_ROLE_LEFTFIELD, PLAYER_ROLE_CENTERFIELD, PLAYER_ROLE_LEFTFIELD},
        {PLAYER_ROLE_LEFTFIELD, PLAYER_ROLE_SHORTSTOP, PLAYER_ROLE_LEFTFIELD},
    };
    for (const auto& c : cases)
    {
        Fielder_SetSelectedFielder(&Fielder_fielders, c[0]);
        // The timer is set after the selection and past the 300 frames for which a fresh selection
        // is protected, so the cases test the role rules and not the waiting time.
        Fielder_fielders.iSelectedFielderTimer = 400;
        // Clearing the flag makes the selection count as the computer's own, not one the user
        // made.
        Fielder_fielders.boolUserChangedSelectedFielder = 0;
        for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
        {
            // One fielder is far ahead, 100 frames against 500, so the weighting by role cannot
            // change who is quickest.
            F(iRole)->iInterceptTravelTime = iRole == c[1] ? 100 : 500;
            F(iRole)->pfielder->boolCatch = 0;
        }
        FielderAI_SelectBestFielder();
        EXPECT_EQ(Fielder_fielders.iSelectedFielderRole, c[2]) << c[0] << " " << c[1];
    }
    // A fresh selection is kept for 300 frames on a fly.
    Fielder_SetSelectedFielder(&Fielder_fielders, PLAYER_ROLE_SHORTSTOP);
    // A timer of 0 puts the selection inside its protected period, so the shortstop keeps the ball
    // although an outfielder can get there in 100 frames.
    Fielder_fielders.iSelectedFielderTimer = 0;
    F(PLAYER_ROLE_CENTERFIELD)->iInterceptTravelTime = 100;
    FielderAI_SelectBestFielder();
    EXPECT_EQ(Fielder_fielders.iSelectedFielderRole, PLAYER_ROLE_SHORTSTOP);
}
}  // namespace

namespace
{
// A fixture path: a ball rolling from home toward second base at 90 ft/s (1.5 ft a frame), 600
// frames long, with no events.
class FielderInterceptTest : public FielderAITest
{
protected:
    void SetUp() override
    {
        FielderAITest::SetUp();
        Fielder_fielders.eInfieldAlignment = FIELDER_INFIELDALIGNMENT_NORMAL;
        Fielder_fielders.eOutfieldAlignment = FIELDER_OUTFIELDALIGNMENT_NORMAL;
        for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
        {
            Fielder_SetAssignment(Player_applayer[iRole], FIELDER_ASSIGNMENT_SET);
            Vector3_tVector at = {};
            // Fielders start from their normal alignment spots, so the intercepts depend on known
            // distances and not on where an earlier test left them.
            Fielder_GetFielderPositionByRole(iRole, &at);
            at.fZ = 0.0f;
            Char_InitPosition(Player_applayer[iRole]->pcharacter, &at);
            Player_applayer[iRole]->iBadDive = 0;
        }
        // Clearing the whole path also marks every event invalid, so no landing or apex from
        // another test can affect the intercepts.
        Ball_PathData = {};
        Ball_PathData.iValidFrames = 600;
        for (int i = 0; i < 600; ++i)
        {
            // The 1.5 ft a frame is measured along the diagonal, so each axis gets it divided by
            // the square root of 2. At frame 100 the ball is 150 ft out, at about (106.07,
            // 106.07).
            const float d = 1.5f * static_cast<float>(i) / std::sqrt(2.0f);
            Ball_PathData.atFrameData[i].vectorPosition = {d, d, 0.0f};
        }
        // The ball must be loose: a held ball makes its holder closest without looking at the
        // path.
        Ball_ballGame.eState = BALL_STATE_NULL;
        Ball_ballGame.pplayer = nullptr;
        Ball_ballGame.fSpeed = 90.0f;
        Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_NULL;
    }
};

// Checks each fielder's intercept from both sides: he can reach the point in time, and could not
// have reached a slightly earlier one. The summary values are then compared with the best of the
// nine.
TEST_F(FielderInterceptTest, EveryFielderGetsTheEarliestPathPointHeReachesAndTheQuickestIsClosest)
{
    FielderAI_CalcClosestFielders();
    // The pitcher stands on the path: he meets it first, at a point of the path he reaches in
    // time.
    EXPECT_EQ(tAiData.iRoleClosest, PLAYER_ROLE_PITCHER);
    int iQuickest = 9999;
    for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
    {
        const Player_tPlayer* p = Player_applayer[iRole];
        // The search starts 20 frames along the path, so even a fielder standing on it gets no
        // earlier intercept.
        EXPECT_GE(p->iInterceptTime, 20) << iRole;  // never inside the first 20 frames
        // Those near the path reach it in time; the others chase a ball that outruns them.
        const bool bNearPath = iRole == PLAYER_ROLE_PITCHER || iRole == PLAYER_ROLE_SECONDBASE ||
                               iRole == PLAYER_ROLE_SHORTSTOP || iRole == PLAYER_ROLE_CENTERFIELD;
        if (!bNearPath)
        {
            // A travel time above the intercept time is how the result says that the fielder will
            // be late. He still gets an intercept, so callers have to compare the two values.
            EXPECT_GT(p->iInterceptTravelTime, p->iInterceptTime) << iRole;
            continue;
        }
        EXPECT_LE(p->iInterceptTravelTime, p->iInterceptTime) << iRole;
        // Every point of this path has equal x and y, so equal coordinates show that the intercept
        // was taken from the path.
        EXPECT_NEAR(p->vectorInterceptPosition.fX, p->vectorInterceptPosition.fY, 0.01f) << iRole;
        // One frame earlier would be too soon for him.
        Vector3_tVector before = {};
        // The probe is the ball's place two frames before the intercept, and the travel time to it
        // must exceed that earlier frame number.
        Ball_GetFuturePosition(&before, p->iInterceptTime - 2);
        Player_tPlayer* q = Player_applayer[iRole];
        EXPECT_GT(AI_Query_Catch_Time(q, PLAYER_URGENCY_HIGH, &q->pcharacter->vectorPosition,
                                      &before, 1.0f, iRole <= PLAYER_ROLE_SHORTSTOP ? 5.0f : 2.5f),
                  p->iInterceptTime - 2)
            << iRole;
        EXPECT_GE(p->iInterceptTime, tAiData.iFramesTillClosestIntercept) << iRole;
    }
    for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
    {
        // The minimum is taken over all nine, including those who will be late, because the
        // closest travel time is not limited to fielders who arrive in time.
        iQuickest = std::min(iQuickest, Player_applayer[iRole]->iInterceptTravelTime);
    }
    EXPECT_EQ(tAiData.iFramesTillClosestTravel, iQuickest);
    // With nobody selected, the selected intercept is the closest one.
    EXPECT_EQ(tAiData.iFramesTillSelectedIntercept, tAiData.iFramesTillClosestIntercept);

    // A selected fielder's own intercept is reported; a bad dive marks a last-ditch attempt.
    Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_CENTERFIELD;
    // The dive flag is set before the second calculation, which is what turns it into a last-ditch
    // attempt.
    Player_applayer[PLAYER_ROLE_LEFTFIELD]->iBadDive = 1;
    FielderAI_CalcClosestFielders();
    EXPECT_EQ(tAiData.iFramesTillSelectedIntercept,
              Player_applayer[PLAYER_ROLE_CENTERFIELD]->iInterceptTime);
    EXPECT_EQ(Player_applayer[PLAYER_ROLE_LEFTFIELD]->iLastDitchAttempt, 1);
}

// A held ball bypasses the path search: both closest times are 0 and the role is the holder's,
// even though the fixture's rolling path is still loaded.
TEST_F(FielderInterceptTest, AHeldBallMakesItsHolderClosestAtOnce)
{
    Ball_ballGame.eState = BALL_STATE_HELD;
    Ball_ballGame.pplayer = Player_applayer[PLAYER_ROLE_SHORTSTOP];
    FielderAI_CalcClosestFielders();
    EXPECT_EQ(tAiData.iRoleClosest, PLAYER_ROLE_SHORTSTOP);
    EXPECT_EQ(tAiData.iFramesTillClosestIntercept, 0);
    EXPECT_EQ(tAiData.iFramesTillClosestTravel, 0);
    Ball_ballGame.eState = BALL_STATE_NULL;
    Ball_ballGame.pplayer = nullptr;
}

// When no path point can be reached in time, the search must still end with usable values: an
// intercept inside the valid frames and the true, longer travel time.
TEST_F(FielderInterceptTest, AnUnreachablePathGivesTheLastProbeAndItsTravelTime)
{
    // A ball far beyond everyone, gone in a short window: nobody reaches it in time.
    Ball_PathData.iValidFrames = 40;
    // Only the first 40 frames are overwritten. The rest still hold the rolling ball, which
    // fielders could reach, so the search has to stop at the valid frame count.
    for (int i = 0; i < 40; ++i)
    {
        Ball_PathData.atFrameData[i].vectorPosition = {600.0f + i, 600.0f + i, 0.0f};
    }
    FielderAI_CalcClosestFielders();
    const Player_tPlayer* p = Player_applayer[PLAYER_ROLE_CENTERFIELD];
    EXPECT_GT(p->iInterceptTravelTime, p->iInterceptTime);
    EXPECT_LE(p->iInterceptTime, 40);
    // Being too late is not by itself a last-ditch attempt; that follows the bad-dive flag, which
    // the set-up cleared.
    EXPECT_EQ(p->iLastDitchAttempt, 0);
}
}  // namespace
