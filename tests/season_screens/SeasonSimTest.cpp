// The screens that move the season forward, over the sample league and a hand-made schedule
// through the screen driver: the calendar's cursor and its start prompt by count and matchup,
// the day list's prompt table, the start prompts' states, the last-day rule, the simulation
// screen's stepping, pause and restart, the injury prompts and the prospect prompts.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "src/core/main/Rand.h"
#include "src/movie/DMV.h"
#include "src/movie/Dialog.h"
#include "src/season/FreeAgency.h"
#include "src/season/Injury.h"
#include "src/season/Minors.h"
#include "src/season/Scout.h"
#include "src/season/SeasonDays.h"
#include "src/season/Transactions.h"
#include "src/season_screens/SeasonScreens.h"
#include "src/shell/Lineup.h"
#include "src/shell/ShellGame.h"
#include "src/stats_screens/StDisp.h"
#include "tests/movie/SampleDialogs.h"
#include "tests/season/SeasonFixture.h"

namespace
{

constexpr int kHuman = 5;
constexpr int kOther = 12;

// Days of April at 1 pm (April is month 3); the season runs March 31 to September 28.
Season_tDate _April(int iDay, int iTime = 1300)
{
    return {int8_t(iDay % 7), 3, int8_t(iDay), 1, int16_t(iTime)};
}

std::vector<Stats_tDBForm*> _Club(int iTeam)
{
    std::vector<Stats_tDBForm*> v;
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_AllSearchCriteria, 0);
         pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_AllSearchCriteria, 0))
        if ((*pp)->s8GEN_TEAMINX == iTeam)
            v.push_back(*pp);
    return v;
}

Stats_tDBForm* _First(int iTeam, bool bPitcher)
{
    for (Stats_tDBForm* p : _Club(iTeam))
        if (p->s8GEN_LEAGUE_DESIGNATION == 1 && (p->s8GEN_POSITION == 1) == bPitcher)
            return p;
    return nullptr;
}

std::string _Text(dialog_tCallback pf)
{
    char aText[DIALOG_TEXT_MAX] = {};
    pf(dmvsym_Null, dmvsym_dialog_choice, Dialog_kMessage_NeedText, 0, aText);
    return aText;
}

void _Exit(dialog_tCallback pf, int iAnswer)
{
    pf(dmvsym_Null, dmvsym_dialog_choice, Dialog_kMessage_Exit, iAnswer, nullptr);
}

// The answer, then a frame: the movie follows a screen change the answer asked for.
void _ExitAndFollow(dialog_tCallback pf, int iAnswer)
{
    _Exit(pf, iAnswer);
    DMV_DriverFrame();
}

}  // namespace

class SeasonSimTest : public SeasonTest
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
        for (int iTeam = 0; iTeam < SEASON_CLUB_CNT; ++iTeam)
        {
            Lineup_AdjustLineup(iTeam, 1);
            Lineup_MakePitchingChanges(iTeam);
        }
        Humans({kHuman});
        _seasonCBHInfo.selectDate = m_pSeason->openningDate;
    }

    void TearDown() override
    {
        dialog_RudelyKill(0);
        DMV_DriverSetHandler(nullptr);
        Rand_SetScript(nullptr, 0);
        _seasonCBHInfo.iSimulationState = _kNoSimulation;
        _seasonCBHInfo.iSimWarning = _kNo_SimWarning;
        _seasonCBHInfo.bDialogIsOpen = 0;
        Injury_SetPlayer(nullptr);
        Preg_ShellGameSettings.nGameType = Preg_Null_GameType;
        SeasonTest::TearDown();
    }

    void Reset()
    {
        TearDown();
        SetUp();
    }

    void Humans(const std::vector<int>& clubs)
    {
        m_pSeason->choices.iPlayerCnt = int8_t(clubs.size());
        for (size_t i = 0; i < clubs.size(); ++i)
            m_pSeason->aTeamList[i].iTeamInx = clubs[i];
        _seasonCBHInfo.iCurrentTeamInx = clubs.empty() ? -1 : clubs[0];
    }

    Season_tMatchup& Game(const Season_tDate& date, int iVisit, int iHome, int iVisitScore = 0,
                          int iHomeScore = 0)
    {
        Season_tMatchup& m = m_pSeason->aSchedule[m_pSeason->iScheduleLength++];
        m.date = date;
        m.iVisitTeam = uint8_t(iVisit);
        m.iHomeTeam = uint8_t(iHome);
        m.iVisitingScore = int8_t(iVisitScore);
        m.iHomeScore = int8_t(iHomeScore);
        return m;
    }

    // April 1 two computer clubs, April 2 the human club, April 3 the All-Star game, April 4 two
    // computer clubs again.
    void FourDays()
    {
        Game(_April(1), 7, 8);
        Game(_April(2), kHuman, 9);
        Game(_April(3, 1900), 30, 31);
        Game(_April(4), 10, 11);
    }

    static void Play(Season_tMatchup& m)
    {
        m.iVisitingScore = 3;
        m.iHomeScore = 2;
    }

    Season_tSeason* m_pSeason = nullptr;
};

// The cursor moves a day with left and right and a week with up and down, and a move that would
// leave the regular season is refused whole, not clamped.
TEST_F(SeasonSimTest, CalendarCursorStaysWithinTheRegularSeason)
{
    const struct
    {
        const char* pszName;
        Season_tDate from;
        dmvSymbolType button;
        int iMonth, iDay;  // where the cursor ends
    } aCases[] = {
        {"a day on", {1, 2, 31, 1, 0}, dmvsym_rightButton, 3, 1},
        {"a week on", {1, 2, 31, 1, 0}, dmvsym_downButton, 3, 7},
        {"no day before opening", {1, 2, 31, 1, 0}, dmvsym_leftButton, 2, 31},
        {"no week before opening", {3, 3, 6, 1, 0}, dmvsym_upButton, 3, 6},
        {"a week back to opening", {3, 3, 7, 1, 0}, dmvsym_upButton, 2, 31},
        {"no day after the last", {0, 8, 28, 1, 0}, dmvsym_rightButton, 8, 28},
        {"no week past the last", {1, 8, 22, 1, 0}, dmvsym_downButton, 8, 22},
        {"a week onto the last", {0, 8, 21, 1, 0}, dmvsym_downButton, 8, 28},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        _seasonCBHInfo.selectDate = c.from;
        DMV_DriverGoTo(dmvsym_Season_Schedule_Menu);
        DMV_DriverButton(c.button, 0);
        EXPECT_EQ(_seasonCBHInfo.selectDate.iMonth, c.iMonth);
        EXPECT_EQ(_seasonCBHInfo.selectDate.iDay, c.iDay);
    }
}

