// The statistics page model's tables: the print fields, key lists, toggle records and rulers,
// and the screen-settings table.

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "src/stats_screens/StDispInternal.h"

namespace
{

// Looks up a sample of keys and compares the whole row with literals, so a row that moves, loses
// its key or swaps its header, long name, format or formatter shows up here. A deliberate change
// to one of these rows has to be repeated in the cases.
TEST(StDispPrintFields, KeysAreTitledAndFormattedByTheirRow)
{
    struct Case
    {
        Stats_tAccessKey iKey;
        const char* pName;  // null: no column header
        const char* pLongName;
        const char* pFormat;
        _tFormatFunc eFunc;
    };
    // In the derby row the space after \x80 matters: a hex escape takes in as many hex digits as
    // follow it, so a digit or a letter from a to f there would become part of the character.
    const Case kCases[] = {
        {Stats_kPlayer_Name_Key, "Name", "Player Name", "%s", _kFmt_PrintName},
        {Stats_kPlayer_Rating_Key, "Rtg", "Player Rating", "%d", _kFmt_PrintRating},
        {Stats_kPitcher_ERA_Key, "ERA", "Earned Run Average", "%4.2f", _kFmt_None},
        {Stats_kUser_DerbyAvg_Key, "HAVG", "Home Run Derby\x80 Ratio", "%4.3f", _kFmt_None},
        {Stats_kDrawBattingOrder_Key, "", "Batting Order", "%s", _kFmt_PrintBattingOrder},
        {Stats_kUser_ProfilePitchAVG0, nullptr, "", "%s", _kFmt_PrintBattingAverage},
        {Stats_kPlayer_BATS_Key, "B", "Batting Hand", "%c", _kFmt_None},
        {Stats_kPlayerLineup_Key, "PS", "Fielding Position", "%s", _kFmt_PrintLineupPos},
        {Stats_kUser_OutOfZone, "Swings At Balls", "", "%5.1f%", _kFmt_None},
        {Stats_kPlayer_Career_Team, "Team", "Team", "%s ", _kFmt_None},
        {Stats_kPlayer_RoadRecord_Key, "Road", "Home Record", "%s", _kFmt_PrintWinRecord},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.pLongName);
        const _tPrintFieldDesc* d = _GetPrintFieldDesc(c.iKey);
        // An ASSERT, because the lines below read through the pointer.
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->iKey, c.iKey);
        // A null header and an empty one are different values: the batting order key has "" while
        // the profile pitch average has null, so the two must not be swapped in the table.
        if (c.pName == nullptr)
        {
            EXPECT_EQ(d->pName, nullptr);
        }
        else
        {
            EXPECT_STREQ(d->pName, c.pName);
        }
        EXPECT_STREQ(d->pLongName, c.pLongName);
        EXPECT_STREQ(d->pFormat, c.pFormat);
        EXPECT_EQ(d->pFormatFunc, c.eFunc);
    }
    // The font's character 128 stands inside the derby names.
    EXPECT_EQ(std::strlen(_GetPrintFieldDesc(Stats_kUser_DerbyAvg_Key)->pLongName),
              std::strlen("Home Run Derby") + 1 + std::strlen(" Ratio"));
}

// The lookup must answer null for a key without a row, for the end-of-enum count and for a
// negative key, so callers have to test the result before reading it.
TEST(StDispPrintFields, AKeyOutsideTheTableHasNoColumn)
{
    EXPECT_EQ(_GetPrintFieldDesc(Stats_kNull_Key), nullptr);
    EXPECT_EQ(_GetPrintFieldDesc(Stats_kPlayer_Side_Key), nullptr);
    EXPECT_EQ(_GetPrintFieldDesc(Stats_kAccessKey_Cnt), nullptr);
    EXPECT_EQ(_GetPrintFieldDesc(-1), nullptr);
    // Rows are numbered from 0, so the row count itself is the first index past the end.
    EXPECT_EQ(_GetPrintFieldRow(_GetPrintFieldCnt()), nullptr);
    // The exact count means that adding or removing a print field needs this number changed too.
    EXPECT_EQ(_GetPrintFieldCnt(), 333);
}

