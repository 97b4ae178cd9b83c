/*
 * Runs sprite particle systems from set-up to drawing. Setters fill the emitter and force records,
 * then ParticleSystem_CreateParticles sizes the pool from them and builds the tank and the
 * per-particle arrays, so release type, rate, life span and the curves have to be set before it.
 * Each update advances an emission counter, re-initialises the slots it passes, then moves the
 * visible particles and packs them into the front of the tank. Rendering draws that packed front
 * part, using the visible count the update left behind. Two globals hold the shimmer register,
 * which all systems step in turn.
 */
#include "src/render/ParticleSystem.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/kernel/Diag.h"
#include "platform/rw/RpPTank.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwImmediate.h"
#include "platform/rw/RwTexture.h"
#include "platform/rw/RxPipeline.h"
#include "src/core/memory/Mem.h"
#include "src/game/Game.h"

// Must not be zero: shifting a zero register yields zero for ever, and the shimmer would then give
// the same alpha to every particle.
uint32_t randColourOffset = 0xA9F7B84Du;
uint32_t randXORFactor = 0x80000EA6u;

namespace
{

// A random factor at or below this is treated as none, and its random draw is skipped.
constexpr float kEpsilon = 0.00001f;
constexpr float kFeetToCm = 30.48f;
// Lengths at or below this leave a force unused.
constexpr float kMinForce = 0.01f;
// Alpha of an opaque particle on the synthesizer's scale.
constexpr int kOpaque = 127;

uint32_t _CappedCount(double count)
{
    // The test is negated so that a NaN, which fails every comparison, is also cut to the maximum.
    // A count of exactly PARTICLE_MAX_PARTICLES takes this branch too and comes back unchanged.
    if (!(count < double(PARTICLE_MAX_PARTICLES)))
    {
        DIAG("particle pool of %.0f cut to %u", count, PARTICLE_MAX_PARTICLES);
        return PARTICLE_MAX_PARTICLES;
    }
    // Negative counts become 0 and a fraction is dropped, so callers that want to round up apply
    // ceil first.
    return count > 0.0 ? static_cast<uint32_t>(count) : 0u;
}

// normalise(r, r, r) with three fresh random numbers, each shifted by `offset` and scaled by
// `scale`; a zero vector stays zero.
RwV3d _RandomUnit(float scale, float offset)
{
    RwV3d v;
    v.x = scale * (Game_FloatRand() - offset);
    v.y = scale * (Game_FloatRand() - offset);
    v.z = scale * (Game_FloatRand() - offset);
    // Dividing by the length cancels a positive `scale`; only `offset` shapes the result. Offset
    // 0.5 centres the draws on zero and so reaches all directions.
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length > 0.0f)
    {
        v.x /= length;
        v.y /= length;
        v.z /= length;
    }
    return v;
}

bool _UsesVector(const RwV3d& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z) > kMinForce;
}

template <typename T>
T* _Array(uint32_t count)
{
    // The block is cleared because the visible flags have to start at 0: slots are not drawn until
    // a reset fills them.
    auto* p = static_cast<T*>(Mem_Alloc("ParticleEmitter", sizeof(T) * count));
    if (p != nullptr)
    {
        std::memset(static_cast<void*>(p), 0, sizeof(T) * count);
    }
    return p;
}

// The seven arrays are used together, so one failed allocation makes the whole set unusable.
bool _HasArrays(const sParticleEmitter& e)
{
    return e.particlePosition != nullptr && e.particleVelocity != nullptr &&
           e.particleStartSize != nullptr && e.particleEndSize != nullptr &&
           e.particleLifeSpan != nullptr && e.particleAge != nullptr &&
           e.particleVisible != nullptr;
}

// f of the fade and growth curves: 0, a / L or a^2 / L^2.
float _Curve(uint32_t type, float age, float life)
{
    // `life` must be above zero, which the caller checks first. With age 1 and life 2 the linear
    // curve gives 0.5 and the parabolic one 0.25; an unknown type acts as constant.
    switch (type)
    {
    case PARTICLE_CURVE_LINEAR: return age / life;
    case PARTICLE_CURVE_PARABOLIC: return age * age / (life * life);
    default: return 0.0f;
    }
}

}  // namespace

// ---- set-up ---------------------------------------------------------------------------------

sParticleSystem* ParticleSystem_Create(sParticleSystem* ps)
{
    // A caller may pass its own storage or null to have the record allocated; both are initialised
    // the same way. Null comes back only when the allocation fails.
    if (ps == nullptr)
    {
        ps = static_cast<sParticleSystem*>(Mem_Alloc("Particle System", sizeof(sParticleSystem)));
        if (ps == nullptr)
        {
            return nullptr;
        }
    }
    ParticleSystem_Initialize(ps);
    return ps;
}

// Overwrites the whole record, pointers included, and releases nothing. A system that already owns
// a tank has to go through ParticleSystem_DestroyParticles first.
void ParticleSystem_Initialize(sParticleSystem* ps)
{
    if (ps == nullptr)
    {
        return;
    }
    *ps = sParticleSystem{};
    Emitter_Initialize(&ps->emitterData);
    ParticlePhysics_Initialize(&ps->physicsData);
}

void Emitter_Initialize(sParticleEmitter* emitter)
{
    *emitter = sParticleEmitter{};
    emitter->particleType = 1;
}

