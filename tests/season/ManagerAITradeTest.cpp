// The computer's trade building: over the sample league for the bounds every formulated deal
// keeps, and over small hand-made clubs for the lists' edges.

#include <cstring>
#include <map>
#include <vector>

#include "src/core/memory/Mem.h"
#include "src/core/util/CallLog.h"
#include "src/core/util/SHeap.h"
#include "src/movie/Dialog.h"
#include "src/season/ManagerAI.h"
#include "src/season/Transactions.h"
#include "src/season/TransactionsInternal.h"
#include "src/stats/StatsCalc.h"
#include "tests/season/SeasonFixture.h"

namespace
{
// Runs the computer club's trade building and checks the deals it returns as well as what it
// leaves behind. The sample league gives broad bounds over many clubs, while small hand-made
// leagues pin down list sizes and rating gaps. Tests seed the generator before a deal is built, so
// a run can be repeated, and compare a snapshot of player clubs from before with one from after to
// tell a proposed deal from one carried out. The trade list, the initiated flag, the current
// dialog and the random script are global state, so the fixture and some loops clear them between
// attempts.
constexpr int kClub = 3;

class ManagerAITradeTest : public SeasonTest
{
public:
    void SetUp() override
    {
        // The base fixture is set up first; the trade globals are then cleared on top of it.
        SeasonTest::SetUp();
        // _playerList and _AIInitiated are globals that outlive a test, so an offer left by one
        // test would otherwise be read by the next.
        std::memset(_playerList, 0, sizeof(_playerList));
        _AIInitiated = 0;
    }

    void TearDown() override
    {
        // Without this a test that stopped early on a failed assertion would leave its scripted
        // draws to the next one.
        Rand_SetScript(nullptr, 0);
        dialog_RudelyKill(0);
        std::memset(_playerList, 0, sizeof(_playerList));
        _AIInitiated = 0;
        // A test may already have closed its season, as the last league test does, so this call
        // has to work with none open. It comes before the base fixture takes down the rest.
        Season_Close();
        SeasonTest::TearDown();
    }

    // A season of the sample league with computer trading on; the clubs listed are human.
    Season_tSeason* StartSampleSeason(const std::vector<int>& aHumans)
    {
        // The league has to be loaded before the season starts on it. A null result is passed on,
        // and callers assert on it before they touch the choices.
        LoadSampleLeague();
        Season_tSeason* s = SeasonTest_Start();
        if (s == nullptr)
            return nullptr;
        s->choices.bCPUTrade = 1;
        // The first iPlayerCnt entries of aTeamList name the human clubs, so count and entries
        // have to be set together. An empty list gives 0 and leaves all the clubs to the computer.
        s->choices.iPlayerCnt = int8_t(aHumans.size());
        for (size_t i = 0; i < aHumans.size(); ++i)
            s->aTeamList[i].iTeamInx = int8_t(aHumans[i]);
        return s;
    }

    // Every player's club by id (the formulation re-sorts the view).
    static std::map<int, int> Clubs()
    {
        // Keyed by player id, two snapshots compare equal when nobody moved, whatever order the
        // view is in at the time.
        std::map<int, int> m;
        for (Stats_tDBForm* p : ViewOrder())
            m[p->s16GENERAL_ID] = p->s8GEN_TEAMINX;
        return m;
    }

    // Every club but T is run by a user.
    static void HumansAllBut(Season_tSeason* s, int T)
    {
        // n moves on only for clubs other than T, which keeps the entries without a gap. With T =
        // 2, entries 0 and 1 hold clubs 0 and 1, entry 2 holds club 3, and the count ends at 29.
        int n = 0;
        for (int i = 0; i < 30; ++i)
            if (i != T)
                s->aTeamList[n++].iTeamInx = int8_t(i);
        s->choices.iPlayerCnt = int8_t(n);
    }

