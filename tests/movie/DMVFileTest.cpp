#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "src/movie/DMVFile.h"
#include "tests/movie/MovieBytes.h"

namespace
{

// Opens and resolves a movie; the fixture owns the record (it is large).
struct MovieFileTest : testing::Test
{
    std::unique_ptr<DMV_tMovieFile> movie = std::make_unique<DMV_tMovieFile>();
    std::vector<uint8_t> file;

    int Open(const std::string& name = "MENU")
    {
        const int ok = DMV_OpenMovieFile(movie.get(), name.c_str(), file.data(), file.size());
        if (ok)
            DMV_ResolveSymbols(movie.get());
        return ok;
    }
    void TearDown() override
    {
        DMV_SetCurrentMovieFile(nullptr);
    }
};

void SetOffset(std::vector<uint8_t>* pFile, int table, uint32_t value)
{
    for (int k = 0; k < 4; ++k)
        (*pFile)[size_t(36 + 4 * table + k)] = uint8_t(value >> (8 * k));
}

}  // namespace

TEST(MovieSymbolKey, PacksLengthSumAndFirstCharacters)
{
    EXPECT_EQ(DMV_SymbolKey("AB"), 2u * (1u << 24) + 131u * (1u << 16) + 65u * 256u + 66u);
    EXPECT_EQ(DMV_SymbolKey("A"), 1u * (1u << 24) + 65u * (1u << 16) + 65u * 256u);
    // A byte above 127 counts as negative in the first two places, and the sum wraps.
    EXPECT_EQ(DMV_SymbolKey("\xC8"
                            "A"),
              2u * (1u << 24) + uint32_t((200 + 65) & 0xFF) * (1u << 16) + uint32_t(-56 * 256) +
                  65u);
}

// The chain: a size of 0, under the header's 36 or past the buffer ends it; names are compared
// exactly within their 32 bytes.
TEST(MovieBlocks, ChainEndsAtBadSizesAndNamesStayInTheirField)
{
    std::vector<uint8_t> chain;
    MovieBlock(&chain, "ONE", {1, 2, 3});
    MovieBlock(&chain, "TEXTURE NAMES", {'a', 0, 'b', 'c', 0, 0});
    chain.insert(chain.end(), 36, 0);
    uint32_t bytes = 0;
    const uint8_t* p = DMV_FindMovieBlock("ONE", chain.data(), chain.size(), &bytes);
    ASSERT_EQ(p, chain.data() + 36);
    EXPECT_EQ(bytes, 3u);
    EXPECT_EQ(DMV_FindMovieBlock("one", chain.data(), chain.size()), nullptr);
    EXPECT_EQ(DMV_FindMovieBlock("ON", chain.data(), chain.size()), nullptr);
    const char* pNames = nullptr;
    EXPECT_EQ(DMV_GetTextureNames(chain.data(), chain.size(), &pNames), 2);
    EXPECT_STREQ(pNames, "a");
    EXPECT_STREQ(DMV_GetTextureName(chain.data(), chain.size(), 1), "bc");
    EXPECT_EQ(DMV_GetTextureName(chain.data(), chain.size(), 2), nullptr);

    struct Case
    {
        const char* what;
        uint32_t firstSize;
    };
    for (const Case& c : {Case{"size 0 holds no block", 0}, Case{"size under the header", 35},
                          Case{"size past the file", 4000}})
    {
        std::vector<uint8_t> bad = chain;
        for (int k = 0; k < 4; ++k)
            bad[size_t(k)] = uint8_t(c.firstSize >> (8 * k));
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DMV_FindMovieBlock("ONE", bad.data(), bad.size()), nullptr);
        EXPECT_EQ(DMV_GetTextureNames(bad.data(), bad.size(), nullptr), 0);
    }
    // A chain cut inside a header; a 32-byte name with no terminator matches nothing.
    EXPECT_EQ(DMV_FindMovieBlock("ONE", chain.data(), 20), nullptr);
    std::vector<uint8_t> longName;
    MovieBlock(&longName, std::string(32, 'X'), {0});
    longName.insert(longName.end(), 36, 0);
    EXPECT_EQ(DMV_FindMovieBlock(std::string(32, 'X').c_str(), longName.data(), longName.size()),
              nullptr);
    // Texture names cut by their block's end are not counted.
    std::vector<uint8_t> cutNames;
    MovieBlock(&cutNames, "TEXTURE NAMES", {'a', 0, 'b'});
    EXPECT_EQ(DMV_GetTextureNames(cutNames.data(), cutNames.size(), nullptr), 1);
}

