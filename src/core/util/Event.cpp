#include "src/core/util/Event.h"

#include <cassert>
#include <cstddef>
#include <cstring>

namespace
{

// One delivery walk in progress. Walks nest when callbacks publish; the innermost is on top.
struct _Event_tWalk
{
    Event_tSubscriberData* pCurrent;  // the subscriber being called
    Event_tSubscriberData* pNext;     // where to go on when pCurrent left the bus meanwhile
    bool bCurrentRemoved;
    _Event_tWalk* pOuter;
};

// Cleared by Event_Init; a zeroed root before the first Event_Init is an empty list too.
_Link_ListRoot _Event_root = {
    nullptr, nullptr, static_cast<int16_t>(offsetof(Event_tSubscriberData, linkData)), 0, nullptr};
_Event_tWalk* _Event_pWalks = nullptr;

Event_tSubscriberData* _Event_Next(Event_tSubscriberData* record)
{
    return static_cast<Event_tSubscriberData*>(Link_GetNext(&_Event_root, record));
}

bool _Event_IsSubscribed(const Event_tSubscriberData* record)
{
    for (void* r = Link_GetHead(&_Event_root); r; r = Link_GetNext(&_Event_root, r))
    {
        if (r == record)
        {
            return true;
        }
    }
    return false;
}

// Keeps every walk under way pointed at a live record when record leaves the bus: a walk
// standing on it goes on with its successor, and so does one that was to go on with it.
void _Event_Unlink(Event_tSubscriberData* record)
{
    Event_tSubscriberData* successor = _Event_Next(record);
    for (_Event_tWalk* w = _Event_pWalks; w; w = w->pOuter)
    {
        if (!w->bCurrentRemoved && w->pCurrent == record)
        {
            w->bCurrentRemoved = true;
            w->pNext = successor;
        }
        else if (w->bCurrentRemoved && w->pNext == record)
        {
            w->pNext = successor;
        }
    }
    Link_Remove(&_Event_root, record);
}

}  // namespace

void Event_Init()
{
    Link_InitRoot(&_Event_root, offsetof(Event_tSubscriberData, linkData));
    for (_Event_tWalk* w = _Event_pWalks; w; w = w->pOuter)
    {
        w->bCurrentRemoved = true;
        w->pNext = nullptr;
    }
}

void Event_Subscribe(Event_tSubscriberData* record, const char* name, Event_tCallback callback,
                     const Event_enumType* types)
{
    assert(record);
    if (!types)
    {
        if (_Event_IsSubscribed(record))
        {
            _Event_Unlink(record);
        }
        return;
    }
    assert(!_Event_IsSubscribed(record) && "subscriber record subscribed twice");
    std::memset(record->aName, 0, sizeof record->aName);
    if (name)
    {
        std::strncpy(record->aName, name, sizeof record->aName - 1);
    }
    record->pCallbackFunc = callback;
    std::memset(record->eventSubFlags, 0, sizeof record->eventSubFlags);
    for (const Event_enumType* t = types; *t != EVENT_TYPE_Null; ++t)
    {
        assert(*t < 128);
        record->eventSubFlags[*t / 32] |= 1u << (*t % 32);
    }
    Link_AddToTail(&_Event_root, record);
}

void Event_Publish(Event_enumType type, int32_t parameter1, int32_t parameter2)
{
    assert(type < 128);
    const unsigned word = type / 32;
    const uint32_t bit = 1u << (type % 32);

    _Event_tWalk walk = {};
    walk.pOuter = _Event_pWalks;
    _Event_pWalks = &walk;
    walk.pCurrent = static_cast<Event_tSubscriberData*>(Link_GetHead(&_Event_root));
    while (walk.pCurrent)
    {
        walk.bCurrentRemoved = false;
        if (walk.pCurrent->eventSubFlags[word] & bit)
        {
            Event_structEvent event = {type, {parameter1, parameter2}};
            if (walk.pCurrent->pCallbackFunc)
            {
                walk.pCurrent->pCallbackFunc(&event);
            }
        }
        // Taken after the callback, so records it appended at the tail are reached too.
        walk.pCurrent = walk.bCurrentRemoved ? walk.pNext : _Event_Next(walk.pCurrent);
    }
    _Event_pWalks = walk.pOuter;
}
