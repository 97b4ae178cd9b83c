// The season's hub menus over the sample league through the screen driver: the check before the
// calendar (computer clubs fixed, human clubs by their automatic choices or a prompt), the check
// before the playoff ladder, the small league's rebalancing, the rotation's nine pitchers, the
// main and post-season menus' ways out, and the roster prompts' texts and answers.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "src/core/save/SaveGame.h"
#include "src/core/save/SaveGameScreens.h"
#include "src/movie/DMV.h"
#include "src/movie/Dialog.h"
#include "src/season/Draft.h"
#include "src/season/Minors.h"
#include "src/season/SeasonRoster.h"
#include "src/season/Transactions.h"
#include "src/season_screens/SeasonScreens.h"
#include "src/shell/Lineup.h"
#include "src/shell/ShellGame.h"
#include "tests/movie/SampleDialogs.h"
#include "tests/season/SeasonFixture.h"

namespace
{

constexpr int kClubA = 5;
constexpr int kClubB = 12;
constexpr int kComputer = 20;

enum Break : unsigned
{
    kRoster = 1,
    kMinors = 2,
    kLineup = 4,
    kRotation = 8,
};

template <typename F>
std::vector<Stats_tDBForm*> _Players(int iTeam, F f)
{
    std::vector<Stats_tDBForm*> v;
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_AllSearchCriteria, 0);
         pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_AllSearchCriteria, 0))
        if ((*pp)->s8GEN_TEAMINX == iTeam && f(**pp))
            v.push_back(*pp);
    return v;
}

bool _MajorPitcher(const Stats_tDBForm& p)
{
    return p.s8GEN_LEAGUE_DESIGNATION == 1 && p.s8GEN_POSITION == 1;
}

}  // namespace

class SeasonMenusTest : public SeasonTest
{
public:
    void SetUp() override
    {
        SeasonTest::SetUp();
        LoadSampleLeague();
        m_pSeason = SeasonTest_Start();
        ASSERT_NE(m_pSeason, nullptr);
        SampleDialogs_Install();
        DMV_DriverSetHandler(Season_CBH);
        // The sample league as a season starts: every club playable.
        for (int iTeam = 0; iTeam < SEASON_CLUB_CNT; ++iTeam)
        {
            Lineup_AdjustLineup(iTeam, 1);
            Lineup_MakePitchingChanges(iTeam);
        }
        Humans({kClubA});
    }

    // A fresh league and season for the next case of a table.
    void Reset()
    {
        TearDown();
        SetUp();
    }

    void TearDown() override
    {
        dialog_RudelyKill(0);
        DMV_DriverSetHandler(nullptr);
        Preg_ShellGameSettings.nGameType = Preg_Null_GameType;
        SeasonTest::TearDown();
    }

    void Humans(const std::vector<int>& clubs)
    {
        m_pSeason->choices.iPlayerCnt = int8_t(clubs.size());
        for (size_t i = 0; i < clubs.size(); ++i)
            m_pSeason->aTeamList[i].iTeamInx = clubs[i];
        _seasonCBHInfo.iCurrentTeamInx = clubs.empty() ? -1 : clubs[0];
    }

    // Breaks the club's rules: four pitchers sent down (8 left), its minor-league pitchers
    // released, a batting-order slot and a rotation slot emptied.
    static void BreakClub(int iTeam, unsigned uBreaks)
    {
        if (uBreaks & kRoster)
        {
            std::vector<Stats_tDBForm*> v = _Players(iTeam, _MajorPitcher);
            ASSERT_GE(v.size(), 12u);
            for (size_t i = 0; i + 8 < v.size(); ++i)
                Minors_Demote(v[i], 0);
        }
        if (uBreaks & kMinors)
            for (Stats_tDBForm* p :
                 _Players(iTeam, [](const Stats_tDBForm& q)
                          { return q.s8GEN_LEAGUE_DESIGNATION == 0 && q.s8GEN_POSITION == 1; }))
                p->s8GEN_TEAMINX = -1;
        if (uBreaks & kLineup)
            _Players(iTeam, [](const Stats_tDBForm& q) { return q.s8HITTING_LINEUP_VS_RHP > 0; })[0]
                ->s8HITTING_LINEUP_VS_RHP = 0;
        if (uBreaks & kRotation)
            _Players(iTeam,
                     [](const Stats_tDBForm& q) { return q.s8STARTING_PITCHING_ORDER > 0; })[0]
                ->s8STARTING_PITCHING_ORDER = 0;
    }