TEST(StDispKeyLists, EveryListEndsAndItsKeysArePrintable)
{
    // Keys the lists name that no print field titles: their columns stay empty.
    const std::set<int> kUntitled = {Stats_kPlayer_Height_Key, Stats_kPlayer_Weight_Key};
    // Guards the loop below, which would pass without checking anything if the registry were
    // empty.
    ASSERT_GT(_GetKeyListCnt(), 100);
    for (int i = 0; i < _GetKeyListCnt(); ++i)
    {
        const _tNamedKeyList* k = _GetKeyList(i);
        SCOPED_TRACE(k->pName);
        const int n = _CountKeys(k->pKeys);
        // Must stop the test here: the next line uses the count as an index, and a count at the
        // limit would mean that no terminator was found within the allowed length.
        ASSERT_LT(n, kMaxKeyListLen);
        // The count leaves out the terminator, so it is also the terminator's index.
        EXPECT_EQ(k->pKeys[n], Stats_kNull_Key);
        for (int j = 0; j < n; ++j)
        {
            // A key that is added to a list needs a print field or an entry in kUntitled,
            // otherwise this fails and names the key and its position.
            EXPECT_TRUE(_GetPrintFieldDesc(k->pKeys[j]) != nullptr ||
                        kUntitled.count(k->pKeys[j]) > 0)
                << "key " << k->pKeys[j] << " at " << j;
        }
    }
    struct Case
    {
        const Stats_tAccessKey* pKeys;
        int n;
        Stats_tAccessKey first, last;
    };
    // The count excludes the terminator, so the 26-key batting list has its last key at index 25.
    // That list is also the one case whose first key is the name, which is looked for at index 1
    // and leaves column 0 unchecked; the other filled lists are checked at index 0.
    const Case kCases[] = {
        {_aStandardFranchiseBattingStatFields, 26, Stats_kPlayer_Name_Key,
         Stats_kPlayer_Avg_RISP_Key},
        {_aBattingLeadersFields, 31, Stats_kPlayer_G_Key, Stats_kPlayer_Career_Total_SB},
        {_aPitchingLeadersFields, 32, Stats_kPitcher_G_Key, Stats_kPitcher_Career_Total_SO},
        {_aLineUpAltPitcherFields, 28, Stats_kDrawBattingOrder_Key, Stats_kDrawDash_Key},
        {_aTeamStatsPrintFields, 30, Stats_kPlayer_TeamName_Key, Stats_kPlayer_SB_Key},
        {_aUserBattingProfilePitchFields, 10, Stats_kUser_ProfilePitchAVG9,
         Stats_kUser_ProfilePitchAVG8},
        {_aPostGamePrintFields, 0, Stats_kNull_Key, Stats_kNull_Key},
    };
    for (const Case& c : kCases)
    {
        EXPECT_EQ(_CountKeys(c.pKeys), c.n);
        // An empty list has no first or last key, and n - 1 would index before the array.
        if (c.n > 0)
        {
            EXPECT_EQ(c.pKeys[c.n - 1], c.last);
            // The first column may since have become a suggested position.
            EXPECT_EQ(c.pKeys[c.first == Stats_kPlayer_Name_Key ? 1 : 0], c.first);
        }
    }
    // A null list counts as empty, not as an error.
    EXPECT_EQ(_CountKeys(nullptr), 0);
}

