// Particle systems: pool sizes and tanks, the random draws of a new particle, burst and
// continuous release with the ring, the forces, the visible pass and the render states.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "platform/rw/RpPTank.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwImmediate.h"
#include "platform/rw/RwRaster.h"
#include "src/core/main/Rand.h"
#include "src/core/memory/Mem.h"
#include "src/render/ParticleSystem.h"
#include "tests/core/util/HeapFixture.h"
#include "tests/render/KitSetup.h"

namespace
{

// One frame at 60 a second. The ring cases lean on it: a rate of 60 gives one particle a step, 120
// gives two and 30 gives half of one.
constexpr float kDt = 1.0f / 60.0f;

// Starts the kit and a heap for each test and keeps a list of the systems made, so that their
// pools and tanks are released even when an assertion ends a test early.
class Particles : public ActiveHeapTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kitsetup::Start(0, RpPTankPluginAttach));
        ActiveHeapTest::SetUp();
        // A fixed seed keeps the tests that set no script of their own repeatable.
        Rand_srand(7);
    }
    void TearDown() override
    {
        // The particles go while the heap is still active. A test may have destroyed a system's
        // particles already, as the parent clump test does, so the call has to stand being
        // repeated.
        for (sParticleSystem* ps : systems)
            ParticleSystem_DestroyParticles(ps);
        // Drops a script that a test left in place, so that the next one draws from the generator
        // again.
        Rand_SetScript(nullptr, 0);
        ActiveHeapTest::TearDown();
    }
    // A system of the given release, rate, life span and randoms, created with its pool.
    sParticleSystem* Make(uint32_t release, float rate, float rateRandom, float life,
                          float lifeRandom, uint32_t fade = PARTICLE_CURVE_CONSTANT,
                          uint32_t growth = PARTICLE_CURVE_CONSTANT)
    {
        // Release, rate, life span, curves and sizes are set before ParticleSystem_CreateParticles
        // because the pool's length and the tank's arrays are worked out from them there.
        sParticleSystem* ps = ParticleSystem_Create(nullptr);
        ParticleSystem_SetReleaseType(ps, &release);
        ParticleSystem_SetEmissionRate(ps, &rate, &rateRandom);
        ParticleSystem_SetParticleLifeSpan(ps, &life, &lifeRandom);
        ParticleSystem_SetParticleFadeType(ps, &fade);
        ParticleSystem_SetParticleGrowthType(ps, &growth);
        // Start and end differ on purpose: with equal sizes and no random part a growth curve
        // would give the tank no size array.
        const float start = 10.0f, end = 30.0f;
        ParticleSystem_SetParticleSize(ps, &start, &end, nullptr);
        // The result is 1 for the cases with no slots too, so it does not tell whether there is a
        // tank.
        EXPECT_EQ(ParticleSystem_CreateParticles(ps), 1);
        systems.push_back(ps);
        return ps;
    }
    // A continuous system of exactly n slots (its rate set after the pool).
    sParticleSystem* Ring(uint32_t n, float rate)
    {
        // With the rate known beforehand the pool would follow from rate and life: 60 x 90 s is
        // 5,400, cut to 4,096, instead of the n slots asked for. The life of 100 is stored as 90
        // s, far beyond the longest step used here, so no particle dies during the ring cases.
        sParticleSystem* ps = ParticleSystem_Create(nullptr);
        const uint32_t continuous = PARTICLE_RELEASE_CONTINUOUS;
        ParticleSystem_SetReleaseType(ps, &continuous);
        const float life = 100.0f;
        ParticleSystem_SetParticleLifeSpan(ps, &life, nullptr);
        ParticleSystem_SetNumParticles(ps, &n);
        ParticleSystem_CreateParticles(ps);
        ParticleSystem_SetEmissionRate(ps, &rate, nullptr);
        systems.push_back(ps);
        return ps;
    }
    // The setter takes its value by pointer; this wrapper lets the tests pass a plain 0 or 1.
    static void SetEmitting(sParticleSystem* ps, uint32_t on)
    {
        ParticleSystem_SetCurrentlyEmitting(ps, &on);
    }
    // The flag picks the array and T has to match its element: RwV3d for positions, RwRGBA for
    // colours, RwV2d for sizes. The stride is not passed on, so indexing the result supposes
    // elements lying back to back. A refused lock gives nullptr.
    template <typename T>
    static const T* Tank(sParticleSystem* ps, RwUInt32 flag)
    {
        RpPTankLockStruct lock{};
        if (RpPTankAtomicLock(ps->atomicData, &lock, flag, rpPTANKLOCKREAD) == nullptr)
            return nullptr;
        RpPTankAtomicUnlock(ps->atomicData);
        return reinterpret_cast<const T*>(lock.data);
    }

    // Filled by Make and Ring. A test that calls ParticleSystem_Create itself has to add its
    // system here, or TearDown will not release it.
    std::vector<sParticleSystem*> systems;
};

}  // namespace

