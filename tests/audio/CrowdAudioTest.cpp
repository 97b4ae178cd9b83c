// The crowd: the baseline and buzz, the one-shot player's mapping, the envelopes and the loops
// they drive, the frame update, and the reactions to play events (over a small batting side with
// runners, a predicted landing point and the count).

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "src/ai/AI.h"
#include "src/anim/Char.h"
#include "src/audio/Audio.h"
#include "src/audio/AudioEvent.h"
#include "src/audio/CrowdAudioModel.h"
#include "src/core/util/Event.h"
#include "src/game/Ball.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/shell/ShellGame.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsDB.h"
#include "tests/audio/AudioTestKit.h"
#include "tests/audio/EffectsProbe.h"

namespace
{

constexpr float kFrame = 1.0f / 60.0f;
// Deliberately not 1, so a volume that misses the option's factor, or applies it twice, gives a
// wrong number.
constexpr float kCrowdVol = 0.5f;

// The first two parameters of each published envelope event, in order. Prepare empties it.
std::vector<std::pair<int, int>> _published;

int _OnADSRState(Event_structEvent* pEvent)
{
    _published.emplace_back(pEvent->anParameter[0], pEvent->anParameter[1]);
    return 0;
}

// What a reaction did: the one-shot it asked for (the request before the player's mapping, worked
// back from the sample and volume played) or, without one, the envelope it started.
struct Outcome
{
    std::string sWhat;  // "cheer", "ohh", "boo", "linear", "dip", "nothing", ...
    float fLevel;       // the request's level, or the envelope's loudness modifier
};

// Runs the crowd model alone: time moves through Aud_UpdateCrowd and effects are looked up in
// their slots. SetUp saves the globals once, while Prepare can be called again by a test to start
// its next case.
class Crowd : public ::testing::Test
{
public:
    void SetUp() override
    {
        savedOptions_ = Preg_ShellGameSettings.GameOptions;
        // Whole copies of the game, ball and path are kept, so tests may change any field of them
        // without listing it here.
        savedGame_ = std::make_unique<Game_tGame>(Game_game);
        std::copy_n(Player_applayer, PLAYER_ROLES, savedRoles_);
        savedOffense_ = Team_pteamOffense;
        savedBall_ = std::make_unique<Ball_tBall>(Ball_ballGame);
        savedPath_ = std::make_unique<Ball_tPathAnnotated>(Ball_PathData);
        savedAi_ = tAiData;
        // Has to come after the saves, because it overwrites the same globals.
        Prepare();
    }

    // A fresh crowd (envelopes reset and marked so, loops not started) over a fresh situation:
    // the top of the third, 0-0, nobody out or on, the batter at position 9.
    void Prepare()
    {
        // Saves nothing, so a table of cases can call it for each row without losing the values
        // TearDown has to restore.
        EffectsProbe_Init();
        GStats_ClearGame();
        Preg_ShellGameSettings.GameOptions.fCrowdVol = kCrowdVol;
        Aud_tCrowd = Aud_tCrowdType{};
        Aud_tCrowd.bCrowdPlaying = 1;  // the bed's streams are the front API tests' business
        CrowdAud_levels = CrowdAud_tLevels{};
        // No one-shot asked for yet; with -1 here Observe goes on to look at the envelopes.
        CrowdAud_levels.iOneShotSample = -1;
        theCheerLoop = theClapLoop = theBooLoop = AudioEffect{};
        for (_ADSRState* pRecord : {&adsrPrimary, &adsrBoo})
        {
            pRecord->Reset();
            // Marked as set up so that an ordinary update leaves the bed and loops alone;
            // StartCrowd clears the mark on the primary record when a test wants them.
            pRecord->bInitialized = 1;
        }
        tPitchRecord = tPitchRecorderType{};
        tAiData = Ai_tAiD{};
        // Cleared events count as not valid, so a reaction has no predicted landing until Landing
        // supplies one.
        Ball_PathData.tEvents[BALL_PATHEVENT_LAND] = {};
        Ball_PathData.tEvents[BALL_PATHEVENT_BELOW4] = {};
        Ball_PathData.tEvents[BALL_PATHEVENT_BELOW6] = {};
        // About 45 degrees, midway between the foul lines, which in these tests run along the x
        // and y axes from home plate at the origin.
        Ball_ballGame.fHitYaw = 0.785f;
        Ball_ballGame.vectorPosition = {0.0f, 0.0f, 3.0f};

        for (int i = 0; i < 9; ++i)
        {
            players_[i] = Player_tPlayer{};
            chars_[i] = Char_tCharacter{};
            chars_[i].iState = CHAR_STATE_BASERUN;
            stats_[i] = Stats_tDBForm{};
            players_[i].pteam = &offense_;
            players_[i].iRosterID = i;
            // Positions run from 1 to 9 and indices from 0 to 8, so position 9, the batter, is
            // players_[8]. Events name players by position.
            players_[i].iPosition = i + 1;
            players_[i].pcharacter = &chars_[i];
            players_[i].pstats = &stats_[i];
            players_[i].iRole = PLAYER_ROLE_PITCHER;  // on the bench until given a role
            offense_.applayerRoster[i] = &players_[i];
        }
        offense_.iRosterSize = 9;
        Team_pteamOffense = &offense_;
        std::fill_n(Player_applayer, PLAYER_ROLES, nullptr);
        Role(PLAYER_ROLE_BATTER, 9);

        settings_ = Game_tSettings{};
        settings_.iGameLength = 9;
        Game_game.psettings = &settings_;
        Game_game.iState = GAME_STATE_PITCH;
        Game_game.iInning = 3;
        Game_game.iHalfInning = 0;
        Game_game.iOuts = 0;
        Game_game.bPaused = 0;
        // Far enough from zero that a case can set a frame in the past, such as 1000 - 61.
        Game_game.iGameFrame = 1000;

        // Clears the earlier subscription before making a new one, so that repeated calls do not
        // record each event twice.
        Event_Init();
        _published.clear();
        Event_Subscribe(&subscriber_, "crowd test", _OnADSRState, kEvents);
    }

    void TearDown() override
    {
        // The subscriber is a member of this fixture, so the event system is emptied before the
        // member goes away.
        Event_Init();
        Aud_tCrowd = Aud_tCrowdType{};
        Preg_ShellGameSettings.GameOptions = savedOptions_;
        Game_game = *savedGame_;
        std::copy_n(savedRoles_, PLAYER_ROLES, Player_applayer);
        Team_pteamOffense = savedOffense_;
        Ball_ballGame = *savedBall_;
        Ball_PathData = *savedPath_;
        tAiData = savedAi_;
        tPitchRecord = tPitchRecorderType{};
        GStats_ClearGame();
    }

    // The first update starts the bed and the loops.
    static void StartCrowd()
    {
        // The cleared mark makes the next update do its first-time work; one frame is enough for
        // that.
        adsrPrimary.bInitialized = 0;
        Frames(1);
    }

    // The batting side's player at a fielding position (1..9) takes a role.
    Player_tPlayer* Role(int iRole, int iPosition)
    {
        // Links both ways: the player knows his role and the role table knows the player. A
        // previous holder of the role keeps his own iRole, so a test should give each role once.
        Player_tPlayer* p = &players_[iPosition - 1];
        p->iRole = Player_enumRole(iRole);
        Player_applayer[iRole] = p;
        return p;
    }
    // A runner on base 1..3: the player at fielding position 3 + base.
    Player_tPlayer* Aboard(int iBase)
    {
        // Base 1 gives position 4, base 2 position 5 and base 3 position 6, which never meets the
        // batter at 9. The cases below therefore write the runner from first as position 4.
        return Role(PLAYER_ROLE_BATTER + iBase, 3 + iBase);
    }
    static void Landing(float fX, float fY)
    {
        // A ball on the ground at a point in feet from home. A negative x or y lies outside a foul
        // line.
        Ball_tPathEvent& e = Ball_PathData.tEvents[BALL_PATHEVENT_LAND];
        e.iValid = 1;
        e.vectorBallPosition = {fX, fY, 0.0f};
    }
    static void Count(int iStrikes, int iBalls, int iSwings = 0)
    {
        // Strikes come first, so Count(0, 4) is ball four and Count(3, 0) is strike three.
        tPitchRecord.iNumStrikes = iStrikes;
        tPitchRecord.iNumBalls = iBalls;
        tPitchRecord.iNumSwings = iSwings;
    }
    static void Frames(int iFrames)
    {
        for (int i = 0; i < iFrames; ++i)
        {
            Aud_UpdateCrowd(kFrame);
        }
    }

