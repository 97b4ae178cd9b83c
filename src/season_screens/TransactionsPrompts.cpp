// The roster prompts: a user's club breaks a roster rule, and each prompt offers to let the
// computer fix it before the flow goes on to the screen of its place (the calendar, the ladder,
// the trade options, the training results, the page before). The club and the rule come from the
// last failed roster test (_rosterInfo).

#include <cstdio>
#include <cstring>

#include "src/movie/DMV.h"
#include "src/season/Franchise.h"
#include "src/season/Minors.h"
#include "src/season/SeasonServices.h"
#include "src/season/Transactions.h"
#include "src/stats/StatsTeamDB.h"

const char* const _aRosterMessages[_Roster_Err_Cnt] = {
    "You have too few pitchers on your roster.",
    "You have too few healthy batters on your roster.",
    "Your roster doesn't have 25 players on it.",
    "You don't have enough starting pitchers (You need 5).",
};

namespace
{

constexpr const char* _kChangeRosterText =
    "%s:  Your roster needs adjustment.  %s  Would you like to have the AI automatically fix your "
    "roster?";
constexpr const char* _kBeforeTradesText =
    "Before your manager can suggest trades for you, you must have a valid roster.  %s  Would you "
    "like to have the AI automatically fix your roster?";
constexpr const char* _kMinorsText =
    "Your minor league roster is invalid.  You must have at least 3 batters and 3 pitchers in the "
    "minors.  Would you like the AI to fix this for you?";
constexpr const char* _kAfterTradeText =
    "%s:  Your roster needs adjustment before proceeding.  %s  Would you like to have the AI "
    "automatically fix your roster?";
constexpr const char* _kBeforeSeasonText =
    "%s:  Before progressing to the regular season, you must fix the following problem:  %s  "
    "Would you like to have the AI automatically fix your roster?";

// The rule text; an error the tests never write prints nothing.
const char* _RuleText()
{
    const int iError = _rosterInfo.iError;
    return iError >= 0 && iError < _Roster_Err_Cnt ? _aRosterMessages[iError] : "";
}

// The prompt's text: the club's nickname (the record's name need not end in a NUL) and the rule
// text, in the dialog's buffer and no further.
void _PrintText(char* pText, const char* pFormat, bool bClubFirst)
{
    if (pText == nullptr)
        return;
    if (!bClubFirst)
    {
        std::snprintf(pText, DIALOG_TEXT_MAX, pFormat, _RuleText());
        return;
    }
    char aName[sizeof(Stats_tTeamDBForm::aNAME) + 1] = {};
    if (const Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(_rosterInfo.iTeamRef))
        std::snprintf(aName, sizeof(aName), "%.*s",
                      int(strnlen(pTeam->aNAME, sizeof(pTeam->aNAME))), pTeam->aNAME);
    std::snprintf(pText, DIALOG_TEXT_MAX, pFormat, aName, _RuleText());
}

// Enough pitchers and position players for the rules, from the counts of the failed test.
void _Balance()
{
    Transactions_BalanceRoster(_rosterInfo.iTeamRef, 12 - _rosterInfo.iPitchCnt,
                               13 - _rosterInfo.iHitCnt);
}

void _Go(dmvSymbolType marker)
{
    DMV_ForceMenuToMarker(nullptr, marker);
}

// The common part of the roster prompts: the text, or the action of the answer (0 is no, any
// other answer yes); nothing on the other messages.
template <typename Yes, typename No>
void _RosterPrompt(dialog_Messages iMessage, int iParm, char* pText, const char* pFormat,
                   bool bClubFirst, Yes yes, No no)
{
    if (iMessage == Dialog_kMessage_NeedText)
        _PrintText(pText, pFormat, bClubFirst);
    else if (iMessage == Dialog_kMessage_Exit)
    {
        if (iParm != 0)
            yes();
        else
            no();
    }
}

}  // namespace

