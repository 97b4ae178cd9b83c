#pragma once
// The 2D mesh kit under all movie drawing: three shared pools (vertices, strings of 16-bit vertex
// indexes, texture handles), meshes that each own one index string and draw it in one call
// through ClPs22d, and the edge list that collects one outline at a time and turns it into
// triangles, strokes or textured rectangles. Nothing is allocated: the pools are fixed arrays,
// re-initialised at every movie start (EList_Init), which drops every mesh made before.

#include <cstdint>

#include "platform/rw/RwTypes.h"
#include "src/core/math/Matrix.h"
#include "src/core/math/Vector.h"
#include "src/render/Ps22d.h"

struct RwTexture;

// A position in whole pixels.
struct I_tV2SInt
{
    int32_t x, y;
};

// Pool sizes of the PC build. Vertex indexes must stay below the repeat mark 0x3FFF.
constexpr int EList_kVertexCount = 16384;
constexpr int EList_kIndexCount = 32768;
constexpr int EList_kTextureCount = 1024;
constexpr int EList_kMaxPoints = 512;
static_assert(EList_kVertexCount - 1 <= PS22D_REPEAT && EList_kVertexCount % 4096 == 0);

// Index string entries (see ClPs22d): vertex indexes below EList_kRepeat.
constexpr uint16_t EList_kRepeat = PS22D_REPEAT;
constexpr uint16_t EList_kJump = PS22D_SKIP;  // + n entries forward, n 1..0x3FFF
constexpr uint16_t EList_kMaxJump = 0x3FFF;
constexpr uint16_t EList_kTexture = PS22D_TEXTURE;  // + slot (0: no texture)
constexpr uint16_t EList_kEnd = PS22D_END;

// The vertex pool. Slot 0 holds a vertex at (0, 0) so index 0 never appears in a string; the
// last slot is never handed out.
struct CVertList
{
    CVertex* pVerticies;
    CVertex* pVerticiesEnd;  // the last slot
    CVertex* pFreeVert;      // lowest free slot, null when none
    int iInUse;              // slots handed out (slot 0 not counted)
    // One bit per slot, set when it cannot be handed out, so the next free slot is found a word
    // at a time; and one bit per word of those, set when the word is all ones, so the next word
    // with a free slot is found without walking the full ones (a string rebuilt in the middle
    // of the pool refills its old slots, then finds the next free one past every other string).
    uint64_t aUsedBits[EList_kVertexCount / 64];
    uint64_t aFullWords[EList_kVertexCount / 64 / 64];

    void Init(int count, CVertex* pMemory);
    // Stores a vertex (position in pixels, colour, texture coordinate 0..1) and answers its
    // index; 0 when the pool is full (reported once per movie). Positions are kept in 1/32
    // pixel and texture coordinates in 1/32768, clamped to their 16-bit fields.
    uint16_t Add(const Vector2_structVector* pPos, const RwRGBA* pColor, const RwV2d* pUV,
                 unsigned = 0);
    uint16_t Add(const I_tV2SInt* pPos, const RwRGBA* pColor, const RwV2d* pUV, unsigned = 0);
    void Remove(int index);
};

// The texture pool. Slot 0 holds the dummy texture and stands for no texture.
struct CTextureList
{
    RwTexture** pTextureHandles;
    RwTexture** pTextureHandlesEnd;  // the last slot
    RwTexture** pFree;               // lowest free slot, null when none

    void Init(int count, RwTexture** pMemory);
    // The slot now holding pTexture; 0 for a null texture or a full pool (reported).
    uint16_t Add(RwTexture* pTexture);
};

// The index pool: cells of two entries from even entries; a cell of two zeros is free.
struct CVertInxList
{
    short* pBuffer;
    short* pBufferEnd;  // the last entry
    short* pFreeCell;   // no free cell lies below it

    void Init(int count, short* pMemory);
    // Appends an entry to the string ending at pPrevious (null: a new string). Answers the new
    // end (the entry or the end mark after it), or null when no free cell is in reach (the pool
    // is full, or the next free cell lies beyond a jump's reach), leaving the string as it was.
    short* AddToString(short* pPrevious, uint16_t entry);
    // Frees a string: zeroes its entries and returns its vertices and texture slots.
    void RemoveString(short* pStart);
};

