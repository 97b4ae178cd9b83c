#pragma once
// Sound effects: one sample bank loaded into sound memory at start-up and played from there on
// hardware channels, 54 effect slots, volume, kill, block and the end watch that publishes
// EVENT_TYPE_AudioClipComplete. Every effect starts silent: callers set its volume right after.

#include <cstdint>

#include "src/audio/AudioPS2.h"
#include "src/audio/AudioSys.h"

// Effect ids; the id is also the sample number in the bank.
enum Aud_enumEffects : int
{
    sfk_darevavado_mov5b = 0,
    sfk_darevavado_enter2 = 1,
    sfk_darevavado_back = 2,
    sfk_menu_player_select = 3,
    sfk_menu_player_deselect = 4,
    sfk_menu_move_up_down = 5,
    sfk_menu_hilite_loop = 6,
    sfk_menu_forward_sub = 7,
    sfk_menu_bottom_line_expand = 8,
    sfk_menu_bottom_line_collapse = 9,
    sfk_menu_back_all = 10,
    sfk_playerhitwoodwall = 11,
    sfk_player_col_player01 = 12,
    sfk_player_catch_low1 = 13,
    sfk_grunt_excer_low = 14,
    sfk_slide_long1 = 15,
    sfk_grunt_excer_high = 16,
    sfk_grunt_impact_med = 17,
    sfk_ball_throw = 18,
    sfk_ball_hit_dirt_hard = 19,
    sfk_ball_hit_grass_hard = 20,
    sfk_ball_hit_dirt_soft = 21,
    sfk_bat_inside_hard1 = 22,
    sfk_bat_inside_soft1 = 23,
    sfk_bat_swing_hard1 = 24,
    sfk_bat_swing_soft1 = 25,
    sfk_bat_bunt = 26,
    sfk_catcher_catch_hard1 = 27,
    sfk_catcher_catch_hard2 = 28,
    sfk_catcher_catch_soft1 = 29,
    sfk_catcher_catch_soft2 = 30,
    sfk_glove_catch_hard1 = 31,
    sfk_glove_catch_hard2 = 32,
    sfk_glove_drag_ground1 = 33,
    sfk_CheerLarge = 34,
    sfk_CheerSmall = 35,
    sfk_crowd_ohh = 36,
    sfk_CHEnergyLoop1 = 37,
    sfk_Swipe = 38,
    sfk_CheerLoopFr = 39,
    sfk_ClapLoopFr = 40,
    sfk_BooLoopFr = 41,
    sfk_CheerMed1Fr = 42,
    sfk_CheerSmall1Fr = 43,
    sfk_Ohh1Fr = 44,
    sfk_CheerMed1Sr = 45,
    sfk_CheerSmall1Sr = 46,
    sfk_Ohh1Sr = 47,
    sfk_load_screen = 48,
    sfk_CheerLoopSr = 49,
    sfk_ClapLoopSr = 50,
    sfk_BooLoopSr = 51,
    sfk_BatHardFr = 52,
    sfk_BatSoftFr = 53,
    sfk_numEffects = 54
};

enum Aud_EffectPriorityType : int
{
    AUDIO_PRIORITY_HIGH = 1,
    AUDIO_PRIORITY_MEDIUM = 2,
    AUDIO_PRIORITY_LOW = 3
};

// Samples play at this rate.
inline constexpr uint32_t AUDIO_EFFECT_RATE = 22050;
// The first of the looping effects' channels and of the one-shots' (13 is in both rounds).
inline constexpr int AUDIO_EFFECT_FIRST_LOOP_CHANNEL = 10;
inline constexpr int AUDIO_EFFECT_LAST_LOOP_CHANNEL = 13;
inline constexpr int AUDIO_EFFECT_FIRST_ONESHOT_CHANNEL = 13;
inline constexpr int AUDIO_EFFECT_LAST_ONESHOT_CHANNEL = 23;
// Ids below this are menu sounds, which keep playing while the game is paused.
inline constexpr int AUDIO_EFFECT_FIRST_GAME_ID = 11;
// Effects and voices are sent 1.4 times the volume asked for.
inline constexpr float AUDIO_VOLUME_BOOST = 1.4f;

// A streamed or banked sound: its file id in the streaming client and its length.
struct VagFileType
{
    int iId;
    float SecondLength;
};

using Aud_tEffectCallback = void (*)(int);

