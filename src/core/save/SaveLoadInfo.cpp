/*
 * Turns save metadata into what the card and the screens show: an icon.sys record, and card
 * timestamps packed into one 64-bit value and printed back as text. MakeIconSys rebuilds a single
 * static record and SaveLoad_GetIconSys hands out a reference to it, so a later build changes what
 * an earlier caller sees. packDateTime and the formatters share nothing but the bit layout and
 * must change together.
 */
#include "src/core/save/SaveLoad.h"

#include "src/core/save/StorageDevice.h"

#include "platform/mc/Scf.h"

#include <cstdio>
#include <cstring>

namespace
{

sceMcIconSys IconSys;

constexpr const char* _kTitlePrefix = "GMX7R4  ";

// Keeps the two low decimal digits, one per nibble: 45 becomes 0x45, and 100 becomes 0x00.
uint8_t _ToBcd(unsigned v)
{
    return static_cast<uint8_t>(((v / 10 % 10) << 4) | (v % 10));
}

unsigned _FromBcd(uint8_t v)
{
    return (v >> 4) * 10u + (v & 0x0F);
}

}  // namespace

void MakeIconSys(const char* pFileName)
{
    std::memset(&IconSys, 0, sizeof(IconSys));
    std::memcpy(IconSys.Head, "PS2D", 4);
    // Title characters take two bytes each, so the six of "GMX7R4" end at byte 12; a prefix of
    // another length needs another offset.
    IconSys.OffsLF = 12;  // the line break falls after "GMX7R4"
    for (auto& row : IconSys.BgColor)
        for (int32_t& v : row)
            v = 255;
    const float lightDir[3][4] = {{1, 0, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}};
    const float lightColor[3][4] = {{0.5f, 0, 0, 0}, {0, 0.5f, 0, 0}, {0, 0, 0.5f, 0}};
    const float ambient[4] = {0.5f, 0.5f, 0.5f, 0};
    std::memcpy(IconSys.LightDir, lightDir, sizeof(lightDir));
    std::memcpy(IconSys.LightColor, lightColor, sizeof(lightColor));
    std::memcpy(IconSys.Ambient, ambient, sizeof(ambient));
    char title[64];
    std::snprintf(title, sizeof(title), "%s%s", _kTitlePrefix, pFileName ? pFileName : "");
    // The 68-byte field takes (68 - 2) / 2 = 33 characters; the prefix uses 8, leaving 25 for the
    // name.
    strtosjis(title, IconSys.TitleName, sizeof(IconSys.TitleName));
    std::snprintf(IconSys.FnameView, sizeof(IconSys.FnameView), "%s", SaveLoad_kIconName);
    std::snprintf(IconSys.FnameCopy, sizeof(IconSys.FnameCopy), "%s", SaveLoad_kIconName);
    std::snprintf(IconSys.FnameDel, sizeof(IconSys.FnameDel), "%s", SaveLoad_kIconName);
}

const sceMcIconSys& SaveLoad_GetIconSys()
{
    return IconSys;
}

// 14:05:30 on 9 March 2005, left unconverted, packs to 0x001E050E090307D5. Seconds lie above the
// date, so comparing two packed values as numbers does not order them in time.
uint64_t packDateTime(const sceMcStDateTime& t)
{
    unsigned sec = t.Sec, min = t.Min, hour = t.Hour, day = t.Day, month = t.Month;
    unsigned year = t.Year;
    // The clock reading holds the years 2000 to 2099; others stay in the card's clock.
    if (year >= 2000 && year <= 2099)
    {
        Scf_tClock clk = {};
        clk.second = _ToBcd(sec);
        clk.minute = _ToBcd(min);
        clk.hour = _ToBcd(hour);
        clk.day = _ToBcd(day);
        clk.month = _ToBcd(month);
        clk.year = _ToBcd(year - 2000);
        // The clock takes BCD fields. When the conversion answers 0, the values read from the card
        // stay as they are.
        if (sceScfGetLocalTimefromRTC(&clk))
        {
            sec = _FromBcd(clk.second);
            min = _FromBcd(clk.minute);
            hour = _FromBcd(clk.hour);
            day = _FromBcd(clk.day);
            month = _FromBcd(clk.month);
            year = _FromBcd(clk.year) + 2000;
        }
    }
    return static_cast<uint64_t>(sec & 0xFF) << 48 | static_cast<uint64_t>(min & 0xFF) << 40 |
           static_cast<uint64_t>(hour & 0xFF) << 32 | static_cast<uint64_t>(day & 0xFF) << 24 |
           static_cast<uint64_t>(month & 0xFF) << 16 | (year & 0xFFFF);
}

static int _FormatDateTime(uint64_t t, char* pBuf, uint32_t len, bool bTime)
{
    // The longest text with a four-digit year, "12/31/05\n23:59:59", has 17 characters and a
    // terminator, hence 18.
    if (!pBuf || len < 18)
        return 0;
    const unsigned sec = (t >> 48) & 0xFF, min = (t >> 40) & 0xFF, hour = (t >> 32) & 0xFF;
    const unsigned day = (t >> 24) & 0xFF, month = (t >> 16) & 0xFF, year = t & 0xFFFF;
    char aYear[8];
    const int n = std::snprintf(aYear, sizeof(aYear), "%u", year);
    const char* pShort = aYear + (n >= 2 ? 2 : n);  // the year's first two digits skipped
    if (bTime)
        std::snprintf(pBuf, len, "%u/%u/%s\n%u:%02u:%02u", month, day, pShort, hour, min, sec);
    else
        std::snprintf(pBuf, len, "%u/%u/%s", month, day, pShort);
    return 1;
}

int SaveLoad_FormatFileDate(uint64_t u64FileTime, char* pDateTimeBuffer, uint32_t u32Bufferlength)
{
    return _FormatDateTime(u64FileTime, pDateTimeBuffer, u32Bufferlength, false);
}

int SaveLoad_FormatFileTime(uint64_t u64FileTime, char* pDateTimeBuffer, uint32_t u32Bufferlength)
{
    return _FormatDateTime(u64FileTime, pDateTimeBuffer, u32Bufferlength, true);
}
