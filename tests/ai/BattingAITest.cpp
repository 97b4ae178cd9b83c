// The computer batter in a started game: zones and position modifiers, the swing decision over
// the sample profiles against the computer's own pitches, the release (pitch-outs, check
// swings, the history), guesses, the swing's timing and target, bunts and mound charges, and
// the profile file's refusals.

#include <cmath>
#include <cstring>
#include <vector>

#include "src/ai/AI.h"
#include "src/ai/BattingAI.h"
#include "src/ai/PitchingAI.h"
#include "src/core/main/Rand.h"
#include "src/game/Batter.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsDB.h"
#include "tests/game/TeamTestKit.h"
#include "tools/mkdisc/ai/BatProfiles.h"
#include "tools/mkdisc/ai/PitchProfiles.h"
#include "tools/mkdisc/league/League.h"

namespace
{
// Fixture over a started game with both profile tables adopted and the option sliders at 50, so a
// test changes just the setting it is about. Tests either ask one decision directly (_ShouldSwing,
// _GuessPitch) or run a pitch through BatAI_PitchIsThrown and BatAI_Update. The results are read
// from the globals _battingAIInfo and Ai_ManagerData, which is why SetUp resets them and TearDown
// drops scripts and tables.
class BattingAITest : public TeamTest
{
protected:
    void SetUp() override
    {
        TeamTest::SetUp();
        // Held in static members, not locals, so the bytes given to the adopt calls stay valid
        // through the whole test.
        s_bat = MkAi_BatProfileFile();
        s_pitch = MkAi_PitchProfileFile();
        // A fatal failure here makes GoogleTest skip the test body, so no test runs against a
        // missing table.
        ASSERT_EQ(BattingAI_AdoptProfiles(s_bat.data(), static_cast<uint32_t>(s_bat.size()),
                                          BATTINGAI_FILE_NAME),
                  1);
        ASSERT_EQ(PitchingAI_AdoptProfiles(s_pitch.data(), static_cast<uint32_t>(s_pitch.size()),
                                           PITCHINGAI_FILE_NAME),
                  1);
        Game_tOptions* o = Game_game.poptions;
        o->iThrowStrikes = o->iPitchAbility = o->iSwingStrikes = o->iTakeBalls = 50;
        o->iBattingAvg = 50;
        Ai_ManagerData = Ai_tManagerData{};
        BatAI_Init();
        // Set after BatAI_Init so the value does not depend on what the reset leaves. It is the
        // index into tPitchHistory that the history checks read back.
        _battingAIInfo.iSideAtBat = Team_Side(Team_pteamOffense);
        Game_game.iBalls = Game_game.iStrikes = Game_game.iOuts = 0;
    }
    void TearDown() override
    {
        // Scripts are arrays local to the test bodies, so the generator must let go of them before
        // another test rolls.
        Rand_SetScript(nullptr, 0);
        BattingAI_AdoptProfiles(nullptr, 0, "none");
        _pitchProfilesGuru = PitchingAI_tGuru{};
        TeamTest::TearDown();
    }
    static std::vector<uint8_t> s_bat, s_pitch;
};
std::vector<uint8_t> BattingAITest::s_bat, BattingAITest::s_pitch;

// Zones are numbered row by row from the top: 0 to 2 high, 3 to 5 middle, 6 to 8 low. The middle
// band includes 0.45 itself, so (0.45, 0.45) is zone 4 while (0.46, 0) moves one column right to
// zone 5. Points beyond the strike zone still belong to the nearest outer zone, as (-1.5, -1.5)
// does to zone 6.
TEST_F(BattingAITest, ZonesSplitAtTheBandAndModifiersFallOutward)
{
    const struct
    {
        float x, y;
        int iZone;
    } acase[] = {
        {0.0f, 0.0f, 4},  {0.45f, 0.45f, 4}, {0.46f, 0.0f, 5}, {-0.46f, 0.0f, 3}, {0.0f, 0.9f, 1},
        {0.0f, -0.9f, 7}, {-0.9f, 0.9f, 0},  {0.9f, -0.9f, 8}, {-1.5f, -1.5f, 6}, {0.9f, 0.9f, 2},
    };
    for (const auto& c : acase)
    {
        const Vector2_structVector v = {c.x, c.y};
        EXPECT_EQ(_GetZoneofPitch(&v), c.iZone) << c.x << "," << c.y;
    }
    // The inner edge of a band gives the full bonus, the outer edge none.
    const Vector2_structVector middle = {0.0f, 0.0f}, corner = {0.45f, 0.45f},
                               cornerOut = {1.0f, 1.0f}, side = {1.6f, 0.0f};
    // The zone is an argument and is not worked out from the point: (0.45, 0.45) counts as zone 4
    // in the table above, yet is measured here as part of zone 8 to reach the inner edge of that
    // band. The last argument is 1 for the points inside the strike zone and 0 for those outside.
    EXPECT_EQ(_GetIntraZonePosMod(&middle, 4, 1), 5);
    EXPECT_EQ(_GetIntraZonePosMod(&corner, 8, 1), 15);
    EXPECT_EQ(_GetIntraZonePosMod(&cornerOut, 8, 1), 0);
    EXPECT_EQ(_GetIntraZonePosMod(&side, 5, 0), 0);
    const Vector2_structVector far = {2.2f, 0.0f};
    // For a ball the modifier reaches zero at 1.6 and turns into a penalty further out, here at
    // 2.2.
    EXPECT_LT(_GetIntraZonePosMod(&far, 5, 0), 0);
    // One unit is half the strike zone, so 1.0 is its edge and 2.2 is well outside.
    EXPECT_FLOAT_EQ(_GetStrikeUnit(&far), 2.2f);
}

// Measures swing rates over 10,000 pitches and holds them to broad bands. The fixed seed makes the
// run repeatable, but a change in how many random numbers a decision draws shifts the sequence and
// so moves the rates a little.
TEST_F(BattingAITest, SampleBattersAgainstTheComputersPitches)
{
    const MkLeague_tLeague league = MkLeague_Generate(MKLEAGUE_DEFAULT_SEED);
    // The lists hold pointers into the league, so it has to outlive them. Position 1 marks a
    // pitcher.
    std::vector<const Stats_tDBForm*> hitters, pitchers;
    for (const Stats_tDBForm& p : league.aPlayers)
    {
        (p.s8GEN_POSITION == 1 ? pitchers : hitters).push_back(&p);
    }
    Player_tPlayer* ppitcher = Player_applayer[PLAYER_ROLE_PITCHER];
    Stats_tDBForm* pSavedPitcher = ppitcher->pstats;
    Rand_srand(11);
    // Swings / pitches: strikes, balls, 3-0, two strikes, 0-0.
    int anSwing[5] = {}, anAll[5] = {};
    for (int i = 0; i < 10000; ++i)
    {
        // pstats needs a writable record and the league is const, so a copy is used. The copy dies
        // with each pass, which is why the saved pointer is put back right after the loop.
        Stats_tDBForm pitcher = *pitchers[static_cast<size_t>(i) % 300];
        ppitcher->pstats = &pitcher;
        Pitcher_SetPitchAbilities(&Team_pteamDefense->pitcher, &pitcher);
        // The two lines walk through all twelve counts every twelve passes; pass 11 gives 3-2.
        // Because 300 is a multiple of 12, a given pitcher meets the same count each time his turn
        // comes, while the hitters meet several.
        Game_game.iBalls = (i / 3) % 4;
        Game_game.iStrikes = i % 3;
        _battingAIInfo.pPlayerAtBat =
            const_cast<Stats_tDBForm*>(hitters[static_cast<size_t>(i) % 400]);
        PitchingAI_SelectPitch();
        const Vector3_tVector& t = Team_pteamDefense->pitcher.vectorFakeTarget;
        const Batter_tBatter* b = Player_applayer[PLAYER_ROLE_BATTER]->pbatter;
        // Turns the aimed point back into strike-zone units. The plate lies diagonally to the
        // field axes, so a sideways move raises fX and lowers fY by the same amount, and the
        // difference is divided by twice 0.7071 times the half plate. Height is measured from the
        // middle of the zone, giving 1 at its top and -1 at its bottom.
        const Vector2_structVector loc = {
            (t.fX - t.fY) / (2.0f * 0.7071f * 0.7083333f),
            (t.fZ - (b->fStrikeZoneTop + b->fStrikeZoneBottom) / 2.0f) /
                ((b->fStrikeZoneTop - b->fStrikeZoneBottom) / 2.0f)};
        const float fUnit = _GetStrikeUnit(&loc);
        // Asked directly because BatAI_PitchIsThrown also sets bSwing for check swings, which
        // would count some taken pitches as swings.
        const int bSwing = _ShouldSwing(&loc, fUnit);
        // The groups overlap: a strike at 3-0 is added to groups 0 and 2, a ball at 0-0 to groups
        // 1 and 4.
        auto add = [&](int k)
        {
            anSwing[k] += bSwing;
            ++anAll[k];
        };
        // The dividing line is 1.1, so a pitch just off the edge is still grouped with the
        // strikes.
        add(fUnit <= 1.1f ? 0 : 1);
        if (Game_game.iBalls == 3 && Game_game.iStrikes == 0)
            add(2);
        if (Game_game.iStrikes == 2)
            add(3);
        if (Game_game.iBalls == 0 && Game_game.iStrikes == 0)
            add(4);
    }
    ppitcher->pstats = pSavedPitcher;
    auto pct = [&](int k) { return 100.0f * anSwing[k] / anAll[k]; };
    EXPECT_GE(pct(0), 60.0f);
    EXPECT_LE(pct(0), 75.0f);
    EXPECT_GE(pct(1), 20.0f);
    EXPECT_LE(pct(1), 35.0f);
    EXPECT_LT(pct(2), 20.0f);
    EXPECT_GT(pct(3), 60.0f);
    EXPECT_GE(pct(4), 23.0f);
    EXPECT_LE(pct(4), 43.0f);
}

TEST_F(BattingAITest, TakeBallsAtZeroSwingsAtEveryBallAndNoTableTakesEverything)
{
    Game_game.poptions->iTakeBalls = 0;
    const Vector2_structVector ball = {1.5f, -1.4f};
    for (int i = 0; i < 50; ++i)
    {
        ASSERT_EQ(_ShouldSwing(&ball, _GetStrikeUnit(&ball)), 1);
    }
    // Eleven bytes is one short of the header. The refusal also drops the table adopted in SetUp,
    // so even a pitch down the middle is taken, and iTakeBalls at 0 does not bring the swing back.
    BattingAI_AdoptProfiles(s_bat.data(), 11, BATTINGAI_FILE_NAME);
    const Vector2_structVector middle = {0.0f, 0.0f};
    for (int i = 0; i < 50; ++i)
    {
        ASSERT_EQ(_ShouldSwing(&middle, 0.0f), 0);
        ASSERT_EQ(_ShouldSwing(&ball, _GetStrikeUnit(&ball)), 0);
    }
}

TEST_F(BattingAITest, ShortFilesAreRefusedNamingThem)
{
    std::vector<uint8_t> file = s_bat;
    // A file is a 12-byte header, with the record count at byte 8, followed by 44 bytes per
    // record. The last count is chosen for its overflow: 0x80000000 times 44 wraps to 0 in 32
    // bits, so a check done in that width would accept it.
    const struct
    {
        uint32_t uiSize, uiCount;
        int iResult;
    } acase[] = {{0, 0, 0},
                 {11, 0, 0},
                 {12 + 44 * 2, 3, 0},
                 {12 + 44 * 3, 3, 1},
                 {12 + 44 * 3, 0x80000000u, 0}};
    for (const auto& c : acase)
    {
        std::memcpy(file.data() + 8, &c.uiCount, 4);
        testing::internal::CaptureStdout();
        EXPECT_EQ(BattingAI_AdoptProfiles(file.data(), c.uiSize, "BATTINGPROFILES.BIN"), c.iResult);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.find("BATTINGPROFILES.BIN") != std::string::npos, c.iResult == 0) << out;
        // A refusal leaves no profiles, even when it follows a success as the last case does.
        EXPECT_EQ(BattingAI_GetNumProfiles(), c.iResult ? 3 : 0);
    }
}

