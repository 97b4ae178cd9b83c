// The cut-scene script interpreter: runs a compiled word stream from wait to wait on the game's
// characters, looks ahead for the next camera key, and interpolates camera and ball in between.

#include <cmath>

#include "src/anim/Char.h"
#include "src/anim/Motion.h"
#include "src/fielding/Fielder.h"
#include "src/game/Ball.h"
#include "src/game/Batter.h"
#include "src/game/CollPlayfield.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/render/Camera.h"
#include "src/render/PMEmitter.h"
#include "src/replay/CutScene.h"
#include "src/replay/CutSceneInternal.h"
#include "src/replay/CutScripts.h"

namespace
{

// The interpreter only needs names for these two opcodes, because both stop a run: the wait is
// consumed with its argument, while the end is left in place and found again by a later call.
constexpr int32_t _kOpWait = 0x0B;
constexpr int32_t _kOpEnd = 0x19;
constexpr float _kFrameTime = 1.0f / 60.0f;

// Argument words of each opcode 0x00..0x19.
constexpr int _aiArgs[_kOpEnd + 1] = {1, 1, 2, 1, 1, 3, 3, 1, 1, 1, 1, 1, 1,
                                      3, 3, 1, 1, 1, 5, 7, 8, 1, 1, 1, 0, 0};

// Script words hold 16.16 fixed-point numbers, so 65536 is 1.0 and 98304 becomes 1.5.
float _Fixed(int32_t s32Word)
{
    return static_cast<float>(s32Word) / 65536.0f;
}

// Reads three consecutive words, so the caller must have checked that they lie inside the stream.
Vector3_tVector _Fixed3(const int32_t* ps32Args)
{
    return {_Fixed(ps32Args[0]), _Fixed(ps32Args[1]), _Fixed(ps32Args[2])};
}

// The opcode number of a word, or -1 for a word that is not an opcode.
int _Opcode(int32_t s32Word)
{
    // The subtraction is done in 64 bits because argument words can be any 32-bit value, and a
    // large negative one minus the base could overflow an int32_t.
    const int64_t n = static_cast<int64_t>(s32Word) - CUT_OPCODE_BASE;
    return n >= 0 && n <= _kOpEnd ? static_cast<int>(n) : -1;
}

// Works on each component separately and does not clamp t. Two from points can only be mixed here
// when both are of the same kind, both positions or both heading, elevation and distance.
Vector3_tVector _Lerp(const Vector3_tVector& a, const Vector3_tVector& b, float t)
{
    return {a.fX + t * (b.fX - a.fX), a.fY + t * (b.fY - a.fY), a.fZ + t * (b.fZ - a.fZ)};
}

// Heading, elevation and distance in x, y and z about the look-at point.
Vector3_tVector _PolarToVector(const Vector3_tVector& polar, const Vector3_tVector& look)
{
    // Angles are in radians and z points up. With heading 0, elevation 0 and distance 10 the
    // result is the look-at point moved by 10 along x.
    const float h = polar.fX;
    const float e = polar.fY;
    const float d = polar.fZ;
    return {look.fX + d * std::cos(e) * std::cos(h), look.fY + d * std::cos(e) * std::sin(h),
            look.fZ + d * std::sin(e)};
}

// The bindpose bat animation serves as the "no match" answer, so a character animation that maps
// to it counts as one without a bat.
bool _HasBatAnim(Motion_eAnim eAnim)
{
    return Motion_GetMatchingBatAnim(eAnim) != Motion_kbatanim_bindpose_bat;
}

// Starts an animation on the scene's current character, with the mirroring chosen by who that
// character is. An empty slot, a character in the null state or a number outside the animation
// table leaves everything as it was, bAnimWasSet included.
void _Animation(Cut_tCutScene* pscene, int32_t s32Anim)
{
    Char_tCharacter* pcharacter = CutScene_GetCutsceneCharacter(pscene->iCharacter);
    if (pcharacter == nullptr || pcharacter->iState == CHAR_STATE_NULL || s32Anim < 0 ||
        s32Anim >= Motion_kAnims)
    {
        return;
    }
    // The first animation of a scene never cross-fades.
    int32_t s32Start = s32Anim;
    if (!pscene->bEnableBlending || pscene->s32CutSceneFrame == 0)
    {
        s32Start |= Motion_kStartAtOnce;
    }
    // The two values must stay apart: eStart may carry the start-at-once flag, while the bat
    // lookup further down needs the plain animation number.
    const Motion_eAnim eStart = static_cast<Motion_eAnim>(s32Start);
    const Motion_eAnim eAnim = static_cast<Motion_eAnim>(s32Anim);
    const int iCharacter = pscene->iCharacter;
    // This test looks at the animation the batter still has, before the new one starts. The same
    // test after the start looks at the new one, so the bat is hidden if either of them has no bat
    // animation.
    if (iCharacter == CUT_CHARACTER_BATTER && !_HasBatAnim(pcharacter->eAnim))
    {
        CutScene_HideBat();
    }
    // Comes before the role cases so that after the game everybody plays unmirrored, whatever
    // their handedness.
    if (pscene->eCutSceneCategory == CutScene_kEndOfGame)
    {
        Char_StartAnimWithMirror(pcharacter, eStart, 0);
    }
    else if (iCharacter >= CUT_CHARACTER_PITCHER && iCharacter <= CUT_CHARACTER_RIGHTFIELD)
    {
        // Scene characters 0 to 8 index the player table directly. A missing player or fielder
        // counts as right-handed.
        const Player_tPlayer* pplayer = Player_applayer[iCharacter];
        const int bLeft =
            pplayer != nullptr && pplayer->pfielder != nullptr && pplayer->pfielder->boolLeftHanded;
        Char_StartAnimWithMirror(pcharacter, eStart, bLeft ? 1 : 0);
    }
    else if (iCharacter == CUT_CHARACTER_BATTER)
    {
        Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
        // The batter keeps his present mirroring by default. His batting side replaces it only
        // when he is not running the bases and the ball is not in play, so a scene that cuts into
        // a live hit does not flip him.
        int bMirror = pcharacter->boolMirroredAnim;
        if (pbatter != nullptr && pbatter->pbatter != nullptr)
        {
            // Runs before boolLeftHanded is read, so that a change of side made here counts for
            // the mirroring below.
            Batter_AjustForPitcher(pbatter);
            if (pcharacter->iState != CHAR_STATE_BASERUN &&
                Game_game.iState != GAME_STATE_HITINAIR &&
                Game_game.iState != GAME_STATE_HITONGROUND)
            {
                bMirror = pbatter->pbatter->boolLeftHanded ? 1 : 0;
            }
        }
        Char_StartAnimWithMirror(pcharacter, eStart, bMirror);
        if (!_HasBatAnim(eAnim))
        {
            CutScene_HideBat();
        }
    }
    else
    {
        Char_StartAnimWithMirror(pcharacter, eStart, pcharacter->boolMirroredAnim);
    }
    pscene->bAnimWasSet = 1;
}

// Sets a frame of the current character's animation; nothing on an animation of no frames.
void _AnimationFrame(Cut_tCutScene* pscene, int32_t s32Frame)
{
    Char_tCharacter* pcharacter = CutScene_GetCutsceneCharacter(pscene->iCharacter);
    if (pcharacter == nullptr)
    {
        return;
    }
    const _ANIMCTRL* pctrl = AnimSeq_pGetActiveCtrl(&pcharacter->body.anim.animseq);
    if (pctrl == nullptr || pctrl->p_animdata == nullptr || pctrl->p_animdata->u32_num_frames == 0)
    {
        return;
    }
    // The script gives a frame number but the character takes a fraction of the animation: frame
    // 15 of 60 becomes 0.25. The check for zero frames above keeps this division valid.
    Char_SetAnimUnitTime(pcharacter, static_cast<float>(s32Frame) /
                                         static_cast<float>(pctrl->p_animdata->u32_num_frames));
}

void _BallToRole(Cut_tCutScene* pscene, int32_t s32Role, CUT_BALLSTATETYPE eState)
{
    // Negative roles are ignored like 13 and above.
    if (s32Role < 0 || s32Role >= PLAYER_ROLES)
    {
        return;
    }
    // The role is recorded even if its player slot is empty. _InterpolateBall checks the slot
    // again and leaves the ball where it is in that case.
    pscene->iCurrentRegChar = s32Role;
    const Player_tPlayer* pplayer = Player_applayer[s32Role];
    if (pplayer != nullptr && pplayer->pcharacter != nullptr)
    {
        // A held ball is shown or hidden with its holder, so it does not float beside a character
        // that is not drawn.
        Ball_ballGame.boolVisible = pplayer->pcharacter->boolDraw;
    }
    pscene->eBallState = eState;
    Ball_ChangeState(&Ball_ballGame, BALL_STATE_HELD);
}

// Where the running camera move stands, as a key: look-at, from point and field of view.
void _CameraMoveNow(const Cut_tCutScene* pscene, Vector3_tVector* plook, Vector3_tVector* pfrom,
                    float* pfov)
{
    // The caller must make sure s32CameraEndFrame is not zero. At frame 15 of 60, t is 0.25, and a
    // field of view going from 40 to 60 stands at 45.
    const float t =
        static_cast<float>(pscene->s32CameraFrame) / static_cast<float>(pscene->s32CameraEndFrame);
    *plook = _Lerp(pscene->v3CurrentLook, pscene->v3NextLook, t);
    *pfrom = _Lerp(pscene->v3CurrentFrom, pscene->v3NextFrom, t);
    *pfov =
        pscene->fCurrentFieldOfView + t * (pscene->fNextFieldOfView - pscene->fCurrentFieldOfView);
}

// Carries out one opcode. The words at a must number at least _aiArgs[iOp]; _CutScene_Current
// checks this before the call, and nothing here checks it again.
void _Execute(Cut_tCutScene* pscene, int iOp, const int32_t* a)
{
    Char_tCharacter* pcharacter = nullptr;
    // While a timed camera move has frames left, opcodes 0x05 to 0x0A are consumed without effect,
    // so ordinary keys cannot disturb it. Opcodes 0x13 and 0x14 ignore this flag and can replace a
    // running move.
    const bool bCameraFree = pscene->s32CameraFrameCount <= 0;
    switch (iOp)
    {
    case 0x00: pscene->eScriptClass = static_cast<int8_t>(a[0]); break;
    case 0x01:
        // The number is stored even when no character answers to it; the later opcodes look it up
        // again and then do nothing. Selecting a character also makes it drawn.
        pscene->iCharacter = a[0];
        pcharacter = CutScene_GetCutsceneCharacter(a[0]);
        if (pcharacter != nullptr)
        {
            pcharacter->boolDraw = 1;
        }
        break;
    case 0x02:
        pcharacter = CutScene_GetCutsceneCharacter(pscene->iCharacter);
        if (pcharacter != nullptr)
        {
            // The script gives only x and y; the height is taken from the playing field, so the
            // character stands on the ground there.
            const Vector2_structVector ground = {_Fixed(a[0]), _Fixed(a[1])};
            CollPlayfield_eSurfaceType eSurface = {};
            const Vector3_tVector position = {ground.fX, ground.fY,
                                              CollPlayfield_CheckGroundHeight(&ground, &eSurface)};
            Char_InitPosition(pcharacter, &position);
        }
        break;
    case 0x03:
        pcharacter = CutScene_GetCutsceneCharacter(pscene->iCharacter);
        if (pcharacter != nullptr)
        {
            Char_AdjustDirection(pcharacter, _Fixed(a[0]));
        }
        break;
    case 0x04: _Animation(pscene, a[0]); break;
    case 0x05:
        if (bCameraFree)
        {
            // Setting both the current and the next key makes the camera hold still.
            // _CutScene_Next then overwrites the next half if the script ahead has another key.
            pscene->v3CurrentLook = pscene->v3NextLook = _Fixed3(a);
        }
        break;
    case 0x06:
        if (bCameraFree)
        {
            pscene->bCurrentIsVector = pscene->bNextIsVector = 1;
            pscene->v3CurrentFrom = pscene->v3NextFrom = _Fixed3(a);
        }
        break;
    case 0x07:
    case 0x08:
    case 0x09:
        if (bCameraFree)
        {
            pscene->bCurrentIsVector = pscene->bNextIsVector = 0;
            // Opcodes 0x07, 0x08 and 0x09 set heading, elevation and distance, kept in fX, fY and
            // fZ. One opcode changes one component and the other two keep their values, so a
            // script going over from a position key has to give all three.
            float Vector3_tVector::*const afield[3] = {&Vector3_tVector::fX, &Vector3_tVector::fY,
                                                       &Vector3_tVector::fZ};
            float Vector3_tVector::*const field = afield[iOp - 0x07];
            pscene->v3CurrentFrom.*field = pscene->v3NextFrom.*field = _Fixed(a[0]);
        }
        break;
    case 0x0A:
        if (bCameraFree)
        {
            pscene->fCurrentFieldOfView = pscene->fNextFieldOfView = _Fixed(a[0]);
        }
        break;
    case 0x0D:
    {
        const Vector3_tVector ball = _Fixed3(a);
        // Both ends of the ball's path are set, so a throw that follows starts from this spot.
        pscene->v3CurrentBall = pscene->v3NextBall = ball;
        Ball_InitPosition(&Ball_ballGame, &ball);
        break;
    }
    case 0x0E: pscene->v3BallSpin = _Fixed3(a); break;
    case 0x0F: pscene->eKeyPlayer = a[0]; break;
    case 0x10: _BallToRole(pscene, a[0], CSBS_kInGlove); break;
    case 0x11: _BallToRole(pscene, a[0], CSBS_kInHand); break;
    case 0x12:
        pscene->eBallState = CSBS_kInAir;
        Ball_ChangeState(&Ball_ballGame, BALL_STATE_INAIR);
        // The flight starts at v3CurrentBall, which is left alone here: it is the last hand or
        // glove position, or the spot set by opcode 0x0D. The arguments are the frame count, the
        // peak height and the three target coordinates.
        pscene->s32BallFrame = 0;
        pscene->s32BallFrameCount = pscene->s32BallEndFrame = a[0];
        pscene->fBallPathPeak = _Fixed(a[1]);
        pscene->v3NextBall = _Fixed3(a + 2);
        break;
    case 0x13:
        pscene->s32CameraFrame = 0;
        pscene->bCurrentIsVector = 0;
        pscene->v3CurrentLook = pscene->v3NextLook = _Fixed3(a);
        pscene->v3CurrentFrom = pscene->v3NextFrom = _Fixed3(a + 3);
        pscene->fCurrentFieldOfView = pscene->fNextFieldOfView = _Fixed(a[6]);
        // Zeroing both counts drops a running move, so the camera follows the scene's waits again
        // and opcodes 0x05 to 0x0A take effect.
        pscene->s32CameraFrameCount = pscene->s32CameraEndFrame = 0;
        break;
    case 0x14:
        // A move that follows another starts from where the earlier one stands, so the camera does
        // not jump. This must happen before the frame counters and next keys are overwritten,
        // since the position is worked out from them. The test also keeps the division in
        // _CameraMoveNow valid.
        if (pscene->s32CameraEndFrame != 0)
        {
            pscene->bNextIsVector = 0;
            _CameraMoveNow(pscene, &pscene->v3CurrentLook, &pscene->v3CurrentFrom,
                           &pscene->fCurrentFieldOfView);
        }
        pscene->s32CameraFrame = 0;
        pscene->s32CameraFrameCount = pscene->s32CameraEndFrame = a[0];
        pscene->v3NextLook = _Fixed3(a + 1);
        pscene->v3NextFrom = _Fixed3(a + 4);
        pscene->fNextFieldOfView = _Fixed(a[7]);
        break;
    case 0x17: _AnimationFrame(pscene, a[0]); break;
    default: break;  // 0x0C, 0x15, 0x16, 0x18: no effect
    }
}

}  // namespace