// Compares addresses, not keys: a record has to point at the very list arrays named here, in the
// order the toggle steps through them at its two ends.
TEST(StDispToggleFields, RecordsHoldTheirSetsInOrder)
{
    struct Case
    {
        const _tToggleFields* pToggle;
        int iSize;
        const Stats_tAccessKey* pFirst;
        const Stats_tAccessKey* pLast;
    };
    const Case kCases[] = {
        {&_BatterToggleFields, 2, _aBatterRatingFields, _aBatterStatsFields},
        {&_EditRosterToggleFields, 3, _aPitcherAbilityFields, _aFielderAbilityFields},
        {&_aFranchiseRosterToggleFields, 4, _aScoutingRosterBatStatsFields,
         _aScoutingRosterPitchRatFields},
        {&_aNoFinanceFranchise2ToggleFields, 4, _aNoFinanceFranchiseBattingStatFields,
         _aNoFinanceFranchisePitchingRatingFields},
        {&_RotationToggleFields, 2, __aRotationRatingFields, __aRotationStatsFields},
        {&_BenchToggleFields, 2, __aBenchStatsFields, __aBenchRatingFields},
    };
    for (const Case& c : kCases)
    {
        EXPECT_EQ(c.pToggle->iSize, c.iSize);
        EXPECT_EQ(c.pToggle->pFields[0], c.pFirst);
        EXPECT_EQ(c.pToggle->pFields[c.iSize - 1], c.pLast);
        // A record has five slots, and those past iSize must be null. With iSize 2, slots 2, 3 and
        // 4 are checked.
        for (int i = c.iSize; i < 5; ++i)
            EXPECT_EQ(c.pToggle->pFields[i], nullptr);
    }
    // The slot-0 and other-slot franchise records are twins with separate current sets.
    EXPECT_NE(&_aFranchiseStandardToggleFields, &_aFranchiseStandard2ToggleFields);
    // The twins point at the same four key lists, so an edit to one record's sets must be made in
    // the other as well.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(_aFranchiseStandardToggleFields.pFields[i],
                  _aFranchiseStandard2ToggleFields.pFields[i]);
}

TEST(StDispRulers, EveryRulerFitsTheScreenAndItsArrays)
{
    ASSERT_EQ(_GetRulerCnt(), 101);
    for (int i = 0; i < _GetRulerCnt(); ++i)
    {
        const _tNamedRuler* r = _GetRuler(i);
        SCOPED_TRACE(r->pName);
        const _tRuler& u = *r->pRuler;
        // Both column bounds are ASSERTs because the count drives the indexing of the position and
        // alignment arrays below. The line score ruler reaches the upper bound of 14.
        ASSERT_GE(u.iColumnCnt, 1);
        ASSERT_LE(u.iColumnCnt, 14);
        EXPECT_GE(u.iRowCnt, 1);
        EXPECT_GE(u.iSelectMarkerCnt, 0);
        EXPECT_LE(u.iSelectMarkerCnt, 8);
        EXPECT_EQ(u.paColInfo, nullptr);
        for (int c = 0; c < u.iColumnCnt; ++c)
        {
            // A left-aligned cell needs room after its x, a centred one half of it.
            const int x = u.aiColumnPositions[c];
            // Fixed allowances, not measured text: a left-aligned column (-1) must start at least
            // 40 before the right edge and a centred one (0) at least 20, while the remaining
            // alignment needs no room after its x.
            const int iRoom = u.aiColumnAlignment[c] == -1  ? 40
                              : u.aiColumnAlignment[c] == 0 ? 20
                                                            : 0;
            // A column may begin up to 20 to the left of the screen.
            EXPECT_GE(x, -20) << c;
            EXPECT_LE(x + iRoom, StDisp_kScreenWidth) << c;
            EXPECT_TRUE(u.aiColumnAlignment[c] >= -1 && u.aiColumnAlignment[c] <= 1) << c;
        }
    }
    struct Case
    {
        const _tRuler* pRuler;
        int iColumns, iLock, iFirst, iRows, iMarkers, iLastX;
    };
    // The last number is the x of the final column, so the eight-column stats ruler must have 465
    // at index 7. Lock and first-selectable values are not tied to the column count: -1 is valid
    // for both, and a one-column ruler here locks 2.
    const Case kCases[] = {
        {&_aStatsRuler, 8, 1, 0, 13, 0, 465},
        {&_aNewTradeScreenRuler, 8, 2, 2, 8, 4, 452},
        {&_lineScoreRuler, 14, 0, 0, 9, 0, 440},
        {&_aTeamSelect1Ruler, 1, -1, -1, 3, 0, 10},
        {&_aKSCSingleGameStatsRuler, 1, 2, 0, 8, 0, 0},
        {&_aLeagueLeadersRuler, 4, 3, 3, 13, 0, 425},
    };
    for (const Case& c : kCases)
    {
        EXPECT_EQ(c.pRuler->iColumnCnt, c.iColumns);
        EXPECT_EQ(c.pRuler->iLockColumnCnt, c.iLock);
        EXPECT_EQ(c.pRuler->iFirstSelCol, c.iFirst);
        EXPECT_EQ(c.pRuler->iRowCnt, c.iRows);
        EXPECT_EQ(c.pRuler->iSelectMarkerCnt, c.iMarkers);
        EXPECT_EQ(c.pRuler->aiColumnPositions[c.iColumns - 1], c.iLastX);
    }
}

