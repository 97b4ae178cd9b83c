// Pad navigation on a hand-made movie record: buttons placed at chosen positions, pads pressed
// through the controller records, the handler's messages logged.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "src/core/input/Con.h"
#include "src/movie/ActionScript.h"
#include "src/movie/DMVRuntime.h"

namespace
{

struct Msg
{
    dmvSymbolType action, field;
    int item;
};

struct Place
{
    dmvSymbolType name;
    float x, y;
    bool bFocusable = true;
};

struct PadNav : testing::Test
{
    static inline DMV_structMovie movie;
    static inline std::vector<Msg> log;
    static inline int iMenuUpAnswer = 0;
    static inline int iHelpAnswer = -1;
    DMV_structScore aScores[8] = {};
    DMV_structObj aObjs[8] = {};
    int nButtons = 0;

    static void* Handler(DMV_CallBackInfo* p)
    {
        log.push_back({p->action, p->field, p->itemNumb});
        if (p->action == dmvsym_menuUp)
            return DMV_AnswerInt(iMenuUpAnswer);
        if (p->action == dmvsym_HelpButton)
            return DMV_AnswerInt(iHelpAnswer);
        return nullptr;
    }

    void SetUp() override
    {
        DMV_Init();
        std::memset(static_cast<void*>(&movie), 0, sizeof movie);
        movie.callBackHandler = Handler;
        movie.fTimeElapsed = 1.0f / 32.0f;  // exact in binary: repeat times add up exactly
        movie.subSectionLableID = dmvsym_MainSel_Menu;
        DMV_CurrentMoviePtr = &movie;
        DMV_SetDefaultButton(&movie, dmvsym_Null);
        log.clear();
        iMenuUpAnswer = 0;
        iHelpAnswer = -1;
        for (Con_tController& c : Con_acontroller)
            c = Con_tController{};
        Con_acontroller[0].iStatus = CON_STATUS_ATTACHED;
    }
    void TearDown() override
    {
        for (Con_tController& c : Con_acontroller)
            c = Con_tController{};
        DMV_SetDefaultButton(&movie, dmvsym_Null);
        DMV_CurrentMoviePtr = nullptr;
        DMV_Init();
    }

    // A button score at (x, y), appended to the movie's score list.
    DMV_structScore* Add(const Place& p)
    {
        DMV_structScore* s = &aScores[nButtons];
        DMV_structObj* o = &aObjs[nButtons];
        ++nButtons;
        o->placeObject.iNameSymb = p.name;
        Matrix3x3_Build_Identity(&o->placeObject.m_matMatrix);
        o->placeObject.m_matMatrix.aaf[2][0] = p.x;
        o->placeObject.m_matMatrix.aaf[2][1] = p.y;
        o->pChildScore = s;
        s->pParentObj = o;
        s->pNext = nullptr;
        s->iButtonState = s->iButtonNewState = kButtStateFlag_Up;
        s->iFlags = uint16_t(DMV_SCORE_BUTTON | (p.bFocusable ? DMV_SCORE_HITTEST : 0));
        if (movie.pScoreTail != nullptr)
            movie.pScoreTail->pNext = s;
        else
            movie.pScoreHead = s;
        movie.pScoreTail = s;
        return s;
    }

    // One frame with exactly these raw buttons of record r held; a button not held the frame
    // before (or any, with bEdge) is freshly pressed. Then the states asked for are shown, as
    // the movie update does when it reads the buttons' records again.
    void Frame(std::initializer_list<int> held = {}, int r = 0, bool bEdge = false)
    {
        Con_tInputs& in = Con_acontroller[r].inputsNonRemapped;
        for (int b = 0; b < CON_BUTTONS; ++b)
        {
            bool bHeld = false;
            for (int h : held)
                bHeld = bHeld || h == b;
            in.aiButtonEdgeDown[b] = bHeld && (bEdge || in.aiButtonLevel[b] == 0) ? 1 : 0;
            in.aiButtonLevel[b] = bHeld ? 1 : 0;
        }
        DMV_UpdateFlashButtons(&movie);
        for (int i = 0; i < nButtons; ++i)
            aScores[i].iButtonState = aScores[i].iButtonNewState;
    }

