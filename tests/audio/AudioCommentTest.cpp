// The commentary's clip data, playback, queue, per-frame update and entry points, on a fixture
// commentary archive written by the sample disc's own writers over the audio kit's clip file,
// and the shuffle counter.

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "src/audio/Aud.h"
#include "src/audio/Audio.h"
#include "src/audio/AudioCaptionsLog.h"
#include "src/audio/AudioCommentGuru.h"
#include "src/audio/AudioCommentShuffle.h"
#include "src/audio/AudioEvent.h"
#include "src/audio/AudioEventSounds.h"
#include "src/core/file/RwFileSys.h"
#include "src/core/main/Main.h"
#include "src/game/Ball.h"
#include "src/game/BaseRunner.h"
#include "src/game/CollHitLocation.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsDB.h"
#include "tests/audio/AudioTestKit.h"
#include "tools/mkdisc/audio/MkCommentData.h"

#include "tests/audio/CommentTestKit.h"

namespace
{

// Adds nothing to CommentTest. It gives the tests below a suite name of their own while they work
// through the base's helpers: SetRoster and Start to build a game, HoldVoice and UntilFree to
// steer the voice, Frame to run updates.
class AudioCommentTest : public CommentTest
{
};

// ---- Clip data and name lists ----

TEST_F(AudioCommentTest, PlayerIdsFindTheirRecordsThroughTheTwoRanges)
{
    // {player id, record expected}
    const std::vector<std::pair<int, int>> cases = {
        {0, 0},       {5, 5},       {1839, 1839}, {1840, 0}, {3999, 0},
        {4000, 1840}, {4027, 1867}, {4028, 0},    {-3, 0},
    };
    // The cases sit on both sides of each range's edges. Ids 0 to 1839 are their own record
    // number, and ids 4000 to 4027 become id - 2160, so 4027 gives 1867. An id in the gap, past
    // the second range or below zero falls back to record 0.
    std::vector<int> ids;
    for (const auto& c : cases)
    {
        ids.push_back(c.first);
    }
    // Side 1 is the home team and side 0 the away team. The name list keeps roster order, which is
    // why case i can be read back from list entry i.
    SetRoster(1, ids);
    SetRoster(0, {4001});
    Start();
    // A null voice means the commentary data was refused, so the name lists would prove nothing.
    // The test stops here instead of reading them.
    ASSERT_NE(_CommentaryGuru.pVoice, nullptr);
    for (size_t i = 0; i < cases.size(); ++i)
    {
        EXPECT_EQ(AudioComment_GetHomeTeamNameList()[i].s16FullName, kFullName + cases[i].second)
            << "player id " << cases[i].first;
        EXPECT_EQ(AudioComment_GetHomeTeamNameList()[i].s16LastNameHI,
                  kLastNameHI + cases[i].second);
    }
    EXPECT_EQ(AudioComment_GetAwayTeamNameList()[0].s16LastName, kLastName + 1841);
}

TEST_F(AudioCommentTest, PackedCommentsAreFoundByMaskClearedOnceAndCopiedPerTeam)
{
    // Player 7 is on both rosters so that one record is copied twice and the copies can be
    // compared. Player 5 has no comments and takes no room, which is why player 7's comments begin
    // at entry 0 of the home list although he is the second player.
    SetRoster(1, {5, 7});
    SetRoster(0, {7});
    Start();
    AudioComment_tPlayerSpecificFixed& home = AudioComment_GetHomeTeamNameList()[1];
    ASSERT_EQ(home.ps16Comments, &_CommentaryGuru.s16HomeNameVariableList[0]);
    EXPECT_EQ(AudioComment_GetAwayTeamNameList()[0].ps16Comments,
              &_CommentaryGuru.s16AwayNameVariableList[0]);
    EXPECT_EQ(AudioComment_GetHomeTeamNameList()[0].ps16Comments, nullptr);
    // {kind, clip}: bits 15, 12 and 3 set.
    const std::vector<std::pair<enumPlayerSpecificComment, int>> kinds = {
        {epsReliefPitcher, 11}, {epsHomeRun, 12},     {epsEndOfGame, 13},
        {epsDouble, -1},        {epsBatterIntro, -1}, {epsFullName, kFullName + 7},
        {epsPANameHI, -1},
    };
    // A packed list holds one clip for each set mask bit, so the three clips 11, 12 and 13 answer
    // for three kinds that are not neighbours. A kind whose bit is clear gives -1. The full name
    // comes from the record's own field and needs no mask bit, while this record has no excited PA
    // name and gives -1.
    for (const auto& k : kinds)
    {
        EXPECT_EQ(home.getCommentIndex(k.first), k.second) << "kind " << int(k.first);
    }
    // Clearing overwrites the stored clip with -1 and leaves the mask bit set. If the bit went
    // too, the kinds packed behind it would move up one place and the end-of-game kind would find
    // the wrong clip. The result tells whether the mask has the kind, not whether a clip was still
    // there, so a second clear also answers 0.
    EXPECT_EQ(home.clearCommentIndex(epsHomeRun), 0);
    EXPECT_EQ(home.getCommentIndex(epsHomeRun), -1);
    EXPECT_EQ(home.getCommentIndex(epsReliefPitcher), 11);
    EXPECT_EQ(home.getCommentIndex(epsEndOfGame), 13);
    EXPECT_EQ(home.clearCommentIndex(epsHomeRun), 0) << "the mask still has the kind";
    EXPECT_EQ(home.clearCommentIndex(epsDouble), -1);
    EXPECT_EQ(AudioComment_GetAwayTeamNameList()[0].getCommentIndex(epsHomeRun), 12)
        << "each side has its own copy";

    // A record without comments answers -1 for every kind and its names.
    AudioComment_tPlayerSpecificFixed none = {1, 2, 3, 4, 5, 0xFFFF, nullptr};
    // The mask claims all the kinds while the pointer is null, so the pointer has to be tested
    // before a position is worked out from the mask. Kinds up to epsEndOfGame are packed comments.
    // The name kinds read the record's fields directly and still answer 2 and 4 here.
    for (int k = 0; k <= epsEndOfGame; ++k)
    {
        EXPECT_EQ(none.getCommentIndex(enumPlayerSpecificComment(k)), -1);
        EXPECT_EQ(none.clearCommentIndex(enumPlayerSpecificComment(k)), -1);
    }
    EXPECT_EQ(none.getCommentIndex(epsLastName), 2);
    EXPECT_EQ(none.getCommentIndex(epsPAName), 4);
}

TEST_F(AudioCommentTest, CopiesStopAtTheListsEndAndRostersAtTwentyFive)
{
    CommentArchive archive;
    // Records 100 to 125 each carry all 13 kinds, mask bits 15 down to 3, and each clip equals its
    // record number. A clip read back from the home list therefore shows which player it was
    // copied from.
    for (int r = 100; r < 126; ++r)
    {
        archive.names[size_t(r)].u16CommentMask = 0xFFF8;  // 13 kinds
        archive.names[size_t(r)].comments = std::vector<int16_t>(13, int16_t(r));
    }
    std::vector<int> ids;
    for (int r = 100; r < 126; ++r)
    {
        ids.push_back(r);
    }
    SetRoster(1, ids);  // 26 players
    // Loading prints its warnings and counts, so the capture has to begin before Start.
    testing::internal::CaptureStdout();
    Start(archive);
    const std::string sOut = testing::internal::GetCapturedStdout();
    const AudioComment_tPlayerSpecificFixed* aHome = AudioComment_GetHomeTeamNameList();
    // 23 x 13 = 299 entries fit in 300.
    for (int i = 0; i < 23; ++i)
    {
        ASSERT_EQ(aHome[i].ps16Comments, &_CommentaryGuru.s16HomeNameVariableList[13 * i]);
        EXPECT_EQ(aHome[i].getCommentIndex(epsEndOfGame), 100 + i);
    }
    // The 24th player would need entries 299 to 311 of a list that ends at 299. His comments are
    // left out whole and his pointer stays null, so no later lookup can run past the list. The
    // 25th player fares the same.
    EXPECT_EQ(aHome[23].ps16Comments, nullptr);
    EXPECT_EQ(aHome[24].ps16Comments, nullptr);
    EXPECT_EQ(aHome[24].s16FullName, kFullName + 124) << "names are still copied";
    // Two players overflow, yet the warning is printed once for the list. The 26th player has no
    // entry and is reported on a line of his own.
    EXPECT_EQ(_Lines(sOut, "overflow their list").size(), 1u) << sOut;
    EXPECT_EQ(_Lines(sOut, "26 players; the first 25").size(), 1u) << sOut;
    EXPECT_EQ(_Lines(sOut, "player records").size(), 1u) << "the counts, once";
}

TEST_F(AudioCommentTest, AShortNameListGivesLaterIdsRecordZero)
{
    CommentArchive archive;
    // With ten records, ids 5 and 9 are still inside the table. Id 10 is one past it and id 4000
    // maps to record 1840, far past it, so both take record 0. The short table is reported, but
    // the commentary still runs.
    archive.names.resize(10);
    SetRoster(1, {5, 9, 10, 4000});
    testing::internal::CaptureStdout();
    Start(archive);
    const std::string sOut = testing::internal::GetCapturedStdout();
    ASSERT_NE(_CommentaryGuru.pVoice, nullptr);
    const AudioComment_tPlayerSpecificFixed* aHome = AudioComment_GetHomeTeamNameList();
    EXPECT_EQ(aHome[0].s16FullName, kFullName + 5);
    EXPECT_EQ(aHome[1].s16FullName, kFullName + 9);
    EXPECT_EQ(aHome[2].s16FullName, kFullName);
    EXPECT_EQ(aHome[3].s16FullName, kFullName);
    EXPECT_EQ(_Lines(sOut, "has 10 player records").size(), 1u) << sOut;
}

TEST_F(AudioCommentTest, ABadMemberSilencesTheGameWithOneLine)
{
    // One way to damage the archive. fnSpoil either keeps the members from being registered or
    // installs an edit of a member's bytes, so each case breaks one field and leaves the rest well
    // formed.
    struct Case
    {
        const char* pszName;
        std::function<void(CommentArchive*)> fnSpoil;
    };
    const std::vector<Case> cases = {
        {"no members", [](CommentArchive* a) { a->bRegister = false; }},
        {"packed comments past the end",
         [](CommentArchive* a)
         {
             // The word at 8 is the offset of the name records, which take 16 bytes each: five
             // 16-bit names, the 16-bit mask and a 32-bit comment offset at 12. The edit hits
             // record 7, which has comments and is the record of the player on the roster.
             a->fnNames = [](std::vector<uint8_t>* p)
             { _SetWord(p, _Word(*p, 8) + 16 * 7 + 12, 0x7FFFFFF0); };
         }},
        {"name records outside the file", [](CommentArchive* a)
         { a->fnNames = [](std::vector<uint8_t>* p) { _SetWord(p, 8, 0x40000000); }; }},
        {"relocation steps outside the file", [](CommentArchive* a)
         { a->fnNames = [](std::vector<uint8_t>* p) { _SetWord(p, 4, 0x7FFFFFF0); }; }},
        {"no clips",
         [](CommentArchive* a) { a->fnClips = [](std::vector<uint8_t>* p) { p->resize(8); }; }},
        {"bank clips past the end",
         [](CommentArchive* a)
         {
             // The word at 12 leads to the bank table, 8 bytes a bank, with the clip offset in the
             // second word. The new offset for bank 2 lies inside the file but leaves four bytes,
             // too few for its three clips, so a check of the start alone would let it through.
             a->fnBanks = [](std::vector<uint8_t>* p)
             { _SetWord(p, _Word(*p, 12) + 8 * 2 + 4, uint32_t(p->size() - 4)); };
         }},
        {"a bank names a clip past the table",
         [](CommentArchive* a)
         {
             // Follows bank 3's clip offset to its first clip and changes the second half-word,
             // the clip number. The clip itself lies within the file, so it is the number that has
             // to be checked against the clip table.
             a->fnBanks = [](std::vector<uint8_t>* p)
             { _SetHalf(p, _Word(*p, _Word(*p, 12) + 8 * 3 + 4) + 2, 30000); };
         }},
        {"a negative clip count",
         [](CommentArchive* a) {
             // The first half-word of a bank is its clip count. 0xFFF0 is -16 as a signed 16-bit
             // number, which would pass a test that looked for counts that are too large and
             // nothing else.
             a->fnBanks = [](std::vector<uint8_t>* p)
             { _SetHalf(p, _Word(*p, 12) + 8 * 3, 0xFFF0); };
         }},
        {"banks outside the file", [](CommentArchive* a)
         { a->fnBanks = [](std::vector<uint8_t>* p) { _SetWord(p, 12, 0x7FFFFFF0); }; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CommentArchive archive;
        c.fnSpoil(&archive);
        SetRoster(1, {7});
        testing::internal::CaptureStdout();
        Start(archive);
        const std::string sOut = testing::internal::GetCapturedStdout();
        // A refused archive leaves the voice, the bank table and the clip table all null, so
        // nothing is half loaded. The entry points called next must cope with that: a play request
        // answers -1, the update returns and the volume reads 0.
        EXPECT_EQ(_CommentaryGuru.pVoice, nullptr);
        EXPECT_EQ(AudioComment_aBankInfo, nullptr);
        EXPECT_EQ(CommentCalls, nullptr);
        EXPECT_EQ(_Lines(sOut, "no commentary this game").size(), 1u) << sOut;
        EXPECT_EQ(_playBank(1, AudioComment_kHitComment, 0.0f), -1);
        AudioComment_Update();
        EXPECT_EQ(AudioComment_GetVolume(), 0.0f) << "no voice";
        // The loop plays several games inside one test, while the framework sets the fixture up
        // once per test. The game is ended and the fixture torn down and built again by hand so
        // that no case inherits data or files from the one before.
        Audio_GameToShell();
        Audio_Forget();
        AudioTest::TearDown();
        AudioTest::SetUp();
    }
}

TEST_F(AudioCommentTest, EveryGameStartsWithUnusedBanksAndNoStamps)
{
    Start();
    EXPECT_EQ(AudioComment_NumClipLocations(), kClipIndices);
    EXPECT_EQ(AudioComment_NumBanks(), kBanks);
    // A stamp of 0 means never used, so the clock is moved off zero first. Otherwise the stamps
    // left by this game could not be told from fresh ones.
    Mn_object.f32Seconds = 500.0f;
    EXPECT_EQ(_playColor(1, AudioComment_kHomeRunColor, 0.0f), 1);
    EXPECT_EQ(_ColorIndexValid(9, AudioComment_kHomeRunColor), 9);
    // -1 marks a bank that has not been used. Bank 1 has two clips: the first was heard, so the
    // position has moved on to 1.
    EXPECT_EQ(AudioComment_aBankInfo[1].iCurrentClip, 1);
    Audio_GameToShell();
    EXPECT_EQ(AudioComment_aBankInfo, nullptr);
    EXPECT_EQ(_CommentaryGuru.pVoice, nullptr);
    Audio_ShellToGame();
    ASSERT_NE(AudioComment_aBankInfo, nullptr);
    EXPECT_EQ(AudioComment_aBankInfo[1].iCurrentClip, -1);
    EXPECT_EQ(_BankClips(1)[0].u16TimeOfLastPlay, 0);
    EXPECT_EQ(CommentCalls[9].u16TimeOfLastUse, 0);
    // The new game starts bank 1 at its first clip again, the one stamped in the game before. The
    // test has not moved the clock since, so a stamp carried over would fall inside the home run
    // window and refuse the request.
    EXPECT_EQ(_playColor(1, AudioComment_kHomeRunColor, 0.0f), 1);
}

// ---- Playback and the queue ----

TEST_F(AudioCommentTest, BanksRotateFromTheirStartAndOnlyWhenHeard)
{
    Start();
    // Two clips start at the first, then cycle.
    std::vector<int> heard;
    // The voice has to be free before each request. A request made while it is busy is queued and
    // does not turn the bank, and the order would then not be seen.
    for (int i = 0; i < 3; ++i)
    {
        heard.push_back(_playBank(1, AudioComment_kHitComment, 0.0f));
        UntilFree();
    }
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 1}));
    // Three clips start at a random clip, then cycle in file order.
    const int iFirst = _playBank(2, AudioComment_kHitComment, 0.0f) - 3;
    // Bank 2 holds clips 3, 4 and 5, so taking 3 from the answer gives the position in the bank.
    // The start is random, which is why the test checks its range and then the order relative to
    // it: a start at position 2 is followed by clips 3, 4 and 5.
    ASSERT_GE(iFirst, 0);
    ASSERT_LE(iFirst, 2);
    for (int i = 1; i < 4; ++i)
    {
        UntilFree();
        EXPECT_EQ(_playBank(2, AudioComment_kHitComment, 0.0f), 3 + (iFirst + i) % 3);
    }
    // A queued request leaves its bank as it is.
    HoldVoice(true);
    // After three plays of the two-clip bank the position is 1. The queued request answers with
    // the clip at that position, number 2, but leaves the position alone because nothing has been
    // heard yet.
    const int iCurrent = AudioComment_aBankInfo[1].iCurrentClip;
    EXPECT_EQ(_playBank(1, AudioComment_kHitComment, 0.0f), 1 + iCurrent);
    EXPECT_EQ(AudioComment_aBankInfo[1].iCurrentClip, iCurrent);
    EXPECT_EQ(_CommentaryGuru.tQueue.iSize, 1);
    // No clips, no such bank, a current clip out of range.
    EXPECT_EQ(_playBank(4, AudioComment_kHitComment, 0.0f), -1);
    // kBanks is one past the last bank. A bank that does not exist and a bank without clips give
    // the same answer, and neither may use up a place in the queue.
    EXPECT_EQ(_playBank(kBanks, AudioComment_kHitComment, 0.0f), -1);
    EXPECT_EQ(_playBank(-1, AudioComment_kHitComment, 0.0f), -1);
    EXPECT_EQ(_colorBankValid(4, AudioComment_kHitComment), -1);
    EXPECT_EQ(_CommentaryGuru.tQueue.iSize, 1) << "nothing to queue";
    // Bank 3 has a single clip, so position 5 is outside it. The request treats that as an unused
    // bank and starts again at 0, which keeps the lookup inside the bank and still finds clip 6.
    // The voice is busy here, so the repair happens when the request is made, not when it is
    // heard.
    AudioComment_aBankInfo[3].iCurrentClip = 5;
    EXPECT_EQ(_playBank(3, AudioComment_kHitComment, 0.0f), 6);
    EXPECT_EQ(AudioComment_aBankInfo[3].iCurrentClip, 0) << "taken as not used";
}

