// The prospect prompts: the user's scout found a young player abroad during a simulation. The
// first shows his card and asks whether to try to sign him; a try lands him with the user's
// club (on its minor-league roster) or, just as often, with another club, which the second
// tells. The simulation waits for the user to start it again after a try.

#include <cstdio>
#include <cstring>

#include "src/core/main/Rand.h"
#include "src/core/util/CallLog.h"
#include "src/movie/Dialog.h"
#include "src/season/Coach.h"
#include "src/season/FinanceWorth.h"
#include "src/season/Franchise.h"
#include "src/season/FreeAgency.h"
#include "src/season/Scout.h"
#include "src/season/Season.h"
#include "src/season/SeasonDays.h"
#include "src/season/SeasonServices.h"
#include "src/season_screens/SeasonScreens.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats_screens/StDisp.h"

namespace
{

// A prospect never asks for more than this, however good he is.
constexpr int kMaxAskedSalary = 40;
// From this age the card leaves out the potential: what he is, he will stay.
constexpr int kNoPotentialAge = 29;

const char* _ExperienceWord(int iRating)
{
    if (iRating < 56)
        return "Raw";
    if (iRating <= 65)
        return "Needs Seasoning";
    if (iRating <= 75)
        return "Not Quite Ready";
    return "Ready for Majors";
}

int _AskedSalary(const Stats_tDBForm* p)
{
    const float fValue =
        p->s8GEN_POSITION == 1 ? Finance_GetPitcherValue(p) : Finance_GetHitterValue(p);
    const int iSalary = int(fValue);
    return iSalary > kMaxAskedSalary ? kMaxAskedSalary : iSalary;
}

bool _IsClub(int iTeam)
{
    return iTeam >= 0 && iTeam < SEASON_CLUB_CNT;
}

void _PrintProspect(char* pText)
{
    Stats_tDBForm* t = &_SpecialPlayerGuru.tStats;
    const Coach_tDBForm* pScout = _GetUserScout();
    const int iLocation = _SpecialPlayerGuru.iLocation;
    const char* pszLocation =
        iLocation >= 0 && iLocation < SCOUT_LOCATION_CNT ? Locations_List[iLocation] : "";
    const int nScout =
        pScout != nullptr ? int(strnlen(pScout->aGEN_NAME, sizeof(pScout->aGEN_NAME))) : 0;
    const char* pszScout = pScout != nullptr ? pScout->aGEN_NAME : "";
    const int nName = int(strnlen(t->aGEN_NAME, sizeof(t->aGEN_NAME)));
    const char* pszExperience = _ExperienceWord(t->s8GEN_RATING);
    if (t->s8GEN_AGE < kNoPotentialAge)
        std::snprintf(pText, DIALOG_TEXT_MAX,
                      "Your scout, %.*s, has found a prospect!  Would you like to try to sign "
                      "him?\nName: %.*s  Age: %d\nLocation: %s\nPosition: %s  Experience: "
                      "%s\nPotential: %s  Salary: %d",
                      nScout, pszScout, nName, t->aGEN_NAME, t->s8GEN_AGE, pszLocation,
                      StDisp_PrintPosition(t), pszExperience, StDisp_PrintPotential(t),
                      _AskedSalary(t));
    else
        std::snprintf(pText, DIALOG_TEXT_MAX,
                      "Your scout, %.*s, has found a prospect!  Would you like to try to sign "
                      "him?\nName: %.*s  Age: %d\nLocation: %s\nPosition: %s  Experience: "
                      "%s\nSalary: %d",
                      nScout, pszScout, nName, t->aGEN_NAME, t->s8GEN_AGE, pszLocation,
                      StDisp_PrintPosition(t), pszExperience, _AskedSalary(t));
}

// The try: the free agent becomes the prospect for good, and signs with the user's club or,
// half the time, another one.
void _TryToSign()
{
    Stats_tDBForm* pFree = _SpecialPlayerGuru.pStats;
    const int r = Rand_rand() % 4;
    if (pFree == nullptr)
        return;
    const int iSalary = _AskedSalary(&_SpecialPlayerGuru.tStats);
    *pFree = _SpecialPlayerGuru.tStats;
    pFree->s8GEN_CONTRACT_LENGTH = int8_t(Rand_rand() % 5);
    pFree->s16GEN_SALARY = int16_t(iSalary);
    const int iUser = Franchise_GetTeam();
    if (r < 2)
        FA_Sign(pFree, iUser, 0);
    else
    {
        int c = Rand_rand() % SEASON_CLUB_CNT;
        if (c == iUser)
            c = c + 1 == SEASON_CLUB_CNT ? 0 : c + 1;
        FA_Sign(pFree, c, 0);
    }
    // The simulation waits for the user: back and resume on its screen starts it again.
    _seasonCBHInfo.bDialogIsOpen = 0;
    dialog_Start(dmvsym_Season_Custom_Dialog, dmvsym_dialog_choice, _ProspectSigns_DialogCallback);
}

}  // namespace

void _AddProspect_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                 int iAnswer, char* pText)
{
    switch (iMessage)
    {
    case Dialog_kMessage_Start:
        _SpecialPlayerGuru.iLocation = Rand_rand() % SCOUT_LOCATION_CNT;
        CallLog_Note("_AddProspect_DialogCallback %.24s age %d",
                     _SpecialPlayerGuru.tStats.aGEN_NAME, _SpecialPlayerGuru.tStats.s8GEN_AGE);
        return;
    case Dialog_kMessage_NeedText:
        if (pText != nullptr)
            _PrintProspect(pText);
        return;
    case Dialog_kMessage_Exit:
        if (iAnswer == 0)
        {
            dialog_Start(dmvsym_Season_Schedule3_Menu, dmvsym_dialog_choice,
                         Season_Schedule3_DialogCallback);
            Season_UnPauseSim(1);
        }
        else
            _TryToSign();
        return;
    default: return;
    }
}

void _ProspectSigns_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int,
                                   char* pText)
{
    if (iMessage != Dialog_kMessage_NeedText || pText == nullptr)
        return;
    const Stats_tDBForm* p = _SpecialPlayerGuru.pStats;
    if (p == nullptr || !_IsClub(p->s8GEN_TEAMINX))
        return;
    const int nName = int(strnlen(p->aGEN_NAME, sizeof(p->aGEN_NAME)));
    if (p->s8GEN_TEAMINX == Franchise_GetTeam())
    {
        std::snprintf(pText, DIALOG_TEXT_MAX,
                      "%.*s has decided to sign with your team.  He has been added to your minor "
                      "league roster.",
                      nName, p->aGEN_NAME);
        return;
    }
    const Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(p->s8GEN_TEAMINX);
    const int nClub = pTeam != nullptr ? int(strnlen(pTeam->aNAME, sizeof(pTeam->aNAME))) : 0;
    std::snprintf(pText, DIALOG_TEXT_MAX,
                  "%.*s has decided to sign with %.*s instead.  Tough luck.", nName, p->aGEN_NAME,
                  nClub, pTeam != nullptr ? pTeam->aNAME : "");
}
