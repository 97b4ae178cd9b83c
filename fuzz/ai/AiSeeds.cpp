// Writes the seed corpus of fuzz_ai_tables with the sample disc's writers: each table behind the
// byte that picks it.
//   fuzz_ai_seeds FOLDER
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/Seeds.h"
#include "tools/mkdisc/ai/BatProfiles.h"
#include "tools/mkdisc/ai/PitchProfiles.h"
#include "tools/mkdisc/game/PlayBase.h"

namespace
{

std::vector<uint8_t> _Picked(uint8_t uWhich, const std::vector<uint8_t>& file)
{
    std::vector<uint8_t> out = {uWhich};
    out.insert(out.end(), file.begin(), file.end());
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: fuzz_ai_seeds FOLDER\n");
        return 2;
    }
    const std::string dir = argv[1];
    return seeds::Write(dir, "ai_tables", "pitchprofiles.bin",
                        _Picked(0, MkAi_PitchProfileFile())) &&
                   seeds::Write(dir, "ai_tables", "battingprofiles.bin",
                                _Picked(1, MkAi_BatProfileFile())) &&
                   seeds::Write(dir, "ai_tables", "playbase.bin", _Picked(2, MkGame_PlayBaseFile()))
               ? 0
               : 1;
}
