// The running game's play-by-play: a steal from the break to its result, pick-off throws and
// their result, the throw calls between fielders, tag outs, the safe calls at the end of a
// runner's dash, force outs and the two halves of a double play with the relay named by the
// fielders' positions. A steal-sequence state keeps a steal or pick-off to one description.

#include <cmath>

#include "src/anim/Char.h"
#include "src/anim/MotionEnums.h"
#include "src/audio/Aud.h"
#include "src/audio/AudioCommentGuru.h"
#include "src/audio/AudioEvent.h"
#include "src/audio/AudioPA.h"
#include "src/game/Ball.h"
#include "src/game/BaseRunner.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"

namespace
{

// Stands for "say nothing": the choosers below return it when no call fits, and _Say skips it.
constexpr int _kNoBank = 0;
// A tag up to and including this distance from the nearest base is called with that base's own
// bank or clip.
constexpr float _kTagNearFeet = 15.0f;
// With the ball farther than this from the stolen base, the steal is called as an easy one.
constexpr float _kStealCloseFeet = 45.0f;
// A runner's safe call is held back while an outfielder's throw is younger than this many frames.
constexpr int _kOutfielderThrowFrames = 30;
// Throws written down in one play. Later ones still update the last thrower, the target base and
// the frame.
constexpr int _kMaxThrows = 20;

bool _IsBase(int iBase)
{
    return iBase >= GEvt_k1stBase && iBase <= GEvt_kHomePlate;
}

// The bank of a base 1..4 from a {first, second, third, home} row; none outside.
int _ByBase(int iBase, const int (&aiBanks)[4])
{
    // Bases count from 1 and the row from 0, so third base (3) reads aiBanks[2].
    return _IsBase(iBase) ? aiBanks[iBase - 1] : _kNoBank;
}

// The fielder's scoring number, such as 1 for the pitcher, 2 for the catcher and 6 for the
// shortstop; 0 for no player, which matches none of the position tests.
int _Position(const Player_tPlayer* pPlayer)
{
    return pPlayer != nullptr ? pPlayer->iPosition : 0;
}

bool _IsBatterRunner(const Player_tPlayer* pPlayer)
{
    return pPlayer != nullptr &&
           (pPlayer->iRole == PLAYER_ROLE_BATTER || pPlayer == Player_applayer[PLAYER_ROLE_BATTER]);
}

bool _IsSliding(const Player_tPlayer* pPlayer)
{
    const Char_tCharacter* pChar = pPlayer != nullptr ? pPlayer->pcharacter : nullptr;
    return pChar != nullptr &&
           (pChar->eMotion == Mot_motion_BR_SlideJog || pChar->eMotion == Mot_motion_BR_SlideStand);
}

// A missing voice is not busy, so AudioComment_pbpThrowTo carries on to its call and the request
// goes into the queue.
bool _VoiceBusy()
{
    const Aud_structVoice* pVoice = _CommentaryGuru.pVoice;
    return pVoice != nullptr && pVoice->eStatus != VOICE_STATUS_FREE;
}

// AudioComment_pbpThrowTo sets this flag when its call names the base and clears it when the
// general call is used. The later safe and force calls read it to choose between their own general
// bank and one by base.
bool _FlagSet()
{
    return _CommentaryGuru.ThrowGuru.bThrowBaseSpecific != 0;
}

void _Say(int iBank, AudioComment_enumCommentType eType)
{
    if (iBank != _kNoBank)
    {
        _playBank(iBank, eType, 0.0f);
    }
}

// The runner fact of base 1..3.
int _RunnerFact(int iBase)
{
    switch (iBase)
    {
    case GEvt_k1stBase: return _DecideBaseRunnerOnFirst();
    case GEvt_k2ndBase: return _DecideBaseRunnerOnSecond();
    case GEvt_k3rdBase: return _DecideBaseRunnerOnThird();
    default: return 0;
    }
}

// The runner's distance from base 1..4 (feet); outside, as far as can be.
float _RunnerDistance(const Player_tPlayer* pPlayer, int iBase)
{
    switch (iBase)
    {
    case GEvt_k1stBase: return pPlayer->fDistanceFromFirst;
    case GEvt_k2ndBase: return pPlayer->fDistanceFromSecond;
    case GEvt_k3rdBase: return pPlayer->fDistanceFromThird;
    case GEvt_kHomePlate: return pPlayer->fDistanceFromHome;
    default: return 10000.0f;
    }
}

// Records an out of the play; only three fit, a fourth is counted and not written.
void _RecordOut(int iType, int iBase, Player_tPlayer* pPlayer)
{
    AudioComment_LastPlayType& play = _CommentaryGuru.LastPlay;
    // The count goes on past 3 although the writing stops, and _ThirdOutOfPlay relies on that
    // count.
    if (play.iNumOutsLastPlay >= 0 && play.iNumOutsLastPlay < 3)
    {
        play.atOut[play.iNumOutsLastPlay] = {iType, iBase, pPlayer};
    }
    play.iNumOutsLastPlay += 1;
}

// The third out of one play is called by its base alone.
bool _ThirdOutOfPlay(int iBase)
{
    // _RecordOut must have run for this out first, so that the count includes it. The test is for
    // exactly 3, and a true result ends the caller's own call even if the base has no bank.
    if (_CommentaryGuru.LastPlay.iNumOutsLastPlay != 3)
    {
        return false;
    }
    _Say(_ByBase(iBase, {1285, 1286, 1287, 1288}), AudioComment_kBaseRunnerOut);
    return true;
}

// True from the last scheduled inning on, extra innings included, with a score difference below 0;
// 9 innings are assumed without settings. The number of outs is left to the caller.
bool _LastGameOut()
{
    const Game_tSettings* pSettings = Game_game.psettings;
    const int iLength = pSettings != nullptr ? pSettings->iGameLength : 9;
    return Game_game.iInning >= iLength && _GetScoreDelta() < 0;
}

// ---- Steals ----

// The colour after a close steal of third or second.
int _StealColourThird(const Player_tPlayer* pRunner)
{
    // The checks run from the rarest situation to the plainest and the first match wins: a tie
    // from the seventh inning on, then a lone runner with two out, then the runner's lead-off
    // station. In the eighth, tied with two out, the result is 8541.
    const int iDelta = _GetScoreDelta();
    const bool bLate = Game_game.iInning >= 7;
    const bool bTwoOut = Game_game.iOuts == 2;
    if (bLate && iDelta == 0)
    {
        // Two late banks: the risk weighs differently with two out.
        return bTwoOut ? 8541 : 8540;
    }
    if (bTwoOut && _DecideRunnersOnBase() == 1)
    {
        return 8528;
    }
    const int iStation =
        pRunner->pbaserunner != nullptr ? pRunner->pbaserunner->eLeadoffStation : -1;
    if (iStation == 3 || iStation == 4)
    {
        return 8520;
    }
    if (iStation == 1 || iStation == 2)
    {
        return 8519;
    }
    return iStation == 0 ? 8518 : _kNoBank;
}

// Follows the same order as for third base, but a score difference of -1 also counts as a tight
// late game: in the eighth, at -1 with one out, the result is 8538.
int _StealColourSecond(const Player_tPlayer* pRunner)
{
    const int iDelta = _GetScoreDelta();
    const bool bLate = Game_game.iInning >= 7;
    const bool bTwoOut = Game_game.iOuts == 2;
    if (bLate && (iDelta == 0 || iDelta == -1))
    {
        return iDelta == 0 ? (bTwoOut ? 8537 : 8536) : (bTwoOut ? 8539 : 8538);
    }
    if (bTwoOut && _DecideRunnersOnBase() == 1)
    {
        return 8527;
    }
    // A runner without base-running data gets station -1, which matches no range and leaves the
    // colour out.
    const int iStation =
        pRunner->pbaserunner != nullptr ? pRunner->pbaserunner->eLeadoffStation : -1;
    if (iStation == 3 || iStation == 4)
    {
        return 8517;
    }
    if (iStation == 1 || iStation == 2)
    {
        return 8516;
    }
    return iStation == 0 ? 8515 : _kNoBank;
}

void _pbpPickOffThrow(int iBase)
{
    AudioComment_PitchGuruType& pitch = _CommentaryGuru.PitchGuru;
    // One description per sequence: a throw during a steal or after an earlier pick-off stays
    // silent, as does one to a base without a runner. Home has no runner fact, so it ends here
    // too.
    if (pitch.eStealSeq != StealSequence_kNull || !_RunnerFact(iBase))
    {
        return;
    }
    // The delay sends this call to the queue even when the voice is free. _UpdateQueue discards it
    // if it has not started within 1.5 seconds of the request.
    _playBank(_ByBase(iBase, {2057, 2058, 2059, _kNoBank}), AudioComment_kBaseRunnerOnBase, 0.75f);
    pitch.eStealSeq = StealSequence_kPickOff;
    pitch.iBasePickOffTo = iBase;
    Aud_tCommentary.eBallThrownToBase = GEvt_tBase(iBase);
}

// The runner back safe on iBase after a pick-off throw, or the stealing runner in: 1 when it
// was called.
int _pbpPickOffResult(int iBase)
{
    __CommentaryGuru& g = _CommentaryGuru;
    AudioComment_PitchGuruType& pitch = g.PitchGuru;
    // iBasePickOffTo serves both stories: the base thrown to in a pick-off, or the base being
    // stolen. A runner arriving anywhere else is not part of either.
    if (iBase != pitch.iBasePickOffTo)
    {
        return 0;
    }
    if (pitch.eStealSeq == StealSequence_kPickOff)
    {
        _playBank(2068, AudioComment_kBaseRunnerOnBase, 0.0f);
        pitch.eStealSeq = StealSequence_kDone;
        return 1;
    }
    else if (pitch.eStealSeq == StealSequence_kStealAttempt)
    {
        // A throw during the steal sets bPlayedThisPlay in AudioComment_pbpThrowTo, so 0 here
        // means no such throw was noted and the single clip is used in place of the base's bank.
        if (g.ThrowGuru.bPlayedThisPlay == 0)
        {
            _playIndex(4419, AudioComment_kBaseRunnerOnBase, 0.0f);
        }
        else
        {
            const int iBank = _ByBase(iBase, {_kNoBank, 2256, 2257, 2258});
            if (iBank == _kNoBank)
            {
                // Returning 0 without touching the sequence lets Aud_CommentBaseRunnerFirst go on
                // to its ordinary safe calls.
                return 0;
            }
            _playBank(iBank, AudioComment_kBaseRunnerOnBase, 0.0f);
        }
        // Moving the sequence on makes a second arrival at the same base return 0, so the result
        // is said once.
        pitch.eStealSeq = StealSequence_kStealSuccessful;
        return 1;
    }
    return 0;
}

// ---- Safe calls ----

int _DecidePlayDistance(int iBase)
{
    const float fDistance = _DistToBallTarget(iBase);
    // Grades how far the ball is from the base: up to 40 feet is 0 (close), up to 80 is 1 (time to
    // spare), and beyond that 2. So 40 gives 0, 41 gives 1 and 81 gives 2.
    if (fDistance <= 40.0f)
    {
        return 0;
    }
    return fDistance <= 80.0f ? 1 : 2;
}

void _NoteBatterAtBase(const Player_tPlayer* pPlayer)
{
    if (_IsBatterRunner(pPlayer))
    {
        _CommentaryGuru.LastPlay.bCommentBatterAtBase = 1;
    }
}

void _BaseRunnerFirstClose(int iBase, Player_tPlayer*)
{
    if (iBase == GEvt_kHomePlate)
    {
        return;
    }
    // The state is 1 for a runner called safe; _BaseRunnerForcedOutPast sets it to 2 for a forced
    // out.
    Aud_tCommentary.iBaseRunnerState = 1;
    _Say(_FlagSet() ? 1384 : _ByBase(iBase, {1376, 1378, 1380, _kNoBank}),
         AudioComment_kBaseRunnerOnBase);
    Aud_UmpSafe();
}

void _BaseRunnerFirstSlide(int iBase, Player_tPlayer* pPlayer)
{
    if (iBase == GEvt_kHomePlate)
    {
        return;
    }
    Aud_tCommentary.iBaseRunnerState = 1;
    // With the base already named by the throw call, the slide call stands alone: this branch
    // returns before the umpire's call and the note about the batter.
    if (_FlagSet())
    {
        _Say(2009, AudioComment_kBaseRunnerOnBase);
        return;
    }
    _Say(_ByBase(iBase, {2005, 2006, 2007, _kNoBank}), AudioComment_kBaseRunnerOnBase);
    Aud_UmpSafe();
    // The slide notes the batter itself because its caller returns straight afterwards; the close
    // and plenty-of-time calls leave this to the end of Aud_CommentBaseRunnerFirst.
    _NoteBatterAtBase(pPlayer);
}

void _BaseRunnerFirstPlentyOfTime(int iBase, Player_tPlayer*)
{
    if (iBase == GEvt_kHomePlate)
    {
        return;
    }
    Aud_tCommentary.iBaseRunnerState = 1;
    _Say(_FlagSet() ? 2019 : _ByBase(iBase, {2010, 2011, 2017, _kNoBank}),
         AudioComment_kBaseRunnerOnBase);
}

// Safe after the throw went elsewhere (or no throw was called).
void _pbpBaseRunnerSafePast(int iBase, Player_tPlayer* pPlayer)
{
    if (!_IsBase(iBase) || iBase == GEvt_kHomePlate || _DistToBallTarget(iBase) > 200.0f)
    {
        return;
    }
    // Grade 2, a ball more than 80 feet from the base, matches no branch below, so such a runner
    // is in without a word and without a change of state.
    const int iDistance = _DecidePlayDistance(iBase);
    int iBank = _kNoBank;
    bool bUmpire = false;
    // Must come before the plain close call, which would also accept a sliding runner at grade 0.
    // In this function the flag works the other way round: set, it picks the banks by base.
    if (_IsSliding(pPlayer) && iDistance == 0)
    {
        iBank = _FlagSet() ? _ByBase(iBase, {2146, 2147, 2148, _kNoBank}) : 2150;
        bUmpire = true;
    }
    else if (iDistance == 1)
    {
        iBank = _FlagSet() ? _ByBase(iBase, {2159, 2160, 2161, _kNoBank}) : 2163;
    }
    else if (iDistance == 0)
    {
        iBank = _FlagSet() ? _ByBase(iBase, {2151, 2152, 2153, _kNoBank}) : 2155;
        bUmpire = true;
    }
    if (iBank == _kNoBank)
    {
        return;
    }
    Aud_tCommentary.iBaseRunnerState = 1;
    _Say(iBank, AudioComment_kBaseRunnerOnBase);
    if (bUmpire)
    {
        Aud_UmpSafe();
    }
    _NoteBatterAtBase(pPlayer);
}

void _pbpDoublePlaySafe(int iBase, Player_tPlayer*)
{
    // Speaks when one out of the double play has been made and the next runner is safe. The state
    // is left alone.
    if (_CommentaryGuru.BaseRunnerGuru.eDoublePlayState != DoublePlay_kStateOneOut)
    {
        return;
    }
    const int iBank = _ByBase(iBase, {1271, 1273, 1278, 1280});
    if (iBank == _kNoBank)
    {
        return;
    }
    _Say(iBank, AudioComment_kBaseRunnerOnBase);
    Aud_UmpSafe();
}

// ---- Outs ----

struct _tRelay
{
    // Scoring positions of the first thrower, the second thrower and the fielder left holding the
    // ball, then the bank. {6, 4, 3, 1306} is shortstop to second baseman to first baseman.
    int iFirst, iSecond, iHolder, iBank;
};
constexpr _tRelay _aRelays[] = {
    {1, 4, 3, 1298}, {1, 5, 4, 1307}, {1, 2, 5, 1315}, {3, 6, 3, 1300},
    {3, 2, 5, 1316}, {4, 6, 3, 1302}, {4, 5, 4, 1308}, {4, 2, 5, 1317},
    {4, 2, 3, 1321}, {5, 4, 3, 1304}, {5, 2, 5, 1318}, {5, 2, 3, 1322},
    {6, 4, 3, 1306}, {6, 5, 4, 1314}, {6, 2, 5, 1319}, {6, 2, 3, 1323},
};

int _RelayBank(int iFirst, int iSecond, int iHolder)
{
    for (const _tRelay& r : _aRelays)
    {
        if (r.iFirst == iFirst && r.iSecond == iSecond && r.iHolder == iHolder)
        {
            return r.iBank;
        }
    }
    // A relay that is not in the table gets no call of its own; the double play itself has already
    // been called by then.
    return _kNoBank;
}

// Moves the double play one step per out: nothing yet, one out, two out. The reference writes
// straight into the shared state, which _pbpDoublePlaySafe and the throw call also read.
void _pbpDoublePlayOut(int iBase, int bThrown)
{
    __CommentaryGuru& g = _CommentaryGuru;
    _tDoublePlay_eState& eState = g.BaseRunnerGuru.eDoublePlayState;
    if (eState == DoublePlay_kStateNull)
    {
        eState = DoublePlay_kStateOneOut;
        _Say(iBase == GEvt_k2ndBase && bThrown ? 10347 : 1267, AudioComment_kBaseRunnerOut);
    }
    else if (eState == DoublePlay_kStateOneOut)
    {
        eState = DoublePlay_kStateTwoOut;
        _Say(1282, AudioComment_kBaseRunnerOut);
    }
    AudioComment_ThrowGuruType& t = g.ThrowGuru;
    // The two recorded throws give the first two positions, and the fielder now holding the ball
    // is written as the third without counting as a throw. Throws by 6 and 4 with the first
    // baseman holding give 6-4-3, bank 1306. The call waits in the queue if the one above has
    // taken the voice.
    if (eState == DoublePlay_kStateTwoOut && t.iNumThrows == 2)
    {
        t.aLastThreeThrows[2] = _Position(Ball_ballGame.pplayer);
        _Say(_RelayBank(t.aLastThreeThrows[0], t.aLastThreeThrows[1], t.aLastThreeThrows[2]),
             AudioComment_kBaseRunnerOut);
    }
}

// The force call used without a present infield throw. fDist is the runner's distance from the
// base: 45 feet or more gives 2180, and 16 up to 45 names the base, so 20 feet at third gives
// 2177. The flag overrides the distance.
void _BaseRunnerForcedOutPast(int iBase, int, Player_tPlayer*, float fDist)
{
    Aud_tCommentary.iBaseRunnerState = 2;
    int iBank = _kNoBank;
    if (_FlagSet())
    {
        iBank = 2032;
    }
    else if (fDist >= 45.0f)
    {
        iBank = 2180;
    }
    else if (fDist >= 16.0f)
    {
        iBank = _ByBase(iBase, {2175, 2176, 2177, 2178});
    }
    else
    {
        iBank = 2174;
    }
    _Say(iBank, AudioComment_kBaseRunnerOut);
}

// The infield-gather force out: the game's last out gets its own call.
int _InfieldGatherForce(int iBase)
{
    const __CommentaryGuru& g = _CommentaryGuru;
    const int iOuts = Game_game.iOuts;
    if (iBase == GEvt_k2ndBase)
    {
        return _LastGameOut() && iOuts == 3 ? 9299 : 2381;
    }
    if (iBase != GEvt_k1stBase)
    {
        return _kNoBank;
    }
    if (g.bFieldingError)
    {
        // After a fielding error the call depends on whether the player who erred also made the
        // first throw of the play.
        return g.pPlayerInError != nullptr && g.pPlayerInError == g.ThrowGuru.pFirstThrowPlayer
                   ? 9617
                   : 9618;
    }
    // The count is read as already including this out, so 3 is the one that ends the half-inning.
    switch (iOuts)
    {
    case 3: return _LastGameOut() ? 9298 : 2378;
    case 2: return 2372;
    case 1: return 2370;
    default: return _kNoBank;
    }
}

int _ForceByDistance(int iBase, const Player_tPlayer* pRunner)
{
    // A slide decides the call before distance is looked at. Otherwise the runner's distance does:
    // at 30 feet from second the bank is 2026, or 2032 with the flag set.
    if (_IsSliding(pRunner))
    {
        return _FlagSet() ? 1425 : _ByBase(iBase, {1414, 1416, 1418, 1420});
    }
    const float fDistance = _RunnerDistance(pRunner, iBase);
    if (fDistance < 8.0f)
    {
        return _FlagSet() ? 2024 : _ByBase(iBase, {2020, 2021, 2022, 2023});
    }
    if (fDistance < 45.0f)
    {
        return _FlagSet() ? 2032 : _ByBase(iBase, {2025, 2026, 2030, 2031});
    }
    return _FlagSet() ? 2037 : _ByBase(iBase, {2033, 2034, 2035, 2036});
}

}  // namespace

