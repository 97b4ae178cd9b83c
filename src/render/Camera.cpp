/*
 * Keeps a view matrix in step with a camera's eye, look-at point, roll and field of view. The
 * setters only store values and raise brecompute; Cam_Update does the work, building side, up and
 * forward axes and then applying the roll. Input that gives no usable view leaves the matrix as it
 * was.
 */
#include "src/render/Camera.h"

#include <cmath>

#include "src/core/memory/Mem.h"

namespace
{

constexpr float _kPi = 3.14159265f;
// Below this length of the forward vector's ground part the side axis has no direction.
constexpr float _kMinGround = 1.0e-4f;

}  // namespace

void Cam_Init(Camera_tCamera* a_pCam, const Vector3_tVector* a_v3From,
              const Vector3_tVector* a_v3At, float a_fRoll, float a_fFieldOfView)
{
    a_pCam->pMatrix4x4 =
        static_cast<Matrix4x4_tMatrix*>(Mem_Alloc("Camera", sizeof(Matrix4x4_tMatrix)));
    if (a_pCam->pMatrix4x4 != nullptr)
    {
        // Gives the matrix a defined content even if the first Cam_Update below rejects its input.
        Matrix4x4_Build_Identity(a_pCam->pMatrix4x4);
    }
    Cam_Set(a_pCam, a_v3From, a_v3At, a_fRoll, a_fFieldOfView);
    Cam_Update(a_pCam);
}

void Cam_Set(Camera_tCamera* a_pCam, const Vector3_tVector* a_v3From, const Vector3_tVector* a_v3At,
             float a_fRoll, float a_angleFieldOfView)
{
    a_pCam->vectorFrom = *a_v3From;
    a_pCam->vectorAt = *a_v3At;
    a_pCam->fRoll = a_fRoll;
    a_pCam->angleFieldOfView = a_angleFieldOfView;
    a_pCam->brecompute = 1;
}

void Cam_SetFOV(Camera_tCamera* a_pCam, float a_angleFieldOfView)
{
    a_pCam->angleFieldOfView = a_angleFieldOfView;
    a_pCam->brecompute = 1;
}

void Cam_Update(Camera_tCamera* a_pCam)
{
    if (a_pCam->brecompute == 0)
    {
        return;
    }
    // Cleared before the checks, so a rejected view is not tried again until a setter raises the
    // flag.
    a_pCam->brecompute = 0;
    Matrix4x4_tMatrix* m = a_pCam->pMatrix4x4;
    const float fov = a_pCam->angleFieldOfView;
    // Written as a negated range so that a NaN field of view is rejected too.
    if (m == nullptr || !(fov > 0.0f && fov < _kPi))
    {
        return;
    }
    Vector3_tVector f = {a_pCam->vectorAt.fX - a_pCam->vectorFrom.fX,
                         a_pCam->vectorAt.fY - a_pCam->vectorFrom.fY,
                         a_pCam->vectorAt.fZ - a_pCam->vectorFrom.fZ};
    const float len = std::sqrt(Vector3_Dot(f, f));
    // The limit scales with the distance: for a look-at point 100 feet away, a ground part under
    // 0.01 feet is rejected.
    if (!(len > 0.0f) || std::hypot(f.fX, f.fY) < _kMinGround * len)
    {
        return;  // no side axis: keep the last good view
    }
    f = {f.fX / len, f.fY / len, f.fZ / len};
    // s = unit(f x (0, 0, 1)); u = unit(w - f (w . f)).
    Vector3_tVector s = {f.fY, -f.fX, 0.0f};
    // Looking along +y, f = (0, 1, 0) gives s = (1, 0, 0) and u = (0, 0, 1).
    Vector3_Unitize(&s);
    Vector3_tVector u = {-f.fX * f.fZ, -f.fY * f.fZ, 1.0f - f.fZ * f.fZ};
    Vector3_Unitize(&u);
    const Vector3_tVector& from = a_pCam->vectorFrom;
    m->aaf[0][0] = s.fX;
    m->aaf[1][0] = s.fY;
    m->aaf[2][0] = s.fZ;
    m->aaf[0][1] = u.fX;
    m->aaf[1][1] = u.fY;
    m->aaf[2][1] = u.fZ;
    m->aaf[0][2] = f.fX;
    m->aaf[1][2] = f.fY;
    m->aaf[2][2] = f.fZ;
    // The last row moves the eye to the origin of view space.
    m->aaf[3][0] = -Vector3_Dot(s, from);
    m->aaf[3][1] = -Vector3_Dot(u, from);
    m->aaf[3][2] = -Vector3_Dot(f, from);
    if (a_pCam->fRoll != 0.0f)
    {
        // A point turns about z first, then goes through the look-at matrix.
        Matrix4x4_tMatrix rot;
        Matrix4x4_tMatrix scratch;
        Matrix4x4_Build_Rot_Z(&rot, -a_pCam->fRoll);
        // The product is written into m, so its old content is copied to serve as an operand.
        Matrix4x4_Assign(&scratch, m);
        Matrix4x4_MultByMatrix4x4(m, &scratch, &rot);
    }
}