    static unsigned Problems(int iTeam)
    {
        return (Transactions_IsValidRoster(iTeam) ? 0u : kRoster) |
               (Transactions_IsMinorsValid(iTeam) ? 0u : kMinors) |
               (Lineup_VerifyLineup(iTeam) ? 0u : kLineup) |
               (Lineup_CheckPitchingRotation(iTeam) ? 0u : kRotation);
    }

    void SetAuto(bool bMinors, bool bLineups, bool bPitchers)
    {
        m_pSeason->choices.bAutoMinors = bMinors;
        m_pSeason->choices.bAutoLineups = bLineups;
        m_pSeason->choices.bAutoPitchers = bPitchers;
    }

    static void Press(dmvSymbolType item)
    {
        DMV_DriverButton(dmvsym_advanceButton, item);
    }

    Season_tSeason* m_pSeason = nullptr;
};

// The regular-season check: valid human clubs go straight to the calendar; otherwise the prompt
// of the first problem, for the user's club when one human club is left to the user, else for
// the first human club with a problem. A club the automatic choices fixed is not left to the
// user, and a lineup or rotation is not fixed automatically while the roster is broken.
TEST_F(SeasonMenusTest, RegularSeasonCheckPromptsTheFirstProblemOrGoesToTheCalendar)
{
    const struct
    {
        const char* pszName;
        std::vector<int> humans;
        bool bAutoMinors, bAutoLineups, bAutoPitchers;
        int iBrokenClub;
        unsigned uBreaks;
        dialog_tCallback pfPrompt;  // null: the calendar
    } aCases[] = {
        {"one valid human", {kClubA}, false, false, false, kClubA, 0, nullptr},
        {"two valid humans", {kClubA, kClubB}, false, false, false, kClubA, 0, nullptr},
        {"roster",
         {kClubA},
         false,
         false,
         false,
         kClubA,
         kRoster,
         Transactions_ChangeRosterBeforeSimulate_DialogCallback},
        {"roster before lineup",
         {kClubA},
         false,
         false,
         false,
         kClubA,
         kRoster | kLineup,
         Transactions_ChangeRosterBeforeSimulate_DialogCallback},
        {"minors",
         {kClubA},
         false,
         false,
         false,
         kClubA,
         kMinors | kLineup,
         Transactions_BalanceMinors_DialogCallback},
        {"lineup",
         {kClubA},
         false,
         false,
         false,
         kClubA,
         kLineup | kRotation,
         Lineup_UserChangeBeforeSimulate_DialogCallback},
        {"rotation",
         {kClubA},
         false,
         false,
         false,
         kClubA,
         kRotation,
         Lineup_PitchRotationChangeBeforeSimulate_DialogCallback},
        {"automatic lineups", {kClubA}, false, true, false, kClubA, kLineup, nullptr},
        {"automatic rotation", {kClubA}, false, false, true, kClubA, kRotation, nullptr},
        {"no automatic lineup over a broken roster",
         {kClubA},
         false,
         true,
         false,
         kClubA,
         kRoster | kLineup,
         Transactions_ChangeRosterBeforeSimulate_DialogCallback},
        {"a club fixed by automatic minors is not counted",
         {kClubA},
         true,
         false,
         false,
         kClubA,
         kMinors | kRoster,
         Transactions_ChangeRoster_DialogCallback},
        {"second human's lineup",
         {kClubA, kClubB},
         false,
         false,
         false,
         kClubB,
         kLineup,
         Lineup_UserChange_DialogCallback},
        {"second human's roster",
         {kClubA, kClubB},
         false,
         false,
         false,
         kClubB,
         kRoster,
         Transactions_ChangeRoster_DialogCallback},
        {"the other human fixed, the user's club valid",
         {kClubA, kClubB},
         false,
         false,
         true,
         kClubB,
         kRotation,
         nullptr},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        Reset();
        Humans(c.humans);
        SetAuto(c.bAutoMinors, c.bAutoLineups, c.bAutoPitchers);
        BreakClub(c.iBrokenClub, c.uBreaks);
        DMV_DriverGoTo(dmvsym_Season_Main_Menu);
        Press(dmvsym_Season_Schedule_Btn);
        EXPECT_EQ(dialog_GetCallback(), c.pfPrompt);
        if (c.pfPrompt == nullptr)
            EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Season_Schedule_Menu);
        else
        {
            EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Season_Main_Menu);
            EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_TradeVerify_Dialog);
            EXPECT_EQ(c.pfPrompt == Transactions_ChangeRoster_DialogCallback ||
                              c.pfPrompt ==
                                  Transactions_ChangeRosterBeforeSimulate_DialogCallback ||
                              c.pfPrompt == Transactions_BalanceMinors_DialogCallback
                          ? _rosterInfo.iTeamRef
                          : Lineup_GetTeamRef(),
                      c.iBrokenClub)
                << "the prompt names the club";
        }
    }
}

