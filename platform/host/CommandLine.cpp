#include "platform/host/CommandLine.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace
{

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
        if (u64Value > 0xFFFFFFFFull)
        {
            return false;
        }
    }
    *pOut = uint32_t(u64Value);
    return true;
}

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
           "[--out DIR] [--input FILE] [--shots N]";
}

int Host_ParseCommandLine(int argc, const char* const* argv, const std::string& sExeDir,
                          Host_tCommandLine* pOut, std::string* pError)
{
    Host_tCommandLine result;
    _Defaults(sExeDir, &result);
    std::string sError;

    for (int i = 1; i < argc && sError.empty(); ++i)
    {
        const char* pArg = argv[i];
        const char* pValue = i + 1 < argc ? argv[i + 1] : nullptr;

        std::string* pPath = nullptr;
        bool* pbNumberGiven = nullptr;
        uint32_t* pu32Number = nullptr;
        if (std::strcmp(pArg, "--headless") == 0)
        {
            result.bHeadless = true;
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
        else
        {
            sError = std::string("unknown option '") + pArg + "'";
            break;
        }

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
        ++i;
    }
    if (sError.empty() && result.bHeadless && result.bFrames && result.u32Frames == 0)
    {
        sError = "option --frames needs at least 1 tick in a headless run";
    }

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
    if (pSlash == acPath)
    {
        return "/";
    }
    *pSlash = '\0';
    return acPath;
}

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
    _bCommandLineSet = true;
}
