#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/rw/RwTexture.h"
#include "src/core/memory/Mem.h"
#include "src/render/RenMaterial.h"
#include "src/shell/ShellGame.h"
#include "src/shell/ShellMovie.h"
#include "tests/movie/MovieBytes.h"

namespace
{

// A heap of its own for the material table.
struct ShellMovie : testing::Test
{
    std::vector<uint8_t> memory = std::vector<uint8_t>(1 << 16);
    Mem_tHeap heap = {};
    Mem_tHeap* pBefore = nullptr;
    void SetUp() override
    {
        pBefore = Mem_pActiveHeap;
        Mem_InitAHeap(&heap, "test", reinterpret_cast<uintptr_t>(memory.data()), memory.size(), 16,
                      0);
        Mem_SetActiveHeap(&heap);
    }
    void TearDown() override
    {
        Mem_SetActiveHeap(pBefore);
    }
};

std::vector<uint8_t> TextureNames(const std::vector<std::string>& names)
{
    std::vector<uint8_t> data;
    for (const std::string& s : names)
    {
        data.insert(data.end(), s.begin(), s.end());
        data.push_back(0);
    }
    data.push_back(0);
    std::vector<uint8_t> file;
    MovieBlock(&file, "TEXTURE NAMES", data);
    file.insert(file.end(), 36, 0);
    return file;
}

}  // namespace

// Materials follow the names by set: each set's first material is its entry, a name without a
// set digit stays in the set before it, sets 3 and 4 subtract and add, and a texture is found by
// the name without its extension ("Z_PAGE_0" is kept for the heads-up display).
TEST_F(ShellMovie, MaterialsAreFilledBySetFromTheTextureNames)
{
    RwTexDictionary* pDict = RwTexDictionaryCreate();
    RwTexture* pFont = RwTextureSetName(RwTextureCreate(nullptr), "fnt0a");
    RwTexture* pBlit = RwTextureSetName(RwTextureCreate(nullptr), "Z_PAGE_0");
    RwTexDictionaryAddTexture(pDict, pFont);
    RwTexDictionaryAddTexture(pDict, pBlit);
    const std::vector<uint8_t> file =
        TextureNames({"fnt0a.png", "fnt0b", "img1x.tga", "ab", "img3s", "img4t", "Z_PAGE_0.bmp"});
    DMV_tMaterials* pInfo = ShellMovie_FillMaterials(file.data(), uint32_t(file.size()), pDict);
    ASSERT_NE(pInfo, nullptr);
    EXPECT_EQ(pInfo->nCount, 7);
    Ren_tMaterial* m = pInfo->ppMaterialTable[0];
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(pInfo->ppMaterialTable[1], m + 2);
    EXPECT_EQ(pInfo->ppMaterialTable[2], nullptr);
    EXPECT_EQ(pInfo->ppMaterialTable[3], m + 4);
    EXPECT_EQ(pInfo->ppMaterialTable[4], m + 5);
    EXPECT_EQ(pInfo->ppMaterialTable[5], m + 7);
    const int32_t kSwitches[] = {_iDefaultMaterialSwitches,     _iDefaultMaterialSwitches,
                                 _iDefaultMaterialSwitches,     _iDefaultMaterialSwitches,
                                 _iSubtractiveMaterialSwitches, _iAdditiveMaterialSwitches,
                                 _iAdditiveMaterialSwitches};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(m[i].s32TSP, kSwitches[i]) << i;
    EXPECT_EQ(m[0].prwTexture, pFont);
    EXPECT_EQ(m[1].prwTexture, nullptr);
    EXPECT_EQ(m[6].prwTexture, pBlit);
    EXPECT_EQ(DMV_pBlitTexture, pBlit);
    RwTexDictionaryDestroy(pDict);
    DMV_pBlitTexture = nullptr;
}

// The common handler: the platform whatever the field, the free heap, memory from the heap and
// a refusal beyond it, nothing for the rest.
TEST_F(ShellMovie, CommonHandlerAnswersPlatformMemoryAndFreeHeap)
{
    alignas(8) int aBuffer[DMV_kWorkBufferBytes / 4] = {};
    DMV_CallBackInfo info = {dmvsym_platformIDRequest, dmvsym_HZ_Q1, dmvsym_Null, 0, 0, aBuffer,
                             DMV_kWorkBufferBytes};
    void* p = DMV_Generic_CBH(&info);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(*static_cast<int*>(p), 2);

    info = {dmvsym_intDataRequest, dmvsym_availableMemory, dmvsym_Null, 0, 0, aBuffer,
            DMV_kWorkBufferBytes};
    p = DMV_Generic_CBH(&info);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(size_t(*static_cast<int*>(p)), Mem_HeapAvailableBytes());

    info = {dmvsym_malloc, dmvsym_Null, dmvsym_Null, 0, 100, aBuffer, DMV_kWorkBufferBytes};
    ASSERT_EQ(DMV_Generic_CBH(&info), aBuffer);
    EXPECT_NE(DMV_GetBufferPointer(aBuffer, 0), nullptr);
    EXPECT_EQ(DMV_GetBufferPointer(aBuffer, 1), nullptr);
    info.itemNumb = int(Mem_HeapAvailableBytes()) + 1;
    testing::internal::CaptureStdout();
    EXPECT_EQ(DMV_Generic_CBH(&info), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("refused"), std::string::npos);

    info = {dmvsym_intDataRequest, dmvsym_Title_Field, dmvsym_Null, 0, 0, aBuffer,
            DMV_kWorkBufferBytes};
    EXPECT_EQ(DMV_Generic_CBH(&info), nullptr);
}
