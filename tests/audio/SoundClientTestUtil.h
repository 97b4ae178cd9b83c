#pragma once
// The sound-streaming client against a module behind the I/O link: either a fake that records
// each batch and answers a block the test writes, or the in-process module itself.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "src/audio/SoundClient.h"

struct SoundTestCommand
{
    int iId;
    std::vector<uint16_t> args;
    bool operator==(const SoundTestCommand&) const = default;
};

inline void PrintTo(const SoundTestCommand& c, std::ostream* pOut)
{
    *pOut << "{" << c.iId << ":";
    for (uint16_t u : c.args)
    {
        *pOut << " " << u;
    }
    *pOut << "}";
}

// A status block as the module would write it.
struct SoundTestBlock
{
    struct Record
    {
        int iStream;
        int iChannel;
        int iFileId;
        int iType;
        bool bActive;
        int iCdAccess;
    };
    std::vector<Record> records;
    uint32_t uiCounter = 1;
    int aiKey[SOUND_MAX_CHANNELS] = {};
    uint32_t uiCdBits = 0;  // bit 0 error, 1 internal error, 2 drive not ready
    uint32_t uiSpuAddr = 0;
    uint32_t uiEeAddr = 0;
    int32_t iRequestLoad = -1;
    uint32_t uiLoadType = 0;
    uint32_t uiDataCheck = 0;
    uint32_t uiDataAddress = 0;
    uint32_t uiDataSize = 0;
    std::vector<uint32_t> buffers;  // the stream buffer addresses (M of them)

    std::vector<uint32_t> Words() const;
};

// The batch in the client's send buffer as commands.
std::vector<SoundTestCommand> SoundTest_ParseBatch(const uint16_t* pHalfwords);

class SoundClientTest : public ::testing::Test
{
public:
    // The fake server's side.
    bool bForwardForServer() const
    {
        return bForward_;
    }
    void Record(const uint16_t* pBatch)
    {
        batches_.push_back(SoundTest_ParseBatch(pBatch));
    }
    const std::vector<uint32_t>& ReplyForServer() const
    {
        return reply_;
    }

protected:
    void SetUp() override;
    void TearDown() override;

    // The commands of every batch the fake received, in order.
    std::vector<std::vector<SoundTestCommand>> batches_;
    // What the fake answers next (an all-zero block until set); bForward sends the batches to
    // the in-process module instead.
    std::vector<uint32_t> reply_ = std::vector<uint32_t>(SOUND_STATUS_WORDS, 0);
    bool bForward_ = false;

    // The commands queued and not yet sent.
    std::vector<SoundTestCommand> Queued() const;
    // Sends the queued batch with a waiting call, the fake answering block.
    void Answer(const SoundTestBlock& block);
};
