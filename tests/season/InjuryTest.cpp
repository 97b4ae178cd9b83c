// Injuries: the ailment table and its checks, the simulated plate appearance's test with its
// draws, the handling after a game, the daily recovery and the queries, over small hand-made
// clubs; and the sample disc's ailments and injury ratings.

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "src/core/main/Rand.h"
#include "src/core/util/CallLog.h"
#include "src/season/Injury.h"
#include "src/season/SeasonDays.h"
#include "src/season/Transactions.h"
#include "src/season/TransactionsInternal.h"
#include "src/shell/ShellGame.h"
#include "tests/season/SeasonFixture.h"
#include "tools/mkdisc/season/Injuries.h"

namespace
{
// Drives the injury code over hand-made clubs whose players have known ids, ratings and roster
// places, with each random draw scripted so that its outcome and number of draws are exact. A test
// adds players with Club, loads them with Start, and lets Test hurt one of them. Later tests pass
// the result to the after-game handling, the daily recovery or the queries and read the player
// records, the news and the prompt. The season's pLastSimMatchup stands for the current game, so a
// test changes it whenever it needs another injury in the same club. The last two tests check the
// sample disc's data instead.
constexpr int kClub = 4;
constexpr float kUnit = 4.6566082e-10f;  // a draw's fraction per unit of rand()

// Builds a table row with one weight in all four likelihood fields, so position players and
// pitchers, minor and major, pick it alike until a test changes a field. Equal iMin and iMax fix
// the injury's length, so the length draw no longer matters.
_tInjuryData Ailment(const char* pszName, int iMin, int iMax, int iWeight = 10)
{
    _tInjuryData d;
    std::memset(&d, 0, sizeof(d));
    // Copying one byte less than the field leaves the zero from memset at its end. The table check
    // refuses a name without it.
    std::strncpy(d.aAILMENT, pszName, sizeof(d.aAILMENT) - 1);
    d.s8MIN_GAMES = int8_t(iMin);
    d.s16MAX_GAMES = int16_t(iMax);
    d.s8POS_MINOR_LIKELYHOOD = d.s8POS_MAJOR_LIKELYHOOD = int8_t(iWeight);
    d.s8PITCH_MINOR_LIKELYHOOD = d.s8PITCH_MAJOR_LIKELYHOOD = int8_t(iWeight);
    return d;
}

// rand() values whose fraction lies just below and just above a chance.
int Hit(float p)
{
    // The 0.9 and 1.1 margins keep float rounding away from the threshold: for a chance of 0.0178
    // the fractions are about 0.0160 here and 0.0196 in Miss.
    return int(p * 0.9f / kUnit);
}
int Miss(float p)
{
    return int(p * 1.1f / kUnit);
}

// Holds the players gathered so far, the ailment file in use and the running season. Player i has
// id 2000 + i, which is how Id finds him again once the league is loaded.
class InjuryTest : public SeasonTest
{
public:
    void SetUp() override
    {
        SeasonTest::SetUp();
        // The game type is global, so it is saved here and put back in TearDown. Injuries need the
        // season type: the exhibition case below draws nothing.
        m_iGameType = Preg_ShellGameSettings.nGameType;
        Preg_ShellGameSettings.nGameType = Preg_Season_GameType;
        InjuryInGame_Init();
        UseAilments({Ailment("Sore knee", 5, 5)});
    }

    void TearDown() override
    {
        // The script, the table, the game type and the warning are global state that would
        // otherwise reach the next test. They are undone before the base fixture tears down.
        Rand_SetScript(nullptr, 0);
        Injury_ForgetInjuryData();
        Preg_ShellGameSettings.nGameType = m_iGameType;
        _seasonCBHInfo.iSimWarning = _kNo_SimWarning;
        Season_Close();
        SeasonTest::TearDown();
    }

    void UseAilments(const std::vector<_tInjuryData>& rows)
    {
        m_table = MkInjury_File(rows);
        // A failed ASSERT in a helper leaves only the helper, so the calling test runs on and
        // fails at its own checks.
        ASSERT_TRUE(Injury_SetInjuryData(m_table.data(), uint32_t(m_table.size())));
    }

