/*
 * Gives commentary tests a disc whose name list, clip locations and bank table can be changed or
 * spoiled before the audio reads them. A test fills a CommentArchive, Start writes its tables into
 * the disc and brings the audio up, StartRouter then fixes the router's mode, and Frame or
 * UntilFree moves time on. Between SetUp and TearDown the game's globals point into the fixture's
 * own members, so TearDown has to put the saved values back before those members are destroyed.
 * The small text helpers turn captured caption output into the list of what was spoken.
 */
#pragma once
// The commentary's test fixture: a commentary archive written by the sample disc's own writers
// over the audio kit's clip file (clip index i plays the kit's clip i % 8), two small clubs of
// fixture players, the audio started and the game's audio begun, and the router in the regular
// game.

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "src/anim/Char.h"
#include "src/audio/Aud.h"
#include "src/audio/Audio.h"
#include "src/audio/AudioCaptionsLog.h"
#include "src/audio/AudioCommentGuru.h"
#include "src/audio/AudioEvent.h"
#include "src/core/file/RwFileSys.h"
#include "src/game/Ball.h"
#include "src/game/BaseRunner.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsDB.h"
#include "tests/audio/AudioTestKit.h"
#include "tools/mkdisc/audio/MkCommentData.h"

// ---- The fixture archive ----

// Clip index i plays the kit's clip i % 8 ("words of clip <i % 8>").
inline constexpr int kClipIndices = 15100;
// One more than the highest bank the archive fills, 10339. Raise it before giving clips to a
// higher bank, since the constructor indexes the table without a check.
inline constexpr int kBanks = 10340;
// The three bases keep a record's numbers apart: record 7 gets 2007, 4007 and 6007. The ranges
// stay separate as long as there are no more than 2000 records.
inline constexpr int kFullName = 2000;  // + record
inline constexpr int kLastName = 4000;  // + record
inline constexpr int kLastNameHI = 6000;

// The tables as plain data, with hooks to damage the written bytes. Start captures it by value, so
// a change made to the test's own copy after Start has no effect on the disc.
struct CommentArchive
{
    // Indexed by bank number, with the bank's clip indices inside. A bank left alone stays an
    // empty list, which is still written to the table.
    std::vector<std::vector<int16_t>> banks = std::vector<std::vector<int16_t>>(kBanks);
    std::vector<MkAudio_tNameRecord> names;
    // False leaves the three commentary members off the disc; fnMoreFiles is still called.
    bool bRegister = true;
    // Spoil a member's bytes after it is written.
    std::function<void(std::vector<uint8_t>*)> fnNames, fnClips, fnBanks;
    // Registers more files on the disc (the announcer's archive).
    std::function<void(MkDisc_tContent*)> fnMoreFiles;

    // The default content is small on purpose: one record with extra comments, and a few banks of
    // different sizes at the start, middle and end of the table.
    CommentArchive()
    {
        for (int r = 0; r < AUDIOCOMMENT_NAME_RECORDS; ++r)
        {
            MkAudio_tNameRecord rec;
            rec.s16FullName = int16_t(kFullName + r);
            rec.s16LastName = int16_t(kLastName + r);
            rec.s16LastNameHI = int16_t(kLastNameHI + r);
            names.push_back(rec);
        }
        // Kinds 0 (bit 15), 3 (bit 12) and 12 (bit 3).
        names[7].u16CommentMask = 0x8000 | 0x1000 | 0x0008;
        // One entry for each of the three bits set in the mask above, so a change to the mask
        // needs a matching change here.
        names[7].comments = {11, 12, 13};
        banks[1] = {1, 2};
        banks[2] = {3, 4, 5};
        banks[3] = {6};
        banks[2330] = {0};
        banks[2331] = {1};
        banks[2332] = {2};
        // The last three places of the table, so that a reader stopping short of its end is
        // noticed.
        banks[10337] = {3};
        banks[10338] = {4};
        banks[10339] = {5};
    }
};

