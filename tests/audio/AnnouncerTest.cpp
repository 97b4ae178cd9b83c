// The ballpark's voices: the announcer's queue, introductions, first pitch, organ, stands,
// vendors and umpire calls on the commentary fixture with an announcer archive of its own; the
// welcome and introductions through the router on the situation fixture; bad archives.

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "src/audio/AudioEventSounds.h"
#include "src/audio/AudioPA.h"
#include "src/audio/AudioPAGuru.h"
#include "src/audio/AudioPATables.h"
#include "src/core/main/Main.h"
#include "src/game/GameState.h"
#include "src/season/SeasonServices.h"
#include "src/stats/StatsTeamDB.h"
#include "tests/audio/CommentSituationKit.h"
#include "tests/season/SeasonTestSupport.h"

namespace
{

// The announcer's fixture archive: clip index i plays clip i % kPAClips of its own clip file (a
// tenth of a second each); no banks.
constexpr int kPAClipIndices = 9000;
constexpr int kPAClips = 4;
// The players' announcer name clips: record r is called 8800 + r % 100 (visitors) and
// 8900 + r % 100 (home).
constexpr int kPAName = 8800;
// The two name ranges are 100 apart and records are taken modulo 100, so records 45 and 345 share
// the clip 8845. A test that must tell players apart needs records with different last two digits.
constexpr int kPANameHI = 8900;

// Describes how the announcer archive is built for one test: left out, given a shorter clip table,
// or spoiled by a hook that edits the finished bytes. The defaults give a well-formed archive.
struct PAArchive
{
    bool bRegister = true;
    int iClipIndices = kPAClipIndices;
    // Spoil a member's bytes after it is written.
    std::function<void(std::vector<uint8_t>*)> fnClips, fnBanks;
};

// A square wave of 40 samples a period, half at 6000 and half at -6000. At the 24,000 rate used
// below, 2,400 samples last the tenth of a second that keeps the tests short.
std::vector<int16_t> _Tone(size_t uSamples)
{
    std::vector<int16_t> out(uSamples);
    for (size_t i = 0; i < uSamples; ++i)
    {
        out[i] = int16_t(i % 40 < 20 ? 6000 : -6000);
    }
    return out;
}

// Writes four real clips to one clip file, then a location table that points thousands of indices
// at them. Tests can then use the game's own clip numbers without a recording for each.
void _RegisterPA(MkDisc_tContent* pContent, const PAArchive& pa)
{
    std::vector<MkAudio_tClip> clips;
    for (int i = 0; i < kPAClips; ++i)
    {
        clips.push_back({uint32_t(i), 24000, _Tone(2400)});
    }
    std::vector<uint8_t> file;
    std::vector<MkAudio_tClipPlace> places;
    MkAudio_WriteClipFile(clips, &file, &places);
    // The lambdas hold copies of the bytes, places and settings, since they may be called after
    // this function has returned and its locals are gone.
    MkDisc_RegisterFile(pContent, "AUDIO\\ORGANPA.BIN",
                        [file](std::vector<uint8_t>* p) { return *p = file, true; });
    // The clip file is registered even here, so a test without the archive lacks the directory's
    // two tables and not the sound data.
    if (!pa.bRegister)
    {
        return;
    }
    MkDisc_RegisterMember(pContent, "AUDIO\\ORGANPA.DIR", "OrganPAMacro.xml.bin",
                          [places, pa](std::vector<uint8_t>* p)
                          {
                              std::vector<MkAudio_tClipLocation> table;
                              for (int i = 0; i < pa.iClipIndices; ++i)
                              {
                                  // Index 3749 plays clip 3749 % 4 = 1. Tests tell clips apart by
                                  // index, since 9,000 indices share four sounds.
                                  const MkAudio_tClipPlace& c = places[size_t(i % kPAClips)];
                                  table.push_back({int32_t(c.uiSector), c.uiBytes});
                              }
                              *p = MkAudio_WriteClipLocations(table);
                              if (pa.fnClips)
                                  pa.fnClips(p);
                              return true;
                          });
    MkDisc_RegisterMember(pContent, "AUDIO\\ORGANPA.DIR", "OrganPABank.xml.bin",
                          [pa](std::vector<uint8_t>* p)
                          {
                              std::string sError;
                              if (!MkAudio_WriteBankTable({}, p, &sError))
                                  return false;
                              if (pa.fnBanks)
                                  pa.fnBanks(p);
                              return true;
                          });
}

// Maps a player's id to his record in the name list: ids below 4000 are the record itself, and
// 4005 becomes 1845.
int _Record(int iPlayerId)
{
    return iPlayerId >= 4000 ? iPlayerId - 2160 : iPlayerId;
}

// Gives each name record a visitor's and a home clip, then hangs the announcer files on the
// commentary archive. Record 102 gets 8802 and 8902. A test that wants another value must change
// the record after this call and before the start.
void _Furnish(CommentArchive* pArchive, const PAArchive& pa)
{
    for (size_t r = 0; r < pArchive->names.size(); ++r)
    {
        pArchive->names[r].s16PAName = int16_t(kPAName + r % 100);
        pArchive->names[r].s16PANameHI = int16_t(kPANameHI + r % 100);
    }
    pArchive->fnMoreFiles = [pa](MkDisc_tContent* pContent) { _RegisterPA(pContent, pa); };
}

// Every ballpark voice free with nothing waiting.
bool _PAQuiet()
{
    for (const Aud_structVoice* pVoice :
         {_PAGuru.pVoice, _PAGuru.pUmpireVoice, _PAGuru.pChatterVoice, _PAGuru.pMusicVoice,
          _PAGuru.pOrganVoice})
    {
        // Voices are null when the archive was refused. Skipping them makes a silent ballpark
        // count as quiet, so Hear ends at once there.
        if (pVoice != nullptr &&
            (pVoice->eStatus != VOICE_STATUS_FREE || pVoice->queue.s32NumEntries != 0))
        {
            return false;
        }
    }
    return _PAGuru.tPAQueue.iSize == 0;
}

// "announcer 3683" for every announcer, umpire, chatter, music or organ clip started in the
// captured output, in order.
std::vector<std::string> _Heard(const std::string& sOut)
{
    std::vector<std::string> out;
    for (const std::string& s : _Lines(sOut, "caption "))
    {
        std::istringstream in(s);
        std::string sCaption, sTick, sFrame, sVoice, sKind, sNumber;
        in >> sCaption >> sTick >> sFrame >> sVoice >> sKind >> sNumber;
        // A caption line holds six words: the tag, tick, frame, voice, kind and number. The
        // commentary shares the output and is left out, so its lines cannot upset the expected
        // lists.
        if (sVoice != "commentary")
        {
            out.push_back(sVoice + " " + sNumber);
        }
    }
    return out;
}

std::string _Join(const std::vector<std::string>& v)
{
    std::string s;
    for (const std::string& x : v)
    {
        s += x + "; ";
    }
    return s;
}

std::vector<std::string> _Clips(const char* pszVoice, std::initializer_list<int> clips)
{
    std::vector<std::string> out;
    for (int c : clips)
    {
        out.push_back(std::string(pszVoice) + " " + std::to_string(c));
    }
    return out;
}

// Counts up from the first clip: _Range(7491, 6) is 7491 to 7496.
std::vector<int> _Range(int iFirst, int iCount)
{
    std::vector<int> out;
    for (int i = 0; i < iCount; ++i)
    {
        out.push_back(iFirst + i);
    }
    return out;
}

}  // namespace

