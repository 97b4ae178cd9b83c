/*
 * Turns the argument list into one settings structure and keeps the copy that the rest of the
 * program reads. Parsing works on a local result that starts from the defaults, takes the options
 * one by one, then checks the combinations, and is handed out only if no error was found. The
 * parser does not store the result for the run: the caller passes it to Host_SetCommandLine.
 * Readers that come earlier get defaults built from the executable's directory.
 */
#include "platform/host/CommandLine.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace
{

// Holds usable paths only once _bCommandLineSet is true, so read it through Host_GetCommandLine.
Host_tCommandLine _commandLine;
bool _bCommandLineSet = false;

// A decimal number 0..4294967295, nothing else (no sign, no spaces, no suffix).
bool _ParseU32(const char* pText, uint32_t* pOut)
{
    if (pText == nullptr || *pText == '\0')
    {
        return false;
    }
    uint64_t u64Value = 0;
    for (const char* p = pText; *p != '\0'; ++p)
    {
        if (*p < '0' || *p > '9')
        {
            return false;
        }
        u64Value = u64Value * 10 + uint64_t(*p - '0');
        // Testing after each digit keeps the 64-bit value from overflowing, however long the text
        // is: before each step it is at most 4294967295. Leading zeros are accepted, and *pOut is
        // written only on success.
        if (u64Value > 0xFFFFFFFFull)
        {
            return false;
        }
    }
    *pOut = uint32_t(u64Value);
    return true;
}

// "AWAY:HOME", two different clubs 0..29.
bool _ParseClubPair(const char* pText, int32_t* piAway, int32_t* piHome)
{
    const char* pColon = pText != nullptr ? std::strchr(pText, ':') : nullptr;
    if (pColon == nullptr)
    {
        return false;
    }
    // The away half is copied because _ParseU32 reads up to a terminating zero. "3:12" gives 3 and
    // 12; "3:" fails on the empty half, and "3:12:5" fails because the second colon is no digit.
    const std::string sAway(pText, pColon);
    uint32_t u32Away = 0, u32Home = 0;
    if (!_ParseU32(sAway.c_str(), &u32Away) || !_ParseU32(pColon + 1, &u32Home) || u32Away > 29 ||
        u32Home > 29 || u32Away == u32Home)
    {
        return false;
    }
    *piAway = int32_t(u32Away);
    *piHome = int32_t(u32Home);
    return true;
}

// The fresh structure resets every field first, so nothing from an earlier use of *pOut remains.
void _Defaults(const std::string& sExeDir, Host_tCommandLine* pOut)
{
    *pOut = Host_tCommandLine{};
    pOut->sDisc = sExeDir + "/../disc/sample.iso";
    pOut->sCard = sExeDir + "/../card";
    pOut->sOut = sExeDir + "/../out";
}

}  // namespace

const char* Host_UsageLine()
{
    return "usage: game [--help] [--disc PATH] [--headless] [--frames N] [--seed N] [--card DIR] "
           "[--out DIR] [--input FILE | --virtual-pad FILE] [--shots N] [--cpu-game AWAY:HOME "
           "[--innings N | --halves "
           "N] [--events FILE] [--human away|home]] [--wav FILE] [--sound-log FILE] [--captions]";
}

