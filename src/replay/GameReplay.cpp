/*
 * Records a play as it runs and shows it again by posing the live characters, bats and ball. The
 * record callback writes a static block (who fills which role, character states, the two teams) or
 * a frame: a ball record followed by character records of two possible sizes. The playback
 * callback reads the same layout and blends two neighbouring frames. Both sides find bodies
 * through GameReplay_GetReplayCharacter, so a record's place in the frame is its character index.
 * Since playback works on the live game, GameReplay_StartReplay saves what it will overwrite and
 * GameReplay_StopReplay must follow to put it back.
 */
#include "src/replay/GameReplay.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "src/anim/AnimCtrl.h"
#include "src/anim/AnimData.h"
#include "src/anim/AnimSeq.h"
#include "src/anim/AnimationTitle.h"
#include "src/anim/Char.h"
#include "src/anim/CharAnim.h"
#include "src/anim/ClAccessory.h"
#include "src/anim/DataBody.h"
#include "src/anim/Motion.h"
#include "src/anim/Pose.h"
#include "src/core/main/Main.h"
#include "src/core/math/Trig.h"
#include "src/core/resource/Resource.h"
#include "src/game/Ball.h"
#include "src/game/Bench.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/game/Ump.h"
#include "src/replay/GameReplayInternal.h"
#include "src/shell/PauseDbgCam.h"

// The frame number stamped on static snapshots and on the end of a recording; initialising or
// starting the recorder sets it back to 0.
int32_t Replay_s32ReplayFrame = 0;
_GameReplay GameReplay_GameReplay = {};

// Cleared while GameReplay_StopRecorder runs its silent playback. At 0 no body is posed, but
// roles, states and the ball are still set.
int32_t _boolDisplayDebug = 1;