    static int Count(dmvSymbolType action)
    {
        int n = 0;
        for (const Msg& m : log)
            n += m.action == action ? 1 : 0;
        return n;
    }
};

int _PadOf(dmvSymbolType dir)
{
    return dir == dmvsym_upButton     ? CON_BUTTON_LUP
           : dir == dmvsym_downButton ? CON_BUTTON_LDOWN
           : dir == dmvsym_leftButton ? CON_BUTTON_LLEFT
                                      : CON_BUTTON_LRIGHT;
}

TEST_F(PadNav, SpatialSearchTakesTheCheapestButtonInTheDirectionAndWrapsVertically)
{
    const std::vector<Place> grid = {{dmvsym_Main_Exhibition_Btn, 100, 100},
                                     {dmvsym_Main_Season_Btn, 300, 100},
                                     {dmvsym_Main_Options_Btn, 100, 300},
                                     {dmvsym_Main_Rosters_Btn, 300, 300}};
    // Twice as far sideways as down: a right candidate, never a down one.
    const std::vector<Place> slant = {{dmvsym_Main_Exhibition_Btn, 100, 100},
                                      {dmvsym_Main_Season_Btn, 300, 200}};
    // Not focusable, so never a candidate though it is the nearest.
    const std::vector<Place> blind = {{dmvsym_Main_Exhibition_Btn, 100, 100},
                                      {dmvsym_Main_Season_Btn, 150, 100, false},
                                      {dmvsym_Main_Options_Btn, 400, 100}};
    struct Case
    {
        const std::vector<Place>* pLayout;
        dmvSymbolType from, dir, to;
    } cases[] = {
        {&grid, dmvsym_Main_Exhibition_Btn, dmvsym_rightButton, dmvsym_Main_Season_Btn},
        {&grid, dmvsym_Main_Exhibition_Btn, dmvsym_leftButton,
         dmvsym_Main_Exhibition_Btn},  // leftmost: stays
        {&grid, dmvsym_Main_Exhibition_Btn, dmvsym_downButton, dmvsym_Main_Options_Btn},
        {&grid, dmvsym_Main_Exhibition_Btn, dmvsym_upButton,
         dmvsym_Main_Options_Btn},  // top row wraps to bottom
        {&grid, dmvsym_Main_Rosters_Btn, dmvsym_downButton,
         dmvsym_Main_Season_Btn},  // bottom wraps to top
        {&grid, dmvsym_Main_Rosters_Btn, dmvsym_leftButton, dmvsym_Main_Options_Btn},
        {&slant, dmvsym_Main_Exhibition_Btn, dmvsym_downButton, dmvsym_Main_Exhibition_Btn},
        {&slant, dmvsym_Main_Exhibition_Btn, dmvsym_rightButton, dmvsym_Main_Season_Btn},
        {&blind, dmvsym_Main_Exhibition_Btn, dmvsym_rightButton, dmvsym_Main_Options_Btn},
    };
    for (const Case& c : cases)
    {
        SetUp();
        nButtons = 0;
        for (int i = 0; i < 8; ++i)
        {
            aScores[i] = DMV_structScore{};
            aObjs[i] = DMV_structObj{};
        }
        for (const Place& p : *c.pLayout)
            Add(p);
        ASSERT_EQ(DMV_SetCurrentButtonByName(&movie, c.from), 1);
        Frame({_PadOf(c.dir)});
        EXPECT_EQ(DMV_GetCurrentButtonName(&movie), c.to)
            << DMV_SymbolName(c.from) << " " << DMV_SymbolName(c.dir);
        TearDown();
    }
}

TEST_F(PadNav, FocusGoesToTheDefaultButtonWhenItAppearsElseToTheTopmost)
{
    Add({dmvsym_Main_Exhibition_Btn, 100, 200});
    Add({dmvsym_Main_Season_Btn, 300, 50, false});  // higher, but cannot take the focus
    Add({dmvsym_Main_Options_Btn, 50, 120});
    Add({dmvsym_Main_Rosters_Btn, 400, 120});  // ties with Button3: the first in the list wins
    DMV_SetDefaultButton(&movie, dmvsym_Main_Load_Btn);
    Frame();
    EXPECT_EQ(DMV_GetCurrentButtonName(&movie), dmvsym_Null);  // waits for Button5
    EXPECT_EQ(DMV_GetDefaultButton(), dmvsym_Main_Load_Btn);
    DMV_structScore* p5 = Add({dmvsym_Main_Load_Btn, 0, 400});
    Frame();
    EXPECT_EQ(DMV_GetCurrentButtonName(&movie), dmvsym_Main_Load_Btn);
    EXPECT_EQ(p5->iButtonNewState, kButtStateFlag_Over);
    EXPECT_EQ(DMV_GetDefaultButton(), dmvsym_Null);

    DMV_ClearSelectedButton(&movie, nullptr);
    EXPECT_EQ(p5->iButtonNewState, kButtStateFlag_Up);
    Frame();
    EXPECT_EQ(DMV_GetCurrentButtonName(&movie), dmvsym_Main_Options_Btn);
}

TEST_F(PadNav, AVetoedFocusMoveKeepsTheFocus)
{
    Add({dmvsym_Main_Exhibition_Btn, 100, 100});
    Add({dmvsym_Main_Season_Btn, 300, 100});
    DMV_SetCurrentButtonByName(&movie, dmvsym_Main_Exhibition_Btn);
    iMenuUpAnswer = -1;
    Frame({CON_BUTTON_LRIGHT});
    EXPECT_EQ(DMV_GetCurrentButtonName(&movie), dmvsym_Main_Exhibition_Btn);
    ASSERT_EQ(Count(dmvsym_menuUp), 1);
    for (const Msg& m : log)
        if (m.action == dmvsym_menuUp)
        {
            EXPECT_EQ(m.field, dmvsym_MainSel_Menu);
            EXPECT_EQ(m.item, dmvsym_Main_Exhibition_Btn);
        }
    iMenuUpAnswer = 0;
    Frame();
    Frame({CON_BUTTON_LRIGHT});
    EXPECT_EQ(DMV_GetCurrentButtonName(&movie), dmvsym_Main_Season_Btn);
}

// Fire times of a button held from t = 0: at once, after 0.5 s, then every 0.1 s.
TEST_F(PadNav, AHeldButtonRepeatsAfterHalfASecondThenEveryTenth)
{
    const float dt = movie.fTimeElapsed;
    std::vector<float> fired;
    for (int i = 0; i < 24; ++i)  // 0.75 s
    {
        log.clear();
        Frame({CON_BUTTON_LDOWN});
        if (Count(dmvsym_downButton) != 0)
            fired.push_back(float(i) * dt);
    }
    const float expected[] = {0.0f, 0.5f, 0.6f, 0.7f};
    ASSERT_EQ(fired.size(), 4u);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_GE(fired[i], expected[i]);
        EXPECT_LT(fired[i], expected[i] + dt);
    }
    // Released, the next press fires at once.
    Frame();
    log.clear();
    Frame({CON_BUTTON_LDOWN});
    EXPECT_EQ(Count(dmvsym_downButton), 1);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().item, 1);  // the pad number
}

