// Writes the seed corpus of fuzz_game_stadiumdb with the sample disc's stadium writer.
//   game_fuzz_seeds FOLDER
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/Seeds.h"
#include "platform/kernel/LittleEndian.h"
#include "tools/mkdisc/game/Stadiums.h"

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: game_fuzz_seeds FOLDER\n");
        return 2;
    }
    std::vector<uint8_t> file = MkGame_StadiumFile();
    std::vector<uint8_t> two(file.begin(),
                             file.begin() + std::min<size_t>(file.size(), 12 + 2 * 188));
    // The same header over the first two records.
    Le_Write32(&two[4], static_cast<uint32_t>(two.size()));
    Le_Write32(&two[8], 2);
    return seeds::Write(argv[1], "game_stadiumdb", "stadiums.bin", file) &&
                   seeds::Write(argv[1], "game_stadiumdb", "two-parks.bin", two)
               ? 0
               : 1;
}
