// The instant replay on the sample disc's animations with the 19 characters of a play (13
// roles, the batting side's two base coaches, four umpires) moving and cross-fading: recording
// one frame, posing one played-back frame, and both ball-path passes over 600 recorded frames.

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "src/anim/AnimationTitle.h"
#include "src/anim/Char.h"
#include "src/anim/DataBody.h"
#include "src/core/main/Rand.h"
#include "src/game/Ball.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/game/Ump.h"
#include "src/render/Camera.h"
#include "src/replay/GameReplay.h"
#include "src/replay/ReplayGame.h"
#include "tests/anim/AnimSampleKit.h"

namespace
{

// Builds a scripted play, records it and times the replay code on the result. Constructing a Play
// fills the game's globals with its own characters, players, camera and buffer, then steps and
// records 600 frames; destroying it clears the pointers to them again. Each benchmark makes its
// own Play, gives up unless Ok() holds, and works on the shared Replay_replay. Because that state
// is global, only one Play may exist at a time.
constexpr std::array<Motion_eMotion, PLAYER_ROLES> kaeRoles = {
    Mot_motion_P_Idle, Mot_motion_F_WOBallLoop, Mot_motion_F_Run,  Mot_motion_F_Run,
    Mot_motion_F_Run,  Mot_motion_F_Run,        Mot_motion_F_Run,  Mot_motion_F_WOBallLoop,
    Mot_motion_F_Run,  Mot_motion_BR_Run,       Mot_motion_BR_Run, Mot_motion_BR_Run,
    Mot_motion_B_Idle};

// The play's characters on the disc's animations, recorded for 600 frames while they run and
// now and then start another motion (a cross-fade).
class Play
{
public:
    // Returns early when the sample animations are not available, leaving m_bOk false; the
    // destructor still runs then, so it must cope with a play that was never set up.
    Play()
    {
        if (!m_anims.Ok())
        {
            return;
        }
        // A fixed seed makes each Play draw the same random sequence.
        Rand_srand(7);
        Cut_cutscene = Cut_tCutScene{};
        ActionReplay_cutscene = ActionReplay_tCutscene{};
        // Step walks the whole character list, so characters left from earlier would be updated
        // along with the play's own.
        Char_InitCharacterList();
        DataBody_RwAnimatorBodyInit(BODY_ANIMATOR_SLOTS);
        Team_ateam[0] = Team_tTeam{};
        Team_pteamOffense = &Team_ateam[0];
        for (int i = 0; i < PLAYER_ROLES; ++i)
        {
            m_aplayer[i].pcharacter = &m_acharacter[i];
            m_aplayer[i].iRole = static_cast<Player_enumRole>(i);
            Player_applayer[i] = &m_aplayer[i];
            Team_ateam[0].applayerRoster[i] = &m_aplayer[i];
            Set(&m_acharacter[i], CHAR_TYPE_PLAYER, kaeRoles[i], i);
        }
        for (int k = 0; k < 2; ++k)
        {
            Set(&Team_ateam[0].tBaseCoaches.aCoachs[k].character, CHAR_TYPE_BASECOACH,
                Mot_motion_BC_Clap, PLAYER_ROLES + k);
        }
        Ump_umps.iUmps = UMP_MAXUMPS;
        for (int k = 0; k < UMP_MAXUMPS; ++k)
        {
            Ump_umps.aump[k].pcharacter = &m_acharacter[PLAYER_ROLES + k];
            // Umpire k uses array element 13 + k but starting place 15 + k, because places 13 and
            // 14 belong to the base coaches.
            Set(&m_acharacter[PLAYER_ROLES + k], CHAR_TYPE_UMP, Mot_motion_U_UmpIdleLoop,
                PLAYER_ROLES + 2 + k);
        }
        m_camera.vectorFrom = {-18.0f, -18.0f, 6.0f};
        m_camera.angleFieldOfView = 0.55850536f;
        Game_game.renderGame.pCam = &m_camera;
        // The replay is given a raw pointer into this vector, so the vector must not be resized
        // while the replay uses it.
        m_buffer.assign(RESOURCE_REPLAY_BUFFER_BYTES, 0);
        GameReplay_InitWithBuffer(&Replay_replay, m_buffer.data(),
                                  static_cast<int32_t>(m_buffer.size()));
        GameReplay_StartRecorder();
        for (int f = 0; f < kFrames; ++f)
        {
            // The characters move first, so the recorder sees the finished frame; the caller
            // advances the replay frame itself.
            Step(f);
            Replay_Update(&Replay_replay, static_cast<float>(Replay_s32ReplayFrame));
            ++Replay_s32ReplayFrame;
        }
        GameReplay_StopRecorder();
        m_bOk = GameReplay_bIsAvailible() != 0;
    }
    ~Play()
    {
        // The globals point into this object's members, which are destroyed after this body, so
        // the pointers are cleared here while the members still exist.
        Game_game.renderGame.pCam = nullptr;
        Replay_replay = {};
        for (Player_tPlayer*& p : Player_applayer)
        {
            p = nullptr;
        }
        Ump_umps = Ump_tUmps{};
        Team_ateam[0] = Team_tTeam{};
        Team_pteamOffense = nullptr;
        Char_destroyCharacterList();
        Char_InitCharacterList();
    }
    bool Ok() const
    {
        return m_bOk;
    }

