// The instant replay's post-processing of the recorded ball, run once after each recording that
// makes a replay, and the pause viewer's cursor. The game's ball and the animations are not
// tied frame for frame: these passes move the recorded ball so that the pitch meets the bat at
// the contact frame and a flight ends where the ball is held one frame later.

#include <algorithm>
#include <cmath>

#include "platform/rw/RwImmediate.h"
#include "src/anim/Bat.h"
#include "src/anim/Char.h"
#include "src/anim/DataBody.h"
#include "src/game/Ball.h"
#include "src/game/Batter.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/render/Cursors.h"
#include "src/render/DrawSkin.h"
#include "src/replay/GameReplay.h"
#include "src/replay/GameReplayInternal.h"
#include "src/shell/PauseDbgCam.h"

namespace
{

// The path copy is indexed by frame number, so the hit pass ignores frames from 1500 on.
constexpr int _kPassFrames = 1500;
constexpr int _kFlightFrames = 240;   // a fly still in the air this long after contact is let go
constexpr float _kReachOnBat = 2.3f;  // feet from the handle to where the ball meets the bat
constexpr float _kContactOffset = 0.15f;
constexpr int _kCursorSkin = 9;

// Copy of the ball path as recorded. The hit pass reads from here while it overwrites the ring's
// records, so a frame already moved never feeds a later one.
Vector3_tVector _avectorTemp[_kPassFrames];

// Position at a fractional frame, by linear blend of the two neighbours: x = 12.25 gives three
// quarters of frame 12 and one quarter of frame 13.
Vector3_tVector _Path(float x)
{
    const int i = std::clamp(static_cast<int>(std::floor(x)), 0, _kPassFrames - 1);
    const int j = std::min(i + 1, _kPassFrames - 1);
    const float w = x - static_cast<float>(i);
    const Vector3_tVector& a = _avectorTemp[i];
    const Vector3_tVector& b = _avectorTemp[j];
    return {a.fX + w * (b.fX - a.fX), a.fY + w * (b.fY - a.fY), a.fZ + w * (b.fZ - a.fZ)};
}

float _Clamp01(float f)
{
    return std::clamp(f, 0.0f, 1.0f);
}

// The batter's state frame is compared with a swing frame only together with this test, since the
// count belongs to whichever state he is in.
bool _Swinging(const GameReplay_tReplayBall& b)
{
    return b.iBatterState == CHAR_STATE_SWING;
}

}  // namespace