    // The effect slot playing effect iId, or null.
    static const Aud_structEffectType* Slot(int iId)
    {
        for (const Aud_structEffectType& slot : Audio_EffectsGuru()->aEffect)
        {
            // The in-use test comes first, since a free slot may still carry the clip index it
            // last played. With several slots on one effect the first is returned.
            if (slot.iInUse && slot.m_iClipIndex == iId)
            {
                return &slot;
            }
        }
        return nullptr;
    }

    // What the last reaction did (one-shots are forgotten by Forget).
    static Outcome Observe()
    {
        // One-shots are looked at first, because they start an envelope as well and would
        // otherwise be reported as that envelope. The formulas undo the player's mapping, so the
        // tables below can state the level a reaction asked for.
        const int iSample = CrowdAud_levels.iOneShotSample;
        const float v = CrowdAud_levels.fOneShotVolume;
        switch (iSample)
        {
        case sfk_CheerLarge: return {"cheer", v};
        // The medium cheer's volume is 0.6 + 0.4 * (level - 0.61) / 0.23. A request of 0.85 plays
        // at about 1.017, and this line turns it back into 0.85.
        case sfk_CheerMed1Fr: return {"cheer", 0.61f + (v - 0.6f) * 0.23f / 0.4f};
        // The small cheer's volume is 0.4 + level * 0.8 / 0.6, so a request of 0.30 plays at 0.8
        // and reads back as 0.30.
        case sfk_CheerSmall1Fr: return {"cheer", (v - 0.4f) * 0.6f / 0.8f};
        // Requests below 0.3 play at volume 0 and their level is lost, so they all read back as 0.
        // Above that the volume is 0.4 + 0.857 * (level - 0.3).
        case sfk_Ohh1Fr: return {"ohh", v == 0.0f ? 0.0f : 0.3f + (v - 0.4f) / 0.857f};
        default: break;
        }
        // The boo has a record of its own and can run beside the primary envelope, so it is asked
        // about before the primary one. Nothing is reported only when both are quiet.
        if (adsrBoo.ADSRState == ADSRStateBoo)
        {
            return {"boo", adsrBoo.fModifierVolumeTarget};
        }
        switch (adsrPrimary.ADSRState)
        {
        case ADSRStateLinear: return {"linear", adsrPrimary.fModifierVolumeTarget};
        case ADSRStateDipCheer: return {"dip", adsrPrimary.fModifierVolumeTarget};
        case ADSRStatePitcherhasBall: return {"pitcher", adsrPrimary.fModifierVolumeTarget};
        case ADSRStateIdle: return {"nothing", 0.0f};
        default: return {"envelope " + std::to_string(adsrPrimary.ADSRState), 0.0f};
        }
    }

    // The list the subscription reads, ended by the null type.
    static constexpr Event_enumType kEvents[] = {EVENT_TYPE_ADSRState, EVENT_TYPE_Null};

