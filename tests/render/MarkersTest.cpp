// The game view's markers: the wall mark's and the catch circle's rules, when the pitch-target
// cursor and the controlled fielder's circle show, and pictures of the sample disc's markers
// drawn by the game's draw handler over the ground grid (golden markers_*.png).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/gs/Gs.h"
#include "platform/rw/RpGeometry.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwSky.h"
#include "tests/render/ReadFirstChunk.h"
#include "src/stream/Stream.h"
#include "src/ai/AI.h"
#include "src/anim/Char.h"
#include "src/anim/DataBody.h"
#include "src/core/main/AppDir.h"
#include "src/fielding/Fielder.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/Batter.h"
#include "src/game/CollPlayfield.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/render/Camera.h"
#include "src/render/Cursors.h"
#include "src/render/GameCam.h"
#include "src/render/GameDraw.h"
#include "src/render/Playfield.h"
#include "src/render/ZUDRender.h"
#include "src/replay/LastPitch.h"
#include "src/replay/ReplayGame.h"
#include "src/shell/PauseDbgCam.h"
#include "src/core/main/KitCamera.h"
#include "src/core/main/Skeleton.h"
#include "src/stream/StreamObjects.h"
#include "tests/render/GameViewSetup.h"
#include "tests/render/KitSetup.h"
#include "tools/mkdisc/assets/Ballpark.h"
#include "tools/mkdisc/stream/ChunkWriter.h"
#include "tools/mkdisc/resources/Markers.h"

namespace
{

constexpr float kPi = 3.14159265f;

// The cases follow min(4 + height / 5, 10): 10 ft gives 6, 30 ft gives exactly 10, and 100 ft
// would give 24 but is held at 10.
TEST(MarkerRulesTest, CatchCircleGrowsWithTheBallsHeightUpToTen)
{
    const struct
    {
        float fHeight, fScale;
    } cases[] = {{0.0f, 4.0f}, {10.0f, 6.0f}, {30.0f, 10.0f}, {100.0f, 10.0f}};
    for (const auto& c : cases)
    {
        EXPECT_FLOAT_EQ(_CatchCircleScale(c.fHeight), c.fScale) << c.fHeight << " ft";
    }
}

// A fly ball to straight-away left (along +y) meeting the wall at 390 ft; the path falls 0.2 ft
// per foot there. The wall is searched from 10 ft behind the event.
TEST(MarkerRulesTest, WallMarkOnTheFaceAndOnlyWhereTheBallCanStrikeIt)
{
    // The wall's normal points back towards home plate, against the ball's flight.
    const Vector3_tVector normal = {0.0f, -1.0f, 0.0f};
    const struct
    {
        const char* what;
        float fEventZ;
        float fWall;        // feet ahead of the search point
        float fWallHeight;  // feet
        bool bSameFrames;
        bool bMark;
        float fMarkY, fMarkZ;
    } cases[] = {
        {"on the wall face, dropped along the slope", 8.0f, 5.0f, 10.0f, false, true, 389.9f,
         8.0f - 0.2f * 5.1f},
        {"a strike below 4 ft leaves none", 4.5f, 5.0f, 10.0f, false, false, 0, 0},
        {"no wall within 10.5 ft", 8.0f, 10.5f, 10.0f, false, false, 0, 0},
        {"above 12 ft and above the wall", 14.0f, 5.0f, 10.0f, false, false, 0, 0},
        {"above 12 ft but below a taller wall", 14.0f, 5.0f, 16.0f, false, true, 389.9f,
         14.0f - 0.2f * 5.1f},
        {"the path's two frames coincide", 8.0f, 5.0f, 10.0f, true, false, 0, 0},
    };
    for (const auto& c : cases)
    {
        // The search starts at 395 - 10 = 385 ft, so a wall 5 ft ahead stands at 390 and the mark
        // goes 0.1 ft in front of it, at 389.9. That is 5.1 ft from the event, and at 0.2 ft per
        // foot the height changes by 1.02 ft: 8 becomes 6.98. The limits apply to this lowered
        // height, which is why an event at 4.5 ft (3.48 on the wall) leaves no mark.
        const Vector3_tVector event = {0.0f, 395.0f, c.fEventZ};
        // The earlier frame is 3 ft back and 0.6 ft higher, which makes the slope of 0.2. When
        // both frames are the same point there is no distance to take a slope from, and no mark
        // may be placed.
        const Vector3_tVector before =
            c.bSameFrames ? event : Vector3_tVector{0.0f, 392.0f, c.fEventZ + 0.6f};
        WallMark mark{};
        const bool bMark =
            _WallMarkPlace(event, before, event, c.fWall, c.fWallHeight, normal, &mark);
        EXPECT_EQ(bMark, c.bMark) << c.what;
        // The mark is looked at only when one was both expected and placed; a wrong answer is
        // already reported above.
        if (bMark && c.bMark)
        {
            EXPECT_NEAR(mark.vectorPosition.fX, 0.0f, 1e-3f) << c.what;
            EXPECT_NEAR(mark.vectorPosition.fY, c.fMarkY, 1e-3f) << c.what;
            EXPECT_NEAR(mark.vectorPosition.fZ, c.fMarkZ, 1e-3f) << c.what;
            // Upright on the wall, facing back into the park.
            EXPECT_NEAR(mark.vectorOrientation.fY, kPi / 2.0f, 1e-5f) << c.what;
            EXPECT_NEAR(mark.vectorOrientation.fZ, -kPi / 2.0f, 1e-5f) << c.what;
        }
    }
}

// Reads the first clump in the bytes. The caller owns the result and must check it for null; the
// tests here hand it to clumps, which TearDown destroys.
RpClump* ReadClump(const std::vector<uint8_t>& bytes)
{
    return ReadFirstChunk<RpClump>(bytes, rwID_CLUMP, RpClumpStreamRead);
}

// The game view with the body data's draw-instance list, two sides played by people, a batter,
// a pitcher and a fielder, in the game mode.
class MarkersTest : public ::testing::Test
{
protected:
    // The kit and the world come up with the view member, before SetUp runs, and go down after
    // TearDown, so TearDown can still destroy clumps on a live engine.
    explicit MarkersTest(bool bSmall = true, RwBool (*attach)() = nullptr) : view(bSmall, attach) {}

