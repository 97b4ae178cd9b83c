/*
 * Collects text strings per charset and hands them to a draw hook when flushed. Printing only
 * copies the string into the charset's growing buffer; nothing is drawn until RtCharsetBufferFlush
 * walks the table of live charsets. The module must be open to create a charset, and the hook must
 * be set before a flush for the text to appear.
 */
#include "platform/rw/RtCharset.h"

#include <cstdio>
#include <cstring>

#include "platform/rw/RwEngine.h"
#include "platform/rw/RwModules.h"

namespace
{

constexpr RwInt32 kMaxCharsets = 16;

struct CharsetModule
{
    RwBool open = 0;
    RtCharset* live[kMaxCharsets] = {};  // for the flush
    RtCharsetDrawFn draw = nullptr;
};

CharsetModule _cs;

}  // namespace

void _rwCharsetModuleReset()
{
    // The draw hook is carried across the reset, so it need not be installed again; the open flag
    // and the live table are cleared.
    RtCharsetDrawFn draw = _cs.draw;
    _cs = CharsetModule{};
    _cs.draw = draw;
}

RwBool RtCharsetOpen()
{
    _cs.open = 1;
    return 1;
}

// Blocks new charsets only. Those already made stay in the table and can still print and be
// flushed.
void RtCharsetClose()
{
    _cs.open = 0;
}

RwBool RtCharsetIsOpen()
{
    return _cs.open;
}

RtCharset* RtCharsetCreate(const RwRGBA* foreground, const RwRGBA* background)
{
    if (!_cs.open)
        return nullptr;
    // Takes the first free slot, so slots of destroyed charsets are reused. With all 16 taken,
    // creation fails without setting an error code.
    RwInt32 slot = 0;
    while (slot < kMaxCharsets && _cs.live[slot] != nullptr)
        ++slot;
    if (slot == kMaxCharsets)
        return nullptr;
    auto* c = static_cast<RtCharset*>(RwCalloc(1, sizeof(RtCharset)));
    if (c == nullptr)
    {
        _rwErrorSetCode(rwID_COREPLUGIN, E_RW_NOMEM, sizeof(RtCharset));
        return nullptr;
    }
    c->desc = {8, 14, 8, 14, 128, 16, 8};
    RtCharsetSetColors(c, foreground, background);
    _cs.live[slot] = c;
    return c;
}

RwBool RtCharsetDestroy(RtCharset* charset)
{
    if (charset == nullptr)
        return 0;
    // The slot must be cleared before the memory is freed, or the next flush would read a dead
    // charset. Strings still buffered are dropped undrawn.
    for (RtCharset*& c : _cs.live)
        if (c == charset)
            c = nullptr;
    RwFree(charset->buffered);
    RwFree(charset);
    return 1;
}

RtCharset* RtCharsetSetColors(RtCharset* charset, const RwRGBA* foreground,
                              const RwRGBA* background)
{
    // Null colours fall back to opaque white text on a fully transparent background.
    charset->foreground = foreground != nullptr ? *foreground : RwRGBA{255, 255, 255, 255};
    charset->background = background != nullptr ? *background : RwRGBA{0, 0, 0, 0};
    return charset;
}

RtCharset* RtCharsetGetDesc(RtCharset* charset, RtCharsetDesc* desc)
{
    *desc = charset->desc;
    return charset;
}

RtCharset* RtCharsetPrintBuffered(RtCharset* charset, const RwChar* string, RwInt32 x, RwInt32 y,
                                  RwBool /*hideSpaces*/)
{
    if (charset == nullptr || string == nullptr)
        return nullptr;
    if (charset->numBuffered == charset->spaceBuffered)
    {
        // Room grows from 16 to 32, 64 and so on. If growing fails, the strings already buffered
        // are kept and only the new one is lost.
        const RwInt32 space = charset->spaceBuffered == 0 ? 16 : charset->spaceBuffered * 2;
        auto* b = static_cast<RtCharsetString*>(
            RwRealloc(charset->buffered, sizeof(RtCharsetString) * static_cast<size_t>(space)));
        if (b == nullptr)
            return nullptr;
        charset->buffered = b;
        charset->spaceBuffered = space;
    }
    RtCharsetString& s = charset->buffered[charset->numBuffered++];
    // The text is copied, so the caller may reuse its string at once. Anything beyond the size of
    // s.text is cut off, with the terminator kept.
    std::snprintf(s.text, sizeof(s.text), "%s", string);
    s.x = x;
    s.y = y;
    ++charset->printedCount;
    return charset;
}

RtCharset* RtCharsetPrint(RtCharset* charset, const RwChar* string, RwInt32 x, RwInt32 y)
{
    return RtCharsetPrintBuffered(charset, string, x, y, 0);
}

RwBool RtCharsetBufferFlush()
{
    for (RtCharset* c : _cs.live)
    {
        if (c == nullptr || c->numBuffered == 0)
            continue;
        // Without a hook the buffered text is discarded.
        if (_cs.draw != nullptr)
            _cs.draw(c, c->buffered, c->numBuffered);
        // Only the count is reset: the buffer stays allocated for the next round, and printedCount
        // keeps running across flushes.
        c->numBuffered = 0;
    }
    return 1;
}

void RtCharsetSetDrawHook(RtCharsetDrawFn fn)
{
    _cs.draw = fn;
}
