#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/movie/ActionScript.h"
#include "tests/movie/MovieRun.h"
#include "tests/movie/ScriptBytes.h"
#include "tools/mkdisc/movie/MovieCompile.h"

namespace
{

struct ScriptMovie : MovieRun
{
    void SetUp() override
    {
        MovieRun::SetUp();
        ActionScript_Reset();
    }
    void TearDown() override
    {
        MovieRun::TearDown();
        ActionScript_Reset();
    }
    // The timeline shown by the first object named sName.
    static DMV_structScore* Clip(const char* sName)
    {
        DMV_structObj* pObj = DMV_FindObjectByName(dmvSymbolType(DMV_StringToSymbol(sName)));
        return pObj != nullptr ? pObj->pChildScore : nullptr;
    }
    // Runs actions (the closing 0 added) for pScore from a record of exactly their bytes.
    static void Run(std::vector<uint8_t> actions, DMV_structScore* pScore)
    {
        actions.push_back(0);
        static std::vector<uint8_t> s_script;
        s_script = actions;
        CInputScript r;
        r.SetFileBounds(s_script.data(), s_script.size());
        ActionScript_GetInstance()->ParseActionScript(&r, pScore);
    }
};

// A main timeline of two frames showing a six-frame clip "Clip_A" (character 1) whose frame 3
// is marked "Lbl"; sClipScript is the clip's first frame's script.
std::vector<uint8_t> ClipMovie(const std::vector<uint8_t>& clipScript = {})
{
    std::vector<std::vector<uint8_t>> clip = {MvSprite(1, 6)};
    if (!clipScript.empty())
        clip.push_back(MvDoAction(clipScript));
    for (int i = 0; i < 6; ++i)
        clip.push_back(MvShow());
    clip.push_back(MvEnd());
    return MovieFile(
        "M", {{3, 2, 1}}, {"Clip_A", "Lbl"},
        {MvJoin({MvSprite(0, 2), MvPlace(1, 1, "Clip_A"), MvShow(), MvShow(), MvEnd()}),
         MvJoin(clip)});
}

}  // namespace

// Frame jumps from scripts: by number (GotoFrame adds 1 and keeps the play state), by marker
// name or symbol, with a bias; a missing marker is frame 0; all clamped to the length.
TEST_F(ScriptMovie, JumpsGoByNumberOrMarkerClampedToTheTimeline)
{
    file = ClipMovie();
    Start("M");
    DMV_structScore* pClip = Clip("Clip_A");
    ASSERT_NE(pClip, nullptr);
    const dmvSymbolType lbl = dmvSymbolType(DMV_StringToSymbol("Lbl"));
    ASSERT_GE(lbl, dmvSymTableLength);
    const struct
    {
        const char* pWhat;
        bool bPlaying;
        std::vector<uint8_t> actions;
        int iNext;
        bool bPlayingAfter;
    } kCases[] = {
        {"GotoFrame 4 on a playing clip plays on at 5", true, ScGotoFrame(4), 5, true},
        {"GotoFrame 1 on a stopped clip stays stopped at 2", false, ScGotoFrame(1), 2, false},
        {"GotoFrame2 to a label with the play bit plays a stopped clip", false,
         MvJoin({ScPush({SvStr("Lbl")}), ScGotoFrame2(true)}), 3, true},
        {"GotoFrame2 without the play bit stops it", true,
         MvJoin({ScPush({SvStr("Lbl")}), ScGotoFrame2(false, 2)}), 5, false},
        {"a missing marker is frame 0 plus the bias", true,
         MvJoin({ScPush({SvStr("Nowhere_At_All")}), ScGotoFrame2(true, 2)}), 2, true},
        {"a missing marker's bias is clamped", true,
         MvJoin({ScPush({SvStr("Nowhere_At_All")}), ScGotoFrame2(true, 40)}), 6, true},
        {"a number past the end is clamped", true,
         MvJoin({ScPush({SvInt(90)}), ScGotoFrame2(true)}), 6, true},
        {"a negative number is frame 0", true, MvJoin({ScPush({SvInt(-9)}), ScGotoFrame2(true)}), 0,
         true},
        {"a double is its whole frame", true,
         MvJoin({ScPush({SvDouble(4.75)}), ScGotoFrame2(true)}), 4, true},
        {"GotoFrame past the end is clamped", true, ScGotoFrame(500), 6, true},
    };
    for (const auto& c : kCases)
    {
        pClip->iFlags = c.bPlaying ? uint16_t(pClip->iFlags | DMV_SCORE_PLAYING)
                                   : uint16_t(pClip->iFlags & ~DMV_SCORE_PLAYING);
        Run(c.actions, pClip);
        EXPECT_EQ(pClip->nextFrame, c.iNext) << c.pWhat;
        EXPECT_EQ((pClip->iFlags & DMV_SCORE_PLAYING) != 0, c.bPlayingAfter) << c.pWhat;
        EXPECT_NE(pClip->iFlags & DMV_SCORE_JUMPPENDING, 0) << c.pWhat;
    }
    // A symbol value names the marker as its string does.
    ActionScript_GetInstance()->GoToExpression(CActionData::FromSymbol(lbl), pClip, 1, 1);
    EXPECT_EQ(pClip->nextFrame, 4);
}

