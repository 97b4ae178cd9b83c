// The game view as a game sets it up, for the tests of skinned instances and the draw handler:
// a started kit, the main world, the broadcast camera at its start view (eye (-18, -18, 6.5)
// looking at (42, 42, 5.5)) with its kit camera placed, a small active heap, and the game's
// render context on that camera.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/rw/RwTypes.h"
#include "src/core/main/Skeleton.h"
#include "src/core/memory/Mem.h"
#include "src/render/RenderGame.h"

struct RpClump;
struct RpAtomic;
struct RwFrame;

namespace gameview
{

// The game's main world on a started kit, seen from the broadcast camera's start view: a small
// active heap of nHeapBytes, the screen at 640 x 448, the main world, the game camera with its
// kit camera placed, and pRender on it. The destructor takes the camera and the world down and
// puts back the active heap and the screen. bReady tells whether the world and camera were made.
class World
{
public:
    explicit World(Ren_tRender* pRender, size_t nHeapBytes = 1 << 16);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    _View_tView view{};
    bool bReady = false;

private:
    std::vector<uint8_t> m_memory;
    Mem_tHeap m_heap{};
    Mem_tHeap* m_pPrevious = nullptr;
    RsGlobalType m_savedGlobal{};
};

class Setup
{
public:
    // bSmallDisplay as in kitsetup::Reset (golden pictures use the full 640 x 448 display).
    // With attach, the kit starts with those plugins and the game's deep Z buffer (skinned
    // models need the skin plugin), the display whole. The world is drawn through the game's
    // render context.
    explicit Setup(bool bSmallDisplay = true, RwBool (*attach)() = nullptr);
    ~Setup();
    Setup(const Setup&) = delete;
    Setup& operator=(const Setup&) = delete;

private:
    std::optional<World> m_world;
};

// One frame of pRender's world pass on the game camera, as the game's scene draws it, over a
// clear to sky. False when the scene did not begin on that camera.
[[nodiscard]] bool DrawWorld(Ren_tRender* pRender, const RwRGBA& sky);

// A clump with a frame and one atomic whose render call-back counts into *pCount (and records
// the skin renderer's joint matrices at that moment into the last-seen slots below).
RpClump* CountingClump();
extern int iSkinRenders;
extern const float* pSkinMatricesSeen;
extern const int* pSkinJointMapSeen;

// The generated ground: a checkerboard of 30-foot squares over the field, two greens, pre-lit
// (drawn by the stadium pass as the playfield).
RpAtomic* GroundAtomic(RwFrame* frame);

}  // namespace gameview
