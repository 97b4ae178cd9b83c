// The on-screen keyboard through its screen's messages: keys, shift and caps lock, filters,
// capacity, cursor moves, deletion, accepting and backing out; and on the sample front-end movie,
// its screen with the pads.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "src/core/input/Con.h"
#include "src/movie/DMV.h"
#include "src/movie/DMVRuntime.h"
#include "src/movie/Dialog.h"
#include "src/movie/Typewriter.h"
#include "tests/audio/EffectsProbe.h"
#include "tests/movie/KeyboardTyping.h"
#include "tests/movie/SampleDialogs.h"
#include "tests/movie/SampleMovie.h"

namespace
{

using keyboard::Press;
using keyboard::Send;

// The key of an unshifted character.
int K(char c)
{
    int bShifted = 0;
    const int iKey = TW_KeyOfChar(c, &bShifted);
    EXPECT_EQ(bShifted, 0) << c;
    return iKey;
}

std::vector<int> Keys(const char* p)
{
    std::vector<int> keys;
    for (; *p != '\0'; ++p)
        keys.push_back(K(*p));
    return keys;
}

std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The state a button of the playing movie shows (kButtStateFlag_...), -1 without the button.
int ButtonState(dmvSymbolType name)
{
    for (DMV_structScore* s = DMV_CurrentMoviePtr->pScoreHead; s != nullptr; s = s->pNext)
        if ((s->iFlags & DMV_SCORE_BUTTON) != 0 && s->pParentObj != nullptr &&
            s->pParentObj->placeObject.iNameSymb == name)
            return s->iButtonState;
    return -1;
}

int _iValidation = 1;
int _Validation(char*)
{
    return _iValidation;
}

struct Keyboard : testing::Test
{
    char aText[64] = {};

    void SetUp() override
    {
        MovieHarness::Stop();
        DMV_DriverSetHandler(nullptr);
        DMV_Init();
        SampleDialogs_Install();
        EffectsProbe_Init();
        _iValidation = 1;
    }
    void TearDown() override
    {
        if (TW_IsOpen())
            Send(dmvsym_BackButton);
        dialog_RudelyKill(0);
        DMV_DriverSetHandler(nullptr);
        // Shift outlives an entry: start the next test without it.
        char aScratch[4] = "";
        TW_StartTypewriter(0, aScratch, 4, _kGeneral, nullptr, 0);
        Send(dmvsym_startOfScreen);
        Press(TW_kKeyEsc);
        if (TW_IsOpen())
            Send(dmvsym_BackButton);
    }

