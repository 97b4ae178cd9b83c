/*
 * Keeps a global list of characters and, once per frame, advances their animations, evaluates
 * their skeletons and counts their time in the current state. Char_Init enters a character in the
 * NULL state; a change to another state gives its body an animator, and the start functions then
 * set a motion or animation going and note what was started. In the frame step, root motion flows
 * from the draw skin back into the character's position and heading, the skeletons are evaluated
 * at a detail level chosen from the camera distance, and Char_Update stores the joint positions
 * that the held-ball queries read. Two global pointers name the character being worked on, so that
 * code called from inside an animation update can find it.
 */
#include "src/anim/Char.h"

#include <array>

#include "platform/kernel/Diag.h"
#include "src/game/Game.h"
#include "src/render/Camera.h"
#include "src/render/PMEmitter.h"
#include "src/replay/ReplayGame.h"

Char_tCharacterList Char_characterlist = {};
// The start functions and joint queries set just this pointer, while Char_AnimationBeginAnimation
// sets both. Whoever sets them writes null when done instead of restoring the earlier value, so
// these scopes must not be nested.
Char_tCharacter* _pcharacterCurrentlyAnimating = nullptr;
Char_tCharacter* Char_pAnimationCurrentCharacter = nullptr;

namespace
{
// Turns update counts into seconds and is the end margin in Char_AnimIsFinished. It does not
// depend on the elapsed time passed to the animation update.
constexpr float _kFrameTime = 1.0f / 60.0f;

// Skeleton joints of the registration points, for normal and mirrored animations: a mirrored
// animation swaps left and right and the glove hand with the throwing hand.
struct _tRegistrationJoints
{
    int8_t iNormal;
    int8_t iMirrored;
};
// Indexed by the value of Char_eRegistration, so the rows must keep the order of that enum.
// LEFTFOOT is 2, and row 2 gives joint 6 normally and joint 11 when mirrored.
constexpr std::array<_tRegistrationJoints, CHAR_REGISTRATIONS> _aregistrationjoint = {{
    {36, 58},  // GLOVEHAND: L_Glove_Ball_Registration / R_hand_Ball_Registration
    {58, 36},  // THROWHAND
    {6, 11},   // LEFTFOOT: L_foot_Loc / R_foot_Loc
    {11, 6},   // RIGHTFOOT
    {1, 1},    // ROOT
    {60, 60},  // HEAD
    {2, 7},    // LEFTHIP: L_femur / R_femur
    {7, 2},    // RIGHTHIP
    {3, 8},    // LEFTKNEE: L_tibia / R_tibia
    {8, 3},    // RIGHTKNEE
    {16, 38},  // LEFTSHOULDER: L_humerus / R_humerus
    {38, 16},  // RIGHTSHOULDER
    {17, 39},  // LEFTBISEP: L_humerus_twist / R_humerus_twist
    {39, 17},  // RIGHTBISEP
    {18, 40},  // LEFTELBOW: L_ulna / R_ulna
    {40, 18},  // RIGHTELBOW
    {15, 37},  // LEFTSHOULDERBLADE: L_scapula / R_scapula
    {37, 15},  // RIGHTSHOULDERBLADE
    {4, 9},    // LEFTANKLE: L_foot / R_foot
    {9, 4},    // RIGHTANKLE
    {20, 42},  // LEFTWRIST: L_hand / R_hand
    {42, 20},  // RIGHTWRIST
}};
static_assert(_aregistrationjoint.size() == CHAR_REGISTRATIONS);

// While one of these is the character's motion the ball is in the throwing hand.
constexpr std::array<Motion_eMotion, 9> _aeThrowingMotions = {
    Mot_motion_F_CrouchThrowToBase, Mot_motion_F_EasyThrow,       Mot_motion_F_LongEasyThrow,
    Mot_motion_F_OutFielderThrow,   Mot_motion_F_RunThrow,        Mot_motion_F_Throw,
    Mot_motion_P_Pickoff,           Mot_motion_P_StretchDelivery, Mot_motion_P_WindupDelivery,
};

// Squared distance under which a character gets the full skeleton (55 ft), and the field of
// view the distance is scaled to (32 degrees).
constexpr float _kFullLodDistanceSquared = 3025.0f;
constexpr float _kLodFieldOfView = 0.55850536f;
// The height a body is measured at, whatever its z.
constexpr float _kBodyHeight = 5.5f;

// Both passes of Char_AnimationUpdateCharacters ask this, so a frozen character is neither
// advanced nor evaluated there.
bool _Skipped(const Char_tCharacter* pcharacter)
{
    return pcharacter->iState == CHAR_STATE_NULL || pcharacter->iState == CHAR_STATE_FREEZE;
}

// Stores the pointer without taking ownership or looking for duplicates. A character entered twice
// would be advanced twice per frame, so Char_Init should run once per character for each filling
// of the list.
void _AddToCharacterList(Char_tCharacter* pcharacter)
{
    // With 70 entries the last index is 69. A character turned away here is still initialised, but
    // the frame loops and Char_destroyCharacterList do not reach it.
    if (Char_characterlist.iCharacters >= CHAR_MAX_CHARACTERS)
    {
        DIAG("character list full (%d): character not added", CHAR_MAX_CHARACTERS);
        return;
    }
    Char_characterlist.apcharacter[Char_characterlist.iCharacters++] = pcharacter;
}

void _RecordMotion(Char_tCharacter* pcharacter, Motion_eMotion eMotion, Motion_eAnim eAnim,
                   int boolMirror)
{
    // After a refusal the three fields go on describing the previous start, so the choice of
    // registration joints does not change.
    if (eAnim < 0)
    {
        return;  // refused: nothing started
    }
    // The start-at-once bit belongs to the request and not to the motion's identity. Left in, it
    // would make comparisons such as the one with _aeThrowingMotions fail.
    pcharacter->eMotion = static_cast<Motion_eMotion>(eMotion & ~Motion_kStartAtOnce);
    pcharacter->eAnim = eAnim;
    pcharacter->boolMirroredAnim = boolMirror != 0 ? 1 : 0;
}

// Counterpart of _RecordMotion for a start by animation: here the motion is the answer from
// Motion_StartAnim, a negative one meaning refusal, and the bit is stripped from the animation
// that was asked for.
void _RecordAnim(Char_tCharacter* pcharacter, Motion_eAnim eAnim, Motion_eMotion eMotion,
                 int boolMirror)
{
    if (eMotion < 0)
    {
        return;
    }
    pcharacter->eMotion = eMotion;
    pcharacter->eAnim = static_cast<Motion_eAnim>(eAnim & ~Motion_kStartAtOnce);
    pcharacter->boolMirroredAnim = boolMirror != 0 ? 1 : 0;
}

void _StartMotion(Char_tCharacter* pcharacter, Motion_eMotion eMotion, int boolMirror, float fSpeed)
{
    // Set around the call so that Char_CurrentCharacterAnimating can name this character to code
    // that runs during the start.
    _pcharacterCurrentlyAnimating = pcharacter;
    const Motion_eAnim eAnim =
        Motion_StartMotion(eMotion, &pcharacter->body.anim, boolMirror, fSpeed);
    _pcharacterCurrentlyAnimating = nullptr;
    _RecordMotion(pcharacter, eMotion, eAnim, boolMirror);
}

void _StartAnim(Char_tCharacter* pcharacter, Motion_eAnim eAnim, int boolMirror, float fSpeed)
{
    _pcharacterCurrentlyAnimating = pcharacter;
    const Motion_eMotion eMotion =
        Motion_StartAnim(eAnim, &pcharacter->body.anim, boolMirror, fSpeed);
    _pcharacterCurrentlyAnimating = nullptr;
    _RecordAnim(pcharacter, eAnim, eMotion, boolMirror);
}

// Movement contained in the animation happens in the draw skin. Copying it back makes the
// character's own position and heading follow it.
void _CopyRootMotion(Char_tCharacter* pcharacter)
{
    const _DrawSkin_tDrawSkin& drawskin = pcharacter->body.anim.drawSkin;
    pcharacter->vectorPosition = drawskin.vector3Position;
    pcharacter->fDirection = drawskin.vector3Orientation.fZ;
}

// Steps 2 and 3 of one character's animation update, inside begin/end.
void _AdvanceAnimation(Char_tCharacter* pcharacter, float fElapsed, int boolUpdateBrov)
{
    _CharAnim_tCharAnim& anim = pcharacter->body.anim;
    const uint32_t u32Flags = anim.animseq.u32CtrlFlags;
    // The update is left out only when the draw skin reports it done and this flag is set as well.
    // The root motion is still copied below in that case.
    if (!(DrawSkin_bUpdateDone(&anim.drawSkin) && (u32Flags & 0x100000) != 0))
    {
        // A sequence holding any of the low control flags stands still this frame.
        const float fStep = (u32Flags & 0xFFFF) != 0 ? 0.0f : fElapsed;
        // CharAnim_Update sets this flag for the bat but not for the body, so the body's has to be
        // set here.
        anim.drawSkin.bRequireAllJointsEval = 1;
        // A held sequence still gets its update, with a step of zero, and an attached bat receives
        // the same zero step.
        CharAnim_Update(&anim, fStep);
    }
    if (boolUpdateBrov)
    {
        _CopyRootMotion(pcharacter);
    }
}
}  // namespace

