#pragma once
// The steps of player and pitcher generation (LifeLine_GeneratePlayer in Lifeline.h), exposed for
// the tests: the Gaussian draws, the pitch groups and sets, and the repertoire's ranking,
// bonuses and likelihoods. Every draw comes from the program's generator (Rand_rand), in the
// order the generation takes them.

#include <cstdint>

#include "src/season/LifelineGenerateTables.h"

struct Stats_tDBForm;

// A standard normal variate by the polar method (two draws per try; one of the pair is used).
float _GaussianRand();
// truncate(avg + stddev x g), drawn again while outside lbound..ubound. The bounds are tested on
// the whole number, so an extreme draw is drawn again instead of wrapping into its byte. Bounds
// that cross answer lbound without a draw.
int _BoundedGaussian(int lbound, int avg, int ubound, int stddev);
inline int _BoundedGaussian(const Lifeline_tDist& d)
{
    return _BoundedGaussian(d.lbound, d.avg, d.ubound, d.stddev);
}

// The body, handedness and batting and fielding setters in their order, age first: the bounded
// Gaussians of d, the split ratings' means moved by the batting side.
void Lifeline_SetAttributes(Stats_tDBForm* pStats, const Lifeline_tGenDists& d);

// ---- pitchers ----

// Pitch list indexes of the repertoire arrays.
enum Lifeline_tPitchIndex : int
{
    LIFELINE_PITCH_FASTBALL,
    LIFELINE_PITCH_SPLITTER,
    LIFELINE_PITCH_SINKER,
    LIFELINE_PITCH_SLIDER,
    LIFELINE_PITCH_CHANGEUP,
    LIFELINE_PITCH_CURVEBALL,
    LIFELINE_PITCH_SCREWBALL,
    LIFELINE_PITCH_KNUCKLEBALL,
    LIFELINE_PITCH_CUTTER,
    LIFELINE_PITCH_CNT,
};

// A pitch of the group to add given which of its pitches he has (pitch list index), or -1.
int _Group1(int bSlider, int bCurve, int bChangeup);
int _Group2(int bSinker, int bSplitter, int bCutter);
int _Group3(int bScrewball, int bKnuckleball);
// Picks a group, marks its answer in pitches and answers it (or -1).
int _RandomSet1(uint8_t* pitches);
int _RandomSet2(uint8_t* pitches);

// Every thrown pitch's speed from one bounded Gaussian; the others 0.
void _SetPitchSpeed(Stats_tDBForm* pStats, const uint8_t* pitches, const Lifeline_tDist& d);
// Eight bounded Gaussians; the cutter and the sinker share one. Pitches not thrown get 0.
void _SetPitchMovement(Stats_tDBForm* pStats, const uint8_t* pitches, const Lifeline_tDist& d);
void _SetPitchControl(Stats_tDBForm* pStats, const uint8_t* pitches, const Lifeline_tDist& d);
// Best first by speed + control + movement; ties keep their order.
void _SortPitchOrder(Stats_tDBForm* pStats, int* pitchOrder, int numPitches);
// The best pitch gains up to bonus, the worst (unless the cutter) loses up to it; one draw.
void _PitchBonuses(Stats_tDBForm* pStats, const int* pitchOrder, int numPitches, float bonus);
// The raw draws as shares of 100 down the ranking (a zero sum shares evenly).
void _SetPitchLhood(Stats_tDBForm* pStats, const int* pitchOrder, int numPitches,
                    const int8_t* plhood);
// The pitcher's branch of the generation: body and common ratings, repertoire, archetype and
// stuff, likelihoods, walk and strike-out tendencies, the ratings against each hand and the
// hits allowed, and the pitch types' speed limits.
void _PitcherStats(Stats_tDBForm* pStats);

// The record's speed, movement, control and likelihood of a pitch list index.
int8_t* Lifeline_PitchSpeed(Stats_tDBForm* pStats, int iPitch);
int8_t* Lifeline_PitchMovement(Stats_tDBForm* pStats, int iPitch);
int8_t* Lifeline_PitchControl(Stats_tDBForm* pStats, int iPitch);
int8_t* Lifeline_PitchLhood(Stats_tDBForm* pStats, int iPitch);
// The pitch type of the game's pitch specifications (Pitcher_GetMinMaxSpeed).
int Lifeline_PitchType(int iPitch);