TEST_F(AudioCommentTest, AQueuedRequestPlaysOnTheFirstFreeFrameAndRotatesThen)
{
    // The tests that read spoken lines with _Said pass true as Start's second argument.
    Start(CommentArchive{}, true);
    testing::internal::CaptureStdout();
    _playBank(3, AudioComment_kHitComment, 0.0f);
    _playBank(2, AudioComment_kCountComment, 0.0f);
    // Bank 2 is waiting behind bank 3 and has not been heard, yet its random start is already
    // chosen. The value is kept so that the single step made on hearing it can be checked at the
    // end.
    const int iWaiting = AudioComment_aBankInfo[2].iCurrentClip;
    _playIndex(7, AudioComment_kHitComment, 0.0f);
    const int iQueued = _CommentaryGuru.tQueue.iSize;
    int iFreeFrames = 0;
    // The limit of 600 frames turns a queue that never empties into a failed check instead of an
    // endless loop. The voice is part of the condition because the last request leaves the queue
    // before it has finished sounding.
    for (int i = 0; i < 600 && (_CommentaryGuru.tQueue.iSize > 0 ||
                                _CommentaryGuru.pVoice->eStatus != VOICE_STATUS_FREE);
         ++i)
    {
        Frame();
        // Counts frames that end with a free voice while something still waits. One such frame
        // would be an audible gap between two comments.
        if (_CommentaryGuru.pVoice->eStatus == VOICE_STATUS_FREE && _CommentaryGuru.tQueue.iSize)
        {
            ++iFreeFrames;
        }
    }
    // The capture ends before the first ASSERT, because a failed ASSERT leaves the test at once
    // and would leave the output captured.
    const std::string sOut = testing::internal::GetCapturedStdout();
    const std::vector<std::string> said = _Said(sOut);
    ASSERT_GE(iWaiting, 0) << "its start is chosen when asked for";
    EXPECT_EQ(iQueued, 2);
    EXPECT_EQ(iFreeFrames, 0) << "each waiting request starts on the frame the voice frees";
    EXPECT_EQ(said, (std::vector<std::string>{"commentary bank 3", "commentary bank 2",
                                              "commentary clip 7"}))
        << sOut;
    // The type follows the request being played, not the last one made or the first. Bank 2 went
    // through as a count comment, and clip 7 after it set the type back to a hit comment.
    EXPECT_EQ(_CommentaryGuru.eCurrentType, AudioComment_kHitComment);
    EXPECT_EQ(AudioComment_aBankInfo[2].iCurrentClip, (iWaiting + 1) % 3)
        << "advanced only when heard";
}