// Executes opcodes from the stored position up to and including the next wait. A wait directly
// before the end still sets s32EndFrame although the result is 0. The end opcode is not stepped
// over, so calling again at the end returns 0 again.
int _CutScene_Current(Cut_tCutScene* ai_pScene)
{
    Cut_tCutScene* const p = ai_pScene;
    p->s32StartFrame = p->s32CutSceneFrame;
    const int32_t* const pend = p->ps32ScriptEnd;
    if (p->ps32ScriptPos == nullptr || pend == nullptr)
    {
        return 0;
    }
    while (p->ps32ScriptPos < pend && _Opcode(*p->ps32ScriptPos) != _kOpEnd)
    {
        const int iOp = _Opcode(*p->ps32ScriptPos);
        if (iOp < 0)
        {
            // A word that is no opcode is skipped alone, which brings the reader back in step at
            // the next opcode.
            ++p->ps32ScriptPos;
            continue;
        }
        // An opcode cut short by the stream's end ends the script there.
        if (pend - p->ps32ScriptPos <= _aiArgs[iOp])
        {
            p->ps32ScriptPos = pend;
            break;
        }
        const int32_t* pargs = p->ps32ScriptPos + 1;
        p->ps32ScriptPos = pargs + _aiArgs[iOp];
        if (iOp == _kOpWait)
        {
            // A wait of 30 met at frame 120 ends at frame 150. A wait of 0 leaves end equal to
            // start, which the other functions take as no wait at all.
            p->s32EndFrame = p->s32StartFrame + pargs[0];
            break;
        }
        _Execute(p, iOp, pargs);
    }
    return p->ps32ScriptPos < pend && _Opcode(*p->ps32ScriptPos) != _kOpEnd ? 1 : 0;
}

