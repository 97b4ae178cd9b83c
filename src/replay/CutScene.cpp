// The cut-scene player: the queue of waiting scenes, the cut-scene mode that plays the head of it
// on the live game characters, the hand-back to the game, and the play recorder.

#include "src/replay/CutScene.h"

#include "src/ai/AI.h"
#include "src/anim/Char.h"
#include "src/anim/Crowd.h"
#include "src/anim/Motion.h"
#include "src/audio/Audio.h"
#include "src/core/input/Con.h"
#include "src/core/main/AppDir.h"
#include "src/core/memory/Mem.h"
#include "src/game/Ball.h"
#include "src/game/BaseCoach.h"
#include "src/game/BaseRunner.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/game/Ump.h"
#include "src/render/Camera.h"
#include "src/render/DynamicObjects.h"
#include "src/render/GameCam.h"
#include "src/render/PMEmitter.h"
#include "src/render/RenderGame.h"
#include "src/render/Swipe.h"
#include "src/replay/CutSceneInternal.h"
#include "src/replay/CutScripts.h"
#include "src/shell/ShellGame.h"

#include <initializer_list>

#include "src/core/main/KitCamera.h"
#include "src/core/save/StorageDevice.h"

// Runs scripted scenes on the characters of the running game and puts their states back
// afterwards. _QueueCutScene stores a scene, CutScene_QueNewScene moves the head of the queue into
// ppending, and CutScene_Start saves the draw flags and requests the mode. From then on
// CutScene_UpdateCutScene calls _Update each frame, which starts the pending scene, steps its
// script and ends in _ReturnToGame. That function restores the game, pulls the next scene and asks
// for the game mode only if none is pending. Separately, an event callback collects facts about
// the play in Cut_event until the next signals state clears them.
Cut_tCutScene Cut_cutscene = {};
Cut_tEvent Cut_event = {};
Cut_tPending Cut_pendingCutscene[CUT_QUEUE_ENTRIES] = {};
int32_t Cut_pendingPosition = 0;
int32_t Cut_iCurrentScript = CUT_SCRIPT_kNull;
int32_t Cut_boolQueNextCutscene = 0;
// Filled by the substitution event in swapped order: [0] holds its second parameter, [1] its
// first.
int32_t _SubInfo[2] = {};
Ren_tRender Cut_renderCutscene = {};

