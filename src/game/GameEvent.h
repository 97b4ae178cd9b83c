#pragma once
// The game's own subscriber "Game Event" (substitutions and swaps published by the substitution
// screens), the list of events published a number of frames later, and touch-of-base publishing.

#include <cstdint>

#include "src/core/util/Event.h"
#include "src/game/Base.h"
#include "src/game/GEvt.h"

struct Player_tPlayer;

constexpr int GAMEEVENT_DELAYED_MAX = 10;

// One pending event; entries keep the order they were added in.
struct GameEvent_tDelayedEvent
{
    int32_t iFrames;  // frame updates left
    uint32_t eType;   // Event_enumType
    int32_t i1, i2;
};

struct GameEvent_tDelayedEventList
{
    GameEvent_tDelayedEvent aEvents[GAMEEVENT_DELAYED_MAX];
    int32_t iCount;
};

// Starts the dynamic-object and dust-emitter systems, empties the delayed list and subscribes
// "Game Event". Called after the bus has been cleared at game initialisation.
void GameEvent_Init();

// Substitution and swaps: applied to the side named by i1's low byte (1 home), for the player
// in i2's low byte. 1 for those types, else 0.
int GameEvent_Callback(Event_structEvent* pevent);

// Publishes the event iFrames frame updates from now (0 or less: the next one). With all ten
// entries pending, the one closest to falling due is published at once to make room, so no
// event is ever lost.
void GameEvent_PublishDelayedEvent(int iFrames, int eType, int i1, int i2);

// Once per frame: every pending entry counts down once; those at 0 or less are published in
// the order added and removed.
void GameEvent_UpdateEventPublisher();

// A runner touched a base: touchBase at once and the audio's touch three frames later
// (nothing for the dugout).
void GameEvent_PublishTouchBase(Player_tPlayer* pplayer, Base_enumBase eBase);

// 1 for the inner 3 x 3 cells of the 5 x 5 grid, else 0.
int GameEvent_PitchLocIsAStrike(GEvt_enumPitchLocation eLocation);

// The pending list, for tests and the in-game save.
const GameEvent_tDelayedEventList* GameEvent_GetDelayedEventList();