// Runs the announcer on the commentary fixture, with a known game state and turn counters at zero.
// Tests call StartPA, then either Hear, which lets clips play and reads the captions, or Queued,
// which blocks the announcer and reads what waits.
class Announcer : public CommentTest
{
protected:
    void SetUp() override
    {
        CommentTest::SetUp();
        // These are globals shared with other tests, so they are saved before being changed and
        // put back in TearDown.
        savedOffense_ = Team_pteamOffense;
        savedShell_ = Preg_ShellGameSettings;
        savedTurns_ = _PATurns;
        Team_pteamOffense = nullptr;
        settings_.iStadium = 4;
        // Top of the first, nobody out, no count and no time played. Many expected clips depend on
        // this, such as 3749 for the lead-off batter, so tests that need another situation set it
        // themselves.
        Game_game.iInning = 1;
        Game_game.iHalfInning = 0;
        Game_game.iOuts = Game_game.iBalls = Game_game.iStrikes = 0;
        Game_game.fGameTime = 0.0f;
        Preg_ShellGameSettings.iGameConditions = 0;
        Season_ResetServices();
        _PATurns = AudioPA_tTurns{};
    }
    void TearDown() override
    {
        Season_ResetServices();
        Team_pteamOffense = savedOffense_;
        Preg_ShellGameSettings = savedShell_;
        _PATurns = savedTurns_;
        CommentTest::TearDown();
    }

    void StartPA(const PAArchive& pa = {})
    {
        CommentArchive archive;
        _Furnish(&archive, pa);
        Start(archive, true);
    }

    // What the block started on the ballpark's voices, with the frames after it until they are
    // all quiet (at most 10 s).
    std::vector<std::string> Hear(const std::function<void()>& fn)
    {
        // Capture starts before the block runs, because a free voice may start its clip inside the
        // call itself and not on a later frame.
        testing::internal::CaptureStdout();
        fn();
        for (int i = 0; i < 600 && !Quiet(); ++i)
        {
            Frame();
        }
        return _Heard(testing::internal::GetCapturedStdout());
    }
    static bool Quiet()
    {
        return _PAQuiet();
    }

    // The announcer held busy without sound: what the block asked it for waits in its queue.
    std::vector<_PAFileInfoType> Queued(const std::function<void()>& fn)
    {
        _PAGuru.tPAQueue.iSize = 0;
        // Only the status is set and no clip is running, so nothing will free the voice by itself.
        // No frame passes in here either, so the queue keeps just what the block added.
        _PAGuru.pVoice->eStatus = VOICE_STATUS_PLAYING;
        fn();
        _PAGuru.pVoice->eStatus = VOICE_STATUS_FREE;
        // Copied before the size goes back to 0. The voice is freed by then too, and entries left
        // behind would be spoken in the next Hear.
        std::vector<_PAFileInfoType> out(_PAGuru.tPAQueue.atFile,
                                         _PAGuru.tPAQueue.atFile + _PAGuru.tPAQueue.iSize);
        _PAGuru.tPAQueue.iSize = 0;
        return out;
    }
    std::vector<int> QueuedClips(const std::function<void()>& fn)
    {
        std::vector<int> out;
        for (const _PAFileInfoType& e : Queued(fn))
        {
            out.push_back(e.iIndex);
        }
        return out;
    }

    Player_tPlayer* Away(int i)
    {
        return &players_[0][i];
    }

private:
    Team_tTeam* savedOffense_ = nullptr;
    Preg_tShellGameSettings savedShell_{};
    AudioPA_tTurns savedTurns_{};
};

TEST_F(Announcer, TheGameStartMakesFiveVoicesOnOneClipFileAndThePark)
{
    StartPA();
    ASSERT_NE(_PAGuru.pVoice, nullptr);
    const int iFile = _PAGuru.pVoice->s32DirFileIndex;
    // Pairs each voice's caption name with its pointer and starting volume. All five must share
    // one clip file index, as they play from the same file.
    const std::map<std::string, std::pair<Aud_structVoice*, float>> voices = {
        {"announcer", {_PAGuru.pVoice, 1.0f}},      {"umpire", {_PAGuru.pUmpireVoice, 0.9f}},
        {"chatter", {_PAGuru.pChatterVoice, 1.0f}}, {"music", {_PAGuru.pMusicVoice, 0.9f}},
        {"organ", {_PAGuru.pOrganVoice, 0.7f}},
    };
    for (const auto& [sName, voice] : voices)
    {
        ASSERT_NE(voice.first, nullptr) << sName;
        EXPECT_STREQ(voice.first->pszName, sName.c_str());
        EXPECT_FLOAT_EQ(voice.first->fVolume, voice.second) << sName;
        EXPECT_EQ(voice.first->s32DirFileIndex, iFile) << sName;
    }
    // The front API's volumes follow (every option is 1.0 in the fixture): the announcer and the
    // chatter at once, the others as the game's update follows the options.
    EXPECT_FLOAT_EQ(AudioPA_GetPAVolume(), 1.0f);
    EXPECT_FLOAT_EQ(AudioPA_GetChatterVolume(), 1.0f);
    EXPECT_FLOAT_EQ(_PAGuru.pOrganVoice->fVolume, 0.7f);
    EXPECT_EQ(AudioPA_NumClipLocations(), kPAClipIndices);
    // Ballpark 4 has six chatter clips.
    EXPECT_EQ(_PAGuru.iCurrentStadiumComment, 0);
    EXPECT_EQ(std::vector<int>(_PAGuru.aiStadiumComments, _PAGuru.aiStadiumComments + 6),
              _Range(7491, 6));
    // Shutting down must clear the pointers as well as the voices; other code tests pVoice for
    // null to see whether there is an announcer.
    AudioPA_ShutDown();
    EXPECT_EQ(_PAGuru.pVoice, nullptr);
    EXPECT_EQ(PACalls, nullptr);
}

// An introduction queues two entries, the opening and the name, so two of them fill four places.
// The queue takes one more single clip, and the sixth request is lost without disturbing the five
// before it.
TEST_F(Announcer, TwoIntroductionsOnABusyAnnouncerQueueFourAFifthIsKeptASixthIsNot)
{
    SetRoster(0, {100, 102});
    StartPA();
    const std::vector<_PAFileInfoType> queued = Queued(
        [this]
        {
            Aud_PABatterIntro(Away(0));
            Aud_PABatterIntro(Away(1));
            EXPECT_EQ(_PAGuru.tPAQueue.iSize, 4);
            _playIndexPA(AUDIOPA_ANNOUNCER, 3924, _kIdle);
            _playIndexPA(AUDIOPA_ANNOUNCER, 3925, _kIdle);
        });
    ASSERT_EQ(queued.size(), 5u);
    // Both batters come up at the top of the first with nobody out, so each gets the opening 3749.
    // Records 100 and 102 then give the names 8800 and 8802.
    const int aiClips[5] = {3749, kPAName, 3749, kPAName + 2, 3924};
    const _PAUsageType aeTypes[5] = {_kBatterIntroStart, _kBatterIntroName, _kBatterIntroStart,
                                     _kBatterIntroName, _kIdle};
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(queued[i].iIndex, aiClips[i]) << i;
        EXPECT_EQ(queued[i].eType, aeTypes[i]) << i;
        EXPECT_EQ(queued[i].bOldType, 1) << i;
    }
}

