// Player value, the trade verdict, the trade slots and the ways a trade is carried out, over
// small hand-made clubs: club 0 is the user's, club 3 a computer club, club 1 another user's when
// a second user plays.

#include <cstring>
#include <string>
#include <vector>

#include "src/core/util/CallLog.h"
#include "src/movie/Dialog.h"
#include "src/season/Franchise.h"
#include "src/season/Transactions.h"
#include "src/season/TransactionsInternal.h"
#include "src/stats_screens/StDisp.h"
#include "tests/season/SeasonFixture.h"

namespace
{
constexpr int kUser = 0;
constexpr int kOtherUser = 1;
constexpr int kClub = 3;

// Each test describes its players with Add or Roster, loads them with LoadPlayers and then works
// on the loaded records through Id. The number given to Id is the order of adding, so the order of
// the Add and Roster calls decides which index means which player.
class TradeTest : public SeasonTest
{
public:
    // The slots, the computer-offer flag and the last response are globals that outlive a test.
    // They are blanked here so that a test's first count or verdict does not see what another test
    // left.
    void SetUp() override
    {
        SeasonTest::SetUp();
        std::memset(_playerList, 0, sizeof(_playerList));
        _AIInitiated = 0;
        _responseInfo = {};
        CallLog_Clear();
    }

    void TearDown() override
    {
        // A test may end with a prompt still open, for example after an attempted trade, so the
        // dialog is closed while the season it belongs to still exists. The base class is torn
        // down last.
        dialog_RudelyKill(0);
        std::memset(_playerList, 0, sizeof(_playerList));
        _AIInitiated = 0;
        Season_Close();
        SeasonTest::TearDown();
    }

    // A player of a club at level 1 major or 0 minor, 31 years old (no youth weight) and healthy;
    // ids count from 1000, the name "Pn" from the id.
    Stats_tDBForm& Add(int iTeam, int iPos, int iLevel, int iRating = 50, char cRole = 'R')
    {
        // The id is taken before the push, so the first player added gets 1000 and Id(0) finds
        // him.
        Stats_tDBForm p = MakePlayer(1000 + int(m_players.size()), iTeam, iPos);
        p.s8GEN_LEAGUE_DESIGNATION = int8_t(iLevel);
        p.cPITCH_ROLE = iPos == 1 ? uint8_t(cRole) : 0;
        p.s8GEN_RATING = int8_t(iRating);
        p.s8GEN_AGE = 31;
        p.s8GEN_HEALTH_RATING = 100;
        std::memset(p.aGEN_NAME, 0, sizeof(p.aGEN_NAME));
        std::snprintf(p.aGEN_NAME, sizeof(p.aGEN_NAME), "P%zu", m_players.size());
        m_players.push_back(p);
        // The reference points into the vector, and the next Add may move the elements. Callers
        // therefore finish with it before they add anyone else.
        return m_players.back();
    }

    // A club's major roster of 12 pitchers (5 starters) and 13 position players, all rated 60.
    void Roster(int iTeam)
    {
        // The first club loaded this way has its starters at 0 to 4, relievers at 5 to 11 and
        // position players at 12 to 24, with positions 2 to 9 and then 2 to 6. A second roster
        // repeats this from 25: pitchers 25 to 36, position players 37 to 49.
        for (int i = 0; i < 12; ++i)
            Add(iTeam, 1, 1, 60, i < 5 ? 'S' : 'R');
        for (int i = 0; i < 13; ++i)
            Add(iTeam, 2 + i % 8, 1, 60);
    }

    void LoadPlayers()
    {
        Stats_Reset();
        m_region.clear();
        // An ASSERT in a helper ends the helper and not the test that called it, so after a failed
        // load the test still runs on and may report further errors.
        ASSERT_TRUE(Load(m_players));
    }

    static Stats_tDBForm* Id(size_t i)
    {
        return Stats_GetPlayerByID(1000 + int(i));
    }

    // Starts a season with nUsers human clubs (clubs 0, 1, ...).
    static Season_tSeason* StartSeason(int nUsers)
    {
        // The result can be null, which is why callers wrap the call in ASSERT_NE. The count of
        // human clubs is written after the start, so it replaces whatever the start had set.
        Season_tSeason* s = SeasonTest_Start();
        if (s != nullptr)
            s->choices.iPlayerCnt = int8_t(nUsers);
        return s;
    }