namespace
{

constexpr float _kFrameTime = 1.0f / 60.0f;
constexpr Vector3_tVector _v3CamLocation = {-18.0f, -18.0f, 6.0f};
constexpr Vector3_tVector _v3CamViewAt = {0.0f, 0.0f, 0.0f};

// What _StartCutScene notes about a scene character before it changes his state.
struct CutSaveCharState
{
    uint8_t iState;  // Char_enumState
    int16_t eMotion;
    int16_t eAnim;
    int32_t boolMirroredAnim;
};

// Indexed by cut-scene character number, while the two arrays below go by position in
// Char_characterlist. That list must therefore keep its order between saving and restoring.
CutSaveCharState _iRestoreState[CUT_CHARACTERS] = {};
int32_t _boolDrawRestore[CHAR_MAX_CHARACTERS] = {};
int32_t _iRestoreDugoutState[CHAR_MAX_CHARACTERS] = {};
// The last bat CutScene_HideBat took from the batter.
_DrawSkin_tDrawSkin* pBatSkin = nullptr;
int32_t _bIsBLC = 0;
_View_tView _viewCutscene = {};
Camera_tCamera _cameraCutscene = {};

Event_tSubscriberData _CutsceneEventsubscriberdata = {};
// Event_Subscribe is given no count, so the list ends with a zero entry.
const Event_enumType _aCutsceneEventList[] = {
    EVENT_TYPE_substitution, EVENT_TYPE_land,
    EVENT_TYPE_whocaught,    EVENT_TYPE_whocaughtflyOut,
    EVENT_TYPE_swing,        EVENT_TYPE_strike,
    EVENT_TYPE_gotOut,       EVENT_TYPE_CutSceneStart,
    EVENT_TYPE_CutSceneEnd,  static_cast<Event_enumType>(0)};

// The recorder takes the outs whose position parameter is the left fielder's id.
constexpr int32_t _kRecordedOutPosition = 7;

// Most flags are only ever raised here; Cutscene_EventRecorderUpdate lowers them by clearing the
// whole record before the next play.
int _CutsceneEvent_Callback(Event_structEvent* pevent)
{
    const int32_t p0 = pevent->anParameter[0];
    const int32_t p1 = pevent->anParameter[1];
    switch (pevent->nID)
    {
    case EVENT_TYPE_land:
        // Any other first parameter leaves the flag as it was, so one fair landing marks the whole
        // play.
        if (p0 == 0)
        {
            Cut_event.boolFairHit = 1;
        }
        break;
    case EVENT_TYPE_whocaught:
        // Later catches of the same play must not replace the first catcher.
        if (!Cut_event.boolFirstCatch)
        {
            Cut_event.boolFirstCatch = 1;
            Cut_event.iPlayer_FirstCatch = p0;
        }
        break;
    case EVENT_TYPE_whocaughtflyOut: Cut_event.boolFlyOut = 1; break;
    case EVENT_TYPE_swing: Cut_event.boolSwing = 1; break;
    case EVENT_TYPE_strike:
    {
        const Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
        // Judged from the batter's motion at the moment of the strike and rewritten by each
        // strike, so the last one counts.
        Cut_event.bCheckSwing = pbatter != nullptr && pbatter->pcharacter != nullptr &&
                                        pbatter->pcharacter->eMotion == Mot_motion_B_SwingCheck
                                    ? 1
                                    : 0;
        break;
    }
    case EVENT_TYPE_gotOut:
    {
        const Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
        // Strikeouts are passed over, and without a batter who has a runner there is no base path
        // position to read.
        if (p0 != _kRecordedOutPosition || p1 == PLAYER_OUTTYPE_STRIKE || pbatter == nullptr ||
            pbatter->pbaserunner == nullptr)
        {
            break;
        }
        const float f = pbatter->pbaserunner->fBasePathLocation;
        // The position counts in bases, and each range includes its lower end only: 1.0 gives 1,
        // 1.3 and 2.2 give 2, 3.0 gives 3. Below 0.7 or from 3.7 on the result is 0 and nothing is
        // recorded.
        const int iBase = f >= 0.7f && f < 1.3f
                              ? 1
                              : (f >= 1.3f && f < 2.5f ? 2 : (f >= 2.5f && f < 3.7f ? 3 : 0));
        if (iBase != 0)
        {
            Cut_event.boolBatterOutAtBase = 1;
            Cut_event.iBatterOutAtBase = iBase;
        }
        break;
    }
    case EVENT_TYPE_substitution:
        _SubInfo[0] = p1;
        _SubInfo[1] = p0;
        break;
    default: break;
    }
    return 1;
}

// Null both when there is no batter and when he has no character, so callers need a single test.
Char_tCharacter* _BatterCharacter()
{
    const Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    return pbatter != nullptr ? pbatter->pcharacter : nullptr;
}

// The per-frame reset of every listed character.
void _TopOfFrameInit()
{
    for (int i = 0; i < Char_characterlist.iCharacters; ++i)
    {
        Char_tCharacter* pcharacter = Char_characterlist.apcharacter[i];
        if (pcharacter == nullptr)
        {
            continue;
        }
        Char_TopOfFrameInit(pcharacter);
        if (pcharacter->iState == CHAR_STATE_DUGOUT)
        {
            pcharacter->body.bAnimateDone = 0;
        }
    }
}

void _StopHeadTracking()
{
    for (int i = 0; i < CUT_CHARACTERS; ++i)
    {
        Char_tCharacter* pcharacter = CutScene_GetCutsceneCharacter(i);
        if (pcharacter != nullptr)
        {
            // Roles without a character are skipped; CutScene_Start does this once, before it
            // requests the mode.
            pcharacter->body.anim.drawSkin.pCBD = nullptr;
        }
    }
}

// Finishes a frame whose script was just run: animation step, ball and camera.
void _FinishProcessedFrame(Cut_tCutScene* pscene)
{
    // The animation advances by a fixed 1/60 second here, whatever time the frame really took.
    Char_AnimationUpdateCharacters(_kFrameTime, &_cameraCutscene);
    _InterpolateBall(pscene);
    _InterpolateCamera(pscene);
    pscene->bAnimWasSet = 0;
    // Marks the frame as finished, so that _RestoreGameCharacters and _GoToPause do not finish it
    // a second time.
    pscene->bJustProcessed = 0;
}

// Undoes what CutScene_Start and _StartCutScene did to the characters. It runs at the end of a
// scene, or from CutScene_Start when a scene was left through the pause and is still on hold.
void _RestoreGameCharacters(Cut_tCutScene* pscene)
{
    pscene->bDisableBench = 0;
    pscene->bForceWorstLOD = 0;
    pscene->bEnableBlending = 0;
    pscene->bNeedsRestoreCharacters = 0;
    // The unfinished frame has to be completed while the characters are still in their scene
    // states.
    if (pscene->bJustProcessed)
    {
        _FinishProcessedFrame(pscene);
    }
    Ball_ballGame.boolVisible = pscene->bRestoreInAirBall;
    for (int i = 0; i < Char_characterlist.iCharacters; ++i)
    {
        if (Char_characterlist.apcharacter[i] != nullptr)
        {
            // Everyone passes through the null state first, so each saved state below is entered
            // from there. Characters that are neither in the scene's cast nor on the bench stay in
            // it.
            Char_ChangeState(Char_characterlist.apcharacter[i], CHAR_STATE_NULL);
        }
    }
    for (int i = 0; i < CUT_CHARACTERS; ++i)
    {
        Char_tCharacter* pcharacter = CutScene_GetCutsceneCharacter(i);
        if (pcharacter != nullptr)
        {
            Char_ChangeState(pcharacter, static_cast<Char_enumState>(_iRestoreState[i].iState));
        }
    }
    for (int i = 0; i < Char_characterlist.iCharacters; ++i)
    {
        Char_tCharacter* pcharacter = Char_characterlist.apcharacter[i];
        if (pcharacter == nullptr)
        {
            continue;
        }
        // Written after the state changes above, so that the flag saved by CutScene_Start replaces
        // whatever they left.
        pcharacter->boolDraw = _boolDrawRestore[i];
        // Lifts the level of detail CutScene_Start forced on the cast.
        pcharacter->body.iForcedLOD = -1;
        if (pcharacter->eType == CHAR_TYPE_BENCH)
        {
            // Bench characters have their own saved states, kept by list position because they
            // have no cut-scene character number.
            Char_ChangeState(pcharacter, static_cast<Char_enumState>(_iRestoreDugoutState[i]));
        }
    }
}

// Ends the scene: characters first, then batter, ball and effects, then the next scene or the
// game. The steps depend on this order, since the batter may be taken out of the player table
// halfway.
void _ReturnToGame(Cut_tCutScene* pscene)
{
    pscene->iReturnGame = 1;
    if (pscene->eCurrentScene == CUT_SCRIPT_kStartOfGame_01)
    {
        Swipe_StartSwipe(SWIPE_FRAMEBUFFER, Swipe_kBall, 0.0f);
    }
    _RestoreGameCharacters(pscene);
    if (Char_tCharacter* pbatter = _BatterCharacter())
    {
        // In the derby the same batter goes on, so he is shown and set up for a new play.
        // Otherwise both the remembered and the drawn bat are dropped.
        if (Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY))
        {
            pbatter->boolDraw = 1;
            Char_ChangeState(pbatter, CHAR_STATE_STARTNEWPLAY);
        }
        else
        {
            pBatSkin = nullptr;
            pbatter->body.anim.pDrawSkinBat = nullptr;
        }
    }
    // Back to the state noted by CutScene_Start, and only then handed to the pitcher, so the
    // hand-over has the last word.
    Ball_ChangeState(&Ball_ballGame, pscene->iRestoreBallState);
    Player_GiveBallToPlayer(PLAYER_ROLE_PITCHER, &Ball_ballGame);
    const uint8_t eCategory = pscene->eCutSceneCategory;
    if (eCategory == CutScene_kHomeRun)
    {
        // After a home run the batter's role is emptied. This must follow the _BatterCharacter
        // call above, which would return null from here on.
        Player_applayer[PLAYER_ROLE_BATTER] = nullptr;
    }
    PMEmitter_KillAllEmitters();
    pscene->eCurrentScene = CUT_SCRIPT_kNull;
    // _Update cleared ppending when this scene started, so the next queued scene, if there is one,
    // moves up here.
    CutScene_QueNewScene();
    Event_Publish(EVENT_TYPE_CutSceneEnd, -1, eCategory);
    // With a scene pending no mode is requested, and the next _Update starts it. An ejection or
    // injury in progress also holds back the return to the game.
    if (!AI_EjectPlayers() && !HUD_InjuryInProgress() && pscene->ppending == nullptr)
    {
        _bIsBLC = 0;
        if (!(eCategory == CutScene_kEndOfGame && Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY)))
        {
            AppDir_appdir.RequestMode(APPDIR_MODE_GAME);
            Game_CheckForShellStartNewPlay();
        }
    }
}

