// The shell set-up and its hand-over to one game: the three records, their copies, the demo and
// random matchups, the game settings with the controller sides, and the set-up's mapping to and
// from the option rules of the options screens with the presentation and difficulty presets.

#include "src/shell/PreGameSettings.h"

#include <cmath>

#include "platform/kernel/Diag.h"
#include "src/core/input/Con.h"
#include "src/core/main/AppDir.h"
#include "src/core/main/Rand.h"
#include "src/audio/AudioMusic.h"
#include "src/core/util/CallLog.h"
#include "src/game/Stadium.h"
#include "src/movie/DMVRuntime.h"
#include "src/season/AllStar.h"
#include "src/shell/Lineup.h"
#include "src/stats/StatsGTDB.h"
#include "src/stats/StatsTeamDB.h"

namespace
{

// Highest side index the set-up accepts. The random matchup draws from 0 to this value and
// _RepairMatchup uses it as its upper bound, so both move together when it changes.
constexpr int kLastSide = 32;  // 30 and 31 the All-Star sides, 32 the classic side
constexpr int kSides = kLastSide + 1;
// Ports below 4 mean a human side throughout this file. PreGameSettings_SetControllers derives the
// user type from that comparison alone.
constexpr int kLastPort = 5;  // 0..3 pads, 4 and 5 the computer

// One side's starting options. The record is zeroed first, so a field not listed here starts at 0
// and not at a leftover value.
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

// A night game of nine innings between the computer's two sides.
Preg_tShellGameSettings _MakeDefaults()
{
    // Zeroing first gives every unlisted field a fixed start, among them the mode memory pair that
    // _Keep carries and the game type.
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
    // Level 1 of the sliders, as _SliderOfLevel gives it: 20 * (1 + 1) = 40. It agrees with the
    // iAIDifficulty of 1 set above, so the two should change together.
    o.iBattingAvg = o.iThrowStrikes = o.iTakeBalls = o.iSwingStrikes = o.iStealing =
        o.iPitchAbility = 40;
    o.boolAIPitcherCam = 0;
    return s;
}

// The defaults in daylight between clubs 27 and 0 (the matchup is drawn again for every demo).
Preg_tShellGameSettings _MakeDemo()
{
    // Built from _MakeDefaults and not from the _defaultShellOptions object, so it does not depend
    // on that object being initialised first.
    Preg_tShellGameSettings s = _MakeDefaults();
    s.nGameType = Preg_Demo_GameType;
    s.nAwayTeamInx = 27;
    s.nHomeTeamInx = 0;
    s.iGameConditions = 0;
    return s;
}

// The two mode memory fields belong to the running set-up, not to its options. A whole-record
// assignment would overwrite them, so the copying functions save them with _Keep before it and
// restore them with _PutBack after it.
struct _tKeep
{
    uint32_t pModeRam;
    uint32_t iSizeOfModeRam;
};

// Must run before the record is assigned, since it reads the values that the assignment replaces.
_tKeep _Keep(const Preg_tShellGameSettings& s)
{
    return {s.pModeRam, s.iSizeOfModeRam};
}

void _PutBack(Preg_tShellGameSettings& s, _tKeep k)
{
    s.pModeRam = k.pModeRam;
    s.iSizeOfModeRam = k.iSizeOfModeRam;
}

// Both ends are included: _In(9, 1, 9) is true and _In(10, 1, 9) is false.
bool _In(int32_t v, int32_t lo, int32_t hi)
{
    return v >= lo && v <= hi;
}

// A value of the set-up (it may come from a card) outside its range takes the default's.
void _Repair(int32_t& iValue, bool bGood, int32_t iDefault, const char* pszWhat)
{
    // The caller works out bGood, so the same helper serves plain ranges and the park's database
    // test. A good value returns before anything is logged.
    if (bGood)
        return;
    DIAG("set-up: %s %d is out of range, %d is used", pszWhat, iValue, iDefault);
    iValue = iDefault;
}

// With a loaded database of 40 records, indices 0 to 39 pass, and -1 is tested as 20. The -1
// itself is not rewritten, so the caller's field still holds it afterwards.
bool _ParkInDatabase(int32_t iPark)
{
    // Without a loaded database (tools, tests) any index of its range is let through; -1 is
    // the database's name for park 20.
    const int iCount = StadiumDB_GetRecordCount();
    return _In(iPark == -1 ? 20 : iPark, 0, (iCount > 0 ? iCount : STADIUMDB_MAX_RECORDS) - 1);
}

// The values a game is built from: clubs, park, innings and ports.
void _RepairMatchup(Preg_tShellGameSettings& s)
{
    // Fallbacks come from the constant defaults, never from the saved options, which may come from
    // the same card. A game length of 12, for example, becomes 9.
    const Preg_tShellGameSettings& d = _defaultShellOptions;
    _Repair(s.nAwayTeamInx, _In(s.nAwayTeamInx, 0, kLastSide), d.nAwayTeamInx, "away club");
    _Repair(s.nHomeTeamInx, _In(s.nHomeTeamInx, 0, kLastSide), d.nHomeTeamInx, "home club");
    // The park has two fallbacks: the set-up's own default park if that index passes, else the
    // built-in one, 16. The false passed to _Repair forces the replacement, because the test has
    // already been made here.
    if (!_ParkInDatabase(s.nStadiumInx))
        _Repair(s.nStadiumInx, false,
                _ParkInDatabase(s.iDefaultStadium) ? s.iDefaultStadium : d.nStadiumInx, "park");
    _Repair(s.iGameLength, _In(s.iGameLength, 1, 9), d.iGameLength, "game length");
    _Repair(s.iAwayCntlrPort, _In(s.iAwayCntlrPort, 0, kLastPort), d.iAwayCntlrPort, "away port");
    _Repair(s.iHomeCntlrPort, _In(s.iHomeCntlrPort, 0, kLastPort), d.iHomeCntlrPort, "home port");
}

// The side's user options of the chosen side(s), away first.
template <typename F>
void _ForSides(Exhibition_tWhichTeamChoice eWhich, F f)
{
    // Works on the current set-up only. With both sides chosen f runs for away and then home, so a
    // callback that writes to a shared rule leaves the home side's value there.
    Game_tUserOptions* a = Preg_ShellGameSettings.GameOptions.auseroptions;
    if (eWhich == Exhibition_kAwayChoice || eWhich == Exhibition_kBothChoice)
        f(a[0]);
    if (eWhich == Exhibition_kHomeChoice || eWhich == Exhibition_kBothChoice)
        f(a[1]);
}

// Rules hold 16-bit choices while most set-up fields are 32-bit. The values passed here are small
// option numbers, so the narrowing loses nothing for a value in its range.
int16_t _Rule(int32_t iValue)
{
    return static_cast<int16_t>(iValue);
}

// A rule with no choice made yet (negative) leaves its field as it was.
template <typename T>
void _Store(T& field, const RuleS_tRule& rule)
{
    if (rule.iChoiceValue >= 0)
        field = static_cast<T>(rule.iChoiceValue);
}

// The cast cuts off the fraction, so the added 0.5 rounds to the nearest tenth: 0.69 gives 6.9 +
// 0.5 = 7.4, stored as 7. Without it the same volume would show as 6.
int16_t _Tenths(float fVolume)
{
    return static_cast<int16_t>(0.5f + 10.0f * fVolume);
}

// The inverse of _Tenths: a choice of 7 becomes 0.7. A negative choice leaves the volume alone, as
// _Store does for the other fields.
void _StoreVolume(float& fVolume, const RuleS_tRule& rule)
{
    if (rule.iChoiceValue >= 0)
        fVolume = static_cast<float>(rule.iChoiceValue / 10.0);
}

// The volume rules in the order of the presets' columns.
RuleS_tRule* const _apVolumeRules[6] = {&ANNOUNCER_VOLUMERule, &PA_ANNOUNCER_VOLUMERule,
                                        &MUSIC_VOLUMERule,     &CROWD_VOLUMERule,
                                        &UMPIRE_VOLUMERule,    &GAME_FX_VOLUMERule};

// Announcer, PA announcer, music, crowd, umpire, game effects in tenths, per presentation.
constexpr int16_t _aiPresets[3][6] = {
    {8, 7, 8, 8, 7, 10},   // "Standard"
    {7, 4, 5, 6, 4, 7},    // "TV Broadcast"
    {0, 10, 8, 9, 7, 10},  // "At the Park"
};
// One past the last row of _aiPresets. Custom has no row of its own, so _SetPresentation must stop
// before indexing the table with it.
constexpr int kCustomPresentation = 3;

// One column of the game-difficulty presets: the value each rule takes per level 0..3.
struct _tDifficultyRow
{
    // The rule is written through this pointer, so the table changes what the options screen shows
    // and not the set-up itself.
    RuleS_tRule* pRule;
    int16_t aiValue[4];
};

// Levels 0 to 3 give 20, 40, 60 and 80. Level 4, the custom one, must not come here, since its
// values are read from the saved options.
int _SliderOfLevel(int iDifficulty)
{
    return 20 * (iDifficulty + 1);
}

}  // namespace