void ParticlePhysics_Initialize(sParticlePhysics* pp)
{
    *pp = sParticlePhysics{};
}

// Callback for RpClumpForAllAtomics: `data` points at the RpAtomic* that receives the result, and
// it stays as the caller set it when the clump has no atomics.
RpAtomic* ParticleSystem_GetFirstAtomicCB(RpAtomic* atomic, void* data)
{
    *static_cast<RpAtomic**>(data) = atomic;
    return nullptr;  // stop at the first
}

void ParticleSystem_SetParentClump(sParticleSystem* ps, RpClump* pClump)
{
    if (ps == nullptr || pClump == nullptr)
    {
        return;
    }
    ps->pParentClump = pClump;
    RpAtomic* first = nullptr;
    RpClumpForAllAtomics(pClump, ParticleSystem_GetFirstAtomicCB, &first);
    RwFrame* frame = first != nullptr ? RpAtomicGetFrame(first) : nullptr;
    // Keeps a pointer to the frame's matrix, not a copy, so updates follow the parent as it moves.
    // The clump must therefore outlive its use here. With a null matrix the emitter keeps the last
    // parent position it was given.
    ps->pParentMatrix = frame != nullptr ? RwFrameGetLTM(frame) : nullptr;
}

void ParticleSystem_SetParticleTextureName(sParticleSystem* ps, const char* name)
{
    if (ps == nullptr || name == nullptr)
    {
        return;
    }
    // One extra byte for the terminator. The name is copied so that the caller's string need not
    // live on; if the allocation fails the earlier name stays in place.
    const size_t length = std::strlen(name) + 1;
    char* copy = static_cast<char*>(Mem_Alloc("Particle System", length));
    if (copy != nullptr)
    {
        std::memcpy(copy, name, length);
        ps->ParticleTextureName = copy;
    }
}

void ParticleSystem_SetParticleTexture(sParticleSystem* ps, RwTexture* texture)
{
    if (ps == nullptr)
    {
        return;
    }
    // Only a texture the system read itself is destroyed, and only when a different one replaces
    // it. Clearing bTextureRead marks the new one as the caller's, so it is not destroyed later.
    if (ps->bTextureRead && ps->ParticleTexture != nullptr && ps->ParticleTexture != texture)
    {
        RwTextureDestroy(ps->ParticleTexture);
        ps->bTextureRead = 0;
    }
    ps->ParticleTexture = texture;
    // Without a tank the texture is only remembered; ParticleSystem_CreateParticles calls back
    // here to bind it.
    if (texture != nullptr && ps->atomicData != nullptr)
    {
        RpPTankAtomicSetTexture(ps->atomicData, texture);
        RwTextureSetFilterMode(texture, rwFILTERLINEAR);
    }
}

// Allocates fresh arrays on each call and overwrites the old pointers. On failure numParticles
// drops to 0, which callers have to check afterwards.
void Emitter_CreateParticleData(sParticleEmitter* emitter)
{
    const uint32_t n = emitter->numParticles;
    if (n == 0)
    {
        return;
    }
    emitter->particlePosition = _Array<RwV3d>(n);
    emitter->particleVelocity = _Array<RwV3d>(n);
    emitter->particleStartSize = _Array<float>(n);
    emitter->particleEndSize = _Array<float>(n);
    emitter->particleLifeSpan = _Array<float>(n);
    emitter->particleAge = _Array<float>(n);
    emitter->particleVisible = _Array<int32_t>(n);
    if (!_HasArrays(*emitter))
    {
        // The heap ran out: a system without arrays is a system of no particles.
        DIAG("no room for %u particles", n);
        emitter->numParticles = 0;
    }
}

void ParticleSystem_SetNumParticles(sParticleSystem* ps, const uint32_t* numParticles)
{
    if (ps == nullptr || numParticles == nullptr)
    {
        return;
    }
    // ParticleSystem_CreateParticles works out its own count for continuous and burst release with
    // a positive rate, so this number lasts only where that sizing does not apply.
    ps->emitterData.numParticles = _CappedCount(double(*numParticles));
    Emitter_CreateParticleData(&ps->emitterData);
}

// Either pointer may be null to leave that value as it is; the other setters with a random factor
// follow the same rule. The position is read when a slot is reset, so particles already in flight
// do not move.
void ParticleSystem_SetEmitterPosition(sParticleSystem* ps, const RwV3d* position,
                                       const float* random)
{
    if (ps == nullptr)
    {
        return;
    }
    if (position != nullptr)
    {
        ps->emitterData.position = *position;
    }
    if (random != nullptr)
    {
        ps->emitterData.positionRandomFactor = *random;
    }
}

void ParticleSystem_SetEmitterDirection(sParticleSystem* ps, const RwV3d* direction,
                                        const float* random)
{
    if (ps == nullptr)
    {
        return;
    }
    if (direction != nullptr)
    {
        ps->emitterData.direction = *direction;
    }
    if (random != nullptr)
    {
        ps->emitterData.directionRandomFactor = *random;
    }
}

