/*
 * Drives a baseball game from state to state: a request is kept in Game_game, applied with
 * one-time entry actions, and then the current state's logic runs each frame and may file the next
 * request. Applying comes before the logic, because the logic takes iStateFrame 0 to mean that the
 * state has just been entered, and the clock moves on only after the logic has run. Entry actions
 * set up the scoreboard, recorder, ball and count, while the update functions wait on time,
 * animations, runners or scenes. A few file-level values carry latches and timers from one frame
 * or state to another, and GameState_Reset clears them.
 */
#include "src/game/GameState.h"

#include "src/core/input/Con.h"
#include "src/core/main/AppDir.h"
#include "src/core/util/Event.h"
#include "platform/kernel/Diag.h"
#include "src/fielding/Fielder.h"
#include "src/game/Bench.h"
#include "src/game/Game.h"
#include "src/game/GameEvent.h"
#include "src/game/GameRules.h"
#include "src/game/Wind.h"
#include "src/render/GameCam.h"
#include "src/replay/ReplayGame.h"
#include "src/shell/ShellGame.h"
#include "src/anim/Char.h"
#include "src/core/math/Vector.h"
#include "src/core/util/EventTypes.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/CollBat.h"
#include "src/game/CollPlayfield.h"
#include "src/game/GEvt.h"
#include "src/game/Pitcher.h"
#include "src/game/Player.h"
#include "src/game/Team.h"

