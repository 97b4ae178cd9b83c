// Music and crowd-bed streams on the in-process module: a start's commands, the "38-TRACK" piece,
// next-frame requests, the volume and its boost, stops, and bad headers and arguments.

#include <algorithm>

#include "platform/kernel/LittleEndian.h"
#include "platform/sound/Sound.h"
#include "src/audio/Audio.h"
#include "tests/audio/AudioTestKit.h"

namespace
{

// Starts music and crowd-bed pieces and compares the commands sent with the music record, the
// stored volume and the file ids. A successful start takes the current ClVagFileManager::iVagFile
// as its id and raises that counter by one, so the tests read the counter beforehand to know the
// id, or to prove that nothing started. A volume option is limited, boosted by 1.4 and stored; the
// level sent is the stored value times 4096 with the fraction cut. Start gives a fresh start-up
// and an empty command record, and can be called again within one test.
constexpr int kPlayStream = 1;
constexpr int kSetVolume = 2;
constexpr int kAllocateStreamBuffer = 13;
constexpr int kCloseStreamBuffer = 15;
constexpr int kCreateFileInfo = 31;
constexpr int kFreeFileId = 32;
constexpr int kParent = 43;
constexpr int kChild = 44;

class AudioMusic : public AudioTest
{
protected:
    // Audio_Forget makes each call a first start-up, so Audio_Init returns 1 even when one test
    // comes through here many times. The spec lets a caller damage the music header before the
    // disc is built.
    void Start(const AudioTestDiscSpec& spec = {})
    {
        BuildDisc(spec);
        Boot();
        Audio_Forget();
        ASSERT_EQ(Audio_Init(), 1);
        Tick();
        ClearSent();
    }
    void TearDown() override
    {
        Audio_Forget();
        AudioTest::TearDown();
    }
    // The file name registered by the last CreateFileInfo sent.
    std::string LastFileName() const
    {
        const std::vector<SoundTestCommand> sent = Sent(kCreateFileInfo);
        if (sent.empty())
        {
            return "";
        }
        std::string s;
        // Skips the first argument and the last two; with ten arguments it reads indexes 1 to 7.
        // Writing i + 2 on the left avoids subtracting from an unsigned size, which would wrap for
        // a very short list.
        for (size_t i = 1; i + 2 < sent.back().args.size(); ++i)
        {
            const uint16_t u = sent.back().args[i];
            // Two characters are packed in each word, low byte first, so 0x3831 gives "18". Zero
            // bytes are padding and are dropped.
            for (const char c : {char(u & 0xFF), char(u >> 8)})
            {
                if (c != 0)
                {
                    s += c;
                }
            }
        }
        return s;
    }
    Aud_MusicGuruType* Music() const
    {
        return Audio_MusicGuru();
    }
};

TEST_F(AudioMusic, AStartPlaysTheLeftTrackOnTheParentAndTheRightOnTheChild)
{
    Start();
    Audio_MusicSetVolume(0.5f);
    ClearSent();
    // Read before the start, because the start uses this value as its id and then moves the
    // counter on.
    const int iId = ClVagFileManager::iVagFile;
    Audio_MusicStart(sfk_FrountEndMusic, 0);
    EXPECT_EQ(Music()->bPlaying, 1);
    EXPECT_EQ(Music()->iPlayIndex[0], 0);
    EXPECT_EQ(cMusicGuru.VagFiles[0].iId, iId);
    EXPECT_EQ(ClVagFileManager::iVagFile, iId + 1);
    EXPECT_EQ(cMusicGuru.TrackSize, 0x1000u);
    EXPECT_EQ(Sent(kAllocateStreamBuffer),
              (std::vector<SoundTestCommand>{{kAllocateStreamBuffer, {0, 0, 0x5010, 0, 0x2000}}}));
    EXPECT_NE(LastFileName().find("18-TRACK.MIB"), std::string::npos) << LastFileName();
    // The stored 0.7 sent as 2,867.
    const std::vector<SoundTestCommand> play = Sent(kPlayStream);
    // One play command starts both tracks. Its level is 2867 on one side and 0 on the other, and
    // the pitch is relative to 4096 for 48 kHz, so 24 kHz gives 2048.
    ASSERT_EQ(play.size(), 1u);
    EXPECT_EQ(play[0].args[0], iId);
    EXPECT_EQ(play[0].args[2], 2867);
    EXPECT_EQ(play[0].args[3], 0);
    EXPECT_EQ(play[0].args[4], 2048) << "24 kHz";
    EXPECT_EQ(Sent(kParent), (std::vector<SoundTestCommand>{{kParent, {0, 0, 0, 0x1000}}}));
    ASSERT_EQ(Sent(kChild).size(), 1u);
    EXPECT_FLOAT_EQ(Audio_getMusicVolume(), 0.7f);
    Tick(3);
    const std::vector<Sound_tEvent>& events = Sound_GetEvents();
    EXPECT_TRUE(std::any_of(events.begin(), events.end(),
                            [](const Sound_tEvent& e)
                            { return e.eKind == SOUND_EVENT_STREAM_START && e.iStream == 0; }));

    // Index 2 stops the music and starts nothing.
    ClearSent();
    // The play index goes back to -1, and the id freed must be the one taken by the start above,
    // along with the buffer of stream 0.
    Audio_MusicStart(sfk_crowd_idle_sr, 0);
    Tick();
    EXPECT_EQ(Music()->bPlaying, 0);
    EXPECT_EQ(Music()->iPlayIndex[0], -1);
    EXPECT_EQ(Sent(kFreeFileId), (std::vector<SoundTestCommand>{{kFreeFileId, {uint16_t(iId)}}}));
    EXPECT_EQ(Sent(kCloseStreamBuffer), (std::vector<SoundTestCommand>{{kCloseStreamBuffer, {0}}}));
    EXPECT_TRUE(Sent(kPlayStream).empty());
}

TEST_F(AudioMusic, PiecesNameTheirFilesAndEveryStartTakesANewId)
{
    Start();
    struct Case
    {
        int iIndex;
        const char* pszFile;
    };
    const Case cases[] = {{sfk_MusicZNTVClip37, "38-TRACK.MIB"},
                          {sfk_crowd_idle_fr, "CRWDIDLE.MIB"},
                          {sfk_MusicZNTVClip18, "18-TRACK.MIB"},
                          {sfk_MusicZNTVClip37, "38-TRACK.MIB"}};
    // Expected id, raised once per case. The last case repeats the first piece, which shows that a
    // piece played before gets a new id and does not reuse its old one.
    int iId = ClVagFileManager::iVagFile;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszFile);
        ClearSent();
        Audio_MusicStart(c.iIndex, 1);
        EXPECT_EQ(Music()->iPlayIndex[1], c.iIndex);
        EXPECT_NE(LastFileName().find(c.pszFile), std::string::npos) << LastFileName();
        EXPECT_EQ(cMusicGuru.VagFiles[c.iIndex].iId, iId++);
    }
}

