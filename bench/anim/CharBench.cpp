// One game frame of the characters' step on the sample disc's animations: 19 participants (13
// roles, 2 base coaches, 4 umpires) advancing, evaluating their joints and refreshing their
// registration points, and 21 bench characters frozen.

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "src/anim/AnimationTitle.h"
#include "src/anim/Char.h"
#include "src/core/main/Rand.h"
#include "src/game/Game.h"
#include "src/render/Camera.h"
#include "src/replay/ReplayGame.h"
#include "tests/anim/AnimSampleKit.h"

namespace
{

// A character's index decides its kind: 0 to 12 are roles, 13 and 14 coaches, 15 to 18 umpires and
// 19 to 39 the bench, 40 in all.
constexpr int kRoles = 13, kCoaches = 2, kUmpires = 4, kBench = 21;

// What each participant plays: runners and fielders on the move, others at rest.
constexpr std::array<Motion_eMotion, kRoles> kaeRoles = {
    Mot_motion_P_Idle, Mot_motion_F_WOBallLoop, Mot_motion_F_Run,  Mot_motion_F_Run,
    Mot_motion_F_Run,  Mot_motion_F_Run,        Mot_motion_F_Run,  Mot_motion_F_WOBallLoop,
    Mot_motion_F_Run,  Mot_motion_BR_Run,       Mot_motion_BR_Run, Mot_motion_BR_Run,
    Mot_motion_B_Idle};

// Sets up global game state, fills the character list, times whole frames, then undoes what would
// outlive its local objects.
void BM_CharUpdateCharactersOneFrame(benchmark::State& state)
{
    AnimTest_SampleGame anims;
    if (!anims.Ok())
    {
        state.SkipWithError("the sample animations did not load");
        return;
    }
    // A fixed seed gives every run the same random draws, so timings can be compared.
    Rand_srand(7);
    Cut_cutscene = Cut_tCutScene{};
    ActionReplay_cutscene = ActionReplay_tCutscene{};
    Char_InitCharacterList();
    DataBody_RwAnimatorBodyInit(BODY_ANIMATOR_SLOTS);
    // Sized once and never grown, so the characters keep their addresses while the global list is
    // in use.
    std::vector<Char_tCharacter> acharacter(kRoles + kCoaches + kUmpires + kBench);
    int i = 0;
    for (Char_tCharacter& c : acharacter)
    {
        const bool bBench = i >= kRoles + kCoaches + kUmpires;
        const Char_eType eType = i < kRoles              ? CHAR_TYPE_PLAYER
                                 : i < kRoles + kCoaches ? CHAR_TYPE_BASECOACH
                                 : !bBench               ? CHAR_TYPE_UMP
                                                         : CHAR_TYPE_BENCH;
        Char_Init(&c, eType, nullptr, nullptr);
        // The body plays the disc's animations.
        DrawSkin_InitWithHier(&c.body.anim.drawSkin, AnimTitle_pPlayerHier,
                              &AnimationTitle_pAnimDataBodyList);
        const Motion_eMotion eMotion = i < kRoles              ? kaeRoles[static_cast<size_t>(i)]
                                       : i < kRoles + kCoaches ? Mot_motion_BC_Clap
                                       : !bBench               ? Mot_motion_U_UmpIdleLoop
                                                               : Mot_motion_F_Idle;
        // Lays the characters out in rows of ten, each at its own spot: i = 23 gives fAt = 30 and
        // a second coordinate of 15 + 60 = 75.
        const float fAt = 10.0f * static_cast<float>(i % 10);
        Char_SetStatePositionAndMotion(&c, bBench ? CHAR_STATE_FREEZE : CHAR_STATE_IDLE, fAt,
                                       fAt * 0.5f + static_cast<float>(i / 10) * 30.0f, 0.0f, 0.0f,
                                       eMotion);
        ++i;
    }
    Camera_tCamera camera{};
    camera.vectorFrom = {-18.0f, -18.0f, 6.0f};
    camera.angleFieldOfView = 0.55850536f;
    // The game keeps a pointer to this local camera, which is why it is cleared after the loop.
    Game_game.renderGame.pCam = &camera;
    for (auto _ : state)
    {
        for (Char_tCharacter& c : acharacter)
        {
            // Every character is prepared before the shared update, and this preparation counts
            // towards the frame's time.
            Char_TopOfFrameInit(&c);
        }
        Char_UpdateCharacters(1.0f / 60.0f);
        // Index 2 is one of the running fielders, so the observed result changes with the motion.
        benchmark::DoNotOptimize(acharacter[2].avectorRegistration[0]);
    }
    Game_game.renderGame.pCam = nullptr;
    // The list is emptied while acharacter still exists, then initialised again for whatever runs
    // next.
    Char_destroyCharacterList();
    Char_InitCharacterList();
}
BENCHMARK(BM_CharUpdateCharactersOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
