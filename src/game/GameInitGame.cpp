// The game's own set-up in sub-steps, its teardown, and its two in-game snapshot regions.

#include "platform/kernel/Diag.h"
#include "platform/kernel/LittleEndian.h"
#include "src/anim/AnimationManager.h"
#include "src/anim/Bat.h"
#include "src/anim/Body.h"
#include "src/anim/Char.h"
#include "src/anim/Motion.h"
#include "src/ai/AI.h"
#include "src/core/main/Rand.h"
#include "src/core/save/InGameSave.h"
#include "src/fielding/Fielder.h"
#include "src/game/Ball.h"
#include "src/game/CollHitLocation.h"
#include "src/game/Game.h"
#include "src/game/GameInit.h"
#include "src/game/GameRules.h"
#include "src/game/Bench.h"
#include "src/game/Coll.h"
#include "src/game/Ump.h"
#include "src/game/Team.h"
#include "src/render/GameCam.h"
#include "src/render/GameDraw.h"
#include "src/render/RenderGame.h"
#include "src/render/Shadow.h"
#include "src/render/CameraEffects.h"
#include "src/render/Lights.h"
#include "src/render/Swipe.h"
#include "src/replay/LastPitch.h"
#include "src/replay/ReplayGame.h"
#include "src/season/Injury.h"
#include "src/season/SeasonServices.h"
#include "src/shell/Bullpen.h"

namespace
{
// Sub-step counter other loading work may hold while Game_Init waits (0 in practice), and the
// roster pass of the side being loaded; both back at 0 when Game_Init finishes.
int _iSharedSubStep = 0;
// The step Team_LoadDrawAssets answered last, handed back to it on the next call. 0 means both
// "start" and "finished", so one variable serves the two sides in turn.
int _iTeamLoadStep = 0;
// The snapshot this game resumes from, read once before the sides are set up.
bool _bResume = false;
// Meaningful only while _bResume is true; a rejected snapshot leaves the earlier contents in
// place.
GameInit_tSnapshot _resume = {};

// The strike zone the last-pitch view starts from: top and bottom, feet.
constexpr float _kZoneTop = 3.917f;
constexpr float _kZoneBottom = 1.833f;

constexpr int _kLastInning = 99;  // a resumed game beyond it is not a game this program played

// kSeed has to be 0 because the loader's first call passes 0. As 0 is also the answer for
// "finished", no step may name kSeed as its successor.
enum _tStep : int
{
    kSeed = 0,
    kWaitShared,
    kControls,
    kBodies,
    kSlots,
    kFirstTeam,
    kFirstTeamDraw,
    kSecondTeam,
    kSecondTeamDraw,
    kUniforms,
    kClearShared,
    kClearSharedAgain,
    kBallAndState,
    kCalibrate,
};

// Puts the game record and the modules around it back to their starting state within a single
// call. The two pointers are stored, not copied.
void _ClearGame(Game_tSettings* a_psettings, Game_tOptions* a_poptions)
{
    Rand_srand(psGetRandomSeed());
    _bResume = false;
    // The whole record is cleared before the settings and options are stored, since clearing it
    // later would wipe both pointers. The player roles lie outside the record and need their own
    // loop.
    Game_game = Game_tGame{};
    for (Player_tPlayer*& pplayer : Player_applayer)
    {
        pplayer = nullptr;
    }
    Game_game.psettings = a_psettings;
    Game_game.poptions = a_poptions;
    Game_game.bPaused = 0;
    Coll_Init();
    Replay_s32ReplayFrame = 0;
    BatAI_Init();
    GameCam_Init();
    GameDraw_Init();
    // The order matters here: the camera is set up first because its field of view feeds the view,
    // and Ren_Init is then given both the camera and the view.
    View_Init(&Game_game.viewGame, GameCam_GetFOV());
    Ren_Init(&Game_game.renderGame, GameCam_pcamera, &Game_game.viewGame);
    Char_InitCharacterList();
    Fielder_InitFielders();
    GameState_Reset();
    GameRules_Reset();
    Pitcher_InitPitchSequence(&Game_game.pitchsequence);
    Game_game.iStrikeLocation = GEvt_kStrikeLocNull;
}

// Inning, half and side from the snapshot (the half stepped back by one, so the first half
// inning started restarts the stored one), or the start of a new game.
void _StartingHalfInning()
{
    if (_bResume)
    {
        Game_game.iInning = _resume.iInning;
        Game_game.iHalfInning = _resume.iHalfInning;
        Game_game.iSideAtBat = _resume.iSideAtBat;
        // A stored inning 5, half 0 becomes inning 4, half 1, which _StartHalfInning advances to
        // inning 5, half 0. A stored inning 5, half 1 becomes half 0 of the same inning and
        // advances back to half 1.
        if (--Game_game.iHalfInning < 0)
        {
            Game_game.iHalfInning = 1;
            --Game_game.iInning;
        }
    }
    else
    {
        // The same step back applied to a new game: _StartHalfInning turns inning 0, half 1 into
        // inning 1, half 0 with the visitors at bat.
        Game_game.iInning = 0;
        Game_game.iHalfInning = 1;
        Game_game.iSideAtBat = GEvt_VisitTeam;
    }
    // The side at bat is not stepped back with the half, so these pointers already name the sides
    // of the half inning about to start. They rely on the home and away pointers set in kSlots.
    const bool bVisitorsAtBat = Game_game.iSideAtBat == GEvt_VisitTeam;
    Team_pteamOffense = bVisitorsAtBat ? Team_pteamAway : Team_pteamHome;
    Team_pteamDefense = bVisitorsAtBat ? Team_pteamHome : Team_pteamAway;
}
}  // namespace

