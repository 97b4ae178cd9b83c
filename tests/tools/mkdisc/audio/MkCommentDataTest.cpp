// The commentary's relocatable tables as the loader relocates them: every pointer word the
// steps mark, and only those, moves with the load address.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kernel/LittleEndian.h"
#include "src/core/util/Reloc.h"
#include "tools/mkdisc/audio/MkCommentData.h"

namespace
{

// Far larger than any file built here, so a word the relocation missed is still a small offset
// below kLoad and Target can tell it apart.
constexpr uint32_t kLoad = 0x01000000;

// Relocates a copy at kLoad; the payload offset (8), or 0 when refused.
std::vector<uint8_t> Relocated(std::vector<uint8_t> bytes)
{
    // The copy is relocated in place, and the caller's bytes stay as written. EXPECT is used
    // because gtest's ASSERT macros cannot stand in a function that returns a value.
    EXPECT_NE(Bin2XML_SwizzleData(bytes.data(), uint32_t(bytes.size()), kLoad, "test"), nullptr);
    return bytes;
}

// The file offset a relocated pointer word names.
uint32_t Target(const std::vector<uint8_t>& f, uint32_t uiAt)
{
    // Meant only for words that must hold a pointer. A null word fails the check below, so the
    // tests read words that should stay null directly.
    const uint32_t uiWord = Le_Read32(&f[uiAt]);
    EXPECT_GE(uiWord, kLoad);
    return uiWord - kLoad;
}

TEST(MkCommentData, ClipLocationsAreTwelveByteRecordsWithoutPointers)
{
    // Eight bytes of header and three records of 12 make 44. The second record starts at 8 + 12 =
    // 20, with its words at 20 and 24 and its 16-bit stamp at 28; the third starts at 32 and must
    // keep its -1 through the 32-bit word.
    const std::vector<uint8_t> f = MkAudio_WriteClipLocations({{0, 9000}, {5, 100}, {-1, 0}});
    ASSERT_EQ(f.size(), 8u + 36u);
    EXPECT_EQ(Le_Read32(&f[4]), 0u) << "no relocation steps";
    EXPECT_EQ(Le_Read32(&f[8 + 12]), 5u);
    EXPECT_EQ(Le_Read32(&f[8 + 16]), 100u);
    EXPECT_EQ(Le_Read16(&f[8 + 20]), 0u) << "the repeat stamp starts at 0";
    EXPECT_EQ(int32_t(Le_Read32(&f[8 + 24])), -1);
}

// Follows the table as a reader would: the root at offset 8 holds the count and then a pointer to
// the 8-byte bank records, and each record points to its own clips. The empty bank in the middle
// shows that a missing list does not shift the bank after it.
TEST(MkCommentData, BankTableRootCountsBanksAndPointsAtThem)
{
    std::vector<uint8_t> bytes;
    std::string sError;
    ASSERT_TRUE(MkAudio_WriteBankTable({{10, 11, 12}, {}, {-1, 300}}, &bytes, &sError));
    const std::vector<uint8_t> f = Relocated(bytes);
    EXPECT_EQ(Le_Read32(&f[8]), 3u) << "word 0: the bank count";
    const uint32_t uiBanks = Target(f, 12);
    struct Bank
    {
        int iClips;
        std::vector<int16_t> clips;
    };
    const std::vector<Bank> expected = {{3, {10, 11, 12}}, {0, {}}, {2, {-1, 300}}};
    for (size_t b = 0; b < expected.size(); ++b)
    {
        // A record is a 16-bit clip count, a 16-bit mark that starts at -1, and a pointer at +4.
        // Bank 2 is therefore 16 bytes after the first.
        const uint32_t uiRecord = uiBanks + uint32_t(8 * b);
        EXPECT_EQ(int16_t(Le_Read16(&f[uiRecord])), expected[b].iClips) << b;
        EXPECT_EQ(int16_t(Le_Read16(&f[uiRecord + 2])), -1) << "not used yet";
        if (expected[b].clips.empty())
        {
            EXPECT_EQ(Le_Read32(&f[uiRecord + 4]), 0u) << "an empty bank's pointer stays null";
            continue;
        }
        const uint32_t uiClips = Target(f, uiRecord + 4);
        for (size_t c = 0; c < expected[b].clips.size(); ++c)
        {
            // A clip takes four bytes: a 16-bit zero and then the signed clip number, so -1 must
            // come back as -1.
            EXPECT_EQ(Le_Read16(&f[uiClips + 4 * c]), 0u);
            EXPECT_EQ(int16_t(Le_Read16(&f[uiClips + 4 * c + 2])), expected[b].clips[c]);
        }
    }
}

// The root word points straight at 16-byte records: five 16-bit name clips, the mask at +10 and
// the comment pointer at +12. Comments are stored without gaps, from the highest set bit down, so
// the mask is needed to tell which comment is which.
TEST(MkCommentData, NameListPacksOneCommentPerMaskBit)
{
    MkAudio_tNameRecord star;
    star.s16FullName = 100;
    star.s16LastName = 101;
    star.s16LastNameHI = 102;
    star.s16PAName = 103;
    star.s16PANameHI = 104;
    star.u16CommentMask = 0x8000 | 0x1000 | 0x0008;  // bits 15, 12 and 3
    star.comments = {500, 501, 502};
    MkAudio_tNameRecord plain;
    plain.s16LastName = 7;
    std::vector<uint8_t> bytes;
    std::string sError;
    ASSERT_TRUE(MkAudio_WriteNameList({plain, star}, &bytes, &sError)) << sError;
    const std::vector<uint8_t> f = Relocated(bytes);
    const uint32_t uiRecords = Target(f, 8);
    // The full name was never set on this record, so the -1 is the default of the record type.
    EXPECT_EQ(int16_t(Le_Read16(&f[uiRecords])), -1);
    EXPECT_EQ(Le_Read16(&f[uiRecords + 2]), 7u);
    EXPECT_EQ(Le_Read32(&f[uiRecords + 12]), 0u) << "no comments: a null pointer";
    const uint32_t uiStar = uiRecords + 16;
    for (int n = 0; n < 5; ++n)
    {
        // The values 100 to 104 were given in field order, so this loop also fixes the order of
        // the five name fields.
        EXPECT_EQ(Le_Read16(&f[uiStar + 2 * uint32_t(n)]), 100u + uint32_t(n));
    }
    EXPECT_EQ(Le_Read16(&f[uiStar + 10]), 0x9008u);
    const uint32_t uiComments = Target(f, uiStar + 12);
    EXPECT_EQ(Le_Read16(&f[uiComments + 2]), 501u) << "bit 12's comment is the second";

    // Two comments now stand against three set bits. A reader counting bits would run past the
    // list, so the writer must refuse the record.
    star.comments.pop_back();
    EXPECT_FALSE(MkAudio_WriteNameList({star}, &bytes, &sError));
    EXPECT_NE(sError.find("2 comments for 3 mask bits"), std::string::npos) << sError;
}

TEST(MkCommentData, PointersFarApartAreStillMarked)
{
    // 2,100 players without comments between two with: the second pointer lies more than
    // 32,768 bytes after the first, so the steps skip ahead.
    std::vector<MkAudio_tNameRecord> players(2102);
    // Each record's pointer is 16 bytes after the last one's, so these two are 2,101 x 16 = 33,616
    // bytes apart. The comment holds the player's own index, which shows that each pointer reaches
    // its own list and not the other's.
    for (size_t i : {size_t(0), size_t(2101)})
    {
        players[i].u16CommentMask = 0x4000;
        players[i].comments = {int16_t(i)};
    }
    std::vector<uint8_t> bytes;
    std::string sError;
    ASSERT_TRUE(MkAudio_WriteNameList(players, &bytes, &sError)) << sError;
    const std::vector<uint8_t> f = Relocated(bytes);
    const uint32_t uiRecords = Target(f, 8);
    EXPECT_EQ(Le_Read16(&f[Target(f, uiRecords + 12)]), 0u);
    EXPECT_EQ(Le_Read16(&f[Target(f, uiRecords + 16 * 2101 + 12)]), 2101u);

    // 2,048 records exactly between two pointers cannot be marked: refused, not miswritten.
    std::vector<MkAudio_tNameRecord> gap(2050);
    // 2,048 x 16 is exactly 32,768 bytes, the one distance this test expects to be refused, though
    // the longer gap above is accepted.
    for (size_t i : {size_t(0), size_t(2048)})
    {
        gap[i].u16CommentMask = 0x4000;
        gap[i].comments = {1};
    }
    EXPECT_FALSE(MkAudio_WriteNameList(gap, &bytes, &sError));
    EXPECT_NE(sError.find("32,768"), std::string::npos) << sError;
}

}  // namespace