namespace
{

// Length given to a rebuilt fade. With a factor of 0.5 the sequence is told it stands at 0.075, so
// its time and its factor agree.
constexpr float _kBlendTime = 0.15f;
// Flags for an animation that is not mirrored; _Info hands out either these or the mirror flag,
// not both together.
constexpr uint32_t _kFlagsPlain = ANIMCTRL_FLAG_USE_ANIM_FLAGS;

// Character records that never point anywhere: a player is his side's index and roster index,
// plus 1 (0 is nobody); a team is its index in Team_ateam, -1 for none.
struct _tReplayStaticCharacter
{
    int8_t boolAtBat;
    int8_t boolHomeTeam;
    int8_t iRole;
    uint8_t u8Pad;
    int32_t iPosition;
    uint32_t uPlayer;
};
// Records are copied to and from the buffer as raw bytes, so a change of padding would shift the
// blocks behind them.
static_assert(sizeof(_tReplayStaticCharacter) == 12);

// Unlike the record above, this one exists for coaches and umpires too, and is indexed by replay
// character rather than by player role.
struct _tReplayExtendStaticCharacter
{
    int16_t s16CharState;
    int8_t bUpdateRegistrationPoints;
    uint8_t iModel;
};
static_assert(sizeof(_tReplayExtendStaticCharacter) == 4);

struct _tReplayStaticGameState
{
    int32_t iTeamOffense;
    int32_t iTeamDefense;
};
static_assert(sizeof(_tReplayStaticGameState) == 8);
// The three blocks must fill the static area exactly, because _WriteStatic reports this constant
// as its size without adding anything up.
static_assert(PLAYER_ROLES * sizeof(_tReplayStaticCharacter) +
                  REPLAY_CHARACTERS * sizeof(_tReplayExtendStaticCharacter) +
                  sizeof(_tReplayStaticGameState) ==
              GAMEREPLAY_STATIC_DATA_SIZE);

// Byte offsets of the three blocks within the static data; writer and reader both use them, so the
// order is changed here alone.
constexpr int32_t _kStaticCharacters = 0;
constexpr int32_t _kStaticExtend = PLAYER_ROLES * sizeof(_tReplayStaticCharacter);
constexpr int32_t _kStaticGameState =
    _kStaticExtend + REPLAY_CHARACTERS * sizeof(_tReplayExtendStaticCharacter);

// The side at bat when recording started. Base coaches are looked up through it, so a later change
// of sides does not swap them; while it is null the coach slots are empty.
Team_tTeam* _pteamOffense = nullptr;
// The batter when the replay started, against which GameReplay_StopReplay checks whether the
// replay showed another one.
Player_tPlayer* _pplayerBatter = nullptr;
// What posing overwrites in a live character. GameReplay_StartReplay fills it by position in a
// braced list, so a field added or moved here must be added or moved there too.
struct _tRestoreCharacter
{
    int32_t boolDraw;
    int32_t iState;
    // Also kept, so that a replay leaves the game exactly as it was.
    int32_t iPreviousState;
    int32_t iStateFrame;
    float fStateTime;
    int32_t boolBallInHand;
    _DrawSkin_tDrawSkin* pDrawSkinBat;
    // Kept as full floats, since the recorded positions are rounded to 1/64 or 1/32.
    Vector3_tVector vectorPosition;
    float fDirection;
};
_tRestoreCharacter _restoreCharacter[CHAR_MAX_CHARACTERS];
// Accessories as worn when recording began; a replay puts these on the bodies.
ClAccessory _aaccessoryLastRestore[CHAR_MAX_CHARACTERS];
// Accessories as worn when the replay began; they go back on when it stops.
ClAccessory _aaccessoryCurrentRestore[CHAR_MAX_CHARACTERS];
Ball_tBall _ballRestore;
// Loop counter shared by _WriteFrame and _PlayFrame, so neither may be called from inside the
// other's loop.
int32_t _iCharacter = 0;
// Given to the replay object at initialisation, which keeps the pointer; the storage therefore has
// to be static.
alignas(16) int8_t _as8StaticRestore[GAMEREPLAY_STATIC_RESTORE_SIZE];

// Copies instead of casting the pointer: a record can start at any byte offset, where a direct
// access could be misaligned. T has to be trivially copyable.
template <typename T>
T _Read(const int8_t* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T>
void _Write(int8_t* p, const T& v)
{
    std::memcpy(p, &v, sizeof v);
}

// Scaled values are truncated towards zero; beyond 16 bits they saturate rather than wrap.
int16_t _S16(float f)
{
    const float t = std::trunc(f);
    // NaN alone differs from itself. It becomes 0 here because clamping would let it through, and
    // converting it to an integer is undefined.
    if (!(t == t))
    {
        return 0;
    }
    return static_cast<int16_t>(std::clamp(t, -32768.0f, 32767.0f));
}

// Stores a weight in 256ths: 0.5 becomes 128. Weights under 1/256 become 0, which counts as no
// blend.
uint8_t _BlendByte(float f)
{
    return static_cast<uint8_t>(static_cast<int32_t>(f * 256.0f) & 0xFF);
}

// Turns a pointer into a number that stays meaningful in the buffer. Roster index 3 of side 1
// gives 1 * 256 + 3 + 1 = 260. A player on neither roster gives 0, the same as null.
uint32_t _PlayerRef(const Player_tPlayer* pplayer)
{
    if (pplayer == nullptr)
    {
        return 0;
    }
    for (int t = 0; t < 2; ++t)
    {
        for (int i = 0; i < TEAM_ROSTER_MAX; ++i)
        {
            if (Team_ateam[t].applayerRoster[i] == pplayer)
            {
                return static_cast<uint32_t>(t * 256 + i + 1);
            }
        }
    }
    return 0;
}

Player_tPlayer* _PlayerFromRef(uint32_t uRef)
{
    if (uRef == 0)
    {
        return nullptr;
    }
    // Undoes _PlayerRef: 260 gives 259 / 256 = 1 for the side and 259 % 256 = 3 for the roster
    // index. Values outside the rosters yield null.
    const uint32_t t = (uRef - 1) / 256, i = (uRef - 1) % 256;
    return t < 2 && i < static_cast<uint32_t>(TEAM_ROSTER_MAX) ? Team_ateam[t].applayerRoster[i]
                                                               : nullptr;
}

int32_t _TeamRef(const Team_tTeam* pteam)
{
    return pteam == &Team_ateam[0] ? 0 : pteam == &Team_ateam[1] ? 1 : -1;
}

// Any index other than 0 and 1 gives null, which covers the -1 written for no team.
Team_tTeam* _TeamFromRef(int32_t i)
{
    return i == 0 || i == 1 ? &Team_ateam[i] : nullptr;
}

// ---- recording ----

int32_t _WriteStatic(int8_t* pdata)
{
    // Empty roles are written as well, which keeps the offsets of the following blocks fixed.
    for (int slot = 0; slot < PLAYER_ROLES; ++slot)
    {
        int8_t* p = pdata + _kStaticCharacters + slot * sizeof(_tReplayStaticCharacter);
        // Starts from the bytes already in the buffer, so whatever is not assigned below keeps its
        // earlier content, including role and position when the slot is empty.
        _tReplayStaticCharacter rec = _Read<_tReplayStaticCharacter>(p);
        const Player_tPlayer* pplayer = Player_applayer[slot];
        rec.uPlayer = _PlayerRef(pplayer);
        if (pplayer != nullptr)
        {
            rec.iRole = static_cast<int8_t>(pplayer->iRole);
            rec.iPosition = pplayer->iPosition;
        }
        _Write(p, rec);
    }
    for (int i = 0; i < REPLAY_CHARACTERS; ++i)
    {
        int8_t* p = pdata + _kStaticExtend + i * sizeof(_tReplayExtendStaticCharacter);
        _tReplayExtendStaticCharacter rec = _Read<_tReplayExtendStaticCharacter>(p);
        const Char_tCharacter* pcharacter = GameReplay_GetReplayCharacter(i);
        // A missing character is stored with state 0, while its model byte stays as it was in the
        // buffer.
        rec.s16CharState = pcharacter != nullptr ? static_cast<int16_t>(pcharacter->iState) : 0;
        if (pcharacter != nullptr)
        {
            rec.iModel = static_cast<uint8_t>(pcharacter->body.iModel);
        }
        _Write(p, rec);
    }
    _Write(pdata + _kStaticGameState,
           _tReplayStaticGameState{_TeamRef(Team_pteamOffense), _TeamRef(Team_pteamDefense)});
    return GAMEREPLAY_STATIC_DATA_SIZE;
}

void _WriteBall(int8_t* pdata)
{
    const Ball_tBall& ball = Ball_ballGame;
    GameReplay_tReplayBall rec = {};
    rec.vectorPosition = ball.vectorPosition;
    rec.vectorOrientation = ball.vectorOrientation;
    // -1 means nobody holds the ball; _SetUpBall then places it from the recorded position instead
    // of from a hand.
    rec.iRolePlayerHolding = -1;
    if (ball.eState == BALL_STATE_HELD && ball.pplayer != nullptr)
    {
        rec.iRolePlayerHolding = static_cast<int16_t>(ball.pplayer->iRole);
        rec.bBallInHand = ball.pplayer->pcharacter != nullptr
                              ? static_cast<int16_t>(ball.pplayer->pcharacter->boolBallInHand)
                              : 0;
    }
    rec.bVisible = static_cast<int8_t>(ball.boolVisible);
    rec.eState = static_cast<int8_t>(ball.eState);
    rec.iGameState = static_cast<int8_t>(Game_game.iState);
    const Char_tCharacter* pbatter = GameReplay_GetReplayCharacter(REPLAY_CHARACTER_BATTER);
    rec.iBatterState = pbatter != nullptr ? static_cast<int8_t>(pbatter->iState) : 0;
    rec.iBatterStateFrame = pbatter != nullptr ? pbatter->iStateFrame : 0;
    _Write(pdata, rec);
}

// Writes one character and returns the bytes it takes up. The size varies, so the caller must
// advance by the result and not by the size of the struct.
int32_t _WriteCharacter(int8_t* pdata, const Char_tCharacter* pcharacter)
{
    GameReplay_tReplayCharacter rec = {};
    if (pcharacter == nullptr)
    {
        // -2 marks nobody to show and makes _PoseCharacter skip the record; -1 for the bat means
        // no separate bat animation. Both blend bytes are still 0, so the reader takes this for a
        // short record.
        rec.s16Anim = -2;
        rec.s16BatAnim = -1;
        _Write(pdata, rec);
        return GAMEREPLAY_COMPRESSED_SIZE;
    }
    _CharAnim_tReplayAnimInfo info = {};
    CharAnim_ReplayRecorderAnimInfoGet(&pcharacter->body.anim, &info);
    // Computed first because these bytes choose the record size. The choice is made on the bytes,
    // as in GameReplay_ReadCharacter: a factor of 0.001 gives 0 in both places, whereas a test on
    // the float would write a long record that is read back as a short one.
    rec.u8BlendFactor = _BlendByte(info.f32BlendFactor2);
    rec.u8Anim3BlendFactor = _BlendByte(info.f32BlendFactor3);
    const bool bCompressed = rec.u8BlendFactor == 0 && rec.u8Anim3BlendFactor == 0;
    // X and Y are kept in 64ths and Z in 32nds, so 16 bits reach about 512 for X and Y and about
    // 1024 for Z. An X of 10.3 is stored as 659 and comes back as 10.297.
    rec.s16X = _S16(pcharacter->vectorPosition.fX * 64.0f);
    rec.s16Y = _S16(pcharacter->vectorPosition.fY * 64.0f);
    rec.s16Z = _S16(pcharacter->vectorPosition.fZ * 32.0f);
    const float fDir =
        bCompressed ? Trig_NormalizeSignedAngle(pcharacter->fDirection) : pcharacter->fDirection;
    // With 4096 steps to the unit, 16 bits hold directions from -8 to just under 8.
    rec.s16Dir = _S16(fDir * 4096.0f);
    // A body in the null state is recorded like a missing one, so playback leaves it alone.
    rec.s16Anim = pcharacter->iState == CHAR_STATE_NULL ? -2 : static_cast<int16_t>(info.iAnim1);
    // Keys run from 0 to 1, so 0.5 is stored as 2048 and 1.0 as 4096.
    rec.s16AnimKey = _S16(info.f32Key1 * 4096.0f);
    rec.s16BatAnim = static_cast<int16_t>(info.iAnim4);
    rec.s16BatAnimKey = _S16(info.f32Key4 * 4096.0f);
    rec.boolBatMirroredAnim = (info.u32Flags4 & ANIMCTRL_FLAG_MIRROR) != 0 ? 1 : 0;
    rec.boolMirroredAnim = (info.u32Flags1 & ANIMCTRL_FLAG_MIRROR) != 0 ? 1 : 0;
    if (bCompressed)
    {
        // The whole struct is stored but the short size is reported, so the next record overwrites
        // the tail. The buffer needs that extra room behind the last record as well.
        _Write(pdata, rec);
        return GAMEREPLAY_COMPRESSED_SIZE;
    }
    // Bit 0, already set above, belongs to the first animation, bit 1 to the second and bit 2 to
    // the third: first and third mirrored give 1 | 4 = 5.
    rec.boolMirroredAnim |=
        static_cast<int8_t>(((info.u32Flags2 & ANIMCTRL_FLAG_MIRROR) != 0 ? 2 : 0) |
                            ((info.u32Flags3 & ANIMCTRL_FLAG_MIRROR) != 0 ? 4 : 0));
    rec.s16AnimNext = static_cast<int16_t>(info.iAnim2);
    rec.s16AnimKeyNext = _S16(info.f32Key2 * 4096.0f);
    rec.s16Anim3 = static_cast<int16_t>(info.iAnim3);
    rec.s16Anim3Key = _S16(info.f32Key3 * 4096.0f);
    _Write(pdata, rec);
    return GAMEREPLAY_BLENDED_SIZE;
}

int32_t _WriteFrame(int8_t* pdata)
{
    _WriteBall(pdata);
    int32_t iAt = sizeof(GameReplay_tReplayBall);
    for (_iCharacter = 0; _iCharacter < GAMEREPLAY_CHARACTER_RECORDS; ++_iCharacter)
    {
        // An empty slot still produces a record, which is why playback can count records to know
        // whose it is reading.
        iAt += _WriteCharacter(pdata + iAt, GameReplay_GetReplayCharacter(_iCharacter));
    }
    return iAt;
}

// ---- playback ----

_CharAnim_tReplayAnimInfo _Info(const GameReplay_tReplayCharacter& r)
{
    // Rebuilds controller flags from the one mirror bit that was recorded; other flags are not
    // carried through a replay.
    auto flags = [](bool bMirror) { return bMirror ? ANIMCTRL_FLAG_MIRROR : _kFlagsPlain; };
    _CharAnim_tReplayAnimInfo i = {};
    i.iAnim1 = r.s16Anim;
    i.f32Key1 = r.s16AnimKey / 4096.0f;
    i.u32Flags1 = flags((r.boolMirroredAnim & 1) != 0);
    i.iAnim2 = r.s16AnimNext;
    i.f32Key2 = r.s16AnimKeyNext / 4096.0f;
    i.u32Flags2 = flags((r.boolMirroredAnim & 2) != 0);
    i.f32BlendFactor2 = r.u8BlendFactor / 256.0f;
    i.iAnim3 = r.s16Anim3;
    i.f32Key3 = r.s16Anim3Key / 4096.0f;
    i.u32Flags3 = flags((r.boolMirroredAnim & 4) != 0);
    i.f32BlendFactor3 = r.u8Anim3BlendFactor / 256.0f;
    i.iAnim4 = r.s16BatAnim;
    i.f32Key4 = r.s16BatAnimKey / 4096.0f;
    i.u32Flags4 = flags(r.boolBatMirroredAnim != 0);
    return i;
}

// Rejects the negative markers -1 and -2 as well as numbers past the animation table.
bool _KnownAnim(int iAnim)
{
    return iAnim >= 0 && iAnim < Motion_kAnims;
}

// Binds the animation on the controller unless it is bound already, and sets its key. False
// when the animation cannot be played (not resident or refused).
bool _Bind(_ANIMSEQ* pseq, _ANIMCTRL* pctrl, _ANIMDATALIST* plist, int iAnim, uint32_t u32Flags,
           float fKey)
{
    const uint32_t u32Mirror = u32Flags & ANIMCTRL_FLAG_MIRROR;
    // Rebinding is needed only when the animation or its mirroring differs; otherwise setting the
    // key is enough.
    if (pctrl->p_animdata == nullptr || pctrl->e_animenum != iAnim ||
        (pctrl->u32AnimFlags & ANIMCTRL_FLAG_MIRROR) != u32Mirror)
    {
        // The plain data has to be resident even when the mirrored one is wanted; the mirrored
        // data is asked for after this check.
        if (AnimData_pGetAnimDataFromList(plist, iAnim, 0) == nullptr)
        {
            return false;
        }
        _ANIMDATA* pdata = AnimData_pGetAnimDataFromList(plist, iAnim, u32Mirror != 0 ? 1 : 0);
        if (pdata == nullptr ||
            !AnimCtrl_SetAnim(pctrl, iAnim, pdata, pseq->pu32Maplist, u32Flags, 1.0f, 0.0f))
        {
            return false;
        }
    }
    // Keys computed by _Key or read from a record are held within the animation's range before the
    // controller uses them.
    pctrl->curkey = std::clamp(fKey, 0.0f, 1.0f);
    // Set before the update, which is given a time step of 0: the pose comes from the recorded key
    // and not from the controller's own running.
    pctrl->bKeyWasSet = 1;
    AnimCtrl_Update(pctrl, 0.0f);
    AnimCtrl_Pose_SetDynamic(pctrl,
                             ANIMSEQ_CTRL_UPDATED | ANIMSEQ_CTRL_ALL_CHANNELS | ANIMSEQ_CTRL_FORCE);
    return true;
}

// The key between two records: towards B's key when the same animation continues (through the
// wrap when B's key is smaller); one 60 Hz step of the controller when B plays another one.
float _Key(float fKeyA, int iAnimA, const _CharAnim_tReplayAnimInfo* pb, int iAnimB, float fKeyB,
           float t, const _ANIMCTRL* pctrl)
{
    // A frame shown alone, or one that already stands at B, keeps its key unchanged.
    if (pb == nullptr)
    {
        return fKeyA;
    }
    if (iAnimB == iAnimA)
    {
        if (fKeyB >= fKeyA)
        {
            // With keys 0.2 and 0.6 and t = 0.5 the result is 0.4.
            return fKeyA + t * (fKeyB - fKeyA);
        }
        // The animation wrapped between the frames, so the distance runs over the end: from 0.9 to
        // 0.1 it is 0.2, and t = 0.75 gives 1.05, which becomes 0.05.
        const float f = fKeyA + t * (1.0f - fKeyA + fKeyB);
        return f > 1.0f ? f - 1.0f : f;
    }
    // B's key belongs to another animation and says nothing about this one, so the key moves on by
    // a fixed step that does not depend on t.
    const float f = fKeyA + (pctrl != nullptr ? pctrl->fKeyDeltaPerSecond / 60.0f : 0.0f);
    if (f > 1.0f)
    {
        // Past its end a looping animation starts over, and any other holds its last key.
        const bool bLoop = pctrl != nullptr && (pctrl->u32AnimFlags & ANIMCTRL_FLAG_LOOP) != 0;
        return bLoop ? f - 1.0f : 1.0f;
    }
    return f;
}

// The body is placed from the recorded position and direction, so root state left in the
// controllers or the sequence is dropped after posing.
void _ClearRoot(_ANIMSEQ* pseq)
{
    AnimCtrl_ClearRootState(&pseq->animCtrl1.RootState);
    AnimCtrl_ClearRootState(&pseq->animCtrl2.RootState);
    AnimCtrl_ClearRootState(&pseq->RootState);
}

// Poses the sequence from info A (and B) with weight t. False when nothing could be bound.
bool _PoseSequence(_ANIMSEQ* pseq, _ANIMDATALIST* plist, const _CharAnim_tReplayAnimInfo& a,
                   const _CharAnim_tReplayAnimInfo* pb, float t)
{
    // Without a sequence, its saved matrices or a valid first animation nothing is touched, and
    // the caller learns of it through false.
    if (pseq == nullptr || pseq->pMatrix4x4Saved == nullptr || !_KnownAnim(a.iAnim1))
    {
        return false;
    }
    // The current controller carries the first animation. The next one is used twice when a fade
    // was interrupted, for the third animation and then for the second, so the order of the steps
    // below matters.
    _ANIMCTRL* pcur = pseq->pCurAnimCtrl;
    _ANIMCTRL* pnext = pseq->pNextAnimCtrl;
    const float fKey1 = _Key(a.f32Key1, a.iAnim1, pb, pb != nullptr ? pb->iAnim1 : -1,
                             pb != nullptr ? pb->f32Key1 : 0.0f, t, pcur);
    if (!_Bind(pseq, pcur, plist, a.iAnim1, a.u32Flags1, fKey1))
    {
        return false;
    }
    // Sets up the unblended result first. If the second animation cannot be bound further down,
    // the sequence still points at a complete pose.
    pseq->pAnimCtrl = pcur;
    pseq->pPose = pcur->pPose;
    pseq->pRootState = &pcur->RootState;
    pseq->fBlendTime = pseq->fCurBlendTime = pseq->fBlendFactor = 0.0f;
    pseq->siAnim3 = -1;
    const bool bBlended = a.f32BlendFactor2 > 0.0f || a.f32BlendFactor3 > 0.0f;
    if (bBlended)
    {
        if (_KnownAnim(a.iAnim3) && a.f32BlendFactor3 >= 0.0f &&
            _Bind(pseq, pnext, plist, a.iAnim3, a.u32Flags3, a.f32Key3))
        {
            // The interrupted fade, frozen as the base the newer animation fades in over.
            Pose_BlendPose(&pseq->BlendPose, pcur->pPose, pnext->pPose, 1.0f - a.f32BlendFactor3);
            // Moved into the current controller's pose because the next controller is about to be
            // rebound and BlendPose rewritten. With a third factor of 0.25, the third animation
            // entered this base at weight 0.75.
            Pose_Copy(pcur->pPose, &pseq->BlendPose);
        }
        if (_KnownAnim(a.iAnim2))
        {
            // True while B is still in the same fade. Otherwise the fade is taken to have ended
            // before B, and the animation that was fading in is looked for as B's first one.
            const bool bAllContinue = pb != nullptr && pb->iAnim1 == a.iAnim1 &&
                                      pb->iAnim2 == a.iAnim2 && pb->iAnim3 == a.iAnim3;
            const int iAnimB = pb == nullptr ? -1 : bAllContinue ? pb->iAnim2 : pb->iAnim1;
            const float fKeyB = pb == nullptr ? 0.0f : bAllContinue ? pb->f32Key2 : pb->f32Key1;
            const float fKey2 = _Key(a.f32Key2, a.iAnim2, pb, iAnimB, fKeyB, t, pnext);
            // Within one fade the factor moves with t: 0.4 and 0.6 at t = 0.5 give 0.5. Across
            // different fades B's factor has no bearing on this one, so A's is held.
            const float fFactor =
                bAllContinue ? a.f32BlendFactor2 + t * (pb->f32BlendFactor2 - a.f32BlendFactor2)
                             : a.f32BlendFactor2;
            if (_Bind(pseq, pnext, plist, a.iAnim2, a.u32Flags2, fKey2))
            {
                Pose_BlendPose(&pseq->BlendPose, pcur->pPose, pnext->pPose, fFactor);
                pseq->fBlendFactor = fFactor;
                pseq->fBlendTime = _kBlendTime;
                pseq->fCurBlendTime = _kBlendTime * fFactor;
                // From here the sequence presents the blend: the incoming animation's controller
                // leads, and pose and root state are the sequence's own instead of a controller's.
                pseq->pAnimCtrl = pnext;
                pseq->pPose = &pseq->BlendPose;
                pseq->pRootState = &pseq->RootState;
            }
        }
    }
    // The pose changed without the normal update, so joints evaluated earlier must not be taken as
    // current.
    pseq->u32CtrlFlags &= ~ANIMSEQ_CTRL_JOINTS_EVALUATED;
    pseq->bUpdateRequired = 0;
    _ClearRoot(pseq);
    return true;
}

// 0 stands for no matching bat animation; _BatInfo relies on that.
int _BatAnim(int iAnim)
{
    return _KnownAnim(iAnim) ? Motion_GetMatchingBatAnim(static_cast<Motion_eAnim>(iAnim)) : 0;
}

// The bat's infos from the body's; false when the body plays nothing with a bat.
bool _BatInfo(const _CharAnim_tReplayAnimInfo& body, _CharAnim_tReplayAnimInfo* pbat)
{
    *pbat = body;
    // Keys, flags and factors stay those copied from the body, which keeps the bat in step with
    // the hands.
    pbat->iAnim1 = _BatAnim(body.iAnim1);
    bool bBat;
    if (body.f32BlendFactor2 > 0.0f || body.f32BlendFactor3 > 0.0f)
    {
        pbat->iAnim2 = _BatAnim(body.iAnim2);
        pbat->iAnim3 = _BatAnim(body.iAnim3);
        // During a fade the animation coming in decides whether there is a bat, not the one being
        // left.
        bBat = pbat->iAnim2 != 0;
    }
    else
    {
        bBat = pbat->iAnim1 != 0;
    }
    // The body's animations call for no bat, but one was recorded separately: it is used alone,
    // with the blend factors back at 0.
    if (!bBat && body.iAnim4 != -1)
    {
        *pbat = {};
        pbat->iAnim1 = body.iAnim4;
        pbat->f32Key1 = body.f32Key4;
        pbat->u32Flags1 = body.u32Flags4;
        pbat->iAnim2 = pbat->iAnim3 = -1;
        bBat = true;
    }
    return bBat;
}

// Returns a pointer into the shared skin list, or null if the list is empty or too short for the
// slot.
_DrawSkin_tDrawSkin* _SharedSkin(int iSlot)
{
    const _DrawSkinlist& list = DataBody_gDrawSkinList;
    return list.pDrawSkins != nullptr && iSlot < list.iMaxDrawSkins ? &list.pDrawSkins[iSlot]
                                                                    : nullptr;
}

void _PoseBat(Char_tCharacter* pcharacter, const _CharAnim_tReplayAnimInfo& a,
              const _CharAnim_tReplayAnimInfo* pb, float t)
{
    _CharAnim_tReplayAnimInfo batA, batB;
    const bool bA = _BatInfo(a, &batA);
    bool bB = pb != nullptr && _BatInfo(*pb, &batB);
    // If A shows no bat, B's must not appear before B is reached.
    if (!bA && t < 1.0f)
    {
        bB = false;
    }
    _CharAnim_tCharAnim& anim = pcharacter->body.anim;
    // The character's own bat skin is preferred; the shared one serves when none is attached, as
    // after a frame without a bat.
    _DrawSkin_tDrawSkin* pskin =
        anim.pDrawSkinBat != nullptr ? anim.pDrawSkinBat : _SharedSkin(DATABODY_SLOT_BAT);
    bool bPosed = false;
    if (pskin != nullptr && (bA || bB))
    {
        bPosed = _PoseSequence(pskin->pAnimSeq, &AnimationTitle_pAnimDataBatList, bA ? batA : batB,
                               bA && bB ? &batB : nullptr, bA ? t : 0.0f);
    }
    // Attached only if it was really posed, so that a bat left in an old pose is not drawn.
    anim.pDrawSkinBat = bPosed ? pskin : nullptr;
}

void _PoseCharacter(int iCharacter, const GameReplay_tReplayCharacter& ra,
                    const GameReplay_tReplayCharacter& rb, float t, bool bAlone)
{
    Char_tCharacter* pcharacter = GameReplay_GetReplayCharacter(iCharacter);
    if (pcharacter == nullptr || pcharacter->iState == CHAR_STATE_NULL || !_boolDisplayDebug)
    {
        return;
    }
    // Both frames must hold a playable animation: someone missing from either one is not posed in
    // between.
    if (ra.s16Anim == -2 || rb.s16Anim == -2 || !_KnownAnim(ra.s16Anim) || !_KnownAnim(rb.s16Anim))
    {
        return;
    }
    pcharacter->boolDraw = 1;
    _CharAnim_tReplayAnimInfo ia = _Info(ra), ib = _Info(rb);
    const _CharAnim_tReplayAnimInfo* pb = bAlone ? nullptr : &ib;
    float fWeight = t;
    // At weight 1 B's record is used by itself, so its animations and keys are shown directly
    // instead of A's animation pushed to B's key.
    if (t == 1.0f)
    {
        ia = ib;
        pb = nullptr;
        fWeight = 0.0f;
    }
    _CharAnim_tCharAnim& anim = pcharacter->body.anim;
    _ANIMSEQ* pseq = anim.drawSkin.pAnimSeq != nullptr ? anim.drawSkin.pAnimSeq : &anim.animseq;
    _PoseSequence(pseq, &AnimationTitle_pAnimDataBodyList, ia, pb, fWeight);
    anim.e_animenum = static_cast<Motion_eAnim>(ia.iAnim1);
    pcharacter->eAnim = static_cast<Motion_eAnim>(ia.iAnim1);
    pcharacter->eMotion = Motion_GetMotion(pcharacter->eAnim);
    // Read back from the controller, so it tells what is actually bound even when the requested
    // animation was refused.
    pcharacter->boolMirroredAnim = (pseq->pCurAnimCtrl->u32AnimFlags & ANIMCTRL_FLAG_MIRROR) != 0;
    _PoseBat(pcharacter, ia, pb, fWeight);
    // The body and bat were posed from ia; the character now reports the newer frame's animation
    // and motion.
    pcharacter->eAnim = static_cast<Motion_eAnim>(rb.s16Anim);
    pcharacter->eMotion = Motion_GetMotion(pcharacter->eAnim);

    // Scaled back before blending: an X of 640 and one of 704 are 10 and 11, and t = 0.5 gives
    // 10.5.
    const Vector3_tVector at = {ra.s16X / 64.0f + t * (rb.s16X / 64.0f - ra.s16X / 64.0f),
                                ra.s16Y / 64.0f + t * (rb.s16Y / 64.0f - ra.s16Y / 64.0f),
                                ra.s16Z / 32.0f + t * (rb.s16Z / 32.0f - ra.s16Z / 32.0f)};
    Char_AdjustPosition(pcharacter, &at);
    const float fDirA = ra.s16Dir / 4096.0f;
    // The difference is normalised before weighting, so a turn across the point where angles wrap
    // goes the short way round.
    Char_AdjustDirection(pcharacter,
                         fDirA + t * Trig_NormalizeSignedAngle(rb.s16Dir / 4096.0f - fDirA));
    // Placed after position and direction are set, because the joints are evaluated from them; the
    // registration points come last, once the joints stand.
    Char_AnimationBeginAnimation(pcharacter);
    Char_AnimationEvalHierarchy(pcharacter, GameReplay_GameReplay.pCam);
    Char_AnimationEndAnimation();
    Char_UpdateRegistrationPoints(pcharacter);
}

void _SetUpBall(const GameReplay_tReplayBall& a, const GameReplay_tReplayBall& b, float t)
{
    Ball_tBall& ball = Ball_ballGame;
    // Kept before the ball moves: the last position is where the ball was last shown, not a
    // recorded value.
    const Vector3_tVector last = ball.vectorPosition;
    ball.boolVisible = 1;
    Ball_ChangeState(&ball, a.eState);
    // Leaves the ball in flight whatever state was recorded; it becomes held below when a holder
    // is found.
    Ball_ChangeState(&ball, BALL_STATE_INAIR);
    Char_tCharacter* pholder = a.iRolePlayerHolding >= 0 && a.iRolePlayerHolding < PLAYER_ROLES
                                   ? GameReplay_GetReplayCharacter(a.iRolePlayerHolding)
                                   : nullptr;
    if (pholder == nullptr)
    {
        auto lerp = [t](const Vector3_tVector& u, const Vector3_tVector& v)
        {
            return Vector3_tVector{u.fX + t * (v.fX - u.fX), u.fY + t * (v.fY - u.fY),
                                   u.fZ + t * (v.fZ - u.fZ)};
        };
        ball.vectorPosition = lerp(a.vectorPosition, b.vectorPosition);
        ball.vectorOrientation = lerp(a.vectorOrientation, b.vectorOrientation);
    }
    else
    {
        // A held ball is not blended between the frames. It takes the place of the holder's joint,
        // so it stays in the hand however the body is posed.
        pholder->boolBallInHand = a.bBallInHand;
        Ball_ChangeState(&ball, BALL_STATE_HELD);
        Char_GetJointPosition(
            pholder, Char_GetRegistrationJoint(pholder, Char_GetHeldBalleRegistration(pholder)),
            &ball.vectorPosition);
    }
    ball.vectorLastPosition = last;
}

float _PlayFrame(int32_t iOperation, int8_t* pentry, float fFrame)
{
    // The silent playback at the end of a play runs inside the game's frame: it poses nobody,
    // so it leaves the bodies' frame state alone as well.
    const _DrawSkinlist& list = DataBody_gDrawSkinList;
    if (_boolDisplayDebug)
    {
        for (int i = 0; i < Char_characterlist.iCharacters; ++i)
        {
            Char_TopOfFrameInit(Char_characterlist.apcharacter[i]);
        }
        for (int i = 0; list.pDrawSkins != nullptr && i < list.iNumDrawSkins; ++i)
        {
            DrawSkin_TopOfFrameInit(&list.pDrawSkins[i]);
        }
    }
    const tag_Replay_Object* r = &Replay_replay;
    int8_t* pa = pentry;
    int8_t* pb = pentry;
    // Playing a frame alone keeps both entries the same, and so does a frame with no newer
    // neighbour.
    if (iOperation == REPLAY_OP_PLAY_FRAME)
    {
        if (int8_t* pnewer = Replay_GetNewerEntry(r, pentry))
        {
            pb = pnewer;
        }
    }
    const float fFrameA = static_cast<float>(Replay_siGetReplayEntryFrame(r, pa));
    const float fFrameB = static_cast<float>(Replay_siGetReplayEntryFrame(r, pb));
    // Frames 10 and 12 with 11 asked for give 0.5. Equal frame numbers would divide by zero, so
    // they give 0.
    const float t = fFrameB != fFrameA ? (fFrame - fFrameA) / (fFrameB - fFrameA) : 0.0f;
    const bool bAlone = pa == pb;
    const int8_t* pdataA = pa + REPLAY_ENTRY_HEADER_SIZE;
    const int8_t* pdataB = pb + REPLAY_ENTRY_HEADER_SIZE;
    // The two entries are walked with separate offsets, because the same character can have a
    // short record in one and a long one in the other.
    int32_t iA = sizeof(GameReplay_tReplayBall), iB = sizeof(GameReplay_tReplayBall);
    const int32_t iSizeA = Replay_iGetEntrySize(pa) - REPLAY_ENTRY_HEADER_SIZE;
    const int32_t iSizeB = Replay_iGetEntrySize(pb) - REPLAY_ENTRY_HEADER_SIZE;
    for (_iCharacter = 0; _iCharacter < GAMEREPLAY_CHARACTER_RECORDS; ++_iCharacter)
    {
        // A record cut short (never written so by this module) ends the walk.
        if (iA + GAMEREPLAY_COMPRESSED_SIZE > iSizeA || iB + GAMEREPLAY_COMPRESSED_SIZE > iSizeB)
        {
            break;
        }
        GameReplay_tReplayCharacter ra, rb;
        iA += GameReplay_ReadCharacter(pdataA + iA, &ra);
        iB += GameReplay_ReadCharacter(pdataB + iB, &rb);
        _PoseCharacter(_iCharacter, ra, rb, t, bAlone);
    }
    // The ball comes after the bodies, since a held ball reads its place from a joint posed in the
    // loop above.
    if (iSizeA >= static_cast<int32_t>(sizeof(GameReplay_tReplayBall)) &&
        iSizeB >= static_cast<int32_t>(sizeof(GameReplay_tReplayBall)))
    {
        // At weight 1 the frame shown is B's, the ball's holder included, as for the bodies.
        const auto ballB = _Read<GameReplay_tReplayBall>(pdataB);
        _SetUpBall(t == 1.0f ? ballB : _Read<GameReplay_tReplayBall>(pdataA), ballB,
                   t == 1.0f ? 0.0f : t);
    }
    return t;
}

void _PlayStatic(const int8_t* pentry)
{
    const int8_t* pdata = pentry + REPLAY_ENTRY_HEADER_SIZE;
    for (int slot = 0; slot < PLAYER_ROLES; ++slot)
    {
        const auto rec = _Read<_tReplayStaticCharacter>(pdata + _kStaticCharacters +
                                                        slot * sizeof(_tReplayStaticCharacter));
        Player_tPlayer* pplayer = _PlayerFromRef(rec.uPlayer);
        // Overwrites the live role table. This has to happen before the next loop, which finds its
        // characters through that table.
        Player_applayer[slot] = pplayer;
        if (pplayer != nullptr)
        {
            pplayer->iRole = static_cast<Player_enumRole>(rec.iRole);
            pplayer->iPosition = rec.iPosition;
        }
    }
    for (int i = 0; i < REPLAY_CHARACTERS; ++i)
    {
        const auto rec = _Read<_tReplayExtendStaticCharacter>(
            pdata + _kStaticExtend + i * sizeof(_tReplayExtendStaticCharacter));
        Char_tCharacter* pcharacter = GameReplay_GetReplayCharacter(i);
        if (pcharacter == nullptr)
        {
            continue;
        }
        const auto eState = static_cast<Char_enumState>(rec.s16CharState);
        // A body in the null state is taken through the signals state first, so that walking to
        // the dugout is not entered directly from null.
        if (pcharacter->iState == CHAR_STATE_NULL && eState == CHAR_STATE_TODUGOUT)
        {
            Char_ChangeState(pcharacter, CHAR_STATE_SIGNALS);
        }
        Char_ChangeState(pcharacter, eState);
        pcharacter->body.iModel = static_cast<Body_eModel>(rec.iModel);
    }
    const auto game = _Read<_tReplayStaticGameState>(pdata + _kStaticGameState);
    Bench_AssignPlayers(_TeamFromRef(game.iTeamOffense), _TeamFromRef(game.iTeamDefense));
}

// Caps the count at the size of the save arrays, which the loops index with it.
int _Characters()
{
    return std::min(Char_characterlist.iCharacters, CHAR_MAX_CHARACTERS);
}

}  // namespace

// ---- the module's interface ----

Char_tCharacter* GameReplay_GetReplayCharacter(int iCharacter)
{
    if (iCharacter < 0 || iCharacter >= REPLAY_CHARACTERS)
    {
        return nullptr;
    }
    // The index runs through player roles, then base coaches, then umpires. Changing this order
    // changes the meaning of frames already recorded.
    if (iCharacter < PLAYER_ROLES)
    {
        const Player_tPlayer* pplayer = Player_applayer[iCharacter];
        return pplayer != nullptr ? pplayer->pcharacter : nullptr;
    }
    if (iCharacter <= REPLAY_CHARACTER_THIRDBASECOACH)
    {
        return _pteamOffense != nullptr
                   ? &_pteamOffense->tBaseCoaches
                          .aCoachs[iCharacter - REPLAY_CHARACTER_FIRSTBASECOACH]
                          .character
                   : nullptr;
    }
    const int iUmp = iCharacter - REPLAY_CHARACTER_PLATEUMP;
    // Umpires beyond the number working this game have no body and give null.
    return iUmp < Ump_umps.iUmps ? Ump_umps.aump[iUmp].pcharacter : nullptr;
}

int GameReplay_IsReplayCharacter(const Char_tCharacter* pcharacter)
{
    // Needed because empty slots also give null, so a null argument would match the first of them.
    if (pcharacter == nullptr)
    {
        return 0;
    }
    for (int i = 0; i < REPLAY_CHARACTERS; ++i)
    {
        if (GameReplay_GetReplayCharacter(i) == pcharacter)
        {
            return 1;
        }
    }
    return 0;
}

int32_t GameReplay_ReadCharacter(const int8_t* pdata, GameReplay_tReplayCharacter* pout)
{
    GameReplay_tReplayCharacter r = {};
    // Reads no further than the short form without its closing pad; the blend bytes in this part
    // tell whether more follows.
    std::memcpy(&r, pdata, GAMEREPLAY_COMPRESSED_SIZE - sizeof(float));
    if (r.u8BlendFactor == 0 && r.u8Anim3BlendFactor == 0)
    {
        // The short form holds no second or third animation. -1 is not a known animation, so
        // _PoseSequence passes over both.
        r.s16AnimNext = -1;
        r.s16AnimKeyNext = -1;
        r.s16Anim3 = -1;
        r.s16Anim3Key = 0;
        r.fPad = 0.0f;
        *pout = r;
        return GAMEREPLAY_COMPRESSED_SIZE;
    }
    std::memcpy(&r, pdata, sizeof r);
    r.fPad = 0.0f;
    *pout = r;
    return GAMEREPLAY_BLENDED_SIZE;
}

int32_t GameReplay_siReplayRecordCallback(tag_Replay_Object*, int32_t iOperation, int8_t* pentry,
                                          float)
{
    int8_t* pdata = pentry + REPLAY_ENTRY_HEADER_SIZE;
    switch (iOperation)
    {
    // The returned size includes the entry header, although the writers see only the data behind
    // it.
    case REPLAY_OP_RECORD_STATIC: return REPLAY_ENTRY_HEADER_SIZE + _WriteStatic(pdata);
    case REPLAY_OP_RECORD_FRAME: return REPLAY_ENTRY_HEADER_SIZE + _WriteFrame(pdata);
    default: return REPLAY_ENTRY_HEADER_SIZE;
    }
}

float GameReplay_ReplayPlaybackCallback(int32_t iOperation, int8_t* pentry, float fFrame)
{
    switch (iOperation)
    {
    case REPLAY_OP_PLAY_STATIC: _PlayStatic(pentry); return 0.0f;
    case REPLAY_OP_PLAY_FRAME:
    case REPLAY_OP_PLAY_ALONE: return _PlayFrame(iOperation, pentry, fFrame);
    default: return 0.0f;
    }
}

void GameReplay_InitWithBuffer(tag_Replay_Object* preplay, int8_t* ps8Buffer, int32_t iSize)
{
    _boolDisplayDebug = 1;
    GameReplay_GameReplay = {};
    _pteamOffense = nullptr;
    Replay_s32ReplayFrame = 0;
    // Set before the recorder is initialised, and pointed at static storage apart from the
    // recording buffer.
    preplay->ps8StaticRestore = _as8StaticRestore;
    Replay_InitRecorder(preplay, ps8Buffer, iSize);
    preplay->bPlaying = 0;
    preplay->bReplaying = 0;
}

void GameReplay_Init(tag_Replay_Object* preplay)
{
    ClResource* presources = Mn_GetResources();
    int8_t* pbuffer =
        presources != nullptr ? reinterpret_cast<int8_t*>(presources->mpReplayBuffer) : nullptr;
    GameReplay_InitWithBuffer(preplay, pbuffer, static_cast<int32_t>(RESOURCE_REPLAY_BUFFER_SIZE));
}

void GameReplay_StartRecorder()
{
    tag_Replay_Object* r = &Replay_replay;
    // Does nothing while a recording is running, and home run derby is not recorded at all.
    if (r->bRecording || Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY))
    {
        return;
    }
    r->bBlock = 0;
    r->bAvailible = 0;
    Replay_s32ReplayFrame = 0;
    // -1 stands for an event that has not happened yet, as 0 is a valid frame or count.
    r->s32HitEventFrame = -1;
    r->s32GloveSoundCount = -1;
    // Must be set before recording starts, because the records find the base coaches through it.
    _pteamOffense = Team_pteamOffense;
    for (int i = 0; i < _Characters(); ++i)
    {
        if (const Char_tCharacter* pcharacter = Char_characterlist.apcharacter[i])
        {
            _aaccessoryLastRestore[i] = pcharacter->body.mAccessoryData;
        }
    }
    Replay_StartRecording(r, GameReplay_siReplayRecordCallback, 0);
}