    static int Weight(Stats_tDBForm* p, int iTeam)
    {
        // Twice the value above the minimum, cut off at 0. A player 10 above the minimum weighs
        // 20, and one below it weighs nothing instead of lowering the sum.
        return std::max(
            0, 2 * (Transactions_EvaluatePlayer(p, iTeam) - Transactions_GetMinPlayerValue()));
    }
};

// Every deal formulated for a club of the sample league asks 1 to 4 players of one other club,
// offers 1 to 4 of its own within 0.88 to 1.11 of the wanted weight (plus the starter a
// weakness deal begins with), costs the club at most 2 % of its rating, moves nobody and
// gives its heap back.
TEST_F(ManagerAITradeTest, FormulatedDealsKeepTheirBounds)
{
    ASSERT_NE(StartSampleSeason({}), nullptr);
    int nBuilt = 0;
    // Two motives over clubs 0, 3, 6 up to 27 make 20 attempts. The seed depends on the club
    // alone, so both motives start from the same draws.
    for (int iMotive : {ManagerAI_kMotive_WeakestPositions, ManagerAI_kMotive_Weakness})
        for (int T = 0; T < 30; T += 3)
        {
            const std::map<int, int> before = Clubs();
            // Measured before the attempt, so that success and refusal alike must bring the heap
            // back to this figure.
            const size_t uFree = Mem_HeapAvailableBytes();
            Rand_srand(uint32_t(100 + T));
            Stats_tDBForm* apGet[4] = {};
            Stats_tDBForm* apGive[4] = {};
            // The counts start at -1, so a deal reported without its counts being written fails
            // the lower bounds below.
            int nWant = -1, nGive = -1;
            const int r = ManagerAI_FormulateTrade(T, iMotive, &nWant, &nGive, apGet, apGive);
            EXPECT_EQ(Mem_HeapAvailableBytes(), uFree) << "the mark is popped";
            EXPECT_EQ(Clubs(), before) << T;
            // A refusal must set the number offered to 0. The number wanted is not checked here,
            // as the search may have got that far before giving up.
            if (r == 0)
            {
                EXPECT_EQ(nGive, 0);
                continue;
            }
            ++nBuilt;
            ASSERT_GE(nWant, 1);
            ASSERT_LE(nWant, 4);
            ASSERT_GE(nGive, 1);
            ASSERT_LE(nGive, 4);
            // The first wanted player fixes the partner club, and the rest are held to it.
            const int iPartner = apGet[0]->s8GEN_TEAMINX;
            EXPECT_NE(iPartner, T);
            int iWanted = 0;
            for (int i = 0; i < nWant; ++i)
            {
                EXPECT_EQ(apGet[i]->s8GEN_TEAMINX, iPartner);
                // Both sides are weighed as club T values them, the partner's players too;
                // otherwise the two sums could not be compared.
                iWanted += Weight(apGet[i], T);
            }
            int iGiven = 0;
            for (int i = 0; i < nGive; ++i)
            {
                EXPECT_EQ(apGive[i]->s8GEN_TEAMINX, T);
                iGiven += Weight(apGive[i], T);
            }
            // The wanted weight keeps minor leaguers dropped when too few were found, so with
            // one player wanted it may be higher than his weight alone.
            const bool bStarterOnly = iMotive == ManagerAI_kMotive_Weakness && nGive == 1;
            // The bounds are cut to whole numbers: a wanted weight of 60 asks for at least 52
            // (52.8) and at most 66 (66.6). Four players offered may fall short, because there is
            // no fifth place to fill up with.
            EXPECT_TRUE(iGiven >= int(0.88f * float(iWanted)) || nGive == 4) << T;
            if (nWant > 1 && !bStarterOnly)
            {
                EXPECT_LE(iGiven, int(1.11f * float(iWanted))) << T;
            }
            // A starter offered alone begins the deal whatever he costs, so the rating limit is
            // not applied to him.
            if (bStarterOnly)
                continue;
            const int R0 = StatsCalc_GetTeamRating(Stats_kTeam_Overall_Rating, T, 1);
            // The first wanted player is put on club T by hand so that the new rating counts him,
            // and goes back right after it. Left there, he would spoil the snapshots and deals of
            // later rounds.
            apGet[0]->s8GEN_TEAMINX = int8_t(T);
            const int R1 = StatsCalc_CalcNewTeamRating(T, apGive, nullptr);
            apGet[0]->s8GEN_TEAMINX = int8_t(iPartner);
            // The new rating is a whole number, so from 80 the limit of 78.4 lets 79 pass and
            // fails 78.
            EXPECT_LE(0.98f * float(R0), float(R1)) << T;
        }
    // At least 6 of the 20 attempts must give a deal; otherwise the checks above could pass by
    // hardly being reached.
    EXPECT_GT(nBuilt, 5) << "most clubs find a deal";
}

TEST_F(ManagerAITradeTest, NothingIsBuiltWithoutTradingOrPastTheDeadline)
{
    Season_tSeason* s = StartSampleSeason({});
    ASSERT_NE(s, nullptr);
    struct
    {
        int bCPUTrade, bDeadline;
        // The first case has trading switched off before the deadline. The second has it on, with
        // the deadline flag set and the season marked over.
        bool bOver;
    } aCases[] = {{0, 0, false}, {1, 1, true}};
    const std::map<int, int> before = Clubs();
    for (const auto& c : aCases)
    {
        s->choices.bCPUTrade = int8_t(c.bCPUTrade);
        s->choices.bTradeDeadline = int8_t(c.bDeadline);
        SeasonTest_SetOver(c.bOver);
        // Starts at 7 to show that the call clears the flag itself even when it does nothing else.
        int bHuman = 7;
        Rand_SetScript(nullptr, 0);
        EXPECT_EQ(_InitiateTrade(kClub, ManagerAI_kMotive_WeakestPositions, &bHuman), 0);
        EXPECT_EQ(bHuman, 0);
    }
    EXPECT_EQ(Clubs(), before);
}

// With every other club human, a club that builds a deal sets the flag and, with the
// interruption off, shows nothing; with it on an offer shown never asks a player rated 13 or
// more above the best offered.
TEST_F(ManagerAITradeTest, AUsersClubGetsAnOfferOnlyWhenItMayInterrupt)
{
    Season_tSeason* s = StartSampleSeason({});
    ASSERT_NE(s, nullptr);
    const std::map<int, int> before = Clubs();
    int nFlagged = 0, nShown = 0;
    for (int bInterrupt : {0, 1})
    {
        s->choices.bInterruptTrade = int8_t(bInterrupt);
        for (int T = 0; T < 30; T += 2)
        {
            HumansAllBut(s, T);
            // The dialog, the trade list and the flag are cleared for each club, so an offer found
            // below can only come from this round's call.
            dialog_RudelyKill(0);
            std::memset(_playerList, 0, sizeof(_playerList));
            _AIInitiated = 0;
            // Both passes use the same seed for the same club, so the interruption setting is what
            // tells them apart.
            Rand_srand(uint32_t(T + 1));
            int bHuman = 0;
            EXPECT_EQ(_InitiateTrade(T, ManagerAI_kMotive_WeakestPositions, &bHuman), 0);
            // Counted before the dialog is looked at: the flag reports a deal with a user's club
            // even when no offer is shown.
            nFlagged += bHuman;
            if (dialog_getCurrentDialog() != dmvsym_TradeOffered_Dialog)
                continue;
            ++nShown;
            EXPECT_EQ(bInterrupt, 1) << "shown with the interruption off";
            EXPECT_EQ(bHuman, 1);
            // Side 1 of the trade is the computer's club and side 0 the user's, so the players
            // asked for are read from side 0.
            EXPECT_EQ(Season_GetCurrentTeam(1), T);
            int iBestAsked = 0, iBestOffered = 0;
            for (int i = 0; i < 4; ++i)
            {
                if (Stats_tDBForm* p = Transactions_GetPlayerFromTrade(Season_GetCurrentTeam(0), i))
                    iBestAsked = std::max<int>(iBestAsked, p->s8GEN_RATING);
                if (Stats_tDBForm* p = Transactions_GetPlayerFromTrade(T, i))
                    iBestOffered = std::max<int>(iBestOffered, p->s8GEN_RATING);
            }
            // With 70 as the best rating offered, a player rated 82 may be asked for and one rated
            // 83 may not. Empty slots are skipped and leave the best at 0.
            EXPECT_LE(iBestAsked, iBestOffered + 12);
        }
    }
    EXPECT_GT(nFlagged, 4);
    EXPECT_GT(nShown, 0);
    EXPECT_EQ(Clubs(), before) << "no trade with a user's club is carried out";
}

TEST_F(ManagerAITradeTest, TwoComputerClubsTradeAtOnce)
{
    Season_tSeason* s = StartSampleSeason({});
    ASSERT_NE(s, nullptr);
    int nTrades = 0;
    // The loop ends with the first trade, so the count can only be 0 or 1, and the check after it
    // asks for 1.
    for (int T = 0; T < 30 && nTrades == 0; ++T)
    {
        Rand_srand(uint32_t(T + 1));
        const std::map<int, int> before = Clubs();
        int bHuman = 7;
        const int r = _InitiateTrade(T, ManagerAI_kMotive_WeakestPositions, &bHuman);
        EXPECT_EQ(bHuman, 0);
        if (r == 0)
        {
            EXPECT_EQ(Clubs(), before);
            continue;
        }
        ++nTrades;
        // With no human club there is nobody to ask, so the call itself moves the players, and the
        // club's traded count has to rise with it.
        EXPECT_NE(Clubs(), before);
        EXPECT_GT(Stats_TeamDB_GetTeam(T)->s8GEN_NUM_PLAYERS_TRADED, 0);
    }
    EXPECT_EQ(nTrades, 1);
}

// A club of 60 players shops every one of them for a young or a bargain deal.
TEST_F(ManagerAITradeTest, BargainAndYouthShopEveryPlayerOfALargeClub)
{
    ASSERT_NE(StartSampleSeason({}), nullptr);
    FranchiseTest_Use(SEASON_FIRST_YEAR);
    int n = 0;
    for (Stats_tDBForm* p : ViewOrder())
        if (p->s8GEN_TEAMINX == STATS_TEAM_FREE_AGENT && n < 40)
        {
            Stats_SetTeam(p, kClub);
            p->s8GEN_LEAGUE_DESIGNATION = 0;
            ++n;
        }
    // The club is counted afresh, because the league may have had fewer than 40 free agents to
    // give. It must outgrow MANAGERAI_LIST_NODES or the large case is not tried at all.
    int nClub = 0;
    for (Stats_tDBForm* p : ViewOrder())
        nClub += p->s8GEN_TEAMINX == kClub ? 1 : 0;
    ASSERT_GT(nClub, MANAGERAI_LIST_NODES);
    for (int iMotive : {ManagerAI_kMotive_Bargain, ManagerAI_kMotive_Youth})
    {
        const int iMark = Mem_PushHeapFunc();
        // Sized by the club and not by the usual list size, since a youth deal puts all its
        // players on the list.
        SHeap* pShopped = SHeap_Init(nClub);
        ASSERT_NE(pShopped, nullptr);
        _MakeShoppedList(kClub, iMotive, nullptr, pShopped);
        if (iMotive == ManagerAI_kMotive_Youth)
            EXPECT_EQ(SHeap_GetSize(pShopped), nClub);
        else
            EXPECT_GT(SHeap_GetSize(pShopped), 0);
        Mem_PopHeapFunc(iMark);

        // Taken after the pop, so the list built above is not part of the figure.
        const size_t uFree = Mem_HeapAvailableBytes();
        for (uint32_t uSeed = 1; uSeed <= 3; ++uSeed)
        {
            Rand_srand(uSeed);
            Stats_tDBForm* apGet[4] = {};
            Stats_tDBForm* apGive[4] = {};
            int nWant = 0, nGive = 0;
            // The result is ignored on purpose: found or not, a deal has to leave the heap as it
            // was.
            ManagerAI_FormulateTrade(kClub, iMotive, &nWant, &nGive, apGet, apGive);
            EXPECT_EQ(Mem_HeapAvailableBytes(), uFree);
        }
    }
}

// A hand-made league: the outsiders at club 3's three weakest positions, rated above its own
// players there, are all the wanted list can hold.
TEST_F(ManagerAITradeTest, AWantedListOfThreeEndsTheAttempt)
{
    std::vector<Stats_tDBForm> players;
    auto add = [&](int iTeam, int iPos, int iRating, char cRole)
    {
        Stats_tDBForm p = MakePlayer(1000 + int(players.size()), iTeam, iPos);
        p.s8GEN_RATING = int8_t(iRating);
        p.s8GEN_AGE = 28;
        p.cPITCH_ROLE = iPos == 1 ? uint8_t(cRole) : 0;
        p.s8GEN_HEALTH_RATING = 100;
        players.push_back(p);
    };
    // Twelve pitchers: five with role S, six with R and the last with C. The 13 fielders that
    // follow give positions 2 to 6 two players and 7 to 9 one.
    for (int i = 0; i < 12; ++i)
        add(kClub, 1, 50, i < 5 ? 'S' : (i == 11 ? 'C' : 'R'));
    for (int i = 0; i < 13; ++i)
        add(kClub, 2 + i % 8, 50, 0);
    ASSERT_TRUE(Load(players));
    std::vector<int> aHoles;
    {
        const int iMark = Mem_PushHeapFunc();
        SHeap* pHoles = SHeap_Init(12);
        StatsCalc_FillWeaknesses(kClub, pHoles, 0);
        // The three weakest positions are asked of the calculation and not written down here. The
        // numbers are copied out because the pop below releases the nodes.
        for (int i = 0; i < 3; ++i)
            aHoles.push_back(SHeap_Extract_Max(pHoles)->iGeneral);
        Mem_PopHeapFunc(iMark);
    }
    for (int nOutsiders : {3, 4})
    {
        std::vector<Stats_tDBForm> league = players;
        for (int i = 0; i < nOutsiders; ++i)
        {
            // The index wraps at 3, so a fourth outsider doubles up on the first weak position.
            // Values of 1 or less mean a pitcher: -1 is role C, 0 is R and 1 is S.
            const int iHole = aHoles[size_t(i % 3)];
            Stats_tDBForm p = MakePlayer(2000 + i, 7, iHole <= 1 ? 1 : iHole);
            p.cPITCH_ROLE = iHole == -1 ? 'C' : (iHole == 0 ? 'R' : (iHole == 1 ? 'S' : 0));
            p.s8GEN_RATING = 99;
            p.s8GEN_AGE = 28;
            league.push_back(p);
        }
        Stats_Reset();
        m_region.clear();
        ASSERT_TRUE(Load(league));
        const int iMark = Mem_PushHeapFunc();
        SHeap* pWanted = SHeap_Init(MANAGERAI_LIST_NODES);
        Rand_srand(1);
        _MakeWantedList(kClub, ManagerAI_kMotive_WeakestPositions, pWanted, -1);
        EXPECT_EQ(SHeap_GetSize(pWanted), nOutsiders);
        Mem_PopHeapFunc(iMark);
        Stats_tDBForm* apGet[4] = {};
        Stats_tDBForm* apGive[4] = {};
        int nWant = 0, nGive = 7;
        // Seeded as for the list above, so the attempt draws from the same start.
        Rand_srand(1);
        const int r = ManagerAI_FormulateTrade(kClub, ManagerAI_kMotive_WeakestPositions, &nWant,
                                               &nGive, apGet, apGive);
        // Three on the list end the attempt before anybody is chosen; four let it go on. For four
        // the result itself is left open, as the offer may still fail.
        if (nOutsiders == 3)
        {
            EXPECT_EQ(r, 0);
            EXPECT_EQ(nGive, 0);
            EXPECT_EQ(apGet[0], nullptr) << "nobody was chosen";
        }
        else
        {
            EXPECT_NE(apGet[0], nullptr) << "the attempt went on to choose";
        }
    }
}

// Club 3's players rated 80 against a user's outsiders rated 99 at its weakest positions: a deal is
// built every time, but the star stands 19 above anyone offered, so no offer is shown; the flag
// is set all the same.
TEST_F(ManagerAITradeTest, AUsersStarWellAboveTheOfferIsNotAskedFor)
{
    std::vector<Stats_tDBForm> players;
    auto add = [&](int iTeam, int iPos, int iRating, char cRole)
    {
        Stats_tDBForm p = MakePlayer(1000 + int(players.size()), iTeam, iPos);
        p.s8GEN_RATING = int8_t(iRating);
        p.s8GEN_AGE = 28;
        p.cPITCH_ROLE = iPos == 1 ? uint8_t(cRole) : 0;
        p.s8GEN_HEALTH_RATING = 100;
        players.push_back(p);
        return &players.back();
    };
    for (int i = 0; i < 12; ++i)
        add(kClub, 1, 80, i < 5 ? 'S' : (i == 11 ? 'C' : 'R'));
    for (int i = 0; i < 13; ++i)
        add(kClub, 2 + i % 8, 80, 0);
    ASSERT_TRUE(Load(players));
    std::vector<int> aHoles;
    {
        const int iMark = Mem_PushHeapFunc();
        SHeap* pHoles = SHeap_Init(12);
        StatsCalc_FillWeaknesses(kClub, pHoles, 0);
        for (int i = 0; i < 3; ++i)
            aHoles.push_back(SHeap_Extract_Max(pHoles)->iGeneral);
        Mem_PopHeapFunc(iMark);
    }
    {
        const int iStar = 99;
        std::vector<Stats_tDBForm> league = players;
        // Six outsiders on the user's club 0, two for each of the three weak positions, so the
        // wanted list is long enough for a deal.
        for (int i = 0; i < 6; ++i)
        {
            const int iHole = aHoles[size_t(i % 3)];
            Stats_tDBForm p = MakePlayer(2000 + i, 0, iHole <= 1 ? 1 : iHole);
            p.cPITCH_ROLE = iHole == -1 ? 'C' : (iHole == 0 ? 'R' : (iHole == 1 ? 'S' : 0));
            p.s8GEN_RATING = int8_t(iStar);
            p.s8GEN_AGE = 28;
            league.push_back(p);
        }
        Stats_Reset();
        m_region.clear();
        ASSERT_TRUE(Load(league));
        Season_tSeason* s = SeasonTest_Start();
        ASSERT_NE(s, nullptr);
        s->choices.bCPUTrade = 1;
        s->choices.bInterruptTrade = 1;
        s->choices.iPlayerCnt = 1;  // club 0
        int nFlagged = 0, nShown = 0;
        for (uint32_t uSeed = 1; uSeed <= 8; ++uSeed)
        {
            dialog_RudelyKill(0);
            Rand_srand(uSeed);
            int bHuman = 0;
            EXPECT_EQ(_InitiateTrade(kClub, ManagerAI_kMotive_WeakestPositions, &bHuman), 0);
            nFlagged += bHuman;
            nShown += dialog_getCurrentDialog() == dmvsym_TradeOffered_Dialog ? 1 : 0;
        }
        // All eight seeds must raise the flag, which proves that deals were built and that the
        // rating gap alone held the offer back.
        EXPECT_EQ(nFlagged, 8);
        EXPECT_EQ(nShown, 0);
        Season_Close();
    }
}

TEST_F(ManagerAITradeTest, SmallQueries)
{
    // One scripted draw decides the motive: odd 7 gives Weakness, even 8 gives WeakestPositions.
    const int aOdd[] = {7}, aEven[] = {8};
    Rand_SetScript(aOdd, 1);
    EXPECT_EQ(ManagerAI_DetermineMotive(kClub), ManagerAI_kMotive_Weakness);
    Rand_SetScript(aEven, 1);
    EXPECT_EQ(ManagerAI_DetermineMotive(kClub), ManagerAI_kMotive_WeakestPositions);
    Rand_SetScript(nullptr, 0);

    LoadSampleLeague();
    EXPECT_EQ(ManagerAI_GetTeamAverageForWeakness(kClub, 0, 0),
              StatsCalc_CalculateTeamRating(kClub, Stats_kHitAttrType_Power, 0, 0));
    EXPECT_EQ(ManagerAI_GetTeamAverageForWeakness(kClub, 2, 0),
              StatsCalc_CalculateTeamRating(kClub, Stats_kHitAttrType_Speed, 0, 0));
    EXPECT_EQ(ManagerAI_GetTeamAverageForWeakness(kClub, 3, 1),
              StatsCalc_CalculateTeamDefRatingOffseason(kClub));
    EXPECT_EQ(ManagerAI_GetTeamAverageForWeakness(kClub, 4, 0), 0);
    EXPECT_EQ(ManagerAI_GetTeamAverageForWeakness(kClub, -1, 0), 0);

    Stats_tDBForm a = MakePlayer(1, kClub, 2), b = MakePlayer(2, kClub, 6);
    Stats_tDBForm* apTwo[4] = {&a, &b, nullptr, nullptr};
    // The gap in slot 1 hides the player at position 6 in slot 2, so offers have to be packed from
    // the front.
    Stats_tDBForm* apOne[4] = {&a, nullptr, &b, nullptr};
    EXPECT_EQ(_AlreadyOfferingPos(apTwo, 6), 1);
    EXPECT_EQ(_AlreadyOfferingPos(apOne, 6), 0) << "read to the first null";
    EXPECT_EQ(_AlreadyOfferingPos(apOne, 2), 1);
    EXPECT_EQ(_AlreadyOfferingPos(nullptr, 2), 0);

    int nWant = 0, nGive = 5;
    Stats_tDBForm* apGet[4] = {};
    // Clubs run from 0 to 29, so 30 is refused, and the number offered still has to be cleared
    // from 5 to 0.
    EXPECT_EQ(ManagerAI_FormulateTrade(30, 0, &nWant, &nGive, apGet, apTwo), 0);
    EXPECT_EQ(nGive, 0);
    EXPECT_EQ(ManagerAI_FormulateTrade(kClub, 4, &nWant, &nGive, apGet, apTwo), 0);
}
}  // namespace
