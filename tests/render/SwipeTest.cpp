// The swipe timing: refused starts, the mode requested halfway, the dissolve and the layers'
// alpha timeline (no model loaded: the timing runs without a picture); and pictures of the
// sample disc's ball swipe and of the dissolve drawn by the game's draw handler.

#include <gtest/gtest.h>

#include "src/core/main/AppDir.h"
#include "src/core/main/Main.h"
#include "src/core/util/CallLog.h"
#include "src/render/Swipe.h"
#include "tests/audio/EffectsProbe.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/gs/Gs.h"
#include "platform/rw/RwTexture.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RtAnim.h"
#include "platform/rw/RxPipeline.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwFrame.h"
#include "src/anim/Char.h"
#include "src/core/main/Skeleton.h"
#include "src/core/main/KitCamera.h"
#include "src/core/resource/Resource.h"
#include "src/game/Ball.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/render/Camera.h"
#include "src/render/GameCam.h"
#include "src/stream/StreamTextures.h"
#include "src/render/GameDraw.h"
#include "src/render/Skin.h"
#include "src/render/Playfield.h"
#include "src/render/vu/VuPrograms.h"
#include "src/replay/ReplayGame.h"
#include "tests/render/ReadFirstChunk.h"
#include "src/stream/Stream.h"
#include "src/stream/StreamAnims.h"
#include "src/stream/StreamObjects.h"
#include "tests/render/GameViewSetup.h"
#include "tests/render/KitSetup.h"
#include "tools/mkdisc/resources/Markers.h"
#include "tools/mkdisc/resources/Resources.h"

namespace
{

// Drives the swipe code by hand: the tests set the clock in Mn_object.f32Seconds themselves and
// then call Swipe_Update or the draw query. The swipe record, the alpha timeline and the mode
// object are globals, so they are reset both before and after a test, and the clock is put back at
// the end.
class SwipeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _swipeGuru = Swipe_tGuru{};
        sAnimAlphaTime = 0.0f;
        AppDir_appdir = AppDir_cAppDir();
        m_fSavedSeconds = Mn_object.f32Seconds;
        // Times in the tests are read against this 100. A swipe started at once has fStartTime
        // 100.0, so 100.5 is the middle of a one-second swipe and 101.0 its end.
        Mn_object.f32Seconds = 100.0f;
        CallLog_Clear();
        EffectsProbe_Init();
    }
    void TearDown() override
    {
        // A dissolve started while a kit runs keeps its picture.
        if (_swipeGuru.Cam.pRwTexture != nullptr)
        {
            // Has to come before the reset below, which overwrites the pointer and would leave the
            // texture with nothing to destroy it by.
            RwTextureDestroy(_swipeGuru.Cam.pRwTexture);
        }
        _swipeGuru = Swipe_tGuru{};
        sAnimAlphaTime = 0.0f;
        AppDir_appdir = AppDir_cAppDir();
        Mn_object.f32Seconds = m_fSavedSeconds;
    }
    // Takes an absolute time, not a step, and runs no update: the swipe reacts at the next
    // Swipe_Update or Swipe_DoDrawSwipe.
    static void AdvanceTo(float fSeconds)
    {
        Mn_object.f32Seconds = fSeconds;
    }
    // Alpha of every layer with the timeline at the given frame of 70.
    static void AlphaAtFrame(int iFrame, int* aiAlpha)
    {
        // With a total of one second, the time in sAnimAlphaTime is also the fraction of the
        // timeline, so frame f of 70 lies at f / 70.
        _swipeGuru.fTotalTime = 1.0f;
        // The atomic count limits how many layers are animated, so without a loaded model it has
        // to be set here for all of them to get an alpha.
        _swipeGuru.AmimatedGuru.model.iNumAtomics = Swipe_kNumLayers;
        // The extra thousandth of a frame keeps float rounding from landing just before a key.
        // Frame 35 becomes 35.001 / 70 = 0.500014; at frame 8 a value slightly early would still
        // be on the logo's rise and not in its hold.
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
    // This one call both starts the animated swipe and requests the swipe mode; the mode passed in
    // is parked in eappdirmodeNext until the middle of the swipe.
    Swipe_SetNextUpdateHandler(APPDIR_MODE_ACTIONREPLAY, 0.0f);
    EXPECT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_SWIPE);
    EXPECT_EQ(Swipe_GetCurrentSwipeType(), SWIPE_ANIMATED);
    EXPECT_EQ(EffectsProbe_Playing(sfk_Swipe), 1);

    AdvanceTo(100.4f);
    Swipe_Update();
    EXPECT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_SWIPE);
    EXPECT_EQ(_swipeGuru.eappdirmodeNext, APPDIR_MODE_ACTIONREPLAY);

    // The switch time is inclusive: exactly half a second in, the parked mode is requested and its
    // slot goes back to NULL. The swipe is still drawn, so it covers the change of mode.
    AdvanceTo(100.5f);
    Swipe_Update();
    EXPECT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_ACTIONREPLAY);
    EXPECT_EQ(_swipeGuru.eappdirmodeNext, APPDIR_MODE_NULL);
    EXPECT_EQ(Swipe_DoDrawSwipe(), 1);

    // The end is exclusive: at 101.0 - 100.0 = 1.0 the swipe already counts as over.
    AdvanceTo(101.0f);
    EXPECT_EQ(Swipe_DoDrawSwipe(), 0);
}