namespace
{
int32_t _bCheckOnce = 0;            // set at a half inning: the next SIGNALS checks the pitcher
float _fGameTimeOneShoot = -1.0f;   // SET: state time at which the game was first seen over
int32_t _bActionReplayHomeRun = 0;  // the home-run action replay is chosen once per home run

// A play (from the pickoff throw or the delivery until the next pre-pitch state) that has not
// ended in this many frames is stuck (a character that never finishes its animation, a ball
// nobody reaches): the watchdog ends it as a dead ball so the game goes on. Real plays, home-run
// scenes included, end in well under a minute.
constexpr int32_t _kStuckPlayFrames = 120 * 60;
int32_t _iPlayFrames = 0;  // frames of the play under way; 0 outside one

// This is a range test over the order of the enumeration, from 7 to 19. STARTNEWPLAY (3) and
// GAMEOVER (20) fall outside it, and a state inserted between the two ends becomes part of a play
// for the watchdog.
bool _InPlay(int iState)
{
    return iState >= GAME_STATE_PICKOFF && iState <= GAME_STATE_OUTOFPLAY;
}

// Counts consecutive in-play frames across state changes, so DELIVER, PITCH and FIELDED add up to
// one total. It runs even while a queued home-run scene holds the state clock, so a scene that
// hangs is caught as well.
void _StuckPlayWatchdog()
{
    _iPlayFrames = _InPlay(Game_game.iState) ? _iPlayFrames + 1 : 0;
    // The limit itself is still allowed: with 120 * 60 = 7200, the 7201st frame in a row ends the
    // play.
    if (_iPlayFrames <= _kStuckPlayFrames)
    {
        return;
    }
    DIAG("game: a play stuck in %s for %d s is ended as a dead ball",
         Game_StateName(Game_game.iState), _kStuckPlayFrames / 60);
    // Cleared before the play is ended, so that if the state stays in play for a while, a full
    // limit has to pass before the watchdog acts again.
    _iPlayFrames = 0;
    Game_PlayIsOver();
}

// Scoreboard transitions.
constexpr int _kScoreboardNormal = 1;
constexpr int _kScoreboardInPlay = 3;
constexpr float _fPlayFinishedStableTime = 2.5f;
// The game camera's state between innings and before a pitch.
constexpr GameCam_eState _kGameCamPrePitch = GAMECAM_STATE_PITCH;

// Holds through the first run of a state's logic. While a home-run scene is queued the frame
// counter stands still, so this can stay true for more than one frame.
bool _FirstFrame()
{
    return Game_game.iStateFrame == 0;
}

// The entry may be null, so callers test it. A runner who is present but in CHAR_STATE_NULL is
// treated as not on the bases by the code below.
Player_tPlayer* _Role(int iRole)
{
    return Player_applayer[iRole];
}

void _GiveBallToPitcher()
{
    Player_GiveBallToPlayer(PLAYER_ROLE_PITCHER, &Ball_ballGame);
}

// Reads the presses new in this frame, not buttons held down. A null side answers false, which
// lets callers pass the team pointers untested.
bool _FaceButtonDown(const Team_tTeam* pteam)
{
    if (pteam == nullptr)
    {
        return false;
    }
    const Con_tInputs& inputs = Con_acontroller[Team_ControllerRecord(pteam)].inputsRemapped;
    return inputs.aiButtonEdgeDown[CON_BUTTON_RUP] || inputs.aiButtonEdgeDown[CON_BUTTON_RDOWN] ||
           inputs.aiButtonEdgeDown[CON_BUTTON_RLEFT] || inputs.aiButtonEdgeDown[CON_BUTTON_RRIGHT];
}

// ---- Entry actions ----

void _EnterStartNewPlay()
{
    Player_tPlayer* ppitcher = _Role(PLAYER_ROLE_PITCHER);
    // He is put back only after a pitch that went through PITCHCATCH; coming from any other state
    // he stays where he is. The angle 3.9269907 is 225 degrees in radians.
    if (Game_game.iPreviousState == GAME_STATE_PITCHCATCH && ppitcher != nullptr)
    {
        // Back on the mound, facing home plate.
        Char_SetStatePositionAndMotion(ppitcher->pcharacter, CHAR_STATE_STARTNEWPLAY,
                                       Pitcher_vectorMound.fX, Pitcher_vectorMound.fY, 0.0f,
                                       3.9269907f, Mot_motion_F_Idle);
    }
    _GiveBallToPitcher();
    Pitcher_InitPitchSequence(&Game_game.pitchsequence);
    GameReplay_StopRecorder();
    HUD_SetScoreboard(_kScoreboardNormal);
}

void _EnterSignals()
{
    HUD_SetScoreboard(_kScoreboardNormal);
    // The latch is raised in the first frame of BETWEENINNINGS and lowered here, so later pitches
    // of the same half inning skip the check.
    if (_bCheckOnce)
    {
        Hud_CheckForValidPitcher();
        _bCheckOnce = 0;
    }
    GameReplay_StopRecorder();
    if (Game_IsRegularGame())
    {
        Bench_AssignPlayers(Team_pteamOffense, Team_pteamDefense);
    }
    Fielder_ClearAllFielderStates();
    BaseRunner_ClearPotentialForwardForces();
    _GiveBallToPitcher();
    Event_Publish(EVENT_TYPE_BallHandedToPitcher, 0, 0);
    Game_game.fHitDistance = 0.0f;
    GameCam_SetState(_kGameCamPrePitch);
    // Checked last, so the field, the ball and the camera are already set for SIGNALS when the
    // play is declared over.
    if (Game_EndOfGameCheck())
    {
        Game_PlayIsOver();
    }
}

// Recording starts with the delivery and runs until a later state stops it. The swing flag has to
// be cleared here because _EnterPitchCatch reads it to tell a swing from a taken pitch, and a
// swing at the previous pitch would otherwise count again.
void _EnterDeliver()
{
    HUD_SetScoreboard(_kScoreboardNormal);
    if (Game_IsRegularGame())
    {
        GameReplay_StartRecorder();
    }
    Player_tPlayer* pbatter = _Role(PLAYER_ROLE_BATTER);
    if (pbatter != nullptr)
    {
        pbatter->pbatter->boolSwung = 0;
    }
}

// Scores a pitch that reached the catcher. This belongs to the entry actions because the state
// lasts many frames and the count may change only once.
void _EnterPitchCatch()
{
    HUD_SetScoreboard(_kScoreboardNormal);
    Game_game.iPitchTargetLocation2 =
        Pitcher_ConvertToPitchLocation2(&Ball_ballGame.vectorPitchLocation, 0);
    Game_game.iStrikeLocation =
        Pitcher_ConvertDiscreetStrikeLocation(&Ball_ballGame.vectorPitchLocation);
    const Player_tPlayer* pbatter = _Role(PLAYER_ROLE_BATTER);
    const bool bSwung = pbatter != nullptr && pbatter->pbatter->boolSwung;
    // A swing makes it a strike wherever the pitch was: outside the zone boolStrike is 0, yet
    // boolSwung alone is enough.
    if (Ball_ballGame.boolStrike || bSwung)
    {
        Game_IncStrikeCount(1);
    }
    else
    {
        Game_IncBallCount();
    }
    Batter_AddToPitchHistory(0);
    // Every derby pitch counts against the round when thrown; a taken one is given back.
    if (Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY) && !bSwung)
    {
        // Pitcher_PitchBall adds one at the release. With 4 used, the release makes it 5 and a
        // taken pitch brings it back to 4, while a swing and a miss leaves it at 5.
        --Game_game.iHRDOuts;
    }
    BaseRunner_ClearPotentialForwardForces();
}

