// Setting display slots up for screens, the page state's setters and getters, and the field-text
// contract with the page makers, on the two-club fixture league.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "src/season/Finance.h"
#include "src/stats/StatsTeamAccess.h"
#include "src/stats/User.h"
#include "tests/stats_screens/StDispFixture.h"

namespace
{

// Drives the StDisp calls on display slots 0 to 3 and checks the page state they leave behind
// through Page(slot), mostly by comparing the addresses of rulers, field lists and check
// functions. Slot 0 is set up before the other slots throughout, because a slot-0 set-up clears
// them and some later set-ups read its state. Several field lists are globals that a set-up or
// sub-screen change rewrites in place, so the draft and leader-board tests examine the lists
// themselves as well as the page that points to them.
enum _eGetters
{
    kPlayer,
    kTeam,
    kUser,
    kCoach
};

// Tells the getter family from pIntCheckFunction alone; the page's other getters are not compared.
// Whatever matches none of the three known functions, null included, comes out as kCoach, so a new
// family needs its own test ahead of the final return.
_eGetters _Getters(const _tStatsPageInfo& p)
{
    if (p.pIntCheckFunction == Stats_FieldIsAnInt)
        return kPlayer;
    if (p.pIntCheckFunction == Stats_TeamDB_FieldIsAnInt)
        return kTeam;
    if (p.pIntCheckFunction == User_FieldIsAnInt)
        return kUser;
    return kCoach;
}

// A page maker that serves no field, so the generic texts answer.
void _Silent(char*, unsigned int, _tStatsPageInfo*, dmvSymbolType) {}

TEST_F(StDispTest, SetUpsByScreenFamily)
{
    // One screen to set up and the state expected afterwards. The pointers are matched by address,
    // so a row has to name the very ruler or list the page uses, and nullptr means the set-up
    // leaves no field list. Of the search criteria only the type of entry 0 is compared, and of
    // the page maker only whether there is one.
    struct Case
    {
        int iSlot;
        dmvSymbolType nScreen;
        const _tRuler* pRuler;
        const Stats_tAccessKey* pFields;
        _eGetters eGetters;
        Stats_tAccessKey firstCriterion;
        int bRowByScreen, bColByScreen, bSound;
        bool bPageMaker;
    };
    const Case kCases[] = {
        // unknown screen: the defaults, the default criteria, no page maker
        {0, dmvsym_Title_Scrn, &_aStatsRuler, nullptr, kPlayer, Stats_kPlayer_Team_Key, 0, 0, 1,
         false},
        {0, dmvsym_Season_TeamStandings_Menu, &_aTeamStandingsRuler, _aTeamStandingsPrintFields,
         kTeam, Stats_kDivision_Key, 1, 1, 0, true},
        {0, dmvsym_Franchise_Coaches_Scouts_Menu, &_aCoachRuler, _aCoachPrintFields, kCoach,
         Stats_kCoachTeamInx_Key, 0, 0, 1, false},
        {0, dmvsym_UR_Highscores_Menu, &_aUserLeadersRuler, _aUserLeadersPrintFields, kUser,
         Stats_kUserActive, 0, 1, 1, true},
        {0, dmvsym_Season_Sub3_Menu, &_aDepthChart0Ruler, _DepthChart0Fields, kPlayer,
         Stats_kPlayer_Team_Key, 0, 0, 1, true},
        // exhibition twins take the season rows and the team records
        {0, dmvsym_Team_Stats_Menu, &_aStatsRuler, _aTeamStatsPrintFields, kTeam, Stats_kLeague_Key,
         0, 0, 1, true},
        {0, dmvsym_Player_Card_PitchRatings_Menu, &_aPlayerCardBatRatingsRuler,
         _aPlayerCardPitchRatFields, kPlayer, Stats_kPlayer_Team_Key, 0, 0, 0, true},
        {0, dmvsym_Rosters_Load_Menu, &_aSaveLoadRuler, nullptr, kPlayer, Stats_kPlayer_Team_Key, 0,
         0, 1, true},
        {0, dmvsym_Franchise_TeamBudget_Menu, &_aTeamBudget1Ruler, nullptr, kPlayer,
         Stats_kPlayer_Team_Key, 0, 0, 1, true},
    };
    // The rows share slot 0, so each also shows that the previous screen's values were reset. The
    // standings row leaves both handled-by-screen flags at 1 and the sound at 0; the coach row
    // after it expects 0, 0 and 1, which holds only if the set-up restores the defaults first.
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(DMV_SymbolName(c.nScreen));
        StDisp_SetScreen(c.iSlot, c.nScreen, 1);
        const _tStatsPageInfo& p = Page(c.iSlot);
        EXPECT_EQ(p.nCurrentScreen, c.nScreen);
        EXPECT_EQ(p.iScreenInx, c.iSlot);
        EXPECT_EQ(p.pRuler, c.pRuler);
        EXPECT_EQ(p.pPrintFields, c.pFields);
        EXPECT_EQ(_Getters(p), c.eGetters);
        EXPECT_EQ(p.aAccessInfo[0].nType, c.firstCriterion);
        EXPECT_EQ(p.bRowHandledByScreen, c.bRowByScreen);
        EXPECT_EQ(p.bColHandledByScreen, c.bColByScreen);
        EXPECT_EQ(p.bPlaySound, c.bSound);
        EXPECT_EQ(p.pPrintFunction != nullptr, c.bPageMaker);
        // These four values are the same for every row here, but they are not fixed for all slots:
        // slot 2 of the pick-team screen uses a spacing of 20, and the draft's power-bar slots
        // have key indexes of 0 and 1.
        EXPECT_EQ(p.iVertSpacing, 22);
        EXPECT_EQ(p.iPowerBarKeyInx, -1);
        EXPECT_EQ(p.iLastSortColumn, -1);
        EXPECT_EQ(p.tScrollSym, dmvsym_scrollV1_floop);
    }
}