    // The id follows from the number of players already added, so the order of calls fixes each
    // index the tests use. The returned reference holds only until the next Add, since push_back
    // may move the vector.
    Stats_tDBForm& Add(int iTeam, int iPos, int iLevel, char cRole = 'R', int iRating = 50)
    {
        Stats_tDBForm p = MakePlayer(2000 + int(m_players.size()), iTeam, iPos);
        p.s8GEN_LEAGUE_DESIGNATION = int8_t(iLevel);
        // Only pitchers carry a role.
        p.cPITCH_ROLE = iPos == 1 ? uint8_t(cRole) : 0;
        p.s8GEN_RATING = int8_t(iRating);
        // Both injury ratings are 50 because kMinor and kMajor are worked out for that rating.
        // Another value here would move the chances away from the scripted hits and misses.
        p.s8GEN_INJURY_RATING = 50;
        p.s8GEN_SERIOUS_INJURY_RATING = 50;
        p.s8GEN_AGE = 25;
        std::snprintf(p.aGEN_NAME, sizeof(p.aGEN_NAME), "Player %zu", m_players.size());
        m_players.push_back(p);
        return m_players.back();
    }

    // A club of 12 pitchers (5 starters) and 13 position players, with a few minor leaguers;
    // loads the league and starts a season with injuries on.
    void Club(int iTeam = kClub)
    {
        // These take indices 0 to 11, so player 6 is a relief pitcher.
        for (int i = 0; i < 12; ++i)
            Add(iTeam, 1, 1, i < 5 ? 'S' : 'R');
        // Indices 12 to 24 run through positions 2 to 9 and start again: 12 is a catcher, 14 the
        // second baseman, 16 a shortstop.
        for (int i = 0; i < 13; ++i)
            Add(iTeam, 2 + i % 8, 1);
        // The minor leaguers fill indices 25 to 32, four pitchers and then positions 6 to 9. Their
        // rating of 40 is below the majors' 50. A club has 33 players, so a second one begins at
        // index 33.
        for (int i = 0; i < 8; ++i)
            Add(iTeam, i < 4 ? 1 : 2 + i, 0, 'R', 40);
    }

    // Loads whatever Club and Add have gathered and begins a season with injuries on. Players
    // added afterwards are not in the league until Start runs again.
    void Start()
    {
        Stats_Reset();
        m_region.clear();
        ASSERT_TRUE(Load(m_players));
        m_pSeason = SeasonTest_Start();
        ASSERT_NE(m_pSeason, nullptr);
        m_pSeason->choices.bInjuries = 1;
        // Static, so the number differs between the several Starts of one test as well as between
        // tests. A club gets one injury a game, and a repeated number could pass for the same
        // game.
        static int32_t s_iGame = 0;
        m_pSeason->pLastSimMatchup = ++s_iGame;  // a game of its own
    }

    static Stats_tDBForm* Id(size_t i)
    {
        return Stats_GetPlayerByID(2000 + int(i));
    }

    // Runs one test of the player with scripted draws; answers how many it took.
    static int Test(Stats_tDBForm* p, std::vector<int> draws, float fFrequency = 1.0f)
    {
        // Padding with zeros to eight lets a test that draws more than its case lists still run on
        // scripted values, and the count then shows the extra draws.
        draws.resize(8, 0);
        Rand_SetScript(draws.data(), int(draws.size()));
        Injury_InjuryTest(p, 0, fFrequency);
        const int n = 8 - Rand_ScriptLeft();
        // The script points into this call's own vector, so it is dropped before that vector goes
        // away.
        Rand_SetScript(nullptr, 0);
        return n;
    }

    static std::vector<int> NewsKinds()
    {
        std::vector<int> v;
        for (const Season_tNews& n : SeasonTest_News())
            v.push_back(n.iType);
        return v;
    }

