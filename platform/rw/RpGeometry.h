#pragma once
// Geometry (triangles, morph targets, texture coordinates, pre-lighting, meshes) and
// reference-counted materials.

#include "platform/rw/RwObject.h"
#include "platform/rw/RwPlugin.h"
#include "platform/rw/RwTypes.h"

struct RwTexture;

struct RwSurfaceProperties
{
    RwReal ambient;
    RwReal specular;
    RwReal diffuse;
};

struct RpMaterial
{
    RwTexture* texture;  // holds one reference, or null
    RwRGBA color;
    RwSurfaceProperties surfaceProps;
    RwInt32 refCount;             // destroyed when it drops to 0
    RwUInt32 pipelinePluginID;    // 0: the default pipeline
    struct RxPipeline* pipeline;  // drawn by the PS2All node through it; null: not drawn there
};

struct RpMaterialList
{
    RpMaterial** materials;  // each holds one reference
    RwInt32 numMaterials;
    RwInt32 space;  // allocated slots
};

struct RpTriangle
{
    RwUInt16 vertIndex[3];
    RwUInt16 matIndex;
};

struct RpMorphTarget
{
    struct RpGeometry* parentGeom;
    RwSphere boundingSphere;
    RwV3d* verts;    // numVertices, or null
    RwV3d* normals;  // numVertices, or null
};

// Meshes group the triangles by material as index lists (triangle lists or strips).
enum RpMeshHeaderFlags : RwUInt32
{
    rpMESHHEADERTRISTRIP = 0x0001,
    rpMESHHEADERTRIFAN = 0x0002,
    rpMESHHEADERLINELIST = 0x0004,
    rpMESHHEADERPOLYLINE = 0x0008,
    rpMESHHEADERPOINTLIST = 0x0010,
    rpMESHHEADERPRIMMASK = 0x00FF,
    rpMESHHEADERUNINDEXED = 0x0100,
};

struct RpMesh
{
    RwUInt16* indices;  // numIndices vertex indices
    RwUInt32 numIndices;
    RpMaterial* material;  // borrowed from the geometry's material list
};

struct RpMeshHeader
{
    RwUInt32 flags;  // RpMeshHeaderFlags
    RwUInt16 numMeshes;
    RwUInt16 serialNum;
    RwUInt32 totalIndicesInMesh;
    RwUInt32 firstMeshOffset;  // 0
    RpMesh* meshes;            // numMeshes
};

enum RpGeometryFlag : RwUInt32
{
    rpGEOMETRYTRISTRIP = 0x00000001,
    rpGEOMETRYPOSITIONS = 0x00000002,
    rpGEOMETRYTEXTURED = 0x00000004,
    rpGEOMETRYPRELIT = 0x00000008,
    rpGEOMETRYNORMALS = 0x00000010,
    rpGEOMETRYLIGHT = 0x00000020,
    rpGEOMETRYMODULATEMATERIALCOLOR = 0x00000040,
    rpGEOMETRYTEXTURED2 = 0x00000080,
    rpGEOMETRYNATIVE = 0x01000000,
    rpGEOMETRYNATIVEINSTANCE = 0x02000000,
};

constexpr RwInt32 rwMAXTEXTURECOORDS = 8;

struct RpGeometry
{
    RwObject object;
    RwUInt32 flags;    // RpGeometryFlag bits
    RwInt32 refCount;  // destroyed when it drops to 0
    RwInt32 numTriangles;
    RwInt32 numVertices;
    RwInt32 numMorphTargets;
    RwInt32 numTexCoordSets;
    RpMaterialList matList;
    RpTriangle* triangles;                       // numTriangles
    RwRGBA* preLitLum;                           // numVertices when pre-lit
    RwTexCoords* texCoords[rwMAXTEXTURECOORDS];  // numVertices each
    RpMeshHeader* mesh;                          // null until meshes are built or read
    RpMorphTarget* morphTarget;                  // numMorphTargets
    RwInt32 lockedSinceLastInst;
};

