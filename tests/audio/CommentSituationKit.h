#pragma once
// The commentary's situation fixture: two clubs of the sample league with their line-up cards as
// the game's sides (each player with his runner record, character, batter and fielder records,
// so hands and runner roles are real), the box score gathered from the game events the fixture
// publishes (innings, plate appearances, hits, base touches, outs, the end of each play), the
// audio router hearing the same events, and a recorder of the commentary's playback requests.
// Every bank from iFirstBank_ (1500 unless a fixture lowers it) to 9999 of the fixture archive
// holds one clip.

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "src/audio/AudioCommentGuru.h"
#include "src/fielding/Fielder.h"
#include "src/game/Batter.h"
#include "tests/audio/CommentTestKit.h"

struct Stats_tTeamDBForm;

// Seeds the sound's random stream so that its next draws pass the tests given, in order (fails
// the test where no seed under 200,000 does).
void NextAudioDraws(const std::vector<std::function<bool(int)>>& wanted);

class CommentSituationTest : public CommentTest
{
public:
    // The sample league's clubs: visiting and home.
    static constexpr int kAwayClub = 3;
    static constexpr int kHomeClub = 17;

    // Every request the commentary made since the last Clear.
    static std::vector<AudioComment_tPlayRequest> s_requests;

protected:
    void SetUp() override;
    void TearDown() override;
    // More of the fixture archive, before the audio starts.
    virtual void Furnish(CommentArchive*) {}

    // The box score starts afresh (both line-up cards on it), the router hears the game.
    void NewGame();

    // A half inning begins: 0 top (the visitors bat), 1 bottom; nobody out or on.
    void Half(int iInning, int iHalf);
    // The next batter of the offense comes up (the play event) as the batter role, count 0-0.
    Player_tPlayer* Up();
    // The ball is handed to the pitcher: the commentary's play records start afresh.
    void OnMound();
    // A pitch, hit into play (hit type, landing location) and landing fair.
    void Hit(int iHitType = GEvt_kHTLiner, int iLocation = GEvt_FP_8A);
    // The player touches base iBase (1..4) safely; home is also heard by the commentary, in a
    // live-ball state.
    void Touch(Player_tPlayer* pPlayer, int iBase);
    // The player is out (Player_eOutType); the out count goes up.
    void Out(Player_tPlayer* pPlayer, int iType);
    void EndPlay();
    // A runner put on base: the runner role of that base, standing there.
    void Aboard(Player_tPlayer* pPlayer, int iBase);
    // The bases emptied, then each base given taken by a batter from the bottom of the order
    // (never pBatter), standing on it.
    void Runners(const Player_tPlayer* pBatter, std::initializer_list<int> bases);
    // The next batter hits and reaches base iBase (1..3): he stands there as its runner.
    Player_tPlayer* Reach(int iBase);
    // The next batter's inside-the-park home run (a run for the offense).
    void Homer();
    // Runs for each side in the first inning, then the half inning given begins.
    void Score(int iAwayRuns, int iHomeRuns, int iInning, int iHalf);

    // The offense's batter in that slot of the batting order.
    Player_tPlayer* Batting(int iSlot);
    int Side() const;  // the offense's GEvt_tSide

    static void Clear()
    {
        s_requests.clear();
    }

    Team_tTeam sides_[2]{};
    Player_tPlayer players_[2][10]{};
    BaseRunner_tBaseRunner runnerRecords_[2][10]{};
    Char_tCharacter characters_[2][10]{};
    Batter_tBatter batters_[2][10]{};
    Fielder_tFielder fielders_[2][10]{};
    int aiNextSlot_[2]{};
    int iFirstBank_ = 1500;

private:
    Stats_tTeamDBForm* savedTeamDB_ = nullptr;
    Team_tTeam* savedOffense_ = nullptr;
    Team_tTeam* savedDefense_ = nullptr;
};
