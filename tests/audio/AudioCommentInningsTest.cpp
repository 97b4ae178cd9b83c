// Batter introductions, the end of a half inning and substitution colour, on the situation
// fixture: two sample clubs whose plays are published as game events and gathered into the box
// score, with a recorder of the commentary's requests.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "src/audio/AudioCommentGuru.h"
#include "src/audio/AudioCommentInnings.h"
#include "src/audio/AudioEventSounds.h"
#include "src/core/util/Event.h"
#include "src/game/BaseRunner.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/shell/Lineup.h"
#include "src/shell/ShellGame.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsGTDB.h"
#include "tests/audio/CommentSituationKit.h"

namespace
{

std::string _Say(const AudioComment_tPlayRequest& r)
{
    std::string s = (r.bClip ? "clip " : "bank ") + std::to_string(r.iIndex);
    if (r.iFirstClip >= 0)
    {
        s += " after clip " + std::to_string(r.iFirstClip);
    }
    return s + " (type " + std::to_string(int(r.eType)) + ")";
}

std::vector<std::string> _Said(int iType = -1)
{
    std::vector<std::string> out;
    for (const AudioComment_tPlayRequest& r : CommentSituationTest::s_requests)
    {
        if (iType < 0 || r.eType == iType)
        {
            out.push_back(_Say(r));
        }
    }
    return out;
}

std::string _Bank(int iBank, int iType, int iFirst = -1)
{
    return _Say({iBank, 0, iFirst, AudioComment_enumCommentType(iType), 0.0f, 0});
}
std::string _Clip(int iClip, int iType, int iFirst = -1)
{
    return _Say({iClip, 1, iFirst, AudioComment_enumCommentType(iType), 0.0f, 0});
}

constexpr int kIntro = AudioComment_kBatterIntroComment;
constexpr int kInning = AudioComment_kBetweenInningComment;
constexpr int kSub = AudioComment_kSubsitution;

// A seed of the router's generator whose first draws pass the tests given, in order.
uint32_t _SeedFor(const std::vector<std::function<bool(int)>>& draws)
{
    for (uint32_t u = 1; u < 100000; ++u)
    {
        _AudioSrand(u);
        bool bAll = true;
        for (const auto& fn : draws)
        {
            bAll = bAll && fn(_AudioRand());
        }
        if (bAll)
        {
            return u;
        }
    }
    ADD_FAILURE() << "no seed gives those draws";
    return 1;
}
std::function<bool(int)> _Mod(int n, int r)
{
    return [n, r](int v) { return v % n == r; };
}
std::function<bool(int)> _Any()
{
    return [](int) { return true; };
}
// A club's first or second spoken name (one chance in two).
std::function<bool(int)> _FirstName()
{
    return [](int v) { return v < 1073741823; };
}
std::function<bool(int)> _SecondName()
{
    return [](int v) { return v >= 1073741823; };
}

// The clubs' spoken names (visitors 3, home 17).
constexpr int kAwayName = 663;
constexpr int kHomeName = 4694;

class Innings : public CommentSituationTest
{
protected:
    void SetUp() override
    {
        CommentSituationTest::SetUp();
        savedAwayInx_ = Preg_ShellGameSettings.nAwayTeamInx;
        savedHomeInx_ = Preg_ShellGameSettings.nHomeTeamInx;
        Preg_ShellGameSettings.nAwayTeamInx = kAwayClub;
        Preg_ShellGameSettings.nHomeTeamInx = kHomeClub;
        settings_.iGameLength = 9;
        settings_.iStadium = 3;
        userSettings_[0].eTeam = kAwayClub;
        userSettings_[1].eTeam = kHomeClub;
        sides_[0].psettings = &userSettings_[0];
        sides_[1].psettings = &userSettings_[1];
    }
    void TearDown() override
    {
        Preg_ShellGameSettings.nAwayTeamInx = savedAwayInx_;
        Preg_ShellGameSettings.nHomeTeamInx = savedHomeInx_;
        CommentSituationTest::TearDown();
    }

    // A clip that names the player: his full or last name, or his uniform number.
    bool IsNameOf(int iClip, const Player_tPlayer* p)
    {
        const AudioComment_tPlayerSpecificFixed& names =
            (p->pteam == Team_pteamHome ? _CommentaryGuru.aHomeNameList
                                        : _CommentaryGuru.aAwayNameList)[p->iRosterID];
        return iClip == names.s16FullName || iClip == names.s16LastName ||
               iClip == _PlayerNumberClip(p->pstats);
    }
    // The one introduction the batter got: its bank or clip, after a name of his.
    void ExpectIntro(const Player_tPlayer* p, int iIndex, bool bClip = false)
    {
        std::vector<AudioComment_tPlayRequest> intros;
        for (const AudioComment_tPlayRequest& r : s_requests)
        {
            if (r.eType == kIntro)
            {
                intros.push_back(r);
            }
        }
        ASSERT_EQ(intros.size(), 1u) << ::testing::PrintToString(_Said());
        EXPECT_EQ(intros[0].iIndex, iIndex) << _Say(intros[0]);
        EXPECT_EQ(intros[0].bClip, bClip ? 1 : 0) << _Say(intros[0]);
        EXPECT_TRUE(IsNameOf(intros[0].iFirstClip, p)) << _Say(intros[0]);
    }
    // The same batter to the plate again (the next play event).
    Player_tPlayer* Again(Player_tPlayer* p)
    {
        aiNextSlot_[Side()] = p->iRosterID;
        p->iRole = PLAYER_ROLE_NULL;
        return Up();
    }
    // A fresh game with the half given begun and the scores given (runs in the first).
    void Fresh(int iAway, int iHome, int iInning, int iHalf)
    {
        NewGame();
        Score(iAway, iHome, iInning, iHalf);
        Clear();
    }

