// The computer general manager over small hand-made clubs with scripted draws: the owner's anger
// and the action a draw provokes, the call-up's and the signing's refusals, firing the manager,
// the mid-season re-sign list and the attempts after it, and a user's club's prompts and news.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "src/core/main/Rand.h"
#include "src/movie/Dialog.h"
#include "src/season/ManagerAI.h"
#include "src/season/Transactions.h"
#include "src/season/TransactionsInternal.h"
#include "src/stats/StatsTeamDB.h"
#include "tests/season/CoachFixture.h"

namespace
{
constexpr int kClub = 3;

struct Tried
{
    int iTeam, iAction, iAnger, iResult;
};
std::vector<Tried> g_tried;

void _Watch(int iTeam, int iAction, int iAnger, int iResult)
{
    if (iResult >= 0)
        g_tried.push_back({iTeam, iAction, iAnger, iResult});
}

class ManagerAITest : public CoachTest
{
public:
    void SetUp() override
    {
        CoachTest::SetUp();
        g_tried.clear();
        ManagerAI_SetActionWatch(_Watch);
        _pUnhappy = nullptr;
    }

    void TearDown() override
    {
        ManagerAI_SetActionWatch(nullptr);
        Rand_SetScript(nullptr, 0);
        if (dialog_IsDialogOpen())
            dialog_RudelyKill(0);
        FranchiseTest_End();
        CoachTest::TearDown();
    }

    // A player of a club (or -1 a free agent) at level 1 major or 0 minor; ids count from 1000.
    // Potential equals rating; contracts run 2 years at no salary.
    Stats_tDBForm& Add(int iTeam, int iPos, int iLevel, char cRole = 'R', int iRating = 60)
    {
        Stats_tDBForm p = MakePlayer(1000 + int(m_players.size()), iTeam, iPos);
        p.s8GEN_LEAGUE_DESIGNATION = int8_t(iLevel);
        p.cPITCH_ROLE = iPos == 1 ? uint8_t(cRole) : 0;
        p.s8GEN_RATING = p.s8GEN_POTENTIAL_RATING = int8_t(iRating);
        p.s8GEN_AGE = 25;
        p.s8GEN_CONTRACT_LENGTH = 2;
        p.s8PITCH_STAMINA = 60;
        p.s8GEN_HEALTH_RATING = 100;
        std::snprintf(p.aGEN_NAME, sizeof(p.aGEN_NAME), "Player %zu", m_players.size());
        m_players.push_back(p);
        return m_players.back();
    }

    // A valid major roster: 12 pitchers (6 starters) and 13 position players, all rated 60.
    void Club(int iTeam)
    {
        for (int i = 0; i < 12; ++i)
            Add(iTeam, 1, 1, i < 6 ? 'S' : 'R');
        for (int i = 0; i < 13; ++i)
            Add(iTeam, 2 + i % 8, 1);
    }

    void LoadPlayers()
    {
        Stats_Reset();
        m_region.clear();
        ASSERT_TRUE(Load(m_players));
    }

    static Stats_tDBForm* Id(size_t i)
    {
        return Stats_GetPlayerByID(1000 + int(i));
    }

    static Stats_tTeamDBForm* Team(int iTeam = kClub)
    {
        return Stats_TeamDB_GetTeam(iTeam);
    }

    static void Record(int iWins, int iLosses, int iTeam = kClub)
    {
        Team(iTeam)->s16STAT_W = int16_t(iWins);
        Team(iTeam)->s16STAT_L = int16_t(iLosses);
        Team(iTeam)->s16STAT_G = int16_t(iWins + iLosses);
    }

    // A franchise of a club other than kClub, finances on, with coaching as asked.
    Franchise_tFranchise* Franchise(bool bCoaching, int iGameCnt = 162)
    {
        Franchise_tFranchise* f = FranchiseTest_Start(SEASON_FIRST_YEAR, 0, iGameCnt);
        if (f != nullptr)
            f->choices.bCoachesOn = bCoaching ? 1 : 0;
        Team()->s16GEN_EXPECTED_INCOME = 400;
        return f;
    }

    // The club is the season's one human club.
    static void MakeHuman(int iTeam)
    {
        Season_tSeason* s = Season_GetCurrentSeason();
        s->choices.iPlayerCnt = 1;
        s->aTeamList[0].iTeamInx = int8_t(iTeam);
    }

    static std::vector<int> NewsKinds()
    {
        std::vector<int> v;
        for (const Season_tNews& n : SeasonTest_News())
            v.push_back(n.iType);
        return v;
    }

    void Script(std::vector<int> aDraws)
    {
        m_script = std::move(aDraws);
        Rand_SetScript(m_script.data(), int(m_script.size()));
    }