    std::vector<Stats_tDBForm> m_players;
    std::vector<uint8_t> m_table;
    Season_tSeason* m_pSeason = nullptr;
    int m_iGameType = 0;
};

// Ratings 50 at frequency 1: a minor injury about 1.8 percent of tests, a major one 0.6.
constexpr float kMinor = 0.0002375f * 50.0f / 1.0f * 1.5f;
// 0.00008 x 50 x 1.5 = 0.006. This chance is tried only after the minor one has missed.
constexpr float kMajor = 0.00008f * 50.0f / 1.0f * 1.5f;

TEST_F(InjuryTest, ATestDrawsTwoThreeOrFourTimes)
{
    // The minor chance is drawn first and the major one only if it misses. A hit then takes two
    // more draws, for the ailment and its length: 1 + 2 = 3 for a minor injury, 2 + 2 = 4 for a
    // major one.
    struct
    {
        const char* pszName;
        std::vector<int> draws;
        int nDraws;
        bool bHurt;
    } aCases[] = {
        {"minor", {Hit(kMinor), 0, 0}, 3, true},
        {"neither", {Miss(kMinor), Miss(kMajor)}, 2, false},
        {"major", {Miss(kMinor), Hit(kMajor), 0, 0}, 4, true},
    };
    EXPECT_NEAR(kMinor, 0.018f, 0.0005f);
    Club();
    Start();
    for (const auto& c : aCases)
    {
        Stats_tDBForm* p = Id(14);
        p->s8GEN_TIME_INJURED = 0;
        // A new game for each case: the minor injury of the first case would otherwise use up the
        // club's one injury and the major case would draw nothing.
        ++m_pSeason->pLastSimMatchup;
        EXPECT_EQ(Test(p, c.draws), c.nDraws) << c.pszName;
        EXPECT_EQ(p->s8GEN_TIME_INJURED > 0, c.bHurt) << c.pszName;
        if (c.bHurt)
        {
            EXPECT_EQ(p->s8GEN_TIME_INJURED, 5) << c.pszName;
            EXPECT_STREQ(Injury_GetInjuryName(p), "Sore knee");
        }
    }
}

TEST_F(InjuryTest, NoDrawWhenInjuriesCannotHappen)
{
    Club();
    Club(kClub + 1);
    Start();
    Stats_tDBForm* p = Id(14);
    // A draw that would hurt him for certain, so a count of 0 shows that the test gave up before
    // the first chance and not that the chance missed.
    const std::vector<int> hit = {Hit(kMinor), 0, 0};
    // Each case switches one condition on and then off again, so no case can be blocked by what an
    // earlier one left behind.
    struct
    {
        const char* pszName;
        void (*pfSet)(InjuryTest*);
        void (*pfUndo)(InjuryTest*);
    } aCases[] = {
        {"injuries off", [](InjuryTest* t) { t->m_pSeason->choices.bInjuries = 0; },
         [](InjuryTest* t) { t->m_pSeason->choices.bInjuries = 1; }},
        {"exhibition",
         [](InjuryTest*) { Preg_ShellGameSettings.nGameType = Preg_Exhibition_GameType; },
         [](InjuryTest*) { Preg_ShellGameSettings.nGameType = Preg_Season_GameType; }},
        {"a ladder",
         [](InjuryTest* t)
         { Tourney_StartPlayoffs(&t->m_pSeason->tournament, _tournyDescriptionSeed.aTeamList); },
         [](InjuryTest*) { Tourney_Close(); }},
        {"no table", [](InjuryTest*) { Injury_ForgetInjuryData(); },
         [](InjuryTest* t) { t->UseAilments({Ailment("Sore knee", 5, 5)}); }},
        {"three hurt",
         [](InjuryTest*)
         {
             // Neither these two nor the minor leaguer is the tested player. Two injured and one
             // on the list make the three hurt that stop the test.
             Id(13)->s8GEN_TIME_INJURED = 2;
             Id(15)->s8GEN_TIME_INJURED = 2;
             Id(30)->s8GEN_TIME_LEFT_ON_DL = 9;  // a minor leaguer on the list counts
         },
         [](InjuryTest*)
         {
             Id(13)->s8GEN_TIME_INJURED = Id(15)->s8GEN_TIME_INJURED = 0;
             Id(30)->s8GEN_TIME_LEFT_ON_DL = 0;
         }},
    };
    for (const auto& c : aCases)
    {
        c.pfSet(this);
        EXPECT_EQ(Test(p, hit), 0) << c.pszName;
        EXPECT_EQ(p->s8GEN_TIME_INJURED, 0) << c.pszName;
        c.pfUndo(this);
    }
    // A frequency of 0 also ends the test before any draw. None of the refused tests used up the
    // club's injury for this game, as the next check takes its three draws.
    EXPECT_EQ(Test(p, hit, 0.0f), 0);
    // One injury a club a game: the club's next test in the same game draws nothing, another
    // club's does, and the club's next game does again.
    EXPECT_EQ(Test(p, hit), 3);
    EXPECT_EQ(Test(Id(15), hit), 0);
    // 33 + 15 is the second club's counterpart of player 15, as the first club fills indices 0 to
    // 32.
    EXPECT_EQ(Test(Id(33 + 15), hit), 3);
    ++m_pSeason->pLastSimMatchup;
    EXPECT_EQ(Test(Id(15), hit), 3);
}

TEST_F(InjuryTest, LengthsRunFromTheShortestTowardTheLongest)
{
    // A fraction of 0.96; the longest counts as 100 days at most.
    const int kHigh = int(0.96f / kUnit);
    // Days are the shortest plus the fraction of the span, cut to a whole number. 90-120 is capped
    // to 90-100 and gives 90 + 9.6, so 99; 1-5 gives 1 + 3.84, so 4. A result of 0 is raised to 1.
    // The last two rows straddle what counts as serious: 30-61 gives 59 days and costs him, 20-60
    // gives 58 and does not.
    struct
    {
        int iMin, iMax, iDraw, iDays;
        bool bSerious;
    } aCases[] = {
        {90, 120, 0, 90, true},     {90, 120, kHigh, 99, true}, {1, 5, 0, 1, false},
        {1, 5, kHigh, 4, false},    {0, 0, 0, 1, false},        {30, 61, kHigh, 59, true},
        {20, 60, kHigh, 58, false},
    };
    Club();
    Start();
    for (const auto& c : aCases)
    {
        UseAilments({Ailment("Strain", c.iMin, c.iMax)});
        Stats_tDBForm* p = Id(14);
        // A serious case lowers experience and potential, so both are set again along with his
        // health before each draw.
        p->s8GEN_TIME_INJURED = 0;
        p->s16GEN_EXPERIENCE = 4000;
        p->s8GEN_POTENTIAL = 6;
        ++m_pSeason->pLastSimMatchup;
        // A serious one then costs experience and potential: a = 1 takes 500 points, b = 1 one
        // grade.
        EXPECT_EQ(Test(p, {Hit(kMinor), 0, c.iDraw, 0, 0, 500}), c.bSerious ? 6 : 3);
        EXPECT_EQ(p->s8GEN_TIME_INJURED, c.iDays) << c.iMin << "-" << c.iMax;
        EXPECT_EQ(p->s16GEN_EXPERIENCE, c.bSerious ? 3500 : 4000) << c.iMax;
        EXPECT_EQ(p->s8GEN_POTENTIAL, c.bSerious ? 5 : 6) << c.iMax;
    }
}

TEST_F(InjuryTest, TheAilmentFollowsItsWeights)
{
    _tInjuryData a = Ailment("Bruise", 3, 3), b = Ailment("Sprain", 8, 8),
                 c = Ailment("Tear", 40, 40);
    // For position players the weights are 3, 2 and 0, a sum of 5, so the third ailment can't come
    // up for them. Only the minor weights matter here, as each case hits the minor chance.
    a.s8POS_MINOR_LIKELYHOOD = 3;
    b.s8POS_MINOR_LIKELYHOOD = 2;
    c.s8POS_MINOR_LIKELYHOOD = 0;
    c.s8PITCH_MINOR_LIKELYHOOD = 50;
    UseAilments({a, b, c});
    Club();
    Start();
    // x = whole(5 x fraction) less each weight in turn until below 1: 0 to 3 end in the first
    // (which so takes one more than its weight), 4 in the second; a pitcher's weight lies on
    // the third.
    const struct
    {
        // Player 14 fields and player 6 pitches. The pitcher's weights are 10, 10 and 50: half of
        // 70 is 35, less 10 and 10 leaves 15, and taking 50 ends it in the third.
        size_t iPlayer;
        float fFraction;
        const char* psz;
    } aCases[] = {{14, 0.1f, "Bruise"},
                  {14, 0.7f, "Bruise"},
                  {14, 0.85f, "Sprain"},
                  {14, 0.99f, "Sprain"},
                  {6, 0.5f, "Tear"}};
    for (const auto& k : aCases)
    {
        Stats_tDBForm* p = Id(k.iPlayer);
        p->s8GEN_TIME_INJURED = 0;
        ++m_pSeason->pLastSimMatchup;
        EXPECT_EQ(Test(p, {Hit(kMinor), int(k.fFraction / kUnit), 0}), 3);
        EXPECT_STREQ(Injury_GetInjuryName(p), k.psz) << k.fFraction;
    }
    Stats_tDBForm* p = Id(14);
    // The table has types 0 to 2. One below, one just past the end and one far past it get an
    // empty name, as does a null player.
    for (int iType : {-1, 3, 99})
    {
        p->s8GEN_INJURY_TYPE = int8_t(iType);
        EXPECT_STREQ(Injury_GetInjuryName(p), "") << iType;
    }
    EXPECT_STREQ(Injury_GetInjuryName(nullptr), "");
}

TEST_F(InjuryTest, ABadAilmentTableIsRefused)
{
    std::vector<uint8_t> good = MkInjury_File({Ailment("Sprain", 1, 5), Ailment("Tear", 30, 60)});
    ASSERT_TRUE(Injury_SetInjuryData(good.data(), uint32_t(good.size())));
    EXPECT_EQ(Injury_GetAilmentCnt(), 2);
    _tInjuryData negative = Ailment("Sprain", 1, 5);
    // One negative weight among the four is enough for a refusal. The case puts this row second,
    // so the check has to look past the first row.
    negative.s8PITCH_MAJOR_LIKELYHOOD = -1;
    _tInjuryData unterminated = Ailment("Sprain", 1, 5);
    // Fills the whole name field, leaving no room for a terminating zero.
    std::memset(unterminated.aAILMENT, 'x', sizeof(unterminated.aAILMENT));
    _tInjuryData backwards = Ailment("Sprain", 9, 5);
    struct
    {
        const char* pszName;
        std::vector<uint8_t> file;
    } aCases[] = {
        {"no ailment", MkInjury_File({})},
        {"a negative weight", MkInjury_File({Ailment("Tear", 30, 60), negative})},
        {"an unterminated name", MkInjury_File({unterminated})},
        {"longest below shortest", MkInjury_File({backwards})},
        {"a short record", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"a header only", std::vector<uint8_t>(good.begin(), good.begin() + 8)},
    };
    for (auto& c : aCases)
    {
        EXPECT_FALSE(Injury_SetInjuryData(c.file.data(), uint32_t(c.file.size()))) << c.pszName;
    }
    EXPECT_FALSE(Injury_SetInjuryData(nullptr, 0));
    // A refused table leaves injuries off: no draw.
    Injury_ForgetInjuryData();
    // The accepted table was dropped just before, so the count of 0 below shows that the refused
    // one left nothing behind.
    EXPECT_FALSE(Injury_SetInjuryData(aCases[1].file.data(), uint32_t(aCases[1].file.size())));
    EXPECT_EQ(Injury_GetAilmentCnt(), 0);
    Club();
    Start();
    EXPECT_EQ(Test(Id(14), {Hit(kMinor), 0, 0}), 0);
}

// ---- after a game ----

TEST_F(InjuryTest, TenDaysOrMoreGoToTheListShorterOnlyReshapeTheLineup)
{
    // The lengths sit on both sides of each step: 9 days keep him off the list and 10 put him on
    // it for 15, 29 still give 15 and 30 give 60. The injury is reported before the player called
    // up for him.
    struct
    {
        int iDays;
        int iOnList;  // disabled-list days
        std::vector<int> news;
    } aCases[] = {
        {5, 0, {}},
        {9, 0, {}},
        {10, 15, {Season_kNews_Injury, Season_kNews_CalledUp}},
        {29, 15, {Season_kNews_Injury, Season_kNews_CalledUp}},
        {30, 60, {Season_kNews_Injury, Season_kNews_CalledUp}},
    };
    for (const auto& c : aCases)
    {
        // Emptying the list makes the ids start at 2000 again, so index 14 is the second baseman
        // in each case.
        m_players.clear();
        Club();
        Start();
        UseAilments({Ailment("Strain", c.iDays, c.iDays)});
        Stats_tDBForm* p = Id(14);  // the second baseman
        // Gives him a place in the lineup against right-handers, so that losing it can be seen
        // below.
        p->s8STARTING_POSITION_RHP = 4;
        p->s8HITTING_LINEUP_VS_RHP = 4;
        ASSERT_EQ(Test(p, {Hit(kMinor), 0, 0}), 3);
        Injury_HandleInjuries(0, kClub, Season_GetDate(), 0);
        EXPECT_EQ(p->s8GEN_TIME_INJURED, c.iDays);
        EXPECT_EQ(p->s8GEN_TIME_LEFT_ON_DL, c.iOnList) << c.iDays;
        EXPECT_EQ(p->s8STARTING_POSITION_RHP, 0) << c.iDays;  // his place went to the bench
        EXPECT_EQ(NewsKinds(), c.news) << c.iDays;
        // The majors stay at 25 either way: a short injury keeps him among them, and a listed
        // player is replaced by the one called up.
        EXPECT_EQ(_CountClub(kClub, [](const Stats_tDBForm* q) { return _IsActiveMajor(q); }), 25);
    }
}

TEST_F(InjuryTest, AUsersClubIsAskedByItsChoice)
{
    // Choice 0 asks even for 5 days. Choice 1 settles 15 days by itself and asks from 16, and
    // choice 2 doesn't ask even at 40.
    struct
    {
        int iAuto, iDays;
        bool bAsked;
    } aCases[] = {{0, 5, true}, {1, 15, false}, {1, 16, true}, {2, 40, false}};
    for (const auto& c : aCases)
    {
        m_players.clear();
        Club();
        Start();
        // One user, holding this club, makes it a user's club.
        m_pSeason->choices.iPlayerCnt = 1;
        m_pSeason->aTeamList[0].iTeamInx = kClub;
        m_pSeason->choices.iAutoInjury = int8_t(c.iAuto);
        // Cleared for each case, or the warning raised by the first would count as asked in the
        // second.
        _seasonCBHInfo.iSimWarning = _kNo_SimWarning;
        UseAilments({Ailment("Strain", c.iDays, c.iDays)});
        ASSERT_EQ(Test(Id(14), {Hit(kMinor), 0, 0}), 3);
        Injury_HandleInjuries(0, kClub, Season_GetDate(), 0);
        EXPECT_EQ(_seasonCBHInfo.iSimWarning == _kInjury_SimWarning, c.bAsked) << c.iAuto;
        // A club that is asked has nobody put on the list yet. Where no question is raised, the
        // ten-day rule applies: 15 and 40 days both lead to the list.
        EXPECT_EQ(Id(14)->s8GEN_TIME_LEFT_ON_DL > 0, !c.bAsked && c.iDays >= 10) << c.iAuto;
    }
}

// ---- recovery ----

TEST_F(InjuryTest, PlayersHealADayAtATimeAndComeBackFromTheList)
{
    Club();
    Start();
    Stats_tDBForm* pHurt = Id(14);
    pHurt->s8GEN_TIME_INJURED = 5;
    Stats_tDBForm* pListed = Id(15);  // on the list as the list leaves him: off the majors
    pListed->s8GEN_TIME_LEFT_ON_DL = 1;
    pListed->s8GEN_LEAGUE_DESIGNATION = 0;
    Id(16)->s8GEN_RATING = 20;             // the worst position player, sent down for him
    Id(29)->s8GEN_LEAGUE_DESIGNATION = 1;  // a minor leaguer called up in his place
    // One call is one day. The listed player's last day runs out in it, so he returns to the
    // majors in the same call and player 16 makes room.
    Injury_RecoverfromInjuries();
    EXPECT_EQ(pHurt->s8GEN_TIME_INJURED, 4);
    EXPECT_EQ(pHurt->s8GEN_LOYALTY_TO_PLAYER, -1);  // at a multiple of 4
    EXPECT_EQ(pListed->s8GEN_TIME_LEFT_ON_DL, 0);
    EXPECT_EQ(pListed->s8GEN_LEAGUE_DESIGNATION, 1);
    // The news tells of the player sent down before the one who recovered.
    EXPECT_EQ(NewsKinds(), (std::vector<int>{Season_kNews_SentDown, Season_kNews_Recovery}));
    // The days go 3, 2, 1, 0. Zero is a multiple of 4 too, so loyalty drops a second time on the
    // last day.
    for (int i = 0; i < 4; ++i)
        Injury_RecoverfromInjuries();
    EXPECT_EQ(pHurt->s8GEN_TIME_INJURED, 0);
    EXPECT_EQ(pHurt->s8GEN_LOYALTY_TO_PLAYER, -2);
    // A healthy player stays at 0 and doesn't go negative.
    Injury_RecoverfromInjuries();
    EXPECT_EQ(pHurt->s8GEN_TIME_INJURED, 0);
}

// ---- queries ----

TEST_F(InjuryTest, TheMostHurtPlayerOffTheListAndTheInjuredPrompt)
{
    Club();
    Start();
    Id(13)->s8GEN_TIME_INJURED = 3;
    Id(14)->s8GEN_TIME_INJURED = 7;
    Id(15)->s8GEN_TIME_INJURED = 7;
    Id(16)->s8GEN_TIME_INJURED = 9;
    Id(16)->s8GEN_TIME_LEFT_ON_DL = 4;  // on the list
    Id(6)->s8GEN_TIME_INJURED = 20;     // a pitcher
    // The pitcher's 20 days and the listed player's 9 are passed over. Players 14 and 15 tie at 7,
    // and the earlier one is kept.
    EXPECT_EQ(Injury_FindMostHurtPlayerNotonDL(kClub), Id(14));
    EXPECT_EQ(_HaveTooManyHurtPlayers(kClub), 1);
    for (size_t i : {13, 14, 15})
        Id(i)->s8GEN_TIME_INJURED = 0;
    // Only the listed player and the pitcher are still hurt, and neither query counts them as
    // enough.
    EXPECT_EQ(Injury_FindMostHurtPlayerNotonDL(kClub), nullptr);
    EXPECT_EQ(_HaveTooManyHurtPlayers(kClub), 0);

    EXPECT_EQ(Injury_IsPlayerInjured(Id(13)), 0);
    // A yes also remembers the player and raises the prompt, which the next two checks read. The
    // healthy player is asked about first for that reason.
    EXPECT_EQ(Injury_IsPlayerInjured(Id(6)), 1);
    EXPECT_EQ(Injury_GetPlayer(), Id(6));
    EXPECT_EQ(dialog_GetCallback(), &_CannotPutInGame_DialogCallback);
    char acText[DIALOG_TEXT_MAX] = {};
    _CannotPutInGame_DialogCallback(dmvsym_Season_Custom_Dialog, dmvsym_dialog_choice,
                                    Dialog_kMessage_NeedText, 0, acText);
    EXPECT_STREQ(acText, "Player 6 is injured and may not be put in the game.");
    // Takes the prompt down so that it doesn't stay up after the test.
    dialog_RudelyKill(0);
}

// ---- the sample disc ----

TEST_F(InjuryTest, TheSampleAilmentsMakeMostInjuriesShort)
{
    const std::vector<_tInjuryData> rows = MkInjury_Table();
    ASSERT_GE(rows.size(), 40u);
    ASSERT_LE(rows.size(), 60u);
    const std::vector<uint8_t> file = MkInjury_File(rows);
    ASSERT_TRUE(Injury_SetInjuryData(file.data(), uint32_t(file.size())));
    // iShortest is the smallest of the ailments' longest lengths, and iLongest the greatest of
    // them.
    int nNotInGame = 0, iShortest = 100, iLongest = 0;
    for (const _tInjuryData& d : rows)
    {
        nNotInGame += d.s8GEN_NOT_INGAME != 0 ? 1 : 0;
        iShortest = std::min<int>(iShortest, d.s16MAX_GAMES);
        iLongest = std::max<int>(iLongest, d.s16MAX_GAMES);
    }
    EXPECT_GE(nNotInGame, 2);
    EXPECT_LE(iShortest, 5);
    EXPECT_GE(iLongest, 100);
    // The days of injuries as a season makes them: minor and major chances 0.0002375 : 0.00008
    // at equal ratings, each ailment's days spread evenly from its shortest to its longest.
    for (bool bPitcher : {false, true})
    {
        // Maps a number of days to its share of all injuries. The shares add up to 1 for each kind
        // of player.
        std::map<int, double> share;
        for (int iMajor = 0; iMajor < 2; ++iMajor)
        {
            // Of all injuries about 0.748 are minor and 0.252 major.
            const double fKind = iMajor ? 0.00008 / 0.0003175 : 0.0002375 / 0.0003175;
            int nTotal = 0;
            auto weight = [&](const _tInjuryData& d)
            {
                return bPitcher ? (iMajor ? d.s8PITCH_MAJOR_LIKELYHOOD : d.s8PITCH_MINOR_LIKELYHOOD)
                                : (iMajor ? d.s8POS_MAJOR_LIKELYHOOD : d.s8POS_MINOR_LIKELYHOOD);
            };
            for (const _tInjuryData& d : rows)
                nTotal += weight(d);
            for (const _tInjuryData& d : rows)
            {
                const int iMax = std::min<int>(d.s16MAX_GAMES, 100);
                // A hundred midpoints stand in for the length draw, each with a hundredth of the
                // ailment's share. For 1-5 they run from 1.02 to 4.98, so days 1 to 4 come up and
                // 5 doesn't, just as in the game's own cut to whole days.
                for (int k = 0; k < 100; ++k)
                    share[std::max(
                        1, int(d.s8MIN_GAMES + (iMax - d.s8MIN_GAMES) * (k + 0.5) / 100))] +=
                        fKind * weight(d) / nTotal / 100;
            }
        }
        double fAcc = 0, fLong = 0;
        int iMedian = 0;
        // The map runs in order of days, so the first day at which the running sum reaches a half
        // is the median. 0 can mark it as not yet found, since each length is at least 1.
        for (const auto& [iDays, f] : share)
        {
            fAcc += f;
            if (iMedian == 0 && fAcc >= 0.5)
                iMedian = iDays;
            fLong += iDays >= 30 ? f : 0;
        }
        EXPECT_GE(iMedian, 7) << bPitcher;
        EXPECT_LE(iMedian, 13) << bPitcher;
        EXPECT_GE(fLong, 0.10) << bPitcher;
        EXPECT_LE(fLong, 0.20) << bPitcher;
    }
    // Pitchers' major injuries are mostly of the arm.
    int nArm = 0, nAll = 0;
    for (const _tInjuryData& d : rows)
    {
        // The first letters of elbow and shoulder are left out of the search, so a capital at the
        // start of a name matches too.
        const std::string s = d.aAILMENT;
        const bool bArm =
            s.find("lbow") != std::string::npos || s.find("houlder") != std::string::npos ||
            s.find("forearm") != std::string::npos || s.find("labrum") != std::string::npos ||
            s.find("rotator") != std::string::npos;
        nAll += d.s8PITCH_MAJOR_LIKELYHOOD;
        nArm += bArm ? d.s8PITCH_MAJOR_LIKELYHOOD : 0;
    }
    // Whole-number division cuts the percentage, so 69.9 counts as 69 and fails.
    EXPECT_GE(nArm * 100 / nAll, 70);
}

TEST_F(InjuryTest, TheSampleLeaguesInjuryRatingsStayOnTheirScale)
{
    // Checks the generated league and not the clubs above, whose injury ratings of 50 lie well off
    // this 0 to 25 scale.
    LoadSampleLeague();
    double fGeneral = 0, fSerious = 0;
    int n = 0;
    for (const Stats_tDBForm& p : m_league.aPlayers)
    {
        EXPECT_GE(p.s8GEN_INJURY_RATING, 0);
        EXPECT_LE(p.s8GEN_INJURY_RATING, 25);
        EXPECT_GE(p.s8GEN_SERIOUS_INJURY_RATING, 0);
        EXPECT_LE(p.s8GEN_SERIOUS_INJURY_RATING, 25);
        fGeneral += p.s8GEN_INJURY_RATING;
        fSerious += p.s8GEN_SERIOUS_INJURY_RATING;
        ++n;
    }
    // An empty league would make this 0 / 0, which is not a number and fails the check.
    EXPECT_NEAR(fGeneral / n, 10.0, 1.5);
    EXPECT_NEAR(fSerious / n, 10.0, 1.5);
}
}  // namespace