// Computer clubs: before the season every check fixes on its own; before the playoffs only the
// first fix that applies, and the minors are left alone.
TEST_F(SeasonMenusTest, ComputerClubsGetEveryFixBeforeTheSeasonButOnlyTheFirstBeforePlayoffs)
{
    DMV_DriverGoTo(dmvsym_Season_Main_Menu);
    BreakClub(kComputer, kLineup | kRotation | kMinors);
    ASSERT_EQ(Problems(kComputer), kLineup | kRotation | kMinors);
    Season_CheckBeforeSchedule();
    DMV_DriverFrame();
    EXPECT_EQ(Problems(kComputer), 0u);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Season_Schedule_Menu);

    BreakClub(kComputer, kLineup | kRotation | kMinors);
    Season_CheckBeforePlayoffs();
    DMV_DriverFrame();
    EXPECT_EQ(Problems(kComputer), kRotation | kMinors);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Trny_Ladder3_Menu);
}

// The playoff check asks about the user's club only, minors not counted; its automatic choices
// fix it first.
TEST_F(SeasonMenusTest, PlayoffCheckPromptsTheUsersClubOrGoesToTheLadder)
{
    const struct
    {
        const char* pszName;
        bool bAutoLineups;
        unsigned uBreaks;
        dialog_tCallback pfPrompt;
    } aCases[] = {
        {"valid", false, 0, nullptr},
        {"minors are not checked", false, kMinors, nullptr},
        {"roster", false, kRoster | kLineup,
         Transactions_ChangeRosterBeforePlayoffs_DialogCallback},
        {"lineup", false, kLineup, Lineup_UserChangeBeforePlayoffs_DialogCallback},
        {"rotation", false, kRotation, Lineup_PitchRotationChangeBeforePlayoffs_DialogCallback},
        {"automatic lineups", true, kLineup, nullptr},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        Reset();
        SetAuto(false, c.bAutoLineups, false);
        BreakClub(kClubA, c.uBreaks);
        DMV_DriverGoTo(dmvsym_Season_MainPost_Menu);
        EXPECT_EQ(Season_GetDate()->iMonth, m_pSeason->startOfPostSeason.iMonth);
        Press(dmvsym_Season_Schedule_Btn);
        EXPECT_EQ(dialog_GetCallback(), c.pfPrompt);
        EXPECT_EQ(DMV_DriverCurrentMenu(),
                  c.pfPrompt == nullptr ? dmvsym_Trny_Ladder3_Menu : dmvsym_Season_MainPost_Menu);
    }
}

