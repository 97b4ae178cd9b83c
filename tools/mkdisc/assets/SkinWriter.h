#pragma once
// Writers for the skin payloads of skinned models: the skin chunk 0x116 (geometry form, native
// form and the older atomic form), the skinned-mesh blob 0x027A3EAD, and the exporter that turns
// a skinned triangle mesh into a blob within the renderer's limits. Byte layouts are written
// here independently of the game's readers.

#include <array>
#include <cstdint>
#include <vector>

constexpr uint32_t MkSkin_kPluginID = 0x116;
constexpr uint32_t MkSkin_kBlobPluginID = 0x027A3EAD;
constexpr uint32_t MkSkin_kDeadMarker = 0xDEADDEAD;

// A kit matrix as stored: right x y z, flags, up x y z, pad, at x y z, pad, pos x y z, pad.
using MkSkin_tMatrix = std::array<float, 16>;
MkSkin_tMatrix MkSkin_Translation(float x, float y, float z);

struct MkSkin_tSkin
{
    uint32_t uNumBones = 0;
    std::vector<uint32_t> aIndices;        // one word per vertex: four u8 bone indices
    std::vector<float> aWeights;           // four per vertex
    std::vector<MkSkin_tMatrix> aInverse;  // uNumBones inverse bind matrices
};
// Geometry form: B, V index words, V weight records, per bone 0xDEADDEAD and the matrix.
std::vector<uint8_t> MkSkin_GeometryPayload(const MkSkin_tSkin& skin);
// Native form: a struct chunk {platform, B} stamped with the version.
std::vector<uint8_t> MkSkin_NativePayload(uint32_t uNumBones, uint32_t uVersion = 0x34004,
                                          uint32_t uPlatform = 8);
// Atomic form: B, 4 zero bytes, V index words, V weight records, per bone 12 zero bytes and
// the matrix.
std::vector<uint8_t> MkSkin_AtomicPayload(const MkSkin_tSkin& skin);

// ---- the blob ----------------------------------------------------------------------------
struct MkSkin_tBlended
{
    std::vector<std::pair<uint32_t, float>> aBones;  // (bone, weight), 1 to 4
};

// Four vertices side by side, already quantised: x, y, z, nx, ny, nz of each, in that order.
struct MkSkin_tPack
{
    std::array<std::array<uint16_t, 4>, 6> aa;
};

struct MkSkin_tRun
{
    int16_t iCount;  // packs
    int16_t iBlended;
};

struct MkSkin_tStripRecord
{
    std::array<uint8_t, 4> aVertex;
    std::array<uint8_t, 4> aST;
    std::array<uint16_t, 4> aInvArea;
};

struct MkSkin_tSubmesh
{
    uint32_t uMatIndex = 0;
    uint32_t uShadowFlag = 0;
    std::vector<MkSkin_tPack> aPacks;  // first half unit 0's
    std::vector<MkSkin_tRun> aRuns[2];
    uint32_t auUnitVerts[2] = {0, 0};
    std::vector<std::array<float, 4>> aST;  // s, t, s1, t1
    std::vector<MkSkin_tStripRecord> aStrip;
};

struct MkSkin_tBlob
{
    uint32_t uID = 0;
    uint32_t uPlatform = 2;  // written as given (tests write other byte orders)
    std::vector<MkSkin_tBlended> aBlended;
    std::vector<MkSkin_tSubmesh> aSubmeshes;
};
// Header, model, blended matrices, submeshes, then each submesh's runs, packs, texture records
// and strip, the last three 16-byte aligned; offsets from the blob's first byte; u32Len the
// length and u32Adler32 the Adler-32 of the bytes after the header.
std::vector<uint8_t> MkSkin_Blob(const MkSkin_tBlob& blob);

// ---- the exporter ------------------------------------------------------------------------
struct MkSkin_tVertex
{
    float afPos[3];     // model units (centimetres); |coordinate| below 512
    float afNormal[3];  // unit length
    float afUV[2];
    uint8_t aBones[4];
    float afWeights[4];  // zero weights are unused slots
};

struct MkSkin_tTriangle
{
    uint16_t auVert[3];  // front-facing winding
    uint16_t uMatIndex;
};

struct MkSkin_tMesh
{
    uint32_t uID = 0;
    std::vector<MkSkin_tVertex> aVertices;
    std::vector<MkSkin_tTriangle> aTriangles;
};

// Nominal texture size the inverse texel areas are measured against.
constexpr float MkSkin_kTexelsPerUV = 256.0f;

// Builds a blob: per material (in the order of first use) the triangles go into submeshes of
// one strip each. A submesh's vertices are grouped by blended matrix (the bones and weights a
// vertex uses), each group padded to whole packs of four; the packs are split evenly between the
// two units; runs follow the packs by blended matrix. A submesh is closed when one more triangle
// would pass 16 packs a unit, 20 runs a unit, 256 texture records or 88 strip records. Triangles
// are joined into the strip by degenerate triangles; each strip vertex carries the inverse
// texel area of the triangle it ends, negative when the strip lists that triangle against its
// front winding. False when the model needs more than 256 blended matrices or a triangle names a
// vertex that does not exist.
bool MkSkin_Export(const MkSkin_tMesh& mesh, MkSkin_tBlob* pOut);
// The skin record of the same vertices (bone indices and weights) with the given inverse binds.
MkSkin_tSkin MkSkin_SkinOf(const MkSkin_tMesh& mesh, const std::vector<MkSkin_tMatrix>& inverse);
