// Writes the seed corpus of fuzz_resource_data: a head data file, the sample night lights and a
// small dictionary, each behind its selector byte.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/mkdisc/resources/Heads.h"
#include "tools/mkdisc/resources/Resources.h"
#include "tools/mkdisc/resources/Stadium.h"

namespace
{
// Puts the two selector bytes in front of body. The file is closed even after a short write, and a
// failed close also counts as failure, since buffered bytes may be lost there.
bool _Write(const std::string& sPath, uint8_t uKind, const std::vector<uint8_t>& body)
{
    std::FILE* f = std::fopen(sPath.c_str(), "wb");
    if (f == nullptr)
        return false;
    // The second byte matters to the dictionary reader only: 3 gives pieces of (3 % 64 + 1) * 64 =
    // 256 bytes.
    const uint8_t head[2] = {uKind, 3};
    const bool bOk = std::fwrite(head, 1, 2, f) == 2 &&
                     std::fwrite(body.data(), 1, body.size(), f) == body.size();
    return std::fclose(f) == 0 && bOk;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::string sDir = argv[1];
    MkRes_tHeadPlan plan;
    // The second player has an empty last name, so the head data also covers that case.
    plan.players = {{10, "pt10", "hd10"}, {20, "pt20", ""}};
    for (int i = 0; i < RESOURCE_CREATE_HEADS; ++i)
    {
        const char* g[4] = {"generic_asian", "generic_black", "generic_latino", "generic_white"};
        // Entries 11 to 14 take the four generic names, with i - 11 as index; the others are
        // numbered, such as face10 and face15.
        plan.create.emplace_back(i >= 11 && i <= 14 ? std::string(g[i - 11])
                                                    : "face" + std::to_string(i),
                                 "ABLW"[i % 4]);
    }
    const std::string sLights = MkRes_NightLightText(0);
    const std::vector<uint8_t> dictionary =
        MkRes_Dictionary({MkRes_TextureUnit(MkRes_PlainTexture("a", 16, 16, 0x102030)),
                          MkRes_TextureUnit(MkRes_PortraitTexture("b", 0x405060))});
    // The kinds 0, 1 and 2 must match the target's data[0] % 3 switch, where 2 reaches the default
    // case. The chain stops at the first failed write.
    return _Write(sDir + "/headdata", 0, MkRes_HeadData(plan)) &&
                   _Write(sDir + "/lights", 1,
                          std::vector<uint8_t>(sLights.begin(), sLights.end())) &&
                   _Write(sDir + "/dictionary", 2, dictionary)
               ? 0
               : 1;
}
