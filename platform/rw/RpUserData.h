#pragma once
// User-data arrays (plugin 0x11F): named arrays of integers, reals or strings on geometry,
// world sectors, frames, cameras, lights, materials and textures. An object's plugin data is
// an RpUserDataList; the reader of the extension fills it.

#include "platform/rw/RwPlugin.h"
#include "platform/rw/RwTypes.h"

struct RpWorldSector;
struct RpGeometry;

constexpr RwUInt32 rwID_USERDATAPLUGINID = 0x11F;

enum RpUserDataFormat : RwInt32
{
    rpNAUSERDATAFORMAT = 0,
    rpINTUSERDATA = 1,
    rpREALUSERDATA = 2,
    rpSTRINGUSERDATA = 3,
};

struct RpUserDataArray
{
    RwChar* name;  // owned
    RpUserDataFormat format;
    RwInt32 numElements;
    void* data;  // RwInt32[], RwReal[] or RwChar*[] (each string owned)
};

// The plugin data of an object.
struct RpUserDataList
{
    RwInt32 numArrays;
    RpUserDataArray* userData;  // owned
};

// Appends a zero-filled array; answers its index or -1 (bad format or count, no memory).
RwInt32 _rpUserDataListAddArray(RpUserDataList* list, const RwChar* name, RpUserDataFormat format,
                                RwInt32 numElements);
// Frees every array (and their strings).
void _rpUserDataListClear(RpUserDataList* list);
// The plugin's destructor, for the attach to register.
void* _rpUserDataDestructor(void* object, RwInt32 offset, RwInt32 size);

// The list of an object of the given kind; null when the plugin is not attached there.
RpUserDataList* _rpUserDataListOf(RwPluginObjectKind kind, const void* object);

RwInt32 RpWorldSectorGetUserDataArrayCount(const RpWorldSector* sector);
RpUserDataArray* RpWorldSectorGetUserDataArray(const RpWorldSector* sector, RwInt32 index);
RwInt32 RpGeometryGetUserDataArrayCount(const RpGeometry* geometry);
RpUserDataArray* RpGeometryGetUserDataArray(const RpGeometry* geometry, RwInt32 index);