// Each case builds a system and compares its slot count and tank flags. A colour array comes with
// a fade curve other than constant, and a size array with a growth curve other than constant as
// long as the size can really change.
TEST_F(Particles, PoolsAreSizedByReleaseRateAndLifeAndTheTankCarriesWhatChanges)
{
    struct Case
    {
        uint32_t release;
        float rate, rateRandom, life, lifeRandom;
        uint32_t fade, growth;
        uint32_t slots;
        RwUInt32 tankData;
    };
    const RwUInt32 base = rpPTANKDFLAGPOSITION | rpPTANKDFLAGVTX2TEXCOORDS;
    // A burst needs the rate plus its random part, 2 + 2 = 4 slots, and 2.5 becomes 3. The random
    // part alone makes no pool, as rate 0 with random 3 shows. Continuous release multiplies the
    // rate by the longest life, so a life of 0 gives no slots even at rate 5.
    const Case cases[] = {
        // 10 x (1.8 + 0.5): the life span is stored at 0.9 of the value given.
        {PARTICLE_RELEASE_CONTINUOUS, 10, 0, 2, 0.5f, 1, 0, 23, base | rpPTANKDFLAGCOLOR},
        {PARTICLE_RELEASE_BURST, 2, 2, 2, 0.3f, 0, 1, 4, base | rpPTANKDFLAGSIZE},
        {PARTICLE_RELEASE_BURST, 2.5f, 0, 1, 0, 2, 2, 3,
         base | rpPTANKDFLAGCOLOR | rpPTANKDFLAGSIZE},
        // Pools from data are cut to 4,096.
        {PARTICLE_RELEASE_CONTINUOUS, 1e6f, 0, 10, 0, 0, 0, PARTICLE_MAX_PARTICLES, base},
        // No rate: no pool, no tank.
        {PARTICLE_RELEASE_BURST, 0, 3, 1, 0, 0, 0, 0, 0},
        {PARTICLE_RELEASE_CONTINUOUS, 5, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.release << " rate " << c.rate);
        sParticleSystem* ps =
            Make(c.release, c.rate, c.rateRandom, c.life, c.lifeRandom, c.fade, c.growth);
        EXPECT_EQ(ps->emitterData.numParticles, c.slots);
        EXPECT_FLOAT_EQ(ParticleSystem_GetParticleLifeSpan(ps), 0.9f * c.life);
        // Fatal on a mismatch, since the checks further down read through the tank pointer.
        ASSERT_EQ(ps->atomicData != nullptr, c.slots > 0);
        if (c.slots == 0)
        {
            // A system without a tank neither updates nor renders.
            ParticleSystem_Update(ps, kDt);
            ParticleSystem_Render(ps);
            EXPECT_EQ(ParticleSystem_GetNumVisibleParticles(ps), 0);
            continue;
        }
        EXPECT_EQ(RpPTankAtomicGetMaximumParticlesCount(ps->atomicData), int(c.slots));
        EXPECT_EQ(RpPTankAtomicGetDataFlags(ps->atomicData), c.tankData);
        // The constant size is Make's start size of 10, also in the cases whose tank has a size
        // array.
        EXPECT_EQ(RpPTankAtomicGetConstantSize(ps->atomicData)->x, 10.0f);
        EXPECT_TRUE(RpPTankAtomicGetVertexAlpha(ps->atomicData));
        EXPECT_NE(RpAtomicGetFrame(ps->atomicData), nullptr);
    }
    // Equal sizes without a random part never change: no size array.
    sParticleSystem* same = ParticleSystem_Create(nullptr);
    systems.push_back(same);
    const uint32_t burst = PARTICLE_RELEASE_BURST, linear = PARTICLE_CURVE_LINEAR;
    const float rate = 1, size = 5;
    ParticleSystem_SetReleaseType(same, &burst);
    ParticleSystem_SetEmissionRate(same, &rate, nullptr);
    // The linear curve alone would ask for a size array; the equal sizes set next are what rule it
    // out.
    ParticleSystem_SetParticleGrowthType(same, &linear);
    ParticleSystem_SetParticleSize(same, &size, &size, nullptr);
    ParticleSystem_CreateParticles(same);
    EXPECT_EQ(RpPTankAtomicGetDataFlags(same->atomicData) & rpPTANKDFLAGSIZE, 0u);
    // With a tank, a start size becomes the tank's constant size, start x start.
    const float start = 7;
    ParticleSystem_SetParticleSize(same, &start, nullptr, nullptr);
    EXPECT_EQ(RpPTankAtomicGetConstantSize(same->atomicData)->y, 7.0f);
}

