// The dialog state machine (opening, panel motion, keys, closing, fall-backs) and the tickers'
// pages, driven through the dialogs' handler on hand-made files.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "src/movie/DMV.h"
#include "src/movie/DMVRuntime.h"
#include "src/movie/Dialog.h"
#include "src/movie/DialogLayout.h"
#include "tests/movie/DialogBytes.h"
#include "tests/movie/SampleDialogs.h"

namespace
{

const std::vector<std::string> _names = {
    "TradeVerify_Dialog", "dialog_choice", "dialog_vmu", "Default_Menu", "dialog_default",
    "MainSel_Menu",       "JustifyCenter", "Load_Menu",  "dialog_help",  "Saving_Dialog"};
constexpr int kVerify = 1, kChoice = 2, kVmu = 3, kDefault = 4, kDefaultType = 5, kMain = 6,
              kLoad = 8, kHelp = 9, kSaving = 10;

struct Message
{
    dialog_Messages msg;
    int iParm;
};
std::vector<Message> _log;
std::vector<int> _effects;

void _Record(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int iParm, char*)
{
    if (msg != Dialog_kMessage_StartOfFrame && msg != Dialog_kMessage_NeedText)
        _log.push_back({msg, iParm});
}

int _Count(dialog_Messages msg)
{
    int n = 0;
    for (const Message& m : _log)
        n += m.msg == msg ? 1 : 0;
    return n;
}

void* _Key(dmvSymbolType key, int iPad = 0)
{
    DMV_CallBackInfo info = {key, dmvsym_Null, dmvsym_MainSel_Menu, 0, iPad, nullptr, 0};
    DMV_iTempBuffer = 0;
    return dialog_CBH(&info);
}

void _Screen(dmvSymbolType screen)
{
    DMV_CallBackInfo info = {dmvsym_startOfScreen, dmvsym_Null, screen, 0, 0, nullptr, 0};
    dialog_CBH(&info);
}

void _Frames(int n)
{
    for (int i = 0; i < n; ++i)
        dialog_StepFrame();
}

// Frames until the dialog is open; answers how many it took.
int _UntilOpen()
{
    int n = 0;
    for (; n < 100 && !dialog_IsDialogOpen(); ++n)
        dialog_StepFrame();
    return n;
}

class DialogMachine : public ::testing::Test
{
protected:
    std::vector<uint8_t> dialogs, tickers;

    void SetUp() override
    {
        _log.clear();
        _effects.clear();
        dialog_SetEffectPlayer([](int iEffect) { _effects.push_back(iEffect); });
        const std::vector<uint8_t> choices = dlg::Dialog(
            kVerify, kChoice,
            {dlg::Align(7), dlg::Cmd('H'), dlg::Text("Trade?"), dlg::Cmd('Z'), dlg::Text("No"),
             dlg::Cmd('Z'), dlg::Text("Yes"), dlg::Cmd('Z'), dlg::Text("Later")});
        const std::vector<uint8_t> saving =
            dlg::Dialog(kSaving, kVmu, {dlg::Cmd('H'), dlg::Text("Saving")});
        const std::vector<uint8_t> fallback =
            dlg::Dialog(kDefault, kDefaultType, {dlg::Cmd('H'), dlg::Text("Default")});
        const std::vector<uint8_t> pages = dlg::Dialog(
            kLoad, kChoice,
            {dlg::Cmd('T'), dlg::Text("Page one"), dlg::Cmd('T'), dlg::Text("Page two")});
        const std::vector<uint8_t> help =
            dlg::Dialog(kMain, kHelp, {dlg::Cmd('H'), dlg::Text("Main help")});
        dialogs = dlg::File(_names, {choices, saving, fallback, pages, help});
        tickers = dlg::File(
            _names,
            {dlg::Ticker(kMain, {{'T', "Main Menu"}, {'A', "Select"}, {'B', std::string(40, 'b')}}),
             dlg::Ticker(kLoad, {{'A', "Load"}})});
        ASSERT_TRUE(dialog_InitFromMemory(dialogs.data(), uint32_t(dialogs.size()), tickers.data(),
                                          uint32_t(tickers.size())));
    }
    void TearDown() override
    {
        dialog_RudelyKill();
        dialog_SetEffectPlayer(nullptr);
        _Screen(dmvsym_Null);
        SampleDialogs_Install();  // other tests of this program open the sample's dialogs
    }
};

TEST_F(DialogMachine, OpensSlidesInAndClosesWithTheSelectedChoice)
{
    ASSERT_EQ(dialog_Start(dmvsym_TradeVerify_Dialog, dmvsym_dialog_choice, _Record), 1);
    EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_TradeVerify_Dialog);
    EXPECT_EQ(_effects, std::vector<int>{DIALOG_kEffectExpand});
    ASSERT_EQ(_log.size(), 1u);
    EXPECT_EQ(_log[0].msg, Dialog_kMessage_Start);
    EXPECT_EQ(dialog_GetState(), 0);
    EXPECT_FALSE(dialog_IsDialogOpen());
    EXPECT_FALSE(dialog_IsDialogClosed());