// These records are filled by function calls at start-up. Global initialisers in other source
// files should not read them, because the language sets no order between files.
const Preg_tShellGameSettings _defaultShellOptions = _MakeDefaults();
const Preg_tShellGameSettings _demoOptions = _MakeDemo();

// The working set-up. It starts equal to the defaults and is then changed in place by the screens,
// while Preg_SavedOptions keeps the user's stored choices and Preg_GameSettings receives what one
// game needs.
Preg_tShellGameSettings Preg_ShellGameSettings = _MakeDefaults();
int32_t Preg_bUsingCustomRoster = 0;
Preg_tShellGameSettings Preg_SavedOptions = _MakeDefaults();
Game_tSettings Preg_GameSettings = {};

// Back to the defaults without leaving the current kind of game: a game type other than
// Preg_Null_GameType survives, and so does the mode memory pair.
void Preg_CopyDefaultToCurr()
{
    Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    // Read before the assignment below, which replaces it with the defaults' game type.
    const uint8_t nGameType = s.nGameType;
    const _tKeep k = _Keep(s);
    s = _defaultShellOptions;
    if (nGameType != Preg_Null_GameType)
        s.nGameType = nGameType;
    _PutBack(s, k);
}

// The saved record may hold an old mode memory pair, because Preg_CopyCurrentToSaved copies the
// whole set-up. The current pair is therefore put back over it.
void Preg_CopySavedToCurrent()
{
    Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    const _tKeep k = _Keep(s);
    s = Preg_SavedOptions;
    _PutBack(s, k);
}

