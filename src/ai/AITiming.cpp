// The computer's per-frame picture of a play in frames: how long every player needs to each
// base, how long the ball needs (thrown, relayed or carried), how far ahead of the ball each
// runner is, and who answers for the play. The play choice itself is in AIPlayBase.cpp.

#include <cmath>

#include "src/ai/AI.h"
#include "src/ai/AIInternal.h"
#include "src/ai/BaseRunnerAI.h"
#include "src/anim/Char.h"
#include "src/anim/CharAnim.h"
#include "src/anim/Motion.h"
#include "src/anim/SpecialFrames.h"
#include "src/core/util/EventTypes.h"
#include "src/fielding/Fielder.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/game/Team.h"

// Keeps the shared play estimates in tAiData and in the player and runner records, refreshed by
// AI_CalcRuntimeData. The order matters: player times to the bases come first, then the closest
// fielders while the ball is loose, then the ball's times, which read both, and last the runners'
// margins, which subtract ball time from player time. The play choice runs after all of these.
// AI_IsPlayPossible and AI_WhoShouldMakePlay read the stored results, so they are as fresh as the
// last update.
Ai_tAiD tAiData = []
{
    Ai_tAiD ai{};
    // Roles count from 0, so zeroing alone would name a real player here.
    ai.iRoleClosest = PLAYER_ROLE_NULL;
    ai.iRoleNextClosest = PLAYER_ROLE_NULL;
    ai.iPlayRole = PLAYER_ROLE_NULL;
    ai.iTargetRole = PLAYER_ROLE_NULL;
    return ai;
}();

Ai_tManagerData Ai_ManagerData = {};