// Callers open the pause menu themselves. The hold flag makes the next _Update end the scene
// instead of going on with it, and makes CutScene_Start restore the characters if it comes first.
void _GoToPause(Cut_tCutScene* pscene)
{
    if (pscene->bJustProcessed)
    {
        _FinishProcessedFrame(pscene);
    }
    pscene->bHoldPause = 1;
}

// A scene character the script never selects would go on playing his game animation, and a
// runner caught jogging when the scene starts (the end of a game comes mid-play) would be
// carried off through the stands by it: he stands idle where he is instead.
void _StandIdleOutsideTheScene(const Cut_tPending* ppending)
{
    // A scene without a script passes a null pointer for both ends.
    const int32_t* ps32End =
        ppending->ps32Script != nullptr ? ppending->ps32Script + ppending->s32Words : nullptr;
    const uint32_t u32InScene = CutScene_ScriptCharacters(ppending->ps32Script, ps32End);
    for (int i = 0; i < CUT_CHARACTERS; ++i)
    {
        Char_tCharacter* pcharacter = CutScene_GetCutsceneCharacter(i);
        // Bit i of the mask stands for cut-scene character i. The state tested is the one
        // _StartCutScene has just set.
        if (pcharacter == nullptr || (u32InScene & (1u << i)) != 0 ||
            pcharacter->iState == CHAR_STATE_NULL)
        {
            continue;
        }
        const bool bUmpire = i >= CUT_CHARACTER_PLATEUMP && i <= CUT_CHARACTER_THIRDBASEUMP;
        // The start flag shares one integer with the animation number, hence the arithmetic in
        // int32_t and the cast back.
        const int32_t s32Idle = (bUmpire ? Mot_anim_uridleloop : Mot_anim_fsidleloop) |
                                static_cast<int32_t>(Motion_kStartAtOnce);
        Char_StartAnimWithMirror(pcharacter, static_cast<Motion_eAnim>(s32Idle),
                                 pcharacter->boolMirroredAnim);
    }
}

