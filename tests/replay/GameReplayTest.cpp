// The instant replay on the test kit's game: a seeded computer-versus-computer play recorded
// frame by frame and played back, the record layouts, the protocol around the recorder and
// playback, and the ball-path passes on rings of the test's own.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "src/anim/AnimSeq.h"
#include "src/anim/Bat.h"
#include "src/anim/Char.h"
#include "src/anim/ClAccessory.h"
#include "src/core/main/Rand.h"
#include "src/core/math/Trig.h"
#include "src/game/Ball.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/replay/GameReplay.h"
#include "src/replay/ReplayGame.h"
#include "src/ai/BattingAI.h"
#include "src/ai/PitchingAI.h"
#include "src/fielding/Fielder.h"
#include "tests/game/GameTestKit.h"
#include "tools/mkdisc/ai/BatProfiles.h"
#include "tools/mkdisc/ai/PitchProfiles.h"
#include "tools/mkdisc/game/PlayBase.h"

namespace
{

// What a replay character looked like when its frame was recorded.
struct tLive
{
    bool bOn;  // present and on the field
    Vector3_tVector position;
    float fDirection;
    int iAnim, iAnimNext;
    float fKey, fBlend;
    bool bMirrored;
};

struct tLiveFrame
{
    tLive acharacter[REPLAY_CHARACTERS];
    Vector3_tVector ball;
    int iBallState;
    int iGameState;
};

// Every listed character's state, draw flag and accessories, the ball and the role slots.
struct tField
{
    std::vector<int> states, draws, frames;
    std::vector<std::vector<uint8_t>> accessories;
    Player_tPlayer* aplayer[PLAYER_ROLES];
    Vector3_tVector ball;
    int iBallState;

    static tField Take()
    {
        tField f;
        for (int i = 0; i < Char_characterlist.iCharacters; ++i)
        {
            const Char_tCharacter* c = Char_characterlist.apcharacter[i];
            f.states.push_back(c->iState);
            f.draws.push_back(c->boolDraw);
            f.frames.push_back(c->iStateFrame);
            const auto* p = reinterpret_cast<const uint8_t*>(&c->body.mAccessoryData);
            f.accessories.emplace_back(p, p + sizeof(ClAccessory));
        }
        std::memcpy(f.aplayer, Player_applayer, sizeof f.aplayer);
        f.ball = Ball_ballGame.vectorPosition;
        f.iBallState = Ball_ballGame.eState;
        return f;
    }
};

_ANIMSEQ* Seq(Char_tCharacter* c)
{
    return c->body.anim.drawSkin.pAnimSeq != nullptr ? c->body.anim.drawSkin.pAnimSeq
                                                     : &c->body.anim.animseq;
}

class InstantReplay : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        m_buffer.assign(409600, 0);
        GameReplay_InitWithBuffer(&Replay_replay, m_buffer.data(),
                                  static_cast<int32_t>(m_buffer.size()));
    }
    void TearDown() override
    {
        Replay_replay = {};
        BattingAI_AdoptProfiles(nullptr, 0, "none");
        PitchingAI_AdoptProfiles(nullptr, 0, "none");
        FielderAI_ResetPlayBase();
        GameTest::TearDown();
    }

    static tLiveFrame Capture()
    {
        tLiveFrame f = {};
        for (int i = 0; i < REPLAY_CHARACTERS; ++i)
        {
            Char_tCharacter* c = GameReplay_GetReplayCharacter(i);
            tLive& l = f.acharacter[i];
            l.bOn = c != nullptr && c->iState != CHAR_STATE_NULL;
            if (!l.bOn)
            {
                continue;
            }
            _ANIMSEQ* s = Seq(c);
            l.position = c->vectorPosition;
            l.fDirection = c->fDirection;
            l.iAnim = s->pCurAnimCtrl->e_animenum;
            l.fKey = s->pCurAnimCtrl->curkey;
            l.bMirrored = (s->pCurAnimCtrl->u32AnimFlags & 0x100000) != 0;
            const bool bBlend = AnimSeq_bIsBlendingTimeInRange(s) != 0;
            l.iAnimNext = bBlend ? s->pNextAnimCtrl->e_animenum : -1;
            l.fBlend = bBlend ? s->fBlendFactor : 0.0f;
        }
        f.ball = Ball_ballGame.vectorPosition;
        f.iBallState = Ball_ballGame.eState;
        f.iGameState = Game_game.iState;
        return f;
    }

    // Plays the seeded computer game until a play with the ball put in play has been recorded
    // and made available; m_live holds each recorded frame as it was.
    bool RecordABallInPlay()
    {
        for (Game_tUserOptions& o : m_options.auseroptions)
        {
            o.eUserType = 1;
        }
        m_options.auseroptions[0].iControl = 5;
        m_options.auseroptions[1].iControl = 4;
        // The computer's batting, pitching and fielding tables, as the disc gives them.
        static const std::vector<uint8_t> s_bat = MkAi_BatProfileFile(),
                                          s_pitch = MkAi_PitchProfileFile(),
                                          s_playbase = MkGame_PlayBaseFile();
        if (BattingAI_AdoptProfiles(s_bat.data(), static_cast<uint32_t>(s_bat.size()),
                                    BATTINGAI_FILE_NAME) != 1 ||
            PitchingAI_AdoptProfiles(s_pitch.data(), static_cast<uint32_t>(s_pitch.size()),
                                     PITCHINGAI_FILE_NAME) != 1 ||
            FielderAI_AdoptPlayBase(s_playbase.data(), static_cast<uint32_t>(s_playbase.size())) !=
                1)
        {
            return false;
        }
        Rand_srand(7);
        bool bInPlay = false;
        for (int iFrame = 0; iFrame < 60 * 60 * 20; ++iFrame)
        {
            const int8_t bWasRecording = Replay_replay.bRecording;
            Frames(1);
            if (Replay_replay.bRecording)
            {
                if (!bWasRecording)
                {
                    m_live.clear();
                    bInPlay = false;
                }
                const int iRecorded = Replay_s32ReplayFrame - 1;
                m_live.resize(iRecorded + 1);
                m_live[iRecorded] = Capture();
                bInPlay = bInPlay || Game_game.iState == GAME_STATE_HITINAIR ||
                          Game_game.iState == GAME_STATE_HITONGROUND;
            }
            else if (bWasRecording && bInPlay && GameReplay_bIsAvailible())
            {
                return true;
            }
        }
        return false;
    }

    std::vector<int8_t> m_buffer;
    std::vector<tLiveFrame> m_live;
};