// Reads a little-endian 32-bit word at a byte offset: the bytes 01 02 00 00 give 0x0201, or 513.
// The offset need not be aligned, but at + 3 has to lie inside the vector.
inline uint32_t _Word(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}
// The inverse of _Word, low byte first. It overwrites four bytes in place and never grows the
// vector, which makes it fit for the spoiling hooks.
inline void _SetWord(std::vector<uint8_t>* p, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
    {
        (*p)[at + size_t(i)] = uint8_t(v >> (8 * i));
    }
}
inline void _SetHalf(std::vector<uint8_t>* p, size_t at, uint16_t v)
{
    (*p)[at] = uint8_t(v);
    (*p)[at + 1] = uint8_t(v >> 8);
}

// Keeps the lines that contain the text anywhere, not just at their start, in the order they were
// printed.
inline std::vector<std::string> _Lines(const std::string& sOut, const std::string& sStart)
{
    std::vector<std::string> out;
    std::istringstream in(sOut);
    std::string sLine;
    while (std::getline(in, sLine))
    {
        if (sLine.find(sStart) != std::string::npos)
        {
            out.push_back(sLine);
        }
    }
    return out;
}

// "commentary bank 2331" from the caption lines of captured output, in order.
inline std::vector<std::string> _Said(const std::string& sOut)
{
    std::vector<std::string> out;
    for (const std::string& s : _Lines(sOut, "caption "))
    {
        // The space before the word is matched but skipped by at + 1, and the text is cut before
        // the opening quote of the spoken words. A line without a quote is kept to its end,
        // because substr then gets npos as its length.
        const size_t at = s.find(" commentary ");
        if (at != std::string::npos)
        {
            const std::string sRest = s.substr(at + 1);
            out.push_back(sRest.substr(0, sRest.find(" \"")));
        }
    }
    return out;
}

// Shared by all tests of the program, so SetUp and StartRouter both empty it.
inline std::vector<Event_structEvent> _runTo;
inline int _OnRunTo(Event_structEvent* pEvent)
{
    // The event is copied, so the record stays readable after the handler returns.
    _runTo.push_back(*pEvent);
    return 0;
}