TEST_F(AudioCommentTest, StitchedRequestsSoundTheNameFirst)
{
    Start(CommentArchive{}, true);
    testing::internal::CaptureStdout();
    // The name is the second argument but sounds first, and the bank follows it. The answer is
    // still the bank's clip, 6, not the name's.
    EXPECT_EQ(_playBankIndexStiched(3, 15042, AudioComment_kBatterOnBase, 0.0f), 6);
    UntilFree();
    _playIndexIndexStiched(9, 15010, AudioComment_kHitComment, 0.0f);
    UntilFree();
    // Busy: both wait in the queue as pairs.
    HoldVoice(true);
    EXPECT_EQ(_playBankIndexStiched(3, 15044, AudioComment_kBatterOnBase, 0.0f), 6);
    _playIndexIndexStiched(10, 15012, AudioComment_kHitComment, 0.0f);
    ASSERT_EQ(_CommentaryGuru.tQueue.iSize, 2);
    // Entry 1 is the pair of two clip numbers. bOldType and bOldType2 are 1 where the number
    // beside them is a clip; a bank request carries 0 there. Both halves share one queue entry, so
    // nothing can be played between the name and its comment.
    const _FileInfoType& pair = _CommentaryGuru.tQueue.atFile[1];
    EXPECT_EQ(pair.iIndex, 10);
    EXPECT_EQ(pair.bOldType, 1);
    EXPECT_EQ(pair.iIndex2, 15012);
    EXPECT_EQ(pair.bOldType2, 1);
    HoldVoice(false);
    for (int i = 0; i < 600 && (_CommentaryGuru.tQueue.iSize > 0 ||
                                _CommentaryGuru.pVoice->eStatus != VOICE_STATUS_FREE);
         ++i)
    {
        Frame();
    }
    EXPECT_EQ(_Said(testing::internal::GetCapturedStdout()),
              (std::vector<std::string>{"commentary clip 15042", "commentary bank 3",
                                        "commentary clip 15010", "commentary clip 9",
                                        "commentary clip 15044", "commentary bank 3",
                                        "commentary clip 15012", "commentary clip 10"}));
}