// Retimes and shifts the recorded ball around bat contact. One scan copies the path and finds four
// frames: p (pitch begins), h (last before the ball is in the air), c (bat at its contact pose)
// and e (flight ends). Two blends then stretch p..h over p..c and h..e over c..e, so the ball
// reaches the bat exactly at c.
void GameReplay_HitLocationPass()
{
    const tag_Replay_Object* r = &Replay_replay;
    if (!Replay_bHasReplayFrames(r))
    {
        return;
    }
    const int iFirst = static_cast<int>(Replay_f32GetFirstFrame(r));
    const int iLast = static_cast<int>(Replay_f32GetLastFrame(r));
    float fYaw = Ball_ballGame.fHitYaw;
    const Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    if (pbatter != nullptr && pbatter->pbatter != nullptr && pbatter->pbatter->boolLeftHanded)
    {
        fYaw = 0.78539816f - fYaw;
    }
    // The hit direction picks the swing frame taken as contact: below 25 degrees frame 10, below
    // 65 degrees frame 11, otherwise 12. The same number indexes the bat pose table below.
    const int s = fYaw < 0.436332f ? 10 : fYaw < 1.13446f ? 11 : 12;

    int p = -1, h = -1, c = -1, e = -1, iLastScanned = -1;
    int iFirstInAir = -1;
    for (int f = std::max(iFirst, 0); f < iLast && f < _kPassFrames; ++f)
    {
        const GameReplay_tReplayBall* pball = GameReplay_GetRecordedBall(f);
        if (pball == nullptr)
        {
            continue;
        }
        iLastScanned = f;
        _avectorTemp[f] = pball->vectorPosition;
        const int iState = pball->iGameState;
        if (p < 0 && iState == GAME_STATE_PITCH)
        {
            p = f;
        }
        // No guard on c here: the last matching frame wins, and it may lie before or after h.
        if (_Swinging(*pball) && pball->iBatterStateFrame == s)
        {
            c = f;
        }
        if (iFirstInAir < 0 && iState == GAME_STATE_HITINAIR)
        {
            iFirstInAir = f;
            // The ball is already flying at f, so the hit belongs to the frame before. If the
            // batter is no longer swinging by then, there is no bat pose to match and contact
            // falls back to h.
            h = f - 1;
            if (!_Swinging(*pball))
            {
                c = h;
            }
        }
        if (h >= 0 && e < 0 && f > h &&
            (iState == GAME_STATE_FIELDED || iState == GAME_STATE_HITONGROUND ||
             iState == GAME_STATE_FOUL ||
             (iState == GAME_STATE_HITINAIR && f >= h + _kFlightFrames)))
        {
            e = f;
        }
    }
    // Without an end state the blend ends with the recording (the path holds nothing beyond).
    if (e < 0 && h >= 0)
    {
        e = iLastScanned;
    }
    // Without a pitch, a hit, a contact and an end after the hit, the path has nothing to stretch
    // between, and the recording stays untouched.
    if (p < 0 || h < 0 || c < 0 || e <= h || h < p)
    {
        return;
    }
    const Bat_Position& swing = Bat_apositionSwingRecord[s];
    const Vector3_tVector contact = {
        swing.vectorOrigin.fX + _kReachOnBat * swing.vectorDirection.fX + _kContactOffset,
        swing.vectorOrigin.fY + _kReachOnBat * swing.vectorDirection.fY + _kContactOffset,
        swing.vectorOrigin.fZ + _kReachOnBat * swing.vectorDirection.fZ};
    // Offset from the recorded ball at h to the bat's contact point. It is added in full at c and
    // fades to nothing towards p and e, so the path has no jump at either end.
    const Vector3_tVector d = {contact.fX - _avectorTemp[h].fX, contact.fY - _avectorTemp[h].fY,
                               contact.fZ - _avectorTemp[h].fZ};
    // Writes straight into the ring's record; a frame without a ball record is skipped.
    auto place = [&d](int f, const Vector3_tVector& at, float w)
    {
        if (GameReplay_tReplayBall* pball = GameReplay_GetRecordedBall(f))
        {
            pball->vectorPosition = {at.fX + w * d.fX, at.fY + w * d.fY, at.fZ + w * d.fZ};
        }
    };
    // Pitch side. With p = 100, h = 130 and c = 140, frame 120 has w = 0.5: it takes the recorded
    // position of frame 115 plus half the offset. Frame 140 takes frame 130 plus all of it, which
    // is the contact point.
    for (int f = p; f <= c; ++f)
    {
        // A contact on the pitch's own frame has a span of nothing: it is all contact.
        const float w =
            c > p ? _Clamp01(static_cast<float>(f - p) / static_cast<float>(c - p)) : 1.0f;
        place(f, _Path(static_cast<float>(p) + w * static_cast<float>(h - p)), w);
    }
    // Flight side, with w falling from 1 at c. With h = 130, c = 140 and e = 200, frame 170 has w
    // = 0.5 and takes recorded frame 165 plus half the offset. Frame e itself keeps its recorded
    // position.
    for (int f = c; f < e; ++f)
    {
        const float w =
            e > c ? 1.0f - _Clamp01(static_cast<float>(f - c) / static_cast<float>(e - c)) : 1.0f;
        place(f, _Path(static_cast<float>(e) - w * static_cast<float>(e - h)), w);
    }
}

