#pragma once
// The player-movement dust emitters (stand-in: nothing is emitted yet).

struct Char_tCharacter;

void PMEmitter_InitSystem();
void PMEmitter_Update(float dt);
// The character whose animation is being advanced, so that its special frames emit at its
// feet; null between characters.
void PMEmitter_RegisterCharacter(Char_tCharacter* pcharacter);
// Draws the dust inside the opaque world pass (nothing yet).
void PMEmitter_Render();
