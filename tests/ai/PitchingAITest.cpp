// The computer pitcher in a started game: the pitch choice over hand-made profiles (slots, calls,
// patterns, mirror, placements), the special modes, the profile file's refusals, the sample
// league's pitchers over 10,000 choices, and the flow between pitches (looks, pickoffs, steals,
// pitch-outs, intentional walks).

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "src/ai/AI.h"
#include "src/ai/BaseRunnerAI.h"
#include "src/ai/PitchingAI.h"
#include "src/anim/Char.h"
#include "src/core/main/Rand.h"
#include "src/game/Batter.h"
#include "src/game/BaseRunner.h"
#include "src/game/Player.h"
#include "src/game/StrikeZone.h"
#include "src/game/Team.h"
#include "src/stats/StatsDB.h"
#include "tests/game/TeamTestKit.h"
#include "tools/mkdisc/ai/PitchProfiles.h"
#include "tools/mkdisc/league/League.h"

namespace
{
// Fixture for the computer pitcher's choice. A test usually installs one hand-made profile with
// UseProfile, limits the pitch types with Throws, sets the count and calls PitchingAI_SelectPitch.
// The outcome is then read from shared state: the aimed spot through Placement, the chosen zone
// through LastZone, and the call and slot from _pitchProfilesGuru.
class PitchingAITest : public TeamTest
{
protected:
    void SetUp() override
    {
        TeamTest::SetUp();
        s_file = MkAi_PitchProfileFile();
        ASSERT_EQ(PitchingAI_AdoptProfiles(s_file.data(), static_cast<uint32_t>(s_file.size()),
                                           PITCHINGAI_FILE_NAME),
                  1);
        Game_game.poptions->iThrowStrikes = 50;
        Game_game.poptions->iPitchAbility = 50;
        Ai_ManagerData = Ai_tManagerData{};
        Game_game.iBalls = Game_game.iStrikes = Game_game.iOuts = 0;
        // Zone columns are mirrored for a left-handed batter, so the side is fixed here and zone
        // numbers in the tests mean the same thing throughout.
        Batter()->boolLeftHanded = 0;
    }
    void TearDown() override
    {
        Rand_SetScript(nullptr, 0);
        // After UseProfile the global table points at a member of this fixture, which is destroyed
        // after the test. Clearing it keeps a later test from reading a dead profile.
        _pitchProfilesGuru = PitchingAI_tGuru{};
        TeamTest::TearDown();
    }

    static Pitcher_tPitcher& Pitcher()
    {
        return Team_pteamDefense->pitcher;
    }
    static Batter_tBatter* Batter()
    {
        return Player_applayer[PLAYER_ROLE_BATTER]->pbatter;
    }
    // A table of one hand-made profile that the pitcher uses.
    void UseProfile(const PitchingAI_tProfile& p)
    {
        m_one = p;
        _pitchProfilesGuru.pDB = &m_one;
        _pitchProfilesGuru.iRecordCnt = 1;
    }
    // Only the pitch types given are thrown, each as often as its likelihood says.
    static void Throws(std::initializer_list<std::pair<int, float>> types)
    {
        for (Pitcher_tPitchAbility& a : Pitcher().aability)
        {
            a = Pitcher_tPitchAbility{};
        }
        for (const auto& [t, f] : types)
        {
            Pitcher().aability[t] = {1, 90.0f, 0.5f, 0.5f, f};
        }
    }
    // The placement (strike-zone cursor units) the last choice aimed at.
    static Vector2_structVector Placement()
    {
        const Vector3_tVector& t = Pitcher().vectorFakeTarget;
        const Batter_tBatter* b = Batter();
        const float fMiddle = (b->fStrikeZoneTop + b->fStrikeZoneBottom) / 2.0f;
        const float fHalf = (b->fStrikeZoneTop - b->fStrikeZoneBottom) / 2.0f;
        return {(t.fX - t.fY) / (2.0f * 0.7071f * PITCHER_HALF_PLATE), (t.fZ - fMiddle) / fHalf};
    }
    static bool InZone(const Vector2_structVector& v)
    {
        return std::fabs(v.fX) <= 1.0f && std::fabs(v.fY) <= 1.0f;
    }
    // A choice stores its zone at index iPitchCount and does not advance the count, so repeated
    // choices overwrite the same entry and this reads the latest one.
    static int LastZone()
    {
        return Ai_ManagerData.iPitchLocHistory[Ai_ManagerData.iPitchCount];
    }

