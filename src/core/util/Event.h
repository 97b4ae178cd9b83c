#pragma once
// The synchronous game-event bus. A publisher's call returns after every interested subscriber
// has run, in subscription order. Subscribers own their records (usually a static of their
// module) and hand them to the bus; Event_Init drops them all. Main thread only: never publish
// from an interrupt handler or a disc callback.

#include <cstdint>

#include "src/core/util/EventTypes.h"
#include "src/core/util/Link.h"

// One event as a subscriber sees it. Each subscriber gets a fresh copy: changing it affects
// nobody else.
struct Event_structEvent
{
    Event_enumType nID;
    int32_t anParameter[2];
};

// Answer ignored by the bus.
using Event_tCallback = int (*)(Event_structEvent* event);

// A subscriber record. Must not be subscribed twice without an unsubscribe or Event_Init
// between: it has one set of links.
struct Event_tSubscriberData
{
    char aName[32];  // for diagnostics, always zero-terminated
    Event_tCallback pCallbackFunc;
    uint32_t eventSubFlags[4];  // type t is bit (t % 32) of word t / 32
    _Link_s linkData;
};

// Empties the bus. Subscriber records are left as they are; modules subscribe again. A
// publish under way when the bus is emptied delivers to nobody else.
void Event_Init();

// With a type list (zero-terminated): names the record, stores the callback, sets the mask to
// exactly the listed types and appends the record at the tail. With a null list: unsubscribes
// the record if it is subscribed (an absent record is no error). A callback may subscribe or
// unsubscribe any record, itself included, during delivery.
void Event_Subscribe(Event_tSubscriberData* record, const char* name, Event_tCallback callback,
                     const Event_enumType* types);

// Delivers {type, parameter1, parameter2} to every subscriber whose mask has the type, in
// subscription order; records appended during delivery are reached by this same walk. A
// callback may publish: the nested event is delivered completely before this walk resumes.
void Event_Publish(Event_enumType type, int32_t parameter1, int32_t parameter2);