// ---- Queries ----

int AudioComment_GetBallThrow()
{
    return _CommentaryGuru.ThrowGuru.iNumThrows > 0 ? 1 : 0;
}

int AudioComment_GetInSteal()
{
    // Stays 1 after the steal or pick-off has had its result, because the finished states are not
    // the null state either.
    return _CommentaryGuru.PitchGuru.eStealSeq != StealSequence_kNull ? 1 : 0;
}

// Goes by the role the player holds now, where the relay and position calls use iPosition.
int _DecidePlayerOutFielder(Player_tPlayer* pPlayer)
{
    return pPlayer != nullptr && (pPlayer->iRole == PLAYER_ROLE_LEFTFIELD ||
                                  pPlayer->iRole == PLAYER_ROLE_CENTERFIELD ||
                                  pPlayer->iRole == PLAYER_ROLE_RIGHTFIELD)
               ? 1
               : 0;
}

int Aud_IsPotentalDoublePlay(Aud_enumCommenatrySituation iSituation, int iParam1)
{
    if (Game_game.iOuts >= 3)
    {
        return 0;
    }
    if (iSituation == _kCaughtOut)
    {
        // For a caught ball, a runner must be on base and either be moving or the location must
        // lie in 1 to 37 or 66 to 75. Location 40 with the runners holding gives 0.
        const bool bLocation = (iParam1 >= 1 && iParam1 <= 37) || (iParam1 >= 66 && iParam1 <= 75);
        return _DecideRunnersOnBase() > 0 && (BaseRunner_BaseRunnersAdvancing(0) != 0 || bLocation)
                   ? 1
                   : 0;
    }
    if (iSituation == _kForceOut)
    {
        // For a force, the ball must be nearest to a base other than first, with runners on and at
        // least one of them off his base.
        return Aud_NearBase(&Ball_ballGame.vectorPosition, nullptr) != GEvt_k1stBase &&
                       BaseRunner_RunnersOnBase() != 0 &&
                       BaseRunner_BaseRunnersNotTouchingBase() != 0
                   ? 1
                   : 0;
    }
    return 0;
}

