// The options-list screen over small tables: stepping values (wrap, clamp, skipped choices,
// duplicates), the cursor over shown rows and headings, defaults, the printed rows and the
// handler's answers; values from outside (a card) that name no choice.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "src/movie/DMV.h"
#include "src/movie/DMVSymbols.h"
#include "src/movie/Font.h"
#include "src/shell/RuleS.h"
#include "tests/movie/SampleMovie.h"

namespace
{
const char* Count(intptr_t n)
{
    return reinterpret_cast<const char*>(n);
}

// A numeric rule of n choices from the basis.
struct NumericRule
{
    const char* apTexts[3];
    RuleS_tRule rule;
    NumericRule(const char* pLabel, int n, int iBasis, int iValue, int iSkip1 = -1)
        : apTexts{pLabel, RuleS_kNumericMarker, Count(n)}, rule{apTexts,         int16_t(iBasis),
                                                                int16_t(iSkip1), -1,
                                                                int16_t(iValue), nullptr}
    {
    }
};

RuleS_tRule TextRule(const char** ppTexts, int iValue, int iBasis = 0)
{
    return RuleS_tRule{ppTexts, int16_t(iBasis), -1, -1, int16_t(iValue), nullptr};
}

DMV_CallBackInfo Message(dmvSymbolType action, dmvSymbolType field = dmvsym_Null)
{
    DMV_CallBackInfo info = {};
    info.action = action;
    info.field = field;
    return info;
}

// The printed rows: each row's colour, its pen moves and texts.
struct Row
{
    int iColour = 0;
    std::vector<int> moves;  // total move before each text
    std::vector<std::string> texts;
};

std::vector<Row> Rows(const char* s)
{
    std::vector<Row> rows;
    Row r;
    int iMove = 0;
    std::string text;
    auto flush = [&]
    {
        if (!text.empty())
        {
            r.texts.push_back(text);
            r.moves.push_back(iMove);
            text.clear();
            iMove = 0;
        }
    };
    for (const char* p = s; *p != '\0'; ++p)
    {
        if (*p == 3)
            r.iColour = p[1], ++p;
        else if (*p == 1)
        {
            flush();
            iMove += static_cast<signed char>(p[1]);
            ++p;
        }
        else if (*p == 10)
        {
            flush();
            rows.push_back(r);
            r = Row{};
        }
        else
            text += *p;
    }
    return rows;
}

class RuleScreensTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        RuleS_Shutdown();
        MovieHarness::Stop();
    }
};
}  // namespace

// Sliders of 100 choices wrap; a short numeric rule clamps at its ends; skip values are passed
// over, and a step that meets only skipped values keeps the value.
TEST_F(RuleScreensTest, NumericRulesWrapOrClampAndSkip)
{
    struct Case
    {
        int nChoices, iBasis, iStart, iDelta, iSkip, iExpected;
    };
    for (const Case& c :
         {Case{100, 1, 100, 1, -1, 1}, Case{100, 1, 1, -1, -1, 100}, Case{9, 1, 9, 1, -1, 9},
          Case{9, 1, 1, -1, -1, 1}, Case{9, 1, 4, 1, -1, 5}, Case{6, 1, 2, -1, 1, 2},
          Case{6, 1, 3, -1, 2, 1}, Case{1, 1, 1, 1, -1, 1}})
    {
        NumericRule n("Number", c.nChoices, c.iBasis, c.iStart, c.iSkip);
        RuleS_tRules table[] = {{&n.rule, 0, "note"}, {nullptr, 0, nullptr}};
        RuleS_SetScreen(table, nullptr);
        EXPECT_EQ(RuleS_ChangeChoice(c.iDelta), c.iExpected)
            << c.nChoices << " from " << c.iStart << " by " << c.iDelta;
        EXPECT_EQ(n.rule.iChoiceValue, c.iExpected);
    }
}

