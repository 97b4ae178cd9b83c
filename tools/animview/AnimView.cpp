// animview: starts the program on a disc image as far as the title's cold start (which loads the
// animation lists, codebooks and skeletons), makes the game's animation memory, puts a player at
// the origin facing +x (with the bat for an animation that has a bat animation) and plays one
// animation on him through the game's animation runtime, 1/60 s a frame.
//   animview --anim NAME|ID [--mirror] [--speed S] [--from NAME|ID] [--frames N] [--dump]
//            [--png FILE [--every K]] [--skin] [--disc IMAGE.iso]
//   animview --skin --scene [--anim NAME|ID] [--frames N] [--png FILE]
//   animview --skin --player ID [--view side|back|front|face] [--lod 0|5|7] [--anim NAME|ID]
//            [--frames N] --png FILE [--check REFERENCE.png]
//   animview --skin --umpire home|base [--view side|back|front|face] [--anim NAME|ID]
//            [--frames N] --png FILE [--check REFERENCE.png]
// --from plays that animation for 0.5 s first and cross-fades into --anim over 0.2 s. --dump
// prints a line per frame: the key, the root's place and heading, the glove, the throwing hand
// and both feet (feet, game axes) and the special frames that changed. --png draws a strip
// through the software synthesizer, a panel every K frames (default 6): the skeleton's bones
// seen from the side (above) and from above (below) over a 1 ft grid, the bat in brown; the
// panel follows the root along x. An animation that is not
// in the permanent list is loaded on demand. With --skin the strip shows the player as the game
// draws a body (skinned model, hands, bat) through the skinned-mesh renderer, seen from his right,
// his head following a point up to his left. --scene draws eight bodies of two sides, idle and
// playing the animation (default fsofthrow0), through the three deferred lists. --player dresses
// the body as the player of that ID (his head, his club's away uniform, which carries the name,
// his number) and draws one picture after the frames of the animation (default fsidleloop), from
// his right or, with --view, from behind, in front or his face close up, and with --lod as a
// far body (5 or 7: that level's model, no head model or hands); --umpire draws the same picture
// of an umpire as the game dresses him (his own model, the plate umpire's mask and chest
// protector or a base umpire's cap; default animation uridleloop); --check compares it with a
// reference picture (the
// golden-picture rule of Gs_MatchesPng). Exit status 0, 1 when the program, the player or the animation
// cannot be had or the picture differs, 2 for a bad command line.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/gs/Gs.h"
#include "platform/gs/GsPng.h"
#include "platform/kernel/Diag.h"
#include "src/anim/AnimationManager.h"
#include "src/anim/Char.h"
#include "src/anim/GameAnim.h"
#include "src/anim/AnimationMemory.h"
#include "src/anim/AnimationTitle.h"
#include "src/anim/Motion.h"
#include "src/anim/PlayerSkeleton.h"
#include "src/anim/SpecialFrames.h"
#include "src/core/util/Event.h"
#include "src/render/DrawSkin.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsViews.h"
#include "tools/coldstart/ColdStart.h"
#include "tools/animview/SkinView.h"

