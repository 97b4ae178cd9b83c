#pragma once
// Characters: every person on the field (players, base coaches, bench players, umpires) as a
// small state machine over an animated body. Game logic drives them only through these
// functions; one global list of at most 70 is animated once per game frame.

#include <cstdint>

#include "src/anim/Body.h"
#include "src/anim/Motion.h"
#include "src/core/math/Vector.h"

struct Camera_tCamera;
struct Stats_tDBForm;

enum Char_eType : uint8_t
{
    CHAR_TYPE_NULL = 0,
    CHAR_TYPE_PLAYER = 1,
    CHAR_TYPE_BASECOACH = 2,
    CHAR_TYPE_BENCH = 3,
    CHAR_TYPE_UMP = 4,
    CHAR_TYPES = 5,
};

// What the states 1..35 mean belongs to the role code that sets them. NULL: inactive (not
// drawn, not animated, no animator); FREEZE: drawn but neither animated nor updated.
enum Char_enumState : uint8_t
{
    CHAR_STATE_NULL = 0,
    CHAR_STATE_SIGNALS = 1,
    CHAR_STATE_SET = 2,
    CHAR_STATE_PICKOFF = 3,
    CHAR_STATE_DELIVER = 4,
    CHAR_STATE_THROW = 5,
    CHAR_STATE_STEP = 6,
    CHAR_STATE_SWING = 7,
    CHAR_STATE_BUNT = 8,
    CHAR_STATE_CHECK = 9,
    CHAR_STATE_RECOVER = 10,
    CHAR_STATE_DROPBAT = 11,
    CHAR_STATE_FIELD = 12,
    CHAR_STATE_WALLCOLLISION = 13,
    CHAR_STATE_TAGCOLLISION = 14,
    CHAR_STATE_TRACK = 15,
    CHAR_STATE_CATCH = 16,
    CHAR_STATE_RUN = 17,
    CHAR_STATE_LEADOFF = 18,
    CHAR_STATE_BASERUN = 19,
    CHAR_STATE_STAND = 20,
    CHAR_STATE_JUMP = 21,
    CHAR_STATE_DIVE = 22,
    CHAR_STATE_CLIMBWALL = 23,
    CHAR_STATE_ERROR = 24,
    CHAR_STATE_STEPOUT = 25,
    CHAR_STATE_AVOID = 26,
    CHAR_STATE_CROUCH = 27,
    CHAR_STATE_CALL = 28,
    CHAR_STATE_FROMDUGOUT = 29,
    CHAR_STATE_FROMBULLPEN = 30,
    CHAR_STATE_TODUGOUT = 31,
    CHAR_STATE_DUGOUT = 32,
    CHAR_STATE_BULLPEN = 33,
    CHAR_STATE_STARTNEWPLAY = 34,
    CHAR_STATE_IDLE = 35,
    CHAR_STATE_FREEZE = 36,
    CHAR_STATES = 37,
};

// Registration points: joints the game asks for by role (hands, feet, joints).
enum Char_eRegistration : uint8_t
{
    CHAR_REGISTRATION_GLOVEHAND = 0,
    CHAR_REGISTRATION_THROWHAND = 1,
    CHAR_REGISTRATION_LEFTFOOT = 2,
    CHAR_REGISTRATION_RIGHTFOOT = 3,
    CHAR_REGISTRATION_ROOT = 4,
    CHAR_REGISTRATION_HEAD = 5,
    CHAR_REGISTRATION_LEFTHIP = 6,
    CHAR_REGISTRATION_RIGHTHIP = 7,
    CHAR_REGISTRATION_LEFTKNEE = 8,
    CHAR_REGISTRATION_RIGHTKNEE = 9,
    CHAR_REGISTRATION_LEFTSHOULDER = 10,
    CHAR_REGISTRATION_RIGHTSHOULDER = 11,
    CHAR_REGISTRATION_LEFTBISEP = 12,
    CHAR_REGISTRATION_RIGHTBISEP = 13,
    CHAR_REGISTRATION_LEFTELBOW = 14,
    CHAR_REGISTRATION_RIGHTELBOW = 15,
    CHAR_REGISTRATION_LEFTSHOULDERBLADE = 16,
    CHAR_REGISTRATION_RIGHTSHOULDERBLADE = 17,
    CHAR_REGISTRATION_LEFTANKLE = 18,
    CHAR_REGISTRATION_RIGHTANKLE = 19,
    CHAR_REGISTRATION_LEFTWRIST = 20,
    CHAR_REGISTRATION_RIGHTWRIST = 21,
    CHAR_REGISTRATIONS = 22,
};

