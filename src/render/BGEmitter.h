#pragma once
// The ball-ground emitter: one cloud of dust where the ball first lands on dirt in play.

#include <cstdint>

#include "src/render/ParticleSystem.h"

struct tBallGroundEmitter
{
    int8_t numEmittersEmitting;
    int8_t emittersEmitting[1];
    sParticleSystem emitters[1];
};
// The record, from the active heap while the stadium is loaded; null otherwise.
extern tBallGroundEmitter* ballGroundEmitter;

// Subscribes "BallGroundEmitter" to the land event (game initialisation).
void BGEmitter_InitSystem();
// Allocates the record and sets it up (with the stadium model); answers it, or null.
tBallGroundEmitter* BGEmitter_CreateEmitterArray();
tBallGroundEmitter* BGEmitter_Initialize();
// Destroys the system's tank when the record exists; a second call does nothing.
void BGEmitter_DestroyEmitterArray();
// Every simulation step outside cut-scenes; frees the slot when its cloud has gone.
void BGEmitter_Update(float updateTime);
// Draws the cloud inside the opaque world pass.
void BGEmitter_Render();