// A script's jump is caught up within the update that ran it; frames skipped on the way run no
// scripts.
TEST_F(ScriptMovie, DoActionJumpsWithinTheUpdateAndSkippedFramesRunNoScripts)
{
    const std::vector<uint8_t> setTitle = ScPush({SvStr("Title_Scrn"), SvInt(1)});
    const std::vector<uint8_t> setMain = ScPush({SvStr("MainSel_Menu"), SvInt(1)});
    file = MovieFile("M", {}, {},
                     {MvJoin({MvSprite(0, 8), MvDoAction(ScGotoFrame(4)), MvShow(),
                              MvDoAction(MvJoin({setTitle, {0x1D}})), MvShow(), MvShow(), MvShow(),
                              MvDoAction(MvJoin({setMain, {0x1D}})), MvShow(), MvShow(), MvShow(),
                              MvShow(), MvEnd()})});
    Start("M");
    ASSERT_NE(Main(), nullptr);
    EXPECT_EQ(Main()->currentFrame, 5);
    EXPECT_EQ(Main()->nextFrame, 6);
    EXPECT_NE(Main()->iFlags & DMV_SCORE_PLAYING, 0);
    const CVariableTable& g = ActionScript_GetInstance()->theVariableTab;
    EXPECT_EQ(g.Get(dmvsym_Title_Scrn).iType, _kNull_stackData);
    EXPECT_TRUE(g.Get(dmvsym_MainSel_Menu) == CActionData::FromInt(1));
    // The frame parser drops the value the script left.
    EXPECT_EQ(ActionScript_GetInstance()->pActionStack->iStackHeight, 0);
}

TEST_F(ScriptMovie, MenuHoldDeclaredWithoutParametersStopsTheMainTimeline)
{
    file = MovieFile("M", {}, {},
                     {MvJoin({MvSprite(0, 4),
                              MvDoAction(MvJoin({ScDeclare("AGlue_MenuHold", {}),
                                                 ScCall("AGlue_MenuHold", {SvInt(7)})})),
                              MvShow(), MvShow(), MvShow(), MvShow(), MvEnd()})});
    Start("M", 3);
    ASSERT_NE(Main(), nullptr);
    EXPECT_EQ(Main()->currentFrame, 1);
    EXPECT_EQ(Main()->iFlags & DMV_SCORE_PLAYING, 0);
    EXPECT_EQ(DMV_CurrentMoviePtr->bMenuNavigationLockout, 0);
}

