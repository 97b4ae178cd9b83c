// The front end's navigation sounds: which message plays which clip under a screen's filter word,
// stepping a number field, the audio options and the in-game volume feedback;
// and on the sample front-end movie, the pads' focus moves, advance and back heard, and nothing
// while a dialog holds the pads.

#include <gtest/gtest.h>

#include "src/core/input/Con.h"
#include "src/movie/DMV.h"
#include "src/movie/DMVRuntime.h"
#include "src/movie/Dialog.h"
#include "src/movie/Shape.h"
#include "src/shell/PreGameAudio.h"
#include "src/shell/PreGameSettings.h"
#include "src/shell/RuleS.h"
#include "src/shell/ShellGame.h"
#include "tests/audio/EffectsProbe.h"
#include "tests/movie/SampleDialogs.h"
#include "tests/movie/SampleMovie.h"

namespace
{

constexpr int kNone = -1;

TEST(MenuSounds, TheFilterWordMutesEachSoundOnItsOwn)
{
    struct Case
    {
        unsigned int uFilter;
        dmvSymbolType action;
        int iClip;  // the clip heard, kNone for silence
    };
    const Case cases[] = {
        {0, dmvsym_menuUp, sfk_menu_move_up_down},
        {0, dmvsym_leftTrigger, sfk_menu_move_up_down},
        {0, dmvsym_rightTrigger, sfk_menu_move_up_down},
        {0, dmvsym_BackButton, sfk_menu_back_all},
        {0, dmvsym_advanceButton, sfk_menu_forward_sub},
        {PREG_AUDIO_kNoHighlightMove, dmvsym_menuUp, kNone},
        {PREG_AUDIO_kNoPageSwitch, dmvsym_rightTrigger, kNone},
        {PREG_AUDIO_kNoBack, dmvsym_BackButton, kNone},
        {PREG_AUDIO_kNoAdvance, dmvsym_advanceButton, kNone},
        // A screen that mutes advance still plays back, page and highlight sounds.
        {PREG_AUDIO_kNoAdvance, dmvsym_BackButton, sfk_menu_back_all},
        {PREG_AUDIO_kNoAdvance, dmvsym_leftTrigger, sfk_menu_move_up_down},
        {PREG_AUDIO_kNoAdvance, dmvsym_menuUp, sfk_menu_move_up_down},
        // Every screen's 35 keeps moves, advance and back; the title's 119 keeps advance alone;
        // the main menu's 39 mutes back.
        {35, dmvsym_menuUp, sfk_menu_move_up_down},
        {35, dmvsym_advanceButton, sfk_menu_forward_sub},
        {35, dmvsym_BackButton, sfk_menu_back_all},
        {35, dmvsym_leftTrigger, kNone},
        {119, dmvsym_menuUp, kNone},
        {119, dmvsym_advanceButton, sfk_menu_forward_sub},
        {119, dmvsym_BackButton, kNone},
        {119, dmvsym_rightTrigger, kNone},
        {39, dmvsym_menuUp, sfk_menu_move_up_down},
        {39, dmvsym_BackButton, kNone},
        // Other bits and other messages carry no sound.
        {0xFFFFFFE0u, dmvsym_menuUp, sfk_menu_move_up_down},
        {0, dmvsym_upButton, kNone},
        {0, dmvsym_actionButton, kNone},
        {0, dmvsym_HelpButton, kNone},
        {0, dmvsym_startOfFrame, kNone},
    };
    for (const Case& c : cases)
    {
        EffectsProbe_Init();
        Preg_FilterSwitchAudio(c.uFilter);
        DMV_CallBackInfo info = {};
        info.action = c.action;
        EXPECT_EQ(Preg_SwitchAudio(&info), nullptr);
        SCOPED_TRACE(testing::Message()
                     << "filter " << c.uFilter << " " << DMV_SymbolName(c.action));
        EXPECT_EQ(EffectsProbe_InUse(), c.iClip == kNone ? 0 : 1);
        if (c.iClip != kNone)
        {
            EXPECT_EQ(EffectsProbe_Playing(c.iClip), 1);
        }
    }
    EXPECT_EQ(Preg_SwitchAudio(nullptr), nullptr);
    Preg_FilterSwitchAudio(0);
}

TEST(MenuSounds, AdjustingAFieldStepsWrapsClampsAndClicksOnAChange)
{
    static const auto odd = [](int v) { return v % 2 != 0 ? 0 : -1; };
    static const auto none = [](int) { return -1; };
    static const auto below5 = [](int v) { return v < 5 ? 0 : -1; };
    struct Case
    {
        int iNumber;
        dmvSymbolType button;
        int iMin, iMax, bWrap;
        int (*iTest)(int);
        int iExpect;
    };
    const Case cases[] = {
        {5, dmvsym_rightButton, 1, 9, 0, nullptr, 6},
        {5, dmvsym_leftButton, 1, 9, 0, nullptr, 4},
        {5, dmvsym_upButton, 1, 9, 0, nullptr, 4},
        {5, dmvsym_leftTrigger, 1, 9, 0, nullptr, 4},
        {5, dmvsym_downButton, 1, 9, 0, nullptr, 6},
        {9, dmvsym_rightButton, 1, 9, 0, nullptr, 9},  // stays at the top, no click
        {1, dmvsym_leftButton, 1, 9, 0, nullptr, 1},
        {9, dmvsym_rightButton, 1, 9, 1, nullptr, 1},  // wraps
        {1, dmvsym_leftButton, 1, 9, 1, nullptr, 9},
        {3, dmvsym_rightButton, 1, 9, 0, odd, 5},  // the even value passed over
        {1, dmvsym_leftButton, 0, 9, 1, odd, 9},
        {7, dmvsym_rightButton, 1, 8, 0, odd, 7},  // 8 refused at the end: the start
        {4, dmvsym_rightButton, 1, 9, 1, below5, 1},
        {4, dmvsym_rightButton, 1, 9, 1, none, 4},  // one whole turn refused
        {4, dmvsym_leftButton, 1, 9, 0, none, 4},
        {50, dmvsym_rightButton, 1, 9, 0, nullptr, 9},  // a start outside is put inside first
        {-7, dmvsym_leftButton, 1, 9, 1, none, 1},
        {3, dmvsym_rightButton, 5, 5, 1, nullptr, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.iNumber << " " << DMV_SymbolName(c.button) << " "
                                        << c.iMin << ".." << c.iMax << " wrap " << c.bWrap);
        EffectsProbe_Init();
        Preg_FilterSwitchAudio(0);
        EXPECT_EQ(Preg_AdjustAField(c.iNumber, c.button, c.iMin, c.iMax, c.bWrap, c.iTest),
                  c.iExpect);
        const int iStart = c.iNumber < c.iMin ? c.iMin : (c.iNumber > c.iMax ? c.iMax : c.iNumber);
        EXPECT_EQ(EffectsProbe_Playing(sfk_darevavado_mov5b), c.iExpect != iStart ? 1 : 0);
    }
    // The click is the filter word's too.
    EffectsProbe_Init();
    Preg_FilterSwitchAudio(PREG_AUDIO_kNoValueClick);
    EXPECT_EQ(Preg_AdjustAField(2, dmvsym_rightButton, 1, 9, 0, nullptr), 3);
    EXPECT_EQ(EffectsProbe_InUse(), 0);
    Preg_FilterSwitchAudio(0);
}

// One message of the audio-options screen; the integer answered, or kNone for no answer.
int _AudioMessage(dmvSymbolType action, dmvSymbolType field = dmvsym_Null)
{
    DMV_CallBackInfo info = {};
    info.action = action;
    info.field = field;
    info.subSectionID = dmvsym_AudioOptions_Menu;
    void* pAnswer = _AudioOptions_CBH(&info);
    return pAnswer != nullptr ? *static_cast<int*>(pAnswer) : kNone;
}

// Moves the list's cursor to a row and steps its value as the options list does, then tells
// the screen.
void _Step(int iRow, int iDelta)
{
    RuleS_ChangeRow(iRow - Rules_GetDataRow());
    RuleS_ChangeChoice(iDelta);
    _AudioMessage(iDelta > 0 ? dmvsym_rightButton : dmvsym_leftButton);
}

TEST(AudioOptions, PresetsCustomVolumesKeptInTheSavedOptionsAndSavedOnlyAfterAChange)
{
    EffectsProbe_Init();
    Preg_ShellGameSettings = _defaultShellOptions;
    Preg_SavedOptions = _defaultShellOptions;
    Game_tOptions& o = Preg_ShellGameSettings.GameOptions;
    Game_tOptions& saved = Preg_SavedOptions.GameOptions;
    // The user's own volumes from an earlier visit, kept while a preset is chosen.
    saved.fAnnouncerVol = 0.2f;
    saved.fGameFXVol = 0.5f;
    o.fCrowdVol = 0.4f;

    // Leaving without a change writes nothing back.
    _AudioMessage(dmvsym_startOfScreen);
    ASSERT_EQ(RuleS_GetScreen(), GAME_OPTIONSRules);
    EXPECT_EQ(CROWD_VOLUMERule.iChoiceValue, 4);
    EXPECT_EQ(_AudioMessage(dmvsym_intDataRequest, dmvsym_Slider_4), 4);
    EXPECT_EQ(_AudioMessage(dmvsym_intDataRequest, dmvsym_Slider_6), 10);
    EXPECT_EQ(_AudioMessage(dmvsym_intDataRequest, dmvsym_Slider_7), kNone);
    EXPECT_EQ(_AudioMessage(dmvsym_advanceButton), -1);
    EXPECT_EQ(_AudioMessage(dmvsym_actionButton), -1);
    _AudioMessage(dmvsym_BackButton);
    EXPECT_FLOAT_EQ(saved.fCrowdVol, 0.8f);
    RuleS_Shutdown();
    EXPECT_EQ(_AudioMessage(dmvsym_intDataRequest, dmvsym_Slider_1), -1) << "no list shown";

    _AudioMessage(dmvsym_startOfScreen);
    // "TV Broadcast": its volumes in the set-up at once.
    _Step(0, 1);
    EXPECT_EQ(o.iPresentation, 1);
    EXPECT_FLOAT_EQ(o.fAnnouncerVol, 0.7f);
    EXPECT_FLOAT_EQ(o.fPAVol, 0.4f);
    // "Custom" brings back the saved volumes.
    _Step(0, 1);
    _Step(0, 1);
    EXPECT_EQ(o.iPresentation, 3);
    EXPECT_EQ(ANNOUNCER_VOLUMERule.iChoiceValue, 2);
    EXPECT_EQ(GAME_FX_VOLUMERule.iChoiceValue, 5);
    EXPECT_FLOAT_EQ(o.fAnnouncerVol, 0.2f);
    // A volume moved while "Custom" is what the saved options keep.
    _Step(4, 1);
    EXPECT_FLOAT_EQ(o.fCrowdVol, 0.9f);
    EXPECT_FLOAT_EQ(saved.fCrowdVol, 0.9f);
    // A volume moved under a preset makes it "Custom".
    _Step(0, 1);  // "Standard"
    EXPECT_EQ(o.iPresentation, 0);
    _Step(2, -1);
    EXPECT_EQ(o.iPresentation, 3);
    EXPECT_FLOAT_EQ(o.fPAVol, 0.6f);
    // The music follows its rule.
    _Step(8, 1);
    EXPECT_EQ(o.iBackgroundMusic, 2);
    // Back saves the changed set-up, the saved sliders untouched.
    saved.iStealing = 77;
    _AudioMessage(dmvsym_BackButton);
    EXPECT_EQ(saved.iPresentation, 3);
    EXPECT_FLOAT_EQ(saved.fPAVol, 0.6f);
    EXPECT_EQ(saved.iBackgroundMusic, 2);
    EXPECT_EQ(saved.iStealing, 77);
    RuleS_Shutdown();
    dialog_RudelyKill(0);
    Preg_ShellGameSettings = _defaultShellOptions;
    Preg_SavedOptions = _defaultShellOptions;
}

TEST(AudioOptions, AVolumesBarGrowsFromItsLeftEnd)
{
    const struct
    {
        float x0;    // the picture's left end in its own space (-50: placed by its middle)
        int iValue;  // the volume's tenths
        float fRight;
    } kCases[] = {
        {0.0f, 5, 150.0f},   {0.0f, 10, 200.0f}, {0.0f, 1, 110.0f},
        {-50.0f, 5, 100.0f}, {-50.0f, 3, 80.0f}, {-50.0f, 10, 150.0f},
    };
    Preg_ShellGameSettings = _defaultShellOptions;
    _AudioMessage(dmvsym_startOfScreen);
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(testing::Message() << "left end " << c.x0 << ", value " << c.iValue);
        // A 100 x 10 picture placed at x 100.
        CFlashShape shape;
        shape.m_ULCornerVector = {c.x0, 0.0f};
        shape.m_LRCornerVector = {c.x0 + 100.0f, 10.0f};
        DMV_structObj obj = {};
        obj.pShape = &shape;
        CFlashPlaceObject place = *DMV_IdentityPlaceObject();
        place.m_matMatrix.aaf[2][0] = 100.0f;
        DMV_SpriteInfo sprite = {0, 0, 0, 0, DMV_kSpriteSignature, &obj, &place};
        Vector2_structVector ul, lr;
        DMV_GetSpriteScreenBounds(&sprite, &ul, &lr);
        const float fLeft = ul.fX;

        CROWD_VOLUMERule.iChoiceValue = int16_t(c.iValue);
        void* slot[1] = {&sprite};
        DMV_CallBackInfo info = {};
        info.action = dmvsym_spriteInfoRequest;
        info.field = dmvsym_Slider_4;
        info.subSectionID = dmvsym_AudioOptions_Menu;
        info.buffer = reinterpret_cast<int*>(slot);
        ASSERT_EQ(_AudioOptions_CBH(&info), &sprite);
        DMV_GetSpriteScreenBounds(&sprite, &ul, &lr);
        EXPECT_NEAR(ul.fX, fLeft, 0.01f);
        EXPECT_NEAR(lr.fX, c.fRight, 0.01f);
    }
    RuleS_Shutdown();
    Preg_ShellGameSettings = _defaultShellOptions;
}

