#pragma once
// Reference-counted textures over rasters, texture dictionaries (all kept in one global
// list, one of them current), the texture read callback chain, the image path and the global
// mip-mapping settings that texture reading obeys.

#include "platform/rw/RwPlugin.h"
#include "platform/rw/RwTypes.h"

struct RwRaster;
struct RwTexDictionary;

constexpr RwInt32 rwTEXTUREBASENAMELENGTH = 32;

enum RwTextureFilterMode : RwInt32
{
    rwFILTERNAFILTERMODE = 0,
    rwFILTERNEAREST = 1,
    rwFILTERLINEAR = 2,
    rwFILTERMIPNEAREST = 3,
    rwFILTERMIPLINEAR = 4,
    rwFILTERLINEARMIPNEAREST = 5,
    rwFILTERLINEARMIPLINEAR = 6,
};

enum RwTextureAddressMode : RwInt32
{
    rwTEXTUREADDRESSNATEXTUREADDRESS = 0,
    rwTEXTUREADDRESSWRAP = 1,
    rwTEXTUREADDRESSMIRROR = 2,
    rwTEXTUREADDRESSCLAMP = 3,
    rwTEXTUREADDRESSBORDER = 4,
};

struct RwTexture
{
    RwRaster* raster;       // owned: destroyed with the texture
    RwTexDictionary* dict;  // the dictionary holding it, or null
    RwTexture* nextInDict;
    RwChar name[rwTEXTUREBASENAMELENGTH];
    RwChar mask[rwTEXTUREBASENAMELENGTH];
    RwUInt32 filterAddressing;  // bits 0-7 filter, 8-11 U addressing, 12-15 V addressing
    RwInt32 refCount;
};

struct RwTexDictionary
{
    RwTexture* first;       // textures in the order added
    RwTexDictionary* next;  // global list of dictionaries
};

// (name, mask name) -> texture or null.
using RwTextureCallBackRead = RwTexture* (*)(const RwChar* name, const RwChar* maskName);
using RwTextureCallBack = RwTexture* (*)(RwTexture* texture, void* data);
using RwTexDictionaryCallBack = RwTexDictionary* (*)(RwTexDictionary* dict, void* data);

// ---- textures ---------------------------------------------------------------------------
// Takes ownership of raster (may be null); count 1, filter nearest, wrap in U and V.
RwTexture* RwTextureCreate(RwRaster* raster);
// Drops one reference; the last removes it from its dictionary and destroys its raster.
RwBool RwTextureDestroy(RwTexture* texture);
RwTexture* RwTextureAddRef(RwTexture* texture);
// Names longer than 31 characters are cut.
RwTexture* RwTextureSetName(RwTexture* texture, const RwChar* name);
RwTexture* RwTextureSetMaskName(RwTexture* texture, const RwChar* name);
inline const RwChar* RwTextureGetName(const RwTexture* t)
{
    return t->name;
}
inline const RwChar* RwTextureGetMaskName(const RwTexture* t)
{
    return t->mask;
}
inline RwRaster* RwTextureGetRaster(const RwTexture* t)
{
    return t->raster;
}
RwTexture* RwTextureSetRaster(RwTexture* texture, RwRaster* raster);
RwTexture* RwTextureSetFilterMode(RwTexture* texture, RwTextureFilterMode mode);
RwTextureFilterMode RwTextureGetFilterMode(const RwTexture* texture);
RwTexture* RwTextureSetAddressing(RwTexture* texture, RwTextureAddressMode mode);  // U and V
RwTexture* RwTextureSetAddressingU(RwTexture* texture, RwTextureAddressMode mode);
RwTexture* RwTextureSetAddressingV(RwTexture* texture, RwTextureAddressMode mode);
RwTextureAddressMode RwTextureGetAddressingU(const RwTexture* texture);
RwTextureAddressMode RwTextureGetAddressingV(const RwTexture* texture);

