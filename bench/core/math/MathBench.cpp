/*
 * Times one product of two 4x4 rotation-and-translation matrices, built once before the loop;
 * passing their addresses to DoNotOptimize stops the compiler from computing the product only
 * once.
 */
#include <benchmark/benchmark.h>

#include "src/core/math/Matrix.h"

static void BM_Matrix4x4Multiply(benchmark::State& state)
{
    Matrix4x4_tMatrix a, b, dst;
    const Vector3_tVector t = {1.0f, 2.0f, 3.0f};
    Matrix4x4_Build_Rot_XYZTrans3(&a, 0.1f, 0.2f, 0.3f, &t);
    Matrix4x4_Build_Rot_XYZTrans3(&b, -0.4f, 0.5f, 0.6f, &t);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(&a);
        benchmark::DoNotOptimize(&b);
        Matrix4x4_MultByMatrix4x4(&dst, &a, &b);
        benchmark::DoNotOptimize(&dst);
    }
}
BENCHMARK(BM_Matrix4x4Multiply);

BENCHMARK_MAIN();
