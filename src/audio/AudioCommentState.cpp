// The commentary's per-game state and its life with a game: start and end, the per-frame update
// (silence time, the queue, runner advances, the ground-ball base-hit call, the pending
// substitution, pause tracking) and the entry points of the router and the front API.

#include <cmath>

#include "platform/kernel/Diag.h"

#include "src/audio/Aud.h"
#include "src/audio/Audio.h"
#include "src/audio/AudioCommentGuru.h"
#include "src/audio/AudioEvent.h"
#include "src/core/util/Event.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/CollHitLocation.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/shell/ShellGame.h"

namespace
{

__CommentaryGuru _Initial()
{
    __CommentaryGuru guru{};
    // Zeroing alone would leave index 0, so the empty mark -1 is set by hand, as AudioComment_Init
    // does for each game.
    guru.tQuedShot.iIndex = -1;
    return guru;
}

// The pause the update last passed on to the audio (cleared at each game start).
int _bPauseSeen = 0;

constexpr int kBankGroundBallLeft = 2330;
constexpr int kBankGroundBallMiddle = 2331;
constexpr int kBankGroundBallRight = 2332;

// Passes one role's player on to the advance check. A null fnOnBase means there is no on-base
// test, which is how the batter is handled; a role with no player is skipped.
void _RunnerAdvance(int (*fnOnBase)(), Player_enumRole eRole, int iRecord)
{
    Player_tPlayer* pPlayer = Player_applayer[eRole];
    if ((fnOnBase == nullptr || fnOnBase()) && pPlayer != nullptr)
    {
        _IsBaseRunnerAdvancing(pPlayer, iRecord);
    }
}

}  // namespace

__CommentaryGuru _CommentaryGuru = _Initial();

// First, second, third, then home at the origin, so the index is the base number less one and home
// counts as base 4.
const Vector3_tVector AudioComment_avBasePositions[4] = {
    {89.375f, 0.625f, 0.0f},
    {90.0f, 90.0f, 0.0f},
    {0.625f, 89.375f, 0.0f},
    {0.0f, 0.0f, 0.0f},
};

// Drops what the last game left queued, then opens the voice only if the name list could be
// processed. Otherwise pVoice stays null, and the update and the volume calls do nothing.
void AudioComment_Init()
{
    _ForgetLastNamedPlayer();
    _CommentaryGuru.tQueue.iSize = 0;
    _CommentaryGuru.tQuedShot.iIndex = -1;
    _bPauseSeen = 0;
    _CommentaryGuru.pVoice = nullptr;
    if (_ProcessNameList())
    {
        _CommentaryGuru.pVoice = Audio_VoiceInit(0, AUDIOCOMMENT_CLIP_FILE, -1);
    }
    if (Aud_structVoice* pVoice = _CommentaryGuru.pVoice)
    {
        pVoice->pszName = "commentary";
        Aud_VoiceSetPan(pVoice, {AUD_PAN_SURROUND, 0.75f, 0.75f, 1.0f, 0.0f, 0.0f});
        DIAG("commentary: voice on stream %d plays %s (file id %d)",
             int(pVoice->pVagVoice->m_StreamChan), AUDIOCOMMENT_CLIP_FILE, pVoice->s32DirFileIndex);
    }
    _CommentaryGuru.bHomeTeamPitcherSub = 0;
    _CommentaryGuru.bAwayTeamPitcherSub = 0;
}

// The voice is stopped before its directory file is closed, and both come before pVoice is
// cleared, since the file index is read through it.
void AudioComment_ShutDown()
{
    if (Aud_structVoice* pVoice = _CommentaryGuru.pVoice)
    {
        Audio_VoiceStop(pVoice);
        AudioSys_CloseDirFile(pVoice->s32DirFileIndex, 1);
        DIAG("commentary: voice on stream %d and file id %d let go",
             int(pVoice->pVagVoice->m_StreamChan), pVoice->s32DirFileIndex);
    }
    _CommentaryGuru.tQueue.iSize = 0;
    // The voice and the tables lived on the game's memory: nothing may reach them now.
    _CommentaryGuru.pVoice = nullptr;
    _ForgetCommentTables();
}

