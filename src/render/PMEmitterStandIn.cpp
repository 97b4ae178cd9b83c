/*
 * Keeps only the registered character pointer, cleared at initialisation; updating and drawing do
 * nothing.
 */
#include "src/render/PMEmitter.h"

namespace
{
Char_tCharacter* _pcharacterRegistered = nullptr;
}

void PMEmitter_InitSystem()
{
    _pcharacterRegistered = nullptr;
}

void PMEmitter_Update(float) {}

void PMEmitter_RegisterCharacter(Char_tCharacter* pcharacter)
{
    _pcharacterRegistered = pcharacter;
}

void PMEmitter_Render() {}
