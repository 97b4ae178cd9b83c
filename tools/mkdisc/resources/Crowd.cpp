#include "tools/mkdisc/resources/Crowd.h"

#include <cstdio>
#include <cstring>

#include "src/core/resource/ClubStems.h"
#include "tools/mkdisc/assets/Ballpark.h"
#include "tools/mkdisc/game/Stadiums.h"
#include "tools/mkdisc/resources/Uniforms.h"
#include "tools/mkdisc/disc/Content.h"
#include "tools/mkdisc/resources/Resources.h"

namespace
{

constexpr uint32_t kNativeMark = 0xFF000000u;  // reads as 255 in the other byte order
constexpr uint32_t kSpeedBit = 0x80000000u;

std::vector<uint8_t> _Bytes(const std::vector<uint32_t>& words)
{
    std::vector<uint8_t> out(words.size() * 4);
    std::memcpy(out.data(), words.data(), out.size());
    return out;
}

// A sequence: its speed first, then its frames.
void _Sequence(std::vector<uint32_t>* pFile, uint32_t uSpeed,
               std::initializer_list<uint32_t> frames)
{
    pFile->push_back(uint32_t(frames.size() + 1));
    pFile->push_back(kSpeedBit | uSpeed);
    pFile->insert(pFile->end(), frames);
}

// Speeds within the named range, varied by park so the parks' crowds do not move in step.
uint32_t _Speed(int iPark, int iSequence)
{
    return MKCROWD_SPEED_MIN +
           uint32_t(iPark * 3 + iSequence * 5) % (MKCROWD_SPEED_MAX - MKCROWD_SPEED_MIN + 1);
}

uint32_t _Noise(int x, int y, int seed)
{
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// A crowd frame: rows of seats in the park's colour, most of them taken by spectators (a head
// over a shirt of any colour, a good share in the home club's); in the standing frames (7 to 12)
// they are up on their feet, and a pose number raises some arms. Each row's step shows as a
// darker line under it.
MkAssets_tNativeTexture _CrowdFrame(int iPark, int iFrame)
{
    char acName[16];
    std::snprintf(acName, sizeof acName, "c%03d_anm", iFrame + 1);
    const int n = MKCROWD_TEXTURE_SIZE;
    MkAssets_tNativeTexture t = MkRes_PlainTexture(acName, n, n, 0);
    const bool bStanding = iFrame >= MKCROWD_FRAMES / 2;
    const int iPose = iFrame % (MKCROWD_FRAMES / 2);
    const MkGame_tParkStyle style = MkGame_ParkStyle(iPark);
    // 0xBBGGRR texels.
    auto bgr = [](uint32_t rgb) { return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | (rgb >> 16); };
    uint32_t club[2] = {0x2020A0u, 0xE0E0E0u};
    if (iPark < MKGAME_CLUB_PARKS)
    {
        const MkUniform_tColours c = MkUniform_Colours(Resource_aClubStems[size_t(iPark)], 'h');
        club[0] = c.uCloth, club[1] = c.uTrim;
    }
    constexpr uint32_t kShirts[8] = {0x2030C0u, 0xC04020u, 0xE8E8E8u, 0x30A040u,
                                     0x30C0E0u, 0x404040u, 0x9060B0u, 0x2080E0u};
    constexpr uint32_t kSkins[4] = {0x9CC0E8u, 0x7098C8u, 0x4C70A0u, 0x30486Cu};
    constexpr uint32_t kHair[3] = {0x183040u, 0x101010u, 0x3870A0u};
    const uint32_t seat = bgr(style.uSeats);
    auto dim = [](uint32_t c, int k)
    {
        uint32_t o = 0;
        for (int s = 0; s < 24; s += 8)
            o |= uint32_t(int((c >> s) & 0xFF) * k / 16) << s;
        return o;
    };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
        {
            const int iSeat = x / 4, iRow = y / 8, xIn = x % 4;
            const int yIn = y % 8 + (bStanding ? 1 : 0);
            const uint32_t h = _Noise(iSeat, iRow, 7 + iPark);
            const bool bTaken = h % 100 < 78;
            const bool bArms = (h / 7 + uint32_t(iPose)) % 3 == 0;
            // Seated spectators sway a texel side to side from pose to pose.
            const int sway = bStanding ? 0 : ((h >> 9) + uint32_t(iPose)) % 4 == 0 ? 1 : 0;
            const int xs = (xIn - sway + 4) % 4;
            uint32_t c = (y % 8 == 7) ? dim(seat, 7) : (y % 8 >= 5 ? seat : dim(seat, 11));
            if (bTaken)
            {
                const uint32_t shirt =
                    (h >> 4) % 5 < 2 ? club[(h >> 8) & 1] : kShirts[(h >> 11) % 8];
                const uint32_t skin = kSkins[(h >> 14) % 4];
                if (yIn >= 1 && yIn <= 2 && (xs == 1 || xs == 2))
                    c = yIn == 1 && (h >> 17) % 3 != 0 ? kHair[(h >> 19) % 3] : skin;
                else if (yIn >= 3 && yIn <= 6 && xs != 3)
                    c = (xs == 0 && yIn == 3) ? dim(shirt, 12) : shirt;
                else if (bArms && yIn == 0 && xs == 0)
                    c = skin;  // an arm up
            }
            const size_t at = (size_t(y) * n + x) * 4;
            for (int k = 0; k < 3; ++k)
                t.aPixels[at + k] = uint8_t(c >> (8 * k));
            t.aPixels[at + 3] = 0x80;
        }
    return t;
}

// A flag frame: a red cloth with a white band, the wave's crest moving across it.
MkAssets_tNativeTexture _FlagFrame(int iFrame)
{
    char acName[16];
    std::snprintf(acName, sizeof acName, "f%03d_anm", iFrame + 1);
    const int n = MKCROWD_TEXTURE_SIZE;
    MkAssets_tNativeTexture t = MkRes_PlainTexture(acName, n, n, 0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
        {
            const int iCrest = (x + iFrame * n / MKCROWD_FLAG_FRAMES) % n;
            const int iShade = iCrest < n / 4 ? 40 : 0;
            const uint32_t base = (y / 8) % 2 != 0 ? 0xF0F0F0u : 0x2828C8u;
            const size_t at = (size_t(y) * n + x) * 4;
            for (int k = 0; k < 3; ++k)
            {
                const int v = int((base >> (8 * k)) & 0xFF) - iShade;
                t.aPixels[at + k] = uint8_t(v < 0 ? 0 : v);
            }
            t.aPixels[at + 3] = 0x80;
        }
    return t;
}

}  // namespace

std::vector<uint8_t> MkCrowd_CrowdFile(int iPark)
{
    std::vector<uint32_t> f = {kNativeMark, MKCROWD_FRAMES, MKCROWD_SEQUENCES};
    // Group 0 (the cards the game animates): the seated crowd shuffling, the standing crowd
    // waving. Groups 1 to 3 keep the same frames at other speeds.
    for (int g = 0; g < 4; ++g)
    {
        _Sequence(&f, _Speed(iPark, 2 * g), {1, 2, 3, 4, 5, 6});
        _Sequence(&f, _Speed(iPark, 2 * g + 1), {7, 8, 9, 10, 11, 12});
    }
    return _Bytes(f);
}

std::vector<uint8_t> MkCrowd_FlagFile(int iPark)
{
    std::vector<uint32_t> f = {kNativeMark, MKCROWD_FLAG_FRAMES, MKCROWD_FLAG_SEQUENCES};
    _Sequence(&f, _Speed(iPark, 0), {1, 2, 3, 4});
    _Sequence(&f, _Speed(iPark, 1), {3, 4, 1, 2});
    return _Bytes(f);
}

std::vector<std::vector<uint8_t>> MkCrowd_FrameTextureUnits(int iPark)
{
    std::vector<std::vector<uint8_t>> units;
    for (int i = 0; i < MKCROWD_FRAMES; ++i)
        units.push_back(MkRes_TextureUnit(_CrowdFrame(iPark, i)));
    for (int i = 0; i < MKCROWD_FLAG_FRAMES; ++i)
        units.push_back(MkRes_TextureUnit(_FlagFrame(i)));
    return units;
}

void MkCrowd_Register(MkDisc_tContent* pContent)
{
    for (int iPark = 0; iPark < MKGAME_PARK_CNT; ++iPark)
    {
        const std::string stem = MkAssets_apszParkStems[iPark];
        for (const char c : {'d', 'n'})
        {
            MkDisc_RegisterMember(pContent, "STADIUMS.DIR", stem + c + ".crd",
                                  [iPark](std::vector<uint8_t>* pOut)
                                  {
                                      *pOut = MkCrowd_CrowdFile(iPark);
                                      return true;
                                  });
            MkDisc_RegisterMember(pContent, "STADIUMS.DIR", stem + c + ".anm",
                                  [iPark](std::vector<uint8_t>* pOut)
                                  {
                                      *pOut = MkCrowd_FlagFile(iPark);
                                      return true;
                                  });
        }
    }
}