    void SetUp() override
    {
        // With the quiet table a mode change runs null handlers, so the tests can enter the game
        // mode without the game's own set-up. The request takes effect in CheckForModeChange.
        AppDir_appdir = AppDir_cAppDir(kitsetup::kQuietModeTable);
        AppDir_appdir.RequestMode(APPDIR_MODE_GAME);
        AppDir_appdir.CheckForModeChange();
        // An active cut-scene left by another test would stop the cursor pass early.
        Cut_cutscene = Cut_tCutScene{};
        ActionReplay_cutscene = ActionReplay_tCutscene{};
        Replay_replay = Replay_tReplay{};
        GameDraw_iMissedDrawFrames = 0;
        Char_InitCharacterList();
        DataBody_InitDrawSkinList();
        // The entries start without a clump; a test binds just the ones whose draws it wants to
        // count or see.
        for (int i = 0; i < DataBody_gDrawSkinList.iMaxDrawSkins; ++i)
        {
            DrawSkin_Init(&DataBody_gDrawSkinList.pDrawSkins[i], nullptr, nullptr);
        }
        // Copied before the edits below, so that TearDown can put the whole game record back.
        savedGame = Game_game;
        Game_game.psettings = nullptr;
        Game_game.bPaused = 0;
        Game_game.vectorWindVelocity = {0.0f, 0.0f};
        Ball_ballGame = Ball_tBall{};
        Ball_ballGame.fTimeMultiplier = 1.0f;
        Ball_PathData.iCurrentFrame = 0;
        for (Ball_tPathEvent& e : Ball_PathData.tEvents)
        {
            e = Ball_tPathEvent{};
        }
        for (Game_tUserOptions* o : {&offenseOptions, &defenseOptions})
        {
            *o = Game_tUserOptions{};
            o->ePitchCam = GAMECAM_PITCHCAM_CATCHERMEDIUM;
        }
        savedOffense = Team_pteamOffense;
        savedDefense = Team_pteamDefense;
        Team_ateam[0].poptions = &offenseOptions;
        Team_ateam[1].poptions = &defenseOptions;
        // The pitch-target cursor stays hidden until the pitcher's cursor is back in the middle,
        // so this lets it show by default.
        Team_ateam[1].pitcher.boolCursorReturnedToCenter = 1;
        Team_pteamOffense = &Team_ateam[0];
        Team_pteamDefense = &Team_ateam[1];
        // Clears every role, so no player left by another test is drawn; only the batter and the
        // centre fielder are put back below.
        for (int i = 0; i < PLAYER_ROLES; ++i)
        {
            savedPlayers[i] = Player_applayer[i];
            Player_applayer[i] = nullptr;
        }
        batterPlayer.pbatter = &batter;
        Player_applayer[PLAYER_ROLE_BATTER] = &batterPlayer;
        fielderPlayer.pcharacter = &fielderCharacter;
        Player_applayer[PLAYER_ROLE_CENTERFIELD] = &fielderPlayer;
        // No fielder is selected, which keeps the controlled fielder's circle off until a test
        // picks one.
        Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_NULL;
        tAiData.iCachedThrowBase = BASE_NULL;
        // The circle's spin adds up in this global from draw to draw, so it has to start at zero
        // for the expected angles to hold.
        PauseDbgCam_GetPauseDbgCam()->fAnimYaw = 0.0f;
    }
    void TearDown() override
    {
        // The entries let go of their clumps before these are destroyed, so no entry is left
        // pointing at a freed one.
        for (int i = 0; i < DataBody_gDrawSkinList.iMaxDrawSkins; ++i)
        {
            DataBody_gDrawSkinList.pDrawSkins[i].pRpClump = nullptr;
        }
        for (RpClump* c : clumps)
        {
            RpClumpDestroy(c);
        }
        DataBody_gDrawSkinList = _DrawSkinlist{};
        for (int i = 0; i < PLAYER_ROLES; ++i)
        {
            Player_applayer[i] = savedPlayers[i];
        }
        Team_pteamOffense = savedOffense;
        Team_pteamDefense = savedDefense;
        // The options are members of the fixture, so the teams must not keep pointers to them once
        // the test ends.
        Team_ateam[0].poptions = nullptr;
        Team_ateam[1].poptions = nullptr;
        Team_ateam[1].pitcher = Pitcher_tPitcher{};
        Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_NULL;
        Game_game = savedGame;
        Ball_ballGame = Ball_tBall{};
        LastPitch_ballpath = LastPitch_tBallPath{};
        LastPitch_fUpdateFrame = 0.0f;
        Char_destroyCharacterList();
        Char_InitCharacterList();
        AppDir_appdir = AppDir_cAppDir();
    }