// ---- Steals, throws and tags ----

void AudioComment_pbpStealAttemptStart(Player_tPlayer* a_pPlayer, int iBase)
{
    // With two out and a full count the runners go with the pitch, so their break is not announced
    // as a steal.
    if (a_pPlayer == nullptr ||
        (Game_game.iOuts == 2 && Game_game.iBalls == 3 && Game_game.iStrikes == 2))
    {
        return;
    }
    // A runner from first going on to third or home (a hit-and-run) steals second; from second
    // going home he steals third. With the base ahead taken too, the lead runner's steal counts.
    if (a_pPlayer == Player_applayer[PLAYER_ROLE_RUNNERONFIRST] &&
        (iBase == GEvt_k3rdBase || iBase == GEvt_kHomePlate))
    {
        iBase = GEvt_k2ndBase;
    }
    else if (a_pPlayer == Player_applayer[PLAYER_ROLE_RUNNERONSECOND] && iBase == GEvt_kHomePlate)
    {
        iBase = GEvt_k3rdBase;
    }
    if (iBase == GEvt_k2ndBase && _DecideBaseRunnerOnSecond())
    {
        iBase = GEvt_k3rdBase;
    }
    // A separate test and not an else, so that the move can carry on: a break for second with
    // second and third taken becomes third above and then home here, bank 1217.
    if (iBase == GEvt_k3rdBase && _DecideBaseRunnerOnThird())
    {
        iBase = GEvt_kHomePlate;
    }
    AudioComment_PitchGuruType& pitch = _CommentaryGuru.PitchGuru;
    // First base has no bank, so a break towards it ends below before the sequence is touched.
    const int iBank = _ByBase(iBase, {_kNoBank, 1210, 1215, 1217});
    if (pitch.eStealSeq != StealSequence_kNull || iBank == _kNoBank)
    {
        return;
    }
    // Remembered so that the safe result can be matched to this base by _pbpPickOffResult and by
    // the steal's own safe call.
    pitch.iBasePickOffTo = iBase;
    pitch.eStealSeq = StealSequence_kStealAttempt;
    _playBank(iBank, AudioComment_kStealAttempt, 0.0f);
}

