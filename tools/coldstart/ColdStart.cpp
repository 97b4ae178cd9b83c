#include "tools/coldstart/ColdStart.h"

#include <cstdlib>

#include "platform/cdvd/Cdvd.h"
#include "platform/kernel/Diag.h"
#include "platform/kernel/Kernel.h"
#include "platform/sound/Sound.h"
#include "src/audio/AudioSys.h"
#include "src/core/main/Main.h"
#include "src/core/main/Rand.h"
#include "src/core/main/Skeleton.h"
#include "src/core/main/Sky.h"
#include "src/core/save/SaveGame.h"
#include "src/movie/Dialog.h"
#include "src/season/Season.h"
#include "src/season/SeasonDays.h"
#include "src/season/SeasonServices.h"
#include "src/shell/ShellGame.h"
#include "src/shell/Title.h"
#include "src/stats/StatsDB.h"

namespace
{
constexpr int kMaxCalls = 100000;  // far beyond the cold start: a load that never ends is reported
}  // namespace

bool ColdStart_Number(const char* psz, long lLow, long lHigh, long* plOut)
{
    char* pEnd = nullptr;
    const long l = std::strtol(psz, &pEnd, 10);
    if (pEnd == psz || *pEnd != '\0' || l < lLow || l > lHigh)
        return false;
    *plOut = l;
    return true;
}

bool ColdStart_Run(const char* pszTool, const char* pszDisc, uint32_t u32Seed, bool* pbFinished)
{
    Kernel_Reset(Kernel_VirtualClock());
    Mn_object = Mn_tsObject{};
    psSetRandomSeedOverride(true, u32Seed);
    if (pszDisc != nullptr)
        Cdvd_SetImagePath(pszDisc);
    // The sound module serves the disc loader's streamed archives, as at the program's start.
    Sound_Install();
    if (!AudioSys_InitHardware())
        return false;
    psTimerStart();
    if (RsEventHandler(rsINITIALIZE, nullptr) == rsEVENTERROR ||
        RsEventHandler(rsRWINITIALIZE, nullptr) == rsEVENTERROR)
    {
        DIAG_FAIL("%s: the program did not start", pszTool);
        return false;
    }
    int iCalls = 0;
    while (Title_InitTitleColdStartInits() == 0 && ++iCalls < kMaxCalls)
    {
    }
    // The simulation tables, as the title loads them behind the shell.
    while (Title_LoadStats() == 0 && ++iCalls < kMaxCalls)
    {
    }
    *pbFinished = iCalls < kMaxCalls;
    return true;
}

void ColdStart_Stop()
{
    RsEventHandler(rsRWTERMINATE, nullptr);
    RsEventHandler(rsTERMINATE, nullptr);
    psTimerStop();
}

bool ColdStart_NewSeason(const Season_tSeasonChoices& choices)
{
    unsigned char* pBlock = SaveGame_GetStickyRamBase();
    Preg_tShellGameSettings& settings = Preg_ShellGameSettings;
    if (pBlock == nullptr || settings.pModeRam == 0 ||
        !Season_NewSeason(pBlock + settings.pModeRam, &choices))
        return false;
    settings.nGameType = Preg_Season_GameType;
    return true;
}

int ColdStart_PlaySeason(const std::function<void()>& beforeStep)
{
    // The simulation screen's stepping: one driver step a frame until an end state.
    int nSteps = 0;
    auto run = [&nSteps, &beforeStep]()
    {
        Season_UnPauseSim(1);
        while (_seasonCBHInfo.bDialogIsOpen && _seasonCBHInfo.iSimWarning == _kNo_SimWarning &&
               _seasonCBHInfo.iSimulationState != _kNoSimulation &&
               _seasonCBHInfo.iSimulationState < _kEndSimulationStates && ++nSteps < 10000)
        {
            if (beforeStep)
                beforeStep();
            _NextSimulationState();
        }
        if (_seasonCBHInfo.iSimulationState >= _kEndSimulationStates)
            _EndSimulationState();
    };
    // Through the All-Star game as the calendar screen does it: the last date chosen and the
    // progress prompt opened. Only computer games are left after it, and the season screens'
    // offer to play them out opens the same prompt.
    const Season_tSeason* s = Season_GetCurrentSeason();
    for (int i = 0; i < s->iScheduleLength; ++i)
        if (s->aSchedule[i].iVisitTeam == 30 || s->aSchedule[i].iVisitTeam == 31)
        {
            _seasonCBHInfo.endDate = s->aSchedule[i].date;
            _seasonCBHInfo.iSimulationState = _kSimulateThruThisGame;
            dialog_Start(dmvsym_Season_Schedule3_Menu, dmvsym_dialog_choice,
                         Season_Schedule3_DialogCallback);
            run();
            break;
        }
    _PlayUnPlayedGames();
    run();
    return nSteps;
}

void ColdStart_HashRosterPlaces(const Stats_tDBForm* p, uint32_t* pu32Hash)
{
    for (int v :
         {int(p->s16GENERAL_ID), int(p->s16GENERAL_ID >> 8), int(p->s8GEN_LEAGUE_DESIGNATION),
          int(p->s8GEN_TIME_LEFT_ON_DL), int(p->s8GEN_TIME_INJURED), int(p->cPITCH_ROLE),
          int(p->s8STARTING_PITCHING_ORDER), int(p->s8STARTING_POSITION_RHP),
          int(p->s8STARTING_POSITION_RHP_DH), int(p->s8STARTING_POSITION_LHP),
          int(p->s8STARTING_POSITION_LHP_DH), int(p->s8HITTING_LINEUP_VS_RHP),
          int(p->s8HITTING_LINEUP_VS_RHP_DH), int(p->s8HITTING_LINEUP_VS_LHP),
          int(p->s8HITTING_LINEUP_VS_LHP_DH)})
    {
        *pu32Hash = (*pu32Hash ^ uint32_t(uint8_t(v))) * 16777619u;
    }
}
