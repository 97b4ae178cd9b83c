/*
 * Throws puffs of dust from the joints of characters on dirt when their animation fires an emitter
 * event. PMEmitter_InitSystem subscribes the callback, PMEmitter_CreateEmitterArray builds the
 * particle systems, and PMEmitter_RegisterCharacter names the character whose events are about to
 * arrive. The callback only claims a slot in playerEmitters and loads its settings. The next
 * PMEmitter_Update places the burst at the joint, starts it, steps it and frees the slot when it
 * is over, while PMEmitter_Render draws the claimed slots.
 */
#include "src/render/PMEmitter.h"

#include <cmath>

#include "platform/rw/RwTexture.h"
#include "src/anim/Char.h"
#include "src/core/util/Event.h"
#include "src/game/BaseCoach.h"
#include "src/game/CollPlayfield.h"
#include "src/game/Player.h"
#include "src/game/Ump.h"

namespace
{

constexpr float kFeetToCm = 30.48f;
// From a runner's speed in feet per second to the puff's speed in centimetres per second.
constexpr float kRunnerDustSpeed = 0.6096f;

// Joints of the player skeleton the puffs start at.
enum : int32_t
{
    _kRoot = 1,
    _kLeftFemur = 2,
    _kLeftToe = 5,
    _kRightFemur = 7,
    _kRightToe = 10,
    _kLeftHumerus = 16,
    _kLeftHand = 20,
    _kLeftMiddle1 = 21,
    _kRightHand = 42,
    _kRightMiddle1 = 43,
};

// The values follow the field order of tPlayerMovementDefn. Many neighbours are plain floats, so
// reordering the fields there would change their meaning without a compile error. The rows vary
// only in end size, life span, joint and the player-direction flag.
constexpr tPlayerMovementDefn _Row(float endSize, float lifeSpan, int32_t joint, uint8_t bPlayer)
{
    return {PARTICLE_RELEASE_BURST,
            {0.0f, 0.0f, 0.2f},
            0.3f,
            0.3f,
            2.0f,
            2.0f,
            0.5f,
            endSize,
            0.3f,
            lifeSpan,
            0.3f,
            PARTICLE_DIRECTION_DIRECTIONAL,
            PARTICLE_CURVE_LINEAR,
            PARTICLE_CURVE_LINEAR,
            joint,
            bPlayer};
}

// The callback takes nothing but the event number from the event, so the character has to be known
// from here.
Char_tCharacter* _pcharacterAnimating = nullptr;
Event_tSubscriberData _PlayerMovementEmitterSubscriberdata;
// The list is handed over without a count; the null event has to stay last to end it.
const Event_enumType _aPlayerMovementEmitterEventList[] = {EVENT_TYPE_SpecialFrames_EMITTER00,
                                                           EVENT_TYPE_SpecialFrames_EMITTER01,
                                                           EVENT_TYPE_SpecialFrames_EMITTER02,
                                                           EVENT_TYPE_SpecialFrames_EMITTER03,
                                                           EVENT_TYPE_SpecialFrames_EMITTER04,
                                                           EVENT_TYPE_SpecialFrames_EMITTER05,
                                                           EVENT_TYPE_SpecialFrames_EMITTER06,
                                                           EVENT_TYPE_SpecialFrames_EMITTER07,
                                                           EVENT_TYPE_SpecialFrames_EMITTER08,
                                                           EVENT_TYPE_SpecialFrames_EMITTER09,
                                                           EVENT_TYPE_SpecialFrames_EMITTER10,
                                                           EVENT_TYPE_SpecialFrames_EMITTER11,
                                                           EVENT_TYPE_SpecialFrames_EMITTER12,
                                                           EVENT_TYPE_SpecialFrames_EMITTER13,
                                                           EVENT_TYPE_SpecialFrames_EMITTER14,
                                                           EVENT_TYPE_SpecialFrames_EMITTER15,
                                                           EVENT_TYPE_Null};
bool _bCreated = false;
// Slots whose burst has started: a burst that switched itself off is over, not waiting to start.
bool _abStarted[PMEMITTER_MAX_EMITTERS] = {};

// The surface under the character's owner: players and base coaches keep it in their
// participant record, umpires in theirs.
int32_t _OwnerSurface(const Char_tCharacter* pcharacter)
{
    // The type of the owner is told from eType alone, so the caller must already have ruled out
    // other character types and a null pParent.
    if (pcharacter->eType == CHAR_TYPE_UMP)
    {
        return static_cast<const Ump_tUmp*>(pcharacter->pParent)->iSurfaceType;
    }
    return static_cast<const Player_tPlayer*>(pcharacter->pParent)->iSurfaceType;
}

// Gives the slot back without touching its particle system; the next
// PMEmitter_InitializeEmitterUsingDefinition on the slot switches that off. The count never drops
// below zero.
void _FreeSlot(int i)
{
    playerEmitters.currentlyEmitting[i] = 0;
    _abStarted[i] = false;
    playerEmitters.emitterCharacter[i] = nullptr;
    if (playerEmitters.numCurrentlyEmitting > 0)
    {
        --playerEmitters.numCurrentlyEmitting;
    }
}

// Answers 1 whether or not a puff was claimed. An event is dropped when no character is
// registered, the array is not created, the owner is not on dirt, or every slot is taken.
int _PlayerMovementEmitterEvent_Callback(Event_structEvent* pevent)
{
    const int iRow = PMEmitter_GetEmitterDefnForEvent(pevent->nID);
    int iSlot = -1;
    // Takes the lowest free slot. Slot and table row are independent: event EMITTER12 may well
    // land in slot 0 with the settings of row 12.
    for (int i = 0; i < PMEMITTER_MAX_EMITTERS; ++i)
    {
        if (!playerEmitters.currentlyEmitting[i])
        {
            iSlot = i;
            break;
        }
    }
    Char_tCharacter* pcharacter = _pcharacterAnimating;
    if (pcharacter == nullptr || !_bCreated)
    {
        return 1;
    }
    const bool bType = pcharacter->eType == CHAR_TYPE_PLAYER ||
                       pcharacter->eType == CHAR_TYPE_BASECOACH ||
                       pcharacter->eType == CHAR_TYPE_UMP;
    // The order of the tests matters: type and owner are checked before _OwnerSurface casts and
    // follows pParent.
    if (!bType || pcharacter->pParent == nullptr ||
        _OwnerSurface(pcharacter) != COLL_SURFACETYPE_DIRT || iSlot < 0 || iRow < 0)
    {
        return 1;
    }
    // This marks the slot as taken but does not count it, so the count is raised here;
    // PMEmitter_Update does nothing while it is zero.
    PMEmitter_InitializeEmitterUsingDefinition(unsigned(iSlot), unsigned(iRow));
    playerEmitters.emitterCharacter[iSlot] = pcharacter;
    ++playerEmitters.numCurrentlyEmitting;
    return 1;
}

}  // namespace

