#pragma once
// Readers of strings, texture references, texture dictionaries and the console's native
// textures with their raster records, and the console texture extension (0x110) that carries
// the mipmap K/L value.

#include "platform/rw/RwRaster.h"
#include "platform/rw/RwTexture.h"
#include "src/stream/Stream.h"

constexpr RwUInt32 rwSTRINGBUFFERSIZE = 128;  // names read by the texture readers
constexpr RwUInt32 rwID_PS2 = 4;              // RwPlatformID of the console

// Finds the next string chunk (8- or 16-bit) and reads it: into buffer (of bufferSize bytes;
// a longer string fails) or, with a null buffer, into a new RwMalloc block.
[[nodiscard]] RwChar* _rwStringStreamFindAndRead(RwChar* buffer, RwUInt32 bufferSize,
                                                 RwStream* stream);
[[nodiscard]] RwStream* _rwStringStreamWrite(const RwChar* string, RwStream* stream);
RwUInt32 _rwStringStreamGetSize(const RwChar* string);

[[nodiscard]] RwTexture* RwTextureStreamRead(RwStream* stream);
[[nodiscard]] RwTexture* RwTextureStreamWrite(RwTexture* texture, RwStream* stream);
RwInt32 RwTextureStreamGetSize(const RwTexture* texture);

[[nodiscard]] RwTexDictionary* RwTexDictionaryStreamRead(RwStream* stream);

// The console driver's native texture: answers false (and a null texture) on failure.
[[nodiscard]] RwBool SkyNativeTextureRead(RwStream* stream, RwTexture** texture, RwInt32 size);
[[nodiscard]] RwRaster* readTEXFromStream(RwStream* stream, RwInt32 size);
// Writes the native texture chunk (without the texture's extension, which the caller
// writes). A locked raster, or one whose blocks are smaller than its record says, fails.
[[nodiscard]] RwBool SkyNativeTextureWrite(RwStream* stream, const RwTexture* texture);
[[nodiscard]] RwBool writeTEXToStream(RwStream* stream, const RwRaster* raster);
RwInt32 SkyNativeTextureGetSize(const RwTexture* texture);

// Registers the stream callbacks of 0x110 on textures.
RwBool _rpSkyTextureStreamAttach();

// As RwTextureStreamRead, telling a texture that is not found (null, *failed false: not an
// error for a material) from a broken chunk (null, *failed true).
[[nodiscard]] RwTexture* _rwTextureStreamReadChecked(RwStream* stream, bool* failed);
