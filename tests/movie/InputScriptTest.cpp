#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "src/movie/InputScript.h"
#include "tests/movie/MovieBytes.h"

namespace
{

CInputScript ReaderOver(const std::vector<uint8_t>& bytes)
{
    CInputScript in;
    in.SetFileBounds(bytes.data(), bytes.size());
    return in;
}

}  // namespace

// Every width from 1 to 32, unsigned and signed, after an odd offset so fields straddle bytes;
// each specialised form reads what GetBits reads.
TEST(InputScript, BitFieldsOfEveryWidth)
{
    for (int n = 1; n <= 32; ++n)
    {
        const uint32_t mask = n == 32 ? 0xFFFFFFFFu : (1u << n) - 1u;
        for (uint32_t pattern : {0xFFFFFFFFu, 0x80000001u, 0x5A5A5A5Au, 0x00000001u})
        {
            const uint32_t v = pattern & mask;
            MovieBits bits;
            bits.Put(5, 3);
            bits.Put(v, n);
            bits.Put(v, n);
            bits.Put(v, n);
            CInputScript in = ReaderOver(bits.bytes);
            SCOPED_TRACE(testing::Message() << "width " << n << " value " << v);
            EXPECT_EQ(in.GetBits(3), 5u);
            EXPECT_EQ(in.GetBits(n), v);
            const bool negative = (v >> (n - 1)) & 1u;
            const int64_t expected = negative ? int64_t(v) - (int64_t(1) << n) : int64_t(v);
            EXPECT_EQ(in.GetSBits(n), expected);
            EXPECT_EQ(in.GetBits_Some(n), v);
            if (n <= 8)
            {
                CInputScript few = ReaderOver(bits.bytes);
                few.GetBits(3);
                EXPECT_EQ(few.GetBits_Few(n), v);
            }
        }
    }
    std::vector<uint8_t> one = {0x80};
    CInputScript in = ReaderOver(one);
    EXPECT_EQ(in.GetBits_1(), 1u);
    EXPECT_EQ(in.GetBits(0), 0u);
    EXPECT_EQ(in.GetSBits(0), 0);
}

TEST(InputScript, PrimitivesAreLittleEndianAndClearTheBitBuffer)
{
    std::vector<uint8_t> b = {0xF0, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12};
    // A double, high half first: 1.5 is 0x3FF80000_00000000.
    for (int x : {0x00, 0x00, 0xF8, 0x3F, 0x00, 0x00, 0x00, 0x00})
        b.push_back(x);
    for (int x : {int('h'), int('i'), 0, 10, 20, 30, 10, 20, 30, 40})
        b.push_back(x);
    CInputScript in = ReaderOver(b);
    EXPECT_EQ(in.GetBits(4), 0xFu);
    EXPECT_EQ(in.GetWord(), 0x1234u);  // the rest of 0xF0 is dropped
    EXPECT_EQ(in.GetDWord(), 0x12345678u);
    EXPECT_EQ(in.GetDouble(), 1.5);
    const char* s = in.GetString();
    EXPECT_STREQ(s, "hi");
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(s), b.data() + 15);  // read in place
    EXPECT_EQ(in.GetColor(false), 0xFF1E140Au);
    EXPECT_EQ(in.GetColor(true), 0x281E140Au);
}

// A record's header opens it; bits and bytes past its end read 0, and the next header is read
// from where the record ends. A header or payload past the file reads as the end record.
TEST(InputScript, RecordsBoundTheirReads)
{
    std::vector<uint8_t> b = {26, 2, 0, 0xAB, 0xCD, 1, 0, 0, 12, 9, 0, 1};
    CInputScript in = ReaderOver(b);
    EXPECT_EQ(in.GetTag(), 26);
    EXPECT_EQ(in.m_tagLen, 2u);
    EXPECT_EQ(in.pTagStart, b.data());
    EXPECT_EQ(in.GetWord(), 0xCDABu);
    EXPECT_EQ(in.GetByte(), 0u);
    EXPECT_EQ(in.GetBits(12), 0u);
    EXPECT_STREQ(in.GetString(), "");
    in.SetFileBuffer(in.pTagEnd);
    EXPECT_EQ(in.GetTag(), 1);
    EXPECT_EQ(in.GetTag(), 0) << "the length 9 runs past the file";
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(in.GetTag(), 0);
    EXPECT_EQ(in.GetDWord(), 0u);

    std::vector<uint8_t> cut = {'a', 'b'};
    CInputScript c = ReaderOver(cut);
    EXPECT_STREQ(c.GetString(), "") << "a string cut by the file's end";
    EXPECT_EQ(c.Remaining(), 0u);
}

