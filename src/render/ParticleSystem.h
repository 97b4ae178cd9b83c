#pragma once
// Particle systems: a pool of textured sprites in a particle tank, fed by one emitter and moved by
// simple physics. Continuous release re-initialises slots in ring order; burst release all at
// once. Everything is in the kit's space: centimetres with y up, seconds.
//
// The record, the texture-name copy and the per-particle arrays come from the active linear heap
// and are never freed one by one; the tank and its frame are kit objects that
// ParticleSystem_DestroyParticles destroys.

#include <cstdint>

#include "platform/rw/RwTypes.h"

struct RpAtomic;
struct RpClump;
struct RpWorld;
struct RwFrame;
struct RwTexture;

// Release types, direction types and the growth and fade curves.
enum : uint32_t
{
    PARTICLE_RELEASE_NONE = 0,
    PARTICLE_RELEASE_CONTINUOUS = 1,
    PARTICLE_RELEASE_BURST = 2,
};
enum : uint32_t
{
    PARTICLE_DIRECTION_NONE = 0,  // velocity untouched
    PARTICLE_DIRECTION_DIRECTIONAL = 1,
    PARTICLE_DIRECTION_OMNI = 2,
};
enum : uint32_t
{
    PARTICLE_CURVE_CONSTANT = 0,
    PARTICLE_CURVE_LINEAR = 1,
    PARTICLE_CURVE_PARABOLIC = 2,
};

// The largest pool a system takes; larger sizes (from data) are cut to it with a diagnostic.
constexpr uint32_t PARTICLE_MAX_PARTICLES = 4096;

struct sParticleEmitter
{
    RwV3d position;  // relative to the parent position
    float positionRandomFactor;
    RwV3d direction;  // not normalised: its length scales the speed
    float directionRandomFactor;
    RwV3d parentPosition;
    float particleSpeed, particleSpeedRandomFactor;
    uint32_t numParticles;
    int32_t numVisibleParticles;
    float emissionRate;  // continuous: per second; burst: per burst (sizes the pool)
    float emissionRateRandomFactor;
    uint32_t releaseType, directionType;
    float particleInitialSize, particleFinalSize, particleSizeRandomFactor;  // cm
    float lifeSpan;  // seconds, stored as 0.9 x the value given
    float lifeSpanRandomFactor;
    uint32_t particleSizeGrowthType, particleFadeType;
    uint32_t particleType;  // 1 after initialisation; not read
    RwV3d* particlePosition;
    RwV3d* particleVelocity;
    float* particleStartSize;
    float* particleEndSize;
    float* particleLifeSpan;
    float* particleAge;
    int32_t* particleVisible;
};

struct sParticlePhysics
{
    int32_t accelChanged, gravityChanged, windChanged, dragChanged;
    int32_t useAccel, useGravity, useWind, useDrag;
    RwV3d acceleration, gravity, wind;
    float drag;
};

struct sParticleSystem
{
    sParticleEmitter emitterData;
    sParticlePhysics physicsData;
    RpAtomic* atomicData;  // the particle tank
    RwFrame* pFrame;       // its frame (identity)
    RpWorld* world;        // the world the tank was added to, if any
    RpClump* pParentClump;
    RwMatrix* pParentMatrix;  // the world matrix of the parent's first atomic's frame
    char* ParticleTextureName;
    RwTexture* ParticleTexture;
    RwRGBA vertexColor;      // not used
    uint32_t particleFlags;  // bit 0: shimmer
    int32_t bCurrentlyEmitting;
    int32_t PositionNeedsUpdate, VelocityNeedsUpdate, SizeNeedsUpdate, TexCoordsNeedsUpdate,
        ColourNeedsUpdate, AlphaNeedsUpdate;
    RwV3d acceleration;  // not used
    float counter;       // continuous: the emission cursor in 0..numParticles; burst: seconds since
                         // the burst started
    int32_t bTextureRead;  // ParticleTexture was read by name: a reference the system drops
};

// The shimmer register shared by every system (starts at 0xA9F7B84D).
extern uint32_t randColourOffset;
extern uint32_t randXORFactor;

