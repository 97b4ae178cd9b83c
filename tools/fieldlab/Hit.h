#pragma once
// fieldlab --hit: a batted ball played against the computer defence in a started game on the
// sample park, printed every 6th frame (closest and selected fielder, the selected fielder's
// intercept, every fielder's assignment).
//
//   fieldlab --hit MPH,LAUNCH,SPRAY [--runners F,S,T] [--outs N] [--give R,B]
//     MPH     speed off the bat, 20..130 mph
//     LAUNCH  degrees above the ground (negative into it), -60..89
//     SPRAY   degrees from the first-base line toward the third-base line, -45..135
//     F,S,T   1 for a runner leading off first, second, third (0 for none)
//     N       outs before the ball is hit, 0..2
//     R,B     the fielder of role R (0..8) is handed the ball once it is within 5 ft of him and
//             throws it to base B (1..4): a stand-in for the selected fielder's own play
//
// Each printed frame ends with the cover men (role, cover state, side of the bag, facing in
// degrees and the animation he plays) and the runners (R0 the batter to R3 the runner from
// third: his base-path location and his order, "to" a base, "hold" or "out"); after the play
// each runner's last base.
// Options are rows of the table in Hit.cpp: a row names the option, how many values it takes
// and the function that reads them into FieldLab_tHit. Each printed frame is a list of columns
// (FieldLab_HitColumns) that the play's other printers extend the same way.

#include <cstdio>

struct FieldLab_tHit
{
    float fMph = 0.0f;
    float fLaunch = 0.0f;  // degrees
    float fSpray = 0.0f;   // degrees from the first-base line
    bool bHit = false;
    int aiRunner[3] = {0, 0, 0};  // first, second, third
    int iOuts = 0;
    int iGiveRole = -1;  // --give: the role handed the ball, -1 for none
    int iGiveBase = 0;
};

// Reads the command line into *phit; false (with a message on stderr) for anything it does not
// understand.
bool FieldLab_ParseHit(int argc, char** argv, FieldLab_tHit* phit);
// Plays the ball; answers the program's exit status.
int FieldLab_RunHit(int argc, char** argv);