namespace
{
constexpr int _kSpecialFrameXferBall =
    EVENT_TYPE_SpecialFrames_XFERBALL - EVENT_TYPE_SpecialFrames_BASESLIDE;
// Movement buffers (feet): a fielder reaches a base a little sooner than a runner touches it.
constexpr float _kFielderBaseBuffer = 3.25f;
constexpr float _kRunnerBaseBuffer = 2.0f;
// Pre-pitch ball times: the pitcher has the ball and nothing is moving.
constexpr int _kPrePitchBallFrames = 50;
// The forced runner the fielders stop caring about: this many frames ahead of the ball.
constexpr int _kForcedCareMargin = -59;
constexpr int _kHistorySlots = 16;

bool _IsLiveBallState(int iState)
{
    switch (iState)
    {
    case GAME_STATE_HITINAIR:
    case GAME_STATE_HITONGROUND:
    case GAME_STATE_FOUL:
    case GAME_STATE_FIELDED:
    case GAME_STATE_THROWN:
    case GAME_STATE_LOOSEBALL: return true;
    default: return false;
    }
}

// The states in which the closest fielder, and not a holder or a throw, decides the ball's times.
// A foul is live but is not among them.
bool _IsBallLooseState(int iState)
{
    return iState == GAME_STATE_HITINAIR || iState == GAME_STATE_HITONGROUND ||
           iState == GAME_STATE_LOOSEBALL;
}

// Gives null for a role out of range, an empty role or a player without a character, so callers
// may use pcharacter after one null check.
Player_tPlayer* _Role(int iRole)
{
    Player_tPlayer* p = iRole >= 0 && iRole < PLAYER_ROLES ? Player_applayer[iRole] : nullptr;
    return p != nullptr && p->pcharacter != nullptr ? p : nullptr;
}

void _AdvancePathAndThink()
{
    // A think frame comes on every sixth path frame (6, 12, 18) and also at the first moment of
    // the fielded state, so a fresh pickup does not wait for the next multiple.
    const int iFrame = ++Ball_PathData.iCurrentFrame;
    tAiData.iThinkFrame =
        (iFrame > 0 && iFrame % 6 == 0) ||
                (Game_game.iState == GAME_STATE_FIELDED && Game_game.fStateTime == 0.0f)
            ? 1
            : 0;
}

void _RecordPitch()
{
    Team_tTeam* pdefense = Team_pteamDefense;
    if (pdefense != nullptr)
    {
        pdefense->iPlunkCount = 0;
        pdefense->iPlunkPitcher = 0;
    }
    Ai_tManagerData& m = Ai_ManagerData;
    // Pitches fill slots 0 to 15 in turn. The count stops at 15, so from the sixteenth pitch on
    // each new type overwrites slot 15 and the first fifteen stay.
    const int iSlot =
        m.iPitchCount >= 0 && m.iPitchCount < _kHistorySlots ? m.iPitchCount : _kHistorySlots - 1;
    m.iPitchTypeHistory[iSlot] = pdefense != nullptr ? pdefense->pitcher.iPitchType : 0;
    m.iPitchCount = iSlot + 1 >= _kHistorySlots ? _kHistorySlots - 1 : iSlot + 1;
    Fielder_fielders.iFieldedCount = 0;
}

void _CalcPlayerTimeToBases()
{
    for (int iRole = 0; iRole < PLAYER_ROLES; ++iRole)
    {
        Player_tPlayer* p = _Role(iRole);
        if (p == nullptr)
        {
            continue;
        }
        const Vector3_tVector& at = p->pcharacter->vectorPosition;
        // Fielder roles come before the runner roles, so this one comparison picks the buffer.
        const float fBuffer =
            iRole <= PLAYER_ROLE_RIGHTFIELD ? _kFielderBaseBuffer : _kRunnerBaseBuffer;
        for (int b = BASE_FIRST; b <= BASE_HOME; ++b)
        {
            // Current delays are included. _BallTimes reads these values for a fielder holding the
            // ball and _Think reads them for runners, so both depend on this pass having run
            // first.
            p->iFramesToBase[b] =
                AI_Query_Move(p, PLAYER_URGENCY_HIGH, &at, &Base_avectorBasePositions[b], b, 1.0f,
                              fBuffer, 0.0f, 1);
        }
        p->fDistanceFromFirst = _AiGroundDistance(at, Base_avectorBasePositions[BASE_FIRST]);
        p->fDistanceFromSecond = _AiGroundDistance(at, Base_avectorBasePositions[BASE_SECOND]);
        p->fDistanceFromThird = _AiGroundDistance(at, Base_avectorBasePositions[BASE_THIRD]);
        p->fDistanceFromHome = _AiGroundDistance(at, Base_avectorBasePositions[BASE_HOME]);
    }
}

// Frames a holder needs before a throw to the base leaves his hand: the rest of his catch up
// to the transfer, then the throw animation up to its release.
int _HolderReleaseFrames(Player_tPlayer* pholder, int iBase)
{
    Char_tCharacter* pc = pholder->pcharacter;
    int X = 0;
    if (pholder->pfielder != nullptr && pholder->pfielder->boolCatch)
    {
        // While the catch is still playing, the ball must reach the transfer mark before a throw
        // can start. Half a second left at animation speed 1.25 makes 30 / 1.25 = 24 frames; a
        // stopped animation would never get there.
        const float t = Char_fSpecialFramesGetTimeToNextChange(pc, _kSpecialFrameXferBall);
        const float fRate = AnimSeq_pGetActiveCtrl(&pc->body.anim.animseq)->speed;
        if (t > 0.0f)
        {
            X = fRate > 0.0f ? _AiFrames(60.0f * t, fRate) : AI_NEVER_FRAMES;
        }
    }
    // The selector's answer carries flags beside the animation number; masking leaves the bare
    // number that the release-frame lookup takes.
    const int iAnim = Fielder_SelectThrowAnim(pholder, &Base_avectorBasePositions[iBase]) & 0xFFFF &
                      ~Motion_kStartAtOnce;
    tAiData.iThrowTimeToBaseAnim[iBase] = iAnim;
    const float A = Fielder_SelectThrowAnimSpeed(pholder);
    // _AiFrames serves here as a plain division of frames by playing speed: a release on frame 20
    // at speed 1.25 comes after 16 frames.
    const int iRelease =
        _AiFrames(static_cast<float>(Fielder_ReturnThrowFrameInUnloadedAnim(iAnim)), A);
    return X + iRelease;
}

// The ball's throw time T and run time R to one base.
void _BallTimes(int b, int* piT, int* piR)
{
    const int iState = Game_game.iState;
    const Ball_tBall& ball = Ball_ballGame;
    const Vector3_tVector& base = Base_avectorBasePositions[b];
    if (iState == GAME_STATE_SET || iState == GAME_STATE_PICKOFF)
    {
        *piT = *piR = _kPrePitchBallFrames;
        return;
    }
    // Nobody has the ball, so both times start with the closest fielder's frames to his intercept
    // point. From there he either sets himself and throws, or runs on to the base with no start-up
    // delay, as he is already moving.
    if (_IsBallLooseState(iState))
    {
        Player_tPlayer* pclosest = tAiData.iRoleClosest >= PLAYER_ROLE_PITCHER &&
                                           tAiData.iRoleClosest <= PLAYER_ROLE_RIGHTFIELD
                                       ? _Role(tAiData.iRoleClosest)
                                       : nullptr;
        if (pclosest == nullptr)
        {
            *piT = *piR = AI_NEVER_FRAMES;
            return;
        }
        const Vector3_tVector& P = tAiData.vectorClosest;
        const int I = tAiData.iFramesTillClosestIntercept;
        *piT =
            I + AI_THROW_SET_FRAMES + _AiThrowFrames(pclosest, b, _AiGroundDistance(P, base), true);
        *piR = I + AI_Query_Move(pclosest, PLAYER_URGENCY_HIGH, &P, &base, b, 1.0f,
                                 _kFielderBaseBuffer, 0.0f, 0);
        return;
    }
    Player_tPlayer* pholder = ball.eState == BALL_STATE_HELD && ball.pplayer != nullptr
                                  ? _Role(ball.pplayer->iRole)
                                  : nullptr;
    if (pholder != nullptr && pholder != ball.pplayer)
    {
        pholder = nullptr;  // the record says someone else fills his role now
    }
    if (pholder != nullptr)
    {
        // Distance from the holder himself, who may have carried the ball since he caught it.
        const float d = _AiGroundDistance(pholder->pcharacter->vectorPosition, base);
        if (pholder->pcharacter->iState == CHAR_STATE_THROW)
        {
            // The throw is under way: it leaves on its release frame.
            const float t =
                Char_fSpecialFramesGetTimeToNextChange(pholder->pcharacter, SpecialFrames_THROW);
            *piT =
                (t > 0.0f ? _AiFrames(60.0f * t, 1.0f) : 0) + _AiThrowFrames(pholder, b, d, true);
            *piR = AI_NO_RUN_FRAMES;
            return;
        }
        // He can still choose, so both ways are timed: release plus flight, or his own run from
        // the table filled earlier in the frame. In any other state a held ball goes on to the
        // speed test below.
        if (iState == GAME_STATE_FIELDED)
        {
            *piT = _HolderReleaseFrames(pholder, b) + _AiThrowFrames(pholder, b, d, true);
            *piR = pholder->iFramesToBase[b];
            return;
        }
    }
    // Thrown or loose: the ball goes on to the throw's target, through the cut-off man or on
    // from the target to the other bases.
    *piR = AI_NO_RUN_FRAMES;
    const float v = ball.fXYSpeed / 60.0f;
    // A ball slower than one foot per second will not get anywhere by itself. The negated test
    // also catches NaN and keeps v above zero for the divisions below.
    if (!(ball.fXYSpeed >= 1.0f))
    {
        *piT = AI_NEVER_FRAMES;
        return;
    }
    const int G = Fielder_fielders.iThrowTargetBase < BASE_BASES
                      ? static_cast<int>(Fielder_fielders.iThrowTargetBase)
                      : static_cast<int>(BASE_NULL);
    // A direct throw: at 120 feet per second v is 2, so 100 feet take 50 frames.
    if (G == b)
    {
        *piT = _AiFrames(_AiGroundDistance(ball.vectorPosition, base), v);
        return;
    }
    // The relay is timed as two legs, the ball's present speed as far as the cut-off position and
    // the cut-off man's own throwing speed from there to the base.
    if (Player_tPlayer* pcutoff = CutoffAI_GetCutoffMan(static_cast<uint8_t>(G));
        pcutoff != nullptr && pcutoff->pcharacter != nullptr)
    {
        const Vector3_tVector& at = pcutoff->vectorCutoffPosition;
        *piT = _AiFrames(_AiGroundDistance(ball.vectorPosition, at), v) +
               _AiThrowFrames(pcutoff, b, _AiGroundDistance(at, base), true);
        return;
    }
    const Vector3_tVector& target = Base_avectorBasePositions[G];
    int T = _AiFrames(_AiGroundDistance(ball.vectorPosition, target), v);
    // The extra leg is added only when the throw has a real target base to go on from.
    if (G != BASE_NULL)
    {
        Player_tPlayer* pcover = FielderAI_GetAssignedFielder(Fielder_GetAssignmentFromBase(b));
        T +=
            AI_THROW_SET_FRAMES + _AiThrowFrames(pcover, G, _AiGroundDistance(target, base), false);
    }
    *piT = T;
}

void _CalcBallTimeToBases()
{
    tAiData.eUrgency = PLAYER_URGENCY_HIGH;
    for (int b = BASE_FIRST; b <= BASE_HOME; ++b)
    {
        int T = AI_NEVER_FRAMES, R = AI_NEVER_FRAMES;
        _BallTimes(b, &T, &R);
        // Stored before the wait for a covering fielder is added, so this is the bare throw time.
        tAiData.iThrowTimeToBase[b] = T;
        tAiData.iBallTimeToBase[b] = T < R ? T : R;
        // A throw is of no use before someone is at the base, so T is raised to the cover time; a
        // carrier needs no cover and R stays as it is. With T = 60, cover at 75 and R = 90 the
        // ball time is 75; with R = 70 it is 70.
        const int c = Fielder_TimeTillBaseIsCovered(static_cast<uint8_t>(b)) - T;
        if (c > 0)
        {
            T += c;
        }
        tAiData.iBallTimeToBase[b] = T < R ? T : R;
    }
}

// A positive margin means the ball gets there first: a runner needing 90 frames against a ball
// needing 70 gives 20. A negative one means he beats it, and a base outside first to home gives 0.
void _Think(Player_tPlayer* p, int iBase, int32_t* piThink)
{
    *piThink = _AiIsBase(iBase) ? p->iFramesToBase[iBase] - tAiData.iBallTimeToBase[iBase] : 0;
}

void _CalcFieldingTimes()
{
    for (int iRole = PLAYER_ROLE_RUNNERONTHIRD; iRole >= PLAYER_ROLE_BATTER; --iRole)
    {
        Player_tPlayer* p = _Role(iRole);
        if (p == nullptr || p->pbaserunner == nullptr || p->pbaserunner->boolOut)
        {
            continue;
        }
        BaseRunner_tBaseRunner* r = p->pbaserunner;
        // Cleared before the tests that follow, so a runner who leaves the loop early, such as a
        // batter not yet running, is left with no bases and no interest from the fielders.
        r->iFieldersCareAboutMe = 0;
        r->iAdvanceBase = r->iReturnBase = BASE_NULL;
        r->iFramesToThinkAdvance = r->iFramesToThinkReturn = 0;
        r->iRunnerAIForcedBase = BASE_NULL;
        if (iRole == PLAYER_ROLE_BATTER && !Baserunner_IsBatterValidBaserunner())
        {
            continue;
        }
        // While the ball is in the air the base he would be forced to if it drops takes precedence
        // over a force that already stands.
        if (Game_game.iState == GAME_STATE_HITINAIR && r->ePotentialForwardForcedBase != BASE_NULL)
        {
            r->iRunnerAIForcedBase = r->ePotentialForwardForcedBase;
        }
        else if (r->eForcedBase != BASE_NULL)
        {
            r->iRunnerAIForcedBase = r->eForcedBase;
        }
        if (r->eForcedBase != BASE_NULL)
        {
            if (!_AiIsBase(r->eForcedBase))
            {
                continue;
            }
            // A forced runner has no way back, so both directions name the same base and share one
            // margin.
            r->iAdvanceBase = r->iReturnBase = r->eForcedBase;
            _Think(p, r->eForcedBase, &r->iFramesToThinkAdvance);
            r->iFramesToThinkReturn = r->iFramesToThinkAdvance;
            // He matters up to 59 frames ahead of the ball; at -60 he is given up as safe.
            r->iFieldersCareAboutMe = r->iFramesToThinkAdvance >= _kForcedCareMargin ? 1 : 0;
            continue;
        }
        // An awarded base counts as if he stood on it already.
        const int iBase = r->eAwardedBase != BASE_NULL ? r->eAwardedBase : r->eOnBase;
        if (iBase >= BASE_HOME)
        {
            continue;
        }
        if (iBase >= BASE_FIRST)
        {
            r->iAdvanceBase = iBase + 1;
            r->iReturnBase = iBase;
            _Think(p, r->iAdvanceBase, &r->iFramesToThinkAdvance);
            // He is on the base he would return to, so the ball can never beat him there.
            r->iFramesToThinkReturn = -AI_NEVER_FRAMES;
        }
        else
        {
            // The whole part of the location is the last base passed: 2.4 lies between second and
            // third, so he advances to 3 and returns to 2. Below 1.0 he is on the way to first and
            // home stands in as the base behind him.
            const float fLocation = r->fBasePathLocation;
            if (fLocation < 1.0f)
            {
                r->iAdvanceBase = BASE_FIRST;
                r->iReturnBase = BASE_HOME;
            }
            else if (fLocation < 4.0f)
            {
                r->iAdvanceBase = static_cast<int>(fLocation) + 1;
                r->iReturnBase = static_cast<int>(fLocation);
            }
            else
            {
                continue;  // past home (or no place at all)
            }
            _Think(p, r->iAdvanceBase, &r->iFramesToThinkAdvance);
            _Think(p, r->iReturnBase, &r->iFramesToThinkReturn);
        }
        // The fielders leave a runner with an awarded base alone, though his bases and margins are
        // still filled in.
        r->iFieldersCareAboutMe = r->eAwardedBase != BASE_NULL ? 0 : 1;
    }
}
}  // namespace