    // Opens an entry on aText holding pInitial, as its screen starts.
    void Open(const char* pInitial, int iCapacity, int iFilter, int bNewString,
              TW_tValidationFn pfValidation = nullptr)
    {
        std::snprintf(aText, sizeof aText, "%s", pInitial);
        TW_StartTypewriter(0, aText, iCapacity, iFilter, pfValidation, bNewString);
        ASSERT_TRUE(TW_IsOpen());
        Send(dmvsym_startOfScreen);
    }
};

// What keys type: the replace-on-first-key state, shift and caps lock (exactly one of them
// gives the shifted character; shift lasts one key), the filters, blanks, the capacity, tab,
// cursor moves and deletion, and key indexes outside the keyboard.
TEST_F(Keyboard, KeysEditTheStringInPlace)
{
    const int kShift = TW_kKeyShift, kCaps = TW_kKeyCapsLock, kBack = TW_kKeyBack,
              kLeft = TW_kKeyLeft, kRight = TW_kKeyRight, kSpace = TW_kKeySpace;
    struct Case
    {
        const char* pWhat;
        const char* pInitial;
        int iCapacity;
        int iFilter;
        int bNewString;
        std::vector<int> keys;
        const char* pExpected;
    };
    const Case kCases[] = {
        {"a new string is replaced", "Smith", 16, _kGeneral, 1, Keys("a"), "a"},
        {"an edited one is added to", "Smith", 16, _kGeneral, 0, Keys("a"), "Smitha"},
        {"shift lasts one key", "", 16, _kGeneral, 0, std::vector<int>{kShift} + Keys("ab"), "Ab"},
        {"caps lock with shift once", "", 16, _kGeneral, 0,
         std::vector<int>{kCaps} + Keys("a") + std::vector<int>{kShift} + Keys("bc"), "AbC"},
        {"shifted symbols", "", 16, _kGeneral, 0,
         std::vector<int>{kShift, K('2'), kShift, K('/'), kShift, K('['), K(',')}, "@?{,"},
        {"caps lock shifts the symbols too", "", 16, _kGeneral, 0,
         std::vector<int>{kCaps, K('1'), kShift, K('1')}, "!1"},
        {"player names: letters and inner blanks", "", 16, _kPlayerName, 0,
         std::vector<int>{kSpace, K('1'), K('-'), K('a'), kSpace, kShift, K('b'), K(';')}, "a B"},
        {"numbers only", "", 16, _kNumbersOnly, 0,
         Keys("a1") + std::vector<int>{kShift, K('2'), kSpace, K('3')}, "13"},
        {"letters, digits and blanks", "", 16, _kAlphaNumeric, 0,
         Keys("a1-") + std::vector<int>{kShift, K('1'), kSpace, K('z')}, "a1 z"},
        {"screen-name handles take no symbols", "", 16, _kScreenNameHandle, 0, Keys("x9=/"), "x9"},
        {"no blank replaces a new string", "Old", 16, _kGeneral, 1,
         std::vector<int>{kSpace} + Keys("n"), "n"},
        {"capacity 4 takes 3 characters", "", 4, _kGeneral, 0, Keys("abcd"), "abc"},
        {"tab inserts three blanks, unfiltered", "1", 16, _kNumbersOnly, 0,
         std::vector<int>{TW_kKeyTab} + Keys("2"), "1   2"},
        {"typing goes after the cursor", "abc", 16, _kGeneral, 0,
         std::vector<int>{kLeft, kLeft} + Keys("x"), "axbc"},
        {"the cursor stops at the last character", "ab", 16, _kGeneral, 0,
         std::vector<int>{kRight, kRight} + Keys("c"), "abc"},
        {"the cursor can stand before the first", "ab", 16, _kGeneral, 0,
         std::vector<int>{kLeft, kLeft, kLeft} + Keys("c"), "cab"},
        {"back deletes under the cursor, moving left", "abcd", 16, _kGeneral, 0,
         std::vector<int>{kBack, kLeft, kBack, kBack, kBack}, "c"},
        {"back ends the replace state", "Smith", 16, _kGeneral, 1,
         std::vector<int>{kBack} + Keys("y"), "Smity"},
        {"esc, arrows and enter-less keys type nothing", "ab", 16, _kGeneral, 0,
         std::vector<int>{TW_kKeyEsc, TW_kKeyUp, TW_kKeyDown, -1, TW_kKeyCount, 1000}, "ab"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.pWhat);
        Open(c.pInitial, c.iCapacity, c.iFilter, c.bNewString);
        for (int iKey : c.keys)
            Press(iKey);
        EXPECT_STREQ(aText, c.pExpected);
        EXPECT_STREQ(keyboard::Shown(), c.pExpected);
        Send(dmvsym_BackButton);
        ASSERT_FALSE(TW_IsOpen());
    }
}

// The square button and the left trigger delete like the back key; each key clicks, esc does not.
TEST_F(Keyboard, DeleteButtonsAndClicks)
{
    Open("abc", 16, _kGeneral, 1);
    EXPECT_EQ(Send(dmvsym_XButton), DMV_iTempBufferPtr);
    EXPECT_EQ(DMV_iTempBuffer, -1);
    Send(dmvsym_leftTrigger);
    EXPECT_STREQ(aText, "a");
    Press(K('b'));  // the replace state ended with the first delete
    EXPECT_STREQ(aText, "ab");
    Audio_EffectKillAll();
    Press(TW_kKeyEsc);
    EXPECT_EQ(EffectsProbe_InUse(), 0);
    Press(TW_kKeyDown);
    EXPECT_EQ(EffectsProbe_Playing(0), 1);
    Send(dmvsym_rightTrigger);
    EXPECT_EQ(DMV_iTempBuffer, -1);
    EXPECT_STREQ(aText, "ab");
}

// Accepting: an empty or blank string opens the invalid-name dialog whatever the validation
// says and the keyboard stays; a string the validation refuses keeps it open without a dialog;
// one it accepts closes it, kept. Enter accepts like start.
TEST_F(Keyboard, AcceptingAsksTheValidationAfterTheBlankCheck)
{
    struct Case
    {
        const char* pText;
        int iValidation;
        dmvSymbolType key;  // start, advance, or the A button on enter
        bool bDialog;
        bool bClosed;
    };
    const Case kCases[] = {
        {"", 1, dmvsym_SButton, true, false},   {"   ", 1, dmvsym_SButton, true, false},
        {"  ", 0, dmvsym_AButton, true, false}, {"Bo", 0, dmvsym_SButton, false, false},
        {"Bo", 1, dmvsym_SButton, false, true}, {" Bo", 1, dmvsym_advanceButton, false, true},
        {"Bo", 1, dmvsym_AButton, false, true},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(std::string("\"") + c.pText + "\" " + DMV_SymbolName(c.key));
        _iValidation = c.iValidation;
        Open(c.pText, 16, _kGeneral, 0, _Validation);
        if (c.key == dmvsym_AButton)
            Press(TW_kKeyEnter);
        else
            Send(c.key);
        EXPECT_EQ(dialog_getCurrentDialog(), c.bDialog ? dmvsym_Season_Custom_Dialog : dmvsym_Null);
        if (c.bDialog)
        {
            EXPECT_STREQ(dialog_GetText(), "That name is invalid. Please choose a new one.");
        }
        EXPECT_EQ(TW_IsOpen() == 0, c.bClosed);
        EXPECT_STREQ(aText, c.pText);
        dialog_RudelyKill(0);
        if (TW_IsOpen())
            Send(dmvsym_BackButton);
    }
    // Without a validation function any non-empty string passes.
    Open("x", 16, _kGeneral, 0);
    Send(dmvsym_SButton);
    EXPECT_FALSE(TW_IsOpen());
    EXPECT_EQ(TW_BackedOut(), 0);
}

// The keyboard is a screen of its own on the headless driver: it opens over the screen that
// started it, takes pad keys only while open and on its screen, and going back (accepted or
// backed out, which empties the caller's string) returns to that screen with startOfScreen only.
TEST_F(Keyboard, OpensAsAScreenAndGoesBackToItsCaller)
{
    static std::vector<std::string> s_events;
    s_events.clear();
    DMV_DriverSetHandler(
        [](DMV_CallBackInfo* p) -> void*
        {
            if (p->subSectionID == dmvsym_TypeWriter_Menu)
                return TW_TypeWriter_CBH(p);
            if (p->action == dmvsym_firstOfScreen || p->action == dmvsym_startOfScreen ||
                p->action == dmvsym_endOfScreen)
                s_events.push_back(DMV_SymbolName(p->action));
            return nullptr;
        });
    DMV_DriverGoTo(dmvsym_UR_Stats_Menu);
    s_events.clear();
    std::strcpy(aText, "ACE");

    DMV_CallBackInfo back = {
        dmvsym_BackButton, dmvsym_TypeWriter_Menu, dmvsym_TypeWriter_Menu, 0, 0, nullptr, 0};
    EXPECT_EQ(TW_TypeWriter_CBH(&back), nullptr);  // nothing open
    TW_StartTypewriter(0, aText, 16, _kGeneral, nullptr, 0);
    DMV_DriverFrame();
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_TypeWriter_Menu);
    EXPECT_STREQ(DMV_DriverStringRequest(dmvsym_Kybrd_textareaB), "ACE");
    // Numbers for its own field only: a screen's intro asks for its default button with the
    // screen before it, or none, as the field.
    int bAnswered = 0;
    EXPECT_EQ(DMV_DriverIntRequest(dmvsym_TypeWriter_Menu, &bAnswered), TW_kKeyEnter);
    EXPECT_EQ(bAnswered, 1);
    for (dmvSymbolType field : {dmvsym_UR_Stats_Menu, dmvsym_Null})
    {
        DMV_DriverIntRequest(field, &bAnswered);
        EXPECT_EQ(bAnswered, 0);
    }
    // A second start while one is open does nothing.
    char aOther[8] = "x";
    TW_StartTypewriter(0, aOther, 8, _kGeneral, nullptr, 1);
    Press(K('s'));
    EXPECT_STREQ(aText, "ACEs");
    EXPECT_STREQ(aOther, "x");
    // Messages of other screens pass.
    DMV_CallBackInfo other = {
        dmvsym_BackButton, dmvsym_UR_Stats_Menu, dmvsym_UR_Stats_Menu, 0, 0, nullptr, 0};
    EXPECT_EQ(TW_TypeWriter_CBH(&other), nullptr);

