#pragma once
// fieldlab's hand-built play situations: a small text file places runners, fielders and the
// ball in a started game, and the timing model's cache is printed for it.
//
// One directive a line; '#' starts a comment:
//   state NAME                 game state (SET, PITCH, HITINAIR, HITONGROUND, FOUL, FIELDED,
//                              THROWN, LOOSEBALL)
//   outs N                     0..3
//   runner ROLE LOCATION [previous B] [target B] [forced B]
//                              role 9 (batter) .. 12, base-path location in bases (first base
//                              at 1.0) on the line between his bases; bases 0..4
//   fielder ROLE X,Y           a fielder (0..8) moved from his normal spot (feet)
//   ball held ROLE             the fielder holds the ball where he stands
//   ball thrown BASE SPEED X,Y[,Z]
//                              the ball in flight toward a base (1..4) at SPEED ft/s

#include <cstdio>
#include <string>

struct FieldLab_tRunner
{
    int iRole = -1;
    float fLocation = 0.0f;
    int iPrevious = -1;  // -1: the base below the location
    int iTarget = 0;
    int iForced = 0;
};

struct FieldLab_tSituation
{
    int iState = 0;  // Game_enumState
    int iOuts = 0;
    FieldLab_tRunner arunner[4];  // roles 9..12; iRole -1 when empty
    bool abMoved[9] = {};
    float afX[9] = {}, afY[9] = {};
    bool bHeld = false;
    int iHolder = -1;
    int iThrowBase = 0;
    float fThrowSpeed = 0.0f;
    float fBallX = 0.0f, fBallY = 0.0f, fBallZ = 6.0f;
};

// Starts an exhibition game between two generated clubs, both played by the computer, and
// runs it to the first pitch's signs; false when it does not get there. FieldLab_EndGame
// closes it.
bool FieldLab_StartGame();
void FieldLab_EndGame();
// Reads a situation; false with a message naming the line for anything it does not understand
// or a value out of range.
bool FieldLab_ParseSituation(const std::string& text, FieldLab_tSituation* psit, std::string* perr);
// Puts the situation into the started game: fielders on their normal spots unless moved,
// runners from the offense's bench (the batter himself for role 9), the ball, state and outs.
void FieldLab_ApplySituation(const FieldLab_tSituation& sit);
// Runs the timing model once and prints its cache.
void FieldLab_PrintCache(std::FILE* pf);
