// The computer players' disc tables fed outside bytes: the first byte picks the pitching
// profiles, the batting profiles or the play-base table, the rest is the file. An accepted
// play-base table has every record's codes decoded, as the defence does per batter.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "src/ai/BattingAI.h"
#include "src/ai/PitchingAI.h"
#include "src/fielding/Fielder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    if (uSize < 1 || uSize > (1u << 16) + 1)
        return 0;
    // An exact-size heap copy (aligned as a loaded file is), so a read past the image is caught.
    std::vector<uint8_t> image(pData + 1, pData + uSize);
    const uint32_t uiSize = static_cast<uint32_t>(image.size());
    switch (pData[0] % 3)
    {
    case 0:
        (void)PitchingAI_AdoptProfiles(image.data(), uiSize, "PITCHPROFILES.BIN");
        (void)PitchingAI_GetNumProfiles();
        (void)PitchingAI_AdoptProfiles(nullptr, 0, "none");
        break;
    case 1:
        (void)BattingAI_AdoptProfiles(image.data(), uiSize, "BATTINGPROFILES.BIN");
        (void)BattingAI_GetNumProfiles();
        (void)BattingAI_AdoptProfiles(nullptr, 0, "none");
        break;
    default:
        if (FielderAI_AdoptPlayBase(image.data(), uiSize) != 0)
        {
            int iSeen = 0;
            for (int i = 0; i < FIELDERAI_PLAYBASE_RECORDS; ++i)
            {
                const FielderAI_tPlayBase& r = _PlayBaseGuru.pRecords[i];
                for (int c = 0; c < FIELDERAI_PLAYBASE_COLUMNS; ++c)
                {
                    const Fielder_enumInfieldAlignment e =
                        FielderAI_AlignmentFromCode(r.aPosition[c]);
                    iSeen += static_cast<int>(FielderAI_ModeFromCode(r.aMode[c])) +
                             static_cast<int>(e) + static_cast<int>(FielderAI_OutfieldAlignment(e));
                }
            }
            volatile int iKeep = iSeen;
            (void)iKeep;
        }
        FielderAI_ResetPlayBase();
        break;
    }
    return 0;
}