void ParticleSystem_SetEmissionRate(sParticleSystem* ps, const float* rate, const float* random)
{
    if (ps == nullptr)
    {
        return;
    }
    if (rate != nullptr)
    {
        ps->emitterData.emissionRate = *rate;
    }
    if (random != nullptr)
    {
        ps->emitterData.emissionRateRandomFactor = *random;
    }
}

void ParticleSystem_SetParticleInitialSpeed(sParticleSystem* ps, const float* speed,
                                            const float* random)
{
    if (ps == nullptr)
    {
        return;
    }
    if (speed != nullptr)
    {
        ps->emitterData.particleSpeed = *speed;
    }
    if (random != nullptr)
    {
        ps->emitterData.particleSpeedRandomFactor = *random;
    }
}

void ParticleSystem_SetParticleSize(sParticleSystem* ps, const float* start, const float* end,
                                    const float* random)
{
    if (ps == nullptr)
    {
        return;
    }
    if (start != nullptr)
    {
        ps->emitterData.particleInitialSize = *start;
        // A tank without per-particle sizes draws everything at this constant size.
        // ParticleSystem_CreateParticles sets it to 10 x 10, so for such a tank the start size has
        // to be given after creation.
        if (ps->atomicData != nullptr)
        {
            const RwV2d size = {*start, *start};
            RpPTankAtomicSetConstantSize(ps->atomicData, &size);
        }
    }
    if (end != nullptr)
    {
        ps->emitterData.particleFinalSize = *end;
    }
    if (random != nullptr)
    {
        ps->emitterData.particleSizeRandomFactor = *random;
    }
}

void ParticleSystem_SetParticleLifeSpan(sParticleSystem* ps, const float* span, const float* random)
{
    if (ps == nullptr)
    {
        return;
    }
    if (span != nullptr)
    {
        // A span of 2 seconds is stored as 1.8. ParticleSystem_GetParticleLifeSpan returns the
        // stored value, so passing its answer back in here would shorten the span again.
        ps->emitterData.lifeSpan = *span * 0.9f;
    }
    if (random != nullptr)
    {
        ps->emitterData.lifeSpanRandomFactor = *random;
    }
}

void ParticleSystem_SetReleaseType(sParticleSystem* ps, const uint32_t* type)
{
    if (ps != nullptr && type != nullptr)
    {
        ps->emitterData.releaseType = *type;
    }
}

// Read at each slot reset, so a change affects particles released from then on.
void ParticleSystem_SetDirectionType(sParticleSystem* ps, const uint32_t* type)
{
    if (ps != nullptr && type != nullptr)
    {
        ps->emitterData.directionType = *type;
    }
}

// Whether the tank holds per-particle sizes is decided in ParticleSystem_CreateParticles, so
// changing from constant to a growing curve afterwards needs the tank to be created again.
void ParticleSystem_SetParticleGrowthType(sParticleSystem* ps, const uint32_t* type)
{
    if (ps != nullptr && type != nullptr)
    {
        ps->emitterData.particleSizeGrowthType = *type;
    }
}

void ParticleSystem_SetParticleFadeType(sParticleSystem* ps, const uint32_t* type)
{
    if (ps != nullptr && type != nullptr)
    {
        ps->emitterData.particleFadeType = *type;
    }
}

void ParticleSystem_SetAcceleration(sParticleSystem* ps, const RwV3d* acceleration)
{
    if (ps != nullptr && acceleration != nullptr)
    {
        ps->physicsData.acceleration = *acceleration;
        // Makes ParticlePhysics_UpdateUseFlags measure the vector at the next update; until then
        // the force keeps its old on or off state. The same holds for gravity, wind and drag.
        ps->physicsData.accelChanged = 1;
    }
}

void ParticleSystem_SetGravity(sParticleSystem* ps, const RwV3d* gravity)
{
    if (ps != nullptr && gravity != nullptr)
    {
        ps->physicsData.gravity = *gravity;
        ps->physicsData.gravityChanged = 1;
    }
}

void ParticleSystem_SetWind(sParticleSystem* ps, const RwV3d* wind)
{
    if (ps != nullptr && wind != nullptr)
    {
        ps->physicsData.wind = *wind;
        ps->physicsData.windChanged = 1;
    }
}

void ParticleSystem_SetDragCoefficient(sParticleSystem* ps, const float* drag)
{
    if (ps != nullptr && drag != nullptr)
    {
        ps->physicsData.drag = *drag;
        ps->physicsData.dragChanged = 1;
    }
}

void ParticleSystem_SetParticlesShimmer(sParticleSystem* ps, uint32_t trueFalse)
{
    if (ps == nullptr)
    {
        return;
    }
    if (trueFalse != 0)
    {
        ps->particleFlags |= 1u;
    }
    else
    {
        // Switching off clears the whole flag word, not just the shimmer bit.
        ps->particleFlags = 0;
    }
}

// Counts the particles the last update wrote to the tank, including those that expired in it.
// Unlike the setters, these getters need a non-null system.
int32_t ParticleSystem_GetNumVisibleParticles(const sParticleSystem* ps)
{
    return ps->emitterData.numVisibleParticles;
}

int32_t ParticleSystem_GetCurrentlyEmitting(const sParticleSystem* ps)
{
    return ps->bCurrentlyEmitting;
}

uint32_t ParticleSystem_GetReleaseType(const sParticleSystem* ps)
{
    return ps->emitterData.releaseType;
}

