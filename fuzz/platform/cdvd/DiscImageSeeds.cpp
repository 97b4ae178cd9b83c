// Writes the seed corpus of fuzz_disc_image with the disc writer: a small image of nested
// folders whose every file is read, and the two crafted images the reader refuses cheaply (wide
// directories nested to the depth bound, a file record claiming 4 GiB).
//   disc_image_fuzz_seeds FOLDER
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/Seeds.h"
#include "platform/kernel/LittleEndian.h"
#include "tools/mkdisc/disc/IsoWriter.h"

namespace
{

std::vector<uint8_t> _Pattern(size_t n, uint8_t seed)
{
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = static_cast<uint8_t>(i * 11 + seed);
    return v;
}

// The image and the offset of the root directory record named pszName ("" when absent).
size_t _RootRecord(const std::vector<uint8_t>& image, const std::string& sName)
{
    const size_t root = size_t(Le_Read32(&image[16 * 2048 + 156 + 2])) * 2048;
    for (size_t off = root; image[off] != 0; off += image[off])
        if (std::string(reinterpret_cast<const char*>(&image[off + 33]), image[off + 32])
                .rfind(sName, 0) == 0)
            return off;
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: disc_image_fuzz_seeds FOLDER\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::vector<uint8_t> small, wide, huge;
    if (!MkDisc_BuildIso({{"\\DATA\\FIVE.BIN;1", _Pattern(5 * 2048, 1)},
                          {"\\DATA\\SUB\\ODD.BIN;1", _Pattern(3000, 2)},
                          {"\\SYSTEM.CNF;1", {'h', 'i'}}},
                         "SEEDS", &small) ||
        !MkDisc_BuildIso({{"\\D\\A.BIN;1", _Pattern(9 * 2048, 3)}, {"\\B.BIN;1", {'b'}}}, "SEEDS",
                         &wide))
        return 1;
    huge = wide;
    // Directory D and seven more laid in A.BIN's sectors, each holding twelve sub-directories
    // that are all the next one.
    const size_t d = _RootRecord(wide, "D");
    const size_t b = _RootRecord(huge, "B.BIN");
    if (d == 0 || b == 0)
        return 1;
    const uint32_t lsn = Le_Read32(&wide[d + 2]);
    uint32_t first = 0;
    while (wide[size_t(first) * 2048] != 3 || wide[size_t(first) * 2048 + 1] != 14)
        ++first;
    for (uint32_t level = 0; level < 8; ++level)
    {
        uint8_t* pDir = wide.data() + size_t(level == 0 ? lsn : first + level) * 2048;
        std::fill(pDir, pDir + 2048, 0);
        for (int i = 0; level < 7 && i < 12; ++i)
        {
            uint8_t* r = pDir + i * 34;
            r[0] = 34;
            Le_Write32(r + 2, first + level + 1);
            Le_Write32(r + 10, 2048);
            r[25] = 2;
            r[32] = 1;
            r[33] = static_cast<uint8_t>('E' + i);
        }
    }
    Le_Write32(&huge[b + 10], 0xFFFFFFFFu);
    const bool ok = seeds::Write(dir, "disc_image", "small.iso", small) &&
                    seeds::Write(dir, "disc_image", "wide-nested-directories.iso", wide) &&
                    seeds::Write(dir, "disc_image", "file-record-of-4gib.iso", huge);
    return ok ? 0 : 1;
}