// The introduction waits 1 or 3 seconds on either side of the 2.5 second limit. A stale name goes
// with its opening, except when the clip started last was itself an opening: then the name is
// still said, so that opening is not left hanging.
TEST_F(Announcer, AnOpeningOlderThanTwoAndAHalfSecondsIsDroppedWithItsName)
{
    struct Case
    {
        const char* pszWhat;
        float fWait;
        _PAUsageType eLastStarted;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        {"fresh", 1.0f, _kStartOfGamePA, _Clips("announcer", {3749, kPAName})},
        {"stale", 3.0f, _kStartOfGamePA, {}},
        {"stale after an opening", 3.0f, _kBatterIntroStart, _Clips("announcer", {kPAName})},
    };
    SetRoster(0, {100});
    StartPA();
    for (const Case& c : cases)
    {
        _PAGuru.pVoice->eStatus = VOICE_STATUS_PLAYING;
        Aud_PABatterIntro(Away(0));
        ASSERT_EQ(_PAGuru.tPAQueue.iSize, 2) << c.pszWhat;
        // The waiting time is made by moving the game's clock, with no frames run. The queued
        // entries simply look older when their turn comes.
        Mn_object.f32Seconds += c.fWait;
        _PAGuru.eCurrentType = c.eLastStarted;
        // The voice is freed inside the captured block, so the frames that follow take the queue
        // up and what they start is recorded.
        EXPECT_EQ(Hear([] { _PAGuru.pVoice->eStatus = VOICE_STATUS_FREE; }), c.heard) << c.pszWhat;
    }
}

// A request may name several voices by flags and goes to a free one. When it has to wait it is
// stored with bOldType 0, where the queued play stores 1, and such an entry is thrown away when
// its turn comes.
TEST_F(Announcer, RequestsThroughTheUnqueuedPlayWaitButAreDroppedWhenTheirTurnComes)
{
    StartPA();
    // The chatter voice busy: a request also flagged for the free announcer goes to him.
    _PAGuru.pChatterVoice->eStatus = VOICE_STATUS_PLAYING;
    EXPECT_EQ(Hear(
                  []
                  {
                      _playIndexDelayedPA(AUDIOPA_CHATTER | AUDIOPA_ANNOUNCER, 8020, 0.0f, _kCrowd);
                      _PAGuru.pChatterVoice->eStatus = VOICE_STATUS_FREE;
                  }),
              _Clips("announcer", {8020}));
    EXPECT_EQ(_PAGuru.eCurrentType, _kCrowd);
    // The announcer busy: the request waits, then goes unsaid.
    _PAGuru.pVoice->eStatus = VOICE_STATUS_PLAYING;
    _playIndexDelayedPA(AUDIOPA_ANNOUNCER, 3930, 0.0f, _kIdle);
    ASSERT_EQ(_PAGuru.tPAQueue.iSize, 1);
    EXPECT_EQ(_PAGuru.tPAQueue.atFile[0].bOldType, 0);
    EXPECT_EQ(Hear([] { _PAGuru.pVoice->eStatus = VOICE_STATUS_FREE; }),
              std::vector<std::string>{});
    EXPECT_EQ(_PAGuru.tPAQueue.iSize, 0);
}

// In a season the scheduled time chooses the clips, whatever the day or night setting: 13:05 with
// the night setting still gives 3948 or 3949. An exhibition has no time and goes by the setting.
TEST_F(Announcer, TheFirstPitchIsAnnouncedByTheGamesTimeOrByDayAndNight)
{
    struct Case
    {
        const char* pszWhat;
        int iSeasonTime;  // -1: an exhibition
        int iConditions;
        std::set<int> clips;  // every clip the case can give, each given over the seeds
    };
    const std::vector<Case> cases = {
        {"night exhibition", -1, 1, {3970, 3971, 3972, 3973, 3974, 3975, 3976, 3977}},
        {"day exhibition", -1, 0, {3943, 3946, 3947, 3948, 3949, 3950}},
        {"season at 13:05", 1305, 1, {3948, 3949}},
        {"season at 12:12 (the earlier range)", 1212, 0, {3944}},
        {"season at 12:30", 1230, 0, {3946, 3947}},
        {"season at midnight", 0, 0, {3942}},
        {"season at 19:30", 1930, 0, {3975, 3976}},
        {"season at 23:59", 2359, 0, {3977}},
        {"season past every range", 2400, 0, {}},
    };
    StartPA();
    // The announcement needs exactly one pitch on the count; with no balls and no strikes each
    // case would stay silent.
    Game_game.iBalls = 1;
    for (const Case& c : cases)
    {
        Preg_ShellGameSettings.iGameConditions = c.iConditions;
        if (c.iSeasonTime >= 0)
        {
            Season_tSeason* pSeason = SeasonTest_Start();
            ASSERT_NE(pSeason, nullptr);
            pSeason->todaysDate.iTime24 = int16_t(c.iSeasonTime);
        }
        std::set<int> given;
        _AudioSrand(7);
        // Sixty draws per case are meant to bring up each possible clip, at most eight, so the set
        // must match exactly: a missing clip fails as much as a wrong one.
        for (int i = 0; i < 60; ++i)
        {
            // The flag allows one announcement a game, so it is cleared for each draw. It must
            // stay 0 when no clip fits the time, as at 24:00.
            _PAGuru.bFirstPitchPlayed = 0;
            for (int iClip : QueuedClips(Aud_PAFirstPitch))
            {
                given.insert(iClip);
            }
            EXPECT_EQ(_PAGuru.bFirstPitchPlayed, c.clips.empty() ? 0 : 1) << c.pszWhat;
        }
        EXPECT_EQ(given, c.clips) << c.pszWhat;
        Season_ResetServices();
    }
}

// Balls and strikes must add up to one, in the top of the first, with the flag still off. Each
// false case breaks just one of these conditions.
TEST_F(Announcer, TheFirstPitchIsAnnouncedOnceRightAfterTheTopOfTheFirstsFirstPitch)
{
    struct Case
    {
        const char* pszWhat;
        int iInning, iHalf, iBalls, iStrikes, bPlayed;
        bool bAnnounced;
    };
    const std::vector<Case> cases = {
        {"a first-pitch ball", 1, 0, 1, 0, 0, true}, {"a first-pitch strike", 1, 0, 0, 1, 0, true},
        {"before any pitch", 1, 0, 0, 0, 0, false},  {"the second pitch", 1, 0, 1, 1, 0, false},
        {"the bottom half", 1, 1, 1, 0, 0, false},   {"the second inning", 2, 0, 0, 1, 0, false},
        {"already announced", 1, 0, 1, 0, 1, false},
    };
    StartPA();
    for (const Case& c : cases)
    {
        Game_game.iInning = c.iInning;
        Game_game.iHalfInning = c.iHalf;
        Game_game.iBalls = c.iBalls;
        Game_game.iStrikes = c.iStrikes;
        _PAGuru.bFirstPitchPlayed = c.bPlayed;
        EXPECT_EQ(QueuedClips(Aud_PAFirstPitch).size(), c.bAnnounced ? 1u : 0u) << c.pszWhat;
    }
}

