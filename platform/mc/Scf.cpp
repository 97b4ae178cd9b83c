/*
 * Converts a clock reading from UTC to host local time by decoding its digits into a struct tm,
 * going through time_t and encoding the result again. The fields are written back only after the
 * last check, so a refusal cannot leave a half-converted reading.
 */
#include "platform/mc/Scf.h"

#include <ctime>

static int _FromBcd(uint8_t v, int* pOut)
{
    // Each nibble is one decimal digit: 0x59 gives 5 and 9, so 59, while 0x5A is refused.
    const int hi = v >> 4, lo = v & 0x0F;
    if (hi > 9 || lo > 9)
        return 0;
    *pOut = hi * 10 + lo;
    return 1;
}

static uint8_t _ToBcd(int v)
{
    return static_cast<uint8_t>(((v / 10) << 4) | (v % 10));
}

int sceScfGetLocalTimefromRTC(Scf_tClock* pClock)
{
    if (!pClock)
        return 0;
    int sec, min, hour, day, month, year;
    if (!_FromBcd(pClock->second, &sec) || !_FromBcd(pClock->minute, &min) ||
        !_FromBcd(pClock->hour, &hour) || !_FromBcd(pClock->day, &day) ||
        !_FromBcd(pClock->month, &month) || !_FromBcd(pClock->year, &year))
        return 0;
    if (sec > 59 || min > 59 || hour > 23 || day < 1 || day > 31 || month < 1 || month > 12)
        return 0;

    struct tm utc = {};
    utc.tm_sec = sec;
    utc.tm_min = min;
    utc.tm_hour = hour;
    utc.tm_mday = day;
    utc.tm_mon = month - 1;
    utc.tm_year = year + 100;  // years since 1900
    // timegm takes the fields as UTC, where mktime would apply the host's zone.
    const time_t t = timegm(&utc);
    struct tm local = {};
    if (t == static_cast<time_t>(-1) || !localtime_r(&t, &local))
        return 0;
    // The reading holds years 2000..2099 only; a local time that leaves them keeps the UTC one.
    if (local.tm_year < 100 || local.tm_year > 199)
        return 0;

    pClock->second = _ToBcd(local.tm_sec > 59 ? 59 : local.tm_sec);
    pClock->minute = _ToBcd(local.tm_min);
    pClock->hour = _ToBcd(local.tm_hour);
    pClock->day = _ToBcd(local.tm_mday);
    pClock->month = _ToBcd(local.tm_mon + 1);
    pClock->year = _ToBcd(local.tm_year - 100);
    return 1;
}