// Play or simulate to the chosen date: a date without the club's game simulates that day, the
// club's next game of the league asks to play it, a game further on asks how far to go, and the
// All-Star game gets its own prompts.
TEST_F(SeasonSimTest, CalendarStartPromptByCountAndMatchup)
{
    const struct
    {
        const char* pszName;
        int iDay;
        int nPlayed;  // games played from the first
        Season_tDate today;
        dialog_tCallback pfPrompt;  // null: nothing opens
        int iMatchup;               // pCurrentMatchup afterwards
        int iEndDay, iEndTime;
    } aCases[] = {
        {"a game before the club's",
         2,
         0,
         {1, 2, 31, 1, 0},
         _Schedule2b_DialogCallback,
         1,
         2,
         1300},
        {"the club's game is next", 2, 1, {1, 2, 31, 1, 0}, _Schedule2c_DialogCallback, 1, 2, 1300},
        {"games before the All-Star game",
         3,
         1,
         {1, 2, 31, 1, 0},
         _AllStarSchedule2b_DialogCallback,
         2,
         3,
         1900},
        {"the All-Star game is next",
         3,
         2,
         {1, 2, 31, 1, 0},
         _AllStarSchedule2c_DialogCallback,
         2,
         3,
         1900},
        {"no game of the club: that whole day",
         4,
         0,
         {1, 2, 31, 1, 0},
         _Schedule2a_DialogCallback,
         -1,
         4,
         2400},
        {"nothing left to play", 1, 1, _April(2, 0), nullptr, -1, 1, 2400},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        Reset();
        FourDays();
        for (int i = 0; i < c.nPlayed; ++i)
            Play(m_pSeason->aSchedule[i]);
        m_pSeason->todaysDate = c.today;
        _seasonCBHInfo.selectDate = _April(c.iDay, 0);
        DMV_DriverGoTo(dmvsym_Season_Schedule_Menu);
        DMV_DriverButton(dmvsym_advanceButton, 0);
        EXPECT_EQ(dialog_GetCallback(), c.pfPrompt);
        EXPECT_EQ(m_pSeason->pCurrentMatchup, c.iMatchup);
        EXPECT_EQ(_seasonCBHInfo.endDate.iDay, c.iEndDay);
        EXPECT_EQ(_seasonCBHInfo.endDate.iTime24, c.iEndTime);
        EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Season_Schedule_Menu);
    }
}

// A club that cannot play is sent to its fixing prompt first, on the calendar and on restart.
TEST_F(SeasonSimTest, AClubThatCannotPlayIsAskedToFixItFirst)
{
    FourDays();
    std::vector<Stats_tDBForm*> pitchers;
    for (Stats_tDBForm* p : _Club(kHuman))
        if (p->s8GEN_LEAGUE_DESIGNATION == 1 && p->s8GEN_POSITION == 1)
            pitchers.push_back(p);
    for (size_t i = 0; i + 8 < pitchers.size(); ++i)
        Minors_Demote(pitchers[i], 0);
    ASSERT_FALSE(Transactions_IsValidRoster(kHuman));
    _seasonCBHInfo.selectDate = _April(2, 0);
    DMV_DriverGoTo(dmvsym_Season_Schedule_Menu);
    DMV_DriverButton(dmvsym_advanceButton, 0);
    EXPECT_EQ(dialog_GetCallback(), &Transactions_ChangeRoster_DialogCallback);
    dialog_RudelyKill(0);
    _seasonCBHInfo.iSimulationState = _kNoSimulation;
    _RestartSimulation_DialogCallback(dmvsym_Null, dmvsym_dialog_choice, Dialog_kMessage_Exit, 1,
                                      nullptr);
    EXPECT_EQ(dialog_GetCallback(), &Transactions_ChangeRoster_DialogCallback);
    EXPECT_EQ(_seasonCBHInfo.iSimulationState, _kNoSimulation);
}

// Every start prompt's answers: the state set, then the progress prompt or the end at once; an
// answer without an action changes nothing.
TEST_F(SeasonSimTest, StartPromptsSetTheStateAndRunOrEnd)
{
    enum Then
    {
        kNothing,
        kProgress,
        kEnd,
    };
    struct Answer
    {
        int iState;
        Then then;
    };
    const Answer N = {0, kNothing};
    const struct
    {
        const char* pszName;
        dialog_tCallback pf;
        Answer a[5];  // answers 0..4
    } aCases[] = {
        {"2a", _Schedule2a_DialogCallback, {{2, kProgress}, N, N, N, N}},
        {"2b", _Schedule2b_DialogCallback, {{1, kProgress}, {2, kProgress}, {4, kProgress}, N, N}},
        {"2c", _Schedule2c_DialogCallback, {{6, kEnd}, {3, kProgress}, {9, kEnd}, N, {6, kEnd}}},
        {"All-Star 2b",
         _AllStarSchedule2b_DialogCallback,
         {{1, kProgress}, {2, kProgress}, N, N, N}},
        {"All-Star 2c", _AllStarSchedule2c_DialogCallback, {{6, kEnd}, {3, kProgress}, N, N, N}},
        {"day 2a", _Day2a_DialogCallback, {{6, kEnd}, {3, kProgress}, {4, kProgress}, N, N}},
        {"day 2b", _Day2b_DialogCallback, {{1, kProgress}, {2, kProgress}, {4, kProgress}, N, N}},
        {"day 2c", _Day2c_DialogCallback, {{2, kProgress}, {4, kProgress}, N, N, N}},
        {"day 2d", _Day2d_DialogCallback, {{2, kProgress}, {4, kProgress}, N, N, N}},
        {"All-Star day 2a", _AllStarDay2a_DialogCallback, {{6, kEnd}, {3, kProgress}, N, N, N}},
        {"All-Star day 2b",
         _AllStarDay2b_DialogCallback,
         {{1, kProgress}, {2, kProgress}, N, N, N}},
    };
    for (const auto& c : aCases)
        for (int iAnswer = 0; iAnswer < 5; ++iAnswer)
        {
            SCOPED_TRACE(std::string(c.pszName) + " answer " + std::to_string(iAnswer));
            const Answer& a = c.a[iAnswer];
            dialog_RudelyKill(0);
            DMV_DriverGoTo(dmvsym_Season_Schedule_Menu);
            _seasonCBHInfo.iSimulationState = _kNoSimulation;
            _seasonCBHInfo.bCheckForNoMoreHumanGames = 0;
            m_pSeason->pCurrentMatchup = -1;
            _Exit(c.pf, iAnswer);
            const int iState = _seasonCBHInfo.iSimulationState;
            const int bChecked = _seasonCBHInfo.bCheckForNoMoreHumanGames;
            DMV_DriverFrame();
            switch (a.then)
            {
            case kNothing:
                EXPECT_EQ(iState, _kNoSimulation);
                EXPECT_EQ(bChecked, 0);
                EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Season_Schedule_Menu);
                break;
            case kProgress:
                // The progress prompt went to the simulation screen and closed itself.
                EXPECT_EQ(iState, a.iState);
                EXPECT_EQ(bChecked, 0);
                EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Franchise_Simulation_Menu);
                break;
            case kEnd:
                // The end states ran at once (they arm the check for computer games); without a
                // matchup the game's end leaves the driver idle.
                EXPECT_EQ(bChecked, 1);
                EXPECT_EQ(iState,
                          a.iState == _kEndSimulationWithABoxScore ? _kNoSimulation : iState);
                EXPECT_NE(DMV_DriverCurrentMenu(), dmvsym_Franchise_Simulation_Menu);
                break;
            }
        }
}

