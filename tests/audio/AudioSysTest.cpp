// The clip and play-buffer layer: the record registry, master volume and pan, the four archive
// slots, and the start-up that binds the streaming module.

#include <gtest/gtest.h>

#include <vector>

#include "platform/iop/Iop.h"
#include "src/audio/AudioSys.h"
#include "src/audio/SoundClient.h"
#include "src/core/file/RwFileSys.h"
#include "tests/core/file/MemFileSys.h"
#include "tools/mkdisc/disc/DirWriter.h"

namespace
{

// Exercises the clip and play-buffer layer through its global record, _AudioSysGuru. The fixture
// makes a 64 KB heap of its own active, then initialises the layer on it, so each test begins with
// no buffers and volume 1. Tests change the record through the layer's calls, and in places
// directly to reach a state those calls would not give. The hardware start-up test stands apart:
// it uses no fixture and replaces the streaming module with a server that records the words sent.
class AudioSys : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Mem_InitAHeap(&heap_, "test", reinterpret_cast<uintptr_t>(memory_.data()), memory_.size(),
                      16, 0);
        Mem_SetActiveHeap(&heap_);
        AudioSys_Init();
    }
    void TearDown() override
    {
        // Closing slot 0 again and again empties the table, because each close moves the higher
        // slots down and lowers the count. The heap is deactivated only afterwards, before memory_
        // is destroyed.
        while (_AudioSysGuru.iNumOpenDirFiles > 0)
        {
            AudioSys_CloseDirFile(0, 0);
        }
        Mem_SetActiveHeap(nullptr);
    }
    std::vector<uint8_t> memory_ = std::vector<uint8_t>(64 * 1024);
    Mem_tHeap heap_{};
};

TEST_F(AudioSys, InitLeavesAnEmptyLayerAtFullVolume)
{
    EXPECT_EQ(_AudioSysGuru.fMasterVolume, 1.0f);
    EXPECT_EQ(_AudioSysGuru.fMasterPan, 0.0f);
    EXPECT_EQ(_AudioSysGuru.iState, 1);
    EXPECT_EQ(_AudioSysGuru.u32MemSize, 0u);
    EXPECT_EQ(Mem_AHeapAvailableBytes(_AudioSysGuru.pSystemHeap), 0u) << "the SRAM heap is empty";
    EXPECT_EQ(AudioSys_GetHardwareSpeakerConfig(), AUD_SPEAKER_STEREO);
}

TEST_F(AudioSys, FortyEightPlayBuffersAtMost)
{
    for (int i = 0; i < AUDIOSYS_MAX_PLAYBUFFERS; ++i)
    {
        Aud_structPlayBufferType* p = AudioSys_CreatePlayBuffer(4096, 24000, 4, 1);
        ASSERT_NE(p, nullptr) << i;
        EXPECT_EQ(p->iPlayBufferIndex, -1);
        EXPECT_EQ(p->iState, 0);
    }
    // The 49th request gets null and leaves the count at 48.
    EXPECT_EQ(AudioSys_CreatePlayBuffer(4096, 24000, 4, 1), nullptr);
    EXPECT_EQ(_AudioSysGuru.tPlayBufferGuru.iNumPlayBuffers, AUDIOSYS_MAX_PLAYBUFFERS);

    Aud_structPlayBufferType** apBuffers = _AudioSysGuru.tPlayBufferGuru.apPlayBuffer;
    // A non-zero iState makes a buffer busy, while bLoading alone does not. The search therefore
    // passes over buffer 0, returns buffer 1 and clears its loading flag.
    apBuffers[0]->iState = 1;
    apBuffers[1]->bLoading = 1;
    EXPECT_EQ(AudioSys_FindFreeBuffer(apBuffers, 48), apBuffers[1]);
    EXPECT_EQ(apBuffers[1]->bLoading, 0);
    // The second argument limits the search: among the first 1 there is only the busy buffer, and
    // among 0 there is nothing to find.
    EXPECT_EQ(AudioSys_FindFreeBuffer(apBuffers, 1), nullptr);
    EXPECT_EQ(AudioSys_FindFreeBuffer(apBuffers, 0), nullptr);
}

TEST_F(AudioSys, VolumesAndPanAreClamped)
{
    Aud_structPlayBufferType* p = AudioSys_CreatePlayBuffer(0, 0, 0, 0);
    ASSERT_NE(p, nullptr);
    struct Case
    {
        float fIn, fVolume, fPan;
    };
    // Volume is held to 0..1 and pan to -1..1. The input -0.5 tells the two apart: it becomes
    // volume 0 but stays a pan of -0.5.
    for (const Case& c : std::vector<Case>{
             {1.5f, 1.0f, 1.0f}, {-3.0f, 0.0f, -1.0f}, {0.25f, 0.25f, 0.25f}, {-0.5f, 0.0f, -0.5f}})
    {
        AudioSys_SetMasterVolume(c.fIn);
        AudioSys_SetMasterPan(c.fIn);
        AudioSys_SetBufferVolume(p, c.fIn);
        EXPECT_EQ(_AudioSysGuru.fMasterVolume, c.fVolume) << c.fIn;
        EXPECT_EQ(_AudioSysGuru.fMasterPan, c.fPan) << c.fIn;
        EXPECT_EQ(p->fVolume, c.fVolume) << c.fIn;
    }
}