TEST_F(AudioMusic, ARequestForTheNextFrameStartsInTheNextUpdateAndTheLastOneWins)
{
    Start();
    // Both requests are for buffer 0, so the second replaces the first. Nothing plays until the
    // update, which also sets the request back to -1 so that it is carried out only once.
    Audio_MusicPlayMusicNextFrame(sfk_MusicZNTVClip18, 0);
    Audio_MusicPlayMusicNextFrame(sfk_MusicZNTVClip37, 0);
    EXPECT_EQ(Music()->bPlaying, 0);
    Audio_Update(1.0f / 60.0f);
    EXPECT_EQ(Music()->iPlayIndex[0], sfk_MusicZNTVClip37);
    EXPECT_EQ(Music()->iNextMusicSample[0], -1);
    EXPECT_NE(LastFileName().find("38-TRACK.MIB"), std::string::npos);
}

TEST_F(AudioMusic, TheVolumeIsLimitedAndBoosted)
{
    Start();
    struct Case
    {
        float fVolume;
        float fStored;
        int iLevel;
    };
    // The option is held between 0.01 and 1.0 before the boost. So 0 and -1 both store 0.01 * 1.4
    // = 0.014 and send 57 (57.3 cut), while 1 and 2 both store 1.4 and send 5734. The music is
    // therefore never sent at level 0.
    const Case cases[] = {{0.0f, 0.014f, 57},
                          {-1.0f, 0.014f, 57},
                          {0.5f, 0.7f, 2867},
                          {1.0f, 1.4f, 5734},
                          {2.0f, 1.4f, 5734}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fVolume);
        ClearSent();
        Audio_MusicSetVolume(c.fVolume);
        Tick();
        EXPECT_FLOAT_EQ(Audio_getMusicVolume(), c.fStored);
        // Channel 0 gets the level on its first side only and channel 1 on its second only, which
        // keeps the two tracks apart as left and right.
        EXPECT_EQ(Sent(kSetVolume),
                  (std::vector<SoundTestCommand>{{kSetVolume, {0, uint16_t(c.iLevel), 0}},
                                                 {kSetVolume, {1, 0, uint16_t(c.iLevel)}}}));
    }
    EXPECT_EQ(Audio_MusicSetPan(-1, {}), 1);
    EXPECT_EQ(Audio_MusicSetPan(0, {}), 0);
}