// "NULL" choices are never selected, both ways; a text rule wraps; with no duplicates two rows
// never hold one value.
TEST_F(RuleScreensTest, TextRulesWrapOverNullChoicesAndDuplicates)
{
    const char* apTexts[] = {"Stance", "High", "NULL", "Open", "NULL", nullptr};
    RuleS_tRule stance = TextRule(apTexts, 0);
    RuleS_tRules table[] = {{&stance, 0, nullptr}, {nullptr, 0, nullptr}};
    RuleS_SetScreen(table, nullptr);
    EXPECT_EQ(RuleS_ChangeChoice(1), 2);   // over "NULL" to "Open"
    EXPECT_EQ(RuleS_ChangeChoice(1), 0);   // over the last "NULL", wrapping to "High"
    EXPECT_EQ(RuleS_ChangeChoice(-1), 2);  // back from the first onto the last real choice

    const char* apTeams[] = {"Team", "A", "B", "C", nullptr};
    RuleS_tRule one = TextRule(apTeams, 0), two = TextRule(apTeams, 1);
    RuleS_tRules pair[] = {{&one, 0, nullptr}, {&two, 1, nullptr}, {nullptr, 0, nullptr}};
    RuleS_tRRuler noDupes = _RulesRuler;
    noDupes.bNoDupes = 1;
    RuleS_SetScreen(pair, &noDupes);
    EXPECT_EQ(RuleS_ChangeChoice(1), 2);  // B is the other row's
}

// Rows with a negative basis are neither shown nor counted; the cursor stops at the ends and the
// window scrolls under it; a row without a value gets its first real choice on arrival.
TEST_F(RuleScreensTest, CursorCountsShownRowsAndScrolls)
{
    const char* apOnOff[] = {"Switch", "NULL", "Off", "On", nullptr};
    std::vector<RuleS_tRule> rules(20, TextRule(apOnOff, 1));
    rules[1].iChoiceBasis = -1;  // hidden
    rules[0].iChoiceValue = -1;  // no choice yet: given one when the table is shown
    rules[3].iChoiceValue = -1;  // no choice yet
    std::vector<RuleS_tRules> table;
    for (RuleS_tRule& r : rules)
        table.push_back({&r, 1, nullptr});
    table.push_back({nullptr, 0, nullptr});
    RuleS_tRRuler ruler = _RulesRuler;
    ruler.iRowCnt = 5;
    RuleS_SetScreen(table.data(), &ruler);
    EXPECT_EQ(rules[0].iChoiceValue, 1);
    EXPECT_EQ(Rules_GetDispRowCount(), 19);
    EXPECT_EQ(RuleS_ChangeRow(-1), 0);
    EXPECT_EQ(Rules_GetTopRow(), 0);
    EXPECT_EQ(RuleS_ChangeRow(1), 2);  // the hidden row 1 is passed
    EXPECT_EQ(RuleS_ChangeRow(1), 3);
    EXPECT_EQ(rules[3].iChoiceValue, 1);  // "Off", not "NULL"
    for (int i = 0; i < 30; ++i)
        RuleS_ChangeRow(1);
    EXPECT_EQ(Rules_GetDataRow(), 19);
    EXPECT_EQ(Rules_GetTopRow(), 14);

    RuleS_Shutdown();
    EXPECT_EQ(Rules_GetDispRowCount(), -1);
    EXPECT_EQ(Rules_GetDataRow(), 0);
    EXPECT_EQ(RuleS_ChangeChoice(1), 0);
}

