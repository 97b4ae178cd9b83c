// The audio front API on the in-process module: a repeated start-up, the shell and game modes,
// the volume follow-up, pause, the way back to the shell, and captions.

#include <algorithm>
#include <sstream>

#include "platform/sound/Sound.h"
#include "src/audio/Audio.h"
#include "src/audio/AudioCaptionsLog.h"
#include "src/audio/AudioComment.h"
#include "src/audio/AudioPA.h"
#include "src/shell/ShellGame.h"
#include "tests/audio/AudioTestKit.h"

namespace
{

// Checks the audio front from both sides: the state it leaves in its global records, and the
// commands that arrive at the in-process sound module. The tests begin with Start, which builds a
// disc, boots, runs the audio start-up and empties the command record, so that Sent later lists
// only what the test caused. Frame then carries time forward by running the audio update and the
// module tick in turn. The game options and the captions switch are global, so the fixture saves
// or resets them around each test.
constexpr int kSetVolume = 2;
constexpr int kSetPitch = 3;
constexpr int kPatchSfx = 28;
constexpr int kPause = 10;
constexpr int kResume = 11;

class AudioFront : public AudioTest
{
protected:
    // Every volume option starts at 1.0, so a test that changes one of them knows what the rest
    // contribute.
    void SetUp() override
    {
        AudioTest::SetUp();
        saved_ = Preg_ShellGameSettings.GameOptions;
        Game_tOptions& o = Preg_ShellGameSettings.GameOptions;
        o.fPAVol = o.fAnnouncerVol = o.fMusicVol = o.fCrowdVol = o.fUmpireVol = o.fGameFXVol = 1.0f;
    }
    // Audio_Forget must come before Audio_Init: with audio already up, Audio_Init returns 0 and
    // not the 1 asserted here. Captions are switched before the start-up, so it already runs with
    // the chosen setting.
    void Start(bool bCaptions = false, const AudioTestDiscSpec& spec = {})
    {
        BuildDisc(spec);
        Boot();
        Audio_Forget();
        Audio_CaptionsEnable(bCaptions);
        ASSERT_EQ(Audio_Init(), 1);
        Tick();
        ClearSent();
    }
    void TearDown() override
    {
        Audio_Forget();
        Audio_CaptionsEnable(0);
        Preg_ShellGameSettings.GameOptions = saved_;
        AudioTest::TearDown();
    }
    void Frame(int iFrames = 1)
    {
        for (int i = 0; i < iFrames; ++i)
        {
            Audio_Update(1.0f / 60.0f);
            Tick();
        }
    }
    Game_tOptions saved_{};
};

TEST_F(AudioFront, ASecondStartUpBuildsNothingAndForgetsThePlayingVoices)
{
    Start();
    Audio_ShellToGame();
    Aud_structVoice* pVoice = Audio_VoiceInit(73728, kClipFile, -1);
    // Two clips are stitched so that both the playing and the chained flag are set. The two checks
    // that follow prove this, otherwise the zeros expected after the second start-up would show
    // nothing.
    Audio_VoicePlayWithSectorInfoSitched(pVoice, clips_[0].uiBytes, clips_[0].uiSector, 1,
                                         clips_[1].uiBytes, clips_[1].uiSector, 2);
    EXPECT_EQ(pVoice->pVagVoice->m_bPlaying, 1);
    EXPECT_EQ(pVoice->pVagVoice->m_bChained, 1);
    Aud_EffectsGuruType* pEffects = Audio_EffectsGuru();
    ClearSent();
    EXPECT_EQ(Audio_Init(), 0);
    // Flushing sends whatever the second start-up queued. Without it, an empty list of bank loads
    // could just mean that the commands were still waiting.
    ASSERT_GE(FlushIOPCommand(0), 0);
    EXPECT_EQ(Audio_EffectsGuru(), pEffects);
    EXPECT_TRUE(Sent(kPatchSfx).empty()) << "the bank is not loaded again";
    EXPECT_EQ(pVoice->pVagVoice->m_bPlaying, 0);
    EXPECT_EQ(pVoice->pVagVoice->m_bChained, 0);
}

TEST_F(AudioFront, TheWayBackToTheShellNeedsAGameAndLeavesTheModulePaused)
{
    Start();
    // With no game begun this call must do nothing, neither send a batch nor set bPaused. The same
    // call after Audio_ShellToGame sends exactly one pause.
    Audio_GameToShell();
    EXPECT_TRUE(batches_.empty()) << "no game audio was started";
    EXPECT_EQ(_AudioSysGuru.bPaused, 0);

    Audio_ShellToGame();
    EXPECT_EQ(Audio_GetMode(), AUDIO_MODE_GAME);
    EXPECT_EQ(_AudioSysGuru.bInGame, 1);
    Audio_GameToShell();
    EXPECT_EQ(Audio_GetMode(), AUDIO_MODE_SHELL);
    EXPECT_EQ(Sent(kPause).size(), 1u);
    EXPECT_TRUE(Sent(kResume).empty());
    EXPECT_EQ(_AudioSysGuru.bPaused, 1);

    // In the shell a game effect is held at pitch 0; a menu effect is heard.
    const int hGame = Audio_EffectPlay(sfk_CheerLoopFr, 1, nullptr, 0);
    const int hMenu = Audio_EffectPlay(sfk_darevavado_enter2, 0, nullptr, 0);
    Audio_EffectSetVolume(hGame, 1.0f);
    Audio_EffectSetVolume(hMenu, 1.0f);
    const int iMenuChannel = Audio_EffectsGuru()->aEffect[hMenu].iSPUChannel;
    ClearSent();
    Frame(2);
    const std::vector<SoundTestCommand> pitches = Sent(kSetPitch);
    // The loop below would pass on an empty list, so at least one pitch command is required first.
    // Each must then be channel 10 with pitch 0, which also rules out any pitch command for the
    // menu effect.
    ASSERT_FALSE(pitches.empty());
    for (const SoundTestCommand& c : pitches)
    {
        EXPECT_EQ(c, (SoundTestCommand{kSetPitch, {10, 0}})) << "only the game effect";
    }
    EXPECT_GE(Sound_GetChannelBlock(iMenuChannel), 16) << "the menu effect plays on";
}

TEST_F(AudioFront, VolumeOptionsReachTheHardwareOnTheNextUpdate)
{
    Start();
    Game_tOptions& o = Preg_ShellGameSettings.GameOptions;
    const int h = Audio_EffectPlay(sfk_CheerLoopFr, 1, nullptr, 0);
    Audio_EffectSetVolume(h, 0.5f);
    Frame();

    // The shell: music from the music option, effects from the effects option.
    o.fMusicVol = 0.5f;
    o.fGameFXVol = 0.25f;
    ClearSent();
    Frame();
    EXPECT_FLOAT_EQ(Audio_getMusicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(Audio_EffectsGuru()->fVolume, 0.25f);
    std::vector<SoundTestCommand> volumes = Sent(kSetVolume);
    // The option 0.5 is stored with a boost of 1.4 as 0.7, and 0.7 * 4096 = 2867.2 is cut to 2867.
    // Channel 0 has the level on its first side only.
    EXPECT_NE(std::find(volumes.begin(), volumes.end(), SoundTestCommand{kSetVolume, {0, 2867, 0}}),
              volumes.end());
    // The effect's own 0.5 is boosted to 0.7, then scaled by the master: 0.7 * 0.25 * 4096 =
    // 716.8, sent as 716 on both sides.
    EXPECT_NE(
        std::find(volumes.begin(), volumes.end(), SoundTestCommand{kSetVolume, {10, 716, 716}}),
        volumes.end())
        << "the effect's stored 0.7 under a master of 0.25";

    // A game: the crowd bed follows the crowd option, the voices theirs. The bed starts, a little
    // louder, in the game's first update.
    Audio_ShellToGame();
    // This frame gets the start of the bed over with, so the commands recorded after ClearSent
    // come from the option changes alone.
    Frame();
    o.fCrowdVol = 0.25f;
    o.fPAVol = 0.75f;
    o.fUmpireVol = 0.5f;
    o.fAnnouncerVol = 0.0f;
    o.fGameFXVol = 0.0f;
    ClearSent();
    Frame();
    // In a game this getter follows the crowd option, 0.25 * 1.4 = 0.35, although the music option
    // is still 0.5.
    EXPECT_FLOAT_EQ(Audio_getMusicVolume(), 0.35f);
    EXPECT_FLOAT_EQ(AudioPA_GetPAVolume(), 0.75f);
    EXPECT_FLOAT_EQ(AudioPA_GetChatterVolume(), 0.2f);
    EXPECT_FLOAT_EQ(AudioPA_GetMusicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(AudioPA_GetUmpireVolume(), 0.5f);
    EXPECT_FLOAT_EQ(AudioComment_GetVolume(), 0.0f);
    volumes = Sent(kSetVolume);
    EXPECT_NE(std::find(volumes.begin(), volumes.end(), SoundTestCommand{kSetVolume, {10, 0, 0}}),
              volumes.end())
        << "effects volume 0 is silence";
}

// Captured standard output, one entry per line starting "caption".
std::vector<std::string> _Captions(const std::string& sOut)
{
    std::vector<std::string> out;
    std::istringstream in(sOut);
    std::string sLine;
    while (std::getline(in, sLine))
    {
        // Searching backwards from position 0 can only match at the start of the line, so this is
        // a prefix test.
        if (sLine.rfind("caption ", 0) == 0)
        {
            // Cuts the first three words. Position 8 is just past "caption ", the inner search
            // finds the end of the second word and the outer one the end of the third, so "caption
            // a b voice clip 5" gives "voice clip 5".
            out.push_back(sLine.substr(sLine.find(' ', sLine.find(' ', 8) + 1) + 1));
        }
    }
    return out;
}

TEST_F(AudioFront, StitchedAndQueuedClipsAreCaptionedInPlayingOrderWithTheirIds)
{
    Start(true);
    Audio_ShellToGame();
    Aud_structVoice* pVoice = Audio_VoiceInit(73728, kClipFile, -1);
    // The name becomes the first word of each caption; a voice left without one is captioned as
    // "voice", as the next test shows.
    pVoice->pszName = "play-by-play";
    testing::internal::CaptureStdout();
    // The flag AUDIO_VOICE_BANK_ID on the second id makes its caption read "bank 12" where a plain
    // id reads "clip 40".
    Audio_VoicePlayWithSectorInfoSitched(pVoice, clips_[0].uiBytes, clips_[0].uiSector, 40,
                                         clips_[2].uiBytes, clips_[2].uiSector,
                                         12 | AUDIO_VOICE_BANK_ID);
    Audio_VoicePlayWithSectorInfo(pVoice, clips_[3].uiBytes, clips_[3].uiSector, 41);
    // Waits until the voice is free and its queue is empty, since clip 41 is queued behind the
    // stitched pair. The limit of 600 frames, ten seconds at 60 a second, ends the test even if
    // the voice never finishes.
    for (int i = 0;
         i < 600 && (pVoice->eStatus != VOICE_STATUS_FREE || pVoice->queue.s32NumEntries); ++i)
    {
        Frame();
    }
    EXPECT_EQ(_Captions(testing::internal::GetCapturedStdout()),
              (std::vector<std::string>{"play-by-play clip 40 \"words of clip 0\"",
                                        "play-by-play bank 12 \"words of clip 2\"",
                                        "play-by-play clip 41 \"words of clip 3\""}));
}

TEST_F(AudioFront, ABadCaptionsManifestLeavesTheWordsOut)
{
    AudioTestDiscSpec spec;
    spec.bBadCaptions = true;
    // Capturing begins before Start, so messages printed during the start-up are part of the text
    // searched below.
    testing::internal::CaptureStdout();
    Start(true, spec);
    Audio_ShellToGame();
    Aud_structVoice* pVoice = Audio_VoiceInit(73728, kClipFile, -1);
    Audio_VoicePlayWithSectorInfo(pVoice, clips_[1].uiBytes, clips_[1].uiSector, 5);
    const std::string sOut = testing::internal::GetCapturedStdout();
    EXPECT_NE(sOut.find("the captions manifest is not used"), std::string::npos);
    EXPECT_EQ(_Captions(sOut), (std::vector<std::string>{"voice clip 5 \"\""}));
}

}  // namespace
