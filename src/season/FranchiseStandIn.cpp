// The least of player development, retirement, recycling, the franchise screens and the
// computer manager that the franchise's creation, year change and coach draft call, until those
// are built: ratings and careers stay as they are; only the switches are kept. A club's mean age
// is counted from its players.

#include "src/core/util/CallLog.h"
#include "src/season/FranchiseServices.h"
#include "src/season/SeasonServices.h"
#include "src/season/TransactionsInternal.h"

namespace
{
int _bTradingOn = 0;
}  // namespace

void LifeLine_ChangeExperience(Stats_tDBForm*) {}
void LifeLine_AgePlayer(Stats_tDBForm*) {}
void LifeLine_AgePitcherPlayer(Stats_tDBForm*, int) {}
void Lifeline_SetRating(Stats_tDBForm*) {}
void Lifeline_SetPotentialRating(Stats_tDBForm*) {}

int Lifeline_GetAvgTeamAge(int iTeamIndex)
{
    int iSum = 0, n = 0;
    if (!_IsClub(iTeamIndex))
        return 0;
    _ForEachPlayer(
        [&](Stats_tDBForm* p)
        {
            if (p->s8GEN_TEAMINX == iTeamIndex)
            {
                iSum += p->s8GEN_AGE;
                ++n;
            }
        });
    return n > 0 ? iSum / n : 0;
}

void _FindRetiringPlayers()
{
    CallLog_Note("_FindRetiringPlayers");
}

void _RecyclePlayers()
{
    CallLog_Note("_RecyclePlayers");
}

int Lifeline_GetFutureRating(Stats_tDBForm* pStats, int)
{
    return Lifeline_GetRating(pStats);
}

void Franchise_GotoScreenAfterCoaches()
{
    CallLog_Note("Franchise_GotoScreenAfterCoaches");
}

void Franchise_GotoPlayerProgressScreen()
{
    CallLog_Note("Franchise_GotoPlayerProgressScreen");
}

void ManagerAI_SetTradingOn(int bOn)
{
    _bTradingOn = bOn != 0;
}

int ManagerAI_IsTradingOn()
{
    return _bTradingOn;
}
