// The delayed-event list, the "Game Event" subscriber, touch-of-base publishing and strike cells.

#include "src/game/GameEvent.h"
#include "src/shell/Lineup.h"
#include "tests/game/GameTestKit.h"
#include "src/anim/Char.h"
#include "src/core/math/Vector.h"
#include "src/core/util/EventTypes.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/CollBat.h"
#include "src/game/CollPlayfield.h"
#include "src/game/GEvt.h"
#include "src/game/Pitcher.h"
#include "src/game/Player.h"
#include "src/game/Team.h"

namespace
{
using EventTest = GameTest;

TEST_F(EventTest, EveryPendingEntryCountsDownOncePerUpdateInOrder)
{
    GameEvent_PublishDelayedEvent(1, EVENT_TYPE_land, 1, 0);
    GameEvent_PublishDelayedEvent(2, EVENT_TYPE_hit, 2, 0);  // moves up when the first goes
    GameEvent_PublishDelayedEvent(1, EVENT_TYPE_catch, 3, 0);
    GameEvent_UpdateEventPublisher();
    ASSERT_EQ(s_events.size(), 2u);
    EXPECT_EQ(s_events[0].iType, EVENT_TYPE_land);
    EXPECT_EQ(s_events[1].iType, EVENT_TYPE_catch);
    const GameEvent_tDelayedEventList* plist = GameEvent_GetDelayedEventList();
    ASSERT_EQ(plist->iCount, 1);
    EXPECT_EQ(plist->aEvents[0].iFrames, 1);  // counted down although it moved up
    GameEvent_UpdateEventPublisher();
    ASSERT_EQ(s_events.size(), 3u);
    EXPECT_EQ(s_events[2], (GameTestKit_tEvent{EVENT_TYPE_hit, 2, 0, 0}));
    EXPECT_EQ(plist->iCount, 0);
}

TEST_F(EventTest, AnEleventhEntryNeitherOverrunsTheListNorLosesAnEvent)
{
    for (int i = 0; i < GAMEEVENT_DELAYED_MAX; ++i)
    {
        GameEvent_PublishDelayedEvent(5 + i, EVENT_TYPE_AudiotouchBase, i, 0);
    }
    // The hit event arrives with the list full: the entry due soonest goes out at once.
    GameEvent_PublishDelayedEvent(2, EVENT_TYPE_hit, 6, 9);
    const GameEvent_tDelayedEventList* plist = GameEvent_GetDelayedEventList();
    EXPECT_EQ(plist->iCount, GAMEEVENT_DELAYED_MAX);
    ASSERT_EQ(s_events.size(), 1u);
    EXPECT_EQ(s_events[0], (GameTestKit_tEvent{EVENT_TYPE_AudiotouchBase, 0, 0, 0}));
    for (int i = 0; i < 20; ++i)
    {
        GameEvent_UpdateEventPublisher();
    }
    EXPECT_EQ(plist->iCount, 0);
    ASSERT_EQ(s_events.size(), static_cast<size_t>(GAMEEVENT_DELAYED_MAX + 1));
    EXPECT_EQ(Of(EVENT_TYPE_hit).size(), 1u);
    EXPECT_EQ(Of(EVENT_TYPE_AudiotouchBase).size(), static_cast<size_t>(GAMEEVENT_DELAYED_MAX));
}

TEST_F(EventTest, TouchOfABaseIsPublishedNowAndForTheAudioThreeFramesLater)
{
    ASSERT_TRUE(RunUntilState(GAME_STATE_SIGNALS, 20));  // the first batter is up
    Player_tPlayer* prunner = Player_applayer[PLAYER_ROLE_BATTER];
    s_events.clear();
    GameEvent_PublishTouchBase(prunner, BASE_DUGOUT);
    EXPECT_TRUE(s_events.empty());
    GameEvent_PublishTouchBase(prunner, BASE_SECOND);
    ASSERT_EQ(Of(EVENT_TYPE_touchBase).size(), 1u);
    EXPECT_EQ(Of(EVENT_TYPE_touchBase)[0],
              (GameTestKit_tEvent{EVENT_TYPE_touchBase, prunner->iPosition, 2, 0}));
    for (int i = 0; i < 2; ++i)
    {
        GameEvent_UpdateEventPublisher();
        EXPECT_TRUE(Of(EVENT_TYPE_AudiotouchBase).empty());
    }
    GameEvent_UpdateEventPublisher();
    ASSERT_EQ(Of(EVENT_TYPE_AudiotouchBase).size(), 1u);
    EXPECT_EQ(Of(EVENT_TYPE_AudiotouchBase)[0].i2, GEvt_k2ndBase);
}

TEST_F(EventTest, SubstitutionsAndSwapsGoToTheSideNamedByTheLowByte)
{
    // Home: a bench player takes over at third base on the lineup card; its event is answered.
    Player_tPlayer* pbench = Team_GetPositionPlayer(Team_pteamHome, 0);
    Player_tPlayer* pthird = Team_GetPositionPlayer(Team_pteamHome, 5);
    ASSERT_NE(pbench, nullptr);
    Lineup_SubstitutePlayer(GEvt_HomeTeam, 5, pbench->pstats);
    EXPECT_EQ(Team_GetPositionPlayer(Team_pteamHome, 5), pbench);
    EXPECT_EQ(pthird->iPosition, 0);
    // The same event again, with high bytes set: the side and the position are the low bytes.
    Event_Publish(EVENT_TYPE_substitution, 0x101, 0x205);
    EXPECT_EQ(Team_GetPositionPlayer(Team_pteamHome, 5), pbench);
    // Away: first base and second base trade positions.
    Player_tPlayer* pfirst = Team_GetPositionPlayer(Team_pteamAway, 3);
    Player_tPlayer* psecond = Team_GetPositionPlayer(Team_pteamAway, 4);
    Event_Publish(EVENT_TYPE_swap1, 0, 3);
    Event_Publish(EVENT_TYPE_swap2, 0x200, 4);  // low byte 0: away
    EXPECT_EQ(pfirst->iPosition, 4);
    EXPECT_EQ(psecond->iPosition, 3);
    Event_structEvent other{EVENT_TYPE_hit, {0, 0}};
    EXPECT_EQ(GameEvent_Callback(&other), 0);
}

TEST_F(EventTest, StrikeCellsAreTheInnerThreeByThree)
{
    for (int c = 0; c < GEvt_kPitchLocCnt; ++c)
    {
        const int r = c / 5, col = c % 5;
        const bool bStrike = r >= 1 && r <= 3 && col >= 1 && col <= 3;
        EXPECT_EQ(GameEvent_PitchLocIsAStrike(static_cast<GEvt_enumPitchLocation>(c)),
                  bStrike ? 1 : 0)
            << c;
    }
}
}  // namespace