    // The end of the half just played, as the game passes to the next one.
    void EndHalf(int iNextInning, int iNextHalf)
    {
        Event_Publish(EVENT_TYPE_endOfInning, 0, 0);
        Half(iNextInning, iNextHalf);
        Clear();
        Event_Publish(EVENT_TYPE_CutSceneStart, 0, 6);
    }

    // A player of the side's club not on its card, with a pitching role when bPitcher.
    Stats_tDBForm* Bench(int iSide, bool bPitcher)
    {
        for (int n = 0; n < 25; ++n)
        {
            Stats_tDBForm* p = Stats_GTDB_GetNthPlayer(iSide, n);
            if (p != nullptr && (p->s8GEN_POSITION == 1) == bPitcher &&
                Lineup_GetPositionFromPlayer(iSide, p) == GEvt_kNullID)
            {
                return p;
            }
        }
        ADD_FAILURE() << "no bench player";
        return nullptr;
    }

    // The home side changes pitchers while in the field: the card, the box score and the
    // commentary hear it; the new man takes the mound as roster slot 9.
    Player_tPlayer* ChangeHomePitcher(Stats_tDBForm* pNew)
    {
        Player_tPlayer& old = *Team_GetPositionPlayer(&sides_[1], TEAM_POSITION_PITCHER);
        Player_tPlayer& p = players_[1][9];
        p = Player_tPlayer{};
        p.pteam = &sides_[1];
        p.iRosterID = 9;
        p.pstats = pNew;
        p.iPosition = TEAM_POSITION_PITCHER;
        p.iRole = PLAYER_ROLE_PITCHER;
        p.pbaserunner = &runnerRecords_[1][9];
        p.pcharacter = &characters_[1][9];
        p.pbatter = &batters_[1][9];
        p.pfielder = &fielders_[1][9];
        old.iPosition = TEAM_POSITION_BENCH;
        old.iRole = PLAYER_ROLE_NULL;
        sides_[1].applayerRoster[9] = &p;
        sides_[1].iRosterSize = 10;
        _CommentaryGuru.aHomeNameList[9] =
            AudioComment_tPlayerSpecificFixed{-1, -1, -1, -1, -1, 0, nullptr};
        Player_applayer[PLAYER_ROLE_PITCHER] = &p;
        Lineup_SubstitutePlayer(1, TEAM_POSITION_PITCHER, pNew);
        return &p;
    }
    void RestoreHomeCard()
    {
        Lineup_Init(kAwayClub, kHomeClub, 0);
        sides_[1].iRosterSize = 9;
        for (int i = 0; i < 9; ++i)
        {
            players_[1][i].iPosition = Lineup_GetPositionFromPlayer(1, players_[1][i].pstats);
        }
        _CommentaryGuru.bHomeTeamPitcherSub = 0;
        _CommentaryGuru.bAwayTeamPitcherSub = 0;
        _CommentaryGuru.SubGuru = AudioComment_SubGuruType{};
    }

