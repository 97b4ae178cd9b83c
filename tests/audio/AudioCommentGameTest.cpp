// The broadcast's opening and close, on the situation fixture: the welcome, the stakes, the
// clubs, the story of the day and the hand-over; the result, the player of the game, the
// sign-off, the length, the winner, the score, the closing and the farewell.

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "src/audio/AudioCommentGame.h"
#include "src/audio/AudioCommentGuru.h"
#include "src/audio/AudioCommentInnings.h"
#include "src/audio/AudioEventSounds.h"
#include "src/core/util/Event.h"
#include "src/game/Game.h"
#include "src/game/Stadium.h"
#include "src/game/Team.h"
#include "src/season/SeasonServices.h"
#include "src/season/Tourney.h"
#include "src/shell/Hud.h"
#include "src/shell/ShellGame.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsTeamDB.h"
#include "tests/audio/CommentSituationKit.h"
#include "tests/season/SeasonTestSupport.h"

namespace
{

// The values Of() compares with a request's eType, so a test can tell opening and closing lines
// from other commentary.
constexpr int kStart = AudioComment_kStartOfGame;
constexpr int kEnd = AudioComment_kEndOfGame;
// The dividing point for _Low() and _High(): a draw below it is low, and a draw equal to it
// already counts as high.
constexpr int kHalfChance = 1073741823;

// Describes one request for failure messages, for example "bank 9318 after clip 663 (type N)". A
// negative iFirstClip means nothing is spoken ahead of the line, so that part is left out.
std::string _Say(const AudioComment_tPlayRequest& r)
{
    std::string s = (r.bClip ? "clip " : "bank ") + std::to_string(r.iIndex);
    if (r.iFirstClip >= 0)
    {
        s += " after clip " + std::to_string(r.iFirstClip);
    }
    return s + " (type " + std::to_string(int(r.eType)) + ")";
}

// Joins the recorded requests in the order they were made. It can be a free function because
// s_requests is static in the fixture's base class.
std::string _Said()
{
    std::string s;
    for (const AudioComment_tPlayRequest& r : CommentSituationTest::s_requests)
    {
        s += _Say(r) + "; ";
    }
    return s;
}

// A seed of the router's generator whose first draws pass the tests given, in order.
uint32_t _SeedFor(const std::vector<std::function<bool(int)>>& draws)
{
    // Tries seeds from 1 upward and returns the first whose draws satisfy the tests. The search
    // itself consumes draws, so the caller must pass the result to _AudioSrand again before
    // running the code under test.
    for (uint32_t u = 1; u < 100000; ++u)
    {
        _AudioSrand(u);
        bool bAll = true;
        for (const auto& fn : draws)
        {
            // Once one test has failed, the short circuit stops drawing for this seed. That does
            // no harm, since the next seed restarts the sequence.
            bAll = bAll && fn(_AudioRand());
        }
        if (bAll)
        {
            return u;
        }
    }
    // ADD_FAILURE marks the test as failed without leaving the function, so a seed still has to be
    // returned.
    ADD_FAILURE() << "no seed gives those draws";
    return 1;
}
// Holds the place of a draw whose value does not matter, so that later tests in the list line up
// with the right draw.
std::function<bool(int)> _Any()
{
    return [](int) { return true; };
}
std::function<bool(int)> _Low()
{
    return [](int v) { return v < kHalfChance; };
}
std::function<bool(int)> _High()
{
    return [](int v) { return v >= kHalfChance; };
}

// Both ends are included, so a single expected clip can be written as a range with equal ends.
bool _In(int v, int iFirst, int iLast)
{
    return v >= iFirst && v <= iLast;
}

// The two spoken names of a club.
bool _IsTeamName(int iClip, int iTeam)
{
    // Indexed by club number, 0 to 32, with no bounds check. Each entry is the first of two
    // neighbouring clips: for club 3 both 663 and 664 are accepted.
    static constexpr int16_t aFirst[] = {0,    232,  492,  663,  837,  1117, 1422, 1776, 2168,
                                         2499, 2793, 3588, 3858, 3987, 4193, 4244, 4454, 4694,
                                         4810, 4844, 4876, 5019, 5053, 5087, 5119, 5153, 5185,
                                         5217, 5252, 5285, 5317, 5349, 5381};
    return iClip == aFirst[iTeam] || iClip == aFirst[iTeam] + 1;
}

// Fixture for the opening and closing commentary. It sets up a neutral game, offers helpers that
// build a series, a park database or a finished game, and puts back the global settings, stadium
// database and club records that the tests overwrite.
class GameCommentary : public CommentSituationTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the globals saved below are
        // those it leaves behind, and they are restored before its own cleanup runs.
        CommentSituationTest::SetUp();
        savedShell_ = Preg_ShellGameSettings;
        savedStadiums_ = StadiumDB_Guru;
        Preg_ShellGameSettings.nAwayTeamInx = kAwayClub;
        Preg_ShellGameSettings.nHomeTeamInx = kHomeClub;
        Preg_ShellGameSettings.nStadiumInx = 3;
        Preg_ShellGameSettings.iGameKind = 0;
        Preg_ShellGameSettings.iGameConditions = 0;
        settings_.iGameLength = 9;
        settings_.iStadium = 3;
        StadiumDB_Guru = StadiumDB_tGuru{};
        // The sample clubs' records are shared between tests: kept and put back.
        for (int i = 0; i < AUDIOCOMMENT_TEAMS; ++i)
        {
            // Clubs without a record are skipped, and TearDown writes the copies back by position.
            // The two match only while the existing clubs are numbered from 0 without gaps.
            if (Stats_tTeamDBForm* p = Stats_TeamDB_GetTeam(i))
            {
                savedTeams_.push_back(*p);
            }
        }
    }
    void TearDown() override
    {
        for (size_t i = 0; i < savedTeams_.size(); ++i)
        {
            *Stats_TeamDB_GetTeam(int(i)) = savedTeams_[i];
        }
        // Tourney_GetBracket() points into tourney_ after Series(), so the tourney has to be
        // closed while this fixture object still exists.
        Tourney_Close();
        Season_ResetServices();
        Preg_ShellGameSettings = savedShell_;
        StadiumDB_Guru = savedStadiums_;
        CommentSituationTest::TearDown();
    }

    // A postseason series between the fixture's clubs (the visitors are its side 0): this is
    // its game iPlayed + 1; the visitors won the first iAwayWins of the games played.
    void Series(int iKind, int iToPlay, int iPlayed, int iAwayWins)
    {
        // Clears what an earlier call left, because table-driven tests call this several times on
        // the same object. The fields whose "none" value is -1 are then set explicitly.
        std::memset(&tourney_, 0, sizeof(tourney_));
        Tourney_tDesc& d = tourney_.description;
        d.iTeamCnt = 2;
        d.aTeamList[0].iTeamInx = kAwayClub;
        d.aTeamList[1].iTeamInx = kHomeClub;
        Tourney_tBracket& b = tourney_.aBrackets[0];
        b.iWinner = -1;
        // These are positions in aTeamList, not club numbers: side 0 is the visitors and side 1
        // the home club.
        b.aiTeamInx[0] = 0;
        b.aiTeamInx[1] = 1;
        b.aiChildren[0] = b.aiChildren[1] = -1;
        b.iGamesToPlay = iToPlay;
        b.iGamesPlayed = iPlayed;
        for (int g = 0; g < iPlayed; ++g)
        {
            // The visitors' wins come first, each 2-1, and the home wins follow, each 1-2. With
            // iPlayed 4 and iAwayWins 2, games 0 and 1 go to the visitors and games 2 and 3 to the
            // home club, so the series stands 2-2.
            b.aiScores0[g] = g < iAwayWins ? 2 : 1;
            b.aiScores1[g] = g < iAwayWins ? 1 : 2;
        }
        tourney_.iCurrentBracket = 0;
        tourney_.trnyTrophy.pMVP = -1;
        ASSERT_TRUE(Tourney_Reload(&tourney_));
        // Checks that the current bracket is the one filled in above and not a copy. A failed
        // ASSERT returns only from this helper, and the game kind below is then left unchanged.
        ASSERT_EQ(Tourney_GetBracket(), &tourney_.aBrackets[0]);
        Preg_ShellGameSettings.iGameKind = iKind;
    }