// One index string and the texture it ends with.
struct CMesh
{
    short* pStartOfVertexString;  // null for an empty mesh
    short* pEndOfVertexString;    // the entry written last
    RwTexture* pTexture;          // texture of the last switch written
    uint8_t bFastDraw;            // redraw the vertices as last transformed
    uint8_t bFull;                // a pool ran out while building: nothing more is appended
    // The string's vertices in the transformed list are still those of the last transform, made
    // with the driver's matrix and colour words in aiTransformKey. Cleared whenever the string
    // changes; an unchanged mesh drawn with the same placement skips the transform.
    uint8_t bTransformed;
    int32_t aiTransformKey[14];

    // Opens and closes the driver's batch; pairs nest and only the outermost talks to it.
    static void BeginDraw();
    static void EndDraw();
    void Init();
    // Frees the string, its vertices and its texture slots; the mesh is empty afterwards.
    void DeInit();
    // Draws the triangles with a placement (pixels), colour multiplier and offset (1.0 = full).
    void Draw(const Matrix3x3_tMatrix* pPlacement, const RwRGBAReal& colorScale,
              const RwRGBAReal& colorAdd);
    void SetFastDraw(int bFast)
    {
        bFastDraw = uint8_t(bFast != 0);
    }
    void Dump() const {}
    // Appends one entry; false (and the mesh stops growing) when a pool is full.
    bool Append(uint16_t entry);
    // Appends a switch to pTex unless the mesh already ends with it.
    void SwitchTexture(RwTexture* pTex);
};

// Collects one outline and writes it into meshes. Outline points are in pixels.
struct CEdgeList
{
    // Entry 0 stays unused so that an empty list's last point lies inside the array.
    Vector2_structVector aPoints[EList_kMaxPoints + 1];
    Vector2_structVector* pFirstPoint;
    Vector2_structVector* pLastPoint;  // one before pFirstPoint when empty
    Vector2_structVector aColorLocs[2];
    RwRGBA aColors[2];
    int iColorCnt;  // 1 solid, 2 gradient along x
    RwV2d aUV[4];
    RwV2d vUpperLeft;  // the corner that takes aUV[0]
    RwTexture* pTexture;
    int32_t bClosed;
    Vector2_structVector a, b, c;  // the curve being subdivided
    int iDropped;                  // points refused since Init (past EList_kMaxPoints)

    // No points, opaque white, open, no texture; the UVs and reference point stay.
    void Init();
    void SetPriority(unsigned char flag);
    void AddPoint(const Vector2_structVector* p);
    // A quadratic curve from pA through control pB to pC, halved until its first step is under
    // 2 pixels (or 1/64 of the curve).
    void AddCurve(const Vector2_structVector* pA, const Vector2_structVector* pB,
                  const Vector2_structVector* pC);
    void SetUV(const RwV2d* pRef, const RwV2d* pUV0, const RwV2d* pUV1, const RwV2d* pUV2,
               const RwV2d* pUV3);
    void SetSolidColor(const RwRGBA* pColor);
    void SetGradientColor(const RwRGBA* pColors, const Vector2_structVector* pLocs, int count);
    // The colour at a point; valid until the next call.
    RwRGBA* GetVertColor(const Vector2_structVector* p);
    void SetTexture(RwTexture* pTex)
    {
        pTexture = pTex;
    }
    // A textured rectangle in whole pixels, in colour 0 with the four corner UVs.
    void AddRect(int x, int y, int w, int h, CMesh* pMesh);
    void CloseEdge();
    // Triangles of the closed outline: one for 3 points, a quad for 4, a fan around the rounded
    // centroid for more.
    void Trianglate(CMesh* pMesh);
    void AddThinLine(CMesh* pMesh, const RwRGBA* pColor);
    void AddAThickLine(const Vector2_structVector* p1, const Vector2_structVector* p2,
                       float thickness);
    void AddThickLine(CMesh* pMesh, float thickness, const RwRGBA* pColor);

    int PointCount() const
    {
        return int(pLastPoint - pFirstPoint) + 1;
    }
};

extern CEdgeList theEdgeList;
extern CVertList _vertTable;
extern CTextureList _textureTable;
extern CVertInxList _vertInxTable;
// Every vertex as its mesh last transformed it, by vertex index; fast draws and unchanged
// meshes draw from it.
extern ClPs22d::ClVertex _aTargetVertList[EList_kVertexCount];

// Re-initialises the three pools; every mesh made before is invalid afterwards.
void EList_Init();
// The pools' free room, for tests and the pool-full check of the shell's screens.
int EList_FreeVertices();
// One line per movie (the pools are re-initialised at every movie start) when a pool runs out.
void EList_ReportPoolFull(const char* pWhich);
// Whether a pool ran full since the last EList_Init.
bool EList_PoolFullSeen();