    std::vector<Stats_tDBForm> m_players;
    std::vector<int> m_script;
};

// ---- the owner's anger ----

// Only a loss by 2 or more, within 10 to 90 % of the season, angers the owner; a winner (above
// .550) draws for its trades instead and stays calm.
TEST_F(ManagerAITest, AngerGrowsOnlyAfterHeavyLossesWithinTheWindow)
{
    const struct
    {
        const char* pszName;
        int iWins, iLosses, iOutcome;
        int iAnger;      // afterwards, from 20
        int nDrawsUsed;  // of the script {0, 50}
    } aCases[] = {
        {"a win", 20, 30, 3, 20, 0},
        {"a tie game's score", 20, 30, 0, 20, 0},
        {"a one-run loss", 20, 30, -1, 20, 0},
        {"a two-run loss", 20, 30, -2, 22, 0},
        {"a blow-out", 20, 30, -9, 29, 0},
        {"before a tenth of the season", 6, 9, -5, 20, 0},
        {"just past a tenth", 6, 11, -5, 25, 0},
        {"past nine tenths", 70, 80, -5, 20, 0},
        {"a winner: a weakest-positions trade at a draw below 3", 40, 10, -5, 20, 1},
        {"a winner: a second draw", 40, 10, -5, 20, 2},
    };
    Club(kClub);
    LoadPlayers();
    ASSERT_NE(SeasonTest_Start(), nullptr);
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        Record(c.iWins, c.iLosses);
        Team()->s8GEN_ANGER = 20;
        const bool bSecond = c.nDrawsUsed == 2;
        Script({bSecond ? 50 : 0, 50});
        ManagerAI_MakeDecisions(kClub, c.iOutcome);
        EXPECT_EQ(Team()->s8GEN_ANGER, c.iAnger);
        EXPECT_EQ(Rand_ScriptLeft(), 2 - c.nDrawsUsed);
    }
    EXPECT_TRUE(g_tried.empty());
    EXPECT_TRUE(NewsKinds().empty());
}

// With anger 50 after a loss the draw picks the first action whose chance it beats: 99 fires
// (coaching on), 80 trades, 60 calls up, 41 signs, 40 nothing. The owner's news names the
// action; one carried out takes its share of the anger away.
TEST_F(ManagerAITest, TheDrawPicksTheOwnersAction)
{
    const struct
    {
        int iDraw;
        int iAction;  // -1 none
        int iAnger;   // afterwards
    } aCases[] = {
        {99, ManagerAI_kAction_FireCoach, 50 - 80},
        {98, ManagerAI_kAction_Trade, 50},  // computer trading is off: nothing traded
        {80, ManagerAI_kAction_Trade, 50},
        {60, ManagerAI_kAction_CallUp, 50 - 35},
        {41, ManagerAI_kAction_SignFreeAgent, 50},  // the free agent is no better
        {40, -1, 50},
        {0, -1, 50},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.iDraw);
        m_players.clear();
        Club(kClub);
        // The worst hitter, a minor leaguer to replace him and one to replace a pitcher.
        m_players[12].s8GEN_RATING = m_players[12].s8GEN_POTENTIAL_RATING = 30;
        Add(kClub, m_players[12].s8GEN_POSITION, 0, 0, 70);
        Add(kClub, 1, 0, 'R', 70);
        Add(-1, 2, 1, 0, 20);  // the only free agent
        LoadPlayers();
        ASSERT_TRUE(LoadCoaches({MakeCoach("Old Manager", 'H', kClub, 40, 40),
                                 MakeCoach("New Manager", 'H', -1, 60, 60)}));
        ASSERT_NE(Franchise(true), nullptr);
        Record(20, 30);
        Team()->s8GEN_ANGER = 48;
        g_tried.clear();
        // Draws after the first: the worst player's kind (0: a position player) and the rest.
        Script({c.iDraw, 0, 0, 0, 0});
        ManagerAI_MakeDecisions(kClub, -2);
        EXPECT_EQ(Team()->s8GEN_ANGER, c.iAnger);
        const std::vector<Season_tNews> news = SeasonTest_News();
        if (c.iAction < 0)
        {
            EXPECT_TRUE(g_tried.empty());
            EXPECT_TRUE(news.empty());
            continue;
        }
        ASSERT_EQ(g_tried.size(), 1u);
        EXPECT_EQ(g_tried[0].iAction, c.iAction);
        EXPECT_EQ(g_tried[0].iAnger, 50);
        ASSERT_FALSE(news.empty());
        EXPECT_EQ(news[0].iType, Season_kNews_AIchange);
        EXPECT_EQ(news[0].iParam1, c.iAction);
        EXPECT_EQ(news[0].iTeamInx, kClub);
        EXPECT_EQ(news[0].iPlayerID, -1);
    }
}

TEST_F(ManagerAITest, AngerSaturatesInsteadOfWrapping)
{
    Club(kClub);
    LoadPlayers();
    ASSERT_NE(SeasonTest_Start(), nullptr);
    Record(20, 30);
    Team()->s8GEN_ANGER = 120;
    Script({0});
    ManagerAI_MakeDecisions(kClub, -20);
    EXPECT_EQ(Team()->s8GEN_ANGER, 127);
    Script({0});
    ManagerAI_MakeDecisions(kClub, -127);
    EXPECT_EQ(Team()->s8GEN_ANGER, 127);
}