// Scripted random values fix both the number and the order of the draws. A draw added, dropped or
// moved shifts the later values and shows up in the fields checked below, which matters because a
// seeded run depends on that order.
TEST_F(Particles, ANewParticleDrawsItsRandomsInOrder)
{
    // Every random factor set: position 3, direction 3, speed 3, start and end size 1 each, life 1.
    sParticleSystem* ps = Make(PARTICLE_RELEASE_BURST, 1, 0, 2, 0.5f);
    const RwV3d position = {100, 0, 0}, direction = {0, 1, 0};
    const float positionRandom = 6, directionRandom = 0.5f, speed = 10, speedRandom = 0.2f;
    const float start = 10, end = 20, sizeRandom = 4;
    ParticleSystem_SetEmitterPosition(ps, &position, &positionRandom);
    ParticleSystem_SetEmitterDirection(ps, &direction, &directionRandom);
    ParticleSystem_SetParticleInitialSpeed(ps, &speed, &speedRandom);
    ParticleSystem_SetParticleSize(ps, &start, &end, &sizeRandom);
    const uint32_t directional = PARTICLE_DIRECTION_DIRECTIONAL;
    ParticleSystem_SetDirectionType(ps, &directional);
    // r = value / 2^31: 0.5 is 2^30, 0.25 is 2^29, 0.75 is 3 x 2^29.
    constexpr int h = 1 << 30, q = 1 << 29;
    // Twelve values in all: three each for position, direction and speed, two for the sizes and
    // one for the life.
    const int script[] = {q,     q, q,  // position offset: normalise(.25,.25,.25)
                          3 * q, h, h,  // direction: normalise(0.5, 0, 0)
                          0,     0, h,  // speed jitter: normalise(0, 0, 0.5)
                          h,     q,     // start size + 0.5 x 4, end size + 0.25 x 4
                          h};           // life x (1 + 0.5 x 0.5)
    // Set only after the system is made and configured, so the whole script is left for the one
    // reset.
    Rand_SetScript(script, int(std::size(script)));
    Emitter_ResetParticle(&ps->emitterData, 0);
    // Nothing may be left over: a skipped draw would leave a value in the script.
    EXPECT_EQ(Rand_ScriptLeft(), 0);
    const sParticleEmitter& e = ps->emitterData;
    // The raw values 0.25 are not shifted to lie around zero, so the offset has three equal
    // positive parts: 6 / 1.732 = 3.464, which puts x at 103.464.
    const float k = 6.0f / std::sqrt(3.0f);  // into the positive octant, never centred
    EXPECT_FLOAT_EQ(e.particlePosition[0].x, 100 + k);
    EXPECT_FLOAT_EQ(e.particlePosition[0].y, k);
    // Direction (0 + 0.5 x 1, 1 + 0, 0) times the speed (10, 10, 10 + 1 x 10 x 0.2).
    EXPECT_FLOAT_EQ(e.particleVelocity[0].x, 0.5f * 10);
    EXPECT_FLOAT_EQ(e.particleVelocity[0].y, 1.0f * 10);
    // Direction and speed are multiplied component by component. The jitter raises the z speed to
    // 12, but the direction's z is 0, so the product stays 0.
    EXPECT_FLOAT_EQ(e.particleVelocity[0].z, 0.0f);
    EXPECT_FLOAT_EQ(e.particleStartSize[0], 12);
    EXPECT_FLOAT_EQ(e.particleEndSize[0], 21);
    // The stored life is 0.9 x 2 = 1.8; the random part works as a factor, 1 + 0.5 x 0.5 = 1.25,
    // giving 2.25 s.
    EXPECT_FLOAT_EQ(e.particleLifeSpan[0], 1.8f * 1.25f);
    EXPECT_EQ(e.particleAge[0], 0.0f);
    EXPECT_EQ(e.particleVisible[0], 1);

    // Omni draws a direction even without a random factor; without factors nothing else is drawn.
    sParticleSystem* omni = Make(PARTICLE_RELEASE_BURST, 1, 0, 1, 0);
    const uint32_t omniType = PARTICLE_DIRECTION_OMNI;
    ParticleSystem_SetDirectionType(omni, &omniType);
    ParticleSystem_SetParticleInitialSpeed(omni, &speed, nullptr);
    // Direction values are centred, so 0.5 maps to 0 on each axis and the vector to normalise has
    // length 0. Dividing by that length would give NaN, which the check on y would catch.
    const int zeros[] = {h, h, h};  // a zero-length direction stays zero, never a division by 0
    Rand_SetScript(zeros, 3);
    Emitter_ResetParticle(&omni->emitterData, 0);
    EXPECT_EQ(Rand_ScriptLeft(), 0);
    EXPECT_EQ(omni->emitterData.particleVelocity[0].x, 0.0f);
    EXPECT_FALSE(std::isnan(omni->emitterData.particleVelocity[0].y));
}