    static std::vector<uint8_t> s_file;
    PitchingAI_tProfile m_one{};
};
std::vector<uint8_t> PitchingAITest::s_file;

// Every situation and count goes for a ground-out (no popup shifts) with no call.
PitchingAI_tProfile _Plain()
{
    PitchingAI_tProfile p{};
    std::fill(std::begin(p.s8GROUNDOUT), std::end(p.s8GROUNDOUT), int8_t{100});
    return p;
}

// With nothing enabled the choice falls back to the fastball before a slot is picked. Slot 3 is
// set beforehand so that an overwritten slot would show.
TEST_F(PitchingAITest, NoEnabledPitchThrowsAFastballAndKeepsTheSlot)
{
    UseProfile(_Plain());
    Throws({});
    _pitchProfilesGuru.iSelectedPitchNum = 3;
    for (int i = 0; i < 20; ++i)
    {
        EXPECT_EQ(PitchingAI_SelectPitch(), PITCHER_PITCHTYPE_FASTBALL);
        EXPECT_EQ(_pitchProfilesGuru.iSelectedPitchNum, 3);
    }
}

TEST_F(PitchingAITest, CallFollowsTheCountsOwnWish)
{
    // Only the 3-2 count wants a strike, only 0-2 a ball.
    PitchingAI_tProfile p = _Plain();
    // The wish tables are indexed by balls times 3 plus strikes: 3-2 is entry 11 and 0-2 is entry
    // 2. A wish of 100 is certain, so the repeated choices must agree.
    p.s8WANT_STRIKE[3 * 3 + 2] = 100;
    p.s8WANT_BALL[0 * 3 + 2] = 100;
    UseProfile(p);
    Throws({{PITCHER_PITCHTYPE_FASTBALL, 1.0f}});
    const struct
    {
        int iBalls, iStrikes;
        _CallType eCall;
    } acase[] = {
        {3, 2, _CALLTYPE_STRIKE}, {0, 2, _CALLTYPE_BALL}, {3, 1, _CALLTYPE_CNT},
        {2, 2, _CALLTYPE_CNT},    {4, 2, _CALLTYPE_CNT},  {3, 3, _CALLTYPE_CNT},
        {0, 3, _CALLTYPE_CNT},
    };
    for (const auto& c : acase)
    {
        Game_game.iBalls = c.iBalls;
        Game_game.iStrikes = c.iStrikes;
        for (int i = 0; i < 10; ++i)
        {
            PitchingAI_SelectPitch();
            ASSERT_EQ(_pitchProfilesGuru.eDesiredCall, c.eCall) << c.iBalls << "-" << c.iStrikes;
        }
    }
}

// With the ability slider at 100 the pitcher's own control makes no difference: wanted strikes
// land 0.8 from the middle and wanted balls 1.2, on both axes. Zone 6 with a wanted ball, for
// example, gives (-1.2, -1.2).
TEST_F(PitchingAITest, FullAbilitySliderPutsWantedStrikesAndBallsOnTheirEdges)
{
    Game_game.poptions->iPitchAbility = 100;
    for (float fControl : {0.0f, 0.35f, 0.8f, 1.0f})
    {
        Pitcher().aability[PITCHER_PITCHTYPE_SLIDER].fControl = fControl;
        for (int iZone : {0, 2, 6, 8})
        {
            for (_CallType eCall : {_CALLTYPE_STRIKE, _CALLTYPE_BALL})
            {
                // _PitchInZone takes the call from this shared field and not as an argument, so it
                // has to be set before the placement.
                _pitchProfilesGuru.eDesiredCall = eCall;
                float h = 0.0f, v = 0.0f;
                _PitchInZone(iZone, PITCHER_PITCHTYPE_SLIDER, &h, &v);
                const float fEdge = eCall == _CALLTYPE_STRIKE ? 0.8f : 1.2f;
                EXPECT_FLOAT_EQ(std::fabs(h), fEdge) << fControl << " zone " << iZone;
                EXPECT_FLOAT_EQ(std::fabs(v), fEdge) << fControl << " zone " << iZone;
                EXPECT_EQ(h < 0.0f, iZone % 3 == 0);
                EXPECT_EQ(v > 0.0f, iZone < 3);
            }
        }
    }
    // Outside the nine zones nothing is placed.
    float h = 7.0f, v = 7.0f;
    _PitchInZone(9, PITCHER_PITCHTYPE_FASTBALL, &h, &v);
    _PitchInZone(-1, PITCHER_PITCHTYPE_FASTBALL, &h, &v);
    EXPECT_EQ(h, 7.0f);
    EXPECT_EQ(v, 7.0f);
}

// The type and zone patterns look at earlier pitches and start to count once two have been thrown.
// The same history is laid down for each pitch count, so the count alone decides whether the
// patterns act.
TEST_F(PitchingAITest, PatternsFirstCountOnTheThirdPitch)
{
    // Zone 8 alone, unless the pattern after zone 0 takes over; the fastball alone, unless the
    // pattern after a fastball turns it into the curve.
    PitchingAI_tProfile p = _Plain();
    for (int iSlot = 0; iSlot < PITCHINGAI_SLOTS; ++iSlot)
    {
        p.s8PITCH_ZONE[8][iSlot] = 10;
    }
    // The first index is the previous zone, the second the candidate. After zone 0 this draws the
    // next pitch back to zone 0.
    p.s8LASTPITCH_ZONE[0][0] = 100;
    // Ground-outs can spread zone 8's weight along the bottom row, so all three low zones are
    // pushed below zero, not just zone 8.
    p.s8LASTPITCH_ZONE[0][6] = p.s8LASTPITCH_ZONE[0][7] = p.s8LASTPITCH_ZONE[0][8] = -50;
    // Same layout for types: after a fastball, the fastball loses its weight and the curve, which
    // has a likelihood of 0, gains enough to be thrown.
    p.s8LASTPITCH_TYPE[0][0] = -100;
    p.s8LASTPITCH_TYPE[0][1] = 100;
    UseProfile(p);
    Throws({{PITCHER_PITCHTYPE_FASTBALL, 1.0f}, {PITCHER_PITCHTYPE_CURVEBALL, 0.0f}});
    for (int n : {0, 1, 2, 3})
    {
        Ai_tManagerData& m = Ai_ManagerData;
        m.iPitchCount = n;
        // Filled again for each count because the choices below write their own zone and type into
        // the history.
        std::fill(std::begin(m.iPitchLocHistory), std::end(m.iPitchLocHistory), 0);
        std::fill(std::begin(m.iPitchTypeHistory), std::end(m.iPitchTypeHistory),
                  int{PITCHER_PITCHTYPE_FASTBALL});
        for (int i = 0; i < 20; ++i)
        {
            const Pitcher_enumPitchType eType = PitchingAI_SelectPitch();
            if (n >= 2)
            {
                ASSERT_EQ(eType, PITCHER_PITCHTYPE_CURVEBALL) << n;
                ASSERT_EQ(LastZone(), 0) << n;
            }
            else
            {
                ASSERT_EQ(eType, PITCHER_PITCHTYPE_FASTBALL) << n;
                // Without the pattern the pitch stays in the bottom row, though the low shift may
                // move it off zone 8 itself.
                ASSERT_GE(LastZone(), 6) << n;
            }
        }
    }
}

// Profiles are written for a right-handed batter. Against a left-hander column 0 becomes column 2,
// and the zone kept in the history is the mirrored one actually thrown to.
TEST_F(PitchingAITest, LeftHandedBatterSeesTheColumnsMirrored)
{
    PitchingAI_tProfile p = _Plain();
    for (int iSlot = 0; iSlot < PITCHINGAI_SLOTS; ++iSlot)
    {
        p.s8PITCH_ZONE[0][iSlot] = 40;  // high inside against a right-hander
        p.s8PITCH_ZONE[3][iSlot] = 60;  // middle inside
    }
    UseProfile(p);
    Throws({{PITCHER_PITCHTYPE_FASTBALL, 1.0f}});
    for (int bLeft : {0, 1})
    {
        Batter()->boolLeftHanded = bLeft;
        int anZone[9] = {};
        for (int i = 0; i < 400; ++i)
        {
            PitchingAI_SelectPitch();
            ++anZone[LastZone()];
        }
        // Ground-outs move weight low: zones 6..8 take some.
        const int iIn = bLeft ? 2 : 0;
        const int iOut = bLeft ? 0 : 2;
        // Zones 1 and 4 are left out of the sum, so a total of 400 also proves that nothing went
        // to the middle column above the bottom row.
        EXPECT_EQ(anZone[iIn] + anZone[iIn + 3] + anZone[iOut] + anZone[iOut + 3] + anZone[6] +
                      anZone[7] + anZone[8],
                  400);
        EXPECT_EQ(anZone[iOut + 3], 0) << bLeft;
        // Zone 3 holds 60 of the 100 points, about 240 of 400 pitches before the low shift takes
        // its part. The limit of 160 leaves room for that and for chance.
        EXPECT_GT(anZone[iIn + 3], 160) << bLeft;
    }
}

// These modes skip the profile. Fungo puts a fastball in the exact middle; the home run derby
// spreads fastballs around (0, 0.25) by 0, 0.75 or 1.25 units depending on the location setting,
// so setting 1 spans -0.5 to 1.0 in height.
TEST_F(PitchingAITest, SpecialModesPlaceFixedOrSpreadPitches)
{
    Game_game.psettings->iMode = PRDB_GAMEMODE_FUNGO;
    EXPECT_EQ(PitchingAI_SelectPitch(), PITCHER_PITCHTYPE_FASTBALL);
    EXPECT_NEAR(Placement().fX, 0.0f, 1e-5f);
    EXPECT_NEAR(Placement().fY, 0.0f, 1e-5f);

    Game_game.psettings->iMode = PRDB_GAMEMODE_HOMERUNDERBY;
    const struct
    {
        uint8_t eLocation;
        float fHLo, fHHi, fVLo, fVHi;
    } acase[] = {
        {0, 0.0f, 0.0f, 0.25f, 0.25f},
        {1, -0.75f, 0.75f, -0.5f, 1.0f},
        {2, -1.25f, 1.25f, -1.0f, 1.5f},
    };
    for (const auto& c : acase)
    {
        Game_game.psettings->eBLCPitchLocation = c.eLocation;
        // Started the wrong way round so that the first pitch sets both ends of each range.
        float hLo = 9, hHi = -9, vLo = 9, vHi = -9;
        for (int i = 0; i < 500; ++i)
        {
            ASSERT_EQ(PitchingAI_SelectPitch(), PITCHER_PITCHTYPE_FASTBALL);
            const Vector2_structVector v = Placement();
            hLo = std::min(hLo, v.fX), hHi = std::max(hHi, v.fX);
            vLo = std::min(vLo, v.fY), vHi = std::max(vHi, v.fY);
        }
        const float fSpan = c.fHHi - c.fHLo;
        EXPECT_GE(hLo, c.fHLo - 1e-4f);
        EXPECT_LE(hHi, c.fHHi + 1e-4f);
        EXPECT_GE(vLo, c.fVLo - 1e-4f);
        EXPECT_LE(vHi, c.fVHi + 1e-4f);
        // Staying inside the limits is not enough, as a fixed spot would pass. The samples must
        // also come within 5 percent of the span of the left and upper edges; the small extra term
        // absorbs rounding in Placement.
        EXPECT_LE(hLo, c.fHLo + 0.05f * fSpan + 1e-4f);
        EXPECT_GE(vHi, c.fVHi - 0.05f * fSpan - 1e-4f);
    }
    Game_game.psettings->iMode = PRDB_GAMEMODE_EXHIBITION;
}

// Just the slider is enabled, so a fastball shows that the choice was made before the profile was
// consulted. The cases are switched on one at a time, and the last choice shows that the profile
// is in charge again once they are off.
TEST_F(PitchingAITest, PitchOutsRetaliationAndWalksComeBeforeTheProfile)
{
    Throws({{PITCHER_PITCHTYPE_SLIDER, 1.0f}});
    Ai_tManagerData& m = Ai_ManagerData;
    m.iIntentionalWalk = 1;
    EXPECT_EQ(PitchingAI_SelectPitch(), PITCHER_PITCHTYPE_FASTBALL);
    // The choice leaves the walk flag set, since a walk takes more than one pitch.
    EXPECT_EQ(m.iIntentionalWalk, 1);
    m.iIntentionalWalk = 0;
    m.iPitchoutProb = 100;
    EXPECT_EQ(PitchingAI_SelectPitch(), PITCHER_PITCHTYPE_FASTBALL);
    EXPECT_EQ(m.iPitchout, 1);
    EXPECT_EQ(m.iPitchoutHistory, 1);
    m.iPitchoutProb = 0;
    m.iRetaliationProb = 100;
    Pitcher().boolPlunkBatter = 0;
    EXPECT_EQ(PitchingAI_SelectPitch(), PITCHER_PITCHTYPE_FASTBALL);
    EXPECT_EQ(Pitcher().boolPlunkBatter, 1);
    m.iRetaliationProb = 0;
    EXPECT_EQ(PitchingAI_SelectPitch(), PITCHER_PITCHTYPE_SLIDER);
    // The earlier pitch-out mark must be gone by now, or this ordinary slider would be delivered
    // as a pitch-out.
    EXPECT_EQ(m.iPitchout, 0);
}

TEST_F(PitchingAITest, ShortOrEmptyTablesAreRefusedAndPitchesGoDownTheMiddle)
{
    std::vector<uint8_t> file = s_file;
    // The layout is a 12-byte header with the count at byte 8, then 236 bytes per record. Three
    // records therefore need exactly 720 bytes, and the 484 bytes of the two-record case fall
    // short.
    const struct
    {
        uint32_t uiSize;
        uint32_t uiCount;
        int iResult;
    } acase[] = {
        {0, 0, 0},
        {11, 0, 0},
        {12, 0, 0},            // a valid header with no records: no table
        {12 + 236 * 2, 3, 0},  // short of the count
        {12 + 236 * 3, 3, 1},
        {12 + 236 * 3, 0xFFFFFFFFu, 0},  // a count whose size overflows 32 bits
    };
    for (const auto& c : acase)
    {
        std::memcpy(file.data() + 8, &c.uiCount, 4);
        testing::internal::CaptureStdout();
        const int iResult = PitchingAI_AdoptProfiles(file.data(), c.uiSize, "PITCHPROFILES.BIN");
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(iResult, c.iResult) << c.uiSize;
        // Refusals name the file, except the bare header, which is a well-formed file that simply
        // holds nothing and is turned down silently.
        EXPECT_EQ(out.find("PITCHPROFILES.BIN") != std::string::npos,
                  c.iResult == 0 && c.uiSize != 12)
            << out;
        if (c.iResult == 0)
        {
            // The slider is the one pitch he has, so fastballs prove that the fallback for a
            // missing table is at work. They must land in the middle band, 0.45 to each side.
            Throws({{PITCHER_PITCHTYPE_SLIDER, 1.0f}});
            for (int i = 0; i < 20; ++i)
            {
                ASSERT_EQ(PitchingAI_SelectPitch(), PITCHER_PITCHTYPE_FASTBALL);
                const Vector2_structVector v = Placement();
                ASSERT_LE(std::fabs(v.fX), 0.4501f);
                ASSERT_LE(std::fabs(v.fY), 0.4501f);
            }
        }
    }
}

// Checks the whole chain from generated player to aimed spot: abilities are set from the record, a
// pitch is chosen, and the share inside the strike zone is compared with wide bands. The seed is
// fixed, so a failure can be repeated.
TEST_F(PitchingAITest, SampleLeaguePitchersThrowAboutHalfTheirPitchesInTheZone)
{
    const MkLeague_tLeague league = MkLeague_Generate(MKLEAGUE_DEFAULT_SEED);
    std::vector<Stats_tDBForm> pitchers;
    for (const Stats_tDBForm& p : league.aPlayers)
    {
        if (p.s8GEN_POSITION == 1 && pitchers.size() < 200)
        {
            pitchers.push_back(p);
        }
    }
    ASSERT_EQ(pitchers.size(), 200u);
    Player_tPlayer* ppitcher = Player_applayer[PLAYER_ROLE_PITCHER];
    // The records live in a local vector, so the role must get its own record back before the test
    // ends.
    Stats_tDBForm* pSaved = ppitcher->pstats;
    Rand_srand(7);
    // [count]: pitches in the zone of 1000 at 0-0, 3-0, 0-2, and over every count.
    const int akCounts[3][2] = {{0, 0}, {3, 0}, {0, 2}};
    int anIn[4] = {}, anAll[4] = {};
    for (int i = 0; i < 10000; ++i)
    {
        Stats_tDBForm& rec = pitchers[static_cast<size_t>(i) % pitchers.size()];
        ppitcher->pstats = &rec;
        Pitcher_SetPitchAbilities(&Pitcher(), &rec);
        // Counts of 2 and 3 let the previous-pitch patterns take part in half of the choices; 0
        // and 1 leave them out.
        Ai_ManagerData.iPitchCount = i % 4;
        // Of every seven passes, three go to the fixed counts and four to the turning ones. Pass
        // 40 has k = 5 and is pitched at 1-1: 40 / 7 is 5, leaving 1 ball, and 40 / 28 is 1
        // strike. That gives 1,429 pitches to each fixed row and 5,713 to the last.
        const int k = i % 7;  // three fixed counts, then every count in turn
        if (k < 3)
        {
            Game_game.iBalls = akCounts[k][0];
            Game_game.iStrikes = akCounts[k][1];
        }
        else
        {
            Game_game.iBalls = (i / 7) % 4;
            Game_game.iStrikes = (i / 28) % 3;
        }
        PitchingAI_SelectPitch();
        const int iRow = k < 3 ? k : 3;
        anIn[iRow] += InZone(Placement()) ? 1 : 0;
        ++anAll[iRow];
    }
    ppitcher->pstats = pSaved;
    const float fAll = 100.0f * (anIn[0] + anIn[1] + anIn[2] + anIn[3]) /
                       static_cast<float>(anAll[0] + anAll[1] + anAll[2] + anAll[3]);
    const float f00 = 100.0f * anIn[0] / anAll[0];
    const float f30 = 100.0f * anIn[1] / anAll[1];
    const float f02 = 100.0f * anIn[2] / anAll[2];
    const float fEvery = 100.0f * anIn[3] / anAll[3];
    EXPECT_GE(fAll, 40.0f);
    EXPECT_LE(fAll, 60.0f);
    EXPECT_GE(fEvery, 40.0f);
    EXPECT_LE(fEvery, 60.0f);
    // The count has to matter: at 3-0 he throws clearly more strikes than at 0-0, by over five
    // points, while at 0-2 he works outside the zone most of the time.
    EXPECT_GT(f30, f00 + 5.0f);
    EXPECT_LT(f02, 40.0f);
}

// ---- The flow between pitches ----

class PitchingAIFlowTest : public PitchingAITest
{
protected:
    void SetUp() override
    {
        PitchingAITest::SetUp();
        _pitchProfilesGuru.iPickoffAttempts = 0;
        SetRole('S');
    }
    static void SetRole(char c)
    {
        Player_applayer[PLAYER_ROLE_PITCHER]->pstats->cPITCH_ROLE = static_cast<uint8_t>(c);
    }
    // Runs the computer pitcher's step in SET for n frames and gathers the commands.
    std::vector<Team_tCommand> Set(int nFrames)
    {
        Game_game.iState = GAME_STATE_SET;
        std::vector<Team_tCommand> cmds;
        for (int i = 0; i < nFrames; ++i)
        {
            Team_pteamDefense->command.eCommand = TEAM_COMMAND_NULL;
            PitchingAI_Update();
            cmds.push_back(Team_pteamDefense->command);
        }
        return cmds;
    }
    // The runner roles emptied, their bench players free again.
    void ClearRunners()
    {
        for (int iRole = PLAYER_ROLE_RUNNERONFIRST; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
        {
            if (Player_tPlayer* p = Player_applayer[iRole])
            {
                p->iRole = PLAYER_ROLE_NULL;
                p->pbaserunner->boolStealing = 0;
            }
            Player_applayer[iRole] = nullptr;
        }
        m_iNextBench = 0;
    }
    static int Count(const std::vector<Team_tCommand>& cmds, Team_eCommand e)
    {
        return static_cast<int>(std::count_if(
            cmds.begin(), cmds.end(), [e](const Team_tCommand& c) { return c.eCommand == e; }));
    }
};

// The first frame in SIGNALS chooses the pitch and draws both timers: 20 to 69 frames to position
// it and 5 to 24 for its speed. The pitch command follows after a pause of its own.
TEST_F(PitchingAIFlowTest, SignsThenPitchAfterThePause)
{
    Game_game.iState = GAME_STATE_SIGNALS;
    // Emptied so that the check in the first frame sees a fresh choice and not a type left from
    // before.
    Team_pteamDefense->command.ePitchType = PITCHER_PITCHTYPE_NULL;
    int iFirstPitch = -1;
    for (int i = 0; i < 130 && iFirstPitch < 0; ++i)
    {
        Team_pteamDefense->command.eCommand = TEAM_COMMAND_NULL;
        PitchingAI_Update();
        if (i == 0)
        {
            EXPECT_NE(Team_pteamDefense->command.ePitchType, PITCHER_PITCHTYPE_NULL);
            EXPECT_GE(_pitchProfilesGuru.sFramesToPositionPitch, 20);
            EXPECT_LT(_pitchProfilesGuru.sFramesToPositionPitch, 70);
            EXPECT_GE(_pitchProfilesGuru.sFramesToPitchSpeed, 5);
            EXPECT_LT(_pitchProfilesGuru.sFramesToPitchSpeed, 25);
        }
        if (Team_pteamDefense->command.eCommand == TEAM_COMMAND_PITCH)
        {
            iFirstPitch = i;
        }
    }
    // 30 to 119 frames after the choice.
    EXPECT_GE(iFirstPitch, 29);
    EXPECT_LE(iFirstPitch, 119);
}

// A roll of 0 wins any chance above zero, so the missing looks and throws come from the bases
// occupied and not from luck. The pitch must still follow once the two short timers have run out.
TEST_F(PitchingAIFlowTest, RunnersOnSecondAndThirdAreNeverLookedAt)
{
    Runner(PLAYER_ROLE_RUNNERONSECOND, 2.0f);
    Runner(PLAYER_ROLE_RUNNERONTHIRD, 3.0f);
    const std::vector<int> zeros(400, 0);
    Rand_SetScript(zeros.data(), static_cast<int>(zeros.size()));  // every roll would win
    _pitchProfilesGuru.sFramesToPositionPitch = 5;
    _pitchProfilesGuru.sFramesToPitchSpeed = 5;
    const std::vector<Team_tCommand> cmds = Set(60);
    EXPECT_EQ(Count(cmds, TEAM_COMMAND_LOOK), 0);
    EXPECT_EQ(Count(cmds, TEAM_COMMAND_THROW), 0);
    EXPECT_GT(Count(cmds, TEAM_COMMAND_PITCH), 0);
}

TEST_F(PitchingAIFlowTest, LeadRunnerIsLookedAtThenPickedOff)
{
    Player_tPlayer* p = Runner(PLAYER_ROLE_RUNNERONFIRST, 1.0f);
    // A lead at station 2 gives this pitcher a pickoff chance of 50, which the scripted zeros win.
    p->pbaserunner->eLeadoffStation = _LEADOFF_STATION2;
    const std::vector<int> zeros(400, 0);
    Rand_SetScript(zeros.data(), static_cast<int>(zeros.size()));
    // Runs out in the first frame, so the look is due at once.
    _pitchProfilesGuru.sFramesToPositionPitch = 1;
    const std::vector<Team_tCommand> cmds = Set(40);
    ASSERT_EQ(cmds[0].eCommand, TEAM_COMMAND_LOOK);
    EXPECT_EQ(_pitchProfilesGuru.pRunner, p);
    // The look lasts 30 frames (pause 30 + 0): then the throw to first.
    EXPECT_EQ(cmds[30].eCommand, TEAM_COMMAND_THROW);
    EXPECT_EQ(cmds[30].eBase, BASE_FIRST);
    EXPECT_EQ(_pitchProfilesGuru.iPickoffAttempts, 1);
    // The throw in frame 30 sets the timer back to 100, and the nine frames left, 31 to 39, each
    // take one off.
    EXPECT_EQ(_pitchProfilesGuru.sFramesToPositionPitch, 100 - 9);
}

// The chance comes from the base, the length of the lead and the pitcher's role, and drops by 10
// for each earlier attempt: for role L at station 2 on first it is 80, then 50 after three
// attempts, 20 after six and 0 after eight.
TEST_F(PitchingAIFlowTest, PickoffChanceByLeadGroupAndEarlierAttempts)
{
    // Roll just under and at the chance: thrown and not.
    const struct
    {
        int iRole;
        uint8_t eStation;
        char cRole;
        int iAttempts;
        int iChance;
    } acase[] = {
        {PLAYER_ROLE_RUNNERONFIRST, 0, 'S', 0, 0},
        {PLAYER_ROLE_RUNNERONFIRST, 1, 'S', 0, 30},
        {PLAYER_ROLE_RUNNERONFIRST, 2, 'S', 0, 50},
        {PLAYER_ROLE_RUNNERONFIRST, 3, 'C', 0, 70},  // beyond the row: the longer lead
        {PLAYER_ROLE_RUNNERONFIRST, 4, 'R', 1, 50},
        {PLAYER_ROLE_RUNNERONFIRST, 2, 'L', 0, 80},
        {PLAYER_ROLE_RUNNERONFIRST, 2, 'L', 3, 50},
        {PLAYER_ROLE_RUNNERONFIRST, 2, 'L', 6, 20},
        {PLAYER_ROLE_RUNNERONFIRST, 2, 'L', 8, 0},
        {PLAYER_ROLE_RUNNERONSECOND, 2, 'L', 0, 0},
        {PLAYER_ROLE_RUNNERONSECOND, 3, 'L', 0, 60},
        {PLAYER_ROLE_RUNNERONSECOND, 4, 'R', 2, 40},
    };
    for (const auto& c : acase)
    {
        for (int iRoll : {c.iChance - 1, c.iChance})
        {
            if (iRoll < 0)
            {
                continue;
            }
            ClearRunners();
            // Subtracting the batter's role turns a runner role into his base number: 1 for first,
            // 2 for second.
            Player_tPlayer* p = Runner(c.iRole, static_cast<float>(c.iRole - PLAYER_ROLE_BATTER));
            p->pbaserunner->eLeadoffStation = c.eStation;
            SetRole(c.cRole);
            PitchingAI_tGuru& g = _pitchProfilesGuru;
            g.iPickoffAttempts = c.iAttempts;
            // Puts him at the last frame of a look already under way, so a single step makes the
            // decision.
            g.bLooking = 1;
            g.pRunner = p;
            g.sFramesToPositionPitch = 1;
            // The order matters: the step draws the next pause before it rolls for the pickoff, so
            // swapping the two would test the wrong roll.
            const int aiScript[2] = {0, iRoll};  // the pause, then the roll
            Rand_SetScript(aiScript, 2);
            const std::vector<Team_tCommand> cmds = Set(1);
            const bool bThrow = iRoll < c.iChance;
            // A lost roll ends the look without a throw and leaves the number of attempts as it
            // was.
            EXPECT_EQ(cmds[0].eCommand, bThrow ? TEAM_COMMAND_THROW : TEAM_COMMAND_UNLOOK)
                << c.iRole << " station " << int{c.eStation} << " " << c.cRole << " attempts "
                << c.iAttempts << " roll " << iRoll;
            EXPECT_EQ(g.iPickoffAttempts, c.iAttempts + (bThrow ? 1 : 0));
        }
    }
}

// A runner going is answered in the very first frame. From first the ball is thrown to the base he
// is running to and the pitch timer starts again at 100; from third, with home as his target, the
// pitcher delivers a pitch-out instead.
TEST_F(PitchingAIFlowTest, StealsAreAnsweredByThrowOrPitchOut)
{
    for (int iRole : {PLAYER_ROLE_RUNNERONFIRST, PLAYER_ROLE_RUNNERONTHIRD})
    {
        ClearRunners();
        Player_tPlayer* p = Runner(iRole, static_cast<float>(iRole - PLAYER_ROLE_BATTER));
        p->pbaserunner->boolStealing = 1;
        // The target is the next base: a runner from first gets base 2, one from third gets 4.
        p->pbaserunner->eRunTargetBase = static_cast<Base_enumBase>(iRole - PLAYER_ROLE_BATTER + 1);
        const std::vector<Team_tCommand> cmds = Set(1);
        if (iRole == PLAYER_ROLE_RUNNERONTHIRD)
        {
            EXPECT_EQ(cmds[0].eCommand, TEAM_COMMAND_PITCHOUT);
        }
        else
        {
            EXPECT_EQ(cmds[0].eCommand, TEAM_COMMAND_THROW);
            EXPECT_EQ(cmds[0].eBase, BASE_SECOND);
            EXPECT_EQ(_pitchProfilesGuru.sFramesToPositionPitch, 100);
        }
    }
}

TEST_F(PitchingAIFlowTest, IntentionalWalkAndPitchOutAreDeliveredAsPitchOuts)
{
    _pitchProfilesGuru.sFramesToPositionPitch = 1;
    _pitchProfilesGuru.sFramesToPitchSpeed = 3;
    Ai_ManagerData.iPitchout = 1;
    std::vector<Team_tCommand> cmds = Set(1);
    EXPECT_EQ(cmds[0].eCommand, TEAM_COMMAND_PITCHOUT);
    // The pitch-out mark is good for one pitch. It is used up on delivery, so the following step
    // gives an ordinary pitch.
    EXPECT_EQ(Ai_ManagerData.iPitchout, 0);
    cmds = Set(1);
    EXPECT_EQ(cmds[0].eCommand, TEAM_COMMAND_PITCH);
    // The walk flag has the same effect on the delivery without a pitch-out being marked.
    Ai_ManagerData.iIntentionalWalk = 1;
    cmds = Set(1);
    EXPECT_EQ(cmds[0].eCommand, TEAM_COMMAND_PITCHOUT);
}

// The lead is seen from the defence, so -8 means eight runs behind. In these cases a slow runner
// on first gives no chance at all, nor do the counts 2-0 and 3-0. With a fast runner at 0-2 a tie
// gives 30, while being three behind gives 20.
TEST_F(PitchingAIFlowTest, PitchOutChanceByScoreCountAndRunners)
{
    Player_tPlayer* pFirst = Runner(PLAYER_ROLE_RUNNERONFIRST, 1.0f);
    const int8_t iSaved = pFirst->pstats->s8RUNNING_SPEED;
    const struct
    {
        int iLead, iBalls, iStrikes;
        bool bFast;
        int iChance;
    } acase[] = {
        {0, 0, 2, true, 30}, {0, 2, 0, true, 0},   {0, 0, 2, false, 0},
        {-8, 0, 0, true, 0}, {-6, 0, 1, true, 10}, {-3, 0, 2, true, 20},
        {2, 1, 2, true, 15}, {5, 0, 0, true, 5},   {0, 3, 0, true, 0},
    };
    for (const auto& c : acase)
    {
        pFirst->pstats->s8RUNNING_SPEED = c.bFast ? int8_t{100} : int8_t{0};
        // Confirms that the two speeds really fall on either side of the fast group, so that a
        // changed group limit shows up here and not as a puzzling chance below.
        ASSERT_EQ(BaseRunnerAI_GetSpeedGroup(pFirst) == 0, c.bFast) << "set-up";
        // One side keeps zero runs, so the difference in score is exactly iLead.
        SetRuns(Team_Side(Team_pteamDefense), c.iLead > 0 ? c.iLead : 0);
        SetRuns(Team_Side(Team_pteamOffense), c.iLead < 0 ? -c.iLead : 0);
        Game_game.iBalls = c.iBalls;
        Game_game.iStrikes = c.iStrikes;
        EXPECT_EQ(PitchingAI_PitchOut(), c.iChance)
            << c.iLead << " " << c.iBalls << "-" << c.iStrikes << " fast " << c.bFast;
    }
    pFirst->pstats->s8RUNNING_SPEED = iSaved;
}

TEST_F(PitchingAIFlowTest, IntentionalWalkChanceLateWithABaseOpen)
{
    Player_tPlayer* pBatter = Player_applayer[PLAYER_ROLE_BATTER];
    // A strong batter worth walking. Both sets are raised so that the result does not hang on
    // which hand the pitcher throws with.
    for (Batter_tAttributes* a : {&pBatter->pbatter->attributesVsRightHandedPitcher,
                                  &pBatter->pbatter->attributesVsLeftHandedPitcher})
    {
        a->fContact = 0.9f;
        a->fPower = 0.9f;
    }
    // The home side at bat.
    std::swap(Team_pteamOffense, Team_pteamDefense);
    // A chance needs a late inning and a runner on second or third. First base alone gives 0, and
    // so do first and second together although third is open; first and third give 100. With two
    // outs the exact figure is left free and just has to be above zero.
    const struct
    {
        int iInning;
        int iOuts;
        bool b1, b2, b3;
        int iChance;  // -1: some positive chance
    } acase[] = {
        {4, 0, false, true, false, 0},   {9, 0, false, false, false, 0},
        {9, 0, true, false, false, 0},   {9, 0, false, true, false, 100},
        {9, 1, false, false, true, 100}, {9, 0, true, false, true, 100},
        {9, 2, false, true, false, -1},  {9, 0, true, true, false, 0},
    };
    for (const auto& c : acase)
    {
        ClearRunners();
        if (c.b1)
            Runner(PLAYER_ROLE_RUNNERONFIRST, 1.0f);
        if (c.b2)
            Runner(PLAYER_ROLE_RUNNERONSECOND, 2.0f);
        if (c.b3)
            Runner(PLAYER_ROLE_RUNNERONTHIRD, 3.0f);
        Game_game.iInning = c.iInning;
        Game_game.iOuts = c.iOuts;
        const int iChance = PitchingAI_GetIWalkProb();
        if (c.iChance < 0)
        {
            EXPECT_GT(iChance, 0) << c.iInning << " " << c.iOuts;
        }
        else
        {
            EXPECT_EQ(iChance, c.iChance)
                << c.iInning << " outs " << c.iOuts << " " << c.b1 << c.b2 << c.b3;
        }
    }
    Game_game.iOuts = 3;
    EXPECT_EQ(PitchingAI_GetIWalkProb(), 0);
    // The swap changed global pointers, so it is undone before the shared tear-down runs.
    std::swap(Team_pteamOffense, Team_pteamDefense);
}

TEST_F(PitchingAIFlowTest, PickoffGroupAndSpeedGroup)
{
    // C, R and S have groups of their own. L shares group 0 with M, which stands for a letter that
    // is not among them.
    for (const auto& [c, i] : {std::pair{'C', 1}, {'R', 2}, {'S', 3}, {'L', 0}, {'M', 0}})
    {
        SetRole(c);
        EXPECT_EQ(PitchingAI_GetPickoffGroup(), i) << c;
    }
    Player_tPlayer* p = Runner(PLAYER_ROLE_RUNNERONFIRST, 1.0f);
    const int8_t iSaved = p->pstats->s8RUNNING_SPEED;
    p->pstats->s8RUNNING_SPEED = 100;
    EXPECT_EQ(BaseRunnerAI_GetSpeedGroup(p), 0);
    p->pstats->s8RUNNING_SPEED = 0;
    EXPECT_EQ(BaseRunnerAI_GetSpeedGroup(p), 3);
    p->pstats->s8RUNNING_SPEED = iSaved;
    // No runner counts as the slowest group, so callers may ask about an empty base.
    EXPECT_EQ(BaseRunnerAI_GetSpeedGroup(nullptr), 3);
}
}  // namespace