namespace
{

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kFromSeconds = 0.5f;
constexpr float kBlendSeconds = 0.2f;

// Registration joints of the player skeleton: glove, throwing hand and feet (left, right).
constexpr int kGloveJoint = 36;
constexpr int kHandJoint = 58;
constexpr int kLeftFootJoint = 6;
constexpr int kRightFootJoint = 11;

const char* const kSpecialFrameNames[SpecialFrames_MAX_SPECIAL_FRAMES] = {
    "BASESLIDE",    "BASESTOMP",  "CHARGE",       "EMITTER00",  "EMITTER01",  "EMITTER02",
    "EMITTER03",    "EMITTER04",  "EMITTER05",    "EMITTER06",  "EMITTER07",  "EMITTER08",
    "EMITTER09",    "EMITTER10",  "EMITTER11",    "EMITTER12",  "EMITTER13",  "EMITTER14",
    "EMITTER15",    "EMITTER_01", "EMITTER_04",   "EMITTER_05", "EMITTER_07", "EMITTER_08",
    "ERROR",        "GATHER",     "HOMERUN",      "SAFE",       "SPECCATCH",  "SPECLUNGEGATHER",
    "SPECPASTBALL", "SPECTHROW",  "SPECWALLJUMP", "THROW",      "XFERBALL",
};

int _Usage()
{
    std::fprintf(stderr,
                 "usage: animview --anim NAME|ID [--mirror] [--speed S] [--from NAME|ID] "
                 "[--frames N] [--dump] [--png FILE [--every K]] [--skin [--scene | "
                 "(--player ID | --umpire home|base) [--view side|back|front|face] [--lod 0|5|7] "
                 "[--check REFERENCE.png]]] "
                 "[--disc IMAGE.iso]\n");
    return 2;
}

// The body animation of that name or number, -1 when none.
int _Anim(const char* psz)
{
    long l = 0;
    if (ColdStart_Number(psz, 0, Motion_kAnims - 1, &l))
    {
        return static_cast<int>(l);
    }
    for (int i = 0; i < Motion_kAnims; ++i)
    {
        const char* pszName = Motion_GetAnimName(static_cast<Motion_eAnim>(i));
        if (pszName != nullptr && std::strcmp(pszName, psz) == 0)
        {
            return i;
        }
    }
    return -1;
}

// The special frames that changed during the frame.
std::string _events;

int _OnSpecialFrame(Event_structEvent* pEvent)
{
    const int i = pEvent->anParameter[1];
    if (i >= 0 && i < SpecialFrames_MAX_SPECIAL_FRAMES)
    {
        _events +=
            std::string(" ") + kSpecialFrameNames[i] + "=" + std::to_string(pEvent->anParameter[0]);
    }
    return 0;
}

// The animation's data in its list (loaded on demand when it is not in the permanent list).
_ANIMDATA* _Data(_ANIMDATALIST* pList, int iAnim, bool bMirror, bool bBody)
{
    if (bBody && AnimationTitle_GetAnimDataPlayer(static_cast<Motion_eAnim>(iAnim)) == nullptr)
    {
        AnimationManager_OpenDirFile();
        AnimationManager_LoadAnim(static_cast<Motion_eAnim>(iAnim));
        AnimationManager_CloseDirFile();
    }
    return AnimData_pGetAnimDataFromList(pList, iAnim, bMirror ? 1 : 0);
}

struct Viewer
{
    _DrawSkin_tDrawSkin body{};
    _Body_tBody skin{};  // with --skin, the body drawn: its own instance plays
    _DrawSkin_tDrawSkin* pbody = &body;
    _DrawSkin_tDrawSkin bat{};
    bool bBat = false;
    bool bMirror = false;
    float fSpeed = 1.0f;

    bool Start(int iAnim, float fBlend)
    {
        const uint32_t u32Flags = bMirror ? ANIMCTRL_FLAG_MIRROR : 0u;
        _ANIMDATA* p = _Data(&AnimationTitle_pAnimDataBodyList, iAnim, bMirror, true);
        if (p == nullptr || !AnimSeq_SetAnim(pbody->pAnimSeq, iAnim, p, fBlend, u32Flags, fSpeed))
        {
            DIAG_FAIL("animview: animation %s cannot be played",
                      Motion_GetAnimName(static_cast<Motion_eAnim>(iAnim)));
            return false;
        }
        const int iBat = Motion_GetMatchingBatAnim(static_cast<Motion_eAnim>(iAnim));
        _ANIMDATA* pBat =
            iBat > 0 ? _Data(&AnimationTitle_pAnimDataBatList, iBat, bMirror, false) : nullptr;
        if (pBat != nullptr && AnimSeq_SetAnim(bat.pAnimSeq, iBat, pBat, fBlend, u32Flags, fSpeed))
        {
            bBat = true;
        }
        return true;
    }

    void Step(float fElapsed)
    {
        DrawSkin_TopOfFrameInit(pbody);
        DrawSkin_AnimUpdate(pbody, fElapsed);
        if (bBat)
        {
            DrawSkin_TopOfFrameInit(&bat);
            bat.bRequireAllJointsEval = 1;
            DrawSkin_AnimUpdate(&bat, fElapsed);
            DrawSkin_SetPosition(&bat, &pbody->vector3Position);
            DrawSkin_SetOrientationXYZ(&bat, 0.0f, 0.0f, pbody->vector3Orientation.fZ);
        }
        pbody->bRequireAllJointsEval = 1;
    }