    // The index in this vector plus 1000 is the player's id.
    std::vector<Stats_tDBForm> m_players;
};

// ---- player value ----

TEST_F(TradeTest, ValueFollowsAgeRatingPotentialMoneyAndInjuries)
{
    // The expected values are written as sums because each part is cut to a whole number on its
    // own. At 30 the parts are 94.4 and 1.8, giving 94 + 1 = 95, while cutting their sum of 96.2
    // would give 96. At 18 the rating part is 0.7 x 70 = 49.
    struct Case
    {
        const char* pszName;
        bool bFranchise;
        int iAge, iRating, iPotential, iInjury, iSerious, iSalary, iWorth;
        int iValue;
    } aCases[] = {
        {"30: 1.18 x rating + 0.02 x potential", true, 30, 80, 90, 0, 0, 0, 0, 94 + 1},
        {"31: only 1.2 x rating", true, 31, 80, 90, 0, 0, 0, 0, 96},
        {"18: half the rating and half the potential", true, 18, 70, 80, 0, 0, 0, 0, 49 + 40},
        {"rating 96 adds 1", true, 31, 96, 0, 0, 0, 0, 0, 115 + 1},
        {"rating 100 adds 25", true, 31, 100, 0, 0, 0, 0, 0, 120 + 25},
        {"injuries take 0.08 and 0.02", true, 31, 80, 0, 50, 50, 0, 0, 96 - 4 - 1},
        {"overpaid by 10 on a budget factor 0.4", true, 31, 80, 0, 0, 0, 20, 10, 96 - 1},
        {"outside a franchise no potential", false, 30, 80, 90, 0, 0, 0, 0, 94},
        {"outside a franchise no money", false, 31, 80, 0, 0, 0, 20, 10, 96},
    };
    // One loaded player serves all the rows. The loop rewrites each field that a row varies, so
    // nothing carries over from the row before.
    Add(kClub, 2, 1);
    LoadPlayers();
    Stats_TeamDB_GetTeam(kClub)->s16GEN_EXPECTED_INCOME = 450;
    Stats_tDBForm* p = Id(0);
    for (const Case& c : aCases)
    {
        // The franchise state outlives a row, so each row sets it one way or the other. Without a
        // franchise the 30-year-old keeps the rating weight of 1.18, 94.4 cut to 94, and just
        // loses the part for his potential.
        if (c.bFranchise)
            FranchiseTest_Use(SEASON_FIRST_YEAR);
        else
            FranchiseTest_End();
        p->s8GEN_AGE = int8_t(c.iAge);
        p->s8GEN_RATING = int8_t(c.iRating);
        p->s8GEN_POTENTIAL_RATING = int8_t(c.iPotential);
        p->s8GEN_INJURY_RATING = int8_t(c.iInjury);
        p->s8GEN_SERIOUS_INJURY_RATING = int8_t(c.iSerious);
        p->s16GEN_SALARY = int16_t(c.iSalary);
        p->s16GEN_VALUE = int16_t(c.iWorth);
        EXPECT_EQ(Transactions_EvaluatePlayer(p, kClub), c.iValue) << c.pszName;
    }
    // A null player is worth 0 and is not an error, so an empty slot can be valued.
    EXPECT_EQ(Transactions_EvaluatePlayer(nullptr, kClub), 0);
}

TEST_F(TradeTest, GroupsWeighOnlyWhatIsAboveTheMinimum)
{
    // Rating 55 at 31 is worth 66; an injury rating of 13 takes 1 more: exactly 65.
    Add(kClub, 2, 1, 55).s8GEN_INJURY_RATING = 13;
    // Two such players sit exactly on the franchise minimum: 1.2 x 55 = 66, less 13 x 0.08 = 1.04
    // cut to 1, while 13 x 0.02 is cut to 0.
    Add(kClub, 3, 1, 55).s8GEN_INJURY_RATING = 13;
    Add(kClub, 4, 1, 80);  // 96
    LoadPlayers();
    FranchiseTest_Use(SEASON_FIRST_YEAR);
    ASSERT_EQ(Transactions_GetMinPlayerValue(), 65);
    Stats_tDBForm* aTwo[2] = {Id(0), Id(1)};
    // A player worth exactly the minimum weighs nothing, so a pile of such players cannot buy a
    // better one.
    EXPECT_EQ(_SumRatings(2, aTwo, kClub), 0);
    Stats_tDBForm* aThree[4] = {Id(0), Id(2), nullptr, Id(1)};
    // The 96 stands 31 above the minimum and counts double, so the group weighs 62.
    EXPECT_EQ(_SumRatings(4, aThree, kClub), 2 * (96 - 65)) << "read to the first null";
    EXPECT_EQ(_SumRatings(0, aThree, kClub), 0);
    FranchiseTest_End();
    EXPECT_EQ(Transactions_GetMinPlayerValue(), 50);
    // Outside a franchise the minimum drops to 50, so the same two players now weigh something: 15
    // above it each, doubled to 30, 60 for the pair.
    EXPECT_EQ(_SumRatings(2, aTwo, kClub), 2 * 2 * (66 - 1 - 50));
}

// ---- the verdict ----

// Club 3 (B, computer) is asked for its minor leaguer by club 0 (A); both clubs have full major
// rosters, so moving minor leaguers leaves B's rating alone and the score is the weights'.
TEST_F(TradeTest, TheVerdictWeighsLoyaltyMoneyAndNearMisses)
{
    // Each row is one trade of one player for one. Without a franchise a rating of 60 is worth 72
    // and weighs 2 x (72 - 50) = 44, while a 40 is worth 48, below the minimum, and weighs 0. The
    // even row therefore sets 44 against 44.
    struct Case
    {
        const char* pszName;
        bool bFranchise;
        int iOffered, iAsked;  // ratings (31 years old: value 1.2 x rating)
        int iLoyalty;          // the club's loyalty to the asked player
        const char* pszAskedName;
        bool bOverBudget;  // B over its budget, the offered player paid more
        float fCashA;
        // The expected return value is what tells yes from no. A plain yes is expected to leave
        // Message_Harsh_Rejection in the response, so the message type alone does not show a
        // refusal.
        int iAccept;
        Message_Type type;
        int iRef;  // 0 the offered player, 1 the asked one, -1 not checked
        // The points asked for in a near miss. In the franchise row the score is -14 + 3 = -11, so
        // 11 are asked; the two other near misses that are refused ask a flat 100.
        int iBP;   // -1 not checked
    } aCases[] = {
        {"even: a plain yes", false, 60, 60, 0, "P1", false, 0, 1, Message_Harsh_Rejection, -1, -1},
        {"loyalty 51 refuses", false, 90, 60, 51, "P1", false, 0, 0, Message_Loyal_Rejection, 1,
         -1},
        {"money refuses before loyalty", true, 90, 60, 51, "P1", true, 0, 0,
         Message_Money_Rejection, 0, -1},
        {"over budget refuses a good deal", true, 90, 60, 0, "P1", true, 0, 0,
         Message_Money_Rejection, 0, -1},
        // "A" is 65, rating 60: key 125, remainder 25 below loyalty 30.
        {"the name's key under the loyalty refuses", false, 60, 60, 30, "A", false, 0, 0,
         Message_Loyal_Rejection, 1, -1},
        {"the name's key over the loyalty passes", false, 60, 60, 20, "A", false, 0, 1,
         Message_Harsh_Rejection, -1, -1},
        // Offered weight 0, asked 2 x (72 - 50) = 44: score -44 + 60 + 3 with him gone.
        {"a near miss rid of an unwanted player", false, 40, 60, -31, "P1", false, 0, 1,
         Message_Unloyal_Acceptance, 1, -1},
        {"a near miss asks 100 outside a franchise", false, 40, 60, 0, "P1", false, 0, 0,
         Message_Soft_Rejection, -1, 100},
        {"a near miss asks 100 when the offering club owes", true, 40, 60, 0, "P1", false, -5.0f, 0,
         Message_Soft_Rejection, -1, 100},
        // Franchise: asked value 72 - 65 = 7 weighs 14; score -14 + 3.
        {"a near miss in a franchise asks the gap", true, 40, 60, 0, "P1", false, 0, 0,
         Message_Soft_Rejection, 1, 11},
        // Asked 1.2 x 90 = 108 weighs 116: -116 / 2 is below -25.
        {"a wide gap is refused harshly", false, 40, 90, 0, "P1", false, 0, 0,
         Message_Harsh_Rejection, 1, -1},
    };
    // The league is rebuilt for each row, as the ratings, names and loyalties are fixed before the
    // load. The user's roster goes in first, so the offered player is index 50 and the asked one
    // 51.
    for (const Case& c : aCases)
    {
        m_players.clear();
        Roster(kUser);
        Roster(kClub);
        const size_t iOffered = m_players.size();
        // The offered player earns 30 against the asked one's 10 in each row, so the club would
        // take on pay every time. It matters in the rows where the club is also put over its
        // budget below.
        Add(kUser, 2, 0, c.iOffered).s16GEN_SALARY = 30;
        Stats_tDBForm& asked = Add(kClub, 2, 0, c.iAsked);
        asked.s16GEN_SALARY = 10;
        asked.s8GEN_LOYALTY_TO_PLAYER = int8_t(c.iLoyalty);
        // The name is part of the key that is compared with the loyalty, so the whole field is
        // blanked before the row's name replaces the one from Add.
        std::memset(asked.aGEN_NAME, 0, sizeof(asked.aGEN_NAME));
        std::strcpy(asked.aGEN_NAME, c.pszAskedName);
        LoadPlayers();
        if (c.bFranchise)
            FranchiseTest_Use(SEASON_FIRST_YEAR);
        else
            FranchiseTest_End();
        Stats_tTeamDBForm* b = Stats_TeamDB_GetTeam(kClub);
        // No expected income and 100 in debt puts the club over its budget. The other rows get 700
        // and 100 in hand, so that money does not decide them.
        b->s16GEN_EXPECTED_INCOME = int16_t(c.bOverBudget ? 0 : 700);
        b->fGEN_CASH_ON_HAND = c.bOverBudget ? -100.0f : 100.0f;
        Stats_TeamDB_GetTeam(kUser)->fGEN_CASH_ON_HAND = c.fCashA;
        Stats_tDBForm* pOffered = Id(iOffered);
        Stats_tDBForm* pAsked = Id(iOffered + 1);
        Stats_tDBForm* apOffer[1] = {pOffered};
        Stats_tDBForm* apAsk[1] = {pAsked};
        _responseInfo = {};
        // With -1 in place beforehand, a verdict that forgot to set the points would fail the rows
        // that expect 100 or 11.
        _responseInfo.BP = -1;
        // The counts come first, then the offering club's list, then the list of the club that is
        // asked and judges.
        EXPECT_EQ(Transactions_CheckATrade(1, 1, apOffer, apAsk), c.iAccept) << c.pszName;
        EXPECT_EQ(_responseInfo.messageType, c.type) << c.pszName;
        if (c.iRef >= 0)
        {
            EXPECT_EQ(_responseInfo.playerReference, c.iRef == 0 ? pOffered : pAsked) << c.pszName;
        }
        if (c.iBP >= 0)
        {
            EXPECT_EQ(_responseInfo.BP, c.iBP) << c.pszName;
        }
        // The verdict is a trial, so both players must still be on their own clubs afterwards,
        // whatever the answer was.
        EXPECT_EQ(pOffered->s8GEN_TEAMINX, kUser) << c.pszName;
        EXPECT_EQ(pAsked->s8GEN_TEAMINX, kClub) << c.pszName;
        // The second reference is checked in the franchise near miss, the one soft refusal whose
        // row also names a first player: the asked man comes first and the offered one second.
        if (c.type == Message_Soft_Rejection && c.iRef >= 0)
        {
            EXPECT_EQ(_responseInfo.playerReference2, pOffered) << c.pszName;
        }
    }
}

TEST_F(TradeTest, AVerdictLeavesEveryPlayerOnHisClub)
{
    Roster(kUser);
    Roster(kClub);
    LoadPlayers();
    // Two major pitchers and a hitter for two of B's regulars, and a list of one club's players
    // holding another's: each player ends where he began.
    Stats_tDBForm* apOffer[3] = {Id(0), Id(1), Id(13)};
    // The last man here, Id(2), is the user's own although he stands in the other club's list.
    // Putting players back by list instead of by the club each came from would leave him on club
    // 3.
    Stats_tDBForm* apAsk[3] = {Id(25), Id(40), Id(2)};
    Stats_tDBForm* apOffer2[2] = {Id(0), Id(1)};
    Stats_tDBForm* apAsk2[2] = {Id(25), Id(40)};
    Transactions_CheckATrade(2, 2, apOffer2, apAsk2);
    Transactions_CheckATrade(3, 3, apOffer, apAsk);
    // The vector still holds the clubs as they were given to the load, so it serves as the record
    // of where each player began.
    for (size_t i = 0; i < m_players.size(); ++i)
        EXPECT_EQ(Id(i)->s8GEN_TEAMINX, m_players[i].s8GEN_TEAMINX) << i;
}

TEST_F(TradeTest, AnEmptyListIsRefusedWithoutATrial)
{
    Roster(kClub);
    Add(kUser, 2, 1, 99);
    LoadPlayers();
    // A player rated 99 is offered for nothing, a gift by any weighing, and is still refused. An
    // empty list is thus turned down before values are compared.
    Stats_tDBForm* apOffer[4] = {Id(25), nullptr, nullptr, nullptr};
    Stats_tDBForm* apNone[4] = {};
    // A list is empty both with a count of 0 and with a count of 4 that holds nothing but nulls.
    for (int iCount : {0, 4})
    {
        // Message_Cnt is a marker that no verdict in these tests leaves behind, so the next check
        // proves that the refusal wrote its own type.
        _responseInfo.messageType = Message_Cnt;
        EXPECT_EQ(Transactions_CheckATrade(1, iCount, apOffer, apNone), 0);
        EXPECT_EQ(_responseInfo.messageType, Message_Harsh_Rejection);
        EXPECT_EQ(_responseInfo.playerReference, nullptr);
        EXPECT_EQ(Transactions_CheckATrade(iCount, 1, apNone, apOffer), 0);
        // A null list pointer with a count of 1 is also refused, and must not be read through.
        EXPECT_EQ(Transactions_CheckATrade(1, 1, apOffer, nullptr), 0);
    }
    EXPECT_EQ(Id(25)->s8GEN_TEAMINX, kUser);
    EXPECT_EQ(_GetBestGuy(0, apOffer), nullptr);
}

TEST_F(TradeTest, TheBestGuyIsTheFirstOfTheHighestRated)
{
    Add(kClub, 2, 1, 70);
    Add(kClub, 3, 1, 80);
    Add(kClub, 4, 1, 80);
    LoadPlayers();
    // Id(1) and Id(2) are both rated 80 and the earlier one is expected, so a later player has to
    // be strictly better to take over. With a count of 1 the search stops at the 70.
    Stats_tDBForm* ap[3] = {Id(0), Id(1), Id(2)};
    EXPECT_EQ(_GetBestGuy(3, ap), Id(1));
    EXPECT_EQ(_GetBestGuy(1, ap), Id(0));
}

// ---- slots ----

TEST_F(TradeTest, SlotsFillFromTheFrontAndCloseUp)
{
    for (int i = 0; i < 5; ++i)
        Add(kClub, 2 + i, 1);
    LoadPlayers();
    // A club has four trade slots, so the fifth of these calls changes nothing.
    for (int i = 0; i < 5; ++i)
        Transactions_AddPlayertoTrade(kClub, Id(size_t(i)));
    EXPECT_EQ(_CountPlayers(kClub), 4) << "a fifth player is ignored";
    EXPECT_EQ(Transactions_GetPlayerFromTrade(kClub, 3), Id(3));
    // The slots go from 0, 1, 2, 3 to 0, 1, 2 and then to 0, 2. Removing a man from the middle
    // moves the later ones forward, which the search up to the first null relies on.
    Transactions_SubPlayerfromTrade(kClub, Id(3));
    Transactions_SubPlayerfromTrade(kClub, Id(1));
    EXPECT_EQ(Transactions_GetPlayerFromTrade(kClub, 0), Id(0));
    EXPECT_EQ(Transactions_GetPlayerFromTrade(kClub, 1), Id(2));
    EXPECT_EQ(Transactions_GetPlayerFromTrade(kClub, 2), nullptr);
    Transactions_SubPlayerfromTrade(kClub, Id(4));  // not slotted
    EXPECT_EQ(_CountPlayers(kClub), 2);

    // Indexes out of range change and find nothing.
    Transactions_AddPlayertoTrade(30, Id(4));
    Transactions_AddPlayertoTrade(-1, Id(4));
    Transactions_SubPlayerfromTrade(30, Id(0));
    EXPECT_EQ(Transactions_GetPlayerFromTrade(kClub, 4), nullptr);
    EXPECT_EQ(Transactions_GetPlayerFromTrade(kClub, -1), nullptr);
    EXPECT_EQ(Transactions_GetPlayerFromTrade(30, 0), nullptr);
    EXPECT_EQ(_CountPlayers(-1), 0);

    // A computer offer survives exactly one clearing.
    _AIInitiated = 1;
    // The first clearing uses up the flag and keeps the players; the second finds the flag at 0
    // and empties the slots. This lets the trade screen clear on opening without losing the offer
    // it was opened for.
    Transactions_InitPlayerArrays();
    EXPECT_EQ(_CountPlayers(kClub), 2);
    EXPECT_EQ(_AIInitiated, 0);
    Transactions_InitPlayerArrays();
    EXPECT_EQ(_CountPlayers(kClub), 0);
}

TEST_F(TradeTest, AnAttemptOpensThePromptThatFits)
{
    // The rows follow the checks made before a prompt opens. A club may hold 51 players after the
    // trade: 51 - 1 + 2 = 52 is stopped, 50 - 1 + 2 = 51 goes on to the verdict.
    struct Case
    {
        const char* pszName;
        int nUserPlayers;  // at all levels, the offered players among them
        int nOffered, nAsked;
        int iPartner;
        int iLoyaltyToTeam;  // of the offered players
        bool bFranchise;
        int iAskedRating;
        dmvSymbolType dialog;
        dialog_tCallback pfPrompt;
        // Whether the computer club was asked for a verdict at all. A full roster, another user's
        // club or a loyal player opens a prompt before that point.
        bool bVerdict;
    } aCases[] = {
        {"51 players take two for one", 51, 1, 2, kClub, 0, false, 60, dmvsym_TradeVerify_Dialog,
         _OverMaxPlayers_DialogCallback, false},
        {"51 players trade one for one", 51, 1, 1, kClub, 0, false, 60, dmvsym_TradeVerify_Dialog,
         _CPUAccepts_DialogCallback, true},
        {"50 players take two for one", 50, 1, 2, kClub, 0, false, 10, dmvsym_TradeVerify_Dialog,
         _CPUAccepts_DialogCallback, true},
        {"another user decides", 30, 1, 1, kOtherUser, 0, false, 60, dmvsym_TradeVerify_Dialog,
         _TradeAccept_DialogCallback, false},
        {"loyalty 25 pleads", 30, 2, 1, kClub, 25, false, 60, dmvsym_TradeVerify_Dialog,
         _LoyalPlayers_DialogCallback, false},
        {"loyalty 24 does not", 30, 1, 1, kClub, 24, false, 60, dmvsym_TradeVerify_Dialog,
         _CPUAccepts_DialogCallback, true},
        {"a wide gap is refused", 30, 1, 1, kClub, 0, false, 99, dmvsym_Season_TradeReject_Dialog,
         _TradeRejected_DialogCallback, true},
        {"a near miss in a season is refused", 30, 1, 1, kClub, 0, false, 66,
         dmvsym_Season_TradeReject_Dialog, _TradeRejected_DialogCallback, true},
        {"a near miss in a franchise asks BP", 30, 1, 1, kClub, 0, true, 66,
         dmvsym_TradeVerify2_Dialog, _TradeNeedBP_DialogCallback, true},
    };
    for (const Case& c : aCases)
    {
        m_players.clear();
        std::memset(_playerList, 0, sizeof(_playerList));
        // Slots and dialog are cleared before each row, as a prompt left from the row before could
        // be taken for this row's.
        dialog_RudelyKill(0);
        // The first 25 are major leaguers and the rest minor leaguers, so index 25 is the first of
        // the user's men that can be offered without touching his major roster.
        for (int i = 0; i < c.nUserPlayers; ++i)
            Add(kUser, 2 + i % 8, i < 25 ? 1 : 0, 60).s8GEN_LOYALTY_TO_TEAM =
                int8_t(c.iLoyaltyToTeam);
        Roster(c.iPartner);
        for (int i = 0; i < c.nAsked; ++i)
            Add(c.iPartner, 2, 0, c.iAskedRating);
        LoadPlayers();
        ASSERT_NE(StartSeason(2), nullptr);
        if (c.bFranchise)
            FranchiseTest_Use(SEASON_FIRST_YEAR);
        else
            FranchiseTest_End();
        // Offered: minor leaguers of the user's, rated 60.
        for (int i = 0; i < c.nOffered; ++i)
            Transactions_AddPlayertoTrade(kUser, Id(size_t(25 + i)));
        // The partner's 25 major leaguers follow the user's players, so his asked minor leaguers
        // start at nUserPlayers + 25.
        for (int i = 0; i < c.nAsked; ++i)
            Transactions_AddPlayertoTrade(c.iPartner, Id(size_t(c.nUserPlayers + 25 + i)));
        const int iLoyaltyBefore = Transactions_GetPlayerFromTrade(kUser, 0)->s8GEN_LOYALTY_TO_TEAM;
        _responseInfo.messageType = Message_Cnt;
        Transactions_AttemptTrade(kUser, c.iPartner);
        EXPECT_EQ(dialog_getCurrentDialog(), c.dialog) << c.pszName;
        EXPECT_EQ(dialog_GetCallback(), c.pfPrompt) << c.pszName;
        EXPECT_EQ(_responseInfo.messageType != Message_Cnt, c.bVerdict) << c.pszName;
        // Both prompts that follow a refusal, the plain one and the one asking for points, cost
        // the offered player 3 of his loyalty to the club that tried to trade him.
        const bool bRefused = c.pfPrompt == _TradeRejected_DialogCallback ||
                              c.pfPrompt == _TradeNeedBP_DialogCallback;
        EXPECT_EQ(Transactions_GetPlayerFromTrade(kUser, 0)->s8GEN_LOYALTY_TO_TEAM,
                  iLoyaltyBefore - (bRefused ? 3 : 0))
            << c.pszName;
        if (c.pfPrompt == _LoyalPlayers_DialogCallback)
        {
            // The two clubs must be remembered here, since the trade is still undecided while the
            // prompt for the loyal players is open.
            EXPECT_EQ(_iTeamIndex1, kUser);
            EXPECT_EQ(_iTeamIndex2, c.iPartner);
        }
        EXPECT_EQ(_CountPlayers(kUser), c.nOffered) << "the slots stay until a prompt acts";
    }

    // Without slotted players on either side nothing opens.
    dialog_RudelyKill(0);
    // The user's slot is still filled from the last row, so this tries a trade with one side
    // empty. Club 30 is out of range and counts as empty too.
    std::memset(_playerList[kClub], 0, sizeof(_playerList[kClub]));
    Transactions_AttemptTrade(kUser, kClub);
    Transactions_AttemptTrade(kUser, 30);
    EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_Null);
}

