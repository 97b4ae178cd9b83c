/*
 * Carries out substitutions and swaps announced on the event bus, and keeps a short list of events
 * to be published some frames later. GameEvent_Init empties the list and subscribes the callback.
 * After that, other code adds entries with a frame count, and GameEvent_UpdateEventPublisher, run
 * once per game step, counts them down and sends those that are due.
 */
#include "src/game/GameEvent.h"

#include "src/render/DynamicObjects.h"
#include "src/render/RenderGame.h"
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
Event_tSubscriberData _subscriberdata;
GameEvent_tDelayedEventList _DelayedEventList;

// EVENT_TYPE_Null ends the list; Event_Subscribe is given no count, so it must stay last.
const Event_enumType _aeSubscribed[] = {EVENT_TYPE_substitution, EVENT_TYPE_swap1, EVENT_TYPE_swap2,
                                        EVENT_TYPE_Null};

// Only the low byte is compared, and any value other than GEvt_HomeTeam selects the away team.
Team_tTeam* _TeamOf(int32_t i1)
{
    return (i1 & 0xFF) == GEvt_HomeTeam ? Team_pteamHome : Team_pteamAway;
}

// Shifts the later entries down one place instead of moving the last one into the gap, which keeps
// the order of adding. The index must be a used one, because the count drops in any case.
void _Remove(int i)
{
    for (int j = i; j + 1 < _DelayedEventList.iCount; ++j)
    {
        _DelayedEventList.aEvents[j] = _DelayedEventList.aEvents[j + 1];
    }
    --_DelayedEventList.iCount;
}
}  // namespace

void GameEvent_Init()
{
    DO_InitSystem();
    BGEmitter_InitSystem();
    PMEmitter_InitSystem();
    _DelayedEventList = GameEvent_tDelayedEventList{};
    Event_Subscribe(&_subscriberdata, "Game Event", GameEvent_Callback, _aeSubscribed);
}

int GameEvent_Callback(Event_structEvent* pevent)
{
    const GEvt_tPlayerID iPlayer = static_cast<GEvt_tPlayerID>(pevent->anParameter[1] & 0xFF);
    switch (pevent->nID)
    {
    case EVENT_TYPE_substitution:
        Team_Substitute(_TeamOf(pevent->anParameter[0]), iPlayer);
        return 1;
    case EVENT_TYPE_swap1:
    case EVENT_TYPE_swap2:
        Team_SwapPlayers(pevent->nID, _TeamOf(pevent->anParameter[0]), iPlayer);
        return 1;
    default: return 0;
    }
}

void GameEvent_PublishDelayedEvent(int iFrames, int eType, int i1, int i2)
{
    if (_DelayedEventList.iCount >= GAMEEVENT_DELAYED_MAX)
    {
        // Full: the entry due soonest (the earliest added among equals) goes out now.
        int iSoonest = 0;
        for (int i = 1; i < _DelayedEventList.iCount; ++i)
        {
            // The strict comparison keeps the first of equals: with counts 4, 2, 2 the entry at
            // index 1 is chosen.
            if (_DelayedEventList.aEvents[i].iFrames < _DelayedEventList.aEvents[iSoonest].iFrames)
            {
                iSoonest = i;
            }
        }
        const GameEvent_tDelayedEvent due = _DelayedEventList.aEvents[iSoonest];
        _Remove(iSoonest);
        Event_Publish(static_cast<Event_enumType>(due.eType), due.i1, due.i2);
    }
    _DelayedEventList.aEvents[_DelayedEventList.iCount++] = {iFrames, static_cast<uint32_t>(eType),
                                                             i1, i2};
}

void GameEvent_UpdateEventPublisher()
{
    int iPending = _DelayedEventList.iCount;
    // All entries age in a pass of their own before any is published, so what a subscriber does
    // cannot make an entry miss its count or lose two.
    for (int i = 0; i < iPending; ++i)
    {
        --_DelayedEventList.aEvents[i].iFrames;
    }
    // A subscriber may add entries while these are published; they wait for the next update.
    int i = 0;
    // The second test keeps the index inside the list should its count fall below iPending during
    // a publish.
    while (i < iPending && i < _DelayedEventList.iCount)
    {
        if (_DelayedEventList.aEvents[i].iFrames <= 0)
        {
            // Copied because _Remove moves the next entry into this slot, which is also why i does
            // not advance. Counts 1, 1, 5 become 0, 0, 4: two events go out from index 0, and the
            // third entry stays with 4.
            const GameEvent_tDelayedEvent due = _DelayedEventList.aEvents[i];
            _Remove(i);
            --iPending;
            Event_Publish(static_cast<Event_enumType>(due.eType), due.i1, due.i2);
        }
        else
        {
            ++i;
        }
    }
}

void GameEvent_PublishTouchBase(Player_tPlayer* pplayer, Base_enumBase eBase)
{
    if (eBase == BASE_DUGOUT)
    {
        return;
    }
    const int32_t iBase = Base_BaseToGameEventBase(eBase);
    Event_Publish(EVENT_TYPE_touchBase, pplayer->iPosition, iBase);
    // Queued before the updater runs in a step, the count goes 2, 1, 0, so the audio event leaves
    // in the third update, counting that step's own.
    GameEvent_PublishDelayedEvent(3, EVENT_TYPE_AudiotouchBase, pplayer->iPosition, iBase);
}

int GameEvent_PitchLocIsAStrike(GEvt_enumPitchLocation eLocation)
{
    switch (eLocation)
    {
    // Going by the numbers in the names, with five cells to a row, 7 to 9 are the middle of the
    // second row, and adding 5 gives 12 to 14, then 17 to 19.
    case GEvt_kPitchLoc7S:
    case GEvt_kPitchLoc8S:
    case GEvt_kPitchLoc9S:
    case GEvt_kPitchLoc12S:
    case GEvt_kPitchLoc13S:
    case GEvt_kPitchLoc14S:
    case GEvt_kPitchLoc17S:
    case GEvt_kPitchLoc18S:
    case GEvt_kPitchLoc19S: return 1;
    default: return 0;
    }
}

const GameEvent_tDelayedEventList* GameEvent_GetDelayedEventList()
{
    // Points at the live list, so later additions and removals show through it.
    return &_DelayedEventList;
}
