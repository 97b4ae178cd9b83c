#pragma once
// Byte writers for the object chunks of the asset files and for the plugin payloads they
// carry: clumps, frame lists, atomics, lights, cameras, geometry with material lists and
// materials, texture references and strings, texture dictionaries with native textures,
// worlds with plane and atomic sectors, skeletal and face animations, and the mesh, native
// data, collision, user-data, material-effects, hierarchy and delta-morph payloads. Each
// writes exactly the layout the game's readers read; tests and the sample disc use them.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/mkdisc/stream/ChunkWriter.h"

// One plugin sub-chunk of an extension chunk.
struct MkAssets_tPlugin
{
    uint32_t uID;
    std::vector<uint8_t> aPayload;
};
using MkAssets_tExtension = std::vector<MkAssets_tPlugin>;

// An extension chunk: empty (size 0) when it has no sub-chunks.
void MkAssets_Extension(MkStream_tWriter& w, const MkAssets_tExtension& ext);

// ---- strings and textures ---------------------------------------------------------------
void MkAssets_String(MkStream_tWriter& w, const std::string& s);
void MkAssets_UnicodeString(MkStream_tWriter& w, const std::string& s);
// A texture reference (0x06): filter and addressing word, name, mask name, extension.
void MkAssets_TextureRef(MkStream_tWriter& w, uint32_t uFilterAddressing, const std::string& sName,
                         const std::string& sMask = "", const MkAssets_tExtension& ext = {});

struct MkAssets_tNativeTexture
{
    std::string sName, sMask;
    uint32_t uFilterAddressing = 0x1102;  // linear, wrap in U and V
    int32_t iWidth = 16, iHeight = 16, iDepth = 32;
    uint16_t uTypeFormat = 0x0504;  // texture raster, 8888
    uint16_t uLayout = 2;           // raster layout version
    uint32_t uTex0Lsb = 0, uTex0Msb = 0, uPaletteOffset = 0, uMaxMipLevel = 0;
    uint32_t auMiptbp[4] = {0, 0, 0, 0};
    uint32_t uCacheSize = 0;
    uint16_t uMipmapKL = 0x0FC0;
    std::vector<uint8_t> aPixels, aPalette;
    MkAssets_tExtension ext;  // the texture's extension after the native chunk
};
// The native texture chunk (0x15) alone (the dictionary writes the extension after it).
void MkAssets_NativeTexture(MkStream_tWriter& w, const MkAssets_tNativeTexture& t);
void MkAssets_TexDictionary(MkStream_tWriter& w,
                            const std::vector<MkAssets_tNativeTexture>& textures);
// The console texture extension payload (0x110): the K/L value.
std::vector<uint8_t> MkAssets_SkyTexturePayload(uint32_t uMipmapKL);

// ---- materials and geometry -------------------------------------------------------------
struct MkAssets_tMaterial
{
    uint8_t aColor[4] = {255, 255, 255, 255};
    bool bTextured = false;
    std::string sTexture, sMask;
    uint32_t uTextureWord = 0x1102;
    bool bSurface = true;  // 28-byte struct with surface properties
    float afSurface[3] = {1.0f, 1.0f, 1.0f};
    MkAssets_tExtension ext;
};
// The material-properties record (0x027A3E00): name (at most 15 characters), accessory slot and
// alpha, 24 bytes. A new material's record has the letters a to o, slot 0 and alpha 1.
constexpr uint32_t MkAssets_kMatPropID = 0x027A3E00;
std::vector<uint8_t> MkAssets_MatPropPayload(const std::string& sName = "abcdefghijklmno",
                                             uint32_t uIndex = 0, float fAlpha = 1.0f);
// Every material carries a material-properties record: the default one unless ext has its own.
void MkAssets_Material(MkStream_tWriter& w, const MkAssets_tMaterial& m);
// entries: -1 for a new material (taken in order from materials), else an earlier slot.
void MkAssets_MaterialList(MkStream_tWriter& w, const std::vector<int32_t>& entries,
                           const std::vector<MkAssets_tMaterial>& materials,
                           uint32_t uVersion = MkStream_kVersion);

struct MkAssets_tTriangle
{
    uint16_t v[3];
    uint16_t uMaterial;
};

struct MkAssets_tMorphTarget
{
    float afSphere[4] = {0, 0, 0, 0};
    std::vector<float> afPositions;  // 3 per vertex; empty = absent
    std::vector<float> afNormals;
};

// The bounding sphere of the target's positions: the box's centre and half its diagonal.
void MkAssets_SetBoundingSphere(MkAssets_tMorphTarget& m);