// Saves what the scene will change, puts the cast into its starting states and runs the first part
// of the script. Each value must be saved before the line that overwrites it.
void _StartCutScene(Cut_tCutScene* pscene, const Cut_tPending* ppending)
{
    pscene->eCurrentScene = ppending->eCutScene;
    pscene->eCutSceneCategory = ppending->eCutSceneCategory;
    pscene->bIsActive = 1;
    pscene->s32CameraFrameCount = 0;
    pscene->s32CameraEndFrame = 0;
    pscene->s32BallFrame = 0;
    // Saved before the ball takes over the pitcher's draw flag further down.
    pscene->bRestoreInAirBall = Ball_ballGame.boolVisible;
    pscene->bNeedsRestoreCharacters = 1;
    pscene->bUseGameCamera = 0;
    Event_Publish(EVENT_TYPE_CutSceneStart, ppending->eCutScene, ppending->eCutSceneCategory);
    Cut_boolQueNextCutscene = 0;
    for (int i = 0; i < Char_characterlist.iCharacters; ++i)
    {
        Char_tCharacter* pcharacter = Char_characterlist.apcharacter[i];
        if (pcharacter == nullptr || pcharacter->eType != CHAR_TYPE_BENCH)
        {
            continue;
        }
        pcharacter->boolDraw = pscene->bDisableBench ? 0 : 1;
        // A bench character without an animation keeps the state saved for him earlier.
        if (pcharacter->eAnim != 0)
        {
            _iRestoreDugoutState[i] = pcharacter->iState;
        }
    }
    for (int i = 0; i < CUT_CHARACTERS; ++i)
    {
        Char_tCharacter* pcharacter = CutScene_GetCutsceneCharacter(i);
        if (pcharacter == nullptr)
        {
            continue;
        }
        // Must come before the state change below, or the scene's state would be restored as the
        // game's.
        _iRestoreState[i] = {pcharacter->iState, static_cast<int16_t>(pcharacter->eMotion),
                             static_cast<int16_t>(pcharacter->eAnim), pcharacter->boolMirroredAnim};
        Char_ChangeState(pcharacter,
                         i == CUT_CHARACTER_PITCHER ? CHAR_STATE_SIGNALS : CHAR_STATE_STARTNEWPLAY);
    }
    // Follows the state changes, so that they cannot replace the idle animation and the null-state
    // test sees the new states.
    _StandIdleOutsideTheScene(ppending);
    Char_tCharacter* ppitcher = CutScene_GetCutsceneCharacter(CUT_CHARACTER_PITCHER);
    if (ppitcher != nullptr)
    {
        // A pitcher still in the null state after the change is hidden, and the ball he holds is
        // hidden with him.
        if (ppitcher->iState == CHAR_STATE_NULL)
        {
            ppitcher->boolDraw = 0;
        }
        Ball_ballGame.boolVisible = ppitcher->boolDraw;
        Player_GiveBallToPlayer(PLAYER_ROLE_PITCHER, &Ball_ballGame);
    }
    pscene->eBallState = CSBS_kInGlove;
    pscene->iCurrentRegChar = PLAYER_ROLE_PITCHER;
    pscene->ps32Script = pscene->ps32ScriptPos = ppending->ps32Script;
    // Points one past the last script word, or is null when there is no script.
    pscene->ps32ScriptEnd =
        ppending->ps32Script != nullptr ? ppending->ps32Script + ppending->s32Words : nullptr;
    // All three counters start from the queued frame, which _QueueCutScene sets to 0, so the scene
    // counts its own frames from there.
    pscene->s32StartFrame = pscene->s32CutSceneFrame = pscene->s32EndFrame = ppending->s32GameFrame;
    // The current camera values start where the cut-scene camera stands: at the place
    // CutScene_Init gave it, or where an earlier scene left it.
    pscene->v3CurrentLook = _cameraCutscene.vectorAt;
    pscene->v3CurrentFrom = _cameraCutscene.vectorFrom;
    pscene->bCurrentIsVector = 1;
    pscene->fCurrentFieldOfView = _cameraCutscene.angleFieldOfView;
    _TopOfFrameInit();
    if (pscene->ps32Script != nullptr)
    {
        _CutScene_ProcessScript(pscene);
    }
    // The frame is still to be finished. The flag also keeps _Update from resetting the characters
    // again after the script has set them up.
    pscene->bJustProcessed = 1;
}

