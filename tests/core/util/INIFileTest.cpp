/*
 * Checks that INI text is parsed into an index of sections and key/value pairs, and that lookups
 * by section and key return the right string, integer, float or default. Most tests pass text
 * through a helper that opens it from a memory buffer, then query it through a second helper that
 * watches for writes past the output size. One test walks the index directly to prove that
 * malformed text never yields a piece outside the data, and the last reads the same format from an
 * archive held in memory.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "src/core/file/INIFileDir.h"
#include "tests/core/util/HeapFixture.h"

namespace
{

// Opening a file allocates from the active heap, which the base fixture supplies; files that a
// test leaves open go away with that memory.
class INIFileTest : public ActiveHeapTest
{
protected:
    tINIFile* Open(const std::string& text)
    {
        // The caller's buffer is exactly the text: no terminator to lean on.
        m_text.assign(text.begin(), text.end());
        // The copy proves that parsing leaves the caller's bytes alone, so any terminators have to
        // be written to the file's own data.
        const std::vector<char> before = m_text;
        tINIFile* f = INIFile_OpenFileFromBuffer("LightParams.ini", m_text.data(),
                                                 static_cast<uint32_t>(m_text.size()));
        EXPECT_EQ(m_text, before);
        return f;
    }
    std::string Get(const tINIFile* f, const char* section, const char* key, int outSize = 64)
    {
        // The spare bytes hold a marker, and the one at index outSize must survive the call. Pass
        // an outSize of at least 1: with 0 nothing is written, and the returned string would have
        // no terminator.
        std::vector<char> out(static_cast<size_t>(outSize) + 4, '\x5A');
        INIFile_GetString(f, section, key, "<default>", out.data(), outSize);
        EXPECT_EQ(out[static_cast<size_t>(outSize)], '\x5A');
        return out.data();
    }
    std::vector<char> m_text;
};

TEST_F(INIFileTest, SectionsKeysAndDefaults)
{
    tINIFile* f = Open("; lighting for the day game\n"
                       "[A]\n"
                       "x=5\n"
                       "name=Sunny Field   \n"
                       "[B]\n"
                       "# nothing here\n"
                       "[C]\n"
                       "x=7\n"
                       "y=1.5   ;comment with key=value\n"
                       "[A]\n"
                       "z=-12");  // last line without a newline
    ASSERT_NE(f, nullptr);
    EXPECT_STREQ(f->fileName, "LightParams.ini");
    // The repeated [A] counts as a section of its own, giving A, B, C, A. The pairs are numbered
    // across the file: x and name are 0 and 1, x and y under C are 2 and 3, and z is 4.
    EXPECT_EQ(f->numSections, 4u);
    EXPECT_EQ(f->numKeyValuePairs, 5u);

    EXPECT_EQ(INIFile_GetInt(f, "A", "x", -1), 5);
    EXPECT_EQ(INIFile_GetInt(f, "A", "X", -1), -1);  // keys are case-sensitive
    EXPECT_EQ(INIFile_GetInt(f, "a", "x", -1), -1);
    EXPECT_EQ(INIFile_GetInt(f, "C", "x", -1), 7);
    EXPECT_EQ(INIFile_GetInt(f, "B", "x", -1), -1);  // B has no pairs
    EXPECT_EQ(INIFile_GetInt(f, "A", "z", 0), -12);  // from the second section named A
    EXPECT_FLOAT_EQ(INIFile_GetFloat(f, "C", "y", 0.0f), 1.5f);
    EXPECT_EQ(Get(f, "C", "y"), "1.5");
    EXPECT_EQ(Get(f, "A", "name"), "Sunny Field");
    EXPECT_EQ(Get(f, "A", "missing"), "<default>");
    EXPECT_EQ(Get(f, "C", "comment with key"), "<default>");  // the comment made no key
    EXPECT_EQ(Get(f, "Missing", "x"), "<default>");
    // A section without pairs has -1 for both indexes; otherwise the end index is inclusive, so C
    // spans 2 to 3.
    EXPECT_EQ(f->sections[1].sectionKeyValueStartIndex, -1);
    EXPECT_EQ(f->sections[1].sectionKeyValueEndIndex, -1);
    EXPECT_EQ(f->sections[2].sectionKeyValueStartIndex, 2);
    EXPECT_EQ(f->sections[2].sectionKeyValueEndIndex, 3);
}

TEST_F(INIFileTest, SpacesAroundEqualsAndLineEnds)
{
    tINIFile* f = Open("[S]\r\nx = 5\r\nk=v\r\nw=a\rb\r\n");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(INIFile_GetInt(f, "S", "x", -1), -1);  // the key is "x "
    EXPECT_EQ(INIFile_GetInt(f, "S", "x ", -1), 5);  // value " 5" converts to 5
    EXPECT_EQ(Get(f, "S", "x "), " 5");
    EXPECT_EQ(Get(f, "S", "k"), "v");     // CR LF is a line end
    EXPECT_EQ(Get(f, "S", "w"), "a\rb");  // a lone CR is not
}

TEST_F(INIFileTest, OutputSizeAndConversions)
{
    tINIFile* f = Open("[N]\nlong=abcdefghij\nbig=99999999999\nneg=-2147483648\nlow=-99999999999\n"
                       "junk=12abc\nnone=abc\nf=2.5e1xyz\nspace= \n");
    ASSERT_NE(f, nullptr);
    // The size counts the terminator: 5 leaves room for four characters, and 1 for none.
    EXPECT_EQ(Get(f, "N", "long", 5), "abcd");
    EXPECT_EQ(Get(f, "N", "long", 1), "");
    // Size 0 must write nothing at all, not even a terminator, so it is tried on a single byte
    // without the helper.
    char untouched = 'Q';
    INIFile_GetString(f, "N", "long", "d", &untouched, 0);
    EXPECT_EQ(untouched, 'Q');
    // Numbers outside the 32-bit range stop at its nearest limit instead of wrapping.
    EXPECT_EQ(INIFile_GetInt(f, "N", "big", 0), 2147483647);
    EXPECT_EQ(INIFile_GetInt(f, "N", "neg", 0), -2147483647 - 1);
    EXPECT_EQ(INIFile_GetInt(f, "N", "low", 0), -2147483647 - 1);
    EXPECT_EQ(INIFile_GetInt(f, "N", "junk", 0), 12);
    // The default of 7 covers a missing key only; a key whose value has no leading digits converts
    // to 0.
    EXPECT_EQ(INIFile_GetInt(f, "N", "none", 7), 0);
    EXPECT_FLOAT_EQ(INIFile_GetFloat(f, "N", "f", 0.0f), 25.0f);
    EXPECT_EQ(Get(f, "N", "space"), " ");  // the first character is never removed
}

TEST_F(INIFileTest, HostileTextStaysInsideTheBuffer)
{
    const char* const texts[] = {
        "",
        "; only\n# comments\n",
        "[unclosed",
        "[A]\nkey without equals",
        "[A]\nkey ; x=1\n[B]\ny=2\n",  // '=' inside a comment, seen by the key scan
        "[A;b][C]\nx=1\n",             // '[' inside a section name's comment
        "[A]\nx=1;[B]=2\n",
        "x=1\n[A]\n",  // pair before any section
        "[A]\nx=",
        "[A]\nx",
        "[",
        "=",
        "[A]\n=5\n_=6\n",
        "[A]\n\xff\xfe=1\nk=\0v\n",
    };
    for (const char* t : texts)
    {
        SCOPED_TRACE(t);
        tINIFile* f = Open(std::string(t, std::strlen(t)));
        // Only the empty text may fail to open; text made of comments alone must still give a
        // file, just with nothing in it.
        if (!f)
        {
            EXPECT_EQ(std::strlen(t), 0u);
            continue;
        }
        // Every indexed piece lies inside the text (the terminator byte included).
        const char* begin = f->data;
        const char* end = f->data + f->dataLength + 1;
        // The strict comparison keeps the byte after each piece inside the data too, leaving room
        // for its terminator. With 6 bytes of text, end is at offset 7: an empty piece at offset 6
        // passes, a one-byte piece there does not.
        auto inside = [&](const char* p, uint32_t length)
        { return p >= begin && p + length < end; };
        for (uint32_t i = 0; i < f->numSections; ++i)
        {
            EXPECT_TRUE(inside(f->sections[i].sectionName, f->sections[i].sectionNameLength));
            // The count is cast to signed because an empty section holds -1; compared as unsigned,
            // that would become a huge number and fail.
            EXPECT_LT(f->sections[i].sectionKeyValueEndIndex,
                      static_cast<int32_t>(f->numKeyValuePairs));
        }
        for (uint32_t i = 0; i < f->numKeyValuePairs; ++i)
        {
            EXPECT_TRUE(inside(f->keyValuePairs[i].keyString, f->keyValuePairs[i].keyStringLength));
            EXPECT_TRUE(
                inside(f->keyValuePairs[i].valueString, f->keyValuePairs[i].valueStringLength));
        }
        // A key that does not exist makes the lookup run through the index without an early match.
        EXPECT_EQ(Get(f, "A", "nothing"), "<default>");
    }
    // The '=' in the comment under A must not shift the pairs that follow, so y is still found
    // under B.
    tINIFile* f = Open("[A]\nkey ; x=1\n[B]\ny=2\n");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(INIFile_GetInt(f, "B", "y", -1), 2);
    f = Open("x=1\n[A]\nx=2\n");
    ASSERT_NE(f, nullptr);
    // The earlier x=1 belongs to no section, so it must not be taken for A's value.
    EXPECT_EQ(INIFile_GetInt(f, "A", "x", -1), 2);
    f = Open("[A]\n_=6\n");
    EXPECT_EQ(INIFile_GetInt(f, "A", "_", -1), 6);
    f = Open("[unclosed");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->numSections, 1u);
    // The name runs to the end of the text when no bracket closes it, and is still terminated.
    EXPECT_STREQ(f->sections[0].sectionName, "unclosed");
}

}  // namespace

// ---- Reading from a DIR archive ----

#include "src/core/file/RwFileSys.h"
#include "tests/core/file/MemFileSys.h"
#include "tools/mkdisc/disc/DirWriter.h"

namespace
{

TEST_F(INIFileTest, ReadsAMemberOfAnArchive)
{
    const std::string light = "[Day]\nAmbient=0.25\nSunHeight=40";
    // The last line has no newline, so the final value ends exactly where the member's data does.
    std::vector<MkDisc_tDirMember> members = {
        {"LightParams.ini", std::vector<uint8_t>(light.begin(), light.end())},
        {"Empty.ini", {}},
    };
    memfs::Files().clear();
    ASSERT_TRUE(MkDisc_BuildDir(members, &memfs::Files()["cdrom0:\\STADIUM.DIR"]));
    ClRwFileSys::init(&memfs::kFunctions);
    const int dir = ClRwFileSys::openDirFile("cdrom0:\\STADIUM.DIR", 0, 0);
    ASSERT_NE(dir, 0);

    tINIFile* f = INIFile_OpenFileFromDIRFile("lightparams.ini", dir);  // names match any case
    ASSERT_NE(f, nullptr);
    // The stored name is the spelling that was asked for, not the one in the archive.
    EXPECT_STREQ(f->fileName, "lightparams.ini");
    EXPECT_EQ(f->dataLength, light.size());
    EXPECT_FLOAT_EQ(INIFile_GetFloat(f, "Day", "Ambient", 1.0f), 0.25f);
    EXPECT_EQ(INIFile_GetInt(f, "Day", "SunHeight", 0), 40);
    INIFile_CloseFile(f);

    // An empty member gives null just as a missing one does, so a caller cannot tell them apart by
    // the result.
    EXPECT_EQ(INIFile_OpenFileFromDIRFile("Empty.ini", dir), nullptr);
    EXPECT_EQ(INIFile_OpenFileFromDIRFile("Missing_DO.ini", dir), nullptr);
    ClRwFileSys::closeDirFile(dir, 0);
    ClRwFileSys::init(nullptr);
}

}  // namespace
