#include "tools/coldstart/ColdStart.h"

#include <cstdlib>

#include "platform/cdvd/Cdvd.h"
#include "platform/kernel/Diag.h"
#include "platform/kernel/Kernel.h"
#include "src/core/main/Main.h"
#include "src/core/main/Rand.h"
#include "src/core/main/Skeleton.h"
#include "src/core/main/Sky.h"
#include "src/shell/Title.h"

namespace
{
constexpr int kMaxCalls = 100000;  // far beyond the cold start: a load that never ends is reported
}  // namespace

bool ColdStart_Number(const char* psz, long lLow, long lHigh, long* plOut)
{
    char* pEnd = nullptr;
    const long l = std::strtol(psz, &pEnd, 10);
    if (pEnd == psz || *pEnd != '\0' || l < lLow || l > lHigh)
        return false;
    *plOut = l;
    return true;
}

bool ColdStart_Run(const char* pszTool, const char* pszDisc, uint32_t u32Seed, bool* pbFinished)
{
    Kernel_Reset(Kernel_VirtualClock());
    Mn_object = Mn_tsObject{};
    psSetRandomSeedOverride(true, u32Seed);
    if (pszDisc != nullptr)
        Cdvd_SetImagePath(pszDisc);
    psTimerStart();
    if (RsEventHandler(rsINITIALIZE, nullptr) == rsEVENTERROR ||
        RsEventHandler(rsRWINITIALIZE, nullptr) == rsEVENTERROR)
    {
        DIAG_FAIL("%s: the program did not start", pszTool);
        return false;
    }
    int iCalls = 0;
    while (Title_InitTitleColdStartInits() == 0 && ++iCalls < kMaxCalls)
    {
    }
    *pbFinished = iCalls < kMaxCalls;
    return true;
}

void ColdStart_Stop()
{
    RsEventHandler(rsRWTERMINATE, nullptr);
    RsEventHandler(rsTERMINATE, nullptr);
    psTimerStop();
}
