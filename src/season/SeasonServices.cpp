// Stand-ins for the season and franchise engine's services (see SeasonServices.h).

#include "src/season/SeasonServices.h"

#include <algorithm>
#include <bit>

#include "platform/kernel/Diag.h"
#include "platform/kernel/LittleEndian.h"
#include "src/core/file/RwFileSys.h"
#include "src/core/save/SaveGame.h"
#include "src/core/util/CallLog.h"
#include "src/season/Season.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsTeamDB.h"

namespace
{
// The services as at program start: coaching off, no staffs.
constexpr Season_tServices _kStartServices = {0, {}};
}  // namespace

constinit Season_tServices Season_services = _kStartServices;

void Season_ResetServices()
{
    Season_services = _kStartServices;
    Coach_Forget();
    Season_Close();
    Franchise_Close();
    if (Preg_ShellGameSettings.nGameType == Preg_Franchise_GameType)
        Preg_ShellGameSettings.nGameType = Preg_Null_GameType;
}

Coach_tDBForm* Coach_GetCoach(int iTeam, int iType)
{
    if (iTeam < 0 || iTeam >= 30 || iType < 0 || iType > 2)
        return nullptr;
    return Season_services.apCoach[iTeam][iType];
}

int Coach_IsCoachingOn()
{
    return Season_services.bCoachingOn;
}

int Coach_GetContactHittingBonus(Coach_tDBForm* p)
{
    return p ? p->s8BATTING_CONTACT_BONUS : 0;
}
int Coach_GetPowerHittingBonus(Coach_tDBForm* p)
{
    return p ? p->s8BATTING_POWER_BONUS : 0;
}
int Coach_GetHittingDisciplineBonus(Coach_tDBForm* p)
{
    return p ? p->s8BATTING_DISCIPLINE_BONUS : 0;
}
int Coach_GetCoachStealingBonus(Coach_tDBForm* p)
{
    return p ? p->s8MANAGER_STEALING_BONUS : 0;
}
int Coach_GetPitchingVelocityBonus(Coach_tDBForm* p)
{
    return p ? p->s8PITCHING_VELOCITY_BONUS : 0;
}
int Coach_GetPitchingControlBonus(Coach_tDBForm* p)
{
    return p ? p->s8PITCHING_CONTROL_BONUS : 0;
}
int Coach_GetPitchingSelectionBonus(Coach_tDBForm* p)
{
    return p ? p->s8PITCHING_SELECTION_BONUS : 0;
}
int Coach_GetPitchingStaminaBonus(Coach_tDBForm* p)
{
    return p ? p->s8PITCHING_STAMINA_BONUS : 0;
}
int Coach_GetCoachDefenseBonus(Coach_tDBForm* p)
{
    return p ? p->s8MANAGER_DEFENSE_BONUS : 0;
}
int Coach_GetCoachTimeOffBonus(Coach_tDBForm* p)
{
    return p ? p->s8MANAGER_TIME_OFF_BONUS : 0;
}

float Coach_GetManagerCoachTimeModifier(Coach_tDBForm* pHeadCoach)
{
    if (pHeadCoach == nullptr || pHeadCoach->cGEN_IS_A_SCOUT != 'H')
        return 1.0f;
    return 0.95f + 0.2f * static_cast<float>(pHeadCoach->s8MANAGER_COACH_TIME) / 100.0f;
}

namespace
{
Coach_tDBForm* _pCoaches = nullptr;
int _nCoaches = 0;
}  // namespace

void Coach_Forget()
{
    _pCoaches = nullptr;
    _nCoaches = 0;
}

bool Coach_Init(int hDirFile)
{
    static const char* const pszName = "COACHDB.BIN";
    _pCoaches = nullptr;
    _nCoaches = 0;
    const uint32_t nSize = ClRwFileSys::getFileInDirSize(hDirFile, pszName);
    if (nSize < STATS_DB_HEADER_SIZE ||
        nSize > STATS_DB_HEADER_SIZE + COACH_MAX_RECORDS * COACH_RECORD_SIZE)
    {
        DIAG("%s: %u bytes, not a coach record file", pszName, nSize);
        return false;
    }
    // In the persistent block, so that hirings and contracts are saved with the game.
    uint8_t* pRegion = SaveGame_GetStickyRam("UserRec", nSize);
    if (pRegion == nullptr)
    {
        DIAG("%s: no room for %u bytes in the persistent block", pszName, nSize);
        return false;
    }
    if (!ClRwFileSys::readFileFromDir(hDirFile, pszName, pRegion, nSize))
    {
        DIAG("%s: read failed", pszName);
        return false;
    }
    if (!Stats_CheckRecordFile(pszName, pRegion, nSize, COACH_RECORD_SIZE, COACH_MAX_RECORDS))
    {
        return false;
    }
    _pCoaches = reinterpret_cast<Coach_tDBForm*>(pRegion + STATS_DB_HEADER_SIZE);
    _nCoaches = static_cast<int>(Le_Read32(pRegion + 8));
    return true;
}

Coach_tDBForm* Coach_GetDataBase()
{
    return _pCoaches;
}

int Coach_GetCoachCnt()
{
    return _nCoaches;
}

void Franchise_SetInitialTeamRatings()
{
    CallLog_Note("Franchise_SetInitialTeamRatings");
}

int Lifeline_GetRating(Stats_tDBForm* pStats)
{
    return pStats ? pStats->s8GEN_RATING : 0;
}

void LifeLine_SeriousInjuryExp(Stats_tDBForm*)
{
    CallLog_Note("LifeLine_SeriousInjuryExp");
}

int Scout_BiasDisplay(int iValue, int, int, Stats_tDBForm*)
{
    return iValue;
}

void BLC_Reload(void*)
{
    CallLog_Note("BLC_Reload");
}