TEST_F(BattingAITest, PitchOutIsNeitherSwungAtNorRecorded)
{
    // At 0 the batter swings at balls, so the missing swing below can come just from the
    // pitch-out.
    Game_game.poptions->iTakeBalls = 0;
    Team_pteamDefense->pitcher.boolPitchOut = 1;
    Vector2_structVector loc = {1.6f, 0.0f}, cursor = {0.0f, 0.0f};
    BatAI_PitchIsThrown(90.0f, PITCHER_PITCHTYPE_FASTBALL, &cursor, &loc, 30);
    EXPECT_EQ(_battingAIInfo.bSwing, 0);
    EXPECT_EQ(_battingAIInfo.iState, _kBAIState_Off);
    EXPECT_EQ(_battingAIInfo.tPitchHistory[_battingAIInfo.iSideAtBat].iPitchesThrown, 0);
    Team_pteamDefense->pitcher.boolPitchOut = 0;
    BatAI_PitchIsThrown(90.0f, PITCHER_PITCHTYPE_SLIDER, &cursor, &loc, 30);
    // The follow counters show the starting state: the first recorded pitch counts as coming after
    // a fastball in zone 4. The pitch-out went to zone 5, so it has not become the previous pitch.
    const _tPitchHistory& h = _battingAIInfo.tPitchHistory[_battingAIInfo.iSideAtBat];
    EXPECT_EQ(h.iPitchesThrown, 1);
    EXPECT_EQ(h.iTypes[PITCHER_PITCHTYPE_SLIDER], 1);
    EXPECT_EQ(h.iZones[5], 1);
    EXPECT_EQ(h.i1stPitches, 1);
    EXPECT_EQ(h.iFollowTypes[PITCHER_PITCHTYPE_FASTBALL][PITCHER_PITCHTYPE_SLIDER], 1);
    EXPECT_EQ(h.iFollowZones[4][5], 1);
    EXPECT_EQ(h.eLastPitchType, PITCHER_PITCHTYPE_SLIDER);
    // A type or zone outside 0..8 is not recorded.
    _RecordPitchHistory(9, 4);
    _RecordPitchHistory(0, -1);
    EXPECT_EQ(h.iPitchesThrown, 1);
}

