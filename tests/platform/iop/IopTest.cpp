#include <gtest/gtest.h>

#include "platform/iop/Iop.h"

TEST(Iop, RebootAndModuleLoadingSucceedAndAreRecorded)
{
    Iop_Reset();
    sceSifInitRpc(0);
    EXPECT_EQ(sceSifInitIopHeap(), 0);
    EXPECT_NE(sceSifRebootIop("cdrom0:\\IOP\\IOPRP255.IMG;1"), 0);
    EXPECT_NE(sceSifSyncIop(), 0);
    EXPECT_EQ(sceSifLoadFileReset(), 0);
    EXPECT_GE(sceSifLoadModule("cdrom0:\\IOP\\SIO2MAN.IRX;1", 0, nullptr), 0);
    EXPECT_GE(sceSifLoadModule("cdrom0:\\IOP\\PADMAN.IRX;1", 0, nullptr), 0);
    EXPECT_LT(sceSifLoadModule(nullptr, 0, nullptr), 0);
    EXPECT_EQ(sceFsReset(), 0);

    const Iop_tState& state = Iop_GetState();
    EXPECT_EQ(state.iRebootCount, 1);
    EXPECT_EQ(state.sRebootImage, "cdrom0:\\IOP\\IOPRP255.IMG;1");
    ASSERT_EQ(state.asModules.size(), 2u);
    EXPECT_EQ(state.asModules[1], "cdrom0:\\IOP\\PADMAN.IRX;1");
}
