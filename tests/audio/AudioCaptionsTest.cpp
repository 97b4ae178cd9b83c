// The captions manifest: written by the disc tool, found by clip file and sector, and refused
// whole when any count, index, range or order in it is wrong.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/kernel/LittleEndian.h"
#include "src/audio/AudioCaptions.h"
#include "tools/mkdisc/audio/MkCommentData.h"

namespace
{

// Builds a small manifest in memory with the disc tool's writer and feeds the bytes to the reader,
// so both sides of the format are checked against each other. Manifest() supplies the good bytes:
// the lookup test reads them as they are, while the refusal test spoils a fresh copy for each
// case. The writer's own refusals are tested on separate captions.
const char* const kComment = "\\AUDIO\\COMMENT.BIN;1";
const char* const kOrgan = "\\AUDIO\\ORGANPA.BIN;1";

std::vector<uint8_t> Manifest()
{
    std::vector<uint8_t> out;
    std::string sError;
    // The captions go in unsorted (sectors 40, 7 and 12 for one file), yet the reader refuses
    // records out of order, so the writer has to sort them. EXPECT is used because ASSERT cannot
    // return from a function that has a result.
    EXPECT_TRUE(MkAudio_WriteCaptions({{kComment, 40, AUDIOCAPTIONS_COLOUR, "What a catch."},
                                       {kOrgan, 3, AUDIOCAPTIONS_ANNOUNCER, "Now batting."},
                                       {kComment, 7, AUDIOCAPTIONS_PLAY_BY_PLAY, "Swung on."},
                                       {kComment, 12, AUDIOCAPTIONS_UMPIRE, ""}},
                                      &out, &sError))
        << sError;
    return out;
}

std::string Text(const AudioCaptions_tCaption& c)
{
    // Built from pointer and length, so nothing here depends on a terminator after the text.
    return std::string(c.pText, c.uiLength);
}

TEST(AudioCaptions, ClipsAreFoundByFileAndSector)
{
    const std::vector<uint8_t> bytes = Manifest();
    AudioCaptions_tManifest m{};
    ASSERT_EQ(AudioCaptions_Read(bytes.data(), uint32_t(bytes.size()), &m), 1);
    // Three of the four captions share a file, so its name is counted once.
    EXPECT_EQ(m.uiFiles, 2u);
    EXPECT_EQ(m.uiRecords, 4u);
    struct Case
    {
        const char* pszFile;
        uint32_t uiSector;
        int iFound;
        AudioCaptions_eSpeaker eSpeaker;
        const char* pszText;
    };
    // Sector 3 exists for the organ file and 40 for the comment file; asking for them the other
    // way round shows that both halves of the key count. The lower-case name must still match.
    const std::vector<Case> cases = {
        {kComment, 7, 1, AUDIOCAPTIONS_PLAY_BY_PLAY, "Swung on."},
        {kComment, 40, 1, AUDIOCAPTIONS_COLOUR, "What a catch."},
        {kComment, 12, 1, AUDIOCAPTIONS_UMPIRE, ""},
        {"\\audio\\organpa.bin;1", 3, 1, AUDIOCAPTIONS_ANNOUNCER, "Now batting."},
        {kComment, 3, 0, AUDIOCAPTIONS_PLAY_BY_PLAY, nullptr},
        {kOrgan, 40, 0, AUDIOCAPTIONS_PLAY_BY_PLAY, nullptr},
        {"\\AUDIO\\UNT.DIR;1", 7, 0, AUDIOCAPTIONS_PLAY_BY_PLAY, nullptr},
    };
    for (const Case& c : cases)
    {
        AudioCaptions_tCaption caption{};
        ASSERT_EQ(AudioCaptions_Find(&m, c.pszFile, c.uiSector, &caption), c.iFound)
            << c.pszFile << " " << c.uiSector;
        // Rows not found carry a null pszText, which must not reach the string comparison.
        if (c.iFound)
        {
            EXPECT_EQ(caption.eSpeaker, c.eSpeaker);
            EXPECT_EQ(Text(caption), c.pszText);
        }
    }
}

TEST(AudioCaptions, TheWriterRefusesWhatTheReaderWould)
{
    std::vector<uint8_t> out;
    std::string sError;
    // The speakers differ, but file and sector alone make a duplicate.
    EXPECT_FALSE(
        MkAudio_WriteCaptions({{kComment, 7, 0, "a"}, {kComment, 7, 1, "b"}}, &out, &sError));
    EXPECT_NE(sError.find("captioned twice"), std::string::npos) << sError;
    EXPECT_FALSE(MkAudio_WriteCaptions({{std::string(32, 'X'), 7, 0, "a"}}, &out, &sError));
    EXPECT_FALSE(
        MkAudio_WriteCaptions({{kComment, 7, AUDIOCAPTIONS_SPEAKERS, "a"}}, &out, &sError));
}

TEST(AudioCaptions, ABadManifestIsRefusedWithOneLine)
{
    const std::vector<uint8_t> good = Manifest();
    // Offset of the first record: the names of the two files lie between the header and the
    // records.
    const uint32_t kRecords = AUDIOCAPTIONS_HEADER_BYTES + 2 * AUDIOCAPTIONS_NAME_BYTES;
    struct Case
    {
        const char* pszName;
        std::function<void(std::vector<uint8_t>*)> spoil;
        const char* pszLine;
    };
    // The order case raises the first record's sector from 7 to 41, above the 12 that follows. The
    // huge count, times 16 bytes, is 2^32, which 32-bit arithmetic would wrap to 0.
    const std::vector<Case> cases = {
        {"magic", [](std::vector<uint8_t>* b) { (*b)[0] = 'X'; }, "not a captions manifest"},
        {"short", [](std::vector<uint8_t>* b) { b->resize(10); }, "not a captions manifest"},
        {"truncated", [](std::vector<uint8_t>* b) { b->pop_back(); }, "do not fit"},
        {"huge record count", [](std::vector<uint8_t>* b) { Le_Write32(&(*b)[8], 0x10000000); },
         "do not fit"},
        {"name not terminated",
         [](std::vector<uint8_t>* b)
         { std::fill(b->begin() + 16, b->begin() + 16 + AUDIOCAPTIONS_NAME_BYTES, 'A'); },
         "not terminated"},
        {"file index", [=](std::vector<uint8_t>* b) { Le_Write16(&(*b)[kRecords], 2); },
         "outside the manifest"},
        {"speaker", [=](std::vector<uint8_t>* b) { (*b)[kRecords + 2] = AUDIOCAPTIONS_SPEAKERS; },
         "outside the manifest"},
        {"text past the end",
         [=](std::vector<uint8_t>* b) { Le_Write32(&(*b)[kRecords + 12], 0xFFFFFFF0); },
         "outside the manifest"},
        {"order", [=](std::vector<uint8_t>* b) { Le_Write32(&(*b)[kRecords + 4], 41); },
         "out of order"},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> bytes = good;
        c.spoil(&bytes);
        AudioCaptions_tManifest m{};
        // Nothing between here and the matching Get may return early, or stdout would stay
        // captured.
        testing::internal::CaptureStdout();
        EXPECT_EQ(AudioCaptions_Read(bytes.data(), uint32_t(bytes.size()), &m), 0) << c.pszName;
        const std::string sOut = testing::internal::GetCapturedStdout();
        EXPECT_NE(sOut.find(c.pszLine), std::string::npos) << c.pszName << ": " << sOut;
        EXPECT_EQ(std::count(sOut.begin(), sOut.end(), '\n'), 1) << c.pszName;
    }
}

}  // namespace