    // One game frame of the characters, a motion change every 37 frames for someone.
    void Step(int f)
    {
        // Fires at frames 36, 73, 110 and so on, 16 times in 600 frames. The quotient picks the
        // role: frame 73 gives role 1, and frame 517 gives 13, which wraps to role 0.
        if (f % 37 == 36)
        {
            Char_tCharacter* c = &m_acharacter[(f / 37) % PLAYER_ROLES];
            // Running characters switch to the other loop and all others start to run, so the new
            // motion is never the current one.
            Char_StartMotion(c, c->eMotion == Mot_motion_F_Run ? Mot_motion_F_WOBallLoop
                                                               : Mot_motion_F_Run);
        }
        for (int i = 0; i < Char_characterlist.iCharacters; ++i)
        {
            Char_TopOfFrameInit(Char_characterlist.apcharacter[i]);
        }
        Char_UpdateCharacters(1.0f / 60.0f);
        // A pitch hit in the air and fielded, for the passes to work on.
        Game_game.iState = static_cast<uint8_t>(f < 20    ? GAME_STATE_DELIVER
                                                : f < 40  ? GAME_STATE_PITCH
                                                : f < 300 ? GAME_STATE_HITINAIR
                                                          : GAME_STATE_FIELDED);
        // The ball moves half a unit a frame along x: it is at 20 when the hit state begins at
        // frame 40 and at 150 when the fielded state begins at frame 300.
        Ball_ballGame.vectorPosition = {static_cast<float>(f) * 0.5f, 1.0f, 5.0f};
    }

    static constexpr int kFrames = 600;
    static constexpr size_t RESOURCE_REPLAY_BUFFER_BYTES = 409600;

private:
    void Set(Char_tCharacter* c, Char_eType eType, Motion_eMotion eMotion, int i)
    {
        Char_Init(c, eType, nullptr, nullptr);
        DrawSkin_InitWithHier(&c->body.anim.drawSkin, AnimTitle_pPlayerHier,
                              &AnimationTitle_pAnimDataBodyList);
        // Spreads the characters over rows of ten, 10 units apart in x, each row slanted and 30
        // further in y. Index 13 gives x = 30 and y = 15 + 30 = 45; i / 10 relies on integer
        // division.
        const float fAt = 10.0f * static_cast<float>(i % 10);
        Char_SetStatePositionAndMotion(c, CHAR_STATE_IDLE, fAt, fAt * 0.5f + (i / 10) * 30.0f, 0.0f,
                                       0.0f, eMotion);
    }

    // Declared first so that it is built before the characters that use the animations and
    // destroyed after them.
    AnimTest_SampleGame m_anims;
    // Holds the players and then the umpires; the base coaches' characters live inside the team.
    std::array<Char_tCharacter, static_cast<int>(PLAYER_ROLES) + static_cast<int>(UMP_MAXUMPS)>
        m_acharacter{};
    std::array<Player_tPlayer, PLAYER_ROLES> m_aplayer{};
    Camera_tCamera m_camera{};
    std::vector<int8_t> m_buffer;
    bool m_bOk = false;
};

void BM_ReplayRecordFrame19Characters(benchmark::State& state)
{
    Play play;
    if (!play.Ok())
    {
        state.SkipWithError("the play was not recorded");
        return;
    }
    GameReplay_StartRecorder();
    for (auto _ : state)
    {
        // The restart falls inside the timed loop, but at one in tens of thousands of frames it
        // hardly moves the average.
        if (Replay_s32ReplayFrame >= 60000)
        {
            GameReplay_StopRecorder();
            GameReplay_StartRecorder();
        }
        // Step is not called here, so the characters stand as the last recorded frame left them
        // and only the recording is timed.
        Replay_Update(&Replay_replay, static_cast<float>(Replay_s32ReplayFrame));
        ++Replay_s32ReplayFrame;
    }
    Replay_StopRecording(&Replay_replay, Replay_s32ReplayFrame);
}
BENCHMARK(BM_ReplayRecordFrame19Characters);

void BM_ReplayPoseFrame19Characters(benchmark::State& state)
{
    Play play;
    if (!play.Ok())
    {
        state.SkipWithError("the play was not recorded");
        return;
    }
    Camera_tCamera camera{};
    camera.vectorFrom = {-18.0f, -18.0f, 6.0f};
    camera.angleFieldOfView = 0.55850536f;
    GameReplay_StartReplay(&camera);
    int f = 1;
    for (auto _ : state)
    {
        Replay_Update(&Replay_replay, static_cast<float>(f));
        // Cycles through frames 1 to 599: after 599 the test 600 < 600 fails and playback returns
        // to 1.
        f = f + 1 < Play::kFrames ? f + 1 : 1;
        benchmark::DoNotOptimize(Player_applayer[2]->pcharacter->vectorPosition);
    }
    // Ends the replay while the local camera it was given still exists.
    GameReplay_StopReplay();
}
BENCHMARK(BM_ReplayPoseFrame19Characters);

void BM_ReplayBallPasses600Frames(benchmark::State& state)
{
    Play play;
    if (!play.Ok())
    {
        state.SkipWithError("the play was not recorded");
        return;
    }
    // Both passes run over the same finished recording in every iteration; nothing is recorded or
    // posed in between.
    for (auto _ : state)
    {
        GameReplay_HitLocationPass();
        GameReplay_CatchLocationPass();
    }
}
BENCHMARK(BM_ReplayBallPasses600Frames);

}  // namespace