// A start sends the volume in force again as it stands: the stored volume already carries the
// boost, so the piece is not made louder than the option (nor a bed started over the music).
TEST_F(AudioMusic, AStartKeepsTheVolumeInForce)
{
    Start();
    struct Case
    {
        float fVolume;
        int iLevel;
    };
    // For 0.8 the stored value is 1.12 and the level 4587. Applying the boost a second time at a
    // start would turn the 2867 of option 0.5 into 0.98 * 4096, or 4014.
    const Case cases[] = {{0.0f, 57}, {0.5f, 2867}, {0.8f, 4587}, {1.0f, 5734}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fVolume);
        Audio_MusicSetVolume(c.fVolume);
        const float fStored = Audio_getMusicVolume();
        // The crowd bed is started without stopping the music first, so the second pass covers a
        // start over a playing piece.
        for (const int iPiece : {sfk_FrountEndMusic, sfk_crowd_idle_fr})
        {
            ClearSent();
            Audio_MusicStart(iPiece, 0);
            Tick();
            EXPECT_EQ(Audio_getMusicVolume(), fStored);
            const std::vector<SoundTestCommand> play = Sent(kPlayStream);
            ASSERT_EQ(play.size(), 1u);
            EXPECT_EQ(play[0].args[2], c.iLevel);
            for (const SoundTestCommand& v : Sent(kSetVolume))
            {
                // Each channel is silent on one side, so the larger of the two values is its level
                // whichever channel it is.
                EXPECT_EQ(std::max(v.args[1], v.args[2]), c.iLevel) << "channel " << v.args[0];
            }
        }
    }
}

TEST_F(AudioMusic, BadHeadersAndArgumentsStartNothing)
{
    struct Case
    {
        const char* pszWhat;
        std::function<void(std::vector<uint8_t>*)> fnHeader;
        int iIndex;
        unsigned uBuffer;
    };
    // Builds a patch that overwrites one 32-bit little-endian word of the header; word 4 lies at
    // byte 16. The values are captured by copy because the patch runs after this call has
    // returned.
    const auto word = [](int iWord, uint32_t uiValue)
    {
        return [iWord, uiValue](std::vector<uint8_t>* p)
        { Le_Write32(p->data() + 4 * iWord, uiValue); };
    };
    // Word 2 holds the file count, word 3 the pitch and word 4 the track block. The pitches lie
    // just 1 outside the accepted range, and 0x1008 is 8 bytes more than a whole number of 16-byte
    // blocks. The last three cases leave the header alone and pass a bad argument.
    const Case cases[] = {
        {"a track block of 0", word(4, 0), 0, 0},
        {"a track block not whole blocks", word(4, 0x1008), 0, 0},
        {"a pitch below 8 kHz", word(3, 7999), 0, 0},
        {"a pitch above 48 kHz", word(3, 48001), 0, 0},
        {"a buffer past the effect bank", word(4, 0x40000), 0, 0},
        {"no files", word(2, 0), 0, 0},
        {"a file count past the header", word(2, 1000), 0, 0},
        {"an index below 0", nullptr, -1, 0},
        {"an index past the pieces", nullptr, 9, 0},
        {"buffer index 2", nullptr, 0, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        AudioTestDiscSpec spec;
        spec.fnPatchMusicHeader = c.fnHeader;
        Start(spec);
        const int iId = ClVagFileManager::iVagFile;
        // Tries both ways in, the direct start and the request for the next frame. The updates
        // that follow give a wrongly accepted request the chance to start.
        Audio_MusicStart(c.iIndex, c.uBuffer);
        Audio_MusicPlayMusicNextFrame(c.iIndex, c.uBuffer);
        Audio_Update(1.0f / 60.0f);
        Audio_Update(1.0f / 60.0f);
        EXPECT_EQ(Music()->bPlaying, 0);
        EXPECT_TRUE(Sent(kPlayStream).empty());
        // An unchanged counter shows that the refusal came before a file id was taken.
        EXPECT_EQ(ClVagFileManager::iVagFile, iId);
        // Takes the module down by hand so that the next round can build and boot again. The
        // fixture's own TearDown still runs after the last round.
        SoundClientTest::TearDown();
    }
}

}  // namespace
