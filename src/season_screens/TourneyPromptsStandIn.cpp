// The least of the tournament screens' prompts that the season's menus open, until those screens
// are built: the rebalancing before a postseason ladder, one club a frame between its texts.

#include <cstdio>
#include <cstring>

#include "src/season/Season.h"
#include "src/season/Transactions.h"
#include "src/season_screens/SeasonScreens.h"
#include "src/stats/StatsTeamDB.h"

namespace
{
// Next club to rebalance; it equals SEASON_CLUB_CNT once every club has had its turn.
int _iCurTeam = 0;
int _bCanCompute = 0;
}  // namespace

// Progress lives in the two statics between messages, so Start must reset them: a second run would
// otherwise find the index at its end and close at once.
void Trny_RebalanceTeams_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int,
                                        char* pText)
{
    switch (iMessage)
    {
    case Dialog_kMessage_Start:
        _iCurTeam = 0;
        _bCanCompute = 0;
        break;
    case Dialog_kMessage_NeedText:
        if (pText != nullptr)
        {
            // A text request can still come after the last club, when the index is one past the
            // end; it then gets a blank.
            const Stats_tTeamDBForm* pTeam = _iCurTeam >= 0 && _iCurTeam < SEASON_CLUB_CNT
                                                 ? Stats_TeamDB_GetTeam(_iCurTeam)
                                                 : nullptr;
            if (pTeam != nullptr)
                std::snprintf(pText, DIALOG_TEXT_MAX, "Fixing the %.*s's roster",
                              int(strnlen(pTeam->aNAME, sizeof(pTeam->aNAME))), pTeam->aNAME);
            else
                std::snprintf(pText, DIALOG_TEXT_MAX, " ");
        }
        _bCanCompute = 1;
        break;
    case Dialog_kMessage_StartOfFrame:
        if (!dialog_IsDialogOpen())
            break;
        // Tested before the flag, so closing needs no further text request: with 30 clubs, the
        // frame that finds 30 closes the prompt.
        if (_iCurTeam >= SEASON_CLUB_CNT)
        {
            dialog_Kill(-1);
            break;
        }
        if (_bCanCompute)
        {
            Transactions_RebalanceTeam(_iCurTeam, 0);
            ++_iCurTeam;
            // Holds the next club back until its own text has been requested.
            _bCanCompute = 0;
        }
        break;
    default: break;
    }
}