    // Laid out at the first frame: header and three choices are four rows.
    dialog_StepFrame();
    EXPECT_EQ(dialog_GetChoiceCount(), 3);
    EXPECT_FLOAT_EQ(dialog_GetPanelHeight(), 25.0f * 4 + 25.0f);
    // The panel's offsets follow the opening steps until it is in.
    float o = 0.0f;
    std::vector<float> offsets = {dialog_GetPanelOffset()};
    while (!dialog_IsDialogOpen() && offsets.size() < 50)
    {
        dialog_StepFrame();
        offsets.push_back(dialog_GetPanelOffset());
    }
    for (size_t i = 0; i + 1 < offsets.size(); ++i)
    {
        o = std::min(dialog_PanelStep(offsets[i], 125.0f, 125.0f), 125.0f);
        EXPECT_FLOAT_EQ(offsets[i + 1], o) << i;
    }
    EXPECT_FLOAT_EQ(dialog_GetPanelOffset(), 125.0f);
    EXPECT_EQ(_Count(Dialog_kMessage_AmOpen), 0);
    _Frames(3);
    EXPECT_EQ(_Count(Dialog_kMessage_AmOpen), 1) << "on the second drawing once open, once";

    // Up at the first choice stays, silently; down stops at the last.
    struct Step
    {
        dmvSymbolType key;
        int iChoice;
        bool bSound;
    };
    const Step steps[] = {{dmvsym_upButton, 0, false},  {dmvsym_downButton, 1, true},
                          {dmvsym_downButton, 2, true}, {dmvsym_downButton, 2, false},
                          {dmvsym_upButton, 1, true},   {dmvsym_downButton, 2, true}};
    for (const Step& s : steps)
    {
        _effects.clear();
        EXPECT_EQ(_Key(s.key), DMV_iTempBufferPtr);
        EXPECT_EQ(DMV_iTempBuffer, -1);
        dialog_StepFrame();
        EXPECT_EQ(dialog_GetSelectedChoice(), s.iChoice);
        EXPECT_EQ(_effects, s.bSound ? std::vector<int>{DIALOG_kEffectMove} : std::vector<int>{});
    }

    // The close key: the collapse sound, the panel slides out, Exit two frames after it is out.
    _effects.clear();
    _Key(dmvsym_advanceButton);
    dialog_StepFrame();
    EXPECT_EQ(_effects, std::vector<int>{DIALOG_kEffectCollapse});
    EXPECT_EQ(dialog_GetState(), 3);
    int nFrames = 0;
    while (_Count(Dialog_kMessage_Exit) == 0 && nFrames < 100)
    {
        EXPECT_LE(dialog_GetPanelOffset(), 125.0f);
        dialog_StepFrame();
        ++nFrames;
    }
    ASSERT_EQ(_Count(Dialog_kMessage_Exit), 1);
    EXPECT_EQ(_log.back().iParm, 2);
    EXPECT_EQ(dialog_GetState(), 4);
    EXPECT_FLOAT_EQ(dialog_GetPanelOffset(), 0.0f);
    EXPECT_FALSE(dialog_IsDialogClosed()) << "current for one more frame";
    dialog_StepFrame();
    EXPECT_TRUE(dialog_IsDialogClosed());
    EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_Null);
    _Frames(3);
    EXPECT_EQ(_Count(Dialog_kMessage_Exit), 1);
}

