/*
 * Chooses which players get a portrait and a head, packs that choice into the bytes of
 * "headdata.bin", and paints face textures from a stem and a skin letter. MkRes_HeadPlan builds
 * the rows and MkRes_HeadData writes them in exactly the order it is handed, so sorting is the
 * plan's job. Faces take a separate path: MkRes_FaceOf turns a hash of the stem into tones and
 * feature sizes, and MkRes_FaceTexture paints these over a portrait texture. The looks depend on
 * the stem and letter alone, so they repeat from build to build.
 */
#include "tools/mkdisc/resources/Heads.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "tools/mkdisc/resources/Resources.h"

namespace
{

constexpr const char* kGeneric[4] = {"generic_asian", "generic_black", "generic_latino",
                                     "generic_white"};
// Matches kGeneric index for index; kSkins below has another order and serves the numbered faces.
constexpr char kGenericSkin[4] = {'A', 'B', 'L', 'W'};
constexpr char kSkins[4] = {'W', 'B', 'L', 'A'};

// 32-bit FNV-1a. The cast to uint8_t keeps bytes above 127 from sign-extending, so the hash
// doesn't depend on whether char is signed.
uint32_t _Hash(const std::string& s)
{
    uint32_t h = 2166136261u;
    for (char c : s)
        h = (h ^ uint8_t(c)) * 16777619u;
    return h;
}

// Invented skin tones, r | g << 8 | b << 16.
uint32_t _Tone(char cSkin)
{
    // Red is the low byte: 0x30486E is r 110, g 72, b 48. 'W' and any unlisted letter take the
    // default.
    switch (cSkin)
    {
    case 'B': return 0x30486E;
    case 'L': return 0x5A88B8;
    case 'A': return 0x7AB0D8;
    default: return 0x96B8E6;
    }
}

// Low byte first, whatever the host's byte order.
void _Put(std::vector<uint8_t>& out, uint32_t u)
{
    for (int k = 0; k < 4; ++k)
        out.push_back(uint8_t(u >> (8 * k)));
}

void _Stem(std::vector<uint8_t>& out, const std::string& s)
{
    char ac[RESOURCE_HEADDATA_STEM] = {};
    // Copies at most one byte less than the field, so a long stem is cut and a terminating zero
    // always remains.
    std::memcpy(ac, s.data(), std::min<size_t>(s.size(), RESOURCE_HEADDATA_STEM - 1));
    out.insert(out.end(), ac, ac + RESOURCE_HEADDATA_STEM);
}

}  // namespace

MkRes_tHeadPlan MkRes_HeadPlan(const MkLeague_tLeague& league)
{
    MkRes_tHeadPlan plan;
    // The major leaguers: the first 25 of each club's block in the league's file order.
    std::vector<const Stats_tDBForm*> majors;
    const size_t uBlock = MKLEAGUE_MAJORS_PER_CLUB + MKLEAGUE_MINORS_MADE;
    // The index check lets a league with fewer players than the full blocks end early instead of
    // reading past the list.
    for (size_t t = 0; t < MKLEAGUE_CLUB_CNT; ++t)
        for (size_t i = 0; i < MKLEAGUE_MAJORS_PER_CLUB && t * uBlock + i < league.aPlayers.size();
             ++i)
            majors.push_back(&league.aPlayers[t * uBlock + i]);
    std::vector<const Stats_tDBForm*> best = majors;
    // Stable, so players with equal ratings stay in file order and the cut below picks the same
    // ones every time.
    std::stable_sort(best.begin(), best.end(),
                     [](const Stats_tDBForm* a, const Stats_tDBForm* b)
                     { return a->s8GEN_RATING > b->s8GEN_RATING; });
    // Without the min, a short list would grow and gain null pointers.
    best.resize(std::min<size_t>(best.size(), MKRES_HEADED_PLAYERS));
    for (const Stats_tDBForm* p : majors)
    {
        const int32_t iId = p->s16GENERAL_ID;
        MkRes_tPlayerRow row{iId, "pt" + std::to_string(iId), ""};
        // Compares addresses, not ids: both lists point into league.aPlayers.
        if (std::find(best.begin(), best.end(), p) != best.end())
            row.sHead = "hd" + std::to_string(iId);
        plan.players.push_back(row);
    }
    std::sort(plan.players.begin(), plan.players.end(),
              [](const MkRes_tPlayerRow& a, const MkRes_tPlayerRow& b) { return a.iId < b.iId; });
    for (int i = 0; i < RESOURCE_CREATE_HEADS; ++i)
    {
        // Rows 11 to 14 are the generic heads. The others keep their row number in the stem, so
        // "face10" is followed by "face15", whose letter is kSkins[3], 'A'.
        const int g = i - 11;
        if (g >= 0 && g < 4)
            plan.create.emplace_back(kGeneric[g], kGenericSkin[g]);
        else
            plan.create.emplace_back("face" + std::to_string(i), kSkins[size_t(i) % 4]);
    }
    return plan;
}

