#pragma once
// Reading meshes back (index strings and pooled vertices) and writing shape, text and font
// records for the drawing tests.

#include <cstdint>
#include <string>
#include <vector>

#include "src/movie/Mesh.h"
#include "tests/movie/MovieBytes.h"

// The entries of a string, jumps followed and left out, up to the end mark.
inline std::vector<uint16_t> MeshEntries(const short* p)
{
    std::vector<uint16_t> out;
    for (int n = 0; p != nullptr && n < EList_kIndexCount; ++n)
    {
        const uint16_t w = uint16_t(*p);
        if (w == EList_kEnd)
            break;
        if (w >= EList_kJump && w < EList_kTexture)
        {
            p += w - EList_kJump;
            continue;
        }
        out.push_back(w);
        ++p;
    }
    return out;
}

// The vertex entries of a mesh (repeats included).
inline std::vector<uint16_t> MeshVertices(const CMesh& m)
{
    std::vector<uint16_t> out;
    for (uint16_t w : MeshEntries(m.pStartOfVertexString))
        if (w < EList_kJump)
            out.push_back(w);
    return out;
}

inline const CVertex& MeshVtx(uint16_t i)
{
    return _vertTable.pVerticies[i];
}

// DefineShape records: styles, then shape records written with 16-bit coordinate fields.
struct ShapeRecord
{
    int tag = 2;
    int id = 1;
    std::vector<uint8_t> styles;  // fill and line style arrays
    MovieBits bits;
    int fillBits = 4, lineBits = 4;

    static std::vector<uint8_t> Solid(uint8_t r, uint8_t g, uint8_t b)
    {
        return {0, r, g, b};
    }
    // Style arrays with the given fill styles (each complete) and line widths in twips.
    void Styles(const std::vector<std::vector<uint8_t>>& fills, const std::vector<int>& lines,
                bool bLongCount = false)
    {
        styles.clear();
        if (bLongCount)
        {
            styles.push_back(255);
            MoviePut16(&styles, uint32_t(fills.size()));
        }
        else
            styles.push_back(uint8_t(fills.size()));
        for (const auto& f : fills)
            styles.insert(styles.end(), f.begin(), f.end());
        styles.push_back(uint8_t(lines.size()));
        for (int w : lines)
        {
            MoviePut16(&styles, uint32_t(w));
            styles.insert(styles.end(), {10, 20, 30});
            if (tag == 32)
                styles.push_back(255);
        }
    }
    void Change(int fs0, int fs1, int ls, bool bMove = false, int x = 0, int y = 0)
    {
        bits.Put(0, 1);
        bits.Put((bMove ? 1u : 0u) | (fs0 >= 0 ? 2u : 0u) | (fs1 >= 0 ? 4u : 0u) |
                     (ls >= 0 ? 8u : 0u),
                 5);
        if (bMove)
        {
            bits.Put(20, 5);
            bits.Put(uint32_t(x) & 0xFFFFFu, 20);
            bits.Put(uint32_t(y) & 0xFFFFFu, 20);
        }
        if (fs0 >= 0)
            bits.Put(uint32_t(fs0), fillBits);
        if (fs1 >= 0)
            bits.Put(uint32_t(fs1), fillBits);
        if (ls >= 0)
            bits.Put(uint32_t(ls), lineBits);
    }
    // Twips.
    void Line(int dx, int dy)
    {
        bits.Put(1, 1);
        bits.Put(1, 1);
        bits.Put(14, 4);
        bits.Put(1, 1);
        bits.Put(uint32_t(dx) & 0xFFFFu, 16);
        bits.Put(uint32_t(dy) & 0xFFFFu, 16);
    }
    void Curve(int cdx, int cdy, int adx, int ady)
    {
        bits.Put(1, 1);
        bits.Put(0, 1);
        bits.Put(14, 4);
        for (int v : {cdx, cdy, adx, ady})
            bits.Put(uint32_t(v) & 0xFFFFu, 16);
    }
    std::vector<uint8_t> Bytes()
    {
        MovieBits b = bits;
        b.Put(0, 6);  // end record
        std::vector<uint8_t> body;
        MoviePut16(&body, uint32_t(id));
        MovieBits rect;
        rect.Put(1, 5);
        rect.Put(0, 4);
        body.insert(body.end(), rect.bytes.begin(), rect.bytes.end());
        body.insert(body.end(), styles.begin(), styles.end());
        body.push_back(uint8_t(fillBits << 4 | lineBits));
        body.insert(body.end(), b.bytes.begin(), b.bytes.end());
        std::vector<uint8_t> r = {uint8_t(tag)};
        MoviePut16(&r, uint32_t(body.size()));
        r.insert(r.end(), body.begin(), body.end());
        return r;
    }
};