// ---- Creation and the list ----

void Char_Init(Char_tCharacter* pcharacter, Char_eType eType, void* pParent,
               const Stats_tDBForm* pstats)
{
    pcharacter->eType = eType;
    pcharacter->pParent = pParent;
    pcharacter->boolDraw = 0;
    pcharacter->eMotion = Mot_motion_AAANull;
    pcharacter->eAnim = Mot_anim_bindpose;
    // Every character, umpires included, is built on the player model.
    Body_Init(&pcharacter->body, eType, BODY_MODEL_PLAYER, pstats);
    // Reads iState, so the record must already hold a definite value there. If it is NULL the call
    // returns at once; otherwise the state counters are cleared and the animator is deleted, which
    // needs the body initialised above.
    Char_ChangeState(pcharacter, CHAR_STATE_NULL);
    _AddToCharacterList(pcharacter);
}

// Resets the count and nothing else. Bodies that are to be released need Char_destroyCharacterList
// first, because that loop runs over the count cleared here.
void Char_InitCharacterList()
{
    Char_characterlist.iCharacters = 0;
}

void Char_destroyCharacterList()
{
    for (int i = 0; i < Char_characterlist.iCharacters; ++i)
    {
        Body_Destroy(&Char_characterlist.apcharacter[i]->body);
    }
}