// Returns the control number of one side, or -1 without options. A nonzero iHomeUserSettings means
// the home side uses entry 1 and the away side entry 0; zero or missing settings swap them.
int _SideControl(bool bHome)
{
    const Game_tOptions* poptions = Game_game.poptions;
    if (poptions == nullptr)
    {
        return -1;
    }
    const int iHomeEntry =
        Game_game.psettings != nullptr && Game_game.psettings->iHomeUserSettings != 0 ? 1 : 0;
    return poptions->auseroptions[bHome ? iHomeEntry : 1 - iHomeEntry].iControl;
}

// Takes control numbers as they come, so -1 and numbers past the controller array count as not
// pressed. True only on the frame the button goes down, before any remapping.
bool _Pressed(int iController, int iButton)
{
    return iController >= 0 && iController < CON_CONTROLLERS &&
           Con_acontroller[iController].inputsNonRemapped.aiButtonEdgeDown[iButton] != 0;
}

// Only ports 0 to 3 whose control mode is 0 are checked; another port number is never reported as
// pulled.
bool _PulledController(int iPort)
{
    return iPort >= 0 && iPort < 4 && Con_acontroller[iPort].iControlMode == 0 &&
           !Btn_ControllerAttached(iPort);
}

// One step of the scene: 1 while it goes on.
int _Update(Cut_tCutScene* pscene, float fElapsed)
{
    if (pscene->ppending != nullptr)
    {
        _StartCutScene(pscene, pscene->ppending);
        // Cleared only after the start has read it. The empty slot lets CutScene_QueNewScene bring
        // up the next scene.
        pscene->ppending = nullptr;
    }
    // Coming back from a pause ends the scene; it is not resumed.
    if (pscene->bHoldPause)
    {
        _ReturnToGame(pscene);
        pscene->bHoldPause = 0;
        return 0;
    }
    Audio_Update(fElapsed);
    if (Preg_ShellGameSettings.nGameType == Preg_Demo_GameType)
    {
        for (int iPort = 0; iPort < 4; ++iPort)
        {
            // In a demo any button or an inserted device interrupts the scene. The two insertion
            // checks take no port, so an insertion normally opens the pause for port 0.
            if (Con_AnyButtonIsDown(iPort) || Con_ControllerWasInserted() || SD_MUInserted())
            {
                _GoToPause(pscene);
                Hud_Start_Pause(iPort);
                return 0;
            }
        }
    }
    const int iHome = _SideControl(true);
    const int iAway = _SideControl(false);
    const bool bBothComputer = iHome == 5 && iAway == 4;
    for (int i = 0; i <= 4; ++i)
    {
        // Only a controller that plays one of the sides may skip, unless the sides are 5 and 4:
        // then each of 0 to 4 may. The scene ends before this frame's crowd, swipe and script
        // work.
        if ((_Pressed(i, CON_BUTTON_START) || _Pressed(i, CON_BUTTON_RDOWN)) &&
            (i == iHome || i == iAway || bBothComputer))
        {
            Event_Publish(EVENT_TYPE_CutSceneEndEarly, 0, 0);
            _ReturnToGame(pscene);
            return 0;
        }
    }
    const int aiPorts[2] = {Preg_ShellGameSettings.iAwayCntlrPort,
                            Preg_ShellGameSettings.iHomeCntlrPort};
    for (int iPort : aiPorts)
    {
        if (!_PulledController(iPort))
        {
            continue;
        }
        HUD_SetRemovedController(iPort);
        // In a network game the pulled controller is only reported and the scene plays on.
        if (Preg_ShellGameSettings.nGameType != Preg_Network_GameType)
        {
            // Cleared first, so that _GoToPause does not finish the frame.
            pscene->bJustProcessed = 0;
            _GoToPause(pscene);
            pscene->bAnimWasSet = 0;
            pscene->bIsActive = 0;
            // Recorded before the pause opens, while the current mode is still the one to come
            // back to.
            HUD_SetModeToReturnTo(AppDir_appdir.GetCurrentMode());
            Hud_Start_Pause(Preg_ShellGameSettings.iHomeCntlrPort);
            return 0;
        }
    }
    // The offence's and defence's controllers (any but -1) end the scene after this frame.
    bool bEndEarly = false;
    for (int iSide : {iHome, iAway})
    {
        bEndEarly = bEndEarly || (iSide != -1 && _Pressed(iSide, CON_BUTTON_RDOWN));
    }
    Crowd_Tick();
    Swipe_Update();
    // On a scene's first frame _StartCutScene has done this reset and run the script on top of it.
    if (!pscene->bJustProcessed)
    {
        _TopOfFrameInit();
    }
    int iResult = _CutScene_Execute(pscene, fElapsed);
    // A 0 from _CutScene_Execute asks for more script, which is run within the same frame. Only a
    // 0 from _CutScene_ProcessScript ends the scene.
    if (iResult == 0)
    {
        _TopOfFrameInit();
        // A scene queued with an id outside the script table has nothing to run and ends here.
        if (pscene->ps32Script == nullptr)
        {
            Event_Publish(EVENT_TYPE_CutSceneEndEarly, 0, 0);
            _ReturnToGame(pscene);
            return 0;
        }
        iResult = _CutScene_ProcessScript(pscene);
        // The flag is up while the animation, ball and camera steps run; _FinishProcessedFrame
        // lowers it again.
        pscene->bJustProcessed = 1;
        _FinishProcessedFrame(pscene);
    }
    if (iResult == 0 || bEndEarly)
    {
        // Only a scene cut short publishes this event; one that runs out goes straight to the
        // return.
        if (bEndEarly)
        {
            Event_Publish(EVENT_TYPE_CutSceneEndEarly, 0, 0);
        }
        _ReturnToGame(pscene);
        return 0;
    }
    return iResult;
}

}  // namespace

