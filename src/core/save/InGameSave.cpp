/*
 * Keeps one table of six rows, each pairing a writer with its region's size and address, and works
 * by walking it. Owners hand in their writers first, then SaveGame_InGameAllocate fixes sizes and
 * addresses; until then snapshots and loads have no memory to work on. During a game the
 * half-inning event runs the writers, and SaveGame_InGameLoad copies a region back only while the
 * marker word is in place.
 */
#include "src/core/save/InGameSave.h"

#include "src/core/save/SaveGame.h"

#include "src/core/util/Event.h"
#include "platform/kernel/LittleEndian.h"

#include <array>
#include <cassert>
#include <cstdio>
#include <cstring>

namespace
{

unsigned int _SaveGameSave(void* pBuffer)
{
    if (pBuffer)
        Le_Write32(static_cast<unsigned char*>(pBuffer), SaveGame_kInGameMarker);
    return 4;
}

// Rows by SaveGame_tInGameSave; regions given by SaveGame_InGameAllocate, kept for the run.
std::array<_tModuleSaveFrm, SaveGame_kInGameSaveCnt> _aIngameModuleSaveTab = {{
    {"_SaveGameSave", _SaveGameSave, 0, nullptr},
    {"GStats_Save", nullptr, 0, nullptr},
    {"Lineup_Save", nullptr, 0, nullptr},
    {"Stats_GTDB_Save", nullptr, 0, nullptr},
    {"Team_Save", nullptr, 0, nullptr},
    {"Game_Save", nullptr, 0, nullptr},
}};
static_assert(_aIngameModuleSaveTab.size() == SaveGame_kInGameSaveCnt);

constexpr uint32_t _SumSizes()
{
    uint32_t n = 0;
    for (uint32_t s : SaveGame_kInGameSizes)
        n += s;
    return n;
}
// 4 + 8900 + 268 + 19812 + 8 + 12 = 29004; changing one size without the total stops the build.
static_assert(_SumSizes() == SaveGame_kInGameTotalSize);

Event_tSubscriberData _EventSubscriptionData;
constexpr Event_enumType _aEventList[] = {EVENT_TYPE_inning, EVENT_TYPE_Null};

int _SaveGameEventSubscriber(Event_structEvent* pEvent)
{
    if (pEvent && pEvent->nID == EVENT_TYPE_inning)
        SaveGame_InGameTakeSnapshot();
    return 0;
}

// The first region and, through pSize, the size of all six.
unsigned char* _SaveGameGetDataLoc(uint32_t* pSize)
{
    *pSize = 0;
    for (const _tModuleSaveFrm& row : _aIngameModuleSaveTab)
        *pSize += row.iDataSize;
    return static_cast<unsigned char*>(_aIngameModuleSaveTab[0].pDataBuffer);
}

bool _ValidType(int iType)
{
    return iType >= 0 && iType < SaveGame_kInGameSaveCnt;
}

}  // namespace

void SaveGame_InGameSetWriter(SaveGame_tInGameSave iType, SaveGame_tSaveFn fn)
{
    // Row 0 keeps its built-in writer, since SaveGame_InGameLoad refuses every region when that
    // word is absent.
    if (_ValidType(iType) && iType != SaveGame_kInfoBuffer)
        _aIngameModuleSaveTab[iType].saveFunction = fn;
}

int SaveGame_InGameInit(int, Game_tSettings*)
{
    // A game left without its teardown may still hold the record: take it back first.
    Event_Subscribe(&_EventSubscriptionData, nullptr, nullptr, nullptr);
    Event_Subscribe(&_EventSubscriptionData, "Save Game", _SaveGameEventSubscriber, _aEventList);
    return 0;
}

int SaveGame_InGameAllocate()
{
    uint32_t total = 0;
    for (int i = 0; i < SaveGame_kInGameSaveCnt; ++i)
    {
        _tModuleSaveFrm& row = _aIngameModuleSaveTab[i];
        // A region whose owner is not built yet keeps its fixed size.
        row.iDataSize = row.saveFunction ? row.saveFunction(nullptr) : SaveGame_kInGameSizes[i];
        assert(row.iDataSize == SaveGame_kInGameSizes[i] &&
               "src/core/save/InGameSave.cpp: a snapshot writer changed its region size");
        total += row.iDataSize;
    }
    // One request for the sum makes the regions adjacent, which SaveGame_InGameShutDown needs to
    // clear them with a single memset. With the fixed sizes they start at offsets 0, 4, 8904,
    // 9172, 28984 and 28992.
    unsigned char* p = SaveGame_GetStickyRam("InGame Save", total);
    for (_tModuleSaveFrm& row : _aIngameModuleSaveTab)
    {
        row.pDataBuffer = p;
        // After a refused request p must stay null for every row; adding sizes to it would give
        // later rows addresses that pass a null test.
        if (p)
            p += row.iDataSize;
    }
    if (!_aIngameModuleSaveTab[0].pDataBuffer)
        return 0;
    // Zeroing also wipes the marker, so SaveGame_InGameLoad answers 0 until a first snapshot is
    // taken.
    SaveGame_InGameShutDown();
    return 1;
}

void SaveGame_InGameTakeSnapshot()
{
    // A row without a writer is skipped, and its region keeps the bytes it had.
    for (const _tModuleSaveFrm& row : _aIngameModuleSaveTab)
        if (row.saveFunction && row.pDataBuffer)
        {
            const unsigned int n = row.saveFunction(row.pDataBuffer);
            assert(n == row.iDataSize && "src/core/save/InGameSave.cpp: snapshot size changed");
            (void)n;
        }
}

int SaveGame_InGameLoad(SaveGame_tInGameSave iType, void* pOutput)
{
    const _tModuleSaveFrm& info = _aIngameModuleSaveTab[SaveGame_kInfoBuffer];
    if (!_ValidType(iType) || !info.pDataBuffer)
        return 0;
    if (Le_Read32(static_cast<const unsigned char*>(info.pDataBuffer)) != SaveGame_kInGameMarker)
        return 0;
    // A null pOutput turns the call into a plain test for the marker.
    if (pOutput)
        std::memcpy(pOutput, _aIngameModuleSaveTab[iType].pDataBuffer,
                    _aIngameModuleSaveTab[iType].iDataSize);
    return 1;
}

// Writers and sizes stay in the table, so SaveGame_InGameAllocate can run again; until then
// snapshots, loads and clears find null addresses and do nothing.
void SaveGame_InGameForget()
{
    for (_tModuleSaveFrm& row : _aIngameModuleSaveTab)
        row.pDataBuffer = nullptr;
}

void SaveGame_InGameShutDown()
{
    uint32_t size = 0;
    unsigned char* p = _SaveGameGetDataLoc(&size);
    if (p)
        std::memset(p, 0, size);
}

void* SaveGame_InGameRegion(SaveGame_tInGameSave iType, uint32_t* pSize)
{
    if (!_ValidType(iType))
    {
        if (pSize)
            *pSize = 0;
        return nullptr;
    }
    if (pSize)
        *pSize = _aIngameModuleSaveTab[iType].iDataSize;
    return _aIngameModuleSaveTab[iType].pDataBuffer;
}