// Closes the jump between the ball's flight and the hand that catches it. The scan tracks the
// start of the current flight (contact, throw or latest bounce) until the ball is held, then
// spreads the jump over that stretch and starts afresh, so one recording can have several catches
// corrected.
void GameReplay_CatchLocationPass()
{
    const tag_Replay_Object* r = &Replay_replay;
    if (!Replay_bHasReplayFrames(r))
    {
        return;
    }
    const int iFirst = static_cast<int>(Replay_f32GetFirstFrame(r));
    const int iLast = static_cast<int>(Replay_f32GetLastFrame(r));
    int iContact = -1, iThrow = -1, iBounce = -1, iCatch = -1;
    auto clear = [&] { iContact = iThrow = iBounce = iCatch = -1; };
    const GameReplay_tReplayBall* pfirst = GameReplay_GetRecordedBall(iFirst);
    float fPrevious = pfirst != nullptr ? pfirst->vectorPosition.fZ : 0.0f;
    // Stopping two short of the last frame leaves room to read the frame after a catch.
    for (int f = iFirst + 1; f <= iLast - 2; ++f)
    {
        const GameReplay_tReplayBall* pball = GameReplay_GetRecordedBall(f);
        if (pball == nullptr)
        {
            continue;
        }
        const int iState = pball->iGameState;
        const float fHeight = pball->vectorPosition.fZ;
        if (_Swinging(*pball) && pball->iBatterStateFrame == 10)
        {
            clear();
            iContact = f;
        }
        if (iState == GAME_STATE_HITINAIR && !_Swinging(*pball) && iContact < 0)
        {
            clear();
            iContact = f - 1;
        }
        // A throw starts a new flight, so an earlier contact or bounce is forgotten. Later frames
        // of the same throw leave iThrow alone.
        if (iState == GAME_STATE_THROWN && iThrow < 0)
        {
            clear();
            iThrow = f;
        }
        if (iState == GAME_STATE_HITINAIR || iState == GAME_STATE_HITONGROUND ||
            iState == GAME_STATE_THROWN)
        {
            // Extends the last height step one frame back; a result under 0.25 feet means the ball
            // came up from the ground. Heights 0.3 then 0.6 give 0.0, a bounce at f - 1; falling
            // from 0.5 to 0.3 gives 0.7, none. A ball rolling at 0.1 passes on each frame, which
            // keeps the bounce moving along with it.
            if (fPrevious - (fHeight - fPrevious) < 0.25f)
            {
                iBounce = f - 1;
            }
            if (pball->eState == BALL_STATE_HELD && iCatch < 0)
            {
                iCatch = f;
            }
        }
        if (iCatch >= 0 && (iContact >= 0 || iThrow >= 0))
        {
            // The latest bounce wins over the throw or contact, so the path before it stays as
            // recorded.
            const int iStart = iBounce >= 0 ? iBounce : iThrow >= 0 ? iThrow : iContact;
            const GameReplay_tReplayBall* pat = GameReplay_GetRecordedBall(iCatch);
            const GameReplay_tReplayBall* pafter = GameReplay_GetRecordedBall(iCatch + 1);
            // Stretches under 5 frames are left alone. This also covers the frames after a catch
            // while the game state is still thrown: they register a new throw and catch at the
            // same frame, a span of 0 or 1.
            if (iCatch - iStart >= 5 && pat != nullptr && pafter != nullptr)
            {
                // The gap is copied out before the loop because the loop also moves the ball at
                // iCatch, which pat points to.
                const Vector3_tVector gap = {pafter->vectorPosition.fX - pat->vectorPosition.fX,
                                             pafter->vectorPosition.fY - pat->vectorPosition.fY,
                                             pafter->vectorPosition.fZ - pat->vectorPosition.fZ};
                for (int g = iStart; g <= iCatch; ++g)
                {
                    if (GameReplay_tReplayBall* pg = GameReplay_GetRecordedBall(g))
                    {
                        // Weight 0 at the start, 1 at the catch: from 200 to 220, frame 210 moves
                        // by half the gap, and frame 220 lands where frame 221 has the ball.
                        const float w =
                            static_cast<float>(g - iStart) / static_cast<float>(iCatch - iStart);
                        pg->vectorPosition.fX += gap.fX * w;
                        pg->vectorPosition.fY += gap.fY * w;
                        pg->vectorPosition.fZ += gap.fZ * w;
                    }
                }
            }
            clear();
        }
        fPrevious = fHeight;
    }
}