    _DrawSkin_tDrawSkin* Entry(int i)
    {
        return &DataBody_gDrawSkinList.pDrawSkins[i];
    }
    // Binds an entry to a clump of its own (kept until the test ends).
    void Bind(int iEntry, RpClump* clump)
    {
        ASSERT_NE(clump, nullptr);
        clumps.push_back(clump);
        DrawSkinRW_SetClump(Entry(iEntry), clump);
    }
    // The cursor pass alone, inside the begun game scene.
    void Cursors()
    {
        ASSERT_EQ(_GameDraw_BeginDraw(), 1);
        _DrawCursors(&Game_game.renderGame);
        ZUDRender_EndScene(GameDraw_pScene);
    }
    // Sets the state together with the one before it, because the fielder's circle depends on how
    // the play got there as well as on the present state.
    void State(Game_enumState eState, float fTime, Game_enumState ePrevious = GAME_STATE_NULL)
    {
        Game_game.iState = eState;
        Game_game.fStateTime = fTime;
        Game_game.iPreviousState = ePrevious;
    }

    gameview::Setup view;
    Game_tGame savedGame{};
    Team_tTeam* savedOffense = nullptr;
    Team_tTeam* savedDefense = nullptr;
    Player_tPlayer* savedPlayers[PLAYER_ROLES] = {};
    Game_tUserOptions offenseOptions{}, defenseOptions{};
    Player_tPlayer batterPlayer{}, fielderPlayer{};
    Batter_tBatter batter{};
    Char_tCharacter fielderCharacter{};
    // Owns the clumps given to entries and the ones tests add by hand; TearDown destroys each
    // once, so a clump must not be added twice.
    std::vector<RpClump*> clumps;
};

TEST_F(MarkersTest, PitchTargetCursorShowsAfterAQuarterSecondInTheSetPosition)
{
    Bind(4, gameview::CountingClump());
    // The two targets differ so that the drawn position tells which one was used. The cursor is
    // nudged by 0.05 ft on both axes: the fake target's 0.7 is drawn at 0.65, or at 0.75 from the
    // pitcher camera, and the true target (0.9, 0.5) at (0.85, 0.45).
    Team_ateam[1].pitcher.vectorFakeTarget = {0.7f, 0.7f, 2.5f};
    Team_ateam[1].pitcher.vectorTarget = {0.9f, 0.5f, 2.0f};
    // The wait applies to the set position and includes its limit, so 0.25 s already shows the
    // cursor while the delivery shows it at 0 s. With both options on, the batter's preview
    // decides the target.
    const struct
    {
        const char* what;
        Game_enumState eState;
        float fTime;
        bool bPitcherCursor, bPreview, bReturned;
        uint8_t ePitchCam;
        int iDrawn;
        float fX, fY;  // where, when drawn
    } cases[] = {
        {"set, 0.2 s", GAME_STATE_SET, 0.2f, true, false, true, 0, 0, 0, 0},
        {"set, 0.25 s", GAME_STATE_SET, 0.25f, true, false, true, 0, 1, 0.65f, 0.65f},
        {"delivery", GAME_STATE_DELIVER, 0.0f, true, false, true, 0, 1, 0.65f, 0.65f},
        {"pitcher camera nudges the other way", GAME_STATE_DELIVER, 0.0f, true, false, true,
         GAMECAM_PITCHCAM_PITCHER, 1, 0.75f, 0.75f},
        {"cursor not back in the middle", GAME_STATE_SET, 0.5f, true, false, false, 0, 0, 0, 0},
        {"pitch under way", GAME_STATE_PITCH, 0.1f, true, false, true, 0, 0, 0, 0},
        {"no cursor option", GAME_STATE_DELIVER, 0.1f, false, false, true, 0, 0, 0, 0},
        {"the batter's preview shows the true target", GAME_STATE_DELIVER, 0.1f, true, true, true,
         0, 1, 0.85f, 0.45f},
        {"the preview only in the delivery", GAME_STATE_SET, 0.5f, false, true, true, 0, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        State(c.eState, c.fTime);
        defenseOptions.boolVisiblePitchCursor = c.bPitcherCursor;
        offenseOptions.boolPitchPreview = c.bPreview;
        // The camera is read from the batting side's options, while the cursor option belongs to
        // the defence.
        offenseOptions.ePitchCam = c.ePitchCam;
        Team_ateam[1].pitcher.boolCursorReturnedToCenter = c.bReturned;
        gameview::iSkinRenders = 0;
        Cursors();
        EXPECT_EQ(gameview::iSkinRenders, c.iDrawn) << c.what;
        if (c.iDrawn)
        {
            EXPECT_NEAR(Entry(4)->vector3Position.fX, c.fX, 1e-5f) << c.what;
            EXPECT_NEAR(Entry(4)->vector3Position.fY, c.fY, 1e-5f) << c.what;
        }
    }
}

TEST_F(MarkersTest, FielderCircleSpinsAndWaitsAfterACaughtThrowTheComputerPassesOn)
{
    Bind(7, gameview::CountingClump());
    Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_CENTERFIELD;
    fielderCharacter.vectorPosition = {40.0f, 45.0f, 0.0f};
    // The circle is held back only when three things meet: the ball was fielded from a throw, a
    // further throw is cached, and less than about 0.09 s has passed. The rows after the held-back
    // one change one of these at a time. User type 0 is a person and 1 the computer.
    const struct
    {
        const char* what;
        Game_enumState eState, ePrevious;
        float fTime;
        uint8_t eCachedBase;
        uint8_t eDefense;  // user type
        int iDrawn;
    } cases[] = {
        {"fly ball", GAME_STATE_HITINAIR, GAME_STATE_PITCH, 0.5f, BASE_NULL, 0, 1},
        {"caught throw, computer throwing on", GAME_STATE_FIELDED, GAME_STATE_THROWN, 0.05f,
         BASE_SECOND, 0, 0},
        {"after 0.09 s", GAME_STATE_FIELDED, GAME_STATE_THROWN, 0.1f, BASE_SECOND, 0, 1},
        {"no throw cached", GAME_STATE_FIELDED, GAME_STATE_THROWN, 0.05f, BASE_NULL, 0, 1},
        {"fielded off the bat", GAME_STATE_FIELDED, GAME_STATE_HITONGROUND, 0.05f, BASE_SECOND, 0,
         1},
        {"computer fielding", GAME_STATE_HITINAIR, GAME_STATE_PITCH, 0.5f, BASE_NULL, 1, 0},
        {"before the hit", GAME_STATE_PITCH, GAME_STATE_DELIVER, 0.5f, BASE_NULL, 0, 0},
    };
    float fYaw = 0.0f;
    for (const auto& c : cases)
    {
        State(c.eState, c.fTime, c.ePrevious);
        tAiData.iCachedThrowBase = c.eCachedBase;
        defenseOptions.eUserType = c.eDefense;
        gameview::iSkinRenders = 0;
        Cursors();
        EXPECT_EQ(gameview::iSkinRenders, c.iDrawn) << c.what;
        // The angle grows by 2 degrees for each circle drawn and stands still while it is hidden,
        // so over the rows it runs 2, 2, 4, 6, 8, 8, 8.
        fYaw += 2.0f * float(c.iDrawn);
        EXPECT_FLOAT_EQ(PauseDbgCam_GetPauseDbgCam()->fAnimYaw, fYaw) << c.what;
        if (c.iDrawn)
        {
            EXPECT_FLOAT_EQ(Entry(7)->vector3Position.fZ, 0.1f) << c.what;
            // The running angle is in degrees and the entry's orientation in radians, hence the
            // conversion.
            EXPECT_FLOAT_EQ(Entry(7)->vector3Orientation.fZ, fYaw * kPi / 180.0f) << c.what;
        }
    }
}

TEST_F(MarkersTest, CursorPassRestoresThePixelTestEvenWhenItStopsEarly)
{
    // A value set beforehand shows that the pass gives back what it found, not a fixed default.
    const intptr_t before = 0x3001;
    RpSkyRenderStateSet(rpSKYRENDERSTATEATEST, reinterpret_cast<void*>(before));
    for (int bCutscene : {0, 1})
    {
        // An active cut-scene makes the pass return early; the restore has to happen on that path
        // too.
        Cut_cutscene.bIsActive = bCutscene;
        Cursors();
        intptr_t after = 0;
        RpSkyRenderStateGet(rpSKYRENDERSTATEATEST, &after);
        EXPECT_EQ(after, before) << "cut-scene " << bCutscene;
    }
}

TEST_F(MarkersTest, LastPitchTrailDrawsTheSnapshotsUpToThePlaybackFrame)
{
    Bind(DATABODY_SLOT_BALL, gameview::CountingClump());
    AppDir_appdir.RequestMode(APPDIR_MODE_LASTPITCH);
    AppDir_appdir.CheckForModeChange();
    // Adds more snapshots than the path holds, so the count has to stop at the capacity.
    for (int i = 0; i < 150; ++i)
    {
        const Vector3_tVector p = {50.0f - 0.5f * float(i), 50.0f - 0.5f * float(i), 5.0f};
        LastPitch_AddBallSnapshot(&p, &p);
    }
    EXPECT_EQ(LastPitch_ballpath.iSnapshots, LASTPITCH_SNAPSHOTS);
    // The trail includes the playback frame itself: frame 10 draws snapshots 0 to 10, which is 11.
    // Past the end, the number of snapshots limits it, and a count of 250 is still held to 100, so
    // nothing beyond the stored path is read.
    const struct
    {
        int iSnapshots;
        float fFrame;
        int iDrawn;
    } cases[] = {{100, 10.0f, 11}, {100, 500.0f, 100}, {5, 500.0f, 5}, {250, 500.0f, 100}};
    for (const auto& c : cases)
    {
        // The count is set directly and the snapshots stored above stay in place, so each case has
        // positions to draw.
        LastPitch_ballpath.iSnapshots = c.iSnapshots;
        LastPitch_fUpdateFrame = c.fFrame;
        gameview::iSkinRenders = 0;
        ASSERT_EQ(_GameDraw_BeginDraw(), 1);
        _DrawBall(nullptr, &Game_game.renderGame, &Ball_ballGame, 0);
        ZUDRender_EndScene(GameDraw_pScene);
        EXPECT_EQ(gameview::iSkinRenders, c.iDrawn) << c.iSnapshots << " at " << c.fFrame;
    }
    // With no snapshots the zone stands at its default floor and the ball is hidden.
    LastPitch_ballpath.iSnapshots = 0;
    ASSERT_EQ(_GameDraw_BeginDraw(), 1);
    _DrawBall(nullptr, &Game_game.renderGame, &Ball_ballGame, 1);
    ZUDRender_EndScene(GameDraw_pScene);
    EXPECT_FLOAT_EQ(LastPitch_ballpath.fStrikeZoneBottom, 1.833f);
    // The ball is hidden by a scale of zero, so this looks at the scale and not at a visible flag.
    EXPECT_FLOAT_EQ(Entry(DATABODY_SLOT_BALL)->fScale, 0.0f);
}

// The farthest vertex of a model from its origin, centimetres.
float Reach(RpClump* clump)
{
    float r = 0.0f;
    RpClumpForAllAtomics(
        clump,
        [](RpAtomic* a, void* data)
        {
            const RpGeometry* g = RpAtomicGetGeometry(a);
            for (RwInt32 i = 0; i < g->numVertices; ++i)
            {
                const RwV3d& v = g->morphTarget[0].verts[i];
                float& r = *static_cast<float*>(data);
                r = std::fmax(r, std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z));
            }
            // Returning the atomic keeps the walk going over the rest of the clump.
            return a;
        },
        &r);
    return r;
}

TEST_F(MarkersTest, TheDiscsMarkersHaveTheSizesTheGameScalesThemFrom)
{
    // 8.5 / 12 * 30.48 is 21.59 cm, so the plate's expected reach below is 43.93 cm.
    const float kPlateHalf = 8.5f / 12.0f * 30.48f;  // half of 17 in, centimetres
    const struct
    {
        MkMarkers_eModel eModel;
        float fReach;  // centimetres
    } cases[] = {
        {MKMARKERS_CATCHCIRCLE, 30.48f},  // 1 ft: scale 4 to 10 gives 4 to 10 ft
        {MKMARKERS_FIELDERCIRCLE, MKMARKERS_FIELDER_RADIUS},
        {MKMARKERS_BATTINGCIRCLE, 30.48f},  // scaled by the batter's contact radius in feet
        {MKMARKERS_BALLSHADOW, MKMARKERS_SHADOW_RADIUS},
        {MKMARKERS_BALLZONE3D, MKMARKERS_BALLZONE_RADIUS},
        // The plate's tip from the middle of its front edge: 17 in along the diagonal.
        {MKMARKERS_STRIKEZONEBOTTOM, 2.0f * kPlateHalf + 0.75f},
    };
    for (const auto& c : cases)
    {
        RpClump* clump = ReadClump(MkMarkers_Model(c.eModel));
        ASSERT_NE(clump, nullptr) << MkMarkers_FileName(c.eModel);
        // Added before the check, so the clump is destroyed in TearDown whether or not the size is
        // right.
        clumps.push_back(clump);
        EXPECT_NEAR(Reach(clump), c.fReach, 0.8f) << MkMarkers_FileName(c.eModel);
    }
    // The zone box: 1.9 ft tall over a 17 in square about the plate's middle, whose far corners
    // are sqrt(5) half-widths from the plate's tip.
    RpClump* zone = ReadClump(MkMarkers_Model(MKMARKERS_STRIKEZONE3D));
    ASSERT_NE(zone, nullptr);
    clumps.push_back(zone);
    // From the tip a far corner lies two half-widths deep and one to the side, hence sqrt(5) *
    // 21.59 = 48.28 cm. With the height of 57.91 cm the reach is about 75.4 cm.
    EXPECT_NEAR(Reach(zone), std::hypot(std::sqrt(5.0f) * kPlateHalf, 1.9f * 30.48f), 1.0f);
    // The ball: 0.121 ft in the game, in centimetres on the disc.
    RpClump* ball = ReadClump(MkAssets_BallBytes());
    ASSERT_NE(ball, nullptr);
    clumps.push_back(ball);
    EXPECT_NEAR(Reach(ball), 0.121024169f * 30.48f, 1e-3f);
}

// The catch circle in the sample park: where the ball comes down, carried by the wind, kept 3 ft
// inside the wall, and its mark on the wall where a drive strikes it.
class MarkersParkTest : public MarkersTest
{
protected:
    // The plugins have to go in through the constructor, because the kit accepts them only before
    // it is opened and SetUp would be too late.
    MarkersParkTest() : MarkersTest(true, ::PluginAttach) {}