// Simulating through the club's game on the last day takes the whole last day with it; an empty
// schedule or a matchup outside it is left alone.
TEST_F(SeasonSimTest, TheLastDayIsPlayedOutWhole)
{
    const Season_tDate last = {0, 8, 28, 1, 1300};
    const Season_tDate lastLate = {0, 8, 28, 1, 2105};
    const struct
    {
        const char* pszName;
        int nGames;     // 0: empty schedule, else a game a day before and three on the last day
        int iMatchup;   // the current matchup
        int iExpected;  // afterwards
    } aCases[] = {
        {"the club's game on the last day", 4, 1, 3},
        {"a game the day before", 4, 0, 0},
        {"an empty schedule", 0, 0, 0},
        {"a matchup outside the schedule", 4, 4, 4},
        {"no matchup", 4, -1, -1},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        Reset();
        if (c.nGames > 0)
        {
            Game({6, 8, 27, 1, 1300}, 1, 2);
            Game(last, kHuman, 3);
            Game(last, 4, 6);
            Game(lastLate, 7, 8);
        }
        m_pSeason->pCurrentMatchup = c.iMatchup;
        _seasonCBHInfo.endDate = {6, 8, 27, 1, 1300};
        Season_ApplyLastDayRule();
        EXPECT_EQ(m_pSeason->pCurrentMatchup, c.iExpected);
        EXPECT_EQ(_seasonCBHInfo.endDate.iTime24, c.iExpected == 3 ? 2105 : 1300);
    }
    // Through the prompt: the club's game on the last day, answered "through this game".
    Reset();
    Game({6, 8, 27, 1, 1300}, 1, 2);
    Game(last, kHuman, 3);
    Game(lastLate, 7, 8);
    m_pSeason->pCurrentMatchup = 1;
    DMV_DriverGoTo(dmvsym_Season_Schedule_Menu);
    _Exit(_Schedule2b_DialogCallback, 1);
    EXPECT_EQ(m_pSeason->pCurrentMatchup, 2);
    EXPECT_EQ(_seasonCBHInfo.iSimulationState, _kSimulateThruThisGame);
}

// Square takes the calendar's date to the day list (the movie's alternate-path enquiry answered
// once); back leaves for the main menu, by the movie's own step when it is the page before.
TEST_F(SeasonSimTest, CalendarToTheDayListAndBack)
{
    DMV_CallBackInfo enquiry = {};
    enquiry.action = dmvsym_takeAltPathEnquiry;
    enquiry.subSectionID = dmvsym_Season_Schedule_Menu;
    _seasonCBHInfo.selectDate = _April(9, 0);
    _seasonCBHInfo.nCurrentDateBarRecord = 4;
    DMV_DriverGoTo(dmvsym_Season_Schedule_Menu);
    EXPECT_EQ(Season_CBH(&enquiry), nullptr);
    DMV_DriverButton(dmvsym_XButton, 0);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Season_Day_Menu);
    EXPECT_EQ(_seasonCBHInfo.barDate.iDay, 9);
    EXPECT_EQ(_seasonCBHInfo.nCurrentDateBarRecord, 0);
    EXPECT_NE(Season_CBH(&enquiry), nullptr);
    EXPECT_EQ(Season_CBH(&enquiry), nullptr);
    // Back from a calendar reached from elsewhere goes to the main menu; from the main menu it is
    // the movie's own back.
    for (const bool bFromMain : {false, true})
    {
        SCOPED_TRACE(bFromMain ? "from the main menu" : "from elsewhere");
        DMV_DriverGoTo(bFromMain ? dmvsym_Season_Main_Menu : dmvsym_Season_Day_Menu);
        DMV_DriverGoTo(dmvsym_Season_Schedule_Menu);
        DMV_DriverButton(dmvsym_BackButton, 0);
        EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Season_Main_Menu);
        // The movie's back took the calendar off the history; the forced move stacked on it.
        EXPECT_EQ(DMV_DriverPrevMenu(-4) == dmvsym_Season_Schedule_Menu, !bFromMain);
    }
}

