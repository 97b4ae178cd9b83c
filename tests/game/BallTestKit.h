#pragma once
// A started engine with the stadium plugins, a clean game record and a collision world made
// by the sample disc's park generator (the sample park, or a few triangles of a test's own).

#include <cmath>
#include <vector>

#include "platform/rw/RpWorld.h"
#include "src/core/util/Event.h"
#include "src/game/Ball.h"
#include "src/game/CollPlayfield.h"
#include "src/game/Game.h"
#include "src/render/Playfield.h"
#include "src/stream/StreamObjects.h"
#include "tests/stream/AssetFixture.h"
#include "tools/mkdisc/assets/Ballpark.h"

class BallWorldTest : public AssetFixture
{
protected:
    void SetUp() override
    {
        AssetFixture::SetUp();
        Event_Init();
        Game_game.iState = GAME_STATE_NULL;
        Game_game.iStateChangeRequest = GAME_STATE_NULL;
        Game_game.iStateFrame = 0;
        Game_game.iStrikes = 0;
        Game_game.fHitDistance = 0.0f;
        Game_game.vectorWindVelocity = {0.0f, 0.0f};
        Game_game.psettings = nullptr;
        Ball_Init(&Ball_ballGame);
        Ball_PathData.iValidFrames = 0;
        Ball_PathData.iAccurateFrames = 0;
        Ball_PathData.iCurrentFrame = 0;
        for (Ball_tPathEvent& e : Ball_PathData.tEvents)
        {
            e = {};
        }
    }
    void TearDown() override
    {
        _DropWorld();
        CollPlayfield_Init();
        AssetFixture::TearDown();
    }

    // The test's world is its own: the playfield only forgets the resource manager's.
    static void _DropWorld()
    {
        RpWorldDestroy(PF_Playfield.prpworldCollision);
        PF_UnLoadPlayfield();
    }

    // Makes the park the stadium's collision world.
    void Use(const MkAssets_tBallpark& park)
    {
        _DropWorld();
        MkStream_tWriter w;
        MkAssets_World(w, MkAssets_BallparkWorld(park));
        ASSERT_NE(Open(w, rwID_WORLD), nullptr);
        PF_Playfield.prpworldCollision = RpWorldStreamRead(stream);
        ASSERT_NE(PF_Playfield.prpworldCollision, nullptr);
        CollPlayfield_Init();
    }
    void UseSamplePark()
    {
        Use(MkAssets_MakeBallpark(MkAssets_kSamplePark));
    }
    // A flat square of one surface, 1,000 ft across, centred on home plate (two triangles).
    static MkAssets_tBallpark Floor(int32_t iSurface, float fZ = 0.0f)
    {
        MkAssets_tBallpark park;
        park.afPositions = {-500, -500, fZ, 500, -500, fZ, 500, 500, fZ, -500, 500, fZ};
        park.aPolygons = {{0, 0, 1, 2}, {0, 0, 2, 3}};
        park.aiSurfaces = {iSurface, iSurface};
        return park;
    }
    // Adds a vertical wall across the x axis at x, facing home plate.
    static void AddWall(MkAssets_tBallpark* ppark, float fX, float fHeight, int32_t iSurface)
    {
        const auto base = static_cast<uint16_t>(ppark->afPositions.size() / 3);
        ppark->afPositions.insert(ppark->afPositions.end(),
                                  {fX, -500, 0, fX, 500, 0, fX, 500, fHeight, fX, -500, fHeight});
        ppark->aPolygons.push_back(
            {0, base, static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 1)});
        ppark->aPolygons.push_back(
            {0, base, static_cast<uint16_t>(base + 3), static_cast<uint16_t>(base + 2)});
        ppark->aiSurfaces.push_back(iSurface);
        ppark->aiSurfaces.push_back(iSurface);
    }

    // Launches the game ball as a batted ball: speed (ft/s), yaw and launch angle (radians).
    static void HitBall(float fSpeed, float fYaw, float fPitch,
                        Vector3_tVector contact = {1.0f, 1.0f, 3.0f})
    {
        const Vector3_tVector dir = {std::cos(fPitch) * std::cos(fYaw),
                                     std::cos(fPitch) * std::sin(fYaw), std::sin(fPitch)};
        const Vector3_tVector axis = {0.0f, 0.0f, 1.0f};
        Game_game.iState = GAME_STATE_HITINAIR;
        Game_game.iStateFrame = 1;
        Ball_Hit(&Ball_ballGame, &contact, fSpeed, fYaw, fPitch, &dir, 0.0f, &axis);
    }
    // Continues the path as the frames would, until it stops growing (at most n calls).
    static void ContinuePath(int n = 200)
    {
        for (int i = 0; i < n; ++i)
        {
            Ball_FillBallpath(nullptr, 0, 0, 0);
        }
    }
};
