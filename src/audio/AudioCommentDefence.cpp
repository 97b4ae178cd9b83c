// The defence's calls: a batter dodging an inside pitch or hit by one, fielding and throwing
// errors and passed balls, a fly or line caught (the catch motion, a foul by the stands, the
// third out, or where it came down), an infielder gathering a grounder with no double play on,
// and the colour voice's remark on a defensive highlight as its replay starts.

#include "src/anim/Char.h"
#include "src/anim/MotionEnums.h"
#include "src/audio/Aud.h"
#include "src/audio/AudioCommentGuru.h"
#include "src/audio/AudioEvent.h"
#include "src/audio/AudioEventSounds.h"
#include "src/game/Ball.h"
#include "src/game/BaseRunner.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/stats/StatsAttributes.h"
#include "src/stats/StatsDB.h"

namespace
{

// Zero stands for "say nothing": the bank pickers return it when no call fits, and _BankAfterName
// and _Remark stop on it before anything is played.
constexpr int _kNoBank = 0;
constexpr AudioComment_enumCommentType _kCatchType = AudioComment_kCaughtOutComment;

// Replay kinds that reach the defensive colour.
enum _tReplayKind : int
{
    _kReplayClosePlayAt1st = 2,
    _kReplayClosePlayAt2nd = 3,
    _kReplayClosePlayAt3rd = 4,
    _kReplayDivingCatch = 7,
    _kReplaySpectacularThrowTo2nd = 9,
    _kReplaySpectacularThrowTo3rd = 10,
    _kReplaySpectacularThrowToHome = 11,
    _kReplayJumpAtWall = 16,
    _kReplayJumpCatch = 17,
    _kReplayOffLineCatch = 20,
};

// The close play at first with no throw: one of these, drawn evenly.
constexpr int iNoThrowClosePlayFirst[] = {11810, 11811, 11813, 11818, 11819};

// Banks from here up (and these three below) are said without a name.
constexpr int _kFirstBankAlone = 9004;

// Without settings the game counts as nine innings, so the last-inning tests still have a length
// to compare with.
int _GameLength()
{
    const Game_tSettings* pSettings = Game_game.psettings;
    return pSettings != nullptr ? pSettings->iGameLength : 9;
}

// The defensive role 0..8 of a player, or -1.
int _Role(const Player_tPlayer* pPlayer)
{
    // Null players and roles outside the fielding range, such as a runner's, both give -1, which
    // fails the infield and outfield tests and the plain iRole >= 0 test alike.
    if (pPlayer == nullptr || pPlayer->iRole < PLAYER_ROLE_PITCHER ||
        pPlayer->iRole > PLAYER_ROLE_RIGHTFIELD)
    {
        return -1;
    }
    return pPlayer->iRole;
}

bool _IsOutfieldRole(int iRole)
{
    return iRole >= PLAYER_ROLE_LEFTFIELD && iRole <= PLAYER_ROLE_RIGHTFIELD;
}

bool _IsInfieldRole(int iRole)
{
    return iRole >= PLAYER_ROLE_FIRSTBASE && iRole <= PLAYER_ROLE_SHORTSTOP;
}

// The range is tested before the table is indexed, since callers pass the number they were given
// unchecked. The slot itself may also be null, so one null test by the caller covers both cases.
Player_tPlayer* _Fielder(int iRole)
{
    return iRole >= PLAYER_ROLE_PITCHER && iRole <= PLAYER_ROLE_RIGHTFIELD ? Player_applayer[iRole]
                                                                           : nullptr;
}

// A bank after the player's name; nothing without a name. True when asked for.
bool _BankAfterName(int iBank, Player_tPlayer* pPlayer)
{
    const int iName = _getPlayerName(pPlayer);
    // Both conditions are settled before anything is played, so false means silence and the caller
    // can still try another call.
    if (iBank == _kNoBank || iName < 0)
    {
        return false;
    }
    _playBankIndexStiched(iBank, iName, _kCatchType, 0.0f);
    return true;
}

// The counterpart of _BankAfterName for a single clip index; it keeps the same promise that false
// means nothing was played.
bool _ClipAfterName(int iClip, Player_tPlayer* pPlayer)
{
    const int iName = _getPlayerName(pPlayer);
    if (iName < 0)
    {
        return false;
    }
    _playIndexIndexStiched(iClip, iName, _kCatchType, 0.0f);
    return true;
}

// ---- Caught outs ----

bool _MotionIn(int a_iPlayer, std::initializer_list<Motion_eMotion> motions)
{
    // A fielder without a character has no motion to compare, so every motion test answers no for
    // him and the caller moves on to its other calls.
    const Player_tPlayer* pPlayer = _Fielder(a_iPlayer);
    if (pPlayer == nullptr || pPlayer->pcharacter == nullptr)
    {
        return false;
    }
    for (const Motion_eMotion eMotion : motions)
    {
        if (pPlayer->pcharacter->eMotion == eMotion)
        {
            return true;
        }
    }
    return false;
}

bool _DecidePlayerIsDiving(int a_iPlayer)
{
    return _MotionIn(a_iPlayer, {Mot_motion_F_BackHandDive, Mot_motion_F_Dive,
                                 Mot_motion_F_ForeHandDive, Mot_motion_F_WOBallDive});
}

bool _DecidePlayerIsJumping(int a_iPlayer)
{
    return _MotionIn(a_iPlayer, {Mot_motion_F_Jump, Mot_motion_F_JumpToWBall,
                                 Mot_motion_F_RunToJump, Mot_motion_F_WOBallToJump});
}

bool _DecidePlayerIsSlideCatching(int a_iPlayer)
{
    return _MotionIn(a_iPlayer, {Mot_motion_F_SlideToThrowGather, Mot_motion_F_SlideToWBall});
}

// Flips the shared catch state: generic becomes not generic, and anything else becomes generic.
// AudioComment_pbpCaughtOut runs it once for each fair catch with a valid fielder, so the location
// call is open only on every second such catch.
void AudioComment_StartCaughtOutSequence()
{
    _tCatchingSequenceEnum& eSeq = _CommentaryGuru.eCurrentCatchSequence;
    eSeq = eSeq == CatchingSeq_kGeneric ? CatchingSeq_kNotGeneric : CatchingSeq_kGeneric;
}

// The catch itself when the fielder dove, leapt, slid or took it over his shoulder.
bool _pbpAnimationCaughtOut(int a_iPlayer)
{
    __CommentaryGuru& g = _CommentaryGuru;
    int iBank = _kNoBank;
    // Kept in a variable because the answer is needed twice: to pick the bank here, and to decide
    // below whether the dive flag is set.
    const bool bDiving = _DecidePlayerIsDiving(a_iPlayer);
    if (bDiving)
    {
        iBank = 1106;
    }
    else if (_DecidePlayerIsJumping(a_iPlayer))
    {
        iBank = 1110;
    }
    else if (_DecidePlayerIsSlideCatching(a_iPlayer))
    {
        iBank = 1108;
    }
    else if (_MotionIn(a_iPlayer, {Mot_motion_F_OverTheShoulderCatch}))
    {
        iBank = 1112;
    }
    // The validity test must come before _BankAfterName, because that call plays the line. Any
    // failure returns with both catch flags untouched, and the caller goes on to the other calls.
    if (iBank == _kNoBank || _colorBankValid(iBank, _kCatchType) < 0 ||
        !_BankAfterName(iBank, _Fielder(a_iPlayer)))
    {
        return false;
    }
    // Only a true dive sets this flag, while bDivingCatch is set for a leap, slide or
    // over-the-shoulder catch as well. AudioComment_colorDiving reads the narrower flag to choose
    // between remarks about a dive and its general clips.
    if (bDiving)
    {
        g.bReallyDoveAndNotJustOverTheShoulder = 1;
    }
    g.bDivingCatch = 1;
    return true;
}

// A foul caught by the stands (by where it came down), or the inning's or game's last out.
bool _pbpCaughtFoul(int iPlayer)
{
    Player_tPlayer* pFielder = _Fielder(iPlayer);
    const int iOuts = Game_game.iOuts;
    // From the third out on, where the ball came down no longer matters. In a nine-inning game
    // bank 9306 needs inning 9 or later and a negative score delta; otherwise the line is 1774.
    if (iOuts >= 3)
    {
        const bool bGameOver = Game_game.iInning >= _GameLength() && _GetScoreDelta() < 0;
        return _BankAfterName(bGameOver ? 9306 : 1774, pFielder);
    }
    // With no out counted there is nothing to call, so below this point iOuts is 1 or 2.
    if (iOuts < 1)
    {
        return false;
    }
    // The out count supplies the default and a listed foul location replaces it. With two outs,
    // GEvt_FP_3F gives 1168, while an unlisted location keeps 1773. That default lets
    // AudioComment_pbpCaughtOut use this function as the last resort for fair catches too.
    int iBank = iOuts == 1 ? 1772 : 1773;
    switch (int(_CommentaryGuru.HitGuru.iLastLandLocation))
    {
    case GEvt_FP_2F: iBank = 1179; break;
    case GEvt_FP_9LDF: iBank = 1177; break;
    case GEvt_FP_3DF:
    case GEvt_FP_9LSF:
    case GEvt_FP_9LF: iBank = 1175; break;
    case GEvt_FP_23F:
    case GEvt_FP_3F: iBank = 1168; break;
    case GEvt_FP_7LDF: iBank = 1166; break;
    case GEvt_FP_5DF:
    case GEvt_FP_7LSF:
    case GEvt_FP_7LF: iBank = 1164; break;
    case GEvt_FP_25F:
    case GEvt_FP_5F: iBank = 1162; break;
    default: break;
    }
    return _BankAfterName(iBank, pFielder);
}

// Fly balls and pop flies by where they were caught.
int _FlyLocationBank(int iLocation)
{
    // Codes from GEvt_FP_2F upward share one bank and are taken out before the table, which
    // therefore has no entries for them.
    if (iLocation >= GEvt_FP_2F)
    {
        return 1181;
    }
    // Neighbouring locations share a bank: 30, 31, 38 and 39 all give 1114. A code without an
    // entry gives _kNoBank, so _BankAfterName answers false and the catch falls through to the
    // out-count line.
    switch (iLocation)
    {
    case 0:
    case 1:
    case 6:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 17:
    case 19:
    case 20:
    case 21:
    case 25:
    case 26: return 1181;
    case 2:
    case 3:
    case 4:
    case 5:
    case 7:
    case 8:
    case 9: return 1156;
    case 16:
    case 24: return 1152;
    case 18:
    case 27: return 1154;
    case 22:
    case 23:
    case 28:
    case 29: return 1150;
    case 30:
    case 31:
    case 38:
    case 39: return 1114;
    case 32:
    case 40:
    case 46: return 1116;
    case 33:
    case 34:
    case 41:
    case 42: return 1118;
    case 35:
    case 43: return 1120;
    case 36:
    case 37:
    case 44:
    case 45: return 1122;
    case 47: return 1127;
    case 48:
    case 56: return 1129;
    case 49:
    case 50:
    case 57:
    case 58: return 1131;
    case 51:
    case 59: return 1133;
    case 52:
    case 53: return 1135;
    case 54:
    case 55: return 1137;
    case 60:
    case 61: return 1145;
    case 62: return 1139;
    case 63:
    case 64: return 1141;
    case 65: return 1143;
    default: return _kNoBank;
    }
}

// The two clips said in turn for a liner caught anywhere the table has no call of its own.
int _NextGenericLinerClip()
{
    // The turn is kept between calls, so successive calls give 1907, 1910, 1907 and so on. It
    // advances when the clip is picked, even if the line is then dropped for want of a name.
    static int s_iTurn = 0;
    const int iClip = s_iTurn == 0 ? 1907 : 1910;
    s_iTurn ^= 1;
    return iClip;
}

// A liner: a clip, or one of the deep banks; bBank tells which.
int _LinerLocationCall(int iLocation, bool* pbBank)
{
    *pbBank = false;
    // Drawn before the switch, so each liner call uses one random number whether or not its
    // location has two variants. Only 46, 47 and the 49, 50, 57, 58 group look at the result.
    const bool bHigh = _AudioRand() > 536870911;
    switch (iLocation)
    {
    case 16:
    case 24: return 1866;
    case 22:
    case 23: return 1863;
    case 32:
    case 40: return 1814;
    case 33:
    case 34:
    case 41:
    case 42: return 1817;
    case 35:
    case 43: return 1820;
    case 36:
    case 37:
    case 44:
    case 45: return 1823;
    case 46:
    case 47: return bHigh ? 1830 : 1829;
    case 49:
    case 50:
    case 57:
    case 58: return bHigh ? 1836 : 1835;
    case 52:
    case 53: return 1841;
    case 54:
    case 55: return 1845;
    case 60:
    case 61: return 1856;
    // From here to 65 the numbers are banks, the same ones the fly table uses for these locations.
    // The flag must be set with them, or the caller would play the number as a clip index.
    case 62: *pbBank = true; return 1139;
    case 63:
    case 64: *pbBank = true; return 1141;
    case 65: *pbBank = true; return 1143;
    default: return _NextGenericLinerClip();
    }
}

bool _pbpLocationCaughtOut(int iPlayer)
{
    const int iLocation = Aud_tCommentary.iLastLandLocation;
    Player_tPlayer* pFielder = _Fielder(iPlayer);
    // A negative location means there is no place to name. Returning false here lets the caller
    // fall back to the out-count line.
    if (iLocation < 0 || pFielder == nullptr)
    {
        return false;
    }
    // Fly balls and pop flies use the fly table; every other hit type goes to the liner table,
    // whose default case always has a clip to offer.
    const int iHitType = _CommentaryGuru.HitGuru.iLastHitType;
    if (iHitType == GEvt_kHTFlyball || iHitType == GEvt_kHTPopFly)
    {
        return _BankAfterName(_FlyLocationBank(iLocation), pFielder);
    }
    bool bBank = false;
    const int iCall = _LinerLocationCall(iLocation, &bBank);
    return bBank ? _BankAfterName(iCall, pFielder) : _ClipAfterName(iCall, pFielder);
}

// ---- Colour ----

// A remark with the player's name, or alone for the banks said that way.
void _Remark(int iBank, Player_tPlayer* pPlayer)
{
    if (iBank == _kNoBank)
    {
        return;
    }
    // These banks never read pPlayer, so null may be passed with them. The limit matters for
    // neighbours: 9003 still needs a name, while 9004 is said alone.
    if (iBank >= _kFirstBankAlone || iBank == 8987 || iBank == 8988 || iBank == 8990)
    {
        _playBank(iBank, _kCatchType, 0.0f);
        return;
    }
    _BankAfterName(iBank, pPlayer);
}

// The runner picked off, by the base of the play's last recorded out.
void _PickOffRemark()
{
    const AudioComment_LastPlayType& play = _CommentaryGuru.LastPlay;
    // The out count can pass three, but only three outs are stored, so the count is capped before
    // it becomes an index. A count of 4 reads atOut[2], and a count below 1 leaves before the
    // index could go negative.
    const int iRecorded = play.iNumOutsLastPlay < 3 ? play.iNumOutsLastPlay : 3;
    if (iRecorded < 1)
    {
        return;
    }
    switch (play.atOut[iRecorded - 1].iBase)
    {
    case 1:
    {
        const Player_tPlayer* pPitcher = Player_applayer[PLAYER_ROLE_PITCHER];
        // A missing pitcher or missing stats counts as not right-handed and gets 9014, so this
        // case always has a remark.
        const bool bRight = pPitcher != nullptr && pPitcher->pstats != nullptr &&
                            pPitcher->pstats->cGEN_THROWS == 'R';
        _Remark(bRight ? 9013 : 9014, nullptr);
        break;
    }
    case 2: _Remark(9015, nullptr); break;
    case 3: _Remark(9016, nullptr); break;
    default: break;
    }
}

void _CaughtStealingRemark(int iKind)
{
    const __CommentaryGuru& g = _CommentaryGuru;
    // When the pitcher made the last throw, the out is remarked on as a pick-off. The null test
    // keeps an unset thrower from matching an empty pitcher slot.
    if (g.ThrowGuru.pLastThrowPlayer != nullptr &&
        g.ThrowGuru.pLastThrowPlayer == Player_applayer[PLAYER_ROLE_PITCHER])
    {
        _PickOffRemark();
        return;
    }
    const bool bClose = iKind == _kReplayClosePlayAt2nd || iKind == _kReplayClosePlayAt3rd;
    // An odd draw leads to a remark on the pitch or the count, and only for a close play; other
    // replay kinds then stay silent. An even draw goes on to the lines that name the thrower.
    if (_AudioRand() % 2 == 1)
    {
        if (!bClose)
        {
            return;
        }
        int iBank = _kNoBank;
        // The three listed pitch types decide by themselves, and the count matters only for other
        // pitches. A 2-0 count gives 9009, while 1-1 matches nothing, leaving _kNoBank and
        // silence.
        switch (Aud_tCommentary.iLastPitchType)
        {
        case GEvt_kPTFastball: iBank = 9004; break;
        case GEvt_kPTCurveball: iBank = 9005; break;
        case GEvt_kPTChangeup: iBank = 9006; break;
        default:
            if (Game_game.iBalls == 0 && Game_game.iStrikes == 0)
            {
                iBank = 9008;
            }
            else if (Game_game.iBalls == 2 && Game_game.iStrikes == 0)
            {
                iBank = 9009;
            }
            else if (Game_game.iBalls == 3 && Game_game.iStrikes == 1)
            {
                iBank = 9010;
            }
            break;
        }
        // The banks chosen above all start at 9004 or higher, so _Remark says them alone and the
        // thrower passed here is not used.
        _Remark(iBank, g.ThrowGuru.pLastThrowPlayer);
        return;
    }
    if (iKind == _kReplayClosePlayAt3rd)
    {
        _Remark(9003, g.ThrowGuru.pLastThrowPlayer);
    }
    else if (iKind == _kReplayClosePlayAt2nd)
    {
        _Remark(9002, g.ThrowGuru.pLastThrowPlayer);
    }
}

}  // namespace