// Says how the steal came out and adds a colour comment. The sequence state is only read here;
// _pbpPickOffResult or a tag out moves it on.
void AudioComment_pbpStealAttemptBaseRunnerSafe(int iBase, Player_tPlayer* pPlayer)
{
    const __CommentaryGuru& g = _CommentaryGuru;
    const AudioComment_ThrowGuruType& t = g.ThrowGuru;
    if (pPlayer == nullptr || g.PitchGuru.eStealSeq != StealSequence_kStealAttempt ||
        iBase != g.PitchGuru.iBasePickOffTo)
    {
        return;
    }
    // Both tests are needed: the target alone does not show that a throw was made in this play.
    const bool bThrownHere = t.iNumThrows > 0 && t.iLastBaseTarget == iBase;
    int iColour = _kNoBank;
    if (t.iLastBaseTarget != iBase)
    {
        // The catcher or pitcher threw elsewhere: he never had a chance.
        const int iThrower = _Position(t.pLastThrowPlayer);
        iColour = iThrower == 2 ? 8524 : iThrower == 1 ? 8523 : _kNoBank;
    }
    if (!bThrownHere)
    {
        if (iBase == GEvt_kHomePlate && g.PitchGuru.bPitched)
        {
            _playBank(2258, AudioComment_kStealAttempt, 0.0f);
        }
        else
        {
            _playIndex(4419, AudioComment_kStealAttempt, 0.0f);
        }
    }
    else if (_DistToBallTarget(iBase) > _kStealCloseFeet)
    {
        _playBank(2251, AudioComment_kStealAttempt, 0.0f);
        // The throw came to this base but the ball is still over 45 feet away. A steal of third
        // with the ball at 60 feet gets 2251 and then colour 8522; home has no colour here.
        iColour = iBase == GEvt_k3rdBase ? 8522 : iBase == GEvt_k2ndBase ? 8521 : iColour;
    }
    else
    {
        switch (iBase)
        {
        case GEvt_kHomePlate:
            _playBank(2258, AudioComment_kStealAttempt, 0.0f);
            iColour = 8526;
            break;
        case GEvt_k3rdBase:
            _playBank(2257, AudioComment_kStealAttempt, 0.0f);
            iColour = _StealColourThird(pPlayer);
            break;
        case GEvt_k2ndBase:
            _playBank(2256, AudioComment_kStealAttempt, 0.0f);
            iColour = _StealColourSecond(pPlayer);
            break;
        default: break;
        }
    }
    // Asked for after the result call, so it waits in the queue while that call holds the voice.
    _Say(iColour, AudioComment_kStealAttempt);
}