// Firing needs coaching on; with it off the draw of 99 tries it, logs nothing and calms no one.
// Without a manager or a free one to hire nothing changes.
TEST_F(ManagerAITest, FiringTheManager)
{
    Club(kClub);
    LoadPlayers();
    ASSERT_TRUE(LoadCoaches({MakeCoach("Old Manager", 'H', kClub, 40, 40),
                             MakeCoach("Pricey Manager", 'H', -1, 99, 99),
                             MakeCoach("New Manager", 'H', -1, 60, 60)}));
    Coach_tDBForm* pOld = Coach_GetCoachByInx(0);
    Coach_tDBForm* pPricey = Coach_GetCoachByInx(1);
    Coach_tDBForm* pNew = Coach_GetCoachByInx(2);
    ASSERT_NE(Franchise(false), nullptr);
    // The budget with the old one's salary of 8 back has room for 12, not for 19.
    Team()->s16GEN_EXPECTED_INCOME = 15;
    EXPECT_EQ(_PerformAction(ManagerAI_kAction_FireCoach, kClub), 0);
    EXPECT_TRUE(NewsKinds().empty());
    EXPECT_EQ(pOld->s8GEN_TEAMINX, kClub);

    Franchise_GetCurrentFranchise()->choices.bCoachesOn = 1;
    ASSERT_EQ(Coach_IsCoachingOn(), 1);
    EXPECT_EQ(_FireCoach(kClub + 1), 0);  // a club without a manager
    EXPECT_EQ(_PerformAction(ManagerAI_kAction_FireCoach, kClub), 1);
    EXPECT_EQ(pOld->s8GEN_TEAMINX, -1);
    EXPECT_EQ(pNew->s8GEN_TEAMINX, kClub);
    EXPECT_EQ(pPricey->s8GEN_TEAMINX, -1);
    EXPECT_EQ(NewsKinds(), (std::vector<int>{Season_kNews_AIchange, Season_kNews_CoachFired,
                                             Season_kNews_CoachHired}));
    // No free manager left: nothing changes.
    pPricey->s8GEN_TEAMINX = 7;
    pOld->s8GEN_TEAMINX = 8;
    EXPECT_EQ(_FireCoach(kClub), 0);
    EXPECT_EQ(pNew->s8GEN_TEAMINX, kClub);
}

// ---- call-ups and signings ----

// The call-up exchanges the club's worst healthy major leaguer for its best minor leaguer there
// only when the scout rates the newcomer higher, a starter only for a starter, and a player who
// must be released only while the club has cash.
TEST_F(ManagerAITest, CallUpsAndTheirRefusals)
{
    const struct
    {
        const char* pszName;
        int iKindDraw;  // 1 a pitcher
        char cWorst, cMinor;
        int iMinorRating;
        bool bMustRelease;
        float fCash;
        int iResult;
        std::vector<int> aNews;
    } aCases[] = {
        {"a better minor leaguer",
         0,
         0,
         0,
         70,
         false,
         0,
         1,
         {Season_kNews_CalledUp, Season_kNews_SentDown}},
        {"not scouted higher", 0, 0, 0, 30, false, 0, 0, {}},
        {"a reliever for a starter", 1, 'S', 'R', 90, false, 0, 0, {}},
        {"a starter for a starter",
         1,
         'S',
         'S',
         90,
         false,
         0,
         1,
         {Season_kNews_CalledUp, Season_kNews_SentDown}},
        {"a starter for a reliever",
         1,
         'R',
         'S',
         90,
         false,
         0,
         1,
         {Season_kNews_CalledUp, Season_kNews_SentDown}},
        {"a release with negative cash", 0, 0, 0, 70, true, -1.0f, 0, {}},
        {"a release with cash",
         0,
         0,
         0,
         70,
         true,
         50.0f,
         1,
         {Season_kNews_Released, Season_kNews_CalledUp}},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_players.clear();
        Club(kClub);
        // The worst: a hitter (index 12) or a pitcher (index 0 a starter, 11 a reliever).
        const size_t iWorst = c.iKindDraw == 0 ? 12 : (c.cWorst == 'S' ? 0 : 11);
        Stats_tDBForm& w = m_players[iWorst];
        w.s8GEN_RATING = w.s8GEN_POTENTIAL_RATING = 30;
        if (c.bMustRelease)
        {
            w.s8GEN_AGE = 31;
            w.s16GEN_SALARY = 10;
            w.s8GEN_CONTRACT_LENGTH = 3;
        }
        const int iPos = w.s8GEN_POSITION;
        Add(kClub, iPos, 0, c.cMinor != 0 ? c.cMinor : 'R', c.iMinorRating);
        const size_t iMinor = m_players.size() - 1;
        LoadPlayers();
        ASSERT_NE(Franchise(false), nullptr);
        Record(20, 30);
        Team()->fGEN_CASH_ON_HAND = c.fCash;
        Script({c.iKindDraw});
        EXPECT_EQ(_CallupMinor(kClub), c.iResult);
        std::vector<int> aNews = NewsKinds();
        EXPECT_EQ(aNews, c.aNews);
        const Stats_tDBForm* pW = Id(iWorst);
        const Stats_tDBForm* pM = Id(iMinor);
        if (c.iResult == 0)
        {
            EXPECT_EQ(pW->s8GEN_LEAGUE_DESIGNATION, 1);
            EXPECT_EQ(pM->s8GEN_LEAGUE_DESIGNATION, 0);
            continue;
        }
        EXPECT_TRUE(_IsActiveMajor(pM));
        EXPECT_EQ(pW->s8GEN_TEAMINX, c.bMustRelease ? -1 : kClub);
        if (!c.bMustRelease)
        {
            EXPECT_EQ(pW->s8GEN_LEAGUE_DESIGNATION, 0);
        }
        EXPECT_EQ(Transactions_IsValidRoster(kClub), 1);
    }
}