// Follows one burst through its states: made but idle, emitting, asked to emit again, and switched
// off by its own counter.
TEST_F(Particles, ABurstAppearsTogetherAndSwitchesItselfOffAfterItsLife)
{
    sParticleSystem* ps = Make(PARTICLE_RELEASE_BURST, 2, 2, 1, 0.5f, PARTICLE_CURVE_LINEAR);
    ASSERT_EQ(ps->emitterData.numParticles, 4u);
    ParticleSystem_Update(ps, kDt);  // not emitting: nothing moves
    EXPECT_EQ(ParticleSystem_GetNumVisibleParticles(ps), 0);
    SetEmitting(ps, 1);
    ParticleSystem_Update(ps, kDt);
    EXPECT_EQ(ParticleSystem_GetNumVisibleParticles(ps), 4);
    EXPECT_EQ(RpPTankAtomicGetActiveParticlesCount(ps->atomicData), 0);  // set when rendered
    ParticleSystem_Render(ps);
    EXPECT_EQ(RpPTankAtomicGetActiveParticlesCount(ps->atomicData), 4);

    // Emission on again changes nothing: the ages go on.
    const float age = ps->emitterData.particleAge[0];
    SetEmitting(ps, 1);
    EXPECT_EQ(ps->emitterData.particleAge[0], age);

    // Off after 0.9 x (1 + 0.5) seconds of updates, every particle hidden.
    const float limit = 0.9f * 1.5f;
    // Starts at 1 for the update made above. The bound of 1,000 steps ends the loop if the system
    // fails to switch itself off.
    int steps = 1;
    while (ParticleSystem_GetCurrentlyEmitting(ps) && steps < 1000)
    {
        ParticleSystem_Update(ps, kDt);
        ++steps;
    }
    // A step and a half of tolerance covers the sum of many rounded steps and the step on which
    // the limit is noticed.
    EXPECT_NEAR(steps * kDt, limit, 1.5f * kDt);
    EXPECT_EQ(ParticleSystem_GetNumVisibleParticles(ps), 0);
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(ps->emitterData.particleVisible[i], 0);
    // The counter is back at 0, so a later burst gets its full time.
    EXPECT_EQ(ps->counter, 0.0f);
    // Stopped, it stays still.
    ParticleSystem_Update(ps, kDt);
    EXPECT_EQ(ParticleSystem_GetNumVisibleParticles(ps), 0);
}

// The counter is a position in the ring with a fraction. A step adds rate x dt, and the slots
// whose whole number is passed are renewed, wrapping at the pool's length. From 9.5, two particles
// lead to 11.5, so slots 9 and 0 are renewed and 1.5 remains.
TEST_F(Particles, ContinuousReleaseReusesSlotsInRingOrder)
{
    struct Case
    {
        uint32_t slots;
        float rate, counter, dt;
        std::vector<uint32_t> reset;  // slots re-initialised by the step
        float counterAfter;
    };
    // In the last case 4 + 1,000 wraps to 4 again; each of the ten slots is renewed once, starting
    // from slot 4.
    const Case cases[] = {
        {10, 60, 0, kDt, {0}, 1.0f},         // 60 a second for 1/60 s: one slot
        {10, 60, 9.5f, kDt, {9}, 0.5f},      // the ring: slot 9, none of the wrapped part
        {10, 120, 9.5f, kDt, {9, 0}, 1.5f},  // into the wrapped part
        {10, 30, 3.2f, kDt, {}, 3.7f},       // half a particle: nothing yet
        // More than the pool in one step: each slot once at most, never past the arrays.
        {10, 1000, 4.0f, 1.0f, {4, 5, 6, 7, 8, 9, 0, 1, 2, 3}, 4.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << " from " << c.counter);
        sParticleSystem* ps = Ring(c.slots, c.rate);
        SetEmitting(ps, 1);  // every slot new at once
        sParticleEmitter& e = ps->emitterData;
        // An age of 0.5 marks the old particles: after the step a renewed slot holds dt and an
        // untouched one 0.5 + dt.
        for (uint32_t i = 0; i < c.slots; ++i)
            e.particleAge[i] = 0.5f;
        ps->counter = c.counter;
        // Ten resets of three draws need 30 values at most, so 100 leave room to notice extra
        // ones.
        const int tooMany = 100;
        std::vector<int> script(tooMany, 1 << 30);
        const float positionRandom = 1;  // each reset draws three randoms
        ParticleSystem_SetEmitterPosition(ps, nullptr, &positionRandom);
        Rand_SetScript(script.data(), tooMany);
        ParticleSystem_Update(ps, c.dt);
        // Counting the draws finds a slot renewed twice in one step, which the ages alone could
        // not show.
        EXPECT_EQ(tooMany - Rand_ScriptLeft(), int(3 * c.reset.size()));
        // The script is taken away before its vector goes out of scope at the end of the loop
        // pass.
        Rand_SetScript(nullptr, 0);
        for (uint32_t i = 0; i < c.slots; ++i)
        {
            const bool bReset = std::find(c.reset.begin(), c.reset.end(), i) != c.reset.end();
            EXPECT_FLOAT_EQ(e.particleAge[i], (bReset ? 0.0f : 0.5f) + c.dt) << "slot " << i;
        }
        EXPECT_FLOAT_EQ(ps->counter, c.counterAfter);
        EXPECT_EQ(ParticleSystem_GetNumVisibleParticles(ps), int(c.slots));
    }
    // Switched off, the counter still runs and the particles finish, but no slot is renewed.
    sParticleSystem* ps = Ring(4, 60);
    SetEmitting(ps, 1);
    // Switched off with no update in between, the system has nothing counted as visible, neither
    // now nor after the next update.
    SetEmitting(ps, 0);
    EXPECT_EQ(ParticleSystem_GetNumVisibleParticles(ps), 0);
    ParticleSystem_Update(ps, kDt);
    EXPECT_EQ(ParticleSystem_GetNumVisibleParticles(ps), 0);
    // Other release types hide every particle.
    sParticleSystem* none = Ring(4, 60);
    SetEmitting(none, 1);
    const uint32_t noRelease = PARTICLE_RELEASE_NONE;
    // The release type changes while the system is emitting, and the next update is enough to hide
    // the particles.
    ParticleSystem_SetReleaseType(none, &noRelease);
    ParticleSystem_Update(none, kDt);
    EXPECT_EQ(none->emitterData.particleVisible[0], 0);
}

