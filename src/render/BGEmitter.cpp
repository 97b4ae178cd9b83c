/*
 * Raises one burst of dust when the ball lands on dirt, and keeps a single slot for it. The land
 * event fills in the emitter from the ball's position and velocity and marks the slot busy; the
 * update advances the cloud and frees the slot once no particle is visible; drawing happens only
 * in between. All of them reach the record through ballGroundEmitter and do nothing while it is
 * null, so the event may stay subscribed when no record exists.
 */
#include "src/render/BGEmitter.h"

#include <cmath>

#include "src/core/memory/Mem.h"
#include "src/core/util/Event.h"
#include "src/game/Ball.h"
#include "src/game/CollPlayfield.h"

tBallGroundEmitter* ballGroundEmitter = nullptr;

namespace
{

constexpr float kFeetToCm = 30.48f;
constexpr uint32_t kParticles = 32;
// 20 per foot, as the kit takes drag per centimetre.
constexpr float kDrag = 0.0215278f;

Event_tSubscriberData _BallGroundEmitterSubscriberdata;
// The subscription passes no count, so the Null entry has to stay last.
const Event_enumType _aBallGroundEmitterEventList[] = {EVENT_TYPE_land, EVENT_TYPE_Null};

int _BallGroundEmitter_Event_Callback(Event_structEvent* pevent)
{
    tBallGroundEmitter* bg = ballGroundEmitter;
    // A fair ball landing in play (first parameter 0) on dirt, while no cloud is up.
    if (pevent->nID != EVENT_TYPE_land || pevent->anParameter[0] != 0 ||
        pevent->anParameter[1] != COLL_SURFACETYPE_DIRT || bg == nullptr || bg->emittersEmitting[0])
    {
        return 1;
    }
    // From here until BGEmitter_Update clears the flag, further landings are ignored, so a bounce
    // cannot restart a cloud that is still showing.
    bg->emittersEmitting[0] = 1;
    ++bg->numEmittersEmitting;
    sParticleSystem* ps = &bg->emitters[0];
    const Vector3_tVector& p = Ball_ballGame.vectorPosition;
    const Vector3_tVector& v = Ball_ballGame.vectorVelocity;
    // Game space has z up, the kit has y up: (x, y, z) in feet becomes (x, z, -y) in centimetres.
    // A landing at (10, 20, 0) gives (304.8, 0, -609.6).
    const RwV3d position = {p.fX * kFeetToCm, p.fZ * kFeetToCm, -p.fY * kFeetToCm};
    const float positionRandom = 0.1f;
    ParticleSystem_SetEmitterPosition(ps, &position, &positionRandom);
    const float speed = std::sqrt(v.fX * v.fX + v.fY * v.fY + v.fZ * v.fZ);
    // Turned into kit axes like the position, but not scaled, since it is made a unit vector
    // below. At speed 0 it stays the zero vector, which avoids a division by zero.
    RwV3d direction = {v.fX, v.fZ, -v.fY};
    if (speed > 0.0f)
    {
        direction = {direction.x / speed, direction.y / speed, direction.z / speed};
    }
    const float directionRandom = 0.2f;
    ParticleSystem_SetEmitterDirection(ps, &direction, &directionRandom);
    // The dust leaves at half the ball's speed, in centimetres: a speed of 100 gives 1524.
    const float particleSpeed = kFeetToCm * 0.5f * speed;
    const float speedRandom = 0.9f;
    ParticleSystem_SetParticleInitialSpeed(ps, &particleSpeed, &speedRandom);
    const float start = 15.24f, end = 30.48f;
    ParticleSystem_SetParticleSize(ps, &start, &end, nullptr);
    // A harder landing raises a shorter-lived cloud.
    const float life = speed > 0.0f ? 60.0f / speed : 2.0f;
    const float lifeRandom = 0.5f;
    // A speed of 60 gives a life of 1, and 120 gives 0.5; the fixed 2 covers a speed of 0, which
    // cannot be divided by.
    ParticleSystem_SetParticleLifeSpan(ps, &life, &lifeRandom);
    ParticleSystem_StartEmittingParticles(ps);
    return 1;
}

}  // namespace

void BGEmitter_InitSystem()
{
    Event_Subscribe(&_BallGroundEmitterSubscriberdata, "BallGroundEmitter",
                    _BallGroundEmitter_Event_Callback, _aBallGroundEmitterEventList);
}

tBallGroundEmitter* BGEmitter_CreateEmitterArray()
{
    // Destroys the particles of an earlier record first, because the pointer to them is
    // overwritten next.
    BGEmitter_DestroyEmitterArray();
    ballGroundEmitter = static_cast<tBallGroundEmitter*>(
        Mem_Alloc("BallGroundEmitters", sizeof(tBallGroundEmitter)));
    if (ballGroundEmitter == nullptr)
    {
        return nullptr;
    }
    return BGEmitter_Initialize();
}

tBallGroundEmitter* BGEmitter_Initialize()
{
    tBallGroundEmitter* bg = ballGroundEmitter;
    if (bg == nullptr)
    {
        return nullptr;
    }
    // The flag must start at 0, or the event callback would refuse the first landing.
    bg->numEmittersEmitting = 0;
    bg->emittersEmitting[0] = 0;
    sParticleSystem* ps = &bg->emitters[0];
    ParticleSystem_Initialize(ps);
    ParticleSystem_SetNumParticles(ps, &kParticles);
    const uint32_t off = 0;
    ParticleSystem_SetCurrentlyEmitting(ps, &off);
    ParticleSystem_SetParticleTextureName(ps, "Dust01.dds");
    const uint32_t burst = PARTICLE_RELEASE_BURST;
    const uint32_t directional = PARTICLE_DIRECTION_DIRECTIONAL;
    const uint32_t linear = PARTICLE_CURVE_LINEAR;
    ParticleSystem_SetReleaseType(ps, &burst);
    ParticleSystem_SetDirectionType(ps, &directional);
    ParticleSystem_SetParticleGrowthType(ps, &linear);
    ParticleSystem_SetParticleFadeType(ps, &linear);
    ParticleSystem_SetDragCoefficient(ps, &kDrag);
    ParticleSystem_CreateParticles(ps);  // no emission rate: the 32 slots stay
    return bg;
}

void BGEmitter_DestroyEmitterArray()
{
    if (ballGroundEmitter == nullptr)
    {
        return;
    }
    // Has to run while the pointer still leads to the emitter; clearing the pointer afterwards is
    // what makes a second call harmless.
    ParticleSystem_DestroyParticles(&ballGroundEmitter->emitters[0]);
    // The record goes with the heap it came from.
    ballGroundEmitter = nullptr;
}

void BGEmitter_Update(float updateTime)
{
    tBallGroundEmitter* bg = ballGroundEmitter;
    if (bg == nullptr || !bg->emittersEmitting[0])
    {
        return;
    }
    sParticleSystem* ps = &bg->emitters[0];
    // Advanced before the count is taken, so the slot is freed in the same step in which the last
    // particle goes out.
    ParticleSystem_Update(ps, updateTime);
    if (ParticleSystem_GetNumVisibleParticles(ps) == 0)
    {
        const uint32_t off = 0;
        ParticleSystem_SetCurrentlyEmitting(ps, &off);
        ParticleSystem_SetAllParticlesInvisible(ps);
        --bg->numEmittersEmitting;
        bg->emittersEmitting[0] = 0;
    }
}

void BGEmitter_Render()
{
    tBallGroundEmitter* bg = ballGroundEmitter;
    if (bg != nullptr && bg->emittersEmitting[0])
    {
        ParticleSystem_Render(&bg->emitters[0]);
    }
}
