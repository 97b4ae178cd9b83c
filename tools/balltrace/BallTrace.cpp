// balltrace: hits a ball on a park of the disc and prints its predicted path and the path's
// events, then the stadium's rulings on it.
//   balltrace SPEED YAW LAUNCH [--park N] [--every N] [--disc IMAGE.iso]
// SPEED in feet per second; YAW from the first-base line and LAUNCH above the ground, radians.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/cdvd/Cdvd.h"
#include "platform/kernel/Diag.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwEngine.h"
#include "src/core/file/CdFileSys.h"
#include "src/core/file/RwFileSys.h"
#include "src/game/Ball.h"
#include "src/game/CollPlayfield.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/render/Playfield.h"
#include "src/stream/AssetStreams.h"
#include "src/stream/Stream.h"
#include "src/stream/StreamObjects.h"
#include "src/stream/StreamPlugins.h"

namespace
{

constexpr int kParks = 38;  // the stadium database's parks

// Indexed by event number, so the order must follow Ball_PathData.tEvents. A missing entry would
// leave a null pointer for printf.
const char* const _apszEvents[BALL_PATH_EVENTS] = {
    "lands",         "leaves the park", "hits a wall",      "below 4 ft",      "below 6 ft",
    "top of flight", "past first base", "past second base", "past third base", "past shortstop",
    "none"};

// Reads the park's collision world "<stem>.bsp" from "stadiums.dir" into the playfield (the game
// takes it from the resource manager; the tool loads nothing else of the park). 1 on success.
int _LoadCollisionWorld(const char* pszStem)
{
    const std::string name = std::string(pszStem) + ".bsp";
    const int h = ClRwFileSys::openDirFile("stadiums.dir", 0, 0);
    if (h <= 0)
    {
        DIAG("stadiums.dir cannot be opened");
        return 0;
    }
    std::vector<uint8_t> bytes(ClRwFileSys::getFileInDirSize(h, name.c_str()));
    // A size of 0 counts as a failure and skips the read.
    const int ok = !bytes.empty() && ClRwFileSys::readFileFromDir(h, name.c_str(), bytes.data(), 0);
    // Closed before the result is looked at, so the failure path does not leave the directory
    // open.
    ClRwFileSys::closeDirFile(h, 0);
    if (!ok)
    {
        DIAG("%s cannot be read from stadiums.dir", name.c_str());
        return 0;
    }
    CollPlayfield_ReadWorld(bytes.data(), bytes.size());
    // Success is judged by the global world pointer that the read is expected to fill.
    if (PF_Playfield.prpworldCollision == nullptr)
    {
        DIAG("%s holds no readable world", name.c_str());
        return 0;
    }
    return 1;
}

int _Usage()
{
    std::fprintf(stderr,
                 "usage: balltrace SPEED YAW LAUNCH [--park N] [--every N] [--disc IMAGE.iso]\n"
                 "  SPEED ft/s (0-400); YAW, LAUNCH radians (-3.2-3.2); park 1-%d; every 1-600 "
                 "frames\n",
                 kParks);
    return 2;
}

bool _Real(const char* psz, double dLow, double dHigh, float* pOut)
{
    char* pEnd = nullptr;
    const double d = std::strtod(psz, &pEnd);
    // The range test is written as a negated "inside" test so that "nan", which strtod accepts, is
    // refused; every comparison with NaN is false. Trailing text such as "12x" fails on *pEnd.
    if (pEnd == psz || *pEnd != '\0' || !(d >= dLow && d <= dHigh))
    {
        return false;
    }
    *pOut = static_cast<float>(d);
    return true;
}

bool _Int(const char* psz, int iLow, int iHigh, int* pOut)
{
    char* pEnd = nullptr;
    const long l = std::strtol(psz, &pEnd, 10);
    // The range is tested on the long, before the cast to int can cut it. A number too large for
    // strtol comes back as the limit of long and fails here too.
    if (pEnd == psz || *pEnd != '\0' || l < iLow || l > iHigh)
    {
        return false;
    }
    *pOut = static_cast<int>(l);
    return true;
}

// RenderWare takes plugins only between init and open, so the attach calls must stay in the
// middle. The && chain stops at the first step that fails.
bool _StartEngine()
{
    return RwEngineInit(nullptr, rwENGINEINITNOFREELISTS, 32768) && RpWorldPluginAttach() &&
           RpCollisionPluginAttach() && RpUserDataPluginAttach() && RpMatFXPluginAttach() &&
           StreamAssets_Attach() && RwEngineOpen(nullptr) && RwEngineStart();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
    {
        return _Usage();
    }
    float fSpeed, fYaw, fLaunch;
    if (!_Real(argv[1], 0.0, 400.0, &fSpeed) || !_Real(argv[2], -3.2, 3.2, &fYaw) ||
        !_Real(argv[3], -3.2, 3.2, &fLaunch))
    {
        return _Usage();
    }
    int iPark = 1, iEvery = 15;
    for (int i = 4; i < argc; ++i)
    {
        const bool bValue = i + 1 < argc;
        // An option with a missing or out-of-range value matches no branch and ends in the usage
        // text, so a bad value never falls back to the default.
        if (std::strcmp(argv[i], "--park") == 0 && bValue && _Int(argv[i + 1], 1, kParks, &iPark))
        {
            ++i;
        }
        else if (std::strcmp(argv[i], "--every") == 0 && bValue &&
                 _Int(argv[i + 1], 1, 600, &iEvery))
        {
            ++i;
        }
        else if (std::strcmp(argv[i], "--disc") == 0 && bValue)
        {
            Cdvd_SetImagePath(argv[++i]);
        }
        else
        {
            return _Usage();
        }
    }
    // Comes after the options, so that an image path from --disc is set before the drive is reset
    // and the first file is opened.
    Cdvd_Reset();
    FileSys_ResetAsync();
    ClRwFileSys::init();
    if (!_StartEngine())
    {
        std::fprintf(stderr, "balltrace: the rendering kit did not start\n");
        return 1;
    }
    char szStem[16];
    // Two digits with a leading zero: park 7 gives PARK07.
    std::snprintf(szStem, sizeof(szStem), "PARK%02d", iPark);
    if (!_LoadCollisionWorld(szStem))
    {
        std::fprintf(stderr, "balltrace: %s.bsp not read from the disc\n", szStem);
        return 1;
    }
    CollPlayfield_Init();

    Ball_Init(&Ball_ballGame);
    // No game loop runs here, so the state of a ball hit in the air is set by hand before the hit.
    Game_game.iState = GAME_STATE_HITINAIR;
    Game_game.iStateFrame = 1;
    const Vector3_tVector contact = {1.0f, 1.0f, 3.0f};
    // A unit vector, since the speed is passed separately. Launch sets the height and yaw turns
    // the rest away from +x: launch 0.5 with yaw 0.785 gives about (0.62, 0.62, 0.48).
    const Vector3_tVector direction = {std::cos(fLaunch) * std::cos(fYaw),
                                       std::cos(fLaunch) * std::sin(fYaw), std::sin(fLaunch)};
    const Vector3_tVector axis = {0.0f, 0.0f, 1.0f};
    Ball_Hit(&Ball_ballGame, &contact, fSpeed, fYaw, fLaunch, &direction, 0.0f, &axis);
    // One continuation a frame, as the game does, until the whole path is accurate.
    for (int i = 0;
         i < BALL_PATH_FRAMES && Ball_PathData.iAccurateFrames < Ball_PathData.iValidFrames; ++i)
    {
        // The frame cap on this loop ends it even if the accurate count stops rising; the path
        // line printed below then shows fewer accurate frames than valid ones.
        Ball_FillBallpath(nullptr, 0, 0, 0);
    }

    std::printf("%s: %.1f ft/s, yaw %.3f, launch %.3f from (%.1f, %.1f, %.1f)\n", szStem,
                static_cast<double>(fSpeed), static_cast<double>(fYaw),
                static_cast<double>(fLaunch), static_cast<double>(contact.fX),
                static_cast<double>(contact.fY), static_cast<double>(contact.fZ));
    // Sixty frames make a second, so 150 frames print as 2.50 s.
    std::printf("path: %d frames (%.2f s), %d accurate\n", Ball_PathData.iValidFrames,
                static_cast<double>(Ball_PathData.iValidFrames) / 60.0,
                Ball_PathData.iAccurateFrames);
    for (int f = 0; f < Ball_PathData.iValidFrames; ++f)
    {
        // The last frame is printed even when it is off the step: 100 valid frames at a step of 15
        // give 0, 15 and so on to 90, then 99.
        if (f % iEvery == 0 || f == Ball_PathData.iValidFrames - 1)
        {
            const Vector3_tVector& p = Ball_PathData.atFrameData[f].vectorPosition;
            // The ground figure is the level distance from the origin, without height: x 300 and y
            // 400 give 500.
            std::printf("  frame %4d  x %7.1f  y %7.1f  z %6.1f  ground %6.1f\n", f,
                        static_cast<double>(p.fX), static_cast<double>(p.fY),
                        static_cast<double>(p.fZ), static_cast<double>(std::hypot(p.fX, p.fY)));
        }
    }
    std::printf("events:\n");
    for (int e = 0; e < BALL_PATH_EVENTS; ++e)
    {
        const Ball_tPathEvent& ev = Ball_PathData.tEvents[e];
        // An event with iValid 0 has no data to print. A value of 2 marks one found on the
        // accurate path, and other nonzero values are shown as fast.
        if (ev.iValid == 0)
        {
            continue;
        }
        std::printf("  %2d %-16s frame %4d (%s)  at (%.1f, %.1f, %.1f)\n", e, _apszEvents[e],
                    ev.iFrame, ev.iValid == 2 ? "accurate" : "fast",
                    static_cast<double>(ev.vectorBallPosition.fX),
                    static_cast<double>(ev.vectorBallPosition.fY),
                    static_cast<double>(ev.vectorBallPosition.fZ));
    }
    // Asked after the loop above has extended the path, so the rulings come with the same path
    // whose frames and events were printed.
    std::printf("home run %d, ground-rule double %d, off the wall %d, off the wall after a bounce "
                "%d, obviously foul %d\n",
                Coll_IsBLCHomeRun(), Coll_BallHitGroundRuleDouble(), Coll_BallHitHitWall(),
                Coll_BallHitBouncedAndHitWall(), Ball_IsHitObviouslyFoul());
    // The world has to be destroyed while the engine still runs. The engine calls then undo start,
    // open and init in reverse order.
    RpWorldDestroy(PF_Playfield.prpworldCollision);
    PF_UnLoadPlayfield();
    RwEngineStop();
    RwEngineClose();
    RwEngineTerm();
    return 0;
}