// Saves the globals, points them at its own clubs and settings, and restores them afterwards. A
// test calls SetRoster for the players it needs, then Start, and StartRouter if it publishes game
// events.
class CommentTest : public AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        savedGame_ = Game_game;
        savedHome_ = Team_pteamHome;
        savedAway_ = Team_pteamAway;
        std::copy(std::begin(Player_applayer), std::end(Player_applayer), savedRoles_);
        // Roles left from another test would point at players that no longer exist.
        std::fill(std::begin(Player_applayer), std::end(Player_applayer), nullptr);
        savedOptions_ = Preg_ShellGameSettings.GameOptions;
        savedBall_ = Ball_ballGame;
        Game_game.psettings = &settings_;
        Game_game.bPaused = 0;
        Game_game.iState = GAME_STATE_NULL;
        settings_.iMode = PRDB_GAMEMODE_EXHIBITION;
        Team_pteamHome = &teams_[1];
        Team_pteamAway = &teams_[0];
        // Empty rosters leave both clubs with size 0 until the test names its players.
        SetRoster(0, {});
        SetRoster(1, {});
        _runTo.clear();
        // Full volume in each option, so that no expected level is scaled down by the settings.
        Game_tOptions& o = Preg_ShellGameSettings.GameOptions;
        o.fPAVol = o.fAnnouncerVol = o.fMusicVol = o.fCrowdVol = o.fUmpireVol = o.fGameFXVol = 1.0f;
        // The commentary's records are globals too; without this, hits and runners noted by an
        // earlier test would still be there.
        _CommentaryGuru.HitGuru = AudioComment_HitGuruType{};
        _CommentaryGuru.BaseRunnerGuru = AudioComment_BaseRunnerGuruType{};
        Aud_tCommentary = Aud_tCommentaryType{};
    }
    void TearDown() override
    {
        // The game's audio ends while the fixture's clubs are still in place; the globals are
        // restored only after the audio has been forgotten.
        Audio_GameToShell();
        // The subscriber record is a member of the fixture, so its handler and event list are
        // taken away before it is destroyed.
        Event_Subscribe(&runToSubscriber_, nullptr, nullptr, nullptr);
        Audio_Forget();
        Audio_CaptionsEnable(0);
        Game_game = savedGame_;
        Team_pteamHome = savedHome_;
        Team_pteamAway = savedAway_;
        std::copy(std::begin(savedRoles_), std::end(savedRoles_), Player_applayer);
        Preg_ShellGameSettings.GameOptions = savedOptions_;
        Ball_ballGame = savedBall_;
        AudioTest::TearDown();
    }

    // Side 1 is home. Player i has roster slot i and player id ids[i].
    void SetRoster(int iSide, const std::vector<int>& ids)
    {
        // Fills the records of one side and links them to each other, starting each from a blank
        // value. Calling it again with fewer ids leaves the old roster pointers behind, but
        // iRosterSize no longer covers them.
        Team_tTeam& team = teams_[iSide];
        team.iRosterSize = int(ids.size());
        for (size_t i = 0; i < ids.size() && i < TEAM_ROSTER_MAX; ++i)
        {
            Player_tPlayer& p = players_[iSide][i];
            p = Player_tPlayer{};
            p.pteam = &team;
            p.iRosterID = int(i);
            p.pstats = &stats_[iSide][i];
            stats_[iSide][i] = Stats_tDBForm{};
            stats_[iSide][i].s16GENERAL_ID = int16_t(ids[i]);
            stats_[iSide][i].aGEN_NUMBER[0] = '2';
            stats_[iSide][i].aGEN_NUMBER[1] = '3';
            p.pbaserunner = &runners_[iSide][i];
            runners_[iSide][i] = BaseRunner_tBaseRunner{};
            // An active character: a runner role he fills counts as occupied.
            chars_[iSide][i] = Char_tCharacter{};
            chars_[iSide][i].iState = CHAR_STATE_LEADOFF;
            p.pcharacter = &chars_[iSide][i];
            team.applayerRoster[i] = &p;
        }
    }
    Player_tPlayer* Home(int i)
    {
        return &players_[1][i];
    }

    // The kit's disc with the commentary archive; the audio started and the game's audio begun.
    void Start(const CommentArchive& archive = {}, bool bCaptions = false)
    {
        // Order matters here: the disc is described, built and booted before the audio is
        // initialised from it. A failed ASSERT leaves only this function, so the calling test
        // would still run on.
        AudioTestDiscSpec spec;
        // The archive goes into the lambdas by value, so they do not depend on the caller's
        // object, which may be a temporary.
        spec.fnMoreFiles = [this, archive](MkDisc_tContent* pContent)
        {
            if (archive.fnMoreFiles)
            {
                archive.fnMoreFiles(pContent);
            }
            if (!archive.bRegister)
            {
                return;
            }
            MkDisc_RegisterMember(pContent, "AUDIO\\COMMENT.DIR", "UniqueNameList.xml.bin",
                                  [archive](std::vector<uint8_t>* p)
                                  {
                                      std::string sError;
                                      // A table the writer refuses makes the member fail by
                                      // returning false; the spoiling hook runs only on bytes that
                                      // were written.
                                      if (!MkAudio_WriteNameList(archive.names, p, &sError))
                                          return false;
                                      if (archive.fnNames)
                                          archive.fnNames(p);
                                      return true;
                                  });
            MkDisc_RegisterMember(pContent, "AUDIO\\COMMENT.DIR", "CommentMacro.xml.bin",
                                  [this, archive](std::vector<uint8_t>* p)
                                  {
                                      std::vector<MkAudio_tClipLocation> clips;
                                      for (int i = 0; i < kClipIndices; ++i)
                                      {
                                          // Wraps the 15100 indices round the kit's few clips, so
                                          // index 2331 plays the same clip as index 3 when there
                                          // are eight.
                                          const MkAudio_tClipPlace& c = clips_[size_t(i % kClips)];
                                          clips.push_back({int32_t(c.uiSector), c.uiBytes});
                                      }
                                      *p = MkAudio_WriteClipLocations(clips);
                                      if (archive.fnClips)
                                          archive.fnClips(p);
                                      return true;
                                  });
            MkDisc_RegisterMember(pContent, "AUDIO\\COMMENT.DIR", "CommentBank.xml.bin",
                                  [archive](std::vector<uint8_t>* p)
                                  {
                                      std::string sError;
                                      if (!MkAudio_WriteBankTable(archive.banks, p, &sError))
                                          return false;
                                      if (archive.fnBanks)
                                          archive.fnBanks(p);
                                      return true;
                                  });
        };
        BuildDisc(spec);
        Boot();
        ClRwFileSys::init();  // the disc's file system (other tests install their own)
        // Drops what an earlier test left in the audio, so that Audio_Init starts from nothing.
        Audio_Forget();
        Audio_CaptionsEnable(bCaptions ? 1 : 0);
        ASSERT_EQ(Audio_Init(), 1);
        Tick();
        Audio_ShellToGame();
        // Commands sent while starting up are discarded, so a test sees only those it causes.
        ClearSent();
    }

    // The router in the regular game (its mode is fixed by the first event it hears) and a
    // recorder of runner advances.
    void StartRouter()
    {
        AudioEvent_Init();
        // Published before the recorder subscribes, so this first event fixes the mode without
        // being recorded.
        Event_Publish(EVENT_TYPE_runTo, 0, 0);
        ASSERT_EQ(AudioEvent_getMode(), emRegularGame);
        // Static, so the list outlives this call; the zero entry ends it.
        static const Event_enumType kTypes[] = {EVENT_TYPE_runTo, Event_enumType(0)};
        Event_Subscribe(&runToSubscriber_, "runTo test", _OnRunTo, kTypes);
        _runTo.clear();
    }

    void Frame(int iFrames = 1)
    {
        for (int i = 0; i < iFrames; ++i)
        {
            Audio_Update(1.0f / 60.0f);
            Tick();
        }
    }
    // Frames until the commentary voice is free (at most 10 s).
    void UntilFree()
    {
        // Needs Start first, since it reads the voice. The limit of 600 frames at 60 a second
        // keeps a stuck voice from hanging the test, and the assertion then reports it.
        for (int i = 0; i < 600 && _CommentaryGuru.pVoice->eStatus != VOICE_STATUS_FREE; ++i)
        {
            Frame();
        }
        ASSERT_EQ(_CommentaryGuru.pVoice->eStatus, VOICE_STATUS_FREE);
    }
    // The voice held busy (the queue then waits) or let go, without sound.
    void HoldVoice(bool bBusy)
    {
        // Only the status field is written; no command goes to the sound module, so nothing starts
        // or stops.
        _CommentaryGuru.pVoice->eStatus = bBusy ? VOICE_STATUS_PLAYING : VOICE_STATUS_FREE;
    }

    Game_tSettings settings_{};
    Team_tTeam teams_[2]{};
    // Players, stats, runners and characters are parallel arrays indexed by side and roster slot;
    // SetRoster ties the entries with the same indices together.
    Player_tPlayer players_[2][TEAM_ROSTER_MAX]{};
    Stats_tDBForm stats_[2][TEAM_ROSTER_MAX]{};
    BaseRunner_tBaseRunner runners_[2][TEAM_ROSTER_MAX]{};
    Char_tCharacter chars_[2][TEAM_ROSTER_MAX]{};
    Event_tSubscriberData runToSubscriber_{};

private:
    Game_tGame savedGame_{};
    Team_tTeam* savedHome_ = nullptr;
    Team_tTeam* savedAway_ = nullptr;
    Player_tPlayer* savedRoles_[PLAYER_ROLES]{};
    Game_tOptions savedOptions_{};
    Ball_tBall savedBall_{};
};
