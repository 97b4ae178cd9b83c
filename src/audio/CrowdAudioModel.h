#pragma once
// The crowd's engine as its reaction rules, tests and benchmarks see it: the loops, the
// envelope players, the levels and the tables.

#include <array>
#include <cstdint>

#include "src/audio/CrowdAudio.h"

struct Player_tPlayer;

// One segment of an envelope table: the level (0..255) is reached linearly over the duration
// (seconds); a duration of 0 ends the table.
struct CrowdAud_tSegment
{
    float fDuration;
    uint32_t uLevel;
};

// The ten envelope tables, indexed by enumADSRState.
extern const std::array<const CrowdAud_tSegment*, ADSRStates> CrowdAud_apADSRTables;

inline constexpr int CROWD_BASELINE_ROWS = 31;    // home lead -10 .. +20
inline constexpr int CROWD_BASELINE_COLUMNS = 9;  // innings 1 .. 9 and later
inline constexpr int CROWD_BASELINE_MIN_LEAD = -10;
inline constexpr int CROWD_BASELINE_MAX_LEAD = 20;
// Percent of full volume, by home lead + 10 and inning - 1.
extern const float f16Crowdbaseline[CROWD_BASELINE_ROWS][CROWD_BASELINE_COLUMNS];
// Percent, by the number of runners on base.
extern const float f16BaseRunnerBaseLine[5];

// The baseline (fraction of full volume) for a home lead and an inning: the lead clamped to
// -10..+20, the inning to 1..9 (an inning of 0 before the first pitch reads the first column).
float CrowdAud_LookupBaseline(int iHomeLead, int iInning);
// The runners' part of the baseline (fraction) for a count of runners, clamped to 0..4.
float CrowdAud_LookupRunnerBaseline(int iRunners);

// One looping effect.
struct Aud_cLoop
{
    int iPort;          // effect handle (may be -1: refused)
    int iSample;        // not used by the crowd
    float fVolume;      // the volume now applied, 0..1
    float fVolumeDest;  // the volume it moves toward
    int bActive;
};

// One crowd loop: its front-speaker effect (index 0) and, with surround speakers only, its rear
// one (index 1).
struct AudioEffect
{
    Aud_cLoop theEffects[2];
    int bActive;  // started; cleared when the game goes to the shell

    // Starts the loop's effects silent and looping.
    void Initialize(int iFrontEffect, int iRearEffect);
    // Moves entry iIndex 0.005 toward its destination and sends crowd volume x (0.15 + volume);
    // within 0.01 of the destination nothing moves and nothing is sent.
    void UpdateSampleVolume(int iIndex);
    void SetDestination(float fVolume);
};
extern AudioEffect theCheerLoop, theClapLoop, theBooLoop;

// A level envelope player. Starts idle with its tables, so a request that comes before the
// crowd's first update finds a usable record.
struct _ADSRState
{
    std::array<const CrowdAud_tSegment*, ADSRStates> pCurrentADSR = CrowdAud_apADSRTables;
    enumADSRState ADSRState = ADSRStateIdle;
    float fStateTime = 0.0f;           // seconds in the current segment
    float fStateTimeRemaining = 0.0f;  // seconds left in it
    float fVolumeDelta = 0.0f;         // per second
    float fVolumetarget = 0.0f;        // 0..1, where the segment ends
    float fVolume = 0.0f;              // 0..1, the level now
    // A second additive level and its target; nothing sets them, they stay 0.
    float fBaselineTarget = 0.0f, fBaseline = 0.0f;
    // The reaction's loudness and its follower.
    float fModifierVolumeTarget = 0.0f, fModifierVolume = 0.0f;
    int iSubState = 0;     // the current segment
    int bInitialized = 0;  // the record has been reset by its update

    // Clears the record (ADSRState idle, tables set); leaves bInitialized 0.
    void Reset();
    // One frame of seconds: nothing while the game is paused or when idle; otherwise the
    // followers, the segment walk and the loop destinations of the envelope playing.
    void Update(float a_fElapsedTime);
    // Starts an envelope from the level the record has now; nothing when it already plays it.
    void SetState(enumADSRState eADSRNewState, float fLevelModifier);
};
extern _ADSRState adsrPrimary;  // every envelope but the boo
extern _ADSRState adsrBoo;      // the boo envelope

// The crowd's levels. Reset only by the program's start.
struct CrowdAud_tLevels
{
    float fBaseline;   // rebuilt every frame; reactions add it to their one-shot levels
    float fBuzzLevel;  // decaying excitement, 0 .. _fBuzzMax
    float fVolume;     // the level the last reaction rule worked out (one rule reads it)
    int iOneShotSample;
    float fOneShotVolume;
};
extern CrowdAud_tLevels CrowdAud_levels;

inline constexpr float _fBuzzDecay = -0.0007f;  // per frame
inline constexpr float _fBuzzMax = 0.5f;
inline constexpr float _fModifierChangeDenom = 10.0f;

// Adds to the buzz, kept within 0 .. _fBuzzMax.
void _AddToBuzzLevel(float fDelta);

// The reactions the crowd's update runs: the ground-ball watch every frame and, when the delay
// runs out, the hit reaction (with the kept parameters) or the tag-up judgement after a catch.
void _GrounderEntersOutfieldCheck();
void CrowdAud_PlayCrowdEffectHit(int* anParameter);
void _PlayCrowdEffectCatchFlyOutDelayed();
// The caught-fly reaction (from the out rule).
void CrowdAud_PlayCrowdEffectCatchFlyOut(int* anParameter);
// The batting side's player at a fielding position (low 8 bits): his role, and himself through
// ppPlayer when not null; -1 when there is no batting side or no such player.
int _FindPlayerRoleFromPosition(int iPosition, Player_tPlayer** ppPlayer = nullptr);