// The settings lookup never returns null for the screens tried here: a screen without settings
// gets a row whose type is dmvsym_Null and whose pointers are null.
TEST(StDispSettings, OneRowPerScreenAndAnEmptyRowForTheRest)
{
    ASSERT_EQ(_GetScreenSettingsCnt(), 141);
    std::set<int> screens;
    for (int i = 0; i < _GetScreenSettingsCnt(); ++i)
    {
        const _ScreenSettings* r = _GetScreenSettingsRow(i);
        // dmvsym_Null marks the empty row, so no row of the table may use it as its screen.
        EXPECT_NE(r->nScreenType, dmvsym_Null);
        // The insert reports false for a screen already seen, which catches two rows for one
        // screen.
        EXPECT_TRUE(screens.insert(r->nScreenType).second) << DMV_SymbolName(r->nScreenType);
        EXPECT_EQ(_FindScreenSettings(r->nScreenType), r);
    }
    for (dmvSymbolType s : {dmvsym_Null, dmvsym_Title_Scrn, dmvsym_Player_Stats_Menu})
    {
        const _ScreenSettings* r = _FindScreenSettings(s);
        // Callers can tell the empty row by this type; null pointers alone do not show it, since
        // screens in the cases below also expect null fields.
        EXPECT_EQ(r->nScreenType, dmvsym_Null);
        EXPECT_EQ(r->pPrintFields, nullptr);
        EXPECT_EQ(r->pRuler, nullptr);
        EXPECT_EQ(r->pPrintFunction, nullptr);
        EXPECT_EQ(r->pAccessInfo, nullptr);
    }
    struct Case
    {
        dmvSymbolType nScreen;
        const Stats_tAccessKey* pFields;
        const _tRuler* pRuler;
        const Stats_tAccessInfo* pCriteria;
    };
    // Null is a proper setting: the roster load and loading screens have a ruler but neither print
    // fields nor search criteria.
    const Case kCases[] = {
        {dmvsym_Franchise_MinorLeagueManager_Menu, _aFranchiseMinorManagerPrintFields,
         &_aMinorLeagueManagerReportRuler, SearchCriteria_MinorLeagueSearchCriteria},
        {dmvsym_Season_TeamStandings_Menu, _aTeamStandingsPrintFields, &_aTeamStandingsRuler,
         SearchCriteria_TeamStandingsAccess},
        {dmvsym_BullPen2_Menu, _aBullPenWarmupPrintFields, &_aWarmupScreenRuler,
         SearchCriteria_PitcherInBullpenSearchCriteria},
        {dmvsym_Rosters_Load_Menu, nullptr, &_aSaveLoadRuler, nullptr},
        {dmvsym_Season_ZLRRecords_Menu, nullptr, nullptr, nullptr},
        {dmvsym_KSC_Stats_Menu, _aKSCStatsPrintFields, &_aUserStatsRuler,
         SearchCriteria_HumanUserCriteria},
        {dmvsym_Loading_Menu, nullptr, &_aLoadingRuler, nullptr},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(DMV_SymbolName(c.nScreen));
        const _ScreenSettings* r = _FindScreenSettings(c.nScreen);
        // These compare pointers, so a row that refers to a different array with equal contents
        // still fails.
        EXPECT_EQ(r->pPrintFields, c.pFields);
        EXPECT_EQ(r->pRuler, c.pRuler);
        EXPECT_EQ(r->pAccessInfo, c.pCriteria);
    }
}

}  // namespace