TEST_F(AudioCommentTest, TheQueueHoldsTenAndServesReadyEntriesOneAFrame)
{
    Start();
    HoldVoice(true);
    // A queued request keeps the clock time at which it may play, here 100 + 2 = 102, instead of a
    // countdown. Moving the clock is enough to make it ready.
    Mn_object.f32Seconds = 100.0f;
    _playBank(1, AudioComment_kHitComment, 2.0f);  // ready at 102
    // Clips 20 to 28 fill positions 1 to 9 behind the bank request. That makes ten entries, so the
    // next request finds the queue full.
    for (int i = 0; i < 9; ++i)
    {
        _playIndex(20 + i, AudioComment_kHitComment, 0.0f);
    }
    _playIndex(99, AudioComment_kHitComment, 0.0f);  // the eleventh: lost
    ASSERT_EQ(_CommentaryGuru.tQueue.iSize, 10);
    EXPECT_EQ(_CommentaryGuru.tQueue.atFile[0].fTimeToPlay, 102.0f);
    // The head is not due until 102, while position 1 has been due since it was queued. The search
    // takes the first ready entry, so a delayed comment does not hold up those behind it.
    EXPECT_EQ(_GetNextReadyClipPositionFromQueue(), 1) << "a later ready entry goes first";
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_NE(_CommentaryGuru.tQueue.atFile[i].iIndex, 99);
    }
    // Nothing leaves while the voice is busy; then one entry a frame.
    _UpdateQueue();
    EXPECT_EQ(_CommentaryGuru.tQueue.iSize, 10);
    HoldVoice(false);
    // Clip 20 leaves from position 1, not from the head. It occupies the voice, so the update
    // after this one finds nothing it may start and the size stays at 9.
    _UpdateQueue();
    EXPECT_EQ(_CommentaryGuru.tQueue.iSize, 9);
    EXPECT_EQ(_CommentaryGuru.pVoice->eStatus, VOICE_STATUS_PLAYING);
    _UpdateQueue();
    EXPECT_EQ(_CommentaryGuru.tQueue.iSize, 9) << "the voice took the first";
    // Taking the head ignores the time: the bank 1 request comes out although it is not due. It is
    // a bank request without a second part, hence type 0 and -1. The entries behind close up, and
    // as clip 20 has already gone, clip 21 is now first.
    const _FileInfoType head = _RemoveFromQueueHead();
    EXPECT_EQ(head.iIndex, 1);
    EXPECT_EQ(head.bOldType, 0);
    EXPECT_EQ(head.iIndex2, -1);
    EXPECT_EQ(_CommentaryGuru.tQueue.atFile[0].iIndex, 21);
    // Eight entries are left, at positions 0 to 7. Position 8 still exists in the array and may
    // hold old data, so the check has to go by the size. It returns an empty entry and removes
    // nothing.
    EXPECT_EQ(_RemoveFromQueuePosition(8).iIndex, -1) << "past the entries in use";
    EXPECT_EQ(_CommentaryGuru.tQueue.iSize, 8);
    // A delay that is no number is ready at once rather than never.
    _CommentaryGuru.tQueue.iSize = 0;
    _playIndex(5, AudioComment_kHitComment, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(_GetNextReadyClipPositionFromQueue(), 0);
}

TEST_F(AudioCommentTest, QueuedBatterIntroductionsAreSkippedAndStaleRunnerCommentsDropped)
{
    Start();
    struct Case
    {
        AudioComment_enumCommentType eType;
        float fWait;  // seconds between the request and the free voice
        bool bPlays;
        int bSkipped;
    };
    // The runner comment shows the limit from both sides: 1.5 seconds after it became due it still
    // plays, and at 1.55 it is dropped because the play has moved on. A count comment has no such
    // limit and plays after 30 seconds. The batter introduction is dropped without any wait and
    // leaves a flag behind.
    for (const Case& c : {Case{AudioComment_kBatterIntroComment, 0.0f, false, 1},
                          Case{AudioComment_kBaseRunnerOnBase, 1.5f, true, 0},
                          Case{AudioComment_kBaseRunnerOnBase, 1.55f, false, 0},
                          Case{AudioComment_kCountComment, 30.0f, true, 0}})
    {
        SCOPED_TRACE(int(c.eType));
        // Lets the clip of the case before finish. A voice still playing it would keep the queue
        // from moving and would also be mistaken for this case's comment.
        UntilFree();
        _CommentaryGuru.bBatterIntroSkipped = 0;
        Mn_object.f32Seconds = 200.0f;
        HoldVoice(true);
        _playIndex(7, c.eType, 0.0f);
        Mn_object.f32Seconds += c.fWait;
        HoldVoice(false);
        _UpdateQueue();
        // The request leaves the queue whether it is heard or dropped. One left behind would be
        // looked at again in later frames.
        EXPECT_EQ(_CommentaryGuru.tQueue.iSize, 0);
        EXPECT_EQ(_CommentaryGuru.pVoice->eStatus == VOICE_STATUS_PLAYING, c.bPlays);
        EXPECT_EQ(_CommentaryGuru.bBatterIntroSkipped, c.bSkipped);
    }
}

TEST_F(AudioCommentTest, ColourWindowsByType)
{
    Start();
    struct Case
    {
        AudioComment_enumCommentType eType;
        float fStamped, fNow;
        int bPasses;
    };
    // Each window is tried on both sides of its edge. Most types are refused up to and including
    // the limit, so home run colour is refused at 600 seconds and passes at 601, but strikes pass
    // at exactly 300. For the wrap, 70000 is stamped as 4464 and 70100 as 4564, a gap of 100. From
    // 65000 to 66000 the stamp falls to 464, and 464 - 65000 taken modulo 65536 is still 1000.
    const std::vector<Case> cases = {
        {AudioComment_kHomeRunColor, 1000, 1600, 0},
        {AudioComment_kHomeRunColor, 1000, 1601, 1},
        {AudioComment_kStrikeComment, 1000, 1299, 0},
        {AudioComment_kStrikeComment, 1000, 1300, 1},
        {AudioComment_kBatterOnBase, 1000, 1300, 0},
        {AudioComment_kBatterOnBase, 1000, 1301, 1},
        {AudioComment_kSubsitution, 1000, 1300, 0},
        {AudioComment_kSubsitution, 1000, 1301, 1},
        {AudioComment_kPlayResultColor, 1000, 1420, 0},
        {AudioComment_kPlayResultColor, 1000, 1421, 1},
        {AudioComment_kBatterIntroComment, 1000, 1000.9f, 0},
        {AudioComment_kBatterIntroComment, 1000, 1001, 1},
        {AudioComment_kBallComment, 1000, 1000, 1},
        // Past 18 hours of clock the window still holds (stamps wrap at 65,536 s).
        {AudioComment_kHomeRunColor, 70000, 70100, 0},
        {AudioComment_kHomeRunColor, 65000, 66000, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << int(c.eType) << " at " << c.fNow);
        Mn_object.f32Seconds = c.fStamped;
        // The stamp is taken through the clock and not written by hand, so that times above 65535
        // are cut to 16 bits in the same way as in play.
        const uint16_t u16Stamp = _ClockStamp();
        Mn_object.f32Seconds = c.fNow;
        EXPECT_EQ(_validateColorTime(u16Stamp, c.eType), c.bPasses);
        // 0 is kept for "never stamped" and passes for each type, whatever the clock says.
        EXPECT_EQ(_validateColorTime(0, c.eType), 1) << "never stamped";
        // The same through a clip index stamped then.
        CommentCalls[30].u16TimeOfLastUse = u16Stamp;
        EXPECT_EQ(_ColorIndexValid(30, c.eType), c.bPasses ? 30 : -1);
    }
    // kClipIndices is one past the last clip. The ball comment has no window to refuse it, so the
    // -1 comes from the range check.
    EXPECT_EQ(_ColorIndexValid(kClipIndices, AudioComment_kBallComment), -1);
}