// ---- Hit batsmen and errors ----

void Audio_pbpAvoidHitByPitch()
{
    // A dodge is passed over while a steal sequence of any kind is recorded.
    if (_CommentaryGuru.PitchGuru.eStealSeq != StealSequence_kNull)
    {
        return;
    }
    const int iLocation = Game_game.iPitchTargetLocation;
    // Targets up to 4 give 2076, 5 to 19 give 2077, and 20 upward give 2078; a target of 12
    // therefore plays 2077.
    const int iBank = iLocation <= 4 ? 2076 : (iLocation >= 20 ? 2078 : 2077);
    _playBank(iBank, AudioComment_kHitByPitch, 0.0f);
}

// Tries the calls from most to least specific: two runners on, bases loaded, the pitch's target,
// then the pitcher by name. The single draw r serves both later choices. The result is that of the
// last play call, or -1 when the name-only line has no name.
int Aud_CommentaryHitByPitch()
{
    const int r = _AudioRand();
    // Set before the first return, so the hit batsman is on record whichever line is chosen and
    // even if none is said.
    _CommentaryGuru.PitchGuru.bHitByPitch = 1;
    if (BaseRunner_RunnersOnBase() == 2)
    {
        return _playBank(8945, AudioComment_kHitByPitch, 0.0f);
    }
    if (BaseRunner_BasesJuiced())
    {
        // With the bases loaded a hit batsman forces in a run, so a level score in half-inning 1
        // of the last scheduled inning or later means the game can end here.
        const bool bWalkOffChance = Game_game.iInning >= _GameLength() &&
                                    Game_game.iHalfInning == 1 && _GetScoreDelta() == 0;
        return _playBank(bWalkOffChance ? 8961 : 8960, AudioComment_kHitByPitch, 0.0f);
    }
    if (r % 4 == 0)
    {
        const int iLocation = Game_game.iPitchTargetLocation;
        // The limits differ from those for a dodged pitch: 0 to 4, 5 to 14, then 15 upward. A
        // target of 17 is in the last group here but in the middle one in
        // Audio_pbpAvoidHitByPitch.
        const int iBank = iLocation < 5 ? 8950 : (iLocation < 15 ? 8951 : 8952);
        return _playBank(iBank, AudioComment_kHitByPitch, 0.0f);
    }
    Player_tPlayer* pPitcher = Player_applayer[PLAYER_ROLE_PITCHER];
    const int iName = _getPlayerName(pPitcher);
    if (r >= 1073741823)
    {
        return iName >= 0 ? _playBankIndexStiched(633, iName, AudioComment_kHitByPitch, 0.0f) : -1;
    }
    if (iName >= 0)
    {
        const int iSide = pPitcher->pteam != nullptr && pPitcher->pteam->boolHomeTeam
                              ? GEvt_HomeTeam
                              : GEvt_VisitTeam;
        const int iHit = _GetNumberOfHitByPitchesAllowed(iSide, pPitcher->pstats);
        // No hit batsmen on the count gives bank 630, one or two give 631, and three or more give
        // 985. That last number is a clip index, not a bank, hence the different play call.
        if (iHit >= 3)
        {
            _playIndexIndexStiched(985, iName, AudioComment_kHitByPitch, 0.0f);
        }
        else
        {
            _playBankIndexStiched(iHit == 0 ? 630 : 631, iName, AudioComment_kHitByPitch, 0.0f);
        }
    }
    // This line follows the named one above, or stands alone when the pitcher has no recorded
    // name. Pitch types without a case keep 8948.
    int iBank = 8948;
    switch (Aud_tCommentary.iLastPitchType)
    {
    case GEvt_kPTFastball:
    case GEvt_kPTCurveball: iBank = 8945; break;
    case GEvt_kPTChangeup: iBank = 8947; break;
    case GEvt_kPTKnuckleball: iBank = 8949; break;
    default: break;
    }
    return _playBank(iBank, AudioComment_kHitByPitch, 0.0f);
}