void CutScene_HideBat()
{
    Char_tCharacter* pbatter = _BatterCharacter();
    if (pbatter != nullptr)
    {
        // A repeated call finds the bat already gone and must not overwrite the remembered one
        // with null.
        if (pbatter->body.anim.pDrawSkinBat != nullptr)
        {
            pBatSkin = pbatter->body.anim.pDrawSkinBat;
        }
        pbatter->body.anim.pDrawSkinBat = nullptr;
    }
}

Camera_tCamera* CutScene_GetCamera()
{
    return &_cameraCutscene;
}

// Brings the scene, its camera and the queue to their empty state and subscribes the recorder. It
// also clears bDisable, so scenes are enabled afterwards.
void CutScene_Init(Cut_tCutScene* ao_pScene)
{
    *ao_pScene = Cut_tCutScene{};
    ao_pScene->bInit = 1;
    ao_pScene->eCurrentScene = CUT_SCRIPT_kNull;
    // Drivers that set up a game without a heap (tools, tests) get the camera's fields only.
    if (Mem_pActiveHeap != nullptr)
    {
        // The angles are in radians: 0.785398 is 45 degrees and 0.872665 is 50.
        View_Init(&_viewCutscene, 0.785398f);
        Cam_Init(&_cameraCutscene, &_v3CamLocation, &_v3CamViewAt, 0.0f, 0.872665f);
        Ren_Init(&Cut_renderCutscene, &_cameraCutscene, &_viewCutscene);
    }
    else
    {
        Cam_Set(&_cameraCutscene, &_v3CamLocation, &_v3CamViewAt, 0.0f, 0.872665f);
    }
    Event_Subscribe(&_CutsceneEventsubscriberdata, "Cutscene", _CutsceneEvent_Callback,
                    _aCutsceneEventList);
    for (Cut_tPending& entry : Cut_pendingCutscene)
    {
        entry = Cut_tPending{};
    }
    ao_pScene->bInit = 0;
    Cut_pendingPosition = 0;
    _bIsBLC = 0;
    pBatSkin = nullptr;
}

