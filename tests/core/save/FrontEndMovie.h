#pragma once
// The sample front-end movie run as the attract mode runs it, on a cold-started block and a card
// folder per test: started and settled on the title, screens forced as code forces them, and the
// cells of a page laid out by its ruler.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestCard.h"
#include "tests/core/save/ColdStartBlock.h"
#include "src/core/main/AppDir.h"
#include "src/core/save/SaveGame.h"
#include "src/core/save/SaveGameScreens.h"
#include "src/movie/DMV.h"
#include "src/movie/Dialog.h"
#include "src/shell/PreGame.h"
#include "tests/movie/MovieHarness.h"
#include "tools/mkdisc/movie/MovieCompile.h"

namespace frontend
{

using H = MovieHarness;

// A page laid out by its ruler turned back into its rows' cells: the renderer's two-byte codes
// between two texts of a line separate cells.
inline std::vector<std::vector<std::string>> Cells(const std::string& sText)
{
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    bool bCodes = true;
    for (size_t i = 0; i < sText.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(sText[i]);
        if (c == '\n')
        {
            rows.push_back(row);
            row.clear();
            bCodes = true;
        }
        else if (c < 15)
        {
            bCodes = true;
            ++i;
        }
        else
        {
            if (bCodes)
                row.emplace_back();
            row.back() += char(c);
            bCodes = false;
        }
    }
    return rows;
}

// The first cell of every row: the save names, and "Empty" for the new-save row.
inline std::vector<std::string> Names(const std::string& sText)
{
    std::vector<std::string> names;
    for (const std::vector<std::string>& row : Cells(sText))
        names.push_back(row.empty() ? "" : row[0]);
    return names;
}

class FrontEndMovie : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testcard::ColdStartOnBlock();
        m_root = testcard::StartCard("frontend");
        ASSERT_FALSE(m_root.empty());
        SaveGame_ResetOptionsState();
        SaveGame_MakeClean();
        _SaveGameInfo.iNextScreen = dmvsym_Null;
        const MkMovie_tResult movie = MkMovie_CompileFile(MkMovie_SamplePath("ATTRACT"));
        ASSERT_EQ(movie.sError, "");
        m_bytes = movie.bytes;
    }

    void TearDown() override
    {
        H::Stop();
        dialog_RudelyKill(0);
        AppDir_appdir.RequestMode(APPDIR_MODE_NULL);
        SaveGame_SetBlockAllocator(nullptr);
        Mn_GetResources()->freeSystem(true);
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }

    // Small saves made on the host: listed like real ones.
    void MakeSaves(char cLetter, int n)
    {
        for (int i = 1; i <= n; ++i)
        {
            const std::string sDir = std::string(SD_kProductCode) + cLetter + "Small" +
                                     (i < 10 ? "0" : "") + std::to_string(i);
            std::filesystem::create_directories(m_root / "mc0" / sDir);
            std::ofstream(m_root / "mc0" / sDir / sDir, std::ios::binary).write("x", 1);
        }
    }

    // The movie started as the attract mode starts it, settled on the title (the loading
    // screen's card check runs first on the first start of the run).
    void StartOnTitle()
    {
        H::Start(m_bytes, "ATTRACT", _Attract_CBH);
        for (int i = 0; i < 600 && H::Screen() != dmvsym_Title_Scrn; ++i)
            H::Frame();
        ASSERT_EQ(H::Settle(), dmvsym_Title_Scrn);
    }

    // A screen forced as code forces one, then settled.
    static dmvSymbolType Show(dmvSymbolType screen)
    {
        EXPECT_EQ(DMV_ForceMenuToMarker(nullptr, screen), 1) << DMV_SymbolName(screen);
        H::Frames(2);
        return H::Settle(120);
    }

    std::filesystem::path m_root;
    std::vector<uint8_t> m_bytes;
};

}  // namespace frontend
