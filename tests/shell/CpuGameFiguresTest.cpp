// The scout's pitch figures: a swing is announced as it starts, so one the batter holds back
// (a check swing) must not count as a swing or a whiff when the pitch is over.
#include "src/shell/CpuGameFigures.h"

#include <gtest/gtest.h>

#include "src/core/util/Event.h"
#include "src/core/util/EventTypes.h"
#include "src/game/Batter.h"
#include "src/game/Player.h"

namespace
{

struct Case
{
    const char* name;
    bool bHeldBack;          // the batter's swing flag is cleared before the pitch ends
    Event_enumType eresult;  // how the pitch ends
    int iSwings, iWhiffs;
};

TEST(CpuGameFigures, ACheckedSwingIsNeitherASwingNorAWhiff)
{
    const Case acases[] = {
        {"a swing and a miss", false, EVENT_TYPE_strike, 1, 1},
        {"a swing put in play", false, EVENT_TYPE_hit, 1, 0},
        {"a checked swing called a ball", true, EVENT_TYPE_ball, 0, 0},
        {"a checked swing called a strike", true, EVENT_TYPE_strike, 0, 0},
    };
    Event_Init();
    for (const Case& c : acases)
    {
        SCOPED_TRACE(c.name);
        Batter_tBatter batter = {};
        Player_tPlayer player = {};
        player.pbatter = &batter;
        Player_applayer[PLAYER_ROLE_BATTER] = &player;
        CpuGameFigures_Start();
        Event_Publish(EVENT_TYPE_pitch, 0, 0);
        batter.boolSwung = 1;
        Event_Publish(EVENT_TYPE_swing, 1, 0);
        if (c.bHeldBack)
        {
            batter.boolSwung = 0;
        }
        Event_Publish(c.eresult, 0, 0);
        const CpuGame_tFigures& f = CpuGameFigures_Get();
        EXPECT_EQ(f.iPitches, 1);
        EXPECT_EQ(f.iSwings, c.iSwings);
        EXPECT_EQ(f.iWhiffs, c.iWhiffs);
        CpuGameFigures_Finish(false);
        Player_applayer[PLAYER_ROLE_BATTER] = nullptr;
    }
}

}  // namespace
