// The substitution screens driven through the screen driver over two sample clubs' cards: the
// pre-game lineups, the bench and bullpen screens of a game and the double switch.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "src/core/file/DiscMap.h"
#include "src/core/input/Con.h"
#include "src/core/main/AppDir.h"
#include "src/core/util/Event.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/game/Stadium.h"
#include "src/movie/DMV.h"
#include "src/movie/Dialog.h"
#include "src/season/Injury.h"
#include "src/season/Season.h"
#include "src/shell/Bullpen.h"
#include "src/shell/Exhibition.h"
#include "src/shell/InGameSub.h"
#include "src/shell/LineupInternal.h"
#include "src/shell/Lineup.h"
#include "src/shell/PreGame.h"
#include "src/shell/PreGameSettings.h"
#include "src/shell/ShellGame.h"
#include "src/shell/Substitution.h"
#include "src/shell/SubstitutionInternal.h"
#include "src/shell/SubstitutionState.h"
#include "src/stats/StatsGTDB.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsTeamAccess.h"
#include "src/stats/StatsViews.h"
#include "src/stats_screens/StDisp.h"
#include "tests/movie/SampleDialogs.h"
#include "tests/stats/StatsFixture.h"
#include "tools/mkdisc/game/Stadiums.h"

namespace
{
const _MAPFile kNoDisc[1] = {{"\\GAME.ELF;1", 0, 0, 1}};
constexpr int kAway = 3, kHome = 17;

int g_nSwaps = 0, g_nSubs = 0;
int _CountCardEvents(Event_structEvent* e)
{
    g_nSwaps += e->nID == EVENT_TYPE_swap1 ? 1 : 0;
    g_nSubs += e->nID == EVENT_TYPE_substitution ? 1 : 0;
    return 0;
}

class SubScreensTest : public StatsTest
{
public:
    void SetUp() override
    {
        StatsTest::SetUp();
        DiscMap_Install(kNoDisc, 1);
        Stats_TeamDB_Reset();
        LoadSampleLeague();
        m_parks = MkGame_StadiumFile();
        m_parkWords.assign((m_parks.size() + 3) / 4, 0);
        std::memcpy(m_parkWords.data(), m_parks.data(), m_parks.size());
        ASSERT_EQ(StadiumDB_Adopt(reinterpret_cast<uint8_t*>(m_parkWords.data()),
                                  uint32_t(m_parks.size())),
                  1);
        SampleDialogs_Install();
        PreGame_ResetState();
        Preg_ShellGameSettings = _defaultShellOptions;
        Preg_ShellGameSettings.nGameType = Preg_Exhibition_GameType;
        Preg_ShellGameSettings.nAwayTeamInx = kAway;
        Preg_ShellGameSettings.nHomeTeamInx = kHome;
        Preg_ShellGameSettings.iDesignatedHitter = 2;  // never
        AppDir_appdir.RequestMode(APPDIR_MODE_NULL);
        for (int i = 0; i < 4; ++i)
            Con_acontroller[i].iStatus = CON_STATUS_ATTACHED;
        DMV_DriverSetHandler(_Attract_CBH);
    }

    void TearDown() override
    {
        dialog_RudelyKill(0);
        DMV_DriverSetHandler(nullptr);
        AppDir_appdir.RequestMode(APPDIR_MODE_NULL);
        for (Con_tController& c : Con_acontroller)
            c.iStatus = 0;
        Event_Init();
        Stats_GTDB_Close(0);
        StadiumDB_Reset();
        Stats_TeamDB_Reset();
        DiscMap_Install(nullptr, 0);
        StatsTest::TearDown();
    }

    // The set-up's sides: a port 0..3 with a user, or the computer (-1).
    static void Seat(int iAwayPort, int iHomePort)
    {
        Preg_tShellGameSettings& s = Preg_ShellGameSettings;
        s.iAwayCntlrPort = iAwayPort >= 0 ? iAwayPort : 4;
        s.iHomeCntlrPort = iHomePort >= 0 ? iHomePort : 5;
        s.iAwayUser = iAwayPort >= 0 ? 1 : -1;
        s.iHomeUser = iHomePort >= 0 ? 2 : -1;
        Stats_GTDB_Close(0);  // a second game of a test starts from the league again
        PreGameSettings_SetGameMatchup();
        Event_Init();
        static Event_tSubscriberData counter;
        static const Event_enumType aTypes[] = {EVENT_TYPE_swap1, EVENT_TYPE_substitution,
                                                Event_enumType(0)};
        Event_Subscribe(&counter, "card counter", _CountCardEvents, aTypes);
        g_nSwaps = g_nSubs = 0;
    }

    static void Press(dmvSymbolType button, int iPad)
    {
        DMV_DriverButton(button, iPad);
    }

    // Pad iPad (1-4) moves slot iSlot's cursor onto the record and presses action; false when
    // the list never shows him.
    static bool Choose(int iSlot, int iPad, const Stats_tDBForm* p)
    {
        for (int i = 0; i < 40; ++i)
            Press(dmvsym_upButton, iPad);
        for (int i = 0; i < 40; ++i)
        {
            if (StDisp_GetDisplayRecord(iSlot, StDisp_GetRow(iSlot)) == p)
            {
                Press(dmvsym_actionButton, iPad);
                return true;
            }
            Press(dmvsym_downButton, iPad);
        }
        return false;
    }

