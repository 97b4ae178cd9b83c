#pragma once
// Little-endian reads and writes of disc, card and packet bytes: the one set every reader and
// writer of the program, the platform and the tools uses. Byte by byte, so any alignment and any
// host byte order give the stored value.

#include <cstdint>
#include <cstring>
#include <vector>

inline uint16_t Le_Read16(const void* pBytes)
{
    const auto* p = static_cast<const uint8_t*>(pBytes);
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

inline uint32_t Le_Read32(const void* pBytes)
{
    const auto* p = static_cast<const uint8_t*>(pBytes);
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

inline float Le_ReadF32(const void* pBytes)
{
    const uint32_t u = Le_Read32(pBytes);
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

inline void Le_Write16(void* pBytes, uint16_t v)
{
    auto* p = static_cast<uint8_t*>(pBytes);
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

inline void Le_Write32(void* pBytes, uint32_t v)
{
    auto* p = static_cast<uint8_t*>(pBytes);
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

inline void Le_WriteF32(void* pBytes, float f)
{
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    Le_Write32(pBytes, u);
}

// Appends to a growing file image.
inline void Le_Append16(std::vector<uint8_t>* pOut, uint16_t v)
{
    const size_t at = pOut->size();
    pOut->resize(at + 2);
    Le_Write16(pOut->data() + at, v);
}

inline void Le_Append32(std::vector<uint8_t>* pOut, uint32_t v)
{
    const size_t at = pOut->size();
    pOut->resize(at + 4);
    Le_Write32(pOut->data() + at, v);
}

inline void Le_AppendF32(std::vector<uint8_t>* pOut, float f)
{
    const size_t at = pOut->size();
    pOut->resize(at + 4);
    Le_WriteF32(pOut->data() + at, f);
}