// The handler: down and up pass a heading; left and right step unless locked; advance is refused
// while a row shows "-"; the rows' text and the cursor row's label in the lent buffer; the bar's
// row.
TEST_F(RuleScreensTest, HandlerStepsSkipsHeadingsAndRefusesUnsetAdvance)
{
    const char* apOnOff[] = {"Wind", "Off", "On", nullptr};
    const char* apErrors[] = {"Errors", "Off", "On", nullptr};
    RuleS_tRule wind = TextRule(apOnOff, 0), errors = TextRule(apErrors, 0);
    RuleS_tRules table[] = {{&wind, 0, nullptr},
                            {&RULES_HEADINGRule, 0, nullptr},
                            {&errors, 0, nullptr},
                            {nullptr, 0, nullptr}};
    RuleS_SetScreen(table, nullptr);
    DMV_CallBackInfo down = Message(dmvsym_downButton);
    RuleS_CBH(&down);
    EXPECT_EQ(Rules_GetDataRow(), 2);
    DMV_CallBackInfo up = Message(dmvsym_upButton);
    RuleS_CBH(&up);
    EXPECT_EQ(Rules_GetDataRow(), 0);
    RuleS_CBH(&down);
    EXPECT_EQ(Rules_GetDataRow(), 2);
    DMV_CallBackInfo right = Message(dmvsym_rightButton);
    RuleS_CBH(&right);
    EXPECT_EQ(errors.iChoiceValue, 1);
    RuleS_SetLock(1);
    RuleS_CBH(&right);
    EXPECT_EQ(errors.iChoiceValue, 1);
    RuleS_SetLock(0);

    DMV_CallBackInfo advance = Message(dmvsym_advanceButton);
    EXPECT_EQ(RuleS_CBH(&advance), nullptr);
    wind.iChoiceValue = -1;
    void* pVeto = RuleS_CBH(&advance);
    ASSERT_NE(pVeto, nullptr);
    EXPECT_EQ(*static_cast<int*>(pVeto), -1);

    // Texts answered 16 bytes into the lent buffer, its first word pointing at them: the rows
    // as the printer gives them, the cursor row's label.
    std::vector<int> aBuffer(RuleS_kFieldTextBytes / sizeof(int) + 8, -1);
    DMV_CallBackInfo rows = Message(dmvsym_stringDataRequest, dmvsym_RulesDisp_Field);
    rows.buffer = aBuffer.data();
    rows.bufferSize = int(aBuffer.size() * sizeof(int));
    ASSERT_EQ(RuleS_CBH(&rows), aBuffer.data());
    EXPECT_EQ(aBuffer[0], DMV_kTextOffset);
    char aText[RuleS_kFieldTextBytes];
    EXPECT_STREQ(reinterpret_cast<char*>(aBuffer.data()) + DMV_kTextOffset,
                 RuleS_GetFieldText(aText, sizeof(aText)));
    DMV_CallBackInfo label = rows;
    label.field = dmvsym_RulesOption_Field;
    ASSERT_EQ(RuleS_CBH(&label), aBuffer.data());
    EXPECT_STREQ(reinterpret_cast<char*>(aBuffer.data()) + DMV_kTextOffset, "Errors");

    DMV_CallBackInfo bar = Message(dmvsym_intDataRequest, dmvsym_StatLineBackrnd_Pix);
    void* pRow = RuleS_CBH(&bar);
    ASSERT_NE(pRow, nullptr);
    EXPECT_EQ(*static_cast<int*>(pRow), 2);
}

// Defaults apply only when they are choices of the rule.
TEST_F(RuleScreensTest, DefaultsApplyWhenTheyAreChoices)
{
    NumericRule length("Length Of Game", 9, 1, 3);
    const char* apOnOff[] = {"Wind", "Off", "On", nullptr};
    RuleS_tRule wind = TextRule(apOnOff, 0), errors = TextRule(apOnOff, 1);
    RuleS_tRules table[] = {{&length.rule, 9, nullptr},
                            {&wind, 1, nullptr},
                            {&errors, 2, nullptr},
                            {nullptr, 0, nullptr}};
    RuleS_SetDefaults(table);
    EXPECT_EQ(length.rule.iChoiceValue, 9);
    EXPECT_EQ(wind.iChoiceValue, 1);
    EXPECT_EQ(errors.iChoiceValue, 1);  // 2 is no choice of a two-choice rule
}

// The printed rows: the cursor row lit, labels at the first column, values centred on the
// second; "-" for a value that names no choice (a bad card); a hidden value; numbers as "%3d".
TEST_F(RuleScreensTest, RowsPrintLabelsAndValuesAtTheRulerColumns)
{
    MovieHarness::Start(samplemovie::Bytes("ATTRACT"), "ATTRACT", nullptr);
    MovieHarness::Frames(2);
    ASSERT_NE(DMF_SetFontExternal(dmvsym_Arial15), 0);
    ASSERT_GT(DMV_GetStringWidth("Wind"), 0);
    NumericRule music("Background Music", 6, 1, 3);
    const char* apWind[] = {"Wind", "Off", "On", nullptr};
    const char* apErrors[] = {"Errors", "Off", "On", nullptr};
    RuleS_tRule wind = TextRule(apWind, 40), errors = TextRule(apErrors, 1);
    RuleS_tRules table[] = {{&music.rule, 1, nullptr},
                            {&wind, 0, nullptr},
                            {&errors, 0, nullptr},
                            {nullptr, 0, nullptr}};
    RuleS_SetScreen2(table, &_RulesRuler, 1 << 2);
    char aText[RuleS_kFieldTextBytes];
    const std::vector<Row> rows = Rows(RuleS_GetFieldText(aText, sizeof(aText)));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].iColour, 8);
    EXPECT_EQ(rows[1].iColour, 1);
    EXPECT_EQ(rows[0].texts, (std::vector<std::string>{"Background Music", "  3"}));
    EXPECT_EQ(rows[1].texts, (std::vector<std::string>{"Wind", "-"}));
    EXPECT_EQ(rows[2].texts, (std::vector<std::string>{"Errors"}));  // its value hidden
    const int iLabel = DMV_GetStringWidth("Wind");
    const int iValue = DMV_GetStringWidth("-");
    EXPECT_EQ(rows[1].moves[1], 225 - iLabel - iValue / 2);
    // A full buffer is cut at a whole row code, never overrun.
    char aSmall[24];
    std::memset(aSmall, 'x', sizeof(aSmall));
    RuleS_GetFieldText(aSmall, 20);
    EXPECT_LT(std::strlen(aSmall), 20u);
    EXPECT_EQ(aSmall[21], 'x');
}

