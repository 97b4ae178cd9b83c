#pragma once
// The program's own formatted printing into a caller's buffer.
//
// Follows the C conversions and flags for integers ('d' 'i' 'u' 'o' 'x' 'X', plus 'b' binary),
// strings, characters and counts, with these differences the screens rely on:
//  - 'f' prints through 10-bit fixed point, at most 5 decimals;
//  - 'F' prints an integer holding a binary fixed-point number; the ':' precision gives its
//    number of fraction bits (8 by default): "%.2:4F";
//  - 'C', 'P', 'V', 'H' emit in-band control codes for the text renderer (colour, palette,
//    vertical and horizontal position), not text;
//  - "%%" copies both percent signs;
//  - '#s' prints a length-prefixed string (first byte = length);
//  - an invalid conversion (and 'e', 'E', 'g', 'G', which have no printer) ends formatting:
//    the rest of the format, from its '%', is copied unchanged.
// An 'l' integer argument is 64-bit; every other integer argument is 32-bit.
//
// Format strings are always literals of the program, never text from data. Whenever the text
// of an argument can come from data (names from disc or card files), use the bounded forms.

#include <cstdarg>
#include <cstddef>
#include <cstdint>

// One parsed conversion.
struct VP_tPrintFormat
{
    uint8_t justificationOptions : 2;  // 0 left ('-'), 1 right (default), 2 zero fill ('0')
    uint8_t signOptions : 2;           // 0 minus only, 1 always ('+'), 2 space (' ')
    uint8_t precisionSpecified : 1;
    uint8_t alternateForm : 1;    // '#'
    uint8_t argumentOptions : 2;  // 0 normal, 1 'h', 2 'l', 3 'L'
    uint8_t conversionChar;       // VP_kInvalidConversion when invalid
    int32_t fieldWidth;
    int32_t precision;
    uint8_t fixedPrecisionSpecified;
    int32_t fixedPrecision;  // binary fraction bits of 'F'
};

static_assert(offsetof(VP_tPrintFormat, conversionChar) == 1, "bit fields share the first byte");

constexpr uint8_t VP_kInvalidConversion = 255;
// A conversion's text (and its field width) stays below this many characters.
constexpr int VP_kMaxConversionText = 62;

// Formats into buffer, zero-terminates it and answers the bytes written (terminator not
// counted). Nothing bounds the output: only for text whose every argument the program made.
int VP_SPrintf(char* buffer, const char* format, ...);
int VP_VSPrintf(char* buffer, const char* format, va_list args);

// Bounded forms: never write more than size bytes, terminator included (nothing when size is 0);
// the text is cut where it no longer fits. Answer the bytes written, terminator not counted.
int VP_SNPrintf(char* buffer, size_t size, const char* format, ...);
int VP_VSNPrintf(char* buffer, size_t size, const char* format, va_list args);

// Parses one conversion at format (which points at '%'), consuming '*' arguments; answers the
// position after it.
const char* VP_ParseFormat(const char* format, va_list* args, VP_tPrintFormat* out);

// Write the text of one integer conversion (value holds the bits of the argument; unsigned
// conversions read them unsigned) or one fixed-point conversion backwards, ending just before
// bufferEnd. Answer the start of the text, or null when it would reach VP_kMaxConversionText
// characters. The space before bufferEnd must hold VP_kMaxConversionText characters.
char* VP_LongToStr(int64_t value, char* bufferEnd, const VP_tPrintFormat* format);
char* VP_FixedToStr(int64_t value, char* bufferEnd, const VP_tPrintFormat* format);