bool _AiIsBase(int iBase)
{
    return iBase >= BASE_FIRST && iBase <= BASE_HOME;
}

float _AiGroundDistance(const Vector3_tVector& a, const Vector3_tVector& b)
{
    return std::hypot(a.fX - b.fX, a.fY - b.fY);
}

int _AiFrames(float fFeet, float fFeetPerFrame)
{
    // The negated test turns NaN away along with zero and negative rates, so the division is
    // always by a positive number.
    if (!(fFeetPerFrame > 0.0f))
    {
        return AI_NEVER_FRAMES;
    }
    const float q = fFeet / fFeetPerFrame;
    // Checked before the cast, since a float too large for int has no defined conversion.
    if (!(q < static_cast<float>(AI_NEVER_FRAMES)))
    {
        return AI_NEVER_FRAMES;
    }
    return q > 0.0f ? static_cast<int>(q) : 0;
}

int _AiThrowFrames(Player_tPlayer* pthrower, int iTowardBase, float fFeet, bool bLong)
{
    float s = AI_DEFAULT_THROW_FEET_PER_FRAME;
    if (pthrower != nullptr)
    {
        // The thrower's speed is per second and is brought down to feet per frame. Without a
        // thrower the default rate stands, and the long-throw cut is not applied to it.
        s = Fielder_GetThrowSpeed(pthrower, iTowardBase, 0) / 60.0f;
        // A long throw loses 8 percent over its whole length, not just beyond 200 feet. At 2 feet
        // per frame 200 feet take 100 frames, but 210 feet go at 1.84 and take 114 instead of 105.
        if (bLong && fFeet > 200.0f)
        {
            s *= 0.92f;
        }
    }
    return _AiFrames(fFeet, s);
}