// Number clips start at 8522 for number 0, so 23 gives 8545 and 99 gives 8621. Reading stops at
// the first non-digit: "7x" is 7, and "x7" is 0. Created and generated players, listed ids and
// players with a name clip of -1 all go by number.
TEST_F(Announcer, BattersAreCalledByTheirSidesNameClipOrByTheirUniformNumber)
{
    struct Case
    {
        const char* pszWhat;
        int iSide;  // 1 home
        int iId;
        const char* pszNumber;
        uint8_t cBuilt;
        int8_t s8Generated;
        int iClip;
    };
    const std::vector<Case> cases = {
        {"a visitor by name", 0, 100, "23", 0, 0, kPAName + 0},
        {"a home batter by his excited name", 1, 345, "23", 0, 0, kPANameHI + 45},
        {"a player never named", 0, 12, "23", 0, 0, 8545},
        {"a player never named, late in the list", 1, 1835, "23", 0, 0, 8545},
        {"a created player", 0, 101, "23", 'Y', 0, 8545},
        {"a generated player", 1, 102, "23", 0, 1, 8545},
        {"a player without a name clip", 0, 50, "07", 0, 0, 8529},
        {"number 07", 0, 20, "07", 0, 0, 8529},
        {"number 99", 0, 25, "99", 0, 0, 8621},
        {"a number after a digit stops", 0, 26, "7x", 0, 0, 8529},
        {"a number starting with a non-digit", 0, 70, "x7", 0, 0, 8522},
    };
    // Each side's ids are gathered in case order, so the roster's slots line up with the cases.
    // aiNext then steps through each side separately; reordering the cases is fine as long as both
    // loops read the same list.
    std::vector<int> ids[2];
    for (const Case& c : cases)
    {
        ids[c.iSide].push_back(c.iId);
    }
    SetRoster(0, ids[0]);
    SetRoster(1, ids[1]);
    CommentArchive archive;
    _Furnish(&archive, {});
    // Set after _Furnish, which would overwrite it, and before the start, when the archive is
    // handed over.
    archive.names[50].s16PAName = -1;
    Start(archive, true);
    Game_game.iOuts = 1;
    int aiNext[2] = {};
    for (const Case& c : cases)
    {
        Player_tPlayer* pBatter = &players_[c.iSide][aiNext[c.iSide]++];
        Stats_tDBForm* pStats = pBatter->pstats;
        // Exactly two characters are copied, without the string's closing zero, so the field next
        // to the number is not touched.
        std::memcpy(pStats->aGEN_NUMBER, c.pszNumber, 2);
        pStats->cIS_BUILD_A_PLAYER_SLOT = c.cBuilt;
        pStats->s8GEN_IS_GENERATED_PLAYER = c.s8Generated;
        const std::vector<_PAFileInfoType> queued =
            Queued([pBatter] { Aud_PABatterIntro(pBatter); });
        ASSERT_EQ(queued.size(), 2u) << c.pszWhat;
        EXPECT_EQ(queued[1].iIndex, c.iClip) << c.pszWhat;
        EXPECT_EQ(queued[1].eType, _kBatterIntroName) << c.pszWhat;
    }
}

// With nobody out the opening goes by inning: from 3749 in the top half and 3770 in the bottom.
// The ninth gives 3749 + 8 = 3757. Innings are held to 1 to 21, so the 25th gives 3769 and inning
// 0 gives 3749. With outs, the three general openings take turns.
TEST_F(Announcer, TheOpeningLeadsOffByInningAndHalfElseTakesItsTurn)
{
    struct Case
    {
        int iInning, iHalf, iOuts;
        int iClip;  // 0: the next of 3791-3793
    };
    const std::vector<Case> cases = {
        {1, 0, 0, 3749},  {1, 1, 0, 3770}, {9, 0, 0, 3757}, {21, 1, 0, 3790},
        {25, 0, 0, 3769}, {0, 0, 0, 3749}, {3, 0, 1, 0},    {3, 1, 2, 0},
    };
    SetRoster(0, {100});
    StartPA();
    // Set after the start so that the first general opening is 3791, whatever the start did to the
    // turn counters.
    _PATurns.iNextBatter = 0;
    int iNext = 3791;
    for (const Case& c : cases)
    {
        Game_game.iInning = c.iInning;
        Game_game.iHalfInning = c.iHalf;
        Game_game.iOuts = c.iOuts;
        const std::vector<int> queued = QueuedClips([this] { Aud_PABatterIntro(Away(0)); });
        ASSERT_EQ(queued.size(), 2u);
        EXPECT_EQ(queued[0], c.iClip != 0 ? c.iClip : iNext) << c.iInning << " " << c.iHalf;
        if (c.iClip == 0)
        {
            iNext = iNext == 3793 ? 3791 : iNext + 1;
        }
    }
}

TEST_F(Announcer, HomeBattersWalkUpToMusicWhileTheOrganIsQuiet)
{
    SetRoster(1, {100});
    StartPA();
    Game_game.iHalfInning = 1;
    std::set<int> tunes;
    // 57 introductions, three rounds of 19, so the set of tunes can be compared with the whole
    // list.
    for (int i = 0; i < 3 * 19; ++i)
    {
        const std::vector<std::string> heard = Hear([this] { Aud_PABatterIntro(Home(0)); });
        // The opening at once, the tune beside it, then the name.
        ASSERT_EQ(heard.size(), 3u) << _Join(heard);
        EXPECT_EQ(heard[0], "announcer 3770");
        EXPECT_EQ(heard[1].substr(0, 6), "music ");
        EXPECT_EQ(heard[2], "announcer " + std::to_string(kPANameHI));
        tunes.insert(std::stoi(heard[1].substr(6)));
    }
    // Each shuffle cycle plays every tune.
    EXPECT_EQ(tunes, std::set<int>(uiHomePlayerMusicClips.begin(), uiHomePlayerMusicClips.end()));
    // The walk-up tune gives way to an organ that is already playing, and only the opening and the
    // name are heard. The organ is freed inside the block, since Hear would otherwise wait its
    // full 600 frames for quiet.
    _PAGuru.pOrganVoice->eStatus = VOICE_STATUS_PLAYING;
    const std::vector<std::string> heard = Hear(
        [this]
        {
            Aud_PABatterIntro(Home(0));
            _PAGuru.pOrganVoice->eStatus = VOICE_STATUS_FREE;
        });
    EXPECT_EQ(heard, _Clips("announcer", {3770, kPANameHI}));
    // Visitors get none.
    Game_game.iHalfInning = 0;
    SetRoster(0, {100});
    EXPECT_EQ(Hear([this] { Aud_PABatterIntro(Away(0)); }), _Clips("announcer", {3749, kPAName}));
}

