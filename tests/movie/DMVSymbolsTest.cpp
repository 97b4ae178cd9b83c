#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "src/movie/DMVFile.h"
#include "src/movie/DMVSymbols.h"

// The table is the enumeration: every row holds its own value, names are unique, the list ends
// with the null row, and names round-trip with and without the prefix.
TEST(MovieSymbols, TableRowsHoldTheirValuesAndNamesRoundTrip)
{
    std::set<std::string> names;
    for (int i = 0; i < dmvSymTableLength; ++i)
    {
        const DMV_DmvSymbolTabFrm& row = _aDMVInternalSymbolTable[i];
        ASSERT_NE(row.strName, nullptr) << i;
        EXPECT_EQ(row.symValue, i);
        EXPECT_TRUE(names.insert(row.strName).second) << row.strName;
        EXPECT_EQ(DMV_SymbolFromName(row.strName), i == 0 ? dmvsym_Null : dmvSymbolType(i));
        EXPECT_EQ(std::string(DMV_SymbolName(dmvSymbolType(i))),
                  "dmvsym_" + std::string(row.strName));
    }
    EXPECT_EQ(_aDMVInternalSymbolTable[dmvSymTableLength].strName, nullptr);
    EXPECT_STREQ(DMV_SymbolName(dmvSymTableLength), "dmvsym_?");
    EXPECT_EQ(DMV_SymbolFromName("dmvsym_Loading_Menu"), dmvsym_Loading_Menu);
    EXPECT_EQ(DMV_SymbolFromName("NoSuchName"), dmvsym_Null);
}

// Known names resolve to their fixed values, including names that differ only in case.
TEST(MovieSymbols, KnownNamesResolveToTheirValues)
{
    const struct
    {
        const char* pName;
        int iValue;
    } kCases[] = {{"NoWhere", 17},
                  {"XButton", 28},
                  {"rightThumb", 42},
                  {"filmLoopInfoRequest", 51},
                  {"EndOfSystemSymbols", 76},
                  {"Main_Exhibition_Btn", 77},
                  {"Team00_Field", 826},
                  {"Team00_field", 840},
                  {"EndOfUserSymbols", 1313},
                  {"_root", 1314},
                  {"AGlue_SetFrameBasedOnTargetPlatform", 1335},
                  {"noWhere", 0}};
    for (const auto& c : kCases)
        EXPECT_EQ(DMV_ResolveSymbol2(c.pName), c.iValue) << c.pName;
    EXPECT_EQ(dmvsym_lastButton, dmvsym_rightThumb);
    EXPECT_EQ(sizeof(dmvSymbolType), 2u);
}