// A league averaging 16 players a club is rebalanced before either check and before the
// postseason's ladder; 17 is enough: the checks go on, and the ladder's button fixes every club.
TEST_F(SeasonMenusTest, SmallLeagueStopsAtTheRebalancingPrompt)
{
    // Every club keeps its first nKept major leaguers; the rest become free agents.
    const auto shrink = [](int nKept)
    {
        for (int iTeam = 0; iTeam < SEASON_CLUB_CNT; ++iTeam)
        {
            std::vector<Stats_tDBForm*> v = _Players(iTeam, [](const Stats_tDBForm& p)
                                                     { return p.s8GEN_LEAGUE_DESIGNATION == 1; });
            for (size_t i = size_t(nKept); i < v.size(); ++i)
                v[i]->s8GEN_TEAMINX = -1;
        }
    };
    for (const int nKept : {16, 17})
    {
        SCOPED_TRACE(nKept);
        Reset();
        shrink(nKept);
        ASSERT_EQ(Season_GetAvgPlayerCnt(), nKept);
        for (const dmvSymbolType menu : {dmvsym_Season_Main_Menu, dmvsym_Season_MainPost_Menu})
        {
            DMV_DriverGoTo(menu);
            Press(dmvsym_Season_Schedule_Btn);
            EXPECT_EQ(DMV_DriverCurrentMenu(), menu);
            EXPECT_EQ(dialog_GetCallback() == Season_RebalanceTeams_DialogCallback, nKept == 16);
            EXPECT_EQ(dialog_getCurrentDialog(),
                      nKept == 16 ? dmvsym_Generic_VMU : dmvsym_TradeVerify_Dialog);
            dialog_RudelyKill(0);
        }

        Reset();
        shrink(nKept);
        DMV_DriverGoTo(dmvsym_Trny_Play_Menu);
        Press(dmvsym_Trny_Schedule_Btn);
        EXPECT_EQ(dialog_GetCallback() == Trny_RebalanceTeams_DialogCallback, nKept == 16);
        EXPECT_EQ(Transactions_IsValidRoster(kComputer) && Transactions_IsValidRoster(kClubA),
                  nKept == 17)
            << "past the prompt every club gets its first fix";
        dialog_RudelyKill(0);
    }
}

// The rotation screen needs nine major-league pitchers: with eight the prompt asks, and yes
// balances the roster and enters the screen.
TEST_F(SeasonMenusTest, RotationNeedsNinePitchers)
{
    for (const int nPitchers : {8, 9})
    {
        SCOPED_TRACE(nPitchers);
        Reset();
        std::vector<Stats_tDBForm*> v = _Players(kClubA, _MajorPitcher);
        for (size_t i = size_t(nPitchers); i < v.size(); ++i)
            Minors_Demote(v[i], 0);
        ASSERT_EQ(Season_CountMajorPitchers(kClubA), nPitchers);
        DMV_DriverGoTo(dmvsym_Season_Main_Menu);
        DMV_DriverGoTo(dmvsym_Season_Management_Menu);
        Press(dmvsym_SeasonMng_Pitching_Btn);
        if (nPitchers == 9)
        {
            EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Season_PitcherRotation_Menu);
            EXPECT_EQ(dialog_GetCallback(), nullptr);
        }
        else
        {
            EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Season_Management_Menu);
            ASSERT_EQ(dialog_GetCallback(), Season_NotEnoughPitchers_DialogCallback);
            EXPECT_NE(std::string(dialog_GetText()).find("at least 9 pitchers"), std::string::npos);
            DMV_DriverAnswer(1);
            EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Season_PitcherRotation_Menu);
            EXPECT_GE(Season_CountMajorPitchers(kClubA), 9);
        }
    }
    Reset();
    EXPECT_EQ(Season_CountMajorPitchers(-1), 0);
    EXPECT_EQ(Season_CountMajorPitchers(SEASON_CLUB_CNT), 0);

    // Every rotation entry: the post-season menus' lead to their mode's rotation screen, and an
    // eight-pitcher staff asks on each.
    const struct
    {
        dmvSymbolType menu, item, rotation;
    } aEntries[] = {
        {dmvsym_Season_Management_Menu, dmvsym_Season_Pitching_Btn,
         dmvsym_Season_PitcherRotation_Menu},
        {dmvsym_Season_PostManager_Menu, dmvsym_Season_Pitching_Btn,
         dmvsym_Season_PitcherRotation_Menu},
        {dmvsym_Franchise_PostManagement_Menu, dmvsym_Franchise_Pitching_Btn,
         dmvsym_Franchise_PitcherRotation_Menu},
        {dmvsym_Franchise_PostManagement_Menu, dmvsym_FranchiseMngr_Pitching_Btn,
         dmvsym_Franchise_PitcherRotation_Menu},
    };
    for (const auto& e : aEntries)
    {
        SCOPED_TRACE(DMV_SymbolName(e.item));
        DMV_DriverGoTo(e.menu);
        Press(e.item);
        EXPECT_EQ(DMV_DriverCurrentMenu(), e.rotation);
        EXPECT_EQ(dialog_GetCallback(), nullptr);
    }
    std::vector<Stats_tDBForm*> v = _Players(kClubA, _MajorPitcher);
    for (size_t i = 8; i < v.size(); ++i)
        Minors_Demote(v[i], 0);
    for (const auto& e : aEntries)
    {
        SCOPED_TRACE(DMV_SymbolName(e.item));
        DMV_DriverGoTo(e.menu);
        Press(e.item);
        EXPECT_EQ(DMV_DriverCurrentMenu(), e.menu);
        EXPECT_EQ(dialog_GetCallback(), Season_NotEnoughPitchers_DialogCallback);
        EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_TradeVerify_Dialog);
        dialog_RudelyKill(0);
    }
}