// While bDisable is set, CutScene_QueNewScene drops the pending scene and brings up no other.
void CutScene_Enable()
{
    Cut_cutscene.bDisable = 0;
}

void CutScene_SetBLCMode()
{
    _bIsBLC = 1;
}

int CutScene_bIsPending()
{
    return Cut_cutscene.ppending != nullptr ? 1 : 0;
}

// Looks at the pending scene only; a home run scene further back in the queue is not seen.
int CutScene_bIsHRQueued()
{
    return Cut_cutscene.ppending != nullptr &&
                   Cut_cutscene.ppending->eCutSceneCategory == CutScene_kHomeRun
               ? 1
               : 0;
}

// Drops the pending scene but not the waiting ones, so the next CutScene_QueNewScene brings up the
// head of the queue.
void CutScene_Clear()
{
    Cut_cutscene.ppending = nullptr;
}

// Fills in the script fields of the caller's entry and queues a copy of it. Returns the caller's
// pointer, or null when the queue is full or the id is the null script.
Cut_tPending* _QueueCutScene(Cut_tPending* pNewCutScene)
{
    if (Cut_pendingPosition >= CUT_QUEUE_ENTRIES || pNewCutScene->eCutScene == CUT_SCRIPT_kNull)
    {
        return nullptr;
    }
    const int id = pNewCutScene->eCutScene;
    // An id outside the table is still queued, with no script and a length of 0.
    const bool bScript = id >= 0 && id < CUT_SCRIPTS;
    pNewCutScene->ps32Script = bScript ? Cut_ascripts[id].ps32Words : nullptr;
    pNewCutScene->s32Words = bScript ? Cut_ascripts[id].s32Words : 0;
    pNewCutScene->s32GameFrame = 0;
    Cut_pendingCutscene[Cut_pendingPosition++] = *pNewCutScene;
    return pNewCutScene;
}

Cut_tPending* _getNextCutScene(Cut_tPending* pDataStorage)
{
    if (Cut_pendingPosition <= 0)
    {
        return nullptr;
    }
    *pDataStorage = Cut_pendingCutscene[0];
    // Moves the rest down by one: A, B, C becomes B, C and a cleared entry, with the position
    // going from 3 to 2.
    for (int i = 1; i < Cut_pendingPosition; ++i)
    {
        Cut_pendingCutscene[i - 1] = Cut_pendingCutscene[i];
    }
    --Cut_pendingPosition;
    Cut_pendingCutscene[Cut_pendingPosition] = Cut_tPending{};
    return pDataStorage;
}

void CutScene_QueNewScene()
{
    if (Cut_cutscene.bDisable)
    {
        Cut_cutscene.ppending = nullptr;
        return;
    }
    if (Cut_cutscene.ppending == nullptr)
    {
        // The entry is copied into the scene's own storage, so ppending stays valid while the
        // queue shifts.
        Cut_cutscene.ppending = _getNextCutScene(&Cut_cutscene.cspPending);
    }
    // Done even when no scene was waiting, but not when scenes are disabled.
    CutScene_HideBat();
}

// Returns 1 when a scene is pending and the mode was requested, else 0. The scene itself begins in
// the first _Update.
int CutScene_Start()
{
    Cut_tCutScene* pscene = &Cut_cutscene;
    pscene->bUseGameCamera = 1;
    // A scene left through the pause still has the characters in its states. They must go back
    // before anything is saved below.
    if (pscene->bHoldPause)
    {
        _RestoreGameCharacters(pscene);
    }
    pscene->bHoldPause = 0;
    pscene->bEnableBat = 0;
    pscene->bLowerBenchLOD = 0;
    pscene->iRestoreBallState = static_cast<int8_t>(Ball_ballGame.eState);
    if (pscene->ppending == nullptr)
    {
        return 0;
    }
    _StopHeadTracking();
    PMEmitter_KillAllEmitters();
    Cut_iCurrentScript = pscene->ppending->eCutScene;
    for (int i = 0; i < Char_characterlist.iCharacters; ++i)
    {
        Char_tCharacter* pcharacter = Char_characterlist.apcharacter[i];
        if (pcharacter != nullptr)
        {
            // Saved before _StartCutScene changes the flags of the bench and perhaps of the
            // pitcher.
            _boolDrawRestore[i] = pcharacter->boolDraw;
            pcharacter->body.iForcedLOD = -1;
        }
    }
    for (int i = 0; i < CUT_CHARACTERS; ++i)
    {
        Char_tCharacter* pcharacter = CutScene_GetCutsceneCharacter(i);
        if (pcharacter != nullptr)
        {
            // The loop above lifts the forced level for everyone; this one then sets it for the
            // cast alone.
            pcharacter->body.iForcedLOD = pscene->bForceWorstLOD ? 5 : 0;
        }
    }
    AppDir_appdir.RequestMode(APPDIR_MODE_CUTSCENE);
    return 1;
}