// Sets the particle arrays by hand and runs the visible pass directly, without release or wrap of
// the ring, so that the alpha, size and age seen come from this pass alone.
TEST_F(Particles, TheVisiblePassFadesGrowsAgesAndHidesTheDead)
{
    // Made with both curves linear so that the tank has a colour and a size array. The cases then
    // switch the curves on the same tank, and a constant curve still has to write 127 and the
    // start size into those arrays.
    sParticleSystem* ps =
        Make(PARTICLE_RELEASE_BURST, 4, 0, 10, 0, PARTICLE_CURVE_LINEAR, PARTICLE_CURVE_LINEAR);
    SetEmitting(ps, 1);
    sParticleEmitter& e = ps->emitterData;
    struct Case
    {
        uint32_t fade, growth;
        float age, life;
        int alpha;  // -1: hidden
        float size;
    };
    const Case cases[] = {
        {1, 1, 1.0f, 2.0f, 63, 20.0f},   // half its life: 127 - 63.5, truncated
        {2, 2, 1.0f, 2.0f, 95, 15.0f},   // parabolic: 127 - 31.75; 10 + 20 / 4
        {0, 0, 1.0f, 2.0f, 127, 10.0f},  // constant
        {1, 1, 0.0f, 0.0f, -1, 0.0f},    // life 0: hidden, no division
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "fade " << c.fade << " life " << c.life);
        ParticleSystem_SetParticleFadeType(ps, &c.fade);
        ParticleSystem_SetParticleGrowthType(ps, &c.growth);
        for (uint32_t i = 0; i < e.numParticles; ++i)
        {
            // Only slot 0 is visible, so entry 0 of the tank is the particle under test.
            e.particleVisible[i] = i == 0;
            e.particleAge[i] = c.age;
            e.particleLifeSpan[i] = c.life;
            e.particleStartSize[i] = 10;
            e.particleEndSize[i] = 30;
        }
        ParticleSystem_UpdateVisibleParticlesPositions(ps, kDt);
        if (c.alpha < 0)
        {
            EXPECT_EQ(ParticleSystem_GetNumVisibleParticles(ps), 0);
            EXPECT_EQ(e.particleVisible[0], 0);
            continue;
        }
        EXPECT_EQ(ParticleSystem_GetNumVisibleParticles(ps), 1);
        const RwRGBA* colour = Tank<RwRGBA>(ps, rpPTANKDFLAGCOLOR);
        const RwV2d* size = Tank<RwV2d>(ps, rpPTANKDFLAGSIZE);
        ASSERT_TRUE(colour && size);
        // The colour is taken from the age before the step. At 1 of 2 s, 127 x 0.5 is 63; with the
        // age already advanced to 1.0167 it would come out as 62.
        EXPECT_EQ(colour[0].alpha, c.alpha);
        EXPECT_EQ(colour[0].red, 255);
        EXPECT_FLOAT_EQ(size[0].x, c.size);
        EXPECT_FLOAT_EQ(size[0].y, c.size);
        EXPECT_FLOAT_EQ(e.particleAge[0], c.age + kDt);
    }
    // A particle that reaches its life is counted this pass and hidden after it.
    e.particleVisible[0] = 1;
    // The step takes the age to 2.0067, just past the life of 2. The particle is still written to
    // the tank this once, and its slot is cleared for the next pass.
    e.particleAge[0] = 1.99f;
    e.particleLifeSpan[0] = 2.0f;
    ParticleSystem_UpdateVisibleParticlesPositions(ps, kDt);
    EXPECT_EQ(ParticleSystem_GetNumVisibleParticles(ps), 1);
    EXPECT_EQ(e.particleVisible[0], 0);
    // Visible particles are packed at the front of the tank's arrays in slot order.
    for (uint32_t i = 0; i < e.numParticles; ++i)
    {
        // Slots 1 and 3 are visible. With zero velocity their x stays at the slot number, which
        // shows which slot landed in which tank entry.
        e.particleVisible[i] = i % 2;
        e.particleAge[i] = 0;
        e.particleLifeSpan[i] = 5;
        e.particlePosition[i] = {float(i), 0, 0};
        e.particleVelocity[i] = {0, 0, 0};
    }
    ParticleSystem_UpdateVisibleParticlesPositions(ps, kDt);
    const RwV3d* positions = Tank<RwV3d>(ps, rpPTANKDFLAGPOSITION);
    EXPECT_EQ(positions[0].x, 1.0f);
    EXPECT_EQ(positions[1].x, 3.0f);

    // Shimmer: 127 - 4 x (register & 31), the register stepping once per particle.
    randColourOffset = 0xA9F7B84Du;
    const uint32_t constant = PARTICLE_CURVE_CONSTANT;
    // A constant fade keeps the base alpha at 127, leaving the shimmer as the only change.
    ParticleSystem_SetParticleFadeType(ps, &constant);
    ParticleSystem_SetParticlesShimmer(ps, 1);
    EXPECT_EQ(ps->particleFlags, 1u);
    ParticleSystem_UpdateVisibleParticlesPositions(ps, kDt);
    const RwRGBA* colour = Tank<RwRGBA>(ps, rpPTANKDFLAGCOLOR);
    EXPECT_EQ(colour[0].alpha, 127 - 4 * (0xA9F7B84Du & 31));
    // A step shifts right by one and applies the mask only if the bit shifted out was 1. Here that
    // gives 0xD4FBD280, whose low five bits are 0, so the second particle keeps the full 127.
    const uint32_t second = (0xA9F7B84Du >> 1) ^ 0x80000EA6u;  // the low bit was 1
    EXPECT_EQ(colour[1].alpha, 127 - 4 * (second & 31));
    // Two particles are visible, so the register has stepped exactly twice and holds 0x6A7DE940.
    EXPECT_EQ(randColourOffset, second >> 1);  // second's low bit is 0
    ParticleSystem_SetParticlesShimmer(ps, 0);
    EXPECT_EQ(ps->particleFlags, 0u);
}