    Game_tUserSettings userSettings_[2]{};
    int savedAwayInx_ = 0;
    int savedHomeInx_ = 0;
};

// ---- Batter introductions ----

TEST_F(Innings, TheFirstBatterOfTheGameIsWelcomed)
{
    for (int r = 0; r < 4; ++r)
    {
        SCOPED_TRACE("clip " + std::to_string(3764 + r));
        Fresh(0, 0, 1, 0);
        Player_tPlayer* p = Up();
        Clear();
        _AudioSrand(_SeedFor({_Any(), _Mod(4, r)}));
        Aud_CommentaryUpToBat(p);
        ExpectIntro(p, 3764 + r, true);
    }
}

TEST_F(Innings, LeadOffMenAndTheLeadingHomeSideByInning)
{
    struct Case
    {
        const char* pszWhat;
        int iAway, iHome, iInning, iHalf;
        int iBank;  // 0: nothing said
    };
    const std::vector<Case> cases = {
        {"home leads in the bottom of the ninth: silent", 0, 1, 9, 1, 0},
        {"home leads in the bottom of the tenth: silent", 0, 2, 10, 1, 0},
        {"home leads in the eighth: its lead-off man", 0, 1, 8, 1, 9422},
        {"home trails in the ninth: its lead-off man", 1, 0, 9, 1, 9424},
        {"bottom of the first", 0, 0, 1, 1, 9408},
        {"bottom of the fourth", 0, 0, 4, 1, 9414},
        {"top of the fourth", 0, 0, 4, 0, 9413},
        {"top of the second", 0, 0, 2, 0, 9409},
        {"bottom of the eleventh", 0, 0, 11, 1, 9428},
        {"bottom of the twelfth", 0, 0, 12, 1, 9429},
        {"top of the fifteenth", 0, 0, 15, 0, 9430},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        Fresh(c.iAway, c.iHome, c.iInning, c.iHalf);
        Player_tPlayer* p = Up();
        if (c.iBank == 0)
        {
            EXPECT_TRUE(_Said(kIntro).empty()) << _Said(kIntro)[0];
        }
        else
        {
            ExpectIntro(p, c.iBank);
        }
    }
}

TEST_F(Innings, LatePressureWithTheBasesNotLoaded)
{
    struct Case
    {
        const char* pszWhat;
        int iAway, iHome, iInning, iHalf;
        bool abOn[3];  // first, second, third
        int iOuts;
        int iBank;  // 0: nothing said
    };
    const std::vector<Case> cases = {
        {"tied, bottom 9, runner on third, one out", 0, 0, 9, 1, {0, 0, 1}, 1, 9065},
        {"tied, bottom 9, second and third, two out", 0, 0, 9, 1, {0, 1, 1}, 2, 9069},
        {"down one, bottom 9, first and second: the winning run on",
         1,
         0,
         9,
         1,
         {1, 1, 0},
         0,
         9073},
        {"tied, bottom 10, runner on first", 0, 0, 10, 1, {1, 0, 0}, 2, 9072},
        {"tied, top 9, runner on first: the go-ahead run", 0, 0, 9, 0, {1, 0, 0}, 1, 9056},
        {"seventh, down two, runner on second", 2, 0, 7, 1, {0, 1, 0}, 0, 9042},
        {"eighth, up two, runner on third", 0, 2, 8, 1, {0, 0, 1}, 0, 9045},
        {"eighth, up three, runner on second: nothing", 0, 3, 8, 1, {0, 1, 0}, 0, 0},
        {"tied, seventh, first and third", 0, 0, 7, 1, {1, 0, 1}, 1, 9062},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        Fresh(c.iAway, c.iHome, c.iInning, c.iHalf);
        // Three men up first, so nobody leads off.
        for (int i = 0; i < 3; ++i)
        {
            Player_tPlayer* p = Up();
            Hit();
            Touch(p, 1);
            EndPlay();
            p->iRole = PLAYER_ROLE_NULL;
        }
        for (int iBase = 1; iBase <= 3; ++iBase)
        {
            if (c.abOn[iBase - 1])
            {
                Aboard(Batting(iBase - 1), iBase);
            }
        }
        aiNextSlot_[Side()] = 3;
        Game_game.iOuts = c.iOuts;
        Clear();
        Player_tPlayer* p = Up();
        if (c.iBank == 0)
        {
            EXPECT_TRUE(_Said(kIntro).empty()) << _Said(kIntro)[0];
        }
        else
        {
            ExpectIntro(p, c.iBank);
        }
    }
}

TEST_F(Innings, BasesLoadedByInning)
{
    struct Case
    {
        const char* pszWhat;
        int iAway, iHome, iInning;
        int iOuts;
        std::vector<std::function<bool(int)>> draws;  // after the first
        int iBank;                                    // 0: nothing said
    };
    const std::vector<Case> cases = {
        {"third inning, four in ten: silent", 0, 0, 3, 0, {_Mod(10, 3)}, 0},
        {"third inning, tied", 0, 0, 3, 0, {_Mod(10, 4)}, 9038},
        {"third inning, down five", 5, 0, 3, 0, {_Mod(10, 9)}, 9035},
        {"third inning, up four", 0, 4, 3, 0, {_Mod(10, 5)}, 9040},
        {"seventh, first form, up six", 0, 6, 7, 0, {_Mod(2, 1)}, 9034},
        {"eighth, second form, down one", 1, 0, 8, 1, {_Mod(2, 0)}, 9048},
        {"eighth, second form, up three: nothing", 0, 3, 8, 0, {_Mod(2, 0)}, 0},
        {"seventh, second form, two out", 0, 0, 7, 2, {_Mod(2, 0)}, 9051},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        Fresh(c.iAway, c.iHome, c.iInning, 1);
        for (int iBase = 1; iBase <= 3; ++iBase)
        {
            Aboard(Reach(iBase), iBase);
        }
        Game_game.iOuts = c.iOuts;
        Player_tPlayer* p = Up();
        ASSERT_EQ(BaseRunner_BasesJuiced(), 1);
        Clear();
        std::vector<std::function<bool(int)>> draws = {_Any()};
        draws.insert(draws.end(), c.draws.begin(), c.draws.end());
        _AudioSrand(_SeedFor(draws));
        Aud_CommentaryUpToBat(p);
        if (c.iBank == 0)
        {
            EXPECT_TRUE(s_requests.empty()) << _Said()[0];
        }
        else
        {
            ExpectIntro(p, c.iBank);
        }
    }
    // In the ninth the bases-loaded remarks stop: the ordinary rules speak (a first time up
    // drawn for the generic remark).
    Fresh(0, 0, 9, 0);
    for (int iBase = 1; iBase <= 3; ++iBase)
    {
        Aboard(Reach(iBase), iBase);
    }
    Player_tPlayer* p = Up();
    Clear();
    _AudioSrand(_SeedFor({_FirstName()}));
    Aud_CommentaryUpToBat(p);
    ExpectIntro(p, 1820);
}

TEST_F(Innings, LaterTimesUpRecallTheLastResultAndTheDay)
{
    Half(3, 0);
    // The first man singles, then comes up again.
    Player_tPlayer* p = Up();
    Hit();
    Touch(p, 1);
    EndPlay();
    Clear();
    Again(p);
    ExpectIntro(p, 9431);  // a single, nobody driven in
    // A double: the cycle is two hits short, the double itself recalled.
    Hit();
    Touch(p, 1);
    Touch(p, 2);
    EndPlay();
    Clear();
    Again(p);
    ExpectIntro(p, 9437);
    // A triple: single, double and triple, one home run short.
    Hit();
    Touch(p, 1);
    Touch(p, 2);
    Touch(p, 3);
    EndPlay();
    Clear();
    Again(p);
    ExpectIntro(p, 9076);
    // A home run: the cycle is done, the home run recalled.
    Hit();
    for (int iBase = 1; iBase <= 4; ++iBase)
    {
        Touch(p, iBase);
    }
    EndPlay();
    Clear();
    Again(p);
    ExpectIntro(p, 9455);
    // Then a walk: four for four, after his name; a name clip outside the clip table is said
    // as clip 0.
    Event_Publish(EVENT_TYPE_baseOnBalls, 0, 0);
    Touch(p, 1);
    EndPlay();
    AudioComment_tPlayerSpecificFixed& names = _CommentaryGuru.aAwayNameList[p->iRosterID];
    names.s16FullName = names.s16LastName = int16_t(AudioComment_NumClipLocations());
    ASSERT_EQ(AudioComment_DecideUsePlayerNumber(p), 0);
    Clear();
    Again(p);
    EXPECT_EQ(_Said(kIntro), std::vector<std::string>{_Clip(4894, kIntro, 0)});
    // Five for five (then a walk) has no clip of its own: an ordinary remark instead.
    Hit();
    Touch(p, 1);
    EndPlay();
    Again(p);
    Event_Publish(EVENT_TYPE_baseOnBalls, 0, 0);
    Touch(p, 1);
    EndPlay();
    Clear();
    Again(p);
    const std::vector<std::string> said = _Said(kIntro);
    const int iBank = p->pstats->cGEN_BATS != 'S' ? 1820 : p->pbatter->boolLeftHanded ? 9406 : 9407;
    EXPECT_EQ(said, std::vector<std::string>{_Bank(iBank, kIntro, 0)});
}

TEST_F(Innings, ATwoRunDoubleWithoutScoringAndTwoForThreeAfterAWalk)
{
    Half(3, 0);
    // Runners on second and third both score on his double; he stays on second.
    Player_tPlayer* pThird = Reach(3);
    Player_tPlayer* pSecond = Reach(2);
    Player_tPlayer* p = Up();
    Hit();
    Touch(pThird, 4);
    Touch(pSecond, 3);
    Touch(pSecond, 4);
    Touch(p, 1);
    Touch(p, 2);
    EndPlay();
    Clear();
    Again(p);
    ExpectIntro(p, 9439);

    // A ground out, a single, then a walk: two for three.
    Hit(GEvt_kHTGrounder, GEvt_FP_6);
    Out(p, PLAYER_OUTTYPE_FORCE);
    EndPlay();
    Again(p);
    Hit();
    Touch(p, 1);
    EndPlay();
    Again(p);
    Event_Publish(EVENT_TYPE_baseOnBalls, 0, 0);
    Touch(p, 1);
    EndPlay();
    Clear();
    Again(p);
    ExpectIntro(p, 4888, true);
}

// A batter's first time up: one time in two the generic remark, else his own introduction
// (once a game) or its stand-in bank.
TEST_F(Innings, AFirstTimeUpByTheDraw)
{
    Half(2, 1);
    Up();  // the lead-off man
    Player_tPlayer* p = Up();
    Clear();
    _AudioSrand(_SeedFor({_FirstName()}));
    Aud_CommentaryUpToBat(p);
    ExpectIntro(p, 1820);
    Clear();
    _AudioSrand(_SeedFor({_SecondName()}));
    Aud_CommentaryUpToBat(p);
    ExpectIntro(p, 2);
    EXPECT_EQ(_CommentaryGuru.bPinchHitter, 0);
}

// ---- The end of a half inning ----

TEST_F(Innings, RunSummariesByRunsHitsAndMenLeft)
{
    struct Case
    {
        int iRuns, iHits, iLob, iDelta;
        int iBank;
    };
    const std::vector<Case> cases = {
        {1, 0, 0, 1, 9788},  {1, 1, 2, 1, 9679},  {1, 3, 3, 0, 9688},  {1, 5, 0, 1, 9690},
        {1, 12, 1, 1, 9794}, {2, 1, 0, 2, 9700},  {2, 1, 9, 2, 9703},  {2, 2, 0, 2, 9704},
        {2, 2, 1, 2, 9705},  {2, 2, 3, 2, 9707},  {2, 8, 0, 2, 9795},  {3, 3, 1, 3, 9734},
        {3, 8, 2, 3, 9741},  {3, 9, 2, 3, 9796},  {4, 1, 3, 4, 9752},  {4, 3, 2, 4, 9759},
        {4, 4, 2, 4, 9763},  {4, 5, 2, 4, 9762},  {5, 0, 0, 5, 9792},  {5, 2, 1, 5, 9798},
        {6, 0, 0, 6, 9792},  {7, 7, 1, 10, 9780}, {6, 6, 0, 9, 9781},  {6, 6, 0, 1, 9782},
        {8, 6, 0, 0, 9783},  {6, 6, 0, -1, 9784}, {6, 6, 0, -4, 9785}, {6, 6, 0, -5, 9786},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.iRuns) + " runs, " + std::to_string(c.iHits) + " hits, " +
                     std::to_string(c.iLob) + " left, lead " + std::to_string(c.iDelta));
        EndOfInning_Data data{};
        data.inStats.nRuns = uint8_t(c.iRuns);
        data.inStats.nHits = uint8_t(c.iHits);
        data.inStats.nLOB = uint8_t(c.iLob);
        data.iHalfInningRuns = c.iRuns;
        data.iRunsDelta = c.iDelta;
        data.iOffenseTeamIndex = 4694;
        Clear();
        EndOfInningRunsScored[std::min(c.iRuns, ENDOFINNING_HANDLERS - 1)](&data);
        EXPECT_EQ(_Said(), std::vector<std::string>{_Bank(c.iBank, kInning, 4694)});
        // A club with no name clip: the bank alone.
        data.iOffenseTeamIndex = -1;
        Clear();
        EndOfInningRunsScored[std::min(c.iRuns, ENDOFINNING_HANDLERS - 1)](&data);
        EXPECT_EQ(_Said(), std::vector<std::string>{_Bank(c.iBank, kInning)});
    }
}

