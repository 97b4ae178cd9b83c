// The movie dump: one line per block, character, marker, name, record and action.

#include "tools/moviedump/MovieDump.h"

#include <cstdarg>
#include <cstring>
#include <memory>
#include <string>

#include "platform/kernel/LittleEndian.h"
#include "src/movie/DMVFile.h"
#include "src/movie/InputScript.h"

namespace
{

// Shared by all the helpers through _Line and set at the start of MovieDump_Write, so two dumps
// cannot run at the same time.
FILE* _pOut = nullptr;

// Adds the newline itself. Text read from the movie is passed as a "%s" argument, never as the
// format, since it may hold percent signs.
[[gnu::format(printf, 1, 2)]] void _Line(const char* pFormat, ...)
{
    if (_pOut == nullptr)
        return;
    va_list args;
    va_start(args, pFormat);
    std::vfprintf(_pOut, pFormat, args);
    va_end(args);
    std::fputc('\n', _pOut);
}

// Gives "?" where the movie has no such name, so the result can go straight to a "%s".
const char* _Name(DMV_tMovieFile* pMovie, int i)
{
    const char* p = DMV_MovieName(pMovie, i);
    return p != nullptr ? p : "?";
}

const char* _ActionName(int code)
{
    switch (code)
    {
    case 0x06: return "Play";
    case 0x07: return "Stop";
    case 0x17: return "Pop";
    case 0x1C: return "GetVariable";
    case 0x1D: return "SetVariable";
    case 0x22: return "GetProperty";
    case 0x23: return "SetProperty";
    case 0x3D: return "CallFunction";
    case 0x3E: return "Return";
    case 0x40: return "NewObject";
    case 0x4F: return "SetMember";
    case 0x52: return "CallMethod";
    case 0x81: return "GotoFrame";
    case 0x88: return "ConstantPool";
    case 0x96: return "Push";
    case 0x9B: return "DefineFunction";
    case 0x9F: return "GotoFrame2";
    default: return nullptr;
    }
}

// Action records from the reader's position to code 0 or the open record's end.
void _Actions(CInputScript& in, const char* pIndent)
{
    // The pool lives for one call only: a ConstantPool action serves the Push actions after it in
    // the same list, not those of another record.
    std::string pool[128];
    int nPool = 0;
    for (;;)
    {
        if (in.pBufferPos >= in.pTagEnd)
            return;
        const int code = in.GetByte();
        if (code == 0)
            return;
        // Codes from 0x80 up carry a length word; lower ones are a single byte. The length is then
        // cut to what is left of the record, so that pEnd stays inside it.
        size_t len = code >= 0x80 ? in.GetWord() : 0;
        if (len > size_t(in.pTagEnd - in.pBufferPos))
            len = size_t(in.pTagEnd - in.pBufferPos);
        const uint8_t* pEnd = in.pBufferPos + len;
        // The action's fields are read within the action.
        const uint8_t* pRecordEnd = in.pTagEnd;
        // The Push loop below also relies on this narrowed end to know when its values run out.
        in.pTagEnd = pEnd;
        const char* pName = _ActionName(code);
        std::string s = pName != nullptr ? pName : "action 0x" + std::to_string(code);
        char ac[64];
        switch (code)
        {
        case 0x81:
            std::snprintf(ac, sizeof ac, " %u", unsigned(in.GetWord()));
            s += ac;
            break;
        case 0x9F:
        {
            // The bias word is there only when bit 2 is set: flags 3 is followed by one, flags 1
            // is not.
            const int flags = in.GetByte();
            std::snprintf(ac, sizeof ac, " flags %d", flags);
            s += ac;
            if (flags & 2)
            {
                std::snprintf(ac, sizeof ac, " bias %u", unsigned(in.GetWord()));
                s += ac;
            }
            break;
        }
        case 0x88:
        {
            // Only the low byte counts, taken as signed: 5 stays 5, while 200 becomes -56 and then
            // 0. The count therefore never passes 127 and fits the 128 strings of the pool.
            nPool = int8_t(in.GetWord() & 0xFF);
            if (nPool < 0)
                nPool = 0;
            for (int i = 0; i < nPool; ++i)
            {
                pool[i] = in.GetString();
                s += " \"" + pool[i] + "\"";
            }
            break;
        }
        case 0x96:
            // One Push can hold several values back to back, each a type byte followed by its
            // data: 0 a string, 6 a double, 7 an integer, 8 an index into the pool.
            while (in.pBufferPos < in.pTagEnd)
            {
                const int type = in.GetByte();
                if (type == 0)
                    s += std::string(" \"") + in.GetString() + "\"";
                else if (type == 6)
                {
                    std::snprintf(ac, sizeof ac, " %g", in.GetDouble());
                    s += ac;
                }
                else if (type == 7)
                {
                    std::snprintf(ac, sizeof ac, " %d", int32_t(in.GetDWord()));
                    s += ac;
                }
                else if (type == 8)
                {
                    const int i = in.GetByte();
                    s += i < nPool ? " \"" + pool[i] + "\"" : std::string(" pool?");
                }
                else
                {
                    // The data size of another type is not known here, so the rest of this Push is
                    // given up; the next action is still found through pEnd.
                    s += " null";
                    break;
                }
            }
            break;
        case 0x9B:
        {
            // The body size is printed but not skipped. Reading goes on at this action's own end,
            // so body actions stored after it come out as further lines at the same indent.
            s += std::string(" \"") + in.GetString() + "\" (";
            const int n = in.GetWord() & 0xFF;
            for (int i = 0; i < n; ++i)
                s += std::string(i > 0 ? ", " : "") + in.GetString();
            std::snprintf(ac, sizeof ac, ") body %u", unsigned(in.GetWord()));
            s += ac;
            break;
        }
        default: break;
        }
        _Line("%s%s", pIndent, s.c_str());
        // Restores the record's end before the next action, then jumps to pEnd, which passes over
        // fields the switch did not read, such as those of an action without a case.
        in.pTagEnd = pRecordEnd;
        in.pBufferPos = pEnd;
        in.InitBits();
    }
}

// Appends the position in every case, but scale and skew only when they differ from the identity,
// so a plain move to 10,5 adds just " at 10,5". Callers must run it even if they drop the text,
// because it also moves the reader past the matrix.
void _Matrix(CInputScript& in, std::string* pText)
{
    Matrix3x3_tMatrix m;
    in.GetMatrix(&m);
    char ac[96];
    std::snprintf(ac, sizeof ac, " at %g,%g", double(m.aaf[2][0]), double(m.aaf[2][1]));
    *pText += ac;
    if (m.aaf[0][0] != 1.0f || m.aaf[1][1] != 1.0f || m.aaf[0][1] != 0.0f || m.aaf[1][0] != 0.0f)
    {
        std::snprintf(ac, sizeof ac, " scale %g,%g skew %g,%g", double(m.aaf[0][0]),
                      double(m.aaf[1][1]), double(m.aaf[0][1]), double(m.aaf[1][0]));
        *pText += ac;
    }
}

// One timeline from its DefineSprite record to its End record (or the file's end).
void _Timeline(CInputScript& in, int id)
{
    // Records before the first ShowFrame belong to frame 1; each ShowFrame raises the number for
    // those after it.
    int frame = 1;
    for (;;)
    {
        const int code = in.GetTag();
        char ac[160];
        switch (code)
        {
        case DMV_TAG_End: _Line("  end"); return;
        case DMV_TAG_ShowFrame: ++frame; break;
        case DMV_TAG_DefineSprite:
        {
            // Read into locals one by one: as arguments of a single call, the two reads could
            // happen in either order.
            const unsigned sprite = in.GetWord();
            const unsigned frames = in.GetWord();
            _Line("timeline %d: sprite %u, %u frames", id, sprite, frames);
            // Its records follow the two words.
            in.SetFileBuffer(in.pTagEnd);
            continue;
        }
        case DMV_TAG_SetBackgroundColor:
            _Line("  frame %d: background %06x", frame, unsigned(in.GetColor(false) & 0xFFFFFF));
            break;
        case DMV_TAG_DoAction:
            _Line("  frame %d: actions", frame);
            _Actions(in, "    ");
            break;
        case DMV_TAG_RemoveObject2:
            _Line("  frame %d: remove depth %u", frame, unsigned(in.GetWord()));
            break;
        case DMV_TAG_PlaceObject2:
        {
            // The flags say which fields follow, in the fixed order tested below. With flags 38
            // (32 + 4 + 2) there are a character, a matrix and a name after the depth.
            const int flags = in.GetByte();
            std::snprintf(ac, sizeof ac, "  frame %d: %s depth %u", frame,
                          (flags & 1) ? "move" : "place", unsigned(in.GetWord()));
            std::string s = ac;
            if (flags & 2)
            {
                std::snprintf(ac, sizeof ac, " character %u", unsigned(in.GetWord()));
                s += ac;
            }
            if (flags & 4)
                _Matrix(in, &s);
            if (flags & 8)
            {
                CXFORM2 cx;
                in.GetCxform(&cx, true);
                std::snprintf(ac, sizeof ac, " colour x%g,%g,%g,%g", double(cx.multiplier[0]),
                              double(cx.multiplier[1]), double(cx.multiplier[2]),
                              double(cx.multiplier[3]));
                s += ac;
            }
            // Not printed, but it must be read, since the name comes after it.
            if (flags & 16)
                in.GetWord();
            if (flags & 32)
                s += std::string(" name \"") + in.GetString() + "\"";
            _Line("%s", s.c_str());
            break;
        }
        default: _Line("  frame %d: record %d, %u bytes", frame, code, in.m_tagLen); break;
        }
        // Goes to the record's end however much was read, so a case may leave fields unread. This
        // needs pTagEnd intact, which _Actions ensures by restoring it after each action.
        in.SetFileBuffer(in.pTagEnd);
    }
}

// Expects the record header to be read already. Lists the looks up to a zero state byte, then the
// action blocks found through the offset.
void _Button(CInputScript& in, int id)
{
    const unsigned button = in.GetWord();
    in.GetByte();
    // Taken before the offset word is read, because offsets count from that word itself: an offset
    // of 2 points just behind it.
    const uint8_t* pField = in.pBufferPos;
    const unsigned actionOffset = in.GetWord();
    _Line("button %d: id %u", id, button);
    for (;;)
    {
        const int state = in.GetByte();
        if (state == 0)
            break;
        const unsigned character = in.GetWord();
        const unsigned depth = in.GetWord();
        std::string s;
        _Matrix(in, &s);
        CXFORM2 cx;
        // The colour is not shown; it is read to reach the next look.
        in.GetCxform(&cx, true);
        std::string looks;
        // A look can serve several states at once: 3 prints "up over".
        for (auto [bit, pName] : {std::pair{1, "up"}, {2, "over"}, {4, "down"}, {8, "hit"}})
            if (state & bit)
                looks += std::string(looks.empty() ? "" : " ") + pName;
        _Line("  look %s character %u depth %u%s", looks.c_str(), character, depth, s.c_str());
    }
    if (actionOffset == 0)
        return;
    // Offsets from the action-offset field, each checked against the record before use.
    const uint8_t* pRecordEnd = in.pTagEnd;
    const size_t recordBytes = size_t(pRecordEnd - pField);
    size_t cond = actionOffset;
    // A block starts with two words, its size and its condition, so four bytes must be left. The
    // first test keeps the unsigned subtraction from wrapping on a shorter record.
    while (recordBytes >= 4 && cond <= recordBytes - 4)
    {
        in.pBufferPos = pField + cond;
        const unsigned size = in.GetWord();
        _Line("  on 0x%04x", unsigned(in.GetWord()));
        // Size 0 marks the last block, which runs to the record's end, and so does a size that
        // reaches too far. With 100 bytes and a block at 40, size 30 gives 70, while 0 or 80 gives
        // 100.
        const size_t next = size != 0 && size <= recordBytes - cond ? cond + size : recordBytes;
        in.pTagEnd = pField + next;
        _Actions(in, "    ");
        in.pTagEnd = pRecordEnd;
        // A size below 4 would not even cover the block's own two words, so it cannot lead to
        // another block.
        if (size == 0 || size < 4)
            break;
        cond = next;
    }
}

// The optional fields must be read in this order, each only when its flag is set. Box and leading
// are stored in twentieths of a pixel, so 2000 prints as 100.
void _EditText(DMV_tMovieFile* pMovie, CInputScript& in, int id)
{
    const unsigned ch = in.GetWord();
    SRECT r;
    in.GetRect(&r);
    const unsigned flags = in.GetWord();
    const unsigned font = in.GetWord();
    std::string s;
    char ac[160];
    std::snprintf(ac, sizeof ac, "text %d: id %u box %d,%d-%d,%d font %u", id, ch, r.xmin / 20,
                  r.ymin / 20, r.xmax / 20, r.ymax / 20, font);
    s = ac;
    if (flags & 0x0004)
    {
        std::snprintf(ac, sizeof ac, " colour %08x", unsigned(in.GetDWord()));
        s += ac;
    }
    if (flags & 0x2000)
    {
        const int align = in.GetByte();
        // Three layout words are passed over to reach the leading, which is signed: -40 prints as
        // -2.
        in.GetWord();
        in.GetWord();
        in.GetWord();
        const int leading = int16_t(in.GetWord());
        std::snprintf(ac, sizeof ac, " align %d leading %d", align, leading / 20);
        s += ac;
    }
    // An index into the movie's names, which count from 1; 0 means the text has no field name.
    const int var = in.GetWord();
    if (var != 0)
        s += std::string(" field ") + _Name(pMovie, var);
    if (flags & 0x0080)
        s += std::string(" \"") + in.GetString() + "\"";
    _Line("%s", s.c_str());
}

void _Shape(CInputScript& in, int id, int code)
{
    const unsigned ch = in.GetWord();
    SRECT r;
    in.GetRect(&r);
    // 255 is an escape: the real count is in the word that follows, so 300 styles are stored as
    // 255 and then 300.
    unsigned fills = in.GetByte();
    if (fills == 255)
        fills = in.GetWord();
    _Line("shape %d: code %d id %u bounds %d,%d-%d,%d, %u fill styles", id, code, ch, r.xmin / 20,
          r.ymin / 20, r.xmax / 20, r.ymax / 20, fills);
    // The fill styles, up to the record's end (a style cut off by it ends the list).
    const bool bAlpha = code == DMV_TAG_DefineShape3;
    for (unsigned i = 0; i < fills && in.pBufferPos < in.pTagEnd; ++i)
    {
        const unsigned type = in.GetByte();
        std::string s = "  fill " + std::to_string(i + 1) + ":";
        char ac[64];
        // Only one bit decides the kind, so variants share a branch: 0x10 and 0x12 are gradients,
        // 0x41 is a bitmap, 0x00 is solid.
        if ((type & 0x10) != 0)
        {
            // The matrix comes before the colour count in the file but after it in the printed
            // line, hence its own string.
            std::string sMatrix;
            _Matrix(in, &sMatrix);
            const unsigned colours = in.GetByte();
            std::snprintf(ac, sizeof ac, " gradient %u colours", colours);
            s += ac + sMatrix;
            for (unsigned k = 0; k < colours && in.pBufferPos < in.pTagEnd; ++k)
            {
                // Read ahead of the call below, since the order in which arguments are evaluated
                // is not fixed and the colour must be read second.
                const unsigned ratio = in.GetByte();
                std::snprintf(ac, sizeof ac, " %u:%08x", ratio, unsigned(in.GetColor(bAlpha)));
                s += ac;
            }
        }
        else if ((type & 0x40) != 0)
        {
            std::snprintf(ac, sizeof ac, " bitmap %u type %u", unsigned(in.GetWord()), type);
            s += ac;
            _Matrix(in, &s);
        }
        else
        {
            // bAlpha has to match the shape's record code: only DefineShape3 colours carry alpha,
            // and a wrong choice would shift every later read in the record.
            std::snprintf(ac, sizeof ac, " solid %08x", unsigned(in.GetColor(bAlpha)));
            s += ac;
        }
        _Line("%s", s.c_str());
    }
}

// A bitmap character: its texture index, the texture record it selects and that record's name.
void _Bitmap(DMV_tMovieFile* pMovie, CInputScript& in, int id)
{
    // A record too short for an index gets 0xFFFF, which skips the lookup and prints as 65535.
    const unsigned index = in.m_tagLen >= 2 ? in.GetWord() : 0xFFFFu;
    std::string s = "bitmap " + std::to_string(id) + ": texture index " + std::to_string(index);
    const uint32_t at = pMovie->auiTable[DMV_TABLE_textureIndex];
    uint32_t uiRecords = 0;
    const uint8_t* pRecords =
        DMV_FindMovieBlock("TEXTURE RECORDS", pMovie->pBuffer, pMovie->uiSize, &uiRecords);
    // The first size test keeps the subtraction from wrapping; the second wants the whole two-byte
    // entry in the file. With 10 bytes left there are 5 entries, so index 4 passes and 5 does not.
    if (index != 0xFFFFu && at <= pMovie->uiSize && (pMovie->uiSize - at) / 2 > index &&
        pRecords != nullptr)
    {
        const int record = int16_t(Le_Read16(pMovie->pBuffer + at + 2 * index));
        // The entry is signed, and a negative one selects no record. Records are 20 bytes each, so
        // a block of 65 bytes holds 3 and the highest usable number is 2.
        if (record >= 0 && uiRecords / 20 > size_t(record))
        {
            const uint8_t* p = pRecords + 20 * size_t(record);
            float af[4];
            for (int k = 0; k < 4; ++k)
            {
                // Four floats fill bytes 4 to 19, after two 16-bit numbers. Their bits are copied
                // with memcpy, as the bytes need not be aligned for a float.
                const uint32_t u = Le_Read32(p + 4 + 4 * k);
                std::memcpy(&af[k], &u, 4);
            }
            char ac[160];
            std::snprintf(ac, sizeof ac, ", record %d: set %d texture %d uv %g,%g size %g,%g",
                          record, int(int16_t(Le_Read16(p))), int(int16_t(Le_Read16(p + 2))),
                          double(af[0]), double(af[1]), double(af[2]), double(af[3]));
            s += ac;
        }
    }
    _Line("%s", s.c_str());
}

// Walks the font blocks, each a 20-byte header followed by 12-byte character cells, until a size
// of 0 or one that cannot be followed.
void _Fonts(DMV_tMovieFile* pMovie)
{
    uint32_t at = pMovie->auiTable[DMV_TABLE_fontTable];
    while (pMovie->uiSize - at >= 20)
    {
        const uint8_t* p = pMovie->pBuffer + at;
        const uint32_t size = Le_Read32(p);
        if (size == 0)
            return;
        const int symbol = Le_Read16(p + 4);
        const int lastChar = Le_Read16(p + 14);
        _Line("font %s: texture %u height %d space %d last %d", _Name(pMovie, symbol),
              unsigned(Le_Read16(p + 6)), int(int8_t(p[9])), int(int8_t(p[11])), lastChar);
        // Cells start at character 33, so a last character of 126 means 94 cells, and 32 or less
        // means none.
        const int entries = lastChar >= 33 ? lastChar - 32 : 0;
        for (int k = 0; k < entries && pMovie->uiSize - at >= 20u + 12u * uint32_t(k + 1); ++k)
        {
            const uint8_t* e = p + 20 + 12 * k;
            // A cell of width 0 is left out of the listing.
            if (Le_Read16(e + 4) != 0)
                _Line("  char %d: cell %d,%d size %dx%d offset %d,%d advance %d", 33 + k,
                      int16_t(Le_Read16(e)), int16_t(Le_Read16(e + 2)), int16_t(Le_Read16(e + 4)),
                      int16_t(Le_Read16(e + 6)), int(int8_t(e[8])), int(int8_t(e[9])),
                      int(int8_t(e[10])));
        }
        // A size smaller than the header, or larger than what is left, gives no usable start for a
        // next font.
        if (size < 20 || size > pMovie->uiSize - at)
            return;
        at += size;
    }
}

}  // namespace