void Transactions_ChangeRoster_DialogCallback(dmvSymbolType, dmvSymbolType,
                                              dialog_Messages iMessage, int iParm, char* pText)
{
    _RosterPrompt(iMessage, iParm, pText, _kChangeRosterText, true, _Balance,
                  []
                  {
                      // Left as it is, the club cannot play: the simulation stops here.
                      Season_UnPauseSim(0);
                      Season_EndSim();
                  });
}

void Transactions_ChangeRosterBeforeSimulate_DialogCallback(dmvSymbolType, dmvSymbolType,
                                                            dialog_Messages iMessage, int iParm,
                                                            char* pText)
{
    _RosterPrompt(
        iMessage, iParm, pText, _kChangeRosterText, true,
        []
        {
            _Balance();
            _Go(Franchise_IsFranchiseMode() ? dmvsym_Franchise_Schedule_Menu
                                            : dmvsym_Season_Schedule_Menu);
        },
        [] {});
}

void Transactions_ValidRosterBeforeTrades_DialogCallback(dmvSymbolType, dmvSymbolType,
                                                         dialog_Messages iMessage, int iParm,
                                                         char* pText)
{
    _RosterPrompt(
        iMessage, iParm, pText, _kBeforeTradesText, false,
        []
        {
            _Balance();
            _Go(dmvsym_Franchise_TradeOptions_Menu);
        },
        [] {});
}

void Transactions_BalanceMinors_DialogCallback(dmvSymbolType, dmvSymbolType,
                                               dialog_Messages iMessage, int iParm, char* pText)
{
    if (iMessage == Dialog_kMessage_NeedText && pText != nullptr)
        std::snprintf(pText, DIALOG_TEXT_MAX, "%s", _kMinorsText);
    else if (iMessage == Dialog_kMessage_Exit && iParm != 0)
        Minors_Balance(_rosterInfo.iTeamRef);
}

void Transactions_ChangeRosterBeforePlayoffs_DialogCallback(dmvSymbolType, dmvSymbolType,
                                                            dialog_Messages iMessage, int iParm,
                                                            char* pText)
{
    _RosterPrompt(
        iMessage, iParm, pText, _kChangeRosterText, true,
        []
        {
            _Balance();
            _Go(dmvsym_Trny_Ladder3_Menu);
        },
        [] {});
}

void Transactions_ChangeRosterAfterTrade_DialogCallback(dmvSymbolType, dmvSymbolType,
                                                        dialog_Messages iMessage, int iParm,
                                                        char* pText)
{
    _RosterPrompt(
        iMessage, iParm, pText, _kAfterTradeText, true,
        []
        {
            _Balance();
            _Go(dmvsym_PreviousPage);
        },
        []
        {
            // A franchise's trade screen reached from the simulation goes back to the general
            // manager, not to the simulation it interrupted.
            if (Franchise_IsFranchiseMode())
                _Go(DMV_GetPrevMenu(-4) == dmvsym_Franchise_Simulation_Menu
                        ? dmvsym_Franchise_GenManager_Menu
                        : dmvsym_PreviousPage);
            else
                _Go(dmvsym_Season_GenManager_Menu);
        });
}

void Transactions_ChangeRosterFromMinorsScreen_DialogCallback(dmvSymbolType, dmvSymbolType,
                                                              dialog_Messages iMessage, int iParm,
                                                              char* pText)
{
    if (iMessage == Dialog_kMessage_NeedText)
        _PrintText(pText, _kChangeRosterText, true);
    else if (iMessage == Dialog_kMessage_Exit)
    {
        // Only a plain yes fixes the roster; the screen is left whatever the answer.
        if (iParm == 1)
            _Balance();
        _Go(dmvsym_PreviousPage);
    }
}

void Transactions_ChangeRosterBeforeSeason_DialogCallback(dmvSymbolType, dmvSymbolType,
                                                          dialog_Messages iMessage, int iParm,
                                                          char* pText)
{
    _RosterPrompt(
        iMessage, iParm, pText, _kBeforeSeasonText, true,
        []
        {
            _Balance();
            _Go(dmvsym_Franchise_TrainingResults_Menu);
        },
        [] {});
}