TEST_F(InstantReplay, ARecordedComputerPlayPlaysBackFrameByFrameWhereItWasRecorded)
{
    ASSERT_TRUE(RecordABallInPlay());
    const int iLast = static_cast<int>(Replay_f32GetLastFrame(&Replay_replay));
    ASSERT_GT(iLast, 60);
    ASSERT_EQ(static_cast<int>(m_live.size()), iLast + 1);
    const tField before = tField::Take();

    GameReplay_StartReplay(nullptr);
    ASSERT_EQ(Replay_replay.bReplaying, 1);
    int iPosed = 0, iBlended = 0, iBallFrames = 0, iHeldFrames = 0;
    // Frame 0 has two records (the recorder's start and the frame's own step); from frame 1 on
    // each frame is its own record.
    for (int f = 1; f <= iLast; ++f)
    {
        SCOPED_TRACE(f);
        Replay_Update(&Replay_replay, static_cast<float>(f));
        for (int i = 0; i < REPLAY_CHARACTERS; ++i)
        {
            const tLive& l = m_live[f].acharacter[i];
            Char_tCharacter* c = GameReplay_GetReplayCharacter(i);
            if (!l.bOn || c == nullptr || c->iState == CHAR_STATE_NULL)
            {
                continue;
            }
            SCOPED_TRACE(i);
            ++iPosed;
            EXPECT_NEAR(c->vectorPosition.fX, l.position.fX, 1.0f / 64 + 1e-4f);
            EXPECT_NEAR(c->vectorPosition.fY, l.position.fY, 1.0f / 64 + 1e-4f);
            EXPECT_NEAR(c->vectorPosition.fZ, l.position.fZ, 1.0f / 32 + 1e-4f);
            EXPECT_NEAR(Trig_NormalizeSignedAngle(c->fDirection - l.fDirection), 0.0f,
                        1.0f / 4096 + 1e-4f);
            _ANIMSEQ* s = Seq(c);
            EXPECT_EQ(s->pCurAnimCtrl->e_animenum, l.iAnim);
            EXPECT_NEAR(s->pCurAnimCtrl->curkey, l.fKey, 1.0f / 4096 + 1e-5f);
            EXPECT_EQ((s->pCurAnimCtrl->u32AnimFlags & 0x100000) != 0, l.bMirrored);
            if (static_cast<int>(l.fBlend * 256.0f) != 0)
            {
                // A cross-fade comes back as the same two animations at the same mix.
                ++iBlended;
                EXPECT_EQ(s->pNextAnimCtrl->e_animenum, l.iAnimNext);
                EXPECT_NEAR(s->fBlendFactor, l.fBlend, 1.0f / 256 + 1e-5f);
            }
            else
            {
                EXPECT_EQ(s->pPose, s->pCurAnimCtrl->pPose) << "a single animation is shown alone";
            }
        }
        // The ball is where the (corrected) record has it, or in the holder's hand.
        const GameReplay_tReplayBall rec = *GameReplay_GetRecordedBall(f);
        EXPECT_EQ(Ball_ballGame.eState,
                  rec.iRolePlayerHolding >= 0 ? BALL_STATE_HELD : BALL_STATE_INAIR);
        if (rec.iRolePlayerHolding >= 0)
        {
            // In the holder's hand as posed: where the game had it, near enough. On the frame
            // of a catch or pick-up the game's ball is still where the glove met it (it reaches
            // the hand a frame later); the replay has it in the hand at once.
            ++iHeldFrames;
            const bool bTaken = GameReplay_GetRecordedBall(f - 1)->iRolePlayerHolding < 0;
            const float fNear = bTaken ? 1.0f : 0.25f;
            EXPECT_NEAR(Ball_ballGame.vectorPosition.fX, m_live[f].ball.fX, fNear);
            EXPECT_NEAR(Ball_ballGame.vectorPosition.fY, m_live[f].ball.fY, fNear);
            EXPECT_NEAR(Ball_ballGame.vectorPosition.fZ, m_live[f].ball.fZ, fNear);
        }
        else
        {
            ++iBallFrames;
            EXPECT_FLOAT_EQ(Ball_ballGame.vectorPosition.fX, rec.vectorPosition.fX);
            EXPECT_FLOAT_EQ(Ball_ballGame.vectorPosition.fY, rec.vectorPosition.fY);
            EXPECT_FLOAT_EQ(Ball_ballGame.vectorPosition.fZ, rec.vectorPosition.fZ);
        }
        // Before the pitch nothing corrects the ball: the record is the game's ball.
        if (m_live[f].iGameState < GAME_STATE_PITCH)
        {
            EXPECT_FLOAT_EQ(rec.vectorPosition.fX, m_live[f].ball.fX);
            EXPECT_FLOAT_EQ(rec.vectorPosition.fZ, m_live[f].ball.fZ);
        }
    }
    EXPECT_GT(iPosed, iLast * 10);
    EXPECT_GT(iBlended, 0) << "the play had cross-fades (32-byte records)";
    EXPECT_GT(iBallFrames, 0);
    EXPECT_GT(iHeldFrames, 0);

    // Stopping puts every state, draw flag, accessory set, role slot and the ball back.
    GameReplay_StopReplay();
    EXPECT_EQ(Replay_replay.bReplaying, 0);
    const tField after = tField::Take();
    EXPECT_EQ(after.states, before.states);
    EXPECT_EQ(after.draws, before.draws);
    EXPECT_EQ(after.frames, before.frames);
    EXPECT_EQ(after.accessories, before.accessories);
    EXPECT_EQ(std::memcmp(after.aplayer, before.aplayer, sizeof before.aplayer), 0);
    EXPECT_EQ(after.iBallState, before.iBallState);
    EXPECT_FLOAT_EQ(after.ball.fX, before.ball.fX);
    EXPECT_FLOAT_EQ(after.ball.fZ, before.ball.fZ);
    // The replay can be watched again.
    EXPECT_EQ(GameReplay_bIsAvailible(), 1);
}