// Lists the chain and the texture names first, then opens one movie and prints its names, markers,
// characters and fonts. It returns 0 if that movie does not open, but the lines for the chain and
// the textures are already written by then.
int MovieDump_Write(const uint8_t* pBuffer, size_t uiSize, const char* pName, FILE* pOut)
{
    _pOut = pOut;
    // The chain.
    std::string sMain = pName != nullptr ? pName : "";
    // The size check below keeps at within uiSize, so this subtraction cannot wrap, and it stops a
    // block of size 0 from looping forever.
    for (size_t at = 0; uiSize - at >= sizeof(DMV_MovieBlockHeader);)
    {
        const uint32_t size = Le_Read32(pBuffer + at);
        if (size < sizeof(DMV_MovieBlockHeader) || size > uiSize - at)
            break;
        // One byte more than the 32 copied, so a name that fills its field still ends in zero.
        char acName[33] = {};
        std::memcpy(acName, pBuffer + at + 4, 32);
        // An empty name argument acts like none, and a block with an empty name leaves the choice
        // to the next one.
        if (sMain.empty())
            sMain = acName;
        // The stored size includes the 4-byte size and 32-byte name, so 136 prints as 100.
        _Line("block \"%s\": %u bytes", acName, unsigned(size - 36));
        at += size;
    }
    const int nTextures = DMV_GetTextureNames(pBuffer, uiSize, nullptr);
    for (int i = 0; i < nTextures; ++i)
        _Line("texture %d: %s", i, DMV_GetTextureName(pBuffer, uiSize, i));

    auto pMovie = std::make_unique<DMV_tMovieFile>();
    if (DMV_OpenMovieFile(pMovie.get(), sMain.c_str(), pBuffer, uiSize) == 0)
        return 0;
    DMV_ResolveSymbols(pMovie.get());
    DMV_SetCurrentMovieFile(pMovie.get());
    _Line("movie %s: %d characters, %d markers, %d names", sMain.c_str(), pMovie->scoreCount,
          pMovie->markerCount, pMovie->iNameCount);
    for (int i = 1; i <= pMovie->iNameCount; ++i)
        _Line("name %d: %s = symbol %d", i, _Name(pMovie.get(), i),
              DMV_IDToSymValue(pMovie.get(), i));
    markerTableRecord r;
    // Ends at the first index that DMV_GetMarker refuses, not at markerCount.
    for (int i = 1; DMV_GetMarker(pMovie.get(), i, &r); ++i)
        _Line("marker %s: frame %d of timeline %d", _Name(pMovie.get(), r.name), r.frameNumber,
              r.iScoreTag);
    CInputScript in;
    in.SetFileBounds(pBuffer, uiSize);
    for (int id = 0; id < pMovie->scoreCount; ++id)
    {
        in.SetFileBuffer(DMV_GetRLEFromTagID(pMovie.get(), id));
        const uint8_t* pStart = in.pBufferPos;
        const int code = in.GetTag();
        switch (code)
        {
        case DMV_TAG_DefineSprite:
            // Goes back to the record's start because _Timeline reads the DefineSprite record
            // itself to print its heading. The other readers start after the header.
            in.SetFileBuffer(pStart);
            _Timeline(in, id);
            break;
        case DMV_TAG_DefineButton2: _Button(in, id); break;
        case DMV_TAG_DefineEditText: _EditText(pMovie.get(), in, id); break;
        case DMV_TAG_DefineShape:
        case DMV_TAG_DefineShape2:
        case DMV_TAG_DefineShape3: _Shape(in, id, code); break;
        case DMV_TAG_DefineBits: _Bitmap(pMovie.get(), in, id); break;
        default: _Line("character %d: record %d, %u bytes", id, code, in.m_tagLen); break;
        }
    }
    _Fonts(pMovie.get());
    // Must come before the return, which frees pMovie; otherwise the current movie would be left
    // pointing at freed memory.
    DMV_SetCurrentMovieFile(nullptr);
    return 1;
}