// Looks the name up in the current dictionary (in every dictionary when none is current);
// a texture found gains a reference. Otherwise calls the read callback and adds what it
// answers to the current dictionary. Null when nothing is found.
RwTexture* RwTextureRead(const RwChar* name, const RwChar* maskName);
RwBool RwTextureSetReadCallBack(RwTextureCallBackRead fpCallBack);
RwTextureCallBackRead RwTextureGetReadCallBack();
// The kit's own reader (the default callback): loads name along the image path with the
// registered image readers; answers null when none can.
RwTexture* RwTextureDefaultRead(const RwChar* name, const RwChar* maskName);

// Global settings texture reading obeys.
RwBool RwTextureSetMipmapping(RwBool enable);
RwBool RwTextureGetMipmapping();
RwBool RwTextureSetAutoMipmapping(RwBool enable);
RwBool RwTextureGetAutoMipmapping();

// ---- image path and image readers -------------------------------------------------------
// A list of folders separated by ';', each ending in a separator. At most 255 characters.
void RwImageSetPath(const RwChar* path);
const RwChar* RwImageGetPath();
// An image reader for the default texture read: (file name with extension) -> raster or null.
using RwImageReadRasterFn = RwRaster* (*)(const RwChar* fileName);
// Extension without the dot, e.g. "png"; at most 8 readers.
RwBool RwImageRegisterRasterReader(const RwChar* extension, RwImageReadRasterFn fn);

// ---- dictionaries -----------------------------------------------------------------------
// A new dictionary becomes current when none is.
RwTexDictionary* RwTexDictionaryCreate();
// Calls RwTextureDestroy on every texture in it (one reference each; a texture someone else
// still holds survives outside any dictionary) and unlinks it; it stops being current.
RwBool RwTexDictionaryDestroy(RwTexDictionary* dict);
// A texture already in another dictionary moves.
RwTexture* RwTexDictionaryAddTexture(RwTexDictionary* dict, RwTexture* texture);
RwTexture* RwTexDictionaryRemoveTexture(RwTexture* texture);
// Case-insensitive.
RwTexture* RwTexDictionaryFindNamedTexture(RwTexDictionary* dict, const RwChar* name);
// Stops when the callback answers null; the callback may destroy the texture it is given.
const RwTexDictionary* RwTexDictionaryForAllTextures(const RwTexDictionary* dict,
                                                     RwTextureCallBack cb, void* data);
RwBool RwTexDictionaryForAllTexDictionaries(RwTexDictionaryCallBack cb, void* data);
RwTexDictionary* RwTexDictionarySetCurrent(RwTexDictionary* dict);
RwTexDictionary* RwTexDictionaryGetCurrent();
RwInt32 RwTexDictionaryCount(const RwTexDictionary* dict);
// Destroys every dictionary (rendering-kit terminate); answers how many.
RwInt32 RwTexDictionaryDestroyAll();

RwInt32 RwTextureRegisterPlugin(RwInt32 size, RwUInt32 pluginID,
                                RwPluginObjectConstructor constructCB,
                                RwPluginObjectDestructor destructCB, RwPluginObjectCopy copyCB);
RwInt32 RwTextureGetPluginOffset(RwUInt32 pluginID);
RwInt32 RwTextureRegisterPluginStream(RwUInt32 pluginID, RwPluginDataChunkReadCallBack readCB,
                                      RwPluginDataChunkWriteCallBack writeCB,
                                      RwPluginDataChunkGetSizeCallBack getSizeCB);
RwInt32 RwTexDictionaryRegisterPlugin(RwInt32 size, RwUInt32 pluginID,
                                      RwPluginObjectConstructor constructCB,
                                      RwPluginObjectDestructor destructCB,
                                      RwPluginObjectCopy copyCB);
RwInt32 RwTexDictionaryGetPluginOffset(RwUInt32 pluginID);
RwInt32 RwTexDictionaryRegisterPluginStream(RwUInt32 pluginID, RwPluginDataChunkReadCallBack readCB,
                                            RwPluginDataChunkWriteCallBack writeCB,
                                            RwPluginDataChunkGetSizeCallBack getSizeCB);
