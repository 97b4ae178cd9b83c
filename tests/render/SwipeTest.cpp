// The swipe timing: refused starts, the mode requested halfway, the dissolve and the layers'
// alpha timeline (no model loaded: the timing runs without a picture).

#include <gtest/gtest.h>

#include "src/core/main/AppDir.h"
#include "src/core/main/Main.h"
#include "src/core/util/CallLog.h"
#include "src/render/Swipe.h"

namespace
{

class SwipeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _swipeGuru = Swipe_tGuru{};
        sAnimAlphaTime = 0.0f;
        AppDir_appdir = AppDir_cAppDir();
        m_fSavedSeconds = Mn_object.f32Seconds;
        Mn_object.f32Seconds = 100.0f;
        CallLog_Clear();
    }
    void TearDown() override
    {
        _swipeGuru = Swipe_tGuru{};
        sAnimAlphaTime = 0.0f;
        AppDir_appdir = AppDir_cAppDir();
        Mn_object.f32Seconds = m_fSavedSeconds;
    }
    static void AdvanceTo(float fSeconds)
    {
        Mn_object.f32Seconds = fSeconds;
    }
    // Alpha of every layer with the timeline at the given frame of 70.
    static void AlphaAtFrame(int iFrame, int* aiAlpha)
    {
        _swipeGuru.fTotalTime = 1.0f;
        _swipeGuru.AmimatedGuru.model.iNumAtomics = Swipe_kNumLayers;
        sAnimAlphaTime = (static_cast<float>(iFrame) + 0.001f) / Swipe_kAlphaFrames;
        _updateAlphaAnimation(0.0f);
        for (int i = 0; i < Swipe_kNumLayers; ++i)
        {
            aiAlpha[i] = _swipeGuru.AmimatedGuru.model.mAlphaVal[i];
        }
    }
    float m_fSavedSeconds = 0.0f;
};

TEST_F(SwipeTest, BallSwipeRequestsTheNextModeHalfwayAndRunsOneSecond)
{
    Swipe_SetNextUpdateHandler(APPDIR_MODE_ACTIONREPLAY, 0.0f);
    EXPECT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_SWIPE);
    EXPECT_EQ(Swipe_GetCurrentSwipeType(), SWIPE_ANIMATED);
    EXPECT_TRUE(CallLog_Contains("Audio_EffectPlay 38"));

    AdvanceTo(100.4f);
    Swipe_Update();
    EXPECT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_SWIPE);
    EXPECT_EQ(_swipeGuru.eappdirmodeNext, APPDIR_MODE_ACTIONREPLAY);

    AdvanceTo(100.5f);
    Swipe_Update();
    EXPECT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_ACTIONREPLAY);
    EXPECT_EQ(_swipeGuru.eappdirmodeNext, APPDIR_MODE_NULL);
    EXPECT_EQ(Swipe_DoDrawSwipe(), 1);

    AdvanceTo(101.0f);
    EXPECT_EQ(Swipe_DoDrawSwipe(), 0);
}

TEST_F(SwipeTest, StartWithinOneSecondIsRefusedAndTheNextModeWaitsForTheEarlierSwipe)
{
    ASSERT_EQ(Swipe_StartSwipe(SWIPE_ANIMATED, Swipe_kBall, 0.0f), 1);
    AdvanceTo(100.2f);
    Swipe_SetNextUpdateHandler(APPDIR_MODE_CUTSCENE, 0.0f);
    EXPECT_FLOAT_EQ(_swipeGuru.fStartTime, 100.0f);  // the earlier swipe keeps running
    EXPECT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_SWIPE);
    EXPECT_EQ(_swipeGuru.eappdirmodeNext, APPDIR_MODE_CUTSCENE);

    AdvanceTo(100.3f);
    Swipe_Update();
    EXPECT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_SWIPE);
    AdvanceTo(100.55f);  // past the earlier swipe's switch time
    Swipe_Update();
    EXPECT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_CUTSCENE);

    // One second after the first start a new swipe is accepted.
    AdvanceTo(101.0f);
    EXPECT_EQ(Swipe_StartSwipe(SWIPE_FRAMEBUFFER, Swipe_kBall, 0.0f), 1);
    EXPECT_FLOAT_EQ(_swipeGuru.fStartTime, 101.0f);
}

TEST_F(SwipeTest, RefusedStartAfterAnEndedSwipeRequestsAtOnce)
{
    ASSERT_EQ(Swipe_StartSwipe(SWIPE_FRAMEBUFFER, Swipe_kBall, 0.0f), 1);
    AdvanceTo(100.6f);  // the 0.5 s dissolve has ended
    Swipe_SetNextUpdateHandler(APPDIR_MODE_GAME, 0.0f);
    EXPECT_EQ(Swipe_GetCurrentSwipeType(), SWIPE_FRAMEBUFFER);
    Swipe_Update();
    EXPECT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_GAME);
}

TEST_F(SwipeTest, StartHalfwayStartsTheTimelineHalfwayButRunsTheFullSecond)
{
    _swipeGuru.AmimatedGuru.model.iNumAtomics = Swipe_kNumLayers;
    ASSERT_EQ(Swipe_StartSwipe(SWIPE_ANIMATED, Swipe_kBall, 0.5f), 1);
    EXPECT_FLOAT_EQ(sAnimAlphaTime, 0.5f);
    Swipe_Update();
    EXPECT_NEAR(sAnimAlphaTime, 0.5f + 1.0f / 120.0f, 1e-6f);
    AdvanceTo(100.9f);
    EXPECT_EQ(Swipe_DoDrawSwipe(), 1);
    AdvanceTo(101.0f);
    EXPECT_EQ(Swipe_DoDrawSwipe(), 0);
    // The clock stops at the end of the timeline.
    for (int i = 0; i < 100; ++i)
    {
        Swipe_Update();
    }
    EXPECT_FLOAT_EQ(sAnimAlphaTime, 1.0f);
}

