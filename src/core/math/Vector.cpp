/*
 * Measures, normalises and rotates vectors. The normalising functions differ for input without a
 * direction: Vector2_Unitize and Vector3_Unit give zero, but Vector3_Unitize gives the x axis, so
 * they are not interchangeable.
 */
#include "src/core/math/Vector.h"

#include <cmath>

float Vector2_Length(const Vector2_structVector* v)
{
    return std::sqrt(v->fX * v->fX + v->fY * v->fY);
}

float Vector3_Length(const Vector3_tVector* v)
{
    return std::sqrt(v->fX * v->fX + v->fY * v->fY + v->fZ * v->fZ);
}

float Vector2_Distance(const Vector2_structVector* a, const Vector2_structVector* b)
{
    const Vector2_structVector d = {a->fX - b->fX, a->fY - b->fY};
    return Vector2_Length(&d);
}

float Vector3_Distance(const Vector3_tVector* a, const Vector3_tVector* b)
{
    const Vector3_tVector d = {a->fX - b->fX, a->fY - b->fY, a->fZ - b->fZ};
    return Vector3_Length(&d);
}

void Vector2_Unitize(Vector2_structVector* v)
{
    const float len = Vector2_Length(v);
    // Negated so that a NaN length also ends in the zero vector.
    if (!(len > 0.0f))
    {
        v->fX = 0.0f;
        v->fY = 0.0f;
        return;
    }
    v->fX /= len;
    v->fY /= len;
}

void Vector3_Unitize(Vector3_tVector* v)
{
    const float len = Vector3_Length(v);
    // A NaN length takes this branch too, so the result is the x axis.
    if (!(len > 1.1754944e-38f))
    {
        v->fX = 1.0f;
        v->fY = 0.0f;
        v->fZ = 0.0f;
        return;
    }
    v->fX /= len;
    v->fY /= len;
    v->fZ /= len;
}

void Vector2_Rotate(Vector2_structVector* v, const Vector2_structVector* centre, float a)
{
    const float cx = centre ? centre->fX : 0.0f;
    const float cy = centre ? centre->fY : 0.0f;
    // Both offsets are taken before v is written, as each output needs both. Turning (2, 0) by
    // pi/2 about (1, 0) gives (1, 1).
    const float x = v->fX - cx;
    const float y = v->fY - cy;
    const float c = std::cos(a);
    const float s = std::sin(a);
    v->fX = c * x - s * y + cx;
    v->fY = s * x + c * y + cy;
}

Vector3_tVector Vector3_Unit(const Vector3_tVector& a)
{
    const float len = std::sqrt(Vector3_Dot(a, a));
    return len > 0.0f ? Vector3_Scale(a, 1.0f / len) : Vector3_tVector{0.0f, 0.0f, 0.0f};
}