TEST(AudioOptions, InGameVolumesTakeEffectAtOnceWithATestSound)
{
    EffectsProbe_Init();
    Preg_ShellGameSettings = _defaultShellOptions;
    Game_tOptions& o = Preg_ShellGameSettings.GameOptions;
    PreGameSettings_SetFromPresentation();
    RuleS_SetScreen2(HUD_OPTIONSRules, nullptr, 0);
    PRESENTATIONRule.iChoiceValue = 0;
    RuleS_ChangeRow(3 - Rules_GetDataRow());  // music
    ASSERT_EQ(Rules_GetDataRow(), 3);
    MUSIC_VOLUMERule.iChoiceValue = 5;
    Preg_AudioFeedbackFromOptions(nullptr, 0);
    EXPECT_FLOAT_EQ(o.fMusicVol, 5.0f / 11.0f);
    EXPECT_EQ(EffectsProbe_Playing(sfk_darevavado_back), 1) << "the test sound";
    EXPECT_EQ(PRESENTATIONRule.iChoiceValue, 2);
    // The vibration row turned on: no test sound, the sounds playable again.
    RuleS_ChangeRow(7 - Rules_GetDataRow());
    ASSERT_EQ(Rules_GetDataRow(), 7);
    EffectsProbe_Init();  // the row move's own sound gone
    RUMBLE_PACKRule.iChoiceValue = 1;
    Preg_AudioFeedbackFromOptions(nullptr, 0);
    EXPECT_EQ(EffectsProbe_InUse(), 0);
    Preg_FilterSwitchAudio(0);
    DMV_CallBackInfo info = {};
    info.action = dmvsym_BackButton;
    Preg_SwitchAudio(&info);
    EXPECT_EQ(EffectsProbe_Playing(sfk_menu_back_all), 1);
    RuleS_Shutdown();
    Preg_ShellGameSettings = _defaultShellOptions;
}

