#pragma once
// Small movie files for the reader's tests: a bit writer and a builder of block chains with a
// main block over hand-made tables.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "src/movie/DMVFile.h"

struct MovieBits
{
    std::vector<uint8_t> bytes;
    int used = 8;  // bits used in the last byte

    void Put(uint32_t v, int n)
    {
        for (int i = n - 1; i >= 0; --i)
        {
            if (used == 8)
            {
                bytes.push_back(0);
                used = 0;
            }
            if ((v >> i) & 1u)
                bytes.back() |= uint8_t(0x80u >> used);
            ++used;
        }
    }
};

inline void MoviePut32(std::vector<uint8_t>* p, uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        p->push_back(uint8_t(v >> (8 * k)));
}

inline void MoviePut16(std::vector<uint8_t>* p, uint32_t v)
{
    p->push_back(uint8_t(v));
    p->push_back(uint8_t(v >> 8));
}

inline void MovieBlock(std::vector<uint8_t>* p, const std::string& name,
                       const std::vector<uint8_t>& data)
{
    MoviePut32(p, uint32_t(36 + data.size()));
    char acName[32] = {};
    std::memcpy(acName, name.data(), name.size() < 32 ? name.size() : 32);
    p->insert(p->end(), acName, acName + 32);
    p->insert(p->end(), data.begin(), data.end());
}

struct MovieMarker
{
    int frame, name, score;
};

// A main timeline of one frame.
inline std::vector<uint8_t> MovieOneFrame()
{
    return {39, 4, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0};
}

// A movie file "name" whose characters are the given records (the first is the main timeline),
// with markers, names and a font table, then an end header.
inline std::vector<uint8_t>
MovieFile(const std::string& name, const std::vector<MovieMarker>& markers,
          const std::vector<std::string>& names,
          const std::vector<std::vector<uint8_t>>& characters = {MovieOneFrame()},
          const std::vector<uint8_t>& fonts = {0, 0, 0, 0})
{
    // Main block data: eight offsets, then markers, timeline, character table, names, keys.
    const uint32_t base = 36 + 32;
    std::vector<uint8_t> t;
    std::vector<uint32_t> at(8, 0);
    at[0] = base;
    t.insert(t.end(), 6, 0);
    for (const MovieMarker& m : markers)
    {
        MoviePut16(&t, uint32_t(m.frame));
        MoviePut16(&t, uint32_t(m.name));
        MoviePut16(&t, uint32_t(m.score));
    }
    t.insert(t.end(), 6, 0);
    at[1] = base + uint32_t(t.size());
    std::vector<uint32_t> records;
    for (const std::vector<uint8_t>& c : characters)
    {
        records.push_back(base + uint32_t(t.size()));
        t.insert(t.end(), c.begin(), c.end());
    }
    at[2] = base + uint32_t(t.size());
    for (uint32_t u : records)
        MoviePut32(&t, u);
    MoviePut32(&t, 0);
    at[3] = base + uint32_t(t.size());
    MoviePut32(&t, 0);
    at[4] = base + uint32_t(t.size());
    t.insert(t.end(), fonts.begin(), fonts.end());
    at[5] = base + uint32_t(t.size());
    std::vector<uint32_t> offsets;
    uint32_t off = 0;
    for (const std::string& s : names)
    {
        offsets.push_back(off);
        t.insert(t.end(), s.begin(), s.end());
        t.push_back(0);
        off += uint32_t(s.size() + 1);
    }
    t.push_back(0);
    at[6] = base + uint32_t(t.size());
    for (size_t i = 0; i < names.size(); ++i)
    {
        MoviePut32(&t, DMV_SymbolKey(names[i].c_str()));
        MoviePut32(&t, offsets[i]);
    }
    MoviePut32(&t, 0);
    MoviePut32(&t, 0);
    at[7] = base + uint32_t(t.size());
    t.push_back(0);
    std::vector<uint8_t> data;
    for (uint32_t u : at)
        MoviePut32(&data, u);
    data.insert(data.end(), t.begin(), t.end());
    std::vector<uint8_t> file;
    MovieBlock(&file, name, data);
    file.insert(file.end(), 36, 0);
    return file;
}

// Timeline records.
inline std::vector<uint8_t> MvSprite(int id, int frames)
{
    return {39, 4, 0, uint8_t(id), uint8_t(id >> 8), uint8_t(frames), uint8_t(frames >> 8)};
}
inline std::vector<uint8_t> MvShow()
{
    return {1, 0, 0};
}
inline std::vector<uint8_t> MvEnd()
{
    return {0, 0, 0};
}
inline std::vector<uint8_t> MvRemove(int depth)
{
    return {28, 2, 0, uint8_t(depth), uint8_t(depth >> 8)};
}
// PlaceObject2: a character (-1 none) at a depth, moved when bMove, translated by (tx, ty)
// pixels when either is non-zero, named when sName is not empty.
inline std::vector<uint8_t> MvPlace(int depth, int character, const std::string& sName = "",
                                    int tx = 0, int ty = 0, bool bMove = false)
{
    std::vector<uint8_t> p;
    const bool bMatrix = tx != 0 || ty != 0;
    p.push_back(uint8_t((bMove ? 0x01 : 0) | (character >= 0 ? 0x02 : 0) | (bMatrix ? 0x04 : 0) |
                        (sName.empty() ? 0 : 0x20)));
    MoviePut16(&p, uint32_t(depth));
    if (character >= 0)
        MoviePut16(&p, uint32_t(character));
    if (bMatrix)
    {
        MovieBits b;
        b.Put(0, 1);
        b.Put(0, 1);
        b.Put(20, 5);
        b.Put(uint32_t(tx * 20) & 0xFFFFFu, 20);
        b.Put(uint32_t(ty * 20) & 0xFFFFFu, 20);
        p.insert(p.end(), b.bytes.begin(), b.bytes.end());
    }
    if (!sName.empty())
    {
        p.insert(p.end(), sName.begin(), sName.end());
        p.push_back(0);
    }
    std::vector<uint8_t> r = {26};
    MoviePut16(&r, uint32_t(p.size()));
    r.insert(r.end(), p.begin(), p.end());
    return r;
}
inline std::vector<uint8_t> MvJoin(const std::vector<std::vector<uint8_t>>& parts)
{
    std::vector<uint8_t> r;
    for (const auto& p : parts)
        r.insert(r.end(), p.begin(), p.end());
    return r;
}