    Team_tTeam offense_{};
    Player_tPlayer players_[9]{};
    Char_tCharacter chars_[9]{};
    Stats_tDBForm stats_[9]{};
    Game_tSettings settings_{};
    Event_tSubscriberData subscriber_{};

private:
    Game_tOptions savedOptions_{};
    std::unique_ptr<Game_tGame> savedGame_;
    Player_tPlayer* savedRoles_[PLAYER_ROLES]{};
    Team_tTeam* savedOffense_ = nullptr;
    std::unique_ptr<Ball_tBall> savedBall_;
    std::unique_ptr<Ball_tPathAnnotated> savedPath_;
    Ai_tAiD savedAi_{};
};

TEST(CrowdBaseline, RowsAndColumnsAreClampedToTheTable)
{
    struct Case
    {
        int iLead, iInning;
        float fPercent;
    };
    // Leads and innings outside the table take the nearest edge: a lead of 25 uses the +20 row,
    // -12 the -10 row, inning 12 the ninth column, and innings 0 and -4 the first. The expected
    // values are percentages, so 6.0 stands for a baseline of 0.06.
    const Case cases[] = {
        {25, 5, -26.7f},                                      // +20 row
        {20, 1, -20.0f},  {-12, 3, -26.7f},                   // -10 row
        {-10, 9, -40.0f}, {0, 12, 35.0f},                     // ninth column
        {0, 9, 35.0f},    {0, 8, 25.0f},    {17, 3, -11.3f},  // its place in the row's steps
        {3, 0, 6.0f},     {3, -4, 6.0f},  // before the first pitch: the first column
        {-1, 5, 0.3f},    {8, 2, 16.6f},
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(CrowdAud_LookupBaseline(c.iLead, c.iInning), c.fPercent / 100.0f, 1e-6f)
            << "lead " << c.iLead << ", inning " << c.iInning;
    }
    // The count is kept as a float only to share the array with its result, and is cast back for
    // the call. Below zero counts as none, and above three as three.
    const float runners[][2] = {{-1, 0.0f}, {0, 0.0f},  {1, 0.15f},
                                {2, 0.2f},  {3, 0.25f}, {9, 0.25f}};
    for (const auto& r : runners)
    {
        EXPECT_NEAR(CrowdAud_LookupRunnerBaseline(int(r[0])), r[1], 1e-6f) << r[0] << " runners";
    }
}

TEST_F(Crowd, TheBuzzAddsToTheBaselineAndDecaysToNothingIn715Frames)
{
    Game_game.iInning = 7;  // 0-0 in the seventh: 15 %
    // Far more than the limit, to show the sum is capped rather than stored.
    _AddToBuzzLevel(2.0f);
    EXPECT_FLOAT_EQ(CrowdAud_levels.fBuzzLevel, _fBuzzMax);
    Frames(1);
    // The full 0.5 is still in the baseline after one frame, so the frame adds the buzz before
    // letting it decay.
    EXPECT_NEAR(CrowdAud_levels.fBaseline, 0.15f + 0.5f, 1e-6f);
    // Starts at 1 because one frame has already run. At 60 frames a second, 715 frames are about
    // 11.9 seconds; the limit of 2000 stops the loop if the buzz never runs out.
    int iFrames = 1;
    while (CrowdAud_levels.fBuzzLevel > 0.0f && iFrames < 2000)
    {
        Frames(1);
        ++iFrames;
    }
    EXPECT_EQ(iFrames, 715);
    // The frame that used up the buzz had still added its last remainder, so one more is needed
    // before the baseline is the bare 0.15.
    Frames(1);
    EXPECT_NEAR(CrowdAud_levels.fBaseline, 0.15f, 1e-6f);
    // A negative amount cannot take the buzz below zero.
    _AddToBuzzLevel(-1.0f);
    EXPECT_EQ(CrowdAud_levels.fBuzzLevel, 0.0f);
}

TEST_F(Crowd, OneShotRequestsAreMappedToTheSamplesAndVolumesPlayed)
{
    struct Case
    {
        int iRequest;
        float fRequest;
        int iPlayed;
        float fVolume;
        enumADSRState eEnvelope;
        float fBuzz;
    };
    // The level, not the cheer asked for, picks the sample: up to 0.51 the small one, from 0.52 to
    // 0.85 the medium, from 0.86 the large. The pairs sit on either side of each border. A large
    // cheer adds 0.4 to the buzz and the others 0.1, an ohh adds none, and a sound that is no
    // crowd reaction passes through unchanged and starts no envelope.
    const Case cases[] = {
        {sfk_CheerLarge, 0.51f, sfk_CheerSmall1Fr, 1.08f, ADSRStateSmallCheer, 0.1f},
        {sfk_CheerSmall, 0.30f, sfk_CheerSmall1Fr, 0.8f, ADSRStateSmallCheer, 0.1f},
        {sfk_CheerLarge, 0.52f, sfk_CheerMed1Fr, 0.6f + 0.4f * (0.52f - 0.61f) / 0.23f,
         ADSRStateMediumCheer, 0.1f},
        {sfk_CheerSmall, 0.85f, sfk_CheerMed1Fr, 0.6f + 0.4f * 0.24f / 0.23f, ADSRStateMediumCheer,
         0.1f},
        {sfk_CheerLarge, 0.86f, sfk_CheerLarge, 0.86f, ADSRStateLargeCheer, 0.4f},
        {sfk_CheerSmall, 1.3f, sfk_CheerLarge, 1.0f, ADSRStateLargeCheer, 0.4f},
        {sfk_crowd_ohh, 0.29f, sfk_Ohh1Fr, 0.0f, ADSRStateAww, 0.0f},
        {sfk_crowd_ohh, 0.3f, sfk_Ohh1Fr, 0.4f, ADSRStateAww, 0.0f},
        {sfk_crowd_ohh, 1.0f, sfk_Ohh1Fr, 0.4f + 0.857f * 0.7f, ADSRStateAww, 0.0f},
        {sfk_glove_catch_hard1, 0.7f, sfk_glove_catch_hard1, 0.7f, ADSRStateIdle, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "request " << c.iRequest << " at " << c.fRequest);
        EffectsProbe_Init();
        // Without this the remembered sample of the previous row would cause a row with the same
        // sample to be dropped.
        Aud_tCrowd = Aud_tCrowdType{};
        CrowdAud_levels = CrowdAud_tLevels{};
        adsrPrimary.Reset();
        CrowdAud_PlayEffect(c.iRequest, c.fRequest);
        const Aud_structEffectType* pSlot = Slot(c.iPlayed);
        ASSERT_NE(pSlot, nullptr);
        EXPECT_EQ(EffectsProbe_InUse(), 1);
        EXPECT_EQ(pSlot->bLooping, 0);
        // The volume in the slot is the option times the mapped volume times the boost, while
        // fOneShotVolume, checked below, holds the mapped volume alone.
        EXPECT_NEAR(pSlot->fVolume, kCrowdVol * c.fVolume * AUDIO_VOLUME_BOOST, 1e-5f);
        EXPECT_EQ(Aud_tCrowd.iSample, c.iPlayed);
        EXPECT_NEAR(CrowdAud_levels.fOneShotVolume, c.fVolume, 1e-5f);
        EXPECT_EQ(adsrPrimary.ADSRState, c.eEnvelope);
        EXPECT_NEAR(CrowdAud_levels.fBuzzLevel, c.fBuzz, 1e-6f);
    }
}

TEST_F(Crowd, AOneShotAlreadySoundingIsNotStartedAgainUntilAnEnvelopeEnds)
{
    CrowdAud_PlayEffect(sfk_CheerLarge, 0.9f);
    // Asks for the small cheer, but 0.95 maps to the large sample, which was the last one started.
    // Samples are compared after the mapping, so the request is dropped.
    CrowdAud_PlayEffect(sfk_CheerSmall, 0.95f);
    EXPECT_EQ(EffectsProbe_Playing(sfk_CheerLarge), 1) << "the same sample is dropped";
    // Two large cheers add 0.4 each; the sum of 0.8 is held at the limit of 0.5.
    EXPECT_NEAR(CrowdAud_levels.fBuzzLevel, 0.5f, 1e-6f) << "the dropped request still adds buzz";
    CrowdAud_PlayEffect(sfk_crowd_ohh, 0.5f);
    EXPECT_EQ(EffectsProbe_Playing(sfk_Ohh1Fr), 1) << "another sample starts beside it";
    EXPECT_EQ(Aud_tCrowd.iSample, sfk_Ohh1Fr);
    // Only the latest sample is remembered. The ohh has replaced the large cheer there, so the
    // large cheer may start a second time although the first still holds its slot.
    CrowdAud_PlayEffect(sfk_CheerLarge, 0.9f);
    EXPECT_EQ(EffectsProbe_Playing(sfk_CheerLarge), 2);

    // The large cheer's envelope runs 22 s; when it ends the same sample may play again.
    Frames(60 * 23);
    EXPECT_EQ(adsrPrimary.ADSRState, ADSRStateIdle);
    // The end of the envelope forgets the sample, which is what lets the next request through.
    EXPECT_EQ(Aud_tCrowd.iSample, -1);
    CrowdAud_PlayEffect(sfk_CheerLarge, 0.9f);
    EXPECT_EQ(EffectsProbe_Playing(sfk_CheerLarge), 3);
}

TEST_F(Crowd, EnvelopeRequestsPublishThePrimaryStateOnlyWhenTheyChangeSomething)
{
    CrowdAud_SetADSRState(ADSRStateLargeCheer, 0.2f);
    ASSERT_EQ(_published.size(), 1u);
    EXPECT_EQ(_published[0], std::make_pair(int(ADSRStateLargeCheer), 0));
    // Asking again for the running envelope is ignored as a whole: no event goes out, and the
    // modifier stays 0.2 instead of becoming 0.9.
    CrowdAud_SetADSRState(ADSRStateLargeCheer, 0.9f);
    EXPECT_EQ(_published.size(), 1u) << "the envelope already playing";
    EXPECT_FLOAT_EQ(adsrPrimary.fModifierVolumeTarget, 0.2f);

    CrowdAud_SetADSRState(ADSRStateBoo, 0.4f);
    ASSERT_EQ(_published.size(), 2u);
    // The boo runs on its own record, yet the event still carries the primary state, so a listener
    // learns that something changed but not that it was a boo.
    EXPECT_EQ(_published[1], std::make_pair(int(ADSRStateLargeCheer), 0));
    EXPECT_EQ(adsrPrimary.ADSRState, ADSRStateLargeCheer);
    EXPECT_EQ(adsrBoo.ADSRState, ADSRStateBoo);
    EXPECT_FLOAT_EQ(adsrBoo.fModifierVolumeTarget, 0.4f);

    // A record never reset (a pitch before the crowd's first update) starts idle with its tables.
    _ADSRState fresh;
    // No Reset is called on purpose: construction alone has to give an idle record whose SetState
    // can find its targets.
    EXPECT_EQ(fresh.ADSRState, ADSRStateIdle);
    fresh.SetState(ADSRStatePitchReleased, 0.0f);
    EXPECT_EQ(fresh.ADSRState, ADSRStatePitchReleased);
    EXPECT_FLOAT_EQ(fresh.fVolumetarget, 77.0f / 255.0f);
}

TEST_F(Crowd, AnEnvelopeStartsFromTheLevelItHasAndClampsAtEachTarget)
{
    // The level is set above the first target, so the opening segment has to fall from 0.6 to
    // about 0.502 instead of rising from zero.
    adsrBoo.fVolume = 0.6f;
    adsrBoo.SetState(ADSRStateBoo, 0.3f);
    EXPECT_FLOAT_EQ(adsrBoo.fModifierVolumeTarget, 0.9f) << "the level it has plus the modifier";
    float fLowest = 1.0f;
    for (int i = 0; i < 90; ++i)  // the first segment: 1.5 s toward 128 / 255
    {
        adsrBoo.Update(kFrame);
        // Keeps the lowest level seen, so that an overshoot in the middle of the segment is caught
        // even if the last frame looks right.
        fLowest = std::min(fLowest, adsrBoo.fVolume);
        EXPECT_LE(adsrBoo.fVolume, 0.6f);
    }
    EXPECT_NEAR(adsrBoo.fVolume, 128.0f / 255.0f, 1e-3f);
    EXPECT_GE(fLowest, 128.0f / 255.0f - 1e-6f) << "never below the segment's target";
    // The modifier closes a tenth of its gap each frame, so after 90 frames 0.9 to the power 90 of
    // the gap is left, about 0.00007 here. The tolerance is exactly that remainder plus rounding.
    EXPECT_NEAR(adsrBoo.fModifierVolume, 0.9f, 0.9f * std::pow(0.9f, 90.0f) + 1e-5f)
        << "a tenth of the gap a frame";
}

TEST_F(Crowd, EachEnvelopeDrivesItsLoopsAndEndsIdle)
{
    struct Case
    {
        enumADSRState eState;
        float fModifier;
        float fSeconds;  // into the envelope
        float fLevel;    // the envelope's level by then
        bool bCheer, bClap, bBoo;
        float fDestination;  // of the loops it drives
        float fLength;       // seconds until idle
    };
    // Each row stops at a moment when the level is easy to work out. The linear one is at 0.5
    // after 2 s, so with a modifier of 0.6 its loops head for 0.3. The boo doubles its product:
    // 0.502 * 2 * 0.5 gives 0.502. The pitcher's envelope drives the cheer loop alone, at about
    // 0.351 * 0.4 = 0.14.
    const Case cases[] = {
        {ADSRStateLinear, 0.6f, 2.0f, 0.5f, true, true, false, 0.5f * 0.6f, 11.5f},
        {ADSRStateBoo, 0.5f, 1.5f, 128.0f / 255.0f, false, false, true,
         128.0f / 255.0f * 2.0f * 0.5f, 9.3f},
        {ADSRStatePitcherhasBall, 0.4f, 2.0f, 0.5f * 179.0f / 255.0f, true, false, false,
         0.5f * 179.0f / 255.0f * 0.4f, 4.0f},
        {ADSRStateDipCheer, 0.3f, 0.5f, 0.5f / 0.6f * 128.0f / 255.0f, true, true, false,
         0.5f / 0.6f * 128.0f / 255.0f * 0.3f, 13.7f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "envelope " << c.eState);
        // Each row needs loops that have just started and envelopes at zero, since SetState adds
        // the level already there to the modifier.
        Prepare();
        StartCrowd();
        CrowdAud_SetADSRState(c.eState, c.fModifier);
        Frames(int(std::lround(c.fSeconds * 60.0f)));
        _ADSRState& record = c.eState == ADSRStateBoo ? adsrBoo : adsrPrimary;
        EXPECT_NEAR(record.fVolume, c.fLevel, 0.01f);
        // The tolerance also covers a modifier that is still on its way. After the dip's 30 frames
        // about 4 percent of the gap remains, which makes a difference of some 0.005.
        EXPECT_NEAR(theCheerLoop.theEffects[0].fVolumeDest, c.bCheer ? c.fDestination : 0.0f,
                    0.01f);
        EXPECT_NEAR(theClapLoop.theEffects[0].fVolumeDest, c.bClap ? c.fDestination : 0.0f, 0.01f);
        EXPECT_NEAR(theBooLoop.theEffects[0].fVolumeDest, c.bBoo ? c.fDestination : 0.0f, 0.01f);
        EXPECT_EQ(theCheerLoop.theEffects[1].fVolumeDest, theCheerLoop.theEffects[0].fVolumeDest)
            << "front and rear alike";
        // Runs the rest of the envelope plus three frames, so that rounding the seconds to whole
        // frames cannot leave it just short of its end.
        Frames(int(std::lround((c.fLength - c.fSeconds) * 60.0f)) + 3);
        EXPECT_EQ(record.ADSRState, ADSRStateIdle);
        // The clap loop is checked and the cheer loop is not, because an idle envelope leaves the
        // cheer loop's destination as it stands.
        EXPECT_EQ(theClapLoop.theEffects[0].fVolumeDest, 0.0f);
    }
}

TEST_F(Crowd, TheUpdateStartsTheLoopsSilentAndStepsTheirVolumesTowardTheirDestinations)
{
    StartCrowd();
    for (const int iLoop : {sfk_CheerLoopFr, sfk_ClapLoopFr, sfk_BooLoopFr})
    {
        const Aud_structEffectType* pSlot = Slot(iLoop);
        // The loops are already running at volume zero, so a reaction later only has to raise
        // their volume and no sample has to be started.
        ASSERT_NE(pSlot, nullptr) << iLoop;
        EXPECT_EQ(pSlot->bLooping, 1);
        EXPECT_EQ(pSlot->fVolume, 0.0f);
    }
    EXPECT_EQ(EffectsProbe_InUse(), 3) << "no rear loops with two speakers";
    Frames(5);
    EXPECT_EQ(EffectsProbe_InUse(), 3) << "started once";

    // With the envelopes idle the cheer loop's destination is left as it is.
    Aud_cLoop& cheer = theCheerLoop.theEffects[0];
    // Set by hand, which works only because no envelope is active to write the destination again.
    cheer.fVolumeDest = 0.5f;
    Frames(10);
    // Ten frames move the volume by 0.05, which is 0.005 a frame. The whole way to 0.5 takes 100
    // frames, and the next block brings the total to 110.
    EXPECT_NEAR(cheer.fVolume, 0.05f, 1e-5f);
    // The slot gets the loop's volume with 0.15 added before the crowd option and the boost are
    // applied: 0.5 * 0.2 times the boost.
    EXPECT_NEAR(Slot(sfk_CheerLoopFr)->fVolume, kCrowdVol * (0.15f + 0.05f) * AUDIO_VOLUME_BOOST,
                1e-5f);
    Frames(100);
    EXPECT_GT(cheer.fVolume, 0.49f);
    EXPECT_LE(cheer.fVolume, 0.5f + 1e-5f);
    // If a loop at rest were sent, the added 0.15 would make it audible, so a zero here shows that
    // nothing was sent.
    EXPECT_EQ(Slot(sfk_BooLoopFr)->fVolume, 0.0f) << "a loop at its destination is never sent";
    EXPECT_EQ(Slot(sfk_ClapLoopFr)->fVolume, 0.0f);

    // Paused: nothing moves and nothing is sent.
    cheer.fVolumeDest = 1.0f;
    CrowdAud_SetADSRState(ADSRStateLinear, 1.0f);
    const float fWas = cheer.fVolume;
    Game_game.bPaused = 1;
    // Puts a value into the slot that no update would send, so any volume sent during the pause
    // would show. The difference of the pointers is the slot's index.
    Audio_EffectSetVolume(int(Slot(sfk_CheerLoopFr) - Audio_EffectsGuru()->aEffect), 0.0f);
    Frames(30);
    EXPECT_EQ(cheer.fVolume, fWas);
    EXPECT_EQ(adsrPrimary.fStateTime, 0.0f);
    EXPECT_EQ(Slot(sfk_CheerLoopFr)->fVolume, 0.0f);
}

TEST_F(Crowd, GoingToTheShellLetsTheNextGameStartTheLoopsAgain)
{
    StartCrowd();
    ASSERT_EQ(EffectsProbe_InUse(), 3);
    // Clears both marks, the one for the bed and the one for the first-time work, so the next
    // update starts everything as in a first game.
    CrowdAudio_GameToShell();
    EXPECT_EQ(Aud_tCrowd.bCrowdPlaying, 0);
    EXPECT_EQ(adsrPrimary.bInitialized, 0);
    EffectsProbe_Init();  // the front API stops the effects
    Frames(1);
    EXPECT_EQ(EffectsProbe_InUse(), 3);
    EXPECT_EQ(Aud_tCrowd.bCrowdPlaying, 1);
}

// ---- Reactions ----

struct ReactionCase
{
    const char* pszName;
    std::function<void(Crowd*)> fnSetUp;
    std::function<void()> fnReact;
    const char* pszWhat;
    float fLevel;
};

class CrowdReaction : public Crowd
{
protected:
    void Run(const std::vector<ReactionCase>& cases)
    {
        for (const ReactionCase& c : cases)
        {
            SCOPED_TRACE(c.pszName);
            // Comes before the baseline is set, because it clears the levels, and before the row's
            // own setup, which may replace the baseline again.
            Prepare();
            // Not zero, so the tables can tell reactions that add the baseline from those that
            // leave it out. No update runs in most rows, so the value stays as set.
            CrowdAud_levels.fBaseline = 0.1f;
            c.fnSetUp(this);
            c.fnReact();
            const Outcome o = Observe();
            EXPECT_EQ(o.sWhat, c.pszWhat);
            // Wide enough for the rounding of mapping a level to a volume and back, yet far
            // smaller than the 0.005 that some sums differ by.
            EXPECT_NEAR(o.fLevel, c.fLevel, 2e-4f);
        }
    }
    // The home side bats, which turns most reactions round: what was cheered in the top is groaned
    // or booed at. The inning matters for the walk-off case, which needs the ninth.
    static void Bottom(int iInning = 3)
    {
        Game_game.iHalfInning = 1;
        Game_game.iInning = iInning;
    }
};

TEST_F(CrowdReaction, BallsAndStrikes)
{
    // Sums that begin with 0.1 include the baseline, and each further term is one part of the
    // reaction. The home batter's ball two asks for 0.1 + 0.1 + 0.3 = 0.5. The boos leave the
    // baseline out: ball four with first and second taken in the top gives 0.6 + 5 * 0.03 = 0.75.
    // The walk-off reads exactly 1 because the large cheer's volume is held there.
    Run({
        {"ball four in the top with first and second: no walk case, the boo",
         [](Crowd* t) { t->Aboard(1), t->Aboard(2), Count(0, 4); },
         [] { CrowdAud_PlayCrowdEffectBall(0); }, "boo", 0.6f + 5.0f * 0.03f},
        {"ball four, walk-off: the small-cheer request plays the large cheer, capped",
         [](Crowd* t) { Bottom(9), t->Aboard(3), Count(0, 4); },
         [] { CrowdAud_PlayCrowdEffectBall(0); }, "cheer", 1.0f},
        {"ball four in the top with a runner on third", [](Crowd* t) { t->Aboard(3), Count(0, 4); },
         [] { CrowdAud_PlayCrowdEffectBall(0); }, "boo", 0.4f},
        {"ball four in the bottom with two aboard",
         [](Crowd* t) { Bottom(), t->Aboard(1), t->Aboard(2), Count(0, 4); },
         [] { CrowdAud_PlayCrowdEffectBall(0); }, "boo", 0.6f},
        {"ball four after two strikes in the bottom", [](Crowd*) { Bottom(), Count(2, 4); },
         [] { CrowdAud_PlayCrowdEffectBall(0); }, "cheer", 0.1f + 0.2f + 0.6f + 0.1f},
        {"ball two on a home batter", [](Crowd*) { Bottom(), Count(1, 2); },
         [] { CrowdAud_PlayCrowdEffectBall(0); }, "cheer", 0.1f + 0.1f + 0.3f},
        {"ball three with no strikes on a visitor", [](Crowd*) { Count(0, 3); },
         [] { CrowdAud_PlayCrowdEffectBall(0); }, "boo", 0.45f},
        {"ball two on a visitor: the ohh has no baseline", [](Crowd*) { Count(2, 2); },
         [] { CrowdAud_PlayCrowdEffectBall(0); }, "ohh", 0.2f + 0.3f},
        {"a home batter's called third strike", [](Crowd*) { Bottom(), Count(3, 0, 0); },
         [] { CrowdAud_PlayCrowdEffectStrike(2); }, "boo", 0.5f},
        {"a home batter's swinging third strike",
         [](Crowd*) { Bottom(), Game_game.iOuts = 1, Count(3, 0, 1); },
         [] { CrowdAud_PlayCrowdEffectStrike(1); }, "ohh", 0.1f + 0.1f + 0.1f + 0.15f},
        {"a strike on a visitor with a runner on third",
         [](Crowd* t) { t->Aboard(3), Count(1, 0); }, [] { CrowdAud_PlayCrowdEffectStrike(2); },
         "cheer", 0.1f + 0.05f + 0.15f},
        {"a strike in the challenge",
         [](Crowd* t)
         { t->settings_.iMode = PRDB_GAMEMODE_HOMERUNDERBY, Game_game.iOuts = 2, Count(1, 0); },
         [] { CrowdAud_PlayCrowdEffectStrike(1); }, "ohh", 0.1f + 0.55f},
        {"a strike of kind 0 is not answered", [](Crowd*) { Count(1, 0); },
         [] { CrowdAud_PlayCrowdEffectStrike(0); }, "nothing", 0.0f},
        {"the pitcher takes the ball", [](Crowd*) {},
         [] { CrowdAud_ReactToPitcherOnMound(nullptr); }, "pitcher", 0.0f},
    });
}

TEST_F(CrowdReaction, BattedBalls)
{
    // Marks the ball's path as known and calls the reaction directly, so the wait that the queued
    // form goes through is left to its own test. The parameters are a local array that the
    // reaction is free to change.
    auto hit = [](int iHitType)
    {
        return [iHitType]
        {
            int p[2] = {iHitType, 0};
            Aud_tCrowd.bBallPathValid = 1;
            CrowdAud_PlayCrowdEffectHit(p);
        };
    };
    // Takes the kind of landing; the place comes from the row's Landing call, so the two have to
    // agree for the case to make sense.
    auto land = [](int iKind)
    {
        return [iKind]
        {
            int p[2] = {iKind, 0};
            CrowdAud_PlayCrowdEffectBallLands(p);
        };
    };
    // With x at -6 this y puts the ball exactly 310 ft from home, as the squares of 6 and of y add
    // up to 310 squared.
    const float fFoulY = std::sqrt(310.0f * 310.0f - 36.0f);
    // Where the depth counts, the level has a part that grows with the distance. For the 300 ft
    // fair balls, 67500 / 292400 is about 0.231, so the home side's ball asks for 0.231 + 0.1 +
    // 0.5 = 0.831. The dips and linear envelopes state only their modifier and have no baseline in
    // it.
    Run({
        {"a bunt with a runner on third, whatever the count and outs",
         [](Crowd* t) { t->Aboard(3), Game_game.iOuts = 2, Count(2, 1), Landing(20, 20); },
         hit(GEvt_kHTBunt), "linear", 0.6f},
        {"a bunt with the bases empty", [](Crowd*) { Landing(20, 20); }, hit(GEvt_kHTBunt),
         "linear", 0.3f},
        {"a bunt with a runner on first", [](Crowd* t) { t->Aboard(1), Landing(20, 20); },
         hit(GEvt_kHTBunt), "linear", 0.5f},
        {"an obvious foul off a visitor", [](Crowd*) { Landing(-40, 200), Count(1, 0); },
         hit(GEvt_kHTLiner), "cheer", 0.1f + 0.04f + 0.2f},
        {"a foul off a home batter", [](Crowd*) { Bottom(), Landing(-3, 200); }, hit(GEvt_kHTLiner),
         "linear", 0.3f},
        {"a close play on the batter, shallow",
         [](Crowd* t) {
             // players_[8] is the batter, and index 1 is first base: he needs 100 frames and the
             // ball 80, near enough to count as a close play. The ball lands about 85 ft out.
             Landing(60, 60), t->players_[8].iFramesToBase[1] = 100,
                              tAiData.iBallTimeToBase[1] = 80;
         },
         hit(GEvt_kHTGrounder), "dip", 0.1f},
        {"a close play at home, deep",
         [](Crowd* t)
         {
             // Index 4 is home plate. Aboard returns the runner, so his time of 50 frames can be
             // set against the ball's 40 in the same expression. The landing point is about 283 ft
             // out.
             t->Aboard(3)->iFramesToBase[4] = 50, tAiData.iBallTimeToBase[4] = 40,
             Landing(200, 200), Game_game.iOuts = 1;
         },
         hit(GEvt_kHTFlyball), "dip", 0.25f + 0.05f},
        {"a clean hit for the home side", [](Crowd*) { Bottom(), Landing(150, 150); },
         hit(GEvt_kHTLiner), "dip", 0.3f},
        {"a clean hit for the visitors", [](Crowd*) { Landing(150, 150); }, hit(GEvt_kHTLiner),
         "ohh", 0.1f + 0.3f},
        {"a foul landing 310 ft out and 6 ft beyond the line in the top",
         [fFoulY](Crowd* t) { t->Aboard(1), Landing(-6, fFoulY); }, land(GEvt_kBFoul), "cheer",
         0.1f + 0.05f + 0.4f},
        {"a foul landing 200 ft out in the bottom", [](Crowd*) { Bottom(), Landing(200, -6); },
         land(GEvt_kBFoul), "ohh", 0.1f + 0.505f},
        {"a foul near the line in the bottom",
         [](Crowd*) { Bottom(), Landing(200, -4), CrowdAud_levels.fBaseline = 0.4f; },
         land(GEvt_kBFoul), "ohh", 0.4f + 0.005f},
        {"a home run by the visitors", [](Crowd*) { Landing(300, 300); }, land(GEvt_kBHomeRun),
         "ohh", 0.1f + 0.75f},
        {"a home run around the pole by the home side", [](Crowd*) { Bottom(), Landing(-6, 380); },
         land(GEvt_kBHomeRun), "cheer", 0.8f},
        {"a fair ball landing 100 ft from home", [](Crowd*) { Bottom(), Landing(60, 80); },
         land(GEvt_kBFair), "nothing", 0.0f},
        {"a fair ball 300 ft out for the home side", [](Crowd*) { Bottom(), Landing(0, 300); },
         land(GEvt_kBFair), "cheer", 67500.0f / 292400.0f + 0.1f + 0.5f},
        {"a fair ball 300 ft out in the challenge",
         [](Crowd* t)
         { Bottom(), t->settings_.iMode = PRDB_GAMEMODE_HOMERUNDERBY, Landing(0, 300); },
         land(GEvt_kBFair), "ohh", 67500.0f / 292400.0f + 0.1f + 0.65f},
    });
}

TEST_F(CrowdReaction, RunnersOutsRunsAndErrors)
{
    // Offers the touch to the pick-off check, then to the steal check, and only when both return 0
    // to the ordinary reaction. A result other than 0 means the event has been dealt with, so a
    // row sees one reaction at most.
    auto touch = [](int iPosition, int iBase)
    {
        return [iPosition, iBase]
        {
            int p[2] = {iPosition, iBase};
            if (CrowdAud_IsBaseTouchPickOff(p) == 0 && CrowdAud_IsBaseTouchSteal(p) == 0)
            {
                CrowdAud_ReactToTouchbase(p);
            }
        };
    };
    // The same chain for outs. Its order decides which reaction a tag gets when a pick-off or a
    // steal attempt is on record.
    auto out = [](int iPosition, int iType)
    {
        return [iPosition, iType]
        {
            int p[2] = {iPosition, iType};
            if (CrowdAud_IsTagOutPickOff(p) == 0 && CrowdAud_IsTagOutSteal(p) == 0)
            {
                CrowdAud_ReactToOut(p);
            }
        };
    };
    // Fits the reactions that take their situation from the globals alone into the form a row
    // needs.
    auto call = [](void (*fn)(int*)) { return [fn] { fn(nullptr); }; };
    // The lead runner's 0.5 is the baseline and four further parts of 0.1. The pick-off at first
    // adds up to 0.8, which comes back through the medium cheer. The error row starts from a
    // baseline of -0.3, so that 0.1 + 0.5 + 0.5 still ends at 0.8, below the large cheer's limit.
    Run({
        {"the lead runner reaches third in the bottom",
         [](Crowd* t) { Bottom(), t->Aboard(2), Game_game.iOuts = 1; }, touch(5, 3), "cheer",
         0.1f + 0.1f + 0.1f + 0.1f + 0.1f},
        {"with two outs no base touch is answered",
         [](Crowd* t) { Bottom(), t->Aboard(2), Game_game.iOuts = 2; }, touch(5, 3), "nothing",
         0.0f},
        {"a runner back on the base he left", [](Crowd* t) { t->Aboard(1); }, touch(4, 1),
         "nothing", 0.0f},
        {"the batter touching home after his home run", [](Crowd*) {}, touch(9, 4), "nothing",
         0.0f},
        {"a runner forced out in the top", [](Crowd* t) { t->Aboard(1); },
         out(4, PLAYER_OUTTYPE_FORCE), "cheer", 0.1f + 0.05f + 0.1f + 0.1f},
        {"a strike-out's out", [](Crowd*) {}, out(9, PLAYER_OUTTYPE_STRIKE), "nothing", 0.0f},
        {"a fly caught deep in the bottom",
         [](Crowd*)
         {
             Bottom();
             // The catch is placed by the event for the ball dropping below 6 ft, not by its
             // landing, which stays cleared. The point is about 283 ft from home.
             Ball_PathData.tEvents[BALL_PATHEVENT_BELOW6] = {1, 0, {200.0f, 200.0f, 6.0f}};
         },
         out(8, PLAYER_OUTTYPE_FLY), "ohh", 0.1f + 0.7f},
        {"a steal tag-out with no steal recorded falls through to the out",
         [](Crowd* t) { t->Aboard(1); }, out(4, PLAYER_OUTTYPE_TAG), "cheer",
         0.1f + 0.05f + 0.1f + 0.1f},
        {"a steal tag-out in the bottom",
         [](Crowd* t)
         {
             Bottom(), t->Aboard(1);
             // The runner from first, position 4, goes for second. The attempt has to be recorded
             // before the out, or the tag is treated as an ordinary one, as the row above shows.
             int p[2] = {4, 2};
             CrowdAud_PlayCrowdEffectStealAttempt(p);
         },
         out(4, PLAYER_OUTTYPE_TAG), "ohh", 0.1f + 0.4f},
        {"a steal made long after the last catch, top",
         [](Crowd* t)
         {
             t->Aboard(1);
             int p[2] = {4, 2};
             CrowdAud_PlayCrowdEffectStealAttempt(p);
             // Frame 939 against the current 1000: 61 frames, just over a second at 60 a second,
             // so the touch is not taken for one that follows a catch.
             Aud_tCrowd.s32GameFrameLastCatch = Game_game.iGameFrame - 61;
         },
         touch(4, 2), "ohh", 0.1f + 0.1f + 0.35f},
        {"a pick-off at first in the top",
         [](Crowd* t)
         {
             // A pick-off needs both the state and the base thrown to, and here the base matches
             // the one the runner holds.
             t->Aboard(1), CrowdAud_SetState(Aud_kStatePickoff),
                 CrowdAud_SetThrowToBase(GEvt_k1stBase), Game_game.iOuts = 1;
         },
         out(4, PLAYER_OUTTYPE_TAG), "cheer", 0.1f + 0.05f + 0.1f + 0.1f + 0.45f},
        {"a pick-off throw to second does not take a tag at first",
         [](Crowd* t)
         {
             // The throw goes to second while the man tagged belongs to first, so the check
             // declines and the ordinary out answers with 0.1 + 0.15 + 0.1 = 0.35.
             t->Aboard(1), t->Aboard(2), CrowdAud_SetState(Aud_kStatePickoff),
                 CrowdAud_SetThrowToBase(GEvt_k2ndBase);
         },
         out(4, PLAYER_OUTTYPE_TAG), "cheer", 0.1f + 0.15f + 0.1f},
        {"the runner back safe after a third pick-off throw, bottom",
         [](Crowd* t)
         {
             // The runner at position 4 touches first again, the base he started from, so the
             // throw has failed. The count of three throws is what the boo depends on in this row.
             Bottom(), t->Aboard(1), CrowdAud_SetState(Aud_kStatePickoff),
                 CrowdAud_SetThrowToBase(GEvt_k1stBase), tPitchRecord.iNumPicks = 3;
         },
         touch(4, 1), "boo", 0.0f},
        {"the third out in the top", [](Crowd*) {}, call(CrowdAud_EndOfInning), "cheer",
         0.1f + 0.7f},
        {"the third out in the bottom", [](Crowd*) { Bottom(); }, call(CrowdAud_EndOfInning), "ohh",
         0.1f + 0.55f},
        {"a home run scored", [](Crowd*) { Bottom(); }, call(CrowdAud_RunScores), "cheer",
         0.1f + 0.6f},
        {"a visitors' run scored", [](Crowd*) {}, call(CrowdAud_RunScores), "ohh", 0.1f + 0.45f},
        {"an error on the visitors' defence",
         [](Crowd*) { Bottom(), Game_game.iOuts = 1, CrowdAud_levels.fBaseline = -0.3f; },
         call(CrowdAud_Error), "cheer", -0.3f + 0.1f + 0.5f + 0.5f},
        {"a star batter introduced in the bottom",
         [](Crowd* t) { Bottom(), t->stats_[8].s8GEN_RATING = 90, CrowdAud_levels.fVolume = 0.2f; },
         [] { CrowdAud_ReactToPlayerIntroduction(); }, "cheer", 0.075f + 0.1f + 0.2f},
        {"a visiting batter introduced", [](Crowd*) {},
         [] { CrowdAud_ReactToPlayerIntroduction(); }, "nothing", 0.0f},
    });
}

TEST_F(Crowd, TheBatterTouchingHomeHasItsBaseRewrittenToZero)
{
    // The reaction writes into the caller's parameters, so whoever reads them afterwards finds
    // base 0 in place of home.
    int p[2] = {9, GEvt_kHomePlate};
    CrowdAud_ReactToTouchbase(p);
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(_FindPlayerRoleFromPosition(9), PLAYER_ROLE_BATTER);
    // 0x109 has 9 in its low byte, and the bits above it are ignored in the search.
    EXPECT_EQ(_FindPlayerRoleFromPosition(0x100 + 9), PLAYER_ROLE_BATTER) << "low 8 bits";
    EXPECT_EQ(_FindPlayerRoleFromPosition(0), -1);
    // Without an offense there is nobody to search, and the answer is -1, just as for a position
    // nobody holds. TearDown puts the pointer back.
    Team_pteamOffense = nullptr;
    EXPECT_EQ(_FindPlayerRoleFromPosition(9), -1);
}

TEST_F(Crowd, TheHitReactionWaitsForTheBallsPathEveryTwelfthOfASecond)
{
    Game_game.iHalfInning = 1;
    int p[2] = {GEvt_kHTLiner, 0};
    CrowdAud_QueueCrowdEffectHit(p);
    // The landing point alone is not enough: the reaction waits for the path to be declared valid,
    // which happens only further down.
    Landing(150, 150);
    Frames(60);
    EXPECT_EQ(adsrPrimary.ADSRState, ADSRStateIdle) << "no path, no reaction";
    EXPECT_EQ(Aud_tCrowd.bReactionDelayActive, 1);
    CrowdAud_SetballPathValid();
    // A twelfth of a second is 5 frames, so 6 are sure to include a check.
    Frames(6);
    EXPECT_EQ(adsrPrimary.ADSRState, ADSRStateDipCheer);
    EXPECT_EQ(Aud_tCrowd.bReactionDelayActive, 0);

    // A new batter drops a pending reaction.
    Prepare();
    CrowdAud_QueueCrowdEffectHit(p);
    CrowdAud_SetballPathValid();
    // The path is already valid, so only this change of state can keep the reaction from coming
    // during the 60 frames that follow.
    CrowdAud_SetState(Aud_kEndOfPlay);
    Frames(60);
    EXPECT_EQ(Observe().sWhat, "nothing");
}

TEST_F(Crowd, AGroundBallReachingTheOutfieldIsCheeredOnce)
{
    Game_game.iHalfInning = 1;
    Aboard(1);
    int p[2] = {GEvt_kHTGrounder, 0};
    // Queuing the hit also arms the check for the ball entering the outfield, which is the part
    // under test.
    CrowdAud_QueueCrowdEffectHit(p);
    Aud_tCrowd.bReactionDelayActive = 0;  // the hit reaction itself is not watched here
    Game_game.iState = GAME_STATE_HITONGROUND;
    // About 141 ft from home, still short of the outfield border; the next position, about 156 ft
    // out, is beyond it.
    Ball_ballGame.vectorPosition = {100.0f, 100.0f, 0.0f};
    Frames(1);
    EXPECT_EQ(Observe().sWhat, "nothing");
    Ball_ballGame.vectorPosition = {110.0f, 110.0f, 0.0f};
    Frames(1);
    const Outcome o = Observe();
    EXPECT_EQ(o.sWhat, "cheer");
    // The baseline of that frame: 0-0 in the bottom of the third (0 %), no buzz.
    EXPECT_NEAR(o.fLevel, 0.5f + 0.05f, 2e-4f);
    // The check disarms itself after the cheer, so a ball rolling further out is not cheered
    // again.
    EXPECT_EQ(Aud_tCrowd.bCheckBallEnteringOutfield, 0);

    // A ball in the air landing in the outfield is left to its landing.
    Prepare();
    CrowdAud_QueueCrowdEffectHit(p);
    Aud_tCrowd.bReactionDelayActive = 0;
    Game_game.iState = GAME_STATE_HITONGROUND;
    // About 283 ft out. A valid landing point in the outfield ends the check at once, even though
    // the ball itself is still near home.
    Landing(200, 200);
    Frames(1);
    EXPECT_EQ(Aud_tCrowd.bCheckBallEnteringOutfield, 0);
}

TEST_F(Crowd, ACaughtFlyIsJudgedHalfASecondLaterByTheRunnersTagUps)
{
    // No runner: judged as nobody had to tag up.
    int p[2] = {8, PLAYER_OUTTYPE_FLY};
    Game_game.iOuts = 1;
    CrowdAud_ReactToOut(p);
    EXPECT_EQ(Aud_tCrowd.iState, Aud_kStateCatch);
    // The verdict is due after 30 frames: 25 are too few, and the 6 that follow bring the total to
    // 31.
    Frames(25);
    EXPECT_EQ(Observe().sWhat, "nothing");
    Frames(6);
    Outcome o = Observe();
    EXPECT_EQ(o.sWhat, "cheer");
    EXPECT_NEAR(o.fLevel, 0.1f + 0.5f, 2e-4f);  // the outs, the baseline (third, 0-0: 0), 0.5

    struct Case
    {
        int bShould[3], bRan[3];
        const char* pszWhat;
        float fLevel;
    };
    // Both rows have the same runner who should go; they differ only in whether he did, and that
    // alone turns the groan into a cheer.
    const Case cases[] = {
        {{0, 0, 1}, {0, 0, 0}, "ohh", 0.4f},    // should have run and stayed: the bottom groans
        {{0, 0, 1}, {0, 0, 1}, "cheer", 0.3f},  // ran when he should: cheered
    };
    for (const Case& c : cases)
    {
        Prepare();
        Game_game.iHalfInning = 1;
        std::copy_n(c.bShould, 3, Aud_tCrowd.bRunnerShouldTag);
        std::copy_n(c.bRan, 3, Aud_tCrowd.bRunnerHasTagged);
        // Called directly to skip the half-second wait. No update runs either, so the cleared
        // baseline adds nothing to the expected levels.
        _PlayCrowdEffectCatchFlyOutDelayed();
        o = Observe();
        EXPECT_EQ(o.sWhat, c.pszWhat);
        EXPECT_NEAR(o.fLevel, c.fLevel, 2e-4f);
    }
}

// The bed on the in-process module over the fixture disc.
class CrowdBed : public AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        savedOptions_ = Preg_ShellGameSettings.GameOptions;
        savedGame_ = std::make_unique<Game_tGame>(Game_game);
        Preg_ShellGameSettings.GameOptions.fCrowdVol = 0.5f;
        Preg_ShellGameSettings.GameOptions.fMusicVol = 1.0f;
        Game_game.bPaused = 0;
        Game_game.iState = GAME_STATE_PREGAME;
        Game_game.iInning = 0;
        // The crowd's records are globals and may still be marked as started by another test, in
        // which case the first update would not start the bed.
        Aud_tCrowd = Aud_tCrowdType{};
        theCheerLoop = theClapLoop = theBooLoop = AudioEffect{};
        adsrPrimary.Reset();
        adsrBoo.Reset();
        GStats_ClearGame();
        BuildDisc({});
        Boot();
        Audio_Forget();
        // A failed ASSERT in SetUp makes the framework skip the test's body, so no test runs on
        // audio that did not start.
        ASSERT_EQ(Audio_Init(), 1);
        Tick();
    }
    void TearDown() override
    {
        // The audio is dropped first, while the disc and module it uses are still there; the base
        // class takes those down last.
        Audio_Forget();
        Aud_tCrowd = Aud_tCrowdType{};
        theCheerLoop = theClapLoop = theBooLoop = AudioEffect{};
        Preg_ShellGameSettings.GameOptions = savedOptions_;
        Game_game = *savedGame_;
        AudioTest::TearDown();
    }
    void Frame(int iFrames = 1)
    {
        for (int i = 0; i < iFrames; ++i)
        {
            // Moves the entire audio by a sixtieth of a second and then lets the sound module work
            // through what it was sent.
            Audio_Update(1.0f / 60.0f);
            Tick();
        }
    }