// Runs after iState, iPreviousState and the clocks have been updated, so an entry action may ask
// where the game came from, as _EnterStartNewPlay does.
void _RunEntryActions(int iState)
{
    switch (iState)
    {
    case GAME_STATE_PREGAME:
        // The first half inning starts here, which is why _UpdateBetweenInnings does not start one
        // when it follows PREGAME.
        _StartHalfInning();
        Bench_AssignPlayers(Team_pteamOffense, Team_pteamDefense);
        break;
    case GAME_STATE_BETWEENINNINGS:
        GameCam_SetState(_kGameCamPrePitch);
        GameReplay_StopRecorder();
        break;
    case GAME_STATE_STARTNEWPLAY: _EnterStartNewPlay(); break;
    case GAME_STATE_STEPOUT: HUD_SetScoreboard(_kScoreboardNormal); break;
    case GAME_STATE_SIGNALS: _EnterSignals(); break;
    case GAME_STATE_SET:
        // Each visit to SET measures its own delay; -1 means that the end of the game has not been
        // seen yet.
        _fGameTimeOneShoot = -1.0f;
        HUD_SetScoreboard(_kScoreboardNormal);
        break;
    case GAME_STATE_PICKOFF: HUD_SetScoreboard(_kScoreboardInPlay); break;
    case GAME_STATE_DELIVER: _EnterDeliver(); break;
    case GAME_STATE_PITCHCATCH: _EnterPitchCatch(); break;
    case GAME_STATE_HITONGROUND: BaseRunner_ClearPotentialForwardForces(); break;
    case GAME_STATE_FOUL:
        HUD_SetScoreboard(_kScoreboardNormal);
        Batter_PreviousBatter();
        break;
    case GAME_STATE_FIELDED:
        HUD_SetScoreboard(_kScoreboardInPlay);
        BaseRunner_ClearPotentialForwardForces();
        break;
    case GAME_STATE_LOOSEBALL:
        HUD_SetScoreboard(_kScoreboardInPlay);
        Ball_ballGame.pplayer = nullptr;
        break;
    default:
        break;  // NULL, PITCH, HITINAIR, HOMERUN, GROUNDRULEDOUBLE, THROWN, OUTOFPLAY, GAMEOVER
    }
}

// ---- Per-state logic ----

void _UpdatePreGame()
{
    GameReplay_RequestReplayBlock();
    if (Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY))
    {
        Game_RequestStateChange(GAME_STATE_BETWEENINNINGS);
        return;
    }
    // The exact comparison works because a state change stores 0.0f and the time is advanced only
    // after the logic, so the opening scene is queued in the first frame.
    if (Game_game.fStateTime == 0.0f)
    {
        CutScene_QueStartOfGame(0);
        CutScene_Start();
        Game_RequestStateChange(GAME_STATE_BETWEENINNINGS);
    }
}