    // The first player of the side's list (not on the card) that matches.
    template <typename tFn>
    static Stats_tDBForm* OffTheCard(int iSide, tFn accept)
    {
        for (int r = 0; r < 60; ++r)
        {
            StDisp_SetRecordNumber(iSide, r);
            Stats_tDBForm* p = StDisp_GetDisplayRecord(iSide, 0);
            if (p != nullptr && Lineup_GetPositionFromPlayer(iSide, p) == GEvt_kNullID && accept(p))
            {
                StDisp_SetRecordNumber(iSide, 0);
                return p;
            }
        }
        StDisp_SetRecordNumber(iSide, 0);
        return nullptr;
    }

    std::vector<uint8_t> m_parks;
    std::vector<uint32_t> m_parkWords;
};

// Two humans: each pad acts on its own side only, a pad of neither side (or none) is refused,
// a confirmed side's pad is refused until the other takes the confirmation back, and the game
// is set up once both have confirmed.
TEST_F(SubScreensTest, PreGameEachHumanChangesOnlyHisOwnSide)
{
    Seat(0, 1);
    DMV_DriverGoTo(dmvsym_PreGameSub2_Menu);
    EXPECT_EQ(Sub_GetPreGameSubCPUActive(), 0);
    EXPECT_EQ(_PreGameSubInfo.bHumanVScpu, 0);
    Stats_tDBForm* a0 = Lineup_GetPlayerFromBattingOrder(GEvt_VisitTeam, 0);
    Stats_tDBForm* a1 = Lineup_GetPlayerFromBattingOrder(GEvt_VisitTeam, 1);
    Stats_tDBForm* h0 = Lineup_GetPlayerFromBattingOrder(GEvt_HomeTeam, 0);
    ASSERT_TRUE(a0 && a1 && h0);
    for (int iBad : {0, 3, 4, 9})
    {
        Press(dmvsym_downButton, iBad);
        Press(dmvsym_actionButton, iBad);
        Press(dmvsym_advanceButton, iBad);
    }
    EXPECT_EQ(StDisp_GetRow(0), 0);
    EXPECT_EQ(StDisp_GetRow(1), 0);
    short* pMarkers = nullptr;
    EXPECT_EQ(StDisp_GetSelectMarkers(0, &pMarkers), 0);
    EXPECT_EQ(StDisp_GetSelectMarkers(1, &pMarkers), 0);
    // Pad 2 (the home side) moves and marks the home list only.
    Press(dmvsym_downButton, 2);
    EXPECT_EQ(StDisp_GetRow(1), 1);
    EXPECT_EQ(StDisp_GetRow(0), 0);
    // The visitors' two batters become a question for pad 1.
    ASSERT_TRUE(Choose(0, 1, a0));
    ASSERT_TRUE(Choose(0, 1, a1));
    EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_Subchoice_Menu);
    _PreGameSubDialog_Callback(dmvsym_Subchoice_Menu, dmvsym_dialog_choice, Dialog_kMessage_Exit, 0,
                               nullptr);
    dialog_RudelyKill(0);
    EXPECT_EQ(Lineup_GetPlayerFromBattingOrder(GEvt_VisitTeam, 0), a1);
    EXPECT_EQ(Lineup_GetPlayerFromBattingOrder(GEvt_VisitTeam, 1), a0);
    EXPECT_EQ(Lineup_GetPlayerFromBattingOrder(GEvt_HomeTeam, 0), h0);
    // Positions: answer 1 exchanges the two whole entries.
    const GEvt_tPlayerID e0 = Lineup_GetPositionFromPlayer(GEvt_VisitTeam, a0);
    const GEvt_tPlayerID e1 = Lineup_GetPositionFromPlayer(GEvt_VisitTeam, a1);
    ASSERT_TRUE(Choose(0, 1, a0));
    ASSERT_TRUE(Choose(0, 1, a1));
    _PreGameSubDialog_Callback(dmvsym_Subchoice_Menu, dmvsym_dialog_choice, Dialog_kMessage_Exit, 1,
                               nullptr);
    dialog_RudelyKill(0);
    EXPECT_EQ(Lineup_GetPositionFromPlayer(GEvt_VisitTeam, a0), e1);
    EXPECT_EQ(Lineup_GetPositionFromPlayer(GEvt_VisitTeam, a1), e0);

    Press(dmvsym_advanceButton, 1);
    EXPECT_EQ(_PreGameSubInfo.bAwayDone, 1);
    EXPECT_EQ(DMV_DriverControlOwner(), 2) << "the home pad alone";
    Press(dmvsym_downButton, 1);
    EXPECT_EQ(StDisp_GetRow(0), 0) << "a confirmed side's pad is refused";
    Press(dmvsym_BackButton, 2);
    EXPECT_EQ(_PreGameSubInfo.bAwayDone, 0);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_PreGameSub2_Menu);
    Press(dmvsym_advanceButton, 2);
    EXPECT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_NULL);
    Press(dmvsym_advanceButton, 1);
    EXPECT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_PRE_GAMEINIT);
    EXPECT_EQ(Preg_ShellGameSettings.iDefaultStadium, Preg_ShellGameSettings.nStadiumInx);
}