TEST_F(BattingAITest, TakenPitchesCheckSwingAndStopThreeFramesIn)
{
    // No table: every pitch is taken, then a roll of 6 makes it a check swing.
    BattingAI_AdoptProfiles(nullptr, 0, "none");
    Vector2_structVector loc = {0.2f, 0.1f}, cursor = {};
    for (int iRoll : {6, 7})
    {
        BatAI_Init();
        Ai_ManagerData.bCheckSwing = 0;
        // The first value is the check-swing roll, since taking a pitch without a table uses none.
        // The zeros serve the rolls after it.
        std::vector<int> script(200, 0);
        script[0] = iRoll;
        Rand_SetScript(script.data(), static_cast<int>(script.size()));
        BatAI_PitchIsThrown(90.0f, PITCHER_PITCHTYPE_FASTBALL, &cursor, &loc, 30);
        Rand_SetScript(nullptr, 0);
        ASSERT_EQ(_battingAIInfo.bSwing, iRoll < 7 ? 1 : 0);
        if (iRoll >= 7)
        {
            continue;
        }
        EXPECT_EQ(Ai_ManagerData.bCheckSwing, 1);
        EXPECT_FLOAT_EQ(_battingAIInfo.vSwingTarget.fX, 0.2f);
        std::vector<int> aCommands;
        for (int f = 0; f < 40; ++f)
        {
            // Cleared before each update so that a command found afterwards was given in that very
            // frame.
            Team_pteamOffense->command.eCommand = TEAM_COMMAND_NULL;
            BatAI_Update();
            aCommands.push_back(Team_pteamOffense->command.eCommand);
        }
        int iSwing = -1, iCheck = -1;
        for (int f = 0; f < 40; ++f)
        {
            if (aCommands[f] == TEAM_COMMAND_SWING && iSwing < 0)
                iSwing = f;
            if (aCommands[f] == TEAM_COMMAND_CHECKSWING && iCheck < 0)
                iCheck = f;
        }
        // Without this guard a swing that never came, at -1, would be compared as if the check
        // were due in frame 2.
        ASSERT_GE(iSwing, 0);
        EXPECT_EQ(iCheck, iSwing + 3);
    }
}