void Aud_CommentaryError(Player_tPlayer* a_pPlayer, int iError)
{
    __CommentaryGuru& g = _CommentaryGuru;
    // Stored before the switch, so the player charged is known even for errors that get no line
    // here.
    g.pPlayerInError = a_pPlayer;
    switch (iError)
    {
    case GEvt_kETPassedBall:
        _playBank(_DecideRunnersOnBase() > 0 ? 1994 : 1993, AudioComment_kBallComment, 0.0f);
        // Leaving the sequence at something other than null also keeps AudioComment_pbpGather
        // silent until it is cleared.
        g.eCurrentSequence = CommentarySequence_kPassedBall;
        break;
    case GEvt_kETThrowReceive:
        _playBank(9632, AudioComment_kErrorName, 0.0f);
        g.bThrowingError = 1;
        break;
    case GEvt_kETNonPopFlyGather:
        _playBank(9614, AudioComment_kErrorName, 0.0f);
        // The field holds more than yes or no: 3 here, and 1 or 3 for a dropped pop fly.
        // AudioComment_pbpGather only asks whether it is non-zero.
        g.bFieldingError = 3;
        break;
    case GEvt_kETPopFlyGather:
    {
        // By the position charged: the router hands over the player of that position number,
        // whose role need not be a fielding one.
        int iClip = 13237;
        // A null player counts as position 0 and so takes the general clip 13237, just like any
        // position outside 7 to 9.
        switch (a_pPlayer != nullptr ? a_pPlayer->iPosition : 0)
        {
        case 7: iClip = 13226; break;
        case 8: iClip = 13227; break;
        case 9: iClip = 13228; break;
        default: break;
        }
        _playIndex(iClip, AudioComment_kErrorName, 0.0f);
        // The flag follows from the clip chosen: position 8 plays 13227 and stores 1, while
        // position 4 plays 13237 and stores 3.
        g.bFieldingError = iClip == 13237 ? 3 : 1;
        break;
    }
    default: break;  // a collision at home or a wild pitch: nothing said here
    }
}