// Against the computer: its side is confirmed from the start, so one advance sets the game up;
// a starter is replaced only by a healthy player of his kind, pitcher for pitcher.
TEST_F(SubScreensTest, PreGamePitcherForPitcherAndNoInjuredPlayer)
{
    Seat(-1, 2);
    DMV_DriverGoTo(dmvsym_PreGameSub_Menu);
    EXPECT_EQ(_PreGameSubInfo.bAwayDone, 1);
    EXPECT_EQ(_PreGameSubInfo.bHumanVScpu, 1);
    const int iPad = 3;
    Stats_tDBForm* pStarter = Lineup_GetPlayerFromPosition(GEvt_HomeTeam, GEvt_kPitcher);
    Stats_tDBForm* pBatter = Lineup_GetPlayerFromPosition(GEvt_HomeTeam, 6);
    Stats_tDBForm* pReliever =
        OffTheCard(GEvt_HomeTeam, [](Stats_tDBForm* p) { return p->s8GEN_POSITION == 1; });
    Stats_tDBForm* pBench =
        OffTheCard(GEvt_HomeTeam, [](Stats_tDBForm* p) { return p->s8GEN_POSITION != 1; });
    ASSERT_TRUE(pStarter && pBatter && pReliever && pBench);

    ASSERT_TRUE(Choose(1, iPad, pBatter));
    ASSERT_TRUE(Choose(1, iPad, pReliever));
    EXPECT_EQ(Lineup_GetPlayerFromPosition(GEvt_HomeTeam, 6), pBatter) << "batter for pitcher";
    short* pMarkers = nullptr;
    EXPECT_EQ(StDisp_GetSelectMarkers(1, &pMarkers), 0) << "the selection is cleared";

    pBench->s8GEN_TIME_INJURED = 5;
    ASSERT_TRUE(Choose(1, iPad, pBatter));
    ASSERT_TRUE(Choose(1, iPad, pBench));
    EXPECT_EQ(Lineup_GetPlayerFromPosition(GEvt_HomeTeam, 6), pBatter) << "an injured player";
    EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_Season_Custom_Dialog) << "he is said to be hurt";
    dialog_RudelyKill(0);
    pBench->s8GEN_TIME_INJURED = 0;
    pBench->s8GEN_TIME_LEFT_ON_DL = 0;
    ASSERT_EQ(Injury_IsPlayerInjured(pBench), 0);
    ASSERT_TRUE(Choose(1, iPad, pBatter));
    ASSERT_TRUE(Choose(1, iPad, pBench));
    EXPECT_EQ(Lineup_GetPlayerFromPosition(GEvt_HomeTeam, 6), pBench);

    ASSERT_TRUE(Choose(1, iPad, pStarter));
    ASSERT_TRUE(Choose(1, iPad, pReliever));
    EXPECT_EQ(Lineup_GetPlayerFromPosition(GEvt_HomeTeam, GEvt_kPitcher), pReliever);

    Press(dmvsym_advanceButton, iPad);
    EXPECT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_PRE_GAMEINIT);
}

// With a designated hitter the pitcher does not bat: choosing him and a batter on the card
// changes nothing and the two stay selected.
TEST_F(SubScreensTest, PreGameWithADesignatedHitterThePitcherKeepsOutOfTheOrder)
{
    Preg_ShellGameSettings.iDesignatedHitter = 1;
    Seat(0, -1);
    ASSERT_EQ(Lineup_HasDH(), 1);
    DMV_DriverGoTo(dmvsym_PreGameSub_Menu);
    Stats_tDBForm* pPitcher = Lineup_GetPlayerFromPosition(GEvt_VisitTeam, GEvt_kPitcher);
    Stats_tDBForm* pBatter = Lineup_GetPlayerFromBattingOrder(GEvt_VisitTeam, 2);
    ASSERT_TRUE(Choose(0, 1, pPitcher));
    ASSERT_TRUE(Choose(0, 1, pBatter));
    EXPECT_EQ(Lineup_GetPlayerFromBattingOrder(GEvt_VisitTeam, 2), pBatter);
    EXPECT_EQ(Lineup_GetPositionFromPlayer(GEvt_VisitTeam, pPitcher), GEvt_kPitcher);
    EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_Null);
    short* pMarkers = nullptr;
    EXPECT_EQ(StDisp_GetSelectMarkers(0, &pMarkers), 2);
    EXPECT_EQ(g_nSwaps + g_nSubs, 0);
}

// The human chooses the computer side's starting pitcher from its rotation rows; the square
// button toggles that list, whose cursor skips the headings.
TEST_F(SubScreensTest, PreGameTheComputersStarterComesFromItsRotation)
{
    Seat(0, -1);
    DMV_DriverGoTo(dmvsym_PreGameSub_Menu);
    Press(dmvsym_XButton, 1);
    ASSERT_EQ(Sub_GetPreGameSubCPUActive(), 2);
    EXPECT_EQ(StDisp_GetRow(1), 1);
    Stats_tDBForm* pOld = Lineup_GetPlayerFromPosition(GEvt_HomeTeam, GEvt_kPitcher);
    // Rows 3 on are the rotation: the first one that is not today's starter.
    Press(dmvsym_downButton, 1);
    EXPECT_EQ(StDisp_GetRow(1), 3);
    Stats_tDBForm* pNew = StDisp_GetDisplayRecord(1, 3);
    if (pNew == pOld)
    {
        Press(dmvsym_downButton, 1);
        pNew = StDisp_GetDisplayRecord(1, 4);
    }
    ASSERT_NE(pNew, nullptr);
    ASSERT_NE(pNew, pOld);
    Press(dmvsym_actionButton, 1);
    EXPECT_EQ(Lineup_GetPlayerFromPosition(GEvt_HomeTeam, GEvt_kPitcher), pNew);
    EXPECT_EQ(StDisp_GetRow(0), 0) << "the own list did not move";
    Press(dmvsym_XButton, 1);
    EXPECT_EQ(Sub_GetPreGameSubCPUActive(), 0);
}

// ---- the in-game screens: the home side (pad 2) changes players during a game ----

