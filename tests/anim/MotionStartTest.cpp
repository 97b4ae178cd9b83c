/*
 * Checks which animation a motion starts, and with what speed, blend time and flags. Each test
 * starts motions on one character and reads the return value together with CharAnim_setanimLast,
 * which holds the arguments of the latest animation set. Idle cycling, random choice and the
 * pitcher's own animations depend on global state, so the fixture resets the idle counter and the
 * random seed before each test, and the pitching test clears the pitcher for each case.
 */
#include <gtest/gtest.h>

#include <set>

#include "src/anim/CharAnim.h"
#include "src/anim/Motion.h"
#include "src/core/main/Rand.h"
#include "src/anim/Char.h"
#include "src/core/math/Vector.h"
#include "src/core/util/EventTypes.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/CollBat.h"
#include "src/game/CollPlayfield.h"
#include "src/game/GEvt.h"
#include "src/game/Pitcher.h"
#include "src/game/Player.h"
#include "src/game/Team.h"

namespace
{
class MotionStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CharAnim_InitCharAnim(&m_charanim);
        // The idle counter is global. Without this reset the cycle would begin wherever an earlier
        // test left it.
        Motion_iBatterIdleAnim = 0;
        Rand_srand(12345);
    }

    // Takes a plain int so tests can pass ids outside the enum or with Motion_kStartAtOnce added.
    Motion_eAnim Start(int iMotion, int boolMirror = 0, float fSpeed = 1.0f)
    {
        return Motion_StartMotion(static_cast<Motion_eMotion>(iMotion), &m_charanim, boolMirror,
                                  fSpeed);
    }

    _CharAnim_tCharAnim m_charanim{};
};

TEST_F(MotionStart, BatterIdleCyclesThroughItsGroup)
{
    // The group has six animations, 175 to 180, so the seventh start wraps round to the first.
    const int aiExpected[] = {175, 176, 177, 178, 179, 180, 175};
    for (const int iExpected : aiExpected)
    {
        EXPECT_EQ(Start(Mot_motion_B_Idle), iExpected);
        EXPECT_EQ(CharAnim_setanimLast.eAnim, iExpected);
        EXPECT_EQ(m_charanim.e_animenum, iExpected);
    }
}

TEST_F(MotionStart, RandomStartsNeverPlayTheGroupsLastAnimation)
{
    struct
    {
        Motion_eMotion eMotion;
        int iFirst, iLast;
    } const acase[] = {
        {Mot_motion_BR_LeadoffMoves, 313, 316},
        {Mot_motion_F_CatcherIdle, 470, 472},
        {Mot_motion_P_Idle, 1238, 1262},
        {Mot_motion_P_StrikeoutReaction, 1499, 1509},
    };
    for (const auto& c : acase)
    {
        std::set<int> started, random;
        // The size check below needs every possible animation drawn at least once. The largest
        // group has 24 startable ones, so a thousand draws leave practically no chance of missing
        // one.
        for (int i = 0; i < 1000; ++i)
        {
            started.insert(Start(c.eMotion));
            random.insert(Motion_GetRandomAnim(c.eMotion));
        }
        EXPECT_EQ(*started.begin(), c.iFirst);
        // Starting P_Idle gives 1238 to 1261, 24 different ids, and never 1262.
        // Motion_GetRandomAnim, in contrast, does reach the last id.
        EXPECT_EQ(*started.rbegin(), c.iLast - 1) << "motion " << c.eMotion;
        EXPECT_EQ(started.size(), static_cast<size_t>(c.iLast - c.iFirst));
        EXPECT_EQ(*random.rbegin(), c.iLast);
    }
}

TEST_F(MotionStart, RandomStartsRepeatUnderTheSameSeed)
{
    Rand_srand(7);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i)
    {
        first.push_back(Start(Mot_motion_P_Idle));
    }
    // The same seed must give the same fifty choices, so a start may not depend on anything else
    // that the first run changed.
    Rand_srand(7);
    for (int i = 0; i < 50; ++i)
    {
        EXPECT_EQ(Start(Mot_motion_P_Idle), first[i]);
    }
}

TEST_F(MotionStart, OtherMotionsAlwaysStartTheirFirstAnimation)
{
    for (int i = 0; i < 20; ++i)
    {
        EXPECT_EQ(Start(Mot_motion_BR_CollideCatcher), Mot_anim_rgcollideleft);
    }
    EXPECT_EQ(Start(Mot_motion_F_Throw), Mot_anim_fshubwthrow0);
    EXPECT_EQ(CharAnim_setanimLast.fBlendTime, 0.15f);
}