// Copies everything except the six sliders. Exhibition_SetAIDifficultyForGame puts level values
// such as 40 into the current set-up, and copying those would overwrite the user's own custom
// sliders.
void Preg_CopyCurrentToSaved()
{
    // The slider screen writes the saved sliders itself.
    Game_tOptions& saved = Preg_SavedOptions.GameOptions;
    // A full copy and not a reference, because the next statement overwrites the record that saved
    // refers to.
    const Game_tOptions keep = saved;
    Preg_SavedOptions = Preg_ShellGameSettings;
    saved.iBattingAvg = keep.iBattingAvg;
    saved.iThrowStrikes = keep.iThrowStrikes;
    saved.iTakeBalls = keep.iTakeBalls;
    saved.iSwingStrikes = keep.iSwingStrikes;
    saved.iStealing = keep.iStealing;
    saved.iPitchAbility = keep.iPitchAbility;
}

// Hands out the live record, so a write through the pointer changes the saved options directly.
Preg_tShellGameSettings* Preg_GetSavedOptions()
{
    return &Preg_SavedOptions;
}

// Silences the current set-up only. The saved volumes and the presentation number stay as they
// were, so Preg_CopySavedToCurrent brings the sound levels back.
void PreGameSettings_SetMutePresentation()
{
    Game_tOptions& o = Preg_ShellGameSettings.GameOptions;
    o.fPAVol = o.fAnnouncerVol = o.fMusicVol = o.fCrowdVol = o.fUmpireVol = o.fGameFXVol = 0.0f;
}

// Draws new sides, daylight or night, and the park. The remainder by kSides gives 0 to 32, so the
// All-Star and classic sides can come up as well as the clubs.
void PreGame_SetQuickStartTeams()
{
    Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    Rand_srand(psGetRandomSeed());
    s.nAwayTeamInx = Rand_rand() % kSides;
    s.nHomeTeamInx = Rand_rand() % kSides;
    s.iGameConditions = Rand_rand() % 2;
    // Needs the home side drawn above. Both park fields are set, so the fallback in _RepairMatchup
    // also names this matchup's park.
    s.nStadiumInx = s.iDefaultStadium = StadiumDB_GetStadiumIndexByTeam(s.nHomeTeamInx);
    s.eAwayUniformType = 1;
    s.eHomeUniformType = 0;
}

// A demo starts from the demo record and gets a fresh matchup. The null type only gets the matchup
// and keeps its other options, and any other type leaves the set-up unchanged.
void PreGameSettings_SetSettings(Preg_tGameTypes iGameType)
{
    Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    const _tKeep k = _Keep(s);
    if (iGameType == Preg_Demo_GameType)
    {
        s = _demoOptions;
        PreGame_SetQuickStartTeams();
    }
    else if (iGameType == Preg_Null_GameType)
    {
        PreGame_SetQuickStartTeams();
    }
    _PutBack(s, k);
}