// The main menu: its first arrival after a new season clears the flag; back and Quit go through
// the save check; the game type is the season's. The post-season statistics wait for the first
// playoff game; the postseason's play menu goes back to the post-season menu.
TEST_F(SeasonMenusTest, MainAndPostSeasonMenusWaysOut)
{
    _seasonCBHInfo.bFirstTimeThru = 1;
    _seasonCBHInfo.iFantasyDraft = 1;
    Preg_ShellGameSettings.nGameType = Preg_Null_GameType;
    DMV_DriverGoTo(dmvsym_Season_Main_Menu);
    EXPECT_EQ(_seasonCBHInfo.bFirstTimeThru, 0);
    EXPECT_EQ(_seasonCBHInfo.iFantasyDraft, 0);
    EXPECT_EQ(dialog_GetCallback(), Draft_MinorLeague_DialogCallback)
        << "after a fantasy draft the minor leagues draft first";
    EXPECT_EQ(Preg_ShellGameSettings.nGameType, Preg_Season_GameType);
    dialog_RudelyKill(0);
    for (const dmvSymbolType key : {dmvsym_BackButton, dmvsym_advanceButton})
    {
        SaveGame_MakeDirty();
        DMV_DriverButton(key, dmvsym_Season_Quit_Btn);
        EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Season_Main_Menu) << "the save check decides";
        dialog_RudelyKill(0);
    }

    DMV_DriverGoTo(dmvsym_Season_PostStatistics_Menu);
    Press(dmvsym_Season_PostPlayerStats_Btn);
    EXPECT_EQ(dialog_GetCallback(), _NoPostSeasonStats_DialogCallback);
    EXPECT_EQ(std::string(dialog_GetText()),
              "Postseason stats are not viewable until the first game of the playoffs is played.");
    dialog_RudelyKill(0);

    DMV_DriverGoTo(dmvsym_Trny_Play_Menu);
    DMV_DriverButton(dmvsym_BackButton, 0);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Season_MainPost_Menu);
}

// Counts and clubs read from the season record are used within their ranges: a player count past
// 30 makes every club human once, a negative one none; a current club outside 0..29 enters no
// rotation screen and answers no logo.
TEST_F(SeasonMenusTest, RecordValuesOutsideTheirRangesAreBounded)
{
    for (const int nPlayers : {40, -1})
    {
        SCOPED_TRACE(nPlayers);
        m_pSeason->choices.iPlayerCnt = int8_t(nPlayers);
        DMV_DriverGoTo(dmvsym_Season_Main_Menu);
        Press(dmvsym_Season_Schedule_Btn);
        EXPECT_EQ(dialog_GetCallback(), nullptr);
        EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Season_Schedule_Menu);
    }
    m_pSeason->choices.iPlayerCnt = 1;
    DMV_DriverGoTo(dmvsym_Season_Management_Menu);
    for (const int iTeam : {-1, 30, 120})
    {
        SCOPED_TRACE(iTeam);
        _seasonCBHInfo.iCurrentTeamInx = iTeam;
        Press(dmvsym_SeasonMng_Pitching_Btn);
        EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Season_Management_Menu);
        EXPECT_EQ(dialog_GetCallback(), nullptr);
        int bAnswered = 1;
        (void)DMV_DriverIntRequest(dmvsym_AwayTeamLogo, &bAnswered);
        EXPECT_EQ(bAnswered, 0);
    }
}