// Chance decides most organ tunes, so each case names the first random draws it covers. 1073741824
// is half of 2 to the 31st, and 357913942 is that range divided by six, rounded up.
TEST_F(Announcer, TheOrganPlaysTheSeventhInningSongAndOtherwiseByChance)
{
    StartPA();
    const std::set<int> inningTunes(uiOrganInningClips.begin(), uiOrganInningClips.end());
    const std::set<int> playerTunes(uiOrganPlayerClips.begin(), uiOrganPlayerClips.end());
    struct Case
    {
        const char* pszWhat;
        int iInning, iHalf, iOuts;
        bool bBetweenInnings;
        std::function<bool(int)> fnRand;  // the first draw
        const std::set<int>* pTunes;      // null: nothing
    };
    const std::set<int> seventh = {8790};
    const std::vector<Case> cases = {
        {"the seventh", 7, 1, 0, true, [](int) { return true; }, &seventh},
        {"another inning, heads", 3, 1, 0, true, [](int r) { return r < 1073741824; },
         &inningTunes},
        {"another inning, tails", 3, 1, 0, true, [](int r) { return r >= 1073741824; }, nullptr},
        {"a home batter with an out, one in six", 3, 1, 1, false,
         [](int r) { return r < 357913942; }, &playerTunes},
        {"a home batter with an out, five in six", 3, 1, 1, false,
         [](int r) { return r >= 357913942; }, nullptr},
        {"a home batter, nobody out or on", 3, 1, 0, false, [](int) { return true; }, nullptr},
        {"a visiting batter", 3, 0, 2, false, [](int) { return true; }, nullptr},
    };
    for (const Case& c : cases)
    {
        Game_game.iInning = c.iInning;
        Game_game.iHalfInning = c.iHalf;
        Game_game.iOuts = c.iOuts;
        // Looks for up to 12 seeds whose first draw suits the case, then seeds again, so that the
        // organ's decision gets the very draw that was just tested. Any new draw made before the
        // decision would break this match.
        for (uint32_t uSeed = 1, n = 0; uSeed < 2000 && n < 12; ++uSeed)
        {
            _AudioSrand(uSeed);
            if (!c.fnRand(_AudioRand()))
            {
                continue;
            }
            ++n;
            _AudioSrand(uSeed);
            const std::vector<std::string> heard =
                Hear(c.bBetweenInnings ? Aud_PADecideInningOrgan : Aud_PADecideOrgan);
            if (c.pTunes == nullptr)
            {
                EXPECT_TRUE(heard.empty()) << c.pszWhat << ": " << _Join(heard);
                continue;
            }
            ASSERT_EQ(heard.size(), 1u) << c.pszWhat;
            EXPECT_EQ(heard[0].substr(0, 6), "organ ") << c.pszWhat;
            EXPECT_EQ(c.pTunes->count(std::stoi(heard[0].substr(6))), 1u) << c.pszWhat;
        }
    }
}

// Asking for a tune while one plays starts the fade. From 0.7, losing a percent a frame, it takes
// about 263 frames to come down to 0.05.
TEST_F(Announcer, ATuneStillPlayingFadesAPercentAFrameAndTheNextPlaysAtTheOrgansVolume)
{
    StartPA();
    Aud_structVoice* pOrgan = _PAGuru.pOrganVoice;
    pOrgan->eStatus = VOICE_STATUS_PLAYING;
    Game_game.iHalfInning = 0;  // no new tune for a visitor
    Aud_PADecideOrgan();
    ASSERT_EQ(_PAGuru.bFadeOrgan, 1);
    AudioPA_SetOrganVolume(0.2f);  // refused while fading
    float fLast = pOrgan->fVolume;
    EXPECT_FLOAT_EQ(fLast, 0.7f);
    int iFrames = 0;
    while (_PAGuru.bFadeOrgan && iFrames < 1000)
    {
        Frame();
        // The flag clears on the frame that ends the fade, so that frame is left out of the step
        // check and covered by the limits below.
        if (_PAGuru.bFadeOrgan)
        {
            EXPECT_NEAR(pOrgan->fVolume, fLast * 0.99f, 1e-6f) << iFrames;
        }
        fLast = pOrgan->fVolume;
        ++iFrames;
    }
    EXPECT_LE(pOrgan->fVolume, 0.05f);
    // The frame before was still above 0.05, so one more step cannot end below 0.05 * 0.99 =
    // 0.0495. A lower value would mean the fade ran on too long.
    EXPECT_GT(pOrgan->fVolume, 0.0495f);
    pOrgan->eStatus = VOICE_STATUS_FREE;
    Game_game.iInning = 7;
    EXPECT_EQ(Hear(Aud_PADecideInningOrgan), _Clips("organ", {8790}));
    // The next tune is back at 0.7. The 0.2 asked for during the fade was not kept for later
    // either.
    EXPECT_FLOAT_EQ(pOrgan->fVolume, 0.7f);
}

// Each kind of call has its own list and its own place in it. Some start on the second clip, such
// as strike one with 3997 before 3996. Counts without a call, such as ball one or strike four,
// stay silent.
TEST_F(Announcer, UmpireCallsTakeTurnsThroughTheirLists)
{
    struct Case
    {
        const char* pszWhat;
        std::function<void()> fnCall;
        std::vector<int> clips;  // in the order heard from the run's start
    };
    const std::vector<Case> cases = {
        {"strike one", [] { Aud_UmpStrike(1); }, {3997, 3996}},
        {"strike two", [] { Aud_UmpStrike(2); }, {4010, 4009}},
        {"strike three", [] { Aud_UmpStrike(3); }, {4039, 4038}},
        {"ball two", [] { Aud_UmpBall(2); }, _Range(4056, 3)},
        {"ball three", [] { Aud_UmpBall(3); }, _Range(4065, 3)},
        {"ball four", [] { Aud_UmpBall(4); }, _Range(4091, 3)},
        {"out", Aud_UmpOut, _Range(4094, 10)},
        {"safe", Aud_UmpSafe, _Range(4115, 9)},
        {"foul", Aud_UmpFoul, _Range(4143, 8)},
        {"strike zero", [] { Aud_UmpStrike(0); }, {}},
        {"strike four", [] { Aud_UmpStrike(4); }, {}},
        {"ball one", [] { Aud_UmpBall(1); }, {}},
        {"ball five", [] { Aud_UmpBall(5); }, {}},
    };
    StartPA();
    for (const Case& c : cases)
    {
        // Twice round the list and one more: each turn comes back to the start.
        std::vector<std::string> expected;
        for (size_t i = 0; !c.clips.empty() && i < 2 * c.clips.size() + 1; ++i)
        {
            expected.push_back("umpire " + std::to_string(c.clips[i % c.clips.size()]));
        }
        std::vector<std::string> heard;
        // A list of three is called seven times, so the last call proves the return to the start.
        // Silent cases are called twice, since the expected list is empty and would give no calls
        // at all.
        for (size_t i = 0; i < std::max<size_t>(expected.size(), 2); ++i)
        {
            for (const std::string& s : Hear(c.fnCall))
            {
                heard.push_back(s);
            }
        }
        EXPECT_EQ(heard, expected) << c.pszWhat;
    }
}

// The strike count already includes the foul, so a two-strike foul bunt shows as 3 strikes with
// hit type 0. Only that pair draws from the out list, which starts at 4094; the others draw from
// the foul list at 4143.
TEST_F(Announcer, AFoulOnAThirdStrikeBuntIsCalledOut)
{
    struct Case
    {
        const char* pszWhat;
        int iStrikes, iLastHitType;
        int iFirstClip;
    };
    const std::vector<Case> cases = {
        {"a two-strike foul bunt", 3, 0, 4094},
        {"a two-strike foul swing", 3, 1, 4143},
        {"a one-strike foul bunt", 2, 0, 4143},
    };
    StartPA();
    for (const Case& c : cases)
    {
        // Both counters go back to 0 so that each case hears the first clip of whichever list it
        // uses.
        _PATurns.iOut = _PATurns.iFoul = 0;
        Game_game.iStrikes = c.iStrikes;
        _CommentaryGuru.HitGuru.iLastHitType = c.iLastHitType;
        EXPECT_EQ(Hear(Aud_UmpFoul), _Clips("umpire", {c.iFirstClip})) << c.pszWhat;
    }
}

