#pragma once
// fieldlab --pitches N --pitcher ID [--count B-S] [--outs O] [--runners BASES]: prints each of
// the computer's N pitch choices for the pitcher to the batter up (type, zone, desired result
// and call, placement in strike-zone units), the pitches counted as thrown to him in turn.

int FieldLab_RunPitches(int argc, char** argv);
