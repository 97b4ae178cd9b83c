/*
 * Steps the program's idle loop by hand until a loaded game waits at its first pitch, then lets a
 * caller pose characters, draw single frames and measure the skinned bodies. The functions share
 * no object: they work on the game's globals (character list, teams, cameras, frame counters), so
 * ParkGame_Start has to succeed before the others are of use. For one picture the order is
 * ParkGame_FollowCamera for the skeletons, ParkGame_DrawFrame for the image, then
 * ParkGame_BodyReach, which reads the joint matrices still held by the characters. ParkGame_Stop
 * ends the run, after a failed start too.
 */
#include "tools/parkview/ParkGame.h"

#include <algorithm>
#include <cmath>

#include "platform/gs/Gs.h"
#include "platform/gs/GsShow.h"
#include "platform/kernel/Diag.h"
#include "platform/kernel/Kernel.h"
#include "platform/rw/RpGeometry.h"
#include "platform/rw/RpWorld.h"
#include "src/anim/AnimSeq.h"
#include "src/anim/DataBody.h"
#include "src/core/main/AppDir.h"
#include "src/core/main/KitCamera.h"
#include "src/core/main/Main.h"
#include "src/core/main/Skeleton.h"
#include "src/game/Base.h"
#include "src/game/CollPlayfield.h"
#include "src/game/Game.h"
#include "src/game/Stadium.h"
#include "src/game/Team.h"
#include "src/render/GameCam.h"
#include "src/render/GameDraw.h"
#include "src/render/RenderGame.h"
#include "src/render/Skin.h"
#include "src/render/SkinGeneric.h"
#include "src/replay/ReplayGame.h"
#include "src/shell/CpuGame.h"
#include "src/shell/Lineup.h"
#include "src/shell/ShellGame.h"
#include "tools/coldstart/ColdStart.h"

namespace
{
// The clubs of the game: any two of the league; the park is the one asked for.
constexpr int kAwayClub = 3;
constexpr int kHomeClub = 17;
// Passes of the frame loop the game's loading may take before it is given up.
constexpr int kMaxLoadPasses = 20000;
// The on-deck circle where the park has no marker for it, feet.
constexpr Vector3_tVector kOnDeckCircle = {-42.0f, 30.0f, 0.0f};
// The draw handler's step: the game view is drawn every second tick.
constexpr float kDrawSeconds = 2.0f / 60.0f;

// Set as soon as there is something to shut down, even when the start then fails, and cleared by
// ParkGame_Stop so that a second call does nothing.
bool _bStarted = false;

// One pass of the program's frame loop on the virtual clock, as a headless run makes it.
void _Pass()
{
    // The clock has to move before the idle event: it is set one tick past the last video frame,
    // so time advances by ticks and not by the host's speed.
    Kernel_StepVirtualClockToTick(Mn_object.uiVideoFrame + 1);
    RsEventHandler(rsIDLE, nullptr);
}

// The signals state alone is not enough: a cutscene that is pending or running still holds the
// game, so both must be gone as well.
bool _AtFirstPitch()
{
    return AppDir_appdir.GetCurrentMode() == APPDIR_MODE_GAME &&
           Game_game.iState == GAME_STATE_SIGNALS && Cut_cutscene.ppending == nullptr &&
           !Cut_cutscene.bIsActive;
}

// The fielders face the plate; the runner and the on-deck batter join them.
void _PlacePlayers()
{
    const Vector3_tVector& home = Base_avectorBasePositions[BASE_HOME];
    for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
    {
        Player_tPlayer* p = Player_applayer[iRole];
        // The catcher is left out and keeps the heading the game gave him.
        if (iRole != PLAYER_ROLE_CATCHER && p != nullptr && p->pcharacter != nullptr)
        {
            p->pcharacter->fDirection = ParkGame_Facing(p->pcharacter->vectorPosition, home);
        }
    }
    const bool bHomeBats = Team_Side(Team_pteamOffense) == GEvt_HomeTeam;
    const CollPlayfield_eStadiumMarker eDeck = bHomeBats
                                                   ? COLLPLAYFIELD_STADIUMMARKER_ONDECKCIRCLE_HOME
                                                   : COLLPLAYFIELD_STADIUMMARKER_ONDECKCIRCLE_AWAY;
    const Vector3_tVector* pdeck = CollPlayfield_GetStadiumMarker(eDeck);
    // The marker is used only when the park really has one; otherwise the fixed circle stands in,
    // the same one for either side.
    const Vector3_tVector deck =
        CollPlayfield_IsStadiumMarkerFound(eDeck) && pdeck != nullptr ? *pdeck : kOnDeckCircle;
    // Eight slots on in an order of nine is one slot back, which makes this the previous batter.
    if (Player_tPlayer* p = ParkGame_Batting(8); p != nullptr && p->pcharacter != nullptr)
    {
        ParkGame_Stand(p->pcharacter, PARKGAME_LEADOFFFIRST, PARKGAME_MOUND,
                       Mot_anim_rlleadoffloop);
    }
    if (Player_tPlayer* p = ParkGame_Batting(1); p != nullptr && p->pcharacter != nullptr)
    {
        ParkGame_Stand(p->pcharacter, deck, home, Mot_anim_rsidle1);
    }
}
}  // namespace