void _UpdateBetweenInnings()
{
    // Comes before everything else, so that a game already decided does not start another half
    // inning.
    if (Game_EndOfGameCheck())
    {
        Game_PlayIsOver();
        return;
    }
    if (_FirstFrame())
    {
        _bCheckOnce = 1;
        // PREGAME's entry has already started the first half.
        if (Game_game.iPreviousState != GAME_STATE_PREGAME)
        {
            _StartHalfInning();
            if (Game_IsRegularGame())
            {
                CutScene_QueStartOfInning();
            }
        }
        // The bit is added to whatever is already set, so a substitution noted earlier is kept
        // until STARTNEWPLAY uses it.
        Game_game.bNewBatter |= GAME_NEWBATTER_WALKIN;
    }
    CutScene_Start();
    Game_RequestStateChange(GAME_STATE_STARTNEWPLAY);
}

// Holds the game here until no scene is pending, then goes on to SIGNALS. AppDir_emodeDirtyPause
// is cleared on both ways out but left alone during the wait.
void _UpdateStartNewPlay()
{
    if (Game_EndOfGameCheck())
    {
        AppDir_emodeDirtyPause = APPDIR_MODE_NULL;
        Game_PlayIsOver();
        return;
    }
    if (_FirstFrame())
    {
        if (Game_game.bNewBatter != 0 && Game_IsRegularGame())
        {
            CutScene_QueSubstitution(Game_game.bNewBatter);
        }
        // Cleared in every mode, so that a derby, which queues no scene for it, does not carry the
        // flags along.
        Game_game.bNewBatter = 0;
    }
    if (Cut_cutscene.ppending != nullptr)
    {
        CutScene_Start();
    }
    else
    {
        AppDir_emodeDirtyPause = APPDIR_MODE_NULL;
        Game_RequestStateChange(GAME_STATE_SIGNALS);
    }
}

void _UpdateSignals(float dt)
{
    // Rearmed before each pitch. During one home run it stays set, so the replay is chosen once
    // although _UpdateHomeRun runs many times.
    _bActionReplayHomeRun = 0;
    if (Game_EndOfGameCheck())
    {
        Game_PlayIsOver();
    }
    // An injury goes ahead of a substitution, and both branches clear bNewBatter, so only one of
    // the two scenes is started for the same change.
    if (HUD_InjuryOnField() && Game_IsRegularGame())
    {
        CutScene_QuePlayerWithAnOwie();
        CutScene_Start();
        Game_game.bNewBatter = 0;
    }
    else if (Game_game.bNewBatter != 0 && Game_IsRegularGame())
    {
        CutScene_QueSubstitution(Game_game.bNewBatter);
        CutScene_Start();
        Game_game.bNewBatter = 0;
    }
    // The derby round ends when the pitches counted against it equal the game length: at a length
    // of 10, half a second into the SIGNALS that follows the tenth counted pitch. The delay leaves
    // the last result on view for a moment.
    if (Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY) && Game_game.psettings != nullptr &&
        Game_game.iHRDOuts == Game_game.psettings->iGameLength && Game_game.fStateTime >= 0.5f)
    {
        Batter_StrikeOut();
        Game_RequestStateChange(GAME_STATE_STARTNEWPLAY);
    }
    Fielder_SetSelectedFielder(&Fielder_fielders, -1);
    Batter_ShowPitchHistory();
    Wind_Update(dt);
    // Tested against the NULL type, which is -1, because 0 is a real choice, the fastball.
    if (Team_pteamDefense != nullptr &&
        Team_pteamDefense->pitcher.iPitchType == PITCHER_PITCHTYPE_NULL)
    {
        Hud_Show_Pitch_Plate();
    }
    // The critique of the last pitch stays up for the first half second; if SET comes sooner,
    // _UpdateSet clears it at once.
    if (Game_game.fStateTime >= 0.5f)
    {
        Batter_ResetCritique();
    }
}

