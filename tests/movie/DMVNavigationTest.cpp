#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/core/input/Con.h"
#include "src/movie/ActionScript.h"
#include "src/movie/Dialog.h"
#include "tests/movie/SampleDialogs.h"
#include "tests/movie/MovieHarness.h"
#include "tests/movie/MovieRun.h"
#include "tests/movie/ShapeBytes.h"
#include "tools/mkdisc/movie/MovieCompile.h"

namespace
{

// Three compiled screens: the movie starts on the title, which advances to the main menu.
struct Navigation : MovieRun
{
    void SetUp() override
    {
        MovieRun::SetUp();
        ActionScript_Reset();
        static const MkMovie_tResult s_fix = MkMovie_CompileText(R"(movie NAV
screen Title_Scrn next MainSel_Menu
  button Start_Btn 220 360 200 60
    on press: call AGlue_PushAndGo MainSel_Menu
screen MainSel_Menu
  button Main_Load_Btn 100 100 200 40
    on press: call AGlue_PushAndGo Options_Menu
screen Options_Menu
  button Options_Back_Btn 100 100 200 40
)",
                                                                 "nav.mvs", ".");
        ASSERT_EQ(s_fix.sError, "");
        file = s_fix.bytes;
    }
    void TearDown() override
    {
        MovieRun::TearDown();
        ActionScript_Reset();
    }
    // Starts the movie and runs it into its title's intro (navigation still locked).
    static void StartInIntro()
    {
        static DMV_tMovieSourceData s_source = {"NAV", Handler, 0};
        DMV_StartMovie(&s_source);
        Update(2);
    }
    static std::vector<uint32_t> History()
    {
        const DMV_structMovie* m = DMV_CurrentMoviePtr;
        return {m->playStack, m->playStack + m->playStackTop};
    }
    // Runs frames until the screen shown is `screen` and its hold has unlocked navigation.
    static bool SettleOn(dmvSymbolType screen)
    {
        for (int i = 0; i < 20; ++i)
        {
            if (DMV_GetCurrentMenu() == screen && !DMV_CurrentMoviePtr->bMenuNavigationLockout)
                return true;
            Update();
        }
        return false;
    }
};

}  // namespace

// A marker forced while a screen's intro still runs waits in the latch and is taken at the
// screen's hold; the history then reads back through DMV_GetPrevMenu, and nothing outside it.
TEST_F(Navigation, AMarkerForcedInAnIntroIsLatchedAndTakenAtTheHold)
{
    StartInIntro();
    ASSERT_EQ(DMV_GetCurrentMenu(), dmvsym_Title_Scrn);
    ASSERT_TRUE(DMV_CurrentMoviePtr->bMenuNavigationLockout);
    const std::vector<uint32_t> before = History();
    EXPECT_EQ(DMV_ForceMenuToMarker(nullptr, dmvsym_Options_Menu), 1);
    EXPECT_EQ(DMV_CurrentMoviePtr->iForceMenuSymbLatch, dmvsym_Options_Menu);
    EXPECT_EQ(History(), before) << "nothing moves before the hold";
    ASSERT_TRUE(SettleOn(dmvsym_Options_Menu));
    EXPECT_EQ(DMV_CurrentMoviePtr->iForceMenuSymbLatch, dmvsym_Null);
    struct Case
    {
        int iDepth;
        dmvSymbolType expected;
    };
    for (const Case& c :
         {Case{-2, dmvsym_Options_Menu}, Case{-4, dmvsym_Title_Scrn}, Case{-6, dmvsym_Null},
          Case{0, dmvsym_Null}, Case{2, dmvsym_Null}, Case{-1000, dmvsym_Null}})
        EXPECT_EQ(DMV_GetPrevMenu(c.iDepth), c.expected) << c.iDepth;
    // Back returns to the title, the screen the forced change left.
    EXPECT_EQ(DMV_ForceMenuToMarker(nullptr, dmvsym_PreviousPage), 1);
    EXPECT_TRUE(SettleOn(dmvsym_Title_Scrn));
    EXPECT_EQ(DMV_GetPrevMenu(-4), dmvsym_Null);
}

// On a shown screen: nothing, the screen itself and a screen the movie lacks are refused with 0
// (the last with a line, the movie staying where it is); a screen it has advances at once.
TEST_F(Navigation, ForcedMarkersAreRefusedOrAdvanceAtOnce)
{
    struct Case
    {
        dmvSymbolType marker;
        int iResult;
        bool bLine;
    };
    for (const Case& c :
         {Case{dmvsym_Null, 0, false}, Case{dmvsym_Title_Scrn, 0, false},
          Case{dmvsym_Season_Main_Menu, 0, true}, Case{dmvsym_Options_Menu, 1, false}})
    {
        SCOPED_TRACE(DMV_SymbolName(c.marker));
        StartInIntro();
        ASSERT_TRUE(SettleOn(dmvsym_Title_Scrn));
        const std::vector<uint32_t> before = History();
        testing::internal::CaptureStdout();
        EXPECT_EQ(DMV_ForceMenuToMarker(DMV_CurrentMoviePtr, c.marker), c.iResult);
        const std::string sOut = testing::internal::GetCapturedStdout();
        EXPECT_EQ(sOut.find("no screen") != std::string::npos, c.bLine) << sOut;
        EXPECT_EQ(DMV_CurrentMoviePtr->iForceMenuSymbLatch, dmvsym_Null);
        if (c.iResult == 0)
        {
            EXPECT_EQ(History(), before);
            Update(3);
            EXPECT_EQ(DMV_GetCurrentMenu(), dmvsym_Title_Scrn);
        }
        else
        {
            // {title's intro frame, focused button}, the target.
            ASSERT_EQ(History().size(), 3u);
            EXPECT_EQ(History()[2], uint32_t(c.marker));
            EXPECT_TRUE(SettleOn(c.marker));
        }
        DMV_CloseMovie(nullptr);
    }
}