// The first error ends the parse and *pOut stays untouched. When a path or number option is
// repeated, the last value counts.
int Host_ParseCommandLine(int argc, const char* const* argv, const std::string& sExeDir,
                          Host_tCommandLine* pOut, std::string* pError)
{
    Host_tCommandLine result;
    _Defaults(sExeDir, &result);
    std::string sError;
    // The structure has no "given" flag for these two, and its 0 means no limit. The flags let the
    // checks below tell an explicit "--innings 0", which is refused, from an absent option.
    bool bInnings = false, bHalves = false;

    for (int i = 1; i < argc && sError.empty(); ++i)
    {
        const char* pArg = argv[i];
        const char* pValue = i + 1 < argc ? argv[i + 1] : nullptr;

        // An option with a value only picks its target here: a path, a number with its flag, or
        // the club pair. The shared code after the chain then checks and stores the value. Plain
        // switches use continue to get past that code, which would otherwise demand a value. A new
        // option must set exactly one target or continue.
        std::string* pPath = nullptr;
        bool bClubPair = false;
        bool* pbNumberGiven = nullptr;
        uint32_t* pu32Number = nullptr;
        if (std::strcmp(pArg, "--headless") == 0)
        {
            result.bHeadless = true;
            continue;
        }
        else if (std::strcmp(pArg, "--captions") == 0)
        {
            result.bCaptions = true;
            continue;
        }
        else if (std::strcmp(pArg, "--help") == 0 || std::strcmp(pArg, "-h") == 0)
        {
            result.bHelp = true;
            continue;
        }
        else if (std::strcmp(pArg, "--disc") == 0)
        {
            pPath = &result.sDisc;
        }
        else if (std::strcmp(pArg, "--card") == 0)
        {
            pPath = &result.sCard;
        }
        else if (std::strcmp(pArg, "--out") == 0)
        {
            pPath = &result.sOut;
        }
        else if (std::strcmp(pArg, "--input") == 0)
        {
            pPath = &result.sInput;
        }
        else if (std::strcmp(pArg, "--virtual-pad") == 0)
        {
            pPath = &result.sVirtualPad;
        }
        else if (std::strcmp(pArg, "--frames") == 0)
        {
            pbNumberGiven = &result.bFrames;
            pu32Number = &result.u32Frames;
        }
        else if (std::strcmp(pArg, "--seed") == 0)
        {
            pbNumberGiven = &result.bSeed;
            pu32Number = &result.u32Seed;
        }
        else if (std::strcmp(pArg, "--shots") == 0)
        {
            pbNumberGiven = &result.bShots;
            pu32Number = &result.u32Shots;
        }
        else if (std::strcmp(pArg, "--cpu-game") == 0)
        {
            bClubPair = true;
        }
        else if (std::strcmp(pArg, "--innings") == 0)
        {
            pbNumberGiven = &bInnings;
            pu32Number = &result.u32Innings;
        }
        else if (std::strcmp(pArg, "--halves") == 0)
        {
            pbNumberGiven = &bHalves;
            pu32Number = &result.u32Halves;
        }
        else if (std::strcmp(pArg, "--events") == 0)
        {
            pPath = &result.sEvents;
        }
        else if (std::strcmp(pArg, "--human") == 0)
        {
            // The value is one of two words, so it is checked here and not by the shared code; the
            // extra ++i steps over it.
            const bool bAway = pValue != nullptr && std::strcmp(pValue, "away") == 0;
            const bool bHome = pValue != nullptr && std::strcmp(pValue, "home") == 0;
            if (!bAway && !bHome)
            {
                sError = std::string("option --human needs away or home, not '") +
                         (pValue != nullptr ? pValue : "") + "'";
                break;
            }
            result.iHumanSide = bAway ? 0 : 1;
            ++i;
            continue;
        }
        else if (std::strcmp(pArg, "--wav") == 0)
        {
            pPath = &result.sWav;
        }
        else if (std::strcmp(pArg, "--sound-log") == 0)
        {
            pPath = &result.sSoundLog;
        }
        else
        {
            sError = std::string("unknown option '") + pArg + "'";
            break;
        }

        // These tests come before any use of pValue, which is null when the option is the last
        // argument. A lone "-" passes as a value, but "--seed -5" is refused here as an option,
        // before _ParseU32 sees it.
        if (pValue == nullptr)
        {
            sError = std::string("option ") + pArg + " needs a value";
        }
        else if (pValue[0] == '-' && pValue[1] != '\0')
        {
            // "--disc --headless" is a forgotten value, not a file named "--headless".
            sError =
                std::string("option ") + pArg + " needs a value, not the option '" + pValue + "'";
        }
        else if (bClubPair)
        {
            if (!_ParseClubPair(pValue, &result.iCpuAway, &result.iCpuHome))
            {
                sError = std::string("option --cpu-game needs two different clubs 0..29 as "
                                     "AWAY:HOME, not '") +
                         pValue + "'";
            }
            // Also set after a bad pair, which does no harm: the error ends the loop and the
            // result is dropped.
            result.bCpuGame = true;
        }
        else if (pPath != nullptr)
        {
            if (*pValue == '\0')
            {
                sError = std::string("option ") + pArg + " needs a non-empty path";
            }
            *pPath = pValue;
        }
        else if (!_ParseU32(pValue, pu32Number))
        {
            sError = std::string("option ") + pArg + " needs a number 0..4294967295, not '" +
                     pValue + "'";
        }
        else
        {
            *pbNumberGiven = true;
        }
        // Steps over the value, so that it is not read as an option in the next round.
        ++i;
    }
    // Rules that involve several options wait until all arguments are read, so their order does
    // not matter: "--innings 9 --cpu-game 3:12" is accepted. Each check runs only if no error is
    // set, so the earliest one gives the message.
    if (sError.empty() && result.bHeadless && result.bFrames && result.u32Frames == 0)
    {
        sError = "option --frames needs at least 1 tick in a headless run";
    }
    if (sError.empty() && !result.sVirtualPad.empty() &&
        (!result.sInput.empty() || result.bHeadless))
    {
        // When both conflicts are present, the message names --headless.
        sError = result.bHeadless ? "option --virtual-pad needs a window, not --headless"
                                  : "option --virtual-pad goes without --input";
    }
    if (sError.empty() && bInnings && !result.bCpuGame)
    {
        sError = "option --innings goes with --cpu-game";
    }
    if (sError.empty() && bInnings && (result.u32Innings < 1 || result.u32Innings > 99))
    {
        sError = "option --innings needs a number of innings 1..99";
    }
    if (sError.empty() && (bHalves || !result.sEvents.empty()) && !result.bCpuGame)
    {
        sError = bHalves ? "option --halves goes with --cpu-game"
                         : "option --events goes with --cpu-game";
    }
    // The side starts at -1, so 0 or more means that --human was given.
    if (sError.empty() && result.iHumanSide >= 0 && !result.bCpuGame)
    {
        sError = "option --human goes with --cpu-game";
    }
    if (sError.empty() && bHalves && bInnings)
    {
        sError = "options --innings and --halves do not go together";
    }
    if (sError.empty() && bHalves && (result.u32Halves < 1 || result.u32Halves > 199))
    {
        sError = "option --halves needs a number of half innings 1..199";
    }

    // Help gets no exception: "--help" along with an unknown option still answers 2.
    if (!sError.empty())
    {
        if (pError != nullptr)
        {
            *pError = "game: " + sError + "; " + Host_UsageLine();
        }
        return 2;
    }
    *pOut = result;
    return 0;
}