TEST_F(SwipeTest, StartWithinOneSecondIsRefusedAndTheNextModeWaitsForTheEarlierSwipe)
{
    ASSERT_EQ(Swipe_StartSwipe(SWIPE_ANIMATED, Swipe_kBall, 0.0f), 1);
    AdvanceTo(100.2f);
    // The start inside this call is refused, 0.2 s after the first, but the mode is still
    // recorded, so the change is not lost with the swipe.
    Swipe_SetNextUpdateHandler(APPDIR_MODE_CUTSCENE, 0.0f);
    EXPECT_FLOAT_EQ(_swipeGuru.fStartTime, 100.0f);  // the earlier swipe keeps running
    EXPECT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_SWIPE);
    EXPECT_EQ(_swipeGuru.eappdirmodeNext, APPDIR_MODE_CUTSCENE);

    AdvanceTo(100.3f);
    Swipe_Update();
    EXPECT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_SWIPE);
    // Tells the two starts apart: the earlier swipe switches at 100.5, whereas one restarted at
    // 100.2 would not switch before 100.7 and the request would still be the swipe mode.
    AdvanceTo(100.55f);  // past the earlier swipe's switch time
    Swipe_Update();
    EXPECT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_CUTSCENE);

    // One second after the first start a new swipe is accepted.
    AdvanceTo(101.0f);
    // The refusal window is measured from the earlier start and leaves out its far end: a gap of
    // exactly 1.0 s is accepted.
    EXPECT_EQ(Swipe_StartSwipe(SWIPE_FRAMEBUFFER, Swipe_kBall, 0.0f), 1);
    EXPECT_FLOAT_EQ(_swipeGuru.fStartTime, 101.0f);
}

TEST_F(SwipeTest, RefusedStartAfterAnEndedSwipeRequestsAtOnce)
{
    ASSERT_EQ(Swipe_StartSwipe(SWIPE_FRAMEBUFFER, Swipe_kBall, 0.0f), 1);
    AdvanceTo(100.6f);  // the 0.5 s dissolve has ended
    // The refusal window is a full second even for the shorter dissolve, so a start 0.6 s later is
    // refused although nothing is running. The type staying SWIPE_FRAMEBUFFER shows it, as an
    // accepted start here would be an animated one. With no running swipe to wait for, the next
    // update makes the request.
    Swipe_SetNextUpdateHandler(APPDIR_MODE_GAME, 0.0f);
    EXPECT_EQ(Swipe_GetCurrentSwipeType(), SWIPE_FRAMEBUFFER);
    Swipe_Update();
    EXPECT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_GAME);
}

TEST_F(SwipeTest, StartHalfwayStartsTheTimelineHalfwayButRunsTheFullSecond)
{
    _swipeGuru.AmimatedGuru.model.iNumAtomics = Swipe_kNumLayers;
    // The last argument is a fraction of the timeline. It moves sAnimAlphaTime to 0.5 but leaves
    // fStartTime at the present, so the swipe is drawn until 101.0 and not until 100.5.
    ASSERT_EQ(Swipe_StartSwipe(SWIPE_ANIMATED, Swipe_kBall, 0.5f), 1);
    EXPECT_FLOAT_EQ(sAnimAlphaTime, 0.5f);
    Swipe_Update();
    // The clock has not moved since the start, yet the timeline has: it advances by a fixed amount
    // per update, here 1/120 s, independently of Mn_object.f32Seconds.
    EXPECT_NEAR(sAnimAlphaTime, 0.5f + 1.0f / 120.0f, 1e-6f);
    AdvanceTo(100.9f);
    EXPECT_EQ(Swipe_DoDrawSwipe(), 1);
    AdvanceTo(101.0f);
    EXPECT_EQ(Swipe_DoDrawSwipe(), 0);
    // The clock stops at the end of the timeline.
    for (int i = 0; i < 100; ++i)
    {
        // Unclamped, the timeline would reach 0.5 + 101/120, about 1.34, counting the earlier
        // update.
        Swipe_Update();
    }
    EXPECT_FLOAT_EQ(sAnimAlphaTime, 1.0f);
}

