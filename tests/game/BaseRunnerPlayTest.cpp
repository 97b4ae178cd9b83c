// Whole plays on the sample park: scripted batted balls, the game's own frames, and the runners
// running them out until the next play rebuilds the runner roles.

#include <cmath>

#include "platform/rw/RpWorld.h"
#include "src/game/Ball.h"
#include "src/game/Batter.h"
#include "src/game/CollInternal.h"
#include "src/game/CollPlayfield.h"
#include "src/fielding/Fielder.h"
#include "src/game/Team.h"
#include "src/game/Ump.h"
#include "src/render/GameCam.h"
#include "src/render/Playfield.h"
#include "src/stats/GStats.h"
#include "src/stream/AssetStreams.h"
#include "src/stream/StreamObjects.h"
#include "src/stream/StreamPlugins.h"
#include "tests/game/TeamTestKit.h"
#include "tests/platform/rw/RwTestEngine.h"
#include "tools/mkdisc/assets/Ballpark.h"
#include "tools/mkdisc/stream/ChunkWriter.h"

namespace
{
class RunnerPlayTest : public TeamTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(RwEngineInit(&rwtest::kCountingMemory, rwENGINEINITNOFREELISTS, 32768));
        ASSERT_TRUE(RpWorldPluginAttach());
        ASSERT_TRUE(RpCollisionPluginAttach());
        ASSERT_TRUE(RpUserDataPluginAttach());
        ASSERT_TRUE(StreamAssets_Attach());
        ASSERT_TRUE(RwEngineOpen(nullptr));
        ASSERT_TRUE(RwEngineStart());
        TeamTest::SetUp();
        // The sample park as the stadium's collision world.
        MkStream_tWriter w;
        MkAssets_World(w, MkAssets_BallparkWorld(MkAssets_MakeBallpark(MkAssets_kSamplePark)));
        m_bytes = w.aBytes;
        ASSERT_TRUE(CollPlayfield_ReadWorld(m_bytes.data(), m_bytes.size()));
    }
    void TearDown() override
    {
        RpWorldDestroy(PF_Playfield.prpworldCollision);
        PF_UnLoadPlayfield();
        CollPlayfield_Init();
        TeamTest::TearDown();
        GameCam_Destroy();  // the game made its camera in the started kit
        EXPECT_TRUE(RwEngineStop());
        EXPECT_TRUE(RwEngineClose());
        EXPECT_TRUE(RwEngineTerm());
    }

    // A runner leading off his base (1..3) as the pitch is delivered: 9 ft off it toward the
    // next base, facing the plate as on the base.
    Player_tPlayer* LeadingOff(int iBase, bool bFromLineup = false)
    {
        Player_tPlayer* p = Runner(PLAYER_ROLE_BATTER + iBase, static_cast<float>(iBase) + 0.1f);
        if (bFromLineup)
        {
            // A line-up player stands in for the bench player, in the same place.
            Player_tPlayer* pin = LineupPlayer();
            Char_ChangeState(pin->pcharacter, CHAR_STATE_LEADOFF);
            Char_AdjustPosition(pin->pcharacter, &p->pcharacter->vectorPosition);
            *pin->pbaserunner = *p->pbaserunner;
            pin->iRole = p->iRole;
            Player_applayer[p->iRole] = pin;
            p->iRole = PLAYER_ROLE_NULL;
            Char_ChangeState(p->pcharacter, CHAR_STATE_NULL);
            p = pin;
        }
        static constexpr float _afFacing[] = {0.0f, 3.1415927f, -1.5707964f, 0.0f};
        Char_AdjustDirection(p->pcharacter, _afFacing[iBase]);
        p->pbaserunner->eState = BASERUNNER_STATE_RUN;
        p->pbaserunner->eHeadingBase = static_cast<Base_enumBase>(iBase + 1);
        Char_StartMotion(p->pcharacter, Mot_motion_BR_LeadoffMoves);
        return p;
    }

    // The next line-up player of the offense who has no role (not the batter).
    Player_tPlayer* LineupPlayer()
    {
        for (int i = 0; i < Team_pteamOffense->iRosterSize; ++i)
        {
            Player_tPlayer* p = Team_pteamOffense->applayerRoster[i];
            if (p->iPosition != 0 && p->iRole == PLAYER_ROLE_NULL &&
                p->pcharacter->iState == CHAR_STATE_NULL)
            {
                return p;
            }
        }
        return nullptr;
    }

    // The batter puts the ball in play from the plate: speed (ft/s), direction from the
    // first-base line and launch angle (radians).
    void Hit(float fSpeed, float fYaw, float fPitch)
    {
        Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
        m_iContactFrame = Game_game.iGameFrame;
        Char_StartMotion(pbatter->pcharacter, Mot_motion_B_Swing);
        const Vector3_tVector contact = {1.0f, 1.0f, 3.0f};
        const Vector3_tVector dir = {std::cos(fPitch) * std::cos(fYaw),
                                     std::cos(fPitch) * std::sin(fYaw), std::sin(fPitch)};
        const Vector3_tVector axis = {0.0f, 0.0f, 1.0f};
        Game_game.iState = GAME_STATE_PITCH;
        Ball_Hit(&Ball_ballGame, &contact, fSpeed, fYaw, fPitch, &dir, 0.0f, &axis);
        // As bat contact does: the ball in play, the order moves on, the forces are set up.
        Game_RequestStateChange(GAME_STATE_HITINAIR);
        Batter_NextBatter();
        BaseRunner_SetPotentialForwardForces();
        BaseRunner_BecomeBaseRunner(pbatter);
    }

    // Runs frames until the play is over and the next one has rebuilt the runner roles.
    bool RunOutThePlay(int iLimit, bool bFieldIt)
    {
        bool bLeftPlay = false;
        for (int i = 0; i < iLimit; ++i)
        {
            Frames(1);
            const Ball_tBall& ball = Ball_ballGame;
            // The centre fielder picks the ball up once it has rolled into the outfield.
            if (bFieldIt && Game_game.iState == GAME_STATE_HITONGROUND &&
                ball.eState != BALL_STATE_HELD && ball.fXYDistanceFromHome > 220.0f)
            {
                Player_tPlayer* pfielder = Player_applayer[PLAYER_ROLE_CENTERFIELD];
                Char_AdjustPosition(pfielder->pcharacter, &ball.vectorPosition);
                Player_CatchBall(pfielder, &Ball_ballGame);
            }
            if (Game_game.iState == GAME_STATE_STARTNEWPLAY ||
                Game_game.iState == GAME_STATE_BETWEENINNINGS)
            {
                bLeftPlay = true;
            }
            if (bLeftPlay && Game_game.iState == GAME_STATE_SIGNALS)
            {
                return true;
            }
        }
        return false;
    }

    std::vector<uint8_t> m_bytes;
    int m_iContactFrame = 0;
};

