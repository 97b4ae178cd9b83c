#include <benchmark/benchmark.h>

#include <vector>

#include "src/anim/AnimationTitle.h"
#include "src/anim/CharAnim.h"
#include "src/render/DrawSkin.h"
#include "tests/anim/AnimWorldKit.h"

namespace
{

// A body as the game sets one up: its sequence on the in-game heap, its instance bound to it.
void _InitBody(_CharAnim_tCharAnim* panim)
{
    CharAnim_InitCharAnim(panim);
    DrawSkin_Init(&panim->drawSkin, &panim->animseq, &AnimationTitle_pAnimDataBodyList);
}

// One frame of a body's instance as game logic uses it: the top-of-frame reset, then three
// joint queries (the first updates and evaluates all 65 joints, the others read them).
void BM_DrawSkinJointQueriesOneFrame(benchmark::State& state)
{
    AnimTest_World world;
    _CharAnim_tCharAnim anim;
    _InitBody(&anim);
    const Vector3_tVector at = {30.0f, 40.0f, 0.0f};
    DrawSkin_SetPosition(&anim.drawSkin, &at);
    Vector3_tVector out;
    for (auto _ : state)
    {
        DrawSkin_TopOfFrameInit(&anim.drawSkin);
        DrawSkin_GetJointPosition(&anim.drawSkin, 1, &out);
        DrawSkin_GetJointPosition(&anim.drawSkin, 36, &out);
        DrawSkin_GetJointPosition(&anim.drawSkin, 58, &out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_DrawSkinJointQueriesOneFrame);

// The animation and evaluation work of a frame with 25 characters on the field: each instance
// updated by 1/30 s with root motion and its 65 joints evaluated for drawing.
void BM_DrawSkinUpdateAndEvaluate25(benchmark::State& state)
{
    AnimTest_World world;
    std::vector<_CharAnim_tCharAnim> aanim(25);
    for (size_t i = 0; i < aanim.size(); ++i)
    {
        _InitBody(&aanim[i]);
        const Vector3_tVector at = {float(i) * 10.0f, 60.0f, 0.0f};
        DrawSkin_SetPosition(&aanim[i].drawSkin, &at);
        aanim[i].animseq.pRootState->v3DeltaRoot = {0.1f, 0.0f, 0.0f};
    }
    for (auto _ : state)
    {
        for (_CharAnim_tCharAnim& anim : aanim)
        {
            DrawSkin_TopOfFrameInit(&anim.drawSkin);
            DrawSkin_AnimUpdate(&anim.drawSkin, 1.0f / 30.0f);
            DrawSkin_EvaluateHierarchy(&anim.drawSkin, 0);
        }
        benchmark::DoNotOptimize(aanim[0].animseq.pMatrix4x4Saved[0]);
    }
}
BENCHMARK(BM_DrawSkinUpdateAndEvaluate25);

}  // namespace

BENCHMARK_MAIN();