// The frame record: the ball, 19 characters in 24 or 32 bytes, and an empty 20th record.
TEST_F(InstantReplay, AFrameRecordEndsWithAnEmptyTwentiethRecordAndScalesItsFields)
{
    Frames(5);
    Char_tCharacter* pitcher = GameReplay_GetReplayCharacter(REPLAY_CHARACTER_PITCHER);
    ASSERT_NE(pitcher, nullptr);
    // Far beyond 16 bits of feet: saturated, not wrapped.
    const Vector3_tVector far = {600.0f, -700.0f, 2000.0f};
    const Vector3_tVector kept = pitcher->vectorPosition;
    pitcher->vectorPosition = far;
    std::vector<int8_t> entry(4096, 0x11);
    const int32_t iSize =
        GameReplay_siReplayRecordCallback(&Replay_replay, REPLAY_OP_RECORD_FRAME, entry.data(), 0);
    pitcher->vectorPosition = kept;
    const int8_t* p = entry.data() + REPLAY_ENTRY_HEADER_SIZE;
    int32_t iAt = sizeof(GameReplay_tReplayBall);
    std::vector<GameReplay_tReplayCharacter> recs;
    for (int i = 0; i < GAMEREPLAY_CHARACTER_RECORDS; ++i)
    {
        GameReplay_tReplayCharacter r;
        const int32_t n = GameReplay_ReadCharacter(p + iAt, &r);
        EXPECT_TRUE(n == GAMEREPLAY_COMPRESSED_SIZE || n == GAMEREPLAY_BLENDED_SIZE);
        iAt += n;
        recs.push_back(r);
    }
    EXPECT_EQ(iSize, REPLAY_ENTRY_HEADER_SIZE + iAt);
    EXPECT_GE(iSize, 528);
    EXPECT_LE(iSize, 688);
    const GameReplay_tReplayCharacter& last = recs.back();
    EXPECT_EQ(last.s16Anim, -2);
    EXPECT_EQ(last.s16X, 0);
    EXPECT_EQ(last.s16Dir, 0);
    EXPECT_EQ(last.s16AnimKey, 0);
    EXPECT_EQ(last.boolMirroredAnim, 0);
    EXPECT_EQ(last.s16AnimNext, -1) << "a compressed record reads back widened";
    EXPECT_EQ(recs[0].s16X, 32767);
    EXPECT_EQ(recs[0].s16Y, -32768);
    EXPECT_EQ(recs[0].s16Z, 32767);
    // The ball's fields.
    GameReplay_tReplayBall ball;
    std::memcpy(&ball, p, sizeof ball);
    EXPECT_EQ(ball.iGameState, Game_game.iState);
    EXPECT_FLOAT_EQ(ball.vectorPosition.fX, Ball_ballGame.vectorPosition.fX);
}