TEST_F(RunnerPlayTest, ASingleWithARunnerOnFirstLeavesRunnersOnFirstAndSecondOrThird)
{
    Player_tPlayer* prunner = LeadingOff(BASE_FIRST);
    Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    // A line drive up the middle that lands in short centre field.
    Hit(110.0f, 0.7854f, 0.2f);
    ASSERT_TRUE(RunOutThePlay(60 * 40, true));
    EXPECT_EQ(Player_applayer[PLAYER_ROLE_RUNNERONFIRST], pbatter);
    EXPECT_TRUE(Player_applayer[PLAYER_ROLE_RUNNERONSECOND] == prunner ||
                Player_applayer[PLAYER_ROLE_RUNNERONTHIRD] == prunner);
    EXPECT_EQ(pbatter->pcharacter->iState, CHAR_STATE_LEADOFF);
    // Touches: the batter first, the runner second (then perhaps third), nobody home.
    bool bFirst = false, bSecond = false;
    for (const GameTestKit_tEvent& e : Of(EVENT_TYPE_touchBase))
    {
        EXPECT_NE(e.i2, Base_BaseToGameEventBase(BASE_HOME));
        bFirst |= e.i2 == Base_BaseToGameEventBase(BASE_FIRST);
        bSecond |= e.i2 == Base_BaseToGameEventBase(BASE_SECOND);
    }
    EXPECT_TRUE(bFirst);
    EXPECT_TRUE(bSecond);
    // Home to first takes about 4 s (3.3 to 5 s by his speed rating).
    int iFirstTouch = -1;
    for (const GameTestKit_tEvent& e : Of(EVENT_TYPE_touchBase))
    {
        if (e.i1 == pbatter->iPosition && e.i2 == Base_BaseToGameEventBase(BASE_FIRST))
        {
            iFirstTouch = e.iFrame;
            break;
        }
    }
    EXPECT_GE(iFirstTouch - m_iContactFrame, 200);
    EXPECT_LE(iFirstTouch - m_iContactFrame, 300);
}