TEST_F(Announcer, FillersTakeTheirTurnFromARandomStart)
{
    StartPA();
    _AudioSrand(5);
    // Draws the start the way the filler will, then the same seed is set again so the filler gets
    // the same number. The first filler is 3924 plus this value, and 15 calls over 14 clips bring
    // the first one round again.
    const int iStart = _AudioRand() % 14;
    _AudioSrand(5);
    std::vector<std::string> heard;
    for (int i = 0; i < 15; ++i)
    {
        for (const std::string& s : Hear(Aud_PADelay))
        {
            heard.push_back(s);
        }
    }
    ASSERT_EQ(heard.size(), 15u);
    for (int i = 0; i < 15; ++i)
    {
        EXPECT_EQ(heard[size_t(i)], "announcer " + std::to_string(3924 + (iStart + i) % 14)) << i;
    }
}

TEST_F(Announcer, TheHecklePitchFollowsItsDistribution)
{
    _AudioSrand(2024);
    std::vector<int> counts(6);
    for (int i = 0; i < 10000; ++i)
    {
        // Both fields are made dirty first, so the checks after the call show that the reset
        // clears them and did not just find them clear.
        _PAGuru.bAudioPABatterCommented = 1;
        _PAGuru.uiPitchCountInAtBat = 3;
        Aud_PACrowdBatterReset();
        EXPECT_EQ(_PAGuru.bAudioPABatterCommented, 0);
        EXPECT_EQ(_PAGuru.uiPitchCountInAtBat, 0u);
        ASSERT_LT(_PAGuru.uiPitchToHeckle, 6u);
        ++counts[_PAGuru.uiPitchToHeckle];
    }
    const int aiPercent[6] = {25, 25, 25, 15, 5, 5};
    for (size_t i = 0; i < 6; ++i)
    {
        // Of 10,000 draws, a 25 percent pitch should come up 2,500 times, give or take 100. The
        // seed is fixed, so a change in how many random numbers the reset draws can move the
        // counts.
        EXPECT_NEAR(counts[i], aiPercent[i] * 100, 100) << "pitch " << i;
    }
}

// The toggle turns over when the stands get their chance, even if they say nothing or the batter
// was already commented on. It stays put for a created batter and before the heckle pitch, and the
// commented flag is left alone in those two cases as well.
TEST_F(Announcer, TheStandsSpeakOncePerBatterByHalfAndToggle)
{
    struct Case
    {
        const char* pszWhat;
        int iHalf;
        int bToggleBefore;
        bool bCreated;
        unsigned uPitchToHeckle;
        int bCommented;
        std::vector<std::string> heard;
        int bToggleAfter;
    };
    // The batters' comments (record 7 is the home batter's and the visitor's): key batter's first
    // at-bat 7000, good performance 7100, taunt 7200.
    const std::vector<Case> cases = {
        {"home, key batter's first at-bat", 1, 0, false, 0, 0, _Clips("chatter", {7000}), 1},
        {"home, then his good day", 1, 0, false, 0, 0, _Clips("chatter", {7101}), 1},
        {"home, nothing left to say", 1, 0, false, 0, 0, {}, 1},
        {"visitor, taunted", 0, 0, false, 0, 0, _Clips("chatter", {7200}), 1},
        {"visitor, taunted again", 0, 0, false, 0, 0, _Clips("chatter", {7201}), 1},
        {"visitor, toggle off", 0, 1, false, 0, 0, {}, 0},
        {"a created batter", 0, 0, true, 0, 0, {}, 0},
        {"before the heckle pitch", 0, 0, false, 2, 0, {}, 0},
        {"already commented", 0, 0, false, 0, 1, {}, 1},
    };
    SetRoster(0, {7});
    SetRoster(1, {7});
    CommentArchive archive;
    _Furnish(&archive, {});
    archive.names[7].u16CommentMask = 0x0200 | 0x0100 | 0x0080;
    archive.names[7].comments = {7000, 7100, 7200};
    Start(archive, true);
    // Cleared once, after the start and outside the loop. Clearing them for each case would make
    // the second home case repeat the first.
    _PATurns.iKeyBatterClip = _PATurns.iTauntClip = 0;
    for (const Case& c : cases)
    {
        Game_game.iHalfInning = c.iHalf;
        Player_applayer[PLAYER_ROLE_BATTER] = c.iHalf == 1 ? Home(0) : Away(0);
        Player_applayer[PLAYER_ROLE_BATTER]->pstats->cIS_BUILD_A_PLAYER_SLOT = c.bCreated ? 'Y' : 0;
        _PATurns.bStandsToggle = c.bToggleBefore;
        _PAGuru.uiPitchToHeckle = c.uPitchToHeckle;
        _PAGuru.uiPitchCountInAtBat = 0;
        _PAGuru.bAudioPABatterCommented = c.bCommented;
        EXPECT_EQ(Hear(Aud_PACrowdBatterIntro), c.heard) << c.pszWhat;
        EXPECT_EQ(_PATurns.bStandsToggle, c.bToggleAfter) << c.pszWhat;
        // A heckle pitch of 2 is still ahead while the pitch count is 0, so the flag keeps its old
        // value; with 0 the chance counts as used, even when nothing was said.
        EXPECT_EQ(_PAGuru.bAudioPABatterCommented,
                  (c.bCreated || c.uPitchToHeckle > 1) ? c.bCommented : 1)
            << c.pszWhat;
    }
}

// Each ballpark clip is heard once, in order, and after the last one the park stays silent for the
// rest of the 80 chances. Ballpark 6 has none, and the numbers 36 and -1 must give silence too.
TEST_F(Announcer, TheParksChatterIsHeardInOrderAndStopsAtSix)
{
    struct Case
    {
        int iStadium;
        std::vector<int> clips;
    };
    const std::vector<Case> cases = {
        {4, _Range(7491, 6)}, {3, {7479, 7480}}, {6, {}}, {36, {}}, {-1, {}},
    };
    SetRoster(1, {100});
    for (const Case& c : cases)
    {
        // The ballpark has to be set before the start, as the game start fills the list of its
        // chatter clips.
        settings_.iStadium = c.iStadium;
        StartPA();
        Game_game.iHalfInning = 1;
        Player_applayer[PLAYER_ROLE_BATTER] = Home(0);
        _AudioSrand(11);
        std::vector<std::string> heard;
        // The park does not speak on each chance, so 80 tries leave room for all six clips and for
        // a seventh that must not come.
        for (int i = 0; i < 80; ++i)
        {
            _PATurns.bStandsToggle = 1;  // flips to the park's turn
            _PAGuru.bAudioPABatterCommented = 0;
            for (const std::string& s : Hear(Aud_PACrowdBatterIntro))
            {
                heard.push_back(s);
            }
        }
        std::vector<std::string> expected;
        for (int iClip : c.clips)
        {
            expected.push_back("chatter " + std::to_string(iClip));
        }
        EXPECT_EQ(heard, expected) << "ballpark " << c.iStadium;
        // Ends this game's audio and drops its state, so the next case can start over with another
        // ballpark's list.
        Audio_GameToShell();
        Audio_Forget();
    }
}

