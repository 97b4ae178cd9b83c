// The least of the draft screens' prompts that the draft itself and the season's main menu open,
// until the draft screens are built: the rebalancing after the draft, one club a frame, which
// releases the draft state when it closes; and the minor-league draft, which picks nobody yet and
// closes at once.

#include <cstdio>

#include "src/core/memory/Mem.h"
#include "src/season/Draft.h"
#include "src/season/Franchise.h"
#include "src/season/Season.h"
#include "src/season/Transactions.h"
#include "src/shell/Lineup.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsViews.h"

namespace
{
constexpr int _kMinPitchers = 9;

int _MajorPitcherCnt(int iTeam)
{
    const Stats_tAccessInfo aList[] = {{Stats_kPlayer_Team_Key, static_cast<uint32_t>(iTeam)},
                                       {Stats_kPlayer_Pos_Key, 1},
                                       {Stats_kPlayer_MajorMinor_Key, 0},
                                       {Stats_kNull_Key, 0}};
    return Stats_FindPlayerCnt(nullptr, aList, 0);
}
}  // namespace

void draft::_RebalanceTeams_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int,
                                           char* pText)
{
    _tDraftInfo* d = _pDraftInfo;
    switch (msg)
    {
    case Dialog_kMessage_Start:
        if (d != nullptr)
            d->iDraftRound = 0;  // the club counter from here on
        break;
    case Dialog_kMessage_NeedText:
        if (pText != nullptr)
            std::snprintf(pText, DIALOG_TEXT_MAX, "Preparing for the %d season!",
                          Franchise_GetYear());
        break;
    case Dialog_kMessage_StartOfFrame:
        if (d == nullptr || !dialog_IsDialogOpen())
            break;
        if (d->iDraftRound >= DRAFT_CLUB_CNT)
        {
            dialog_Kill(-1);
            break;
        }
        if (Season_GetPlayerInxForTeam(d->iDraftRound) < 0)
            Transactions_RebalanceTeam(d->iDraftRound, 0);
        else if (d->bInitial)
        {
            if (Lineup_CanBuildaLineup(d->iDraftRound))
                Lineup_AdjustLineup(d->iDraftRound, 1);
            if (_MajorPitcherCnt(d->iDraftRound) >= _kMinPitchers)
                Lineup_MakePitchingChanges(d->iDraftRound);
        }
        ++d->iDraftRound;
        break;
    case Dialog_kMessage_Exit:
        if (d != nullptr)
        {
            (void)Mem_PopHeapFunc(-1);
            _pDraftInfo = nullptr;
        }
        break;
    default: break;
    }
}

void Draft_MinorLeague_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int,
                                      char* pText)
{
    switch (msg)
    {
    case Dialog_kMessage_NeedText:
        if (pText != nullptr)
            std::snprintf(pText, DIALOG_TEXT_MAX, "Drafting the minor league players!");
        break;
    case Dialog_kMessage_StartOfFrame:
        if (!dialog_IsDialogOpen())
            break;
        dialog_Kill(-1);
        Season_SetNextHumanTeamForCBH(1);
        break;
    default: break;
    }
}
