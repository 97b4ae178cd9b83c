// scenecheck: runs cut-scenes headless on the sample parks' collision worlds and checks them
// against the authoring rules: characters on the field inside the walls, the camera above the
// ground inside the walls and 20-150 ft from what it looks at, fields of view 0.07-0.9 rad (close
// shots at most 0.25), the subject of the scene's name in the middle 60 % of the frame in three
// frames of four, throws of 30-80 frames peaking 2-12 ft, scenes of 90-3,000 frames.
//
//   scenecheck [--park N] [--disc IMAGE.iso] [--sheet DIR] [SCENE.scene ...]
//
// Without scene files every compiled scene is checked on every park. Prints each failure and
// the average length; exit code 1 when anything failed. --sheet writes DIR/scenes.png, a contact
// sheet of the first park's run: a row a scene, its first, middle and last frame as the scene's
// camera sees a plan of the park (grass, dirt, walls, the characters as posts, the subject
// yellow, the middle 60 % of the frame outlined), and DIR/scenes.txt naming each row.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cdvd/Cdvd.h"
#include "platform/gs/GsPng.h"
#include "platform/kernel/Diag.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwEngine.h"
#include "src/anim/MotionTables.h"
#include "src/core/file/CdFileSys.h"
#include "src/core/file/RwFileSys.h"
#include "src/game/CollPlayfield.h"
#include "src/render/Camera.h"
#include "src/render/Playfield.h"
#include "src/replay/CutScene.h"
#include "src/replay/CutScripts.h"
#include "src/stream/AssetStreams.h"
#include "src/stream/Stream.h"
#include "src/stream/StreamObjects.h"
#include "src/stream/StreamPlugins.h"
#include "tools/mkdisc/scenes/SceneCompiler.h"

namespace
{

// Parks are numbered from 1, so this is both the highest number --park takes and the last park of
// a run over all of them.
constexpr int kParks = 38;
constexpr float kWalkPerFrame = 0.08f;  // feet a walk cycle covers in a frame
// Argument words that follow each opcode word, indexed by what Opcode returns; the opcode word
// itself is not counted. Opcode 0x02 has 2, so Track moves on 3 words past it; 0x12 has 5, so 6
// words. A wrong entry would make Track read arguments as opcodes from there on.
constexpr int kArgs[0x1A] = {1, 1, 2, 1, 1, 3, 3, 1, 1, 1, 1, 1, 1,
                             3, 3, 1, 1, 1, 5, 7, 8, 1, 1, 1, 0, 0};

// A script with the name its checks depend on: Subject and the search for "Close" both read sName.
// The contact sheet rows and the list of checked scenes keep pointers to these, so main's vector
// must not grow once the parks are being run.
struct tScene
{
    int iId;
    std::string sName;
    std::vector<int32_t> words;
};

// What Track has learnt of one character from the script. The position is in feet and the heading
// in radians, since CheckScene steps a walker along its cosine and sine. bPlaced stays set once a
// position was given; until then the zeroed position means nothing and the checks pass over the
// character.
struct tChar
{
    bool bPlaced;
    float fX, fY, fHeading;
    bool bWalking;
};

// The verdict on one scene in one park. main makes a fresh one for each run, which clears
// abReported, so the same fault is printed again for another park.
struct tCheck
{
    int iFailures = 0;
    int iPark = 0;
    const tScene* pscene = nullptr;
    // Indexed by the rule number given to Fail; the checks here use 0 to 8.
    bool abReported[16] = {};