float ParticleSystem_GetParticleLifeSpan(const sParticleSystem* ps)
{
    return ps->emitterData.lifeSpan;
}

float ParticleSystem_GetParticleLifeSpanRandomFactor(const sParticleSystem* ps)
{
    return ps->emitterData.lifeSpanRandomFactor;
}

// ---- pool and tank --------------------------------------------------------------------------

int ParticleSystem_CreateParticles(sParticleSystem* ps)
{
    if (ps == nullptr)
    {
        return 1;
    }
    sParticleEmitter& e = ps->emitterData;
    const float rate = std::fabs(e.emissionRate) + std::fabs(e.emissionRateRandomFactor);
    // The pool must hold everything alive at once: highest rate times longest life, rounded up. A
    // rate of 20 with a random factor of 5 and a life of 1.5 gives 25 * 1.5 = 37.5, so 38 slots.
    if (e.releaseType == PARTICLE_RELEASE_CONTINUOUS && e.emissionRate > 0.0f && e.lifeSpan > 0.0f)
    {
        // In single precision, as the counts have always been figured.
        const float f = (std::fabs(e.emissionRate) + std::fabs(e.emissionRateRandomFactor)) *
                        (std::fabs(e.lifeSpan) + std::fabs(e.lifeSpanRandomFactor));
        e.numParticles = _CappedCount(std::ceil(double(f)));
        e.numVisibleParticles = 0;
    }
    else if (e.releaseType == PARTICLE_RELEASE_BURST && e.emissionRate > 0.0f)
    {
        // A burst releases its pool at one time, so the rate itself is the count: 12.5 plus a
        // random 3 gives 16 slots.
        e.numParticles = _CappedCount(std::ceil(double(rate)));
        e.numVisibleParticles = 0;
    }

    ps->PositionNeedsUpdate = 1;
    // Per-particle sizes are needed only if the size can differ between particles or change with
    // age. Linear growth from 5 to 5 with no random part uses the tank's constant size.
    ps->SizeNeedsUpdate =
        e.particleSizeGrowthType != PARTICLE_CURVE_CONSTANT &&
                (e.particleInitialSize != e.particleFinalSize || e.particleSizeRandomFactor != 0.0f)
            ? 1
            : 0;
    ps->TexCoordsNeedsUpdate = 1;
    // Shimmer also travels in the colour stream, so it shows only on systems with a fade curve.
    ps->ColourNeedsUpdate = e.particleFadeType != PARTICLE_CURVE_CONSTANT ? 1 : 0;
    if (e.numParticles == 0)
    {
        return 1;
    }

    // The old tank and frame have to go before their pointers are overwritten. This also drops a
    // texture that was read by name, which is then read again below.
    ParticleSystem_DestroyParticles(ps);
    // The tank gets storage only for these streams, and the per-frame update locks the same ones,
    // so both sides have to rely on the same NeedsUpdate flags.
    const RwUInt32 flags = rpPTANKDFLAGPOSITION | (ps->ColourNeedsUpdate ? rpPTANKDFLAGCOLOR : 0u) |
                           rpPTANKDFLAGVTX2TEXCOORDS |
                           (ps->SizeNeedsUpdate ? rpPTANKDFLAGSIZE : 0u);
    ps->atomicData = RpPTankAtomicCreate(static_cast<RwInt32>(e.numParticles), flags, 0);
    Emitter_CreateParticleData(&e);
    // numParticles may have fallen to 0 inside Emitter_CreateParticleData. The function answers 1
    // here as well, so a caller learns of the failure from a null atomicData.
    if (ps->atomicData == nullptr || e.numParticles == 0)
    {
        DIAG("no particle tank for %u particles", e.numParticles);
        ParticleSystem_DestroyParticles(ps);
        e.numParticles = 0;
        return 1;
    }
    // The frame is left as created because particle positions already include the parent position;
    // moving it would shift them a second time.
    ps->pFrame = RwFrameCreate();
    if (ps->pFrame != nullptr)
    {
        RpAtomicSetFrame(ps->atomicData, ps->pFrame);
    }
    RpPTankAtomicSetActiveParticlesCount(ps->atomicData, e.numVisibleParticles);

    // A texture already set wins over the name.
    if (ps->ParticleTextureName != nullptr && ps->ParticleTexture == nullptr)
    {
        // The kit's readers take the name without its extension.
        char name[64];
        // The copy holds at most 63 characters and is cut at the first dot, so "spark.v2.png" is
        // looked up as "spark".
        std::snprintf(name, sizeof name, "%s", ps->ParticleTextureName);
        if (char* dot = std::strchr(name, '.'))
        {
            *dot = '\0';
        }
        ps->ParticleTexture = RwTextureRead(name, "");
        if (ps->ParticleTexture != nullptr)
        {
            ps->bTextureRead = 1;
            RpPTankAtomicSetTexture(ps->atomicData, ps->ParticleTexture);
            RwTextureSetFilterMode(ps->ParticleTexture, rwFILTERLINEAR);
        }
    }
    else if (ps->ParticleTexture != nullptr)
    {
        // Passing the system its own texture skips the destroy step in the setter and just binds
        // it to the new tank.
        ParticleSystem_SetParticleTexture(ps, ps->ParticleTexture);
    }
    const RwV2d size = {10.0f, 10.0f};
    RpPTankAtomicSetConstantSize(ps->atomicData, &size);
    const RwTexCoords uv[2] = {{0.0f, 0.0f}, {1.0f, 1.0f}};
    RpPTankAtomicSetConstantVtx2TexCoords(ps->atomicData, uv);
    // Lets the alpha written into the colour stream take part in blending.
    RpPTankAtomicSetVertexAlpha(ps->atomicData, 1);
    return 1;
}

