#include "TestCard.h"

#include "tools/mkdisc/card/Icon.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace
{

// The sample disc's icon reaches the card unchanged through the console's file I/O.
TEST(SaveDiscIcon, SaveCopiesTheSampleDiscIcon)
{
    const fs::path root = testcard::StartCard("disc-icon");
    ASSERT_FALSE(root.empty());
    SaveLoad_SetDiscFileFns(nullptr);
    std::vector<unsigned char> data(1000, 9);
    int done = 0;
    ASSERT_EQ(SaveLoad_SaveFile(0, "EDisc1", data.data(), 1000, &done), 1);
    EXPECT_EQ(testcard::FinishWrite(), 1);

    std::ifstream in(root / "mc0" / "ROZERA-97354EDisc1" / "GMX_VIEW.ICO", std::ios::binary);
    const std::vector<uint8_t> copied((std::istreambuf_iterator<char>(in)), {});
    const std::vector<uint8_t> expected = MkDiscCard_BuildIcon(MKDISCCARD_ICON_VIEW);
    EXPECT_EQ(copied, expected);
    // Header, six vertices of 24 bytes, the animation, then the 16-bit texture.
    ASSERT_EQ(expected.size(), 20u + 6 * 24 + 20 + 16 + 8 + 128 * 128 * 2);
    EXPECT_EQ(expected[2], 0x01);
    EXPECT_EQ(expected[16], MkDiscCard_kIconVertices);
    EXPECT_NE(MkDiscCard_BuildIcon(MKDISCCARD_ICON_DEL), expected);

    (void)Mc_SetRootFolder(nullptr);
    fs::remove_all(root);
    SaveLoad_SetDiscFileFns(&testcard::kIconFns);
}

}  // namespace