TEST_F(PadNav, RivalsAndButtonsHeldIntoAScreenAreLockedOut)
{
    // A diagonal reads as its first direction; the other stays locked while both are held.
    for (int i = 0; i < 40; ++i)
        Frame({CON_BUTTON_LUP, CON_BUTTON_LRIGHT});
    EXPECT_GT(Count(dmvsym_upButton), 0);
    EXPECT_EQ(Count(dmvsym_rightButton), 0);

    // START held across a screen change fires no repeat until it is released.
    Frame();
    log.clear();
    DMV_LockOutButtons(&movie);
    for (int i = 0; i < 64; ++i)
        Frame({CON_BUTTON_START});
    EXPECT_EQ(Count(dmvsym_SButton), 0);
    // Released: the fresh press takes the key-"a" path (nothing is focused), the next frame
    // held fires.
    Frame();
    Frame({CON_BUTTON_START});
    Frame({CON_BUTTON_START});
    EXPECT_EQ(Count(dmvsym_SButton), 1);
}

TEST_F(PadNav, OwnersAndPadNumbers)
{
    for (int r : {1, 2})
        Con_acontroller[r].iStatus = CON_STATUS_ATTACHED;
    Con_acontroller[2].inputsNonRemapped.aiButtonEdgeDown[CON_BUTTON_RUP] = 1;
    struct Case
    {
        int nController, iExpected;
    } cases[] = {{0, 3}, {3, 3}, {2, 0}, {7, 0}, {-1, 0}, {99, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(DMV_GUIButtons(&movie, c.nController, 1, CON_BUTTON_RUP), c.iExpected)
            << c.nController;
    EXPECT_EQ(movie.nControlOwnerInx, 3);  // the press with pad 0 took the movie
    EXPECT_EQ(DMV_GetLastControllerPressed(&movie), 2);

    // A detached owner is dropped at the next query; any pad may then press back.
    Con_acontroller[2].iStatus = 0;
    Con_acontroller[2].inputsNonRemapped.aiButtonEdgeDown[CON_BUTTON_RUP] = 0;
    Con_acontroller[1].inputsNonRemapped.aiButtonEdgeDown[CON_BUTTON_RUP] = 1;
    EXPECT_EQ(DMV_GetControlOwner(&movie), 0);
    EXPECT_EQ(DMV_GetBackButton(&movie), 1);
    EXPECT_EQ(DMV_GetControlOwner(&movie), 2);
}

TEST_F(PadNav, AcceptLatchAndHelp)
{
    DMV_structScore* p1 = Add({dmvsym_Main_Exhibition_Btn, 100, 100});
    Frame();
    ASSERT_EQ(movie.pCurrentButton, p1);
    Frame({CON_BUTTON_RDOWN});
    EXPECT_EQ(p1->iButtonNewState, kButtStateFlag_Down);
    Frame();
    EXPECT_EQ(p1->iButtonNewState, kButtStateFlag_Over);  // released

    // The accept latch presses without a pad.
    movie.bActionButtonLatch = 1;
    Frame();
    EXPECT_EQ(p1->iButtonNewState, kButtStateFlag_Down);
    EXPECT_EQ(movie.bActionButtonLatch, 0);

    // Help asks the handler with the screen's label; a negative answer lets the frame go on.
    log.clear();
    Frame({CON_BUTTON_RRIGHT});
    ASSERT_EQ(Count(dmvsym_HelpButton), 1);
    EXPECT_EQ(log.front().field, dmvsym_MainSel_Menu);
    EXPECT_EQ(Count(dmvsym_YButton), 1);
    iHelpAnswer = 0;
    log.clear();
    Frame({CON_BUTTON_RRIGHT}, 0, true);
    EXPECT_EQ(Count(dmvsym_YButton), 0);

    // Navigation locked: focus only.
    log.clear();
    movie.bMenuNavigationLockout = 1;
    Frame({CON_BUTTON_RRIGHT}, 0, true);
    EXPECT_TRUE(log.empty());
}

TEST_F(PadNav, APoppedHistoryFrameFocusesTheButtonThatLeftIt)
{
    movie.playStack[0] = 7;
    movie.playStack[1] = dmvsym_Main_Season_Btn;
    movie.playStackTop = 2;
    DMV_PopMenuStackFrame(&movie);
    EXPECT_EQ(movie.playStackTop, 0);
    EXPECT_EQ(DMV_GetDefaultButton(), dmvsym_Main_Season_Btn);
    EXPECT_EQ(movie.newSubSectionLabelID, dmvSymbolType(1));
    EXPECT_EQ(Count(dmvsym_popMovie), 0);
    // Popping an empty history asks the handler to leave the movie.
    DMV_PopMenuStackFrame(&movie);
    EXPECT_EQ(movie.playStackTop, 0);
    EXPECT_EQ(Count(dmvsym_popMovie), 1);
}

// A back step needs a screen to go back to and room for one word more in the 32-word history.
TEST_F(PadNav, BackStepsNeedHistoryAndRoom)
{
    struct Case
    {
        int nWords;  // history words, the top one the shown screen's 0
        bool bTaken;
    } cases[] = {{0, false}, {1, false}, {2, true}, {31, true}, {32, false}};
    for (const Case& c : cases)
    {
        SetUp();
        for (int i = 0; i < c.nWords; ++i)
            movie.playStack[i] = i % 2 == 0 ? uint32_t(10 + i) : 0u;
        movie.playStackTop = c.nWords;
        movie.subSectionLableID = dmvsym_MainSel_Menu;
        AGlue_HitBackKey(&movie, nullptr, nullptr);
        EXPECT_EQ(movie.bMenuNavigationLockout, c.bTaken ? 1 : 0) << c.nWords;
        EXPECT_EQ(movie.playStackTop, c.bTaken ? c.nWords + 1 : c.nWords) << c.nWords;
        if (c.bTaken)
        {
            EXPECT_EQ(movie.playStack[c.nWords], uint32_t(dmvsym_PreviousPage));
        }
        TearDown();
    }
}

}  // namespace
