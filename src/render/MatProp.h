#pragma once
// The material-properties extension: a 24-byte record on every material of the kit, carried in
// model files as the material extension chunk 0x027A3E00. Its index tells the uniform system and
// the skin renderer which accessory slot a material belongs to.

#include <cstdint>

#include "platform/rw/RwTypes.h"

struct RpMaterial;
struct RwStream;

struct matProp
{
    char mName[16];       // zero-terminated; a new material holds the letters a to o
    unsigned int mIndex;  // accessory slot (low byte); 0 on a new material
    float mAlpha;         // 1.0 on a new material
};
static_assert(sizeof(matProp) == 24);

constexpr RwUInt32 MATPROP_PLUGIN_ID = 0x027A3E00;

// Offset of the record inside a material, -1 until attached.
extern RwInt32 sMatPropExtensionOffset;

// Registers the record (with the constructor and destructor below) and its stream functions on
// materials; answers the offset, or -1 when the kit refuses.
RwInt32 matProp_PluginAttach();
matProp* matProp_getProps(RpMaterial* pMaterial);

void* matProp_Constructor(void* object, RwInt32 offset, RwInt32 size);
// Wipes the record: zero name, index 0xFFFFFFFF.
void* matProp_Destructor(void* object, RwInt32 offset, RwInt32 size);
// Copies the first 24 payload bytes (fewer when the payload is shorter) over the record and skips
// whatever follows.
RwStream* matProp_StreamRead(RwStream* pStream, RwInt32 len, void* pData, RwInt32 offset,
                             RwInt32 size);
// Writes the record's 24 bytes.
RwStream* matProp_StreamWrite(RwStream* pStream, RwInt32 len, const void* pData, RwInt32 offset,
                              RwInt32 size);
RwInt32 matProp_StreamGetSize(const void* pData, RwInt32 offset, RwInt32 size);