void AudioComment_pbpThrowTo(int iBase, int iAnimation)
{
    __CommentaryGuru& g = _CommentaryGuru;
    AudioComment_ThrowGuruType& t = g.ThrowGuru;
    if (Game_game.iOuts >= 3)
    {
        return;
    }
    Player_tPlayer* pHolder = Ball_ballGame.pplayer;
    // Each throw is noted before it is decided whether to speak, because the relay, tag and force
    // calls read this record even for a throw that was passed over in silence. In spite of its
    // name the array takes up to 20 throws.
    if (t.iNumThrows >= 0 && t.iNumThrows < _kMaxThrows)
    {
        t.aLastThreeThrows[t.iNumThrows] = _Position(pHolder);
        t.aLastThreeThrowAnimations[t.iNumThrows] = iAnimation;
        t.iNumThrows += 1;
    }
    t.iFrameOfLastThrow = Game_game.iGameFrame;
    t.pLastThrowPlayer = pHolder;
    // Set once and then kept, so the tag-out and error calls can ask who began the play.
    if (t.pFirstThrowPlayer == nullptr)
    {
        t.pFirstThrowPlayer = pHolder;
    }
    t.iLastBaseTarget = iBase;
    // A new throw wipes the marks of the one before, which would otherwise silence or change the
    // runner's safe call.
    g.bThrowingError = 0;
    t.bLastThrowOutFielder = 0;
    if (_IsBase(iBase) && BaseRunner_BaseRunnerAdvancingTowardsBase(iBase) != 0)
    {
        Aud_tCommentary.eBallThrownToBase = GEvt_tBase(iBase);
    }
    if (g.HitGuru.bBaseHit || pHolder == nullptr)
    {
        return;
    }
    // A throw by the pitcher in the set state is a pick-off and has its own call, so it must leave
    // before the general throw calls.
    if (Game_game.iState == GAME_STATE_SET && pHolder == Player_applayer[PLAYER_ROLE_PITCHER])
    {
        _pbpPickOffThrow(iBase);
        return;
    }
    // The count already includes this throw, so from the third recorded throw on the general call
    // is left out.
    if (BaseRunner_BaseRunnersAreStable() != 0 || t.bPlayedThisPlay || t.iNumThrows >= 3)
    {
        return;
    }
    if (g.PitchGuru.eStealSeq == StealSequence_kStealAttempt)
    {
        // The steal's own result call follows.
        t.bPlayedThisPlay = 1;
        return;
    }
    if (g.BaseRunnerGuru.eDoublePlayState != DoublePlay_kStateNull)
    {
        return;
    }
    if (_DecidePlayerOutFielder(pHolder))
    {
        // No throw call for an outfielder. The mark makes Aud_CommentBaseRunnerFirst wait out the
        // first frames of the throw and then use the calls for a runner already past it.
        t.bLastThrowOutFielder = 1;
        return;
    }
    const Player_tPlayer* pBatter = Player_applayer[PLAYER_ROLE_BATTER];
    const bool bBatterOut =
        pBatter != nullptr && pBatter->pbaserunner != nullptr && pBatter->pbaserunner->boolOut;
    if ((BaseRunner_BaseRunnersAdvancing(0) == 0 && bBatterOut) ||
        g.eCurrentSequence == CommentarySequence_kInfieldGather)
    {
        return;
    }
    g.eCurrentSequence = CommentarySequence_kThrow;
    if (_VoiceBusy())
    {
        // Too late to call this one; the next call takes the other kind.
        t.bPresent = 0;
        t.bThrowBaseSpecific = t.bThrowBaseSpecific ? 0 : 1;
        return;
    }
    // The two kinds alternate: with the flag clear, a throw to second says 1355 and sets it, and
    // the next call says 1361 and clears it.
    if (t.bThrowBaseSpecific)
    {
        t.bThrowBaseSpecific = 0;
        _Say(1361, AudioComment_kBaseRunnerOnBase);
    }
    else
    {
        t.bThrowBaseSpecific = 1;
        _Say(_ByBase(iBase, {1353, 1355, 1357, 1359}), AudioComment_kBaseRunnerOnBase);
    }
    t.bPlayedThisPlay = 1;
}