// ---- State ----

void Char_ChangeState(Char_tCharacter* pcharacter, Char_enumState eState)
{
    // A repeated request does not restart the state clock; iStateFrame and fStateTime run on.
    if (pcharacter->iState == eState)
    {
        return;
    }
    const Char_enumState eOld = pcharacter->iState;
    pcharacter->iPreviousState = eOld;
    pcharacter->iState = eState;
    pcharacter->iStateFrame = 0;
    pcharacter->fStateTime = 0.0f;
    if (eState != CHAR_STATE_NULL)
    {
        pcharacter->boolDraw = 1;
        // The animator is created on leaving NULL and deleted on entering it. Changes between two
        // active states, FREEZE included, keep the existing one.
        if (eOld == CHAR_STATE_NULL)
        {
            Body_AnimatorNew(&pcharacter->body);
        }
    }
    else
    {
        pcharacter->boolDraw = 0;
        Body_AnimatorDelete(&pcharacter->body);
    }
}

void Char_SetStatePositionAndMotion(Char_tCharacter* pcharacter, Char_enumState eState, float fX,
                                    float fY, float fZ, float fDirection, Motion_eMotion eMotion)
{
    // The state goes first: if it leaves NULL, the animator is created before position, heading
    // and motion are applied. If the state is already current, those three are applied all the
    // same.
    Char_ChangeState(pcharacter, eState);
    const Vector3_tVector position = {fX, fY, fZ};
    Char_InitPosition(pcharacter, &position);
    Char_AdjustDirection(pcharacter, fDirection);
    Char_StartMotion(pcharacter, eMotion);
}

