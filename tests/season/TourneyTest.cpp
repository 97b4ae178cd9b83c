// Tournament ladders: building and seeding, the set-up of a series game, recording results up
// the tree, the trophy screens, the series statistics and the checks of a reloaded record.

#include <cstring>
#include <vector>

#include "src/core/main/Rand.h"
#include "src/season/Tourney.h"
#include "src/shell/Lineup.h"
#include "src/shell/ShellGame.h"
#include "src/stats/GStats.h"
#include "tests/season/SeasonFixture.h"

namespace
{
class TourneyTest : public SeasonTest
{
public:
    void SetUp() override
    {
        SeasonTest::SetUp();
        GStats_ClearGame();
    }

    void TearDown() override
    {
        Tourney_Close();
        Rand_SetScript(nullptr, 0);
        Preg_ShellGameSettings.nGameType = Preg_Null_GameType;
        SeasonTest::TearDown();
    }

    // A ladder of the rules screen's clubs (seeds 4, 1, 3, 2, 4, 1, 3, 2) in the format row.
    Tourney_tTourney* Ladder(int iTeamCnt, int iRow)
    {
        Tourney_tDesc d = _tournyDescriptionSeed;
        d.iTeamCnt = iTeamCnt;
        d.iRoundInfo = iRow;
        _New_Tournament(&m_ladder, &d);
        _SeedTournament();
        return &m_ladder;
    }

    // The box score of a finished game: runs by side and the visiting club.
    static void BoxScore(int iVisitClub, int iHomeClub, int iVisitRuns, int iHomeRuns)
    {
        GStats_ClearGame();
        GStats_GetTeamStatsPtr(GEvt_VisitTeam)->pTStats = iVisitClub;
        GStats_GetTeamStatsPtr(GEvt_HomeTeam)->pTStats = iHomeClub;
        GStats_GetTeamStatsPtr(GEvt_VisitTeam)->aInnings[0].nRuns = uint8_t(iVisitRuns);
        GStats_GetTeamStatsPtr(GEvt_HomeTeam)->aInnings[0].nRuns = uint8_t(iHomeRuns);
        Lineup_SetTeams(iVisitClub, iHomeClub);
    }