// Each call runs one case and returns the step to pass next; a step that has to wait returns its
// own number. Progress between calls is kept in file-level variables, so only one set-up can be
// under way at a time.
int Game_Init(Game_tSettings* a_psettings, Game_tOptions* a_poptions, int iIteration)
{
    switch (iIteration)
    {
    case kSeed: _ClearGame(a_psettings, a_poptions); return kWaitShared;

    case kWaitShared: return _iSharedSubStep != 0 ? kWaitShared : kControls;

    case kControls:
        Game_InitControlModes(a_poptions);
        Bat_Init(&Bat_batGame);
        return kBodies;

    case kBodies:
        DataBody_RwAnimatorBodyInit(BODY_ANIMATOR_SLOTS);
        Motion_iBatterIdleAnim = 0;
        Ump_InitAllUmpires(&Ump_umps);
        Bench_Init();
        return kSlots;

    case kSlots:
        LastPitch_ResetPath(_kZoneTop, _kZoneBottom);
        // Read before either Team_Init, so GameInit_ResumedBatter can already answer while the
        // sides are being set up. The same result later picks the branch in _StartingHalfInning.
        _bResume = GameInit_ReadSnapshot(&_resume);
        // Team slots follow the order of the user settings, not home and away. With
        // iHomeUserSettings 0, slot 0 is the home side; with any other value slot 1 is. Both lines
        // use the same test, so the two pointers never name the same team.
        Team_pteamHome = a_psettings->iHomeUserSettings == 0 ? &Team_ateam[0] : &Team_ateam[1];
        Team_pteamAway = a_psettings->iHomeUserSettings == 0 ? &Team_ateam[1] : &Team_ateam[0];
        return kFirstTeam;

    case kFirstTeam:
        // The sides load their on-demand animations with the archive open.
        AnimationManager_OpenDirFile();
        Bullpen_Init();
        InjuryInGame_Init();
        Team_Init(&Team_ateam[0], &a_psettings->ausersettings[0], &a_poptions->auseroptions[0]);
        _iTeamLoadStep = 0;
        return kFirstTeamDraw;

    case kFirstTeamDraw:
        // Repeats this step until Team_LoadDrawAssets answers 0, which spreads one side's assets
        // over as many calls as it needs.
        _iTeamLoadStep = Team_LoadDrawAssets(&Team_ateam[0], _iTeamLoadStep);
        return _iTeamLoadStep != 0 ? kFirstTeamDraw : kSecondTeam;

    case kSecondTeam:
        Team_Init(&Team_ateam[1], &a_psettings->ausersettings[1], &a_poptions->auseroptions[1]);
        // Closed only after the second Team_Init, so the archive also stays open through every
        // kFirstTeamDraw call.
        AnimationManager_CloseDirFile();
        _iTeamLoadStep = 0;
        return kSecondTeamDraw;

    case kSecondTeamDraw:
        _iTeamLoadStep = Team_LoadDrawAssets(&Team_ateam[1], _iTeamLoadStep);
        return _iTeamLoadStep != 0 ? kSecondTeamDraw : kUniforms;

    case kUniforms:
    {
        const Game_tUserSettings* as = a_psettings->ausersettings;
        ClAccessory::initTeamMaterials(as[0].eTeam, as[0].eUniformType, as[1].eTeam,
                                       as[1].eUniformType);
        return kClearShared;
    }

    case kClearShared: _iSharedSubStep = 0; return kClearSharedAgain;

    case kClearSharedAgain: _iSharedSubStep = 0; return kBallAndState;

    case kBallAndState:
        Ball_Init(&Ball_ballGame);
        // The inning, the half and both team pointers are in place before the PREGAME state is
        // requested below.
        _StartingHalfInning();
        Game_RequestStateChange(GAME_STATE_PREGAME);
        GameReplay_Init(&Replay_replay);
        CutScene_Init(&Cut_cutscene);
        ActionReplay_Init();
        Coll_InitStadiumfDistances(a_psettings->iStadium);
        CutScene_Enable();
        _iSharedSubStep = 0;
        Shadow_Init();
        Swipe_Init();
        return kCalibrate;

    // Takes kCalibrate and also any number outside the enum, so an unknown step ends the set-up.
    // An empty first roster passes null instead of reading its first entry.
    default:
        // The first player of the first side serves as the test body.
        CatchData_Calibrate(Team_ateam[0].iRosterSize > 0 ? Team_ateam[0].applayerRoster[0]
                                                          : nullptr);
        _iTeamLoadStep = 0;
        return 0;
    }
}

