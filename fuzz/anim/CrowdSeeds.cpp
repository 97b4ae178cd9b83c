// Writes the seed corpus of fuzz_anim_crowd: the sample park's crowd and flag files (native and
// in the other byte order) and a file whose sequences the reader keeps still.
//   fuzz_anim_crowd_seeds FOLDER

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/Seeds.h"
#include "tools/mkdisc/resources/Crowd.h"

namespace
{

std::vector<uint8_t> _Swapped(std::vector<uint8_t> b)
{
    for (size_t i = 0; i + 4 <= b.size(); i += 4)
    {
        std::swap(b[i], b[i + 3]);
        std::swap(b[i + 1], b[i + 2]);
    }
    return b;
}

std::vector<uint8_t> _Words(const std::vector<uint32_t>& w)
{
    std::vector<uint8_t> b(w.size() * 4);
    std::memcpy(b.data(), w.data(), b.size());
    return b;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::string folder = argv[1];
    const char* t = "anim_crowd";
    // Sequences: empty, frame 0, only speeds, a good one, then one past the end.
    const std::vector<uint32_t> bad = {0xFF000000u, 6, 5, 0, 1, 0, 1, 0x80000001u, 2, 1, 2, 9, 1};
    const bool bOk =
        seeds::Write(folder, t, "park01-crowd.bin", MkCrowd_CrowdFile(0)) &&
        seeds::Write(folder, t, "park01-flags.bin", MkCrowd_FlagFile(0)) &&
        seeds::Write(folder, t, "park01-crowd-swapped.bin", _Swapped(MkCrowd_CrowdFile(0))) &&
        seeds::Write(folder, t, "sequences-kept-still.bin", _Words(bad));
    return bOk ? 0 : 1;
}
