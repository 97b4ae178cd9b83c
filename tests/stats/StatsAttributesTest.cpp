// Attributes by kind, normalisers, coach bonuses, hot zones and health.

#include "src/stats/StatsAttributes.h"
#include "src/shell/ShellGame.h"
#include "tests/season/SeasonTestSupport.h"
#include "tests/stats/StatsRatingsFixture.h"

namespace
{
// Checks how the byte ratings in a player record become the values read from it: pitch attributes
// as fractions of 1, hitting and fielding as whole numbers up to 100. Most tests fill a record on
// the stack and pass its address straight to the accessors, so they depend on no loaded league.
// Two need shared state first: the coach test sets up coaches, a franchise and the game type, and
// the normaliser test loads players before it computes the league ranges. The empty subclass gives
// these tests their own suite name on top of the ratings fixture.
class AttributesTest : public RatingsTest
{
};

// For a non-pitcher the stored pitch ratings do not count. The fastball gets fixed values and the
// other pitches tried give 0, so the slider control of 90 set here must not show through.
TEST_F(AttributesTest, NonPitchersThrowOnlyAWeakFastball)
{
    Stats_tDBForm c = MakePlayer(1, 0, 2);
    c.s8PITCH_SLIDER_CONTROL = 90;
    const struct
    {
        GEvt_enumPitchType iPitch;
        Stats_tPitchAttrType iType;
        float fWant;
    } aCases[] = {
        {GEvt_kPTFastball, Stats_kPitchAttrType_Speed, 0.70f},
        {GEvt_kPTFastball, Stats_kPitchAttrType_Control, 0.20f},
        {GEvt_kPTFastball, Stats_kPitchAttrType_Movement, 0.20f},
        {GEvt_kPTSlider, Stats_kPitchAttrType_Control, 0.0f},
        {GEvt_kPTCutter, Stats_kPitchAttrType_Speed, 0.0f},
    };
    for (const auto& t : aCases)
        EXPECT_FLOAT_EQ(Stats_GetPitchAttribute(&c, t.iPitch, t.iType, 0), t.fWant)
            << int(t.iPitch) << " " << int(t.iType);

    // A pitcher's own ratings are divided by 100, so 63 reads as 0.63. The 120 still fits the
    // signed byte, so the cut to 1.0 is made when the rating is read.
    Stats_tDBForm p = MakePlayer(2, 0, 1);
    p.s8PITCH_CUTTER_MOVEMENT = 63;
    p.s8PITCH_FASTBALL_SPEED = 120;  // outside the rating range: clamped
    EXPECT_FLOAT_EQ(Stats_GetPitchAttribute(&p, GEvt_kPTCutter, Stats_kPitchAttrType_Movement, 0),
                    0.63f);
    EXPECT_FLOAT_EQ(Stats_GetPitchAttribute(&p, GEvt_kPTFastball, Stats_kPitchAttrType_Speed, 0),
                    1.0f);
}

// The third argument picks the side: 1 reads the ratings against right-handers, 0 those against
// left-handers. The fourth turns on health scaling, whose factor is 0.8 at health 0 and 1.05 at
// health 100.
TEST_F(AttributesTest, HittingReadsTheSideFacedAndScalesByHealth)
{
    Stats_tDBForm p = MakePlayer(1, 0, 2);
    p.s8HITTING_RHP = 96;
    p.s8HITTING_LHP = 50;
    // Set to a value unlike the home-run ratings, so that a power lookup reading this field would
    // return 11 and fail.
    p.s8HITTING_POWER_RHP = 11;
    p.s8HITTING_HR_R = 77;
    p.s8HITTING_HR_L = 33;
    p.s8RUNNING_SPEED = 60;
    p.s8HITTING_2B_R = 40;
    p.s8GEN_HEALTH_RATING = 100;
    const struct
    {
        Stats_tHitAttrType iType;
        int bRight, bHealth, iHealth, iWant;
    } aCases[] = {
        {Stats_kHitAttrType_Overall, 1, 0, 100, 96},
        {Stats_kHitAttrType_Overall, 0, 0, 100, 50},
        {Stats_kHitAttrType_Power, 1, 0, 100, 77},  // the home-run rating, not the power rating
        {Stats_kHitAttrType_Power, 0, 0, 100, 33},
        {Stats_kHitAttrType_Overall, 1, 1, 100, 100},  // trunc(96 x 1.05) clamped
        {Stats_kHitAttrType_Overall, 1, 1, 0, 76},     // trunc(96 x 0.8)
        {Stats_kHitAttrType_Speed, 1, 1, 0, 48},
        {Stats_kHitAttrType_2Bs, 1, 1, 0, 40},  // not scaled by health
    };
    for (const auto& t : aCases)
    {
        // Health is rewritten before each read because the rows share one record. The rows with
        // scaling off stay at the plain rating even at health 100.
        p.s8GEN_HEALTH_RATING = static_cast<int8_t>(t.iHealth);
        EXPECT_EQ(Stats_GetHitAttribute(&p, t.iType, t.bRight, t.bHealth, 0), t.iWant)
            << int(t.iType) << " right " << t.bRight << " health " << t.iHealth;
    }
}

// The bonuses need franchise mode, coaching switched on and a player of the user's club, and the
// test brings these in one at a time.
TEST_F(AttributesTest, CoachBonusesOnlyForTheUsersFranchiseClub)
{
    Coach_tDBForm head = {}, batting = {}, pitching = {};
    head.cGEN_IS_A_SCOUT = 'H';
    // With the factor of 1.05 the small assistants' bonuses keep their size after truncation: 5
    // becomes 5.25 and then 5, and 6 becomes 6.3 and then 6.
    head.s8MANAGER_COACH_TIME = 50;  // assistants' bonuses x 1.05, truncated
    head.s8MANAGER_STEALING_BONUS = 4;
    head.s8MANAGER_DEFENSE_BONUS = 5;
    batting.s8BATTING_CONTACT_BONUS = 5;
    batting.s8BATTING_POWER_BONUS = 2;
    batting.s8BATTING_DISCIPLINE_BONUS = 3;
    pitching.s8PITCHING_VELOCITY_BONUS = 6;
    batting.cGEN_IS_A_SCOUT = 'B';
    pitching.cGEN_IS_A_SCOUT = 'P';
    MkLeague_tLeague league;
    for (Coach_tDBForm* c : {&head, &batting, &pitching})
    {
        // The club must be set before the push, since the league list stores a copy of the coach.
        c->s8GEN_TEAMINX = 7;
        league.aCoaches.push_back(*c);
    }
    std::vector<uint8_t> coachFile = MkLeague_CoachFile(league);
    ASSERT_TRUE(Coach_InitFromImage(coachFile.data(), uint32_t(coachFile.size())));
    // The franchise's club is the season's side 0 too, which the user's coaches follow.
    Franchise_tFranchise* f = FranchiseTest_Use(SEASON_FIRST_YEAR, 7);
    Season_SetCurrentTeam(0, 7);
    Preg_ShellGameSettings.nGameType = Preg_Null_GameType;

    Stats_tDBForm mine = MakePlayer(1, 7, 1);
    mine.s8HITTING_RHP = 50;
    mine.s8HITTING_2B_R = 50;
    mine.s8HITTING_HR_R = 50;
    mine.s8RUNNING_SPEED = 50;
    mine.s8HITTING_OUT_BY_KO = 50;
    mine.s8HITTING_OUT_BY_FLY = 50;
    mine.s8FIELDING_CATCHING = 50;
    mine.s8PITCH_FASTBALL_SPEED = 50;
    // A copy that differs only in its club, so a changed result for it could come only from a
    // bonus given to the wrong club.
    Stats_tDBForm other = mine;
    other.s8GEN_TEAMINX = 8;

    // Reads the eight values in the order of the expected lists. The pitch speed is a float
    // fraction, so it is scaled by 100 and rounded with + 0.5; plain truncation could turn a value
    // just under 56 into 55.
    auto all = [](Stats_tDBForm* p)
    {
        return std::vector<int>{
            Stats_GetHitAttribute(p, Stats_kHitAttrType_Overall, 1, 0, 1),
            Stats_GetHitAttribute(p, Stats_kHitAttrType_2Bs, 1, 0, 1),
            Stats_GetHitAttribute(p, Stats_kHitAttrType_HRs, 1, 0, 1),
            Stats_GetHitAttribute(p, Stats_kHitAttrType_Speed, 1, 0, 1),
            Stats_HittingGetOutByAttr(p, Stats_kOutByKOAttrType),
            Stats_HittingGetOutByAttr(p, Stats_kOutByFlyAttrType),
            Stats_GetModifiedFieldAttribute(p, Stats_kFieldAttrType_Catching, 1, 0, 0),
            static_cast<int>(100.0f * Stats_GetPitchAttribute(p, GEvt_kPTFastball,
                                                              Stats_kPitchAttrType_Speed, 1) +
                             0.5f),
        };
    };
    const std::vector<int> plain = {50, 50, 50, 50, 50, 50, 50, 50};
    // Outside franchise mode, or with coaching off: the plain fields.
    Stats_StoreUserCoaches();
    EXPECT_EQ(all(&mine), plain);
    // The coaches are not stored again after this or the next switch, so the game type and the
    // coaching choice have to be looked at when an attribute is read.
    Preg_ShellGameSettings.nGameType = Preg_Franchise_GameType;
    EXPECT_EQ(all(&mine), plain);
    f->choices.bCoachesOn = 1;
    // Overall +5, 2Bs +5+2, HRs +2, Speed +4 (unscaled), KO 50-5+2-3, Fly 50+2-1+1, catching +5, velocity +6.
    EXPECT_EQ(all(&mine), (std::vector<int>{55, 57, 52, 54, 44, 52, 55, 56}));
    EXPECT_EQ(all(&other), plain);
}

// A unit attribute is the player's place in the league's range, (value - min) / (max - min). For
// hitting that is (50 - 20) / (80 - 20) = 0.5.
TEST_F(AttributesTest, NormalisersAndPitchSetting)
{
    std::vector<Stats_tDBForm> a;
    const int aiControl[] = {0, 30, 80};  // 0: does not throw it
    for (int i = 0; i < 3; ++i)
    {
        Stats_tDBForm p = MakePlayer(i + 1, 0, 1);
        p.s8PITCH_SLIDER_CONTROL = static_cast<int8_t>(aiControl[i]);
        p.s8PITCH_FASTBALL_CONTROL = static_cast<int8_t>(40 + 10 * i);
        p.s8HITTING_RHP = static_cast<int8_t>(20 + 30 * i);
        a.push_back(p);
    }
    // The players must be loaded before the ranges are computed. Had the slider's 0 counted as the
    // minimum, player 2 would read 30 / 80 = 0.375 instead of 0.
    ASSERT_TRUE(Load(a));
    Stats_InitNormalizers();
    Stats_tDBForm* p = Player(2);
    // Slider control league range 30..80 (the 0 is passed over); 30 → 0.0, 80 → 1.0.
    EXPECT_FLOAT_EQ(
        Stats_GetUnitPitchAttr(Player(2), GEvt_kPTSlider, Stats_kPitchAttrType_Control, 0), 0.0f);
    EXPECT_FLOAT_EQ(
        Stats_GetUnitPitchAttr(Player(3), GEvt_kPTSlider, Stats_kPitchAttrType_Control, 0), 1.0f);
    EXPECT_FLOAT_EQ(Stats_GetUnitHitAttr(p, Stats_kHitAttrType_Overall, 1, 0, 0),
                    0.5f);  // 50 in 20..80

    // Setting 0 is kept for the slider but raised to the league minimum for the fastball. The 50
    // set last lies within the fastball's range of 40 to 60 and is stored as given.
    Stats_SetPitchAttribute(p, GEvt_kPTSlider, Stats_kPitchAttrType_Control, 0);
    EXPECT_EQ(p->s8PITCH_SLIDER_CONTROL, 0);
    Stats_SetPitchAttribute(p, GEvt_kPTFastball, Stats_kPitchAttrType_Control, 0);
    EXPECT_EQ(p->s8PITCH_FASTBALL_CONTROL, 40);  // the league minimum
    Stats_SetPitchAttribute(p, GEvt_kPTFastball, Stats_kPitchAttrType_Control, 50);
    EXPECT_EQ(p->s8PITCH_FASTBALL_CONTROL, 50);
}

// Out-of-range zone values are cut at both ends: 5 gives the top index 4 and -7 the bottom index
// 0. Mirroring swaps zones 00 and 02, whose opposite values make the swap visible.
TEST_F(AttributesTest, HotZonesClampAndMirror)
{
    Stats_tDBForm p = MakePlayer(1, 0, 2);
    p.cGEN_BATS = 'R';
    p.s8HITTING_ZONE_00 = 5;
    p.s8HITTING_ZONE_02 = -7;
    p.s8HITTING_ZONE_22 = 1;
    EXPECT_EQ(Stats_GetHotZoneIndex(0, &p, Stat_kHotZone00, 0), 4);
    EXPECT_FLOAT_EQ(Stats_GetHotZoneAttribute(0, &p, Stat_kHotZone00), 1.0f);
    EXPECT_EQ(Stats_GetHotZoneIndex(0, &p, Stat_kHotZone02, 0), 0);
    EXPECT_FLOAT_EQ(Stats_GetHotZoneAttribute(0, &p, Stat_kHotZone22),
                    0.5f);  // zone 22 by name, not by place
    // Mirrored for the pitcher's camera, and for a left-handed batter; both undo each other.
    EXPECT_EQ(Stats_GetHotZoneIndex(0, &p, Stat_kHotZone00, 1), 0);
    p.cGEN_BATS = 'L';
    EXPECT_EQ(Stats_GetHotZoneIndex(0, &p, Stat_kHotZone00, 0), 0);
    // Left-handed batter and mirrored view together swap twice, so zone 00 reads its own value
    // again.
    EXPECT_EQ(Stats_GetHotZoneIndex(0, &p, Stat_kHotZone00, 1), 4);
}

// The last argument chooses how the ability at the position lowers the rating: 0 multiplies by it,
// 1 subtracts what it lacks from 100, here 0.8 - 0.5 = 0.3.
TEST_F(AttributesTest, FieldingAtAPositionAndPitcherType)
{
    Stats_tDBForm p = MakePlayer(1, 0, 6);
    p.s8FIELDING_RANGE = 80;
    p.s8FIELDING_ABILITY_AT_SS = 50;
    EXPECT_EQ(Stats_GetModifiedFieldAttribute(&p, Stats_kFieldAttrType_Range, 6, 0, 0),
              40);  // 0.8 x 0.5
    EXPECT_EQ(Stats_GetModifiedFieldAttribute(&p, Stats_kFieldAttrType_Range, 6, 0, 1),
              30);  // 0.8 - 1 + 0.5
    EXPECT_EQ(Stats_GetModifiedFieldAttribute(&p, Stats_kFieldAttrType_Range, 10, 0, 0),
              80);  // factor 1.0
    EXPECT_EQ(Stats_GetModifiedFieldAttribute(&p, Stats_kFieldAttrType_Range, 1, 0, 0), 80);
    EXPECT_EQ(Stats_GetDefRatingPerPosition(&p, 1), 100);
    EXPECT_EQ(Stats_GetDefRatingPerPosition(&p, 6), 50);

    const struct
    {
        int iPos;
        char cRole;
        Stats_tPitcherTypes iWant;
    } aRoles[] = {{1, 'S', Stats_kPitcherType_Starter},
                  {1, 'U', Stats_kPitcherType_Setup},
                  {1, 'C', Stats_kPitcherType_Closer},
                  {1, 'R', Stats_kPitcherType_Null},
                  {2, 'S', Stats_kPitcherType_Null}};
    // The role letter counts only at position 1: the last row has a starter's 'S' on a catcher and
    // gets the null type. The pitcher's 'R' also maps to null.
    for (const auto& t : aRoles)
    {
        p.s8GEN_POSITION = static_cast<int8_t>(t.iPos);
        p.cPITCH_ROLE = static_cast<uint8_t>(t.cRole);
        EXPECT_EQ(Stats_GetPitcherTypeAttribute(&p), t.iWant) << t.cRole;
    }
}

// Health is set from a fraction, truncated to whole percent and held to 0..100, so 0.437 is stored
// as 43.
TEST_F(AttributesTest, HealthAndPitcherRecovery)
{
    Stats_tDBForm p = MakePlayer(1, 0, 1);
    Stats_SetHealth(&p, 0.437f);
    EXPECT_EQ(Stats_IGetHealth(&p), 43);
    Stats_SetHealth(&p, 1.7f);
    EXPECT_EQ(Stats_IGetHealth(&p), 100);
    Stats_SetHealth(&p, -1.0f);
    EXPECT_EQ(Stats_IGetHealth(&p), 0);

    // When pitches were thrown, one of the days is the outing, with a gain that shrinks as the
    // pitches rise, and the rest are rest days. With 0 pitches both days of the fifth row are rest
    // days: 10 + 2 x 27 = 64.
    p.s8PITCH_STAMINA = 80;  // 2160 / 80 = 27 per rest day
    const struct
    {
        int iStart, iDays, iPitches, iWant;
    } aCases[] = {
        {10, 1, 30, 25},   // +15
        {10, 1, 20, 30},   // +20
        {10, 1, 90, 10},   // a long outing gains nothing that day
        {10, 3, 30, 79},   // 15 + 2 x 27
        {10, 2, 0, 64},    // two rest days
        {90, 3, 30, 100},  // clamped
    };
    for (const auto& t : aCases)
    {
        // The call adds to the record in place, so each row must restore its own starting health.
        p.s8GEN_HEALTH_RATING = static_cast<int8_t>(t.iStart);
        Stats_AddToPitcherHealth(&p, t.iDays, t.iPitches);
        EXPECT_EQ(p.s8GEN_HEALTH_RATING, t.iWant)
            << t.iDays << " days, " << t.iPitches << " pitches";
    }
    p.s8PITCH_STAMINA = 0;  // no division by zero: rest days give nothing
    p.s8GEN_HEALTH_RATING = 10;
    Stats_AddToPitcherHealth(&p, 3, 0);
    EXPECT_EQ(p.s8GEN_HEALTH_RATING, 10);
    // One call takes the hitter's health from 10 to full, with stamina still 0.
    Stats_AddToHitterHealth(&p);
    EXPECT_EQ(p.s8GEN_HEALTH_RATING, 100);
}
}  // namespace