void* _InGameHandler(DMV_CallBackInfo* pInfo)
{
    if (void* p = dialog_CBH(pInfo))
        return p;
    return Sub_Substitution_CBH(pInfo);
}

class InGameSubTest : public SubScreensTest
{
public:
    void SetUp() override
    {
        SubScreensTest::SetUp();
        Preg_ShellGameSettings.iBullpen = 1;
        Game_game.iState = GAME_STATE_STARTNEWPLAY;
    }

    // A game with the home human in the field (or at bat); its substitutions started.
    void Play(int bDH, bool bHomeAtBat)
    {
        Preg_ShellGameSettings.iDesignatedHitter = bDH != 0 ? 1 : 2;
        Seat(-1, 1);
        Game_game.iSideAtBat = bHomeAtBat ? GEvt_HomeTeam : GEvt_VisitTeam;
        Bullpen_Init();
        _forcedSubstitutionInfo = {};
        Sub_StartSubstitutions(GEvt_HomeTeam, bDH, 0, 0);
        DMV_DriverSetHandler(_InGameHandler);
        DMV_DriverGoTo(dmvsym_HUD_Menu);
    }

    // The record on row iRow of a slot, the cursor put there and the action button pressed.
    static Stats_tDBForm* ChooseRow(int iSlot, int iRow)
    {
        StDisp_SetRecordNumber(iSlot, 0);
        StDisp_SetRow(iSlot, iRow);
        Stats_tDBForm* p = StDisp_GetDisplayRecord(iSlot, iRow);
        Press(dmvsym_actionButton, 2);
        return p;
    }

    // Answers the open question (as its callback would hear it) and closes it.
    static void Answer(int iChoice)
    {
        dialog_tCallback pf = dialog_GetCallback();
        ASSERT_NE(pf, nullptr) << "no question is open";
        const dmvSymbolType d = dialog_getCurrentDialog();
        dialog_RudelyKill(0);
        pf(d, dmvsym_dialog_choice, Dialog_kMessage_Exit, iChoice, nullptr);
        DMV_DriverFrame();  // a screen the answer chose comes in
    }

    static std::string Question()
    {
        dialog_tCallback pf = dialog_GetCallback();
        char acText[DIALOG_TEXT_MAX] = {};
        if (pf != nullptr)
            pf(dialog_getCurrentDialog(), dmvsym_dialog_choice, Dialog_kMessage_NeedText, 0,
               acText);
        return acText;
    }
};

// In the field the bullpen dialog offers the double switch only without a designated hitter; a
// reliever sent to the bullpen warms there, the card keeps its pitcher.
TEST_F(InGameSubTest, TheBullpenInTheFieldOffersADoubleSwitchOnlyWithoutADesignatedHitter)
{
    struct
    {
        int bDH;
        dmvSymbolType eDialog;
    } const aCases[] = {{0, dmvsym_PitchBullpenVerify_Dialog},
                        {1, dmvsym_PitchBullpenVerifyDH_Dialog}};
    for (const auto& c : aCases)
    {
        Play(c.bDH, false);
        DMV_DriverGoTo(dmvsym_BullPen_Menu);
        Stats_tDBForm* pStarter = Lineup_GetPlayerFromPosition(GEvt_HomeTeam, GEvt_kPitcher);
        Stats_tDBForm* p = ChooseRow(0, 0);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(dialog_getCurrentDialog(), c.eDialog) << "DH " << c.bDH;
        EXPECT_NE(Question().find("Cold substitute"), std::string::npos) << Question();
        Answer(1);
        EXPECT_EQ(Bullpen_IsPitcherInBullpen(p->s16GENERAL_ID, GEvt_HomeTeam), 1);
        EXPECT_EQ(Lineup_GetPlayerFromPosition(GEvt_HomeTeam, GEvt_kPitcher), pStarter);
        EXPECT_EQ(g_nSubs, 0);
    }
}

// In the field a reliever warming in the bullpen is offered as a substitute or taken out of the
// bullpen; with the designated hitter (no double switch) the second answer takes him out.
TEST_F(InGameSubTest, AWarmingRelieverIsTakenOutOfTheBullpenByItsLastAnswer)
{
    for (const int bDH : {0, 1})
    {
        SCOPED_TRACE(bDH);
        Play(bDH, false);
        DMV_DriverGoTo(dmvsym_BullPen_Menu);
        Stats_tDBForm* p = ChooseRow(0, 0);
        ASSERT_NE(p, nullptr);
        Answer(1);
        ASSERT_EQ(Bullpen_IsPitcherInBullpen(p->s16GENERAL_ID, GEvt_HomeTeam), 1);
        Press(dmvsym_XButton, 2);
        ASSERT_EQ(DMV_DriverCurrentMenu(), dmvsym_BullPen2_Menu);
        ASSERT_EQ(ChooseRow(1, 0), p);
        EXPECT_NE(Question().find("remove him from the bullpen"), std::string::npos) << Question();
        Answer(bDH != 0 ? 2 : 3);
        EXPECT_EQ(Bullpen_IsPitcherInBullpen(p->s16GENERAL_ID, GEvt_HomeTeam), 0);
        EXPECT_EQ(g_nSubs, 0);
    }
}