void _UpdateSet(float dt)
{
    Game_game.fPitchXYSpeedMPH = 0.0f;
    Batter_ShowPitchHistory();
    Wind_Update(dt);
    HUD_CloseBanners();
    Batter_ResetCritique();
    // Once the game is seen to be over, play goes on for another 2.5 seconds. If that is first
    // seen at a state time of 1.0, the play ends in the first frame later than 3.5. Only the first
    // sighting is stored, otherwise the deadline would keep moving away.
    if (Game_EndOfGameCheck())
    {
        if (_fGameTimeOneShoot < 0.0f)
        {
            _fGameTimeOneShoot = Game_game.fStateTime;
        }
        if (Game_game.fStateTime > _fGameTimeOneShoot + 2.5f)
        {
            Game_PlayIsOver();
        }
    }
}

void _UpdatePitch()
{
    if (_FirstFrame())
    {
        HUD_SetScoreboard(_kScoreboardNormal);
    }
    // The counter starts at 0, so this is the seventh run of the state. The speed goes out as a
    // whole number with its fraction cut off, 93.8 as 93.
    if (Game_game.iStateFrame == 6)
    {
        Event_Publish(EVENT_TYPE_pitch,
                      Team_pteamDefense != nullptr ? Team_pteamDefense->pitcher.iPitchType
                                                   : PITCHER_PITCHTYPE_NULL,
                      static_cast<int32_t>(Game_game.fPitchXYSpeedMPH));
    }
}