void CutScene_UpdateCutScene(uint32_t a_uiGameFrame, float a_fElapsedTime)
{
    Cut_tCutScene* pscene = &Cut_cutscene;
    AppDir_emodeDirtyPause = APPDIR_MODE_CUTSCENE;
    DO_UpdateDynamicObjects(a_fElapsedTime);
    PMEmitter_Update(a_fElapsedTime);
    // The counters move only while the scene goes on, not on the frame that ends it.
    if (_Update(pscene, a_fElapsedTime) != 0)
    {
        ++pscene->s32CutSceneFrame;
        ++pscene->s32CameraFrame;
        ++pscene->s32BallFrame;
        --pscene->s32CameraFrameCount;
        --pscene->s32BallFrameCount;
        // The scene camera replaces the game's only after _StartCutScene has taken over, and only
        // if the renderer was set up, which CutScene_Init leaves out without a heap.
        if (!pscene->bUseGameCamera && Cut_renderCutscene.bInitDone)
        {
            Ren_Update(&Cut_renderCutscene);
            if (GameCam_prwcamera != nullptr)
            {
                RwCamera_Update(GameCam_prwcamera, &_cameraCutscene);
            }
        }
    }
    Hud_Work2(a_uiGameFrame, a_fElapsedTime);
}

void Cutscene_EventRecorderUpdate()
{
    // Cleared on each update during the signals, so the record covers the time from the last of
    // these to the next signals state, with the outs as they stood before the play.
    if (Game_game.iState == GAME_STATE_SIGNALS)
    {
        Cut_event = Cut_tEvent{};
        Cut_event.iOutsAtStartOfPlay = Game_game.iOuts;
    }
}

void Cutscene_SetEventEndOfHalf()
{
    Cut_event.boolEndOfHalf = 1;
}

// Maps a cut-scene character number to whoever fills it now: player roles, then base coaches and
// umpires. The answer follows the live tables, so the same number can give another character, or
// null, later in a scene.
Char_tCharacter* CutScene_GetCutsceneCharacter(int a_iCharacter)
{
    if (a_iCharacter >= 0 && a_iCharacter < PLAYER_ROLES)
    {
        const Player_tPlayer* pplayer = Player_applayer[a_iCharacter];
        return pplayer != nullptr ? pplayer->pcharacter : nullptr;
    }
    if (a_iCharacter == CUT_CHARACTER_FIRSTBASECOACH ||
        a_iCharacter == CUT_CHARACTER_THIRDBASECOACH)
    {
        // The coaches come from the team at bat; the away team is taken whenever the home team is
        // missing or in the field.
        Team_tTeam* pteam = Team_pteamHome != nullptr && Team_pteamHome->boolAtBat ? Team_pteamHome
                                                                                   : Team_pteamAway;
        if (pteam == nullptr)
        {
            return nullptr;
        }
        Char_tCharacter* pcharacter =
            &pteam->tBaseCoaches.aCoachs[a_iCharacter - CUT_CHARACTER_FIRSTBASECOACH].character;
        // The coach's character is part of the team itself and always has an address, so its type
        // tells whether he is there.
        return pcharacter->eType != CHAR_TYPE_NULL ? pcharacter : nullptr;
    }
    if (a_iCharacter >= CUT_CHARACTER_PLATEUMP && a_iCharacter <= CUT_CHARACTER_THIRDBASEUMP &&
        Ump_umps.iUmps > 0)
    {
        return Ump_umps.aump[a_iCharacter - CUT_CHARACTER_PLATEUMP].pcharacter;
    }
    return nullptr;
}

// Expects a real character: empty roles come back as null, and a null argument would equal them.
int CutScene_IsCutsceneCharacter(const Char_tCharacter* a_pcharacter)
{
    for (int i = 0; i < CUT_CHARACTERS; ++i)
    {
        if (CutScene_GetCutsceneCharacter(i) == a_pcharacter)
        {
            return 1;
        }
    }
    return 0;
}
