/*
 * Prepares the shared game state for tests of fielders covering a base, by overwriting the globals
 * that the cover code reads. SetUp builds on the team fixture, clears throw, selection and ball,
 * and puts the nine fielders into a known state. A test then typically places a man with Cover and
 * the ball with Ball, using From to express points relative to a base.
 */
#pragma once
// A defence on the field for the base-cover tests: every fielder right-handed, in the field and
// standing still, no throw on, no command, nobody selected; helpers to put a cover man on his
// base and the ball somewhere.

#include <cmath>

#include "src/ai/AI.h"
#include "src/anim/Char.h"
#include "src/core/main/Rand.h"
#include "src/fielding/Fielder.h"
#include "src/fielding/FielderCoverInternal.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "tests/game/TeamTestKit.h"

class CoverTest : public TeamTest
{
protected:
    void SetUp() override
    {
        // This has to come first, since the lines below write through the team and player
        // pointers.
        TeamTest::SetUp();
        Team_pteamDefense->poptions->eUserType = 1;
        Team_pteamDefense->poptions->eErrors = FIELDER_ERRORRATE_NORMAL;
        Team_pteamDefense->command.eCommand = TEAM_COMMAND_NULL;
        Fielder_SetSelectedFielder(&Fielder_fielders, PLAYER_ROLE_NULL);
        // These globals outlive a test, so leftovers from an earlier one must be cleared here.
        Fielder_ClearAllFielderStates();
        Fielder_fielders.iThrowTargetBase = BASE_NULL;
        Fielder_fielders.boolOfflineThrow = 0;
        tAiData.iCachedThrowBase = BASE_NULL;
        Game_game.iState = GAME_STATE_FIELDED;
        Game_game.iOuts = 0;
        // The loop relies on the fielding roles being consecutive and on each having a player,
        // fielder and character, as none is checked for null.
        for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
        {
            Player_tPlayer* p = Player_applayer[iRole];
            p->pball = nullptr;
            p->pfielder->boolLeftHanded = 0;
            p->pfielder->fThrowAccuracy = 1.0f;
            Fielder_SetAssignment(p, FIELDER_ASSIGNMENT_HOLD_POSITION);
            Char_ChangeState(p->pcharacter, CHAR_STATE_FIELD);
            Char_StartMotion(p->pcharacter, Mot_motion_F_WOBallLoop);
        }
        for (int iRole = PLAYER_ROLE_BATTER; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
        {
            Player_tPlayer* p = Player_applayer[iRole];
            // Batter and runner slots may be empty, so here the pointers are checked.
            if (p != nullptr && p->pbaserunner != nullptr)
            {
                p->pbaserunner->eForcedBase = BASE_NULL;
                p->pbaserunner->ePotentialForwardForcedBase = BASE_NULL;
            }
        }
        Ball_ballGame.pplayer = nullptr;
        Ball_ballGame.eState = BALL_STATE_INAIR;
        Ball({0.0f, 0.0f, 3.0f}, {0.0f, 0.0f, 0.0f});
    }
    void TearDown() override
    {
        // Drops any scripted random numbers a test installed, so they can't carry over into the
        // next one.
        Rand_SetScript(nullptr, 0);
        TeamTest::TearDown();
    }

    // The role covers the base (cover state NULL), standing at the point, facing the angle.
    static Player_tPlayer* Cover(int iRole, int eBase, const Vector3_tVector& at,
                                 float fDirection = 0.0f)
    {
        Player_tPlayer* p = Player_applayer[iRole];
        Fielder_SetAssignment(p, Fielder_GetAssignmentFromBase(static_cast<uint8_t>(eBase)));
        // The reset follows the assignment, so the cover record starts from its defaults whatever
        // that call left in it; only the base is then filled in.
        p->pfielder->cover = FielderCover_tCover{};
        p->pfielder->cover.eBase = static_cast<uint8_t>(eBase);
        // Only x and y of the point are used; the man stands at height 0.
        Char_Reposition(p->pcharacter, at.fX, at.fY, 0.0f, fDirection);
        return p;
    }
    static void Ball(const Vector3_tVector& at, const Vector3_tVector& velocity)
    {
        Ball_ballGame.vectorPosition = at;
        Ball_ballGame.vectorVelocity = velocity;
        // The speed is stored apart from the velocity and must match its horizontal part: a
        // velocity of {3, 4, 10} gives 5.
        Ball_ballGame.fXYSpeed = std::hypot(velocity.fX, velocity.fY);
    }
    // The point the feet given from the base, at the yaw (degrees).
    static Vector3_tVector From(int eBase, float fFeet, float fDegrees, float fZ = 0.0f)
    {
        const Vector3_tVector& b = Base_avectorBasePositions[eBase];
        const float a = fDegrees * 3.1415927f / 180.0f;
        // An angle of 0 points along +x and 90 along +y, so 10 feet at 90 degrees adds 10 to the
        // base's y. The height is taken as given, not added to the base's.
        return {b.fX + fFeet * std::cos(a), b.fY + fFeet * std::sin(a), fZ};
    }
    static float Ground(const Vector3_tVector& a, const Vector3_tVector& b)
    {
        // Height is ignored, so a ball directly above a man is at distance 0.
        return std::hypot(a.fX - b.fX, a.fY - b.fY);
    }
};