// Moves and turns the character while its state and current animation carry on. The velocity is
// zeroed by Char_InitPosition.
void Char_Reposition(Char_tCharacter* pcharacter, float fX, float fY, float fZ, float fDirection)
{
    const Vector3_tVector position = {fX, fY, fZ};
    Char_InitPosition(pcharacter, &position);
    Char_AdjustDirection(pcharacter, fDirection);
}

// ---- Starting animations ----

void Char_StartMotionWithMirrorAndSpeed(Char_tCharacter* pcharacter, Motion_eMotion eMotion,
                                        int boolMirror, float fSpeed)
{
    _StartMotion(pcharacter, eMotion, boolMirror, fSpeed);
}

void Char_StartMotionWithMirror(Char_tCharacter* pcharacter, Motion_eMotion eMotion, int boolMirror)
{
    _StartMotion(pcharacter, eMotion, boolMirror, 1.0f);
}

void Char_StartMotionWithSpeed(Char_tCharacter* pcharacter, Motion_eMotion eMotion, float fSpeed)
{
    _StartMotion(pcharacter, eMotion, 0, fSpeed);
}

void Char_StartMotion(Char_tCharacter* pcharacter, Motion_eMotion eMotion)
{
    _StartMotion(pcharacter, eMotion, 0, 1.0f);
}

void Char_StartAnimWithMirrorAndSpeed(Char_tCharacter* pcharacter, Motion_eAnim eAnim,
                                      int boolMirror, float fSpeed)
{
    _StartAnim(pcharacter, eAnim, boolMirror, fSpeed);
}

void Char_StartAnimWithMirror(Char_tCharacter* pcharacter, Motion_eAnim eAnim, int boolMirror)
{
    _StartAnim(pcharacter, eAnim, boolMirror, 1.0f);
}

void Char_StartAnimWithSpeed(Char_tCharacter* pcharacter, Motion_eAnim eAnim, float fSpeed)
{
    _StartAnim(pcharacter, eAnim, 0, fSpeed);
}

void Char_StartAnim(Char_tCharacter* pcharacter, Motion_eAnim eAnim)
{
    _StartAnim(pcharacter, eAnim, 0, 1.0f);
    // The other start functions here leave this flag alone. Clearing it keeps Char_TopOfFrameInit
    // from carrying a bench player's finished pose over the new animation.
    pcharacter->body.bAnimateDone = 0;
}

// ---- Animation queries and control ----

int Char_AnimIsFinished(const Char_tCharacter* pcharacter)
{
    const _CharAnim_tCharAnim& anim = pcharacter->body.anim;
    // A refused start counts as finished, so code waiting for the end is not held up. The flag
    // stays up until CharAnim_SetAnim succeeds or the body's animation is initialised again.
    if (anim.bStartRefused != 0)
    {
        return 1;
    }
    return AnimSeq_bIsFinished(
        anim.drawSkin.pAnimSeq != nullptr ? anim.drawSkin.pAnimSeq : &anim.animseq, _kFrameTime);
}

float Char_GetAnimUnitTime(Char_tCharacter* pcharacter)
{
    // With no active controller, AnimSeq_pGetActiveCtrl falls back to the sequence's first one, so
    // the result is not null.
    return AnimSeq_pGetActiveCtrl(&pcharacter->body.anim.animseq)->curkey;
}