// `this` is the object showing the running timeline, `_parent` the one showing its parent;
// anything else is null.
TEST_F(ScriptMovie, ThisAndParentNameTheObjectsShowingTheTimelines)
{
    auto set = [](const char* pVar, const char* pName) {
        return MvJoin({ScPush({SvStr(pVar), SvStr(pName)}), {0x1C, 0x1D}});
    };
    const std::vector<uint8_t> inner = MvJoin(
        {set("Title_Scrn", "this"), set("MainSel_Menu", "_parent"), set("Options_Menu", "_root")});
    file =
        MovieFile("M", {}, {"Outer_A", "Inner_B"},
                  {MvJoin({MvSprite(0, 2), MvPlace(1, 1, "Outer_A"), MvShow(), MvShow(), MvEnd()}),
                   MvJoin({MvSprite(1, 1), MvPlace(1, 2, "Inner_B"), MvShow(), MvEnd()}),
                   MvJoin({MvSprite(2, 1), MvDoAction(inner), MvShow(), MvEnd()})});
    Start("M");
    const CVariableTable& g = ActionScript_GetInstance()->theVariableTab;
    const DMV_structObj* pThis = g.Get(dmvsym_Title_Scrn).AsObject();
    const DMV_structObj* pParent = g.Get(dmvsym_MainSel_Menu).AsObject();
    ASSERT_NE(pThis, nullptr);
    ASSERT_NE(pParent, nullptr);
    EXPECT_EQ(pThis->placeObject.iNameSymb, DMV_StringToSymbol("Inner_B"));
    EXPECT_EQ(pParent->placeObject.iNameSymb, DMV_StringToSymbol("Outer_A"));
    EXPECT_TRUE(g.Get(dmvsym_Options_Menu) == CActionData::FromPointer(0));
    // A reference to a freed object names nothing.
    const CActionData ref = g.Get(dmvsym_Title_Scrn);
    DMV_CloseMovie(nullptr);
    EXPECT_EQ(ref.AsObject(), nullptr);
}

// The clip glue, called from the clip's own first frame with `this`: frames by the handler's
// answer (clamped, negative hides), film loops and pictures stop; a null or non-object argument
// does nothing.
TEST_F(ScriptMovie, ClipGlueActsOnTheClipItsArgumentNames)
{
    auto call = [](const char* pGlue, const std::vector<uint8_t>& arg)
    {
        return MvJoin(
            {ScDeclare(pGlue, {"movieClipObject"}), arg, ScPush({SvInt(1), SvStr(pGlue)}), {0x3D}});
    };
    const std::vector<uint8_t> thisArg = MvJoin({ScPush({SvStr("this")}), {0x1C}});
    const std::vector<uint8_t> intArg = ScPush({SvInt(3)});
    const std::vector<uint8_t> nullArg = MvJoin({ScPush({SvStr("_root")}), {0x1C}});
    const struct
    {
        const char* pGlue;
        std::vector<uint8_t> arg;
        int iAnswer;  // to the clip's number question
        int iFrame;   // the clip's frame after the update
        uint16_t flags;
        uint16_t flagsClear;
    } kCases[] = {
        {"AGlue_SetFrameBasedOnTargetPlatform", thisArg, 0, 3, 0,
         DMV_SCORE_PLAYING | DMV_SCORE_HIDDEN},
        {"AGlue_SetFrameNumberForObject", thisArg, 1, 2, 0, DMV_SCORE_PLAYING | DMV_SCORE_HIDDEN},
        {"AGlue_SetFrameNumberForObject", thisArg, 50, 6, 0, DMV_SCORE_PLAYING},
        {"AGlue_SetFrameNumberForObject", thisArg, -1, 1, DMV_SCORE_HIDDEN, 0},
        {"AGlue_EnableMovieClipRTC", thisArg, 0, 1, DMV_SCORE_FILMLOOP, DMV_SCORE_PLAYING},
        {"AGlue_EnableShapeRTC", thisArg, 0, 1, DMV_SCORE_SPRITEPIC, DMV_SCORE_PLAYING},
        {"AGlue_HideMovieClip", thisArg, 0, 1, DMV_SCORE_PLAYING, DMV_SCORE_HIDDEN},
        {"AGlue_SetFrameNumberForObject", intArg, 1, 1, DMV_SCORE_PLAYING, DMV_SCORE_HIDDEN},
        {"AGlue_EnableMovieClipRTC", nullArg, 0, 1, DMV_SCORE_PLAYING, DMV_SCORE_FILMLOOP},
        {"AGlue_SetFrameBasedOnTargetPlatform", {}, 0, 1, DMV_SCORE_PLAYING, 0},
    };
    for (const auto& c : kCases)
    {
        const int iAnswer = c.iAnswer;
        answer = [iAnswer](DMV_CallBackInfo* p) -> void*
        {
            if (p->action == dmvsym_platformIDRequest)
                return DMV_AnswerInt(2);
            if (p->action == dmvsym_intDataRequest)
                return DMV_AnswerInt(iAnswer);
            return nullptr;
        };
        file = ClipMovie(call(c.pGlue, c.arg));
        log.clear();
        Start("M");
        const DMV_structScore* pClip = Clip("Clip_A");
        ASSERT_NE(pClip, nullptr) << c.pGlue;
        EXPECT_EQ(pClip->currentFrame, c.iFrame) << c.pGlue << " " << c.iAnswer;
        EXPECT_EQ(pClip->iFlags & c.flags, c.flags) << c.pGlue << " " << c.iAnswer;
        EXPECT_EQ(pClip->iFlags & c.flagsClear, 0) << c.pGlue << " " << c.iAnswer;
        if (std::string(c.pGlue) == "AGlue_SetFrameNumberForObject" && c.arg == thisArg)
        {
            // Asked by the clip's instance name and its frame - 1.
            bool bAsked = false;
            for (const MovieMsg& m : log)
                bAsked |= m.action == dmvsym_intDataRequest &&
                          m.field == DMV_StringToSymbol("Clip_A") && m.itemNumb == 0;
            EXPECT_TRUE(bAsked);
        }
        DMV_CloseMovie(nullptr);
    }
}