// The day list's game opens its prompt by the game's kind and the games before it.
TEST_F(SeasonSimTest, DayListPromptByGameAndCount)
{
    const struct
    {
        const char* pszName;
        int iDay, nPlayed;
        dialog_tCallback pfPrompt;
    } aCases[] = {
        {"the All-Star game next", 3, 2, _AllStarDay2a_DialogCallback},
        {"the All-Star game later", 3, 0, _AllStarDay2b_DialogCallback},
        {"a human club's game next", 2, 1, _Day2a_DialogCallback},
        {"a human club's game later", 2, 0, _Day2b_DialogCallback},
        {"a computer game next", 1, 0, _Day2c_DialogCallback},
        {"a computer game later", 4, 0, _Day2d_DialogCallback},
        {"a game already played", 1, 1, nullptr},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        Reset();
        FourDays();
        for (int i = 0; i < c.nPlayed; ++i)
            Play(m_pSeason->aSchedule[i]);
        _seasonCBHInfo.barDate = _April(c.iDay, 0);
        _seasonCBHInfo.nCurrentDateBarRecord = 0;
        DMV_DriverGoTo(dmvsym_Season_Day_Menu);
        DMV_DriverButton(dmvsym_advanceButton, 0);
        EXPECT_EQ(dialog_GetCallback(), c.pfPrompt);
        EXPECT_EQ(m_pSeason->pCurrentMatchup, c.iDay - 1);
    }
    // A row without a game is none; the shoulders change the day within the season.
    Reset();
    FourDays();
    _seasonCBHInfo.barDate = _April(1, 0);
    _seasonCBHInfo.nCurrentDateBarRecord = 5;
    DMV_DriverGoTo(dmvsym_Season_Day_Menu);
    DMV_DriverButton(dmvsym_advanceButton, 0);
    EXPECT_EQ(dialog_GetCallback(), nullptr);
    EXPECT_EQ(m_pSeason->pCurrentMatchup, -1);
    DMV_DriverButton(dmvsym_rightTrigger, 0);
    EXPECT_EQ(_seasonCBHInfo.barDate.iDay, 2);
    EXPECT_EQ(_seasonCBHInfo.nCurrentDateBarRecord, 0);
    _seasonCBHInfo.barDate = m_pSeason->openningDate;
    DMV_DriverButton(dmvsym_leftTrigger, 0);
    EXPECT_EQ(_seasonCBHInfo.barDate.iDay, 31);
}

// The simulation screen steps the driver once a frame while nothing is open, turns its end
// states and warnings into prompts, pauses behind the quit prompt on back and resumes on the
// frame after answer 0.
TEST_F(SeasonSimTest, SimulationStepsOnceAFramePausesAndResumes)
{
    FourDays();
    for (Season_tMatchup& m : m_pSeason->aSchedule)
        if (&m - m_pSeason->aSchedule < m_pSeason->iScheduleLength)
            Play(m);
    _seasonCBHInfo.endDate = _April(4);
    _seasonCBHInfo.iSimulationState = _kSimulateThruThisGame;
    DMV_DriverGoTo(dmvsym_Season_Schedule_Menu);
    DMV_DriverGoTo(dmvsym_Franchise_Simulation_Menu);
    // The start of screen ran one step at once: nothing unplayed, the club's game comes next.
    EXPECT_EQ(_seasonCBHInfo.bDialogIsOpen, 1);
    EXPECT_EQ(_seasonCBHInfo.iSimulationState, _kSimulateThisGame);
    EXPECT_EQ(_seasonCBHInfo.iCurrentLeague, 0);  // club 5 is a National League club
    EXPECT_EQ(StDisp_GetSubScreen(0), 1);         // of the Central division
    // Any prompt open holds the stepping, even while it runs.
    dialog_Start(dmvsym_TradeVerify_Dialog, dmvsym_dialog_choice,
                 _RestartSimulation_DialogCallback);
    DMV_DriverFrame();
    EXPECT_EQ(_seasonCBHInfo.iSimulationState, _kSimulateThisGame);
    dialog_RudelyKill(0);
    // Back pauses: the quit prompt, and no step while it is open.
    DMV_DriverButton(dmvsym_BackButton, 0);
    EXPECT_EQ(dialog_GetCallback(), &_SimulationQuit_DialogCallback);
    EXPECT_EQ(_seasonCBHInfo.bDialogIsOpen, 0);
    DMV_DriverFrame();
    EXPECT_EQ(_seasonCBHInfo.iSimulationState, _kSimulateThisGame);
    _Exit(_SimulationQuit_DialogCallback, 0);
    dialog_RudelyKill(0);
    EXPECT_EQ(_seasonCBHInfo.bDialogIsOpen, 1);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Franchise_Simulation_Menu);
    DMV_DriverFrame();
    EXPECT_EQ(_seasonCBHInfo.iSimulationState, _kEndSimulation1);
    EXPECT_EQ(dialog_GetCallback(), nullptr);
    // The next frame turns the end state into the finished prompt; answer 0 ends the run.
    DMV_DriverFrame();
    EXPECT_EQ(dialog_GetCallback(), &_FinishedSimulation_DialogCallback);
    EXPECT_EQ(_seasonCBHInfo.bDialogIsOpen, 0);
    _Exit(_FinishedSimulation_DialogCallback, 0);
    dialog_RudelyKill(0);
    EXPECT_EQ(_seasonCBHInfo.iSimulationState, _kNoSimulation);
    // Idle, back goes to the page before.
    DMV_DriverButton(dmvsym_BackButton, 0);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Season_Schedule_Menu);
}

// Warnings: an injury opens the list prompt, another human club's game the user-game prompt,
// whose answers stop or go on; quit from the pause goes back.
TEST_F(SeasonSimTest, SimulationWarningsOpenTheirPrompts)
{
    Stats_tDBForm* pHurt = _First(kHuman, false);
    ASSERT_NE(pHurt, nullptr);
    Injury_SetPlayer(pHurt);
    const struct
    {
        uint8_t iWarning;
        dialog_tCallback pf;
    } aCases[] = {{_kInjury_SimWarning, Injury_DLChoice_DialogCallback},
                  {_kHumanTeam_SimWarning, _UserSim_DialogCallback}};
    for (const auto& c : aCases)
    {
        dialog_RudelyKill(0);
        _seasonCBHInfo.iSimulationState = _kSimulateThruThisGame;
        _seasonCBHInfo.iSimWarning = c.iWarning;
        DMV_DriverGoTo(dmvsym_Franchise_Simulation_Menu);
        EXPECT_EQ(dialog_GetCallback(), c.pf);
        EXPECT_EQ(_seasonCBHInfo.bDialogIsOpen, 0);
    }
    // Simulate the other club's game too: the progress prompt again, human clubs no longer
    // checked, running.
    dialog_RudelyKill(0);
    DMV_DriverGoTo(dmvsym_Season_Schedule_Menu);
    _seasonCBHInfo.bCheckHumanTeams = 1;
    _Exit(_UserSim_DialogCallback, 1);
    EXPECT_EQ(_seasonCBHInfo.bCheckHumanTeams, 0);
    EXPECT_EQ(_seasonCBHInfo.bDialogIsOpen, 1);
    EXPECT_EQ(_seasonCBHInfo.iSimWarning, _kNo_SimWarning);
    DMV_DriverFrame();
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Franchise_Simulation_Menu);
    // Stop: the simulation ends and the page before comes back.
    _Exit(_UserSim_DialogCallback, 0);
    EXPECT_EQ(_seasonCBHInfo.iSimulationState, _kNoSimulation);
    DMV_DriverFrame();
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Season_Schedule_Menu);
    // Quit from the pause prompt.
    DMV_DriverGoTo(dmvsym_Franchise_Simulation_Menu);
    _ExitAndFollow(_SimulationQuit_DialogCallback, 1);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Season_Schedule_Menu);
}