// Nobody to replace or nobody to call up, and a club without players: nothing changes, no news.
TEST_F(ManagerAITest, ActionsFindingNobodyChangeNothing)
{
    Club(kClub);
    Add(-1, 2, 1, 0, 20);  // a free agent worse than anyone
    LoadPlayers();
    ASSERT_NE(SeasonTest_Start(), nullptr);
    for (int iDraw : {0, 1})
    {
        Script({iDraw});
        EXPECT_EQ(_CallupMinor(kClub), 0);  // no minor leaguers
        Script({iDraw});
        EXPECT_EQ(_SignFreeAgent(kClub), 0);  // the free agent is no better
    }
    Script({0});
    EXPECT_EQ(_PerformAction(ManagerAI_kAction_CallUp, kClub + 1), 0);  // a club of nobody
    EXPECT_EQ(_PerformAction(ManagerAI_kAction_Cnt, kClub), 0);
    EXPECT_EQ(_PerformAction(-1, kClub), 0);
    EXPECT_EQ(_CallupMinor(30), 0);
    EXPECT_EQ(_SignFreeAgent(-1), 0);
    EXPECT_TRUE(NewsKinds().empty());
    EXPECT_EQ(_CountClub(kClub, [](const Stats_tDBForm* p) { return _IsActiveMajor(p); }), 25);
}

// A better free agent joins the majors and the roster is cut back to 25; one who must be
// released is let go only while the club's cash is not negative.
TEST_F(ManagerAITest, SigningAFreeAgentCutsBackTo25)
{
    for (const bool bRelease : {false, true})
        for (const float fCash : {10.0f, -1.0f})
        {
            SCOPED_TRACE(std::string(bRelease ? "must release" : "no release") + " cash " +
                         std::to_string(fCash));
            m_players.clear();
            Club(kClub);
            Stats_tDBForm& w = m_players[12];
            w.s8GEN_RATING = w.s8GEN_POTENTIAL_RATING = 30;
            if (bRelease)
            {
                w.s8GEN_AGE = 31;
                w.s16GEN_SALARY = 10;
                w.s8GEN_CONTRACT_LENGTH = 3;
            }
            for (int i = 0; i < 4; ++i)  // minor leaguers to keep the minors sound
                Add(kClub, i == 0 ? 1 : 2 + i, 0, 'R', 20);
            Add(-1, m_players[12].s8GEN_POSITION, 1, 0, 80);
            const size_t iFree = m_players.size() - 1;
            LoadPlayers();
            ASSERT_NE(SeasonTest_Start(), nullptr);
            Team()->fGEN_CASH_ON_HAND = fCash;
            Script({0});
            const int iExpected = bRelease && fCash < 0 ? 0 : 1;
            EXPECT_EQ(_SignFreeAgent(kClub), iExpected);
            EXPECT_EQ(Id(iFree)->s8GEN_TEAMINX, iExpected ? kClub : -1);
            EXPECT_EQ(Id(12)->s8GEN_TEAMINX, bRelease && iExpected ? -1 : kClub);
            EXPECT_EQ(_CountClub(kClub, [](const Stats_tDBForm* p) { return _IsActiveMajor(p); }),
                      25);
            if (iExpected)
            {
                EXPECT_TRUE(_IsActiveMajor(Id(iFree)));
            }
        }
}

// ---- re-signing ----

