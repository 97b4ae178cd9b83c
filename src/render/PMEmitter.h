#pragma once
// The player-movement dust emitters: a puff at a joint of a player, base coach or umpire when his
// animation reaches a frame marked with an emitter event (a slide, a plant of the foot). Sixteen
// burst systems are pooled and handed out per puff; only a character on dirt raises dust.

#include <cstdint>

#include "src/render/ParticleSystem.h"

struct Char_tCharacter;
struct RwTexture;

constexpr int PMEMITTER_MAX_EMITTERS = 16;

// One row of the defaults: a puff's shape, in game axes and feet where it has units.
struct tPlayerMovementDefn
{
    uint32_t releaseType;
    float direction[3];  // x, y, z, feet
    float dirRand;
    float speedRand;
    float rate;
    float rateRand;
    float startSize;  // feet
    float endSize;    // feet
    float sizeRand;   // cm
    float lifeSpan;   // seconds
    float lifeSpanRand;
    uint32_t directionType;
    uint32_t growthType;
    uint32_t fadeType;
    int32_t referenceJoint;  // a skeleton joint of the character's body
    uint8_t usePlayerDirection;
};

// One row per emitter event 0 to 15.
extern const tPlayerMovementDefn PlayerMovementEmitterDefaults[PMEMITTER_MAX_EMITTERS];

struct tPlayerMovementEmitter
{
    uint32_t numCurrentlyEmitting;  // slots in use
    uint16_t currentlyEmitting[PMEMITTER_MAX_EMITTERS];
    uint16_t usesPlayerDirection[PMEMITTER_MAX_EMITTERS];
    uint32_t defaultIndex[PMEMITTER_MAX_EMITTERS];  // the row in use
    sParticleSystem emitter[PMEMITTER_MAX_EMITTERS];
    Char_tCharacter* emitterCharacter[PMEMITTER_MAX_EMITTERS];  // whom the puff follows
};
extern tPlayerMovementEmitter playerEmitters;
extern RwTexture* dustTexture;  // "Dust01"

// Subscribes "PlayerParticles" to the sixteen emitter events (game initialisation).
void PMEmitter_InitSystem();
// Reads the dust texture and sets up the sixteen systems (with the stadium model).
void PMEmitter_CreateEmitterArray();
// Destroys the systems' tanks (with the game's resources); a second call does nothing.
void PMEmitter_DestroyEmitterArray();
// The character whose animation is being advanced, so that its special frames emit at its
// joints; null between characters.
void PMEmitter_RegisterCharacter(Char_tCharacter* a_pCharacter);
// The row of an emitter event (82 to 97 give 0 to 15); any other event -1.
int PMEmitter_GetEmitterDefnForEvent(int nID);
void PMEmitter_InitializeEmitterUsingDefinition(unsigned emitterID, unsigned defaultID);
// Every simulation step: starts the waiting puffs at their joints, frees the finished ones and
// moves the rest.
void PMEmitter_Update(float a_fElapsedTime);
// Draws the puffs inside the opaque world pass.
void PMEmitter_Render();
// Frees every slot at once (cut-scene start, return to the game).
void PMEmitter_KillAllEmitters();