// Row n belongs to event EMITTERn, so the order is fixed by the event numbers. Rows 0 to 8 are
// large puffs thrown along the character's velocity; rows 9 to 15 are smaller, shorter ones that
// rise in the table's own direction.
const tPlayerMovementDefn PlayerMovementEmitterDefaults[PMEMITTER_MAX_EMITTERS] = {
    _Row(3.5f, 2.0f, _kLeftFemur, 1),   _Row(3.5f, 2.0f, _kLeftFemur, 1),
    _Row(3.5f, 2.0f, _kLeftHand, 1),    _Row(3.5f, 2.0f, _kLeftToe, 1),
    _Row(3.5f, 2.0f, _kLeftHand, 1),    _Row(3.5f, 2.0f, _kRightHand, 1),
    _Row(3.5f, 2.0f, _kRoot, 1),        _Row(3.5f, 2.0f, _kRightFemur, 1),
    _Row(3.5f, 2.0f, _kLeftFemur, 1),   _Row(2.0f, 1.0f, _kRightToe, 0),
    _Row(2.0f, 1.0f, _kLeftToe, 0),     _Row(2.0f, 1.0f, _kLeftHumerus, 0),
    _Row(2.0f, 1.0f, _kLeftMiddle1, 0), _Row(2.0f, 1.0f, _kRightMiddle1, 0),
    _Row(2.0f, 1.0f, _kRightToe, 0),    _Row(2.0f, 1.0f, _kLeftToe, 0),
};

tPlayerMovementEmitter playerEmitters;
RwTexture* dustTexture = nullptr;

void PMEmitter_InitSystem()
{
    Event_Subscribe(&_PlayerMovementEmitterSubscriberdata, "PlayerParticles",
                    _PlayerMovementEmitterEvent_Callback, _aPlayerMovementEmitterEventList);
}

void PMEmitter_CreateEmitterArray()
{
    // A repeated call first releases the old particles and texture, which would otherwise be lost.
    PMEmitter_DestroyEmitterArray();
    dustTexture = RwTextureRead("Dust01", nullptr);
    const uint32_t burst = PARTICLE_RELEASE_BURST;
    const uint32_t linear = PARTICLE_CURVE_LINEAR;
    // Starting values only; the chosen row replaces rate, life span and curves when a slot is
    // claimed.
    const float rate = 2.0f, rateRand = 2.0f, life = 2.0f, lifeRand = 2.0f;
    for (int i = 0; i < PMEMITTER_MAX_EMITTERS; ++i)
    {
        sParticleSystem* ps = &playerEmitters.emitter[i];
        playerEmitters.currentlyEmitting[i] = 0;
        playerEmitters.emitterCharacter[i] = nullptr;
        _abStarted[i] = false;
        ParticleSystem_Initialize(ps);
        ParticleSystem_SetParticleTexture(ps, dustTexture);
        ParticleSystem_SetReleaseType(ps, &burst);
        ParticleSystem_SetEmissionRate(ps, &rate, &rateRand);
        ParticleSystem_SetParticleLifeSpan(ps, &life, &lifeRand);
        ParticleSystem_SetParticleGrowthType(ps, &linear);
        ParticleSystem_SetParticleFadeType(ps, &linear);
        ParticleSystem_CreateParticles(ps);
    }
    playerEmitters.numCurrentlyEmitting = 0;
    _bCreated = true;
}