TEST_F(SwipeTest, DissolveFadesFrom200AndResetsWhenOver)
{
    ASSERT_EQ(Swipe_StartSwipe(SWIPE_FRAMEBUFFER, Swipe_kBall, 0.0f), 1);
    // The swipe asked for was Swipe_kBall, but a frame buffer swipe uses the dissolve regardless.
    EXPECT_EQ(_swipeGuru.FrameBufferGuru.eCurrentSwipe, Swipe_kDissolve);
    // The fade is linear over half a second, 200 * (1 - t / 0.5): at 0.125 s that is 200 * 0.75 =
    // 150. At 0.5 s the result is not 0 but the idle value 255, because the dissolve is over by
    // then and has been reset.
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
    // The reset also returns the picture's extent to the whole screen at full scale.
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
    // Alpha is given as a fraction of 255, so 0.6 stands for 153 and 0.8 for 204. The tolerance of
    // 1.5 further down leaves room for the conversion to an integer and for the small frame offset
    // in AlphaAtFrame.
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
    // Layer 0 rises from 0.0 at frame 0 to 0.8 at frame 8, so frame 4 gives 0.4, or 102.
    AlphaAtFrame(4, aiAlpha);
    EXPECT_NEAR(aiAlpha[0], 255.0f * 0.4f, 2.0f);
}

TEST_F(SwipeTest, LogoIsOpaqueInItsTwoHolds)
{
    for (int f = 0; f < Swipe_kAlphaFrames; ++f)
    {
        int aiAlpha[Swipe_kNumLayers];
        AlphaAtFrame(f, aiAlpha);
        // These are the stretches between equal keys of 1.0 in layer 1. The frames just outside
        // are clearly lower: frame 7 gives about 223, frame 26 about 229 and frame 56 about 238,
        // so an exact comparison with 255 separates them.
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
    // A value the swipe would not produce, so that the zero checked below must have been written
    // by the update and not left from the start.
    _swipeGuru.AmimatedGuru.model.mAlphaVal[1] = 99;
    Swipe_Update();
    for (int i = 0; i < Swipe_kNumLayers; ++i)
    {
        EXPECT_EQ(_swipeGuru.AmimatedGuru.model.mAlphaVal[i], 0) << "layer " << i;
    }
    // With a length of zero the swipe is over at the very moment it starts, although the start
    // itself was accepted.
    EXPECT_EQ(Swipe_DoDrawSwipe(), 0);

    // A model of two atomics only has two layers animated.
    _swipeGuru.AmimatedGuru.model = Swipe_structRWModel{};
    _swipeGuru.AmimatedGuru.model.iNumAtomics = 2;
    // Layer 4 lies beyond the two atomics; the 7 has to survive the update untouched.
    _swipeGuru.AmimatedGuru.model.mAlphaVal[4] = 7;
    _swipeGuru.fTotalTime = 1.0f;
    // Frame 20 lies inside the logo's first hold, frames 8 to 25, so layer 1 must come out at
    // exactly 255.
    sAnimAlphaTime = 20.0f / 70.0f;
    _updateAlphaAnimation(0.0f);
    EXPECT_EQ(_swipeGuru.AmimatedGuru.model.mAlphaVal[1], 255);
    EXPECT_EQ(_swipeGuru.AmimatedGuru.model.mAlphaVal[4], 7);
}

}  // namespace

// ---- pictures: the sample disc's swipe drawn by the game's draw handler ----