// Turns the set-up into the settings of one game. The order matters: values are repaired before
// they serve as indices, the controllers are set before the home entry is looked up, and the
// designated hitter is settled before the lineups are made.
void PreGameSettings_SetGameMatchup()
{
    CallLog_Note("PreGameSettings_SetGameMatchup");
    Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    Game_tSettings& g = Preg_GameSettings;
    _RepairMatchup(s);
    Stats_GTDB_Clear();
    // The All-Star sides are built from the league; the classic side is a stored team.
    if (s.nAwayTeamInx >= 30 && s.nAwayTeamInx != kLastSide)
        Season_MakeAllStarTeam(GEvt_VisitTeam, s.nAwayTeamInx);
    // Only 30 and 31 reach the build: the first test drops the clubs, the second drops 32.
    if (s.nHomeTeamInx >= 30 && s.nHomeTeamInx != kLastSide)
        Season_MakeAllStarTeam(GEvt_HomeTeam, s.nHomeTeamInx);
    g.iStadium = s.nStadiumInx;
    g.iGameLength = s.iGameLength;
    g.iCondition = s.iGameConditions;
    g.iWind = s.iWind;
    g.iMonth = s.iMonth;
    g.iGameKind = s.iGameKind;
    // Sets iHomeUserSettings, which the next two lines use to find the away and home entries.
    // Calling it later would make them pick entries by the previous game's value.
    PreGameSettings_SetControllers();
    // With iHomeUserSettings at 1 this is entry 0, and the home side is entry 1.
    Game_tUserSettings& away = g.ausersettings[1 - g.iHomeUserSettings];
    Game_tUserSettings& home = g.ausersettings[g.iHomeUserSettings];
    away.eTeam = static_cast<uint8_t>(s.nAwayTeamInx);
    away.eUniformType = static_cast<uint8_t>(s.eAwayUniformType);
    home.eTeam = static_cast<uint8_t>(s.nHomeTeamInx);
    home.eUniformType = static_cast<uint8_t>(s.eHomeUniformType);
    switch (s.iDesignatedHitter)
    {
    case 2: g.iDesignatedHitter = 0; break;  // "Always Off"
    case 1: g.iDesignatedHitter = 1; break;  // "Always On"
    case 0:
    {
        // "AL Home Team": the home club's division code names its league first.
        const Stats_tTeamDBForm* pHome = Stats_TeamDB_GetTeam(home.eTeam);
        // Uses home.eTeam, filled in above. A club that cannot be found gives 0, so the pitcher
        // bats.
        g.iDesignatedHitter = pHome != nullptr && pHome->aDIVISION[0] == 'A' ? 1 : 0;
        break;
    }
    default: break;
    }
    // From the in-game snapshot when a saved game is resumed.
    Stats_GTDB_ShellToGame(s.nAwayTeamInx, s.nHomeTeamInx);
    Lineup_Init(s.nAwayTeamInx, s.nHomeTeamInx, g.iDesignatedHitter);
}

// Last step before the mode change. It overrides the condition and month that
// PreGameSettings_SetGameMatchup copies from the set-up, so running the matchup after it would
// undo both.
void Preg_InitAllPreGameVars(int nGameMode)
{
    CallLog_Note("Preg_InitAllPreGameVars %d", nGameMode);
    Game_tSettings& g = Preg_GameSettings;
    g.iMode = nGameMode;
    // The set-up accepts only conditions 0 and 1, so a 2 still standing in the game's record is
    // turned into 0.
    if (g.iCondition == 2)
        g.iCondition = 0;
    if (nGameMode == PRDB_GAMEMODE_HOMERUNDERBY)
        g.iMonth = 6;
    // Requested after the mode, condition and month are stored, so the settings are complete when
    // the request is made.
    AppDir_appdir.RequestMode(APPDIR_MODE_PRE_GAMEINIT);
}

// Brings the port numbers and user types of both sides into line, in the set-up and in the game's
// record. For a resumed game it first moves the human side to the pad that was last pressed.
void PreGameSettings_SetControllers()
{
    Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    Game_tSettings& g = Preg_GameSettings;
    // The pad that resumed the game takes its human side (none known without a movie).
    const int iPad = DMV_GetLastControllerPressed(DMV_CurrentMoviePtr);
    // The range test also drops a negative pad number, so without a known pad the saved ports are
    // used as they are.
    if (HUD_IsLoadedFromFile() && iPad >= 0 && iPad < 4)
    {
        if (s.iAwayCntlrPort < 4 && s.iHomeCntlrPort < 4)
        {
            if (s.iAwayCntlrPort != iPad || s.iHomeCntlrPort != iPad)
            {
                HUD_SetGotoChooseSides(1);
                // Port 4 is the computer's, so the loop below gives both sides the computer's user
                // type for now.
                s.iAwayCntlrPort = 4;
                s.iHomeCntlrPort = 4;
            }
        }
        else if (s.iAwayCntlrPort < 4)
        {
            // Only the away side is human here. If it was saved on pad 0 and pad 2 resumed the
            // game, the away port becomes 2.
            s.iAwayCntlrPort = iPad;
        }
        else
        {
            s.iHomeCntlrPort = iPad;
        }
    }
    // Fixes the layout for the loop below: entry 0 is away and entry 1 is home, the same order as
    // auseroptions.
    g.iHomeUserSettings = 1;
    // Copied after the pad adjustment above, so the loop works with the final ports.
    const int32_t aiPort[2] = {s.iAwayCntlrPort, s.iHomeCntlrPort};
    for (int i = 0; i < 2; ++i)
    {
        Game_tUserOptions& u = s.GameOptions.auseroptions[i];
        g.ausersettings[i].XXX_iControl = aiPort[i];
        u.iControl = aiPort[i];
        const bool bHuman = aiPort[i] < 4;
        u.eUserType = bHuman ? BTN_USERTYPE_HUMAN : BTN_USERTYPE_COMPUTER;
        g.ausersettings[i].XXX_iControlMode = bHuman ? BTN_USERTYPE_HUMAN : BTN_USERTYPE_COMPUTER;
    }
}