void ParticleSystem_DestroyParticles(sParticleSystem* ps)
{
    if (ps == nullptr)
    {
        return;
    }
    if (ps->atomicData != nullptr)
    {
        // Detaches the tank from its frame first, so that neither refers to the other while the
        // two are destroyed in turn.
        RpAtomicSetFrame(ps->atomicData, nullptr);
        RpPTankAtomicDestroy(ps->atomicData);
        ps->atomicData = nullptr;
    }
    if (ps->pFrame != nullptr)
    {
        RwFrameDestroy(ps->pFrame);
        ps->pFrame = nullptr;
    }
    ps->world = nullptr;
    // A texture read by name is the system's own reference; a texture handed in is the caller's.
    if (ps->bTextureRead && ps->ParticleTexture != nullptr)
    {
        // ParticleTextureName is kept, so a later ParticleSystem_CreateParticles can read the
        // texture again.
        RwTextureDestroy(ps->ParticleTexture);
        ps->ParticleTexture = nullptr;
        ps->bTextureRead = 0;
    }
}

// ---- emission -------------------------------------------------------------------------------

void Emitter_ResetParticle(sParticleEmitter* emitter, uint32_t pt)
{
    sParticleEmitter& e = *emitter;
    // Slots past the pool, or a pool without arrays, are ignored. A slot whose particle is still
    // alive is simply overwritten.
    if (pt >= e.numParticles || !_HasArrays(e))
    {
        return;
    }
    RwV3d position = {e.parentPosition.x + e.position.x, e.parentPosition.y + e.position.y,
                      e.parentPosition.z + e.position.z};
    // The random vector has unit length, so the particle starts exactly positionRandomFactor away
    // from the base point, not somewhere within that distance.
    if (e.positionRandomFactor > kEpsilon)
    {
        // Always into the positive octant: the offset is not centred.
        const RwV3d r = _RandomUnit(1.0f, 0.0f);
        position.x += e.positionRandomFactor * r.x;
        position.y += e.positionRandomFactor * r.y;
        position.z += e.positionRandomFactor * r.z;
    }
    e.particlePosition[pt] = position;

    RwV3d d = {0.0f, 0.0f, 0.0f};
    // Omnidirectional release needs a random direction even with no random factor, as it is the
    // only source of its velocity.
    if (e.directionRandomFactor > kEpsilon || e.directionType == PARTICLE_DIRECTION_OMNI)
    {
        d = _RandomUnit(2.0f, 0.5f);
    }
    RwV3d s = {0.0f, 0.0f, 0.0f};
    if (e.particleSpeedRandomFactor > kEpsilon)
    {
        s = _RandomUnit(1.0f, 0.0f);
    }
    const float speed = e.particleSpeed;
    // The speed factor is a fraction of the speed: speed 100 and factor 0.2 give a jitter of 20,
    // so an axis is scaled by 100 to 120. Each axis has its own share, so jitter bends the path
    // slightly as well as speeding it up.
    const float jitter = speed * e.particleSpeedRandomFactor;
    RwV3d& v = e.particleVelocity[pt];
    // With any other direction type the slot keeps its velocity: zero in a fresh array, or
    // whatever the slot's last particle ended with.
    if (e.directionType == PARTICLE_DIRECTION_DIRECTIONAL)
    {
        v.x = (e.direction.x + e.directionRandomFactor * d.x) * (speed + s.x * jitter);
        v.y = (e.direction.y + e.directionRandomFactor * d.y) * (speed + s.y * jitter);
        v.z = (e.direction.z + e.directionRandomFactor * d.z) * (speed + s.z * jitter);
    }
    else if (e.directionType == PARTICLE_DIRECTION_OMNI)
    {
        v.x = d.x * (speed + s.x * jitter);
        v.y = d.y * (speed + s.y * jitter);
        v.z = d.z * (speed + s.z * jitter);
    }

    e.particleStartSize[pt] = e.particleInitialSize;
    // Size randomness is added in centimetres and only enlarges: a start of 5 with factor 2 gives
    // 5 to 7. Start and end draw separately.
    if (e.particleSizeRandomFactor > kEpsilon)
    {
        e.particleStartSize[pt] += Game_FloatRand() * e.particleSizeRandomFactor;
    }
    e.particleEndSize[pt] = e.particleFinalSize;
    if (e.particleSizeRandomFactor > kEpsilon)
    {
        e.particleEndSize[pt] += Game_FloatRand() * e.particleSizeRandomFactor;
    }
    e.particleLifeSpan[pt] = e.lifeSpan;
    if (e.lifeSpanRandomFactor > kEpsilon)
    {
        // Life randomness is a proportion, unlike size: 1.8 seconds with factor 0.5 gives 1.8 to
        // 2.7.
        e.particleLifeSpan[pt] *= 1.0f + Game_FloatRand() * e.lifeSpanRandomFactor;
    }
    e.particleAge[pt] = 0.0f;
    e.particleVisible[pt] = 1;
}