TEST(MovieBlocks, ResolveAddressesByCountOrToTheFirstZero)
{
    uint32_t list[6] = {0, 8, 16, 0, 4, 4};
    EXPECT_EQ(DMV_ResolveAddresses(list, 100, 2, list + 6), 2);
    EXPECT_EQ(list[0], 100u);
    EXPECT_EQ(list[1], 108u);
    EXPECT_EQ(list[2], 16u);
    // Count 0: the first entry always, then up to the first 0.
    uint32_t zeros[5] = {0, 8, 16, 0, 4};
    EXPECT_EQ(DMV_ResolveAddresses(zeros, 100, 0, zeros + 5), 3);
    EXPECT_EQ(zeros[2], 116u);
    EXPECT_EQ(zeros[4], 4u);
    uint32_t open[2] = {1, 2};
    EXPECT_EQ(DMV_ResolveAddresses(open, 1, 0, open + 2), 2) << "stops at the list's end";
}

// Known names take the program's value; others number from 1336 in the order listed; markers
// resolve through the map to frames and back.
TEST_F(MovieFileTest, NamesMarkersAndSymbols)
{
    file = MovieFile("MENU", {{1, 1, 0}, {5, 2, 0}, {9, 3, 0}, {5, 3, 2}},
                     {"MainSel_Menu", "Zeta_Menu", "Alpha_Btn"});
    ASSERT_EQ(Open(), 1);
    EXPECT_EQ(movie->scoreCount, 1);
    EXPECT_EQ(movie->markerCount, 4);
    EXPECT_EQ(movie->iNameCount, 3);
    EXPECT_EQ(movie->iExternalSymbolCount, 3);
    EXPECT_EQ(DMV_IDToSymValue(movie.get(), 1), dmvsym_MainSel_Menu);
    EXPECT_EQ(DMV_IDToSymValue(movie.get(), 2), dmvSymTableLength);
    EXPECT_EQ(DMV_IDToSymValue(movie.get(), 3), dmvSymTableLength + 1);
    EXPECT_EQ(DMV_IDToSymValue(movie.get(), 0), 0);
    EXPECT_EQ(DMV_IDToSymValue(movie.get(), 4), 0);
    EXPECT_STREQ(DMV_MovieName(movie.get(), 2), "Zeta_Menu");

    EXPECT_EQ(DMV_MarkerToFrame(movie.get(), dmvsym_MainSel_Menu, 0), 1);
    EXPECT_EQ(DMV_MarkerToFrame(movie.get(), dmvSymTableLength + 1, 0), 9);
    EXPECT_EQ(DMV_MarkerToFrame(movie.get(), dmvSymTableLength + 1, 2), 5);
    EXPECT_EQ(DMV_MarkerToFrame(movie.get(), dmvsym_Title_Scrn, 0), 0);
    EXPECT_EQ(DMV_FrameLabel(movie.get(), 5, 0), dmvSymTableLength);
    EXPECT_EQ(DMV_FrameLabel(movie.get(), 5, 2), dmvSymTableLength + 1);
    EXPECT_EQ(DMV_FrameLabel(movie.get(), 6, 0), 0);

    // Null means the current movie; the movie's own names come first.
    EXPECT_EQ(DMV_MarkerToFrame(nullptr, dmvsym_MainSel_Menu, 0), 0);
    DMV_SetCurrentMovieFile(movie.get());
    EXPECT_EQ(DMV_MarkerToFrame(nullptr, dmvsym_MainSel_Menu, 0), 1);
    EXPECT_EQ(DMV_StringToSymbol("Alpha_Btn"), dmvSymTableLength + 1);
    EXPECT_EQ(DMV_StringToSymbol("MainSel_Menu"), dmvsym_MainSel_Menu);
    EXPECT_EQ(DMV_StringToSymbol("Title_Scrn"), dmvsym_Title_Scrn);
    EXPECT_EQ(DMV_StringToSymbol("Nothing_Here"), 0);
    EXPECT_EQ(DMV_ResolveSymbol2("Alpha_Btn"), dmvsym_Null);
    EXPECT_EQ(DMV_ResolveSymbol2("Title_Scrn"), dmvsym_Title_Scrn);
    const uint8_t* pMain = DMV_GetRLEFromTagID(nullptr, 0);
    ASSERT_NE(pMain, nullptr);
    EXPECT_EQ(pMain[0], 39);
    EXPECT_EQ(DMV_GetRLEFromTagID(nullptr, 1), nullptr);
    EXPECT_EQ(DMV_GetRLEFromTagID(nullptr, -1), nullptr);
}