TEST_F(InstantReplay, TheProtocolOfRecorderBlocksAndPlayback)
{
    // The derby records nothing.
    m_settings.iMode = PRDB_GAMEMODE_HOMERUNDERBY;
    GameReplay_StartRecorder();
    EXPECT_EQ(Replay_replay.bRecording, 0);
    m_settings.iMode = PRDB_GAMEMODE_EXHIBITION;

    const struct
    {
        const char* what;
        bool bBlockBefore, bBlockAfter;
        int8_t bAvailable;
    } kCases[] = {
        {"a plain play", false, false, 1},
        {"blocked while recording", true, false, 0},
        {"withdrawn after the stop", false, true, 0},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.what);
        GameReplay_StartRecorder();
        ASSERT_EQ(Replay_replay.bRecording, 1);
        // The game's own pre-game blocks every replay: the frames are recorded by hand.
        for (int i = 0; i < 10; ++i)
        {
            Replay_Update(&Replay_replay, static_cast<float>(Replay_s32ReplayFrame++));
        }
        if (c.bBlockBefore)
        {
            GameReplay_RequestReplayBlock();
        }
        GameReplay_StopRecorder();
        if (c.bBlockAfter)
        {
            GameReplay_RequestReplayBlock();
        }
        EXPECT_EQ(GameReplay_bIsAvailible(), c.bAvailable);
        EXPECT_EQ(Replay_replay.bBlock, 0);
        EXPECT_EQ(Replay_replay.bReplaying, 0);
        // Without an available replay playback does not start, but the camera is kept.
        Camera_tCamera* pcam = reinterpret_cast<Camera_tCamera*>(&m_buffer[0]);
        GameReplay_StartReplay(pcam);
        EXPECT_EQ(Replay_replay.bReplaying, c.bAvailable);
        EXPECT_EQ(GameReplay_GameReplay.pCam, pcam);
        GameReplay_StopReplay();
        EXPECT_EQ(GameReplay_GameReplay.pCam, nullptr);
    }
}