TEST(InputScript, RectMatrixAndColourTransform)
{
    MovieBits rect;
    rect.Put(15, 5);
    for (int v : {-20, 12800, 0, -1})
        rect.Put(uint32_t(v) & 0x7FFF, 15);
    CInputScript in = ReaderOver(rect.bytes);
    SRECT s;
    in.GetRect(&s);
    EXPECT_EQ(s.xmin, -20);
    EXPECT_EQ(s.xmax, 12800);
    EXPECT_EQ(s.ymin, 0);
    EXPECT_EQ(s.ymax, -1);

    // No scale, no rotation: the identity plus the translation (twips to pixels).
    MovieBits plain;
    plain.Put(0, 1);
    plain.Put(0, 1);
    plain.Put(12, 5);
    plain.Put(uint32_t(200) & 0xFFF, 12);
    plain.Put(uint32_t(-40) & 0xFFF, 12);
    in = ReaderOver(plain.bytes);
    Matrix3x3_tMatrix m;
    std::memset(&m, 0x7F, sizeof m);
    in.GetMatrix(&m);
    const float identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {10, -2, 1}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_FLOAT_EQ(m.aaf[i][j], identity[i][j]) << i << "," << j;

    MovieBits full;
    full.Put(1, 1);
    full.Put(20, 5);
    full.Put(0x20000, 20);                      // scale x 2.0
    full.Put(uint32_t(-0x8000) & 0xFFFFF, 20);  // scale y -0.5
    full.Put(1, 1);
    full.Put(18, 5);
    full.Put(0x10000, 18);  // skew 0 into [0][1]
    full.Put(0x4000, 18);   // skew 1 into [1][0]
    full.Put(0, 5);
    in = ReaderOver(full.bytes);
    in.GetMatrix(&m);
    EXPECT_FLOAT_EQ(m.aaf[0][0], 2.0f);
    EXPECT_FLOAT_EQ(m.aaf[1][1], -0.5f);
    EXPECT_FLOAT_EQ(m.aaf[0][1], 1.0f);
    EXPECT_FLOAT_EQ(m.aaf[1][0], 0.25f);
    EXPECT_FLOAT_EQ(m.aaf[2][0], 0.0f);
    EXPECT_FLOAT_EQ(m.aaf[2][2], 1.0f);

    // A multiplier of 255 is exactly 1.0; without alpha in the record its alpha stays 1 and 0.
    MovieBits cx;
    cx.Put(1, 1);  // has add
    cx.Put(1, 1);  // has mult
    cx.Put(10, 4);
    for (int v : {255, 0, -255})
        cx.Put(uint32_t(v) & 0x3FF, 10);
    for (int v : {51, -51, 0})
        cx.Put(uint32_t(v) & 0x3FF, 10);
    in = ReaderOver(cx.bytes);
    CXFORM2 c;
    in.GetCxform(&c, false);
    EXPECT_EQ(c.multiplier[0], 1.0f);
    EXPECT_EQ(c.multiplier[1], 0.0f);
    EXPECT_EQ(c.multiplier[2], -1.0f);
    EXPECT_EQ(c.multiplier[3], 1.0f);
    EXPECT_FLOAT_EQ(c.offset[0], 0.2f);
    EXPECT_FLOAT_EQ(c.offset[1], -0.2f);
    EXPECT_EQ(c.offset[3], 0.0f);

    MovieBits alpha;
    alpha.Put(0, 1);
    alpha.Put(1, 1);
    alpha.Put(9, 4);
    for (int v : {255, 255, 255, 128})
        alpha.Put(uint32_t(v), 9);
    in = ReaderOver(alpha.bytes);
    in.GetCxform(&c, true);
    EXPECT_FLOAT_EQ(c.multiplier[3], 128.0f / 255.0f);
    EXPECT_EQ(c.offset[0], 0.0f);
}
