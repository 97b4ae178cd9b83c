// The colour voice after a strike or a ball on the situation fixture (two sample clubs with real
// line-ups, hands and box score): where a strike caught the zone or what was wrong with the
// swing, the strike-out's pressure, speed and pitch, where a ball missed, the count remarks and
// the walk's colour, each only in the sequences that end in colour and through the repeat
// windows. The sound's random stream is seeded so that the handler's draws are the ones a case
// asks for.

#include <climits>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "src/audio/AudioComment.h"
#include "src/audio/AudioCommentGuru.h"
#include "src/audio/AudioCommentPitchColour.h"
#include "src/audio/AudioEvent.h"
#include "src/audio/AudioEventSounds.h"
#include "src/core/main/Main.h"
#include "src/game/Game.h"
#include "src/game/Pitcher.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "tests/audio/CommentSituationKit.h"
#include "tools/mkdisc/audio/MkCatalogue.h"

namespace
{

using Banks = std::vector<int>;

// In the case tables a pitch type is one of these nine constants or a number outside them, such as
// 9, -1 or -3. Those odd numbers stand for a pitch with no known type, and the rows using them
// expect no remark.
constexpr int kFB = PITCHER_PITCHTYPE_FASTBALL;
constexpr int kSL = PITCHER_PITCHTYPE_SLIDER;
constexpr int kCB = PITCHER_PITCHTYPE_CURVEBALL;
constexpr int kCH = PITCHER_PITCHTYPE_CHANGEUP;
constexpr int kSC = PITCHER_PITCHTYPE_SCREWBALL;
constexpr int kKN = PITCHER_PITCHTYPE_KNUCKLEBALL;
constexpr int kSI = PITCHER_PITCHTYPE_SINKER;
constexpr int kSP = PITCHER_PITCHTYPE_SPLITTER;
constexpr int kCT = PITCHER_PITCHTYPE_CUTFASTBALL;

// The second number of the event handed to AudioComment_ColorStrike. Other values count as neither
// swung at nor taken: the tests pass 3 for an ordinary strike and 0 for a strike-out, and expect
// silence for both.
constexpr int kSwung = 1;
constexpr int kTaken = 2;

// The banks said since the last Clear, each checked to be a colour request of its type.
Banks _Said(AudioComment_enumCommentType eType = AudioComment_kStrikeComment)
{
    Banks out;
    // The order of the requests is kept, so a second remark would show up as a longer list. The
    // checks are EXPECTs: a wrong type or delay is reported, but the list still comes back for the
    // caller to compare. An empty result means nothing was asked for. The default type also suits
    // a ball's own remark; only the count remarks at three balls come as
    // AudioComment_kBallComment.
    for (const AudioComment_tPlayRequest& r : CommentSituationTest::s_requests)
    {
        EXPECT_FALSE(r.bClip) << r.iIndex;
        EXPECT_EQ(r.eType, eType) << r.iIndex;
        EXPECT_EQ(r.fDelay, 0.0f) << r.iIndex;
        out.push_back(r.iIndex);
    }
    return out;
}

// Three in ten taken, or not.
bool _In3(int r)
{
    // Works on the raw draw: 12 leaves 2 and is taken, 17 leaves 7 and is not.
    return r % 10 < 3;
}
// The exact complement of _In3, so a case can force either side of the same three-in-ten choice.
bool _Out3(int r)
{
    return r % 10 >= 3;
}
// A swinging strike-out is told by where the pitch was or by its type, on one draw. 0x40000000 is
// half of 2^31, so this and _TypeDraw split the non-negative 32-bit range evenly, the upper half
// going to the location.
bool _LocationDraw(int r)
{
    return r >= 0x40000000;
}
bool _TypeDraw(int r)
{
    return r < 0x40000000;
}

// A case runs in a fixed order: AtBat puts the game's globals in a known state, the case changes
// what it needs, Strike or Ball calls the handler, and _Said reads the requests gathered in
// s_requests. Changes made before AtBat to the count, aim, hands or swing faults are overwritten
// by it.
class PitchColour : public CommentSituationTest
{
protected:
    void Furnish(CommentArchive* pArchive) override
    {
        // The count remarks' banks lie past the fixture's usual range.
        pArchive->banks.resize(10478);
        // With the list resized to 10478, 10477 is the last valid index, which is where this loop
        // ends.
        for (int iBank = 10467; iBank <= 10477; ++iBank)
        {
            // Each of these banks gets a list of one number between 0 and 7: 10467 % 8 is 3 and
            // 10477 % 8 is 5.
            pArchive->banks[size_t(iBank)] = {int16_t(iBank % 8)};
        }
    }
    void SetUp() override
    {
        // The base goes first so that nothing it sets up can replace the values written below.
        CommentSituationTest::SetUp();
        // The clock is a global shared with other tests, so its value is kept here and put back in
        // TearDown.
        savedSeconds_ = Mn_object.f32Seconds;
        Mn_object.f32Seconds = 500.0f;  // colour stamps of 0 would mean never heard
        tPitchRecord = tPitchRecorderType{};
        // One test sets this flag and leaves it set. Clearing it here keeps the jam remark from
        // taking the place of the ball's remark in the next test.
        _CommentaryGuru.PitchGuru.bHitByPitch = 0;
        // The strike-out cases speak of the sixth to the tenth as late innings, which is meant for
        // a nine-inning game.
        settings_.iGameLength = 9;
        Unstamp();
    }
    void TearDown() override
    {
        // Both sides are cleared because the test that orders a pitch-out sets it on whichever
        // side is fielding. Without this, a flag left behind would silence the ball remarks of a
        // later test.
        for (Team_tTeam& side : sides_)
        {
            side.pitcher.boolPitchOut = 0;
        }
        Mn_object.f32Seconds = savedSeconds_;
        CommentSituationTest::TearDown();
    }

