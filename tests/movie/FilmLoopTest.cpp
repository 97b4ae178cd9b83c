// Film-loop state machines over tables of our own, on a movie whose clip "HZ_Q5" has four
// frames and the markers "HZ_Q1" (frame 3) and "HZ_Q2" (frame 2).

#include <gtest/gtest.h>

#include "src/movie/FilmLoop.h"
#include "tests/movie/MovieRun.h"

namespace
{

int _iSteps = 0;
FilmLoop_tStateFn _CountingState()
{
    ++_iSteps;
    return {_CountingState};
}

struct FilmLoops : MovieRun
{
    // Loop 0 shows the clip; loop 1 (continuous feed) has no clip in the movie.
    FilmLoop_tInfo aInfo[3] = {{0, 0, 0, 0, dmvsym_HZ_Q5, 0},
                               {1, 1, 0, 0, dmvsym_HZ_Q6, 0},
                               {-1, 0, 0, 0, dmvsym_Null, 0}};
    FilmLoop_tTransition aTrans[6] = {{0, 1, dmvsym_HZ_Q1},  {1, 2, dmvsym_Null},
                                      {2, 0, dmvsym_HZ_Q2},  {1, 0, dmvsym_Null},
                                      {-1, -1, dmvsym_Null}, {-1, -1, dmvsym_Null}};
    DMV_FilmLoopInfo rec = {};
    DMV_structScore* pClip = nullptr;