// Three things must hold: the pitcher is at step-out, signals or set; that state is past its first
// moments, 0.6 s being enough and 0.4 s not; and the last call is about a minute old, 61 s being
// enough and 59 s not.
TEST_F(Announcer, VendorsCallOnceAMinuteWhileThePitcherTakesHisTime)
{
    struct Case
    {
        const char* pszWhat;
        int iState;
        float fStateTime;
        float fSinceLast;
        bool bCall;
    };
    const std::vector<Case> cases = {
        {"step-out", GAME_STATE_STEPOUT, 0.6f, 61.0f, true},
        {"signals", GAME_STATE_SIGNALS, 0.6f, 61.0f, true},
        {"set", GAME_STATE_SET, 0.6f, 61.0f, true},
        {"the pitch", GAME_STATE_PITCH, 0.6f, 61.0f, false},
        {"a new state", GAME_STATE_SET, 0.4f, 61.0f, false},
        {"within the minute", GAME_STATE_SET, 0.6f, 59.0f, false},
    };
    StartPA();
    for (const Case& c : cases)
    {
        Game_game.iState = uint8_t(c.iState);
        Game_game.fStateTime = c.fStateTime;
        _PATurns.fLastVendorTime = 100.0f;
        Game_game.fGameTime = 100.0f + c.fSinceLast;
        // Calls the update directly with one frame's time. The call stores the game time as the
        // last vendor time, so the frames Hear runs afterwards find the minute not yet up.
        const std::vector<std::string> heard = Hear([] { AudioPA_Update(1.0f / 60.0f); });
        if (!c.bCall)
        {
            EXPECT_TRUE(heard.empty()) << c.pszWhat << ": " << _Join(heard);
            continue;
        }
        ASSERT_EQ(heard.size(), 1u) << c.pszWhat;
        const int iClip = std::stoi(heard[0].substr(8));
        EXPECT_EQ(heard[0].substr(0, 8), "chatter ") << c.pszWhat;
        EXPECT_TRUE(iClip >= 8016 && iClip <= 8064) << iClip;
        EXPECT_FLOAT_EQ(_PATurns.fLastVendorTime, Game_game.fGameTime);
    }
    // Leaves the pitcher's states, so no vendor calls while the fixture is taken down.
    Game_game.iState = GAME_STATE_NULL;
}

// Without a reset at the game start, 61 - 3000 seconds would be far below a minute and the new
// game's vendors would stay silent for most of it.
TEST_F(Announcer, ANewGamesVendorsDoNotWaitForTheLastGamesClock)
{
    // The last game's vendor called late in it; the next game's clock starts again at 0.
    _PATurns.fLastVendorTime = 3000.0f;
    StartPA();
    Game_game.iState = GAME_STATE_SET;
    Game_game.fStateTime = 0.6f;
    Game_game.fGameTime = 61.0f;
    const std::vector<std::string> heard = Hear([] { AudioPA_Update(1.0f / 60.0f); });
    ASSERT_EQ(heard.size(), 1u) << _Join(heard);
    EXPECT_EQ(heard[0].substr(0, 8), "chatter ");
    Game_game.iState = GAME_STATE_NULL;
}

// The chatter clip still appears because captions are written when a clip starts. The announcer's
// waiting filler must not appear, even though his voice is free right after the home run.
TEST_F(Announcer, AHomeRunSilencesTheAnnouncerAndTheStands)
{
    StartPA();
    _PAGuru.pVoice->eStatus = VOICE_STATUS_PLAYING;
    _playIndexPA(AUDIOPA_ANNOUNCER, 3924, _kIdle);
    EXPECT_EQ(Hear(
                  []
                  {
                      _playIndexPA(AUDIOPA_CHATTER, 8020, _kCrowd);
                      AudioPA_HomeRun();
                      _PAGuru.pVoice->eStatus = VOICE_STATUS_FREE;
                  }),
              _Clips("chatter", {8020}));
    EXPECT_EQ(_PAGuru.tPAQueue.iSize, 0);
}

// Any fault in the archive turns the announcer off for the whole game: one line is printed, the
// voices stay null, and the calls that follow do nothing. The commentary archive is the same as in
// the other tests.
TEST_F(Announcer, AMissingOrBadArchiveLeavesTheBallparkSilentWithOneLine)
{
    struct Case
    {
        const char* pszWhat;
        PAArchive pa;
        const char* pszLine;
    };
    PAArchive none;
    none.bRegister = false;
    PAArchive shortClips;
    shortClips.fnClips = [](std::vector<uint8_t>* p) { p->resize(4); };
    PAArchive badBanks;
    badBanks.fnBanks = [](std::vector<uint8_t>* p)
    {
        // The banks' pointer and count: one bank past the file's end.
        _SetWord(p, 8, 1);
        _SetWord(p, 12, 4096);
    };
    const std::vector<Case> cases = {
        {"no archive", none, "ORGANPA.DIR"},
        {"a short clip table", shortClips, "announcer: OrganPAMacro.xml.bin"},
        {"a bank past the file", badBanks, "announcer: OrganPABank.xml.bin"},
    };
    SetRoster(0, {100});
    for (const Case& c : cases)
    {
        // The capture is wrapped around the start alone, where the archive is read. The calls made
        // later are checked separately for silence.
        testing::internal::CaptureStdout();
        StartPA(c.pa);
        const std::vector<std::string> lines =
            _Lines(testing::internal::GetCapturedStdout(), "announcer:");
        ASSERT_EQ(lines.size(), 1u) << c.pszWhat;
        EXPECT_NE(lines[0].find(c.pszLine), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("no announcer this game"), std::string::npos) << lines[0];
        EXPECT_EQ(_PAGuru.pVoice, nullptr) << c.pszWhat;
        EXPECT_EQ(Hear(
                      [this]
                      {
                          Aud_PABatterIntro(Away(0));
                          Aud_UmpStrike(1);
                          Aud_UmpOut();
                          Aud_PADelay();
                          Game_game.iInning = 7;
                          Aud_PADecideInningOrgan();
                          Frame(5);
                      }),
                  std::vector<std::string>{})
            << c.pszWhat;
        Audio_GameToShell();
        Audio_Forget();
    }
}

// The table ends at 5,000, so the song 8790 and the index 32767 are both out of reach. Just the
// first is reported; the later ones are skipped quietly, and a filler from the 3924 range still
// plays.
TEST_F(Announcer, AClipPastTheTableIsNotPlayedWithOneLineTheFirstTime)
{
    PAArchive pa;
    pa.iClipIndices = 5000;
    StartPA(pa);
    Game_game.iInning = 7;
    // Captured by hand and not through Hear, because both the warning lines and the captions have
    // to be read from the same output.
    testing::internal::CaptureStdout();
    Aud_PADecideInningOrgan();
    Aud_PADecideInningOrgan();
    _playIndexPA(AUDIOPA_ANNOUNCER, 32767, _kIdle);
    Aud_PADelay();
    for (int i = 0; i < 600 && !Quiet(); ++i)
    {
        Frame();
    }
    const std::string sOut = testing::internal::GetCapturedStdout();
    const std::vector<std::string> lines = _Lines(sOut, "announcer: clip");
    ASSERT_EQ(lines.size(), 1u) << sOut;
    EXPECT_NE(lines[0].find("clip 8790 is past the clip table's 5000 clips"), std::string::npos)
        << lines[0];
    const std::vector<std::string> heard = _Heard(sOut);
    ASSERT_EQ(heard.size(), 1u) << _Join(heard);
    EXPECT_EQ(heard[0].substr(0, 10), "announcer ") << "the filler still plays";
}

