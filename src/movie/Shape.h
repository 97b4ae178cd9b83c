#pragma once
// The movie's drawable characters (shapes and text fields), the shape factory that makes them
// and the meshes they draw with; also the font and drawing services the runtime calls. Only
// their least forms exist yet (ShapeStandIn.cpp): the factory makes no shapes, meshes hold
// nothing and fonts load at once.

#include <cstdint>

#include "platform/rw/RwTypes.h"
#include "src/core/math/Matrix.h"
#include "src/movie/Mesh.h"

class CInputScript;
struct CFlashPlaceObject;
struct DMV_structObj;
struct DMV_structMovie;
struct DMV_SpriteInfo;

// A drawable character placed on a depth. The movie player's shapes are its only classes with
// virtual functions.
class CFlashShape
{
public:
    virtual ~CFlashShape() = default;
    // Draws with the combined placement; bFastDraw skips handler calls. Answers 1.
    virtual int Draw(CFlashPlaceObject* pPlacement, int bFastDraw);
    virtual int SerializeIn(CInputScript& reader, int fWithAlpha);

    DMV_structObj* pParentObj = nullptr;
    uint32_t m_uiDepth = 0;
    Vector2_structVector m_ULCornerVector = {999999.0f, 999999.0f};  // pixels
    Vector2_structVector m_LRCornerVector = {-999999.0f, -999999.0f};
    int32_t m_bDirty = 1;  // the mesh must be rebuilt
    CMesh m_mesh = {};
    uint8_t m_fromHeap = 0;
};

// Makes the drawable characters of the current movie from their records.
struct CFlashShapeFactory
{
    // Drops every shape of the previous movie; called each time a movie becomes current.
    void Initialize();
    // A shape for the record (its first byte is the tag code) owned by op, or null.
    CFlashShape* CreateInstance(DMV_structObj* op, const uint8_t* pucShapeData);
    void DeleteInstance(CFlashShape* pShape);
};
extern CFlashShapeFactory _theShapeFactory;

// Fonts of a freshly opened movie: answers non-zero while loading goes on.
int DMF_LoadFonts(DMV_structMovie* pMovie);
// Sets up the drawing memory of a starting movie.
void DMV_SetupDrawMemory(DMV_structMovie* pMovie);
// Draws picture imageInx of a sprite request.
void DMV_DrawSprite(DMV_SpriteInfo* pSprite);
