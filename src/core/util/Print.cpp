/*
 * Formats printf-style text into a caller's buffer. The four printing functions end in
 * VP_VSNPrintf, which sets up an output cursor and runs _VP_Format. That loop copies plain text,
 * lets VP_ParseFormat decode each conversion, fetches the argument and pads the result to the
 * field width. VP_LongToStr and VP_FixedToStr build numbers backwards from the end of a scratch
 * buffer and answer null when the text gets too long. Parser and loop draw on one argument list,
 * so '*' values must be taken before the value they apply to.
 */
#include "src/core/util/Print.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{

// Output cursor: writes at most cap bytes of text, leaving room for the terminator.
struct _VP_tOut
{
    char* buffer;
    size_t cap;
    size_t count;  // bytes written so far
};

void _VP_Put(_VP_tOut* out, const char* text, size_t length)
{
    // count never passes cap, so this cannot wrap. Text that does not fit is cut, and the final
    // count is what was written, not the full length that C's snprintf would report.
    const size_t room = out->cap - out->count;
    const size_t n = length < room ? length : room;
    if (n > 0)
    {
        std::memcpy(out->buffer + out->count, text, n);
        out->count += n;
    }
}

void _VP_PutSpaces(_VP_tOut* out, int n)
{
    static const char kSpaces[] =
        "                                                                ";
    // Padding never exceeds the field width, which the parser keeps below VP_kMaxConversionText,
    // so this keeps _VP_Put from reading past the spaces.
    static_assert(sizeof kSpaces - 1 >= VP_kMaxConversionText);
    // n is negative when the text is wider than its field.
    if (n > 0)
    {
        _VP_Put(out, kSpaces, static_cast<size_t>(n));
    }
}

// Reads a decimal number, saturating well above any meaningful width or precision.
const char* _VP_ReadNumber(const char* p, int32_t* value)
{
    int32_t v = 0;
    while (*p >= '0' && *p <= '9')
    {
        // Further digits are still stepped over, so p ends behind the number. "1234567" gives
        // 123456, and the largest possible result is 999999.
        if (v < 100000)
        {
            v = v * 10 + (*p - '0');
        }
        ++p;
    }
    *value = v;
    return p;
}

// Reads a precision after its introducer ('.' or ':'): '*' takes it from the arguments, where a
// negative one leaves it unspecified; digits otherwise. Answers whether it is specified.
bool _VP_ReadPrecision(const char** pp, va_list* args, int32_t* value)
{
    if (**pp != '*')
    {
        *pp = _VP_ReadNumber(*pp, value);
        return true;
    }
    ++*pp;
    const int v = va_arg(*args, int);
    // The argument is consumed even when it is negative, so the arguments after it stay in step.
    if (v < 0)
    {
        return false;
    }
    *value = v;
    return true;
}

// An integer conversion's precision (or 'F''s fraction bits): one that is given turns zero fill
// into right justification, as C's '0' flag gives way to a precision; else it takes iDefault.
void _VP_IntegerPrecision(VP_tPrintFormat* out, bool bSpecified, int32_t* pPrecision,
                          int32_t iDefault)
{
    if (bSpecified)
    {
        // "%08.3d" with 5 therefore prints five spaces and 005, not eight digits.
        if (out->justificationOptions == 2)
        {
            out->justificationOptions = 1;
        }
    }
    else
    {
        *pPrecision = iDefault;
    }
}

// Indexed by the number of decimals, 0 to 5; VP_FixedToStr limits its precision to that range
// before indexing.
constexpr uint64_t kPow10[] = {1, 10, 100, 1000, 10000, 100000};

}  // namespace

