/*
 * Stands in for the sound module at the far end of the I/O link, so that tests can inspect what
 * the client sends and choose what comes back. SetUp makes the fixture the active one and
 * registers _Server, which records a batch through it, then either forwards the batch to the
 * in-process module or copies out the prepared reply. A test queues client commands, reads them
 * with Queued, and flushes them with Answer against a status block it built.
 */
#include "tests/audio/SoundClientTestUtil.h"

#include <cstring>

#include "platform/iop/Iop.h"
#include "platform/kernel/LittleEndian.h"
#include "platform/sound/Sound.h"

namespace
{

SoundClientTest* _pActive = nullptr;

void _Server(void*, unsigned int, const void* pSend, int iSendSize, void* pReply, int iReplySize)
{
    if (_pActive == nullptr)
    {
        return;
    }
    _pActive->Record(static_cast<const uint16_t*>(pSend));
    if (_pActive->bForwardForServer())
    {
        Sound_Serve(pSend, iSendSize, pReply, iReplySize);
        return;
    }
    const std::vector<uint32_t>& reply = _pActive->ReplyForServer();
    // Stops at the shorter of the two sizes, so a reply longer than the caller's buffer is cut at
    // a whole word.
    for (int i = 0; i < int(reply.size()) && 4 * i + 4 <= iReplySize; ++i)
    {
        Le_Write32(static_cast<uint8_t*>(pReply) + 4 * i, reply[size_t(i)]);
    }
}

}  // namespace

std::vector<uint32_t> SoundTestBlock::Words() const
{
    std::vector<uint32_t> w(SOUND_STATUS_WORDS, 0);
    w[0] = uint32_t(records.size());
    for (size_t k = 0; k < records.size(); ++k)
    {
        const Record& r = records[k];
        uint32_t* p = &w[1 + 6 * k];
        p[0] = uint32_t(r.iCdAccess & 3) | uint32_t(r.iStream & 0x3F) << 4 |
               uint32_t(r.iChannel & 0x3F) << 10;
        p[2] = uint32_t(r.iFileId & 0xFFFF) | (r.bActive ? 0x80000000u : 0u);
        p[3] = uint32_t(r.iType);
    }
    // The fields after the records move with the record count: with two records W is 12 and the
    // counter lands in word 13.
    const size_t W = 6 * records.size();
    w[W + 1] = uiCounter;
    w[W + 2] = uint32_t(iRequestLoad);
    w[W + 4] = uiSpuAddr;
    w[W + 9] = uiDataAddress;
    w[W + 10] = uiDataSize;
    w[W + 11] = uiDataCheck;
    w[W + 59] = uiLoadType;
    for (int c = 0; c < SOUND_MAX_CHANNELS; ++c)
    {
        // Sixteen channels share a word, two bits each from the top down: channel 17 goes to word
        // W + 7, shifted left by 28.
        w[W + 6 + size_t(c / 16)] |= uint32_t(aiKey[c] & 3) << (30 - 2 * (c % 16));
    }
    w[W + 56] = uiEeAddr;
    w[W + 58] = uiCdBits;
    w[W + 67] = uint32_t(buffers.size());
    for (size_t i = 0; i < buffers.size(); ++i)
    {
        w[W + 68 + i] = buffers[i];
    }
    return w;
}

std::vector<SoundTestCommand> SoundTest_ParseBatch(const uint16_t* p)
{
    std::vector<SoundTestCommand> out;
    int iAt = 1;
    // Halfword 0 is the command count; each command is an id, an argument count and the arguments.
    // The bounds keep a wrong count from reading past the batch.
    for (int i = 0; i < p[0] && iAt + 1 < SOUND_BATCH_HALFWORDS; ++i)
    {
        const int n = p[iAt + 1];
        SoundTestCommand c{p[iAt], {}};
        for (int a = 0; a < n && iAt + 2 + a < SOUND_BATCH_HALFWORDS; ++a)
        {
            c.args.push_back(p[iAt + 2 + a]);
        }
        out.push_back(c);
        iAt += 2 + n;
    }
    return out;
}

void SoundClientTest::SetUp()
{
    // Must come before the first call over the link, because _Server drops calls while no fixture
    // is active.
    _pActive = this;
    Iop_Reset();
    Iop_RegisterServer(SOUND_RPC_SERVER, "STREAM.IRX", _Server, nullptr);
    ASSERT_GE(sceSifLoadModule("cdrom0:\\IOP\\STREAM.IRX", 0, nullptr), 0);
    ASSERT_EQ(SOUND_InitIOP(), 1);
    ASSERT_EQ(SOUND_SetMaxStreamLimit(10), 0);
    ASSERT_EQ(FlushIOPCommand(0), 4 + 3);
    // Drops the start-up commands just flushed, so a test sees only its own batches.
    batches_.clear();
}

void SoundClientTest::TearDown()
{
    Iop_HoldReplies(false);
    Iop_Reset();
    _pActive = nullptr;
}

std::vector<SoundTestCommand> SoundClientTest::Queued() const
{
    std::vector<uint16_t> copy(SOUND_client.senddata,
                               SOUND_client.senddata + SOUND_BATCH_HALFWORDS);
    // The parser takes the count from halfword 0, so the client's separate counter is put there in
    // the copy, leaving the send buffer untouched.
    copy[0] = uint16_t(SOUND_client.SOUND_COMMAND_COUNTER);
    return SoundTest_ParseBatch(copy.data());
}

void SoundClientTest::Answer(const SoundTestBlock& block)
{
    reply_ = block.Words();
    ASSERT_GE(FlushIOPCommand(0), 0);
}