TEST_F(ScriptMovie, StartMovieJumpsToTheHandlersMarkerAndPlays)
{
    const std::vector<uint8_t> start =
        MvJoin({ScDeclare("AGlue_StartMovie", {}), ScCall("AGlue_StartMovie", {})});
    for (const bool bAnswer : {true, false})
    {
        answer = [bAnswer](DMV_CallBackInfo* p) -> void*
        {
            if (bAnswer && p->action == dmvsym_markerDataRequest &&
                p->field == dmvsym_startupMarker)
                return DMV_AnswerInt(dmvsym_Options_Menu);
            return nullptr;
        };
        file = MovieFile("M", {{4, 1, 0}}, {"Options_Menu"},
                         {MvJoin({MvSprite(0, 6), MvDoAction(start), MvShow(), MvShow(), MvShow(),
                                  MvShow(), MvShow(), MvShow(), MvEnd()})});
        log.clear();
        Start("M");
        ASSERT_NE(Main(), nullptr);
        // The start marker's jump is taken in the same update, and the timeline plays on.
        EXPECT_EQ(Main()->currentFrame, bAnswer ? 4 : 1);
        EXPECT_NE(Main()->iFlags & DMV_SCORE_PLAYING, 0);
        EXPECT_EQ(DMV_CurrentMoviePtr->newSubSectionLabelID,
                  bAnswer ? dmvsym_Options_Menu : dmvSymbolType(1));
        DMV_CloseMovie(nullptr);
    }
}

namespace
{

// The transcript of a compiled movie's run: the scripts' jumps and glue calls, the screen
// messages, and where the main timeline stands after each step.
std::string _transcript;

const char* _Name(dmvSymbolType s)
{
    return DMV_SymbolName(s) + 7;
}

void _Note(const std::string& s)
{
    _transcript += s + "\n";
}

std::string _History()
{
    const DMV_structMovie& m = *DMV_CurrentMoviePtr;
    std::string s;
    for (int i = 0; i < m.playStackTop; ++i)
        s += (i > 0 ? " " : "") + std::to_string(int16_t(m.playStack[i]));
    return s;
}

}  // namespace