public:
    // The clubs' division codes.
    void Divisions(int iTeamA, const char* pszA, int iTeamB, const char* pszB)
    {
        // Copies exactly two characters, without a terminator. This helper and Parks() are public
        // because the case lambdas call them through a GameCommentary pointer, and C++ does not
        // let the derived test class reach protected members that way.
        std::memcpy(Stats_TeamDB_GetTeam(iTeamA)->aDIVISION, pszA, 2);
        std::memcpy(Stats_TeamDB_GetTeam(iTeamB)->aDIVISION, pszB, 2);
    }

    // A stadium database of 36 open-air parks but those given ('R' roof, 'D' dome).
    void Parks(const std::vector<std::pair<int, char>>& roofs)
    {
        constexpr int kCount = 36;
        // The image is a vector of 32-bit words so that it is aligned for the casts below, and a
        // member so that the bytes given to StadiumDB_Adopt outlive this call. Byte counts are
        // divided by 4 here and multiplied back when it is adopted.
        parkImage_.assign((STADIUMDB_HEADER_SIZE + kCount * STADIUMDB_RECORD_SIZE) / 4, 0);
        auto* pBytes = reinterpret_cast<uint8_t*>(parkImage_.data());
        // Three words open the image: the file id, the size in bytes of header and records
        // together, and the record count.
        const uint32_t aHeader[3] = {
            STADIUMDB_FILE_ID, uint32_t(STADIUMDB_HEADER_SIZE + kCount * STADIUMDB_RECORD_SIZE),
            uint32_t(kCount)};
        std::memcpy(pBytes, aHeader, sizeof(aHeader));
        auto* pParks = reinterpret_cast<Stadium_tData*>(pBytes + STADIUMDB_HEADER_SIZE);
        for (int i = 0; i < kCount; ++i)
        {
            pParks[i].s8INDEX = int8_t(i);
            pParks[i].cGEN_STADIUM_TYPE = 'O';
        }
        for (const auto& [iPark, cType] : roofs)
        {
            // Overrides the open-air default set above. The park number is used as a direct index,
            // so it must be 0 to 35.
            pParks[iPark].cGEN_STADIUM_TYPE = uint8_t(cType);
        }
        ASSERT_EQ(StadiumDB_Adopt(pBytes, uint32_t(parkImage_.size() * 4)), 1);
    }