    // Because repeats return early, iFailures counts broken rules and not bad frames, and the
    // frame printed is the first at which the rule broke. pscene must be set before the first
    // call.
    void Fail(int iRule, int iFrame, const char* what)
    {
        // One line per rule and scene on a park.
        if (abReported[iRule])
        {
            return;
        }
        abReported[iRule] = true;
        ++iFailures;
        std::printf("scenecheck: park %d scene %d %s: frame %d: %s\n", iPark, pscene->iId,
                    pscene->sName.c_str(), iFrame, what);
    }
};

// One frame kept for the contact sheet: the camera and where the characters stand.
struct tShot
{
    // A copy, because CheckScene reads the camera through a reference whose contents change from
    // frame to frame.
    Camera_tCamera camera;
    tChar achar[CUT_CHARACTERS];
};

struct tSheetRow
{
    // Points into main's scene list, which has to outlive the rows.
    const tScene* pscene;
    int iAlike;  // further scenes with the same words and the same checks
    int iFrames;
    tShot ashot[3];
};

// Script words hold fractions as 16.16 fixed point: 65536 is 1.0 and 98304 is 1.5.
float Fixed(int32_t w)
{
    return static_cast<float>(w) / 65536.0f;
}

// Gives the opcode's number, 0 to 0x19, or -1 for a word that is no opcode. The range is that of
// kArgs, so a result of 0 or more can index it. The subtraction is done in 64 bits because a word
// far below the base would overflow 32.
int Opcode(int32_t w)
{
    const int64_t n = static_cast<int64_t>(w) - CUT_OPCODE_BASE;
    return n >= 0 && n <= 0x19 ? static_cast<int>(n) : -1;
}

// An animation number from a script is checked against the table's size before it is used; one out
// of range counts as no walk, so the character stands still.
bool IsWalk(int iAnim)
{
    if (iAnim < 0 || iAnim >= Motion_kAnims)
    {
        return false;
    }
    const char* name = _aanimspec[static_cast<size_t>(iAnim)].strName;
    return std::strstr(name, "walkcycle") != nullptr;
}

// The character the scene's name is about; -1 when the name names none.
int Subject(const std::string& name)
{
    // The rows are tried in order and the first match wins: a name holding both "Batter" and
    // "Pitcher" is about character 9. The search minds upper and lower case.
    const struct
    {
        const char* part;
        int iCharacter;
    } table[] = {{"Batter", 9},     {"Catcher", 1},   {"1stBase", 2},   {"2ndBase", 3},
                 {"3rdBase", 4},    {"ShortStop", 5}, {"LeftField", 6}, {"CenterField", 7},
                 {"RightField", 8}, {"Pitcher", 0}};
    for (const auto& row : table)
    {
        if (name.find(row.part) != std::string::npos)
        {
            return row.iCharacter;
        }
    }
    return -1;
}

// Feet from home plate to the wall in the direction of the point.
float WallDistance(float x, float y)
{
    // The plate is taken at (0.6, 0.6), the same point FromHome measures from, so the two results
    // can be compared directly: a point lies inside the walls when FromHome is less than
    // WallDistance for the same x and y.
    const Vector3_tVector home = {0.6f, 0.6f, 1.0f};
    CollPlayfield_tNearestWall wall = {};
    CollPlayfield_GetForwardDistanceToWall(&home, std::atan2(y - 0.6f, x - 0.6f), &wall);
    return wall.fDistance;
}

float FromHome(float x, float y)
{
    return std::hypot(x - 0.6f, y - 0.6f);
}

// Where the point falls on the 640 x 480 screen, -1..1 both ways; false behind the camera.
bool Project(const Camera_tCamera& cam, const Vector3_tVector& p, float* px, float* py)
{
    // Builds the camera's axes: f forward, r to the right and level, u upwards as r x f. The
    // point's offset from the camera is then measured along each of them.
    Vector3_tVector f = {cam.vectorAt.fX - cam.vectorFrom.fX, cam.vectorAt.fY - cam.vectorFrom.fY,
                         cam.vectorAt.fZ - cam.vectorFrom.fZ};
    const float fl = std::sqrt(f.fX * f.fX + f.fY * f.fY + f.fZ * f.fZ);
    f = {f.fX / fl, f.fY / fl, f.fZ / fl};
    Vector3_tVector r = {f.fY, -f.fX, 0.0f};
    const float rl = std::hypot(r.fX, r.fY);
    // A camera looking straight up or down has no level right-hand direction, so nothing can be
    // projected.
    if (rl < 1e-4f)
    {
        return false;
    }
    r = {r.fX / rl, r.fY / rl, 0.0f};
    const Vector3_tVector u = {r.fY * f.fZ - r.fZ * f.fY, r.fZ * f.fX - r.fX * f.fZ,
                               r.fX * f.fY - r.fY * f.fX};
    const Vector3_tVector v = {p.fX - cam.vectorFrom.fX, p.fY - cam.vectorFrom.fY,
                               p.fZ - cam.vectorFrom.fZ};
    // Depth along the view direction; a point at zero or negative depth would divide by zero or
    // come out mirrored, so it is refused and px and py stay untouched.
    const float cz = v.fX * f.fX + v.fY * f.fY + v.fZ * f.fZ;
    if (cz <= 0.0f)
    {
        return false;
    }
    // The field of view is the horizontal one; the 0.75 is 480 / 640 for the height. At 0.25 rad t
    // is about 0.126, so 100 ft away the screen's half width is about 12.6 ft and its half height
    // 9.4 ft. A point 6 ft to the right then gets px of about 0.48.
    const float t = std::tan(cam.angleFieldOfView * 0.5f);
    *px = (v.fX * r.fX + v.fY * r.fY) / (cz * t);
    *py = (v.fX * u.fX + v.fY * u.fY + v.fZ * u.fZ) / (cz * t * 0.75f);
    return true;
}

// Carries out the character and throw opcodes of one run of the script.
void Track(const int32_t* p, const int32_t* pend, tChar* achar, int* piCurrent, tCheck* pcheck,
           int iFrame)
{
    // The words between p and pend are those the script processor has just passed. This reads them
    // a second time to learn where the characters are, and changes nothing in the scene itself.
    while (p < pend)
    {
        const int op = Opcode(*p);
        // A word that is no opcode, or an opcode whose arguments do not all lie before pend, is
        // stepped over by one word. Opcode 0x12 needs 6 words with its own; with 5 left it is
        // passed over and a[4] is not read beyond the end.
        if (op < 0 || pend - p <= kArgs[op])
        {
            ++p;
            continue;
        }
        const int32_t* a = p + 1;
        // Null until a script has chosen a character, and for a choice out of range; the placing,
        // heading and animation opcodes then have no effect.
        tChar* pc = *piCurrent >= 0 && *piCurrent < CUT_CHARACTERS ? &achar[*piCurrent] : nullptr;
        switch (op)
        {
        // The choice is kept through piCurrent, so it still holds when the script goes on in a
        // later frame.
        case 0x01: *piCurrent = a[0]; break;
        case 0x02:
            if (pc != nullptr)
            {
                pc->bPlaced = true;
                pc->fX = Fixed(a[0]);
                pc->fY = Fixed(a[1]);
            }
            break;
        case 0x03:
            if (pc != nullptr)
            {
                pc->fHeading = Fixed(a[0]);
            }
            break;
        case 0x04:
            if (pc != nullptr)
            {
                pc->bWalking = IsWalk(a[0]);
            }
            break;
        case 0x12:
            // The first argument is a plain count of frames, the second a fixed-point height: a
            // peak word of 131072 is 2.0 ft and just passes.
            if (a[0] < 30 || a[0] > 80 || Fixed(a[1]) < 2.0f || Fixed(a[1]) > 12.0f)
            {
                pcheck->Fail(8, iFrame, "throw of other than 30-80 frames or 2-12 ft peak");
            }
            break;
        default: break;
        }
        // Skips the arguments as well, so that their values are not taken for opcodes.
        p = a + kArgs[op];
    }
}

// pshots (null: none kept) takes the scene's first, middle and last frame.
void CheckScene(const tScene& scene, tCheck* pcheck, tShot* pshots)
{
    // Plays the scene frame by frame: run the script when it is due, interpolate the camera, check
    // the frame, then move the walkers and the counters. The park's collision world must be
    // loaded, as the ground and wall checks ask it.
    tChar achar[CUT_CHARACTERS] = {};
    int iCurrent = -1;
    Cut_tCutScene cs = {};
    cs.ps32Script = cs.ps32ScriptPos = scene.words.data();
    cs.ps32ScriptEnd = scene.words.data() + scene.words.size();
    // The processor moves ps32ScriptPos, so the old position is kept to give Track the stretch of
    // words that was run.
    const int32_t* pbefore = cs.ps32ScriptPos;
    int iResult = _CutScene_ProcessScript(&cs);
    Track(pbefore, cs.ps32ScriptPos, achar, &iCurrent, pcheck, 0);
    const int iSubject = Subject(scene.sName);
    const bool bClose = scene.sName.find("Close") != std::string::npos;
    int iSubjectFrames = 0;
    int iSubjectInside = 0;
    int iFrame = 0;
    const Camera_tCamera& cam = *CutScene_GetCamera();
    const int iMiddle = MkScene_Frames(scene.words) / 2;
    // The limit ends a script that would not finish by itself; it lies above the 3,000 frames a
    // scene may have.
    for (; iFrame < 4000; ++iFrame)
    {
        // The script rests while a wait is set and its end frame is not reached. With equal start
        // and end frames there is no wait, and the script runs again in the next frame.
        const bool bWaiting =
            cs.s32EndFrame != cs.s32StartFrame && cs.s32CutSceneFrame < cs.s32EndFrame;
        // Frame 0 is left out because the script's first stretch was run before the loop.
        if (!bWaiting && iFrame > 0)
        {
            pbefore = cs.ps32ScriptPos;
            iResult = _CutScene_ProcessScript(&cs);
            Track(pbefore, cs.ps32ScriptPos, achar, &iCurrent, pcheck, iFrame);
            // The script has ended: this frame shows nothing more, so it is left before the camera
            // is checked.
            if (iResult == 0)
            {
                break;
            }
        }
        // Has to come after the script and before the checks, since cam refers to the camera the
        // checks read.
        _InterpolateCamera(&cs);
        // The last frame is overwritten until the scene ends.
        if (pshots != nullptr)
        {
            for (int iShot : {0, 1, 2})
            {
                // The last shot is taken again in each frame, because the loop learns that the
                // scene is over only after its last frame has passed.
                if ((iShot == 0 && iFrame == 0) || (iShot == 1 && iFrame == iMiddle) || iShot == 2)
                {
                    pshots[iShot].camera = cam;
                    std::copy(std::begin(achar), std::end(achar), pshots[iShot].achar);
                }
            }
        }
        // The camera.
        const Vector3_tVector& from = cam.vectorFrom;
        const Vector2_structVector ground = {from.fX, from.fY};
        CollPlayfield_eSurfaceType eSurface = {};
        const float fGround = CollPlayfield_CheckGroundHeight(&ground, &eSurface);
        if (from.fZ < fGround + 1.0f)
        {
            pcheck->Fail(0, iFrame, "camera below the ground");
        }
        // Both distances run from the plate through the camera's position. With the wall 330 ft
        // away in that direction the camera may stand up to 329 ft out.
        if (FromHome(from.fX, from.fY) > WallDistance(from.fX, from.fY) - 1.0f)
        {
            pcheck->Fail(1, iFrame, "camera outside the walls");
        }
        const float fDist = std::sqrt((cam.vectorAt.fX - from.fX) * (cam.vectorAt.fX - from.fX) +
                                      (cam.vectorAt.fY - from.fY) * (cam.vectorAt.fY - from.fY) +
                                      (cam.vectorAt.fZ - from.fZ) * (cam.vectorAt.fZ - from.fZ));
        // The limits here and for the fields of view are a little wider than the rules say, so
        // that a shot written exactly on a limit does not fail through rounding.
        if (fDist < 19.9f || fDist > 150.1f)
        {
            pcheck->Fail(2, iFrame, "camera other than 20-150 ft from its look-at point");
        }
        if (cam.angleFieldOfView < 0.0699f || cam.angleFieldOfView > 0.9001f)
        {
            pcheck->Fail(3, iFrame, "field of view outside 0.07-0.9 rad");
        }
        if (bClose && cam.angleFieldOfView > 0.2501f)
        {
            pcheck->Fail(4, iFrame, "close shot field of view above 0.25 rad");
        }
        // The characters, every 15th frame.
        for (int i = 0; i < CUT_CHARACTERS && iFrame % 15 == 0; ++i)
        {
            const tChar& c = achar[i];
            if (c.bPlaced && FromHome(c.fX, c.fY) > WallDistance(c.fX, c.fY) - 3.0f)
            {
                char line[96];
                std::snprintf(line, sizeof line, "character %d outside the walls at (%.0f, %.0f)",
                              i, static_cast<double>(c.fX), static_cast<double>(c.fY));
                // All characters share rule 5, so a scene reports only the first one found
                // outside.
                pcheck->Fail(5, iFrame, line);
            }
        }
        // Frames before the subject is placed count neither for nor against the scene.
        if (iSubject >= 0 && achar[iSubject].bPlaced)
        {
            // The aim is a point 4 ft up, about the chest, and not the feet.
            const Vector3_tVector chest = {achar[iSubject].fX, achar[iSubject].fY, 4.0f};
            float x = 0.0f;
            float y = 0.0f;
            ++iSubjectFrames;
            // Project must come first, as x and y are set only when it succeeds. A subject behind
            // the camera counts as outside. The limit of 0.6 both ways is the middle 60 % of the
            // frame.
            if (Project(cam, chest, &x, &y) && std::fabs(x) <= 0.6f && std::fabs(y) <= 0.6f)
            {
                ++iSubjectInside;
            }
        }
        // Walkers move after the checks, so a character is first judged where the script placed
        // him.
        for (tChar& c : achar)
        {
            if (c.bWalking)
            {
                c.fX += kWalkPerFrame * std::cos(c.fHeading);
                c.fY += kWalkPerFrame * std::sin(c.fHeading);
            }
        }
        // These counters drive the scene: s32CutSceneFrame is what the wait above is measured by.
        // They move on at the end, so that a frame's script, camera and checks all see the same
        // values.
        ++cs.s32CutSceneFrame;
        ++cs.s32CameraFrame;
        ++cs.s32BallFrame;
        --cs.s32CameraFrameCount;
        --cs.s32BallFrameCount;
    }
    // Three frames in four, without division: of 100 frames, 74 inside give 296 < 300 and fail,
    // while 75 pass. A scene whose subject was not placed, or that names none, is not judged.
    if (iSubjectFrames > 0 && iSubjectInside * 4 < iSubjectFrames * 3)
    {
        char line[96];
        std::snprintf(line, sizeof line, "subject outside the frame's middle in %d of %d frames",
                      iSubjectFrames - iSubjectInside, iSubjectFrames);
        pcheck->Fail(6, iFrame, line);
    }
    // The length comes from the compiled words and not from the loop's counter, which stops at
    // 4000.
    const int iFrames = MkScene_Frames(scene.words);
    if (iFrames < 90 || iFrames > 3000)
    {
        pcheck->Fail(7, iFrame, "length other than 90-3,000 frames");
    }
}

// ---- The contact sheet ----

constexpr int kThumbWidth = 192;
// 192 x 144 keeps the 4:3 shape that the 0.75 in Project and Ground assumes.
constexpr int kThumbHeight = 144;
constexpr int kGap = 4;

// Packs red into the lowest byte, then green and blue, with full opacity on top: (255, 220, 0)
// gives 0xFF00DCFF. Each part must be 0 to 255, or it spills into its neighbours.
uint32_t Rgb(int r, int g, int b)
{
    return 0xFF000000u | static_cast<uint32_t>(b) << 16 | static_cast<uint32_t>(g) << 8 |
           static_cast<uint32_t>(r);
}

// The wall's distance from the plate every degree from -45 to 135, read once a park: the
// collision query is too slow to ask per pixel.
struct tWalls
{
    static constexpr float kBackstop = 60.0f;  // behind the plate, where no wall is read
    float af[181];
    float At(float x, float y) const
    {
        // The direction is rounded to a whole degree and shifted by 45 to index the table: -45
        // degrees is entry 0, 45 is entry 90 and 135 is entry 180.
        const float deg = std::atan2(y - 0.6f, x - 0.6f) * 57.2958f;
        const int i = static_cast<int>(std::lround(deg)) + 45;
        return i >= 0 && i <= 180 ? af[i] : kBackstop;
    }
};

tWalls ReadWalls()
{
    // Reads whichever park is loaded at the time, so it has to be called before the next one
    // replaces it.
    tWalls walls = {};
    for (int i = 0; i <= 180; ++i)
    {
        const float a = static_cast<float>(i - 45) / 57.2958f;
        // The point lies one foot from the plate in direction a; WallDistance uses only the
        // direction and gets the same angle back.
        walls.af[i] = WallDistance(0.6f + std::cos(a), 0.6f + std::sin(a));
    }
    return walls;
}

// The colour of the park where the camera's ray through (px, py), -1..1 both ways, meets it.
uint32_t Ground(const Camera_tCamera& cam, const tWalls& walls, float px, float py)
{
    const Vector3_tVector& o = cam.vectorFrom;
    float fx = cam.vectorAt.fX - o.fX;
    float fy = cam.vectorAt.fY - o.fY;
    float fz = cam.vectorAt.fZ - o.fZ;
    const float fl = std::sqrt(fx * fx + fy * fy + fz * fz);
    const float rl = std::hypot(fx, fy);
    // Without a view direction, or with one straight up or down, there is no level axis to build
    // the ray from; the pixel turns black.
    if (fl < 1e-4f || rl < 1e-4f)
    {
        return Rgb(0, 0, 0);
    }
    fx /= fl;
    fy /= fl;
    fz /= fl;
    // fx and fy are already divided by fl, so their level length is rl / fl; multiplying by fl /
    // rl makes the right-hand axis one long.
    const float rx = fy * fl / rl;
    const float ry = -fx * fl / rl;
    const float ux = -fz * ry;
    const float uy = fz * rx;
    const float uz = rx * fy - ry * fx;
    const float t = std::tan(cam.angleFieldOfView * 0.5f);
    const float dx = fx + (rx * px + ux * py * 0.75f) * t;
    const float dy = fy + (ry * px + uy * py * 0.75f) * t;
    const float dz = fz + (uz * py * 0.75f) * t;
    // A ray that is level or rises does not meet the ground and shows sky. The small margin also
    // keeps the division below away from zero.
    if (dz >= -1e-4f)
    {
        return Rgb(120, 170, 230);
    }
    // Follows the ray to the plane z = 0: from 10 ft up with dz = -0.1 it takes 100 steps of (dx,
    // dy). The park is drawn flat, so walls appear as the ground beyond them and not at their
    // height.
    const float s = -o.fZ / dz;
    const float x = o.fX + dx * s;
    const float y = o.fY + dy * s;
    if (FromHome(x, y) > walls.At(x, y))
    {
        return Rgb(70, 70, 80);
    }
    // Tested before the dirt, so the lines stay visible across it. They run along the x and y
    // axes, one foot wide.
    if ((std::fabs(x) < 0.5f && y >= 0.0f) || (std::fabs(y) < 0.5f && x >= 0.0f))
    {
        return Rgb(240, 240, 240);  // the foul lines
    }
    // Dirt is the 9 ft round the mound, the 13 ft round the plate, and what lies within 95 ft of
    // the mound but outside the grass square. (90, 45) is about 47 ft from the mound and beyond x
    // = 87, so dirt; (60, 60) is in the square, so grass.
    const float fMound = std::hypot(x - 42.8f, y - 42.8f);
    const bool bInfieldGrass = x > 3.0f && y > 3.0f && x < 87.0f && y < 87.0f;
    if (fMound < 9.0f || FromHome(x, y) < 13.0f || (fMound < 95.0f && !bInfieldGrass))
    {
        return Rgb(170, 130, 90);
    }
    return Rgb(60, 140, 60);
}

// x1 and y1 are exclusive. The rectangle is clipped to the image, whose height follows from the
// pixel count, so callers may pass edges that lie outside.
void Fill(std::vector<uint32_t>* ppixels, int iWidth, int x0, int y0, int x1, int y1, uint32_t c)
{
    const int iHeight = static_cast<int>(ppixels->size()) / iWidth;
    for (int y = std::max(y0, 0); y < std::min(y1, iHeight); ++y)
    {
        for (int x = std::max(x0, 0); x < std::min(x1, iWidth); ++x)
        {
            (*ppixels)[static_cast<size_t>(y) * static_cast<size_t>(iWidth) +
                       static_cast<size_t>(x)] = c;
        }
    }
}

// Digits 3 x 5, a row of bits a line.
void Number(std::vector<uint32_t>* ppixels, int iWidth, int x, int y, int n)
{
    static constexpr uint16_t kDigits[10] = {0x7B6F, 0x2C97, 0x73E7, 0x73CF, 0x5BC9,
                                             0x79CF, 0x79EF, 0x7249, 0x7BEF, 0x7BCF};
    const std::string text = std::to_string(n);
    // A black ground under the digits keeps them readable on any picture. A digit takes 8 pixels:
    // three cells of 2 and a gap of 2.
    Fill(ppixels, iWidth, x - 1, y - 1, x + 8 * static_cast<int>(text.size()) + 1, y + 11,
         Rgb(0, 0, 0));
    for (const char c : text)
    {
        const uint16_t bits = kDigits[c - '0'];
        for (int i = 0; i < 15; ++i)
        {
            // Bit 14 is the top left cell and bit 0 the bottom right; i % 3 gives the column and i
            // / 3 the row.
            if ((bits >> (14 - i)) & 1)
            {
                Fill(ppixels, iWidth, x + (i % 3) * 2, y + (i / 3) * 2, x + (i % 3) * 2 + 2,
                     y + (i / 3) * 2 + 2, Rgb(255, 255, 255));
            }
        }
        x += 8;
    }
}

void DrawShot(const tShot& shot, const tWalls& walls, int iSubject, std::vector<uint32_t>* ppixels,
              int iWidth, int x0, int y0)
{
    for (int y = 0; y < kThumbHeight; ++y)
    {
        for (int x = 0; x < kThumbWidth; ++x)
        {
            // Takes the middle of the pixel, so x = 0 gives about -0.995 and x = 191 about 0.995.
            // py is turned round because rows run downwards and the screen's y upwards.
            const float px = (static_cast<float>(x) + 0.5f) / kThumbWidth * 2.0f - 1.0f;
            const float py = 1.0f - (static_cast<float>(y) + 0.5f) / kThumbHeight * 2.0f;
            (*ppixels)[static_cast<size_t>(y0 + y) * static_cast<size_t>(iWidth) +
                       static_cast<size_t>(x0 + x)] = Ground(shot.camera, walls, px, py);
        }
    }
    // The characters, far ones first, as 2 x 6 ft posts.
    int aorder[CUT_CHARACTERS];
    for (int i = 0; i < CUT_CHARACTERS; ++i)
    {
        aorder[i] = i;
    }
    const Vector3_tVector& from = shot.camera.vectorFrom;
    const auto far = [&](int i)
    { return std::hypot(shot.achar[i].fX - from.fX, shot.achar[i].fY - from.fY); };
    // Nearer posts are drawn later and so cover the ones behind them.
    std::sort(aorder, aorder + CUT_CHARACTERS, [&](int a, int b) { return far(a) > far(b); });
    for (const int i : aorder)
    {
        const tChar& c = shot.achar[i];
        float xf = 0.0f;
        float yf = 0.0f;
        float xh = 0.0f;
        float yh = 0.0f;
        // Both the foot and the 6 ft top must be in front of the camera, as the post is stretched
        // between the two.
        if (!c.bPlaced || !Project(shot.camera, {c.fX, c.fY, 0.0f}, &xf, &yf) ||
            !Project(shot.camera, {c.fX, c.fY, 6.0f}, &xh, &yh))
        {
            continue;
        }
        // The post's height on the screen gives the pixels per foot: a height of 1.0 is 72 pixels,
        // so 12 a foot and a half width of 9. At least one pixel is kept so that a distant
        // character does not vanish.
        const float fHalf = std::max(1.0f, std::fabs(yh - yf) / 6.0f * kThumbHeight / 2.0f * 0.75f);
        const int cx = x0 + static_cast<int>((xf + 1.0f) * 0.5f * kThumbWidth);
        const int top = y0 + static_cast<int>((1.0f - yh) * 0.5f * kThumbHeight);
        const int bottom = y0 + static_cast<int>((1.0f - yf) * 0.5f * kThumbHeight);
        // The order decides: the subject is yellow whatever his number, and the higher threshold
        // has to be tested before the lower one.
        const uint32_t colour = i == iSubject                 ? Rgb(255, 220, 0)
                                : i >= CUT_CHARACTER_PLATEUMP ? Rgb(20, 20, 20)
                                : i >= CUT_CHARACTER_BATTER   ? Rgb(200, 40, 40)
                                                              : Rgb(40, 70, 200);
        // Clamped to this thumbnail and not just to the image, or a close character would be
        // painted over the neighbouring shots.
        for (int y = std::max(top, y0); y <= std::min(bottom, y0 + kThumbHeight - 1); ++y)
        {
            for (int x = std::max(cx - static_cast<int>(fHalf), x0);
                 x <= std::min(cx + static_cast<int>(fHalf), x0 + kThumbWidth - 1); ++x)
            {
                (*ppixels)[static_cast<size_t>(y) * static_cast<size_t>(iWidth) +
                           static_cast<size_t>(x)] = colour;
            }
        }
    }
    // The middle 60 % the subject keeps to.
    const int bx0 = x0 + kThumbWidth / 5;
    // The box runs from a fifth to four fifths of each side, which is -0.6 to 0.6 in Project's
    // terms: columns 38 to 153 and rows 28 to 115. It is drawn last, so it stays visible over the
    // characters.
    const int bx1 = x0 + kThumbWidth * 4 / 5;
    const int by0 = y0 + kThumbHeight / 5;
    const int by1 = y0 + kThumbHeight * 4 / 5;
    const uint32_t grey = Rgb(200, 200, 200);
    Fill(ppixels, iWidth, bx0, by0, bx1, by0 + 1, grey);
    Fill(ppixels, iWidth, bx0, by1 - 1, bx1, by1, grey);
    Fill(ppixels, iWidth, bx0, by0, bx0 + 1, by1, grey);
    Fill(ppixels, iWidth, bx1 - 1, by0, bx1, by1, grey);
}

// Writes DIR/scenes.png and DIR/scenes.txt; false (with a line) when either cannot be written.
bool WriteSheet(const std::string& dir, const std::vector<tSheetRow>& rows, int iPark)
{
    const tWalls walls = ReadWalls();
    // Three thumbnails with a gap round each make 4 + 3 x 196 = 592 pixels; each row adds 148 to
    // the height. DrawShot writes the ground without clipping, so these sums and the offsets below
    // must agree.
    const int iWidth = kGap + 3 * (kThumbWidth + kGap);
    const int iHeight = kGap + static_cast<int>(rows.size()) * (kThumbHeight + kGap);
    std::vector<uint32_t> pixels(static_cast<size_t>(iWidth) * static_cast<size_t>(iHeight),
                                 Rgb(32, 32, 32));
    std::ostringstream index;
    index << "# scenecheck contact sheet, park " << iPark
          << ": a row a scene; its first, middle and last frame\n";
    for (size_t r = 0; r < rows.size(); ++r)
    {
        const tSheetRow& row = rows[r];
        const int y0 = kGap + static_cast<int>(r) * (kThumbHeight + kGap);
        for (int i = 0; i < 3; ++i)
        {
            DrawShot(row.ashot[i], walls, Subject(row.pscene->sName), &pixels, iWidth,
                     kGap + i * (kThumbWidth + kGap), y0);
        }
        Number(&pixels, iWidth, kGap + 3, y0 + 3, row.pscene->iId);
        index << "row " << r + 1 << ": scene " << row.pscene->iId << " " << row.pscene->sName
              << ", " << row.iFrames << " frames";
        if (row.iAlike > 0)
        {
            index << " (and " << row.iAlike << " alike)";
        }
        index << "\n";
    }
    std::error_code error;
    // The error is not looked at here; a folder that could not be made shows when the files are
    // written.
    std::filesystem::create_directories(dir, error);
    const std::string png = dir + "/scenes.png";
    const std::string txt = dir + "/scenes.txt";
    std::ofstream out(txt);
    out << index.str();
    // Closed before the test, so that a failure to write out the buffered text is seen too.
    out.close();
    if (!out || !Gs_WritePng(png.c_str(), pixels.data(), iWidth, iHeight))
    {
        std::printf("scenecheck: cannot write the contact sheet in %s\n", dir.c_str());
        return false;
    }
    std::printf("scenecheck: contact sheet of %zu scenes in %s\n", rows.size(), png.c_str());
    return true;
}

bool StartEngine()
{
    // The order matters: plugins have to be attached after RwEngineInit and before RwEngineOpen.
    // The chain stops at the first step that fails.
    return RwEngineInit(nullptr, rwENGINEINITNOFREELISTS, 32768) && RpWorldPluginAttach() &&
           RpCollisionPluginAttach() && RpUserDataPluginAttach() && RpMatFXPluginAttach() &&
           StreamAssets_Attach() && RwEngineOpen(nullptr) && RwEngineStart();
}

bool LoadPark(int iPark)
{
    char stem[16];
    // The number is padded to two digits: park 7 is PARK07.bsp.
    std::snprintf(stem, sizeof stem, "PARK%02d", iPark);
    const std::string name = std::string(stem) + ".bsp";
    const int h = ClRwFileSys::openDirFile("stadiums.dir", 0, 0);
    if (h <= 0)
    {
        return false;
    }
    std::vector<uint8_t> bytes(ClRwFileSys::getFileInDirSize(h, name.c_str()));
    const int ok = !bytes.empty() && ClRwFileSys::readFileFromDir(h, name.c_str(), bytes.data(), 0);
    // The directory is closed before the result is tested, so that a failed read does not leave it
    // open.
    ClRwFileSys::closeDirFile(h, 0);
    if (!ok)
    {
        return false;
    }
    // The last park's world goes before the next is read.
    if (PF_Playfield.prpworldCollision != nullptr)
    {
        RpWorldDestroy(PF_Playfield.prpworldCollision);
        // Cleared so that the test after CollPlayfield_ReadWorld tells whether a new world was
        // read and does not see the old pointer.
        PF_Playfield.prpworldCollision = nullptr;
    }
    CollPlayfield_ReadWorld(bytes.data(), bytes.size());
    if (PF_Playfield.prpworldCollision == nullptr)
    {
        return false;
    }
    CollPlayfield_Init();
    return true;
}

int Usage()
{
    std::fprintf(stderr,
                 "usage: scenecheck [--park 1-%d] [--disc IMAGE.iso] [--sheet DIR] "
                 "[SCENE.scene ...]\n",
                 kParks);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    // 0 stands for all parks.
    int iPark = 0;
    std::string sheet;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i)
    {
        // An option that comes last without its value falls through to the test for '-' and ends
        // in the usage message.
        if (std::strcmp(argv[i], "--park") == 0 && i + 1 < argc)
        {
            // Text that is no number gives 0, which the range refuses.
            iPark = std::atoi(argv[++i]);
            if (iPark < 1 || iPark > kParks)
            {
                return Usage();
            }
        }
        else if (std::strcmp(argv[i], "--sheet") == 0 && i + 1 < argc)
        {
            sheet = argv[++i];
        }
        else if (std::strcmp(argv[i], "--disc") == 0 && i + 1 < argc)
        {
            Cdvd_SetImagePath(argv[++i]);
        }
        else if (argv[i][0] == '-')
        {
            return Usage();
        }
        else
        {
            files.push_back(argv[i]);
        }
    }
    std::vector<tScene> scenes;
    if (files.empty())
    {
        for (int id = 0; id < CUT_SCRIPTS; ++id)
        {
            const Cut_tScript& s = Cut_ascripts[id];
            scenes.push_back(
                {id, s.strName, std::vector<int32_t>(s.ps32Words, s.ps32Words + s.s32Words)});
        }
    }
    for (const std::string& path : files)
    {
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        // For a path without a slash, find_last_of gives npos and npos + 1 is 0, so the whole path
        // is the name.
        const std::string base = path.substr(path.find_last_of('/') + 1);
        // Takes the digits the file name starts with, "12_x.scene" giving 12. A name without them
        // gives 0, and the scene is then checked under the name of script 0.
        const int id = std::atoi(base.c_str());
        tScene scene = {id, base, {}};
        if (id >= 0 && id < CUT_SCRIPTS)
        {
            scene.sName = Cut_ascripts[id].strName;
        }
        std::string error;
        if (!in || !MkScene_Compile(text.str(), path, &scene.words, &error))
        {
            std::printf("scenecheck: %s\n",
                        error.empty() ? ("cannot read " + path).c_str() : error.c_str());
            return 1;
        }
        scenes.push_back(std::move(scene));
    }
    // Comes after the arguments, so that an image given with --disc is already set when the drive
    // and the file systems start. LoadPark needs them all.
    Cdvd_Reset();
    FileSys_ResetAsync();
    ClRwFileSys::init();
    if (!StartEngine())
    {
        std::fprintf(stderr, "scenecheck: the rendering kit did not start\n");
        return 1;
    }
    const int iFirst = iPark > 0 ? iPark : 1;
    const int iLast = iPark > 0 ? iPark : kParks;
    int iFailures = 0;
    std::vector<tSheetRow> rows;
    for (int park = iFirst; park <= iLast; ++park)
    {
        if (!LoadPark(park))
        {
            std::printf("scenecheck: park %d: its collision world cannot be read\n", park);
            return 1;
        }
        // Scenes alike in words and in what their names ask (the unwritten ones) are run once.
        std::vector<const tScene*> checked;
        for (const tScene& scene : scenes)
        {
            bool bSeen = false;
            for (size_t k = 0; k < checked.size() && !bSeen; ++k)
            {
                const tScene* pother = checked[k];
                // Equal words alone are not enough: Subject and "Close" decide which rules apply,
                // so the names have to agree in both.
                bSeen = pother->words == scene.words &&
                        Subject(pother->sName) == Subject(scene.sName) &&
                        (pother->sName.find("Close") == std::string::npos) ==
                            (scene.sName.find("Close") == std::string::npos);
                if (bSeen && park == iFirst && !sheet.empty())
                {
                    // k fits both lists because, in the first park, each scene added to checked
                    // also adds a row.
                    ++rows[k].iAlike;
                }
            }
            if (bSeen)
            {
                continue;
            }
            checked.push_back(&scene);
            tCheck check;
            check.iPark = park;
            check.pscene = &scene;
            tShot* pshots = nullptr;
            if (park == iFirst && !sheet.empty())
            {
                rows.push_back({&scene, 0, MkScene_Frames(scene.words), {}});
                // Holds only until the next push_back, which may move the rows; CheckScene is done
                // with it before then.
                pshots = rows.back().ashot;
            }
            CheckScene(scene, &check, pshots);
            iFailures += check.iFailures;
        }
        // Written while the first park is still loaded, since the sheet reads its walls from the
        // collision world.
        if (park == iFirst && !sheet.empty() && !WriteSheet(sheet, rows, park))
        {
            return 1;
        }
    }
    long lFrames = 0;
    long lWritten = 0;
    int iWritten = 0;
    const std::vector<int32_t> minimal = MkScene_MinimalStream();
    for (const tScene& scene : scenes)
    {
        lFrames += MkScene_Frames(scene.words);
        // Scenes that are just the minimal stream count in the first average but not in the
        // second, so placeholders do not hide the length of the real ones.
        if (scene.words != minimal)
        {
            lWritten += MkScene_Frames(scene.words);
            ++iWritten;
        }
    }
    std::printf("scenecheck: %zu scenes on %d parks: %d failures; average length %ld frames, "
                "%ld over the %d written\n",
                scenes.size(), iLast - iFirst + 1, iFailures,
                lFrames / static_cast<long>(scenes.size()), iWritten > 0 ? lWritten / iWritten : 0L,
                iWritten);
    if (PF_Playfield.prpworldCollision != nullptr)
    {
        RpWorldDestroy(PF_Playfield.prpworldCollision);
        PF_Playfield.prpworldCollision = nullptr;
    }
    return iFailures > 0 ? 1 : 0;
}
