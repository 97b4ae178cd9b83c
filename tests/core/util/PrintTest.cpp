/*
 * Pins down a custom printf-style formatter, including its own conversions and its handling of
 * formats it refuses. Most tests build a table of cases in which P formats each one through the
 * unbounded call and checks the bytes around the terminator, and a loop then compares the text.
 * The bounded call is tried with a range of buffer sizes, and the parser is called directly to
 * inspect the record it fills from one conversion.
 */
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstring>
#include <string>

#include "src/core/util/Print.h"

namespace
{

// Formats through the unbounded form into a guarded buffer and answers the bytes written.
std::string P(const char* format, ...)
{
    char buffer[300];
    std::memset(buffer, 0x5A, sizeof buffer);
    va_list args;
    va_start(args, format);
    const int n = VP_VSPrintf(buffer, format, args);
    va_end(args);
    EXPECT_EQ(buffer[n], '\0');
    // The guard byte at n + 1 is read too, so a case may produce at most 298 characters in this
    // 300-byte buffer.
    EXPECT_EQ(buffer[n + 1], 0x5A);  // nothing beyond the terminator
    // Building the string from the length keeps zero bytes inside the output, which the control
    // code cases need.
    return std::string(buffer, static_cast<size_t>(n));
}

struct Case
{
    std::string got;
    std::string expected;
};

TEST(Print, IntegerConversions)
{
    // The 'h' cases show narrowing to 16 bits: 70000 - 65536 = 4464, and -1 read as unsigned is
    // 65535. 'l' reads 64 bits, so those arguments are given as 64-bit values. A pointer gets at
    // least 8 hex digits; the 9-digit one is 11 characters with its 0x, which leaves one space in
    // a width of 12.
    const Case cases[] = {
        {P("%d", -42), "-42"},
        {P("%05d", 42), "00042"},
        {P("%-4d|", 7), "7   |"},
        {P("%+d % d %+ d", 5, 5, 5), "+5  5 +5"},
        {P("%05d", -42), "-0042"},
        {P("%.3d", 7), "007"},
        {P("%08.3d", 7), "     007"},  // a precision turns zero fill into right justification
        {P("%.0d|%.0x", 0, 0), "|"},
        {P("%#.0o", 0), "0"},
        {P("%u", -1), "4294967295"},
        {P("%hd %hu", 70000, -1), "4464 65535"},
        {P("%ld", int64_t{-9000000000}), "-9000000000"},
        {P("%lu", uint64_t{18446744073709551615u}), "18446744073709551615"},
        {P("%o %#o", 8, 8), "10 010"},
        {P("%x %X %#x %#X", 255, 255, 255, 255), "ff FF 0xff 0XFF"},
        {P("%#06x", 10), "0x000a"},
        {P("%b", 5), "101"},
        {P("%*d|%-*d|", 4, 1, -3, 2), "   1|2  |"},
        {P("%.*d", 3, 5), "005"},
        {P("%i", 2147483647), "2147483647"},
        {P("%d", INT32_MIN), "-2147483648"},
        {P("%p", reinterpret_cast<void*>(uintptr_t{0x1234})), "0x00001234"},
        {P("%012p", reinterpret_cast<void*>(uintptr_t{0xABCDEF123})),
         " 0xabcdef123"},  // zero fill is off: the precision is given
        {P("%ld", INT64_MIN), "-9223372036854775808"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.got, c.expected);
    }
}

TEST(Print, FixedPointAndFloat)
{
    // 'F' takes an integer and divides it by a power of two, with 8 fraction bits unless a ':'
    // gives another number. So 384 / 256 = 1.5, 24 with ':4' is 24 / 16 = 1.5, and 3 with one bit
    // from '*' is 3 / 2 = 1.5. With ':16', 5 << 32 becomes 5 * 65536 = 327680.
    const Case cases[] = {
        {P("%.2F", 384), "1.50"},
        {P("%.1:4F", 24), "1.5"},
        {P("%07.1:4F", 24), "    1.5"},  // given fraction bits turn zero fill into justification
        {P("%07.2F", 384), "0001.50"},
        {P("%F", 384), "1"},  // no precision: no decimals, no rounding
        {P("%#F", 384), "1."},
        {P("%.2F", -384), "-1.50"},
        {P("%.3:0F", 12), "12.000"},
        {P("%.1:*F", 1, 3), "1.5"},
        {P("%.5:16lF", int64_t{5} << 32), "327680.00000"},
        {P("%.2hF", -1), "256.00"},  // 'h' narrows to 16 unsigned bits: 255 + 255/256
        {P("%.2F", 255), "1.00"},    // rounding carries into the integer part
        {P("%06.1F", 384), "0001.5"},
        {P("%06.1:8F", 384), "   1.5"},  // a ':' precision turns zero fill off
        {P("%+.1F", 384), "+1.5"},
        {P("%f", 1.5), "1.50000"},
        {P("%.2f", 0.125), "0.13"},
        {P("%.0f", 2.6), "2"},
        {P("%f", -1.5), "-1.49902"},
        {P("%.9f", 0.5), "0.50000"},  // precision outside 0..5 becomes 5
        {P("%8.1f|", 2.25), "     2.3|"},
        {P("%Lf", 1.25L), "1.25000"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.got, c.expected);
    }
}

TEST(Print, StringsCharactersCounts)
{
    // The literal is split because a hex escape takes all hex digits that follow, and 'a' to 'f'
    // would be read as part of it. The leading byte 3 is the length that '%#s' obeys, so only
    // "abc" is printed; a precision can shorten that further.
    const char prefixed[] = "\x03"
                            "abcdef";
    // The counters start at -1, so a store that never happens shows up in the checks below.
    int count32 = -1;
    int16_t count16 = -1;
    int64_t count64 = -1;
    const Case cases[] = {
        {P("[%s]", "bat"), "[bat]"},
        {P("[%5s][%-5s]", "bat", "bat"), "[  bat][bat  ]"},
        {P("[%.2s]", "bat"), "[ba]"},
        {P("[%#s]", prefixed), "[abc]"},
        {P("[%#.2s]", prefixed), "[ab]"},
        {P("[%s]", static_cast<const char*>(nullptr)), "[]"},
        {P("%c%c", 'o', 'k' + 256), "ok"},
        {P("100%%"), "100%%"},
        {P("ab%ncd%hnef%ln", &count32, &count16, &count64), "abcdef"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.got, c.expected);
    }
    // '%n' stores the number of characters written so far and prints nothing: 2 after "ab", 4
    // after "cd", 6 after "ef". 'h' and 'l' choose a 16-bit or 64-bit target.
    EXPECT_EQ(count32, 2);
    EXPECT_EQ(count16, 4);
    EXPECT_EQ(count64, 6);
}

TEST(Print, ControlCodes)
{
    // Each code starts with a marker byte from 0x80 to 0x83. '%C' adds four bytes, lowest first,
    // and '%P' only the low byte. '%V' and '%H' add two groups of seven bits, low group first,
    // with the top bit set: 300 = 2 * 128 + 44 gives 0xAC and 0x82. Lengths are passed explicitly
    // because a zero byte would otherwise end the string.
    const Case cases[] = {
        {P("%C", 0x11223344), std::string("\x82\x44\x33\x22\x11", 5)},
        {P("%P", 0x1205), std::string("\x83\x05", 2)},
        {P("%V", 300), std::string("\x81\xAC\x82", 3)},
        {P("%H", 5), std::string("\x80\x85\x80", 3)},
        {P("a%Cb", 0), std::string("a\x82\0\0\0\0b", 7)},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.got, c.expected);
    }
}