// format must point at the '%'; the answer points behind the conversion. args is passed by pointer
// so that the '*' values taken here are gone from the caller's list as well. A malformed
// conversion is reported through conversionChar, not through the answer.
const char* VP_ParseFormat(const char* format, va_list* args, VP_tPrintFormat* out)
{
    std::memset(out, 0, sizeof *out);
    // 0 is left justified, 1 is right justified with spaces, 2 is right justified with zeros.
    out->justificationOptions = 1;
    const char* p = format + 1;
    if (*p == '%')
    {
        out->conversionChar = '%';
        return p + 1;
    }

    for (;; ++p)
    {
        if (*p == '-')
        {
            out->justificationOptions = 0;
        }
        else if (*p == '+')
        {
            out->signOptions = 1;
        }
        else if (*p == ' ')
        {
            // '+' wins over a space in either order.
            if (out->signOptions != 1)
            {
                out->signOptions = 2;
            }
        }
        else if (*p == '#')
        {
            out->alternateForm = 1;
        }
        else if (*p == '0')
        {
            // '-' wins over '0' in either order: after '-' the zero is ignored, and a later '-'
            // overwrites the 2.
            if (out->justificationOptions != 0)
            {
                out->justificationOptions = 2;
            }
        }
        else
        {
            break;
        }
    }

    bool invalid = false;
    if (*p == '*')
    {
        int w = va_arg(*args, int);
        if (w < 0)
        {
            out->justificationOptions = 0;
            // INT32_MIN has no positive counterpart in 32 bits; INT32_MAX takes its place and
            // fails the width test below.
            w = w == INT32_MIN ? INT32_MAX : -w;
        }
        out->fieldWidth = w;
        ++p;
    }
    else
    {
        p = _VP_ReadNumber(p, &out->fieldWidth);
    }
    if (out->fieldWidth >= VP_kMaxConversionText)
    {
        invalid = true;
    }

    if (*p == '.')
    {
        ++p;
        out->precisionSpecified = _VP_ReadPrecision(&p, args, &out->precision) ? 1 : 0;
    }
    // 'F' uses this second precision as its number of fraction bits: "%.2:4F" with 40 means 40 /
    // 16 and prints 2.50.
    if (*p == ':')
    {
        ++p;
        out->fixedPrecisionSpecified = _VP_ReadPrecision(&p, args, &out->fixedPrecision) ? 1 : 0;
    }
    if (*p == 'h')
    {
        out->argumentOptions = 1;
        ++p;
    }
    else if (*p == 'l')
    {
        // Makes _VP_Format fetch a 64-bit integer. Only one 'l' is taken, so in "%lld" the second
        // becomes the conversion letter and is invalid.
        out->argumentOptions = 2;
        ++p;
    }
    else if (*p == 'L')
    {
        out->argumentOptions = 3;
        ++p;
    }

    const uint8_t c = static_cast<uint8_t>(*p);
    if (c != 0)
    {
        ++p;  // never step over the format's terminator
    }
    const int size = out->argumentOptions;
    out->conversionChar = c;
    switch (c)
    {
    case 'd':
    case 'i':
    case 'u':
    case 'o':
    case 'x':
    case 'X':
    case 'b':
        if (size == 3)
        {
            invalid = true;
        }
        // The default of 1 makes zero print as "0"; with an explicit precision of 0, zero prints
        // no digits.
        _VP_IntegerPrecision(out, out->precisionSpecified != 0, &out->precision, 1);
        break;
    case 'p':
        // Rewritten as "%#.8lx", so the integer printer does the work: 0x1234 prints as
        // 0x00001234. Precision is a minimum, so longer addresses keep all their digits.
        out->conversionChar = 'x';
        out->argumentOptions = 2;
        out->alternateForm = 1;
        out->precisionSpecified = 1;
        out->precision = 8;
        if (out->justificationOptions == 2)
        {
            out->justificationOptions = 1;
        }
        break;
    case 'c':
    case 'C':
    case 'P':
    case 'V':
    case 'H':
        if (out->precisionSpecified || size != 0)
        {
            invalid = true;
        }
        break;
    case 's':
        if (size != 0)
        {
            invalid = true;
        }
        break;
    case 'n':
        if (size == 3)
        {
            invalid = true;
        }
        break;
    case 'g':
    case 'G':
        if (out->precisionSpecified && out->precision == 0)
        {
            out->precision = 1;
        }
        [[fallthrough]];
    case 'f':
    case 'e':
    case 'E':
        if (size == 1 || size == 2)
        {
            invalid = true;
        }
        if (!out->precisionSpecified)
        {
            out->precision = 6;
        }
        break;
    case 'F':
        if (size == 3)
        {
            invalid = true;
        }
        // Without a '.' the precision stays 0 and no decimals are printed; "%F" with 512 and the
        // default 8 fraction bits prints 2.
        _VP_IntegerPrecision(out, out->fixedPrecisionSpecified != 0, &out->fixedPrecision, 8);
        break;
    default: invalid = true; break;
    }
    if (invalid)
    {
        out->conversionChar = VP_kInvalidConversion;
    }
    return p;
}

