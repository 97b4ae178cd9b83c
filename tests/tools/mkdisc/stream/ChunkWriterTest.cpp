/*
 * Checks the chunk writer byte by byte: how version stamps are packed, how nested chunks receive
 * their sizes and how scalars are ordered. Chunks must be closed in the reverse order of opening,
 * since a size is known only at the close.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tools/mkdisc/stream/ChunkWriter.h"

TEST(ChunkWriter, StampsPackAsTheFormatDefines)
{
    // 0x34004 less 0x30000 is 0x4004: its 0x4000 part moves up 14 bits to 0x10000000, the low 04
    // goes to bit 16, and the build fills the low half.
    EXPECT_EQ(MkStream_PackStamp(0x34004, 0xFFFF), 0x1004FFFFu);
    EXPECT_EQ(MkStream_PackStamp(0x34005, 0), 0x10050000u);
    EXPECT_EQ(MkStream_PackStamp(0x31000, 0), 0x04000000u);
    EXPECT_EQ(MkStream_OldStyleStamp(0x31000), 0x310u);
}

TEST(ChunkWriter, NestedChunksGetTheirSizesWhenTheyClose)
{
    MkStream_tWriter w;
    MkStream_BeginChunk(w, 0x10);
    MkStream_Struct(w, MkStream_Words({7}));
    MkStream_BeginExtension(w);
    MkStream_RightToRender(w, 0x116, false);
    MkStream_EndExtension(w);
    MkStream_EndChunk(w);
    // A size leaves out the chunk's own 12-byte header but includes those of its children.
    const std::vector<uint8_t> expected = {
        0x10, 0,    0, 0, 44, 0, 0, 0, 0xFF, 0xFF, 0x04, 0x10,  // clump: 16 + 28
        0x01, 0,    0, 0, 4,  0, 0, 0, 0xFF, 0xFF, 0x04, 0x10,  // struct
        7,    0,    0, 0,                                       //
        0x03, 0,    0, 0, 16, 0, 0, 0, 0xFF, 0xFF, 0x04, 0x10,  // extension
        0x1F, 0,    0, 0, 4,  0, 0, 0, 0xFF, 0xFF, 0x04, 0x10,  // right to render, no extra word
        0x16, 0x01, 0, 0,
    };
    EXPECT_EQ(w.aBytes, expected);
    EXPECT_TRUE(w.aOpen.empty());
}

TEST(ChunkWriter, ScalarsAreLittleEndian)
{
    MkStream_tWriter w;
    MkStream_U16(w, 0x0102);
    MkStream_U32(w, 0x03040506);
    MkStream_F32(w, 1.0f);
    EXPECT_EQ(w.aBytes,
              (std::vector<uint8_t>{0x02, 0x01, 0x06, 0x05, 0x04, 0x03, 0, 0, 0x80, 0x3F}));
}