    EXPECT_NE(TW_TypeWriter_CBH(&back), nullptr);
    EXPECT_EQ(DMV_iTempBuffer, -1);
    EXPECT_STREQ(aText, "");
    EXPECT_EQ(TW_BackedOut(), 1);
    EXPECT_FALSE(TW_IsOpen());
    DMV_DriverFrame();
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_UR_Stats_Menu);
    EXPECT_EQ(s_events, (std::vector<std::string>{"dmvsym_endOfScreen", "dmvsym_startOfScreen"}));

    std::strcpy(aText, "ACE");
    TW_StartTypewriter(0, aText, 16, _kGeneral, nullptr, 1);
    DMV_DriverFrame();
    EXPECT_TRUE(keyboard::Type("DEUCE"));
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_UR_Stats_Menu);
    EXPECT_STREQ(aText, "DEUCE");
    EXPECT_EQ(TW_BackedOut(), 0);
}

// Bad input: a capacity under 2 or no string opens nothing; a string with no terminator inside
// its capacity ends at its last byte; a long string opens and is edited within its capacity.
TEST_F(Keyboard, BadStartsOpenNothingAndLongStringsStayInTheirBuffer)
{
    char aOne[1] = {'q'};
    TW_StartTypewriter(0, aOne, 1, _kGeneral, nullptr, 0);
    EXPECT_FALSE(TW_IsOpen());
    TW_StartTypewriter(0, nullptr, 16, _kGeneral, nullptr, 0);
    EXPECT_FALSE(TW_IsOpen());

    char aFull[4] = {'a', 'b', 'c', 'd'};
    TW_StartTypewriter(0, aFull, 4, _kGeneral, nullptr, 0);
    ASSERT_TRUE(TW_IsOpen());
    Send(dmvsym_startOfScreen);
    EXPECT_EQ(std::string(aFull, 4), std::string("abc\0", 4));
    Press(K('x'));
    EXPECT_STREQ(aFull, "abc");
    Send(dmvsym_BackButton);

    std::vector<char> big(300, 'm');
    big.back() = '\0';
    TW_StartTypewriter(0, big.data(), int(big.size()), _kGeneral, nullptr, 0);
    ASSERT_TRUE(TW_IsOpen());
    Send(dmvsym_startOfScreen);
    Press(K('z'));  // full: nothing more
    EXPECT_EQ(std::strlen(big.data()), 299u);
    Press(TW_kKeyBack);
    Press(K('z'));
    EXPECT_EQ(big[298], 'z');
    Send(dmvsym_SButton);
    EXPECT_FALSE(TW_IsOpen());
}

