/*
 * Turns INI text into two flat arrays, sections and key/value pairs, and answers lookups from
 * them. INIFile_OpenFileFromBuffer makes a record, copies the text and calls INIFile_Index, which
 * counts, allocates and then parses; the order matters because the counts size the arrays that the
 * parse fills. The nodes point into the text, where the parse overwrites delimiters with zeros, so
 * the text must live as long as the arrays. The getters share _Find and _CopyTrimmed and fall back
 * to the caller's default when the key is not found.
 */
#include "src/core/util/INIFile.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "src/core/memory/Mem.h"

namespace
{

// A byte outside this set that opens neither a comment nor a section is stepped over by the parse,
// so an indented "  x=1" has the key "x".
bool _IsKeyStart(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The first match in file order wins. When a section name occurs twice, the later one still
// supplies keys that the earlier one lacks. A null file counts as not found, so the getters answer
// their defaults for a file that could not be opened.
const tINIFileKeyValueNode* _Find(const tINIFile* file, const char* section, const char* key)
{
    if (!file || !section || !key)
    {
        return nullptr;
    }
    const size_t sectionLength = std::strlen(section);
    const size_t keyLength = std::strlen(key);
    for (uint32_t s = 0; s < file->numSections; ++s)
    {
        const tINIFileSectionNode& node = file->sections[s];
        // Comparing the lengths first keeps memcmp inside both strings and stops "Light" from
        // matching "Light2".
        if (!node.sectionName || node.sectionNameLength != sectionLength ||
            std::memcmp(node.sectionName, section, sectionLength) != 0)
        {
            continue;
        }
        // A section without pairs has the start index -1, which must not be used on the array.
        if (node.sectionKeyValueStartIndex < 0)
        {
            continue;
        }
        for (int32_t k = node.sectionKeyValueStartIndex;
             k <= node.sectionKeyValueEndIndex && static_cast<uint32_t>(k) < file->numKeyValuePairs;
             ++k)
        {
            const tINIFileKeyValueNode& pair = file->keyValuePairs[k];
            if (pair.keyStringLength == keyLength &&
                std::memcmp(pair.keyString, key, keyLength) == 0)
            {
                return &pair;
            }
        }
    }
    return nullptr;
}

// Copies at most outSize - 1 bytes of the value or the default, terminates, and clears trailing
// spaces and zeros back to (not including) the first character.
void _CopyTrimmed(const tINIFileKeyValueNode* pair, const char* defaultValue, char* out,
                  size_t outSize)
{
    const char* src = pair ? pair->valueString : (defaultValue ? defaultValue : "");
    const size_t srcLength = pair ? pair->valueStringLength : std::strlen(src);
    // Needs outSize to be at least 1, or the subtraction would wrap; INIFile_GetString tests for
    // that before calling.
    const size_t n = srcLength < outSize - 1 ? srcLength : outSize - 1;
    std::memcpy(out, src, n);
    out[n] = '\0';
    // The text "x=5 ;c" stores the value "5 ", which comes out as "5". A value of one space stays,
    // because the loop ends at i == 1.
    for (size_t i = n; i > 1 && (out[i - 1] == ' ' || out[i - 1] == '\0'); --i)
    {
        out[i - 1] = '\0';
    }
}

int _AtoiSaturating(const char* s)
{
    while (*s == ' ' || (*s >= '\t' && *s <= '\r'))
    {
        ++s;
    }
    bool negative = false;
    if (*s == '+' || *s == '-')
    {
        negative = *s == '-';
        ++s;
    }
    long long v = 0;
    while (*s >= '0' && *s <= '9')
    {
        v = v * 10 + (*s - '0');
        // Clamping after each digit keeps v from overflowing however long the number is. The clamp
        // is one above INT_MAX because INT_MIN has that magnitude: "-9999999999" gives -2147483648
        // and "9999999999" gives 2147483647.
        if (v > static_cast<long long>(INT_MAX) + 1)
        {
            v = static_cast<long long>(INT_MAX) + 1;
        }
        ++s;
    }
    if (negative)
    {
        v = -v;
    }
    return v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

}  // namespace

void INIFile_UpdateStatisticsUsingBuffer(tINIFile* file)
{
    // Every '[' and '=' counts, in comments too: the parse can take a section or a pair from
    // bytes that a comment-aware count would skip ("key ; note x=1" is the key "key ; note x"),
    // so only this count bounds what the parse produces.
    uint32_t sections = 0;
    uint32_t pairs = 0;
    for (uint32_t p = 0; p < file->dataLength; ++p)
    {
        const char c = file->data[p];
        if (c == '[')
        {
            ++sections;
        }
        else if (c == '=')
        {
            ++pairs;
        }
    }
    file->numSections = sections;
    file->numKeyValuePairs = pairs;
}

void INIFile_ParseINIFile(tINIFile* file)
{
    char* d = file->data;
    const uint32_t n = file->dataLength;
    int32_t s = -1;  // current section
    int32_t k = -1;  // last pair
    // The counts bound the arrays; every index is still checked against them.
    const int32_t maxSections = static_cast<int32_t>(file->numSections);
    const int32_t maxPairs = static_cast<int32_t>(file->numKeyValuePairs);
    // Must run before s moves on, while k is still the last pair of the section being left. Pairs
    // of one section are consecutive, so two indices describe them.
    auto closeSection = [&]()
    {
        if (s >= 0 && file->sections[s].sectionKeyValueStartIndex != -1)
        {
            file->sections[s].sectionKeyValueEndIndex = k;
        }
    };
    auto skipLine = [&](uint32_t p)
    {
        while (p < n && d[p] != '\n')
        {
            ++p;
        }
        return p;
    };

    uint32_t p = 0;
    while (p < n)
    {
        const unsigned char c = static_cast<unsigned char>(d[p]);
        if (c == ';' || c == '#')
        {
            p = skipLine(p);
        }
        else if (c == '[')
        {
            if (s + 1 >= maxSections)
            {
                p = skipLine(p);
                continue;
            }
            closeSection();
            ++s;
            tINIFileSectionNode& node = file->sections[s];
            uint32_t q = p + 1;
            // The search crosses line ends; without a ']' the name takes the rest of the text and
            // q stops at n.
            while (q < n && d[q] != ']')
            {
                ++q;
            }
            node.sectionName = d + p + 1;
            node.sectionNameLength = q - (p + 1);
            d[q] = '\0';  // q == n uses the terminator byte
            node.sectionKeyValueStartIndex = -1;
            node.sectionKeyValueEndIndex = -1;
            p = q + 1;
        }
        else if (!_IsKeyStart(c))
        {
            ++p;  // line ends, spaces and stray bytes
        }
        else
        {
            uint32_t eq = p;
            // This search crosses line ends too: a line "a" followed by a line "b=1" gives one key
            // holding both lines.
            while (eq < n && d[eq] != '=')
            {
                ++eq;
            }
            if (eq >= n)
            {
                break;  // a key without '=' runs to the end of the text
            }
            uint32_t e = eq + 1;
            // Reading d[e + 1] is within bounds because e < n leaves at least the terminator byte.
            // A CR without an LF after it stays in the value.
            while (e < n && d[e] != '\n' && d[e] != ';' && d[e] != '#' &&
                   !(d[e] == '\r' && d[e + 1] == '\n'))
            {
                ++e;
            }
            // Saved because the cut below overwrites d[e], while the last step must still know
            // whether a comment follows.
            const char ender = d[e];
            if (s >= 0 && k + 1 < maxPairs)
            {
                ++k;
                if (file->sections[s].sectionKeyValueStartIndex == -1)
                {
                    file->sections[s].sectionKeyValueStartIndex = k;
                }
                tINIFileKeyValueNode& pair = file->keyValuePairs[k];
                // For "[a]", LF, "x=5;c" p is 4, eq is 5 and e is 7: both lengths are 1, and bytes
                // 5 and 7 become zeros.
                pair.keyString = d + p;
                pair.keyStringLength = eq - p;
                pair.valueString = d + eq + 1;
                pair.valueStringLength = e - (eq + 1);
                d[eq] = '\0';
                d[e] = '\0';
            }
            p = (ender == ';' || ender == '#') ? skipLine(e) : e + 1;
        }
    }
    closeSection();
    // From here on the counts are the sections and pairs actually indexed.
    file->numSections = static_cast<uint32_t>(s + 1);
    file->numKeyValuePairs = static_cast<uint32_t>(k + 1);
}

tINIFile* INIFile_NewRecord(const char* fileName)
{
    tINIFile* file = static_cast<tINIFile*>(Mem_Alloc("IniFile", sizeof(tINIFile)));
    if (!file)
    {
        return nullptr;
    }
    // The zeroing also terminates fileName: strncpy copies at most 255 bytes and adds no zero
    // after a longer name.
    std::memset(file, 0, sizeof *file);
    if (fileName)
    {
        std::strncpy(file->fileName, fileName, sizeof file->fileName - 1);
    }
    return file;
}

tINIFile* INIFile_Index(tINIFile* file)
{
    INIFile_UpdateStatisticsUsingBuffer(file);
    file->sections = static_cast<tINIFileSectionNode*>(
        Mem_Alloc("IniFile", sizeof(tINIFileSectionNode) * file->numSections));
    file->keyValuePairs = static_cast<tINIFileKeyValueNode*>(
        Mem_Alloc("IniFile", sizeof(tINIFileKeyValueNode) * file->numKeyValuePairs));
    // A null array is a failure only when entries were asked for; a text without pairs requests 0
    // bytes.
    if ((file->numSections && !file->sections) || (file->numKeyValuePairs && !file->keyValuePairs))
    {
        return nullptr;
    }
    if (file->numSections)
    {
        std::memset(file->sections, 0, sizeof(tINIFileSectionNode) * file->numSections);
    }
    if (file->numKeyValuePairs)
    {
        std::memset(file->keyValuePairs, 0, sizeof(tINIFileKeyValueNode) * file->numKeyValuePairs);
    }
    INIFile_ParseINIFile(file);
    return file;
}

tINIFile* INIFile_OpenFileFromBuffer(const char* fileName, const void* text, uint32_t size)
{
    tINIFile* file = INIFile_NewRecord(fileName);
    if (!file || size == 0 || !text)
    {
        return nullptr;
    }
    // The extra byte takes the zero that ends a value or section name running to the end of the
    // text.
    file->data = static_cast<char*>(Mem_Alloc("IniFile", static_cast<size_t>(size) + 1));
    if (!file->data)
    {
        return nullptr;
    }
    std::memcpy(file->data, text, size);
    file->data[size] = '\0';
    file->dataLength = size;
    return INIFile_Index(file);
}

char* INIFile_GetString(const tINIFile* file, const char* section, const char* key,
                        const char* defaultValue, char* out, int outSize)
{
    // Catches negative sizes too, which the cast to size_t would turn into huge ones.
    if (outSize <= 0)
    {
        return out;
    }
    _CopyTrimmed(_Find(file, section, key), defaultValue, out, static_cast<size_t>(outSize));
    return out;
}

int INIFile_GetInt(const tINIFile* file, const char* section, const char* key, int defaultValue)
{
    const tINIFileKeyValueNode* pair = _Find(file, section, key);
    if (!pair)
    {
        return defaultValue;
    }
    char value[128];
    // A key that exists with an empty value gives 0, not the default. Only the first 127
    // characters take part in the conversion.
    _CopyTrimmed(pair, nullptr, value, sizeof value);
    return _AtoiSaturating(value);
}

float INIFile_GetFloat(const tINIFile* file, const char* section, const char* key,
                       float defaultValue)
{
    const tINIFileKeyValueNode* pair = _Find(file, section, key);
    if (!pair)
    {
        return defaultValue;
    }
    char value[128];
    _CopyTrimmed(pair, nullptr, value, sizeof value);
    return static_cast<float>(std::strtod(value, nullptr));
}

void INIFile_CloseFile(tINIFile*) {}