// Restart is offered only when stopped short of the run's end on a matchup, never for an
// All-Star game already decided; yes restores the state the stop saved.
TEST_F(SeasonSimTest, RestartOnlyWhenStoppedShortOfTheEnd)
{
    FourDays();
    _seasonCBHInfo.iSimulationState = _kSimulateThruThisGame;
    Season_EndSim();
    ASSERT_EQ(_seasonCBHInfo.iSimulationState, _kNoSimulation);
    const struct
    {
        const char* pszName;
        int iMatchup;
        Season_tDate endDate;
        bool bAllStarPlayed;
        bool bOffered;
    } aCases[] = {
        {"stopped short", 1, _April(2), false, true},
        {"no matchup", -1, _April(2), false, false},
        {"at the end", 1, {1, 2, 31, 1, 0}, false, false},
        {"the All-Star game decided", 2, _April(3, 1900), true, false},
        {"the All-Star game to come", 2, _April(3, 1900), false, true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        dialog_RudelyKill(0);
        m_pSeason->pCurrentMatchup = c.iMatchup;
        _seasonCBHInfo.endDate = c.endDate;
        if (c.bAllStarPlayed)
            Play(m_pSeason->aSchedule[2]);
        DMV_DriverGoTo(dmvsym_Franchise_Simulation_Menu);
        _seasonCBHInfo.bDialogIsOpen = 0;
        DMV_DriverButton(dmvsym_advanceButton, 0);
        EXPECT_EQ(dialog_GetCallback(), c.bOffered ? &_RestartSimulation_DialogCallback : nullptr);
        m_pSeason->aSchedule[2].iVisitingScore = m_pSeason->aSchedule[2].iHomeScore = 0;
    }
    EXPECT_EQ(_Text(_RestartSimulation_DialogCallback), "Would you like to restart simulation?");
    _Exit(_RestartSimulation_DialogCallback, 0);
    EXPECT_EQ(_seasonCBHInfo.iSimulationState, _kNoSimulation);
    _Exit(_RestartSimulation_DialogCallback, 1);
    EXPECT_EQ(_seasonCBHInfo.iSimulationState, _kSimulateThruThisGame);
    EXPECT_EQ(_seasonCBHInfo.bDialogIsOpen, 1);
}

// The end prompts: finished, before the user's game (later: nothing more), and the postseason's
// way on from the calendar.
TEST_F(SeasonSimTest, EndPromptsAndThePostseasonPrompt)
{
    _seasonCBHInfo.iSimulationState = _kEndSimulationWithAGame1;
    _Exit(_FinishedSimulation_PlayGame_DialogCallback, 1);
    EXPECT_EQ(_seasonCBHInfo.iSimulationState, _kNoSimulation);
    _seasonCBHInfo.iSimulationState = _kEndSimulation1;
    _Exit(_FinishedSimulation_DialogCallback, 1);
    EXPECT_EQ(_seasonCBHInfo.iSimulationState, _kEndSimulation1);
    _Exit(_FinishedSimulation_DialogCallback, 0);
    EXPECT_EQ(_seasonCBHInfo.iSimulationState, _kNoSimulation);
    // The calendar's next frame: the postseason prompt once, then its menu.
    _seasonCBHInfo.bPostSeasonSafety = 1;
    DMV_DriverGoTo(dmvsym_Season_Schedule_Menu);
    DMV_DriverFrame();
    EXPECT_EQ(dialog_GetCallback(), &_PrePost_DialogCallback);
    EXPECT_EQ(_seasonCBHInfo.bPostSeasonSafety, 0);
    DMV_DriverAnswer(0);
    DMV_DriverFrame();
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Season_MainPost_Menu);
}

// ---- injury prompts ----

class InjuryPromptsTest : public SeasonSimTest
{
public:
    void SetUp() override
    {
        SeasonSimTest::SetUp();
        m_pHitter = _First(kHuman, false);
        m_pPitcher = _First(kHuman, true);
        ASSERT_NE(m_pHitter, nullptr);
        ASSERT_NE(m_pPitcher, nullptr);
        // A simulation paused by its warning.
        DMV_DriverGoTo(dmvsym_Season_Schedule_Menu);
        DMV_DriverGoTo(dmvsym_Franchise_Simulation_Menu);
        _seasonCBHInfo.iSimulationState = _kSimulateThruThisGame;
        _seasonCBHInfo.bDialogIsOpen = 0;
    }

    static std::string Name(const Stats_tDBForm* p)
    {
        return std::string(p->aGEN_NAME, strnlen(p->aGEN_NAME, sizeof(p->aGEN_NAME)));
    }

    static std::string Club(int iTeam)
    {
        const Stats_tTeamDBForm* t = Stats_TeamDB_GetTeam(iTeam);
        return std::string(t->aNAME, strnlen(t->aNAME, sizeof(t->aNAME)));
    }

    bool Resumed() const
    {
        return _seasonCBHInfo.bDialogIsOpen == 1 &&
               DMV_DriverCurrentMenu() == dmvsym_Franchise_Simulation_Menu;
    }

    Stats_tDBForm* m_pHitter = nullptr;
    Stats_tDBForm* m_pPitcher = nullptr;
};