// Position moves by v x dt + a x dt x dt, without the usual half, and velocity by a x dt. For
// gravity y goes from 50 to 50 - 980 x 0.01 = 40.2, where the half would give 45.1. Any change to
// this formula moves the flight of the particles.
TEST_F(Particles, ForcesAddTheirAccelerationWithAFullDtSquaredTerm)
{
    struct Case
    {
        const char* name;
        RwV3d gravity, wind;
        float drag;
        RwV3d a;  // the acceleration expected for v = (100, 0, 0)
    };
    // Wind pulls the velocity towards its own: 0.5 x (40 - 100) = -30 on x and 0.5 x 20 = 10 on z.
    // A wind too weak to count switches the term off altogether; it does not act as still air,
    // which would brake the particle by about 50. Drag is -0.5 x 0.02 x 100 x 100 = -100 along the
    // motion.
    const Case cases[] = {
        {"none", {0, 0, 0}, {0, 0, 0}, 0, {0, 0, 0}},
        {"too weak to count", {0, -0.005f, 0}, {0.009f, 0, 0}, 0, {0, 0, 0}},
        {"gravity", {0, -980, 0}, {0, 0, 0}, 0, {0, -980, 0}},
        {"wind", {0, 0, 0}, {40, 0, 20}, 0, {0.5f * (40 - 100), 0, 10}},
        {"drag", {0, 0, 0}, {0, 0, 0}, 0.02f, {-0.5f * 0.02f * 100 * 100, 0, 0}},
    };
    const float dt = 0.1f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        sParticleSystem* ps = Make(PARTICLE_RELEASE_BURST, 1, 0, 10, 0);
        ParticleSystem_SetGravity(ps, &c.gravity);
        ParticleSystem_SetWind(ps, &c.wind);
        ParticleSystem_SetDragCoefficient(ps, &c.drag);
        // Emission starts first because it initialises the slots; position and velocity written
        // before it would be overwritten.
        SetEmitting(ps, 1);
        sParticleEmitter& e = ps->emitterData;
        e.particlePosition[0] = {0, 50, 0};
        e.particleVelocity[0] = {100, 0, 0};
        ParticleSystem_Update(ps, dt);
        EXPECT_FLOAT_EQ(e.particlePosition[0].x, 100 * dt + c.a.x * dt * dt);
        EXPECT_FLOAT_EQ(e.particlePosition[0].y, 50 + c.a.y * dt * dt);
        EXPECT_FLOAT_EQ(e.particlePosition[0].z, c.a.z * dt * dt);
        EXPECT_FLOAT_EQ(e.particleVelocity[0].x, 100 + c.a.x * dt);
        EXPECT_FLOAT_EQ(e.particleVelocity[0].y, c.a.y * dt);
    }
    // A still particle feels no drag (no direction to take it along).
    sParticleSystem* still = Make(PARTICLE_RELEASE_BURST, 1, 0, 10, 0);
    const float drag = 1;
    ParticleSystem_SetDragCoefficient(still, &drag);
    SetEmitting(still, 1);
    ParticleSystem_Update(still, dt);
    EXPECT_FALSE(std::isnan(still->emitterData.particlePosition[0].x));
}