void Char_SetAnimUnitTime(Char_tCharacter* pcharacter, float fUnitTime)
{
    _CharAnim_tCharAnim& anim = pcharacter->body.anim;
    _ANIMCTRL* pctrl = AnimSeq_pGetActiveCtrl(&anim.animseq);
    pctrl->curkey = fUnitTime;
    // Goes with a key written by hand; CharAnim_SetAnim sets it too when it resumes an interrupted
    // animation at its old key.
    pctrl->bKeyWasSet = 1;
    // The bat is moved to the same key only if the body's animation has a matching bat animation.
    // Otherwise the bat holds an earlier animation, to which this key does not belong.
    if (anim.pDrawSkinBat != nullptr && anim.pDrawSkinBat->pAnimSeq != nullptr &&
        Motion_GetMatchingBatAnim(anim.e_animenum) != Motion_kbatanim_bindpose_bat)
    {
        _ANIMCTRL* pbatctrl = AnimSeq_pGetActiveCtrl(anim.pDrawSkinBat->pAnimSeq);
        pbatctrl->curkey = fUnitTime;
        pbatctrl->bKeyWasSet = 1;
    }
}

void Char_FreeAnimation(Char_tCharacter* pcharacter)
{
    if (pcharacter != nullptr)
    {
        CharAnim_FreeAnimation(&pcharacter->body.anim);
    }
}

// The answer is -1 when the active controller has no animation data.
float Char_fSpecialFramesGetTimeToNextChange(Char_tCharacter* pcharacter, int iSpecialFrame)
{
    _pcharacterCurrentlyAnimating = pcharacter;
    const float fTime = AnimCtrl_fSpecialFramesGetTimeToNextChange(
        AnimSeq_pGetActiveCtrl(&pcharacter->body.anim.animseq), iSpecialFrame);
    _pcharacterCurrentlyAnimating = nullptr;
    return fTime;
}

void Char_AnimateWithBrov(Char_tCharacter* pcharacter, float fElapsed)
{
    const _ANIMSEQ& seq = pcharacter->body.anim.animseq;
    // Without an active controller or a valid animation nothing advances, and the root motion is
    // not copied either, so the character keeps its position and heading.
    if (seq.pAnimCtrl == nullptr || seq.pAnimCtrl->e_animenum < 0)
    {
        return;
    }
    Char_AnimateWithoutBrov(pcharacter, fElapsed);
    _CopyRootMotion(pcharacter);
}

// Does less than Char_AnimationUpdate: it registers nothing with the emitter, does not hold
// sequences for their low control flags and leaves Char_pAnimationCurrentCharacter alone.
void Char_AnimateWithoutBrov(Char_tCharacter* pcharacter, float fElapsed)
{
    _pcharacterCurrentlyAnimating = pcharacter;
    CharAnim_Update(&pcharacter->body.anim, fElapsed);
    _pcharacterCurrentlyAnimating = nullptr;
}

// ---- Positions ----

void Char_InitPosition(Char_tCharacter* pcharacter, const Vector3_tVector* pposition)
{
    // Placing a character also stops it; use Char_AdjustPosition to move it and keep its velocity.
    Char_AdjustPosition(pcharacter, pposition);
    pcharacter->vectorVelocity = {0.0f, 0.0f, 0.0f};
}

void Char_AdjustPosition(Char_tCharacter* pcharacter, const Vector3_tVector* pposition)
{
    // Position is held twice, here and in the draw skin, and both must be written. With only this
    // one changed, the next _CopyRootMotion would overwrite it with the old place.
    pcharacter->vectorPosition = *pposition;
    CharAnim_SetVector3Position(&pcharacter->body.anim, pposition);
}

void Char_AdjustDirection(Char_tCharacter* pcharacter, float fDirection)
{
    // Written to both copies for the same reason as the position. The bat turns along while the
    // body's animation has a bat one.
    pcharacter->fDirection = fDirection;
    CharAnim_SetfDirection(&pcharacter->body.anim, fDirection);
}

