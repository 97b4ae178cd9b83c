// franchise --coaches (see FranchiseCoaches.h).

#include "tools/franchise/FranchiseCoaches.h"

#include <cstdio>
#include <cstring>

#include "platform/kernel/Diag.h"
#include "src/season/Coach.h"
#include "src/season/CoachDraft.h"
#include "src/season/FranchiseServices.h"
#include "src/stats/StatsTeamDB.h"

namespace
{
constexpr int _kClubCnt = 30;

// Prints one coach on one line for both the staff list and the free list, which differ only in the
// indent. The post's name comes from the draft slot found through the coach's kind letter; a kind
// without a slot prints "?".
void _PrintCoach(const char* pszIndent, const Coach_tDBForm* c)
{
    const Coach_tDraftSlot* s = Coach_GetDraftSlot(_CoachTypeOfLetter(c->cGEN_IS_A_SCOUT));
    std::printf("%s%-21s %-18.18s pitching %2d hitting %2d salary %2d years %d\n", pszIndent,
                s != nullptr ? s->pName : "?", c->aGEN_NAME, c->s8COACH_PITCHRATING,
                c->s8COACH_HITRATING, c->s8GEN_SALARY, c->s8GEN_CONTRACT_LENGTH);
}
}  // namespace

int FranchiseRun_Coaches()
{
    if (!Coach_IsCoachingOn())
    {
        DIAG_FAIL("franchise: coaching is off (no coach records)");
        return 1;
    }
    if (!_InitCoachDraft())
    {
        DIAG_FAIL("franchise: no room for the coach draft");
        return 1;
    }
    // Has to be set before the first dialog callback below, so that the computer makes the picks
    // for every club.
    _pDraftInfo->iAutoDraft = 1;
    std::printf("coach draft: %d rounds%s\n", COACH_DRAFT_END_ROUND - 1 - _pDraftInfo->iDraftRound,
                Scout_IsScoutingOn() ? "" : " (scouting off)");
    // Starts at a value unlike a real round, so the first frame already prints a round heading.
    int iRound = -1;
    int nPicks = 0;
    char aText[COACH_REPORT_TEXT_MAX];
    // The computer-pick dialog's updates and texts, as the screen would run them.
    for (int iGuard = 0; _pDraftInfo != nullptr && iGuard < 100 * _kClubCnt; ++iGuard)
    {
        // This message may advance the round or finish the draft and clear _pDraftInfo, so the
        // pointer is tested again before the round is read.
        _AI_Selection_DialogCallback(dmvsym_Null, dmvsym_Null, Dialog_kMessage_StartOfFrame, 0,
                                     nullptr);
        if (_pDraftInfo != nullptr && _pDraftInfo->iDraftRound != iRound)
        {
            iRound = _pDraftInfo->iDraftRound;
            std::printf("round %d:\n", iRound);
        }
        _AI_Selection_DialogCallback(dmvsym_Null, dmvsym_Null, Dialog_kMessage_NeedText, 0, aText);
        // A text of one single space means the dialog has nothing to announce, so it is neither
        // printed nor counted as a pick.
        if (std::strcmp(aText, " ") != 0)
        {
            std::printf("  %s\n", aText);
            ++nPicks;
        }
    }
    // The loop ends with the state still held only when its 100 * 30 = 3000 frames ran out. The
    // draft is then closed here and the run fails.
    if (_pDraftInfo != nullptr)
    {
        _EndCoachDraft();
        DIAG_FAIL("franchise: the coach draft did not end");
        return 1;
    }
    std::printf("%d picks\nstaffs:\n", nPicks);
    int nIncomplete = 0;
    for (int iTeam = 0; iTeam < _kClubCnt; ++iTeam)
    {
        const Stats_tTeamDBForm* t = Stats_TeamDB_GetTeam(iTeam);
        std::printf("  %.16s\n", t != nullptr ? t->aNAME : "?");
        // Counts the club once, however many posts it has open.
        nIncomplete += _CoachDraftOpenTypes(iTeam) != 0 ? 1 : 0;
        for (int iType = 0; iType < _kCoachTypeCnt; ++iType)
            if (const Coach_tDBForm* c = Coach_GetCoach(iTeam, iType))
                _PrintCoach("    ", c);
    }
    std::printf("free coaches left:\n");
    int nFree = 0;
    for (int i = 0; i < Coach_GetCoachCnt(); ++i)
    {
        const Coach_tDBForm* c = Coach_GetCoachByInx(i);
        if (c->s8GEN_TEAMINX == -1)
        {
            _PrintCoach("  ", c);
            ++nFree;
        }
    }
    std::printf("%d free coaches, %d clubs with an incomplete staff\n", nFree, nIncomplete);
    return nIncomplete == 0 ? 0 : 1;
}
