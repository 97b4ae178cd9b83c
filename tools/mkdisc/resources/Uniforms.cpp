#include "tools/mkdisc/resources/Uniforms.h"

#include <cctype>

#include "tools/mkdisc/resources/Bodies.h"
#include "tools/mkdisc/resources/Resources.h"

const char* const MkUniform_apszSlotWords[MKUNIFORM_TEAM_SLOTS] = {
    "armgear", "catcher", "hat",   "mitts",   "firstmitts",
    "helmet",  "jersey",  "pants", "namenum", "shoes"};

MkUniform_tColours MkUniform_Colours(const std::string& sStem, char cUniform)
{
    // The club's colour from its stem, kept dark enough to read on white.
    uint32_t uClub = 0;
    for (char c : sStem)
        uClub = uClub * 131 + uint8_t(c);
    uClub &= 0x7F7F7F;
    switch (std::tolower(uint8_t(cUniform)))
    {
    case 'h': return {0xF0F0F0u, uClub};  // home whites, club trim
    case 'a': return {0x909090u, uClub};  // road greys
    case 'l': return {uClub, 0xF0F0F0u};  // the alternate in the club's colour
    default: return {0xC8DCE8u, uClub};   // the classics' cream flannel
    }
}

std::vector<std::vector<uint8_t>> MkUniform_TeamTextureUnits(const std::string& sStem,
                                                             char cUniform)
{
    const MkUniform_tColours col = MkUniform_Colours(sStem, cUniform);
    const std::string sSuffix = "_" + sStem + char(std::tolower(uint8_t(cUniform)));
    std::vector<std::vector<uint8_t>> units;
    for (const char* pszWord : MkUniform_apszSlotWords)
    {
        const std::string sWord = pszWord;
        if (sWord == "namenum")
        {
            units.push_back(
                MkRes_TextureUnit(MkBody_NameNumTexture(sWord + sSuffix, col.uTrim, col.uCloth)));
            continue;
        }
        // Cloth for the shirt and trousers, the trim for caps, helmets and gear.
        const bool bCloth = sWord == "jersey" || sWord == "pants";
        units.push_back(MkRes_TextureUnit(
            MkRes_PlainTexture(sWord + sSuffix, MKUNIFORM_TEXTURE_SIZE, MKUNIFORM_TEXTURE_SIZE,
                               bCloth ? col.uCloth : col.uTrim)));
    }
    return units;
}
