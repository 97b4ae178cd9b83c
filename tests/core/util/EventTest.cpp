/*
 * Checks the event bus by letting plain callback functions write what they receive into one shared
 * log, so a whole run of deliveries can be compared as a list of strings. Tests subscribe static
 * records, publish, then compare the log. A replaceable action lets a callback change the
 * subscriber list or publish again while a delivery is still under way. The fixture empties the
 * bus and clears the log and the action, since these globals outlive a single test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "src/core/util/Event.h"

namespace
{

// Each fake subscriber logs "<name>:<type>:<p1>" and may run an action during delivery.
struct Log
{
    std::vector<std::string> lines;
};
Log g_log;

// The bus works on these records through pointers, so they must outlive every subscription; tests
// also read the stored name and mask back from them.
Event_tSubscriberData g_subs[5];
std::function<void(int, Event_structEvent*)> g_action;
int g_resubscribes;

// The template number gives each subscriber its own function, which is how a log line tells who
// was called.
template <int N>
int Callback(Event_structEvent* e)
{
    // Logged before the action runs, so the line keeps the values as they arrived even if the
    // action then overwrites them.
    g_log.lines.push_back(std::to_string(N) + ":" + std::to_string(e->nID) + ":" +
                          std::to_string(e->anParameter[0]));
    if (g_action)
    {
        g_action(N, e);
    }
    return 0;
}

const Event_enumType kPitchAndHit[] = {EVENT_TYPE_pitch, EVENT_TYPE_hit, EVENT_TYPE_Null};
const Event_enumType kPitch[] = {EVENT_TYPE_pitch, EVENT_TYPE_Null};
const Event_enumType kHitOnly[] = {EVENT_TYPE_hit, EVENT_TYPE_Null};
const Event_enumType kHigh[] = {EVENT_TYPE_SpecialFrames_XFERBALL, EVENT_TYPE_Null};

class EventTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Event_Init();
        g_log.lines.clear();
        g_action = nullptr;
    }
    void TearDown() override
    {
        g_action = nullptr;
        // Drops the subscriptions so that none of these records is still on the bus when the next
        // test starts.
        Event_Init();
    }
};

TEST_F(EventTest, DeliversInSubscriptionOrderByMask)
{
    Event_Subscribe(&g_subs[0], "box score", Callback<0>, kPitchAndHit);
    Event_Subscribe(&g_subs[1], "audio", Callback<1>, kHitOnly);
    Event_Subscribe(&g_subs[2], "hud", Callback<2>, kPitch);
    Event_Subscribe(&g_subs[3], "emitters", Callback<3>, kHigh);
    Event_Publish(EVENT_TYPE_pitch, 7, 88);
    Event_Publish(EVENT_TYPE_SpecialFrames_XFERBALL, 1, 0);
    Event_Publish(EVENT_TYPE_catch, 1, 0);  // nobody listens
    // Pitch is type 23 and reaches 0 and 2 in the order they joined; type 113 reaches 3 alone.
    // Only the first parameter is logged, so 88 does not appear.
    EXPECT_EQ(g_log.lines, (std::vector<std::string>{"0:23:7", "2:23:7", "3:113:1"}));
    EXPECT_STREQ(g_subs[1].aName, "audio");
    // Type 113 falls in mask word 113 / 32 = 3, at bit 113 % 32 = 17, so this covers a word beyond
    // the first.
    EXPECT_EQ(g_subs[3].eventSubFlags[3], 1u << (113 % 32));
}

TEST_F(EventTest, EachSubscriberGetsAFreshRecord)
{
    Event_Subscribe(&g_subs[0], "a", Callback<0>, kPitch);
    Event_Subscribe(&g_subs[1], "b", Callback<1>, kPitch);
    // Subscriber 0 overwrites its parameter with 99; subscriber 1 still logging 5 shows that the
    // change was not passed on.
    g_action = [](int, Event_structEvent* e) { e->anParameter[0] = 99; };
    Event_Publish(EVENT_TYPE_pitch, 5, 0);
    EXPECT_EQ(g_log.lines, (std::vector<std::string>{"0:23:5", "1:23:5"}));
}

TEST_F(EventTest, ChangesDuringDelivery)
{
    struct Case
    {
        const char* what;
        std::function<void(int, Event_structEvent*)> action;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"self-unsubscribe",
         [](int n, Event_structEvent*)
         {
             if (n == 1)
                 Event_Subscribe(&g_subs[1], nullptr, nullptr, nullptr);
         },
         {"0:23:0", "1:23:0", "2:23:0", "0:23:0", "2:23:0"}},
        {"unsubscribe the next one",
         [](int n, Event_structEvent*)
         {
             if (n == 1)
                 Event_Subscribe(&g_subs[2], nullptr, nullptr, nullptr);
         },
         {"0:23:0", "1:23:0", "0:23:0", "1:23:0"}},
        {"self and next unsubscribe",
         [](int n, Event_structEvent*)
         {
             if (n == 0)
             {
                 // The current record and its successor both leave, so a next pointer fetched
                 // before the callback would be stale; delivery must go from 0 straight to 2.
                 Event_Subscribe(&g_subs[0], nullptr, nullptr, nullptr);
                 Event_Subscribe(&g_subs[1], nullptr, nullptr, nullptr);
             }
         },
         {"0:23:0", "2:23:0", "2:23:0"}},
        {"self re-subscribe moves to the tail",
         [](int n, Event_structEvent*)
         {
             // The record rejoins at the tail and is reached again in the same publish, giving 0,
             // 1, 2, 0. The counter limits this to once, as every further visit would queue
             // another. The second publish then runs 1, 2, 0.
             if (n == 0 && g_resubscribes++ == 0)
             {
                 Event_Subscribe(&g_subs[0], nullptr, nullptr, nullptr);
                 Event_Subscribe(&g_subs[0], "a", Callback<0>, kPitch);
             }
         },
         {"0:23:0", "1:23:0", "2:23:0", "0:23:0", "1:23:0", "2:23:0", "0:23:0"}},
        {"subscribe a newcomer during delivery",
         [](int n, Event_structEvent*)
         {
             if (n == 2)
                 Event_Subscribe(&g_subs[3], "late", Callback<3>, kPitch);
             // Leaves again, so the second publish starts from the same three subscribers and logs
             // the same four lines.
             if (n == 3)
                 Event_Subscribe(&g_subs[3], nullptr, nullptr, nullptr);
         },
         {"0:23:0", "1:23:0", "2:23:0", "3:23:0", "0:23:0", "1:23:0", "2:23:0", "3:23:0"}},
        {"nested publish runs to completion first",
         [](int n, Event_structEvent* e)
         {
             // The type check matters because the nested hit also comes back to 0, which would
             // otherwise publish without end.
             if (n == 0 && e->nID == EVENT_TYPE_pitch)
                 Event_Publish(EVENT_TYPE_hit, 4, 0);
         },
         {"0:23:0", "0:27:4", "2:27:4", "1:23:0", "2:23:0", "0:23:0", "0:27:4", "2:27:4", "1:23:0",
          "2:23:0"}},
        {"unsubscribe inside a nested publish",
         [](int n, Event_structEvent* e)
         {
             if (n == 0 && e->nID == EVENT_TYPE_pitch)
                 Event_Publish(EVENT_TYPE_hit, 4, 0);
             if (n == 2 && e->nID == EVENT_TYPE_hit)
             {
                 // Removes 1, which the outer pitch would visit next, and 2, which the inner hit
                 // is visiting now. Both deliveries must then end, leaving only 0 for the second
                 // publish.
                 Event_Subscribe(&g_subs[1], nullptr, nullptr, nullptr);
                 Event_Subscribe(&g_subs[2], nullptr, nullptr, nullptr);
             }
         },
         {"0:23:0", "0:27:4", "2:27:4", "0:23:0", "0:27:4"}},
        {"bus emptied during delivery",
         [](int n, Event_structEvent*)
         {
             if (n == 1)
                 Event_Init();
         },
         {"0:23:0", "1:23:0"}},
    };
    const Event_enumType kPitchHit[] = {EVENT_TYPE_pitch, EVENT_TYPE_hit, EVENT_TYPE_Null};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Event_Init();
        g_log.lines.clear();
        g_action = nullptr;
        Event_Subscribe(&g_subs[0], "a", Callback<0>, kPitchHit);
        Event_Subscribe(&g_subs[1], "b", Callback<1>, kPitch);
        Event_Subscribe(&g_subs[2], "c", Callback<2>, kPitchHit);
        g_action = c.action;
        g_resubscribes = 0;
        // The first publish shows the effect on the delivery under way, the second shows the list
        // it left behind.
        Event_Publish(EVENT_TYPE_pitch, 0, 0);
        Event_Publish(EVENT_TYPE_pitch, 0, 0);
        EXPECT_EQ(g_log.lines, c.expected);
    }
}

TEST_F(EventTest, InitAndUnsubscribeAbsent)
{
    Event_Subscribe(&g_subs[0], "a", Callback<0>, kPitch);
    Event_Subscribe(&g_subs[1], nullptr, nullptr, nullptr);  // never subscribed: no error
    Event_Init();
    Event_Publish(EVENT_TYPE_pitch, 0, 0);
    EXPECT_TRUE(g_log.lines.empty());
    // After Event_Init the same record may subscribe again, with a new mask.
    Event_Subscribe(&g_subs[0], "a name longer than thirty-one characters", Callback<0>, kHitOnly);
    EXPECT_EQ(std::string(g_subs[0].aName).size(), 31u);
    Event_Publish(EVENT_TYPE_pitch, 0, 0);
    Event_Publish(EVENT_TYPE_hit, 2, 0);
    EXPECT_EQ(g_log.lines, (std::vector<std::string>{"0:27:2"}));
}

}  // namespace
