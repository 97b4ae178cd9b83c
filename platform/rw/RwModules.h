#pragma once
// Private to the kit: the modules' resets, run by RwEngineInit so every engine starts from
// the defaults.

void _rwTextureModuleReset();
void _rwCameraModuleReset();
void _rwCharsetModuleReset();
void _rwToolkitsModuleReset();
void _rwImmediateModuleReset();
void _rwAnimModuleReset();
