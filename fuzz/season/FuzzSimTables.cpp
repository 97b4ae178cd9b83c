// The simulation tables' member checks fed outside bytes: the first byte picks the member, the
// rest is its image.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "src/season/Simulation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    if (uSize < 1 || uSize > 1 << 16)
    {
        return 0;
    }
    const Sim_tTable iTable = static_cast<Sim_tTable>(pData[0] % Sim_kTableCnt);
    // An exact-size copy, so a read past the image is caught.
    std::vector<uint8_t> image(pData + 1, pData + uSize);
    volatile bool bAccepted =
        Sim_CheckTable(iTable, image.data(), static_cast<uint32_t>(image.size()));
    (void)bAccepted;
    return 0;
}