// Run-time texts go into a rule's list only where the list has an entry.
TEST_F(RuleScreensTest, RuleRecordsAreCheckedBeforeUse)
{
    const char* apTeams[] = {"Team", "A", "B", nullptr};
    RuleS_tRule team = TextRule(apTeams, 0);
    RuleS_tRules table[] = {{&team, 0, nullptr}, {nullptr, 0, nullptr}};
    char aName[] = "Comets";
    RuleS_SetRuleRecord(table, 0, 2, aName);
    EXPECT_STREQ(apTeams[2], "Comets");
    RuleS_SetRuleRecord(table, 0, 3, aName);  // the list's end stays
    EXPECT_EQ(apTeams[3], nullptr);
    RuleS_SetRuleRecord(table, 1, 0, aName);  // no such row
    RuleS_SetRuleRecord(table, -1, 0, aName);
    EXPECT_STREQ(apTeams[0], "Team");
    NumericRule n("Number", 5, 0, 0);
    RuleS_tRules numeric[] = {{&n.rule, 0, nullptr}, {nullptr, 0, nullptr}};
    RuleS_SetRuleRecord(numeric, 0, 2, aName);  // a count is no text
    EXPECT_EQ(Rules_GetChoiceCount(&n.rule), 5);
}

// Bad rules never hang or divide by zero: a rule without choices (no texts, or a numeric count
// of 0) keeps its value; a turn over nothing but "NULL" choices keeps the value; a value read
// from outside that names no choice prints "-" and steps to the first choice.
TEST_F(RuleScreensTest, RulesWithoutRealChoicesAreNeverStepped)
{
    const char* apEmpty[] = {"Empty", nullptr};
    const char* apZero[] = {"Zero", RuleS_kNumericMarker, Count(0)};
    const char* apAllNull[] = {"Nulls", "NULL", "NULL", nullptr};
    struct Case
    {
        const char** ppTexts;
        int iValue, iDelta, iExpected;
    };
    for (const Case& c : {Case{apEmpty, 0, 1, 0}, Case{apEmpty, -1, -1, -1}, Case{apZero, 3, 1, 3},
                          Case{apZero, 0, 0, 0}, Case{apAllNull, -1, 1, -1},
                          Case{apAllNull, 1, -1, 1}, Case{apAllNull, 0, 0, 0}})
    {
        RuleS_tRule rule = TextRule(c.ppTexts, c.iValue);
        RuleS_tRules table[] = {{&rule, 0, nullptr}, {nullptr, 0, nullptr}};
        RuleS_SetScreen(table, nullptr);
        EXPECT_EQ(RuleS_ChangeChoice(c.iDelta), c.iExpected) << c.ppTexts[0] << " " << c.iValue;
        EXPECT_EQ(rule.iChoiceValue, c.iExpected);
    }
    // A value from a card beyond the texts: "-", and the next step lands on the first choice.
    const char* apSpeed[] = {"Pitch Speed", "Slow", "Medium", nullptr};
    RuleS_tRule speed = TextRule(apSpeed, 9);
    RuleS_tRules table[] = {{&speed, 0, nullptr}, {nullptr, 0, nullptr}};
    RuleS_SetScreen(table, nullptr);
    char aText[RuleS_kFieldTextBytes];
    const std::vector<Row> rows = Rows(RuleS_GetFieldText(aText, sizeof(aText)));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].texts, (std::vector<std::string>{"Pitch Speed", "-"}));
    EXPECT_EQ(RuleS_ChangeChoice(1), 0);
}