    Vector3_tVector Joint(int iJoint)
    {
        Vector3_tVector v{};
        DrawSkin_GetJointPosition(pbody, iJoint, &v);
        return v;
    }
};

// ---- The strip ----

constexpr int kPanel = 128;  // pixels of a view, square
constexpr float kPixelsPerFoot = 16.0f;
constexpr int kMaxPanels = 16;  // 2,048 pixels: the widest frame buffer
constexpr uint32_t kGrid = 0xFF404040, kBackground = 0xFF181818, kMid = 0xFFE0E0E0,
                   kLeft = 0xFFFF9040, kRight = 0xFF4060FF, kBat = 0xFF3080B0;

uint64_t _Rgbaq(uint32_t rgba)
{
    return (rgba & 0xFF) | (((rgba >> 8) & 0xFF) << 8) | (((rgba >> 16) & 0xFF) << 16) |
           (uint64_t{rgba >> 24} << 24) | (uint64_t{0x3F800000} << 32);
}

// Vertices are unsigned: the drawing offset puts the frame's corner at (1024, 1024), so points
// a little off the frame stay where they are and are cut by the scissor.
constexpr float kOffset = 1024.0f;

void _Vertex(float x, float y)
{
    const auto x16 =
        static_cast<uint64_t>(std::lround((std::clamp(x, -512.0f, 2560.0f) + kOffset) * 16.0f));
    const auto y16 =
        static_cast<uint64_t>(std::lround((std::clamp(y, -512.0f, 2560.0f) + kOffset) * 16.0f));
    Gs_WriteReg(GS_XYZ2, x16 | (y16 << 16));
}

// A flat-shaded band of the given width from a to b (screen pixels), as two triangles.
void _Band(float ax, float ay, float bx, float by, float fWidth, uint32_t rgba)
{
    float dx = bx - ax, dy = by - ay;
    const float fLength = std::sqrt(dx * dx + dy * dy);
    if (fLength < 1e-3f)
    {
        dx = 1.0f;
        dy = 0.0f;
    }
    else
    {
        dx /= fLength;
        dy /= fLength;
    }
    const float nx = -dy * fWidth / 2.0f, ny = dx * fWidth / 2.0f;
    Gs_WriteReg(GS_PRIM, GS_PRIM_TRIANGLE);
    Gs_WriteReg(GS_RGBAQ, _Rgbaq(rgba));
    _Vertex(ax + nx, ay + ny);
    _Vertex(ax - nx, ay - ny);
    _Vertex(bx + nx, by + ny);
    Gs_WriteReg(GS_PRIM, GS_PRIM_TRIANGLE);
    _Vertex(bx + nx, by + ny);
    _Vertex(ax - nx, ay - ny);
    _Vertex(bx - nx, by - ny);
}

// One panel's two views: the side (x across, z up) over the top (x across, y up).
struct Panel
{
    int iLeft;
    float fCentreX;
    void Side(const Vector3_tVector& v, float* px, float* py) const
    {
        *px = static_cast<float>(iLeft) + kPanel / 2.0f + (v.fX - fCentreX) * kPixelsPerFoot;
        *py = kPanel - 8.0f - v.fZ * kPixelsPerFoot;
    }
    void Top(const Vector3_tVector& v, float* px, float* py) const
    {
        *px = static_cast<float>(iLeft) + kPanel / 2.0f + (v.fX - fCentreX) * kPixelsPerFoot;
        *py = kPanel + kPanel / 2.0f - v.fY * kPixelsPerFoot;
    }
    void Bone(const Vector3_tVector& a, const Vector3_tVector& b, float fWidth, uint32_t rgba) const
    {
        float ax, ay, bx, by;
        Side(a, &ax, &ay);
        Side(b, &bx, &by);
        _Band(ax, ay, bx, by, fWidth, rgba);
        Top(a, &ax, &ay);
        Top(b, &bx, &by);
        _Band(ax, ay, bx, by, fWidth, rgba);
    }
    void Grid() const
    {
        const float fLeft = static_cast<float>(iLeft);
        for (int k = -4; k <= 4; ++k)
        {
            // Vertical lines at whole feet of x, horizontal ones at whole feet of z and y.
            const float x =
                fLeft + kPanel / 2.0f +
                (std::floor(fCentreX) + static_cast<float>(k) - fCentreX) * kPixelsPerFoot;
            if (x >= fLeft && x < fLeft + kPanel)
            {
                _Band(x, 0.0f, x, 2.0f * kPanel, 1.5f, kGrid);
            }
            const float z = kPanel - 8.0f - static_cast<float>(k + 4) * kPixelsPerFoot;
            _Band(fLeft, z, fLeft + kPanel, z, 1.5f, kGrid);
            const float y = kPanel + kPanel / 2.0f - static_cast<float>(k) * kPixelsPerFoot;
            _Band(fLeft, y, fLeft + kPanel, y, 1.5f, kGrid);
        }
        _Band(fLeft + kPanel - 0.5f, 0.0f, fLeft + kPanel - 0.5f, 2.0f * kPanel, 1.0f, kMid);
    }
};

uint32_t _BoneColour(int iNode)
{
    if ((iNode >= 2 && iNode <= 6) || (iNode >= 15 && iNode <= 36))
    {
        return kLeft;
    }
    return (iNode >= 7 && iNode <= 11) || (iNode >= 37 && iNode <= 58) ? kRight : kMid;
}

class Strip
{
public:
    explicit Strip(int iPanels) : m_iPanels(iPanels)
    {
        Gs_Reset();
        Gs_SetQuiet(true);
        m_iWidth = (iPanels * kPanel + 63) / 64 * 64;
        Gs_WriteReg(GS_FRAME_1,
                    uint64_t{0} | (uint64_t(m_iWidth / 64) << 16) | (uint64_t{GS_PSMCT32} << 24));
        Gs_WriteReg(GS_SCISSOR_1, uint64_t(0) | (uint64_t(m_iWidth - 1) << 16) |
                                      (uint64_t{0} << 32) | (uint64_t(2 * kPanel - 1) << 48));
        constexpr uint64_t kOffset16 = static_cast<uint64_t>(kOffset) * 16;
        Gs_WriteReg(GS_XYOFFSET_1, kOffset16 | (kOffset16 << 32));
        Gs_WriteReg(GS_TEST_1, uint64_t{1} << 17);  // depth test off: always pass
        Gs_WriteReg(GS_PRIM, GS_PRIM_SPRITE);
        Gs_WriteReg(GS_RGBAQ, _Rgbaq(kBackground));
        _Vertex(0.0f, 0.0f);
        _Vertex(static_cast<float>(m_iWidth), 2.0f * kPanel);
        Gs_SetDisplay(
            {0, static_cast<uint32_t>(m_iWidth / 64), GS_PSMCT32, 0, 0, m_iWidth, 2 * kPanel});
    }