void AudioComment_pbpTagOut(Player_tPlayer* a_pPlayer)
{
    __CommentaryGuru& g = _CommentaryGuru;
    Player_tPlayer* pHolder = Ball_ballGame.pplayer;
    // Starts far away, so that without a ball holder the tag does not count as near a base.
    float fDistance = 10000.0f;
    const int iBase = pHolder != nullptr && pHolder->pcharacter != nullptr
                          ? Aud_NearBase(&pHolder->pcharacter->vectorPosition, &fDistance)
                          : 0;
    // Recorded ahead of the tests below, so that an out without a player or a base still counts
    // towards the third out of the play.
    _RecordOut(2, iBase, a_pPlayer);
    if (a_pPlayer == nullptr || !_IsBase(iBase) || _ThirdOutOfPlay(iBase))
    {
        return;
    }
    const bool bNear = fDistance <= _kTagNearFeet;
    AudioComment_PitchGuruType& pitch = g.PitchGuru;
    int iBank = _kNoBank;
    int iClip = -1;
    if (pitch.eStealSeq == StealSequence_kStealAttempt)
    {
        if (!bNear)
        {
            iClip = 4407;
        }
        else if (iBase == GEvt_kHomePlate)
        {
            iClip = Game_game.iOuts == 3 ? 4413 : 4414;
        }
        else if (iBase == GEvt_k3rdBase)
        {
            // Caught by the catcher's one throw to the third baseman.
            const AudioComment_ThrowGuruType& t = g.ThrowGuru;
            iClip =
                _Position(t.pFirstThrowPlayer) == 2 && t.iNumThrows == 1 && _Position(pHolder) == 5
                    ? 4411
                    : 4412;
        }
        else if (iBase == GEvt_k2ndBase)
        {
            iBank = 2248;
        }
        // The attempt ends here whichever call was chosen, even if it was none, so a later arrival
        // cannot be called as a successful steal.
        pitch.eStealSeq = StealSequence_kStealUnsuccessful;
    }
    else if (pitch.eStealSeq == StealSequence_kPickOff)
    {
        iBank = 2063;
    }
    // Ordinary tags arrive here, as does a caught stealing near first, which has no line of its
    // own above.
    if (iBank == _kNoBank && iClip < 0)
    {
        iBank = bNear ? _ByBase(iBase, {1427, 1429, 1431, 1433}) : 1435;
    }
    if (iBank != _kNoBank)
    {
        _Say(iBank, AudioComment_kBaseRunnerOut);
    }
    else
    {
        _playIndex(iClip, AudioComment_kBaseRunnerOut, 0.0f);
    }
}