// At bat a pitching change only moves pitchers to and from the bullpen: the first page sends
// one there (two at most), the second pulls him back, the page without the bullpen points to the
// pinch-hit screen; the card's pitcher never changes.
TEST_F(InGameSubTest, APitchingChangeAtBatOnlyMovesTheBullpen)
{
    Play(0, true);
    Stats_tDBForm* pStarter = Lineup_GetPlayerFromPosition(GEvt_HomeTeam, GEvt_kPitcher);
    DMV_DriverGoTo(dmvsym_BullPen_Menu);
    Stats_tDBForm* a = ChooseRow(0, 0);
    EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_PitchBullpenOnlyVerify_Dialog);
    Answer(1);
    Stats_tDBForm* b = ChooseRow(0, 0);
    ASSERT_NE(a, b) << "the list lost the first";
    Answer(1);
    EXPECT_EQ(Bullpen_RelieverInBullpen(GEvt_HomeTeam), 1);
    EXPECT_EQ(Bullpen_SpaceInBullpen(GEvt_HomeTeam), 0);
    ChooseRow(0, 0);
    EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_Season_Custom_Dialog);
    EXPECT_EQ(Question(), "Your Bullpen is full.");
    dialog_RudelyKill(0);

    Press(dmvsym_XButton, 2);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_BullPen2_Menu);
    Stats_tDBForm* pWarm = ChooseRow(1, 0);
    EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_PitchPullFromBullpen_Dialog);
    Answer(1);
    EXPECT_EQ(Bullpen_IsPitcherInBullpen(pWarm->s16GENERAL_ID, GEvt_HomeTeam), 0);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_BullPen_Menu);

    DMV_DriverGoTo(dmvsym_BullPen3_Menu);
    ChooseRow(0, 0);
    EXPECT_EQ(Question(), "Use the Pinch Hit menu to sub your pitcher.");
    dialog_RudelyKill(0);
    EXPECT_EQ(Lineup_GetPlayerFromPosition(GEvt_HomeTeam, GEvt_kPitcher), pStarter);
    EXPECT_EQ(g_nSubs, 0);
}

// The defensive screen: an injured bench player is refused; an exchange of two fielders and a
// bench player put into a slot reach the card only at the advance, as one swap and one
// substitution.
TEST_F(InGameSubTest, BenchChangesBecomeOneSwapAndOneSubstitutionAtCommit)
{
    Play(0, false);
    DMV_DriverGoTo(dmvsym_DefensiveSub_Menu);
    ASSERT_GT(InGameSub_GetBenchPlayerCnt(), 1);
    Stats_tDBForm* pHurt = InGameSub_GetPlayerFromInx(0, 0);
    Stats_tDBForm* pFresh = InGameSub_GetPlayerFromInx(0, 1);
    pHurt->s8GEN_TIME_INJURED = 3;

    const int iPitcherRow = Lineup_GetBattingOrderFromPlayer(
        GEvt_HomeTeam, Lineup_GetPlayerFromPosition(GEvt_HomeTeam, GEvt_kPitcher));
    ChooseRow(0, iPitcherRow);
    EXPECT_EQ(_IGS_SelectedLineupRow(), -1) << "not the pitcher's row";
    const int iOut = iPitcherRow == 0 ? 1 : 0;
    Stats_tDBForm* pOut = ChooseRow(0, iOut);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Bench_Menu);
    ChooseRow(1, 0);
    EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_Season_Custom_Dialog) << "he is hurt";
    dialog_RudelyKill(0);
    EXPECT_EQ(_IGS_SelectedLineupRow(), -1) << "the selection is cleared";

    Press(dmvsym_XButton, 2);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_DefensiveSub_Menu);
    ChooseRow(0, iOut);
    ChooseRow(1, 1);
    EXPECT_EQ(InGameSub_GetPlayerFromInx(1, iOut), pFresh);
    EXPECT_NE(InGameSub_GetBenchPlayerCnt(), 0);
    // Two other fielders exchange positions.
    int aRows[2], n = 0;
    for (int r = 0; r < 9 && n < 2; ++r)
        if (r != iOut && r != iPitcherRow)
            aRows[n++] = r;
    const GEvt_tPlayerID e0 = GEvt_tPlayerID(InGameSub_GetPositionFromInx(aRows[0]));
    const GEvt_tPlayerID e1 = GEvt_tPlayerID(InGameSub_GetPositionFromInx(aRows[1]));
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_DefensiveSub_Menu) << "back from the bench";
    Stats_tDBForm* p0 = ChooseRow(0, aRows[0]);
    Press(dmvsym_XButton, 2);  // the bench page opened for the first choice: back to the lineup
    Stats_tDBForm* p1 = ChooseRow(0, aRows[1]);
    EXPECT_EQ(InGameSub_GetPositionFromInx(aRows[0]), e1);
    EXPECT_EQ(g_nSwaps + g_nSubs, 0) << "nothing reaches the card before the advance";

    Press(dmvsym_advanceButton, 2);
    EXPECT_EQ(g_nSwaps, 1);
    EXPECT_EQ(g_nSubs, 1);
    EXPECT_EQ(Lineup_GetPlayerFromBattingOrder(GEvt_HomeTeam, iOut), pFresh);
    EXPECT_EQ(Lineup_GetPositionFromPlayer(GEvt_HomeTeam, pOut), GEvt_kNullID);
    EXPECT_EQ(Lineup_GetPositionFromPlayer(GEvt_HomeTeam, p0), e1);
    EXPECT_EQ(Lineup_GetPositionFromPlayer(GEvt_HomeTeam, p1), e0);
    EXPECT_EQ(Lineup_GetPlayerFromBattingOrder(GEvt_HomeTeam, aRows[0]), p0) << "slots stay";
}

