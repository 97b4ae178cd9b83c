// Feeds arbitrary bytes to the box-score snapshot loader; an accepted image must then carry a
// game on without faults.

#include <cstddef>
#include <cstdint>

#include "src/core/util/Event.h"
#include "src/stats/GStats.h"
#include "src/stats/GStatsScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static GStatsScript_tScript script;
    static bool bReady = false;
    if (!bReady)
    {
        std::string err;
        if (!GStatsScript_Parse("inning 0 1\n", &script, &err) || !GStatsScript_SetUpGame(script))
        {
            return 0;
        }
        bReady = true;
    }
    GStats_ClearGame();
    if (GStats_LoadSnapshot(pData, static_cast<uint32_t>(nSize)))
    {
        GStats_Init(1, 1, 9);
        Event_Init();
        GStats_SetLineups();
        static const int aEvents[][3] = {
            {EVENT_TYPE_play, 0, 2}, {EVENT_TYPE_pitch, 0, 12}, {EVENT_TYPE_hit, 1, 5}, {EVENT_TYPE_land, 0, 0},
            {EVENT_TYPE_touchBase, 2, 1}, {EVENT_TYPE_touchBase, 3, 4}, {EVENT_TYPE_gotOut, 4, 1},
            {EVENT_TYPE_land, 1, 0}, {EVENT_TYPE_endOfPlay, 0, 0}, {EVENT_TYPE_substitution, 0, 1},
            {EVENT_TYPE_endOfInning, 0, 0}, {EVENT_TYPE_endOfGame, 0, 0}};
        for (const auto& e : aEvents)
        {
            Event_Publish(static_cast<Event_enumType>(e[0]), e[1], e[2]);
        }
        GStats_tInningStats line;
        GStats_GetLineScore(&line, GStats_GetTeamStatsPtr(GEvt_HomeTeam), 0);
        GStats_ApplyGameStatsToDB(GEvt_HomeTeam);
    }
    return 0;
}