// ---- Safe calls ----

void Aud_CommentBaseRunnerFirst(int iBase, Player_tPlayer* pPlayer)
{
    __CommentaryGuru& g = _CommentaryGuru;
    const AudioComment_ThrowGuruType& t = g.ThrowGuru;
    // Leaves out runners with nothing to call: one already out, the batter reaching first on a
    // hit, and arrivals on a ground-rule double or a throwing error.
    if (pPlayer == nullptr || g.HitGuru.bGroundRuleDouble ||
        (pPlayer->pbaserunner != nullptr && pPlayer->pbaserunner->boolOut) ||
        (iBase == GEvt_k1stBase && _IsBatterRunner(pPlayer) && g.HitGuru.bBaseHit) ||
        g.bThrowingError)
    {
        return;
    }
    // With the throw at frame 1000, a runner arriving at 1020 gets no call, while one at 1030 goes
    // on to the tests below.
    if (t.bLastThrowOutFielder &&
        Game_game.iGameFrame - t.iFrameOfLastThrow < _kOutfielderThrowFrames)
    {
        return;
    }
    // The pick-off or steal result is this runner's safe call; a second one would repeat it.
    if (g.PitchGuru.eStealSeq != StealSequence_kNull && _pbpPickOffResult(iBase))
    {
        Aud_tCommentary.iBaseRunnerState = 1;
        return;
    }
    const Char_tCharacter* pChar = pPlayer->pcharacter;
    // A runner going back to first or standing on his base has not just arrived, so he gets no
    // safe call.
    if (pChar != nullptr && (pChar->eMotion == Mot_motion_BR_ReturnToFirst ||
                             pChar->eMotion == Mot_motion_BR_StandLoop))
    {
        return;
    }
    if (g.BaseRunnerGuru.eDoublePlayState != DoublePlay_kStateNull &&
        BaseRunner_BaseRunnersAdvancing(0) == 0)
    {
        _pbpDoublePlaySafe(iBase, pPlayer);
        return;
    }
    // With no throw call current, or an outfielder's throw, the play is described as already past.
    if (t.bPresent == 0 || t.bLastThrowOutFielder)
    {
        _pbpBaseRunnerSafePast(iBase, pPlayer);
        return;
    }
    if (_IsSliding(pPlayer))
    {
        _BaseRunnerFirstSlide(iBase, pPlayer);
        return;
    }
    if (g.bFieldingError)
    {
        const bool bToFirst = t.iLastBaseTarget == GEvt_k1stBase;
        const int iRuns = g.LastPlay.iRuns;
        // Kept for two or more runs in with runners still on base. With one run in and the throw
        // to second the bank is 9624, and with the bases empty the runs do not matter.
        int iBank = 9625;
        if (_DecideRunnersOnBase() == 0)
        {
            iBank = bToFirst ? 9619 : 9620;
        }
        else if (iRuns == 0)
        {
            iBank = bToFirst ? 9621 : 9622;
        }
        else if (iRuns == 1)
        {
            iBank = bToFirst ? 9623 : 9624;
        }
        _Say(iBank, AudioComment_kBaseRunnerOnBase);
        return;
    }
    switch (_DecidePlayDistance(iBase))
    {
    // The ball is too far away for a close play, so the runner is marked safe in silence and the
    // batter is not noted.
    case 2: Aud_tCommentary.iBaseRunnerState = 1; return;
    case 1: _BaseRunnerFirstPlentyOfTime(iBase, pPlayer); break;
    default: _BaseRunnerFirstClose(iBase, pPlayer); break;
    }
    _NoteBatterAtBase(pPlayer);
}

