// animview: starts the program on a disc image as far as the title's cold start (which loads the
// animation lists, codebooks and skeletons), makes the game's animation memory, puts a player at
// the origin facing +x (with the bat for an animation that has a bat animation) and plays one
// animation on him through the game's animation runtime, 1/60 s a frame.
//   animview --anim NAME|ID [--mirror] [--speed S] [--from NAME|ID] [--frames N] [--dump]
//            [--disc IMAGE.iso]
// --from plays that animation for 0.5 s first and cross-fades into --anim over 0.2 s. --dump
// prints a line per frame: the key, the root's place and heading, the glove, the throwing hand
// and both feet (feet, game axes) and the special frames that changed. An animation that is not
// in the permanent list is loaded on demand. Exit status 0, 1 when the program or the animation
// cannot be had, 2 for a bad command line.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/kernel/Diag.h"
#include "src/anim/AnimationManager.h"
#include "src/anim/AnimationMemory.h"
#include "src/anim/AnimationTitle.h"
#include "src/anim/Motion.h"
#include "src/anim/SpecialFrames.h"
#include "src/core/util/Event.h"
#include "src/render/DrawSkin.h"
#include "tools/coldstart/ColdStart.h"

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
    std::fprintf(stderr, "usage: animview --anim NAME|ID [--mirror] [--speed S] [--from NAME|ID] "
                         "[--frames N] [--dump] [--disc IMAGE.iso]\n");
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
    _DrawSkin_tDrawSkin bat{};
    bool bBat = false;
    bool bMirror = false;
    float fSpeed = 1.0f;

    bool Start(int iAnim, float fBlend)
    {
        const uint32_t u32Flags = bMirror ? ANIMCTRL_FLAG_MIRROR : 0u;
        _ANIMDATA* p = _Data(&AnimationTitle_pAnimDataBodyList, iAnim, bMirror, true);
        if (p == nullptr || !AnimSeq_SetAnim(body.pAnimSeq, iAnim, p, fBlend, u32Flags, fSpeed))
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
        DrawSkin_TopOfFrameInit(&body);
        DrawSkin_AnimUpdate(&body, fElapsed);
        if (bBat)
        {
            DrawSkin_TopOfFrameInit(&bat);
            bat.bRequireAllJointsEval = 1;
            DrawSkin_AnimUpdate(&bat, fElapsed);
            DrawSkin_SetPosition(&bat, &body.vector3Position);
            DrawSkin_SetOrientationXYZ(&bat, 0.0f, 0.0f, body.vector3Orientation.fZ);
        }
        body.bRequireAllJointsEval = 1;
    }

    Vector3_tVector Joint(int iJoint)
    {
        Vector3_tVector v{};
        DrawSkin_GetJointPosition(&body, iJoint, &v);
        return v;
    }
};

void _Print(const char* pszWhat, const Vector3_tVector& v)
{
    std::printf(" %s %.3f %.3f %.3f", pszWhat, static_cast<double>(v.fX), static_cast<double>(v.fY),
                static_cast<double>(v.fZ));
}

}  // namespace

int main(int argc, char** argv)
{
    const char* pszDisc = nullptr;
    int iAnim = -1, iFrom = -1;
    long lFrames = 60;
    bool bDump = false, bMirror = false;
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
        else if (std::strcmp(argv[i], "--mirror") == 0)
            bMirror = true;
        else if (std::strcmp(argv[i], "--dump") == 0)
            bDump = true;
        else if (std::strcmp(argv[i], "--disc") == 0 && bValue)
            pszDisc = argv[++i];
        else
            return _Usage();
    }
    if (iAnim < 0)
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
    const int iGlove = bMirror ? kHandJoint : kGloveJoint;
    const int iHand = bMirror ? kGloveJoint : kHandJoint;
    for (int f = 0; f <= lFrames; ++f)
    {
        if (f > 0)
            v.Step(kFrame);
        if (!bDump)
            continue;
        const _ANIMCTRL* pCtrl = v.body.pAnimSeq->pAnimCtrl;
        std::printf("%4d key %.4f", f,
                    static_cast<double>(pCtrl != nullptr ? pCtrl->curkey : 0.0f));
        _Print("root", v.body.vector3Position);
        std::printf(" heading %.4f", static_cast<double>(v.body.vector3Orientation.fZ));
        _Print("glove", v.Joint(iGlove));
        _Print("hand", v.Joint(iHand));
        _Print("lfoot", v.Joint(kLeftFootJoint));
        _Print("rfoot", v.Joint(kRightFootJoint));
        std::printf("%s\n", _events.c_str());
        _events.clear();
    }
    ColdStart_Stop();
    return 0;
}