bool ParkGame_Start(const char* pszTool, const char* pszDisc, int iStadium, bool bNight)
{
    bool bColdStarted = false;
    if (!ColdStart_Run(pszTool, pszDisc, 1, &bColdStarted))
    {
        return false;
    }
    // Noted before bColdStarted is looked at, so that a start that ran but did not finish is still
    // shut down by ParkGame_Stop.
    _bStarted = true;
    if (!bColdStarted)
    {
        DIAG_FAIL("%s: the cold start did not finish", pszTool);
        return false;
    }
    if (iStadium < 0 || iStadium >= StadiumDB_GetRecordCount())
    {
        DIAG_FAIL("%s: the stadium database has parks 0..%d", pszTool,
                  StadiumDB_GetRecordCount() - 1);
        return false;
    }
    CpuGame_SetUpMatchup(kAwayClub, kHomeClub, iStadium);
    Preg_GameSettings.iCondition = bNight ? 1 : 0;
    // This only asks for the mode; the passes below carry the change out and take the game through
    // its loading.
    AppDir_appdir.RequestMode(APPDIR_MODE_PRE_GAMEINIT);
    // Nothing would see the frames of the loading.
    Mn_object.bNoDraw = 1;
    int iPass = 0;
    // The state is tested before the count, so a game that is ready costs no further pass. The
    // loop can also end on the limit, which is why the state is tested again below.
    while (!_AtFirstPitch() && ++iPass < kMaxLoadPasses)
    {
        _Pass();
    }
    // Drawing is switched back on before the result is judged, so the failing path leaves it on
    // too.
    Mn_object.bNoDraw = 0;
    if (!_AtFirstPitch() || Team_pteamOffense == nullptr)
    {
        DIAG_FAIL("%s: the game did not reach its first pitch (mode %d, state %d)", pszTool,
                  int(AppDir_appdir.GetCurrentMode()), int(Game_game.iState));
        return false;
    }
    _PlacePlayers();
    return true;
}

void ParkGame_Stop()
{
    if (_bStarted)
    {
        ColdStart_Stop();
        _bStarted = false;
    }
}

Player_tPlayer* ParkGame_Batting(int iAfter)
{
    Team_tTeam* p = Team_pteamOffense;
    if (p == nullptr)
    {
        return nullptr;
    }
    // Wraps around the nine slots: with iBatter 4, iAfter 1 gives slot 5 and iAfter 8 gives 12 % 9
    // = 3. iAfter must not be negative, as the remainder would be too.
    const int iSlot = (p->iBatter + iAfter) % 9;
    return Team_GetPositionPlayer(
        p, Lineup_GetPositionFromBattingOrder(Team_Side(p) == GEvt_HomeTeam ? 1 : 0, iSlot));
}

float ParkGame_Facing(const Vector3_tVector& from, const Vector3_tVector& to)
{
    // Zero points along +X and a quarter turn along +Y; from the mound (42.8, 42.8) to a plate at
    // the origin it is atan2(-42.8, -42.8), about -2.36. Height plays no part.
    return std::atan2(to.fY - from.fY, to.fX - from.fX);
}

void ParkGame_Stand(Char_tCharacter* pcharacter, const Vector3_tVector& at,
                    const Vector3_tVector& facing, Motion_eAnim eAnim)
{
    Char_ChangeState(pcharacter, CHAR_STATE_IDLE);
    Char_Reposition(pcharacter, at.fX, at.fY, at.fZ, ParkGame_Facing(at, facing));
    // Started after the state change, so that the caller's animation is the last one asked for.
    Char_StartAnim(pcharacter, eAnim);
}