// The texts: a day or days (0 announced as 1 by the list prompts, printed as 0 by the
// injured-player prompt), an ailment outside the table named by nothing.
TEST_F(InjuryPromptsTest, TextsByDays)
{
    const std::string name = Name(m_pHitter), club = Club(kHuman);
    m_pHitter->s8GEN_INJURY_TYPE = 0;
    const std::string ailment = Injury_GetInjuryName(m_pHitter);
    Injury_SetPlayer(m_pHitter);
    const struct
    {
        dialog_tCallback pf;
        int iDays;
        std::string expected;
    } aCases[] = {
        {Injury_DLChoice_DialogCallback, 0,
         club + ": " + name + " is out for 1 day with " + ailment +
             ". Do you want to place him on the DL?\nNote: Holes in the lineup have been "
             "filled.\n "},
        {Injury_DLChoiceInGame_DialogCallback, 1,
         club + ": " + name + " is out for 1 day with " + ailment +
             ". Do you want to place him on the DL?\nNote: Holes in the lineup have been "
             "filled.\n "},
        {Injury_DLChoice_DialogCallback, 12,
         club + ": " + name + " is out for 12 days with " + ailment +
             ". Do you want to place him on the DL?\nNote: Holes in the lineup have been "
             "filled.\n "},
        {Injury_Stillhurt_DialogCallback, 0,
         club + ": " + name +
             " is still hurt for 1 more day. Do you want to place him back on "
             "the DL?"},
        {Injury_Stillhurt_DialogCallback, 3,
         club + ": " + name +
             " is still hurt for 3 more days. Do you want to place him back on "
             "the DL?"},
        {Injury_InjuredPlayer_DialogCallback, 0,
         name + " is out for 0 more days with " + ailment + ". What do you want to do with him?"},
        {Injury_InjuredPlayer_DialogCallback, 1,
         name + " is out for 1 more day with " + ailment + ". What do you want to do with him?"},
        {_OffDL_DialogCallback, 0,
         club + ": " + name +
             " has come off the DL and he is no longer hurt!  Do you want to make roster "
             "changes?"},
        {_Recovered_DialogCallback, 0,
         club + ": " + name +
             " has fully recovered from his injury!  He is placed on the bench.  Would you like "
             "to make any changes?"},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.expected);
        m_pHitter->s8GEN_TIME_INJURED = int8_t(c.iDays);
        EXPECT_EQ(_Text(c.pf), c.expected);
    }
    // An ailment outside the table: an empty name.
    m_pHitter->s8GEN_INJURY_TYPE = 120;
    m_pHitter->s8GEN_TIME_INJURED = 4;
    EXPECT_EQ(_Text(Injury_InjuredPlayer_DialogCallback),
              name + " is out for 4 more days with . What do you want to do with him?");
    // No player: the text prints with no names, and no answer acts.
    Injury_SetPlayer(nullptr);
    EXPECT_EQ(_Text(_OffDL_DialogCallback),
              ":  has come off the DL and he is no longer hurt!  Do you want to make roster "
              "changes?");
    for (dialog_tCallback pf : {Injury_DLChoice_DialogCallback, Injury_Stillhurt_DialogCallback,
                                Injury_InjuredPlayer_DialogCallback, _OffDL_DialogCallback,
                                _RecoveredPitcher_DialogCallback})
        for (int iAnswer = 0; iAnswer < 5; ++iAnswer)
            _Exit(pf, iAnswer);
    EXPECT_EQ(_seasonCBHInfo.bDialogIsOpen, 0);
    EXPECT_EQ(_seasonCBHInfo.iSimulationState, _kSimulateThruThisGame);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Franchise_Simulation_Menu);
}

// The list answers: the computer's judgement by days (10 stays off, 11 the 15-day list, 51 the
// 60-day list), the lists themselves, and the simulation resumed after each.
TEST_F(InjuryPromptsTest, ListAnswersAndTheComputersJudgement)
{
    const struct
    {
        const char* pszName;
        dialog_tCallback pf;
        int iAnswer, iDays;
        int iListDays;  // s8GEN_TIME_LEFT_ON_DL afterwards
        bool bAuto;     // iAutoInjury is 2 afterwards
    } aCases[] = {
        {"computer, 10 days", Injury_DLChoice_DialogCallback, 4, 10, 0, true},
        {"computer, 11 days", Injury_DLChoice_DialogCallback, 4, 11, 15, true},
        {"computer, 50 days", Injury_Stillhurt_DialogCallback, 4, 50, 15, true},
        {"computer, 51 days", Injury_DLChoice_DialogCallback, 4, 51, 60, true},
        {"60-day list", Injury_DLChoice_DialogCallback, 3, 5, 60, false},
        {"15-day list", Injury_Stillhurt_DialogCallback, 2, 5, 15, false},
        {"stay", Injury_DLChoice_DialogCallback, 0, 5, 0, false},
        {"another answer", Injury_DLChoice_DialogCallback, 7, 5, 0, false},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        Reset();
        m_pHitter->s8GEN_TIME_INJURED = int8_t(c.iDays);
        m_pHitter->s8GEN_TIME_LEFT_ON_DL = 0;
        m_pSeason->choices.iAutoInjury = 0;
        Injury_SetPlayer(m_pHitter);
        _ExitAndFollow(c.pf, c.iAnswer);
        EXPECT_EQ(m_pHitter->s8GEN_TIME_LEFT_ON_DL, c.iListDays);
        EXPECT_EQ(m_pSeason->choices.iAutoInjury, c.bAuto ? 2 : 0);
        EXPECT_TRUE(Resumed());
    }
    // The injured-player prompt: 0 leaves him, 1 the 15-day list, any other the 60-day list;
    // it never resumes anything.
    for (const auto& [iAnswer, iList] : {std::pair{0, 0}, {1, 15}, {2, 60}, {5, 60}})
    {
        Reset();
        m_pHitter->s8GEN_TIME_INJURED = 20;
        Injury_SetPlayer(m_pHitter);
        _Exit(Injury_InjuredPlayer_DialogCallback, iAnswer);
        EXPECT_EQ(m_pHitter->s8GEN_TIME_LEFT_ON_DL, iList) << iAnswer;
        EXPECT_EQ(_seasonCBHInfo.bDialogIsOpen, 0);
    }
    // During a game: the list without a simulation to resume.
    Reset();
    m_pPitcher->s8GEN_TIME_INJURED = 20;
    Injury_SetPlayer(m_pPitcher);
    _Exit(Injury_DLChoiceInGame_DialogCallback, 2);
    EXPECT_EQ(m_pPitcher->s8GEN_TIME_LEFT_ON_DL, 15);
    EXPECT_EQ(_seasonCBHInfo.bDialogIsOpen, 0);
}

// A starter put on the 15-day list during a game: the rotation is redone at once only where the
// computer manages the club's pitchers.
TEST_F(InjuryPromptsTest, InGameListRedoesTheRotationOnlyForTheComputer)
{
    for (const bool bAuto : {false, true})
    {
        SCOPED_TRACE(bAuto ? "the computer's pitchers" : "the user's pitchers");
        Reset();
        Stats_tDBForm* pStarter = nullptr;
        for (Stats_tDBForm* p : _Club(kHuman))
            if (p->s8GEN_LEAGUE_DESIGNATION == 1 && p->s8STARTING_PITCHING_ORDER > 0)
                pStarter = p;
        ASSERT_NE(pStarter, nullptr);
        m_pSeason->choices.bAutoPitchers = int8_t(bAuto);
        pStarter->s8GEN_TIME_INJURED = 20;
        Injury_SetPlayer(pStarter);
        _Exit(Injury_DLChoiceInGame_DialogCallback, 2);
        EXPECT_EQ(pStarter->s8GEN_TIME_LEFT_ON_DL, 15);
        EXPECT_EQ(Lineup_CheckPitchingRotation(kHuman) != 0, bAuto);
    }
}

