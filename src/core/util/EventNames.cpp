// The names of the scripted game events.

#include "src/core/util/EventNames.h"

#include <cstring>

namespace
{
// One table row: a script name and its event type.
struct _tName
{
    const char* psz;
    Event_enumType e;
};

// Both lookups search this table and Event_ScriptTypes lists its types in this order, so adding a
// row here is enough to reach all three.
const _tName _aNames[] = {
    {"inning", EVENT_TYPE_inning},
    {"play", EVENT_TYPE_play},
    {"endOfGame", EVENT_TYPE_endOfGame},
    {"pitch", EVENT_TYPE_pitch},
    {"swing", EVENT_TYPE_swing},
    {"ball", EVENT_TYPE_ball},
    {"strike", EVENT_TYPE_strike},
    {"strikeSimulation", EVENT_TYPE_strikeSimulation},
    {"hit", EVENT_TYPE_hit},
    {"land", EVENT_TYPE_land},
    {"whocaughtflyOut", EVENT_TYPE_whocaughtflyOut},
    {"catch", EVENT_TYPE_catch},
    {"throw", EVENT_TYPE_throw},
    {"baseOnBalls", EVENT_TYPE_baseOnBalls},
    {"hitByPitch", EVENT_TYPE_hitByPitch},
    {"gotOut", EVENT_TYPE_gotOut},
    {"touchBase", EVENT_TYPE_touchBase},
    {"error", EVENT_TYPE_error},
    {"endOfInning", EVENT_TYPE_endOfInning},
    {"endOfPlay", EVENT_TYPE_endOfPlay},
    {"substitution", EVENT_TYPE_substitution},
    {"swap1", EVENT_TYPE_swap1},
    {"swap2", EVENT_TYPE_swap2},
    {"wildPitch", EVENT_TYPE_wildPitch},
    {"passedBall", EVENT_TYPE_passedBall},
};
constexpr size_t _kNames = sizeof(_aNames) / sizeof(_aNames[0]);

struct _tTypes
{
    // One element more than the table, for the EVENT_TYPE_Null at which Event_Subscribe stops
    // reading a type list.
    Event_enumType a[_kNames + 1];
    _tTypes()
    {
        for (size_t i = 0; i < _kNames; ++i)
        {
            a[i] = _aNames[i].e;
        }
        a[_kNames] = EVENT_TYPE_Null;
    }
};
// Filled by a constructor at program start, so static constructors elsewhere must not count on the
// list.
const _tTypes _types;
}  // namespace

// Answers a string literal, which the caller must not free.
const char* Event_ScriptName(Event_enumType eType)
{
    for (const _tName& n : _aNames)
    {
        if (n.e == eType)
        {
            return n.psz;
        }
    }
    return nullptr;
}

// Compares exactly, case included; pszName must not be null, because strcmp reads it.
Event_enumType Event_ScriptType(const char* pszName)
{
    for (const _tName& n : _aNames)
    {
        if (std::strcmp(n.psz, pszName) == 0)
        {
            return n.e;
        }
    }
    return EVENT_TYPE_Null;
}

const Event_enumType* Event_ScriptTypes()
{
    return _types.a;
}