TEST_F(StDispTest, OtherSlotsTakeTheirOwnAdjustments)
{
    // Depth charts: slot 2 lists the team's non-pitchers with its own fields and ruler.
    StDisp_SetScreen(0, dmvsym_Franchise_Sub4_Menu, 1);
    StDisp_SetScreen(1, dmvsym_Franchise_Sub4_Menu, 1);
    StDisp_SetScreen(2, dmvsym_Franchise_Sub4_Menu, 1);
    EXPECT_EQ(Page(1).pPrintFields, _DepthChart1Fields);
    EXPECT_EQ(Page(2).pPrintFields, _DepthChart2Fields);
    EXPECT_EQ(Page(2).pRuler, &_aDepthChart2Ruler);
    EXPECT_EQ(Page(2).tScrollSym, dmvsym_scrollV2_floop);
    EXPECT_EQ(Page(2).aAccessInfo[1].nType, SearchCriteria_NotAPitcherSearchCriteria[1].nType);
    // Draft: the power-bar slots read slot 0's records.
    StDisp_SetScreen(0, dmvsym_Franchise_Draft_Menu, 1);
    StDisp_SetScreen(1, dmvsym_Franchise_Draft_Menu, 1);
    StDisp_SetScreen(2, dmvsym_Franchise_Draft_Menu, 1);
    for (int s = 1; s <= 2; ++s)
    {
        // Here iScreenInx is not the slot's own number: slots 1 and 2 both hold 0, while their key
        // indexes are 1 - 1 = 0 and 2 - 1 = 1.
        EXPECT_EQ(Page(s).iScreenInx, 0);
        EXPECT_EQ(Page(s).iPowerBarKeyInx, s - 1);
        EXPECT_EQ(Page(s).pPrintFields, _aRatingPotentialFields);
        EXPECT_EQ(Page(s).nSubScrnInx, 1);
    }
    EXPECT_EQ(Page(0).pPrintFields, _aDraftNonPitcherRatingFields);
    // Pick-team pages: slot 2 has its own page and spacing, every slot the team getters.
    StDisp_SetScreen(0, dmvsym_Season_PickTeams_Menu, 1);
    StDisp_SetScreen(2, dmvsym_Season_PickTeams_Menu, 1);
    EXPECT_EQ(Page(0).pRuler, &_aTeamSelect1Ruler);
    EXPECT_EQ(Page(2).pRuler, &_aPickTeamRuler);
    EXPECT_EQ(Page(2).iVertSpacing, 20);
    EXPECT_EQ(Page(2).tRowSym, dmvSymbolType(0));
    EXPECT_EQ(_Getters(Page(2)), kTeam);
    // A bench screen's fields follow the screen in slot 0.
    StDisp_SetScreen(0, dmvsym_OffensiveSub2_Menu, 1);
    // The bench picks its list during its own set-up, so slot 0 must already hold the substitution
    // screen by now.
    StDisp_SetScreen(1, dmvsym_Bench_Menu, 1);
    EXPECT_EQ(Page(1).pPrintFields, _aBenchPRPrintFields);
    StDisp_SetScreen(0, dmvsym_DefensiveSub_Menu, 1);
    // Setting slot 0 again has just cleared slot 1, so the bench must be set up afresh before its
    // list can follow the new screen.
    StDisp_SetScreen(1, dmvsym_Bench_Menu, 1);
    EXPECT_EQ(Page(1).pPrintFields, _aBenchDefSubPrintFields);
}