// Runs once a frame: silence time first, then the queue, the calls of the play, a waiting
// substitution and last the pause state. The queue is served even while the game is paused or in
// another mode.
void AudioComment_Update()
{
    Aud_structVoice* pVoice = _CommentaryGuru.pVoice;
    if (pVoice == nullptr)
    {
        return;
    }
    if (pVoice->eStatus == VOICE_STATUS_PLAYING)
    {
        _CommentaryGuru.fCurrentSilenceTime = 0.0f;
    }
    else
    {
        // Counts a fixed sixtieth per call, so 120 updates without speech make 2 seconds.
        _CommentaryGuru.fCurrentSilenceTime += 1.0f / 60.0f;
    }
    _UpdateQueue();
    if (AudioEvent_getMode() == emRegularGame)
    {
        if (Game_IsBallInPlay())
        {
            // The last argument is the record slot: 1 to 3 for the runners by their base, 0 for
            // the batter.
            _RunnerAdvance(_DecideBaseRunnerOnFirst, PLAYER_ROLE_RUNNERONFIRST, 1);
            _RunnerAdvance(_DecideBaseRunnerOnSecond, PLAYER_ROLE_RUNNERONSECOND, 2);
            _RunnerAdvance(_DecideBaseRunnerOnThird, PLAYER_ROLE_RUNNERONTHIRD, 3);
            _RunnerAdvance(nullptr, PLAYER_ROLE_BATTER, 0);
        }
        _CheckForGroundBallsBaseHit();
    }
    // A substitution made during a pause waits here until the game runs again.
    if (!Game_game.bPaused && _CommentaryGuru.SubGuru.bSub)
    {
        _pbpColorSub(_CommentaryGuru.SubGuru.iPlayer);
        Audio_GameUnPaused();
    }
    // _bPauseSeen makes the two branches act on a change only, so a long pause is passed on once
    // and its end once.
    if (Game_game.bPaused && !_bPauseSeen)
    {
        Audio_GamePaused();
        _bPauseSeen = 1;
        return;
    }
    if (!Game_game.bPaused && _bPauseSeen)
    {
        Audio_GameUnPaused();
        _bPauseSeen = 0;
    }
}

// Publishes a runTo event when a runner is far enough along the path to the target base. The slot
// remembers the last target announced, so calling this every frame gives one event per target.
void _IsBaseRunnerAdvancing(Player_tPlayer* a_pPlayer, int iBaseRunner)
{
    if (a_pPlayer == nullptr || a_pPlayer->pbaserunner == nullptr || iBaseRunner < 0 ||
        iBaseRunner > 3)
    {
        return;
    }
    const BaseRunner_tBaseRunner& runner = *a_pPlayer->pbaserunner;
    const Base_enumBase eTarget = runner.eRunTargetBase;
    float fProgress = runner.fBasePathLocation;
    // Not finite: no call (taking whole bases off one at a time would never end on huge values).
    if (!std::isfinite(fProgress))
    {
        return;
    }
    // Only the part of the path since the last base counts: 2.3 becomes 0.3, enough for a call
    // toward home (0.25) but not toward third (0.33).
    if (fProgress >= 1.0f)
    {
        fProgress -= std::floor(fProgress);
    }
    AudioComment_BaseRunnerStatus& record =
        _CommentaryGuru.BaseRunnerGuru.abBaseRunnerComment[iBaseRunner];
    // A runner who is out, is not heading past the previous base, or was already announced for
    // this target gets no call.
    if (runner.boolOut || runner.ePreviousBase >= eTarget ||
        record.eAdvancedTowardComment == GEvt_tBase(eTarget))
    {
        return;
    }
    // The share of the path needed shrinks with the target: half for second, a third for third, a
    // quarter for home. First base has no entry, so a batter running to first publishes nothing.
    if ((fProgress >= 0.5f && eTarget == BASE_SECOND) ||
        (fProgress >= 0.33f && eTarget == BASE_THIRD) ||
        (fProgress >= 0.25f && eTarget == BASE_HOME))
    {
        // Recorded before publishing, so the next frame finds this target already announced.
        record.eAdvancedTowardComment = GEvt_tBase(eTarget);
        Event_Publish(EVENT_TYPE_runTo, a_pPlayer->iPosition, Base_BaseToGameEventBase(eTarget));
    }
}

// Calls a grounder or liner that has got through the infield, with a bank chosen by where the ball
// is. bRolledIntoOutField is the latch: it is set only when a bank was found, so a ball without a
// matching location is tried again on the next update.
void _CheckForGroundBallsBaseHit()
{
    AudioComment_HitGuruType& hit = _CommentaryGuru.HitGuru;
    const float fDistance = Ball_ballGame.fXYDistanceFromHome;
    // Written as a negated comparison so that a distance that is not a number is turned away too.
    if (!(fDistance >= 160.0f) || hit.bRolledIntoOutField ||
        (hit.iLastHitType != GEvt_kHTGrounder && hit.iLastHitType != GEvt_kHTLiner) ||
        !_DecideHitInfield())
    {
        return;
    }
    const int iLocation = Coll_TranslateHitLocation(&Ball_ballGame.vectorPosition);
    int iBank = -1;
    if (fDistance > 170.0f)
    {
        // The range tests rely on the order of the GEvt_FP values.
        if (iLocation >= GEvt_FP_5D && iLocation <= GEvt_FP_6D)
        {
            iBank = kBankGroundBallLeft;
        }
        else if (iLocation == GEvt_FP_6MD || iLocation == GEvt_FP_4MD)
        {
            iBank = kBankGroundBallMiddle;
        }
        else if (iLocation >= GEvt_FP_4D && iLocation <= GEvt_FP_3D)
        {
            iBank = kBankGroundBallRight;
        }
    }
    else if (fDistance > 160.0f)
    {
        // Between 160 and 170 only the two outermost locations are called. A ball at 165 in
        // GEvt_FP_6MD stays silent until it passes 170, then gets the middle bank.
        iBank = iLocation == GEvt_FP_5D   ? kBankGroundBallLeft
                : iLocation == GEvt_FP_3D ? kBankGroundBallRight
                                          : -1;
    }
    if (iBank >= 0)
    {
        _playBank(iBank, AudioComment_kBaseHit, 0.0f);
        hit.bBaseHit = 1;
        hit.bRolledIntoOutField = 1;
    }
}