    void Draw(int iPanel, _DrawSkin_tDrawSkin* pBody, _DrawSkin_tDrawSkin* pBat)
    {
        if (iPanel >= m_iPanels)
        {
            return;
        }
        const Panel panel{iPanel * kPanel, pBody->vector3Position.fX};
        panel.Grid();
        pBody->bRequireAllJointsEval = 1;
        Vector3_tVector at[PLAYERSKELETON_NUM_NODES];
        for (int i = 0; i < PLAYERSKELETON_NUM_NODES; ++i)
        {
            DrawSkin_GetJointPosition(pBody, i, &at[i]);
        }
        for (int i = 2; i < PLAYERSKELETON_NUM_NODES; ++i)
        {
            const int iParent = PlayerSkeleton_as8Parent[i];
            if (iParent >= 1)
            {
                panel.Bone(at[iParent], at[i], i >= 21 && i <= 35 ? 1.0f : 3.0f, _BoneColour(i));
            }
        }
        if (pBat != nullptr)
        {
            // The bat lies along its node's y axis, knob to barrel end.
            Vector3_tVector knob{};
            pBat->bRequireAllJointsEval = 1;
            DrawSkin_GetJointPosition(pBat, 1, &knob);
            const Matrix4x4_tMatrix& m = pBat->pAnimSeq->pMatrix4x4Saved[1];
            const Vector3_tVector end = {knob.fX + m.aaf[1][0] * kBatFeet,
                                         knob.fY + m.aaf[1][1] * kBatFeet,
                                         knob.fZ + m.aaf[1][2] * kBatFeet};
            panel.Bone(knob, end, 3.0f, kBat);
        }
    }