struct MkAssets_tGeometry
{
    uint32_t uFormat = 0x02;
    int32_t iNumVertices = 0;
    int32_t iNumTriangles = -1;                  // -1: the size of aTriangles
    std::vector<uint8_t> aPrelit;                // 4 per vertex when format has 0x08
    std::vector<std::vector<float>> aTexCoords;  // per set, 2 per vertex
    std::vector<MkAssets_tTriangle> aTriangles;
    std::vector<MkAssets_tMorphTarget> aMorphTargets{1};
    std::vector<int32_t> aMaterialEntries;  // empty: one -1 per material
    std::vector<MkAssets_tMaterial> aMaterials;
    MkAssets_tExtension ext;
    uint32_t uVersion = MkStream_kVersion;
    float afSurface[3] = {1, 1, 1};  // written below version 0x34001
};
void MkAssets_Geometry(MkStream_tWriter& w, const MkAssets_tGeometry& g);

// Mesh extension payload (0x50E): per mesh its material and indices (indices not written
// when native).
struct MkAssets_tMesh
{
    uint32_t uMaterial;
    std::vector<uint32_t> aIndices;
    uint32_t uNumIndices = 0;  // for native owners (no indices stored)
};
std::vector<uint8_t> MkAssets_MeshPayload(uint32_t uFlags,
                                          const std::vector<MkAssets_tMesh>& meshes, bool bNative);

// Native data payload (0x510): one block of DMA packets per mesh.
struct MkAssets_tNativeBlock
{
    bool bNoPointers;
    std::vector<uint8_t> aData;
};
std::vector<uint8_t> MkAssets_NativeDataPayload(const std::vector<MkAssets_tNativeBlock>& blocks,
                                                uint32_t uPlatform = 4);
// DMA tags for building packet data: id in bits 28-30, count in 0-15, address word.
void MkAssets_DmaTag(std::vector<uint8_t>& out, uint32_t uID, uint32_t uCount, uint32_t uAddress);

// ---- clumps -----------------------------------------------------------------------------
struct MkAssets_tFrame
{
    float afRight[3] = {1, 0, 0}, afUp[3] = {0, 1, 0}, afAt[3] = {0, 0, 1}, afPos[3] = {0, 0, 0};
    int32_t iParent = -1;
    MkAssets_tExtension ext;
};

struct MkAssets_tAtomic
{
    int32_t iFrame = 0, iGeometry = 0;
    uint32_t uFlags = 5;
    bool bOwnGeometry = false;  // writes aGeometry[iGeometry] inside the atomic
    MkAssets_tExtension ext;
};

struct MkAssets_tLight
{
    int32_t iFrame = 0;
    float fRadius = 0, afColor[3] = {1, 1, 1}, fMinusCosAngle = 0;
    uint16_t uFlags = 1, uType = 1;
    MkAssets_tExtension ext;
};

struct MkAssets_tCamera
{
    int32_t iFrame = 0;
    float afViewWindow[2] = {1, 1}, afViewOffset[2] = {0, 0}, fNear = 0.1f, fFar = 1000, fFog = 500;
    uint32_t uProjection = 1;
    MkAssets_tExtension ext;
};

struct MkAssets_tClump
{
    std::vector<MkAssets_tFrame> aFrames;
    std::vector<MkAssets_tGeometry>
        aGeometries;  // the geometry list (empty with bOwnGeometry atomics)
    std::vector<MkAssets_tGeometry> aOwnGeometries;  // the atomics' own, by iGeometry
    std::vector<MkAssets_tAtomic> aAtomics;
    std::vector<MkAssets_tLight> aLights;
    std::vector<MkAssets_tCamera> aCameras;
    uint32_t uStructVersion = MkStream_kVersion;
    MkAssets_tExtension ext;
};
void MkAssets_Clump(MkStream_tWriter& w, const MkAssets_tClump& c);
void MkAssets_Light(MkStream_tWriter& w, const MkAssets_tLight& l);
void MkAssets_Camera(MkStream_tWriter& w, const MkAssets_tCamera& c);

// ---- worlds -----------------------------------------------------------------------------
struct MkAssets_tPolygon
{
    uint16_t uMaterial, v0, v1, v2;
};

struct MkAssets_tSector
{
    int32_t iWindowBase = 0;
    float afInf[3] = {0, 0, 0}, afSup[3] = {0, 0, 0};
    std::vector<float> afPositions;  // 3 per vertex
    std::vector<int8_t> aNormals;    // 4 per vertex when the world has 0x10
    std::vector<uint8_t> aPrelit;    // 4 per vertex when 0x08
    std::vector<std::vector<float>> aTexCoords;
    std::vector<MkAssets_tPolygon> aPolygons;
    int32_t iNumVertices = -1, iNumPolygons = -1;  // -1: from the arrays (native worlds set them)
    MkAssets_tExtension ext;
};

struct MkAssets_tPlane
{
    int32_t iType = 0;
    float fValue = 0, fLeftValue = 0, fRightValue = 0;
    bool bLeftAtomic = true, bRightAtomic = true;
    int32_t iLeft = 0, iRight = 0;  // into sectors or planes by the flags
};

