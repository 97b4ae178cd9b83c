#pragma once
// What a scout counts in a computer game (--cpu-game): the box-score figures of both sides, the
// pitches, swings and contact, the kinds of balls in play, and how the runners moved. The
// follower watches the game's events from the first frame of play; the box-score lines are read
// when the game is over. build/bin/playstats adds the figures of many games together.

#include <cstdint>

// Counts of one game, both sides together unless named per side. 32-bit counts only: the record
// is copied between processes as it stands, and games are added field by field.
struct CpuGame_tFigures
{
    int32_t iGames;         // 1 for a game followed to its end
    int32_t iExtraInnings;  // games that went past the ninth
    int32_t iInnings;       // innings begun
    int32_t aiRuns[2];      // visitors, home
    int32_t iHomeWins;
    // Batting (from the box score).
    int32_t iPlateAppearances, iAtBats, iHits, iDoubles, iTriples, iHomeRuns, iWalks, iStrikeOuts,
        iHitByPitch, iSacrifices, iStolenBases, iCaughtStealing, iErrors;
    int32_t iWildPitches, iPassedBalls;
    // Pitches and swings; the zone by the cell the pitch crossed.
    int32_t iPitches, iFouls, iSwings, iWhiffs;
    int32_t iSwingsInZone, iContactInZone, iSwingsOutOfZone, iContactOutOfZone;
    // Balls in play by kind, and their exit speed in tenths of a mile an hour, summed.
    int32_t iBallsInPlay, iGrounders, iLiners, iFlies, iPopUps, iBunts;
    int32_t iExitSpeedTenths;
    // Double plays by the batter's out: on the ground or a fly caught.
    int32_t iGroundDoublePlays, iFlyDoublePlays;
    // Fly outs with a runner on and fewer than two out, and those with a runner doubled off.
    int32_t iFlyOutsWithRunners, iRunnersDoubledOff;
    // Fly outs by the position of the fielder who caught them (index 1..9); pop-ups caught.
    int32_t aiFlyOutsBy[10];
    int32_t aiPopUpsBy[10];
    // Singles with a runner on second, and how often he scored; with one on first, and how
    // often he reached third.
    int32_t iSinglesRunnerOnSecond, iRunnerFromSecondScored;
    int32_t iSinglesRunnerOnFirst, iRunnerFromFirstToThird;
};

// From the first frame of play: clears the figures and follows the game's events.
void CpuGameFigures_Start();
// At the end of the followed game: stops following and reads the box score. bComplete: the game
// was played out (its result counts).
void CpuGameFigures_Finish(bool bComplete);
// The figures of the last game followed.
const CpuGame_tFigures& CpuGameFigures_Get();