TEST_F(SwipeTest, DissolveFadesFrom200AndResetsWhenOver)
{
    ASSERT_EQ(Swipe_StartSwipe(SWIPE_FRAMEBUFFER, Swipe_kBall, 0.0f), 1);
    EXPECT_EQ(_swipeGuru.FrameBufferGuru.eCurrentSwipe, Swipe_kDissolve);
    const struct
    {
        float t;
        int iAlpha;
    } cases[] = {{0.0f, 200}, {0.125f, 150}, {0.25f, 100}, {0.375f, 50}, {0.5f, 255}, {0.8f, 255}};
    for (const auto& c : cases)
    {
        AdvanceTo(100.0f + c.t);
        Swipe_Update();
        EXPECT_EQ(_swipeGuru.FrameBufferGuru.iAlpha, c.iAlpha) << "t " << c.t;
    }
    EXPECT_FLOAT_EQ(_swipeGuru.FrameBufferGuru.fRightSideLoc, 1.0f);
    EXPECT_FLOAT_EQ(_swipeGuru.FrameBufferGuru.fScale, 1.0f);
}

TEST_F(SwipeTest, AlphaAtEveryKey)
{
    struct Key
    {
        int iLayer;
        int iFrame;
        float fAlpha;
    };
    const Key keys[] = {
        {0, 0, 0.0f},  {0, 8, 0.8f},  {0, 25, 0.6f}, {0, 35, 0.0f}, {0, 48, 0.6f}, {0, 55, 0.8f},
        {0, 70, 0.0f}, {1, 0, 0.0f},  {1, 8, 1.0f},  {1, 25, 1.0f}, {1, 35, 0.0f}, {1, 48, 1.0f},
        {1, 55, 1.0f}, {1, 70, 0.0f}, {2, 0, 0.0f},  {2, 6, 0.0f},  {2, 18, 0.6f}, {2, 29, 0.6f},
        {2, 35, 0.0f}, {2, 45, 0.0f}, {2, 51, 0.6f}, {2, 55, 0.6f}, {2, 70, 0.0f}, {3, 0, 0.0f},
        {3, 12, 0.6f}, {3, 15, 0.6f}, {3, 25, 0.0f}, {3, 35, 0.0f}, {3, 41, 0.0f}, {3, 54, 0.6f},
        {3, 61, 0.0f}, {3, 70, 0.0f}, {4, 0, 0.0f},  {4, 9, 1.0f},  {4, 27, 1.0f}, {4, 35, 0.0f},
        {4, 48, 1.0f}, {4, 70, 0.0f},
    };
    for (const Key& k : keys)
    {
        int aiAlpha[Swipe_kNumLayers];
        AlphaAtFrame(k.iFrame, aiAlpha);
        EXPECT_NEAR(aiAlpha[k.iLayer], 255.0f * k.fAlpha, 1.5f)
            << "layer " << k.iLayer << " frame " << k.iFrame;
    }
    // Halfway between two keys the alpha is halfway between theirs.
    int aiAlpha[Swipe_kNumLayers];
    AlphaAtFrame(4, aiAlpha);
    EXPECT_NEAR(aiAlpha[0], 255.0f * 0.4f, 2.0f);
}

TEST_F(SwipeTest, LogoIsOpaqueInItsTwoHolds)
{
    for (int f = 0; f < Swipe_kAlphaFrames; ++f)
    {
        int aiAlpha[Swipe_kNumLayers];
        AlphaAtFrame(f, aiAlpha);
        const bool bHold = (f >= 8 && f <= 25) || (f >= 48 && f <= 55);
        if (bHold)
        {
            EXPECT_EQ(aiAlpha[1], 255) << "frame " << f;
        }
        else
        {
            EXPECT_LT(aiAlpha[1], 255) << "frame " << f;
        }
    }
}

TEST_F(SwipeTest, ZeroLengthSwipeAndShortModelGiveNoStrayAlpha)
{
    // The logo row has no length: alpha 0 instead of a division by zero.
    _swipeGuru.AmimatedGuru.model.iNumAtomics = Swipe_kNumLayers;
    ASSERT_EQ(Swipe_StartSwipe(SWIPE_ANIMATED, Swipe_kLogo, 0.5f), 1);
    _swipeGuru.AmimatedGuru.model.mAlphaVal[1] = 99;
    Swipe_Update();
    for (int i = 0; i < Swipe_kNumLayers; ++i)
    {
        EXPECT_EQ(_swipeGuru.AmimatedGuru.model.mAlphaVal[i], 0) << "layer " << i;
    }
    EXPECT_EQ(Swipe_DoDrawSwipe(), 0);

    // A model of two atomics only has two layers animated.
    _swipeGuru.AmimatedGuru.model = Swipe_structRWModel{};
    _swipeGuru.AmimatedGuru.model.iNumAtomics = 2;
    _swipeGuru.AmimatedGuru.model.mAlphaVal[4] = 7;
    _swipeGuru.fTotalTime = 1.0f;
    sAnimAlphaTime = 20.0f / 70.0f;
    _updateAlphaAnimation(0.0f);
    EXPECT_EQ(_swipeGuru.AmimatedGuru.model.mAlphaVal[1], 255);
    EXPECT_EQ(_swipeGuru.AmimatedGuru.model.mAlphaVal[4], 7);
}

}  // namespace
