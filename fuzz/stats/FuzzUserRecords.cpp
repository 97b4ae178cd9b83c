// Fuzzes the user records as a disc or a card gives them: "UserRecords.bin" is loaded, then a
// finished challenge game is applied to the slots the file names, and profiles are made.
#include <cstddef>
#include <cstdint>
#include <string>

#include "src/shell/ShellGame.h"
#include "src/stats/GStats.h"
#include "tools/gstatsscript/GStatsScript.h"
#include "src/stats/StatsDB.h"
#include "src/stats/User.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static GStatsScript_tScript script;
    static const bool bReady = []
    {
        std::string err;
        return GStatsScript_Parse("@length 1\ninning 0 1\nplay 0 2\npitch 0 12\nswing 1 0\n"
                                  "hit 1 7\nland 0 0\ntouchBase 2 1\nendOfPlay 0 0\n"
                                  "endOfInning 0 0\nendOfGame 0 0\n",
                                  &script, &err);
    }();
    if (!bReady || nSize > 64 * 1024)
        return 0;
    if (!User_InitFromMemory(pData, static_cast<uint32_t>(nSize)))
        return 0;
    Preg_ShellGameSettings.nGameType = Preg_KSC_GameType;
    const int n = User_GetTotalUserCnt();
    // Each slot plays the challenge game against the computer, as the shell picks them by slot.
    if (GStatsScript_Play(script))
    {
        for (int i = 1; i <= n && i <= 4; ++i)
            GStats_ApplyGameStatsToUsers(i, -1);
    }
    for (int i = -2; i <= n && i < 8; ++i)
    {
        User_SetCurrentUser(i);
        User_SetCurrentPitchType(-1);
        (void)User_CreateProfile(1);
        (void)User_CreateProfile(0);
    }
    Preg_ShellGameSettings.nGameType = Preg_Exhibition_GameType;
    Stats_Reset();
    return 0;
}