TEST_F(StDispTest, SlotZeroClearsTheOthersAndOtherSlotsKeepTheirState)
{
    StDisp_SetScreen(0, dmvsym_UR_BatTendencies2_Menu, 1);
    StDisp_SetScreen(1, dmvsym_UR_BatTendencies2a_Menu, 1);
    StDisp_SetGenUsageVar(1, 2, 7);
    // A lambda without captures converts to a plain function pointer. Only whether the pointer
    // survives is checked below, not the 5 it returns.
    Page(1).pColorFunc = [](void*, Stats_tAccessKey, int, _tStatsPageInfo*, int, int) { return 5; };
    Page(1).pToggleFields = &_RotationToggleFields;
    char aText[256];
    // Shows that slot 1 does yield text at this point, so the null after the slot-0 set-up can
    // only come from the clearing.
    ASSERT_NE(StDisp_GetFieldText(aText, sizeof(aText), 1, dmvsym_Null), nullptr);
    // Setting slot 1 again keeps what the screen's adjustments do not replace.
    StDisp_SetScreen(1, dmvsym_Title_Scrn, 1);
    EXPECT_EQ(StDisp_GetGenUsageVar(1, 2), 7);
    EXPECT_NE(Page(1).pColorFunc, nullptr);
    EXPECT_EQ(Page(1).pToggleFields, &_RotationToggleFields);
    // The title screen brings no list of its own, as its null in the first test's table shows; the
    // surviving toggle fields supply their first list instead.
    EXPECT_EQ(Page(1).pPrintFields, _RotationToggleFields.pFields[0]);
    EXPECT_NE(Page(1).pPrintFunction, nullptr);  // the earlier page maker stays
    // A slot-0 set-up clears every slot: slot 1 yields no text until it is set up again.
    StDisp_SetScreen(0, dmvsym_Title_Scrn, 1);
    for (int s = 1; s < 4; ++s)
    {
        EXPECT_EQ(Page(s).nCurrentScreen, dmvsym_Null);
        EXPECT_EQ(Page(s).pPrintFunction, nullptr);
        EXPECT_EQ(Page(s).pColorFunc, nullptr);
        // Cleared means -1 here, not 0, since 0 would be a valid column index.
        EXPECT_EQ(Page(s).iLastSortColumn, -1);
        EXPECT_EQ(StDisp_GetGenUsageVar(s, 2), 0);
    }
    EXPECT_EQ(StDisp_GetFieldText(aText, sizeof(aText), 1, dmvsym_Null), nullptr);
    // Although the call returns null, it still empties the buffer, so the text from the earlier
    // successful call does not linger.
    EXPECT_STREQ(aText, "");
}