// Answer 1 goes to a roster screen and ends the simulation there; the player's club becomes the
// current one only when several users share the season.
TEST_F(InjuryPromptsTest, ChangingTheRosterEndsTheSimulationOnItsScreen)
{
    const struct
    {
        const char* pszName;
        dialog_tCallback pf;
        bool bPitcher;
        dmvSymbolType screen;
        bool bEnds;
    } aCases[] = {
        {"DL choice", Injury_DLChoice_DialogCallback, false, dmvsym_Season_InjuredReserve_Menu,
         true},
        {"still hurt", Injury_Stillhurt_DialogCallback, true, dmvsym_Season_InjuredReserve_Menu,
         true},
        {"in game", Injury_DLChoiceInGame_DialogCallback, false, dmvsym_Season_InjuredReserve_Menu,
         false},
        {"off the list", _OffDL_DialogCallback, false, dmvsym_Season_Sub1_Menu, true},
        {"pitcher off the list", _OffDLPitcher_DialogCallback, true,
         dmvsym_Season_PitcherRotation_Menu, true},
        {"recovered", _Recovered_DialogCallback, false, dmvsym_Season_Sub1_Menu, true},
        {"pitcher recovered", _RecoveredPitcher_DialogCallback, true,
         dmvsym_Season_PitcherRotation_Menu, true},
    };
    for (const auto& c : aCases)
        for (const std::vector<int>& humans : {std::vector<int>{kOther}, {kOther, kHuman}})
        {
            SCOPED_TRACE(std::string(c.pszName) + (humans.size() == 1 ? ", one user" : ", two"));
            Reset();
            Humans(humans);
            Injury_SetPlayer(c.bPitcher ? m_pPitcher : m_pHitter);
            _ExitAndFollow(c.pf, 1);
            EXPECT_EQ(DMV_DriverCurrentMenu(), c.screen);
            EXPECT_EQ(_seasonCBHInfo.bDialogIsOpen, 0);
            if (c.bEnds)
            {
                EXPECT_EQ(_seasonCBHInfo.iSimulationState, _kNoSimulation);
            }
            EXPECT_EQ(_seasonCBHInfo.iCurrentTeamInx, humans.size() == 1 ? kOther : kHuman);
        }
}

