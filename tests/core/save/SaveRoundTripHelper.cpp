// Saves a filled persistent block to a card folder, or loads it back, in a process of its
// own: the block sits wherever this run places it (an offset given on the command line).
//   save_roundtrip_helper save|load|loadfail CARD_DIR OFFSET
// Prints the block's address; exits 0 when the run did what it was asked.

#include "TestCard.h"

#include "src/core/save/InGameSave.h"
#include "src/core/save/SaveGame.h"
#include "platform/kernel/LittleEndian.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{

// Global, so the memory behind the block lasts until the process ends.
std::vector<unsigned char> g_arena;
size_t g_offset = 0;

void* Place(const char*, uint32_t size, uint32_t align)
{
    return testcard::PlaceInArena(&g_arena, g_offset, size, align, 0xCC);
}

// p stays null until main requests the region. Offsets depend on the order of requests, so the
// saving and loading runs must walk the same table with the same sizes.
struct Region
{
    const char* name;
    uint32_t size;
    unsigned char* p;
};

// The cold-start order, with made-up sizes for the three database images.
Region g_regions[] = {
    {"Pregame Settings Ram", SaveGame_kPregameSettingsSize, nullptr},
    {"News Save Buffer", SaveGame_kNewsSaveBufferSize, nullptr},
    {"Game Mode Ram", SaveGame_kFranchiseRecordSize, nullptr},
    {"statsload", 9704, nullptr},
    {"StatsDB", 300000 + SaveGame_kCareerPoolSize, nullptr},
    {"UserRec", 1984, nullptr},
};

// i * 31 alone repeats every 256 bytes, which would hide data displaced by such a distance. The i
// >> 9 term breaks this up: in region 0 with salt 0, byte 0 is 0, while byte 512 is 15872 + 1,
// which is 1 after masking. A different salt shifts each byte by the same amount.
unsigned char Byte(int region, uint32_t i, int salt)
{
    return static_cast<unsigned char>(
        (i * 31u + static_cast<uint32_t>(region) * 101u + (i >> 9) + salt) & 0xFF);
}

// A writer receives only a buffer, so the row is a template argument and each row gets its own
// function. Numbering from 100 keeps these patterns apart from those of the table's regions.
template <int kRow>
unsigned int Writer(void* p)
{
    const uint32_t size = SaveGame_kInGameSizes[kRow];
    if (p)
        for (uint32_t i = 0; i < size; ++i)
            static_cast<unsigned char*>(p)[i] = Byte(100 + kRow, i, 0);
    return size;
}

void Fill(int salt)
{
    for (int r = 0; r < static_cast<int>(std::size(g_regions)); ++r)
        for (uint32_t i = 0; i < g_regions[r].size; ++i)
            g_regions[r].p[i] = Byte(r, i, salt);
}

// Returns the number of differing bytes, 0 for a full match. Snapshots and the checksum word are
// outside the table and are compared separately in main.
int Check(int salt)
{
    int bad = 0;
    for (int r = 0; r < static_cast<int>(std::size(g_regions)); ++r)
        for (uint32_t i = 0; i < g_regions[r].size; ++i)
            bad += g_regions[r].p[i] != Byte(r, i, salt);
    return bad;
}

}  // namespace

// Each step that can fail has its own exit code from 2 to 13, so the status alone tells the caller
// where a run stopped.
int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    const std::string mode = argv[1];
    g_offset = static_cast<size_t>(std::strtoul(argv[3], nullptr, 10));
    if (!Mc_SetRootFolder(argv[2]))
        return 3;
    SaveLoad_SetDiscFileFns(&testcard::kIconFns);
    SaveLoad_Init(0);
    SD_FrameUpdate(1);

    SaveGame_SetBlockAllocator(Place);
    unsigned char* block = SaveGame_Init();
    if (!block)
        return 4;
    // The table's regions come before the snapshots, which SaveGame_InGameAllocate places after
    // them.
    for (Region& r : g_regions)
        if (!(r.p = SaveGame_GetStickyRam(r.name, r.size)))
            return 5;
    // Row 0 gets no writer because it holds the marker.
    SaveGame_InGameSetWriter(SaveGame_kGStatsInGameSave, Writer<1>);
    SaveGame_InGameSetWriter(SaveGame_kLineupInGameSave, Writer<2>);
    SaveGame_InGameSetWriter(SaveGame_kGTDBGameSave, Writer<3>);
    SaveGame_InGameSetWriter(SaveGame_kTeamGameSave, Writer<4>);
    SaveGame_InGameSetWriter(SaveGame_kGameGameSave, Writer<5>);
    if (!SaveGame_InGameAllocate())
        return 6;
    std::printf("%p\n", static_cast<void*>(block));

    if (mode == "save")
    {
        Fill(0);
        // The order matters: the checksum covers the snapshots, so they must be written before it
        // starts, and nothing but the first word may change afterwards.
        SaveGame_InGameTakeSnapshot();
        SaveGame_StartChecksum(block, SaveGame_kStickyRamSize);
        while (!SaveGame_ChecksumSlice())
        {
        }
        SaveGame_StoreChecksum();
        int done = 0;
        if (!SaveLoad_SaveFile(0, "SRoundTrp", block, SaveGame_kStickyRamSize, &done))
            return 7;
        return testcard::FinishWrite() == 1 ? 0 : 8;
    }

    const int salt = mode == "load" ? 0 : 7;
    Fill(salt);  // a failed load must leave this in place
    const std::vector<unsigned char> before(block, block + SaveGame_kStickyRamSize);
    std::vector<unsigned char> staging(SaveGame_kStickyRamSize);
    // r is 0 while the load runs, 1 when it has succeeded and SaveGame_kFailed otherwise. A load
    // that cannot start is given the failed value, so the loop is skipped.
    int r = SaveGame_StartLoad(0, "SRoundTrp", staging.data()) ? 0 : SaveGame_kFailed;
    while (r == 0)
        r = SaveGame_LoadStep();
    if (mode == "loadfail")
    {
        // Both halves are required: the load must report failure, and the whole block must be
        // unchanged, including its checksum word and snapshot regions.
        const bool same = std::memcmp(before.data(), block, SaveGame_kStickyRamSize) == 0;
        return r == SaveGame_kFailed && same ? 0 : 9;
    }
    if (r != 1 || Check(0) != 0)
        return 10;
    // The snapshot came back with the block.
    for (int row = 1; row < SaveGame_kInGameSaveCnt; ++row)
    {
        // This run has taken no snapshot itself, so the marker and these bytes can only have come
        // from the file.
        std::vector<unsigned char> out(SaveGame_kInGameSizes[row]);
        if (!SaveGame_InGameLoad(static_cast<SaveGame_tInGameSave>(row), out.data()))
            return 11;
        for (uint32_t i = 0; i < out.size(); ++i)
            if (out[i] != Byte(100 + row, i, 0))
                return 12;
    }
    return SaveGame_ComputeChecksum(block, SaveGame_kStickyRamSize) == Le_Read32(block) ? 0 : 13;
}