// One effect slot; the slot number is the effect's handle.
struct Aud_structEffectType
{
    void* pClip;                            // null on this platform
    Aud_structPlayBufferType* pPlayBuffer;  // null on this platform
    float fVolume;  // the last volume set, boost included (unclamped); 1.0 when reset
    float fPitch;
    int s32Index;  // 0..53, fixed at initialisation
    int s32BufferIndex;
    int bLooping;
    int iStartFrame;
    Aud_EffectPriorityType priority;
    Aud_tEffectCallback pCallback;  // called with the handle when the effect ends
    int iInUse;
    int iSPUChannel;
    float m_f32StartSeconds;
    float m_f32TotalLength;
    int m_iClipIndex;  // the effect id played (after remapping)
};

inline constexpr int AUDIO_EFFECT_MONO_BUFFERS = 10;
inline constexpr int AUDIO_EFFECT_STEREO_BUFFERS = 10;
inline constexpr int AUDIO_EFFECT_ENV_BUFFERS = 2;

// Allocated by Audio_EffectsInit ("Effects Guru"); lives for the run.
struct Aud_EffectsGuruType
{
    Aud_structEffectType aEffect[sfk_numEffects];
    float fVolume;  // master, 1.0 at start
    int bBlocked;   // ids 0, 1, 2 and 6 are refused while set
    // Records of the neutral mixer layer, created and not played on this platform.
    Aud_structPlayBufferType* apMonoBuffer[AUDIO_EFFECT_MONO_BUFFERS];
    Aud_structPlayBufferType* apStereoBuffer[AUDIO_EFFECT_STEREO_BUFFERS];
    Aud_structPlayBufferType* apEnvBuffer[AUDIO_EFFECT_ENV_BUFFERS];
};

// The sample bank in sound memory and the slots whose end is watched.
class ClEffectsManager final : public ClVagFileManager
{
public:
    // Loads the bank into sound memory at the module's write address, waiting (at most 10 s)
    // for the load, and moves the stream-buffer address past it. A header missing, short or
    // unreadable loads no sample (one line); only the first 54 samples of a longer bank load; a
    // sample lying outside the body or sound memory stays silent.
    void LoadBank(const char* a_psBankBody, const char* a_psBankHeader);
    // Once a frame: holds game effects at pitch 0 while paused and completes every watched slot
    // whose channel has fallen silent (callback, reset, completion event).
    void UpdateVags();

    int m_iNumFilesInMemory = 0;
    int m_iNumEffectsUsed = 0;
    VagFileType m_VagFiles[sfk_numEffects] = {};
    Aud_structEffectType* m_pEffect[sfk_numEffects] = {};
};

extern ClEffectsManager cEffectGuru;

// Allocates and clears the effect record from the active heap, numbers the slots, master 1.0,
// not blocked; the channel rounds restart. Answers the record (kept as the module's).
Aud_EffectsGuruType* Audio_EffectsInit();
// iGame 0 loads "ENTIRE" from the disc's audio folder; other values do nothing.
void Audio_EffectsLoad(int iGame);

// Starts an effect silent: answers its handle 0..53, or -1 when refused (blocked menu ids,
// ids that never play, ids outside 0..53, all slots in use). Ids 52 and 53 play samples 23 and
// 22. a_tPriority 0 means medium; it has no further effect.
int Audio_EffectPlay(int a_iClipIndex, int a_bLoop, Aud_tEffectCallback a_pCallback,
                     int a_tPriority);
// Sends fVol x 1.4 (clamped to 0..1, times the master). Answers 0, or 1 for a handle outside
// 0..53 or a slot not in use.
int Audio_EffectSetVolume(int s32EffectHandle, float fVol);
// Sets the master and sends every playing effect's stored volume again. Answers 0.
int Audio_EffectSetMasterVolume(float fVol);
// Stops a playing effect (the end watch completes it) or, for a slot not in use, calls its
// callback; the slot is reset either way. Answers 0.
int Audio_EffectKill(int s32EffectHandle);
int Audio_EffectKillAll();
int Audio_EffectBlockAll();
int Audio_EffectUnBlockAll();
// No pan on this platform: answers 1.
int Audio_EffectSetPan(int s32EffectHandle, Aud_PlaybufferSpeakerConfig tConfig);
// Does nothing on this platform.
void Audio_EffectPlayDelayed();

// Forgets the effect record (Audio_Forget).
void Audio_EffectsForget();
// The effect record made by Audio_EffectsInit, or null before it.
Aud_EffectsGuruType* Audio_EffectsGuru();
