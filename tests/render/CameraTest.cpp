#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "src/render/Camera.h"
#include "tests/core/util/HeapFixture.h"

namespace
{

using GenericCamera = ActiveHeapTest;

constexpr Vector3_tVector kFrom = {-18.0f, -18.0f, 6.5f};
constexpr Vector3_tVector kAt = {42.0f, 42.0f, 5.5f};
constexpr float kFov = 0.87266463f;

bool SameMatrix(const Matrix4x4_tMatrix& a, const Matrix4x4_tMatrix& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

TEST_F(GenericCamera, InitBuildsTheLookAtMatrixWithAxesAsColumns)
{
    Camera_tCamera cam{};
    Cam_Init(&cam, &kFrom, &kAt, 0.0f, kFov);
    ASSERT_NE(cam.pMatrix4x4, nullptr);
    EXPECT_EQ(cam.brecompute, 0);
    const auto& m = cam.pMatrix4x4->aaf;
    const float len = std::sqrt(60.0f * 60.0f * 2.0f + 1.0f);
    EXPECT_NEAR(m[0][2], 60.0f / len, 1e-6f);
    EXPECT_NEAR(m[1][2], 60.0f / len, 1e-6f);
    EXPECT_NEAR(m[2][2], -1.0f / len, 1e-6f);
    // The fourth column keeps the identity's values.
    EXPECT_EQ(m[0][3], 0.0f);
    EXPECT_EQ(m[1][3], 0.0f);
    EXPECT_EQ(m[2][3], 0.0f);
    EXPECT_EQ(m[3][3], 1.0f);
    // The eye maps to the view-space origin, the look-at point straight ahead.
    Vector3_tVector eye;
    Matrix4x4_TransformVector3(&eye, cam.pMatrix4x4, &kFrom);
    EXPECT_NEAR(eye.fX, 0.0f, 1e-4f);
    EXPECT_NEAR(eye.fY, 0.0f, 1e-4f);
    EXPECT_NEAR(eye.fZ, 0.0f, 1e-4f);
    Vector3_tVector at;
    Matrix4x4_TransformVector3(&at, cam.pMatrix4x4, &kAt);
    EXPECT_NEAR(at.fX, 0.0f, 1e-4f);
    EXPECT_NEAR(at.fY, 0.0f, 1e-4f);
    EXPECT_NEAR(at.fZ, len, 1e-3f);
    // First base (+x) is to the right seen from behind the plate; up is up.
    const Vector3_tVector first = {90.0f, 0.0f, 6.0f};
    Vector3_tVector v;
    Matrix4x4_TransformVector3(&v, cam.pMatrix4x4, &first);
    EXPECT_GT(v.fX, 0.0f);
    EXPECT_GT(m[2][1], 0.9f);
}

TEST_F(GenericCamera, SetMarksStaleAndTheNextUpdateRebuildsOnce)
{
    Camera_tCamera cam{};
    Cam_Init(&cam, &kFrom, &kAt, 0.0f, kFov);
    const Matrix4x4_tMatrix before = *cam.pMatrix4x4;
    const Vector3_tVector at2 = {0.0f, 60.0f, 0.0f};
    Cam_Set(&cam, &kFrom, &at2, 0.0f, kFov);
    EXPECT_EQ(cam.brecompute, 1);
    EXPECT_TRUE(SameMatrix(*cam.pMatrix4x4, before));
    Cam_Update(&cam);
    EXPECT_FALSE(SameMatrix(*cam.pMatrix4x4, before));
    // A second update finds nothing stale: a mark left in the matrix stays.
    cam.pMatrix4x4->aaf[0][3] = 7.0f;
    Cam_Update(&cam);
    EXPECT_EQ(cam.pMatrix4x4->aaf[0][3], 7.0f);
    // Writing a field directly does not mark the camera stale; Cam_SetFOV does.
    cam.vectorAt = kAt;
    Cam_Update(&cam);
    EXPECT_EQ(cam.pMatrix4x4->aaf[0][3], 7.0f);
    Cam_SetFOV(&cam, 0.5f);
    EXPECT_EQ(cam.brecompute, 1);
    Cam_Update(&cam);
    EXPECT_NEAR(cam.pMatrix4x4->aaf[2][2], before.aaf[2][2], 1e-6f);  // now sees kAt again
}

TEST_F(GenericCamera, RollTurnsAboutTheViewAxisOnlyWhenNonZero)
{
    Camera_tCamera level{};
    Cam_Init(&level, &kFrom, &kAt, 0.0f, kFov);
    Camera_tCamera rolled{};
    Cam_Init(&rolled, &kFrom, &kAt, 0.5f, kFov);
    // Roll 0 leaves exactly the look-at matrix: the side axis has no z.
    EXPECT_EQ(level.pMatrix4x4->aaf[2][0], 0.0f);
    // With roll the point is first turned about z by -roll: row 0 becomes c*row0 - s*row1.
    const float c = std::cos(0.5f), s = std::sin(0.5f);
    for (int col = 0; col < 3; ++col)
    {
        EXPECT_NEAR(rolled.pMatrix4x4->aaf[0][col],
                    c * level.pMatrix4x4->aaf[0][col] - s * level.pMatrix4x4->aaf[1][col], 1e-5f);
    }
    EXPECT_EQ(rolled.pMatrix4x4->aaf[3][3], 1.0f);
}

TEST_F(GenericCamera, ViewsThatCannotBeBuiltKeepTheLastGoodMatrix)
{
    struct Case
    {
        const char* what;
        Vector3_tVector from;
        Vector3_tVector at;
        float fov;
    };
    const Case cases[] = {
        {"field of view 0", kFrom, kAt, 0.0f},
        {"field of view 180 degrees", kFrom, kAt, 3.14159265f},
        {"field of view past 180 degrees", kFrom, kAt, 4.0f},
        {"field of view not a number", kFrom, kAt, std::nanf("")},
        {"eye on the look-at point", kAt, kAt, kFov},
        {"eye right above the look-at point", {42.0f, 42.0f, 60.0f}, kAt, kFov},
    };
    for (const Case& c : cases)
    {
        Camera_tCamera cam{};
        Cam_Init(&cam, &kFrom, &kAt, 0.0f, kFov);
        const Matrix4x4_tMatrix good = *cam.pMatrix4x4;
        Cam_Set(&cam, &c.from, &c.at, 0.0f, c.fov);
        Cam_Update(&cam);
        EXPECT_TRUE(SameMatrix(*cam.pMatrix4x4, good)) << c.what;
        EXPECT_EQ(cam.brecompute, 0) << c.what;
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 4; ++k)
                EXPECT_TRUE(std::isfinite(cam.pMatrix4x4->aaf[r][k])) << c.what;
    }
}