TEST_F(RunnerPlayTest, AHomeRunBringsEveryRunnerHomeTouchingTheBasesInOrder)
{
    // Runners who are in the line-up, so that the touches tell them apart.
    Player_tPlayer* afirst = LeadingOff(BASE_FIRST, true);
    Player_tPlayer* athird = LeadingOff(BASE_THIRD, true);
    Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    // Far over the centre-field fence.
    Hit(170.0f, 0.7854f, 0.55f);
    ASSERT_TRUE(RunOutThePlay(60 * 30, false));
    const int iHome = Base_BaseToGameEventBase(BASE_HOME);
    std::vector<int> aiHomeOrder;
    for (Player_tPlayer* p : {afirst, athird, pbatter})
    {
        std::vector<int> aiBases;
        for (const GameTestKit_tEvent& e : Of(EVENT_TYPE_touchBase))
        {
            if (e.i1 == p->iPosition)
            {
                aiBases.push_back(e.i2);
            }
        }
        // Each touches his bases one after another and ends at home (a base touched again, as
        // when a runner goes back to tag up and crosses it, counts once).
        ASSERT_FALSE(aiBases.empty()) << "position " << p->iPosition;
        EXPECT_EQ(aiBases.back(), iHome) << "position " << p->iPosition;
        for (size_t i = 1; i < aiBases.size(); ++i)
        {
            if (aiBases[i] != aiBases[i - 1])
            {
                EXPECT_EQ(aiBases[i], aiBases[i - 1] + 1) << "position " << p->iPosition;
            }
        }
    }
    std::vector<int> aiBatter;
    for (const GameTestKit_tEvent& e : Of(EVENT_TYPE_touchBase))
    {
        if (e.i2 == iHome)
        {
            aiHomeOrder.push_back(e.i1);
        }
        if (e.i1 == pbatter->iPosition)
        {
            aiBatter.push_back(e.i2);
        }
    }
    // The lead runner scores first, the batter last.
    EXPECT_EQ(aiHomeOrder,
              (std::vector<int>{athird->iPosition, afirst->iPosition, pbatter->iPosition}));
    EXPECT_EQ(aiBatter, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(BaseRunner_RunnersOnBase(), 0);
}

TEST_F(RunnerPlayTest, TwoRunnersStoppedOnOneBaseDoNotHangThePlay)
{
    // The batter and the runner from first both end up standing on first, unforced, and nobody
    // gives them orders (a human offense that does nothing).
    Team_tTeam* poffense = Team_pteamOffense;
    Game_tUserOptions* poptionsKept = poffense->poptions;
    Game_tUserOptions options = *poptionsKept;
    options.eUserType = 0;
    poffense->poptions = &options;
    Player_tPlayer* prunner = Runner(PLAYER_ROLE_RUNNERONFIRST, 1.0f, CHAR_STATE_BASERUN);
    Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    Char_ChangeState(pbatter->pcharacter, CHAR_STATE_BASERUN);
    BaseRunner_ResetState(pbatter, 1);
    pbatter->pbaserunner->ePreviousBase = BASE_FIRST;
    const Vector3_tVector& first = Base_avectorBasePositions[BASE_FIRST];
    Char_AdjustPosition(pbatter->pcharacter, &first);
    for (Player_tPlayer* p : {prunner, pbatter})
    {
        p->pbaserunner->eState = BASERUNNER_STATE_STAND_BASE;
        Char_StartMotion(p->pcharacter, Mot_motion_BR_StandLoop);
    }
    Player_GiveBallToPlayer(PLAYER_ROLE_PITCHER, &Ball_ballGame);
    Batter_NextBatter();
    Game_RequestStateChange(GAME_STATE_FIELDED);
    ASSERT_TRUE(RunOutThePlay(60 * 30, false));
    // The lead runner went on to second: the batter is on first, he on second.
    EXPECT_EQ(Player_applayer[PLAYER_ROLE_RUNNERONFIRST], pbatter);
    EXPECT_EQ(Player_applayer[PLAYER_ROLE_RUNNERONSECOND], prunner);
    poffense->poptions = poptionsKept;
}
TEST_F(RunnerPlayTest, AGrounderToShortThrownToFirstIsAForceOut)
{
    // The fielding side's catch and throw decisions are scripted; the collision pass does the
    // rest: the shortstop's glove takes the grounder, the first baseman's the throw, and his
    // foot on the bag puts out the batter-runner forced there.
    Player_tPlayer* pshort = Player_applayer[PLAYER_ROLE_SHORTSTOP];
    Player_tPlayer* pfirst = Player_applayer[PLAYER_ROLE_FIRSTBASE];
    Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    const Vector3_tVector shortstop = {65.0f, 115.0f, 0.0f};
    Char_InitPosition(pshort->pcharacter, &shortstop);
    Char_AdjustDirection(pshort->pcharacter, std::atan2(-shortstop.fY, -shortstop.fX));
    const Vector3_tVector& bag = Base_avectorBasePositions[BASE_FIRST];
    Char_InitPosition(pfirst->pcharacter, &bag);
    Char_AdjustDirection(pfirst->pcharacter,
                         std::atan2(shortstop.fY - bag.fY, shortstop.fX - bag.fX));
    // Each waits in his catch, glove ready, until the ball is his.
    auto waitInCatch = [](Player_tPlayer* p)
    {
        if (p->pfielder->cState.eState != FIELDER_STATE_CATCH)
        {
            Char_StartMotion(p->pcharacter, Mot_motion_F_WOBallLoop);
            Fielder_ChangeState(p, FIELDER_STATE_CATCH);
        }
        p->pfielder->boolCatch = 1;
    };
    Hit(90.0f, std::atan2(shortstop.fY, shortstop.fX), -0.05f);
    Ump_tUmp& firstUmp = Ump_umps.aump[UMP_FIRSTBASE];
    bool bThrown = false;
    int iOutFrame = -1;
    int iOverFrame = -1;
    for (int i = 0; i < 60 * 15 && iOverFrame < 0; ++i)
    {
        if (!bThrown && pshort->pball == nullptr)
        {
            waitInCatch(pshort);
        }
        if (iOutFrame < 0 && pfirst->pball == nullptr)
        {
            waitInCatch(pfirst);
        }
        Frames(1);
        if (!bThrown && Game_game.iState == GAME_STATE_FIELDED && pshort->pball != nullptr)
        {
            // His throw: chest high to the first baseman's glove side of the bag.
            const Vector3_tVector target = {bag.fX, bag.fY + 1.0f, 4.0f};
            Fielder_fielders.vectorThrowSource = Ball_ballGame.vectorPosition;
            Fielder_fielders.vectorThrowTarget = target;
            Fielder_fielders.iThrowTargetBase = BASE_FIRST;
            Ball_Throw(&Ball_ballGame, pshort, &target, 120.0f);
            pshort->pball = nullptr;
            // The first baseman's catch is scripted as the throw leaves: the selected-fielder
            // update has played him (and ended any catch) while the grounder was live.
            pfirst->pfielder->boolCatch = 1;
            Game_RequestStateChange(GAME_STATE_THROWN);
            bThrown = true;
        }
        if (iOutFrame < 0 && pbatter->pbaserunner->boolOut)
        {
            iOutFrame = Game_game.iGameFrame;
            EXPECT_EQ(pfirst->pball, &Ball_ballGame);
            EXPECT_EQ(firstUmp.pcharacter->eAnim, Mot_anim_urcallout6);
            EXPECT_EQ(firstUmp.pcharacter->iState, CHAR_STATE_CALL);
        }
        if (iOutFrame >= 0 && Game_game.iStateChangeRequest == GAME_STATE_STARTNEWPLAY)
        {
            iOverFrame = Game_game.iGameFrame;
        }
    }
    ASSERT_TRUE(bThrown) << "the shortstop never fielded the grounder";
    ASSERT_GE(iOutFrame, 0) << "no force out at first";
    EXPECT_EQ(Game_game.iOuts, 1);
    const std::vector<GameTestKit_tEvent> aout = Of(EVENT_TYPE_baseOut);
    ASSERT_EQ(aout.size(), 1u);
    EXPECT_EQ(aout[0].i1, BASE_FIRST);
    EXPECT_EQ(aout[0].i2, 1);
    const std::vector<GameTestKit_tEvent> agot = Of(EVENT_TYPE_gotOut);
    ASSERT_EQ(agot.size(), 1u);
    EXPECT_EQ(agot[0].i1, pbatter->iPosition);
    EXPECT_EQ(agot[0].i2, PLAYER_OUTTYPE_FORCE);
    // The out makes the play stable; it ends 2.5 s later.
    ASSERT_GE(iOverFrame, 0);
    EXPECT_NEAR(iOverFrame - iOutFrame, 150, 2);
}
// A ball whose direction off the bat looks foul: at the end of his swing the batter stays at the
// plate while it is in the air or called foul, and runs once it has come down in play (a chopper
// off the plate that bounced fair, perhaps already fielded by the pitcher).
TEST_F(RunnerPlayTest, AnObviousFoulThatCameDownInPlayIsRunOut)
{
    const struct
    {
        int iState;
        Char_enumState eState;
    } acases[] = {
        {GAME_STATE_HITINAIR, CHAR_STATE_SET},        {GAME_STATE_FOUL, CHAR_STATE_SET},
        {GAME_STATE_HITONGROUND, CHAR_STATE_DROPBAT}, {GAME_STATE_FIELDED, CHAR_STATE_DROPBAT},
        {GAME_STATE_THROWN, CHAR_STATE_DROPBAT},      {GAME_STATE_LOOSEBALL, CHAR_STATE_DROPBAT},
    };
    Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    for (const auto& c : acases)
    {
        SCOPED_TRACE(Game_StateName(c.iState));
        Char_ChangeState(pbatter->pcharacter, CHAR_STATE_SWING);
        Char_StartMotion(pbatter->pcharacter, Mot_motion_B_Swing);
        Ball_PathData.tEvents[BALL_PATHEVENT_LAND].iValid = 0;
        Ball_PathData.tEvents[BALL_PATHEVENT_HOMERUN].iValid = 0;
        Ball_ballGame.fHitYaw = 2.06f;  // behind the first-base line
        ASSERT_EQ(Ball_IsHitObviouslyFoul(), 1);
        Game_game.iState = c.iState;
        BaseRunner_BecomeBaseRunner(pbatter);
        EXPECT_EQ(pbatter->pcharacter->iState, c.eState);
    }
}

// A ball nobody holds and nobody is after (a pitch past the catcher, a throw that got away, a
// ball dropped dead): the fielding side's assignments send a fielder to it, who picks it up.
TEST_F(RunnerPlayTest, ALooseBallIsChasedDownAndPickedUp)
{
    const struct
    {
        const char* pszName;
        Vector3_tVector at, velocity;
    } acases[] = {
        {"past the catcher toward the backstop", {-3.0f, -3.0f, 0.5f}, {-25.0f, -20.0f, 0.0f}},
        {"a throw past first base", {95.0f, 5.0f, 1.0f}, {30.0f, -25.0f, 0.0f}},
        {"dead on the infield grass", {40.0f, 45.0f, 0.2f}, {0.0f, 0.0f, 0.0f}},
        {"rolling into left-centre", {120.0f, 160.0f, 0.2f}, {10.0f, 25.0f, 0.0f}},
    };
    for (const auto& c : acases)
    {
        SCOPED_TRACE(c.pszName);
        ASSERT_EQ(Game_game.iState, GAME_STATE_SIGNALS);
        // As a ball gets away: out of the holder's hand, on its own path, nobody selected.
        Ball_tBall& ball = Ball_ballGame;
        if (ball.pplayer != nullptr)
        {
            ball.pplayer->pball = nullptr;
            ball.pplayer = nullptr;
        }
        Ball_ChangeState(&ball, BALL_STATE_INAIR);
        ball.vectorPosition = c.at;
        Ball_SetVelocity(&ball, &c.velocity, 0);
        Game_RequestStateChange(GAME_STATE_LOOSEBALL);
        Fielder_SetSelectedFielder(&Fielder_fielders, -1);
        Ball_FillBallpath(&ball, 0, 0, 0);
        Fielder_fielders.iThrowTargetBase = BASE_NULL;
        int iFrames = 0;
        for (; iFrames < 60 * 20 && ball.eState != BALL_STATE_HELD; ++iFrames)
            Frames(1);
        ASSERT_EQ(ball.eState, BALL_STATE_HELD) << "after " << iFrames << " frames";
        ASSERT_NE(ball.pplayer, nullptr);
        EXPECT_LE(ball.pplayer->iRole, PLAYER_ROLE_RIGHTFIELD);
        ASSERT_TRUE(RunOutThePlay(60 * 40, false));
    }
}

TEST_F(RunnerPlayTest, PlayersStandOnTheGroundOfThePark)
{
    const struct
    {
        const char* pszName;
        int iRole;
        Vector3_tVector at;
        float fGround;
        int iSurface;
    } acases[] = {
        {"a fielder on the outfield grass",
         PLAYER_ROLE_CENTERFIELD,
         {200.0f, 200.0f, 3.0f},
         0.0f,
         COLL_SURFACETYPE_GRASS},
        {"a runner on the base path",
         PLAYER_ROLE_BATTER,
         {45.0f, 0.5f, 1.0f},
         0.0f,
         COLL_SURFACETYPE_DIRT},
        {"the pitcher on the mound's plateau",
         PLAYER_ROLE_PITCHER,
         {Pitcher_vectorMound.fX, Pitcher_vectorMound.fY, 0.0f},
         MkAssets_kMoundHeight,
         -1},
    };
    Game_game.iState = GAME_STATE_FIELDED;
    for (const auto& c : acases)
    {
        SCOPED_TRACE(c.pszName);
        Player_tPlayer* p = Player_applayer[c.iRole];
        Char_AdjustPosition(p->pcharacter, &c.at);
        p->iSurfaceType = -1;
        _CheckPlayersVsPlayfield();
        EXPECT_NEAR(p->pcharacter->vectorPosition.fZ, c.fGround, 1e-3f);
        if (c.iSurface >= 0)
        {
            EXPECT_EQ(p->iSurfaceType, c.iSurface);
        }
        else
        {
            EXPECT_NE(p->iSurfaceType, -1);
        }
    }
}
}  // namespace