void Game_Destroy()
{
    Shadow_Shutdown();
    Ren_LightsClose();
    Swipe_ShutDown();
    LensFlare_Shutdown();
    Game_FreeAllAnimationUse();
    AnimationTitle_ResetAnimDataLists();
    Char_destroyCharacterList();
    DataBody_RwAnimatorBodyDestroy();
    // The players' memory goes back with the heap mark.
    Team_Destroy(&Team_ateam[0]);
    Team_Destroy(&Team_ateam[1]);
    GameCam_Destroy();
    // Puts the character list back in its initial form after it was destroyed, with the same call
    // _ClearGame makes.
    Char_InitCharacterList();
}

// The offsets 0, 4 and 8 must stay in step with GameInit_ReadSnapshot, which reads them back. The
// null form lets a caller learn the size without a buffer.
unsigned int Game_Save(void* vPtr)
{
    if (vPtr != nullptr)
    {
        auto* p = static_cast<unsigned char*>(vPtr);
        Le_Write32(p, static_cast<uint32_t>(Game_game.iInning));
        Le_Write32(p + 4, static_cast<uint32_t>(Game_game.iHalfInning));
        p[8] = static_cast<unsigned char>(Game_game.iSideAtBat);
    }
    return SaveGame_kInGameSizes[SaveGame_kGameGameSave];
}

// The batting slots are stored by team slot, not by home or away, so they fit a resumed game only
// if its settings put the same sides in the same slots.
unsigned int Team_Save(void* vPtr)
{
    if (vPtr != nullptr)
    {
        auto* p = static_cast<unsigned char*>(vPtr);
        Le_Write32(p, static_cast<uint32_t>(Team_ateam[0].iBatter));
        Le_Write32(p + 4, static_cast<uint32_t>(Team_ateam[1].iBatter));
    }
    return SaveGame_kInGameSizes[SaveGame_kTeamGameSave];
}

int GameInit_ResumedBatter(int iTeamSlot)
{
    // Testing _bResume first keeps values left over from an earlier game from being returned. A
    // slot other than 0 or 1 gives 0.
    return _bResume && iTeamSlot >= 0 && iTeamSlot < 2 ? _resume.aiBatter[iTeamSlot] : 0;
}

// Decodes into a local record and writes *psnapshot only after every check has passed, so on false
// the caller's record is unchanged.
bool GameInit_ReadSnapshot(GameInit_tSnapshot* psnapshot)
{
    unsigned char aGame[SaveGame_kInGameSizes[SaveGame_kGameGameSave]] = {};
    unsigned char aTeams[SaveGame_kInGameSizes[SaveGame_kTeamGameSave]] = {};
    // Both regions are needed: if either fails to load, the other is not used on its own.
    if (!SaveGame_InGameLoad(SaveGame_kGameGameSave, aGame) ||
        !SaveGame_InGameLoad(SaveGame_kTeamGameSave, aTeams))
    {
        return false;
    }
    GameInit_tSnapshot s = {};
    s.iInning = static_cast<int32_t>(Le_Read32(aGame));
    s.iHalfInning = static_cast<int32_t>(Le_Read32(aGame + 4));
    // The cast through int8_t restores the sign, so a stored byte of 255 reads as -1.
    s.iSideAtBat = static_cast<int8_t>(aGame[8]);
    s.aiBatter[0] = static_cast<int32_t>(Le_Read32(aTeams));
    s.aiBatter[1] = static_cast<int32_t>(Le_Read32(aTeams + 4));
    // The half and the side are stored separately but must agree: half 1 with the visitors at bat
    // is refused although each value is valid alone.
    const bool bHalf = (s.iHalfInning == 0 && s.iSideAtBat == GEvt_VisitTeam) ||
                       (s.iHalfInning == 1 && s.iSideAtBat == GEvt_HomeTeam);
    const bool bBatters =
        s.aiBatter[0] >= 0 && s.aiBatter[0] <= 8 && s.aiBatter[1] >= 0 && s.aiBatter[1] <= 8;
    // Inning 0 is refused because a new game holds it only until its first half inning starts.
    // Inning 99 is accepted and 100 is not.
    if (s.iInning < 1 || s.iInning > _kLastInning || !bHalf || !bBatters)
    {
        DIAG("in-game snapshot: inning %d, half %d, side %d, batters %d and %d cannot be "
             "resumed; a new game starts",
             s.iInning, s.iHalfInning, s.iSideAtBat, s.aiBatter[0], s.aiBatter[1]);
        return false;
    }
    *psnapshot = s;
    return true;
}
