#pragma once
// Season tests: a small player database (from the statistics fixture), the 33 club records, a
// heap for the schedule loader, the news region, and the schedule archive made by the
// sample-disc generator behind in-memory files.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "src/core/file/RwFileSys.h"
#include "src/core/main/Rand.h"
#include "src/core/memory/Mem.h"
#include "src/season/Injury.h"
#include "src/season/Season.h"
#include "src/season/SeasonRecords.h"
#include "src/season/SeasonServices.h"
#include "tests/core/file/MemFileSys.h"
#include "tests/season/SeasonTestSupport.h"
#include "tests/stats/StatsFixture.h"
#include "tools/mkdisc/disc/DirWriter.h"
#include "tools/mkdisc/season/Schedule.h"

class SeasonTest : public StatsTest
{
public:
    void SetUp() override
    {
        StatsTest::SetUp();
        // Tests that draw without seeding get the generator as a fresh program has it, not the
        // state an earlier test left (after a reseed with 0 the next draw is exactly 0).
        Rand_srand(1);
        m_heapBytes.assign(1 << 20, 0);
        m_pPrevious = Mem_pActiveHeap;
        Mem_InitAHeap(&m_heap, "test", reinterpret_cast<uintptr_t>(m_heapBytes.data()),
                      m_heapBytes.size(), 16, 0);
        Mem_SetActiveHeap(&m_heap);
        m_teams.assign(33, Stats_tTeamDBForm{});
        for (int i = 0; i < 33; ++i)
        {
            Stats_tTeamDBForm& t = m_teams[size_t(i)];
            t.s8INDEX = static_cast<int8_t>(i);
            t.aDIVISION[0] = i < 16 || i == 30 ? 'N' : 'A';
            t.aDIVISION[1] = i < 5 || (i >= 16 && i < 20)      ? 'W'
                             : (i < 11 || (i >= 20 && i < 25)) ? 'C'
                                                               : 'E';
            t.cTIME_ZONE = t.aDIVISION[1] == 'W' ? 'P' : t.aDIVISION[1] == 'C' ? 'C' : 'E';
        }
        MkLeague_tLeague league;
        league.aTeams = m_teams;
        m_teamImage = MkLeague_TeamFile(league);
        Stats_pTeamDB =
            reinterpret_cast<Stats_tTeamDBForm*>(m_teamImage.data() + STATS_DB_HEADER_SIZE);
        _seasonCBHInfo = {};
        _seasonCBHInfo.pNews = reinterpret_cast<uint8_t*>(&m_news);
        Season_ClearNewsLog();
        m_pRegion = std::make_unique<Season_tSeason>();
        ClRwFileSys::init(&memfs::kFunctions);
        UseSchedules(Schedules());
    }

    void TearDown() override
    {
        // The season, its news and a game's injured players point into this fixture's memory.
        Season_Close();
        _seasonCBHInfo.pNews = nullptr;
        InjuryInGame_Init();
        ClRwFileSys::init(nullptr);
        memfs::Files().clear();
        Season_ResetServices();
        Stats_pTeamDB = nullptr;
        Mem_SetActiveHeap(m_pPrevious);
        StatsTest::TearDown();
    }

    // The six members as the sample disc has them.
    std::vector<MkDisc_tDirMember> Schedules()
    {
        std::vector<MkDisc_tDirMember> members;
        for (int i = 0; i < SEASON_LENGTH_CNT; ++i)
            members.push_back({_aScheduleFileNames[i],
                               MkSchedule_File(MkSchedule_Build(m_teams, _aScheduleGameCnt[i]))});
        return members;
    }

    void UseSchedules(const std::vector<MkDisc_tDirMember>& members)
    {
        std::vector<uint8_t> archive;
        ASSERT_TRUE(MkDisc_BuildDir(members, &archive));
        memfs::Files()["STATS\\SCHEDULE.BIN"] = archive;
    }

    static Season_tSeasonChoices Choices(int iSeasonLength)
    {
        Season_tSeasonChoices c = {};
        c.iPlayerCnt = 1;
        c.iSeasonLength = static_cast<int8_t>(iSeasonLength);
        c.iPlayoffFormat = 9;
        return c;
    }

    static Stats_tDBForm* Player(int iID)
    {
        return Stats_GetPlayerByID(iID);
    }

    Season_tSeason* Region()
    {
        return m_pRegion.get();
    }

    std::vector<Stats_tTeamDBForm> m_teams;
    std::vector<uint8_t> m_teamImage;
    _tNewsData m_news{};
    std::unique_ptr<Season_tSeason> m_pRegion;
    std::vector<uint8_t> m_heapBytes;
    Mem_tHeap m_heap{};
    Mem_tHeap* m_pPrevious = nullptr;
};