// ---- carrying trades out ----

TEST_F(TradeTest, ASlottedTradeMovesResetsLogsAndClears)
{
    Roster(kUser);
    Roster(kClub);
    for (int i = 0; i < 3; ++i)
        Add(kClub, 2 + i, 0, 50);  // minor leaguers to call up
    for (int i = 0; i < 3; ++i)
        Add(kUser, 1, 0, 50);
    LoadPlayers();
    ASSERT_NE(StartSeason(1), nullptr);
    // The user's club is current team 0 and the other side current team 1, the same order that a
    // computer offer sets up.
    Season_SetCurrentTeam(0, kUser);
    Season_SetCurrentTeam(1, kClub);
    // The user gives two active pitchers for a pitcher and a position player.
    Stats_tDBForm* apUser[2] = {Id(5), Id(6)};
    Stats_tDBForm* apClub[2] = {Id(30), Id(40)};
    for (Stats_tDBForm* p : apUser)
        Transactions_AddPlayertoTrade(kUser, p);
    for (Stats_tDBForm* p : apClub)
    {
        Transactions_AddPlayertoTrade(kClub, p);
        // Lineup places, a backup and a start share are planted so that the resets checked below
        // have something to clear.
        StatsTest::SetStarter(p, 0);
        p->s16GEN_BACKUP_VS_RHP = 7;
        p->s8GEN_PERCENT_START_VS_RHP = 80;
    }
    StDisp_SetTradeDispScrn(1);  // the other club's roster is shown
    Rand_srand(7);
    _PerformTrade(1);
    for (Stats_tDBForm* p : apUser)
        EXPECT_EQ(p->s8GEN_TEAMINX, kClub);
    for (Stats_tDBForm* p : apClub)
    {
        EXPECT_EQ(p->s8GEN_TEAMINX, kUser);
        // The new loyalties are checked as ranges, so the test does not hang on the exact random
        // draws.
        EXPECT_GE(p->s8GEN_LOYALTY_TO_TEAM, 0);
        EXPECT_LE(p->s8GEN_LOYALTY_TO_TEAM, 20);
        EXPECT_GE(p->s8GEN_LOYALTY_TO_PLAYER, 20);
        EXPECT_LE(p->s8GEN_LOYALTY_TO_PLAYER, 30);
        EXPECT_EQ(p->s8GEN_YEARS_TEAM, 0) << "traded on opening day";
        EXPECT_EQ(p->s8HITTING_LINEUP_VS_RHP + p->s8HITTING_LINEUP_VS_LHP +
                      p->s8HITTING_LINEUP_VS_RHP_DH + p->s8HITTING_LINEUP_VS_LHP_DH,
                  0);
        EXPECT_EQ(p->s8STARTING_POSITION_RHP + p->s8STARTING_POSITION_LHP +
                      p->s8STARTING_POSITION_RHP_DH + p->s8STARTING_POSITION_LHP_DH,
                  0);
        EXPECT_EQ(p->s16GEN_BACKUP_VS_RHP, -1);
        EXPECT_EQ(p->s8GEN_PERCENT_START_VS_RHP, 0);
    }
    // Both clubs count the players moved in either direction, 2 + 2, and the news holds one entry
    // for each of them.
    EXPECT_EQ(Stats_TeamDB_GetTeam(kUser)->s8GEN_NUM_PLAYERS_TRADED, 4);
    EXPECT_EQ(Stats_TeamDB_GetTeam(kClub)->s8GEN_NUM_PLAYERS_TRADED, 4);
    int nNews = 0;
    for (const Season_tNews& n : SeasonTest_News())
        nNews += n.iType == Season_kNews_AcquiredTrade ? 1 : 0;
    EXPECT_EQ(nNews, 4);
    // The computer club, a pitcher long and a position player short, is balanced back.
    EXPECT_EQ(_CountClub(kClub,
                         [](const Stats_tDBForm* p) { return _IsActiveMajor(p) && _IsPitcher(p); }),
              12);
    EXPECT_EQ(_CountClub(kClub, [](const Stats_tDBForm* p)
                         { return _IsActiveMajor(p) && !_IsPitcher(p); }),
              13);
    EXPECT_EQ(StDisp_GetTradeDispScrn(), 0);  // the trade screen was left
    EXPECT_EQ(_CountPlayers(kUser) + _CountPlayers(kClub), 0);
    EXPECT_EQ(_AIInitiated, 0);
}