// Characters use 0 (full skeleton) and 5 (reduced), or a forced level.
enum Char_enumLod : int8_t
{
    CHAR_LOD_NULL = -1,
    CHAR_LOD_00 = 0,
    CHAR_LOD_01 = 1,
    CHAR_LOD_02 = 2,
    CHAR_LOD_03 = 3,
    CHAR_LOD_04 = 4,
    CHAR_LOD_05 = 5,
    CHAR_LOD_06 = 6,
    CHAR_LOD_07 = 7,
    CHAR_NUM_LODS = 8,
};

enum Char_eUpdateType : int8_t
{
    CHAR_UPDATETYPE_NULL = -1,
    CHAR_UPDATETYPE_GAME = 0,
    CHAR_UPDATETYPE_CUTSCENE = 1,
    CHAR_UPDATETYPE_REPLAY = 2,
    CHAR_UPDATETYPE_ACTIONREPLAY = 3,
    CHAR_UPDATETYPE_SHELL = 4,
    CHAR_UPDATETYPE_VIEWER = 5,
    CHAR_UPDATETYPE_TRANSITION = 6,
    CHAR_ANIMUPDATES = 7,
};

// Owned by whoever created it (the sides' roster records, the umpires, the replay module); the
// list only points to it. Char_Init sets it up; it lives until the game's teardown.
struct Char_tCharacter
{
    Char_eType eType;
    void* pParent;  // the owner: Player_tPlayer of a player, coach or bench player; the umpire
    Char_enumState iState;
    Char_enumState iPreviousState;
    float fStateTime;                // seconds in the state: iStateFrame / 60 after an update
    int32_t iStateFrame;             // updates spent in the state
    int32_t boolDraw;                // 1 while the state is not NULL
    Motion_eMotion eMotion;          // last started, without the start-at-once bit
    Motion_eAnim eAnim;              // last started, without the start-at-once bit
    int32_t boolMirroredAnim;        // the last start was mirrored: chooses the registration joints
    int32_t boolBallInHand;          // set by the ball code while the throwing hand holds the ball
    Vector3_tVector vectorPosition;  // feet
    Vector3_tVector vectorVelocity;  // feet per second, set by the role code
    float fDirection;                // heading, radians about the vertical axis
    Vector3_tVector avectorRegistration[CHAR_REGISTRATIONS];  // refreshed by Char_Update
    _Body_tBody body;
    int32_t boolFrustrumCulled;  // set by the draw pass when the root joint is out of view
};

constexpr int CHAR_MAX_CHARACTERS = 70;

// Filled from index 0 in creation order; emptied at the game's teardown.
struct Char_tCharacterList
{
    int32_t iCharacters;
    Char_tCharacter* apcharacter[CHAR_MAX_CHARACTERS];
};
extern Char_tCharacterList Char_characterlist;

// The character whose animation is being advanced or queried right now; null outside such a
// call. Code called from inside an animation update reads them.
extern Char_tCharacter* _pcharacterCurrentlyAnimating;
extern Char_tCharacter* Char_pAnimationCurrentCharacter;

// Creation and the list. Char_Init appends the character; a 71st is refused with a diagnostic.
void Char_Init(Char_tCharacter* pcharacter, Char_eType eType, void* pParent,
               const Stats_tDBForm* pstats);
void Char_InitCharacterList();
// Destroys every listed character's body; the count stays.
void Char_destroyCharacterList();

// State. A change to the current state changes nothing.
void Char_ChangeState(Char_tCharacter* pcharacter, Char_enumState eState);
void Char_SetStatePositionAndMotion(Char_tCharacter* pcharacter, Char_enumState eState, float fX,
                                    float fY, float fZ, float fDirection, Motion_eMotion eMotion);
void Char_Reposition(Char_tCharacter* pcharacter, float fX, float fY, float fZ, float fDirection);

// Starting animations: speed 1.0 and not mirrored unless given.
void Char_StartMotionWithMirrorAndSpeed(Char_tCharacter* pcharacter, Motion_eMotion eMotion,
                                        int boolMirror, float fSpeed);