// Reads the camera opcodes between this wait and the following one into the next key only. The
// script position stays put, so _CutScene_Current executes the same words when the wait is over.
// With a field of view of 40, a wait of 30 frames and then a field of view of 20, the camera zooms
// from 40 to 20 and stands at 30 after 15 frames.
void _CutScene_Next(Cut_tCutScene* ai_pScene)
{
    Cut_tCutScene* const p = ai_pScene;
    // Without frames to spend there is nothing to interpolate over, so the next key stays as it
    // is.
    if (p->s32EndFrame == p->s32StartFrame)
    {
        return;
    }
    const int32_t* pword = p->ps32ScriptPos;
    const int32_t* const pend = p->ps32ScriptEnd;
    while (pword < pend)
    {
        const int iOp = _Opcode(*pword);
        if (iOp == _kOpWait || iOp == _kOpEnd)
        {
            break;
        }
        const bool bCamera = iOp >= 0x05 && iOp <= 0x0A;
        // Other opcodes are passed one word at a time, not by their argument count, so their
        // arguments go through this test too. That relies on argument words staying out of the
        // opcode range.
        if (!bCamera || pend - pword <= _aiArgs[iOp])
        {
            ++pword;
            continue;
        }
        const int32_t* a = pword + 1;
        switch (iOp)
        {
        case 0x05: p->v3NextLook = _Fixed3(a); break;
        case 0x06:
            p->v3NextFrom = _Fixed3(a);
            p->bNextIsVector = 1;
            break;
        case 0x07:
            p->v3NextFrom.fX = _Fixed(a[0]);
            p->bNextIsVector = 0;
            break;
        case 0x08:
            p->v3NextFrom.fY = _Fixed(a[0]);
            p->bNextIsVector = 0;
            break;
        case 0x09:
            p->v3NextFrom.fZ = _Fixed(a[0]);
            p->bNextIsVector = 0;
            break;
        // Only 0x0A gets here, as bCamera has already ruled out everything beyond 0x05 to 0x0A.
        default: p->fNextFieldOfView = _Fixed(a[0]); break;
        }
        pword = a + _aiArgs[iOp];
    }
}