TEST_F(TradeTest, AComputerTradeLeavesTheSlotsAndAUsersClubAlone)
{
    Roster(kUser);
    Roster(kClub);
    Roster(kClub + 1);
    Add(kClub + 1, 2, 0, 50);  // minor leaguers to call up
    Add(kClub, 1, 0, 50);
    LoadPlayers();
    ASSERT_NE(StartSeason(1), nullptr);
    // An unrelated choice in the user's slots must survive, because a trade between computer clubs
    // passes its own lists and does not go through the slots.
    Stats_tDBForm* apSlot[1] = {Id(20)};
    Transactions_AddPlayertoTrade(kUser, apSlot[0]);
    // Computer clubs: club 3 gives two relievers for a reliever and a position player of club 4.
    Stats_tDBForm* apGive[2] = {Id(30), Id(31)};
    Stats_tDBForm* apGet[2] = {Id(55), Id(65)};
    Transactions_PerformAITrade(2, 2, apGive, apGet);
    EXPECT_EQ(apGive[0]->s8GEN_TEAMINX, kClub + 1);
    EXPECT_EQ(apGet[1]->s8GEN_TEAMINX, kClub);
    EXPECT_EQ(_CountClub(kClub + 1, [](const Stats_tDBForm* p)
                         { return _IsActiveMajor(p) && !_IsPitcher(p); }),
              13);
    EXPECT_EQ(_CountClub(kClub,
                         [](const Stats_tDBForm* p) { return _IsActiveMajor(p) && _IsPitcher(p); }),
              12);
    EXPECT_EQ(Stats_TeamDB_GetTeam(kClub)->s8GEN_NUM_PLAYERS_TRADED, 4);
    EXPECT_EQ(_CountPlayers(kUser), 1);

    // With the user's club: he is one pitcher short and stays so.
    Stats_tDBForm* apUser[1] = {Id(1)};
    Stats_tDBForm* apHitter[1] = {Id(40)};
    // The same call with the user's club in it must not choose for him: 12 - 1 = 11 pitchers stay
    // until he acts.
    Transactions_PerformAITrade(1, 1, apUser, apHitter);
    EXPECT_EQ(_CountClub(kUser,
                         [](const Stats_tDBForm* p) { return _IsActiveMajor(p) && _IsPitcher(p); }),
              11);
}

