// The coach record file fed outside bytes: an accepted file is searched, sorted by every coach
// key, asked for every staff and bonus target, and forgotten before its image goes.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "src/season/Coach.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    if (uSize > 1 << 17)
        return 0;
    // An exact-size copy, so a read past the image is caught.
    std::vector<uint8_t> image(pData, pData + uSize);
    if (Coach_InitFromImage(image.data(), static_cast<uint32_t>(image.size())))
    {
        intptr_t uSum = 0;
        for (int iKey = Stats_kFirstCoach; iKey <= Stats_kCoach_ID_Key; ++iKey)
        {
            Coach_SortByKey(iKey);
            Coach_SortByKeyReverse(iKey);
        }
        for (int iTeam = -1; iTeam <= 30; ++iTeam)
            for (int iType = 0; iType <= _kCoachTypeCnt; ++iType)
                uSum += Coach_GetCoach(iTeam, iType) != nullptr;
        for (int i = 0; i < Coach_GetCoachCnt(); ++i)
        {
            Coach_tDBForm* c = Coach_GetCoachByInx(i);
            uSum += Coach_GetSalary(c) + Coach_GetYearsWanted(c) + _GetCoachRating(c);
            for (int b = 0; b < COACH_BONUS_CNT; ++b)
                uSum += _GetAreaBonusTarget(c, b);
            uSum += Coach_GetHittingStrikeoutBonusTarget(c) + Coach_GetPitchingStrikeoutBonus(c);
        }
        uSum += Coach_FindReplacement(Coach_GetCoachByInx(0)) != nullptr;
        _InitializeCoachValues();
        Coaches_FillCoachingStaffs(1);
        volatile intptr_t uSeen = uSum;
        (void)uSeen;
    }
    Coach_Forget();
    return 0;
}