protected:
    // The requests of one type.
    static std::vector<AudioComment_tPlayRequest> Of(int iType)
    {
        // Returns copies in the order spoken, so the result stays usable after Clear(). Tests
        // compare its size with s_requests to prove that no line of another type slipped in.
        std::vector<AudioComment_tPlayRequest> out;
        for (const AudioComment_tPlayRequest& r : s_requests)
        {
            if (r.eType == iType)
            {
                out.push_back(r);
            }
        }
        return out;
    }

    // A finished game: the runs scored in the first inning, the last inning iInning.
    void Final(int iAway, int iHome, int iInning = 9)
    {
        // The request list is cleared last, so that a test sees only what the closing commentary
        // adds and not what building the game may have caused.
        NewGame();
        Score(iAway, iHome, iInning, 1);
        Game_game.iInning = iInning;
        Clear();
    }

    // A clip that names the player: his full or last name, or his uniform number.
    static bool IsNameOf(int iClip, const Player_tPlayer* p)
    {
        if (p == nullptr)
        {
            return false;
        }
        // The two sides have separate name lists, both indexed by roster id, so the player's own
        // team must pick the list. The same id in the other list belongs to someone else.
        const AudioComment_tPlayerSpecificFixed& names =
            (p->pteam == Team_pteamHome ? _CommentaryGuru.aHomeNameList
                                        : _CommentaryGuru.aAwayNameList)[p->iRosterID];
        return iClip == names.s16FullName || iClip == names.s16LastName ||
               iClip == _PlayerNumberClip(p->pstats);
    }

    Tourney_tTourney tourney_{};
    std::vector<uint32_t> parkImage_;
    std::vector<Stats_tTeamDBForm> savedTeams_;
    Preg_tShellGameSettings savedShell_{};
    StadiumDB_tGuru savedStadiums_{};
};

// ---- The start of the game ----

TEST_F(GameCommentary, TheOpeningInOrderByStakesAndClubs)
{
    struct Case
    {
        const char* pszWhat;
        int iAway, iHome, iConditions, iPark;
        int iKind, iToPlay, iPlayed;    // iToPlay 0: no series
        int iStakesFirst, iStakesLast;  // -1: nothing at stake
        int iVisitorsBase;
    };
    // The visitors' clip is iVisitorsBase plus the club number, and the base depends on the
    // stakes. With a stakes line it is 3007 by day or night; without one it is 3464 by day and
    // 3497 by night, so club 3 gives 3467 or 3500.
    const Case cases[] = {
        {"the two stars' clubs", 30, 31, 0, 3, 0, 0, 0, 2998, 3000, 3007},
        {"the same clubs the other way", 31, 30, 1, 3, 0, 0, 0, 2998, 3000, 3007},
        {"a day game", 3, 17, 0, 3, 0, 0, 0, -1, -1, 3464},
        {"a night game", 3, 17, 1, 3, 0, 0, 0, -1, -1, 3497},
        {"game three of a division series", 3, 17, 0, 3, 1, 5, 2, 2958, 2958, 3007},
        {"game one of a final series", 3, 17, 1, 3, 5, 7, 0, 2985, 2985, 3007},
        {"a park with no clip of its own", 3, 17, 0, 40, 0, 0, 0, -1, -1, 3464},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        // Drops the series of the previous case, since only cases with iToPlay above 0 build a new
        // one.
        Tourney_Close();
        Preg_ShellGameSettings.nAwayTeamInx = c.iAway;
        Preg_ShellGameSettings.nHomeTeamInx = c.iHome;
        Preg_ShellGameSettings.iGameConditions = c.iConditions;
        Preg_ShellGameSettings.iGameKind = 0;
        // The welcome follows this park number. The story of the day is steered by nStadiumInx in
        // the shell settings instead, which stays at 3 in this test.
        settings_.iStadium = c.iPark;
        if (c.iToPlay > 0)
        {
            Series(c.iKind, c.iToPlay, c.iPlayed, 0);
        }
        Clear();
        Aud_CommentStartOfGame();
        const std::vector<AudioComment_tPlayRequest> said = Of(kStart);
        ASSERT_EQ(said.size(), s_requests.size()) << _Said();
        size_t i = 0;
        // Hands out the requests one by one. Past the end it returns a dummy that matches none of
        // the expected clips, so a missing line fails an expectation instead of reading outside
        // the vector.
        auto next = [&]() -> const AudioComment_tPlayRequest&
        {
            static const AudioComment_tPlayRequest kNone{-1,   0, -1, AudioComment_kNullComment,
                                                         0.0f, 0};
            return i < said.size() ? said[i++] : kNone;
        };
        // Parks 0 to 35 have a welcome of their own. For park 40 the opening starts directly with
        // the clubs.
        if (c.iPark < 36)
        {
            const AudioComment_tPlayRequest& r = next();
            // The welcome has three forms, 37 clips apart: 2798, 2835 and 2872, each plus the park
            // number. For park 3 that allows 2801, 2838 and 2875.
            EXPECT_TRUE(r.bClip && _In(r.iIndex - c.iPark, 2798, 2872) &&
                        (r.iIndex - c.iPark - 2798) % 37 == 0)
                << _Said();
        }
        if (c.iStakesFirst >= 0)
        {
            const AudioComment_tPlayRequest& r = next();
            EXPECT_TRUE(r.bClip && _In(r.iIndex, c.iStakesFirst, c.iStakesLast)) << _Said();
        }
        EXPECT_EQ(next().iIndex, c.iVisitorsBase + c.iAway) << _Said();
        EXPECT_EQ(next().iIndex, 3096 + c.iHome) << _Said();
        EXPECT_TRUE(_In(next().iIndex, 3530, 3533)) << _Said();
        EXPECT_EQ(next().iIndex, 3538 + c.iHome) << _Said();
        // The story may be chosen at random, so only its place in the order is checked here; the
        // tests below cover its content.
        next();  // the story
        const AudioComment_tPlayRequest& last = next();
        EXPECT_TRUE(last.bClip && _In(last.iIndex, 3571, 3575)) << _Said();
        // Catches extra lines after the hand-over, because the index then stops short of the size.
        EXPECT_EQ(i, said.size()) << _Said();
    }
}