TEST(Print, InvalidConversionCopiesTheRest)
{
    // A refused conversion ends formatting: everything from its '%' on is copied unchanged, later
    // valid conversions included, while text already produced stays. That is why "%d %q %d" gives
    // "1 %q %d".
    const Case cases[] = {
        {P("x=%e y=%d", 1.0, 3), "x=%e y=%d"},
        {P("a%gb", 1.0), "a%gb"},
        {P("%d %q %d", 1, 2), "1 %q %d"},
        {P("%Ld", 1), "%Ld"},
        {P("%hf", 1.0), "%hf"},
        {P("%.2c", 'x'), "%.2c"},
        {P("%lc", 'x'), "%lc"},
        {P("%ls", "x"), "%ls"},
        {P("%LF", 1), "%LF"},
        {P("%.1hC", 1), "%.1hC"},
        {P("%62d", 1), "%62d"},  // width of 62 or more
        {P("%61d", 1), std::string(60, ' ') + "1"},
        {P("%.61d", 1), "%.61d"},  // precision plus digits reach 62
        {P("%.60d", 1), std::string(59, '0') + "1"},
        {P("%lb", int64_t{-1}), "%lb"},
        {P("%.70F", 1), "%.70F"},
        {P("%:63F", 1), "%:63F"},
        {P("end%"), "end%"},
        {P("%-"), "%-"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.got, c.expected);
    }
}

