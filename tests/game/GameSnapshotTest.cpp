// The game's two in-game snapshot regions: their writers, and a game resumed from them restarting
// the stored half inning with each side's batter; a region that cannot be resumed starts a new
// game.

#include <cstring>

#include "platform/kernel/LittleEndian.h"
#include "src/core/save/InGameSave.h"
#include "src/core/save/SaveGame.h"
#include "src/game/GameInit.h"
#include "src/game/Team.h"
#include "src/shell/Lineup.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsGTDB.h"
#include "tests/game/GameTestKit.h"

namespace
{
alignas(64) unsigned char g_aBlock[SaveGame_kStickyRamSize];

void* _BlockAlloc(const char*, uint32_t u32Size, uint32_t)
{
    return u32Size > sizeof(g_aBlock) ? nullptr : g_aBlock;
}

class GameSnapshot : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        SaveGame_SetBlockAllocator(_BlockAlloc);
        ASSERT_NE(SaveGame_Init(), nullptr);
        SaveGame_InGameSetWriter(SaveGame_kGStatsInGameSave, GStats_Save);
        SaveGame_InGameSetWriter(SaveGame_kLineupInGameSave, Lineup_Save);
        SaveGame_InGameSetWriter(SaveGame_kGTDBGameSave, Stats_GTDB_Save);
        SaveGame_InGameSetWriter(SaveGame_kTeamGameSave, Team_Save);
        SaveGame_InGameSetWriter(SaveGame_kGameGameSave, Game_Save);
        ASSERT_EQ(SaveGame_InGameAllocate(), 1);
    }

    void TearDown() override
    {
        SaveGame_InGameShutDown();
        SaveGame_InGameForget();
        for (int i = SaveGame_kGStatsInGameSave; i < SaveGame_kInGameSaveCnt; ++i)
        {
            SaveGame_InGameSetWriter(static_cast<SaveGame_tInGameSave>(i), nullptr);
        }
        SaveGame_SetBlockAllocator(nullptr);
        GameTest::TearDown();
    }

    // A snapshot of the game as it stands with this half inning and these batters.
    void Snapshot(int iInning, int iHalf, int iAwayBatter, int iHomeBatter)
    {
        Game_game.iInning = iInning;
        Game_game.iHalfInning = iHalf;
        Game_game.iSideAtBat = static_cast<int8_t>(iHalf == 0 ? GEvt_VisitTeam : GEvt_HomeTeam);
        Team_pteamAway->iBatter = iAwayBatter;
        Team_pteamHome->iBatter = iHomeBatter;
        SaveGame_InGameTakeSnapshot();
    }

    // The game built again from the snapshot, to its first half inning.
    void Resume()
    {
        GameInit_InitGameAtOnce(&m_settings, &m_options);
        ASSERT_TRUE(RunUntilState(GAME_STATE_PREGAME, 2));
    }

    static unsigned char* Region(SaveGame_tInGameSave eRegion)
    {
        return static_cast<unsigned char*>(SaveGame_InGameRegion(eRegion, nullptr));
    }
};

TEST_F(GameSnapshot, WritersAnswerTheirSizesAndWriteTheStatedBytes)
{
    EXPECT_EQ(Game_Save(nullptr), 12u);
    EXPECT_EQ(Team_Save(nullptr), 8u);

    Game_game.iInning = 7;
    Game_game.iHalfInning = 1;
    Game_game.iSideAtBat = GEvt_HomeTeam;
    Team_ateam[0].iBatter = 4;
    Team_ateam[1].iBatter = 8;
    unsigned char aGame[12];
    unsigned char aTeams[8];
    std::memset(aGame, 0xEE, sizeof aGame);
    EXPECT_EQ(Game_Save(aGame), 12u);
    EXPECT_EQ(Team_Save(aTeams), 8u);
    EXPECT_EQ(Le_Read32(aGame), 7u);
    EXPECT_EQ(Le_Read32(aGame + 4), 1u);
    EXPECT_EQ(aGame[8], GEvt_HomeTeam);
    EXPECT_EQ(aGame[9], 0xEE);  // bytes 9..11 are not written
    EXPECT_EQ(aGame[11], 0xEE);
    EXPECT_EQ(Le_Read32(aTeams), 4u);      // team slot 0
    EXPECT_EQ(Le_Read32(aTeams + 4), 8u);  // team slot 1
}

TEST_F(GameSnapshot, AResumedGameRestartsTheStoredHalfInningWithEachSidesBatter)
{
    struct Case
    {
        int iInning, iHalf;
    };
    // The bottom of the 5th restarts the bottom; the top of the 5th is stepped back to the
    // bottom of the 4th so that the first half inning started is the top of the 5th again.
    for (const Case c : {Case{5, 1}, Case{5, 0}, Case{1, 0}})
    {
        Snapshot(c.iInning, c.iHalf, 6, 2);
        Resume();
        EXPECT_EQ(Game_game.iInning, c.iInning) << c.iInning << "." << c.iHalf;
        EXPECT_EQ(Game_game.iHalfInning, c.iHalf) << c.iInning << "." << c.iHalf;
        const bool bTop = c.iHalf == 0;
        EXPECT_EQ(Game_game.iSideAtBat, bTop ? GEvt_VisitTeam : GEvt_HomeTeam);
        EXPECT_EQ(Team_pteamOffense, bTop ? Team_pteamAway : Team_pteamHome);
        EXPECT_EQ(Team_pteamAway->iBatter, 6);
        EXPECT_EQ(Team_pteamHome->iBatter, 2);
    }
}

TEST_F(GameSnapshot, ARegionThatCannotBeResumedStartsANewGame)
{
    struct Case
    {
        const char* pszWhat;
        int iInning, iHalf, iSide, iAwayBatter, iHomeBatter;
    };
    const Case cases[] = {
        {"inning 0", 0, 1, GEvt_HomeTeam, 3, 3},
        {"inning -4", -4, 0, GEvt_VisitTeam, 3, 3},
        {"half 2", 5, 2, GEvt_HomeTeam, 3, 3},
        {"visitors at bat in the bottom", 5, 1, GEvt_VisitTeam, 3, 3},
        {"home at bat in the top", 5, 0, GEvt_HomeTeam, 3, 3},
        {"side 7", 5, 0, 7, 3, 3},
        {"batter 9", 5, 0, GEvt_VisitTeam, 9, 3},
        {"batter -1", 5, 0, GEvt_VisitTeam, 3, -1},
    };
    for (const Case& c : cases)
    {
        Snapshot(3, 0, 0, 0);
        unsigned char* pGame = Region(SaveGame_kGameGameSave);
        unsigned char* pTeams = Region(SaveGame_kTeamGameSave);
        Le_Write32(pGame, static_cast<uint32_t>(c.iInning));
        Le_Write32(pGame + 4, static_cast<uint32_t>(c.iHalf));
        pGame[8] = static_cast<unsigned char>(c.iSide);
        // Slot 0 is the home side in the kit's set-up.
        Le_Write32(pTeams, static_cast<uint32_t>(c.iHomeBatter));
        Le_Write32(pTeams + 4, static_cast<uint32_t>(c.iAwayBatter));
        Resume();
        EXPECT_EQ(Game_game.iInning, 1) << c.pszWhat;
        EXPECT_EQ(Game_game.iHalfInning, 0) << c.pszWhat;
        EXPECT_EQ(Team_pteamAway->iBatter, 0) << c.pszWhat;
        EXPECT_EQ(Team_pteamHome->iBatter, 0) << c.pszWhat;
    }
}

}  // namespace
