// The pose continuity scan of a drawn game: a joint or heading turned more than 30 degrees from
// one picture to the next (one or two game frames on) is a pop, the same rotation with its sign
// flipped is none, and a character placed anew, hidden, or a camera cut hides the jump.
#include "src/shell/CpuGamePoses.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

#include "src/anim/Char.h"
#include "src/anim/PlayerSkeleton.h"
#include "src/render/GameCam.h"

namespace
{

struct Case
{
    const char* name;
    float fJointDegrees;  // joint 16 turned about z between the frames
    bool bFlipSign;       // the second frame's quaternion negated
    float fHeadingDegrees;
    float fMoveFeet;
    float fCameraFeet;
    int iPops;
    int iJoint;
    int iNextFrame = 2;  // the second picture's game frame (the first is frame 1)
    bool bHidden = false;
    bool bOutOfView = false;  // not drawn in the second picture
    bool bScene = false;      // a cut-scene played between the pictures
};

TEST(PoseScan, TurnsOverThirtyDegreesInAFrameArePops)
{
    const Case cases[] = {
        {"still", 0, false, 0, 0, 0, 0, -1},
        {"a steady turn", 20, false, 0, 0.5f, 0, 0, -1},
        {"the same rotation, sign flipped", 0, true, 0, 0, 0, 0, -1},
        {"an elbow flip", 170, false, 0, 0, 0, 1, 16},
        {"a body snapped round", 0, false, 90, 0, 0, 1, -1},
        {"placed anew", 170, false, 90, 6, 0, 0, -1},
        {"behind a camera cut", 170, false, 0, 0, 40, 0, -1},
        {"a flip over the two game frames of a picture", 170, false, 0, 0, 0, 1, 16, 3},
        {"a flip after a gap in the pictures", 170, false, 0, 0, 0, 0, -1, 4},
        {"a flip while hidden", 170, false, 0, 0, 0, 0, -1, 2, true},
        {"a flip out of view", 170, false, 0, 0, 0, 0, -1, 2, false, true},
        {"a flip behind a cut-scene", 170, false, 0, 0, 0, 0, -1, 2, false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto pch = std::make_unique<Char_tCharacter>();
        std::array<Pose_TransformData, PLAYERSKELETON_NUM_NODES> transforms{};
        for (Pose_TransformData& t : transforms)
            t.quat = {0, 0, 0, 1};
        tPose pose{};
        pose.pTransformData = transforms.data();
        pose.u32_num_nodes = PLAYERSKELETON_NUM_NODES;
        pch->eType = CHAR_TYPE_PLAYER;
        pch->iState = CHAR_STATE_SIGNALS;
        pch->boolDraw = 1;
        pch->body.anim.drawSkin.bVisible = 1;
        pch->body.anim.animseq.pPose = &pose;
        Char_characterlist.iCharacters = 1;
        Char_characterlist.apcharacter[0] = pch.get();
        _gamecam = _tGameCam{};
        _gamecam.camera.vectorFrom = {0, -60, 6};

        CpuGamePoses_Start();
        CpuGamePoses_Frame(1);
        const float h = c.fJointDegrees * 3.14159265f / 360.0f;
        const float s = c.bFlipSign ? -1.0f : 1.0f;
        transforms[16].quat = {0, 0, s * std::sin(h), s * std::cos(h)};
        pch->fDirection = c.fHeadingDegrees * 3.14159265f / 180.0f;
        pch->vectorPosition.fX = c.fMoveFeet;
        _gamecam.camera.vectorFrom.fY += c.fCameraFeet;
        pch->boolDraw = c.bHidden ? 0 : 1;
        pch->body.anim.drawSkin.bVisible = c.bOutOfView ? 0 : 1;
        if (c.bScene)
        {
            CpuGamePoses_SceneCut();
        }
        CpuGamePoses_Frame(c.iNextFrame);

        CpuGamePoses_tPop worst;
        EXPECT_EQ(CpuGamePoses_Pops(&worst), c.iPops);
        if (c.iPops > 0)
        {
            EXPECT_EQ(worst.iFrame, c.iNextFrame);
            EXPECT_EQ(worst.iJoint, c.iJoint);
            EXPECT_GT(worst.fDegrees, CPUGAMEPOSES_MAX_DEGREES);
        }
        if (c.bScene)
        {
            // The scene's cut covers one picture only: a flip back in the next is seen.
            transforms[16].quat = {0, 0, 0, 1};
            CpuGamePoses_Frame(c.iNextFrame + 1);
            EXPECT_EQ(CpuGamePoses_Pops(nullptr), 1);
        }
        Char_characterlist.iCharacters = 0;
        Char_characterlist.apcharacter[0] = nullptr;
    }
}

}  // namespace