void ParkGame_FollowCamera()
{
    for (int i = 0; i < Char_characterlist.iCharacters; ++i)
    {
        Char_tCharacter* pcharacter = Char_characterlist.apcharacter[i];
        // Characters in these two states are passed over and keep the skeleton they have.
        if (pcharacter->iState == CHAR_STATE_NULL || pcharacter->iState == CHAR_STATE_FREEZE)
            continue;
        Char_AnimationBeginAnimation(pcharacter);
        Char_AnimationEvalHierarchy(pcharacter, Game_game.renderGame.pCam);
        Char_AnimationEndAnimation();
    }
}

bool ParkGame_DrawFrame(std::vector<uint32_t>* ppixels)
{
    Ren_Update(&Game_game.renderGame);
    // A refused camera ends the call before anything is drawn, with the draw frame counter
    // unchanged.
    if (RwCamera_Update(GameCam_prwcamera, GameCam_pcamera) != 1)
    {
        return false;
    }
    SkinGenericNewFrame();
    GameDraw_DrawHandler(Mn_object.uiGameFrame, kDrawSeconds, Mn_object.uiDrawFrame);
    bool bRead = true;
    if (ppixels != nullptr)
    {
        const Gs_tDisplay& d = Gs_GetDisplay();
        ppixels->assign(size_t(d.width) * size_t(d.height), 0);
        // The read has to come before Gs_EndFrame. A failed read is only remembered, so the frame
        // is still ended and counted.
        bRead = Gs_ReadDisplayRGBA(ppixels->data(), d.width, d.height);
    }
    Gs_EndFrame();
    ++Mn_object.uiDrawFrame;
    return bRead;
}

namespace
{
constexpr float kReachAcross = 6.0f;  // feet from the character across the ground
constexpr float kReachBelow = -1.0f;
constexpr float kReachAbove = 9.0f;

// Handed through the atomic callback's untyped pointer. One check runs over all atomics of a body
// and its head, so fWorst and iVertices gather over both.
struct _tReachCheck
{
    const float* pMatrices;  // game-space 4x4 joint matrices, feet
    const int* pJointMap;
    int iMatrices;
    Vector3_tVector at;
    float fWorst;  // feet out of the box, 0 inside
    int iVertices;
};

// v (row vector) times a 4x4 row-major matrix.
void _Transform(const float* m, const float v[3], float out[3])
{
    // v counts as a point (fourth component 1), so elements 12 to 14 add the translation. out must
    // not be v, which is still read after out[0] is written.
    for (int c = 0; c < 3; ++c)
        out[c] = v[0] * m[c] + v[1] * m[4 + c] + v[2] * m[8 + c] + m[12 + c];
}

// Returns the atomic even when it has no usable skin, because a null return would stop
// RpClumpForAllAtomics before the remaining atomics.
RpAtomic* _ReachAtomic(RpAtomic* patomic, void* pdata)
{
    auto* p = static_cast<_tReachCheck*>(pdata);
    const RpGeometry* pgeometry = RpAtomicGetGeometry(patomic);
    const RpSkin* pskin = pgeometry != nullptr ? RpSkinGeometryGetSkin(pgeometry) : nullptr;
    const RpMorphTarget* ptarget =
        pgeometry != nullptr && pgeometry->numMorphTargets > 0 ? pgeometry->morphTarget : nullptr;
    if (pskin == nullptr || ptarget == nullptr || ptarget->verts == nullptr ||
        pskin->boneData.invBoneToSkinMat == nullptr || pskin->vertexMaps.matrixIndices == nullptr ||
        pskin->vertexMaps.matrixWeights == nullptr)
        return patomic;
    // The smaller count keeps the loop inside both the geometry's vertices and the skin's weights
    // and indices.
    const RwUInt32 nVertices =
        std::min<RwUInt32>(RwUInt32(pgeometry->numVertices), pskin->numVertices);
    for (RwUInt32 v = 0; v < nVertices; ++v)
    {
        const RwMatrixWeights& w = pskin->vertexMaps.matrixWeights[v];
        const float aw[4] = {w.w0, w.w1, w.w2, w.w3};
        const RwUInt32 uiBones = pskin->vertexMaps.matrixIndices[v];
        float afAt[3] = {0.0f, 0.0f, 0.0f};
        for (int k = 0; k < 4; ++k)
        {
            // Four bone indices are packed one to a byte, lowest first: 0x00000503 gives bones 3,
            // 5, 0 and 0, matching w0 to w3.
            const RwUInt32 b = (uiBones >> (8 * k)) & 0xFF;
            // A skipped bone's weight is not shared out among the others, so a vertex that loses
            // one is pulled towards the game's origin.
            if (aw[k] == 0.0f || b >= pskin->boneData.numBones)
                continue;
            // Skin space (centimetres) into the bone's, then feet, then the joint's game space:
            // the skin renderer's chain less its final step into the kit's axes.
            const RwMatrix& s = pskin->boneData.invBoneToSkinMat[b];
            const RwV3d& r = ptarget->verts[v];
            float afBone[3];
            afBone[0] = r.x * s.right.x + r.y * s.up.x + r.z * s.at.x + s.pos.x;
            afBone[1] = r.x * s.right.y + r.y * s.up.y + r.z * s.at.y + s.pos.y;
            afBone[2] = r.x * s.right.z + r.y * s.up.z + r.z * s.at.z + s.pos.z;
            for (float& f : afBone)
                f /= SKIN_CM_PER_FOOT;
            int j = p->pJointMap[b];
            // A bone without a valid joint follows joint 0.
            if (j < 0 || j >= p->iMatrices)
                j = 0;
            float afGame[3];
            _Transform(p->pMatrices + 16 * j, afBone, afGame);
            for (int c = 0; c < 3; ++c)
                afAt[c] += aw[k] * afGame[c];
        }
        const float fAcross = std::hypot(afAt[0] - p->at.fX, afAt[1] - p->at.fY);
        const float fUp = afAt[2] - p->at.fZ;
        // The largest of three signed distances, negative inside the box. At 7 ft across and 5 ft
        // up they are 1, -6 and -4, so the vertex is 1 ft out; at 2 across and 3 up the largest is
        // -4 and fWorst stays as it was.
        const float fOut = std::max({fAcross - kReachAcross, kReachBelow - fUp, fUp - kReachAbove});
        p->fWorst = std::max(p->fWorst, fOut);
        ++p->iVertices;
    }
    return patomic;
}
}  // namespace