TEST_F(StDispTest, FieldTextAsksThePageMakerThenTheGenericTexts)
{
    char aText[512];
    // No page maker: null.
    StDisp_SetScreen(0, dmvsym_Title_Scrn, 1);
    EXPECT_EQ(StDisp_GetFieldText(aText, sizeof(aText), 0, dmvsym_StatsTitle_Field), nullptr);
    StDisp_SetScreen(0, dmvsym_Season_Rosters_Menu, 1);
    // A page maker that serves nothing: the generic texts.
    Page(0).pPrintFunction = _Silent;
    // The names and indexes expected below hold only for this list, so the test stops here if the
    // screen uses another.
    ASSERT_EQ(Page(0).pPrintFields, _aScoutingRosterBatStatsFields);
    EXPECT_EQ(StDisp_GetFieldText(aText, sizeof(aText), 0, dmvsym_StatName_Field), aText);
    EXPECT_STREQ(aText, "Player Name");
    // For a scrolled column the list index is nField plus nColumn, here 3 + 3 = 6.
    Page(0).nField = 3;
    Page(0).nColumn = 3;  // index 6: at-bats
    StDisp_GetFieldText(aText, sizeof(aText), 0, dmvsym_StatName_Field);
    EXPECT_STREQ(aText, "At-Bats");
    // nColumn is still 3, so the index becomes 40 + 3 = 43. The result is empty text in the
    // caller's buffer, not null: null is kept for a slot without a page maker.
    Page(0).nField = 40;  // past the list's end
    EXPECT_EQ(StDisp_GetFieldText(aText, sizeof(aText), 0, dmvsym_StatName_Field), aText);
    EXPECT_STREQ(aText, "");
    EXPECT_EQ(StDisp_GetFieldText(aText, sizeof(aText), 0, dmvsym_User_Field), aText);
    EXPECT_STREQ(aText, "");
    StDisp_SetTeam(0, 1);
    StDisp_GetFieldText(aText, sizeof(aText), 0, dmvsym_TeamName_Field);
    // strnlen stops at 16 characters, so the comparison does not rely on the name having a
    // terminator within them.
    EXPECT_EQ(std::string(aText), std::string(Stats_TeamDB_GetTeam(1)->aNAME,
                                              strnlen(Stats_TeamDB_GetTeam(1)->aNAME, 16)));
    // The title: the short names of the visible columns, the locked one first.
    Page(0).nField = 2;
    StDisp_GetFieldText(aText, sizeof(aText), 0, dmvsym_StatsTitle_Field);
    const std::string title(aText);
    EXPECT_EQ(title.find("Name"), title.find_first_of("N"));
    EXPECT_NE(title.find("AB"), std::string::npos);   // index 6 is in view at column 4
    // With nField at 2, the first column after the locked one shows index 1 + 2 = 3, which leaves
    // indexes 1 and 2 out of view.
    EXPECT_EQ(title.find("Rtg"), std::string::npos);  // index 2 scrolled away
    // A buffer of one byte stays terminated.
    EXPECT_EQ(StDisp_GetFieldText(aText, 1, 0, dmvsym_StatName_Field), aText);
    EXPECT_STREQ(aText, "");
}

TEST_F(StDispTest, TeamLeagueAndGeneralValuesWrapAndStay)
{
    StDisp_SetScreen(0, dmvsym_Title_Scrn, 1);
    struct Case
    {
        int iFrom, iDelta, iTo;
    };
    // Team numbers run from 0 to 29: 0 - 1 wraps to 29, 29 + 1 wraps to 0, and 5 + 3 = 8 stays in
    // range.
    for (const Case& c : {Case{0, -1, 29}, Case{29, 1, 0}, Case{5, 3, 8}})
    {
        StDisp_SetTeam(0, c.iFrom);
        EXPECT_EQ(StDisp_ChangeTeam(0, c.iDelta), c.iTo);
        EXPECT_EQ(StDisp_GetTeam(0), c.iTo);
        // The title screen's first criterion is the player's team, so its value must follow the
        // team or the slot would go on listing the old one.
        EXPECT_EQ(StDisp_GetAccessInfo(0)[0].nValue, uint32_t(c.iTo));
    }
    // Leagues wrap in the same way over 0 to 2.
    for (const Case& c : {Case{0, -1, 2}, Case{2, 1, 0}, Case{1, 1, 2}})
    {
        StDisp_SetLeague(0, c.iFrom);
        StDisp_ChangeLeague(0, c.iDelta);
        EXPECT_EQ(StDisp_GetLeague(0), c.iTo);
    }
    StDisp_SetGenUsageVar(0, 3, 70000);  // kept as 16 bits
    // The conversion to 16 bits gives 70000 - 65536 = 4464.
    EXPECT_EQ(StDisp_GetGenUsageVar(0, 3), int16_t(70000));
    EXPECT_STREQ(StDisp_GetMonthName(0), "January");
    EXPECT_STREQ(StDisp_GetMonthName(11), "December");
    EXPECT_EQ(StDisp_GetMonthName(12), nullptr);
    EXPECT_EQ(StDisp_GetMonthName(-1), nullptr);
    Season_tDate date = {3, 6, 14, 2, 1905};
    EXPECT_EQ(StDisp_SetDate(0, &date), &date);
    // The page has its own date member, filled from the caller's, while the call hands back the
    // caller's pointer.
    EXPECT_EQ(Page(0).date.iDay, 14);
    EXPECT_EQ(Page(0).date.iTime24, 1905);
    // Both bounds are inclusive: from 0, a step of -1 wraps to 4, and the next step of 1 wraps
    // back to 0.
    EXPECT_EQ(StDisp_ChangeSubScreen(0, -1, 0, 4), 4);
    EXPECT_EQ(StDisp_ChangeSubScreen(0, 1, 0, 4), 0);
}

