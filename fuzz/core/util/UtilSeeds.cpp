// Writes the seed corpora of fuzz_ini and fuzz_reloc: stadium-light style INI texts read to
// their last pair, and relocatable files whose streams mark words, take a long step and end.
// The sample disc carries neither kind yet, so the seeds are made here in their documented
// formats.
//   util_fuzz_seeds FOLDER
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "fuzz/Seeds.h"
#include "platform/kernel/LittleEndian.h"

namespace
{

// Header {unused, stream offset}, payload words, then the stream of 16-bit steps.
std::vector<uint8_t> _Relocatable(size_t nWords, std::initializer_list<uint16_t> steps)
{
    std::vector<uint8_t> b(8 + 4 * nWords);
    for (size_t i = 0; i < nWords; ++i)
        Le_Write32(&b[8 + 4 * i], static_cast<uint32_t>(4 * i));
    Le_Write32(&b[4], static_cast<uint32_t>(b.size()));
    for (uint16_t s : steps)
    {
        b.push_back(static_cast<uint8_t>(s));
        b.push_back(static_cast<uint8_t>(s >> 8));
    }
    return b;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: util_fuzz_seeds FOLDER\n");
        return 2;
    }
    const std::string dir = argv[1];
    const std::string lights = "; light parameters of one ballpark\r\n"
                               "[Day]\r\nAmbient=0.45\r\nSunAngle=62.5\r\nSunColour=255 244 230\r\n"
                               "[Night]\r\nAmbient=0.20 # the towers do the rest\r\nTowers=8\r\n"
                               "[Empty]\r\n";
    const std::string objects = "ignored=before any section\n[Flags]\nCount=3\nName =Left field\n"
                                "[Flags]\nCount=4\n";
    // Marks the words at 8 and 12, steps 32,768 bytes on (outside: refused), or ends at once.
    const std::vector<uint8_t> marks = _Relocatable(4, {8, 4, 0x8000});
    const std::vector<uint8_t> longStep = _Relocatable(4, {8, 0x0001, 4, 0x8000});
    const std::vector<uint8_t> none = _Relocatable(2, {0x8000});
    const bool ok = seeds::Write(dir, "ini", "lights.ini", lights) &&
                    seeds::Write(dir, "ini", "objects.ini", objects) &&
                    seeds::Write(dir, "reloc", "marks", marks) &&
                    seeds::Write(dir, "reloc", "long-step", longStep) &&
                    seeds::Write(dir, "reloc", "no-marks", none);
    return ok ? 0 : 1;
}