// A pad that does not own the dialog is swallowed; a memory-card dialog ignores the close key
// and closes only by code; a help dialog closes on the help key.
TEST_F(DialogMachine, OwnersAndDialogTypesDecideWhichKeysAct)
{
    ASSERT_EQ(dialog_StartOwner(dmvsym_TradeVerify_Dialog, dmvsym_dialog_choice, _Record, 2), 1);
    _UntilOpen();
    for (dmvSymbolType key : {dmvsym_downButton, dmvsym_advanceButton, dmvsym_BackButton})
    {
        EXPECT_EQ(_Key(key, 1), DMV_iTempBufferPtr);
        EXPECT_EQ(DMV_iTempBuffer, -1);
        _Frames(2);
    }
    EXPECT_EQ(dialog_GetSelectedChoice(), 0);
    EXPECT_TRUE(dialog_IsDialogOpen());
    EXPECT_EQ(_Count(Dialog_kMessage_BButtonPress), 0);
    _Key(dmvsym_BackButton, 2);
    dialog_StepFrame();
    EXPECT_EQ(_Count(Dialog_kMessage_BButtonPress), 1);
    _Key(dmvsym_downButton, 2);
    dialog_StepFrame();
    EXPECT_EQ(dialog_GetSelectedChoice(), 1);

    _log.clear();
    ASSERT_EQ(dialog_Start(dmvsym_Saving_Dialog, dmvsym_dialog_vmu, _Record), 1);
    _UntilOpen();
    _Key(dmvsym_advanceButton);
    _Frames(60);
    EXPECT_TRUE(dialog_IsDialogOpen());
    dialog_Kill();
    _Frames(60);
    EXPECT_TRUE(dialog_IsDialogClosed());
    EXPECT_EQ(_Count(Dialog_kMessage_Exit), 1);

    // A help dialog: the accept keys are not its close key, the help key is.
    ASSERT_EQ(dialog_Start(dmvsym_MainSel_Menu, dmvsym_dialog_help, _Record), 1);
    EXPECT_TRUE(dialog_IsCloseButton(dmvsym_HelpButton));
    EXPECT_FALSE(dialog_IsCloseButton(dmvsym_advanceButton));
    _UntilOpen();
    _Key(dmvsym_advanceButton);
    _Frames(60);
    EXPECT_TRUE(dialog_IsDialogOpen());
    _Key(dmvsym_HelpButton);
    _Frames(60);
    EXPECT_TRUE(dialog_IsDialogClosed());
}

TEST_F(DialogMachine, UnknownNamesAndTypesFallBackAndAMissingRecordOpensNothing)
{
    struct Case
    {
        dmvSymbolType name, type;
        int iOpened;
        const char* pText;  // the record shown
    };
    const Case cases[] = {
        {dmvsym_TradeVerify_Dialog, dmvsym_dialog_choice, 1, "Trade?"},
        {dmvsym_SaveChoice_Dialog, dmvsym_dialog_net, 1, "Default"},  // neither named
        {dmvsym_TradeVerify_Dialog, dmvsym_dialog_vmu, 0, ""},        // no such pair
        {dmvsym_SaveChoice_Dialog, dmvsym_dialog_choice, 0, ""},      // Default_Menu has no choice
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(DMV_SymbolName(c.name));
        dialog_RudelyKill();
        EXPECT_EQ(dialog_Start(c.name, c.type, _Record), c.iOpened);
        EXPECT_EQ(dialog_getCurrentDialog(), c.iOpened ? c.name : dmvsym_Null);
        EXPECT_STREQ(dialog_GetText(), c.pText);
    }
    // Killing nothing, twice, or after a rude kill does nothing.
    dialog_RudelyKill();
    dialog_Kill();
    _Frames(10);
    EXPECT_TRUE(dialog_IsDialogClosed());
}