    void SetUp() override
    {
        MovieRun::SetUp();
        file =
            MovieFile("M", {{3, 1, 1}, {2, 2, 1}}, {"HZ_Q1", "HZ_Q2"},
                      {MvJoin({MvSprite(0, 1), MvPlace(1, 1, "HZ_Q5", 3, 4), MvShow(), MvEnd()}),
                       MvJoin({MvSprite(1, 4), MvShow(), MvShow(), MvShow(), MvShow(), MvEnd()})});
        Start("M");
        ASSERT_EQ(DMV_FindFilmLoopByName(&rec, dmvsym_HZ_Q5), &rec);
        pClip = rec.void_op->pChildScore;
        pClip->iFlags |= DMV_SCORE_FILMLOOP;
        DMV_SetFilmLoopPlayMode(&rec, 0);
        _iSteps = 0;
        FilmLoop_Init({_CountingState}, aInfo, aTrans);
        FilmLoop_Reset(1);
    }
    void TearDown() override
    {
        FilmLoop_Init({nullptr}, nullptr, nullptr);
        MovieRun::TearDown();
    }
    bool Fast() const
    {
        return (pClip->iFlags & DMV_SCORE_FASTDRAW) != 0;
    }
    // The clip's playing has ended.
    void EndClip()
    {
        DMV_SetFilmLoopPlayMode(&rec, 0);
    }
};

TEST_F(FilmLoops, ATransitionPlaysFromItsMarkerThenTwoFullDrawsThenFast)
{
    // Hidden at rest: the clip is put to sleep, and woken by a request for another state.
    EXPECT_EQ(FilmLoop_Process(0, &rec), &rec);
    EXPECT_TRUE(DMV_FilmLoopIsSleeping(&rec));
    EXPECT_TRUE(FilmLoop_IsHidden(0));
    FilmLoop_SendMsg(0, 1);
    EXPECT_FALSE(DMV_FilmLoopIsSleeping(&rec));
    EXPECT_EQ(FilmLoop_GetNextState(0), 1);
    EXPECT_EQ(FilmLoop_GetCurrentState(0), 0);

    pClip->iFlags |= DMV_SCORE_FASTDRAW;
    FilmLoop_Process(0, &rec);
    EXPECT_EQ(FilmLoop_GetCurrentState(0), 1);
    EXPECT_EQ(pClip->nextFrame, 3) << "jumped to the marker's frame";
    EXPECT_TRUE(DMV_FilmLoopIsPlaying(&rec));
    EXPECT_FALSE(Fast());
    EXPECT_FALSE(FilmLoop_IsHidden(0));

    // While it plays nothing counts down, and fast drawing stays off.
    for (int i = 0; i < 3; ++i)
        FilmLoop_Process(0, &rec);
    EXPECT_FALSE(FilmLoop_IsFast(0));
    EndClip();
    FilmLoop_Process(0, &rec);
    EXPECT_FALSE(FilmLoop_IsFast(0));
    EXPECT_FALSE(Fast());
    FilmLoop_Process(0, &rec);
    EXPECT_TRUE(FilmLoop_IsFast(0));
    EXPECT_TRUE(Fast());

    // A redraw gives exactly two more full drawings.
    FilmLoop_Redraw(0);
    EXPECT_FALSE(Fast());
    EXPECT_FALSE(FilmLoop_IsFast(0));
    FilmLoop_Process(0, &rec);
    EXPECT_FALSE(Fast());
    FilmLoop_Process(0, &rec);
    EXPECT_TRUE(Fast());
    EXPECT_EQ(_iSteps, 9) << "the owner's state function runs once per request";
}

TEST_F(FilmLoops, RequestsWithoutARowWaitAndMarkerZeroChangesAtOnce)
{
    FilmLoop_SendMsg(0, 1);
    FilmLoop_Process(0, &rec);
    EndClip();
    FilmLoop_Process(0, &rec);
    FilmLoop_Process(0, &rec);
    ASSERT_TRUE(FilmLoop_IsFast(0));

    // The state it is in: nothing changes.
    FilmLoop_SendMsg(0, 1);
    FilmLoop_Process(0, &rec);
    EXPECT_EQ(FilmLoop_GetCurrentState(0), 1);
    EXPECT_TRUE(FilmLoop_IsFast(0));

    // Marker 0: the state changes at once, the clip does not play or move.
    const int iFrame = pClip->nextFrame;
    FilmLoop_SendMsg(0, 2);
    FilmLoop_Process(0, &rec);
    EXPECT_EQ(FilmLoop_GetCurrentState(0), 2);
    EXPECT_FALSE(DMV_FilmLoopIsPlaying(&rec));
    EXPECT_EQ(pClip->nextFrame, iFrame);
    EXPECT_FALSE(FilmLoop_IsFast(0));

    // No row from 2 to 1: pending, asked again at every request until a row exists.
    FilmLoop_SendMsg(0, 1);
    for (int i = 0; i < 4; ++i)
        FilmLoop_Process(0, &rec);
    EXPECT_EQ(FilmLoop_GetCurrentState(0), 2);
    EXPECT_EQ(FilmLoop_GetNextState(0), 1);
    aTrans[4] = {2, 1, dmvsym_HZ_Q2};
    FilmLoop_Process(0, &rec);
    EXPECT_EQ(FilmLoop_GetCurrentState(0), 1);
    EXPECT_EQ(pClip->nextFrame, 2);
    EXPECT_TRUE(DMV_FilmLoopIsPlaying(&rec));
}

TEST_F(FilmLoops, AContinuousFeedGoesBackToHiddenAndResetsForgetOrKeepTheRequest)
{
    DMV_FilmLoopInfo other = {};  // loop 1's clip is not in the movie: a record of its own
    FilmLoop_SendMsg(1, 1);
    FilmLoop_Process(1, &other);
    EXPECT_EQ(FilmLoop_GetCurrentState(1), 1);
    FilmLoop_Process(1, &other);
    EXPECT_EQ(FilmLoop_GetNextState(1), 0) << "at rest in 1 it asks for 0 by itself";
    FilmLoop_Process(1, &other);
    FilmLoop_Process(1, &other);
    FilmLoop_Process(1, &other);
    EXPECT_EQ(FilmLoop_GetCurrentState(1), 0);
    EXPECT_TRUE(FilmLoop_IsHidden(1));

    for (const auto& [bFull, iNextAfter] : {std::pair{0, 2}, std::pair{1, 0}})
    {
        FilmLoop_SendMsg(0, 1);
        FilmLoop_Process(0, &rec);
        FilmLoop_SendMsg(0, 2);
        FilmLoop_Reset(bFull);
        EXPECT_EQ(FilmLoop_GetCurrentState(0), 0) << bFull;
        EXPECT_EQ(FilmLoop_GetNextState(0), iNextAfter) << bFull;
        EXPECT_TRUE(FilmLoop_IsFast(0)) << bFull;
        FilmLoop_Reset(1);
        EndClip();
    }
}

TEST_F(FilmLoops, IndexesOutsideTheTableOrNoTableAreHidden)
{
    for (int i : {-1, 2, 99})
    {
        FilmLoop_SendMsg(i, 1);
        FilmLoop_Redraw(i);
        EXPECT_EQ(FilmLoop_Process(i, &rec), &rec) << i;
        EXPECT_TRUE(FilmLoop_IsHidden(i)) << i;
        EXPECT_TRUE(FilmLoop_IsFast(i)) << i;
        EXPECT_EQ(FilmLoop_GetCurrentState(i), 0) << i;
        EXPECT_EQ(FilmLoop_GetNextState(i), 0) << i;
    }
    FilmLoop_Init({nullptr}, nullptr, nullptr);
    FilmLoop_SendMsg(0, 1);
    FilmLoop_Reset(1);
    EXPECT_EQ(FilmLoop_Process(0, &rec), &rec);
    EXPECT_TRUE(FilmLoop_IsHidden(0));
    EXPECT_EQ(FilmLoop_GetNextState(0), 0);
    EXPECT_FALSE(DMV_FilmLoopIsPlaying(&rec));
}

}  // namespace