void GameReplay_StopRecorder()
{
    tag_Replay_Object* r = &Replay_replay;
    if (!r->bRecording)
    {
        return;
    }
    Replay_StopRecording(r, Replay_s32ReplayFrame);
    if (Replay_bHasReplayFrames(r) && r->bBlock != 1)
    {
        // Set before the silent replay below, because GameReplay_StartReplay refuses to run
        // without it.
        r->bAvailible = 1;
        _boolDisplayDebug = 0;
        GameReplay_StartReplay(PauseDbgCam_GetPauseDbgCam()->pCam);
        // The two passes need the replay open, so they stand between its start and its stop; the
        // display flag is raised again only after the game has been restored.
        GameReplay_HitLocationPass();
        GameReplay_CatchLocationPass();
        GameReplay_StopReplay();
        _boolDisplayDebug = 1;
    }
    else
    {
        r->bAvailible = 0;
    }
    // A block applies to one recording and is used up here.
    r->bBlock = 0;
}

void GameReplay_RequestReplayBlock()
{
    tag_Replay_Object* r = &Replay_replay;
    // A finished replay is withdrawn at once. Otherwise the request is remembered, and
    // GameReplay_StopRecorder turns down the recording when it ends.
    if (r->bAvailible)
    {
        r->bAvailible = 0;
        r->bBlock = 0;
    }
    else
    {
        r->bBlock = 1;
    }
}