void AI_CalcRuntimeData()
{
    // In the home run derby there are no plays to judge, so the path frame alone moves on and the
    // rest is left untouched.
    if (Game_game.psettings != nullptr && Game_game.psettings->iMode == PRDB_GAMEMODE_HOMERUNDERBY)
    {
        ++Ball_PathData.iCurrentFrame;
        return;
    }
    const int iState = Game_game.iState;
    const bool bLive = _IsLiveBallState(iState);
    if (iState == GAME_STATE_PITCH)
    {
        _AdvancePathAndThink();
    }
    else if (bLive)
    {
        ++tAiData.iFramesSinceHit;
        _AdvancePathAndThink();
    }
    // Tied to a single state frame so that each pitch enters the history once; the signals branch
    // uses a state time of 0 in the same way.
    if (iState == GAME_STATE_PITCH && Game_game.iStateFrame == 1)
    {
        _RecordPitch();
    }
    else if (iState == GAME_STATE_SIGNALS && Game_game.fStateTime == 0.0f)
    {
        Ai_ManagerData.iPitchoutProb = PitchingAI_PitchOut();
        Ai_ManagerData.iRetaliationProb = _AI_Calc_Sit_Retaliation();
    }
    // Before the pitch the same chain runs without the play choice. The ball times are then a
    // fixed 50 frames, raised where a base is covered later than that.
    if (iState == GAME_STATE_SET)
    {
        _CalcPlayerTimeToBases();
        FielderAI_CalcClosestFielders();
        _CalcBallTimeToBases();
        _CalcFieldingTimes();
    }
    else if (bLive)
    {
        _CalcPlayerTimeToBases();
        // Once the ball is held or thrown this search stops, and the closest fielder stays as the
        // last loose-ball frame left him.
        if (_IsBallLooseState(iState))
        {
            FielderAI_CalcClosestFielders();
            if (Ball_PathData.iCurrentFrame >= 6)
            {
                FielderAI_SelectBestFielder();
            }
        }
        _CalcBallTimeToBases();
        _CalcFieldingTimes();
        _CalcPlayBase();
        // Rotations are reconsidered on think frames only, while the times above are renewed on
        // every live frame.
        if (tAiData.iThinkFrame)
        {
            FielderAI_ChooseFielderRotations();
        }
    }
}