void PMEmitter_DestroyEmitterArray()
{
    // Before creation the systems are not initialised and must not be destroyed.
    if (!_bCreated)
    {
        return;
    }
    for (sParticleSystem& ps : playerEmitters.emitter)
    {
        ParticleSystem_DestroyParticles(&ps);
    }
    for (int i = 0; i < PMEMITTER_MAX_EMITTERS; ++i)
    {
        playerEmitters.currentlyEmitting[i] = 0;
        playerEmitters.emitterCharacter[i] = nullptr;
        _abStarted[i] = false;
    }
    playerEmitters.numCurrentlyEmitting = 0;
    // Released after the particle systems, which were given this texture. It may be null if the
    // read failed.
    if (dustTexture != nullptr)
    {
        RwTextureDestroy(dustTexture);  // the reference the read took
        dustTexture = nullptr;
    }
    _bCreated = false;
}

void PMEmitter_RegisterCharacter(Char_tCharacter* a_pCharacter)
{
    // Holds until the next call, so it has to be set before each character's animation fires its
    // events; with null the callback drops them.
    _pcharacterAnimating = a_pCharacter;
}

int PMEmitter_GetEmitterDefnForEvent(int nID)
{
    // Relies on the sixteen event numbers being consecutive: EMITTER09 gives row 9. Any other
    // event gives -1, which the callback rejects.
    if (nID >= EVENT_TYPE_SpecialFrames_EMITTER00 && nID <= EVENT_TYPE_SpecialFrames_EMITTER15)
    {
        return nID - EVENT_TYPE_SpecialFrames_EMITTER00;
    }
    return -1;
}

void PMEmitter_InitializeEmitterUsingDefinition(unsigned emitterID, unsigned defaultID)
{
    // Both numbers are unsigned, so a negative one passed by mistake becomes huge and is turned
    // away here as well.
    if (emitterID >= PMEMITTER_MAX_EMITTERS || defaultID >= PMEMITTER_MAX_EMITTERS)
    {
        return;
    }
    const tPlayerMovementDefn& row = PlayerMovementEmitterDefaults[defaultID];
    sParticleSystem* ps = &playerEmitters.emitter[emitterID];
    playerEmitters.defaultIndex[emitterID] = defaultID;
    ParticleSystem_SetParticleTexture(ps, dustTexture);
    ParticleSystem_SetReleaseType(ps, &row.releaseType);
    playerEmitters.usesPlayerDirection[emitterID] = row.usePlayerDirection;

    RwV3d direction = {0.0f, 0.0f, 1.0f};
    float speed = 9.144f;  // replaced by the runner's when the puff starts
    if (!row.usePlayerDirection)
    {
        // Turns the field's axes, z up, into the kit's, y up: (x, y, z) becomes (x, z, -y). The
        // rows' (0, 0, 0.2) feet gives 6.096 cm straight up, and the speed below comes to 6.096 cm
        // per second.
        direction = {row.direction[0] * kFeetToCm, row.direction[2] * kFeetToCm,
                     -row.direction[1] * kFeetToCm};
        speed =
            std::sqrt(row.direction[0] * row.direction[0] + row.direction[1] * row.direction[1] +
                      row.direction[2] * row.direction[2]) *
            kFeetToCm;
    }
    ParticleSystem_SetEmitterDirection(ps, &direction, &row.dirRand);
    ParticleSystem_SetParticleInitialSpeed(ps, &speed, &row.speedRand);
    ParticleSystem_SetEmissionRate(ps, &row.rate, &row.rateRand);
    // Table sizes are in feet: 0.5 becomes 15.24 cm, and an end size of 3.5 becomes 106.68 cm.
    const float start = row.startSize * kFeetToCm;
    const float end = row.endSize * kFeetToCm;
    ParticleSystem_SetParticleSize(ps, &start, &end, &row.sizeRand);
    ParticleSystem_SetParticleLifeSpan(ps, &row.lifeSpan, &row.lifeSpanRand);
    ParticleSystem_SetDirectionType(ps, &row.directionType);
    ParticleSystem_SetParticleGrowthType(ps, &row.growthType);
    ParticleSystem_SetParticleFadeType(ps, &row.fadeType);

    // Taken, not started and switched off together mean a puff waiting for PMEmitter_Update, which
    // must place it before it may emit.
    playerEmitters.currentlyEmitting[emitterID] = 1;
    _abStarted[emitterID] = false;
    const uint32_t off = 0;
    ParticleSystem_SetCurrentlyEmitting(ps, &off);
}

