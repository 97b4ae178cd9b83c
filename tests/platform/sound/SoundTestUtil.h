#pragma once
// The sound module through its remote calls, on a small disc of sound files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/iop/Iop.h"
#include "platform/sound/Sound.h"

// Builds command batches as the client lays them out.
class SoundBatch
{
public:
    SoundBatch& Command(int iId, std::vector<uint16_t> args)
    {
        halfwords_.push_back(uint16_t(iId));
        halfwords_.push_back(uint16_t(args.size()));
        halfwords_.insert(halfwords_.end(), args.begin(), args.end());
        ++iCount_;
        return *this;
    }
    static uint16_t Hi(uint32_t u)
    {
        return uint16_t(u >> 16);
    }
    static uint16_t Lo(uint32_t u)
    {
        return uint16_t(u & 0xFFFF);
    }
    // A string argument: its bytes and the zero, padded to whole halfwords.
    static std::vector<uint16_t> String(const std::string& s)
    {
        std::vector<uint16_t> out((s.size() + 2) / 2, 0);
        std::memcpy(out.data(), s.c_str(), s.size());
        return out;
    }

    SoundBatch& CreateFileInfo(uint16_t uId, const std::string& sName, uint32_t uiOffset)
    {
        std::vector<uint16_t> args = {uId, Hi(uiOffset), Lo(uiOffset)};
        const std::vector<uint16_t> name = String(sName);
        args.insert(args.end(), name.begin(), name.end());
        return Command(31, args);
    }
    SoundBatch& PlayStream(uint16_t uFile, int iStream, int iChannel, int16_t iVolL, int16_t iVolR,
                           uint16_t uPitch, int iFlag)
    {
        return Command(1, {uFile, uint16_t(iChannel + (iStream << 8)), uint16_t(iVolL),
                           uint16_t(iVolR), uPitch, uint16_t(iFlag), 0});
    }
    SoundBatch& PlaySfx(uint16_t uId, int iChannel, int16_t iVol, uint16_t uPitch)
    {
        return Command(0, {uId, uint16_t(iChannel), uint16_t(iVol), uint16_t(iVol), uPitch, 0});
    }

    std::vector<uint8_t> Bytes() const
    {
        std::vector<uint8_t> out(SOUND_BATCH_BYTES, 0);
        std::vector<uint16_t> all = {uint16_t(iCount_)};
        all.insert(all.end(), halfwords_.begin(), halfwords_.end());
        std::memcpy(out.data(), all.data(), std::min(out.size(), all.size() * 2));
        return out;
    }

private:
    std::vector<uint16_t> halfwords_;
    int iCount_ = 0;
};

// A status block read back.
struct SoundStatus
{
    struct Stream
    {
        int iStream;
        int iChannel;
        bool bActive;
        int iFileId;
        int iType;
    };
    std::vector<Stream> streams;
    uint32_t uiCounter = 0;
    uint32_t uiSpuAddr = 0;
    uint32_t uiEeAddr = 0;
    uint32_t uiCdBits = 0;
    int aiKey[SOUND_CHANNELS] = {};

    const Stream* Find(int iStream) const
    {
        for (const Stream& s : streams)
        {
            if (s.iStream == iStream)
            {
                return &s;
            }
        }
        return nullptr;
    }
};

SoundStatus SoundTest_ParseStatus(const uint8_t* pBlock);

// A disc with the test's sound files and the module bound through the I/O link.
class SoundTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Sends a batch with a waiting call and answers the status block.
    SoundStatus Send(const SoundBatch& batch);
    // Mixes iTicks and answers the mixed frames (interleaved left/right).
    std::vector<int16_t> Mix(int iTicks);
    // Loads the test bank into sound memory at SOUND_FIRST_SPU_ADDR and patches its samples.
    void LoadBank();
    // Refusals logged since the start of the test, as text.
    std::vector<std::string> Refusals() const;

    sceSifClientData client_{};
    uint8_t reply_[SOUND_STATUS_BYTES] = {};
};

// The fixture's files and samples.
namespace SoundFixture
{
inline constexpr const char* kBank = "\\AUDIO\\BANK.MSB;1";
inline constexpr const char* kCrowd = "\\AUDIO\\CROWD.MIB;1";
inline constexpr const char* kClips = "\\AUDIO\\CLIPS.BIN;1";
inline constexpr const char* kEnd = "\\AUDIO\\ENDTEST.VB;1";
inline constexpr uint32_t kCrowdTrackSize = 512;
// Bank samples: a single block of constant 16,384; a looped two-block tone; a full-scale
// square wave (looped).
enum : uint16_t
{
    SAMPLE_BLOCK = 0,
    SAMPLE_LOOP = 1,
    SAMPLE_SQUARE = 2,
};
uint32_t SampleOffset(int iSample);
}  // namespace SoundFixture