// Seven runs in a half reach the six-or-more summary.
TEST_F(Innings, SevenRunsAreSummedUpAsSixOrMore)
{
    Fresh(0, 0, 3, 0);
    for (int i = 0; i < 7; ++i)
    {
        Homer();
    }
    EndHalf(3, 1);
    ASSERT_FALSE(s_requests.empty());
    EXPECT_EQ(s_requests[0].iIndex, 9781) << _Said()[0];  // seven up on hits
    EXPECT_TRUE(s_requests[0].iFirstClip == kAwayName || s_requests[0].iFirstClip == kAwayName + 1);
}

TEST_F(Innings, ScorelessHalvesByTheGameSoFar)
{
    // Visitors held hitless through the sixth: after the top of the sixth.
    Fresh(0, 0, 6, 1);
    _AudioSrand(_SeedFor({_FirstName()}));
    Aud_CommentaryEndOfInning();
    ASSERT_FALSE(s_requests.empty());
    EXPECT_EQ(_Said()[0], _Bank(9634, kInning, kAwayName));

    // Home hitless after the bottom of the ninth: the inning now starting is the tenth.
    Fresh(0, 0, 10, 0);
    _AudioSrand(_SeedFor({_FirstName()}));
    Aud_CommentaryEndOfInning();
    ASSERT_FALSE(s_requests.empty());
    EXPECT_EQ(_Said()[0], _Bank(9638, kInning, kHomeName));

    // Visitors with a hit but no run through the seventh.
    Fresh(0, 0, 2, 0);
    Reach(1);
    Half(7, 1);
    Clear();
    _AudioSrand(_SeedFor({_SecondName()}));
    Aud_CommentaryEndOfInning();
    ASSERT_FALSE(s_requests.empty());
    EXPECT_EQ(_Said()[0], _Bank(9642, kInning, kAwayName + 1));

    // One hit in the third, that runner left on first: the bank alone.
    Fresh(0, 0, 3, 0);
    Player_tPlayer* pRunner = Reach(1);
    _CommentaryGuru.StartOfPlay = AudioComment_StartOfPlayType{};
    _CommentaryGuru.StartOfPlay.pRunnerOnFirst = pRunner;
    Half(3, 1);
    Clear();
    Aud_CommentaryEndOfInning();
    ASSERT_FALSE(s_requests.empty());
    EXPECT_EQ(_Said()[0], _Bank(9649, kInning));
    _CommentaryGuru.StartOfPlay.pRunnerOnFirst = nullptr;

    // Three up, three down: five forms alone, four after the club's name.
    for (int r : {0, 4, 5, 8})
    {
        SCOPED_TRACE("form " + std::to_string(r));
        Fresh(0, 0, 2, 1);
        _AudioSrand(_SeedFor({_FirstName(), _Mod(9, r)}));
        Aud_CommentaryEndOfInning();
        ASSERT_FALSE(s_requests.empty());
        EXPECT_EQ(_Said()[0],
                  r < 5 ? _Clip(13267 + r, kInning) : _Clip(13267 + r, kInning, kAwayName));
    }
}

