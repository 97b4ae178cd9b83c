// Fuzzes the box-score event script: the text is parsed and, when it parses, played through the
// box score, then its snapshot is taken.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "src/stats/GStats.h"
#include "tools/gstatsscript/GStatsScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    if (nSize > 64 * 1024)
        return 0;
    GStatsScript_tScript script;
    std::string err;
    if (!GStatsScript_Parse(std::string(reinterpret_cast<const char*>(pData), nSize), &script,
                            &err))
        return 0;
    if (GStatsScript_Play(script))
    {
        static std::vector<uint8_t> record(GSTATS_RECORD_SIZE);
        GStats_Save(record.data());
    }
    return 0;
}