// A double switch: into the pitcher's own slot it is an ordinary change, done in one step;
// into a fielder's slot the new pitcher bats there and a bench player takes the field in the
// old pitcher's slot.
TEST_F(InGameSubTest, ADoubleSwitch)
{
    Play(0, false);
    Stats_tDBForm* pOldPitcher = Lineup_GetPlayerFromPosition(GEvt_HomeTeam, GEvt_kPitcher);
    const int iPitcherSlot = Lineup_GetBattingOrderFromPlayer(GEvt_HomeTeam, pOldPitcher);
    DMV_DriverGoTo(dmvsym_BullPen_Menu);
    Stats_tDBForm* pNew = ChooseRow(0, 0);
    Answer(3);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_DoubleSwitch1_Menu);
    dialog_RudelyKill(0);
    ChooseRow(0, iPitcherSlot);
    const std::string q = Question();
    EXPECT_EQ(q.rfind("Insert ", 0), 0u) << q;
    EXPECT_NE(q.find(" into slot " + std::to_string(iPitcherSlot + 1) + "?"), std::string::npos)
        << q;
    Answer(1);
    EXPECT_EQ(Lineup_GetPlayerFromPosition(GEvt_HomeTeam, GEvt_kPitcher), pNew);
    EXPECT_EQ(Lineup_GetBattingOrderFromPlayer(GEvt_HomeTeam, pNew), iPitcherSlot);
    EXPECT_EQ(_substitutionInfo.iReplacePosition, 0);
    EXPECT_EQ(AppDir_appdir.GetRequestedMode(), APPDIR_MODE_GAME) << "back to the game";
    EXPECT_EQ(g_nSubs, 1);

    // Into the left fielder's slot, then a bench player for the old pitcher.
    Play(0, false);
    Stats_tDBForm* pPitcher = Lineup_GetPlayerFromPosition(GEvt_HomeTeam, GEvt_kPitcher);
    const int iOldSlot = Lineup_GetBattingOrderFromPlayer(GEvt_HomeTeam, pPitcher);
    Stats_tDBForm* pLF = Lineup_GetPlayerFromPosition(GEvt_HomeTeam, 7);
    const int iLFSlot = Lineup_GetBattingOrderFromPlayer(GEvt_HomeTeam, pLF);
    DMV_DriverGoTo(dmvsym_BullPen_Menu);
    Stats_tDBForm* pReliever = ChooseRow(0, 0);
    Answer(3);
    dialog_RudelyKill(0);
    ChooseRow(0, iLFSlot);
    Answer(1);
    EXPECT_EQ(_substitutionInfo.iReplacePosition, 7);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_DoubleSwitch2_Menu);
    EXPECT_EQ(Question(), "Select a new Left Fielder.");
    dialog_RudelyKill(0);
    Stats_tDBForm* pBench = ChooseRow(1, 0);
    ASSERT_NE(pBench, nullptr);
    Answer(1);
    EXPECT_EQ(Lineup_GetPlayerFromPosition(GEvt_HomeTeam, GEvt_kPitcher), pReliever);
    EXPECT_EQ(Lineup_GetBattingOrderFromPlayer(GEvt_HomeTeam, pReliever), iLFSlot);
    EXPECT_EQ(Lineup_GetPlayerFromPosition(GEvt_HomeTeam, 7), pBench);
    EXPECT_EQ(Lineup_GetBattingOrderFromPlayer(GEvt_HomeTeam, pBench), iOldSlot);
    EXPECT_EQ(Lineup_GetPositionFromPlayer(GEvt_HomeTeam, pLF), GEvt_kNullID);
    EXPECT_EQ(Lineup_GetPositionFromPlayer(GEvt_HomeTeam, pPitcher), GEvt_kNullID);
}

// A pitcher hurt on the mound: the side in the field's bullpen opens with the forced change,
// which back and advance only repeat; the confirmed reliever comes in fully warm with the injury
// pair noted, and the change is no longer pending.
TEST_F(InGameSubTest, AnInjuredPitcherMustBeReplaced)
{
    Play(0, false);
    Stats_tDBForm* pHurt = Lineup_GetPlayerFromPosition(GEvt_HomeTeam, GEvt_kPitcher);
    Player_tPlayer pitcher = {};
    pitcher.pstats = pHurt;
    pitcher.iRole = PLAYER_ROLE_PITCHER;
    InGameSub_ForceSubstitute(&pitcher, nullptr, Sub_kInjurySub, Sub_kNullSide);
    EXPECT_EQ(_forcedSubstitutionInfo.pEjectedPitcher, pHurt);
    EXPECT_EQ(_forcedSubstitutionInfo.pPlayer, nullptr);
    EXPECT_EQ(_substitutionInfo.nCurrentLineUpSide, GEvt_HomeTeam);
    DMV_DriverFrame();
    ASSERT_EQ(DMV_DriverCurrentMenu(), dmvsym_BullPen_Menu);
    EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_ForceSub_Dialog);
    EXPECT_NE(Question().find("is out of the game. You need to replace him."), std::string::npos);
    dialog_RudelyKill(0);
    for (dmvSymbolType b : {dmvsym_advanceButton, dmvsym_BackButton})
    {
        Press(b, 2);
        EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_BullPen_Menu);
        EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_ForceSub_Dialog);
        dialog_RudelyKill(0);
    }
    Stats_tDBForm* pNew = ChooseRow(0, 0);
    EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_PitchSubBullpenFull_Dialog);
    EXPECT_EQ(Question().rfind("Substitute ", 0), 0u) << Question();
    Answer(1);
    EXPECT_EQ(Lineup_GetPlayerFromPosition(GEvt_HomeTeam, GEvt_kPitcher), pNew);
    EXPECT_EQ(Bullpen_GetWarmthRating(pNew->s16GENERAL_ID, GEvt_HomeTeam), 100);
    ASSERT_NE(Lineup_GetTeamInjuries(GEvt_HomeTeam, 0, 1), nullptr) << "the injury pair";
    EXPECT_EQ(Lineup_GetTeamInjuries(GEvt_HomeTeam, 0, 1)->s16GENERAL_ID, pNew->s16GENERAL_ID);
    EXPECT_EQ(Lineup_GetTeamInjuries(GEvt_HomeTeam, 0, 0)->s16GENERAL_ID, pHurt->s16GENERAL_ID);
    EXPECT_EQ(_forcedSubstitutionInfo.pEjectedPitcher, nullptr);

    // After the game nothing is forced.
    Game_game.iState = GAME_STATE_GAMEOVER;
    InGameSub_ForceSubstitute(&pitcher, nullptr, Sub_kInjurySub, Sub_kNullSide);
    EXPECT_EQ(_forcedSubstitutionInfo.pEjectedPitcher, nullptr);
}