    void SetUp() override
    {
        MarkersTest::SetUp();
        MkStream_tWriter w;
        MkAssets_World(w, MkAssets_BallparkWorld(MkAssets_MakeBallpark(MkAssets_kSamplePark)));
        // Held in a member, so the buffer lasts as long as the test that uses the world read from
        // it.
        bytes = w.aBytes;
        ASSERT_TRUE(CollPlayfield_ReadWorld(bytes.data(), bytes.size()));
        // The catch circle and the wall mark are both drawn through entry 8, so its count covers
        // the two together.
        Bind(8, gameview::CountingClump());
        State(GAME_STATE_HITINAIR, 1.0f, GAME_STATE_PITCH);
        Ball_ballGame.eState = BALL_STATE_INAIR;
        // At 30 ft the circle's scale is 4 + 30 / 5 = 10, the value the tests expect.
        Ball_ballGame.vectorPosition = {100.0f, 100.0f, 30.0f};
        // The home run camera hides the circle, so a camera state left by another test must not
        // remain.
        GameCam_SetState(GAMECAM_STATE_NULL);
    }
    void TearDown() override
    {
        RpWorldDestroy(PF_Playfield.prpworldCollision);
        PF_UnLoadPlayfield();
        CollPlayfield_Init();
        // The base goes last: the park is taken down first, while the kit and the main world still
        // stand.
        MarkersTest::TearDown();
    }
    // The catch-circle pass alone; the entry's draws counted.
    int Circle()
    {
        gameview::iSkinRenders = 0;
        // A fatal assertion can't be used in a function that returns a value, so this one only
        // records the failure.
        EXPECT_EQ(_GameDraw_BeginDraw(), 1);
        _DrawCatchCircle(&Game_game.renderGame);
        ZUDRender_EndScene(GameDraw_pScene);
        return gameview::iSkinRenders;
    }
    // The wall along the bearing from home plate, feet.
    static float Wall(float fBearing)
    {
        CollPlayfield_tNearestWall wall{};
        const Vector3_tVector origin = {0.0f, 0.0f, 0.0f};
        CollPlayfield_GetForwardDistanceToWall(&origin, fBearing, &wall);
        return wall.fDistance;
    }

