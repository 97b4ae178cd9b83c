#pragma once
// A minimal game for the game's tests: settings, options, the sample disc's animations, the event
// bus with a recorder, and helpers to run frames and set the score.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "src/core/util/Event.h"
#include "src/game/Game.h"
#include "tests/anim/AnimSampleKit.h"

struct GameTestKit_tEvent
{
    int iType;
    int32_t i1, i2;
    int iFrame;  // Game_game.iGameFrame when it was published
    bool operator==(const GameTestKit_tEvent& o) const
    {
        return iType == o.iType && i1 == o.i1 && i2 == o.i2;
    }
};

class GameTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs n game frames with the fixed step.
    void Frames(int n);
    // Runs frames until the state is eState (at most iLimit); false if it never came.
    bool RunUntilState(Game_enumState eState, int iLimit = 200);
    // Sets a side's runs in the box score's line score (inning 1).
    static void SetRuns(GEvt_tSide eSide, int iRuns);
    // Events of one type recorded so far.
    std::vector<GameTestKit_tEvent> Of(Event_enumType eType) const;

    // The sample league's clubs the kit's game is played between.
    static constexpr int kVisitingClub = 4;
    static constexpr int kHomeClub = 17;

    Game_tSettings m_settings{};
    Game_tOptions m_options{};
    // The sample disc's animations, unless the test set up the game's animation memory itself.
    std::unique_ptr<AnimTest_SampleGame> m_pSampleAnims;

public:
    // Every event published since SetUp, in order.
    static std::vector<GameTestKit_tEvent> s_events;
};