    bool Write(const char* pszPath) const
    {
        std::vector<uint32_t> rgba(static_cast<size_t>(m_iWidth) * 2 * kPanel);
        return Gs_ReadDisplayRGBA(rgba.data(), m_iWidth, 2 * kPanel) &&
               Gs_WritePng(pszPath, rgba.data(), m_iWidth, 2 * kPanel);
    }

private:
    static constexpr float kBatFeet = 2.8f;
    int m_iPanels;
    int m_iWidth = 0;
};

void _Print(const char* pszWhat, const Vector3_tVector& v)
{
    std::printf(" %s %.3f %.3f %.3f", pszWhat, static_cast<double>(v.fX), static_cast<double>(v.fY),
                static_cast<double>(v.fZ));
}

// ---- Skinned pictures ----

constexpr int kSkinPanel = 256;  // pixels of the frame's middle kept per panel
constexpr int kHeadJoint = 60;   // lod_d00_head
constexpr int kSceneBodies = 8;

// The frame's middle columns into panel iPanel of the strip.
void _SkinPanel(std::vector<uint32_t>* pstrip, int iPanels, int iPanel,
                const std::vector<uint32_t>& frame, int iWidth, int iHeight)
{
    const int iStripWidth = iPanels * kSkinPanel;
    pstrip->resize(size_t(iStripWidth) * size_t(iHeight));
    const int x0 = (iWidth - kSkinPanel) / 2;
    for (int y = 0; y < iHeight; ++y)
        for (int x = 0; x < kSkinPanel; ++x)
            (*pstrip)[size_t(y) * iStripWidth + size_t(iPanel * kSkinPanel + x)] =
                frame[size_t(y) * iWidth + size_t(x0 + x)];
}

// Eight bodies of two sides, idle and playing the animation in turn, drawn as a game frame
// defers them.
int _Scene(int iAnim, int iIdle, long lFrames, const char* pszPng)
{
    static Viewer s_aviewer[kSceneBodies];
    _Body_tBody* apbody[kSceneBodies];
    for (int i = 0; i < kSceneBodies; ++i)
    {
        Viewer& v = s_aviewer[i];
        DrawSkin_InitWithHier(&v.body, AnimTitle_pPlayerHier, &AnimationTitle_pAnimDataBodyList);
        SkinView_InitBody(&v.skin, i < kSceneBodies / 2 ? 0 : 1, nullptr);
        v.pbody = &v.skin.anim.drawSkin;
        const Vector3_tVector position = {i < kSceneBodies / 2 ? 0.0f : 8.0f,
                                          -7.5f + 5.0f * float(i % (kSceneBodies / 2)), 0.0f};
        DrawSkin_SetPosition(v.pbody, &position);
        if (!v.Start(i % 2 == 0 ? iIdle : iAnim, 0.0f))
            return 1;
        apbody[i] = &v.skin;
    }
    // The home side in its home uniform, the visitors in their away uniform.
    static const int aiClub[2] = {0, 1}, aiUniform[2] = {0, 1};
    if (!SkinView_DressSides(apbody, kSceneBodies, aiClub, aiUniform))
        return 1;
    for (int f = 0; f < lFrames; ++f)
        for (Viewer& v : s_aviewer)
            v.Step(kFrame);
    const float afFrom[3] = {-22.0f, -14.0f, 9.0f};
    const float afAt[3] = {4.0f, 0.0f, 3.0f};
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    Body_drawcounts = {};
    if (!SkinView_Shot(apbody, kSceneBodies, true, afFrom, afAt, &pixels, &w, &h))
    {
        DIAG_FAIL("animview: the scene could not be drawn");
        return 1;
    }
    // Whole bodies cover far more of the frame than bare heads and hands would.
    size_t uiCovered = 0;
    for (uint32_t px : pixels)
        if ((px & 0xFFFFFFu) != (0x304030u))
            ++uiCovered;
    std::printf("animview: scene of %d bodies: %d drawn, %d heads, %d hands, %d texture batches, "
                "%d%% of the frame covered\n",
                kSceneBodies, Body_drawcounts.iBodies, Body_drawcounts.iHeads,
                Body_drawcounts.iHands, Body_drawcounts.iBatches,
                int(100 * uiCovered / std::max<size_t>(pixels.size(), 1)));
    if (pszPng != nullptr && !Gs_WritePng(pszPng, pixels.data(), w, h))
    {
        DIAG_FAIL("animview: %s cannot be written", pszPng);
        return 1;
    }
    return 0;
}

// The away uniform: the one that prints the name over the number.
constexpr int kPlayerUniform = 1;

// The picture against the reference (the golden-picture rule of Gs_MatchesPng).
bool _MatchesReference(const char* pszReference, const std::vector<uint32_t>& pixels, int w, int h)
{
    if (Gs_MatchesPng(pszReference, pixels.data(), w, h))
        return true;
    DIAG_FAIL("animview: the picture differs from %s", pszReference);
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    const char* pszDisc = nullptr;
    int iAnim = -1, iFrom = -1;
    long lFrames = 60;
    long lEvery = 6;
    const char* pszPng = nullptr;
    const char* pszCheck = nullptr;
    long lPlayer = -1;
    int iUmpire = -1;  // 0 the plate umpire, 1 a base umpire
    bool bDump = false, bMirror = false, bSkin = false, bScene = false, bBack = false;
    // The player's picture: from his right ("side"), behind, in front, or his face close up; at
    // a level of detail (0 near with his head model and hands, 5 and 7 the far bodies).
    const char* pszView = "side";
    long lLod = 0;
    float fSpeed = 1.0f;
    for (int i = 1; i < argc; ++i)
    {
        const bool bValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--anim") == 0 && bValue)
        {
            iAnim = _Anim(argv[++i]);
            if (iAnim < 0)
                return _Usage();
        }
        else if (std::strcmp(argv[i], "--from") == 0 && bValue)
        {
            iFrom = _Anim(argv[++i]);
            if (iFrom < 0)
                return _Usage();
        }
        else if (std::strcmp(argv[i], "--frames") == 0 && bValue)
        {
            if (!ColdStart_Number(argv[++i], 1, 100000, &lFrames))
                return _Usage();
        }
        else if (std::strcmp(argv[i], "--speed") == 0 && bValue)
        {
            char* pEnd = nullptr;
            fSpeed = std::strtof(argv[++i], &pEnd);
            if (pEnd == argv[i] || *pEnd != '\0' || !(fSpeed >= 0.0f && fSpeed <= 10.0f))
                return _Usage();
        }
        else if (std::strcmp(argv[i], "--every") == 0 && bValue)
        {
            if (!ColdStart_Number(argv[++i], 1, 1000, &lEvery))
                return _Usage();
        }
        else if (std::strcmp(argv[i], "--png") == 0 && bValue)
            pszPng = argv[++i];
        else if (std::strcmp(argv[i], "--mirror") == 0)
            bMirror = true;
        else if (std::strcmp(argv[i], "--skin") == 0)
            bSkin = true;
        else if (std::strcmp(argv[i], "--scene") == 0)
            bScene = true;
        else if (std::strcmp(argv[i], "--player") == 0 && bValue)
        {
            if (!ColdStart_Number(argv[++i], 0, 32767, &lPlayer))
                return _Usage();
        }
        else if (std::strcmp(argv[i], "--umpire") == 0 && bValue)
        {
            ++i;
            iUmpire = std::strcmp(argv[i], "home") == 0   ? 0
                      : std::strcmp(argv[i], "base") == 0 ? 1
                                                          : -1;
            if (iUmpire < 0)
                return _Usage();
        }
        else if (std::strcmp(argv[i], "--view") == 0 && bValue)
        {
            pszView = argv[++i];
            bBack = true;  // a view asked for: only with --player
            if (std::strcmp(pszView, "side") != 0 && std::strcmp(pszView, "back") != 0 &&
                std::strcmp(pszView, "front") != 0 && std::strcmp(pszView, "face") != 0)
                return _Usage();
        }
        else if (std::strcmp(argv[i], "--lod") == 0 && bValue)
        {
            if (!ColdStart_Number(argv[++i], 0, 7, &lLod) ||
                (lLod != CHAR_LOD_00 && lLod != CHAR_LOD_05 && lLod != CHAR_LOD_07))
                return _Usage();
            bBack = true;
        }
        else if (std::strcmp(argv[i], "--check") == 0 && bValue)
            pszCheck = argv[++i];
        else if (std::strcmp(argv[i], "--dump") == 0)
            bDump = true;
        else if (std::strcmp(argv[i], "--disc") == 0 && bValue)
            pszDisc = argv[++i];
        else
            return _Usage();
    }
    const bool bPlayer = lPlayer >= 0;
    const bool bUmpire = iUmpire >= 0;
    // One picture of a dressed player or umpire.
    const bool bPicture = bPlayer || bUmpire;
    if (bScene && iAnim < 0)
        iAnim = _Anim("fsofthrow0");
    if (bPicture && iAnim < 0)
        iAnim = _Anim(bUmpire ? "uridleloop" : "fsidleloop");
    if (iAnim < 0 || (bScene && !bSkin) || (bPlayer && bUmpire) ||
        (bPicture && (!bSkin || bScene || pszPng == nullptr)) ||
        ((bBack || pszCheck != nullptr) && !bPicture) || (bUmpire && lLod != CHAR_LOD_00))
        return _Usage();

    bool bColdStarted = false;
    if (!ColdStart_Run("animview", pszDisc, 1, &bColdStarted))
        return 1;
    if (!bColdStarted || AnimationTitle_pAnimDataBodyList.pAnimData == nullptr ||
        !AnimTitle_InGameInit(ANIMATIONMEMORY_GAME_HEAP_BYTES, ANIMATIONMEMORY_GAME_DYNAMIC_BYTES))
    {
        DIAG_FAIL("animview: the cold start did not load the animations");
        return 1;
    }

    Event_Init();
    Event_enumType aeTypes[SpecialFrames_MAX_SPECIAL_FRAMES + 1];
    for (int i = 0; i < SpecialFrames_MAX_SPECIAL_FRAMES; ++i)
        aeTypes[i] = static_cast<Event_enumType>(EVENT_TYPE_SpecialFrames_BASESLIDE + i);
    aeTypes[SpecialFrames_MAX_SPECIAL_FRAMES] = EVENT_TYPE_Null;
    static Event_tSubscriberData s_subscriber;
    Event_Subscribe(&s_subscriber, "animview", _OnSpecialFrame, aeTypes);

    static Viewer s_viewer;
    Viewer& v = s_viewer;
    v.bMirror = bMirror;
    v.fSpeed = fSpeed;
    DrawSkin_InitWithHier(&v.body, AnimTitle_pPlayerHier, &AnimationTitle_pAnimDataBodyList);
    DrawSkin_InitWithHier(&v.bat, AnimTitle_pBatHier, &AnimationTitle_pAnimDataBatList);
    const Stats_tDBForm* pPlayer = nullptr;
    if (bPlayer)
    {
        pPlayer = Stats_GetPlayerByID(int(lPlayer));
        if (pPlayer == nullptr)
        {
            DIAG_FAIL("animview: no player has the ID %ld", lPlayer);
            return 1;
        }
    }
    if (bSkin)
    {
        if (!SkinView_Start(bScene ? kSceneBodies : 1, pPlayer))
            return 1;
        if (bScene)
        {
            const int iResult = _Scene(iAnim, _Anim("fccatcheridle_2"), lFrames, pszPng);
            ColdStart_Stop();
            return iResult;
        }
        SkinView_InitBody(&v.skin, 0xFF, &v.bat);
        if (pPlayer != nullptr && !SkinView_DressPlayer(&v.skin, pPlayer, kPlayerUniform))
            return 1;
        if (bUmpire)
            SkinView_DressUmpire(&v.skin, iUmpire == 0);
        v.pbody = &v.skin.anim.drawSkin;
        // The head follows a point up to his left while he plays.
        static const Vector3_tVector look = {6.0f, 8.0f, 7.0f};
        if (GameAnim_TargetStart(&v.pbody->CallBackData, v.pbody, kHeadJoint, &look, 0.5f))
            v.pbody->pCBD = &v.pbody->CallBackData;
    }
    if (iFrom >= 0)
    {
        if (!v.Start(iFrom, 0.0f))
            return 1;
        for (int f = 0; f < static_cast<int>(kFromSeconds * 60.0f); ++f)
            v.Step(kFrame);
        _events.clear();
    }
    if (!v.Start(iAnim, iFrom >= 0 ? kBlendSeconds : 0.0f))
        return 1;
    std::printf("animview: %s%s, %.3f s at speed 1%s\n",
                Motion_GetAnimName(static_cast<Motion_eAnim>(iAnim)), bMirror ? " mirrored" : "",
                static_cast<double>(
                    AnimationTitle_GetAnimDataPlayer(static_cast<Motion_eAnim>(iAnim))->length),
                v.bBat ? ", with the bat" : "");
    if (bPicture)
    {
        for (int f = 1; f <= lFrames; ++f)
            v.Step(kFrame);
        // He faces +x: from behind is from -x, in front from +x, else from his right (-y).
        const Vector3_tVector& p = v.pbody->vector3Position;
        const bool bFace = std::strcmp(pszView, "face") == 0;
        const float fAlong = std::strcmp(pszView, "back") == 0    ? -7.5f
                             : bFace                              ? 2.6f
                             : std::strcmp(pszView, "front") == 0 ? 7.5f
                                                                  : 0.0f;
        const float afFrom[3] = {p.fX + fAlong, fAlong != 0.0f ? p.fY : p.fY - 7.5f,
                                 bFace ? 5.55f : 4.6f};
        const float afAt[3] = {p.fX, p.fY, bFace ? 5.45f : 4.2f};
        v.skin.iLOD = static_cast<int32_t>(lLod);
        _Body_tBody* pbody = &v.skin;
        std::vector<uint32_t> pixels;
        int w = 0, h = 0;
        if (!SkinView_Shot(&pbody, 1, false, afFrom, afAt, &pixels, &w, &h))
        {
            DIAG_FAIL("animview: the player could not be drawn");
            return 1;
        }
        if (!Gs_WritePng(pszPng, pixels.data(), w, h))
        {
            DIAG_FAIL("animview: %s cannot be written", pszPng);
            return 1;
        }
        const ClAccessory& a = v.skin.mAccessoryData;
        if (bUmpire)
            std::printf("animview: %s: %s umpire, %d pieces, %d heads drawn\n", pszPng,
                        iUmpire == 0 ? "plate" : "base", a.mNumActiveAccessories,
                        Body_drawcounts.iHeads);
        else
            std::printf(
                "animview: %s: player %ld, \"%.15s\" number %.2s, club %d, %d pieces, side %d, "
                "%d heads drawn\n",
                pszPng, lPlayer, pPlayer->aGEN_BACK_PRINT_UNIFORM,
                reinterpret_cast<const char*>(pPlayer->aGEN_NUMBER), pPlayer->s8GEN_TEAMINX,
                a.mNumActiveAccessories, int(a.mTeam), Body_drawcounts.iHeads);
        const bool bMatch = pszCheck == nullptr || _MatchesReference(pszCheck, pixels, w, h);
        ColdStart_Stop();
        return bMatch ? 0 : 1;
    }
    const int iGlove = bMirror ? kHandJoint : kGloveJoint;
    const int iHand = bMirror ? kGloveJoint : kHandJoint;
    const int iPanels = static_cast<int>(std::min<long>(lFrames / lEvery + 1, kMaxPanels));
    std::unique_ptr<Strip> pStrip =
        pszPng != nullptr && !bSkin ? std::make_unique<Strip>(iPanels) : nullptr;
    std::vector<uint32_t> skinStrip, frame;
    int iFrameWidth = 0, iFrameHeight = 0;
    for (int f = 0; f <= lFrames; ++f)
    {
        if (f > 0)
            v.Step(kFrame);
        if (bSkin && pszPng != nullptr && f % lEvery == 0 && f / lEvery < iPanels)
        {
            _Body_tBody* pbody = &v.skin;
            const Vector3_tVector& p = v.pbody->vector3Position;
            const float afFrom[3] = {p.fX + 2.0f, p.fY - 12.0f, 4.0f};
            const float afAt[3] = {p.fX, p.fY, 3.0f};
            if (!SkinView_Shot(&pbody, 1, false, afFrom, afAt, &frame, &iFrameWidth, &iFrameHeight))
            {
                DIAG_FAIL("animview: the body could not be drawn");
                return 1;
            }
            _SkinPanel(&skinStrip, iPanels, static_cast<int>(f / lEvery), frame, iFrameWidth,
                       iFrameHeight);
        }
        if (pStrip != nullptr && f % lEvery == 0)
            pStrip->Draw(static_cast<int>(f / lEvery), v.pbody, v.bBat ? &v.bat : nullptr);
        if (!bDump)
            continue;
        const _ANIMCTRL* pCtrl = v.pbody->pAnimSeq->pAnimCtrl;
        std::printf("%4d key %.4f", f,
                    static_cast<double>(pCtrl != nullptr ? pCtrl->curkey : 0.0f));
        _Print("root", v.pbody->vector3Position);
        std::printf(" heading %.4f", static_cast<double>(v.pbody->vector3Orientation.fZ));
        _Print("glove", v.Joint(iGlove));
        _Print("hand", v.Joint(iHand));
        _Print("lfoot", v.Joint(kLeftFootJoint));
        _Print("rfoot", v.Joint(kRightFootJoint));
        std::printf("%s\n", _events.c_str());
        _events.clear();
    }
    if (bSkin && pszPng != nullptr)
    {
        if (!Gs_WritePng(pszPng, skinStrip.data(), iPanels * kSkinPanel, iFrameHeight))
        {
            DIAG_FAIL("animview: %s cannot be written", pszPng);
            return 1;
        }
        std::printf("animview: %s: %d skinned panels, one every %ld frames, %d heads drawn\n",
                    pszPng, iPanels, lEvery, Body_drawcounts.iHeads);
    }
    if (pStrip != nullptr)
    {
        if (!pStrip->Write(pszPng))
        {
            DIAG_FAIL("animview: %s cannot be written", pszPng);
            return 1;
        }
        std::printf("animview: %s: %d panels, one every %ld frames\n", pszPng, iPanels, lEvery);
    }
    ColdStart_Stop();
    return 0;
}