TEST_F(MotionStart, PitchingMotionsPlayThePitchersOwnAnimationsAtTheirSpeeds)
{
    Pitcher_tPitcher& pitcher = Team_pteamDefense->pitcher;
    struct
    {
        // The caller's speed differs from the expected one in every row, so a speed passed
        // straight through would fail.
        Motion_eMotion eMotion;
        Motion_eAnim eAnim;
        float fCallerSpeed, fSpeed;
    } const acase[] = {
        {Mot_motion_P_WindupDelivery, Mot_anim_pwovertop, 0.5f, 1.0f},
        {Mot_motion_P_WindupDelivery, Mot_anim_pw3quarter, 2.0f, 1.333f},
        {Mot_motion_P_WindupDelivery, Mot_anim_pwsidearm, 1.0f, 1.333f},
        {Mot_motion_P_StretchWaitForSign, Mot_anim_ps3quarter_s, 0.7f, 1.0f},
        {Mot_motion_P_StretchWaitForSign, Mot_anim_psovertop_s, 1.0f, 1.333f},
        {Mot_motion_P_StretchDelivery, Mot_anim_psovertop_sp, 1.0f, 1.333f},
        {Mot_motion_P_StretchDelivery, Mot_anim_ps3quarter_sp, 0.2f, 1.333f},
    };
    for (const auto& c : acase)
    {
        // Clears the other two animation fields, so a motion that reads the wrong one cannot pass
        // on a value left by the previous case.
        pitcher = Pitcher_tPitcher{};
        if (c.eMotion == Mot_motion_P_WindupDelivery)
        {
            pitcher.iWindupDeliveryAnim = c.eAnim;
        }
        else if (c.eMotion == Mot_motion_P_StretchWaitForSign)
        {
            pitcher.iStretchAnim = c.eAnim;
        }
        else
        {
            pitcher.iStretchDeliveryAnim = c.eAnim;
        }
        EXPECT_EQ(Start(c.eMotion, 0, c.fCallerSpeed), c.eAnim);
        EXPECT_EQ(CharAnim_setanimLast.fSpeed, c.fSpeed) << Motion_GetAnimName(c.eAnim);
    }
    // Without a player the pitcher gets the generic animations.
    Pitcher_SetSignatureAnims(&pitcher, nullptr);
    EXPECT_EQ(pitcher.iWindupDeliveryAnim, 1540);
    EXPECT_EQ(pitcher.iStretchAnim, 1478);
    EXPECT_EQ(pitcher.iStretchDeliveryAnim, 1414);
}

TEST_F(MotionStart, FlagWordAndStartAtOnce)
{
    Start(Mot_motion_F_Throw, 1, 1.0f);
    // The flag word is not a simple on and off: mirrored starts set 0x100000, unmirrored ones set
    // 0x80000000 instead.
    EXPECT_EQ(CharAnim_setanimLast.u32Flags, 0x100000u);
    Start(Mot_motion_F_Throw, 0, 1.0f);
    EXPECT_EQ(CharAnim_setanimLast.u32Flags, 0x80000000u);

    EXPECT_EQ(Start(Mot_motion_F_Throw | Motion_kStartAtOnce), Mot_anim_fshubwthrow0);
    EXPECT_EQ(CharAnim_setanimLast.fBlendTime, 0.0f);
    EXPECT_EQ(CharAnim_setanimLast.eAnim, Mot_anim_fshubwthrow0);

    // There are 1637 animations, all below 0x1000, so this bit can ride on an id without changing
    // it. It is removed before the start and turns the blend time to 0.
    const Motion_eAnim eAtOnce = static_cast<Motion_eAnim>(Mot_anim_fnruncyclefast | 0x1000);
    EXPECT_EQ(Motion_StartAnim(eAtOnce, &m_charanim, 0, 1.5f), Mot_motion_F_Run);
    EXPECT_EQ(CharAnim_setanimLast.eAnim, Mot_anim_fnruncyclefast);
    EXPECT_EQ(CharAnim_setanimLast.fBlendTime, 0.0f);
    EXPECT_EQ(CharAnim_setanimLast.fSpeed, 1.5f);
    EXPECT_EQ(Motion_StartAnim(Mot_anim_fnruncyclefast, &m_charanim, 0, 1.0f), Mot_motion_F_Run);
    EXPECT_EQ(CharAnim_setanimLast.fBlendTime, 0.15f);
    // The shared pair answers the motion of its row.
    EXPECT_EQ(Motion_StartAnim(Mot_anim_fcrollball_left, &m_charanim, 0, 1.0f),
              Mot_motion_Cutscene);
}

TEST_F(MotionStart, IdsOutsideTheTablesStartNothing)
{
    // Counts the animations set so far. A refused id must return -1 and also leave the character
    // alone.
    const int iCalls = CharAnim_iSetAnimCalls;
    EXPECT_EQ(Start(318), -1);
    EXPECT_EQ(Start(318 | Motion_kStartAtOnce), -1);
    EXPECT_EQ(Start(-1), -1);
    EXPECT_EQ(Motion_StartAnim(static_cast<Motion_eAnim>(1637), &m_charanim, 0, 1.0f), -1);
    // The bit is taken off before the range check, so 1637 is refused with it just as without it.
    EXPECT_EQ(Motion_StartAnim(static_cast<Motion_eAnim>(1637 | 0x1000), &m_charanim, 0, 1.0f), -1);
    EXPECT_EQ(CharAnim_iSetAnimCalls, iCalls);
    // The last ids of each table still start.
    EXPECT_EQ(Start(317), Mot_anim_cswinrunout_1a);
    EXPECT_EQ(Motion_StartAnim(static_cast<Motion_eAnim>(1636), &m_charanim, 0, 1.0f), 317);
}
}  // namespace
