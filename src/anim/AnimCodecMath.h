#pragma once
// The arithmetic by which the decoder rebuilds rotations and translations, shared with the
// sample disc's encoder so that it chooses every value against exactly what the decoder will
// make of it. Header only: the disc build does not link the game's libraries.

#include <cmath>
#include <cstdint>

#include "src/core/math/Vector.h"

// The integer part of the square root of 2^18: rows of the axis-direction grid.
constexpr int ANIMCODEC_NUM_PITCH_ROWS = 512;

// Polynomial sine and cosine for [0, pi/2].
inline float AnimCodec_f32Sin(float t)
{
    const float t2 = t * t;
    return t * (1.0f + t2 * (-0.16605f + 0.00761f * t2));
}

inline float AnimCodec_f32Cos(float t)
{
    const float t2 = t * t;
    return 1.0f + t2 * (-0.4967f + 0.03705f * t2);
}

// The rotation of a code word: bits 31..21 a (w = 1 - (a / 2047)^2), bits 20..3 v (the axis
// direction on a grid of 512 rows in the positive octant), bits 2, 1, 0 set for positive x, y, z.
inline void AnimCodec_DecodeCodeWord(uint32_t a_u32CodeWord, Vector4_structVector* a_pOut)
{
    constexpr float kHalfPi = 1.5707964f;
    const float fA = static_cast<float>(a_u32CodeWord >> 21) / 2047.0f;
    const float w = 1.0f - fA * fA;
    const uint32_t v = (a_u32CodeWord >> 3) & 0x3FFFF;
    const uint32_t r = static_cast<uint32_t>(std::sqrt(static_cast<float>(v)));
    const uint32_t c = v - r * r;
    const float p =
        static_cast<float>(r) * kHalfPi / static_cast<float>(ANIMCODEC_NUM_PITCH_ROWS - 1);
    float y = static_cast<float>(c) * kHalfPi;
    if (2 * r + 1 >= 2)
    {
        y /= static_cast<float>(2 * r);
    }
    const float fSinP = AnimCodec_f32Sin(p);
    const float dx = std::fabs(fSinP * AnimCodec_f32Cos(y));
    const float dy = std::fabs(fSinP * AnimCodec_f32Sin(y));
    const float dz = std::fabs(AnimCodec_f32Cos(p));
    const float m = std::sqrt(1.0f - w * w);
    a_pOut->fX = (a_u32CodeWord & 4) ? dx * m : -(dx * m);
    a_pOut->fY = (a_u32CodeWord & 2) ? dy * m : -(dy * m);
    a_pOut->fZ = (a_u32CodeWord & 1) ? dz * m : -(dz * m);
    a_pOut->fW = w;
}

// normalise(prev x delta), the Hamilton product: how a delta key is composed onto the previous
// decoded key.
inline void AnimCodec_ComposeRotation(Vector4_structVector* a_pOut,
                                      const Vector4_structVector* a_pPrev,
                                      const Vector4_structVector* a_pDelta)
{
    const Vector4_structVector a = *a_pPrev;
    const Vector4_structVector b = *a_pDelta;
    const float x = a.fW * b.fX + b.fW * a.fX + (a.fY * b.fZ - a.fZ * b.fY);
    const float y = a.fW * b.fY + b.fW * a.fY + (a.fZ * b.fX - a.fX * b.fZ);
    const float z = a.fW * b.fZ + b.fW * a.fZ + (a.fX * b.fY - a.fY * b.fX);
    const float w = a.fW * b.fW - (a.fX * b.fX + a.fY * b.fY + a.fZ * b.fZ);
    const float fLength2 = x * x + y * y + z * z + w * w;
    const float r = fLength2 > 0.0f ? 1.0f / std::sqrt(fLength2) : 0.0f;
    a_pOut->fX = x * r;
    a_pOut->fY = y * r;
    a_pOut->fZ = z * r;
    a_pOut->fW = w * r;
}

// A translation value A + B / (2^N - 1).
inline float AnimCodec_f32TranslationValue(int32_t a_s32A, uint32_t a_u32B, int a_iBits)
{
    return static_cast<float>(a_s32A) +
           static_cast<float>(a_u32B) / static_cast<float>((1u << a_iBits) - 1u);
}
