#pragma once
// The names game-event scripts give the events the box score reads: the event type without its
// EVENT_TYPE_ prefix ("pitch", "baseOnBalls", ...). Scripts are written by the computer game's
// --events option and read by the box-score tools.

#include "src/core/util/EventTypes.h"

// The name of a scripted event type; null for a type scripts do not carry.
const char* Event_ScriptName(Event_enumType eType);
// The type of a script name; EVENT_TYPE_Null when unknown.
Event_enumType Event_ScriptType(const char* pszName);
// The scripted types in a zero-terminated list, as Event_Subscribe takes it.
const Event_enumType* Event_ScriptTypes();