TEST_F(BattingAITest, GuessesUseLikelihoodsUntilFivePitchesThenTheHistory)
{
    Pitcher_tPitcher& p = Team_pteamDefense->pitcher;
    for (Pitcher_tPitchAbility& a : p.aability)
        a = Pitcher_tPitchAbility{};
    // The last value is the likelihood. With the fastball at 0 and the curve at 1, the guess is
    // certain while the history is too short to use.
    p.aability[PITCHER_PITCHTYPE_FASTBALL] = {1, 90.0f, 0.5f, 0.5f, 0.0f};
    p.aability[PITCHER_PITCHTYPE_CURVEBALL] = {1, 75.0f, 0.5f, 0.5f, 1.0f};
    Vector2_structVector g;
    for (int i = 0; i < 30; ++i)
    {
        ASSERT_EQ(_GuessPitch(&g), PITCHER_PITCHTYPE_CURVEBALL);
        ASSERT_LE(std::fabs(g.fX), 1.0f);
        ASSERT_LE(std::fabs(g.fY), 1.0f);
    }
    // Five fastballs low and away seen: fastballs are guessed there.
    Game_game.iBalls = 1;
    // Zone 8 is the low right corner, hence the limits of 0.45 and -0.45 below. The fastball's
    // likelihood is still 0, so guessing it proves the history has taken over.
    for (int i = 0; i < 5; ++i)
        _RecordPitchHistory(PITCHER_PITCHTYPE_FASTBALL, 8);
    for (int i = 0; i < 30; ++i)
    {
        ASSERT_EQ(_GuessPitch(&g), PITCHER_PITCHTYPE_FASTBALL);
        ASSERT_GE(g.fX, 0.45f);
        ASSERT_LE(g.fY, -0.45f);
    }
}

