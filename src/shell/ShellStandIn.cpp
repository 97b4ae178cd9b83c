// The set-up records of the shell and the least of the set-up screens (the team-select carousel
// too), HUD and create-a-player that the save screens call; they record their calls
// until built.

#include "src/core/input/Con.h"
#include "src/core/util/CallLog.h"
#include "src/shell/Lineup.h"
#include "src/shell/RuleS.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsGTDB.h"

#include <cstring>

namespace
{

Game_tUserOptions _DefaultSide(uint8_t eUserType, int32_t iControl)
{
    Game_tUserOptions u = {};
    u.eUserType = eUserType;
    u.iControl = iControl;
    u.eDifficulty = 1;
    u.ePitchCam = 0;
    u.ePitchSpeed = 1;
    u.eBattingCursorSize = 2;
    u.eVariablePitchCursor = 2;
    u.boolVisiblePitchCursor = 1;
    u.boolPitchPreview = 0;
    u.boolVisibleStrikeZone = 1;
    u.eErrors = 2;
    u.boolPitcherFatigue = 1;
    u.eBattingControl = 0;
    u.boolDefenceControl = 0;
    u.boolFieldLock = 1;
    u.boolVibration = 1;
    return u;
}

// The defaults of every set-up: a night game of nine innings, the away side human on port 0.
Preg_tShellGameSettings _MakeDefaults()
{
    Preg_tShellGameSettings s = {};
    s.nAwayTeamInx = 4;
    s.nHomeTeamInx = 16;
    s.eAwayUniformType = 1;
    s.eHomeUniformType = 0;
    s.nStadiumInx = 16;
    s.iDefaultStadium = 16;
    s.iGameConditions = 1;
    s.iWind = 1;
    s.iMonth = 3;
    s.iGameLength = 9;
    s.iDesignatedHitter = 0;
    s.bSwingInfo = 1;
    s.iBullpen = 1;
    s.iIngameEjections = 1;
    s.iAwayCntlrPort = 4;
    s.iHomeCntlrPort = 5;
    Game_tOptions& o = s.GameOptions;
    o.auseroptions[0] = _DefaultSide(0, 0);
    o.auseroptions[1] = _DefaultSide(1, 1);
    o.iChannels = 1;
    o.iPresentation = 0;
    o.iBackgroundMusic = 1;
    o.fPAVol = 0.7f;
    o.fAnnouncerVol = 0.8f;
    o.fMusicVol = 0.8f;
    o.fCrowdVol = 0.8f;
    o.fUmpireVol = 0.7f;
    o.fGameFXVol = 1.0f;
    o.iAIDifficulty = 1;
    o.iBattingAvg = o.iThrowStrikes = o.iTakeBalls = o.iSwingStrikes = o.iStealing =
        o.iPitchAbility = 40;
    o.boolAIPitcherCam = 0;
    return s;
}

const Preg_tShellGameSettings _defaultShellOptions = _MakeDefaults();

// Stand-in state; cleared at program start.
struct _tShellStandIn
{
    int bHold;
    int bQuit;
    int bLoadedFromFile;
    uint8_t aPlayerPool[CreatePlayer_kPoolCnt * CreatePlayer_kRecordSize];
};
_tShellStandIn _shell;

}  // namespace

Preg_tShellGameSettings Preg_ShellGameSettings = _MakeDefaults();
Preg_tShellGameSettings Preg_SavedOptions = _MakeDefaults();

void Preg_CopyDefaultToCurr()
{
    Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    const uint8_t nGameType = s.nGameType;
    const uint32_t pModeRam = s.pModeRam, iSizeOfModeRam = s.iSizeOfModeRam;
    s = _defaultShellOptions;
    if (nGameType != Preg_Null_GameType)
        s.nGameType = nGameType;
    s.pModeRam = pModeRam;
    s.iSizeOfModeRam = iSizeOfModeRam;
}

void Preg_CopySavedToCurrent()
{
    Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    const uint32_t pModeRam = s.pModeRam, iSizeOfModeRam = s.iSizeOfModeRam;
    s = Preg_SavedOptions;
    s.pModeRam = pModeRam;
    s.iSizeOfModeRam = iSizeOfModeRam;
}

void Preg_CopyCurrentToSaved()
{
    Game_tOptions& saved = Preg_SavedOptions.GameOptions;
    const Game_tOptions keep = saved;
    Preg_SavedOptions = Preg_ShellGameSettings;
    saved.iBattingAvg = keep.iBattingAvg;
    saved.iThrowStrikes = keep.iThrowStrikes;
    saved.iTakeBalls = keep.iTakeBalls;
    saved.iSwingStrikes = keep.iSwingStrikes;
    saved.iStealing = keep.iStealing;
    saved.iPitchAbility = keep.iPitchAbility;
}