TEST_F(StDispTest, SlotsAndIndexesOutsideTheirRangesReachNothing)
{
    StDisp_SetScreen(0, dmvsym_Season_TeamStandings_Menu, 1);
    // A copy of the whole page, so the byte comparison at the end also notices changes in fields
    // that no other check names.
    const _tStatsPageInfo before = Page(0);
    // Valid slots are 0 to 3, so 4 is the first number past the end.
    for (int s : {-1, 4, 99})
    {
        StDisp_SetScreen(s, dmvsym_UR_Highscores_Menu, 1);
        StDisp_SetGenUsageVar(s, 0, 5);
        EXPECT_EQ(StDisp_GetScreen(s), dmvsym_Null);
        EXPECT_EQ(StDisp_GetGenUsageVar(s, 0), 0);
        EXPECT_EQ(StDisp_GetDisplayRecord(s, 0), nullptr);
        char aText[16];
        EXPECT_EQ(StDisp_GetFieldText(aText, sizeof(aText), s, dmvsym_Null), nullptr);
    }
    // The general values are also indexed 0 to 3. Writes to 4 and -1 must be dropped, or they
    // would land in neighbouring fields of the page.
    StDisp_SetGenUsageVar(0, 4, 9);
    StDisp_SetGenUsageVar(0, -1, 9);
    EXPECT_EQ(StDisp_GetGenUsageVar(0, 4), 0);
    EXPECT_EQ(std::memcmp(&before, &Page(0), sizeof(before)), 0);
    EXPECT_EQ(Page(1).nCurrentScreen, dmvsym_Null);
}

TEST_F(StDispTest, MinorRosterPanesSwapWhenTheSubScreenCrossesFour)
{
    StDisp_SetScreen(0, dmvsym_Season_Minor_Roster, 1);
    StDisp_SetScreen(1, dmvsym_Season_Minor_Roster, 1);
    // Marks one entry in slot 0 only, so the marker counts show whether the selection travels with
    // its list when the panes swap.
    Page(0).markerCnt = 1;
    Page(0).aiSelectMarkers[0] = 1;
    const uint32_t minors = Page(0).aAccessInfo[1].nValue;
    const uint32_t majors = Page(1).aAccessInfo[1].nValue;
    // If both panes held the same value, a swap could not be told from no swap.
    ASSERT_NE(minors, majors);
    struct Case
    {
        int iValue;
        bool bSwapped;  // slot 0 holds the majors' list
        const Stats_tAccessKey* pFields;
    };
    // The order of the rows matters, since each starts from the panes the previous one left. Going
    // from 3 to 4 swaps them, 4 to 5 must not swap them a second time, and 5 to 9 puts them back.
    const Case kCases[] = {
        {3, false, _aNoFinanceFranchisePitchingStatFields},
        {4, true, _aNoFinanceFranchiseBattingRatingFields},
        {5, true, _aNoFinanceFranchiseBattingStatFields},
        {9, false, _aStandardFranchiseBattingStatFields},
    };
    for (const Case& c : kCases)
    {
        StDisp_SetSubScreen(0, c.iValue);
        EXPECT_EQ(Page(0).aAccessInfo[1].nValue, c.bSwapped ? majors : minors) << c.iValue;
        EXPECT_EQ(Page(0).markerCnt, c.bSwapped ? 0 : 1) << c.iValue;
        EXPECT_EQ(Page(1).markerCnt, c.bSwapped ? 1 : 0) << c.iValue;
        EXPECT_EQ(Page(0).pPrintFields, c.pFields) << c.iValue;
    }
}