// On the sample front-end movie: the keyboard's screen opens with enter focused; the pad moves
// over the keys and cross types; holding the right trigger shifts and shows the shift key down
// (caps lock the same while on); square deletes; start accepts and the movie goes back.
TEST_F(Keyboard, TheSampleMoviesKeyboardIsPlayedWithThePads)
{
    using H = MovieHarness;
    H::Stop();
    DMV_Init();
    H::Start(samplemovie::Bytes("ATTRACT"), "ATTRACT", TW_TypeWriter_CBH);
    Con_acontroller[0].iStatus = CON_STATUS_ATTACHED;
    ASSERT_EQ(samplemovie::Show(dmvsym_MainSel_Menu), dmvsym_MainSel_Menu);
    std::strcpy(aText, "USER0");
    TW_StartTypewriter(0, aText, 12, _kPlayerName, nullptr, 1);
    ASSERT_EQ(samplemovie::Settle(), dmvsym_TypeWriter_Menu);
    H::Frames(2);
    EXPECT_EQ(H::Focus(), TW_KeyButton(TW_kKeyEnter));
    EXPECT_EQ(H::AskText(dmvsym_Kybrd_textareaB), "USER0");

    auto tap = [](int iButton)
    {
        H::Frame({iButton});
        H::Frames(8);
    };
    // Enter is the row's last key: left three times reaches l.
    for (int i = 0; i < 3; ++i)
        tap(CON_BUTTON_LLEFT);
    EXPECT_EQ(H::Focus(), TW_KeyButton(K('l')));
    tap(CON_BUTTON_RDOWN);
    EXPECT_STREQ(aText, "l");
    H::Frame({CON_BUTTON_RTRIG1});
    EXPECT_EQ(ButtonState(TW_KeyButton(TW_kKeyShift)), int(kButtStateFlag_Down));
    H::Frame({CON_BUTTON_RTRIG1, CON_BUTTON_RDOWN});
    H::Frames(8);
    EXPECT_STREQ(aText, "lL");
    EXPECT_EQ(ButtonState(TW_KeyButton(TW_kKeyShift)), int(kButtStateFlag_Up));
    tap(CON_BUTTON_RLEFT);
    EXPECT_STREQ(aText, "l");
    tap(CON_BUTTON_START);
    EXPECT_FALSE(TW_IsOpen());
    EXPECT_EQ(samplemovie::Settle(), dmvsym_MainSel_Menu);
    EXPECT_STREQ(aText, "l");
    H::Stop();
}

}  // namespace