// Resets slots from `low` up to but not including `high`; the range is empty when low is not below
// high.
void Emitter_ResetParticleRange(sParticleEmitter* emitter, uint32_t low, uint32_t high)
{
    if (high > emitter->numParticles)
    {
        high = emitter->numParticles;
    }
    for (uint32_t i = low; i < high; ++i)
    {
        Emitter_ResetParticle(emitter, i);
    }
}

void ParticleSystem_SetAllParticlesInvisible(sParticleSystem* ps)
{
    if (ps == nullptr)
    {
        return;
    }
    sParticleEmitter& e = ps->emitterData;
    if (e.particleVisible != nullptr)
    {
        for (uint32_t i = 0; i < e.numParticles; ++i)
        {
            e.particleVisible[i] = 0;
        }
    }
    // Zeroing the count makes ParticleSystem_Render skip the system at once, without waiting for
    // an update.
    e.numVisibleParticles = 0;
}

void ParticleSystem_SetCurrentlyEmitting(sParticleSystem* ps, const uint32_t* set)
{
    if (ps == nullptr || set == nullptr)
    {
        return;
    }
    // Only a change of state has an effect. Switching on fills the whole pool at age zero, for
    // continuous release too; switching off hides particles still in flight. Repeating the current
    // state leaves the particles alone.
    const bool bWas = ps->bCurrentlyEmitting != 0;
    const bool bNow = *set != 0;
    ps->bCurrentlyEmitting = static_cast<int32_t>(*set);
    if (bWas && !bNow)
    {
        ps->counter = 0.0f;
        ParticleSystem_SetAllParticlesInvisible(ps);
    }
    else if (!bWas && bNow)
    {
        ps->counter = 0.0f;
        Emitter_ResetParticleRange(&ps->emitterData, 0, ps->emitterData.numParticles);
    }
}

void ParticleSystem_ResetEmitter(sParticleSystem* ps)
{
    if (ps == nullptr)
    {
        return;
    }
    Emitter_ResetParticleRange(&ps->emitterData, 0, ps->emitterData.numParticles);
    ps->counter = 0.0f;
}

void ParticleSystem_StartEmittingParticles(sParticleSystem* ps)
{
    if (ps == nullptr)
    {
        return;
    }
    // The explicit reset restarts a system that is already emitting, where the call below would
    // see no change of state.
    ParticleSystem_ResetEmitter(ps);
    const uint32_t on = 1;
    ParticleSystem_SetCurrentlyEmitting(ps, &on);
}

// ---- forces ---------------------------------------------------------------------------------

void ParticlePhysics_UpdateUseFlags(sParticlePhysics* pp)
{
    if (pp->accelChanged)
    {
        pp->useAccel = _UsesVector(pp->acceleration) ? 1 : 0;
    }
    if (pp->gravityChanged)
    {
        pp->useGravity = _UsesVector(pp->gravity) ? 1 : 0;
    }
    if (pp->windChanged)
    {
        pp->useWind = _UsesVector(pp->wind) ? 1 : 0;
    }
    if (pp->dragChanged)
    {
        // Zero or negative drag counts as no drag.
        pp->useDrag = pp->drag > 0.0f ? 1 : 0;
    }
}

void ParticlePhysics_UpdateParticle(const sParticlePhysics* pp, sParticleEmitter* emitter,
                                    uint32_t ind, float updateTime)
{
    RwV3d& p = emitter->particlePosition[ind];
    RwV3d& v = emitter->particleVelocity[ind];
    RwV3d a = {0.0f, 0.0f, 0.0f};
    if (pp->useAccel)
    {
        a.x += pp->acceleration.x;
        a.y += pp->acceleration.y;
        a.z += pp->acceleration.z;
    }
    if (pp->useGravity)
    {
        a.x += pp->gravity.x;
        a.y += pp->gravity.y;
        a.z += pp->gravity.z;
    }
    if (pp->useDrag)
    {
        // With drag 0.1 and speed 20, k is -1 and the slowing acceleration is 20, which equals 0.5
        // * 0.1 * 20 * 20.
        const float speed = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        if (speed > 0.0f)
        {
            // -0.5 drag |v|^2 along the unit velocity.
            const float k = -0.5f * pp->drag * speed;
            a.x += k * v.x;
            a.y += k * v.y;
            a.z += k * v.z;
        }
    }
    // Wind draws the velocity towards its own at half the difference per second: wind 100 against
    // velocity 20 accelerates by 40.
    if (pp->useWind)
    {
        a.x += 0.5f * (pp->wind.x - v.x);
        a.y += 0.5f * (pp->wind.y - v.y);
        a.z += 0.5f * (pp->wind.z - v.z);
    }
    const float dt = updateTime;
    const float dt2 = dt * dt;
    // Position moves by the new velocity times dt, written out with the old one, so it must come
    // before the velocity change or the acceleration would count twice. With v 100, a -980 and dt
    // 0.1 it moves 10 - 9.8 = 0.2, and the velocity becomes 2.
    p.x += v.x * dt + a.x * dt2;
    p.y += v.y * dt + a.y * dt2;
    p.z += v.z * dt + a.z * dt2;
    v.x += a.x * dt;
    v.y += a.y * dt;
    v.z += a.z * dt;
}

