#pragma once
// The character-set toolkit: a fixed 8 x 14 pixel font in two colours, used by the debug
// terminal and the disc-error screen. Printing is recorded until the flush, which draws the
// buffered strings with the kit's built-in font as 2D triangles (or hands them to a draw hook).

#include "platform/rw/RwTypes.h"

struct RwRaster;

struct RtCharsetDesc
{
    RwInt32 width;  // pixels per character cell
    RwInt32 height;
    RwInt32 width_internal;
    RwInt32 height_internal;
    RwInt32 count;  // characters in the set
    RwInt32 tileWidth;
    RwInt32 tileHeight;
};

// One printed string waiting to be drawn.
struct RtCharsetString
{
    RwChar text[128];
    RwInt32 x, y;
};

struct RtCharset
{
    RtCharsetDesc desc;
    RwRGBA foreground;
    RwRGBA background;
    RtCharsetString* buffered;  // strings printed since the last flush
    RwInt32 numBuffered;
    RwInt32 spaceBuffered;
    RwInt32 printedCount;  // strings printed since creation
};

RwBool RtCharsetOpen();
void RtCharsetClose();
RwBool RtCharsetIsOpen();
// Null when the toolkit is not open or memory runs out.
RtCharset* RtCharsetCreate(const RwRGBA* foreground, const RwRGBA* background);
RwBool RtCharsetDestroy(RtCharset* charset);
RtCharset* RtCharsetSetColors(RtCharset* charset, const RwRGBA* foreground,
                              const RwRGBA* background);
RtCharset* RtCharsetGetDesc(RtCharset* charset, RtCharsetDesc* desc);
// Both record the string at pixel (x, y) until RtCharsetBufferFlush; text beyond 127
// characters is cut.
RtCharset* RtCharsetPrint(RtCharset* charset, const RwChar* string, RwInt32 x, RwInt32 y);
RtCharset* RtCharsetPrintBuffered(RtCharset* charset, const RwChar* string, RwInt32 x, RwInt32 y,
                                  RwBool hideSpaces);
RwBool RtCharsetBufferFlush();

// A drawing of flushed strings that replaces the built-in font (null: the built-in font).
using RtCharsetDrawFn = void (*)(const RtCharset* charset, const RtCharsetString* strings,
                                 RwInt32 count);
void RtCharsetSetDrawHook(RtCharsetDrawFn fn);