TEST(Print, BoundedFormNeverOverruns)
{
    const char* name = "a name read from a card file that is far too long";
    for (size_t size = 0; size < 24; ++size)
    {
        char buffer[32];
        std::memset(buffer, 0x5A, sizeof buffer);
        // The full text is longer than any size tried, so each call is cut short. The result is
        // the number of characters stored, not the number needed as with the standard snprintf:
        // size 10 gives 9, "Player a ".
        const int n = VP_SNPrintf(buffer, size, "Player %s #%d", name, 12);
        SCOPED_TRACE(size);
        if (size == 0)
        {
            // With no room even for a terminator, nothing is written.
            EXPECT_EQ(n, 0);
            EXPECT_EQ(buffer[0], 0x5A);
            continue;
        }
        EXPECT_EQ(static_cast<size_t>(n), size - 1);
        EXPECT_EQ(buffer[n], '\0');
        EXPECT_EQ(std::string(buffer, static_cast<size_t>(n)),
                  std::string("Player a name read from a card").substr(0, size - 1));
        for (size_t i = size; i < sizeof buffer; ++i)
        {
            EXPECT_EQ(buffer[i], 0x5A);
        }
    }
    char fits[16];
    EXPECT_EQ(VP_SNPrintf(fits, sizeof fits, "%05d|%.1F", 42, 384), 9);
    EXPECT_STREQ(fits, "00042|1.5");
}

TEST(Print, ParseFormatRecord)
{
    struct Holder
    {
        static const char* Parse(VP_tPrintFormat* f, const char* fmt, ...)
        {
            va_list args;
            va_start(args, fmt);
            va_list copy;
            va_copy(copy, args);
            // A '*' takes its value from the argument list, so the parser gets a pointer to the
            // list and can advance it.
            const char* next = VP_ParseFormat(fmt, &copy, f);
            va_end(copy);
            va_end(args);
            return next;
        }
    };
    VP_tPrintFormat f;
    const char* fmt = "%-+#12.3:5lFrest";
    EXPECT_STREQ(Holder::Parse(&f, fmt), "rest");
    EXPECT_EQ(f.justificationOptions, 0);
    EXPECT_EQ(f.signOptions, 1);
    EXPECT_EQ(f.alternateForm, 1);
    EXPECT_EQ(f.fieldWidth, 12);
    EXPECT_EQ(f.precision, 3);
    EXPECT_EQ(f.fixedPrecision, 5);
    EXPECT_EQ(f.argumentOptions, 2);
    EXPECT_EQ(f.conversionChar, 'F');
    EXPECT_STREQ(Holder::Parse(&f, "%p."), ".");
    // '%p' is recorded as a 64-bit 'x' with precision 8, which explains the padded pointers in the
    // integer cases.
    EXPECT_EQ(f.conversionChar, 'x');
    EXPECT_EQ(f.argumentOptions, 2);
    EXPECT_EQ(f.precision, 8);
    EXPECT_STREQ(Holder::Parse(&f, "%.0g"), "");
    EXPECT_EQ(f.precision, 1);
    EXPECT_STREQ(Holder::Parse(&f, "%*.*d", -5, -1), "");
    // A negative '*' width means left justification with its absolute value, here 5. A negative
    // '*' precision counts as not given, so the default of 1 applies.
    EXPECT_EQ(f.justificationOptions, 0);
    EXPECT_EQ(f.fieldWidth, 5);
    EXPECT_EQ(f.precisionSpecified, 0);
    EXPECT_EQ(f.precision, 1);
}

}  // namespace