// Hands a side to the computer when its pad is no longer attached. The away side gets port 4 and
// the home side port 5, as in the defaults, and the side's user becomes -1.
void PreGameSettings_ValidateControllers()
{
    Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    for (int iPad = 0; iPad < 4; ++iPad)
    {
        if (iPad == s.iAwayCntlrPort && !Btn_ControllerAttached(iPad))
        {
            s.iAwayCntlrPort = 4;
            s.iAwayUser = -1;
        }
        else if (iPad == s.iHomeCntlrPort && !Btn_ControllerAttached(iPad))
        {
            s.iHomeCntlrPort = 5;
            s.iHomeUser = -1;
        }
    }
}

// Searches the ports that PreGameSettings_SetControllers stored, so it reflects the last call of
// that function and not a later change of the set-up. A controller that matches neither entry gets
// the side now at bat.
GEvt_tSide PreGameSettings_GetSideFromControler(int iController)
{
    const Game_tSettings& g = Preg_GameSettings;
    const bool bEntry0Away = g.iHomeUserSettings == 1;
    if (g.ausersettings[0].XXX_iControl == iController)
        return bEntry0Away ? GEvt_VisitTeam : GEvt_HomeTeam;
    if (g.ausersettings[1].XXX_iControl == iController)
        return bEntry0Away ? GEvt_HomeTeam : GEvt_VisitTeam;
    return static_cast<GEvt_tSide>(Game_game.iSideAtBat);
}

// Copies the set-up into the option rules that the screen shows. Nothing in the set-up changes;
// PreGameSettings_SetFromOptionsScreen carries the choices back.
void PreGameSettings_SetToOptionsScreen(Exhibition_tWhichTeamChoice eWhichTeamChoice)
{
    const Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    const Game_tOptions& o = s.GameOptions;
    GAME_CONDITIONSRule.iChoiceValue = _Rule(s.iGameConditions);
    GAME_LENGTHRule.iChoiceValue = _Rule(s.iGameLength);
    HOMEUNIFORM_TYPERule.iChoiceValue = _Rule(s.eHomeUniformType);
    AWAYUNIFORM_TYPERule.iChoiceValue = _Rule(s.eAwayUniformType);
    DHRule.iChoiceValue = _Rule(s.iDesignatedHitter);
    WINDRule.iChoiceValue = _Rule(s.iWind);
    SWING_INFORule.iChoiceValue = _Rule(s.bSwingInfo);
    ACTIVE_BULLPENRule.iChoiceValue = _Rule(s.iBullpen);
    AI_DIFFICULTYRule.iChoiceValue = _Rule(o.iAIDifficulty);
    INGAME_EJECTIONSRule.iChoiceValue = _Rule(s.iIngameEjections);
    AI_PITCHER_CAMRule.iChoiceValue = _Rule(o.boolAIPitcherCam);
    // Errors and fatigue are the game's, whatever side is chosen: the home side's show.
    _ForSides(Exhibition_kBothChoice,
              [](const Game_tUserOptions& u)
              {
                  ERRORSRule.iChoiceValue = _Rule(u.eErrors);
                  PITCHER_FATIGUERule.iChoiceValue = _Rule(u.boolPitcherFatigue);
              });
    _ForSides(eWhichTeamChoice,
              [](const Game_tUserOptions& u)
              {
                  GAME_DIFFICULTYRule.iChoiceValue = _Rule(u.eDifficulty);
                  VARIABLE_PITCH_CURSORRule.iChoiceValue = _Rule(u.eVariablePitchCursor);
                  PITCH_CURSORRule.iChoiceValue = _Rule(u.boolVisiblePitchCursor);
                  PITCH_PREVIEWRule.iChoiceValue = _Rule(u.boolPitchPreview);
                  BATTING_CURSORRule.iChoiceValue = _Rule(u.eBattingCursorSize);
                  PITCH_SPEEDRule.iChoiceValue = _Rule(u.ePitchSpeed);
                  K_ZONERule.iChoiceValue = _Rule(u.boolVisibleStrikeZone);
                  BATTING_CONTROLRule.iChoiceValue = _Rule(u.eBattingControl);
                  DEFENCE_CONTROLRule.iChoiceValue = _Rule(u.boolDefenceControl);
                  FIELD_LOCKRule.iChoiceValue = _Rule(u.boolFieldLock);
                  // The list has the three catcher views; the pitcher camera shows as the first.
                  USER_CAMERA_VIEWSRule.iChoiceValue = _Rule(u.ePitchCam == 3 ? 0 : u.ePitchCam);
              });
}