// Decides what follows a pitch that was not hit, trying the cases in order. The hit batsman comes
// first because he may have a base awarded too, and would then be taken for a walk. The wait for
// the pitcher applies only when no runner is moving.
void _UpdatePitchCatch()
{
    Player_tPlayer* pbatter = _Role(PLAYER_ROLE_BATTER);
    Player_tPlayer* ppitcher = _Role(PLAYER_ROLE_PITCHER);
    if (Ball_ballGame.boolPitchHitBatter)
    {
        // 1. Hit batsman.
        if (pbatter != nullptr)
        {
            // _UpdateFielded recognises a batter who has just been given first base by this very
            // state, so it has to be set before FIELDED is entered.
            Char_ChangeState(pbatter->pcharacter, CHAR_STATE_DROPBAT);
        }
        Game_RequestStateChange(GAME_STATE_FIELDED);
    }
    else if ((pbatter != nullptr && pbatter->pbaserunner->eAwardedBase != BASE_NULL) ||
             !BaseRunner_BaseRunnersAreStable())
    {
        // 3. Ball four, or runners moving on the pitch.
        for (int iRole = PLAYER_ROLE_RUNNERONFIRST; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
        {
            Player_tPlayer* prunner = _Role(iRole);
            // Only a runner with no destination is sent back to the base he came from; one already
            // on his way, such as a stealing runner, keeps his target.
            if (prunner != nullptr && prunner->pcharacter->iState != CHAR_STATE_NULL &&
                prunner->pbaserunner->eSentToBase == BASE_NULL)
            {
                BaseRunner_SendToBase(
                    prunner, static_cast<Base_enumBase>(prunner->pbaserunner->ePreviousBase));
            }
        }
        // Relies on the roles from pitcher to right field being consecutive. The catcher is left
        // out and keeps the state he is in.
        for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
        {
            Player_tPlayer* pfielder = _Role(iRole);
            if (iRole != PLAYER_ROLE_CATCHER && pfielder != nullptr)
            {
                Char_ChangeState(pfielder->pcharacter, CHAR_STATE_FIELD);
            }
        }
        Game_RequestStateChange(GAME_STATE_FIELDED);
    }
    else if (ppitcher != nullptr)
    {
        // 4. The runners are stable: wait for the pitcher.
        bool bFinished = false;
        const Char_tCharacter& pitcher = *ppitcher->pcharacter;
        if (pitcher.eMotion == Mot_motion_P_ReturnToMound || pitcher.iState == CHAR_STATE_TODUGOUT)
        {
            // A button press from either side stands in for the end of the animation, but not for
            // the stable time. A press after 1.0 second of stable play does nothing; it has to
            // fall in a frame where 2.5 seconds have been reached.
            if ((Char_AnimIsFinished(&pitcher) || _FaceButtonDown(Team_pteamOffense) ||
                 _FaceButtonDown(Team_pteamDefense)) &&
                Game_game.fStablePlayTime >= _fPlayFinishedStableTime)
            {
                bFinished = true;
            }
            // A strikeout does not wait for stable play: after a quarter of a second the batter's
            // character is set to NULL, which the test below reads as the end of the play.
            if (pbatter != nullptr && pbatter->pbatter->boolStruckOut &&
                Game_game.fStateTime >= 0.25f)
            {
                Char_ChangeState(pbatter->pcharacter, CHAR_STATE_NULL);
                bFinished = true;
            }
        }
        else if (pitcher.iState == CHAR_STATE_FIELD)
        {
            bFinished = Game_game.fStablePlayTime >= _fPlayFinishedStableTime;
        }
        // 5. The batter's state decides what follows.
        if (bFinished && pbatter != nullptr)
        {
            const int iBatterState = pbatter->pcharacter->iState;
            if (iBatterState == CHAR_STATE_NULL)
            {
                Game_PlayIsOver();
            }
            else if (iBatterState == CHAR_STATE_SET || iBatterState == CHAR_STATE_RECOVER ||
                     iBatterState == CHAR_STATE_BUNT)
            {
                Game_RequestStateChange(GAME_STATE_SIGNALS);
            }
        }
    }
    // 6.
    if (pbatter != nullptr && pbatter->pbatter->boolStruckOut)
    {
        Batter_ShowPitchHistory();
    }
    // Ends the recording as soon as he walks back, ahead of the stop on entering SIGNALS. It
    // repeats in each frame of the walk.
    if (!_FirstFrame() && ppitcher != nullptr &&
        ppitcher->pcharacter->eMotion == Mot_motion_P_ReturnToMound)
    {
        GameReplay_StopRecorder();
        Batter_ShowPitchHistory();
    }
}

void _UpdateFoul()
{
    const Player_tPlayer* pbatter = _Role(PLAYER_ROLE_BATTER);
    if (pbatter != nullptr && pbatter->pbaserunner->boolOut)
    {
        if (Game_game.iOuts >= 3)
        {
            // The end of the game is asked first, so that a third out that decides the game does
            // not also end the inning.
            if (Game_EndOfGameCheck())
            {
                Game_PlayIsOver();
            }
            else
            {
                _EndOfInning();
            }
            return;
        }
        // Runs in each frame of the wait below; setting the same bit again changes nothing.
        Game_game.bNewBatter |= GAME_NEWBATTER_WALKIN;
    }
    const Vector3_tVector& landing = Ball_PathData.tEvents[0].vectorBallPosition;
    // A foul whose first path event lies below -45 on either axis is given longer: one at (-60,
    // 10) waits 1.0 second, one at (200, -20) waits 0.75.
    const float fWait = landing.fX < -45.0f || landing.fY < -45.0f ? 1.0f : 0.75f;
    if (Game_game.fStateTime >= fWait)
    {
        Game_RequestStateChange(GAME_STATE_STARTNEWPLAY);
    }
}

// The derby ends the play when the ball has come down, with no running and no replay. In other
// modes the awarded bases are run and the action replay is tried.
void _UpdateHomeRun()
{
    if (Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY))
    {
        if (Game_game.fStateTime >= 1.0f && Ball_ballGame.vectorPosition.fZ < 3.0f)
        {
            Player_tPlayer* pbatter = _Role(PLAYER_ROLE_BATTER);
            if (pbatter != nullptr)
            {
                GameEvent_PublishTouchBase(pbatter, BASE_HOME);
            }
            Game_PlayIsOver();
        }
        return;
    }
    if (Game_game.fStateTime >= 1.0f)
    {
        BaseRunner_AccelerateAwardedBases();
        GameReplay_StopRecorder();
        // Selecting is done once, but starting is tried each frame. While ActionReplay_Start
        // answers nonzero the state waits; once it answers 0 the queue is cancelled and the play
        // ends.
        if (!_bActionReplayHomeRun)
        {
            _bActionReplayHomeRun = 1;
            ActionReplay_SelectHomeRunCutscene();
        }
        if (!ActionReplay_Start())
        {
            ActionReplay_QueCancel();
            Game_PlayIsOver();
        }
    }
}