// Walks the ring's links from the cursor, or from the first entry when there is none. The result
// points into the ring, so writing through it changes the recording.
GameReplay_tReplayBall* GameReplay_GetRecordedBall(int32_t iFrame)
{
    tag_Replay_Object* r = &Replay_replay;
    int8_t* pentry = r->pReplayEntry != nullptr ? r->pReplayEntry : Replay_GetFirstEntry(r);
    if (pentry == nullptr)
    {
        return nullptr;
    }
    // The cursor walks from where it is: a pass stepping frame by frame costs one link step.
    while (Replay_siGetReplayEntryFrame(r, pentry) < iFrame)
    {
        int8_t* pnewer = Replay_GetNewerEntry(r, pentry);
        if (pnewer == nullptr)
        {
            break;
        }
        pentry = pnewer;
    }
    // Frames can be missing: with entries 10 and 12, a request for 11 steps on to 12, back to 10
    // and answers null, leaving the cursor at 10.
    while (Replay_siGetReplayEntryFrame(r, pentry) > iFrame)
    {
        int8_t* polder = Replay_GetOlderEntry(r, pentry);
        if (polder == nullptr)
        {
            break;
        }
        pentry = polder;
    }
    r->pReplayEntry = pentry;
    // The size test rejects an entry too short to hold a ball after its header.
    if (Replay_siGetReplayEntryFrame(r, pentry) != iFrame ||
        Replay_iGetEntrySize(pentry) <
            REPLAY_ENTRY_HEADER_SIZE + static_cast<int32_t>(sizeof(GameReplay_tReplayBall)))
    {
        return nullptr;
    }
    return reinterpret_cast<GameReplay_tReplayBall*>(pentry + REPLAY_ENTRY_HEADER_SIZE);
}

void GameReplay_DrawCursor(Ren_tRender* a_prender)
{
    if (!Replay_replay.bShellIsActive)
    {
        return;
    }
    Ball_tBall& ball = Ball_ballGame;
    // A held ball gets no shadow.
    if (ball.eState != BALL_STATE_HELD)
    {
        GameDraw_DrawNewBallShadow(a_prender, &ball.vectorPosition,
                                   1.5f * GameDraw_GetBallDrawScale(a_prender, &ball), 3);
    }
    const _DrawSkinlist& list = DataBody_gDrawSkinList;
    if (list.pDrawSkins == nullptr || _kCursorSkin >= list.iMaxDrawSkins)
    {
        return;
    }
    _DrawSkin_tDrawSkin* pskin = &list.pDrawSkins[_kCursorSkin];
    const _PauseDbgCam_tCamera* pcam = PauseDbgCam_GetPauseDbgCam();
    // The marker turns with the camera's ground frame: its heading is the look direction's.
    const float fYawDegrees =
        std::atan2(pcam->v3Direction.fY, pcam->v3Direction.fX) * (180.0f / 3.14159265f);
    DrawSkin_SetOrientationXYZ(pskin, 0.0f, 0.0f, fYawDegrees);
    const Vector3_tVector at = {pcam->v3Ground.fX, pcam->v3Ground.fY, pcam->v3Ground.fZ + 0.1f};
    DrawSkin_SetPosition(pskin, &at);
    pskin->fScale = 3.0f;
    if (pcam->bFreeCamera)
    {
        static const struct
        {
            int iState, iValue;
        } kStates[] = {{20, 1}, {8, 1}, {6, 1}, {7, 2}, {9, 2}, {12, 1}};
        for (const auto& s : kStates)
        {
            // RenderWare takes each state's value as a void pointer, so the integers are widened
            // to pointer size first.
            RwRenderStateSet(static_cast<RwRenderState>(s.iState),
                             reinterpret_cast<void*>(static_cast<intptr_t>(s.iValue)));
        }
        DrawSkin_Draw(pskin);
    }
}