void Char_StartMotionWithMirror(Char_tCharacter* pcharacter, Motion_eMotion eMotion,
                                int boolMirror);
void Char_StartMotionWithSpeed(Char_tCharacter* pcharacter, Motion_eMotion eMotion, float fSpeed);
void Char_StartMotion(Char_tCharacter* pcharacter, Motion_eMotion eMotion);
void Char_StartAnimWithMirrorAndSpeed(Char_tCharacter* pcharacter, Motion_eAnim eAnim,
                                      int boolMirror, float fSpeed);
void Char_StartAnimWithMirror(Char_tCharacter* pcharacter, Motion_eAnim eAnim, int boolMirror);
void Char_StartAnimWithSpeed(Char_tCharacter* pcharacter, Motion_eAnim eAnim, float fSpeed);
void Char_StartAnim(Char_tCharacter* pcharacter, Motion_eAnim eAnim);

// Animation queries and control.
// Non-zero once at most 1/60 s of the animation remains.
int Char_AnimIsFinished(const Char_tCharacter* pcharacter);
float Char_GetAnimUnitTime(Char_tCharacter* pcharacter);
void Char_SetAnimUnitTime(Char_tCharacter* pcharacter, float fUnitTime);
void Char_FreeAnimation(Char_tCharacter* pcharacter);
float Char_fSpecialFramesGetTimeToNextChange(Char_tCharacter* pcharacter, int iSpecialFrame);
// Advances the animation by the elapsed seconds; WithBrov then copies the root motion back.
void Char_AnimateWithBrov(Char_tCharacter* pcharacter, float fElapsed);
void Char_AnimateWithoutBrov(Char_tCharacter* pcharacter, float fElapsed);

// Positions (feet) and headings (radians).
void Char_InitPosition(Char_tCharacter* pcharacter, const Vector3_tVector* pposition);
void Char_AdjustPosition(Char_tCharacter* pcharacter, const Vector3_tVector* pposition);
void Char_AdjustDirection(Char_tCharacter* pcharacter, float fDirection);
void Char_SetVelocity(Char_tCharacter* pcharacter, const Vector3_tVector* pvelocity);
void Char_GetJointPosition(Char_tCharacter* pcharacter, int iJoint, Vector3_tVector* pout);
// The skeleton joint of a registration point (mirrored animations swap sides); a registration
// outside the table answers ROOT's joint with a diagnostic.
int Char_GetRegistrationJoint(const Char_tCharacter* pcharacter, int eRegistration);
void Char_GetRegistrationPosition(const Char_tCharacter* pcharacter, int eRegistration,
                                  Vector3_tVector* pout);
void Char_UpdateRegistrationPoints(Char_tCharacter* pcharacter);
// THROWHAND while the ball is in hand or a ball-throwing motion plays, else GLOVEHAND.
Char_eRegistration Char_GetHeldBalleRegistration(const Char_tCharacter* pcharacter);
void Char_GetHeldBallPosition(const Char_tCharacter* pcharacter, Vector3_tVector* pout);

// Frame functions.
void Char_TopOfFrameInit(Char_tCharacter* pcharacter);
// The game's character step: both animation passes on the game camera, then Char_Update on
// every listed character unless a cut-scene is active.
void Char_UpdateCharacters(float fElapsed);
void Char_Update(Char_tCharacter* pcharacter);
void Char_AnimationUpdate(Char_tCharacter* pcharacter, float fElapsed, int boolUpdateBrov);
void Char_AnimationEvalHierarchy(Char_tCharacter* pcharacter, const Camera_tCamera* pcamera);
// First every animation advances, then every skeleton is evaluated (NULL and FREEZE skipped).
void Char_AnimationUpdateCharacters(float fElapsed, const Camera_tCamera* pcamera);
void Char_AnimationBeginAnimation(Char_tCharacter* pcharacter);
void Char_AnimationEndAnimation();
tHierarchy* Char_AnimationSetLodAndHierarchy(Char_tCharacter* pcharacter,
                                             const Camera_tCamera* pcamera);
int Char_SetCharacterLod(Char_tCharacter* pcharacter, const Camera_tCamera* pcamera);
Char_eUpdateType Char_CurrentCharacterAnimating(Char_tCharacter** ppcharacter);