uint32_t CutScene_ScriptCharacters(const int32_t* ps32Script, const int32_t* ps32End)
{
    uint32_t u32Characters = 0;
    const int32_t* p = ps32Script;
    while (p != nullptr && p < ps32End)
    {
        const int iOp = _Opcode(*p);
        if (iOp < 0)
        {
            ++p;
            continue;
        }
        if (iOp == _kOpEnd || ps32End - p <= _aiArgs[iOp])
        {
            break;
        }
        // The range check also keeps the shift below 32 bits. A script that selects characters 0
        // and 9 gives 0x201.
        if (iOp == 0x01 && p[1] >= 0 && p[1] < CUT_CHARACTERS)
        {
            u32Characters |= 1u << p[1];
        }
        p += 1 + _aiArgs[iOp];
    }
    return u32Characters;
}

int _CutScene_ProcessScript(Cut_tCutScene* ai_pScene)
{
    const int iResult = _CutScene_Current(ai_pScene);
    // With nothing after the wait there is no key to look ahead for, so the camera keeps the key
    // it has.
    if (iResult == 1)
    {
        _CutScene_Next(ai_pScene);
    }
    return iResult;
}

int _CutScene_Execute(Cut_tCutScene* ai_pScene, float ai_fElapsedTime)
{
    // For a wait from frame 120 to 150, frames 120 to 149 give 1 and frame 150 gives 0. The frame
    // counter is not advanced here; the caller has to do that.
    const int iResult = ai_pScene->s32EndFrame != ai_pScene->s32StartFrame &&
                                ai_pScene->s32CutSceneFrame < ai_pScene->s32EndFrame
                            ? 1
                            : 0;
    // Characters advance by a fixed sixtieth of a second per call, while the emitters below use
    // the elapsed time passed in. Animating comes before _InterpolateBall so that a held ball
    // follows the new pose.
    Char_AnimationUpdateCharacters(_kFrameTime, CutScene_GetCamera());
    ai_pScene->bJustProcessed = 0;
    ai_pScene->bAnimWasSet = 0;
    PMEmitter_Update(ai_fElapsedTime);
    _InterpolateBall(ai_pScene);
    _InterpolateCamera(ai_pScene);
    return iResult;
}