// Shifts the inning so that the same number of innings is left as in a nine-inning game: the 5th
// of seven gives 5 + 9 - 7 = 7. Without settings the inning is unchanged.
int AI_GetEquivalentGameInning()
{
    const int iLength = Game_game.psettings != nullptr ? Game_game.psettings->iGameLength : 9;
    return Game_game.iInning + 9 - iLength;
}

int AI_IsPlayPossible()
{
    for (int iRole = PLAYER_ROLE_RUNNERONTHIRD; iRole >= PLAYER_ROLE_BATTER; --iRole)
    {
        const Player_tPlayer* p = _Role(iRole);
        if (p == nullptr || p->pbaserunner == nullptr || !BaseRunnerAI_DoesRunnerMatter(p) ||
            !p->pbaserunner->iFieldersCareAboutMe)
        {
            continue;
        }
        const int iTarget = p->pbaserunner->eRunTargetBase;
        // Allows the ball to be up to 19 frames late: for a runner 95 frames away a ball time of
        // 114 still counts as a play and 115 does not. The base check comes first because the
        // target indexes both arrays.
        if (_AiIsBase(iTarget) && tAiData.iBallTimeToBase[iTarget] < p->iFramesToBase[iTarget] + 20)
        {
            return 1;
        }
    }
    return 0;
}

