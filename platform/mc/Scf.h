#pragma once
// The console's system-configuration call that turns a real-time-clock reading into the
// player's local time. Our card clock is UTC; local time is the host's.

#include <cstdint>

// A clock reading, every field binary-coded decimal (0x59 is 59); year counts from 2000.
struct Scf_tClock
{
    uint8_t stat;
    uint8_t second;
    uint8_t minute;
    uint8_t hour;
    uint8_t pad;
    uint8_t day;
    uint8_t month;
    uint8_t year;
};
static_assert(sizeof(Scf_tClock) == 8);

// Converts *pClock in place from the card's clock (UTC) to the host's local time. Answers 1,
// or 0 (the reading untouched) when it holds no valid date.
int sceScfGetLocalTimefromRTC(Scf_tClock* pClock);
