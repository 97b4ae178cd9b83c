// Checking an in-game snapshot of the box score before it is adopted: every index, offset and
// count of the image is outside input.

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "src/stats/GStatsInternal.h"
#include "src/stats/StatsDB.h"
#include "platform/kernel/Diag.h"

namespace
{
using Entry = GStats_tPlayerStatGatherInfo;
using TeamInfo = GStats_tTeamStatGatherInfo;
}  // namespace

namespace
{
// Answers false so that a check can log its reason and leave in one statement.
bool Fail(const char* what)
{
    DIAG("box score snapshot refused: %s", what);
    return false;
}

// An entry offset of the image: 0, or the start of a used entry of either side.
bool EntryOK(const GStats_tGameStatsInfo& s, uint32_t off)
{
    if (off == 0)
    {
        return true;
    }
    for (const TeamInfo* t : {&s.homeStats, &s.visitStats})
    {
        // References in the image are byte offsets from the start of the record, so the array's
        // own position is worked out the same way.
        const uint32_t first =
            static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(&t->aLineUp[0]) -
                                  reinterpret_cast<const uint8_t*>(&s));
        // The lower bound is tested first because the unsigned subtraction would wrap. If first
        // were 1000 and an entry 200 bytes, offset 1400 would be entry 2 and pass with three or
        // more players, while 1450 leaves a remainder of 50 and is refused.
        if (off >= first && (off - first) % sizeof(Entry) == 0 &&
            static_cast<int>((off - first) / sizeof(Entry)) < t->nPlayersPlayedInGame)
        {
            return true;
        }
    }
    return false;
}
// Works like EntryOK, but against the fixed number of innings: any inning slot may be referred to,
// whether played or not.
bool InningOK(const GStats_tGameStatsInfo& s, uint32_t off)
{
    if (off == 0)
    {
        return true;
    }
    for (const TeamInfo* t : {&s.homeStats, &s.visitStats})
    {
        const uint32_t first =
            static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(&t->aInnings[0]) -
                                  reinterpret_cast<const uint8_t*>(&s));
        if (off >= first && (off - first) % sizeof(GStats_tInningStats) == 0 &&
            (off - first) / sizeof(GStats_tInningStats) < GSTATS_INNINGS)
        {
            return true;
        }
    }
    return false;
}
// -1 stands for no player; any other index must be found in the statistics database.
bool PlayerOK(int32_t idx)
{
    return idx == -1 || (idx >= 0 && Stats_GetPlayerByIndex(idx) != nullptr);
}
}  // namespace

// Checks a private copy from the simple values to the references and hands it over after the last
// test. A refused image therefore changes nothing in the box score in use.
bool GStats_LoadSnapshot(const void* pImage, uint32_t nSize)
{
    if (!pImage || nSize != GSTATS_RECORD_SIZE)
    {
        return Fail("size");
    }
    // The checks and the adoption read the same bytes, aligned for the struct whatever the
    // alignment of pImage. The copy is static, so two calls must not overlap.
    static GStats_tGameStatsInfo s;
    std::memcpy(&s, pImage, sizeof(s));
    const uint32_t home = offsetof(GStats_tGameStatsInfo, homeStats);
    const uint32_t visit = offsetof(GStats_tGameStatsInfo, visitStats);
    auto teamOK = [&](uint32_t o) { return o == 0 || o == home || o == visit; };
    if (!teamOK(s.pCurrentOTeam) || !teamOK(s.pCurrentDTeam))
    {
        return Fail("side reference");
    }
    // The ring position is held to the initial size, not GSTATS_PENDING_MAX, so a position reached
    // in a grown ring is refused.
    if (s.iOutCnt < 0 || s.iOutCnt > 3 || s.iGameLength < 0 || s.iGameLength > 99 ||
        s.iInning < 0 || s.iInning > 999 || s.iGameState > GStats_kStateEndOfPlay ||
        s.iLastBaseForAtBat > 4 || s.iOnBaseCount < 0 || s.iOnBaseCount > 5 ||
        s.pLastPendingStat < 0 || s.pLastPendingStat >= GSTATS_PENDING_INITIAL)
    {
        return Fail("game state out of range");
    }
    // This loop has to finish for both sides before any EntryOK call: EntryOK trusts
    // nPlayersPlayedInGame of either side, and an unchecked count would let it accept offsets past
    // the end of aLineUp.
    for (const TeamInfo* t : {&s.homeStats, &s.visitStats})
    {
        if (t->nPlayersPlayedInGame < 0 || t->nPlayersPlayedInGame > GSTATS_LINEUP_MAX ||
            t->iPitchHistoryRecCnt < 0 || t->iPitchHistoryRecCnt > GSTATS_PITCH_HISTORY_USED ||
            t->iNextBatter < 0 || t->iNextBatter > 8 || (t->iSide != 0 && t->iSide != 1))
        {
            return Fail("side counts out of range");
        }
        if (t->pTStats < -1 || t->pTStats > 127)
        {
            return Fail("team index");
        }
    }
    for (const TeamInfo* t : {&s.homeStats, &s.visitStats})
    {
        if (!EntryOK(s, t->pStartingPitcher) || !EntryOK(s, t->pCurrentPitcher) ||
            !EntryOK(s, t->pPitcherOfRecord) || !EntryOK(s, t->pSavingPitcher))
        {
            return Fail("pitcher reference");
        }
        // Entries past the count are not examined; EntryOK refuses references to them, so they
        // cannot be reached through one.
        for (int i = 0; i < t->nPlayersPlayedInGame; ++i)
        {
            const Entry& e = t->aLineUp[i];
            if (!PlayerOK(e.pStats) || !PlayerOK(e.pPitcherOfRecord) || e.iLastBaseTouched > 4)
            {
                return Fail("player reference");
            }
        }
    }
    if (!EntryOK(s, s.pErrorFielder) || !EntryOK(s, s.pSwapPlayer1) ||
        !EntryOK(s, s.pCurrentBatter) || !EntryOK(s, s.pLastCatchPlayer) ||
        !EntryOK(s, s.pLastThrowPlayer) || !InningOK(s, s.pCurrentOTeamInning) ||
        !InningOK(s, s.pCurrentDTeamInning))
    {
        return Fail("entry reference");
    }
    // An empty slot may hold a base up to 5, an occupied one up to 3: with pEntry 0 a base of 4
    // passes, with an entry set it is refused.
    for (const GStats_tOnBase* a : {s.aOnBase, s.aOnBaseSave})
    {
        for (int i = 0; i < 5; ++i)
        {
            if (!EntryOK(s, a[i].pEntry) || a[i].iBase < 0 || a[i].iBase > 5 ||
                (a[i].pEntry && a[i].iBase > 3))
            {
                return Fail("men on base");
            }
        }
    }
    GStats_Internal_AdoptSnapshot(s);
    return true;
}