int8_t GameReplay_bIsAvailible()
{
    return Replay_replay.bAvailible;
}

void GameReplay_StartReplay(Camera_tCamera* pcamera)
{
    tag_Replay_Object* r = &Replay_replay;
    GameReplay_GameReplay.pCam = pcamera;
    // Starting twice must be refused: the second call would save the posed characters over the
    // real ones. The camera is taken over even when the start is refused.
    if (!r->bAvailible || !Replay_bHasReplayFrames(r) || r->bReplaying)
    {
        return;
    }
    r->bPlaying = 0;
    _pplayerBatter = Player_applayer[PLAYER_ROLE_BATTER];
    _ballRestore = Ball_ballGame;
    for (int i = 0; i < _Characters(); ++i)
    {
        Char_tCharacter* pcharacter = Char_characterlist.apcharacter[i];
        if (pcharacter == nullptr)
        {
            continue;
        }
        _restoreCharacter[i] = {pcharacter->boolDraw,
                                pcharacter->iState,
                                pcharacter->iPreviousState,
                                pcharacter->iStateFrame,
                                pcharacter->fStateTime,
                                pcharacter->boolBallInHand,
                                pcharacter->body.anim.pDrawSkinBat,
                                pcharacter->vectorPosition,
                                pcharacter->fDirection};
        _aaccessoryCurrentRestore[i] = pcharacter->body.mAccessoryData;
        pcharacter->body.mAccessoryData = _aaccessoryLastRestore[i];
    }
    // Snapshots the live roles, states and teams for GameReplay_StopReplay. It must precede the
    // loop below, which would otherwise have its null states recorded.
    Replay_RecordingStatic(r, GameReplay_siReplayRecordCallback, Replay_s32ReplayFrame);
    for (int i = 0; i < _Characters(); ++i)
    {
        Char_tCharacter* pcharacter = Char_characterlist.apcharacter[i];
        // The others start from the null state, so those with nothing in the recording stay out of
        // the picture. Bench characters and those walking to the dugout keep their state.
        if (pcharacter != nullptr && pcharacter->iState != CHAR_STATE_TODUGOUT &&
            pcharacter->eType != CHAR_TYPE_BENCH)
        {
            Char_ChangeState(pcharacter, CHAR_STATE_NULL);
        }
    }
    Replay_StartReplay(r, GameReplay_ReplayPlaybackCallback, 0.0f);
}