// ---- Force outs ----

void Aud_CommentForceOutNoThrow(Player_tPlayer* a_pPlayer, int iBase)
{
    // Counted first, because _ThirdOutOfPlay looks for a total of exactly 3.
    _RecordOut(1, iBase, a_pPlayer);
    Player_tPlayer* pHolder = Ball_ballGame.pplayer;
    if (a_pPlayer == nullptr || pHolder == nullptr || _ThirdOutOfPlay(iBase))
    {
        return;
    }
    int iBank = _kNoBank;
    // Chosen by who holds the ball: 3 is the first baseman, 4 and 6 the second baseman and
    // shortstop, 5 the third baseman and 1 the pitcher. Other fielders get no call.
    switch (pHolder->iPosition)
    {
    case 3: iBank = iBase == GEvt_k1stBase ? 2186 : _kNoBank; break;
    case 4:
    case 6:
        if (iBase == GEvt_k2ndBase && Aud_IsPotentalDoublePlay(_kForceOut, 0))
        {
            // "Short to second" with the fielder's name in front.
            _playBankIndexStiched(2193, _getPlayerName(pHolder), AudioComment_kBaseRunnerOut, 0.0f);
            return;
        }
        iBank = _ByBase(iBase, {2190, 2188, 2192, _kNoBank});
        break;
    case 5: iBank = iBase == GEvt_k3rdBase ? 2196 : _kNoBank; break;
    case 1: iBank = _ByBase(iBase, {2198, 2200, _kNoBank, _kNoBank}); break;
    default: break;
    }
    _Say(iBank, AudioComment_kBaseRunnerOut);
}

void Aud_CommentForceOut(int iBase, int bThrown, Player_tPlayer* a_pPlayer)
{
    __CommentaryGuru& g = _CommentaryGuru;
    _RecordOut(1, iBase, a_pPlayer);
    if (a_pPlayer == nullptr || _ThirdOutOfPlay(iBase))
    {
        return;
    }
    // Once a double play is possible or under way, its own calls replace the ordinary force call.
    if (Aud_IsPotentalDoublePlay(_kForceOut, 0) ||
        g.BaseRunnerGuru.eDoublePlayState != DoublePlay_kStateNull)
    {
        _pbpDoublePlayOut(iBase, bThrown);
        return;
    }
    int iBank = _kNoBank;
    if (g.eCurrentSequence == CommentarySequence_kInfieldGather)
    {
        iBank = _InfieldGatherForce(iBase);
    }
    // Also reached when the infield-gather choice found nothing, as at third or home, so that out
    // still gets a call.
    if (iBank == _kNoBank)
    {
        Player_tPlayer* pThrower = g.ThrowGuru.pLastThrowPlayer;
        const bool bInfieldThrow = pThrower != nullptr && !_DecidePlayerOutFielder(pThrower);
        // The close calls by distance need a current throw call and an infielder as thrower;
        // otherwise the out is described as already made.
        if (!(g.ThrowGuru.bPresent && bInfieldThrow))
        {
            _BaseRunnerForcedOutPast(iBase, bThrown, a_pPlayer, _RunnerDistance(a_pPlayer, iBase));
            return;
        }
        iBank = _ForceByDistance(iBase, a_pPlayer);
    }
    _Say(iBank, AudioComment_kBaseRunnerOut);
}