TEST_F(AudioCommentTest, AColourClipIsStampedWhenQueuedSoItsTwinIsRefused)
{
    Start();
    Mn_object.f32Seconds = 2000.0f;
    HoldVoice(true);
    // Asking whether a colour is allowed does not stamp it, or the play request on the next line
    // would be refused by its own check. Bank 3 has a single clip, so a second request is bound to
    // meet the same stamp.
    EXPECT_EQ(_colorBankValid(3, AudioComment_kHomeRunColor), 3);
    EXPECT_EQ(_playColor(3, AudioComment_kHomeRunColor, 0.0f), 1);
    EXPECT_EQ(_CommentaryGuru.tQueue.iSize, 1);
    // The first request is still waiting and unheard, but its clip is already stamped. Without
    // that, two requests made during one busy spell would both pass and the same line would be
    // heard twice.
    EXPECT_EQ(_colorBankValid(3, AudioComment_kHomeRunColor), -1);
    EXPECT_EQ(_playColor(3, AudioComment_kHomeRunColor, 0.0f), 0);
    EXPECT_EQ(_CommentaryGuru.tQueue.iSize, 1);
    EXPECT_EQ(_colorBankValid(-1, AudioComment_kBallComment), -1);
    // The queued colour shot: nothing while empty, else the colour of its bank.
    _CommentaryGuru.tQueue.iSize = 0;
    HoldVoice(false);
    AudioComment_PlayQueuedColor();
    EXPECT_EQ(_CommentaryGuru.pVoice->eStatus, VOICE_STATUS_FREE) << "the slot starts empty";
    // The slot holds a bank number and a type, and the type is passed on to the voice when the
    // colour plays.
    _CommentaryGuru.tQuedShot.iIndex = 1;
    _CommentaryGuru.tQuedShot.eType = AudioComment_kPlayResultColor;
    AudioComment_PlayQueuedColor();
    EXPECT_EQ(_CommentaryGuru.pVoice->eStatus, VOICE_STATUS_PLAYING);
    EXPECT_EQ(_CommentaryGuru.eCurrentType, AudioComment_kPlayResultColor);
}

TEST_F(AudioCommentTest, PlayersAreNamedLastNameThenFullNameOrByNumber)
{
    // Slots 2 to 6 are set aside for the number cases below, and the away player is there to show
    // that the list follows the player's team.
    SetRoster(1, {5, 7, 20, 8, 9, 10, 11});
    SetRoster(0, {12});
    Start();
    Player_tPlayer* p5 = Home(0);
    // The last player named is remembered. The first mention uses the last name and further
    // mentions in a row use the full name, until another player is named.
    EXPECT_EQ(_getPlayerName(p5), kLastName + 5);
    EXPECT_EQ(_getPlayerName(p5), kFullName + 5);
    EXPECT_EQ(_getPlayerName(p5), kFullName + 5);
    EXPECT_EQ(_getPlayerName(Home(1)), kLastName + 7);
    // The excited name neither reads nor changes the remembered player. Player 5 is asked for
    // between two mentions of player 7, and the second of these still counts as a repeat.
    EXPECT_EQ(_getPlayerNameHI(p5), kLastNameHI + 5);
    EXPECT_EQ(_getPlayerName(Home(1)), kFullName + 7) << "the excited name is not remembered";
    EXPECT_EQ(_getPlayerName(&players_[0][0]), kLastName + 12) << "the away list";
    // A role is turned into the player who holds it now. The away player was named in between, so
    // player 5 is back to his last name. A role out of range and a null player both give -1.
    Player_applayer[PLAYER_ROLE_BATTER] = p5;
    EXPECT_EQ(_getPlayerName(PLAYER_ROLE_BATTER), kLastName + 5);
    EXPECT_EQ(_getPlayerName(PLAYER_ROLES), -1);
    EXPECT_EQ(_getPlayerName(static_cast<Player_tPlayer*>(nullptr)), -1);

    // Numbers: 14996 + 2 x the leading digits of the uniform number.
    struct Case
    {
        const char* pszWhy;
        int iSlot;
        std::function<void(Player_tPlayer*, Stats_tDBForm*)> fnSet;
        int iClip;
    };
    // 15042 is 14996 + 2 x 23, the clip for number 23, and 15010 is 14996 + 2 x 7. With no leading
    // digit the number counts as 0 and gives 14996. The first four cases reach the number for
    // different reasons, each on a slot of its own.
    const std::vector<Case> cases = {
        {"on the number list", 2, [](Player_tPlayer*, Stats_tDBForm*) {}, 15042},
        {"a created player", 3,
         [](Player_tPlayer*, Stats_tDBForm* s) { s->cIS_BUILD_A_PLAYER_SLOT = 'Y'; }, 15042},
        {"a generated player", 4,
         [](Player_tPlayer*, Stats_tDBForm* s) { s->s8GEN_IS_GENERATED_PLAYER = 1; }, 15042},
        {"no name clip", 5, [](Player_tPlayer* p, Stats_tDBForm*) { p->iRosterID = 30; }, 15042},
        {"one digit", 6,
         [](Player_tPlayer* p, Stats_tDBForm* s)
         {
             // The roster id of -1 leaves this player without a name clip. The last case uses the
             // same slot and relies on that id still being set, so these two have to stay in this
             // order.
             p->iRosterID = -1;
             s->aGEN_NUMBER[0] = '7';
             s->aGEN_NUMBER[1] = ' ';
         },
         15010},
        {"no digits", 6, [](Player_tPlayer*, Stats_tDBForm* s) { s->aGEN_NUMBER[0] = ' '; }, 14996},
    };
    for (const Case& c : cases)
    {
        c.fnSet(Home(c.iSlot), &stats_[1][c.iSlot]);
        EXPECT_EQ(_getPlayerName(Home(c.iSlot)), c.iClip) << c.pszWhy;
        EXPECT_EQ(_getPlayerNameHI(Home(c.iSlot)), c.iClip) << c.pszWhy;
    }
    EXPECT_EQ(AudioComment_DecideUsePlayerNumber(p5), 0);
    EXPECT_EQ(AudioComment_DecideUsePlayerNumber(Home(2)), 1);
}

// ---- State, update and entry points ----

TEST_F(AudioCommentTest, TheGameStartMakesTheVoiceAndTheEndReleasesIt)
{
    // Both flags are set before the start so that finding them 0 afterwards proves that Start
    // cleared them, not that they were never set.
    _CommentaryGuru.bHomeTeamPitcherSub = _CommentaryGuru.bAwayTeamPitcherSub = 1;
    Start();
    Aud_structVoice* pVoice = _CommentaryGuru.pVoice;
    ASSERT_NE(pVoice, nullptr);
    EXPECT_STREQ(pVoice->pszName, "commentary");
    EXPECT_STREQ(pVoice->pVagVoice->m_psFileName, AUDIOCOMMENT_CLIP_FILE);
    EXPECT_EQ(_CommentaryGuru.bHomeTeamPitcherSub, 0);
    EXPECT_EQ(_CommentaryGuru.bAwayTeamPitcherSub, 0);
    AudioComment_SetVolume(0.5f);
    EXPECT_EQ(AudioComment_GetVolume(), 0.5f);
    Frame();
    // A volume set directly lasts until the next update, which works it out again from the option.
    EXPECT_EQ(AudioComment_GetVolume(), 1.0f) << "the update follows the announcer option";
    _playBank(1, AudioComment_kHitComment, 0.0f);
    _playBank(2, AudioComment_kHitComment, 0.0f);
    EXPECT_EQ(_CommentaryGuru.tQueue.iSize, 1);
    Audio_GameToShell();
    EXPECT_EQ(_CommentaryGuru.pVoice, nullptr);
    EXPECT_EQ(_CommentaryGuru.tQueue.iSize, 0);
    EXPECT_EQ(AudioComment_GetVolume(), 0.0f);
    // With the voice released, both calls have to return without touching it. There is no value to
    // check: a use of the null voice would bring the test down.
    AudioComment_SetVolume(0.3f);
    AudioComment_Update();
}

