// The home-run landing call and the home-run colour at the replay, on the situation fixture: the
// box score gathered from the published plays, the landing point set as the path predictor
// leaves it, the colour's theme steered by marking the other themes used.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "src/audio/AudioCommentGuru.h"
#include "src/audio/AudioEvent.h"
#include "src/audio/AudioEventSounds.h"
#include "src/core/main/Main.h"
#include "src/core/util/Event.h"
#include "src/game/Ball.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/stats/GStats.h"
#include "tests/audio/CommentSituationKit.h"

namespace
{

constexpr int kPlayStream = 1;
constexpr float kDegree = 0.017453292f;

std::string _Say(const AudioComment_tPlayRequest& r)
{
    return (r.bClip ? "clip " : "bank ") + std::to_string(r.iIndex) + " (type " +
           std::to_string(int(r.eType)) + (r.bColour ? ", colour)" : ")");
}

std::vector<std::string> _Said()
{
    std::vector<std::string> out;
    for (const AudioComment_tPlayRequest& r : CommentSituationTest::s_requests)
    {
        out.push_back(_Say(r));
    }
    return out;
}

std::vector<std::string> _Colour(int iBank)
{
    if (iBank == 0)
    {
        return {};
    }
    return {_Say({iBank, 0, -1, AudioComment_kHomeRunColor, 0.0f, 1})};
}

class HomeRuns : public CommentSituationTest
{
protected:
    void SetUp() override
    {
        CommentSituationTest::SetUp();
        Mn_object.f32Seconds = 500.0f;  // colour stamps of 0 would mean never heard
        savedLand_ = Ball_PathData.tEvents[BALL_PATHEVENT_LAND];
        Ball_PathData.tEvents[BALL_PATHEVENT_LAND] = Ball_tPathEvent{};
        settings_.iStadium = 3;
        // Nobody has a remark of his own unless a test gives him one.
        for (int i = 0; i < AUDIOCOMMENT_TEAM_NAMES; ++i)
        {
            _CommentaryGuru.aHomeNameList[i].u16CommentMask = 0;
            _CommentaryGuru.aAwayNameList[i].u16CommentMask = 0;
        }
        Half(3, 0);
        Up();
        OnMound();
        Clear();
    }
    void TearDown() override
    {
        Ball_PathData.tEvents[BALL_PATHEVENT_LAND] = savedLand_;
        CommentSituationTest::TearDown();
    }

    // Every colour bank of this fixture may be heard again.
    static void Unstamp()
    {
        for (int iBank = 7190; iBank < 7430; ++iBank)
        {
            if (_ClipDiskInfoType* pClips = _BankClips(iBank))
            {
                for (int i = 0; i < AudioComment_aBankInfo[iBank].iNumClips; ++i)
                {
                    pClips[i].u16TimeOfLastPlay = 0;
                }
            }
        }
    }

    // The replay's colour with eTheme the only theme not used yet.
    int Colour(_tHomeRunSequenceEnum eTheme)
    {
        for (int i = 0; i < _kColor_HomeSequenceNum; ++i)
        {
            _CommentaryGuru.abHomeRunSequenceBuckets[i] = i == eTheme ? 0 : 1;
        }
        Clear();
        return AudioCommment_ColorHomeRun();
    }

    // The first landing point, feet out at degrees from the right-field line.
    static void Landed(float fFeet, float fDegrees)
    {
        Ball_PathData.tEvents[BALL_PATHEVENT_LAND] = {
            1,
            200,
            {fFeet * std::cos(fDegrees * kDegree), fFeet * std::sin(fDegrees * kDegree), 0}};
    }

