/*
 * Checks the movie script interpreter at two levels: the value stack and variable table on their
 * own, then whole scripts run from hand-built action bytes. The script tests go through RunScript
 * into the one shared ActionScript instance, then read the results back from its stack, its global
 * variable table, captured standard output or the glue trace. Because that instance outlives a
 * test, the fixture resets it before and after each one. Expected stack contents are listed top
 * first, the order in which PopAll takes them off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/movie/ActionScript.h"
#include "tests/movie/MovieRun.h"
#include "tests/movie/ScriptBytes.h"

namespace
{

// Copies the used bytes from the bottom up, so the last element is the top of the stack. The bytes
// are signed: 0xFF shows as -1 and 0xA0 as -96 in the expected lists.
std::vector<int8_t> StackBytes(const CActionStack& s)
{
    return {s.aByteStack, s.aByteStack + s.iStackHeight};
}

// Runs actions (the closing 0 added) as one record of exactly their bytes, for pScore.
std::vector<uint8_t> _script;
void RunScript(std::vector<uint8_t> actions, DMV_structScore* pScore = nullptr)
{
    actions.push_back(0);
    // The reader is given a pointer into this vector, not a copy made here, so the closing 0 must
    // already be appended. At namespace scope the bytes also outlive the call, until the next
    // RunScript replaces them.
    _script = actions;
    CInputScript r;
    r.SetFileBounds(_script.data(), _script.size());
    ActionScript_GetInstance()->ParseActionScript(&r, pScore);
}

CActionStack& Stack()
{
    return *ActionScript_GetInstance()->pActionStack;
}

// Every value left on the stack, top first.
std::vector<CActionData> PopAll()
{
    std::vector<CActionData> v;
    // The height decides when to stop, not a null value: a script can leave real nulls on the
    // stack, and popping an empty stack gives a null as well.
    while (Stack().iStackHeight > 0)
        v.push_back(Stack().Pop());
    return v;
}

// Turns values into text so that a failed comparison shows both lists readably. The type number is
// part of the text, which keeps a zero pointer apart from a zero int. Doubles are compared only to
// the six decimals std::to_string prints.
std::string Describe(const std::vector<CActionData>& v)
{
    std::string s;
    for (const CActionData& d : v)
    {
        s += "[type " + std::to_string(d.iType);
        if (d.iType == _kString_stackData)
            s += std::string(" \"") + d.uData.acString + "\"";
        else if (d.iType == _kInt_stackData || d.iType == _kPointer_stackData)
            s += " " + std::to_string(d.uData.iValue);
        else if (d.iType == _kDouble_stackData)
            s += " " + std::to_string(d.uData.dValue);
        else if (d.iType == _kSymbol_stackData)
            s += " " + std::to_string(d.uData.iSymbol);
        s += "] ";
    }
    return s;
}

// A pointer value of 0, which is a different type from CActionData::Null(). Expected lists use
// both, and swapping them fails the comparison.
const CActionData kEndNull = CActionData::FromPointer(0);

struct ScriptTest : testing::Test
{
    void SetUp() override
    {
        ActionScript_Reset();
    }
    void TearDown() override
    {
        ActionScript_Reset();
        // The trace callback of the call test writes through a pointer to a string local to that
        // test, so it must not stay installed for the next one.
        ActionScript_SetTrace(nullptr);
    }
};

}  // namespace

// Each type goes on the stack in its byte order, type on top, and comes back equal.
TEST(ScriptData, StackKeepsEachTypesByteOrderAndGivesTheValueBack)
{
    const std::string sLong(80, 'z');
    // Numbers are stored high byte first, with the type above them: 0x0123 gives 01 23 and then
    // 10. A double is stored as two such words, the low one first, so 1.0 (0x3FF0000000000000)
    // begins with four zeros. A string keeps its characters without the terminator, then a size
    // that counts it, then its type: "ab" has size 3 and takes 4 bytes.
    const struct
    {
        CActionData v;
        std::vector<int8_t> bytes;
    } kCases[] = {
        {CActionData::FromSymbol(dmvSymbolType(0x0123)), {0x01, 0x23, 10}},
        {CActionData::FromInt(0x01020304), {1, 2, 3, 4, 7}},
        {CActionData::FromInt(-2), {-1, -1, -1, -2, 7}},
        {CActionData::FromPointer(0xA0B0C0D0u), {-96, -80, -64, -48, 11}},
        {CActionData::FromDouble(1.0), {0, 0, 0, 0, 0x3F, -16, 0, 0, 6}},
        {CActionData::FromString("ab"), {'a', 'b', 3, 0}},
        {CActionData::FromString(""), {1, 0}},
        {CActionData::Null(), {-1}},
    };
    for (const auto& c : kCases)
    {
        CActionStack s;
        ASSERT_TRUE(s.Push(c.v));
        EXPECT_EQ(StackBytes(s), c.bytes) << int(c.v.iType);
        EXPECT_TRUE(s.Pop() == c.v) << int(c.v.iType);
        EXPECT_EQ(s.iStackHeight, 0);
    }
    // Strings are cut to 63 characters and still come back whole.
    const CActionData cut = CActionData::FromString(sLong.c_str());
    // The size counts the terminator, hence 64 for 63 characters.
    EXPECT_EQ(cut.iSize, 64);
    EXPECT_EQ(std::string(cut.uData.acString), sLong.substr(0, 63));
    CActionStack s;
    ASSERT_TRUE(s.Push(cut));
    // A value of another size goes on top of the string, so the string comes back right only if
    // popping the double removes exactly its own bytes.
    ASSERT_TRUE(s.Push(CActionData::FromDouble(-98765.4321)));
    EXPECT_TRUE(s.Pop() == CActionData::FromDouble(-98765.4321));
    EXPECT_TRUE(s.Pop() == cut);
}

TEST(ScriptData, AnEmptyPopIsNullAndAFullStackRefusesAPush)
{
    CActionStack s;
    EXPECT_EQ(s.Pop().iType, _kNull_stackData);
    int n = 0;
    // Each int takes 5 bytes, 4 for the value and 1 for the type. With a stack of 2048 bytes, 409
    // ints fill 2045 and the next push is refused, which leaves 3 bytes free and the height
    // unchanged.
    while (s.Push(CActionData::FromInt(n)))
        ++n;
    EXPECT_EQ(n, CActionStack::kBytes / 5);
    EXPECT_TRUE(s.bOverflow);
    EXPECT_EQ(s.iStackHeight, n * 5);
    // A smaller value still fits where the larger did not.
    EXPECT_TRUE(s.Push(CActionData::Null()));
    // Takes off the null just pushed, so that the next pop reaches the last int that fitted.
    s.Pop();
    EXPECT_TRUE(s.Pop() == CActionData::FromInt(n - 1));
    s.Clear();
    EXPECT_FALSE(s.bOverflow);
    // A symbol becomes one from a string in place, a number does not.
    CActionData v = CActionData::FromString("MainSel_Menu");
    EXPECT_TRUE(v.StringToSymbol());
    EXPECT_TRUE(v == CActionData::FromSymbol(dmvsym_MainSel_Menu));
    CActionData i = CActionData::FromInt(3);
    EXPECT_FALSE(i.StringToSymbol());
}

TEST(ScriptData, VariablesAreFoundByNameAndTheTableRefusesPastItsRoom)
{
    // The table works on rows supplied by the caller; three are enough to reach the full state
    // within a few calls.
    _tSymbolValuePair rows[3];
    CVariableTable t;
    t.Init(rows, 3);
    EXPECT_EQ(t.Get(dmvsym_Title_Scrn).iType, _kNull_stackData);
    EXPECT_TRUE(t.Set(dmvsym_Title_Scrn, CActionData::FromInt(1)));
    EXPECT_TRUE(t.Set(dmvsym_MainSel_Menu, CActionData::FromString("x")));
    EXPECT_TRUE(t.Set(dmvsym_Title_Scrn, CActionData::FromInt(2)));
    // The second Set of the same name replaced the value in its row, so three calls filled two
    // rows.
    EXPECT_EQ(t.iCurrentTableSize, 2);
    EXPECT_TRUE(t.Get(dmvsym_Title_Scrn) == CActionData::FromInt(2));
    // The null symbol is refused while a row is still free, and it uses none: the next new name
    // still fits.
    EXPECT_FALSE(t.Set(dmvsym_Null, CActionData::FromInt(3)));
    EXPECT_TRUE(t.Set(dmvsym_Options_Menu, CActionData::FromInt(3)));
    EXPECT_FALSE(t.Set(dmvsym_Season_Main_Menu, CActionData::FromInt(4)));
    // A full table refuses new names only; a name it already holds can still be given a new value.
    EXPECT_TRUE(t.Set(dmvsym_Options_Menu, CActionData::FromInt(5)));
    EXPECT_EQ(t.Get(dmvsym_Season_Main_Menu).iType, _kNull_stackData);
}

// What a script leaves on the stack: every value pushed, top first, below the null pointer the
// script's end pushes (none after a Return).
TEST_F(ScriptTest, PushesPoolsAndReadOverActionsLeaveTheseValues)
{
    // Holds s0 to s129, three more than the pool keeps, so index 126 is the last that answers and
    // 127 is the first that gives null.
    std::vector<std::string> bigPool;
    for (int i = 0; i < 130; ++i)
        bigPool.push_back("s" + std::to_string(i));
    std::vector<uint8_t> pastEnd = ScPush({SvInt(1)});
    // A push action (0x96) claiming 50 bytes of data, low length byte first, with only one byte
    // behind it before the closing 0.
    pastEnd.insert(pastEnd.end(), {0x96, 50, 0, 7});
    // In the NewObject case, 0x40 takes the name and the argument count 0, then pushes one value.
    // 0x4F removes that value with 6 and 5, leaving 4, 3, 2, 1. In the function case the body
    // length 8 is exactly the first push: 1 action byte, 2 length bytes, 1 type byte and 4 for the
    // int. Only the second push therefore runs.
    const struct
    {
        const char* pWhat;
        std::vector<uint8_t> actions;
        std::vector<CActionData> expect;
    } kCases[] = {
        {"each type",
         ScPush({SvInt(5), SvStr("ab"), SvDouble(2.5)}),
         {kEndNull, CActionData::FromDouble(2.5), CActionData::FromString("ab"),
          CActionData::FromInt(5)}},
        {"a boolean pushes null and drops the rest",
         MvJoin({ScPush({SvInt(1), {5, {1}}, SvInt(7)})}),
         {kEndNull, CActionData::Null(), CActionData::FromInt(1)}},
        {"pool strings; an index outside the pool is null",
         MvJoin({ScPool({"x", "y"}), ScPush({SvPool(1), SvPool(2)})}),
         {kEndNull, CActionData::Null(), CActionData::FromString("y")}},
        {"a pool keeps 127 strings",
         MvJoin({ScPool(bigPool), ScPush({SvPool(126), SvPool(127)})}),
         {kEndNull, CActionData::Null(), CActionData::FromString("s126")}},
        {"a pool index before any pool is null",
         ScPush({SvPool(0)}),
         {kEndNull, CActionData::Null()}},
        {"long strings are cut",
         ScPush({SvStr(std::string(70, 'q'))}),
         {kEndNull, CActionData::FromString(std::string(63, 'q').c_str())}},
        {"Return ends the script without its null",
         MvJoin({ScPush({SvInt(9)}), {0x3E}, ScPush({SvInt(8)})}),
         {CActionData::FromInt(9)}},
        {"an action past its record ends the script", pastEnd, {kEndNull, CActionData::FromInt(1)}},
        {"other actions are read over whole",
         MvJoin({ScPush({SvInt(3)}),
                 {0x0A},
                 ScAction(0x99, {0x10, 0x00}),
                 ScAction(0x83, {'u', 0, 't', 0}),
                 ScPush({SvInt(4)})}),
         {kEndNull, CActionData::FromInt(4), CActionData::FromInt(3)}},
        {"NewObject pushes its name back; SetMember and SetProperty pop three",
         MvJoin({ScPush({SvInt(1), SvInt(2), SvInt(3), SvInt(4), SvInt(5), SvInt(6), SvInt(0),
                         SvStr("Obj")}),
                 {0x40, 0x4F}}),
         {kEndNull, CActionData::FromInt(4), CActionData::FromInt(3), CActionData::FromInt(2),
          CActionData::FromInt(1)}},
        {"a declared function's body is stepped over",
         MvJoin({ScDeclare("StatsTitle_Field", {"iFrameRef"}, 8), ScPush({SvInt(1)}),
                 ScPush({SvInt(2)})}),
         {kEndNull, CActionData::FromInt(2)}},
        {"a body past the record ends the script",
         MvJoin({ScPush({SvInt(3)}), ScDeclare("StatsTitle_Field", {}, 60), ScPush({SvInt(1)})}),
         {kEndNull, CActionData::FromInt(3)}},
        {"Pop drops one",
         MvJoin({ScPush({SvInt(1), SvInt(2)}), {0x17}}),
         {kEndNull, CActionData::FromInt(1)}},
    };
    for (const auto& c : kCases)
    {
        // What an earlier script left is gone when the next starts.
        ASSERT_TRUE(Stack().Push(CActionData::FromInt(77)));
        RunScript(c.actions);
        const std::vector<CActionData> got = PopAll();
        EXPECT_EQ(Describe(got), Describe(c.expect)) << c.pWhat;
    }
}

TEST_F(ScriptTest, APushPastTheStackEndsTheScriptWithALine)
{
    std::vector<uint8_t> a;
    // Each string takes 62 stack bytes: 60 characters, a size and a type. Thirty-three of them use
    // 2046 of the 2048 bytes, so the 34th push is the one that ends the script.
    for (int i = 0; i < 40; ++i)
        a = MvJoin({a, ScPush({SvStr(std::string(60, char('a' + i % 26)))})});
    // Never reached: the variable stays unset.
    a = MvJoin({a, ScPush({SvStr("Title_Scrn"), SvInt(1)}), {0x1D}});
    testing::internal::CaptureStdout();
    RunScript(a);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("script: the stack passed 2048 bytes; the script ends"), std::string::npos)
        << out;
    EXPECT_EQ(ActionScript_GetInstance()->theVariableTab.Get(dmvsym_Title_Scrn).iType,
              _kNull_stackData);
    EXPECT_LE(Stack().iStackHeight, CActionStack::kBytes);
}

TEST_F(ScriptTest, GlobalsPersistAcrossScriptsAndTheSixtyFifthIsRefused)
{
    std::vector<uint8_t> a;
    // Skipping seven characters drops as many as dmvsym_ has, leaving the plain name a script
    // uses. The symbols run from 200 to 264, each set to its distance from 200, so 263 holds 63 in
    // the last free place and 264 is the one refused.
    for (int i = 0; i < 65; ++i)
        a = MvJoin(
            {a, ScPush({SvStr(DMV_SymbolName(dmvSymbolType(200 + i)) + 7), SvInt(i)}), {0x1D}});
    testing::internal::CaptureStdout();
    RunScript(a);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("no room for global variable 264 (64 kept)"), std::string::npos) << out;
    // An empty script runs in between, so the checks below show that the globals survive the start
    // and end of another script.
    RunScript({});
    const CVariableTable& g = ActionScript_GetInstance()->theVariableTab;
    EXPECT_EQ(g.iCurrentTableSize, ActionScript_kMaxGlobals);
    EXPECT_TRUE(g.Get(dmvSymbolType(263)) == CActionData::FromInt(63));
    EXPECT_EQ(g.Get(dmvSymbolType(264)).iType, _kNull_stackData);
}

// Calls: declared stubs bind their named parameters; a name that is no glue answers the last
// glue result, which a glue call makes the null pointer.
TEST_F(ScriptTest, CallsAnswerTheGlueResultAndDropSurplusArguments)
{
    std::string sTrace;
    // The callback captures nothing, so it can reach the local trace string only through this
    // static pointer.
    static std::string* s_pTrace;
    s_pTrace = &sTrace;
    ActionScript_SetTrace([](const char* p) { *s_pTrace += std::string(p) + "\n"; });
    const CActionData k42 = CActionData::FromInt(42);
    // The seeded 42 shows where an answer comes from: it survives when no glue dispatch took
    // place, and becomes the null pointer after one. An empty trace means no glue function ran. In
    // the nameless declaration case, 0x17 pops the pushed code position, so its value is not
    // checked.
    const struct
    {
        const char* pWhat;
        std::vector<uint8_t> actions;
        std::vector<CActionData> expect;
        const char* pTrace;
    } kCases[] = {
        {"undeclared, not glue: the last result; the arguments are dropped",
         ScCall("StatsTitle_Field", {SvInt(1), SvInt(2)}),
         {kEndNull, k42},
         ""},
        {"declared, not glue: the glue dispatch clears the result before it finds no glue",
         MvJoin({ScDeclare("StatsTitle_Field", {"iFrameRef"}),
                 ScCall("StatsTitle_Field", {SvInt(1)})}),
         {kEndNull, kEndNull},
         ""},
        {"undeclared glue: the body is not looked for, the last result answers",
         ScCall("AGlue_HitHelpKey", {}),
         {kEndNull, k42},
         ""},
        {"declared glue without parameters: arguments dropped, null result; then an unknown "
         "name answers that null",
         MvJoin({ScDeclare("AGlue_HitHelpKey", {}), ScCall("AGlue_HitHelpKey", {SvInt(5)}),
                 ScCall("StatsTitle_Field", {})}),
         {kEndNull, kEndNull, kEndNull},
         "glue: AGlue_HitHelpKey()\n"},
        {"parameters bind in order, the surplus is dropped",
         MvJoin({ScDeclare("AGlue_HideMovieClip", {"movieClipObject", "iFrameRef"}),
                 ScPush({SvInt(99)}),
                 ScCall("AGlue_HideMovieClip", {SvStr("Title_Scrn"), SvInt(7), SvInt(8)})}),
         {kEndNull, kEndNull, CActionData::FromInt(99)},
         "glue: AGlue_HideMovieClip(movieClipObject=\"Title_Scrn\", iFrameRef=7)\n"},
        {"CallMethod drops the object and calls the method's name",
         MvJoin({ScDeclare("AGlue_HitHelpKey", {}),
                 ScPush({SvInt(0), SvStr("anything"), SvStr("AGlue_HitHelpKey")}),
                 {0x52}}),
         {kEndNull, kEndNull},
         "glue: AGlue_HitHelpKey()\n"},
        {"a declaration without a name pushes its code position",
         MvJoin({ScAction(0x9B, {0, 0, 0, 0, 0}), {0x17}}),
         {kEndNull},
         ""},
    };
    for (const auto& c : kCases)
    {
        ActionScript_Reset();
        // Seeded after the reset, so that nothing the reset does can overwrite it.
        ActionScript_GetInstance()->glueFunctionReturnValue = k42;
        sTrace.clear();
        RunScript(c.actions);
        EXPECT_EQ(Describe(PopAll()), Describe(c.expect)) << c.pWhat;
        EXPECT_EQ(sTrace, c.pTrace) << c.pWhat;
    }
}

TEST_F(ScriptTest, PropertiesAnswerFixedFiguresTheFrameOrTheIndex)
{
    DMV_structScore score = {};
    score.iFlags = DMV_SCORE_TIMELINE;
    score.currentFrame = 6;
    // The expected figures are floats widened to double, and the cast matters: 98765.4f is really
    // 98765.3984375, which prints differently from 98765.4 at six decimals. Index 4 answers the
    // score's current frame, 6, while 13 has no figure and answers itself. The index may also
    // arrive as a double, as 8.0 does.
    const struct
    {
        ScriptValue index;
        CActionData expect;
    } kCases[] = {
        {SvInt(0), CActionData::FromDouble(double(1.2345f))},
        {SvInt(1), CActionData::FromDouble(double(98765.4f))},
        {SvDouble(8.0), CActionData::FromDouble(double(1111.1f))},
        {SvInt(9), CActionData::FromDouble(double(2222.2f))},
        {SvInt(4), CActionData::FromInt(6)},
        {SvInt(13), CActionData::FromInt(13)},
    };
    for (const auto& c : kCases)
    {
        RunScript(MvJoin({ScPush({SvStr(""), c.index}), {0x22}}), &score);
        EXPECT_EQ(Describe(PopAll()), Describe({kEndNull, c.expect}));
    }
    // A named target keeps the property in the global of that name.
    RunScript(MvJoin({ScPush({SvStr("Title_Scrn"), SvInt(4)}), {0x22}}), &score);
    // Nothing but the script's closing null is left, because the property went to the variable
    // instead of the stack.
    EXPECT_EQ(Describe(PopAll()), Describe({kEndNull}));
    EXPECT_TRUE(ActionScript_GetInstance()->theVariableTab.Get(dmvsym_Title_Scrn) ==
                CActionData::FromInt(6));
}