void Char_SetVelocity(Char_tCharacter* pcharacter, const Vector3_tVector* pvelocity)
{
    // Stored for others to use; no function here applies the velocity to the position.
    pcharacter->vectorVelocity = *pvelocity;
}

// Asks the skeleton at the time of the call, whereas Char_GetRegistrationPosition returns a point
// stored earlier.
void Char_GetJointPosition(Char_tCharacter* pcharacter, int iJoint, Vector3_tVector* pout)
{
    _pcharacterCurrentlyAnimating = pcharacter;
    DrawSkin_GetJointPosition(&pcharacter->body.anim.drawSkin, iJoint, pout);
    _pcharacterCurrentlyAnimating = nullptr;
}

int Char_GetRegistrationJoint(const Char_tCharacter* pcharacter, int eRegistration)
{
    if (eRegistration < 0 || eRegistration >= CHAR_REGISTRATIONS)
    {
        DIAG("registration %d outside 0..%d: root joint", eRegistration, CHAR_REGISTRATIONS - 1);
        eRegistration = CHAR_REGISTRATION_ROOT;
    }
    const _tRegistrationJoints& joints = _aregistrationjoint[eRegistration];
    // THROWHAND gives joint 58 in a normal animation and 36 in a mirrored one, where the other
    // hand throws.
    return pcharacter->boolMirroredAnim ? joints.iMirrored : joints.iNormal;
}

// Returns the point as of the last Char_UpdateRegistrationPoints. It is therefore not refreshed
// while the character is frozen, or by the frame step during a cut-scene.
void Char_GetRegistrationPosition(const Char_tCharacter* pcharacter, int eRegistration,
                                  Vector3_tVector* pout)
{
    if (eRegistration < 0 || eRegistration >= CHAR_REGISTRATIONS)
    {
        DIAG("registration %d outside 0..%d: root", eRegistration, CHAR_REGISTRATIONS - 1);
        eRegistration = CHAR_REGISTRATION_ROOT;
    }
    *pout = pcharacter->avectorRegistration[eRegistration];
}

// Should run after the skeleton has been evaluated for the frame, as in Char_UpdateCharacters,
// where both animation passes come before Char_Update.
void Char_UpdateRegistrationPoints(Char_tCharacter* pcharacter)
{
    for (int r = 0; r < CHAR_REGISTRATIONS; ++r)
    {
        Char_GetJointPosition(pcharacter, Char_GetRegistrationJoint(pcharacter, r),
                              &pcharacter->avectorRegistration[r]);
    }
}

Char_eRegistration Char_GetHeldBalleRegistration(const Char_tCharacter* pcharacter)
{
    if (pcharacter->boolBallInHand)
    {
        return CHAR_REGISTRATION_THROWHAND;
    }
    // eMotion holds the last motion started, even after it has played out, so the throwing hand
    // remains the answer until another motion is recorded.
    for (const Motion_eMotion eMotion : _aeThrowingMotions)
    {
        if (pcharacter->eMotion == eMotion)
        {
            return CHAR_REGISTRATION_THROWHAND;
        }
    }
    return CHAR_REGISTRATION_GLOVEHAND;
}

void Char_GetHeldBallPosition(const Char_tCharacter* pcharacter, Vector3_tVector* pout)
{
    Char_GetRegistrationPosition(pcharacter, Char_GetHeldBalleRegistration(pcharacter), pout);
}

// ---- Frame functions ----

void Char_TopOfFrameInit(Char_tCharacter* pcharacter)
{
    if (pcharacter == nullptr)
    {
        return;
    }
    // Read before Body_TopOfFrameInit so that the flag can be put back afterwards, whatever that
    // call does to it.
    const int32_t bAnimateDone = pcharacter->body.bAnimateDone;
    Body_TopOfFrameInit(&pcharacter->body);
    // A frozen bench player keeps the pose prepared once; a cut-scene poses him afresh.
    if (pcharacter->eType == CHAR_TYPE_BENCH && bAnimateDone && !Cut_cutscene.bIsActive)
    {
        pcharacter->body.bAnimateDone = 1;
    }
}

