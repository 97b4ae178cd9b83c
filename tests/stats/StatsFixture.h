#pragma once
// Shared fixture: loads a league image (the generated sample league, or a few hand-made
// records) into a fresh player database, and forgets it afterwards.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "src/stats/StatsDB.h"
#include "src/stats/StatsGTDB.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/StatsViews.h"
#include "tools/mkdisc/league/League.h"
#include "src/season/Season.h"
#include "src/season/SeasonServices.h"

class StatsTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        Season_ResetServices();
        _seasonCBHInfo.iGenUseInx = 1;  // the lineup against a right-handed starter, no DH
        Stats_Reset();
        Stats_pTeamDB = nullptr;
    }

    void TearDown() override
    {
        Season_ResetServices();
        Stats_GTDB_Close(0);
        Stats_Reset();
        Stats_pTeamDB = nullptr;
    }

    // A plain major leaguer with an ID, club and position; everything else zero.
    static Stats_tDBForm MakePlayer(int iID, int iTeam, int iPos,
                                    const char* pszName = "Test Player")
    {
        Stats_tDBForm p;
        std::memset(&p, 0, sizeof(p));
        p.s16GENERAL_ID = static_cast<int16_t>(iID);
        p.s8GEN_TEAMINX = static_cast<int8_t>(iTeam);
        p.s8GEN_POSITION = static_cast<int8_t>(iPos);
        p.s8GEN_LEAGUE_DESIGNATION = 1;
        std::strncpy(p.aGEN_NAME, pszName, sizeof(p.aGEN_NAME) - 1);
        std::strncpy(p.aGEN_INITIAL_, pszName, sizeof(p.aGEN_INITIAL_) - 1);
        return p;
    }

    // Starter i of nine (0..7 playing positions 2..9, 8 the designated hitter): his position and
    // batting slot in the lineups without the DH (the ninth in neither) and with it.
    static void SetStarter(Stats_tDBForm* p, int i)
    {
        const int iPos = i < 8 ? 2 + i : 10;
        p->s8STARTING_POSITION_RHP = p->s8STARTING_POSITION_LHP = int8_t(i < 8 ? iPos : 0);
        p->s8HITTING_LINEUP_VS_RHP = p->s8HITTING_LINEUP_VS_LHP = int8_t(i < 8 ? 1 + i : 0);
        p->s8STARTING_POSITION_RHP_DH = p->s8STARTING_POSITION_LHP_DH = int8_t(iPos);
        p->s8HITTING_LINEUP_VS_RHP_DH = p->s8HITTING_LINEUP_VS_LHP_DH = int8_t(1 + i);
    }

    // Pitcher i of a six-man staff: a starter, the long, middle and set-up men, the closer and a
    // second starter; right-handed, stamina 60, healthy.
    static Stats_tDBForm MakeStaffPitcher(int iID, int iTeam, int i)
    {
        static const char aRoles[] = {'S', 'L', 'M', 'U', 'C', 'S'};
        Stats_tDBForm p = MakePlayer(iID, iTeam, 1);
        p.cGEN_THROWS = 'R';
        p.cPITCH_ROLE = aRoles[i];
        p.s8PITCH_STAMINA = 60;
        p.s8GEN_HEALTH_RATING = 100;
        p.s8STARTING_PITCHING_ORDER = int8_t(i == 0 ? 1 : (i == 5 ? 2 : 0));
        return p;
    }

    static std::vector<uint8_t> FileOf(const std::vector<Stats_tDBForm>& aPlayers)
    {
        MkLeague_tLeague league;
        league.aPlayers = aPlayers;
        return MkLeague_PlayerFile(league);
    }

    // Loads records as "FullLeagueStats.bin"; the first load of a test adopts a new region.
    bool Load(const std::vector<uint8_t>& file)
    {
        if (m_region.empty())
        {
            m_region.resize(file.size() + STATS_CAREER_POOL_SIZE);
        }
        return Stats_LoadFromMemory(file.data(), static_cast<uint32_t>(file.size()),
                                    m_region.data(), static_cast<uint32_t>(m_region.size()));
    }

    bool Load(const std::vector<Stats_tDBForm>& aPlayers)
    {
        return Load(FileOf(aPlayers));
    }

    // The generated sample league with its team records in place.
    void LoadSampleLeague()
    {
        m_league = MkLeague_Generate(MKLEAGUE_DEFAULT_SEED);
        m_teamImage = MkLeague_TeamFile(m_league);
        Stats_pTeamDB =
            reinterpret_cast<Stats_tTeamDBForm*>(m_teamImage.data() + STATS_DB_HEADER_SIZE);
        ASSERT_TRUE(Load(MkLeague_PlayerFile(m_league)));
    }

    // Records of the current view in view order.
    static std::vector<Stats_tDBForm*> ViewOrder()
    {
        std::vector<Stats_tDBForm*> out;
        for (Stats_tDBForm** pp =
                 Stats_FindNextPlayer(nullptr, SearchCriteria_AllSearchCriteria, 0);
             pp; pp = Stats_FindNextPlayer(pp, SearchCriteria_AllSearchCriteria, 0))
        {
            out.push_back(*pp);
        }
        return out;
    }

    static std::vector<int> ViewIDs()
    {
        std::vector<int> out;
        for (Stats_tDBForm* p : ViewOrder())
        {
            out.push_back(p->s16GENERAL_ID);
        }
        return out;
    }

    MkLeague_tLeague m_league;
    std::vector<uint8_t> m_teamImage;
    std::vector<uint8_t> m_region;
};