// Cuts speech when a cutscene ends. In the home run derby whatever is playing is stopped; in other
// modes only the listed comment types are, and the rest play out.
void AudioComment_CutsceneEnd(int)
{
    const Aud_structVoice* pVoice = _CommentaryGuru.pVoice;
    if (pVoice != nullptr && pVoice->eStatus == VOICE_STATUS_PLAYING)
    {
        bool bStop = AudioEvent_getMode() == emHomeRunDerby;
        switch (_CommentaryGuru.eCurrentType)
        {
        case AudioComment_kStartOfGameComment:
        case AudioComment_kStandOnMoundComment:
        case AudioComment_kBatterIntroComment:
        case AudioComment_kBetweenInningComment:
        case AudioComment_kStartOfGame:
        case AudioComment_kHomeRun:
        case AudioComment_kHomeRunColor:
        case AudioComment_kPlayResultColor:
        case AudioComment_kSubsitution:
        case AudioComment_kCaughtOutComment: bStop = true; break;
        default: break;
        }
        if (bStop)
        {
            Audio_VoiceStopDeferred(_CommentaryGuru.pVoice);
        }
    }
    // Emptied even if nothing was playing or the current line was left to finish.
    _CommentaryGuru.tQueue.iSize = 0;
}

void AudioCommentDispatchEvent(Event_structEvent*) {}

float AudioComment_GetVolume()
{
    return _CommentaryGuru.pVoice != nullptr ? _CommentaryGuru.pVoice->fVolume : 0.0f;
}

void AudioComment_SetVolume(float fVol)
{
    if (_CommentaryGuru.pVoice != nullptr)
    {
        Audio_VoiceSetVolume(_CommentaryGuru.pVoice, fVol);
    }
}

// Only notes the request; AudioComment_Update speaks it once the game is not paused. A second call
// before then overwrites the first.
void AudioComment_Substitute(int iPlayer, int a_bHome)
{
    _CommentaryGuru.SubGuru.bSub = 1;
    _CommentaryGuru.SubGuru.iPlayer = iPlayer;
    _CommentaryGuru.SubGuru.bHome = a_bHome;
}

// The injury flag is set even when no injured player is found; only the spoken line is skipped.
// The bank depends on whether the player is the pitcher, the batter or in any other role.
void Aud_CommentaryRecordInjury()
{
    AudioComment_SubGuruType& sub = _CommentaryGuru.SubGuru;
    sub.bInjury = 1;
    sub.pInjuredPlayer = HUD_GetInjuredPlayer();
    if (sub.pInjuredPlayer == nullptr)
    {
        return;
    }
    const int iBank = sub.pInjuredPlayer->iRole == PLAYER_ROLE_PITCHER  ? 10338
                      : sub.pInjuredPlayer->iRole == PLAYER_ROLE_BATTER ? 10339
                                                                        : 10337;
    _playBank(iBank, AudioComment_kSubsitution, 0.0f);
}

void Aud_CommentaryRecordEjection()
{
    _CommentaryGuru.SubGuru.bEjection = 1;
}

// Slot 0 is the one AudioComment_Update uses for the batter; slots 1 to 3 keep their last targets.
void _ClearBaseRunning()
{
    _CommentaryGuru.BaseRunnerGuru.abBaseRunnerComment[0] = AudioComment_BaseRunnerStatus{};
}

// Bases 1 to 3 are measured from the table, while home (4) uses the distance the ball already
// carries. Any other number gives 0, the same answer as a ball lying on the base.
float _DistToBallTarget(int iBase)
{
    if (iBase >= 1 && iBase <= 3)
    {
        return Vector3_Distance(&Ball_ballGame.vectorPosition,
                                &AudioComment_avBasePositions[iBase - 1]);
    }
    return iBase == 4 ? Ball_ballGame.fXYDistanceFromHome : 0.0f;
}

int Aud_NearBase(const Vector3_tVector* ppoint, float* pfDistance)
{
    // Stays 0, with a distance of 10000, if no base is nearer than that.
    int iNearest = 0;
    float fNearest = 10000.0f;
    for (int i = 0; i < 4; ++i)
    {
        // Strictly nearer only: a tie goes to the lower base.
        const float fDistance = Vector3_Distance(ppoint, &AudioComment_avBasePositions[i]);
        if (fDistance < fNearest)
        {
            fNearest = fDistance;
            iNearest = i + 1;
        }
    }
    if (pfDistance != nullptr)
    {
        *pfDistance = fNearest;
    }
    return iNearest;
}