void Char_UpdateCharacters(float fElapsed)
{
    // Comes before the Char_Update loop so that the registration points are taken from this
    // frame's skeletons.
    Char_AnimationUpdateCharacters(fElapsed, Game_game.renderGame.pCam);
    // During a cut-scene the animations go on, but this step leaves state clocks and registration
    // points as they are.
    if (Cut_cutscene.bIsActive)
    {
        return;
    }
    for (int i = 0; i < Char_characterlist.iCharacters; ++i)
    {
        Char_Update(Char_characterlist.apcharacter[i]);
    }
}

void Char_Update(Char_tCharacter* pcharacter)
{
    if (pcharacter->iState != CHAR_STATE_NULL)
    {
        // A bench player plays the first frames of each state's animation, then holds the pose.
        if (pcharacter->eType == CHAR_TYPE_BENCH && pcharacter->iState != CHAR_STATE_FREEZE &&
            pcharacter->fStateTime > 0.0f)
        {
            // The first update in a state sees time 0 and leaves 1/60; the second sees 1/60 and
            // freezes the player. A state set before the frame step is thus animated for two
            // frames. The change also zeroes the counters, which then count the frozen state from
            // 1.
            Char_ChangeState(pcharacter, CHAR_STATE_FREEZE);
        }
        // A frozen character keeps its stored points, and the update that has just frozen it does
        // not refresh them either.
        if (pcharacter->iState != CHAR_STATE_FREEZE)
        {
            Char_UpdateRegistrationPoints(pcharacter);
        }
    }
    ++pcharacter->iStateFrame;
    // Computed afresh from the count, so rounding errors do not add up: 90 updates give 1.5
    // seconds. The count also runs in the NULL state.
    pcharacter->fStateTime = static_cast<float>(pcharacter->iStateFrame) * _kFrameTime;
}

// Advances one character without evaluating its skeleton; Char_AnimationEvalHierarchy has to
// follow for that.
void Char_AnimationUpdate(Char_tCharacter* pcharacter, float fElapsed, int boolUpdateBrov)
{
    Char_AnimationBeginAnimation(pcharacter);
    _AdvanceAnimation(pcharacter, fElapsed, boolUpdateBrov);
    Char_AnimationEndAnimation();
}

void Char_AnimationEvalHierarchy(Char_tCharacter* pcharacter, const Camera_tCamera* pcamera)
{
    _CharAnim_tCharAnim& anim = pcharacter->body.anim;
    // The hierarchy must be chosen before the evaluation below, which works on the same body.
    // Callers wrap this function in the begin and end calls, since it does not set the current
    // character itself.
    AnimSeq_SetHierarchy(&anim.animseq, Char_AnimationSetLodAndHierarchy(pcharacter, pcamera));
    DrawSkin_EvaluateHierarchy(&anim.drawSkin, 1);
    if (anim.pDrawSkinBat != nullptr)
    {
        DrawSkin_EvaluateHierarchy(anim.pDrawSkinBat, 1);
    }
}

void Char_AnimationUpdateCharacters(float fElapsed, const Camera_tCamera* pcamera)
{
    for (int i = 0; i < Char_characterlist.iCharacters; ++i)
    {
        Char_tCharacter* pcharacter = Char_characterlist.apcharacter[i];
        if (!_Skipped(pcharacter))
        {
            Char_AnimationUpdate(pcharacter, fElapsed, 1);
        }
    }
    // Every animation has advanced before any skeleton is evaluated.
    for (int i = 0; i < Char_characterlist.iCharacters; ++i)
    {
        Char_tCharacter* pcharacter = Char_characterlist.apcharacter[i];
        if (!_Skipped(pcharacter))
        {
            Char_AnimationBeginAnimation(pcharacter);
            Char_AnimationEvalHierarchy(pcharacter, pcamera);
            Char_AnimationEndAnimation();
        }
    }
}