    std::vector<uint8_t> bytes;
};

TEST_F(MarkersParkTest, CatchCircleComesDownInsideTheParkWithTheWind)
{
    const float h = kPi / 4.0f;  // straight-away centre
    const float d = Wall(h);
    // A plain range check on the sample park: without a wall at a believable distance the cases
    // below would mean nothing.
    ASSERT_GT(d, 300.0f);
    ASSERT_LT(d, 500.0f);
    const struct
    {
        const char* what;
        float fAt;                  // where the ball comes below 4 ft, feet along the bearing
        Vector2_structVector wind;  // feet per second
        float fExpected;            // where the circle is drawn, along the bearing
    } cases[] = {
        {"in the park", 250.0f, {0.0f, 0.0f}, 250.0f},
        {"beyond the wall", d + 30.0f, {0.0f, 0.0f}, d - 3.0f},
        // 2 s to go: a 5 ft/s wind out to centre carried it 10 ft; the circle is 10 ft short.
        {"with the wind", 250.0f, {5.0f * std::cos(h), 5.0f * std::sin(h)}, 240.0f},
    };
    for (const auto& c : cases)
    {
        Game_game.vectorWindVelocity = c.wind;
        // Event 3 is where the ball comes down. Frame 120, counted from current frame 0, is the 2
        // s of the wind case: 5 ft/s over 2 s is 10 ft, so 250 becomes 240.
        Ball_PathData.tEvents[3] = {2, 120, {c.fAt * std::cos(h), c.fAt * std::sin(h), 4.0f}};
        // At least one, since a wall mark would count on the same entry.
        EXPECT_GE(Circle(), 1) << c.what;
        const Vector3_tVector& p = Entry(8)->vector3Position;
        // The distance and the bearing are checked apart, so a circle at the right distance but
        // off the line also fails.
        EXPECT_NEAR(std::hypot(p.fX, p.fY), c.fExpected, 0.05f) << c.what;
        EXPECT_NEAR(std::atan2(p.fY, p.fX), h, 1e-3f) << c.what;
        EXPECT_NEAR(Entry(8)->fScale, 10.0f, 1e-5f) << c.what;  // the ball at 30 ft
    }
    // Not drawn while paused, after the ball came down, or while the camera follows a home run.
    Game_game.bPaused = 1;
    EXPECT_EQ(Circle(), 0);
    // Each condition is undone before the next is set, so every zero below has a single cause.
    Game_game.bPaused = 0;
    State(GAME_STATE_HITONGROUND, 1.0f);
    EXPECT_EQ(Circle(), 0);
    State(GAME_STATE_HITINAIR, 1.0f);
    GameCam_SetState(GAMECAM_STATE_HOMERUN);
    EXPECT_EQ(Circle(), 0);
}

TEST_F(MarkersParkTest, ADriveThatStrikesTheWallMarksItsFace)
{
    Game_game.vectorWindVelocity = {0.0f, 0.0f};
    const float h = kPi / 4.0f;
    const float d = Wall(h);
    const Vector3_tVector dir = {std::cos(h), std::sin(h), 0.0f};
    // The path meets the wall at 8 ft after falling 0.2 ft a foot; it lands short of the wall
    // path's end only later.
    const int f = 100;
    // The path must be valid past frame 100, where the strike is, and frame 120, where the ball
    // lands.
    Ball_PathData.iValidFrames = 200;
    for (float fZ : {8.0f, 3.0f})
    {
        // The frame before the strike is 3 ft short of the wall and 0.6 ft higher, which gives the
        // slope of 0.2.
        Ball_PathData.atFrameData[f - 1].vectorPosition = {(d - 3.0f) * dir.fX, (d - 3.0f) * dir.fY,
                                                           fZ + 0.6f};
        Ball_PathData.atFrameData[f].vectorPosition = {d * dir.fX, d * dir.fY, fZ};
        Ball_PathData.tEvents[2] = {2, f, Ball_PathData.atFrameData[f].vectorPosition};
        // The ball comes down 20 ft inside the wall, so the circle itself is drawn in both cases
        // and only the mark depends on the height.
        Ball_PathData.tEvents[3] = {2, f + 20, {(d - 20.0f) * dir.fX, (d - 20.0f) * dir.fY, 4.0f}};
        const int iDraws = Circle();
        // The circle, and the mark when the strike is at least 4 ft up.
        EXPECT_EQ(iDraws, fZ >= 4.0f ? 2 : 1) << fZ << " ft";
        if (fZ >= 4.0f)
        {
            // The mark is drawn after the circle, so the shared entry ends up holding the mark.
            // Its scale of 5 confirms this, as the circle would have left 10.
            const Vector3_tVector& p = Entry(8)->vector3Position;
            EXPECT_NEAR(std::hypot(p.fX, p.fY), d - 0.1f, 0.1f);
            // The mark stands 0.1 ft off the face, so the slope changes the height by just 0.02
            // ft, from 8 to 7.98.
            EXPECT_NEAR(p.fZ, fZ - 0.2f * 0.1f, 0.05f);
            EXPECT_FLOAT_EQ(Entry(8)->fScale, 5.0f);
            EXPECT_NEAR(Entry(8)->vector3Orientation.fY, kPi / 2.0f, 1e-5f);
        }
    }
}

// ---- pictures ----

class MarkersPicture : public MarkersTest
{
protected:
    // Takes the whole 640 x 448 display, since these tests compare full pictures.
    MarkersPicture() : MarkersTest(false) {}

