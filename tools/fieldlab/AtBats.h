#pragma once
// fieldlab --at-bats N --batter ID --pitcher ID: N plate appearances of the generated batter
// against the generated pitcher, both played by the computer: each pitch's type, zone and
// placement, the batter's guess, whether he swings, with what swing and where. A swing is
// counted as a strike (no contact is modelled here) and a swing with two strikes ends the
// appearance as put in play.

int FieldLab_RunAtBats(int argc, char** argv);