void GameReplay_StopReplay()
{
    tag_Replay_Object* r = &Replay_replay;
    if (r->bReplaying)
    {
        r->bPlaying = 0;
        const Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
        // The role table still holds the replay's players here. If its batter is not the one saved
        // at the start, he must give up the bat skin before the roles change back.
        if (pbatter != _pplayerBatter && pbatter != nullptr && pbatter->pcharacter != nullptr)
        {
            pbatter->pcharacter->body.anim.pDrawSkinBat = nullptr;
        }
        r->bRestoreScreen = 1;
        for (int i = 0; i < _Characters(); ++i)
        {
            Char_tCharacter* pcharacter = Char_characterlist.apcharacter[i];
            if (pcharacter != nullptr && pcharacter->eType != CHAR_TYPE_BENCH)
            {
                Char_ChangeState(pcharacter, CHAR_STATE_NULL);
            }
        }
        // Puts roles, states, models and teams back from the snapshot taken at the start; the
        // exact values the snapshot lacks follow in the loop below.
        Replay_ReplayStatic(r, GameReplay_ReplayPlaybackCallback,
                            static_cast<float>(Replay_s32ReplayFrame));
        r->bReplaying = 0;
        for (int i = 0; i < _Characters(); ++i)
        {
            Char_tCharacter* pcharacter = Char_characterlist.apcharacter[i];
            if (pcharacter == nullptr)
            {
                continue;
            }
            const _tRestoreCharacter& saved = _restoreCharacter[i];
            // Comes first, so that anything the state change sets is overwritten by the saved
            // values after it.
            Char_ChangeState(pcharacter, static_cast<Char_enumState>(saved.iState));
            pcharacter->boolDraw = saved.boolDraw;
            pcharacter->iPreviousState = static_cast<Char_enumState>(saved.iPreviousState);
            pcharacter->iStateFrame = saved.iStateFrame;
            pcharacter->fStateTime = saved.fStateTime;
            pcharacter->boolBallInHand = saved.boolBallInHand;
            pcharacter->body.anim.pDrawSkinBat = saved.pDrawSkinBat;
            // The records' precision must not move anyone: the exact place comes back.
            if (std::memcmp(&pcharacter->vectorPosition, &saved.vectorPosition,
                            sizeof saved.vectorPosition) != 0)
            {
                Char_AdjustPosition(pcharacter, &saved.vectorPosition);
            }
            if (pcharacter->fDirection != saved.fDirection)
            {
                Char_AdjustDirection(pcharacter, saved.fDirection);
            }
            pcharacter->body.mAccessoryData = _aaccessoryCurrentRestore[i];
        }
        // Restored whole and last, so nothing done to the characters above can alter it.
        Ball_ballGame = _ballRestore;
    }
    // Also done when no replay was running, so the camera taken by a refused start is let go as
    // well.
    GameReplay_GameReplay = {};
}