    void SetUp() override
    {
        MarkersTest::SetUp();
        ground = RpClumpCreate();
        RwFrame* groundFrame = RwFrameCreate();
        RpClumpSetFrame(ground, groundFrame);
        RpClumpAddAtomic(ground, gameview::GroundAtomic(groundFrame));
        // The generated ground takes the place of a loaded playfield. The fixture made the clump,
        // so it destroys it itself in TearDown.
        PF_Playfield.pRpClumpPlayfield = ground;
        _PF_InitPlayfield();
        // Pairs each entry with the marker that the game's passes draw through it; a wrong number
        // would put the wrong model in the picture.
        const struct
        {
            int iEntry;
            MkMarkers_eModel eModel;
        } binds[] = {{0, MKMARKERS_BATTINGCIRCLE}, {3, MKMARKERS_STRIKEZONEBOTTOM},
                     {4, MKMARKERS_PITCHCURSOR},   {5, MKMARKERS_STRIKEZONE3D},
                     {6, MKMARKERS_BALLZONE3D},    {7, MKMARKERS_FIELDERCIRCLE},
                     {8, MKMARKERS_CATCHCIRCLE},   {17, MKMARKERS_BALLSHADOW}};
        for (const auto& b : binds)
        {
            Bind(b.iEntry, ReadClump(MkMarkers_Model(b.eModel)));
        }
        Bind(DATABODY_SLOT_BALL, ReadClump(MkAssets_BallBytes()));
    }
    void TearDown() override
    {
        PF_UnLoadPlayfield();
        RpClumpDestroy(ground);
        MarkersTest::TearDown();
    }
    // Moves the view and keeps the field of view. The order carries the change along: the game
    // camera is set and updated, the render context follows it, and last the kit's camera is
    // placed from the game camera.
    void Look(Vector3_tVector from, Vector3_tVector at)
    {
        Cam_Set(GameCam_pcamera, &from, &at, 0.0f, GameCam_pcamera->angleFieldOfView);
        Cam_Update(GameCam_pcamera);
        Ren_Update(&Game_game.renderGame);
        RwCamera_Update(GameCam_prwcamera, GameCam_pcamera);
    }