// An animation id the vocabulary does not know leaves the character alone.
TEST_F(InstantReplay, AnUnknownAnimationLeavesTheCharacterAlone)
{
    ASSERT_TRUE(RunUntilState(GAME_STATE_SIGNALS, 20));
    GameReplay_StartRecorder();
    for (int i = 0; i < 3; ++i)
    {
        Replay_Update(&Replay_replay, static_cast<float>(Replay_s32ReplayFrame++));
    }
    GameReplay_StopRecorder();
    ASSERT_EQ(GameReplay_bIsAvailible(), 1);
    // Character 0's record in every frame names animation 5000.
    for (int8_t* p = Replay_GetFirstEntry(&Replay_replay); p != nullptr;
         p = Replay_GetNewerEntry(&Replay_replay, p))
    {
        int8_t* prec = p + REPLAY_ENTRY_HEADER_SIZE + sizeof(GameReplay_tReplayBall);
        const int16_t kUnknown = 5000;
        std::memcpy(prec + 10, &kUnknown, sizeof kUnknown);
    }
    GameReplay_StartReplay(nullptr);
    Char_tCharacter* pitcher = GameReplay_GetReplayCharacter(REPLAY_CHARACTER_PITCHER);
    Char_tCharacter* catcher = GameReplay_GetReplayCharacter(1);
    ASSERT_NE(pitcher, nullptr);
    pitcher->vectorPosition = {1.0f, 2.0f, 3.0f};
    catcher->vectorPosition = {1.0f, 2.0f, 3.0f};
    Replay_Update(&Replay_replay, 2.0f);
    EXPECT_FLOAT_EQ(pitcher->vectorPosition.fX, 1.0f);
    EXPECT_NE(catcher->vectorPosition.fX, 1.0f) << "the others are posed";
    GameReplay_StopReplay();
}

// Rings of hand-made frames for the ball-path passes: only the ball's fields matter to them.
class BallPass : public ::testing::Test
{
protected:
    struct tFrame
    {
        int iGameState;
        int iBatterState, iBatterFrame;
        int iBallState;
        Vector3_tVector ball;
    };
    static std::vector<tFrame> s_frames;

    static int32_t Writer(tag_Replay_Object*, int32_t iOperation, int8_t* pentry, float fFrame)
    {
        if (iOperation != REPLAY_OP_RECORD_FRAME)
        {
            return REPLAY_ENTRY_HEADER_SIZE;
        }
        const tFrame& f = s_frames[static_cast<size_t>(fFrame)];
        GameReplay_tReplayBall b = {};
        b.vectorPosition = f.ball;
        b.iRolePlayerHolding = -1;
        b.eState = static_cast<int8_t>(f.iBallState);
        b.iGameState = static_cast<int8_t>(f.iGameState);
        b.iBatterState = static_cast<int8_t>(f.iBatterState);
        b.iBatterStateFrame = f.iBatterFrame;
        std::memcpy(pentry + REPLAY_ENTRY_HEADER_SIZE, &b, sizeof b);
        return REPLAY_ENTRY_HEADER_SIZE + static_cast<int32_t>(sizeof b);
    }

    void SetUp() override
    {
        m_buffer.assign(65536, 0);
        Replay_replay = {};
        Replay_InitRecorder(&Replay_replay, m_buffer.data(), static_cast<int32_t>(m_buffer.size()));
        Ball_ballGame.fHitYaw = 0.7f;  // swing sample 11
        for (Bat_Position& b : Bat_apositionSwingRecord)
        {
            b = {{1.0f, 2.0f, 3.0f}, {1.0f, 0.0f, 0.0f}};
        }
    }
    void TearDown() override
    {
        Replay_replay = {};
    }

    void Record()
    {
        Replay_StartRecording(&Replay_replay, Writer, 0);
        for (size_t f = 1; f < s_frames.size(); ++f)
        {
            Replay_Update(&Replay_replay, static_cast<float>(f));
        }
        Replay_StopRecording(&Replay_replay, static_cast<int32_t>(s_frames.size()));
    }

    static Vector3_tVector At(int f)
    {
        return GameReplay_GetRecordedBall(f)->vectorPosition;
    }

    std::vector<int8_t> m_buffer;
};
std::vector<BallPass::tFrame> BallPass::s_frames;

