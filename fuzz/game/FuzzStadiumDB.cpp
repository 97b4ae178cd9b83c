// The stadium database loader and its users fed outside bytes: the file checks, every lookup and
// the wind draw over whatever records were accepted.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "src/game/Game.h"
#include "src/game/Stadium.h"
#include "src/game/Wind.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    if (uSize > 1 << 16)
    {
        return 0;
    }
    // The loader keeps the image: give it an aligned copy that lives for this input.
    std::vector<uint32_t> words((uSize + 3) / 4 + 1);
    std::memcpy(words.data(), pData, uSize);
    StadiumDB_Reset();
    if (StadiumDB_Adopt(reinterpret_cast<uint8_t*>(words.data()), static_cast<uint32_t>(uSize)))
    {
        Game_tSettings settings{};
        settings.iWind = 1;
        for (int i = -2; i <= StadiumDB_GetRecordCount(); ++i)
        {
            const Stadium_tData* p = StadiumDB_GetStadiumByIndex(i);
            if (p != nullptr)
            {
                volatile int16_t s16Wall = p->as16DIST_FROM_WALL[7];
                (void)s16Wall;
            }
            settings.iStadium = i;
            settings.iMonth = i;  // months outside March..October included
            Wind_Init(0, &settings);
            Wind_Update(1.0f);
        }
    }
    StadiumDB_Reset();
    return 0;
}