    RpClump* ground = nullptr;
};

TEST_F(MarkersPicture, AFlyBallItsCatchCircleAndTheControlledFielder)
{
    Look({40.0f, 40.0f, 45.0f}, {100.0f, 115.0f, 0.0f});
    State(GAME_STATE_HITINAIR, 1.0f, GAME_STATE_PITCH);
    Ball_ballGame.eState = BALL_STATE_INAIR;
    Ball_ballGame.vectorPosition = {82.0f, 95.0f, 12.0f};
    Ball_PathData.tEvents[3] = {2, 60, {110.0f, 125.0f, 4.0f}};
    Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_CENTERFIELD;
    fielderCharacter.vectorPosition = {95.0f, 140.0f, 0.0f};
    GameDraw_DrawHandler(1, 1.0f / 30.0f, 1);
    // The flags are checked before the picture, so a failure names the missing marker and not just
    // a number of differing pixels.
    EXPECT_EQ(Entry(8)->bVisible, 1);
    EXPECT_EQ(Entry(7)->bVisible, 1);
    EXPECT_EQ(Entry(DATABODY_SLOT_BALL)->bVisible, 1);
    // A picture could match even though the synthesizer met bad input, so its error count is
    // checked as well.
    EXPECT_EQ(Gs_GetStats().nErrors, 0u);
    EXPECT_EQ(kitsetup::CheckGolden("markers_fly_ball"), "");
}

TEST_F(MarkersPicture, ThePitchItsTargetTheSwingCursorAndTheZoneFloor)
{
    Look({-9.0f, -9.0f, 5.0f}, {10.0f, 10.0f, 2.5f});
    State(GAME_STATE_DELIVER, 0.3f, GAME_STATE_SET);
    defenseOptions.boolVisiblePitchCursor = 1;
    defenseOptions.boolVisibleStrikeZone = 1;
    // The cursor option without the batter's preview shows the fake target, so this is the
    // position seen in the picture.
    Team_ateam[1].pitcher.vectorFakeTarget = {1.0f, 0.6f, 2.3f};
    batter.vectorSwingTarget = {0.6f, 1.0f, 2.8f};
    // The batting circle's model has a radius of 1 ft, so 0.5 draws it half a foot in radius.
    batter.fCollisionRadius = 0.5f;
    batter.fStrikeZoneBottom = 1.6f;
    Ball_ballGame.eState = BALL_STATE_INAIR;
    Ball_ballGame.vectorPosition = {12.0f, 12.0f, 4.5f};
    GameDraw_DrawHandler(1, 1.0f / 30.0f, 1);
    EXPECT_EQ(Entry(0)->bVisible, 1);
    EXPECT_EQ(Entry(3)->bVisible, 1);
    EXPECT_EQ(Entry(4)->bVisible, 1);
    EXPECT_EQ(Gs_GetStats().nErrors, 0u);
    EXPECT_EQ(kitsetup::CheckGolden("markers_pitch"), "");
}

TEST_F(MarkersPicture, TheLastPitchAsATrailInItsZone)
{
    Look({-9.0f, -9.0f, 5.0f}, {10.0f, 10.0f, 2.5f});
    AppDir_appdir.RequestMode(APPDIR_MODE_LASTPITCH);
    AppDir_appdir.CheckForModeChange();
    LastPitch_ResetPath(3.4f, 1.6f);
    for (int i = 0; i < 40; ++i)
    {
        // Runs from 0 at the first snapshot to 1 at the last, so the trail goes from (40, 40, 5.5)
        // to (0.7, 0.7, 2.5). The drop grows with t * t: halfway it is 0.75 of the full 3 ft,
        // leaving 4.75.
        const float t = float(i) / 39.0f;
        const Vector3_tVector p = {40.0f * (1.0f - t) + 0.7f * t, 40.0f * (1.0f - t) + 0.7f * t,
                                   5.5f - 3.0f * t * t};
        const Vector3_tVector o = {0.0f, 0.0f, 0.0f};
        LastPitch_AddBallSnapshot(&p, &o);
    }
    // The same point as the trail's last snapshot, so the target marker and the end of the trail
    // meet.
    LastPitch_ballpath.vectorPitchTarget = {0.7f, 0.7f, 2.5f};
    // Past the 40 snapshots, so the whole trail is drawn.
    LastPitch_fUpdateFrame = 100.0f;
    GameDraw_DrawHandler(1, 1.0f / 30.0f, 1);
    EXPECT_EQ(Entry(5)->bVisible, 1);
    EXPECT_EQ(Entry(6)->bVisible, 1);
    EXPECT_EQ(Gs_GetStats().nErrors, 0u);
    EXPECT_EQ(kitsetup::CheckGolden("markers_last_pitch"), "");
}

}  // namespace