namespace
{

// Draws real frames, so it builds what the draw handler reads: the swipe mode, a ground clump as
// the playfield, a texture dictionary, and the swipe's model and animation in their resource
// slots. Globals that belong to others are saved in SetUp and put back in TearDown, which shuts
// the swipe down before it destroys what the swipe points to.
class SwipePicture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VuPrograms_Register();
        AppDir_appdir = AppDir_cAppDir(kitsetup::kQuietModeTable);
        AppDir_appdir.RequestMode(APPDIR_MODE_SWIPE);
        // The request alone only records the mode; this makes it the current one before any frame
        // is drawn.
        AppDir_appdir.CheckForModeChange();
        Cut_cutscene = Cut_tCutScene{};
        ActionReplay_cutscene = ActionReplay_tCutscene{};
        Replay_replay = Replay_tReplay{};
        GameDraw_iMissedDrawFrames = 0;
        Char_InitCharacterList();
        // The frame's markers read the game; earlier fixtures may have left it pointing at their
        // own records.
        savedGame = Game_game;
        // savedGame holds the whole record, so these two fields come back with it. The teams'
        // options and the player table lie outside it and are saved one by one below.
        Game_game.psettings = nullptr;
        Game_game.iState = GAME_STATE_NULL;
        for (int i = 0; i < 2; ++i)
        {
            savedOptions[i] = Team_ateam[i].poptions;
            Team_ateam[i].poptions = nullptr;
        }
        for (int i = 0; i < PLAYER_ROLES; ++i)
        {
            savedPlayers[i] = Player_applayer[i];
            Player_applayer[i] = nullptr;
        }
        Ball_ballGame = Ball_tBall{};
        ground = RpClumpCreate();
        RwFrame* groundFrame = RwFrameCreate();
        RpClumpSetFrame(ground, groundFrame);
        RpClumpAddAtomic(ground, gameview::GroundAtomic(groundFrame));
        // The clump has to be complete and assigned here first, since the playfield set-up takes
        // it from this field.
        PF_Playfield.pRpClumpPlayfield = ground;
        _PF_InitPlayfield();
        // The layers' colours come from the game dictionary's swipe texture.
        const std::vector<uint8_t> txd =
            MkRes_Dictionary({MkRes_TextureUnit(MkMarkers_SwipeTexture())});
        dictionary =
            ReadFirstChunk<RwTexDictionary>(txd, rwID_TEXDICTIONARY, RwTexDictionaryStreamRead);
        ASSERT_NE(dictionary, nullptr);
        // Must precede the reading of the model: RenderWare resolves a material's texture by name
        // in the current dictionary while it streams the clump in.
        RwTexDictionarySetCurrent(dictionary);
        ClResource* presources = Mn_GetResources();
        savedModel = presources->mpModels[kModelSlot];
        savedAnim = presources->mpAnims[kAnimSlot];
        model = ReadFirstChunk<RpClump>(MkMarkers_SwipeModel(), rwID_CLUMP, RpClumpStreamRead);
        anim = ReadFirstChunk<RtAnimAnimation>(MkMarkers_SwipeAnimation(), rwID_ANIMANIMATION,
                                               RtAnimAnimationStreamRead);
        ASSERT_NE(model, nullptr);
        ASSERT_NE(anim, nullptr);
        // Both slots are filled before Swipe_Init, which takes the swipe's model from there.
        presources->mpModels[kModelSlot] = model;
        presources->mpAnims[kAnimSlot] = anim;
        _swipeGuru = Swipe_tGuru{};
        sAnimAlphaTime = 0.0f;
        Swipe_Init();
        savedSeconds = Mn_object.f32Seconds;
        Mn_object.f32Seconds = 100.0f;
    }
    void TearDown() override
    {
        // Comes first because the swipe record holds pointers to the model's atomics and
        // hierarchy, which are destroyed further down.
        Swipe_ShutDown();
        _swipeGuru = Swipe_tGuru{};
        ClResource* presources = Mn_GetResources();
        presources->mpModels[kModelSlot] = savedModel;
        presources->mpAnims[kAnimSlot] = savedAnim;
        // TearDown also runs after a failed assertion in SetUp, when the model, the animation or
        // the dictionary may still be null.
        if (model != nullptr)
            RpClumpDestroy(model);
        if (anim != nullptr)
            RtAnimAnimationDestroy(anim);
        // The playfield lets go of the clump before it is destroyed; the clump itself belongs to
        // this fixture.
        PF_UnLoadPlayfield();
        RpClumpDestroy(ground);
        RwTexDictionarySetCurrent(nullptr);
        if (dictionary != nullptr)
            RwTexDictionaryDestroy(dictionary);
        Mn_object.f32Seconds = savedSeconds;
        Game_game = savedGame;
        for (int i = 0; i < 2; ++i)
        {
            Team_ateam[i].poptions = savedOptions[i];
        }
        for (int i = 0; i < PLAYER_ROLES; ++i)
        {
            Player_applayer[i] = savedPlayers[i];
        }
        Char_destroyCharacterList();
        Char_InitCharacterList();
        AppDir_appdir = AppDir_cAppDir();
    }
    // Steps the swipe at 60 updates a second up to t seconds after its start.
    void RunTo(float t)
    {
        // The margin absorbs the rounding of the summed 1/60 steps. Without it a clock a hair
        // short of 100.25 after 15 steps would take a sixteenth, and the picture would differ from
        // its golden.
        while (Mn_object.f32Seconds + 1e-4f < 100.0f + t)
        {
            Mn_object.f32Seconds += 1.0f / 60.0f;
            Swipe_Update();
        }
    }

    // Moves the game camera and keeps its field of view. The RenderWare camera is updated last
    // because it is filled from the game camera that the calls before it have set.
    void Look(Vector3_tVector from, Vector3_tVector at)
    {
        Cam_Set(GameCam_pcamera, &from, &at, 0.0f, GameCam_pcamera->angleFieldOfView);
        Cam_Update(GameCam_pcamera);
        Ren_Update(&Game_game.renderGame);
        RwCamera_Update(GameCam_prwcamera, GameCam_pcamera);
    }

    static constexpr int kModelSlot = 26;
    static constexpr int kAnimSlot = 6;
    // As a member it is built before SetUp runs and destroyed after TearDown, so the RenderWare
    // calls in both fall within its lifetime.
    gameview::Setup view{false, ::PluginAttach};
    RpClump* ground = nullptr;
    RwTexDictionary* dictionary = nullptr;
    RpClump* model = nullptr;
    RtAnimAnimation* anim = nullptr;
    RpClump* savedModel = nullptr;
    RtAnimAnimation* savedAnim = nullptr;
    float savedSeconds = 0.0f;
    Game_tGame savedGame{};
    Game_tUserOptions* savedOptions[2] = {};
    Player_tPlayer* savedPlayers[PLAYER_ROLES] = {};
};

