#pragma once
// The program's command line, parsed in one place. Host paths live here and in the other
// platform stand-ins only; the game's code never sees them.

#include <cstdint>
#include <string>

struct Host_tCommandLine
{
    std::string sDisc;   // --disc PATH: the disc image (default <exe dir>/../disc/sample.iso)
    std::string sCard;   // --card DIR: memory-card folders (default <exe dir>/../card)
    std::string sOut;    // --out DIR: screenshots and sound (default <exe dir>/../out)
    std::string sInput;  // --input FILE: scripted controller input; empty for none
    // --virtual-pad FILE: the same script played on SDL virtual gamepads that the window reads
    // like plugged-in ones (a window only; not with --input).
    std::string sVirtualPad;
    bool bHeadless = false;  // --headless: no window, unpaced
    bool bFrames = false;    // --frames N given: quit after N ticks
    uint32_t u32Frames = 0;
    bool bSeed = false;  // --seed N given: replaces the clock as the random seed
    uint32_t u32Seed = 0;
    bool bShots = false;  // --shots N given: screenshots to take
    uint32_t u32Shots = 0;
    bool bHelp = false;  // --help or -h: print the usage and stop
    // --cpu-game AWAY:HOME (clubs 0..29, different): after the cold start the computer plays
    // both sides of a game at the home club's park; --innings N (1..99) ends it after N.
    bool bCpuGame = false;
    int32_t iCpuAway = -1;
    int32_t iCpuHome = -1;
    uint32_t u32Innings = 0;  // 0: play the game out
    // --halves N (1..199) ends it after N half innings instead; --events FILE writes the game's
    // events as a script for the box-score tools.
    uint32_t u32Halves = 0;
    std::string sEvents;
    // --human away|home: pad 0 plays that side of the --cpu-game (-1 none, 0 away, 1 home).
    int32_t iHumanSide = -1;
    // --wav FILE: the mixed sound as a 48 kHz 16-bit stereo WAV file (window or headless);
    // --sound-log FILE: the sound module's key, stream and load events, one line each.
    std::string sWav;
    std::string sSoundLog;
    // --captions: a line per voice clip as it starts, with its words; cpu-game lines then start
    // with their game frame.
    bool bCaptions = false;
};

// Parses argv[1..argc-1] into *pOut, filling the defaults from sExeDir. Answers 0 on success
// (bHelp set for --help or -h); on an unknown or malformed option, a value that is itself an
// option, a headless run told to last 0 ticks (it would never end), a malformed --cpu-game pair
// or --innings, --halves or --events without --cpu-game (or --innings with --halves), --virtual-pad with --input or --headless, answers 2 and stores one
// line (no newline) in *pError.
[[nodiscard]] int Host_ParseCommandLine(int argc, const char* const* argv,
                                        const std::string& sExeDir, Host_tCommandLine* pOut,
                                        std::string* pError);

// The directory of the running executable ("." when it cannot be found).
std::string Host_ExecutableDir();

// The usage line (no newline).
const char* Host_UsageLine();

// The command line of this run, set once by the entry function; other stand-ins read their
// paths from it. Before it is set it holds the defaults for the executable's directory.
const Host_tCommandLine& Host_GetCommandLine();
void Host_SetCommandLine(const Host_tCommandLine& commandLine);
