// franchise --free-agency (see FranchiseFreeAgency.h).

#include "tools/franchise/FranchiseFreeAgency.h"

#include <cstdio>

#include "platform/kernel/Diag.h"
#include "src/season/Coach.h"
#include "src/season/FreeAgency.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/StatsViews.h"

namespace
{
constexpr int _kClubCnt = 30;

// Walks the whole search from the start on each call, so the figure is current both before the
// first round and after the last.
int _CountFreeAgents()
{
    int n = 0;
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_AllFreeAgents, 0);
         pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_AllFreeAgents, 0))
        ++n;
    return n;
}

const char* _ClubName(int t)
{
    const Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(t);
    return pTeam != nullptr ? pTeam->aNAME : "?";
}

// Answers the signings with a salary or years below 1.
int _Players()
{
    _StartFADraft();
    if (_pFAInfo == nullptr)
    {
        DIAG_FAIL("franchise: no room for free agency");
        // Counted as one bad signing, which is enough to make the whole run answer 1.
        return 1;
    }
    // Set before the first round is ended, so that the computer acts for every club.
    _pFAInfo->bAutoDraft = 1;
    std::printf("free agency: %d free agents\n", _CountFreeAgents());
    int nBad = 0;
    while (!FA_IsFreeAgencyOver())
    {
        // The number of signees before the round is also the index of its first new one. Going
        // from 12 to 20 prints 8 signings, numbers 12 to 19.
        const int iFirst = FA_GetNumTotalSignees();
        _EndFARound();
        std::printf("round %d: %d signings\n", FA_GetFreeAgentRound(),
                    FA_GetNumTotalSignees() - iFirst);
        for (int i = iFirst; i < FA_GetNumTotalSignees(); ++i)
        {
            const Stats_tDBForm* p = FA_GetSigneeAcrossAll(i);
            std::printf("  %-24.24s rating %3d to %-24.24s years %d money %3d\n", p->aGEN_NAME,
                        p->s8GEN_RATING, _ClubName(p->s8GEN_TEAMINX), p->s8GEN_CONTRACT_LENGTH,
                        p->s16GEN_SALARY);
            // A signing with both values below 1 still counts once.
            nBad += p->s16GEN_SALARY < 1 || p->s8GEN_CONTRACT_LENGTH < 1 ? 1 : 0;
        }
        std::printf("  budgets left:");
        // A new line starts before clubs 0, 10 and 20, giving three rows of ten budgets in club
        // order.
        for (int t = 0; t < _kClubCnt; ++t)
            std::printf("%s%5d", t % 10 == 0 ? "\n   " : "", _pFAInfo->aBudgetRemaining[t]);
        std::printf("\n");
    }
    std::printf("%d players signed, %d still free, %d with a salary or years below 1\n",
                FA_GetNumTotalSignees(), _CountFreeAgents(), nBad);
    // Left until the signee total has been printed, since ending free agency closes the state it
    // is read from.
    FA_EndFreeAgency();
    return nBad;
}

// Answers the clubs' kinds with two coaches or more.
int _Coaches()
{
    if (!Coach_IsCoachingOn())
    {
        std::printf("coach free agency: coaching is off\n");
        // Coaching being off is a normal setting and not a failure, so nothing bad is counted.
        return 0;
    }
    _StartCoachFADraft();
    if (_pFACoachInfo == nullptr)
    {
        DIAG_FAIL("franchise: no room for the coaches' free agency");
        return 1;
    }
    _pFACoachInfo->bAutoDraft = 1;
    // Called once, unlike the players' loop above; the number of rounds is read from the state
    // afterwards.
    _EndCoachFARound();
    std::printf("coach free agency: %d rounds, %d signings\n", _pFACoachInfo->iRound,
                FA_GetNumCoachSignees());
    int nBad = 0;
    for (int i = 0; i < FA_GetNumCoachSignees(); ++i)
    {
        const Coach_tDBForm* c = FA_GetCoachSignee(i);
        std::printf("  %c %-18.18s to %-24.24s years %d salary %2d\n", c->cGEN_IS_A_SCOUT,
                    c->aGEN_NAME, _ClubName(c->s8GEN_TEAMINX), c->s8GEN_CONTRACT_LENGTH,
                    c->s8GEN_SALARY);
        nBad += c->s8GEN_SALARY < 1 || c->s8GEN_CONTRACT_LENGTH < 1 ? 1 : 0;
    }
    // The signees are read before this call. The check for doubled posts below needs only the
    // coach records and can follow it.
    FA_EndCoachFreeAgency();
    int nDouble = 0;
    for (int t = 0; t < _kClubCnt; ++t)
        for (int iKind = 0; iKind < _kCoachTypeCnt; ++iKind)
        {
            int n = 0;
            for (int i = 0; i < Coach_GetCoachCnt(); ++i)
            {
                const Coach_tDBForm* c = Coach_GetCoachByInx(i);
                // Adds 1 when both club and kind match, so n is the number of coaches the club has
                // in that post.
                n += c->s8GEN_TEAMINX == t && _CoachTypeOfLetter(c->cGEN_IS_A_SCOUT) == iKind;
            }
            // Counts posts and not surplus coaches: three coaches in one post add 1.
            nDouble += n > 1 ? 1 : 0;
        }
    std::printf("%d coaches with a salary or years below 1, %d posts held twice\n", nBad, nDouble);
    return nBad + nDouble;
}
}  // namespace

int FranchiseRun_FreeAgency()
{
    // Run in a statement of its own so that the players' report comes before the coaches'. Both
    // halves run even when the first finds something bad.
    const int nBad = _Players();
    return nBad + _Coaches() == 0 ? 0 : 1;
}