// Guards the repeatability of a seeded run: the second system is made while the first still
// exists, so results may depend on the seed and the settings alone.
TEST_F(Particles, ASeededRunGivesTheSameParticlesTwice)
{
    auto run = [this]()
    {
        // Seeded before the system is made, so that both runs start at the same place in the
        // random sequence.
        Rand_srand(1234);
        sParticleSystem* ps = Make(PARTICLE_RELEASE_BURST, 16, 0, 2, 0.5f, PARTICLE_CURVE_LINEAR,
                                   PARTICLE_CURVE_LINEAR);
        const RwV3d direction = {0, 1, 0}, gravity = {0, -100, 0};
        const float random = 0.5f, speed = 50;
        ParticleSystem_SetEmitterPosition(ps, nullptr, &random);
        ParticleSystem_SetEmitterDirection(ps, &direction, &random);
        ParticleSystem_SetParticleInitialSpeed(ps, &speed, &random);
        const uint32_t directional = PARTICLE_DIRECTION_DIRECTIONAL;
        ParticleSystem_SetDirectionType(ps, &directional);
        ParticleSystem_SetGravity(ps, &gravity);
        ParticleSystem_StartEmittingParticles(ps);
        // Thirty steps are 0.5 s, less than the shortest life of 1.8 s, so the burst is still
        // running when the positions are read.
        for (int i = 0; i < 30; ++i)
            ParticleSystem_Update(ps, kDt);
        std::vector<float> out;
        for (uint32_t i = 0; i < ps->emitterData.numParticles; ++i)
        {
            const RwV3d& p = ps->emitterData.particlePosition[i];
            // Four floats per particle, which is why index 4 below is the x of the second
            // particle.
            out.insert(out.end(), {p.x, p.y, p.z, ps->emitterData.particleLifeSpan[i]});
        }
        return out;
    };
    const std::vector<float> first = run();
    // Compared for exact equality: the same draws and the same arithmetic have to give the same
    // bits.
    EXPECT_EQ(first, run());
    EXPECT_NE(first[0], first[4]);  // the particles do differ from one another
}

TEST_F(Particles, RenderingDrawsTheVisibleParticlesWithZTestOnAndZWriteOff)
{
    // Static because the hook is a lambda without captures, which can reach a static but not a
    // local. It is cleared since it keeps its contents if the test runs again in one process.
    static std::vector<std::pair<uintptr_t, uintptr_t>> states;
    states.clear();
    // Records the depth test and depth write states that are in force at the moment a primitive is
    // drawn, not those before or after the render call.
    RwImSetPrimitiveHook(
        [](const RwImPrimitive* p)
        {
            states.emplace_back(p->renderStates[rwRENDERSTATEZTESTENABLE],
                                p->renderStates[rwRENDERSTATEZWRITEENABLE]);
        });
    RwRaster* raster = RwRasterCreate(640, 448, 0, rwRASTERTYPECAMERA);
    RwCamera* camera = RwCameraCreate();
    RwCameraSetRaster(camera, raster);
    RwFrame* frame = RwFrameCreate();
    RwCameraSetFrame(camera, frame);
    RwCameraSetFarClipPlane(camera, 10000);

    sParticleSystem* ps = Make(PARTICLE_RELEASE_BURST, 3, 0, 1, 0);
    // Straight ahead of a camera with an untouched frame, and well within the far plane at 10,000.
    const RwV3d ahead = {0, 0, 500};
    ParticleSystem_SetEmitterPosition(ps, &ahead, nullptr);
    ASSERT_NE(RwCameraBeginUpdate(camera), nullptr);
    // Both states start as the opposite of what the particles draw with, so the test sees the
    // states being set as well as being put back.
    RwRenderStateSet(rwRENDERSTATEZTESTENABLE, reinterpret_cast<void*>(intptr_t{0}));
    RwRenderStateSet(rwRENDERSTATEZWRITEENABLE, reinterpret_cast<void*>(intptr_t{1}));
    ParticleSystem_Render(ps);  // nothing visible: nothing drawn
    EXPECT_TRUE(states.empty());
    ParticleSystem_StartEmittingParticles(ps);
    ParticleSystem_Update(ps, kDt);
    ParticleSystem_Render(ps);
    RwCameraEndUpdate(camera);
    // The three particles go out together as one primitive.
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0], (std::pair<uintptr_t, uintptr_t>{1, 0}));
    void* z = nullptr;
    RwRenderStateGet(rwRENDERSTATEZTESTENABLE, &z);
    EXPECT_EQ(z, nullptr);  // put back
    RwRenderStateGet(rwRENDERSTATEZWRITEENABLE, &z);
    EXPECT_EQ(z, reinterpret_cast<void*>(intptr_t{1}));
    // Taken out so that the drawing of later tests is no longer recorded.
    RwImSetPrimitiveHook(nullptr);
    RwCameraSetFrame(camera, nullptr);
    RwFrameDestroy(frame);
    RwCameraDestroy(camera);
    RwRasterDestroy(raster);
}