TEST_F(Innings, TheScoreIsReadInTheTablesOrder)
{
    struct Case
    {
        int iAway, iHome;
        std::vector<std::string> said;  // after the summary and the inning remark
    };
    const std::vector<Case> cases = {
        {5, 0, {_Bank(9874, kInning), _Bank(9927, kInning)}},
        {3, 1, {_Bank(9874, kInning), _Bank(9939, kInning)}},
        {2, 1, {_Bank(9874, kInning), _Bank(9938, kInning)}},
        {1, 2, {_Bank(9888, kInning), _Bank(9938, kInning)}},
        {4, 2, {_Bank(9874, kInning), _Bank(9950, kInning)}},
        {12, 11, {_Bank(9874, kInning), _Bank(10003, kInning)}},
        {13, 2, {_Bank(9874, kInning), _Clip(3364, kInning, 3274)}},
        {16, 0, {_Bank(9874, kInning), _Clip(3362, kInning, 3277)}},
        {15, 0, {_Bank(9874, kInning), _Bank(9937, kInning)}},
        {4, 4, {_Bank(9913, kInning)}},
        {12, 12, {_Bank(9922, kInning)}},
        {100, 3, {_Bank(9874, kInning), _Clip(3365, kInning, 13817)}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.iAway) + "-" + std::to_string(c.iHome));
        Fresh(c.iAway, c.iHome, 2, 0);
        EndHalf(2, 1);
        const std::vector<std::string> said = _Said();
        ASSERT_EQ(said.size(), c.said.size() + 2) << ::testing::PrintToString(said);
        EXPECT_EQ(said[1], _Bank(1604, kInning));
        EXPECT_EQ(std::vector<std::string>(said.begin() + 2, said.end()), c.said);
    }
    // Scoreless: after the top and the bottom of the first, then the fourth and the seventh.
    Fresh(0, 0, 1, 0);
    EndHalf(1, 1);
    EXPECT_EQ(_Said().back(), _Bank(9907, kInning));
    EndHalf(2, 0);
    EXPECT_EQ(_Said().back(), _Bank(9908, kInning));
    EndHalf(5, 0);
    ASSERT_EQ(s_requests.back().bClip, 1);
    EXPECT_GE(s_requests.back().iIndex, 13685);
    EXPECT_LE(s_requests.back().iIndex, 13691);
    EndHalf(7, 1);
    EXPECT_GE(s_requests.back().iIndex, 13692);
    EXPECT_LE(s_requests.back().iIndex, 13695);
}