// A DefineEditText record: bounds in twips, flags, font index, optional colour and layout,
// variable name number and optional text.
inline std::vector<uint8_t> EditTextRecord(int id, int xmin, int xmax, int ymin, int ymax,
                                           uint16_t flags, int font, uint32_t argb, int align,
                                           int leadingTwips, int variable, const std::string& text)
{
    std::vector<uint8_t> body;
    MoviePut16(&body, uint32_t(id));
    MovieBits rect;
    rect.Put(16, 5);
    for (int v : {xmin, xmax, ymin, ymax})
        rect.Put(uint32_t(v) & 0xFFFFu, 16);
    body.insert(body.end(), rect.bytes.begin(), rect.bytes.end());
    MoviePut16(&body, flags);
    MoviePut16(&body, uint32_t(font));
    if (flags & 0x0004)
        body.insert(body.end(),
                    {uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24)});
    if (flags & 0x2000)
    {
        body.push_back(uint8_t(align));
        for (int k = 0; k < 3; ++k)
            MoviePut16(&body, 0);
        MoviePut16(&body, uint32_t(leadingTwips) & 0xFFFFu);
    }
    MoviePut16(&body, uint32_t(variable));
    if (flags & 0x0080)
    {
        body.insert(body.end(), text.begin(), text.end());
        body.push_back(0);
    }
    std::vector<uint8_t> r = {37};
    MoviePut16(&r, uint32_t(body.size()));
    r.insert(r.end(), body.begin(), body.end());
    return r;
}

// A glyph cell of a font block.
struct FontCell
{
    int code;
    int u, v, w, h, xoff, yoff, advance;
};

// A font block named by name number iName, its image texture record iTexture; codes 33 to
// iLast, the listed cells filled and the others empty; then a chain end.
inline std::vector<uint8_t> FontBlock(int iName, int iTexture, int iMaxHeight, int iSpace,
                                      int iLast, const std::vector<FontCell>& cells)
{
    std::vector<uint8_t> b;
    const int n = iLast - 32;
    MoviePut32(&b, uint32_t(20 + 12 * n));
    MoviePut16(&b, uint32_t(iName));
    MoviePut16(&b, uint32_t(iTexture));
    b.insert(b.end(), {uint8_t(iMaxHeight), uint8_t(iMaxHeight), 8, uint8_t(iSpace)});
    MoviePut16(&b, 33);
    MoviePut16(&b, uint32_t(iLast));
    MoviePut16(&b, 256);
    MoviePut16(&b, 256);
    for (int k = 0; k < n; ++k)
    {
        FontCell c = {33 + k, 0, 0, 0, 0, 0, 0, 0};
        for (const FontCell& f : cells)
            if (f.code == 33 + k)
                c = f;
        for (int v : {c.u, c.v, c.w, c.h})
            MoviePut16(&b, uint32_t(v));
        b.insert(b.end(), {uint8_t(int8_t(c.xoff)), uint8_t(int8_t(c.yoff)),
                           uint8_t(int8_t(c.advance)), uint8_t(c.code)});
    }
    return b;
}

// "TEXTURE RECORDS" rows: {set, id, u, v, us, vs}.
struct TexRecord
{
    int set, id;
    float u, v, us, vs;
};

// Adds blocks before the chain's end header of a file made by MovieFile.
inline void MovieAddBlock(std::vector<uint8_t>* pFile, const std::string& name,
                          const std::vector<uint8_t>& data)
{
    pFile->resize(pFile->size() - 36);
    MovieBlock(pFile, name, data);
    pFile->insert(pFile->end(), 36, 0);
}

inline std::vector<uint8_t> TextureRecords(const std::vector<TexRecord>& rows)
{
    std::vector<uint8_t> b;
    for (const TexRecord& r : rows)
    {
        MoviePut16(&b, uint32_t(r.set));
        MoviePut16(&b, uint32_t(r.id));
        for (float f : {r.u, r.v, r.us, r.vs})
        {
            uint32_t u;
            std::memcpy(&u, &f, 4);
            MoviePut32(&b, u);
        }
    }
    return b;
}