// The pitcher's new inning is not remarked on.
int AudioComment_PitcherInningStart()
{
    return 0;
}

// ---- Caught outs and gathers ----

void AudioComment_pbpCaughtOut(int iPlayer)
{
    // Records the out first and then looks for one line to say: a foul call, the catch motion, the
    // third out, the location, and last the out count. Each step returns once it has spoken, so a
    // step moved earlier would silence those after it.
    __CommentaryGuru& g = _CommentaryGuru;
    AudioComment_LastPlayType& play = g.LastPlay;
    // Only three outs fit the record; a further one is counted, never written.
    if (play.iNumOutsLastPlay >= 0 && play.iNumOutsLastPlay < 3)
    {
        play.atOut[play.iNumOutsLastPlay] = {0, 0, Player_applayer[PLAYER_ROLE_BATTER]};
    }
    play.iNumOutsLastPlay += 1;
    // The player holding the ball is preferred to the fielder passed in. It is stored before the
    // fielder check because the colour remarks read it later, even when no call is made here; if
    // it ends up null, _Role turns it into -1.
    g.ThrowGuru.pLastCatchPlayer =
        Ball_ballGame.pplayer != nullptr ? Ball_ballGame.pplayer : _Fielder(iPlayer);
    if (_Fielder(iPlayer) == nullptr)
    {
        return;
    }
    // A foul skips the motion and location calls and leaves the generic toggle alone. The state is
    // cleared whether or not a line was said, so the next catch is not taken for a foul.
    if (g.eState == AudioComment_kStateFoulHit)
    {
        _pbpCaughtFoul(iPlayer);
        g.eState = AudioComment_kStateNull;
        return;
    }
    AudioComment_StartCaughtOutSequence();
    if (_pbpAnimationCaughtOut(iPlayer))
    {
        return;
    }
    // The third out outranks the location. If the fielder has no recorded name nothing was played,
    // and the later steps still get their turn.
    if (Game_game.iOuts >= 3 && _pbpCaughtFoul(iPlayer))
    {
        return;
    }
    const _tHittingSequenceEnum eHitSeq = g.HitGuru.eCurrentHitSequence;
    // Needs both a location or generic hit sequence and the toggle at not generic. If the toggle
    // was generic before this catch, the flip above opens this call; the next fair catch flips it
    // back and goes to the out-count line.
    if ((eHitSeq == _kHitLocation || eHitSeq == _kHitGeneric) &&
        g.eCurrentCatchSequence == CatchingSeq_kNotGeneric && _pbpLocationCaughtOut(iPlayer))
    {
        return;
    }
    _pbpCaughtFoul(iPlayer);
}