ParkGame_tBodyReach ParkGame_BodyReach()
{
    ParkGame_tBodyReach reach;
    for (int i = 0; i < Char_characterlist.iCharacters; ++i)
    {
        Char_tCharacter* c = Char_characterlist.apcharacter[i];
        _DrawSkin_tDrawSkin& d = c->body.anim.drawSkin;
        const _ANIMSEQ* pseq = d.pAnimSeq;
        // Characters lacking an animator, saved matrices, a hierarchy, a joint map or a level of
        // detail cannot be skinned here and are not counted.
        if (c->body.pAnimatorResource == nullptr || pseq == nullptr ||
            pseq->pMatrix4x4Saved == nullptr || pseq->pHier == nullptr || d.pJointMap == nullptr ||
            c->body.iLOD < 0)
            continue;
        RpClump* pclump = DataBodyRW_GetDataBodyRpClump(
            _eClumpsEnumLodToeClumps(c, static_cast<Char_enumLod>(c->body.iLOD), 0));
        if (pclump == nullptr)
            continue;
        _tReachCheck check{reinterpret_cast<const float*>(pseq->pMatrix4x4Saved),
                           d.pJointMap,
                           pseq->pHier->num_nodes,
                           d.vector3Position,
                           0.0f,
                           0};
        RpClumpForAllAtomics(pclump, _ReachAtomic, &check);
        // The head is skinned on the same joints at the full level of detail.
        if (c->body.iLOD == 0 && c->body.mHeadData.mpModel != nullptr)
            RpClumpForAllAtomics(c->body.mHeadData.mpModel, _ReachAtomic, &check);
        // No vertex was skinned, so fWorst says nothing and the body stays out of the count.
        if (check.iVertices == 0)
            continue;
        ++reach.iBodies;
        if (check.fWorst > 0.0f)
            ++reach.iScattered;
        // The first body checked is recorded even at 0 ft, so iWorstCharacter stays -1 only when
        // no body could be checked. On a tie the earlier character is kept.
        if (reach.iWorstCharacter < 0 || check.fWorst > reach.fWorstFeet)
        {
            reach.fWorstFeet = check.fWorst;
            reach.iWorstCharacter = i;
        }
    }
    return reach;
}