void _UpdateFielded()
{
    const Player_tPlayer* pbatter = _Role(PLAYER_ROLE_BATTER);
    // These four conditions together pick out a batter walked or hit by the pitch who has not yet
    // left the plate. Any other fielded play goes straight to the usual end-of-play check.
    const bool bJustAwarded = pbatter != nullptr &&
                              pbatter->pbaserunner->ePreviousBase == BASE_NULL &&
                              pbatter->pbaserunner->eAwardedBase == BASE_FIRST &&
                              pbatter->pcharacter->iState == CHAR_STATE_DROPBAT;
    if (!bJustAwarded)
    {
        _CheckForEndOfPlay();
        return;
    }
    bool bUnforcedRunner = false;
    // After a hit batsman the runners are not examined, so the play ends at once.
    if (!Ball_ballGame.boolPitchHitBatter)
    {
        const Player_tPlayer* pfirst = _Role(PLAYER_ROLE_RUNNERONFIRST);
        const Player_tPlayer* psecond = _Role(PLAYER_ROLE_RUNNERONSECOND);
        const Player_tPlayer* pthird = _Role(PLAYER_ROLE_RUNNERONTHIRD);
        auto active = [](const Player_tPlayer* p)
        { return p != nullptr && p->pcharacter->iState != CHAR_STATE_NULL; };
        // Base path positions count bases, so 3.3 is three tenths of the way from third to home.
        // With first and second also occupied the walk forces him home, and he does not keep the
        // play alive; with only first occupied he is running on his own.
        if (active(pthird) &&
            (pthird->pbaserunner->eSentToBase == BASE_HOME ||
             pthird->pbaserunner->fBasePathLocation > 3.3f) &&
            !(active(pfirst) && active(psecond)))
        {
            bUnforcedRunner = true;
        }
        // The same test for the runner on second, who is forced only when first is occupied. The
        // destination test relies on third and home being in ascending order.
        if (active(psecond) &&
            ((psecond->pbaserunner->eSentToBase >= BASE_THIRD &&
              psecond->pbaserunner->eSentToBase <= BASE_HOME) ||
             psecond->pbaserunner->fBasePathLocation > 2.3f) &&
            !active(pfirst))
        {
            bUnforcedRunner = true;
        }
    }
    // With nobody running on his own the walk is complete: the awarded bases are run and the scene
    // is queued before the play is closed. Otherwise the defense can still make a play, and the
    // usual check decides when it ends.
    if (!bUnforcedRunner)
    {
        BaseRunner_AccelerateAwardedBases();
        CutScene_QueWalkBatter();
        Game_PlayIsOver();
    }
    else
    {
        _CheckForEndOfPlay();
    }
}