// The front end's order: the dialogs, then the sounds.
void* _Top(DMV_CallBackInfo* pInfo)
{
    if (void* pAnswer = dialog_CBH(pInfo))
        return pAnswer;
    return Preg_SwitchAudio(pInfo);
}

TEST(MenuSounds, ThePadsAreHeardOnTheMainMenuButNotThroughADialog)
{
    using H = MovieHarness;
    H::Stop();
    DMV_DriverSetHandler(nullptr);
    DMV_Init();
    SampleDialogs_Install();
    EffectsProbe_Init();
    Preg_FilterSwitchAudio(0xFF);
    H::Start(samplemovie::Bytes("ATTRACT"), "ATTRACT", _Top);
    ASSERT_EQ(samplemovie::Show(dmvsym_MainSel_Menu), dmvsym_MainSel_Menu);
    H::Frames(2);
    Preg_FilterSwitchAudio(35);  // as the common handler sets it at every start of a screen
    const dmvSymbolType first = H::Focus();
    auto tap = [](int iButton)
    {
        H::Frame({iButton});
        H::Frames(8);
    };

    tap(CON_BUTTON_LDOWN);
    ASSERT_NE(H::Focus(), first);
    EXPECT_EQ(EffectsProbe_Playing(sfk_menu_move_up_down), 1) << "the focus move";

    // An open dialog takes the pads: its own moves make no menu sound.
    ASSERT_EQ(dialog_Start(dmvsym_MainSel_Menu, dmvsym_dialog_help, nullptr), 1);
    H::Frames(20);
    tap(CON_BUTTON_LDOWN);
    tap(CON_BUTTON_LUP);
    EXPECT_EQ(EffectsProbe_Playing(sfk_menu_move_up_down), 1);
    dialog_RudelyKill(0);
    H::Frames(2);

    tap(CON_BUTTON_RDOWN);
    EXPECT_EQ(EffectsProbe_Playing(sfk_menu_forward_sub), 1) << "advance";
    ASSERT_EQ(samplemovie::Settle(), dmvsym_Season_SetRules_Menu);
    tap(CON_BUTTON_RUP);
    EXPECT_EQ(EffectsProbe_Playing(sfk_menu_back_all), 1) << "back";
    EXPECT_EQ(samplemovie::Settle(), dmvsym_MainSel_Menu);
    H::Stop();
    Preg_FilterSwitchAudio(0);
}

}  // namespace
