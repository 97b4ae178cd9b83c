/*
 * Gives the derived tests an empty team database and season services at their start-up state, and
 * puts both back afterwards. A test takes raw records from MakeTeams, edits them and hands them to
 * LoadTeams, which packs them into a file image and loads that into a region. Image and region are
 * fixture members, so the buffers given to the loader stay allocated until after TearDown has
 * reset the database. Pitchers are made apart, because player records have a load of their own.
 */
#pragma once
// Fixture for the attribute, career, team and rating tests: a hand-made league of players and
// 30 clubs (15 'N', 15 'A'), with the season services back at their start-up state.

#include <cstring>
#include <vector>

#include "src/season/SeasonServices.h"
#include "src/shell/Lineup.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsTeamAccess.h"
#include "src/stats_screens/StDisp.h"
#include "tests/stats/StatsFixture.h"

class RatingsTest : public StatsTest
{
public:
    void SetUp() override
    {
        StatsTest::SetUp();
        Stats_TeamDB_Reset();
        Season_ResetServices();
        Preg_ShellGameSettings.iGameLength = 9;
        StDisp_SetCurrentCareerIndex(-1, 0);
    }

    void TearDown() override
    {
        Stats_TeamDB_Reset();
        Season_ResetServices();
        StatsTest::TearDown();
    }

    // Club i: name "Team XX" (XX = i), division 'N' + W/C/E for 0..14, 'A' for 15..29.
    static std::vector<Stats_tTeamDBForm> MakeTeams(int nCnt = 30)
    {
        std::vector<Stats_tTeamDBForm> a(nCnt);
        for (int i = 0; i < nCnt; ++i)
        {
            Stats_tTeamDBForm& t = a[i];
            std::memset(&t, 0, sizeof(t));
            t.s8INDEX = static_cast<int8_t>(i);
            // Two digits with a leading zero make name order the same as index order, which the
            // tie-break tests rely on.
            const char aszName[] = {'T',
                                    'e',
                                    'a',
                                    'm',
                                    ' ',
                                    static_cast<char>('0' + i / 10 % 10),
                                    static_cast<char>('0' + i % 10),
                                    0};
            std::memcpy(t.aNAME, aszName, sizeof(aszName));
            t.aDIVISION[0] = i < 15 ? 'N' : 'A';
            // Five clubs in a row share the second letter: club 22 has 22 % 15 = 7 and 7 / 5 = 1,
            // so it is 'A' and 'C'.
            t.aDIVISION[1] = "WCE"[(i % 15) / 5];
            std::memcpy(t.aPRINT_ABBREVIATION, "T", 1);
            t.aPRINT_ABBREVIATION[1] = static_cast<uint8_t>('A' + i % 26);
        }
        return a;
    }

    bool LoadTeams(const std::vector<Stats_tTeamDBForm>& aTeams)
    {
        MkLeague_tLeague league;
        league.aTeams = aTeams;
        m_teamFile = MkLeague_TeamFile(league);
        // Sized at the first load only, so a later load in the same test gets the same region; 64
        // records of 292 bytes are spare for a longer file.
        if (m_teamRegion.empty())
            m_teamRegion.resize(m_teamFile.size() + 64 * 292);
        return Stats_TeamDB_LoadFromMemory(
            m_teamFile.data(), static_cast<uint32_t>(m_teamFile.size()), m_teamRegion.data(),
            static_cast<uint32_t>(m_teamRegion.size()));
    }

    // A pitcher of a role with an overall (lifeline) rating.
    static Stats_tDBForm MakePitcher(int iID, int iTeam, char cRole, int iRating)
    {
        Stats_tDBForm p = MakePlayer(iID, iTeam, 1);
        p.cPITCH_ROLE = static_cast<uint8_t>(cRole);
        p.s8GEN_RATING = static_cast<int8_t>(iRating);
        return p;
    }

    static Stats_tDBForm* Player(int iID)
    {
        return Stats_GetPlayerByID(iID);
    }

    std::vector<uint8_t> m_teamFile;
    std::vector<uint8_t> m_teamRegion;
};
