// The dust of players and landing balls: the puff rules, the slots, the starts at a joint and
// the landing cloud, fed through the event bus as the game feeds them; and a picture of both.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/rw/RpPTank.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwImmediate.h"
#include "platform/rw/RwRaster.h"
#include "platform/rw/RwTexture.h"
#include "src/anim/Char.h"
#include "src/core/main/Rand.h"
#include "src/core/memory/Mem.h"
#include "src/core/util/Event.h"
#include "src/game/Ball.h"
#include "src/game/CollPlayfield.h"
#include "src/game/Player.h"
#include "src/game/Ump.h"
#include "src/render/BGEmitter.h"
#include "src/render/PMEmitter.h"
#include "tests/core/util/HeapFixture.h"
#include "tests/render/KitSetup.h"

namespace
{

// Follows dust from an event on the bus to primitives handed to the renderer. An emitter event
// takes a free slot for the registered character, the next update starts the burst, and later
// updates age it until the slot is free again; a landing event starts a single ball cloud at once.
// The fixture provides the kit, a heap, a seeded random generator, three characters and a camera
// that stays open, because rendering needs one. Expected values are worked out from feet to the
// kit's centimetres, with game y becoming minus z.
constexpr float kDt = 1.0f / 60.0f;

// Counts what reaches the immediate-mode renderer. It is at file level because the hook is a plain
// function without captures.
int _iPrimitives = 0;

// Sets up everything the emitters read and takes it down in roughly the opposite order, so that
// neither the bus nor the emitter system keeps a pointer to a finished test's characters.
class Dust : public ActiveHeapTest
{
protected:
    void SetUp() override
    {
        // The particle plugin goes in with the kit's start because RenderWare accepts plugins only
        // before its engine is opened.
        ASSERT_TRUE(kitsetup::Start(0, RpPTankPluginAttach));
        ActiveHeapTest::SetUp();
        Rand_srand(7);
        // The bus is initialised before the two emitter systems, since they receive their work
        // through its events.
        Event_Init();
        PMEmitter_InitSystem();
        BGEmitter_InitSystem();
        PMEmitter_CreateEmitterArray();
        ASSERT_NE(BGEmitter_CreateEmitterArray(), nullptr);
        // A runner on the dirt, a fielder on the grass and an umpire on the dirt.
        runner.iSurfaceType = COLL_SURFACETYPE_DIRT;
        fielder.iSurfaceType = COLL_SURFACETYPE_GRASS;
        ump.iSurfaceType = COLL_SURFACETYPE_DIRT;
        // The state must not be CHAR_STATE_NULL: an update frees the waiting puff of a character
        // in that state. The type set below tells the emitter whether pParent is a player or an
        // umpire.
        for (Char_tCharacter* c : {&runnerChar, &fielderChar, &umpChar})
        {
            *c = Char_tCharacter{};
            c->iState = CHAR_STATE_SET;
        }
        runnerChar.eType = fielderChar.eType = CHAR_TYPE_PLAYER;
        runnerChar.pParent = &runner;
        fielderChar.pParent = &fielder;
        umpChar.eType = CHAR_TYPE_UMP;
        umpChar.pParent = &ump;
        Ball_ballGame = Ball_tBall{};
        // A camera 50 m behind the field looking along the kit's z: everything is in front.
        raster = RwRasterCreate(640, 448, 0, rwRASTERTYPECAMERA);
        camera = RwCameraCreate();
        RwCameraSetRaster(camera, raster);
        RwCameraSetFrame(camera, RwFrameCreate());
        const RwV3d back = {0.0f, 0.0f, -5000.0f};
        RwFrameTranslate(RwCameraGetFrame(camera), &back, rwCOMBINEREPLACE);
        // The far plane has to lie beyond the 5000 units between the camera and the field.
        RwCameraSetFarClipPlane(camera, 100000.0f);
        // The camera update stays open until TearDown, so the tests can render at any point.
        ASSERT_NE(RwCameraBeginUpdate(camera), nullptr);
        _iPrimitives = 0;
        RwImSetPrimitiveHook([](const RwImPrimitive*) { ++_iPrimitives; });
    }
    void TearDown() override
    {
        RwImSetPrimitiveHook(nullptr);
        RwCameraEndUpdate(camera);
        RwFrame* frame = RwCameraGetFrame(camera);
        // The frame is detached before it is destroyed, so the camera does not hold a dead pointer
        // when its own turn comes.
        RwCameraSetFrame(camera, nullptr);
        RwFrameDestroy(frame);
        RwCameraDestroy(camera);
        RwRasterDestroy(raster);
        PMEmitter_RegisterCharacter(nullptr);
        PMEmitter_DestroyEmitterArray();
        BGEmitter_DestroyEmitterArray();
        Event_Init();
        ActiveHeapTest::TearDown();
    }
    // The emitter event of a special frame, raised during the character's animation pass.
    static void Step(Char_tCharacter* c, int iEmitter = 9)
    {
        // The event carries only the emitter number; the registered character is what says whose
        // joint and surface to use. It is cleared again below, so an event outside an animation
        // pass finds nobody.
        PMEmitter_RegisterCharacter(c);
        // The emitter events are numbered in a row, so adding 9 to the first gives EMITTER09.
        Event_Publish(static_cast<Event_enumType>(EVENT_TYPE_SpecialFrames_EMITTER00 + iEmitter), 1,
                      iEmitter);
        PMEmitter_RegisterCharacter(nullptr);
    }
    static int FirstFreeSlot()
    {
        for (int i = 0; i < PMEMITTER_MAX_EMITTERS; ++i)
            if (!playerEmitters.currentlyEmitting[i])
                return i;
        // Means that all slots are taken.
        return -1;
    }