// The roster prompts' texts: the club's nickname (a full-width one without its NUL) and the rule
// text of the failed test; an error outside the four prints no rule text, a null buffer nothing.
TEST_F(SeasonMenusTest, RosterPromptTextsNameTheClubAndTheRule)
{
    std::memset(Stats_pTeamDB[kClubA].aNAME, 'Q', sizeof(Stats_pTeamDB[kClubA].aNAME));
    const std::string sName(sizeof(Stats_pTeamDB[kClubA].aNAME), 'Q');
    const std::string sAsk = "  Would you like to have the AI automatically fix your roster?";
    const std::string sSize = "Your roster doesn't have 25 players on it.";
    const struct
    {
        dialog_tCallback pf;
        int iError;
        std::string sText;
    } aCases[] = {
        {Transactions_ChangeRoster_DialogCallback, _Roster_Err_TeamSize,
         sName + ":  Your roster needs adjustment.  " + sSize + sAsk},
        {Transactions_ChangeRosterBeforeSimulate_DialogCallback, _Roster_Err_FewPitchers,
         sName + ":  Your roster needs adjustment.  You have too few pitchers on your roster." +
             sAsk},
        {Transactions_ChangeRosterBeforePlayoffs_DialogCallback, _Roster_Err_FewSP,
         sName +
             ":  Your roster needs adjustment.  You don't have enough starting pitchers (You "
             "need 5)." +
             sAsk},
        {Transactions_ChangeRosterFromMinorsScreen_DialogCallback, _Roster_Err_FewHitters,
         sName +
             ":  Your roster needs adjustment.  You have too few healthy batters on your roster." +
             sAsk},
        {Transactions_ChangeRosterAfterTrade_DialogCallback, _Roster_Err_TeamSize,
         sName + ":  Your roster needs adjustment before proceeding.  " + sSize + sAsk},
        {Transactions_ChangeRosterBeforeSeason_DialogCallback, _Roster_Err_TeamSize,
         sName +
             ":  Before progressing to the regular season, you must fix the following "
             "problem:  " +
             sSize + sAsk},
        {Transactions_ValidRosterBeforeTrades_DialogCallback, _Roster_Err_TeamSize,
         "Before your manager can suggest trades for you, you must have a valid roster.  " + sSize +
             sAsk},
        {Transactions_BalanceMinors_DialogCallback, _Roster_Err_TeamSize,
         "Your minor league roster is invalid.  You must have at least 3 batters and 3 pitchers "
         "in the minors.  Would you like the AI to fix this for you?"},
        {Transactions_ChangeRoster_DialogCallback, 4,
         sName + ":  Your roster needs adjustment.    Would you like to have the AI "
                 "automatically fix your roster?"},
        {Transactions_ChangeRoster_DialogCallback, -1,
         sName + ":  Your roster needs adjustment.    Would you like to have the AI "
                 "automatically fix your roster?"},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.sText);
        _rosterInfo = {kClubA, 12, 13, _Roster_Err_Type(c.iError)};
        char aText[DIALOG_TEXT_MAX];
        std::memset(aText, 'x', sizeof(aText));
        c.pf(dmvsym_TradeVerify_Dialog, dmvsym_dialog_choice, Dialog_kMessage_NeedText, 0, aText);
        EXPECT_EQ(std::string(aText), c.sText);
        c.pf(dmvsym_TradeVerify_Dialog, dmvsym_dialog_choice, Dialog_kMessage_NeedText, 0, nullptr);
        c.pf(dmvsym_TradeVerify_Dialog, dmvsym_dialog_choice, Dialog_kMessage_Start, 1, aText);
    }
}

