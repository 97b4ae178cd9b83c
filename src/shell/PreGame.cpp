#include <algorithm>
#include <cstdio>
#include "src/core/input/Con.h"
#include "src/shell/PreGame.h"
#include "src/shell/PreGameAudio.h"
#include "src/shell/RuleS.h"

#include "platform/kernel/Diag.h"
#include "platform/rw/RwEngine.h"
#include "src/audio/Audio.h"
#include "src/core/main/AppDir.h"
#include "src/core/main/Main.h"
#include "src/core/save/SaveGameScreens.h"
#include "src/movie/DMV.h"
#include "src/movie/DMVRuntime.h"
#include "src/movie/Credits.h"
#include "src/movie/Dialog.h"
#include "src/movie/Typewriter.h"
#include "src/shell/ShellGame.h"
#include "src/shell/ShellMovie.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/TeamSummary.h"
#include "src/stats_screens/UserScreens.h"

namespace
{

// The screen handlers of the front-end movie built so far, tried in order after the common
// handler; the first answer wins. The statistics pages' handler comes after the user-record and
// save screens, which draw their own row bars on some pages, and before the summary and award
// screens, which look at the row the statistics handler has just moved. The audio options come
// after the options list, which has changed the row's value by the time they see the key.
using tHandler = void* (*)(DMV_CallBackInfo*);
constexpr tHandler _aMainCallbackFuncList[] = {
    dialog_CBH,     Preg_SwitchAudio,  TW_TypeWriter_CBH,
    User_CBH,       SaveGame_CBH,      StDisp_MsgHandler,
    RuleS_CBH,      _AudioOptions_CBH, Credits_HandleCreditsScreen,
    TeamSummary_CBH};

// The loading screen (and its start-up card check) is shown on the movie's first start only.
bool _bLoadingShown = false;
bool _bTitleShownOnce = false;

// The statistics slot whose page fills a text field: the fields of page 0, 1 or 2; -1 for others.
int _StatsSlotOfField(dmvSymbolType field)
{
    if (field > dmvsym_firstPage0Field && field < dmvsym_lastPage0Field)
        return 0;
    if (field > dmvsym_firstPage1Field && field < dmvsym_lastPage1Field)
        return 1;
    if (field > dmvsym_firstPage2Field && field < dmvsym_lastPage2Field)
        return 2;
    return StDisp_GetListFieldSlot(field);
}

// A statistics field no screen handler answered: the text of its slot's page.
void* _AnswerStatsField(DMV_CallBackInfo* pInfo, int nSlot)
{
    if (pInfo->buffer == nullptr || pInfo->bufferSize <= DMV_kTextOffset)
        return nullptr;
    char* pText = reinterpret_cast<char*>(pInfo->buffer) + DMV_kTextOffset;
    if (StDisp_GetFieldText(pText, unsigned(std::min(2044, pInfo->bufferSize - DMV_kTextOffset)),
                            nSlot, pInfo->field) == nullptr)
        pText[0] = '\0';
    pInfo->buffer[0] = DMV_kTextOffset;
    return pInfo->buffer;
}

}  // namespace

void* _Attract_CBH(DMV_CallBackInfo* pInfo)
{
    if (pInfo == nullptr)
        return nullptr;
    if (pInfo->action == dmvsym_startOfFrame && pInfo->subSectionID != dmvsym_PreGameSub_Menu &&
        pInfo->subSectionID != dmvsym_PreGameSub2_Menu)
        DMV_SetControlOwner(nullptr, 100);
    if (void* pAnswer = DMV_Generic_CBH(pInfo))
        return pAnswer;
    for (tHandler pfHandler : _aMainCallbackFuncList)
        if (void* pAnswer = pfHandler(pInfo))
            return pAnswer;
    if (pInfo->action == dmvsym_stringDataRequest && _StatsSlotOfField(pInfo->field) >= 0)
        return _AnswerStatsField(pInfo, _StatsSlotOfField(pInfo->field));
    if (pInfo->action == dmvsym_filmLoopInfoRequest &&
        (pInfo->field == dmvsym_scrollV1_floop || pInfo->field == dmvsym_scrollV2_floop))
        return DMV_FilmLoopOf(pInfo);
    // The month calendar's cell, drawn again for every day of slot 0's month.
    if (pInfo->action == dmvsym_spriteInfoRequest && pInfo->field == dmvsym_calendar_dayrect__PC1)
        return StDisp_MakeCalendar(nullptr, DMV_SpriteOf(pInfo), 0, pInfo->field);
    if (pInfo->action == dmvsym_markerDataRequest && pInfo->field == dmvsym_startupMarker &&
        pInfo->subSectionID == dmvsym_Null)
    {
        AppDir_appdir.RequestMode(APPDIR_MODE_SHELLDMV);
        const dmvSymbolType start = _bLoadingShown ? dmvsym_Title_Scrn : dmvsym_Loading_Menu;
        _bLoadingShown = true;
        return DMV_AnswerInt(start);
    }
    return nullptr;
}

void PreGame_ModeShellDMVAttractOnEntry()
{
    RwFreeListPurgeAllFreeLists();
    Mn_PrintHeapLine(__FILE__, __LINE__);
    // The dialogs' lines go to the run's log.
    DMV_DriverSetEcho(stdout);
    PreG_InitTitle();
    RwFreeListPurgeAllFreeLists();
}

void PreGame_ModeShellOnExit()
{
    DMV_CloseMovie(nullptr);
}

void PreG_InitTitle()
{
    DMV_StartMovie(&ShellMovie_aMovies[SHELLMOVIE_ATTRACT]);
    // The first time the start-up card check starts the music with the saved options.
    if (!_bTitleShownOnce)
    {
        _bTitleShownOnce = true;
        return;
    }
    Audio_MusicStop();
    Audio_MusicPlayMusicNextFrame(
        Preg_ShellGameSettings.GameOptions.iBackgroundMusic + AUDIO_MUSIC_OPTION_OFFSET, 0);
}

void PreG_ShellUpdateHandler(uint32_t uiFrame, float fStep)
{
    Audio_Update(fStep);
    for (int i = 0; i < 2; i++)
    {
        const Con_tInputs& in = Con_acontroller[i].inputsRemapped;
        for (int b = 0; b < CON_BUTTONS; b++)
        {
            if (in.aiButtonEdgeDown[b])
                DIAG("attract: frame %u controller %d %s down", uiFrame, i, Con_GetButtonName(b));
            if (in.aiButtonEdgeUp[b])
                DIAG("attract: frame %u controller %d %s up", uiFrame, i, Con_GetButtonName(b));
        }
    }
    // The pads move the focus before the movie's frame runs its scripts.
    DMV_UpdateFlashButtons(nullptr);
    DMV_MovieUpdateHandler(uiFrame, fStep);
}