Preg_tShellGameSettings* Preg_GetSavedOptions()
{
    return &Preg_SavedOptions;
}

// The presentation setters store the value alone until the presentations are built.
void _SetPresentation(RuleS_tRule* pRule, int iValue)
{
    pRule->iChoiceValue = int16_t(iValue);
}

void _SetPresentationOption(RuleS_tRule* pRule, int iValue)
{
    pRule->iChoiceValue = int16_t(iValue);
}

void PreGameSettings_SetMutePresentation()
{
    Game_tOptions& o = Preg_ShellGameSettings.GameOptions;
    o.fPAVol = o.fAnnouncerVol = o.fMusicVol = o.fCrowdVol = o.fUmpireVol = o.fGameFXVol = 0.0f;
}

Game_tSettings Preg_GameSettings = {};

namespace
{
Game_tUserSettings _UserSettings(int32_t iTeam, int32_t eUniform, int32_t iPort)
{
    Game_tUserSettings u = {};
    u.eTeam = static_cast<uint8_t>(iTeam);
    u.eUniformType = static_cast<uint8_t>(eUniform);
    // Ports 4 and 5 are the computer's records of the away and home sides.
    u.XXX_iControlMode = iPort >= 4 ? BTN_USERTYPE_COMPUTER : BTN_USERTYPE_HUMAN;
    u.XXX_iControl = iPort;
    return u;
}
}  // namespace

void PreGameSettings_SetGameMatchup()
{
    CallLog_Note("PreGameSettings_SetGameMatchup");
    const Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    Game_tSettings& g = Preg_GameSettings;
    g = Game_tSettings{};
    g.iMode = s.eGameMode;
    g.eTeam = static_cast<uint8_t>(s.nHomeTeamInx);
    g.iStadium = s.nStadiumInx;
    g.iCondition = s.iGameConditions;
    g.iWind = s.iWind;
    g.iMonth = s.iMonth;
    g.iHomeUserSettings = 0;  // entry 0 is the home side
    g.iGameLength = s.iGameLength;
    g.iDesignatedHitter = s.iDesignatedHitter;
    g.iGameKind = s.iGameKind;
    g.ausersettings[0] = _UserSettings(s.nHomeTeamInx, s.eHomeUniformType, s.iHomeCntlrPort);
    g.ausersettings[1] = _UserSettings(s.nAwayTeamInx, s.eAwayUniformType, s.iAwayCntlrPort);
    // The game-time copies and the lineup cards, from the in-game snapshot when there is one.
    Stats_GTDB_ShellToGame(s.nAwayTeamInx, s.nHomeTeamInx);
    // 0: the home club's league decides (clubs 16 and up use the designated hitter).
    const int bDesignatedHitter =
        s.iDesignatedHitter == 1 || (s.iDesignatedHitter == 0 && s.nHomeTeamInx >= 16) ? 1 : 0;
    Lineup_Init(s.nAwayTeamInx, s.nHomeTeamInx, bDesignatedHitter);
}

void Preg_InitAllPreGameVars(int nGameMode)
{
    CallLog_Note("Preg_InitAllPreGameVars %d", nGameMode);
}

void HUD_SetHold(int bHold)
{
    _shell.bHold = bHold;
    CallLog_Note("HUD_SetHold %d", bHold);
}

int HUD_GetHold()
{
    return _shell.bHold;
}

int HUD_GetController()
{
    return 0;
}

int HUD_UserQuitGame(int bClear)
{
    const int bQuit = _shell.bQuit;
    if (bClear)
        _shell.bQuit = 0;
    return bQuit;
}

void HUD_SetUserQuitGame(int bQuit)
{
    _shell.bQuit = bQuit;
}

void HUD_SetLoadedFromFile(int bLoaded)
{
    _shell.bLoadedFromFile = bLoaded;
    CallLog_Note("HUD_SetLoadedFromFile %d", bLoaded);
}

int HUD_IsLoadedFromFile()
{
    return _shell.bLoadedFromFile;
}

void CreatePlayer_InitPlayerPool()
{
    std::memset(_shell.aPlayerPool, 0, sizeof(_shell.aPlayerPool));
}

uint8_t* CreatePlayer_GetPlayerPool()
{
    return _shell.aPlayerPool;
}

void Preg_RestoreStats()
{
    CallLog_Note("Preg_RestoreStats");
}

void Exhibition_StartPickATeam(int* pTeamInx, int bAllStarOK)
{
    CallLog_Note("Exhibition_StartPickATeam %d %d", pTeamInx != nullptr ? *pTeamInx : -1,
                 bAllStarOK);
}