struct MkAssets_tWorld
{
    uint32_t uFormat = 0x02;
    float afOrigin[3] = {0, 0, 0};  // the world origin (its negation is stored)
    std::vector<MkAssets_tMaterial> aMaterials;
    std::vector<MkAssets_tSector> aSectors;
    std::vector<MkAssets_tPlane> aPlanes;
    bool bRootAtomic = true;
    int32_t iRoot = 0;
    float afInf[3] = {0, 0, 0}, afSup[3] = {0, 0, 0};
    uint32_t uVersion = MkStream_kVersion;
    int32_t iColSectorSize = 0;
    MkAssets_tExtension ext;
};
void MkAssets_World(MkStream_tWriter& w, const MkAssets_tWorld& world);

// ---- plugin payloads --------------------------------------------------------------------
struct MkAssets_tCollBranch
{
    uint16_t uType;
    uint8_t uLeftKind, uRightKind;  // 0 branch, 1 leaf
    uint16_t uLeft, uRight;
    float fLeftValue, fRightValue;
};

struct MkAssets_tCollLeaf
{
    uint16_t uNumPolygons, uFirstPolygon;
};

struct MkAssets_tCollTree
{
    std::vector<MkAssets_tCollBranch> aBranches;  // leaves - 1
    std::vector<MkAssets_tCollLeaf> aLeaves;
    std::vector<uint16_t> aMap;
};
std::vector<uint8_t> MkAssets_CollisionPayload(const MkAssets_tCollTree& tree);
// Splits the triangles (centres x, y, z) at the median of their widest axis until a leaf
// holds at most uMaxPerLeaf. A branch's type is the split axis's byte offset in a vector (0, 4,
// 8). Given the triangles' boxes (lowest and highest x, y, z of each), its left value is the
// highest coordinate any triangle of the left side reaches and its right value the lowest of
// the right side, so a query can skip a side it cannot touch; without them the values are the
// sides' centre extremes.
MkAssets_tCollTree MkAssets_BuildCollisionTree(const std::vector<float>& afCentres,
                                               uint32_t uMaxPerLeaf,
                                               const std::vector<float>* pafLow = nullptr,
                                               const std::vector<float>* pafHigh = nullptr);

struct MkAssets_tUserArray
{
    std::string sName;
    uint32_t uFormat = 1;  // 1 int, 2 real, 3 string
    std::vector<int32_t> aiInts;
    std::vector<float> afReals;
    std::vector<std::string> asStrings;  // "" is written as no string
};
std::vector<uint8_t> MkAssets_UserDataPayload(const std::vector<MkAssets_tUserArray>& arrays);

struct MkAssets_tMatFXSlot
{
    uint32_t uEffect = 0;
    float fCoefficient = 0;
    uint32_t uFrameBufferAlpha = 0, uSrcBlend = 0, uDstBlend = 0;
    std::string sTexture, sTexture2;  // "" = no texture reference
};
std::vector<uint8_t> MkAssets_MatFXMaterialPayload(uint32_t uEffects, const MkAssets_tMatFXSlot& s0,
                                                   const MkAssets_tMatFXSlot& s1);

struct MkAssets_tHAnimNode
{
    int32_t iID, iIndex, iFlags;
};
std::vector<uint8_t> MkAssets_HAnimPayload(int32_t iNodeID,
                                           const std::vector<MkAssets_tHAnimNode>& nodes,
                                           int32_t iFlags = 0, int32_t iMaxKeyFrameSize = 36);

struct MkAssets_tDMorphTarget
{
    std::string sName;
    uint32_t uFlags = 0x02, uLockFlags = 0;
    std::vector<uint8_t> aRle;
    uint32_t uNumPoints = 0;
    std::vector<float> afPositions, afNormals, afTexCoords;
    std::vector<uint8_t> aPrelit;
    float afSphere[4] = {0, 0, 0, 1};
};
std::vector<uint8_t> MkAssets_DMorphPayload(const std::vector<MkAssets_tDMorphTarget>& targets);

// ---- animations -------------------------------------------------------------------------
struct MkAssets_tKeyFrame
{
    float fTime, afQuat[4], afTrans[3];
    uint32_t uPrevOffset;  // bytes into the keyframe array
};
// The skeletal animation chunk (0x1B) with keyframes of scheme 1.
void MkAssets_Animation(MkStream_tWriter& w, const std::vector<MkAssets_tKeyFrame>& frames,
                        float fDuration, uint32_t uScheme = 1, uint32_t uVersion = 0x100,
                        int32_t iFlags = 0);

struct MkAssets_tDMorphFrame
{
    float fStart, fEnd, fDuration, fRecipDuration;
    uint32_t uNext;
};
// The face animation chunk (0x1E): one frame sequence per target; each frame is its four
// reals followed by its next-frame index.
void MkAssets_DMorphAnimation(MkStream_tWriter& w,
                              const std::vector<std::vector<MkAssets_tDMorphFrame>>& targets,
                              uint32_t uVersion = 0x100);