// Off the list and recovered: the computer mends the lineup or rotation and the simulation goes
// on; "recovered" can also leave that side of the club to the computer from now on.
TEST_F(InjuryPromptsTest, BackFromInjuryRepairsAndResumes)
{
    const struct
    {
        const char* pszName;
        dialog_tCallback pf;
        bool bPitcher;
        int iAnswer;
        bool bResumes, bAutoLineups, bAutoPitchers;
    } aCases[] = {
        {"off the list, go on", _OffDL_DialogCallback, false, 0, true, false, false},
        {"off the list, mend", _OffDL_DialogCallback, false, 2, true, false, false},
        {"off the list, answer 3", _OffDL_DialogCallback, false, 3, false, false, false},
        {"recovered, mend", _Recovered_DialogCallback, false, 2, true, false, false},
        {"recovered, the computer keeps the lineups", _Recovered_DialogCallback, false, 3, true,
         true, false},
        {"pitcher recovered, the computer keeps the rotation", _RecoveredPitcher_DialogCallback,
         true, 3, true, false, true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        Reset();
        m_pSeason->choices.bAutoLineups = m_pSeason->choices.bAutoPitchers = 0;
        Stats_tDBForm* p = c.bPitcher ? m_pPitcher : m_pHitter;
        Injury_SetPlayer(p);
        // A hole the mending fills.
        if (c.bPitcher)
            p->s8STARTING_PITCHING_ORDER = 0;
        else
            p->s8HITTING_LINEUP_VS_RHP = 0;
        const bool bBroken =
            c.bPitcher ? !Lineup_CheckPitchingRotation(kHuman) : !Lineup_VerifyLineup(kHuman);
        _ExitAndFollow(c.pf, c.iAnswer);
        EXPECT_EQ(Resumed(), c.bResumes);
        EXPECT_EQ(m_pSeason->choices.bAutoLineups, c.bAutoLineups);
        EXPECT_EQ(m_pSeason->choices.bAutoPitchers, c.bAutoPitchers);
        if (bBroken && c.iAnswer >= 2 && c.bResumes)
        {
            EXPECT_TRUE(c.bPitcher ? Lineup_CheckPitchingRotation(kHuman)
                                   : Lineup_VerifyLineup(kHuman));
        }
    }
}

// ---- prospect prompts ----

class ProspectPromptsTest : public SeasonSimTest
{
public:
    void SetUp() override
    {
        SeasonSimTest::SetUp();
        for (Stats_tDBForm** pp =
                 Stats_FindNextPlayer(nullptr, SearchCriteria_AllSearchCriteria, 0);
             pp != nullptr && m_pFree == nullptr;
             pp = Stats_FindNextPlayer(pp, SearchCriteria_AllSearchCriteria, 0))
            if ((*pp)->s8GEN_TEAMINX == -1)
                m_pFree = *pp;
        ASSERT_NE(m_pFree, nullptr);
        _SpecialPlayerGuru.pStats = m_pFree;
        _SpecialPlayerGuru.tStats = *_First(kOther, true);
        Stats_tDBForm& t = _SpecialPlayerGuru.tStats;
        std::memset(t.aGEN_NAME, 0, sizeof(t.aGEN_NAME));
        std::memcpy(t.aGEN_NAME, "Ezra Quillfeather", 17);
        t.s8GEN_AGE = 22;
        t.s8GEN_RATING = 70;
        t.cPITCH_SUGGESTED_ROLE = 'R';
        _SpecialPlayerGuru.iLocation = 0;
    }

    void TearDown() override
    {
        _SpecialPlayerGuru = {};
        SeasonSimTest::TearDown();
    }

    Stats_tDBForm* m_pFree = nullptr;
};

// The card: potential shown below 29, the experience word by rating, the salary asked cut to a
// whole number and at most 40.
TEST_F(ProspectPromptsTest, TheCardByAgeRatingAndValue)
{
    Stats_tDBForm& t = _SpecialPlayerGuru.tStats;
    const struct
    {
        int iAge, iRating;
        char cRole;
        const char* pszExperience;
        bool bPotential;
        int iSalary;
    } aCases[] = {
        {28, 55, 'R', "Raw", true, 1},
        {29, 56, 'R', "Needs Seasoning", false, 1},
        {22, 65, 'R', "Needs Seasoning", true, 1},
        {22, 75, 'R', "Not Quite Ready", true, 3},    // 100 / 27 = 3.7
        {22, 76, 'R', "Ready for Majors", true, 4},   // 121 / 27 = 4.48
        {22, 93, 'S', "Ready for Majors", true, 40},  // 58.07
        {22, 92, 'S', "Ready for Majors", true, 40},  // 54.0
        {22, 81, 'U', "Ready for Majors", true, 12},  // 12.33
        {22, 91, 'R', "Ready for Majors", true, 25},  // 25.04
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(std::to_string(c.iAge) + " " + std::to_string(c.iRating) + c.cRole);
        t.s8GEN_AGE = int8_t(c.iAge);
        t.s8GEN_RATING = int8_t(c.iRating);
        t.cPITCH_SUGGESTED_ROLE = c.cRole;
        const std::string text = _Text(_AddProspect_DialogCallback);
        EXPECT_NE(text.find("Name: Ezra Quillfeather  Age: " + std::to_string(c.iAge) + "\n"),
                  std::string::npos);
        EXPECT_NE(text.find(std::string("Experience: ") + c.pszExperience + "\n"),
                  std::string::npos)
            << text;
        EXPECT_EQ(text.find("\nPotential: ") != std::string::npos, c.bPotential);
        EXPECT_NE(text.find("Salary: " + std::to_string(c.iSalary)), std::string::npos) << text;
        EXPECT_EQ(text.substr(text.size() - std::to_string(c.iSalary).size()),
                  std::to_string(c.iSalary));
    }
    EXPECT_NE(_Text(_AddProspect_DialogCallback).find("Location: San Pedro de Macoris, DR\n"),
              std::string::npos);
    // The place is drawn when the prompt starts; a place outside the list prints none.
    const int aLocation[] = {34 + 35 * 3};
    Rand_SetScript(aLocation, 1);
    _AddProspect_DialogCallback(dmvsym_Null, dmvsym_dialog_choice, Dialog_kMessage_Start, 0,
                                nullptr);
    EXPECT_EQ(_SpecialPlayerGuru.iLocation, 34);
    EXPECT_NE(_Text(_AddProspect_DialogCallback).find("Location: Sydney, Australia\n"),
              std::string::npos);
    _SpecialPlayerGuru.iLocation = 35;
    EXPECT_NE(_Text(_AddProspect_DialogCallback).find("Location: \n"), std::string::npos);
}

// Declining lets the simulation go on and leaves the free agent; a try copies the prospect over
// him and signs him with the user's club (draws 0 and 1) or another club (2 and 3), never the
// user's: club 29's draw gives club 0. The second prompt tells which.
TEST_F(ProspectPromptsTest, SigningWithTheUsersClubOrAnother)
{
    const Stats_tDBForm before = *m_pFree;
    DMV_DriverGoTo(dmvsym_Season_Schedule_Menu);
    _ExitAndFollow(_AddProspect_DialogCallback, 0);
    EXPECT_EQ(std::memcmp(m_pFree, &before, sizeof(before)), 0);
    EXPECT_EQ(_seasonCBHInfo.bDialogIsOpen, 1);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Franchise_Simulation_Menu);

    const struct
    {
        const char* pszName;
        int iUser;
        std::vector<int> draws;  // r, contract, then the other club's draw
        int iClub;
        std::string text;
    } aCases[] = {
        {"the user's club",
         kHuman,
         {1, 3},
         kHuman,
         "Ezra Quillfeather has decided to sign with your team.  He has been added to your minor "
         "league roster."},
        {"another club", kHuman, {2, 4, 17}, 17, ""},
        {"the user's club drawn: the next", kHuman, {3, 0, kHuman}, kHuman + 1, ""},
        {"the user's club 29 drawn: club 0", 29, {2, 2, 29}, 0, ""},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        Reset();
        Humans({c.iUser});
        _SpecialPlayerGuru.tStats.cPITCH_SUGGESTED_ROLE = 'U';
        _SpecialPlayerGuru.tStats.s8GEN_RATING = 81;
        Rand_SetScript(c.draws.data(), int(c.draws.size()));
        _seasonCBHInfo.bDialogIsOpen = 0;
        _Exit(_AddProspect_DialogCallback, 1);
        EXPECT_EQ(Rand_ScriptLeft(), 0);
        EXPECT_EQ(std::string(m_pFree->aGEN_NAME), "Ezra Quillfeather");
        EXPECT_EQ(m_pFree->s8GEN_TEAMINX, c.iClub);
        EXPECT_EQ(m_pFree->s8GEN_LEAGUE_DESIGNATION, 0);
        EXPECT_EQ(m_pFree->s16GEN_SALARY, 12);
        EXPECT_EQ(dialog_GetCallback(), &_ProspectSigns_DialogCallback);
        EXPECT_EQ(_seasonCBHInfo.bDialogIsOpen, 0);  // the simulation stays paused
        const std::string expected = c.text.empty()
                                         ? "Ezra Quillfeather has decided to sign with " +
                                               [&]
        {
            const Stats_tTeamDBForm* t = Stats_TeamDB_GetTeam(c.iClub);
            return std::string(t->aNAME, strnlen(t->aNAME, sizeof(t->aNAME)));
        }() + " instead.  Tough luck."
                                         : c.text;
        EXPECT_EQ(_Text(_ProspectSigns_DialogCallback), expected);
    }
    // No free-agent record: nobody signs and nothing follows; a club outside the league or no
    // player prints nothing.
    Reset();
    _SpecialPlayerGuru.pStats = nullptr;
    const int aDraws[] = {0, 0, 0};
    Rand_SetScript(aDraws, 3);
    _Exit(_AddProspect_DialogCallback, 1);
    EXPECT_EQ(dialog_GetCallback(), nullptr);
    EXPECT_EQ(_Text(_ProspectSigns_DialogCallback), "");
    _SpecialPlayerGuru.pStats = m_pFree;
    for (int iClub : {-1, 30, 100})
    {
        m_pFree->s8GEN_TEAMINX = int8_t(iClub);
        EXPECT_EQ(_Text(_ProspectSigns_DialogCallback), "") << iClub;
    }
}