TEST_F(StDispTest, SidesChooseListsAndFillTheSideCriteria)
{
    StDisp_SetScreen(0, dmvsym_Season_TeamStats_Menu, 1);
    StDisp_SetSide(0, GEvt_HomeTeam);
    EXPECT_EQ(Page(0).pPrintFields, _aTeamStatsPitcherPrintFields);
    EXPECT_EQ(StDisp_GetSide(0), GEvt_HomeTeam);
    EXPECT_EQ(StDisp_GetSide(), 1);
    StDisp_SetSide(0, GEvt_VisitTeam);
    EXPECT_EQ(Page(0).pPrintFields, _aTeamStatsPrintFields);
    // The in-game lists take the side.
    StDisp_SetScreen(0, dmvsym_OffensiveSub1_Menu, 1);
    ASSERT_EQ(Page(0).aAccessInfo[0].nType, SearchCriteria_InGameSearchCriteria[0].nType);
    StDisp_SetSide(0, GEvt_HomeTeam);
    // The criteria list ends at a Stats_kNull_Key entry, and nothing else stops this loop.
    for (int i = 0; Page(0).aAccessInfo[i].nType != Stats_kNull_Key; ++i)
    {
        if (Page(0).aAccessInfo[i].nType == Stats_kPlayer_Side_Key ||
            Page(0).aAccessInfo[i].nType == Stats_kIsInGame_key)
        {
            EXPECT_EQ(Page(0).aAccessInfo[i].nValue, 1u);
        }
    }
}

TEST_F(StDispTest, DraftScreensShowSuggestedPositionsFromThenOn)
{
    // The lists named below are the ones for play without finances, so the test depends on finance
    // mode 0.
    ASSERT_EQ(Finance_GetFinanceMode(), 0);
    StDisp_SetScreen(0, dmvsym_Franchise_Draft_Menu, 1);
    // Both names lead to the same array, so what the draft set-up writes through one is seen by
    // every screen that uses the other.
    EXPECT_EQ(_aDraftNonPitcherRatingFields, _aNoFinanceFranchiseBattingRatingFields);
    EXPECT_EQ(_aNoFinanceFranchiseBattingRatingFields[0], Stats_kPlayer_SuggestedPos_Key);
    EXPECT_EQ(_aNoFinanceFranchisePitchingStatFields[0], Stats_kPlayer_SuggestedPos_Key);
    // The side picks the stats or ratings list of the draft slot's group.
    StDisp_SetSide(0, GEvt_tSide(1));
    EXPECT_EQ(Page(0).pPrintFields, _aDraftNonPitcherStatsFields);
    // Another screen using the list shows suggested positions too.
    StDisp_SetScreen(0, dmvsym_Season_Minor_Roster, 1);
    EXPECT_EQ(Page(0).pPrintFields, _aNoFinanceFranchiseBattingRatingFields);
    // The minor roster set-up does not undo the draft's change to the shared list, so entry 0 is
    // still the suggested position.
    EXPECT_EQ(Page(0).pPrintFields[0], Stats_kPlayer_SuggestedPos_Key);
}

TEST_F(StDispTest, LeaderBoardsPutTheStatisticInTheFourthColumn)
{
    StDisp_SetScreen(0, dmvsym_Season_LeagueLeaders_Menu, 1);
    // Index 3 is the fourth column; it starts with the first batting statistic, the one for
    // sub-screen 0.
    EXPECT_EQ(_aStandingsPrintFields[3], _aBattingLeadersFields[0]);
    EXPECT_EQ(Page(0).iLastSortColumn, 3);
    EXPECT_EQ(StDisp_ChangeSubScreenWSort(0, -1, -1), 30);  // wraps to the last statistic
    // The new statistic is written into the shared list itself, so the page's field pointer need
    // not change. The sort column stays at 3 because the chosen statistic always lands there.
    EXPECT_EQ(_aStandingsPrintFields[3], Stats_kPlayer_Career_Total_SB);
    EXPECT_EQ(Page(0).iLastSortColumn, 3);
    EXPECT_EQ(Page(0).iSortDirection, 1);  // a new statistic starts in its normal order
    // Statistics are numbered 0 to 30, so 30 + 1 wraps back to 0.
    EXPECT_EQ(StDisp_ChangeSubScreenWSort(0, 1, -1), 0);
}

}  // namespace