// Covers what a system borrows from outside: the matrix of a parent clump and a texture from the
// current dictionary, including who holds which reference at the end.
TEST_F(Particles, AParentClumpCarriesTheEmitterAndANamedTextureIsReadWithoutItsExtension)
{
    // The parent's frame is in game feet with z up: (10, 20, 30) ft is (304.8, 914.4, -609.6) cm.
    RpClump* clump = RpClumpCreate();
    RwFrame* frame = RwFrameCreate();
    RpClumpSetFrame(clump, frame);
    RpAtomic* atomic = RpAtomicCreate();
    RpAtomicSetFrame(atomic, frame);
    RpClumpAddAtomic(clump, atomic);
    // The lengths are scaled by 30.48; the parent's z becomes y and its y becomes z with the sign
    // turned, so 30 ft up is y = 914.4 and 20 ft gives z = -609.6.
    const RwV3d at = {10.0f, 20.0f, 30.0f};
    RwFrameTranslate(frame, &at, rwCOMBINEREPLACE);
    RwRaster* raster = RwRasterCreate(4, 4, 32, rwRASTERTYPETEXTURE | rwRASTERFORMAT8888);
    RwTexture* texture = RwTextureCreate(raster);
    RwTextureSetName(texture, "Puff");
    RwTexDictionary* dictionary = RwTexDictionaryCreate();
    RwTexDictionaryAddTexture(dictionary, texture);
    RwTexDictionarySetCurrent(dictionary);

    sParticleSystem* ps = ParticleSystem_Create(nullptr);
    systems.push_back(ps);
    ParticleSystem_SetParentClump(ps, nullptr);  // ignored
    EXPECT_EQ(ps->pParentClump, nullptr);
    ParticleSystem_SetParentClump(ps, clump);
    // The system keeps a pointer to the frame's own matrix, not a copy, so the clump has to
    // outlive the updates of the system.
    ASSERT_EQ(ps->pParentMatrix, RwFrameGetLTM(frame));
    // Set before the particles are created, because the texture is looked up then. The dictionary
    // holds "Puff", so the lookup succeeds only once ".dds" is cut off.
    ParticleSystem_SetParticleTextureName(ps, "Puff.dds");
    const uint32_t burst = PARTICLE_RELEASE_BURST;
    const float rate = 2;
    ParticleSystem_SetReleaseType(ps, &burst);
    ParticleSystem_SetEmissionRate(ps, &rate, nullptr);
    ParticleSystem_CreateParticles(ps);
    EXPECT_EQ(ps->ParticleTexture, texture);
    EXPECT_EQ(RpPTankAtomicGetTexture(ps->atomicData), texture);
    EXPECT_EQ(RwTextureGetFilterMode(texture), rwFILTERLINEAR);
    ParticleSystem_StartEmittingParticles(ps);
    // The update is what reads the parent's matrix into parentPosition, so it comes before the
    // checks and before the reset that uses the position.
    ParticleSystem_Update(ps, kDt);
    EXPECT_FLOAT_EQ(ps->emitterData.parentPosition.x, 304.8f);
    EXPECT_FLOAT_EQ(ps->emitterData.parentPosition.y, 914.4f);
    EXPECT_FLOAT_EQ(ps->emitterData.parentPosition.z, -609.6f);
    // New particles start there from the next update's re-initialisation on.
    ParticleSystem_ResetEmitter(ps);
    EXPECT_FLOAT_EQ(ps->emitterData.particlePosition[0].x, 304.8f);

    // The system's own reference goes with its tank; the dictionary's stays.
    ParticleSystem_DestroyParticles(ps);
    EXPECT_EQ(ps->ParticleTexture, nullptr);
    // The one reference left is the dictionary's. With one too few the texture would be gone while
    // still listed there; with one too many it would outlive the dictionary.
    EXPECT_EQ(texture->refCount, 1);
    RwTexDictionaryDestroy(dictionary);
    // Goes after the system's last update, as the system's matrix pointer leads into this clump's
    // frame.
    RpClumpDestroy(clump);
}