// A pitcher is measured against the best pitcher of the role below and the best minor-league
// pitcher (or that one twice when the role below is empty), a position player against the club's
// starter without him; whole numbers, cut toward zero, weighed by the club's loyalty in double
// precision.
TEST_F(ManagerAITest, ResignValues)
{
    Add(kClub, 1, 1, 'L', 50);  // 0: the long man
    Add(kClub, 1, 1, 'L', 54);  // 1: the best long man
    Add(kClub, 1, 0, 'R', 41);  // 2: the best minor pitcher
    Add(kClub, 1, 0, 'R', 35);  // 3
    Add(kClub, 1, 1, 'S', 80);  // 4
    Add(kClub, 1, 1, 'U', 70);  // 5: nobody of role 'M'
    Add(kClub, 1, 1, 'C', 70);  // 6: against the set-up man and the minor pitcher
    Add(kClub, 2, 1, 0, 80);    // 7: the only catcher
    LoadPlayers();
    ASSERT_NE(SeasonTest_Start(), nullptr);
    EXPECT_EQ(_FindBestPitcherAtRole(kClub, 'L'), Id(1));
    EXPECT_EQ(_FindBestPitcherAtRole(kClub, 'M'), nullptr);
    EXPECT_EQ(_FindBestPitcherAtRole(kClub + 1, 'L'), nullptr);
    const struct
    {
        size_t iPlayer;
        int iLoyalty;
        int iValue;
    } aCases[] = {
        // 80 against (54 + 41) / 2 = 47: 0.5 x 33 = 16 (cut), + 33.
        {4, 0, 49},    {4, 39, 53},  // 49 x 1.0975 = 53.78
        {4, -39, 44},                // 49 x 0.9025 = 44.22
        {4, 99, 61},                 // 49 x 1.2475 = 61.13
        {5, 0, 43},                  // against 41 twice: 0.5 x 29 = 14, + 29
        {6, 0, 22},                  // against (70 + 41) / 2 = 55: 0.5 x 15 = 7, + 15
        {7, 0, 120},                 // no other catcher: counted 0, 40 + 80
        {7, -100, 90},               // 120 x 0.75
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.iPlayer);
        Stats_tDBForm* p = Id(c.iPlayer);
        p->s8GEN_LOYALTY_TO_PLAYER = int8_t(c.iLoyalty);
        EXPECT_EQ(_CalculateResignValue(p, kClub), c.iValue);
        EXPECT_EQ(p->s8GEN_TEAMINX, kClub);
        p->s8GEN_LOYALTY_TO_PLAYER = 0;
    }
    // A starter who outranks nobody's average gives a value below zero, cut toward zero.
    Id(4)->s8GEN_RATING = Id(4)->s8GEN_POTENTIAL_RATING = 44;
    EXPECT_EQ(_CalculateResignValue(Id(4), kClub), -1 + -3);
    EXPECT_EQ(_CalculateResignValue(nullptr, kClub), 0);
    EXPECT_EQ(_CalculateResignValue(Id(4), -1), 0);
}