// Must be paired with Char_AnimationEndAnimation, or this character would stay registered as the
// current one after its update.
void Char_AnimationBeginAnimation(Char_tCharacter* pcharacter)
{
    Char_pAnimationCurrentCharacter = pcharacter;
    _pcharacterCurrentlyAnimating = pcharacter;
    PMEmitter_RegisterCharacter(pcharacter);
}

void Char_AnimationEndAnimation()
{
    Char_pAnimationCurrentCharacter = nullptr;
    _pcharacterCurrentlyAnimating = nullptr;
    PMEmitter_RegisterCharacter(nullptr);
}

tHierarchy* Char_AnimationSetLodAndHierarchy(Char_tCharacter* pcharacter,
                                             const Camera_tCamera* pcamera)
{
    const int iLod = Char_SetCharacterLod(pcharacter, pcamera);
    // An umpire gets the reduced hierarchy even at level 0. For the others, each forced level
    // other than 0 also leads to the reduced one.
    return iLod == CHAR_LOD_00 && pcharacter->body.iType != CHAR_TYPE_UMP
               ? AnimTitle_pPlayerHier
               : AnimTitle_pPlayerHierLow;
}

int Char_SetCharacterLod(Char_tCharacter* pcharacter, const Camera_tCamera* pcamera)
{
    _Body_tBody& body = pcharacter->body;
    // Without a camera the distance from the last measurement stays in use.
    if (pcamera != nullptr)
    {
        const Vector3_tVector& at = body.anim.drawSkin.vector3Position;
        const float fDx = pcamera->vectorFrom.fX - at.fX;
        const float fDy = pcamera->vectorFrom.fY - at.fY;
        const float fDz = pcamera->vectorFrom.fZ - _kBodyHeight;
        // A narrower view makes a character larger on screen, so it counts as nearer. At 16
        // degrees the ratio is 0.5 and its square 0.25: 100 ft gives 10000 * 0.25 = 2500, below
        // 3025 and so full detail, while at 32 degrees it stays 10000 and is reduced.
        const float fZoom = pcamera->angleFieldOfView / _kLodFieldOfView;
        body.fDistanceToCamera = (fDx * fDx + fDy * fDy + fDz * fDz) * (fZoom * fZoom);
    }
    int iLod;
    // A forced level outranks every other rule, bench players and umpires included.
    if (body.iForcedLOD != CHAR_LOD_NULL)
    {
        iLod = body.iForcedLOD;
    }
    else if (pcharacter->eType == CHAR_TYPE_BENCH)
    {
        iLod = CHAR_LOD_05;
    }
    else if (body.iType == CHAR_TYPE_UMP || body.fDistanceToCamera < _kFullLodDistanceSquared)
    {
        iLod = CHAR_LOD_00;
    }
    else
    {
        iLod = CHAR_LOD_05;
    }
    body.iLOD = iLod;
    return iLod;
}

Char_eUpdateType Char_CurrentCharacterAnimating(Char_tCharacter** ppcharacter)
{
    *ppcharacter = _pcharacterCurrentlyAnimating;
    // The order decides when several modes are active at once: action replay comes before replay,
    // and replay before cut-scene. The type describes the running mode and not the character,
    // whose pointer is null outside an animation call.
    if (ActionReplay_cutscene.bIsActive == 1)
    {
        return CHAR_UPDATETYPE_ACTIONREPLAY;
    }
    if (Replay_replay.bShellIsActive == 1)
    {
        return CHAR_UPDATETYPE_REPLAY;
    }
    if (Cut_cutscene.bIsActive == 1)
    {
        return CHAR_UPDATETYPE_CUTSCENE;
    }
    return CHAR_UPDATETYPE_GAME;
}