std::string Host_ExecutableDir()
{
    char acPath[PATH_MAX];
    // readlink does not terminate the text, so one byte is kept free for the zero written below.
    ssize_t iLength = readlink("/proc/self/exe", acPath, sizeof(acPath) - 1);
    if (iLength <= 0)
    {
        return ".";
    }
    acPath[iLength] = '\0';
    char* pSlash = std::strrchr(acPath, '/');
    if (pSlash == nullptr)
    {
        return ".";
    }
    // For a program directly in the root, cutting at the slash would leave an empty string.
    // "/game" therefore gives "/", while "/opt/x/game" gives "/opt/x".
    if (pSlash == acPath)
    {
        return "/";
    }
    *pSlash = '\0';
    return acPath;
}

// The defaults are built on the first call only. The reference stays valid, but what it shows
// changes when Host_SetCommandLine is called later.
const Host_tCommandLine& Host_GetCommandLine()
{
    if (!_bCommandLineSet)
    {
        _Defaults(Host_ExecutableDir(), &_commandLine);
        _bCommandLineSet = true;
    }
    return _commandLine;
}

void Host_SetCommandLine(const Host_tCommandLine& commandLine)
{
    _commandLine = commandLine;
    // Without this flag the next Host_GetCommandLine would overwrite the stored settings with the
    // defaults.
    _bCommandLineSet = true;
}