TEST_F(BattingAITest, SwingTimingAndPullBack)
{
    Pitcher_tPitcher& p = Team_pteamDefense->pitcher;
    Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    const int8_t iPosition = pbatter->pstats->s8GEN_POSITION;
    Game_game.poptions->iTakeBalls = 0;  // swing at the far ball
    // Only fastballs of 90 mph; a batter with no contact to spend on correcting his guess.
    for (Pitcher_tPitchAbility& a : p.aability)
        a = Pitcher_tPitchAbility{};
    p.aability[PITCHER_PITCHTYPE_FASTBALL] = {1, 90.0f, 0.5f, 0.5f, 1.0f};
    pbatter->pbatter->attributesVsRightHandedPitcher.fContact = 0.0f;
    pbatter->pbatter->attributesVsLeftHandedPitcher.fContact = 0.0f;
    const Vector2_structVector far = {2.5f, 2.5f};
    // The far target shows how a poor guess is pulled back: an ordinary batter's swing ends within
    // 1.5 units of the ball, while a pitcher at bat (position 1) can miss by more.
    for (int bPitcher : {0, 1})
    {
        pbatter->pstats->s8GEN_POSITION = bPitcher ? 1 : 3;
        float fMaxNonPitcher = 0.0f;
        for (int i = 0; i < 200; ++i)
        {
            Vector2_structVector loc = far, cursor = {};
            BatAI_PitchIsThrown(90.0f, PITCHER_PITCHTYPE_FASTBALL, &cursor, &loc, 40);
            // Check swings aim at the ball itself and would tell nothing about the miss. The flag
            // is cleared by hand so one of them does not cause later full swings to be skipped.
            if (!_battingAIInfo.bSwing || Ai_ManagerData.bCheckSwing)
            {
                Ai_ManagerData.bCheckSwing = 0;
                continue;
            }
            const float dx = _battingAIInfo.vSwingTarget.fX - far.fX;
            const float dy = _battingAIInfo.vSwingTarget.fY - far.fY;
            fMaxNonPitcher = std::fmax(fMaxNonPitcher, std::sqrt(dx * dx + dy * dy));
            // The timer is scaled by the perceived speeds, clamped to +20/-30 mph: 29 frames at
            // least (90 / 110 of 29, at most (90 + 1) / (60 - 7)).
            ASSERT_GE(_battingAIInfo.iSwingTimer, 29 * 85 / 110 - 1);
            // In integer arithmetic the two limits come to 21 and 48 frames.
            ASSERT_LE(_battingAIInfo.iSwingTimer, 29 * 91 / 56 + 1);
        }
        if (!bPitcher)
            EXPECT_LE(fMaxNonPitcher, 1.5001f);
        else
            EXPECT_GT(fMaxNonPitcher, 1.5f);
    }
    pbatter->pstats->s8GEN_POSITION = iPosition;
}

// The chance is 20 for each batter hit before, held at 75 from the fourth on, and a charge needs a
// roll below it. With ejections switched off there is no charge and the hit is not counted either.
TEST_F(BattingAITest, MoundChargesGrowWithHitBattersToAtMost75)
{
    const int32_t iSaved = Preg_ShellGameSettings.iIngameEjections;
    Preg_ShellGameSettings.iIngameEjections = 0;
    EXPECT_EQ(BattingAI_ChargeMound(), 0);
    EXPECT_EQ(_battingAIInfo.iHitBatters, 0);
    Preg_ShellGameSettings.iIngameEjections = 1;
    // Roll just under and at each chance: 0, 20, 40, 60, 75, 75.
    const int aiChance[] = {0, 20, 40, 60, 75, 75};
    for (int i = 0; i < 6; ++i)
    {
        for (int iRoll : {aiChance[i] - 1, aiChance[i]})
        {
            // A chance of 0 has no roll beneath it, so just the failing side is tried.
            if (iRoll < 0)
                continue;
            // Set again for each roll because the call itself adds one, whether or not the batter
            // charges.
            _battingAIInfo.iHitBatters = i;
            Rand_SetScript(&iRoll, 1);
            EXPECT_EQ(BattingAI_ChargeMound(), iRoll < aiChance[i] ? 1 : 0) << i << " " << iRoll;
            EXPECT_EQ(_battingAIInfo.iHitBatters, i + 1);
        }
    }
    Preg_ShellGameSettings.iIngameEjections = iSaved;
}
}  // namespace