TEST_F(SwipePicture, TheBallSwipeAtAQuarterHalfAndThreeQuartersOfItsSecond)
{
    // Five layers on one hierarchy (its root and a node a layer), a 70-frame animation at 30.
    EXPECT_EQ(_swipeGuru.AmimatedGuru.model.iNumAtomics, Swipe_kNumLayers);
    ASSERT_NE(_swipeGuru.AmimatedGuru.model.pHAnimHier, nullptr);
    EXPECT_EQ(_swipeGuru.AmimatedGuru.model.pHAnimHier->numNodes, MKMARKERS_SWIPE_LAYERS + 1);
    // That is 70 / 30, about 2.33 s, although the swipe showing it lasts one second.
    EXPECT_FLOAT_EQ(anim->duration, MKMARKERS_SWIPE_FRAMES / MKMARKERS_SWIPE_FPS);
    ASSERT_EQ(Swipe_StartSwipe(SWIPE_ANIMATED, Swipe_kBall, 0.0f), 1);
    const struct
    {
        float t;
        const char* golden;
    } shots[] = {{0.25f, "swipe_ball_025"}, {0.5f, "swipe_ball_050"}, {0.75f, "swipe_ball_075"}};
    for (const auto& s : shots)
    {
        RunTo(s.t);
        ASSERT_EQ(Swipe_DoDrawSwipe(), 1);
        GameDraw_DrawHandler(1, 1.0f / 30.0f, 1);
        EXPECT_EQ(Gs_GetStats().nErrors, 0u) << s.golden;
        EXPECT_EQ(kitsetup::CheckGolden(s.golden), "") << s.golden;
    }
}

TEST_F(SwipePicture, TheDissolveFadesThePictureOfTheCoveredFrame)
{
    // A frame of the field seen from high above, then the view cuts to the ground-level one:
    // the picture of the covered frame lies over it, half faded at a quarter second.
    Look({-60.0f, -60.0f, 120.0f}, {90.0f, 90.0f, 0.0f});
    Swipe_Update();  // the game's frames keep the idle dissolve whole-screen
    // This frame has to be drawn before the start: it is the one the dissolve keeps as its
    // picture.
    GameDraw_DrawHandler(1, 1.0f / 30.0f, 1);
    ASSERT_EQ(Swipe_StartSwipe(SWIPE_FRAMEBUFFER, Swipe_kBall, 0.0f), 1);
    RunTo(0.25f);
    // The view changes only after the start, so the kept picture and the live frame beneath it
    // differ and the golden shows both.
    Look({-18.0f, -18.0f, 6.5f}, {42.0f, 42.0f, 5.5f});
    // Halfway through the half-second fade: 200 * (1 - 0.25 / 0.5) = 100.
    EXPECT_EQ(_swipeGuru.FrameBufferGuru.iAlpha, 100);
    GameDraw_DrawHandler(1, 1.0f / 30.0f, 1);
    EXPECT_NE(_swipeGuru.Cam.pRwTexture, nullptr);
    EXPECT_EQ(Gs_GetStats().nErrors, 0u);
    EXPECT_EQ(kitsetup::CheckGolden("swipe_dissolve_025"), "");
}

}  // namespace