// Writes downwards from bufferEnd and answers the first character; there is no terminator, so the
// length is bufferEnd minus the answer. Zero fill happens here because it belongs between the sign
// or prefix and the digits; padding with spaces is left to _VP_Format.
char* VP_LongToStr(int64_t value, char* bufferEnd, const VP_tPrintFormat* format)
{
    const uint8_t c = format->conversionChar;
    const bool isSigned = c == 'd' || c == 'i';
    const unsigned base = c == 'o' ? 8 : (c == 'x' || c == 'X') ? 16 : c == 'b' ? 2 : 10;
    const char* digits = c == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";

    bool negative = false;
    uint64_t m = static_cast<uint64_t>(value);
    if (isSigned && value < 0)
    {
        negative = true;
        // Negating in unsigned arithmetic gives the right magnitude even for INT64_MIN.
        m = 0 - m;
    }

    char* p = bufferEnd;
    int length = 0;
    // Zero yields no digits here; the precision loop below supplies them.
    while (m != 0)
    {
        *--p = digits[m % base];
        m /= base;
        if (++length >= VP_kMaxConversionText)
        {
            return nullptr;
        }
    }
    const int precision = format->precision;
    if (precision + length >= VP_kMaxConversionText)
    {
        return nullptr;
    }
    while (length < precision)
    {
        *--p = '0';
        ++length;
    }
    // Adds the octal zero only where none leads yet: 8 prints as 010 both with "%#o" and with
    // "%#.3o".
    if (format->alternateForm && base == 8 && (length == 0 || *p != '0'))
    {
        *--p = '0';
        ++length;
    }
    // Zero gets the prefix too, so "%#x" with 0 prints 0x0.
    const bool hexPrefix = format->alternateForm && base == 16;
    char sign = 0;
    if (isSigned)
    {
        sign = negative ? '-' : format->signOptions == 1 ? '+' : format->signOptions == 2 ? ' ' : 0;
    }
    if (format->justificationOptions == 2)
    {
        // Sign and prefix count towards the width: "%#08x" with 255 fills to 6 digits and prints
        // 0x0000ff.
        const int target = format->fieldWidth - (sign ? 1 : 0) - (hexPrefix ? 2 : 0);
        while (length < target && length < VP_kMaxConversionText)
        {
            *--p = '0';
            ++length;
        }
    }
    if (length + (hexPrefix ? 2 : 0) + (sign ? 1 : 0) >= VP_kMaxConversionText)
    {
        return nullptr;
    }
    // Written backwards: the letter goes in first so that the zero stands before it, and the sign
    // comes last so that it leads.
    if (hexPrefix)
    {
        *--p = c == 'X' ? 'X' : 'x';
        *--p = '0';
    }
    if (sign)
    {
        *--p = sign;
    }
    return p;
}