std::vector<uint8_t> MkRes_HeadData(const MkRes_tHeadPlan& plan)
{
    std::vector<uint8_t> out = {'H', 'D', 'A', 'T'};
    _Put(out, 1);
    // Both counts precede the rows, so the second table's start can be worked out: 16 bytes of
    // header plus 4 + 2 * RESOURCE_HEADDATA_STEM per player.
    _Put(out, uint32_t(plan.players.size()));
    _Put(out, uint32_t(plan.create.size()));
    for (const MkRes_tPlayerRow& r : plan.players)
    {
        _Put(out, uint32_t(r.iId));
        _Stem(out, r.sPortrait);
        _Stem(out, r.sHead);
    }
    for (const auto& c : plan.create)
    {
        _Stem(out, c.first);
        out.push_back(uint8_t(c.second));
        // Pads the one-byte letter to four bytes.
        out.insert(out.end(), 3, 0);
    }
    return out;
}

MkAssets_tNativeTexture MkRes_FaceTexture(const std::string& sStem, char cSkin)
{
    // Only the portrait's container is kept: the palette is rebuilt and every texel repainted. Its
    // aPixels must already hold one byte per texel, since put checks coordinates but not the
    // buffer's size.
    MkAssets_tNativeTexture t = MkRes_PortraitTexture(sStem, _Tone(cSkin));
    const MkRes_tFace face = MkRes_FaceOf(sStem, cSkin);
    // The palette: 64 shades of the skin, 32 of the hair, then the eyes' whites, the irises, the
    // lips and the inside of the ears.
    constexpr int kSkin = 0, kHair = 64, kWhite = 96, kIris = 97, kLips = 98, kEarShade = 99;
    auto colour = [](uint32_t rgb, double f)
    {
        uint32_t out = 0;
        // The clamp keeps a bright channel from spilling into the next: 230 at 1.12 gives 257.6,
        // held to 255.
        for (int k = 0; k < 3; ++k)
            out |= uint32_t(std::clamp(double((rgb >> (8 * k)) & 0xFF) * f, 0.0, 255.0)) << (8 * k);
        return out;
    };
    std::vector<uint32_t> pal(256, 0);
    for (int i = 0; i < 64; ++i)
        pal[size_t(kSkin + i)] = colour(face.uSkin, 0.62 + 0.5 * i / 63);
    for (int i = 0; i < 32; ++i)
        pal[size_t(kHair + i)] = colour(face.uHair, 0.6 + 0.7 * i / 31);
    pal[kWhite] = 0xE8F0F0;
    pal[kIris] = face.uEyes;
    pal[kLips] = colour(face.uSkin, 0.7) | 0x000030;
    pal[kEarShade] = colour(face.uSkin, 0.7);
    t.aPalette.clear();
    for (uint32_t c : pal)
    {
        t.aPalette.push_back(uint8_t(c));
        t.aPalette.push_back(uint8_t(c >> 8));
        t.aPalette.push_back(uint8_t(c >> 16));
        // Alpha 0x80 is opaque here, not 0xFF.
        t.aPalette.push_back(0x80);
    }
    constexpr int N = MKRES_PORTRAIT_SIZE;
    auto put = [&](int x, int y, int index)
    {
        if (x >= 0 && y >= 0 && x < N && y < N)
            t.aPixels[size_t(y * N + x)] = uint8_t(index);
    };
    // Maps brightness to a palette index: 0.78 gives 49, whose factor is 0.62 + 0.5 * 49 / 63,
    // about 1.01, close to the face's own tone.
    auto skin = [&](double f) { return kSkin + std::clamp(int(f * 63), 0, 63); };
    // u round the head (0.5 the front, the ears at 0.125 and 0.875, the back at the edges), v
    // from the crown to the chin; the cap's band comes down to v = 0.44.
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
        {
            const double u = (x + 0.5) / N, v = (y + 0.5) / N;
            const double side = std::abs(u - 0.5) / 0.375;  // 1 at the ears
            // Skin lit from the front: the cheeks and the brow fuller, the sides and under the
            // jaw darker.
            double f = 0.78 - 0.25 * side * side;
            f += v > 0.55 && v < 0.7 ? 0.06 * (1 - side) : 0.0;
            f -= v > 0.88 ? (v - 0.88) * 2.0 : 0.0;
            int index = skin(f);
            // The hair: the crown, the back down to the nape, and the sideburns before the ears.
            const double nape = face.fHairLength;
            // With 64 texels this is columns 0 to 6 and 57 to 63; the sideburns fall on 8 to 12
            // and 51 to 55.
            const bool bBack = side > 1.05;
            const bool bBurn = side > 0.8 && side < 1.0 && v < 0.56;
            // The sine ripples the hair between shades 10 and 26, which reads as strands.
            if (v < 0.43 || (bBack && v < nape) || bBurn)
                index = kHair + std::clamp(int(18 + 8 * std::sin(x * 1.7 + y * 0.9)), 0, 31);
            put(x, y, index);
        }
    // The ears, a shade inside.
    for (int s : {-1, 1})
    {
        // Centres at columns 8 and 56, the u of 0.125 and 0.875 where side is 1. The ears must
        // come after the loop above, as they cover part of the sideburns.
        const double cx = 32 + s * 24.0, cy = 36.0;
        for (int y = 30; y < 43; ++y)
            for (int x = int(cx) - 3; x <= int(cx) + 3; ++x)
            {
                const double dx = (x - cx) / 3.2, dy = (y - cy) / 6.2;
                const double r = dx * dx + dy * dy;
                if (r < 1.0)
                    put(x, y, r < 0.35 ? kEarShade : skin(0.7));
            }
    }
    // The brows, the eyes, the nose's shading and the mouth, placed by the face's shape.
    const int eyeY = 34 + face.iEyeDrop, gap = face.iEyeGap;
    for (int s : {-1, 1})
    {
        const int ex = 32 + s * gap;
        for (int dx = -3; dx <= 3; ++dx)
        {
            // The two outer texels of each brow sit one row lower; s mirrors this for the other
            // eye.
            for (int k = 0; k < face.iBrow; ++k)
                put(ex + dx, eyeY - 3 - k + (std::abs(dx + s * 2) > 3 ? 1 : 0), kHair + 4);
            // Five texels: white at both ends and on the inner side, with the iris on the centre
            // and the one outside it.
            if (std::abs(dx) <= 2)
                put(ex + dx, eyeY, std::abs(dx) <= 1 ? (dx == -s ? kWhite : kIris) : kWhite);
            put(ex + dx, eyeY + 1, skin(0.55));
        }
        put(ex, eyeY - 1, skin(0.6));
    }
    for (int y = eyeY + 1; y < eyeY + 9; ++y)
    {
        put(32 - face.iNoseWidth, y, skin(0.62));
        put(32, y, skin(0.86));
    }
    for (int dx = -face.iNoseWidth; dx <= face.iNoseWidth; ++dx)
        put(32 + dx, eyeY + 9, skin(0.5));
    const int mouthY = eyeY + 14;
    for (int dx = -face.iMouthWidth; dx <= face.iMouthWidth; ++dx)
    {
        put(32 + dx, mouthY, skin(0.4));
        put(32 + dx, mouthY + 1, kLips);
    }
    if (face.iBeard > 0)
    {
        // A moustache, and for some a beard along the jaw.
        for (int dx = -face.iMouthWidth - 1; dx <= face.iMouthWidth + 1; ++dx)
            put(32 + dx, mouthY - 2, kHair + 6);
        // The beard leaves a bare patch under the lip. With mouthY 48, row 51 spares only column
        // 32, row 53 spares 28 to 36, and from row 54 columns 14 to 49 are filled.
        if (face.iBeard > 1)
            for (int y = mouthY + 3; y < N; ++y)
                for (int x = 14; x < 50; ++x)
                    if (std::abs(x - 32) > 26 - (N - y) * 2 || y > mouthY + 5)
                        put(x, y, kHair + 8);
    }
    return t;
}

