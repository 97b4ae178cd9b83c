/*
 * Covers four helpers: relocation of a loaded file, bounds-checked address lookup, conversion of
 * references in records to and from a stored form, and name comparison and search. FileBuilder
 * assembles small files in memory so the relocation tests can choose each step of the stream and
 * compare the bytes afterwards. The record tests drive the conversion with descriptor tables and a
 * pair of inverse functions. The search tests keep one state record, set its request flags and
 * call the update to move the index.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "src/core/util/ClString.h"
#include "src/core/util/Reloc.h"
#include "platform/kernel/LittleEndian.h"

namespace
{

// Builds a relocatable file: header, payload words, then the stream at its own offset.
struct FileBuilder
{
    std::vector<uint8_t> bytes;

    explicit FileBuilder(size_t payloadWords)
    {
        // Growing the vector fills it with zeros, so the word at offset 4 stays 0, meaning no
        // stream, until Stream is called.
        bytes.resize(8 + 4 * payloadWords);
        for (size_t i = 0; i < payloadWords; ++i)
        {
            // Payload word i holds 0x100 + i, so a relocated value shows both which word it was
            // and what was added.
            PutU32(8 + 4 * i, static_cast<uint32_t>(0x100 + i));
        }
    }
    void PutU32(size_t at, uint32_t v)
    {
        Le_Write32(&bytes[at], v);
    }
    uint32_t U32(size_t at) const
    {
        return Le_Read32(&bytes[at]);
    }
    void Stream(std::initializer_list<uint16_t> steps)
    {
        // The offset must be stored before the steps are appended, while the size still marks the
        // end of the payload.
        PutU32(4, static_cast<uint32_t>(bytes.size()));
        for (uint16_t s : steps)
        {
            bytes.push_back(static_cast<uint8_t>(s));
            bytes.push_back(static_cast<uint8_t>(s >> 8));
        }
    }
    uint8_t* Relocate(uint32_t address)
    {
        return Bin2XML_SwizzleData(bytes.data(), static_cast<uint32_t>(bytes.size()), address,
                                   "test.bin");
    }
};

TEST(Reloc, MarksTheWordsTheStepsReach)
{
    FileBuilder f(4);
    // With four payload words the payload spans bytes 8 to 23 and the stream starts at 24.
    // Positions count from the start of the file: step 8 marks the word at 8, step 4 the word at
    // 12, and 0x8000 ends the stream.
    f.Stream({8, 4, 0x8000});
    const std::vector<uint8_t> before = f.bytes;
    uint8_t* payload = f.Relocate(0x00400000);
    ASSERT_EQ(payload, f.bytes.data() + 8);
    EXPECT_EQ(f.U32(8), 0x00400100u);
    EXPECT_EQ(f.U32(12), 0x00400101u);
    EXPECT_EQ(f.U32(16), 0x102u);
    EXPECT_EQ(f.U32(20), 0x103u);
    EXPECT_TRUE(std::equal(before.begin() + 24, before.end(), f.bytes.begin() + 24));
}

TEST(Reloc, StepsOfEveryKind)
{
    // Large gaps of 32,768 bytes (0x8001, and 0x0000 which advances nothing), then marks.
    FileBuilder f(2 * 32768 / 4 + 8);
    // The two gaps reach 65536 without marking anything, then 12 marks 65548 and 4 marks 65552.
    // The 0x0000 after that must not add the address to 65552 a second time.
    f.Stream({0x0000, 0x8001, 0x8001, 12, 4, 0x0000, 0x8000});
    ASSERT_NE(f.Relocate(0x1000), nullptr);
    EXPECT_EQ(f.U32(65536 + 12), 0x100u + (65536 + 12 - 8) / 4 + 0x1000);
    EXPECT_EQ(f.U32(65536 + 16), 0x100u + (65536 + 16 - 8) / 4 + 0x1000);
    // The word just before the first mark keeps its value, so the gaps themselves relocate
    // nothing.
    EXPECT_EQ(f.U32(65536 + 8), 0x100u + (65536 + 8 - 8) / 4);

    // Odd positions and overflow of a word wrap modulo 2^32.
    FileBuilder g(3);
    g.PutU32(9, 0xFFFFFFF0u);
    g.Stream({9, 0x8000});
    ASSERT_NE(g.Relocate(0x20), nullptr);
    // 0xFFFFFFF0 + 0x20 leaves 0x10 once the carry is lost.
    EXPECT_EQ(g.U32(9), 0x10u);

    // No stream: nothing changes.
    FileBuilder h(2);
    const std::vector<uint8_t> before = h.bytes;
    EXPECT_EQ(h.Relocate(0x1000), h.bytes.data() + 8);
    EXPECT_EQ(h.bytes, before);
}

TEST(Reloc, BadStreamsAreRefusedBeforeAnyWordChanges)
{
    struct Case
    {
        const char* what;
        std::initializer_list<uint16_t> steps;
    };
    // The payload ends at 24 and each step takes two bytes, so three steps make a 30-byte file. In
    // the straddling case 8 + 20 = 28, and a word there would need bytes up to 31. In the last
    // case 8 + 16 = 24 is the first byte of the stream.
    const Case cases[] = {
        {"step past the end", {8, 8, 400, 0x8000}},
        {"word straddles the end", {8, 20, 0x8000}},
        {"huge gap (0xFFFF) then a mark", {8, 0xFFFF, 8, 0x8000}},
        {"gap past the end, no mark", {8, 0x8001, 0x8000}},
        {"no end step", {8, 4}},
        {"marks the stream itself", {8, 16, 0x8000}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        FileBuilder f(4);
        f.Stream(c.steps);
        const std::vector<uint8_t> before = f.bytes;
        EXPECT_EQ(f.Relocate(0x1000), nullptr);
        // Each list begins with a valid mark at 8. Unchanged bytes therefore show that the whole
        // stream is checked before the first word is patched.
        EXPECT_EQ(f.bytes, before);
    }

    // Bad stream offsets and a truncated header.
    for (uint32_t offset : {4u, 24u, 25u, 0xFFFFFFFEu})
    {
        SCOPED_TRACE(offset);
        FileBuilder f(4);
        // The file is 24 bytes long. Offset 4 lies inside the header, 24 and 25 leave no room for
        // a step, and 0xFFFFFFFE would wrap to 0 if the two bytes of a step were added in 32 bits.
        f.PutU32(4, offset);
        EXPECT_EQ(f.Relocate(0x1000), nullptr);
    }
    uint8_t tiny[7] = {};
    EXPECT_EQ(Bin2XML_SwizzleData(tiny, sizeof tiny, 0, "tiny.bin"), nullptr);
}

TEST(Reloc, ResolveChecksBounds)
{
    uint8_t file[64] = {};
    const uint32_t base = 0x10000;
    EXPECT_EQ(Bin2XML_Resolve(file, sizeof file, base, base + 8, 4), file + 8);
    EXPECT_EQ(Bin2XML_Resolve(file, sizeof file, base, base + 60, 4), file + 60);
    // Offset 61 plus 4 bytes is 65, one past the 64-byte file, while 60 plus 4 just fits.
    EXPECT_EQ(Bin2XML_Resolve(file, sizeof file, base, base + 61, 4), nullptr);
    EXPECT_EQ(Bin2XML_Resolve(file, sizeof file, base, base - 4, 4), nullptr);
    // An empty range may sit exactly at the end of the file.
    EXPECT_EQ(Bin2XML_Resolve(file, sizeof file, base, base + 64, 0), file + 64);
    EXPECT_EQ(Bin2XML_Resolve(file, sizeof file, base, base, 0xFFFFFFFFu), nullptr);
}

// A record with two references and a nested array of two records with one reference each.
struct Child
{
    uint32_t ref;
    uint32_t value;
};
struct Record
{
    uint32_t a;
    uint32_t refs[2];
    Child children[2];
};

// Counts the calls of _Load, so the round trip can show that nulls never reach it.
int g_unswizzleCalls;
uint32_t _Save(uint32_t v)
{
    // Address 0x1000 becomes 0, so a null reference needs a stored marker of its own; a plain 0
    // could not be told from it.
    return v - 0x1000;
}
uint32_t _Load(uint32_t v)
{
    ++g_unswizzleCalls;
    return v + 0x1000;
}

const Bin2XML_tSwizzleStructFrm kChild[] = {
    {sizeof(Child), offsetof(Child, ref), 4, nullptr, 0, _Save, _Load},
    {0, 0, 0, nullptr, 0, nullptr, nullptr},
};
// One row can cover several adjacent references: 8 bytes here means both entries of refs. The
// children row has no functions and points to kChild instead, to be applied to two elements. A row
// of zeros ends the table.
const Bin2XML_tSwizzleStructFrm kRecord[] = {
    {sizeof(Record), offsetof(Record, refs), 8, nullptr, 0, _Save, _Load},
    {sizeof(Record), offsetof(Record, children), sizeof(Child), kChild, 2, nullptr, nullptr},
    {0, 0, 0, nullptr, 0, nullptr, nullptr},
};

TEST(Swizzle, RoundTripWithNulls)
{
    Record records[2] = {
        {7, {0x1010, 0}, {{0x1020, 1}, {0, 2}}},
        {8, {0, 0x1030}, {{0x1040, 3}, {0x1050, 4}}},
    };
    Bin2XML_SwizzleStruct(kRecord, records, 1);
    EXPECT_EQ(records[1].refs[0], Bin2XML_kSwizzledNull);
    EXPECT_EQ(records[1].refs[1], 0x30u);
    EXPECT_EQ(records[1].children[0].ref, 0x40u);
    EXPECT_EQ(records[1].children[1].ref, 0x50u);
    EXPECT_EQ(records[1].children[1].value, 4u);
    EXPECT_EQ(records[0].refs[0], 0x1010u);  // other index untouched

    Bin2XML_SwizzleStruct(kRecord, records, 0);
    EXPECT_EQ(records[0].children[1].ref, Bin2XML_kSwizzledNull);
    g_unswizzleCalls = 0;
    Bin2XML_UnSwizzleStruct(kRecord, records, 0);
    Bin2XML_UnSwizzleStruct(kRecord, records, 1);
    // Record 0 has two references that are not null and record 1 has three; the other three are
    // null.
    EXPECT_EQ(g_unswizzleCalls, 5);  // nulls restored without the module's function
    const Record expected[2] = {
        {7, {0x1010, 0}, {{0x1020, 1}, {0, 2}}},
        {8, {0, 0x1030}, {{0x1040, 3}, {0x1050, 4}}},
    };
    // Comparing raw bytes works because the records hold only 32-bit integers and so have no
    // padding.
    EXPECT_EQ(std::memcmp(records, expected, sizeof records), 0);
}

TEST(ClString, CaseInsensitiveCompare)
{
    struct Case
    {
        const char* a;
        const char* b;
        int n;  // -1: cmpi
        bool match;
    };
    // '[' is 0x5B and '{' is 0x7B, the same distance of 0x20 as between the cases of a letter, so
    // they count as equal. The long names agree for 24 characters and differ in the 25th, so the
    // limit decides the result.
    const Case cases[] = {
        {"Heads", "HEADS", -1, true},
        {"Head", "Heads", -1, false},
        {"Heads", "Head", -1, false},
        {"AB CD", "ab", -1, true},  // a space ends a name
        {"ab", "AB XY", -1, true},
        {"[x]", "{X}", -1, true},  // pairs differing only in bit 5 match
        {"", "", -1, true},
        {"stadium01.dff", "STADIUM01.DFF", -1, true},
        {"stadium01.dff", "STADIUM02.DFF", -1, false},
        {"LongMemberNameOf24Chars!X", "longmembernameof24chars!Y", 24, true},
        {"LongMemberNameOf24Chars!X", "longmembernameof24chars!Y", 25, false},
        {"abc", "xyz", 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        const int r = c.n < 0 ? ClString::cmpi(c.a, c.b) : ClString::ncmpi(c.a, c.b, c.n);
        EXPECT_EQ(r == 0, c.match);
    }
    // In plain byte order 'a' sorts after 'B', so these two checks show that order, too, ignores
    // case.
    EXPECT_LT(ClString::cmpi("apple", "BANANA"), 0);
    EXPECT_GT(ClString::cmpi("cherry", "BANANA"), 0);
}

const char* const kNames[] = {"idle", "Run1", "walk", "run2"};
const char* _Name(int i)
{
    return kNames[i];
}

TEST(StringSearch, PrefixSearchWrapsBothWays)
{
    _StringSearch_tStringSearch s = {};
    StringSearch_Init(&s, "run", _Name, 4);
    EXPECT_EQ(s.eControlModeState, StringSearch_eControlModeState_Word);
    EXPECT_EQ(s.u32AnimNamePrefixLength, 3u);
    // Init already runs a search: it starts at index 0 and stops at "Run1", the first name with
    // the prefix in either case.
    EXPECT_EQ(s.iAnim, 1);
    const int nextExpected[] = {3, 1, 3};
    for (int expected : nextExpected)
    {
        s.bNext = 1;
        StringSearch_Update(&s);
        EXPECT_EQ(s.iAnim, expected);
        EXPECT_EQ(s.bNext, 0);
    }
    s.bPrev = 1;
    StringSearch_Update(&s);
    EXPECT_EQ(s.iAnim, 1);
    s.bPrev = 1;
    StringSearch_Update(&s);
    EXPECT_EQ(s.iAnim, 3);

    // Only the first pending request is served; all are cleared.
    s.bSearchForAnim = s.bNext = s.bPrev = 1;
    StringSearch_Update(&s);
    // The index was already on a match, so a search keeps 3, whereas next or previous would have
    // moved it to 1.
    EXPECT_EQ(s.iAnim, 3);
    EXPECT_EQ(s.bNext + s.bPrev + s.bSearchForAnim, 0);

    // No match: a search keeps the index, next takes the first candidate.
    StringSearch_Init(&s, "jog", _Name, 4);
    EXPECT_EQ(s.iAnim, 3);
    s.bNext = 1;
    StringSearch_Update(&s);
    // Stepping on from 3 wraps to 0.
    EXPECT_EQ(s.iAnim, 0);
}

TEST(StringSearch, EmptyPrefixSteps)
{
    _StringSearch_tStringSearch s = {};
    // The index is set before Init, which starts from it. With an empty prefix all names match, so
    // 3 stays and each request moves by one, wrapping between 3 and 0.
    s.iAnim = 3;
    StringSearch_Init(&s, nullptr, _Name, 4);
    EXPECT_EQ(s.iAnim, 3);
    s.bNext = 1;
    StringSearch_Update(&s);
    EXPECT_EQ(s.iAnim, 0);
    s.bPrev = 1;
    StringSearch_Update(&s);
    EXPECT_EQ(s.iAnim, 3);
    // A prefix longer than the field is cut to 20 characters.
    StringSearch_Init(&s, "abcdefghijklmnopqrstuvwxyz", _Name, 0);
    EXPECT_EQ(s.u32AnimNamePrefixLength, 20u);
    s.bNext = 1;
    StringSearch_Update(&s);  // empty list: nothing to move to
    EXPECT_EQ(s.iAnim, 3);
}

}  // namespace
