#pragma once
// The movie's drawable characters: shapes (DefineShape records tessellated once into a mesh) and
// text fields (DefineEditText records drawn through the bitmap-font driver), the factory that
// makes them from a fixed pool, and the drawing services the runtime calls.

#include <cstdint>

#include "platform/rw/RwTypes.h"
#include "src/core/math/Matrix.h"
#include "src/movie/DMVSymbols.h"
#include "src/movie/InputScript.h"
#include "src/movie/Mesh.h"

struct CFlashPlaceObject;
struct DMV_structObj;
struct DMV_structMovie;
struct DMV_SpriteInfo;
struct DMV_DCTextureRecord;

// A drawable character placed on a depth. The movie player's shapes are its only classes with
// virtual functions.
class CFlashShape
{
public:
    virtual ~CFlashShape() = default;
    // Draws with the combined placement; bFastDraw: the placement is unchanged and no handler
    // may be asked. Answers 1.
    virtual int Draw(CFlashPlaceObject* pPlacement, int bFastDraw);
    // Reads the record at the reader's position; fWithAlpha for colours with an alpha byte.
    virtual int SerializeIn(CInputScript& reader, int fWithAlpha);

    DMV_structObj* pParentObj = nullptr;
    uint32_t m_uiDepth = 0;
    Vector2_structVector m_ULCornerVector = {999999.0f, 999999.0f};  // pixels
    Vector2_structVector m_LRCornerVector = {-999999.0f, -999999.0f};
    int32_t m_bDirty = 1;  // the mesh must be rebuilt
    CMesh m_mesh = {};
    uint8_t m_fromHeap = 0;
};

// A DefineShape, DefineShape2 or DefineShape3 character: its fills and outlines as triangles.
class CFlashShapeSimple final : public CFlashShape
{
public:
    ~CFlashShapeSimple() override;
    int Draw(CFlashPlaceObject* pPlacement, int bFastDraw) override;
    int SerializeIn(CInputScript& reader, int fWithAlpha) override;

    uint32_t m_u32ID = 0;
};

// A DefineEditText character: a fixed text or a field the screen handlers fill.
class CFlashEditText final : public CFlashShape
{
public:
    ~CFlashEditText() override;
    // Asks for the field's text (unless bFastDraw) and rebuilds the mesh when it changed.
    int Draw(CFlashPlaceObject* pPlacement, int bFastDraw) override;
    int SerializeIn(CInputScript& reader, int fWithAlpha) override;

    uint16_t m_u32ID = 0;
    uint16_t m_u16Flags = 0;
    uint16_t iFontIndex = 0;  // 1-based font block of the movie, taken as signed 8-bit
    dmvSymbolType iVariableIDSymb = dmvSymbolType(0);         // 0 for a fixed text
    int8_t iAlign = 0;                                        // 0 left, 1 right, 2 centre
    uint16_t uLeftMargin = 0, uRightMargin = 0, uIndent = 0;  // twips; not drawn
    int16_t iLeading = 0;                                     // pixels
    const char* pString = nullptr;                            // in the record, or null
    SRECT m_rectBounds = {};                                  // twips
    float m_AngleOfRotation = 0.0f;
    RwRGBA m_Color = {};
    uint32_t u32FontColor = 0;   // a << 24 | r << 16 | g << 8 | b
    uint32_t m_u32CheckSum = 0;  // of the text drawn last
};

// The shape pool's occupancy.
struct Mem_tShapePool
{
    int iBlocks;
    int iInUse;
};

// Makes the drawable characters of the current movie from their records.
struct CFlashShapeFactory
{
    CInputScript theScriptParser;
    static Mem_tShapePool pmemPoolSimpleShapes;

    // Drops every shape and mesh of the previous movie; called each time a movie becomes current.
    void Initialize();
    // A shape for the record (its first byte is the tag code) owned by op, or null for a record
    // that is not a shape or text field, or a full pool.
    CFlashShape* CreateInstance(DMV_structObj* op, const uint8_t* pucShapeData);
    void DeleteInstance(CFlashShape* pShape);
};
extern CFlashShapeFactory _theShapeFactory;

// The texture record iRecord of the current movie and the texture it names (null when its
// material is missing); false for a record outside the movie's table.
bool DMV_GetTextureRecord(DMV_structMovie* pMovie, int iRecord, DMV_DCTextureRecord* pRecord,
                          RwTexture** ppTexture);
// One line per character for a shape record past the reader's limits (bits of what was dropped).
void DMV_ReportShapeExcess(int iCharacter, uint32_t uiExcess);

// Turns the font blocks' name numbers into symbols; answers 0 (loading is done at once).
int DMF_LoadFonts(DMV_structMovie* pMovie);
// Sets up the drawing memory of a starting movie (nothing to do: the pools are fixed).
void DMV_SetupDrawMemory(DMV_structMovie* pMovie);
inline void DMV_AllocateDrawRAM(DMV_structMovie*) {}
// Draws picture imageInx of a sprite request: the base character or the imageInx-th DefineShape
// character after it.
void DMV_DrawSprite(DMV_SpriteInfo* pSprite);
// Sets the movie's z layers (null: the current movie); answers the previous base.
float DMV_DrawSetZlayerBase(DMV_structMovie* pMovie, float fLayerBase);