// Dropping the shown screen's frame without winding back makes the next screen replace it, so
// back skips it; the drop stops at an empty history.
TEST_F(Navigation, APopWithoutWindingLetsTheNextScreenReplaceTheShownOne)
{
    StartInIntro();
    ASSERT_TRUE(SettleOn(dmvsym_Title_Scrn));
    ASSERT_EQ(DMV_ForceMenuToMarker(nullptr, dmvsym_MainSel_Menu), 1);
    ASSERT_TRUE(SettleOn(dmvsym_MainSel_Menu));
    ASSERT_EQ(History().size(), 4u);
    DMV_PopMenuStackFrameNoWind(nullptr);
    ASSERT_EQ(History().size(), 2u);
    ASSERT_EQ(DMV_ForceMenuToMarker(nullptr, dmvsym_Options_Menu), 1);
    ASSERT_TRUE(SettleOn(dmvsym_Options_Menu));
    EXPECT_EQ(DMV_GetPrevMenu(-4), dmvsym_Title_Scrn);
    for (int i = 0; i < 4; ++i)
        DMV_PopMenuStackFrameNoWind(DMV_CurrentMoviePtr);
    EXPECT_TRUE(History().empty());
}

// The owner: 0 and 100 are always taken, a pad only while no pad owns the menus, anything else
// never.
TEST_F(Navigation, ControlOwnerTakesAPadOnlyWhileNoPadOwnsTheMenus)
{
    StartInIntro();
    for (Con_tController& pad : Con_acontroller)
        pad.iStatus = CON_STATUS_ATTACHED;
    struct Case
    {
        int iBefore, iAsked, iAfter;
    };
    for (const Case& c : {Case{0, 2, 2}, Case{100, 3, 3}, Case{2, 3, 2}, Case{2, 0, 0},
                          Case{2, 100, 100}, Case{0, 99, 0}, Case{0, 5, 0}, Case{100, -1, 100}})
    {
        DMV_CurrentMoviePtr->nControlOwnerInx = c.iBefore;
        DMV_SetControlOwner(nullptr, c.iAsked);
        EXPECT_EQ(DMV_CurrentMoviePtr->nControlOwnerInx, c.iAfter)
            << c.iBefore << " asked " << c.iAsked;
    }
    // A detached owner does not hold the menus against another pad.
    DMV_CurrentMoviePtr->nControlOwnerInx = 2;
    Con_acontroller[1].iStatus = 0;
    DMV_SetControlOwner(nullptr, 3);
    EXPECT_EQ(DMV_GetControlOwner(nullptr), 3);
    for (Con_tController& pad : Con_acontroller)
        pad.iStatus = 0;
}