TEST_F(GameCommentary, TheStoryOfTheDayWhenOnlyOneApplies)
{
    // Each case prepares the globals through fnSetUp and names the bank expected for that game
    // kind; -1 means no introduction applies.
    struct Case
    {
        const char* pszWhat;
        std::function<void(GameCommentary*)> fnSetUp;
        int iKind;
        int iBank;
    };
    auto season = [](int iMonth, int iDay, int iStreak)
    {
        // The inner lambda captures by value because it runs later, when the parameters of the
        // outer one are gone. A positive streak counts wins and a negative one losses.
        return [=](GameCommentary*)
        {
            Season_tSeason* s = SeasonTest_Start();
            ASSERT_NE(s, nullptr);
            s->todaysDate.iMonth = int8_t(iMonth);
            s->todaysDate.iDay = int8_t(iDay);
            Stats_TeamDB_GetTeam(kHomeClub)->s16GEN_WINSTREAK = int16_t(iStreak);
        };
    };
    const Case cases[] = {
        {"a six-game winning streak", season(3, 3, 6), 0, 8552},
        {"a winning streak past a dozen", season(3, 3, 15), 0, 8558},
        {"a lost last game", season(3, 3, -1), 0, 8545},
        {"three losses in a row", season(3, 3, -3), 0, 8560},
        {"seven losses in a row", season(3, 3, -7), 0, 8561},
        {"the fifteenth of month 4", season(4, 15, 0), 0, 8575},
        {"the twenty-sixth of month 5", season(5, 26, 0), 0, 8581},
        {"the fifteenth of month 4 in the postseason", season(4, 15, 0), 1, -1},
        {"an ordinary date", season(5, 3, 0), 0, -1},
        {"the last day of the regular season", season(8, 28, 4), 0, 8598},
        {"a traditional rivalry",
         [](GameCommentary*)
         {
             Preg_ShellGameSettings.nAwayTeamInx = 20;
             Preg_ShellGameSettings.nHomeTeamInx = 5;
         },
         0, 8610},
        {"the last rivalry, the other way round",
         [](GameCommentary*)
         {
             Preg_ShellGameSettings.nAwayTeamInx = 7;
             Preg_ShellGameSettings.nHomeTeamInx = 19;
         },
         0, 8619},
        {"division rivals",
         [](GameCommentary* t)
         {
             Preg_ShellGameSettings.nHomeTeamInx = 5;
             t->Divisions(3, "AE", 5, "AE");
         },
         0, 8608},
        {"division rivals in the postseason",
         [](GameCommentary* t)
         {
             Preg_ShellGameSettings.nHomeTeamInx = 5;
             t->Divisions(3, "AE", 5, "AE");
         },
         3, -1},
        {"one division code, but clubs on either side of 16",
         [](GameCommentary* t) { t->Divisions(3, "AE", 17, "AE"); }, 0, -1},
        {"an interleague game", [](GameCommentary* t) { t->Divisions(3, "NW", 17, "AW"); }, 0,
         8609},
        {"a park with a story", [](GameCommentary*) { Preg_ShellGameSettings.nStadiumInx = 26; }, 0,
         8620},
        {"a listed roof",
         [](GameCommentary* t)
         {
             // The park type and the shell's stadium number must both be set: the story depends on
             // what the database says about the chosen park as well as on its number.
             t->Parks({{8, 'R'}});
             Preg_ShellGameSettings.nStadiumInx = 8;
         },
         0, 8635},
        {"a roof the tables do not list",
         [](GameCommentary* t)
         {
             t->Parks({{6, 'R'}});
             Preg_ShellGameSettings.nStadiumInx = 6;
         },
         0, 8634},
        {"a dome",
         [](GameCommentary* t)
         {
             t->Parks({{13, 'D'}});
             Preg_ShellGameSettings.nStadiumInx = 13;
         },
         0, 8636},
        {"a listed roofed park that is open air",
         [](GameCommentary* t)
         {
             // An empty list makes each of the 36 parks open air. Being a listed park is then not
             // enough, and no roof line is expected.
             t->Parks({});
             Preg_ShellGameSettings.nStadiumInx = 0;
         },
         0, -1},
        {"a listed dome that is open air",
         [](GameCommentary* t)
         {
             t->Parks({});
             Preg_ShellGameSettings.nStadiumInx = 28;
         },
         0, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        // Undoes the season, park database, clubs and stadium of the previous case before the next
        // set-up runs, so that exactly the condition named by the case can apply.
        Season_ResetServices();
        StadiumDB_Guru = StadiumDB_tGuru{};
        Preg_ShellGameSettings.nAwayTeamInx = kAwayClub;
        Preg_ShellGameSettings.nHomeTeamInx = kHomeClub;
        Preg_ShellGameSettings.nStadiumInx = 3;
        // Neither rivals nor an interleague meeting unless the case says so.
        Divisions(kAwayClub, "AW", kHomeClub, "AE");
        // The rivalry cases swap in these clubs, so they need neutral codes too. "AW" against "AE"
        // shares the first letter, which avoids an interleague game, but differs in the second,
        // which avoids division rivals.
        Divisions(20, "AW", 5, "AE");
        Divisions(7, "AW", 19, "AE");
        c.fnSetUp(this);
        EXPECT_EQ(_GetFranchiseIntroComment(Game_enumGameKinds(c.iKind)), c.iBank);
    }
}

TEST_F(GameCommentary, TheStoryDrawsAmongTheIntroductionsThatApply)
{
    // A park with a story and an interleague meeting: each is heard, nothing else.
    Divisions(kAwayClub, "NW", kHomeClub, "AE");
    Preg_ShellGameSettings.nStadiumInx = 26;
    bool bSeen[2] = {};
    // With even chances, forty draws would miss one of the two banks about twice in 2^40 runs, so
    // a failure here means a bank is not being drawn.
    for (int i = 0; i < 40; ++i)
    {
        const int iBank = _GetFranchiseIntroComment(GAME_GAMEKIND_EXHIBITION);
        // Stopping at the first unexpected bank is what allows the next line to treat everything
        // other than 8620 as 8609.
        ASSERT_TRUE(iBank == 8609 || iBank == 8620) << iBank;
        bSeen[iBank == 8620 ? 1 : 0] = true;
    }
    EXPECT_TRUE(bSeen[0] && bSeen[1]);
}

TEST_F(GameCommentary, TheRegularSeasonSeriesByLengthGameAndWins)
{
    // Games are numbered from 1, and uWins counts wins before the current game, so it is below
    // iGame in each row.
    struct Case
    {
        unsigned uGames;
        int iGame;
        unsigned uWins;
        int iBank;
    };
    // The opener's bank depends on the series length: 8562, 8563 and 8564 for three, four and five
    // games. Later games also depend on the wins: game three of three gives 8568 with none, 8566
    // with one and nothing with two. Series of two or six games get no line.
    const Case cases[] = {
        {3, 1, 0, 8562}, {3, 3, 0, 8568}, {3, 3, 1, 8566}, {3, 3, 2, -1},   {3, 2, 1, -1},
        {4, 1, 0, 8563}, {4, 3, 0, 8569}, {4, 3, 1, 8567}, {4, 4, 0, 8571}, {4, 4, 2, 8570},
        {4, 2, 1, -1},   {5, 1, 0, 8564}, {5, 2, 1, 8565}, {5, 4, 2, 8565}, {5, 5, 2, -1},
        {2, 1, 0, -1},   {6, 1, 0, -1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(_GetFranchiseSeriesComment(c.uGames, c.iGame, c.uWins), c.iBank)
            << c.uGames << " games, game " << c.iGame << ", " << c.uWins << " won";
    }
}

TEST_F(GameCommentary, AHomeFieldersOwnClipIsTheStoryOnlyWhenTheFirstDrawIsHigh)
{
    // Player-specific comments in a franchise's first year.
    ASSERT_NE(FranchiseTest_Start(), nullptr);
    ASSERT_EQ(_DecideCanPlayPlayerSpecific(nullptr), 1);
    // Static because the global name list keeps raw pointers to these entries, which must stay
    // valid after the test body returns. Each fielder gets a list of one clip, 7000 to 7008, so
    // the clip heard tells whose it was.
    static int16_t aiOwn[9][1];
    for (int i = 0; i < 9; ++i)
    {
        aiOwn[i][0] = int16_t(7000 + i);
        AudioComment_tPlayerSpecificFixed& names = _CommentaryGuru.aHomeNameList[i];
        names.u16CommentMask = uint16_t(1u << (15 - epsStartOfGame));
        // Comment types are numbered from the top bit of the 16-bit mask: type 0 would be 0x8000,
        // type 1 0x4000 and so on. Only the start-of-game bit is set.
        names.ps16Comments = aiOwn[i];
        // Gives the nine home players nine consecutive roles starting with the pitcher, so
        // whichever fielder is drawn has a clip of his own.
        players_[1][i].iRole = Player_enumRole(PLAYER_ROLE_PITCHER + i);
    }
    EXPECT_TRUE(_In(_GetDefensivePlayer(), 7000, 7008));
    // The draws: the welcome's form, the link, then the story's.
    for (bool bHigh : {true, false})
    {
        SCOPED_TRACE(bHigh ? "high draw" : "low draw");
        // Only the third draw matters here. If the opening gains or loses a draw ahead of the
        // story, this list must change with it, or the seed will steer the wrong decision.
        _AudioSrand(_SeedFor({_Any(), _Any(), bHigh ? _High() : _Low()}));
        Clear();
        Aud_CommentStartOfGame();
        ASSERT_GE(s_requests.size(), 2u);
        // The hand-over is the last line, so the story is the one before it. The size check above
        // also keeps the unsigned subtraction from wrapping.
        const AudioComment_tPlayRequest& story = s_requests[s_requests.size() - 2];
        // Comparing with bHigh tests both directions: a high draw must give a fielder's own clip,
        // and a low draw must not.
        EXPECT_EQ(story.bClip && _In(story.iIndex, 7000, 7008), bHigh) << _Said();
    }
}

TEST_F(GameCommentary, TheRouterOpensTheBroadcastBeforeTheFirstPitch)
{
    Event_Publish(EVENT_TYPE_startOf1stInning, 0, 0);
    const std::vector<AudioComment_tPlayRequest> opening = Of(kStart);
    ASSERT_GE(opening.size(), 6u) << _Said();
    // The range covers the three welcome forms for parks 0 to 35; its upper end is 2872 + 35 =
    // 2907.
    EXPECT_TRUE(_In(opening.front().iIndex, 2798, 2907)) << _Said();
    EXPECT_TRUE(_In(opening.back().iIndex, 3571, 3575)) << _Said();
    // Heard out: the voice and its queue go quiet within a minute of game time.
    EXPECT_EQ(AudioComment_IsTalking(), 1);
    // At most 3600 frames, one minute at 60 frames a second. The limit keeps the loop from running
    // forever if the voice never falls silent.
    for (int i = 0; i < 3600 && AudioComment_IsTalking(); ++i)
    {
        Frame();
    }
    EXPECT_EQ(AudioComment_IsTalking(), 0);
    Clear();
    // Ordinary play after the opening must not start it again, so a batter, the pitcher and a hit
    // are run through with the list cleared.
    Up();
    OnMound();
    Hit();
    EXPECT_TRUE(Of(kStart).empty()) << _Said();
}

// ---- The end of the game ----

TEST_F(GameCommentary, TheCloseInOrder)
{
    struct Case
    {
        int iAway, iHome, iInning;
        int iResultBank;  // after the winner's name
        int iLength;
    };
    // Close low scores such as 1-0, 2-0, 3-2 and 2-1 have banks of their own. Otherwise the margin
    // and the side that won decide: a win by seven is 9330 for the home club and 9334 for the
    // visitors. The length bank is 9203 plus the innings beyond nine, so twelve innings give 9206.
    const Case cases[] = {
        {1, 0, 9, 9318, 9203},  {2, 0, 9, 9319, 9203},   {3, 2, 9, 9320, 9203},
        {2, 1, 9, 9321, 9203},  {2, 4, 9, 9328, 9203},   {3, 4, 12, 9327, 9206},
        {7, 3, 9, 9333, 9203},  {5, 12, 18, 9330, 9212}, {9, 2, 19, 9334, 9213},
        {4, 3, 10, 9331, 9204},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.iAway) + "-" + std::to_string(c.iHome) + " in " +
                     std::to_string(c.iInning));
        Final(c.iAway, c.iHome, c.iInning);
        const bool bHomeWon = c.iHome > c.iAway;
        const int iWinner = bHomeWon ? kHomeClub : kAwayClub;
        const int iWin = std::max(c.iAway, c.iHome);
        const int iLose = std::min(c.iAway, c.iHome);
        Aud_CommentaryEndOfGame();
        const std::vector<AudioComment_tPlayRequest> said = Of(kEnd);
        ASSERT_EQ(said.size(), s_requests.size()) << _Said();
        // Nine lines make up a full close: result, player of the game, remark, sign-off, length,
        // winner, score, closing and farewell. The indices below rely on this order.
        ASSERT_EQ(said.size(), 9u) << _Said();
        EXPECT_EQ(said[0].iIndex, c.iResultBank) << _Said();
        EXPECT_FALSE(said[0].bClip);
        EXPECT_TRUE(_IsTeamName(said[0].iFirstClip, iWinner)) << _Said();
        // The player of the game's line after his name, then his remark.
        EXPECT_TRUE(said[1].bClip && _In(said[1].iIndex, 12539, 12550) && said[1].iFirstClip >= 0)
            << _Said();
        EXPECT_TRUE(said[2].iFirstClip < 0) << _Said();
        const bool bExtra = c.iInning >= 10;
        // A game of ten innings or more gets the single clip 12555, while a nine-inning one may
        // use 12551 to 12553.
        EXPECT_TRUE(said[3].bClip &&
                    _In(said[3].iIndex, bExtra ? 12555 : 12551, bExtra ? 12555 : 12553))
            << _Said();
        EXPECT_EQ(said[4].iIndex, c.iLength);
        EXPECT_FALSE(said[4].bClip);
        EXPECT_EQ(said[5].iIndex, 9214 + iWinner);
        // The winner's score heard first.
        EXPECT_EQ(said[6].iFirstClip, 3261 + iWin);
        // The loser's runs follow the winner's, whichever side won. A 5-12 game is heard as 3261 +
        // 12 = 3273 and then 3362 + 5 = 3367.
        EXPECT_EQ(said[6].iIndex, 3362 + iLose);
        EXPECT_TRUE(said[7].bClip && _In(said[7].iIndex, 12609, 12610)) << _Said();
        // Each park has a pair of clips, hence the factor of two; park 3 from SetUp gives 12618.
        EXPECT_EQ(said[8].iIndex, 12612 + 2 * 3);
        EXPECT_TRUE(said[8].bClip);
    }
}