void _InterpolateBall(Cut_tCutScene* ai_pScene)
{
    Cut_tCutScene* const p = ai_pScene;
    // The role check comes before the ball state, so a ball in the air also needs a role whose
    // player has a character; otherwise it stops moving.
    const int iRole = p->iCurrentRegChar;
    if (iRole < 0 || iRole >= PLAYER_ROLES || Player_applayer[iRole] == nullptr ||
        Player_applayer[iRole]->pcharacter == nullptr)
    {
        return;
    }
    Char_tCharacter* pcharacter = Player_applayer[iRole]->pcharacter;
    Char_UpdateRegistrationPoints(pcharacter);
    Vector3_tVector ball = {};
    switch (p->eBallState)
    {
    case CSBS_kInGlove:
    case CSBS_kInHand:
        ball =
            pcharacter
                ->avectorRegistration[p->eBallState == CSBS_kInGlove ? CHAR_REGISTRATION_GLOVEHAND
                                                                     : CHAR_REGISTRATION_THROWHAND];
        // Remembering the hand position on both ends gives a later throw its starting point.
        p->v3CurrentBall = p->v3NextBall = ball;
        break;
    case CSBS_kInAir:
        ball = CutScene_BallInFlight(p->v3CurrentBall, p->v3NextBall, p->fBallPathPeak,
                                     p->s32BallFrame, p->s32BallEndFrame);
        break;
    default: return;
    }
    Ball_SetPosition(&Ball_ballGame, &ball);
}