// A compiled three-screen movie: its frames' glue calls walk the screens in, a button's press
// advances, a vetoed press stays, the hidden key button's back key returns to the screen before.
// An advance leaves {intro frame, button name} of the screen left (no button has the focus yet,
// so the name is 0); the back step pops both screens' frames and the intro pushes its own again.
TEST_F(ScriptMovie, CompiledScreensPrintTheirJumpsAndGlueCalls)
{
    const MkMovie_tResult fix = MkMovie_CompileText(R"(movie FIX
screen Title_Scrn next MainSel_Menu
  rect 10 10 100 50 fill #204060
  button Start_Btn 220 360 200 60
    on press: call AGlue_PushAndGo MainSel_Menu
screen MainSel_Menu
  do set StatsTitle_Field Options_Menu
  button Season_Btn 100 100 200 40
    on press: call AGlue_PushAndGo Options_Menu
screen Options_Menu
  do call AGlue_HideMovieClip this
)",
                                                    "fix.mvs", ".");
    ASSERT_EQ(fix.sError, "");
    file = fix.bytes;
    _transcript.clear();
    ActionScript_SetTrace([](const char* p) { _Note(p); });
    static bool s_bVeto;
    s_bVeto = false;
    answer = [](DMV_CallBackInfo* p) -> void*
    {
        for (dmvSymbolType a :
             {dmvsym_firstOfScreen, dmvsym_startOfScreen, dmvsym_endOfScreen, dmvsym_popMovie})
            if (p->action == a)
                _Note(std::string("message: ") + _Name(a) + " " + _Name(p->field));
        if (p->action == dmvsym_advanceButton && s_bVeto)
            return DMV_AnswerVeto();
        return nullptr;
    };
    auto update = [](int n)
    {
        for (int i = 0; i < n; ++i)
        {
            Update();
            _Note("-- frame " + std::to_string(Main()->currentFrame) + ", screen " +
                  _Name(DMV_CurrentMoviePtr->subSectionLableID) + ", history [" + _History() + "]");
        }
    };
    auto condition = [](DMV_structScore* pButton, uint16_t cond)
    {
        pButton->iButtonAction = cond;
        const int bRan = PSWF_DoButtonAction(pButton);
        EXPECT_EQ(pButton->iButtonAction, 0);
        _Note(std::string("button ran: ") + (bRan ? "yes" : "no"));
    };
    Start("FIX", 0);
    update(3);
    _Note("press Start_Btn");
    condition(Clip("Start_Btn"), 4);
    update(3);
    DMV_structScore* pSeason = Clip("Season_Btn");
    ASSERT_NE(pSeason, nullptr);
    _Note("press Season_Btn, vetoed; roll over (no script)");
    s_bVeto = true;
    condition(pSeason, 4);
    condition(pSeason, 1);
    s_bVeto = false;
    _Note("key b");
    DMV_structObj* pKeys = DMV_GetChannelObject(Main(), 2);
    ASSERT_NE(pKeys, nullptr);
    condition(pKeys->pChildScore, 0xC400);
    update(3);
    ActionScript_SetTrace(nullptr);
    EXPECT_EQ(_transcript, R"(glue: AGlue_StartMovie()
-- frame 1, screen Null, history []
glue: AGlue_MenuIntro(iFrameRef="MainSel_Menu")
message: startOfScreen Title_Scrn
-- frame 2, screen Title_Scrn, history [2 0]
glue: AGlue_MenuHold()
-- frame 3, screen Title_Scrn, history [2 0]
press Start_Btn
glue: AGlue_PushAndGo(iFrameRef="MainSel_Menu")
advance: to dmvsym_MainSel_Menu
button ran: yes
glue: AGlue_MenuExit()
jump: timeline 0 to frame 5, playing
-- frame 4, screen Title_Scrn, history [2 0]
message: endOfScreen Title_Scrn
glue: AGlue_MenuIntro(iFrameRef=null)
message: firstOfScreen MainSel_Menu
message: startOfScreen MainSel_Menu
-- frame 5, screen MainSel_Menu, history [2 0 5 0]
glue: AGlue_MenuHold()
-- frame 6, screen MainSel_Menu, history [2 0 5 0]
press Season_Btn, vetoed; roll over (no script)
glue: AGlue_PushAndGo(iFrameRef="Options_Menu")
button ran: yes
button ran: no
key b
glue: AGlue_HitBackKey()
advance: to dmvsym_PreviousPage
button ran: yes
glue: AGlue_MenuExit()
jump: timeline 0 to frame 5, playing
jump: timeline 0 to frame 2, playing
-- frame 7, screen MainSel_Menu, history []
message: endOfScreen MainSel_Menu
glue: AGlue_MenuIntro(iFrameRef="MainSel_Menu")
message: startOfScreen Title_Scrn
-- frame 2, screen Title_Scrn, history [2 0]
glue: AGlue_MenuHold()
-- frame 3, screen Title_Scrn, history [2 0]
)") << _transcript;
    // The screen's own first-frame script ran when it was entered.
    EXPECT_TRUE(ActionScript_GetInstance()->theVariableTab.Get(dmvsym_StatsTitle_Field) ==
                CActionData::FromString("Options_Menu"));
    // Back from the first screen empties the history and tells the handler to leave the movie;
    // a handler that closes it there ends the script and the frame that ran it.
    answer = [](DMV_CallBackInfo* p) -> void*
    {
        if (p->action == dmvsym_popMovie)
            DMV_CloseMovie(nullptr);
        return nullptr;
    };
    pKeys = DMV_GetChannelObject(Main(), 2);
    ASSERT_NE(pKeys, nullptr);
    pKeys->pChildScore->iButtonAction = 0xC400;
    EXPECT_EQ(PSWF_DoButtonAction(pKeys->pChildScore), 1);
    Update(2);
    EXPECT_EQ(DMV_CurrentMoviePtr, nullptr);
    EXPECT_EQ(Count(dmvsym_popMovie), 1);
}