// ---- per frame ------------------------------------------------------------------------------

void ParticleSystem_Update(sParticleSystem* ps, float updateTime)
{
    if (ps == nullptr || ps->atomicData == nullptr)
    {
        return;
    }
    sParticleEmitter& e = ps->emitterData;
    // Has to run before particles move, since the force step reads only the use flags.
    ParticlePhysics_UpdateUseFlags(&ps->physicsData);
    if (ps->pParentMatrix != nullptr)
    {
        // The parent frame is in game feet with z up.
        const RwV3d& m = ps->pParentMatrix->pos;
        // Swaps axes as well as scaling: a parent at (1, 2, 3) feet becomes (30.48, 91.44,
        // -60.96). Only slots reset from now on pick it up.
        e.parentPosition = {kFeetToCm * m.x, kFeetToCm * m.z, -kFeetToCm * m.y};
    }
    if (e.releaseType == PARTICLE_RELEASE_BURST)
    {
        if (!ps->bCurrentlyEmitting)
        {
            return;  // the particles freeze
        }
        // The longest life a particle can draw: 1.8 seconds with factor 0.5 gives 2.7. The burst
        // ends once that has passed.
        const float limit = e.lifeSpan + e.lifeSpan * e.lifeSpanRandomFactor;
        if (ps->counter < limit)
        {
            ps->counter += updateTime;
        }
        // Tested after the step, so the update that reaches the limit also ends the burst.
        if (ps->counter >= limit)
        {
            const uint32_t off = 0;
            ParticleSystem_SetCurrentlyEmitting(ps, &off);
            ps->counter = 0.0f;
        }
    }
    else if (e.releaseType == PARTICLE_RELEASE_CONTINUOUS)
    {
        const uint32_t n = e.numParticles;
        // The whole part of the counter is the next slot to reset, and the fraction carries over,
        // so low rates still emit on time. It advances even while emission is off.
        const float prevCounter = ps->counter;
        ps->counter += e.emissionRate * updateTime;
        const auto prev = static_cast<int64_t>(std::floor(prevCounter));
        const auto cur = static_cast<int64_t>(std::floor(ps->counter));
        if (n == 0 || !std::isfinite(ps->counter))
        {
            ps->counter = 0.0f;  // no pool to cycle through (or nothing sane to count)
        }
        else
        {
            // A counter far beyond the pool (a huge rate) would outlast the subtraction, or
            // never change under it: past a few turns the remainder is taken at once.
            for (int i = 0; i < 4 && ps->counter > float(n); ++i)
            {
                ps->counter -= float(n);
            }
            if (ps->counter > float(n))
            {
                ps->counter = std::fmod(ps->counter, float(n));
            }
        }
        // A negative rate makes cur smaller than prev and releases nothing; prev must be
        // non-negative because it becomes an unsigned slot index.
        if (ps->bCurrentlyEmitting && n > 0 && cur >= prev && prev >= 0)
        {
            if (cur < int64_t(n))
            {
                Emitter_ResetParticleRange(&e, uint32_t(prev), uint32_t(cur));
            }
            else
            {
                // The ring wraps here. With n 50, a counter going from 48.6 to 51.6 resets slots
                // 48 and 49, then slot 0, and leaves 1.6. With n 10, prev 7 and cur 40, the second
                // range stops at 7 instead of 30.
                Emitter_ResetParticleRange(&e, uint32_t(prev), n);
                // A step of more than a pool reaches each slot at most once.
                const int64_t wrapped = std::min<int64_t>(cur - int64_t(n), prev);
                Emitter_ResetParticleRange(&e, 0, uint32_t(std::max<int64_t>(wrapped, 0)));
            }
        }
    }
    else
    {
        if (e.particleVisible != nullptr)
        {
            for (uint32_t i = 0; i < e.numParticles; ++i)
            {
                e.particleVisible[i] = 0;
            }
        }
        return;
    }
    ParticleSystem_UpdateVisibleParticlesPositions(ps, updateTime);
}

