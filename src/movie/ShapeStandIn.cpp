// Least forms of the shapes, meshes, fonts and sprite drawing (see Shape.h): no character is
// turned into a shape yet, so the runtime's walk reaches only timelines, film loops and the
// handlers.

#include "src/movie/Shape.h"

CFlashShapeFactory _theShapeFactory;

int CFlashShape::Draw(CFlashPlaceObject*, int)
{
    return 1;
}

int CFlashShape::SerializeIn(CInputScript&, int)
{
    return 1;
}

void CFlashShapeFactory::Initialize() {}

CFlashShape* CFlashShapeFactory::CreateInstance(DMV_structObj*, const uint8_t*)
{
    return nullptr;
}

void CFlashShapeFactory::DeleteInstance(CFlashShape*) {}

int DMF_LoadFonts(DMV_structMovie*)
{
    return 0;
}

void DMV_SetupDrawMemory(DMV_structMovie*) {}

void DMV_DrawSprite(DMV_SpriteInfo*) {}