// A page every 120 x rows frames, wrapping at the page count.
TEST_F(DialogMachine, CyclePagesTurnAfterTheirFrames)
{
    ASSERT_EQ(dialog_Start(dmvsym_Load_Menu, dmvsym_dialog_choice, _Record), 1);
    dialog_StepFrame();
    std::vector<int> turns;
    int iPage = dialog_GetCyclePage();
    for (int f = 2; f <= 400; ++f)
    {
        dialog_StepFrame();
        if (dialog_GetCyclePage() != iPage)
        {
            iPage = dialog_GetCyclePage();
            turns.push_back(f);
        }
    }
    ASSERT_EQ(turns.size(), 3u);
    EXPECT_EQ(turns[1] - turns[0], 121);
    EXPECT_EQ(turns[2] - turns[1], 121);
    EXPECT_EQ(iPage, 1);
}

TEST_F(DialogMachine, TickersAlternateTitleAndHintsAndPauseUnderADialog)
{
    DMV_CallBackInfo request = {dmvsym_spriteInfoRequest,
                                dmvsym_Ticker_Background_Pix,
                                dmvsym_MainSel_Menu,
                                0,
                                0,
                                nullptr,
                                0};
    auto frame = [&]
    {
        dialog_StepFrame();
        EXPECT_EQ(dialog_CBH(&request), nullptr);
    };
    _Screen(dmvsym_Title_Scrn);
    EXPECT_EQ(ticker_GetCurrent(), nullptr) << "a screen without a ticker";
    _Screen(dmvsym_MainSel_Menu);
    ASSERT_NE(ticker_GetCurrent(), nullptr);
    // Hints first, the title between them (no movie is playing: without a font both hints
    // share a page).
    std::vector<int> pages = {ticker_GetPage()};
    for (int f = 0; f < 241 * 4; ++f)
    {
        frame();
        if (ticker_GetPage() != pages.back())
        {
            pages.push_back(ticker_GetPage());
            EXPECT_EQ(ticker_GetAge(), 0);
            EXPECT_EQ(ticker_GetAlpha(), 0);
        }
    }
    EXPECT_EQ(pages, (std::vector<int>{1, -1, 1, -1, 1}));
    // Under a dialog its clock restarts every frame: no page change.
    ASSERT_EQ(dialog_Start(dmvsym_TradeVerify_Dialog, dmvsym_dialog_choice, nullptr), 1);
    for (int f = 0; f < 300; ++f)
        frame();
    EXPECT_EQ(ticker_GetPage(), 1);
    dialog_RudelyKill();
    // Hints without a title: every page is a hint page.
    _Screen(dmvsym_Load_Menu);
    for (int f = 0; f < 241 * 2; ++f)
    {
        frame();
        EXPECT_EQ(ticker_GetPage(), 0);
    }
}

// The panel's film loop, asked every frame, moves the panel; the unseen step then stays out.
TEST_F(DialogMachine, ThePanelLoopIsMovedByTheOffset)
{
    ASSERT_EQ(dialog_Start(dmvsym_TradeVerify_Dialog, dmvsym_dialog_choice, _Record), 1);
    CFlashPlaceObject placed = {};
    placed.m_matMatrix.aaf[2][1] = 480.0f;
    DMV_FilmLoopInfo loop = {0, 0, DMV_kFilmLoopDrawSignature, nullptr, &placed};
    void* slot[1] = {&loop};
    DMV_CallBackInfo request = {dmvsym_filmLoopInfoRequest,
                                dmvsym_helpmenu,
                                dmvsym_MainSel_Menu,
                                0,
                                0,
                                reinterpret_cast<int*>(slot),
                                0};
    dialog_StepFrame();  // laid out and moved unseen
    float o = dialog_GetPanelOffset();
    for (int f = 0; f < 10; ++f)
    {
        placed.m_matMatrix.aaf[2][1] = 480.0f;
        EXPECT_EQ(dialog_CBH(&request), &loop);
        o = o < 125.0f ? std::min(dialog_PanelStep(o, 125.0f, 125.0f), 125.0f) : o;  // open: stays
        EXPECT_FLOAT_EQ(placed.m_matMatrix.aaf[2][1], 480.0f - o) << f;
        dialog_StepFrame();
        EXPECT_FLOAT_EQ(dialog_GetPanelOffset(), o) << "one step a frame";
    }
    EXPECT_TRUE(dialog_IsDialogOpen());
}

}  // namespace