TEST_F(Innings, WhereTheGameStandsByInningAndPark)
{
    struct Case
    {
        int iInning, iHalf;  // the half now starting
        int iPark;
        int iBank;  // 0: none
    };
    const std::vector<Case> cases = {
        {1, 1, 3, 1603},  {4, 0, 3, 1621}, {4, 1, 3, 1606},  {5, 0, 3, 9802},  {5, 0, 0, 9799},
        {5, 0, 35, 9834}, {5, 0, 36, 0},   {5, 0, -1, 0},    {6, 1, 3, 1608},  {7, 0, 3, 1627},
        {8, 0, 3, 1628},  {9, 1, 3, 1614}, {13, 0, 3, 1633}, {13, 1, 3, 1618}, {15, 0, 3, 1634},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("inning " + std::to_string(c.iInning) + " half " + std::to_string(c.iHalf) +
                     " park " + std::to_string(c.iPark));
        settings_.iStadium = c.iPark;
        Fresh(1, 1, c.iInning, c.iHalf);
        Aud_CommentaryEndOfInning();
        const std::vector<std::string> said = _Said();
        const std::string sInning = _Bank(c.iBank, kInning);
        EXPECT_EQ(std::count(said.begin(), said.end(), sInning), c.iBank != 0 ? 1 : 0)
            << ::testing::PrintToString(said);
        EXPECT_EQ(said.size(), c.iBank != 0 ? 3u : 2u) << ::testing::PrintToString(said);
    }
    // The middle of the seventh: the park's own remark four times in five.
    for (int r = 0; r < 5; ++r)
    {
        SCOPED_TRACE("draw " + std::to_string(r));
        settings_.iStadium = 3;
        Fresh(1, 1, 7, 1);
        // The club's name, the summary's form, then the remark's draw.
        _AudioSrand(_SeedFor({_Any(), _Any(), _Mod(5, r)}));
        Aud_CommentaryEndOfInning();
        const std::vector<std::string> said = _Said();
        ASSERT_EQ(said.size(), 3u) << ::testing::PrintToString(said);
        EXPECT_EQ(said[1], _Bank(r == 4 ? 1612 : 9838, kInning));
    }
}

// The game's between-innings scene at each half's end: the summary, where the game stands and
// the score, in that order; the visitors taking the field for a bottom half are named.
TEST_F(Innings, EachHalfsEndIsSummedUpInOrder)
{
    // Top of the first: a home run and a single, the singler left on first; 1-0.
    Half(1, 0);
    Homer();
    Reach(1);
    _CommentaryGuru.bPotentialTwoOutRally = 1;
    EndHalf(1, 1);
    std::vector<AudioComment_tPlayRequest> said = s_requests;
    ASSERT_EQ(said.size(), 4u) << ::testing::PrintToString(_Said());
    for (const AudioComment_tPlayRequest& r : said)
    {
        EXPECT_EQ(r.eType, kInning);
    }
    EXPECT_EQ(said[0].iIndex, 9682);  // one run on two hits, one left
    EXPECT_TRUE(said[0].iFirstClip == kAwayName || said[0].iFirstClip == kAwayName + 1);
    EXPECT_EQ(_Say(said[1]), _Bank(1603, kInning));
    EXPECT_EQ(_Say(said[2]), _Bank(9874, kInning));
    EXPECT_EQ(_Say(said[3]), _Bank(9923, kInning));
    EXPECT_EQ(_CommentaryGuru.bPotentialTwoOutRally, 0);

    // The visitors take the field for the bottom half.
    Clear();
    Event_Publish(EVENT_TYPE_CutSceneStart, 0, 53);
    EXPECT_EQ(_Said(), std::vector<std::string>{_Clip(12788 + kAwayClub, kInning)});

    // Bottom of the first: the home side's summary after its own name.
    Up();
    EndHalf(2, 0);
    said = s_requests;
    ASSERT_EQ(said.size(), 4u) << ::testing::PrintToString(_Said());
    EXPECT_EQ(said[0].eType, kInning);
    EXPECT_EQ(_Say(said[1]), _Bank(1619, kInning));
    EXPECT_EQ(_Say(said[2]), _Bank(9874, kInning));
    EXPECT_EQ(_Say(said[3]), _Bank(9923, kInning));
    Clear();
    Event_Publish(EVENT_TYPE_CutSceneStart, 0, 53);
    EXPECT_TRUE(s_requests.empty()) << "the home side takes the field unannounced";

    // Before the game nothing is said.
    Game_game.iState = GAME_STATE_PREGAME;
    Clear();
    Event_Publish(EVENT_TYPE_CutSceneStart, 0, 6);
    EXPECT_TRUE(s_requests.empty());
}

TEST_F(Innings, ClubNamesByIndex)
{
    _AudioSrand(_SeedFor({_FirstName()}));
    EXPECT_EQ(_getTeamName(0), 0);
    _AudioSrand(_SeedFor({_SecondName()}));
    EXPECT_EQ(_getTeamName(32), 5382);
    EXPECT_EQ(_getTeamName(-1), -1);
    EXPECT_EQ(_getTeamName(33), -1);
}

// ---- Substitution colour ----

