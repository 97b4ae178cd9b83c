// The least of the fictional-names prompt: all names at once when it opens (see FictionalNames.h).

#include "src/season_screens/FictionalNames.h"

#include "src/shell/NameGen.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsViews.h"

// Answers the prompt's start message with one full walk over the players, then closes the name
// tables and the prompt; other messages do nothing.
Stats_tDBForm** _ppFictionalStats = nullptr;
int _iNumGenerated = 0;

void _FictionalNames_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int, char*)
{
    if (msg != Dialog_kMessage_Start)
        return;
    // The walk continues from wherever the cursor stands, hence the reset before opening. It
    // leaves the cursor null.
    for (_ppFictionalStats =
             Stats_FindNextPlayer(_ppFictionalStats, SearchCriteria_AllSearchCriteria, 0);
         _ppFictionalStats != nullptr; _ppFictionalStats = Stats_FindNextPlayer(
                                           _ppFictionalStats, SearchCriteria_AllSearchCriteria, 0))
    {
        NameGen_MakeNewPlayerName(*_ppFictionalStats);
        ++_iNumGenerated;
    }
    NameGen_CloseNames();
    dialog_RudelyKill(0);
}