Vector3_tVector CutScene_BallInFlight(const Vector3_tVector& from, const Vector3_tVector& to,
                                      float fPeak, int32_t s32Frame, int32_t s32EndFrame)
{
    // A throw of no frames lands at once; past its end the ball stays where it landed.
    float t =
        s32EndFrame > 0 ? static_cast<float>(s32Frame) / static_cast<float>(s32EndFrame) : 1.0f;
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    Vector3_tVector ball = _Lerp(from, to, t);
    if (fPeak > 0.0f)
    {
        // The rise is a parabola of two halves that meet at 0.7, each scaled to its own width so
        // that it is zero at both ends. With a peak of 10, t = 0.35 gives q * q = 2.5 and a rise
        // of 7.5, and t = 0.85 gives 7.5 as well. Using 0.7 on both sides would leave the ball
        // about 8.2 too high on landing.
        const float k = t < 0.7f ? 0.7f : 0.3f;
        const float q = (0.7f - t) * std::sqrt(fPeak) / k;
        ball.fZ += fPeak - q * q;
    }
    return ball;
}

void _InterpolateCamera(Cut_tCutScene* ai_pScene)
{
    Cut_tCutScene* const p = ai_pScene;
    int32_t s32Start = p->s32StartFrame;
    int32_t s32Now = p->s32CutSceneFrame;
    int32_t s32End = p->s32EndFrame;
    // A timed move runs on its own frame counter and takes precedence; otherwise the camera moves
    // across the script's current wait.
    if (p->s32CameraFrameCount >= 1)
    {
        s32Start = 0;
        s32Now = p->s32CameraFrame;
        s32End = p->s32CameraEndFrame;
    }
    Vector3_tVector look;
    Vector3_tVector from;
    float fov;
    if (s32End != s32Start && s32Now < s32End)
    {
        const float t =
            static_cast<float>(s32Now - s32Start) / static_cast<float>(s32End - s32Start);
        fov = p->fCurrentFieldOfView + t * (p->fNextFieldOfView - p->fCurrentFieldOfView);
        look = _Lerp(p->v3CurrentLook, p->v3NextLook, t);
        // A position and a polar key cannot be mixed component by component, so the polar one is
        // first turned into a position about its own look-at point. The result and the flags are
        // stored, so the conversion happens once and later frames blend two positions.
        if (p->bCurrentIsVector != p->bNextIsVector)
        {
            if (!p->bNextIsVector)
            {
                p->v3NextFrom = _PolarToVector(p->v3NextFrom, p->v3NextLook);
                p->bCurrentIsVector = p->bNextIsVector = 1;
            }
            else
            {
                p->v3CurrentFrom = _PolarToVector(p->v3CurrentFrom, p->v3CurrentLook);
                p->bCurrentIsVector = 1;
            }
        }
        from = _Lerp(p->v3CurrentFrom, p->v3NextFrom, t);
        // When both keys are polar, the blend is of angles and distance, taken about the blended
        // look-at point. The camera thus swings round its subject: between two headings at
        // distance 20 it stays 20 away instead of cutting straight across.
        if (!p->bCurrentIsVector)
        {
            from = _PolarToVector(from, look);
        }
    }
    else
    {
        // Before the wait starts (end equals start) the kind is the current key's; once it is
        // over, the next key's.
        const int bVector = s32End == s32Start ? p->bCurrentIsVector : p->bNextIsVector;
        look = p->v3NextLook;
        from = bVector ? p->v3NextFrom : _PolarToVector(p->v3NextFrom, p->v3NextLook);
        fov = p->fNextFieldOfView;
    }
    Cam_Set(CutScene_GetCamera(), &from, &look, 0.0f, fov);
}