TEST_F(Innings, AStartersExitIsGradedByHisInnings)
{
    struct Case
    {
        const char* pszWhat;
        int iInning;
        int iIP, iRuns, iHits;
        char cNewRole;
        int iAway, iHome;  // the home side fields
        int iBank;
    };
    const std::vector<Case> cases = {
        {"6 innings, 2 runs: good", 7, 6, 2, 5, 'R', 0, 0, 8447},
        {"6 innings, 4 runs: bad", 7, 6, 4, 8, 'R', 0, 0, 8445},
        {"6 innings, 3 runs: neither", 7, 6, 3, 6, 'R', 0, 0, 8446},
        {"a no-hitter into the ninth", 9, 8, 0, 0, 'R', 0, 0, 8452},
        {"a closer in the ninth with a lead", 9, 8, 1, 4, 'C', 0, 2, 8459},
        {"a closer in the ninth, behind by four", 9, 8, 1, 4, 'C', 4, 0, 8461},
        {"a closer in the eighth, tied", 8, 7, 1, 4, 'C', 0, 0, 8457},
        {"second inning, 1 inning, 2 runs: bad", 2, 1, 2, 3, 'R', 0, 0, 8436},
        {"third inning, 2 innings, no runs: good", 3, 2, 0, 3, 'R', 0, 0, 8438},
        {"the first inning before two batters", 1, 0, 3, 3, 'R', 0, 0, 8439},
        {"fifth inning, a starter relieves", 5, 4, 3, 5, 'S', 0, 0, 8441},
        {"sixth inning, a closer", 6, 5, 3, 5, 'C', 0, 0, 8440},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        RestoreHomeCard();
        Fresh(c.iAway, c.iHome, c.iInning, 0);
        Stats_tDBForm* pStarter = Lineup_GetPlayerFromPosition(1, TEAM_POSITION_PITCHER);
        ASSERT_NE(pStarter, nullptr);
        pStarter->cPITCH_ROLE = 'S';
        Stats_tDBForm* pNew = Bench(1, true);
        ASSERT_NE(pNew, nullptr);
        pNew->cPITCH_ROLE = uint8_t(c.cNewRole);
        ChangeHomePitcher(pNew);
        GStats_tPlayerStatGatherInfo* pOuting = GStats_GetPlayerGameStats(GEvt_HomeTeam, pStarter);
        ASSERT_NE(pOuting, nullptr);
        pOuting->nPSTAT_IP = int16_t(c.iIP);
        pOuting->nPSTAT_R = int16_t(c.iRuns);
        pOuting->nPSTAT_H = int16_t(c.iHits);
        ASSERT_EQ(_CommentaryGuru.SubGuru.bSub, 1);
        Clear();
        _pbpColorSub(_CommentaryGuru.SubGuru.iPlayer);
        const std::vector<std::string> said = _Said();
        ASSERT_EQ(said.size(), 2u) << ::testing::PrintToString(said);
        EXPECT_EQ(s_requests[0].iIndex, 1535);
        EXPECT_TRUE(IsNameOf(s_requests[0].iFirstClip, &players_[1][9]) ||
                    s_requests[0].iFirstClip == _PlayerNumberClip(pNew));
        EXPECT_EQ(said[1], _Bank(c.iBank, kSub));
        EXPECT_EQ(_CommentaryGuru.bHomeTeamPitcherSub, 1);
        EXPECT_EQ(_CommentaryGuru.SubGuru.bSub, 0);
    }
}

TEST_F(Innings, LaterPitchingChangesByInningAndTheSpecialCases)
{
    struct Case
    {
        int iInning;
        int iBank;
    };
    for (const Case& c : std::vector<Case>{{1, 8453}, {3, 8454}, {4, 8454}, {6, 8455}, {11, 8456}})
    {
        SCOPED_TRACE("inning " + std::to_string(c.iInning));
        RestoreHomeCard();
        Fresh(0, 0, c.iInning, 0);
        _CommentaryGuru.bHomeTeamPitcherSub = 1;  // the first change was commented
        ChangeHomePitcher(Bench(1, true));
        Clear();
        _pbpColorSub(TEAM_POSITION_PITCHER);
        ASSERT_EQ(s_requests.size(), 2u) << ::testing::PrintToString(_Said());
        EXPECT_EQ(_Said()[1], _Bank(c.iBank, kSub));
    }

    // An injured pitcher's replacement: his name with one bank, then another, no colour.
    RestoreHomeCard();
    Fresh(0, 0, 4, 0);
    ChangeHomePitcher(Bench(1, true));
    _CommentaryGuru.SubGuru.bInjury = 1;
    Clear();
    _pbpColorSub(TEAM_POSITION_PITCHER);
    ASSERT_EQ(s_requests.size(), 2u) << ::testing::PrintToString(_Said());
    EXPECT_EQ(s_requests[0].iIndex, 10343);
    EXPECT_GE(s_requests[0].iFirstClip, 0);
    EXPECT_EQ(_Said()[1], _Bank(10346, kSub));

    // An ejection: the announcement and its remark.
    RestoreHomeCard();
    Fresh(0, 0, 4, 0);
    ChangeHomePitcher(Bench(1, true));
    _CommentaryGuru.SubGuru.bEjection = 1;
    Clear();
    _pbpColorSub(TEAM_POSITION_PITCHER);
    ASSERT_EQ(s_requests.size(), 2u) << ::testing::PrintToString(_Said());
    EXPECT_EQ(s_requests[0].iIndex, 1535);
    EXPECT_EQ(_Said()[1], _Bank(10336, kSub));

    // Nobody recorded as leaving (a card restored with none): the announcement alone.
    RestoreHomeCard();
    Fresh(0, 0, 7, 0);
    std::vector<uint8_t> image(Lineup_Save(nullptr));
    Lineup_Save(image.data());
    for (size_t i = image.size() - 4; i < image.size(); ++i)
    {
        image[i] = i + 1 == image.size() ? 0x80 : 0;  // the last player taken out: none
    }
    ASSERT_TRUE(Lineup_Restore(image.data(), uint32_t(image.size())));
    ASSERT_EQ(LineUp_GetLastSubbedOutPlayer(), nullptr);
    ChangeHomePitcher(Bench(1, true));
    ASSERT_TRUE(Lineup_Restore(image.data(), uint32_t(image.size())));
    ASSERT_EQ(LineUp_GetLastSubbedOutPlayer(), nullptr);
    Clear();
    _pbpColorSub(TEAM_POSITION_PITCHER);
    ASSERT_EQ(s_requests.size(), 1u) << ::testing::PrintToString(_Said());
    EXPECT_EQ(s_requests[0].iIndex, 1535);

    // At game over the change waits, unsaid.
    RestoreHomeCard();
    Fresh(0, 0, 9, 0);
    ChangeHomePitcher(Bench(1, true));
    Game_game.iStateChangeRequest = GAME_STATE_GAMEOVER;
    Clear();
    _pbpColorSub(TEAM_POSITION_PITCHER);
    EXPECT_TRUE(s_requests.empty());
    EXPECT_EQ(_CommentaryGuru.SubGuru.bSub, 1);
    Game_game.iStateChangeRequest = GAME_STATE_NULL;

    // A position outside 1..10: nothing, and the change is dropped.
    _CommentaryGuru.SubGuru = {1, 11, 1, 0, 0, nullptr};
    Clear();
    _pbpColorSub(11);
    EXPECT_TRUE(s_requests.empty());
    EXPECT_EQ(_CommentaryGuru.SubGuru.bSub, 0);
}

