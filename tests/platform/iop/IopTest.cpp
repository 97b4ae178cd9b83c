/*
 * Drives the sceSif module and RPC calls and the bus-address windows, and steers them through the
 * Iop_ functions. An RPC goes from a bound client to the server callback registered under the same
 * id; a no-wait call gets its reply only at a later poll point. Modules, servers and windows are
 * shared by the whole process, so each test starts from Iop_Reset.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/iop/Iop.h"

TEST(Iop, RebootAndModuleLoadingSucceedAndAreRecorded)
{
    Iop_Reset();
    sceSifInitRpc(0);
    EXPECT_EQ(sceSifInitIopHeap(), 0);
    // This call and sceSifSyncIop report success with a nonzero value, while the heap and reset
    // calls around them use 0.
    EXPECT_NE(sceSifRebootIop("cdrom0:\\IOP\\IOPRP255.IMG;1"), 0);
    EXPECT_NE(sceSifSyncIop(), 0);
    EXPECT_EQ(sceSifLoadFileReset(), 0);
    EXPECT_GE(sceSifLoadModule("cdrom0:\\IOP\\SIO2MAN.IRX;1", 0, nullptr), 0);
    EXPECT_GE(sceSifLoadModule("cdrom0:\\IOP\\PADMAN.IRX;1", 0, nullptr), 0);
    // A null name is refused and leaves no record: three load calls give the two modules counted
    // below.
    EXPECT_LT(sceSifLoadModule(nullptr, 0, nullptr), 0);
    EXPECT_EQ(sceFsReset(), 0);

    const Iop_tState& state = Iop_GetState();
    EXPECT_EQ(state.iRebootCount, 1);
    EXPECT_EQ(state.sRebootImage, "cdrom0:\\IOP\\IOPRP255.IMG;1");
    ASSERT_EQ(state.asModules.size(), 2u);
    EXPECT_EQ(state.asModules[1], "cdrom0:\\IOP\\PADMAN.IRX;1");
}

namespace
{

// Context handed to Echo; the count shows whether a call reached the server at all.
struct EchoServer
{
    int iCalls = 0;
};

// Answers each call with its function number and the first send byte.
void Echo(void* pContext, unsigned int uiFunction, const void* pSend, int iSendSize, void* pReply,
          int iReplySize)
{
    ++static_cast<EchoServer*>(pContext)->iCalls;
    auto* pOut = static_cast<uint8_t*>(pReply);
    // Function 3 with a first byte of 9 gives {3, 9}. A reply buffer under two bytes is left
    // alone, and an empty send gives 0 as the second byte.
    if (iReplySize >= 2)
    {
        pOut[0] = uint8_t(uiFunction);
        pOut[1] = iSendSize > 0 ? static_cast<const uint8_t*>(pSend)[0] : 0;
    }
}

// End callback of a call. pArg is the fixture's iEnds, so tests can see when a call completes and
// not only that it did.
void CountEnd(void* pArg)
{
    ++*static_cast<int*>(pArg);
}

// Registers server 0x4242 under ECHO.IRX but does not load that module, so a test starts with an
// unbound client and calls Bind when it needs a connection. The registration holds a pointer to
// the server member, hence the reset in TearDown, before the fixture is destroyed.
class IopRpc : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Iop_Reset();
        Iop_RegisterServer(0x4242, "ECHO.IRX", Echo, &server);
    }
    void TearDown() override
    {
        Iop_Reset();
    }

    // The lower-case name with path and version suffix must still match "ECHO.IRX". A failed
    // ASSERT leaves only this helper, not the calling test.
    void Bind()
    {
        ASSERT_GE(sceSifLoadModule("cdrom0:\\IOP\\echo.irx;1", 0, nullptr), 0);
        ASSERT_EQ(sceSifBindRpc(&client, 0x4242, 0), 0);
        ASSERT_NE(client.serve, nullptr);
    }

    EchoServer server;
    sceSifClientData client{};
    uint8_t send[4] = {9, 0, 0, 0};
    uint8_t reply[4] = {};
    int iEnds = 0;
};

}  // namespace

TEST_F(IopRpc, ServerBindsOnlyOnceItsModuleIsLoaded)
{
    // Binding returns 0 even when no server answers; only a non-null serve tells that the client
    // is connected.
    EXPECT_EQ(sceSifBindRpc(&client, 0x4242, 0), 0);
    EXPECT_EQ(client.serve, nullptr);
    EXPECT_EQ(sceSifCallRpc(&client, 0, 0, send, 4, reply, 4, nullptr, nullptr), -1);
    sceSifLoadModule("cdrom0:\\IOP\\OTHER.IRX;1", 0, nullptr);
    sceSifBindRpc(&client, 0x4242, 0);
    EXPECT_EQ(client.serve, nullptr);
    Bind();
    sceSifBindRpc(&client, 0x9999, 0);
    EXPECT_EQ(client.serve, nullptr) << "no server has that id";
}

TEST_F(IopRpc, WaitingCallReturnsWithItsReplyAndNoWaitCallAtTheNextPoll)
{
    Bind();
    ASSERT_EQ(sceSifCallRpc(&client, 3, 0, send, 4, reply, 4, CountEnd, &iEnds), 0);
    EXPECT_EQ(reply[0], 3);
    EXPECT_EQ(reply[1], 9);
    EXPECT_EQ(iEnds, 1);
    EXPECT_EQ(sceSifCheckStatRpc(&client), 0);

    // Cleared so that the 3 and 9 of the first call cannot pass for an early reply.
    reply[0] = reply[1] = 0;
    send[0] = 5;
    ASSERT_EQ(sceSifCallRpc(&client, 7, SIF_RPCM_NOWAIT, send, 4, reply, 4, CountEnd, &iEnds), 0);
    send[0] = 0;  // the call took its own copy
    EXPECT_EQ(reply[0], 0) << "no reply inside the call";
    EXPECT_EQ(iEnds, 1);
    EXPECT_EQ(sceSifCallRpc(&client, 7, SIF_RPCM_NOWAIT, send, 4, reply, 4, nullptr, nullptr), -1)
        << "one call in flight at a time";
    Iop_Poll();
    EXPECT_EQ(reply[0], 7);
    EXPECT_EQ(reply[1], 5);
    EXPECT_EQ(iEnds, 2);
    // Three calls were made but the refused one never reached the server.
    EXPECT_EQ(server.iCalls, 2);
}

TEST_F(IopRpc, HeldRepliesAndRefusedCalls)
{
    Bind();
    // Holding keeps an accepted call in flight across a poll, which makes the busy state, 1,
    // visible.
    Iop_HoldReplies(true);
    ASSERT_EQ(sceSifCallRpc(&client, 1, SIF_RPCM_NOWAIT, send, 4, reply, 4, CountEnd, &iEnds), 0);
    EXPECT_EQ(sceSifCheckStatRpc(&client), 1);
    Iop_Poll();
    EXPECT_EQ(iEnds, 0);
    Iop_HoldReplies(false);
    EXPECT_EQ(sceSifCheckStatRpc(&client), 0) << "the check is a poll point";
    EXPECT_EQ(iEnds, 1);

    // Refuses just the next call: the server count stays at 1, and the call after it goes through.
    Iop_RefuseCalls(1);
    EXPECT_EQ(sceSifCallRpc(&client, 1, 0, send, 4, reply, 4, CountEnd, &iEnds), -1);
    EXPECT_EQ(server.iCalls, 1);
    EXPECT_EQ(sceSifCallRpc(&client, 1, 0, send, 4, reply, 4, CountEnd, &iEnds), 0);
    EXPECT_EQ(server.iCalls, 2);
}

TEST(IopWindow, BusAddressesResolveOnlyInsideOpenWindows)
{
    Iop_Reset();
    uint8_t a[64] = {};
    uint8_t b[16] = {};
    const uint32_t uiA = Iop_OpenWindow(a, sizeof a);
    const uint32_t uiB = Iop_OpenWindow(b, sizeof b);
    ASSERT_NE(uiA, 0u);
    ASSERT_NE(uiB, 0u);
    EXPECT_EQ(Iop_ResolveWindow(uiA, 64), a);
    // 60 + 4 ends exactly at the window's 64 bytes, while 60 + 8 = 68 does not fit.
    EXPECT_EQ(Iop_ResolveWindow(uiA + 60, 4), a + 60);
    EXPECT_EQ(Iop_ResolveWindow(uiA + 60, 8), nullptr) << "runs past the window";
    EXPECT_EQ(Iop_ResolveWindow(uiA + 64, 1), nullptr) << "the gap after a window";
    EXPECT_EQ(Iop_ResolveWindow(uiB, 16), b);
    EXPECT_EQ(Iop_ResolveWindow(uiA - 1, 1), nullptr);
    // 0 is the failure value, and an empty window is refused with it.
    EXPECT_EQ(Iop_OpenWindow(a, 0), 0u);
    Iop_CloseWindow(uiA);
    EXPECT_EQ(Iop_ResolveWindow(uiA, 1), nullptr);
    Iop_Reset();
}

TEST(IopWindow, ClosedWindowsAreReusedAfterTheBusSpaceWrapsRound)
{
    // 96 loads of 64 MiB each (6 GiB) through one window at a time, while a small window
    // stays open throughout: every window opens, none overlaps the standing one, and a closed
    // window's address is not handed out again at once.
    Iop_Reset();
    uint8_t standing[32] = {};
    const uint32_t uiStanding = Iop_OpenWindow(standing, sizeof standing);
    // One host buffer backs all the loads, so they cost 64 MiB of memory. A 32-bit bus address
    // spans 4 GiB, or 64 such windows, so 96 loads have to come back to addresses used before.
    std::vector<uint8_t> big(64u << 20);
    uint32_t uiLast = 0;
    for (int i = 0; i < 96; ++i)
    {
        const uint32_t uiBus = Iop_OpenWindow(big.data(), uint32_t(big.size()));
        ASSERT_NE(uiBus, 0u) << "load " << i;
        EXPECT_NE(uiBus, uiLast) << "load " << i;
        EXPECT_EQ(Iop_ResolveWindow(uiBus + uint32_t(big.size()) - 4, 4), &big[big.size() - 4]);
        EXPECT_EQ(Iop_ResolveWindow(uiStanding, 32), standing) << "load " << i;
        Iop_CloseWindow(uiBus);
        uiLast = uiBus;
    }
    // Windows that do not fit together still fail cleanly.
    std::vector<uint32_t> open;
    uint32_t uiBus = 0;
    while ((uiBus = Iop_OpenWindow(big.data(), uint32_t(big.size()))) != 0)
    {
        open.push_back(uiBus);
        // 64 windows would need the full 4 GiB, part of which the standing window holds. The limit
        // also ends the loop if opening never fails.
        ASSERT_LT(open.size(), 64u);
    }
    EXPECT_GE(open.size(), 60u);
    Iop_Reset();
}