    Tourney_tTourney m_ladder{};
};

// Rounds from the format row: series lengths first round to final, the tree's children, and the
// wins a series needs.
TEST_F(TourneyTest, LaddersAreBuiltFromTheFormatRow)
{
    struct Case
    {
        int iTeamCnt, iRow;
        std::vector<int> lengths;  // series 0.. iTeamCnt - 2
        std::vector<int> rounds;
    };
    const Case aCases[] = {
        {2, 0, {1}, {0}},
        {2, 3, {7}, {0}},
        {4, 1, {3, 1, 1}, {0, 1, 1}},
        {8, 9, {7, 7, 7, 5, 5, 5, 5}, {0, 1, 1, 2, 2, 2, 2}},
        {8, 2, {5, 3, 3, 1, 1, 1, 1}, {0, 1, 1, 2, 2, 2, 2}},
    };
    for (const Case& c : aCases)
    {
        Tourney_tTourney* t = Ladder(c.iTeamCnt, c.iRow);
        SCOPED_TRACE(c.iTeamCnt * 100 + c.iRow);
        EXPECT_EQ(t->iCurrentBracket, -1);
        for (int i = 0; i < c.iTeamCnt - 1; ++i)
        {
            const Tourney_tBracket& b = t->aBrackets[i];
            EXPECT_EQ(b.iGamesToPlay, c.lengths[size_t(i)]) << i;
            EXPECT_EQ(b.iRoundInx, c.rounds[size_t(i)]) << i;
            const bool bFirstRound = 2 * i + 1 >= c.iTeamCnt - 1;
            EXPECT_EQ(b.aiChildren[0], bFirstRound ? -1 : 2 * i + 1) << i;
            EXPECT_EQ(b.aiChildren[1], bFirstRound ? -1 : 2 * i + 2) << i;
            EXPECT_EQ(b.iWinner, -1);
        }
    }
    // A 4-club 1-3 ladder: a semi-final is won with one win, the final with two.
    Tourney_tTourney* t = Ladder(4, 1);
    t->aBrackets[1].aiScores0[0] = 3;
    t->aBrackets[1].iGamesPlayed = 1;
    t->aBrackets[0].aiScores1[0] = 2;
    EXPECT_EQ(_PruneBracket(t, &t->aBrackets[0]), -1);
    EXPECT_EQ(t->aBrackets[1].iWinner, 0);
    EXPECT_EQ(t->aBrackets[0].aiTeamInx[0], t->aBrackets[1].aiTeamInx[0]);
}

// Each first-round pair puts its larger seed on side 0; on equal seeds the second entry.
TEST_F(TourneyTest, SeedingPutsTheLargerSeedOnSideZero)
{
    Tourney_tTourney* t = Ladder(8, 9);
    // Seeds 4 1 | 3 2 | 4 1 | 3 2: entries 0, 2, 4, 6 on side 0.
    for (int i = 3; i < 7; ++i)
    {
        EXPECT_EQ(t->aBrackets[i].aiTeamInx[0], 2 * (i - 3)) << i;
        EXPECT_EQ(t->aBrackets[i].aiTeamInx[1], 2 * (i - 3) + 1) << i;
    }
    Tourney_tDesc d = _tournyDescriptionSeed;
    d.iTeamCnt = 2;
    d.iRoundInfo = 0;
    d.aTeamList[0].iSeed = d.aTeamList[1].iSeed = 2;
    _New_Tournament(&m_ladder, &d);
    _SeedTournament();
    EXPECT_EQ(m_ladder.aBrackets[0].aiTeamInx[0], 1);
    EXPECT_EQ(m_ladder.aBrackets[0].aiTeamInx[1], 0);
    EXPECT_EQ(Tourney_GetTeamCnt(), 2);
    EXPECT_EQ(Tourney_TeamParticipated(4), 1);
    EXPECT_EQ(Tourney_TeamParticipated(10), 0);  // entry 2 of a 2-club ladder
}

// In a 5-game first-round series the favoured club (the smaller seed value) hosts games 1, 2 and
// 5; the last possible game is the deciding kind.
TEST_F(TourneyTest, TheFavouredClubHostsByTheHomeTable)
{
    Tourney_tTourney* t = Ladder(8, 8);  // 5-5-7
    Tourney_tBracket* b = &t->aBrackets[3];
    // Entry 0 (club 4, seed 4) against entry 1 (club 11, seed 1): club 11 is favoured.
    const struct
    {
        int iPlayed;
        int iHome;
        int iKind;
    } aCases[] = {{0, 11, GAME_GAMEKIND_DIVISION},
                  {1, 11, GAME_GAMEKIND_DIVISION},
                  {2, 4, GAME_GAMEKIND_DIVISION},
                  {3, 4, GAME_GAMEKIND_DIVISION},
                  {4, 11, GAME_GAMEKIND_DIVISION_DECIDE}};
    for (const auto& c : aCases)
    {
        b->iGamesPlayed = c.iPlayed;
        const int iDraw = 3;
        Rand_SetScript(&iDraw, 1);
        EXPECT_EQ(_TStartAGame(b), 1);  // entry 0 is a user's club
        const Preg_tShellGameSettings& s = Preg_ShellGameSettings;
        EXPECT_EQ(s.nHomeTeamInx, c.iHome) << c.iPlayed;
        EXPECT_EQ(s.nAwayTeamInx, c.iHome == 11 ? 4 : 11) << c.iPlayed;
        EXPECT_EQ(s.iGameKind, c.iKind) << c.iPlayed;
        EXPECT_EQ(s.iGameConditions, 1);
        EXPECT_EQ(Rand_ScriptLeft(), 0);
    }
}

// Users and controller ports: none, one or two users.
TEST_F(TourneyTest, PortsAndUsersByTheHumanClubs)
{
    Tourney_tTourney* t = Ladder(2, 0);
    struct Case
    {
        int iUser0, iUser1;  // entries 0 (club 4) and 1 (club 11)
        int iResult, iAwayPort, iHomePort;
    };
    const Case aCases[] = {
        {-1, -1, 0, 4, 5},
        {2, -1, 1, 4, 5},
        {2, 3, 1, 5, 4},
    };
    for (const Case& c : aCases)
    {
        t->description.aTeamList[0].iUserInx = c.iUser0;
        t->description.aTeamList[1].iUserInx = c.iUser1;
        EXPECT_EQ(_TStartAGame(&t->aBrackets[0]), c.iResult) << c.iUser0 << " " << c.iUser1;
        const Preg_tShellGameSettings& s = Preg_ShellGameSettings;
        EXPECT_EQ(s.iAwayCntlrPort, c.iAwayPort);
        EXPECT_EQ(s.iHomeCntlrPort, c.iHomePort);
        const int iHomeUser = s.nHomeTeamInx == 4 ? c.iUser0 : c.iUser1;
        EXPECT_EQ(s.iHomeUser, iHomeUser);
        EXPECT_EQ(s.iGameKind, GAME_GAMEKIND_WORLD_SERIES_DECIDE);
    }
}

// The final: the league with the World Series advantage hosts the games marked 1.
TEST_F(TourneyTest, TheFinalIsHostedByTheLeagueWithTheAdvantage)
{
    ASSERT_NE(SeasonTest_Start(), nullptr);
    Tourney_tTourney* t = Ladder(2, 3);         // club 4 (National) against club 11 (National)
    t->description.aTeamList[1].iTeamInx = 20;  // an American League club
    const struct
    {
        int bNational;
        int iPlayed;
        int iHome;
    } aCases[] = {{1, 0, 4}, {1, 2, 20}, {0, 0, 20}, {0, 2, 4}, {0, 6, 20}};
    for (const auto& c : aCases)
    {
        _bNationalHomeWorldSeries = c.bNational;
        t->aBrackets[0].iGamesPlayed = c.iPlayed;
        _TStartAGame(&t->aBrackets[0]);
        EXPECT_EQ(Preg_ShellGameSettings.nHomeTeamInx, c.iHome)
            << c.bNational << " game " << c.iPlayed;
    }
}

// Results go into the current series by which side visited, decide it, and move the winner up;
// a trophy screen only when a user's club wins the series.
TEST_F(TourneyTest, ResultsDecideSeriesAndRaiseTrophiesForUsers)
{
    Tourney_tTourney* t = Ladder(4, 1);  // semi-finals of 1, final of 3
    // Semi-final 1: entry 0 (club 4, a user's) against entry 1 (club 11).
    t->iCurrentBracket = 1;
    // A quit game changes nothing.
    BoxScore(11, 4, 1, 5);
    EXPECT_EQ(Tourney_PostGame(0), dmvsym_Trny_Play_Menu);
    EXPECT_EQ(t->aBrackets[1].iGamesPlayed, 0);
    // Club 4 wins at home: side 0's score is the home score.
    EXPECT_EQ(Tourney_PostGame(1), dmvsym_Trophy_ScreenNLCS_Menu);
    EXPECT_EQ(t->aBrackets[1].aiScores0[0], 5);
    EXPECT_EQ(t->aBrackets[1].aiScores1[0], 1);
    EXPECT_EQ(t->aBrackets[1].iWinner, 0);
    EXPECT_EQ(t->aBrackets[0].aiTeamInx[0], 0);
    EXPECT_EQ(t->trnyTrophy.symNext, dmvsym_Trny_Play_Menu);
    // A decided series takes no more scores.
    EXPECT_EQ(Tourney_PostGame(1), dmvsym_Trny_Play_Menu);
    EXPECT_EQ(t->aBrackets[1].iGamesPlayed, 1);
    // Semi-final 2: a computer club's win goes back to the play menu.
    t->iCurrentBracket = 2;
    BoxScore(10, 0, 2, 7);
    EXPECT_EQ(Tourney_PostGame(1), dmvsym_Trny_Play_Menu);
    EXPECT_EQ(t->aBrackets[2].iWinner, 1);
    EXPECT_EQ(t->aBrackets[0].aiTeamInx[1], t->aBrackets[2].aiTeamInx[1]);
    // The final: two wins needed.
    t->iCurrentBracket = 0;
    BoxScore(4, 0, 3, 2);
    EXPECT_EQ(Tourney_PostGame(1), dmvsym_Trny_Play_Menu);
    EXPECT_EQ(t->aBrackets[0].iWinner, -1);
    EXPECT_EQ(Tourney_CountWins(&t->aBrackets[0], 0), 1);
    BoxScore(0, 4, 6, 4);
    Tourney_PostGame(1);
    EXPECT_EQ(Tourney_CountWins(&t->aBrackets[0], 1), 1);
    BoxScore(4, 0, 9, 0);
    EXPECT_EQ(Tourney_PostGame(1), dmvsym_Trophy_ScreenWS_Menu);
    EXPECT_EQ(t->aBrackets[0].iWinner, 0);
    EXPECT_EQ(Tourney_GetNumWins(4), 2);
    EXPECT_EQ(Tourney_GetNumWins(0), 1);
}

// The series statistics: one line per player, the team totals, and a fresh record at the first
// game of every series.
TEST_F(TourneyTest, SeriesStatisticsGatherGameByGame)
{
    Stats_tDBForm a = MakePlayer(7, 4, 6, "Ann Able");
    std::strncpy(a.aGEN_INITIAL_, "A. Able", sizeof(a.aGEN_INITIAL_));
    ASSERT_TRUE(Load(std::vector<Stats_tDBForm>{a, MakePlayer(8, 4, 1)}));
    Tourney_tTourney* t = Ladder(2, 1);
    GStats_tTeamStatGatherInfo box = {};
    box.nPlayersPlayedInGame = 2;
    box.aLineUp[0].pStats = 0;
    box.aLineUp[0].nSTAT_AB = 4;
    box.aLineUp[0].nSTAT_H = 2;
    box.aLineUp[0].nSTAT_HR = 1;
    box.aLineUp[1].pStats = 1;
    box.aLineUp[1].nPSTAT_IP = 5;
    box.aLineUp[1].nPSTAT_IP_FRAC = 2;
    for (int iGame = 0; iGame < 2; ++iGame)
        _Stats_Update(0, &box);
    const _tTrnyTmStats& tm = t->trnyTrophy.aTrnyTmStats[0];
    EXPECT_EQ(tm.aTrnyStats[0].nID, 7);
    EXPECT_STREQ(tm.aTrnyStats[0].aNAME, "A. Able");
    EXPECT_EQ(tm.aTrnyStats[0].nSTAT_AB, 8);
    EXPECT_EQ(tm.aTrnyStats[1].nPSTAT_IP_FRAC, 4);  // thirds are never carried
    EXPECT_EQ(tm.aTrnyStats[2].nID, 0);
    EXPECT_EQ(tm.nTSTAT_HR, 2);
    EXPECT_EQ(tm.nTSTAT_H, 4);
    // A 26th player of a series gets no line.
    std::vector<Stats_tDBForm> many;
    for (int i = 1; i <= 26; ++i)
        many.push_back(MakePlayer(i, 4, 6));
    _tTrnyStats aLines[TOURNEY_LINES] = {};
    for (int i = 0; i < 25; ++i)
        ASSERT_NE(_Stats_GetStats(aLines, &many[size_t(i)]), nullptr);
    EXPECT_EQ(_Stats_GetStats(aLines, &many[25]), nullptr);
    EXPECT_EQ(_Stats_GetStats(aLines, &many[3]), &aLines[3]);
    // Cleared: the sorted order is back to line order.
    _Stats_Clear(0);
    EXPECT_EQ(tm.aTrnyStats[0].nID, 0);
    EXPECT_EQ(tm.ppaTrnyStats[24], 24);
}

// A reloaded record is checked before use; a bad one leaves no tournament active.
TEST_F(TourneyTest, AReloadedLadderIsChecked)
{
    Ladder(8, 9);
    m_ladder.aBrackets[3].aiScores0[0] = 4;
    m_ladder.aBrackets[3].iGamesPlayed = 1;
    m_ladder.iCurrentBracket = 3;
    const Tourney_tTourney saved = m_ladder;
    struct Case
    {
        const char* pszWhat;
        void (*pfBreak)(Tourney_tTourney&);
    };
    const Case aCases[] = {
        {"sound", [](Tourney_tTourney&) {}},
        {"team count 3", [](Tourney_tTourney& t) { t.description.iTeamCnt = 3; }},
        {"format row 11", [](Tourney_tTourney& t) { t.description.iRoundInfo = 11; }},
        {"a child above its parent", [](Tourney_tTourney& t) { t.aBrackets[1].aiChildren[0] = 0; }},
        {"a child pointing at itself",
         [](Tourney_tTourney& t) { t.aBrackets[2].aiChildren[1] = 2; }},
        {"a child past the ladder", [](Tourney_tTourney& t) { t.aBrackets[2].aiChildren[1] = 7; }},
        {"a side past the team list", [](Tourney_tTourney& t) { t.aBrackets[3].aiTeamInx[1] = 8; }},
        {"a winner of 2", [](Tourney_tTourney& t) { t.aBrackets[3].iWinner = 2; }},
        {"8 games played", [](Tourney_tTourney& t) { t.aBrackets[3].iGamesPlayed = 8; }},
        {"a series of 4", [](Tourney_tTourney& t) { t.aBrackets[4].iGamesToPlay = 4; }},
        {"current series 7", [](Tourney_tTourney& t) { t.iCurrentBracket = 7; }},
        {"a club of 30", [](Tourney_tTourney& t) { t.description.aTeamList[6].iTeamInx = 30; }},
        {"a statistics line of 25",
         [](Tourney_tTourney& t) { t.trnyTrophy.aTrnyTmStats[2].ppaTrnyStats[0] = 25; }},
        {"an MVP of 200", [](Tourney_tTourney& t) { t.trnyTrophy.pMVP = 200; }},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        Tourney_tTourney loaded = saved;
        c.pfBreak(loaded);
        const bool bSound = c.pfBreak == aCases[0].pfBreak;
        EXPECT_EQ(Tourney_Reload(&loaded), bSound);
        EXPECT_EQ(Tourney_GetCurrentTourney(), bSound ? &loaded : nullptr);
        if (bSound)
        {
            EXPECT_EQ(std::memcmp(&loaded, &saved, sizeof(saved)), 0);
            EXPECT_EQ(Tourney_GetBracket(), &loaded.aBrackets[3]);
            EXPECT_EQ(Tourney_GetRoundInfo(&loaded.description)->aRoundLength[2], 7);
        }
    }
    EXPECT_EQ(Tourney_GetBracket(), nullptr);
}

TEST_F(TourneyTest, TheNextFreeClubWrapsAround)
{
    const Tourney_tTeamUserPair* pList = _tournyDescriptionSeed.aTeamList;  // 4 11 10 0 16 27 24 17
    const struct
    {
        int iCur, iDelta, iExpected;
    } aCases[] = {{3, 1, 5}, {9, 1, 12}, {28, 1, 29}, {29, 1, 1}, {1, -1, 29}, {12, -1, 9}};
    for (const auto& c : aCases)
        EXPECT_EQ(Tourney_NextTeamInx(c.iCur, pList, 8, c.iDelta), c.iExpected)
            << c.iCur << " " << c.iDelta;
    EXPECT_EQ(Tourney_NextTeamInx(3, pList, 1, 1), 5);  // only club 4 is taken
}

// Between tournament games the rotation turns, and goes back to the ace once he is fully rested
// from the third slot on.
TEST_F(TourneyTest, TheRotationReturnsToARestedAce)
{
    Stats_tDBForm ace = MakePlayer(1, 4, 1);
    ace.s8STARTING_PITCHING_ORDER = 1;
    ASSERT_TRUE(Load(std::vector<Stats_tDBForm>{ace}));
    Lineup_SetTeams(4, 9);
    struct Case
    {
        int iPos, iSize, iAceHealth;
        int iNext;
    };
    const Case aCases[] = {{2, 5, 100, 3}, {3, 5, 100, 1}, {3, 5, 40, 4}, {5, 5, 40, 1}};
    for (const Case& c : aCases)
    {
        Stats_pTeamDB[4].s8PITCHING_ROTATION_POS = int8_t(c.iPos);
        Stats_pTeamDB[4].s8PITCHING_ROTATION_SIZE = int8_t(c.iSize);
        Player(1)->s8GEN_HEALTH_RATING = int8_t(c.iAceHealth);
        _PostGameRosterAdjustments(GEvt_VisitTeam);
        EXPECT_EQ(Stats_pTeamDB[4].s8PITCHING_ROTATION_POS, c.iNext)
            << c.iPos << " " << c.iAceHealth;
    }
}

}  // namespace
