/*
 * Times publishing one pitch event to twenty subscribers sharing a handler, whose global sum keeps
 * its work observable.
 */
#include <benchmark/benchmark.h>

#include "src/core/util/Event.h"

namespace
{

int g_sink;

int _Count(Event_structEvent* e)
{
    g_sink += e->anParameter[0];
    return 0;
}

void BM_EventPublishTo20Subscribers(benchmark::State& state)
{
    static Event_tSubscriberData subs[20];
    // EVENT_TYPE_Null ends the list, as Event_Subscribe is given no count.
    const Event_enumType types[] = {EVENT_TYPE_pitch, EVENT_TYPE_hit, EVENT_TYPE_Null};
    Event_Init();
    for (Event_tSubscriberData& s : subs)
    {
        Event_Subscribe(&s, "bench", _Count, types);
    }
    for (auto _ : state)
    {
        Event_Publish(EVENT_TYPE_pitch, 1, 0);
    }
    benchmark::DoNotOptimize(g_sink);
    Event_Init();
}
BENCHMARK(BM_EventPublishTo20Subscribers);

}  // namespace