    // The count and pitch themes have nothing to say (a 2-1 count, no pitch type).
    static void QuietCountAndPitch()
    {
        Game_game.iBalls = 2;
        Game_game.iStrikes = 1;
        Aud_tCommentary.iLastPitchType = -1;
    }

private:
    Ball_tPathEvent savedLand_{};
};

// ---- The landing call ----

TEST_F(HomeRuns, TheLandingCallNamesTheSideUnlessTheHitCallSaidGone)
{
    struct Case
    {
        int iLocation;
        int iBank;
    };
    const Case kCases[] = {
        {GEvt_FP_9LHOB, 1198}, {GEvt_FP_9LHMB, 1198},
        {GEvt_FP_7LHA, 1184},  {GEvt_FP_7LHOA, 1184},
        {GEvt_FP_7LHMA, 1184}, {GEvt_FP_7LHMA - 1, 1186},
        {GEvt_FP_8A, 1186},    {-4, 1186},
        {1000, 1186},
    };
    for (const Case& c : kCases)
    {
        Aud_tCommentary.iLastLandLocation = c.iLocation;
        _CommentaryGuru.bDefiniteHomeRunPbpSaid = 0;
        Clear();
        Event_Publish(EVENT_TYPE_land, GEvt_kBHomeRun, 7);
        EXPECT_EQ(_Said(), (std::vector<std::string>{
                               _Say({c.iBank, 0, -1, AudioComment_kHomeRun, 0.0f, 0})}))
            << c.iLocation;
    }
    _CommentaryGuru.bDefiniteHomeRunPbpSaid = 1;
    Clear();
    Event_Publish(EVENT_TYPE_land, GEvt_kBHomeRun, 7);
    EXPECT_TRUE(s_requests.empty());
}

// ---- The themes ----

TEST_F(HomeRuns, AThemeWithNothingToSayHandsOnAndStaysFree)
{
    // 430 ft: no location remark; the count theme comes next and speaks.
    Landed(430.0f, 45.0f);
    Game_game.iBalls = 3;
    Game_game.iStrikes = 1;
    EXPECT_EQ(Colour(_kColor_HomeRunLocation), 1);
    EXPECT_EQ(_Said(), _Colour(7202));
    EXPECT_EQ(_CommentaryGuru.eCurrentHomeRunSequence, _kColor_HomeRunCount);
    EXPECT_EQ(std::vector<int>(std::begin(_CommentaryGuru.abHomeRunSequenceBuckets),
                               std::end(_CommentaryGuru.abHomeRunSequenceBuckets)),
              (std::vector<int>{1, 0, 1, 1}))
        << "the location theme is free again";
    // The next home run: the location theme is the one left, and now it has something to say.
    Unstamp();
    Landed(455.0f, 45.0f);
    Clear();
    EXPECT_EQ(AudioCommment_ColorHomeRun(), 1);
    EXPECT_EQ(_Said(), _Colour(7230));
    EXPECT_EQ(_CommentaryGuru.eCurrentHomeRunSequence, _kColor_HomeRunLocation);
    // Every theme silent: a seven-run lead in the seventh, a short drive, 2-1, no pitch type.
    NewGame();
    Score(7, 0, 7, 0);
    Up();
    Landed(400.0f, 45.0f);
    QuietCountAndPitch();
    EXPECT_EQ(Colour(_kColor_HomeRunCount), 0);
    EXPECT_TRUE(s_requests.empty());
    EXPECT_EQ(_CommentaryGuru.eCurrentHomeRunSequence, _kColor_HomeRunCount) << "back around";
    EXPECT_EQ(std::vector<int>(std::begin(_CommentaryGuru.abHomeRunSequenceBuckets),
                               std::end(_CommentaryGuru.abHomeRunSequenceBuckets)),
              (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(HomeRuns, TheCountAndThePitchThemes)
{
    struct Count
    {
        int iBalls, iStrikes, iBank;
    };
    // A count with no remark hands on to the pitch: a fastball here.
    const Count kCounts[] = {{3, 2, 7203}, {3, 1, 7202}, {3, 0, 7201}, {1, 2, 7200},
                             {0, 2, 7199}, {0, 0, 7198}, {2, 1, 7215}, {1, 0, 7215}};
    Aud_tCommentary.iLastPitchType = 0;
    for (const Count& c : kCounts)
    {
        Unstamp();
        Game_game.iBalls = c.iBalls;
        Game_game.iStrikes = c.iStrikes;
        EXPECT_EQ(Colour(_kColor_HomeRunCount), 1);
        EXPECT_EQ(_Said(), _Colour(c.iBank)) << c.iBalls << "-" << c.iStrikes;
    }
    // By pitch type; a type outside 0..8 hands on to the inning (tied in the third: 7291).
    const int kTypes[][2] = {{0, 7215}, {1, 7204}, {2, 7205}, {3, 7211}, {4, 7206}, {5, 7213},
                             {6, 7210}, {7, 7214}, {8, 7212}, {9, 7291}, {-1, 7291}};
    for (const auto& [iType, iBank] : kTypes)
    {
        Unstamp();
        Aud_tCommentary.iLastPitchType = iType;
        EXPECT_EQ(Colour(_kColor_HomeRunType), 1);
        EXPECT_EQ(_Said(), _Colour(iBank)) << iType;
    }
    // Within its repeat window the remark is refused, and the theme hands on.
    Unstamp();
    Aud_tCommentary.iLastPitchType = 1;
    EXPECT_EQ(Colour(_kColor_HomeRunType), 1);
    EXPECT_EQ(_Said(), _Colour(7204));
    EXPECT_EQ(Colour(_kColor_HomeRunType), 1);
    EXPECT_EQ(_Said(), _Colour(7291));
}

TEST_F(HomeRuns, TheLocationThemeByDistanceAndDirection)
{
    QuietCountAndPitch();
    struct Case
    {
        float fFeet;
        float fDegrees;
        int iBank;  // 7291: nothing about the location, the inning theme spoke
    };
    const Case kCases[] = {
        {460, 90.0f, 7227}, {460, 81.5f, 7227}, {460, 80.5f, 7228}, {460, 68.5f, 7228},
        {460, 67.5f, 7229}, {460, 45.0f, 7230}, {460, 30.0f, 7231}, {460, 15.0f, 7235},
        {460, 10.5f, 7236}, {460, 0.0f, 7236},  {460, 95.0f, 7227}, {450, 45.0f, 7230},
        {449, 45.0f, 7291}, {375, 3.0f, 7291},
    };
    for (const Case& c : kCases)
    {
        Unstamp();
        Landed(c.fFeet, c.fDegrees);
        EXPECT_EQ(Colour(_kColor_HomeRunLocation), 1);
        EXPECT_EQ(_Said(), _Colour(c.iBank)) << c.fFeet << " ft at " << c.fDegrees;
    }
}

TEST_F(HomeRuns, ParkTwentySixHasItsCornerRemarksFourTimesInTen)
{
    QuietCountAndPitch();
    settings_.iStadium = 26;
    struct Case
    {
        float fFeet;
        float fDegrees;
        int iWon;   // the 4-in-10 draw won
        int iLost;  // lost: the general rule
    };
    const Case kCases[] = {
        {375, 2.5f, 7422, 7291},  {375, 7.5f, 7424, 7291},
        {460, 45.0f, 7291, 7230},  // no window: nothing at all, however far
        {460, 3.0f, 7291, 7236},   // too far for the corner
        {350, 3.0f, 7291, 7291},
    };
    int aiDraws[2] = {};
    for (const Case& c : kCases)
    {
        for (uint32_t uSeed = 1; uSeed <= 20; ++uSeed)
        {
            // The theme's draw comes first, then the park's.
            _AudioSrand(uSeed);
            _AudioRand();
            const bool bWon = _AudioRand() % 10 < 4;
            aiDraws[bWon ? 1 : 0] += 1;
            Unstamp();
            Landed(c.fFeet, c.fDegrees);
            _AudioSrand(uSeed);
            EXPECT_EQ(Colour(_kColor_HomeRunLocation), 1);
            EXPECT_EQ(_Said(), _Colour(bWon ? c.iWon : c.iLost))
                << c.fFeet << " ft at " << c.fDegrees << ", seed " << uSeed;
        }
    }
    EXPECT_GT(aiDraws[0], 0);
    EXPECT_GT(aiDraws[1], 0);
}

TEST_F(HomeRuns, ALandingPointThatGivesNoDirectionSaysNothing)
{
    QuietCountAndPitch();
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    const float kInf = std::numeric_limits<float>::infinity();
    const Vector3_tVector kPoints[] = {
        {0, 0, 0}, {kNaN, 460, 0}, {kInf, 460, 0}, {0, -kInf, 0}, {460, kNaN, 0}};
    for (const Vector3_tVector& p : kPoints)
    {
        Unstamp();
        Ball_PathData.tEvents[BALL_PATHEVENT_LAND] = {1, 200, p};
        EXPECT_EQ(Colour(_kColor_HomeRunLocation), 1);
        EXPECT_EQ(_Said(), _Colour(7291)) << p.fX << " " << p.fY;
    }
    // A landing the predictor never found.
    Unstamp();
    Landed(460.0f, 45.0f);
    Ball_PathData.tEvents[BALL_PATHEVENT_LAND].iValid = 0;
    EXPECT_EQ(Colour(_kColor_HomeRunLocation), 1);
    EXPECT_EQ(_Said(), _Colour(7291));
}

TEST_F(HomeRuns, TheInningThemeByInningHalfAndScoreBeforeTheHomeRun)
{
    struct Case
    {
        int iInning, iHalf, iAway, iHome;
        int iOutsBefore;  // batters out before him in this half
        int iBank;        // 0: every theme silent
        const char* sWhy;
    };
    const Case kCases[] = {
        {1, 0, 0, 0, 0, 7281, "a leadoff home run"},
        {1, 0, 0, 0, 1, 7287, "the second batter, tied"},
        {1, 1, 0, 0, 0, 7287, "the bottom of the first is no leadoff"},
        {1, 1, 0, 2, 0, 7282, "more than a run ahead"},
        {1, 1, 1, 2, 0, 7286, "the bottom, ahead of a side that has scored"},
        {1, 1, 2, 1, 0, 7288, "behind"},
        {1, 1, 0, 1, 0, 0, "a run ahead of a side without a run"},
        {5, 0, 3, 0, 0, 7289, ""},
        {5, 0, 1, 0, 0, 7290, ""},
        {5, 1, 2, 2, 0, 7291, ""},
        {2, 1, 3, 1, 0, 7292, ""},
        {7, 0, 4, 0, 0, 0, "late, a big lead: nothing"},
        {8, 0, 1, 0, 0, 7294, ""},
        {7, 1, 1, 1, 0, 7295, ""},
        {8, 1, 3, 0, 0, 7299, ""},
        {9, 1, 0, 1, 0, 7303, ""},
        {9, 0, 3, 0, 0, 7300, ""},
        {9, 0, 1, 0, 0, 7301, ""},
        {9, 1, 2, 2, 0, 7302, ""},
        {9, 0, 0, 1, 0, 7304, ""},
        {10, 1, 0, 1, 0, 7308, ""},
        {11, 0, 3, 0, 0, 7305, ""},
        {12, 0, 1, 0, 0, 7306, ""},
        {10, 0, 2, 2, 0, 7307, ""},
        {10, 1, 3, 1, 0, 7312, ""},
    };
    for (const Case& c : kCases)
    {
        NewGame();
        Score(c.iAway, c.iHome, c.iInning, c.iHalf);
        for (int i = 0; i < c.iOutsBefore; ++i)
        {
            Out(Up(), 1);
            EndPlay();
        }
        Up();
        Unstamp();
        QuietCountAndPitch();
        EXPECT_EQ(Colour(_kColor_HomeRunInning), c.iBank != 0 ? 1 : 0) << c.iInning << c.sWhy;
        EXPECT_EQ(_Said(), _Colour(c.iBank)) << "inning " << c.iInning << " half " << c.iHalf << " "
                                             << c.iAway << "-" << c.iHome << ": " << c.sWhy;
    }
}

// ---- The batter's own remarks ----

TEST_F(HomeRuns, HisSecondToFifthHomeRunOfTheGameIsCounted)
{
    Player_tPlayer* pBatter = Player_applayer[PLAYER_ROLE_BATTER];
    GStats_tPlayerStatGatherInfo* pLine =
        GStats_GetPlayerGameStats(GEvt_VisitTeam, pBatter->pstats);
    ASSERT_NE(pLine, nullptr);
    Game_game.iBalls = Game_game.iStrikes = 0;
    // Before this one: none (no remark, the count theme speaks) to five (his sixth: none).
    const int kBanks[] = {7198, 7328, 7329, 7330, 7331, 7198};
    for (int iBefore = 0; iBefore < 6; ++iBefore)
    {
        Unstamp();
        pLine->nSTAT_HR = int16_t(iBefore);
        EXPECT_EQ(Colour(_kColor_HomeRunCount), 1);
        EXPECT_EQ(_Said(), _Colour(kBanks[iBefore])) << iBefore;
        EXPECT_EQ(_CommentaryGuru.abHomeRunSequenceBuckets[_kColor_HomeRunCount], 1)
            << "the theme turns over all the same";
    }
}

TEST_F(HomeRuns, HisOwnHomeRunRemarkComesFirstAndOnlyOnce)
{
    Player_tPlayer* pBatter = Player_applayer[PLAYER_ROLE_BATTER];
    int16_t as16Clips[] = {5555};
    AudioComment_tPlayerSpecificFixed& record = _CommentaryGuru.aAwayNameList[pBatter->iRosterID];
    record.u16CommentMask = 0x1000;  // kind 3
    record.ps16Comments = as16Clips;
    GStats_GetPlayerGameStats(GEvt_VisitTeam, pBatter->pstats)->nSTAT_HR = 1;
    EXPECT_EQ(Colour(_kColor_HomeRunCount), 1);
    EXPECT_EQ(_Said(),
              (std::vector<std::string>{_Say({5555, 1, -1, AudioComment_kHomeRunColor, 0, 0})}));
    EXPECT_EQ(record.getCommentIndex(epsHomeRun), -1);
    EXPECT_EQ(Colour(_kColor_HomeRunCount), 1);
    EXPECT_EQ(_Said(), _Colour(7328)) << "then his count";
    record.u16CommentMask = 0;
    record.ps16Comments = nullptr;
    // Nobody in the batter's role: the themes alone.
    Player_applayer[PLAYER_ROLE_BATTER] = nullptr;
    Game_game.iBalls = 3;
    Game_game.iStrikes = 2;
    EXPECT_EQ(Colour(_kColor_HomeRunCount), 1);
    EXPECT_EQ(_Said(), _Colour(7203));
}

// ---- In the game ----

TEST_F(HomeRuns, EachHomeRunsReplayIsColouredOnTheCommentaryVoice)
{
    // Three home runs in a row, each called as it leaves the park and coloured when its replay
    // starts; the remark is heard: its clip streams on the commentary voice.
    for (int iHomer = 0; iHomer < 3; ++iHomer)
    {
        Player_tPlayer* p = Up();
        OnMound();
        UntilFree();
        Game_game.iState = GAME_STATE_PITCH;
        Event_Publish(EVENT_TYPE_pitch, iHomer, 90);
        Game_game.iState = GAME_STATE_HITINAIR;
        Event_Publish(EVENT_TYPE_hit, GEvt_kHTFlyball, GEvt_FP_7LHOA);
        Landed(430.0f + 20.0f * float(iHomer), 40.0f + 20.0f * float(iHomer));
        Clear();
        Event_Publish(EVENT_TYPE_land, GEvt_kBHomeRun, 7);
        EXPECT_EQ(_Said(),
                  (std::vector<std::string>{_Say({1184, 0, -1, AudioComment_kHomeRun, 0.0f, 0})}));
        for (int iBase = 1; iBase <= 4; ++iBase)
        {
            Touch(p, iBase);
        }
        EndPlay();
        UntilFree();
        Clear();
        ClearSent();
        Event_Publish(EVENT_TYPE_ActionReplayStart, 12, 0);
        ASSERT_EQ(s_requests.size(), 1u) << iHomer;
        const AudioComment_tPlayRequest r = s_requests[0];
        EXPECT_EQ(r.eType, AudioComment_kHomeRunColor);
        EXPECT_TRUE(r.bClip || (r.iIndex >= 7198 && r.iIndex <= 7331)) << _Said()[0];
        Frame(2);
        EXPECT_EQ(_CommentaryGuru.eCurrentType, AudioComment_kHomeRunColor) << _Said()[0];
        EXPECT_FALSE(Sent(kPlayStream).empty()) << "the remark's clip streams";
        UntilFree();
    }
}

}  // namespace