void ParticleSystem_UpdateVisibleParticlesPositions(sParticleSystem* ps, float updateTime)
{
    sParticleEmitter& e = ps->emitterData;
    if (ps->atomicData == nullptr || !_HasArrays(e))
    {
        return;
    }
    RpAtomic* tank = ps->atomicData;
    RpPTankLockStruct positions{}, colours{}, uvs{}, sizes{};
    // Each stream is locked by itself, and one that is not needed or fails to lock is left out
    // while the others are still written.
    const bool bPosition =
        ps->PositionNeedsUpdate &&
        RpPTankAtomicLock(tank, &positions, rpPTANKDFLAGPOSITION, rpPTANKLOCKWRITE) != nullptr;
    const bool bColour =
        ps->ColourNeedsUpdate &&
        RpPTankAtomicLock(tank, &colours, rpPTANKDFLAGCOLOR, rpPTANKLOCKWRITE) != nullptr;
    const bool bUv =
        ps->TexCoordsNeedsUpdate &&
        RpPTankAtomicLock(tank, &uvs, rpPTANKDFLAGVTX2TEXCOORDS, rpPTANKLOCKWRITE) != nullptr;
    const bool bSize = ps->SizeNeedsUpdate && RpPTankAtomicLock(tank, &sizes, rpPTANKDFLAGSIZE,
                                                                rpPTANKLOCKWRITE) != nullptr;
    const bool bShimmer = (ps->particleFlags & 1u) != 0;
    int32_t count = 0;
    for (uint32_t i = 0; i < e.numParticles; ++i)
    {
        if (!e.particleVisible[i])
        {
            continue;
        }
        const float age = e.particleAge[i];
        const float life = e.particleLifeSpan[i];
        // Written as a negated test so that NaN is caught along with zero and negative lives,
        // before any division by life.
        if (!(life > 0.0f))
        {
            e.particleVisible[i] = 0;  // no life to measure a fade or a growth against
            continue;
        }
        // Moves the particle before its position is written, while `age` keeps the value from
        // before the step, so a new particle's first frame has the full fade and start size.
        ParticlePhysics_UpdateParticle(&ps->physicsData, &e, i, updateTime);
        if (bColour)
        {
            int base = kOpaque;
            if (bShimmer)
            {
                // The low five bits take 0 to 124 off the opaque value. The starting register ends
                // in 13, giving 127 - 52 = 75; it then steps to 0xD4FBD280, whose low bits are 0,
                // so the next particle gets 127.
                base = kOpaque - 4 * static_cast<int>(randColourOffset & 31u);
                // The low bit has to be read before the shift drops it, as it decides whether the
                // factor is mixed in.
                const bool bLow = (randColourOffset & 1u) != 0;
                randColourOffset >>= 1;
                if (bLow)
                {
                    randColourOffset ^= randXORFactor;
                }
            }
            // Fades from `base` towards zero over the life: base 127 at a quarter of a linear fade
            // gives 127 - 31.75 = 95.25, stored as 95.
            const float alpha = float(base) - float(base) * _Curve(e.particleFadeType, age, life);
            const int a = static_cast<int>(alpha);
            // Elements are found by the stride in bytes and by `count`, not `i`, so visible
            // particles sit without gaps at the front of the tank.
            auto* c = reinterpret_cast<RwRGBA*>(colours.data + count * colours.stride);
            *c = {255, 255, 255, static_cast<RwUInt8>(a < 0 ? 0 : (a > 255 ? 255 : a))};
        }
        if (bPosition)
        {
            *reinterpret_cast<RwV3d*>(positions.data + count * positions.stride) =
                e.particlePosition[i];
        }
        if (bUv)
        {
            auto* uv = reinterpret_cast<RwTexCoords*>(uvs.data + count * uvs.stride);
            uv[0] = {0.0f, 0.0f};
            uv[1] = {1.0f, 1.0f};
        }
        if (bSize)
        {
            const float start = e.particleStartSize[i];
            const float end = e.particleEndSize[i];
            float size = start;
            // From 4 to 10 at half of the life, linear growth gives 7 and parabolic growth 5.5.
            if (e.particleSizeGrowthType == PARTICLE_CURVE_LINEAR)
            {
                size = start + age * (end - start) / life;
            }
            else if (e.particleSizeGrowthType == PARTICLE_CURVE_PARABOLIC)
            {
                size = start + (end - start) * age * age / (life * life);
            }
            *reinterpret_cast<RwV2d*>(sizes.data + count * sizes.stride) = {size, size};
        }
        // Advances only after all streams are written, so that one index refers to the same
        // particle in each of them.
        ++count;
        e.particleAge[i] = age + updateTime;
        // Checked after the write, so a particle that expires in this step is still drawn once and
        // included in the count.
        if (e.particleAge[i] >= life)
        {
            e.particleVisible[i] = 0;
        }
    }
    e.numVisibleParticles = count;
    // A single unlock ends all the stream locks taken above, and it has to come before the tank is
    // rendered.
    RpPTankAtomicUnlock(tank);
}

void ParticleSystem_Render(sParticleSystem* ps)
{
    if (ps == nullptr || ps->emitterData.numVisibleParticles <= 0)
    {
        return;
    }
    void* zTest = nullptr;
    void* zWrite = nullptr;
    RwRenderStateGet(rwRENDERSTATEZTESTENABLE, &zTest);
    RwRenderStateGet(rwRENDERSTATEZWRITEENABLE, &zWrite);
    // Depth testing lets nearer scenery hide the sprites; with depth writes off, overlapping
    // transparent sprites do not cut holes in one another.
    RwRenderStateSet(rwRENDERSTATEZTESTENABLE, reinterpret_cast<void*>(intptr_t{1}));
    RwRenderStateSet(rwRENDERSTATEZWRITEENABLE, reinterpret_cast<void*>(intptr_t{0}));
    if (ps->atomicData != nullptr)
    {
        // Limits drawing to the packed front of the tank; entries beyond it are left over from
        // earlier frames.
        RpPTankAtomicSetActiveParticlesCount(ps->atomicData, ps->emitterData.numVisibleParticles);
        RpAtomicRender(ps->atomicData);
    }
    // Puts back the caller's depth states so that later drawing is not affected.
    RwRenderStateSet(rwRENDERSTATEZTESTENABLE, zTest);
    RwRenderStateSet(rwRENDERSTATEZWRITEENABLE, zWrite);
}