// ---- Through the router, with the sample league's clubs ----

class AnnouncerGame : public CommentSituationTest
{
protected:
    // Called by the situation fixture while it builds its archive, so the announcer's files are in
    // place before the game starts.
    void Furnish(CommentArchive* pArchive) override
    {
        _Furnish(pArchive, {});
    }
    void SetUp() override
    {
        // Saved before the base SetUp, which may write its own settings, and put back after the
        // base TearDown for the same reason.
        savedShell_ = Preg_ShellGameSettings;
        CommentSituationTest::SetUp();
        // _Heard reads the caption lines, so without captions each Publish would come back empty.
        Audio_CaptionsEnable(1);
    }
    void TearDown() override
    {
        CommentSituationTest::TearDown();
        Preg_ShellGameSettings = savedShell_;
    }

    // The batter's announcer name clip as the fixture's name list has it, or his number.
    static int NameClip(const Player_tPlayer* pPlayer, bool bHome)
    {
        const Stats_tDBForm* pStats = pPlayer->pstats;
        // Works out the expected clip apart from the announcer's code, but from the same list of
        // number-only players. The binary search needs that list sorted.
        const bool bNumber = pStats->cIS_BUILD_A_PLAYER_SLOT == 'Y' ||
                             pStats->s8GEN_IS_GENERATED_PLAYER != 0 ||
                             std::binary_search(_as16PANumberPlayers.begin(),
                                                _as16PANumberPlayers.end(), pStats->s16GENERAL_ID);
        if (bNumber)
        {
            // A first character that is no digit gives 0, a second one that is none gives the
            // first digit alone, and two digits give the full number: "23" is 10 * 2 + 3.
            const int iNumber =
                std::isdigit(pStats->aGEN_NUMBER[0]) == 0 ? 0
                : std::isdigit(pStats->aGEN_NUMBER[1]) == 0
                    ? pStats->aGEN_NUMBER[0] - '0'
                    : 10 * (pStats->aGEN_NUMBER[0] - '0') + (pStats->aGEN_NUMBER[1] - '0');
            return 8522 + iNumber;
        }
        // A home player with id 4005 has record 1845, so his clip is 8900 + 45 = 8945.
        return (bHome ? kPANameHI : kPAName) + _Record(pStats->s16GENERAL_ID) % 100;
    }

    // Publishes the event and lets the ballpark's voices finish; what they said.
    std::vector<std::string> Publish(Event_enumType eType, int p0 = 0, int p1 = 0)
    {
        // The event may start clips at once, so the capture begins before it is published. Up to
        // 600 frames then let the queued clips follow.
        testing::internal::CaptureStdout();
        Event_Publish(eType, p0, p1);
        for (int i = 0; i < 600 && !_PAQuiet(); ++i)
        {
            Frame();
        }
        return _Heard(testing::internal::GetCapturedStdout());
    }

private:
    Preg_tShellGameSettings savedShell_{};
};

TEST_F(AnnouncerGame, TheWelcomeNamesTheHomeClubThenEachBatterIsIntroduced)
{
    Preg_ShellGameSettings.nHomeTeamInx = kHomeClub;
    ASSERT_NE(Stats_TeamDB_GetTeam(kHomeClub), nullptr);
    const int iHomeIndex = Stats_TeamDB_GetTeam(kHomeClub)->s8INDEX;
    // The welcome is 3683 plus the club's index, so an index outside 0 to 32 would name a clip
    // that is no welcome.
    ASSERT_GE(iHomeIndex, 0);
    ASSERT_LT(iHomeIndex, 33);
    EXPECT_EQ(Publish(EVENT_TYPE_startOf1stInning), _Clips("announcer", {3683 + iHomeIndex}));

    _PATurns.iNextBatter = 0;
    // The visitors: the lead-off batter, then two more after outs.
    for (int i = 0; i < 3; ++i)
    {
        Player_tPlayer* pBatter = Up();
        std::vector<std::string> heard = Publish(EVENT_TYPE_BatterIntroCutscene);
        // The lead-off batter gets 3749; after an out the turns begin, so i = 1 gives 3791 and i =
        // 2 gives 3792. The out made at the end of each pass is what moves the next batter off the
        // lead-off opening.
        EXPECT_EQ(heard, _Clips("announcer", {i == 0 ? 3749 : 3790 + i, NameClip(pBatter, false)}))
            << "visiting batter " << i;
        Out(pBatter, PLAYER_OUTTYPE_FLY);
        EndPlay();
    }
    // The home side: the lead-off batter walks up to music (once the organ between the halves
    // is done).
    Half(1, 1);
    // A second of frames lets the tenth-of-a-second organ clip end. While the organ plays, the
    // home batter gets no walk-up tune and the three-clip check below would fail.
    Frame(60);
    Player_tPlayer* pBatter = Up();
    std::vector<std::string> heard = Publish(EVENT_TYPE_BatterIntroCutscene);
    ASSERT_EQ(heard.size(), 3u) << _Join(heard);
    EXPECT_EQ(heard[1].substr(0, 6), "music ");
    // The tune comes from a shuffle and cannot be named here, so it is checked by voice only and
    // then taken out before the exact comparison.
    heard.erase(heard.begin() + 1);
    EXPECT_EQ(heard, _Clips("announcer", {3770, NameClip(pBatter, true)}));
    // A home club index outside the league's gives no welcome.
    Preg_ShellGameSettings.nHomeTeamInx = 40;
    EXPECT_EQ(Publish(EVENT_TYPE_startOf1stInning), std::vector<std::string>{});
}

TEST_F(AnnouncerGame, TheUmpireCallsEachStrikeBallAndForceOut)
{
    // Starts each umpire list from its beginning, so that the exact clips below can be named.
    _PATurns = AudioPA_tTurns{};
    Up();
    OnMound();
    Game_game.iStrikes = 1;
    // The count is set before the event because the call is chosen from the count as it stands
    // when the event arrives. Ball one has no call, so the first ball is silent.
    EXPECT_EQ(Publish(EVENT_TYPE_strike, 0, 1), _Clips("umpire", {3997}));
    Game_game.iBalls = 1;
    EXPECT_EQ(Publish(EVENT_TYPE_ball, 0, 0), std::vector<std::string>{});
    Game_game.iBalls = 2;
    EXPECT_EQ(Publish(EVENT_TYPE_ball, 0, 0), _Clips("umpire", {4056}));
    Game_game.iStrikes = 2;
    EXPECT_EQ(Publish(EVENT_TYPE_strike, 0, 1), _Clips("umpire", {4010}));
    Game_game.iOuts = 1;
    const std::vector<std::string> heard = Publish(EVENT_TYPE_gotOut, 0, PLAYER_OUTTYPE_FORCE);
    // Other voices may speak on an out too, so the umpire's call is looked for among them and not
    // compared with the whole list.
    EXPECT_NE(std::find(heard.begin(), heard.end(), "umpire 4094"), heard.end()) << _Join(heard);
}
