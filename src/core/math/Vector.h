#pragma once
// Single-precision vectors shared by game logic, cameras, characters and the movie UI.
// Everything works in place on caller-owned records; nothing allocates.

#include <cstdint>

struct Vector2_structVector
{
    float fX;
    float fY;
};

// Ground plane is x/y; z is up.
struct Vector3_tVector
{
    float fX;
    float fY;
    float fZ;
};

// Also the quaternion type: (x, y, z) vector part, w scalar part.
struct Vector4_structVector
{
    float fX;
    float fY;
    float fZ;
    float fW;
};

// Integer 2D points for the movie UI and the 2D packet renderer.
struct I_tV2S16
{
    int16_t x;
    int16_t y;
};

struct I_tV2U16
{
    uint16_t x;
    uint16_t y;
};

// Value forms for geometry code.
inline Vector3_tVector Vector3_Add(const Vector3_tVector& a, const Vector3_tVector& b)
{
    return {a.fX + b.fX, a.fY + b.fY, a.fZ + b.fZ};
}

inline Vector3_tVector Vector3_Sub(const Vector3_tVector& a, const Vector3_tVector& b)
{
    return {a.fX - b.fX, a.fY - b.fY, a.fZ - b.fZ};
}

inline Vector3_tVector Vector3_Scale(const Vector3_tVector& a, float s)
{
    return {a.fX * s, a.fY * s, a.fZ * s};
}

inline float Vector3_Dot(const Vector3_tVector& a, const Vector3_tVector& b)
{
    return a.fX * b.fX + a.fY * b.fY + a.fZ * b.fZ;
}

inline Vector3_tVector Vector3_Cross(const Vector3_tVector& a, const Vector3_tVector& b)
{
    return {a.fY * b.fZ - a.fZ * b.fY, a.fZ * b.fX - a.fX * b.fZ, a.fX * b.fY - a.fY * b.fX};
}

// a / |a|; a zero-length vector stays zero, so no NaN reaches later conversions.
Vector3_tVector Vector3_Unit(const Vector3_tVector& a);

float Vector2_Length(const Vector2_structVector* v);
float Vector3_Length(const Vector3_tVector* v);
float Vector2_Distance(const Vector2_structVector* a, const Vector2_structVector* b);
float Vector3_Distance(const Vector3_tVector* a, const Vector3_tVector* b);

// v / |v|; a vector of zero length (including one whose squared length underflows) becomes (0, 0).
void Vector2_Unitize(Vector2_structVector* v);
// v / |v|; a vector of length <= FLT_MIN becomes (1, 0, 0).
void Vector3_Unitize(Vector3_tVector* v);

// Turns v counter-clockwise by a radians about the centre (about the origin when centre is null).
void Vector2_Rotate(Vector2_structVector* v, const Vector2_structVector* centre, float a);