TEST_F(AudioCommentTest, SilenceTimeGrowsWhileTheVoiceIsQuiet)
{
    Start();
    _CommentaryGuru.fCurrentSilenceTime = 0.0f;  // kept from game to game
    // Thirty frames of a sixtieth of a second are 0.5 seconds. The tolerance of 0.02 leaves room
    // for one frame more or less.
    Frame(30);
    EXPECT_NEAR(_CommentaryGuru.fCurrentSilenceTime, 0.5f, 0.02f);
    _playBank(1, AudioComment_kHitComment, 0.0f);
    Frame();
    EXPECT_EQ(_CommentaryGuru.fCurrentSilenceTime, 0.0f);
}

TEST_F(AudioCommentTest, RunnersAreAnnouncedOnceWellAlongTheirWay)
{
    SetRoster(1, {1, 2, 3, 4});
    Start();
    StartRouter();
    Game_game.iState = GAME_STATE_HITONGROUND;
    struct Case
    {
        const char* pszWhat;
        Player_enumRole eRole;
        Base_enumBase ePrevious, eTarget;
        float fLocation;
        int iPublished;  // the base announced, 0 none
    };
    // A location is the number of the base left plus the part of the way covered, so 1.5 is
    // half-way from first to second. The share needed shrinks towards home: a half for second, a
    // third for third and a quarter for home, which is published as base 4. Neither a location
    // that is no number nor a huge one may count as having come far enough.
    const std::vector<Case> cases = {
        {"first to second, not half-way", PLAYER_ROLE_RUNNERONFIRST, BASE_FIRST, BASE_SECOND, 1.49f,
         0},
        {"first to second, half-way", PLAYER_ROLE_RUNNERONFIRST, BASE_FIRST, BASE_SECOND, 1.5f, 2},
        {"second to third, short of a third", PLAYER_ROLE_RUNNERONSECOND, BASE_SECOND, BASE_THIRD,
         2.32f, 0},
        {"second to third", PLAYER_ROLE_RUNNERONSECOND, BASE_SECOND, BASE_THIRD, 2.34f, 3},
        {"third to home, short of a quarter", PLAYER_ROLE_RUNNERONTHIRD, BASE_THIRD, BASE_HOME,
         3.24f, 0},
        {"third to home", PLAYER_ROLE_RUNNERONTHIRD, BASE_THIRD, BASE_HOME, 3.25f, 4},
        {"batter to first is never announced", PLAYER_ROLE_BATTER, BASE_NULL, BASE_FIRST, 0.9f, 0},
        {"batter rounding first", PLAYER_ROLE_BATTER, BASE_FIRST, BASE_SECOND, 1.6f, 2},
        {"a location that is no number", PLAYER_ROLE_RUNNERONFIRST, BASE_FIRST, BASE_SECOND,
         std::numeric_limits<float>::quiet_NaN(), 0},
        {"a huge location", PLAYER_ROLE_RUNNERONFIRST, BASE_FIRST, BASE_SECOND, 1e30f, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        // The record of bases already announced outlives a case, so it is cleared, and the roles
        // are emptied to leave one runner on the field. Otherwise a runner from an earlier case
        // could publish here.
        _CommentaryGuru.BaseRunnerGuru = AudioComment_BaseRunnerGuruType{};
        std::fill(std::begin(Player_applayer), std::end(Player_applayer), nullptr);
        Player_tPlayer* p = Home(int(c.eRole) - PLAYER_ROLE_BATTER);
        p->iPosition = 7;
        BaseRunner_tBaseRunner& r = *p->pbaserunner;
        r = BaseRunner_tBaseRunner{};
        r.ePreviousBase = c.ePrevious;
        r.eRunTargetBase = c.eTarget;
        r.fBasePathLocation = c.fLocation;
        Player_applayer[c.eRole] = p;
        _runTo.clear();
        // Three frames with the runner past the mark show that the announcement is remembered:
        // without that there would be three events.
        Frame(3);
        if (c.iPublished == 0)
        {
            EXPECT_TRUE(_runTo.empty());
            continue;
        }
        ASSERT_EQ(_runTo.size(), 1u) << "once";
        EXPECT_EQ(_runTo[0].anParameter[0], 7);
        EXPECT_EQ(_runTo[0].anParameter[1], c.iPublished);
        // Out, or already announced for that base, he is not announced again.
        _runTo.clear();
        r.boolOut = 1;
        // The announced bases are forgotten again so that being out is the one thing left that can
        // silence him.
        _CommentaryGuru.BaseRunnerGuru = AudioComment_BaseRunnerGuruType{};
        Frame();
        EXPECT_TRUE(_runTo.empty()) << "out";
    }
    // Outside the plays of a batted ball nobody is announced.
    _CommentaryGuru.BaseRunnerGuru = AudioComment_BaseRunnerGuruType{};
    // Builds a runner who is due to be announced, so the game state alone decides. The same runner
    // is silent in the pitch state and published once the state is a throw.
    Home(1)->pbaserunner->boolOut = 0;
    Player_applayer[PLAYER_ROLE_RUNNERONFIRST] = Home(1);
    Home(1)->pbaserunner->fBasePathLocation = 1.7f;
    Home(1)->pbaserunner->ePreviousBase = BASE_FIRST;
    Home(1)->pbaserunner->eRunTargetBase = BASE_SECOND;
    Game_game.iState = GAME_STATE_PITCH;
    _runTo.clear();
    Frame();
    EXPECT_TRUE(_runTo.empty());
    Game_game.iState = GAME_STATE_THROWN;
    Frame();
    EXPECT_EQ(_runTo.size(), 1u);
    // This runner came from first, so his record survives the call and the next frame stays
    // silent. Had it been cleared as well, he would be announced a second time.
    _ClearBaseRunning();
    Frame();
    EXPECT_EQ(_runTo.size(), 1u) << "only the batter-runner's record is cleared";
}

// A ground point of the standard park at this distance from home in that field location.
bool _PointIn(int iLocation, float fDistance, Vector3_tVector* pPoint)
{
    // Sweeps the quarter circle between the two foul lines in steps of a tenth of a degree and
    // takes the first angle that falls in the location. It returns false when the location does
    // not occur at that distance, and the caller asserts on this.
    for (int i = 0; i <= 900; ++i)
    {
        const float fAngle = float(M_PI) / 2.0f * float(i) / 900.0f;
        const Vector3_tVector v = {fDistance * std::cos(fAngle), fDistance * std::sin(fAngle), 0};
        if (Coll_TranslateHitLocation(&v) == iLocation)
        {
            *pPoint = v;
            return true;
        }
    }
    return false;
}

TEST_F(AudioCommentTest, GroundersThroughTheInfieldAreCalledOnce)
{
    // The park's distances are set up first, before _PointIn asks for field locations.
    Coll_InitStadiumfDistances(0);
    Start(CommentArchive{}, true);
    StartRouter();
    Game_game.iState = GAME_STATE_HITONGROUND;
    struct Case
    {
        int iLocation;
        float fDistance;
        int iHitType, iLandLocation, bRolled;
        const char* pszSaid;  // null: nothing
    };
    // How far the ball must have gone depends on the location: 165 is enough at 5D but not at 6MD,
    // where 171 is. The location also picks the bank. The last three cases each change one thing
    // from the first, a fly ball, a landing place of 30 and a ball that rolled into the outfield,
    // and each change alone keeps it silent.
    const std::vector<Case> cases = {
        {GEvt_FP_6MD, 171.0f, GEvt_kHTGrounder, 5, 0, "commentary bank 2331"},
        {GEvt_FP_6MD, 165.0f, GEvt_kHTGrounder, 5, 0, nullptr},
        {GEvt_FP_5D, 165.0f, GEvt_kHTLiner, 5, 0, "commentary bank 2330"},
        {GEvt_FP_3D, 161.0f, GEvt_kHTGrounder, 5, 0, "commentary bank 2332"},
        {GEvt_FP_34D, 171.0f, GEvt_kHTGrounder, 5, 0, "commentary bank 2332"},
        {GEvt_FP_5D, 159.0f, GEvt_kHTGrounder, 5, 0, nullptr},
        {GEvt_FP_6MD, 171.0f, GEvt_kHTFlyball, 5, 0, nullptr},
        {GEvt_FP_6MD, 171.0f, GEvt_kHTGrounder, 30, 0, nullptr},
        {GEvt_FP_6MD, 171.0f, GEvt_kHTGrounder, 5, 1, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.iLocation << " at " << c.fDistance);
        Vector3_tVector v{};
        ASSERT_TRUE(_PointIn(c.iLocation, c.fDistance, &v));
        // The position and the distance from home are separate fields of the ball, so both are set
        // and have to agree.
        Ball_ballGame.vectorPosition = v;
        Ball_ballGame.fXYDistanceFromHome = c.fDistance;
        _CommentaryGuru.HitGuru = AudioComment_HitGuruType{};
        _CommentaryGuru.HitGuru.iLastHitType = c.iHitType;
        _CommentaryGuru.HitGuru.bRolledIntoOutField = c.bRolled;
        Aud_tCommentary.iLastLandLocation = c.iLandLocation;
        testing::internal::CaptureStdout();
        // The frames after the voice is free again matter: the ball still lies past the infield,
        // and without the base hit flag the call would be made a second time.
        Frame(2);
        UntilFree();
        Frame(2);
        const std::vector<std::string> said = _Said(testing::internal::GetCapturedStdout());
        if (c.pszSaid == nullptr)
        {
            EXPECT_TRUE(said.empty());
            continue;
        }
        EXPECT_EQ(said, std::vector<std::string>{c.pszSaid});
        EXPECT_EQ(_CommentaryGuru.HitGuru.bBaseHit, 1);
        EXPECT_EQ(_CommentaryGuru.eCurrentType, AudioComment_kBaseHit);
    }
}

TEST_F(AudioCommentTest, ASubstitutionWhilePausedIsColouredOnTheFirstFreeFrame)
{
    constexpr int kPause = 10;
    constexpr int kResume = 11;
    Start();
    Game_game.bPaused = 1;
    Frame();
    EXPECT_EQ(Sent(kPause).size(), 1u) << "the pause is passed on once";
    EXPECT_EQ(_AudioSysGuru.bPaused, 1);
    // The substitution is only noted here, with the player and the side. The colour is left to the
    // update, which does not make it while the game is paused.
    AudioComment_Substitute(4, 1);
    EXPECT_EQ(_CommentaryGuru.SubGuru.iPlayer, 4);
    EXPECT_EQ(_CommentaryGuru.SubGuru.bHome, 1);
    Frame(5);
    EXPECT_EQ(_CommentaryGuru.SubGuru.bSub, 1) << "waits while paused";
    EXPECT_EQ(Sent(kPause).size(), 1u);
    ClearSent();
    Game_game.bPaused = 0;
    // The update is called directly and Tick follows later, so the checks in between see the state
    // right after this single update.
    Audio_Update(1.0f / 60.0f);
    EXPECT_EQ(_CommentaryGuru.SubGuru.bSub, 0) << "coloured on the first unpaused frame";
    EXPECT_EQ(_AudioSysGuru.bPaused, 0);
    EXPECT_EQ(Sent(kResume).size(), 2u) << "after the colour, and for the end of the pause";
    Tick();
    // A substitution while playing is coloured in the frame it is made.
    AudioComment_Substitute(2, 0);
    Frame();
    EXPECT_EQ(_CommentaryGuru.SubGuru.bSub, 0);
    Aud_CommentaryRecordEjection();
    EXPECT_EQ(_CommentaryGuru.SubGuru.bEjection, 1);
}

TEST_F(AudioCommentTest, ACutSceneCutShortStopsItsOwnCommentsAndEmptiesTheQueue)
{
    Start();
    // The type of the comment now sounding decides whether it is stopped. The queue is emptied in
    // either case.
    struct Case
    {
        AudioComment_enumCommentType eType;
        bool bStops;
    };
    for (const Case& c :
         {Case{AudioComment_kHomeRun, true}, Case{AudioComment_kCountComment, false},
          Case{AudioComment_kSubsitution, true}, Case{AudioComment_kBallComment, false},
          Case{AudioComment_kStartOfGameComment, true}})
    {
        SCOPED_TRACE(int(c.eType));
        UntilFree();
        // Clip 7 takes the voice and the other two wait, one ready and one due in three seconds.
        // That way the test covers entries of both kinds when the queue is emptied.
        _playIndex(7, c.eType, 0.0f);
        _playIndex(6, AudioComment_kHitComment, 0.0f);
        _playBank(1, AudioComment_kHitComment, 3.0f);
        ASSERT_EQ(_CommentaryGuru.tQueue.iSize, 2);
        Frame();
        AudioComment_CutsceneEnd(0);
        EXPECT_EQ(_CommentaryGuru.tQueue.iSize, 0);
        EXPECT_EQ(_CommentaryGuru.pVoice->eStatus == VOICE_STATUS_FREE, c.bStops);
    }
    // With nothing playing or waiting the call must change nothing, and the voice stays free.
    UntilFree();
    AudioComment_CutsceneEnd(0);
    EXPECT_EQ(_CommentaryGuru.pVoice->eStatus, VOICE_STATUS_FREE);
}

TEST_F(AudioCommentTest, AnInjuryIsRecordedAndCalledByTheInjuredPlayersRole)
{
    SetRoster(1, {1, 2, 3});
    Start(CommentArchive{}, true);
    struct Case
    {
        Player_enumRole eRole;
        const char* pszSaid;
    };
    for (const Case& c : {Case{PLAYER_ROLE_PITCHER, "commentary bank 10338"},
                          Case{PLAYER_ROLE_BATTER, "commentary bank 10339"},
                          Case{PLAYER_ROLE_SHORTSTOP, "commentary bank 10337"}})
    {
        Player_tPlayer* p = Home(0);
        p->iRole = c.eRole;
        Hud_InjuryInit();
        // The call that records an injury takes no arguments: it finds the injured player through
        // the popup, so the popup has to be shown first. His role then picks the bank, one for the
        // pitcher, one for the batter, and here a third for the shortstop.
        Hud_Show_InjuryPopup("Injury", "He is hurt", p, GEvt_HomeTeam);
        _CommentaryGuru.SubGuru = AudioComment_SubGuruType{};
        testing::internal::CaptureStdout();
        Aud_CommentaryRecordInjury();
        UntilFree();
        const std::vector<std::string> said = _Said(testing::internal::GetCapturedStdout());
        EXPECT_EQ(said, std::vector<std::string>{c.pszSaid});
        EXPECT_EQ(_CommentaryGuru.SubGuru.bInjury, 1);
        EXPECT_EQ(_CommentaryGuru.SubGuru.pInjuredPlayer, p);
        EXPECT_EQ(_CommentaryGuru.eCurrentType, AudioComment_kSubsitution);
    }
    // With the popup cleared there is no player to speak about. The injury flag is set all the
    // same, so the flag does not promise an injured player.
    Hud_InjuryInit();
    _CommentaryGuru.SubGuru = AudioComment_SubGuruType{};
    testing::internal::CaptureStdout();
    Aud_CommentaryRecordInjury();
    Frame();
    EXPECT_TRUE(_Said(testing::internal::GetCapturedStdout()).empty()) << "nobody hurt";
    EXPECT_EQ(_CommentaryGuru.SubGuru.bInjury, 1);
}

TEST(AudioCommentField, NearestBaseAndBallDistances)
{
    struct Case
    {
        Vector3_tVector v;
        int iBase;
        float fDistance;
    };
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    // First lies at (89.375, 0.625), second at (90, 90), third at (0.625, 89.375) and home, base
    // 4, at the origin. The three ties are exact, because these fractions have no rounding in a
    // float, and they go to the lower base number. Height counts: 6 above third is a distance of
    // 6. Beyond 10000, or with a coordinate that is no number, the answer is base 0 and 10000.
    const std::vector<Case> cases = {
        {{0, 0, 0}, 4, 0.0f},
        {{89.6875f, 45.3125f, 0}, 1, std::hypot(0.3125f, 44.6875f)},  // as far from second
        {{45.3125f, 89.6875f, 0}, 2, std::hypot(0.3125f, 44.6875f)},  // as far from third
        {{44.6875f, 0.3125f, 0}, 1, std::hypot(44.6875f, 0.3125f)},   // as far from home
        {{90, 90, 0}, 2, 0.0f},
        {{0.625f, 89.375f, 6}, 3, 6.0f},
        {{20000, 0, 0}, 0, 10000.0f},
        {{kNaN, 0, 0}, 0, 10000.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.v.fX << "," << c.v.fY);
        // Starts at a value that is no distance, so a call that did not write its result would
        // show. The distance pointer may also be null, as the last check does.
        float fDistance = -1.0f;
        EXPECT_EQ(Aud_NearBase(&c.v, &fDistance), c.iBase);
        EXPECT_FLOAT_EQ(fDistance, c.fDistance);
        EXPECT_EQ(Aud_NearBase(&c.v, nullptr), c.iBase);
    }
    // These tests have no fixture to restore the ball, so the global is saved here and put back at
    // the end.
    const Ball_tBall saved = Ball_ballGame;
    Ball_ballGame.vectorPosition = {90, 93, 4};
    Ball_ballGame.fXYDistanceFromHome = 123.0f;
    // From second the ball is 0, 3 and 4 away along the axes, which gives 5. Home uses the stored
    // ground distance instead: 123 does not match the position set above. Targets outside 1 to 4
    // give 0.
    EXPECT_FLOAT_EQ(_DistToBallTarget(2), 5.0f);
    EXPECT_FLOAT_EQ(_DistToBallTarget(1), std::sqrt(0.625f * 0.625f + 92.375f * 92.375f + 16.0f));
    EXPECT_FLOAT_EQ(_DistToBallTarget(4), 123.0f);
    EXPECT_EQ(_DistToBallTarget(0), 0.0f);
    EXPECT_EQ(_DistToBallTarget(5), 0.0f);
    Ball_ballGame = saved;
}

// ---- The shuffle counter ----

TEST(AudioCommentShuffle, MaximumTenFromSeedOneRunsTheRegisterOrder)
{
    CModuloCounter c{};
    ASSERT_EQ(CModuloCounter_Setup(&c, 10), 1);
    EXPECT_EQ(c.iMask, 0xC);
    // Setup picks a random start. Both fields are set to 1 to fix the order: the first number
    // marks where the cycle closes, so changing the current one alone would end it elsewhere.
    c.iFirstNumberGenerated = c.iCurrentNumber = 1;
    std::vector<int> draws;
    for (int i = 0; i < 10; ++i)
    {
        draws.push_back(CModuloCounter_Draw(&c));
    }
    // The order fits a four-bit register that halves its value and, if the low bit was 1, XORs in
    // the mask, passing over values above 10. From 1 it goes to 12, passed over, then 6 and 3,
    // then 13, passed over, then 10 and 5. After 4 comes 2, which leads back to the first number,
    // and there the 0 is given that closes the cycle.
    EXPECT_EQ(draws, (std::vector<int>{1, 6, 3, 10, 5, 7, 9, 8, 4, 0}));
    // Closing the cycle has already chosen the next start, in 1 to 9, and set the current number
    // to it, so the next draw begins a new cycle without another Setup.
    EXPECT_GE(c.iFirstNumberGenerated, 1);
    EXPECT_LE(c.iFirstNumberGenerated, 9);
    EXPECT_EQ(c.iCurrentNumber, c.iFirstNumberGenerated) << "a new cycle";
}

TEST(AudioCommentShuffle, CyclesNeverRepeatAndHoldTheWholeRange)
{
    // {maximum, fewest and most distinct numbers before the 0, taps}
    struct Case
    {
        int iMax, iFewest, iMost, iMask;
    };
    // The mask depends on how many bits the maximum needs: 10 takes four bits and 100 takes seven.
    // At 31 and 4095 each register value except 0 is in range, so the one given up for the closing
    // 0 always costs a number, leaving 30 and 4094. At 10 or 100 it may be a value above the
    // maximum, and then the full range is heard.
    for (const Case& k :
         {Case{2, 1, 2, 0x3}, Case{3, 1, 2, 0x3}, Case{10, 9, 10, 0xC}, Case{31, 30, 30, 0x14},
          Case{100, 99, 100, 0x60}, Case{4095, 4094, 4094, 0xCA0}})
    {
        SCOPED_TRACE(k.iMax);
        CModuloCounter c{};
        ASSERT_EQ(CModuloCounter_Setup(&c, k.iMax), 1);
        EXPECT_EQ(c.iMask, k.iMask);
        // Each cycle begins at a new random number, so several are run to try different starts.
        for (int cycle = 0; cycle < 20; ++cycle)
        {
            std::set<int> seen;
            int iDraw = CModuloCounter_Draw(&c);
            // The limit of 5000 lies above the longest cycle, 4094, and stops the loop if the 0
            // never comes. The check after it tells the two endings apart.
            for (int n = 0; iDraw != 0 && n < 5000; ++n)
            {
                EXPECT_GE(iDraw, 1);
                EXPECT_LE(iDraw, k.iMax);
                EXPECT_TRUE(seen.insert(iDraw).second) << "repeated " << iDraw;
                iDraw = CModuloCounter_Draw(&c);
            }
            EXPECT_EQ(iDraw, 0);
            EXPECT_GE(int(seen.size()), k.iFewest);
            EXPECT_LE(int(seen.size()), k.iMost);
        }
    }
}

TEST(AudioCommentShuffle, BadMaximaAreRefusedAndASeedOfZeroBecomesOne)
{
    // The accepted maxima run from 2 to 4095. A refused counter still has to be usable: it draws 0
    // each time, which callers read as the end of a cycle.
    for (const int iMax : {-5, 0, 1, 4096, 100000})
    {
        CModuloCounter c{};
        EXPECT_EQ(CModuloCounter_Setup(&c, iMax), 0) << iMax;
        EXPECT_EQ(CModuloCounter_Draw(&c), 0);
        EXPECT_EQ(CModuloCounter_Draw(&c), 0);
    }
    // A generator state whose first draw divides by 7.
    uint32_t u32Seed = 1;
    // Looks for a seed whose first draw leaves remainder 0. As a start, 0 would be a dead end,
    // because a register holding 0 halves to 0 for good, so Setup has to turn it into 1.
    for (;; ++u32Seed)
    {
        _AudioSrand(u32Seed);
        if (_AudioRand() % 7 == 0)
        {
            break;
        }
    }
    // The search has used up the draw it was looking for. Seeding again puts the generator back so
    // that Setup receives that same draw.
    _AudioSrand(u32Seed);
    CModuloCounter c{};
    ASSERT_EQ(CModuloCounter_Setup(&c, 7), 1);
    EXPECT_EQ(c.iFirstNumberGenerated, 1);
    EXPECT_EQ(CModuloCounter_Draw(&c), 1);
    // These two shared counters are read without a Setup call in this test, so they have to be
    // ready beforehand with their own maxima, 10 and 31.
    EXPECT_EQ(cmodLastPitchSequence.iMaximumInRange, 10);
    EXPECT_EQ(cmodPitchSequence.iMaximumInRange, 31);
    EXPECT_EQ(cmodPitchSequence.iMask, 0x14);
}

}  // namespace