TEST_F(Innings, AFieldingChangeFollowsTheClubsName)
{
    Fresh(0, 0, 5, 0);
    Lineup_SubstitutePlayer(1, TEAM_POSITION_THIRDBASE, Bench(1, false));
    Clear();
    _pbpColorSub(TEAM_POSITION_THIRDBASE);
    ASSERT_EQ(s_requests.size(), 1u) << ::testing::PrintToString(_Said());
    EXPECT_EQ(s_requests[0].iIndex, 1539);
    EXPECT_TRUE(s_requests[0].iFirstClip == 4694 || s_requests[0].iFirstClip == 4695)
        << _Say(s_requests[0]);
}

TEST_F(Innings, APinchHitterForThePitcher)
{
    struct Case
    {
        const char* pszWhat;
        int iAway, iInning;  // the home side bats
        std::function<bool(int)> draw;
        int iBank;
    };
    const std::vector<Case> cases = {
        {"the eighth, two down: by the lead", 2, 8, _Mod(10, 3), 8464},
        {"the eighth, two down: the three-in-ten remark", 2, 8, _Mod(10, 2), 8428},
        {"the ninth, four down", 4, 9, _Mod(10, 9), 8463},
        {"the eighth, tied", 0, 8, _Mod(10, 5), 8465},
        {"the fifth", 1, 5, _Mod(10, 7), 8462},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        Fresh(c.iAway, 0, c.iInning, 1);
        for (int i = 0; i < 9; ++i)
        {
            if (players_[1][i].iPosition == TEAM_POSITION_PITCHER)
            {
                aiNextSlot_[1] = i;  // the pitcher's turn
            }
        }
        Player_tPlayer* pBatter = Up();
        Stats_tDBForm* pPitcher = pBatter->pstats;
        ASSERT_EQ(pPitcher->s8GEN_POSITION, 1);
        Stats_tDBForm* pNew = Bench(1, false);
        Lineup_SubstitutePlayer(1, TEAM_POSITION_PITCHER, pNew);
        pBatter->pstats = pNew;
        Clear();
        _AudioSrand(_SeedFor({c.draw}));
        _pbpColorSub(TEAM_POSITION_PITCHER);
        ASSERT_EQ(s_requests.size(), 2u) << ::testing::PrintToString(_Said());
        EXPECT_EQ(s_requests[0].iIndex, 1533);
        EXPECT_EQ(_Said()[1], _Bank(c.iBank, kSub));
        pBatter->pstats = pPitcher;
        RestoreHomeCard();
    }
}

TEST_F(Innings, APinchRunnerBySpeed)
{
    for (const bool bFaster : {true, false})
    {
        SCOPED_TRACE(bFaster ? "faster" : "slower");
        Fresh(0, 0, 6, 1);
        Player_tPlayer* pRunner = Reach(1);
        Aboard(pRunner, 1);
        Up();
        Stats_tDBForm* pOld = pRunner->pstats;
        Stats_tDBForm* pNew = Bench(1, false);
        pNew->s8RUNNING_SPEED = int8_t(pOld->s8RUNNING_SPEED + (bFaster ? 5 : 0));
        Lineup_SubstitutePlayer(1, pRunner->iPosition, pNew);
        pRunner->pstats = pNew;
        Clear();
        _AudioSrand(_SeedFor({_Mod(2, 0)}));
        _pbpColorSub(pRunner->iPosition);
        ASSERT_EQ(s_requests.size(), 2u) << ::testing::PrintToString(_Said());
        EXPECT_EQ(s_requests[0].iIndex, 1534);
        EXPECT_EQ(_Said()[1], _Bank(bFaster ? 8435 : 8473, kSub));
        // The other half of the draws: the announcement alone.
        Lineup_SubstitutePlayer(1, pRunner->iPosition, pNew);
        Clear();
        _AudioSrand(_SeedFor({_Mod(2, 1)}));
        _pbpColorSub(pRunner->iPosition);
        EXPECT_EQ(s_requests.size(), 1u) << ::testing::PrintToString(_Said());
        pRunner->pstats = pOld;
        RestoreHomeCard();
    }
}

}  // namespace
