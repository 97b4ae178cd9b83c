#include "src/shell/Hud.h"

#include "platform/rw/RwCamera.h"
#include "src/audio/Audio.h"
#include "src/audio/AudioEvent.h"
#include "src/core/main/AppDir.h"
#include "src/game/Game.h"
#include "src/replay/ReplayGame.h"
#include "src/shell/Pause.h"
#include "src/shell/ShellGame.h"
#include "src/stats/GStats.h"

namespace
{
RwCamera* _pCamera2d = nullptr;
}

int Hud_InitModule(RwCamera* pCamera2d)
{
    _pCamera2d = pCamera2d;
    return 1;
}

RwCamera* Hud_GetCamera2D()
{
    return _pCamera2d;
}

int Hud_iShellDrawCalls = 0;

void Hud_ShellDrawHandler(unsigned int, float, unsigned int)
{
    ++Hud_iShellDrawCalls;
    if (_pCamera2d != nullptr && RwCameraBeginUpdate(_pCamera2d) != nullptr)
    {
        RwCameraEndUpdate(_pCamera2d);
    }
}

namespace
{
int _bGameOver = 0;
}  // namespace

int Hud_Init(int, Game_tSettings* psettings)
{
    _bGameOver = 0;
    if (psettings == nullptr || psettings->iMode != PRDB_GAMEMODE_HOMERUNDERBY)
        Hud_InjuryInit();
    return 0;
}

void Hud_Game_Startup()
{
    if (Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY))
    {
        Game_game.bPaused = 1;
        AppDir_appdir.RequestMode(APPDIR_MODE_PAUSE);
        return;
    }
    GStats_SetLineups();
    AppDir_appdir.RequestMode(APPDIR_MODE_GAME);
}

void HUD_GameOver(int bOver)
{
    _bGameOver = bOver;
}

int HUD_IsGameOver()
{
    return _bGameOver;
}

void HUD_Pause_OnEntryHandler() {}

void HUD_Pause_OnExitHandler() {}

void HUD_Pause_UpdateHandler(uint32_t uiFrame, float fStep)
{
    Audio_Update(fStep);
    AudioEvent_PauseUpdate();
    // The instant-replay screen runs a viewer frame at each start of frame while it is up; the
    // screen is not built, so its frame is run from here.
    if (Replay_replay.bShellIsActive != 0)
    {
        Pause_UpdateDebugMenu(uiFrame, fStep);
    }
}

namespace
{
Hud_tAnnouncement _lastAnnouncement = {};
int _nAnnouncements = 0;

void _Announce(Hud_tAnnouncementKind eKind, int iWhich, int iValue, const Stats_tDBForm* pStats)
{
    _lastAnnouncement = {eKind, iWhich, iValue, pStats};
    ++_nAnnouncements;
}
}  // namespace

void Hud_Show_Milestone(Stats_tDBForm* pStats, Hud_tMilestoneEnum e, int iValue, int)
{
    _Announce(Hud_kAnnounce_Milestone, e, iValue, pStats);
}
void Hud_Show_BattingRecord(Stats_tDBForm* pStats, _tBattingSeasonRecord e, int iValue)
{
    _Announce(Hud_kAnnounce_BattingRecord, e, iValue, pStats);
}
void Hud_Show_BattingCareerRecord(Stats_tDBForm* pStats, _tBattingCareerRecord e, int iValue)
{
    _Announce(Hud_kAnnounce_BattingCareerRecord, e, iValue, pStats);
}
void Hud_Show_PitchingRecord(Stats_tDBForm* pStats, _tPitchingSeasonRecord e, int iValue)
{
    _Announce(Hud_kAnnounce_PitchingRecord, e, iValue, pStats);
}
void Hud_Show_PitchingCareerRecord(Stats_tDBForm* pStats, _tPitchingCareerRecord e, int iValue)
{
    _Announce(Hud_kAnnounce_PitchingCareerRecord, e, iValue, pStats);
}

const Hud_tAnnouncement* Hud_GetLastAnnouncement()
{
    return &_lastAnnouncement;
}

int Hud_GetAnnouncementCount()
{
    return _nAnnouncements;
}

namespace
{
Stats_tDBForm* _pOldPlayerStats = nullptr;
Stats_tDBForm* _pNewPlayerStats = nullptr;
}  // namespace

void Hud_ClearAnnouncements()
{
    _lastAnnouncement = {};
    _nAnnouncements = 0;
    _pOldPlayerStats = nullptr;
    _pNewPlayerStats = nullptr;
}

void HUD_RecordSubstitutePlayers(Stats_tDBForm* pOldPlayerStats, Stats_tDBForm* pNewPlayerStats)
{
    _pOldPlayerStats = pOldPlayerStats;
    _pNewPlayerStats = pNewPlayerStats;
}

Stats_tDBForm* HUD_GetSubstitutedPlayer(int bNew)
{
    return bNew ? _pNewPlayerStats : _pOldPlayerStats;
}

namespace
{
int _iHotZonePitches = 0;
const Batter_tPitchHistory* _aHotZoneHistory = nullptr;
int _iHotZoneCalls = 0;
}  // namespace

void Hud_Show_HotZone(int iPitches, const Batter_tPitchHistory* apitchhistory)
{
    ++_iHotZoneCalls;
    const bool bValid = iPitches >= 0 && iPitches <= 9 && apitchhistory != nullptr;
    _iHotZonePitches = bValid ? iPitches : 0;
    _aHotZoneHistory = bValid ? apitchhistory : nullptr;
}

int Hud_GetHotZonePitches()
{
    return _iHotZonePitches;
}

const Batter_tPitchHistory* Hud_GetHotZoneHistory()
{
    return _aHotZoneHistory;
}

int Hud_GetHotZoneCalls()
{
    return _iHotZoneCalls;
}
