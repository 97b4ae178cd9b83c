/*
 * Checks the contents of the motion, animation and style tables and the functions that look things
 * up in them. The tables refer to one another: a motion row gives a first and last animation, an
 * animation row names its motion, and the style tables hold animation ids that must belong to the
 * right motion. The tests walk whole tables to catch a shifted or missing row, then compare chosen
 * rows with fixed ids. Ids and styles outside a table are expected to answer with row 0.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

#include "src/anim/CharAnim.h"
#include "src/anim/Motion.h"
#include "src/anim/MotionTables.h"

namespace
{
TEST(MotionTables, RangesCoverEveryAnimationOnceExceptTheSharedCutscenePair)
{
    int aiCover[Motion_kAnims] = {};
    // Row 0 is left out, so animation 0 must stay uncovered. Both ends of a range are included.
    for (int m = 1; m < Motion_kMotions; ++m)
    {
        for (int a = _amotionspec[m].iFirstAnim; a <= _amotionspec[m].iLastAnim; ++a)
        {
            ++aiCover[a];
        }
    }
    EXPECT_EQ(aiCover[0], 0);
    for (int a = 1; a < Motion_kAnims; ++a)
    {
        // 370 and 371 lie in the cut scene's range, 355 to 387, and in one other range as well. An
        // animation row can name only one motion, and for this pair it is 119.
        const int iExpected = a == 370 || a == 371 ? 2 : 1;
        EXPECT_EQ(aiCover[a], iExpected) << "animation " << a;
    }
    EXPECT_EQ(_aanimspec[370].iMotion, 119);
    EXPECT_EQ(_aanimspec[371].iMotion, 119);
    EXPECT_EQ(_amotionspec[Mot_motion_CutScene].iFirstAnim, 355);
    EXPECT_EQ(_amotionspec[Mot_motion_CutScene].iLastAnim, 387);
    // Motions are not in the order of their animations.
    EXPECT_EQ(_amotionspec[14].iFirstAnim, 312);
    EXPECT_EQ(_amotionspec[15].iFirstAnim, 303);
    EXPECT_EQ(_amotionspec[15].iLastAnim, 304);
}

TEST(MotionTables, NeedBatMarksRowZeroAndTheBattersMotions)
{
    for (int m = 0; m < Motion_kMotions; ++m)
    {
        // Besides row 0, the motions 34 to 117 need the bat, with no gaps.
        const int iExpected = m == 0 || (m >= 34 && m <= 117) ? 1 : 0;
        EXPECT_EQ(_amotionspec[m].boolNeedBat, iExpected) << "motion " << m;
    }
}

TEST(MotionTables, BlendTimesAreTheDefaultSaveTheListedExceptions)
{
    // The ranges include both ends and do not overlap, so at most one exception applies to an
    // animation.
    struct
    {
        int iFirst, iLast;
        float fBlend;
    } const aexception[] = {
        {2, 7, 0.0f},     {32, 35, 0.0f},   {37, 40, 0.0f},   {42, 45, 0.0f},   {190, 191, 0.0f},
        {220, 231, 0.0f}, {300, 300, 0.0f}, {305, 311, 0.0f}, {350, 350, 0.0f}, {404, 418, 0.0f},
        {856, 870, 0.0f}, {31, 31, 0.05f},  {36, 36, 0.05f},  {41, 41, 0.05f},  {193, 197, 0.1f},
        {215, 219, 0.1f}, {110, 110, 0.3f},
    };
    int iDefault = 0;
    for (int a = 0; a < Motion_kAnims; ++a)
    {
        float fExpected = 0.15f;
        for (const auto& e : aexception)
        {
            if (a >= e.iFirst && a <= e.iLast)
            {
                fExpected = e.fBlend;
            }
        }
        EXPECT_EQ(_aanimspec[a].fBlendTime, fExpected) << "animation " << a;
        iDefault += _aanimspec[a].fBlendTime == 0.15f ? 1 : 0;
    }
    // The exceptions add up to 85 animations, and 1637 - 85 = 1552. This also fails if the list
    // above is changed without adjusting the total.
    EXPECT_EQ(iDefault, 1552);
}

TEST(MotionTables, BatAnimationsGoWithTheBattersAndTheCutSceneBatters)
{
    int iWithBat = 0;
    for (int a = 0; a < Motion_kAnims; ++a)
    {
        // 0 means that no bat animation goes with this one.
        int iExpected = 0;
        if (a >= 1 && a <= 287)
        {
            iExpected = a;
        }
        else if (a >= 355 && a <= 364)
        {
            // The bat ids for the cut scenes follow directly after the batters' 287: animation 355
            // gives 288 and 364 gives 297.
            iExpected = 288 + (a - 355);
        }
        EXPECT_EQ(Motion_GetMatchingBatAnim(static_cast<Motion_eAnim>(a)), iExpected)
            << "animation " << a;
        iWithBat += iExpected != 0 ? 1 : 0;
    }
    // 287 batter animations and 10 cut scene ones.
    EXPECT_EQ(iWithBat, 297);
    EXPECT_EQ(Motion_GetMatchingBatAnim(Mot_anim_biblclose1), Motion_kbatanim_biblclose1_bat);
    EXPECT_EQ(Motion_GetMatchingBatAnim(Mot_anim_bpcharge_2_l), Motion_kbatanim_bpcharge_2_l_bat);
    EXPECT_EQ(Motion_kbatanim_bpcharge_2_l_bat, 297);
}

TEST(MotionTables, NamesAreTheEnumeratorsAndHeadTagsAreSet)
{
    EXPECT_STREQ(Motion_GetAnimName(Mot_anim_bindpose), "bindpose");
    // The 0x1000 start-at-once bit is ignored when a name is looked up.
    EXPECT_STREQ(Motion_GetAnimName(static_cast<Motion_eAnim>(Mot_anim_rlleadoff_8 | 0x1000)),
                 "rlleadoff_8");
    EXPECT_STREQ(Motion_GetAnimNameBysiIndex(Mot_anim_cswinseries_2d), "cswinseries_2d");
    EXPECT_STREQ(Motion_GetAnimName(Mot_anim_pw3quarter), "pw3quarter");
    EXPECT_EQ(Mot_anim_pw3quarter, 1510);
    EXPECT_EQ(Mot_anim_rgcollideleft, 293);
    EXPECT_EQ(Mot_anim_bp2nd_ritual00, 175);
    for (int a = 0; a < Motion_kAnims; ++a)
    {
        const _tAnimSpec& row = _aanimspec[a];
        EXPECT_GT(std::strlen(row.strName), 0u);
        // Strictly less than the array size, which leaves room for the terminating zero.
        EXPECT_LT(std::strlen(row.strName), sizeof row.strName);
        EXPECT_GE(row.eHeadAnim, Head_kHeadAnim_chew);
        EXPECT_LE(row.eHeadAnim, Head_kHeadAnim_look_right);
        // Signature animations carry invented names that keep their ids.
        const std::string name = row.strName;
        const size_t uSig = name.find("sig");
        // Only "sig" followed by a digit counts as a signature name. The length check comes first,
        // so the index after it stays inside the string.
        if (uSig != std::string::npos && uSig + 3 < name.size() && std::isdigit(name[uSig + 3]))
        {
            EXPECT_NE(name.find(std::to_string(a)), std::string::npos) << name;
        }
    }
}

TEST(MotionTables, QueriesOutsideTheTableAnswerRowZero)
{
    EXPECT_EQ(Motion_GetMotion(static_cast<Motion_eAnim>(1637)), Mot_motion_AAANull);
    // Row 0 holds the default blend time, so a negative id gets 0.15 and needs no special case in
    // the caller.
    EXPECT_EQ(Motion_GetAnimBlendTime(static_cast<Motion_eAnim>(-2)), 0.15f);
    EXPECT_STREQ(Motion_GetAnimName(static_cast<Motion_eAnim>(1700)), "bindpose");
}

// A wrong id in a style table would make a pitcher play, say, a stretch during his windup. Looking
// up the motion of each entry catches that without listing the ids.
TEST(MotionStyles, EachTablePlaysOnlyItsOwnMotion)
{
    for (const Motion_eAnim e : _aanimSigWindup)
    {
        EXPECT_EQ(Motion_GetMotion(e), Mot_motion_P_WindupDelivery);
    }
    for (const Motion_eAnim e : _aanimSigStretch)
    {
        EXPECT_EQ(Motion_GetMotion(e), Mot_motion_P_StretchWaitForSign);
    }
    for (const Motion_eAnim e : _aanimSigStretchDelivery)
    {
        EXPECT_EQ(Motion_GetMotion(e), Mot_motion_P_StretchDelivery);
        EXPECT_GE(e, 1376);
    }
    for (const Motion_eAnim e : _aanimSigReturnToMound)
    {
        EXPECT_EQ(Motion_GetMotion(e), Mot_motion_P_ReturnToMound);
    }
    for (const _tSigBattingAnim& row : _aanimSigBatting)
    {
        // The batting table is checked by id range and not by motion.
        EXPECT_GE(row.eAnim, 63);
        EXPECT_LE(row.eAnim, 192);
    }
}

TEST(MotionStyles, GenericRows)
{
    struct
    {
        // The five lookups share one signature, so a single loop can test them all through this
        // pointer.
        Motion_eAnim (*pfn)(uint8_t);
        uint8_t uStyle;
        int iAnim;
    } const acase[] = {
        {Motion_eAnimGetSigWindupAnim, 0, 1540},
        {Motion_eAnimGetSigWindupAnim, 1, 1540},
        {Motion_eAnimGetSigWindupAnim, 2, 1510},
        {Motion_eAnimGetSigWindupAnim, 3, 1552},
        {Motion_eAnimGetSigWindupAnim, 4, 1515},
        {Motion_eAnimGetSigStretchAnim, 0, 1478},
        {Motion_eAnimGetSigStretchAnim, 2, 1441},
        {Motion_eAnimGetSigStretchAnim, 3, 1489},
        {Motion_eAnimGetSigStretchAnim, 4, 1447},
        {Motion_eAnimGetSigStretchDeliveryAnim, 1, 1414},
        {Motion_eAnimGetSigStretchDeliveryAnim, 2, 1376},
        {Motion_eAnimGetSigStretchDeliveryAnim, 3, 1425},
        {Motion_eAnimGetSigStretchDeliveryAnim, 4, 1382},
        {Motion_eAnimGetSigReturnToMoundAnim, 0, 1356},
        {Motion_eAnimGetSigReturnToMoundAnim, 2, 1326},
        {Motion_eAnimGetSigReturnToMoundAnim, 3, 1368},
        {Motion_eAnimGetSigReturnToMoundAnim, 4, 1331},
        {Motion_eAnimGetSigReturnToMoundAnim, 51, 1305},
        {Motion_eAnimGetSigReturnToMoundAnim, 53, 1268},
        {Motion_eAnimGetSigReturnToMoundAnim, 54, 1316},
        {Motion_eAnimGetSigReturnToMoundAnim, 55, 1274},
        {Motion_eAnimGetSigBattingAnim, 0, 126},
        {Motion_eAnimGetSigBattingAnim, 1, 192},
        {Motion_eAnimGetSigBattingAnim, 3, 63},
        {Motion_eAnimGetSigBattingAnim, 5, 182},
        {Motion_eAnimGetSigBattingAnim, 9, 181},
    };
    for (const auto& c : acase)
    {
        // The style is converted to int for the message, because a uint8_t would be printed as a
        // character.
        EXPECT_EQ(c.pfn(c.uStyle), c.iAnim) << "style " << int(c.uStyle);
    }
    // The crouch style is looked up with the same style number as the batting animation, from the
    // same rows.
    EXPECT_EQ(Motion_eAnimGetSigBattingCrouchStyle(Batter_siganim_HighClosed),
              BATTER_CROUCHSTYLE_CLOSED);
    EXPECT_EQ(Motion_eAnimGetSigBattingCrouchStyle(Batter_siganim_LowOpen), BATTER_CROUCHSTYLE_LOW);
}

TEST(MotionStyles, CrouchStylesAreSpreadAsListed)
{
    int aiCount[5] = {};
    for (const _tSigBattingAnim& row : _aanimSigBatting)
    {
        // The style is used directly as an index, so the five crouch styles must have the values 0
        // to 4.
        ++aiCount[row.eCrouchStyle];
    }
    EXPECT_EQ(aiCount[BATTER_CROUCHSTYLE_HIGH], 75);
    EXPECT_EQ(aiCount[BATTER_CROUCHSTYLE_MEDIUM], 11);
    EXPECT_EQ(aiCount[BATTER_CROUCHSTYLE_LOW], 6);
    EXPECT_EQ(aiCount[BATTER_CROUCHSTYLE_OPEN], 17);
    // The five counts add up to 111, the number of rows in the batting table, so every row is
    // accounted for.
    EXPECT_EQ(aiCount[BATTER_CROUCHSTYLE_CLOSED], 2);
}

// Style bytes come from player records: one past each table, and a negative byte, answer row 0.
TEST(MotionStyles, StylesOutsideTheirTableAnswerRowZero)
{
    struct
    {
        Motion_eAnim (*pfn)(uint8_t);
        // The number of rows, which is also the first style outside the table.
        uint8_t uRows;
    } const acase[] = {
        {Motion_eAnimGetSigWindupAnim, 51},          {Motion_eAnimGetSigStretchAnim, 60},
        {Motion_eAnimGetSigStretchDeliveryAnim, 60}, {Motion_eAnimGetSigReturnToMoundAnim, 111},
        {Motion_eAnimGetSigBattingAnim, 111},
    };
    for (const auto& c : acase)
    {
        EXPECT_EQ(c.pfn(c.uRows), c.pfn(0));
        // -1 becomes 255 as a byte, beyond even the longest tables with their 111 rows.
        EXPECT_EQ(c.pfn(static_cast<uint8_t>(-1)), c.pfn(0));
        // The last valid style must give a real animation. An unfilled row would hold 0, the bind
        // pose.
        EXPECT_NE(c.pfn(static_cast<uint8_t>(c.uRows - 1)), Mot_anim_bindpose);
    }
    EXPECT_EQ(Motion_eAnimGetSigBattingCrouchStyle(111), BATTER_CROUCHSTYLE_HIGH);
}
}  // namespace