// The printed rows stop short of 2,044 bytes however long the labels, at a whole text or code.
TEST_F(RuleScreensTest, RowTextStopsAtItsLimit)
{
    const std::string sLong(300, 'W');
    const char* apLong[] = {sLong.c_str(), "Off", "On", nullptr};
    std::vector<RuleS_tRule> rules(12, TextRule(apLong, 0));
    std::vector<RuleS_tRules> table;
    for (RuleS_tRule& r : rules)
        table.push_back({&r, 0, nullptr});
    table.push_back({nullptr, 0, nullptr});
    RuleS_SetScreen(table.data(), nullptr);
    std::vector<char> aText(4096, 'x');
    RuleS_GetFieldText(aText.data(), unsigned(aText.size()));
    const size_t n = std::strlen(aText.data());
    EXPECT_LT(n, size_t(RuleS_kFieldTextBytes));
    EXPECT_GT(n, size_t(RuleS_kFieldTextBytes) - 400);
    EXPECT_EQ(aText[RuleS_kFieldTextBytes], 'x');
    // Every code has its argument before the end.
    for (size_t i = 0; i < n; ++i)
    {
        if (aText[i] == 1 || aText[i] == 3)
        {
            EXPECT_LT(++i, n);
        }
    }
}

// The sample tables: sliders wrap from 100 to 1, "Length Of Game" stops at 1 and 9, the
// background music never takes 0, the batting stances pass over "NULL" both ways.
TEST_F(RuleScreensTest, TableRulesStepAsTheirChoicesSay)
{
    struct Case
    {
        RuleS_tRules* paRules;
        int iRow, iStart, iDelta, iExpected;
    };
    const Case cases[] = {
        {GAMEPLAY_SLIDERSRules, 1, 100, 1, 1},  {GAMEPLAY_SLIDERSRules, 1, 1, -1, 100},
        {GAMEPLAY_SLIDERSRules, 6, 40, 1, 41},  {EXHIBITIONRules, 7, 9, 1, 9},
        {EXHIBITIONRules, 7, 1, -1, 1},         {EXHIBITIONRules, 7, 4, 1, 5},
        {GAME_OPTIONSRules, 8, 1, -1, 1},       {GAME_OPTIONSRules, 8, 6, 1, 6},
        {GAME_OPTIONSRules, 1, 10, 1, 10},      {PLAYER_APPEARANCERules, 0, 1, 1, 3},
        {PLAYER_APPEARANCERules, 0, 0, -1, 96}, {PLAYER_APPEARANCERules, 0, 10, -1, 7},
        {PLAYER_APPEARANCERules, 0, 91, 1, 95}, {PITCHER_APPEARANCERules, 1, 1, 1, 6},
        {PITCHER_APPEARANCERules, 2, 0, 1, 5},  {EXHIBITIONRules, 0, 3, 1, 0},
    };
    for (const Case& c : cases)
    {
        RuleS_tRule* pRule = c.paRules[c.iRow].pRule;
        const int16_t iKeep = pRule->iChoiceValue;
        pRule->iChoiceValue = int16_t(c.iStart);
        RuleS_SetScreen(c.paRules, nullptr);
        RuleS_ChangeRow(c.iRow);
        ASSERT_EQ(Rules_GetDataRow(), c.iRow);
        EXPECT_EQ(RuleS_ChangeChoice(c.iDelta), c.iExpected)
            << pRule->paRulesText[0] << " from " << c.iStart << " by " << c.iDelta;
        pRule->iChoiceValue = iKeep;
    }
}