TEST_F(GameCommentary, TheSignOffByConditionsAndLengthAndNoFarewellOutsideTheParks)
{
    struct Case
    {
        int iConditions, iInning, iFirst, iLast;
    };
    // The conditions choose the group of clips and extra innings a separate clip within it: for
    // conditions 1 it is 12556 or 12557 after nine innings and 12560 after ten.
    const Case cases[] = {
        {0, 9, 12551, 12553},  {0, 11, 12555, 12555}, {1, 9, 12556, 12557},
        {1, 10, 12560, 12560}, {2, 9, 12561, 12561},
    };
    for (const Case& c : cases)
    {
        Preg_ShellGameSettings.iGameConditions = c.iConditions;
        Final(2, 3, c.iInning);
        Aud_CommentaryEndOfGame();
        ASSERT_EQ(s_requests.size(), 9u) << _Said();
        EXPECT_TRUE(_In(s_requests[3].iIndex, c.iFirst, c.iLast)) << _Said();
    }
    // 36 is the first number past the parks 0 to 35. The farewell is then dropped, leaving eight
    // lines with the closing as the last.
    settings_.iStadium = 36;
    Final(2, 3);
    Aud_CommentaryEndOfGame();
    ASSERT_EQ(s_requests.size(), 8u) << _Said();
    EXPECT_TRUE(_In(s_requests.back().iIndex, 12609, 12610)) << _Said();
}