// The bench list holds 16 players and its terminator however many the side has; rows outside
// the lists answer nothing.
TEST_F(InGameSubTest, TheBenchListKeepsSixteen)
{
    // Club 5's hitters join club 3 (the visitors) for this game.
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_AllSearchCriteria, 0);
         pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_AllSearchCriteria, 0))
        if ((*pp)->s8GEN_TEAMINX == 5 && (*pp)->s8GEN_POSITION != 1)
            (*pp)->s8GEN_TEAMINX = kAway;
    Play(0, true);
    InGameSub_Init(GEvt_VisitTeam);
    EXPECT_EQ(InGameSub_GetBenchPlayerCnt(), 16);
    EXPECT_NE(InGameSub_GetPlayerFromInx(0, 15), nullptr);
    for (int i : {16, 17, -1, 1000})
        EXPECT_EQ(InGameSub_GetPlayerFromInx(0, i), nullptr) << i;
    for (int i : {9, -1})
    {
        EXPECT_EQ(InGameSub_GetPlayerFromInx(1, i), nullptr) << i;
        EXPECT_EQ(InGameSub_GetPositionFromInx(i), 0) << i;
        EXPECT_EQ(_IGS_SelectPlayer(1, i), _kIGSNone) << i;
    }
    for (int i : {16, 17, -1})
        EXPECT_EQ(_IGS_SelectPlayer(0, i), _kIGSNone) << i;
}

// The bullpen's pitcher panel: stamina, ERA, wins, losses and the rated pitches, at most five,
// each rating within 0..100.
TEST_F(InGameSubTest, ThePitcherPanelShowsAtMostFiveRatedPitches)
{
    Play(0, false);
    Stats_tDBForm* p = Lineup_GetPlayerFromPosition(GEvt_HomeTeam, GEvt_kPitcher);
    for (int i = 0; i < 9; ++i)
    {
        const int r = Sub_PitchRating(p, i);
        EXPECT_GE(r, 0);
        EXPECT_LE(r, 100);
    }
    EXPECT_EQ(Sub_PitchRating(p, 9), 0);
    EXPECT_EQ(Sub_PitchRating(p, -1), 0);
    EXPECT_EQ(Sub_PitchRating(nullptr, 0), 0);
    char acText[512];
    Sub_PitcherPanelText(p, acText, sizeof(acText));
    const std::string t = acText;
    EXPECT_EQ(t.rfind("Stamina ", 0), 0u) << t;
    int nPitches = 0;
    for (const char* pName : {"Fastball", "Slider", "Curveball", "Changeup", "Screwball",
                              "Knuckleball", "Sinker", "Splitter", "Cutter"})
        nPitches += t.find(pName) != std::string::npos ? 1 : 0;
    EXPECT_GE(nPitches, 1);
    EXPECT_LE(nPitches, 5);
    char acSmall[8];
    Sub_PitcherPanelText(p, acSmall, sizeof(acSmall));
    EXPECT_LT(std::strlen(acSmall), sizeof(acSmall));
}

// ---- the depth-chart editor of a season club (club 3, the variant against a right-hander) ----

class DepthChartTest : public SubScreensTest
{
public:
    void SetUp() override
    {
        SubScreensTest::SetUp();
        DMV_DriverSetHandler(Sub_HandleLineupAdj);
    }

    // The page with its lists: slots 0 and 1 on the lineup pages, 0 to 2 on the depth charts.
    static void Page(dmvSymbolType screen, int nSlots)
    {
        DMV_DriverGoTo(screen);
        for (int i = 0; i < nSlots; ++i)
        {
            StDisp_SetScreen(i, screen, 0);
            StDisp_SetTeam(i, kAway);
        }
    }

    static Stats_tDBForm* Starter(int iSlot)
    {
        return Lineup_GetPlayerFromBattingOrder2(kAway, iSlot, Season_IsRightyPitcher(),
                                                 Season_IsDesignatedHitter());
    }

    static _tVariant Var(Stats_tDBForm* p)
    {
        return _Variant(p, Season_IsRightyPitcher(), Season_IsDesignatedHitter());
    }

    // The cursor of the page's active list on the row, and the action button.
    static void Choose(int iSlot, int iRow)
    {
        StDisp_SetRecordNumber(iSlot, 0);
        StDisp_SetRow(iSlot, iRow);
        Press(dmvsym_actionButton, 1);
    }
};

