// Feeds arbitrary bytes to the box-score snapshot loader; an accepted image must then carry a
// game on without faults.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "src/core/util/Event.h"
#include "src/stats/GStats.h"
#include "tools/gstatsscript/GStatsScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    // The input patches a sound snapshot of a game under way: two bytes give the offset, the
    // rest is written there. Inputs of exactly the snapshot size are tried whole as well.
    static GStatsScript_tScript script;
    static uint8_t base[GSTATS_RECORD_SIZE];
    static bool bReady = false;
    if (!bReady)
    {
        std::string err;
        if (!GStatsScript_Parse(
                "inning 0 1\nplay 0 2\npitch 0 12\nhit 1 5\nland 0 0\ntouchBase 2 1\n"
                "endOfPlay 0 0\nplay 0 3\npitch 0 12\n",
                &script, &err) ||
            !GStatsScript_Play(script))
        {
            return 0;
        }
        GStats_Save(base);
        bReady = true;
    }
    static uint8_t image[GSTATS_RECORD_SIZE];
    std::memcpy(image, base, sizeof(image));
    if (nSize == GSTATS_RECORD_SIZE)
    {
        std::memcpy(image, pData, nSize);
    }
    else if (nSize >= 2)
    {
        const size_t off = (pData[0] | (pData[1] << 8)) % GSTATS_RECORD_SIZE;
        const size_t n =
            nSize - 2 < GSTATS_RECORD_SIZE - off ? nSize - 2 : GSTATS_RECORD_SIZE - off;
        std::memcpy(image + off, pData + 2, n);
    }
    GStats_ClearGame();
    if (GStats_LoadSnapshot(image, sizeof(image)))
    {
        GStats_Init(1, 1, 9);
        Event_Init();
        GStats_SetLineups();
        static const int aEvents[][3] = {
            {EVENT_TYPE_play, 0, 2},        {EVENT_TYPE_pitch, 0, 12},
            {EVENT_TYPE_hit, 1, 5},         {EVENT_TYPE_land, 0, 0},
            {EVENT_TYPE_touchBase, 2, 1},   {EVENT_TYPE_touchBase, 3, 4},
            {EVENT_TYPE_gotOut, 4, 1},      {EVENT_TYPE_land, 1, 0},
            {EVENT_TYPE_endOfPlay, 0, 0},   {EVENT_TYPE_substitution, 0, 1},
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