// The list asks each value's questions of the club once; it must rank exactly as the values do:
// position players whose leaving lets a 26th into the line-up, pitchers of every role, ties kept
// in the club's order.
TEST_F(ManagerAITest, TheReSignListRanksAsTheValuesDo)
{
    for (int i = 0; i < 27; ++i)  // more position players than a line-up looks at
        Add(kClub, 2 + i % 8, 1, 0, 40 + (i * 37) % 50).s8GEN_CONTRACT_LENGTH =
            int8_t(i % 3 == 0 ? 2 : 1);
    Add(kClub, 1, 1, 'L', 45);
    Add(kClub, 1, 0, 'R', 50);
    for (char c : {'S', 'S', 'U', 'C', 'M'})
        Add(kClub, 1, 1, c, 55 + 4 * int(m_players.size() % 7)).s8GEN_CONTRACT_LENGTH = 1;
    LoadPlayers();
    ASSERT_NE(SeasonTest_Start(), nullptr);

    _tClubList list;
    _GetClubPlayers(kClub, &list);
    std::vector<std::pair<Stats_tDBForm*, int>> aWant;
    int nHitters = 0, nPitchers = 0;
    for (int i = 0; i < list.n; ++i)
    {
        Stats_tDBForm* p = list.ap[i];
        if (p->s8GEN_LEAGUE_DESIGNATION != 1 || p->s8GEN_CONTRACT_LENGTH != 1)
            continue;
        const int iValue = _CalculateResignValue(p, kClub);
        if (iValue < 5)
            continue;
        aWant.emplace_back(p, iValue);
        ++(p->s8GEN_POSITION == 1 ? nPitchers : nHitters);
    }
    ASSERT_GT(nHitters, 2);
    ASSERT_GT(nPitchers, 1);
    std::stable_sort(aWant.begin(), aWant.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    aWant.resize(std::min<size_t>(aWant.size(), 10));

    ManagerAI_MakeTeamFAList(kClub);
    const Season_tSeason* s = Season_GetCurrentSeason();
    ASSERT_EQ(s->iNumFreeAgents[kClub], int(aWant.size()));
    for (size_t i = 0; i < aWant.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(Stats_GetPlayerByIndex(s->aTeamFreeAgents[kClub][i].pStats), aWant[i].first);
    }
}

// In a 162-game franchise the list is drawn up after the 81st decision (at most 10, most valuable
// first) and attempts begin with the 82nd: at most 2 a decision.
TEST_F(ManagerAITest, TheReSignListAtMidSeasonAndTheAttemptsAfter)
{
    Add(kClub, 1, 1, 'L', 40);    // 0: the long man, not in his last year
    Add(kClub, 1, 0, 'R', 40);    // 1: the minors' best pitcher
    for (int i = 0; i < 12; ++i)  // 2..13: starters 50..72 in their last year
        Add(kClub, 1, 1, 'S', 50 + 2 * i).s8GEN_CONTRACT_LENGTH = 1;
    Add(kClub, 1, 1, 'S', 90).s8GEN_CONTRACT_LENGTH = 1;  // 14: the club has given up on him
    m_players.back().s8GEN_LOYALTY_TO_PLAYER = -40;
    Add(kClub, 1, 1, 'S', 43).s8GEN_CONTRACT_LENGTH = 1;  // 15: worth 4
    LoadPlayers();
    ASSERT_NE(Franchise(false), nullptr);
    Season_tSeason* s = Season_GetCurrentSeason();
    Team()->fGEN_CASH_ON_HAND = 100.0f;

    Record(40, 40);
    ManagerAI_MakeDecisions(kClub, 3);
    EXPECT_EQ(s->iNumFreeAgents[kClub], 0);
    Record(40, 41);
    ManagerAI_MakeDecisions(kClub, 3);
    ASSERT_EQ(s->iNumFreeAgents[kClub], 10);
    for (int i = 0; i < 10; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(Stats_GetPlayerByIndex(s->aTeamFreeAgents[kClub][i].pStats), Id(13 - size_t(i)));
        EXPECT_EQ(s->aTeamFreeAgents[kClub][i].iNumResignAttempts, 0);
    }

    // The chance is 3240 / 162 = 20 in 100: a draw of 21 makes no attempt, 20 two.
    Record(41, 41);
    Script({21});
    ManagerAI_MakeDecisions(kClub, 3);
    EXPECT_EQ(s->aTeamFreeAgents[kClub][0].iNumResignAttempts, 0);
    Script({20});
    ManagerAI_MakeDecisions(kClub, 3);
    std::vector<int> aAttempts;
    for (const Season_tResignPlayer& r : s->aTeamFreeAgents[kClub])
        aAttempts.push_back(r.iNumResignAttempts);
    EXPECT_EQ(aAttempts, (std::vector<int>{1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(
            s->aTeamFreeAgents[kClub][i].bResigned,
            Stats_GetPlayerByIndex(s->aTeamFreeAgents[kClub][i].pStats)->s8GEN_CONTRACT_LENGTH >= 2
                ? 1
                : 0);
}

// Saved rows are trusted no further than they check: a count beyond 10 reads 10, rows that name
// nobody or a player gone from the club are passed over, as are rows re-signed or tried 5 times;
// the walk stops when cap room falls below a tenth of the projected income.
TEST_F(ManagerAITest, ResignAttemptsSkipRowsThatNoLongerHold)
{
    for (int i = 0; i < 6; ++i)
        Add(kClub, 1, 1, 'S', 70).s8GEN_CONTRACT_LENGTH = 1;
    Add(kClub + 1, 1, 1, 'S', 70).s8GEN_CONTRACT_LENGTH = 1;  // 6: traded away
    LoadPlayers();
    ASSERT_NE(Franchise(false), nullptr);
    Season_tSeason* s = Season_GetCurrentSeason();
    Record(41, 41);
    const auto rows = [&](int nCount, float fCash)
    {
        Team()->fGEN_CASH_ON_HAND = fCash;
        s->iNumFreeAgents[kClub] = nCount;
        Season_tResignPlayer* r = s->aTeamFreeAgents[kClub];
        r[0] = {-1, 0, 0};
        r[1] = {int32_t(STATS_DB_MAX_RECORDS) - 1, 0, 0};
        r[2] = {Stats_GetPlayerIndex(Id(6)), 0, 0};
        r[3] = {Stats_GetPlayerIndex(Id(0)), 1, 0};
        r[4] = {Stats_GetPlayerIndex(Id(1)), 0, MANAGERAI_RESIGN_TRIES};
        r[5] = {Stats_GetPlayerIndex(Id(2)), 0, 0};
        for (int i = 6; i < 10; ++i)
            r[i] = {Stats_GetPlayerIndex(Id(size_t(i - 3))), 0, 0};
    };
    const auto attempts = [&]
    {
        std::vector<int> v;
        for (const Season_tResignPlayer& r : s->aTeamFreeAgents[kClub])
            v.push_back(r.iNumResignAttempts);
        return v;
    };
    rows(12, 100.0f);
    Script({0});
    _ResignFA(kClub);
    EXPECT_EQ(attempts(), (std::vector<int>{0, 0, 0, 0, 5, 1, 1, 0, 0, 0}));
    rows(0, 100.0f);
    Script({0});
    _ResignFA(kClub);
    EXPECT_EQ(attempts(), (std::vector<int>{0, 0, 0, 0, 5, 0, 0, 0, 0, 0}));
    // Money left (400 budget + 10 cash, no payroll) but cap room of 10 below 40: no attempt.
    rows(10, -390.0f);
    Script({0});
    _ResignFA(kClub);
    EXPECT_EQ(attempts(), (std::vector<int>{0, 0, 0, 0, 5, 0, 0, 0, 0, 0}));
    // Less than no money: the chance is drawn, no attempt made.
    rows(10, -401.0f);
    Script({0});
    _ResignFA(kClub);
    EXPECT_EQ(Rand_ScriptLeft(), 0);
    EXPECT_EQ(attempts(), (std::vector<int>{0, 0, 0, 0, 5, 0, 0, 0, 0, 0}));
}

// A season of no games skips the window and the re-signing (no division by zero, no draw).
TEST_F(ManagerAITest, ASeasonOfNoGamesDecidesNothing)
{
    Club(kClub);
    LoadPlayers();
    ASSERT_NE(Franchise(true), nullptr);
    Season_GetCurrentSeason()->iGameCnt = 0;
    Record(1, 5);
    Team()->s8GEN_ANGER = 60;
    Script({99, 99});
    ManagerAI_MakeDecisions(kClub, -4);
    EXPECT_EQ(Rand_ScriptLeft(), 2);
    EXPECT_EQ(Team()->s8GEN_ANGER, 60);
    ManagerAI_MakeDecisions(-1, -4);
    ManagerAI_MakeDecisions(30, -4);
    EXPECT_TRUE(NewsKinds().empty());
}

// ---- a user's club ----

// A user's club never angers its owner: after any loss only the call-up on a multiple of 8 (with
// the computer keeping its minors) and the prompts' own draws.
TEST_F(ManagerAITest, AUsersClubGetsItsEventsNotAnger)
{
    Club(kClub);
    m_players[12].s8GEN_RATING = 30;
    Add(kClub, m_players[12].s8GEN_POSITION, 0, 0, 70);
    LoadPlayers();
    Season_tSeason* s = SeasonTest_Start();
    ASSERT_NE(s, nullptr);
    MakeHuman(kClub);
    Record(2, 7);
    Team()->s8GEN_ANGER = 60;
    Script({99});
    ManagerAI_MakeDecisions(kClub, -8);
    EXPECT_EQ(Rand_ScriptLeft(), 1);  // no draw without the automatic minors
    s->choices.bAutoMinors = 1;
    Script({7, 0});
    ManagerAI_MakeDecisions(kClub, -8);
    EXPECT_EQ(Rand_ScriptLeft(), 1);
    EXPECT_TRUE(NewsKinds().empty());
    Script({16, 0});
    ManagerAI_MakeDecisions(kClub, -8);
    EXPECT_EQ(NewsKinds(), (std::vector<int>{Season_kNews_CalledUp, Season_kNews_SentDown}));
    EXPECT_EQ(Team()->s8GEN_ANGER, 60);
    EXPECT_TRUE(g_tried.empty());
}

// A user's club at .400 after 10 games with three players below -40: the prompt at draws 97 to
// 99, not 96; its text is one of three, drawn as it opens.
TEST_F(ManagerAITest, TheUnhappyPlayerPrompt)
{
    Club(kClub);
    for (size_t i : {3u, 14u, 20u})
        m_players[i].s8GEN_LOYALTY_TO_TEAM = -41;
    m_players[5].s8GEN_LOYALTY_TO_TEAM = -40;
    LoadPlayers();
    ASSERT_NE(SeasonTest_Start(), nullptr);
    MakeHuman(kClub);
    Record(4, 6);
    const struct
    {
        int iDraw;
        bool bPrompt;
    } aDraws[] = {{96, false}, {97, true}, {98, true}, {99, true}};
    for (const auto& c : aDraws)
    {
        SCOPED_TRACE(c.iDraw);
        Script({c.iDraw, 1, 0});
        _FindUnHappyPlayers(kClub);
        EXPECT_EQ(dialog_IsDialogClosed(), c.bPrompt ? 0 : 1);
        EXPECT_EQ(Rand_ScriptLeft(), c.bPrompt ? 0 : 2);
        if (!c.bPrompt)
            continue;
        EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_Season_Custom_Dialog);
        EXPECT_EQ(dialog_IsQuestionOpen(), 1);
        EXPECT_EQ(_pUnhappy, Id(14));
        dialog_RudelyKill(0);
    }
    const char* const apszTexts[3] = {
        "Player 14 is fed up with your organization.  He demands that you trade him.",
        "Player 14 wants you to trade him: \"I've been wasting my time with this organization.  "
        "It's time for me to move on.\"",
        "Player 14 wants you to trade him: \"I'm tired of this team's lack of success.  Send me "
        "somewhere else.\"",
    };
    for (int iType = 0; iType < 3; ++iType)
    {
        Script({99, 1, iType});
        _FindUnHappyPlayers(kClub);
        EXPECT_EQ(_iMessageType, iType);
        EXPECT_STREQ(dialog_GetText(), apszTexts[iType]);
        EXPECT_EQ(dialog_Answer(1, dialog_StepFrame), 1);
        EXPECT_EQ(dialog_IsDialogClosed(), 1);
    }
    EXPECT_TRUE(NewsKinds().empty());
}

// No prompt for a club above .450, short of 10 games or past the deadline, and with nobody
// unhappy no player is drawn.
TEST_F(ManagerAITest, NoUnhappyPromptOutsideItsConditions)
{
    Club(kClub);
    m_players[3].s8GEN_LOYALTY_TO_TEAM = -41;
    LoadPlayers();
    Season_tSeason* s = SeasonTest_Start();
    ASSERT_NE(s, nullptr);
    MakeHuman(kClub);
    const struct
    {
        const char* pszName;
        int iWins, iLosses;
        bool bDeadline;
        int nDrawsUsed;
    } aCases[] = {
        {"above .450", 5, 5, false, 0},
        {"9 games", 3, 6, false, 0},
        {"past the deadline", 3, 7, true, 0},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        Record(c.iWins, c.iLosses);
        s->choices.bTradeDeadline = c.bDeadline ? 1 : 0;
        s->todaysDate = c.bDeadline ? s->endOfRegularSeasonAM : s->openningDate;
        Script({99, 0, 0});
        _FindUnHappyPlayers(kClub);
        EXPECT_EQ(Rand_ScriptLeft(), 3 - c.nDrawsUsed);
        EXPECT_EQ(dialog_IsDialogClosed(), 1);
    }
    s->choices.bTradeDeadline = 0;
    Record(3, 7);
    Id(3)->s8GEN_LOYALTY_TO_TEAM = -40;
    Script({99, 0, 0});
    _FindUnHappyPlayers(kClub);
    EXPECT_EQ(Rand_ScriptLeft(), 2);
    EXPECT_EQ(dialog_IsDialogOpen(), 0);
}

// News of a shopped star needs both trading choices, a draw of 97 or more, three such stars
// elsewhere, and stops after the sixth in a season.
TEST_F(ManagerAITest, ShoppedPlayerNewsStopsAfterTheSixth)
{
    Club(kClub);
    for (int iTeam : {1, 2, 4, kClub})
        Add(iTeam, 5, 1, 0, 75).s8GEN_LOYALTY_TO_PLAYER = -30;
    Add(5, 6, 1, 0, 69).s8GEN_LOYALTY_TO_PLAYER = -60;  // not a star
    Add(6, 6, 1, 0, 90).s8GEN_LOYALTY_TO_PLAYER = -29;  // still wanted
    Add(7, 6, 0, 0, 90).s8GEN_LOYALTY_TO_PLAYER = -90;  // a minor leaguer
    LoadPlayers();
    Season_tSeason* s = SeasonTest_Start();
    ASSERT_NE(s, nullptr);
    MakeHuman(kClub);
    s->choices.bCPUTrade = 1;
    s->choices.bInterruptTrade = 0;
    Script({99, 0});
    _LookForShoppedPlayer(kClub);
    EXPECT_EQ(Rand_ScriptLeft(), 2);
    s->choices.bInterruptTrade = 1;
    Script({96, 0});
    _LookForShoppedPlayer(kClub);
    EXPECT_EQ(Rand_ScriptLeft(), 1);
    EXPECT_TRUE(NewsKinds().empty());
    for (int i = 0; i < 8; ++i)
    {
        Script({97, i % 3});
        _LookForShoppedPlayer(kClub);
    }
    EXPECT_EQ(s->iNumShoppedPlayerInterrupts, MANAGERAI_SHOPPED_NEWS_MAX);
    const std::vector<Season_tNews> news = SeasonTest_News();
    ASSERT_EQ(news.size(), 6u);
    for (size_t i = 0; i < news.size(); ++i)
    {
        EXPECT_EQ(news[i].iType, Season_kNews_ShoppedPlayer);
        EXPECT_EQ(news[i].iPlayerID, Id(25 + i % 3)->s16GENERAL_ID);
    }
    // Two stars are not enough.
    s->iNumShoppedPlayerInterrupts = 0;
    Id(26)->s8GEN_RATING = 60;
    Script({99, 0});
    _LookForShoppedPlayer(kClub);
    EXPECT_EQ(s->iNumShoppedPlayerInterrupts, 0);
}

// ---- trading switches and the deadline ----

TEST_F(ManagerAITest, TradingSwitchAndTheDeadlineClub)
{
    EXPECT_EQ(ManagerAI_IsTradingOn(), 0);
    ManagerAI_SetTradingOn(1);  // no season: nothing to set
    EXPECT_EQ(ManagerAI_IsTradingOn(), 0);
    Club(kClub);
    LoadPlayers();
    Season_tSeason* s = SeasonTest_Start();
    ASSERT_NE(s, nullptr);
    ManagerAI_SetTradingOn(5);
    EXPECT_EQ(s->choices.bCPUTrade, 1);
    EXPECT_EQ(ManagerAI_IsTradingOn(), 1);
    ManagerAI_SetTradingOn(0);
    EXPECT_EQ(ManagerAI_IsTradingOn(), 0);

    // A human club drawn answers -1 and draws no more; a computer club answers itself.
    MakeHuman(kClub);
    Script({kClub + 30, 0, 0});
    EXPECT_EQ(ManagerAI_HandleTradeDeadline(), -1);
    EXPECT_EQ(Rand_ScriptLeft(), 2);
    Script({kClub + 1});
    EXPECT_EQ(ManagerAI_HandleTradeDeadline(), kClub + 1);
}
}  // namespace