// A player entering an empty row takes the open position he fields best; with none open he is
// the designated hitter where the variant has one, else he has no position.
TEST_F(DepthChartTest, APlayerInAnEmptyRowTakesAnOpenPositionOrTheDesignatedHitter)
{
    for (int iVariant : {1, 3})
    {
        _seasonCBHInfo.iGenUseInx = iVariant;
        Page(dmvsym_Season_Sub1_Menu, 2);
        Stats_tDBForm* pNew = StDisp_GetDisplayRecord(1, 0);
        ASSERT_NE(pNew, nullptr);
        _AssignLineupPosition(pNew, 4);
        EXPECT_EQ(*Var(pNew).pPosition, iVariant == 3 ? 10 : 0) << "variant " << iVariant;
        EXPECT_EQ(*Var(pNew).pSlot, 5);
        EXPECT_EQ(*Var(pNew).pPercent, 100);
        EXPECT_EQ(*Var(pNew).pBackup, -1);
    }
    // The shortstop's place opened: the newcomer fields there (his ability at it at least 0).
    _seasonCBHInfo.iGenUseInx = 1;
    Stats_tDBForm* pSS = nullptr;
    for (int r = 1; r <= 9 && pSS == nullptr; ++r)
        if (Stats_tDBForm* p = Starter(r); p != nullptr && *Var(p).pPosition == 6)
            pSS = p;
    ASSERT_NE(pSS, nullptr);
    *Var(pSS).pPosition = 0;
    Stats_tDBForm* pNew = StDisp_GetDisplayRecord(1, 1);
    ASSERT_NE(pNew, nullptr);
    pNew->s8FIELDING_ABILITY_AT_SS = 0;
    _AssignLineupPosition(pNew, 2);
    EXPECT_EQ(*Var(pNew).pPosition, 6);
}

// A bench player put in for a starter takes his backup and rest, except when he was that backup
// (then none, at 100 percent); the starter who leaves keeps neither.
TEST_F(DepthChartTest, AStartersOwnBackupTakingOverStartsEveryDay)
{
    Page(dmvsym_Season_Sub1_Menu, 2);
    Stats_tDBForm* pStarter = Starter(3);
    Stats_tDBForm* pBackup = StDisp_GetDisplayRecord(1, 0);
    Stats_tDBForm* pOther = StDisp_GetDisplayRecord(1, 1);
    ASSERT_TRUE(pStarter && pBackup && pOther);
    ASSERT_NE(pStarter->s8GEN_POSITION, 1);
    pBackup->s8GEN_TIME_INJURED = pBackup->s8GEN_TIME_LEFT_ON_DL = 0;
    *Var(pStarter).pBackup = pBackup->s16GENERAL_ID;
    *Var(pStarter).pPercent = 80;
    Choose(0, 2);
    Page(dmvsym_Season_Sub2_Menu, 0);
    Choose(1, 0);
    EXPECT_EQ(Starter(3), pBackup);
    EXPECT_EQ(*Var(pBackup).pBackup, -1);
    EXPECT_EQ(*Var(pBackup).pPercent, 100);
    EXPECT_EQ(*Var(pStarter).pBackup, -1);
    EXPECT_EQ(*Var(pStarter).pPercent, 0);

    // Another backup passes on with the rest.
    Stats_tDBForm* pNext = StDisp_GetDisplayRecord(1, 0);
    ASSERT_NE(pNext, nullptr);
    *Var(pBackup).pBackup = pOther->s16GENERAL_ID;
    *Var(pBackup).pPercent = 90;
    Page(dmvsym_Season_Sub1_Menu, 0);
    Choose(0, 2);
    Page(dmvsym_Season_Sub2_Menu, 0);
    StDisp_SetTeam(1, kAway);
    for (int r = 0; r < 20; ++r)
        if (StDisp_GetDisplayRecord(1, r) == pNext)
        {
            Choose(1, r);
            break;
        }
    EXPECT_EQ(Starter(3), pNext);
    EXPECT_EQ(*Var(pNext).pBackup, pOther->s16GENERAL_ID);
    EXPECT_EQ(*Var(pNext).pPercent, 90);
}

// On the backup page a starter given a backup drops from 100 to 99 percent; left lowers his
// share only while he has a backup and never below 50, right raises it to 100 and drops the
// backup there.
TEST_F(DepthChartTest, TheShareOfStartsStaysBetweenFiftyAndAHundred)
{
    Page(dmvsym_Season_Sub4_Menu, 3);
    Stats_tDBForm* pStarter = StDisp_GetDisplayRecord(1, 0);
    Stats_tDBForm* pBench = StDisp_GetDisplayRecord(2, 0);
    ASSERT_TRUE(pStarter && pBench);
    *Var(pStarter).pBackup = -1;
    *Var(pStarter).pPercent = 100;
    StDisp_SetRow(1, 0);
    Press(dmvsym_leftButton, 1);
    EXPECT_EQ(*Var(pStarter).pPercent, 100) << "no backup: no rest";
    Choose(1, 0);
    Page(dmvsym_Season_Sub5_Menu, 0);
    Choose(2, 0);
    EXPECT_EQ(*Var(pStarter).pBackup, pBench->s16GENERAL_ID);
    EXPECT_EQ(*Var(pStarter).pPercent, 99);
    Page(dmvsym_Season_Sub4_Menu, 0);
    StDisp_SetRow(1, 0);
    for (int i = 0; i < 60; ++i)
        Press(dmvsym_leftButton, 1);
    EXPECT_EQ(*Var(pStarter).pPercent, 50);
    for (int i = 0; i < 60; ++i)
        Press(dmvsym_rightButton, 1);
    EXPECT_EQ(*Var(pStarter).pPercent, 100);
    EXPECT_EQ(*Var(pStarter).pBackup, -1);
}
}  // namespace