private:
    Game_tOptions savedOptions_{};
    std::unique_ptr<Game_tGame> savedGame_;
};

TEST_F(CrowdBed, TheGamesFirstUpdateReplacesTheTitleMusicWithTheBedAndStartsTheLoops)
{
    // The title music has to be playing first, so the test can show that the bed takes over the
    // same music slot.
    Audio_MusicStart(sfk_FrountEndMusic, 0);
    Frame();
    ASSERT_EQ(Audio_MusicGuru()->iPlayIndex[0], sfk_FrountEndMusic);
    EXPECT_EQ(EffectsProbe_InUse(), 0);

    Audio_ShellToGame();
    Frame();
    EXPECT_EQ(Audio_MusicGuru()->iPlayIndex[0], sfk_crowd_idle_fr);
    EXPECT_EQ(Audio_MusicGuru()->bPlaying, 1);
    for (const int iLoop : {sfk_CheerLoopFr, sfk_ClapLoopFr, sfk_BooLoopFr})
    {
        EXPECT_EQ(EffectsProbe_Playing(iLoop), 1) << iLoop;
    }
    Frame(10);
    EXPECT_EQ(EffectsProbe_InUse(), 3) << "started once";
    // The boost is applied twice to the option and once to the lift of 0.15, which is why the
    // volume is higher than the option times the boost.
    EXPECT_FLOAT_EQ(Audio_getMusicVolume(),
                    (0.5f * AUDIO_VOLUME_BOOST + 0.15f) * AUDIO_VOLUME_BOOST)
        << "the bed keeps its lift over the crowd option";

    // Back in the shell and into the next game: the bed and loops start again.
    Audio_GameToShell();
    // The bed and the loops stop at once, without waiting for a frame.
    EXPECT_EQ(Audio_MusicGuru()->bPlaying, 0);
    EXPECT_EQ(EffectsProbe_InUse(), 0);
    Audio_ShellToGame();
    Audio_GameUnPaused();
    Frame();
    EXPECT_EQ(Audio_MusicGuru()->iPlayIndex[0], sfk_crowd_idle_fr);
    EXPECT_EQ(EffectsProbe_InUse(), 3);
}