// The buffer is read in place and never written: a second opening sees the same tables.
TEST_F(MovieFileTest, OpeningTwiceLeavesTheBufferAlone)
{
    file = MovieFile("MENU", {{3, 1, 0}}, {"Blank_Menu"});
    const std::vector<uint8_t> before = file;
    ASSERT_EQ(Open(), 1);
    const uint32_t uiMarkers = movie->auiTable[DMV_TABLE_markerTable];
    ASSERT_EQ(Open(), 1);
    EXPECT_EQ(file, before);
    EXPECT_EQ(movie->auiTable[DMV_TABLE_markerTable], uiMarkers);
    EXPECT_EQ(DMV_MarkerToFrame(movie.get(), dmvsym_Blank_Menu, 0), 3);
    EXPECT_EQ(DMV_TableAddress(movie.get(), DMV_TABLE_markerTable), file.data() + uiMarkers);
    EXPECT_EQ(Open("OTHER"), 0) << "no main block of that name";
}

// Offsets outside the file refuse the movie; walks stop at the file's end.
TEST_F(MovieFileTest, BadTablesAreRefusedAndWalksStopAtTheEnd)
{
    const std::vector<uint8_t> good = MovieFile("MENU", {{1, 1, 0}, {2, 2, 0}}, {"Aa", "Bb"});
    for (int table = 0; table < DMV_TABLE_Count; ++table)
    {
        file = good;
        SetOffset(&file, table, uint32_t(file.size()));
        EXPECT_EQ(Open(), 0) << "table " << table;
    }
    // A character entry outside the file; a character table with no main timeline.
    file = good;
    ASSERT_EQ(Open(), 1);
    const uint32_t at = movie->auiTable[DMV_TABLE_RLEAddressTable];
    file[at + 3] = 0x7F;
    EXPECT_EQ(Open(), 0);
    file = good;
    std::fill(file.begin() + at, file.begin() + at + 4, 0);
    EXPECT_EQ(Open(), 0);

    // Markers, names and keys running into the file's end find nothing there.
    file = good;
    // Point the name table at the last bytes of the file: "Zz" without its terminator.
    file.back() = 'z';
    file[file.size() - 2] = 'Z';
    SetOffset(&file, DMV_TABLE_symbolTable, uint32_t(file.size() - 2));
    SetOffset(&file, DMV_TABLE_symbolKeyTable, uint32_t(file.size() - 4));
    SetOffset(&file, DMV_TABLE_markerTable, uint32_t(file.size() - 8));
    ASSERT_EQ(Open(), 1);
    EXPECT_EQ(movie->iNameCount, 0);
    EXPECT_EQ(movie->markerCount, 0);
    DMV_SetCurrentMovieFile(movie.get());
    EXPECT_EQ(DMV_StringToSymbol("Zz"), 0);
}

// Names past 2,047 get no symbol (with a line); the first 2,047 still resolve.
TEST_F(MovieFileTest, NamesPastTheLimitGetNoSymbol)
{
    std::vector<std::string> names;
    for (int i = 0; i < DMV_kMaxMovieNames + 1; ++i)
        names.push_back("N" + std::to_string(i));
    file = MovieFile("MENU", {{4, DMV_kMaxMovieNames, 0}}, names);
    ASSERT_EQ(Open(), 1);
    EXPECT_EQ(movie->iNameCount, DMV_kMaxMovieNames);
    EXPECT_EQ(DMV_IDToSymValue(movie.get(), DMV_kMaxMovieNames),
              dmvSymTableLength + DMV_kMaxMovieNames - 1);
    EXPECT_EQ(DMV_IDToSymValue(movie.get(), DMV_kMaxMovieNames + 1), 0);
    EXPECT_EQ(DMV_MarkerToFrame(movie.get(), dmvSymTableLength + DMV_kMaxMovieNames - 1, 0), 4);
    DMV_SetCurrentMovieFile(movie.get());
    EXPECT_EQ(DMV_StringToSymbol("N2047"), 0);
    EXPECT_EQ(DMV_StringToSymbol("N5"), dmvSymTableLength + 5);
}