// The answers: yes balances the club (answer 1 only on the roster screens' prompt) and goes on
// to the place's next screen; no stays, goes back, or ends the simulation.
TEST_F(SeasonMenusTest, RosterPromptAnswersBalanceAndGoOn)
{
    const struct
    {
        const char* pszName;
        dialog_tCallback pf;
        unsigned uBreak;
        int iAnswer;
        bool bFixed;
        dmvSymbolType next;  // dmvsym_Null: stays on the main menu
    } aCases[] = {
        {"before simulate, yes", Transactions_ChangeRosterBeforeSimulate_DialogCallback, kRoster, 1,
         true, dmvsym_Season_Schedule_Menu},
        {"before simulate, no", Transactions_ChangeRosterBeforeSimulate_DialogCallback, kRoster, 0,
         false, dmvsym_Null},
        {"before playoffs, yes", Transactions_ChangeRosterBeforePlayoffs_DialogCallback, kRoster, 1,
         true, dmvsym_Trny_Ladder3_Menu},
        {"before trades, yes", Transactions_ValidRosterBeforeTrades_DialogCallback, kRoster, 1,
         true, dmvsym_Franchise_TradeOptions_Menu},
        {"before the season, yes", Transactions_ChangeRosterBeforeSeason_DialogCallback, kRoster, 1,
         true, dmvsym_Franchise_TrainingResults_Menu},
        {"after a trade, yes", Transactions_ChangeRosterAfterTrade_DialogCallback, kRoster, 1, true,
         dmvsym_Season_Main_Menu},
        {"after a trade, no", Transactions_ChangeRosterAfterTrade_DialogCallback, kRoster, 0, false,
         dmvsym_Season_GenManager_Menu},
        {"roster screens, yes", Transactions_ChangeRosterFromMinorsScreen_DialogCallback, kRoster,
         1, true, dmvsym_Season_Main_Menu},
        {"roster screens, answer 2", Transactions_ChangeRosterFromMinorsScreen_DialogCallback,
         kRoster, 2, false, dmvsym_Season_Main_Menu},
        {"minors, yes", Transactions_BalanceMinors_DialogCallback, kMinors, 1, true, dmvsym_Null},
        {"minors, no", Transactions_BalanceMinors_DialogCallback, kMinors, 0, false, dmvsym_Null},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        Reset();
        BreakClub(kClubA, c.uBreak);
        ASSERT_EQ(c.uBreak == kMinors ? Transactions_IsMinorsValid(kClubA)
                                      : Transactions_IsValidRoster(kClubA),
                  0);
        DMV_DriverGoTo(dmvsym_Season_Main_Menu);
        DMV_DriverGoTo(dmvsym_Season_Statistics_Menu);
        c.pf(dmvsym_TradeVerify_Dialog, dmvsym_dialog_choice, Dialog_kMessage_Exit, c.iAnswer,
             nullptr);
        DMV_DriverFrame();
        EXPECT_EQ(c.uBreak == kMinors ? Transactions_IsMinorsValid(kClubA)
                                      : Transactions_IsValidRoster(kClubA),
                  c.bFixed);
        EXPECT_EQ(DMV_DriverCurrentMenu(),
                  c.next == dmvsym_Null ? dmvsym_Season_Statistics_Menu : c.next);
    }

    // During a simulation, no ends it.
    Reset();
    _seasonCBHInfo.bDialogIsOpen = 1;
    _seasonCBHInfo.bCheckForNoMoreHumanGames = 0;
    BreakClub(kClubA, kRoster);
    ASSERT_EQ(Transactions_IsValidRoster(kClubA), 0);
    Transactions_ChangeRoster_DialogCallback(dmvsym_TradeVerify_Dialog, dmvsym_dialog_choice,
                                             Dialog_kMessage_Exit, 0, nullptr);
    EXPECT_EQ(_seasonCBHInfo.bDialogIsOpen, 0);
    EXPECT_EQ(_seasonCBHInfo.bCheckForNoMoreHumanGames, 1);
    EXPECT_EQ(Transactions_IsValidRoster(kClubA), 0);
}