// Prints value / 2^b with p decimals, where b is fixedPrecision. It works on the magnitude, so
// negative values round like positive ones. The buffer convention is that of VP_LongToStr.
char* VP_FixedToStr(int64_t value, char* bufferEnd, const VP_tPrintFormat* format)
{
    int p = format->precision;
    if (p >= VP_kMaxConversionText)
    {
        return nullptr;
    }
    // kPow10 ends at five decimals, so the parser's default of 6 for "%f" prints five: 1.5 gives
    // 1.50000.
    if (p < 0 || p > 5)
    {
        p = 5;
    }
    // More fraction bits than a 64-bit value holds cannot be shifted out meaningfully.
    const int b = format->fixedPrecision;
    if (b < 0 || b > 62)
    {
        return nullptr;
    }

    const bool negative = value < 0;
    const uint64_t m = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    uint64_t carry = 0;
    uint64_t fraction = 0;
    // With no decimals the fraction is dropped without rounding: "%.0f" prints 1.9 as 1.
    if (p > 0)
    {
        const uint64_t mask = (uint64_t{1} << b) - 1;
        // Half of the last place, added to round to nearest. With b == 0 there is no fraction, and
        // a shift by -1 would be undefined.
        const uint64_t half = b > 0 ? uint64_t{1} << (b - 1) : 0;
        // Needs 128 bits: a fraction of up to 62 bits times 100000 does not fit in 64.
        const unsigned __int128 scaled =
            static_cast<unsigned __int128>(kPow10[p]) * (m & mask) + half;
        fraction = static_cast<uint64_t>(scaled >> b);
        // Rounding can reach the next whole number: m = 1023 with b = 10 and p = 2 gives (102300 +
        // 512) >> 10 = 100, printed as 1.00.
        if (fraction >= kPow10[p])
        {
            fraction -= kPow10[p];
            carry = 1;
        }
    }
    uint64_t whole = (m >> b) + carry;

    char* out = bufferEnd;
    int length = 0;
    // Runs exactly p times, so leading zeros survive: a fraction of 5 with two decimals is 05.
    for (int i = 0; i < p; ++i)
    {
        *--out = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
        ++length;
    }
    if (p > 0 || format->alternateForm)
    {
        *--out = '.';
        ++length;
    }
    // The body runs at least once, which puts a 0 before the point for values below one.
    do
    {
        *--out = static_cast<char>('0' + whole % 10);
        whole /= 10;
        if (++length >= VP_kMaxConversionText)
        {
            return nullptr;
        }
    } while (whole != 0);

    // Follows the value before rounding, so a tiny negative number can print as -0.00.
    const char sign = negative                   ? '-'
                      : format->signOptions == 1 ? '+'
                      : format->signOptions == 2 ? ' '
                                                 : 0;
    if (format->justificationOptions == 2)
    {
        const int target = format->fieldWidth - (sign ? 1 : 0);
        while (length < target && length < VP_kMaxConversionText)
        {
            *--out = '0';
            ++length;
        }
    }
    if (length + (sign ? 1 : 0) >= VP_kMaxConversionText)
    {
        return nullptr;
    }
    if (sign)
    {
        *--out = sign;
    }
    return out;
}