// A button's condition actions run when their word matches the button's action: a stored 8
// (release) is read as 4 (press), so the release itself runs none; key conditions are words of
// their own. One value is dropped after each script, and the action word is cleared.
TEST_F(ScriptMovie, ButtonConditionsRunByTheirWordWithTheReleaseReadAsThePress)
{
    auto setVar = [](const char* pName) {
        return MvJoin({ScPush({SvStr(pName), SvInt(1)}), {0x1D, 0}});
    };
    const struct
    {
        uint16_t cond;
        const char* pVar;
    } kConds[] = {{8, "Title_Scrn"}, {0xC200, "MainSel_Menu"}, {4, "Options_Menu"}};
    std::vector<uint8_t> conds;
    for (size_t i = 0; i < 3; ++i)
    {
        const std::vector<uint8_t> a = setVar(kConds[i].pVar);
        MoviePut16(&conds, i == 2 ? 0u : uint32_t(4 + a.size()));
        MoviePut16(&conds, kConds[i].cond);
        conds.insert(conds.end(), a.begin(), a.end());
    }
    std::vector<uint8_t> body = {1, 0, 0, 3, 0, 0};  // id 1, flags, offset 3, no looks
    body.insert(body.end(), conds.begin(), conds.end());
    std::vector<uint8_t> button = {34};
    MoviePut16(&button, uint32_t(body.size()));
    button.insert(button.end(), body.begin(), body.end());
    file = MovieFile(
        "M", {}, {"Btn"},
        {MvJoin({MvSprite(0, 2), MvPlace(1, 1, "Btn"), MvShow(), MvShow(), MvEnd()}), button});
    Start("M", 2);
    DMV_structScore* pButton = Clip("Btn");
    ASSERT_NE(pButton, nullptr);
    ASSERT_NE(pButton->iFlags & DMV_SCORE_BUTTON, 0);
    const struct
    {
        uint16_t action;
        int bRan;
        std::vector<dmvSymbolType> set;
    } kCases[] = {
        {4, 1, {dmvsym_Title_Scrn, dmvsym_Options_Menu}},
        {8, 0, {}},
        {0xC200, 1, {dmvsym_MainSel_Menu}},
        {0xC600, 0, {}},
        {0, 0, {}},
    };
    const CVariableTable& g = ActionScript_GetInstance()->theVariableTab;
    for (const auto& c : kCases)
    {
        ActionScript_Reset();
        pButton->iButtonAction = c.action;
        EXPECT_EQ(PSWF_DoButtonAction(pButton), c.bRan) << c.action;
        EXPECT_EQ(pButton->iButtonAction, 0);
        EXPECT_EQ(g.iCurrentTableSize, int(c.set.size())) << c.action;
        for (dmvSymbolType v : c.set)
            EXPECT_TRUE(g.Get(v) == CActionData::FromInt(1)) << c.action << " " << v;
        EXPECT_EQ(ActionScript_GetInstance()->pActionStack->iStackHeight, 0);
    }
}