void AudioComment_pbpGather(int iPlayer)
{
    __CommentaryGuru& g = _CommentaryGuru;
    Player_tPlayer* pFielder = _Fielder(iPlayer);
    // Stays silent when another sequence is already running or a fielding error has been recorded.
    // Positions 1 to 6 pass, so the outfield positions 7 to 9 are left out.
    if (pFielder == nullptr || g.eCurrentSequence != CommentarySequence_kNull ||
        g.bFieldingError != 0 || g.HitGuru.iLastHitType != GEvt_kHTGrounder ||
        pFielder->iPosition < 1 || pFielder->iPosition >= 7)
    {
        return;
    }
    const bool bNobodyOn = _DecideRunnersOnBase() == 0;
    // With fewer than two outs the bases must be empty. With two outs a lone runner on first is
    // accepted as well, but runners on first and second are not, because _DecideRunnerOnFirst is
    // true only when no other base is taken.
    const bool bNoDoublePlay =
        Game_game.iOuts < 2 ? bNobodyOn
                            : (Game_game.iOuts == 2 && (bNobodyOn || _DecideRunnerOnFirst()));
    if (!bNoDoublePlay)
    {
        return;
    }
    // Set before the line and kept even if the name is missing, so a second gather finds the
    // sequence taken and says nothing.
    g.eCurrentSequence = CommentarySequence_kInfieldGather;
    _BankAfterName(1596, pFielder);
}

