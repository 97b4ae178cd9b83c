#pragma once
// Particle tanks: an atomic carrying a pool of particles (positions, and per particle or for the
// whole tank a colour, a size and two texture coordinates), drawn as camera-facing textured quads
// with the render states current at the time (Z test and Z write included). The first `active`
// particles are drawn. Each per-particle array is locked on its own for writing or reading.
//
// Colours modulate the texture: red, green and blue 255 leave it as it is; alpha is on the
// synthesizer's scale, 128 opaque (larger values count as opaque), and is used only while the
// tank's vertex alpha is on.

#include "platform/rw/RwTypes.h"

struct RpAtomic;
struct RpMaterial;
struct RwTexture;

// Particle tanks: atomics carrying a tank record (plugin id 0x130, not streamed).
constexpr RwUInt32 rwID_PTANKPLUGIN = 0x130;
RwBool RpPTankPluginAttach();

// Which data each particle carries; what it does not carry comes from the tank's constant.
enum RpPTankDataFlags : RwUInt32
{
    rpPTANKDFLAGPOSITION = 0x00000001,       // RwV3d
    rpPTANKDFLAGCOLOR = 0x00000002,          // RwRGBA
    rpPTANKDFLAGSIZE = 0x00000004,           // RwV2d: width and height
    rpPTANKDFLAGVTX2TEXCOORDS = 0x00000080,  // RwTexCoords[2]: top-left and bottom-right
};

enum RpPTankLockFlags : RwUInt32
{
    rpPTANKLOCKWRITE = 0x40000000,
    rpPTANKLOCKREAD = 0x80000000,
};

// A locked array: the first particle's data and the bytes from one particle to the next.
struct RpPTankLockStruct
{
    RwUInt8* data;
    RwInt32 stride;
};

// A tank for maxParticles particles (1 or more) with the given data (positions always; unknown
// flags are refused). Its constants: size 1 x 1, white, texture coordinates (0, 0) to (1, 1),
// vertex alpha off, no active particle, a material without texture. Null on failure.
RpAtomic* RpPTankAtomicCreate(RwInt32 maxParticles, RwUInt32 dataFlags, RwUInt32 platFlags);
// The same as RpAtomicDestroy: the tank record goes with the atomic.
RwBool RpPTankAtomicDestroy(RpAtomic* atomic);
RwBool RpAtomicIsPTank(const RpAtomic* atomic);

// Locks one array (one data flag) with rpPTANKLOCKWRITE or rpPTANKLOCKREAD; null when the atomic
// is no tank or the tank does not carry that array.
RpAtomic* RpPTankAtomicLock(RpAtomic* atomic, RpPTankLockStruct* dst, RwUInt32 dataFlag,
                            RwUInt32 lockFlags);
// Unlocks every locked array.
RpAtomic* RpPTankAtomicUnlock(RpAtomic* atomic);
// The arrays locked now (data flags).
RwUInt32 RpPTankAtomicGetLockedData(const RpAtomic* atomic);

RwUInt32 RpPTankAtomicGetDataFlags(const RpAtomic* atomic);
RwInt32 RpPTankAtomicGetMaximumParticlesCount(const RpAtomic* atomic);
// Clamped to 0 .. the maximum.
void RpPTankAtomicSetActiveParticlesCount(RpAtomic* atomic, RwInt32 count);
RwInt32 RpPTankAtomicGetActiveParticlesCount(const RpAtomic* atomic);

RpMaterial* RpPTankAtomicGetMaterial(const RpAtomic* atomic);
void RpPTankAtomicSetTexture(RpAtomic* atomic, RwTexture* texture);
RwTexture* RpPTankAtomicGetTexture(const RpAtomic* atomic);

void RpPTankAtomicSetConstantSize(RpAtomic* atomic, const RwV2d* size);
const RwV2d* RpPTankAtomicGetConstantSize(const RpAtomic* atomic);
void RpPTankAtomicSetConstantColor(RpAtomic* atomic, const RwRGBA* color);
const RwRGBA* RpPTankAtomicGetConstantColor(const RpAtomic* atomic);
// Two coordinates: the quad's top-left and bottom-right corners.
void RpPTankAtomicSetConstantVtx2TexCoords(RpAtomic* atomic, const RwTexCoords* uv);
const RwTexCoords* RpPTankAtomicGetConstantVtx2TexCoords(const RpAtomic* atomic);
void RpPTankAtomicSetVertexAlpha(RpAtomic* atomic, RwBool vtxAlphaState);
RwBool RpPTankAtomicGetVertexAlpha(const RpAtomic* atomic);

// The tank's render callback (RpAtomicRender runs it): the active particles for the current
// camera; answers the quads drawn.
RwInt32 _rpPTankRender(RpAtomic* atomic);
