#pragma once
// Helpers for the sides' and runners' tests: bench players put on the bases as runners.

#include "src/anim/Char.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/CollPlayfield.h"
#include "src/game/GEvt.h"
#include "src/game/Pitcher.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "tests/game/GameTestKit.h"

class TeamTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ASSERT_TRUE(RunUntilState(GAME_STATE_SIGNALS, 20));
        m_iNextBench = 0;
    }

    // The offense's next unused bench player.
    Player_tPlayer* Bench()
    {
        Team_tTeam* pteam = Team_pteamOffense;
        for (; m_iNextBench < pteam->iRosterSize; ++m_iNextBench)
        {
            Player_tPlayer* p = pteam->applayerRoster[m_iNextBench];
            if (p->iPosition == 0 && p->iRole == PLAYER_ROLE_NULL)
            {
                ++m_iNextBench;
                return p;
            }
        }
        return nullptr;
    }

    // A bench player in a runner role (10..12), in the character state given, standing at a
    // base-path location (bases from home) on the line between his bases.
    Player_tPlayer* Runner(int iRole, float fLocation, Char_enumState eState = CHAR_STATE_LEADOFF)
    {
        Player_tPlayer* p = Bench();
        EXPECT_NE(p, nullptr);
        p->iRole = static_cast<Player_enumRole>(iRole);
        Player_applayer[iRole] = p;
        Char_ChangeState(p->pcharacter, eState);
        const int iBase = static_cast<int>(fLocation);
        BaseRunner_ResetState(p, 1);
        p->pbaserunner->ePreviousBase = static_cast<Base_enumBase>(iBase);
        const Vector3_tVector& a = Base_avectorBasePositions[iBase];
        const Vector3_tVector& b = Base_avectorBasePositions[iBase + 1];
        const float t = fLocation - static_cast<float>(iBase);
        const Vector3_tVector at = {a.fX + (b.fX - a.fX) * t, a.fY + (b.fY - a.fY) * t, 0.0f};
        Char_AdjustPosition(p->pcharacter, &at);
        p->pbaserunner->fBasePathLocation = fLocation;
        return p;
    }

    int m_iNextBench = 0;
};
