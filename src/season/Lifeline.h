#pragma once
// Player development: the overall rating every part of the program compares players by, the
// walk and strike-out ratings it reads, the projections built on the career model, and the
// yearly career step (experience, level changes, physical aging) of the year change. Every
// function works in place on one record and draws from the program's generator (Rand_rand);
// the projections reseed it (see Lifeline_GetFutureRating). A null record does nothing and
// answers 0.

struct Stats_tDBForm;

// ---- ratings ----

// The stored overall rating.
int Lifeline_GetRating(Stats_tDBForm* pStats);
// Stores the pitcher's or batter's formula value as the overall rating.
void Lifeline_SetRating(Stats_tDBForm* pStats);
// 0..100 from hitting, power, eye, contact, running and fielding, summed in single precision.
int LifeLine_CalculateBatterRating(Stats_tDBForm* pStats);
// 0..100 from hits and walks allowed, strike-outs, health and every pitch's quality.
int LifeLine_CalculatePitcherRating(Stats_tDBForm* pStats);
// A pitcher's walk and strike-out tendencies from his ratings, then every player's eye and
// strike-out outs from his batting ratings. The bytes saturate.
void Lifeline_SetOnByWalkAndOutByKO(Stats_tDBForm* pStats);
// For a pitcher only: s8PITCH_BB and s8PITCH_OUT_BY_KO (his strike-out rating is read as 100 at
// most, where the divisor would otherwise reach 0 at 126).
void _SetPitcherOnByWalkAndOutByKO(Stats_tDBForm* pStats);

// ---- projections ----

int Lifeline_GetPotentialRating(Stats_tDBForm* pStats);
// The projection to peak 1 while he is younger, else his overall rating.
void Lifeline_SetPotentialRating(Stats_tDBForm* pStats);
// The overall rating iYears from now (negative: years ago; at most 127 either way): the
// experience the charts give without coaching, the level change it makes, and for a pitcher the
// years of aging. Seeds the generator from the record so the answer repeats; the record is
// byte-for-byte unchanged afterwards and the generator is reseeded from psGetRandomSeed.
int Lifeline_GetFutureRating(Stats_tDBForm* pStats, int iYears);
// Stores the potential rating into *piPeakRating; true when he is past peak 2.
int Lifeline_IsPastPeak(Stats_tDBForm* pStats, int* piPeakRating);
// The potential grade 1..12 as his club's scout sees it: the scout's error is seeded from the
// name, so it is the same every time; the generator is reseeded from psGetRandomSeed after.
int LifeLine_GetPotential(Stats_tDBForm* pStats);
// Mean age (cut toward zero) of the players on the club's list; 0 for a club without players.
int Lifeline_GetAvgTeamAge(int iTeamIndex);

// ---- the yearly career step ----

// The year's experience along the career curve (after the age was advanced) and the level
// changes it makes; the club's coaches speed it up or slow it down.
void LifeLine_ChangeExperience(Stats_tDBForm* pStats);
// The batting and fielding ratings moved by levelChange experience levels, and for a
// non-pitcher the overall rating again. Also used by generation and projection.
void _LevelUpDown(Stats_tDBForm* pStats, int levelChange);
// The pitching counterpart: stamina, every pitch, hits allowed, walks, strike-outs, the hands;
// then his walk and strike-out tendencies and his overall rating.
void _LevelUpDownPitcher(Stats_tDBForm* pStats, float levelChange);
// One year of physical aging of speed, stealing, injuries, weight, fielding, eye, contact and
// aggressiveness; the elbow supporter and shin guard; the three kinds of outs.
void LifeLine_AgePlayer(Stats_tDBForm* pStats);
// One year of a pitcher's stamina, pitch speeds and controls; with bReverseAging a year undone.
void LifeLine_AgePitcherPlayer(Stats_tDBForm* pStats, int bReverseAging);
// The experience and potential a serious injury takes (the potential stays at least 1).
void LifeLine_SeriousInjuryExp(Stats_tDBForm* pStats);

// ---- generation ----

// Turns the record into a random young player of the position it names (s8GEN_POSITION 1..9;
// a pitcher's stamina follows cPITCH_SUGGESTED_ROLE 'S', 'L', 'M' or 'U'): body, handedness,
// number, an archetype and its ratings (a pitcher's repertoire), potential and peaks, an
// experience below an established player's, his projection and worth. bSetToMinors sends him to
// the minors, else he is a major leaguer; bGenerateName gives him a new invented name. Another
// position keeps the record's ratings and gets age 0. Draws from the program's generator in a
// fixed order; the projection reseeds it from psGetRandomSeed at the end.
void LifeLine_GeneratePlayer(Stats_tDBForm* pStats, int bSetToMinors, int bGenerateName);

// ---- helpers ----

// iNum clamped to 0..100 (shared with the line-up's depth chart, which defines it).
int _CheckBounds(int iNum);
// iMin below iMin, else iMax above iMax, else iNum (so iMin wins when iMax < iMin).
int _CheckBounds2(int iNum, int iMin, int iMax);
// The potential grade 1..12 nearest to the record's.
int Lifeline_PotentialGrade(const Stats_tDBForm* pStats);
// The record's archetype when usable (a pitcher's 28..30, anybody's 0..30), else his
// position's; a designated hitter's, and an unknown position's, is first base's.
int Lifeline_Archetype(const Stats_tDBForm* pStats);