namespace
{

// Turns x into trunc(x * 1024 + 0.5), saturating where the console's conversion saturated
// (and NaN to 0) instead of leaving an out-of-range conversion undefined.
int64_t _VP_DoubleToFixed10(long double x)
{
    // The result counts 1024ths, which limits the accuracy: 0.1 becomes 102, and "%.5f" prints
    // that as 0.09961.
    const long double v = x * 1024.0L + 0.5L;
    // Tested first because NaN compares false with both limits and would reach the cast.
    if (std::isnan(v))
    {
        return 0;
    }
    // The limit is 2^63, which itself no longer fits in int64_t.
    if (v >= 9.2233720368547758e18L)
    {
        return INT64_MAX;
    }
    if (v <= -9.2233720368547758e18L)
    {
        return INT64_MIN;
    }
    return static_cast<int64_t>(v);
}

// Runs until the format ends or a conversion fails, then terminates the buffer. Answers the bytes
// written, without the terminator.
int _VP_Format(_VP_tOut* out, const char* format, va_list* args)
{
    const char* f = format;
    while (*f)
    {
        const char* percent = std::strchr(f, '%');
        if (!percent)
        {
            _VP_Put(out, f, std::strlen(f));
            break;
        }
        _VP_Put(out, f, static_cast<size_t>(percent - f));

        VP_tPrintFormat fmt;
        const char* next = VP_ParseFormat(percent, args, &fmt);

        char scratch[VP_kMaxConversionText + 2];
        // Numbers grow down from here, while the short byte sequences below are built up from the
        // start of scratch.
        char* const end = scratch + sizeof scratch;
        const char* text = nullptr;
        size_t length = 0;
        bool ok = true;
        const int size = fmt.argumentOptions;

        switch (fmt.conversionChar)
        {
        case 'd':
        case 'i':
        case 'u':
        case 'o':
        case 'x':
        case 'X':
        case 'b':
        {
            int64_t v;
            if (size == 2)
            {
                v = va_arg(*args, int64_t);
            }
            else
            {
                // Arguments narrower than int arrive promoted to int, so they are fetched as int
                // and cut down afterwards: "%hu" with -1 prints 65535.
                const int raw = va_arg(*args, int);
                const bool isSigned = fmt.conversionChar == 'd' || fmt.conversionChar == 'i';
                if (size == 1)
                {
                    v = isSigned ? static_cast<int16_t>(raw) : static_cast<uint16_t>(raw);
                }
                else
                {
                    // Passing through uint32_t avoids sign extension to 64 bits: "%u" with -1
                    // prints 4294967295.
                    v = isSigned ? static_cast<int64_t>(raw)
                                 : static_cast<int64_t>(static_cast<uint32_t>(raw));
                }
            }
            text = VP_LongToStr(v, end, &fmt);
            ok = text != nullptr;
            length = ok ? static_cast<size_t>(end - text) : 0;
            break;
        }
        case 'F':
        {
            int64_t v;
            if (size == 2)
            {
                v = va_arg(*args, int64_t);
            }
            else if (size == 1)
            {
                v = static_cast<uint16_t>(va_arg(*args, int));
            }
            else
            {
                v = va_arg(*args, int);
            }
            text = VP_FixedToStr(v, end, &fmt);
            ok = text != nullptr;
            length = ok ? static_cast<size_t>(end - text) : 0;
            break;
        }
        case 'f':
        {
            const long double x = size == 3 ? va_arg(*args, long double)
                                            : static_cast<long double>(va_arg(*args, double));
            // Must match the 10 fraction bits that _VP_DoubleToFixed10 produces; a ':' precision
            // in the format has no effect on 'f'.
            fmt.fixedPrecision = 10;
            text = VP_FixedToStr(_VP_DoubleToFixed10(x), end, &fmt);
            ok = text != nullptr;
            length = ok ? static_cast<size_t>(end - text) : 0;
            break;
        }
        case 's':
        {
            const char* s = va_arg(*args, const char*);
            // A null string prints as empty text but is still padded to the width.
            if (!s)
            {
                text = "";
                length = 0;
            }
            else if (fmt.alternateForm)
            {
                // With '#' the first byte is the length, up to 255, and no terminator is needed.
                length = static_cast<uint8_t>(s[0]);
                text = s + 1;
                if (fmt.precisionSpecified && static_cast<size_t>(fmt.precision) < length)
                {
                    length = static_cast<size_t>(fmt.precision);
                }
            }
            else
            {
                text = s;
                // strnlen stops at the precision, so a character array without a terminator can be
                // printed if it is at least that long.
                length = fmt.precisionSpecified ? strnlen(s, static_cast<size_t>(fmt.precision))
                                                : std::strlen(s);
            }
            break;
        }
        case 'c':
            scratch[0] = static_cast<char>(va_arg(*args, int));
            text = scratch;
            length = 1;
            break;
        case 'n':
        {
            void* target = va_arg(*args, void*);
            // Stores the bytes written so far, which stay at cap once the buffer is full. The size
            // option must match the type pointed to: 64 bits for 'l', 16 for 'h', otherwise 32.
            if (target)
            {
                if (size == 2)
                {
                    *static_cast<int64_t*>(target) = static_cast<int64_t>(out->count);
                }
                else if (size == 1)
                {
                    *static_cast<int16_t*>(target) = static_cast<int16_t>(out->count);
                }
                else
                {
                    *static_cast<int32_t*>(target) = static_cast<int32_t>(out->count);
                }
            }
            text = "";
            length = 0;
            break;
        }
        case '%':
            text = "%%";
            length = 2;
            break;
        case 'C':
        {
            const uint32_t v = static_cast<uint32_t>(va_arg(*args, int));
            scratch[0] = static_cast<char>(0x82);
            // Lowest byte first: 0x11223344 follows the lead byte as 44 33 22 11. These bytes may
            // be zero, so the returned count, not strlen, gives the length of the output.
            for (int i = 0; i < 4; ++i)
            {
                scratch[1 + i] = static_cast<char>(v >> (8 * i));
            }
            text = scratch;
            length = 5;
            break;
        }
        case 'P':
        {
            const int v = va_arg(*args, int);
            scratch[0] = static_cast<char>(0x83);
            scratch[1] = static_cast<char>(v);
            text = scratch;
            length = 2;
            break;
        }
        case 'V':
        case 'H':
        {
            const int v = va_arg(*args, int);
            scratch[0] = static_cast<char>(fmt.conversionChar == 'V' ? 0x81 : 0x80);
            // Packs the low 14 bits, seven to a byte, with the top bit set so that neither byte is
            // zero: 300 becomes 172 and 130.
            scratch[1] = static_cast<char>((v & 127) | 128);
            scratch[2] = static_cast<char>(((v >> 7) & 127) | 128);
            text = scratch;
            length = 3;
            break;
        }
        default:  // invalid, or 'e' 'E' 'g' 'G' which have no printer
            ok = false;
            break;
        }

        if (!ok)
        {
            // Formatting ends here because an invalid conversion's argument was not fetched, and
            // later conversions would read the wrong ones.
            _VP_Put(out, percent, std::strlen(percent));
            break;
        }
        const int pad = fmt.fieldWidth - static_cast<int>(length);
        // Zero-filled numbers already have their full width, so pad is not positive for them.
        // Other text with the '0' flag gets spaces: "%05s" with "ab" prints three spaces and ab.
        if (fmt.justificationOptions != 0)
        {
            _VP_PutSpaces(out, pad);
        }
        _VP_Put(out, text, length);
        if (fmt.justificationOptions == 0)
        {
            _VP_PutSpaces(out, pad);
        }
        f = next;
    }
    out->buffer[out->count] = '\0';
    return static_cast<int>(out->count);
}

}  // namespace

int VP_VSNPrintf(char* buffer, size_t size, const char* format, va_list args)
{
    // Without this, size - 1 would wrap to the largest size_t. The buffer is not touched.
    if (size == 0)
    {
        return 0;
    }
    _VP_tOut out = {buffer, size - 1, 0};
    va_list copy;
    // Where va_list is an array type, a parameter of it is really a pointer, and its address would
    // not be a va_list*. The local copy has the right type on every platform.
    va_copy(copy, args);
    const int n = _VP_Format(&out, format, &copy);
    va_end(copy);
    return n;
}

int VP_SNPrintf(char* buffer, size_t size, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int n = VP_VSNPrintf(buffer, size, format, args);
    va_end(args);
    return n;
}

int VP_VSPrintf(char* buffer, const char* format, va_list args)
{
    // Unbounded by contract: the caller sized the buffer for text it made itself.
    return VP_VSNPrintf(buffer, SIZE_MAX / 2, format, args);
}

// Answers the length without the terminator, so the next piece of text can be appended at buffer
// plus that count.
int VP_SPrintf(char* buffer, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int n = VP_VSPrintf(buffer, format, args);
    va_end(args);
    return n;
}