// ---- materials --------------------------------------------------------------------------
// White, surface properties (1, 1, 1), count 1.
RpMaterial* RpMaterialCreate();
// Drops one reference; the last one frees it and its texture reference.
RwBool RpMaterialDestroy(RpMaterial* material);
RpMaterial* RpMaterialAddRef(RpMaterial* material);
// Takes a reference on the new texture and drops the old one.
RpMaterial* RpMaterialSetTexture(RpMaterial* material, RwTexture* texture);
RwTexture* RpMaterialGetTexture(const RpMaterial* material);
RpMaterial* RpMaterialSetColor(RpMaterial* material, const RwRGBA* color);
RpMaterial* RpMaterialSetSurfaceProperties(RpMaterial* material, const RwSurfaceProperties* props);
// A new material with the same colour, surface, texture (one more reference) and plugin data.
RpMaterial* RpMaterialClone(RpMaterial* material);

// ---- geometry ---------------------------------------------------------------------------
// numVerts and numTriangles may be 0; one morph target is made (positions, and normals when
// flags hold rpGEOMETRYNORMALS); texture coordinate sets from rpGEOMETRYTEXTURED (1) or
// rpGEOMETRYTEXTURED2 (2) or the count in bits 16-23; pre-light colours with
// rpGEOMETRYPRELIT. Null when the counts are out of range or memory runs out.
RpGeometry* RpGeometryCreate(RwInt32 numVerts, RwInt32 numTriangles, RwUInt32 flags);
// Drops one reference; the last one frees it, its meshes and its material references.
RwBool RpGeometryDestroy(RpGeometry* geometry);
RpGeometry* RpGeometryAddRef(RpGeometry* geometry);
// Adds targets (copies of nothing: zeroed positions and normals); answers the index of the
// first new one or -1.
RwInt32 RpGeometryAddMorphTargets(RpGeometry* geometry, RwInt32 count);
RpMorphTarget* RpGeometryGetMorphTarget(const RpGeometry* geometry, RwInt32 index);
// Appends a material to the list (one more reference); answers its index or -1.
RwInt32 RpGeometryAddMaterial(RpGeometry* geometry, RpMaterial* material);
RpMaterial* RpGeometryGetMaterial(const RpGeometry* geometry, RwInt32 index);
RwInt32 RpGeometryGetNumMaterials(const RpGeometry* geometry);
// Builds one triangle-list mesh per material from the triangles (replacing any meshes).
RpGeometry* RpGeometryBuildMeshes(RpGeometry* geometry);
// Sets a morph target's bounding sphere from its positions.
RpMorphTarget* RpMorphTargetCalcBoundingSphere(RpMorphTarget* target, RwSphere* sphere);

// Material lists (shared by geometry and worlds).
RpMaterialList* _rpMaterialListAppend(RpMaterialList* list,
                                      RpMaterial* material);  // adds a reference
void _rpMaterialListDeinitialize(RpMaterialList* list);
// Meshes (freed with their index arrays).
void _rpMeshHeaderDestroy(RpMeshHeader* mesh);

RwInt32 RpGeometryRegisterPlugin(RwInt32 size, RwUInt32 pluginID,
                                 RwPluginObjectConstructor constructCB,
                                 RwPluginObjectDestructor destructCB, RwPluginObjectCopy copyCB);
RwInt32 RpGeometryGetPluginOffset(RwUInt32 pluginID);
RwInt32 RpGeometryRegisterPluginStream(RwUInt32 pluginID, RwPluginDataChunkReadCallBack readCB,
                                       RwPluginDataChunkWriteCallBack writeCB,
                                       RwPluginDataChunkGetSizeCallBack getSizeCB);
RwInt32 RpMaterialRegisterPlugin(RwInt32 size, RwUInt32 pluginID,
                                 RwPluginObjectConstructor constructCB,
                                 RwPluginObjectDestructor destructCB, RwPluginObjectCopy copyCB);
RwInt32 RpMaterialGetPluginOffset(RwUInt32 pluginID);
RwInt32 RpMaterialRegisterPluginStream(RwUInt32 pluginID, RwPluginDataChunkReadCallBack readCB,
                                       RwPluginDataChunkWriteCallBack writeCB,
                                       RwPluginDataChunkGetSizeCallBack getSizeCB);