TEST_F(AudioSys, FourArchiveSlotsAndACloseShiftsTheHigherDown)
{
    memfs::Files().clear();
    ClRwFileSys::init(&memfs::kFunctions);
    std::vector<uint8_t> archive;
    ASSERT_TRUE(MkDisc_BuildDir({{"A.BIN", {1, 2, 3}}}, &archive));
    for (const char* pszName : {"A.DIR", "B.DIR", "C.DIR", "D.DIR", "E.DIR"})
    {
        memfs::Files()[pszName] = archive;
    }
    // A failed open must not use up a slot, which the next open proves by getting index 0.
    EXPECT_EQ(AudioSys_OpenDirFile("MISSING.DIR", 0), -1);
    EXPECT_EQ(AudioSys_OpenDirFile("A.DIR", 0), 0);
    EXPECT_EQ(AudioSys_OpenDirFile("B.DIR", 0), 1);
    EXPECT_EQ(AudioSys_OpenDirFile("C.DIR", 0), 2);
    // The handles are noted before the close so that the move can be checked: B goes from slot 1
    // to 0 and C from 2 to 1.
    const int hB = _AudioSysGuru.apDirFile[1];
    const int hC = _AudioSysGuru.apDirFile[2];
    EXPECT_EQ(AudioSys_CloseDirFile(0, 0), 0);
    EXPECT_EQ(_AudioSysGuru.iNumOpenDirFiles, 2);
    EXPECT_EQ(_AudioSysGuru.apDirFile[0], hB);
    EXPECT_EQ(_AudioSysGuru.apDirFile[1], hC);
    EXPECT_EQ(AudioSys_CloseDirFile(2, 0), -1) << "not open";
    EXPECT_EQ(AudioSys_CloseDirFile(-1, 0), -1);
    EXPECT_EQ(AudioSys_OpenDirFile("D.DIR", 0), 2);
    EXPECT_EQ(AudioSys_OpenDirFile("E.DIR", 0), -1) << "the disc layer holds three archives";
    // A fourth entry (a plain file, handle 0) fills the table; a freed disc slot does not help.
    _AudioSysGuru.apDirFile[3] = 0;
    _AudioSysGuru.mIsDirfile[3] = 0;
    // The count is set by hand because the disc layer's limit of three keeps a fourth archive from
    // being opened normally.
    _AudioSysGuru.iNumOpenDirFiles = 4;
    EXPECT_EQ(AudioSys_CloseDirFile(0, 0), 0);
    EXPECT_EQ(_AudioSysGuru.apDirFile[2], 0);
    // The close above freed a place in the disc layer, so with the count put back to 4 the refusal
    // below can come only from the full slot table.
    _AudioSysGuru.iNumOpenDirFiles = 4;
    EXPECT_EQ(AudioSys_OpenDirFile("E.DIR", 0), -1) << "a fifth";
    // Of B, C and D, the second close shut B, so C and D are left. The refused opens have left no
    // file open.
    EXPECT_EQ(memfs::OpenCount(), 2);
}

TEST(AudioSysHardware, StartUpLoadsTheModulesAndSendsTheSetUp)
{
    // The module list and the registered servers outlast a test, so they are reset at both ends.
    // The last reset also removes the server before sent, which it writes to, goes out of scope.
    Iop_Reset();
    std::vector<uint16_t> sent;
    Iop_RegisterServer(
        SOUND_RPC_SERVER, "STREAM.IRX",
        [](void* pContext, unsigned int, const void* pSend, int iSize, void*, int)
        {
            const auto* p = static_cast<const uint16_t*>(pSend);
            // Each call replaces the record, so only the last batch is kept. iSize is in bytes,
            // hence half as many 16-bit words.
            static_cast<std::vector<uint16_t>*>(pContext)->assign(p, p + iSize / 2);
        },
        &sent);
    ASSERT_EQ(AudioSys_InitHardware(), 1);
    const std::vector<std::string>& modules = Iop_GetState().asModules;
    ASSERT_EQ(modules.size(), 2u);
    EXPECT_EQ(modules[0], "cdrom0:\\IOP\\LIBSD.IRX");
    EXPECT_EQ(modules[1], "cdrom0:\\IOP\\STREAM.IRX");
    // InitSPU, InitCD(2), InitStreamData(0, 0, 0), AllocateFileMemory(30), the write address,
    // the stream limit and the status request.
    const std::vector<uint16_t> expected = {7,  0,  42, 1, 2,      12, 3, 0,  0, 0, 35,     1,
                                            30, 14, 2,  7, 0x0810, 16, 1, 10, 9, 2, 0xFFFF, 0};
    // The batch's first word is skipped, so one word more than expected is needed. After it, each
    // command is its number, its argument count and its arguments: 42, 1, 2 is InitCD(2).
    // Requiring the length first keeps the range below inside the vector.
    ASSERT_GE(sent.size(), expected.size() + 1);
    EXPECT_EQ(std::vector<uint16_t>(sent.begin() + 1, sent.begin() + 1 + long(expected.size())),
              expected);
    EXPECT_EQ(SOUND_client.SOUND_LastStream, 10);
    Iop_Reset();
}

}  // namespace