// The pitch (frames 0-9 towards the plate along x) reaches the bat's contact point at the swing
// frame, the batted ball leaves from it and is back on its recorded flight by the end frame.
TEST_F(BallPass, TheHitLocationPassBringsThePitchToTheBatAtContact)
{
    const Vector3_tVector kContact = {1.0f + 2.3f + 0.15f, 2.0f + 0.15f, 3.0f};
    const struct
    {
        const char* what;
        int iPitchStart;  // first PITCH frame
        int iSwingFrame;  // frame at which the batter is in SWING at state frame 11
    } kCases[] = {
        {"contact after the pitch", 2, 8},
        {"contact on the pitch's own frame (a span of nothing weighs 1)", 8, 8},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.what);
        s_frames.clear();
        for (int f = 0; f < 40; ++f)
        {
            tFrame fr = {GAME_STATE_DELIVER, 0, 0, BALL_STATE_INAIR, {60.0f - 5.0f * f, 0, 4}};
            if (f >= c.iPitchStart)
            {
                fr.iGameState = GAME_STATE_PITCH;
            }
            if (f >= 10)
            {
                fr.iGameState = f < 30 ? GAME_STATE_HITINAIR : GAME_STATE_FIELDED;
                fr.ball = {10.0f * (f - 9), 10.0f * (f - 9), 4.0f};
            }
            fr.iBatterState = f >= 4 ? CHAR_STATE_SWING : 0;
            fr.iBatterFrame = f - c.iSwingFrame + 11;
            s_frames.push_back(fr);
        }
        Record();
        const Vector3_tVector before9 = At(9), before30 = At(30), beforeStart = At(c.iPitchStart);
        GameReplay_HitLocationPass();
        const Vector3_tVector contact = At(c.iSwingFrame);
        EXPECT_NEAR(contact.fX, kContact.fX, 1e-4f);
        EXPECT_NEAR(contact.fY, kContact.fY, 1e-4f);
        EXPECT_NEAR(contact.fZ, kContact.fZ, 1e-4f);
        EXPECT_FLOAT_EQ(At(30).fX, before30.fX) << "the end frame keeps its flight";
        if (c.iPitchStart < c.iSwingFrame)
        {
            EXPECT_FLOAT_EQ(At(c.iPitchStart).fX, beforeStart.fX) << "the pitch starts as recorded";
        }
        // Between contact and the end the offset fades out: the hit-in-air frame moved less
        // than the contact frame.
        EXPECT_LT(std::fabs(At(20).fX - s_frames[20].ball.fX), std::fabs(contact.fX - before9.fX));
    }
}

// A flight into a glove: the held frame's ball one frame later is where the flight now ends.
TEST_F(BallPass, TheCatchLocationPassEndsTheFlightWhereTheBallIsHeld)
{
    s_frames.clear();
    for (int f = 0; f < 30; ++f)
    {
        tFrame fr = {
            GAME_STATE_HITINAIR, 0, 0, BALL_STATE_INAIR, {3.0f * f, 3.0f * f, 50.0f + 10.0f * f}};
        if (f >= 20)
        {
            // Caught at frame 20; from the next frame on the ball sits in the glove.
            fr.iBallState = BALL_STATE_HELD;
            fr.ball = f == 20 ? Vector3_tVector{100.0f, 110.0f, 5.0f}
                              : Vector3_tVector{102.0f, 108.0f, 6.0f};
        }
        s_frames.push_back(fr);
    }
    Record();
    const Vector3_tVector start = At(0), catchAt = At(20), after = At(21);
    const Vector3_tVector gap = {after.fX - catchAt.fX, after.fY - catchAt.fY,
                                 after.fZ - catchAt.fZ};
    GameReplay_CatchLocationPass();
    // The segment runs from the contact (the frame before the first one in the air) to the catch.
    EXPECT_FLOAT_EQ(At(0).fX, start.fX);
    EXPECT_NEAR(At(20).fX, catchAt.fX + gap.fX, 1e-3f);
    EXPECT_NEAR(At(20).fY, catchAt.fY + gap.fY, 1e-3f);
    EXPECT_NEAR(At(20).fZ, catchAt.fZ + gap.fZ, 1e-3f);
    EXPECT_NEAR(At(10).fX - s_frames[10].ball.fX, gap.fX * 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(At(21).fX, after.fX) << "after the catch nothing moves";
}

}  // namespace