TEST_F(GameCommentary, ASeriesGameSaysTheSeriesState)
{
    struct Case
    {
        const char* pszWhat;
        int iKind, iToPlay, iPlayed, iAwayWins;
        int iFirst, iLast;  // the clip after the winner's (the visitors') name
    };
    // iPlayed and iAwayWins describe the series before today, and the expected line includes
    // today's win by the visitors. With four played and two won, they now lead 3-2 and get 12780;
    // with six played and three won, they reach four wins and clinch. The clinching clip differs
    // by game kind.
    const Case cases[] = {
        {"game five of seven puts them 3-2 up", 5, 7, 4, 2, 12780, 12780},
        {"game seven of seven clinches", 5, 7, 6, 3, 12786, 12786},
        {"game one of three", 1, 3, 0, 0, 12780, 12780},
        {"game two of three evens it", 1, 3, 1, 0, 12783, 12783},
        {"game two of three clinches", 1, 3, 1, 1, 12784, 12784},
        {"game two of five evens it", 3, 5, 1, 0, 12782, 12782},
        {"game two of five puts them 2-0 up", 3, 5, 1, 1, 12780, 12780},
        {"game four of seven, 2-2", 5, 7, 3, 1, 12782, 12782},
        {"a one-game division playoff", 2, 1, 0, 0, 12774, 12774},
        {"a deciding league game", 4, 7, 6, 3, 12785, 12785},
        {"a deciding final game", 6, 7, 6, 3, 4715, 4716},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        Final(3, 1);
        Series(c.iKind, c.iToPlay, c.iPlayed, c.iAwayWins);
        Aud_CommentaryEndOfGame();
        ASSERT_FALSE(s_requests.empty());
        // The series state takes the place of the usual result line, so it must be the first
        // request, spoken after the winner's name.
        const AudioComment_tPlayRequest& r = s_requests.front();
        EXPECT_TRUE(r.bClip && _In(r.iIndex, c.iFirst, c.iLast)) << _Said();
        EXPECT_TRUE(_IsTeamName(r.iFirstClip, kAwayClub)) << _Said();
    }
}

