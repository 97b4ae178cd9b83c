#pragma once
// A two-club fixture league for the statistics pages: club 0 with six position players, three
// pitchers and two minor leaguers, club 1 with four position players and two pitchers, names in
// alphabetical order of their IDs and home runs that order them differently; the sample
// league's team records.

#include <cstdio>
#include <vector>

#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"
#include "tests/stats/StatsFixture.h"

class StDispTest : public StatsTest
{
public:
    void SetUp() override
    {
        StatsTest::SetUp();
        m_teamLeague = MkLeague_Generate(MKLEAGUE_DEFAULT_SEED);
        m_teamImage = MkLeague_TeamFile(m_teamLeague);
        Stats_pTeamDB =
            reinterpret_cast<Stats_tTeamDBForm*>(m_teamImage.data() + STATS_DB_HEADER_SIZE);
        std::vector<Stats_tDBForm> players;
        auto add = [&](int iID, int iTeam, int iPos, int iHR, int iMajor)
        {
            char aName[16];
            std::snprintf(aName, sizeof(aName), "P%02d", iID);
            Stats_tDBForm p = MakePlayer(iID, iTeam, iPos, aName);
            p.s8STAT_HR = int8_t(iHR);
            p.s8GEN_LEAGUE_DESIGNATION = int8_t(iMajor);
            players.push_back(p);
        };
        // Club 0: IDs 1..6 hitters, 7..9 pitchers, 10..11 minor leaguers.
        const int aHR0[] = {5, 30, 12, 0, 22, 8};
        for (int i = 0; i < 6; ++i)
            add(1 + i, 0, 2 + i, aHR0[i], 1);
        for (int i = 0; i < 3; ++i)
            add(7 + i, 0, 1, i, 1);
        add(10, 0, 4, 3, 0);
        add(11, 0, 1, 1, 0);
        // Club 1: IDs 20..23 hitters, 24..25 pitchers.
        const int aHR1[] = {9, 2, 17, 11};
        for (int i = 0; i < 4; ++i)
            add(20 + i, 1, 3 + i, aHR1[i], 1);
        add(24, 1, 1, 0, 1);
        add(25, 1, 1, 1, 1);
        ASSERT_TRUE(Load(players));
        Stats_SortDBByKeyReverse(Stats_kPlayer_ID_Key);  // IDs ascending
        StDisp_ExitTradeScreen();
        StDisp_SetScreen(0, dmvsym_Null, 0);
    }

    // IDs of rows 0.. of a slot until the first empty row (at most n).
    static std::vector<int> RowIDs(int nStatsPage, int n = 40)
    {
        std::vector<int> ids;
        for (int r = 0; r < n; ++r)
        {
            const Stats_tDBForm* p = StDisp_GetDisplayRecord(nStatsPage, r);
            if (p == nullptr)
                break;
            ids.push_back(p->s16GENERAL_ID);
        }
        return ids;
    }

    static _tStatsPageInfo& Page(int nStatsPage)
    {
        return _aStatsDisplayInfoTab[nStatsPage];
    }

private:
    MkLeague_tLeague m_teamLeague;
    std::vector<uint8_t> m_teamImage;
};
