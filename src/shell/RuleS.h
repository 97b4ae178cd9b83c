#pragma once
// Rules tables: every options screen is a table of rows, each pointing at a rule (a label with a
// list of text choices or a numeric range, its current value and an optional setter), shown by the
// generic options-list screen.

#include <cstdint>

struct RuleS_tRule;

// Stores the new value itself when present; otherwise the list stores it.
using RuleS_tSetFunc = void (*)(RuleS_tRule* pRule, int iValue);

struct RuleS_tRule
{
    // Entry 0 the label, then the choice texts ended by a null entry (or, for a numeric rule, the
    // all-bits-set marker and the number of choices); null for a rule with no label or choices.
    const char** paRulesText;
    int16_t iChoiceBasis;  // value of the first choice; negative hides the row
    int16_t iSkip1;        // values a numeric rule never takes, -1 for none
    int16_t iSkip2;
    int16_t iChoiceValue;  // negative: no choice made yet, shown as "-"
    RuleS_tSetFunc pSetFunc;
};

// One row of a table; a row with a null rule ends it.
struct RuleS_tRules
{
    RuleS_tRule* pRule;
    int iDefValue;
    const char* pNote;  // the row's help text
};

// The table of the rules screen being shown, null when none is; the table index of its cursor
// row (0 without a table).
RuleS_tRules* RuleS_GetScreen();
int Rules_GetDataRow();

// The franchise set-up's league rules that a new franchise applies.
extern RuleS_tRule FANTASY_DRAFTRule;        // 0 off, 1 random, 2 fixed, 3 serpentine order
extern RuleS_tRule LEAGUE_BUDGETSRule;       // 0 random, 1 standard, 2 custom
extern RuleS_tRule COACHESRule;              // 0 yes, 1 no
extern RuleS_tRule SCOUTS1Rule;              // 0 yes, 1 no
extern RuleS_tRule FRAN_INJURIESRule;        // 0 off, 1 on
extern RuleS_tRule COMPUTER_TRADINGRule;     // 0 off, 1 on
extern RuleS_tRule RANDOMIZE_POTENTIALRule;  // 0 off, 1 on