TEST_F(GameCommentary, ThePlayerOfTheGameByRoleAndLine)
{
    // The visitors win 2-0 on two home runs: the first two batters tie on the same line, and the
    // higher player id is the player of the game.
    Final(2, 0);
    Stats_tDBForm* pFirst = players_[0][0].pstats;
    Stats_tDBForm* pSecond = players_[0][1].pstats;
    // The tie goes to the higher id, so the expected player is worked out from the records instead
    // of assuming an order in the sample data.
    Stats_tDBForm* pHigher = pFirst->s16GENERAL_ID > pSecond->s16GENERAL_ID ? pFirst : pSecond;
    ASSERT_EQ(HUD_GetPlayerOfGame(), pHigher);
    struct Case
    {
        const char* pszWhat;
        int iPosition;
        char cRole;
        int iStartingInning;
        int iAway;  // the visitors' runs (the home side none)
        int iClip;
    };
    // Position 1 marks a pitcher, and the role then separates starter from reliever. For a
    // fielder, the starting inning separates a starter (0) from a man off the bench (3), and the
    // visitors' runs choose between 12539 and 12541.
    const Case cases[] = {
        {"a starting fielder in a low-scoring win", 6, 'S', 0, 2, 12539},
        {"a starting fielder in a high-scoring win", 6, 'S', 0, 7, 12541},
        {"a fielder off the bench", 6, 'S', 3, 2, 12543},
        {"a reliever", 1, 'R', 0, 2, 12547},
        {"a starter in a shutout", 1, 'S', 0, 2, 12550},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        Final(c.iAway, 0);
        Stats_tDBForm* pStats = HUD_GetPlayerOfGame();
        ASSERT_NE(pStats, nullptr);
        // The record is changed only after the player has been picked. The name check further down
        // confirms that the commentary still settles on the same man.
        pStats->s8GEN_POSITION = int8_t(c.iPosition);
        pStats->cPITCH_ROLE = uint8_t(c.cRole);
        GStats_GetPlayerGameStats(GEvt_VisitTeam, pStats)->iStartingInning =
            int16_t(c.iStartingInning);
        Aud_CommentaryEndOfGame();
        ASSERT_GE(s_requests.size(), 3u);
        EXPECT_EQ(s_requests[1].iIndex, c.iClip) << _Said();
        EXPECT_TRUE(s_requests[1].bClip);
        EXPECT_TRUE(IsNameOf(s_requests[1].iFirstClip, Team_GetPStatsPlayer(&sides_[0], pStats)))
            << _Said();
        // His remark: the generic one by his side's runs, or by his pitching role.
        const int iRemark = c.iPosition != 1 ? (c.iAway < 4 ? 8638 : 8639) : 8683;
        // The fielders' remark differs between the 2-run and 7-run wins, 8638 and 8639, whereas
        // reliever and starter share 8683.
        EXPECT_EQ(s_requests[2].iIndex, iRemark) << _Said();
    }
}