// ---- Defensive colour ----

void AudioComment_colorPastBall(int*)
{
    _playBank(8542, _kCatchType, 0.0f);
}

void AudioComment_colorchargeAtHome(int*)
{
    const Player_tPlayer* pCatch = _CommentaryGuru.ThrowGuru.pLastCatchPlayer;
    // Speaks only if the last player to catch the ball holds the catcher's role now; a null player
    // gives -1 and so fails the test.
    if (_Role(pCatch) == PLAYER_ROLE_CATCHER)
    {
        _BankAfterName(8997, Player_applayer[PLAYER_ROLE_CATCHER]);
    }
}

void AudioComment_colorDiving()
{
    const __CommentaryGuru& g = _CommentaryGuru;
    Player_tPlayer* pCatch = g.ThrowGuru.pLastCatchPlayer;
    const int iRole = _Role(pCatch);
    // Without a true dive a general clip is played, and no name is needed: 11832 or 11833 for an
    // infielder, with 11834 added for an outfielder. Any other role gets nothing.
    if (!g.bReallyDoveAndNotJustOverTheShoulder)
    {
        if (_IsInfieldRole(iRole))
        {
            _playIndex(11832 + _AudioRand() % 2, _kCatchType, 0.0f);
        }
        else if (_IsOutfieldRole(iRole))
        {
            _playIndex(11832 + _AudioRand() % 3, _kCatchType, 0.0f);
        }
        return;
    }
    int iBank = _kNoBank;
    switch (g.HitGuru.iLastHitType)
    {
    case GEvt_kHTPopFly:
    case GEvt_kHTFlyball:
        if (iRole == PLAYER_ROLE_FIRSTBASE)
        {
            iBank = 8969;
        }
        else if (_IsOutfieldRole(iRole))
        {
            iBank = 8989;
        }
        else if (iRole >= 0)
        {
            iBank = 8976;
        }
        break;
    case GEvt_kHTLiner:
        switch (iRole)
        {
        case PLAYER_ROLE_FIRSTBASE: iBank = 8968; break;
        case PLAYER_ROLE_SECONDBASE:
        case PLAYER_ROLE_SHORTSTOP: iBank = 8974; break;
        case PLAYER_ROLE_THIRDBASE: iBank = 8983; break;
        // Outfielders share one bank for liners, the same as for flies. Roles that are neither
        // infield nor outfield, such as the pitcher's, get no remark.
        default: iBank = _IsOutfieldRole(iRole) ? 8989 : _kNoBank; break;
        }
        break;
    case GEvt_kHTGrounder:
        // A dive on a grounder is remarked on only if exactly two outs were recorded and the third
        // baseman made the first throw.
        if (g.LastPlay.iNumOutsLastPlay == 2 &&
            _Role(g.ThrowGuru.pFirstThrowPlayer) == PLAYER_ROLE_THIRDBASE)
        {
            iBank = 8982;
        }
        break;
    default: break;
    }
    if (iBank != _kNoBank)
    {
        _BankAfterName(iBank, pCatch);
    }
}