TEST_F(TradeTest, AComputerOfferIsSlottedAndShown)
{
    Roster(kUser);
    Roster(kClub);
    LoadPlayers();
    ASSERT_NE(StartSeason(1), nullptr);
    Transactions_AddPlayertoTrade(kUser, Id(1));  // an earlier choice goes
    Stats_tDBForm* apClub[2] = {Id(30), Id(31)};
    Stats_tDBForm* apUser[1] = {Id(2)};
    // The offering club's list comes first in the call, yet the user's club becomes current team 0
    // and the offering club team 1. The slots are filled by the club of each player.
    Transactions_JumptoTradeScreen(2, 1, apClub, apUser, 1);
    EXPECT_EQ(Season_GetCurrentTeam(0), kUser);
    EXPECT_EQ(Season_GetCurrentTeam(1), kClub);
    EXPECT_EQ(_AIInitiated, 1);
    EXPECT_EQ(_CountPlayers(kClub), 2);
    EXPECT_EQ(_CountPlayers(kUser), 1);
    EXPECT_EQ(Transactions_GetPlayerFromTrade(kUser, 0), Id(2));
    EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_TradeOffered_Dialog);
    EXPECT_EQ(dialog_GetCallback(), _AIOfferedTrade_DialogCallback);
    // The screen opening after the offer keeps it once.
    Transactions_InitPlayerArrays();
    EXPECT_EQ(_CountPlayers(kClub), 2);
}
}  // namespace