// Answers with a role plus one, so that 0 can mean nobody although roles start at 0.
GEvt_tPlayerID AI_WhoShouldMakePlay(int bCatch)
{
    constexpr int kBeatenBy = 61;
    const Ball_tBall& ball = Ball_ballGame;
    Player_tPlayer* pclosest = tAiData.iRoleClosest >= PLAYER_ROLE_PITCHER &&
                                       tAiData.iRoleClosest <= PLAYER_ROLE_RIGHTFIELD
                                   ? _Role(tAiData.iRoleClosest)
                                   : nullptr;
    // Without a catch, the closest fielder answers for the ball if he gets there more than 30
    // frames before it lands. For a landing in 90 frames, 59 frames of travel names him and 60
    // names nobody.
    if (!bCatch)
    {
        return pclosest != nullptr && tAiData.iFramesTillClosestTravel <
                                          Ball_FramesTillEvent(BALL_PATHEVENT_LAND) - 30
                   ? static_cast<GEvt_tPlayerID>(tAiData.iRoleClosest + 1)
                   : 0;
    }
    // The forced runners who matter, lead runner first.
    auto forced = [](int iRole) -> Player_tPlayer*
    {
        Player_tPlayer* p = _Role(iRole);
        return p != nullptr && p->pbaserunner != nullptr && BaseRunnerAI_DoesRunnerMatter(p) &&
                       p->pbaserunner->iRunnerAIForcedBase != BASE_NULL
                   ? p
                   : nullptr;
    };
    if (ball.eState == BALL_STATE_HELD && ball.pplayer != nullptr)
    {
        for (int iRole = PLAYER_ROLE_RUNNERONTHIRD; iRole >= PLAYER_ROLE_BATTER; --iRole)
        {
            const Player_tPlayer* p = forced(iRole);
            // The holder is named once some forced runner trails the ball by 61 frames or more, a
            // full second at 60 frames per second. The margin is the one _CalcFieldingTimes
            // stored.
            if (p != nullptr && p->pbaserunner->iFramesToThinkAdvance >= kBeatenBy)
            {
                return ball.pplayer->iRole >= 0
                           ? static_cast<GEvt_tPlayerID>(ball.pplayer->iRole + 1)
                           : 0;
            }
        }
        return 0;
    }
    if (Game_game.iPreviousState == GAME_STATE_THROWN)
    {
        return pclosest != nullptr ? static_cast<GEvt_tPlayerID>(tAiData.iRoleClosest + 1) : 0;
    }
    if (pclosest == nullptr)
    {
        return 0;
    }
    for (int iRole = PLAYER_ROLE_RUNNERONTHIRD; iRole >= PLAYER_ROLE_BATTER; --iRole)
    {
        const Player_tPlayer* p = forced(iRole);
        const int A = p != nullptr ? p->pbaserunner->iAdvanceBase : BASE_NULL;
        // A role without a forced runner gives the null base and is skipped here, which is also
        // what makes p usable further down.
        if (!_AiIsBase(A))
        {
            continue;
        }
        const Vector3_tVector& at = pclosest->pcharacter->vectorPosition;
        const Vector3_tVector& base = Base_avectorBasePositions[A];
        // Timed afresh from where the closest fielder stands now, without delays, because the
        // stored ball times start from his intercept point instead.
        const int iRun = AI_Query_Move(pclosest, PLAYER_URGENCY_HIGH, &at, &base, A, 1.0f,
                                       _kFielderBaseBuffer, 0.0f, 0);
        const int iAnim = Fielder_SelectThrowAnim(pclosest, &base) & 0xFFFF & ~Motion_kStartAtOnce;
        const int iThrow =
            _AiFrames(static_cast<float>(Fielder_ReturnThrowFrameInUnloadedAnim(iAnim)),
                      Fielder_SelectThrowAnimSpeed(pclosest)) +
            _AiThrowFrames(pclosest, A, _AiGroundDistance(at, base), true);
        const int iBest = iRun < iThrow ? iRun : iThrow;
        // The quicker of carrying and throwing must beat the runner by 61 frames: a runner 150
        // frames away against a best of 85 leaves 65, which is enough.
        if (p->iFramesToBase[A] - iBest >= kBeatenBy)
        {
            return ball.pplayer != nullptr && ball.pplayer->iRole >= 0
                       ? static_cast<GEvt_tPlayerID>(ball.pplayer->iRole + 1)
                       : 0;
        }
    }
    return 0;
}