// Reads the replay kind from the first element of the array. A failed steal or a pick-off recorded
// for the play comes before the kind; after those, the kind and the role of the play's defensive
// player choose the remark.
void AudioComment_colorDefensivePlay(int* s32anParameter)
{
    if (s32anParameter == nullptr)
    {
        return;
    }
    const int iKind = s32anParameter[0];
    const __CommentaryGuru& g = _CommentaryGuru;
    if (g.PitchGuru.eStealSeq == StealSequence_kStealUnsuccessful)
    {
        _CaughtStealingRemark(iKind);
        return;
    }
    // Needs a recorded out, since _PickOffRemark takes the base from it. Without one the replay is
    // treated by its kind, like any other.
    if (g.PitchGuru.eStealSeq == StealSequence_kPickOffSuccessful &&
        g.LastPlay.iNumOutsLastPlay >= 1)
    {
        _PickOffRemark();
        return;
    }
    Player_tPlayer* pThrower = g.ThrowGuru.pLastThrowPlayer;
    Player_tPlayer* pFirst = g.LastPlay.pDefensivePlayer;
    const int iFirstRole = _Role(pFirst);
    const bool bOutfielder = _IsOutfieldRole(iFirstRole);
    switch (iKind)
    {
    case _kReplayClosePlayAt1st:
        // Either a counted throw or a target base other than GEvt_kAtBat is taken as a throw to
        // first; the clips without a throw need both signs to be absent.
        if (g.ThrowGuru.iNumThrows > 0 || Aud_tCommentary.eBallThrownToBase != GEvt_kAtBat)
        {
            _Remark(8988, nullptr);
        }
        else
        {
            // The divisor must match the number of entries in the table, or some clips would never
            // be drawn or the index would run past its end.
            _playIndex(iNoThrowClosePlayFirst[_AudioRand() % 5], _kCatchType, 0.0f);
        }
        break;
    case _kReplayJumpCatch:
        switch (iFirstRole)
        {
        case PLAYER_ROLE_FIRSTBASE: _Remark(8970, pFirst); break;
        case PLAYER_ROLE_SECONDBASE:
        case PLAYER_ROLE_SHORTSTOP: _Remark(8978, pFirst); break;
        case PLAYER_ROLE_THIRDBASE: _Remark(8984, pFirst); break;
        default:
            if (bOutfielder)
            {
                // This bank is one of those said alone, so the outfielder passed with it is not
                // named.
                _Remark(8990, pFirst);
            }
            break;
        }
        break;
    case _kReplayOffLineCatch:
        if (bOutfielder)
        {
            _Remark(8991, pFirst);
        }
        break;
    case _kReplayJumpAtWall:
        if (bOutfielder)
        {
            _Remark(8992, pFirst);
        }
        break;
    // This branch works from the last player to catch the ball, not from the defensive player
    // whose role was read above.
    case _kReplayDivingCatch: AudioComment_colorDiving(); break;
    case _kReplaySpectacularThrowTo2nd:
    case _kReplaySpectacularThrowTo3rd:
    case _kReplaySpectacularThrowToHome:
        if (bOutfielder)
        {
            _Remark(iKind == _kReplaySpectacularThrowTo2nd
                        ? 8993
                        : (iKind == _kReplaySpectacularThrowTo3rd ? 8994 : 8995),
                    pThrower);
        }
        break;
    default: break;  // close plays at second and third: nothing
    }
}