// States without a case here, such as HITINAIR and LOOSEBALL, change only through requests from
// elsewhere, with the watchdog behind them as a last resort.
void _RunStateLogic(float dt)
{
    switch (Game_game.iState)
    {
    case GAME_STATE_PREGAME: _UpdatePreGame(); break;
    case GAME_STATE_BETWEENINNINGS: _UpdateBetweenInnings(); break;
    case GAME_STATE_STARTNEWPLAY: _UpdateStartNewPlay(); break;
    case GAME_STATE_STEPOUT:
        Batter_ShowPitchHistory();
        Wind_Update(dt);
        break;
    case GAME_STATE_SIGNALS: _UpdateSignals(dt); break;
    case GAME_STATE_SET: _UpdateSet(dt); break;
    // Held at zero for the whole delivery, so the 2.5 seconds that PITCHCATCH asks for cannot
    // include calm from before the pitch.
    case GAME_STATE_DELIVER: Game_game.fStablePlayTime = 0.0f; break;
    case GAME_STATE_PITCH: _UpdatePitch(); break;
    case GAME_STATE_PITCHCATCH: _UpdatePitchCatch(); break;
    case GAME_STATE_HITONGROUND:
        if (Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY) && Game_game.fStateTime >= 2.0f)
        {
            Game_PlayIsOver();
        }
        break;
    case GAME_STATE_FOUL: _UpdateFoul(); break;
    case GAME_STATE_HOMERUN: _UpdateHomeRun(); break;
    case GAME_STATE_GROUNDRULEDOUBLE:
        if (Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY))
        {
            if (Game_game.fStateTime >= 2.0f)
            {
                Game_PlayIsOver();
            }
        }
        else if (Game_game.fStateTime >= 1.0f)
        {
            BaseRunner_AccelerateAwardedBases();
            Game_PlayIsOver();
        }
        break;
    case GAME_STATE_FIELDED: _UpdateFielded(); break;
    case GAME_STATE_THROWN: _CheckForEndOfPlay(); break;
    default: break;  // the play ends through the collision and fielding logic
    }
}
}  // namespace

// There is a single slot and no queue. Requesting GAME_STATE_NULL therefore withdraws a request
// that is still waiting.
void Game_RequestStateChange(Game_enumState eNewState)
{
    Game_game.iStateChangeRequest = eNewState;
    Cut_cutscene.bRestoreScreen = 1;
}

void Game_ApplyStateChangeRequest()
{
    const uint8_t iRequest = Game_game.iStateChangeRequest;
    if (iRequest == GAME_STATE_NULL)
    {
        return;
    }
    // Emptied before the entry actions run, so that a request they file survives until the next
    // call.
    Game_game.iStateChangeRequest = GAME_STATE_NULL;
    if (iRequest == Game_game.iState)
    {
        return;
    }
    // The old time, frame and state are saved before they are overwritten. The event goes out
    // last, so its listeners find the entry actions already done.
    Game_game.fPreviousStateTime = Game_game.fStateTime;
    Game_game.iPreviousStateFrame = Game_game.iStateFrame;
    Game_game.fStateTime = 0.0f;
    Game_game.iStateFrame = 0;
    Game_game.iPreviousState = Game_game.iState;
    Game_game.iState = iRequest;
    _RunEntryActions(iRequest);
    Event_Publish(EVENT_TYPE_GameState, iRequest, 0);
}

void Game_UpdateStateLogic(float dt)
{
    _RunStateLogic(dt);
    _StuckPlayWatchdog();
    // The clock moves after the logic, which is what lets the first run see time 0 and frame 0. A
    // queued home-run scene freezes both, so the timed waits above do not run out behind it.
    if (!CutScene_bIsHRQueued())
    {
        Game_game.fStateTime += dt;
        ++Game_game.iStateFrame;
    }
}

void GameState_Reset()
{
    _bCheckOnce = 0;
    _fGameTimeOneShoot = -1.0f;
    _bActionReplayHomeRun = 0;
    _iPlayFrames = 0;
}

const char* Game_StateName(int iState)
{
    // The strings have to follow the order of the enumeration, since the state is the index. A
    // state added without its string would leave a null pointer in the last entry.
    static const char* const apszNames[GAME_STATES] = {"NULL",
                                                       "PREGAME",
                                                       "BETWEENINNINGS",
                                                       "STARTNEWPLAY",
                                                       "STEPOUT",
                                                       "SIGNALS",
                                                       "SET",
                                                       "PICKOFF",
                                                       "DELIVER",
                                                       "PITCH",
                                                       "PITCHCATCH",
                                                       "HITINAIR",
                                                       "HITONGROUND",
                                                       "FOUL",
                                                       "HOMERUN",
                                                       "GROUNDRULEDOUBLE",
                                                       "FIELDED",
                                                       "THROWN",
                                                       "LOOSEBALL",
                                                       "OUTOFPLAY",
                                                       "GAMEOVER"};
    return iState >= 0 && iState < GAME_STATES ? apszNames[iState] : "?";
}