// The way back from the screen. Errors and fatigue go to both sides whatever side is chosen, while
// the per-side options go only to the chosen one, so the other side keeps its own.
void PreGameSettings_SetFromOptionsScreen(Exhibition_tWhichTeamChoice eWhichTeamChoice)
{
    Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    Game_tOptions& o = s.GameOptions;
    _Store(s.iGameConditions, GAME_CONDITIONSRule);
    _Store(s.iGameLength, GAME_LENGTHRule);
    _Store(s.eHomeUniformType, HOMEUNIFORM_TYPERule);
    _Store(s.eAwayUniformType, AWAYUNIFORM_TYPERule);
    _Store(s.iDesignatedHitter, DHRule);
    _Store(s.iWind, WINDRule);
    _Store(s.bSwingInfo, SWING_INFORule);
    _Store(s.iBullpen, ACTIVE_BULLPENRule);
    _Store(o.iAIDifficulty, AI_DIFFICULTYRule);
    _Store(s.iIngameEjections, INGAME_EJECTIONSRule);
    _Store(o.boolAIPitcherCam, AI_PITCHER_CAMRule);
    _ForSides(Exhibition_kBothChoice,
              [](Game_tUserOptions& u)
              {
                  _Store(u.eErrors, ERRORSRule);
                  _Store(u.boolPitcherFatigue, PITCHER_FATIGUERule);
              });
    _ForSides(eWhichTeamChoice,
              [](Game_tUserOptions& u)
              {
                  _Store(u.eDifficulty, GAME_DIFFICULTYRule);
                  _Store(u.eVariablePitchCursor, VARIABLE_PITCH_CURSORRule);
                  _Store(u.boolVisiblePitchCursor, PITCH_CURSORRule);
                  _Store(u.boolPitchPreview, PITCH_PREVIEWRule);
                  _Store(u.eBattingCursorSize, BATTING_CURSORRule);
                  _Store(u.ePitchSpeed, PITCH_SPEEDRule);
                  _Store(u.boolVisibleStrikeZone, K_ZONERule);
                  _Store(u.eBattingControl, BATTING_CONTROLRule);
                  _Store(u.boolDefenceControl, DEFENCE_CONTROLRule);
                  _Store(u.boolFieldLock, FIELD_LOCKRule);
                  _Store(u.ePitchCam, USER_CAMERA_VIEWSRule);
              });
}

// Takes the record as a parameter, so the same screen can show the sliders of the current or the
// saved options. A null pointer leaves the rules untouched.
void PreGameSettings_SetToSlidersScreen(Game_tOptions* pOptions)
{
    if (pOptions == nullptr)
        return;
    CPU_PITCH_ABILITYRule.iChoiceValue = _Rule(pOptions->iPitchAbility);
    CPU_BATTING_AVERAGERule.iChoiceValue = _Rule(pOptions->iBattingAvg);
    CPU_TAKE_BALLSRule.iChoiceValue = _Rule(pOptions->iTakeBalls);
    CPU_SWING_STRIKESRule.iChoiceValue = _Rule(pOptions->iSwingStrikes);
    CPU_THROW_STRIKESRule.iChoiceValue = _Rule(pOptions->iThrowStrikes);
    CPU_STEALINGRule.iChoiceValue = _Rule(pOptions->iStealing);
}

// Writes to the record the caller passes, and a slider whose rule is still negative keeps its old
// value.
void PreGameSettings_SetFromSlidersScreen(Game_tOptions* pOptions)
{
    if (pOptions == nullptr)
        return;
    _Store(pOptions->iPitchAbility, CPU_PITCH_ABILITYRule);
    _Store(pOptions->iBattingAvg, CPU_BATTING_AVERAGERule);
    _Store(pOptions->iTakeBalls, CPU_TAKE_BALLSRule);
    _Store(pOptions->iSwingStrikes, CPU_SWING_STRIKESRule);
    _Store(pOptions->iThrowStrikes, CPU_THROW_STRIKESRule);
    _Store(pOptions->iStealing, CPU_STEALINGRule);
}

// Fills the audio rules from the set-up. The music number is repaired in the set-up first, so a 9
// becomes 1 there as well as in the rule.
void PreGameSettings_SetFromPresentation()
{
    Game_tOptions& o = Preg_ShellGameSettings.GameOptions;
    // The music number may come from a card; the rule and the track start read it.
    _Repair(o.iBackgroundMusic, _In(o.iBackgroundMusic, 1, 6),
            _defaultShellOptions.GameOptions.iBackgroundMusic, "background music");
    PRESENTATIONRule.iChoiceValue = _Rule(o.iPresentation);
    ANNOUNCER_VOLUMERule.iChoiceValue = _Tenths(o.fAnnouncerVol);
    PA_ANNOUNCER_VOLUMERule.iChoiceValue = _Tenths(o.fPAVol);
    MUSIC_VOLUMERule.iChoiceValue = _Tenths(o.fMusicVol);
    CROWD_VOLUMERule.iChoiceValue = _Tenths(o.fCrowdVol);
    UMPIRE_VOLUMERule.iChoiceValue = _Tenths(o.fUmpireVol);
    GAME_FX_VOLUMERule.iChoiceValue = _Tenths(o.fGameFXVol);
    // One vibration choice stands for both sides. Entry 1 is read here, and
    // PreGameSettings_SetToPresentation writes the choice to both entries.
    RUMBLE_PACKRule.iChoiceValue = _Rule(o.auseroptions[1].boolVibration);
    BACKGROUND_MUSICRule.iChoiceValue = _Rule(o.iBackgroundMusic);
}