// Set-up.
sParticleSystem* ParticleSystem_Create(sParticleSystem* ps);
void ParticleSystem_Initialize(sParticleSystem* ps);
void ParticleSystem_SetParentClump(sParticleSystem* ps, RpClump* pClump);
void ParticleSystem_SetParticleTextureName(sParticleSystem* ps, const char* name);
void ParticleSystem_SetParticleTexture(sParticleSystem* ps, RwTexture* texture);
void ParticleSystem_SetNumParticles(sParticleSystem* ps, const uint32_t* numParticles);
void ParticleSystem_SetEmitterPosition(sParticleSystem* ps, const RwV3d* position,
                                       const float* random);
void ParticleSystem_SetEmitterDirection(sParticleSystem* ps, const RwV3d* direction,
                                        const float* random);
void ParticleSystem_SetEmissionRate(sParticleSystem* ps, const float* rate, const float* random);
void ParticleSystem_SetParticleInitialSpeed(sParticleSystem* ps, const float* speed,
                                            const float* random);
void ParticleSystem_SetParticleSize(sParticleSystem* ps, const float* start, const float* end,
                                    const float* random);
void ParticleSystem_SetParticleLifeSpan(sParticleSystem* ps, const float* span,
                                        const float* random);
void ParticleSystem_SetReleaseType(sParticleSystem* ps, const uint32_t* type);
void ParticleSystem_SetDirectionType(sParticleSystem* ps, const uint32_t* type);
void ParticleSystem_SetParticleGrowthType(sParticleSystem* ps, const uint32_t* type);
void ParticleSystem_SetParticleFadeType(sParticleSystem* ps, const uint32_t* type);
void ParticleSystem_SetAcceleration(sParticleSystem* ps, const RwV3d* acceleration);
void ParticleSystem_SetGravity(sParticleSystem* ps, const RwV3d* gravity);
void ParticleSystem_SetWind(sParticleSystem* ps, const RwV3d* wind);
void ParticleSystem_SetDragCoefficient(sParticleSystem* ps, const float* drag);
void ParticleSystem_SetParticlesShimmer(sParticleSystem* ps, uint32_t trueFalse);

int32_t ParticleSystem_GetNumVisibleParticles(const sParticleSystem* ps);
int32_t ParticleSystem_GetCurrentlyEmitting(const sParticleSystem* ps);
uint32_t ParticleSystem_GetReleaseType(const sParticleSystem* ps);
float ParticleSystem_GetParticleLifeSpan(const sParticleSystem* ps);
float ParticleSystem_GetParticleLifeSpanRandomFactor(const sParticleSystem* ps);

// Sizes the pool and creates the tank; answers 1.
int ParticleSystem_CreateParticles(sParticleSystem* ps);
void ParticleSystem_DestroyParticles(sParticleSystem* ps);

// Emission control.
void ParticleSystem_SetCurrentlyEmitting(sParticleSystem* ps, const uint32_t* set);
void ParticleSystem_ResetEmitter(sParticleSystem* ps);
void ParticleSystem_StartEmittingParticles(sParticleSystem* ps);
void ParticleSystem_SetAllParticlesInvisible(sParticleSystem* ps);

// Per frame.
void ParticleSystem_Update(sParticleSystem* ps, float updateTime);
void ParticleSystem_UpdateVisibleParticlesPositions(sParticleSystem* ps, float updateTime);
void ParticleSystem_Render(sParticleSystem* ps);
RpAtomic* ParticleSystem_GetFirstAtomicCB(RpAtomic* atomic, void* data);

// The emitter and the forces.
void Emitter_Initialize(sParticleEmitter* emitter);
void Emitter_CreateParticleData(sParticleEmitter* emitter);
void Emitter_ResetParticle(sParticleEmitter* emitter, uint32_t pt);
void Emitter_ResetParticleRange(sParticleEmitter* emitter, uint32_t low, uint32_t high);
void ParticlePhysics_Initialize(sParticlePhysics* pp);
void ParticlePhysics_UpdateUseFlags(sParticlePhysics* pp);
void ParticlePhysics_UpdateParticle(const sParticlePhysics* pp, sParticleEmitter* emitter,
                                    uint32_t ind, float updateTime);