TEST_F(GameCommentary, AStartersNoHitterIsCalledAfterHisNameButNotBeforeTheCloseShutOuts)
{
    // The visitors' starter took the mound in the bottom of the first and allowed nothing.
    Final(4, 0);
    Up();
    // The pitch makes the box score record the visitors' starting pitcher, which the assertion
    // below requires before the no-hitter is tested. The list is cleared afterwards so that only
    // the close is examined.
    Event_Publish(EVENT_TYPE_pitch, 0, 90);
    Clear();
    const GStats_tTeamStatGatherInfo* pBox = GStats_GetTeamStatsPtr(GEvt_VisitTeam);
    ASSERT_NE(pBox->pStartingPitcher, 0u);
    Aud_CommentaryEndOfGame();
    ASSERT_FALSE(s_requests.empty());
    EXPECT_EQ(s_requests[0].iIndex, 9322) << _Said();
    Player_tPlayer* pPitcher = Team_GetPositionPlayer(&sides_[0], TEAM_POSITION_PITCHER);
    ASSERT_NE(pPitcher, nullptr);
    // For the no-hitter the name ahead of the line is the pitcher's, while the ordinary results
    // name the club.
    EXPECT_TRUE(IsNameOf(s_requests[0].iFirstClip, pPitcher)) << _Said();
    // Before the sixth it is only a win by four; a 1-0 win is one whatever the pitching.
    Final(4, 0, 5);
    Aud_CommentaryEndOfGame();
    // The same bank as the visitors' 7-3 win in TheCloseInOrder, which is also a margin of four.
    EXPECT_EQ(s_requests[0].iIndex, 9333) << _Said();
    Final(1, 0);
    Aud_CommentaryEndOfGame();
    EXPECT_EQ(s_requests[0].iIndex, 9318) << _Said();
    EXPECT_TRUE(_IsTeamName(s_requests[0].iFirstClip, kAwayClub)) << _Said();
}

TEST_F(GameCommentary, AVisitorsOwnEndClipComesFromTheAwayList)
{
    Final(2, 0);
    Stats_tDBForm* pStats = HUD_GetPlayerOfGame();
    ASSERT_NE(pStats, nullptr);
    Player_tPlayer* pPlayer = Team_GetPStatsPlayer(&sides_[0], pStats);
    ASSERT_NE(pPlayer, nullptr);
    // Marks the man as neither generated nor built by the user before asking whether he goes by
    // his number. If he still does, the test is skipped, since it needs a player who is spoken of
    // by name.
    pStats->s8GEN_IS_GENERATED_PLAYER = 0;
    pStats->cIS_BUILD_A_PLAYER_SLOT = 'N';
    if (AudioComment_DecideUsePlayerNumber(pPlayer) != 0)
    {
        GTEST_SKIP() << "the sample player is named by his number";
    }
    // The same roster slot gets a different clip in each list, 7111 for the visitors and 7222 for
    // the home side, so a lookup in the wrong list shows at once. The arrays are static because
    // the global lists keep pointers to them.
    static int16_t aiAway[1] = {7111};
    static int16_t aiHome[1] = {7222};
    const uint16_t uMask = uint16_t(1u << (15 - epsEndOfGame));
    _CommentaryGuru.aAwayNameList[pPlayer->iRosterID].u16CommentMask = uMask;
    _CommentaryGuru.aAwayNameList[pPlayer->iRosterID].ps16Comments = aiAway;
    _CommentaryGuru.aHomeNameList[pPlayer->iRosterID].u16CommentMask = uMask;
    _CommentaryGuru.aHomeNameList[pPlayer->iRosterID].ps16Comments = aiHome;
    Aud_CommentaryEndOfGame();
    ASSERT_GE(s_requests.size(), 3u);
    EXPECT_EQ(s_requests[2].iIndex, 7111) << _Said();
    EXPECT_TRUE(s_requests[2].bClip);
}

TEST_F(GameCommentary, NoPlayerOfTheGameSkipsHisRemarks)
{
    // A box score with no players: the result, then straight to the sign-off.
    GStats_ClearGame();
    // Starts the box score afresh after clearing it, without adding players, so that
    // HUD_GetPlayerOfGame() has nobody to return.
    GStats_Init(0, 1, 9);
    Game_game.iInning = 9;
    ASSERT_EQ(HUD_GetPlayerOfGame(), nullptr);
    Clear();
    Aud_CommentaryEndOfGame();
    // Two fewer than the usual nine, because the player's line and his remark are both left out.
    // Later lines move up by two: the sign-off is at index 1 and the score at 4.
    ASSERT_EQ(s_requests.size(), 7u) << _Said();
    // A 0-0 "win" by the visitors.
    EXPECT_EQ(s_requests[0].iIndex, 9332) << _Said();
    EXPECT_TRUE(_In(s_requests[1].iIndex, 12551, 12553)) << _Said();
    // With no runs on either side, both score clips are the plain bases, 3261 + 0 and 3362 + 0.
    EXPECT_EQ(s_requests[4].iFirstClip, 3261);
    EXPECT_EQ(s_requests[4].iIndex, 3362);
}

}  // namespace