// Stores the audio rules in the current set-up. The saved options are not touched, so a lasting
// change also needs Preg_CopyCurrentToSaved.
void PreGameSettings_SetToPresentation()
{
    Game_tOptions& o = Preg_ShellGameSettings.GameOptions;
    _Store(o.iPresentation, PRESENTATIONRule);
    _StoreVolume(o.fAnnouncerVol, ANNOUNCER_VOLUMERule);
    _StoreVolume(o.fPAVol, PA_ANNOUNCER_VOLUMERule);
    _StoreVolume(o.fMusicVol, MUSIC_VOLUMERule);
    _StoreVolume(o.fCrowdVol, CROWD_VOLUMERule);
    _StoreVolume(o.fUmpireVol, UMPIRE_VOLUMERule);
    _StoreVolume(o.fGameFXVol, GAME_FX_VOLUMERule);
    _Store(o.auseroptions[0].boolVibration, RUMBLE_PACKRule);
    _Store(o.auseroptions[1].boolVibration, RUMBLE_PACKRule);
    _Store(o.iBackgroundMusic, BACKGROUND_MUSICRule);
}

// Changes the presentation rule and, for a real change to preset 0, 1 or 2, loads that preset's
// volumes. Going from 0 to 1 sets the six rules to 7, 4, 5, 6, 4 and 7; going to Custom leaves
// them as they stand.
void _SetPresentation(RuleS_tRule* pThis, int iNewVal)
{
    if (pThis == nullptr)
        return;
    // Read before the rule is overwritten, since the comparison below needs the previous choice.
    const int iOld = pThis->iChoiceValue;
    pThis->iChoiceValue = _Rule(iNewVal);
    // Choosing the preset already in force keeps the volumes the user may have moved.
    if (iNewVal == iOld || iNewVal < 0 || iNewVal >= kCustomPresentation)
        return;
    // Column i of the preset belongs to entry i of _apVolumeRules, so reordering one of them means
    // reordering the other.
    for (int i = 0; i < 6; ++i)
        _apVolumeRules[i]->iChoiceValue = _aiPresets[iNewVal][i];
}

// Setting an option by hand moves the presentation to Custom. The rule is written directly and not
// through _SetPresentation, and the other volumes stay as they are.
void _SetPresentationOption(RuleS_tRule* pThis, int iNewVal)
{
    if (pThis == nullptr)
        return;
    pThis->iChoiceValue = _Rule(iNewVal);
    PRESENTATIONRule.iChoiceValue = kCustomPresentation;
}

// Applies one column of the table to the option rules. Level 2, for example, sets the batting
// cursor to 1, the pitch speed to 2 and hides the strike zone. The set-up follows only when
// PreGameSettings_SetFromOptionsScreen runs.
void Exhibition_SetGameDifficultyChoice(int iDifficulty)
{
    // Written before the range test, so a custom level of 4 is still recorded while the individual
    // rules keep their values.
    AI_DIFFICULTYRule.iChoiceValue = _Rule(iDifficulty);
    if (!_In(iDifficulty, 0, 3))
        return;
    // Rookie, Pro, All-Star, Legend.
    const _tDifficultyRow rows[] = {
        {&BATTING_CURSORRule, {3, 2, 1, 0}},
        {&PITCH_SPEEDRule, {0, 1, 2, 3}},
        {&ERRORSRule, {0, 2, 2, 2}},
        {&VARIABLE_PITCH_CURSORRule, {0, 2, 2, 2}},
        {&WINDRule, {0, 1, 1, 1}},
        {&PITCHER_FATIGUERule, {0, 1, 1, 1}},
        {&K_ZONERule, {1, 1, 0, 0}},
        {&PITCH_CURSORRule, {1, 1, 0, 0}},
        {&PITCH_PREVIEWRule, {1, 0, 0, 0}},
        {&SWING_INFORule, {1, 1, 0, 0}},
        {&ACTIVE_BULLPENRule, {0, 0, 1, 1}},
        {&FIELD_LOCKRule, {1, 1, 1, 1}},
        {&BATTING_CONTROLRule, {0, 0, 0, 0}},
    };
    for (const _tDifficultyRow& r : rows)
        r.pRule->iChoiceValue = r.aiValue[iDifficulty];
}