namespace
{

// Atomics of a stand-in swipe model record the order they are drawn in and the alpha the skin
// renderer modulates them with.
std::vector<std::pair<RpAtomic*, int>> s_drawn;

// Installed as the atomics' render callback, so nothing is rasterised. The alpha is read at the
// moment of the call because the swipe changes it from layer to layer and restores it afterwards.
RpAtomic* _RecordDraw(RpAtomic* atomic)
{
    s_drawn.push_back({atomic, _rpSkinGlobals.platform.alphaMod});
    return atomic;
}

TEST_F(SwipePicture, AModelOfOtherThanFiveLayersDrawsTheOnesItHasUpToFive)
{
    // One count below the five layers and one well above, so three and then five atomics are
    // drawn.
    for (int iAtomics : {3, 25})
    {
        // The swipe set up by SetUp, or by the end of the previous round, is released before
        // another clump goes into the slot.
        Swipe_ShutDown();
        RpClump* clump = RpClumpCreate();
        RwFrame* frame = RwFrameCreate();
        RpClumpSetFrame(clump, frame);
        std::vector<RpAtomic*> atomics;
        for (int i = 0; i < iAtomics; ++i)
        {
            RpAtomic* a = RpAtomicCreate();
            RpAtomicSetFrame(a, frame);
            RpAtomicSetRenderCallBack(a, _RecordDraw);
            RpClumpAddAtomic(clump, a);
            atomics.push_back(a);
        }
        Mn_GetResources()->mpModels[kModelSlot] = clump;
        Swipe_Init();
        const Swipe_structRWModel& m = _swipeGuru.AmimatedGuru.model;
        EXPECT_EQ(m.iNumAtomics, std::min(iAtomics, Swipe_kMaxAtomics)) << iAtomics;
        // Moves past the one-second refusal window, so the second round's start is not refused
        // because of the first round's swipe.
        Mn_object.f32Seconds += 2.0f;
        ASSERT_EQ(Swipe_StartSwipe(SWIPE_ANIMATED, Swipe_kBall, 0.0f), 1);
        // RunTo counts from 100, so the present time is converted first: at 102 the argument is
        // 2.25, which ends a quarter of a second into this swipe.
        RunTo(Mn_object.f32Seconds - 100.0f + 0.25f);
        s_drawn.clear();
        // Atomics are rendered between the camera's begin and end of update, so the direct call to
        // Swipe_Draw needs this pair around it.
        ASSERT_NE(RwCameraBeginUpdate(GameCam_prwcamera), nullptr);
        Swipe_Draw(nullptr);
        RwCameraEndUpdate(GameCam_prwcamera);
        // Back to front, each at its layer's alpha; the renderer's alpha is whole again after.
        const int iLayers = std::min(iAtomics, Swipe_kNumLayers);
        ASSERT_EQ(int(s_drawn.size()), iLayers) << iAtomics;
        for (int k = 0; k < iLayers; ++k)
        {
            // The highest layer is drawn first: with 25 atomics k = 0 is layer 4 and k = 4 is
            // layer 0; with three the order is 2, 1, 0.
            const int i = iLayers - 1 - k;
            EXPECT_EQ(s_drawn[size_t(k)].first, m.apRwAtomic[i]) << iAtomics << " layer " << i;
            EXPECT_EQ(s_drawn[size_t(k)].second, m.mAlphaVal[i]) << iAtomics << " layer " << i;
        }
        EXPECT_EQ(_rpSkinGlobals.platform.alphaMod, 255);
        // The swipe lets go of the clump before it is destroyed. The fixture's own model then
        // returns to the slot and is initialised again, which is the state that the next round and
        // TearDown expect.
        Swipe_ShutDown();
        Mn_GetResources()->mpModels[kModelSlot] = model;
        RpClumpDestroy(clump);
        Swipe_Init();
    }
}

}  // namespace