// While a dialog is open, pad keys are answered -1 and reach no screen (the keyboard's part is
// in tests/shell/KeyboardTest.cpp); a question's close key (advance or action, or cross where it
// is set as one) closes it with the selected choice once its panel is out, back asks the
// callback, and a memory-card dialog ignores the close key. Other messages pass, and with
// nothing open every message passes.
TEST(ModalHandlers, PadKeysAreTakenOnlyWhileADialogOrTheKeyboardIsOpen)
{
    SampleDialogs_Install();
    static int s_iAnswer;
    static int s_nBack;
    const dialog_tCallback record =
        [](dmvSymbolType, dmvSymbolType, dialog_Messages m, int iParm, char*)
    {
        if (m == Dialog_kMessage_Exit)
            s_iAnswer = iParm;
        s_nBack += m == Dialog_kMessage_BButtonPress ? 1 : 0;
    };
    struct Case
    {
        dmvSymbolType kind;  // dmvsym_Null: no dialog open
        bool bCrossCloses;   // cross is the dialog's close button
        dmvSymbolType action;
        bool bTaken;
        int iAnswer;  // -1: left open
        int nBack;    // back presses the callback was told of
    };
    const Case cases[] = {
        {dmvsym_dialog_choice, false, dmvsym_advanceButton, true, 0, 0},
        {dmvsym_dialog_choice, false, dmvsym_actionButton, true, 0, 0},
        {dmvsym_dialog_choice, true, dmvsym_AButton, true, 0, 0},
        {dmvsym_dialog_choice, false, dmvsym_BackButton, true, -1, 1},
        {dmvsym_dialog_choice, false, dmvsym_AButton, true, -1, 0},
        {dmvsym_dialog_choice, false, dmvsym_rightThumb, true, -1, 0},
        {dmvsym_dialog_choice, false, dmvsym_menuUp, true, -1, 0},
        {dmvsym_dialog_choice, false, dmvsym_HelpButton, true, -1, 0},
        {dmvsym_dialog_choice, false, dmvsym_intDataRequest, false, -1, 0},
        {dmvsym_dialog_vmu, false, dmvsym_advanceButton, true, -1, 0},
        {dmvsym_Null, false, dmvsym_advanceButton, false, -1, 0},
        {dmvsym_Null, false, dmvsym_XButton, false, -1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(DMV_SymbolName(c.kind)) + " " + DMV_SymbolName(c.action));
        s_iAnswer = -1;
        s_nBack = 0;
        if (c.kind != dmvsym_Null)
        {
            const dmvSymbolType name =
                c.kind == dmvsym_dialog_vmu ? dmvsym_Saving_Dialog : dmvsym_TradeVerify_Dialog;
            ASSERT_EQ(dialog_Start(name, c.kind, record), 1);
            for (int i = 0; i < 60 && !dialog_IsDialogOpen(); ++i)
                dialog_StepFrame();
            ASSERT_TRUE(dialog_IsDialogOpen());
        }
        if (c.bCrossCloses)
            dialog_SetDialogCloseButton(dmvsym_AButton);
        DMV_CallBackInfo info = {c.action, dmvsym_Null, dmvsym_Title_Scrn, 0, 0, nullptr, 0};
        DMV_iTempBuffer = 0;
        void* pAnswer = dialog_CBH(&info);
        EXPECT_EQ(pAnswer != nullptr, c.bTaken);
        EXPECT_EQ(DMV_iTempBuffer, c.bTaken ? -1 : 0);
        for (int i = 0; i < 100 && !dialog_IsDialogClosed(); ++i)
            dialog_StepFrame();
        EXPECT_EQ(s_iAnswer, c.iAnswer);
        EXPECT_EQ(s_nBack, c.nBack);
        EXPECT_EQ((dialog_IsDialogClosed() == 0), c.kind != dmvsym_Null && c.iAnswer < 0);
        dialog_RudelyKill(0);
    }
}

// A button shows the look of its state: up, over while focused, down for the frame cross is
// pressed, then over again; only the looks of the shown state are placed.
TEST_F(Navigation, ButtonsShowTheLookOfTheirState)
{
    const MkMovie_tResult fix = MkMovie_CompileText(R"(movie LOOK
screen Title_Scrn
  button Start_Btn 100 100 200 60 up #ff0000 over #00ff00 down #0000ff
  button Other_Btn 100 300 200 60 up #ff0000 over #00ff00 down #0000ff
)",
                                                    "look.mvs", ".");
    ASSERT_EQ(fix.sError, "");
    MovieHarness::Start(fix.bytes, "LOOK", nullptr);
    MovieHarness::Frames(2);
    ASSERT_EQ(MovieHarness::Settle(), dmvsym_Title_Scrn);
    MovieHarness::Frame();
    const auto start = dmvSymbolType(DMV_StringToSymbol("Start_Btn"));
    const auto other = dmvSymbolType(DMV_StringToSymbol("Other_Btn"));
    // The colour of each button's look (0xRRGGBB), or -1 when it shows none or several.
    auto look = [](dmvSymbolType name)
    {
        for (DMV_structScore* s = DMV_CurrentMoviePtr->pScoreHead; s != nullptr; s = s->pNext)
        {
            if ((s->iFlags & DMV_SCORE_BUTTON) == 0 || s->pParentObj->placeObject.iNameSymb != name)
                continue;
            const DMV_structObj* o = s->pObjHead;
            if (o == nullptr || o->pNext != nullptr || o->pShape == nullptr)
                return -1;
            const std::vector<uint16_t> v = MeshVertices(o->pShape->m_mesh);
            if (v.empty())
                return -1;
            const RwRGBA c = MeshVtx(v[0]).color;
            return c.red << 16 | c.green << 8 | c.blue;
        }
        return -1;
    };
    EXPECT_EQ(MovieHarness::Focus(), start);
    EXPECT_EQ(look(start), 0x00ff00);
    EXPECT_EQ(look(other), 0xff0000);
    // Down for the frame of the press; the next frame releases it (its press script runs).
    MovieHarness::Frame({CON_BUTTON_RDOWN});
    EXPECT_EQ(look(start), 0x0000ff);
    MovieHarness::Frame({CON_BUTTON_RDOWN});
    EXPECT_EQ(look(start), 0x00ff00);
    MovieHarness::Frame();
    MovieHarness::Frame({CON_BUTTON_LDOWN});
    MovieHarness::Frame();
    EXPECT_EQ(MovieHarness::Focus(), other);
    EXPECT_EQ(look(start), 0xff0000);
    EXPECT_EQ(look(other), 0x00ff00);
    MovieHarness::Stop();
}