    Player_tPlayer runner{}, fielder{};
    Ump_tUmp ump{};
    Char_tCharacter runnerChar{}, fielderChar{}, umpChar{};
    RwRaster* raster = nullptr;
    RwCamera* camera = nullptr;
};

}  // namespace

TEST_F(Dust, EmitterEventsMapToTheRowsOfTheDefaults)
{
    // Each pair is an event and its expected row. The event just past EMITTER15 checks the upper
    // end of the range, and -1 marks an event that is not an emitter's.
    const int cases[][2] = {
        {EVENT_TYPE_SpecialFrames_EMITTER00, 0},      {EVENT_TYPE_SpecialFrames_EMITTER09, 9},
        {EVENT_TYPE_SpecialFrames_EMITTER15, 15},     {EVENT_TYPE_SpecialFrames_CHARGE, -1},
        {EVENT_TYPE_SpecialFrames_EMITTER15 + 1, -1}, {EVENT_TYPE_land, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(PMEmitter_GetEmitterDefnForEvent(c[0]), c[1]) << c[0];
    // The table's columns: slides and dives follow the runner, steps puff straight up.
    const tPlayerMovementDefn& slide = PlayerMovementEmitterDefaults[0];
    const tPlayerMovementDefn& step = PlayerMovementEmitterDefaults[9];
    EXPECT_EQ(slide.referenceJoint, 2);
    EXPECT_EQ(slide.usePlayerDirection, 1);
    EXPECT_EQ(slide.endSize, 3.5f);
    EXPECT_EQ(step.referenceJoint, 10);
    EXPECT_EQ(step.lifeSpan, 1.0f);
    EXPECT_EQ(PlayerMovementEmitterDefaults[13].referenceJoint, 43);
    for (const tPlayerMovementDefn& row : PlayerMovementEmitterDefaults)
    {
        EXPECT_EQ(row.releaseType, PARTICLE_RELEASE_BURST);
        // The fixed and random parts add up to 4 in each row, which is why the bursts further down
        // are expected to show four particles.
        EXPECT_EQ(row.rate + row.rateRand, 4.0f);
    }
}

TEST_F(Dust, OnlyAPlayerCoachOrUmpireOnDirtRaisesDust)
{
    // The copies keep the runner's parent and its dirt surface, each with one thing changed, so a
    // missing puff can only be due to that change.
    Char_tCharacter bench = runnerChar;
    bench.eType = CHAR_TYPE_BENCH;
    Char_tCharacter orphan = runnerChar;
    orphan.pParent = nullptr;
    struct Case
    {
        const char* name;
        Char_tCharacter* character;
        int emitter;
        bool bDust;
    };
    const Case cases[] = {
        {"outside any animation pass", nullptr, 9, false},
        {"a fielder on the grass", &fielderChar, 9, false},
        {"a bench player", &bench, 9, false},
        {"no owner", &orphan, 9, false},
        {"a runner on the dirt", &runnerChar, 9, true},
        {"an umpire on the dirt", &umpChar, 10, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Clearing the slots makes each count start from 0 and puts a new puff in slot 0, where
        // the checks below look for it.
        PMEmitter_KillAllEmitters();
        Step(c.character, c.emitter);
        EXPECT_EQ(playerEmitters.numCurrentlyEmitting, c.bDust ? 1u : 0u);
        if (c.bDust)
        {
            EXPECT_EQ(playerEmitters.emitterCharacter[0], c.character);
            EXPECT_EQ(playerEmitters.defaultIndex[0], uint32_t(c.emitter));
        }
    }
    // Another event type on the bus is no emitter event.
    PMEmitter_KillAllEmitters();
    // The runner on dirt would raise dust for an emitter event, so here only the event type can
    // stop it.
    PMEmitter_RegisterCharacter(&runnerChar);
    Event_Publish(EVENT_TYPE_SpecialFrames_CHARGE, 1, 0);
    PMEmitter_RegisterCharacter(nullptr);
    EXPECT_EQ(playerEmitters.numCurrentlyEmitting, 0u);
}

TEST_F(Dust, APuffWaitsForItsStepThenBurstsFromTheJointAlongTheRun)
{
    // A step: straight up at 0.2 ft (6.096 cm/s), 0.5 ft growing to 2 ft, 1 s (stored 0.9).
    Step(&runnerChar, 9);
    const sParticleSystem& ps = playerEmitters.emitter[0];
    EXPECT_FLOAT_EQ(ps.emitterData.direction.y, 6.096f);
    EXPECT_FLOAT_EQ(ps.emitterData.direction.x, 0.0f);
    EXPECT_FLOAT_EQ(ps.emitterData.particleSpeed, 6.096f);
    // 0.5 x 30.48 = 15.24 and 2 x 30.48 = 60.96; the random size factor below is not converted.
    EXPECT_FLOAT_EQ(ps.emitterData.particleInitialSize, 15.24f);
    EXPECT_FLOAT_EQ(ps.emitterData.particleFinalSize, 60.96f);
    EXPECT_FLOAT_EQ(ps.emitterData.particleSizeRandomFactor, 0.3f);  // centimetres, unscaled
    EXPECT_FLOAT_EQ(ParticleSystem_GetParticleLifeSpan(&ps), 0.9f);
    EXPECT_FALSE(ParticleSystem_GetCurrentlyEmitting(&ps));  // starts at the next update

    // A slide follows the runner: 30 ft/s toward first base throws the dust 18.288 cm/s.
    runnerChar.vectorVelocity = {30.0f, 0.0f, 0.0f};
    // The step still holds slot 0, so the slide goes to slot 1.
    Step(&runnerChar, 0);
    const sParticleSystem& slide = playerEmitters.emitter[1];
    EXPECT_FLOAT_EQ(slide.emitterData.particleSpeed, 9.144f);  // a placeholder until it starts
    PMEmitter_Update(kDt);
    for (const sParticleSystem* p : {&ps, &slide})
    {
        EXPECT_TRUE(ParticleSystem_GetCurrentlyEmitting(p));
        // A burst releases its four particles in the first update instead of spreading them over
        // time.
        EXPECT_EQ(ParticleSystem_GetNumVisibleParticles(p), 4);  // the whole burst at once
    }
    // The run's velocity is copied at the start without being normalised, so the direction reads
    // 30; the speed is worked out separately as 30 x 0.6096 = 18.288.
    EXPECT_FLOAT_EQ(slide.emitterData.direction.x, 30.0f);
    EXPECT_FLOAT_EQ(slide.emitterData.particleSpeed, 30.0f * 0.6096f);
    // At the joint in kit space (a body without a pose answers the origin).
    EXPECT_EQ(slide.emitterData.position.x, 0.0f);

    // Each slot is freed once its burst has gone; drawing skips free slots.
    PMEmitter_Render();
    // Each active puff is drawn as one primitive, whatever its number of particles.
    EXPECT_EQ(_iPrimitives, 2);
    int steps = 0;
    // The limit of 1000 steps keeps a puff that never ends from hanging the test.
    while (playerEmitters.numCurrentlyEmitting > 1 && steps < 1000)
    {
        PMEmitter_Update(kDt);
        ++steps;
    }
    EXPECT_FALSE(playerEmitters.currentlyEmitting[0]);  // the step's shorter puff first
    EXPECT_TRUE(playerEmitters.currentlyEmitting[1]);
    // Allows 30 percent over the stored life for randomness and two frames for rounding: 0.9 x 1.3
    // = 1.17 s, about 1.2 s or 72 steps in all.
    EXPECT_LE(steps * kDt, 0.9f * 1.3f + 2 * kDt);
    while (playerEmitters.numCurrentlyEmitting > 0 && steps < 1000)
    {
        PMEmitter_Update(kDt);
        ++steps;
    }
    // The counter runs on from the first loop, so this measures the slide's whole life: at most
    // 2.34 s plus two frames, or 142 steps.
    EXPECT_LE(steps * kDt, 1.8f * 1.3f + 2 * kDt);
    _iPrimitives = 0;
    PMEmitter_Render();
    EXPECT_EQ(_iPrimitives, 0);
}

TEST_F(Dust, ASeventeenthPuffIsDroppedAndAFinishedSlotIsReused)
{
    // This puff gets 30 updates of 1/60 s, half a second, before the others start, so slot 0 is
    // the first to come free.
    Step(&runnerChar);
    for (int i = 0; i < 30; ++i)
        PMEmitter_Update(kDt);
    // Starting at 1 fills the remaining fifteen slots, with slot 0 still busy.
    for (int i = 1; i < PMEMITTER_MAX_EMITTERS; ++i)
        Step(&umpChar, 10);
    EXPECT_EQ(playerEmitters.numCurrentlyEmitting, 16u);
    // No other puff so far uses row 3, so finding it in a slot would show that a running puff had
    // been overwritten.
    Step(&runnerChar, 3);  // the seventeenth
    EXPECT_EQ(playerEmitters.numCurrentlyEmitting, 16u);
    for (int i = 0; i < PMEMITTER_MAX_EMITTERS; ++i)
        EXPECT_NE(playerEmitters.defaultIndex[i], 3u);
    // The first puff finishes half a second before the others: its slot takes the next event.
    int steps = 0;
    while (playerEmitters.currentlyEmitting[0] && steps < 1000)
    {
        PMEmitter_Update(kDt);
        ++steps;
    }
    EXPECT_EQ(playerEmitters.numCurrentlyEmitting, 15u);
    // With 15 left and slot 0 free, the next event has only one place to go.
    EXPECT_EQ(FirstFreeSlot(), 0);
    Step(&runnerChar, 3);
    EXPECT_EQ(playerEmitters.defaultIndex[0], 3u);
    EXPECT_EQ(playerEmitters.numCurrentlyEmitting, 16u);
}

TEST_F(Dust, AKillHidesEveryPuffAndALeaverIsFreed)
{
    Step(&runnerChar);
    Step(&umpChar, 10);
    // Puffs wait for an update before they show, so without this call the render would draw
    // nothing even before the kill.
    PMEmitter_Update(kDt);
    PMEmitter_Render();
    EXPECT_EQ(_iPrimitives, 2);
    PMEmitter_KillAllEmitters();
    EXPECT_EQ(playerEmitters.numCurrentlyEmitting, 0u);
    _iPrimitives = 0;
    // The update after the kill makes sure that no killed puff starts again.
    PMEmitter_Update(kDt);
    PMEmitter_Render();
    EXPECT_EQ(_iPrimitives, 0);
    PMEmitter_KillAllEmitters();  // nothing running: nothing to do
    Step(&umpChar, 10);
    EXPECT_TRUE(playerEmitters.currentlyEmitting[0]);
    EXPECT_EQ(playerEmitters.emitterCharacter[0], &umpChar);

    // A character who leaves the field before his puff starts takes it with him.
    PMEmitter_KillAllEmitters();
    Step(&runnerChar);
    // He leaves between the event and the first update, so the slot is taken but the burst has not
    // started. The update must free the slot without releasing a particle.
    runnerChar.iState = CHAR_STATE_NULL;
    PMEmitter_Update(kDt);
    EXPECT_EQ(playerEmitters.numCurrentlyEmitting, 0u);
    EXPECT_FALSE(ParticleSystem_GetCurrentlyEmitting(&playerEmitters.emitter[0]));

    // Destroying twice (the resource manager's teardown does) is harmless.
    PMEmitter_DestroyEmitterArray();
    PMEmitter_DestroyEmitterArray();
    // With the array gone the event has to be ignored, and the count must stay 0.
    Step(&runnerChar);
    EXPECT_EQ(playerEmitters.numCurrentlyEmitting, 0u);
}

TEST_F(Dust, AFairBallLandingOnDirtRaisesOneCloud)
{
    Ball_ballGame.vectorPosition = {60.0f, 70.0f, 0.0f};
    Ball_ballGame.vectorVelocity = {18.0f, 24.0f, 0.0f};  // 30 ft/s
    struct Case
    {
        const char* name;
        int where, surface;
    };
    // Each case differs from a fair landing on dirt in one value. The first number is where the
    // ball came down: 0 fair, 1 foul, 2 home run.
    const Case none[] = {
        {"on the grass", 0, COLL_SURFACETYPE_GRASS},
        {"foul", 1, COLL_SURFACETYPE_DIRT},
        {"a home run", 2, COLL_SURFACETYPE_DIRT},
    };
    for (const Case& c : none)
    {
        SCOPED_TRACE(c.name);
        Event_Publish(EVENT_TYPE_land, c.where, c.surface);
        EXPECT_EQ(ballGroundEmitter->numEmittersEmitting, 0);
    }
    Event_Publish(EVENT_TYPE_land, 0, COLL_SURFACETYPE_DIRT);
    ASSERT_EQ(ballGroundEmitter->numEmittersEmitting, 1);
    const sParticleSystem& ps = ballGroundEmitter->emitters[0];
    // 30 ft/s: life 60 / 30 = 2 s (stored 1.8), speed 30.48 x 0.5 x 30 cm/s, along the ball.
    EXPECT_FLOAT_EQ(ParticleSystem_GetParticleLifeSpan(&ps), 1.8f);
    EXPECT_FLOAT_EQ(ps.emitterData.particleSpeed, 457.2f);
    // The ball's (18, 24) divided by its speed of 30 gives (0.6, 0.8), and game y turns into minus
    // z. Unlike a slide's puff, the cloud keeps a direction of length 1.
    EXPECT_FLOAT_EQ(ps.emitterData.direction.x, 0.6f);
    EXPECT_FLOAT_EQ(ps.emitterData.direction.z, -0.8f);
    EXPECT_FLOAT_EQ(ps.emitterData.position.x, 60.0f * 30.48f);
    EXPECT_FLOAT_EQ(ps.emitterData.position.z, -70.0f * 30.48f);
    EXPECT_EQ(ps.emitterData.numParticles, 32u);
    // No update has run yet: the cloud starts within the event, while a player's puff waits for
    // the next update.
    EXPECT_TRUE(ParticleSystem_GetCurrentlyEmitting(&ps));
    // A second landing while the cloud is up makes no new one.
    const float firstLife = ps.emitterData.particleLifeSpan[0];
    // At 5 ft/s a restarted cloud would get other values, so an unchanged first particle life
    // shows that the event was ignored.
    Ball_ballGame.vectorVelocity = {3.0f, 4.0f, 0.0f};
    Event_Publish(EVENT_TYPE_land, 0, COLL_SURFACETYPE_DIRT);
    EXPECT_EQ(ballGroundEmitter->numEmittersEmitting, 1);
    EXPECT_EQ(ps.emitterData.particleLifeSpan[0], firstLife);

    BGEmitter_Update(kDt);
    EXPECT_EQ(ParticleSystem_GetNumVisibleParticles(&ps), 32);
    BGEmitter_Render();
    // All 32 particles go out as a single primitive.
    EXPECT_EQ(_iPrimitives, 1);
    // Starts at 1 because one update has already been run above.
    int steps = 1;
    while (ballGroundEmitter->numEmittersEmitting > 0 && steps < 1000)
    {
        BGEmitter_Update(kDt);
        ++steps;
    }
    // Here the allowance for randomness is 50 percent: 1.8 x 1.5 = 2.7 s plus two frames.
    EXPECT_LE(steps * kDt, 1.8f * 1.5f + 2 * kDt);
    EXPECT_FALSE(ballGroundEmitter->emittersEmitting[0]);
    // A still ball: a 2-second cloud going nowhere.
    Ball_ballGame.vectorVelocity = {0.0f, 0.0f, 0.0f};
    // A life of 60 / speed has no value at speed 0, so the emitter must use a fixed 2 s, stored as
    // 1.8. The cloud reuses slot 0, so ps still refers to it.
    Event_Publish(EVENT_TYPE_land, 0, COLL_SURFACETYPE_DIRT);
    EXPECT_FLOAT_EQ(ParticleSystem_GetParticleLifeSpan(&ps), 1.8f);
    EXPECT_EQ(ps.emitterData.particleSpeed, 0.0f);
}

TEST_F(Dust, ASeededRunGivesTheSameDustTwice)
{
    auto run = [this]()
    {
        // Seeding inside the run makes both passes draw the same random numbers. The order of the
        // events and updates matters too, since they share one generator.
        Rand_srand(99);
        PMEmitter_KillAllEmitters();
        // The cloud is switched off by hand in three places: the count, the slot's flag and the
        // particle system itself. If it still counted as up, the second run's landing would be
        // ignored and old particles compared.
        ballGroundEmitter->numEmittersEmitting = 0;
        ballGroundEmitter->emittersEmitting[0] = 0;
        const uint32_t off = 0;
        ParticleSystem_SetCurrentlyEmitting(&ballGroundEmitter->emitters[0], &off);
        Ball_ballGame.vectorPosition = {60.0f, 70.0f, 0.0f};
        Ball_ballGame.vectorVelocity = {40.0f, 10.0f, -5.0f};
        runnerChar.vectorVelocity = {20.0f, 5.0f, 0.0f};
        Event_Publish(EVENT_TYPE_land, 0, COLL_SURFACETYPE_DIRT);
        Step(&runnerChar, 0);
        std::vector<float> out;
        // Twenty steps are a third of a second, so both bursts are still alive when their
        // particles are read.
        for (int i = 0; i < 20; ++i)
        {
            PMEmitter_Update(kDt);
            BGEmitter_Update(kDt);
        }
        for (const sParticleSystem* ps :
             {&ballGroundEmitter->emitters[0], &playerEmitters.emitter[0]})
            for (uint32_t i = 0; i < ps->emitterData.numParticles; ++i)
                out.insert(out.end(), {ps->emitterData.particlePosition[i].x,
                                       ps->emitterData.particlePosition[i].y,
                                       ps->emitterData.particleLifeSpan[i]});
        return out;
    };
    const std::vector<float> first = run();
    // Three floats for each of 32 + 4 particles make 108. The check also keeps two empty runs from
    // passing as equal.
    ASSERT_EQ(first.size(), size_t(3 * (32 + 4)));
    // The floats are compared exactly, because the same seed and steps must repeat every bit of
    // the result.
    EXPECT_EQ(first, run());
}