    // Every bank of this fixture may be heard again.
    static void Unstamp()
    {
        // Starting at 5000 covers the remarks expected in this file, the lowest of which is 5122.
        // Cases that share a bank depend on this call between them, since the clock stands still
        // and the second would otherwise fall inside the repeat window.
        for (int iBank = 5000; iBank < AudioComment_NumBanks(); ++iBank)
        {
            // A bank with no clips gives a null pointer and is passed over.
            if (_ClipDiskInfoType* pClips = _BankClips(iBank))
            {
                for (int i = 0; i < AudioComment_aBankInfo[iBank].iNumClips; ++i)
                {
                    // A stamp of 0 reads as never heard, which works only while the clock itself
                    // is not 0.
                    pClips[i].u16TimeOfLastPlay = 0;
                }
            }
        }
    }

    // The next batter up against the fielding side's pitcher, the count, the pitch, the hands
    // (right-handed unless said) and the sequence.
    Player_tPlayer* AtBat(int iBalls, int iStrikes, int iType, bool bLeftBatter = false,
                          bool bLeftPitcher = false, _tPitchSequenceEnum eSequence = _kCountToColor)
    {
        // Each call moves on to another batter, so the critique, hands and runners of a case must
        // be set through the pointer returned here and not through one kept from an earlier call.
        Player_tPlayer* pBatter = Up();
        // Pitcher() finds the man at position 1 on the fielding side. That line-up must have one,
        // since the next line writes through the pointer.
        Player_applayer[PLAYER_ROLE_PITCHER] = Pitcher();
        // Both hands are written on every call, left or right, so a left-hander from an earlier
        // case does not carry over into the next.
        Player_applayer[PLAYER_ROLE_PITCHER]->pfielder->boolLeftHanded = bLeftPitcher ? 1 : 0;
        pBatter->pbatter->boolLeftHanded = bLeftBatter ? 1 : 0;
        // Clears the faults of an earlier swing. A case that wants some sets them after this call.
        pBatter->pbatter->swingcritique = Batter_tSwingCritique{};
        Game_game.iBalls = iBalls;
        Game_game.iStrikes = iStrikes;
        // A neutral aim: a pitch aimed at 40 is not barely a ball, and it does not bring out the
        // remark on a slider breaking away from a batter of the other hand.
        Game_game.iPitchTargetLocation2 = 40;
        Game_game.iStrikeLocation = 12;
        tPitchRecord.iNumStrikes = iStrikes;
        // The record is derived from the count, so 1-1 gives two pitches. Fouls with two strikes
        // are not in that sum, so cases with longer at-bats write their own number afterwards.
        tPitchRecord.iNumPitchs = iBalls + iStrikes;
        _CommentaryGuru.eCurrentPitchSequence = eSequence;
        Aud_tCommentary.iLastPitchType = iType;
        Aud_tCommentary.iLastPitchSpeed = 90;
        // Comes last so that requests made while the batter was being brought up do not count as
        // the handler's.
        Clear();
        return pBatter;
    }
    float savedSeconds_ = 0.0f;
    Player_tPlayer* Pitcher()
    {
        // players_ and sides_ share their index, so the side that Team_pteamDefense points to also
        // picks the line-up. Any pointer other than the second side counts as the first.
        const int iDefense = Team_pteamDefense == &sides_[1] ? 1 : 0;
        for (Player_tPlayer& p : players_[iDefense])
        {
            if (p.iPosition == 1)
            {
                return &p;
            }
        }
        return nullptr;
    }
    // A strike that crossed strike cell iStrike (the event's location follows the cell).
    static void Strike(int iSwing, int iStrike, int iLocation = 12)
    {
        // The strike cell reaches the handler through Game_game, while the event carries its own
        // location. Only the strike-out cases pass the two separately; elsewhere the location
        // stays at 12 whatever the cell. AtBat resets the cell to 12, which is why it is written
        // here, just before the call.
        Game_game.iStrikeLocation = iStrike;
        int p[2] = {iLocation, iSwing};
        AudioComment_ColorStrike(p);
    }
    static void Ball(int iLocation)
    {
        int p[2] = {iLocation, 0};
        // The last pitch's location is kept in step with the event's, so a handler reading either
        // one sees the same cell.
        _CommentaryGuru.PitchGuru.iLastPitchLocation = iLocation;
        AudioComment_ColorBall(p);
    }
};

// ---- When the colour speaks ----

TEST_F(PitchColour, OnlyTheSequencesThatEndInColourHearIt)
{
    // Runs through the sequences from the first up to the count marker, so a newly added sequence
    // is tried too and must stay silent unless it is listed below.
    for (int e = _kStandToStrikeOut; e < _kNumPitchSequences; ++e)
    {
        const auto eSequence = _tPitchSequenceEnum(e);
        const bool bAfterStrike =
            eSequence == _kCountToColor || eSequence == _kStrikeShortToColor ||
            eSequence == _kStrikeMedToColor || eSequence == _kStrikeOutShortToColor ||
            eSequence == _kPitchToStrikeShort;
        // The strike list less one: _kPitchToStrikeShort has colour after a strike but none after
        // a ball.
        const bool bAfterBall = bAfterStrike && eSequence != _kPitchToStrikeShort;
        // The same two banks are expected in several rounds. Without clearing the stamps, the
        // second speaking sequence would be silenced by the repeat window and not by its kind.
        Unstamp();
        // At 1-1, as at 1-0 below, no count remark is possible, so no draw has to be arranged.
        AtBat(1, 1, kFB, false, false, eSequence);
        Strike(kTaken, 12);
        EXPECT_EQ(_Said(), bAfterStrike ? Banks{5254} : Banks{}) << "strike, sequence " << e;
        AtBat(1, 0, kFB, false, false, eSequence);
        Ball(0);
        EXPECT_EQ(_Said(), bAfterBall ? Banks{5862} : Banks{}) << "ball, sequence " << e;
    }
    // A pitch-out is not remarked on; neither is a strike that is neither swung at nor taken.
    AtBat(1, 0, kFB);
    Team_pteamDefense->pitcher.boolPitchOut = 1;
    Ball(0);
    EXPECT_EQ(_Said(), Banks{});
    Team_pteamDefense->pitcher.boolPitchOut = 0;
    AtBat(1, 1, kFB);
    Strike(3, 12);
    EXPECT_EQ(_Said(), Banks{});
    // A null event must be ignored by both handlers: no request and no read through the pointer.
    AudioComment_ColorStrike(nullptr);
    AudioComment_ColorBall(nullptr);
    EXPECT_EQ(_Said(), Banks{});
}

TEST_F(PitchColour, ARemarkHeardWithinFiveMinutesStaysUnsaidAndNoOtherIsTried)
{
    AtBat(1, 1, kCT);
    Strike(kTaken, 24);
    EXPECT_EQ(_Said(), Banks{5226});
    Clear();
    // For a cut fastball, cells 24 and 18 lead to the same bank, 5226. The clock has not moved, so
    // the second call falls in the window, and the empty result shows that no substitute is looked
    // for.
    Strike(kTaken, 18);
    EXPECT_EQ(_Said(), Banks{}) << "the same bank again";
    // The 3-0 remark has no window of its own.
    for (int i = 0; i < 2; ++i)
    {
        AtBat(3, 0, kFB);
        Runners(Player_applayer[PLAYER_ROLE_BATTER], {1, 2, 3});
        // Each pass needs its own draw because the handler used up the last one. The stamps are
        // left alone between passes: hearing 10474 twice is the point.
        NextAudioDraws({_In3});
        Ball(10);
        EXPECT_EQ(_Said(AudioComment_kBallComment), Banks{10474}) << i;
    }
}

// ---- Strikes ----

struct CalledCase
{
    int iStrike;  // where it crossed, as the game reports it
    int bLeft;    // a left-handed batter (the pitcher throws right-handed): other hands, mirrored
    int iType;
    Banks said;
};

// The 25 cells form a five by five grid, 0 to 4 along the top. For a left-handed batter the cell
// is mirrored within its row, so 4 is looked up as 0 and 20 as 24. Cell 12 is its own mirror, so
// the two slider rows there differ by hands alone: 5155 when batter and pitcher are of the same
// hand, 5122 when not.
TEST_F(PitchColour, ACalledStrikeIsToldByItsCellPitchAndHands)
{
    // The rows that expect nothing are the edges: cells -1, 25 and 127 lie outside the grid, and
    // types 9 and -1 outside the pitch types.
    const CalledCase kCases[] = {
        {0, 0, kFB, {5258}},  {4, 1, kFB, {5258}},  // up and in to a left-handed batter
        {4, 0, kFB, {5260}},  {12, 0, kSL, {5155}}, {12, 1, kSL, {5122}}, {16, 0, kSC, {5234}},
        {20, 1, kSC, {5151}},  // cell 24 as the left-hander sees it
        {23, 0, kCB, {5178}}, {24, 0, kCT, {5226}}, {12, 0, kSP, {5245}}, {15, 0, kKN, {5241}},
        {9, 0, kSI, {5197}},  {7, 0, kCH, {5209}},  {-1, 0, kFB, {}},     {25, 0, kFB, {}},
        {127, 0, kFB, {}},    {12, 0, 9, {}},       {12, 0, -1, {}},
    };
    for (const CalledCase& c : kCases)
    {
        Unstamp();
        AtBat(1, 1, c.iType, c.bLeft != 0);
        Strike(kTaken, c.iStrike);
        EXPECT_EQ(_Said(), c.said)
            << "cell " << c.iStrike << " left " << c.bLeft << " type " << c.iType;
    }
}

struct CountCase
{
    int iBalls, iStrikes;
    int iAway, iHome;  // the score; the visitors bat
    std::initializer_list<int> runners;
    int iOuts;
    int iStrike;
    bool bDrawn;  // the three-in-ten draw taken
    Banks said;
};

// The remark is tried on a three-in-ten draw before the ordinary call. When the draw fails, or the
// count is another one such as 1-2, the fastball in cell 3 gets its usual 5259.
TEST_F(PitchColour, ACalledStrikeAtThreeOneOrNoneTwoMayRemarkOnTheCount)
{
    // At 3-1 the middle cell gives 10468. Otherwise the batting side's lead decides: 7 and 8 runs
    // give 10469, 5 and 6 give 10470, and 4 gives 10467, as does trailing by seven, so the sign
    // matters. At 0-2 a man on third with one out gives 10477, while two out, or men on first and
    // second only, give 10476.
    const CountCase kCases[] = {
        {3, 1, 0, 0, {}, 0, 12, true, {10468}}, {3, 1, 7, 0, {}, 0, 3, true, {10469}},
        {3, 1, 9, 1, {}, 0, 3, true, {10469}},  {3, 1, 6, 0, {}, 0, 3, true, {10470}},
        {3, 1, 5, 0, {}, 0, 3, true, {10470}},  {3, 1, 4, 0, {}, 0, 3, true, {10467}},
        {3, 1, 0, 7, {}, 0, 3, true, {10467}},  // seven down
        {3, 1, 7, 0, {}, 0, 3, false, {5259}},  {0, 2, 0, 0, {3}, 1, 3, true, {10477}},
        {0, 2, 0, 0, {3}, 2, 3, true, {10476}}, {0, 2, 0, 0, {1, 2}, 0, 3, true, {10476}},
        {0, 2, 0, 0, {3}, 0, 3, false, {5259}}, {1, 2, 0, 0, {3}, 0, 3, true, {5259}},
    };
    for (const CountCase& c : kCases)
    {
        SCOPED_TRACE(std::to_string(c.iBalls) + "-" + std::to_string(c.iStrikes) + ", " +
                     std::to_string(c.iAway) + " to " + std::to_string(c.iHome) + ", cell " +
                     std::to_string(c.iStrike) + (c.bDrawn ? ", drawn" : ""));
        Unstamp();
        NewGame();
        Score(c.iAway, c.iHome, 5, 0);
        Player_tPlayer* pBatter = AtBat(c.iBalls, c.iStrikes, kFB);
        Runners(pBatter, c.runners);
        Game_game.iOuts = c.iOuts;
        // Placed directly before the strike, so that the handler's first draw is the arranged one.
        // Anything drawing in between would use it up.
        NextAudioDraws({c.bDrawn ? _In3 : _Out3});
        Strike(kTaken, c.iStrike);
        EXPECT_EQ(_Said(), c.said);
    }
    // A count remark heard lately ends the call all the same.
    Unstamp();
    NewGame();
    Score(7, 0, 5, 0);
    AtBat(3, 1, kFB);
    NextAudioDraws({_In3});
    Strike(kTaken, 3);
    // The first strike said 10469 and used its draw, so the stream is arranged again. The remark
    // is chosen a second time, found to be recent, and the call ends there without falling back to
    // 5259.
    NextAudioDraws({_In3});
    Clear();
    Strike(kTaken, 3);
    EXPECT_EQ(_Said(), Banks{});
}

struct SwingCase
{
    int iStrike;
    int bDifferent;  // a left-handed pitcher (the batter bats right-handed)
    int iType;
    int iAimed;
    // The numbers come from the enum in the test below and index its array of flags.
    std::initializer_list<int> faults;  // early, late, high, low, way high, way low
    Banks said;
};

TEST_F(PitchColour, ASwingingStrikeIsToldByItsCellOrByWhatWasWrongWithTheSwing)
{
    // The order must match aFlags further down: WH is 4 and has to land on boolWayTooHigh.
    enum
    {
        E,
        L,
        H,
        W,  // low
        WH,
        WL
    };
    // Cells on the edge of the grid are told by cell, type and hands. The inner cells, such as 6,
    // 12, 13 and 18, and swings through no cell are told by the swing's fault. The slider to a
    // batter of the other hand is the exception: it speaks for aims of 0, 72 and 80 and stays
    // silent for 40, 53 and 81.
    const SwingCase kCases[] = {
        {0, 0, kFB, 40, {}, {5576}},
        {20, 0, kSC, 40, {}, {5553}},
        {20, 1, kSC, 40, {}, {5485}},
        {2, 0, kSI, 40, {}, {5530}},
        // The slider that breaks away from a batter on the other side: aimed off the plate.
        {9, 0, kSL, 40, {}, {5493}},
        {14, 1, kSL, 0, {}, {5460}},
        {19, 1, kSL, 72, {}, {5460}},
        {9, 1, kSL, 80, {}, {5460}},
        {9, 1, kSL, 53, {}, {}},
        {9, 1, kSL, 40, {}, {}},
        {9, 1, kSL, 81, {}, {}},
        {14, 1, kCB, 40, {}, {5471}},
        // Inner cells and swings through no cell: the swing's fault.
        {12, 1, kSC, 40, {E, H}, {5317}},
        {12, 1, kSC, 40, {E}, {5317}},
        {12, 0, kSC, 40, {E, H}, {5351}},
        {6, 0, kSP, 40, {E, W}, {5395}},
        {18, 0, kSP, 40, {E, WL}, {5395}},
        {-1, 0, kCH, 40, {L, W}, {5382}},
        {-1, 0, kCB, 40, {L, WH}, {5348}},
        {-1, 1, kCB, 40, {L, WH}, {5315}},
        {13, 0, kFB, 40, {L}, {5421}},
        {13, 0, kFB, 40, {H}, {5419}},
        {13, 0, kFB, 40, {W}, {5420}},
        {13, 0, kKN, 40, {E, L, H, W}, {5395}},  // early and high is tried first
        {13, 0, kFB, 40, {}, {}},
        {25, 0, kFB, 40, {E}, {5413}},  // a cell the game never gives: as no cell
        {13, 0, 9, 40, {E}, {}},
        {0, 0, 9, 40, {}, {}},
    };
    for (const SwingCase& c : kCases)
    {
        SCOPED_TRACE("cell " + std::to_string(c.iStrike) + " different " +
                     std::to_string(c.bDifferent) + " type " + std::to_string(c.iType) + " aimed " +
                     std::to_string(c.iAimed));
        Unstamp();
        Player_tPlayer* pBatter = AtBat(1, 1, c.iType, false, c.bDifferent != 0);
        // Must follow AtBat, which puts the aim back to 40 and clears the critique.
        Game_game.iPitchTargetLocation2 = c.iAimed;
        Batter_tSwingCritique& critique = pBatter->pbatter->swingcritique;
        for (const int f : c.faults)
        {
            // Each fault sets just its own flag. The row with late and way too high therefore
            // shows that the way flag is enough without boolTooHigh beside it.
            int32_t* aFlags[] = {&critique.boolTooEarly,   &critique.boolTooLate,
                                 &critique.boolTooHigh,    &critique.boolTooLow,
                                 &critique.boolWayTooHigh, &critique.boolWayTooLow};
            *aFlags[f] = 1;
        }
        Strike(kSwung, c.iStrike);
        EXPECT_EQ(_Said(), c.said);
    }
}

// ---- Strike-outs ----

struct StrikeOutCase
{
    const char* pszWhat;
    int iInning;
    int iAway, iHome;  // the visitors bat
    std::initializer_list<int> runners;
    int iOuts;
    int iPitches;
    int iType, iSpeed;
    int iSwing;
    // The cell crossed, the event's location and the aimed target are separate inputs. A swinging
    // strike-out can have no strike cell (-1) and still a location, as in the row with -1, 22 and
    // 76.
    int iStrike, iLocation, iAimed;
    // Left empty where the remark does not hang on a draw; the random stream is then left as it
    // stands.
    std::vector<std::function<bool(int)>> draws;
    Banks said;
    int bLeft = 0;  // a left-handed batter
};

// The steps are tried in order. Pressure needs a late inning, men on base, fewer than two out and
// the batting side one run down. Next come the three-pitch strike-out, 8717, and in the early
// innings the fastball's speed. What is left goes to the called table or, on a draw, to one of the
// swinging ones.
TEST_F(PitchColour, AStrikeOutIsToldByThePressureTheQuicknessTheSpeedOrThePitch)
{
    // Speeds are held to the table's ends: 120 and INT_MAX both give 8706, while 80, -40 and
    // INT_MIN give 8716, so finding the row must not overflow. With the location drawn, cell 22
    // needs an aim of 76 for 6417; an aim of 70 gives nothing, and the type's remark does not step
    // in.
    const StrikeOutCase kCases[] = {
        {"loaded, one out, eighth, down one",
         8,
         0,
         1,
         {1, 2, 3},
         1,
         5,
         kCB,
         80,
         kTaken,
         12,
         12,
         40,
         {},
         {8725}},
        {"loaded, nobody out, eighth",
         8,
         0,
         1,
         {1, 2, 3},
         0,
         5,
         kCB,
         80,
         kTaken,
         12,
         12,
         40,
         {},
         {8724}},
        {"first and third, nobody out, seventh",
         7,
         0,
         1,
         {1, 3},
         0,
         5,
         kCB,
         80,
         kTaken,
         12,
         12,
         40,
         {},
         {8724}},
        {"first and third, ninth: the called strike-out",
         9,
         0,
         1,
         {1, 3},
         1,
         5,
         kCB,
         80,
         kTaken,
         12,
         12,
         40,
         {},
         {6174}},
        {"first and third, ninth: the swinging one",
         9,
         0,
         1,
         {1, 3},
         1,
         5,
         kCB,
         80,
         kSwung,
         12,
         12,
         40,
         {_TypeDraw},
         {6421}},
        {"second and third, tenth, one out",
         10,
         2,
         3,
         {2, 3},
         1,
         5,
         kFB,
         95,
         kTaken,
         12,
         12,
         40,
         {},
         {8731}},
        {"third, sixth, nobody out", 6, 0, 1, {3}, 0, 5, kFB, 95, kTaken, 12, 12, 40, {}, {8718}},
        {"second, ninth, one out", 9, 0, 1, {2}, 1, 5, kFB, 95, kTaken, 12, 12, 40, {}, {8733}},
        {"first, ninth, nobody out", 9, 0, 1, {1}, 0, 5, kFB, 95, kTaken, 12, 12, 40, {}, {8736}},
        {"first and second, sixth, one out",
         6,
         0,
         1,
         {1, 2},
         1,
         5,
         kFB,
         95,
         kTaken,
         12,
         12,
         40,
         {},
         {8725}},
        {"two out: no pressure remark",
         8,
         0,
         1,
         {1, 2, 3},
         2,
         5,
         kFB,
         95,
         kTaken,
         12,
         12,
         40,
         {},
         {6258}},
        {"empty bases: none", 8, 0, 1, {}, 0, 5, kFB, 95, kTaken, 0, 0, 40, {}, {6259}},
        {"down two: none", 8, 0, 2, {1, 2, 3}, 0, 5, kFB, 95, kTaken, 12, 12, 40, {}, {6258}},
        {"ahead by one: none", 8, 1, 0, {1, 2, 3}, 0, 5, kFB, 95, kTaken, 12, 12, 40, {}, {6258}},
        {"fourth, 97 mph fastball after four pitches",
         4,
         0,
         0,
         {},
         0,
         4,
         kFB,
         97,
         kSwung,
         12,
         12,
         40,
         {},
         {8709}},
        {"fourth, three pitches", 4, 0, 0, {}, 0, 3, kSL, 84, kSwung, 12, 12, 40, {}, {8717}},
        {"first, down one late does not matter early",
         1,
         0,
         1,
         {1, 2, 3},
         0,
         6,
         kFB,
         80,
         kTaken,
         12,
         12,
         40,
         {},
         {8716}},
        {"fastball 81 mph", 3, 0, 0, {}, 0, 6, kFB, 81, kTaken, 12, 12, 40, {}, {8715}},
        {"fastball 93 mph", 3, 0, 0, {}, 0, 6, kFB, 93, kTaken, 12, 12, 40, {}, {8713}},
        {"fastball 120 mph", 3, 0, 0, {}, 0, 6, kFB, 120, kTaken, 12, 12, 40, {}, {8706}},
        {"fastball -40 mph", 3, 0, 0, {}, 0, 6, kFB, -40, kTaken, 12, 12, 40, {}, {8716}},
        {"fastball at the lowest int",
         3,
         0,
         0,
         {},
         0,
         6,
         kFB,
         INT_MIN,
         kTaken,
         12,
         12,
         40,
         {},
         {8716}},
        {"fastball at the highest int",
         3,
         0,
         0,
         {},
         0,
         6,
         kFB,
         INT_MAX,
         kTaken,
         12,
         12,
         40,
         {},
         {8706}},
        {"early slider: the called table",
         2,
         0,
         0,
         {},
         0,
         5,
         kSL,
         84,
         kTaken,
         24,
         24,
         40,
         {},
         {6170}},
        {"called, up and in to a left-hander",
         2,
         0,
         0,
         {},
         0,
         5,
         kSP,
         84,
         kTaken,
         4,
         4,
         40,
         {},
         {6247},
         1},
        {"called, no cell", 2, 0, 0, {}, 0, 5, kSP, 84, kTaken, -1, 12, 40, {}, {}},
        {"called, no pitch type", 2, 0, 0, {}, 0, 5, 9, 84, kTaken, 12, 12, 40, {}, {}},
        {"swinging, low in the middle, aimed there",
         2,
         0,
         0,
         {},
         0,
         5,
         kCH,
         84,
         kSwung,
         -1,
         22,
         76,
         {_LocationDraw},
         {6417}},
        {"swinging, low in the middle, aimed elsewhere",
         2,
         0,
         0,
         {},
         0,
         5,
         kCH,
         84,
         kSwung,
         -1,
         22,
         70,
         {_LocationDraw},
         {}},
        {"swinging, the middle",
         2,
         0,
         0,
         {},
         0,
         5,
         kCH,
         84,
         kSwung,
         12,
         12,
         40,
         {_LocationDraw},
         {6400}},
        {"swinging, location outside the grid",
         2,
         0,
         0,
         {},
         0,
         5,
         kCH,
         84,
         kSwung,
         12,
         25,
         40,
         {_LocationDraw},
         {}},
        {"swinging, missed the zone",
         2,
         0,
         0,
         {},
         0,
         5,
         kKN,
         84,
         kSwung,
         -1,
         0,
         40,
         {_TypeDraw},
         {6441}},
        {"swinging, crossed the zone",
         2,
         0,
         0,
         {},
         0,
         5,
         kSI,
         84,
         kSwung,
         7,
         7,
         40,
         {_TypeDraw},
         {6426}},
        {"swinging, no pitch type", 2, 0, 0, {}, 0, 5, -3, 84, kSwung, 7, 7, 40, {_TypeDraw}, {}},
        {"swinging, a strike cell outside the grid",
         2,
         0,
         0,
         {},
         0,
         5,
         kSI,
         84,
         kSwung,
         40,
         7,
         40,
         {_TypeDraw},
         {}},
        {"a strike-out neither swung at nor taken",
         2,
         0,
         0,
         {},
         0,
         5,
         kSI,
         84,
         0,
         7,
         7,
         40,
         {},
         {}},
    };
    for (const StrikeOutCase& c : kCases)
    {
        SCOPED_TRACE(c.pszWhat);
        Unstamp();
        NewGame();
        Score(c.iAway, c.iHome, c.iInning, 0);
        Player_tPlayer* pBatter = AtBat(1, 2, c.iType, c.bLeft != 0);
        Runners(pBatter, c.runners);
        Game_game.iOuts = c.iOuts;
        Game_game.iStrikes = 3;
        tPitchRecord.iNumStrikes = 3;
        // AtBat entered 1 + 2 = 3 pitches, which would turn an early strike-out into the
        // three-pitch remark. The case's own number replaces it.
        tPitchRecord.iNumPitchs = c.iPitches;
        Aud_tCommentary.iLastPitchSpeed = c.iSpeed;
        Game_game.iPitchTargetLocation2 = c.iAimed;
        if (!c.draws.empty())
        {
            NextAudioDraws(c.draws);
        }
        Strike(c.iSwing, c.iStrike, c.iLocation);
        EXPECT_EQ(_Said(), c.said);
    }
    // The pressure remark heard lately: nothing else in its place.
    NewGame();
    Score(0, 1, 8, 0);
    Player_tPlayer* pBatter = AtBat(1, 2, kCB);
    Runners(pBatter, {1, 2, 3});
    Game_game.iOuts = 1;
    tPitchRecord.iNumStrikes = 3;
    Strike(kTaken, 12);
    Clear();
    // The same situation as the first row of the table. The remark is already stamped by the
    // strike before, and the step that chose it ends the search even though it stays unsaid.
    Strike(kTaken, 12);
    EXPECT_EQ(_Said(), Banks{});
}

// ---- Balls ----

struct BallCase
{
    int iLocation;  // as the game reports it
    int bLeftBatter, bLeftPitcher;
    int iType;
    // Matters only for the entries that speak when the pitch was barely a ball, as the paired rows
    // show.
    int iAimed;
    Banks said;
};

// Hands count as other when just one of batter and pitcher is left-handed, and a left-handed
// batter's cell is mirrored first. A curveball in cell 24 gives 5792 for two right-handers and
// 5760 for a left-handed batter, who sees it as cell 20. With only the pitcher left-handed it
// speaks just when barely a ball: an aim of 0 is silent, 33 gives 5759.
TEST_F(PitchColour, ABallIsToldByWhereItMissedAndSomeOnlyWhenItBarelyDid)
{
    const BallCase kCases[] = {
        {23, 0, 0, kFB, 24, {5866}}, {23, 0, 0, kFB, 60, {5866}},
        {23, 0, 0, kFB, 70, {}},     {23, 0, 0, kFB, 40, {}},
        {22, 0, 0, kFB, 58, {5865}}, {0, 0, 0, kFB, 0, {5862}},
        {4, 1, 0, kFB, 0, {5862}},  // high and inside to a left-hander
        {4, 0, 0, kFB, 0, {5861}},   {10, 0, 1, kSL, 0, {5745}},  // other hands
        {10, 0, 0, kSL, 0, {5778}},  {20, 0, 0, kSL, 0, {}},  // same hands: only when barely a ball
        {20, 0, 0, kSL, 29, {5782}}, {20, 0, 1, kSL, 0, {5749}},
        {24, 1, 0, kCB, 0, {5760}},  // other hands; cell 20 as the left-hander sees it
        {24, 0, 0, kCB, 0, {5792}},  {24, 0, 1, kCB, 0, {}},
        {24, 0, 1, kCB, 33, {5759}}, {14, 0, 0, kCH, 0, {5820}},
        {14, 1, 0, kCH, 0, {}},  // cell 10 as the left-hander sees it
        {14, 1, 0, kCH, 38, {5819}}, {2, 0, 0, kSP, 0, {5849}},
        {19, 0, 0, kCT, 0, {5833}},  {12, 0, 0, kFB, 0, {}},
        {6, 0, 0, kFB, 0, {}},       {25, 0, 0, kFB, 0, {}},
        {-1, 0, 0, kFB, 0, {}},      {0, 0, 0, 9, 0, {}},
        {0, 0, 0, -1, 0, {}},
    };
    for (const BallCase& c : kCases)
    {
        SCOPED_TRACE("location " + std::to_string(c.iLocation) + " left-handed batter " +
                     std::to_string(c.bLeftBatter) + " pitcher " + std::to_string(c.bLeftPitcher) +
                     " type " + std::to_string(c.iType) + " aimed " + std::to_string(c.iAimed));
        Unstamp();
        AtBat(1, 0, c.iType, c.bLeftBatter != 0, c.bLeftPitcher != 0);
        Game_game.iPitchTargetLocation2 = c.iAimed;
        Ball(c.iLocation);
        EXPECT_EQ(_Said(), c.said);
    }
    // Barely a ball: the ring of aimed cells around the zone, nothing else.
    int nBarely = 0;
    // Runs past both ends of the targets so that numbers outside them are shown not to count.
    for (int iAimed = -2; iAimed < 90; ++iAimed)
    {
        Game_game.iPitchTargetLocation2 = iAimed;
        nBarely += _DecideBarelyBall();
    }
    // The aims that pass above fit the rim of a five by five block centred on 40 in a grid of nine
    // by nine: 24 is row 2, column 6, and 60 is row 6, column 6. That rim has 25 - 9 = 16 cells.
    EXPECT_EQ(nBarely, 16);
}

struct ThreeBallCase
{
    std::initializer_list<int> runners;
    int iOuts;
    bool bInningStarted;  // a plate appearance already in this inning
    bool bPitcherBats;
    Banks said;
};

TEST_F(PitchColour, AtThreeBallsTheCountIsRemarkedOnThreeTimesInTen)
{
    // The order of the checks shows in the overlaps. The first batter of an inning gets 10472 even
    // when he is the pitcher, who gets 10473 only later in it. A man on second counts as a chance
    // with one out, 10475, but with two out the plain 10471 is left.
    const ThreeBallCase kCases[] = {
        {{1, 2, 3}, 0, true, false, {10474}}, {{3}, 2, true, false, {10475}},
        {{1, 3}, 2, true, false, {10475}},    {{2}, 1, true, false, {10475}},
        {{2}, 2, true, false, {10471}},       {{}, 0, false, false, {10472}},
        {{}, 0, false, true, {10472}},        {{}, 1, true, true, {10473}},
        {{}, 0, true, false, {10471}},        {{1}, 0, true, false, {10471}},
    };
    for (const ThreeBallCase& c : kCases)
    {
        SCOPED_TRACE(std::to_string(c.runners.size()) + " on, " + std::to_string(c.iOuts) + " out" +
                     (c.bInningStarted ? ", not the first batter" : "") +
                     (c.bPitcherBats ? ", the pitcher bats" : ""));
        // The stamps are not cleared between these cases although 10471 and 10475 come up more
        // than once: the remarks at three balls have no repeat window.
        NewGame();
        Half(3, 0);
        if (c.bInningStarted)
        {
            // A home run counts as a plate appearance and leaves the bases empty, so the runners
            // of the case can be set freely afterwards. It comes before AtBat, which brings up the
            // next man.
            Homer();
        }
        Player_tPlayer* pBatter = AtBat(3, 0, kFB);
        const int iPosition = pBatter->iPosition;
        // A batter who happens to be the pitcher is made a catcher for the cases that need someone
        // else; any other position is left alone. The old one is put back below because the
        // line-up is used again by later cases.
        pBatter->iPosition = c.bPitcherBats ? 1 : iPosition == 1 ? 2 : iPosition;
        Runners(pBatter, c.runners);
        Game_game.iOuts = c.iOuts;
        NextAudioDraws({_In3});
        Ball(10);
        EXPECT_EQ(_Said(AudioComment_kBallComment), c.said);
        pBatter->iPosition = iPosition;
    }
    // The other seven times: the ball's own remark.
    Unstamp();
    Player_tPlayer* pBatter = AtBat(3, 0, kFB);
    Runners(pBatter, {1, 2, 3});
    NextAudioDraws({_Out3});
    // With the draw failed, the loaded bases no longer matter and the fastball in cell 10 gets its
    // own remark.
    Ball(10);
    EXPECT_EQ(_Said(), Banks{5863});
}

TEST_F(PitchColour, AfterAHitBatsmanTheJamRemarkTakesTheBallsPlace)
{
    // Two on, nobody in yet, tied early: the jam's three in ten.
    for (const bool bJam : {true, false})
    {
        Unstamp();
        Player_tPlayer* pBatter = AtBat(1, 0, kFB);
        Runners(pBatter, {1, 2});
        _CommentaryGuru.PitchGuru.bHitByPitch = 1;
        NextAudioDraws({bJam ? _In3 : _Out3});
        Ball(0);
        // The banks are read without _Said, whose checks on type, delay and clip are made for the
        // colour's own requests; the jam remark is held only to its bank.
        std::vector<int> heard;
        for (const AudioComment_tPlayRequest& r : s_requests)
        {
            heard.push_back(r.iIndex);
        }
        EXPECT_EQ(heard, bJam ? Banks{8476} : Banks{5862}) << bJam;
    }
}

// ---- Walks ----

struct WalkCase
{
    const char* pszWhat;
    std::initializer_list<int> runners;
    int iStrikes, iPitches;
    int iLocation;  // ball four's cell as the pitcher sees it
    int bLeft;
    int iType;
    Banks heardBefore;  // banks heard within the window already
    std::vector<std::function<bool(int)>> draws;
    Banks said;
};

// The steps run from the particular to the general: men on base and the pitch, the jam, four
// straight balls or a full count, then any walk by location and at last by type. Unlike a strike's
// remark, one heard lately does not end the search but passes it on to the next step.
TEST_F(PitchColour, AWalkIsToldByTheFirstStepWhoseRemarkMayBeHeard)
{
    // The last rows trace that fall. A sinker in cell 20 gives 6852; with that heard it gives
    // 6859, by type. Cell 12 and cell 40 have no location remark and go straight to the type. With
    // two strikes and 6880, 6852 and 6859 all heard, nothing is left to say.
    const WalkCase kCases[] = {
        {"loaded, a slider", {1, 2, 3}, 1, 5, 14, 0, kSL, {}, {}, {6948}},
        {"loaded, the slider's heard: four pitches",
         {1, 2, 3},
         0,
         4,
         14,
         0,
         kSL,
         {6948},
         {_Out3},
         {6905}},
        {"loaded, the slider's heard: full count",
         {1, 2, 3},
         2,
         6,
         14,
         0,
         kSL,
         {6948},
         {_Out3},
         {6877}},
        {"two on, no jam", {1, 3}, 1, 5, 0, 0, kCB, {}, {_Out3}, {6925}},
        {"two on, a jam", {1, 3}, 1, 5, 0, 0, kCB, {}, {_In3}, {8476}},
        {"one on, four pitches", {2}, 0, 4, 22, 0, kCH, {}, {_Out3}, {6906}},
        {"four pitches, unmirrored for a left-hander", {}, 0, 4, 4, 1, kCH, {}, {_Out3}, {6902}},
        {"full count", {}, 2, 7, 4, 0, kKN, {}, {_Out3}, {6883}},
        {"any walk, by location", {}, 1, 5, 20, 0, kSI, {}, {_Out3}, {6852}},
        {"any walk: the location's heard", {}, 1, 5, 20, 0, kSI, {6852}, {_Out3}, {6859}},
        {"any walk: no location", {}, 1, 5, 12, 0, kCT, {}, {_Out3}, {6861}},
        {"any walk: a location outside the grid", {}, 1, 5, 40, 0, kCT, {}, {_Out3}, {6861}},
        {"no type, no location", {}, 1, 5, -1, 0, 9, {}, {_Out3}, {}},
        {"all heard", {}, 2, 5, 20, 0, kSI, {6880, 6852, 6859}, {_Out3}, {}},
    };
    for (const WalkCase& c : kCases)
    {
        SCOPED_TRACE(c.pszWhat);
        Unstamp();
        NewGame();
        Score(0, 0, 3, 0);
        Player_tPlayer* pBatter = AtBat(4, c.iStrikes, c.iType, c.bLeft != 0);
        Runners(pBatter, c.runners);
        // AtBat entered balls plus strikes. The full count with seven pitches has a foul that this
        // sum would miss, so the case states the number itself.
        tPitchRecord.iNumPitchs = c.iPitches;
        for (const int iBank : c.heardBefore)
        {
            // Playing the bank through the ordinary path is what stamps it. The ASSERT stops the
            // test if it was refused, since the case would then not start from the state it
            // describes.
            ASSERT_EQ(_playColor(iBank, AudioComment_kStrikeComment, 0.0f), 1) << iBank;
        }
        // Drops the requests made just above but keeps their stamps. The draws are arranged after
        // this, so nothing here can use them up.
        Clear();
        if (!c.draws.empty())
        {
            NextAudioDraws(c.draws);
        }
        Ball(c.iLocation);
        std::vector<int> heard;
        for (const AudioComment_tPlayRequest& r : s_requests)
        {
            heard.push_back(r.iIndex);
            EXPECT_EQ(r.bColour, 0) << "the walk colour is not stamped";
        }
        EXPECT_EQ(heard, c.said);
    }
}

// ---- The words on the disc ----

TEST(PitchColourWords, EveryBankTheTablesNameIsAColourRowOnTheDisc)
{
    // rows keeps pointers into this vector, so it must outlive the map and must not grow once they
    // are taken.
    std::vector<MkCatalogue_tEntry> entries;
    std::string sError;
    ASSERT_TRUE(MkCatalogue_ReadFolder(COMMENTARY_CATALOGUES, &entries, &sError)) << sError;
    std::map<int, const MkCatalogue_tEntry*> rows;
    for (const MkCatalogue_tEntry& e : entries)
    {
        if (e.eKind == MKCATALOGUE_BANK)
        {
            rows[e.iNumber] = &e;
        }
    }
    std::set<int> banks;
    // An entry of 0 or less marks a place in a table without a remark and is left out. The set
    // merges banks named by several entries.
    auto add = [&banks](int iBank)
    {
        if (iBank > 0)
        {
            banks.insert(iBank);
        }
    };
    for (const auto& byType : {AudioComment_aCalledStrikeColour, AudioComment_aSwingStrikeColour})
    {
        for (const AudioComment_tHandsByType& row : byType)
        {
            for (const AudioComment_tHands& h : row)
            {
                add(h.iDifferent);
                add(h.iSame);
            }
        }
    }
    for (const auto& row : AudioComment_aSwingCritiqueColour)
    {
        for (const AudioComment_tHands& h : row)
        {
            add(h.iDifferent);
            add(h.iSame);
        }
    }
    for (const auto& byInning : AudioComment_aStrikeOutPressure)
    {
        for (const auto& byOut : byInning)
        {
            add(byOut[0]);
            add(byOut[1]);
        }
    }
    for (const int32_t iBank : _KFastballSpeedComments)
    {
        add(iBank);
    }
    for (const auto& row : AudioComment_aCalledStrikeOutColour)
    {
        for (const int16_t iBank : row)
        {
            add(iBank);
        }
    }
    // Pointers let one loop walk both lists without copying them.
    for (const auto* pList :
         {&AudioComment_aSwingStrikeOutMissed, &AudioComment_aSwingStrikeOutCrossed})
    {
        for (const int16_t iBank : *pList)
        {
            add(iBank);
        }
    }
    for (const int16_t iBank : AudioComment_aSwingStrikeOutLocation)
    {
        add(iBank);
    }
    for (const auto& row : AudioComment_aBallColour)
    {
        for (const AudioComment_tBallHands& h : row)
        {
            add(h.different.iBank);
            add(h.same.iBank);
        }
    }
    for (const auto& row : AudioComment_aWalkByPitch)
    {
        for (const int16_t iBank : row)
        {
            add(iBank);
        }
    }
    for (const auto& row : AudioComment_aWalkByLocation)
    {
        add(row[0]);
        add(row[1]);
    }
    // The count remarks and the three-pitch strike-out are added by number, as they are not in the
    // tables walked above.
    for (int iBank = 10467; iBank <= 10477; ++iBank)
    {
        add(iBank);
    }
    add(8717);
    // And every row of the colour's own catalogues is a remark of the tables.
    for (const auto& [iBank, pRow] : rows)
    {
        // The check in the other direction: a catalogue row that no table leads to would never be
        // spoken. It has to wait until the set is complete, or rows of tables not yet added would
        // fail.
        if (pRow->sWhere.find("strike-colour.txt") != std::string::npos ||
            pRow->sWhere.find("ball-colour.txt") != std::string::npos)
        {
            EXPECT_TRUE(banks.count(iBank)) << pRow->sWhere;
        }
    }
    for (const int iBank : banks)
    {
        const auto it = rows.find(iBank);
        // An ASSERT and not an EXPECT, because the lines after it read through the iterator.
        ASSERT_NE(it, rows.end()) << "bank " << iBank << " has no row";
        EXPECT_EQ(it->second->eSpeaker, MKSPEECH_COLOUR) << it->second->sWhere;
        // One line for each bank, so every telling of a remark uses the same words.
        EXPECT_EQ(it->second->lines.size(), 1u) << it->second->sWhere;
    }
}

}  // namespace