// Shows a level on the slider rules: level 2 puts 60 on the four rules below, and 4 shows the
// user's saved values. The throw-strikes and stealing rules are not tied to the level and stay
// unchanged.
void Exhibition_SetAISlidersChoice(int iDifficulty)
{
    if (!_In(iDifficulty, 0, 4))
        return;
    const Game_tOptions& saved = Preg_SavedOptions.GameOptions;
    const bool bCustom = iDifficulty == 4;
    // The 0 for the custom level is only a filler, because each line below then takes the saved
    // value.
    const int iLevel = bCustom ? 0 : _SliderOfLevel(iDifficulty);
    CPU_PITCH_ABILITYRule.iChoiceValue = _Rule(bCustom ? saved.iPitchAbility : iLevel);
    CPU_BATTING_AVERAGERule.iChoiceValue = _Rule(bCustom ? saved.iBattingAvg : iLevel);
    CPU_TAKE_BALLSRule.iChoiceValue = _Rule(bCustom ? saved.iTakeBalls : iLevel);
    CPU_SWING_STRIKESRule.iChoiceValue = _Rule(bCustom ? saved.iSwingStrikes : iLevel);
}

// Does for the game's own options what Exhibition_SetAISlidersChoice does for the rules, so the
// two must use the same level formula.
void Exhibition_SetAIDifficultyForGame(int iDifficulty)
{
    const Game_tOptions& saved = Preg_SavedOptions.GameOptions;
    Game_tOptions& o = Preg_ShellGameSettings.GameOptions;
    if (_In(iDifficulty, 0, 4))
    {
        const bool bCustom = iDifficulty == 4;
        const int iLevel = bCustom ? 0 : _SliderOfLevel(iDifficulty);
        o.iPitchAbility = bCustom ? saved.iPitchAbility : iLevel;
        o.iBattingAvg = bCustom ? saved.iBattingAvg : iLevel;
        o.iTakeBalls = bCustom ? saved.iTakeBalls : iLevel;
        o.iSwingStrikes = bCustom ? saved.iSwingStrikes : iLevel;
    }
    // These two come from the saved options at every level, even when iDifficulty is outside 0 to
    // 4 and the four sliders above are left alone.
    o.iThrowStrikes = saved.iThrowStrikes;
    o.iStealing = saved.iStealing;
}

namespace
{
// The finite test refuses NaN and infinities, which a damaged float can hold.
bool _Volume(float f)
{
    return std::isfinite(f) && f >= 0.0f && f <= 1.0f;
}
}  // namespace

// Reports the first field group that fails, by name, or null when all pass. Unlike _RepairMatchup
// it changes nothing, so the caller decides what to do with a refused record.
const char* Preg_CheckShellSettings(const Preg_tShellGameSettings& s)
{
    constexpr int32_t kLastClub = 32;  // 30 and 31 the All-Star sides, 32 the classic side
    constexpr int32_t kLastPort = 5;   // 0..3 pads, 4 and 5 the computer
    if (!_In(s.nAwayTeamInx, 0, kLastClub) || !_In(s.nHomeTeamInx, 0, kLastClub))
        return "club";
    // Tested against the database's fixed maximum and not the loaded count, so the answer does not
    // depend on whether a database is loaded.
    if (!_In(s.nStadiumInx, 0, STADIUMDB_MAX_RECORDS - 1) ||
        !_In(s.iDefaultStadium, 0, STADIUMDB_MAX_RECORDS - 1))
        return "ballpark";
    if (!_In(s.iGameConditions, 0, 1) || !_In(s.iWind, 0, 1))
        return "conditions";
    if (!_In(s.iGameLength, 1, 9))
        return "innings";
    if (!_In(s.iDesignatedHitter, 0, 2))
        return "designated hitter";
    if (!_In(s.iAwayCntlrPort, 0, kLastPort) || !_In(s.iHomeCntlrPort, 0, kLastPort))
        return "controller port";
    const Game_tOptions& o = s.GameOptions;
    for (const Game_tUserOptions& u : o.auseroptions)
    {
        // eUserType is unsigned, so an upper bound is enough; iControl is signed and needs both
        // ends.
        if (u.eUserType > 2 || !_In(u.iControl, 0, kLastPort))
            return "side's control";
        if (u.eBattingControl > GAME_ONEBUTTON_HITTING)
            return "batting control";
    }
    // The upper end keeps the option number plus AUDIO_MUSIC_OPTION_OFFSET, the sum that starts
    // the track, no higher than the last music clip.
    if (!_In(o.iBackgroundMusic, 0, sfk_numMusicClips - 1 - AUDIO_MUSIC_OPTION_OFFSET))
        return "background music";
    for (float f :
         {o.fPAVol, o.fAnnouncerVol, o.fMusicVol, o.fCrowdVol, o.fUmpireVol, o.fGameFXVol})
        if (!_Volume(f))
            return "volume";
    for (int32_t v : {o.iBattingAvg, o.iThrowStrikes, o.iTakeBalls, o.iSwingStrikes, o.iStealing,
                      o.iPitchAbility})
        if (!_In(v, 0, 100))
            return "slider";
    return nullptr;
}