// A claimed slot goes through three stages: waiting (system off, not started), running (system on)
// and over (off again after its start, or nothing visible any more).
void PMEmitter_Update(float a_fElapsedTime)
{
    if (playerEmitters.numCurrentlyEmitting == 0)
    {
        return;
    }
    for (int i = 0; i < PMEMITTER_MAX_EMITTERS; ++i)
    {
        if (!playerEmitters.currentlyEmitting[i])
        {
            continue;
        }
        sParticleSystem* ps = &playerEmitters.emitter[i];
        Char_tCharacter* pcharacter = playerEmitters.emitterCharacter[i];
        // Has to come before the waiting case: both find the system switched off, and only
        // _abStarted keeps a finished burst from starting again.
        if (!ParticleSystem_GetCurrentlyEmitting(ps) && _abStarted[i])
        {
            _FreeSlot(i);  // the burst has run its life
            continue;
        }
        if (!ParticleSystem_GetCurrentlyEmitting(ps))
        {
            // The slot holds a plain pointer from the event until this pass, so the character
            // object must outlive the wait. After the start it is not used again.
            if (pcharacter == nullptr || pcharacter->iState == CHAR_STATE_NULL)
            {
                _FreeSlot(i);  // he left the field before his puff started
                continue;
            }
            const tPlayerMovementDefn& row =
                PlayerMovementEmitterDefaults[playerEmitters.defaultIndex[i]];
            Vector3_tVector joint;
            // Read once, when the puff starts; the emitter then stays at that spot while the
            // character moves on.
            Char_GetJointPosition(pcharacter, row.referenceJoint, &joint);
            const RwV3d position = {joint.fX * kFeetToCm, joint.fZ * kFeetToCm,
                                    -joint.fY * kFeetToCm};
            if (playerEmitters.usesPlayerDirection[i])
            {
                // A faster runner throws his dust further.
                const Vector3_tVector& v = pcharacter->vectorVelocity;
                // The same change of axes as for the table's direction, here left in feet per
                // second and not brought to unit length.
                const RwV3d direction = {v.fX, v.fZ, -v.fY};
                // The factor is 2 percent of the feet-to-centimetre factor: a runner at 25 feet
                // per second throws dust at 15.24 cm per second. One standing still gives speed
                // zero.
                const float speed =
                    std::sqrt(v.fX * v.fX + v.fY * v.fY + v.fZ * v.fZ) * kRunnerDustSpeed;
                ParticleSystem_SetEmitterDirection(ps, &direction, nullptr);
                ParticleSystem_SetParticleInitialSpeed(ps, &speed, nullptr);
            }
            ParticleSystem_SetEmitterPosition(ps, &position, nullptr);
            const uint32_t on = 1;
            ParticleSystem_SetCurrentlyEmitting(ps, &on);
            _abStarted[i] = true;
        }
        else if (ParticleSystem_GetNumVisibleParticles(ps) == 0)
        {
            // First tested in the pass after the start, when the system has been stepped once;
            // tested at the start itself, a new burst would have no step behind it.
            _FreeSlot(i);
        }
        // Also steps a burst started just above in this same pass, and one last time the slot
        // freed for having nothing visible.
        ParticleSystem_Update(ps, a_fElapsedTime);
    }
}

void PMEmitter_Render()
{
    if (playerEmitters.numCurrentlyEmitting == 0)
    {
        return;
    }
    for (int i = 0; i < PMEMITTER_MAX_EMITTERS; ++i)
    {
        // A waiting slot is passed on too, with its system still switched off.
        if (playerEmitters.currentlyEmitting[i])
        {
            ParticleSystem_Render(&playerEmitters.emitter[i]);
        }
    }
}

// Drops running and waiting puffs at once but keeps the particle systems and the texture, so new
// events can claim slots straight away without PMEmitter_CreateEmitterArray.
void PMEmitter_KillAllEmitters()
{
    if (playerEmitters.numCurrentlyEmitting == 0)
    {
        return;
    }
    for (int i = 0; i < PMEMITTER_MAX_EMITTERS; ++i)
    {
        playerEmitters.currentlyEmitting[i] = 0;
        playerEmitters.emitterCharacter[i] = nullptr;
        _abStarted[i] = false;
    }
    playerEmitters.numCurrentlyEmitting = 0;
}
