#pragma once
// The developer option --cpu-game AWAY:HOME [--innings N]: after the title's cold start, a game
// between two clubs of the league with the computer on both sides (controller records 4 and 5)
// at the home club's park, loaded and played through the game's own modes, and back to the
// title. It prints a line for every pitch (its type, speed, cell and call or swing, and the
// count), one for every ball in play (the scorer's notation, the runners and the outs), a line
// after every half inning, and at the end the line score and the final score (lines beginning
// "cpu-game: "). A half inning that lasts longer than
// CPUGAME_STALL_FRAMES stops the run, printing where it stuck.

#include <cstdint>
#include <string>

// 30 game-minutes of 60 Hz frames.
constexpr int32_t CPUGAME_STALL_FRAMES = 108000;
// Start-up reaches the attract screen in a few thousand ticks; a shell still short of it after
// 10 game-minutes waits on a prompt nobody will answer.
constexpr uint32_t CPUGAME_SETUP_TICKS = 36000;
// Program ticks (60 a second) a finished game stays for the commentary's close: 30 s.
constexpr uint32_t CPUGAME_CLOSE_TICKS = 1800;

enum CpuGame_eStatus : int
{
    CPUGAME_RUNNING = 0,     // not armed, or the game goes on
    CPUGAME_DONE = 1,        // back at the title after the game: the run ends, exit code 0
    CPUGAME_STALLED = 2,     // the watchdog stopped it: exit code 1
    CPUGAME_FAILED = 3,      // played out, but a check failed (see CpuGame_Poll): exit code 1
    CPUGAME_NOT_LOADED = 4,  // the game's load failed (its line names why): exit code 1
};

// Arms the option (clubs 0..29; iInnings 0 plays the game out). The seed is printed only.
void CpuGame_Arm(int iAway, int iHome, int iInnings, uint32_t u32Seed);
// The shell's set-up of such a game: an exhibition of nine day innings between the two clubs
// with the computer on both sides (but pad 0 on side iHumanSide, 0 away or 1 home), at the park
// given (negative: the default park), handed to the pre-game settings.
void CpuGame_SetUpMatchup(int iAway, int iHome, int iPark, int iHumanSide = -1);
// Options of an armed run: stop after iHalves half innings (0: by the innings given to the
// arming), and write the game's events to the file named (empty: none) as a game-event script
// (one "name a1 a2" line per event the box score reads, after an "@length 9" header) that
// build/bin/boxscore reads. The file is opened when the game starts; one that cannot be opened
// is reported and the game goes on without it.
void CpuGame_SetOutput(int iHalves, const std::string& sEventsFile);
// Developer tooling: pad 0 plays one side (0 away, 1 home; -1 neither) so that in-game screens
// can be scripted with --input.
void CpuGame_SetHuman(int iSide);
// Forgets it (tests).
void CpuGame_Disarm();
int CpuGame_IsArmed();

// Once per pass of the frame loop. In the attract shell the first time: sets the game up
// (exhibition, both sides computer, nine innings, the home club's park) and requests the
// pre-game initialisation. Then follows the game's half innings, stops it after the innings
// asked for, and answers what the loop should do. Every frame it checks that each player is a
// finite place in the park and the ball finite, that a ball in play is held or dead within
// 30 game-seconds, and at each out that a fielder caught the ball (the catcher a third strike);
// at the end it prints the run's figures (plate appearances, strike-outs, walks, outs by kind,
// double plays, steal attempts), the checks and a hash of the game's event script.
CpuGame_eStatus CpuGame_Poll();
