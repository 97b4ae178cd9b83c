// The franchise set-up's league rules, until the option rules tables are built: each rule with
// its label and choices and, as a new franchise reads it, no choice made (its default applies).

#include "src/shell/RuleS.h"

namespace
{
const char* _apFantasyDraft[] = {"Fantasy Draft", "Off",        "Random Order",
                                 "Fixed Order",   "Serpentine", nullptr};
const char* _apLeagueBudgets[] = {"League Budgets", "Random", "Standard", "Custom", nullptr};
const char* _apCoaches[] = {"Coaches", "Yes", "No", nullptr};
const char* _apScouts[] = {"Scouts", "Yes", "No", nullptr};
const char* _apInjuries[] = {"Injuries", "Off", "On", nullptr};
const char* _apComputerTrading[] = {"Computer Trading", "Off", "On", nullptr};
const char* _apRandomizePotential[] = {"Randomize Potential", "Off", "On", nullptr};
}  // namespace

RuleS_tRule FANTASY_DRAFTRule = {_apFantasyDraft, 0, -1, -1, -1, nullptr};
RuleS_tRule LEAGUE_BUDGETSRule = {_apLeagueBudgets, 0, -1, -1, -1, nullptr};
RuleS_tRule COACHESRule = {_apCoaches, 0, -1, -1, -1, nullptr};
RuleS_tRule SCOUTS1Rule = {_apScouts, 0, -1, -1, -1, nullptr};
RuleS_tRule FRAN_INJURIESRule = {_apInjuries, 0, -1, -1, -1, nullptr};
RuleS_tRule COMPUTER_TRADINGRule = {_apComputerTrading, 0, -1, -1, -1, nullptr};
RuleS_tRule RANDOMIZE_POTENTIALRule = {_apRandomizePotential, 0, -1, -1, -1, nullptr};