// The bed starts 0.15 over the stored crowd volume and stays there (the module's channels too)
// while the option is unchanged; a changed option moves it with the same lift, and a crowd
// turned off silences it.
TEST_F(CrowdBed, TheBedKeepsItsLiftUntilTheCrowdOptionChanges)
{
    // The module's command number for setting a channel's volume, used to pick those commands out
    // of what was sent.
    constexpr int kSetVolume = 2;
    Audio_ShellToGame();
    Frame();
    ASSERT_EQ(Audio_MusicGuru()->iPlayIndex[0], sfk_crowd_idle_fr);
    const float fLifted = (0.5f * AUDIO_VOLUME_BOOST + 0.15f) * AUDIO_VOLUME_BOOST;  // 1.19
    EXPECT_FLOAT_EQ(Audio_getMusicVolume(), fLifted);
    // Starting the bed sends its own volumes; they are dropped here so that the 30 frames below
    // are judged alone.
    ClearSent();
    Frame(30);
    EXPECT_FLOAT_EQ(Audio_getMusicVolume(), fLifted);
    for (const SoundTestCommand& v : Sent(kSetVolume))
    {
        // Channels 0 and 1 belong to the bed. Volumes for higher channels may come from the loops
        // and are allowed.
        EXPECT_GT(v.args[0], 1) << "the bed's channels are left as they are";
    }

    struct Case
    {
        float fCrowdVol;
        float fStored;
    };
    // A changed option is stored with 0.35 added and the sum held at 1, so 0.25 gives 0.6 and 0.9
    // gives 1.0, each times the boost. An option of zero skips the lift and leaves 0.01 times the
    // boost, not a true zero.
    const Case cases[] = {
        {0.25f, (0.25f + 0.35f) * AUDIO_VOLUME_BOOST},
        {0.9f, 1.0f * AUDIO_VOLUME_BOOST},
        {0.0f, 0.01f * AUDIO_VOLUME_BOOST},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fCrowdVol);
        Preg_ShellGameSettings.GameOptions.fCrowdVol = c.fCrowdVol;
        ClearSent();
        Frame();
        EXPECT_NEAR(Audio_getMusicVolume(), c.fStored, 1e-5f);
        // A volume of 1 is 4096 for the module, and the fraction is cut off: a stored volume of
        // 0.84 becomes 3440.
        const int iLevel = int(4096.0f * Audio_getMusicVolume());
        std::vector<SoundTestCommand> bed;
        for (const SoundTestCommand& v : Sent(kSetVolume))
        {
            if (v.args[0] <= 1)
            {
                bed.push_back(v);
            }
        }
        // Exactly one command for each of the two channels. Channel 0 has its level on the one
        // side and channel 1 on the other, with silence opposite, which keeps the bed in stereo.
        EXPECT_EQ(bed, (std::vector<SoundTestCommand>{{kSetVolume, {0, uint16_t(iLevel), 0}},
                                                      {kSetVolume, {1, 0, uint16_t(iLevel)}}}));
        // Further frames with the same option must not add the lift again.
        Frame(5);
        EXPECT_NEAR(Audio_getMusicVolume(), c.fStored, 1e-5f);
    }
}

}  // namespace
