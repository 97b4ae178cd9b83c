/*
 * Runs the attach sequence of start-up and checks what follows from it: the plugins in
 * Stream_aPlugins count as attached, their report lines say so, and no further plugin can be added
 * while an atomic exists. One test uses the bare engine fixture, where the sequence has not run,
 * to see the opposite report. The last one reads an atomic's extension through the attached
 * plugins and then applies its right to render.
 */
#include <gtest/gtest.h>

#include "platform/rw/RpToolkits.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RxPipeline.h"
#include "src/stream/PluginStream.h"
#include "src/render/MatProp.h"
#include "src/render/Skin.h"
#include "src/stream/StreamPlugins.h"
#include "tests/platform/rw/RwTestEngine.h"
#include "tools/mkdisc/stream/ChunkWriter.h"

namespace
{

// Start-up's attach sequence.
bool AttachLikeStartUp()
{
    if (!RpPDSPluginAttach(7))
        return false;
    // Registers each pipe id below rpPDS_PIPE_COUNT once; a second registration of the same id is
    // refused.
    for (RwUInt32 pipe = 0; pipe < rpPDS_PIPE_COUNT; ++pipe)
        if (!RpPDSRegisterPipe(pipe))
            return false;
    // The chain stops at the first attach that fails. matProp_PluginAttach is compared with 0
    // because for it 0 counts as success, where for the others it means failure.
    return RtAnimInitialize() && RpWorldPluginAttach() && RpHAnimPluginAttach() &&
           RpSkinPluginAttach() && RpCollisionPluginAttach() && RpUserDataPluginAttach() &&
           RpMatFXPluginAttach() && matProp_PluginAttach() >= 0 && RpDMorphPluginAttach() &&
           RpPTankPluginAttach() && ZUDTexturePluginAttach();
}

class StartUpPlugins : public RwEngineFixture
{
protected:
    void AttachPlugins() override
    {
        ASSERT_TRUE(AttachLikeStartUp());
    }
};

}  // namespace

TEST_F(StartUpPlugins, EveryStreamPluginIsAttached)
{
    for (const Stream_tPluginInfo& p : Stream_aPlugins)
        EXPECT_TRUE(StreamPlugins_IsAttached(p)) << p.szName;
    EXPECT_EQ(StreamPlugins_Find(0x02EE1399)->szName, std::string("compressed texture"));
    EXPECT_EQ(StreamPlugins_Find(0x12345), nullptr);
    EXPECT_FALSE(RpPDSRegisterPipe(rpPDS_GENERIC_ATOMIC));  // once only
    char line[96];
    // The id is printed with eight hex digits, so 0x116 appears as 0x00000116.
    EXPECT_STREQ(StreamPlugins_FormatReport(*StreamPlugins_Find(0x116), line, sizeof(line)),
                 "plugin 0x00000116 skin: attached");
}

// Takes the fixture without the attach sequence: the table entry is still found, but its plugin is
// missing.
TEST_F(RwEngineFixture, PluginsNotAttachedAreReportedSo)
{
    char line[96];
    EXPECT_STREQ(StreamPlugins_FormatReport(*StreamPlugins_Find(0x11F), line, sizeof(line)),
                 "plugin 0x0000011F user data: NOT attached");
}

// A plugin adds its bytes to the atomics created after it, and one that already exists has no room
// for them.
TEST_F(StartUpPlugins, PluginsCannotBeAddedOnceObjectsExist)
{
    RpAtomic* a = RpAtomicCreate();
    EXPECT_LT(RpAtomicRegisterPlugin(4, 0x7123, nullptr, nullptr, nullptr), 0);
    RpAtomicDestroy(a);
    // The same call now succeeds, which shows that the live atomic and not the id caused the
    // refusal.
    EXPECT_GE(RpAtomicRegisterPlugin(4, 0x7123, nullptr, nullptr, nullptr), 0);
    EXPECT_LT(RpAtomicRegisterPlugin(4, 0x7123, nullptr, nullptr, nullptr), 0);  // same id twice
}

TEST_F(StartUpPlugins, SkinDataOfAnAtomicWithoutGeometryIsSkipped)
{
    // An atomic's extension as the asset files carry it: skin data (skipped: the atomic has no
    // geometry to size it by), material effects, the mesh cache's always callback, and the right
    // to render for the skin (which leaves an unskinned atomic on the generic pipeline).
    MkStream_tWriter w;
    MkStream_BeginExtension(w);
    // All 12 bytes must be stepped over, or the material effects chunk would not be found.
    MkStream_PluginChunk(w, rwID_SKINPLUGIN, MkStream_Words({1, 2, 3}));
    MkStream_PluginChunk(w, rwID_MATERIALEFFECTSPLUGIN, MkStream_Words({1}));
    MkStream_RightToRender(w, rwID_SKINPLUGIN, true, 9);
    MkStream_EndExtension(w);
    RwMemory mem = {w.aBytes.data(), static_cast<RwUInt32>(w.aBytes.size())};
    RwStream* s = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMREAD, &mem);
    RpAtomic* atomic = RpAtomicCreate();
    RwPluginRegistry* reg = _rwPluginRegistryOf(rwPLUGINKIND_ATOMIC);
    _rpRightToRenderClear(rpRIGHTSKIND_ATOMIC);
    ASSERT_NE(_rwPluginRegistryReadDataChunks(reg, s, atomic), nullptr);
    _rpRightToRenderApply(rpRIGHTSKIND_ATOMIC, reg, atomic);
    // Null stands for the generic pipeline.
    EXPECT_EQ(RpAtomicGetPipeline(atomic), nullptr);
    EXPECT_EQ(RpSkinAtomicGetType(atomic), rpNASKINTYPE);
    RwStreamClose(s, nullptr);
    RpAtomicDestroy(atomic);
}