// Every table: the defaults are choices of their rules (each row shows its default, never "-"),
// every shown row has a label, and the rows the tables hide leave the list one row shorter.
TEST_F(RuleScreensTest, TablesDefaultToChoicesAndHideTheirNullRows)
{
    struct Table
    {
        RuleS_tRules* paRules;
        int nRows, nShown;
    };
    const Table tables[] = {
        {GAME_OPTIONSRules, 9, 9},
        {EXHIBITIONRules, 21, 21},
        {SEASON_GAMEOPTIONSRules, 20, 20},
        {KSCRules, 2, 2},
        {USER_OPTIONSRules, 12, 12},
        {GAMEPLAY_SLIDERSRules, 7, 7},
        {BIG_LEAGUE_CHALLENGERules, 7, 7},
        {BLC_USER_OPTIONSRules, 5, 5},
        {SEASONRules, 14, 14},
        {FRANCHISERules, 15, 15},
        {MANAGERRules, 5, 5},
        {TRNY_2_TEAMSRules, 2, 2},
        {TRNY_4_TEAMSRules, 2, 2},
        {TRNY_8_TEAMSRules, 2, 2},
        {HUD_OPTIONSRules, 10, 9},
        {KSC_HUD_OPTIONSRules, 9, 8},
        {HR_DERBY_HUD_OPTIONSRules, 9, 7},
        {CREATE_PLAYERRules, 10, 10},
        {PLAYER_ATTRRules, 4, 4},
        {PITCHER_ATTRRules, 12, 12},
        {PLAYER_APPEARANCERules, 13, 13},
        {CATCHER_APPEARANCERules, 13, 13},
        {PITCHER_APPEARANCERules, 13, 13},
        {FIRSTBASE_APPEARANCERules, 13, 12},
        {PLAYER_APPEARANCE_NO_HEADRules, 13, 12},
        {FIRSTBASE_APPEARANCE_NO_HEADRules, 13, 11},
        {CATCHER_APPEARANCE_NO_HEADRules, 13, 12},
        {PITCHER_APPEARANCE_NO_HEADRules, 13, 12},
    };
    for (const Table& t : tables)
    {
        int nRows = 0;
        while (t.paRules[nRows].pRule != nullptr)
            ++nRows;
        EXPECT_EQ(nRows, t.nRows);
        RuleS_SetDefaults(t.paRules);
        RuleS_tRRuler tall = _defaultRuler;
        tall.iRowCnt = 30;
        RuleS_SetScreen(t.paRules, &tall);
        EXPECT_EQ(Rules_GetDispRowCount(), t.nShown);
        char aText[RuleS_kFieldTextBytes];
        const std::vector<Row> rows = Rows(RuleS_GetFieldText(aText, sizeof(aText)));
        ASSERT_EQ(int(rows.size()), t.nShown);
        for (int i = 0, iShown = 0; i < nRows; ++i)
        {
            const RuleS_tRule* pRule = t.paRules[i].pRule;
            if (pRule->iChoiceBasis < 0)
                continue;
            EXPECT_EQ(pRule->iChoiceValue, t.paRules[i].iDefValue) << pRule->paRulesText[0];
            const Row& row = rows[size_t(iShown++)];
            ASSERT_FALSE(row.texts.empty()) << pRule->paRulesText[0];
            EXPECT_EQ(row.texts[0], pRule->paRulesText[0]);
            // A name rule's one choice is an empty text, printed as nothing.
            if (row.texts.size() > 1)
            {
                EXPECT_NE(row.texts[1], "-") << pRule->paRulesText[0];
            }
            EXPECT_NE(t.paRules[i].pNote, nullptr) << pRule->paRulesText[0];
        }
    }
}

// The playoff formats' defaults are "7 Games", "5-7" and "5-7-7" and each team count its own;
// the motion lists and the heights hold their counts; the sliders start at 1, the music at 1.
TEST_F(RuleScreensTest, TournamentDefaultsAndListCounts)
{
    char aText[RuleS_kFieldTextBytes];
    struct Case
    {
        RuleS_tRules* paRules;
        const char* pCount;
        const char* pFormat;
    };
    for (const Case& c :
         {Case{TRNY_2_TEAMSRules, "2", "7 Games"}, Case{TRNY_4_TEAMSRules, "4", "5-7"},
          Case{TRNY_8_TEAMSRules, "8", "5-7-7"}})
    {
        RuleS_SetDefaults(c.paRules);
        RuleS_SetScreen(c.paRules, nullptr);
        const std::vector<Row> rows = Rows(RuleS_GetFieldText(aText, sizeof(aText)));
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].texts, (std::vector<std::string>{"Team Count", c.pCount}));
        EXPECT_EQ(rows[1].texts, (std::vector<std::string>{"Playoff Format", c.pFormat}));
    }
    EXPECT_EQ(Rules_GetChoiceCount(&BATTING_STANCERule), 97);
    EXPECT_EQ(Rules_GetChoiceCount(&WINDUP_ANIMRule), 40);
    EXPECT_EQ(Rules_GetChoiceCount(&STRETCH_ANIMRule), 48);
    ASSERT_EQ(Rules_GetChoiceCount(&PLAYER_HEIGHTRule), 24);
    EXPECT_STREQ(PLAYER_HEIGHTRule.paRulesText[1], "5'0\"");
    EXPECT_STREQ(PLAYER_HEIGHTRule.paRulesText[24], "6'11\"");
    EXPECT_EQ(Rules_GetChoiceCount(&PLAYER_WEIGHTRule), 161);
    EXPECT_EQ(NULL_RULERule.paRulesText, nullptr);
    EXPECT_LT(NULL_RULERule.iChoiceBasis, 0);
}