MkRes_tFace MkRes_FaceOf(const std::string& sStem, char cSkin)
{
    // Each feature reads this one hash from its own shift. A modulus that isn't a power of two
    // draws on all the bits above its shift, so features aren't fully independent; changing a
    // shift or modulus alters existing faces.
    const uint32_t h = _Hash(sStem);
    MkRes_tFace f;
    // The tone of the skin letter, a little lighter or darker by the stem.
    const double shade = 0.9 + 0.2 * double((h >> 20) % 16) / 15;
    uint32_t tone = _Tone(cSkin);
    f.uSkin = 0;
    for (int k = 0; k < 3; ++k)
        f.uSkin |= uint32_t(std::min(255.0, double((tone >> (8 * k)) & 0xFF) * shade)) << (8 * k);
    static const uint32_t kDarkHair[3] = {0x101418, 0x182028, 0x0C1014};
    static const uint32_t kLightHair[4] = {0x203858, 0x306898, 0x102848, 0x2850A0};
    // Light hair needs the letter 'W' and a one-in-three draw; the lighter eyes then need a
    // further even draw.
    const bool bLight = cSkin == 'W' && ((h >> 4) % 3) == 0;
    f.uHair = bLight ? kLightHair[(h >> 8) % 4] : kDarkHair[(h >> 8) % 3];
    f.uEyes = bLight && ((h >> 11) % 2) == 0 ? 0x805030 : 0x102030;
    f.iEyeGap = 5 + int((h >> 13) % 3);
    f.iEyeDrop = int((h >> 15) % 3);
    f.iBrow = 1 + int((h >> 17) % 2);
    f.iNoseWidth = 1 + int((h >> 18) % 2);
    f.iMouthWidth = 3 + int((h >> 19) % 3);
    // About one face in six gets a beard and another one in six only a moustache.
    f.iBeard = int((h >> 23) % 6) == 0 ? 2 : (int((h >> 23) % 6) == 1 ? 1 : 0);
    f.fHairLength = 0.55 + 0.12 * double((h >> 26) % 4) / 3;
    // The head's shape: broader or narrower, the jaw squarer or finer, the face longer.
    f.fWidth = 0.94 + 0.1 * double((h >> 2) % 6) / 5;
    // Dividing by the modulus less one makes both ends reachable: 0.78 to 0.92 here.
    f.fJaw = 0.78 + 0.14 * double((h >> 5) % 5) / 4;
    f.fDepth = 0.96 + 0.07 * double((h >> 9) % 4) / 3;
    return f;
}
